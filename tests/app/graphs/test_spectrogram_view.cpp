/*
 * Tests a scrolling picture of spectra by reading back its state: the colour table, the history
 * image, the map from pixel columns to spectrum bins, and the places of the colour bar and
 * caption. The fixture gives each test a fresh view that is already sized and shown, since the
 * history exists only after a resize. Most tests then feed spectra with addSpectrum() and compare
 * history pixels with entries of the colour table, which ties levels, columns and rows together.
 */
#include "app/graphs/graph_zoom.h"
#include "app/graphs/spectrogram_view.h"
#include "graph_pixels.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cmath>

using zv::app::SpectrogramView;

namespace {

class SpectrogramTest : public ::testing::Test {
protected:
    SpectrogramView view;
    void SetUp() override
    {
        // Qt holds back the resize event of a hidden widget until it is shown, so both calls are
        // needed before a test can count on a history image.
        view.resize(800, 300);
        view.show();
    }
    // New rows enter at the bottom, so the last image row is the spectrum added most recently.
    QRgb bottomPixel(int column) const
    {
        const QImage& h = view.history();
        return h.pixel(column, h.height() - 1);
    }
    QRgb entry(int i) const { return view.colorTable().at(i); }
};

TEST_F(SpectrogramTest, ColourMapEndsAtThePlotBackgroundAndNearWhite)
{
    EXPECT_EQ(entry(0), qRgb(22, 25, 33));
    EXPECT_EQ(entry(255), qRgb(255, 238, 244));
    // Rounding to the nearest value would give 42, so this pins the truncation.
    EXPECT_EQ(qRed(entry(77)), 41); // 41.98, truncated
    EXPECT_EQ(view.colorTable().size(), 256);
}

TEST_F(SpectrogramTest, HistoryIsMadeOnTheFirstResizeAndFillsThePlotHeight)
{
    ASSERT_FALSE(view.history().isNull());
    EXPECT_EQ(view.history().width(), SpectrogramView::kColumns);
    EXPECT_EQ(view.history().height(), view.plotRect().height());
    EXPECT_EQ(view.history().pixel(0, 0), entry(0));
}

TEST_F(SpectrogramTest, ColumnMapOfAFineSpectrum)
{
    std::vector<float> db(2049, -100.f);
    view.addSpectrum(db, 48000.0 / 4096);
    const auto& map = view.columnMap();
    ASSERT_EQ(map.size(), 1024u);
    // The bins are 11.72 Hz wide. Column 0 starts at 20 Hz, which is bin 1.71 and rounds to 2;
    // column 55 ends near 29.2 Hz, bin 2.49, which still rounds to 2.
    for (int i = 0; i <= 55; ++i)
        EXPECT_EQ(map[size_t(i)], std::make_pair(2, 2)) << "column " << i;
    // The last of 1024 logarithmic columns runs from about 19865 to 20000 Hz: bins 1695.2 to
    // 1706.7, rounded to 1695 and 1707.
    EXPECT_EQ(map.back(), std::make_pair(1695, 1707));
}

TEST_F(SpectrogramTest, ATinyBinWidthMapsEveryColumnToTheLastBin)
{
    // Bin indices far past the range of long: every column is beyond the
    // spectrum, so each one shows its last bin.
    std::vector<float> db(16, -100.f);
    // At 1e-17 the indices run from 2e18 at 20 Hz to 2e21 at 20 kHz, on both sides of the largest
    // 64-bit integer, about 9.2e18. At 1e-300 even the first column is far above it.
    for (double binHz : {1e-300, 1e-17}) {
        view.addSpectrum(db, binHz);
        for (const auto& [first, last] : view.columnMap()) {
            ASSERT_EQ(first, 15) << binHz;
            ASSERT_EQ(last, 15) << binHz;
        }
    }
}

TEST_F(SpectrogramTest, ColumnsTakeTheHighestBinAndLevelsAreClamped)
{
    view.setLevelRange(-100, 0);
    const double binHz = 48000.0 / 4096;
    std::vector<float> db(2049, -100.f);
    db[1700] = -50; // inside the last column's bins 1695..1707
    db[2] = 20;     // above the top: entry 255
    view.addSpectrum(db, binHz);
    // -50 dB is halfway up the range of -100 to 0: 0.5 * 255 = 127.5, cut to entry 127. The other
    // bins of this column are at -100, so an average would give a much lower entry.
    EXPECT_EQ(bottomPixel(1023), entry(int(0.5f * 255)));
    EXPECT_EQ(bottomPixel(0), entry(255));
    db.assign(2049, -500.f);
    view.addSpectrum(db, binHz);
    EXPECT_EQ(bottomPixel(0), entry(0));
    EXPECT_EQ(bottomPixel(600), entry(0));
}

TEST_F(SpectrogramTest, NewestRowHoldsTheNewestSpectrumInThePicture)
{
    std::vector<float> quiet(2049, -120.f);
    std::vector<float> loud(2049, 0.f);
    view.addSpectrum(loud, 48000.0 / 4096);
    view.addSpectrum(quiet, 48000.0 / 4096);
    view.addSpectrum(loud, 48000.0 / 4096);
    const QImage& h = view.history();
    EXPECT_EQ(h.pixel(500, h.height() - 1), entry(255));
    EXPECT_EQ(h.pixel(500, h.height() - 2), entry(0));
    EXPECT_EQ(h.pixel(500, h.height() - 3), entry(255));
    // Only three spectra were added, so the fourth row from the bottom still has the colour the
    // history was filled with.
    EXPECT_EQ(h.pixel(500, h.height() - 4), entry(0));

    // On screen: one history row per pixel, the newest at the plot bottom.
    const QImage shot = paintToImage(view);
    const QRect plot = view.plotRect();
    const QColor newest = shot.pixelColor(plot.center().x(), plot.bottom());
    const QColor older = shot.pixelColor(plot.center().x(), plot.bottom() - 20);
    EXPECT_GT(newest.red(), 200);
    EXPECT_LT(older.red(), 60);
}

TEST_F(SpectrogramTest, RangeSettersIgnoreBadInputAndSameRangeKeepsHistory)
{
    // This range is only 5 dB wide and is ignored: the low end stays at its default of -120.
    view.setLevelRange(-90, -85);
    EXPECT_EQ(view.levelLow(), -120);
    view.setLevelRange(-90, -40);
    EXPECT_EQ(view.levelLow(), -90);
    std::vector<float> loud(2049, 0.f);
    view.addSpectrum(loud, 48000.0 / 4096);
    view.setFrequencyRange(20, 20000);
    EXPECT_EQ(bottomPixel(10), entry(255));
    view.setFrequencyRange(-1, 100);
    view.setFrequencyRange(100, 50);
    EXPECT_EQ(bottomPixel(10), entry(255));
    // A range that really differs clears the rows, since their columns stood for other
    // frequencies, and empties the column map until the next spectrum arrives.
    view.setFrequencyRange(40, 16000);
    EXPECT_EQ(bottomPixel(10), entry(0));
    EXPECT_TRUE(view.columnMap().empty());
    EXPECT_EQ(view.zoom()->x.min, 40);
}

TEST_F(SpectrogramTest, EmptyOrEarlySpectraAreDropped)
{
    view.addSpectrum({}, 10);
    EXPECT_TRUE(view.columnMap().empty());
    SpectrogramView unsized;
    unsized.addSpectrum(std::vector<float>(100, 0.f), 10);
    EXPECT_TRUE(unsized.history().isNull());
}

TEST_F(SpectrogramTest, ShrinkingKeepsTheHistory)
{
    std::vector<float> loud(2049, 0.f);
    std::vector<float> quiet(2049, -120.f);
    view.addSpectrum(loud, 48000.0 / 4096);
    // The 150 quiet rows push the loud one up to row height - 151. It has to survive both the
    // shrinking, which leaves the image as tall as it was, and the later growth, which adds rows.
    for (int i = 0; i < 150; ++i)
        view.addSpectrum(quiet, 48000.0 / 4096);
    const int tall = view.history().height();
    view.resize(800, 150);
    EXPECT_EQ(view.history().height(), tall);
    view.resize(800, 500);
    QCoreApplication::processEvents();
    const QImage& h = view.history();
    EXPECT_GT(h.height(), tall);
    // The loud row is still 151 rows above the newest.
    EXPECT_EQ(h.pixel(300, h.height() - 151), entry(255));
}

TEST_F(SpectrogramTest, ColourBarWidthFollowsTheWidgetWidth)
{
    // The widths fit a quarter of the widget held within 120 to 320: 400 / 4 = 100 is raised to
    // 120, 800 / 4 = 200 stays, and 2000 / 4 = 500 is cut to 320.
    const std::pair<int, int> cases[] = {{400, 120}, {800, 200}, {2000, 320}};
    for (const auto& [w, bar] : cases) {
        view.resize(w, 300);
        EXPECT_EQ(view.colorBarRect().width(), bar) << w;
        // QRect::right() is the last column inside the rectangle, hence the + 1 to get its outer
        // edge.
        EXPECT_EQ(view.colorBarRect().right() + 1, w - 13) << w;
    }
}

TEST_F(SpectrogramTest, CaptionEndsClearOfTheLevelLabels)
{
    struct Case {
        int width;
        float low, high;
        const char* unit;
    };
    for (const Case& c : {Case{600, -100, 0, "dBFS"}, Case{1200, -100, 0, "dBFS"}, Case{900, -90, -10, "dB SPL"},
                          Case{900, 20, 130, "dB SPL"}}) {
        view.resize(c.width, 300);
        view.setUnit(QLatin1String(c.unit));
        view.setLevelRange(c.low, c.high);
        const QRect caption = view.captionRect();
        const std::string where = std::to_string(c.width) + " " + c.unit;
        EXPECT_LT(caption.right(), view.levelLabelsLeft() - 2) << where;
        EXPECT_LE(caption.right(), view.colorBarRect().left()) << where;
        // However little room is left, the caption must still hold at least the unit in brackets.
        EXPECT_GE(caption.width(), view.fontMetrics().horizontalAdvance(QStringLiteral("(%1)").arg(c.unit))) << where;
    }
}

TEST_F(SpectrogramTest, LongTitleDropsTheCaption)
{
    view.resize(900, 300);
    view.setTitle(QStringLiteral("Spectrogram"));
    EXPECT_TRUE(view.captionShown());
    view.setTitle(QString(80, QLatin1Char('W')));
    EXPECT_FALSE(view.captionShown());
}

} // namespace

namespace {

// A level range far wider than any real one (a damaged session) still
// paints in bounded time: the scale labels are a bounded walk.
TEST_F(SpectrogramTest, HugeLevelRangeStillPaints)
{
    // At 1e20 adding a step of a few decibels does not change the value, even in double, so a loop
    // that only adds steps until it passes the top would not end.
    const struct {
        float lo, hi;
    } cases[] = {{-1e30f, 1e30f}, {-1e9f, 1e9f}, {1e20f, 2e20f}};
    for (const auto& c : cases) {
        view.setLevelRange(c.lo, c.hi);
        // Makes sure the range was taken; had it been ignored, the painting below would prove
        // nothing.
        ASSERT_EQ(view.levelLow(), c.lo);
        const QImage image = view.grab().toImage();
        EXPECT_FALSE(image.isNull()) << c.lo << ".." << c.hi;
    }
}

} // namespace
