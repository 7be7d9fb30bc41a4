#pragma once

// Delay of a microphone behind the reference by generalized cross-correlation
// with phase transform (GCC-PHAT) over the last `capacity` samples of both.

#include "analysis/fft.h"

#include <complex>
#include <cstddef>
#include <optional>
#include <vector>

namespace zv::analysis {

struct DelayEstimate {
    bool found = false;
    double lag = 0.0;       // samples, fractional; positive when the measurement lags
    double peakToRms = 0.0; // largest correlation peak over the RMS of the searched lags
    // A later arrival stronger than the direct sound (a shadowed direct path, a
    // loudspeaker turned away): its lag in samples and its strength over the
    // direct sound's, in dB; both 0 when no later arrival is 1 dB stronger.
    double reflectionLag = 0.0;
    double reflectionDb = 0.0;
};

class DelayFinder {
public:
    // capacity: raised to a power of two from 1024 up; maxLag: at most capacity - 1.
    void reset(std::size_t capacity, std::size_t maxLag);
    // Forgets the samples gathered, keeping the size and memory: a finder is
    // searched only once full again, so every slot is written anew first.
    void clear()
    {
        writePos = 0;
        filled = 0;
    }
    void push(const float* reference, const float* measurement, std::size_t n);
    // Only lags 0 .. maxLag are searched. Found when the largest correlation
    // peak reaches 8 times the RMS; the lag is then the direct sound: the
    // earliest arrival within about 20 dB of the strongest that stands clearly
    // above the noise floor, not a stronger reflection after it. Not found for
    // silence, no peak, a largest peak below 8 times the RMS, or while either
    // signal starts, stops or fades within the window: an eighth of it more
    // than 30 dB below its mean (lag and ratio are still filled in then).
    DelayEstimate estimate() const;

    std::size_t capacity = 0; // 0 until the first reset
    std::size_t maxLag = 0;
    std::size_t writePos = 0;
    std::size_t filled = 0; // samples in the rings, at most capacity
    std::vector<float> referenceRing;
    std::vector<float> measurementRing;

private:
    // Made by the first estimate after a reset to a new size, then kept: later
    // searches allocate and plan nothing. Finders that never search (those
    // whose rings a DelaySearch copies) never make them.
    void prepareSearch() const;

    // Transform of 2 x capacity and its buffers.
    mutable std::optional<zv::dsp::RealFft> fft_;
    mutable std::vector<float> a_, b_, r_;
    mutable std::vector<std::complex<float>> specA_, specB_;
    // The arrivals' strengths: the cross spectrum over the reference's smoothed
    // power (an impulse response, linear in each path's gain, unlike the phase
    // transform), tapered towards Nyquist so that split peaks keep few side lobes.
    mutable std::vector<float> taper_;
    mutable std::vector<float> power_, smoothPower_, w_, scratch_;
};

} // namespace zv::analysis
