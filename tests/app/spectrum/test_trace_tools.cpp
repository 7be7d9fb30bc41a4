/*
 * Checks the calculations on stored traces (interpolation, average, difference, band values) and
 * their export to and import from text files. Small traces built by hand give results that can be
 * worked out on paper, and larger ones are compared with separate Python code so that the program
 * is not its own judge. Exports are read back raw, by Python or through importTrace(), and the
 * expected deviations follow from the decimals written to the file. Failure tests check that a
 * refusal gives a message and leaves the old file or the target trace as it was.
 */
#include "app/spectrum/trace_tools.h"
#include "support/file_faults.h"
#include "support/pyref.h"
#include "trace_fixtures.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <iostream>
#include <string>

using zv::app::StoredTrace;
using namespace zv::app::tracetools;
using namespace zv::test;

namespace {

constexpr double pi = 3.141592653589793;

// Gives minus infinity for a bin of zero, so the tests below treat such bins separately.
double db(std::complex<double> h) { return 20.0 * std::log10(std::abs(h)); }
double deg(std::complex<double> h) { return std::arg(h) * 180.0 / pi; }

// All bins are alike, so an expected value holds at whichever frequency the trace is read.
StoredTrace flat(size_t n, std::complex<double> h, double coherence, double binHz = 10.0)
{
    StoredTrace t;
    t.binSpacingHz = binHz;
    t.h.assign(n, h);
    t.coherence.assign(n, coherence);
    return t;
}

// A smooth curve on the import grid: what an exported and re-imported trace
// must reproduce.
StoredTrace smoothOnImportGrid()
{
    StoredTrace t;
    t.name = QStringLiteral("Smooth");
    t.binSpacingHz = importBinSpacingHz;
    for (int k = 0; k < importBins; ++k) {
        // Bin 0 lies at 0 Hz, where the logarithm has no finite value; it takes the value for 1 Hz
        // instead.
        const double f = std::max(1.0, k * importBinSpacingHz);
        const double level = 6.0 * std::sin(std::log10(f) * 2.0) - 3.0;
        // The phase stays within 150 degrees either way, so the curve never wraps at 180 and can
        // be compared directly after a round trip.
        const double phase = 150.0 * std::cos(std::log10(f) * 1.5);
        t.h.push_back(std::polar(std::pow(10.0, level / 20.0), phase * pi / 180.0));
        t.coherence.push_back(0.5 + 0.4 * std::sin(k * 0.01));
    }
    return t;
}

// A C library locale with a decimal comma for the life of the object, compiled
// into a private folder so nothing on the machine changes.
struct DecimalCommaLocale {
    // Copied into a string before the constructor changes anything, because a later setlocale()
    // call may overwrite the text its pointer refers to.
    std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    QTemporaryDir dir;
    bool active = false;

    DecimalCommaLocale()
    {
        const std::string cmd = "localedef -i de_DE -f UTF-8 " + dir.filePath(QStringLiteral("de_DE.UTF-8")).toStdString()
            + " >/dev/null 2>&1";
        // The result is not used: whether the locale works is decided by "active", which asks for
        // the decimal point really in force.
        [[maybe_unused]] const int rc = std::system(cmd.c_str());
        // Must be set before setlocale(), which looks for the compiled locale in this folder.
        setenv("LOCPATH", dir.path().toLocal8Bit().constData(), 1);
        active = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr && *std::localeconv()->decimal_point == ',';
    }
    ~DecimalCommaLocale()
    {
        // This runs before the members are destroyed, so the old locale is back before the
        // temporary folder with the compiled one is deleted.
        std::setlocale(LC_NUMERIC, previous.c_str());
        unsetenv("LOCPATH");
    }
};

} // namespace

TEST(TraceTools, InterpolateBetweenAndBeyondTheBins)
{
    StoredTrace t = flat(20, {0.0, 0.0}, 0.0);
    for (size_t i = 0; i < 20; ++i) {
        t.h[i] = {double(i), -2.0 * double(i)};
        t.coherence[i] = 0.05 * double(i);
    }
    struct Case {
        double hz;
        std::complex<double> h;
        double coherence;
    };
    // The bins are 10 Hz apart, so 105 Hz is position 10.5, halfway between (10, -20) and (11,
    // -22), giving (10.5, -21) with coherence 0.525. Below 0 Hz the first bin holds and above 190
    // Hz the last.
    const Case cases[] = {
        {0.0, {0, 0}, 0.0},       {-50.0, {0, 0}, 0.0},     {105.0, {10.5, -21.0}, 0.525},
        {100.0, {10, -20}, 0.5},  {190.0, {19, -38}, 0.95}, {1e6, {19, -38}, 0.95},
        {2.5, {0.25, -0.5}, 0.0125},
    };
    for (const Case& c : cases) {
        // No coherence can be -1, so a value that interpolate() failed to write is noticed.
        double coh = -1.0;
        const std::complex<double> h = interpolate(t, c.hz, &coh);
        EXPECT_NEAR(h.real(), c.h.real(), 1e-12) << c.hz;
        EXPECT_NEAR(h.imag(), c.h.imag(), 1e-12) << c.hz;
        EXPECT_NEAR(coh, c.coherence, 1e-12) << c.hz;
    }
    // Without matching coherence values the coherence reads as 1; without bins H is 0.
    t.coherence.resize(5);
    double coh = 0.0;
    interpolate(t, 105.0, &coh);
    EXPECT_EQ(coh, 1.0);
    EXPECT_EQ(interpolate(StoredTrace(), 100.0, &coh), std::complex<double>());
    EXPECT_EQ(coh, 0.0);
    // The coherence pointer may be null when only H is wanted; 55 Hz is position 5.5 here.
    EXPECT_EQ(interpolate(t, 55.0, nullptr), std::complex<double>(5.5, -11.0));
}

// Levels of 0 and 40 dB average to 20 dB, a magnitude of 10. A plain mean of the complex values
// would give 49.5 pointing to -90 degrees, since the louder trace would outweigh the other; here
// +90 and -90 degrees count equally and give 0.
TEST(TraceTools, AverageTakesMeanDbAndMeanDirection)
{
    StoredTrace a = flat(4, std::polar(1.0, pi / 2), 0.2);
    a.name = QStringLiteral("A");
    StoredTrace b = flat(4, std::polar(100.0, -pi / 2), 0.8);
    b.name = QStringLiteral("B");
    const StoredTrace m = average({a, b});
    ASSERT_EQ(m.h.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(std::abs(m.h[i]), 10.0, 1e-9);
        EXPECT_NEAR(deg(m.h[i]), 0.0, 1e-9);
        EXPECT_NEAR(m.coherence[i], 0.5, 1e-12);
    }
    EXPECT_EQ(m.name, QStringLiteral("Average of 2 trace(s)"));
    EXPECT_EQ(m.device, QStringLiteral("A + B"));
    EXPECT_EQ(m.binSpacingHz, a.binSpacingHz);
    EXPECT_TRUE(m.measured.isValid());

    // A trace averaged with itself must come out unchanged, which tries many different levels and
    // phases at once.
    const StoredTrace r = makeTrace(300);
    const StoredTrace self = average({r, r, r});
    for (size_t i = 0; i < r.h.size(); ++i) {
        ASSERT_NEAR(db(self.h[i]), db(r.h[i]), 1e-9);
        ASSERT_NEAR(deg(self.h[i]), deg(r.h[i]), 1e-9);
    }
    EXPECT_TRUE(average({}).h.empty());
}

// Zero in both traces at bin 7 would be 0 / 0. The result there must be a plain zero, which
// toJson() writes as -300 dB, not a value that is not a number.
TEST(TraceTools, DifferenceIsAOverBOnTheBinsOfA)
{
    StoredTrace front = makeTrace(200);
    front.name = QStringLiteral("Front");
    front.h[7] = {0.0, 0.0};
    StoredTrace rear = front;
    rear.name = QStringLiteral("Rear");
    const StoredTrace d = difference(front, rear);
    EXPECT_EQ(d.name, QStringLiteral("Front \u2212 Rear"));
    EXPECT_EQ(d.device, d.name);
    for (size_t i = 0; i < d.h.size(); ++i) {
        if (i == 7) {
            EXPECT_EQ(d.h[i], std::complex<double>());
            EXPECT_EQ(d.toJson()["data"].toObject()["magnitudeDb"].toArray()[7].toDouble(), -300.0);
            continue;
        }
        ASSERT_NEAR(db(d.h[i]), 0.0, 1e-9);
        ASSERT_NEAR(deg(d.h[i]), 0.0, 1e-9);
        ASSERT_EQ(d.coherence[i], front.coherence[i]);
    }
    // On other bins: B is read between its bins; dB of A minus dB of B; the smaller coherence.
    const StoredTrace a = flat(11, {4.0, 0.0}, 0.9, 10.0);
    const StoredTrace b = flat(3, {0.0, 2.0}, 0.3, 50.0);
    // Bin 5 of A is 50 Hz, which is bin 1 of B. 4 / 2j = -2j, so the level is about 6.02 dB and
    // the phase -90 degrees, and the smaller coherence 0.3 is kept.
    const StoredTrace ab = difference(a, b);
    EXPECT_NEAR(db(ab.h[5]), db({4.0, 0.0}) - db({0.0, 2.0}), 1e-9);
    EXPECT_NEAR(deg(ab.h[5]), -90.0, 1e-9);
    EXPECT_EQ(ab.coherence[5], 0.3);
}

TEST(TraceTools, BandValuesMatchAnIndependentNumpyReference)
{
    // Fine (48 kHz, 16385 bins) and coarse (bands without bins) traces at
    // every band width the callers use.
    const StoredTrace traces[] = {makeTrace(16385, 48000.0 / 32768.0), makeTrace(129, 48000.0 / 256.0, 3)};
    for (const StoredTrace& t : traces) {
        for (const int bands : {1, 3, 12, 24}) {
            // The order must match the slices in the script: three numbers for bin count, spacing
            // and band width, then all real parts, all imaginary parts and all coherences.
            std::vector<double> input = {double(t.h.size()), t.binSpacingHz, double(bands)};
            for (const auto& h : t.h)
                input.push_back(h.real());
            for (const auto& h : t.h)
                input.push_back(h.imag());
            input.insert(input.end(), t.coherence.begin(), t.coherence.end());
            // IEC 61260-1 base-ten bands, written out here without the program's band code.
            const std::vector<double> ref = pythonRef(R"(
n, df, b = int(x[0]), x[1], int(x[2])
h = x[3:3 + n] + 1j * x[3 + n:3 + 2 * n]
c = x[3 + 2 * n:3 + 3 * n]
G = 10 ** 0.3
top = min((n - 1) * df, 20000.0)
out = []
for k in range(-400, 400):
    fm = 1000 * G ** (k / b) if b % 2 else 1000 * G ** ((2 * k + 1) / (2 * b))
    lo, hi = fm * G ** (-1 / (2 * b)), fm * G ** (1 / (2 * b))
    if hi < 20 or fm > top:
        continue
    first = max(1, int(np.ceil(lo / df)))
    idx = np.arange(first, n)
    idx = idx[idx * df < hi]
    if idx.size:
        hh, cc = h[idx], c[idx]
    else:
        xb = fm / df
        i0 = int(xb)
        t = xb - i0
        hh = np.array([h[n - 1] if i0 + 1 >= n else (1 - t) * h[i0] + t * h[i0 + 1]])
        cc = np.array([c[n - 1] if i0 + 1 >= n else (1 - t) * c[i0] + t * c[i0 + 1]])
    s = hh.sum()
    out += [fm, 10 * np.log10(max(np.mean(np.abs(hh) ** 2), 1e-24)), np.degrees(np.angle(s)), cc.mean()]
np.array(out, dtype=np.float64).tofile(sys.argv[2])
)",
                                                         input);
            const std::vector<BandValue> got = bandValues(t, bands);
            SCOPED_TRACE(::testing::Message() << "bins " << t.h.size() << " 1/" << bands);
            // The reference holds four numbers for each band: centre, level, phase and coherence.
            // The counts must agree before the loop indexes both lists. In the coarse trace, with
            // bins 187.5 Hz apart, the third-octave band at 100 Hz holds no bin, and both sides
            // must interpolate there.
            ASSERT_EQ(got.size() * 4, ref.size());
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_NEAR(got[i].hz, ref[4 * i], 1e-9 * ref[4 * i]) << i;
                EXPECT_NEAR(got[i].db, ref[4 * i + 1], 1e-9) << i;
                EXPECT_NEAR(got[i].phaseDeg, ref[4 * i + 2], 1e-9) << i;
                EXPECT_NEAR(got[i].coherence, ref[4 * i + 3], 1e-12) << i;
            }
        }
    }
    // The centres are 1000 * 10^(k/10): k = -17 gives 19.95 Hz and k = 13 gives 19952.6 Hz. The
    // lowest lies below 20 Hz but its upper edge, about 22.4 Hz, does not, so it is kept.
    const std::vector<BandValue> thirds = bandValues(traces[0], 3);
    ASSERT_FALSE(thirds.empty());
    EXPECT_NEAR(thirds.front().hz, 19.95, 0.01);
    EXPECT_NEAR(thirds.back().hz, 19952.6, 0.1);
    // A trace with nothing but the 0 Hz bin, or with no spacing between its bins, covers no band
    // and gives an empty list.
    EXPECT_TRUE(bandValues(flat(1, {1.0, 0.0}, 1.0), 3).empty());
    EXPECT_TRUE(bandValues(flat(100, {1.0, 0.0}, 1.0, 0.0), 3).empty());
}

TEST(TraceTools, CsvExportReadByPythonWhateverTheLocale)
{
    QTemporaryDir dir;
    StoredTrace t = makeTrace(2049);
    t.h[3] = {0.0, 0.0};
    t.coherence.resize(1000); // missing values are written as 1
    // Holds the default locale from before the switch, to be put back after the export.
    const QLocale saved;
    // German writes decimal commas and group points, in Qt and in the C library; the file must not.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString path = dir.filePath(QStringLiteral("t.csv"));
    QString message;
    bool ok = false;
    bool commaActive = false;
    {
        // Limited to this block, so the C library is back in its former locale before the checks.
        // The ASSERT on the result waits until Qt's locale is restored too; leaving earlier would
        // pass the German one on to later tests.
        DecimalCommaLocale comma;
        commaActive = comma.active;
        ok = exportTrace(path, t, true, &message);
    }
    QLocale::setDefault(saved);
    if (!commaActive)
        std::cerr << "note: no decimal-comma C locale here, only Qt's German locale was active\n";
    ASSERT_TRUE(ok) << message.toStdString();

    int code = -1;
    const QString out = python(QStringLiteral(R"(
import csv, json, sys
raw = open(sys.argv[1], 'rb').read()
assert b'\r' not in raw and not raw.startswith(b'\xef\xbb\xbf')
rows = list(csv.reader(raw.decode('utf-8').split('\n')[:-1]))
assert rows[0] == ['Frequency (Hz)', 'Magnitude (dB)', 'Phase (degrees)', 'Coherence'], rows[0]
assert all(len(r) == 4 for r in rows)
print(json.dumps([[float(v) for v in r] for r in rows[1:]]))
)"), {path}, &code);
    ASSERT_EQ(code, 0) << out.toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(out.toUtf8()).array();
    // 2049 bins give 2048 rows because the bin at 0 Hz is not exported. Row i therefore belongs to
    // bin i + 1.
    ASSERT_EQ(rows.size(), 2048);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const size_t k = static_cast<size_t>(i) + 1;
        const QJsonArray r = rows[i].toArray();
        // The tolerance is half a unit of the last decimal written: 0.0005 for three decimals and
        // 0.00005 for the coherence's four.
        ASSERT_NEAR(r[0].toDouble(), k * t.binSpacingHz, 0.0005 + 1e-9);
        const double expectedDb = k == 3 ? -240.0 : db(t.h[k]);
        ASSERT_NEAR(r[1].toDouble(), expectedDb, 0.0005 + 1e-9) << k;
        ASSERT_NEAR(r[2].toDouble(), k == 3 ? 0.0 : deg(t.h[k]), 0.0005 + 1e-9) << k;
        ASSERT_NEAR(r[3].toDouble(), k < 1000 ? t.coherence[k] : 1.0, 0.00005 + 1e-12) << k;
    }
    const QList<QByteArray> lines = readBytes(path).split('\n');
    EXPECT_EQ(lines[1], "2.930," + QByteArray::number(db(t.h[1]), 'f', 3) + ',' + QByteArray::number(deg(t.h[1]), 'f', 3)
                            + ',' + QByteArray::number(t.coherence[1], 'f', 4));
    EXPECT_TRUE(lines[3].startsWith("8.789,-240.000,"));
}

TEST(TraceTools, TextExportHeaderNeverBreaksIntoDataRows)
{
    struct Case {
        QString name;
        QString profile;
        QString calibration;
        QStringList header;
    };
    // A line break or tab inside a text turns into one space for each character, so "\r\n" leaves
    // two. Left as they were, "100\t-3" would begin a line of its own and be read as data. A
    // calibration without a microphone profile is not written.
    const Case cases[] = {
        {QStringLiteral("Front"), QString(), QStringLiteral("ignored"),
         {"* Front", "* 2024-05-01T05:32:05Z", "* Frequency (Hz)\tMagnitude (dB)\tPhase (degrees)"}},
        {QStringLiteral("Front\n100\t-3\r\n200 4"), QStringLiteral("MM-1"), QString(),
         {"* Front 100 -3  200 4", "* 2024-05-01T05:32:05Z", "* Microphone: MM-1",
          "* Frequency (Hz)\tMagnitude (dB)\tPhase (degrees)"}},
        {QStringLiteral("Rear"), QStringLiteral("MM-1\n1000 9"), QStringLiteral("file\t94 dB"),
         {"* Rear", "* 2024-05-01T05:32:05Z", "* Microphone: MM-1 1000 9 (file 94 dB)",
          "* Frequency (Hz)\tMagnitude (dB)\tPhase (degrees)"}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        StoredTrace t = makeTrace(5);
        t.name = c.name;
        t.micProfile = c.profile;
        t.micCalibration = c.calibration;
        const QString path = dir.filePath(QStringLiteral("t.txt"));
        ASSERT_TRUE(exportTrace(path, t, false));
        QStringList lines = QString::fromUtf8(readBytes(path)).split(QLatin1Char('\n'));
        // The file ends with a line break, so the split leaves one empty piece at the end.
        ASSERT_EQ(lines.takeLast(), QString());
        // Four rows for five bins, again without the one at 0 Hz.
        ASSERT_EQ(lines.size(), c.header.size() + 4);
        EXPECT_EQ(lines.mid(0, c.header.size()), c.header);
        for (const QString& row : lines.mid(c.header.size()))
            EXPECT_EQ(row.split(QLatin1Char('\t')).size(), 3) << row.toStdString();
        // Read back, only the four data rows count.
        StoredTrace back;
        ASSERT_TRUE(importTrace(path, &back));
    }
}

TEST(TraceTools, ExportThenImportKeepsTheCurve)
{
    QTemporaryDir dir;
    const StoredTrace t = smoothOnImportGrid();
    for (const bool csv : {true, false}) {
        const QString path = dir.filePath(csv ? QStringLiteral("Smooth.csv") : QStringLiteral("Smooth.txt"));
        ASSERT_TRUE(exportTrace(path, t, csv));
        StoredTrace back;
        QString message;
        ASSERT_TRUE(importTrace(path, &back, &message)) << message.toStdString();
        ASSERT_EQ(back.h.size(), t.h.size());
        EXPECT_EQ(back.binSpacingHz, importBinSpacingHz);
        EXPECT_EQ(back.sampleRateHz, 48000.0);
        EXPECT_EQ(back.fftSize, 32768);
        // Starts at 1, since bin 0 is not in the file and its value after import comes from the
        // nearest row. The tolerances allow for the rounded decimals.
        for (size_t k = 1; k < t.h.size(); ++k) {
            ASSERT_NEAR(db(back.h[k]), db(t.h[k]), 0.001) << k;
            ASSERT_NEAR(deg(back.h[k]), deg(t.h[k]), 0.01) << k;
        }
        // Import sets the coherence to 1 everywhere, even for the CSV file, whose coherence column
        // held values between 0.1 and 0.9.
        EXPECT_EQ(back.coherence, std::vector<double>(importBins, 1.0));
    }
}

TEST(TraceTools, ImportOnTheFileGrid)
{
    QTemporaryDir dir;
    struct Case {
        const char* file;
        QByteArray text;
        std::vector<std::pair<double, double>> dbAt; // Hz, expected dB
        std::vector<std::pair<double, double>> degAt; // Hz, expected degrees
    };
    // Values between rows run along the logarithm of the frequency: sqrt(1e5), about 316 Hz, is
    // midway between 100 and 1000 Hz and gets 10 dB. In "holes.txt" the row at 200 Hz has no
    // phase, so the value there comes from 100 and 400 Hz: 3 dB and 15 degrees, not -50 dB.
    // Outside the rows the end values are held.
    const Case cases[] = {
        {"Speaker A.frd", "100 0\n1000 20\n",
         {{0.0, 0.0}, {50.0, 0.0}, {100.0, 0.0}, {std::sqrt(1e5), 10.0}, {1000.0, 20.0}, {20000.0, 20.0}},
         {{0.0, 0.0}, {316.2, 0.0}, {5000.0, 0.0}}},
        // 170 then -170 is a step of +20 degrees, not -340.
        {"wrap.frd", "100 0 170\n1000 0 -170\n",
         {{500.0, 0.0}},
         {{50.0, 170.0}, {std::sqrt(1e5), 180.0}, {2000.0, -170.0}}},
        // Rows without a phase are left out instead of poisoning their neighbours.
        {"holes.txt", "100 0 10\n200 -50\n400 6 20\n800 6\n1600 12 40\n",
         {{200.0, 3.0}, {800.0, 9.0}},
         {{200.0, 15.0}, {800.0, 30.0}}},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.file));
        ASSERT_TRUE(writeBytes(path, c.text));
        StoredTrace t;
        QString message;
        ASSERT_TRUE(importTrace(path, &t, &message)) << message.toStdString();
        SCOPED_TRACE(c.file);
        ASSERT_EQ(t.h.size(), size_t(importBins));
        for (const auto& h : t.h)
            ASSERT_TRUE(std::isfinite(h.real()) && std::isfinite(h.imag()));
        // Check at the bin nearest each frequency; the grid is 1.46 Hz, so
        // compare with the value the log interpolation gives there.
        for (const auto& [hz, expected] : c.dbAt) {
            // 200 Hz falls at position 136.5 and is checked at bin 137, which is 200.68 Hz. At 3
            // dB per octave that is about 0.015 dB off, well within the 0.05 allowed.
            const size_t k = static_cast<size_t>(std::lround(hz / importBinSpacingHz));
            EXPECT_NEAR(db(t.h[k]), expected, 0.05) << hz;
        }
        for (const auto& [hz, expected] : c.degAt) {
            const size_t k = static_cast<size_t>(std::lround(hz / importBinSpacingHz));
            double got = deg(t.h[k]);
            // deg() may report a direction just past 180 as about -180; adding a full turn brings
            // it back beside the expected value.
            if (expected >= 179.0 && got < 0.0)
                got += 360.0;
            EXPECT_NEAR(got, expected, 0.3) << hz;
        }
    }
    // Uses the first file again, which the loop left in the folder. The name comes from the file
    // name without its suffix, the time from the file's last change, and no colour is chosen yet.
    StoredTrace speaker;
    ASSERT_TRUE(importTrace(dir.filePath(QStringLiteral("Speaker A.frd")), &speaker));
    EXPECT_EQ(speaker.name, QStringLiteral("Speaker A"));
    EXPECT_EQ(speaker.device, QStringLiteral("Imported from Speaker A.frd"));
    EXPECT_EQ(speaker.measured, QFileInfo(dir.filePath(QStringLiteral("Speaker A.frd"))).lastModified());
    EXPECT_TRUE(speaker.visible);
    EXPECT_FALSE(speaker.color.isValid());
    EXPECT_NEAR(db(speaker.h[0]), 0.0, 1e-12);
}

TEST(TraceTools, ImportRefusalsLeaveTheTargetAlone)
{
    QTemporaryDir dir;
    struct Case {
        const char* file;
        QByteArray text;
        const char* message;
    };
    // The first message stands for fewer than two rows of numbers, the second for rows that exist
    // but leave too few usable ones. In "onephase.txt" two rows have no positive frequency and
    // "200 3" lacks the phase the others have, so a single row remains.
    const Case cases[] = {
        {"one.txt", "100 0\n", "No lines with numbers (frequency and dB) were found in the file."},
        {"empty.txt", "", "No lines with numbers (frequency and dB) were found in the file."},
        {"zeros.txt", "0 1\n-5 2\n", "No frequency and level columns were found."},
        {"onephase.txt", "100 0 5\n0 1 2\n-1 1 2\n200 3\n", "No frequency and level columns were found."},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.file));
        ASSERT_TRUE(writeBytes(path, c.text));
        StoredTrace t;
        // A mark that would be lost if a refused import had already written to the target.
        t.name = QStringLiteral("untouched");
        QString message;
        EXPECT_FALSE(importTrace(path, &t, &message)) << c.file;
        EXPECT_EQ(message.toStdString(), c.message) << c.file;
        EXPECT_EQ(t.name, QStringLiteral("untouched"));
    }
    StoredTrace t;
    QString message;
    EXPECT_FALSE(importTrace(dir.filePath(QStringLiteral("missing.txt")), &t, &message));
    EXPECT_FALSE(message.isEmpty());
}

TEST(TraceTools, AFailedExportKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.csv"));
    ASSERT_TRUE(writeBytes(path, "old file\n"));
    const StoredTrace t = makeTrace(16385);
    // Returns true if the export claims success or fails without a message, so the single
    // EXPECT_FALSE rules out both. The 16384 rows cannot fit into 16 * 1024 bytes, as that would
    // leave one byte for each.
    EXPECT_FALSE(underFileSizeLimit(16 * 1024, [&] {
        QString message;
        return exportTrace(path, t, true, &message) || message.isEmpty();
    }));
    EXPECT_EQ(readBytes(path), "old file\n");
    QString message;
    // A missing folder is an error with a message; the export does not create it.
    EXPECT_FALSE(exportTrace(dir.filePath(QStringLiteral("no/such/folder/t.csv")), t, true, &message));
    EXPECT_FALSE(message.isEmpty());
}
