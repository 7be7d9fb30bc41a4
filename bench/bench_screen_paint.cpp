// bench-links: zv_graphs zv_impulse zv_soundlevel
// The paint of each screen's graphs per tick at 1920 x 1080 on the offscreen
// platform, at 9 and at 64 inputs (the first argument): the graphs laid out
// as the screens lay them out, the live curves new at every tick, then the
// whole 1920 x 1080 area painted. The figure is the time of one tick. With
// ORVANE_BENCH_PICTURES set to a folder, each case's screen after its first
// tick is saved there as a PNG, for comparing pictures between builds.
//   analyser: spectra of every input over a spectrogram;
//   transfer: magnitude with coherence on its right axis, phase and
//             coherence, of every microphone (the inputs less the
//             reference), with 0, 50, 500 or 1000 stored traces (the second
//             argument) that do not change between ticks;
//   sound level: third-octave bars of every input over the level history;
//   impulse: an impulse response per microphone over its waterfall.
#include "bench/support/qt_bench_main.h"
#include "app/graphs/spectrogram_view.h"
#include "app/graphs/spectrum_view.h"
#include "app/graphs/time_graph.h"
#include "app/impulse/waterfall_view.h"
#include "app/soundlevel/level_history_view.h"
#include "app/shell/save_file.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

using namespace zv::app;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

QColor inputColor(int k) { return QColor::fromHsv((k * 37) % 360, 200, 240); }

// A column of graphs over the whole area, with the stretch each gets.
struct Screen {
    QWidget area;
    QVBoxLayout* layout = new QVBoxLayout(&area);
    QImage target{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};

    Screen()
    {
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
    }
    void add(QWidget* w, int stretch) { layout->addWidget(w, stretch); }
    // Shown, laid out and painted once: the first paint after a resize is
    // not a tick.
    void show()
    {
        area.resize(kWidth, kHeight);
        area.show();
        QApplication::processEvents();
    }
    void paint()
    {
        area.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    // The screen as the last paint left it, saved for comparing pictures.
    void save(const QString& name) const
    {
        const QString folder = qEnvironmentVariable("ORVANE_BENCH_PICTURES");
        if (folder.isEmpty())
            return;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        target.save(&buffer, "PNG");
        QString error;
        if (!saveFile(folder + QLatin1Char('/') + name + QStringLiteral(".png"), png, &error))
            qWarning("%s", qPrintable(error));
    }
};

// A uniform spectrum of `bins` bins up to 24 kHz, a slope with noise.
SpectrumView::Trace spectrumTrace(int k, int bins, std::mt19937& rng)
{
    std::normal_distribution<float> noise(0, 3);
    SpectrumView::Trace t;
    t.name = QStringLiteral("Input %1").arg(k + 1);
    t.color = inputColor(k);
    t.hz.resize(size_t(bins));
    t.db.resize(size_t(bins));
    for (int i = 0; i < bins; ++i) {
        t.hz[size_t(i)] = 24000.f * float(i) / float(bins - 1);
        t.db[size_t(i)] = -40 - 0.5f * float(k) - 6 * std::log2(1 + t.hz[size_t(i)] / 1000) + noise(rng);
    }
    return t;
}

// Magnitude, phase and coherence of one microphone on a smoothed grid of 48
// points per octave, as the transfer screen hands them over.
void transferTraces(int k, bool stored, std::mt19937& rng, QList<SpectrumView::Trace>& magnitude,
                    QList<SpectrumView::Trace>& phase, QList<SpectrumView::Trace>& coherence)
{
    std::normal_distribution<float> noise(0, 1);
    SpectrumView::Trace m;
    m.name = stored ? QStringLiteral("Stored %1").arg(k + 1) : QStringLiteral("Mic %1").arg(k + 1);
    m.color = inputColor(k);
    m.points = true;
    m.fill = false;
    m.secondary = stored;
    SpectrumView::Trace p = m;
    p.wrap = true;
    SpectrumView::Trace c = m;
    for (int i = 0; i <= 480; ++i) {
        const float f = 20.f * std::pow(2.f, float(i) / 48);
        const float coh = std::clamp(95 - 40 * std::exp(-f / 60) + 3 * noise(rng), 0.f, 100.f);
        for (SpectrumView::Trace* t : {&m, &p, &c})
            t->hz.push_back(f);
        m.db.push_back(-3 * std::sin(float(i) / 30 + float(k)) + noise(rng));
        p.db.push_back(wrapDegrees(-f * 0.36f * (1 + 0.01f * float(k)) + 5 * noise(rng)));
        c.db.push_back(coh);
        m.weight.push_back(coh / 100);
        p.weight.push_back(coh / 100);
    }
    magnitude.append(m);
    phase.append(p);
    coherence.append(c);
}

// Args: inputs, bins per spectrum (8193 at FFT 16384; 32769 at FFT 65536).
void BM_AnalyserTick(benchmark::State& state)
{
    const int inputs = int(state.range(0));
    const int bins = int(state.range(1));
    Screen screen;
    auto* spectrum = new SpectrumView;
    spectrum->setTitle(QStringLiteral("Spectrum"));
    auto* spectrogram = new SpectrogramView;
    spectrogram->setTitle(QStringLiteral("Spectrogram"));
    screen.add(spectrum, 2);
    screen.add(spectrogram, 1);
    screen.show();
    std::mt19937 rng(1);
    std::vector<QList<SpectrumView::Trace>> ticks(4);
    for (auto& list : ticks)
        for (int k = 0; k < inputs; ++k)
            list.append(spectrumTrace(k, bins, rng));
    screen.paint();
    auto tick = [&](size_t n) {
        const QList<SpectrumView::Trace>& list = ticks[n % ticks.size()];
        spectrum->setTraces(list);
        spectrogram->addSpectrum(list.front().db, 24000.0 / (bins - 1));
        screen.paint();
    };
    tick(1);
    screen.save(QStringLiteral("analyser_%1_%2").arg(inputs).arg(bins));
    size_t n = 0;
    for (auto _ : state)
        tick(n++);
}
BENCHMARK(BM_AnalyserTick)->Args({9, 8193})->Args({64, 8193})->Args({64, 32769})->Unit(benchmark::kMillisecond);

void BM_TransferTick(benchmark::State& state)
{
    const int inputs = int(state.range(0));
    const int storedCount = int(state.range(1));
    Screen screen;
    auto* magnitude = new SpectrumView;
    magnitude->setTitle(QStringLiteral("Magnitude  (dB)"));
    magnitude->setReadoutVisible(false);
    magnitude->setLevelRange(-40, 20);
    auto* phase = new SpectrumView;
    phase->setTitle(QStringLiteral("Phase  (\u00b0)"));
    phase->setLevelRange(-180, 180);
    phase->setLevelStep(90);
    phase->setReadoutVisible(false);
    auto* coherence = new SpectrumView;
    coherence->setUnitVisible(false);
    coherence->setLegendVisible(false);
    coherence->setLevelRange(0, 100);
    coherence->setLevelStep(50);
    coherence->setReadoutVisible(false);
    screen.add(magnitude, 2);
    screen.add(phase, 1);
    screen.add(coherence, 1);
    screen.show();
    std::mt19937 rng(2);
    QList<SpectrumView::Trace> storedM, storedP, storedC;
    for (int k = 0; k < storedCount; ++k)
        transferTraces(k, true, rng, storedM, storedP, storedC);
    struct Tick {
        QList<SpectrumView::Trace> m, p, c;
    };
    std::vector<Tick> ticks(4);
    for (Tick& t : ticks)
        for (int k = 0; k < inputs - 1; ++k)
            transferTraces(k, false, rng, t.m, t.p, t.c);
    // The stored curves drawn once before the ticks, as on the screen.
    magnitude->setTraces(storedM + ticks[0].m);
    phase->setTraces(storedP + ticks[0].p);
    coherence->setTraces(storedC + ticks[0].c);
    magnitude->setPercentTraces(ticks[0].c, QStringLiteral("%"));
    screen.paint();
    auto tick = [&](size_t n) {
        const Tick& t = ticks[n % ticks.size()];
        // As the screen does: while the stored curves stay the same, only
        // the live ones behind them are handed over.
        magnitude->setLiveTraces(t.m);
        phase->setLiveTraces(t.p);
        coherence->setLiveTraces(t.c);
        magnitude->setPercentTraces(t.c, QStringLiteral("%"));
        screen.paint();
    };
    tick(1);
    screen.save(QStringLiteral("transfer_%1_%2").arg(inputs).arg(storedCount));
    size_t n = 1;
    for (auto _ : state)
        tick(n++);
}
BENCHMARK(BM_TransferTick)
    ->Args({9, 0})
    ->Args({64, 0})
    ->Args({9, 50})
    ->Args({9, 500})
    ->Args({9, 1000})
    ->Unit(benchmark::kMillisecond);

// A click on the transfer screen that changes one of the stored traces (its
// colour): the piece of stored curves that holds it is drawn anew in that tick.
void BM_TransferStoredChange(benchmark::State& state)
{
    const int storedCount = int(state.range(0));
    Screen screen;
    auto* magnitude = new SpectrumView;
    magnitude->setTitle(QStringLiteral("Magnitude  (dB)"));
    magnitude->setLevelRange(-40, 20);
    auto* phase = new SpectrumView;
    phase->setLevelRange(-180, 180);
    auto* coherence = new SpectrumView;
    coherence->setLevelRange(0, 100);
    screen.add(magnitude, 2);
    screen.add(phase, 1);
    screen.add(coherence, 1);
    screen.show();
    std::mt19937 rng(5);
    QList<SpectrumView::Trace> m, p, c;
    for (int k = 0; k < storedCount; ++k)
        transferTraces(k, true, rng, m, p, c);
    screen.paint();
    int n = 0;
    for (auto _ : state) {
        const QColor colour = inputColor(++n);
        m[0].color = p[0].color = c[0].color = colour;
        magnitude->setTraces(m);
        phase->setTraces(p);
        coherence->setTraces(c);
        screen.paint();
    }
}
BENCHMARK(BM_TransferStoredChange)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_SoundLevelTick(benchmark::State& state)
{
    const int inputs = int(state.range(0));
    // The second argument 0 leaves the history empty: the bars alone; a
    // third argument 1 makes the lowest three bands uncertain (too short a
    // measurement for them), drawn as dashed outlines.
    const bool withHistory = state.range(1) != 0;
    const bool uncertainLowest = state.range(2) != 0;
    Screen screen;
    auto* bands = new SpectrumView;
    bands->setTitle(QStringLiteral("Bands"));
    bands->setLevelRange(20, 120);
    bands->setUnit(QStringLiteral("dB"));
    auto* history = new LevelHistoryView;
    history->setTitle(QStringLiteral("Level"), nullptr);
    history->setSpan(300);
    screen.add(bands, 1);
    screen.add(history, 1);
    screen.show();
    std::mt19937 rng(3);
    std::normal_distribution<float> noise(0, 2);
    // Ten values a second over the five minutes shown.
    QList<LevelHistoryView::Curve> curves;
    for (int k = 0; k < inputs; ++k) {
        LevelHistoryView::Curve c;
        c.color = inputColor(k);
        c.step = 0.1;
        for (int i = 0; i < 3000; ++i)
            c.levels.push_back(70 + float(k) * 0.2f + 5 * std::sin(float(i) / 100) + noise(rng));
        curves.append(c);
    }
    std::vector<QList<SpectrumView::Trace>> ticks(4);
    for (auto& list : ticks) {
        for (int k = 0; k < inputs; ++k) {
            SpectrumView::Trace t;
            t.name = QStringLiteral("Input %1").arg(k + 1);
            t.color = inputColor(k);
            t.bands = true;
            for (int i = -17; i <= 13; ++i) {
                const float c = 1000.f * std::pow(2.f, float(i) / 3);
                const float half = std::pow(2.f, 0.5f / 3);
                t.hz.push_back(c);
                t.lo.push_back(c / half);
                t.hi.push_back(c * half);
                t.db.push_back(70 - float(k) * 0.3f + 8 * std::sin(float(i) / 3) + noise(rng));
                t.weight.push_back(uncertainLowest && i < -14 ? 0.2f : 1.f);
            }
            list.append(t);
        }
    }
    screen.paint();
    auto tick = [&](size_t n) {
        bands->setTraces(ticks[n % ticks.size()]);
        if (withHistory) {
            for (LevelHistoryView::Curve& c : curves) {
                c.levels.erase(c.levels.begin());
                c.levels.push_back(70 + noise(rng));
            }
            history->setCurves(curves);
        }
        screen.paint();
    };
    tick(1);
    screen.save(QStringLiteral("soundlevel_%1_%2_%3").arg(inputs).arg(int(withHistory)).arg(int(uncertainLowest)));
    size_t n = 0;
    for (auto _ : state)
        tick(n++);
}
BENCHMARK(BM_SoundLevelTick)
    ->Args({9, 1, 0})
    ->Args({64, 1, 0})
    ->Args({9, 0, 0})
    ->Args({64, 0, 0})
    ->Args({9, 0, 1})
    ->Args({64, 0, 1})
    ->Args({64, 1, 1})
    ->Unit(benchmark::kMillisecond);

void BM_ImpulseTick(benchmark::State& state)
{
    const int inputs = int(state.range(0));
    Screen screen;
    auto* response = new TimeGraph;
    response->setTitle(QStringLiteral("Impulse response"));
    response->setRanges(0, 1, -1, 1);
    auto* waterfall = new WaterfallView;
    waterfall->setTitle(QStringLiteral("Waterfall"));
    screen.add(response, 1);
    screen.add(waterfall, 1);
    screen.show();
    std::mt19937 rng(4);
    std::normal_distribution<float> noise(0, 1);
    // Two measurements taken in turn, so each tick draws new curves.
    QList<TimeGraph::Curve> takes[2];
    for (QList<TimeGraph::Curve>& curves : takes)
    for (int k = 0; k < inputs - 1; ++k) {
        TimeGraph::Curve c;
        c.color = inputColor(k);
        c.width = 1.2;
        c.dt = 1.0 / 48000;
        c.faint = k > 0;
        for (int i = 0; i < 48000; ++i)
            c.samples.push_back((i == 480 ? 1.f : 0.f) + 0.3f * std::exp(-float(i) / 6000) * noise(rng));
        curves.append(c);
    }
    zv::analysis::Waterfall data;
    for (int i = 0; i <= 480; ++i)
        data.frequencies.push_back(20 * std::pow(2.0, i / 48.0));
    for (int s = 0; s < 30; ++s) {
        data.times.push_back(0.002 * s);
        std::vector<float> levels;
        for (size_t i = 0; i < data.frequencies.size(); ++i)
            levels.push_back(-1.5f * float(s) - 3 * std::sin(float(i) / 20) + 0.5f * noise(rng));
        data.levels.push_back(levels);
    }
    waterfall->setData(data, QColor(46, 211, 191));
    response->setCurves(takes[0]);
    screen.paint();
    // A new measurement each tick; the waterfall stays.
    response->setCurves(takes[1]);
    screen.paint();
    screen.save(QStringLiteral("impulse_%1").arg(inputs));
    int n = 1;
    for (auto _ : state) {
        response->setCurves(takes[++n % 2]);
        screen.paint();
    }
}
BENCHMARK(BM_ImpulseTick)->Arg(9)->Arg(64)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return zv::bench::runQtBenchmarks(argc, argv);
}
