#include "analysis/transfer.h"
#include "support/pyref.h"
#include "support/signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <stdexcept>
#include <vector>

using zv::analysis::BandSmoother;
using zv::analysis::CrossSpectra;
using zv::analysis::TransferCurve;
using zv::analysis::TransferEngine;
using zv::analysis::TransferSettings;

namespace {

// Noise at the level these tests feed the engine.
std::vector<float> noise(std::size_t n, unsigned seed, float sigma = 0.25f)
{
    return zv::test::noise(n, seed, sigma);
}

TransferSettings settings(std::size_t n, std::size_t hop, int averaging = 3, double value = 1.0)
{
    TransferSettings s;
    s.fftSize = n;
    s.hop = hop;
    s.averaging = averaging;
    s.averagingValue = value;
    return s;
}

// Pushes in blocks of `block` samples, as the refresh tick does; returns the frames.
std::size_t feed(TransferEngine& e, const std::vector<float>& x, const std::vector<float>& y, std::size_t block = 1600)
{
    std::size_t frames = 0;
    for (std::size_t pos = 0; pos < x.size(); pos += block) {
        const std::size_t n = std::min(block, x.size() - pos);
        frames += e.push(x.data() + pos, y.data() + pos, n);
    }
    return frames;
}

// A smoother that reads bin k exactly at each centre k x binHz, k = 1 .. bins - 2.
BandSmoother perBinSmoother(std::size_t bins, double binHz)
{
    std::vector<double> centres;
    for (std::size_t k = 1; k + 1 < bins; ++k)
        centres.push_back(static_cast<double>(k) * binHz);
    BandSmoother s;
    s.configure(bins, binHz, centres, 0);
    return s;
}

double wrapDeg(double d)
{
    return std::remainder(d, 360.0);
}

} // namespace

TEST(TransferEngine, RefusesFftShorterThanTwo)
{
    for (std::size_t n : {0u, 1u}) {
        try {
            TransferEngine e(settings(n, 0));
            FAIL() << n;
        } catch (const std::invalid_argument& err) {
            EXPECT_STREQ(err.what(), "FFT size must be >= 2");
        }
    }
}

TEST(TransferEngine, HopIsFilledInAndKeptWithinTheFrame)
{
    const struct {
        std::size_t n, hop, applied;
    } cases[] = {{16384, 0, 4096}, {16384, 1000, 1000}, {1024, 3000, 1024}, {1024, 1024, 1024}, {2, 0, 1}, {3, 0, 1}};
    for (const auto& c : cases) {
        TransferEngine e(settings(c.n, c.hop));
        EXPECT_EQ(e.settings.hop, c.applied) << c.n << " " << c.hop;
        EXPECT_EQ(e.window.size(), c.n);
        EXPECT_EQ(e.averager.size, 4 * (c.n / 2 + 1));
    }
}

TEST(TransferEngine, FramesComeEveryHopAfterTheFirstN)
{
    TransferEngine e(settings(16384, 0));
    const auto x = noise(16384 + 3 * 4096, 1);
    const float* p = x.data();
    EXPECT_EQ(e.push(p, p, 16383), 0u);
    EXPECT_EQ(e.push(p + 16383, p + 16383, 1), 1u);
    EXPECT_EQ(e.push(p + 16384, p + 16384, 4095), 0u);
    EXPECT_EQ(e.push(p + 20479, p + 20479, 1), 1u);
    EXPECT_EQ(e.push(p + 20480, p + 20480, 8192), 2u);
    EXPECT_EQ(e.averager.frames, 4u);
    // Consumed samples are gone; what is left is less than a frame.
    EXPECT_LT(e.measurementFifo.size(), 16384u);
    EXPECT_EQ(e.referenceFifo.size(), e.measurementFifo.size());
}

TEST(TransferEngine, HopLongerThanTheFrameConsumesOnlyBufferedSamples)
{
    // Asked for a hop of 3000 with N = 1024: frames follow back to back.
    TransferEngine e(settings(1024, 3000));
    const auto x = noise(5 * 1024 + 100, 2), y = noise(x.size(), 3);
    EXPECT_EQ(feed(e, x, y, 700), 5u);
    EXPECT_EQ(e.measurementFifo.size(), 100u);

    const auto ref = zv::test::pythonRef(
        "from scipy import signal\n"
        "a, b = x[:len(x)//2], x[len(x)//2:]\n"
        "_, p = signal.welch(a, 48000, window='hann', nperseg=1024, noverlap=0, detrend=False)\n"
        "p.tofile(sys.argv[2])",
        [&] {
            std::vector<double> v(x.begin(), x.end());
            v.insert(v.end(), y.begin(), y.end());
            return v;
        }());
    CrossSpectra s;
    e.crossSpectra(s);
    double w2 = 0;
    for (float w : e.window)
        w2 += static_cast<double>(w) * w;
    for (std::size_t k = 1; k < 512; ++k)
        EXPECT_NEAR(s.gxx[k] * 2 / (48000 * w2), ref[k], 1e-4 * ref[k]) << k;
}

TEST(TransferEngine, CrossSpectraBeforeAnyFrameAreZeros)
{
    TransferEngine e(settings(512, 0));
    const auto x = noise(300, 4);
    e.push(x.data(), x.data(), x.size());
    CrossSpectra s;
    s.gxx.assign(3, 5.0);
    e.crossSpectra(s);
    EXPECT_EQ(s.frames, 0u);
    EXPECT_DOUBLE_EQ(s.binHz, 48000.0 / 512);
    ASSERT_EQ(s.gxx.size(), 257u);
    ASSERT_EQ(s.gyy.size(), 257u);
    ASSERT_EQ(s.gxy.size(), 257u);
    for (std::size_t k = 0; k < 257; ++k) {
        EXPECT_EQ(s.gxx[k], 0.0);
        EXPECT_EQ(s.gyy[k], 0.0);
        EXPECT_EQ(s.gxy[k], std::complex<double>());
    }
}

TEST(TransferEngine, IdenticalSignalsGiveUnityAndFullCoherence)
{
    TransferEngine e(settings(4096, 0, 1, 1.0));
    const auto x = noise(4096 * 6, 5);
    feed(e, x, x);
    CrossSpectra s;
    e.crossSpectra(s);
    for (std::size_t k = 1; k < s.gxx.size(); ++k) {
        EXPECT_EQ(s.gxy[k].real(), s.gxx[k]);
        EXPECT_EQ(s.gxy[k].imag(), 0.0);
    }
    TransferCurve c;
    computeTransferCurve(s, perBinSmoother(s.gxx.size(), s.binHz), c);
    ASSERT_EQ(c.frequency.size(), s.gxx.size() - 2);
    for (std::size_t i = 0; i < c.frequency.size(); ++i) {
        EXPECT_NEAR(c.magnitudeDb[i], 0.0, 1e-4);
        EXPECT_NEAR(c.phaseDeg[i], 0.0, 1e-4);
        EXPECT_FLOAT_EQ(c.coherence[i], 1.0f); // clamped
    }
}

TEST(TransferEngine, ReferenceDelayFlattensTheDelayedMicrophonesPhase)
{
    const std::size_t n = 4096, d = 100;
    const auto base = noise(20 * n, 6);
    std::vector<float> mic(base.size(), 0.0f);
    for (std::size_t t = d; t < base.size(); ++t)
        mic[t] = base[t - d];
    const std::vector<float> x1(base.begin(), base.begin() + 6 * n), y1(mic.begin(), mic.begin() + 6 * n);
    const std::vector<float> x2(base.begin() + 6 * n, base.end()), y2(mic.begin() + 6 * n, mic.end());

    TransferEngine e(settings(n, 0));
    feed(e, x1, y1);
    CrossSpectra s;
    e.crossSpectra(s);
    TransferCurve c;
    const BandSmoother bins = perBinSmoother(n / 2 + 1, s.binHz);
    computeTransferCurve(s, bins, c);
    // The phase turns by -360 degrees x f x d / fs.
    for (std::size_t i = 0; i < c.frequency.size(); i += 37)
        EXPECT_NEAR(wrapDeg(c.phaseDeg[i] + 360.0 * c.frequency[i] * d / 48000.0), 0.0, 8.0) << c.frequency[i];

    e.setReferenceDelay(d);
    EXPECT_EQ(e.referenceDelay, d);
    EXPECT_EQ(e.averager.frames, 0u);
    EXPECT_EQ(e.referenceFifo.size(), d);
    EXPECT_TRUE(e.measurementFifo.empty());
    EXPECT_EQ(e.push(x2.data(), y2.data(), n - 1), 0u); // the next frame needs N new samples
    EXPECT_EQ(e.push(x2.data() + n - 1, y2.data() + n - 1, 1), 1u);
    e.push(x2.data() + n, y2.data() + n, x2.size() - n);
    e.crossSpectra(s);
    computeTransferCurve(s, bins, c);
    for (std::size_t i = 0; i < c.frequency.size(); ++i) {
        ASSERT_NEAR(c.phaseDeg[i], 0.0, 2.0) << c.frequency[i];
        ASSERT_NEAR(c.magnitudeDb[i], 0.0, 0.2) << c.frequency[i];
    }
    EXPECT_EQ(e.referenceFifo.size(), e.measurementFifo.size() + d);
}

TEST(TransferEngine, SameDelayKeepsBuffersAndAverageWhileResetKeepsTheFifos)
{
    TransferEngine e(settings(1024, 0));
    const auto x = noise(5000, 7);
    e.setReferenceDelay(10);
    feed(e, x, x);
    const std::size_t frames = e.averager.frames, fifo = e.measurementFifo.size();
    ASSERT_GT(frames, 0u);
    e.setReferenceDelay(10);
    EXPECT_EQ(e.averager.frames, frames);
    EXPECT_EQ(e.measurementFifo.size(), fifo);
    EXPECT_EQ(e.referenceFifo.size(), fifo + 10);

    e.resetAverage();
    EXPECT_EQ(e.averager.frames, 0u);
    EXPECT_EQ(e.measurementFifo.size(), fifo);
    // The next frame comes on schedule, one hop after the last.
    const std::size_t missing = 1024 - fifo;
    EXPECT_EQ(e.push(x.data(), x.data(), missing), 1u);
    EXPECT_EQ(e.averager.frames, 1u);
}

TEST(TransferEngine, MatchesScipyCsdWelchCoherenceAndTheFiltersResponse)
{
    // White noise through a known filter plus independent noise at the microphone.
    const std::size_t len = 96000, n = 1024;
    const auto x = noise(len, 8);
    const auto micNoise = noise(len, 9);
    std::vector<double> input(x.begin(), x.end());
    input.insert(input.end(), micNoise.begin(), micNoise.end());
    const auto ref = zv::test::pythonRef(
        "from scipy import signal\n"
        "L = len(x) // 2; xs = x[:L]; ns = x[L:]\n"
        "b, a = signal.butter(3, [300, 6000], btype='bandpass', fs=48000)\n"
        "y = (signal.lfilter(b, a, xs) + 0.08 * ns).astype(np.float32).astype(np.float64)\n"
        "kw = dict(fs=48000, window='hann', nperseg=1024, noverlap=768, detrend=False)\n"
        "f, pxy = signal.csd(xs, y, **kw)\n"
        "_, pxx = signal.welch(xs, **kw)\n"
        "_, pyy = signal.welch(y, **kw)\n"
        "_, cxy = signal.coherence(xs, y, **kw)\n"
        "h = pxy / pxx\n"
        "_, hz = signal.freqz(b, a, worN=f, fs=48000)\n"
        "np.concatenate([y, h.real, h.imag, cxy, pxx, pyy, np.abs(hz), np.angle(hz, deg=True)]).tofile(sys.argv[2])",
        input);
    const std::size_t m = n / 2 + 1;
    ASSERT_EQ(ref.size(), len + 7 * m);
    std::vector<float> y(ref.begin(), ref.begin() + len);
    const double* hRe = ref.data() + len;
    const double* hIm = hRe + m;
    const double* coh = hIm + m;
    const double* pxx = coh + m;
    const double* pyy = pxx + m;
    const double* fzMag = pyy + m;
    const double* fzDeg = fzMag + m;

    TransferEngine e(settings(n, 256));
    feed(e, x, y);
    CrossSpectra s;
    e.crossSpectra(s);
    EXPECT_EQ(s.frames, (len - n) / 256 + 1);

    double w2 = 0;
    for (float w : e.window)
        w2 += static_cast<double>(w) * w;
    const double scale = 2.0 / (48000.0 * w2);
    for (std::size_t k = 1; k + 1 < m; ++k) {
        EXPECT_NEAR(s.gxx[k] * scale, pxx[k], 1e-4 * pxx[k]) << k;
        EXPECT_NEAR(s.gyy[k] * scale, pyy[k], 1e-4 * pyy[k]) << k;
    }

    TransferCurve c;
    computeTransferCurve(s, perBinSmoother(m, s.binHz), c);
    ASSERT_EQ(c.frequency.size(), m - 2);
    int compared = 0;
    for (std::size_t i = 0; i < c.frequency.size(); ++i) {
        const std::size_t k = i + 1;
        const std::complex<double> h(hRe[k], hIm[k]);
        EXPECT_NEAR(c.frequency[i], k * 48000.0 / n, 1e-3);
        EXPECT_NEAR(c.magnitudeDb[i], 20 * std::log10(std::abs(h)), 1e-3) << k;
        EXPECT_NEAR(wrapDeg(c.phaseDeg[i] - std::arg(h) * 180 / std::numbers::pi), 0.0, 0.05) << k;
        EXPECT_NEAR(c.coherence[i], coh[k], 1e-4) << k;
        // Against the filter itself where the microphone hears it well.
        if (fzMag[k] > 0.5) {
            ++compared;
            EXPECT_NEAR(c.magnitudeDb[i], 20 * std::log10(fzMag[k]), 0.5) << k;
            EXPECT_NEAR(wrapDeg(c.phaseDeg[i] - fzDeg[k]), 0.0, 3.0) << k;
        }
    }
    EXPECT_GT(compared, 100);
}

TEST(TransferCurve, MagnitudeSmoothsPowerAndPhaseSmoothsTheVector)
{
    const std::size_t bins = 2049;
    const double binHz = 48000.0 / 4096;
    BandSmoother third;
    third.configure(bins, binHz, {1000, 4000, 12000}, 3);

    const struct {
        const char* what;
        std::complex<double> even, odd; // h at even and odd bins
        double coherence;
        double magnitudeDb, phaseDeg, clampedCoherence;
    } cases[] = {
        {"constant", std::polar(2.0, 30 * std::numbers::pi / 180), std::polar(2.0, 30 * std::numbers::pi / 180), 0.5, 6.0206, 30, 0.5},
        // Vectors a quarter turn apart: their mean is 3 dB shorter, the power is not.
        {"alternating", {1, 0}, {0, 1}, 1.3, 0.0, 45, 1.0},
        {"negative coherence", {0.5, 0}, {0.5, 0}, -0.2, -6.0206, 0, 0.0},
    };
    for (const auto& c : cases) {
        std::vector<std::complex<double>> h(bins);
        for (std::size_t k = 0; k < bins; ++k)
            h[k] = k % 2 ? c.odd : c.even;
        const std::vector<double> coh(bins, c.coherence);
        TransferCurve out;
        smoothTransferCurve(h, coh, third, out);
        ASSERT_EQ(out.frequency.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(out.frequency[i], static_cast<float>(third.centres[i]));
            EXPECT_NEAR(out.magnitudeDb[i], c.magnitudeDb, 0.05) << c.what;
            EXPECT_NEAR(out.phaseDeg[i], c.phaseDeg, 2.0) << c.what;
            EXPECT_FLOAT_EQ(out.coherence[i], static_cast<float>(c.clampedCoherence)) << c.what;
        }
    }
}

TEST(TransferCurve, SmoothedLevelOfAnUncompensatedDelayStaysUnbiased)
{
    // The screen's grid: 20 Hz .. 20 kHz at 48 points per octave, 1/6 octave bands.
    const std::size_t n = 16384, d = 100;
    TransferEngine e(settings(n, 0));
    const auto base = noise(8 * n, 10);
    std::vector<float> mic(base.size(), 0.0f);
    for (std::size_t t = d; t < base.size(); ++t)
        mic[t] = base[t - d];
    feed(e, base, mic);
    CrossSpectra s;
    e.crossSpectra(s);
    BandSmoother sixth;
    sixth.configure(n / 2 + 1, s.binHz, zv::analysis::logFrequencyGrid(20, 20000, 48), 6);
    TransferCurve c;
    computeTransferCurve(s, sixth, c);
    ASSERT_EQ(c.frequency.size(), 479u);
    // The phase of the delay turns many times inside the high bands; the level
    // must not fall with it (a frame offset of d / N costs about 0.1 dB).
    for (std::size_t i = 0; i < c.frequency.size(); ++i)
        EXPECT_NEAR(c.magnitudeDb[i], 0.0, 0.3) << c.frequency[i];
}

TEST(TransferCurve, ShortInputsReadAsZeroBeyondTheirEnd)
{
    BandSmoother s;
    s.configure(1025, 48000.0 / 2048, {100, 20000}, 0);
    const std::vector<std::complex<double>> h(513, {1.0, 0.0}); // from an FFT half as long
    const std::vector<double> coh(513, 1.0);
    TransferCurve c;
    smoothTransferCurve(h, coh, s, c);
    ASSERT_EQ(c.magnitudeDb.size(), 2u);
    EXPECT_NEAR(c.magnitudeDb[0], 0.0, 1e-6);
    EXPECT_LT(c.magnitudeDb[1], -200.0f);
    EXPECT_EQ(c.coherence[1], 0.0f);
}

TEST(TransferCurve, MissingAutoSpectraCountAsZero)
{
    CrossSpectra s;
    s.gxy.assign(9, {2.0, 0.0});
    s.gxx.assign(4, 1.0);
    s.gyy.assign(9, 4.0);
    BandSmoother b;
    std::vector<double> centres;
    for (int k = 0; k < 9; ++k)
        centres.push_back(k * 10.0);
    b.configure(9, 10.0, centres, 0);
    TransferCurve c;
    computeTransferCurve(s, b, c);
    ASSERT_EQ(c.magnitudeDb.size(), 9u);
    EXPECT_NEAR(c.magnitudeDb[2], 6.0206, 1e-3);
    EXPECT_FLOAT_EQ(c.coherence[2], 1.0f);
    EXPECT_GT(c.magnitudeDb[6], 300.0f); // 2 / 1e-30
    EXPECT_FLOAT_EQ(c.coherence[6], 1.0f); // 4 / 1e-30 clamped
}

TEST(TransferCurve, SmootherWithoutBinsGivesSilenceNotAnEarlierCurve)
{
    // A smoother whose bin count is 0 writes nothing; the curve must not show
    // what an earlier call on this thread left in the working buffers.
    BandSmoother full;
    full.configure(9, 10.0, {20.0, 40.0}, 0);
    const std::vector<std::complex<double>> h(9, {1.0, 1.0});
    const std::vector<double> coh(9, 0.8);
    TransferCurve c;
    smoothTransferCurve(h, coh, full, c);
    ASSERT_NEAR(c.magnitudeDb[0], 3.0103, 1e-3);

    BandSmoother empty;
    empty.configure(0, 10.0, {20.0, 40.0}, 0);
    smoothTransferCurve(h, coh, empty, c);
    ASSERT_EQ(c.magnitudeDb.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_LT(c.magnitudeDb[i], -200.0f);
        EXPECT_EQ(c.phaseDeg[i], 0.0f);
        EXPECT_EQ(c.coherence[i], 0.0f);
    }
}
