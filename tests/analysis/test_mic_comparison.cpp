/*
 * Checks the path from a measured transfer function to the difference curve of two microphones: a
 * dB spectrum with an optional time gate, smoothing over fractions of an octave onto a frequency
 * grid, then the comparison of two sets of takes. The takes are synthesised from short impulse
 * responses, so the expected curves follow from a closed formula or from the lower stages, which
 * have tests of their own here. Results that cannot be computed are expected as NaN, with the
 * output still as long as the grid.
 */
#include "analysis/mic_comparison.h"
#include "analysis/fft.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zv::analysis;

namespace {

constexpr double kFs = 48000.0;
// At 48 kHz this length gives bins 2.93 Hz apart.
constexpr std::size_t kM = 16384;

// Steps of 1/24 octave from 20 Hz, 240 points up to about 19.9 kHz. No point lies exactly on 1
// kHz; the nearest is 987 Hz, so tests must look up the normalising point instead of assuming 1000
// Hz.
std::vector<double> micGrid()
{
    std::vector<double> g;
    for (int k = 0;; ++k) {
        const double f = 20.0 * std::pow(2.0, k / 24.0);
        if (f > 20002.0)
            break;
        g.push_back(f);
    }
    return g;
}

// A take from an impulse response of kM samples.
MeasuredResponse take(const std::vector<float>& ir, double coherence = -1.0)
{
    zv::dsp::RealFft fft(kM);
    // The zero padding brings each response to the transform length. A response longer than kM
    // samples would make the copy write past the end.
    std::vector<float> x(kM, 0.0f);
    std::copy(ir.begin(), ir.end(), x.begin());
    std::vector<std::complex<float>> X(fft.bins());
    fft.forward(x.data(), X.data());
    MeasuredResponse r;
    r.h.assign(X.begin(), X.end());
    r.binHz = kFs / kM;
    // A negative argument leaves the vector empty, which means that no coherence was measured, not
    // that it is zero.
    if (coherence >= 0.0)
        r.coherence.assign(X.size(), coherence);
    return r;
}

// Two taps: x[n] + a x[n-1], after a lead of `at` samples.
std::vector<float> twoTap(double a, std::size_t at = 200)
{
    // The lead is a pure delay. It changes only the phase, so twoTapDb can leave it out.
    std::vector<float> ir(at + 2, 0.0f);
    ir[at] = 1.0f;
    ir[at + 1] = static_cast<float>(a);
    return ir;
}

double twoTapDb(double a, double f)
{
    const std::complex<double> h = 1.0 + a * std::polar(1.0, -2.0 * M_PI * f / kFs);
    return 20.0 * std::log10(std::abs(h));
}

// Distance is measured in octaves, and a tie keeps the lower index. The grid must not be empty if
// the result is used as an index.
std::size_t nearest(const std::vector<double>& g, double f)
{
    std::size_t best = 0;
    for (std::size_t i = 0; i < g.size(); ++i)
        if (std::abs(std::log2(g[i] / f)) < std::abs(std::log2(g[best] / f)))
            best = i;
    return best;
}

} // namespace

TEST(SmoothFractionalOctave, Cases)
{
    const std::vector<double> flat(1001, -12.0);
    for (double v : smoothFractionalOctave(flat, 10.0, {20.0, 100.0, 1000.0, 4000.0}, 6))
        EXPECT_NEAR(v, -12.0, 1e-9);
    // Power mean, not dB mean: 0 dB and -inf-like bins average to -3 dB.
    std::vector<double> alternating(1001);
    // At -300 dB the even bins carry a power of 1e-30 and add nothing to the sum. Averaging the dB
    // values instead would give about -152 dB.
    for (std::size_t k = 0; k < alternating.size(); ++k)
        alternating[k] = k % 2 ? 0.0 : -300.0;
    // 3 kHz, third octave: bins 268 .. 336, 34 of the 69 at 0 dB.
    EXPECT_NEAR(smoothFractionalOctave(alternating, 10.0, {3000.0}, 3)[0], 10.0 * std::log10(34.0 / 69.0), 1e-9);
    // A band narrower than a bin takes the nearest bin; non-finite bins are skipped.
    std::vector<double> ramp(101);
    // Each value equals its bin number, so the result tells which bin was picked.
    for (std::size_t k = 0; k < ramp.size(); ++k)
        ramp[k] = static_cast<double>(k);
    // The band is 25.6 to 26.4 Hz and holds no multiple of 10 Hz. 26 Hz is bin 2.6, which rounds
    // to bin 3.
    EXPECT_DOUBLE_EQ(smoothFractionalOctave(ramp, 10.0, {26.0}, 24)[0], 3.0);
    EXPECT_DOUBLE_EQ(smoothFractionalOctave(ramp, 10.0, {5000.0}, 24)[0], 100.0); // beyond the last bin
    std::vector<double> holes(101, std::nan(""));
    EXPECT_TRUE(std::isnan(smoothFractionalOctave(holes, 10.0, {500.0}, 6)[0]));
    // The band around 500 Hz covers bins 48 to 52. With one finite bin among them, the mean must
    // divide by one, not by five.
    holes[50] = 7.0;
    EXPECT_NEAR(smoothFractionalOctave(holes, 10.0, {500.0}, 6)[0], 7.0, 1e-9);
    // A spectrum of one bin, or a bin width of zero, gives no usable frequency axis.
    EXPECT_TRUE(std::isnan(smoothFractionalOctave({1.0}, 10.0, {10.0}, 6)[0]));
    EXPECT_TRUE(std::isnan(smoothFractionalOctave(flat, 0.0, {10.0}, 6)[0]));
}

TEST(ResponseDb, UngatedAndGated)
{
    MeasuredResponse tiny;
    tiny.h = {1.0, 1.0};
    tiny.binHz = 1.0;
    for (double v : responseDb(tiny, 0.0))
        EXPECT_TRUE(std::isnan(v));

    const MeasuredResponse t = take(twoTap(0.5));
    const auto db = responseDb(t, 0.0);
    ASSERT_EQ(db.size(), t.h.size());
    EXPECT_NEAR(db[0], 20.0 * std::log10(1.5), 1e-5);
    EXPECT_NEAR(db[1000], twoTapDb(0.5, 1000 * t.binHz), 1e-4);

    // A reflection 20 ms after the direct sound falls outside a 5 ms gate.
    std::vector<float> room(kM / 2, 0.0f);
    // 960 samples are 20 ms at 48 kHz, while the 5 ms gate spans 240. Gating leaves a single unit
    // tap, which has 0 dB at every bin.
    room[100] = 1.0f;
    room[100 + 960] = 0.5f;
    const MeasuredResponse r = take(room);
    for (double v : responseDb(r, 0.005))
        EXPECT_NEAR(v, 0.0, 1e-3);
    const auto ungated = responseDb(r, 0.0);
    // Without the gate both taps add up at DC, 1 + 0.5.
    EXPECT_NEAR(ungated[0], 20.0 * std::log10(1.5), 1e-4);
}

TEST(GridResponse, CrossFadeBetweenUngatedAndGated)
{
    const auto grid = micGrid();
    std::vector<float> room(kM / 2, 0.0f);
    room[100] = 1.0f;
    room[100 + 960] = 0.5f;
    const MeasuredResponse r = take(room);
    const auto ungated = smoothFractionalOctave(responseDb(r, 0.0), r.binHz, grid, 6);
    const auto gated = smoothFractionalOctave(responseDb(r, 0.005), r.binHz, grid, 6);
    std::vector<double> coh;
    const auto mixed = gridResponse(r, 0.005, grid, 6, &coh);
    ASSERT_EQ(mixed.size(), grid.size());
    for (std::size_t i = 0; i < grid.size(); ++i) {
        // For a 5 ms gate the ungated curve holds up to 1.5 / 0.005 = 300 Hz and the gated one
        // from twice that. Outside the fade the match is exact, so the blend must not touch those
        // points.
        if (grid[i] <= 300.0)
            EXPECT_DOUBLE_EQ(mixed[i], ungated[i]) << grid[i];
        else if (grid[i] >= 600.0)
            EXPECT_DOUBLE_EQ(mixed[i], gated[i]) << grid[i];
        else
            EXPECT_LE(std::abs(mixed[i] - gated[i]), std::abs(ungated[i] - gated[i]) + 1e-12);
        EXPECT_EQ(coh[i], 1.0); // no coherence given
    }
    // Without a gate there is nothing to fade, and the coherence output may be null.
    EXPECT_EQ(gridResponse(r, 0.0, grid, 6, nullptr), ungated);

    // Coherence is the band mean.
    MeasuredResponse c = take(twoTap(0.0), 0.8);
    // Odd bins at 0.4 and even bins at 0.8 average to 0.6. The band at 4 kHz holds some 158 bins,
    // so one bin more of either kind stays well within the tolerance.
    for (std::size_t k = 0; k < c.coherence.size(); ++k)
        if (k % 2)
            c.coherence[k] = 0.4;
    gridResponse(c, 0.0, grid, 6, &coh);
    EXPECT_NEAR(coh[nearest(grid, 4000.0)], 0.6, 0.01);
}

TEST(CompareMicResponses, IdenticalTakesGiveZero)
{
    const auto grid = micGrid();
    const std::vector<MeasuredResponse> takes = {take(twoTap(0.3)), take(twoTap(0.3))};
    const MicComparison m = compareMicResponses(takes, takes, 0.005, grid, 6, {});
    ASSERT_EQ(m.frequencyHz, grid);
    EXPECT_DOUBLE_EQ(m.lowestReliableHz, 300.0);
    int withData = 0;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        // Grid points without data are tolerated here; the count below limits them to four.
        if (!std::isfinite(m.db[i]))
            continue;
        ++withData;
        EXPECT_NEAR(m.db[i], 0.0, 1e-9);
        EXPECT_NEAR(m.spreadDb[i], 0.0, 1e-9);
        EXPECT_TRUE(m.coherenceOk[i]);
    }
    EXPECT_GT(withData, static_cast<int>(grid.size()) - 5);
    EXPECT_DOUBLE_EQ(m.maxSpreadDb, 0.0);
}

TEST(CompareMicResponses, ResponseOfTheTestedMicrophone)
{
    const auto grid = micGrid();
    // A single tap is flat at 0 dB, so the difference is the curve of the tested microphone alone.
    const std::vector<MeasuredResponse> ref = {take(twoTap(0.0))};
    const std::vector<MeasuredResponse> tested = {take(twoTap(0.6))};
    const MicComparison m = compareMicResponses(ref, tested, 0.0, grid, 6, {});
    EXPECT_EQ(m.lowestReliableHz, 0.0);
    const std::size_t k1 = nearest(grid, 1000.0);
    // Both curves are normalised at the grid point nearest 1 kHz, so the difference there is
    // exactly zero.
    EXPECT_DOUBLE_EQ(m.db[k1], 0.0);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        if (grid[i] < 100.0 || grid[i] > 15000.0)
            continue;
        // The reference value is taken at grid[k1], about 987 Hz. Using 1000 Hz would add a small
        // constant offset.
        const double expected = twoTapDb(0.6, grid[i]) - twoTapDb(0.6, grid[k1]);
        EXPECT_NEAR(m.db[i], expected, 0.1) << grid[i];
    }

    // A reference correction of +2 dB everywhere drops out at 1 kHz; above 5 kHz only, it adds.
    const MicComparison flat = compareMicResponses(ref, tested, 0.0, grid, 6, [](double) { return 2.0; });
    const MicComparison high = compareMicResponses(ref, tested, 0.0, grid, 6,
                                                   [](double f) { return f > 5000.0 ? 2.0 : 0.0; });
    for (std::size_t i = 0; i < grid.size(); ++i) {
        EXPECT_NEAR(flat.db[i], m.db[i], 1e-9);
        // The correction belongs to the reference microphone and is added to the difference. It is
        // zero at the normalising point, so the 2 dB survive.
        EXPECT_NEAR(high.db[i], m.db[i] + (grid[i] > 5000.0 ? 2.0 : 0.0), 1e-9);
    }
}

TEST(CompareMicResponses, PairsOrMeansBetweenTakes)
{
    const auto grid = micGrid();
    const std::vector<MeasuredResponse> ref3 = {take(twoTap(0.1)), take(twoTap(0.2)), take(twoTap(0.3))};
    const std::vector<MeasuredResponse> tst2 = {take(twoTap(0.5)), take(twoTap(0.7))};
    const std::size_t k1 = nearest(grid, 1000.0);
    // Repeats the normalisation expected inside compareMicResponses: the smoothed take minus its
    // own value near 1 kHz.
    auto normalised = [&](const MeasuredResponse& t) {
        auto v = gridResponse(t, 0.0, grid, 6, nullptr);
        const double at1k = v[k1];
        for (double& x : v)
            x -= at1k;
        return v;
    };
    auto mean = [](const std::vector<double>& v) {
        double s = 0;
        for (double x : v)
            s += x;
        return s / v.size();
    };
    // Sample variance with n - 1, so it needs at least two values.
    auto var = [&](const std::vector<double>& v) {
        const double m = mean(v);
        double s = 0;
        for (double x : v)
            s += (x - m) * (x - m);
        return s / (v.size() - 1);
    };
    // Unequal counts: compared by their means.
    const MicComparison m = compareMicResponses(ref3, tst2, 0.0, grid, 6, {});
    for (double f : {200.0, 3000.0, 12000.0}) {
        const std::size_t i = nearest(grid, f);
        std::vector<double> A, B;
        for (const auto& t : ref3)
            A.push_back(normalised(t)[i]);
        for (const auto& t : tst2)
            B.push_back(normalised(t)[i]);
        EXPECT_NEAR(m.db[i], mean(B) - mean(A), 1e-9) << f;
        // Without pairs the two groups vary independently, so their variances add.
        EXPECT_NEAR(m.spreadDb[i], std::sqrt(var(A) + var(B)), 1e-9) << f;
    }
    // Equal counts: pair by pair.
    const std::vector<MeasuredResponse> ref2(ref3.begin(), ref3.begin() + 2);
    const MicComparison p = compareMicResponses(ref2, tst2, 0.0, grid, 6, {});
    const std::size_t i = nearest(grid, 12000.0);
    const std::vector<double> d = {normalised(tst2[0])[i] - normalised(ref2[0])[i],
                                   normalised(tst2[1])[i] - normalised(ref2[1])[i]};
    EXPECT_NEAR(p.db[i], mean(d), 1e-9);
    // With equal counts the mean of the differences equals the difference of the means. Only the
    // spread shows that takes were paired.
    EXPECT_NEAR(p.spreadDb[i], std::sqrt(var(d)), 1e-9);
    EXPECT_GT(p.maxSpreadDb, 0.0);
}

TEST(CompareMicResponses, LowCoherenceMarksFrequencies)
{
    const auto grid = micGrid();
    MeasuredResponse poor = take(twoTap(0.2), 0.95);
    for (std::size_t k = 0; k < poor.coherence.size(); ++k) {
        const double f = k * poor.binHz;
        // The smoothing band of the grid point nearest 2 kHz runs from about 1863 to 2091 Hz,
        // fully inside this dip, so its mean coherence is 0.5.
        if (f > 1800.0 && f < 2200.0)
            poor.coherence[k] = 0.5;
    }
    const std::vector<MeasuredResponse> ref = {take(twoTap(0.2), 0.99), take(twoTap(0.25), 0.99)};
    const std::vector<MeasuredResponse> tst = {take(twoTap(0.6), 0.99), poor};
    const MicComparison m = compareMicResponses(ref, tst, 0.0, grid, 6, {});
    // One poor take out of four is enough to clear the flag.
    EXPECT_FALSE(m.coherenceOk[nearest(grid, 2000.0)]);
    EXPECT_TRUE(m.coherenceOk[nearest(grid, 1000.0)]);
    EXPECT_TRUE(m.coherenceOk[nearest(grid, 4000.0)]);
    double largest = 0.0;
    // The maximum is taken from 100 Hz to 10 kHz and skips points marked as incoherent, so a
    // disturbed frequency cannot dominate it.
    for (std::size_t i = 0; i < grid.size(); ++i)
        if (grid[i] >= 100 && grid[i] <= 10000 && m.coherenceOk[i])
            largest = std::max(largest, m.spreadDb[i]);
    EXPECT_DOUBLE_EQ(m.maxSpreadDb, largest);
}

TEST(CompareMicResponses, EmptyInput)
{
    const auto grid = micGrid();
    const MicComparison m = compareMicResponses({take(twoTap(0.1))}, {}, 0.01, grid, 6, {});
    ASSERT_EQ(m.db.size(), grid.size());
    for (std::size_t i = 0; i < grid.size(); ++i) {
        EXPECT_TRUE(std::isnan(m.db[i]));
        EXPECT_EQ(m.spreadDb[i], 0.0);
        EXPECT_TRUE(m.coherenceOk[i]);
    }
    // The limit depends on the gate alone, 1.5 / 0.01 s, and is set even without data.
    EXPECT_DOUBLE_EQ(m.lowestReliableHz, 150.0);
    EXPECT_EQ(m.maxSpreadDb, 0.0);
    EXPECT_TRUE(compareMicResponses({}, {}, 0.0, {}, 6, {}).frequencyHz.empty());

    // Takes too short to hold a response leave NaN.
    MeasuredResponse tiny;
    tiny.h = {1.0, 1.0};
    tiny.binHz = 24000.0;
    const MicComparison t = compareMicResponses({tiny}, {tiny}, 0.0, grid, 6, {});
    for (double v : t.db)
        EXPECT_TRUE(std::isnan(v));
}

TEST(CompareMicResponses, GridWithoutAFrequencyNearOneKilohertz)
{
    // No grid value has a distance to 1 kHz in octaves: nothing is normalised,
    // and nothing is read beyond the grid.
    const std::vector<MeasuredResponse> takes = {take(twoTap(0.3))};
    // The octave distance of 0 Hz is infinite and that of -5 Hz is NaN, so a search for the
    // smallest distance finds no winner.
    for (const std::vector<double>& grid : {std::vector<double>{0.0}, std::vector<double>{0.0, -5.0}}) {
        const MicComparison m = compareMicResponses(takes, takes, 0.0, grid, 6, {});
        ASSERT_EQ(m.db.size(), grid.size());
        EXPECT_DOUBLE_EQ(m.db[0], 0.0); // DC of identical takes
        if (grid.size() > 1) {
            EXPECT_TRUE(std::isnan(m.db[1]));
        }
    }
}
