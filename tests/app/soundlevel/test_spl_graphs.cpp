// The sound level screen's graphs fed with known signals: band levels against
// the theory of white and pink noise and the IEC 61672-1 A weighting, the band
// analysis set-up per rate, the level over time and the long trend with the
// drawn inputs, units and statistics.
#include "app/graphs/spectrum_view.h"
#include "support/paint_counter.h"
#include "spl_screen_support.h"

#include <QDeadlineTimer>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

using namespace zv::app;
using namespace zv::test;

namespace {

// The band whose centre is nearest to hz in the first trace.
float bandLevel(const SpectrumView* v, int trace, double hz)
{
    // Nearest is judged by the ratio of the frequencies, since the bands are spaced by a factor.
    // The trace must have at least one band: the first is the starting guess and is read without a
    // check.
    const auto& t = v->traces().at(trace);
    std::size_t best = 0;
    for (std::size_t i = 0; i < t.hz.size(); ++i)
        if (std::abs(std::log(t.hz[i] / hz)) < std::abs(std::log(t.hz[best] / hz)))
            best = i;
    return t.db[best];
}

// Bands of a level-graph screen: the band graph chosen, Z or A weighting, 1/3 octave.
void bandScreen(SplPanel& p, int weighting, double rate, QList<ChannelInfo> inputs)
{
    p.bandGraphButton->click();
    choose(p.bandsCombo, 3);
    choose(p.graphWeightingCombo, weighting);
    // Comes last, so that the analysis starts with the graph, bands and weighting just chosen; a
    // later change of weighting restarts its average.
    p.setChannels(inputs, rate, int(inputs.size()));
}

// Power mean of the band levels read once a second over `seconds`.
std::vector<double> meanBands(SplPanel& p, double rate, int seconds, const std::function<float()>& next)
{
    // Levels are averaged as power: 0 dB and -10 dB make 10 log10((1 + 0.1) / 2) = -2.6 dB, where
    // the plain mean would say -5.
    std::vector<double> energy;
    for (int s = 0; s < seconds; ++s) {
        feedSeconds(p, 1, rate, 1.0, next);
        SplScreenTest::redrawGraphs(p);
        const auto& t = p.bandView->traces().at(0);
        // The first pass sizes and zeroes the sums; later passes find the same number of bands and
        // change nothing.
        energy.resize(t.db.size());
        for (std::size_t i = 0; i < t.db.size(); ++i)
            energy[i] += std::pow(10.0, t.db[i] / 10.0) / seconds;
    }
    for (double& e : energy)
        e = 10.0 * std::log10(e);
    return energy;
}

} // namespace

TEST(SplBands, AnalysisSetUpFollowsTheRate)
{
    clearSplSettings();
    SplPanel p;
    // The FFT grows with the rate so that its bins stay about as wide: 48000 / 16384 and 192000 /
    // 65536 are both 2.93 Hz. The hop is an eighth of the FFT.
    struct Case {
        double rate;
        std::size_t fft, hop, bands;
        double top;
    } cases[] = {
        {44100, 16384, 2048, 31, 20000}, {48000, 16384, 2048, 31, 20000},
        {96000, 32768, 4096, 31, 20000}, {192000, 65536, 8192, 31, 20000},
    };
    for (const Case& c : cases) {
        p.setChannels({micInput(0, QStringLiteral("FOH"))}, c.rate, 1);
        EXPECT_EQ(p.model.lock()->bandSpectrum.settings.fftSize, c.fft) << c.rate;
        EXPECT_EQ(p.model.lock()->bandSpectrum.settings.hop, c.hop) << c.rate;
        EXPECT_EQ(p.bandSet.bands.size(), c.bands) << c.rate;
        EXPECT_NEAR(p.bandView->maxHz(), c.top, 1e-6);
        ASSERT_EQ(p.bandCorrections.size(), 1u);
        // One value per bin from 0 Hz to half the rate: 16384 / 2 + 1 = 8193.
        EXPECT_EQ(p.bandCorrections[0].size(), c.fft / 2 + 1);
    }
    // At 48 kHz only the 20 Hz third-octave band is too narrow to show.
    p.setChannels({micInput(0, QStringLiteral("FOH"))}, 48000, 1);
    // That band is about 4.6 Hz wide, less than two bins of 2.93 Hz. `usable` holds 1 for the
    // bands that can be shown, the other 30 of the 31.
    EXPECT_EQ(p.bandSet.usable[0], 0.0f);
    EXPECT_EQ(std::count(p.bandSet.usable.begin(), p.bandSet.usable.end(), 1.0f), 30);
    choose(p.bandsCombo, 1);
    EXPECT_EQ(p.bandSet.bands.size(), 11u);
}

TEST(SplBands, WhiteNoiseReadsItsShareOfPowerAndRisesOneDecibelPerBand)
{
    // RMS 0.1 over 0..24 kHz: the 891-1122 Hz band holds 231/24000 of the power,
    // 10 log10(2 x 0.01 x 231 / 24000) = -37.16 dBFS.
    clearSplSettings();
    SplPanel p;
    bandScreen(p, 0, 48000, {micInput(0, QStringLiteral("FOH"))});
    // The fixed seed gives the same noise in each run, so the tight tolerances don't depend on
    // chance.
    std::mt19937 rng(3);
    std::normal_distribution<float> noise(0.0f, 0.1f);
    auto next = [&] { return noise(rng); };
    feedSeconds(p, 1, 48000, 2.0, next);
    const std::vector<double> db = meanBands(p, 48000, 30, next);
    const auto& t = p.bandView->traces().at(0);
    std::size_t k1 = 0;
    while (k1 < t.hz.size() && std::abs(t.hz[k1] - 1000.0f) > 1.0f)
        ++k1;
    // A centre that isn't found leaves k1 at the size, and the lines below index with it. The
    // steps checked there run from k1 - 6 (250 Hz) to k1 + 11 (12.5 kHz).
    ASSERT_LT(k1, t.hz.size());
    EXPECT_NEAR(db[k1], -37.16, 0.1);
    // Each third octave is 10^0.1 wider than the one below: +1 dB per band.
    for (std::size_t i = k1 - 6; i + 1 < k1 + 12; ++i)
        EXPECT_NEAR(db[i + 1] - db[i], 1.0, 0.25) << t.hz[i];
}

TEST(SplBands, PinkNoiseIsFlatFromOneHundredHertzToSixteenKilohertz)
{
    clearSplSettings();
    SplPanel p;
    bandScreen(p, 0, 48000, {micInput(0, QStringLiteral("FOH"))});
    zv::audio::SignalGenerator gen;
    gen.setSampleRate(48000);
    auto next = [&] { return 0.1f * gen.nextPink(); };
    feedSeconds(p, 1, 48000, 2.0, next);
    const std::vector<double> db = meanBands(p, 48000, 30, next);
    const auto& t = p.bandView->traces().at(0);
    double sum = 0;
    int n = 0;
    for (std::size_t i = 0; i < t.hz.size(); ++i)
        if (t.hz[i] >= 99 && t.hz[i] <= 16100)
            sum += db[i], ++n;
    // From 100 Hz to 16 kHz there are 22 steps of a third octave, so 23 bands. Flatness is judged
    // against their own mean, which makes the generator's exact level unimportant.
    ASSERT_EQ(n, 23);
    const double mean = sum / n;
    for (std::size_t i = 0; i < t.hz.size(); ++i)
        if (t.hz[i] >= 99 && t.hz[i] <= 16100)
            EXPECT_NEAR(db[i], mean, 0.5) << t.hz[i] << " Hz";
}

TEST(SplBands, AWeightingOfSinesFollowsTheStandard)
{
    // IEC 61672-1: A is -19.1 dB at 100 Hz and -2.5 dB at 10 kHz.
    struct Case {
        double hz, drop;
    } cases[] = {{100, 19.1}, {10000, 2.5}, {1000, 0.0}};
    for (const Case& c : cases) {
        clearSplSettings();
        SplPanel p;
        // Counts samples across both feeds below, so the sine goes on without a jump when the
        // weighting changes.
        double at = 0;
        auto sine = [&] { return float(0.5 * std::sin(2 * std::numbers::pi * c.hz * (at++) / 48000.0)); };
        bandScreen(p, 0, 48000, {micInput(0, QStringLiteral("FOH"))});
        feedSeconds(p, 1, 48000, 6.0, sine);
        SplScreenTest::redrawGraphs(p);
        const float z = bandLevel(p.bandView, 0, c.hz);
        choose(p.graphWeightingCombo, 1); // restarts the average
        // Nothing of the unweighted average may be left, or it would mix into the A reading and
        // falsify the drop. Until the next drawing there is either no trace or an averager with no
        // frames.
        EXPECT_TRUE(p.bandView->traces().isEmpty() || p.model.lock()->bandSpectrum.analyzers[0].averager.frames == 0);
        feedSeconds(p, 1, 48000, 6.0, sine);
        SplScreenTest::redrawGraphs(p);
        const float a = bandLevel(p.bandView, 0, c.hz);
        EXPECT_NEAR(z - a, c.drop, 0.1) << c.hz;
        EXPECT_NEAR(z, -6.02, 0.1) << c.hz; // a 0.5 sine: 20 log10(0.5)
    }
}

TEST(SplGraphs, CalibratedInputsLeaveTheLevelGraphsWhileAnotherIsNot)
{
    clearSplSettings();
    SplPanel p;
    p.show();
    p.setChannels({micInput(0, QStringLiteral("FOH"), 120.0), micInput(1, QStringLiteral("Stage"))}, 48000, 2);
    SineFeeder f(2, 0.0501);
    f.feedBlocks(p, 30);
    SplScreenTest::redrawGraphs(p);
    // dB SPL and dBFS can't share an axis. With one input uncalibrated the graph uses dBFS and
    // keeps that input alone; the colour proves that it is Stage.
    ASSERT_EQ(p.historyView->curves.size(), 1);
    EXPECT_EQ(p.historyView->curves[0].color, p.meterInputs[1].info.color());
    EXPECT_FLOAT_EQ(p.historyView->levelMin, -100);
    EXPECT_FLOAT_EQ(p.historyView->levelMax, 0);
    EXPECT_TRUE(p.historyView->title.contains(QStringLiteral("dBFS")));
    EXPECT_NEAR(p.historyView->curves[0].levels.back(), -26.0, 0.1);
    EXPECT_EQ(p.trendView->curves.size(), 1);
    // The band graph draws every input.
    p.bandGraphButton->click();
    f.feedBlocks(p, 20);
    SplScreenTest::redrawGraphs(p);
    // Both inputs fit here because the offset is left out: FOH reads -26.0 and not 94.
    EXPECT_EQ(p.bandView->traces().size(), 2);
    EXPECT_NEAR(bandLevel(p.bandView, 0, 1000), -26.0, 0.2) << "dBFS without the offset";
}

TEST(SplGraphs, AllCalibratedDrawsSoundPressureLevels)
{
    clearSplSettings();
    SplPanel p;
    p.show();
    p.setChannels({micInput(0, QStringLiteral("FOH"), 120.0), micInput(1, QStringLiteral("Stage"), 110.0)}, 48000, 2);
    SineFeeder f(2, 0.0501);
    f.feedBlocks(p, 30);
    SplScreenTest::redrawGraphs(p);
    ASSERT_EQ(p.historyView->curves.size(), 2);
    // With both calibrated the axis changes to sound pressure levels and each curve gets its own
    // offset: -26 + 120 = 94 and -26 + 110 = 84.
    EXPECT_FLOAT_EQ(p.historyView->levelMin, 20);
    EXPECT_FLOAT_EQ(p.historyView->levelMax, 130);
    EXPECT_TRUE(p.historyView->title.contains(QStringLiteral("LAF")));
    EXPECT_TRUE(p.historyView->title.contains(QStringLiteral("dB SPL")));
    EXPECT_NEAR(p.historyView->curves[0].levels.back(), 94.0, 0.1);
    EXPECT_NEAR(p.historyView->curves[1].levels.back(), 84.0, 0.1);
    // One level per block of 0.1 s, so 30 blocks make 30 points.
    EXPECT_EQ(p.historyView->curves[0].levels.size(), 30u);
    EXPECT_DOUBLE_EQ(p.historyView->curves[0].step, 0.1);
    p.bandGraphButton->click();
    f.feedBlocks(p, 20);
    SplScreenTest::redrawGraphs(p);
    ASSERT_EQ(p.bandView->traces().size(), 2);
    EXPECT_NEAR(bandLevel(p.bandView, 0, 1000), 94.0, 0.2);
    EXPECT_NEAR(bandLevel(p.bandView, 1, 1000), 84.0, 0.2);
}

TEST(SplGraphs, LongTrendPointsAndStatisticsAfterTwentyFiveSeconds)
{
    clearSplSettings();
    SplPanel p;
    p.show();
    p.setChannels({micInput(0, QStringLiteral("FOH <1>"), 120.0)}, 48000, 1);
    // 15 s at -26 dBFS (94 dB SPL), then 10 s at -6 dBFS (114 dB SPL).
    SineFeeder quiet(1, 0.0501);
    quiet.feedBlocks(p, 150);
    SineFeeder loud(1, 0.501);
    loud.feedBlocks(p, 100);
    p.updateGraphs(true);
    EXPECT_EQ(p.trendSeconds, 25);
    ASSERT_EQ(p.trendView->curves.size(), 1);
    const auto& c = p.trendView->curves[0];
    // 25 s in points of 10 s, counted back from the newest: ages 0 to 9, 10 to 19, and the 5 s
    // left over. The newest point is the last in the list.
    ASSERT_EQ(c.levels.size(), 3u);
    EXPECT_DOUBLE_EQ(c.step, 10);
    EXPECT_NEAR(c.levels[2], 114.0, 0.3);  // ages 0..9: loud
    EXPECT_NEAR(c.levels[0], 94.0, 0.3);   // ages 20..24: quiet
    ASSERT_EQ(p.trendStats.size(), 1);
    const SplPanel::TrendStat& s = p.trendStats[0];
    // The mean is one of power, so the loud 10 s outweigh the rest: it comes to 110.1 dB, where
    // the plain mean of the levels would be 102.
    EXPECT_NEAR(s.leq, 10 * std::log10((15 * std::pow(10.0, 9.4) + 10 * std::pow(10.0, 11.4)) / 25), 0.3);
    // L10 is the level exceeded for 10 % of the time. It was loud for 10 of 25 s, or 40 %, so L10
    // lies in the loud part and L90 in the quiet one.
    EXPECT_NEAR(s.l10, 114.0, 0.3);
    EXPECT_NEAR(s.l90, 94.0, 0.3);
    EXPECT_NEAR(s.max, 114.0, 0.3);
    EXPECT_EQ(p.trendWeighting, QStringLiteral("A"));
    EXPECT_EQ(p.trendUnit, QStringLiteral("dB SPL"));
    const QString line = p.trendStatsLabel->text();
    // The label shows rich text and needs the name escaped; the report table further down takes
    // the name as it is.
    EXPECT_TRUE(line.contains(QStringLiteral("FOH &lt;1&gt;"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("0:00:25")));
    const ReportTable t = p.trendStatisticsTable();
    ASSERT_EQ(t.rows.size(), 2);
    EXPECT_EQ(t.rows[0], (QStringList{"Input", "LAeq", "Max", "L10", "L50", "L90"}));
    EXPECT_EQ(t.rows[1][0], QStringLiteral("FOH <1>"));
    EXPECT_EQ(t.rows[1][3], Report::formatNumber(s.l10, 1));
    EXPECT_TRUE(t.title.contains(QStringLiteral("0:00:25")));
}

TEST(SplGraphs, TrendWaitsForItsFirstSecondAndRedrawsOncePerSecond)
{
    clearSplSettings();
    SplPanel p;
    p.show();
    p.setChannels({micInput(0, QStringLiteral("FOH"))}, 48000, 1);
    EXPECT_TRUE(p.trendStats.isEmpty());
    EXPECT_TRUE(p.trendStatsLabel->text().contains(QStringLiteral("appear after")));
    SineFeeder f(1, 0.0501);
    // 12 blocks are 1.2 s, one whole second. The single block further down makes 1.3 s, still the
    // same second, and ten more make 2.3 s, which brings the next drawing.
    f.feedBlocks(p, 12);
    EXPECT_EQ(p.trendDrawnSeconds, 1);
    EXPECT_EQ(p.trendStats.size(), 1);
    p.trendStats.clear(); // not drawn again within the same second
    f.feedBlocks(p, 1);
    EXPECT_TRUE(p.trendStats.isEmpty());
    f.feedBlocks(p, 10);
    EXPECT_EQ(p.trendStats.size(), 1);
    // A report view of its own leaves the screen's line alone.
    LevelHistoryView own;
    const QString before = p.trendStatsLabel->text();
    // A view given by the caller gets the curve and an hour's span, while the screen's statistics
    // line is neither rewritten nor placed in that view's corner.
    p.updateGraphs(true, &own);
    EXPECT_EQ(own.curves.size(), 1);
    EXPECT_EQ(own.span, 3600);
    EXPECT_EQ(p.trendStatsLabel->text(), before);
    EXPECT_EQ(own.corner, nullptr);
}

// A tick with no new level sets the same range, title and values again: the
// level over time is not painted anew; a new level is.
TEST(SplGraphs, ATickWithNoNewLevelDoesNotRepaintTheLevelOverTime)
{
    for (const bool calibrated : {false, true}) {
        SCOPED_TRACE(calibrated ? "calibrated" : "dBFS");
        clearSplSettings();
        SplPanel p;
        p.resize(1200, 800);
        p.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
        // NaN as the offset stands for no calibration, which gives the run in dBFS.
        p.setChannels({micInput(0, QStringLiteral("FOH"), calibrated ? 120.0 : std::nan("")),
                       micInput(1, QStringLiteral("Stage"), calibrated ? 110.0 : std::nan(""))},
                      48000, 2);
        SineFeeder f(2, 0.0501);
        f.feedBlocks(p, 30);
        SplScreenTest::redrawGraphs(p);
        // A hidden view gets no paint events, so a count of zero would mean nothing.
        ASSERT_TRUE(p.historyView->isVisible());
        PaintCounter counter(p.historyView);
        EXPECT_TRUE(counter.settle());

        // Nothing is fed between these redraws; the wait gives a requested paint time to arrive.
        for (int tick = 0; tick < 3; ++tick) {
            SplScreenTest::redrawGraphs(p);
            QTest::qWait(20);
            QApplication::processEvents();
        }
        EXPECT_EQ(counter.paints, 0);

        // The sine is the same, and so is its level, but the curve has one more point and must be
        // painted.
        f.feedBlocks(p, 1);
        SplScreenTest::redrawGraphs(p);
        EXPECT_TRUE(waitFor([&] { return counter.paints > 0; }));
    }
}
