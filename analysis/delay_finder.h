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
    double peakToRms = 0.0; // correlation peak over the RMS of the searched lags
};

class DelayFinder {
public:
    // capacity: raised to a power of two from 1024 up; maxLag: at most capacity - 1.
    void reset(std::size_t capacity, std::size_t maxLag);
    void push(const float* reference, const float* measurement, std::size_t n);
    // Only lags 0 .. maxLag are searched. The lag is the earliest correlation
    // peak that reaches half the largest and 8 times the RMS (the direct sound,
    // not a stronger reflection after it). Not found for silence, no peak, or a
    // largest peak below 8 times the RMS (lag and ratio are still filled in then).
    DelayEstimate estimate() const;

    std::size_t capacity = 0; // 0 until the first reset
    std::size_t maxLag = 0;
    std::size_t writePos = 0;
    std::size_t filled = 0; // samples in the rings, at most capacity
    std::vector<float> referenceRing;
    std::vector<float> measurementRing;

private:
    // Transform of 2 x capacity and its buffers, made at reset: a search calls
    // estimate every tick, so nothing is allocated or planned there.
    std::optional<zv::dsp::RealFft> fft_;
    mutable std::vector<float> a_, b_, r_;
    mutable std::vector<std::complex<float>> specA_, specB_;
};

} // namespace zv::analysis
