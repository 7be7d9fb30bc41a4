#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <climits>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class QPainter;

namespace zv::app {

// The band bars of many curves composed in one see-through picture and laid
// over the view in one draw. Qt fills every translucent bar on its own, and
// the bars of many inputs stand over each other in the same bands. Here the
// colour of a pixel column is worked out once for all curves, in their
// order and with Qt's premultiplied arithmetic, and columns that come out
// the same (the inner columns of a band) are copied. The edges are covered
// as Qt covers them, by the part of each pixel within the shape. The lower
// parts of columns, alike from tick to tick, are kept, and of the picture
// only the rows that differ from the last one are written.
class BandBarLayer {
public:
    BandBarLayer();
    ~BandBarLayer();
    // A bar in the view's units: from x1 to x2, its top at `top`, rounded
    // with radius r (under 1 drawn square) down to the row `split`, and
    // reaching below the plot.
    struct Bar {
        double x1 = 0, x2 = 0, top = 0, r = 0, split = 0;
        bool operator==(const Bar&) const = default;
    };
    // A curve's bars: filled with a vertical gradient from the plot's top to
    // its bottom, then their tops stroked with round caps, each from
    // x1 + r / 2 to x2 - r / 2.
    struct Curve {
        QRgb topColor = 0, bottomColor = 0;
        QRgb lineColor = 0;
        double lineWidth = 2;
        std::vector<Bar> bars;
        bool operator==(const Curve&) const = default;
    };

    // Composes the curves' bars cut to `plot` for a view of `size` on a
    // device of `ratio` pixels per unit; leaves the picture as it is when
    // all of that is what the last call had. True when composed anew.
    bool compose(const std::vector<Curve>& curves, QSize size, const QRectF& plot, qreal ratio);
    void draw(QPainter& painter) const;
    // How often the bars were composed anew (tests read it).
    int composeCount() const { return composed_; }

private:
    struct DeviceBar;
    struct Strip;
    void composeColumn(int px, const std::vector<const DeviceBar*>& active, int from, bool plain, Strip& strip) const;

    std::vector<Curve> curves_;
    QSize size_;
    QRectF plot_;
    qreal ratio_ = 0;
    QImage image_;
    QRect dirty_; // in the picture's pixels
    int composed_ = 0;
    // Each gradient's colour per pixel row of the plot.
    std::unordered_map<std::uint64_t, std::vector<quint32>> gradients_;
    QRect clip_;
    std::vector<Strip> strips_;
    // What each column of the picture holds: rows from `from` down, the
    // lower part `lower` from row lowFrom; drawn at the call `stamp`.
    struct ColumnState {
        std::uint64_t lower = 0;
        int from = INT_MAX, lowFrom = 0;
        unsigned stamp = 0;
    };
    std::vector<ColumnState> columns_;
    unsigned stamp_ = 0;
};

} // namespace zv::app
