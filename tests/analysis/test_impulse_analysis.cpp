/*
 * Checks the impulse response analysis from its building blocks (line fit, decay fit, onset, band
 * filter) up to decay times, clarity, definition, speech transmission index and
 * direct-to-reverberant ratio. Most tests build a response with a chosen decay time and noise
 * floor and compare the results with closed forms for an exponential decay. The others pin down
 * what comes back when a value cannot be had: an invalid fit, NaN, -1 or a band left out.
 */
#include "analysis/impulse_analysis.h"
#include "analysis/fft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <thread>

using namespace zv::analysis;

namespace {

const double kLn10 = std::log(10.0);

// Energy exp(-6 ln10 t / T): 60 dB per T. With `signsOnly` the samples are
// +-envelope (energy envelope exact), else Gaussian noise under the envelope.
// A steady noise floor `floorDb` below the initial mean square is added.
std::vector<float> syntheticResponse(double fs, double T, double seconds, double floorDb, bool signsOnly,
                                     unsigned seed = 1, std::size_t lead = 0)
{
    std::mt19937 gen(seed);
    std::normal_distribution<double> gauss(0.0, 1.0);
    std::bernoulli_distribution coin(0.5);
    const std::size_t n = static_cast<std::size_t>(seconds * fs);
    // The envelope starts at a mean square of 1, so the floor is relative to that: floorDb = 60
    // gives a noise RMS of 0.001.
    const double noiseRms = std::sqrt(std::pow(10.0, -floorDb / 10.0));
    std::vector<float> y(lead + n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / fs;
        // This is the amplitude, hence 3 ln10 where the energy has 6 ln10. At t = T it is 0.001,
        // an energy of 1e-6 or -60 dB.
        const double env = std::exp(-3.0 * kLn10 * t / T);
        const double v = signsOnly ? (coin(gen) ? env : -env) : env * gauss(gen);
        // Noise is added from the start of the decay onwards. The lead samples before it stay
        // exactly zero, so the onset cannot fall among them.
        y[lead + i] = static_cast<float>(v + noiseRms * gauss(gen));
    }
    return y;
}

// Closed forms for a pure exponential energy decay.
double clarity(double T, double seconds)
{
    // The share of energy after the limit is L = 10^(-6 seconds / T), and early over late is (1 -
    // L) / L = 1 / L - 1. For T = 1 and 80 ms, 1 / L is 3.02, which gives about 3.05 dB.
    return 10.0 * std::log10(std::exp(6.0 * kLn10 * seconds / T) - 1.0);
}
// The share of the energy that arrives in the first 50 ms. For T = 1 it is 1 - 10^-0.3, about
// 0.499.
double definition(double T)
{
    return 1.0 - std::exp(-6.0 * kLn10 * 0.05 / T);
}

// Reads the bin nearest to f over the whole signal; 400 Hz in 65536 samples at 48 kHz is 546.13,
// so bin 546. The transform does not scale, so a unit impulse has magnitude 1 at every frequency
// and the result is directly the filter's gain.
double magnitudeAt(const std::vector<float>& y, double fs, double f)
{
    zv::dsp::RealFft fft(y.size());
    std::vector<std::complex<float>> Y(fft.bins());
    fft.forward(y.data(), Y.data());
    return std::abs(Y[static_cast<std::size_t>(std::lround(f * y.size() / fs))]);
}

} // namespace

// ---- building blocks -------------------------------------------------------

TEST(LinearFit, Cases)
{
    struct Case {
        std::vector<double> x, y;
        double slope, intercept, r;
    };
    // r carries no sign: the falling line also expects 1. Input that allows no line gives zeros in
    // all three members instead of a division by zero.
    const std::vector<Case> cases = {
        {{0, 1, 2, 3}, {1, 3, 5, 7}, 2.0, 1.0, 1.0},
        {{0, 1, 2, 3}, {0, -1, -2, -3}, -1.0, 0.0, 1.0},
        {{0, 1, 2}, {4, 4, 4}, 0.0, 4.0, 1.0}, // no spread in y: a perfect flat line
        {{0, 1, 2, 3}, {0, 1, 1, 0}, 0.0, 0.5, 0.0},
        {{1}, {1}, 0.0, 0.0, 0.0},          // too few points
        {{2, 2, 2}, {1, 2, 3}, 0.0, 0.0, 0.0}, // no spread in x
    };
    for (const auto& c : cases) {
        const LineFit f = linearFit(c.x, c.y);
        EXPECT_NEAR(f.slope, c.slope, 1e-12);
        EXPECT_NEAR(f.intercept, c.intercept, 1e-12);
        EXPECT_NEAR(f.r, c.r, 1e-12);
    }
    const LineFit noisy = linearFit({0, 1, 2, 3, 4}, {0, 1.2, 1.8, 3.1, 4.0});
    EXPECT_GT(noisy.r, 0.99);
    EXPECT_LT(noisy.r, 1.0);
}

TEST(FitDecay, RangesAndValidity)
{
    DecayCurve c;
    // The curve has one point per millisecond and ends at 1499 * -0.06 = -89.94 dB, which is why
    // the fit down to -95 dB further on finds no end.
    for (int i = 0; i < 1500; ++i)
        c.decayDb.push_back(static_cast<float>(-0.06 * i)); // 60 dB per second
    struct Case {
        double dynamicRange, a, b;
        bool valid;
    };
    // The range must reach some way below the end of the fit: for -25 dB, 35 is enough and 34 is
    // not, and for -35 dB, 44.9 is too little. The time is still computed when the fit is flagged
    // invalid.
    for (const Case& k : {Case {50, -5, -35, true}, Case {44.9, -5, -35, false}, Case {35, -5, -25, true},
                          Case {34, -5, -25, false}}) {
        c.dynamicRange = k.dynamicRange;
        const DecayFit f = fitDecay(c, k.a, k.b);
        EXPECT_NEAR(f.seconds, 1.0, 1e-4);
        EXPECT_NEAR(f.r, 1.0, 1e-9);
        EXPECT_EQ(f.valid, k.valid) << k.dynamicRange << " " << k.b;
        EXPECT_FALSE(f.limitedByFilter);
    }
    c.dynamicRange = 100;
    EXPECT_EQ(fitDecay(c, -5, -95).seconds, 0.0); // never reaches -95 dB
    // Only the last two points lie between the moment the curve passes -5 dB and the moment it
    // passes -35 dB, too few for a fit.
    c.decayDb = {0.0f, -30.0f, -40.0f};             // end found right after the start
    const DecayFit none = fitDecay(c, -5, -35);
    EXPECT_EQ(none.seconds, 0.0);
    EXPECT_FALSE(none.valid);
}

TEST(ImpulseOnset, FirstSampleWithin20Db)
{
    EXPECT_EQ(impulseOnset({}), 0u);
    // 20 dB below the peak of 1.0 is 0.1 in amplitude. 0.05 falls short, and -0.2 passes since the
    // sign does not matter, so the answer is index 2.
    EXPECT_EQ(impulseOnset({0.0f, 0.05f, -0.2f, 1.0f, 0.5f}), 2u);
    EXPECT_EQ(impulseOnset({0.0f, 0.0f, -1.0f}), 2u);
    // Silence has no peak to measure from and yields 0, as does an empty response.
    EXPECT_EQ(impulseOnset({0.0f, 0.0f}), 0u);
}

TEST(BandFilter, AdjacentBandsSumToUnity)
{
    const double fs = 48000.0;
    std::vector<float> x(1 << 16, 0.0f);
    x[x.size() / 2] = 1.0f; // room for the zero-phase ringing either side
    // The two bands share the edge at 400 Hz, where each passes half the amplitude. With zero
    // phase the halves add without cancelling, so neighbouring bands together restore the signal.
    const auto a = bandFilter(x, fs, 100.0, 400.0);
    const auto b = bandFilter(x, fs, 400.0, 1600.0);
    ASSERT_EQ(a.size(), x.size());
    EXPECT_NEAR(magnitudeAt(a, fs, 400.0), 0.5, 0.005);
    EXPECT_NEAR(magnitudeAt(b, fs, 400.0), 0.5, 0.005);
    std::vector<float> sum(x.size());
    for (std::size_t i = 0; i < x.size(); ++i)
        sum[i] = a[i] + b[i];
    // These frequencies lie on both sides of the shared edge, where one filter fades out as the
    // other fades in.
    for (double f : {290.0, 350.0, 400.0, 480.0, 560.0})
        EXPECT_NEAR(magnitudeAt(sum, fs, f), 1.0, 0.002) << f;
    EXPECT_NEAR(magnitudeAt(a, fs, 200.0), 1.0, 0.002);
    EXPECT_NEAR(magnitudeAt(a, fs, 1000.0), 0.0, 0.002);
    EXPECT_NEAR(magnitudeAt(b, fs, 50.0), 0.0, 0.002);
    // Zero phase: the filtered impulse is symmetric about the impulse.
    const std::size_t c = x.size() / 2;
    for (std::size_t k = 1; k < 2000; k += 97)
        EXPECT_NEAR(a[c - k], a[c + k], 1e-5);
    EXPECT_TRUE(bandFilter({}, fs, 100, 200).empty());
    // A lower edge above the upper one is no band, and the result is silence.
    for (float v : bandFilter(x, fs, 400.0, 100.0))
        ASSERT_EQ(v, 0.0f);
}

TEST(BandFilter, EdgesThatAreNoBandGiveZeros)
{
    const double fs = 48000.0;
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<float> x(4096, 0.0f);
    x[2048] = 1.0f;
    // An infinite upper edge, edges far above the sample rate and a NaN edge. Such values cannot
    // be turned into bin numbers, so the output must be zeros at the full input length.
    for (auto [lower, upper] : {std::pair{100.0, inf}, std::pair{1e300, 2e300}, std::pair{std::nan(""), 200.0}}) {
        const auto y = bandFilter(x, fs, lower, upper);
        ASSERT_EQ(y.size(), x.size());
        for (float v : y)
            ASSERT_EQ(v, 0.0f) << lower << " " << upper;
    }
}

TEST(FilterDecay, NarrowLowBandsRingLonger)
{
    // An octave at 62.5 Hz is about 44 Hz wide and one at 1 kHz about 707 Hz, 16 times as much.
    // Ringing time goes with the inverse of the width, so the factor of five asked for below
    // leaves ample room.
    const FilterDecay low = filterDecay(48000.0, 62.5 / std::sqrt(2.0), 62.5 * std::sqrt(2.0));
    const FilterDecay high = filterDecay(48000.0, 1000.0 / std::sqrt(2.0), 1000.0 * std::sqrt(2.0));
    EXPECT_GT(low.t20, 0.05);
    EXPECT_GT(low.t20, 5.0 * high.t20);
    EXPECT_GT(low.preRingSamples, high.preRingSamples);
    EXPECT_GT(high.preRingSamples, 0u);
    // 24000 samples are half a second at this rate, an upper bound on the ringing ahead of the
    // impulse.
    EXPECT_LT(low.preRingSamples, 24000u);
}

// ---- decay times, clarity and definition ---------------------------------

TEST(AnalyseImpulse, BroadbandExponentialDecayAgainstClosedForms)
{
    struct Case {
        double fs, T, floorDb;
        bool edtValid, t20Valid, t30Valid;
    };
    // The flags follow from the floor: 40 dB carries a fit down to -25 dB but not to -35 dB, 30 dB
    // leaves only the early decay time, and 15 dB leaves nothing valid.
    const std::vector<Case> cases = {
        {44100, 1.0, 60, true, true, true},   {48000, 0.5, 80, true, true, true},
        {96000, 1.5, 60, true, true, true},   {48000, 1.0, 40, true, true, false},
        {44100, 0.8, 40, true, true, false},  {96000, 1.0, 30, true, false, false},
        {48000, 0.6, 15, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fs " << c.fs << " T " << c.T << " floor " << c.floorDb);
        // Long enough to fall to the floor, plus at least half a second of plain noise from which
        // the floor can be told. For a 60 dB floor and T = 1 that makes 1 + 1 = 2 s.
        const double seconds = c.floorDb / 60.0 * c.T + std::max(0.5, c.T);
        const auto h = syntheticResponse(c.fs, c.T, seconds, c.floorDb, true);
        // With an empty list of bands only the broadband result is of interest; its centre of 0
        // tells it apart from a real band.
        const ImpulseAnalysis a = analyseImpulse(h, c.fs, {});
        const BandDecay& bb = a.broadband;
        EXPECT_EQ(bb.centre, 0.0);
        EXPECT_NEAR(bb.dynamicRange, c.floorDb, 1.5);
        EXPECT_EQ(bb.edt.valid, c.edtValid);
        EXPECT_EQ(bb.t20.valid, c.t20Valid);
        EXPECT_EQ(bb.t30.valid, c.t30Valid);
        if (c.floorDb >= 30) {
            EXPECT_NEAR(bb.edt.seconds, c.T, 0.03 * c.T);
        }
        if (c.floorDb >= 40) {
            // Also where T30 is flagged, the noise compensation keeps it near.
            EXPECT_NEAR(bb.t20.seconds, c.T, 0.03 * c.T);
            EXPECT_NEAR(bb.t30.seconds, c.T, 0.08 * c.T);
        }
        if (c.floorDb >= 60) {
            EXPECT_NEAR(bb.c50, clarity(c.T, 0.05), 0.1);
            EXPECT_NEAR(bb.c80, clarity(c.T, 0.08), 0.1);
            EXPECT_NEAR(bb.d50, definition(c.T), 0.005);
        }
        EXPECT_FALSE(bb.t20.limitedByFilter);
        // The response starts at full level, so the onset is the first sample.
        EXPECT_EQ(bb.curve.start, 0u);
        EXPECT_GT(bb.curve.end, 0u);
        EXPECT_LE(bb.curve.end, h.size());
        EXPECT_FALSE(bb.curve.decayDb.empty());
        EXPECT_FLOAT_EQ(bb.curve.decayDb[0], 0.0f);
    }
}

TEST(AnalyseImpulse, OctaveBandsOfDecayingNoise)
{
    const double fs = 48000.0, T = 1.0;
    const std::size_t lead = 2400; // 50 ms of silence before the response
    const auto h = syntheticResponse(fs, T, 2.5, 70, false, 3, lead);
    const ImpulseAnalysis a = analyseImpulseStandard(h, fs, 1);
    // Octaves from 62.5 Hz to 8 kHz, which puts 1 kHz at index 4.
    ASSERT_EQ(a.bands.size(), 8u);
    for (const BandDecay& b : a.bands) {
        SCOPED_TRACE(b.centre);
        EXPECT_NEAR(b.centre, std::sqrt(b.lower * b.upper), 1e-9);
        EXPECT_EQ(b.curve.start, impulseOnset(h)); // back in the coordinates of the response
        EXPECT_GT(b.dynamicRange, 65.0);
        EXPECT_TRUE(b.t20.valid);
        EXPECT_TRUE(b.t30.valid);
        // Random noise: the narrow low bands hold few modes, their values scatter.
        const double tol = b.centre < 400.0 ? 0.15 : 0.06;
        // The allowed error is wider below 400 Hz, 15 % instead of 6 %, because of that scatter.
        EXPECT_NEAR(b.t20.seconds, T, tol);
        EXPECT_NEAR(b.t30.seconds, T, tol);
        if (b.centre > 400.0) {
            EXPECT_NEAR(b.c80, clarity(T, 0.08), 1.5);
            EXPECT_NEAR(b.d50, definition(T), 0.1);
        }
    }
    EXPECT_NEAR(a.bands[4].centre, 1000.0, 1e-9);

    // The speech transmission index of a one-second decay in every band.
    EXPECT_NEAR(a.sti, 0.588, 0.02);
    EXPECT_NEAR(a.stipa, 0.588, 0.03);
    // A pure exponential decay lowers a modulation at frequency F to 1 / sqrt(1 + (2 pi F T /
    // 13.8)^2) whatever the octave, so the bands share one expected index. The two lowest are left
    // out of the comparison below, as narrow bands scatter more.
    ASSERT_EQ(a.mti.size(), 7u);
    for (std::size_t k = 2; k < 7; ++k)
        EXPECT_NEAR(a.mti[k], 0.588, 0.03) << k;
}

TEST(AnalyseImpulse, ShortDecaysAreLimitedByNarrowFilters)
{
    const double fs = 48000.0;
    // A decay of 30 ms is shorter than the ringing of the 62.5 Hz octave filter, whose own t20 is
    // above 50 ms in the FilterDecay test. That band would time its filter rather than the
    // response, so it is flagged and not valid, while the wide 4 kHz band still measures 30 ms.
    const auto h = syntheticResponse(fs, 0.03, 0.5, 80, false, 5);
    const ImpulseAnalysis a = analyseImpulseStandard(h, fs, 1);
    ASSERT_EQ(a.bands.size(), 8u);
    const BandDecay& low = a.bands[0]; // 62.5 Hz
    EXPECT_TRUE(low.t20.limitedByFilter);
    EXPECT_FALSE(low.t20.valid);
    const BandDecay& high = a.bands[6]; // 4 kHz
    EXPECT_FALSE(high.t20.limitedByFilter);
    EXPECT_NEAR(high.t20.seconds, 0.03, 0.006);
}

TEST(AnalyseImpulse, BandSetsAndSkippedBands)
{
    const auto h = syntheticResponse(48000.0, 0.4, 0.8, 60, false, 2);
    const ImpulseAnalysis thirds = analyseImpulseStandard(h, 48000.0, 3);
    // The steps run from -13 to +10 thirds of an octave around 1 kHz, which makes 24 bands from
    // about 49.6 Hz to 10.08 kHz, with 1 kHz at index 13.
    ASSERT_EQ(thirds.bands.size(), 24u);
    EXPECT_NEAR(thirds.bands.front().centre, 1000.0 * std::pow(2.0, -13.0 / 3.0), 1e-9);
    EXPECT_NEAR(thirds.bands.back().centre, 1000.0 * std::pow(2.0, 10.0 / 3.0), 1e-9);
    EXPECT_NEAR(thirds.bands[13].upper / thirds.bands[13].lower, std::pow(2.0, 1.0 / 3.0), 1e-12);

    // Dropped are the reversed pair, the lower edges of 0 and -10 Hz, and the band up to 0.476 *
    // 48000 = 22848 Hz, although that is still below half the sample rate. The two that remain
    // keep the order in which they were given, not sorted by frequency.
    const ImpulseAnalysis custom = analyseImpulse(
        h, 48000.0, {{400, 100}, {0, 100}, {-10, 100}, {1000, 2000}, {10000, 0.476 * 48000.0}, {500, 600}});
    ASSERT_EQ(custom.bands.size(), 2u);
    EXPECT_EQ(custom.bands[0].lower, 1000.0);
    EXPECT_EQ(custom.bands[0].upper, 2000.0);
    EXPECT_NEAR(custom.bands[0].centre, std::sqrt(2e6), 1e-9);
    EXPECT_EQ(custom.bands[1].lower, 500.0);

    // The 8 kHz octave (upper edge 11.3 kHz) needs more than 22.05 kHz.
    const auto h44 = syntheticResponse(44100.0, 0.4, 0.8, 60, false, 2);
    EXPECT_EQ(analyseImpulseStandard(h44, 44100.0, 1).bands.size(), 8u);
    const auto h22 = syntheticResponse(22050.0, 0.4, 0.8, 60, false, 2);
    // Half of 22.05 kHz is 11025 Hz, below the 11.3 kHz edge of the 8 kHz octave, so seven bands
    // remain. Without that octave there is no speech transmission index, which is reported as -1
    // with an empty mti.
    const ImpulseAnalysis low = analyseImpulseStandard(h22, 22050.0, 1);
    EXPECT_EQ(low.bands.size(), 7u);
    EXPECT_EQ(low.sti, -1.0);
    EXPECT_EQ(low.stipa, -1.0);
    EXPECT_TRUE(low.mti.empty());
}

TEST(AnalyseImpulse, EmptyAndSilentResponses)
{
    const ImpulseAnalysis empty = analyseImpulseStandard({}, 48000.0, 1);
    EXPECT_TRUE(empty.bands.empty());
    EXPECT_EQ(empty.sti, -1.0);
    EXPECT_EQ(empty.stipa, -1.0);
    EXPECT_EQ(empty.directToReverberant, 0.0);
    // The sample rate is recorded even when there is nothing to analyse.
    EXPECT_EQ(empty.broadband.curve.sampleRate, 48000.0);

    // Unlike an empty response, silence still gets its eight bands. Their energy is zero, so any
    // ratio or logarithm taken without a guard would come out infinite or NaN.
    const ImpulseAnalysis silent = analyseImpulseStandard(std::vector<float>(48000, 0.0f), 48000.0, 1);
    ASSERT_EQ(silent.bands.size(), 8u);
    auto check = [](const BandDecay& b) {
        for (const DecayFit* f : {&b.edt, &b.t20, &b.t30}) {
            EXPECT_EQ(f->seconds, 0.0);
            EXPECT_FALSE(f->valid);
        }
        EXPECT_EQ(b.dynamicRange, 0.0);
        // For silence the ratios must be finite numbers, whereas a response that ends too early
        // gives NaN (see the AnalyseBand test).
        EXPECT_TRUE(std::isfinite(b.c50));
        EXPECT_TRUE(std::isfinite(b.c80));
        EXPECT_TRUE(std::isfinite(b.d50));
        for (float v : b.curve.decayDb)
            EXPECT_TRUE(std::isfinite(v));
        for (float v : b.curve.energyDb)
            EXPECT_TRUE(std::isfinite(v));
    };
    check(silent.broadband);
    for (const auto& b : silent.bands)
        check(b);
    EXPECT_TRUE(std::isfinite(silent.directToReverberant));
    EXPECT_EQ(silent.sti, -1.0);
    EXPECT_TRUE(silent.mti.empty());

    // A sample rate that is not finite cannot be analysed: the defaults.
    const auto h = syntheticResponse(48000.0, 0.3, 0.3, 60, true);
    for (double fs : {std::numeric_limits<double>::infinity(), std::nan("")}) {
        const ImpulseAnalysis a = analyseImpulseStandard(h, fs, 1);
        EXPECT_TRUE(a.bands.empty()) << fs;
        EXPECT_EQ(a.directToReverberant, 0.0) << fs;
        EXPECT_EQ(a.sti, -1.0) << fs;
        EXPECT_TRUE(a.broadband.curve.decayDb.empty()) << fs;
    }
}

TEST(AnalyseBand, ShortResponses)
{
    const double fs = 48000.0;
    // Under 20 ms after the onset: no curves, and nothing known of the late energy.
    const auto tiny = syntheticResponse(fs, 0.05, 0.019, 80, true);
    // 19 ms at 48 kHz are 912 samples. The curve's end still reports the full length, although
    // both curves stay empty.
    const BandDecay t = analyseBand(tiny, fs, 0, 1000.0, 0.0);
    EXPECT_TRUE(t.curve.decayDb.empty());
    EXPECT_TRUE(t.curve.energyDb.empty());
    EXPECT_EQ(t.curve.end, tiny.size());
    EXPECT_EQ(t.dynamicRange, 0.0);
    EXPECT_EQ(t.t20.seconds, 0.0);
    EXPECT_TRUE(std::isnan(t.c50));
    EXPECT_TRUE(std::isnan(t.c80));
    EXPECT_TRUE(std::isnan(t.d50));

    // A decay that ends (at the response's end, or in the noise) before 50 or 80 ms
    // leaves the energy after that limit unknown: no value, never a guess.
    struct Case {
        const char* what;
        double T, seconds, floorDb;
        bool c50, c80; // known
    };
    // The noise cases follow from the time taken to reach the floor, floorDb / 60 * T. 25 dB at
    // 0.1 s takes 42 ms, so neither limit is reached; 30 dB at 0.12 s takes 60 ms, past 50 but not
    // 80; 60 dB at 0.12 s takes 120 ms, past both.
    const Case cases[] = {
        {"45 ms long", 0.05, 0.045, 80, false, false},
        {"65 ms long", 0.5, 0.065, 80, true, false},
        {"into noise 25 dB down at 0.1 s", 0.1, 1.0, 25, false, false},
        {"into noise 30 dB down at 0.12 s", 0.12, 1.0, 30, true, false},
        {"into noise 60 dB down at 0.12 s", 0.12, 1.0, 60, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto h = syntheticResponse(fs, c.T, c.seconds, c.floorDb, true);
        const BandDecay b = analyseBand(h, fs, 0, 0.0, 0.0);
        const double usable = double(b.curve.end - b.curve.start) / fs;
        // Confirms that the usable part of the curve really ends where the table assumes. The
        // extra millisecond keeps the comparison off the limit itself.
        EXPECT_EQ(usable > 0.051, c.c50) << usable;
        EXPECT_EQ(usable > 0.081, c.c80) << usable;
        EXPECT_EQ(std::isfinite(b.c50), c.c50) << b.c50;
        EXPECT_EQ(std::isfinite(b.d50), c.c50) << b.d50;
        EXPECT_EQ(std::isfinite(b.c80), c.c80) << b.c80;
        // What is known is the energy ratio of the curve itself.
        if (c.c50) {
            // The curve has one point per millisecond, so index 50 is the level left at 50 ms. As
            // a ratio, l50 is the share of energy still to come, and 1 - l50 is the definition.
            const double l50 = std::pow(10.0, b.curve.decayDb[50] / 10.0);
            EXPECT_NEAR(b.d50, 1.0 - l50, 1e-9);
            EXPECT_NEAR(b.c50, 10.0 * std::log10((1.0 - l50) / l50), 1e-6);
        }
        // The same through the whole analysis.
        const ImpulseAnalysis a = analyseImpulseStandard(h, fs, 1);
        EXPECT_EQ(std::isfinite(a.broadband.c80), c.c80);
    }

    // Energy before the onset counts as early energy.
    const auto h = syntheticResponse(fs, 1.0, 2.0, 80, true);
    const BandDecay plain = analyseBand(h, fs, 0, 0.0, 0.0);
    const BandDecay early = analyseBand(h, fs, 0, 0.0, plain.curve.totalEnergy);
    const double l = std::pow(10.0, plain.curve.decayDb[50] / 10.0);
    // The added early energy equals the total, so the whole doubles to 2 while the late part stays
    // l. With l near 0.5 for this one-second decay, the definition rises from about 0.5 to 0.75.
    EXPECT_NEAR(early.d50, (2.0 - l) / 2.0, 1e-9);
    EXPECT_GT(early.c50, plain.c50);
}

TEST(AnalyseImpulse, DirectToReverberant)
{
    const double fs = 48000.0;
    const std::size_t p = 4800;
    std::vector<float> h(static_cast<std::size_t>(1.5 * fs), 0.0f);
    h[p] = 1.0f;
    double reverberant = 0.0;
    std::mt19937 gen(9);
    std::bernoulli_distribution coin(0.5);
    // The tail starts 480 samples, or 10 ms, after the impulse at p. The gap keeps the two apart,
    // so the direct energy is that of the single unit sample.
    for (std::size_t i = p + 480; i < h.size(); ++i) {
        const double t = static_cast<double>(i - p) / fs;
        const double v = 0.05 * std::exp(-3.0 * kLn10 * t / 0.4);
        h[i] = static_cast<float>(coin(gen) ? v : -v);
        // Sums the values as stored in float, so the expected ratio matches the very samples that
        // are analysed.
        reverberant += static_cast<double>(h[i]) * h[i];
    }
    const ImpulseAnalysis a = analyseImpulse(h, fs, {});
    EXPECT_NEAR(a.directToReverberant, 10.0 * std::log10(1.0 / reverberant), 0.05);
}

TEST(AnalyseImpulse, ConcurrentAnalysesAgree)
{
    const auto h = syntheticResponse(48000.0, 0.3, 0.6, 60, false, 4);
    const ImpulseAnalysis ref = analyseImpulseStandard(h, 48000.0, 1);
    // Sized before the threads start, so each one assigns to its own element. The response is
    // shared, but the threads only read it.
    std::vector<ImpulseAnalysis> out(3);
    std::vector<std::thread> threads;
    for (auto& o : out)
        threads.emplace_back([&o, &h] { o = analyseImpulseStandard(h, 48000.0, 1); });
    for (auto& t : threads)
        t.join();
    for (const auto& o : out) {
        ASSERT_EQ(o.bands.size(), ref.bands.size());
        for (std::size_t i = 0; i < o.bands.size(); ++i) {
            // Exact equality, not a tolerance: the same input takes the same steps, so a
            // difference would point to state shared between the analyses.
            EXPECT_EQ(o.bands[i].t20.seconds, ref.bands[i].t20.seconds);
            EXPECT_EQ(o.bands[i].c80, ref.bands[i].c80);
        }
        EXPECT_EQ(o.sti, ref.sti);
    }
}
