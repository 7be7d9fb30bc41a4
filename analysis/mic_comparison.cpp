/*
 * Turns repeated measurements of a reference and a tested microphone into one difference curve in
 * dB on a frequency grid, with its spread and a coherence verdict. Each take's spectrum becomes
 * power in dB, is smoothed over fractional octaves and, with a time window, blended with a version
 * whose impulse response was cut short. Every take is then set to 0 dB near 1 kHz before takes are
 * subtracted and averaged, so overall gain drops out. NaN marks a grid point without a value and
 * passes through the steps, which skip it.
 */
#include "analysis/mic_comparison.h"

#include "analysis/fft.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace zv::analysis {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// An empty vector gives 0/0, a NaN, so callers check for values first.
double meanOf(const std::vector<double>& v)
{
    double s = 0.0;
    for (double x : v)
        s += x;
    return s / static_cast<double>(v.size());
}

// Sample variance (divided by count - 1); 0 with fewer than two values.
double varianceOf(const std::vector<double>& v)
{
    if (v.size() < 2)
        return 0.0;
    const double m = meanOf(v);
    double s = 0.0;
    for (double x : v)
        s += (x - m) * (x - m);
    return s / static_cast<double>(v.size() - 1);
}

// Distance is counted in octaves, so 1100 Hz (0.138) beats 900 Hz (0.152). With values given,
// points that are not finite are passed over. Returns grid.size() when nothing qualifies, which
// callers must test before indexing.
std::size_t nearestTo1k(const std::vector<double>& grid, const std::vector<double>* values)
{
    std::size_t best = grid.size();
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < grid.size(); ++i) {
        if (values && !std::isfinite((*values)[i]))
            continue;
        const double d = std::abs(std::log2(grid[i] / 1000.0));
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

} // namespace

// Averages power, not dB, over the bins from f / c to f * c, a band 1/n octave wide. With 10 Hz
// bins, f = 100 and n = 3, c is 1.122, so 8.91 rounds up and 11.22 rounds down: bins 9 to 11 are
// averaged.
std::vector<double> smoothFractionalOctave(const std::vector<double>& levelsDb, double binHz,
                                           const std::vector<double>& grid, int bandsPerOctave)
{
    std::vector<double> out(grid.size(), kNaN);
    if (levelsDb.size() < 2 || !(binHz > 0.0))
        return out;
    const int n = bandsPerOctave < 2 ? 1 : bandsPerOctave;
    const double c = std::pow(2.0, 0.5 / n);
    const double lastBin = static_cast<double>(levelsDb.size() - 1);
    for (std::size_t g = 0; g < grid.size(); ++g) {
        const double f = grid[g];
        // Starting at bin 1 at the lowest keeps DC out of the band average.
        double lower = std::max(1.0, std::ceil(f / c / binHz));
        double upper = std::min(std::floor(f * c / binHz), lastBin);
        if (upper < lower) {
            // The band is narrower than the bin spacing or lies past the last bin, so the single
            // nearest bin stands in. A point above the spectrum thus takes the last bin's level.
            lower = upper = std::min(std::round(f / binHz), lastBin);
        }
        // Catches a negative or NaN grid frequency before the conversion to an unsigned index.
        if (!(lower >= 0.0) || !(upper >= lower))
            continue;
        double sum = 0.0;
        int count = 0;
        for (auto k = static_cast<std::size_t>(lower); k <= static_cast<std::size_t>(upper); ++k) {
            if (std::isfinite(levelsDb[k])) {
                sum += std::pow(10.0, levelsDb[k] / 10.0);
                ++count;
            }
        }
        if (count > 0)
            out[g] = 10.0 * std::log10(std::max(1e-30, sum / count));
    }
    return out;
}

// Power in dB per bin, floored at -300. A positive window first limits the impulse response to
// that many seconds after its strongest sample, which removes later arrivals such as reflections.
std::vector<double> responseDb(const MeasuredResponse& take, double windowSeconds)
{
    const std::size_t n = take.h.size();
    std::vector<double> out(n, kNaN);
    if (n < 3)
        return out;
    if (!(windowSeconds > 0.0)) {
        for (std::size_t k = 0; k < n; ++k)
            out[k] = 10.0 * std::log10(std::max(1e-30, std::norm(take.h[k])));
        return out;
    }

    // n bins from DC to Nyquist belong to a real signal of 2(n - 1) samples.
    const std::size_t m = 2 * (n - 1);
    const double fs = static_cast<double>(m) * take.binHz;
    const zv::dsp::RealFft fft(m);
    std::vector<std::complex<float>> spec(n);
    for (std::size_t k = 0; k < n; ++k)
        spec[k] = std::complex<float>(take.h[k]);
    std::vector<float> ir(m);
    fft.inverse(spec.data(), ir.data());

    std::size_t p = 0;
    float strongest = -1.0f;
    for (std::size_t i = 0; i < m; ++i) {
        if (std::abs(ir[i]) > strongest) {
            strongest = std::abs(ir[i]);
            p = i;
        }
    }
    const auto roundedSamples = [](double v) {
        // The cap keeps llround within range for a huge window; T is limited to m afterwards.
        return v > 0.0 ? static_cast<std::size_t>(std::llround(std::min(v, 1e15))) : std::size_t(0);
    };
    const std::size_t a = roundedSamples(fs / 1000.0);
    const std::size_t L = roundedSamples(windowSeconds * fs);
    const std::size_t T = std::min(a + L, m);
    // The response is circular, so the start may wrap to the end: with p = 10 and a = 48 it is m -
    // 38. Adding m first keeps the unsigned difference from going below zero.
    const std::size_t first = (m + p - a % m) % m; // the window opens 1 ms before the peak
    // At 48 kHz a 5 ms window gives a = 48, L = 240, T = 288 and b = 72: rise over 0 to 47, full
    // weight from the peak at 48, fall from 216. At least 1, as it is a divisor.
    const std::size_t b = std::max<std::size_t>(1, T / 4);

    std::vector<float> frame(m, 0.0f);
    for (std::size_t k = 0; k < T; ++k) {
        double w = 1.0;
        if (k < a)
            w = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(k) / static_cast<double>(a));
        else if (k + b >= T)
            w = 0.5 + 0.5 * std::cos(std::numbers::pi * static_cast<double>(k - (T - b)) / static_cast<double>(b));
        frame[k] = static_cast<float>(ir[(first + k) % m] * w / static_cast<double>(m));
    }
    std::vector<std::complex<float>> X(fft.bins());
    fft.forward(frame.data(), X.data());
    for (std::size_t k = 0; k < n; ++k)
        out[k] = 10.0 * std::log10(std::max(1e-30, std::norm(std::complex<double>(X[k]))));
    return out;
}

// Smooths the full response and the gated one separately, then mixes them in dB by frequency.
std::vector<double> gridResponse(const MeasuredResponse& take, double windowSeconds, const std::vector<double>& grid,
                                 int bandsPerOctave, std::vector<double>* gridCoherence)
{
    std::vector<double> out = smoothFractionalOctave(responseDb(take, 0.0), take.binHz, grid, bandsPerOctave);
    if (windowSeconds > 0.0) {
        const std::vector<double> gated =
            smoothFractionalOctave(responseDb(take, windowSeconds), take.binHz, grid, bandsPerOctave);
        const double f0 = 1.5 / windowSeconds;
        // Ungated below f0 (the window cannot resolve it), gated above 2 f0.
        for (std::size_t g = 0; g < grid.size(); ++g) {
            if (!std::isfinite(out[g]) || !std::isfinite(gated[g]))
                continue;
            // For a 5 ms window f0 is 300 Hz: the gated share is 0 at 300 Hz, one half at 424 Hz
            // and 1 from 600 Hz.
            const double e = std::clamp(std::log2(grid[g] / f0), 0.0, 1.0);
            out[g] = (1.0 - e) * out[g] + e * gated[g];
        }
    }
    if (gridCoherence) {
        // A take without coherence data counts as fully coherent.
        gridCoherence->assign(grid.size(), 1.0);
        if (!take.coherence.empty()) {
            std::vector<double> c(take.coherence.size());
            // Put into dB because the smoother expects it; converting back below yields the plain
            // mean of the coherence in the band.
            for (std::size_t k = 0; k < c.size(); ++k)
                c[k] = 10.0 * std::log10(std::max(1e-9, take.coherence[k]));
            const std::vector<double> s = smoothFractionalOctave(c, take.binHz, grid, bandsPerOctave);
            for (std::size_t g = 0; g < grid.size(); ++g)
                (*gridCoherence)[g] = std::isfinite(s[g]) ? std::pow(10.0, s[g] / 10.0) : 0.0;
        }
    }
    return out;
}

// With no takes on one side or an empty grid, the result keeps its initial values: NaN levels,
// zero spread and coherenceOk true.
MicComparison compareMicResponses(const std::vector<MeasuredResponse>& referenceTakes,
                                  const std::vector<MeasuredResponse>& testedTakes, double windowSeconds,
                                  const std::vector<double>& grid, int bandsPerOctave,
                                  const std::function<double(double)>& referenceCorrection)
{
    MicComparison r;
    const std::size_t g = grid.size();
    r.frequencyHz = grid;
    r.db.assign(g, kNaN);
    r.spreadDb.assign(g, 0.0);
    r.coherenceOk.assign(g, true);
    r.lowestReliableHz = windowSeconds > 0.0 ? 1.5 / windowSeconds : 0.0;
    r.maxSpreadDb = 0.0;
    if (referenceTakes.empty() || testedTakes.empty() || grid.empty())
        return r;

    // The worst smoothed coherence per grid point over all takes of both microphones; levelsOf
    // lowers it as it runs, so both calls must precede the 0.6 test.
    std::vector<double> lowest(g, 1.0);
    const std::size_t ref1k = nearestTo1k(grid, nullptr);
    auto levelsOf = [&](const std::vector<MeasuredResponse>& takes) {
        std::vector<std::vector<double>> all;
        for (const auto& take : takes) {
            std::vector<double> coh;
            std::vector<double> v = gridResponse(take, windowSeconds, grid, bandsPerOctave, &coh);
            for (std::size_t i = 0; i < g; ++i)
                lowest[i] = std::min(lowest[i], coh[i]);
            // All takes use the same grid point, so level changes between takes do not count as
            // spread.
            if (ref1k < g && std::isfinite(v[ref1k])) {
                const double at1k = v[ref1k];
                for (double& x : v)
                    x -= at1k;
            }
            all.push_back(std::move(v));
        }
        return all;
    };
    const auto ref = levelsOf(referenceTakes);
    const auto tst = levelsOf(testedTakes);

    for (std::size_t i = 0; i < g; ++i) {
        std::vector<double> A, B;
        for (std::size_t k = 0; k < ref.size(); ++k)
            if (std::isfinite(ref[k][i]))
                A.push_back(ref[k][i]);
        for (std::size_t k = 0; k < tst.size(); ++k)
            if (std::isfinite(tst[k][i]))
                B.push_back(tst[k][i]);
        if (A.empty() || B.empty())
            continue;
        // Equal counts are compared pair by pair, which cancels drift shared by a pair. A = {0, 1}
        // and B = {2, 3} give 2 dB with zero spread; unpaired, the same values would give a spread
        // of 1 dB. One take per side always shows zero spread.
        if (ref.size() == tst.size() && A.size() == B.size()) {
            std::vector<double> d(A.size());
            for (std::size_t k = 0; k < A.size(); ++k)
                d[k] = B[k] - A[k];
            r.db[i] = meanOf(d);
            r.spreadDb[i] = std::sqrt(varianceOf(d));
        } else {
            r.db[i] = meanOf(B) - meanOf(A);
            r.spreadDb[i] = std::sqrt(varianceOf(B) + varianceOf(A));
        }
        // Applied before the final shift to 0 dB, so a constant part of the correction has no
        // effect on the curve.
        if (referenceCorrection)
            r.db[i] += referenceCorrection(grid[i]);
        r.coherenceOk[i] = lowest[i] >= 0.6;
    }

    // Sought again among finite results, since the point used for the takes may have no value
    // here.
    const std::size_t at = nearestTo1k(grid, &r.db);
    if (at < g) {
        const double offset = r.db[at];
        for (double& v : r.db)
            if (std::isfinite(v))
                v -= offset;
    }
    // Band edges and incoherent points stay out of the summary figure, though their own spreadDb
    // remains.
    for (std::size_t i = 0; i < g; ++i)
        if (grid[i] >= 100.0 && grid[i] <= 10000.0 && r.coherenceOk[i])
            r.maxSpreadDb = std::max(r.maxSpreadDb, r.spreadDb[i]);
    return r;
}

} // namespace zv::analysis
