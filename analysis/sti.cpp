/*
 * Computes a speech transmission index from seven octave-band responses. For each band, the
 * squared samples between its start and end are summed into bins of about 1 ms. The Fourier
 * magnitude of that envelope at each modulation frequency, relative to the total energy, becomes
 * an index from 0 to 1. The band indices are averages of these, and a weighted sum less a term for
 * neighbouring bands gives the result.
 */
#include "analysis/sti.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

namespace zv::analysis {
namespace {

constexpr int kBands = 7;

// Male speech, fourth edition of the standard (2011): band weights and
// redundancy factors of neighbouring bands. Sum of alpha minus sum of beta is 1.
constexpr std::array<double, kBands> kAlpha = {0.085, 0.127, 0.230, 0.233, 0.309, 0.224, 0.173};
constexpr std::array<double, kBands - 1> kBeta = {0.085, 0.078, 0.065, 0.011, 0.047, 0.095};

constexpr std::array<double, 14> kFullFrequencies = {0.63, 0.8, 1.0, 1.25, 1.6, 2.0, 2.5,
                                                     3.15, 4.0, 5.0, 6.3, 8.0, 10.0, 12.5};
constexpr std::array<std::array<double, 2>, kBands> kStipaFrequencies = {{
    {1.6, 8.0},   // 125 Hz
    {1.0, 5.0},   // 250 Hz
    {0.63, 3.15}, // 500 Hz
    {2.0, 10.0},  // 1 kHz
    {1.25, 6.25}, // 2 kHz
    {0.8, 4.0},   // 4 kHz
    {2.5, 12.5},  // 8 kHz
}};

// Needs total > 0, which the caller checks. An m of 0.5 is a ratio of 0 dB and gives 0.5; an m of
// 0 gives minus infinity, which the clamp turns into index 0.
double transmissionIndex(const std::vector<double>& env, double total, double binSeconds, double f)
{
    std::complex<double> sum(0.0, 0.0);
    const double w = -2.0 * std::numbers::pi * f * binSeconds;
    for (std::size_t k = 0; k < env.size(); ++k)
        sum += env[k] * std::polar(1.0, w * (static_cast<double>(k) + 0.5));
    // The cap keeps 1 - m positive even when rounding lifts the quotient to 1 or above.
    const double m = std::min(0.999999, std::abs(sum) / total);
    const double snr = std::clamp(10.0 * std::log10(m / (1.0 - m)), -15.0, 15.0);
    return (snr + 15.0) / 30.0;
}

} // namespace

double speechTransmissionIndex(const std::vector<std::vector<float>>& bands, double sampleRate,
                               const std::vector<std::size_t>& starts, const std::vector<std::size_t>& ends,
                               bool stipa, std::vector<double>* mti)
{
    if (bands.size() != kBands || starts.size() != kBands || ends.size() != kBands || !(sampleRate > 0.0))
        return -1.0;
    // Rounded to whole samples, so binSeconds is derived from the step: 44100 Hz gives 44 samples,
    // not exactly 1 ms.
    const std::size_t step = std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(sampleRate / 1000.0)));
    const double binSeconds = static_cast<double>(step) / sampleRate;

    std::array<double, kBands> index {};
    for (int b = 0; b < kBands; ++b) {
        const auto& y = bands[b];
        const std::size_t s = std::min(starts[b], y.size());
        // An end before the start collapses to an empty range, which is refused below.
        const std::size_t e = std::clamp(ends[b], s, y.size());
        if (s >= e)
            return -1.0;
        // The extra bin takes the remainder: 100 samples in steps of 48 need three bins.
        std::vector<double> env((e - s) / step + 1, 0.0);
        double total = 0.0;
        for (std::size_t i = s; i < e; ++i) {
            const double sq = static_cast<double>(y[i]) * y[i];
            env[(i - s) / step] += sq;
            total += sq;
        }
        if (!(total > 0.0))
            return -1.0;
        double sum = 0.0;
        if (stipa) {
            for (double f : kStipaFrequencies[b])
                sum += transmissionIndex(env, total, binSeconds, f);
            index[b] = sum / 2.0;
        } else {
            for (double f : kFullFrequencies)
                sum += transmissionIndex(env, total, binSeconds, f);
            index[b] = sum / static_cast<double>(kFullFrequencies.size());
        }
    }

    double sti = 0.0;
    for (int b = 0; b < kBands; ++b)
        sti += kAlpha[b] * index[b];
    // With all indices at 1 this takes 0.381 from 1.381, leaving 1.
    for (int b = 0; b + 1 < kBands; ++b)
        sti -= kBeta[b] * std::sqrt(index[b] * index[b + 1]);
    if (mti)
        mti->assign(index.begin(), index.end());
    return std::clamp(sti, 0.0, 1.0);
}

} // namespace zv::analysis
