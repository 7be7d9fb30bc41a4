// The long trend's points and statistics: the point layout over the ages,
// energy means, nearest-rank percentiles against numpy, gaps skipped.
#include "app/soundlevel/spl_trend.h"
#include "support/pyref.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace zv::app;

namespace {
// Feeds buildTrend made-up levels through callbacks that take a second's age, 0 being the newest,
// and checks the TrendSeries it fills. Points run from oldest to newest, while the summed energy
// and the kept values serve statistics over the whole span. energyMeanDb turns that sum and a
// count into a mean level, and nearestRankPercentiles picks levels out of the values. The last
// test checks both against numpy, so it needs a working Python.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
}

TEST(SplTrend, TwentyFiveSecondsMakeThreePointsOfTenTenAndFive)
{
    // Each age's level tells which point it went into: the newest ten read 60,
    // the next ten 70, the oldest five 80.
    auto leq = [](std::size_t age) { return age < 10 ? 60.0f : age < 20 ? 70.0f : 80.0f; };
    std::vector<std::size_t> seen;
    auto mx = [&](std::size_t age) { seen.push_back(age); return 90.0f; };
    TrendSeries s;
    buildTrend(25, 10, 0.0, leq, mx, s);
    ASSERT_EQ(s.points.size(), 3u);
    // Groups are counted from the newest second, so the short one is the oldest: ages 20 to 24
    // land in points[0].
    EXPECT_FLOAT_EQ(s.points[0], 80);
    EXPECT_FLOAT_EQ(s.points[1], 70);
    EXPECT_FLOAT_EQ(s.points[2], 60);
    EXPECT_EQ(s.values.size(), 25u);
    ASSERT_EQ(seen.size(), 25u);
    // With 25 calls in all, a highest age of 24 shows that nothing past the span was read.
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 24u);
}

TEST(SplTrend, FilledSpansGiveTheirPointCounts)
{
    struct Case {
        std::size_t span, interval, points;
    } cases[] = {{3600, 10, 360}, {14400, 60, 240}, {86400, 60, 1440}, {43200, 60, 720}};
    for (const Case& c : cases) {
        TrendSeries s;
        buildTrend(c.span, c.interval, 0.0, [](std::size_t) { return 70.0f; }, [](std::size_t) { return 75.0f; }, s);
        EXPECT_EQ(s.points.size(), c.points) << c.span;
        EXPECT_EQ(s.values.size(), c.span);
        EXPECT_NEAR(energyMeanDb(s.energy, s.values.size()), 70.0, 1e-9);
    }
}

TEST(SplTrend, EnergyMeanAndOffsetAndSkippedSeconds)
{
    // Two seconds at 60 and 80 dB mean 77.0 dB, not 70; the NaN seconds count nowhere.
    auto leq = [](std::size_t age) { return age == 0 ? 60.0f : age == 1 ? 80.0f : kNaN; };
    auto mx = [](std::size_t age) { return age == 1 ? 85.0f : kNaN; };
    TrendSeries s;
    buildTrend(30, 10, 94.0, leq, mx, s);
    ASSERT_EQ(s.points.size(), 3u);
    // A group without readings keeps its place as a NaN point, so later points do not shift.
    EXPECT_TRUE(std::isnan(s.points[0]));
    EXPECT_TRUE(std::isnan(s.points[1]));
    EXPECT_NEAR(s.points[2], 10 * std::log10((1e6 + 1e8) / 2) + 94.0, 1e-4);
    ASSERT_EQ(s.values.size(), 2u);
    // The energy sum leaves the offset out: 77.03 here, against 171.03 for the point, which has
    // the 94 added.
    EXPECT_NEAR(energyMeanDb(s.energy, 2), 77.03, 0.005);
    EXPECT_DOUBLE_EQ(s.max, 85.0 + 94.0);
}

TEST(SplTrend, NearestRankOfFourValues)
{
    std::vector<float> v{80, 60, 90, 70};
    // Sorted, these are 60, 70, 80, 90. L10 is the level exceeded a tenth of the time, so it sits
    // at the high end; L50 takes the upper of the two middle values, not their mean of 75.
    const TrendPercentiles p = nearestRankPercentiles(v);
    EXPECT_EQ(p.l10, 90);
    EXPECT_EQ(p.l50, 80);
    EXPECT_EQ(p.l90, 60);
    std::vector<float> one{42};
    const TrendPercentiles q = nearestRankPercentiles(one);
    EXPECT_EQ(q.l10, 42);
    EXPECT_EQ(q.l90, 42);
}

TEST(SplTrend, PercentilesAndEnergyMeanMatchNumpyOnRandomData)
{
    std::mt19937 rng(7);
    std::normal_distribution<float> level(75.0f, 8.0f);
    for (std::size_t n : {2u, 3u, 7u, 1000u, 86400u}) {
        std::vector<float> values(n);
        std::vector<double> asDouble(n);
        for (std::size_t i = 0; i < n; ++i)
            asDouble[i] = values[i] = std::round(level(rng) * 10.0f) / 10.0f; // ties, as real readings have
        const auto ref = zv::test::pythonRef(
            "s = np.sort(x.astype(np.float32)); h = len(s) - 1\n"
            "r = lambda p: s[min(int(np.floor(p * h + 0.5)), h)]\n"
            "e = 10 * np.log10(np.mean(10 ** (x / 10)))\n"
            "np.array([r(0.9), r(0.5), r(1 - 0.9), e], dtype=np.float64).tofile(sys.argv[2])",
            asDouble);
        double energy = 0;
        for (float v : values)
            energy += std::pow(10.0, double(v) / 10.0);
        const TrendPercentiles p = nearestRankPercentiles(values);
        // Percentiles are picked from the data, never interpolated, so they must match exactly;
        // the energy mean may differ by rounding in the summation.
        EXPECT_EQ(p.l10, ref[0]) << n;
        EXPECT_EQ(p.l50, ref[1]) << n;
        EXPECT_EQ(p.l90, ref[2]) << n;
        EXPECT_NEAR(energyMeanDb(energy, n), ref[3], 1e-9) << n;
    }
}
