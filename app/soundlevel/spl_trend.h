#pragma once

// The long trend's numbers: per point the energy mean of its 1 s Leq values,
// over the span the energy mean, the maximum and the levels exceeded 10, 50 and
// 90 % of the seconds by nearest rank. These are not the log's LAF10/50/90
// (linear between 100 ms Fast values, SplLog): a different statistic by design.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace zv::app {

struct TrendPercentiles {
    double l10 = 0; // dB, exceeded by 10 % of the values
    double l50 = 0; // dB
    double l90 = 0; // dB, exceeded by 90 %
};

// Nearest rank on the ascending order: index min(floor(p x (q - 1) + 0.5), q - 1).
// Reorders values (three partial selections instead of a full sort); q > 0.
inline TrendPercentiles nearestRankPercentiles(std::vector<float>& values)
{
    const std::size_t h = values.size() - 1;
    auto rank = [h](double p) { return std::min(std::size_t(std::floor(p * double(h) + 0.5)), h); };
    const std::size_t i10 = rank(0.9), i50 = rank(0.5), i90 = rank(1.0 - 0.9);
    auto begin = values.begin();
    std::nth_element(begin, begin + i50, values.end());
    if (i10 > i50)
        std::nth_element(begin + i50 + 1, begin + i10, values.end());
    if (i90 < i50)
        std::nth_element(begin, begin + i90, begin + i50);
    return {values[i10], values[i50], values[i90]};
}

// Energy mean of levels in dB: 10 log10 of the mean of 10^(L/10).
inline double energyMeanDb(double energySum, std::size_t count)
{
    return 10.0 * std::log10(energySum / double(count));
}

inline constexpr double kLn10Over10 = 0.23025850929940457; // ln(10) / 10

struct TrendSeries {
    std::vector<float> points; // dB + offset, oldest first, NaN where no second had a value
    std::vector<float> values; // every finite 1 s value + offset (scratch for the ranks)
    double energy = 0;         // sum of 10^(L/10) over the values, without the offset
    double max = -1e9;         // dB + offset; -1e9 when none
};

// Points of interval seconds over the available seconds (ages 0..seconds-1):
// point p of m = ceil(seconds / interval) gathers ages interval x (m - p - 1) + k.
// leq(age) and maxAt(age) read the 1 s histories; offset is added to what is shown.
template <typename Leq, typename Max>
void buildTrend(std::size_t seconds, std::size_t interval, double offset, Leq leq, Max maxAt, TrendSeries& out)
{
    const std::size_t m = (seconds + interval - 1) / interval;
    out.points.assign(m, std::numeric_limits<float>::quiet_NaN());
    out.values.clear();
    out.energy = 0;
    out.max = -1e9;
    for (std::size_t p = 0; p < m; ++p) {
        double energy = 0;
        std::size_t count = 0;
        const std::size_t base = interval * (m - p - 1);
        for (std::size_t k = 0; k < interval && base + k < seconds; ++k) {
            const std::size_t age = base + k;
            const float l = leq(age);
            if (!std::isfinite(l))
                continue;
            energy += std::exp(double(l) * kLn10Over10); // 10^(L/10)
            ++count;
            out.values.push_back(float(double(l) + offset));
            const float mx = maxAt(age);
            if (std::isfinite(mx))
                out.max = std::max(out.max, double(mx) + offset);
        }
        if (count > 0)
            out.points[p] = float(energyMeanDb(energy, count) + offset);
        out.energy += energy;
    }
}

} // namespace zv::app
