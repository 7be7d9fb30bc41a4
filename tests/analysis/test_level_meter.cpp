/*
 * Checks a sound level meter by feeding it synthetic signals and comparing its readings with
 * closed-form levels, IEC 61672-1 limits, a direct peak search and one scipy result. ChannelMeter
 * is driven by hand for a single channel: process() accumulates, takeBlock() hands out the sums
 * and peaks since the last take, and filter and averager state runs on between takes. LevelMeter
 * sits above it with configure(), process() and then value(), the histories or queuedBlocks().
 * Many tests therefore run a lead-in first and discard it, by takeBlock() or resetStatistics(), so
 * that start-up transients stay out of the figures under test.
 */
#include "analysis/level_meter.h"
#include "support/pyref.h"
#include "support/signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

using namespace zv::analysis;
using zv::test::noise;
using zv::test::sine;

namespace {

// Takes powers (mean squares or sums of squares), hence the factor 10; passing amplitudes would
// halve the result. For example 0.5 over 0.125 gives 6.02 dB.
double dbRatio(double num, double den) { return 10.0 * std::log10(num / den); }

// IEC 61672-1 class 1 limits of the frequency weightings (dB above / below the
// nominal value) at the third-octave frequencies 10 Hz .. 20 kHz.
struct Limit {
    // Both tolerances are stored as positive distances from the nominal value, so the lower one is
    // negated where it is compared.
    double nominalA, nominalC, plus, minus;
};
// Stands for a missing lower limit: negated it becomes minus infinity, which a finite deviation
// always exceeds.
constexpr double kInf = std::numeric_limits<double>::infinity();
// The frequency is not stored but follows from the row's position: row i belongs to 1000 * 10^((i
// - 20) / 10) Hz, so row 0 is 10 Hz, row 20 is 1 kHz and row 33 is 19953 Hz. Adding or dropping a
// row shifts the frequency of those after it.
const Limit kClass1[] = {
    {-70.4, -14.3, 3.5, kInf}, {-63.4, -11.2, 3.0, kInf}, {-56.7, -8.5, 2.5, 4.5}, {-50.5, -6.2, 2.5, 2.5},
    {-44.7, -4.4, 2.0, 2.0},   {-39.4, -3.0, 1.5, 1.5},   {-34.6, -2.0, 1.0, 1.0}, {-30.2, -1.3, 1.0, 1.0},
    {-26.2, -0.8, 1.0, 1.0},   {-22.5, -0.5, 1.0, 1.0},   {-19.1, -0.3, 1.0, 1.0}, {-16.1, -0.2, 1.0, 1.0},
    {-13.4, -0.1, 1.0, 1.0},   {-10.9, 0.0, 1.0, 1.0},    {-8.6, 0.0, 1.0, 1.0},   {-6.6, 0.0, 1.0, 1.0},
    {-4.8, 0.0, 1.0, 1.0},     {-3.2, 0.0, 1.0, 1.0},     {-1.9, 0.0, 1.0, 1.0},   {-0.8, 0.0, 1.0, 1.0},
    {0.0, 0.0, 0.7, 0.7},      {0.6, 0.0, 1.0, 1.0},      {1.0, -0.1, 1.0, 1.0},   {1.2, -0.2, 1.0, 1.0},
    {1.3, -0.3, 1.0, 1.0},     {1.2, -0.5, 1.0, 1.0},     {1.0, -0.8, 1.0, 1.0},   {0.5, -1.3, 1.5, 1.5},
    {-0.1, -2.0, 1.5, 2.0},    {-1.1, -3.0, 1.5, 2.5},    {-2.5, -4.4, 2.0, 3.0},  {-4.3, -6.2, 2.0, 5.0},
    {-6.6, -8.5, 2.5, 16.0},   {-9.3, -11.2, 3.0, kInf},
};

// Settled response of a meter's weightings to a sine, from the block sums.
double settledDb(double fs, double freq, int w)
{
    ChannelMeter m;
    m.setSampleRate(fs);
    // Low frequencies need time in periods rather than seconds: at 10 Hz this settles for 2 s and
    // measures for 4 s, while from 80 Hz upwards both stay at 0.5 s.
    const double settle = std::max(0.5, 20.0 / freq);
    const double measure = std::max(0.5, 40.0 / freq);
    const auto ns = static_cast<std::size_t>(settle * fs), nm = static_cast<std::size_t>(measure * fs);
    const auto x = sine(ns + nm, freq, fs, 0.5, 0.1);
    m.process(x.data(), ns, 1);
    // Drops the sums of the settling part. The filters keep their state, and the tone continues
    // without a phase jump because both parts come from one buffer.
    m.takeBlock();
    m.process(x.data() + ns, nm, 1);
    const MeterBlock b = m.takeBlock();
    // Dividing by the unweighted sum of the same samples cancels amplitude, sample count and any
    // partial last period, leaving the gain of the weighting alone.
    return dbRatio(b.sumSquares[w], b.sumSquares[Z]);
}

// Fast or Slow maximum of a 4 kHz tone burst relative to the steady level.
double burstDb(double fs, double tb, bool fast, int w)
{
    ChannelMeter m;
    m.setSampleRate(fs);
    // Slow has a time constant of 1 s, so after 6 s it is short of its final value by e^-6, about
    // 0.01 dB, which is small against the 0.15 dB the caller allows.
    const auto steady = sine(static_cast<std::size_t>(6.0 * fs), 4000.0, fs, 0.5);
    m.process(steady.data(), steady.size(), 1);
    const double level = fast ? m.fast[w] : m.slow[w];
    // The steady level has to be read before this, and the burst must start from silence, or its
    // maximum would include what the steady tone left in the averagers.
    m.reset();
    // The shortest burst, 0.25 ms, is 12 samples at 48 kHz, just one cycle of 4 kHz. Rounding
    // keeps a product slightly under a whole number from losing a sample.
    const auto len = static_cast<std::size_t>(std::llround(tb * fs));
    std::vector<float> burst(static_cast<std::size_t>(2.0 * fs), 0.0f);
    std::copy(steady.begin(), steady.begin() + static_cast<std::ptrdiff_t>(len), burst.begin() + 4800);
    m.process(burst.data(), burst.size(), 1);
    // The whole buffer was processed without a take in between, so the maximum also covers the
    // moment the burst ends, where the averager peaks.
    const MeterBlock b = m.takeBlock();
    return dbRatio(fast ? b.fastMax[w] : b.slowMax[w], level);
}

// The true-peak search done the direct way, sample by sample with its bound,
// for an unweighted signal; the meter must arrive at the same peaks.
struct DirectPeak {
    // Ring of the last 12 samples. After a push, pos names the oldest one, so counting j up from
    // pos runs from oldest to newest, the order in which the taps are applied.
    double history[12] = {};
    int pos = 0;
    double peak = 0.0;
    // May be called with pieces of any length, as the ring, pos and peak carry over. The caller
    // zeroes peak when it takes a block but leaves the ring alone, because interpolation at the
    // start of a block still needs the samples before it.
    void push(const float* x, std::size_t n)
    {
        const TruePeakFilter& tp = truePeakFilter();
        double m = 0.0;
        // The running bound m is local, so it is rebuilt from the ring on entry; starting from 0
        // would forget a loud sample of the previous call and could skip a search that matters.
        for (double h : history)
            m = std::max(m, std::abs(h));
        for (std::size_t i = 0; i < n; ++i) {
            const double o = x[i];
            history[pos] = o;
            pos = (pos + 1) % 12;
            m = std::max(m, std::abs(o));
            peak = std::max(peak, std::abs(o));
            // An interpolated value cannot exceed the largest sample in the ring times the largest
            // sum of absolute taps. With m at 0.5 and peak at 0.9, the search is skipped for any
            // maxGain up to 1.8. Between searches m may still count samples that have left the
            // ring, which makes it too high but never too low.
            if (m * tp.maxGain > peak) {
                for (int p = 0; p < 3; ++p) {
                    double v = 0.0;
                    for (int j = 0; j < 12; ++j)
                        v += tp.taps[p][j] * history[(pos + j) % 12];
                    peak = std::max(peak, std::abs(v));
                }
                // Tightens the bound after a search by looking at the ring again; without it, one
                // loud sample would keep triggering searches long after it had left.
                m = 0.0;
                for (double h : history)
                    m = std::max(m, std::abs(h));
            }
        }
    }
};

// Builds frames: sample 2 of channel 1 in a two-channel stream lands at index 2 * 2 + 1 = 5. Needs
// at least one channel, and the first one sets the length, so the others must not be shorter.
std::vector<float> interleave(const std::vector<std::vector<float>>& ch)
{
    std::vector<float> out(ch[0].size() * ch.size());
    for (std::size_t i = 0; i < ch[0].size(); ++i)
        for (std::size_t c = 0; c < ch.size(); ++c)
            out[i * ch.size() + c] = ch[c][i];
    return out;
}

// With leqSeconds at 0 the Leq runs over the blocks since the last reset; a positive value asks
// for the most recent seconds instead.
MeterQuery q(int quantity, int weighting = Z, int leqSeconds = 0)
{
    MeterQuery m;
    m.quantity = quantity;
    m.weighting = weighting;
    m.leqSeconds = leqSeconds;
    return m;
}

} // namespace

// ---------------------------------------------------------------- conversions

TEST(LevelConversions, FullScaleSineReferenceAndSilence)
{
    // The reference is a full-scale sine, whose mean square is 0.5. Peaks use the same reference,
    // so a peak of 1.0 reads 10 log10(2) = 3.01 dB and not 0.
    EXPECT_NEAR(meanSquareToDbfs(0.5), 0.0, 1e-12);
    EXPECT_NEAR(peakToDbfs(1.0), 3.0103, 1e-4);
    EXPECT_EQ(meanSquareToDbfs(0.0), -300.0);
    // Unclamped, 1e-31 would read about -307 dB and the peak of 1e-16 about -317 dB; both must
    // stop at the floor of -300.
    EXPECT_EQ(meanSquareToDbfs(1e-31), -300.0);
    EXPECT_EQ(peakToDbfs(1e-16), -300.0);
    // NaN marks a missing reading throughout the meter, so the floor must not turn it into -300,
    // which would look like silence.
    EXPECT_TRUE(std::isnan(meanSquareToDbfs(std::nan(""))));
}

// ---------------------------------------------------------------- weighting filters

TEST(WeightingFilter, SettledSineResponseWithinClass1)
{
    for (double fs : {44100.0, 48000.0, 96000.0}) {
        int k = -20;
        for (const Limit& lim : kClass1) {
            // k advances here, before the frequency check can skip a row, so that table rows and
            // frequencies stay in step.
            const double f = 1000.0 * std::pow(10.0, k++ / 10.0);
            if (f > 0.46 * fs)
                continue;
            SCOPED_TRACE(testing::Message() << "fs=" << fs << " f=" << f);
            for (int w : {A, C}) {
                const double nominal = w == A ? lim.nominalA : lim.nominalC;
                const double dev = settledDb(fs, f, w) - nominal;
                EXPECT_LE(dev, lim.plus) << "weighting " << w;
                EXPECT_GE(dev, -lim.minus) << "weighting " << w;
                // Well inside class 1 where it matters: the fitted design stays
                // within a few tenths of a dB of the curve up to 16 kHz.
                if (f <= 16000.0) {
                    EXPECT_NEAR(dev, 0.0, 0.35) << "weighting " << w;
                }
            }
            EXPECT_NEAR(settledDb(fs, f, Z), 0.0, 1e-9);
        }
    }
}

TEST(WeightingFilter, DesignedFilterIsZeroDbAtOneKilohertz)
{
    for (double fs : {44100.0, 48000.0, 96000.0, 192000.0}) {
        for (int w : {A, C}) {
            WeightingFilter f;
            designWeightingFilter(f, w, fs);
            EXPECT_EQ(f.count, w == A ? 3 : 2);
            EXPECT_NEAR(weightingFilterResponseDb(f, 1000.0), 0.0, 1e-9);
            // The last section carries the fitted numerator coefficient, here read back as half of
            // b1. It is section 2 for A and section 1 for C, hence the index from count.
            const double c = f.sections[static_cast<std::size_t>(f.count - 1)].b1 / 2.0;
            EXPECT_GE(c, 0.0);
            EXPECT_LE(c, 0.6);
        }
        WeightingFilter z;
        designWeightingFilter(z, Z, fs);
        EXPECT_EQ(z.count, 0);
        EXPECT_EQ(z.gain, 1.0);
    }
    // No fitting frequency below 0.4 fs: the numerator coefficient stays 0.
    WeightingFilter low;
    // At 4000 Hz the limit of 0.4 fs is 1600 Hz.
    designWeightingFilter(low, A, 4000.0);
    EXPECT_EQ(low.sections[2].b1, 0.0);
    EXPECT_EQ(low.sections[2].b0, 1.0);
}

TEST(ChannelMeter, FullScaleSineReadsZeroAndPeakPlusThree)
{
    ChannelMeter m;
    m.setSampleRate(48000.0);
    const auto x = sine(48000 * 8, 1000.0, 48000.0);
    m.process(x.data(), x.size(), 1);
    for (int w : {Z, A, C}) {
        EXPECT_NEAR(meanSquareToDbfs(m.fast[w]), 0.0, 0.05) << w;
        EXPECT_NEAR(meanSquareToDbfs(m.slow[w]), 0.0, 0.05) << w;
        // takeBlock() empties the block, so the loop feeds another 0.1 s for the next weighting to
        // have a peak to read. The 8 s tone ends on a whole cycle, so starting the buffer again
        // makes no phase jump.
        EXPECT_NEAR(peakToDbfs(m.takeBlock().peak[w]), 3.01, 0.05) << w;
        m.process(x.data(), 4800, 1);
    }
}

// ---------------------------------------------------------------- time weighting

TEST(TimeWeighting, ToneBurstsWithinClass1)
{
    // IEC 61672-1 reference responses to 4 kHz tone bursts, with class 1 limits.
    struct Burst {
        double ms, ref, plus, minus;
    };
    // The references follow from an exponential averager: a burst of length t reaches 10 log10(1 -
    // e^(-t / tau)) of the steady level. For 100 ms and Fast, tau = 0.125 s, that is 10 log10(1 -
    // e^-0.8) = -2.6 dB; for 200 ms and Slow, tau = 1 s, it is -7.4 dB.
    const Burst fast[] = {{1000, 0.0, 0.5, 0.5},   {500, -0.1, 0.5, 0.5},  {200, -1.0, 0.5, 0.5},
                          {100, -2.6, 1.0, 1.0},   {50, -4.8, 1.0, 1.0},   {20, -8.3, 1.0, 1.0},
                          {10, -11.1, 1.0, 1.0},   {5, -14.1, 1.0, 1.0},   {2, -18.0, 1.0, 1.5},
                          {1, -21.0, 1.0, 2.0},    {0.5, -24.0, 1.0, 2.5}, {0.25, -27.0, 1.0, 3.0}};
    const Burst slow[] = {{1000, -2.0, 0.5, 0.5}, {500, -4.1, 0.5, 0.5}, {200, -7.4, 0.5, 0.5},
                          {100, -10.2, 1.0, 1.0}, {50, -13.1, 1.0, 1.0}, {20, -17.0, 1.0, 1.0},
                          {10, -20.0, 1.0, 1.0},  {5, -23.0, 1.0, 1.0},  {2, -27.0, 1.0, 1.5}};
    for (double fs : {48000.0, 96000.0}) {
        for (const auto& b : fast) {
            const double d = burstDb(fs, b.ms / 1000.0, true, A);
            EXPECT_LE(d - b.ref, b.plus) << "Fast " << b.ms << " ms at " << fs;
            EXPECT_GE(d - b.ref, -b.minus) << "Fast " << b.ms << " ms at " << fs;
            // Much tighter than class 1, so that a wrong time constant shows up even where the
            // standard leaves 1 dB or more.
            EXPECT_NEAR(d, b.ref, 0.15) << "Fast " << b.ms << " ms at " << fs;
        }
        for (const auto& b : slow) {
            const double d = burstDb(fs, b.ms / 1000.0, false, A);
            EXPECT_LE(d - b.ref, b.plus) << "Slow " << b.ms << " ms at " << fs;
            EXPECT_GE(d - b.ref, -b.minus) << "Slow " << b.ms << " ms at " << fs;
            EXPECT_NEAR(d, b.ref, 0.15) << "Slow " << b.ms << " ms at " << fs;
        }
    }
}

TEST(TimeWeighting, DecayRates)
{
    // IEC 61672-1: Fast decays by at least 25 dB/s, Slow by 3.4 .. 5.3 dB/s; the
    // exponential averagers give 10 log10(e) / tau: 34.7 and 4.34 dB/s.
    LevelMeter lm;
    lm.configure(48000.0, {0}, 1);
    const auto tone = sine(48000 * 4, 1000.0, 48000.0, 0.5);
    lm.process(tone.data(), tone.size());
    // Both levels must be read before the silence is fed in. The silence lasts exactly one second,
    // so the differences below are already rates in dB/s.
    const double fast0 = lm.value(0, q(Fast, A)), slow0 = lm.value(0, q(Slow, A));
    const std::vector<float> quiet(48000, 0.0f);
    lm.process(quiet.data(), quiet.size());
    const double fastRate = (fast0 - lm.value(0, q(Fast, A))) / 1.0;
    const double slowRate = (slow0 - lm.value(0, q(Slow, A))) / 1.0;
    EXPECT_GE(fastRate, 25.0);
    EXPECT_NEAR(fastRate, 34.74, 0.5);
    EXPECT_GE(slowRate, 3.4);
    EXPECT_LE(slowRate, 5.3);
    EXPECT_NEAR(slowRate, 4.34, 0.1);
    // The 100 ms history shows the same slope block by block.
    const double perBlock = lm.fastHistory(0, A, 3) - lm.fastHistory(0, A, 2);
    // Age 0 is the newest block, so age 3 is 100 ms older and louder than age 2; a tenth of 34.74
    // dB/s gives the 3.474 dB.
    EXPECT_NEAR(perBlock, 3.474, 0.05);
}

TEST(TimeWeighting, LongSilenceSettlesToExactZero)
{
    // After a signal the decays must end at zero, not linger in subnormal numbers.
    ChannelMeter m;
    m.setSampleRate(48000.0);
    const auto x = sine(48000, 440.0, 48000.0);
    m.process(x.data(), x.size(), 1);
    const std::vector<float> quiet(48000 * 10, 0.0f);
    // Ten minutes of silence. Pure decay with Slow's 1 s would leave around 1e-261, still an
    // ordinary double, so the exact zeros below require that tiny values are flushed and not
    // merely left to underflow.
    for (int i = 0; i < 60; ++i)
        m.process(quiet.data(), quiet.size(), 1);
    for (int w : {Z, A, C}) {
        EXPECT_EQ(m.fast[w], 0.0);
        EXPECT_EQ(m.slow[w], 0.0);
        // Z has no filter sections, so for it this loop does not run.
        for (int s = 0; s < m.filters[w].count; ++s) {
            EXPECT_EQ(m.filters[w].sections[static_cast<std::size_t>(s)].z1, 0.0);
            EXPECT_EQ(m.filters[w].sections[static_cast<std::size_t>(s)].z2, 0.0);
        }
    }
}

// ---------------------------------------------------------------- Leq

TEST(LevelMeter, LeqOfSteppedLevels)
{
    LevelMeter lm;
    lm.configure(48000.0, {0}, 1);
    const std::vector<float> warm(2400 * 10, 0.0f);
    lm.process(warm.data(), warm.size()); // five warm-up blocks pass here
    // Ends the start-up phase: from here the statistics cover just the three steps, 40 s or 400
    // blocks of 0.1 s.
    lm.resetStatistics();
    // 10 s at -20 dB, 10 s at -30 dB, 20 s at -10 dB (full-scale sine reference).
    const double levels[] = {-20, -30, -10};
    const double seconds[] = {10, 10, 20};
    double energy = 0.0;
    for (int i = 0; i < 3; ++i) {
        const double amp = std::pow(10.0, levels[i] / 20.0);
        const auto x = sine(static_cast<std::size_t>(seconds[i] * 48000), 1000.0, 48000.0, amp);
        lm.process(x.data(), x.size());
        energy += seconds[i] * std::pow(10.0, levels[i] / 10.0);
    }
    // Leq averages energy, not decibels: (10 * 0.01 + 10 * 0.001 + 20 * 0.1) / 40 = 0.0528, or
    // -12.8 dB. A gives the same because its gain at 1 kHz is 0 dB.
    EXPECT_NEAR(lm.value(0, q(Leq, Z)), 10.0 * std::log10(energy / 40.0), 0.02);
    EXPECT_NEAR(lm.value(0, q(Leq, A)), 10.0 * std::log10(energy / 40.0), 0.02);
    EXPECT_NEAR(lm.value(0, q(Leq, Z, 20)), -10.0, 0.02);
    EXPECT_NEAR(lm.value(0, q(Leq, Z, 30)), 10.0 * std::log10((10 * 1e-3 + 20 * 1e-1) / 30.0), 0.02);
    EXPECT_EQ(lm.statisticsBlocks, 400u);
    EXPECT_NEAR(lm.value(0, q(Max, Z)), -10.0, 0.05);
    EXPECT_EQ(lm.value(0, q(Min, Z)), -300.0); // the first step rose from silence
    // Once per second: the Leq of each second and its highest Fast level.
    EXPECT_NEAR(lm.leqSecondHistory(0, Z, 0), -10.0, 0.02);
    // Counting back from the end, the -10 dB step fills the last 20 seconds and the -30 dB step
    // the 10 before them. Age 25 lies in the middle of the latter, clear of the steps even if the
    // meter's seconds do not start with them.
    EXPECT_NEAR(lm.leqSecondHistory(0, Z, 25), -30.0, 0.02);
    EXPECT_NEAR(lm.maxSecondHistory(0, Z, 25), -30.0, 0.05);

    lm.resetStatistics();
    const auto down = sine(48000 * 2, 1000.0, 48000.0, std::pow(10.0, -30.0 / 20.0));
    const auto up = sine(48000 * 2, 1000.0, 48000.0, std::pow(10.0, -10.0 / 20.0));
    lm.process(down.data(), down.size());
    lm.process(up.data(), up.size());
    // Fast starts from the previous -10 dB tone rather than from silence. It needs about 0.6 s for
    // the 20 dB drop, so within the 2 s it reaches -30 dB, and the minimum is now a real level.
    EXPECT_NEAR(lm.value(0, q(Min, Z)), -30.0, 0.05);
    EXPECT_NEAR(lm.value(0, q(Max, Z)), -10.0, 0.05);
    EXPECT_NEAR(lm.value(0, q(Leq, Z)), 10.0 * std::log10((1e-3 + 1e-1) / 2.0), 0.02);
}

// ---------------------------------------------------------------- peaks

TEST(TruePeak, InterSamplePeakSine)
{
    // fs/4 at 45 degrees: every sample lies at 0.707 of the crest.
    const double fs = 48000.0;
    // Four samples per cycle fall on plus and minus 0.707, so a plain sample peak reads 3 dB too
    // low and interpolation has to find the crest of 1.0.
    const auto x = sine(48000, fs / 4.0, fs, 1.0, std::numbers::pi / 4.0);
    float samplePeak = 0.0f;
    for (float v : x)
        samplePeak = std::max(samplePeak, std::abs(v));
    ASSERT_NEAR(samplePeak, std::sqrt(0.5), 1e-6);
    const std::vector<double> xd(x.begin(), x.end());
    // The script drops 4000 output samples at both ends, 1000 input samples each, where the
    // resampling filter runs over the edge of the signal.
    const auto ref = zv::test::pythonRef("from scipy.signal import resample_poly\n"
                                         "y = resample_poly(x, 4, 1)\n"
                                         "np.array([np.max(np.abs(y[4000:-4000]))]).tofile(sys.argv[2])\n",
                                         xd);
    // The first block holds the start-up edge; the second only the steady sine.
    ChannelMeter m;
    m.setSampleRate(fs);
    m.process(x.data(), 4800, 1);
    m.takeBlock();
    m.process(x.data() + 4800, x.size() - 4800, 1);
    const MeterBlock b = m.takeBlock();
    EXPECT_NEAR(ref[0], 1.0, 0.01);
    EXPECT_NEAR(20.0 * std::log10(b.peak[Z] / ref[0]), 0.0, 0.2);
    EXPECT_GT(peakToDbfs(b.peak[Z]), peakToDbfs(samplePeak) + 2.5);

    // On-sample crests read the sample peak.
    const auto crest = sine(48000, fs / 4.0, fs, 0.5, std::numbers::pi / 2.0);
    // The meter is not reset, so this first block holds the jump from the old tone to the new one
    // and is thrown away.
    m.process(crest.data(), 4800, 1);
    m.takeBlock();
    m.process(crest.data() + 4800, crest.size() - 4800, 1);
    EXPECT_NEAR(m.takeBlock().peak[Z], 0.5, 0.005);
}

TEST(TruePeak, SameAsTheDirectSearchWhateverTheCallSizes)
{
    std::vector<std::vector<float>> signals;
    signals.push_back(noise(20000, 3, 0.2f));
    signals.push_back(sine(20000, 11025.0, 48000.0, 0.7, 0.4));
    auto bursts = noise(20000, 4, 0.01f);
    for (std::size_t i = 7000; i < 7300; ++i)
        bursts[i] = static_cast<float>(0.9 * std::sin(0.9 * std::numbers::pi * static_cast<double>(i)));
    signals.push_back(bursts);
    std::mt19937 gen(8);
    for (const auto& x : signals) {
        ChannelMeter m;
        m.setSampleRate(48000.0);
        DirectPeak direct;
        std::size_t pos = 0;
        while (pos < x.size()) {
            // Lengths from 1 to 900 include calls shorter than the 12-sample ring, where a peak
            // depends on samples of earlier calls. The fixed seed makes a failure repeatable.
            const std::size_t n = std::min<std::size_t>(x.size() - pos, 1 + gen() % 900);
            m.process(x.data() + pos, n, 1);
            direct.push(x.data() + pos, n);
            pos += n;
            if (gen() % 5 == 0) {
                EXPECT_NEAR(m.takeBlock().peak[Z], direct.peak, 1e-12);
                // Mirrors what takeBlock() just did in the meter; the ring stays, as the meter
                // also interpolates across the block edge.
                direct.peak = 0.0;
            }
        }
        EXPECT_NEAR(m.takeBlock().peak[Z], direct.peak, 1e-12);
    }
}

TEST(TruePeak, TableIsNormalised)
{
    const TruePeakFilter& t = truePeakFilter();
    double worst = 0.0;
    for (int p = 0; p < 3; ++p) {
        double s = 0.0, a = 0.0;
        for (double v : t.taps[p]) {
            s += v;
            a += std::abs(v);
        }
        // Taps that sum to 1 return a constant input unchanged, so interpolation adds no gain of
        // its own at low frequencies.
        EXPECT_NEAR(s, 1.0, 1e-12);
        worst = std::max(worst, a);
    }
    // The early exit of the peak search depends on this value. If it were below the largest
    // absolute sum, real peaks would be missed; if above, searches would be wasted.
    EXPECT_DOUBLE_EQ(t.maxGain, worst);
    // Phase 2 is symmetric about the half-sample point.
    for (int j = 0; j < 12; ++j)
        EXPECT_NEAR(t.taps[1][j], t.taps[1][11 - j], 1e-12);
}

// ---------------------------------------------------------------- blocks, warm-up, histories

TEST(LevelMeter, BlockLengths)
{
    struct Case {
        double fs;
        std::size_t block;
    };
    // A block is a tenth of a second rounded to whole samples: 11025 Hz gives 1102.5 and so 1103.
    // A rate of zero or less falls back to the 4800 samples of 48 kHz.
    for (const Case c : {Case{48000, 4800}, Case{44100, 4410}, Case{11025, 1103}, Case{0, 4800}, Case{-5, 4800}}) {
        LevelMeter lm;
        lm.configure(c.fs, {0}, 1);
        EXPECT_EQ(lm.blockSamples, c.block) << c.fs;
    }
}

TEST(LevelMeter, WarmUpAndNaNReadings)
{
    LevelMeter lm;
    lm.configure(48000.0, {0, 1}, 2);
    for (int qty = 0; qty <= 5; ++qty)
        EXPECT_TRUE(std::isnan(lm.value(0, q(qty, A)))) << qty;
    EXPECT_TRUE(std::isnan(lm.value(0, q(Leq, A, 10))));
    const auto x = interleave({sine(4800 * 5, 1000.0, 48000.0, 0.5), sine(4800 * 5, 500.0, 48000.0, 0.1)});
    EXPECT_EQ(lm.process(x.data(), 4800 * 5), 5u);
    EXPECT_FALSE(std::isnan(lm.value(0, q(Fast, A))));
    EXPECT_FALSE(std::isnan(lm.value(0, q(Slow, A))));
    EXPECT_FALSE(std::isnan(lm.value(0, q(Leq, A, 1))));
    // These four draw on valid blocks, and the first five blocks are warm-up. Fast, Slow and a
    // windowed Leq already read, since they do not wait for the warm-up to end.
    for (int qty : {Peak, Leq, Max, Min})
        EXPECT_TRUE(std::isnan(lm.value(0, q(qty, A)))) << qty;
    ASSERT_EQ(lm.channels[0].pending.size(), 5u);
    ASSERT_EQ(lm.channels[1].pending.size(), 5u);
    for (const auto& b : lm.channels[0].pending)
        EXPECT_FALSE(b.valid);
    EXPECT_EQ(lm.statisticsBlocks, 0u);
    // A slot or quantity that does not exist gives NaN, the same answer as a reading that is not
    // there yet.
    EXPECT_TRUE(std::isnan(lm.value(3, q(Fast, A))));
    EXPECT_TRUE(std::isnan(lm.value(0, q(9, A))));

    // A sixth block counts; pending holds only this call's blocks.
    EXPECT_EQ(lm.process(x.data(), 4800), 1u);
    ASSERT_EQ(lm.queuedBlocks(1).size(), 1u);
    EXPECT_TRUE(lm.queuedBlocks(1)[0].valid);
    EXPECT_EQ(lm.queuedBlocks(1)[0].samples, 4800u);
    EXPECT_NEAR(meanSquareToDbfs(lm.queuedBlocks(1)[0].meanSquare[Z]), -20.0, 0.05);
    EXPECT_EQ(lm.blocksSinceReset(), 1u);
    for (int qty : {Peak, Leq, Max, Min})
        EXPECT_FALSE(std::isnan(lm.value(0, q(qty, A)))) << qty;
}

TEST(LevelMeter, HistoriesAndWindowedLeq)
{
    LevelMeter lm;
    lm.configure(48000.0, {0}, 1);
    // 25 blocks with rising levels: block i at -40 + i dB.
    double sum = 0.0, lastSecond = 0.0;
    for (int i = 0; i < 25; ++i) {
        const double amp = std::pow(10.0, (-40.0 + i) / 20.0);
        const auto x = sine(4800, 1000.0, 48000.0, amp);
        lm.process(x.data(), x.size());
        sum += 0.5 * amp * amp;
        if (i >= 15)
            lastSecond += 0.5 * amp * amp;
        if (i == 8) {
            EXPECT_EQ(lm.secondCount, 0u);
        }
        if (i == 9) {
            EXPECT_EQ(lm.secondCount, 1u); // the first second includes the warm-up blocks
            EXPECT_FALSE(std::isnan(lm.leqSecondHistory(0, Z, 0)));
            EXPECT_TRUE(std::isnan(lm.leqSecondHistory(0, Z, 1)));
        }
    }
    // Just 2.5 s have passed, so a 10 s window averages the 25 blocks there are, warm-up included,
    // instead of dividing by 100 blocks.
    EXPECT_NEAR(lm.value(0, q(Leq, Z, 10)), meanSquareToDbfs(sum / 25.0), 0.01);
    EXPECT_NEAR(lm.value(0, q(Leq, Z, 1)), meanSquareToDbfs(lastSecond / 10.0), 0.01);
    EXPECT_FALSE(std::isnan(lm.fastHistory(0, Z, 24)));
    EXPECT_TRUE(std::isnan(lm.fastHistory(0, Z, 25)));
    EXPECT_NEAR(lm.fastHistory(0, Z, 0), lm.value(0, q(Fast, Z)), 1e-4);
    // 25 blocks close two full seconds; the five left over belong to a third that is still open,
    // which is why age 2 has no value.
    EXPECT_EQ(lm.secondCount, 2u);
    EXPECT_TRUE(std::isnan(lm.maxSecondHistory(0, Z, 2)));
    EXPECT_TRUE(std::isnan(lm.fastHistory(1, Z, 0)));
}

// The histories fill as blocks and seconds close and then wrap around: a day
// and more of seconds at 100 Hz (10-sample blocks), each second a DC step of
// its own level, read back across the wrap of both histories.
TEST(LevelMeter, HistoriesReadBackAcrossTheirWrap)
{
    constexpr double fs = 100.0;
    constexpr std::size_t seconds = LevelMeter::kSecondHistory + 123;
    // The level climbs 1 dB per second and falls back 12 dB after 13 seconds, so neighbouring
    // seconds always differ by at least 1 dB.
    auto levelOf = [](std::size_t second) { return -40.0 + static_cast<double>(second % 13); };
    LevelMeter lm;
    lm.configure(fs, {0}, 1);
    ASSERT_EQ(lm.blockSamples, 10u);
    std::vector<float> x(100);
    for (std::size_t k = 0; k < seconds; ++k) {
        // DC whose mean square reads levelOf(k) dB against a full-scale sine.
        const double v = std::sqrt(std::pow(10.0, levelOf(k) / 10.0) / 2.0);
        std::fill(x.begin(), x.end(), static_cast<float>(v));
        lm.process(x.data(), x.size());
    }
    ASSERT_EQ(lm.secondCount, seconds);
    ASSERT_EQ(lm.blockCount, 10 * seconds);

    // The ages around 123 straddle the capacity: age 122 is the first second beyond it and age 123
    // the last that fitted before. The final age is the oldest second still kept.
    for (std::size_t age : {std::size_t(0), std::size_t(1), std::size_t(122), std::size_t(123),
                            std::size_t(124), std::size_t(5000), LevelMeter::kSecondHistory - 1}) {
        // Where the level falls by 12 dB, the second's maximum is its first sample, still near the
        // old level: 10 ms at 34.7 dB/s is the 0.35 dB taken off below.
        const std::size_t second = seconds - 1 - age;
        EXPECT_NEAR(lm.leqSecondHistory(0, Z, age), levelOf(second), 0.01) << age;
        // The highest Fast level: this second's, or the last one's as it decays at the step.
        EXPECT_NEAR(lm.maxSecondHistory(0, Z, age), std::max(levelOf(second), levelOf(second - 1) - 0.35), 0.05)
            << age;
    }
    // An age equal to the capacity would land on the newest entry again if it merely wrapped, so
    // it must be refused.
    EXPECT_TRUE(std::isnan(lm.leqSecondHistory(0, Z, LevelMeter::kSecondHistory)));
    EXPECT_TRUE(std::isnan(lm.maxSecondHistory(0, Z, LevelMeter::kSecondHistory)));

    // The last block of each second: Fast has all but settled on that second's
    // level (a slot off by one block or second reads 1 dB or more off).
    for (std::size_t age : {std::size_t(0), std::size_t(10), std::size_t(1230), std::size_t(1240),
                            LevelMeter::kBlockHistory - 10}) {
        EXPECT_NEAR(lm.fastHistory(0, Z, age), levelOf(seconds - 1 - age / 10), 0.1) << age;
    }
    EXPECT_TRUE(std::isnan(lm.fastHistory(0, Z, LevelMeter::kBlockHistory)));

    // The hour's Leq reads every block of the block history.
    double sum = 0.0;
    for (std::size_t k = seconds - 3600; k < seconds; ++k)
        sum += std::pow(10.0, levelOf(k) / 10.0);
    EXPECT_NEAR(lm.value(0, q(Leq, Z, 3600)), 10.0 * std::log10(sum / 3600.0), 0.01);
}

TEST(LevelMeter, OverloadFlagsAndWindows)
{
    LevelMeter lm;
    lm.configure(48000.0, {0}, 1);
    // Six blocks get past the five of warm-up, so the missing overload flag is due to the level
    // and not to the warm-up.
    std::vector<float> fine(4800 * 6, 0.9994f);
    for (std::size_t i = 1; i < fine.size(); i += 2)
        fine[i] = -0.9994f;
    lm.process(fine.data(), fine.size());
    EXPECT_FALSE(lm.channels[0].overloadSinceReset);
    EXPECT_FALSE(lm.overloadedWithin(0, 100));

    std::vector<float> square(fine.size() / 6);
    for (std::size_t i = 0; i < square.size(); ++i)
        square[i] = (i / 24) % 2 ? -1.0f : 1.0f;
    lm.process(square.data(), square.size());
    EXPECT_TRUE(lm.channels[0].overloadSinceReset);
    EXPECT_TRUE(lm.queuedBlocks(0)[0].overload);
    // The block that just closed is reached with a count of 2, not 1, and one further block moves
    // it out to 3, as the checks after the next call show.
    EXPECT_FALSE(lm.overloadedWithin(0, 1));
    EXPECT_TRUE(lm.overloadedWithin(0, 2));
    lm.resetStatistics();
    EXPECT_FALSE(lm.channels[0].overloadSinceReset);
    // The reset clears the flag kept since reset, but the look-back over recent blocks is
    // independent of it.
    EXPECT_TRUE(lm.overloadedWithin(0, 2));
    lm.process(fine.data(), 4800);
    EXPECT_FALSE(lm.overloadedWithin(0, 2));
    EXPECT_TRUE(lm.overloadedWithin(0, 3));
    EXPECT_FALSE(lm.queuedBlocks(0)[0].overload);

    // Overload during the warm-up is not counted.
    lm.configure(48000.0, {0}, 1);
    lm.process(square.data(), square.size());
    EXPECT_FALSE(lm.channels[0].overloadSinceReset);
    EXPECT_FALSE(lm.queuedBlocks(0)[0].overload);
}

TEST(LevelMeter, SlotWithoutInputReadsNothing)
{
    // Slot 1 watches input 3 of a two-input stream.
    LevelMeter lm;
    // Slot 1 names an input the stream does not have and slot 2 names none at all; both must
    // behave alike, without reading outside the frame.
    lm.configure(48000.0, {0, 3, -1}, 2);
    const auto x = interleave({sine(48000 * 2, 1000.0, 48000.0, 0.5), sine(48000 * 2, 100.0, 48000.0, 1.0)});
    EXPECT_EQ(lm.process(x.data(), 48000 * 2), 20u);
    for (int slot : {1, 2}) {
        for (int qty = 0; qty <= 5; ++qty)
            for (int w : {Z, A, C})
                EXPECT_TRUE(std::isnan(lm.value(slot, q(qty, w)))) << slot << " " << qty;
        EXPECT_TRUE(std::isnan(lm.value(slot, q(Leq, A, 10))));
        EXPECT_TRUE(std::isnan(lm.fastHistory(slot, A, 0)));
        EXPECT_TRUE(std::isnan(lm.leqSecondHistory(slot, A, 0)));
        EXPECT_TRUE(std::isnan(lm.maxSecondHistory(slot, A, 0)));
        EXPECT_FALSE(lm.overloadedWithin(slot, 100));
        // Its blocks still line up with the others, but carry no numbers.
        const auto& blocks = lm.queuedBlocks(slot);
        ASSERT_EQ(blocks.size(), 20u);
        for (const auto& b : blocks) {
            EXPECT_EQ(b.samples, 0u);
            EXPECT_FALSE(b.overload);
            for (int w : {Z, A, C}) {
                EXPECT_TRUE(std::isnan(b.meanSquare[w]));
                EXPECT_TRUE(std::isnan(b.fastMin[w]));
                EXPECT_TRUE(std::isnan(b.fastMax[w]));
                EXPECT_TRUE(std::isnan(b.peak[w]));
                EXPECT_TRUE(std::isnan(b.fastEnd[w]));
            }
        }
    }
    // The tone's rise from silence falls in the warm-up: after its 0.5 s Fast is within 0.1 dB of
    // the final -6.02 dB, so the minimum is not dragged down.
    EXPECT_NEAR(lm.value(0, q(Min, Z)), -6.02, 0.15);
    EXPECT_TRUE(std::isfinite(lm.queuedBlocks(0).back().fastMin[Z]));
}

TEST(LevelMeter, CallSizesDoNotChangeTheReadings)
{
    const std::size_t frames = 48000 * 3 + 1234;
    const auto x = interleave({noise(frames, 21, 0.2f), sine(frames, 250.0, 48000.0, 0.3), noise(frames, 22, 0.05f)});
    LevelMeter whole, pieces;
    whole.configure(48000.0, {2, 0, 1}, 3);
    pieces.configure(48000.0, {2, 0, 1}, 3);
    EXPECT_EQ(whole.process(x.data(), frames), 30u);
    std::mt19937 gen(5);
    std::size_t pos = 0, closed = 0, queued = 0;
    while (pos < frames) {
        // The length can be 0, which must close no block and leave the state alone, and up to
        // 8999, where one call can close two blocks.
        const std::size_t n = std::min<std::size_t>(frames - pos, gen() % 9000);
        const std::size_t made = pieces.process(x.data() + pos * 3, n);
        closed += made;
        // The queue holds the blocks of the latest call alone, so they have to be counted after
        // each call.
        queued += pieces.queuedBlocks(0).size();
        EXPECT_EQ(pieces.queuedBlocks(2).size(), made);
        pos += n;
    }
    EXPECT_EQ(closed, 30u);
    EXPECT_EQ(queued, 30u);
    // The 145234 frames make 30 blocks of 4800 with 1234 frames left in the open block.
    EXPECT_EQ(pieces.inBlock, 1234u);
    for (int slot = 0; slot < 3; ++slot) {
        for (int qty = 0; qty <= 5; ++qty)
            for (int w : {Z, A, C})
                // Sums over a block are taken per call, so only rounding may differ.
                EXPECT_NEAR(whole.value(slot, q(qty, w)), pieces.value(slot, q(qty, w)), 1e-9) << slot << qty << w;
        EXPECT_NEAR(whole.value(slot, q(Leq, A, 2)), pieces.value(slot, q(Leq, A, 2)), 1e-9);
        for (std::size_t age = 0; age < 30; ++age)
            EXPECT_EQ(whole.fastHistory(slot, C, age), pieces.fastHistory(slot, C, age));
        EXPECT_NEAR(whole.leqSecondHistory(slot, A, 1), pieces.leqSecondHistory(slot, A, 1), 1e-5);
    }
}
