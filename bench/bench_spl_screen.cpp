// bench-links: zv_soundlevel
// The sound level screen's share of the 33 ms tick at 8 and 32 inputs, 48 kHz,
// with full histories (1 h of 100 ms values, 24 h of seconds): feed with the
// always-fed band spectrum and the refresh of 20 tiles and the graphs, the
// level-over-time rebuild (36000 values per input), the long trend of 24 h
// (86400 values sorted per input), and painting both views 1600 px wide.
#include "bench/support/qt_bench_main.h"
#include "app/graphs/spectrum_view.h"
#include "app/soundlevel/spl_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

using namespace zv::app;

namespace {

// A shown screen with 20 tiles over `inputs` inputs, half of them calibrated
// (so the level graphs draw the uncalibrated half, the bands every input),
// whose histories are full as after a day of measuring.
std::unique_ptr<SplPanel> fullScreen(int inputs, bool bands, bool allCalibrated)
{
    QSettings s;
    s.remove(QStringLiteral("spl"));
    QStringList meters;
    for (int i = 0; i < 20; ++i)
        meters << QStringLiteral("%1,%2,%3,0,0").arg(i % inputs).arg(i % 6).arg(i % 3);
    s.setValue(QStringLiteral("spl/meters"), meters);
    s.setValue(QStringLiteral("spl/graph"), bands ? 1 : 0);
    s.setValue(QStringLiteral("spl/graphSpan"), 3600);
    s.setValue(QStringLiteral("spl/trendSpan"), 86400);
    auto panel = std::make_unique<SplPanel>();
    panel->resize(1600, 1000);
    panel->show();
    QList<ChannelInfo> list;
    for (int i = 0; i < inputs; ++i) {
        ChannelInfo c;
        c.input = i;
        c.name = QStringLiteral("Mic %1").arg(i + 1);
        c.role = RoleMeasurementMic;
        c.splOffset = allCalibrated || i % 2 ? 120.0 : std::nan("");
        list << c;
    }
    panel->setChannels(list, 48000, inputs);
    const auto locked = panel->model.lock(); // until the panel is returned
    auto& meter = locked->levelMeter;
    std::mt19937 rng(9);
    std::normal_distribution<float> level(-30.0f, 6.0f);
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

std::vector<float> noiseBlock(int inputs, std::size_t frames)
{
    std::vector<float> block(frames * std::size_t(inputs));
    std::mt19937 rng(3);
    std::normal_distribution<float> noise(0.0f, 0.05f);
    for (float& v : block)
        v = noise(rng);
    return block;
}

// 33 ms of audio per call (a 100 ms block closes every third), the screen
// shown: meters, band spectrum, tiles, the graph of the mode and, once a
// second, the trend.
void BM_TickFeed(benchmark::State& state)
{
    const int inputs = int(state.range(0));
    const bool bands = state.range(1) != 0;
    auto panel = fullScreen(inputs, bands, false);
    const std::size_t frames = 1584;
    const std::vector<float> block = noiseBlock(inputs, frames);
    for (int i = 0; i < 10; ++i)
        panel->feed(block.data(), frames);
    for (auto _ : state)
        panel->feed(block.data(), frames);
    state.SetLabel(bands ? "band graph" : "level graphs");
}

BENCHMARK(BM_TickFeed)->ArgsProduct({{8, 32}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The level over the last hour rebuilt from the histories: 36000 values per drawn input.
void BM_LevelOverTimeRebuild(benchmark::State& state)
{
    const int inputs = int(state.range(0));
    auto panel = fullScreen(inputs, false, true);
    for (auto _ : state)
        panel->updateLevelAndBandGraphs(panel->historyView, nullptr, panel->historyToolRow, nullptr);
    state.counters["curves"] = double(panel->historyView->curves.size());
}

BENCHMARK(BM_LevelOverTimeRebuild)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

// The long trend of 24 h with its statistics (nth_element over 86400 values per input).
void BM_TrendRedraw(benchmark::State& state)
{
    const int inputs = int(state.range(0));
    auto panel = fullScreen(inputs, false, true);
    for (auto _ : state)
        panel->updateGraphs(true);
    state.counters["stats"] = double(panel->trendStats.size());
}

BENCHMARK(BM_TrendRedraw)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

// Painting 1600 px wide: the level over time (8 x 36000 values) and the bands.
void BM_PaintViews(benchmark::State& state)
{
    const bool bands = state.range(0) != 0;
    auto panel = fullScreen(8, bands, true);
    panel->updateLevelAndBandGraphs(panel->historyView, panel->bandView, panel->historyToolRow, panel->bandToolRow);
    QWidget* view = bands ? static_cast<QWidget*>(panel->bandView) : static_cast<QWidget*>(panel->historyView);
    view->resize(1600, 400);
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    state.SetLabel(bands ? "bands" : "level over time");
}

BENCHMARK(BM_PaintViews)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return zv::bench::runQtBenchmarks(argc, argv);
}
