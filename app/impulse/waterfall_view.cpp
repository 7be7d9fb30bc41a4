/*
 * Draws a set of spectra over one another on a logarithmic frequency axis, with the colour of each
 * line showing its time. setData checks the data once and works out the bottom of the level axis;
 * the drawing code relies on both. paintEvent renders through paintPicture into a cached pixmap
 * and otherwise only copies it, so whatever alters the look has to reset that pixmap. The layout
 * is computed anew from the fonts, the title and the widget's size whenever it is asked for.
 */
#include "app/impulse/waterfall_view.h"

#include "app/graphs/graph_paint.h"
#include "app/shell/theme.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace zv::app {

namespace {

const QColor kDefaultAccent(0x2e, 0xd3, 0xbf);
// More labels than any bar has room for: the loops stay bounded whatever the data.
constexpr int kMaxLabels = 1000;

// A QFont holds its size in points or in pixels, and the unit not in use reads -1, so the one that
// is set is scaled. A pixel size must stay above zero.
QFont smallFont(QFont font)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 0.85);
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(font.pixelSize() * 0.85)));
    return font;
}

// Linear in each channel: f = 0 gives a, f = 1 gives b. The alpha of both is dropped and the
// result is opaque.
QColor mix(const QColor& a, const QColor& b, double f)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * f), float(a.greenF() + (b.greenF() - a.greenF()) * f),
                            float(a.blueF() + (b.blueF() - a.blueF()) * f));
}

QString frequencyText(double hz)
{
    // The 'g' format leaves out trailing zeros: 2000 reads "2k" and 500 reads "500".
    if (hz >= 1000.0)
        return QString::number(hz / 1000.0, 'g', 6) + QLatin1Char('k');
    return QString::number(hz, 'g', 6);
}

} // namespace

WaterfallView::WaterfallView(QWidget* parent)
    : QWidget(parent)
{
    setMinimumHeight(200);
}

void WaterfallView::setData(const zv::analysis::Waterfall& spectrum, const QColor& accent)
{
    data_ = spectrum;
    accent_ = accent;
    // Checked once here rather than at every paint: the view is public and
    // its data may come from anywhere.
    const auto& f = data_.frequencies;
    const auto& levels = data_.levels;
    bool ok = !levels.empty() && !levels.back().empty() && f.size() >= 2 && !data_.times.empty();
    if (ok) {
        const std::size_t drawn = f.size();
        for (std::size_t i = 0; ok && i < drawn; ++i)
            ok = std::isfinite(f[i]) && f[i] > 0.0;
        // The axis divides by the logarithm of this ratio, so it must be positive and must not
        // overflow. Only the two ends are compared; the order in between is not checked.
        ok = ok && f.back() > f.front() && std::isfinite(std::log(f.back() / f.front()));
        for (double t : data_.times)
            ok = ok && std::isfinite(t);
        for (const auto& slice : levels)
            for (float v : slice)
                ok = ok && std::isfinite(v);
    }
    drawable_ = ok;
    if (ok) {
        // A copy, because nth_element reorders what it works on.
        std::vector<float> last = levels.back();
        const std::size_t mid = last.size() / 2;
        std::nth_element(last.begin(), last.begin() + std::ptrdiff_t(mid), last.end());
        const double m = last[mid];
        // The floor lies at least 15 dB under the last slice's median, rounded down to a multiple
        // of 10: a median of -52 gives -67 and then -70.
        const double u = 10.0 * std::floor((m - 15.0) / 10.0);
        const double lowest = std::min(double(floorDb_), -80.0);
        // Held between lowest and -30 dB. With floorDb_ at -60 lowest is -80, so a median of -100
        // still ends the axis at -80.
        floor_ = u > -30.0 ? -30.0 : u < lowest ? lowest : u;
    }
    // A null pixmap makes the next paint draw everything again.
    picture_ = QPixmap();
    update();
}

double WaterfallView::levelFloor() const
{
    return drawable_ ? floor_ : 0.0;
}

void WaterfallView::setTitle(const QString& title, QWidget* corner)
{
    title_ = title;
    // Without a corner widget only the title changes; one given earlier stays and is moved to the
    // new title's end.
    if (corner) {
        corner_ = corner;
        corner->setParent(this);
        // setParent hides a widget, so it has to be shown again.
        corner->show();
    }
    placeCorner();
    picture_ = QPixmap();
    update();
}

void WaterfallView::resizeEvent(QResizeEvent* event)
{
    placeCorner();
    QWidget::resizeEvent(event);
}

void WaterfallView::placeCorner()
{
    if (!corner_)
        return;
    const QFontMetrics hm(theme::headingFont(font()));
    // Twelve pixels after the title, and centred in the same h + 6 high strip in which
    // paintPicture draws it.
    corner_->move(hm.horizontalAdvance(title_) + 12, (hm.height() - corner_->height() + 6) / 2);
}

QColor WaterfallView::accentColor() const
{
    // The accent is invalid until setData has supplied one.
    return accent_.isValid() ? accent_ : kDefaultAccent;
}

QColor WaterfallView::sliceColor(double t) const
{
    const QColor a = accentColor();
    const QColor d = a.darker(260);
    // t runs from 0 for the first slice to 1 for the last. The first quarter goes from white to
    // the accent, the rest on to its darker shade; both halves give the accent at 0.25, so there
    // is no jump.
    QColor c = t < 0.25 ? mix(QColor(255, 255, 255), a, 4.0 * t) : mix(a, d, (t - 0.25) / 0.75);
    // Later slices also turn more transparent, down to 55 % at t = 1.
    c.setAlphaF(float(1.0 - 0.45 * t));
    return c;
}

double WaterfallView::timeStepMs(double t0Ms, double t1Ms)
{
    const double k = std::max(t1Ms - t0Ms, 1.0);
    // Keeps the labels few: a span of 250 ms gets steps of 50 ms.
    return k <= 120 ? 20.0 : k <= 300 ? 50.0 : k <= 600 ? 100.0 : 200.0;
}

std::vector<double> WaterfallView::gridFrequencies(double fmin, double fmax)
{
    std::vector<double> lines;
    // The small allowance at the top keeps the last line when the axis ends just short of it: with
    // fmax = 19990 the 20000 Hz line is still drawn.
    for (double hz : {20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0, 20000.0})
        if (hz >= fmin && hz <= 1.001 * fmax)
            lines.push_back(hz);
    return lines;
}

QRectF WaterfallView::plotRect() const
{
    const int f = fontMetrics().height();
    const int s = QFontMetrics(smallFont(font())).height();
    const int h = QFontMetrics(theme::headingFont(font())).height();
    // The plot starts below the taller of two things: the heading on the left, or the colour bar
    // with its time labels on the right.
    const double top = std::max(h + 6, s + 14) + 6;
    return QRectF(QPointF(52, top), QPointF(width() - 13, height() - f - 8));
}

QRect WaterfallView::barRect() const
{
    // A quarter of the width within limits: a view 800 pixels wide gets a bar of 200 starting at
    // 587.
    const int j = std::clamp(width() / 4, 120, 320);
    return QRect(width() - j - 13, 4, j, 8);
}

bool WaterfallView::captionShown() const
{
    const int w = fontMetrics().horizontalAdvance(tr("Colour = time after the start (ms)"));
    // What the left side takes up: the title, then the corner widget 12 pixels after it if there
    // is one, then 16 pixels of air.
    const int room = QFontMetrics(theme::headingFont(font())).horizontalAdvance(title_)
                     + (corner_ ? corner_->width() + 28 : 16);
    return barRect().left() - 10 - w > room;
}

void WaterfallView::changeEvent(QEvent* event)
{
    if (changesLook(event)) {
        // The size and ratio tests in paintEvent would not notice such a change, so the picture is
        // dropped here.
        picture_ = QPixmap();
        update();
    }
    QWidget::changeEvent(event);
}

void WaterfallView::paintEvent(QPaintEvent*)
{
    // The whole picture changes only with the data, the title or the size:
    // it is drawn once and copied at every paint after.
    const qreal dpr = devicePixelRatioF();
    // The corner's width decides whether the caption fits, and it can change without the view
    // being resized.
    const int cornerWidth = corner_ ? corner_->width() : -1;
    // The cached size is in device pixels. Both sides round size() * dpr in the same way, so a
    // fractional ratio does not cause a redraw at every paint.
    if (picture_.isNull() || picture_.size() != size() * dpr || pictureDpr_ != dpr || pictureCorner_ != cornerWidth) {
        picture_ = QPixmap(size() * dpr);
        // Set before the painter opens, so that paintPicture can work in the widget's own
        // coordinates.
        picture_.setDevicePixelRatio(dpr);
        picture_.fill(Qt::transparent);
        QPainter pp(&picture_);
        pp.setFont(font());
        paintPicture(pp);
        pictureDpr_ = dpr;
        pictureCorner_ = cornerWidth;
        ++picturePaints_;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
}

void WaterfallView::paintPicture(QPainter& p)
{
    const QRectF plot = plotRect();
    const QFont heading = theme::headingFont(font());
    const QFont small = smallFont(font());
    const int f = fontMetrics().height();
    const int s = QFontMetrics(small).height();
    const int h = QFontMetrics(heading).height();
    const QColor white(255, 255, 255);

    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x16, 0x19, 0x21));
    p.drawRoundedRect(plot.adjusted(-1, -1, 1, 1), 8, 8);
    p.setBrush(Qt::NoBrush);
    if (!title_.isEmpty()) {
        p.setFont(heading);
        p.setPen(white);
        p.drawText(QRectF(4, 0, 600, h + 6), Qt::AlignLeft | Qt::AlignVCenter, title_);
        p.setFont(font());
    }
    // Past this point the data is known to be non-empty and finite and the frequency span
    // positive, which the divisions below need.
    if (!drawable_ || plot.width() <= 0 || plot.height() <= 0)
        return;

    const auto& freqs = data_.frequencies;
    const double fmin = freqs.front(), fmax = freqs.back();
    const double logSpan = std::log(fmax / fmin);
    const double B = floor_;
    // Example: from 20 to 20000 Hz, 200 Hz lies a third of the way across.
    auto xOf = [&](double hz) { return plot.left() + plot.width() * std::log(hz / fmin) / logSpan; };
    // Levels are clamped to the axis, so anything above 0 dB runs along the top edge. With B =
    // -60, a level of -30 lies halfway up.
    auto yOf = [&](double v) { return plot.bottom() - (std::min(std::max(v, B), 0.0) - B) / (0.0 - B) * plot.height(); };

    // Grid.
    const QPen gridPen(QColor(255, 255, 255, 26), 1);
    for (double hz : gridFrequencies(fmin, fmax)) {
        const double x = xOf(hz);
        p.setPen(gridPen);
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        p.setPen(white);
        p.drawText(QRectF(x - 30, plot.bottom() + 2, 60, f), Qt::AlignHCenter | Qt::AlignTop, frequencyText(hz));
    }
    for (int k = 0; -10.0 * k >= B - 0.01 && k < kMaxLabels; ++k) {
        const double v = -10.0 * k;
        const double y = yOf(v);
        p.setPen(gridPen);
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(white);
        p.drawText(QRectF(0, y - 10, plot.left() - 6, 20), Qt::AlignRight | Qt::AlignVCenter, QString::number(v, 'g', 6));
    }

    // Slices, the last first, so the first lies on top.
    p.save();
    // Slightly larger than the plot, so that the thick first line is not cut in half where it runs
    // along the top edge.
    p.setClipRect(plot.adjusted(-1, -2, 1, 1));
    const int n = int(data_.levels.size());
    for (int k = n - 1; k >= 0; --k) {
        const auto& levels = data_.levels[std::size_t(k)];
        // setData only makes sure that the last slice has values; others may be empty or differ in
        // length from the frequencies.
        const std::size_t count = std::min(levels.size(), freqs.size());
        if (count == 0)
            continue;
        QPainterPath path;
        path.moveTo(xOf(freqs[0]), yOf(levels[0]));
        for (std::size_t i = 1; i < count; ++i)
            path.lineTo(xOf(freqs[i]), yOf(levels[i]));
        // A single slice takes the first colour, as k / (n - 1) would divide by zero.
        p.setPen(QPen(sliceColor(n < 2 ? 0.0 : double(k) / (n - 1)), k == 0 ? 2.2 : 1.1, Qt::SolidLine));
        strokeInPieces(p, path); // a whole polyline of this length strokes several times slower
    }
    p.restore();

    // Colour bar.
    const QRect bar = barRect();
    QLinearGradient gradient(bar.left(), 0, bar.right() + 1, 0);
    for (int i = 0; i <= 16; ++i) {
        QColor c = sliceColor(i / 16.0);
        // The bar shows the plain colours, without the transparency the slices have.
        c.setAlpha(255);
        gradient.setColorAt(i / 16.0, c);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(bar, gradient);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    p.drawRect(bar.adjusted(0, 0, -1, -1));

    // Time labels.
    p.setFont(small);
    const QFontMetrics sm(small);
    const double t0 = data_.times.front() * 1000.0, t1 = data_.times.back() * 1000.0;
    // At least 1 ms, so that a single slice does not lead to a division by zero.
    const double K = std::max(t1 - t0, 1.0);
    const double step = timeStepMs(t0, t1);
    double lastRight = -1e9;
    int labels = 0;
    // Starts at the first multiple of step not before t0: from 3 ms in steps of 20 that is 20. The
    // tiny offset keeps a t0 that rounding put just above a multiple from losing its label.
    for (double T = std::ceil(t0 / step - 1e-9) * step; T <= t1 + 0.01 && labels < kMaxLabels; T += step, ++labels) {
        const QString label = QString::number(T, 'f', 0);
        const int w = sm.horizontalAdvance(label);
        const int x = bar.left() + int(bar.width() * (T - t0) / K);
        // Centred on the mark, and allowed to overhang either end of the bar by about half its
        // width. The inner max keeps the upper bound from falling below the lower one, which
        // std::clamp does not allow.
        const int left = std::clamp(x - w / 2, bar.left() - w / 2, std::max(bar.left() - w / 2, bar.right() + 1 - w / 2 + 2));
        // A label closer than 6 pixels to the one before is left out together with its mark.
        if (left < lastRight + 6)
            continue;
        p.setPen(white);
        p.drawLine(x, bar.bottom() + 1, x, bar.bottom() + 2);
        p.drawText(QRect(left, bar.bottom() + 1 + 2, w + 2, s), Qt::AlignLeft | Qt::AlignTop, label);
        lastRight = left + w;
    }
    p.setFont(font());
    if (captionShown()) {
        const QString caption = tr("Colour = time after the start (ms)");
        const int w = fontMetrics().horizontalAdvance(caption);
        p.setPen(white);
        p.drawText(QRect(bar.left() - 10 - w, 0, w + 4, s + 14), Qt::AlignRight | Qt::AlignVCenter, caption);
    }
}

} // namespace zv::app
