#include "app/soundlevel/level_history_view.h"

#include "app/graphs/column_path.h"
#include "app/graphs/graph_paint.h"
#include "app/graphs/graph_zoom.h"
#include "app/shell/theme.h"

#include <QDateTime>
#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace zv::app {

namespace {

// A dense curve (several values per pixel column) as one bar per column from
// its lowest to its highest point, joined to the column before: the same
// picture as the stroked zig-zag, without a path of tens of thousands of turns
// (stroking such a path costs seconds).
class ColumnBars {
public:
    explicit ColumnBars(QList<QRect>* rects)
        : rects(rects)
    {
    }

    void add(double x, double y)
    {
        const double column = std::floor(x);
        if (open && column == current) {
            low = std::min(low, y);
            high = std::max(high, y);
            last = y;
            return;
        }
        flush();
        if (open) { // joined to the last point of the column before
            low = std::min(y, last);
            high = std::max(y, last);
        } else {
            low = high = y;
            ++points;
        }
        current = column;
        last = y;
        open = true;
    }

    void gap()
    {
        flush();
        open = false;
    }

    void flush()
    {
        if (open && current != flushed) {
            rects->append(QRect(QPoint(int(current), int(std::floor(low - 1.0))),
                                QPoint(int(current) + 1, int(std::ceil(high + 1.0)) - 1)));
            flushed = current;
        }
    }

    int points = 0;

private:
    QList<QRect>* rects;
    bool open = false;
    double current = 0, flushed = -1e300;
    double low = 0, high = 0, last = 0;
};

std::atomic<bool> plainDrawing{false};

// A curve's points for the line layer without repeats: a column of two
// values gives its first, lowest, highest and last point, some of them the
// same, and a line of no length still costs a square cap's worth of work.
// A run keeps its second point even then, so a lone column is drawn.
struct DistinctPoints {
    Polyline* line;
    bool plain = plainDrawing.load(); // read once per curve, not per point
    void moveTo(const QPointF& p) { line->moveTo(p); }
    void lineTo(const QPointF& p)
    {
        if (!plain && !line->points.empty() && samePoint(line->points.back(), p) && !line->starts.empty()
            && int(line->points.size()) - line->starts.back() >= 2)
            return;
        line->lineTo(p);
    }
};


// A grid line one pixel wide, level or upright, with the pixels Qt's aliased
// drawLine gives it (the row or column under its coordinate, from the end
// points rounded, the last one left out), as fills of whole rows. Qt blends
// such a line one pixel at a time and hands every few hundred pixels to its
// threads, which made the grid most of the cost of the static picture. On a
// scaled device, where the pen grows with the scale, Qt draws it.
void gridLine(QPainter& p, const QColor& color, const QPointF& a, const QPointF& b)
{
    const bool level = a.y() == b.y(), upright = a.x() == b.x();
    if (plainDrawing.load() || !p.deviceTransform().isIdentity() || level == upright) {
        p.setPen(QPen(color, 1, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
        p.drawLine(a, b);
        return;
    }
    const double from = level ? std::min(a.x(), b.x()) : std::min(a.y(), b.y());
    const double to = level ? std::max(a.x(), b.x()) : std::max(a.y(), b.y());
    const int first = int(std::floor(from + 0.5)), end = int(std::floor(to + 0.5));
    const int at = int(std::floor(level ? a.y() : a.x()));
    if (end <= first) { // a dot: Qt's rule for it is its own
        p.setPen(QPen(color, 1, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
        p.drawLine(a, b);
        return;
    }
    if (level) {
        p.fillRect(QRect(first, at, end - first, 1), color);
        return;
    }
    // Fewer rows at a time than Qt hands to its threads.
    constexpr int kRows = 64;
    for (int y = first; y < end; y += kRows)
        p.fillRect(QRect(at, y, 1, std::min(kRows, end - y)), color);
}

// The same colour, step and values, bit for bit (NaN gaps included).
bool sameCurve(const LevelHistoryView::Curve& a, const LevelHistoryView::Curve& b)
{
    return a.color == b.color && a.step == b.step && a.levels.size() == b.levels.size()
        && (a.levels.empty() || std::memcmp(a.levels.data(), b.levels.data(), a.levels.size() * sizeof(float)) == 0);
}

} // namespace

LevelHistoryView::LevelHistoryView(QWidget* parent)
    : QWidget(parent)
{
    setMinimumHeight(130);
    setMouseTracking(true);
    zoom = new GraphZoom(this);
    zoom->x.minSpan = 5;
    zoom->y.minSpan = 3;
    zoom->setXRange(-300, 0);
    zoom->setYRange(30, 130);
    QObject::connect(zoom, &GraphZoom::changed, this, [this] { update(); });
}

LevelHistoryView::~LevelHistoryView() = default;

void LevelHistoryView::setPlainDrawing(bool on)
{
    plainDrawing = on;
}

void LevelHistoryView::setCurves(const QList<Curve>& list)
{
    // The same curves again (a tick with no new value) leave the graph as it is.
    bool same = list.size() == curves.size();
    for (qsizetype i = 0; same && !list.isSharedWith(curves) && i < list.size(); ++i)
        same = sameCurve(list[i], curves[i]);
    curves = list;
    edited_ = curves;
    // Unseen (hidden or covered): painted anyway when it comes into sight.
    if (!same && isVisible() && !visibleRegion().isEmpty())
        update();
}

void LevelHistoryView::curvesEdited()
{
    bool same = curves.size() == edited_.size();
    for (qsizetype i = 0; same && i < curves.size(); ++i)
        same = sameCurve(curves[i], edited_[i]);
    if (same)
        return;
    // Kept in place as well, so the copy's vectors keep their capacity.
    edited_.resize(curves.size());
    for (qsizetype i = 0; i < curves.size(); ++i)
        edited_[i] = curves[i];
    if (isVisible() && !visibleRegion().isEmpty())
        update();
}

void LevelHistoryView::setLevelRange(float bottom, float top)
{
    // The screens set the range at every tick: the same one asks for no paint.
    if (bottom == levelMin && top == levelMax && zoom->y.min == bottom && zoom->y.max == top)
        return;
    levelMin = bottom;
    levelMax = top;
    zoom->setYRange(bottom, top);
    update();
}

void LevelHistoryView::setSpan(int seconds)
{
    if (seconds == span && zoom->x.min == -seconds && zoom->x.max == 0)
        return;
    if (seconds != span && zoom->isZoomed())
        zoom->showAll();
    span = seconds;
    zoom->setXRange(-seconds, 0);
    update();
}

void LevelHistoryView::setTitle(const QString& text, QWidget* cornerWidget)
{
    const bool changed = text != title || (cornerWidget && cornerWidget != corner);
    title = text;
    if (cornerWidget && cornerWidget != corner) {
        corner = cornerWidget;
        corner->setParent(this);
        corner->show();
    }
    if (corner) {
        corner->resize(corner->sizeHint());
        QFont bold = font();
        bold.setWeight(QFont::Bold);
        const int x = int(std::ceil(QFontMetricsF(bold).horizontalAdvance(title))) + 12;
        corner->move(x, (titleHeight() - corner->height()) / 2 + 2);
    }
    zoom->placeButtons(plotRect());
    if (changed)
        update();
}

void LevelHistoryView::setEmptyText(const QString& text)
{
    if (text == emptyText)
        return;
    emptyText = text;
    update();
}

int LevelHistoryView::titleHeight() const
{
    const int fh = int(std::ceil(QFontMetricsF(font()).height()));
    return std::max(fh + 4, corner ? corner->height() : 0);
}

QRectF LevelHistoryView::plotRect() const
{
    const double fh = QFontMetricsF(font()).height();
    const double top = std::max(fh + 12, double(titleHeight() + 8));
    return QRectF(QPointF(48, top), QPointF(width() - 12, height() - fh - 8));
}

float LevelHistoryView::levelGridStep(double plotHeight, float range, double fh)
{
    float g = 10.0f;
    if (1.5 * fh > plotHeight * 10.0 / range) {
        while (range > g && 1.5 * fh > plotHeight * g / range)
            g *= 2.0f;
    }
    while (range / g < 2.0f && g > 0.5f)
        g /= 2.0f;
    return g;
}

int LevelHistoryView::timeGridStep(double width)
{
    if (width <= 20)
        return 2;
    if (width <= 60)
        return 10;
    if (width <= 300)
        return 60;
    if (width <= 900)
        return 180;
    if (width <= 3600)
        return 600;
    if (width <= 14400)
        return 1800;
    if (width <= 43200)
        return 7200;
    return 14400;
}

std::vector<qint64> LevelHistoryView::timeTicks(qint64 now, int utcOffset, double x0, double x1, int step)
{
    std::vector<qint64> ticks;
    const qint64 k = now + qint64(std::floor(x1)) + utcOffset;
    // A floored remainder, so times before 1970 in local time still fall on whole steps.
    const qint64 rem = ((k % step) + step) % step;
    const qint64 lowest = now + qint64(std::ceil(x0));
    for (qint64 a = k - rem - utcOffset; a >= lowest; a -= step)
        ticks.push_back(a);
    return ticks;
}

void LevelHistoryView::changeEvent(QEvent* event)
{
    if (changesLook(event)) {
        ++styleGeneration_;
        update();
    }
    QWidget::changeEvent(event);
}

void LevelHistoryView::paintStatic(QPainter& p, const QRectF& P, qint64 now, int utcOffset)
{
    p.setFont(font());
    const QFontMetricsF fm(font());
    const double fh = fm.height();
    const double x0 = zoom->x.lo, x1 = zoom->x.hi;
    const float y0 = float(zoom->y.lo), y1 = float(zoom->y.hi);
    const float L = y1 - y0;
    const double W = x1 - x0;

    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#161921"));
    p.drawRoundedRect(P.adjusted(-1, -1, 1, 1), 8, 8);

    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor grid(255, 255, 255, 22);
    const QColor muted(theme::color::muted);

    const float g = levelGridStep(P.height(), L, fh);
    for (float m = std::floor(y1 / g) * g; m >= y0 - 0.01f; m -= g) {
        const double y = P.bottom() - P.height() * (m - y0) / L;
        gridLine(p, grid, QPointF(P.left(), y), QPointF(P.right(), y));
        p.setPen(muted);
        p.drawText(QRectF(0, y - 10, P.left() - 6, 20), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(m, 'g', 4));
    }

    const int d = timeGridStep(W);
    const QString format = d < 60 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm");
    const double labelGap = fm.horizontalAdvance(QStringLiteral("00:00:00")) + 12;
    bool labelled = false;
    double lastLabel = 0;
    for (qint64 a : timeTicks(now, utcOffset, x0, x1, d)) {
        const double x = P.left() + P.width() * (double(a - now) - x0) / W;
        gridLine(p, grid, QPointF(x, P.top()), QPointF(x, P.bottom()));
        if (labelled && std::abs(lastLabel - x) < labelGap)
            continue;
        p.setPen(muted);
        p.drawText(QRectF(x - 40, P.bottom() + 2, 80, fh), Qt::AlignHCenter | Qt::AlignTop,
                   QDateTime::fromSecsSinceEpoch(a).toString(format));
        labelled = true;
        lastLabel = x;
    }

    QFont bold = font();
    bold.setWeight(QFont::Bold);
    p.setFont(bold);
    p.setPen(QColor(theme::color::text));
    p.drawText(QRectF(4, 2, width() - 8, titleHeight()), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setFont(font());
}

void LevelHistoryView::paintEvent(QPaintEvent*)
{
    lastPointCount = 0;
    const QRectF P = plotRect();
    if (P.width() < 50 || P.height() < 24)
        return;
    QPainter p(this);
    const double x0 = zoom->x.lo, x1 = zoom->x.hi;
    const float y0 = float(zoom->y.lo), y1 = float(zoom->y.hi);
    const float L = y1 - y0;
    const double W = x1 - x0;
    if (!(L > 0) || !(W > 0))
        return;
    const QColor muted(theme::color::muted);

    // Background, grids, labels and title change only with the size, the
    // view, the title and the clock's second: drawn into a picture each paint copies.
    const QDateTime nowTime = QDateTime::currentDateTime();
    StaticKey key;
    key.size = size();
    key.dpr = devicePixelRatioF();
    key.plot = P;
    key.x0 = x0;
    key.x1 = x1;
    key.y0 = y0;
    key.y1 = y1;
    key.now = nowTime.toSecsSinceEpoch();
    key.utcOffset = nowTime.offsetFromUtc();
    key.generation = styleGeneration_;
    key.title = title;
    key.plain = plainDrawing.load();
    if (staticLayer_.isNull() || !(key == staticKey_)) {
        // Drawn again at each new second of the clock: into the picture of
        // the second before where its size holds (a new one costs more than
        // all that is drawn in it).
        if (staticLayer_.size() == size() * key.dpr && staticLayer_.devicePixelRatio() == key.dpr)
            staticLayer_.fill(Qt::transparent);
        else
            staticLayer_ = transparentPixmap(size(), key.dpr);
        QPainter sp(&staticLayer_);
        paintStatic(sp, P, key.now, key.utcOffset);
        staticKey_ = key;
        ++staticPaints_;
    }
    p.drawPixmap(0, 0, staticLayer_);

    p.setClipRect(P);
    // The pixels the clip lets through (its edges rounded, as Qt rounds them).
    lines_.begin(size(), QRect(QPoint(qRound(P.left()), qRound(P.top())),
                               QPoint(qRound(P.right()) - 1, qRound(P.bottom()) - 1)),
                 devicePixelRatioF());
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    const double lowClamp = y0 - L, highClamp = y1 + L;
    const double sx = P.width() / W, sy = P.height() / L;
    // The first and last index of the values inside the view plus one step;
    // false when there are none.
    auto inView = [&](const Curve& c, std::size_t& first, std::size_t& last) {
        const std::size_t n = c.levels.size();
        if (n == 0 || !(c.step > 0))
            return false;
        const double newestAge = std::max(0.0, -x1 - c.step);
        const double oldestAge = -x0 + c.step;
        if (oldestAge < 0)
            return false;
        const std::size_t skipNew = std::size_t(std::max(0.0, std::ceil(newestAge / c.step - 1e-9)));
        if (skipNew >= n)
            return false;
        const double oldest = std::floor(oldestAge / c.step + 1e-9);
        first = oldest >= double(n - 1) ? 0 : n - 1 - std::size_t(oldest);
        last = n - 1 - skipNew;
        return true;
    };
    // The points put out.
    auto walk = [&](const Curve& c, std::size_t first, std::size_t last, auto& out) {
        const std::size_t n = c.levels.size();
        for (std::size_t i = first; i <= last; ++i) {
            const float v = c.levels[i];
            const double t = -double(n - i - 1) * c.step;
            if (!std::isfinite(v) || t < x0 - c.step || t > x1 + c.step) {
                out.gap();
                continue;
            }
            const double value = std::clamp(double(v), lowClamp, highClamp);
            out.add(P.left() + sx * (t - x0), P.bottom() - sy * (value - y0));
        }
        out.flush();
        return out.points;
    };
    // Opaque curves of a step wide enough go to the line layer; their
    // points are made first, side by side on the paint threads at many
    // curves (tens of thousands of values each take a while).
    const QList<Curve>& all = curves; // read only: the threads share it
    const std::size_t count = std::size_t(all.size());
    auto layered = [&](const Curve& c) { return c.step * sx >= 0.5 && c.color.alpha() == 255; };
    if (madeOf_.size() < count)
        madeOf_.resize(count);
    pointsOf_.assign(count, 0);
    // One curve per task: the threads that are through take the next.
    const std::size_t tasks = plainDrawing.load() ? 1 : std::max<std::size_t>(count, 1);
    runSideBySide(tasks, [&](std::size_t k) {
        for (std::size_t i = count * k / tasks; i < count * (k + 1) / tasks; ++i) {
            // Each thread's own: the lines of neighbouring curves, made on
            // other threads at once, would share cache lines.
            thread_local Polyline line;
            line.clear();
            madeOf_[i].clear();
            std::size_t first = 0, last = 0;
            if (!layered(all[qsizetype(i)]) || !inView(all[qsizetype(i)], first, last))
                continue;
            DistinctPoints distinct{&line};
            ColumnPath column(&distinct);
            pointsOf_[i] = walk(all[qsizetype(i)], first, last, column);
            lines_.makeCurve(line, 2, all[qsizetype(i)].color, madeOf_[i]);
        }
    });
    QList<QRect> bars;
    for (std::size_t i = 0; i < count; ++i) {
        const Curve& c = all[qsizetype(i)];
        if (layered(c)) {
            // Opaque: drawn aside with the others, far cheaper than Qt's
            // strokes, from plain points rather than a path.
            lastPointCount += pointsOf_[i];
            lines_.addKeptCurves(madeOf_[i]); // kept as they are until the flush below
            continue;
        }
        std::size_t first = 0, last = 0;
        if (!inView(c, first, last))
            continue;
        if (c.step * sx < 0.5) {
            lines_.flush(p); // drawn in the curves' order
            bars.clear();
            ColumnBars column(&bars);
            lastPointCount += walk(c, first, last, column);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(Qt::NoPen);
            p.setBrush(c.color);
            p.drawRects(bars.constData(), int(bars.size()));
            p.setBrush(Qt::NoBrush);
            p.setRenderHint(QPainter::Antialiasing, true);
        } else {
            QPainterPath path;
            ColumnPath column(&path);
            lastPointCount += walk(c, first, last, column);
            lines_.flush(p);
            p.setPen(QPen(c.color, 2, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
            strokeJoinedLines(p, path);
        }
    }
    lines_.flush(p);
    p.setClipping(false);

    const QRectF band = zoom->band();
    if (!band.isEmpty()) {
        p.setRenderHint(QPainter::Antialiasing, false);
        QColor fill(theme::color::accent);
        fill.setAlpha(40);
        p.setPen(QPen(QColor(theme::color::accent), 1, Qt::DashLine, Qt::FlatCap, Qt::BevelJoin));
        p.setBrush(fill);
        p.drawRect(band);
    }

    if (lastPointCount == 0 && !emptyText.isEmpty()) {
        p.setPen(muted);
        p.drawText(P.adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap, emptyText);
    }
}

void LevelHistoryView::mousePressEvent(QMouseEvent* event)
{
    if (!zoom->handleMousePress(event, plotRect()))
        QWidget::mousePressEvent(event);
}

void LevelHistoryView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!zoom->handleMouseRelease(event, plotRect()))
        QWidget::mouseReleaseEvent(event);
}

void LevelHistoryView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!zoom->handleDoubleClick(event, plotRect()))
        QWidget::mouseDoubleClickEvent(event);
}

void LevelHistoryView::mouseMoveEvent(QMouseEvent* event)
{
    zoom->handleMouseMove(event, plotRect());
    QWidget::mouseMoveEvent(event);
}

void LevelHistoryView::wheelEvent(QWheelEvent* event)
{
    if (!zoom->handleWheel(event, plotRect()))
        QWidget::wheelEvent(event);
}

void LevelHistoryView::resizeEvent(QResizeEvent* event)
{
    zoom->placeButtons(plotRect());
    QWidget::resizeEvent(event);
}

} // namespace zv::app
