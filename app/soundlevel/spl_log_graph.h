#pragma once

// The level over time of a stored log: per input a bold Leq line and a faint
// Fast-maximum line over a dB scale with clock times, for the screen and for
// paper. Sizes follow the device's dpi, so both look alike.

#include "app/soundlevel/spl_log_file.h"

#include <QWidget>

class QPainter;
class QRectF;

namespace zv::app {

void paintSplLog(QPainter* painter, const QRectF& rect, const StoredSplLog& log, int weighting, bool print);

class LogGraph : public QWidget {
    Q_OBJECT

public:
    explicit LogGraph(QWidget* parent = nullptr);

    const StoredSplLog* log = nullptr; // not owned; null: an empty graph
    int weighting = 1;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace zv::app
