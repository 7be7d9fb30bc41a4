/*
 * Checks a microphone correction table: its points are filtered on construction, then gain and
 * phase are looked up by linear interpolation over the logarithm of frequency, with the end values
 * held outside the table. Phase is all or nothing, since one kept point without a usable phase
 * turns it off for the whole table while the gain keeps working. NumPy serves as the independent
 * reference.
 */
#include "analysis/mic_correction.h"
#include "support/pyref.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using zv::dsp::MicCorrection;
using P = MicCorrection::Point;

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}

TEST(MicCorrection, DropsUnusablePointsAndKeepsFirstOfEqualFrequencies)
{
    // Of seven points two remain, 500 Hz and the first 1000 Hz entry. The others have a zero,
    // negative or NaN frequency, an infinite gain, or repeat 1000 Hz.
    MicCorrection c(std::vector<P>{{1000, 1, 0}, {0, 5, 0}, {-3, 2, 0}, {kNaN, 0, 0}, {500, 2, 0}, {1000, 4, 0},
                     {2000, std::numeric_limits<double>::infinity(), 0}});
    ASSERT_EQ(c.points.size(), 2u);
    EXPECT_DOUBLE_EQ(c.gainDb(500), 2.0);
    EXPECT_DOUBLE_EQ(c.gainDb(1000), 1.0);
    EXPECT_TRUE(c.hasPhase);
}

TEST(MicCorrection, InterpolatesOnLogFrequencyAndHoldsBeyondTheEnds)
{
    MicCorrection c(std::vector<P>{{100, 0, kNaN}, {1000, 10, kNaN}});
    // 316.23 Hz is the geometric middle of 100 and 1000 Hz, hence 5 dB; interpolation over plain
    // frequency would give 2.4 dB. A NaN query yields 0 dB.
    const struct {
        double f, expected;
    } cases[] = {{316.227766, 5.0}, {20, 0.0}, {100, 0.0}, {1000, 10.0}, {20000, 10.0}, {kNaN, 0.0}};
    for (const auto& k : cases)
        EXPECT_NEAR(c.gainDb(k.f), k.expected, 1e-6) << k.f;
}

TEST(MicCorrection, SinglePointAndEmptyList)
{
    MicCorrection one(std::vector<P>{{1000, -2.5, 30}});
    for (double f : {1.0, 1000.0, 1e5})
        EXPECT_DOUBLE_EQ(one.gainDb(f), -2.5);
    EXPECT_DOUBLE_EQ(one.phaseDeg(5), 30.0);

    // An empty table acts as no correction.
    MicCorrection none(std::vector<P>{});
    EXPECT_FALSE(none.hasPhase);
    EXPECT_DOUBLE_EQ(none.gainDb(1000), 0.0);
    EXPECT_DOUBLE_EQ(none.phaseDeg(1000), 0.0);
}

TEST(MicCorrection, IncompletePhaseGivesZeroPhaseButGainStillInterpolates)
{
    MicCorrection c(std::vector<P>{{100, 0, 10}, {1000, 10, kNaN}, {10000, 0, 30}});
    EXPECT_FALSE(c.hasPhase);
    EXPECT_DOUBLE_EQ(c.phaseDeg(500), 0.0);
    EXPECT_NEAR(c.gainDb(316.227766), 5.0, 1e-6);
}

TEST(MicCorrection, PointsGivenWithoutPhaseHaveNone)
{
    // An omitted phase counts as missing, not as zero degrees.
    MicCorrection c(std::vector<P>{{100, 1}, {1000, 2}});
    EXPECT_FALSE(c.hasPhase);
    EXPECT_DOUBLE_EQ(c.phaseDeg(300), 0.0);
    EXPECT_DOUBLE_EQ(c.gainDb(100), 1.0);
}

TEST(MicCorrection, MatchesNumpyInterpolationOnLog10Frequency)
{
    // An unsorted calibration file with a duplicate and phase.
    std::vector<P> pts = {{20, -3.1, 12}, {10000, 1.5, -40}, {50, -1.2, 5}, {1000, 0, 0},
                          {4000, 0.8, -10}, {20000, -2.0, -80}, {200, 0.3, 2}, {50, 9, 9}};
    MicCorrection c(pts);
    std::vector<double> query;
    // About 119 points in equal ratios, reaching below 20 Hz and above 20 kHz so that the held
    // ends are compared too.
    for (double f = 10; f < 30000; f *= 1.07)
        query.push_back(f);
    const auto ref = zv::test::pythonRef(
        "xp = np.log10([20, 50, 200, 1000, 4000, 10000, 20000])\n"
        "g = np.interp(np.log10(x), xp, [-3.1, -1.2, 0.3, 0, 0.8, 1.5, -2.0])\n"
        "ph = np.interp(np.log10(x), xp, [12, 5, 2, 0, -10, -40, -80])\n"
        "np.concatenate([g, ph]).astype(np.float64).tofile(sys.argv[2])",
        query);
    // The script returns all gains first, then all phases.
    ASSERT_EQ(ref.size(), 2 * query.size());
    for (std::size_t i = 0; i < query.size(); ++i) {
        EXPECT_NEAR(c.gainDb(query[i]), ref[i], 1e-9) << query[i];
        EXPECT_NEAR(c.phaseDeg(query[i]), ref[query.size() + i], 1e-9) << query[i];
    }
}

// Values no microphone can have would overflow the interpolation into an
// infinite correction; they are dropped, so every lookup stays finite.
TEST(MicCorrection, ImplausibleValuesAreDroppedSoLookupsStayFinite)
{
    // Frequencies of 0.1 Hz and 1 MHz are still kept, as are gains of 200 dB either way. An absurd
    // phase costs only the phase, not the point.
    const struct {
        std::vector<P> points;
        std::size_t kept;
        bool hasPhase;
    } cases[] = {
        {{{20, 1e308, 0}, {1000, -1e308, 0}, {2000, 3, 0}}, 1, true},
        {{{20, 200, 0}, {1000, -200, 0}}, 2, true},
        {{{0.05, 1, 0}, {1e306, 2, 0}, {1.5e6, 3, 0}, {0.1, 4, 0}, {1e6, 5, 0}}, 2, true},
        {{{20, 1, 1e308}, {1000, 2, -1e308}}, 2, false},
        {{{20, 1, 100000}, {1000, 2, -100000}}, 2, true},
    };
    for (const auto& k : cases) {
        MicCorrection c(k.points);
        EXPECT_EQ(c.points.size(), k.kept);
        EXPECT_EQ(c.hasPhase, k.hasPhase);
        for (double f : {0.01, 0.1, 20.0, 100.0, 999.0, 1e6, 1e9}) {
            EXPECT_TRUE(std::isfinite(c.gainDb(f))) << f;
            EXPECT_TRUE(std::isfinite(c.phaseDeg(f))) << f;
        }
    }
    // Within the ranges the extremes interpolate normally.
    MicCorrection wide(std::vector<P>{{10, 200, 100000}, {1000, -200, -100000}});
    // 100 Hz lies halfway between 10 and 1000 Hz on the log axis, so opposite extremes cancel.
    EXPECT_NEAR(wide.gainDb(100), 0.0, 1e-9);
    EXPECT_NEAR(wide.phaseDeg(100), 0.0, 1e-6);
}
