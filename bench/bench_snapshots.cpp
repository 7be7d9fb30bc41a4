// bench-links: zv_snapshots
// Snapshot files with 32 curves of 32769 points: writing the compact JSON and
// reading it back, as the store does at every save and reload; the store
// reloading a folder of 500 snapshots. The comparison
// with a snapshot at the screens' redraw rate, and the PDF report of a large
// document and of damaged input.
#include "app/snapshots/assessment_text.h"
#include "app/snapshots/report.h"
#include "app/snapshots/snapshot.h"
#include "app/snapshots/snapshot_store.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>

#include <cmath>
#include <random>

using namespace zv::app;
namespace an = zv::analysis;

namespace {

// On Linux ru_maxrss is in kilobytes and is the highest value since the process started. It never
// falls, so a figure also holds the setup and any benchmark run earlier in the same process.
double peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Needs at least two points, as the frequency step divides by points - 1: 32769 points give 24000
// / 32768, about 0.73 Hz. The fixed seed gives the same levels in every run; only the time taken
// differs.
Snapshot bigSnapshot(int curves, int points)
{
    Snapshot s;
    s.name = QStringLiteral("Big");
    s.taken = QDateTime::currentDateTimeUtc();
    std::mt19937 rng(3);
    std::normal_distribution<float> noise(-40, 6);
    for (int c = 0; c < curves; ++c) {
        SpectrumView::Trace t;
        t.name = QStringLiteral("Mic %1").arg(c + 1);
        t.color = QColor::fromHsv(c * 11 % 360, 200, 240);
        t.hz.resize(size_t(points));
        t.db.resize(size_t(points));
        for (int i = 0; i < points; ++i) {
            t.hz[size_t(i)] = 24000.0f * float(i) / float(points - 1);
            t.db[size_t(i)] = noise(rng);
        }
        // Spread over the five lists as the screens fill them.
        QList<SpectrumView::Trace>* lists[] = {&s.spectrumTraces, &s.spectrumReference, &s.transferMagnitude,
                                               &s.transferPhase, &s.transferCoherence};
        // Curve c goes to list c % 5, so 32 curves give seven to each of the first two lists and
        // six to the other three. Moved, as each trace holds two large vectors.
        lists[c % 5]->append(std::move(t));
    }
    return s;
}

void BM_SnapshotWrite(benchmark::State& state)
{
    const Snapshot s = bigSnapshot(32, 32769);
    qint64 bytes = 0;
    for (auto _ : state) {
        // Both steps are timed: building the JSON tree from the snapshot and turning it into text.
        const QByteArray json = QJsonDocument(s.toJson()).toJson(QJsonDocument::Compact);
        bytes = json.size();
        benchmark::DoNotOptimize(json.constData());
    }
    state.counters["fileMB"] = double(bytes) / 1e6;
    state.counters["peakRssMB"] = peakRssMb();
}
BENCHMARK(BM_SnapshotWrite)->Unit(benchmark::kMillisecond);

void BM_SnapshotRead(benchmark::State& state)
{
    // The text is made once, outside the loop, so only parsing and filling the snapshot are timed.
    // Each pass fills a new, empty one.
    const QByteArray json = QJsonDocument(bigSnapshot(32, 32769).toJson()).toJson(QJsonDocument::Compact);
    for (auto _ : state) {
        Snapshot s;
        const bool ok = Snapshot::fromJson(QJsonDocument::fromJson(json).object(), &s, nullptr);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["peakRssMB"] = peakRssMb();
}
BENCHMARK(BM_SnapshotRead)->Unit(benchmark::kMillisecond);

// Eight live curves against a snapshot of the same, log-spaced as the screens draw them.
QList<SpectrumView::Trace> logCurves(int points, float offset)
{
    // The generator starts from the same seed at each call, so two calls with equal `points` get
    // the same noise and differ only by `offset`. The -20 and -23 used below therefore lie 3 dB
    // apart at every point, but for rounding.
    QList<SpectrumView::Trace> curves;
    std::mt19937 rng(5);
    std::normal_distribution<float> noise(0, 2);
    for (int c = 0; c < 8; ++c) {
        SpectrumView::Trace t;
        t.name = QStringLiteral("Mic %1").arg(c + 1);
        for (int i = 0; i < points; ++i) {
            // Above 1000 points the grid is linear from 0 to 24000 Hz, like FFT bins; otherwise it
            // is logarithmic from 20 to 20000 Hz, each point a fixed ratio above the last. With
            // 480 points that ratio is 1000^(1/479), about 1.015.
            t.hz.push_back(points > 1000 ? 24000.0f * float(i) / float(points - 1)
                                         : 20.0f * std::pow(1000.0f, float(i) / float(points - 1)));
            t.db.push_back(offset + noise(rng));
        }
        curves.append(std::move(t));
    }
    return curves;
}

void BM_CompareDifference(benchmark::State& state)
{
    const int points = int(state.range(0));
    const auto live = logCurves(points, -20), snap = logCurves(points, -23);
    // Timed by hand around the whole loop, because the counter below needs the time per call as a
    // number.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const auto out = SnapshotStore::compareTraces(live, snap, CompareMode::Difference, false, false);
        benchmark::DoNotOptimize(out.constData());
    }
    // One core's share at the screens' 30 redraws a second.
    const double perCall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
                           / double(state.iterations());
    // Seconds per call times 30 calls a second, as a percentage: a call of 1 ms gives 0.001 * 30 *
    // 100 = 3 percent.
    state.counters["cpuPercentAt30Hz"] = perCall * 30 * 100;
}
BENCHMARK(BM_CompareDifference)->Arg(480)->Arg(32769)->Unit(benchmark::kMicrosecond);

// Unlike the peak, this value can fall again, so a difference of two readings shows what is held.
// It is 0 when the file can't be opened or has fewer than two fields.
long currentRssKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field of statm is the resident size in pages. With pages of 4096 bytes each
    // counts 4 KB, so 25600 pages are 102400 KB.
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// The store reads its whole folder at every rebuild of the window: 500
// snapshots of eight FFT-resolution curves each.
void BM_StoreReload(benchmark::State& state)
{
    const QString folder = SnapshotStore(nullptr).folder();
    // Deletes the store's whole folder, so it relies on main() having switched to the test
    // location before any benchmark runs.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    // One set of curves serves all 500 files; only the time taken changes, each file a minute
    // earlier than the one before. The number in the file name is padded to three digits, which
    // keeps the names in order up to 999.
    Snapshot s = bigSnapshot(8, 32769);
    qint64 onDisk = 0;
    for (int i = 0; i < 500; ++i) {
        s.taken = QDateTime::currentDateTimeUtc().addSecs(-i * 60);
        QFile f(folder + QStringLiteral("/snap-%1.zvsnap").arg(i, 3, 10, QLatin1Char('0')));
        const QByteArray json = QJsonDocument(s.toJson()).toJson(QJsonDocument::Compact);
        // A short write counts as a failure too, since a cut-off file would make the reload
        // measure something else.
        if (!f.open(QIODevice::WriteOnly) || f.write(json) != json.size()) {
            state.SkipWithError("could not write the snapshots");
            return;
        }
        onDisk += json.size();
    }
    // Read after the files are written and before the store exists. `s` is in memory at both
    // readings, so it cancels out of heldMB.
    const long before = currentRssKb();
    SnapshotStore store;
    qsizetype count = 0;
    for (auto _ : state) {
        // The same store is reloaded each time, so from the second pass on it already holds the
        // snapshots of the pass before.
        store.reload();
        count = store.snapshots().size();
    }
    state.counters["snapshots"] = double(count);
    state.counters["onDiskMB"] = double(onDisk) / 1e6;
    state.counters["heldMB"] = double(currentRssKb() - before) / 1024.0;
    state.counters["peakRssMB"] = peakRssMb();
    QDir(folder).removeRecursively();
}
BENCHMARK(BM_StoreReload)->Unit(benchmark::kMillisecond)->Iterations(3);

// A graph picture like the screens grab: dark plot, grid, a few curves.
QImage graphPicture(int seed)
{
    QImage img(1400, 560, QImage::Format_RGB32);
    img.fill(QColor(22, 25, 33));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(60, 66, 80));
    for (int x = 60; x < 1400; x += 70)
        p.drawLine(x, 20, x, 520);
    for (int y = 20; y < 540; y += 50)
        p.drawLine(60, y, 1380, y);
    // The seed makes each picture differ, so that no two pictures of a report have the same
    // content.
    std::mt19937 rng{unsigned(seed)};
    std::normal_distribution<double> noise(0, 6);
    for (int c = 0; c < 4; ++c) {
        QPainterPath path;
        double level = 250 + 40 * c;
        for (int x = 60; x < 1380; x += 2) {
            // The level wanders by a small random step, and each point gets a larger jitter on
            // top. Only the drawn y is clamped to the plot, from 20 to 520; the level itself may
            // drift outside and come back.
            level += noise(rng) * 0.3;
            const double y = std::clamp(level + noise(rng), 20.0, 520.0);
            // The first point has to be a moveTo, or the path would begin with a line from the
            // corner at (0, 0).
            x == 60 ? path.moveTo(x, y) : path.lineTo(x, y);
        }
        p.setPen(QPen(QColor::fromHsv(c * 70, 200, 240), 2));
        p.drawPath(path);
    }
    p.setPen(Qt::white);
    p.drawText(70, 40, QStringLiteral("Mic %1").arg(seed));
    return img;
}

ReportSection realisticSection(ReportKind kind, int seed)
{
    ReportSection s;
    s.kind = kind;
    s.title = QStringLiteral("Section %1").arg(seed);
    s.lines = {QStringLiteral("FFT size 16384, Hann window, 50 % overlap"), QStringLiteral("Averaging: last 8 frames"),
               QStringLiteral("Inputs: Mic 1, Mic 2, Mic 3, Mic 4")};
    an::TransferAssessment a;
    a.coherenceMedian = 0.83;
    a.coherenceLow = 0.95;
    a.coherenceHigh = 0.7;
    a.reliableLowHz = 60;
    a.reliableHighHz = 16000;
    a.peaks = {{125, 4, 0.95, false}, {2500, 3.5, 0.9, false}};
    a.dips = {{180, -8, 0.4, true}};
    // All four microphones share one assessment; only the headings differ.
    for (int m = 1; m <= 4; ++m) {
        s.findings << Finding{FindingKind::Heading, QStringLiteral("Mic %1").arg(m)};
        s.findings << AssessmentText::transfer(a);
    }
    // Every fourth section goes without pictures. The second picture's seed is 100 higher, so for
    // seeds 0 to 31 no two pictures share one.
    if (seed % 4 != 3)
        s.pictures = {{QStringLiteral("Magnitude"), graphPicture(seed)}, {QStringLiteral("Phase"), graphPicture(seed + 100)}};
    ReportTable t;
    t.title = QStringLiteral("1/3 octave levels");
    // The headings are simply the first row, so the table has 32 rows with its 31 bands, from 20
    // Hz to 20 * 2^10 = 20480 Hz.
    t.rows << QStringList{QStringLiteral("Band (Hz)"), QStringLiteral("Mic 1"), QStringLiteral("Mic 2"), QStringLiteral("Mic 3"), QStringLiteral("Mic 4")};
    for (int b = 0; b < 31; ++b)
        t.rows << QStringList{QString::number(20 * std::pow(2.0, b / 3.0), 'f', 0), QStringLiteral("-12.3"),
                              QStringLiteral("-11.0"), QStringLiteral("-14.2"), QStringLiteral("-9.9")};
    s.tables = {t};
    for (int m = 1; m <= 4; ++m) {
        ReportBands bands;
        bands.name = QStringLiteral("Mic %1").arg(m);
        bands.condition = 1;
        // These bands step by powers of ten, from 20 Hz to exactly 20000 Hz, unlike the table
        // above. The last term runs from 0 to 4: with m = 1, b = 3 and seed = 2 it is 6 % 5 = 1,
        // and the level -22. It is 0 throughout when the seed is a multiple of 5.
        for (int b = 0; b < 31; ++b)
            bands.points.emplace_back(20 * std::pow(10.0, b / 10.0), -20.0 - m - (b * seed % 5));
        s.bands << bands;
    }
    return s;
}

// Called after the loop, so the size is that of the file the last pass wrote.
void reportFigures(benchmark::State& state, const QString& path)
{
    state.counters["fileMB"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["peakRssMB"] = peakRssMb();
}

// Eight snapshot parts of four sections with about 40 pictures of 1400 x 560,
// and the comparison of the places after them.
void BM_WritePdfLarge(benchmark::State& state)
{
    ReportDocument doc;
    doc.title = QStringLiteral("Measurement report");
    doc.conditions = {QStringLiteral("Date: 2025-03-14 10:00:00"), QStringLiteral("Software: Orvane 1.0.2")};
    QList<Report> places;
    for (int k = 0; k < 8; ++k) {
        Report part;
        part.title = QStringLiteral("Snapshot: Seat %1").arg(k + 1);
        part.conditions = {QStringLiteral("Measured: 2025-03-13 20:%1:00").arg(k, 2, 10, QLatin1Char('0'))};
        // The seeds run from 0 to 31 over the eight parts, and the last section of each part, s =
        // 3, is the one without pictures. That leaves 24 sections with two pictures each, 48 in
        // all.
        for (int s = 0; s < 4; ++s)
            part.sections << realisticSection(s % 2 ? ReportKind::Transfer : ReportKind::Spectrum, k * 4 + s);
        places << part;
        doc.parts << part;
    }
    Report comparison;
    comparison.title = QStringLiteral("Comparison of the places");
    // Made once, before the loop, so its cost is not in the time of writing the PDF.
    comparison.sections = Report::compare(places);
    doc.parts << comparison;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.pdf"));
    for (auto _ : state) {
        QString error;
        benchmark::DoNotOptimize(Report::writePdf(path, doc, &error));
    }
    reportFigures(state, path);
}
BENCHMARK(BM_WritePdfLarge)->Unit(benchmark::kMillisecond)->Iterations(3);

// Damaged input: 10^4 rows of 100 cells and a 1 MB finding.
void BM_WritePdfDamaged(benchmark::State& state)
{
    ReportSection s;
    s.title = QStringLiteral("Damaged");
    ReportTable t;
    t.title = QStringLiteral("Huge table");
    // Each of the million cells has its own number, from 0 to 999999, so no row repeats another.
    for (int r = 0; r < 10000; ++r) {
        QStringList row;
        for (int c = 0; c < 100; ++c)
            row << QString::number(r * 100 + c);
        t.rows << row;
    }
    s.tables = {t};
    QString finding;
    // Stops at the first word that brings the text to a million characters or more, so it ends
    // slightly above that. The spaces leave places to break the line.
    for (int i = 0; finding.size() < 1000000; ++i)
        finding += QStringLiteral("word%1 ").arg(i);
    s.findings = {{FindingKind::Check, finding}};
    ReportDocument doc;
    doc.title = QStringLiteral("Damaged");
    doc.sections = {s};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.pdf"));
    for (auto _ : state) {
        QString error;
        benchmark::DoNotOptimize(Report::writePdf(path, doc, &error));
    }
    reportFigures(state, path);
}
BENCHMARK(BM_WritePdfDamaged)->Unit(benchmark::kMillisecond)->Iterations(1);

// A million band points in two places through the comparison.
void BM_CompareMillionBandPoints(benchmark::State& state)
{
    QList<Report> places;
    for (int k = 0; k < 2; ++k) {
        ReportBands b;
        b.condition = 1;
        std::mt19937 rng{unsigned(k)};
        // Drawn evenly on a logarithmic scale from 10 to 30000 Hz. The points come unsorted and
        // off any band grid, and the seed k gives each place its own frequencies.
        std::uniform_real_distribution<double> logf(std::log(10.0), std::log(30000.0));
        for (int i = 0; i < 500000; ++i)
            b.points.emplace_back(std::exp(logf(rng)), -30.0 + i % 11);
        ReportSection s;
        s.kind = ReportKind::Spectrum;
        s.bands = {b};
        Report r;
        r.title = QStringLiteral("Seat %1").arg(k + 1);
        r.sections = {s};
        places << r;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Report::compare(places).size());
    state.counters["peakRssMB"] = peakRssMb();
}
BENCHMARK(BM_CompareMillionBandPoints)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Only a default: a platform set by the caller stays in force. It has to be set before the
    // application object is made, which is when Qt reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The store's data folder in Qt's test location, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // Both names are part of the path Qt gives for application data, so they are set before a
    // benchmark asks the store for its folder.
    QCoreApplication::setOrganizationName(QStringLiteral("OrvaneBench"));
    QCoreApplication::setApplicationName(QStringLiteral("OrvaneBench"));
    // Takes the benchmark library's own options out of the arguments, after QApplication has taken
    // out Qt's.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
