// bench-links: zv_soundlevel
// The sound level screen's costs: the autosave of a running log (GUI-thread
// time to hand over one minute, the writer thread's time for the file, file
// size, bytes written per hour, memory) for 1, 8 and 16 inputs at 1 s rows
// and logs aged 1, 6, 24 and 72 h; and feed plus refresh of 20 tiles per
// 33 ms of audio at 8 and 32 inputs.
#include "app/soundlevel/spl_log_writer.h"
#include "app/soundlevel/spl_panel.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <random>

using namespace zv::app;
using zv::analysis::SplLog;

namespace {

QTemporaryDir* folder = nullptr;

double residentMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 / 1e6 : 0;
}

double peakMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// One minute more of a running 1 s log, as the screen's meter would give it.
void growMinute(SplLog& log, std::mt19937& rng)
{
    std::normal_distribution<double> level(-30.0, 6.0);
    const std::size_t channels = log.channels.size();
    for (int s = 0; s < 60; ++s) {
        zv::analysis::SplLogRow row;
        row.start = log.intervalStartMs;
        row.seconds = 1.0;
        row.values.resize(channels);
        for (auto& v : row.values)
            for (int w = 0; w < 3; ++w) {
                const double x = level(rng);
                v.leq[w] = x;
                v.max[w] = x + 4.0;
                v.min[w] = x - 5.0;
                v.peak[w] = x + 12.0;
            }
        log.rows.push_back(std::move(row));
        log.intervalStartMs += 1000;
        for (auto& h : log.fastAHistory)
            for (int b = 0; b < 10; ++b)
                h.push_back(float(level(rng)));
    }
}

SplLog startedLog(int inputs)
{
    SplLog log;
    std::vector<zv::analysis::SplLogChannel> ch(static_cast<std::size_t>(inputs));
    for (int i = 0; i < inputs; ++i) {
        ch[std::size_t(i)].name = "Mic " + std::to_string(i + 1);
        ch[std::size_t(i)].offsetDb = 120.0;
    }
    log.start(ch, 1, 1714564800000LL);
    return log;
}

// A log `hours` old handed to the writer, then one more minute per save.
void BM_Autosave(benchmark::State& state)
{
    const int inputs = int(state.range(0));
    const int hours = int(state.range(1));
    std::mt19937 rng(7);
    SplLog log = startedLog(inputs);
    const QString path = folder->filePath(QStringLiteral("bench.zvspl"));
    double writerMs = 0, bytes = 0, guiMs = 0, guiMax = 0;
    std::size_t saves = 0;
    {
        SplLogWriter writer;
        writer.begin(path, QStringLiteral("bench"), QStringLiteral("bench"), log);
        // The log so far, handed over an hour at a time (the screen does it each minute).
        for (int h = 0; h < hours; ++h) {
            for (int m = 0; m < 60; ++m)
                growMinute(log, rng);
            writer.save(log);
            writer.wait();
        }
        writer.takeResult(nullptr);
        for (auto _ : state) {
            state.PauseTiming();
            growMinute(log, rng);
            state.ResumeTiming();
            const auto t0 = std::chrono::steady_clock::now();
            writer.save(log);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            state.PauseTiming();
            guiMs += ms;
            guiMax = std::max(guiMax, ms);
            writer.wait();
            SplLogWriter::Result r;
            if (writer.takeResult(&r)) {
                writerMs += r.writeMs;
                bytes = double(r.bytes);
                ++saves;
            }
            state.ResumeTiming();
        }
        state.counters["kept_MB"] = double(writer.keptBytes()) / 1e6;
    }
    QFile::remove(path);
    const double n = double(std::max<std::size_t>(saves, 1));
    state.counters["gui_ms"] = guiMs / n;
    state.counters["gui_max_ms"] = guiMax;
    state.counters["writer_ms"] = writerMs / n;
    state.counters["file_MB"] = bytes / 1e6;
    state.counters["written_GB_per_h"] = bytes * 60.0 / 1e9;
    state.counters["rss_MB"] = residentMb();
    state.counters["peak_MB"] = peakMb();
}

BENCHMARK(BM_Autosave)
    ->ArgsProduct({{1, 8, 16}, {1, 6, 24, 72}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// feed of 33 ms of noise (a 100 ms block closes every third call) and the
// refresh of 20 tiles it brings; the screen shown, or hidden (no refresh: the
// meter and the band analysis alone).
void BM_FeedAndRefresh(benchmark::State& state)
{
    const int inputs = int(state.range(0));
    QStringList meters;
    for (int i = 0; i < 20; ++i)
        meters << QStringLiteral("%1,%2,%3,%4,0").arg(i % inputs).arg(i % 6).arg(i % 3).arg(i % 4 == 3 ? 60 : 0);
    QSettings().setValue(QStringLiteral("spl/meters"), meters);
    SplPanel panel;
    panel.resize(1400, 900);
    if (state.range(1))
        panel.show();
    QList<ChannelInfo> list;
    for (int i = 0; i < inputs; ++i) {
        ChannelInfo c;
        c.input = i;
        c.name = QStringLiteral("Mic %1").arg(i + 1);
        c.role = RoleMeasurementMic;
        c.splOffset = i % 2 ? 120.0 : std::nan("");
        list << c;
    }
    panel.setChannels(list, 48000, inputs);
    const std::size_t frames = 1584;
    std::vector<float> block(frames * std::size_t(inputs));
    std::mt19937 rng(3);
    std::normal_distribution<float> noise(0.0f, 0.05f);
    for (float& v : block)
        v = noise(rng);
    for (int i = 0; i < 30; ++i)
        panel.feed(block.data(), frames);
    for (auto _ : state)
        panel.feed(block.data(), frames);
    state.counters["tiles"] = double(panel.tiles.size());
}

BENCHMARK(BM_FeedAndRefresh)->ArgsProduct({{8, 32}, {1, 0}})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("OrvaneBench"));
    QTemporaryDir dir;
    folder = &dir;
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
