// bench-links: zv_window
// The web viewer's state of the whole window (MainWindow::remoteState with the
// sound level, spectrum and transfer screens live), built and made compact
// JSON as every browser poll needs it, in the GUI thread. 1 reference + 8 mics
// with both analysers at FFT 65536, 32 inputs with their default meters, and
// 64 inputs at 96 kHz at FFT 65536.
// Reported per call: p50, p99 and the maximum (ms), the body's size, and
// each screen's part, the stored target, the JSON writing alone, and the
// part read on the GUI thread when the body is made on a thread of its own.
// Offscreen, private settings, the scripted audio system.
#include "bench/support/qt_bench_main.h"
#include "bench/support/scripted_box.h"

#include "app/setup/audio_settings.h"
#include "app/window/auto_timer.h"
#include "app/shell/language.h"
#include "app/shell/save_file.h"
#include "app/window/main_window.h"
#include "app/soundlevel/spl_panel.h"
#include "app/spectrum/rta_panel.h"
#include "app/spectrum/transfer_panel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <vector>

using namespace zv::app;

namespace {

struct Rig {
    zv::bench::ScriptedBox box;
    zv::test::FakeRtProvider& rt = box.rt;
    std::vector<float>& noise = box.noise;
    Language language;
    std::unique_ptr<MainWindow> window;

    // tickAnalysis: each tick analyses what it drains, so the same audio
    // always gives the same state (for ZV_STATE_DUMP).
    Rig(unsigned channels, int fftSize, bool tickAnalysis = false, unsigned rate = 48000)
        : box(channels, rate, 5)
    {
        QSettings().setValue("ui/firstRunDone", true);
        QSettings().setValue("rta/fftSize", fftSize);
        QSettings().setValue("transfer/fftSize", fftSize);
        window = std::make_unique<MainWindow>(&language);
        window->analysisOnItsThread = !tickAnalysis;
        window->resize(1920, 1080);
        window->show();
        window->startMeasurement();
        window->refreshTimer->stop(); // the bench drives the tick
        // Three seconds of audio: every analyser holds frames at FFT 65536.
        std::vector<float> out(256 * 2);
        for (int tick = 0; tick < 94; ++tick) {
            for (int b = 0; b < 6; ++b)
                rt.live->runBlock(noise.data(), out.data(), 256);
            window->pumpAudio();
        }
    }
    ~Rig() { window.reset(); }
};

// With ZV_STATE_DUMP set to a folder, the state's body of each case goes
// there as <case>.json, from a rig whose ticks analyse: the same audio gives
// the same bytes, so bodies of two builds of the program can be compared.
void dumpState(MainWindow& window, const char* name)
{
    const QString dir = qEnvironmentVariable("ZV_STATE_DUMP");
    if (dir.isEmpty())
        return;
    QString error;
    if (!saveFile(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".json"),
                  QJsonDocument(window.remoteState()).toJson(QJsonDocument::Compact), &error))
        qWarning("%s", qPrintable(error));
}

void runState(benchmark::State& state, unsigned channels, int fftSize, const char* name = "", unsigned rate = 48000)
{
    if (*name && qEnvironmentVariableIsSet("ZV_STATE_DUMP")) {
        Rig still(channels, fftSize, true, rate);
        dumpState(*still.window, name);
    }
    Rig rig(channels, fftSize, false, rate);
    const QJsonObject probe = rig.window->remoteState();
    if (!probe.contains("spl") || !probe.contains("spectrum") || !probe.contains("transfer")) {
        state.SkipWithError("the window is not measuring");
        return;
    }
    std::vector<double> ms;
    qsizetype bytes = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const QByteArray body = QJsonDocument(rig.window->remoteState()).toJson(QJsonDocument::Compact);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        bytes = body.size();
        state.SetIterationTime(s);
        ms.push_back(s * 1000.0);
    }
    std::sort(ms.begin(), ms.end());
    if (ms.empty())
        return;
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["max_ms"] = ms.back();
    state.counters["body_kB"] = double(bytes) / 1024.0;
    // Where the time goes: each screen's part alone, median of 21 calls.
    const auto median = [](const std::function<void()>& call) {
        std::vector<double> t;
        for (int i = 0; i < 21; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            call();
            t.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        std::sort(t.begin(), t.end());
        return t[t.size() / 2];
    };
    MainWindow& w = *rig.window;
    state.counters["spl_ms"] = median([&] { benchmark::DoNotOptimize(w.splPanel->remoteState()); });
    state.counters["spectrum_ms"] = median([&] { benchmark::DoNotOptimize(w.rtaPanel->remoteState()); });
    state.counters["transfer_ms"] = median([&] { benchmark::DoNotOptimize(w.transferPanel->remoteState()); });
    state.counters["target_ms"] = median([&] { benchmark::DoNotOptimize(MainWindow::storedTimerTarget()); });
    // What stays on the GUI thread where the analysis has a thread of its own:
    // reading what the window and the screens show; the job runs elsewhere.
    state.counters["gui_part_ms"] = median([&] { benchmark::DoNotOptimize(w.remoteStateJob()); });
    const QJsonObject whole = w.remoteState();
    state.counters["json_ms"] = median([&] { benchmark::DoNotOptimize(QJsonDocument(whole).toJson(QJsonDocument::Compact)); });
}

void BM_RemoteState_Ref8Mics_Fft65536(benchmark::State& state)
{
    runState(state, 9, 65536, "ref8mics");
}
BENCHMARK(BM_RemoteState_Ref8Mics_Fft65536)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_RemoteState_32InputsWithMeters(benchmark::State& state)
{
    runState(state, 32, 16384, "inputs32");
}
BENCHMARK(BM_RemoteState_32InputsWithMeters)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_RemoteState_64Inputs_96k_Fft65536(benchmark::State& state)
{
    runState(state, 64, 65536, "inputs64", 96000);
}
BENCHMARK(BM_RemoteState_64Inputs_96k_Fft65536)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    return zv::bench::runQtBenchmarks(argc, argv);
}
