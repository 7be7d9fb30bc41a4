/*
 * Checks the zoom and pan arithmetic on bare axis values first, then the object that drives it
 * through synthetic mouse, wheel and button events. The arithmetic tests are tables: each row
 * holds an input axis and the expected view, and the input is copied because the functions change
 * the axis in place. The event tests share a fixture with a logarithmic x axis, a linear y axis
 * and a fixed plot rectangle in pixels. Expected values there follow from turning a pixel position
 * into a fraction of the plot and then into a value of the current view.
 */
#include "app/graphs/graph_zoom.h"
#include "app/shell/language.h"

#include <QSettings>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QToolButton>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using zv::app::GraphZoom;

namespace {

// Packs one table row into an axis: min..max is the whole range and lo..hi the part in view.
// minSpan is a difference on a linear axis but a ratio hi / lo on a logarithmic one, so 1 means
// one unit there and 1.12 means 12 percent here. The linear rows pass 0 where no narrowest width
// is wanted.
GraphZoom::Axis axis(double min, double max, double lo, double hi, bool log, double minSpan)
{
    GraphZoom::Axis a;
    a.min = min;
    a.max = max;
    a.lo = lo;
    a.hi = hi;
    a.log = log;
    a.minSpan = minSpan;
    return a;
}

const double nan = std::numeric_limits<double>::quiet_NaN();

// lo and hi are the expected view after clamping. The last table row leaves them at 0 because it
// is checked by ratio and centre instead.
struct ClampCase {
    const char* what;
    GraphZoom::Axis in;
    double lo, hi;
};

TEST(GraphZoomMath, ClampRepairsImpossibleViews)
{
    // A view that merely sticks out is shifted with its width kept: -2..3 is 5 wide and becomes
    // 0..5. One wider than the range (-1..12 against 10) becomes the whole range. Widening comes
    // before shifting: 0..0.2 with minSpan 1 grows about 0.1 to -0.4..0.6 and then moves to 0..1.
    // On a log axis the ratio takes the place of the width, so 10..100 becomes 20..200.
    const ClampCase cases[] = {
        {"inside stays", axis(0, 10, 2, 5, false, 0), 2, 5},
        {"inverted -> full", axis(0, 10, 5, 2, false, 0), 0, 10},
        {"empty -> full", axis(0, 10, 3, 3, false, 0), 0, 10},
        {"nan -> full", axis(0, 10, nan, 3, false, 0), 0, 10},
        {"too wide -> full", axis(0, 10, -1, 12, false, 0), 0, 10},
        {"narrow widened about centre", axis(0, 10, 4.9, 5.1, false, 1), 4.5, 5.5},
        {"below shifted up", axis(0, 10, -2, 3, false, 0), 0, 5},
        {"above shifted down", axis(0, 10, 8, 12, false, 0), 6, 10},
        {"narrow at edge widened then shifted", axis(0, 10, 0, 0.2, false, 1), 0, 1},
        {"minSpan wider than range is capped", axis(0, 10, 4, 6, false, 50), 0, 10},
        {"log inside", axis(20, 20000, 100, 1000, true, 1.12), 100, 1000},
        {"log below shifted by ratio", axis(20, 20000, 10, 100, true, 1.12), 20, 200},
        {"log narrow widened to ratio", axis(20, 20000, 1000, 1001, true, 1.12), 0, 0},
    };
    for (const ClampCase& c : cases) {
        GraphZoom::Axis a = c.in;
        GraphZoom::clampAxis(a);
        // The row is picked by its label, so the two strings must stay equal. If one is changed
        // alone, the row falls through to the comparison with its unused zeros and fails.
        if (c.in.log && std::string(c.what) == "log narrow widened to ratio") {
            // Widened about the geometric centre to exactly the ratio 1.12.
            EXPECT_NEAR(a.hi / a.lo, 1.12, 1e-9) << c.what;
            EXPECT_NEAR(std::sqrt(a.hi * a.lo), std::sqrt(1000.0 * 1001.0), 1e-6) << c.what;
            continue;
        }
        EXPECT_NEAR(a.lo, c.lo, 1e-9) << c.what;
        EXPECT_NEAR(a.hi, c.hi, 1e-9) << c.what;
    }
}

TEST(GraphZoomMath, ClampGivesExactEndsAtTheFullRange)
{
    // Going through logarithms and back can miss an end by a rounding error, so these checks use
    // exact equality instead of a tolerance. Code that compares a view with its range relies on
    // such exact ends.
    GraphZoom::Axis a = axis(20, 20000, 10, 100, true, 1.12);
    GraphZoom::clampAxis(a);
    EXPECT_EQ(a.lo, 20.0); // exact, not 10^log10(20)
    // The ratio 20 is kept, so the view becomes 1000..20000 and its top must be exactly the
    // range's end.
    a = axis(20, 20000, 2000, 40000, true, 1.12);
    GraphZoom::clampAxis(a);
    EXPECT_EQ(a.hi, 20000.0);
}

// factor multiplies the width of the view, so values below 1 zoom in. anchor is the place that
// must not move, as a fraction of the view from lo: 0 is the low end, 1 the high end.
struct ZoomCase {
    const char* what;
    GraphZoom::Axis in;
    double factor, anchor, lo, hi;
};

TEST(GraphZoomMath, ZoomKeepsTheAnchorInPlace)
{
    // Limits apply after the zoom: 0..40 times 1.25 about its centre gives -5..45, which is
    // shifted to 0..50. In the quarter row the view spans four decades, 10^1 to 10^5, and the
    // anchor lies at 10^2. Half the width is two decades, a quarter of them below the anchor, so
    // the result is 10^1.5 to 10^3.5. In the last row a width of 1 is raised to the minimum of 5
    // about 50.
    const ZoomCase cases[] = {
        {"in about centre", axis(0, 100, 0, 100, false, 0), 0.8, 0.5, 10, 90},
        {"in about left", axis(0, 100, 0, 100, false, 0), 0.5, 0.0, 0, 50},
        {"in about right", axis(0, 100, 0, 100, false, 0), 0.5, 1.0, 50, 100},
        {"out clamps to full", axis(0, 100, 10, 90, false, 0), 1.25, 0.5, 0, 100},
        {"out at edge shifts", axis(0, 100, 0, 40, false, 0), 1.25, 0.5, 0, 50},
        {"log in about centre", axis(10, 100000, 10, 100000, true, 1.12), 0.5, 0.5, 100, 10000},
        {"log in about quarter", axis(10, 100000, 10, 100000, true, 1.12), 0.5, 0.25, 10 * std::pow(10, 0.5), 10 * std::pow(10, 2.5)},
        {"in stops at minSpan", axis(0, 100, 45, 55, false, 5), 0.1, 0.5, 47.5, 52.5},
    };
    for (const ZoomCase& c : cases) {
        GraphZoom::Axis a = c.in;
        GraphZoom::zoomAxis(a, c.factor, c.anchor);
        // The tolerance grows with the expected value, as log results reach 10000. The floor of
        // 1.0 keeps it from shrinking to zero where 0 is expected.
        EXPECT_NEAR(a.lo, c.lo, 1e-6 * std::max(1.0, c.lo)) << c.what;
        EXPECT_NEAR(a.hi, c.hi, 1e-6 * std::max(1.0, c.hi)) << c.what;
    }
}

TEST(GraphZoomMath, PanStopsAtTheEndsWithoutChangingWidth)
{
    // fraction is the shift measured in widths of the view, positive towards the high end. On a
    // log axis the width is counted in decades.
    struct PanCase {
        const char* what;
        GraphZoom::Axis in;
        double fraction, lo, hi;
    };
    // A shift that would pass an end is cut short instead of squeezing the view: 70..90 moved by 2
    // widths would reach 110..130, so it stops at 80..100. On the log axis 2000..10000 keeps its
    // ratio 5 and stops at 4000..20000. Half a width of 200..2000 is half a decade, which divides
    // both ends by the square root of 10.
    const PanCase cases[] = {
        {"up", axis(0, 100, 20, 40, false, 0), 0.5, 30, 50},
        {"down", axis(0, 100, 20, 40, false, 0), -0.5, 10, 30},
        {"up limited", axis(0, 100, 70, 90, false, 0), 2, 80, 100},
        {"down limited", axis(0, 100, 10, 30, false, 0), -3, 0, 20},
        {"log up limited", axis(20, 20000, 2000, 10000, true, 1.12), 3, 4000, 20000},
        {"log down", axis(20, 20000, 200, 2000, true, 1.12), -0.5, 200 / std::sqrt(10.0), 2000 / std::sqrt(10.0)},
    };
    for (const PanCase& c : cases) {
        GraphZoom::Axis a = c.in;
        GraphZoom::panAxis(a, c.fraction);
        // The added 1e-9 serves the row that expects 0, where the relative part alone would allow
        // no rounding error.
        EXPECT_NEAR(a.lo, c.lo, 1e-6 * c.lo + 1e-9) << c.what;
        EXPECT_NEAR(a.hi, c.hi, 1e-6 * c.hi) << c.what;
    }
}

class GraphZoomTest : public ::testing::Test {
protected:
    QWidget host;
    GraphZoom* zoom = new GraphZoom(&host);
    // Spans x 50..450 and y 20..220 in widget pixels. Pixel y grows downwards while values grow
    // upwards, so y 220 stands for the low end of the y axis.
    const QRectF plot{50, 20, 400, 200};

    // Both views start out whole: x at 20..20000 and y at -120..0. The tests below compare against
    // these numbers, so changing them here means recalculating the expectations.
    void SetUp() override
    {
        zoom->x.log = true;
        zoom->x.minSpan = 1.12;
        zoom->y.minSpan = 3;
        zoom->setXRange(20, 20000);
        zoom->setYRange(-120, 0);
    }
    // Buttons are found by their position in the bar's layout: 1 zooms x in, 2 and 3 act on y,
    // with 3 zooming in. Reordering the bar breaks the tests that use these numbers.
    QToolButton* button(int index) const
    {
        return qobject_cast<QToolButton*>(zoom->buttonBar()->layout()->itemAt(index)->widget());
    }
    void press(Qt::MouseButton b, QPointF p)
    {
        QMouseEvent e(QEvent::MouseButtonPress, p, p, b, b, Qt::NoModifier);
        zoom->handleMousePress(&e, plot);
    }
    // A move is not caused by a button, so the button argument is NoButton and the ones still held
    // go into the buttons argument.
    void move(QPointF p, Qt::MouseButtons held)
    {
        QMouseEvent e(QEvent::MouseMove, p, p, Qt::NoButton, held, Qt::NoModifier);
        zoom->handleMouseMove(&e, plot);
    }
    // The released button no longer counts as held, hence NoButton for the buttons. The result
    // tells whether the event was used.
    bool release(Qt::MouseButton b, QPointF p)
    {
        QMouseEvent e(QEvent::MouseButtonRelease, p, p, b, Qt::NoButton, Qt::NoModifier);
        return zoom->handleMouseRelease(&e, plot);
    }
    // Only the angle delta is filled in, while the pixel delta stays null. 120 is one notch of an
    // ordinary wheel, and a positive value zooms in.
    bool wheel(QPointF p, int delta, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWheelEvent e(p, p, QPoint(), QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase, false);
        return zoom->handleWheel(&e, plot);
    }
};

TEST_F(GraphZoomTest, ZoomInButtonStopsAtTheNarrowestRatioButStillSignals)
{
    QSignalSpy changed(zoom, &GraphZoom::changed);
    QSignalSpy xChanged(zoom, &GraphZoom::xChanged);
    // Far more clicks than needed: if each one leaves 0.8 of the width, as the y button does in
    // the next test, three decades reach the ratio 1.12 at the 19th click.
    for (int i = 0; i < 60; ++i)
        button(1)->click();
    EXPECT_NEAR(zoom->x.hi / zoom->x.lo, 1.12, 1e-9);
    const double lo = zoom->x.lo;
    // At the limit a click leaves the view where it is, yet both signals are still sent, which
    // makes 61 of each.
    button(1)->click();
    EXPECT_DOUBLE_EQ(zoom->x.lo, lo);
    EXPECT_EQ(changed.count(), 61);
    EXPECT_EQ(xChanged.count(), 61);
    // Centred in log space: the geometric centre of 20..20000.
    EXPECT_NEAR(std::sqrt(zoom->x.lo * zoom->x.hi), std::sqrt(20.0 * 20000.0), 1e-6);
}

TEST_F(GraphZoomTest, YButtonsDoNotSignalX)
{
    QSignalSpy xChanged(zoom, &GraphZoom::xChanged);
    // One click keeps 0.8 of the width about the centre: 120 becomes 96 around -60, so the view is
    // -108..-12.
    button(3)->click();
    EXPECT_NEAR(zoom->y.lo, -108, 1e-9);
    EXPECT_NEAR(zoom->y.hi, -12, 1e-9);
    button(2)->click();
    EXPECT_EQ(xChanged.count(), 0);
}

TEST_F(GraphZoomTest, SetRangeKeepsAZoomedViewAndFollowsAWholeOne)
{
    // The y view is whole at this point, so it takes over the new range. The x view below is
    // zoomed first, so it keeps its ratio of 10.
    zoom->setYRange(-100, 10);
    EXPECT_EQ(zoom->y.lo, -100.0);
    EXPECT_EQ(zoom->y.hi, 10.0);
    zoom->setXView(100, 1000);
    zoom->setXRange(200, 20000);
    EXPECT_NEAR(zoom->x.lo, 200, 1e-9); // clamped into the new range, width kept
    EXPECT_NEAR(zoom->x.hi, 2000, 1e-6);
}

TEST_F(GraphZoomTest, SetViewEmitsChangedOnlyAndShowAllSignalsXOnlyWhenZoomed)
{
    QSignalSpy changed(zoom, &GraphZoom::changed);
    QSignalSpy xChanged(zoom, &GraphZoom::xChanged);
    // Setting the x view from code sends changed but not xChanged. Several zoom objects can
    // therefore be kept in step from xChanged without answering each other for ever.
    zoom->setXView(100, 1000);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(xChanged.count(), 0);
    zoom->showAll();
    EXPECT_EQ(xChanged.count(), 1);
    // The view is already whole, so xChanged stays at 1, while changed is sent again and reaches
    // 3.
    zoom->showAll();
    EXPECT_EQ(xChanged.count(), 1);
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(GraphZoomTest, RubberBandZoomsOnlyTheAxesItIsWideEnoughFor)
{
    // With a linear range of 400 over a plot 400 pixels wide, one pixel is one unit: pixel 150 is
    // value 100 and pixel 190 is value 140.
    zoom->x.log = false;
    zoom->setXRange(0, 400);
    zoom->setXView(0, 400);
    QSignalSpy xChanged(zoom, &GraphZoom::xChanged);
    press(Qt::LeftButton, {150, 100});
    EXPECT_EQ(zoom->mode(), 1);
    // The band is 40 pixels wide but only 3 high, so the release zooms x and leaves y alone.
    move({190, 103}, Qt::LeftButton);
    EXPECT_EQ(zoom->band(), QRectF(150, 100, 40, 3));
    EXPECT_TRUE(release(Qt::LeftButton, {190, 103}));
    EXPECT_TRUE(zoom->band().isNull());
    EXPECT_NEAR(zoom->x.lo, 100, 1e-9);
    EXPECT_NEAR(zoom->x.hi, 140, 1e-9);
    EXPECT_EQ(zoom->y.lo, -120.0);
    EXPECT_EQ(xChanged.count(), 1);

    // At 3 by 3 pixels the band is too small for either axis, as after a click with a slightly
    // unsteady hand. The view stays and no signal is sent.
    press(Qt::LeftButton, {150, 100});
    release(Qt::LeftButton, {153, 103});
    EXPECT_NEAR(zoom->x.lo, 100, 1e-9);
    EXPECT_EQ(zoom->y.lo, -120.0);
    EXPECT_EQ(xChanged.count(), 1);

    // A tall band zooms y: plot bottom 220, band from y 70 to 170.
    press(Qt::LeftButton, {100, 70});
    release(Qt::LeftButton, {102, 170});
    // Pixel 170 lies 50 of 200 pixels above the bottom, which gives -90, and pixel 70 lies 150
    // above it, which gives -30.
    EXPECT_NEAR(zoom->y.lo, -120 + 50.0 / 200 * 120, 1e-9);
    EXPECT_NEAR(zoom->y.hi, -120 + 150.0 / 200 * 120, 1e-9);
}

TEST_F(GraphZoomTest, PanFollowsThePointerAndStopsAtTheEnds)
{
    zoom->setYView(-60, -20);
    press(Qt::RightButton, {200, 100});
    EXPECT_EQ(zoom->mode(), 2);
    move({200, 150}, Qt::RightButton); // down by a quarter of the plot: levels move up
    EXPECT_NEAR(zoom->y.lo, -50, 1e-9);
    EXPECT_NEAR(zoom->y.hi, -10, 1e-9);
    // The pointer is now 300 pixels below the press, one and a half views or 60 units. The upper
    // end stops the view at 0 with its width of 40 kept.
    move({200, 400}, Qt::RightButton);
    EXPECT_NEAR(zoom->y.lo, -40, 1e-9);
    EXPECT_EQ(zoom->y.hi, 0.0);
    EXPECT_TRUE(release(Qt::RightButton, {200, 400}));
    EXPECT_EQ(zoom->mode(), 0);
}

TEST_F(GraphZoomTest, PressOutsideThePlotOrWithOtherButtonsIsNotUsed)
{
    QMouseEvent outside(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(zoom->handleMousePress(&outside, plot));
    QMouseEvent back(QEvent::MouseButtonPress, QPointF(100, 100), QPointF(100, 100), Qt::BackButton,
                     Qt::BackButton, Qt::NoModifier);
    EXPECT_FALSE(zoom->handleMousePress(&back, plot));
    // No button was pressed before, so there is no drag to continue and the move is reported as
    // not used.
    QMouseEvent moveOnly(QEvent::MouseMove, QPointF(100, 100), QPointF(100, 100), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
    EXPECT_FALSE(zoom->handleMouseMove(&moveOnly, plot));
}

TEST_F(GraphZoomTest, WheelChoosesTheAxisByPointerPlace)
{
    struct WheelCase {
        const char* what;
        QPointF at;
        Qt::KeyboardModifiers mods;
        int axis; // 0 x, 1 y, -1 not used
    };
    // The plot decides first: inside it the wheel acts on x, or on y with shift. Below it x is
    // zoomed even with shift held, and left of it y. The corner and the strip above belong to
    // neither axis.
    const WheelCase cases[] = {
        {"inside", {250, 120}, Qt::NoModifier, 0},
        {"inside with shift", {250, 120}, Qt::ShiftModifier, 1},
        {"labels below, shift held", {250, 235}, Qt::ShiftModifier, 0},
        {"labels left", {20, 120}, Qt::NoModifier, 1},
        {"corner below-left", {20, 235}, Qt::NoModifier, -1},
        {"above", {250, 5}, Qt::NoModifier, -1},
    };
    for (const WheelCase& c : cases) {
        // Each row starts from whole views, so a low end that has moved shows which axis was
        // zoomed.
        zoom->showAll();
        const bool used = wheel(c.at, 120, c.mods);
        EXPECT_EQ(used, c.axis >= 0) << c.what;
        EXPECT_EQ(zoom->x.lo != 20.0, c.axis == 0) << c.what;
        EXPECT_EQ(zoom->y.lo != -120.0, c.axis == 1) << c.what;
    }
}

TEST_F(GraphZoomTest, WheelKeepsTheValueUnderThePointer)
{
    zoom->x.log = false;
    zoom->setXRange(0, 400);
    zoom->setXView(0, 400);
    // Pixel 150 is a quarter of the way across the plot. One notch shrinks the width to 320, and
    // keeping 100 at that quarter gives 20..340.
    wheel({150, 120}, 120); // value 100 under the pointer
    EXPECT_NEAR(zoom->x.lo + 0.25 * (zoom->x.hi - zoom->x.lo), 100, 1e-9);
    EXPECT_NEAR(zoom->x.hi - zoom->x.lo, 320, 1e-9);
    wheel({150, 120}, -120);
    EXPECT_NEAR(zoom->x.hi - zoom->x.lo, 400, 1e-9);
    // A wheel event without vertical movement is not used.
    EXPECT_FALSE(wheel({150, 120}, 0));
}

TEST_F(GraphZoomTest, OnlyALeftDoubleClickInThePlotShowsAll)
{
    zoom->setXView(100, 1000);
    QMouseEvent right(QEvent::MouseButtonDblClick, QPointF(100, 100), QPointF(100, 100), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    EXPECT_FALSE(zoom->handleDoubleClick(&right, plot));
    EXPECT_NEAR(zoom->x.lo, 100, 1e-9);
    QMouseEvent left(QEvent::MouseButtonDblClick, QPointF(100, 100), QPointF(100, 100), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(zoom->handleDoubleClick(&left, plot));
    EXPECT_EQ(zoom->x.lo, 20.0);
}

TEST_F(GraphZoomTest, BarShowsOnHoverUntilTakenAndIsPlacedInsideThePlot)
{
    host.resize(500, 260);
    // The host must be shown, because a child of a hidden window never counts as visible.
    host.show();
    QWidget* bar = zoom->buttonBar();
    EXPECT_FALSE(bar->isVisible());
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&host, &enter);
    EXPECT_TRUE(bar->isVisible());
    zoom->placeButtons(plot);
    // The bar keeps 6 pixels from the plot's right and bottom edges. QRect::right() and bottom()
    // name the last pixel inside, hence the + 1: the edges are 444 and 214.
    EXPECT_EQ(bar->geometry().right() + 1, int(plot.right()) - 6);
    EXPECT_EQ(bar->geometry().bottom() + 1, int(plot.bottom()) - 6);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&host, &leave);
    EXPECT_FALSE(bar->isVisible());

    QWidget row;
    // Once taken, the bar belongs to its new place: placeButtons() no longer moves it and leaving
    // the host no longer hides it.
    QWidget* taken = zoom->takeButtons();
    taken->setParent(&row);
    taken->move(3, 4);
    zoom->placeButtons(plot);
    EXPECT_EQ(taken->pos(), QPoint(3, 4));
    QCoreApplication::sendEvent(&host, &leave);
    // isHidden() is asked instead of isVisible(), since row is never shown and isVisible() would
    // be false in any case.
    EXPECT_FALSE(taken->isHidden());
}

TEST_F(GraphZoomTest, FitActionMakesOneButtonBeforeWholeRange)
{
    int first = 0;
    int second = 0;
    zoom->setFitAction([&] { ++first; });
    // A second action replaces the first and reuses its button. The bar thus has six items, with
    // the fit button at index 4.
    zoom->setFitAction([&] { ++second; });
    auto* layout = zoom->buttonBar()->layout();
    EXPECT_EQ(layout->count(), 6);
    EXPECT_EQ(layout->itemAt(4)->widget(), zoom->fitButton());
    zoom->fitButton()->click();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(zoom->fitButton()->toolTip(), QStringLiteral("Vertical: fit to the lines shown now"));
}

TEST_F(GraphZoomTest, TooltipsFollowTheLanguage)
{
    zoom->setFitAction([] {});
    zv::app::Language language;
    language.setLanguage(QStringLiteral("ja"));
    // The language change reaches widgets as a posted event, so it is delivered here before the
    // tooltips are read.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(button(1)->toolTip(), QStringLiteral("横方向：拡大"));
    EXPECT_EQ(zoom->fitButton()->toolTip(), QStringLiteral("縦方向：表示中の線に合わせる"));
    language.setLanguage(QStringLiteral("en"));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(button(1)->toolTip(), QStringLiteral("Horizontal: zoom in"));
    // Clears the stored choice so that later tests do not start with it.
    QSettings().remove(QStringLiteral("ui/language"));
}

} // namespace
