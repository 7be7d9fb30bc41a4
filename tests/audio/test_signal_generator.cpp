/*
 * Drives a SignalGenerator block by block without an audio device and checks the rendered samples:
 * levels, spectra, ramps, channel routing and one-shot playback. The helpers at the top render
 * into one interleaved buffer and measure it; most level and spectrum tests first call startSteady
 * so that the fade-in is over before anything is measured. A generator keeps its phase, ramp and
 * one-shot position from one render to the next, so the order of setters, playOnce and renders is
 * part of what each test checks. Control values are changed between renders, on the same thread.
 */
#include "analysis/fft.h"
#include "audio/signal_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numeric>
#include <vector>

using zv::audio::SignalGenerator;

namespace {

constexpr double kRate = 48000.0;

// Renders frames in blocks and returns the interleaved result.
std::vector<float> render(SignalGenerator& g, std::size_t frames, unsigned block, unsigned channels)
{
    // Zero frames give an empty vector and no call to the generator at all; the abort test relies
    // on this to keep a one-shot pending.
    std::vector<float> all(frames * channels);
    for (std::size_t done = 0; done < frames;) {
        // The last block is shorter when frames is not a multiple of block: 96000 frames in blocks
        // of 333 end with one of 96.
        const auto n = static_cast<unsigned>(std::min<std::size_t>(block, frames - done));
        g.render(all.data() + done * channels, n, channels);
        done += n;
    }
    return all;
}

std::vector<float> renderMono(SignalGenerator& g, std::size_t frames, unsigned block = 512)
{
    // Bit 0 routes the signal to the only channel. The mask stays at 1 afterwards, so a test that
    // wants other outputs must set its mask after the last renderMono or startSteady.
    g.outputMask.exchange(1);
    return render(g, frames, block, 1);
}

double rms(const float* x, std::size_t n)
{
    double s = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        s += static_cast<double>(x[i]) * x[i];
    return std::sqrt(s / static_cast<double>(n));
}

// Level of a stretch in dBFS (full-scale sine = 0 dB).
double levelDb(const float* x, std::size_t n)
{
    // The sqrt(2) lifts a full-scale sine, whose RMS is 0.7071, to 0 dB. An all-zero stretch gives
    // minus infinity, which fails any comparison with a finite level.
    return 20.0 * std::log10(rms(x, n) * std::sqrt(2.0));
}

// Welch estimate of the power spectrum (Hann, 50 % overlap); only its shape is used.
std::vector<double> powerSpectrum(const std::vector<float>& x, std::size_t n)
{
    const zv::dsp::RealFft fft(n);
    const auto w = zv::analysis::makeWindow(zv::analysis::Hann, n);
    std::vector<double> psd(fft.bins(), 0.0);
    std::vector<float> seg(n);
    std::vector<std::complex<float>> bins(fft.bins());
    // Segments are summed, not averaged, so the absolute level depends on the length of x. With
    // 2^22 samples and n = 65536 the hop is 32768 and 127 segments contribute; the tail that
    // cannot fill a segment is ignored, and an x shorter than n leaves all bins at zero.
    for (std::size_t start = 0; start + n <= x.size(); start += n / 2) {
        for (std::size_t i = 0; i < n; ++i)
            seg[i] = x[start + i] * w[i];
        fft.forward(seg.data(), bins.data());
        for (std::size_t k = 0; k < bins.size(); ++k)
            psd[k] += std::norm(bins[k]);
    }
    return psd;
}

// Result of the line fit: its slope, and the largest distance of any band from it. The slope alone
// would not show a ripple or a bend that averages out.
struct SlopeFit {
    double dbPerOctave;
    double worstDeviationDb;
};

// Mean power density in third-octave bands from 25 Hz to 20 kHz, fitted with
// a straight line over log2(frequency).
SlopeFit thirdOctaveSlope(const std::vector<double>& psd, std::size_t n)
{
    std::vector<double> x, y;
    for (int k = -16; k <= 13; ++k) {
        const double fc = 1000.0 * std::pow(2.0, k / 3.0);
        // Edges lie a sixth of an octave either side of the centre, so neighbouring bands meet;
        // the half-open test below keeps a bin from counting in two of them.
        const double lo = fc * std::pow(2.0, -1.0 / 6.0), hi = fc * std::pow(2.0, 1.0 / 6.0);
        double sum = 0.0;
        int count = 0;
        // Starts at 1 to leave out DC. The spectrum must be fine enough for the narrowest band: at
        // n = 65536 a bin is 0.73 Hz wide and the 25 Hz band holds about eight. A band without
        // bins would divide zero by zero.
        for (std::size_t b = 1; b < psd.size(); ++b) {
            const double f = static_cast<double>(b) * kRate / static_cast<double>(n);
            if (f >= lo && f < hi) {
                sum += psd[b];
                ++count;
            }
        }
        x.push_back(std::log2(fc));
        // Dividing by the bin count gives density, not band power. Bands widen with frequency, so
        // summed power would make white noise rise 3 dB per octave and pink noise look flat.
        y.push_back(10.0 * std::log10(sum / count));
    }
    const double mx = std::accumulate(x.begin(), x.end(), 0.0) / static_cast<double>(x.size());
    const double my = std::accumulate(y.begin(), y.end(), 0.0) / static_cast<double>(y.size());
    double sxy = 0.0, sxx = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
    }
    // Least-squares slope. As x is log2 of the frequency, one unit is one octave and the result is
    // already dB per octave.
    const double slope = sxy / sxx;
    double worst = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i)
        worst = std::max(worst, std::abs(y[i] - (my + slope * (x[i] - mx))));
    return {slope, worst};
}

// Average frequency from the rising zero crossings, located by linear interpolation.
double measuredFrequency(const std::vector<float>& x)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        if (x[i - 1] < 0.0f && x[i] >= 0.0f) {
            // Fraction of a sample at which the line between the two values crosses zero: from
            // -0.25 to 0.75 it is -0.25 / -1.0 = 0.25 after sample i - 1.
            const double t = static_cast<double>(i - 1) + x[i - 1] / (x[i - 1] - x[i]);
            if (first < 0.0)
                first = t;
            last = t;
            ++crossings;
        }
    }
    // N crossings enclose N - 1 periods. Fewer than two give 0, which no expected frequency
    // matches.
    return crossings > 1 ? (crossings - 1) * kRate / (last - first) : 0.0;
}

// A generator playing signal at level, past its fade-in.
void startSteady(SignalGenerator& g, int signal, float level)
{
    g.setSampleRate(kRate);
    g.signal.exchange(signal);
    g.setLevel(level);
    g.running.exchange(true);
    // Three seconds outlast the longest fade-in: from -90 to 0 dB at 40 dB/s takes 2.25 s.
    renderMono(g, static_cast<std::size_t>(3.0 * kRate));
}

} // namespace

TEST(SignalGenerator, NewGeneratorIsSilent)
{
    SignalGenerator g;
    const auto out = render(g, 4800, 480, 2);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
    EXPECT_FALSE(g.oneShotBusy.load());
}

// NaN must land on the lower bound, since it compares false with both limits and could slip
// through a plain clamp.
TEST(SignalGenerator, SettersClampToTheirRanges)
{
    SignalGenerator g;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float in, frequency;
    } freqs[] = {{0.5f, 1.0f}, {100000.0f, 96000.0f}, {440.0f, 440.0f}, {-5.0f, 1.0f}, {nan, 1.0f}};
    for (const auto& c : freqs) {
        g.setFrequency(c.in);
        EXPECT_EQ(g.frequency.load(), c.frequency) << c.in;
    }
    const struct {
        float in, level;
    } levels[] = {{-120.0f, -90.0f}, {3.0f, 0.0f}, {-12.5f, -12.5f}, {nan, -90.0f}};
    for (const auto& c : levels) {
        g.setLevel(c.in);
        EXPECT_EQ(g.levelDb.load(), c.level) << c.in;
    }
    g.setSampleRate(44100.0);
    // Unusable rates are ignored rather than clamped: the last good one stays in force.
    for (double bad : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()})
        g.setSampleRate(bad);
    EXPECT_EQ(g.sampleRate(), 44100.0);
}

// Same setting, same RMS for all three signals; noises are capped, the sine is not.
TEST(SignalGenerator, SteadyLevelMatchesSettingAndCaps)
{
    const struct {
        int signal;
        float setting, expectedDb;
    } cases[] = {
        {zv::audio::PinkNoise, -20.0f, -20.0f}, {zv::audio::WhiteNoise, -20.0f, -20.0f},
        {zv::audio::SineWave, -20.0f, -20.0f},  {zv::audio::PinkNoise, 0.0f, -10.0f},
        {zv::audio::WhiteNoise, 0.0f, -2.0f},   {zv::audio::SineWave, 0.0f, 0.0f},
        {7, -30.0f, -30.0f}, // unknown kinds play pink
    };
    for (const auto& c : cases) {
        SignalGenerator g;
        startSteady(g, c.signal, c.setting);
        // Pink noise needs a long stretch: its lowest octave alone swings 10 s readings by +-0.15 dB.
        const auto x = renderMono(g, static_cast<std::size_t>(40.0 * kRate));
        EXPECT_NEAR(levelDb(x.data(), x.size()), c.expectedDb, 0.1) << "signal " << c.signal << " at " << c.setting;
        // Picks the sample of largest magnitude, so negative peaks count as well.
        const float peak = std::abs(*std::max_element(x.begin(), x.end(), [](float a, float b) {
            return std::abs(a) < std::abs(b);
        }));
        EXPECT_LE(peak, 1.0f);
        if (c.signal == zv::audio::SineWave) {
            // The level setting is the sine's amplitude in dB: -20 dB gives a peak of 0.1, 0 dB a
            // peak of 1.
            EXPECT_NEAR(peak, std::pow(10.0f, c.expectedDb / 20.0f), 1e-4f);
        }
    }
}

TEST(SignalGenerator, PinkNoiseFallsThreeDbPerOctave)
{
    SignalGenerator g;
    startSteady(g, zv::audio::PinkNoise, -10.0f);
    const std::size_t n = 65536;
    // About 87 s of noise; averaging this many segments is what makes the narrow tolerances below
    // reachable.
    const auto x = renderMono(g, std::size_t{1} << 22);
    const SlopeFit fit = thirdOctaveSlope(powerSpectrum(x, n), n);
    // Power proportional to 1/f halves with each octave, which is -3.01 dB.
    EXPECT_NEAR(fit.dbPerOctave, -10.0 * std::log10(2.0), 0.15);
    EXPECT_LT(fit.worstDeviationDb, 0.5);
}

TEST(SignalGenerator, WhiteNoiseIsFlat)
{
    SignalGenerator g;
    startSteady(g, zv::audio::WhiteNoise, -10.0f);
    const std::size_t n = 65536;
    const auto x = renderMono(g, std::size_t{1} << 22);
    const SlopeFit fit = thirdOctaveSlope(powerSpectrum(x, n), n);
    // Equal density at every frequency means a slope of zero, because the bands are compared per
    // bin.
    EXPECT_NEAR(fit.dbPerOctave, 0.0, 0.1);
    EXPECT_LT(fit.worstDeviationDb, 0.5);
}

TEST(SignalGenerator, EveryGeneratorPlaysTheSameNoise)
{
    SignalGenerator a, b;
    startSteady(a, zv::audio::PinkNoise, -10.0f);
    startSteady(b, zv::audio::PinkNoise, -10.0f);
    // Both generators have rendered the same number of frames before this, so the sequences are
    // compared from the same position, sample for sample.
    EXPECT_EQ(renderMono(a, 4096), renderMono(b, 4096));
}

TEST(SignalGenerator, SineHasTheSetFrequency)
{
    for (float hz : {20.0f, 997.0f, 1000.0f, 12345.5f, 20000.0f}) {
        SignalGenerator g;
        g.setFrequency(hz);
        startSteady(g, zv::audio::SineWave, -6.0f);
        // Two seconds hold whole cycles of each frequency tried (40 at 20 Hz, 24691 at 12345.5
        // Hz), so a partial cycle does not bias the level. Blocks of 333 frames put the block
        // borders at changing phases, where a phase error would add up.
        const auto x = renderMono(g, static_cast<std::size_t>(2.0 * kRate), 333);
        EXPECT_NEAR(measuredFrequency(x), hz, hz * 1e-5) << hz;
        EXPECT_NEAR(levelDb(x.data(), x.size()), -6.0, 0.01) << hz;
    }
}

TEST(SignalGenerator, SineFrequencyChangeKeepsThePhaseContinuous)
{
    SignalGenerator g;
    startSteady(g, zv::audio::SineWave, 0.0f);
    auto x = renderMono(g, 4800, 480);
    g.setFrequency(1500.0f);
    const auto y = renderMono(g, 4800, 480);
    // Joining the two renders puts the moment of the change inside the scan below; a phase reset
    // there could step by up to 2 at full scale.
    x.insert(x.end(), y.begin(), y.end());
    // A 1.5 kHz sine moves at most 2*pi*1500/48000 ~ 0.196 per sample.
    float worst = 0.0f;
    for (std::size_t i = 1; i < x.size(); ++i)
        worst = std::max(worst, std::abs(x[i] - x[i - 1]));
    EXPECT_LT(worst, 0.2f);
}

// Level ramps: 40 dB/s up, 120 dB/s down, in dB (so half-way in time is half-way in dB),
// whatever the block size.
TEST(SignalGenerator, LevelRampsTakeTheirTime)
{
    // Floor of the level range, used in the table to mean not running. Durations follow from it:
    // -90 to -40 dB is 50 dB, 1.25 s up at 40 dB/s and 0.417 s down at 120 dB/s.
    constexpr float silence = -90.0f;
    const struct {
        float from, to;
        unsigned block;
        double seconds;
    } cases[] = {
        {silence, -40.0f, 480, 1.25},  {silence, -40.0f, 64, 1.25},  {silence, -40.0f, 4096, 1.25},
        {-40.0f, silence, 480, 50.0 / 120.0}, {-40.0f, silence, 4096, 50.0 / 120.0},
        {-40.0f, -20.0f, 480, 0.5},     {-20.0f, -50.0f, 480, 0.25}, {-20.0f, -50.0f, 64, 0.25},
    };
    for (const auto& c : cases) {
        SignalGenerator g;
        g.signal.exchange(zv::audio::SineWave);
        // Starting from silence needs no warm-up: the fresh generator's fade-in is the ramp being
        // timed.
        if (c.from > silence)
            startSteady(g, zv::audio::SineWave, c.from);
        if (c.to > silence) {
            g.setLevel(c.to);
            g.running.exchange(true);
        } else {
            g.running.exchange(false);
        }
        const auto x = renderMono(g, static_cast<std::size_t>(3.0 * kRate), c.block);
        // 20 ms windows hold whole cycles of the 1 kHz sine.
        constexpr std::size_t win = 960;
        // Start of the first window at the target. It stays negative if the target is not reached,
        // which fails the lower bound.
        double reached = -1.0;
        for (std::size_t w = 0; w + win <= x.size(); w += win) {
            const bool quiet = std::all_of(x.begin() + static_cast<long>(w), x.begin() + static_cast<long>(w + win),
                                           [](float v) { return v == 0.0f; });
            // A ramp to silence must end in exact zeros, not merely in a very low level.
            const bool there = c.to > silence ? std::abs(levelDb(x.data() + w, win) - c.to) < 0.05 : quiet;
            if (there) {
                reached = static_cast<double>(w) / kRate;
                break;
            }
        }
        const double blockSeconds = c.block / kRate;
        const std::string what = std::to_string(c.from) + " -> " + std::to_string(c.to) + " in blocks of " +
                                 std::to_string(c.block);
        // Windows start every 20 ms, so the find can be off by one window either way, with 1 ms to
        // spare; the upper bound also allows one block. For 0.25 s in blocks of 480 the accepted
        // range is 0.229 to 0.281 s.
        EXPECT_GE(reached, c.seconds - 0.021) << what;
        EXPECT_LE(reached, c.seconds + blockSeconds + 0.021) << what;

        // Half-way through, the level is half-way in dB (silence counted as -90 dB).
        const auto mid = static_cast<std::size_t>(c.seconds / 2.0 * kRate) - win / 2;
        // The tolerance grows by what a 40 dB/s ramp covers in one block: 0.4 dB for 480 frames,
        // 3.4 dB for 4096.
        EXPECT_NEAR(levelDb(x.data() + mid, win), (c.from + c.to) / 2.0, 0.5 + 40.0 * blockSeconds) << what;
    }
}

TEST(SignalGenerator, OutputMaskSelectsChannels)
{
    const std::vector<float> shot(64, 0.5f);
    const struct {
        std::uint64_t mask;
        unsigned channels;
        std::vector<unsigned> active;
    } cases[] = {
        {0, 2, {}},
        {0b100, 2, {}},
        {0b100, 4, {2}},
        {0b1010, 4, {1, 3}},
        {std::uint64_t{1} << 63, 64, {63}},
        {std::uint64_t{1} << 63, 70, {63}},
        {~std::uint64_t{0}, 70, {}}, // filled below: 0..63
    };
    // Taken by copy because the all-ones case fills in its channel list here.
    for (auto c : cases) {
        if (c.mask == ~std::uint64_t{0}) {
            c.active.resize(64);
            std::iota(c.active.begin(), c.active.end(), 0u);
        }
        SignalGenerator g;
        g.setLevel(0.0f);
        g.outputMask.exchange(c.mask);
        ASSERT_TRUE(g.playOnce(shot.data(), shot.size()));
        // Prefilled with a value the generator does not produce here, so a channel that render
        // skips instead of zeroing is caught.
        std::vector<float> out(64 * c.channels, 7.0f);
        g.render(out.data(), 64, c.channels);
        for (unsigned ch = 0; ch < c.channels; ++ch) {
            const bool on = std::find(c.active.begin(), c.active.end(), ch) != c.active.end();
            for (unsigned f = 0; f < 64; ++f)
                ASSERT_EQ(out[f * c.channels + ch], on ? 0.5f : 0.0f)
                    << "mask " << c.mask << ", " << c.channels << " channels, channel " << ch;
        }
    }
}

// The continuous signal on a 70-output device: the mask never reaches past output 63.
TEST(SignalGenerator, ContinuousSignalLeavesOutputsAbove63Silent)
{
    SignalGenerator g;
    g.outputMask.exchange(~std::uint64_t{0});
    g.signal.exchange(zv::audio::SineWave);
    g.setLevel(-6.0f);
    g.running.exchange(true);
    // One second ends before the fade-in does (84 dB take 2.1 s), which is enough here: the
    // selected outputs only have to be non-zero.
    const auto out = render(g, 48000, 512, 70);
    for (unsigned ch = 0; ch < 70; ++ch) {
        double e = 0.0;
        for (std::size_t f = 0; f < 48000; ++f)
            e += std::abs(out[f * 70 + ch]);
        if (ch < 64)
            EXPECT_GT(e, 0.0) << ch;
        else
            EXPECT_EQ(e, 0.0) << ch;
    }
}

TEST(SignalGenerator, PlayOnceRefusesNullEmptyAndBusy)
{
    SignalGenerator g;
    const std::vector<float> shot(100, 0.1f);
    EXPECT_FALSE(g.playOnce(nullptr, 100));
    EXPECT_FALSE(g.playOnce(shot.data(), 0));
    EXPECT_FALSE(g.oneShotBusy.load());
    ASSERT_TRUE(g.playOnce(shot.data(), shot.size()));
    EXPECT_TRUE(g.oneShotBusy.load());
    // Pending (not yet rendered) and then playing: both refuse another.
    EXPECT_FALSE(g.playOnce(shot.data(), shot.size()));
    // 64 of the 100 frames are rendered, so the one-shot is still in progress at the next request.
    std::vector<float> out(64 * 2);
    g.render(out.data(), 64, 2);
    EXPECT_TRUE(g.oneShotBusy.load());
    EXPECT_FALSE(g.playOnce(shot.data(), shot.size()));
}

TEST(SignalGenerator, OneShotPlaysExactlyOnceAndPreemptsTheContinuousSignal)
{
    SignalGenerator g;
    startSteady(g, zv::audio::SineWave, -6.0f);
    std::vector<float> shot(100);
    // A rising ramp from 1/128 to 100/128: each sample is distinct and non-zero, so a skipped,
    // repeated or shifted sample shows, and none reaches the clipping limit.
    for (std::size_t i = 0; i < shot.size(); ++i)
        shot[i] = (static_cast<float>(i) + 1.0f) / 128.0f;
    ASSERT_TRUE(g.playOnce(shot.data(), shot.size()));

    // Set after startSteady, which leaves only output 0 selected; both channels must carry the
    // same samples.
    g.outputMask.exchange(0b11);
    const auto first = render(g, 64, 64, 2);
    EXPECT_TRUE(g.oneShotBusy.load());
    const auto second = render(g, 64, 64, 2);
    EXPECT_FALSE(g.oneShotBusy.load());

    const float gain = std::pow(10.0f, -6.0f / 20.0f);
    for (unsigned f = 0; f < 128; ++f) {
        const float v = f < 64 ? first[f * 2] : second[(f - 64) * 2];
        // The one-shot ends at frame 36 of the second block. The rest of that block stays zero:
        // the sine does not come back in the middle of it.
        const float expected = f < 100 ? gain * shot[f] : 0.0f;
        ASSERT_EQ(v, expected) << "frame " << f;
        ASSERT_EQ(f < 64 ? first[f * 2 + 1] : second[(f - 64) * 2 + 1], expected) << "frame " << f;
    }

    // Afterwards the sine fades in again from silence: no second playback, no jump.
    const auto after = renderMono(g, 4800, 480);
    // The first 10 ms raise the level by only 0.4 dB from -90, so it must still be below -85.
    EXPECT_LT(levelDb(after.data(), 480), -85.0);
    const auto later = renderMono(g, static_cast<std::size_t>(2.5 * kRate));
    EXPECT_NEAR(levelDb(later.data() + later.size() - 4800, 4800), -6.0, 0.01);

    // Once done, a new request is taken and plays from its first sample.
    ASSERT_TRUE(g.playOnce(shot.data(), shot.size()));
    const auto again = renderMono(g, 64, 64);
    EXPECT_EQ(again[0], gain * shot[0]);
}

TEST(SignalGenerator, OneShotRequestedWithoutStreamWaitsForFirstRender)
{
    SignalGenerator g;
    g.setLevel(0.0f);
    std::vector<float> shot(10, 0.25f);
    ASSERT_TRUE(g.playOnce(shot.data(), shot.size()));
    // The rate change falls between the request and its first render, and must neither drop the
    // pending one-shot nor mark it as done.
    g.setSampleRate(44100.0); // the next stream's reset
    const auto out = renderMono(g, 16, 16);
    EXPECT_EQ(std::count(out.begin(), out.end(), 0.25f), 10);
    EXPECT_FALSE(g.oneShotBusy.load());
}

// Abort: from the next block the one-shot fades linearly over 5 ms + 1 sample
// (241 at 48 kHz; fewer when fewer are left), the last faded sample scaled by 1/241.
TEST(SignalGenerator, AbortFadesTheOneShotOutAndEnds)
{
    const struct {
        std::size_t length, playedBeforeAbort;
        unsigned block;
        std::size_t fadedSamples;
    } cases[] = {
        {48000, 1024, 512, 241}, // fade inside one block
        {48000, 1000, 100, 241}, // fade across three blocks
        {48000, 64, 64, 241},
        {300, 200, 200, 100},    // only 100 samples left
        {48000, 0, 512, 241},    // aborted while still pending
    };
    for (const auto& c : cases) {
        SignalGenerator g;
        g.setLevel(0.0f);
        const std::vector<float> shot(c.length, 0.5f);
        ASSERT_TRUE(g.playOnce(shot.data(), shot.size()));
        // With playedBeforeAbort at 0 nothing is rendered here, so the abort meets a request that
        // has not started.
        const auto before = renderMono(g, c.playedBeforeAbort, c.block);
        EXPECT_TRUE(std::all_of(before.begin(), before.end(), [](float v) { return v == 0.5f; }));
        g.oneShotAbort.exchange(true);

        const auto out = renderMono(g, 2048, c.block);
        const std::string what = "block " + std::to_string(c.block) + ", left " +
                                 std::to_string(c.length - c.playedBeforeAbort);
        // The fade is timed to end on 1/241 at the last sample. With 241 or more samples left it
        // starts at full gain; with only 100 left it starts at 100/241, a step down to about 0.41,
        // so that it still reaches the end in time.
        for (std::size_t i = 0; i < c.fadedSamples; ++i)
            ASSERT_FLOAT_EQ(out[i], 0.5f * static_cast<float>(c.fadedSamples - i) / 241.0f) << what << ", sample " << i;
        EXPECT_FLOAT_EQ(out[c.fadedSamples - 1], 0.5f / 241.0f) << what;
        EXPECT_TRUE(std::all_of(out.begin() + static_cast<long>(c.fadedSamples), out.end(),
                                [](float v) { return v == 0.0f; }))
            << what;
        EXPECT_FALSE(g.oneShotBusy.load()) << what;
        // The abort stays behind until the next request, which clears it.
        const std::vector<float> next(10, 0.25f);
        ASSERT_TRUE(g.playOnce(next.data(), next.size()));
        // Ten samples at exactly 0.25 show that the old abort does not fade the new one-shot.
        const auto replay = renderMono(g, 16, 16);
        EXPECT_EQ(std::count(replay.begin(), replay.end(), 0.25f), 10) << what;
    }
}

TEST(SignalGenerator, OneShotIsClippedToFullScale)
{
    SignalGenerator g;
    g.setLevel(0.0f);
    // At 0 dB the gain is 1, so the first two samples exceed full scale on either side, while 0.5
    // must pass unchanged.
    const std::vector<float> shot{1.5f, -2.0f, 0.5f};
    ASSERT_TRUE(g.playOnce(shot.data(), shot.size()));
    const auto out = renderMono(g, 3, 3);
    EXPECT_EQ(out, (std::vector<float>{1.0f, -1.0f, 0.5f}));
}
