#include "analysis/spectrum.h"

#include <algorithm>
#include <cmath>

namespace zv::analysis {
namespace {

// A moving mean keeps every frame it averages; beyond these limits a frame count
// can only come from a broken setting, and would exhaust memory.
constexpr std::size_t kMaxMovingValues = std::size_t(1) << 24;
constexpr std::size_t kMaxMovingFrames = std::size_t(1) << 16;

} // namespace

// ---------------------------------------------------------------- averager

void SpectrumAverager::configure(int m, double value, double dt, std::size_t n)
{
    size = n;
    alpha = 1.0;
    mode = m;
    if (mode == Exponential && value > 0.0 && dt > 0.0)
        alpha = 1.0 - std::exp(-dt / value);
    movingCount = 1;
    if (mode == Moving && value >= 2.0) {
        const std::size_t cap =
            std::clamp<std::size_t>(kMaxMovingValues / std::max<std::size_t>(1, size), 1, kMaxMovingFrames);
        movingCount = value >= static_cast<double>(cap) ? cap : static_cast<std::size_t>(value);
        if (movingCount < 2)
            movingCount = 1;
    }
    reset();
}

void SpectrumAverager::reset()
{
    frames = 0;
    ringPos = 0;
    result.assign(size, 0.0f);
    if (mode == Moving || mode == Cumulative)
        sums.assign(size, 0.0);
    else
        sums.clear();
    ring.clear();
    if (mode == Moving)
        ring.assign(movingCount, std::vector<float>(size, 0.0f));
}

void SpectrumAverager::push(const float* x)
{
    switch (mode) {
    case None:
        std::copy(x, x + size, result.begin());
        frames = 1;
        break;
    case Exponential: {
        const float a = frames == 0 ? 1.0f : static_cast<float>(alpha);
        for (std::size_t k = 0; k < size; ++k)
            result[k] = (x[k] - result[k]) * a + result[k];
        ++frames;
        break;
    }
    case Moving: {
        std::vector<float>& slot = ring[ringPos];
        frames = std::min(movingCount, frames + 1);
        const double div = static_cast<double>(frames);
        for (std::size_t k = 0; k < size; ++k) {
            sums[k] = (static_cast<double>(x[k]) - static_cast<double>(slot[k])) + sums[k];
            slot[k] = x[k];
            result[k] = static_cast<float>(std::max(sums[k], 0.0) / div);
        }
        ringPos = (ringPos + 1) % movingCount;
        break;
    }
    case Cumulative: {
        ++frames;
        const double div = static_cast<double>(frames);
        for (std::size_t k = 0; k < size; ++k) {
            sums[k] += static_cast<double>(x[k]);
            result[k] = static_cast<float>(sums[k] / div);
        }
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------- analyser

SpectrumAnalyzer::SpectrumAnalyzer(const SpectrumSettings& s)
{
    configure(s);
}

void SpectrumAnalyzer::configure(const SpectrumSettings& s)
{
    settings = s;
    const std::size_t n = std::max<std::size_t>(64, s.fftSize);
    settings.fftSize = n;
    if (settings.hop == 0)
        settings.hop = n / 2;
    fft = std::make_unique<zv::dsp::RealFft>(n);
    window = makeWindow(settings.window, n);
    windowSum = 0.0;
    windowSumSquares = 0.0;
    for (float w : window) {
        windowSum += static_cast<double>(w);
        windowSumSquares += static_cast<double>(w) * static_cast<double>(w);
    }
    ring.assign(n, 0.0f);
    frame.assign(n, 0.0f);
    writePos = filled = sinceFrame = 0;
    bins.assign(n / 2 + 1, std::complex<float>(0.0f, 0.0f));
    power.assign(n / 2 + 1, 0.0f);
    const double dt = settings.sampleRate > 0.0 ? static_cast<double>(settings.hop) / settings.sampleRate : 0.0;
    averager.configure(settings.averaging, settings.averagingValue, dt, n / 2 + 1);
}

std::size_t SpectrumAnalyzer::push(const float* samples, std::size_t count,
                                   const std::function<void(const std::vector<float>&)>& onFrame)
{
    const std::size_t n = ring.size();
    const std::size_t hop = settings.hop;
    std::size_t made = 0;
    std::size_t i = 0;
    while (i < count) {
        // Copy up to the next point where a frame may be due, in one run.
        std::size_t run = count - i;
        if (filled < n)
            run = std::min(run, n - filled);
        if (sinceFrame < hop)
            run = std::min(run, hop - sinceFrame);
        run = std::max<std::size_t>(run, 1);
        std::size_t left = run;
        while (left > 0) {
            const std::size_t part = std::min(left, n - writePos);
            std::copy(samples + i, samples + i + part, ring.begin() + static_cast<std::ptrdiff_t>(writePos));
            writePos = (writePos + part) % n;
            i += part;
            left -= part;
        }
        filled = std::min(filled + run, n);
        sinceFrame += run;
        if (sinceFrame < hop || filled < n)
            continue;
        sinceFrame = 0;
        // Oldest sample first.
        const std::size_t tail = n - writePos;
        for (std::size_t k = 0; k < tail; ++k)
            frame[k] = ring[writePos + k] * window[k];
        for (std::size_t k = tail; k < n; ++k)
            frame[k] = ring[k - tail] * window[k];
        fft->forward(frame.data(), bins.data());
        for (std::size_t k = 0; k < bins.size(); ++k) {
            const float re = bins[k].real(), im = bins[k].imag();
            power[k] = re * re + im * im;
        }
        averager.push(power.data());
        if (onFrame)
            onFrame(power);
        ++made;
    }
    return made;
}

double SpectrumAnalyzer::powerScale(std::size_t bin) const
{
    const double n = static_cast<double>(settings.fftSize);
    const double base = 1.0 / (n * windowSumSquares);
    // Only DC and, for an even length, the Nyquist bin have no mirror image.
    const bool single = bin == 0 || (settings.fftSize % 2 == 0 && bin == settings.fftSize / 2);
    return single ? base : 2.0 * base;
}

double SpectrumAnalyzer::binDb(double rawPower) const
{
    const double a = 2.0 * std::sqrt(std::max(rawPower, 0.0)) / windowSum;
    return a > 1e-15 ? 20.0 * std::log10(a) : -300.0;
}

// ---------------------------------------------------------------- multi

void MultiSpectrum::configure(const SpectrumSettings& s, const std::vector<int>& map, int inputs)
{
    settings = s;
    channelMap = map;
    inputCount = inputs;
    analyzers.clear();
    analyzers.reserve(map.size());
    for (std::size_t i = 0; i < map.size(); ++i)
        analyzers.emplace_back(s);
}

std::size_t MultiSpectrum::pushInterleaved(const float* data, std::size_t frames,
                                           const std::function<void(int, const std::vector<float>&)>& onFrame)
{
    if (inputCount <= 0 || frames == 0)
        return 0;
    scratch.resize(frames);
    if (analyzers.empty())
        return 0;
    std::size_t slot0 = 0;
    const std::size_t stride = static_cast<std::size_t>(inputCount);
    for (std::size_t i = 0; i < analyzers.size(); ++i) {
        const int idx = channelMap[i];
        if (idx < 0 || idx >= inputCount)
            continue;
        const float* src = data + idx;
        for (std::size_t j = 0; j < frames; ++j)
            scratch[j] = src[j * stride];
        std::function<void(const std::vector<float>&)> f;
        if (onFrame) {
            const int slot = static_cast<int>(i);
            f = [&onFrame, slot](const std::vector<float>& p) { onFrame(slot, p); };
        }
        const std::size_t made = analyzers[i].push(scratch.data(), frames, f);
        if (i == 0)
            slot0 = made;
    }
    return slot0;
}

void MultiSpectrum::spectrum(int slot, const std::vector<double>& correction, std::vector<double>& out) const
{
    if (slot < 0 || static_cast<std::size_t>(slot) >= analyzers.size()) {
        out.clear();
        return;
    }
    const SpectrumAnalyzer& a = analyzers[static_cast<std::size_t>(slot)];
    const std::vector<float>& avg = a.averager.result;
    out.resize(avg.size());
    if (avg.empty())
        return;
    // Every bin but the unmirrored ones shares one factor; no division per bin.
    const double edge = a.powerScale(0), inner = a.powerScale(1);
    const std::size_t last = avg.size() - 1;
    const double lastScale = a.powerScale(last);
    const bool corrected = !correction.empty();
    for (std::size_t k = 0; k < avg.size(); ++k) {
        const double scale = k == 0 ? edge : (k == last ? lastScale : inner);
        const double c = corrected && k < correction.size() ? correction[k] : 1.0;
        out[k] = scale * static_cast<double>(avg[k]) * c;
    }
}

void MultiSpectrum::reset()
{
    for (auto& a : analyzers)
        a.averager.reset();
}

} // namespace zv::analysis
