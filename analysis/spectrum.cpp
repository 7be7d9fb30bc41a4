#include "analysis/spectrum.h"
#include "analysis/vector_clones.h"
#include "analysis/worker_pool.h"

#include <optional>
#include <algorithm>
#include <cmath>

namespace zv::analysis {
namespace {

// A moving mean keeps every frame it averages; beyond these limits a frame count
// can only come from a broken setting, and would exhaust memory.
constexpr std::size_t kMaxMovingValues = std::size_t(1) << 24;
constexpr std::size_t kMaxMovingFrames = std::size_t(1) << 16;

// out = a x b over n values; the pointers never overlap, so the loop vectorises.
ZV_VECTOR_CLONES void multiply(const float* __restrict a, const float* __restrict b, float* __restrict out, std::size_t n)
{
    for (std::size_t k = 0; k < n; ++k)
        out[k] = a[k] * b[k];
}

// One pass per frame: the value of each bin (given, or the power of a transform
// bin, also written to `power`) goes straight into the average. Each mode is
// one loop over independent bins; a division per bin is replaced by one
// reciprocal per frame (the result moves by at most one rounding step).
template <bool FromBins>
inline __attribute__((always_inline)) void pushFrame(SpectrumAverager& a, const float* __restrict in, float* __restrict power)
{
    const std::size_t n = a.size;
    auto value = [&](std::size_t k) {
        if constexpr (FromBins) {
            const float re = in[2 * k], im = in[2 * k + 1];
            const float p = re * re + im * im;
            power[k] = p;
            return p;
        } else {
            return in[k];
        }
    };
    float* __restrict result = a.result.data();
    switch (a.mode) {
    case None:
        for (std::size_t k = 0; k < n; ++k)
            result[k] = value(k);
        a.frames = 1;
        break;
    case Exponential: {
        const float w = a.frames == 0 ? 1.0f : static_cast<float>(a.alpha);
        for (std::size_t k = 0; k < n; ++k) {
            const float r = result[k];
            result[k] = (value(k) - r) * w + r;
        }
        ++a.frames;
        break;
    }
    case Moving: {
        float* __restrict slot = a.ring[a.ringPos].data();
        double* __restrict sums = a.sums.data();
        a.frames = std::min(a.movingCount, a.frames + 1);
        const double inv = 1.0 / static_cast<double>(a.frames);
        for (std::size_t k = 0; k < n; ++k) {
            const float x = value(k);
            const double s = (static_cast<double>(x) - static_cast<double>(slot[k])) + sums[k];
            sums[k] = s;
            slot[k] = x;
            result[k] = static_cast<float>(std::max(s, 0.0) * inv);
        }
        a.ringPos = (a.ringPos + 1) % a.movingCount;
        break;
    }
    case Cumulative: {
        double* __restrict sums = a.sums.data();
        ++a.frames;
        const double inv = 1.0 / static_cast<double>(a.frames);
        for (std::size_t k = 0; k < n; ++k) {
            const double s = sums[k] + static_cast<double>(value(k));
            sums[k] = s;
            result[k] = static_cast<float>(s * inv);
        }
        break;
    }
    default:
        // No average, but the frame's power is still wanted.
        if constexpr (FromBins)
            for (std::size_t k = 0; k < n; ++k)
                value(k);
        break;
    }
}

ZV_VECTOR_CLONES void pushValues(SpectrumAverager& a, const float* x)
{
    pushFrame<false>(a, x, nullptr);
}

ZV_VECTOR_CLONES void pushBinPowers(SpectrumAverager& a, const std::complex<float>* bins, float* power)
{
    pushFrame<true>(a, reinterpret_cast<const float*>(bins), power);
}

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
    pushValues(*this, x);
}

// ---------------------------------------------------------------- analyser

SpectrumAnalyzer::SpectrumAnalyzer(const SpectrumSettings& s)
{
    configure(s);
}

SpectrumAnalyzer SpectrumAnalyzer::sameAs(const SpectrumAnalyzer& shape)
{
    SpectrumAnalyzer a{Unset{}};
    a.configure(shape.settings, &shape);
    return a;
}

void SpectrumAnalyzer::configure(const SpectrumSettings& s, const SpectrumAnalyzer* shape)
{
    settings = s;
    const std::size_t n = std::max<std::size_t>(64, s.fftSize);
    settings.fftSize = n;
    if (settings.hop == 0)
        settings.hop = n / 2;
    fft = std::make_unique<zv::dsp::RealFft>(n);
    if (shape) {
        window = shape->window;
        windowSum = shape->windowSum;
        windowSumSquares = shape->windowSumSquares;
    } else {
        window = makeWindow(settings.window, n);
        windowSum = 0.0;
        windowSumSquares = 0.0;
        for (float w : window) {
            windowSum += static_cast<double>(w);
            windowSumSquares += static_cast<double>(w) * static_cast<double>(w);
        }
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
    return pushStrided(samples, count, 1, onFrame);
}

std::size_t SpectrumAnalyzer::pushStrided(const float* samples, std::size_t count, std::size_t stride,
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
            float* dst = ring.data() + writePos;
            if (stride == 1)
                std::copy(samples + i, samples + i + part, dst);
            else
                for (std::size_t j = 0; j < part; ++j)
                    dst[j] = samples[(i + j) * stride];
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
        multiply(ring.data() + writePos, window.data(), frame.data(), tail);
        multiply(ring.data(), window.data() + tail, frame.data() + tail, n - tail);
        fft->forward(frame.data(), bins.data());
        // The averager is sized to the bins; power and average in one pass.
        pushBinPowers(averager, bins.data(), power.data());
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
    if (map.empty())
        return;
    // One window for all, and the buffers of the others made side by side on
    // the pool: at 64 inputs and a long FFT, one after the other held the
    // caller for tens of milliseconds.
    std::vector<std::optional<SpectrumAnalyzer>> made(map.size());
    made[0].emplace(s);
    auto make = [&](std::size_t i) { made[i + 1].emplace(SpectrumAnalyzer::sameAs(*made[0])); };
    if (pool_ && map.size() > 2)
        pool_->run(map.size() - 1, make);
    else
        for (std::size_t i = 0; i + 1 < map.size(); ++i)
            make(i);
    analyzers.reserve(map.size());
    for (std::optional<SpectrumAnalyzer>& a : made)
        analyzers.push_back(std::move(*a));
}

void MultiSpectrum::setWorkerPool(WorkerPool* pool)
{
    pool_ = pool;
}

std::size_t MultiSpectrum::pushInterleaved(const float* data, std::size_t frames,
                                           const std::function<void(int, const std::vector<float>&)>& onFrame)
{
    if (inputCount <= 0 || frames == 0)
        return 0;
    if (analyzers.empty())
        return 0;
    const std::size_t stride = static_cast<std::size_t>(inputCount);
    const std::size_t slots = analyzers.size();
    // Each slot reads its channel straight from the interleaved block.
    auto source = [&](std::size_t i) -> const float* {
        const int idx = channelMap[i];
        return idx < 0 || idx >= inputCount ? nullptr : data + idx;
    };
    if (!pool_ || slots < 2) {
        std::size_t slot0 = 0;
        for (std::size_t i = 0; i < slots; ++i) {
            const float* src = source(i);
            if (!src)
                continue;
            std::function<void(const std::vector<float>&)> f;
            if (onFrame) {
                const int slot = static_cast<int>(i);
                f = [&onFrame, slot](const std::vector<float>& p) { onFrame(slot, p); };
            }
            const std::size_t made = analyzers[i].pushStrided(src, frames, stride, f);
            if (i == 0)
                slot0 = made;
        }
        return slot0;
    }

    slotMade_.assign(slots, 0);
    if (onFrame) {
        slotKept_.resize(slots);
        for (auto& k : slotKept_)
            k.clear(); // the capacity stays for the next block
    }
    pool_->run(slots, [&](std::size_t i) {
        const float* src = source(i);
        if (!src)
            return;
        std::function<void(const std::vector<float>&)> keep;
        if (onFrame)
            keep = [this, i](const std::vector<float>& p) { slotKept_[i].insert(slotKept_[i].end(), p.begin(), p.end()); };
        slotMade_[i] = analyzers[i].pushStrided(src, frames, stride, keep);
    });
    if (onFrame) {
        // The frames in the order one thread would have made them; power ends
        // as the newest frame, as it would.
        for (std::size_t i = 0; i < slots; ++i) {
            std::vector<float>& power = analyzers[i].power;
            const std::size_t m = power.size();
            for (std::size_t j = 0; j < slotMade_[i]; ++j) {
                std::copy_n(slotKept_[i].begin() + static_cast<std::ptrdiff_t>(j * m), m, power.begin());
                onFrame(static_cast<int>(i), power);
            }
        }
    }
    return slotMade_[0];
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
