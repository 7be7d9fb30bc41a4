#pragma once

// The level over time of a stored log: per input a bold Leq line and a faint
// Fast-maximum line over a dB scale with clock times, for the screen and for
// paper. Sizes follow the device's dpi, so both look alike.

#include "app/soundlevel/spl_log_file.h"

#include <QPixmap>
#include <QWidget>

#include <cstddef>
#include <memory>

class QPainter;
class QRectF;

namespace zv::app {

void paintSplLog(QPainter* painter, const QRectF& rect, const StoredSplLog& log, int weighting, bool print);

class LogGraph : public QWidget {
    Q_OBJECT

public:
    explicit LogGraph(QWidget* parent = nullptr);
    ~LogGraph() override;

    const StoredSplLog* log = nullptr; // not owned; null: an empty graph
    int weighting = 1;

    // Logs with more values than this (rows times inputs) are drawn on another
    // thread: a day of many inputs takes a good part of a second, which the
    // window's event loop must not wait for. That thread reads *log, so call
    // letGo() before the log changes or goes; it waits for a picture being
    // drawn and drops it.
    static constexpr std::size_t kDrawnAside = 50000;
    void letGo();
    // A picture is being drawn aside; the graph shows it once it is done.
    bool drawing() const { return inbox != nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The last picture and what it showed: a long log is drawn once, not at
    // every expose while the dialog's other parts change.
    struct Key {
        const StoredSplLog* log = nullptr;
        qint64 startMs = 0;
        std::size_t rows = 0, channels = 0;
        double seconds = 0;
        int weighting = -1;
        QSize size;
        qreal ratio = 0;
        int generation = 0;
        bool operator==(const Key&) const = default;
    };
    Key keyNow() const;
    void drawAside(const Key& key);

    Key cachedKey;
    QPixmap cached;
    // Bumped by font, style, palette and language changes.
    int styleGeneration = 0;
    // Where the thread drawing a picture hands it over.
    struct Inbox;
    std::shared_ptr<Inbox> inbox;
};

} // namespace zv::app
