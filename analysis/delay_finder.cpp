#include "analysis/delay_finder.h"

#include <algorithm>
#include <cmath>

namespace zv::analysis {

namespace {
constexpr double kFoundRatio = 8.0; // peak over RMS of the searched lags
}

void DelayFinder::reset(std::size_t requested, std::size_t lag)
{
    std::size_t k = 1024;
    while (k < requested)
        k *= 2;
    capacity = k;
    maxLag = std::min(capacity - 1, lag);
    referenceRing.assign(capacity, 0.0f);
    measurementRing.assign(capacity, 0.0f);
    writePos = 0;
    filled = 0;

    const std::size_t n = 2 * capacity;
    if (!fft_ || fft_->size() != n)
        fft_.emplace(n);
    a_.assign(n, 0.0f);
    b_.assign(n, 0.0f);
    r_.assign(n, 0.0f);
    specA_.assign(n / 2 + 1, {});
    specB_.assign(n / 2 + 1, {});
}

void DelayFinder::push(const float* reference, const float* measurement, std::size_t n)
{
    if (capacity == 0)
        return;
    // Only the newest capacity samples can survive.
    if (n > capacity) {
        writePos = (writePos + (n - capacity)) % capacity;
        reference += n - capacity;
        measurement += n - capacity;
        filled = capacity;
        n = capacity;
    }
    std::size_t done = 0;
    while (done < n) {
        const std::size_t run = std::min(n - done, capacity - writePos);
        std::copy_n(reference + done, run, referenceRing.begin() + static_cast<std::ptrdiff_t>(writePos));
        std::copy_n(measurement + done, run, measurementRing.begin() + static_cast<std::ptrdiff_t>(writePos));
        writePos = (writePos + run) % capacity;
        done += run;
    }
    filled = std::min(filled + n, capacity);
}

DelayEstimate DelayFinder::estimate() const
{
    DelayEstimate result;
    const std::size_t k = capacity;
    if (k == 0 || filled < k)
        return result;

    // Oldest first, zero-padded to 2K so the correlation is linear, not circular.
    const auto split = static_cast<std::ptrdiff_t>(writePos);
    std::copy(referenceRing.begin() + split, referenceRing.end(), a_.begin());
    std::copy(referenceRing.begin(), referenceRing.begin() + split, a_.begin() + (static_cast<std::ptrdiff_t>(k) - split));
    std::copy(measurementRing.begin() + split, measurementRing.end(), b_.begin());
    std::copy(measurementRing.begin(), measurementRing.begin() + split, b_.begin() + (static_cast<std::ptrdiff_t>(k) - split));
    std::fill(a_.begin() + static_cast<std::ptrdiff_t>(k), a_.end(), 0.0f);
    std::fill(b_.begin() + static_cast<std::ptrdiff_t>(k), b_.end(), 0.0f);

    double ea = 0.0, eb = 0.0;
    for (std::size_t i = 0; i < k; ++i) {
        ea += static_cast<double>(a_[i]) * a_[i];
        eb += static_cast<double>(b_[i]) * b_[i];
    }
    const double floor = static_cast<double>(k) * 1e-8;
    if (ea < floor || eb < floor)
        return result;

    fft_->forward(a_.data(), specA_.data());
    fft_->forward(b_.data(), specB_.data());
    // Phase transform: conj(A) B reduced to unit magnitude, in place of A.
    for (std::size_t i = 0; i < specA_.size(); ++i) {
        const float ar = specA_[i].real(), ai = specA_[i].imag();
        const float br = specB_[i].real(), bi = specB_[i].imag();
        const float pr = ar * br + ai * bi;
        const float pi = ar * bi - ai * br;
        const float mag = std::hypot(pr, pi);
        specA_[i] = mag > 1e-20f ? std::complex<float>(pr / mag, pi / mag) : std::complex<float>(0.0f, 0.0f);
    }
    fft_->inverse(specA_.data(), r_.data());

    std::size_t top = 0;
    double sumSquares = 0.0;
    for (std::size_t j = 0; j <= maxLag; ++j) {
        if (r_[j] > r_[top])
            top = j;
        sumSquares += static_cast<double>(r_[j]) * r_[j];
    }
    const double rms = std::sqrt(sumSquares / static_cast<double>(maxLag + 1));
    if (!(rms > 0.0) || !(r_[top] > 0.0f))
        return result;

    // The direct sound arrives first: an early reflection (a floor or desk
    // bounce) or a fractional delay that splits the direct peak over two
    // samples can make a later peak the largest. Take the earliest lobe that
    // reaches half the largest and passes the threshold by itself, at its top.
    std::size_t m = top;
    const double needed = std::max(0.5 * static_cast<double>(r_[top]), kFoundRatio * rms);
    if (r_[top] >= needed) {
        std::size_t j = 0;
        while (j < top && r_[j] < needed)
            ++j;
        while (j < top && r_[j + 1] > r_[j])
            ++j;
        m = j;
    }

    double offset = 0.0;
    if (m > 0 && m < maxLag) {
        const double left = r_[m - 1], centre = r_[m], right = r_[m + 1];
        const double curvature = left - 2.0 * centre + right;
        if (curvature < 0.0)
            offset = std::clamp(0.5 * (left - right) / curvature, -0.5, 0.5);
    }
    result.peakToRms = r_[m] / rms;
    result.lag = static_cast<double>(m) + offset;
    result.found = result.peakToRms >= kFoundRatio;
    return result;
}

} // namespace zv::analysis
