#include "analysis/fft.h"

#include <fftw3.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace zv::dsp {
namespace {

struct Plans {
    fftwf_plan forward = nullptr;
    fftwf_plan inverse = nullptr;
};

// FFTW's planner is not thread-safe, its execute functions are: plans are made
// under this lock once per length and never destroyed, so a pointer handed out
// stays valid for the life of the process.
std::mutex& plannerMutex()
{
    static std::mutex m;
    return m;
}

std::map<std::size_t, Plans>& planCache()
{
    static std::map<std::size_t, Plans> cache;
    return cache;
}

struct FftwDeleter {
    void operator()(void* p) const { fftwf_free(p); }
};

// Per-thread aligned scratch. The plans are made on SIMD-aligned arrays, so
// execution on the callers' (arbitrarily aligned) buffers goes through copies.
struct Scratch {
    std::unique_ptr<float, FftwDeleter> real;
    std::unique_ptr<fftwf_complex, FftwDeleter> spec;
    std::size_t realCap = 0;
    std::size_t specCap = 0;

    void reserve(std::size_t n)
    {
        const std::size_t bins = n / 2 + 1;
        if (realCap < n) {
            real.reset(static_cast<float*>(fftwf_malloc(sizeof(float) * n)));
            if (!real)
                throw std::bad_alloc();
            realCap = n;
        }
        if (specCap < bins) {
            spec.reset(static_cast<fftwf_complex*>(fftwf_malloc(sizeof(fftwf_complex) * bins)));
            if (!spec)
                throw std::bad_alloc();
            specCap = bins;
        }
    }
};

Scratch& scratch(std::size_t n)
{
    thread_local Scratch s;
    s.reserve(n);
    return s;
}

const Plans& plansFor(std::size_t n)
{
    std::lock_guard<std::mutex> lock(plannerMutex());
    auto& cache = planCache();
    auto it = cache.find(n);
    if (it != cache.end())
        return it->second;

    const std::size_t bins = n / 2 + 1;
    std::unique_ptr<float, FftwDeleter> real(static_cast<float*>(fftwf_malloc(sizeof(float) * n)));
    std::unique_ptr<fftwf_complex, FftwDeleter> spec(
        static_cast<fftwf_complex*>(fftwf_malloc(sizeof(fftwf_complex) * bins)));
    if (!real || !spec)
        throw std::bad_alloc();
    const int len = static_cast<int>(n);
    Plans p;
    // FFTW_ESTIMATE neither touches the arrays nor depends on timing: results repeat.
    p.forward = fftwf_plan_dft_r2c_1d(len, real.get(), spec.get(), FFTW_ESTIMATE);
    p.inverse = fftwf_plan_dft_c2r_1d(len, spec.get(), real.get(), FFTW_ESTIMATE);
    if (!p.forward || !p.inverse)
        throw std::runtime_error("FFT plan could not be created");
    return cache.emplace(n, p).first->second;
}

} // namespace

RealFft::RealFft(std::size_t n)
    : n_(n)
{
    if (n < 2)
        throw std::invalid_argument("FFT size must be >= 2");
    if (n > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::invalid_argument("FFT size too large");
}

void RealFft::forward(const float* in, std::complex<float>* out) const
{
    const Plans& p = plansFor(n_);
    Scratch& s = scratch(n_);
    std::memcpy(s.real.get(), in, sizeof(float) * n_);
    fftwf_execute_dft_r2c(p.forward, s.real.get(), s.spec.get());
    std::memcpy(static_cast<void*>(out), s.spec.get(), sizeof(fftwf_complex) * bins());
}

void RealFft::inverse(const std::complex<float>* in, float* out) const
{
    const Plans& p = plansFor(n_);
    Scratch& s = scratch(n_);
    // c2r overwrites its input: the copy keeps the caller's spectrum intact.
    std::memcpy(s.spec.get(), static_cast<const void*>(in), sizeof(fftwf_complex) * bins());
    // Only the real parts of DC and (for even n) Nyquist belong to a real signal.
    s.spec.get()[0][1] = 0.0f;
    if (n_ % 2 == 0)
        s.spec.get()[n_ / 2][1] = 0.0f;
    fftwf_execute_dft_c2r(p.inverse, s.spec.get(), s.real.get());
    std::memcpy(out, s.real.get(), sizeof(float) * n_);
}

} // namespace zv::dsp

namespace zv::analysis {

std::vector<float> makeWindow(int type, std::size_t n)
{
    std::vector<float> w(n, 1.0f);
    const double twoPi = 2.0 * std::numbers::pi;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = twoPi * static_cast<double>(i) / static_cast<double>(n);
        double v = 1.0;
        switch (type) {
        case Hann:
            v = 0.5 - 0.5 * std::cos(t);
            break;
        case BlackmanHarris:
            v = 0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) - 0.01168 * std::cos(3 * t);
            break;
        case FlatTop:
            v = 0.21557895 - 0.41663158 * std::cos(t) + 0.277263158 * std::cos(2 * t)
                - 0.083578947 * std::cos(3 * t) + 0.006947368 * std::cos(4 * t);
            break;
        default:
            break;
        }
        w[i] = static_cast<float>(v);
    }
    return w;
}

double windowEnbw(int type)
{
    constexpr std::size_t n = 4096;
    const std::vector<float> w = makeWindow(type, n);
    double s1 = 0.0, s2 = 0.0;
    for (float v : w) {
        s1 += v;
        s2 += static_cast<double>(v) * v;
    }
    return s1 > 0.0 ? static_cast<double>(n) * s2 / (s1 * s1) : 1.0;
}

} // namespace zv::analysis
