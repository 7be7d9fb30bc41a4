// bench-links: zv_window
// The main window's whole refresh tick (pumpAudio) with the real screens,
// fed without a device: the scripted audio system hands blocks to the real
// stream processor and ring, then one tick meters, drains and feeds every
// screen. 1 reference + 8 mics at 48 kHz, 64 inputs at 96 kHz, the catch-up
// after a 1 s stall, and the settings reads the tick makes per mic.
// Reported per tick: p50, p99 and the maximum (ms). Offscreen, private settings.
// The "AllLive" cases run every screen at once as at a ring-out: the analyser
// shown with its spectrogram, the transfer screen following the delay, the
// sound level meters recording a log, the impulse screen idle and a phone
// polling the web state every tick; they add the paint that follows the tick,
// the audio thread's share of the block period and what the state costs.
#include "bench/support/qt_bench_main.h"
#include "bench/support/scripted_box.h"

#include "app/setup/audio_settings.h"
#include "app/shell/language.h"
#include "app/window/main_window.h"
#include "app/soundlevel/spl_panel.h"
#include "app/spectrum/rta_panel.h"
#include "app/spectrum/transfer_panel.h"
#include "app/webviewer/remote_server.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <vector>

using namespace zv::app;

namespace {

struct Rig {
    zv::bench::ScriptedBox box;
    zv::test::FakeRtProvider& rt = box.rt;
    std::vector<float>& noise = box.noise;
    Language language;
    std::unique_ptr<MainWindow> window;
    unsigned inputs = 0;

    Rig(unsigned channels, unsigned rate)
        : box(channels, rate, 3)
        , inputs(channels)
    {
        window = std::make_unique<MainWindow>(&language);
        window->resize(1920, 1080);
        window->show();
        window->startMeasurement();
        window->refreshTimer->stop(); // the bench drives the tick
    }
    ~Rig() { window.reset(); }
    // What the audio thread delivers in `frames` frames, in 256-frame blocks;
    // each callback's time is added to `callbackMs` when given.
    void deliver(std::size_t frames, std::vector<double>* callbackMs = nullptr)
    {
        std::vector<float> out(256 * 2);
        for (std::size_t done = 0; done < frames; done += 256) {
            const auto t0 = std::chrono::steady_clock::now();
            rt.live->runBlock(noise.data(), out.data(), 256);
            if (callbackMs)
                callbackMs->push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
    }

    // Every screen at work: spectrogram shown, delay followed, a log running,
    // the web viewer's server logged into by one phone.
    QByteArray token;
    void allLive()
    {
        window->rtaPanel->spectrogramButton->setChecked(true);
        window->transferPanel->setAutoDelay(true);
        window->splPanel->startLog();
        window->remoteServer->start(0, nullptr, true);
        const quint16 port = window->remoteServer->serverPort();
        const QByteArray host = "127.0.0.1:" + QByteArray::number(port);
        const QByteArray body =
            QJsonDocument(QJsonObject{{"code", window->remoteServer->connectionCode()}}).toJson();
        const HttpResponse r = window->remoteServer->handleRequest("POST", "/api/login", {{"host", host}}, body,
                                                                   "127.0.0.1", "127.0.0.1");
        token = QJsonDocument::fromJson(r.body).object().value("token").toString().toLatin1();
    }
    // One poll of the phone: the state body the server hands out. The state is
    // whatever the window's state callback builds; the screens' own pieces
    // join it there, so this poll grows with them without a change here.
    std::size_t pollState()
    {
        const HttpResponse r = window->remoteServer->handleRequest("GET", "/api/state", {{"x-orvane-token", token}},
                                                                   {}, "127.0.0.1", "127.0.0.1");
        return std::size_t(r.body.size());
    }
};

double percentile(std::vector<double> v, int p)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * std::size_t(p) / 100)];
}

void report(benchmark::State& state, std::vector<double>& ms)
{
    std::sort(ms.begin(), ms.end());
    if (ms.empty())
        return;
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["max_ms"] = ms.back();
}

void runTicks(benchmark::State& state, unsigned channels, unsigned rate, std::size_t framesPerTick)
{
    Rig rig(channels, rate);
    // Warm up: buffers made, analysers filled.
    for (int i = 0; i < 30; ++i) {
        rig.deliver(framesPerTick);
        rig.window->pumpAudio();
    }
    std::vector<double> ms;
    for (auto _ : state) {
        rig.deliver(framesPerTick);
        const auto t0 = std::chrono::steady_clock::now();
        rig.window->pumpAudio();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        ms.push_back(s * 1000.0);
    }
    report(state, ms);
}

void BM_Tick_Ref8Mics_48k(benchmark::State& state)
{
    runTicks(state, 9, 48000, 1536); // 32 ms of 256-frame blocks
}
BENCHMARK(BM_Tick_Ref8Mics_48k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_Tick_64Inputs_96k(benchmark::State& state)
{
    runTicks(state, 64, 96000, 3072);
}
BENCHMARK(BM_Tick_64Inputs_96k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

// The tick with every screen live, then the paint it causes; the audio
// thread's callback time as a share of the 256-frame block period.
void runAllLive(benchmark::State& state, unsigned channels, unsigned rate, std::size_t framesPerTick)
{
    Rig rig(channels, rate);
    rig.allLive();
    for (int i = 0; i < 60; ++i) { // past the first delay checks
        rig.deliver(framesPerTick);
        rig.window->pumpAudio();
        rig.pollState();
        QCoreApplication::processEvents();
    }
    std::vector<double> ms, paint, callback, poll, pump;
    std::size_t stateBytes = 0;
    // Ticks 33 ms apart as the timer gives them (later when the paint takes
    // longer): the delay search has the time between them it has in use.
    auto due = std::chrono::steady_clock::now();
    for (auto _ : state) {
        due += std::chrono::milliseconds(33);
        rig.deliver(framesPerTick, &callback);
        const auto t0 = std::chrono::steady_clock::now();
        rig.window->pumpAudio();
        const auto tp = std::chrono::steady_clock::now();
        stateBytes = rig.pollState();
        const auto t1 = std::chrono::steady_clock::now();
        poll.push_back(std::chrono::duration<double, std::milli>(t1 - tp).count());
        pump.push_back(std::chrono::duration<double, std::milli>(tp - t0).count());
        QCoreApplication::processEvents();
        const auto t2 = std::chrono::steady_clock::now();
        const double s = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(s);
        ms.push_back(s * 1000.0);
        paint.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        if (t2 < due)
            std::this_thread::sleep_until(due);
        else
            due = t2;
    }
    const double blockMs = 256.0 * 1000.0 / rate;
    state.counters["paint_p50_ms"] = percentile(paint, 50);
    state.counters["paint_p99_ms"] = percentile(paint, 99);
    state.counters["audio_p50_share"] = percentile(callback, 50) / blockMs;
    state.counters["audio_max_share"] = percentile(callback, 100) / blockMs;
    state.counters["state_bytes"] = double(stateBytes);
    // The server builds the state at most every 200 ms; the other polls reuse it.
    state.counters["poll_p99_ms"] = percentile(poll, 99);
    state.counters["poll_max_ms"] = percentile(poll, 100);
    state.counters["pump_p99_ms"] = percentile(pump, 99);
    state.counters["logging"] = rig.window->splPanel->isLogging() ? 1 : 0;
    report(state, ms);
    // The state's two halves on their own, median of 30: the object taken
    // from the screens, and the JSON the server writes from it.
    auto median = [](auto&& run) {
        std::vector<double> t;
        for (int i = 0; i < 30; ++i) {
            const auto a = std::chrono::steady_clock::now();
            run();
            t.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count());
        }
        return percentile(t, 50);
    };
    const QJsonObject taken = rig.window->remoteState();
    state.counters["state_take_ms"] = median([&] { benchmark::DoNotOptimize(rig.window->remoteState()); });
    state.counters["state_json_ms"] =
        median([&] { benchmark::DoNotOptimize(QJsonDocument(taken).toJson(QJsonDocument::Compact)); });
}

void BM_TickAllLive_Ref8Mics_48k(benchmark::State& state)
{
    runAllLive(state, 9, 48000, 1536);
}
BENCHMARK(BM_TickAllLive_Ref8Mics_48k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_TickAllLive_64Inputs_96k(benchmark::State& state)
{
    runAllLive(state, 64, 96000, 3072);
}
BENCHMARK(BM_TickAllLive_64Inputs_96k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(150);

// One tick after a 1 s stall of the GUI: the whole second in chunks of 4096 frames.
void BM_Tick_CatchUpAfter1sStall_Ref8Mics_48k(benchmark::State& state)
{
    runTicks(state, 9, 48000, 48128);
}
BENCHMARK(BM_Tick_CatchUpAfter1sStall_Ref8Mics_48k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The settings reads of one tick: every mic's calibration, for the health check.
void BM_LoadInputCalibration_PerTick(benchmark::State& state)
{
    const int mics = int(state.range(0));
    QSettings().clear();
    for (int c = 0; c < mics; ++c) {
        InputCalibration cal;
        cal.splOffset = 100.0 + c;
        cal.splMethod = SplCalibrator;
        cal.splDate = QDateTime::currentDateTimeUtc();
        AudioSettings::saveInputCalibration("Box", c, cal);
    }
    double sum = 0;
    for (auto _ : state) {
        for (int c = 0; c < mics; ++c)
            sum += AudioSettings::loadInputCalibration("Box", c).splOffset;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_LoadInputCalibration_PerTick)->Arg(8)->Arg(63)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return zv::bench::runQtBenchmarks(argc, argv);
}
