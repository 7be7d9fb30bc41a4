// bench-links: zv_window
// The main window's report and snapshot commands with the real screens, fed
// without a device (the scripted audio system): the report sections of the
// spectrum, transfer function and sound level screens with their pictures,
// a snapshot with those three results, a PDF of 10 places, and the rebuild
// after a session is opened (the old window goes, the new one measures);
// saving and opening large sessions through the window. The long commands
// also record the longest time the GUI thread's event loop stood still
// ("gui_block_ms"): their work runs on a thread of its own.
// Offscreen, private settings and data folder.
#include "bench/support/loop_watch.h"
#include "bench/support/qt_bench_main.h"
#include "bench/support/trace_fixtures.h"
#include "bench/support/scripted_box.h"

#include "app/setup/audio_settings.h"
#include "app/shell/language.h"
#include "app/window/main_window.h"
#include "app/window/session.h"
#include "app/window/window_host.h"
#include "app/snapshots/report.h"
#include "app/snapshots/snapshot_store.h"
#include "app/spectrum/trace_library.h"

#include <QCheckBox>
#include <QDialog>
#include <QEventLoop>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

using namespace zv::app;

namespace {

constexpr unsigned kChannels = 3; // mic, reference, mic
constexpr unsigned kRate = 48000;

// Mic, reference, mic, with the wizard done.
struct Audio : zv::bench::ScriptedBox {
    Audio()
        : ScriptedBox(kChannels, kRate, 3)
    {
        QSettings().setValue("ui/firstRunDone", true);
    }
};

// A measuring window whose three screens have results (3 s of noise).
struct Rig {
    Audio audio;
    Language language;
    std::unique_ptr<MainWindow> window;
    QTemporaryDir files;

    Rig()
    {
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        window = std::make_unique<MainWindow>(&language);
        window->resize(1920, 1080);
        window->show();
        window->startMeasurement();
        window->refreshTimer->stop(); // the bench drives the tick
        window->askYes = [](const QString&, const QString&) { return true; };
        window->warn = [](const QString&, const QString& text) {
            std::fprintf(stderr, "warning: %s\n", qPrintable(text));
        };
        window->inform = window->warn;
        for (int i = 0; i < 90; ++i) {
            audio.deliver(1536);
            window->pumpAudio();
        }
        QCoreApplication::processEvents();
    }
};

void BM_ReportSections_SpectrumTransferSoundLevel(benchmark::State& state)
{
    Rig rig;
    qsizetype pictures = 0;
    for (auto _ : state) {
        const QList<ReportSection> sections = rig.window->reportSections({0, 1, 2});
        pictures = 0;
        for (const ReportSection& s : sections)
            pictures += s.pictures.size();
        benchmark::DoNotOptimize(sections.size());
    }
    state.counters["pictures"] = double(pictures);
}
BENCHMARK(BM_ReportSections_SpectrumTransferSoundLevel)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_TakeSnapshot_ThreeResults(benchmark::State& state)
{
    Rig rig;
    SnapshotStore& store = *rig.window->snapshotStore;
    for (auto _ : state) {
        rig.window->takeSnapshot();
        state.PauseTiming();
        const Snapshot& s = store.snapshots().last();
        state.counters["kinds"] = double(s.reportKinds.size());
        state.counters["snapshot_kB"] = double(QFileInfo(store.folder() + "/" + s.id + ".zvsnap").size()) / 1024.0;
        state.counters["report_kB"] = double(QFileInfo(store.folder() + "/" + s.id + ".zvreport").size()) / 1024.0;
        store.remove(s.id);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TakeSnapshot_ThreeResults)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SaveReport_10Places(benchmark::State& state)
{
    Rig rig;
    for (int i = 0; i < 10; ++i) {
        for (int k = 0; k < 5; ++k) {
            rig.audio.deliver(1536);
            rig.window->pumpAudio();
        }
        rig.window->takeSnapshot();
    }
    const QString path = rig.files.filePath("report.pdf");
    rig.window->askFile = [&](bool, const QString&, const QString&, const QString&) { return path; };
    rig.window->runReportDialog = [](QDialog& d) {
        for (QCheckBox* b : d.findChildren<QCheckBox*>("reportPlace"))
            b->setChecked(true);
        return true;
    };
    zv::bench::LoopWatch watch;
    double block = 0;
    for (auto _ : state) {
        watch.start();
        rig.window->saveReport();
        block = std::max(block, watch.stop());
    }
    state.counters["pdf_kB"] = double(QFileInfo(path).size()) / 1024.0;
    state.counters["gui_block_ms"] = block;
}
BENCHMARK(BM_SaveReport_10Places)->Unit(benchmark::kMillisecond)->Iterations(3);

// A window whose library holds `count` traces at `fft` points.
void fillLibrary(Rig& rig, int count, int fft)
{
    for (int i = 0; i < count; ++i) {
        StoredTrace t = zv::bench::makeTrace(size_t(fft / 2 + 1), unsigned(i + 1));
        t.id = QStringLiteral("t%1").arg(i);
        rig.window->traceLibrary->add(std::move(t));
    }
}

void BM_SaveSessionWindow(benchmark::State& state)
{
    Rig rig;
    fillLibrary(rig, int(state.range(0)), int(state.range(1)));
    const QString path = rig.files.filePath("job.zvsession");
    rig.window->askFile = [&](bool, const QString&, const QString&, const QString&) { return path; };
    zv::bench::LoopWatch watch;
    double block = 0;
    for (auto _ : state) {
        watch.start();
        rig.window->saveSession();
        block = std::max(block, watch.stop());
    }
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["gui_block_ms"] = block;
}
BENCHMARK(BM_SaveSessionWindow)->Args({100, 65536})->Args({500, 65536})->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OpenSessionWindow(benchmark::State& state)
{
    Rig rig;
    fillLibrary(rig, int(state.range(0)), int(state.range(1)));
    const QString path = rig.files.filePath("job.zvsession");
    if (!session::writeFile(path, session::build(*rig.window->traceLibrary))) {
        state.SkipWithError("the session could not be written");
        return;
    }
    rig.window->askFile = [&](bool, const QString&, const QString&, const QString&) { return path; };
    zv::bench::LoopWatch watch;
    double block = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Every trace new again, as on another computer.
        for (const StoredTrace& t : QList<StoredTrace>(rig.window->traceLibrary->traces()))
            rig.window->traceLibrary->remove(t.id);
        state.ResumeTiming();
        watch.start();
        rig.window->openSession(); // the rebuild it asks for has no host here
        block = std::max(block, watch.stop());
    }
    state.counters["traces"] = double(rig.window->traceLibrary->traces().size());
    state.counters["gui_block_ms"] = block;
}
BENCHMARK(BM_OpenSessionWindow)->Args({100, 65536})->Args({500, 65536})->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RebuildAfterSessionOpen(benchmark::State& state)
{
    Audio audio;
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    Language language;
    WindowHost host(&language);
    host.buildWindow({});
    QTemporaryDir files;
    const QString path = files.filePath("job.zvsession");
    if (!session::writeFile(path, session::build(*host.window()->traceLibrary))) {
        state.SkipWithError("the session could not be written");
        return;
    }
    for (auto _ : state) {
        MainWindow* w = host.window();
        w->askFile = [&](bool, const QString&, const QString&, const QString&) { return path; };
        w->askYes = [](const QString&, const QString&) { return true; };
        QEventLoop loop;
        QObject::connect(&host, &WindowHost::rebuilt, &loop, &QEventLoop::quit);
        const auto t0 = std::chrono::steady_clock::now();
        w->openSession();
        loop.exec();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["measuring"] = host.window()->engine.isRunning() ? 1 : 0;
    host.closeWindow();
}
BENCHMARK(BM_RebuildAfterSessionOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return zv::bench::runQtBenchmarks(argc, argv);
}
