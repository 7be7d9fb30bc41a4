// bench-links: zv_soundlevel
// Costs of long sound level logs: 8 and 32 inputs at 1 s over 24 and 72 h.
// Writing, reading and listing the .zvspl files, the whole-log summaries,
// painting the graph on screen and in the report, and the CSV and PDF
// exports (time, and the file size and peak memory as counters).
#include "app/soundlevel/spl_log_csv.h"
#include "app/soundlevel/spl_log_file.h"
#include "app/soundlevel/spl_log_graph.h"
#include "app/soundlevel/spl_log_report.h"
#include "bench/support/loop_watch.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>

using namespace zv::app;

namespace {

// Measures long sound level logs built from synthetic data, from the file on disk to the painted
// graph and the exports. logOf builds each size once in memory and fileOf writes each size once to
// disk; the benchmarks call them before their timed loops, so setup stays out of the times. Files
// made here go into this folder, which main owns on its stack and must set before the benchmarks
// run. The cached logs stay in memory until exit and so count in later memory figures.
QTemporaryDir* folder = nullptr;

// Resident memory now, from /proc.
double residentMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    // The second field of statm is the resident size in pages, taken here as 4096 bytes each:
    // 25000 pages give 102.4 MB. An unreadable file or a missing field gives 0.
    return fields.size() > 1 ? fields[1].toDouble() * 4096 / 1e6 : 0;
}

// Linux reports ru_maxrss in KiB, so this is in units of 1024 x 1024 bytes, unlike residentMb. It
// is the high-water mark of the whole process and never falls, so a benchmark also reports peaks
// reached before it.
double peakMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// One log per size, made once: levels that move like a day of music.
const StoredSplLog& logOf(int inputs, int hours)
{
    static std::map<std::pair<int, int>, std::unique_ptr<StoredSplLog>> logs;
    // The first request for a size inserts an empty pointer here and fills it below. The log lives
    // behind that pointer, so references handed out earlier stay valid when more sizes are added.
    auto& slot = logs[{inputs, hours}];
    if (slot)
        return *slot;
    slot = std::make_unique<StoredSplLog>();
    std::mt19937 rng(3);
    std::normal_distribution<double> noise(0, 2);
    const int rows = hours * 3600;
    std::vector<zv::analysis::SplLogChannel> ch(static_cast<std::size_t>(inputs));
    std::vector<std::vector<float>> hist(static_cast<std::size_t>(inputs));
    for (int c = 0; c < inputs; ++c) {
        ch[c].name = "Mic " + std::to_string(c + 1);
        ch[c].mic = "M30";
        ch[c].calibration = "94 dB calibrator";
        ch[c].offsetDb = 120.0;
        // Ten 100 ms values for each 1 s row: 24 h is 86400 rows and 864000 floats per input. At
        // 32 inputs and 72 h the histories alone take about 332 MB.
        hist[c].resize(std::size_t(rows) * 10);
        for (std::size_t b = 0; b < hist[c].size(); ++b)
            hist[c][b] = float(-40 + 10 * std::sin(double(b) / 36000.0) + noise(rng));
    }
    std::vector<zv::analysis::SplLogRow> rs(static_cast<std::size_t>(rows));
    const qint64 start = 1714564800000LL;
    for (int r = 0; r < rows; ++r) {
        auto& row = rs[std::size_t(r)];
        row.start = start + qint64(r) * 1000;
        row.seconds = 1;
        row.values.resize(std::size_t(inputs));
        for (auto& v : row.values) {
            // One radian per hour, the same slow swing as in the history, where 36000 values make
            // an hour. Before the noise the base moves between -50 and -30.
            const double base = -40 + 10 * std::sin(r / 3600.0) + noise(rng);
            // The offsets keep min < leq < max < peak in each row: a base of -40 gives -47, -40,
            // -35 and -25 for w = 0, and 1 more for each further w.
            for (int w = 0; w < 3; ++w) {
                v.leq[w] = base + w;
                v.max[w] = base + 5 + w;
                v.min[w] = base - 7 + w;
                v.peak[w] = base + 15 + w;
            }
        }
    }
    slot->log.load(ch, 1, start, std::move(rs), std::move(hist));
    return *slot;
}

QString fileOf(int inputs, int hours)
{
    const QString path = folder->filePath(QStringLiteral("log-%1-%2.zvspl").arg(inputs).arg(hours));
    // Only the first caller of a size pays for the writing; the later ones reuse the file.
    if (!QFile::exists(path))
        writeSplLog(path, logOf(inputs, hours), nullptr);
    return path;
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (int inputs : {8, 32})
        for (int hours : {24, 72})
            b->Args({inputs, hours});
    // A single pass per size, as one pass over the largest log is already long and the counters
    // describe one run.
    b->Unit(benchmark::kMillisecond)->Iterations(1);
}

void BM_WriteSplLog(benchmark::State& state)
{
    const StoredSplLog& log = logOf(int(state.range(0)), int(state.range(1)));
    const QString path = folder->filePath("write.zvspl");
    for (auto _ : state)
        benchmark::DoNotOptimize(writeSplLog(path, log, nullptr));
    state.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["peakMB"] = peakMb();
    QFile::remove(path);
}

void BM_ReadSplLog(benchmark::State& state)
{
    const QString path = fileOf(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        // The second reading must come while s is still alive, or the log would already be freed.
        // Memory the allocator reuses from earlier work does not show up in the difference.
        const double before = residentMb();
        StoredSplLog s;
        benchmark::DoNotOptimize(readSplLog(path, &s, nullptr));
        state.counters["logMB"] = residentMb() - before; // the log as read, held
    }
    state.counters["peakMB"] = peakMb();
}

void BM_ListSplLogs10(benchmark::State& state)
{
    const QString path = fileOf(int(state.range(0)), int(state.range(1)));
    // Leftover logs would lengthen the list being timed, so the folder is removed before and
    // after.
    QDir(splLogFolder()).removeRecursively();
    for (int i = 0; i < 10; ++i)
        QFile::link(path, splLogFolder() + QStringLiteral("/2024050%1-120000.zvspl").arg(i));
    for (auto _ : state)
        benchmark::DoNotOptimize(listSplLogs().size());
    QDir(splLogFolder()).removeRecursively();
    state.counters["peakMB"] = peakMb();
}

void BM_Summary(benchmark::State& state)
{
    const StoredSplLog& log = logOf(int(state.range(0)), int(state.range(1)));
    // One iteration covers all the inputs, so the time is for 8 or 32 summaries, not for one.
    for (auto _ : state)
        for (int c = 0; c < int(log.log.channels.size()); ++c)
            benchmark::DoNotOptimize(log.log.summary(c));
}

void BM_PaintScreen(benchmark::State& state)
{
    const StoredSplLog& log = logOf(int(state.range(0)), int(state.range(1)));
    QImage image(1000, 360, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        paintSplLog(&p, QRectF(0, 0, 1000, 360), log, 1, false);
    }
}

// The log dialog's graph at its first paint: the picture is drawn aside, so
// "gui_block_ms" is what the GUI thread spends (the copy of the log) and the
// time is until the picture is there.
void BM_GraphFirstPaint(benchmark::State& state)
{
    const StoredSplLog& log = logOf(int(state.range(0)), int(state.range(1)));
    zv::bench::LoopWatch watch;
    double block = 0;
    for (auto _ : state) {
        // A new widget each time, so that every iteration measures a first paint and not a redraw.
        LogGraph graph;
        graph.resize(1000, 360);
        graph.log = &log;
        watch.start();
        graph.grab();
        // grab() only starts the drawing; events must be processed here for the finished picture
        // to arrive. The watch runs until then, so it also covers the hand-over.
        while (graph.drawing())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        block = std::max(block, watch.stop());
    }
    state.counters["gui_block_ms"] = block;
}

void BM_PaintReport(benchmark::State& state)
{
    const StoredSplLog& log = logOf(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        // The PDF goes to memory, which keeps the disk out of the time. The painter is declared
        // last and so destroyed first, ending the document while the writer and the buffer still
        // exist.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(300);
        QPainter p(&pdf);
        p.setRenderHint(QPainter::Antialiasing);
        // At 300 dpi, 2126 x 1200 pixels are about 180 x 102 mm on the page.
        paintSplLog(&p, QRectF(0, 0, 2126, 1200), log, 1, true);
    }
}

void BM_Csv(benchmark::State& state)
{
    const StoredSplLog& log = logOf(int(state.range(0)), int(state.range(1)));
    const QString path = folder->filePath("log.csv");
    for (auto _ : state)
        benchmark::DoNotOptimize(writeSplLogCsv(path, log, nullptr));
    // The size has to be read before the file is removed below.
    state.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
    QFile::remove(path);
}

void BM_Pdf(benchmark::State& state)
{
    const StoredSplLog& log = logOf(int(state.range(0)), int(state.range(1)));
    const QString path = folder->filePath("log.pdf");
    for (auto _ : state)
        benchmark::DoNotOptimize(writeSplLogReport(path, log, 1, nullptr));
    state.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
    QFile::remove(path);
}

// Benchmarks run in the order they are registered. In a full run this one therefore builds all
// four logs, and the later ones start with them in memory.
BENCHMARK(BM_WriteSplLog)->Apply(sizes);
BENCHMARK(BM_GraphFirstPaint)->Apply(sizes);
BENCHMARK(BM_ReadSplLog)->Apply(sizes);
BENCHMARK(BM_ListSplLogs10)->Apply(sizes);
BENCHMARK(BM_Summary)->Apply(sizes);
// Set after Apply, so it replaces the single iteration that sizes() chose.
BENCHMARK(BM_PaintScreen)->Apply(sizes)->Iterations(5);
BENCHMARK(BM_PaintReport)->Apply(sizes)->Iterations(5);
BENCHMARK(BM_Csv)->Apply(sizes);
BENCHMARK(BM_Pdf)->Apply(sizes);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when QApplication is constructed, so the default must be set
    // before that. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Sends the standard writable locations to test folders, away from the user's own data.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("OrvaneBench"));
    QTemporaryDir dir;
    folder = &dir;
    {
        // Fonts load on the first text drawn; not part of any figure.
        QImage warm(200, 100, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&warm);
        StoredSplLog none;
        paintSplLog(&p, QRectF(0, 0, 200, 100), none, 1, false);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
