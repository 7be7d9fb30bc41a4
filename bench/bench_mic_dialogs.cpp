// bench-links: zv_mics_ui
// The microphone dialogs' work in the GUI thread, on the offscreen platform:
// one 33 ms tick of the SPL calibration's feed on a 64-channel stream at
// 96 kHz, and the comparison's evaluation of ten measurements of each
// microphone at the largest FFT size (also run on every time-window change).

#include "app/mics/mic_compare_dialog.h"
#include "app/mics/mic_library.h"
#include "app/mics/spl_calibration_dialog.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

using zv::app::MicCompareDialog;
using zv::app::MicLibrary;
using zv::app::SplCalibrationDialog;

namespace {

void BM_SplFeedTick(benchmark::State& state)
{
    constexpr int channels = 64;
    constexpr double rate = 96000;
    // One 33 ms tick of input: 3168 frames, drained as one chunk.
    const std::size_t frames = static_cast<std::size_t>(rate * 0.033);
    std::vector<float> x(frames * channels);
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> u(-0.5f, 0.5f);
    for (float& v : x)
        v = u(rng);
    SplCalibrationDialog d({{37, QStringLiteral("In 38")}}, QStringLiteral("dev"), rate, nullptr);
    d.timer->stop();
    for (auto _ : state) {
        d.feed(x.data(), frames, channels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * frames));
}
BENCHMARK(BM_SplFeedTick)->Unit(benchmark::kMicrosecond);

MicCompareDialog::Measurement take(std::size_t bins, unsigned seed)
{
    MicCompareDialog::Measurement m;
    m.binHz = 24000.0 / static_cast<double>(bins - 1);
    m.h.resize(bins);
    m.coherence.resize(bins);
    std::mt19937 rng(seed);
    std::normal_distribution<double> g(0, 0.05);
    for (std::size_t k = 0; k < bins; ++k) {
        m.h[k] = std::complex<double>(1 + g(rng), g(rng));
        m.coherence[k] = 0.95;
    }
    return m;
}

void BM_CompareTenEach(benchmark::State& state)
{
    MicLibrary lib;
    MicCompareDialog d(&lib, nullptr, {});
    const std::size_t bins = 65536 / 2 + 1;
    for (unsigned i = 0; i < 10; ++i) {
        d.refMeasurements.push_back(take(bins, i));
        d.micMeasurements.push_back(take(bins, 100 + i));
    }
    for (auto _ : state) {
        d.computeResult();
        benchmark::DoNotOptimize(d.result.db.data());
    }
}
BENCHMARK(BM_CompareTenEach)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("OrvaneBench"));
    QCoreApplication::setApplicationName(QStringLiteral("OrvaneBench-%1").arg(QCoreApplication::applicationPid()));
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
