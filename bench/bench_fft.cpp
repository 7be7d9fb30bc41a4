/*
 * Times the forward and inverse real FFT at four sizes, 4096 to 262144 points, on noise from a
 * fixed seed, so that runs see the same input. Each benchmark runs its transform once before the
 * timed loop and reuses the same buffers inside it. Throughput is reported in real samples per
 * second, not in transforms.
 */
#include "analysis/fft.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

void fillNoise(std::vector<float>& x)
{
    std::mt19937 gen(1);
    std::normal_distribution<float> d;
    for (auto& v : x)
        v = d(gen);
}

void BM_RealFftForward(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    zv::dsp::RealFft f(n);
    std::vector<float> x(n);
    fillNoise(x);
    std::vector<std::complex<float>> X(f.bins());
    f.forward(x.data(), X.data()); // plan made outside the timing
    for (auto _ : state) {
        f.forward(x.data(), X.data());
        benchmark::DoNotOptimize(X.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

void BM_RealFftInverse(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    zv::dsp::RealFft f(n);
    std::vector<float> x(n), y(n);
    fillNoise(x);
    std::vector<std::complex<float>> X(f.bins());
    // The inverse needs a spectrum as input, so one forward run fills X first.
    f.forward(x.data(), X.data());
    f.inverse(X.data(), y.data());
    for (auto _ : state) {
        f.inverse(X.data(), y.data());
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

} // namespace

BENCHMARK(BM_RealFftForward)->Arg(4096)->Arg(16384)->Arg(65536)->Arg(1 << 18);
BENCHMARK(BM_RealFftInverse)->Arg(4096)->Arg(16384)->Arg(65536)->Arg(1 << 18);
