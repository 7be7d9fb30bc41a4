#include "analysis/delay_finder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace zv::analysis {

namespace {
constexpr double kFoundRatio = 8.0; // peak over RMS of the searched lags
// An arrival 20 dB below the strongest, its peak split over two samples
// (0.85 of its height after the taper), still passes; the taper's side lobes
// (below 0.03 from 2 samples on) and the noise floor do not.
constexpr double kArrivalShare = 0.07;
// Over the floor's sigma, taken from the median of |w| (robust against the
// peaks and a tail): Gaussian noise passes 8 sigma once in about 10^15 lags.
constexpr double kFloorSigmas = 8.0;
constexpr double kMedianToSigma = 1.0 / 0.6745; // of a Gaussian's magnitude
constexpr std::size_t kSmoothHalfWidth = 16; // bins each side of the reference's power
constexpr double kRegularisation = 1e-3;    // of the mean power: bands more than 30 dB down are not raised further
constexpr double kStrongerDb = 1.0;         // a later arrival this much stronger is told
constexpr std::size_t kSameArrival = 2;     // samples: peaks this close are one arrival
constexpr std::size_t kFloorStride = 4;      // lags between the floor's samples
// Unrelated signals pass the peak-over-RMS test far more often when one of
// them fills only part of the window (a generator fading in, a microphone
// just connected): their correlation then gathers in the few lags where both
// overlap, so the RMS over every lag understates its spread. A delay is
// found only while each signal's eighths of the window all stay within
// 30 dB of its mean.
constexpr std::size_t kSegments = 8;
constexpr double kSteadyShare = 1e-3;

// Vertex of the parabola through w[m - 1], w[m], w[m + 1]: the offset and the
// height, so that a peak split over two samples is not taken as weaker.
std::pair<double, double> vertex(const std::vector<float>& w, std::size_t m, std::size_t last)
{
    if (m == 0 || m >= last)
        return {0.0, w[m]};
    const double left = w[m - 1], centre = w[m], right = w[m + 1];
    const double curvature = left - 2.0 * centre + right;
    if (!(curvature < 0.0))
        return {0.0, centre};
    const double offset = std::clamp(0.5 * (left - right) / curvature, -0.5, 0.5);
    return {offset, centre - 0.25 * (left - right) * offset};
}

// The index of the largest w in [from, to].
std::size_t largestIn(const std::vector<float>& w, std::size_t from, std::size_t to)
{
    std::size_t m = from;
    for (std::size_t j = from + 1; j <= to; ++j)
        if (w[j] > w[m])
            m = j;
    return m;
}
} // namespace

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

    // The search's buffers wait for the first estimate: a finder that only
    // gathers samples for another's search (DelaySearch copies the rings) holds
    // its two rings and nothing more. A new size drops the old ones.
    if (!fft_ || fft_->size() != 2 * capacity) {
        fft_.reset();
        for (auto* v : {&a_, &b_, &r_, &power_, &smoothPower_, &w_, &scratch_, &taper_})
            std::vector<float>().swap(*v);
        std::vector<std::complex<float>>().swap(specA_);
        std::vector<std::complex<float>>().swap(specB_);
    }
}

void DelayFinder::prepareSearch() const
{
    const std::size_t n = 2 * capacity;
    const std::size_t bins = n / 2 + 1;
    if (!fft_ || fft_->size() != n)
        fft_.emplace(n);
    // Every buffer but the taper is written whole (or, for scratch_, as far as
    // it is read) before it is read, so what they held before does not matter.
    if (a_.size() != n) {
        a_.assign(n, 0.0f);
        b_.assign(n, 0.0f);
        r_.assign(n, 0.0f);
        w_.assign(n, 0.0f);
        specA_.assign(bins, {});
        specB_.assign(bins, {});
        power_.assign(bins, 0.0f);
        smoothPower_.assign(bins, 0.0f);
    }
    if (taper_.size() != bins) {
        taper_.resize(bins);
        const double last = static_cast<double>(n / 2);
        for (std::size_t i = 0; i < taper_.size(); ++i)
            taper_[i] = static_cast<float>(0.5 + 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / last));
    }
    scratch_.resize(maxLag / kFloorStride + 1);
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
    prepareSearch();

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
    bool steady = true;
    const std::size_t length = k / kSegments;
    for (std::size_t s = 0; s < kSegments && steady; ++s) {
        double sa = 0.0, sb = 0.0;
        for (std::size_t i = s * length; i < (s + 1) * length; ++i) {
            sa += static_cast<double>(a_[i]) * a_[i];
            sb += static_cast<double>(b_[i]) * b_[i];
        }
        steady = sa >= kSteadyShare * ea / kSegments && sb >= kSteadyShare * eb / kSegments;
    }

    fft_->forward(a_.data(), specA_.data());
    fft_->forward(b_.data(), specB_.data());
    const std::size_t bins = specA_.size();
    double meanPower = 0.0;
    for (std::size_t i = 0; i < bins; ++i) {
        power_[i] = std::norm(specA_[i]);
        meanPower += power_[i];
    }
    meanPower /= static_cast<double>(bins);
    // The reference's power smoothed over neighbouring bins (a running sum):
    // one bin's own power would be a ratio of two random values, unbounded.
    {
        const std::size_t h = std::min(kSmoothHalfWidth, bins - 1);
        double sum = 0.0;
        for (std::size_t i = 0; i <= h; ++i)
            sum += power_[i];
        std::size_t count = h + 1;
        for (std::size_t i = 0; i < bins; ++i) {
            smoothPower_[i] = static_cast<float>(sum / static_cast<double>(count));
            if (i + h + 1 < bins) {
                sum += power_[i + h + 1];
                ++count;
            }
            if (i >= h) {
                sum -= power_[i - h];
                --count;
            }
        }
    }
    const auto lift = static_cast<float>(kRegularisation * meanPower);
    // Phase transform: conj(A) B reduced to unit magnitude, in place of A; the
    // same cross spectrum over the smoothed power, tapered, in place of B.
    for (std::size_t i = 0; i < bins; ++i) {
        const float ar = specA_[i].real(), ai = specA_[i].imag();
        const float br = specB_[i].real(), bi = specB_[i].imag();
        const float pr = ar * br + ai * bi;
        const float pi = ar * bi - ai * br;
        const float mag = std::hypot(pr, pi);
        specA_[i] = mag > 1e-20f ? std::complex<float>(pr / mag, pi / mag) : std::complex<float>(0.0f, 0.0f);
        const float g = taper_[i] / (smoothPower_[i] + lift);
        specB_[i] = std::complex<float>(pr * g, pi * g);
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
    result.peakToRms = r_[top] / rms;
    result.found = steady && result.peakToRms >= kFoundRatio;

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

    // The phase transform squeezes the arrivals' heights: behind a reflection
    // twice as strong the direct sound's peak is a quarter of the largest. So
    // the arrivals are judged on w, where each has its path's own height, and
    // an earlier one within about 20 dB of the strongest that stands clearly
    // above the floor is the direct sound; its lag is read on the phase
    // transform, whose peaks are the sharper.
    if (result.found) {
        fft_->inverse(specB_.data(), w_.data());
        const std::size_t strongest = largestIn(w_, 0, maxLag);
        // Every kFloorStride-th lag is plenty for a median, at a fraction of the cost.
        std::size_t count = 0;
        for (std::size_t j = 0; j <= maxLag; j += kFloorStride)
            scratch_[count++] = std::abs(w_[j]);
        auto middle = scratch_.begin() + static_cast<std::ptrdiff_t>(count / 2);
        std::nth_element(scratch_.begin(), middle, scratch_.begin() + static_cast<std::ptrdiff_t>(count));
        const double sigma = *middle * kMedianToSigma;
        const double peak = w_[strongest];
        if (peak > 0.0 && peak >= kFloorSigmas * sigma) {
            const double level = std::max(kArrivalShare * peak, kFloorSigmas * sigma);
            std::size_t j = 0;
            while (j < strongest && w_[j] < level)
                ++j;
            while (j < strongest && w_[j + 1] > w_[j])
                ++j;
            if (j + kSameArrival < m) {
                const std::size_t from = j >= kSameArrival ? j - kSameArrival : 0;
                const std::size_t to = std::min(maxLag, j + kSameArrival);
                const std::size_t c = largestIn(r_, from, to);
                if (r_[c] > 0.0f)
                    m = c;
            }
            // Told when the strongest arrival comes later and is clearly stronger.
            const std::size_t from = m >= kSameArrival ? m - kSameArrival : 0;
            const std::size_t direct = largestIn(w_, from, std::min(maxLag, m + kSameArrival));
            const double directHeight = vertex(w_, direct, maxLag).second;
            if (strongest > m + kSameArrival && directHeight > 0.0) {
                const auto [offset, height] = vertex(w_, strongest, maxLag);
                const double db = 20.0 * std::log10(height / directHeight);
                if (db >= kStrongerDb) {
                    result.reflectionLag = static_cast<double>(strongest) + offset;
                    result.reflectionDb = db;
                }
            }
        }
    }

    double offset = 0.0;
    if (m > 0 && m < maxLag) {
        const double left = r_[m - 1], centre = r_[m], right = r_[m + 1];
        const double curvature = left - 2.0 * centre + right;
        if (curvature < 0.0)
            offset = std::clamp(0.5 * (left - right) / curvature, -0.5, 0.5);
    }
    result.lag = static_cast<double>(m) + offset;
    return result;
}

} // namespace zv::analysis
