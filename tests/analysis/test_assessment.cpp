/*
 * Checks the functions that turn measured levels, decays and transfer points into ratings. Small
 * helpers build ideal input, such as flat bands, decays with chosen times or a pure delay; a test
 * then disturbs a few values and compares the result with figures that can be worked out by hand.
 * Much of the checking is about limits: which bands count, how many are needed, and which value
 * wins. Where too little usable input is left, the expected result is NaN, zero, -1 or false, not
 * an estimate. The tests share no changing state, so their order does not matter.
 */
#include "analysis/assessment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zv::analysis;

namespace {

using Points = std::vector<std::pair<double, double>>;
const double kNaN = std::nan("");

// Centres are exact powers of two about 1 kHz, not the nominal numbers: step -10 gives 99.2 Hz for
// "100", step 4 gives 2519.8 Hz for "2500". The bounds are compared with these exact values, so a
// list from 40 Hz starts at 49.6 because 39.4 is too low.
std::vector<double> thirdOctaveCentres(double from, double to)
{
    std::vector<double> f;
    for (int i = -30; i <= 30; ++i) {
        const double c = 1000.0 * std::pow(2.0, i / 3.0);
        if (c >= from && c <= to)
            f.push_back(c);
    }
    return f;
}

// With the default bounds this gives 26 bands, 49.6 Hz to 16 kHz.
Points flatBands(double level, double from = 40.0, double to = 16000.0)
{
    Points p;
    for (double f : thirdOctaveCentres(from, to))
        p.emplace_back(f, level);
    return p;
}

// Takes nominal frequencies: 3 % is wide enough for 100 to find 99.2 and far less than the 26 %
// between neighbours, so at most one third-octave band changes. If no band is that near, nothing
// changes and nothing is reported.
void setLevel(Points& p, double near, double level)
{
    for (auto& [f, l] : p)
        if (std::abs(f / near - 1.0) < 0.03)
            l = level;
}

// An invalid fit keeps its seconds, which lets a test tell "measured but unreliable" from "no
// value".
DecayFit fit(double seconds, bool valid, bool limited = false)
{
    DecayFit f;
    f.seconds = seconds;
    f.r = valid ? 0.99 : 0.5;
    f.valid = valid;
    f.limitedByFilter = limited;
    return f;
}

// A time of 0 stands for no value and makes that fit invalid. The edges are half an octave either
// side, as 1000 gives 707 to 1414 Hz.
BandDecay band(double centre, double t20, double t30, double edt = 0.0, double d50 = 0.5)
{
    BandDecay b;
    b.centre = centre;
    b.lower = centre / std::sqrt(2.0);
    b.upper = centre * std::sqrt(2.0);
    b.t20 = fit(t20, t20 > 0);
    b.t30 = fit(t30, t30 > 0);
    b.edt = fit(edt, edt > 0);
    b.d50 = d50;
    return b;
}

} // namespace

TEST(Median, IgnoresNonFiniteValues)
{
    struct Case {
        std::vector<double> v;
        double median;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // An even count takes the mean of the middle two, so 1, 2, 3, 4 gives 2.5. NaN and infinity
    // are dropped before counting: 1, NaN, 3, inf leaves 1 and 3, hence 2.
    for (const Case& c : {Case {{3, 1, 2}, 2}, Case {{4, 1, 3, 2}, 2.5}, Case {{1, kNaN, 3, inf}, 2}, Case {{7}, 7}})
        EXPECT_DOUBLE_EQ(medianIgnoringNan(c.v), c.median);
    EXPECT_TRUE(std::isnan(medianIgnoringNan({})));
    EXPECT_TRUE(std::isnan(medianIgnoringNan({kNaN, -inf})));

    const std::vector<TransferPoint> pts = {{50, 0, 0, 0.1}, {100, 0, 0, 0.5}, {200, 0, 0, 0.7}, {1000, 0, 0, 0.9}};
    // The points at 100, 200 and 1000 Hz give 0.5, 0.7 and 0.9. Leaving out either end would give
    // 0.6 or 0.8 instead.
    EXPECT_DOUBLE_EQ(medianCoherence(pts, 100, 1000), 0.7); // both ends inclusive
    EXPECT_TRUE(std::isnan(medianCoherence(pts, 2000, 3000)));
}

// ---- spectrum ---------------------------------------------------------------

TEST(AssessSpectrum, TooFewPointsKeepDefaults)
{
    // Nine points, yet too few: 20, 30 and 17000 Hz lie outside the assessed range, and -300 and
    // NaN are no levels. That leaves 100, 1000, 2000 and 4000 Hz, which are not enough for a
    // reference.
    const Points p = {{20, 60}, {30, 60}, {100, 60}, {200, -300}, {500, kNaN}, {1000, 60}, {2000, 60}, {17000, 60},
                      {4000, 60}};
    const SpectrumAssessment a = assessSpectrum(p, 0.0);
    EXPECT_TRUE(std::isnan(a.reference));
    EXPECT_TRUE(std::isnan(a.maxDeviation));
    EXPECT_EQ(a.lowHz, 0.0);
    EXPECT_TRUE(a.peaks.empty());
}

TEST(AssessSpectrum, FlatAndTiltedSpectra)
{
    const SpectrumAssessment flat = assessSpectrum(flatBands(62.0), 0.0);
    EXPECT_DOUBLE_EQ(flat.reference, 62.0);
    EXPECT_DOUBLE_EQ(flat.maxDeviation, 0.0);
    EXPECT_DOUBLE_EQ(flat.minDeviation, 0.0);
    // The first band is 1000 x 2^(-13/3) = 49.61 Hz, the lowest centre above the 40 Hz bound of
    // flatBands.
    EXPECT_NEAR(flat.firstHz, 49.61, 0.01);
    EXPECT_NEAR(flat.lastHz, 16000.0, 0.01);
    EXPECT_TRUE(flat.lowIsFirst);
    EXPECT_TRUE(flat.highIsLast);
    EXPECT_EQ(flat.lowHz, flat.firstHz);
    EXPECT_EQ(flat.highHz, flat.lastHz);
    EXPECT_TRUE(flat.peaks.empty());
    EXPECT_TRUE(flat.dips.empty());

    // White noise rises 3 dB per octave; with tilt 3 it is flat.
    Points white;
    for (double f : thirdOctaveCentres(40, 16000))
        white.emplace_back(f, 50.0 + 3.0 * std::log2(f / 1000.0));
    // A reference of 50 dB also shows that the tilt turns about 1 kHz, where this noise has that
    // level. Left uncorrected, the levels run from 37 dB at 49.6 Hz to 62 dB at 16 kHz, which is
    // why the last check sees more than 10 dB.
    const SpectrumAssessment w = assessSpectrum(white, 3.0);
    EXPECT_NEAR(w.reference, 50.0, 1e-9);
    EXPECT_NEAR(w.maxDeviation, 0.0, 1e-9);
    EXPECT_NEAR(w.minDeviation, 0.0, 1e-9);
    EXPECT_TRUE(w.lowIsFirst && w.highIsLast);
    EXPECT_GT(assessSpectrum(white, 0.0).maxDeviation, 10.0);
}

// Five bands stand out, by 9, 11, 7, 10 and 8 dB. The three largest are chosen by height and then
// listed by frequency, so 9 comes before 11. The exact centres are 99.2, 252.0 and 2519.8 Hz,
// hence the tolerances.
TEST(AssessSpectrum, TopThreePeaksInFrequencyOrder)
{
    Points p = flatBands(60.0);
    const std::vector<std::pair<double, double>> peaks = {{100, 9}, {250, 11}, {630, 7}, {2500, 10}, {8000, 8}};
    for (auto [f, d] : peaks)
        setLevel(p, f, 60.0 + d);
    const SpectrumAssessment a = assessSpectrum(p, 0.0);
    ASSERT_EQ(a.peaks.size(), 3u);
    EXPECT_NEAR(a.peaks[0].frequency, 100.0, 2.0);
    EXPECT_DOUBLE_EQ(a.peaks[0].deviation, 9.0);
    EXPECT_NEAR(a.peaks[1].frequency, 250.0, 2.0);
    EXPECT_DOUBLE_EQ(a.peaks[1].deviation, 11.0);
    EXPECT_NEAR(a.peaks[2].frequency, 2500.0, 20.0);
    EXPECT_DOUBLE_EQ(a.peaks[2].deviation, 10.0);
    EXPECT_DOUBLE_EQ(a.maxDeviation, 11.0);
    EXPECT_TRUE(a.dips.empty());
}

// The usable range grows from 1 kHz both ways until a band lies more than 6 dB below the
// reference. Downwards it stops at 78.7 Hz (-10 dB), upwards at 5 kHz (-7 dB), so the last bands
// inside are 99.2 Hz and 4 kHz.
TEST(AssessSpectrum, RangeWalkStopsSixDecibelsDown)
{
    Points p = flatBands(60.0);
    for (auto& [f, l] : p)
        if (f < 90.0)
            l = 50.0; // the low end falls away
    setLevel(p, 5000.0, 53.0); // a deep dip above 1 kHz ends the range there
    setLevel(p, 1000.0, 53.5); // the start point belongs to the range whatever its level
    const SpectrumAssessment a = assessSpectrum(p, 0.0);
    EXPECT_DOUBLE_EQ(a.reference, 60.0);
    EXPECT_NEAR(a.lowHz, 100.0, 2.0);
    EXPECT_FALSE(a.lowIsFirst);
    EXPECT_NEAR(a.highHz, 4000.0, 40.0);
    EXPECT_FALSE(a.highIsLast);
    // The smallest deviation covers bands outside the range too, but dips are listed from inside
    // it: the -7 dB at 5 kHz and the -10 dB at the low end are missing from the list.
    EXPECT_DOUBLE_EQ(a.minDeviation, -10.0);
    ASSERT_EQ(a.dips.size(), 1u);
    EXPECT_NEAR(a.dips[0].frequency, 1000.0, 10.0);
    EXPECT_DOUBLE_EQ(a.dips[0].deviation, -6.5);
}

// ---- impulse ------------------------------------------------------------------

TEST(AssessImpulse, BroadbandOnly)
{
    // Without bands the result falls back on the broadband decay. Source 3 is its T30 and 4 its
    // T20, tried in that order; 0 means neither is valid, and time and class are then 0 as well.
    ImpulseAnalysis a;
    a.broadband.t30 = fit(1.2, true);
    a.broadband.t20 = fit(1.1, true);
    a.broadband.edt = fit(1.0, true);
    a.broadband.d50 = 0.42;
    a.broadband.dynamicRange = 55.0;
    a.directToReverberant = std::numeric_limits<double>::infinity();
    const ImpulseAssessment r = assessImpulse(a);
    EXPECT_EQ(r.reverbSource, 3);
    EXPECT_DOUBLE_EQ(r.reverbTime, 1.2);
    EXPECT_EQ(r.reverbClass, 3);
    EXPECT_DOUBLE_EQ(r.d50, 0.42);
    EXPECT_DOUBLE_EQ(r.dynamicRange, 55.0);
    // Curvature is how much longer T30 is than T20, in percent: 1.2 against 1.1 s gives about 9.1.
    EXPECT_NEAR(r.broadbandCurvature, (1.2 / 1.1 - 1.0) * 100.0, 1e-9);
    EXPECT_NEAR(r.edtRatio, 1.0 / 1.2, 1e-12);
    // An infinite ratio is reported as unknown, not passed on.
    EXPECT_TRUE(std::isnan(r.directToReverberant));
    EXPECT_TRUE(std::isnan(r.bassRatio));
    EXPECT_TRUE(std::isnan(r.curvature));
    EXPECT_EQ(r.sti, -1.0);
    EXPECT_EQ(r.stiClass, 0);

    a.broadband.t30.valid = false;
    EXPECT_EQ(assessImpulse(a).reverbSource, 4);
    a.broadband.t20.valid = false;
    const ImpulseAssessment none = assessImpulse(a);
    EXPECT_EQ(none.reverbSource, 0);
    EXPECT_EQ(none.reverbTime, 0.0);
    EXPECT_EQ(none.reverbClass, 0);
}

TEST(AssessImpulse, ClassLimits)
{
    // One number serves as both T30 and STI. A value on a limit belongs to the upper class: an STI
    // of 0.29 is class 1 and 0.3 is class 2, and 0.59 s is class 1 where 0.6 s is class 2.
    struct Case {
        double value;
        int reverbClass, stiClass;
    };
    for (const Case& c : {Case {0.0, 0, 1}, Case {0.29, 1, 1}, Case {0.3, 1, 2}, Case {0.45, 1, 3}, Case {0.59, 1, 3},
                          Case {0.6, 2, 4}, Case {0.75, 2, 5}, Case {1.0, 3, 5}, Case {1.6, 4, 5}, Case {2.4, 5, 5}}) {
        ImpulseAnalysis a;
        // Zero makes the fit invalid, so the reverberation class is 0, while an STI of 0 is still
        // a measured value and gets class 1.
        a.broadband.t30 = fit(c.value, c.value > 0);
        // STI ends at 1, so the longer times are capped before they are used for it.
        a.sti = std::min(c.value, 1.0);
        const ImpulseAssessment r = assessImpulse(a);
        EXPECT_EQ(r.reverbClass, c.reverbClass) << c.value;
        EXPECT_EQ(r.stiClass, c.stiClass) << c.value;
    }
}

TEST(AssessImpulse, FromBands)
{
    // Arguments after the centre are T20, T30, EDT and D50. The middle bands, 500 Hz and 1 kHz,
    // decide the main figures: T30 (1.3 + 1.1) / 2 = 1.2 s and D50 (0.4 + 0.6) / 2 = 0.5.
    ImpulseAnalysis a;
    a.bands = {band(62.5, 2.6, 0.0), band(125, 1.9, 2.0, 1.5), band(250, 1.6, 1.7), band(500, 1.2, 1.3, 1.1, 0.4),
               band(1000, 1.0, 1.1, 0.9, 0.6), band(2000, 0.8, 1.0), band(4000, 0.6, 0.65)};
    a.bands[6].edt = fit(0.3, false);                       // has a value, not valid
    a.bands[6].t20 = fit(0.5, false, true);                 // limited by the filter
    a.broadband = band(0, 1.0, 1.2, 1.0, 0.33);
    a.broadband.centre = 0;
    a.sti = 0.61;
    a.directToReverberant = -3.5;
    const ImpulseAssessment r = assessImpulse(a);
    EXPECT_EQ(r.reverbSource, 1);
    EXPECT_DOUBLE_EQ(r.reverbTime, 1.2);
    EXPECT_EQ(r.reverbClass, 3);
    // Counts the two 4 kHz fits that have seconds but are not valid. Fits of 0 s, like the missing
    // T30 at 62.5 Hz, do not count.
    EXPECT_EQ(r.unreliableCount, 2);
    EXPECT_EQ(r.filterLimitedBands, 1);
    // Bass ratio: the T30 at 125 and 250 Hz over the T30 at 500 Hz and 1 kHz, 3.7 / 2.4 = 1.54.
    EXPECT_NEAR(r.bassRatio, (2.0 + 1.7) / (1.3 + 1.1), 1e-12);
    // 62.5 Hz has only a T20 of 2.6 s: the longest low band.
    EXPECT_DOUBLE_EQ(r.lowLongest, 2.6);
    EXPECT_DOUBLE_EQ(r.lowLongestHz, 62.5);
    // Curvature: 2 kHz bends most (25 %).
    EXPECT_NEAR(r.curvature, 25.0, 1e-9);
    // 1.0 s against 0.8 s. The next largest is 10 % at 1 kHz.
    EXPECT_DOUBLE_EQ(r.curvatureHz, 2000.0);
    EXPECT_NEAR(r.broadbandCurvature, 20.0, 1e-9);
    EXPECT_FALSE(r.bassCurved); // the band curvature is above 10 %
    EXPECT_NEAR(r.edtRatio, (1.1 + 0.9) / (1.3 + 1.1), 1e-12);
    EXPECT_DOUBLE_EQ(r.d50, 0.5);
    EXPECT_DOUBLE_EQ(r.directToReverberant, -3.5);
    EXPECT_EQ(r.stiClass, 4);

    // Without valid T30 in the middle bands their T20 is used.
    a.bands[3].t30.valid = false;
    // One invalid T30 moves both middle bands to T20, giving (1.2 + 1.0) / 2 = 1.1 s; mixing the
    // kinds would give 1.15.
    const ImpulseAssessment t20 = assessImpulse(a);
    EXPECT_EQ(t20.reverbSource, 2);
    EXPECT_DOUBLE_EQ(t20.reverbTime, 1.1);

    // A D50 that is not known (a decay cut before 50 ms) gives no D50 at all.
    const double d50 = a.bands[3].d50;
    a.bands[3].d50 = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(assessImpulse(a).d50));
    // Put back so that the next step differs by the missing band alone.
    a.bands[3].d50 = d50;

    // A missing 1 kHz band sends it to the broadband values.
    a.bands.erase(a.bands.begin() + 4);
    const ImpulseAssessment missing = assessImpulse(a);
    EXPECT_EQ(missing.reverbSource, 3);
    EXPECT_DOUBLE_EQ(missing.d50, 0.33);
    EXPECT_TRUE(std::isnan(missing.bassRatio));
}

// Bands that are nearly straight but differ in length add up to a bent broadband decay. The bands
// bend by at most about 5.6 % (2 kHz) while the sum bends by 1.25 / 1.0, or 25 %, and the longest
// low band has 2.1 s. That combination sets bassCurved, which the test before this one leaves
// false.
TEST(AssessImpulse, BassCurvedDecay)
{
    ImpulseAnalysis a;
    a.bands = {band(125, 2.0, 2.1), band(250, 1.5, 1.55), band(500, 1.0, 1.02), band(1000, 1.0, 1.0),
               band(2000, 0.9, 0.95)};
    a.broadband = band(0, 1.0, 1.25);
    a.broadband.centre = 0;
    const ImpulseAssessment r = assessImpulse(a);
    EXPECT_EQ(r.reverbSource, 1);
    EXPECT_NEAR(r.broadbandCurvature, 25.0, 1e-9);
    EXPECT_LE(r.curvature, 10.0);
    EXPECT_DOUBLE_EQ(r.lowLongest, 2.1);
    EXPECT_TRUE(r.bassCurved);
}

// ---- spectrum comparison ---------------------------------------------------------

TEST(CompareSpectra, SpreadsBetweenPositions)
{
    const Points a = flatBands(60.0);
    // A single position has nothing to differ from, so the spreads are unknown, not zero.
    const SpectrumComparison one = compareSpectra({a});
    EXPECT_TRUE(std::isnan(one.overallSpread));
    EXPECT_TRUE(std::isnan(one.medianBandSpread));
    EXPECT_TRUE(std::isnan(one.maxBandSpread));
    EXPECT_EQ(one.maxSpreadHz, 0.0);

    const SpectrumComparison same = compareSpectra({a, a});
    EXPECT_DOUBLE_EQ(same.overallSpread, 0.0);
    EXPECT_DOUBLE_EQ(same.medianBandSpread, 0.0);
    EXPECT_DOUBLE_EQ(same.maxBandSpread, 0.0);
    // On a tie the lowest band is named. It is 125 Hz although the input starts at 49.6, so lower
    // bands are not compared.
    EXPECT_DOUBLE_EQ(same.maxSpreadHz, 125.0); // the first common band

    Points b = flatBands(63.0);
    setLevel(b, 1000.0, 67.0);
    // Level and shape are separated. The typical difference of 3 dB is the overall spread; with it
    // removed, 1 kHz still differs by 67 - 63 = 4 dB and the other bands by nothing, so the median
    // band spread is 0.
    const SpectrumComparison d = compareSpectra({a, b});
    EXPECT_DOUBLE_EQ(d.overallSpread, 3.0);
    EXPECT_DOUBLE_EQ(d.medianBandSpread, 0.0);
    EXPECT_DOUBLE_EQ(d.maxBandSpread, 4.0);
    EXPECT_NEAR(d.maxSpreadHz, 1000.0, 1e-9);

    // Fewer than five usable common bands.
    Points narrow = flatBands(60.0, 100.0, 300.0);
    EXPECT_TRUE(std::isnan(compareSpectra({narrow, narrow}).overallSpread));
}

// The shifted spectrum is at 90 dB, so using it would raise the overall spread to 30 instead of 66
// - 60 = 6. With it left out of the last pair, one spectrum remains and there is no result.
TEST(CompareSpectra, MisalignedSpectrumIsLeftOut)
{
    const Points a = flatBands(60.0);
    Points b = flatBands(66.0);
    Points shifted = flatBands(90.0);
    for (auto& p : shifted)
        p.first *= 1.01; // other frequencies: cannot be aligned
    const SpectrumComparison r = compareSpectra({a, shifted, b});
    EXPECT_DOUBLE_EQ(r.overallSpread, 6.0);
    EXPECT_DOUBLE_EQ(r.maxBandSpread, 0.0);
    EXPECT_TRUE(std::isnan(compareSpectra({a, shifted}).overallSpread));
}

// ---- transfer function ---------------------------------------------------------

namespace {

// A pure delay turns the phase by -360 x f x delay: 0.25 ms at 8 kHz gives -720 degrees before
// wrapping. Points are 1/24 octave apart and the magnitude is 0 dB throughout.
std::vector<TransferPoint> finePoints(double delayMs, double phaseOffset, double coherence)
{
    std::vector<TransferPoint> p;
    for (double f = 20.0; f <= 20000.0 * 1.0001; f *= std::pow(2.0, 1.0 / 24.0)) {
        double ph = phaseOffset - 360.0 * f * delayMs / 1000.0;
        ph = std::remainder(ph, 360.0); // wrapped to -180 .. 180
        p.push_back({f, 0.0, ph, coherence});
    }
    return p;
}

} // namespace

TEST(AssessTransfer, NoPointsKeepDefaults)
{
    const TransferAssessment r = assessTransfer({}, {});
    EXPECT_TRUE(std::isnan(r.coherenceMedian));
    EXPECT_FALSE(r.delayValid);
    EXPECT_EQ(r.reliableLowHz, 0.0);
}

TEST(AssessTransfer, DelayFromThePhaseSlope)
{
    // Unwrapping needs less than 180 degrees between neighbouring points. Near 16 kHz they are
    // about 455 Hz apart, so 0.8 ms turns the phase by about 131 degrees per step; a delay above
    // about 1.1 ms would be ambiguous with this spacing.
    for (double delay : {0.25, -0.1, 0.8}) {
        const TransferAssessment r = assessTransfer(finePoints(delay, 0.0, 0.95), {});
        EXPECT_TRUE(r.delayValid) << delay;
        EXPECT_NEAR(r.delayMs, delay, 1e-6);
        EXPECT_NEAR(r.phaseFromHz, 8000.0, 300.0);
        EXPECT_NEAR(r.phaseToHz, 16000.0, 400.0);
        // The unwrapped change over the fitted range, about -720 degrees for 0.25 ms between 8 and
        // 16 kHz.
        EXPECT_NEAR(r.phaseChange, -360.0 * delay / 1000.0 * (r.phaseToHz - r.phaseFromHz), 1e-6);
        EXPECT_FALSE(r.phaseFlat);
        EXPECT_DOUBLE_EQ(r.coherenceMedian, 0.95);
        EXPECT_NEAR(r.reliableLowHz, 20.0, 1e-9);
        EXPECT_GT(r.reliableHighHz, 19000.0);
    }

    const TransferAssessment inverted = assessTransfer(finePoints(0.0, 180.0, 0.9), {});
    EXPECT_TRUE(inverted.delayValid);
    EXPECT_TRUE(inverted.phaseFlat);
    EXPECT_TRUE(inverted.polarityInverted);
    // +180 and -180 are the same angle, so the sign is left open.
    EXPECT_NEAR(std::abs(inverted.meanPhase), 180.0, 1e-6);
    const TransferAssessment straight = assessTransfer(finePoints(0.0, 20.0, 0.9), {});
    EXPECT_TRUE(straight.phaseFlat);
    EXPECT_FALSE(straight.polarityInverted);
    EXPECT_NEAR(straight.meanPhase, 20.0, 1e-6);

    // The reliable range must reach 8 kHz.
    auto low = finePoints(0.25, 0.0, 0.9);
    // The phase is still a perfect line here; the low coherence above 7999 Hz alone must be enough
    // to refuse the delay.
    for (auto& p : low)
        if (p.frequency > 7999.0)
            p.coherence = 0.2;
    const TransferAssessment r = assessTransfer(low, {});
    EXPECT_LT(r.reliableHighHz, 8000.0);
    EXPECT_FALSE(r.delayValid);

    // Random phase does not fit a line.
    auto noisy = finePoints(0.25, 0.0, 0.9);
    // A fixed formula scatters the phase the same way on each run. Coherence stays at 0.9, so the
    // refusal comes from the poor line fit and not from the range.
    for (std::size_t i = 0; i < noisy.size(); ++i)
        noisy[i].phaseDeg = std::remainder(137.0 * static_cast<double>(i * i), 360.0);
    EXPECT_FALSE(assessTransfer(noisy, {}).delayValid);
}

TEST(AssessTransfer, CoherenceGapSplitsTheReliableRange)
{
    struct Case {
        double gapFrom, gapTo, low, high;
    };
    // Gaps wider than a third of an octave; the wider side wins, the lower on a tie.
    for (const Case& c : {Case {100.0, 200.0, 200.0, 20000.0}, Case {4000.0, 8000.0, 20.0, 4000.0},
                          Case {600.0, 1000.0, 20.0, 600.0}}) {
        auto p = finePoints(0.0, 0.0, 0.9);
        for (auto& q : p)
            if (q.frequency > c.gapFrom * 1.001 && q.frequency < c.gapTo * 0.999)
                q.coherence = 0.3;
        const TransferAssessment r = assessTransfer(p, {});
        EXPECT_NEAR(r.reliableLowHz / c.low, 1.0, 0.03) << c.gapFrom;
        EXPECT_NEAR(r.reliableHighHz / c.high, 1.0, 0.03) << c.gapFrom;
    }
    // Two runs of exactly equal width: the lower one.
    std::vector<TransferPoint> tie;
    // Each step of 1.25 is just under a third of an octave (1.26), so the points themselves do not
    // count as gaps. The weak points 7 to 9 leave a hole of 1.25^4 = 2.44, with six steps on
    // either side.
    for (int k = 0; k <= 16; ++k)
        tie.push_back({20.0 * std::pow(1.25, k), 0.0, 0.0, (k <= 6 || k >= 10) ? 0.9 : 0.1});
    const TransferAssessment t = assessTransfer(tie, {});
    EXPECT_DOUBLE_EQ(t.reliableLowHz, 20.0);
    EXPECT_DOUBLE_EQ(t.reliableHighHz, 20.0 * std::pow(1.25, 6));
    // A gap of less than a third keeps one range.
    auto p = finePoints(0.0, 0.0, 0.9);
    for (auto& q : p)
        if (q.frequency > 1000.0 && q.frequency < 1150.0)
            q.coherence = 0.3;
    EXPECT_NEAR(assessTransfer(p, {}).reliableLowHz, 20.0, 1e-9);
}

TEST(AssessTransfer, BandPeaksDipsAndCancellations)
{
    const auto fine = finePoints(0.0, 0.0, 0.95);
    // The band levels are passed beside the fine points. They sit at 2 dB, so the levels set below
    // are 2 dB away from the deviations expected: 10 gives +8 and -7 gives -9.
    std::vector<TransferPoint> bands;
    for (double f : thirdOctaveCentres(20, 20000))
        bands.push_back({f, 2.0, 0.0, 0.95});
    auto set = [&](double f, double db, double coh) {
        for (auto& b : bands)
            if (std::abs(b.frequency / f - 1.0) < 0.03) {
                b.magnitudeDb = db;
                b.coherence = coh;
            }
    };
    set(250, 10.0, 0.9);  // peak, +8
    set(4000, -7.0, 0.4); // dip, -9, coherence falls: a cancellation
    set(800, -5.0, 0.9);  // dip, -7, measured well
    set(25, 30.0, 0.9);   // below 31 Hz: not assessed
    const TransferAssessment r = assessTransfer(fine, bands);
    EXPECT_DOUBLE_EQ(r.levelMedian, 2.0);
    // Of the centres from 20 Hz up, 24.8 Hz is skipped and 31.25 Hz is the first assessed, so the
    // 30 dB there appears neither as a peak nor in maxDeviation.
    EXPECT_DOUBLE_EQ(r.firstHz, 31.25);
    EXPECT_NEAR(r.lastHz, 16000.0, 1.0);
    EXPECT_DOUBLE_EQ(r.maxDeviation, 8.0);
    EXPECT_DOUBLE_EQ(r.minDeviation, -7.0); // the -9 dB dip has low coherence
    ASSERT_EQ(r.peaks.size(), 1u);
    EXPECT_NEAR(r.peaks[0].frequency, 250.0, 3.0);
    EXPECT_FALSE(r.peaks[0].cancellation);
    // Both dips are listed, by frequency and not by depth; low coherence keeps a dip out of
    // minDeviation but not out of this list.
    ASSERT_EQ(r.dips.size(), 2u);
    EXPECT_NEAR(r.dips[0].frequency, 800.0, 10.0);
    EXPECT_FALSE(r.dips[0].cancellation);
    EXPECT_NEAR(r.dips[1].frequency, 4000.0, 40.0);
    EXPECT_DOUBLE_EQ(r.dips[1].deviation, -9.0);
    EXPECT_TRUE(r.dips[1].cancellation);
}

// ---- noise rating ------------------------------------------------------------------

TEST(NoiseRating, PublishedCurves)
{
    const std::vector<double> octaves = {63, 125, 250, 500, 1000, 2000, 4000, 8000};
    // NR curves as published (0.1 dB steps), 63 Hz .. 8 kHz.
    const std::vector<std::pair<int, std::vector<double>>> curves = {
        {20, {51.3, 39.4, 30.6, 24.3, 20.0, 16.8, 14.4, 12.6}},
        {30, {59.2, 48.1, 39.9, 34.0, 30.0, 27.0, 24.7, 22.9}},
        {40, {67.1, 56.8, 49.2, 43.8, 40.0, 37.1, 34.9, 33.2}},
        {50, {75.0, 65.5, 58.5, 53.5, 50.0, 47.3, 45.2, 43.5}},
        {60, {82.9, 74.2, 67.8, 63.2, 60.0, 57.4, 55.4, 53.8}},
    };
    for (const auto& [nr, levels] : curves) {
        Points below, above;
        for (std::size_t i = 0; i < octaves.size(); ++i) {
            below.emplace_back(octaves[i], levels[i] - 0.15);
            above.emplace_back(octaves[i], levels[i] + 0.15);
        }
        // The rating is the lowest whole curve that no band exceeds, so it rounds up: 0.15 dB over
        // curve 30 gives 31, not 30. The 0.15 is more than the rounding error of the published 0.1
        // dB steps.
        EXPECT_EQ(noiseRating(below), nr);
        EXPECT_EQ(noiseRating(above), nr + 1);
        // Each band on its own reaches the curve.
        for (std::size_t i = 0; i < octaves.size(); ++i) {
            // The other bands are at 0 dB, far below the curve, so one band alone sets the rating.
            Points one;
            for (std::size_t j = 0; j < octaves.size(); ++j)
                one.emplace_back(octaves[j], j == i ? levels[j] + 0.15 : 0.0);
            EXPECT_EQ(noiseRating(one), nr + 1) << nr << " at " << octaves[i];
        }
    }
}

TEST(NoiseRating, ExactCurveAndLimits)
{
    const std::vector<std::pair<double, std::pair<double, double>>> table = {
        {63, {35.5, 0.79}},   {125, {22.0, 0.87}},   {250, {12.0, 0.93}},  {500, {4.8, 0.974}},
        {1000, {0.0, 1.0}},   {2000, {-3.5, 1.015}}, {4000, {-6.1, 1.025}}, {8000, {-8.0, 1.03}}};
    Points exact, low;
    for (const auto& [f, ab] : table) {
        // Curve N at a band is a + b x N; at 63 Hz and N = 30 that is 35.5 + 23.7 = 59.2 dB.
        // Levels exactly on the curve must give 30, so a tiny floating point excess may not round
        // up to 31.
        exact.emplace_back(f, ab.first + ab.second * 30.0);
        low.emplace_back(f, ab.first - 5.0);
    }
    EXPECT_EQ(noiseRating(exact), 30);
    // Levels 5 dB under curve 0 give 0, not a negative rating, which keeps -1 free to mean "too
    // few bands".
    EXPECT_EQ(noiseRating(low), 0);
    EXPECT_EQ(noiseRating(Points(exact.begin(), exact.begin() + 4)), -1);
    // Unusable levels do not count; nominal 31.5 Hz or 16 kHz bands are not rated.
    Points holes = exact;
    holes[0].second = kNaN;
    holes[1].second = -300.0;
    holes[2].second = std::numeric_limits<double>::infinity();
    holes.emplace_back(16000.0, 90.0);
    holes.emplace_back(31.5, 90.0);
    // Five usable bands, 500 Hz to 8 kHz, are just enough. Were the 90 dB at 31.5 Hz or 16 kHz
    // rated, the result would be far higher; losing one more band below gives -1.
    EXPECT_EQ(noiseRating(holes), 30);
    holes[3].second = kNaN;
    EXPECT_EQ(noiseRating(holes), -1);
    // Frequencies within 3 % of the nominal band count.
    Points close = exact;
    // 1024 Hz is 2.4 % off. At 1 kHz the curve number equals the level, so 45 dB reads directly as
    // 45.
    close[4].first = 1024.0;
    close[4].second = 45.0;
    EXPECT_EQ(noiseRating(close), 45);
}

// ---- narrow peaks ----------------------------------------------------------------

TEST(FindNarrowPeaks, RequiredProminenceAndMains)
{
    // Neighbours are at 40 dB, so a band's prominence is its level less 40. The prominence needed
    // shrinks as frequency rises.
    Points bands = flatBands(40.0, 20.0, 20000.0);
    setLevel(bands, 100.0, 54.0);  // 14 dB: not enough below 130 Hz
    setLevel(bands, 160.0, 49.0);  // 9 dB: enough up to 420 Hz
    setLevel(bands, 500.0, 45.0);  // 5 dB: enough above 420 Hz
    setLevel(bands, 2000.0, 44.9); // just short
    setLevel(bands, 20000.0, 80.0); // last band: no upper neighbour
    Points fine;
    for (double f = 20.0; f < 20000.0; f *= std::pow(2.0, 1.0 / 48.0))
        fine.emplace_back(f, 30.0);
    fine.emplace_back(150.0, 60.0); // 3 x 50 Hz inside the 160 Hz band
    fine.emplace_back(523.0, 58.0);
    // The two tones were appended after the 30 dB floor; sorting puts the points back in frequency
    // order.
    std::sort(fine.begin(), fine.end());

    const auto peaks = findNarrowPeaks(bands, fine);
    ASSERT_EQ(peaks.size(), 2u);
    EXPECT_NEAR(peaks[0].bandHz, 157.5, 0.1);
    // The loudest fine point inside the band gives the exact frequency: 150 Hz lies within the
    // band of about 140 to 177 Hz.
    EXPECT_DOUBLE_EQ(peaks[0].peakHz, 150.0);
    EXPECT_DOUBLE_EQ(peaks[0].prominence, 9.0);
    EXPECT_TRUE(peaks[0].mains);
    EXPECT_NEAR(peaks[1].bandHz, 500.0, 5.0);
    EXPECT_DOUBLE_EQ(peaks[1].peakHz, 523.0);
    // 523 Hz is not close to a multiple of 50 or 60 Hz; the nearest are 500, 540 and 550.
    EXPECT_FALSE(peaks[1].mains);

    // One decibel more, 15 dB, is enough below 130 Hz, so this band joins the two found before.
    // Its centre is 99.2 Hz, and that still counts as 100 for the mains check.
    setLevel(bands, 100.0, 55.0);
    const auto more = findNarrowPeaks(bands, {});
    ASSERT_EQ(more.size(), 3u);
    EXPECT_NEAR(more[0].bandHz, 100.0, 1.0);
    EXPECT_DOUBLE_EQ(more[0].peakHz, more[0].bandHz); // no fine points: the band itself
    EXPECT_TRUE(more[0].mains);                       // 100 Hz = 2 x 50 Hz
}
