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
// The "RealTime" cases play the audio from a thread of their own in real time.
// The "StartInTurns" cases start measuring as a rebuilt window does and report
// the GUI thread's longest block meanwhile.
#include "bench/support/loop_watch.h"
#include "bench/support/qt_bench_main.h"
#include "bench/support/scripted_box.h"

#include "app/graphs/spectrum_view.h"
#include "app/setup/audio_settings.h"
#include "app/shell/language.h"
#include "app/window/main_window.h"
#include "app/soundlevel/spl_panel.h"
#include "app/spectrum/rta_panel.h"
#include "app/spectrum/transfer_panel.h"
#include "app/webviewer/remote_server.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include <time.h>
#include <unistd.h>

using namespace zv::app;

namespace {

struct Rig {
    zv::bench::ScriptedBox box;
    zv::test::FakeRtProvider& rt = box.rt;
    std::vector<float>& noise = box.noise;
    Language language;
    std::unique_ptr<MainWindow> window;
    unsigned inputs = 0;

    // analysisThread: the analysis runs on its own thread, as in the program;
    // else each tick analyses what it drains, so a tick's cost is its analysis.
    Rig(unsigned channels, unsigned rate, bool analysisThread = false)
        : box(channels, rate, 3)
        , inputs(channels)
    {
        window = std::make_unique<MainWindow>(&language);
        window->analysisOnItsThread = analysisThread;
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

// Threads of this process by name, with their CPU seconds so far (Linux).
std::vector<std::pair<std::string, double>> threadTimes()
{
    std::vector<std::pair<std::string, double>> out;
    const double tick = double(sysconf(_SC_CLK_TCK));
    for (const QString& tid : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(QStringLiteral("/proc/self/task/%1/stat").arg(tid));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = f.readAll();
        const int open = line.indexOf('('), close = line.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (fields.size() < 13)
            continue;
        // utime and stime are the 14th and 15th fields of the line, the 12th and 13th after the name.
        out.emplace_back(line.mid(open + 1, close - open - 1).toStdString(),
                         (fields[11].toDouble() + fields[12].toDouble()) / tick);
    }
    return out;
}

double residentMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Every screen live, as runAllLive, but the audio comes from a thread of its
// own in real time, 256 frames per block, as a server plays it, and the GUI
// ticks on its 33 ms beat whatever the audio does. Recorded: the tick and the
// paint, the GUI thread's busy share (its CPU time over the wall time), the
// shares of the backlog's thread and of the analysis pool, what the ring
// dropped and the resident memory at the end. One iteration is `seconds` of
// audio; the argument is the screen shown.
// Counts the paints of the spectrum graphs (analyser, transfer, bands).
struct GraphPaints : QObject {
    int count = 0;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && dynamic_cast<SpectrumView*>(o))
            ++count;
        return false;
    }
};

void runRealTime(benchmark::State& state, unsigned channels, unsigned rate, double seconds)
{
    Rig rig(channels, rate, true);
    rig.allLive();
    // The screen on show: 0 analyser, 1 transfer, 2 sound level, 3 impulse, 4 custom.
    rig.window->showScreen(int(state.range(0)));
    const unsigned ch = rig.window->engine.actualInputChannels;
    std::vector<double> tick, paint, poll;
    double wall = 0, gui = 0, backlogCpu = 0, analysisCpu = 0, poolCpu = 0;
    // Noise a few seconds long and not a whole number of any FFT's frames: a
    // block looped over and over gives the same spectra, levels and curves
    // at every tick, and a graph then has nothing new to paint.
    std::vector<float> show(std::size_t(rate) * 3 + 4099);
    {
        std::mt19937 rng(11);
        std::normal_distribution<float> d(0.0f, 0.1f);
        for (float& v : show)
            v = d(rng);
    }
    double webStateCpu = 0; // the web state's own thread, where it has one (counted in other_threads_share too)
    int ticks = 0;
    GraphPaints graphPaints;
    QApplication::instance()->installEventFilter(&graphPaints);
    for (auto _ : state) {
        std::atomic<bool> done{false};
        auto cpuOf = [](const char* prefix) {
            double sum = 0;
            for (const auto& [name, cpu] : threadTimes())
                if (name.rfind(prefix, 0) == 0)
                    sum += cpu;
            return sum;
        };
        const double backlog0 = cpuOf("zv-backlog");
        const double analysis0 = cpuOf("zv-analysis");
        const double webState0 = cpuOf("zv-webstate");
        const double all0 = cpuOf("");
        const double gui0 = threadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        std::thread audio([&] {
            std::vector<float> out(256 * 2), block(std::size_t(256) * ch);
            const auto period = std::chrono::nanoseconds(std::int64_t(256.0 * 1e9 / rate));
            auto due = std::chrono::steady_clock::now();
            const auto blocks = std::size_t(seconds * rate / 256);
            for (std::size_t b = 0; b < blocks; ++b) {
                // Music-like: the level swells and falls over seconds, so
                // the meters, curves and averages change as they would.
                const double t = double(b) * 256.0 / rate;
                const float level = float(0.6 + 0.4 * std::sin(2.0 * std::numbers::pi * t / 7.0));
                for (std::size_t f = 0; f < 256; ++f) {
                    const std::size_t at = b * 256 + f;
                    for (std::size_t c = 0; c < ch; ++c) {
                        // The reference as played; each mic hears it a little later, over noise of its own.
                        const float played = show[(at + show.size() - (c == 1 ? 0 : 24 + 3 * c)) % show.size()];
                        const float own = show[(at + 7919 * (c + 1)) % show.size()];
                        block[f * ch + c] = level * (c == 1 ? played : 0.8f * played + 0.1f * own);
                    }
                }
                rig.rt.live->runBlock(block.data(), out.data(), 256);
                due += period;
                std::this_thread::sleep_until(due);
            }
            done.store(true);
        });
        auto due = std::chrono::steady_clock::now();
        while (!done.load()) {
            due += std::chrono::milliseconds(33);
            const auto t0 = std::chrono::steady_clock::now();
            rig.window->pumpAudio();
            const auto t1 = std::chrono::steady_clock::now();
            rig.pollState();
            const auto t2 = std::chrono::steady_clock::now();
            QCoreApplication::processEvents();
            const auto t3 = std::chrono::steady_clock::now();
            tick.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            poll.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
            paint.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
            ++ticks;
            if (t3 < due)
                std::this_thread::sleep_until(due);
            else
                due = t3;
        }
        audio.join();
        const double w = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(w);
        wall += w;
        const double g = threadCpuSeconds() - gui0;
        gui += g;
        const double b = cpuOf("zv-backlog") - backlog0;
        backlogCpu += b;
        const double a = cpuOf("zv-analysis") - analysis0;
        analysisCpu += a;
        webStateCpu += cpuOf("zv-webstate") - webState0;
        // Everything else but the GUI, the backlog, the analysis and the audio thread: the analysis pool (and Qt's helpers).
        poolCpu += cpuOf("") - all0 - g - b - a;
    }
    const zv::audio::SpscRingBuffer& ring = *rig.window->engine.processor.ring;
    state.counters["ticks_per_s"] = double(ticks) / wall;
    state.counters["tick_p50_ms"] = percentile(tick, 50);
    state.counters["tick_p99_ms"] = percentile(tick, 99);
    state.counters["tick_max_ms"] = percentile(tick, 100);
    state.counters["paint_p99_ms"] = percentile(paint, 99);
    state.counters["poll_p99_ms"] = percentile(poll, 99);
    // What the phone's polls cost the GUI thread: their wall time over the run's.
    double pollMs = 0;
    for (const double p : poll)
        pollMs += p;
    state.counters["poll_p50_ms"] = percentile(poll, 50);
    state.counters["poll_max_ms"] = percentile(poll, 100);
    state.counters["poll_gui_share"] = pollMs / 1000.0 / wall;
    state.counters["webstate_thread_share"] = webStateCpu / wall;
    state.counters["gui_busy_share"] = gui / wall;
    state.counters["backlog_thread_share"] = backlogCpu / wall;
    state.counters["analysis_thread_share"] = analysisCpu / wall;
    state.counters["other_threads_share"] = poolCpu / wall;
    state.counters["dropped_blocks"] = double(ring.droppedBlocks());
    state.counters["dropped_ms"] = double(ring.droppedSamples()) / ch / rate * 1000.0;
    state.counters["rss_mb"] = residentMb();
    state.counters["graph_paints_per_s"] = double(graphPaints.count) / wall;
    QApplication::instance()->removeEventFilter(&graphPaints);
}

void BM_RealTimeAllLive_Ref8Mics_48k(benchmark::State& state)
{
    runRealTime(state, 9, 48000, 10.0);
}
BENCHMARK(BM_RealTimeAllLive_Ref8Mics_48k)->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

void BM_RealTimeAllLive_64Inputs_96k(benchmark::State& state)
{
    runRealTime(state, 64, 96000, 10.0);
}
BENCHMARK(BM_RealTimeAllLive_64Inputs_96k)->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// A start as a rebuilt window makes it: in turns of the event loop, its
// paints held until the turn after. Reported: the GUI thread's longest block
// from the start's first turn to the window painted, and the whole time.
void runStartInTurns(benchmark::State& state, unsigned channels, unsigned rate)
{
    zv::bench::ScriptedBox box(channels, rate, 3);
    Language language;
    zv::bench::LoopWatch watch;
    double block = 0, whole = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<MainWindow>(&language);
        window->resize(1920, 1080);
        window->show();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.ResumeTiming();
        bool painted = false;
        const auto t0 = std::chrono::steady_clock::now();
        watch.start();
        MainWindow* w = window.get();
        // From a turn of its own, as the window's host starts it.
        QTimer::singleShot(1, w, [w, &painted] {
            w->setUpdatesEnabled(false);
            w->startMeasurementInTurns([w, &painted] {
                QTimer::singleShot(1, w, [w, &painted] {
                    w->setUpdatesEnabled(true);
                    w->repaint();
                    painted = true;
                });
            });
        });
        while (!painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        block = std::max(block, watch.stop());
        whole = std::max(whole, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        state.PauseTiming();
        if (!w->refreshTimer->isActive() || !w->splPanel->hasMeterInputs())
            state.SkipWithError("the start did not measure");
        w->stopMeasurement();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["gui_block_ms"] = block;
    state.counters["start_ms"] = whole;
}

void BM_StartInTurns_Ref8Mics_48k(benchmark::State& state)
{
    runStartInTurns(state, 9, 48000);
}
BENCHMARK(BM_StartInTurns_Ref8Mics_48k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StartInTurns_64Inputs_96k(benchmark::State& state)
{
    runStartInTurns(state, 64, 96000);
}
BENCHMARK(BM_StartInTurns_64Inputs_96k)->Unit(benchmark::kMillisecond)->Iterations(3);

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
