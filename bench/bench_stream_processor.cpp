#include "audio/stream_processor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

namespace {

constexpr double kRate = 48000.0;

// One full-duplex block: meter and queue n inputs, render the generator into n
// outputs. Args: channels, frames.
void runProcess(benchmark::State& state, int signal)
{
    const auto channels = static_cast<unsigned>(state.range(0));
    const auto frames = static_cast<unsigned>(state.range(1));
    zv::audio::StreamProcessor p;
    p.reset(kRate, channels, channels);
    p.generator.signal.exchange(signal);
    p.generator.setLevel(-20.0f);
    p.generator.outputMask.exchange(~std::uint64_t{0});
    p.generator.running.exchange(true);

    std::vector<float> in(static_cast<std::size_t>(frames) * channels), out(in.size());
    std::mt19937 gen(1);
    std::normal_distribution<float> d(0.0f, 0.1f);
    for (auto& v : in)
        v = d(gen);
    std::vector<float> drain(p.ring->capacity());
    const std::size_t blockSamples = in.size();
    // Past the fade-in, so every block renders at full cost.
    for (int i = 0; i < static_cast<int>(3.0 * kRate / frames) + 1; ++i) {
        p.process(in.data(), out.data(), frames);
        p.ring->read(drain.data(), drain.size());
    }

    // Timed by hand around process alone: the GUI's drain of the ring is not
    // the audio thread's cost, so it runs between the timed calls.
    using Clock = std::chrono::steady_clock;
    double total = 0.0;
    for (auto _ : state) {
        if (p.ring->capacity() - p.ring->readAvailable() < blockSamples)
            p.ring->read(drain.data(), drain.size());
        const auto t0 = Clock::now();
        p.process(in.data(), out.data(), frames);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    if (p.ring->droppedBlocks() != 0)
        state.SkipWithError("ring dropped blocks");
    state.SetItemsProcessed(state.iterations() * frames);
    // Share of the block's real-time period at 48 kHz that one block costs.
    const double period = static_cast<double>(frames) / kRate;
    state.counters["rt_fraction"] = total / (static_cast<double>(state.iterations()) * period);
}

void BM_ProcessPink(benchmark::State& state)
{
    runProcess(state, zv::audio::PinkNoise);
}

void BM_ProcessSine(benchmark::State& state)
{
    runProcess(state, zv::audio::SineWave);
}

void blockShapes(benchmark::internal::Benchmark* b)
{
    for (int channels : {2, 8, 64})
        for (int frames : {64, 512, 4096})
            b->Args({channels, frames});
    b->ArgNames({"channels", "frames"})->UseManualTime()->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(BM_ProcessPink)->Apply(blockShapes);
BENCHMARK(BM_ProcessSine)->Apply(blockShapes);
