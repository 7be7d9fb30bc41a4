/*
 * Cleans a list of correction points once, then interpolates between them on demand. The
 * constructor filters, sorts and removes duplicates; valueAt depends on that order for its binary
 * search and on positive frequencies for its logarithms.
 */
#include "analysis/mic_correction.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zv::dsp {

MicCorrection::MicCorrection(std::vector<Point> pts)
    : points(std::move(pts))
{
    std::erase_if(points, [](const Point& p) {
        // Negated so that a NaN frequency or gain, which fails these comparisons, is dropped too.
        return !(p.frequency >= kMinFrequencyHz && p.frequency <= kMaxFrequencyHz
                 && std::abs(p.gainDb) <= kMaxGainDb);
    });
    for (Point& p : points) {
        if (!(std::abs(p.phaseDeg) <= kMaxPhaseDeg))
            p.phaseDeg = std::numeric_limits<double>::quiet_NaN();
    }
    std::stable_sort(points.begin(), points.end(),
                     [](const Point& a, const Point& b) { return a.frequency < b.frequency; });
    // Of equal frequencies the first given wins.
    points.erase(std::unique(points.begin(), points.end(),
                              [](const Point& a, const Point& b) { return a.frequency == b.frequency; }),
                  points.end());
    // A single point without phase turns phase off for the whole curve, so NaN never enters an
    // interpolation.
    hasPhase = !points.empty()
        && std::all_of(points.begin(), points.end(), [](const Point& p) { return std::isfinite(p.phaseDeg); });
}

double MicCorrection::valueAt(double f, int column) const
{
    if (points.empty() || (column == 1 && !hasPhase))
        return 0.0;
    auto value = [column](const Point& p) { return column == 1 ? p.phaseDeg : p.gainDb; };
    // A NaN f also ends here. Past both end checks, q has a point before it and is not end().
    if (!(f > points.front().frequency))
        return value(points.front());
    if (f >= points.back().frequency)
        return value(points.back());
    const auto q = std::upper_bound(points.begin(), points.end(), f,
                                    [](double x, const Point& p) { return x < p.frequency; });
    const auto p = q - 1;
    // 200 Hz between points at 100 and 400 Hz gives t = 0.5, so gains of 0 and 2 dB yield 1 dB.
    const double t = std::log(f / p->frequency) / std::log(q->frequency / p->frequency);
    return value(*p) + (value(*q) - value(*p)) * t;
}

} // namespace zv::dsp
