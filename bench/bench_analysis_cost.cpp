// The analysers beside the transforms they need, in one run: CPU per second of
// audio of each, the FFTs alone and their ratio; many inputs with wall time per
// 33 ms tick; peak heap of the largest set-ups.
//
// Counters: analyser_ms and fft_ms are CPU milliseconds per second of audio of
// one input; ratio = analyser / FFTs. For many inputs, cpu_per_s is the CPU of
// all threads per second of audio (1.0 = one core busy) and gui_busy the part
// of each 33 ms tick the calling thread spends inside the feed.

#include "analysis/level_meter.h"
#include "analysis/spectrum.h"
#include "analysis/transfer.h"
#include "analysis/worker_pool.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <complex>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <random>
#include <vector>

using namespace zv::analysis;

// ---------------------------------------------------------------- heap counting

namespace {

std::atomic<std::size_t> gHeapNow{0};
std::atomic<std::size_t> gHeapPeak{0};

void noteAlloc(std::size_t n)
{
    const std::size_t now = gHeapNow.fetch_add(n, std::memory_order_relaxed) + n;
    std::size_t peak = gHeapPeak.load(std::memory_order_relaxed);
    while (now > peak && !gHeapPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

// The size lives in front of each block, so delete knows what to give back.
constexpr std::size_t kHeader = 16;

void* countedAlloc(std::size_t n)
{
    void* p = std::malloc(n + kHeader);
    if (!p)
        throw std::bad_alloc();
    *static_cast<std::size_t*>(p) = n;
    noteAlloc(n);
    return static_cast<char*>(p) + kHeader;
}

void countedFree(void* p) noexcept
{
    if (!p)
        return;
    char* base = static_cast<char*>(p) - kHeader;
    gHeapNow.fetch_sub(*reinterpret_cast<std::size_t*>(base), std::memory_order_relaxed);
    std::free(base);
}

} // namespace

void* operator new(std::size_t n) { return countedAlloc(n); }
void* operator new[](std::size_t n) { return countedAlloc(n); }
void operator delete(void* p) noexcept { countedFree(p); }
void operator delete[](void* p) noexcept { countedFree(p); }
void operator delete(void* p, std::size_t) noexcept { countedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { countedFree(p); }

namespace {

// ---------------------------------------------------------------- clocks and signals

double threadCpu()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

double processCpu()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

double wall()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::vector<float> noise(std::size_t n, unsigned seed, float sigma = 0.1f)
{
    std::mt19937 gen(seed);
    std::normal_distribution<float> d(0.0f, sigma);
    std::vector<float> x(n);
    for (auto& v : x)
        v = d(gen);
    return x;
}

// Interleaved noise of `inputs` channels, the first one also heard by the others.
std::vector<float> interleaved(std::size_t frames, int inputs, unsigned seed)
{
    const auto ref = noise(frames, seed);
    std::vector<float> x(frames * static_cast<std::size_t>(inputs));
    for (int c = 0; c < inputs; ++c) {
        const auto own = noise(frames, seed + 1 + static_cast<unsigned>(c), 0.02f);
        for (std::size_t i = 0; i < frames; ++i)
            x[i * static_cast<std::size_t>(inputs) + static_cast<std::size_t>(c)] = c == 0 ? ref[i] : 0.5f * ref[i] + own[i];
    }
    return x;
}

// The main window hands over audio every 33 ms.
std::size_t tickFrames(double fs) { return static_cast<std::size_t>(fs / 30.0); }

// CPU seconds of `count` forward transforms of length n on this thread.
double fftSeconds(std::size_t n, std::size_t count)
{
    if (count == 0)
        return 0.0;
    zv::dsp::RealFft fft(n);
    const auto x = noise(n, 99);
    std::vector<std::complex<float>> out(fft.bins());
    fft.forward(x.data(), out.data()); // plan outside the timing
    const double t0 = threadCpu();
    for (std::size_t i = 0; i < count; ++i) {
        fft.forward(x.data(), out.data());
        benchmark::DoNotOptimize(out.data());
    }
    return threadCpu() - t0;
}

void setRatio(benchmark::State& state, double analyser, double ffts, double audioSeconds)
{
    const double it = static_cast<double>(state.iterations());
    const double a = analyser / it / audioSeconds, f = ffts / it / audioSeconds;
    state.counters["analyser_ms"] = 1e3 * a;
    state.counters["fft_ms"] = 1e3 * f;
    if (f > 0.0)
        state.counters["ratio"] = a / f;
}

// ---------------------------------------------------------------- one input

// Args: kHz, N, hop (1 = 960, 0 = N/2), averaging mode (moving: 32 frames).
void BM_SpectrumBesideFft(benchmark::State& state)
{
    const double fs = static_cast<double>(state.range(0)) * 1000.0;
    SpectrumSettings s;
    s.sampleRate = fs;
    s.fftSize = static_cast<std::size_t>(state.range(1));
    s.hop = state.range(2) == 0 ? 0 : 960;
    s.averaging = static_cast<int>(state.range(3));
    s.averagingValue = s.averaging == Moving ? 32.0 : 1.0;
    MultiSpectrum ms;
    ms.configure(s, {0}, 1);
    const auto warm = noise(s.fftSize + 4096, 1);
    ms.pushInterleaved(warm.data(), warm.size(), {});
    const auto x = noise(static_cast<std::size_t>(fs), 2);
    const std::size_t tick = tickFrames(fs);
    double analyser = 0.0, ffts = 0.0;
    for (auto _ : state) {
        std::size_t frames = 0;
        const double t0 = threadCpu();
        for (std::size_t pos = 0; pos < x.size(); pos += tick)
            frames += ms.pushInterleaved(x.data() + pos, std::min(tick, x.size() - pos), {});
        analyser += threadCpu() - t0;
        ffts += fftSeconds(s.fftSize, frames);
    }
    setRatio(state, analyser, ffts, 1.0);
}

void spectrumArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"kHz", "N", "hop960", "mode"});
    for (int n : {4096, 16384, 65536})
        for (int hop : {1, 0})
            for (int mode : {None, Exponential, Moving, Cumulative})
                b->Args({48, n, hop, mode});
}

// Args: N, bands per octave of the curve (0: push only, no curve).
// The screen's grid: 20 Hz .. 20 kHz at 48 points per octave, a curve at every tick.
void BM_TransferBesideFft(benchmark::State& state)
{
    const double fs = 48000.0;
    const auto n = static_cast<std::size_t>(state.range(0));
    const int bands = static_cast<int>(state.range(1));
    TransferSettings s;
    s.sampleRate = fs;
    s.fftSize = n;
    s.hop = n / 4;
    TransferEngine e(s);
    BandSmoother smoother;
    smoother.configure(n / 2 + 1, fs / static_cast<double>(n), logFrequencyGrid(20.0, 20000.0, 48), bands);
    const auto ref = noise(static_cast<std::size_t>(fs) + n, 3);
    auto mic = noise(ref.size(), 4, 0.02f);
    for (std::size_t i = 0; i < mic.size(); ++i)
        mic[i] += 0.5f * ref[i];
    e.push(ref.data(), mic.data(), n); // past the first frame
    const std::size_t tick = tickFrames(fs);
    CrossSpectra spectra;
    TransferCurve curve;
    double analyser = 0.0, ffts = 0.0, curveTime = 0.0, spectraTime = 0.0;
    std::size_t curves = 0;
    for (auto _ : state) {
        std::size_t frames = 0;
        const double t0 = threadCpu();
        for (std::size_t pos = n; pos + tick <= ref.size(); pos += tick) {
            frames += e.push(ref.data() + pos, mic.data() + pos, tick);
            if (bands > 0) {
                const double c0 = threadCpu();
                e.crossSpectra(spectra);
                const double c1 = threadCpu();
                computeTransferCurve(spectra, smoother, curve);
                const double c2 = threadCpu();
                spectraTime += c1 - c0;
                curveTime += c2 - c1;
                ++curves;
            }
        }
        analyser += threadCpu() - t0;
        ffts += fftSeconds(n, 2 * frames);
    }
    setRatio(state, analyser, ffts, 1.0);
    if (curves > 0) {
        state.counters["curve_us"] = 1e6 * curveTime / static_cast<double>(curves);
        state.counters["spectra_us"] = 1e6 * spectraTime / static_cast<double>(curves);
    }
}

// One curve alone, from averaged spectra of noise through the engine. Args: N,
// bands per octave (0: interpolated); the screen's grid.
void BM_TransferCurve(benchmark::State& state)
{
    const double fs = 48000.0;
    const auto n = static_cast<std::size_t>(state.range(0));
    TransferSettings s;
    s.fftSize = n;
    s.hop = n / 4;
    TransferEngine e(s);
    const auto ref = noise(4 * n, 3);
    auto mic = noise(ref.size(), 4, 0.02f);
    for (std::size_t i = 0; i < mic.size(); ++i)
        mic[i] += 0.5f * ref[i];
    e.push(ref.data(), mic.data(), ref.size());
    CrossSpectra spectra;
    e.crossSpectra(spectra);
    BandSmoother smoother;
    smoother.configure(n / 2 + 1, fs / static_cast<double>(n), logFrequencyGrid(20.0, 20000.0, 48),
                       static_cast<int>(state.range(1)));
    TransferCurve curve;
    for (auto _ : state) {
        computeTransferCurve(spectra, smoother, curve);
        benchmark::DoNotOptimize(curve.magnitudeDb.data());
    }
}

// Args: kHz. Z, A and C at once; there is no transform to compare with.
void BM_LevelMeterOneInput(benchmark::State& state)
{
    const double fs = static_cast<double>(state.range(0)) * 1000.0;
    LevelMeter lm;
    lm.configure(fs, {0}, 1);
    const auto x = noise(static_cast<std::size_t>(fs), 5);
    lm.process(x.data(), x.size());
    const std::size_t tick = tickFrames(fs);
    double analyser = 0.0;
    for (auto _ : state) {
        const double t0 = threadCpu();
        for (std::size_t pos = 0; pos < x.size(); pos += tick)
            benchmark::DoNotOptimize(lm.process(x.data() + pos, std::min(tick, x.size() - pos)));
        analyser += threadCpu() - t0;
    }
    setRatio(state, analyser, 0.0, 1.0);
}

// ---------------------------------------------------------------- many inputs

enum Kind { SpectrumKind = 0, TransferKind = 1, LevelKind = 2 };

// Everything a screen keeps for `inputs` inputs; transfer: input 0 is the
// reference and every other input a microphone (one microphone on input 0 alone).
struct Screen {
    int kind = 0;
    int inputs = 1;
    MultiSpectrum spectrum;
    std::vector<std::unique_ptr<TransferEngine>> engines;
    std::vector<int> micInputs;
    BandSmoother smoother;
    std::vector<CrossSpectra> spectra;
    std::vector<TransferCurve> curves;
    LevelMeter meter;
    std::vector<float> ref, mic;
    WorkerPool* pool = nullptr;
    std::vector<TransferFeed> feeds;

    Screen(int k, int n, double fs, std::size_t fftSize, int averaging, WorkerPool* workers = nullptr)
        : kind(k)
        , inputs(n)
        , pool(workers)
    {
        std::vector<int> map;
        for (int i = 0; i < n; ++i)
            map.push_back(i);
        if (kind == SpectrumKind) {
            SpectrumSettings s;
            s.sampleRate = fs;
            s.fftSize = fftSize;
            s.hop = 960;
            s.averaging = averaging;
            s.averagingValue = averaging == Moving ? 32.0 : 1.0;
            spectrum.configure(s, map, n);
            spectrum.setWorkerPool(pool);
        } else if (kind == TransferKind) {
            TransferSettings s;
            s.sampleRate = fs;
            s.fftSize = fftSize;
            s.hop = fftSize / 4;
            s.averaging = averaging;
            s.averagingValue = averaging == Moving ? 32.0 : 1.0;
            for (int i = n == 1 ? 0 : 1; i < n; ++i) {
                micInputs.push_back(i);
                engines.push_back(std::make_unique<TransferEngine>(s));
            }
            smoother.configure(fftSize / 2 + 1, fs / static_cast<double>(fftSize),
                               logFrequencyGrid(20.0, std::min(0.45 * fs, 20000.0), 48), 12);
            spectra.resize(engines.size());
            curves.resize(engines.size());
            for (std::size_t m = 0; m < engines.size(); ++m)
                feeds.push_back({engines[m].get(), 0, micInputs[m], 0});
        } else {
            meter.configure(fs, map, n);
            meter.setWorkerPool(pool);
        }
    }

    // One tick: the block, then (transfer) every microphone's curve.
    void tick(const float* data, std::size_t frames)
    {
        if (kind == SpectrumKind) {
            spectrum.pushInterleaved(data, frames, {});
        } else if (kind == TransferKind && pool) {
            pushTransferFeeds(feeds, data, frames, inputs, pool);
            pool->run(engines.size(), [&](std::size_t m) {
                engines[m]->crossSpectra(spectra[m]);
                computeTransferCurve(spectra[m], smoother, curves[m]);
            });
        } else if (kind == TransferKind) {
            const auto stride = static_cast<std::size_t>(inputs);
            ref.resize(frames);
            mic.resize(frames);
            for (std::size_t j = 0; j < frames; ++j)
                ref[j] = data[j * stride];
            for (std::size_t m = 0; m < engines.size(); ++m) {
                const auto c = static_cast<std::size_t>(micInputs[m]);
                for (std::size_t j = 0; j < frames; ++j)
                    mic[j] = data[j * stride + c];
                engines[m]->push(ref.data(), mic.data(), frames);
                engines[m]->crossSpectra(spectra[m]);
                computeTransferCurve(spectra[m], smoother, curves[m]);
            }
        } else {
            meter.process(data, frames);
        }
    }
};

// Args: kind, inputs, kHz, pool (0: all on the calling thread, 1: one thread
// per core). Spectrum: N 65536, hop 960, exponential; transfer: N 65536, hop
// N/4, curve at 1/12 octave every tick; level: Z, A and C.
void BM_ManyInputs(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const int inputs = static_cast<int>(state.range(1));
    const double fs = static_cast<double>(state.range(2)) * 1000.0;
    std::unique_ptr<WorkerPool> pool;
    if (state.range(3) != 0)
        pool = std::make_unique<WorkerPool>();
    Screen screen(kind, inputs, fs, 65536, Exponential, pool.get());
    const std::size_t tick = tickFrames(fs);
    const std::size_t seconds = 1;
    const auto x = interleaved(tick * 30 * seconds, inputs, 7);
    const auto stride = static_cast<std::size_t>(inputs);
    // Warm up to full rings and FIFOs.
    for (int t = 0; t < 45; ++t)
        screen.tick(x.data() + static_cast<std::size_t>(t % 30) * tick * stride, tick);
    double cpu = 0.0, busy = 0.0, worst = 0.0;
    std::size_t ticks = 0;
    for (auto _ : state) {
        const double c0 = processCpu();
        for (std::size_t t = 0; t < 30 * seconds; ++t) {
            const double w0 = wall();
            screen.tick(x.data() + t * tick * stride, tick);
            const double w = wall() - w0;
            busy += w;
            worst = std::max(worst, w);
            ++ticks;
        }
        cpu += processCpu() - c0;
    }
    const double audio = static_cast<double>(state.iterations() * seconds);
    state.counters["cpu_per_s"] = cpu / audio;
    state.counters["wall_ms_per_tick"] = 1e3 * busy / static_cast<double>(ticks);
    state.counters["worst_tick_ms"] = 1e3 * worst;
    state.counters["gui_busy"] = busy / static_cast<double>(ticks) / (1.0 / 30.0);
}

void manyInputArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"kind", "inputs", "kHz", "pool"});
    for (int kind : {SpectrumKind, TransferKind, LevelKind})
        for (int inputs : {1, 8, 64})
            for (int khz : {48, 96})
                for (int pool : {0, 1})
                    b->Args({kind, inputs, khz, pool});
}

// ---------------------------------------------------------------- memory

// Peak heap while 64 inputs at 96 kHz, N 65536, are set up and fed one second.
// Args: kind (spectrum: 64 inputs, transfer: 63 microphones), averaging mode.
void BM_PeakMemory(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const int mode = static_cast<int>(state.range(1));
    const double fs = 96000.0;
    const int inputs = 64;
    const std::size_t tick = tickFrames(fs);
    const auto x = interleaved(tick * 30, inputs, 9);
    double peak = 0.0;
    for (auto _ : state) {
        const std::size_t base = gHeapNow.load();
        gHeapPeak.store(base);
        {
            Screen screen(kind, inputs, fs, 65536, mode);
            for (int t = 0; t < 30; ++t)
                screen.tick(x.data() + static_cast<std::size_t>(t) * tick * static_cast<std::size_t>(inputs), tick);
        }
        peak = static_cast<double>(gHeapPeak.load() - base);
    }
    state.counters["peak_MiB"] = peak / (1024.0 * 1024.0);
    state.counters["MiB_per_input"] = peak / (1024.0 * 1024.0) / (kind == TransferKind ? inputs - 1 : inputs);
}

} // namespace

BENCHMARK(BM_SpectrumBesideFft)->Apply(spectrumArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransferBesideFft)
    ->ArgNames({"N", "bands"})
    ->ArgsProduct({{16384, 65536}, {0, 3, 12, 48}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransferCurve)
    ->ArgNames({"N", "bands"})
    ->ArgsProduct({{16384, 65536}, {0, 3, 12, 48}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelMeterOneInput)->ArgNames({"kHz"})->Arg(48)->Arg(96)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManyInputs)->Apply(manyInputArgs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PeakMemory)
    ->ArgNames({"kind", "mode"})
    ->ArgsProduct({{SpectrumKind, TransferKind}, {None, Exponential, Moving, Cumulative}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
