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

    // What a measurement microphone can have. Points beyond them are dropped
    // (a phase beyond them counts as none): the lookups stay finite.
    static constexpr double kMinFrequencyHz = 0.1;
    static constexpr double kMaxFrequencyHz = 1.0e6;
    static constexpr double kMaxGainDb = 200.0;      // either sign
    static constexpr double kMaxPhaseDeg = 100000.0; // either sign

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
