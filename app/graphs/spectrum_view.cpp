#include "app/graphs/spectrum_view.h"

#include "app/graphs/column_path.h"
#include "app/graphs/graph_paint.h"
#include "app/graphs/graph_zoom.h"
#include "app/shell/names.h"
#include "app/shell/theme.h"

#include <QBackingStore>
#include <QFontMetrics>
#include <QImage>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QWheelEvent>

#include "analysis/worker_pool.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace zv::app {

namespace {

const QColor kPlotBackground(22, 25, 33);
const QColor kAccent(46, 211, 191);

std::atomic<bool> pointsComposed{true};

QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

QColor white(int alpha = 255) { return QColor(255, 255, 255, alpha); }

// A vertical gradient over the plot as a tiled image brush: Qt blends an
// image several times faster than it fills with a gradient, and the tile is
// painted with the same gradient, so the colours are the same.
QBrush verticalGradientBrush(const QColor& topColor, const QColor& bottomColor, const QRectF& plot)
{
    const int y0 = int(std::floor(plot.top()));
    const int rows = std::max(1, int(std::ceil(plot.bottom())) + 3 - y0);
    QImage tile(64, rows, QImage::Format_ARGB32_Premultiplied);
    QLinearGradient grad(0, plot.top() - y0, 0, plot.bottom() - y0);
    grad.setColorAt(0, topColor);
    grad.setColorAt(1, bottomColor);
    QPainter tp(&tile);
    tp.setCompositionMode(QPainter::CompositionMode_Source);
    tp.fillRect(tile.rect(), grad);
    tp.end();
    QBrush brush(tile);
    brush.setTransform(QTransform::fromTranslate(0, y0));
    return brush;
}

template <typename T>
bool sameBits(const std::vector<T>& a, const std::vector<T>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Whether two curves draw the same lines; bit for bit, so a NaN matches
// itself. Levels first: a live curve differs there, mostly within its first
// bins. The name is not drawn with the curve, only in the legend.
bool sameLine(const SpectrumView::Trace& a, const SpectrumView::Trace& b)
{
    return sameBits(a.db, b.db) && a.color == b.color && a.bands == b.bands && a.emphasised == b.emphasised
        && a.points == b.points && a.wrap == b.wrap && a.fill == b.fill && a.secondary == b.secondary
        && sameBits(a.hz, b.hz) && sameBits(a.lo, b.lo) && sameBits(a.hi, b.hi) && sameBits(a.weight, b.weight);
}

bool sameTrace(const SpectrumView::Trace& a, const SpectrumView::Trace& b)
{
    return sameLine(a, b) && a.name == b.name;
}

bool sameTraces(const QList<SpectrumView::Trace>& a, const QList<SpectrumView::Trace>& b, int from = 0)
{
    if (a.size() != b.size())
        return false;
    if (a.isSharedWith(b))
        return true;
    for (qsizetype i = from; i < a.size(); ++i)
        if (!sameTrace(a[i], b[i]))
            return false;
    return true;
}

int leadingStored(const QList<SpectrumView::Trace>& traces)
{
    int n = 0;
    while (n < traces.size() && traces[n].secondary)
        ++n;
    return n;
}

bool weightsMatch(const SpectrumView::Trace& t)
{
    return !t.weight.empty() && t.weight.size() == t.db.size();
}

// A polyline that leaves out a point where the line already is: a column of
// a single point or two gives its points again.
struct DistinctPoints {
    Polyline* line;
    void moveTo(const QPointF& p) { line->moveTo(p); }
    void lineTo(const QPointF& p)
    {
        if (line->points.empty() || !samePoint(line->points.back(), p))
            line->lineTo(p);
    }
};

} // namespace

SpectrumView::SpectrumView(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    zoom_ = new GraphZoom(this);
    zoom_->x.log = true;
    zoom_->x.minSpan = 1.12;
    zoom_->y.minSpan = 3;
    zoom_->setXRange(20, 20000);
    zoom_->setYRange(-120, 0);
    connect(zoom_, &GraphZoom::changed, this, [this] {
        copyViews();
        update();
    });
}

QSize SpectrumView::minimumSizeHint() const { return QSize(320, 90); }

void SpectrumView::copyViews()
{
    minHz_ = zoom_->x.lo;
    maxHz_ = zoom_->x.hi;
    bottom_ = float(zoom_->y.lo);
    top_ = float(zoom_->y.hi);
}

void SpectrumView::repaintIfSeen()
{
    if (isVisible() && !visibleRegion().isEmpty())
        update();
}

void SpectrumView::changeEvent(QEvent* event)
{
    if (changesLook(event)) {
        ++styleGeneration_;
        update();
    }
    QWidget::changeEvent(event);
}

void SpectrumView::setTraces(const QList<Trace>& traces)
{
    // The stored curves at the front are kept drawn while they stay the same
    // (and a single curve stays single: its fill depends on it).
    const int stored = leadingStored(traces);
    const bool singleSame = (traces.size() == 1) == (traces_.size() == 1);
    bool storedSame = stored == storedCount_ && singleSame;
    bool namesSame = true;
    for (int i = 0; storedSame && i < stored && !traces.isSharedWith(traces_); ++i) {
        storedSame = sameLine(traces[i], std::as_const(traces_)[i]);
        namesSame = namesSame && traces[i].name == std::as_const(traces_)[i].name;
    }
    // A renamed stored curve keeps its piece; only the legend changes.
    const bool same = storedSame && namesSame && sameTraces(traces, traces_, stored);
    if (!storedSame)
        splitStored(traces, stored, singleSame);
    traces_ = traces;
    storedCount_ = stored;
    if (!same)
        repaintIfSeen();
}

void SpectrumView::setLiveTraces(const QList<Trace>& live)
{
    const int stored = storedCount_;
    const qsizetype total = stored + live.size();
    // Where the whole list would count other curves as stored, or a single
    // curve would stop or start being single, the whole list goes through.
    if ((!live.isEmpty() && live.first().secondary) || (total == 1) != (traces_.size() == 1)) {
        QList<Trace> all = traces_.mid(0, stored);
        all.append(live);
        setTraces(all);
        return;
    }
    bool same = traces_.size() == total;
    for (qsizetype i = 0; same && i < live.size(); ++i)
        same = sameTrace(live[i], std::as_const(traces_)[stored + i]);
    traces_.resize(stored);
    traces_.append(live);
    if (!same)
        repaintIfSeen();
}

namespace {

// A stored curve's data, for where the pieces end: its levels and frequencies,
// not its colour or name.
// The same in every run: Qt's hashes are seeded anew per process, and where
// the pieces end would then change from one start to the next. Four lanes, so
// the multiplications overlap.
std::uint64_t hashFloats(const std::vector<float>& v, std::uint64_t h)
{
    constexpr std::uint64_t k = 0x9E3779B97F4A7C15ull;
    std::uint64_t lane[4] = {h, h ^ 1, h ^ 2, h ^ 3};
    const std::size_t n = v.size();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4)
        for (int j = 0; j < 4; ++j) {
            std::uint32_t w;
            std::memcpy(&w, &v[i + std::size_t(j)], sizeof w);
            lane[j] = (lane[j] ^ w) * k;
        }
    for (; i < n; ++i) {
        std::uint32_t w;
        std::memcpy(&w, &v[i], sizeof w);
        lane[0] = (lane[0] ^ w) * k;
    }
    std::uint64_t x = lane[0] ^ (lane[1] << 1) ^ (lane[2] << 2) ^ (lane[3] << 3) ^ n;
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    x *= 0x94D049BB133111EBull;
    return x ^ (x >> 32);
}

size_t curveHash(const SpectrumView::Trace& t)
{
    return size_t(hashFloats(t.hz, hashFloats(t.db, 0x5eed)));
}

// A piece ends after a curve whose hash has the low bits of the mask set:
// about one curve in 16, and with many curves one in a sixteenth of them
// (rounded to a power of two), so there are some 16 to 32 pictures at most
// (each of the view's size); and after four times that many curves at most.
size_t pieceMask(int stored)
{
    size_t size = 16;
    while (size * 16 < size_t(stored))
        size *= 2;
    return size - 1;
}

} // namespace

void SpectrumView::splitStored(const QList<Trace>& traces, int stored, bool reuse)
{
    // The old pieces by the hash of their first curve, to take over those
    // whose curves all stay the same.
    QMultiHash<size_t, int> old;
    if (reuse)
        for (int i = 0; i < int(storedPieces_.size()); ++i)
            old.insert(storedPieces_[size_t(i)].firstHash, i);
    std::vector<StoredPiece> pieces;
    const size_t mask = pieceMask(stored);
    const int most = int(mask + 1) * 4;
    int first = 0;
    size_t firstHash = 0;
    size_t previous = 0;
    for (int i = 0; i < stored; ++i) {
        const size_t h = curveHash(traces[i]);
        if (i == first)
            firstHash = h;
        // A run of curves with the same data (empty ones: a screen without
        // its frequency grid yet) ends no piece at each of them.
        const bool ends = (h & mask) == mask && (i == 0 || h != previous);
        previous = h;
        if (!ends && i - first + 1 < most && i + 1 < stored)
            continue;
        StoredPiece piece;
        piece.first = first;
        piece.count = i - first + 1;
        piece.firstHash = firstHash;
        for (auto it = old.find(firstHash); it != old.end() && it.key() == firstHash; ++it) {
            StoredPiece& was = storedPieces_[size_t(it.value())];
            if (was.count != piece.count || !was.drawn)
                continue;
            bool same = true;
            for (int k = 0; same && k < piece.count; ++k)
                same = sameLine(traces[piece.first + k], std::as_const(traces_)[was.first + k]);
            if (same) {
                piece.image = std::move(was.image);
                piece.drawn = true;
                was.drawn = false;
                break;
            }
        }
        pieces.push_back(std::move(piece));
        first = i + 1;
    }
    // The pictures of pieces that went are drawn over for new ones.
    std::vector<QImage> spare;
    for (StoredPiece& was : storedPieces_)
        if (!was.image.isNull())
            spare.push_back(std::move(was.image));
    for (StoredPiece& piece : pieces)
        if (!piece.drawn && !spare.empty()) {
            piece.image = std::move(spare.back());
            spare.pop_back();
        }
    storedPieces_ = std::move(pieces);
    storedLayerMade_ = false;
}

void SpectrumView::setPercentTraces(const QList<Trace>& traces, const QString& unit)
{
    if (unit == percentUnit_ && sameTraces(traces, percentTraces_))
        return;
    const bool moved = traces.isEmpty() != percentTraces_.isEmpty();
    percentTraces_ = traces;
    percentUnit_ = unit;
    if (moved)
        zoom_->placeButtons(plotRect());
    repaintIfSeen();
}

void SpectrumView::setRightAxisRoom(bool room)
{
    if (room == rightAxisRoom_)
        return;
    rightAxisRoom_ = room;
    if (percentTraces_.isEmpty())
        zoom_->placeButtons(plotRect());
    update();
}

void SpectrumView::setTitle(const QString& title, QWidget* corner)
{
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
    update();
}

void SpectrumView::setFrequencyRange(double loHz, double hiHz)
{
    if (!(loHz > 0 && loHz < hiHz) || !std::isfinite(hiHz))
        return;
    zoom_->setXRange(loHz, hiHz);
    const double before[] = {minHz_, maxHz_, bottom_, top_};
    copyViews();
    if (before[0] != minHz_ || before[1] != maxHz_ || before[2] != bottom_ || before[3] != top_)
        repaintIfSeen();
}

void SpectrumView::setLevelRange(float bottomDb, float topDb)
{
    if (!(topDb - bottomDb >= 10) || !std::isfinite(topDb - bottomDb))
        return;
    zoom_->setYRange(bottomDb, topDb);
    const double before[] = {minHz_, maxHz_, bottom_, top_};
    copyViews();
    if (before[0] != minHz_ || before[1] != maxHz_ || before[2] != bottom_ || before[3] != top_)
        repaintIfSeen();
}

void SpectrumView::setFrequencyView(double lo, double hi) { zoom_->setXView(lo, hi); }

void SpectrumView::setMarkerHz(double hz)
{
    if (hz == marker_ || (std::isnan(hz) && std::isnan(marker_)))
        return;
    marker_ = hz;
    update();
}

void SpectrumView::setFrequencyLabelsVisible(bool visible)
{
    frequencyLabels_ = visible;
    zoom_->placeButtons(plotRect());
    update();
}

void SpectrumView::setUnit(const QString& unit)
{
    if (unit_ == unit)
        return;
    unit_ = unit;
    repaintIfSeen();
}

void SpectrumView::setUnitVisible(bool visible)
{
    if (unitVisible_ == visible)
        return;
    unitVisible_ = visible;
    repaintIfSeen();
}

void SpectrumView::setLegendVisible(bool visible)
{
    if (legendVisible_ == visible)
        return;
    legendVisible_ = visible;
    repaintIfSeen();
}

void SpectrumView::setLevelStep(float step)
{
    if (levelStep_ == step)
        return;
    levelStep_ = step;
    repaintIfSeen();
}

void SpectrumView::setBandBars(bool bars)
{
    if (bandBars_ == bars)
        return;
    bandBars_ = bars;
    repaintIfSeen();
}

void SpectrumView::setReadoutVisible(bool visible)
{
    if (readoutVisible_ == visible)
        return;
    readoutVisible_ = visible;
    repaintIfSeen();
}

void SpectrumView::setEmptyText(const QString& text)
{
    if (emptyText_ == text)
        return;
    emptyText_ = text;
    repaintIfSeen();
}

int SpectrumView::headerHeight() const
{
    int hh = QFontMetrics(theme::headingFont(font())).height() + 6;
    if (corner_)
        hh = std::max(hh, corner_->sizeHint().height() + 4);
    return hh;
}

bool SpectrumView::headerShown() const
{
    return !title_.isEmpty() || unitVisible_ || (legendVisible_ && traces_.size() >= 2);
}

QRectF SpectrumView::plotRect() const
{
    if (fixedPlot_)
        return *fixedPlot_;
    const int fh = fontMetrics().height();
    const double left = 48;
    const double right = width() - (percentTraces_.isEmpty() && !rightAxisRoom_ ? 12 : 44);
    const double top = headerShown() ? std::max(fh + 12, headerHeight() + 4) : 8;
    const double bottom = height() - (frequencyLabels_ ? fh + 8 : 6);
    return QRectF(left, top, right - left, bottom - top);
}

double SpectrumView::xOf(double hz) const
{
    const QRectF plot = plotRect();
    return plot.left() + plot.width() * std::log(hz / minHz_) / std::log(maxHz_ / minHz_);
}

namespace {

// A level's y in the plot, for yOf and for loops over many points.
struct LevelMap {
    double bottomY, height, span, low, high, bottom;
    LevelMap(const QRectF& plot, float bottomDb, float topDb)
        : bottomY(plot.bottom())
        , height(plot.height())
        , span(double(topDb) - bottomDb)
        , low(bottomDb - span)
        , high(topDb + span)
        , bottom(bottomDb)
    {
    }
    double operator()(double level) const
    {
        // The clamp keeps far-off levels (and -inf) near the plot.
        const double v = std::clamp(level, low, high);
        return bottomY - height * (v - bottom) / span;
    }
};

} // namespace

double SpectrumView::yOf(double level) const
{
    return LevelMap(plotRect(), bottom_, top_)(level);
}

size_t SpectrumView::xPositionsOf(const std::vector<float>& hz, size_t count)
{
    const QRectF plot = plotRect();
    auto matches = [&](const XPositions& k) {
        return k.hz.size() == count && k.minHz == minHz_ && k.maxHz == maxHz_ && k.plot == plot
            && (count == 0 || std::memcmp(k.hz.data(), hz.data(), count * sizeof(float)) == 0);
    };
    // The curves of one paint mostly share one list: the last one found first.
    size_t at = lastXPositions_;
    if (at >= xPositions_.size() || !matches(xPositions_[at])) {
        at = 0;
        while (at < xPositions_.size() && !matches(xPositions_[at]))
            ++at;
        if (at == xPositions_.size()) {
            XPositions& k = xPositions_.emplace_back();
            k.hz.assign(hz.begin(), hz.begin() + long(count));
            k.minHz = minHz_;
            k.maxHz = maxHz_;
            k.plot = plot;
            k.x.resize(count);
            for (size_t i = 0; i < count; ++i)
                k.x[i] = xOf(hz[i]);
        }
    }
    xPositions_[at].used = true;
    lastXPositions_ = at;
    return at;
}

void SpectrumView::dropUnusedXPositions()
{
    std::erase_if(xPositions_, [](const XPositions& k) { return !k.used; });
    for (XPositions& k : xPositions_)
        k.used = false;
    lastXPositions_ = 0;
}

float SpectrumView::gridStep() const
{
    const float span = top_ - bottom_;
    float step;
    if (levelStep_ > 0 && span >= 3 * levelStep_)
        step = levelStep_;
    else if (span > 80)
        step = 10;
    else if (span > 30)
        step = 6;
    else if (span > 12)
        step = 3;
    else
        step = 1;
    const double ph = plotRect().height();
    const double fh = fontMetrics().height();
    while (ph * step / span < 1.5 * fh && step < span)
        step *= 2;
    return step;
}

QString SpectrumView::frequencyLabel(double hz)
{
    if (hz >= 1000)
        return QString::number(hz / 1000, 'g', 3) + QStringLiteral("k");
    return QString::number(hz, 'g', 3);
}

std::optional<float> SpectrumView::valueAt(const Trace& t, double f)
{
    const size_t n = t.db.size();
    if (n == 0)
        return std::nullopt;
    if (t.bands) {
        for (size_t i = 0; i < n && i < t.lo.size() && i < t.hi.size(); ++i)
            if (t.lo[i] <= f && f < t.hi[i])
                return t.db[i];
        return std::nullopt;
    }
    const size_t m = std::min(n, t.hz.size());
    if (m < 2)
        return t.db[0];
    if (!t.points) {
        const double step = double(t.hz[1]) - t.hz[0];
        if (!(step > 0))
            return t.db[0];
        const double idx = std::round((f - t.hz[0]) / step);
        // NaN would survive the clamp and index far out of the curve.
        if (std::isnan(idx))
            return std::nullopt;
        return t.db[size_t(std::clamp(idx, 0.0, double(n - 1)))];
    }
    // Nearest point; on a tie the upper one.
    const auto it = std::lower_bound(t.hz.begin(), t.hz.begin() + long(m), float(f));
    if (it == t.hz.begin() + long(m))
        return t.db[m - 1];
    const size_t up = size_t(it - t.hz.begin());
    if (up == 0)
        return t.db[0];
    const double dUp = double(t.hz[up]) - f;
    const double dDown = f - double(t.hz[up - 1]);
    return dDown < dUp ? t.db[up - 1] : t.db[up];
}

QString SpectrumView::readoutText(double f) const
{
    QString text = f >= 1000 ? QString::number(f / 1000, 'g', 4) + QStringLiteral("k")
                             : QString::number(f, 'g', 4);
    text += QStringLiteral(" Hz");
    for (const Trace& t : std::as_const(traces_)) {
        const std::optional<float> v = valueAt(t, f);
        const QString value = (v && *v > -250 && !std::isnan(*v)) ? QString::number(*v, 'f', 1)
                                                                   : QStringLiteral("—");
        text += QLatin1Char('\n') + tr("%1: %2 %3").arg(t.name, value, unit_);
    }
    return text;
}

void SpectrumView::placeCorner()
{
    if (!corner_)
        return;
    const int hh = headerHeight();
    const int x = QFontMetrics(theme::headingFont(font())).horizontalAdvance(title_) + 12;
    corner_->adjustSize();
    corner_->move(x, (hh - corner_->height()) / 2);
}

void SpectrumView::fitLevelRange()
{
    double lo = INFINITY;
    double hi = -INFINITY;
    auto collect = [&](bool withSecondary) {
        for (const Trace& t : std::as_const(traces_)) {
            if (t.wrap || (t.secondary && !withSecondary) || t.db.empty())
                continue;
            const bool useWeight = weightsMatch(t);
            const size_t n = std::min(t.db.size(), t.hz.size());
            for (size_t i = 0; i < n; ++i) {
                const double f = t.hz[i];
                const double v = t.db[i];
                if (f < minHz_ || f > maxHz_ || !std::isfinite(v))
                    continue;
                if (useWeight && !(t.weight[i] >= 0.5f))
                    continue;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        }
    };
    collect(false);
    if (!(hi >= lo))
        collect(true);
    if (!(hi >= lo))
        return;
    const double span = hi - lo;
    const double step = span > 60 ? 10 : span > 24 ? 6 : 3;
    double low = std::floor((lo - step / 2) / step) * step;
    double high = std::ceil((hi + step / 2) / step) * step;
    if (high - low < 12) {
        low = std::floor(((high + low) / 2 - 6) / step) * step;
        high = low + std::ceil(12 / step) * step;
    }
    zoom_->setYRange(std::min(low, zoom_->y.min), std::max(high, zoom_->y.max));
    zoom_->setYView(low, high);
}

void SpectrumView::mousePressEvent(QMouseEvent* event)
{
    if (!zoom_->handleMousePress(event, plotRect()))
        QWidget::mousePressEvent(event);
}

void SpectrumView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!zoom_->handleMouseRelease(event, plotRect()))
        QWidget::mouseReleaseEvent(event);
}

void SpectrumView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!zoom_->handleDoubleClick(event, plotRect()))
        QWidget::mouseDoubleClickEvent(event);
}

void SpectrumView::mouseMoveEvent(QMouseEvent* event)
{
    const QRectF plot = plotRect();
    zoom_->handleMouseMove(event, plot);
    hovering_ = true;
    pointer_ = event->position();
    const double hz = plot.contains(pointer_)
                          ? minHz_ * std::pow(maxHz_ / minHz_, (pointer_.x() - plot.left()) / plot.width())
                          : std::numeric_limits<double>::quiet_NaN();
    emit hoverHz(hz);
    update();
}

void SpectrumView::wheelEvent(QWheelEvent* event)
{
    if (!zoom_->handleWheel(event, plotRect()))
        QWidget::wheelEvent(event);
}

void SpectrumView::leaveEvent(QEvent* event)
{
    hovering_ = false;
    emit hoverHz(std::numeric_limits<double>::quiet_NaN());
    update();
    QWidget::leaveEvent(event);
}

void SpectrumView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeCorner();
    zoom_->placeButtons(plotRect());
}

void SpectrumView::paintStatic(QPainter& p, const QRectF& plot)
{
    p.setFont(font());
    p.setRenderHint(QPainter::Antialiasing, true);
    const int fh = fontMetrics().height();

    p.setPen(Qt::NoPen);
    p.setBrush(kPlotBackground);
    p.drawRoundedRect(plot.adjusted(-1, -1, 1, 1), 8, 8);
    p.setBrush(Qt::NoBrush);

    // Frequency grid.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (double base = 10; base <= 100000; base *= 10) {
        for (int m = 1; m <= 9; ++m) {
            const double f = base * m;
            if (f < minHz_ || f > maxHz_)
                continue;
            p.setPen(QPen(white(m == 1 ? 64 : 28), 1));
            const double x = xOf(f);
            p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.top()));
        }
    }
    p.setRenderHint(QPainter::Antialiasing, true);

    if (frequencyLabels_) {
        p.setPen(white());
        for (double f : {20., 50., 100., 200., 500., 1000., 2000., 5000., 10000., 20000.}) {
            if (f < minHz_ || f > maxHz_)
                continue;
            const double x = xOf(f);
            p.drawText(QRectF(x - 30, plot.bottom() + 2, 60, fh), Qt::AlignHCenter | Qt::AlignTop,
                       frequencyLabel(f));
        }
    }

    // Level grid.
    {
        const double step = gridStep();
        for (double v = std::floor(top_ / step + 0.001) * step; v >= bottom_ - 0.01; v -= step) {
            const double y = yOf(v);
            p.setPen(QPen(white(28), 1));
            p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
            p.setPen(white());
            const double shown = std::abs(v) < step * 1e-6 ? 0.0 : v;
            p.drawText(QRectF(0, y - 10, plot.left() - 6, 20), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(shown, 'g', 4));
        }
    }

    // Header.
    p.setPen(white());
    if (!title_.isEmpty()) {
        p.setFont(theme::headingFont(font()));
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.drawText(QRectF(4, 0, 600, headerHeight()), Qt::AlignLeft | Qt::AlignVCenter, title_);
        p.setFont(font());
    } else if (unitVisible_) {
        p.drawText(QRectF(4, 2, 200, fh), Qt::AlignLeft | Qt::AlignVCenter, unit_);
    }

    if (traces_.isEmpty() && !emptyText_.isEmpty()) {
        p.setPen(white());
        p.drawText(plot.adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap, emptyText_);
    }

    if (!percentTraces_.isEmpty()) {
        p.setPen(white());
        for (int pc : {0, 25, 50, 75, 100}) {
            const double y = plot.bottom() - plot.height() * pc / 100.0;
            p.drawText(QRectF(plot.right() + 6, y - 10, 40, 20), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::number(pc) + percentUnit_);
        }
    }
}

SpectrumView::StaticKey SpectrumView::staticKey(const QRectF& plot, qreal dpr) const
{
    StaticKey k;
    k.size = size();
    k.dpr = dpr;
    k.plot = plot;
    k.minHz = minHz_;
    k.maxHz = maxHz_;
    k.bottom = bottom_;
    k.top = top_;
    k.levelStep = levelStep_;
    k.frequencyLabels = frequencyLabels_;
    k.unitVisible = unitVisible_;
    k.percent = !percentTraces_.isEmpty();
    k.bandBars = bandBars_;
    k.generation = styleGeneration_;
    k.title = title_;
    k.unit = unit_;
    k.percentUnit = percentUnit_;
    k.emptyText = traces_.isEmpty() ? emptyText_ : QString();
    return k;
}

void SpectrumView::paintEvent(QPaintEvent*)
{
    const FixedPlotRect fixed(fixedPlot_, plotRect());
    const QRectF plot = plotRect();
    if (plot.width() < 50 || plot.height() < 24)
        return;
    QPainter p(this);
    // Background, grids, labels and header change only with the size, the
    // scale or the texts: drawn once into a picture that each paint copies.
    const qreal dpr = devicePixelRatioF();
    const StaticKey key = staticKey(plot, dpr);
    if (renewStaticLayer(staticLayer_, staticKey_, key, size(), dpr, [&](QPainter& sp) { paintStatic(sp, plot); }))
        ++staticPaints_;
    p.drawPixmap(0, 0, staticLayer_);
    p.setRenderHint(QPainter::Antialiasing, true);

    // Curves of points (and the dashed percentages) are composed with the
    // spectrum lines on pictures of pixels at the painter's own density; any
    // other device transform, a very dense picture or a drawing kept as
    // shapes (a PDF) gets Qt's strokes.
    const QTransform device = p.deviceTransform(); // a copy: the painter saves its state below
    const bool scaled = device.type() <= QTransform::TxScale && device.m11() > 0 && device.m11() == device.m22();
    pointsInLayer_ = scaled && device.m11() <= 4 && p.paintEngine()
        && p.paintEngine()->type() == QPaintEngine::Raster && pointsComposed.load();

    // Spectrum lines and their fills go into one picture, in their order,
    // laid over the view once; other curves between them are drawn as they
    // come, after what the picture holds so far.
    std::optional<QPainter> layer;
    auto lay = [&] {
        if (!layer)
            return;
        layer.reset();
        liveLines_.flush(p);
    };
    auto openLayer = [&] {
        if (layer)
            return;
        // As sharp as the device painted on: a picture rendered for a
        // report may be denser than the screen.
        liveLines_.begin(size(), plot.toAlignedRect() & rect(), scaled ? device.m11() : dpr);
        layer.emplace(&liveLines_.canvas());
        layer->scale(liveLines_.ratio(), liveLines_.ratio());
        layer->setClipRect(plot);
        layer->setRenderHint(QPainter::Antialiasing, true);
    };

    // The x of the curves of points, found or worked out here, before the
    // curves are made side by side.
    const size_t count = size_t(traces_.size());
    std::vector<size_t> xsAt(count + size_t(percentTraces_.size()), SIZE_MAX);
    for (size_t i = size_t(storedCount_); i < count; ++i) {
        const Trace& t = traces_.at(qsizetype(i));
        if (t.points && !t.bands && !t.db.empty())
            xsAt[i] = xPositionsOf(t.hz, std::min(t.db.size(), t.hz.size()));
    }
    for (size_t k = 0; k < size_t(percentTraces_.size()); ++k) {
        const Trace& t = percentTraces_.at(qsizetype(k));
        xsAt[count + k] = xPositionsOf(t.hz, std::min(t.hz.size(), t.db.size()));
    }
    traceXs_.assign(count, nullptr);
    percentXs_.assign(size_t(percentTraces_.size()), nullptr);
    for (size_t i = 0; i < xsAt.size(); ++i)
        if (xsAt[i] != SIZE_MAX)
            (i < count ? traceXs_[i] : percentXs_[i - count]) = xPositions_[xsAt[i]].x.data();

    // The layer's curves (the percentages' dashes, then the live curves'
    // points, lines and fills) are made side by side on the paint threads,
    // one curve per task, then added here in their order.
    const int first = storedCount_;
    std::vector<int> made;
    for (int i = first; i < traces_.size(); ++i) {
        const Trace& t = traces_.at(i);
        if (!t.db.empty() && drawnInLayer(t))
            made.push_back(i);
    }
    const size_t percents = size_t(percentTraces_.size());
    LineLayer* percentLines = pointsInLayer_ ? &liveLines_ : nullptr;
    if ((percents > 0 && percentLines) || !made.empty())
        openLayer(); // the curves are made for the layer's clip and density
    if (percentMade_.size() < percents)
        percentMade_.resize(percents);
    if (layered_.size() < size_t(traces_.size()))
        layered_.resize(size_t(traces_.size()));
    runSideBySide(percents + made.size(), [&](size_t k) {
        if (k < percents) {
            makePercentTrace(k, plot, percentLines);
            return;
        }
        const int i = made[k - percents];
        makeLayered(traces_.at(i), plot, layered_[size_t(i)], traceXs_[size_t(i)]);
    });

    if (percents > 0)
        paintPercentTraces(p, plot, percentLines);

    // Stored curves lead the list and rarely change: they too are drawn
    // once per scale, into pictures of their own laid over the live part.
    if (storedCount_ > 0) {
        lay();
        paintStored(p, plot, key);
    } else {
        storedLayer_ = QImage();
        storedPieces_.clear();
        storedPending_ = false;
    }

    p.save();
    p.setClipRect(plot);
    for (int i = first; i < traces_.size(); ++i) {
        const Trace& t = traces_.at(i);
        if (t.db.empty())
            continue;
        if (!drawnInLayer(t)) {
            lay();
            if (t.bands && bandBars_) {
                int end = i + 1;
                while (end < traces_.size() && traces_.at(end).bands)
                    ++end;
                paintBandBars(p, i, end, plot);
                i = end - 1;
                continue;
            }
            paintTrace(p, t, plot);
            continue;
        }
        openLayer();
        addLayered(*layer, t, layered_[size_t(i)], plot, true);
    }
    lay();
    p.restore();

    if (legendVisible_ && traces_.size() >= 2)
        paintLegend(p, plot);

    if (!zoom_->band().isEmpty()) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setBrush(withAlpha(kAccent, 40));
        p.setPen(QPen(kAccent, 1, Qt::DashLine));
        p.drawRect(zoom_->band());
        p.setBrush(Qt::NoBrush);
        p.setRenderHint(QPainter::Antialiasing, true);
    }

    const bool overPlot = hovering_ && plot.contains(pointer_);
    const QPen dashed(white(120), 1, Qt::DashLine);
    if (!overPlot && std::isfinite(marker_) && marker_ >= minHz_ && marker_ <= maxHz_) {
        p.setPen(dashed);
        const double x = xOf(marker_);
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    if (overPlot && zoom_->mode() == 0) {
        p.setPen(dashed);
        p.drawLine(QPointF(pointer_.x(), plot.top()), QPointF(pointer_.x(), plot.bottom()));
        if (readoutVisible_)
            paintReadout(p, plot);
    }
    // What this paint did not ask for goes; the rest is kept for the next.
    dropUnusedXPositions();
}

namespace {

std::atomic<int> storedPieceThreads{4};

// Shared by every view: only the GUI thread paints, and it waits for its batch.
zv::analysis::WorkerPool& piecePool(int threads)
{
    static std::mutex guard;
    static std::unique_ptr<zv::analysis::WorkerPool> pool;
    const std::lock_guard<std::mutex> hold(guard);
    if (!pool || int(pool->workers()) != threads - 1)
        pool = std::make_unique<zv::analysis::WorkerPool>(std::size_t(threads - 1));
    return *pool;
}

} // namespace

namespace {
std::atomic<bool> bandBarsComposed{true};
} // namespace

void SpectrumView::setPointsComposed(bool composed)
{
    pointsComposed = composed;
}

void SpectrumView::setBandBarsComposed(bool composed)
{
    bandBarsComposed = composed;
}

void SpectrumView::setStoredPieceThreads(int threads)
{
    storedPieceThreads = std::clamp(threads, 1, 16);
}

namespace {

std::atomic<int> storedPieceBudget{SpectrumView::kStoredPieceBudget};

// The time for stored pieces in this turn of the event loop, the same for
// every view painted in it: the turn's first such paint starts it, and it is
// let go when the loop comes round again. GUI thread only.
struct StoredTurn {
    bool open = false;
    bool drewAny = false; // the turn's first piece is drawn whatever the time
    // Long work came first in this turn: no piece at all until the timers
    // have run, which is after the paints that work asked for.
    bool held = false;
    std::chrono::steady_clock::time_point deadline;
};
StoredTurn storedTurn;

StoredTurn& thisTurn()
{
    if (!storedTurn.open) {
        storedTurn.open = true;
        storedTurn.drewAny = false;
        storedTurn.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(storedPieceBudget.load());
        QTimer::singleShot(0, [] { storedTurn.open = false; });
    }
    return storedTurn;
}

} // namespace

void SpectrumView::setStoredPieceBudget(int milliseconds)
{
    storedPieceBudget = std::max(0, milliseconds);
}

void SpectrumView::holdStoredPiecesThisTurn()
{
    if (storedTurn.held)
        return;
    storedTurn.held = true;
    // A timer, not a posted call: those come before the paints.
    QTimer::singleShot(1, [] { storedTurn.held = false; });
}

// Stored curves that are lines only are drawn opaque into their pictures,
// which is several times cheaper than translucent strokes, and the pictures
// laid over the grid at the stored lines' opacity: each line looks as before
// where it crosses no other stored one. Bars and fills keep their own look.
constexpr int kStoredAlpha = 190;

void SpectrumView::paintStored(QPainter& p, const QRectF& plot, const StaticKey& key)
{
    const qreal dpr = devicePixelRatioF();
    const QRect area = plot.toAlignedRect().adjusted(-1, -1, 1, 1) & rect();
    bool opaque = true;
    for (int i = 0; opaque && i < storedCount_; ++i) {
        const Trace& t = traces_.at(i);
        opaque = !(t.bands && bandBars_) && (!t.fill || t.emphasised || t.wrap || t.points);
    }
    if (!(key == storedKey_) || opaque != storedOpaque_) {
        storedOpaque_ = opaque;
        for (StoredPiece& piece : storedPieces_) {
            piece.drawn = false;
            piece.done = 0;
        }
        storedKey_ = key;
        storedLayerMade_ = false;
    }
    // Of the whole view's size, so every curve lands on the pixels (and its
    // dashes on the phase) it has when drawn straight onto the view.
    const QSize pixels = size() * dpr;
    auto blank = [&](QImage& image) {
        if (image.size() != pixels || image.devicePixelRatio() != dpr) {
            image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(dpr);
        }
        image.fill(Qt::transparent);
    };
    std::vector<StoredPiece*> missing;
    for (StoredPiece& piece : storedPieces_)
        if (!piece.drawn)
            missing.push_back(&piece);
    // On screen, hundreds of curves drawn anew (a session opened, a new
    // scale) are drawn over several turns of the event loop, so the window
    // keeps answering; a picture rendered for a file or a report is whole.
    QBackingStore* store = backingStore();
    const bool onScreen = store && p.paintEngine() && p.paintEngine()->paintDevice() == store->paintDevice();
    std::optional<std::chrono::steady_clock::time_point> deadline;
    bool firstOfTurn = false;
    const bool held = onScreen && !missing.empty() && storedTurn.held;
    if (held)
        deadline = std::chrono::steady_clock::time_point::min();
    else if (onScreen && !missing.empty()) {
        deadline = thisTurn().deadline;
        firstOfTurn = !thisTurn().drewAny;
    }
    // Each piece has a picture and a painter of its own, and paintTrace only
    // reads the view (its caches are each thread's own) while this paint
    // waits for them all: pieces can be drawn side by side, each the same as
    // drawn alone. The pictures are made on the threads that draw them.
    // The time is looked at before each curve, so a turn runs past it by one
    // curve at most; a piece cut short goes on in a later turn from the
    // curve it stopped at, onto the same picture, which ends the same.
    std::atomic<bool> progressed{false};
    auto draw = [&](std::size_t k) {
        // The turn's first curve is drawn whatever the time.
        auto late = [&](bool first) {
            return deadline && !(first && firstOfTurn && k == 0) && std::chrono::steady_clock::now() >= *deadline;
        };
        StoredPiece& piece = *missing[k];
        if (late(true))
            return;
        if (piece.done == 0) {
            bool any = false;
            for (int i = piece.first; !any && i < piece.first + piece.count; ++i)
                any = !traces_.at(i).db.empty();
            if (!any) {
                piece.image = QImage();
                piece.drawn = true;
                progressed = true;
                return;
            }
            blank(piece.image);
        }
        QPainter sp(&piece.image);
        sp.setRenderHint(QPainter::Antialiasing, true);
        sp.setClipRect(plot);
        for (bool first = true; piece.done < piece.count; ++piece.done, first = false) {
            if (!first && late(false))
                return;
            if (const Trace& t = traces_.at(piece.first + piece.done); !t.db.empty())
                paintTrace(sp, t, plot);
            progressed = true;
        }
        piece.drawn = true;
    };
    inStoredLayer_ = storedOpaque_;
    const int threads = storedPieceThreads.load();
    if (missing.size() > 1 && threads > 1)
        piecePool(threads).run(missing.size(), draw);
    else
        for (std::size_t k = 0; k < missing.size(); ++k)
            draw(k);
    inStoredLayer_ = false;
    int drawn = 0;
    for (const StoredPiece* piece : missing)
        drawn += piece->drawn ? 1 : 0;
    storedPiecePaints_ += drawn;
    if (deadline && progressed)
        thisTurn().drewAny = true;
    if (drawn > 0)
        storedLayerMade_ = false;
    storedPending_ = drawn < int(missing.size());
    if (storedPending_) {
        // Shown once all are drawn: part of them would pass for all. The
        // live curves are painted meanwhile.
        QTimer::singleShot(held ? 1 : 0, this, [this] { update(); });
        return;
    }
    const QImage* layer = &storedLayer_;
    const StoredPiece* only = nullptr;
    int shown = 0;
    for (const StoredPiece& piece : storedPieces_)
        if (!piece.image.isNull()) {
            ++shown;
            only = &piece;
        }
    if (shown <= 1) {
        storedLayer_ = QImage();
        storedLayerMade_ = true;
        if (!only)
            return;
        layer = &only->image;
    } else if (!storedLayerMade_) {
        blank(storedLayer_);
        QPainter lp(&storedLayer_);
        for (const StoredPiece& piece : storedPieces_)
            if (!piece.image.isNull())
                lp.drawImage(QPointF(0, 0), piece.image);
    }
    storedLayerMade_ = true;
    p.save();
    if (storedOpaque_)
        p.setOpacity(kStoredAlpha / 255.0);
    p.drawImage(area, *layer, QRectF(QPointF(area.topLeft()) * dpr, QSizeF(area.size()) * dpr).toRect());
    p.restore();
}

void SpectrumView::makePercentTrace(size_t k, const QRectF& plot, LineLayer* lines)
{
    // One path per curve with at most four points per pixel column, dashed
    // once along its whole length.
    const Trace& t = percentTraces_.at(qsizetype(k));
    PercentMade& made = percentMade_[k];
    made.line.clear();
    made.made.clear();
    made.layered = false;
    ColumnPath columns(&made.line);
    const size_t n = std::min(t.hz.size(), t.db.size());
    const double* xs = k < percentXs_.size() ? percentXs_[k] : nullptr;
    const double low = 0.8 * minHz_, high = 1.25 * maxHz_;
    const double bottom = plot.bottom(), height = plot.height();
    for (size_t i = 0; i < n; ++i) {
        const double f = t.hz[i];
        if (f < low || f > high || std::isnan(t.db[i]))
            continue;
        const double v = std::clamp(double(t.db[i]), 0.0, 100.0);
        columns.add(xs ? xs[i] : xOf(f), bottom - height * v / 100.0);
    }
    columns.flush();
    if (lines && made.line.elementCount() >= 2)
        made.layered = lines->makeDashes(made.line, percentPen(t), made.made);
}

void SpectrumView::paintPercentTraces(QPainter& p, const QRectF& plot, LineLayer* lines)
{
    p.save();
    p.setClipRect(plot);
    p.setBrush(Qt::NoBrush);
    for (size_t k = 0; k < size_t(percentTraces_.size()); ++k) {
        const PercentMade& made = percentMade_[k];
        if (made.line.elementCount() < 2)
            continue;
        if (made.layered && lines) {
            lines->addKeptCurves(made.made);
            continue;
        }
        p.setPen(percentPen(percentTraces_.at(qsizetype(k))));
        strokeDashes(p, made.line);
    }
    p.restore();
}

QPen SpectrumView::percentPen(const Trace& t)
{
    return QPen(withAlpha(t.color, 110), 1.1, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin);
}

bool SpectrumView::drawnInLayer(const Trace& t) const
{
    return !t.bands && (!t.points || pointsInLayer_) && !inStoredLayer_;
}

const std::vector<int>& SpectrumView::columnsOf(const std::vector<float>& hz, size_t count) const
{
    // Each thread's own: stored pieces are drawn on several at once. Keyed by
    // what it is made of, so any view may use it.
    thread_local Columns c;
    const QRectF plot = plotRect();
    if (c.hz.size() == count && c.minHz == minHz_ && c.maxHz == maxHz_ && c.plot == plot
        && (count == 0 || std::memcmp(c.hz.data(), hz.data(), count * sizeof(float)) == 0))
        return c.column;
    c.hz.assign(hz.begin(), hz.begin() + long(count));
    c.minHz = minHz_;
    c.maxHz = maxHz_;
    c.plot = plot;
    c.column.resize(count);
    const double lowHz = 0.9 * minHz_;
    const double highHz = 1.1 * maxHz_;
    for (size_t i = 0; i < count; ++i) {
        const double f = hz[i];
        c.column[i] = f < lowHz || f > highHz || std::isnan(f) ? INT_MIN : int(std::floor(xOf(f)));
    }
    return c.column;
}

const QBrush& SpectrumView::fillBrush(const QColor& top, const QColor& bottom, const QRectF& plot)
{
    // Each thread's own, as the columns above.
    thread_local std::vector<FillBrush> fillBrushes_;
    const QRgb a = top.rgba(), b = bottom.rgba();
    for (const FillBrush& f : fillBrushes_)
        if (f.top == a && f.bottom == b && f.plot == plot)
            return f.brush;
    // Brushes of another scale are made anew; the colours of up to a few
    // hundred curves are kept.
    std::erase_if(fillBrushes_, [&](const FillBrush& f) { return f.plot != plot; });
    if (fillBrushes_.size() >= 256)
        fillBrushes_.erase(fillBrushes_.begin());
    fillBrushes_.push_back({a, b, plot, verticalGradientBrush(top, bottom, plot)});
    return fillBrushes_.back().brush;
}

void SpectrumView::bandBarShapes(const Trace& t, const QRectF& plot, double left, double right,
                                 std::vector<BandBarShape>& shapes, BandXs xs) const
{
    shapes.clear();
    const size_t n = t.db.size();
    if (n == 0 || t.lo.size() < n || t.hi.size() < n)
        return;
    auto xLo = [&](size_t i) { return xs.lo ? xs.lo[i] : xOf(t.lo[i]); };
    auto xHi = [&](size_t i) { return xs.hi ? xs.hi[i] : xOf(t.hi[i]); };
    const double gap = std::clamp(0.12 * (xHi(0) - xLo(0)), 1.0, 4.0);
    const bool useWeight = weightsMatch(t);
    for (size_t i = 0; i < n; ++i) {
        if (std::isnan(t.db[i]))
            continue;
        BandBarShape b;
        b.top = yOf(t.db[i]);
        if (b.top >= plot.bottom())
            continue;
        b.x1 = xLo(i) + gap / 2;
        b.x2 = xHi(i) - gap / 2;
        if (!(b.x2 > b.x1) || b.x2 < left - 4 || b.x1 > right + 4)
            continue;
        b.r = std::min((b.x2 - b.x1) / 2, 3.0);
        b.base = plot.bottom() + b.r;
        // A rounded bar filled whole costs several times a plain rect: only
        // its top few rows are rounded, and they are drawn apart, split on a
        // pixel row so the two pieces meet without a seam. Rounding under a
        // pixel cannot be seen.
        b.split = b.r < 1 ? b.top : std::ceil(b.top + b.r);
        b.uncertain = useWeight && t.weight[i] < 0.5f;
        shapes.push_back(b);
    }
}

void SpectrumView::paintBandOutline(QPainter& p, const QColor& color, const BandBarShape& bar)
{
    p.setPen(QPen(withAlpha(color, 70), 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(QPointF(bar.x1, bar.top), QPointF(bar.x2, bar.base)), bar.r, bar.r);
}

void SpectrumView::bandCurveOf(const Trace& t, const QRectF& plot, BandBarLayer::Curve& curve,
                               std::vector<BandBarShape>& outlines, BandXs xs) const
{
    // The same bars as paintTrace draws, one by one.
    const bool single = traces_.size() == 1;
    curve.topColor = withAlpha(t.color, single ? 190 : 120).rgba();
    curve.bottomColor = withAlpha(t.color, single ? 30 : 12).rgba();
    curve.lineColor = t.color.rgba();
    curve.lineWidth = t.emphasised ? 2.8 : t.secondary ? 1.4 : 2.0;
    curve.bars.clear();
    thread_local std::vector<BandBarShape> shapes;
    bandBarShapes(t, plot, plot.left(), plot.right(), shapes, xs);
    outlines.clear();
    // Ends far outside the plot are cut, so none is infinite.
    const double farLeft = plot.left() - 16, farRight = plot.right() + 16;
    for (const BandBarShape& s : shapes) {
        if (s.uncertain) {
            outlines.push_back(s);
            continue;
        }
        BandBarLayer::Bar bar;
        bar.x1 = std::max(s.x1, farLeft);
        bar.x2 = std::min(s.x2, farRight);
        bar.top = s.top;
        bar.r = s.r;
        bar.split = s.split;
        curve.bars.push_back(bar);
    }
}

void SpectrumView::paintBandBars(QPainter& p, int first, int end, const QRectF& plot)
{
    // Composed at the painter's own density, on pictures of pixels; any
    // other device transform (turned, sheared), a very dense picture or a
    // drawing kept as shapes (a PDF) gets Qt's bars.
    const QTransform& device = p.deviceTransform();
    const bool scaled = device.type() <= QTransform::TxScale && device.m11() > 0 && device.m11() == device.m22()
        && device.m11() <= 4 && p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster;
    if (!scaled || !bandBarsComposed.load()) {
        for (int i = first; i < end; ++i)
            if (!traces_.at(i).db.empty())
                paintTrace(p, traces_.at(i), plot);
        return;
    }
    const size_t count = size_t(end - first);
    thread_local std::vector<BandBarLayer::Curve> curves;
    thread_local std::vector<std::vector<BandBarShape>> outlines;
    curves.resize(count);
    if (outlines.size() < count)
        outlines.resize(count);
    // The bands' edges of many curves are the same: their x are worked out
    // once and kept (GUI thread only, as the layer's curves are).
    std::vector<std::pair<size_t, size_t>> edges(count, {SIZE_MAX, SIZE_MAX});
    for (size_t k = 0; k < count; ++k) {
        const Trace& t = traces_.at(first + int(k));
        const size_t n = t.db.size();
        if (n > 0 && t.lo.size() >= n && t.hi.size() >= n)
            edges[k] = {xPositionsOf(t.lo, n), xPositionsOf(t.hi, n)};
    }
    for (size_t k = 0; k < count; ++k) {
        BandXs xs{nullptr, nullptr};
        if (edges[k].first != SIZE_MAX)
            xs = {xPositions_[edges[k].first].x.data(), xPositions_[edges[k].second].x.data()};
        bandCurveOf(traces_.at(first + int(k)), plot, curves[k], outlines[k], xs);
    }

    // Each curve's dashed outlines lie over the bars before it and under
    // the bars after it, as Qt draws them curve by curve; here they are laid
    // over the composed bars, which is the same picture where no later
    // curve has a bar over them. Curves are uncertain in the same bands (the
    // lowest, which follow from the rate): otherwise Qt draws the bars.
    // Layering pictures of runs of curves would keep the order, but rounds
    // off Qt's picture by more than a composed one at many inputs.
    thread_local std::vector<std::pair<double, double>> waiting; // sorted, apart
    waiting.clear();
    auto covers = [&](const BandBarLayer::Curve& c) {
        const double hw = c.lineWidth / 2;
        for (const BandBarLayer::Bar& b : c.bars) {
            // The bar with the round caps of its top.
            const double a = std::min(b.x1, b.x1 + b.r / 2 - hw), z = std::max(b.x2, b.x2 - b.r / 2 + hw);
            const auto w = std::upper_bound(waiting.begin(), waiting.end(), a,
                                            [](double x, const std::pair<double, double>& o) { return x < o.second; });
            if (w != waiting.end() && w->first < z)
                return true;
        }
        return false;
    };
    auto wait = [&](const std::vector<BandBarShape>& shapes) {
        if (shapes.empty())
            return;
        // A pen of one unit, antialiased, reaches half a unit out; one is kept.
        for (const BandBarShape& s : shapes)
            waiting.emplace_back(s.x1 - 1, s.x2 + 1);
        std::sort(waiting.begin(), waiting.end());
        size_t kept = 0;
        for (size_t i = 1; i < waiting.size(); ++i) {
            if (waiting[i].first <= waiting[kept].second)
                waiting[kept].second = std::max(waiting[kept].second, waiting[i].second);
            else
                waiting[++kept] = waiting[i];
        }
        waiting.resize(kept + 1);
    };
    for (size_t k = 0; k < count; ++k) {
        if (!waiting.empty() && covers(curves[k])) {
            for (int i = first; i < end; ++i)
                if (!traces_.at(i).db.empty())
                    paintTrace(p, traces_.at(i), plot);
            return;
        }
        wait(outlines[k]);
    }
    bandLayer_.compose(curves, size(), plot, device.m11());
    bandLayer_.draw(p);
    for (size_t k = 0; k < count; ++k)
        for (const BandBarShape& s : outlines[k])
            paintBandOutline(p, traces_.at(first + int(k)).color, s);
}

void SpectrumView::pointLines(const Trace& t, Polyline& mainLine, Polyline& faintLine, const double* xs) const
{
    const LevelMap yAt(plotRect(), bottom_, top_);
    auto xAt = [&](size_t i) { return xs ? xs[i] : xOf(t.hz[i]); };
    const size_t m = std::min(t.db.size(), t.hz.size());
    const bool useWeight = weightsMatch(t);
    const bool ranged = t.points;
    auto takesPart = [&](size_t i) {
        if (!ranged)
            return true;
        const double f = t.hz[i];
        if (f >= minHz_ && f <= maxHz_)
            return true;
        if (i + 1 < m && f < minHz_ && t.hz[i + 1] >= minHz_)
            return true;
        if (i > 0 && f > maxHz_ && t.hz[i - 1] <= maxHz_)
            return true;
        return false;
    };
    // At most four points per pixel column in each line (first, lowest,
    // highest, last), so a curve of many points costs what the plot's
    // width does; each line goes on where its last segment ended.
    mainLine.clear();
    faintLine.clear();
    DistinctPoints mainOut{&mainLine}, faintOut{&faintLine};
    ColumnPath<DistinctPoints> mainColumns(&mainOut), faintColumns(&faintOut);
    size_t mainEnd = SIZE_MAX, faintEnd = SIZE_MAX;
    size_t at = SIZE_MAX; // the point `here` is of
    QPointF here;
    for (size_t i = 0; i + 1 < m; ++i) {
        if (!takesPart(i) || !takesPart(i + 1))
            continue;
        const float a = t.db[i];
        const float b = t.db[i + 1];
        if (std::isnan(a) || std::isnan(b))
            continue;
        if (ranged && t.wrap && std::abs(double(a) - b) > 180)
            continue;
        const bool faint = useWeight && std::min(t.weight[i], t.weight[i + 1]) < 0.5f;
        ColumnPath<DistinctPoints>& columns = faint ? faintColumns : mainColumns;
        size_t& end = faint ? faintEnd : mainEnd;
        const QPointF p0 = at == i ? here : QPointF(xAt(i), yAt(a));
        here = QPointF(xAt(i + 1), yAt(b));
        at = i + 1;
        if (end != i) {
            columns.gap();
            columns.add(p0.x(), p0.y());
        }
        columns.add(here.x(), here.y());
        end = i + 1;
    }
    mainColumns.flush();
    faintColumns.flush();
}

void SpectrumView::columnLine(const Trace& t, QPainterPath& mainPath) const
{
    // One point per pixel column, the highest level in it, so peaks survive.
    const size_t m = std::min(t.db.size(), t.hz.size());
    const std::vector<int>& columnOf = columnsOf(t.hz, m);
    bool open = false;
    long column = 0;
    float best = 0;
    auto flush = [&] {
        const QPointF pt(double(column), yOf(best));
        // isEmpty() is also true after a lone moveTo: count elements.
        if (mainPath.elementCount() == 0)
            mainPath.moveTo(pt);
        else
            mainPath.lineTo(pt);
    };
    for (size_t i = 0; i < m; ++i) {
        const float v = t.db[i];
        if (columnOf[i] == INT_MIN || std::isnan(v))
            continue;
        const long c = columnOf[i];
        if (open && c == column) {
            best = std::max(best, v);
            continue;
        }
        if (open)
            flush();
        open = true;
        column = c;
        best = v;
    }
    if (open)
        flush();
}

bool SpectrumView::filledInLayer(const Trace& t) const
{
    return t.fill && !t.emphasised && !t.wrap && !t.points;
}

void SpectrumView::makeLayered(const Trace& t, const QRectF& plot, LayeredTrace& out, const double* xs) const
{
    out.made.clear();
    out.fillByQt = false;
    out.mainPath.clear();
    const double w = t.emphasised ? 2.8 : t.secondary ? 1.4 : 2.0;
    const QColor lineColor = t.secondary ? withAlpha(t.color, kStoredAlpha) : t.color;
    if (t.points) {
        thread_local Polyline mainLine, faintLine;
        pointLines(t, mainLine, faintLine, xs);
        liveLines_.makeCurve(mainLine, w, lineColor, out.made);
        liveLines_.makeCurve(faintLine, 1, withAlpha(t.color, 55), out.made);
        return;
    }
    columnLine(t, out.mainPath);
    // The layer composes the fill among the lines itself where it can.
    if (filledInLayer(t) && !out.mainPath.isEmpty())
        out.fillByQt = !liveLines_.makeFill(out.mainPath, plot.bottom() + 2, out.made);
    liveLines_.makeCurve(out.mainPath, w, lineColor, out.made);
}

void SpectrumView::addLayered(QPainter& p, const Trace& t, const LayeredTrace& made, const QRectF& plot, bool kept)
{
    if (made.made.fill || made.fillByQt) {
        const bool single = traces_.size() == 1;
        const QBrush& brush = fillBrush(withAlpha(t.color, single ? 90 : 60), withAlpha(t.color, 0), plot);
        if (made.fillByQt) {
            // Over the lines of the curves before it, as they were drawn in turn.
            liveLines_.drawAdded();
            p.setPen(Qt::NoPen);
            p.setBrush(brush);
            // The edge lies under the line: no antialiasing, which is far cheaper here.
            p.setRenderHint(QPainter::Antialiasing, false);
            fillUnder(p, made.mainPath, plot.bottom() + 2);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setBrush(Qt::NoBrush);
            liveLines_.markDrawn(plot);
        } else {
            liveLines_.addFill(made.made, brush);
        }
    }
    if (kept)
        liveLines_.addKeptCurves(made.made);
    else
        liveLines_.addCurves(made.made);
}

void SpectrumView::paintTrace(QPainter& p, const Trace& t, const QRectF& plot, LineLayer* lines)
{
    const bool single = traces_.size() == 1;
    const double w = t.emphasised ? 2.8 : t.secondary ? 1.4 : 2.0;
    const size_t n = t.db.size();

    if (t.bands && bandBars_) {
        if (t.lo.size() < n || t.hi.size() < n)
            return;
        QLinearGradient grad(0, plot.top(), 0, plot.bottom());
        grad.setColorAt(0, withAlpha(t.color, single ? 190 : 120));
        grad.setColorAt(1, withAlpha(t.color, single ? 30 : 12));
        const QBrush fill(grad);
        const QRectF clip = p.hasClipping() ? p.clipBoundingRect() : plot;
        // Kept per thread, so that painting allocates nothing per bar, also
        // where stored pieces are drawn side by side.
        thread_local std::vector<BandBarShape> shapes;
        thread_local std::vector<QLineF> tops;
        bandBarShapes(t, plot, clip.left(), clip.right(), shapes);
        tops.clear();
        for (const BandBarShape& b : shapes) {
            if (b.uncertain) {
                paintBandOutline(p, t.color, b);
                continue;
            }
            const double x1 = b.x1, x2 = b.x2, top = b.top, r = b.r, split = b.split;
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            if (split < b.base)
                p.drawRect(QRectF(QPointF(x1, split), QPointF(x2, b.base)));
            if (split > top) {
                thread_local QPainterPath cap;
                cap.clear();
                cap.moveTo(x1, split);
                cap.lineTo(x1, top + r);
                cap.arcTo(QRectF(x1, top, 2 * r, 2 * r), 180, -90);
                cap.lineTo(x2 - r, top);
                cap.arcTo(QRectF(x2 - 2 * r, top, 2 * r, 2 * r), 90, -90);
                cap.lineTo(x2, split);
                cap.closeSubpath();
                p.drawPath(cap);
            }
            tops.emplace_back(QPointF(x1 + r / 2, top), QPointF(x2 - r / 2, top));
        }
        // The bars' tops in one stroke: bars of a trace never overlap.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(t.color, w, Qt::SolidLine, Qt::RoundCap));
        if (!tops.empty())
            p.drawLines(tops.data(), int(tops.size()));
        return;
    }

    if (lines) {
        // This thread's own: stored pieces are drawn side by side.
        thread_local LayeredTrace made;
        makeLayered(t, plot, made);
        addLayered(p, t, made, plot, false);
        return;
    }
    QPainterPath mainPath;
    QPainterPath faintPath;
    if (t.points || t.bands) {
        thread_local Polyline mainLine, faintLine;
        pointLines(t, mainLine, faintLine);
        auto toPath = [](const Polyline& line, QPainterPath& path) {
            const size_t count = line.points.size();
            size_t run = 0;
            for (size_t k = 0; k < count; ++k) {
                while (run < line.starts.size() && size_t(line.starts[run]) < k)
                    ++run;
                if (run < line.starts.size() && size_t(line.starts[run]) == k)
                    path.moveTo(line.points[k]);
                else
                    path.lineTo(line.points[k]);
            }
        };
        toPath(mainLine, mainPath);
        toPath(faintLine, faintPath);
    } else {
        columnLine(t, mainPath);
    }

    if (filledInLayer(t) && !mainPath.isEmpty()) {
        const QBrush& brush = fillBrush(withAlpha(t.color, single ? 90 : 60), withAlpha(t.color, 0), plot);
        p.setPen(Qt::NoPen);
        p.setBrush(brush);
        // The edge lies under the line: no antialiasing, which is far cheaper here.
        p.setRenderHint(QPainter::Antialiasing, false);
        fillUnder(p, mainPath, plot.bottom() + 2);
        p.setRenderHint(QPainter::Antialiasing, true);
    }
    p.setBrush(Qt::NoBrush);
    // In the stored curves' picture the line is opaque: the picture is laid
    // translucent as a whole.
    const QColor lineColor = t.secondary && !inStoredLayer_ ? withAlpha(t.color, kStoredAlpha) : t.color;
    p.setPen(QPen(lineColor, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    strokeJoinedLines(p, mainPath);
    if (!faintPath.isEmpty()) {
        const int faint = inStoredLayer_ ? (55 * 255 + kStoredAlpha / 2) / kStoredAlpha : 55;
        p.setPen(QPen(withAlpha(t.color, faint), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        strokeJoinedLines(p, faintPath);
    }
}

void SpectrumView::paintLegend(QPainter& p, const QRectF& plot)
{
    const QFontMetrics fm = fontMetrics();
    const int fh = fm.height();
    const int rowH = fh + 4;
    // Each name cut to a share of the plot, so one long name cannot push the
    // others (and the box) out of the graph. Measured once per names, font
    // and share: measuring dozens of names took longer than drawing them.
    const int most = std::clamp(int(plot.width()) / 2 - 22, 40, names::kMaxLineWidth);
    LegendNames& kept = legendNames_;
    const QPoint dpi(logicalDpiX(), logicalDpiY()); // a screen of another density measures anew
    bool same = kept.font == font() && kept.dpi == dpi && kept.most == most && kept.generation == styleGeneration_
        && kept.names.size() == traces_.size();
    for (qsizetype i = 0; same && i < traces_.size(); ++i)
        same = kept.names[i] == traces_.at(i).name;
    if (!same) {
        kept.font = font();
        kept.dpi = dpi;
        kept.most = most;
        kept.generation = styleGeneration_;
        kept.names.clear();
        kept.shown.clear();
        kept.widths.clear();
        kept.total = 0;
        for (const Trace& t : std::as_const(traces_)) {
            kept.names << t.name;
            kept.shown << names::elided(t.name, fm, most);
            kept.widths << fm.horizontalAdvance(kept.shown.last()) + 22;
            kept.total += kept.widths.last();
        }
        kept.more = fm.horizontalAdvance(tr("+%n more", nullptr, int(traces_.size()))) + 8;
    }
    const QList<int>& widths = kept.widths;
    const QStringList& shown = kept.shown;
    const int total = kept.total;
    int room = 0;
    if (corner_ && !corner_->isHidden())
        room = corner_->geometry().right() + 12;
    else if (!title_.isEmpty())
        room = QFontMetrics(font()).horizontalAdvance(title_) + 36;

    auto item = [&](int i, int x, int y) {
        const Trace& t = traces_.at(i);
        p.setPen(Qt::NoPen);
        p.setBrush(t.color);
        p.drawEllipse(QRectF(x + 1, y + (rowH - 10) / 2.0, 10, 10));
        p.setBrush(Qt::NoBrush);
        p.setPen(white());
        p.drawText(QRectF(x + 16, y, widths[i] - 16, rowH), Qt::AlignLeft | Qt::AlignVCenter, shown[i]);
    };

    const int y = std::max(0, (headerHeight() - rowH) / 2);
    if (plot.right() - total >= room) {
        double x = plot.right();
        for (int i = int(traces_.size()) - 1; i >= 0; --i) {
            x -= widths[i];
            item(i, int(x), y);
        }
        return;
    }
    // Too many or too long names for the header: the live curves' names
    // first, then the stored ones, as many as fit beside a count of the
    // rest. The legend stays in the header and never covers the curves.
    const int all = int(traces_.size());
    const int moreWidth = kept.more;
    const double available = plot.right() - room - moreWidth;
    std::vector<char> placed(size_t(all), 0);
    int used = 0;
    int shownCount = 0;
    for (bool stored : {false, true}) {
        for (int i = 0; i < all; ++i) {
            if (traces_.at(i).secondary != stored || used + widths[i] > available)
                continue;
            placed[size_t(i)] = 1;
            used += widths[i];
            ++shownCount;
        }
    }
    double x = plot.right();
    if (shownCount < all) {
        const QString more = tr("+%n more", nullptr, all - shownCount);
        x -= fm.horizontalAdvance(more) + 4;
        p.setPen(white(200));
        p.drawText(QRectF(x, y, plot.right() - x, rowH), Qt::AlignRight | Qt::AlignVCenter, more);
        x -= 4;
    }
    for (int i = all - 1; i >= 0; --i) {
        if (!placed[size_t(i)])
            continue;
        x -= widths[i];
        item(i, int(x), y);
    }
}

void SpectrumView::paintReadout(QPainter& p, const QRectF& plot)
{
    const double f = minHz_ * std::pow(maxHz_ / minHz_, (pointer_.x() - plot.left()) / plot.width());
    const QString text = readoutText(f);
    const QRect block = fontMetrics().boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft, text);
    QRectF box(int(pointer_.x()) + 12, int(plot.top()) + 8, block.width() + 20, block.height() + 14);
    if (box.right() > plot.right())
        box.moveRight(int(pointer_.x()) - 12);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(48, 53, 69), 1));
    p.setBrush(QColor(28, 32, 42, 235));
    p.drawRoundedRect(box, 8, 8);
    p.setBrush(Qt::NoBrush);
    p.setPen(white());
    p.drawText(box.adjusted(10, 7, -10, -7), Qt::AlignLeft, text);
}

float wrapDegrees(float degrees)
{
    float r = std::fmod(degrees + 180.0f, 360.0f);
    if (r < 0)
        r += 360.0f;
    // A tiny negative remainder rounds up to 360 once 360 is added.
    if (r >= 360.0f)
        r -= 360.0f;
    return r - 180.0f;
}

float SpectrumView::Trace::valueAt(float x) const
{
    size_t hint = 0;
    return valueAt(x, hint);
}

float SpectrumView::Trace::valueAt(float x, size_t& hint) const
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // Curves made by hand may be inconsistent: never read past any array.
    const size_t n = std::min(hz.size(), db.size());
    if (n == 0 || !(x > 0))
        return nan;
    if (bands) {
        const size_t m = std::min({n, lo.size(), hi.size()});
        for (size_t i = 0; i < m; ++i)
            if (lo[i] <= x && x <= hi[i])
                return db[i];
        return nan;
    }
    if (x < hz[0] * 0.999f || x > hz[n - 1] * 1.001f)
        return nan;
    // The first index with hz[k] >= x. Ascending queries gallop on from the
    // last one found, so a whole curve costs O(m + n) instead of O(m log n);
    // any other query searches the whole curve. Both find the same index.
    size_t from = 0, to = n;
    if (hint > 0 && hint <= n && hz[hint - 1] < x) {
        from = hint;
        size_t step = 1;
        while (from + step < n && hz[from + step - 1] < x) {
            from += step;
            step *= 2;
        }
        to = std::min(n, from + step);
    }
    const size_t k = size_t(std::lower_bound(hz.begin() + long(from), hz.begin() + long(to), x) - hz.begin());
    hint = k;
    if (k == 0)
        return db[0];
    if (k == n)
        return db[n - 1];
    // On a point the interpolation gives that point: skip the logarithms
    // (curves of one FFT size compared with each other hit every time).
    if (hz[k] == x)
        return db[k];
    const float a = hz[k - 1], b = hz[k];
    if (!(a > 0 && a < b))
        return db[k];
    // The position in double: neighbours 0.01 % apart leave single precision
    // only three digits of it.
    const double t = std::log(double(x) / a) / std::log(double(b) / a);
    const float f = db[k - 1], e = db[k];
    if (!std::isfinite(f) || !std::isfinite(e))
        return t < 0.5 ? f : e;
    if (wrap && std::fabs(e - f) > 180.0f)
        return wrapDegrees(float(t * wrapDegrees(e - f) + f));
    return float(f + t * (double(e) - f));
}

} // namespace zv::app
