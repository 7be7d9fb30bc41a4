// bench-links: zv_spectrum
// What the spectrum screens give the web viewer and the report: the web state
// of the transfer and analyser screens (asked for on every browser poll, in the
// GUI thread) with 8 microphones at FFT 65536 and with 32 inputs, and the
// report sections of both, pictures included. Offscreen, private settings.
#include "bench/support/qt_bench_main.h"
#include "app/spectrum/rta_panel.h"
#include "app/spectrum/trace_library.h"
#include "app/spectrum/transfer_panel.h"

#include <QComboBox>
#include <QDir>
#include <QJsonDocument>
#include <QPushButton>
#include <QSettings>

#include <benchmark/benchmark.h>

#include <functional>
#include <random>
#include <vector>

using namespace zv::app;

namespace {

constexpr double kRate = 48000.0;

// Input 0 the reference when `reference`, the others microphones.
QList<ChannelInfo> inputs(int count, bool reference)
{
    QList<ChannelInfo> list;
    for (int i = 0; i < count; ++i) {
        ChannelInfo c;
        c.input = i;
        c.name = QStringLiteral("In %1").arg(i + 1);
        c.role = reference && i == 0 ? RoleReference : RoleMeasurementMic;
        list.append(c);
    }
    return list;
}

// Noise on input 0, every other input the same noise a little lower.
std::vector<float> noise(std::size_t frames, int channels)
{
    std::mt19937 rng(9);
    std::normal_distribution<float> g(0.0f, 0.1f);
    std::vector<float> out(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const float x = g(rng);
        for (int c = 0; c < channels; ++c)
            out[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = c == 0 ? x : 0.7f * x + 0.01f * g(rng);
    }
    return out;
}

void feedFull(int channels, std::size_t fft, const std::function<void(const float*, std::size_t)>& feed)
{
    const std::size_t frames = fft + 8192;
    const std::vector<float> audio = noise(frames, channels);
    for (std::size_t at = 0; at < frames; at += 4096)
        feed(audio.data() + at * static_cast<std::size_t>(channels), std::min<std::size_t>(4096, frames - at));
}

int transferFftIndex(std::int64_t n)
{
    return n == 8192 ? 0 : n == 16384 ? 1 : n == 32768 ? 2 : 3;
}

struct TransferSetup {
    TraceLibrary library;
    TransferPanel panel{&library};

    TransferSetup(int mics, std::int64_t fft)
    {
        QSettings().clear();
        QDir(library.folder()).removeRecursively();
        library.reload();
        panel.resize(1400, 1000);
        panel.setAutoDelay(false);
        panel.fftSizeChoice->setCurrentIndex(transferFftIndex(fft));
        panel.setChannels(inputs(mics + 1, true), kRate, mics + 1, QStringLiteral("bench"));
        for (auto& m : panel.mics)
            panel.applyEstimate(m, {true, 0.0, 20.0}, true);
        feedFull(mics + 1, static_cast<std::size_t>(fft),
                 [this](const float* d, std::size_t n) { panel.feed(d, n); });
    }
};

struct RtaSetup {
    RtaPanel panel;

    RtaSetup(int count, int fft)
    {
        QSettings().clear();
        panel.resize(1600, 1000);
        panel.fftSizeCombo->setCurrentIndex(panel.fftSizeCombo->findData(fft));
        panel.setChannels(inputs(count, false), kRate, count);
        feedFull(count, static_cast<std::size_t>(fft), [this](const float* d, std::size_t n) { panel.feed(d, n); });
    }
};

// Args: microphones, FFT size. The state and its JSON text, as the server sends it.
void BM_TransferRemoteState(benchmark::State& state)
{
    TransferSetup s(static_cast<int>(state.range(0)), state.range(1));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const QJsonObject o = s.panel.remoteState();
        bytes = static_cast<std::size_t>(QJsonDocument(o).toJson(QJsonDocument::Compact).size());
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["jsonBytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TransferRemoteState)->Args({8, 65536})->Args({31, 16384})->Args({31, 65536})->Unit(benchmark::kMillisecond);

// Args: inputs, FFT size.
void BM_RtaRemoteState(benchmark::State& state)
{
    RtaSetup s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const QJsonObject o = s.panel.remoteState();
        bytes = static_cast<std::size_t>(QJsonDocument(o).toJson(QJsonDocument::Compact).size());
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["jsonBytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RtaRemoteState)->Args({8, 65536})->Args({32, 16384})->Args({32, 65536})->Unit(benchmark::kMillisecond);

// Kind 0 with its three pictures; arg: microphones (FFT 16384, generator stopped).
void BM_RtaReportSection(benchmark::State& state)
{
    RtaSetup s(static_cast<int>(state.range(0)), 16384);
    s.panel.referenceButton->setChecked(true);
    s.panel.spectrogramButton->setChecked(true);
    for (auto _ : state) {
        const ReportSection section = s.panel.reportSection();
        benchmark::DoNotOptimize(section.pictures.size());
    }
}
BENCHMARK(BM_RtaReportSection)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

// Kind 1 with all five pictures; arg: microphones (FFT 16384).
void BM_TransferReportSection(benchmark::State& state)
{
    TransferSetup s(static_cast<int>(state.range(0)), 16384);
    for (QPushButton* t : {s.panel.phaseToggle, s.panel.coherenceToggle, s.panel.impulseToggle, s.panel.rtaToggle})
        t->setChecked(true);
    s.panel.redraw();
    for (auto _ : state) {
        const ReportSection section = s.panel.reportSection();
        benchmark::DoNotOptimize(section.pictures.size());
    }
}
BENCHMARK(BM_TransferReportSection)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return zv::bench::runQtBenchmarks(argc, argv);
}
