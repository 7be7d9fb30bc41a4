// CPU cost of the transfer-function screen's work per microphone: the engine's
// push with the curve at 30 refreshes a second, and one delay-finder estimate
// while the delay is searched for.

#include "analysis/delay_finder.h"
#include "analysis/transfer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <random>
#include <vector>

using namespace zv::analysis;

namespace {

std::vector<float> noise(std::size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::normal_distribution<float> g(0.0f, 0.25f);
    std::vector<float> v(n);
    for (auto& x : v)
        x = g(rng);
    return v;
}

// The screen's finder size: the power of two from 1024 up that reaches 1.4 s.
std::size_t finderCapacity(double rate)
{
    std::size_t k = 1024;
    while (static_cast<double>(k) < 1.4 * rate)
        k *= 2;
    return k;
}

// One second of audio at 48 kHz in 33 ms ticks: push, cross-spectra and the
// smoothed curve at every tick, as the screen does per microphone. The time per
// iteration is the cost of one second of audio for one microphone.
void BM_TransferSecondPerMicrophone(benchmark::State& state)
{
    const double rate = 48000.0;
    const auto n = static_cast<std::size_t>(state.range(0));
    TransferSettings s;
    s.sampleRate = rate;
    s.fftSize = n;
    s.hop = n / 4;
    s.window = Hann;
    s.averaging = Exponential;
    s.averagingValue = 1.0;
    TransferEngine engine(s);
    BandSmoother smoother;
    smoother.configure(n / 2 + 1, rate / static_cast<double>(n),
                       logFrequencyGrid(20.0, std::min(0.45 * rate, 20000.0), 48), 12);
    const std::size_t tick = 1600;
    const auto ref = noise(48000 + tick, 1);
    auto mic = noise(ref.size(), 2);
    for (std::size_t i = 0; i < mic.size(); ++i)
        mic[i] = 0.5f * mic[i] + ref[i];
    // Warm up to the steady state: full FIFOs and a running average.
    for (std::size_t pos = 0; pos + tick <= ref.size(); pos += tick)
        engine.push(ref.data() + pos, mic.data() + pos, tick);
    CrossSpectra spectra;
    TransferCurve curve;
    for (auto _ : state) {
        for (int t = 0; t < 30; ++t) {
            const std::size_t pos = static_cast<std::size_t>(t) * tick;
            engine.push(ref.data() + pos, mic.data() + pos, tick);
            engine.crossSpectra(spectra);
            computeTransferCurve(spectra, smoother, curve);
        }
        benchmark::DoNotOptimize(curve.magnitudeDb.data());
    }
}
BENCHMARK(BM_TransferSecondPerMicrophone)->Arg(16384)->Arg(65536)->Unit(benchmark::kMillisecond);

// One refresh tick of a search: every microphone's finder takes 33 ms of audio
// and estimates. Arguments: sample rate, microphones.
void BM_DelayEstimateTick(benchmark::State& state)
{
    const double rate = static_cast<double>(state.range(0));
    const auto mics = static_cast<std::size_t>(state.range(1));
    const std::size_t capacity = finderCapacity(rate);
    const auto tick = static_cast<std::size_t>(rate / 30);
    std::vector<DelayFinder> finders(mics);
    const auto ref = noise(capacity + tick * 30, 3);
    std::vector<std::vector<float>> micSignals;
    for (std::size_t m = 0; m < mics; ++m) {
        std::vector<float> y(ref.size(), 0.0f);
        const std::size_t d = 200 + 150 * m;
        for (std::size_t i = d; i < y.size(); ++i)
            y[i] = ref[i - d];
        micSignals.push_back(std::move(y));
        finders[m].reset(capacity, capacity / 2);
        finders[m].push(ref.data(), micSignals[m].data(), capacity);
    }
    std::size_t pos = capacity;
    for (auto _ : state) {
        if (pos + tick > ref.size())
            pos = capacity;
        for (std::size_t m = 0; m < mics; ++m) {
            finders[m].push(ref.data() + pos, micSignals[m].data() + pos, tick);
            benchmark::DoNotOptimize(finders[m].estimate());
        }
        pos += tick;
    }
    state.counters["capacity"] = static_cast<double>(capacity);
    // Seconds per estimate (printed with an SI prefix, m = ms).
    state.counters["per_estimate"] = benchmark::Counter(
        static_cast<double>(mics), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DelayEstimateTick)
    ->ArgsProduct({{44100, 48000, 96000}, {1, 4, 8}})
    ->Unit(benchmark::kMillisecond);

// Finders estimating on several threads at once share the FFT plans.
void BM_DelayEstimateThreads(benchmark::State& state)
{
    const std::size_t capacity = finderCapacity(48000.0);
    DelayFinder finder;
    finder.reset(capacity, capacity / 2);
    const auto ref = noise(capacity, 4 + static_cast<unsigned>(state.thread_index()));
    std::vector<float> mic(capacity, 0.0f);
    for (std::size_t i = 300; i < capacity; ++i)
        mic[i] = ref[i - 300];
    finder.push(ref.data(), mic.data(), capacity);
    for (auto _ : state)
        benchmark::DoNotOptimize(finder.estimate());
}
BENCHMARK(BM_DelayEstimateThreads)->Threads(1)->Threads(4)->Threads(8)->UseRealTime()->Unit(benchmark::kMillisecond);

// The former way for comparison: buffers and transform made on every call.
void BM_DelayEstimateAllocatingEveryCall(benchmark::State& state)
{
    const std::size_t k = finderCapacity(static_cast<double>(state.range(0)));
    const auto ref = noise(k, 5);
    std::vector<float> mic(k, 0.0f);
    for (std::size_t i = 300; i < k; ++i)
        mic[i] = ref[i - 300];
    for (auto _ : state) {
        zv::dsp::RealFft fft(2 * k);
        std::vector<float> a(2 * k, 0.0f), b(2 * k, 0.0f), r(2 * k);
        std::copy(ref.begin(), ref.end(), a.begin());
        std::copy(mic.begin(), mic.end(), b.begin());
        std::vector<std::complex<float>> sa(k + 1), sb(k + 1), p(k + 1);
        fft.forward(a.data(), sa.data());
        fft.forward(b.data(), sb.data());
        for (std::size_t i = 0; i <= k; ++i) {
            const auto q = std::conj(sa[i]) * sb[i];
            const float mag = std::hypot(q.real(), q.imag());
            p[i] = mag > 1e-20f ? q / mag : std::complex<float>();
        }
        fft.inverse(p.data(), r.data());
        benchmark::DoNotOptimize(*std::max_element(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(k / 2)));
    }
}
BENCHMARK(BM_DelayEstimateAllocatingEveryCall)->Arg(44100)->Arg(48000)->Arg(96000)->Unit(benchmark::kMillisecond);

} // namespace
