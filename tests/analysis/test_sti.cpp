/*
 * Checks the speech transmission index against a separate calculation from modulation depth to
 * index. The helpers turn a modulation depth m into a transmission index, average these per band
 * and combine the seven bands with weights. Signals with known modulation (an impulse, exponential
 * decays, steady noise) are put into Bands with a sample window for each, and the function under
 * test gets all three lists. Its boolean argument picks the full set of 14 modulation frequencies
 * or the two per band of STIPA, and its last argument may be null.
 */
#include "analysis/sti.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

using zv::analysis::speechTransmissionIndex;

namespace {

// Values of the standard, typed in separately from the implementation.
constexpr std::array<double, 7> kAlpha = {0.085, 0.127, 0.230, 0.233, 0.309, 0.224, 0.173};
// One weight per pair of neighbouring bands. The alphas sum to 1.381 and the betas to 0.381, so
// seven equal band values give that same value as the index.
constexpr std::array<double, 6> kBeta = {0.085, 0.078, 0.065, 0.011, 0.047, 0.095};
const std::vector<double> kFull = {0.63, 0.8, 1.0, 1.25, 1.6, 2.0, 2.5, 3.15, 4.0, 5.0, 6.3, 8.0, 10.0, 12.5};
const std::array<std::vector<double>, 7> kStipa = {{{1.6, 8.0}, {1.0, 5.0}, {0.63, 3.15}, {2.0, 10.0},
                                                    {1.25, 6.25}, {0.8, 4.0}, {2.5, 12.5}}};

double tiFromM(double m)
{
    // Keeps m = 1 from dividing by zero. The cap equals about 60 dB, far above the 15 dB limit, so
    // the result is still 1; m = 0.5 is 0 dB and gives 15 / 30 = 0.5.
    m = std::min(m, 0.999999);
    return (std::clamp(10.0 * std::log10(m / (1.0 - m)), -15.0, 15.0) + 15.0) / 30.0;
}

// Modulation transfer of an exponential energy decay of reverberation time T.
double mDecay(double F, double T)
{
    // For F = 1 Hz and T = 1 s, x is about 0.455 and m about 0.91; faster modulation or a longer
    // decay lowers m.
    const double x = 2.0 * M_PI * F * T / 13.8;
    return 1.0 / std::sqrt(1.0 + x * x);
}

double stiFromMti(const std::array<double, 7>& mti)
{
    double s = 0.0;
    for (int k = 0; k < 7; ++k)
        s += kAlpha[k] * mti[k];
    // Takes off what neighbouring bands share, by the geometric mean of the pair.
    for (int k = 0; k < 6; ++k)
        s -= kBeta[k] * std::sqrt(mti[k] * mti[k + 1]);
    return std::clamp(s, 0.0, 1.0);
}

// Holds the three parallel lists the function takes, one entry per band. The end of a window is
// exclusive.
struct Bands {
    std::vector<std::vector<float>> signals;
    std::vector<std::size_t> starts, ends;
    void add(std::vector<float> y)
    {
        starts.push_back(0);
        // The size has to be read before the signal is moved away below.
        ends.push_back(y.size());
        signals.push_back(std::move(y));
    }
};

std::vector<float> decay(double T, double fs, double seconds)
{
    std::vector<float> y(static_cast<std::size_t>(seconds * fs));
    for (std::size_t i = 0; i < y.size(); ++i)
        y[i] = static_cast<float>(std::exp(-6.9 * (static_cast<double>(i) / fs) / T)); // energy exp(-13.8 t / T)
    return y;
}

} // namespace

TEST(SpeechTransmissionIndex, SingleImpulseIsOne)
{
    Bands b;
    for (int k = 0; k < 7; ++k) {
        std::vector<float> y(4800, 0.0f);
        // An impulse passes every modulation frequency undiminished wherever it sits, so m = 1 in
        // each band.
        y[100] = 0.3f;
        b.add(y);
    }
    std::vector<double> mti;
    EXPECT_DOUBLE_EQ(speechTransmissionIndex(b.signals, 48000.0, b.starts, b.ends, false, &mti), 1.0);
    ASSERT_EQ(mti.size(), 7u);
    for (double v : mti)
        EXPECT_DOUBLE_EQ(v, 1.0);
    EXPECT_DOUBLE_EQ(speechTransmissionIndex(b.signals, 48000.0, b.starts, b.ends, true, nullptr), 1.0);
}

TEST(SpeechTransmissionIndex, ExponentialDecaysFollowTheModulationTransferFunction)
{
    const double fs = 48000.0;
    const std::array<double, 7> times = {1.8, 1.5, 1.2, 1.0, 0.9, 0.7, 0.5};
    Bands b;
    // Four decay times bring the energy down by about 240 dB, so cutting the signal there hardly
    // changes the modulation.
    for (double T : times)
        b.add(decay(T, fs, 4.0 * T));
    std::array<double, 7> fullMti {}, stipaMti {};
    for (int k = 0; k < 7; ++k) {
        // A band's value is the plain mean over its frequencies: 14 here, two for STIPA below.
        for (double F : kFull)
            fullMti[k] += tiFromM(mDecay(F, times[k])) / kFull.size();
        for (double F : kStipa[k])
            stipaMti[k] += tiFromM(mDecay(F, times[k])) / 2.0;
    }
    std::vector<double> mti;
    const double sti = speechTransmissionIndex(b.signals, fs, b.starts, b.ends, false, &mti);
    ASSERT_EQ(mti.size(), 7u);
    for (int k = 0; k < 7; ++k)
        EXPECT_NEAR(mti[k], fullMti[k], 0.002) << k;
    EXPECT_NEAR(sti, stiFromMti(fullMti), 0.002);
    EXPECT_NEAR(speechTransmissionIndex(b.signals, fs, b.starts, b.ends, true, nullptr), stiFromMti(stipaMti), 0.002);

    // One second everywhere: the published figure.
    Bands one;
    for (int k = 0; k < 7; ++k)
        one.add(decay(1.0, fs, 4.0));
    EXPECT_NEAR(speechTransmissionIndex(one.signals, fs, one.starts, one.ends, false, nullptr), 0.588, 0.002);
}

TEST(SpeechTransmissionIndex, NoiseCases)
{
    // 100 s of steady energy: a whole number of periods of every modulation
    // frequency, so steady noise carries no modulation at all.
    const double fs = 1000.0;
    const std::vector<float> steady(100000, 0.01f);
    Bands noise;
    for (int k = 0; k < 7; ++k)
        noise.add(steady);
    std::vector<double> mti;
    EXPECT_NEAR(speechTransmissionIndex(noise.signals, fs, noise.starts, noise.ends, false, &mti), 0.0, 1e-9);
    for (double v : mti)
        EXPECT_NEAR(v, 0.0, 1e-9);

    // An impulse with as much energy as the noise: m = 0.5, signal-to-noise 0 dB.
    std::vector<float> mixed = steady;
    // The noise holds 0.01² * 100000 = 10 units of energy. The sample gets another 10 for the
    // impulse on top of its own 0.0001, so the modulated share is 10 / 20 = 0.5.
    mixed[0] = static_cast<float>(std::sqrt(0.01 * 0.01 * 100000.0 + 0.01 * 0.01));
    Bands half;
    for (int k = 0; k < 7; ++k)
        half.add(mixed);
    EXPECT_NEAR(speechTransmissionIndex(half.signals, fs, half.starts, half.ends, false, &mti), 0.5, 1e-4);
    for (double v : mti)
        EXPECT_NEAR(v, 0.5, 1e-4);
    EXPECT_NEAR(speechTransmissionIndex(half.signals, fs, half.starts, half.ends, true, nullptr), 0.5, 1e-4);
}

TEST(SpeechTransmissionIndex, WindowLimitsTheEnergy)
{
    // Noise outside the window does not count.
    const double fs = 48000.0;
    Bands b;
    for (int k = 0; k < 7; ++k) {
        std::vector<float> y(48000, 0.05f);
        y[4800] = 1.0f;
        b.signals.push_back(y);
        // The window is the single sample 4800, which holds the impulse; counting the 0.05 noise
        // around it would pull the result below 1.
        b.starts.push_back(4800);
        b.ends.push_back(4801);
    }
    EXPECT_DOUBLE_EQ(speechTransmissionIndex(b.signals, fs, b.starts, b.ends, false, nullptr), 1.0);
}

TEST(SpeechTransmissionIndex, NotComputable)
{
    Bands b;
    for (int k = 0; k < 7; ++k) {
        std::vector<float> y(4800, 0.0f);
        y[10] = 1.0f;
        b.add(y);
    }
    // A marker value: each failing call must return -1 and leave the output vector as it was,
    // which the last line checks once for all of them.
    const std::vector<double> untouched = {42.0};
    std::vector<double> mti = untouched;

    auto six = b;
    six.signals.pop_back();
    EXPECT_EQ(speechTransmissionIndex(six.signals, 48000.0, six.starts, six.ends, false, &mti), -1.0);
    six = b;
    six.ends.pop_back();
    EXPECT_EQ(speechTransmissionIndex(six.signals, 48000.0, six.starts, six.ends, false, &mti), -1.0);

    auto empty = b;
    // An empty window in one band is enough to make the whole index unavailable, in both modes.
    empty.starts[3] = empty.ends[3] = 200;
    EXPECT_EQ(speechTransmissionIndex(empty.signals, 48000.0, empty.starts, empty.ends, false, &mti), -1.0);
    EXPECT_EQ(speechTransmissionIndex(empty.signals, 48000.0, empty.starts, empty.ends, true, &mti), -1.0);
    empty.starts[3] = 9999; // beyond the signal
    empty.ends[3] = 10000;
    EXPECT_EQ(speechTransmissionIndex(empty.signals, 48000.0, empty.starts, empty.ends, false, &mti), -1.0);

    auto silent = b;
    // Without energy in the band there is nothing to relate its modulation to, so the result is -1
    // rather than a number.
    silent.signals[6].assign(4800, 0.0f);
    EXPECT_EQ(speechTransmissionIndex(silent.signals, 48000.0, silent.starts, silent.ends, false, &mti), -1.0);
    EXPECT_EQ(mti, untouched);
}
