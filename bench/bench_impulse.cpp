/*
 * Measures the time and memory of the deconvolution, the impulse analysis and the impulse
 * spectrum. The replaced operator new and delete keep a running total and a peak for the whole
 * program. Each benchmark makes its input, calls the measured function once, takes the current
 * total as base, resets the peak, runs the timed loop and reports the peak above base.
 */
#include "analysis/impulse_analysis.h"
#include "analysis/stimulus.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <random>

// Heap use of the measured code: every allocation through operator new is
// counted, and the peak is reset before each benchmark.
namespace {
std::atomic<std::size_t> gCurrent {0};
std::atomic<std::size_t> gPeak {0};

void noteAlloc(std::size_t n)
{
    // fetch_add returns the total before this block, so n is added again to get the total with it.
    const std::size_t now = gCurrent.fetch_add(n) + n;
    std::size_t peak = gPeak.load();
    // A failed exchange loads the newer peak into `peak`, so the loop ends as soon as another
    // thread has stored a value at least as high as `now`.
    while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
    }
}

// Released through a pointer: the blocks come from malloc in operator new below.
void (*volatile gFree)(void*) = std::free;
} // namespace

void* operator new(std::size_t n)
{
    // malloc may return null for zero bytes, which would look like a failure below; operator new
    // must return a real pointer.
    void* p = std::malloc(n ? n : 1);
    if (!p)
        throw std::bad_alloc();
    // Counts the block's usable size, not n: delete can ask for the same figure from the pointer
    // alone, so the total comes out even.
    noteAlloc(malloc_usable_size(p));
    return p;
}
void operator delete(void* p) noexcept
{
    if (!p)
        return;
    gCurrent.fetch_sub(malloc_usable_size(p));
    gFree(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}

namespace {

using namespace zv::analysis;

void startMemory()
{
    gPeak.store(gCurrent.load());
}

void reportMemory(benchmark::State& state, std::size_t base)
{
    state.counters["heapPeakMB"] = static_cast<double>(gPeak.load() - base) / 1048576.0;
    rusage ru {};
    getrusage(RUSAGE_SELF, &ru);
    // ru_maxrss is in KiB on Linux and is the high-water mark of the whole process. It does not
    // fall between benchmarks, so a later one also shows what an earlier one reached.
    state.counters["maxRssMB"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
}

std::vector<float> decayingNoise(double fs, double T, double seconds)
{
    std::mt19937 gen(1);
    std::normal_distribution<double> g(0.0, 1.0);
    std::vector<float> y(static_cast<std::size_t>(seconds * fs));
    // exp(-6.9) is about 0.001, so the noise is 60 dB down after T seconds; the second term adds a
    // steady floor at that level.
    for (std::size_t i = 0; i < y.size(); ++i)
        y[i] = static_cast<float>(std::exp(-6.9 * (i / fs) / T) * g(gen) + 1e-3 * g(gen));
    return y;
}

void BM_Deconvolve(benchmark::State& state)
{
    const double fs = 48000.0, tail = 2.0;
    StimulusSettings s;
    s.sampleRate = fs;
    s.seconds = static_cast<double>(state.range(0));
    const auto sweep = makeSweep(s);
    std::vector<float> recording(sweep.size() + static_cast<std::size_t>(tail * fs), 0.0f);
    // The sweep arrives 480 samples (10 ms) late; the 96000 samples of tail leave room for the
    // shift.
    for (std::size_t i = 0; i < sweep.size(); ++i)
        recording[i + 480] = 0.3f * sweep[i];
    const auto length = static_cast<std::size_t>((tail + 0.5) * fs);
    deconvolve(sweep, recording, fs, 20.0, 20000.0, length); // FFT plan made outside the timing
    const std::size_t base = gCurrent.load();
    startMemory();
    for (auto _ : state) {
        auto h = deconvolve(sweep, recording, fs, 20.0, 20000.0, length);
        benchmark::DoNotOptimize(h.data());
    }
    reportMemory(state, base);
}

void BM_AnalyseImpulse(benchmark::State& state)
{
    const double fs = static_cast<double>(state.range(0));
    const int fraction = static_cast<int>(state.range(1));
    const auto h = decayingNoise(fs, 1.0, 3.0);
    // Memory this first run leaves allocated falls into base and not into the reported peak.
    analyseImpulseStandard(h, fs, fraction);
    const std::size_t base = gCurrent.load();
    startMemory();
    for (auto _ : state) {
        auto a = analyseImpulseStandard(h, fs, fraction);
        benchmark::DoNotOptimize(a.sti);
    }
    reportMemory(state, base);
}

void BM_ImpulseSpectrum(benchmark::State& state)
{
    const double fs = static_cast<double>(state.range(0));
    const auto h = decayingNoise(fs, 1.0, 3.0);
    impulseSpectrum(h, fs, 0, 1.0, 12, 0.25, 6, 20.0, 20000.0);
    const std::size_t base = gCurrent.load();
    startMemory();
    for (auto _ : state) {
        auto w = impulseSpectrum(h, fs, 0, 1.0, 12, 0.25, 6, 20.0, 20000.0);
        benchmark::DoNotOptimize(w.levels.data());
    }
    reportMemory(state, base);
}

} // namespace

BENCHMARK(BM_Deconvolve)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AnalyseImpulse)
    ->Args({48000, 1})
    ->Args({48000, 3})
    ->Args({96000, 1})
    ->Args({96000, 3})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ImpulseSpectrum)->Arg(48000)->Arg(96000)->Unit(benchmark::kMillisecond)->UseRealTime();
