#pragma once

#include <QPainterPath>
#include <QPointF>

#include <cmath>

namespace zv::app {

// Adds the points of one curve to a path with at most four per pixel column
// (first, lowest, highest, last): a day of values costs no more than the
// plot's width, and the drawn outline stays the same. columnsPerUnit turns x
// into pixel columns when x is not in pixels already. The points go to a
// QPainterPath or to anything else with its moveTo and lineTo (a Polyline).
template <class Path = QPainterPath>
class ColumnPath {
public:
    explicit ColumnPath(Path* path, double columnsPerUnit = 1.0)
        : path(path)
        , scale(columnsPerUnit)
    {
    }

    void add(double x, double y)
    {
        const double column = floorOf(x * scale);
        if (open && column == current) {
            last = {x, y};
            if (y < low.y())
                low = last, lowLater = true;
            if (y > high.y())
                high = last, lowLater = false;
            ++count;
            return;
        }
        flush();
        current = column;
        first = last = low = high = QPointF(x, y);
        count = 1;
        if (open)
            path->lineTo(first);
        else
            path->moveTo(first);
        open = true;
        ++points;
    }

    // Ends the line here; the next point starts a new one.
    void gap()
    {
        flush();
        open = false;
    }

    void flush()
    {
        if (!open || count <= 1)
            return;
        if (lowLater) {
            path->lineTo(high);
            path->lineTo(low);
        } else {
            path->lineTo(low);
            path->lineTo(high);
        }
        path->lineTo(last);
        count = 1;
    }

    // Columns started, for the views that report how much they drew.
    int points = 0;

private:
    // std::floor's value (but for the sign of a zero, which compares alike),
    // without the library call it costs where the processor has no rounding
    // instruction: a point per value of a long history goes through here.
    static double floorOf(double v)
    {
        if (!(std::abs(v) < 4.5e15))
            return std::floor(v); // too large for an integer's exact double, or NaN
        const double t = double(static_cast<long long>(v));
        return t > v ? t - 1 : t;
    }

    Path* path;
    double scale;
    bool open = false;
    bool lowLater = false;
    double current = 0;
    int count = 0;
    QPointF first, last, low, high;
};

} // namespace zv::app
