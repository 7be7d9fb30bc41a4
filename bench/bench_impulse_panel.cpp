// bench-links: zv_impulse
// The impulse screen's heavy parts: a measurement's worker (deconvolution,
// trim and analysis of every response), the GUI time left in finishing the
// capture, and the WAV reader and writer at their largest sizes.
#include "bench/support/qt_bench_main.h"
#include "app/impulse/impulse_panel.h"
#include "app/impulse/wav.h"
#include "audio/signal_generator.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Heap use, counted in every thread through operator new.
namespace {
// Blocks that Qt's containers take straight from malloc do not pass through here and are not
// counted.
std::atomic<std::size_t> gCurrent{0};
std::atomic<std::size_t> gPeak{0};
void (*volatile gFree)(void*) = std::free;
} // namespace

void* operator new(std::size_t n)
{
    void* p = std::malloc(n ? n : 1);
    if (!p)
        throw std::bad_alloc();
    // Adds the usable size because delete knows only the pointer and must subtract the same
    // figure.
    const std::size_t now = gCurrent.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    std::size_t peak = gPeak.load();
    // A failed exchange refreshes `peak`, so the loop stops once another thread has recorded a
    // higher one.
    while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
    }
    return p;
}
void operator delete(void* p) noexcept
{
    if (!p)
        return;
    gCurrent.fetch_sub(malloc_usable_size(p));
    gFree(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}

namespace {

using zv::app::ImpulsePanel;

void choose(ImpulsePanel& panel, const char* name, int data)
{
    // Finds the box by its object name, then the entry by its stored data rather than its
    // position, so reordering the entries does no harm. Renaming the box in the panel would break
    // this.
    auto* box = panel.findChild<QComboBox*>(QString::fromLatin1(name));
    box->setCurrentIndex(box->findData(data));
}

// Args: rate, sweep seconds, decay seconds, microphones.
void BM_MeasurementWorker(benchmark::State& state)
{
    const double rate = double(state.range(0));
    const int mics = int(state.range(3));
    for (auto _ : state) {
        ImpulsePanel panel;
        choose(panel, "impSignal", 0);
        choose(panel, "impLength", int(state.range(1)));
        choose(panel, "impDecay", int(state.range(2)));
        zv::audio::SignalGenerator generator;
        generator.setSampleRate(rate);
        generator.setLevel(-6.0f);
        generator.outputMask.exchange(1);
        QList<zv::app::ChannelInfo> channels;
        for (int m = 0; m < mics; ++m) {
            zv::app::ChannelInfo c;
            c.input = m;
            c.name = QStringLiteral("Mic %1").arg(m + 1);
            c.role = zv::app::RoleMeasurementMic;
            channels << c;
        }
        panel.setChannels(channels, rate, mics);
        panel.setGenerator(&generator);
        panel.findChild<QPushButton*>("impMeasure")->click();
        std::vector<float> out(4096), in(4096 * std::size_t(mics));
        // Plays the measurement without a sound device: the generator makes a block, the panel
        // gets it back as microphone input, and the event loop runs so the panel can move on.
        while (panel.state() == ImpulsePanel::Measuring) {
            generator.render(out.data(), 4096, 1);
            // Frames are interleaved: with 8 microphones, sample j of microphone m lies at 8 * j +
            // m. Every microphone hears the same output at half level.
            for (std::size_t j = 0; j < 4096; ++j)
                for (int m = 0; m < mics; ++m)
                    in[j * std::size_t(mics) + std::size_t(m)] = 0.5f * out[j];
            panel.feed(in.data(), 4096);
            // What the pump leaves for the GUI: finishCapture runs in here.
            const std::size_t base = gCurrent.load();
            // Set anew for each block, so the peak reported at the end covers only the finishing
            // of the capture and the worker, not the feeding before.
            gPeak.store(base);
            QElapsedTimer gui;
            gui.start();
            QCoreApplication::processEvents();
            // The state changed during the processEvents call just timed, so that time is what the
            // GUI thread spent on the finish.
            if (panel.state() != ImpulsePanel::Measuring) {
                state.counters["guiFinishMs"] = double(gui.nsecsElapsed()) / 1e6;
                QElapsedTimer worker;
                worker.start();
                // Waits for both the idle state and the end of the worker, and keeps handling
                // events meanwhile. The 200 µs sleep limits how finely the end is seen.
                while (panel.state() != ImpulsePanel::Idle || panel.workerRunning()) {
                    QCoreApplication::processEvents();
                    QThread::usleep(200);
                }
                // Only this wait counts as the iteration's time; set-up, feeding and the GUI's
                // share stay out of it.
                state.SetIterationTime(double(worker.nsecsElapsed()) / 1e9);
                state.counters["heapPeakMB"] = double(gPeak.load() - base) / 1048576.0;
            }
        }
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    state.counters["maxRssMB"] = double(ru.ru_maxrss) / 1024.0;
}

std::vector<float> tone(std::size_t n, unsigned k)
{
    std::vector<float> x(n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = 0.5f * float(std::sin(0.001 * double(i) * double(k + 1)));
    return x;
}

void BM_WavWrite60s96k(benchmark::State& state)
{
    QTemporaryDir dir;
    // 5,760,000 samples, one minute at 96 kHz.
    const std::vector<float> x = tone(60 * 96000, 0);
    for (auto _ : state) {
        for (int k = 0; k < 8; ++k)
            if (!zv::app::wav::write(dir.filePath(QStringLiteral("%1.wav").arg(k)), x, 96000, nullptr))
                state.SkipWithError("write failed");
    }
    // Counts 4 bytes per sample over the eight files: 184,320,000 bytes per iteration.
    state.SetBytesProcessed(state.iterations() * 8 * std::int64_t(x.size()) * 4);
}

void BM_WavRead60s96k8ch(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("eight.wav");
    {
        // An 8-channel float file: header, then interleaved frames.
        const std::size_t frames = 60 * 96000;
        // Left uninitialised because the loop below writes every sample.
        QByteArray data(qsizetype(frames * 8 * 4), Qt::Uninitialized);
        float* p = reinterpret_cast<float*>(data.data());
        for (std::size_t i = 0; i < frames * 8; ++i)
            p[i] = 0.25f * float(std::sin(0.001 * double(i)));
        QByteArray head("RIFF");
        // Appends the number in the machine's own byte order, which suits WAV's little-endian
        // fields on a little-endian machine.
        auto u32 = [&head](quint32 v) { head.append(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&head](quint16 v) { head.append(reinterpret_cast<const char*>(&v), 2); };
        // The RIFF size leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
        // for the data chunk's header make 36.
        u32(quint32(36 + data.size()));
        head += "WAVEfmt ";
        u32(16);
        // Format 3 is IEEE float.
        u16(3);
        u16(8);
        u32(96000);
        // Bytes per second: a frame of 8 channels at 4 bytes is 32 bytes. The next field is that
        // frame size, the one after it the 32 bits of a sample.
        u32(96000 * 32);
        u16(32);
        u16(32);
        head += "data";
        u32(quint32(data.size()));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(head + data) != head.size() + data.size()) {
            state.SkipWithError("could not write the file");
            return;
        }
    }
    // Taken after the file is written, so making it does not count towards the peak.
    const std::size_t base = gCurrent.load();
    gPeak.store(base);
    for (auto _ : state) {
        std::vector<std::vector<float>> channels;
        double rate = 0;
        if (!zv::app::wav::read(path, &channels, &rate, nullptr))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(channels.data());
    }
    state.counters["heapPeakMB"] = double(gPeak.load() - base) / 1048576.0;
    state.SetBytesProcessed(state.iterations() * 60 * 96000 * 8 * 4);
}

} // namespace

// One iteration per set of arguments, as each plays a whole measurement; the counters then belong
// to that single run.
BENCHMARK(BM_MeasurementWorker)
    ->Args({48000, 5, 2, 1})
    ->Args({48000, 5, 2, 8})
    ->Args({48000, 20, 8, 1})
    ->Args({48000, 20, 8, 8})
    ->Args({96000, 20, 8, 1})
    ->Args({96000, 20, 8, 8})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WavWrite60s96k)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WavRead60s96k8ch)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return zv::bench::runQtBenchmarks(argc, argv);
}
