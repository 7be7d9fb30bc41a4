// bench-links: zv_spectrum
// The analyser screen's tick: feed and redraw per 33 ms of audio for 1, 8
// and 32 inputs at FFT 4096, 16384 and 65536, in FFT, 1/3 and 1/48 octave
// form, without averaging, over the last 32 frames and until reset; the
// spectrogram at 50 rows a second; the memory of one input; and the traces
// panel's rebuild with 100 and 500 traces. Offscreen, private settings.
#include "bench/support/qt_bench_main.h"
#include "app/graphs/spectrogram_view.h"
#include "app/spectrum/rta_panel.h"
#include "app/spectrum/stored_trace.h"
#include "app/spectrum/trace_library.h"
#include "app/spectrum/traces_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace zv::app;

namespace {

constexpr double kRate = 48000.0;
constexpr std::size_t kTickFrames = 1584; // 33 ms at 48 kHz

// Inputs 0 to n - 1 in order, matching the interleaved samples of noiseBlock().
QList<ChannelInfo> mics(int n)
{
    QList<ChannelInfo> list;
    for (int i = 0; i < n; ++i) {
        ChannelInfo c;
        c.input = i;
        c.name = QStringLiteral("In %1").arg(i + 1);
        c.role = RoleMeasurementMic;
        list.append(c);
    }
    return list;
}

// Interleaved noise, frames times channels samples. The fixed seed gives each run the same audio,
// and a deviation of 0.1 keeps it well inside full scale.
std::vector<float> noiseBlock(std::size_t frames, int channels)
{
    std::mt19937 rng(5);
    std::normal_distribution<float> d(0.0f, 0.1f);
    std::vector<float> x(frames * static_cast<std::size_t>(channels));
    for (float& v : x)
        v = d(rng);
    return x;
}

// Chooses by the item's data, not its position. A value the box doesn't hold gives index -1, which
// clears the selection.
void select(QComboBox* combo, int data)
{
    combo->setCurrentIndex(combo->findData(data));
}

// Args: inputs, FFT size, resolution (0 = FFT), averaging index.
void BM_SpectrumTick(benchmark::State& state)
{
    const int inputs = static_cast<int>(state.range(0));
    RtaPanel panel;
    panel.resize(1600, 1000);
    panel.show();
    select(panel.fftSizeCombo, static_cast<int>(state.range(1)));
    select(panel.resolutionCombo, static_cast<int>(state.range(2)));
    // Chosen by position, unlike the two boxes above, so the averaging arguments depend on the
    // order of the entries.
    panel.averagingCombo->setCurrentIndex(static_cast<int>(state.range(3)));
    panel.setChannels(mics(inputs), kRate, inputs);
    // One second of audio to loop over; the analysers start full.
    const std::vector<float> audio = noiseBlock(48000, inputs);
    const std::size_t fft = static_cast<std::size_t>(state.range(1));
    // Feeds one FFT length plus a second: 72 ticks at FFT 65536. The offset stays below 46000, so
    // a tick ends at frame 47583 at the latest, inside the 48000. Offsets count frames and are
    // multiplied by the inputs because the samples are interleaved.
    for (std::size_t at = 0; at < fft + 48000; at += kTickFrames)
        panel.feed(audio.data() + (at % 46000) * static_cast<std::size_t>(inputs), kTickFrames);
    std::size_t at = 0;
    for (auto _ : state) {
        panel.feed(audio.data() + at * static_cast<std::size_t>(inputs), kTickFrames);
        // Wraps at 46416 so that a whole tick still fits: after 45936 comes 47520 - 46416 = 1104.
        at = (at + kTickFrames) % (48000 - kTickFrames);
    }
    state.SetLabel(QStringLiteral("%1 in, FFT %2, r %3, avg %4")
                       .arg(inputs)
                       .arg(fft)
                       .arg(state.range(2))
                       .arg(state.range(3))
                       .toStdString());
}
// 81 cases, each input count with each FFT size, resolution and averaging.
BENCHMARK(BM_SpectrumTick)
    ->ArgsProduct({{1, 8, 32}, {4096, 16384, 65536}, {0, 3, 48}, {0, 5, 6}})
    ->Unit(benchmark::kMillisecond);

// The spectrogram at FFT 4096 (hop 960: 50 rows a second) on one input, with its painting.
void BM_SpectrogramFiftyRowsASecond(benchmark::State& state)
{
    RtaPanel panel;
    panel.resize(1600, 1000);
    panel.show();
    select(panel.fftSizeCombo, 4096);
    panel.setChannels(mics(1), kRate, 1);
    const std::vector<float> audio = noiseBlock(48000, 1);
    QImage target(panel.size(), QImage::Format_ARGB32_Premultiplied);
    std::size_t at = 0;
    for (auto _ : state) {
        // One input, so frames and samples are the same and the offset needs no factor. A tick of
        // 1584 frames brings 1.65 rows on average at a hop of 960.
        panel.feed(audio.data() + at, kTickFrames);
        // Painting into an image puts its cost inside the timed loop; the event loop doesn't run
        // here to deliver paint events.
        panel.spectrogramView->render(&target);
        at = (at + kTickFrames) % (48000 - kTickFrames);
    }
}
BENCHMARK(BM_SpectrogramFiftyRowsASecond)->Unit(benchmark::kMillisecond);

// What one input holds with "Last 32 frames" at FFT 65536.
void BM_MemoryPerInputLast32At65536(benchmark::State& state)
{
    RtaPanel panel;
    select(panel.fftSizeCombo, 65536);
    panel.averagingCombo->setCurrentIndex(5);
    std::size_t bytes = 0;
    for (auto _ : state) {
        panel.setChannels(mics(1), kRate, 1);
        // Held until the end of the iteration, so it is released before the next setChannels().
        const auto m = panel.model.lock();
        const auto& a = m->spectrum.analyzers[0];
        // Capacity, not size, because that is what the vectors have allocated. Assigned anew in
        // each iteration, so the result is for one input and not a sum over three. No audio is
        // fed: this is what setChannels() alone sets up.
        bytes = a.ring.capacity() * sizeof(float) + a.window.capacity() * sizeof(float) +
                a.frame.capacity() * sizeof(float) + a.bins.capacity() * sizeof(std::complex<float>) +
                a.power.capacity() * sizeof(float) + a.averager.result.capacity() * sizeof(float) +
                a.averager.sums.capacity() * sizeof(double);
        // The averager's ring is a list of vectors, so each one's storage is added separately.
        for (const auto& f : a.averager.ring)
            bytes += f.capacity() * sizeof(float);
        bytes += panel.correctionDb[0].capacity() * sizeof(float) + panel.correctionGain[0].capacity() * sizeof(double);
    }
    state.counters["MB_per_input"] = double(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_MemoryPerInputLast32At65536)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_TracesPanelRebuild(benchmark::State& state)
{
    TraceLibrary library;
    // Traces left in the folder by an earlier run would add rows, so it is emptied before the
    // reload.
    QDir(library.folder()).removeRecursively();
    library.reload();
    for (int i = 0; i < state.range(0); ++i) {
        StoredTrace t;
        t.name = QStringLiteral("Trace %1").arg(i + 1);
        t.measured = QDateTime::currentDateTimeUtc().addSecs(i);
        t.binSpacingHz = 1.0;
        // Four points per trace keep the data small, so the time goes to the rows and not to the
        // curves.
        t.h.assign(4, {1.0, 0.0});
        t.coherence.assign(4, 1.0);
        t.color = library.nextColor();
        t.id = QStringLiteral("bench-%1").arg(i);
        library.add(t);
    }
    TracesPanel panel(&library);
    panel.resize(360, 800);
    panel.show();
    // Lets the first showing and layout finish before the timing starts.
    QCoreApplication::processEvents();
    for (auto _ : state) {
        // The QPointer turns null when the first old row is destroyed. Running events until then
        // makes the time include the removal of that row, even where it is put off to the event
        // loop, and not just the signal.
        QPointer<QWidget> old = panel.rowWidgets().first();
        emit library.changed();
        while (old)
            QCoreApplication::processEvents();
    }
    QDir(library.folder()).removeRecursively();
}
BENCHMARK(BM_TracesPanelRebuild)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return zv::bench::runQtBenchmarks(argc, argv);
}
