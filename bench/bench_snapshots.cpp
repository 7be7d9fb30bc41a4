// Snapshot files with 32 curves of 32769 points: writing the compact JSON and
// reading it back, as the store does at every save and reload.
#include "app/snapshots/snapshot.h"

#include <QApplication>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <random>

using namespace zv::app;

namespace {

double peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

Snapshot bigSnapshot(int curves, int points)
{
    Snapshot s;
    s.name = QStringLiteral("Big");
    s.taken = QDateTime::currentDateTimeUtc();
    std::mt19937 rng(3);
    std::normal_distribution<float> noise(-40, 6);
    for (int c = 0; c < curves; ++c) {
        SpectrumView::Trace t;
        t.name = QStringLiteral("Mic %1").arg(c + 1);
        t.color = QColor::fromHsv(c * 11 % 360, 200, 240);
        t.hz.resize(size_t(points));
        t.db.resize(size_t(points));
        for (int i = 0; i < points; ++i) {
            t.hz[size_t(i)] = 24000.0f * float(i) / float(points - 1);
            t.db[size_t(i)] = noise(rng);
        }
        // Spread over the five lists as the screens fill them.
        QList<SpectrumView::Trace>* lists[] = {&s.spectrumTraces, &s.spectrumReference, &s.transferMagnitude,
                                               &s.transferPhase, &s.transferCoherence};
        lists[c % 5]->append(std::move(t));
    }
    return s;
}

void BM_SnapshotWrite(benchmark::State& state)
{
    const Snapshot s = bigSnapshot(32, 32769);
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray json = QJsonDocument(s.toJson()).toJson(QJsonDocument::Compact);
        bytes = json.size();
        benchmark::DoNotOptimize(json.constData());
    }
    state.counters["fileMB"] = double(bytes) / 1e6;
    state.counters["peakRssMB"] = peakRssMb();
}
BENCHMARK(BM_SnapshotWrite)->Unit(benchmark::kMillisecond);

void BM_SnapshotRead(benchmark::State& state)
{
    const QByteArray json = QJsonDocument(bigSnapshot(32, 32769).toJson()).toJson(QJsonDocument::Compact);
    for (auto _ : state) {
        Snapshot s;
        const bool ok = Snapshot::fromJson(QJsonDocument::fromJson(json).object(), &s, nullptr);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["peakRssMB"] = peakRssMb();
}
BENCHMARK(BM_SnapshotRead)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
