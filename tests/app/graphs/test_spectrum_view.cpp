/*
 * Tests a spectrum graph mostly from outside: a test sizes a view, hands it traces, paints it to
 * an image and looks for coloured pixels where xOf() and yOf() say they belong. The other tests
 * need no picture and check ranges, grid step, level fitting, readout values, hover signals and
 * zoom through the view's getters. Curves are pure red, so that a search for the topmost red pixel
 * finds the line and not the grid or text. Mouse moves are sent straight to the widget as events,
 * so no real pointer is involved.
 */
#include "app/graphs/graph_zoom.h"
#include "app/graphs/spectrum_view.h"
#include "graph_pixels.h"

#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

using zv::app::SpectrumView;
using Trace = SpectrumView::Trace;

namespace {

// A uniform spectrum of 0..24000 Hz, all far below the plot except some bins.
Trace uniformSpectrum(size_t bins, float floorDb = -300)
{
    // Needs at least two bins, as the spacing divides by bins - 1: the first bin is at 0 Hz and
    // the last at exactly 24000 Hz. The fill is off so that red pixels come from the line alone.
    Trace t;
    t.color = QColor(255, 0, 0);
    t.fill = false;
    for (size_t i = 0; i < bins; ++i) {
        t.hz.push_back(float(24000.0 * double(i) / double(bins - 1)));
        t.db.push_back(floorDb);
    }
    return t;
}

// Builds a curve of separate points at free frequencies, without fill. The two lists are matched
// by index, so they must be equally long.
Trace pointsCurve(std::vector<float> hz, std::vector<float> db)
{
    Trace t;
    t.color = QColor(255, 0, 0);
    t.points = true;
    t.fill = false;
    t.hz = std::move(hz);
    t.db = std::move(db);
    return t;
}

TEST(SpectrumViewPaint, APeakLandsOnItsFrequencyColumnAndLevelRow)
{
    SpectrumView view; // no parent: report pictures paint like this
    view.resize(800, 400);
    view.setUnitVisible(false);
    Trace t = uniformSpectrum(4097);
    // 1000 Hz is bin 4096 * 1000 / 24000 = 170.67: put the peak on the
    // nearest bin and ask for the pixel of that bin's frequency.
    const size_t bin = 171;
    // Bin 171 lies at 171 * 24000 / 4096 = 1001.95 Hz. The remaining bins are at -300 dB, far
    // under the plot's bottom, so the topmost red pixel in the plot is the tip of this peak.
    t.db[bin] = -30;
    view.setTraces({t});
    const QImage image = paintToImage(view);
    const QRectF plot = view.plotRect();
    const QPoint top = topmost(image, isRed, plot.toAlignedRect());
    // A negative x means that no red pixel was found; stop here rather than compare positions that
    // mean nothing.
    ASSERT_GE(top.x(), 0);
    EXPECT_NEAR(top.x(), std::floor(view.xOf(t.hz[bin])), 2);
    EXPECT_NEAR(top.y(), view.yOf(-30), 2);
}

TEST(SpectrumViewPaint, MoreBinsThanPixelsKeepsEveryPeak)
{
    SpectrumView view;
    view.resize(400, 300);
    Trace t = uniformSpectrum(8193, -100);
    // Single-bin peaks at odd places, many bins per pixel column at the top.
    const size_t peaks[] = {5001, 6789, 6003};
    const float levels[] = {-10, -25, -40};
    for (int i = 0; i < 3; ++i)
        t.db[peaks[i]] = levels[i];
    view.setTraces({t});
    const QImage image = paintToImage(view);
    for (int i = 0; i < 3; ++i) {
        const int x = int(std::floor(view.xOf(t.hz[peaks[i]])));
        // Three columns allow for rounding of x, yet stay narrow enough not to take in a
        // neighbouring peak.
        const QPoint top = topmost(image, isRed, QRect(x - 1, 0, 3, image.height()));
        EXPECT_NEAR(top.y(), view.yOf(levels[i]), 2) << "peak " << i;
    }
}

TEST(SpectrumViewPaint, AWrappedPhaseDrawsNoJumpAcrossThePlot)
{
    for (bool wrap : {true, false}) {
        SpectrumView view;
        view.resize(600, 300);
        view.setLevelRange(-180, 180);
        // From 179 to -179 degrees is a true step of 2 degrees, but 358 degrees on the plot.
        // Without wrap a steep line crosses the gap between 1000 and 2000 Hz; with it the column
        // in the middle must hold no red.
        Trace t = pointsCurve({100, 1000, 2000, 10000}, {170, 179, -179, -170});
        t.wrap = wrap;
        view.setTraces({t});
        const QImage image = paintToImage(view);
        const int mid = int((view.xOf(1000) + view.xOf(2000)) / 2);
        const QPoint hit = topmost(image, isRed, QRect(mid, 0, 1, image.height()));
        EXPECT_EQ(hit.x() >= 0, !wrap) << "wrap " << wrap;
    }
}

TEST(SpectrumViewPaint, NothingIsDrawnOnADegeneratePlot)
{
    SpectrumView view;
    view.resize(90, 40);
    view.setTraces({uniformSpectrum(100, -20)});
    const QImage image = paintToImage(view);
    // Only the window background: no plot, grid or curve.
    const QColor background = image.pixelColor(0, 0);
    // The point (-1, -1) is the answer when no pixel matches: every pixel has the colour of the
    // corner.
    EXPECT_EQ(topmost(image, [&](QColor c) { return c != background; }), QPoint(-1, -1));
}

TEST(SpectrumViewPaint, LegendMovesIntoThePlotWhenTheHeaderIsTooNarrow)
{
    auto whiteIn = [](const QImage& image, QRect area) {
        return topmost(image, [](QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; }, area).x() >= 0;
    };
    for (int width : {1200, 420}) {
        SpectrumView view;
        view.resize(width, 300);
        // The curves lie at -200 dB, below the plot, so that light pixels found inside it can only
        // come from the legend.
        Trace a = pointsCurve({100, 1000}, {-200, -200});
        a.name = QStringLiteral("A long name for the first input");
        Trace b = a;
        b.name = QStringLiteral("Another long name for the second");
        b.color = QColor(0, 0, 255);
        view.setTitle(QStringLiteral("Spectrum"));
        view.setTraces({a, b});
        const QImage image = paintToImage(view);
        const QRectF plot = view.plotRect();
        const int fh = view.fontMetrics().height();
        // Right half only: the title and level labels stay out of it.
        const QRect header(width / 2, 0, width / 2, int(plot.top()) - 1);
        // Tall enough for two legend rows, one per trace, each of a text height plus 4 pixels.
        const QRect insidePlot(width / 2, int(plot.top()) + 2, int(plot.right()) - width / 2 - 2, 2 * (fh + 4) + 4);
        EXPECT_EQ(whiteIn(image, header), width == 1200) << width;
        EXPECT_EQ(whiteIn(image, insidePlot), width == 420) << width;
    }
}

TEST(SpectrumViewGeometry, PercentTracesMoveThePlotsRightEdge)
{
    SpectrumView view;
    view.resize(300, 200);
    EXPECT_DOUBLE_EQ(view.plotRect().left(), 48);
    // The margin on the right is 12 pixels without a right axis and 44 with one: 300 - 12 = 288
    // and 300 - 44 = 256.
    EXPECT_DOUBLE_EQ(view.plotRect().right(), 288);
    view.setPercentTraces({pointsCurve({100, 200}, {50, 60})}, QStringLiteral("%"));
    EXPECT_DOUBLE_EQ(view.plotRect().right(), 256);
    // A graph under one with a right axis keeps the same room without one.
    SpectrumView under;
    under.resize(300, 200);
    under.setRightAxisRoom(true);
    EXPECT_DOUBLE_EQ(under.plotRect().right(), 256);
    // Equal left and right edges give equal frequency columns, so graphs stacked above each other
    // line up.
    EXPECT_DOUBLE_EQ(under.xOf(1000), view.xOf(1000));
    under.setRightAxisRoom(false);
    EXPECT_DOUBLE_EQ(under.plotRect().right(), 288);
}

TEST(SpectrumViewGeometry, LevelRangesNarrowerThanTenDecibelsAreIgnored)
{
    SpectrumView view;
    view.setLevelRange(-15, 15);
    EXPECT_EQ(view.bottomDb(), -15);
    EXPECT_EQ(view.topDb(), 15);
    // Only 9 dB wide, so the range set before stays in force.
    view.setLevelRange(-5, 4);
    EXPECT_EQ(view.bottomDb(), -15);
    // Zero has no place on a logarithmic axis, and the next range is upside down: both leave the
    // default of 20 to 20000 Hz as it was.
    view.setFrequencyRange(0, 100);
    view.setFrequencyRange(500, 100);
    EXPECT_EQ(view.minHz(), 20);
    // Infinite limits are refused as a whole: the finite partner given with them is not taken
    // either.
    view.setFrequencyRange(20, INFINITY);
    view.setLevelRange(-INFINITY, 0);
    EXPECT_EQ(view.maxHz(), 20000);
    EXPECT_EQ(view.bottomDb(), -15);
    view.setFrequencyRange(10, 24000);
    EXPECT_EQ(view.minHz(), 10);
    EXPECT_EQ(view.maxHz(), 24000);
}

TEST(SpectrumViewGeometry, GridStepDoublesWhenLinesCrowd)
{
    SpectrumView view;
    QFont f = view.font();
    f.setPixelSize(13);
    view.setFont(f);
    const int fh = view.fontMetrics().height();
    // These bounds make the expected step certain for the font at hand. One and a half lines are
    // 18 to 33 pixels, so 16.7 pixels for 10 dB is too close, while 33.3 pixels for 20 dB is
    // enough.
    ASSERT_GE(fh, 12);
    ASSERT_LE(fh, 22);
    // A 200 px plot over 120 dB: 10 dB would be 16.7 px, closer than 1.5 lines.
    view.setUnitVisible(false);
    // The plot gets what is left after the text height for the frequency labels and 8 pixels above
    // and below; the next check confirms the 200.
    view.resize(600, 8 + 200 + fh + 8);
    ASSERT_DOUBLE_EQ(view.plotRect().height(), 200);
    EXPECT_EQ(view.gridStep(), 20);
    view.setLevelStep(5);
    view.setLevelRange(-30, 0);
    view.resize(600, 8 + 400 + fh + 8);
    // Here 5 dB takes 400 * 5 / 30 = 66.7 pixels, so the step asked for is kept.
    EXPECT_EQ(view.gridStep(), 5);
}

TEST(SpectrumViewFit, FitsTheLevelViewToTheCurvesShown)
{
    struct Case {
        const char* what;
        float lo, hi;
        double viewLo, viewHi;
    };
    // The expected edges are multiples of the step and lie outside the curve, never on it: -66 and
    // -39 are multiples of 3 around -63 to -41. A flat curve still gets a span of 12 dB instead of
    // none.
    const Case cases[] = {
        {"span 22 -> step 3", -63, -41, -66, -39},
        {"flat curve widened to 12 dB", -20, -20, -27, -15},
        {"span 70 -> step 10", -90, -20, -100, -10},
    };
    for (const Case& c : cases) {
        SpectrumView view;
        Trace t = pointsCurve({100, 1000, 5000}, {c.lo, (c.lo + c.hi) / 2, c.hi});
        view.setTraces({t});
        view.fitLevelRange();
        EXPECT_DOUBLE_EQ(view.bottomDb(), c.viewLo) << c.what;
        EXPECT_DOUBLE_EQ(view.topDb(), c.viewHi) << c.what;
    }
}

TEST(SpectrumViewFit, IgnoresWrappedFaintAndOutOfViewPointsAndFallsBackToSecondary)
{
    SpectrumView view;
    Trace phase = pointsCurve({100, 1000}, {170, -170});
    phase.wrap = true;
    Trace coherent = pointsCurve({100, 1000, 5000, 30000}, {-63, -41, 0, 20});
    // What counts is -63 to -41, as in the first case of the test above, so the same edges must
    // come out. Taking in the wrapped phase, the faint point or the one at 30 kHz would push the
    // top up.
    coherent.weight = {1, 1, 0.2f, 1}; // the 0 dB point is faint, 30 kHz is out of view
    view.setTraces({phase, coherent});
    view.fitLevelRange();
    EXPECT_DOUBLE_EQ(view.bottomDb(), -66);
    EXPECT_DOUBLE_EQ(view.topDb(), -39);

    Trace overlay = pointsCurve({100, 1000}, {-50, -30});
    // Secondary curves set the range only when there is nothing else to fit, as here where the
    // overlay is the sole trace.
    overlay.secondary = true;
    view.setTraces({overlay});
    view.fitLevelRange();
    EXPECT_DOUBLE_EQ(view.bottomDb(), -54);
    EXPECT_DOUBLE_EQ(view.topDb(), -27);
    // The full range was never narrowed: double-click shows -120..0 again.
    EXPECT_EQ(view.zoom()->y.min, -120);
}

// Band edges are half open: 178 Hz ends the first band and starts the second, so it reads -20. On
// the uniform curve 14.9 Hz is bin 1.49, which rounds to bin 1 with the value 2. Below or above a
// uniform or point curve the nearest end is read, but outside the bands there is no value.
TEST(SpectrumViewReadout, ValueAtEachKindOfCurve)
{
    Trace bands;
    bands.bands = true;
    bands.hz = {100, 200};
    bands.lo = {89, 178};
    bands.hi = {178, 355};
    bands.db = {-10, -20};
    Trace uniform;
    uniform.hz = {0, 10, 20, 30};
    uniform.db = {1, 2, 3, 4};
    Trace points = pointsCurve({100, 200, 400}, {-1, -2, -3});
    Trace single = pointsCurve({100}, {-7});
    struct Case {
        const char* what;
        const Trace* t;
        double f;
        std::optional<float> v;
    };
    const Case cases[] = {
        {"band holds f", &bands, 150, -10},
        {"band upper edge belongs to the next", &bands, 178, -20},
        {"outside all bands", &bands, 400, std::nullopt},
        {"uniform rounds to nearest bin", &uniform, 14.9, 2},
        {"uniform below", &uniform, -50, 1},
        {"uniform above", &uniform, 500, 4},
        {"points nearest", &points, 130, -1},
        {"points tie takes upper", &points, 150, -2},
        {"points beyond last", &points, 900, -3},
        {"single point", &single, 5000, -7},
        {"uniform at no frequency", &uniform, std::nan(""), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpectrumView::valueAt(*c.t, c.f), c.v) << c.what;
}

TEST(SpectrumViewReadout, TextListsEveryTraceWithUnit)
{
    SpectrumView view;
    Trace a = pointsCurve({100, 2000}, {-12.34f, -300});
    a.name = QStringLiteral("Left");
    Trace b;
    b.name = QStringLiteral("Empty");
    view.setTraces({a, b});
    // 1250 Hz is nearer to the point at 2000 Hz than to the one at 100 Hz, so the value is -300,
    // which is shown as a dash. A trace without points keeps its line too.
    EXPECT_EQ(view.readoutText(1250),
              QStringLiteral("1.25k Hz\nLeft: — dBFS\nEmpty: — dBFS"));
    EXPECT_EQ(view.readoutText(100), QStringLiteral("100 Hz\nLeft: -12.3 dBFS\nEmpty: — dBFS"));
}

TEST(SpectrumViewReadout, FrequencyLabels)
{
    const std::pair<double, const char*> cases[] = {{20, "20"},     {500, "500"},  {1000, "1k"},
                                                    {2000, "2k"},   {10000, "10k"}, {20000, "20k"}};
    for (const auto& [f, text] : cases)
        EXPECT_EQ(SpectrumView::frequencyLabel(f), QString::fromLatin1(text));
}

TEST(SpectrumViewHover, HoverHzIsNotANumberBelowThePlot)
{
    SpectrumView view;
    view.resize(600, 300);
    QSignalSpy hover(&view, &SpectrumView::hoverHz);
    const QRectF plot = view.plotRect();
    const QPointF inside(plot.left() + plot.width() / 2, plot.center().y());
    QMouseEvent move(QEvent::MouseMove, inside, inside, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &move);
    ASSERT_EQ(hover.count(), 1);
    // The middle of a logarithmic axis is the geometric mean of its ends, sqrt(20 * 20000) = 632.5
    // Hz, not the arithmetic mean of 10010 Hz.
    EXPECT_NEAR(hover.at(0).at(0).toDouble(), std::sqrt(20.0 * 20000.0), 1e-6);
    const QPointF below(inside.x(), plot.bottom() + 5);
    QMouseEvent under(QEvent::MouseMove, below, below, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &under);
    // Leaving the plot is reported by a signal of its own carrying NaN, so that a listener can
    // drop the last frequency.
    EXPECT_TRUE(std::isnan(hover.at(1).at(0).toDouble()));
}

// Rows of a pixel column lit like the dashed marker or hover line.
int litRows(const QImage& image, int x, const QRectF& plot)
{
    int lit = 0;
    for (int y = int(plot.top()) + 2; y < int(plot.bottom()) - 2; ++y) {
        int best = 0;
        for (int dx = -1; dx <= 1; ++dx)
            best = std::max(best, image.pixelColor(x + dx, y).green());
        lit += best > 60 ? 1 : 0; // grid lines stay near 50, the dashed line (antialiased) above 70
    }
    return lit;
}

TEST(SpectrumViewHover, MarkerShowsUnlessThePointerIsOverThePlot)
{
    SpectrumView view;
    view.resize(700, 300);
    view.setMarkerHz(1500);
    const QRectF plot = view.plotRect();
    const int marker = int(view.xOf(1500));
    QImage image = paintToImage(view);
    // The line is dashed, so only a part of the rows is lit; a quarter of the height is enough to
    // tell it from none.
    EXPECT_GT(litRows(image, marker, plot), plot.height() / 4);

    // Over the plot: the line follows the pointer and the marker goes.
    const QPointF at(view.xOf(350), plot.center().y()); // no grid line there
    QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &move);
    // The readout box is hidden so that its text and frame cannot light up the columns being
    // counted.
    view.setReadoutVisible(false);
    image = paintToImage(view);
    EXPECT_EQ(litRows(image, marker, plot), 0);
    EXPECT_GT(litRows(image, int(at.x()), plot), plot.height() / 4);

    // Over the frequency labels: the marker again.
    const QPointF below(at.x(), plot.bottom() + 6);
    QMouseEvent under(QEvent::MouseMove, below, below, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &under);
    image = paintToImage(view);
    EXPECT_GT(litRows(image, marker, plot), plot.height() / 4);
    EXPECT_EQ(litRows(image, int(at.x()), plot), 0);
}

TEST(SpectrumViewHover, MarkerIgnoresRepeatsIncludingNotANumber)
{
    SpectrumView view;
    // NaN stands for no marker and is the state at the start. It is not equal even to itself, so a
    // repeat of it cannot be found by a plain comparison.
    EXPECT_TRUE(std::isnan(view.markerHz()));
    view.setMarkerHz(std::nan(""));
    EXPECT_TRUE(std::isnan(view.markerHz()));
    view.setMarkerHz(1000);
    EXPECT_EQ(view.markerHz(), 1000);
}

TEST(SpectrumViewZoom, ZoomChangesAreCopiedIntoTheView)
{
    SpectrumView view;
    view.setFrequencyView(100, 1000);
    EXPECT_DOUBLE_EQ(view.minHz(), 100);
    EXPECT_DOUBLE_EQ(view.maxHz(), 1000);
    // Set on the zoom object, not on the view: the view has to follow changes made from either
    // side.
    view.zoom()->setYView(-60, -20);
    EXPECT_EQ(view.bottomDb(), -60);
    // setProperty() returns true only for a property declared in the class, so this also checks
    // that the name is known to Qt's property system.
    EXPECT_TRUE(view.setProperty("frequencyLabelsVisible", false));
    EXPECT_FALSE(view.frequencyLabelsVisible());
}

} // namespace

// A band bar is a rounded top over a plain body: the two must meet without a
// seam (no row drawn twice or left out) and the gap between bars stays empty,
// wherever the bar's top falls within a pixel.
TEST(SpectrumViewBandBars, BodyAndRoundedTopMeetWithoutASeam)
{
    // The fractions put the bar's top at different places within a pixel, where rounding the body
    // and the top apart could leave a seam.
    for (float level : {-30.0f, -30.3f, -30.55f, -30.8f}) {
        SpectrumView view;
        view.resize(700, 400);
        view.setLevelRange(-60, 0);
        view.setFrequencyRange(100, 1000);
        Trace bands;
        bands.bands = true;
        bands.color = QColor(40, 220, 60);
        bands.hz = {200, 400};
        bands.lo = {150, 300};
        bands.hi = {300, 600};
        bands.db = {level, level};
        view.setTraces({bands});
        const QImage image = paintToImage(view);
        const QRectF plot = view.plotRect();
        // Must match the gap the view leaves when it paints: 12 percent of the band's width, held
        // within 1 to 4 pixels. An octave here is over 190 pixels wide, so the gap is 4, with half
        // of it taken from each side of the band.
        const double gap = std::clamp(0.12 * (view.xOf(300) - view.xOf(150)), 1.0, 4.0);
        const double x1 = view.xOf(150) + gap / 2;
        const double x2 = view.xOf(300) - gap / 2;
        const double top = view.yOf(level);
        const int mid = int((x1 + x2) / 2);
        // A column in the middle of the gap, at the shared edge of 300 Hz.
        const int between = int((x2 + view.xOf(300) + gap / 2) / 2);
        // Rows crossed by a level grid line differ in the gap too: skipped.
        auto plain = [&](int y) { return image.pixel(between, y) == image.pixel(between, y - 1); };
        // Down the middle the gradient only grows fainter, a little per row.
        int last = -1;
        // Starts two rows below the top, past its antialiased edge. A row painted twice would come
        // out brighter than the one above, and a row left out darker by more than the 3 levels
        // allowed for the gradient.
        for (int y = int(top) + 2; y < int(plot.bottom()) - 2; ++y) {
            const int g = image.pixelColor(mid, y).green();
            if (last >= 0 && plain(y) && plain(y + 1)) {
                EXPECT_LE(g, last + 1) << level << " row " << y;
                EXPECT_GE(g, last - 3) << level << " row " << y;
            }
            last = g;
        }
        // The same holds just inside the bar's edges, where the body's and
        // the top's antialiased sides meet.
        for (int x : {int(std::ceil(x1)), int(std::floor(x2)) - 1}) {
            last = -1;
            for (int y = int(top) + 4; y < int(top) + 12; ++y) {
                const int g = image.pixelColor(x, y).green();
                if (last >= 0 && plain(y) && plain(y + 1))
                    EXPECT_NEAR(g, last, 3) << level << " column " << x << " row " << y;
                last = g;
            }
        }
        // The gap between the two bars keeps the plot's background.
        const QColor background = image.pixelColor(between, int(plot.bottom()) - 40);
        EXPECT_LT(background.green(), 60) << level;
    }
}
