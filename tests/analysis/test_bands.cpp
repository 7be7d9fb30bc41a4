/*
 * Checks the steps that turn a power spectrum into readable bands and curves: frequency
 * weightings, fractional-octave bands with their labels, band levels, smoothing and a logarithmic
 * frequency grid. Expected values come from rounded tables, closed formulas or, for the smoother,
 * a fine numerical integral. Each band-set or smoother test builds its own object and calls
 * configure with the bin count and bin width before asking for levels or smoothed values. In the
 * third-octave list from 20 Hz to 20 kHz, index 17 is 1 kHz, and fixed indices in two tests depend
 * on that. One test changes the process-wide numeric locale through a guard object that puts it
 * back on leaving the scope.
 */
#include "analysis/bands.h"
#include "analysis/spectrum.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

using namespace zv::analysis;

namespace {

// IEC 61672-1 nominal frequency weightings at the base-ten third-octave
// frequencies 1000 x 10^(k/10), k = -20 .. 13 (10 Hz .. 20 kHz), rounded to 0.1 dB.
struct NominalWeighting {
    const char* label;
    double a;
    double c;
};
// The rows carry no frequency: a row's position gives its k, starting at -20, so they must stay in
// ascending order without gaps. Row 20 is k = 0, the 1 kHz row.
const NominalWeighting kIec61672[] = {
    {"10", -70.4, -14.3},  {"12.5", -63.4, -11.2}, {"16", -56.7, -8.5},   {"20", -50.5, -6.2},
    {"25", -44.7, -4.4},   {"31.5", -39.4, -3.0},  {"40", -34.6, -2.0},   {"50", -30.2, -1.3},
    {"63", -26.2, -0.8},   {"80", -22.5, -0.5},    {"100", -19.1, -0.3},  {"125", -16.1, -0.2},
    {"160", -13.4, -0.1},  {"200", -10.9, 0.0},    {"250", -8.6, 0.0},    {"315", -6.6, 0.0},
    {"400", -4.8, 0.0},    {"500", -3.2, 0.0},     {"630", -1.9, 0.0},    {"800", -0.8, 0.0},
    {"1k", 0.0, 0.0},      {"1.25k", 0.6, 0.0},    {"1.6k", 1.0, -0.1},   {"2k", 1.2, -0.2},
    {"2.5k", 1.3, -0.3},   {"3.15k", 1.2, -0.5},   {"4k", 1.0, -0.8},     {"5k", 0.5, -1.3},
    {"6.3k", -0.1, -2.0},  {"8k", -1.1, -3.0},     {"10k", -2.5, -4.4},   {"12.5k", -4.3, -6.2},
    {"16k", -6.6, -8.5},   {"20k", -9.3, -11.2},
};

// Exact frequency, not the nominal one: k = -20 gives 10 Hz, while k = 13 gives about 19952.6 Hz,
// which is labelled 20k.
double thirdOctave(int k) { return 1000.0 * std::pow(10.0, k / 10.0); }

} // namespace

// ---------------------------------------------------------------- weighting curves

TEST(WeightingCurves, MatchNominalIecTableAtExactFrequencies)
{
    int k = -20;
    for (const auto& row : kIec61672) {
        // The increment keeps k in step with the row, so it has to happen once per pass. The exact
        // frequency goes to the curves because the nominal one would add its own error to the
        // comparison.
        const double f = thirdOctave(k++);
        SCOPED_TRACE(row.label);
        // The table is rounded to 0.1 dB.
        EXPECT_NEAR(weightingDb(A, f), row.a, 0.0501);
        // Half a rounding step is 0.05 dB; the extra 0.0001 leaves room for a value that falls
        // right at the rounding limit.
        EXPECT_NEAR(weightingDb(C, f), row.c, 0.0501);
        EXPECT_EQ(weightingDb(Z, f), 0.0);
        EXPECT_EQ(frequencyLabel(f), row.label);
    }
}

TEST(WeightingCurves, SpecialValues)
{
    EXPECT_NEAR(weightingDb(A, 1000.0), 0.0, 1e-12);
    EXPECT_NEAR(weightingDb(C, 1000.0), 0.0, 1e-9);
    // Z is flat even for a negative frequency, where A and C drop to a fixed -200 dB. That floor
    // keeps zero and negative frequencies finite instead of taking the logarithm of zero.
    EXPECT_EQ(weightingDb(Z, -5.0), 0.0);
    EXPECT_EQ(weightingDb(A, 0.0), -200.0);
    EXPECT_EQ(weightingDb(C, -1.0), -200.0);
    EXPECT_NEAR(weightingDb(A, 100.0), -19.1, 0.05);
    EXPECT_NEAR(weightingDb(C, 31.5), -3.0, 0.05);
    // Any code other than Z and A is C.
    EXPECT_EQ(weightingDb(7, 250.0), weightingDb(C, 250.0));
    EXPECT_GT(aWeightingGain(1000.0), 0.0);
}

// ---------------------------------------------------------------- bands

TEST(OctaveBands, ThirdsFollowIec61260BaseTen)
{
    // Exact mid-band frequencies of IEC 61260-1 (base ten), to five significant digits.
    const double exact[] = {19.953, 25.119, 31.623, 39.811, 50.119, 63.096, 79.433, 100.00, 125.89, 158.49, 199.53,
                            251.19, 316.23, 398.11, 501.19, 630.96, 794.33, 1000.0, 1258.9, 1584.9, 1995.3, 2511.9,
                            3162.3, 3981.1, 5011.9, 6309.6, 7943.3, 10000.0, 12589.0, 15849.0, 19953.0};
    const char* nominal[] = {"20",  "25",  "31.5", "40",   "50",   "63",   "80",  "100", "125", "160", "200",
                             "250", "315", "400",  "500",  "630",  "800",  "1k",  "1.25k", "1.6k", "2k", "2.5k",
                             "3.15k", "4k", "5k",  "6.3k", "8k",   "10k",  "12.5k", "16k", "20k"};
    // The first centre, 19.953 Hz, lies below the requested 20 Hz but is still expected, because
    // its band reaches up to 22.387 Hz.
    const auto bands = octaveBands(3, 20.0, 20000.0);
    ASSERT_EQ(bands.size(), std::size(exact));
    // Ratio from a centre to either edge. An octave is 10^0.3, so half a third is 10^0.05, about
    // 1.122: 1000 / 1.122 gives 891.25 Hz and 1000 x 1.122 gives 1122 Hz.
    const double half = std::pow(10.0, 0.3 / 6.0);
    for (std::size_t i = 0; i < bands.size(); ++i) {
        SCOPED_TRACE(nominal[i]);
        EXPECT_NEAR(bands[i].centre / exact[i], 1.0, 5e-5);
        EXPECT_NEAR(bands[i].lower, bands[i].centre / half, 1e-9 * bands[i].centre);
        EXPECT_NEAR(bands[i].upper, bands[i].centre * half, 1e-9 * bands[i].centre);
        EXPECT_EQ(frequencyLabel(bands[i].centre), nominal[i]);
        // Neighbours must share an edge, otherwise power between two bands would be lost or
        // counted twice.
        if (i > 0) {
            EXPECT_NEAR(bands[i].lower, bands[i - 1].upper, 1e-9 * bands[i].centre);
        }
    }
    // IEC 61260-1 band edges of the 1 kHz third: 891.25 .. 1122.0 Hz.
    EXPECT_NEAR(bands[17].lower, 891.25, 0.01);
    EXPECT_NEAR(bands[17].upper, 1122.0, 0.05);
    EXPECT_NEAR(bands[0].lower, 17.783, 0.001);
    EXPECT_NEAR(bands[0].upper, 22.387, 0.001);
}

// The lower limit is judged by the band's upper edge, not its centre: the 16 Hz octave is centred
// at 15.85 Hz but extends to 22.39 Hz, so a request from 20 Hz includes it. Index 6 is then 1 kHz,
// hence the 6 in the centre formula.
TEST(OctaveBands, OctavesKeepTheBandThatReachesFmin)
{
    const auto bands = octaveBands(1, 20.0, 20000.0);
    const char* labels[] = {"16", "31.5", "63", "125", "250", "500", "1k", "2k", "4k", "8k", "16k"};
    ASSERT_EQ(bands.size(), std::size(labels));
    for (std::size_t i = 0; i < bands.size(); ++i) {
        EXPECT_EQ(frequencyLabel(bands[i].centre), labels[i]);
        EXPECT_NEAR(bands[i].centre, 1000.0 * std::pow(10.0, 0.3 * (static_cast<double>(i) - 6.0)), 1e-9 * bands[i].centre);
    }
    // IEC 61260-1: the 1 kHz octave spans 707.95 .. 1412.5 Hz.
    EXPECT_NEAR(bands[6].lower, 707.95, 0.01);
    EXPECT_NEAR(bands[6].upper, 1412.5, 0.05);
    EXPECT_NEAR(bands[0].lower, 11.22, 0.01);
    EXPECT_NEAR(bands[0].upper, 22.39, 0.01);
}

TEST(OctaveBands, EvenDivisionsSitBetweenTheOddCentres)
{
    // b even: 1000 x G^((2k + 1) / (2b)), so 1 kHz is an edge, not a centre.
    const auto halves = octaveBands(2, 700.0, 1500.0);
    ASSERT_FALSE(halves.empty());
    bool edgeAt1k = false;
    for (const auto& b : halves) {
        EXPECT_NEAR(b.upper / b.lower, std::pow(10.0, 0.15), 1e-12);
        edgeAt1k = edgeAt1k || std::abs(b.upper - 1000.0) < 1e-9 || std::abs(b.lower - 1000.0) < 1e-9;
    }
    EXPECT_TRUE(edgeAt1k);
    const auto twelfths = octaveBands(12, 20.0, 20000.0);
    for (std::size_t i = 1; i < twelfths.size(); ++i)
        EXPECT_NEAR(twelfths[i].centre / twelfths[i - 1].centre, std::pow(10.0, 0.3 / 12.0), 1e-12);
    // The two limits work differently: the first band must contain fmin, while the last is limited
    // by its centre, so its upper edge may pass fmax.
    EXPECT_LE(twelfths.front().lower, 20.0);
    EXPECT_GE(twelfths.front().upper, 20.0);
    EXPECT_LE(twelfths.back().centre, 20000.0);
}

TEST(NominalLabels, Table)
{
    struct Case {
        double f;
        const char* label;
        double nominal;
    };
    // Inputs need not be exact centres, since the nearest one on a logarithmic scale wins. 9000 Hz
    // is 9.54 steps above 1 kHz, which rounds to 10 and gives 10k, although 8k is just as near in
    // Hz.
    const Case cases[] = {
        {31.623, "31.5", 31.5}, {63.096, "63", 63.0},       {125.89, "125", 125.0},   {1000.0, "1k", 1000.0},
        {3162.3, "3.15k", 3150.0}, {12589.0, "12.5k", 12500.0}, {16000.0, "16k", 16000.0}, {9000.0, "10k", 10000.0},
        {0.8, "0.8", 0.8},      {1.25, "1.25", 1.25},       {100000.0, "100k", 100000.0}, {0.0, "0", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.f);
        EXPECT_EQ(frequencyLabel(c.f), c.label);
        // The tolerance is relative, so for the 0 Hz case it shrinks to nothing and the result
        // must be exactly 0.
        EXPECT_NEAR(nominalFrequency(c.f), c.nominal, 1e-9 * c.nominal);
    }
}

namespace {

// Switches the numeric locale to one with a decimal comma for the life of the
// object, compiled into a private folder so nothing on the machine changes.
struct DecimalCommaLocale {
    // Copied into a string before the constructor body runs, because a later setlocale call may
    // overwrite the text its earlier result points to.
    std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    std::filesystem::path dir;
    bool active = false;

    DecimalCommaLocale()
    {
        // mkdtemp writes the final name into this buffer, so it must be a modifiable array. If it
        // fails, dir stays empty and active stays false.
        char tmpl[] = "/tmp/zv_locale_XXXXXX";
        if (!mkdtemp(tmpl))
            return;
        dir = tmpl;
        const std::string cmd = "localedef -i de_DE -f UTF-8 " + (dir / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
        // The exit status is not used to decide success; what counts is whether the locale can be
        // selected afterwards.
        [[maybe_unused]] const int rc = std::system(cmd.c_str());
        // Must be set before setlocale, which searches this folder for the compiled locale.
        setenv("LOCPATH", dir.c_str(), 1);
        active = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr && *std::localeconv()->decimal_point == ',';
    }
    ~DecimalCommaLocale()
    {
        std::setlocale(LC_NUMERIC, previous.c_str());
        unsetenv("LOCPATH");
        // With an error code, remove_all reports a file system failure through ec instead of
        // throwing out of the destructor.
        std::error_code ec;
        if (!dir.empty())
            std::filesystem::remove_all(dir, ec);
    }
};

} // namespace

TEST(NominalLabels, DecimalPointWhateverTheLocale)
{
    // The GUI toolkit takes the user's locale from the environment at start-up;
    // a German desktop must still see "31.5", not "31,5".
    DecimalCommaLocale comma;
    // Without a comma locale the checks below would pass without proving anything, so the test is
    // skipped. The guard's destructor still runs.
    if (!comma.active)
        GTEST_SKIP() << "no decimal-comma locale can be made here";
    struct Case {
        double f;
        const char* label;
        double nominal;
    };
    const Case cases[] = {{31.623, "31.5", 31.5}, {3162.3, "3.15k", 3150.0}, {1258.9, "1.25k", 1250.0},
                          {12589.0, "12.5k", 12500.0}, {0.8, "0.8", 0.8}, {63.096, "63", 63.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.f);
        EXPECT_EQ(frequencyLabel(c.f), c.label);
        EXPECT_NEAR(nominalFrequency(c.f), c.nominal, 1e-9 * c.nominal);
    }
}

// ---------------------------------------------------------------- band set

TEST(BandSet, WeightsCoverTheBandAndNarrowBandsAreMarked)
{
    BandSet set;
    const double binHz = 10.0;
    // 1.5 bins wide, 0.75 bins wide over a bin centre, wholly above the last bin, and wide.
    set.configure({{105, 100, 115}, {150, 146.25, 153.75}, {5000, 4900, 5100}, {500, 300, 700}}, 100, binHz, 1.5);
    ASSERT_EQ(set.usable.size(), 4u);
    EXPECT_EQ(set.usable[0], 0.0f); // 1.5 x 1.25 > 1.5
    EXPECT_EQ(set.usable[1], 0.0f);
    EXPECT_EQ(set.usable[3], 1.0f);
    auto total = [&](std::size_t j) {
        double s = 0;
        for (const auto& w : set.binWeights[j])
            s += w.weight;
        return s;
    };
    EXPECT_NEAR(total(0), 1.5, 1e-6);
    EXPECT_NEAR(total(1), 0.75, 1e-6);
    EXPECT_NEAR(total(3), 40.0, 1e-5);
    ASSERT_EQ(set.binWeights[1].size(), 1u);
    EXPECT_EQ(set.binWeights[1][0].bin, 15u);
    EXPECT_TRUE(set.binWeights[2].empty());

    std::vector<double> flat(100, 1e-4);
    std::vector<float> levels;
    set.levels(flat, levels);
    ASSERT_EQ(levels.size(), 4u);
    // A level is 10 log10 of twice the weighted bin sum: 2 x 1.5e-4 gives about -35.2 dB. The band
    // marked as not usable still gets its level; the mark doesn't suppress it.
    EXPECT_NEAR(levels[0], 10.0 * std::log10(2.0 * 1.5e-4), 1e-4);
    EXPECT_NEAR(levels[3], 10.0 * std::log10(2.0 * 40e-4), 1e-4);
    // A band with no bins, like one whose bins are all zero, reads the -300 dB floor rather than
    // minus infinity.
    EXPECT_EQ(levels[2], -300.0f);
    set.levels(std::vector<double>(100, 0.0), levels);
    EXPECT_EQ(levels[0], -300.0f);
}

TEST(BandSet, FullScaleSineReadsZeroInItsThird)
{
    // The whole chain: spectrum scaling into band levels.
    SpectrumSettings s;
    s.fftSize = 16384;
    s.hop = 0;
    s.averaging = Cumulative;
    MultiSpectrum ms;
    ms.configure(s, {0}, 1);
    std::vector<float> x(s.fftSize * 4);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * 1000.0 * static_cast<double>(i) / s.sampleRate));
    ms.pushInterleaved(x.data(), x.size(), {});
    std::vector<double> p;
    ms.spectrum(0, {}, p);
    BandSet set;
    const auto bands = octaveBands(3, 20.0, 20000.0);
    set.configure(bands, p.size(), s.sampleRate / static_cast<double>(s.fftSize), windowEnbw(Hann));
    std::vector<float> lv;
    set.levels(p, lv);
    EXPECT_NEAR(lv[17], 0.0, 0.05);
    // Indices 15 and 19 are the 630 Hz and 1.6 kHz thirds, two away from the tone. The direct
    // neighbours are left unchecked.
    EXPECT_LT(lv[15], -60.0f);
    EXPECT_LT(lv[19], -60.0f);
}

// ---------------------------------------------------------------- smoother

TEST(BandSmoother, InterpolatesWithoutBands)
{
    BandSmoother sm;
    const std::size_t n = 8193;
    // With 0 bands per octave the smoother interpolates between bins. Since each ramp value equals
    // its bin index, the output is the position itself: 1000 / 2.9296875 = 341.33.
    sm.configure(n, 2.9296875, {1000.0, 0.0, 1e9}, 0);
    std::vector<double> ramp(n);
    for (std::size_t i = 0; i < n; ++i)
        ramp[i] = static_cast<double>(i);
    double out[3];
    sm.apply(ramp.data(), out);
    EXPECT_TRUE(sm.edges[0].single);
    EXPECT_NEAR(sm.edges[0].lower, 341.3333, 1e-3);
    EXPECT_NEAR(out[0], 1000.0 / 2.9296875, 1e-9);
    EXPECT_EQ(out[1], 0.0);
    EXPECT_EQ(out[2], static_cast<double>(n - 1)); // clamped to the last bin
}

TEST(BandSmoother, CentreThatIsNotANumberReadsNothing)
{
    // Interpolating at a centre that is not a number must not index the bins with it.
    BandSmoother sm;
    std::vector<double> v(100, 1.0);
    sm.configure(v.size(), 10.0, {std::numeric_limits<double>::quiet_NaN(), 500.0}, 0);
    // Starting from 0 shows that apply really writes the NaN. The valid second centre must be
    // unaffected by the bad first one.
    double out[2] = {0.0, 0.0};
    sm.apply(v.data(), out);
    EXPECT_TRUE(std::isnan(out[0]));
    EXPECT_EQ(out[1], 1.0);
}

TEST(BandSmoother, BandMeanMatchesDirectIntegral)
{
    const std::size_t n = 600;
    const double binHz = 5.0;
    std::vector<double> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = 1.0 + std::sin(0.05 * static_cast<double>(i)) + 0.001 * static_cast<double>(i * i % 97);
    const std::vector<double> centres = {3.0, 50.0, 333.3, 1000.0, 2990.0, 5000.0};
    for (int b : {1, 3, 6, 24}) {
        BandSmoother sm;
        sm.configure(n, binHz, centres, b);
        std::vector<double> out(centres.size());
        sm.apply(v.data(), out.data());
        // Half-band ratio with a true factor of 2 per octave, unlike octaveBands, which uses
        // 10^0.3.
        const double e = std::pow(2.0, 0.5 / b);
        for (std::size_t i = 0; i < centres.size(); ++i) {
            double lo = centres[i] / e / binHz, hi = centres[i] * e / binHz;
            SCOPED_TRACE(testing::Message() << "b=" << b << " f=" << centres[i]);
            // Width is tested before clipping to the spectrum. At 50 Hz and b = 24 the band is
            // about 0.29 bins wide and is read as a single point; at b = 1 it is about 7.1 bins
            // wide and is averaged.
            if (hi - lo < 1.0) {
                EXPECT_TRUE(sm.edges[i].single);
                continue;
            }
            lo = std::max(lo, -0.5);
            hi = std::min(hi, static_cast<double>(n) - 0.5);
            // For the 5000 Hz centre, bin 1000, even the one-octave band starts at bin 707, past
            // the end at 599.5, so the expected mean is 0.
            if (lo >= hi) {
                EXPECT_EQ(out[i], 0.0);
                continue;
            }
            // Midpoint rule over the step function, far finer than a bin.
            const int steps = 200000;
            double acc = 0.0;
            for (int k = 0; k < steps; ++k) {
                const double t = lo + (hi - lo) * (k + 0.5) / steps;
                acc += v[static_cast<std::size_t>(std::floor(t + 0.5))];
            }
            // The sum is divided by the clipped width, so a band cut off at the last bin is a mean
            // over the part that exists and does not sag towards zero.
            EXPECT_NEAR(out[i], acc / steps, 1e-4);
        }
    }
}

// ---------------------------------------------------------------- grid

TEST(LogFrequencyGrid, CountsAndLimits)
{
    const auto g = logFrequencyGrid(20.0, 20000.0, 48);
    // 20 Hz to 20 kHz is 9.966 octaves, or 478.35 steps of 1/48, so 478 whole steps plus the
    // starting point make 479. The grid stops at 19897 Hz instead of adding fmax as an uneven last
    // point.
    ASSERT_EQ(g.size(), 479u);
    EXPECT_DOUBLE_EQ(g.front(), 20.0);
    EXPECT_NEAR(g.back(), 20.0 * std::pow(2.0, 478.0 / 48.0), 1e-9);
    EXPECT_NEAR(g.back(), 19897.0, 1.0);
    EXPECT_NEAR(g[48], 40.0, 1e-9);
    // An empty grid is the answer to an empty or reversed range, a start at 0 Hz, where a
    // logarithmic scale has no beginning, and zero points per octave.
    EXPECT_TRUE(logFrequencyGrid(20.0, 20.0, 48).empty());
    EXPECT_TRUE(logFrequencyGrid(0.0, 100.0, 48).empty());
    EXPECT_TRUE(logFrequencyGrid(20.0, 100.0, 0).empty());
    EXPECT_TRUE(logFrequencyGrid(100.0, 20.0, 3).empty());
}
