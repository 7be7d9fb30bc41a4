#include "analysis/transfer.h"

#include <algorithm>
#include <cmath>

namespace zv::analysis {

TransferEngine::TransferEngine(const TransferSettings& s)
    : settings(s)
    , fft(s.fftSize)
{
    configure();
}

void TransferEngine::configure()
{
    const std::size_t n = settings.fftSize;
    if (settings.hop == 0)
        settings.hop = n / 4;
    // Past N a frame would consume samples that were never buffered; below 1 the
    // frame loop would not advance.
    settings.hop = std::clamp<std::size_t>(settings.hop, 1, n);
    window = makeWindow(settings.window, n);
    const std::size_t m = n / 2 + 1;
    averager.configure(settings.averaging, settings.averagingValue,
                       static_cast<double>(settings.hop) / settings.sampleRate, 4 * m);
    referenceFrame.assign(n, 0.0f);
    measurementFrame.assign(n, 0.0f);
    referenceBins.assign(m, {});
    measurementBins.assign(m, {});
    frameValues.assign(4 * m, 0.0f);
    referenceFifo.assign(referenceDelay, 0.0f);
    measurementFifo.clear();
}

std::size_t TransferEngine::push(const float* reference, const float* measurement, std::size_t count)
{
    referenceFifo.insert(referenceFifo.end(), reference, reference + count);
    measurementFifo.insert(measurementFifo.end(), measurement, measurement + count);
    const std::size_t n = settings.fftSize;
    if (measurementFifo.size() < n)
        return 0;

    const std::size_t m = n / 2 + 1;
    const std::size_t hop = settings.hop;
    float* gxx = frameValues.data();
    float* gyy = gxx + m;
    float* re = gyy + m;
    float* im = re + m;
    std::size_t e = 0;
    std::size_t frames = 0;
    while (referenceFifo.size() - e >= n && measurementFifo.size() - e >= n) {
        const float* x = referenceFifo.data() + e;
        const float* y = measurementFifo.data() + e;
        for (std::size_t k = 0; k < n; ++k) {
            referenceFrame[k] = x[k] * window[k];
            measurementFrame[k] = y[k] * window[k];
        }
        fft.forward(referenceFrame.data(), referenceBins.data());
        fft.forward(measurementFrame.data(), measurementBins.data());
        for (std::size_t k = 0; k < m; ++k) {
            const float xr = referenceBins[k].real(), xi = referenceBins[k].imag();
            const float yr = measurementBins[k].real(), yi = measurementBins[k].imag();
            gxx[k] = xr * xr + xi * xi;
            gyy[k] = yr * yr + yi * yi;
            re[k] = xr * yr + xi * yi;
            im[k] = xr * yi - xi * yr;
        }
        averager.push(frameValues.data());
        // hop <= N keeps e within both FIFOs.
        e += hop;
        ++frames;
    }
    if (e > 0) {
        const auto drop = static_cast<std::ptrdiff_t>(e);
        referenceFifo.erase(referenceFifo.begin(), referenceFifo.begin() + drop);
        measurementFifo.erase(measurementFifo.begin(), measurementFifo.begin() + drop);
    }
    return frames;
}

void TransferEngine::setReferenceDelay(std::size_t samples)
{
    if (samples == referenceDelay)
        return;
    referenceDelay = samples;
    referenceFifo.assign(referenceDelay, 0.0f);
    measurementFifo.clear();
    averager.reset();
}

void TransferEngine::resetAverage()
{
    averager.reset();
}

void TransferEngine::crossSpectra(CrossSpectra& out) const
{
    const std::size_t n = settings.fftSize;
    const std::size_t m = n / 2 + 1;
    out.binHz = settings.sampleRate / static_cast<double>(n);
    out.frames = averager.frames;
    out.gxx.resize(m);
    out.gyy.resize(m);
    out.gxy.resize(m);
    const std::vector<float>& r = averager.result;
    if (r.size() < 4 * m) {
        std::fill(out.gxx.begin(), out.gxx.end(), 0.0);
        std::fill(out.gyy.begin(), out.gyy.end(), 0.0);
        std::fill(out.gxy.begin(), out.gxy.end(), std::complex<double>());
        return;
    }
    for (std::size_t k = 0; k < m; ++k) {
        out.gxx[k] = r[k];
        out.gyy[k] = r[m + k];
        out.gxy[k] = {r[2 * m + k], r[3 * m + k]};
    }
}

namespace {

// Per-thread working buffers of the curve functions: the screen computes a curve
// per microphone 30 times a second, so they are sized once and then reused.
struct CurveInput {
    std::vector<std::complex<double>> h;
    std::vector<double> coherence;
};

struct SmoothingWork {
    std::vector<double> re, im, power, paddedCoherence;
    std::vector<double> reS, imS, powerS, cohS;
    BandSmoother smoother; // apply keeps its running sums in the smoother
};

} // namespace

void computeTransferCurve(const CrossSpectra& s, const BandSmoother& smoother, TransferCurve& out)
{
    thread_local CurveInput in;
    const std::size_t count = s.gxy.size();
    in.h.resize(count);
    in.coherence.resize(count);
    auto bin = [&](std::size_t k, double gxx, double gyy) {
        const std::complex<double> gxy = s.gxy[k];
        const double d = gxx + 1e-30;
        in.h[k] = {gxy.real() / d, gxy.imag() / d};
        in.coherence[k] = (gxy.real() * gxy.real() + gxy.imag() * gxy.imag()) / (gyy * gxx + 1e-30);
    };
    // Missing auto-spectrum values count as 0; the common case runs without checks.
    const std::size_t full = std::min({count, s.gxx.size(), s.gyy.size()});
    for (std::size_t k = 0; k < full; ++k)
        bin(k, s.gxx[k], s.gyy[k]);
    for (std::size_t k = full; k < count; ++k)
        bin(k, k < s.gxx.size() ? s.gxx[k] : 0.0, k < s.gyy.size() ? s.gyy[k] : 0.0);
    smoothTransferCurve(in.h, in.coherence, smoother, out);
}

void smoothTransferCurve(const std::vector<std::complex<double>>& h, const std::vector<double>& coherence,
                         const BandSmoother& smoother, TransferCurve& out)
{
    thread_local SmoothingWork w;
    // The smoother reads binCount values: a shorter input (a smoother left over
    // from a larger FFT) reads zeros past its end instead of foreign memory.
    const std::size_t bins = std::max(h.size(), smoother.binCount);
    w.re.assign(bins, 0.0);
    w.im.assign(bins, 0.0);
    w.power.assign(bins, 0.0);
    for (std::size_t k = 0; k < h.size(); ++k) {
        const double re = h[k].real(), im = h[k].imag();
        w.re[k] = re;
        w.im[k] = im;
        w.power[k] = re * re + im * im;
    }
    const double* coh = coherence.data();
    if (coherence.size() < smoother.binCount) {
        w.paddedCoherence.assign(smoother.binCount, 0.0);
        std::copy(coherence.begin(), coherence.end(), w.paddedCoherence.begin());
        coh = w.paddedCoherence.data();
    }
    const std::size_t points = smoother.centres.size();
    // Zeroed, not just resized: a smoother without bins writes nothing, and the
    // previous curve must not show through.
    w.reS.assign(points, 0.0);
    w.imS.assign(points, 0.0);
    w.powerS.assign(points, 0.0);
    w.cohS.assign(points, 0.0);
    // A copy, so the caller's smoother stays untouched.
    w.smoother = smoother;
    w.smoother.apply(w.re.data(), w.reS.data());
    w.smoother.apply(w.im.data(), w.imS.data());
    w.smoother.apply(w.power.data(), w.powerS.data());
    w.smoother.apply(coh, w.cohS.data());

    out.frequency.resize(points);
    out.magnitudeDb.resize(points);
    out.phaseDeg.resize(points);
    out.coherence.resize(points);
    for (std::size_t i = 0; i < points; ++i) {
        out.frequency[i] = static_cast<float>(smoother.centres[i]);
        out.magnitudeDb[i] = static_cast<float>(10.0 * std::log10(w.powerS[i] + 1e-30));
        out.phaseDeg[i] = static_cast<float>(std::atan2(w.imS[i], w.reS[i]) * 57.29577951308232);
        out.coherence[i] = static_cast<float>(std::clamp(w.cohS[i], 0.0, 1.0));
    }
}

} // namespace zv::analysis
