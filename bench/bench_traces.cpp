// bench-links: zv_spectrum
// Stored traces: reading the library folder, the band values of every web
// poll and the calibration-file parser on a large text.
#include "app/mics/calibration_file.h"
#include "app/spectrum/trace_library.h"
#include "app/spectrum/trace_tools.h"

#include "bench/support/qt_bench_main.h"
#include "bench/support/trace_fixtures.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QStandardPaths>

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

// Times reload() on a folder holding range(0) traces made for FFT size range(1), and reports the
// memory it takes. The files are written first by a separate library, which is destroyed before
// the timed loop.
void BM_Reload(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    // A real FFT of N points has N/2 + 1 bins: 16384 gives 8193, 65536 gives 32769.
    const size_t bins = static_cast<size_t>(state.range(1)) / 2 + 1;
    const QString folder = TraceLibrary().folder();
    // Traces left from an earlier case or an aborted run would be read too and inflate both time
    // and memory.
    QDir(folder).removeRecursively();
    {
        // Written once and let go, so only the reading library is in memory.
        TraceLibrary writer;
        for (int i = 0; i < count; ++i) {
            StoredTrace t = makeTrace(bins, static_cast<unsigned>(i));
            t.id = QStringLiteral("bench-%1").arg(i);
            if (!writer.add(t)) {
                state.SkipWithError("cannot write the traces");
                return;
            }
        }
    }
    long base = 0;
    long peak = 0;
    for (auto _ : state) {
        TraceLibrary library;
        // The order matters: the base is read while the new library is still unfilled, and the
        // peak is reset just before reload(), so VmHWM then covers the load and not the writing or
        // an earlier pass.
        base = statusKb("VmRSS");
        resetPeak();
        library.reload();
        peak = statusKb("VmHWM");
        benchmark::DoNotOptimize(library.traces().size());
    }
    // Each pass overwrites base and peak, so the counters describe the last one. The readings are
    // in kB, hence the division by 1024.
    state.counters["peakRssMB"] = static_cast<double>(peak) / 1024.0;
    state.counters["addedRssMB"] = static_cast<double>(peak - base) / 1024.0;
    QDir(folder).removeRecursively();
}
BENCHMARK(BM_Reload)
    ->Args({100, 16384})
    ->Args({500, 16384})
    ->Args({100, 65536})
    ->Args({500, 65536})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The two halves of reading one file at FFT 65536: the JSON parser and the record.
void BM_ParseTraceJson65536(benchmark::State& state)
{
    // The text is built outside the loop, so only parsing is timed.
    const QByteArray text = QJsonDocument(makeTrace(65536 / 2 + 1, 1).toJson()).toJson(QJsonDocument::Compact);
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(text).isObject());
    state.counters["fileMB"] = static_cast<double>(text.size()) / 1048576.0;
}
BENCHMARK(BM_ParseTraceJson65536)->Unit(benchmark::kMillisecond);

void BM_TraceFromJson65536(benchmark::State& state)
{
    const QJsonObject object = makeTrace(65536 / 2 + 1, 1).toJson();
    for (auto _ : state) {
        // A new record each pass, so no pass starts from one already filled; its construction and
        // destruction count in the time.
        StoredTrace t;
        benchmark::DoNotOptimize(StoredTrace::fromJson(object, &t));
    }
}
BENCHMARK(BM_TraceFromJson65536)->Unit(benchmark::kMillisecond);

void BM_BandValues12(benchmark::State& state)
{
    const StoredTrace t = makeTrace(65536 / 2 + 1, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(zv::app::tracetools::bandValues(t, 12));
}
BENCHMARK(BM_BandValues12)->Unit(benchmark::kMicrosecond);

void BM_ParseCalibrationText(benchmark::State& state)
{
    QString text = QStringLiteral("\"Sens Factor =-1.23dB, SERNO: 8012345\"\n* Sensitivity: 12.5 mV/Pa\n");
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> level(-5.0, 5.0);
    for (int i = 0; i < 100000; ++i) {
        // Logarithmic spacing from 10 Hz to just under 20 kHz: i = 0 gives 10.000, i = 50000 gives
        // 447.214.
        const double f = 10.0 * std::pow(2000.0, i / 100000.0);
        // Three tab-separated columns: frequency, a value within ±5 and one within ±150. The fixed
        // seed repeats the same rows on every run.
        text += QString::number(f, 'f', 3) + QLatin1Char('\t') + QString::number(level(rng), 'f', 2) + QLatin1Char('\t')
            + QString::number(level(rng) * 30.0, 'f', 1) + QLatin1Char('\n');
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(zv::app::parseCalibrationText(text).rows.size());
}
BENCHMARK(BM_ParseCalibrationText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return zv::bench::runQtBenchmarks(argc, argv);
}
