/*
 * Holds the visible part of a graph's two axes and changes it by buttons, rubber band, dragging,
 * wheel and double-click. The host passes its mouse events and plot rectangle to the handle
 * methods, which return whether they used the event; the event filter sees to the button bar and
 * language changes. Changes of the view are limited by clampAxis(), which works on log10 values
 * for logarithmic axes. changed() then reports a new view or band, and xChanged() adds the
 * horizontal range when a user action may have moved it.
 */
#include "app/graphs/graph_zoom.h"

#include "app/graphs/graph_window.h"
#include "app/shell/theme.h"

#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QToolButton>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace zv::app {

namespace {

QToolButton* makeButton(QWidget* bar)
{
    auto* button = new QToolButton(bar);
    theme::setIconRole(button);
    button->setAutoRaise(true);
    return button;
}

} // namespace

GraphZoom::GraphZoom(QWidget* host)
    : QObject(host)
    , host_(host)
{
    bar_ = new QWidget(host);
    // The bar stays hidden until the pointer enters the host or takeButtons() hands it out.
    bar_->hide();
    auto* layout = new QHBoxLayout(bar_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    xOut_ = makeButton(bar_);
    xIn_ = makeButton(bar_);
    yOut_ = makeButton(bar_);
    yIn_ = makeButton(bar_);
    all_ = makeButton(bar_);
    for (QToolButton* b : {xOut_, xIn_, yOut_, yIn_, all_})
        layout->addWidget(b);
    // 1.25 and 0.8 are reciprocal, so one step out and one step in give the old view back unless a
    // limit was hit.
    connect(xOut_, &QToolButton::clicked, this, [this] { zoomButton(true, 1.25); });
    connect(xIn_, &QToolButton::clicked, this, [this] { zoomButton(true, 0.8); });
    connect(yOut_, &QToolButton::clicked, this, [this] { zoomButton(false, 1.25); });
    connect(yIn_, &QToolButton::clicked, this, [this] { zoomButton(false, 0.8); });
    connect(all_, &QToolButton::clicked, this, &GraphZoom::showAll);
    retranslate();
    host->installEventFilter(this);
}

double GraphZoom::toAxis(const Axis& axis, double value)
{
    // The floor keeps zero and negative values from giving minus infinity or NaN; they all become
    // -12.
    return axis.log ? std::log10(std::max(value, 1e-12)) : value;
}

double GraphZoom::fromAxis(const Axis& axis, double value)
{
    return axis.log ? std::pow(10.0, value) : value;
}

// Brings lo and hi back inside min and max and keeps the view from getting narrower than minSpan.
// A view that is reversed, empty, NaN or at least as wide as the full range becomes the full
// range. It expects min to be below max.
void GraphZoom::clampAxis(Axis& axis)
{
    const double c = toAxis(axis, axis.min);
    const double d = toAxis(axis, axis.max);
    double f = toAxis(axis, axis.lo);
    double e = toAxis(axis, axis.hi);
    // The negated comparison also catches NaN.
    if (!(e > f) || e - f >= d - c) {
        axis.lo = axis.min;
        axis.hi = axis.max;
        return;
    }
    // On a logarithmic axis minSpan is a ratio: 2 means one octave, about 0.301 in log10. The
    // floor of 1.0001 keeps the logarithm above zero.
    double s = axis.log ? std::log10(std::max(axis.minSpan, 1.0001)) : axis.minSpan;
    s = std::min(s, d - c);
    // Too narrow a view is widened around its middle, which may push it over an end; the shifts
    // below then correct that.
    if (e - f < s) {
        const double mid = (e + f) / 2;
        f = mid - s / 2;
        e = mid + s / 2;
    }
    // The whole view is shifted so that its width survives: with a range of 0 to 100, a view of
    // -10 to 30 becomes 0 to 40.
    if (f < c) {
        e += c - f;
        f = c;
    }
    if (e > d) {
        f -= e - d;
        e = d;
    }
    // At an end the stored limit is used, because a trip through log10 and pow may not return the
    // same number, and the tests for a whole view compare exactly.
    axis.lo = f <= c ? axis.min : fromAxis(axis, f);
    axis.hi = e >= d ? axis.max : fromAxis(axis, e);
}

// Scales the width by factor while the value at anchor, a fraction from lo (0) to hi (1), keeps
// its place. A view of 0 to 100 with factor 0.8 and anchor 0.25 becomes 5 to 85, and 25 is still a
// quarter of the way in.
void GraphZoom::zoomAxis(Axis& axis, double factor, double anchor)
{
    const double l = toAxis(axis, axis.lo);
    const double h = toAxis(axis, axis.hi);
    const double w = h - l;
    const double nl = l + anchor * w - anchor * w * factor;
    axis.lo = fromAxis(axis, nl);
    axis.hi = fromAxis(axis, nl + w * factor);
    clampAxis(axis);
}

// Shifts the view by a fraction of its own width and stops at the ends without shrinking. In a
// range of 0 to 100, the view 60 to 90 moved by 0.5 asks for 15, gets 10 and ends at 70 to 100.
void GraphZoom::panAxis(Axis& axis, double fraction)
{
    const double c = toAxis(axis, axis.min);
    const double d = toAxis(axis, axis.max);
    const double l = toAxis(axis, axis.lo);
    const double h = toAxis(axis, axis.hi);
    double shift = (h - l) * fraction;
    shift = std::min(shift, d - h);
    shift = std::max(shift, c - l);
    // Keep the ends exact when the shift is nil so the view does not drift.
    if (shift != 0) {
        axis.lo = fromAxis(axis, l + shift);
        axis.hi = fromAxis(axis, h + shift);
    }
    clampAxis(axis);
}

namespace {

void setRange(GraphZoom::Axis& axis, double min, double max)
{
    // Tested against the old limits before they are overwritten. A whole view follows the new
    // range, while a zoomed one keeps its values as far as they fit: 20 to 40 under a new range of
    // 30 to 200 becomes 30 to 50, if minSpan allows it.
    const bool whole = axis.lo == axis.min && axis.hi == axis.max;
    axis.min = min;
    axis.max = max;
    if (whole) {
        axis.lo = min;
        axis.hi = max;
    }
    GraphZoom::clampAxis(axis);
}

} // namespace

// Neither range setter emits a signal, unlike the view setters below.
void GraphZoom::setXRange(double min, double max) { setRange(x, min, max); }
void GraphZoom::setYRange(double min, double max) { setRange(y, min, max); }

// Emits changed() but not xChanged(), so a slot that passes xChanged() on to another graph through
// this method sets off no further xChanged(). Reversed or NaN limits show the full range.
void GraphZoom::setXView(double lo, double hi)
{
    x.lo = lo;
    x.hi = hi;
    clampAxis(x);
    emit changed();
}

void GraphZoom::setYView(double lo, double hi)
{
    y.lo = lo;
    y.hi = hi;
    clampAxis(y);
    emit changed();
}

void GraphZoom::showAll()
{
    // Read before the reset, so that xChanged() is left out when the horizontal view was whole
    // already.
    const bool xWhole = x.lo == x.min && x.hi == x.max;
    x.lo = x.min;
    x.hi = x.max;
    y.lo = y.min;
    y.hi = y.max;
    emit changed();
    if (!xWhole)
        emit xChanged(x.lo, x.hi);
}

void GraphZoom::zoomButton(bool onX, double factor)
{
    // Anchor 0.5 is the middle on the axis scale: for a logarithmic view of 20 to 20000 that is
    // about 632.
    zoomAxis(onX ? x : y, factor, 0.5);
    emit changed();
    if (onX)
        emit xChanged(x.lo, x.hi);
}

// Hands the bar to the caller to place. From then on taken_ stops placeButtons() and the showing
// and hiding on enter and leave.
QWidget* GraphZoom::takeButtons()
{
    taken_ = true;
    bar_->show();
    return bar_;
}

void GraphZoom::setFitAction(std::function<void()> fit)
{
    fit_ = std::move(fit);
    // The button is made once, just before the whole-range button. Later calls only replace fit_,
    // which the click reads afresh; an empty function makes the click do nothing.
    if (!fitButton_) {
        fitButton_ = makeButton(bar_);
        auto* layout = static_cast<QHBoxLayout*>(bar_->layout());
        layout->insertWidget(layout->indexOf(all_), fitButton_);
        connect(fitButton_, &QToolButton::clicked, this, [this] {
            if (fit_)
                fit_();
        });
    }
    retranslate();
}

void GraphZoom::placeButtons(const QRectF& plot)
{
    if (taken_)
        return;
    // The size has to be current before the move, which puts the bar 6 px inside the lower right
    // corner of the plot. A bar 150 wide in a plot ending at 500 starts at 344.
    bar_->adjustSize();
    bar_->move(int(plot.right()) - bar_->width() - 6, int(plot.bottom()) - bar_->height() - 6);
    bar_->raise();
}

void GraphZoom::retranslate()
{
    xOut_->setIcon(toolIcon(1));
    xOut_->setToolTip(tr("Horizontal: zoom out"));
    xIn_->setIcon(toolIcon(0));
    xIn_->setToolTip(tr("Horizontal: zoom in"));
    yOut_->setIcon(toolIcon(3));
    yOut_->setToolTip(tr("Vertical: zoom out"));
    yIn_->setIcon(toolIcon(2));
    yIn_->setToolTip(tr("Vertical: zoom in"));
    if (fitButton_) {
        fitButton_->setIcon(toolIcon(6));
        fitButton_->setToolTip(tr("Vertical: fit to the lines shown now"));
    }
    all_->setIcon(toolIcon(4));
    all_->setToolTip(tr("Show the whole range again (or double-click the graph)"));
    // Showing or adding a button changes the width the bar needs.
    bar_->adjustSize();
}

QRectF GraphZoom::bandRect(const QPointF& to, const QRectF& plot) const
{
    // Normalizing allows a drag in any direction, and the intersection cuts off what lies outside
    // the plot.
    return QRectF(pressPos_, to).normalized().intersected(plot);
}

// Starts a gesture inside the plot: mode_ 1 draws a band, 2 pans and 0 means none. Move and
// release do nothing until a press was accepted here.
bool GraphZoom::handleMousePress(QMouseEvent* event, const QRectF& plot)
{
    const QPointF p = event->position();
    if (!plot.contains(p))
        return false;
    if (event->button() == Qt::LeftButton)
        mode_ = 1;
    else if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton)
        mode_ = 2;
    else
        return false;
    pressPos_ = p;
    lastPos_ = p;
    band_ = QRectF();
    return true;
}

bool GraphZoom::handleMouseMove(QMouseEvent* event, const QRectF& plot)
{
    if (mode_ == 0)
        return false;
    const QPointF p = event->position();
    if (mode_ == 1) {
        band_ = bandRect(p, plot);
        emit changed();
    } else {
        // Steps are fractions of the plot, as panAxis() expects. Dragging right lowers the x view,
        // so the curve follows the pointer; y has the opposite sign because pixels count
        // downwards. 40 px to the right in a plot 400 wide shifts the view by a tenth of its
        // width.
        const double dx = (p.x() - lastPos_.x()) / plot.width();
        const double dy = (p.y() - lastPos_.y()) / plot.height();
        panAxis(x, -dx);
        panAxis(y, dy);
        emit changed();
        if (dx != 0)
            emit xChanged(x.lo, x.hi);
    }
    lastPos_ = p;
    return true;
}

bool GraphZoom::handleMouseRelease(QMouseEvent* event, const QRectF& plot)
{
    if (mode_ == 0)
        return false;
    const int was = mode_;
    mode_ = 0;
    // Panning was applied during the moves, so nothing is left to do.
    if (was == 2)
        return true;
    const QRectF r = bandRect(event->position(), plot);
    band_ = QRectF();
    bool zoomedX = false;
    // Each direction needs 6 px of its own: a plain click zooms nothing, and a wide flat band
    // zooms only horizontally.
    if (r.width() >= 6) {
        const double l = toAxis(x, x.lo);
        const double h = toAxis(x, x.hi);
        // Maps the band's edges to the view: with 0 to 100 shown in a plot from 50 to 450, a band
        // from 150 to 250 gives 25 to 50.
        const double nl = l + (r.left() - plot.left()) / plot.width() * (h - l);
        const double nh = l + (r.right() - plot.left()) / plot.width() * (h - l);
        x.lo = fromAxis(x, nl);
        x.hi = fromAxis(x, nh);
        clampAxis(x);
        zoomedX = true;
    }
    if (r.height() >= 6) {
        const double l = toAxis(y, y.lo);
        const double h = toAxis(y, y.hi);
        // Measured up from the bottom, where lo is drawn, so the band's lower edge gives the new
        // lo.
        const double nl = l + (plot.bottom() - r.bottom()) / plot.height() * (h - l);
        const double nh = l + (plot.bottom() - r.top()) / plot.height() * (h - l);
        y.lo = fromAxis(y, nl);
        y.hi = fromAxis(y, nh);
        clampAxis(y);
    }
    // Emitted even without a zoom, since the cleared band has to disappear.
    emit changed();
    if (zoomedX)
        emit xChanged(x.lo, x.hi);
    return true;
}

bool GraphZoom::handleDoubleClick(QMouseEvent* event, const QRectF& plot)
{
    if (event->button() != Qt::LeftButton || !plot.contains(event->position()))
        return false;
    // Ends the gesture, so the release that follows the double-click is ignored.
    mode_ = 0;
    band_ = QRectF();
    showAll();
    return true;
}

bool GraphZoom::handleWheel(QWheelEvent* event, const QRectF& plot)
{
    int delta = event->angleDelta().y();
    if (delta == 0)
        delta = event->angleDelta().x();
    if (delta == 0)
        return false;
    const QPointF p = event->position();
    const bool betweenTopBottom = p.y() >= plot.top() && p.y() <= plot.bottom();
    const bool betweenLeftRight = p.x() >= plot.left() && p.x() <= plot.right();
    bool onX;
    // Left of the plot the wheel zooms y, below it x. Inside it zooms x, or y with Shift held;
    // elsewhere the event is left alone.
    if (p.x() < plot.left() && betweenTopBottom)
        onX = false;
    else if (p.y() > plot.bottom() && betweenLeftRight)
        onX = true;
    else if (plot.contains(p))
        onX = !(event->modifiers() & Qt::ShiftModifier);
    else
        return false;
    // A usual wheel notch is 120: one gives 0.8, two give 0.64 and one backwards gives 1.25. Finer
    // steps zoom in proportion.
    const double factor = std::pow(0.8, delta / 120.0);
    if (onX) {
        const double anchor = std::clamp((p.x() - plot.left()) / plot.width(), 0.0, 1.0);
        // The value under the pointer stays put. A plot without width can make the anchor NaN,
        // which clamp() lets through, so the middle is used.
        zoomAxis(x, factor, std::isfinite(anchor) ? anchor : 0.5);
    } else {
        const double anchor = std::clamp((plot.bottom() - p.y()) / plot.height(), 0.0, 1.0);
        zoomAxis(y, factor, std::isfinite(anchor) ? anchor : 0.5);
    }
    event->accept();
    emit changed();
    if (onX)
        emit xChanged(x.lo, x.hi);
    return true;
}

bool GraphZoom::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == host_) {
        switch (event->type()) {
        case QEvent::Enter:
            if (!taken_)
                bar_->show();
            break;
        case QEvent::Leave:
            // The bar stays while the pointer is over it, or it would vanish just as it is about
            // to be clicked.
            if (!taken_ && !bar_->rect().contains(bar_->mapFromGlobal(QCursor::pos())))
                bar_->hide();
            break;
        case QEvent::LanguageChange:
            retranslate();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zv::app
