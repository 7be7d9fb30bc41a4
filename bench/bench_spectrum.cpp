// CPU time per second of audio of one input, single thread. The counter
// "rt_fraction" is CPU seconds per second of audio (0.01 = 1 % of real time).

#include "analysis/bands.h"
#include "analysis/spectrum.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace zv::analysis;

namespace {

// Times a single-channel MultiSpectrum on one second of noise per iteration, alone and together
// with the band levels read from it. Each benchmark configures its objects and fills the analysis
// ring outside the timed loop, then pushes the noise in refresh-sized blocks. setRealTime must run
// after that loop, when the iteration count is final. The fixed seed gives repeated runs the same
// input.
std::vector<float> noiseSeconds(double fs, double seconds)
{
    std::mt19937 gen(1);
    std::normal_distribution<float> d(0.0f, 0.1f);
    std::vector<float> x(static_cast<std::size_t>(fs * seconds));
    for (auto& v : x)
        v = d(gen);
    return x;
}

// The main window hands over audio every 33 ms.
std::size_t refreshBlock(double fs) { return static_cast<std::size_t>(fs / 30.0); }

void setRealTime(benchmark::State& state, double audioSecondsPerIteration)
{
    // kIsRate divides the audio seconds by the CPU time and kInvert flips the result: 100
    // iterations of 1 s that take 0.5 s of CPU give 0.5 / 100 = 0.005.
    state.counters["rt_fraction"] = benchmark::Counter(audioSecondsPerIteration * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Args: sample rate in kHz, N, hop (0 = N/2, else 960), averaging mode.
void BM_MultiSpectrum(benchmark::State& state)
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
    const auto x = noiseSeconds(fs, 1.0);
    // Slightly more than one FFT length: N = 4096 at 48 kHz gives about 4096 + 480 samples.
    const auto warm = noiseSeconds(fs, static_cast<double>(s.fftSize) / fs + 0.01);
    ms.pushInterleaved(warm.data(), warm.size(), {}); // ring full before timing
    const std::size_t block = refreshBlock(fs);
    for (auto _ : state) {
        // The min shortens the last block when the blocks do not fit evenly: 48 kHz gives 30
        // blocks of 1600, but 44 kHz would give 30 of 1466 and one of 20.
        for (std::size_t pos = 0; pos < x.size(); pos += block)
            benchmark::DoNotOptimize(ms.pushInterleaved(x.data() + pos, std::min(block, x.size() - pos), {}));
    }
    setRealTime(state, static_cast<double>(x.size()) / fs);
}

void multiSpectrumArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"kHz", "N", "hop960", "mode"});
    // 2 rates x 3 sizes x 2 hops x 4 modes make 48 cases; hop is a flag, where 1 selects 960
    // samples.
    for (int khz : {48, 96})
        for (int n : {4096, 16384, 65536})
            for (int hop : {1, 0})
                for (int mode : {None, Exponential, Moving, Cumulative})
                    b->Args({khz, n, hop, mode});
}

// The spectrum screen: feed every 33 ms, then read the spectrum and the band
// levels (1/3 and 1/1 octave) at each of the 30 refreshes a second.
void BM_SpectrumWithBands(benchmark::State& state)
{
    const double fs = static_cast<double>(state.range(0)) * 1000.0;
    SpectrumSettings s;
    s.sampleRate = fs;
    s.fftSize = static_cast<std::size_t>(state.range(1));
    s.hop = 960;
    s.averaging = Exponential;
    MultiSpectrum ms;
    ms.configure(s, {0}, 1);
    // N real samples give N/2 + 1 bins, DC and Nyquist included: 8193 bins, 2.93 Hz apart, for N =
    // 16384 at 48 kHz. Both band sets need this same grid, because they read the spectrum's power
    // by bin.
    const std::size_t bins = s.fftSize / 2 + 1;
    const double binHz = fs / static_cast<double>(s.fftSize);
    BandSet thirds, octaves;
    thirds.configure(octaveBands(3, 20.0, 20000.0), bins, binHz, windowEnbw(s.window));
    octaves.configure(octaveBands(1, 20.0, 20000.0), bins, binHz, 1.5);
    const auto x = noiseSeconds(fs, 1.0);
    const auto warm = noiseSeconds(fs, static_cast<double>(s.fftSize) / fs + 0.01);
    ms.pushInterleaved(warm.data(), warm.size(), {});
    std::vector<double> power;
    std::vector<float> l3, l1;
    const std::size_t block = refreshBlock(fs);
    for (auto _ : state) {
        for (std::size_t pos = 0; pos < x.size(); pos += block) {
            ms.pushInterleaved(x.data() + pos, std::min(block, x.size() - pos), {});
            ms.spectrum(0, {}, power);
            thirds.levels(power, l3);
            octaves.levels(power, l1);
            benchmark::DoNotOptimize(l3.data());
            benchmark::DoNotOptimize(l1.data());
        }
    }
    setRealTime(state, static_cast<double>(x.size()) / fs);
}

} // namespace

BENCHMARK(BM_MultiSpectrum)->Apply(multiSpectrumArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpectrumWithBands)
    ->ArgNames({"kHz", "N"})
    ->Args({48, 16384})
    ->Args({96, 16384})
    ->Args({48, 65536})
    ->Args({96, 65536})
    ->Unit(benchmark::kMillisecond);
