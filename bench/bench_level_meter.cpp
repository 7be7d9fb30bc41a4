// CPU time per second of audio of one input, single thread. The counter
// "rt_fraction" is CPU seconds per second of audio (0.01 = 1 % of real time).

#include "analysis/level_meter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

using namespace zv::analysis;

namespace {

enum Signal { Pink = 0, Sine = 1, Silence = 2 };

std::vector<float> makeSignal(int kind, double fs, double seconds)
{
    std::vector<float> x(static_cast<std::size_t>(fs * seconds), 0.0f);
    if (kind == Sine) {
        for (std::size_t i = 0; i < x.size(); ++i)
            x[i] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 997.0 * static_cast<double>(i) / fs));
    } else if (kind == Pink) {
        // White noise through a -3 dB/octave filter (sum of one-pole sections).
        std::mt19937 gen(2);
        std::normal_distribution<double> d(0.0, 0.05);
        double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
        for (auto& v : x) {
            const double w = d(gen);
            b0 = 0.99886 * b0 + w * 0.0555179;
            b1 = 0.99332 * b1 + w * 0.0750759;
            b2 = 0.96900 * b2 + w * 0.1538520;
            b3 = 0.86650 * b3 + w * 0.3104856;
            b4 = 0.55000 * b4 + w * 0.5329522;
            b5 = -0.7616 * b5 - w * 0.0168980;
            v = static_cast<float>(b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362);
            b6 = w * 0.115926;
        }
    }
    return x;
}

void setRealTime(benchmark::State& state, double audioSecondsPerIteration)
{
    state.counters["rt_fraction"] = benchmark::Counter(audioSecondsPerIteration * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Args: sample rate in kHz, signal (0 pink noise, 1 steady sine, 2 silence).
void BM_LevelMeter(benchmark::State& state)
{
    const double fs = static_cast<double>(state.range(0)) * 1000.0;
    const auto x = makeSignal(static_cast<int>(state.range(1)), fs, 1.0);
    LevelMeter lm;
    lm.configure(fs, {0}, 1);
    lm.process(x.data(), x.size()); // past the warm-up
    const std::size_t block = static_cast<std::size_t>(fs / 30.0);
    for (auto _ : state) {
        for (std::size_t pos = 0; pos < x.size(); pos += block)
            benchmark::DoNotOptimize(lm.process(x.data() + pos, std::min(block, x.size() - pos)));
    }
    setRealTime(state, 1.0);
}

// For comparison: the true-peak search alone done sample by sample, for three
// weightings, the way a per-sample bound check would run it on a steady sine.
void BM_TruePeakPerSample(benchmark::State& state)
{
    const double fs = static_cast<double>(state.range(0)) * 1000.0;
    const auto x = makeSignal(static_cast<int>(state.range(1)), fs, 1.0);
    const TruePeakFilter& tp = truePeakFilter();
    double history[3][12] = {};
    int pos = 0;
    for (auto _ : state) {
        for (int w = 0; w < 3; ++w) {
            double peak = 0.0, m = 0.0;
            int p0 = pos;
            for (std::size_t i = 0; i < x.size(); ++i) {
                const double o = x[i];
                history[w][p0] = o;
                p0 = (p0 + 1) % 12;
                m = std::max(m, std::abs(o));
                peak = std::max(peak, std::abs(o));
                if (m * tp.maxGain > peak) {
                    for (int p = 0; p < 3; ++p) {
                        double v = 0.0;
                        for (int j = 0; j < 12; ++j)
                            v += tp.taps[p][j] * history[w][(p0 + j) % 12];
                        peak = std::max(peak, std::abs(v));
                    }
                    m = 0.0;
                    for (double h : history[w])
                        m = std::max(m, std::abs(h));
                }
                // A new block every 100 ms resets the peak.
                if ((i + 1) % static_cast<std::size_t>(fs / 10.0) == 0)
                    peak = 0.0;
            }
            benchmark::DoNotOptimize(peak);
        }
        pos = static_cast<int>((static_cast<std::size_t>(pos) + x.size()) % 12);
    }
    setRealTime(state, 1.0);
}

void BM_LevelHistoryMemory(benchmark::State& state)
{
    for (auto _ : state) {
        // The histories grow as they fill: what one channel holds once a day
        // has been measured (every slot written once).
        LevelMeter lm;
        lm.configure(48000.0, {0}, 1);
        auto& ch = lm.channels[0];
        ch.blockMeanSquare.resize(LevelMeter::kBlockHistory);
        ch.fastDb.resize(LevelMeter::kBlockHistory);
        ch.leqSecond.resize(LevelMeter::kSecondHistory);
        ch.maxSecond.resize(LevelMeter::kSecondHistory);
        const double bytes = static_cast<double>(ch.blockMeanSquare.capacity() * sizeof(ch.blockMeanSquare[0])
                                                 + ch.fastDb.capacity() * sizeof(ch.fastDb[0])
                                                 + ch.leqSecond.capacity() * sizeof(ch.leqSecond[0])
                                                 + ch.maxSecond.capacity() * sizeof(ch.maxSecond[0]));
        state.counters["history_bytes_per_channel"] = bytes;
        state.counters["history_MiB_per_channel"] = bytes / (1024.0 * 1024.0);
    }
}

} // namespace

BENCHMARK(BM_LevelMeter)
    ->ArgNames({"kHz", "signal"})
    ->ArgsProduct({{48, 96}, {Pink, Sine, Silence}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TruePeakPerSample)->ArgNames({"kHz", "signal"})->ArgsProduct({{48, 96}, {Sine}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelHistoryMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
