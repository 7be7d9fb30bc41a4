/*
 * Lays out fractional-octave bands, names them, weights them and turns per-bin data into band
 * levels or smoothed curves. BandSet and BandSmoother share one pattern: configure does the
 * geometry once for a given bin spacing, and levels or apply then runs on each new spectrum, so
 * configure has to come first and again whenever the bin layout changes. Both treat bin n as a
 * step reaching from n - 0.5 to n + 0.5, which lets band edges cut through a bin. The free
 * functions hold no state.
 */
#include "analysis/bands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace zv::analysis {
namespace {

// Corner frequencies in Hz of the weighting formulas, squared where they meet f * f.
constexpr double kF1 = 20.598997;
constexpr double kF2 = 107.65265;
constexpr double kF3 = 737.86223;
constexpr double kF4 = 12194.217;
// Unnormalised C gain at 1 kHz.
constexpr double kC1000 = 0.9928986200255552;

// Already scaled to a gain of 1 at 1 kHz, unlike aWeightingGain, which weightingDb has to divide
// by its own value there.
double cWeightingGain(double f)
{
    const double x = f * f;
    return kF4 * kF4 * x / ((x + kF4 * kF4) * (x + kF1 * kF1)) / kC1000;
}

// The nominal value and its label together, so that the number always matches the text.
double nominalValue(double x)
{
    // Splits x into a power of ten and a remainder from 1 to 10, so x must be positive and finite;
    // both callers check that. For 1258.9 the remainder 1.2589 is nearest to 1.25, giving 1250.
    const double d = std::pow(10.0, std::floor(std::log10(x)));
    // The closing 10.0 lets values just under a decade round up: 945 has the remainder 9.45 and
    // becomes 1000.
    static constexpr double series[] = {1.0, 1.25, 1.6, 2.0, 2.5, 3.15, 4.0, 5.0, 6.3, 8.0, 10.0};
    const double r = x / d;
    double best = series[0];
    double bestDist = std::abs(std::log(series[0] / r));
    for (double c : series) {
        const double dist = std::abs(std::log(c / r));
        if (dist < bestDist) {
            bestDist = dist;
            best = c;
        }
    }
    return best * d;
}

// printf's "%.0f" / "%.3g" with a decimal point: the C library's own formatting
// follows the locale that the GUI toolkit sets from the environment.
std::string labelOf(double v)
{
    // From 1000 up the number is divided by 1000 and marked with k: 3150 becomes 3.15k, 1000
    // becomes 1k and 31.5 stays as it is.
    const bool kilo = v >= 1000.0;
    const double n = kilo ? v / 1000.0 : v;
    // Large enough for the biggest double written without an exponent, which takes 309 digits.
    char buf[400];
    const auto r = n == std::floor(n) ? std::to_chars(buf, buf + sizeof buf, n, std::chars_format::fixed, 0)
                                      : std::to_chars(buf, buf + sizeof buf, n, std::chars_format::general, 3);
    std::string s(buf, r.ec == std::errc() ? r.ptr : buf);
    if (kilo)
        s += 'k';
    if (s.size() > 31)
        s.resize(31);
    return s;
}

} // namespace

double aWeightingGain(double f)
{
    const double x = f * f;
    return kF4 * kF4 * x * x
        / (std::sqrt((x + kF3 * kF3) * (x + kF2 * kF2)) * (x + kF1 * kF1) * (x + kF4 * kF4));
}

double weightingDb(int weighting, double f)
{
    if (weighting == Z)
        return 0.0;
    // Also catches NaN. Zero would otherwise send the logarithm to minus infinity. Any weighting
    // other than Z and A is handled as C.
    if (!(f > 0.0))
        return -200.0;
    if (weighting == A)
        return 20.0 * std::log10(aWeightingGain(f) / aWeightingGain(1000.0));
    return 20.0 * std::log10(cWeightingGain(f));
}

// Centres are spaced by the ratio 10^0.3 per octave, split into b steps. For odd b one centre
// falls on 1000 Hz; for even b the centres shift by half a step, so that 1000 Hz is a band edge.
// With b = 3 the band after 1000 Hz is centred on 1258.9 Hz.
std::vector<Band> octaveBands(int b, double fmin, double fmax)
{
    std::vector<Band> out;
    if (b < 1 || !(fmin > 0.0) || !std::isfinite(fmin) || !std::isfinite(fmax))
        return out;
    const double g = std::pow(10.0, 0.3);
    const double e = std::pow(g, 1.0 / (2.0 * b));
    const bool odd = b % 2 == 1;
    // Starts two steps early so that rounding cannot skip the lowest band; the loop discards what
    // lies too low.
    long k = static_cast<long>(std::floor(std::log(fmin / 1000.0) / std::log(g) * b)) - 2;
    for (;; ++k) {
        const double kd = static_cast<double>(k);
        const double centre = odd ? 1000.0 * std::pow(g, kd / b) : 1000.0 * std::pow(g, (2.0 * kd + 1.0) / (2.0 * b));
        // The two limits differ: a band is kept if its upper edge reaches fmin, but only if its
        // centre does not exceed fmax. The finite fmax checked above is what ends the loop.
        if (fmin > centre * e)
            continue;
        if (fmax < centre)
            break;
        out.push_back(Band{centre, centre / e, centre * e});
    }
    return out;
}

double nominalFrequency(double x)
{
    if (!(x > 0.0) || !std::isfinite(x))
        return x > 0.0 ? x : 0.0;
    // Reads the number back from its own label, so value and text agree to the last digit. Parsing
    // stops at the k, which is then applied as a factor of 1000.
    const std::string label = labelOf(nominalValue(x));
    double v = 0.0;
    std::from_chars(label.data(), label.data() + label.size(), v);
    if (!label.empty() && label.back() == 'k')
        v *= 1000.0;
    return v > 0.0 ? v : x;
}

std::string frequencyLabel(double x)
{
    if (!(x > 0.0) || !std::isfinite(x))
        return "0";
    return labelOf(nominalValue(x));
}

// ---------------------------------------------------------------- band set

void BandSet::configure(const std::vector<Band>& b, std::size_t binCount, double binHz, double minBins)
{
    bands = b;
    binWeights.assign(bands.size(), {});
    usable.assign(bands.size(), 1.0f);
    if (!(binHz > 0.0))
        return;
    for (std::size_t j = 0; j < bands.size(); ++j) {
        const double lo = bands[j].lower / binHz;
        const double hi = bands[j].upper / binHz;
        // A band needs a quarter more than minBins in width: with minBins = 4 it must span 5 bins.
        // Narrower bands are only flagged and still get their weights.
        if (minBins * 1.25 > hi - lo)
            usable[j] = 0.0f;
        const double p = std::max(0.0, std::floor(lo + 0.5));
        const double q = std::max(0.0, std::floor(hi + 0.5));
        // Skips bands above the spectrum. It also covers a bin count of zero, for which binCount -
        // 1 below would wrap around.
        if (p >= static_cast<double>(binCount))
            continue;
        const std::size_t first = static_cast<std::size_t>(p);
        const std::size_t last = static_cast<std::size_t>(std::min(q, static_cast<double>(binCount - 1)));
        for (std::size_t n = first; n <= last; ++n) {
            const double nd = static_cast<double>(n);
            // The weight is the share of the bin inside the band. Edges at 9.7 and 11.2 give bin
            // 10 a weight of 0.8 and bin 11 a weight of 0.7, together the band width of 1.5.
            const double overlap = std::min(nd + 0.5, hi) - std::max(nd - 0.5, lo);
            if (overlap > 0.0)
                binWeights[j].push_back(BinWeight{n, static_cast<float>(overlap)});
        }
    }
}

void BandSet::levels(const std::vector<double>& powerPerBin, std::vector<float>& out) const
{
    out.resize(bands.size());
    for (std::size_t j = 0; j < bands.size(); ++j) {
        const auto& ws = binWeights[j];
        if (ws.empty()) {
            out[j] = -300.0f;
            continue;
        }
        double s = 0.0;
        for (const BinWeight& w : ws)
            if (w.bin < powerPerBin.size())
                s += static_cast<double>(w.weight) * powerPerBin[w.bin];
        // The factor 2 puts 0 dB at a power sum of 0.5, the mean square of a sine of amplitude 1.
        // Sums too small for a meaningful logarithm get the same floor as a band without bins.
        out[j] = s > 1e-30 ? static_cast<float>(10.0 * std::log10(2.0 * s)) : -300.0f;
    }
}

// ---------------------------------------------------------------- smoother

void BandSmoother::configure(std::size_t bins, double binHz, const std::vector<double>& c, int b)
{
    binCount = bins;
    centres = c;
    edges.assign(centres.size(), SmoothingEdge{});
    prefix.assign(binCount + 1, 0.0);
    if (!(binHz > 0.0))
        return;
    const double e = b > 0 ? std::pow(2.0, 0.5 / b) : 1.0;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const double f = centres[i];
        SmoothingEdge& ed = edges[i];
        ed.lower = f / e / binHz;
        ed.upper = e * f / binHz;
        ed.single = false;
        // A window narrower than one bin, or no smoothing at all, becomes a single position that
        // apply interpolates. At 10 Hz per bin and b = 3, a centre of 30 Hz spans only 0.7 bins.
        if (b <= 0 || ed.upper - ed.lower < 1.0) {
            ed.single = true;
            ed.lower = ed.upper = f / binHz;
        }
    }
}

// Builds running sums once, so that each average costs two lookups however wide its window is.
// perBin must hold binCount values and out one per centre. The sums are rewritten on every call,
// so two threads must not share one object.
void BandSmoother::apply(const double* perBin, double* out)
{
    if (binCount == 0)
        return;
    prefix.resize(binCount + 1);
    prefix[0] = 0.0;
    for (std::size_t i = 0; i < binCount; ++i)
        prefix[i + 1] = prefix[i] + perBin[i];
    const double top = static_cast<double>(binCount) - 0.5;
    const double last = static_cast<double>(binCount - 1);
    // Integral of the bin steps from -0.5 up to t (t in -0.5 .. top).
    auto integral = [&](double t) {
        // Whole bins come from the running sum and the cut bin adds its part. For bins 1, 3 and 5,
        // t = 1.0 gives 1 + 3 * 0.5 = 2.5.
        const double gd = std::floor(t + 0.5);
        const std::size_t g = static_cast<std::size_t>(std::max(0.0, gd));
        const double part = g < binCount ? perBin[g] * (t + 0.5 - gd) : 0.0;
        return prefix[std::min(g, binCount)] + part;
    };
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const SmoothingEdge& ed = edges[i];
        double value = 0.0;
        if (ed.single) {
            // A NaN position must not reach the conversion to an index, which would be undefined.
            if (std::isnan(ed.lower)) {
                out[i] = std::numeric_limits<double>::quiet_NaN();
                continue;
            }
            const double c = std::clamp(ed.lower, 0.0, last);
            const std::size_t h = static_cast<std::size_t>(std::floor(c));
            const double frac = c - static_cast<double>(h);
            value = perBin[h];
            if (h + 1 < binCount)
                value = frac * perBin[h + 1] + (1.0 - frac) * perBin[h];
        } else {
            // The window is clipped to the spectrum and divided by its clipped width, so the
            // average near the edges is not pulled down. A window wholly outside yields 0.
            const double a = std::max(-0.5, ed.lower);
            const double z = std::min(top, ed.upper);
            if (a < z)
                value = (integral(z) - integral(a)) / (z - a);
        }
        out[i] = value;
    }
}

std::vector<double> logFrequencyGrid(double fmin, double fmax, int p)
{
    std::vector<double> out;
    if (!(fmin > 0.0) || !(fmin < fmax) || p <= 0 || !std::isfinite(fmax))
        return out;
    // Counts the steps that fit, plus the start: 100 to 1000 Hz with p = 1 spans 3.32 octaves and
    // gives 100, 200, 400 and 800. fmax is therefore included only when a step lands on it.
    const auto count = static_cast<std::size_t>(std::floor(std::log2(fmax / fmin) * p)) + 1;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(fmin * std::pow(2.0, static_cast<double>(i) / p));
    return out;
}

} // namespace zv::analysis
