#include "app/graphs/band_bars.h"

#include "app/graphs/graph_paint.h"

#include <QLinearGradient>
#include <QPainter>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <climits>
#include <cmath>

namespace zv::app {

namespace {

// A part of a pixel (0 to 1) as Qt's rasterizer turns it into a cover.
int coverOf(double area)
{
    return std::clamp(int(area * 256), 0, 255);
}

double overlap(double a0, double a1, double b0, double b1)
{
    return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
}

quint32 over(quint32 dest, quint32 src, int cover)
{
    if (cover <= 0)
        return dest;
    if (cover < 255)
        src = byteMul(src, quint32(cover));
    return src + byteMul(dest, 255 - qAlpha(src));
}

#if defined(__SSE2__)
// byteMul in 16-bit lanes, rounded the same way.
inline __m128i mulLanes(__m128i v, __m128i a)
{
    __m128i t = _mm_mullo_epi16(v, a);
    t = _mm_add_epi16(t, _mm_srli_epi16(t, 8));
    t = _mm_add_epi16(t, _mm_set1_epi16(0x80));
    return _mm_srli_epi16(t, 8);
}

// Two pixels in 16-bit lanes laid over two others.
inline __m128i overLanes(__m128i c, __m128i s)
{
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_add_epi16(s, mulLanes(c, _mm_sub_epi16(_mm_set1_epi16(255), alpha)));
}
#endif

// Lays one bar's fill, of one cover, over rows of a column: rows apart, so
// several are worked out at once.
void overRows(quint32* c, const quint32* src, int n, int cover)
{
    if (cover <= 0)
        return;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i lanes = _mm_set1_epi16(short(std::min(cover, 255)));
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + i));
        __m128i sLo = _mm_unpacklo_epi8(s, zero), sHi = _mm_unpackhi_epi8(s, zero);
        if (cover < 255) {
            sLo = mulLanes(sLo, lanes);
            sHi = mulLanes(sHi, lanes);
        }
        const __m128i lo = overLanes(_mm_unpacklo_epi8(d, zero), sLo);
        const __m128i hi = overLanes(_mm_unpackhi_epi8(d, zero), sHi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(c + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i)
        c[i] = over(c[i], src[i], cover);
}

constexpr int kSamples = 8;

} // namespace

// A bar in the picture's pixels.
struct BandBarLayer::DeviceBar {
    int curve = 0;
    int index = 0; // in the paint's bars
    double x1 = 0, x2 = 0, top = 0, r = 0, split = 0;
    double xa = 0, xb = 0, hw = 0; // the top's stroke
    int c0 = 0, c1 = 0;            // the columns it touches
    int p0 = 0, p1 = 0;            // columns it covers whole across, the stroke too
    int zoneStart = 0, zoneEnd = 0; // rows where its cover depends on the row
    quint32 line = 0;
    const quint32* grad = nullptr; // by row of the picture
    std::uint64_t gradKey = 0;     // its two colours

    // How a bar's shape crosses a pixel column, whatever its height: the
    // sampled rise of the rounded corners and the half heights of the round
    // caps. The bars of many curves in one band share it.
    struct ColumnShape {
        double x1 = 0, x2 = 0, r = 0, xa = 0, xb = 0, hw = 0;
        // The fill.
        double u0 = 0, u1 = 0, du = 0, riseLow = 0, riseHigh = 0;
        bool fillNone = false, flat = false;
        double rise[kSamples] = {};
        // The stroke.
        double v0 = 0, v1 = 0, dv = 0;
        bool lineNone = false, lineFlat = false;
        double half[kSamples] = {};

        bool fits(const DeviceBar& b) const
        {
            return x1 == b.x1 && x2 == b.x2 && r == b.r && xa == b.xa && xb == b.xb && hw == b.hw;
        }
        ColumnShape(const DeviceBar& b, int px) : x1(b.x1), x2(b.x2), r(b.r), xa(b.xa), xb(b.xb), hw(b.hw)
        {
            u0 = std::max(double(px), x1);
            u1 = std::min(double(px + 1), x2);
            fillNone = !(u1 > u0);
            flat = u0 >= x1 + r && u1 <= x2 - r;
            if (!fillNone && !flat) {
                du = (u1 - u0) / kSamples;
                for (int s = 0; s < kSamples; ++s) {
                    const double u = u0 + (s + 0.5) * du;
                    const double d = u < x1 + r ? x1 + r - u : u > x2 - r ? u - (x2 - r) : 0;
                    rise[s] = d > 0 ? r - std::sqrt(std::max(0.0, r * r - d * d)) : 0.0;
                    riseLow = std::min(riseLow, rise[s]);
                    riseHigh = std::max(riseHigh, rise[s]);
                }
            }
            v0 = std::max(double(px), xa - hw);
            v1 = std::min(double(px + 1), xb + hw);
            lineNone = !(v1 > v0);
            lineFlat = v0 >= xa && v1 <= xb;
            if (!lineNone && !lineFlat) {
                dv = (v1 - v0) / kSamples;
                for (int s = 0; s < kSamples; ++s) {
                    const double u = v0 + (s + 0.5) * dv;
                    const double d = u < xa ? xa - u : u > xb ? u - xb : 0;
                    half[s] = d > 0 ? std::sqrt(std::max(0.0, hw * hw - d * d)) : hw;
                }
            }
        }
    };

    // The covers of pixel (px, y) by the fill and by the top's stroke, rows
    // of the zone; `shape` is null in a column the bar covers whole across.
    int fillCover(const ColumnShape* shape, int y) const
    {
        if (!shape)
            return coverOf(std::clamp(y + 1 - top, 0.0, 1.0));
        const ColumnShape& c = *shape;
        if (c.fillNone || y + 1 <= top)
            return 0;
        // Away from the rounded corners, across them or under them: no curve.
        if (c.flat || y >= top + r)
            return coverOf((c.u1 - c.u0) * std::clamp(y + 1 - top, 0.0, 1.0));
        double area = 0;
        if (y >= top + c.riseHigh)
            area = kSamples; // every sample whole
        else if (y + 1 > top + c.riseLow)
            for (int s = 0; s < kSamples; ++s)
                area += std::clamp(y + 1 - (top + c.rise[s]), 0.0, 1.0);
        return coverOf(area * c.du);
    }
    int lineCover(const ColumnShape* shape, int y) const
    {
        if (!shape)
            return coverOf(overlap(top - hw, top + hw, y, y + 1));
        const ColumnShape& c = *shape;
        if (c.lineNone || y >= top + hw || y + 1 <= top - hw)
            return 0;
        if (c.lineFlat)
            return coverOf((c.v1 - c.v0) * overlap(top - hw, top + hw, y, y + 1));
        double area = 0;
        for (int s = 0; s < kSamples; ++s)
            area += overlap(top - c.half[s], top + c.half[s], y, y + 1);
        return coverOf(area * c.dv);
    }
    // The fill's cover of column px below the zone.
    int across(int px) const { return coverOf(overlap(px, px + 1, x1, x2)); }
};

// What composing one strip of columns keeps: strips are composed side by side.
struct BandBarLayer::Strip {
    std::vector<quint32> column;
    std::vector<const DeviceBar*> active;
    std::vector<std::pair<std::uint64_t, int>> key;
    std::vector<DeviceBar::ColumnShape> shapes;
    std::vector<const DeviceBar::ColumnShape*> shapeOf;
    std::vector<size_t> shapeIndex;
    // Lower parts of columns, where every bar covers a column alike, by the
    // bars' colours and their cover. Each row stands on its own, so a part
    // holds for any column of that key from its first row down; kept from
    // tick to tick, as the bands and colours mostly stay while levels move.
    struct Lower {
        std::vector<std::pair<std::uint64_t, int>> key;
        int from = 0;
        std::vector<quint32> rows;
        std::uint64_t id = 0; // never 0 once made
    };
    std::unordered_map<std::uint64_t, std::vector<Lower>> lowers;
    size_t lowerCount = 0; // rows kept
    size_t number = 0;
    std::uint64_t lowerIds = 0;
    // The lower part of the column composed last, from row lowFrom.
    std::uint64_t lowId = 0;
    int lowFrom = 0;
    const quint32* lowRows = nullptr;
    QRect dirty;
};

BandBarLayer::BandBarLayer() = default;
BandBarLayer::~BandBarLayer() = default;

bool BandBarLayer::compose(const std::vector<Curve>& curves, QSize size, const QRectF& plot, qreal ratio)
{
    if (!image_.isNull() && size == size_ && plot == plot_ && ratio == ratio_ && curves == curves_)
        return false;
    ++composed_;
    const QSize pixels = size * ratio;
    auto clearAll = [&] {
        const qsizetype stride = image_.bytesPerLine() / 4;
        quint32* bits = reinterpret_cast<quint32*>(image_.bits());
        for (int y = dirty_.top(); y <= dirty_.bottom(); ++y)
            std::fill_n(bits + y * stride + dirty_.left(), dirty_.width(), 0u);
        dirty_ = QRect();
        columns_.assign(size_t(image_.width()), ColumnState{});
    };
    if (image_.size() != pixels) {
        image_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        image_.fill(0);
        dirty_ = QRect();
        columns_.assign(size_t(image_.width()), ColumnState{});
    } else if (plot != plot_ || ratio != ratio_) {
        clearAll();
    }
    // Otherwise what the last call drew is mended column by column, below.
    image_.setDevicePixelRatio(ratio);
    // The colours of a few hundred curves are kept.
    if (plot != plot_ || ratio != ratio_ || pixels != size_ * ratio_ || gradients_.size() >= 512) {
        gradients_.clear();
        strips_.clear();
        for (ColumnState& c : columns_)
            c.lower = 0;
    }
    ++stamp_;
    size_ = size;
    plot_ = plot;
    ratio_ = ratio;
    curves_ = curves;

    clip_ = QRectF(plot.topLeft() * ratio, plot.size() * ratio).toAlignedRect() & image_.rect();
    if (clip_.isEmpty()) {
        clearAll();
        return true;
    }
    const int rows = clip_.height();
    auto gradient = [&](std::uint64_t key, QRgb topColor, QRgb bottomColor) -> const quint32* {
        auto it = gradients_.find(key);
        if (it == gradients_.end()) {
            // Painted by Qt, so each row has the colour Qt's fill gives it.
            QImage column(1, rows, QImage::Format_ARGB32_Premultiplied);
            QLinearGradient grad(0, plot.top() * ratio - clip_.top(), 0, plot.bottom() * ratio - clip_.top());
            grad.setColorAt(0, QColor::fromRgba(topColor));
            grad.setColorAt(1, QColor::fromRgba(bottomColor));
            QPainter gp(&column);
            gp.setCompositionMode(QPainter::CompositionMode_Source);
            gp.fillRect(column.rect(), grad);
            gp.end();
            std::vector<quint32> colours(static_cast<size_t>(rows));
            for (int y = 0; y < rows; ++y)
                colours[size_t(y)] = reinterpret_cast<const quint32*>(column.constScanLine(y))[0];
            it = gradients_.emplace(key, std::move(colours)).first;
        }
        return it->second.data() - clip_.top();
    };

    std::vector<DeviceBar> bars;
    for (size_t k = 0; k < curves.size(); ++k) {
        const Curve& c = curves[k];
        const std::uint64_t gradKey = (std::uint64_t(c.topColor) << 32) | c.bottomColor;
        const quint32* grad = gradient(gradKey, c.topColor, c.bottomColor);
        const quint32 line = qPremultiply(c.lineColor);
        for (const Bar& b : c.bars) {
            DeviceBar d;
            d.curve = int(k);
            d.x1 = b.x1 * ratio;
            d.x2 = b.x2 * ratio;
            d.top = b.top * ratio;
            d.r = b.r < 1 ? 0 : b.r * ratio;
            d.split = b.r < 1 ? d.top : b.split * ratio;
            d.xa = (b.x1 + b.r / 2) * ratio;
            d.xb = (b.x2 - b.r / 2) * ratio;
            d.hw = c.lineWidth * ratio / 2;
            d.c0 = std::max(clip_.left(), int(std::floor(std::min(d.x1, d.xa - d.hw))));
            d.c1 = std::min(clip_.right() + 1, int(std::ceil(std::max(d.x2, d.xb + d.hw))));
            d.p0 = int(std::ceil(std::max(d.x1 + d.r, d.xa)));
            d.p1 = int(std::floor(std::min(d.x2 - d.r, d.xb)));
            d.zoneStart = std::max(clip_.top(), int(std::floor(d.top - d.hw)));
            d.zoneEnd = std::clamp(int(std::ceil(std::max(d.split, d.top + d.hw))), clip_.top(), clip_.bottom() + 1);
            d.line = line;
            d.grad = grad;
            d.gradKey = gradKey;
            d.index = int(bars.size());
            if (d.c1 > d.c0 && d.zoneStart <= clip_.bottom())
                bars.push_back(d);
        }
    }
    if (bars.empty()) {
        clearAll();
        return true;
    }

    // Columns between these stay alike: the same bars, each whole or each
    // cut alike.
    std::vector<int> cuts;
    cuts.reserve(bars.size() * 4);
    for (const DeviceBar& b : bars)
        for (int x : {b.c0, b.p0, b.p1, b.c1})
            cuts.push_back(std::clamp(x, clip_.left(), clip_.right() + 1));
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    const qsizetype stride = image_.bytesPerLine() / 4;
    quint32* bits = reinterpret_cast<quint32*>(image_.bits());
    // Strips of whole intervals, about alike in work: the columns that are
    // worked out one by one weigh most.
    const size_t spans = cuts.size() - 1;
    const size_t count = std::clamp<size_t>(spans / 8, 1, paintThreads());
    if (strips_.size() < count)
        strips_.resize(count);
    for (Strip& strip : strips_)
        strip.dirty = QRect();
    const int end = clip_.bottom() + 1;
    auto composeStrip = [&](size_t k) {
        Strip& strip = strips_[k];
        strip.number = k;
        strip.column.resize(size_t(clip_.bottom() + 1));
        const size_t i0 = spans * k / count, i1 = spans * (k + 1) / count;
        for (size_t i = i0; i < i1; ++i) {
            const int a = cuts[i], b = cuts[i + 1];
            std::vector<const DeviceBar*>& active = strip.active;
            active.clear();
            bool plain = true;
            int from = INT_MAX;
            for (const DeviceBar& bar : bars)
                if (bar.c0 <= a && a < bar.c1) {
                    active.push_back(&bar);
                    plain = plain && bar.p0 <= a && b <= bar.p1;
                    from = std::min(from, bar.zoneStart);
                }
            if (active.empty())
                continue;
            strip.dirty |= QRect(QPoint(a, from), QPoint(b - 1, clip_.bottom()));
            // Writes the column composed last over columns x0 to x1 of the
            // picture, only the rows that differ from what is there: the rows
            // of the same lower part as last time stay.
            auto putRun = [&](int x0, int x1) {
                const ColumnState was = columns_[size_t(x0)];
                // Rows y0 to y1 from rows[y - first], or cleared.
                auto fill = [&](int y0, int y1, const quint32* rows, int first) {
                    for (int y = y0; y < y1; ++y)
                        std::fill(bits + y * stride + x0, bits + y * stride + x1, rows ? rows[y - first] : 0u);
                };
                if (was.from < from)
                    fill(was.from, std::min(from, end), nullptr, 0);
                fill(from, strip.lowFrom, strip.column.data(), 0);
                fill(strip.lowFrom, was.lower == strip.lowId ? std::max(strip.lowFrom, was.lowFrom) : end, strip.lowRows,
                     strip.lowFrom);
                for (int x = x0; x < x1; ++x)
                    columns_[size_t(x)] = ColumnState{strip.lowId, from, strip.lowFrom, stamp_};
            };
            // Runs of columns that held the same.
            auto put = [&](int x0, int x1) {
                for (int r0 = x0; r0 < x1;) {
                    const ColumnState& c = columns_[size_t(r0)];
                    int r1 = r0 + 1;
                    while (r1 < x1 && columns_[size_t(r1)].lower == c.lower && columns_[size_t(r1)].from == c.from
                           && columns_[size_t(r1)].lowFrom == c.lowFrom)
                        ++r1;
                    putRun(r0, r1);
                    r0 = r1;
                }
            };
            if (plain) {
                composeColumn(a, active, from, true, strip);
                put(a, b);
            } else {
                for (int px = a; px < b; ++px) {
                    composeColumn(px, active, from, false, strip);
                    put(px, px + 1);
                }
            }
        }
    };
    runSideBySide(count, composeStrip);
    // Columns drawn last time and not now.
    for (int x = dirty_.left(); x <= dirty_.right(); ++x) {
        ColumnState& c = columns_[size_t(x)];
        if (c.stamp != stamp_ && c.from < end) {
            for (int y = c.from; y < end; ++y)
                bits[y * stride + x] = 0;
        }
        if (c.stamp != stamp_)
            c = ColumnState{};
    }
    dirty_ = QRect();
    for (const Strip& strip : strips_)
        dirty_ |= strip.dirty;
    return true;
}

void BandBarLayer::composeColumn(int px, const std::vector<const DeviceBar*>& active, int from, bool plain,
                                 Strip& strip) const
{
    const int end = clip_.bottom() + 1;
    // Below every bar's zone each bar covers the column by its width in it.
    int lowFrom = from;
    std::vector<std::pair<std::uint64_t, int>>& key = strip.key;
    key.clear();
    std::uint64_t h = 0;
    for (const DeviceBar* b : active) {
        const int across = b->across(px);
        key.emplace_back(b->gradKey, across);
        h = (h ^ b->gradKey ^ std::uint64_t(across)) * 0x9E3779B97F4A7C15ull;
        lowFrom = std::max(lowFrom, b->zoneEnd);
    }
    // Some megabytes of parts are kept.
    if (strip.lowerCount >= (size_t(1) << 19)) {
        strip.lowers.clear();
        strip.lowerCount = 0;
    }
    std::vector<Strip::Lower>& slot = strip.lowers[h];
    Strip::Lower* found = nullptr;
    for (Strip::Lower& l : slot)
        if (l.key == key)
            found = &l;
    if (!found) {
        slot.emplace_back();
        found = &slot.back();
        found->key = key;
        found->from = INT_MAX;
    }
    if (found->from > lowFrom) {
        // Made from the column's first row, which also holds as its bars move a little higher.
        const int first = std::min(from, lowFrom);
        strip.lowerCount += size_t(found->from == INT_MAX ? end - first : found->from - first);
        found->from = first;
        found->id = 0; // its rows move
        found->rows.assign(size_t(std::max(0, end - first)), 0);
        for (size_t k = 0; k < active.size(); ++k)
            overRows(found->rows.data(), active[k]->grad + first, end - first, key[k].second);
    }
    if (found->id == 0)
        found->id = (std::uint64_t(strip.number + 1) << 48) | ++strip.lowerIds;
    strip.lowId = found->id;
    strip.lowFrom = lowFrom;
    strip.lowRows = found->rows.data() + (lowFrom - found->from);

    // Above it, bar after bar: each curve's fills, then its tops; the rows
    // of a bar's zone pixel by pixel.
    quint32* column = strip.column.data();
    std::fill(column + from, column + lowFrom, 0u);
    std::vector<DeviceBar::ColumnShape>& shapes = strip.shapes;
    std::vector<const DeviceBar::ColumnShape*>& shapeOf = strip.shapeOf;
    shapes.clear();
    shapeOf.assign(active.size(), nullptr);
    if (!plain) {
        std::vector<size_t>& index = strip.shapeIndex;
        index.resize(active.size());
        for (size_t k = 0; k < active.size(); ++k) {
            size_t i = 0;
            while (i < shapes.size() && !shapes[i].fits(*active[k]))
                ++i;
            if (i == shapes.size())
                shapes.emplace_back(*active[k], px);
            index[k] = i;
        }
        for (size_t k = 0; k < active.size(); ++k)
            shapeOf[k] = &shapes[index[k]];
    }
    for (size_t k = 0; k < active.size();) {
        size_t e = k;
        while (e < active.size() && active[e]->curve == active[k]->curve)
            ++e;
        for (size_t j = k; j < e; ++j) {
            const DeviceBar& b = *active[j];
            const int zoneEnd = std::min(b.zoneEnd, lowFrom);
            for (int y = std::max(from, b.zoneStart); y < zoneEnd; ++y)
                column[y] = over(column[y], b.grad[y], b.fillCover(shapeOf[j], y));
            const int below = std::max(from, b.zoneEnd);
            if (below < lowFrom)
                overRows(column + below, b.grad + below, lowFrom - below, key[j].second);
        }
        for (size_t j = k; j < e; ++j) {
            const DeviceBar& b = *active[j];
            const int zoneEnd = std::min(b.zoneEnd, lowFrom);
            for (int y = std::max(from, b.zoneStart); y < zoneEnd; ++y)
                column[y] = over(column[y], b.line, b.lineCover(shapeOf[j], y));
        }
        k = e;
    }
}

void BandBarLayer::draw(QPainter& painter) const
{
    if (dirty_.isEmpty())
        return;
    const QRectF target(QPointF(dirty_.topLeft()) / ratio_, QSizeF(dirty_.size()) / ratio_);
    painter.drawImage(target, image_, QRectF(dirty_));
}

} // namespace zv::app
