// Writes the seed inputs of every fuzz target with the program's own writers:
//   fuzz_make_seeds <corpus folder>
// Each seed is small (a few short curves), so the kept corpus stays a few KB.

#include "app/graphs/custom_panel.h"
#include "app/graphs/graph_window.h"
#include "app/impulse/wav.h"
#include "app/mics/mic_library.h"
#include "app/window/session.h"
#include "app/snapshots/report.h"
#include "app/snapshots/snapshot.h"
#include "app/soundlevel/spl_log_file.h"
#include "app/soundlevel/spl_panel.h"
#include "app/spectrum/trace_library.h"
#include "app/spectrum/trace_tools.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QPainter>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace zv::app;

namespace {

// Set once by main from the command line, before the first seed is written; seedPath puts it in
// front of each target's folder name.
QString root;

// Creates the target's folder as a side effect. The path goes straight to writers such as
// MicLibrary::exportFile, and for some targets that is the first use of the folder.
QString seedPath(const char* target, const char* name)
{
    const QString dir = root + QLatin1Char('/') + QLatin1String(target);
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + QLatin1String(name);
}

// Ends the program with status 1 when the file cannot be opened or takes fewer bytes than given,
// so a cut seed is not passed over. An older seed of the same name is replaced.
void put(const char* target, const char* name, const QByteArray& bytes)
{
    QFile file(seedPath(target, name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s/%s\n", target, name);
        std::exit(1);
    }
}

// Callers hand &error to a writer and error to this function in the same expression. That works
// because the text is taken by reference and read here, after the writer has returned; taken by
// value, it could be copied before it was filled.
void check(bool ok, const char* what, const QString& error)
{
    if (!ok) {
        std::fprintf(stderr, "%s: %s\n", what, qPrintable(error));
        std::exit(1);
    }
}

// The figures depend on each other: an FFT of 16 gives 16 / 2 + 1 = 9 bins, spaced 48000 / 16 =
// 3000 Hz, so bin 8 lies at 24000 Hz, half the sample rate. Change one and the rest must follow.
StoredTrace smallTrace(const QString& name, double gain)
{
    StoredTrace t;
    t.name = name;
    t.measured = QDateTime(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
    t.device = QStringLiteral("Dummy");
    t.reference = QStringLiteral("In 1");
    t.mic = QStringLiteral("In 2");
    t.sampleRateHz = 48000.0;
    t.fftSize = 16;
    t.averageFrames = 4;
    t.delayMs = 5.3;
    t.binSpacingHz = 3000.0;
    for (int k = 0; k <= 8; ++k) {
        // Magnitude climbs from gain to 1.8 times gain, while the phase falls 0.3 rad per bin to
        // -2.4, short of -pi, so it never wraps. Coherence ends at 0.6.
        t.h.push_back(std::polar(gain * (1.0 + 0.1 * k), -0.3 * k));
        t.coherence.push_back(1.0 - 0.05 * k);
    }
    return t;
}

// Four points falling 3 dB per octave from offset at 31.5 Hz. At 8000 Hz, about eight octaves up,
// an offset of -20 has become about -44 dB.
SpectrumView::Trace smallCurve(const QString& name, float offset)
{
    SpectrumView::Trace c;
    c.name = name;
    c.color = QColor(0x5a, 0xb8, 0xff);
    for (float hz : {31.5f, 125.0f, 1000.0f, 8000.0f}) {
        c.hz.push_back(hz);
        c.db.push_back(offset - 3.0f * std::log2(hz / 31.5f));
    }
    return c;
}

} // namespace

// Returns 2 on wrong usage, while a failed seed exits with 1. The set-up order matters:
// environment first, then the application object, then the seeds, some of which need widgets or
// the data folder.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_seeds <corpus folder>\n");
        return 2;
    }
    // Qt picks its platform plugin while QApplication is constructed, so this has to come earlier;
    // offscreen lets the splitter below exist without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir scratch;
    // Moves the data and settings folders into the temporary one, so the trace library used for
    // the session seed stays away from the user's own. The folder is removed when scratch goes out
    // of scope.
    qputenv("XDG_DATA_HOME", QFile::encodeName(scratch.path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.path() + QStringLiteral("/config")));
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("OrvaneSeeds"));
    QCoreApplication::setApplicationName(QStringLiteral("OrvaneSeeds"));
    root = QFile::decodeName(argv[1]);
    QString error;

    // A microphone with a short response and a data sheet.
    MicProfile mic;
    mic.name = QStringLiteral("M30 #1");
    mic.maker = QStringLiteral("Maker");
    mic.model = QStringLiteral("M30");
    mic.serial = QStringLiteral("1234");
    mic.sensitivityMvPerPa = 12.5;
    mic.method = MicCalibrationMethod::Maker;
    mic.date = QDate(2026, 4, 1);
    mic.response = {{20.0, -1.5, 0.0}, {1000.0, 0.0, 0.0}, {20000.0, 2.0, -10.0}};
    check(MicLibrary::exportFile(seedPath("mic_file", "maker.zvmic"), mic, &error), "mic", error);
    // The same profile becomes the second seed: name, serial number and sensitivity carry over,
    // and the measured response gives way to a frequency range with a tolerance.
    mic.method = MicCalibrationMethod::Specification;
    mic.response.clear();
    mic.specification.lowHz = 20.0;
    mic.specification.highHz = 20000.0;
    mic.specification.toleranceDb = 1.0;
    check(MicLibrary::exportFile(seedPath("mic_file", "sheet.zvmic"), mic, &error), "mic", error);

    // Traces: the stored file, and both export forms (also read as calibrations).
    StoredTrace trace = smallTrace(QStringLiteral("Main L"), 1.0);
    trace.audioLost = {120.5, 12, 1}; // the optional key, so the reader's path for it is reached
    put("trace_file", "trace.zvtrace", QJsonDocument(trace.toJson()).toJson(QJsonDocument::Compact));
    check(tracetools::exportTrace(seedPath("trace_import", "trace.csv"), trace, true, &error), "csv", error);
    check(tracetools::exportTrace(seedPath("trace_import", "trace.txt"), trace, false, &error), "txt", error);
    check(tracetools::exportTrace(seedPath("calibration_file", "export.csv"), trace, true, &error), "csv", error);
    // Written by hand, since the point is variety: a quoted header, a starred header, and rows
    // split by tabs, spaces, commas and semicolons in one file.
    put("calibration_file", "maker.txt",
        "\"Sens Factor =-38.2dB, SERNO: 1234\"\n* 1 kHz 12.3 mV/Pa\n20\t-1.5\t3\n100 -0.2 1\n1000,0,0\n"
        "10000;1.2;-20\n20000\t2.5\t-45\n");
    put("trace_import", "frd.frd", "* freq dB phase\n20 -1.5 3\n1000 0 0\n20000 2.5 -45\n");

    // A sound level log of two inputs and three rows.
    StoredSplLog log;
    log.name = QStringLiteral("Hall");
    log.device = QStringLiteral("Dummy");
    {
        std::vector<zv::analysis::SplLogChannel> channels(2);
        channels[0].name = "Mic 1";
        channels[0].mic = "M30";
        channels[0].offsetDb = 120.5;
        // The second input gets just a name, so the seed also holds a channel whose microphone and
        // offset were left at their defaults.
        channels[1].name = "Mic 2";
        std::vector<zv::analysis::SplLogRow> rows;
        for (int r = 0; r < 3; ++r) {
            zv::analysis::SplLogRow row;
            // Starts are in milliseconds: rows of 1.0 s lie 1000 apart and follow each other
            // without a gap. Row 0 has the same start as the one given to load.
            row.start = 1777636800000LL + r * 1000;
            row.seconds = 1.0;
            for (int c = 0; c < 2; ++c) {
                zv::analysis::SplLogValues v;
                for (int w = 0; w < 3; ++w) {
                    // In each row the four figures keep a possible order, min below leq below max
                    // below peak. In row 0 that is -40, then -30 to -28, then -25, then -20.
                    v.leq[w] = -30.0 + r + w;
                    v.max[w] = -25.0 + r;
                    v.min[w] = -40.0 + r;
                    v.peak[w] = -20.0 + r;
                }
                // Set for one value alone, the second input in the last row, so the file holds the
                // flag in both states. The loss below likewise marks just the middle row.
                v.overload = r == 2 && c == 1;
                row.values.push_back(v);
            }
            if (r == 1)
                row.lost = {300.0, 30, 0};
            rows.push_back(row);
        }
        // One list per channel, three values each. Rows and history are moved into the log, so
        // neither may be used after the load.
        std::vector<std::vector<float>> history(2, std::vector<float>{-31.0f, -30.5f, -29.0f});
        log.log.load(channels, 1, 1777636800000LL, std::move(rows), std::move(history));
    }
    check(writeSplLog(seedPath("spl_log", "hall.zvspl"), log, &error), "log", error);

    // A snapshot with curves and readings, and a report with a table and a picture.
    Snapshot snapshot;
    snapshot.name = QStringLiteral("Snapshot 1");
    snapshot.taken = QDateTime(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
    snapshot.spectrumTraces = {smallCurve(QStringLiteral("Mic 1"), -20.0f)};
    snapshot.spectrumUnit = QStringLiteral("dBFS");
    snapshot.transferMagnitude = {smallCurve(QStringLiteral("Mic 1"), 0.0f)};
    snapshot.spl = {{QStringLiteral("Mic 1|LAeq"), QStringLiteral("LAeq"), -31.2, QStringLiteral("dBFS")}};
    snapshot.reportKinds = {int(ReportKind::Spectrum)};
    put("snapshot", "snapshot.zvsnap", QJsonDocument(snapshot.toJson()).toJson(QJsonDocument::Compact));

    Report report;
    report.title = QStringLiteral("Hall");
    report.conditions = {QStringLiteral("2026-05-01")};
    ReportSection section;
    section.kind = ReportKind::Spectrum;
    section.title = QStringLiteral("Spectrum");
    section.lines = {QStringLiteral("FFT 16384")};
    section.findings = {{FindingKind::Good, QStringLiteral("Flat")}};
    section.tables = {{QStringLiteral("Bands"), {{QStringLiteral("Hz"), QStringLiteral("dB")}, {QStringLiteral("1000"), QStringLiteral("-20.0")}}, {}}};
    section.notes = {QStringLiteral("note")};
    // The second level is NaN, which JSON cannot write as a number, so the seed also holds
    // whatever toJson stores in its place.
    section.bands = {{QStringLiteral("Place 1"), 1, {{1000.0, -20.0}, {2000.0, std::nan("")}}}};
    // A new QImage has undefined pixels; without the fill the picture in the seed could differ
    // from run to run.
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    section.pictures = {{QStringLiteral("Graph"), picture}};
    report.sections = {section};
    put("report", "report.zvreport", QJsonDocument(report.toJson()).toJson(QJsonDocument::Compact));

    // A session holding two traces.
    {
        // The session is built from a library, not from loose traces, so both are added first; the
        // second has half the gain, about 6 dB less.
        TraceLibrary library;
        check(library.add(smallTrace(QStringLiteral("A"), 1.0), &error), "trace", error);
        check(library.add(smallTrace(QStringLiteral("B"), 0.5), &error), "trace", error);
        check(session::writeFile(seedPath("session", "session.zvsession"), session::build(library), &error),
              "session", error);
    }

    // A short impulse.
    std::vector<float> samples(64, 0.0f);
    samples[5] = 1.0f;
    samples[6] = -0.5f;
    check(wav::write(seedPath("wav", "impulse.wav"), samples, 48000.0, &error), "wav", error);

    // What browsers send.
    put("http_request", "state.http", "GET /api/state HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer abc\r\n\r\n");
    // Two requests in a row. The first body is exactly the 17 bytes announced and the next request
    // starts right after it with no separator, so a reader finds it by the length alone. Editing
    // the body means changing Content-Length too.
    put("http_request", "login.http",
        "POST /api/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: 17\r\n\r\n"
        "{\"code\":\"123456\"}GET /app.js?v=1 HTTP/1.0\r\nConnection: close\r\n\r\n");
    put("http_request", "action.http",
        "POST /api/action HTTP/1.1\r\nHost: 127.0.0.1\r\nOrigin: https://127.0.0.1\r\nAuthorization: Bearer abc\r\n"
        "Content-Length: 18\r\n\r\n{\"action\":\"start\"}");

    // Stored settings.
    put("layouts", "standard.json", CustomPanel::layoutsJson({CustomPanel::defaultLayout()}));
    {
        // The splitter takes ownership of the widgets added to it and deletes them at the end of
        // this block.
        QSplitter splitter(Qt::Vertical);
        for (int i = 0; i < 3; ++i)
            splitter.addWidget(new QWidget);
        splitter.setSizes({100, 200, 300});
        QByteArray order = QByteArray(graphid::rtaSpectrogram) + '\n' + graphid::rtaLevel;
        // A zero byte ends the text part, and the splitter's binary state follows. It must be
        // added as a character: a "\0" string literal would count as empty and add nothing.
        order += '\0';
        put("graph_order", "order.bin", order + splitter.saveState());
    }
    {
        // The strings are parsed and written back by SplPanel, so the seed has the form the
        // program itself stores, one meter per line.
        QByteArray lines;
        for (const SplPanel::Meter& m : SplPanel::metersFromStrings({QStringLiteral("0,0,0,0,1"), QStringLiteral("1,3,1,60,0"),
                                                                      QStringLiteral("2,5,2,3600,0")}))
            lines += SplPanel::meterToString(m).toUtf8() + '\n';
        put("meters", "meters.txt", lines.trimmed());
    }
    return 0;
}
