/*
 * Reduces measured spectra, impulse responses and transfer functions to the few figures and
 * classes an assessment can quote. The functions keep no state between calls: each starts from a
 * result whose defaults stand for a value not computed, and leaves those defaults in place where
 * the data is too thin. The usual path is to drop unusable points, take a median as the reference
 * and measure deviations from it. Input has to arrive in ascending frequency, because neighbours
 * are compared by index and the first and last points are read as the limits of the range; nothing
 * here sorts it.
 */
#include "analysis/assessment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace zv::analysis {
namespace {

using LevelPoints = std::vector<std::pair<double, double>>;
// Mark for a missing value. Test it with isnan or isfinite, because NaN compares unequal even to
// itself.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The limit of -250 dB sits above the -300 dB that BandSet::levels writes for an empty or silent
// band, so such bands drop out here.
bool usable(double level)
{
    return std::isfinite(level) && level > -250.0;
}

// At most three, the largest absolute deviations, listed by frequency.
template <typename T>
void keepTopThree(std::vector<T>& items)
{
    // Stable sorting lets equal deviations keep their input order, so the choice of three does not
    // vary between runs. Deviations of 7, -9, 6 and 8 dB keep -9, 8 and 7.
    std::stable_sort(items.begin(), items.end(),
                     [](const T& a, const T& b) { return std::abs(a.deviation) > std::abs(b.deviation); });
    if (items.size() > 3)
        items.resize(3);
    std::stable_sort(items.begin(), items.end(), [](const T& a, const T& b) { return a.frequency < b.frequency; });
}

// Index of the value nearest to 1 kHz in octaves (first of equals).
template <typename F>
std::size_t nearestTo1k(std::size_t n, F frequencyAt)
{
    std::size_t best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < n; ++i) {
        // The logarithm makes distance a ratio: 500 Hz and 2000 Hz are both one octave away,
        // although they differ from 1000 Hz by 500 and 1000 Hz.
        const double d = std::abs(std::log2(frequencyAt(i) / 1000.0));
        // Strict comparison keeps the first of equals, and also passes over a NaN distance.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// Decay time of a band for the assessment: T30 when valid, else T20 when valid.
double bandTime(const BandDecay& b)
{
    if (b.t30.valid)
        return b.t30.seconds;
    if (b.t20.valid)
        return b.t20.seconds;
    return 0.0;
}

// The 3 % tolerance lets a nominal value find an exact band centre: 125.89 Hz against 125 Hz is
// off by 0.7 %. Neighbouring third-octave centres lie about 26 % apart, so they cannot be
// confused. The pointer refers into a.bands and lives only as long as that vector is unchanged.
const BandDecay* bandNear(const ImpulseAnalysis& a, double nominal)
{
    for (const auto& b : a.bands)
        if (b.centre > 0.0 && std::abs(b.centre / nominal - 1.0) < 0.03)
            return &b;
    return nullptr;
}

// Classes run from 1 to 5 and the limits must ascend. A value equal to a limit falls into the
// higher class: with limits 0.6, 1.0, 1.6 and 2.4, a value of 0.6 gives 2 and 2.4 gives 5. NaN is
// below no limit and would also give 5, so callers check the value first.
int classOf(double value, const std::array<double, 4>& limits)
{
    for (int i = 0; i < 4; ++i)
        if (value < limits[i])
            return i + 1;
    return 5;
}

} // namespace

// Takes its argument by value because it erases and sorts. Infinities are dropped along with NaN.
// An even count averages the two middle values, so 1, 2, 4 and 9 give 3; nothing left gives NaN.
double medianIgnoringNan(std::vector<double> values)
{
    values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return !std::isfinite(v); }),
                 values.end());
    if (values.empty())
        return kNaN;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// Both ends of the range are included. With no finite coherence inside it the result is NaN.
double medianCoherence(const std::vector<TransferPoint>& points, double fromHz, double toHz)
{
    std::vector<double> c;
    for (const auto& p : points)
        if (p.frequency >= fromHz && p.frequency <= toHz)
            c.push_back(p.coherence);
    return medianIgnoringNan(std::move(c));
}

SpectrumAssessment assessSpectrum(const LevelPoints& bandLevels, double tiltDbPerOctave)
{
    SpectrumAssessment r;
    std::vector<double> f, L;
    for (const auto& [freq, level] : bandLevels) {
        if (freq >= 39.0 && freq <= 16500.0 && usable(level)) {
            f.push_back(freq);
            // Takes the expected slope out, pivoting at 1 kHz, so that a spectrum following the
            // tilt becomes flat. With -3 dB per octave, a level of 67 dB at 2 kHz becomes 70 dB,
            // while 1 kHz is unchanged.
            L.push_back(level - std::log2(freq / 1000.0) * tiltDbPerOctave);
        }
    }
    const std::size_t n = f.size();
    // Fewer than five usable bands leave the whole result at its defaults.
    if (n < 5)
        return r;

    std::vector<double> mid;
    for (std::size_t i = 0; i < n; ++i)
        if (f[i] >= 500.0 && f[i] <= 4000.0)
            mid.push_back(L[i]);
    // The midrange sets the reference when it holds at least three bands; otherwise the median of
    // all bands stands in, so a sparse midrange cannot decide the zero line alone.
    r.reference = medianIgnoringNan(mid.size() >= 3 ? mid : L);
    r.firstHz = f.front();
    r.lastHz = f.back();
    std::vector<double> dev(n);
    for (std::size_t i = 0; i < n; ++i)
        dev[i] = L[i] - r.reference;
    // The extremes cover all usable bands, including those outside the range found below.
    r.maxDeviation = *std::max_element(dev.begin(), dev.end());
    r.minDeviation = *std::min_element(dev.begin(), dev.end());

    // The usable range grows outwards from the band nearest 1 kHz and stops before the first band
    // 6 dB or more under the reference. A band beyond such a hole stays outside even if it is loud
    // again. The starting band itself is not tested, so the range holds at least one band.
    const std::size_t start = nearestTo1k(n, [&](std::size_t i) { return f[i]; });
    std::size_t low = start, high = start;
    while (low > 0 && dev[low - 1] > -6.0)
        --low;
    while (high + 1 < n && dev[high + 1] > -6.0)
        ++high;
    r.lowHz = f[low];
    r.highHz = f[high];
    // When set, the range reached the edge of the data rather than a drop in level, so the true
    // limit may lie further out.
    r.lowIsFirst = low == 0;
    r.highIsLast = high == n - 1;

    for (std::size_t i = 0; i < n; ++i) {
        if (f[i] < r.lowHz || f[i] > r.highHz)
            continue;
        // Neighbours are looked up in the full list, not just inside the range, so a band at the
        // range limit is still compared with the one beyond it. A missing neighbour or an equal
        // one does not rule a peak out.
        const bool hasLeft = i > 0, hasRight = i + 1 < n;
        if (dev[i] >= 6.0 && !(hasLeft && L[i - 1] > L[i]) && !(hasRight && L[i + 1] > L[i]))
            r.peaks.push_back({f[i], dev[i]});
        if (dev[i] <= -6.0 && !(hasLeft && L[i - 1] < L[i]) && !(hasRight && L[i + 1] < L[i]))
            r.dips.push_back({f[i], dev[i]});
    }
    keepTopThree(r.peaks);
    keepTopThree(r.dips);
    return r;
}

// Looks up the octave-spaced bands once and derives each figure from whichever of them exist. The
// reverberation time comes first, because its source and value feed the test for curved bass decay
// further down.
ImpulseAssessment assessImpulse(const ImpulseAnalysis& a)
{
    ImpulseAssessment r;
    r.dynamicRange = a.broadband.dynamicRange;
    for (const auto& b : a.bands) {
        // A positive time without the valid flag is a fit that produced a number which cannot be
        // relied on. A time of zero is not counted. One band can add up to three.
        for (const DecayFit* fit : {&b.edt, &b.t20, &b.t30})
            if (fit->seconds > 0.0 && !fit->valid)
                ++r.unreliableCount;
        if (b.edt.limitedByFilter || b.t20.limitedByFilter || b.t30.limitedByFilter)
            ++r.filterLimitedBands;
    }

    const BandDecay* b125 = bandNear(a, 125.0);
    const BandDecay* b250 = bandNear(a, 250.0);
    const BandDecay* b500 = bandNear(a, 500.0);
    const BandDecay* b1k = bandNear(a, 1000.0);
    const BandDecay* b2k = bandNear(a, 2000.0);

    // Sources are tried from best to weakest, and both mid bands must offer the same kind of fit
    // so that T20 and T30 are never averaged together. If 500 Hz has a valid T30 but 1 kHz only a
    // T20, the second branch is used, provided that 500 Hz has a valid T20 too.
    if (b500 && b1k && b500->t30.valid && b1k->t30.valid) {
        r.reverbSource = 1;
        r.reverbTime = 0.5 * (b500->t30.seconds + b1k->t30.seconds);
    } else if (b500 && b1k && b500->t20.valid && b1k->t20.valid) {
        r.reverbSource = 2;
        r.reverbTime = 0.5 * (b500->t20.seconds + b1k->t20.seconds);
    } else if (a.broadband.t30.valid) {
        r.reverbSource = 3;
        r.reverbTime = a.broadband.t30.seconds;
    } else if (a.broadband.t20.valid) {
        r.reverbSource = 4;
        r.reverbTime = a.broadband.t20.seconds;
    }
    // Without a time the class stays 0, which classOf never returns. A time of 1.2 s lies below
    // 1.6 and gives class 3.
    if (r.reverbTime > 0.0)
        r.reverbClass = classOf(r.reverbTime, {0.6, 1.0, 1.6, 2.4});

    if (b125 && b250 && b500 && b1k) {
        const double t125 = bandTime(*b125), t250 = bandTime(*b250), t500 = bandTime(*b500), t1k = bandTime(*b1k);
        // All four times must exist, since a zero from bandTime would distort the ratio or divide
        // by zero. For 1.2, 1.0, 0.8 and 0.8 s the result is 2.2 / 1.6 = 1.375.
        if (t125 > 0.0 && t250 > 0.0 && t500 > 0.0 && t1k > 0.0)
            r.bassRatio = (t125 + t250) / (t500 + t1k);
    }

    for (const auto& b : a.bands) {
        if (!(b.centre > 0.0) || b.centre > 260.0)
            continue;
        const double t = bandTime(b);
        // The negated comparison is deliberate in effect: lowLongest starts as NaN, t <= NaN is
        // false, and so the first time is accepted. Written as t > lowLongest it would never
        // accept one. Equal times keep the earlier band.
        if (t > 0.0 && !(t <= r.lowLongest)) {
            r.lowLongest = t;
            r.lowLongestHz = b.centre;
        }
    }

    for (const BandDecay* b : {b500, b1k, b2k}) {
        if (!b || !b->t20.valid || !b->t30.valid || !(b->t20.seconds > 0.0))
            continue;
        // Percentage by which T30 exceeds T20; 1.1 s against 1.0 s gives 10. The value largest in
        // size wins but keeps its sign, so a T30 shorter than T20 is reported as negative.
        const double c = (b->t30.seconds / b->t20.seconds - 1.0) * 100.0;
        if (std::isnan(r.curvature) || std::abs(c) > std::abs(r.curvature)) {
            r.curvature = c;
            r.curvatureHz = b->centre;
        }
    }

    const BandDecay& bb = a.broadband;
    if (bb.t20.valid && bb.t30.valid && bb.t20.seconds > 0.0) {
        r.broadbandCurvature = (bb.t30.seconds / bb.t20.seconds - 1.0) * 100.0;
        // Set when the broadband decay bends by more than 10 % while the mid bands do not, and a
        // low band decays over 1.3 times longer than the mid bands. Sources 1 and 2 are required
        // because only they take reverbTime from 500 Hz and 1 kHz; a broadband time would already
        // contain the bass.
        r.bassCurved = r.broadbandCurvature > 10.0 && (std::isnan(r.curvature) || r.curvature <= 10.0)
                       && r.reverbTime > 0.0 && (r.reverbSource == 1 || r.reverbSource == 2)
                       && std::isfinite(r.lowLongest) && r.lowLongest > 1.3 * r.reverbTime;
    }

    // Each band divides by its own T30 or T20, whichever bandTime picks. The broadband figures
    // step in only when the mid bands cannot supply both parts of the ratio.
    if (b500 && b1k && b500->edt.valid && b1k->edt.valid && bandTime(*b500) > 0.0 && bandTime(*b1k) > 0.0) {
        r.edtRatio = (b500->edt.seconds + b1k->edt.seconds) / (bandTime(*b500) + bandTime(*b1k));
    } else if (bb.edt.valid && bandTime(bb) > 0.0) {
        r.edtRatio = bb.edt.seconds / bandTime(bb);
    }

    // An infinite ratio is turned into NaN, so readers have one mark for a missing value to check.
    r.directToReverberant = std::isfinite(a.directToReverberant) ? a.directToReverberant : kNaN;
    r.sti = a.sti;
    // A negative index means none was computed, and the class then stays 0.
    if (a.sti >= 0.0)
        r.stiClass = classOf(a.sti, {0.3, 0.45, 0.6, 0.75});
    r.d50 = (b500 && b1k) ? 0.5 * (b500->d50 + b1k->d50) : bb.d50;
    return r;
}

// Separates how far the spectra differ in overall level from how far they differ in shape. Each
// spectrum is reduced to its own median first, so one that is merely louder throughout adds to
// overallSpread and nothing to the band spreads.
SpectrumComparison compareSpectra(const std::vector<LevelPoints>& spectra)
{
    SpectrumComparison r;
    if (spectra.size() < 2)
        return r;
    std::vector<double> common;
    const LevelPoints& first = spectra.front();
    for (std::size_t i = 0; i < first.size(); ++i) {
        const double f = first[i].first;
        if (!(f >= 120.0 && f <= 8500.0))
            continue;
        bool all = true;
        // This first pass compares rows by position only: row i must exist and be usable in every
        // spectrum. Whether the rows carry the same frequency is settled in the next pass.
        for (const auto& s : spectra)
            all = all && i < s.size() && usable(s[i].second);
        if (all)
            common.push_back(f);
    }
    if (common.size() < 5)
        return r;

    // Spectra are paired by exact frequency; one that lacks a common frequency,
    // or lists it twice, cannot be aligned and stays out.
    std::vector<std::vector<double>> levels;
    for (const auto& s : spectra) {
        std::vector<double> v(common.size(), kNaN);
        bool aligned = true;
        for (std::size_t j = 0; j < common.size() && aligned; ++j) {
            int matches = 0;
            for (const auto& [f, level] : s) {
                if (f == common[j]) {
                    ++matches;
                    v[j] = level;
                }
            }
            aligned = matches == 1 && usable(v[j]);
        }
        if (aligned)
            levels.push_back(std::move(v));
    }
    if (levels.size() < 2)
        return r;

    std::vector<double> medians;
    for (const auto& v : levels)
        medians.push_back(medianIgnoringNan(v));
    r.overallSpread = *std::max_element(medians.begin(), medians.end())
                      - *std::min_element(medians.begin(), medians.end());

    std::vector<double> spreads(common.size());
    for (std::size_t j = 0; j < common.size(); ++j) {
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        for (std::size_t s = 0; s < levels.size(); ++s) {
            // With medians of 70 and 76 dB, band levels of 68 and 75 dB become -2 and -1, a spread
            // of 1 dB, although the raw levels differ by 7.
            const double d = levels[s][j] - medians[s];
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        spreads[j] = hi - lo;
    }
    r.medianBandSpread = medianIgnoringNan(spreads);
    // Spreads cannot be negative, so starting at -1 makes the first band count even when all
    // spreads are zero.
    r.maxBandSpread = -1.0;
    for (std::size_t j = 0; j < spreads.size(); ++j) {
        if (spreads[j] > r.maxBandSpread) {
            r.maxBandSpread = spreads[j];
            r.maxSpreadHz = common[j];
        }
    }
    return r;
}

// Works in three stages: the range of good coherence is found in the fine points, the phase slope
// is fitted at its upper end, and the band levels are judged inside it. Without a reliable range
// the later stages are skipped.
TransferAssessment assessTransfer(const std::vector<TransferPoint>& fine, const std::vector<TransferPoint>& bands)
{
    TransferAssessment r;
    if (fine.empty())
        return r;
    r.coherenceMedian = medianCoherence(fine, 100.0, 10000.0);
    r.coherenceLow = medianCoherence(fine, 100.0, 1000.0);
    r.coherenceHigh = medianCoherence(fine, 2000.0, 10000.0);

    // Longest run (in octaves) of well-measured points without a gap wider than a third.
    const double third = std::pow(2.0, 1.0 / 3.0);
    bool haveBest = false, haveRun = false;
    double bestLow = 0.0, bestHigh = 0.0, runLow = 0.0, previous = 0.0;
    for (const auto& p : fine) {
        // A point of low coherence is passed over without ending the run. Only the distance to the
        // next good point decides, so a narrow dropout is bridged and one wider than a third of an
        // octave starts a new run.
        if (!(p.frequency >= 20.0 && p.frequency <= 20000.0) || !std::isfinite(p.coherence) || p.coherence < 0.5)
            continue;
        if (!haveRun || p.frequency > previous * third)
            runLow = p.frequency;
        haveRun = true;
        previous = p.frequency;
        // Width is compared as a logarithm, so 100 to 400 Hz beats 5000 to 10000 Hz. The haveBest
        // test comes first because bestLow is still zero for the first point.
        if (!haveBest || std::log2(p.frequency / runLow) > std::log2(bestHigh / bestLow)) {
            bestLow = runLow;
            bestHigh = p.frequency;
            haveBest = true;
        }
    }
    // A run of a single point has no width and leaves the reliable range at zero.
    if (haveBest && bestLow > 0.0 && bestHigh > bestLow) {
        r.reliableLowHz = bestLow;
        r.reliableHighHz = bestHigh;
    }

    if (r.reliableHighHz >= 8000.0) {
        // The fit uses the top octave of the reliable range, ending at 16 kHz at most: a limit of
        // 10 kHz gives 5 to 10 kHz, and 20 kHz gives 8 to 16 kHz.
        const double top = std::min(16000.0, r.reliableHighHz);
        const double bottom = std::max(4000.0, top / 2.0);
        if (top >= 1.9 * bottom) {
            std::vector<double> f, ph, w;
            double offset = 0.0;
            for (const auto& p : fine) {
                if (p.frequency < bottom || p.frequency > top || !std::isfinite(p.phaseDeg)
                    || !std::isfinite(p.coherence) || p.coherence < 0.5)
                    continue;
                // Unwraps the phase by adding whole turns until the step from the previous kept
                // point is at most half a turn. After 170 degrees, a reading of -170 gets an
                // offset of 360 and becomes 190. The offset carries on to later points.
                if (!ph.empty())
                    offset -= 360.0 * std::round((p.phaseDeg + offset - ph.back()) / 360.0);
                f.push_back(p.frequency);
                ph.push_back(p.phaseDeg + offset);
                w.push_back(p.coherence);
            }
            if (f.size() >= 8) {
                // Straight line through phase over frequency by least squares, weighted by
                // coherence. Centring on the weighted means first keeps the sums small. Each
                // weight is at least 0.5, so sw cannot be zero.
                double sw = 0.0, mf = 0.0, mp = 0.0;
                for (std::size_t i = 0; i < f.size(); ++i) {
                    sw += w[i];
                    mf += w[i] * f[i];
                    mp += w[i] * ph[i];
                }
                mf /= sw;
                mp /= sw;
                double num = 0.0, den = 0.0;
                for (std::size_t i = 0; i < f.size(); ++i) {
                    num += w[i] * (f[i] - mf) * (ph[i] - mp);
                    den += w[i] * (f[i] - mf) * (f[i] - mf);
                }
                // Zero when all points share one frequency, where no slope exists.
                if (den > 0.0) {
                    const double slope = num / den;
                    double res = 0.0, s = 0.0, c = 0.0;
                    for (std::size_t i = 0; i < f.size(); ++i) {
                        const double e = ph[i] - (mp + slope * (f[i] - mf));
                        res += w[i] * e * e;
                        const double rad = ph[i] * std::numbers::pi / 180.0;
                        s += w[i] * std::sin(rad);
                        c += w[i] * std::cos(rad);
                    }
                    // A weighted scatter above 45 degrees rms means that the phase does not follow
                    // a line, and no delay is reported.
                    if (std::sqrt(res / sw) <= 45.0) {
                        r.delayValid = true;
                        r.phaseFromHz = f.front();
                        r.phaseToHz = f.back();
                        // A pure delay turns the phase by -360 degrees per Hz for each second, so
                        // a slope of -0.36 degrees per Hz is 1 ms.
                        r.delayMs = -slope / 360.0 * 1000.0;
                        r.phaseChange = slope * (f.back() - f.front());
                        // The mean is taken over directions, not angles, so 179 and -179 degrees
                        // average to 180 rather than 0.
                        r.meanPhase = std::atan2(s, c) * 180.0 / std::numbers::pi;
                        r.phaseFlat = std::abs(r.phaseChange) <= 90.0;
                        double wrapped = std::fmod(r.meanPhase + 180.0, 360.0);
                        if (wrapped < 0.0)
                            wrapped += 360.0;
                        // wrapped - 180 is the mean phase brought into -180 to 180, so a mean
                        // within 45 degrees of half a turn counts as inverted. The phase must be
                        // flat as well, because with a remaining delay the mean depends on the
                        // frequencies covered.
                        r.polarityInverted = r.phaseFlat && std::abs(wrapped - 180.0) > 135.0;
                    }
                }
            }
        }
    }

    if (r.reliableLowHz > 0.0) {
        // Holds pointers into the caller's bands. Points of low coherence stay in this list, since
        // they serve as neighbours and may be dips, but the median, the extremes and the peaks
        // leave them out.
        std::vector<const TransferPoint*> kept;
        const double lo = std::max(31.0, r.reliableLowHz), hi = std::min(16500.0, r.reliableHighHz);
        for (const auto& p : bands)
            if (p.frequency >= lo && p.frequency <= hi && std::isfinite(p.magnitudeDb))
                kept.push_back(&p);
        std::vector<double> mid, all;
        for (const TransferPoint* p : kept) {
            // Written as a negation so that a NaN coherence is rejected too.
            if (!(p->coherence >= 0.5))
                continue;
            all.push_back(p->magnitudeDb);
            if (p->frequency >= 500.0 && p->frequency <= 4000.0)
                mid.push_back(p->magnitudeDb);
        }
        r.levelMedian = medianIgnoringNan(mid.size() >= 3 ? mid : all);
        if (std::isfinite(r.levelMedian) && kept.size() >= 3) {
            r.firstHz = kept.front()->frequency;
            r.lastHz = kept.back()->frequency;
            for (const TransferPoint* p : kept) {
                if (!(p->coherence >= 0.5))
                    continue;
                const double d = p->magnitudeDb - r.levelMedian;
                r.maxDeviation = std::isnan(r.maxDeviation) ? d : std::max(r.maxDeviation, d);
                r.minDeviation = std::isnan(r.minDeviation) ? d : std::min(r.minDeviation, d);
            }
            for (std::size_t i = 0; i < kept.size(); ++i) {
                const TransferPoint& p = *kept[i];
                const double d = p.magnitudeDb - r.levelMedian;
                const TransferPoint* left = i > 0 ? kept[i - 1] : nullptr;
                const TransferPoint* right = i + 1 < kept.size() ? kept[i + 1] : nullptr;
                if (d >= 6.0 && p.coherence >= 0.5 && !(left && left->magnitudeDb > p.magnitudeDb)
                    && !(right && right->magnitudeDb > p.magnitudeDb))
                    r.peaks.push_back({p.frequency, d, p.coherence, false});
                // Unlike a peak, a dip needs no minimum coherence: cancellation leaves little
                // signal at that frequency, and low coherence is part of its pattern.
                if (d <= -6.0 && !(left && left->magnitudeDb < p.magnitudeDb)
                    && !(right && right->magnitudeDb < p.magnitudeDb)) {
                    // Either coherence is low outright or it falls clearly below the usual level:
                    // a median of 0.95 and 0.78 at the dip differ by 0.17, which is enough.
                    const bool cancellation = p.coherence < 0.6
                                              || (std::isfinite(r.coherenceMedian)
                                                  && r.coherenceMedian - p.coherence > 0.15);
                    r.dips.push_back({p.frequency, d, p.coherence, cancellation});
                }
            }
            keepTopThree(r.peaks);
            keepTopThree(r.dips);
        }
    }
    return r;
}

// Each curve gives the band level as a + b * rating. Solving for the rating and keeping the
// largest lets the worst band decide: 44 dB at 500 Hz gives (44 - 4.8) / 0.974 = 40.2, rounded up
// to 41.
int noiseRating(const LevelPoints& octaveLevels)
{
    struct Curve {
        double band, a, b;
    };
    static constexpr std::array<Curve, 8> kCurves = {{
        {63.0, 35.5, 0.79},
        {125.0, 22.0, 0.87},
        {250.0, 12.0, 0.93},
        {500.0, 4.8, 0.974},
        {1000.0, 0.0, 1.0},
        {2000.0, -3.5, 1.015},
        {4000.0, -6.1, 1.025},
        {8000.0, -8.0, 1.03},
    }};
    int counted = 0;
    double largest = -std::numeric_limits<double>::infinity();
    for (const Curve& c : kCurves) {
        for (const auto& [f, level] : octaveLevels) {
            if (std::abs(f / c.band - 1.0) < 0.03 && usable(level)) {
                ++counted;
                largest = std::max(largest, (level - c.a) / c.b);
            }
        }
    }
    if (counted < 5)
        return -1;
    // The small allowance keeps rounding noise from lifting an exact 40 to 41.
    const double nr = std::ceil(largest - 1e-9);
    // Ratings below zero are reported as 0, which leaves -1 free to mean too few bands. The upper
    // bound keeps the conversion to int in range.
    return nr > 0.0 ? static_cast<int>(std::min(nr, 1e6)) : 0;
}

// Finds bands that stand out from both neighbours, then uses the fine spectrum to place the peak
// within the band. The first and last bands lack a neighbour and are never reported.
std::vector<NarrowPeak> findNarrowPeaks(const LevelPoints& bands, const LevelPoints& fine)
{
    std::vector<NarrowPeak> out;
    const double sixth = std::pow(2.0, 1.0 / 6.0);
    for (std::size_t i = 1; i + 1 < bands.size(); ++i) {
        const auto [f, level] = bands[i];
        // The demand falls with frequency: 10 dB of prominence is not enough at 100 Hz but passes
        // at 200 Hz and at 1 kHz. Frequencies outside 24 to 10500 Hz are skipped.
        double required;
        if (f >= 24.0 && f <= 130.0)
            required = 15.0;
        else if (f > 130.0 && f <= 420.0)
            required = 8.0;
        else if (f > 420.0 && f <= 10500.0)
            required = 5.0;
        else
            continue;
        const double left = bands[i - 1].second, right = bands[i + 1].second;
        if (!std::isfinite(level) || !std::isfinite(left) || !std::isfinite(right) || level < -250.0)
            continue;
        const double prominence = level - std::max(left, right);
        if (prominence < required)
            continue;
        NarrowPeak p;
        p.bandHz = f;
        p.peakHz = f;
        p.prominence = prominence;
        double best = -std::numeric_limits<double>::infinity();
        for (const auto& [ff, fl] : fine) {
            // Searches a sixth of an octave to either side, the width of a third-octave band. If
            // no fine point qualifies, peakHz stays at the band centre.
            if (ff >= f / sixth && ff < f * sixth && fl > best) {
                best = fl;
                p.peakHz = ff;
            }
        }
        // Checks the first six multiples of 50 and 60 Hz within 1 %; 149 Hz is 0.7 % from 150 and
        // matches.
        for (int k = 1; k <= 6 && !p.mains; ++k)
            p.mains = std::abs(p.peakHz / (50.0 * k) - 1.0) <= 0.01 || std::abs(p.peakHz / (60.0 * k) - 1.0) <= 0.01;
        out.push_back(p);
    }
    return out;
}

} // namespace zv::analysis
