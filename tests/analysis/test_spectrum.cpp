/*
 * Checks the spectrum chain from samples to averaged power per bin. SpectrumAnalyzer collects
 * samples in a ring, windows and transforms a frame every hop, and hands the power to its
 * SpectrumAverager. MultiSpectrum splits interleaved input among several analyzers, one for each
 * slot, and has to be configured before it is fed. Framing and averaging are checked against
 * hand-computed values, the scaling against SciPy, Parseval's relation and sines of known level.
 */
#include "analysis/spectrum.h"
#include "support/pyref.h"
#include "support/signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <random>
#include <string>
#include <vector>

using namespace zv::analysis;
using zv::test::noise;
using zv::test::sine;

namespace {

// The meaning of value depends on the averaging mode: a time constant for Exponential, a number of
// frames for Moving.
SpectrumSettings settings(std::size_t n, std::size_t hop, int window = Hann, int averaging = Cumulative,
                          double value = 1.0, double fs = 48000.0)
{
    SpectrumSettings s;
    s.sampleRate = fs;
    s.fftSize = n;
    s.hop = hop;
    s.window = window;
    s.averaging = averaging;
    s.averagingValue = value;
    return s;
}

// Feeds the whole signal as one channel in a single push and reads slot 0 without a correction.
std::vector<double> averaged(const std::vector<float>& x, const SpectrumSettings& s)
{
    MultiSpectrum ms;
    ms.configure(s, {0}, 1);
    ms.pushInterleaved(x.data(), x.size(), {});
    std::vector<double> p;
    ms.spectrum(0, {}, p);
    return p;
}

} // namespace

// ---------------------------------------------------------------- settings and framing

TEST(SpectrumAnalyzer, RepairsSettings)
{
    // An FFT length of 32 is raised to 64, which gives 64 / 2 + 1 = 33 bins.
    SpectrumAnalyzer small(settings(32, 10));
    EXPECT_EQ(small.settings.fftSize, 64u);
    EXPECT_EQ(small.averager.result.size(), 33u);
    // A hop of zero would never advance; it becomes half the FFT length.
    SpectrumAnalyzer halfHop(settings(16384, 0));
    EXPECT_EQ(halfHop.settings.hop, 8192u);
    // A periodic Hann window sums to N / 2 and its squares to 3N / 8. The symmetric form would sum
    // to 8191.5 and fail.
    EXPECT_NEAR(halfHop.windowSum, 8192.0, 1e-3);
    EXPECT_NEAR(halfHop.windowSumSquares, 16384.0 * 0.375, 1e-3);
}

TEST(SpectrumAnalyzer, FramesComeWhenTheRingIsFullAndThenEveryHop)
{
    struct Case {
        std::size_t n, hop;
        std::vector<std::size_t> pushes;
        std::vector<std::size_t> frames;
    };
    // In the first case frames fall at samples 1024, 1280, 1536 and so on. The last push takes the
    // total from 1792 to 2792 and yields those at 2048, 2304 and 2560. In the second case the hop
    // is longer than the FFT, and the first frame waits for 2048 samples, not 1024.
    const Case cases[] = {
        {1024, 256, {1023, 1, 255, 1, 512, 1000}, {0, 1, 0, 1, 2, 3}},
        {1024, 2048, {2047, 1, 2048}, {0, 1, 1}},
        {64, 64, {64, 63, 1}, {1, 0, 1}},
    };
    for (const auto& c : cases) {
        SpectrumAnalyzer a(settings(c.n, c.hop));
        const auto x = noise(10000, 1);
        std::size_t pos = 0;
        for (std::size_t i = 0; i < c.pushes.size(); ++i) {
            int seen = 0;
            const auto made = a.push(x.data() + pos, c.pushes[i], [&](const std::vector<float>&) { ++seen; });
            pos += c.pushes[i];
            EXPECT_EQ(made, c.frames[i]) << "n=" << c.n << " push " << i;
            EXPECT_EQ(seen, static_cast<int>(made));
        }
    }
}

TEST(SpectrumAnalyzer, BlockSizesDoNotChangeTheResult)
{
    const auto s = settings(512, 100, BlackmanHarris, Moving, 5);
    const auto x = noise(6000, 2);
    SpectrumAnalyzer whole(s), pieces(s);
    whole.push(x.data(), x.size(), {});
    std::mt19937 gen(4);
    std::size_t pos = 0;
    while (pos < x.size()) {
        // Pieces have 0 to 699 samples, so empty pushes and pushes spanning several hops both
        // occur.
        const std::size_t n = std::min<std::size_t>(x.size() - pos, gen() % 700);
        pieces.push(x.data() + pos, n, {});
        pos += n;
    }
    EXPECT_EQ(whole.averager.frames, pieces.averager.frames);
    // The comparison is exact, because the same frames in the same order must give identical
    // floats.
    EXPECT_EQ(whole.averager.result, pieces.averager.result);
    // The newest frame is the last n samples, oldest first, windowed.
    EXPECT_EQ(whole.power, pieces.power);
}

// ---------------------------------------------------------------- multi-channel

TEST(MultiSpectrum, SplitsInputsAndCountsSlotZero)
{
    const std::size_t frames = 4096;
    std::vector<float> data(frames * 4, 0.0f);
    const auto a = sine(frames, 3000.0, 48000.0);
    const auto b = sine(frames, 6000.0, 48000.0, 0.5);
    for (std::size_t i = 0; i < frames; ++i) {
        data[i * 4 + 1] = a[i];
        data[i * 4 + 2] = b[i];
    }
    MultiSpectrum ms;
    EXPECT_EQ(ms.pushInterleaved(data.data(), frames, {}), 0u); // not configured
    // Slot 0 watches input 2 and slot 1 input 1. Input 5 does not exist among four channels and -1
    // names none, so slots 2 and 3 get no samples.
    ms.configure(settings(1024, 1024), {2, 1, 5, -1}, 4);
    std::vector<int> slots;
    EXPECT_EQ(ms.pushInterleaved(data.data(), frames, [&](int slot, const std::vector<float>& p) {
        slots.push_back(slot);
        EXPECT_EQ(p.size(), 513u);
    }),
              4u);
    // Within one push a slot finishes all its frames before the next slot starts, so the callbacks
    // are not interleaved in time.
    EXPECT_EQ(slots, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1}));
    std::vector<double> p0, p1, p2;
    ms.spectrum(0, {}, p0);
    ms.spectrum(1, {}, p1);
    ms.spectrum(2, {}, p2);
    // Bin 64 = 3 kHz, bin 128 = 6 kHz at N = 1024.
    EXPECT_NEAR(p0[127] + p0[128] + p0[129], 0.125, 1e-4);
    // A sine of amplitude A has power A * A / 2: 0.5 here, and 0.125 for the half-amplitude tone
    // above. The Hann window spreads it over three bins, hence the sums.
    EXPECT_NEAR(p1[63] + p1[64] + p1[65], 0.5, 1e-4);
    EXPECT_LT(p1[128], 1e-9);
    EXPECT_EQ(std::accumulate(p2.begin(), p2.end(), 0.0), 0.0); // input 5 of 4: never fed

    // Slot 0 watching a missing input: nothing is reported, though slot 1 computed frames.
    ms.configure(settings(1024, 1024), {5, 1}, 4);
    // The return value counts frames of slot 0 alone.
    EXPECT_EQ(ms.pushInterleaved(data.data(), frames, {}), 0u);
    EXPECT_EQ(ms.analyzers[1].averager.frames, 4u);

    ms.configure(settings(1024, 1024), {1}, 0);
    EXPECT_EQ(ms.pushInterleaved(data.data(), frames, {}), 0u);
    std::vector<double> none;
    // Slot 3 was not configured, so the output is left empty.
    ms.spectrum(3, {}, none);
    EXPECT_TRUE(none.empty());
}

TEST(MultiSpectrum, CorrectionMultipliesEachBin)
{
    const auto x = noise(8192, 5);
    MultiSpectrum ms;
    ms.configure(settings(256, 128), {0}, 1);
    ms.pushInterleaved(x.data(), x.size(), {});
    std::vector<double> plain, corrected;
    ms.spectrum(0, {}, plain);
    std::vector<double> corr(plain.size());
    for (std::size_t k = 0; k < corr.size(); ++k)
        corr[k] = 1.0 + static_cast<double>(k);
    // The correction is a factor on power, one for each bin, not a value in dB.
    ms.spectrum(0, corr, corrected);
    for (std::size_t k = 0; k < plain.size(); ++k)
        EXPECT_DOUBLE_EQ(corrected[k], plain[k] * corr[k]);
}

TEST(MultiSpectrum, ResetRestartsTheAverageButKeepsTheHopPhase)
{
    MultiSpectrum ms;
    ms.configure(settings(256, 100), {0}, 1);
    std::vector<double> p;
    ms.spectrum(0, {}, p);
    // Before the first frame the spectrum already has its full length, filled with zeros.
    ASSERT_EQ(p.size(), 129u);
    EXPECT_EQ(std::accumulate(p.begin(), p.end(), 0.0), 0.0);
    const auto loud = noise(456, 6, 10.0f);
    EXPECT_EQ(ms.pushInterleaved(loud.data(), loud.size(), {}), 3u); // at 256, 356, 456
    // The reset comes right after the frame at sample 456. The ring keeps its samples, so the next
    // frame is due after one hop of 100 samples and not after 256 new ones.
    ms.reset();
    ms.spectrum(0, {}, p);
    EXPECT_EQ(std::accumulate(p.begin(), p.end(), 0.0), 0.0);
    const auto quiet = noise(100, 7, 0.01f);
    EXPECT_EQ(ms.pushInterleaved(quiet.data(), 99, {}), 0u);
    EXPECT_EQ(ms.pushInterleaved(quiet.data() + 99, 1, {}), 1u);
    EXPECT_EQ(ms.analyzers[0].averager.frames, 1u);
}

// ---------------------------------------------------------------- averaging

TEST(SpectrumAverager, ModesFollowTheirDefinitions)
{
    const std::vector<std::vector<float>> f = {{1, 10}, {3, 20}, {5, 30}, {7, 40}, {9, 50}};
    // Averages the first count frames of two bins each; dt is the time between frames.
    auto run = [&](int mode, double value, double dt, std::size_t count) {
        SpectrumAverager a;
        a.configure(mode, value, dt, 2);
        for (std::size_t i = 0; i < count; ++i)
            a.push(f[i].data());
        return a;
    };
    EXPECT_EQ(run(None, 0, 0, 3).result, (std::vector<float>{5, 30}));
    // Without averaging the frame count stays at one, as the result rests on the newest frame
    // alone.
    EXPECT_EQ(run(None, 0, 0, 3).frames, 1u);

    auto e = run(Exponential, 1.0, 0.02, 1);
    // The weight is 1 - exp(-dt / tau), here 1 - exp(-0.02).
    EXPECT_NEAR(e.alpha, 0.0198013, 1e-7);
    EXPECT_EQ(e.result, (std::vector<float>{1, 10})); // first frame copied
    e.push(f[1].data());
    EXPECT_NEAR(e.result[0], 1.0 + 2.0 * 0.0198013, 1e-6);
    EXPECT_EQ(run(Exponential, 0.0, 0.02, 3).result, (std::vector<float>{5, 30}));
    // With dt = 0 that formula would give a weight of 0 and freeze the first frame; the newest
    // frame is expected instead.
    EXPECT_EQ(run(Exponential, 1.0, 0.0, 3).result, (std::vector<float>{5, 30}));

    // The frame count is truncated, so 1.9 keeps one frame.
    EXPECT_EQ(run(Moving, 1.9, 0, 3).movingCount, 1u);
    EXPECT_EQ(run(Moving, 1.9, 0, 3).result, (std::vector<float>{5, 30}));
    // While the window is still filling, the mean divides by the frames present: (1 + 3) / 2 = 2.
    EXPECT_EQ(run(Moving, 4, 0, 2).result, (std::vector<float>{2, 15}));
    // The first frame has left the window: (3 + 5 + 7 + 9) / 4 = 6.
    EXPECT_EQ(run(Moving, 4, 0, 5).result, (std::vector<float>{6, 35}));
    EXPECT_EQ(run(Moving, 4, 0, 5).frames, 4u);

    auto c = run(Cumulative, 0, 0, 4);
    EXPECT_EQ(c.result, (std::vector<float>{4, 25}));
    c.reset();
    EXPECT_EQ(c.result, (std::vector<float>{0, 0}));
    // After a reset the next frame stands alone; a leftover count would pull it towards zero.
    c.push(f[4].data());
    EXPECT_EQ(c.result, (std::vector<float>{9, 50}));

    // An unknown mode leaves the result at zero, and a NaN count falls back to one frame.
    EXPECT_EQ(run(7, 1, 1, 5).result, (std::vector<float>{0, 0}));
    EXPECT_EQ(run(Moving, std::nan(""), 0, 2).movingCount, 1u);
}

TEST(SpectrumAverager, MovingMeanDoesNotDriftBelowZero)
{
    SpectrumAverager a;
    a.configure(Moving, 3, 0, 1);
    std::mt19937 gen(9);
    std::uniform_real_distribution<float> big(0.0f, 1e6f);
    for (int i = 0; i < 5000; ++i) {
        const float v = big(gen);
        a.push(&v);
    }
    // Three zeros fill the whole window, so the true mean is 0. A mean kept as a running sum can
    // retain a rounding residue from the large values, which may be small but not negative, since
    // it is a power.
    for (int i = 0; i < 3; ++i) {
        const float z = 0.0f;
        a.push(&z);
    }
    EXPECT_GE(a.result[0], 0.0f);
    EXPECT_LT(a.result[0], 1.0f);
}

TEST(SpectrumAverager, AbsurdFrameCountIsCappedNotAllocated)
{
    // A frame count from a broken setting must not try to hold terabytes of frames.
    SpectrumAverager a;
    a.configure(Moving, 1e12, 0, 16385);
    EXPECT_GE(a.movingCount, 1000u);
    // The cap is on stored values, frames times bins. With 16385 bins, 1 << 24 values hold 1023
    // whole frames.
    EXPECT_LE(a.movingCount * 16385, std::size_t(1) << 24);
    EXPECT_EQ(a.ring.size(), a.movingCount);
    a.configure(Moving, std::numeric_limits<double>::infinity(), 0, 1);
    // With a single bin the limit on values would still allow millions of frames, so a separate
    // limit on the count applies.
    EXPECT_EQ(a.movingCount, 65536u);
    // A large but sane count is kept as it is.
    a.configure(Moving, 500.7, 0, 8193);
    EXPECT_EQ(a.movingCount, 500u);
}

TEST(SpectrumAverager, ExponentialTimeConstantInFrames)
{
    // A step from 0 to 1 reaches 1 - 1/e after tau / dt frames.
    SpectrumAverager a;
    a.configure(Exponential, 0.5, 0.01, 1);
    const float zero = 0.0f, one = 1.0f;
    // The first frame is copied as it is, so a zero has to come first; otherwise the result would
    // start at 1.
    a.push(&zero);
    // tau / dt = 0.5 / 0.01 = 50 frames, after which exp(-1) of the step remains.
    for (int i = 0; i < 50; ++i)
        a.push(&one);
    EXPECT_NEAR(a.result[0], 1.0 - std::exp(-1.0), 1e-5);
}

// ---------------------------------------------------------------- scaling

TEST(SpectrumScaling, MatchesScipyWelch)
{
    struct Case {
        std::size_t n, hop;
        int window;
        const char* scipyWindow;
    };
    const Case cases[] = {
        {1024, 256, Hann, "'hann'"},
        {1024, 512, BlackmanHarris, "'blackmanharris'"},
        {2048, 700, FlatTop, "'flattop'"},
        {512, 512, Rectangular, "'boxcar'"},
        {1001, 300, Hann, "'hann'"}, // odd length: every bin but DC has a mirror image
    };
    auto x = noise(48000, 11, 0.3f);
    const auto tone = sine(x.size(), 1234.5, 48000.0, 0.8);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] += tone[i];
    const std::vector<double> xd(x.begin(), x.end());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scipyWindow + std::to_string(c.n));
        const auto ours = averaged(x, settings(c.n, c.hop, c.window));
        // SciPy returns a density in power per hertz. Multiplying by the bin width fs / n turns it
        // into power per bin, the unit used here.
        const std::string script = "from scipy.signal import welch\n"
                                   "n, hop, fs = " + std::to_string(c.n) + ", " + std::to_string(c.hop) + ", 48000.0\n"
                                   "f, p = welch(x, fs=fs, window=" + c.scipyWindow + ", nperseg=n, noverlap=n - hop,"
                                   " detrend=False, scaling='density', average='mean')\n"
                                   "(p * fs / n).astype(np.float64).tofile(sys.argv[2])\n";
        const auto ref = zv::test::pythonRef(script, xd);
        ASSERT_EQ(ours.size(), ref.size());
        double total = 0.0, refTotal = 0.0, worst = 0.0;
        for (std::size_t k = 0; k < ref.size(); ++k) {
            total += ours[k];
            refTotal += ref[k];
            // The small constant keeps the relative error finite where the reference is close to
            // zero.
            worst = std::max(worst, std::abs(ours[k] - ref[k]) / (ref[k] + 1e-12));
        }
        EXPECT_LT(worst, 2e-3);
        EXPECT_NEAR(total / refTotal, 1.0, 1e-5);
    }
}

TEST(SpectrumScaling, ParsevalOnWhiteNoise)
{
    for (int window : {Hann, BlackmanHarris, FlatTop, Rectangular}) {
        const auto x = noise(1 << 18, 12 + static_cast<unsigned>(window), 0.25f);
        // The powers of all bins must add up to the mean square of the signal, whichever window is
        // used.
        const double meanSquare = std::inner_product(x.begin(), x.end(), x.begin(), 0.0) / static_cast<double>(x.size());
        const auto p = averaged(x, settings(4096, 1024, window));
        const double sum = std::accumulate(p.begin(), p.end(), 0.0);
        EXPECT_NEAR(sum / meanSquare, 1.0, 0.01) << "window " << window;
    }
}

TEST(SpectrumScaling, FullScaleSineReadsZeroDb)
{
    const std::size_t n = 4096;
    const double fs = 48000.0;
    const double binHz = fs / static_cast<double>(n);
    // On a bin, Hann: the power of bins k-1 .. k+1 sums to 0.5 and binDb of bin k reads 0 dB.
    {
        const auto x = sine(n * 8, 100 * binHz, fs, 1.0, 0.3);
        SpectrumAnalyzer a(settings(n, n, Hann, None));
        a.push(x.data(), x.size(), {});
        double s = 0.0;
        // A Hann window splits an on-bin tone 1/6, 2/3, 1/6 over three bins. The scale depends on
        // the bin because DC has no mirror image to account for.
        for (std::size_t k = 99; k <= 101; ++k)
            s += a.powerScale(k) * a.averager.result[k];
        EXPECT_NEAR(s, 0.5, 1e-4);
        // binDb is scaled for amplitude, so the peak bin alone reads the level of the sine without
        // any summing.
        EXPECT_NEAR(a.binDb(a.power[100]), 0.0, 1e-3);
        // Zero power reads a fixed floor instead of minus infinity.
        EXPECT_EQ(a.binDb(0.0), -300.0);
    }
    // Between bins the flat top still reads the amplitude.
    {
        // The tone sits 0.37 bins off centre. A Hann window would read about 0.77 dB low there,
        // far beyond the tolerance of 0.02 dB.
        const auto x = sine(n * 8, 100.37 * binHz, fs, 0.5);
        SpectrumAnalyzer a(settings(n, n, FlatTop, None));
        a.push(x.data(), x.size(), {});
        float best = 0.0f;
        for (float v : a.power)
            best = std::max(best, v);
        EXPECT_NEAR(a.binDb(best), 20.0 * std::log10(0.5), 0.02);
    }
}
