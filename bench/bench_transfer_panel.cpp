// bench-links: zv_spectrum
// The transfer screen as the main window drives it, on the offscreen platform:
// a 33 ms tick of feed and redraw, the worst tick while delays are searched, a
// capture of eight microphones and the memory one microphone holds.

#include "bench/support/qt_bench_main.h"
#include "app/spectrum/stored_trace.h"
#include "app/spectrum/trace_library.h"
#include "app/spectrum/transfer_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

using zv::app::ChannelInfo;
using zv::app::StoredTrace;
using zv::app::TraceLibrary;
using zv::app::TransferPanel;

namespace {

QList<ChannelInfo> channelsFor(int mics)
{
    QList<ChannelInfo> list;
    ChannelInfo ref;
    ref.input = 0;
    ref.name = QStringLiteral("Loop");
    ref.role = zv::app::RoleReference;
    list.append(ref);
    for (int i = 1; i <= mics; ++i) {
        ChannelInfo c;
        c.input = i;
        c.name = QStringLiteral("Mic %1").arg(i);
        c.role = zv::app::RoleMeasurementMic;
        list.append(c);
    }
    return list;
}

// Interleaved noise, every microphone a delayed copy of the reference.
std::vector<float> interleavedNoise(std::size_t frames, int channels, std::size_t delay, unsigned seed)
{
    std::mt19937 rng(seed);
    std::normal_distribution<float> g(0.0f, 0.1f);
    std::vector<float> ref(frames + delay);
    for (auto& x : ref)
        x = g(rng);
    std::vector<float> out(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        out[i * channels] = ref[i + delay];
        for (int c = 1; c < channels; ++c)
            out[i * channels + c] = ref[i];
    }
    return out;
}

int fftIndex(std::int64_t n)
{
    return n == 8192 ? 0 : n == 16384 ? 1 : n == 32768 ? 2 : 3;
}

void clearLibrary(TraceLibrary& library)
{
    QDir(library.folder()).removeRecursively();
    library.reload();
}

// One tick of 33 ms of audio: feed and a redraw, with coherence on magnitude
// and the impulse response on; the delays are known, "Auto" is off.
void BM_TransferTick(benchmark::State& state)
{
    const int mics = static_cast<int>(state.range(0));
    const auto fft = state.range(1);
    const int smoothing = static_cast<int>(state.range(2));
    const int stored = static_cast<int>(state.range(3));
    const double rate = 48000;
    QSettings().clear();
    TraceLibrary library;
    clearLibrary(library);
    for (int i = 0; i < stored; ++i) {
        StoredTrace t;
        t.name = QStringLiteral("Stored %1").arg(i);
        t.color = Qt::yellow;
        t.binSpacingHz = rate / 16384;
        t.h.assign(8193, {1.0 + 0.01 * i, 0.1});
        t.coherence.assign(8193, 0.95);
        library.add(t);
    }
    TransferPanel panel(&library);
    panel.resize(1400, 1000);
    panel.impulseToggle->setChecked(true);
    panel.setAutoDelay(false);
    panel.fftSizeChoice->setCurrentIndex(fftIndex(fft));
    panel.smoothingChoice->setCurrentIndex(smoothing);
    const int channels = mics + 1;
    panel.setChannels(channelsFor(mics), rate, channels, QStringLiteral("bench"));
    for (auto& m : panel.mics)
        panel.applyEstimate(m, {true, 0.0, 20.0}, true);
    const std::size_t tick = 1600;
    const auto warm = interleavedNoise(static_cast<std::size_t>(fft) + tick, channels, 0, 3);
    panel.feed(warm.data(), warm.size() / static_cast<std::size_t>(channels));
    const auto block = interleavedNoise(tick, channels, 0, 4);
    for (auto _ : state) {
        panel.feed(block.data(), tick);
        panel.redraw();
    }
    state.counters["estimates"] = static_cast<double>(panel.delayEstimates);
    clearLibrary(library);
}
BENCHMARK(BM_TransferTick)
    ->ArgNames({"mics", "fft", "smooth", "stored"})
    ->ArgsProduct({{1, 4, 8}, {8192, 65536}, {0, 4}, {0, 10, 50}})
    ->Args({4, 16384, 2, 10})
    ->Args({4, 32768, 2, 10})
    ->Unit(benchmark::kMillisecond);

// The worst tick while delays are searched: one estimate runs in the feed.
void BM_TickWithDelaySearch(benchmark::State& state)
{
    const int mics = static_cast<int>(state.range(0));
    const double rate = static_cast<double>(state.range(1));
    QSettings().clear();
    TransferPanel panel(nullptr);
    const int channels = mics + 1;
    panel.setChannels(channelsFor(mics), rate, channels, QStringLiteral("bench"));
    const std::size_t capacity = panel.mics.front().delayFinder.capacity;
    const auto fill = interleavedNoise(capacity, channels, 0, 5);
    panel.feed(fill.data(), capacity);
    const auto tick = static_cast<std::size_t>(rate * 0.033);
    const auto block = interleavedNoise(tick, channels, 0, 6);
    for (auto _ : state) {
        panel.findDelayNow(); // queues every microphone; the feed takes one
        panel.feed(block.data(), tick);
    }
    state.counters["finderCapacity"] = static_cast<double>(capacity);
}
BENCHMARK(BM_TickWithDelaySearch)
    ->ArgNames({"mics", "rate"})
    ->ArgsProduct({{1, 4, 8}, {48000, 96000, 192000}})
    ->Unit(benchmark::kMillisecond);

// Capture of eight microphones at FFT size 65536: traces computed and written.
void BM_Capture8At65536(benchmark::State& state)
{
    QSettings().clear();
    TraceLibrary library;
    clearLibrary(library);
    TransferPanel panel(&library);
    panel.fftSizeChoice->setCurrentIndex(3);
    panel.setChannels(channelsFor(8), 48000, 9, QStringLiteral("bench"));
    const auto warm = interleavedNoise(65536 + 1600, 9, 0, 7);
    panel.feed(warm.data(), 65536 + 1600);
    for (auto _ : state) {
        const auto traces = panel.captureTraces(QStringLiteral("bench"));
        benchmark::DoNotOptimize(traces.size());
        state.PauseTiming();
        clearLibrary(library);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Capture8At65536)->Unit(benchmark::kMillisecond)->Iterations(5);

// What one microphone holds with "Last 32 frames" at 65536: the averager's
// ring of frames, its sums and the delay finder's rings.
void BM_MemoryPerMicrophone(benchmark::State& state)
{
    QSettings().clear();
    TransferPanel panel(nullptr);
    panel.averagingChoice->setCurrentIndex(5);
    panel.fftSizeChoice->setCurrentIndex(3);
    panel.setChannels(channelsFor(1), 48000, 2, QStringLiteral("bench"));
    const auto& m = panel.mics.front();
    std::size_t engineBytes = 0;
    for (auto _ : state) {
        const auto& a = m.engine->averager;
        engineBytes = a.result.capacity() * sizeof(float) + a.sums.capacity() * sizeof(double);
        for (const auto& frame : a.ring)
            engineBytes += frame.capacity() * sizeof(float);
        engineBytes += (m.engine->referenceFifo.capacity() + m.engine->measurementFifo.capacity() +
                        m.engine->window.capacity() + m.engine->frameValues.capacity()) * sizeof(float);
        benchmark::DoNotOptimize(engineBytes);
    }
    // A microphone's finder holds its rings only: the search's buffers live
    // in the screen's one delay search.
    const auto& f = m.delayFinder;
    const std::size_t finderBytes = (f.referenceRing.capacity() + f.measurementRing.capacity()) * sizeof(float);
    state.counters["engineMB"] = static_cast<double>(engineBytes) / 1e6;
    state.counters["finderMB"] = static_cast<double>(finderBytes) / 1e6;
}
BENCHMARK(BM_MemoryPerMicrophone)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return zv::bench::runQtBenchmarks(argc, argv);
}
