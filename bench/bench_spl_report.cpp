// bench-links: zv_soundlevel
// What the sound level screen hands outside, at 8 and 32 inputs with full
// histories (1 h of 100 ms values, 24 h of seconds): the web viewer's state
// (on every browser poll, in the GUI thread) with one and four meters per
// input, the snapshot readings, and the report section with its three
// pictures and the band tables.
#include "bench/support/qt_bench_main.h"
#include "app/soundlevel/spl_panel.h"

#include <QJsonDocument>
#include <QSettings>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

using namespace zv::app;

namespace {

// `inputs` inputs, half calibrated, `perInput` meters each, histories full as
// after a day of measuring and band averages filled from noise.
std::unique_ptr<SplPanel> fullScreen(int inputs, int perInput)
{
    QSettings s;
    s.remove(QStringLiteral("spl"));
    QStringList meters;
    for (int i = 0; i < inputs * perInput; ++i)
        meters << QStringLiteral("%1,%2,%3,%4,0").arg(i % inputs).arg((i / inputs) % 6).arg(i % 3).arg(i % 4 == 3 ? 60 : 0);
    s.setValue(QStringLiteral("spl/meters"), meters);
    s.setValue(QStringLiteral("spl/graphSpan"), 3600);
    s.setValue(QStringLiteral("spl/trendSpan"), 86400);
    auto panel = std::make_unique<SplPanel>();
    panel->resize(1600, 1000);
    QList<ChannelInfo> list;
    for (int i = 0; i < inputs; ++i) {
        ChannelInfo c;
        c.input = i;
        c.name = QStringLiteral("Mic %1").arg(i + 1);
        c.role = RoleMeasurementMic;
        c.splOffset = i % 2 ? 120.0 : std::nan("");
        list << c;
    }
    panel->setChannels(list, 48000, inputs);
    // Two seconds of noise: readings since the start and band frames.
    const std::size_t frames = 4800;
    std::vector<float> block(frames * std::size_t(inputs));
    std::mt19937 rng(3);
    std::normal_distribution<float> noise(0.0f, 0.05f);
    for (float& v : block)
        v = noise(rng);
    for (int i = 0; i < 20; ++i)
        panel->feed(block.data(), frames);
    std::normal_distribution<float> level(-30.0f, 6.0f);
    const auto locked = panel->model.lock(); // until the panel is returned
    auto& meter = locked->levelMeter;
    for (auto& ch : meter.channels) {
        // Full histories, as after a day of measuring.
        ch.fastDb.resize(zv::analysis::LevelMeter::kBlockHistory);
        ch.leqSecond.resize(zv::analysis::LevelMeter::kSecondHistory);
        ch.maxSecond.resize(zv::analysis::LevelMeter::kSecondHistory);
        for (auto& v : ch.fastDb)
            v = {level(rng), level(rng), level(rng)};
        for (auto& v : ch.leqSecond)
            v = {level(rng), level(rng), level(rng)};
        for (auto& v : ch.maxSecond)
            v = {level(rng), level(rng), level(rng)};
    }
    meter.blockCount = zv::analysis::LevelMeter::kBlockHistory;
    meter.secondCount = zv::analysis::LevelMeter::kSecondHistory;
    return panel;
}

// The "spl" object and its JSON text, as the server sends it.
void BM_RemoteState(benchmark::State& state)
{
    auto panel = fullScreen(int(state.range(0)), int(state.range(1)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const QByteArray text = QJsonDocument(panel->remoteState()).toJson(QJsonDocument::Compact);
        bytes = std::size_t(text.size());
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["meters"] = double(panel->meters.size());
    state.counters["json_bytes"] = double(bytes);
}

BENCHMARK(BM_RemoteState)->ArgsProduct({{8, 32}, {1, 4}})->Unit(benchmark::kMicrosecond);

void BM_SnapshotReadings(benchmark::State& state)
{
    auto panel = fullScreen(int(state.range(0)), 4);
    for (auto _ : state) {
        const QList<SplReading> r = panel->snapshotReadings();
        benchmark::DoNotOptimize(r.constData());
    }
    state.counters["readings"] = double(panel->meters.size());
}

BENCHMARK(BM_SnapshotReadings)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

// The whole section: lines, findings, tables, the band tables at 1/1 and 1/3
// octave, and the long trend of 24 h, the level of 1 h and the bands drawn
// into 1400 px pictures.
void BM_ReportSection(benchmark::State& state)
{
    auto panel = fullScreen(int(state.range(0)), 1);
    int pictures = 0, tables = 0;
    for (auto _ : state) {
        const ReportSection s = panel->reportSection();
        pictures = int(s.pictures.size());
        tables = int(s.tables.size());
    }
    state.counters["pictures"] = pictures;
    state.counters["tables"] = tables;
}

BENCHMARK(BM_ReportSection)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return zv::bench::runQtBenchmarks(argc, argv);
}
