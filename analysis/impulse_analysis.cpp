/*
 * Turns a measured impulse response into decay times, clarity, a direct-to-reverberant ratio and
 * speech transmission indices. The response is padded in front and transformed once; each band is
 * then filtered from that spectrum, integrated into a decay curve and fitted with straight lines.
 * The same filter and fits run on a unit impulse, so that a decay which is mostly the filter's own
 * can be marked invalid. Sample positions inside the band loop count from the start of the padded
 * signal and are shifted back before they are stored.
 */
#include "analysis/impulse_analysis.h"

#include "analysis/fft.h"
#include "analysis/sti.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

namespace zv::analysis {
namespace {

// Stands for a clarity value the decay does not reach. Test it with std::isnan, since NaN compares
// unequal even to itself.
constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();

double dbOf(double ratio)
{
    // The lower limit keeps the logarithm finite: a ratio of 0 gives -300 dB.
    return 10.0 * std::log10(std::max(1e-30, ratio));
}

// Sine-squared step from 0 (x <= -1) to 1 (x >= 1).
double smoothStep(double x)
{
    if (x <= -1.0)
        return 0.0;
    if (x >= 1.0)
        return 1.0;
    // Half way, at x = 0, this is sin²(45°) = 0.5. Since the values at x and -x add up to 1, two
    // equally wide bands that share an edge sum to unity gain across it.
    const double s = std::sin((x + 1.0) * std::numbers::pi / 4.0);
    return s * s;
}

// Saturates far beyond any buffer (an allocation that size fails cleanly).
std::size_t floorSamples(double v)
{
    return v > 0.0 ? static_cast<std::size_t>(std::floor(std::min(v, 9007199254740992.0))) : 0; // 2^53
}

// One forward transform of a signal serves every band filter applied to it.
class BandFilterBank {
public:
    BandFilterBank(const std::vector<float>& signal, double sampleRate)
        : n_(signal.size()), fs_(sampleRate)
    {
        if (n_ == 0)
            return;
        // Zeros fill at least half of the buffer, so ringing that wraps around the circular
        // transform lands in them first and not on the signal. 48000 samples give a length of
        // 131072.
        while (m_ < 2 * n_)
            m_ *= 2;
        std::vector<float> buf(m_, 0.0f);
        std::copy(signal.begin(), signal.end(), buf.begin());
        spectrum_.resize(m_ / 2 + 1);
        zv::dsp::RealFft(m_).forward(buf.data(), spectrum_.data());
    }

    std::vector<float> filter(double lowerHz, double upperHz) const
    {
        std::vector<float> out(n_, 0.0f);
        if (n_ == 0 || !(lowerHz > 0.0) || !(upperHz > lowerHz) || !std::isfinite(upperHz) || !(fs_ > 0.0))
            return out;
        // Each skirt reaches a quarter of the band's width, in octaves, to either side of its
        // edge. For 500 to 1000 Hz that is 0.25 octave: the lower skirt rises from 420 to 595 Hz
        // and passes the edge at a gain of 0.5.
        const double quarter = std::log2(upperHz / lowerHz) / 4.0;
        // The gain is exactly 0 beyond the skirts: only bins inside them are
        // worked out (with a margin of a few per cent against rounding).
        const double binHz = fs_ / static_cast<double>(m_);
        const double firstHz = lowerHz * std::exp2(-quarter) * 0.99;
        const double lastHz = upperHz * std::exp2(quarter) * 1.01;
        const std::size_t bins = spectrum_.size();
        // Starting at bin 1 keeps DC at zero and out of the logarithm below. The limit of 1e15
        // comes before the cast because converting a double that size_t cannot hold is undefined.
        const std::size_t first = std::max<std::size_t>(1, static_cast<std::size_t>(std::min(firstHz / binHz, 1e15)));
        const std::size_t last = std::min(bins, static_cast<std::size_t>(std::min(lastHz / binHz + 2.0, 1e15)));
        std::vector<std::complex<float>> X(bins, std::complex<float>(0.0f, 0.0f));
        for (std::size_t k = first; k < last; ++k) {
            X[k] = spectrum_[k];
            const double f = static_cast<double>(k) * fs_ / static_cast<double>(m_);
            // The gain is real, so the filter has zero phase: arrivals keep their place in time,
            // but the ringing spreads ahead of them as well as behind.
            const double g = smoothStep(std::log2(f / lowerHz) / quarter)
                             * (1.0 - smoothStep(std::log2(f / upperHz) / quarter));
            X[k] *= static_cast<float>(g);
        }
        std::vector<float> buf(m_);
        zv::dsp::RealFft(m_).inverse(X.data(), buf.data());
        // Both transforms are unnormalised, so a round trip multiplies the signal by m_.
        const float scale = static_cast<float>(1.0 / static_cast<double>(m_));
        for (std::size_t i = 0; i < n_; ++i)
            out[i] = buf[i] * scale;
        return out;
    }

private:
    std::size_t n_;
    double fs_;
    std::size_t m_ = 2;
    std::vector<std::complex<float>> spectrum_;
};

std::size_t unitImpulsePosition(double fs)
{
    return floorSamples(0.5 * fs);
}

// A unit impulse half a second into a two-second buffer.
std::vector<float> unitImpulse(double fs)
{
    const std::size_t q = unitImpulsePosition(fs);
    std::vector<float> x(floorSamples(1.5 * fs) + q, 0.0f);
    // A rate of zero, or far below 1 Hz, leaves the buffer empty and without a place for the
    // impulse.
    if (q < x.size())
        x[q] = 1.0f;
    return x;
}

// The band filter's own decay, from its response to a unit impulse. The
// impulse's spectrum is made once; decays are kept per band edge pair, since
// the analysis asks again for the octaves of the speech index.
class FilterDecayCache {
public:
    explicit FilterDecayCache(double fs)
        : fs_(fs), q_(unitImpulsePosition(fs)), bank_(unitImpulse(fs), fs)
    {
    }

    FilterDecay get(double lower, double upper)
    {
        // Edges are compared exactly: a pair that differs in its last bit is worked out again,
        // which costs time but does not change the result.
        for (const auto& it : items_)
            if (it.first.first == lower && it.first.second == upper)
                return it.second;
        items_.push_back({{lower, upper}, compute(lower, upper)});
        return items_.back().second;
    }

private:
    FilterDecay compute(double lower, double upper) const
    {
        FilterDecay own;
        if (!(fs_ > 0.0))
            return own;
        const std::vector<float> y = bank_.filter(lower, upper);
        if (q_ >= y.size())
            return own;
        const DecayCurve curve = schroederDecay(y, fs_, q_);
        // These ranges match the fits in analyseBand, so each time can be held against the band's
        // own figure of the same name.
        own.edt = fitDecay(curve, 0.0, -10.0).seconds;
        own.t20 = fitDecay(curve, -5.0, -25.0).seconds;
        own.t30 = fitDecay(curve, -5.0, -35.0).seconds;
        if (q_ == 0)
            return own;
        double e = 0.0;
        for (std::size_t i = 0; i < q_; ++i)
            e += static_cast<double>(y[i]) * y[i];
        // Shortest stretch before the impulse holding 99.9 % of the pre-ringing.
        double s = 0.0;
        own.preRingSamples = q_;
        // Energy is summed backwards from the impulse until the share is reached. With no energy
        // before it, 0 >= 0 holds at once and the length is 1.
        for (std::size_t j = 1; j <= q_; ++j) {
            s += static_cast<double>(y[q_ - j]) * y[q_ - j];
            if (s >= 0.999 * e) {
                own.preRingSamples = j;
                break;
            }
        }
        return own;
    }

    double fs_;
    std::size_t q_;
    BandFilterBank bank_;
    std::vector<std::pair<std::pair<double, double>, FilterDecay>> items_;
};

} // namespace

// Transforms the signal anew on every call; several bands of one signal are cheaper through a
// single BandFilterBank.
std::vector<float> bandFilter(const std::vector<float>& signal, double sampleRate, double lowerHz, double upperHz)
{
    return BandFilterBank(signal, sampleRate).filter(lowerHz, upperHz);
}

std::size_t impulseOnset(const std::vector<float>& response)
{
    double peak = 0.0;
    for (float v : response)
        peak = std::max(peak, static_cast<double>(v) * v);
    // A hundredth of the peak's square is 20 dB below it, so the onset can precede the strongest
    // sample. An all-zero response passes at index 0.
    for (std::size_t i = 0; i < response.size(); ++i)
        if (static_cast<double>(response[i]) * response[i] >= 0.01 * peak)
            return i;
    return 0;
}

// Least squares over the shorter of the two lengths. With fewer than two points, or all x equal,
// the fit is returned as constructed, so callers test the slope's sign before dividing by it.
LineFit linearFit(const std::vector<double>& x, const std::vector<double>& y)
{
    LineFit fit;
    const std::size_t n = std::min(x.size(), y.size());
    if (n < 2)
        return fit;
    double mx = 0.0, my = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        mx += x[i];
        my += y[i];
    }
    mx /= static_cast<double>(n);
    my /= static_cast<double>(n);
    double sxy = 0.0, sxx = 0.0, syy = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double dx = x[i] - mx, dy = y[i] - my;
        sxy += dx * dy;
        sxx += dx * dx;
        syy += dy * dy;
    }
    if (!(sxx > 0.0))
        return fit;
    fit.slope = sxy / sxx;
    fit.intercept = my - fit.slope * mx;
    // r carries no sign. A level line has no spread in y and would divide by zero, so it counts as
    // a perfect fit.
    fit.r = syy <= 0.0 ? 1.0 : std::abs(sxy) / std::sqrt(sxx * syy);
    return fit;
}

// Backward-integrated decay from the onset, cut where it meets the noise. The squared signal is
// averaged into 1 ms and then 10 ms blocks; a line fitted to the coarse levels and a noise
// estimate refine each other until their crossing settles. The energy is then summed backwards
// from that crossing, starting from what the line would still hold beyond it.
DecayCurve schroederDecay(const std::vector<float>& signal, double sampleRate, std::size_t onset)
{
    DecayCurve c;
    c.sampleRate = sampleRate;
    const double fs = sampleRate;
    const std::size_t length = signal.size();
    const std::size_t start = std::min(onset, length);
    const std::size_t n = length - start;
    c.start = start;
    c.end = length;
    if (!(fs > 0.0))
        return c;

    // Whole milliseconds after the onset.
    std::size_t blocks = floorSamples(1000.0 * static_cast<double>(n) / fs);
    // Rounding can make the last block end past the signal; such a block is dropped.
    while (blocks > 0 && floorSamples(static_cast<double>(blocks) * fs / 1000.0) > n)
        --blocks;
    // Under 20 ms there are fewer than two coarse blocks to work with. The curve then returns with
    // empty levels, which fitDecay treats as no fit.
    if (blocks < 20)
        return c;

    std::vector<double> sq(n);
    for (std::size_t i = 0; i < n; ++i)
        sq[i] = static_cast<double>(signal[start + i]) * signal[start + i];

    std::vector<double> env(blocks);
    for (std::size_t k = 0; k < blocks; ++k) {
        // Edges are computed from k each time, so a fractional block length does not drift: at
        // 44100 Hz block 0 has 44 samples and block 9 has 45. The minimum of a + 1 gives a block a
        // sample even below 1000 Hz.
        const std::size_t a = floorSamples(static_cast<double>(k) * fs / 1000.0);
        const std::size_t b = std::min(n, std::max(a + 1, floorSamples(static_cast<double>(k + 1) * fs / 1000.0)));
        double s = 0.0;
        for (std::size_t i = a; i < b; ++i)
            s += sq[i];
        env[k] = b > a ? s / static_cast<double>(b - a) : 0.0;
    }

    const std::size_t T = blocks / 10;
    std::vector<double> coarse(T);
    for (std::size_t t = 0; t < T; ++t) {
        double s = 0.0;
        for (std::size_t k = 10 * t; k < 10 * t + 10; ++k)
            s += env[k];
        coarse[t] = s / 10.0;
    }
    double peak = 0.0;
    std::size_t p = 0;
    for (std::size_t t = 0; t < T; ++t) {
        if (coarse[t] > peak) {
            peak = coarse[t];
            p = t;
        }
    }

    const std::size_t lastTenth = std::max<std::size_t>(1, T / 10);
    auto meanFrom = [&](std::size_t s) {
        double sum = 0.0;
        for (std::size_t t = s; t < T; ++t)
            sum += coarse[t];
        return sum / static_cast<double>(T - s);
    };
    // A silent band has no level to refer to: it is all noise, no dynamic range.
    auto relative = [&](double v) { return peak > 0.0 ? v / peak : 1.0; };

    // First guess: the last tenth of the signal is taken as noise, 15 blocks out of 150 for 1.5 s.
    double noise = meanFrom(T - lastTenth);
    bool haveLine = false;
    LineFit line;
    // If no line can be fitted, the crossing stays at the signal's end and everything is
    // integrated without a tail.
    double tc = static_cast<double>(n) / fs;
    double previous = static_cast<double>(T) * 0.01;
    for (int pass = 0; pass < 6; ++pass) {
        const double noiseDb = dbOf(relative(noise));
        std::vector<double> xs, ys;
        for (std::size_t t = p; t < T; ++t) {
            const double level = dbOf(relative(coarse[t]));
            // Keeping 10 dB clear of the noise stops it from flattening the line. The first block
            // below that ends the run, even if later ones rise again.
            if (level < noiseDb + 10.0)
                break;
            xs.push_back((static_cast<double>(t) + 0.5) * 0.01);
            ys.push_back(level);
        }
        // Too few points, or a line that does not fall, ends the loop with the previous pass's
        // line, crossing and noise kept.
        if (xs.size() < 3)
            break;
        const LineFit fit = linearFit(xs, ys);
        if (!(fit.slope < 0.0))
            break;
        // With an intercept of 0 dB, a slope of -60 dB/s and noise at -45 dB, the crossing is at
        // 0.75 s. The noise is then averaged from 10 dB further down the line, at 0.917 s or block
        // 91, but at the latest from the start of the last tenth.
        const double crossing = std::clamp((noiseDb - fit.intercept) / fit.slope, 0.0, static_cast<double>(T) * 0.01);
        const double from = std::min((crossing - 10.0 / fit.slope) / 0.01, static_cast<double>(T - lastTenth));
        noise = meanFrom(static_cast<std::size_t>(std::max(0.0, from)));
        haveLine = true;
        line = fit;
        tc = crossing;
        if (std::abs(crossing - previous) < 0.001)
            break;
        previous = crossing;
    }

    c.noiseDb = dbOf(relative(noise));
    c.dynamicRange = -c.noiseDb;
    const double uSamples = tc * fs;
    const std::size_t u = uSamples >= static_cast<double>(n) ? n : floorSamples(uSamples);
    c.end = start + u;

    double tail = 0.0;
    // The line's power at the crossing, integrated to infinity as an exponential decay. Without it
    // the curve would plunge just before the cut and the fits would come out too short. At -60
    // dB/s and 48000 Hz it is about 3474 times the power at the crossing.
    if (haveLine)
        tail = peak * std::pow(10.0, (line.slope * tc + line.intercept) / 10.0) * fs
               / (-line.slope * std::log(10.0) / 10.0);

    std::vector<double> sch(u + 1);
    // sch[i] is the energy from sample i onwards, tail included, so sch[0] is the total and the
    // curve never rises.
    sch[u] = tail;
    for (std::size_t i = u; i-- > 0;)
        sch[i] = sch[i + 1] + sq[i];
    c.totalEnergy = sch[0];

    std::size_t points = floorSamples(1000.0 * static_cast<double>(u) / fs);
    // Each point must start before the cut; with u = 0 none is left.
    while (points > 0 && floorSamples(static_cast<double>(points - 1) * fs / 1000.0) >= u)
        --points;
    c.decayDb.resize(points);
    const double total = std::max(1e-30, c.totalEnergy);
    for (std::size_t m = 0; m < points; ++m)
        c.decayDb[m] = static_cast<float>(dbOf(sch[floorSamples(static_cast<double>(m) * fs / 1000.0)] / total));

    // This curve refers to the loudest 1 ms block, not to the 10 ms peak above, and runs on
    // through the noise to the signal's end.
    double largest = 0.0;
    for (double v : env)
        largest = std::max(largest, v);
    c.energyDb.resize(blocks);
    for (std::size_t k = 0; k < blocks; ++k)
        c.energyDb[k] = static_cast<float>(dbOf(largest > 0.0 ? env[k] / largest : 0.0));
    return c;
}

// Reverberation time from the part of the curve between two levels, stretched to a fall of 60 dB.
// A level that is not reached, or a stretch of fewer than three points, gives the fit as
// constructed.
DecayFit fitDecay(const DecayCurve& curve, double startDb, double endDb)
{
    DecayFit fit;
    const auto& d = curve.decayDb;
    std::size_t j = d.size();
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (d[i] <= startDb) {
            j = i;
            break;
        }
    }
    std::size_t k = d.size();
    for (std::size_t i = j; i < d.size(); ++i) {
        if (d[i] <= endDb) {
            k = i;
            break;
        }
    }
    if (j >= d.size() || k >= d.size() || k < j + 2)
        return fit;
    std::vector<double> xs, ys;
    for (std::size_t i = j; i <= k; ++i) {
        xs.push_back(static_cast<double>(i) * 0.001);
        ys.push_back(d[i]);
    }
    const LineFit line = linearFit(xs, ys);
    if (!(line.slope < 0.0))
        return fit;
    // A slope of -120 dB/s gives 0.5 s.
    fit.seconds = -60.0 / line.slope;
    fit.r = line.r;
    // The lower level must lie 10 dB above the noise: a fit down to -25 dB needs a range of 35 dB,
    // one down to -35 dB needs 45 dB. The time is filled in even when the fit is not valid.
    fit.valid = curve.dynamicRange >= 10.0 - endDb && line.r >= 0.95;
    return fit;
}

FilterDecay filterDecay(double sampleRate, double lowerHz, double upperHz)
{
    return FilterDecayCache(sampleRate).get(lowerHz, upperHz);
}

// Expects a signal that is already filtered. preOnsetEnergy is a sum of squares over samples, the
// same unit as the curve's total energy it is divided by.
BandDecay analyseBand(const std::vector<float>& signal, double sampleRate, std::size_t onset, double centre,
                      double preOnsetEnergy)
{
    BandDecay bd;
    bd.centre = centre;
    bd.curve = schroederDecay(signal, sampleRate, onset);
    bd.dynamicRange = bd.curve.dynamicRange;

    bd.edt = fitDecay(bd.curve, 0.0, -10.0);
    // The early decay is judged anew with a looser correlation, 0.9 instead of 0.95.
    bd.edt.valid = bd.edt.seconds > 0.0 && bd.dynamicRange >= 20.0 && bd.edt.r >= 0.9;
    bd.t20 = fitDecay(bd.curve, -5.0, -25.0);
    bd.t30 = fitDecay(bd.curve, -5.0, -35.0);

    // The energy left after 50 or 80 ms is known only when the usable decay
    // reaches that far: a decay that ends in the noise earlier says nothing
    // of the late energy, and a guess would make up the clarity.
    const auto& d = bd.curve.decayDb;
    auto lateFraction = [&](std::size_t ms) {
        // The curve has one point per millisecond, so the index is the time; -10 dB at 50 ms means
        // that a tenth of the energy is still to come.
        return d.size() > ms ? std::pow(10.0, d[ms] / 10.0) : kUnknown;
    };
    const double l50 = lateFraction(50);
    const double l80 = lateFraction(80);
    // Energy before the onset (the filter's pre-ringing) counts as early.
    const double f = bd.curve.totalEnergy > 0.0 ? preOnsetEnergy / bd.curve.totalEnergy : 0.0;
    auto clarity = [f](double late) {
        // With a late share of 0.1 and no pre-ringing this is 10 log10(0.9 / 0.1), about 9.5 dB,
        // and d50 below is 0.9.
        return std::isnan(late) ? kUnknown : dbOf((1.0 - late + f) / std::max(1e-30, late));
    };
    bd.c50 = clarity(l50);
    bd.c80 = clarity(l80);
    bd.d50 = std::isnan(l50) ? kUnknown : (1.0 - l50 + f) / (1.0 + f);
    return bd;
}

ImpulseAnalysis analyseImpulse(const std::vector<float>& response, double sampleRate,
                               const std::vector<std::pair<double, double>>& bands, const AnalysisHook& hook)
{
    ImpulseAnalysis result;
    if (response.empty() || !(sampleRate > 0.0) || !std::isfinite(sampleRate))
        return result;
    const double fs = sampleRate;
    const std::size_t onset = impulseOnset(response);
    // Leading zeros give the zero-phase filters room for their pre-ringing.
    const std::size_t pad = floorSamples(0.5 * fs);
    std::vector<float> padded(pad + response.size(), 0.0f);
    std::copy(response.begin(), response.end(), padded.begin() + static_cast<std::ptrdiff_t>(pad));
    const std::size_t paddedOnset = onset + pad;
    FilterDecayCache own(fs);
    const BandFilterBank bank(padded, fs);

    auto unpad = [pad](std::size_t v) { return v >= pad ? v - pad : 0; };
    // One step per band, then one for the broadband part and one for the speech indices. Limiting
    // the count keeps it within an int.
    const int steps = static_cast<int>(std::min<std::size_t>(bands.size(), 1000000)) + 2;
    int done = 0;
    auto goOn = [&] { return !hook || hook(done++, steps); };
    for (const auto& [lower, upper] : bands) {
        // A hook that returns false ends the analysis, and the result holds what was finished by
        // then.
        if (!goOn())
            return result;
        // Skipped bands leave no entry, so result.bands can be shorter than bands and its indices
        // need not match. At 48000 Hz the highest upper edge allowed is 22800 Hz.
        if (!(lower < upper) || !(lower > 0.0) || upper > 0.475 * fs)
            continue;
        const FilterDecay fd = own.get(lower, upper);
        const std::vector<float> y = bank.filter(lower, upper);
        const std::size_t preCount = std::min(fd.preRingSamples, paddedOnset);
        double preEnergy = 0.0;
        for (std::size_t i = paddedOnset - preCount; i < paddedOnset; ++i)
            preEnergy += static_cast<double>(y[i]) * y[i];
        BandDecay bd = analyseBand(y, fs, paddedOnset, std::sqrt(lower * upper), preEnergy);
        auto limit = [](DecayFit& fit, double ownSeconds) {
            // A time below twice the filter's own says more about the filter than the room: with
            // 0.1 s of its own, 0.15 s is rejected and 0.2 s passes. The figure itself is kept.
            if (fit.seconds > 0.0 && ownSeconds > 0.0 && fit.seconds < 2.0 * ownSeconds) {
                fit.valid = false;
                fit.limitedByFilter = true;
            }
        };
        limit(bd.edt, fd.edt);
        limit(bd.t20, fd.t20);
        limit(bd.t30, fd.t30);
        bd.curve.start = unpad(bd.curve.start);
        bd.curve.end = unpad(bd.curve.end);
        bd.lower = lower;
        bd.upper = upper;
        result.bands.push_back(std::move(bd));
    }

    if (!goOn())
        return result;
    // The unfiltered response has no pre-ringing, so it needs neither the padding nor any energy
    // before the onset.
    result.broadband = analyseBand(response, fs, onset, 0.0, 0.0);

    // Direct sound: 2.5 ms either side of the strongest sample.
    std::size_t p = 0;
    float strongest = -1.0f;
    for (std::size_t i = 0; i < response.size(); ++i) {
        if (std::abs(response[i]) > strongest) {
            strongest = std::abs(response[i]);
            p = i;
        }
    }
    // At 48000 Hz this is 120 samples, a window of 241 around the peak. The sums below start at
    // the onset, so whatever part of the window precedes it is not counted.
    const std::size_t w = floorSamples(0.0025 * fs);
    const std::size_t directFrom = p <= w ? 0 : p - w;
    const std::size_t directTo = std::min(p + w + 1, response.size());
    // Stopping where the decay meets the noise keeps the noise out of the reverberant energy, but
    // the direct window is always covered in full.
    const std::size_t last = std::min(std::max(result.broadband.curve.end, directTo), response.size());
    double direct = 0.0, reverberant = 0.0;
    for (std::size_t i = onset; i < last; ++i) {
        const double e = static_cast<double>(response[i]) * response[i];
        if (i >= directFrom && i < directTo)
            direct += e;
        else
            reverberant += e;
    }
    result.directToReverberant = dbOf(direct / std::max(1e-30, reverberant));

    if (!goOn())
        return result;
    // The 8 kHz octave must fit below the Nyquist frequency.
    if (fs >= 16000.0 * std::numbers::sqrt2) {
        std::vector<std::vector<float>> octaves;
        std::vector<std::size_t> starts, ends;
        for (int k = -3; k <= 3; ++k) {
            const double centre = 1000.0 * std::pow(2.0, k);
            const double lower = centre / std::numbers::sqrt2, upper = centre * std::numbers::sqrt2;
            std::vector<float> y = bank.filter(lower, upper);
            const DecayCurve curve = schroederDecay(y, fs, paddedOnset);
            const FilterDecay fd = own.get(lower, upper);
            // These positions stay in padded samples because the octave signals are padded too.
            // Each range runs from the start of the filter's pre-ringing to the point where the
            // octave's decay meets the noise.
            starts.push_back(paddedOnset - std::min(paddedOnset, fd.preRingSamples));
            ends.push_back(curve.end);
            octaves.push_back(std::move(y));
        }
        std::vector<double> mti;
        // Both indices use the same seven octaves, 125 Hz to 8 kHz; only this first call also
        // returns its mti values.
        result.sti = speechTransmissionIndex(octaves, fs, starts, ends, false, &mti);
        result.mti = std::move(mti);
        result.stipa = speechTransmissionIndex(octaves, fs, starts, ends, true, nullptr);
    }
    return result;
}

ImpulseAnalysis analyseImpulseStandard(const std::vector<float>& response, double sampleRate, int fraction,
                                       const AnalysisHook& hook)
{
    std::vector<std::pair<double, double>> bands;
    // A fraction of 3 gives 24 third-octave bands, centred from about 50 Hz to 10 kHz; any other
    // value gives eight octaves from 62.5 Hz to 8 kHz. The edges lie half a band either side in
    // base two, so neighbours meet without a gap.
    if (fraction == 3) {
        for (int i = -13; i <= 10; ++i) {
            const double c = 1000.0 * std::pow(2.0, i / 3.0);
            bands.emplace_back(c * std::pow(2.0, -1.0 / 6.0), c * std::pow(2.0, 1.0 / 6.0));
        }
    } else {
        for (int k = -4; k <= 3; ++k) {
            const double c = 1000.0 * std::pow(2.0, k);
            bands.emplace_back(c * std::pow(2.0, -0.5), c * std::pow(2.0, 0.5));
        }
    }
    ImpulseAnalysis result = analyseImpulse(response, sampleRate, bands, hook);
    for (auto& b : result.bands)
        b.centre = std::sqrt(b.lower * b.upper);
    return result;
}

} // namespace zv::analysis
