// bench-links: zv_impulse
// What the impulse screen costs the GUI thread once results are in: the
// report section (three grabs per result, the waterfall computed anew each
// time), the waveform graph of a band (the band filter, then the kept
// samples), and one paint of the waterfall view.
#include "analysis/stimulus.h"
#include "app/impulse/impulse_panel.h"
#include "app/impulse/waterfall_view.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>
#include <memory>
#include <random>

namespace {

using zv::app::ImpulsePanel;

std::vector<float> decay(double rate, double seconds, double t60, unsigned seed)
{
    std::mt19937 rng(seed);
    std::normal_distribution<float> n(0.0f, 1.0f);
    std::vector<float> x(std::size_t(rate * seconds));
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = 0.3f * n(rng) * float(std::pow(10.0, -3.0 * double(i) / rate / t60));
    return x;
}

// A float WAV file of `channels` decays, written byte by byte (our writer makes one channel).
QString writeFile(const QTemporaryDir& dir, int channels, double rate, double seconds)
{
    std::vector<std::vector<float>> c;
    for (int k = 0; k < channels; ++k)
        c.push_back(decay(rate, seconds, 0.8 + 0.2 * k, unsigned(k + 1)));
    auto le = [](QByteArray& b, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.append(char(v >> (8 * i) & 0xFF));
    };
    const std::uint32_t n = std::uint32_t(c.front().size()), k = std::uint32_t(channels), r = std::uint32_t(rate);
    QByteArray b("RIFF");
    le(b, 4 + 8 + 16 + 8 + n * k * 4, 4);
    b.append("WAVEfmt ");
    le(b, 16, 4);
    le(b, 3, 2);
    le(b, k, 2);
    le(b, r, 4);
    le(b, r * k * 4, 4);
    le(b, k * 4, 2);
    le(b, 32, 2);
    b.append("data");
    le(b, n * k * 4, 4);
    b.reserve(b.size() + qsizetype(n) * k * 4);
    for (std::uint32_t i = 0; i < n; ++i)
        for (const auto& ch : c)
            b.append(reinterpret_cast<const char*>(&ch[i]), 4);
    const QString path = dir.filePath(QStringLiteral("r%1.wav").arg(channels));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size())
        return QString();
    return path;
}

bool openAndWait(ImpulsePanel& panel, const QString& path)
{
    if (!panel.openWavFile(path))
        return false;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 600000) {
        QCoreApplication::processEvents();
        if (panel.state() == ImpulsePanel::Idle && !panel.workerRunning())
            return true;
        QThread::msleep(5);
    }
    return false;
}

// Args: results.
void BM_ReportSection(benchmark::State& state)
{
    QTemporaryDir dir;
    ImpulsePanel panel;
    panel.resize(1280, 760);
    if (!openAndWait(panel, writeFile(dir, int(state.range(0)), 48000, 3))) {
        state.SkipWithError("no results");
        return;
    }
    for (auto _ : state) {
        const auto section = panel.reportSection();
        benchmark::DoNotOptimize(section.pictures.size());
    }
}
BENCHMARK(BM_ReportSection)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// Args: rate, seconds, cold (1: a new band each time, so the filter runs; 0: the kept samples).
void BM_WaveformOfABand(benchmark::State& state)
{
    QTemporaryDir dir;
    ImpulsePanel panel;
    panel.resize(1280, 760);
    if (!openAndWait(panel, writeFile(dir, 1, double(state.range(0)), double(state.range(1))))) {
        state.SkipWithError("no results");
        return;
    }
    auto* view = panel.findChild<QComboBox*>(QStringLiteral("impView"));
    auto* band = panel.findChild<QComboBox*>(QStringLiteral("impBand"));
    view->setCurrentIndex(1);
    band->setCurrentIndex(4);
    int next = 3;
    for (auto _ : state) {
        QElapsedTimer clock;
        if (state.range(2)) {
            clock.start();
            band->setCurrentIndex(next); // each change redraws the graph
            next = next == 3 ? 4 : 3;
        } else {
            view->setCurrentIndex(0);
            clock.start();
            view->setCurrentIndex(1);
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) * 1e-9);
    }
}
BENCHMARK(BM_WaveformOfABand)
    ->Args({48000, 3, 1})
    ->Args({48000, 3, 0})
    ->Args({96000, 60, 1})
    ->Args({96000, 60, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_WaterfallPaint(benchmark::State& state)
{
    const auto ir = decay(48000, 3, 1.2, 7);
    const auto spectrum = zv::analysis::impulseSpectrum(ir, 48000, 0, 0.6, 12, 0.15, 6, 20.0, 20000.0);
    zv::app::WaterfallView view;
    view.resize(1920, 600);
    view.setTitle(QStringLiteral("Waterfall (dB, slices of 150 ms)"));
    // Arg 0: the background and title alone, to tell Qt's fills from the slices.
    view.setData(state.range(0) ? spectrum : zv::analysis::Waterfall{}, QColor(0x2e, 0xd3, 0xbf));
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black); // once: a fill this size goes to Qt's thread pool and would dominate
    for (auto _ : state) {
        view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_WaterfallPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("OrvaneBench"));
    QCoreApplication::setApplicationName(QStringLiteral("OrvaneBench"));
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
