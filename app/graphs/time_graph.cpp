#include "app/graphs/time_graph.h"

#include "app/graphs/graph_paint.h"
#include "app/graphs/graph_zoom.h"
#include "app/shell/names.h"
#include "app/shell/theme.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace zv::app {

namespace {
// Far more grid lines than any plot has room for.
constexpr int kMaxGridLines = 1000;

// The highest and lowest of n >= 1 samples, the same as taking
// std::max and std::min one sample after another from the first (a NaN
// first sample stays, later NaNs are passed over), four lanes at a time: a
// long impulse response has tens of thousands of samples per curve.
void sampleRange(const float* v, long n, float& lo, float& hi)
{
    hi = lo = v[0];
    long s = 1;
#ifdef __SSE2__
    if (n >= 9) {
        // max(v, h) keeps h where v is NaN, as std::max(h, v) does.
        __m128 h = _mm_set1_ps(hi), l = h;
        for (; s + 4 <= n; s += 4) {
            const __m128 x = _mm_loadu_ps(v + s);
            h = _mm_max_ps(x, h);
            l = _mm_min_ps(x, l);
        }
        float hs[4], ls[4];
        _mm_storeu_ps(hs, h);
        _mm_storeu_ps(ls, l);
        for (int i = 0; i < 4; ++i) {
            hi = std::max(hi, hs[i]);
            lo = std::min(lo, ls[i]);
        }
    }
#endif
    for (; s < n; ++s) {
        hi = std::max(hi, v[s]);
        lo = std::min(lo, v[s]);
    }
}

// The highest and lowest sample of each of `columns` pixel columns of a
// curve shown from sample `first` on, `perPixel` samples a column (more
// than two), with the column's first sample: the curve's path and the
// columns its band is filled by take the same columns from here.
template <class Take>
void eachColumnRange(const std::vector<float>& samples, double first, double perPixel, int columns, Take&& take)
{
    const long count = long(samples.size());
    const long s0 = long(first);
    for (int col = 0; col < columns; ++col) {
        const long a = s0 + long(std::floor(col * perPixel));
        const long b = std::min(s0 + long(std::floor((col + 1) * perPixel)) + 1, count);
        if (a >= b)
            continue;
        float hi, lo;
        sampleRange(samples.data() + a, b - a, lo, hi);
        take(a, lo, hi);
    }
}

} // namespace

TimeGraph::TimeGraph(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setMinimumHeight(140);
    zoom_ = new GraphZoom(this);
    zoom_->x.minSpan = 0.0005;
    zoom_->y.minSpan = 0.01;
    zoom_->setXRange(0, 1);
    zoom_->setYRange(-80, 0);
    connect(zoom_, &GraphZoom::changed, this, [this] {
        copyViews();
        update();
    });
}

void TimeGraph::copyViews()
{
    tLow_ = zoom_->x.lo;
    tHigh_ = zoom_->x.hi;
    yLow_ = zoom_->y.lo;
    yHigh_ = zoom_->y.hi;
}

void TimeGraph::setTitle(const QString& title, QWidget* corner)
{
    // A screen sets its graphs again with each result: the same asks for no paint.
    const bool changed = title != title_ || (corner && corner != corner_);
    title_ = title;
    if (corner && corner != corner_) {
        // The old corner stays our child (it dies with us) but goes out of sight.
        if (corner_)
            corner_->hide();
        corner_ = corner;
        corner->setParent(this);
        corner->show();
    }
    placeCorner();
    zoom_->placeButtons(plotRect());
    if (changed)
        update();
}

void TimeGraph::setCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    zoom_->placeButtons(plotRect());
    update();
}

void TimeGraph::setEmptyText(const QString& text)
{
    if (text == emptyText_)
        return;
    emptyText_ = text;
    update();
}

void TimeGraph::setRanges(double t0, double t1, double yMin, double yMax)
{
    if (!(t0 < t1 && yMin < yMax) || !std::isfinite(t1 - t0) || !std::isfinite(yMax - yMin))
        return;
    if (zoom_->x.min == t0 && zoom_->x.max == t1 && zoom_->y.min == yMin && zoom_->y.max == yMax)
        return;
    zoom_->setXRange(t0, t1);
    zoom_->setYRange(yMin, yMax);
    copyViews();
    update();
}

void TimeGraph::setYStep(double step)
{
    if (step == yStep_)
        return;
    if (zoom_->isZoomed())
        zoom_->showAll();
    yStep_ = step;
    update();
}

namespace {

// Whether two curves draw the same; samples bit for bit, so a NaN matches itself.
bool sameCurve(const TimeGraph::Curve& a, const TimeGraph::Curve& b)
{
    return a.samples.size() == b.samples.size() && a.t0 == b.t0 && a.dt == b.dt && a.color == b.color
        && a.width == b.width && a.faint == b.faint && a.name == b.name
        && (a.samples.empty()
            || std::memcmp(a.samples.data(), b.samples.data(), a.samples.size() * sizeof(float)) == 0);
}

} // namespace

void TimeGraph::setCurves(const QList<Curve>& curves)
{
    // The same curves again (a screen that hands over its result at every
    // refresh) leave the graph as it is: no paint.
    bool same = curves.size() == curves_.size();
    for (qsizetype i = 0; same && !curves.isSharedWith(curves_) && i < curves.size(); ++i)
        same = sameCurve(curves[i], std::as_const(curves_)[i]);
    if (same)
        return;
    curves_ = curves;
    repaintIfSeen();
}

void TimeGraph::setGuideLines(const QList<GuideLine>& lines)
{
    bool same = lines.size() == guides_.size();
    for (qsizetype i = 0; same && i < lines.size(); ++i)
        same = lines[i].value == guides_[i].value && lines[i].label == guides_[i].label;
    if (same)
        return;
    guides_ = lines;
    repaintIfSeen();
}

double TimeGraph::niceStep(double span, double divisions)
{
    const double a = span / std::max(divisions, 1.0);
    const double p = std::pow(10.0, std::floor(std::log10(a)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * p >= a * (1 - 1e-12))
            return m * p;
    return 10 * p;
}

int TimeGraph::headerHeight() const
{
    int hh = QFontMetrics(theme::headingFont(font())).height() + 6;
    if (corner_)
        hh = std::max(hh, corner_->sizeHint().height() + 4);
    return hh;
}

QRectF TimeGraph::plotRect() const
{
    if (fixedPlot_)
        return *fixedPlot_;
    const int fh = fontMetrics().height();
    const double top = std::max(fh + 14, headerHeight() + 4);
    double bottom = height() - fh - 8;
    if (!caption_.isEmpty())
        bottom -= fh + 4;
    const double right = width() - 12;
    return QRectF(48, top, right - 48, bottom - top);
}

void TimeGraph::placeCorner()
{
    if (!corner_)
        return;
    corner_->adjustSize();
    const int x = QFontMetrics(theme::headingFont(font())).horizontalAdvance(title_) + 12;
    corner_->move(x, (headerHeight() - corner_->height()) / 2);
}

double TimeGraph::xOf(double t) const
{
    const QRectF plot = plotRect();
    return plot.left() + plot.width() * (t - tLow_) / (tHigh_ - tLow_);
}

double TimeGraph::yOf(double v) const
{
    const QRectF plot = plotRect();
    const double span = yHigh_ - yLow_;
    v = std::clamp(v, yLow_ - span, yHigh_ + span);
    return plot.bottom() - plot.height() * (v - yLow_) / span;
}

double TimeGraph::timeStep() const
{
    return niceStep(tHigh_ - tLow_, std::max(plotRect().width() / 110, 2.0));
}

double TimeGraph::valueStep() const
{
    const double span = yHigh_ - yLow_;
    const double ph = plotRect().height();
    if (yStep_ > 0) {
        const double lines = span / yStep_;
        if (lines >= 2 && lines <= ph / 22)
            return yStep_;
    }
    return niceStep(span, std::max(ph / 40, 2.0));
}

QString TimeGraph::timeLabel(double t, double step)
{
    if (std::abs(t) < step * 1e-6)
        t = 0;
    if (step < 0.1)
        return QString::number(t * 1000, 'f', step < 0.001 ? 1 : 0) + QStringLiteral(" ms");
    return QString::number(t, 'f', step < 1 ? 1 : 0) + QStringLiteral(" s");
}

QPainterPath TimeGraph::curvePath(const Curve& c, int* pointCount, bool* perColumn) const
{
    const FixedPlotRect fixed(fixedPlot_, plotRect());
    QPainterPath path;
    int points = 0;
    bool columns = false;
    const long count = long(c.samples.size());
    const QRectF plot = plotRect();
    if (count >= 2 && c.dt > 0 && std::isfinite(c.dt)) {
        const double first = std::max((tLow_ - c.t0) / c.dt, 0.0);
        const double last = std::min((tHigh_ - c.t0) / c.dt, double(count - 1));
        if (first < last) {
            const double perPixel = (last - first) / std::max(plot.width(), 1.0);
            const long s0 = long(first);
            auto add = [&](double x, double y) {
                if (points == 0)
                    path.moveTo(x, y);
                else
                    path.lineTo(x, y);
                ++points;
            };
            if (perPixel <= 2) {
                const long end = std::min(long(std::ceil(last)), count - 1);
                for (long s = s0; s <= end; ++s)
                    add(xOf(double(s) * c.dt + c.t0), yOf(c.samples[size_t(s)]));
            } else {
                columns = true;
                eachColumnRange(c.samples, first, perPixel, int(plot.width()), [&](long a, float lo, float hi) {
                    const double x = xOf(double(a) * c.dt + c.t0);
                    add(x, yOf(hi));
                    path.lineTo(x, yOf(lo));
                    ++points;
                });
            }
        }
    }
    if (pointCount)
        *pointCount = points;
    if (perColumn)
        *perColumn = columns;
    return path;
}

bool TimeGraph::curveColumns(const Curve& c, std::vector<Column>& cols) const
{
    const FixedPlotRect fixed(fixedPlot_, plotRect());
    cols.clear();
    const long count = long(c.samples.size());
    const QRectF plot = plotRect();
    if (count < 2 || !(c.dt > 0) || !std::isfinite(c.dt))
        return false;
    const double first = std::max((tLow_ - c.t0) / c.dt, 0.0);
    const double last = std::min((tHigh_ - c.t0) / c.dt, double(count - 1));
    if (!(first < last))
        return false;
    const double perPixel = (last - first) / std::max(plot.width(), 1.0);
    if (perPixel <= 2)
        return false;
    // The same columns as curvePath's, without a path in between; xOf and
    // yOf worked out here as they work them out.
    const double span = yHigh_ - yLow_;
    auto xAt = [&](double t) { return plot.left() + plot.width() * (t - tLow_) / (tHigh_ - tLow_); };
    auto yAt = [&](double v) {
        v = std::clamp(v, yLow_ - span, yHigh_ + span);
        return plot.bottom() - plot.height() * (v - yLow_) / span;
    };
    const int columns = int(plot.width());
    cols.reserve(size_t(std::max(columns, 0)));
    eachColumnRange(c.samples, first, perPixel, columns, [&](long a, float lo, float hi) {
        const double x = xAt(double(a) * c.dt + c.t0);
        const double yHi = yAt(hi), yLo = yAt(lo);
        if (!cols.empty() && cols.back().x == x) {
            cols.back().top = std::min(cols.back().top, yHi);
            cols.back().bottom = std::max(cols.back().bottom, yHi);
        } else {
            cols.push_back({x, yHi, yHi});
        }
        cols.back().top = std::min(cols.back().top, yLo);
        cols.back().bottom = std::max(cols.back().bottom, yLo);
    });
    return true;
}

void TimeGraph::mousePressEvent(QMouseEvent* event)
{
    if (!zoom_->handleMousePress(event, plotRect()))
        QWidget::mousePressEvent(event);
}

void TimeGraph::mouseReleaseEvent(QMouseEvent* event)
{
    if (!zoom_->handleMouseRelease(event, plotRect()))
        QWidget::mouseReleaseEvent(event);
}

void TimeGraph::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!zoom_->handleDoubleClick(event, plotRect()))
        QWidget::mouseDoubleClickEvent(event);
}

void TimeGraph::mouseMoveEvent(QMouseEvent* event)
{
    zoom_->handleMouseMove(event, plotRect());
    QWidget::mouseMoveEvent(event);
}

void TimeGraph::wheelEvent(QWheelEvent* event)
{
    if (!zoom_->handleWheel(event, plotRect()))
        QWidget::wheelEvent(event);
}

void TimeGraph::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeCorner();
    zoom_->placeButtons(plotRect());
}

// The pixel rows, per pixel column, whose centres lie inside the band of a
// per-column path (each column's highest and lowest point at one x, x
// ascending; a flat column is one point, as the path drops a line to where
// it is): the pieces between neighbouring columns, their tops and bottoms
// grown by half the pen width, and each column's stroke, a pen width wide.
void TimeGraph::bandRows(const QPainterPath& path, double penWidth, std::vector<QRect>& rows)
{
    std::vector<Column> cols;
    const int elements = path.elementCount();
    cols.reserve(size_t(elements));
    for (int i = 0; i < elements; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (!cols.empty() && cols.back().x == e.x) {
            cols.back().top = std::min(cols.back().top, e.y);
            cols.back().bottom = std::max(cols.back().bottom, e.y);
        } else {
            cols.push_back({e.x, e.y, e.y});
        }
    }
    columnRows(cols, penWidth, rows);
}

void TimeGraph::columnRows(const std::vector<Column>& cols, double penWidth, std::vector<QRect>& rows)
{
    rows.clear();
    const int n = int(cols.size());
    if (n < 1)
        return;
    const double half = penWidth / 2;
    const double stroke = std::max(penWidth, 1.0) / 2;
    const double first = cols.front().x, last = cols.back().x;
    if (!std::isfinite(first) || !std::isfinite(last) || last - first > 1e6)
        return;
    const int px0 = int(std::floor(first - stroke)) - 1;
    const int px1 = int(std::ceil(last + stroke)) + 1;
    rows.reserve(size_t(px1 - px0 + 1));
    int step = 0; // the piece between columns step and step + 1
    int near = 0; // the first column whose stroke may reach this pixel column
    for (int px = px0; px <= px1; ++px) {
        const double cx = px + 0.5;
        double top = INFINITY, bottom = -INFINITY;
        while (step + 2 < n && cols[size_t(step + 1)].x < cx)
            ++step;
        if (n >= 2) {
            const Column& a = cols[size_t(step)];
            const Column& b = cols[size_t(step + 1)];
            if (a.x <= cx && cx <= b.x && b.x > a.x) {
                const double t = (cx - a.x) / (b.x - a.x);
                top = a.top + t * (b.top - a.top) - half;
                bottom = a.bottom + t * (b.bottom - a.bottom) + half;
            }
        }
        while (near < n && cols[size_t(near)].x + stroke < cx)
            ++near;
        for (int j = near; j < n && cols[size_t(j)].x - stroke <= cx; ++j) {
            top = std::min(top, cols[size_t(j)].top - half);
            bottom = std::max(bottom, cols[size_t(j)].bottom + half);
        }
        if (!(bottom > top))
            continue;
        const double r0 = std::ceil(top - 0.5), r1 = std::floor(bottom - 0.5);
        if (!(r1 >= r0) || std::abs(r0) > 1e6 || std::abs(r1) > 1e6)
            continue;
        rows.emplace_back(px, int(r0), 1, int(r1 - r0) + 1);
    }
}

void TimeGraph::changeEvent(QEvent* event)
{
    if (changesLook(event)) {
        ++styleGeneration_;
        update();
    }
    QWidget::changeEvent(event);
}

void TimeGraph::repaintIfSeen()
{
    if (isVisible() && !visibleRegion().isEmpty())
        update();
}

TimeGraph::StaticKey TimeGraph::staticKey(const QRectF& plot, qreal dpr) const
{
    StaticKey k;
    k.size = size();
    k.dpr = dpr;
    k.plot = plot;
    k.tLow = tLow_;
    k.tHigh = tHigh_;
    k.yLow = yLow_;
    k.yHigh = yHigh_;
    k.yStep = yStep_;
    k.generation = styleGeneration_;
    k.title = title_;
    k.caption = caption_;
    return k;
}

void TimeGraph::paintStatic(QPainter& p, const QRectF& plot)
{
    p.setFont(font());
    const QColor white(255, 255, 255);
    const QFontMetrics fm = fontMetrics();
    const int fh = fm.height();

    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(22, 25, 33));
    p.drawRoundedRect(plot.adjusted(-1, -1, 1, 1), 8, 8);
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, false);

    if (plot.width() > 0 && plot.height() > 0 && tHigh_ > tLow_ && yHigh_ > yLow_) {
        const double S = timeStep();
        // The line counts are bounded: with a view far narrower than its
        // distance from zero, k + 1 == k and the loops would never end.
        int lines = 0;
        for (double k = std::ceil(tLow_ / S - 1e-9); k * S <= tHigh_ + 1e-9 && lines < kMaxGridLines;
             k += 1, ++lines) {
            const double t = k * S;
            const double x = xOf(t);
            p.setPen(QPen(QColor(255, 255, 255, 22), 1));
            p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
            p.setPen(white);
            const QString label = timeLabel(t, S);
            if (x - plot.left() < 30)
                p.drawText(QRectF(plot.left(), plot.bottom() + 2, 80, fh), Qt::AlignLeft | Qt::AlignTop, label);
            else if (x + fm.horizontalAdvance(label) / 2.0 + 1 > width())
                // The last label ends at the widget's edge instead of being cut there.
                p.drawText(QRectF(width() - 81, plot.bottom() + 2, 80, fh), Qt::AlignRight | Qt::AlignTop, label);
            else
                p.drawText(QRectF(x - 40, plot.bottom() + 2, 80, fh), Qt::AlignHCenter | Qt::AlignTop, label);
        }
        const double E = valueStep();
        lines = 0;
        for (double k = std::floor(yHigh_ / E + 1e-9); k * E >= yLow_ - 1e-9 && lines < kMaxGridLines;
             k -= 1, ++lines) {
            const double v = k * E;
            const double y = yOf(v);
            p.setPen(QPen(QColor(255, 255, 255, 22), 1));
            p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
            p.setPen(white);
            const QString label = QString::number(std::abs(v) < E * 1e-6 ? 0.0 : v, 'g', 4);
            if (plot.bottom() - y < 8)
                p.drawText(QRectF(0, y - 20, plot.left() - 6, 20), Qt::AlignRight | Qt::AlignBottom, label);
            else
                p.drawText(QRectF(0, y - 10, plot.left() - 6, 20), Qt::AlignRight | Qt::AlignVCenter, label);
        }
    }

    // Caption and title lie outside the curves' clip, so nothing drawn later covers them.
    p.setPen(white);
    if (!caption_.isEmpty()) {
        const QString text = fm.elidedText(caption_, Qt::ElideRight, int(plot.width()));
        p.drawText(QRectF(plot.left(), plot.bottom() + fh + 6, plot.width(), fh + 2),
                   Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    if (!title_.isEmpty()) {
        p.setFont(theme::headingFont(font()));
        p.drawText(QRectF(4, 0, 600, headerHeight()), Qt::AlignLeft | Qt::AlignVCenter, title_);
        p.setFont(font());
    }
}

void TimeGraph::bandRuns(const std::vector<QRect>& rows, const QRect& area, std::vector<Run>& runs)
{
    runs.clear();
    for (const QRect& r : rows) {
        const int x0 = std::max(r.left(), area.left()), x1 = std::min(r.right(), area.right());
        const int y0 = std::max(r.top(), area.top()), y1 = std::min(r.bottom(), area.bottom());
        for (int x = x0; x <= x1 && y0 <= y1; ++x)
            runs.push_back({x, y0, y1});
    }
}

// What the blending of one strip of columns keeps.
struct TimeGraph::ComposeStrip {
    std::vector<quint64> toggles, mask, last, keys;
    std::vector<quint32> colours, below;
    std::vector<char> filled;
    std::vector<size_t> next, order;
    QRect dirty;
    quint32* bits = nullptr; // the band layer's pixels
};

void TimeGraph::composeBands()
{
    if (queued_.empty() || bandBounds_.isEmpty()) {
        queued_.clear();
        queuedColors_.clear();
        bandBounds_ = QRect();
        return;
    }
    // Columns apart take no common pixel: strips of them side by side when
    // there is much to blend.
    size_t runs = 0;
    for (size_t b : queued_)
        runs += bandRuns_[b].size();
    const int width = bandBounds_.width();
    const size_t count = std::min<size_t>(std::clamp<size_t>(runs / 4000, 1, paintThreads()), size_t(std::max(width / 64, 1)));
    std::vector<ComposeStrip> strips(count);
    // Taken here, once: bits() may detach the image, which no two threads may do at once.
    quint32* bits = reinterpret_cast<quint32*>(bandLayer_.bits());
    for (ComposeStrip& strip : strips)
        strip.bits = bits;
    runSideBySide(count, [&](size_t k) {
        const int from = bandBounds_.left() + int(size_t(width) * k / count);
        const int to = bandBounds_.left() + int(size_t(width) * (k + 1) / count);
        composeColumns(from, to, strips[k]);
    });
    for (const ComposeStrip& strip : strips)
        bandDirty_ |= strip.dirty;
    queued_.clear();
    queuedColors_.clear();
    bandBounds_ = QRect();
}

void TimeGraph::composeColumns(int from, int to, ComposeStrip& strip)
{
    const size_t bands = queued_.size();
    const int top = bandBounds_.top(), bottom = bandBounds_.bottom();
    // Which bands cover a pixel, as bits; a pixel that started see-through
    // and took those bands one after another in their order has the colour
    // of that set, whichever pixel it is.
    const size_t words = (bands + 63) / 64;
    const int rows = bottom - top + 2;
    // Per row of the column: the bands that start or end there (toggled bits).
    std::vector<quint64>& toggles = strip.toggles;
    toggles.assign(size_t(rows) * words, 0);
    std::vector<quint64>& mask = strip.mask;
    mask.assign(words, 0);
    // Each band's first run in the strip.
    std::vector<size_t>& next = strip.next;
    next.resize(bands);
    for (size_t k = 0; k < bands; ++k) {
        const std::vector<Run>& runs = bandRuns_[queued_[k]];
        next[k] = size_t(std::lower_bound(runs.begin(), runs.end(), from, [](const Run& r, int x) { return r.x < x; })
                         - runs.begin());
    }
    // The set's bands in their order and the colour after each: a set that
    // differs from the last one only from band d on starts again from the
    // colour below d, the same sum taken in the same order.
    std::vector<quint32>& below = strip.below; // colour after the first j + 1 bands of the set
    std::vector<size_t>& order = strip.order;  // the set's bands, ascending
    below.clear();
    order.clear();
    std::vector<quint64>& last = strip.last;
    last.assign(words, 0);
    // Sets recur from column to column (flat stretches of many curves): the
    // colours of the latest sets are kept in a small table too.
    constexpr size_t kTable = 1024;
    strip.keys.assign(kTable * words, 0);
    strip.colours.assign(kTable, 0);
    strip.filled.assign(kTable, 0);
    auto colourOf = [&]() -> quint32 {
        quint64 h = 0;
        for (size_t w = 0; w < words; ++w)
            h = (h ^ mask[w]) * 0x9E3779B97F4A7C15ull;
        const size_t slot = size_t(h >> 54);
        quint64* key = strip.keys.data() + slot * words;
        if (strip.filled[slot] && std::equal(mask.begin(), mask.end(), key))
            return strip.colours[slot];
        size_t d = bands;
        for (size_t w = 0; w < words; ++w)
            if (const quint64 x = mask[w] ^ last[w]) {
                d = w * 64 + size_t(std::countr_zero(x));
                break;
            }
        while (!order.empty() && order.back() >= d) {
            order.pop_back();
            below.pop_back();
        }
        quint32 c = below.empty() ? 0 : below.back();
        for (size_t w = d / 64; w < words && d < bands; ++w) {
            quint64 b = mask[w];
            if (w == d / 64)
                b &= ~quint64(0) << (d % 64);
            for (; b; b &= b - 1) {
                const size_t k = w * 64 + size_t(std::countr_zero(b));
                const quint32 src = queuedColors_[k];
                c = src + byteMul(c, 255 - qAlpha(src));
                order.push_back(k);
                below.push_back(c);
            }
        }
        last = mask;
        std::copy(mask.begin(), mask.end(), key);
        strip.colours[slot] = c;
        strip.filled[slot] = 1;
        return c;
    };
    const qsizetype stride = bandLayer_.bytesPerLine() / 4;
    quint32* bits = strip.bits;
    for (int px = from; px < to; ++px) {
        int y0 = INT_MAX, y1 = INT_MIN;
        for (size_t k = 0; k < bands; ++k) {
            const std::vector<Run>& runs = bandRuns_[queued_[k]];
            size_t& i = next[k];
            while (i < runs.size() && runs[i].x < px)
                ++i;
            if (i == runs.size() || runs[i].x != px)
                continue;
            const Run& r = runs[i++];
            const quint64 bit = quint64(1) << (k % 64);
            toggles[size_t(r.y0 - top) * words + k / 64] ^= bit;
            toggles[size_t(r.y1 + 1 - top) * words + k / 64] ^= bit;
            y0 = std::min(y0, r.y0);
            y1 = std::max(y1, r.y1);
        }
        if (y0 > y1)
            continue;
        std::fill(mask.begin(), mask.end(), 0);
        std::fill(last.begin(), last.end(), 0);
        order.clear();
        below.clear();
        quint32 colour = 0;
        quint32* p = bits + qsizetype(y0) * stride + px;
        for (int y = y0; y <= y1; ++y, p += stride) {
            quint64* t = toggles.data() + size_t(y - top) * words;
            bool changed = false;
            for (size_t w = 0; w < words; ++w)
                if (t[w]) {
                    mask[w] ^= t[w];
                    t[w] = 0;
                    changed = true;
                }
            if (changed)
                colour = colourOf();
            // A row between two runs of the column takes no band: 0, see-through as before.
            *p = colour;
        }
        std::fill_n(toggles.data() + size_t(y1 + 1 - top) * words, words, 0);
        strip.dirty |= QRect(px, y0, 1, y1 - y0 + 1);
    }
}

void TimeGraph::paintEvent(QPaintEvent*)
{
    const FixedPlotRect fixed(fixedPlot_, plotRect());
    const QRectF plot = plotRect();
    QPainter p(this);
    const QColor white(255, 255, 255);
    const QFontMetrics fm = fontMetrics();
    const int fh = fm.height();

    // Background, grids, labels, caption and title change only with the
    // size, the view or the texts: drawn once into a picture each paint copies.
    const qreal dpr = devicePixelRatioF();
    const StaticKey key = staticKey(plot, dpr);
    if (renewStaticLayer(staticLayer_, staticKey_, key, size(), dpr, [&](QPainter& sp) { paintStatic(sp, plot); }))
        ++staticPaints_;
    p.drawPixmap(0, 0, staticLayer_);

    if (plot.width() > 0 && plot.height() > 0 && tHigh_ > tLow_ && yHigh_ > yLow_) {
        p.save();
        const QRectF clipArea = plot.adjusted(0, -2, 0, 2);
        p.setClipRect(clipArea);
        p.setRenderHint(QPainter::Antialiasing, true);
        // The pixels an aliased fill clipped to clipArea would take.
        const QRect clipPixels(QPoint(qRound(clipArea.left()), qRound(clipArea.top())),
                               QPoint(qRound(clipArea.right()) - 1, qRound(clipArea.bottom()) - 1));
        if (bandLayer_.size() != size()) {
            bandLayer_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
            bandLayer_.fill(Qt::transparent);
            bandDirty_ = QRect();
        }
        // Curves keep their order: a stroked one after bands is laid over them.
        auto flushBands = [&] {
            composeBands();
            if (bandDirty_.isEmpty())
                return;
            p.drawImage(bandDirty_.topLeft(), bandLayer_, bandDirty_);
            // Cleared where it was drawn on, ready for the next paint.
            const qsizetype stride = bandLayer_.bytesPerLine() / 4;
            quint32* bits = reinterpret_cast<quint32*>(bandLayer_.bits());
            for (int y = bandDirty_.top(); y <= bandDirty_.bottom(); ++y)
                std::fill_n(bits + y * stride + bandDirty_.left(), bandDirty_.width(), 0u);
            bandDirty_ = QRect();
        };
        // Read through const: the list is shared with the screen's, and a
        // write access would copy every curve's samples.
        const QList<Curve>& curves = std::as_const(curves_);
        const size_t n = size_t(curves.size());
        // The long curves' bands worked out first, several curves side by
        // side when they are long: each curve's work is its own.
        size_t samples = 0;
        for (const Curve& c : curves)
            samples += c.samples.size();
        const size_t tasks = std::clamp<size_t>(samples / 100000, 1, std::min<size_t>(paintThreads(), std::max<size_t>(n, 1)));
        isBand_.assign(n, 0);
        if (bandRuns_.size() < n)
            bandRuns_.resize(n);
        if (scratch_.size() < tasks)
            scratch_.resize(tasks);
        const QRect area = clipPixels & bandLayer_.rect();
        runSideBySide(tasks, [&](size_t t) {
            BandScratch& s = scratch_[t];
            for (size_t k = t; k < n; k += tasks) {
                const Curve& c = curves[qsizetype(k)];
                if (!curveColumns(c, s.columns))
                    continue;
                isBand_[k] = 1;
                // The up-and-down strokes of the columns cover the band
                // between the column maxima and minima, grown by half the
                // pen width. Stroking that zigzag with a pen wider than 1 px
                // takes seconds in Qt's raster engine. The band is the union
                // of a four-sided piece per column step and each column's
                // own stroke (so a one-sample spike keeps its tip); taken
                // without antialiasing, as the pixels whose centres it
                // covers, it is one run of rows per pixel column.
                columnRows(s.columns, c.width, s.rows);
                bandRuns(s.rows, area, bandRuns_[k]);
            }
        });
        for (size_t k = 0; k < n; ++k) {
            const Curve& c = curves[qsizetype(k)];
            QColor color = c.color;
            if (c.faint)
                color.setAlphaF(0.45f);
            if (!isBand_[k]) {
                flushBands();
                p.setPen(QPen(color, c.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                strokeInPieces(p, curvePath(c));
                continue;
            }
            if (bandRuns_[k].empty())
                continue;
            // The pieces and strokes used to be drawn over one another, so
            // most of the band took a translucent colour twice: it keeps
            // that look.
            QColor fill = color;
            fill.setAlphaF(1 - (1 - color.alphaF()) * (1 - color.alphaF()));
            queued_.push_back(k);
            queuedColors_.push_back(qPremultiply(fill.rgba()));
            const std::vector<Run>& runs = bandRuns_[k];
            int y0 = INT_MAX, y1 = INT_MIN;
            for (const Run& r : runs) {
                y0 = std::min(y0, r.y0);
                y1 = std::max(y1, r.y1);
            }
            bandBounds_ |= QRect(QPoint(runs.front().x, y0), QPoint(runs.back().x, y1));
        }
        flushBands();
        const QColor guide(255, 184, 77);
        for (const GuideLine& g : guides_) {
            if (g.value < yLow_ || g.value > yHigh_)
                continue;
            const double y = yOf(g.value);
            p.setPen(QPen(guide, 1.2, Qt::DashLine));
            p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
            p.drawText(QRectF(plot.left() + 8, y - fh - 2, plot.width() - 16, fh),
                       Qt::AlignRight | Qt::AlignBottom, g.label);
        }
        p.restore();
    }

    if (!zoom_->band().isEmpty()) {
        p.setBrush(QColor(46, 211, 191, 40));
        p.setPen(QPen(QColor(46, 211, 191), 1, Qt::DashLine));
        p.drawRect(zoom_->band());
        p.setBrush(Qt::NoBrush);
    }

    double r = width() - 12;
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int i = int(curves_.size()) - 1; i >= 0; --i) {
        const Curve& c = std::as_const(curves_)[i];
        if (c.name.isEmpty())
            continue;
        // A long name is cut, so the others keep their place in the header.
        const QString name = names::elided(c.name, fm, names::kMaxLineWidth);
        const int a = fm.horizontalAdvance(name);
        p.setPen(white);
        p.drawText(QRectF(r - a, 2, a + 2, fh + 6), Qt::AlignLeft | Qt::AlignVCenter, name);
        QColor dot = c.color;
        if (c.faint)
            dot.setAlphaF(0.6f);
        p.setPen(Qt::NoPen);
        p.setBrush(dot);
        p.drawEllipse(QPointF(r - a - 9, (fh + 6) / 2.0 + 2), 4, 4);
        p.setBrush(Qt::NoBrush);
        r -= a + 26;
    }

    if (curves_.isEmpty() && !emptyText_.isEmpty()) {
        p.setPen(white);
        p.drawText(plot.adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap, emptyText_);
    }
}

} // namespace zv::app
