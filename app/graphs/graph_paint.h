#pragma once

#include <QRectF>

#include <optional>

class QPainter;
class QPainterPath;

namespace zv::app {

// Strokes a path of straight lines with the painter's pen in short pieces.
// Qt's raster stroker takes time that grows much faster than the length of
// a polyline (a noisy 1600-point line at 2 px: about 50 ms whole, 4 ms in
// pieces of 16 points), and graphs redraw many such lines 30 times a second.
void strokeInPieces(QPainter& painter, const QPainterPath& path);

// Holds a view's plot rectangle fixed for one paint or path, so it is worked
// out once rather than once per point; the outermost holder clears it again.
class FixedPlotRect {
public:
    FixedPlotRect(std::optional<QRectF>& slot, const QRectF& rect)
        : slot_(slot)
        , set_(!slot)
    {
        if (set_)
            slot_ = rect;
    }
    ~FixedPlotRect()
    {
        if (set_)
            slot_.reset();
    }
    FixedPlotRect(const FixedPlotRect&) = delete;
    FixedPlotRect& operator=(const FixedPlotRect&) = delete;

private:
    std::optional<QRectF>& slot_;
    bool set_;
};

} // namespace zv::app
