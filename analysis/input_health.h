#pragma once

// Watch over one measurement input during a measurement: near clipping, a
// generator that the input does not hear, too little signal above the noise and
// sudden changes of the background noise. Times are milliseconds of the
// caller's monotonic clock, passed in.

#include <array>
#include <cstdint>

namespace zv::analysis {

struct InputHealth {
    enum State : int {
        Ok = 0,
        NearClip = 1,
        NoSignal = 2,     // generator plays, input below -50 dBFS
        LowSignal = 3,    // generator less than 20 dB above the noise
        NoiseChanged = 4, // background noise changed suddenly
    };

    // Peak 3 dB below full scale.
    static const float nearClipThreshold;

    bool generatorOn = false;
    std::int64_t generatorChangedMs = -1;
    std::int64_t windowStartMs = -1;
    double windowSumSquares = 0.0;
    int windowCount = 0;
    bool windowGenerator = false;
    bool windowValid = false;
    float signalDb = -200.0f;
    std::int64_t signalMs = -1;
    float noiseDb = -200.0f;
    std::int64_t noiseMs = -1;
    std::array<float, 10> noiseHistory{};
    int noiseCount = 0;
    int noisePos = 0;
    float noiseReferenceDb = -200.0f;
    std::int64_t noiseChangeSinceMs = -1;
    std::int64_t noiseChangedMs = -1;
    std::int64_t nearClipMs = -1;

    // Once per refresh tick with the linear peak and RMS since the last tick.
    void update(float peak, float rms, bool generatorOn, bool calibrated, std::int64_t nowMs);
    // The first matching of NearClip, NoSignal, LowSignal, NoiseChanged; else Ok.
    int state(std::int64_t nowMs) const;
};

} // namespace zv::analysis
