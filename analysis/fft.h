#pragma once

#include <complex>
#include <cstddef>
#include <vector>

namespace zv::dsp {

// Real-input FFT of any length >= 2, unnormalised in both directions.
// Holds only its length; plans are shared process-wide and made once per length.
class RealFft {
public:
    explicit RealFft(std::size_t n);

    std::size_t size() const { return n_; }
    std::size_t bins() const { return n_ / 2 + 1; }

    // in: n samples, out: n/2 + 1 bins.
    void forward(const float* in, std::complex<float>* out) const;
    // in: n/2 + 1 bins (left untouched), out: n samples, n times the original.
    void inverse(const std::complex<float>* in, float* out) const;

private:
    std::size_t n_;
};

} // namespace zv::dsp

namespace zv::analysis {

enum WindowType : int {
    Hann = 0,
    BlackmanHarris = 1,
    FlatTop = 2,
    Rectangular = 3,
};

// Periodic form; any type other than 0, 1, 2 is rectangular.
std::vector<float> makeWindow(int type, std::size_t n);

// Equivalent noise bandwidth in bins, from a 4096-point window.
double windowEnbw(int type);

} // namespace zv::analysis
