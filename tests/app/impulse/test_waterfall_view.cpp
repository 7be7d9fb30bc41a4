// The waterfall view: its level axis, time labels, colour bar and caption,
// what it draws (grabbed pixels) and data it cannot draw.
#include "app/impulse/waterfall_view.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using zv::analysis::Waterfall;
using zv::app::WaterfallView;

namespace {

// Frequencies on a 1/48-octave grid from 20 Hz to `top`, every slice flat at its level.
Waterfall flat(std::vector<float> sliceLevels, double top = 20000.0)
{
    // The grid is built by repeated multiplication, so up to 20000 Hz it holds 479 points and ends
    // near 19897 Hz, not at `top` itself. The small factor on `top` keeps an end point that
    // rounding pushed just above it.
    Waterfall w;
    for (double f = 20.0; f <= top * 1.0001; f *= std::pow(2.0, 1.0 / 48.0))
        w.frequencies.push_back(f);
    for (std::size_t k = 0; k < sliceLevels.size(); ++k) {
        // One time and one row of levels are added together, so `times` and `levels` stay equally
        // long and each row is as long as `frequencies`. The cases that cannot be drawn start from
        // this shape and break one part of it.
        w.times.push_back(0.05 * double(k));
        w.levels.emplace_back(w.frequencies.size(), sliceLevels[k]);
    }
    return w;
}

QImage grab(WaterfallView& view)
{
    // A fixed 32-bit format lets the tests compare pixels with qRgb() values and whole images with
    // each other, whatever format the platform's pixmap has.
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(WaterfallView, TheLevelAxisFollowsTheMedianOfTheLastSlice)
{
    // The expected floors fit the median less 20, rounded down to a ten and held at -80 or above:
    // -46 gives -66 and so -70, while -90 would give -110 and stops at -80.
    const std::pair<float, double> cases[] = {{-40.0f, -60.0}, {-10.0f, -30.0}, {-90.0f, -80.0}, {-46.0f, -70.0}};
    WaterfallView view;
    for (const auto& [median, floor] : cases) {
        // The first slice is at 0 dB, so a floor taken from it instead of the last one would be
        // wrong. In the last slice 159 of the 479 points go to -150: for -40 the mean drops to
        // about -76.5 while the median stays -40.
        Waterfall w = flat({0.0f, median});
        // Half the points far off: the median, not the mean, decides.
        for (std::size_t i = 0; i < w.levels[1].size() / 3; ++i)
            w.levels[1][i] = -150.0f;
        view.setData(w, Qt::red);
        EXPECT_EQ(view.levelFloor(), floor) << median;
    }
}

TEST(WaterfallView, TimeStepsBarWidthsAndFrequencyLines)
{
    // Each step leaves at most six intervals: 300 ms at 50 is six, and 900 ms at 100 would be
    // nine, so it takes 200. A range of zero still gives a positive step, which a loop that adds
    // steps needs in order to end.
    EXPECT_EQ(WaterfallView::timeStepMs(0, 900), 200);
    EXPECT_EQ(WaterfallView::timeStepMs(0, 100), 20);
    EXPECT_EQ(WaterfallView::timeStepMs(0, 300), 50);
    EXPECT_EQ(WaterfallView::timeStepMs(0, 600), 100);
    EXPECT_EQ(WaterfallView::timeStepMs(0, 0), 20);
    WaterfallView view;
    // The widths fit a quarter of the view held between 120 and 320: 800 gives 200, while 400
    // would give 100 and 2000 would give 500.
    for (const auto& [width, bar] : {std::pair{400, 120}, std::pair{2000, 320}, std::pair{800, 200}}) {
        view.resize(width, 300);
        EXPECT_EQ(view.barRect().width(), bar) << width;
        // QRect::right() is the last column inside the bar, so 13 columns stay free beside it at
        // every width.
        EXPECT_EQ(view.barRect().right(), width - 14);
    }
    // The lines follow 1, 2, 5 in each decade with both ends included: 20, 50, 100 and so on up to
    // 20000 are ten. An end that is no such number, like 9600, gets no line of its own.
    EXPECT_EQ(WaterfallView::gridFrequencies(20, 20000).size(), 10u);
    const auto lines = WaterfallView::gridFrequencies(20, 9600);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), 5000.0);
}

TEST(WaterfallView, SliceColoursRunFromWhiteThroughTheAccent)
{
    WaterfallView view;
    // Empty data still sets the accent, so colours can be checked without a drawable waterfall.
    view.setData({}, QColor(255, 0, 0));
    EXPECT_EQ(view.sliceColor(0).rgba(), qRgba(255, 255, 255, 255));
    EXPECT_EQ(view.sliceColor(0.25).rgb(), qRgb(255, 0, 0));
    EXPECT_NEAR(view.sliceColor(1).alphaF(), 0.55, 0.005);
    // darker(260) divides the brightness by 2.6, which turns the red of 255 into about 98.
    EXPECT_EQ(view.sliceColor(1).rgb(), QColor(255, 0, 0).darker(260).rgb());
    // An invalid colour selects the view's built-in accent instead of black.
    view.setData({}, QColor());
    EXPECT_EQ(view.sliceColor(0.25).rgb(), qRgb(0x2e, 0xd3, 0xbf));
}

TEST(WaterfallView, ALongTitleHidesTheCaption)
{
    WaterfallView view;
    view.resize(900, 300);
    view.setTitle("Waterfall");
    EXPECT_TRUE(view.captionShown());
    view.setTitle(QString(60, QLatin1Char('W')));
    EXPECT_FALSE(view.captionShown());
}

TEST(WaterfallView, TheFirstSliceIsWhiteAndOnTopAndTheBarRunsThroughTheColours)
{
    WaterfallView view;
    view.resize(800, 400);
    const QColor accent(255, 0, 0);
    // Three slices on one level: the first drawn last, over the others.
    view.setData(flat({-10.0f, -10.0f, -10.0f}), accent);
    ASSERT_TRUE(view.drawable());
    const QImage image = grab(view);
    const QRectF plot = view.plotRect();
    const double floor = view.levelFloor();
    // The median of -10 puts the floor at -30, so the line lies 20/30, two thirds of the plot's
    // height, above its bottom.
    const int y = int(std::lround(plot.bottom() - (-10.0 - floor) / (0.0 - floor) * plot.height()));
    const int x = int(plot.center().x());
    int whitest = 0;
    // Rounding and smoothing may move the line by a row, so the greenest of five rows counts.
    for (int dy = -2; dy <= 2; ++dy)
        whitest = std::max(whitest, qGreen(image.pixel(x, y + dy)));
    EXPECT_GE(whitest, 240); // white, not red: green only comes from the first slice
    // Far from the line only the plot's background.
    EXPECT_EQ(image.pixel(x, int(plot.bottom()) - 5), qRgb(0x16, 0x19, 0x21));

    // The samples stay a pixel or two inside the ends of the bar. A quarter of the way along is
    // the pure accent, as in sliceColor(0.25).
    const QRect bar = view.barRect();
    const QRgb left = image.pixel(bar.left() + 1, bar.center().y());
    const QRgb quarter = image.pixel(bar.left() + bar.width() / 4, bar.center().y());
    const QRgb right = image.pixel(bar.right() - 2, bar.center().y());
    EXPECT_GE(qGreen(left), 230);
    EXPECT_GE(qRed(quarter), 230);
    EXPECT_LE(qGreen(quarter), 30);
    const QColor dark = accent.darker(260);
    // The bar shows the dark end opaque: with the slice's 0.55 alpha over the plot's background,
    // red would be about 64 instead of 98.
    EXPECT_NEAR(qRed(right), dark.red(), 12);
    EXPECT_LE(qGreen(right), 10);
}

TEST(WaterfallView, DataItCannotDrawLeavesTheBackgroundAndTheTitle)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        Waterfall w;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", Waterfall{}});
    Waterfall lastEmpty = flat({-10.0f, -20.0f});
    lastEmpty.levels.back().clear();
    cases.push_back({"empty last slice", lastEmpty});
    Waterfall notNumbers = flat({-10.0f, -20.0f});
    notNumbers.levels[1][7] = nan;
    cases.push_back({"level not a number", notNumbers});
    Waterfall infinite = flat({-10.0f, -20.0f});
    // The fault sits in the first slice here and in the last one above, so checking only one slice
    // would not do.
    infinite.levels[0][3] = -inf;
    cases.push_back({"infinite level", infinite});
    Waterfall zeroStart = flat({-10.0f});
    zeroStart.frequencies.front() = 0.0;
    cases.push_back({"first frequency 0", zeroStart});
    Waterfall nanStart = flat({-10.0f});
    nanStart.frequencies.front() = std::nan("");
    cases.push_back({"first frequency not a number", nanStart});
    Waterfall equal = flat({-10.0f});
    equal.frequencies.back() = equal.frequencies.front();
    cases.push_back({"no span of frequencies", equal});
    Waterfall single = flat({-10.0f});
    // The row keeps its 479 levels, so the lengths disagree as well.
    single.frequencies.resize(1);
    cases.push_back({"a single frequency", single});
    Waterfall badTime = flat({-10.0f, -20.0f});
    badTime.times.back() = std::numeric_limits<double>::infinity();
    cases.push_back({"infinite time", badTime});
    Waterfall nanTime = flat({-10.0f, -20.0f});
    nanTime.times.front() = std::nan("");
    cases.push_back({"time not a number", nanTime});

    WaterfallView view;
    view.resize(640, 320);
    view.setTitle("Waterfall (dB)");
    view.setData({}, Qt::red);
    // Taken with the same size, title and accent as the cases, so any differing pixel comes from
    // their data.
    const QImage background = grab(view);
    for (const Case& c : cases) {
        view.setData(c.w, Qt::red);
        EXPECT_FALSE(view.drawable()) << c.what;
        EXPECT_EQ(grab(view), background) << c.what;
    }
    // Huge but finite times: the labels' loop ends.
    Waterfall far = flat({-10.0f, -20.0f});
    // At 1e300 adding a label step no longer changes a double, so a loop that only adds steps
    // would never pass the end.
    far.times = {0.0, 1e300};
    view.setData(far, Qt::red);
    EXPECT_TRUE(view.drawable());
    EXPECT_NE(grab(view), background);
}

// The picture is drawn once for its data, title and size, and anew when any
// of them (or the language) changes; each renewed picture shows the change.
TEST(WaterfallView, ThePictureIsKeptUntilWhatItShowsChanges)
{
    WaterfallView view;
    view.resize(600, 300);
    view.setTitle(QStringLiteral("Waterfall"));
    view.setData(flat({0.0f, -10.0f, -20.0f}), Qt::red);
    const QImage first = grab(view);
    // The count is read after the first grab, so paints caused by the setup do not matter and only
    // the differences below count.
    const int drawn = view.picturePaints();
    EXPECT_TRUE(grab(view) == first);
    EXPECT_EQ(view.picturePaints(), drawn);

    view.setData(flat({0.0f, -30.0f}), Qt::red);
    const QImage newData = grab(view);
    EXPECT_EQ(view.picturePaints(), drawn + 1);
    EXPECT_FALSE(newData == first);

    view.setTitle(QStringLiteral("Another title"));
    const QImage newTitle = grab(view);
    EXPECT_EQ(view.picturePaints(), drawn + 2);
    EXPECT_FALSE(newTitle == newData);

    view.resize(640, 320);
    EXPECT_EQ(grab(view).size(), QSize(640, 320));
    EXPECT_EQ(view.picturePaints(), drawn + 3);

    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&view, &change);
    // Only the painting is wanted here: the event marks the picture as outdated and the grab draws
    // it anew.
    grab(view);
    EXPECT_EQ(view.picturePaints(), drawn + 4);

    // The same as a view drawn afresh.
    WaterfallView fresh;
    fresh.resize(640, 320);
    fresh.setTitle(QStringLiteral("Another title"));
    fresh.setData(flat({0.0f, -30.0f}), Qt::red);
    EXPECT_TRUE(grab(fresh) == grab(view));
}
