// bench-links: zv_window
// Session files: saving (build and write) and opening (read and apply into an
// empty library) with many traces at large FFT sizes; size and peak memory.
#include "app/window/session.h"
#include "app/spectrum/trace_library.h"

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

QString tracesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/traces");
}

// A library of `count` traces at `fft` points, written to a session file.
QString prepare(int count, int fft, QTemporaryDir& dir)
{
    QDir(tracesFolder()).removeRecursively();
    TraceLibrary lib;
    for (int i = 0; i < count; ++i) {
        StoredTrace t = makeTrace(size_t(fft / 2 + 1), unsigned(i + 1));
        t.id = QStringLiteral("t%1").arg(i);
        lib.add(std::move(t));
    }
    QSettings().setValue("transfer/fftSize", fft);
    const QString path = dir.filePath("bench.zvsession");
    zv::app::session::writeFile(path, zv::app::session::build(lib));
    return path;
}

void BM_SessionSave(benchmark::State& state)
{
    const int count = int(state.range(0)), fft = int(state.range(1));
    QTemporaryDir dir;
    const QString path = prepare(count, fft, dir);
    TraceLibrary lib;
    lib.reload();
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

int main(int argc, char** argv)
{
    return zv::bench::runQtBenchmarks(argc, argv);
}
