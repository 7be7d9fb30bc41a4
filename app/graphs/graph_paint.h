#pragma once

#include <QBrush>
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QRectF>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

class QLineF;
class QPainterPath;

namespace zv::app {

// Strokes a path of straight lines with the painter's pen in short pieces.
// Qt's raster stroker takes time that grows much faster than the length of
// a polyline (a noisy 1600-point line at 2 px: about 50 ms whole, 4 ms in
// pieces of 16 points), and graphs redraw many such lines 30 times a second.
void strokeInPieces(QPainter& painter, const QPainterPath& path);

// Strokes the same path as separate square-capped lines when the pen is an
// opaque solid one (round or bevel joins alike); else as strokeInPieces. Qt
// draws wide square-capped lines with a far cheaper rasterizer (about a
// third of the time), and with an opaque colour the union of the segments
// differs from the round-joined line only by a fraction of a pixel at the
// corners. Translucent pens keep the joined line: overlaps would darken.
void strokeJoinedLines(QPainter& painter, const QPainterPath& path);

// Strokes a path of straight lines with the painter's dashed pen as the
// dashes themselves: one flat-capped line per dash piece, the pattern
// running on along the whole path as Qt runs it, each dash lengthened for
// the caps Qt would add. Qt dashes and fills an
// antialiased, round-capped dashed line as one large outline, which costs
// many times the line; a solid flat-capped line has a fast rasterizer. A
// solid pen strokes the path as strokeInPieces.
void strokeDashes(QPainter& painter, const QPainterPath& path);

// Fills the area between a polyline and the line y = baseY with the
// painter's brush, as the polygon closed by going straight down from its
// last point, across and back up to its first. A single line whose x never
// decreases is filled as the rectangles of its pixel columns: Qt's polygon
// fill of a long ragged edge is slow (its cost grows faster than the edge)
// and the same pixels come out as from an aliased fill of the polygon,
// except where the line dips below the base: there nothing is filled.
void fillUnder(QPainter& painter, const QPainterPath& line, double baseY);

// Calls task(0) .. task(count - 1) side by side on a few paint threads and
// this one, and returns when all have returned: for the parts of one picture
// that touch nothing in common (strips of columns, curves of their own).
void runSideBySide(std::size_t count, const std::function<void(std::size_t)>& task);
// How many threads draw one picture side by side, this one counted.
std::size_t paintThreads();

// Whether a change event changes how a graph's cached pictures look: their
// texts, fonts and colours.
inline bool changesLook(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::LanguageChange:
        return true;
    default:
        return false;
    }
}

// Whether Qt counts two points the same (its fuzzy ==), the common case
// settled first: points whose x lie further apart than Qt's tolerance (a
// millionth of a millionth) could bridge, with room to spare.
inline bool samePoint(const QPointF& a, const QPointF& b)
{
    const double dx = std::abs(a.x() - b.x());
    if (dx > 1e-11 * std::max({1.0, std::abs(a.x()), std::abs(b.x())}))
        return false;
    return a == b;
}

// Runs of joined points: what a path of straight lines holds, without the
// cost of a QPainterPath's elements (a level history adds hundreds of
// thousands of points per paint).
struct Polyline {
    std::vector<QPointF> points;
    std::vector<int> starts; // where each run begins in points

    void clear()
    {
        points.clear();
        starts.clear();
    }
    void moveTo(const QPointF& p)
    {
        starts.push_back(int(points.size()));
        points.push_back(p);
    }
    void lineTo(const QPointF& p)
    {
        if (starts.empty())
            starts.push_back(0);
        points.push_back(p);
    }
};

// A see-through picture the size of a view that opaque, antialiased curves
// (polylines whose x never goes back, such as levels over time) are drawn
// into and then laid over the view in one draw. Qt strokes each wide
// antialiased line on its own, about a microsecond apiece, and a history of
// many inputs has hundreds of thousands. Here the square-capped lines of a
// curve are taken together: at each x the curve's stroke is one run from its
// top to its bottom, found at four points across each pixel column, and each
// pixel is covered by the part of that run within it. The picture differs
// from Qt's by a few levels at the edges and where the lines join. The
// curves are drawn at the flush, many of them by a few threads at once, each
// its own strip of columns (the picture comes out the same).
class LineLayer {
public:
    LineLayer();
    // Ready for a paint of a view of `size` whose curves are cut to `clip`,
    // on a device of `ratio` pixels per unit (the curves keep their sharpness
    // on dense screens).
    void begin(QSize size, const QRect& clip, qreal ratio = 1);
    void addCurve(const QPainterPath& path, double width, const QColor& color);
    // The same for a curve held as runs of points.
    void addCurve(const Polyline& line, double width, const QColor& color);
    // A path stroked with a pen of one colour, dashed as strokeDashes dashes
    // it (the pattern running on along the whole path) or solid. False for a
    // pen the layer cannot draw (a custom pattern, a brush): the caller then
    // strokes it itself, after drawAdded().
    bool addDashes(const QPainterPath& path, const QPen& pen);
    // Fills the area under a line whose x never goes back, down to baseY,
    // with `brush` (a vertical gradient, or any brush alike in every
    // column), with the same pixels and the same blending as fillUnder with
    // the brush on the canvas; drawn in its order among the curves. False
    // when the layer cannot (a line that goes back, a fractional pixel
    // ratio): the caller then draws it itself, after drawAdded().
    bool addFill(const QPainterPath& line, double baseY, const QBrush& brush);
    // Draws what was added and clears the layer for the next paint.
    void flush(QPainter& painter);

    // What the add calls make of a curve, its dashes or a fill before they
    // queue it: made on any thread (the curves of many inputs side by side,
    // between begin and flush), then added on the painting thread in the
    // curves' order. The same pixels as the add calls.
    struct Made {
        struct Curve {
            std::vector<QPointF> points; // in the image's pixels
            std::vector<int> starts;
            double xMin = 0, xMax = 0;
            bool ordered = false;
            double half = 0;
            quint32 src = 0;
        };
        std::vector<Curve> curves; // the first `used` hold this one's curves (the rest keep memory)
        size_t used = 0;
        double area = 0;
        bool fill = false;
        std::vector<int> tops; // a fill's top rows from column x0 on
        int x0 = 0, baseRow = 0, highest = 0;
        void clear()
        {
            used = 0;
            area = 0;
            fill = false;
            tops.clear();
        }
    };
    // Each adds to `made` (after what it holds).
    void makeCurve(const Polyline& line, double width, const QColor& color, Made& made) const;
    void makeCurve(const QPainterPath& path, double width, const QColor& color, Made& made) const;
    bool makeDashes(const QPainterPath& path, const QPen& pen, Made& made) const;
    // False where addFill would be; a fill with nothing to draw leaves `made` without one.
    bool makeFill(const QPainterPath& line, double baseY, Made& made) const;
    // Queues the made fill, if any, in `brush`.
    void addFill(const Made& made, const QBrush& brush);
    // Queues the made curves in their order.
    void addCurves(const Made& made);
    // The same without a copy of their points: `made` stays as it is until
    // the curves are drawn (flush or drawAdded).
    void addKeptCurves(const Made& made);
    // At most this many strips drawn at once (1: on this thread alone);
    // tests compare the two.
    void setMostStrips(int most) { mostStrips_ = std::max(most, 1); }
    // Whether a curve's lines, samples and covers are worked out several at
    // once where the processor can, and a strip's first lines found by a
    // search (the default), or all one by one; tests compare the two.
    void setWideSteps(bool wide);

    // The picture itself, for a painter of its own to draw other shapes
    // (fills under the curves) between the curves, in their order: what was
    // added before such a shape is drawn first (drawAdded). Such a painter
    // ends before flush, and marks what it drew (in the view's units).
    QImage& canvas() { return image_; }
    void drawAdded() { render(); }
    qreal ratio() const { return ratio_; }
    void markDrawn(const QRectF& area);

private:
    // A curve or fill added and not drawn yet. A curve's points (in the
    // image's pixels) and run starts are in points_ and starts_; a fill's
    // top rows are in fillTops_ from `first`, one for each of `count`
    // columns in the view's units from column `x0` on, down to `baseRow`,
    // and its colours per pixel row are shades_[shade].
    struct Queued {
        bool fill = false;
        size_t first = 0, count = 0, firstStart = 0, starts = 0;
        const QPointF* pts = nullptr; // a curve's points: kept ones, or points_ from `first` (set in render)
        const int* runs = nullptr; // its run starts: kept ones, or starts_ from `firstStart`
        double half = 0; // half the line's width in pixels
        double xMin = 0, xMax = 0; // a curve's points' reach across, in pixels
        bool ordered = false; // a curve whose x never goes back
        quint32 src = 0; // premultiplied colour
        size_t tints = 0; // where src times each alpha 0 .. 255 begins in tints_
        int x0 = 0, baseRow = 0;
        size_t shade = 0;
    };
    struct Shade {
        QBrush brush;
        qreal ratio = 1;
        std::vector<quint32> rows; // premultiplied, one per pixel row
    };
    // What the drawing of one strip of columns keeps: the stroke's top and
    // bottom at each of four points per pixel column, and where it drew.
    struct Strip {
        std::vector<float> top, bottom;
        // A column's cover per row: the part of partly covered rows, and
        // where runs of wholly covered rows begin (+1) and end (-1).
        std::vector<float> part, steps;
        std::vector<int> fillTop; // a fill's top row per column
        QRect dirty;
        // A block's pixels column by column (each column's rows side by
        // side, eight rows to spare) while the block is drawn so; all
        // transparent in between.
        std::vector<quint32> columns;
        qsizetype columnStride = 0;
        bool byColumns = false;
        int columnsTop = INT_MAX, columnsBottom = INT_MIN; // the rows drawn there
        // Per queued curve, where the last block's lines began: a point and a run.
        struct Resume {
            int point = 0;
            size_t run = 0;
        };
        std::vector<Resume> resume;
    };
    void queueCurves(const Made& made, bool kept);
    void drawCurve(const Queued& curve, int c0, int c1, Strip& strip);
    // Down to the row before `stop` at most.
    void drawFill(const Queued& fill, int c0, int c1, Strip& strip, int stop = INT_MAX) const;
    // The first row of the columns c0 .. c1 - 1 below every fill's top and
    // every curve's reach, where all fills cover every column; `bottom` where
    // there is none such.
    int belowAll(int c0, int c1, int bottom) const;
    // Moves where the strips meet after a render whose strips between
    // `bounds` took `took` seconds each.
    void balanceCuts(const std::vector<int>& bounds, const std::vector<double>& took);
    // Draws the added curves into the picture, in strips of columns side by
    // side when there are many.
    void render();

    QImage image_;
    qreal ratio_ = 1;
    QRect clip_;  // in the image's pixels
    QRect dirty_; // in the image's pixels
    std::vector<Queued> queued_;
    std::vector<QPointF> points_;
    std::vector<int> starts_;
    std::vector<int> fillTops_;
    std::vector<quint32> tints_;
    std::unordered_map<quint32, size_t> tintsOf_; // where each colour's tints begin, kept from paint to paint
    std::vector<Shade> shades_; // the brushes' colours, kept while the size holds
    size_t queuedPoints_ = 0;
    double queuedArea_ = 0; // pixels the queued lines cover, roughly
    int mostStrips_ = int(paintThreads());
    bool wide_;
    // Whether the picture is all transparent (nothing drawn since the last flush).
    bool clean_ = true;
    std::vector<double> cuts_; // where the strips meet, in columns of the clip
    int cutColumns_ = 0;
    // All fills blended in turn over nothing, per row.
    std::vector<quint32> deep_;
    quint32* bits_ = nullptr; // the picture's pixels while render() runs
    std::vector<Strip> strips_;
    Made made_; // for the add calls
};

// x * a / 255 for the four bytes of a premultiplied pixel at once, rounded
// as Qt rounds.
inline quint32 byteMul(quint32 x, quint32 a)
{
    quint32 t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = x + ((x >> 8) & 0xff00ff) + 0x800080;
    x &= 0xff00ff00;
    return x | t;
}

// A see-through picture of a view's size for a device of `ratio` pixels per unit.
inline QPixmap transparentPixmap(QSize size, qreal ratio)
{
    QPixmap layer(size * ratio);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    return layer;
}

// A view's static parts (background, grids, labels) are drawn into `layer` by
// `draw` only when what they depend on, `key`, differs from the `kept` key of
// the picture; true when they were drawn anew.
template <class Key, class Draw>
bool renewStaticLayer(QPixmap& layer, Key& kept, const Key& key, QSize size, qreal ratio, Draw&& draw)
{
    if (!layer.isNull() && key == kept)
        return false;
    layer = transparentPixmap(size, ratio);
    QPainter painter(&layer);
    draw(painter);
    kept = key;
    return true;
}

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
