#pragma once

// Levels over time that end at "now": the level over the last minutes and the
// long trend of the sound level screen, and the pictures of its report. It
// draws only what it is given; the screen fills it.

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <vector>

namespace zv::app {

class GraphZoom;

class LevelHistoryView : public QWidget {
public:
    struct Curve {
        QColor color;
        std::vector<float> levels; // dB, oldest first, NaN = no value; the last one is now
        double step = 1.0;         // seconds between two values
    };

    explicit LevelHistoryView(QWidget* parent = nullptr);
    ~LevelHistoryView() override;

    void setCurves(const QList<Curve>& list);
    void setLevelRange(float bottom, float top);
    // A new span resets a zoom; the same span keeps it.
    void setSpan(int seconds);
    // A null corner keeps the one given before.
    void setTitle(const QString& text, QWidget* cornerWidget);
    void setEmptyText(const QString& text);
    int titleHeight() const;
    QRectF plotRect() const;

    // The level grid step for a plot height and a shown range, with the font height fh.
    static float levelGridStep(double plotHeight, float range, double fh);
    // The time grid step in seconds for a shown width of seconds.
    static int timeGridStep(double width);
    // Tick times (seconds since the epoch, newest first) on whole multiples of
    // step in local time, for a view x0..x1 seconds around now.
    static std::vector<qint64> timeTicks(qint64 now, int utcOffset, double x0, double x1, int step);

    QList<Curve> curves;
    int span = 300;          // seconds shown: -span..0
    float levelMin = 30.0f;  // dB
    float levelMax = 130.0f; // dB
    QString title;
    QString emptyText;
    QWidget* corner = nullptr;
    GraphZoom* zoom = nullptr;

    // Points the last paint put into paths (tests read it: 0 = the empty state).
    int lastPointCount = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace zv::app
