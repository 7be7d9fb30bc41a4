#include "analysis/stimulus.h"
#include "analysis/fft.h"
#include "support/pyref.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <thread>

using namespace zv::analysis;

namespace {

float peakOf(const std::vector<float>& x)
{
    float p = 0.0f;
    for (float v : x)
        p = std::max(p, std::abs(v));
    return p;
}

std::size_t argmaxAbs(const std::vector<float>& x)
{
    return static_cast<std::size_t>(
        std::max_element(x.begin(), x.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }) - x.begin());
}

// The raised-cosine fades, written out again for the reference scripts.
const char* kFadesPy = R"(
def fades(y, a, b):
    n = len(y)
    i = np.arange(n)
    if a > 0:
        y[:a] *= 0.5 - 0.5 * np.cos(np.pi * i[:a] / a)
    if b > 0:
        y[n - b:] *= 0.5 - 0.5 * np.cos(np.pi * (n - 1 - i[n - b:]) / b)
    return y
)";

} // namespace

// ---- sweep ---------------------------------------------------------------

TEST(Sweep, MatchesLogarithmicChirpWithFades)
{
    for (double fs : {44100.0, 96000.0}) {
        StimulusSettings s;
        s.sampleRate = fs;
        s.startHz = 20.0;
        s.endHz = std::min(0.45 * fs, 20000.0);
        s.seconds = 1.5;
        const auto x = makeSweep(s);
        ASSERT_EQ(x.size(), static_cast<std::size_t>(std::llround(fs * 1.5)));
        const std::string script = std::string(kFadesPy) + R"(
from scipy.signal import chirp
fs, f0, f1, T, fi, fo = x
n = int(round(fs * T))
t = np.arange(n) / fs
y = chirp(t, f0, T, f1, method='logarithmic', phi=-90)
y = fades(y, min(int(fs * fi), n // 2), min(int(fs * fo), n // 2))
y.astype(np.float64).tofile(sys.argv[2])
)";
        const auto ref = zv::test::pythonRef(script, {fs, s.startHz, s.endHz, s.seconds, s.fadeIn, s.fadeOut});
        ASSERT_EQ(ref.size(), x.size());
        double worst = 0.0;
        for (std::size_t i = 0; i < x.size(); ++i)
            worst = std::max(worst, std::abs(x[i] - ref[i]));
        EXPECT_LT(worst, 2e-6) << "fs " << fs;
    }
}

TEST(Sweep, EdgeLengthsAndFades)
{
    StimulusSettings s;
    s.seconds = 1.0 / 48000.0; // one sample: no room for fades, sin(0)
    auto one = makeSweep(s);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], 0.0f);

    s.seconds = 0.5;
    s.fadeOut = 0.0;
    const auto raw = makeSweep(s);
    const double L = s.seconds / std::log(s.endHz / s.startHz);
    const double tLast = static_cast<double>(raw.size() - 1) / s.sampleRate;
    EXPECT_FLOAT_EQ(raw.back(), static_cast<float>(std::sin(2 * M_PI * s.startHz * L * (std::exp(tLast / L) - 1))));
    EXPECT_EQ(raw.front(), 0.0f);

    s.fadeOut = 0.01;
    const auto faded = makeSweep(s);
    EXPECT_EQ(faded.back(), 0.0f);
    EXPECT_LE(peakOf(faded), 1.0f);
    EXPECT_GT(peakOf(faded), 0.999f);

    // Fades longer than the signal stop at half of it.
    s.seconds = 0.01;
    s.fadeIn = s.fadeOut = 1.0;
    const auto shortSweep = makeSweep(s);
    EXPECT_EQ(shortSweep.size(), 480u);
    EXPECT_EQ(shortSweep.front(), 0.0f);
    EXPECT_EQ(shortSweep.back(), 0.0f);
}

TEST(Sweep, NonsenseSettingsGiveFiniteSamples)
{
    StimulusSettings s;
    s.seconds = 0.1;
    for (auto [a, b] : {std::pair{0.0, 1000.0}, std::pair{1000.0, 1000.0}, std::pair{-5.0, std::nan("")}}) {
        s.startHz = a;
        s.endHz = b;
        for (float v : makeSweep(s))
            ASSERT_TRUE(std::isfinite(v)) << a << " " << b;
    }
    s.seconds = NAN;
    EXPECT_EQ(makeSweep(s).size(), 1u);
}

// ---- noise ----------------------------------------------------------------

TEST(NoiseStimulus, FollowsTheExactRandomSequence)
{
    StimulusSettings s;
    s.sampleRate = 48000.0;
    s.startHz = 40.0;
    s.endHz = 12000.0;
    s.seconds = 0.4;
    const std::uint32_t seed = 1;
    const auto x = makeNoiseStimulus(s, seed);
    // The reference draws the raw 32-bit outputs of a Mersenne Twister seeded
    // by the standard init_genrand from Python's own generator.
    const std::string script = std::string(kFadesPy) + R"(
import random
fs, f0, f1, T, fi, fo, seed = x
seed = int(seed)
mt = [seed & 0xffffffff]
for i in range(1, 624):
    mt.append((1812433253 * (mt[-1] ^ (mt[-1] >> 30)) + i) & 0xffffffff)
g = random.Random()
g.setstate((3, tuple(mt) + (624,), None))
n = max(2, int(round(T * fs)))
m = 2
while m < n:
    m *= 2
spec = np.zeros(m // 2 + 1, dtype=np.complex64)
for i in range(1, m // 2):
    f = i * fs / m
    d = max(np.log2(f / f1), np.log2(f0 / f))
    taper = 1.0 if d <= 0 else (0.5 + 0.5 * np.cos(2 * np.pi * d) if d < 0.5 else 0.0)
    mag = np.float32(taper / np.sqrt(f))
    u = g.getrandbits(32)
    v = g.getrandbits(32)
    U = (v * 2**21 + u // 2**11) / 2.0**53
    ph = np.float32(2 * np.pi * U)
    spec[i] = mag * np.complex64(complex(np.cos(ph), np.sin(ph)))
y = np.fft.irfft(spec.astype(np.complex128), m)[:n]
y = y / np.max(np.abs(y))
y = fades(y, min(int(fs * fi), n // 2), min(int(fs * max(0.05, fo)), n // 2))
y.astype(np.float64).tofile(sys.argv[2])
)";
    const auto ref = zv::test::pythonRef(script, {s.sampleRate, s.startHz, s.endHz, s.seconds, s.fadeIn, s.fadeOut,
                                                  static_cast<double>(seed)});
    ASSERT_EQ(ref.size(), x.size());
    double worst = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i)
        worst = std::max(worst, std::abs(x[i] - ref[i]));
    EXPECT_LT(worst, 1e-4);
}

TEST(NoiseStimulus, RepeatsForASeedAndDiffersBetweenSeeds)
{
    StimulusSettings s;
    s.seconds = 0.3;
    const auto a = makeNoiseStimulus(s, 7);
    EXPECT_EQ(a, makeNoiseStimulus(s, 7));
    EXPECT_NE(a, makeNoiseStimulus(s, 8));

    // Any thread gives the same samples.
    std::vector<std::vector<float>> results(4);
    std::vector<std::thread> threads;
    for (auto& r : results)
        threads.emplace_back([&r, s] { r = makeNoiseStimulus(s, 7); });
    for (auto& t : threads)
        t.join();
    for (const auto& r : results)
        EXPECT_EQ(r, a);
}

TEST(NoiseStimulus, LengthPeakAndFades)
{
    StimulusSettings s;
    s.seconds = 1e-6;
    EXPECT_EQ(makeNoiseStimulus(s, 1).size(), 2u);

    s.seconds = 0.5;
    s.fadeIn = 0.0;
    s.fadeOut = 0.01;
    const auto x = makeNoiseStimulus(s, 1);
    EXPECT_EQ(x.size(), 24000u);
    EXPECT_EQ(x.back(), 0.0f);
    EXPECT_LE(peakOf(x), 1.0f);
    // The fade-out is never shorter than 50 ms.
    s.fadeOut = 0.05;
    EXPECT_EQ(makeNoiseStimulus(s, 1), x);
    s.fadeOut = 0.1;
    EXPECT_NE(makeNoiseStimulus(s, 1), x);
    // Without fades over the peak the largest sample is exactly 1.
    s.fadeOut = 0.0;
    const auto y = makeNoiseStimulus(s, 1);
    if (argmaxAbs(y) + 2400 < y.size()) {
        EXPECT_EQ(peakOf(y), 1.0f);
    }
}

// ---- deconvolution ---------------------------------------------------------

TEST(Deconvolve, DelayedSweepGivesUnitPeakAtTheDelay)
{
    for (double fs : {44100.0, 48000.0, 96000.0}) {
        StimulusSettings s;
        s.sampleRate = fs;
        s.endHz = std::min(0.45 * fs, 20000.0);
        s.seconds = 2.0;
        const auto sweep = makeSweep(s);
        // Room for the pre-ringing of the band limits before the peak.
        const std::size_t delay = static_cast<std::size_t>(0.3 * fs) + 17;
        const double gain = 0.5;
        std::vector<float> recording(sweep.size() + static_cast<std::size_t>(fs), 0.0f);
        for (std::size_t i = 0; i < sweep.size(); ++i)
            recording[i + delay] = static_cast<float>(gain * sweep[i]);
        const std::size_t length = 131072;
        const auto h = deconvolve(sweep, recording, fs, 20.0, s.endHz, length);
        ASSERT_EQ(h.size(), length);
        EXPECT_EQ(argmaxAbs(h), delay) << fs;
        // A band-limited unit impulse: its peak is the share of the band in
        // the whole spectrum, its magnitude is the gain across the band.
        EXPECT_NEAR(h[delay], gain * (s.endHz - 20.0) / (fs / 2), 0.03 * gain) << fs;
        zv::dsp::RealFft fft(length);
        std::vector<std::complex<float>> H(fft.bins());
        fft.forward(h.data(), H.data());
        const double binHz = fs / static_cast<double>(length);
        double lo = 1e9, hi = -1e9;
        for (std::size_t k = static_cast<std::size_t>(40.0 / binHz); k * binHz < 0.9 * s.endHz; ++k) {
            const double db = 20.0 * std::log10(std::abs(H[k]) / gain);
            lo = std::min(lo, db);
            hi = std::max(hi, db);
        }
        EXPECT_GT(lo, -0.1) << fs;
        EXPECT_LT(hi, 0.1) << fs;
        // Long after the peak the response is quiet.
        double rest = 0.0;
        for (std::size_t i = delay + static_cast<std::size_t>(0.3 * fs); i < h.size(); ++i)
            rest = std::max(rest, static_cast<double>(std::abs(h[i])));
        EXPECT_LT(rest, 1e-3 * gain) << fs;
    }
}

TEST(Deconvolve, NoiseAgainstItselfPeaksAtZero)
{
    StimulusSettings s;
    s.seconds = 1.0;
    const auto noise = makeNoiseStimulus(s, 1);
    const auto h = deconvolve(noise, noise, s.sampleRate, 20.0, 20000.0, 24000);
    ASSERT_EQ(h.size(), 24000u);
    EXPECT_EQ(argmaxAbs(h), 0u);
}

TEST(Deconvolve, SilentReferenceGivesFiniteZeros)
{
    std::vector<float> recording(4800, 0.25f);
    for (const auto& reference : {std::vector<float>(4800, 0.0f), std::vector<float>(4800, NAN), std::vector<float>{}}) {
        const auto h = deconvolve(reference, recording, 48000.0, 20.0, 20000.0, 2000);
        ASSERT_EQ(h.size(), 2000u);
        for (float v : h)
            ASSERT_EQ(v, 0.0f);
    }
    // A broken recording sample does not spread through the response.
    std::vector<float> reference(4800, 0.0f);
    reference[0] = 1.0f;
    recording[100] = std::numeric_limits<float>::infinity();
    for (float v : deconvolve(reference, recording, 48000.0, 20.0, 20000.0, 2000))
        ASSERT_EQ(v, 0.0f);
}

TEST(Deconvolve, LengthLimits)
{
    const std::vector<float> x(100, 1.0f);
    EXPECT_TRUE(deconvolve(x, x, 48000.0, 20.0, 20000.0, 0).empty());
    try {
        deconvolve({}, {}, 48000.0, 20.0, 20000.0, 1);
        FAIL() << "an FFT of one point was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "FFT size must be >= 2");
    }
}

TEST(Deconvolve, LengthBeyondAnyTransformIsRefused)
{
    // Lengths whose FFT size would wrap round are refused, never looped over.
    const std::vector<float> x(100, 1.0f);
    const std::size_t huge = std::numeric_limits<std::size_t>::max();
    for (std::size_t length : {huge / 2 + 2, huge - 50, huge})
        EXPECT_THROW(deconvolve(x, x, 48000.0, 20.0, 20000.0, length), std::invalid_argument) << length;
}

// ---- waterfall ---------------------------------------------------------------

TEST(ImpulseSpectrum, DeltaIsFlatAndSlicesAfterTheEndAreFloor)
{
    const double fs = 48000.0;
    std::vector<float> ir(48000, 0.0f);
    ir[1000] = 1.0f;
    const auto one = impulseSpectrum(ir, fs, 900, 0.2, 1, 0.05, 6, 20.0, 20000.0);
    ASSERT_EQ(one.times.size(), 1u);
    EXPECT_EQ(one.times[0], 0.0);
    ASSERT_EQ(one.levels.size(), 1u);
    ASSERT_EQ(one.levels[0].size(), one.frequencies.size());
    EXPECT_EQ(*std::max_element(one.levels[0].begin(), one.levels[0].end()), 0.0f);
    for (float v : one.levels[0])
        EXPECT_NEAR(v, 0.0f, 0.1f);

    // Grid: 48 points per octave from 20 Hz up to 20 kHz.
    const auto& f = one.frequencies;
    EXPECT_DOUBLE_EQ(f.front(), 20.0);
    EXPECT_LE(f.back(), 20000.0 * 1.0001);
    EXPECT_GT(f.back() * std::pow(2.0, 1.0 / 48.0), 20000.0 * 1.0001);
    EXPECT_NEAR(f[48] / f[0], 2.0, 1e-9);

    const auto w = impulseSpectrum(ir, fs, 900, 0.5, 12, 0.05, 6, 20.0, 20000.0);
    ASSERT_EQ(w.times.size(), 12u);
    EXPECT_NEAR(w.times[11], 0.5, 1e-12);
    for (std::size_t j = 1; j < 12; ++j)
        for (float v : w.levels[j])
            EXPECT_EQ(v, -150.0f); // the delta lies before these slices

    const auto beyond = impulseSpectrum(ir, fs, 100000, 0.1, 3, 0.05, 6, 20.0, 20000.0);
    ASSERT_EQ(beyond.levels.size(), 3u);
    for (const auto& slice : beyond.levels)
        for (float v : slice)
            EXPECT_EQ(v, -150.0f);
}

// A single sample on the start is the direct sound of a perfect loopback: the
// first slice holds it whole, flat at 0 dB, at every rate and slice length.
TEST(ImpulseSpectrum, SingleSampleOnTheStartIsFlatInTheFirstSlice)
{
    struct Case {
        double fs;
        double window;
        std::size_t start;
    };
    const Case cases[] = {{48000.0, 0.02, 480}, {48000.0, 0.3, 4800}, {44100.0, 0.05, 441}, {96000.0, 0.02, 10},
                          {48000.0, 0.02, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fs << " Hz, " << c.window << " s, start " << c.start);
        std::vector<float> ir(static_cast<std::size_t>(c.fs), 0.0f);
        ir[c.start] = 0.25f;
        const auto w = impulseSpectrum(ir, c.fs, c.start, 0.5, 12, c.window, 6, 20.0, 20000.0);
        ASSERT_EQ(w.levels.size(), 12u);
        ASSERT_FALSE(w.levels[0].empty());
        for (std::size_t g = 0; g < w.levels[0].size(); ++g)
            ASSERT_NEAR(w.levels[0][g], 0.0f, 0.01f) << w.frequencies[g] << " Hz";
    }
}

// A second arrival lands in the slice whose window covers it, weighted by the
// window there (whole at the slice's start, half in the middle of the fall, in
// part on the rise just before), and in no other slice.
TEST(ImpulseSpectrum, DelayedCopyShowsInTheSliceThatCoversIt)
{
    const double fs = 48000.0;
    const std::size_t start = 2400;
    // 12 slices 62.5 ms (3000 samples) apart, 20 ms (960 samples) long; the
    // rise takes the 49 samples before each start.
    const double span = 0.6875, window = 0.02;
    const std::size_t third = 3 * 3000;
    struct Case {
        const char* name;
        std::size_t delay; // samples after the direct sound
        int slice;         // -1: in no slice
        double weight;
    };
    const Case cases[] = {
        {"on the slice's start", third, 3, 1.0},
        {"half-way down the fall", third + 480, 3, 0.5},
        {"on the rise, 24 samples early", third - 24, 3, 0.5 - 0.5 * std::cos(M_PI * 25.0 / 49.0)},
        {"between two slices", third + 1500, -1, 0.0},
        {"at the last slice's start", 11 * 3000, 11, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> ir(96000, 0.0f);
        ir[start] = 1.0f;
        ir[start + c.delay] = 0.5f;
        const auto w = impulseSpectrum(ir, fs, start, span, 12, window, 6, 20.0, 20000.0);
        ASSERT_EQ(w.levels.size(), 12u);
        EXPECT_DOUBLE_EQ(w.times[3], 0.1875);
        for (std::size_t j = 0; j < 12; ++j) {
            float want = -150.0f;
            if (j == 0)
                want = 0.0f;
            else if (static_cast<int>(j) == c.slice)
                want = static_cast<float>(20.0 * std::log10(0.5 * c.weight));
            for (std::size_t g = 0; g < w.levels[j].size(); ++g)
                ASSERT_NEAR(w.levels[j][g], want, 0.01f) << "slice " << j << ", " << w.frequencies[g] << " Hz";
        }
    }
}

TEST(ImpulseSpectrum, EmptyCases)
{
    const std::vector<float> ir(4800, 0.5f);
    EXPECT_TRUE(impulseSpectrum({}, 48000.0, 0, 0.1, 4, 0.05, 6, 20.0, 20000.0).times.empty());
    EXPECT_TRUE(impulseSpectrum(ir, 48000.0, 0, 0.1, 0, 0.05, 6, 20.0, 20000.0).times.empty());
    EXPECT_TRUE(impulseSpectrum(ir, 48000.0, 0, 0.1, 4, 0.0, 6, 20.0, 20000.0).times.empty());
    // A start frequency above the top leaves the slices without levels.
    const auto w = impulseSpectrum(ir, 48000.0, 0, 0.1, 4, 0.05, 6, 30000.0, 40000.0);
    EXPECT_TRUE(w.frequencies.empty());
    ASSERT_EQ(w.times.size(), 4u);
    ASSERT_EQ(w.levels.size(), 4u);
    for (const auto& l : w.levels)
        EXPECT_TRUE(l.empty());
    // A sample rate that is not a number of samples per second gives nothing.
    for (double fs : {std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_TRUE(impulseSpectrum(ir, fs, 0, 0.1, 4, 0.05, 6, 20.0, 20000.0).times.empty()) << fs;
}

TEST(ImpulseSpectrum, HugeSampleRateStaysDefined)
{
    // The fade-in length is limited to a quarter of the window before it is
    // turned into a count, whatever the rate.
    std::vector<float> ir(4800, 0.0f);
    ir[10] = 1.0f;
    const auto w = impulseSpectrum(ir, 1e300, 0, 0.1, 2, 1e-305, 6, 20.0, 20000.0);
    ASSERT_EQ(w.times.size(), 2u);
    ASSERT_EQ(w.levels.size(), 2u);
    for (const auto& slice : w.levels)
        for (float v : slice)
            ASSERT_TRUE(std::isfinite(v));
}

TEST(ImpulseSpectrum, DecayingToneFallsSliceBySlice)
{
    const double fs = 48000.0;
    std::vector<float> ir(static_cast<std::size_t>(fs));
    for (std::size_t i = 0; i < ir.size(); ++i) {
        const double t = i / fs;
        ir[i] = static_cast<float>(std::exp(-6.9 * t / 0.5) * std::sin(2 * M_PI * 1000.0 * t)); // 60 dB per 0.5 s
    }
    const auto w = impulseSpectrum(ir, fs, 0, 0.4, 5, 0.05, 6, 20.0, 20000.0);
    std::size_t k1 = 0;
    for (std::size_t g = 0; g < w.frequencies.size(); ++g)
        if (std::abs(std::log2(w.frequencies[g] / 1000.0)) < std::abs(std::log2(w.frequencies[k1] / 1000.0)))
            k1 = g;
    EXPECT_NEAR(w.levels[0][k1], 0.0f, 0.5f);
    // 0.1 s between slices: 12 dB per slice.
    for (std::size_t j = 1; j < 5; ++j)
        EXPECT_NEAR(w.levels[j][k1] - w.levels[j - 1][k1], -12.0, 0.5) << j;
}
