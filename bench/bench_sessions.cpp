// bench-links: zv_window
// Session files: saving (build and write) and opening (read and apply into an
// empty library) with many traces at large FFT sizes; size and peak memory.
// The "Threaded" ones split the work as the window does (plain data taken on
// the GUI thread, the rest on a thread of its own under the progress dialog)
// and record the longest stand-still of the GUI thread's event loop.
#include "app/window/session.h"
#include "app/spectrum/trace_library.h"
#include "app/shell/long_work.h"
#include "app/shell/measurement_settings.h"

#include "bench/support/loop_watch.h"
#include "bench/support/qt_bench_main.h"
#include "bench/support/trace_fixtures.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <fstream>
#include <random>
#include <string>

namespace {

using zv::app::StoredTrace;
using zv::app::TraceLibrary;

using zv::bench::makeTrace;
using zv::bench::resetPeak;
using zv::bench::statusKb;

// Worked out at each call from the application's current organisation and name, so those must be
// set before the first use. The benchmarks below delete this folder and all in it, before and
// after their work.
QString tracesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/traces");
}

// A library of `count` traces at `fft` points, written to a session file.
QString prepare(int count, int fft, QTemporaryDir& dir)
{
    // Traces left in the folder by an earlier benchmark would otherwise lie beside the new ones
    // and could raise the count.
    QDir(tracesFolder()).removeRecursively();
    TraceLibrary lib;
    for (int i = 0; i < count; ++i) {
        // A spectrum of `fft` points has fft / 2 + 1 bins: 16384 gives 8193, 65536 gives 32769.
        // The second argument differs for each trace, and the ids t0, t1 and so on keep them
        // apart.
        StoredTrace t = makeTrace(size_t(fft / 2 + 1), unsigned(i + 1));
        t.id = QStringLiteral("t%1").arg(i);
        lib.add(std::move(t));
    }
    // Not put back afterwards: the value stays in the settings until the next prepare() overwrites
    // it.
    QSettings().setValue("transfer/fftSize", fft);
    // The file lives only as long as the caller's `dir`, so the caller has to keep that object
    // until its last read or write.
    const QString path = dir.filePath("bench.zvsession");
    zv::app::session::writeFile(path, zv::app::session::build(lib));
    return path;
}

void BM_SessionSave(benchmark::State& state)
{
    const int count = int(state.range(0)), fft = int(state.range(1));
    QTemporaryDir dir;
    const QString path = prepare(count, fft, dir);
    // The library that prepare() filled is gone by now; this one gets its traces from the folder,
    // outside the timed loop.
    TraceLibrary lib;
    lib.reload();
    // Reset after the preparation, so the peak read below covers the loop and what is still held,
    // not the making of the traces.
    resetPeak();
    for (auto _ : state) {
        QString error;
        const bool ok = zv::app::session::writeFile(path, zv::app::session::build(lib), &error);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["peak_RSS_MB"] = double(statusKb("VmHWM")) / 1024.0;
    QDir(tracesFolder()).removeRecursively();
}

// Every pass needs an empty library, so clearing the folder and making the library sit in the
// paused part, in that order. Reading the file and applying it are timed together, and `file` is
// still held while it is applied.
void BM_SessionOpen(benchmark::State& state)
{
    const int count = int(state.range(0)), fft = int(state.range(1));
    QTemporaryDir dir;
    const QString path = prepare(count, fft, dir);
    resetPeak();
    for (auto _ : state) {
        state.PauseTiming();
        QDir(tracesFolder()).removeRecursively();
        TraceLibrary lib;
        state.ResumeTiming();
        zv::app::SessionFile file;
        zv::app::session::readFile(path, &file);
        const int lost = zv::app::session::apply(file, &lib);
        benchmark::DoNotOptimize(lost);
    }
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["peak_RSS_MB"] = double(statusKb("VmHWM")) / 1024.0;
    QDir(tracesFolder()).removeRecursively();
}

void BM_SessionSaveThreaded(benchmark::State& state)
{
    const int count = int(state.range(0)), fft = int(state.range(1));
    QTemporaryDir dir;
    const QString path = prepare(count, fft, dir);
    TraceLibrary lib;
    lib.reload();
    zv::bench::LoopWatch watch;
    double block = 0;
    for (auto _ : state) {
        watch.start();
        const QList<StoredTrace> traces = lib.traces();
        const QJsonObject settings = zv::app::captureMeasurementSettings();
        bool ok = false;
        // The work writes `ok` and reads `traces` and `settings` by reference, so this relies on
        // runLongWork() returning only once the work has ended.
        zv::app::runLongWork(nullptr, QStringLiteral("Saving"), true, [&](zv::app::LongWork& work) {
            ok = zv::app::session::writeFile(path, zv::app::session::build(traces, settings, &work), nullptr, &work);
        });
        // The worst stand-still over all passes is kept, not the mean.
        block = std::max(block, watch.stop());
        benchmark::DoNotOptimize(ok);
    }
    state.counters["gui_block_ms"] = block;
    QDir(tracesFolder()).removeRecursively();
}

void BM_SessionOpenThreaded(benchmark::State& state)
{
    const int count = int(state.range(0)), fft = int(state.range(1));
    QTemporaryDir dir;
    const QString path = prepare(count, fft, dir);
    zv::bench::LoopWatch watch;
    double block = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(tracesFolder()).removeRecursively();
        TraceLibrary lib;
        state.ResumeTiming();
        watch.start();
        zv::app::SessionFile file;
        zv::app::runLongWork(nullptr, QStringLiteral("Reading"), true,
                             [&](zv::app::LongWork& work) { zv::app::session::readFile(path, &file, nullptr, &work); });
        // Taken here on the GUI thread, between the two pieces of work, so that prepare() is given
        // a plain list of what the library holds.
        const QList<StoredTrace> existing = lib.traces();
        zv::app::session::Plan plan;
        zv::app::runLongWork(nullptr, QStringLiteral("Opening"), false, [&](zv::app::LongWork& work) {
            plan = zv::app::session::prepare(file, existing, lib, &work);
            // Emptied inside the work, so that freeing the large file data falls on its thread and
            // not on the event loop being watched.
            file = zv::app::SessionFile();
        });
        const int lost = zv::app::session::finish(plan, &lib);
        // Dropped before the watch stops, so the time to free the plan on the GUI thread counts
        // too.
        plan = {};
        block = std::max(block, watch.stop());
        benchmark::DoNotOptimize(lost);
    }
    state.counters["gui_block_ms"] = block;
    QDir(tracesFolder()).removeRecursively();
}

// Two counts by two sizes make four cases for each benchmark. The fixed two passes stop the
// library from repeating such long runs until its own minimum time is reached.
void sizes(benchmark::internal::Benchmark* b)
{
    for (int count : {100, 500})
        for (int fft : {16384, 65536})
            b->Args({count, fft});
    b->Unit(benchmark::kMillisecond)->Iterations(2);
}

} // namespace

BENCHMARK(BM_SessionSave)->Apply(sizes);
BENCHMARK(BM_SessionOpen)->Apply(sizes);
BENCHMARK(BM_SessionSaveThreaded)->Apply(sizes);
BENCHMARK(BM_SessionOpenThreaded)->Apply(sizes);

int main(int argc, char** argv)
{
    return zv::bench::runQtBenchmarks(argc, argv);
}
