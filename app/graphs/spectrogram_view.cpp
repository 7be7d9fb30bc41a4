/*
 * Keeps a scrolling picture of recent spectra and paints it with its axes, colour bar and
 * captions. Each new spectrum is reduced to one row of 1024 logarithmic frequency columns, turned
 * into colours at once and put at the bottom of a stored image, so the image holds colours and no
 * levels. Painting stretches the zoomed part of that image over the plot, then lays a cached
 * picture of the labels on top. The zoom object holds the visible frequency and time span, and the
 * mouse handlers pass events to it first. The image exists only after a resize has given the plot
 * a positive size; spectra arriving earlier are dropped.
 */
#include "app/graphs/spectrogram_view.h"

#include "app/graphs/graph_paint.h"
#include "app/graphs/graph_zoom.h"
#include "app/graphs/spectrum_view.h"
#include "app/shell/names.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zv::app {

namespace {

// Builds 256 colours by linear interpolation between the two stops around each position. Entry 128
// has t = 0.502, between the stops at 0.3 and 0.55, so u is about 0.81 and the colour is (40, 146,
// 178).
QList<QRgb> makeColorMap()
{
    struct Stop {
        double t;
        int r, g, b;
    };
    static const Stop stops[] = {{0, 22, 25, 33},      {0.3, 42, 48, 130},  {0.55, 40, 170, 190},
                                 {0.75, 167, 139, 250}, {0.9, 255, 126, 182}, {1, 255, 238, 244}};
    QList<QRgb> map;
    map.reserve(256);
    for (int i = 0; i < 256; ++i) {
        const double t = i / 255.0;
        int s = 1;
        // Starting at 1 and ending at 5 keeps both s - 1 and s inside the six stops, also for t =
        // 0 and t = 1.
        while (s < 5 && stops[s].t < t)
            ++s;
        const Stop& a = stops[s - 1];
        const Stop& b = stops[s];
        const double u = (t - a.t) / (b.t - a.t);
        map << qRgb(int(a.r + (b.r - a.r) * u), int(a.g + (b.g - a.g) * u), int(a.b + (b.b - a.b) * u));
    }
    return map;
}

// More scale values than the colour bar could ever show apart.
constexpr int kMaxScaleLabels = 1000;

// Limited before the conversion: a tiny bin width gives values past the
// range of long (or infinity), whose conversion is undefined.
long roundHalfUp(double v) { return long(std::clamp(std::floor(v + 0.5), 0.0, 1e15)); }

} // namespace

SpectrogramView::SpectrogramView(QWidget* parent)
    : QWidget(parent)
    , colors_(makeColorMap())
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    zoom_ = new GraphZoom(this);
    zoom_->x.log = true;
    zoom_->x.minSpan = 1.5;
    zoom_->y.minSpan = 0.05;
    zoom_->setXRange(20, 20000);
    // The vertical axis is a fraction of the shown history: 0 is the newest row at the bottom, 1
    // the oldest at the top.
    zoom_->setYRange(0, 1);
    connect(zoom_, &GraphZoom::changed, this, qOverload<>(&QWidget::update));
}

QSize SpectrogramView::minimumSizeHint() const { return QSize(320, 120); }

QFont SpectrogramView::boldFont() const
{
    QFont f = font();
    f.setWeight(QFont::Bold);
    return f;
}

QFont SpectrogramView::smallFont() const
{
    QFont f = font();
    // A font sized in pixels reports a point size of -1, so it has to be scaled through its pixel
    // size.
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * 0.85);
    else
        f.setPixelSize(std::max(1, int(f.pixelSize() * 0.85)));
    return f;
}

int SpectrogramView::titleHeight() const
{
    int th = fontMetrics().height() + 4;
    if (corner_)
        th = std::max(th, corner_->sizeHint().height() + 4);
    return th;
}

QRect SpectrogramView::colorBarRect() const
{
    const int a = std::clamp(width() / 4, 120, 320);
    return QRect(width() - a - 13, 4, a, 8);
}

// The top edge clears whichever is lowest of the text line, the title with its corner widget, and
// the level labels under the colour bar. In a very small widget the width or height can come out
// zero or negative, so callers check before using it.
QRect SpectrogramView::plotRect() const
{
    const int fh = fontMetrics().height();
    const int fs = QFontMetrics(smallFont()).height();
    const int hb = fs + colorBarRect().bottom() + 2;
    const int top = std::max({fh + 10, titleHeight() + 4, hb + 4});
    return QRect(QPoint(48, top), QPoint(width() - 13, height() - fh - 9));
}

void SpectrogramView::placeCorner()
{
    if (!corner_)
        return;
    // Sized first, because the vertical centring below uses the resulting height.
    corner_->adjustSize();
    const int x = QFontMetrics(boldFont()).horizontalAdvance(title_) + 12;
    corner_->move(x, (titleHeight() - corner_->height()) / 2);
}

// Works out which bins each image column covers, both ends included. With 20 to 20000 Hz and 1 Hz
// bins, column 512 spans 632.5 to 636.7 Hz and takes bins 632 to 637. Where bins are wider than
// columns, neighbouring columns repeat a bin. Needs at least one bin, which addSpectrum ensures.
void SpectrogramView::buildColumns(size_t bins, double binHz)
{
    columns_.assign(kColumns, {0, 0});
    const long lastBin = long(bins) - 1;
    const double ratio = maxHz_ / minHz_;
    for (int i = 0; i < kColumns; ++i) {
        long first = roundHalfUp(minHz_ * std::pow(ratio, double(i) / kColumns) / binHz);
        long last = roundHalfUp(minHz_ * std::pow(ratio, double(i + 1) / kColumns) / binHz);
        // Columns above the end of the spectrum repeat its last bin, so addSpectrum can index
        // without a check of its own.
        first = std::min(first, lastBin);
        last = std::min(std::max(last, first), lastBin);
        columns_[size_t(i)] = {int(first), int(last)};
    }
    cachedBins_ = bins;
    cachedBinHz_ = binHz;
}

void SpectrogramView::addSpectrum(const std::vector<float>& db, double binHz)
{
    // The negated comparison also turns away a NaN bin width.
    if (image_.isNull() || db.empty() || !(binHz > 0) || !std::isfinite(binHz))
        return;
    // The column map depends on the bin count, the bin width and the frequency range;
    // setFrequencyRange empties it to force a rebuild here.
    if (db.size() != cachedBins_ || binHz != cachedBinHz_ || columns_.empty())
        buildColumns(db.size(), binHz);
    const int h = image_.height();
    const qsizetype bpl = image_.bytesPerLine();
    uchar* bits = image_.bits();
    // Scrolls the history up by one row, dropping the oldest. Source and target overlap, hence
    // memmove.
    if (h > 1)
        std::memmove(bits, bits + bpl, size_t(bpl) * size_t(h - 1));
    auto* row = reinterpret_cast<QRgb*>(image_.scanLine(h - 1));
    const float span = levelHigh_ - levelLow_;
    for (int i = 0; i < kColumns; ++i) {
        const auto [first, last] = columns_[size_t(i)];
        // The loudest bin wins, so a narrow peak survives in a wide column. NaN bins lose the
        // comparison, and a column of nothing else ends in the lowest colour.
        float v = -INFINITY;
        for (int k = first; k <= last; ++k)
            if (db[size_t(k)] > v)
                v = db[size_t(k)];
        float u = (v - levelLow_) / span;
        // NaN would pass through the clamp and then be converted to an index, so it is caught
        // first. With levels -120 to 0, a value of -60 gives u = 0.5 and colour 127.
        u = std::isnan(u) ? 0.f : std::clamp(u, 0.f, 1.f);
        row[i] = colors_[int(u * 255)];
    }
    update();
}

void SpectrogramView::clear()
{
    if (!image_.isNull())
        image_.fill(colors_[0]);
    update();
}

void SpectrogramView::setFrequencyRange(double lo, double hi)
{
    if (!(lo > 0 && lo < hi) || !std::isfinite(hi))
        return;
    if (lo == minHz_ && hi == maxHz_)
        return;
    minHz_ = lo;
    maxHz_ = hi;
    zoom_->setXRange(lo, hi);
    // The stored rows were laid out for the old range and cannot be remapped, so the history is
    // wiped along with the column map.
    columns_.clear();
    cachedBins_ = 0;
    clear();
}

// Applies to rows added from now on; earlier rows keep the colours they were given. The minimum
// distance of 10 also keeps the division by the span in addSpectrum well defined.
void SpectrogramView::setLevelRange(float lo, float hi)
{
    if (!(hi - lo >= 10) || !std::isfinite(hi - lo))
        return;
    levelLow_ = lo;
    levelHigh_ = hi;
}

void SpectrogramView::setTitle(const QString& title)
{
    title_ = title;
    // The corner widget sits right after the title text, so it moves with the title's width.
    placeCorner();
    update();
}

void SpectrogramView::setUnit(const QString& unit)
{
    if (unit == unit_)
        return;
    unit_ = unit;
    update();
}

void SpectrogramView::setCornerWidget(QWidget* corner)
{
    if (!corner)
        return;
    corner_ = corner;
    corner->setParent(this);
    // Changing the parent hides a widget, so it has to be shown again afterwards.
    corner->show();
    placeCorner();
}

// Moves only the visible part; unlike setFrequencyRange, it keeps the history.
void SpectrogramView::setFrequencyView(double lo, double hi) { zoom_->setXView(lo, hi); }

void SpectrogramView::setTimeLabel(const QString& label)
{
    timeLabel_ = label;
    update();
}

// As in the other mouse handlers below, an event the zoom does not take goes to the base class,
// which lets it travel on to the parent widget.
void SpectrogramView::mousePressEvent(QMouseEvent* event)
{
    if (!zoom_->handleMousePress(event, plotRect()))
        QWidget::mousePressEvent(event);
}

void SpectrogramView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!zoom_->handleMouseRelease(event, plotRect()))
        QWidget::mouseReleaseEvent(event);
}

void SpectrogramView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!zoom_->handleDoubleClick(event, plotRect()))
        QWidget::mouseDoubleClickEvent(event);
}

void SpectrogramView::mouseMoveEvent(QMouseEvent* event)
{
    if (!zoom_->handleMouseMove(event, plotRect()))
        QWidget::mouseMoveEvent(event);
}

void SpectrogramView::wheelEvent(QWheelEvent* event)
{
    if (!zoom_->handleWheel(event, plotRect()))
        QWidget::wheelEvent(event);
}

void SpectrogramView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QRect plot = plotRect();
    zoom_->placeButtons(plot);
    placeCorner();
    // The image grows but never shrinks, so rows hidden by a smaller window return when it is
    // enlarged. Its width stays at 1024 whatever the widget's width.
    if (plot.width() > 0 && plot.height() > 0 && image_.height() < plot.height()) {
        QImage grown(kColumns, plot.height(), QImage::Format_RGB32);
        grown.fill(colors_[0]);
        if (!image_.isNull()) {
            QPainter p(&grown);
            // Aligned to the bottom, where the newest row must stay: 300 old rows in a 500-row
            // image start at row 200.
            p.drawImage(0, grown.height() - image_.height(), image_);
        }
        image_ = grown;
    }
}

QString SpectrogramView::captionText() const { return tr("Colour = level (%1)").arg(unit_); }

// Repeats the step, first value and position that paintStatic uses for its labels; the two must
// change together or the caption may run into them. For -115 to 0 the step is 20 and the first
// label is -100, inside the bar, so the bar's own left edge is returned.
int SpectrogramView::levelLabelsLeft() const
{
    // The lowest level's label is centred on its tick and may reach left of the bar.
    const QRect bar = colorBarRect();
    const double span = double(levelHigh_) - levelLow_;
    if (!(span > 0))
        return bar.left();
    const double step = span <= 60 ? 10 : 20;
    const double v = std::ceil(levelLow_ / step) * step;
    const int tw = QFontMetrics(smallFont()).horizontalAdvance(QString::number(v, 'f', 0));
    const int x = bar.left() + int((v - levelLow_) / span * bar.width());
    return std::min(bar.left(), std::max(x - tw / 2, bar.left() - tw / 2));
}

QRect SpectrogramView::captionRect() const
{
    const QRect bar = colorBarRect();
    const int cw = fontMetrics().horizontalAdvance(captionText());
    const int hb = QFontMetrics(smallFont()).height() + bar.bottom() + 2;
    // Its end keeps clear of the level labels under the bar ("-100").
    const int right = levelLabelsLeft() - 8;
    return QRect(right - cw, 0, cw + 1, hb);
}

// The caption is left out whole, not shortened, when the title and corner widget reach too close
// to it.
bool SpectrogramView::captionShown() const
{
    const int start = corner_ ? corner_->width() + 28 : 16;
    return start + QFontMetrics(boldFont()).horizontalAdvance(title_) < captionRect().left() - 4;
}

// Runs only when the key built in paintEvent changes, so whatever it reads must be part of that
// key or bump styleGeneration_; otherwise an outdated picture stays on screen.
void SpectrogramView::paintStatic(QPainter& p, const QRect& plot)
{
    p.setFont(font());
    const int fh = fontMetrics().height();
    const QColor white(255, 255, 255);
    const int th = titleHeight();
    p.setPen(white);
    p.setFont(boldFont());
    // The title names an input: cut before the colour bar beside it.
    const int titleRoom = std::max(40, colorBarRect().left() - 14);
    p.drawText(QRect(4, 0, titleRoom, th), Qt::AlignLeft | Qt::AlignVCenter,
               names::elided(title_, QFontMetrics(boldFont()), titleRoom));
    p.setFont(font());

    {
        const double lo = zoom_->x.lo;
        const double hi = zoom_->x.hi;
        int lastX = -100000;
        for (double f : {20., 50., 100., 200., 500., 1000., 2000., 5000., 10000., 20000.}) {
            // The small tolerance keeps labels at the very ends of the view despite rounding.
            if (f < 0.999 * lo || f > 1.001 * hi)
                continue;
            const int x = plot.left() + int(plot.width() * std::log(f / lo) / std::log(hi / lo));
            const QString label = SpectrumView::frequencyLabel(f);
            // Drops a label that would crowd the last one drawn; the far negative start lets the
            // first through.
            if (x < lastX + fontMetrics().horizontalAdvance(label) + 14)
                continue;
            p.drawLine(x, plot.bottom(), x, plot.bottom() + 3);
            p.drawText(QRect(x - 40, plot.bottom() + 3, 80, fh + 4), Qt::AlignHCenter | Qt::AlignTop, label);
            lastX = x;
        }
    }

    {
        p.save();
        const QRect bar = colorBarRect();
        QLinearGradient grad(bar.left(), 0, bar.right(), 0);
        for (int k = 0; k <= 16; ++k)
            grad.setColorAt(k / 16.0, QColor(colors_[std::min(16 * k, 255)]));
        p.setBrush(grad);
        p.setPen(QPen(QColor(255, 255, 255, 60), 1));
        p.drawRect(bar.adjusted(0, 0, -1, -1));
        p.setBrush(Qt::NoBrush);
        p.setPen(white);
        const QFont small = smallFont();
        const QFontMetrics sm(small);
        p.setFont(small);
        const int fs = sm.height();
        const double span = double(levelHigh_) - levelLow_;
        const double step = span <= 60 ? 10 : 20;
        int lastRight = -100000;
        // Bounded: a huge level range (from a damaged session) would
        // otherwise step through billions of values, or never advance.
        int candidates = 0;
        // Starts at the first multiple of the step inside the range; -120 to 0 gives seven
        // candidates from -120 to 0. The 0.01 keeps the top one in spite of rounding.
        for (double v = std::ceil(levelLow_ / step) * step; v <= levelHigh_ + 0.01 && candidates < kMaxScaleLabels;
             v += step, ++candidates) {
            const QString text = QString::number(v, 'f', 0);
            const int tw = sm.horizontalAdvance(text);
            const int x = bar.left() + int((v - levelLow_) / span * bar.width());
            // Centres the label on its tick, but lets it reach only about half its width past
            // either end of the bar.
            const int left = std::clamp(x - tw / 2, bar.left() - tw / 2, bar.right() - tw / 2 + 2);
            if (left < lastRight + 6)
                continue;
            p.drawLine(x, bar.bottom(), x, bar.bottom() + 2);
            p.drawText(QRect(left, bar.bottom() + 2, tw + 2, fs), Qt::AlignLeft | Qt::AlignTop, text);
            lastRight = left + tw;
        }
        p.setFont(font());
        if (captionShown()) {
            p.drawText(captionRect(), Qt::AlignRight | Qt::AlignVCenter, captionText());
        }
        p.restore();
    }

    if (!timeLabel_.isEmpty()) {
        p.setPen(white);
        p.drawText(QRect(0, plot.bottom() - fh, plot.left() - 6, fh), Qt::AlignRight | Qt::AlignVCenter,
                   timeLabel_);
    }

}

void SpectrogramView::changeEvent(QEvent* event)
{
    if (changesLook(event)) {
        // Part of the static key, so the labels are drawn anew at the next paint.
        ++styleGeneration_;
        update();
    }
    QWidget::changeEvent(event);
}

void SpectrogramView::paintEvent(QPaintEvent*)
{
    const QRect plot = plotRect();
    if (plot.width() <= 9 || plot.height() <= 9)
        return;
    QPainter p(this);
    const QColor white(255, 255, 255);

    if (!image_.isNull()) {
        // Saved so that the rounded clip does not also cut the labels drawn later.
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(plot).adjusted(-1, -1, 1, 1), 8, 8);
        p.setClipPath(clip);
        const double span = std::log(maxHz_ / minHz_);
        const double w = image_.width();
        // Turns the visible frequencies into image columns on the same logarithmic scale as
        // buildColumns. A view of 200 to 2000 Hz within 20 to 20000 takes columns 341.3 to 682.7.
        const double x0 = std::log(zoom_->x.lo / minHz_) / span * w;
        const double x1 = std::log(zoom_->x.hi / minHz_) / span * w;
        const double ih = image_.height();
        // Only the newest rows that fit the plot take part. With 500 rows, a plot 300 high and a
        // vertical view of 0 to 0.5, rows 350 to 500 are stretched over the plot.
        const double m = std::min(ih, double(plot.height()));
        const double y0 = (ih - m) + (1 - zoom_->y.hi) * m;
        const double y1 = (ih - m) + (1 - zoom_->y.lo) * m;
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRectF(plot), image_, QRectF(x0, y0, x1 - x0, y1 - y0));
        p.restore();
    }

    // The title, frequency labels, colour bar and time label change only
    // with the size, the view, the levels or the texts: drawn once into a
    // picture laid over the history at each paint.
    const qreal dpr = devicePixelRatioF();
    // The corner's width counts because captionShown depends on it; -1 stands for no corner
    // widget.
    const StaticKey key{size(), dpr, zoom_->x.lo, zoom_->x.hi, levelLow_, levelHigh_,
                        corner_ ? corner_->width() : -1, styleGeneration_, title_, unit_, timeLabel_};
    if (renewStaticLayer(staticLayer_, staticKey_, key, size(), dpr, [&](QPainter& sp) { paintStatic(sp, plot); }))
        ++staticPaints_;
    p.drawPixmap(0, 0, staticLayer_);

    // Drawn straight onto the widget, last, since the band is not part of the static key.
    if (!zoom_->band().isEmpty()) {
        p.setBrush(QColor(46, 211, 191, 40));
        p.setPen(QPen(QColor(46, 211, 191), 1, Qt::DashLine));
        p.drawRect(zoom_->band());
    }
}

} // namespace zv::app
