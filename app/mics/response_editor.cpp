/*
 * Lets the user trace a frequency response by hand over a picture of a printed graph. In step 1
 * the mouse pans and zooms the picture and places two markers, whose frequencies and levels are
 * given through setMarkerValues. Every other step shows a logarithmic plot where mouse strokes set
 * one level in values_ for each frequency in grid_, so these two vectors must keep the same
 * length. Once the markers pass markersValid, pictureToPlot turns them into the scale and offset
 * that lay the picture under the curve. Setters and mouse handlers change this shared state and
 * ask for a repaint, while changed and markersChanged report edits to the outside.
 */
#include "app/mics/response_editor.h"

#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zv::app {

namespace {

const QColor background(0x16, 0x19, 0x21);
const QColor plotFill(0x25, 0x29, 0x35);
const QColor accent(0x2e, 0xd3, 0xbf);
const QColor markerAColor(0xff, 0x6b, 0x8b);
const QColor ink(0x14, 0x17, 0x1f);

QColor white(int alpha)
{
    return QColor(255, 255, 255, alpha);
}

// Rounds to one decimal, so a level of 1.26 dB becomes 1.3.
double round1(double v)
{
    return std::round(v * 10) / 10;
}

} // namespace

ResponseEditor::ResponseEditor(QWidget* parent) : QWidget(parent)
{
    // Without tracking, moves would arrive only while a button is held, and the read-out beside
    // the curve would not follow the pointer.
    setMouseTracking(true);
    // Tells Qt not to clear the widget before painting, so paintEvent has to fill the whole area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    grid_ = gridFor(pointsPerOctave_);
    values_.assign(grid_.size(), 0.0);
}

// Steps through i/n octaves on either side of 1000 Hz, so i = 0 puts 1 kHz itself in the grid for
// any n. With n = 1 the result runs from 31.25 Hz to 16 kHz.
std::vector<double> ResponseEditor::gridFor(int n)
{
    std::vector<double> grid;
    // The loop bounds are rounded outwards and the test below trims them. Its limits lie slightly
    // beyond 20 Hz and 20 kHz to keep near misses: n = 3 gives end points of about 19.7 Hz and
    // 20159 Hz.
    const int lo = static_cast<int>(std::floor(n * std::log2(0.02)));
    const int hi = static_cast<int>(std::ceil(n * std::log2(20.0)));
    for (int i = lo; i <= hi; ++i) {
        const double f = 1000.0 * std::exp2(static_cast<double>(i) / n);
        if (f >= 19.4 && f <= 20600)
            grid.push_back(f);
    }
    return grid;
}

QString ResponseEditor::frequencyText(double hz)
{
    if (hz >= 1000)
        return QString::number(hz / 1000, 'g', 3) + QLatin1Char('k');
    return QString::number(hz, 'g', 3);
}

void ResponseEditor::setStep(int step)
{
    step_ = step;
    update();
}

// Moves the drawn curve onto a grid of another density. The level at each new frequency is read
// from the old curve, and changed is not emitted.
void ResponseEditor::setPointsPerOctave(int n)
{
    n = std::clamp(n, 1, 48);
    // Must be taken before grid_ is replaced, because points() pairs the old frequencies with the
    // old levels.
    const dsp::MicCorrection curve(points());
    pointsPerOctave_ = n;
    grid_ = gridFor(n);
    values_.resize(grid_.size());
    for (std::size_t i = 0; i < grid_.size(); ++i)
        values_[i] = curve.points.empty() ? 0.0 : curve.gainDb(grid_[i]);
    update();
}

void ResponseEditor::setRangeDb(double range)
{
    // The range is a divisor in yForDb and pictureToPlot, so it must stay above zero. Levels
    // already in values_ are not clamped to a smaller range; they are only clipped when drawn.
    rangeDb_ = std::max(range, 3.0);
    update();
}

void ResponseEditor::setPictureOpacity(double opacity)
{
    pictureOpacity_ = std::clamp(opacity, 0.0, 1.0);
    update();
}

void ResponseEditor::setMarkerValues(double fA, double dbA, double fB, double dbB)
{
    fA_ = fA;
    dbA_ = dbA;
    fB_ = fB;
    dbB_ = dbB;
    update();
}

// The first picture, or one of another size, resets zoom and pan and puts the markers at default
// places: A low on the left, B high on the right, since picture y grows downwards. A null picture
// resets the view but leaves the markers alone and emits nothing.
void ResponseEditor::setPictures(const QImage& shown, const QImage& traced)
{
    // A new filter setting on the same picture keeps the lining up.
    const bool same = !shown_.isNull() && shown_.size() == shown.size();
    shown_ = shown;
    traced_ = traced;
    if (!same) {
        zoom_ = 1;
        pan_ = {};
        if (!shown_.isNull()) {
            markerA_ = QPointF(0.15 * shown_.width(), 0.8 * shown_.height());
            markerB_ = QPointF(0.85 * shown_.width(), 0.2 * shown_.height());
            emit markersChanged();
        }
    }
    update();
}

// Positions are in picture pixels, not widget pixels, and are taken as given; only dragging clamps
// them to the picture.
void ResponseEditor::setMarkerPositions(QPointF a, QPointF b)
{
    markerA_ = a;
    markerB_ = b;
    update();
    emit markersChanged();
}

// Reads the given curve at the grid frequencies, so detail finer than the grid is lost. Levels may
// exceed the visible range, and an empty curve gives a flat line.
void ResponseEditor::setCurve(const std::vector<dsp::MicCorrection::Point>& points)
{
    const dsp::MicCorrection curve(points);
    for (std::size_t i = 0; i < grid_.size(); ++i)
        values_[i] = curve.points.empty() ? 0.0 : curve.gainDb(grid_[i]);
    update();
    emit changed();
}

// Levels leave here rounded to 0.01 dB, for example 1.234 becomes 1.23; values_ itself keeps full
// precision.
std::vector<dsp::MicCorrection::Point> ResponseEditor::points() const
{
    std::vector<dsp::MicCorrection::Point> out(grid_.size());
    for (std::size_t i = 0; i < grid_.size(); ++i) {
        out[i].frequency = grid_[i];
        out[i].gainDb = std::round(values_[i] * 100) / 100;
    }
    return out;
}

// Shifts every level by the same amount, which keeps the shape of the curve. A curve reading 2 dB
// at 1 kHz moves down by 2 dB throughout.
void ResponseEditor::zeroAt1kHz()
{
    const dsp::MicCorrection curve(points());
    const double g = curve.points.empty() ? 0.0 : curve.gainDb(1000);
    for (double& v : values_)
        v -= g;
    update();
    emit changed();
}

void ResponseEditor::makeFlat()
{
    std::fill(values_.begin(), values_.end(), 0.0);
    update();
    emit changed();
}

// Guards the divisions and logarithms in pictureToPlot, so it must hold before that is called.
bool ResponseEditor::markersValid() const
{
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // frequencies.
    if (shown_.isNull() || !(fA_ > 0) || !(fB_ > 0))
        return false;
    // The frequencies must differ by a factor of about 1.26: 1000 and 1200 Hz (0.08) fail, 1000
    // and 1300 Hz (0.11) pass. The distances are in picture pixels; markers closer than that would
    // make the scale hinge on tiny movements.
    return std::abs(std::log10(fB_ / fA_)) > 0.1 && std::abs(dbB_ - dbA_) > 0.5 &&
           std::abs(markerB_.x() - markerA_.x()) > 4 && std::abs(markerB_.y() - markerA_.y()) > 4;
}

// Maps picture pixels to widget pixels in step 1: the largest scale that fits the frame, times the
// zoom, centred and then shifted by pan_. A 1600 x 600 picture in an 800 x 600 frame at zoom 1
// gets scale 0.5 and 150 pixels of space above and below.
QTransform ResponseEditor::pictureTransform() const
{
    if (shown_.isNull())
        return {};
    const QRectF frame = QRectF(rect()).adjusted(8, 8, -8, -8);
    const double pw = shown_.width(), ph = shown_.height();
    const double s = std::min(frame.height() / ph, frame.width() / pw) * zoom_;
    const double dx = frame.left() + (frame.width() - pw * s) / 2 + pan_.x();
    const double dy = frame.top() + (frame.height() - ph * s) / 2 + pan_.y();
    return QTransform(s, 0, 0, s, dx, dy);
}

QRectF ResponseEditor::plotRect() const
{
    const int fh = QFontMetrics(font()).height();
    // The left margin holds the level labels and the bottom one a line of frequency labels in the
    // current font.
    return QRectF(QPointF(52, 12), QPointF(width() - 16, height() - fh - 14));
}

// Places 20 Hz at the left edge, 20 kHz at the right and about 632 Hz halfway. Grid points just
// outside that span land slightly beyond the plot.
double ResponseEditor::xForFrequency(double hz) const
{
    const QRectF r = plotRect();
    return r.left() + r.width() * std::log(hz / 20) / std::log(1000.0);
}

QTransform ResponseEditor::pictureToPlot() const
{
    const QRectF r = plotRect();
    const double lfA = std::log10(fA_), lfB = std::log10(fB_);
    // log10 f = lfA + (x - xA) * sx; plot x = left + width * (log10 f - log10 20) / 3.
    const double sx = (lfB - lfA) / (markerB_.x() - markerA_.x());
    // With a plot 300 wide, A at x = 100 for 100 Hz and B at x = 300 for 10 kHz, sx is 0.01, ax is
    // 1 and cx is left - 30.1. A then lands at left + 69.9, where xForFrequency puts 100 Hz.
    const double ax = r.width() / 3 * sx;
    const double cx = r.left() + r.width() / 3 * (lfA - markerA_.x() * sx - std::log10(20.0));
    // dB = dbA + (y - yA) * sy; plot y = top + height * (range - dB) / (2 range).
    const double sy = (dbB_ - dbA_) / (markerB_.y() - markerA_.y());
    const double k = r.height() / (2 * rangeDb_);
    const double ay = -k * sy;
    const double cy = r.top() + k * (rangeDb_ - dbA_ + markerA_.y() * sy);
    return QTransform(ax, 0, 0, ay, cx, cy);
}

// Sets the levels of all grid points the stroke from a to b passes, both in widget pixels. Emits
// changed only if at least one point was reached.
void ResponseEditor::drawStroke(QPointF a, QPointF b)
{
    const QRectF r = plotRect();
    // Grid points are evenly spaced on the logarithmic axis, so the first gap stands for all.
    // Widening the stroke by half a gap lets a single click between two points still reach one.
    const double half =
        grid_.size() < 2 ? 4.0 : (xForFrequency(grid_[1]) - xForFrequency(grid_[0])) / 2;
    const double lo = std::min(a.x(), b.x()) - half, hi = std::max(a.x(), b.x()) + half;
    bool any = false;
    for (std::size_t i = 0; i < grid_.size(); ++i) {
        const double x = xForFrequency(grid_[i]);
        if (x < lo || x > hi)
            continue;
        double y = b.y();
        // For a click or a nearly vertical stroke the slope is useless or would divide by zero, so
        // the points take the end height. Otherwise the clamp on t holds the end heights for
        // points in the widened margin.
        if (std::abs(b.x() - a.x()) > 1) {
            const double t = std::clamp((x - a.x()) / (b.x() - a.x()), 0.0, 1.0);
            y = a.y() + (b.y() - a.y()) * t;
        }
        // The inverse of yForDb: with a range of 20 dB and a height of 400, a point 100 pixels
        // below the top gives 20 - 10 = 10 dB. The clamp lets a stroke run past the plot edge and
        // stay at the limit.
        const double v = rangeDb_ - (y - r.top()) / r.height() * 2 * rangeDb_;
        values_[i] = std::clamp(round1(v), -rangeDb_, rangeDb_);
        any = true;
    }
    if (any) {
        update();
        emit changed();
    }
}

void ResponseEditor::mousePressEvent(QMouseEvent* event)
{
    const QPointF pos = event->position();
    if (step_ == 1) {
        if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton) {
            panning_ = true;
            // Stores the pointer position less the current pan, so the first move continues from
            // there instead of jumping.
            panAnchor_ = pos - pan_;
        } else if (event->button() == Qt::LeftButton && !shown_.isNull()) {
            const QTransform t = pictureTransform();
            const QPointF d1 = t.map(markerA_) - pos, d2 = t.map(markerB_) - pos;
            // Takes the marker nearer on screen; squared distances suffice for comparing, and a
            // tie goes to A.
            grabbed_ = QPointF::dotProduct(d2, d2) < QPointF::dotProduct(d1, d1) ? 2 : 1;
            // Moves the grabbed marker under the pointer at once, without waiting for a real move.
            // It relies on grabbed_ being set already.
            mouseMoveEvent(event);
        }
        return;
    }
    if (event->button() == Qt::LeftButton) {
        drawing_ = true;
        last_ = pos;
        drawStroke(pos, pos);
    }
}

void ResponseEditor::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF pos = event->position();
    if (step_ == 1) {
        if (panning_) {
            pan_ = pos - panAnchor_;
            update();
        } else if (grabbed_ != 0 && (event->buttons() & Qt::LeftButton) && !shown_.isNull()) {
            // The marker is stored in picture pixels, so it stays on the same spot of the graph
            // when zoom, pan or widget size change.
            QPointF p = pictureTransform().inverted().map(pos);
            p.setX(std::clamp(p.x(), 0.0, static_cast<double>(shown_.width())));
            p.setY(std::clamp(p.y(), 0.0, static_cast<double>(shown_.height())));
            (grabbed_ == 1 ? markerA_ : markerB_) = p;
            update();
            emit markersChanged();
        }
        return;
    }
    if (drawing_ && (event->buttons() & Qt::LeftButton)) {
        // Joining the last position to this one fills the grid points a fast movement skips.
        drawStroke(last_, pos);
        last_ = pos;
    }
    // Repaints even when nothing is drawn, because the read-out in paintCurve follows the pointer.
    update();
}

// Releasing any button ends every drag. The repaint also removes the loupe, which is shown only
// while a marker is grabbed.
void ResponseEditor::mouseReleaseEvent(QMouseEvent*)
{
    drawing_ = false;
    grabbed_ = 0;
    panning_ = false;
    update();
}

void ResponseEditor::wheelEvent(QWheelEvent* event)
{
    if (step_ != 1 || shown_.isNull())
        return;
    const QPointF pos = event->position();
    // Remembers the picture point under the pointer before the zoom changes; the pan is then
    // corrected by how far it drifted, so it stays under the pointer.
    const QPointF p = pictureTransform().inverted().map(pos);
    // A usual wheel notch of 120 units zooms by 1.0015^120, about 1.2.
    zoom_ = std::clamp(zoom_ * std::pow(1.0015, event->angleDelta().y()), 1.0, 12.0);
    pan_ += pos - pictureTransform().map(p);
    // Fully zoomed out, the picture returns to the centre, undoing any earlier pan.
    if (zoom_ <= 1.0001)
        pan_ = {};
    update();
}

void ResponseEditor::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), background);
    if (step_ == 1)
        paintPicture(p);
    else
        paintCurve(p);
}

void ResponseEditor::paintPicture(QPainter& p)
{
    if (shown_.isNull()) {
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, tr("Open a picture of the response graph first."));
        return;
    }
    const QTransform t = pictureTransform();
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setTransform(t);
    p.drawImage(QPointF(0, 0), shown_);
    p.restore();
    drawMarker(p, t.map(markerA_), markerAColor,
               tr("A  %1 Hz, %2 dB").arg(frequencyText(fA_), QString::number(dbA_, 'g')));
    drawMarker(p, t.map(markerB_), accent,
               tr("B  %1 Hz, %2 dB").arg(frequencyText(fB_), QString::number(dbB_, 'g')));
    if (grabbed_ == 0)
        return;

    // The loupe shows the plain picture on white, where black grid lines stand out.
    const QPointF m = grabbed_ == 1 ? markerA_ : markerB_;
    const QPointF at = t.map(m);
    const QColor color = grabbed_ == 1 ? markerAColor : accent;
    // The loupe sits diagonally off the marker so it does not cover it, and changes side where it
    // would cross the right or bottom edge.
    QPointF c = at + QPointF(100, 100);
    if (c.x() + 70 > width())
        c.setX(at.x() - 100);
    if (c.y() + 70 > height())
        c.setY(at.y() - 100);
    QPainterPath circle;
    circle.addEllipse(c, 70, 70);
    p.save();
    p.setClipPath(circle);
    p.fillPath(circle, Qt::white);
    // Four times the present screen scale; the transform below puts the marker's picture point
    // exactly at the loupe's centre.
    const double s = t.m11() * 4;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The clip was set in widget pixels before this transform and keeps its place.
    p.setTransform(QTransform(s, 0, 0, s, c.x() - s * m.x(), c.y() - s * m.y()));
    const QImage& loupe = traced_.isNull() ? shown_ : traced_;
    // Only the part under the circle, so a large picture stays quick.
    const QRectF need = QRectF(m.x() - 70 / s - 2, m.y() - 70 / s - 2, 140 / s + 4, 140 / s + 4) & QRectF(loupe.rect());
    // Source and target are the same rectangle, so each pixel keeps its picture coordinates. This
    // requires traced_ to line up with shown_ pixel for pixel.
    p.drawImage(need, loupe, need);
    p.resetTransform();
    p.setPen(QPen(color, 1));
    p.drawLine(QPointF(c.x() - 70, c.y()), QPointF(c.x() + 70, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - 70), QPointF(c.x(), c.y() + 70));
    p.restore();
    p.setPen(QPen(QColor(0x30, 0x35, 0x45), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 70, 70);
}

void ResponseEditor::drawMarker(QPainter& p, QPointF at, const QColor& color, const QString& text)
{
    p.save();
    p.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.drawLine(QPointF(at.x(), 0), QPointF(at.x(), height()));
    p.drawLine(QPointF(0, at.y()), QPointF(width(), at.y()));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(at, 6, 6);
    const QRectF box(at + QPointF(10, -26), QSizeF(QFontMetrics(font()).horizontalAdvance(text) + 20, 22));
    p.drawRoundedRect(box, 8, 8);
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    p.setFont(bold);
    p.setPen(ink);
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
}

// Paints all that lies beneath the curve. Whatever it reads must also be part of the BackgroundKey
// built in paintCurve, or a change would not show.
void ResponseEditor::paintCurveBackground(QPainter& p)
{
    const QRectF r = plotRect();
    QPainterPath rounded;
    rounded.addRoundedRect(r, 10, 10);
    p.save();
    p.setClipPath(rounded);
    p.fillPath(rounded, plotFill);
    if (!shown_.isNull() && markersValid()) {
        // The smoothed mapping is kept on its own, so the opacity slider only re-blends it.
        const QTransform mapping = pictureToPlot();
        const QSize size = r.size().toSize();
        if (mappedPicture_.isNull() || mapping != mappedMapping_ || shown_.cacheKey() != mappedKey_ ||
            size != mappedPicture_.size()) {
            mappedPicture_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
            mappedPicture_.fill(Qt::transparent);
            QPainter mp(&mappedPicture_);
            mp.setRenderHint(QPainter::SmoothPixmapTransform);
            // The cached image covers only the plot, so the mapping is moved from widget
            // coordinates to the plot's own corner.
            mp.setTransform(mapping * QTransform::fromTranslate(-r.left(), -r.top()));
            mp.drawImage(QPointF(0, 0), shown_);
            mappedMapping_ = mapping;
            mappedKey_ = shown_.cacheKey();
        }
        p.save();
        p.setOpacity(pictureOpacity_);
        p.drawImage(r.topLeft(), mappedPicture_);
        p.restore();
    }
    for (int k = 1; k <= 4; ++k) {
        for (int j = 1; j <= 9; ++j) {
            const double f = j * std::pow(10.0, k);
            // The loops yield 10 Hz to 90 kHz; only 20 Hz to 20 kHz belongs on the axis. Decade
            // lines are drawn brighter.
            if (f < 20 || f > 20000)
                continue;
            const double x = xForFrequency(f);
            p.setPen(QPen(white(j == 1 ? 80 : 40), 1));
            p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        }
    }
    const std::vector<double> lines = levelLines();
    for (double v : lines) {
        p.setPen(v == 0 ? QPen(white(80), 1.5) : QPen(white(40), 1));
        p.drawLine(QPointF(r.left(), yForDb(v)), QPointF(r.right(), yForDb(v)));
    }
    p.setPen(QPen(white(22), 3, Qt::SolidLine, Qt::RoundCap));
    for (double f : grid_) {
        const double x = xForFrequency(f);
        p.drawLine(QPointF(x, r.top() + 6), QPointF(x, r.bottom() - 6));
    }
    p.restore();

    const int fh = QFontMetrics(font()).height();
    p.setPen(Qt::white);
    for (double f : {20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0, 20000.0}) {
        const double x = xForFrequency(f);
        p.drawText(QRectF(x - 30, r.bottom() + 4, 60, fh), Qt::AlignHCenter | Qt::AlignTop, frequencyText(f));
    }
    for (double v : lines)
        p.drawText(QRectF(0, yForDb(v) - 10, r.left() - 8, 20), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(v, 'g', 3));
}

// Lists the multiples of the step inside the range: 12 dB uses steps of 5 and gives -10, -5, 0, 5,
// 10. The small tolerances keep rounding from losing a line at either limit, and near-zero values
// become exactly 0 so the painter can pick out the zero line.
std::vector<double> ResponseEditor::levelLines() const
{
    const double stepDb = rangeDb_ <= 10 ? 2 : rangeDb_ <= 20 ? 5 : 10;
    std::vector<double> lines;
    const double first = std::ceil(-rangeDb_ / stepDb - 1e-9) * stepDb;
    for (double v = first; v <= rangeDb_ + 1e-9; v += stepDb)
        lines.push_back(std::abs(v) < 1e-9 ? 0.0 : v);
    return lines;
}

double ResponseEditor::yForDb(double v) const
{
    const QRectF r = plotRect();
    return r.top() + r.height() * (rangeDb_ - v) / (2 * rangeDb_);
}

void ResponseEditor::paintCurve(QPainter& p)
{
    // Plot, picture, grid and labels change far less often than the pointer
    // moves; smoothing a large picture alone takes longer than a frame.
    const bool picture = !shown_.isNull() && markersValid();
    // Without a usable picture the key holds neutral values, so moving markers that do not count
    // yet causes no rebuild. The curve is not in the key because it is drawn afresh over the
    // cached background.
    BackgroundKey key{size(), rangeDb_, pointsPerOctave_, picture ? shown_.cacheKey() : 0,
                      picture ? pictureToPlot() : QTransform(), pictureOpacity_, font()};
    if (background_.isNull() || !(key == backgroundKey_)) {
        // Sized in device pixels, with the ratio set next, so drawing stays in widget coordinates
        // yet is sharp on high-density screens.
        background_ = QImage(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
        background_.setDevicePixelRatio(devicePixelRatioF());
        background_.fill(Qt::transparent);
        QPainter bp(&background_);
        bp.setRenderHint(QPainter::Antialiasing);
        bp.setFont(font());
        paintCurveBackground(bp);
        backgroundKey_ = key;
    }
    p.drawImage(QPointF(0, 0), background_);

    const QRectF r = plotRect();
    QPainterPath rounded;
    rounded.addRoundedRect(r, 10, 10);
    p.save();
    p.setClipPath(rounded);
    QPainterPath curve;
    for (std::size_t i = 0; i < grid_.size(); ++i) {
        const QPointF pt(xForFrequency(grid_[i]), yForDb(values_[i]));
        if (i == 0)
            curve.moveTo(pt);
        else
            curve.lineTo(pt);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(accent, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(curve);
    // Denser grids get smaller dots.
    const double radius = pointsPerOctave_ < 7 ? 5 : pointsPerOctave_ <= 12 ? 3.5 : 2.5;
    p.setPen(QPen(ink, 1.5));
    p.setBrush(accent);
    for (std::size_t i = 0; i < grid_.size(); ++i)
        p.drawEllipse(QPointF(xForFrequency(grid_[i]), yForDb(values_[i])), radius, radius);
    p.restore();

    const int fh = QFontMetrics(font()).height();
    const QPointF hover = mapFromGlobal(QCursor::pos());
    if (!grid_.empty() && underMouse() && r.contains(hover)) {
        // The inverse of xForFrequency: halfway across gives 20 * 1000^0.5, about 632 Hz. The box
        // shows the position of the pointer, not the level of the curve there.
        const double f = 20 * std::pow(1000.0, (hover.x() - r.left()) / r.width());
        const double v = rangeDb_ - (hover.y() - r.top()) / r.height() * 2 * rangeDb_;
        const QRectF box(r.right() - 170, r.top() + 8, 160, fh + 8);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 150));
        p.drawRoundedRect(box, 8, 8);
        p.setPen(Qt::white);
        p.drawText(box, Qt::AlignCenter,
                   tr("%1 Hz   %2 dB").arg(frequencyText(f), QString::number(v, 'f', 1)));
    }
}

} // namespace zv::app
