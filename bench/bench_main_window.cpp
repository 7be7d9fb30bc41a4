// bench-links: zv_window
// The main window's whole refresh tick (pumpAudio) with the real screens,
// fed without a device: the scripted audio system hands blocks to the real
// stream processor and ring, then one tick meters, drains and feeds every
// screen. 1 reference + 8 mics at 48 kHz, 64 inputs at 96 kHz, the catch-up
// after a 1 s stall, and the settings reads the tick makes per mic.
// Reported per tick: p50, p99 and the maximum (ms). Offscreen, private settings.
#include "bench/support/qt_bench_main.h"
#include "../tests/audio/test_engine_fakes.h"

#include "app/setup/audio_settings.h"
#include "app/shell/language.h"
#include "app/shell/main_window.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

using namespace zv::app;

namespace {

struct Rig {
    zv::test::FakeRtProvider rt;
    zv::test::FakeAsioHost asio;
    zv::test::FakeThreadWaiter waiter{&rt.calls};
    Language language;
    std::unique_ptr<MainWindow> window;
    std::vector<float> noise;
    unsigned inputs = 0;

    Rig(unsigned channels, unsigned rate)
    {
        QSettings().clear();
        inputs = channels;
        rt.apis = {{"jack", "Jack", false}};
        rt.devices["jack"] = {zv::test::rtDevice("Box", channels, 2, {rate}, rate)};
        zv::audio::setRtProvider(&rt);
        zv::audio::setAsioHost(&asio);
        zv::audio::setThreadWaiter(&waiter);
        AudioSettings a;
        a.api = "jack";
        a.inputDevice = a.outputDevice = "Box";
        a.sampleRate = rate;
        a.bufferFrames = 256;
        a.save();
        // Input 2 the reference, every other input a measurement mic.
        QList<InputChannelSettings> list;
        for (unsigned c = 0; c < channels; ++c)
            list.append({QString(), c == 1 ? RoleReference : RoleMeasurementMic, {}});
        AudioSettings::saveInputs("Box", list);
        window = std::make_unique<MainWindow>(&language);
        window->resize(1920, 1080);
        window->show();
        window->startMeasurement();
        window->refreshTimer->stop(); // the bench drives the tick
        std::mt19937 rng(3);
        std::normal_distribution<float> d(0.0f, 0.1f);
        noise.resize(256 * std::size_t(channels));
        for (float& v : noise)
            v = d(rng);
    }
    ~Rig()
    {
        window.reset();
        zv::audio::setRtProvider(nullptr);
        zv::audio::setAsioHost(nullptr);
        zv::audio::setThreadWaiter(nullptr);
    }
    // What the audio thread delivers in `frames` frames, in 256-frame blocks.
    void deliver(std::size_t frames)
    {
        std::vector<float> out(256 * 2);
        for (std::size_t done = 0; done < frames; done += 256)
            rt.live->runBlock(noise.data(), out.data(), 256);
    }
};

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
