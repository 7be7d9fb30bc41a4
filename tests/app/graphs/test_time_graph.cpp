/*
 * Checks a TimeGraph through three kinds of result: numbers it reports (grid steps, labels, view
 * limits, path points), pixels it paints, and how often it paints. Each test builds its own graph,
 * gives it a size and ranges, then curves or texts, and reads the result back. Size and ranges
 * come first where the result depends on pixels per second or per value. The tests that count
 * paints show the graph, let pending events run out and set the counter to zero before the step
 * they measure.
 */
#include "app/graphs/graph_zoom.h"
#include "app/graphs/time_graph.h"
#include "support/paint_counter.h"
#include "graph_pixels.h"
#include "wait_for.h"

#include <QApplication>
#include <QEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using zv::app::TimeGraph;

namespace {

// A graph whose plot is exactly `plotWidth` x `plotHeight` pixels.
void sizePlot(TimeGraph& g, int plotWidth, int plotHeight)
{
    // The 48 and 12 are the margins left and right of the plot, which the layout test expects too:
    // a graph 500 wide has its plot from 48 to 488. What lies above and below is measured with
    // plotRect instead: a plot 60 high in a height of 100 would leave 40.
    g.resize(48 + plotWidth + 12, 100);
    const QRectF p = g.plotRect();
    g.resize(48 + plotWidth + 12, int(100 - p.height()) + plotHeight);
}

// A flat line at zero in pure red, the colour the pixel searches look for. Tests that need a spike
// or a later start change the samples or t0 afterwards.
TimeGraph::Curve curve(size_t n, double dt = 1.0 / 48000)
{
    TimeGraph::Curve c;
    c.samples.assign(n, 0.f);
    c.dt = dt;
    c.color = QColor(255, 0, 0);
    c.width = 1;
    return c;
}

TEST(TimeGraphGrid, NiceSteps)
{
    // The quotient of span and divisions is rounded up to 1, 2 or 5 times a power of ten: 100 /
    // 3.75 is 26.7 and gives 50, while 0.3 / 3 already fits and stays 0.1.
    const struct {
        double span, divisions, step;
    } cases[] = {{1, 5, 0.2}, {0.03, 4, 0.01}, {100, 3.75, 50}, {7, 2, 5}, {0.3, 3, 0.1}, {12, 1, 20}};
    for (const auto& c : cases)
        EXPECT_NEAR(TimeGraph::niceStep(c.span, c.divisions), c.step, 1e-12) << c.span << " / " << c.divisions;
}

TEST(TimeGraphGrid, TimeLabelsInSecondsOrMilliseconds)
{
    TimeGraph g;
    sizePlot(g, 550, 200);
    g.setRanges(0, 1, -80, 0);
    EXPECT_DOUBLE_EQ(g.timeStep(), 0.2);
    EXPECT_EQ(TimeGraph::timeLabel(0, 0.2), QStringLiteral("0.0 s"));
    // The step, not the time, decides the unit and the decimals, so the small error of a computed
    // grid time does not show in its label.
    EXPECT_EQ(TimeGraph::timeLabel(0.6000000001, 0.2), QStringLiteral("0.6 s"));
    sizePlot(g, 440, 200);
    g.setRanges(0, 0.03, -80, 0);
    EXPECT_DOUBLE_EQ(g.timeStep(), 0.01);
    EXPECT_EQ(TimeGraph::timeLabel(0.02, 0.01), QStringLiteral("20 ms"));
    EXPECT_EQ(TimeGraph::timeLabel(1e-12, 0.01), QStringLiteral("0 ms"));
    EXPECT_EQ(TimeGraph::timeLabel(0.0005, 0.0005), QStringLiteral("0.5 ms"));
    EXPECT_EQ(TimeGraph::timeLabel(4, 2), QStringLiteral("4 s"));
}

// The range of 100 at step 10 needs 10 lines. Room for 6.8 at a height of 150 means 13.6 at 300,
// so there the step of 10 returns without being set again: the fallback does not replace it. A
// step of 60 would give just 1.7 lines.
TEST(TimeGraphGrid, FixedValueStepFallsBackWhenItDoesNotFit)
{
    TimeGraph g;
    sizePlot(g, 400, 150);
    g.setRanges(0, 1, -100, 0);
    g.setYStep(10); // 10 lines, room for 6.8
    EXPECT_DOUBLE_EQ(g.valueStep(), 50);
    sizePlot(g, 400, 300);
    EXPECT_DOUBLE_EQ(g.valueStep(), 10);
    g.setYStep(60); // fewer than 2 lines
    EXPECT_DOUBLE_EQ(g.valueStep(), 20);
}

TEST(TimeGraphZoom, ChangingTheStepWhileZoomedShowsAllFirst)
{
    TimeGraph g;
    g.setRanges(0, 2, -60, 0);
    g.setYStep(10);
    g.zoom()->setXView(0.5, 1);
    // Setting the step it already has must leave the zoomed view alone.
    g.setYStep(10);
    EXPECT_DOUBLE_EQ(g.tLow(), 0.5);
    g.setYStep(6);
    EXPECT_DOUBLE_EQ(g.tLow(), 0);
    EXPECT_DOUBLE_EQ(g.tHigh(), 2);
}

TEST(TimeGraphZoom, InvertedRangesAreIgnored)
{
    TimeGraph g;
    // In turn: time running backwards, an empty value range, an infinite end and a NaN. None may
    // be taken, so the graph still has the limits it started with; the valid call further down
    // shows that it accepts ranges after them.
    g.setRanges(1, 0, -10, 0);
    g.setRanges(0, 1, 0, 0);
    g.setRanges(0, INFINITY, -1, 1);
    g.setRanges(0, 1, std::nan(""), 1);
    EXPECT_DOUBLE_EQ(g.tHigh(), 1);
    EXPECT_DOUBLE_EQ(g.yLow(), -80);
    g.setRanges(0, 0.5, -1, 1);
    EXPECT_DOUBLE_EQ(g.tHigh(), 0.5);
    EXPECT_DOUBLE_EQ(g.yLow(), -1);
}

TEST(TimeGraphCurves, LongCurvesBecomeTwoPointsPerColumn)
{
    TimeGraph g;
    sizePlot(g, 800, 200);
    g.setRanges(0, 10, -1, 1);
    int points = 0;
    // These are 600 samples to a pixel column, reduced to two points for each of the 800 columns.
    g.curvePath(curve(480000, 10.0 / 480000), &points);
    EXPECT_EQ(points, 1600);
    // Few samples: one point per sample.
    g.curvePath(curve(1001, 0.01), &points);
    EXPECT_EQ(points, 1001);
}

TEST(TimeGraphCurves, CurvesOutsideTheViewDrawNothing)
{
    TimeGraph g;
    sizePlot(g, 400, 200);
    g.setRanges(0, 1, -1, 1);
    TimeGraph::Curve late = curve(100, 0.001);
    late.t0 = 2;
    // Starts at -1 so that the 0 expected below must have been written by curvePath.
    int points = -1;
    g.curvePath(late, &points);
    EXPECT_EQ(points, 0);
    TimeGraph::Curve starts = curve(100, 0.001);
    starts.t0 = 0.5;
    const QPainterPath path = g.curvePath(starts, &points);
    EXPECT_EQ(points, 100);
    EXPECT_NEAR(path.elementAt(0).x, g.xOf(0.5), 1e-9);
    // A single sample makes no line, so the path stays empty.
    EXPECT_EQ(g.curvePath(curve(1), &points).elementCount(), 0);
}

TEST(TimeGraphCurves, AOneSampleSpikeSurvivesThePerColumnReduction)
{
    TimeGraph g;
    sizePlot(g, 600, 200);
    g.setRanges(0, 10, -1, 1);
    TimeGraph::Curve c = curve(480000, 10.0 / 480000);
    // With 800 samples to a column, a reduction that picked samples at intervals could pass over
    // both spikes. This one lies at about 6.54 s, the negative one at about 5.66 s.
    c.samples[314159] = 0.9f;
    c.samples[271828] = -0.7f;
    g.setCurves({c});
    const QImage image = paintToImage(g);
    const QPoint top = topmost(image, isRed);
    // A column is drawn at its first sample: up to a pixel left of the spike.
    EXPECT_NEAR(top.x(), g.xOf(314159 * c.dt), 3);
    EXPECT_NEAR(top.y(), g.yOf(0.9), 2);
    // The negative spike reaches down to its own row.
    const int x = int(g.xOf(271828 * c.dt));
    // Rows are scanned downwards, so the last red one found is the lowest. If the spike were lost,
    // this would be the row of the zero line.
    int lowest = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int dx = -1; dx <= 1; ++dx)
            if (isRed(image.pixelColor(x + dx, y)))
                lowest = y;
    EXPECT_NEAR(lowest, g.yOf(-0.7), 2);
}

TEST(TimeGraphLayout, CaptionLowersThePlotBottom)
{
    TimeGraph g;
    g.resize(500, 300);
    const double bottom = g.plotRect().bottom();
    g.setCaption(QStringLiteral("Schroeder integral"));
    EXPECT_DOUBLE_EQ(g.plotRect().bottom(), bottom - g.fontMetrics().height() - 4);
    EXPECT_DOUBLE_EQ(g.plotRect().left(), 48);
    EXPECT_DOUBLE_EQ(g.plotRect().right(), 488);
    EXPECT_GE(g.minimumHeight(), 140);
}

} // namespace

namespace {

// Views far narrower than their distance from zero (k + 1 == k for the grid
// counters) still paint and return.
TEST(TimeGraphGrid, NarrowViewsFarFromZeroStillPaint)
{
    // Each view is only a few representable doubles wide: near 1e17 neighbours are 16 apart, so
    // the 64 holds four steps, and near 1e13 they are about 0.002 apart.
    const struct {
        double t0, t1, y0, y1;
    } cases[] = {{1e13, 1e13 + 0.002, -1, 1}, {0, 1, 1e17, 1e17 + 64}, {1e15, 1e15 + 0.5, 1e16, 1e16 + 8}};
    for (const auto& c : cases) {
        TimeGraph g;
        g.resize(500, 300);
        g.setRanges(c.t0, c.t1, c.y0, c.y1);
        // setRanges ignores ranges it does not accept; without these checks the test could pass by
        // painting the default view.
        ASSERT_EQ(g.tLow(), c.t0);
        ASSERT_EQ(g.yLow(), c.y0);
        const QImage image = g.grab().toImage();
        EXPECT_FALSE(image.isNull()) << c.t0 << " " << c.y0;
    }
}

} // namespace

TEST(TimeGraphCurves, TheSameCurvesAgainAreNotPainted)
{
    TimeGraph g;
    g.resize(600, 300);
    g.setRanges(0, 1, -1, 1);
    TimeGraph::Curve c = curve(4800, 1.0 / 4800);
    c.samples[100] = 0.5f;
    g.setCurves({c});
    g.setGuideLines({{0.5, QStringLiteral("half")}});
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    zv::test::PaintCounter count(&g);
    // Showing the window brings paints of its own; they must be over before the counter is set to
    // zero.
    QTest::qWait(50);
    QApplication::processEvents();
    count.paints = 0;

    const TimeGraph::Curve copy = c; // a new list with the same data
    g.setCurves({copy});
    g.setGuideLines({{0.5, QStringLiteral("half")}});
    // A requested paint arrives through the event loop, so the count means something only after
    // events have been handled.
    QTest::qWait(50);
    QApplication::processEvents();
    EXPECT_EQ(count.paints, 0);

    c.samples[200] = -0.5f;
    g.setCurves({c});
    EXPECT_TRUE(waitFor([&] { return count.paints > 0; }));
}

// What a screen sets again with each result, set as it is, asks for no
// paint; a real change does.
TEST(TimeGraphCurves, SettingWhatItShowsAgainAsksForNoPaint)
{
    struct Case {
        const char* what;
        std::function<void(TimeGraph&, QWidget*)> same, changed;
    };
    // Each "same" call must repeat exactly what the setup in the loop below gives the graph, and
    // each "changed" call must differ from it.
    const Case cases[] = {
        {"title and corner", [](TimeGraph& g, QWidget* c) { g.setTitle(QStringLiteral("Impulse response"), c); },
         [](TimeGraph& g, QWidget* c) { g.setTitle(QStringLiteral("Decay (dB)"), c); }},
        {"caption", [](TimeGraph& g, QWidget*) { g.setCaption(QStringLiteral("Time")); },
         [](TimeGraph& g, QWidget*) { g.setCaption(QStringLiteral("Time from the direct sound")); }},
        {"empty text", [](TimeGraph& g, QWidget*) { g.setEmptyText(QStringLiteral("Nothing yet")); },
         [](TimeGraph& g, QWidget*) { g.setEmptyText(QStringLiteral("Still nothing")); }},
        {"ranges", [](TimeGraph& g, QWidget*) { g.setRanges(0, 1, -1, 1); },
         [](TimeGraph& g, QWidget*) { g.setRanges(0, 0.5, -1, 1); }},
        {"level step", [](TimeGraph& g, QWidget*) { g.setYStep(0.5); },
         [](TimeGraph& g, QWidget*) { g.setYStep(0.25); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TimeGraph g;
        // The same corner widget goes into the later setTitle calls, so the title's changed call
        // differs in its text alone.
        auto* corner = new QWidget;
        corner->resize(40, 20);
        g.resize(600, 300);
        g.setRanges(0, 1, -1, 1);
        g.setYStep(0.5);
        g.setTitle(QStringLiteral("Impulse response"), corner);
        g.setCaption(QStringLiteral("Time"));
        g.setEmptyText(QStringLiteral("Nothing yet"));
        g.setCurves({curve(4800, 1.0 / 4800)});
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
        zv::test::PaintCounter count(&g);
        QTest::qWait(50);
        QApplication::processEvents();
        count.paints = 0;

        // Events are handled after each call, so that a paint asked for by any of the three is
        // counted.
        for (int i = 0; i < 3; ++i) {
            k.same(g, corner);
            QTest::qWait(20);
            QApplication::processEvents();
        }
        EXPECT_EQ(count.paints, 0);

        k.changed(g, corner);
        EXPECT_TRUE(waitFor([&] { return count.paints > 0; }));
    }
}
