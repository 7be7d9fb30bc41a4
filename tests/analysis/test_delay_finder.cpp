#include "analysis/delay_finder.h"
#include "support/pyref.h"
#include "support/signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

using zv::analysis::DelayEstimate;
using zv::analysis::DelayFinder;

namespace {

std::vector<double> whiteNoise(std::size_t n, unsigned seed, double sigma = 0.3)
{
    std::mt19937 rng(seed);
    std::normal_distribution<double> g(0.0, sigma);
    std::vector<double> v(n);
    for (auto& x : v)
        x = g(rng);
    return v;
}

// x delayed by d samples (any real d >= 0) through a Blackman-windowed sinc;
// samples before the start of x count as 0.
std::vector<double> delayed(const std::vector<double>& x, double d)
{
    const int half = 96;
    const int whole = static_cast<int>(std::floor(d));
    const double frac = d - whole;
    std::vector<double> taps;
    for (int k = -half; k <= half; ++k) {
        const double t = k - frac;
        const double s = std::abs(t) < 1e-12 ? 1.0 : std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
        const double u = (t + half + 1) / (2.0 * half + 2.0);
        const double w = u <= 0 || u >= 1 ? 0.0
                                          : 0.42 - 0.5 * std::cos(2 * std::numbers::pi * u) + 0.08 * std::cos(4 * std::numbers::pi * u);
        taps.push_back(frac == 0.0 ? (k == 0 ? 1.0 : 0.0) : s * w);
    }
    std::vector<double> y(x.size(), 0.0);
    for (std::size_t t = 0; t < x.size(); ++t) {
        double acc = 0.0;
        for (int k = -half; k <= half; ++k) {
            const long src = static_cast<long>(t) - whole - k;
            if (src >= 0 && src < static_cast<long>(x.size()))
                acc += taps[static_cast<std::size_t>(k + half)] * x[static_cast<std::size_t>(src)];
        }
        y[t] = acc;
    }
    return y;
}

// Feeds both signals in GUI-sized blocks.
void feed(DelayFinder& f, const std::vector<double>& ref, const std::vector<double>& mic, std::size_t block = 1600)
{
    std::vector<float> a(block), b(block);
    for (std::size_t pos = 0; pos < ref.size(); pos += block) {
        const std::size_t n = std::min(block, ref.size() - pos);
        for (std::size_t i = 0; i < n; ++i) {
            a[i] = static_cast<float>(ref[pos + i]);
            b[i] = static_cast<float>(mic[pos + i]);
        }
        f.push(a.data(), b.data(), n);
    }
}

} // namespace

TEST(DelayFinder, ResetRoundsCapacityUpAndLimitsTheLag)
{
    const struct {
        std::size_t capacity, maxLag, expectedCapacity, expectedLag;
    } cases[] = {
        {5000, 100000, 8192, 8191}, {1000, 10, 1024, 10}, {0, 0, 1024, 0},
        {1024, 5000, 1024, 1023},   {1025, 2000, 2048, 2000}, {67200, 65536, 131072, 65536},
    };
    for (const auto& c : cases) {
        DelayFinder f;
        f.reset(c.capacity, c.maxLag);
        EXPECT_EQ(f.capacity, c.expectedCapacity) << c.capacity;
        EXPECT_EQ(f.maxLag, c.expectedLag) << c.capacity;
        EXPECT_EQ(f.filled, 0u);
        EXPECT_EQ(f.referenceRing.size(), c.expectedCapacity);
    }
}

// A finder that searched at one size and is then reset to another searches as
// a fresh one does: the search's buffers follow the new size and lag.
TEST(DelayFinder, ResetAfterASearchEstimatesAsAFreshFinder)
{
    const struct {
        std::size_t capacity, maxLag, nextCapacity, nextLag;
    } cases[] = {
        {4096, 2048, 8192, 4096}, // grows
        {8192, 4096, 4096, 2048}, // shrinks
        {4096, 2048, 4096, 300},  // same transform, fewer lags
        {4096, 300, 4096, 2048},  // same transform, more lags
    };
    const auto ref = whiteNoise(8192, 4);
    const auto mic = delayed(ref, 57.25);
    auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (const auto& c : cases) {
        DelayFinder used;
        used.reset(c.capacity, c.maxLag);
        feed(used, whiteNoise(c.capacity, 9), delayed(whiteNoise(c.capacity, 9), 11));
        ASSERT_TRUE(used.estimate().found) << c.capacity;
        used.reset(c.nextCapacity, c.nextLag);
        DelayFinder fresh;
        fresh.reset(c.nextCapacity, c.nextLag);
        feed(used, ref, mic);
        feed(fresh, ref, mic);
        const DelayEstimate a = used.estimate(), b = fresh.estimate();
        EXPECT_TRUE(b.found) << c.nextCapacity;
        EXPECT_EQ(a.found, b.found) << c.nextCapacity << " " << c.nextLag;
        EXPECT_TRUE(same(a.lag, b.lag) && same(a.peakToRms, b.peakToRms) && same(a.reflectionLag, b.reflectionLag)
                    && same(a.reflectionDb, b.reflectionDb))
            << c.nextCapacity << " " << c.nextLag << ": " << a.lag << " " << b.lag;
    }
}

TEST(DelayFinder, EstimatesOnlyWithFullRings)
{
    DelayFinder inert;
    const std::vector<float> x(100, 0.5f);
    inert.push(x.data(), x.data(), x.size());
    EXPECT_EQ(inert.filled, 0u);
    EXPECT_FALSE(inert.estimate().found);

    DelayFinder f;
    f.reset(4096, 2048);
    const auto ref = whiteNoise(4096, 1);
    const auto mic = delayed(ref, 37);
    feed(f, std::vector<double>(ref.begin(), ref.end() - 1), std::vector<double>(mic.begin(), mic.end() - 1));
    EXPECT_EQ(f.filled, 4095u);
    const DelayEstimate early = f.estimate();
    EXPECT_FALSE(early.found);
    EXPECT_EQ(early.lag, 0.0);
    EXPECT_EQ(early.peakToRms, 0.0);

    const float a = static_cast<float>(ref.back()), b = static_cast<float>(mic.back());
    f.push(&a, &b, 1);
    EXPECT_EQ(f.filled, 4096u);
    const DelayEstimate e = f.estimate();
    EXPECT_TRUE(e.found);
    EXPECT_NEAR(e.lag, 37.0, 1e-3);
}

TEST(DelayFinder, FindsWholeAndFractionalDelaysInCleanAndNoisySignals)
{
    const struct {
        double delay;
        double noiseSigma; // independent noise at the microphone (signal sigma 0.3)
        double tolerance;
    } cases[] = {
        {0.0, 0.0, 0.01},   {1.0, 0.0, 0.01},    {37.0, 0.0, 0.01},  {1234.0, 0.0, 0.01}, {4000.0, 0.0, 0.01},
        {10.5, 0.0, 0.05},  {37.25, 0.0, 0.2},   {200.75, 0.0, 0.2}, {37.0, 0.3, 0.05},   {37.0, 0.9, 0.1},
        {523.5, 0.3, 0.1},  {88.25, 0.9, 0.25},
    };
    unsigned seed = 10;
    for (const auto& c : cases) {
        DelayFinder f;
        f.reset(8192, 4096);
        const auto ref = whiteNoise(8192 + 3000, seed++);
        auto mic = delayed(ref, c.delay);
        if (c.noiseSigma > 0) {
            const auto n = whiteNoise(mic.size(), seed++ + 1000, c.noiseSigma);
            for (std::size_t i = 0; i < mic.size(); ++i)
                mic[i] += n[i];
        }
        feed(f, ref, mic);
        const DelayEstimate e = f.estimate();
        EXPECT_TRUE(e.found) << c.delay << " noise " << c.noiseSigma << " ratio " << e.peakToRms;
        EXPECT_NEAR(e.lag, c.delay, c.tolerance) << "noise " << c.noiseSigma;
        EXPECT_GE(e.peakToRms, 8.0);
    }
}

TEST(DelayFinder, LocksOntoTheDirectSoundInsideReverberation)
{
    // Direct sound at D, two strong early reflections close to it and a dense
    // decaying tail (about 0.3 s reverberation time at 48 kHz) with as much
    // energy as the direct sound.
    const struct {
        double delay;
        double reflectionGap;
    } cases[] = {{412.0, 3.0}, {412.0, 1.0}, {2000.5, 7.0}, {95.0, 40.0}};
    unsigned seed = 77;
    for (const auto& c : cases) {
        const std::size_t tail = 14400;
        std::vector<double> h(tail, 0.0);
        std::mt19937 rng(seed++);
        std::normal_distribution<double> g(0.0, 1.0);
        double energy = 0.0;
        for (std::size_t i = 1; i < tail; ++i) {
            h[i] = g(rng) * std::exp(-6.9 * static_cast<double>(i) / tail);
            energy += h[i] * h[i];
        }
        for (auto& v : h)
            v /= std::sqrt(energy); // tail energy 1, equal to the direct sound
        h[0] = 1.0;
        h[static_cast<std::size_t>(c.reflectionGap)] += 0.7;
        h[static_cast<std::size_t>(2 * c.reflectionGap)] += 0.5;

        const auto ref = whiteNoise(16384 + tail + 4000, seed++);
        std::vector<double> dry(ref.size(), 0.0);
        for (std::size_t t = 0; t < ref.size(); ++t) {
            double acc = 0.0;
            const std::size_t kmax = std::min(t + 1, tail);
            for (std::size_t k = 0; k < kmax; ++k)
                acc += h[k] * ref[t - k];
            dry[t] = acc;
        }
        auto mic = delayed(dry, c.delay);
        const auto noise = whiteNoise(mic.size(), seed++, 0.1);
        for (std::size_t i = 0; i < mic.size(); ++i)
            mic[i] += noise[i];

        DelayFinder f;
        f.reset(16384, 8192);
        feed(f, ref, mic);
        const DelayEstimate e = f.estimate();
        EXPECT_TRUE(e.found) << c.delay << " ratio " << e.peakToRms;
        EXPECT_NEAR(e.lag, c.delay, 0.25) << "gap " << c.reflectionGap;
    }
}

TEST(DelayFinder, UnrelatedSignalsAreNotFound)
{
    for (unsigned trial = 0; trial < 12; ++trial) {
        DelayFinder f;
        f.reset(trial % 2 ? 65536 : 8192, 32768);
        const auto ref = whiteNoise(f.capacity, 500 + trial);
        const auto mic = whiteNoise(f.capacity, 900 + trial, 0.05);
        feed(f, ref, mic);
        const DelayEstimate e = f.estimate();
        EXPECT_FALSE(e.found) << "trial " << trial << " lag " << e.lag << " ratio " << e.peakToRms;
        EXPECT_GT(e.peakToRms, 0.0);
        EXPECT_LT(e.peakToRms, 8.0);
    }
}

TEST(DelayFinder, DelaysOutsideTheSearchedLagsAreNotFound)
{
    // The microphone leads the reference, or lags by more than maxLag.
    const struct {
        double lead, lag;
    } cases[] = {{25.0, 0.0}, {0.0, 3000.0}};
    unsigned seed = 40;
    for (const auto& c : cases) {
        DelayFinder f;
        f.reset(8192, 2000);
        const auto base = whiteNoise(8192 + 4000, seed++);
        const auto ref = delayed(base, c.lead);
        const auto mic = delayed(base, c.lag);
        feed(f, ref, mic);
        const DelayEstimate e = f.estimate();
        EXPECT_FALSE(e.found) << c.lead << " " << c.lag << " lag " << e.lag << " ratio " << e.peakToRms;
    }
}

TEST(DelayFinder, SilenceInEitherRingGivesTheDefaultEstimate)
{
    const auto noise = whiteNoise(8192, 3);
    const std::vector<double> quiet(8192, 5e-5); // mean square 2.5e-9, below 1e-8
    const std::vector<double>* pairs[][2] = {{&quiet, &noise}, {&noise, &quiet}, {&quiet, &quiet}};
    for (const auto& p : pairs) {
        DelayFinder f;
        f.reset(8192, 4096);
        feed(f, *p[0], *p[1]);
        const DelayEstimate e = f.estimate();
        EXPECT_FALSE(e.found);
        EXPECT_EQ(e.lag, 0.0);
        EXPECT_EQ(e.peakToRms, 0.0);
    }
}

TEST(DelayFinder, FollowsTheSignalsAsTheRingsSlide)
{
    DelayFinder f;
    f.reset(8192, 4096);
    const auto first = whiteNoise(10000, 8);
    feed(f, first, delayed(first, 37));
    EXPECT_NEAR(f.estimate().lag, 37.0, 1e-3);
    // Repeated estimates read the same rings the same way.
    EXPECT_EQ(f.estimate().peakToRms, f.estimate().peakToRms);

    const auto second = whiteNoise(8192, 9);
    feed(f, second, delayed(second, 80), 700);
    const DelayEstimate e = f.estimate();
    EXPECT_TRUE(e.found);
    EXPECT_NEAR(e.lag, 80.0, 1e-3);

    // One push larger than the rings keeps only its newest samples.
    const auto third = whiteNoise(20000, 10);
    feed(f, third, delayed(third, 5), 20000);
    EXPECT_EQ(f.filled, 8192u);
    EXPECT_NEAR(f.estimate().lag, 5.0, 1e-3);
}

TEST(DelayFinder, MatchesNumpyGccPhatOnTheSameRings)
{
    DelayFinder f;
    f.reset(4096, 3000);
    const auto ref = whiteNoise(6000, 21);
    auto mic = delayed(ref, 123.4);
    const auto noise = whiteNoise(mic.size(), 22, 0.6);
    for (std::size_t i = 0; i < mic.size(); ++i)
        mic[i] += noise[i];
    feed(f, ref, mic, 999);
    const DelayEstimate e = f.estimate();

    // The newest 4096 samples of both, as float.
    std::vector<double> input;
    for (std::size_t i = ref.size() - 4096; i < ref.size(); ++i)
        input.push_back(static_cast<float>(ref[i]));
    for (std::size_t i = mic.size() - 4096; i < mic.size(); ++i)
        input.push_back(static_cast<float>(mic[i]));
    const auto out = zv::test::pythonRef(
        "K = 4096; maxlag = 3000\n"
        "a = np.zeros(2 * K); b = np.zeros(2 * K)\n"
        "a[:K] = x[:K]; b[:K] = x[K:]\n"
        "P = np.conj(np.fft.rfft(a)) * np.fft.rfft(b)\n"
        "mag = np.abs(P)\n"
        "P = np.where(mag > 1e-20, P / np.where(mag > 0, mag, 1), 0)\n"
        "r = np.fft.irfft(P, 2 * K) * 2 * K\n"
        "s = r[:maxlag + 1]; m = int(np.argmax(s)); rms = np.sqrt(np.mean(s ** 2))\n"
        "c = s[m - 1] - 2 * s[m] + s[m + 1]\n"
        "off = np.clip(0.5 * (s[m - 1] - s[m + 1]) / c, -0.5, 0.5) if c < 0 else 0.0\n"
        "np.array([m + off, s[m] / rms]).tofile(sys.argv[2])",
        input);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(e.found);
    EXPECT_NEAR(e.lag, out[0], 1e-3);
    EXPECT_NEAR(e.peakToRms, out[1], 1e-3 * out[1]);
    EXPECT_NEAR(e.lag, 123.4, 0.2);
}

TEST(DelayFinder, TakesTheDirectSoundBeforeAStrongerEarlyReflection)
{
    // A floor or desk bounce 0.2 to 1 ms (10 to 48 samples at 48 kHz) after the
    // direct sound at 0.6 to 0.9 of its height; the direct sound's fractional
    // delay splits its peak over two samples while the bounce lands on one, so
    // the bounce is the largest peak. A dense tail and noise at the mic on top.
    const struct {
        double delay;
        double gap;   // samples after the direct sound; delay + gap is whole
        double level; // of the reflection, relative to the direct sound
    } cases[] = {
        {412.5, 10.5, 0.9}, {412.5, 24.5, 0.8}, {1000.5, 47.5, 0.7}, {97.5, 14.5, 0.75},
        {2600.5, 30.5, 0.6}, {733.5, 20.5, 0.85}, {55.4, 12.6, 0.9},
    };
    unsigned seed = 300;
    for (const auto& c : cases) {
        const std::size_t tail = 9600;
        std::vector<double> h(tail, 0.0);
        std::mt19937 rng(seed++);
        std::normal_distribution<double> g(0.0, 1.0);
        double energy = 0.0;
        for (std::size_t i = 60; i < tail; ++i) {
            h[i] = g(rng) * std::exp(-6.9 * static_cast<double>(i) / tail);
            energy += h[i] * h[i];
        }
        for (auto& v : h)
            v *= std::sqrt(0.5 / energy); // tail energy half the direct sound's

        const auto ref = whiteNoise(16384 + tail + 4000, seed++);
        std::vector<double> reverb(ref.size(), 0.0);
        for (std::size_t t = 0; t < ref.size(); ++t) {
            double acc = 0.0;
            const std::size_t kmax = std::min(t + 1, tail);
            for (std::size_t k = 60; k < kmax; ++k)
                acc += h[k] * ref[t - k];
            reverb[t] = acc;
        }
        const auto direct = delayed(ref, c.delay);
        const auto bounce = delayed(ref, c.delay + c.gap);
        const auto late = delayed(reverb, c.delay);
        const auto noise = whiteNoise(ref.size(), seed++, 0.15);
        std::vector<double> mic(ref.size());
        for (std::size_t i = 0; i < mic.size(); ++i)
            mic[i] = direct[i] + c.level * bounce[i] + late[i] + noise[i];

        DelayFinder f;
        f.reset(16384, 8192);
        feed(f, ref, mic);
        const DelayEstimate e = f.estimate();
        EXPECT_TRUE(e.found) << c.delay << " ratio " << e.peakToRms;
        EXPECT_NEAR(e.lag, c.delay, 0.5) << "gap " << c.gap << " level " << c.level;
        EXPECT_GE(e.peakToRms, 8.0);
    }
}

namespace {

// The direct sound at `delay` and one reflection `gap` samples later with
// `ratio` times its gain, over a sparse decaying tail (300 later paths with
// half the energy of the two) and noise at the mic 26 dB below them.
std::vector<double> roomOf(const std::vector<double>& x, double delay, double gap, double ratio, unsigned seed)
{
    const auto direct = delayed(x, delay);
    const auto reflection = delayed(x, delay + gap);
    std::vector<double> y(x.size());
    for (std::size_t i = 0; i < y.size(); ++i)
        y[i] = direct[i] + ratio * reflection[i];
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> when(60, 9600);
    std::normal_distribution<double> g(0.0, 1.0);
    const double power = 1.0 + ratio * ratio;
    const auto whole = static_cast<std::size_t>(delay);
    for (int p = 0; p < 300; ++p) {
        const auto t = static_cast<std::size_t>(when(rng));
        const double gain = g(rng) * std::exp(-3.0 * static_cast<double>(t) / 9600.0) * std::sqrt(0.5 * power / 300.0 * 2.4);
        for (std::size_t i = whole + t; i < y.size(); ++i)
            y[i] += gain * x[i - whole - t];
    }
    const auto hiss = whiteNoise(y.size(), seed + 1, 0.05 * std::sqrt(power));
    for (std::size_t i = 0; i < y.size(); ++i)
        y[i] += hiss[i];
    return y;
}

std::vector<double> widened(const std::vector<float>& x)
{
    return {x.begin(), x.end()};
}

} // namespace

TEST(DelayFinder, FindsTheDirectSoundBehindReflectionsUpToTenTimesStronger)
{
    // 48 kHz, a finder of 1.4 s as the transfer screen makes it at 44.1 kHz;
    // the direct sound at 10.006 ms, a reflection 0.6 ms or 5 ms after it.
    const double delay = 480.3;
    const double ratios[] = {0.5, 1.0, 1.5, 1.8, 2.5, 4.0, 10.0};
    const double gaps[] = {28.8, 240.0};
    const std::size_t k = 65536;
    const auto pink = widened(zv::test::pinkNoise(k + 12000, 5));
    const auto music = widened(zv::test::musicLike(k + 12000, 48000.0, 6));
    const std::vector<double>* signals[] = {&pink, &music};
    unsigned seed = 600;
    for (const auto* x : signals) {
        for (const double gap : gaps) {
            for (const double ratio : ratios) {
                const auto mic = roomOf(*x, delay, gap, ratio, seed++);
                DelayFinder f;
                f.reset(k, k / 2);
                feed(f, *x, mic);
                const DelayEstimate e = f.estimate();
                const std::string row = (x == &pink ? "pink" : "music") + std::string(" gap ") +
                                        std::to_string(gap) + " ratio " + std::to_string(ratio);
                EXPECT_TRUE(e.found) << row;
                EXPECT_NEAR(e.lag, delay, 0.5) << row;
                // A later arrival clearly stronger is told, with its lag and strength.
                if (ratio > 1.2) {
                    EXPECT_NEAR(e.reflectionLag, delay + gap, 0.5) << row;
                    EXPECT_NEAR(e.reflectionDb, 20 * std::log10(ratio), 1.5) << row;
                } else {
                    EXPECT_EQ(e.reflectionDb, 0.0) << row;
                    EXPECT_EQ(e.reflectionLag, 0.0) << row;
                }
            }
        }
    }
}

TEST(DelayFinder, UnrelatedPinkNoiseAndMusicAreNotFound)
{
    // The mic hears another program than the reference (or only noise): no
    // delay, and no early peak taken for a direct sound.
    const std::size_t k = 65536;
    const auto pink = widened(zv::test::pinkNoise(k, 11));
    const auto music = widened(zv::test::musicLike(k, 48000.0, 12));
    const auto hiss = whiteNoise(k, 14, 0.05);
    const struct {
        const std::vector<double>* reference;
        const std::vector<double>* mic;
    } cases[] = {{&pink, &music}, {&music, &pink}, {&pink, &hiss}, {&music, &hiss}};
    for (const auto& c : cases) {
        DelayFinder f;
        f.reset(k, k / 2);
        feed(f, *c.reference, *c.mic);
        const DelayEstimate e = f.estimate();
        EXPECT_FALSE(e.found) << (&c - cases) << " lag " << e.lag << " ratio " << e.peakToRms;
        EXPECT_EQ(e.reflectionDb, 0.0);
    }
}

// A signal that starts inside the window gathers the correlation of
// unrelated signals in the few lags where both overlap: a generator fading in
// beside a microphone that hears only hiss once passed the peak test in about
// one window of four.
TEST(DelayFinder, UnrelatedSignalsStartingInsideTheWindowAreNotFound)
{
    const std::size_t k = 131072; // the transfer screen's window at 48 kHz
    const double rate = 48000.0;
    enum Mic { Hiss, Music };
    const struct {
        const char* name;
        long referenceStart; // samples of silence before the reference; negative: begun before the window
        double fadeSeconds;  // -60 dB to full level, in dB
        long micStart;
        Mic mic;
    } cases[] = {
        {"fade-in, hiss connected before it", 40000, 1.8, 32256, Hiss},
        {"fade-in, unrelated music", 40000, 1.8, 32256, Music},
        {"reference only in the last 0.65 s", 100000, 0.0, 0, Hiss},
    };
    for (const auto& c : cases) {
        for (unsigned seed = 0; seed < 12; ++seed) {
            auto ref = widened(zv::test::pinkNoise(k, 5000 + 2 * seed));
            const auto mic = c.mic == Hiss ? whiteNoise(k, 5001 + 2 * seed, 0.1)
                                           : widened(zv::test::musicLike(k, rate, 5001 + 2 * seed));
            std::vector<double> heard(k, 0.0);
            for (std::size_t i = 0; i < k; ++i) {
                const double t = (static_cast<double>(i) - static_cast<double>(c.referenceStart)) / rate;
                const double g = t < 0 ? 0.0 : t >= c.fadeSeconds ? 0.1 : 0.1 * std::pow(10.0, -3.0 * (1.0 - t / c.fadeSeconds));
                ref[i] *= g;
                if (static_cast<long>(i) >= c.micStart)
                    heard[i] = mic[i];
            }
            DelayFinder f;
            f.reset(k, k / 2);
            feed(f, ref, heard, 4096);
            const DelayEstimate e = f.estimate();
            EXPECT_FALSE(e.found) << c.name << ", seed " << seed << ": lag " << e.lag << " ratio " << e.peakToRms;
        }
    }
}

// Once the window holds only the steady signal, the delay is found again.
TEST(DelayFinder, FindsTheDelayOnceTheWindowHoldsNoMoreOfTheStart)
{
    const std::size_t k = 16384;
    const auto base = whiteNoise(3 * k, 31);
    auto ref = base;
    for (std::size_t i = 0; i < k / 2; ++i)
        ref[i] = 0.0; // the generator starts halfway through the first window
    const auto mic = delayed(ref, 240);
    DelayFinder f;
    f.reset(k, k / 2);
    const std::vector<double> first(ref.begin(), ref.begin() + k), firstMic(mic.begin(), mic.begin() + k);
    feed(f, first, firstMic);
    const DelayEstimate starting = f.estimate();
    EXPECT_FALSE(starting.found) << "ratio " << starting.peakToRms;
    EXPECT_GT(starting.peakToRms, 8.0); // the start hides no real delay: it is only not trusted yet
    const std::vector<double> rest(ref.begin() + k, ref.end()), restMic(mic.begin() + k, mic.end());
    feed(f, rest, restMic);
    const DelayEstimate steady = f.estimate();
    ASSERT_TRUE(steady.found);
    EXPECT_NEAR(steady.lag, 240.0, 0.01);
}
