// bench-links: zv_window
// Session files: saving (build and write) and opening (read and apply into an
// empty library) with many traces at large FFT sizes; size and peak memory.
#include "app/shell/session.h"
#include "app/spectrum/trace_library.h"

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

long statusKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string wanted = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(wanted, 0) == 0)
            return std::stol(line.substr(wanted.size()));
    return 0;
}

void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

StoredTrace makeTrace(size_t bins, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> level(-60.0, 20.0);
    std::uniform_real_distribution<double> angle(-3.1, 3.1);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    StoredTrace t;
    t.name = QStringLiteral("IN %1").arg(seed);
    t.color = QColor(0xa7, 0x8b, 0xfa);
    t.measured = QDateTime::currentDateTimeUtc().addSecs(seed);
    t.sampleRateHz = 48000.0;
    t.fftSize = static_cast<int>((bins - 1) * 2);
    t.binSpacingHz = 48000.0 / t.fftSize;
    for (size_t i = 0; i < bins; ++i) {
        t.h.push_back(std::polar(std::pow(10.0, level(rng) / 20.0), angle(rng)));
        t.coherence.push_back(unit(rng));
    }
    return t;
}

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
    QStandardPaths::setTestModeEnabled(true);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("OrvaneBench"));
    QCoreApplication::setApplicationName(QStringLiteral("OrvaneSessionBench-%1").arg(QCoreApplication::applicationPid()));
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    return 0;
}
