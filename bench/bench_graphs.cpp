// bench-links: zv_graphs
// Painting costs of the graph views on the offscreen platform: a spectrum
// view of 8 long traces, band bars of 9 traces, the first draw of 500 stored
// curves, one spectrogram row added and painted, a time graph of 480000
// samples, and the dashes of 63 noisy coherence curves made and drawn by a
// line layer, on one thread and side by side.
#include "bench/support/qt_bench_main.h"
#include "app/graphs/graph_paint.h"
#include "app/graphs/spectrogram_view.h"
#include "app/graphs/spectrum_view.h"
#include "app/graphs/time_graph.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>

using namespace zv::app;

namespace {

void paint(QWidget& w, QImage& target)
{
    w.render(&target);
}

void BM_SpectrumView8Traces(benchmark::State& state)
{
    SpectrumView view;
    view.resize(1600, 900);
    std::mt19937 rng(1);
    std::normal_distribution<float> noise(0, 3);
    QList<SpectrumView::Trace> traces;
    for (int k = 0; k < 8; ++k) {
        SpectrumView::Trace t;
        t.name = QStringLiteral("Trace %1").arg(k + 1);
        t.color = QColor::fromHsv(k * 40, 200, 240);
        for (int i = 0; i < 8193; ++i) {
            t.hz.push_back(24000.f * float(i) / 8192);
            t.db.push_back(-40 - 4 * k + noise(rng));
        }
        traces.append(t);
    }
    view.setTraces(traces);
    QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        paint(view, target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_SpectrumView8Traces)->Unit(benchmark::kMillisecond);

// The first paint of a view with 500 stored curves of a transfer screen's
// size (a session opened, a new scale): every piece of them drawn anew, on
// the GUI thread alone or side by side (argument: threads).
void BM_SpectrumView500StoredFirstPaint(benchmark::State& state)
{
    SpectrumView::setStoredPieceThreads(int(state.range(0)));
    std::mt19937 rng(2);
    std::normal_distribution<float> noise(0, 1.5f);
    QList<SpectrumView::Trace> traces;
    for (int k = 0; k < 500; ++k) {
        SpectrumView::Trace t;
        t.name = QStringLiteral("Stored %1").arg(k + 1);
        t.color = QColor::fromHsv(k * 37 % 360, 200, 240);
        t.secondary = true;
        t.fill = false;
        // About what 1/48 octave smoothing leaves from 20 Hz to 20 kHz.
        for (int i = 0; i < 480; ++i) {
            t.hz.push_back(20.f * std::pow(1000.f, float(i) / 479));
            t.db.push_back(-20 - float(k % 30) + 6 * std::sin(float(i) / 20 + float(k)) + noise(rng));
        }
        traces.append(t);
    }
    for (auto _ : state) {
        state.PauseTiming();
        SpectrumView view;
        view.resize(1500, 330);
        view.setTraces(traces);
        QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
        state.ResumeTiming();
        paint(view, target);
        benchmark::DoNotOptimize(target.constBits());
    }
    SpectrumView::setStoredPieceThreads(4);
}
BENCHMARK(BM_SpectrumView500StoredFirstPaint)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(8);

// Band bars as the analyser shows them with a reference and eight mics, in
// 1/3 and 1/12 octave (argument: bands per octave); a few bands are weak.
void BM_SpectrumViewBandBars9Traces(benchmark::State& state)
{
    const int perOctave = int(state.range(0));
    SpectrumView view;
    view.resize(1600, 900);
    view.setBandBars(true);
    view.setLevelRange(-100, 0);
    QList<SpectrumView::Trace> traces;
    for (int k = 0; k < 9; ++k) {
        SpectrumView::Trace t;
        t.name = QStringLiteral("Trace %1").arg(k + 1);
        t.color = QColor::fromHsv(k * 40, 200, 240);
        t.bands = true;
        for (int i = -17 * perOctave / 3; i <= 13 * perOctave / 3; ++i) {
            const float c = 1000.f * std::pow(2.f, float(i) / float(perOctave));
            const float half = std::pow(2.f, 0.5f / float(perOctave));
            t.hz.push_back(c);
            t.lo.push_back(c / half);
            t.hi.push_back(c * half);
            t.db.push_back(-40 - 3 * float(k) + 10 * std::sin(float(i) / float(perOctave)));
            t.weight.push_back(i < -16 * perOctave / 3 ? 0.2f : 1);
        }
        traces.append(t);
    }
    view.setTraces(traces);
    QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        paint(view, target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_SpectrumViewBandBars9Traces)->Arg(3)->Arg(12)->Unit(benchmark::kMillisecond);

void BM_SpectrogramAddRowAndPaint(benchmark::State& state)
{
    SpectrogramView view;
    view.resize(1600, 900);
    QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
    paint(view, target); // first resize makes the history
    std::mt19937 rng(2);
    std::normal_distribution<float> noise(-80, 10);
    std::vector<float> db(8193);
    for (float& v : db)
        v = noise(rng);
    for (auto _ : state) {
        view.addSpectrum(db, 48000.0 / 16384);
        paint(view, target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_SpectrogramAddRowAndPaint)->Unit(benchmark::kMillisecond);

void BM_TimeGraph480000(benchmark::State& state)
{
    TimeGraph graph;
    graph.resize(1600, 600);
    graph.setRanges(0, 10, -1, 1);
    TimeGraph::Curve c;
    c.color = QColor(46, 211, 191);
    c.dt = 10.0 / 480000;
    std::mt19937 rng(3);
    std::normal_distribution<float> noise(0, 0.3f);
    for (int i = 0; i < 480000; ++i)
        c.samples.push_back(noise(rng));
    graph.setCurves({c});
    QImage target(graph.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        paint(graph, target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_TimeGraph480000)->Unit(benchmark::kMillisecond);

// 63 coherence curves near the top of a wide plot, 481 points each, noisy
// by a few pixels from point to point: over a thousand dashes apiece.
std::vector<QPainterPath> coherencePaths()
{
    std::mt19937 rng(5);
    std::normal_distribution<double> noise(0, 1);
    std::vector<QPainterPath> paths(63);
    for (QPainterPath& path : paths)
        for (int i = 0; i <= 480; ++i) {
            const double f = 20 * std::pow(2.0, i / 48.0);
            const double v = std::clamp(95 - 40 * std::exp(-f / 60) + 3 * noise(rng), 0.0, 100.0);
            const QPointF p(16 + 1828.0 * i / 480, 238 - 220 * v / 100);
            if (i == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
    return paths;
}

QPen coherencePen()
{
    return QPen(QColor(40, 160, 230, 110), 1.1, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin);
}

// First argument 0: the dashes made only; 1: made and drawn. Second: 0 on
// this thread, 1 side by side on the paint threads.
void BM_LineLayerCoherenceDashes(benchmark::State& state)
{
    const std::vector<QPainterPath> paths = coherencePaths();
    const QPen pen = coherencePen();
    LineLayer layer;
    if (state.range(1) == 0)
        layer.setMostStrips(1);
    const QSize size(1860, 260);
    double makeSeconds = 0;
    std::vector<LineLayer::Made> made(paths.size());
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        layer.begin(size, QRect(QPoint(0, 0), size));
        auto make = [&](size_t k) {
            made[k].clear();
            layer.makeDashes(paths[k], pen, made[k]);
        };
        const auto start = std::chrono::steady_clock::now();
        if (state.range(1) == 0)
            for (size_t k = 0; k < paths.size(); ++k)
                make(k);
        else
            runSideBySide(paths.size(), make);
        makeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (state.range(0) == 0) {
            QPainter painter(&target);
            layer.flush(painter); // nothing added: nothing drawn
            continue;
        }
        target.fill(Qt::white);
        for (const LineLayer::Made& m : made)
            layer.addKeptCurves(m);
        QPainter painter(&target);
        layer.flush(painter);
    }
    benchmark::DoNotOptimize(target.constBits());
    // The making alone, per round.
    state.counters["make_ms"] = benchmark::Counter(makeSeconds * 1e3 / double(state.iterations()));
}
BENCHMARK(BM_LineLayerCoherenceDashes)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return zv::bench::runQtBenchmarks(argc, argv);
}
