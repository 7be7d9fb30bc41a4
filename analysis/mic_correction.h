#pragma once

#include <limits>
#include <vector>

namespace zv::dsp {

// A microphone's deviation from flat, cleaned once and then only read; shared
// between the screens as std::shared_ptr<const MicCorrection>.
class MicCorrection {
public:
    struct Point {
        double frequency = 0.0; // Hz
        double gainDb = 0.0;
        // A point given without phase has none.
        double phaseDeg = std::numeric_limits<double>::quiet_NaN();
    };

    explicit MicCorrection(std::vector<Point> points);

    // Straight lines between the points on a log-frequency axis, constant beyond both ends.
    double gainDb(double frequency) const { return valueAt(frequency, 0); }
    double phaseDeg(double frequency) const { return valueAt(frequency, 1); }
    double valueAt(double frequency, int column) const;

    // Sorted by rising frequency; read-only through the shared const pointer.
    std::vector<Point> points;
    bool hasPhase = false;
};

} // namespace zv::dsp
