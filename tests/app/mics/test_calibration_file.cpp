/*
 * Checks how calibration text in many dialects becomes a table of rows, a count of skipped lines,
 * a sensitivity and a guess at which columns hold frequency, dB and phase. Fixtures are written as
 * raw bytes, read through readCalibrationFile and compared twice: with tables typed in by hand and
 * with what an embedded Python script makes of the same file. Column rules and the cleaning of
 * points go straight through parseCalibrationText, without a file. A rule changed in the reader
 * has to change in the script and the fixtures too, or the comparisons fail.
 */
#include "app/mics/calibration_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/fifo.h"

#include <cmath>
#include <random>

using zv::app::CalibrationTable;
using zv::app::parseCalibrationText;
using zv::app::readCalibrationFile;

namespace {

using Rows = std::vector<std::vector<double>>;

// True only when every byte was accepted. The file is closed, and so flushed, when the function
// returns, which lets the reader open it right away.
bool writeBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray utf16(const QString& text, QStringConverter::Encoding encoding)
{
    // The byte order mark is asked for because it is what marks a file as UTF-16; the script looks
    // for it in the first two bytes before it tries UTF-8.
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// A reader written independently from the file rules, in Python: the same
// file must give the same table.
const char* pythonReader = R"(
import json, math, re, sys
MV = re.compile(r'(-?\d+(?:[.,]\d+)?)\s*mV\s*/\s*Pa', re.I)
DBV = re.compile(r'(-?\d+(?:[.,]\d+)?)\s*dBV\s*(?:/\s*Pa|re\s*1\s*V\s*/\s*Pa)?', re.I)
NUM = re.compile(r'[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?\Z')
raw = open(sys.argv[1], 'rb').read()
if raw[:2] in (b'\xff\xfe', b'\xfe\xff'):
    text = raw.decode('utf-16')
else:
    text = raw.decode('utf-8', errors='replace')
    if '\ufffd' in text:
        text = raw.decode('latin-1')
rows, counts, skipped, sens = [], {}, 0, None
for line in re.split(r'\r\n|\r|\n', text):
    line = line.strip()
    if line.startswith('\ufeff'):
        line = line[1:]
    if not line:
        continue
    if sens is None and len(line) <= 256:
        v = None
        m = MV.search(line)
        if m:
            v = abs(float(m.group(1).replace(',', '.')))
        else:
            m = DBV.search(line)
            if m and 'sens' in line.lower():
                v = 10 ** (float(m.group(1).replace(',', '.')) / 20) * 1000
        if v is not None and math.isfinite(v) and v > 0:
            sens = v
    if line[0] in '*#;"' or line.startswith('//'):
        skipped += 1
        continue
    if ';' in line or '\t' in line:
        tokens = [t for t in re.split(r'[\s;]+', line.replace(',', '.')) if t]
    else:
        tokens = [t for t in re.split(r'[\s,]+', line) if t]
    nums = []
    for t in tokens:
        if not NUM.match(t) or not math.isfinite(float(t)):
            nums = None
            break
        nums.append(float(t))
    if nums is None or len(nums) < 2:
        skipped += 1
        continue
    rows.append(nums)
    counts[len(nums)] = counts.get(len(nums), 0) + 1
cc = min(counts, key=lambda k: (-counts[k], k)) if counts else 0
fc = 0
for i in range(cc):
    col = [r[i] for r in rows if len(r) > i]
    if len(col) >= 2 and col[0] > 0 and col[-1] <= 200000 and col[-1] > 4 * col[0] \
            and all(b >= a for a, b in zip(col, col[1:])):
        fc = i
        break
dc = fc + 1 if fc + 1 < cc else (1 if fc == 0 else 0)
pc = dc + 1
if not (pc < cc and pc != fc and all(-360 <= r[pc] <= 360 for r in rows if len(r) > pc)):
    pc = -1
print(json.dumps({'rows': rows, 'columnCount': cc, 'skipped': skipped, 'sens': sens,
                  'f': fc, 'db': dc, 'phase': pc}))
)";

// Runs the script on one file and returns its table. If Python does not start, fails or takes
// longer than a minute, the output is no complete JSON and the object comes back empty, which the
// caller checks before it compares anything.
QJsonObject pythonTable(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral(ZV_PYTHON), {QStringLiteral("-c"), QString::fromUtf8(pythonReader), path});
    p.waitForFinished(60000);
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// One file and the table expected from it.
struct Fixture {
    const char* name;
    QByteArray bytes;
    Rows rows;
    // The most frequent row length, not the longest; on a tie the shorter one wins.
    int columnCount;
    // Comments, headings and rows with a bad number or fewer than two numbers. Empty lines are not
    // counted.
    int skipped;
    double sensitivity; // NaN: none
    // Column indices from 0; a phase of -1 means that there is none.
    int frequency, db, phase;
};

const double none = std::numeric_limits<double>::quiet_NaN();

std::vector<Fixture> dialects()
{
    // The first usable sensitivity wins, also from a comment line: -38 dBV/Pa is 10^(-38/20) *
    // 1000, about 12.59 mV/Pa, and the later 99 is ignored. A value of 0 is passed over, a
    // negative mV/Pa loses its sign, and dBV counts only on a line with "sens". Commas are decimal
    // when the line has a semicolon or tab and separate numbers otherwise, so "20,00 -2,31"
    // becomes 20, 0, -2, 31. The index column starts at 0 and so cannot be the frequency; 20 to
    // 320 beside it can.
    return {
        {"maker-tab.txt",
         "\"Sens Factor =-1.23dB, SERNO: 8012345\"\n"
         "Sensitivity: 12.5 mV/Pa\n"
         "20.00\t-2.31\n31.5\t-1.10\n1000\t0\n20000\t1.5\n",
         {{20, -2.31}, {31.5, -1.1}, {1000, 0}, {20000, 1.5}}, 2, 2, 12.5, 0, 1, -1},
        {"frd-phase.frd",
         "* Sens: -38 dBV/Pa\r\n* Sensitivity 99 mV/Pa\r\n10 -3.5 12.25\r\n100 -0.5 3.1\r\n1000 0 0\r\n"
         "10000 1.25 -45\r\n",
         {{10, -3.5, 12.25}, {100, -0.5, 3.1}, {1000, 0, 0}, {10000, 1.25, -45}}, 3, 2,
         std::pow(10.0, -38.0 / 20.0) * 1000.0, 0, 1, 2},
        {"semicolon.csv",
         "# Frequency;Level;Phase\r\n20,00;-2,31;10,5\r\n40,00;-1,20;5\r\n2000,5;0,25;-1,5\r\n",
         {{20, -2.31, 10.5}, {40, -1.2, 5}, {2000.5, 0.25, -1.5}}, 3, 1, none, 0, 1, 2},
        {"comma.csv", "Frequency,dB\r20,-2.31\r200,-0.5\r2000,0.75\r",
         {{20, -2.31}, {200, -0.5}, {2000, 0.75}}, 2, 1, none, 0, 1, -1},
        {"space-decimal-comma.txt", "; sens -38 dBV\n20,00 -2,31\n30,00 -1,50\n",
         {{20, 0, -2, 31}, {30, 0, -1, 50}}, 4, 1, std::pow(10.0, -38.0 / 20.0) * 1000.0, 0, 1, 2},
        {"windows-1252.cal", "; Mic \xb5-cal, phase in \xb0, 0 mV/Pa\n// Sensitivity 25,3 mV/Pa\n"
                             "100\t-1,5\n1000\t0\n",
         {{100, -1.5}, {1000, 0}}, 2, 2, 25.3, 0, 1, -1},
        {"bom.txt", "\xef\xbb\xbf// \xc2\xb5 and \xc2\xb0 in UTF-8\n20 1\n200 2\n2000 3\n",
         {{20, 1}, {200, 2}, {2000, 3}}, 2, 1, none, 0, 1, -1},
        {"unicode.txt",
         utf16(QStringLiteral("Frequenz\tPegel\r\n20,5\t-2,25\r\n200\t-0,5\r\n2000\t0\r\n"), QStringConverter::Utf16LE),
         {{20.5, -2.25}, {200, -0.5}, {2000, 0}}, 2, 1, none, 0, 1, -1},
        {"unicode-be.txt",
         utf16(QStringLiteral("; Empfindlichkeit 31,6 mV/Pa, \u00b0\n20 1 -5\n2000 2 5\n"), QStringConverter::Utf16BE),
         {{20, 1, -5}, {2000, 2, 5}}, 3, 1, 31.6, 0, 1, 2},
        {"gain-headers.txt", "Gain: -3 dB\nSens -38 dB\n-38 dBV\n-12.5 mV/Pa\n50 1\n500 2\n",
         {{50, 1}, {500, 2}}, 2, 4, 12.5, 0, 1, -1},
        {"index-column.txt",
         "0 20 1\n1 40 2\n2 80 3\n3 160 4\n4 320 5\n",
         {{0, 20, 1}, {1, 40, 2}, {2, 80, 3}, {3, 160, 4}, {4, 320, 5}}, 3, 0, none, 1, 2, -1},
        {"mixed-lengths.txt", "10 1 5\n20 2\n40 3 7\n80 4 9\n160 5\n",
         {{10, 1, 5}, {20, 2}, {40, 3, 7}, {80, 4, 9}, {160, 5}}, 3, 0, none, 0, 1, 2},
        {"hostile-tokens.txt", "20 nan\n20 1e400\ninf 3\n+-5 1\n100 0x10\n1e2 -1.5e0\n+2e3 +.5\n",
         {{100, -1.5}, {2000, 0.5}}, 2, 5, none, 0, 1, -1},
    };
}

} // namespace

TEST(CalibrationFile, DialectsGiveTheirTablesAndAgreeWithAnIndependentReader)
{
    QTemporaryDir dir;
    for (const Fixture& f : dialects()) {
        SCOPED_TRACE(f.name);
        const QString path = dir.filePath(QString::fromLatin1(f.name));
        ASSERT_TRUE(writeBytes(path, f.bytes));
        // A new table for every file, so nothing left from the previous one can pass for a result.
        CalibrationTable t;
        QString error;
        ASSERT_TRUE(readCalibrationFile(path, &t, &error)) << error.toStdString();
        // Exact equality is right here: both sides turn the same decimal text into the nearest
        // double.
        EXPECT_EQ(t.rows, f.rows);
        EXPECT_EQ(t.columnCount, f.columnCount);
        EXPECT_EQ(t.skippedLines, f.skipped);
        // Not-a-number is not equal to itself, so a missing sensitivity needs its own check. The
        // tolerance in the other branch is for values that went through a power of ten.
        if (std::isnan(f.sensitivity))
            EXPECT_TRUE(std::isnan(t.sensitivityMvPerPa)) << t.sensitivityMvPerPa;
        else
            EXPECT_NEAR(t.sensitivityMvPerPa, f.sensitivity, 1e-9);
        EXPECT_EQ(t.frequencyColumn, f.frequency);
        EXPECT_EQ(t.dbColumn, f.db);
        EXPECT_EQ(t.phaseColumn, f.phase);

        const QJsonObject py = pythonTable(path);
        ASSERT_FALSE(py.isEmpty());
        Rows pyRows;
        for (const QJsonValue r : py.value(QLatin1String("rows")).toArray()) {
            pyRows.emplace_back();
            for (const QJsonValue v : r.toArray())
                pyRows.back().push_back(v.toDouble());
        }
        // Still exact after the trip through JSON, as Python prints a double with enough digits to
        // get the same one back.
        EXPECT_EQ(pyRows, t.rows);
        EXPECT_EQ(py.value(QLatin1String("columnCount")).toInt(), t.columnCount);
        EXPECT_EQ(py.value(QLatin1String("skipped")).toInt(), t.skippedLines);
        EXPECT_EQ(py.value(QLatin1String("f")).toInt(), t.frequencyColumn);
        EXPECT_EQ(py.value(QLatin1String("db")).toInt(), t.dbColumn);
        EXPECT_EQ(py.value(QLatin1String("phase")).toInt(), t.phaseColumn);
        const QJsonValue sens = py.value(QLatin1String("sens"));
        // Python's None arrives as null. A key that is absent would be undefined and not null, and
        // would then be compared as 0.
        if (sens.isNull())
            EXPECT_TRUE(std::isnan(t.sensitivityMvPerPa));
        else
            EXPECT_NEAR(sens.toDouble(), t.sensitivityMvPerPa, 1e-9);
    }
}

TEST(CalibrationFile, FrequencyColumnRules)
{
    struct Case {
        const char* text;
        int frequency;
        int phase;
    };
    // A frequency column starts above 0, never falls, ends at 200000 or less and at more than 4
    // times its first value; the first one that fits is taken. In the last case column 0 goes from
    // 1 to 2 and column 1 from 5 to 25, so column 1 is the frequency and, with nothing to its
    // right, dB falls back to column 0. A phase needs a column after dB with all its values within
    // 360 either way, so one 400 rules it out.
    const Case cases[] = {
        {"1 20\n2 30\n5 40\n", 0, -1}, // a running index from 1 qualifies
        {"0 20 1\n1 40 1\n2 90 1\n", 1, -1}, // from 0 it does not; the next column does
        {"1000 1\n250000 2\n", 0, -1}, // no column qualifies: stays 0
        {"5 1000 1\n5 3000 2\n", 0, 2}, // ratio 3 does not qualify
        {"100 1 400\n90 2 5\n1000 3 5\n", 0, -1}, // one step down; the phase is out of range
        {"100 1\n100 2\n1000 3\n", 0, -1}, // equal neighbours qualify
        {"1 2\n1 2\n3 4 5\n3 4 5\n", 0, -1}, // lengths 2,2,3,3: the smaller wins
        {"1 5\n2 25\n", 1, -1}, // last more than 4 times first only in column 1
    };
    for (const Case& c : cases) {
        const CalibrationTable t = parseCalibrationText(QString::fromLatin1(c.text));
        EXPECT_EQ(t.frequencyColumn, c.frequency) << c.text;
        EXPECT_EQ(t.phaseColumn, c.phase) << c.text;
    }
    EXPECT_EQ(parseCalibrationText(QStringLiteral("1 2\n1 2\n3 4 5\n3 4 5\n")).columnCount, 2);
    // Empty text keeps the default columns, so a dB column of 1 does not mean that such a column
    // exists; `columnCount` tells.
    const CalibrationTable empty = parseCalibrationText(QString());
    EXPECT_TRUE(empty.rows.empty());
    EXPECT_EQ(empty.columnCount, 0);
    EXPECT_EQ(empty.dbColumn, 1);
    EXPECT_EQ(empty.phaseColumn, -1);
}

TEST(CalibrationFile, PointsAreCleanedLikeAMicCorrection)
{
    // Rows out of order, a frequency given twice, one of 0, one below 0 and one row without a
    // phase.
    const CalibrationTable t = parseCalibrationText(QStringLiteral("1000 3 10\n100 1\n100 9 20\n0 5 5\n-1 2 2\n50 4 30\n"));
    struct Case {
        int f, db, phase;
        std::vector<std::tuple<double, double, double>> points; // NaN phase as -999
    };
    // In the first case the points come sorted, 0 and -1 Hz are gone, and of the two rows at 100
    // the first stays, with gain 1 and no phase although the second had one. A phase column of -1
    // gives points without phase. A frequency or dB column that does not exist gives no points.
    const Case cases[] = {
        {0, 1, 2, {{50, 4, 30}, {100, 1, -999}, {1000, 3, 10}}},
        {0, 1, -1, {{50, 4, -999}, {100, 1, -999}, {1000, 3, -999}}},
        // 1000 "dB" is no microphone's gain: left out like any implausible point.
        {1, 0, -1, {{1, 100, -999}, {2, -1, -999}, {4, 50, -999}, {5, 0, -999}, {9, 100, -999}}},
        {7, 1, -1, {}},
        {-1, 1, 2, {}},
        {0, -1, 2, {}},
    };
    for (const Case& c : cases) {
        const auto points = t.points(c.f, c.db, c.phase);
        ASSERT_EQ(points.size(), c.points.size()) << c.f << c.db << c.phase;
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i].frequency, std::get<0>(c.points[i]));
            EXPECT_EQ(points[i].gainDb, std::get<1>(c.points[i]));
            // -999 stands in for not-a-number, which would fail any comparison; no phase in the
            // data comes near it.
            const double phase = std::isnan(points[i].phaseDeg) ? -999 : points[i].phaseDeg;
            EXPECT_EQ(phase, std::get<2>(c.points[i]));
        }
    }
}

TEST(CalibrationFile, AFifoIsRefusedAtOnce)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.txt"));
    ASSERT_TRUE(zv::test::makeFifo(fifo));
    CalibrationTable table;
    QString error;
    // The call must come back without waiting for someone to write into the pipe.
    const auto r = zv::test::readFifo(fifo, [&] { return readCalibrationFile(fifo, &table, &error); });
    EXPECT_FALSE(r.waited);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(error.contains(QStringLiteral("This is not a regular file."))) << error.toStdString();
}

TEST(CalibrationFile, HostileFilesAreReadAroundOrRefusedWithAReason)
{
    QTemporaryDir dir;
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    std::mt19937 rng(13);
    QByteArray random(256 * 1024, '\0');
    for (char& c : random)
        c = static_cast<char>(rng());
    // The length is given because the header contains zero bytes, at which a plain string would
    // end.
    QByteArray binary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    binary += QByteArray(4000, '\0');
    // As a number this many digits overflows a double, so the line made only of them is skipped
    // and two rows remain.
    QByteArray digits(1024 * 1024, '7');
    // Each start in the digit run backtracks over the rest of it without the length check.
    const QByteArray longLine = "20 1\n" + digits + " mV per Pa, sens " + digits + " dBu\n" + digits + "\n200 2\n";
    // The text fits the mV/Pa pattern, but a line longer than 256 characters is not searched for a
    // sensitivity. The 300 letters in front of a plain 12.5 mV/Pa check the same limit.
    const QByteArray longSens = "-" + digits + ".5 mV/Pa\n" + QByteArray("20 1\n200 2\n");
    const QString noLines = QStringLiteral("No lines with numbers (frequency and dB) were found in the file.");
    struct Case {
        const char* name;
        QByteArray bytes;
        bool accepted;
        size_t rows;
    };
    // Two rows are the least a file needs: "100 0" alone is refused although its row was read. The
    // UTF-16 case is cut to 13 bytes, which leaves its last character half there; only "20 1" is
    // complete.
    const Case cases[] = {
        {"random.bin", random, false, 0},
        {"binary.png", binary, false, 0},
        {"long-line.txt", longLine, true, 2},
        {"long-sens.txt", longSens, true, 2},
        {"long-header.txt", QByteArray(300, 'x') + " Sensitivity 12.5 mV/Pa\n20 1\n200 2\n", true, 2},
        {"tokens.txt", "nan 1\n1e400 2\n20 nan\n", false, 0},
        {"one-line.txt", "100 0\n", false, 1},
        {"empty.txt", "", false, 0},
        {"utf16-odd.txt", QByteArray("\xff\xfe" "2\0" "0\0 \0" "1\0\n\0" "2\0", 13), false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(writeBytes(path, c.bytes));
        CalibrationTable t;
        QString error;
        EXPECT_EQ(readCalibrationFile(path, &t, &error), c.accepted);
        // Noise may by chance contain a line that reads as two numbers, so one row is tolerated
        // where the other cases ask for an exact count. Comparing with a std::string compares the
        // text and not the pointers.
        if (c.name == std::string("random.bin")) {
            EXPECT_LE(t.rows.size(), 1u);
        } else {
            // Checked for refused files too: the rows that were found stay in the table.
            EXPECT_EQ(t.rows.size(), c.rows);
        }
        if (!c.accepted) {
            EXPECT_EQ(error, noLines);
        }
        EXPECT_TRUE(std::isnan(t.sensitivityMvPerPa));
    }

    // Above the cap: refused before reading, with the reason.
    const QString huge = dir.filePath(QStringLiteral("huge.txt"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.write("20 1\n200 2\n") > 0);
        // One byte above the cap. The two good lines at the start would make the file acceptable,
        // so only its size can be the reason.
        ASSERT_TRUE(f.resize(zv::app::maxCalibrationFileBytes + 1));
    }
    CalibrationTable t;
    // A row from before, which the refused read has to clear away.
    t.rows = {{1, 2}};
    QString error;
    EXPECT_FALSE(readCalibrationFile(huge, &t, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("too large"))) << error.toStdString();
    EXPECT_TRUE(t.rows.empty());
    const QString atCap = dir.filePath(QStringLiteral("at-cap.txt"));
    {
        QByteArray text = "20 1\n200 2\n";
        // Blanks fill the file to exactly the cap. They form one empty line at the end, so the two
        // rows alone decide, and the cap itself is still allowed.
        text += QByteArray(zv::app::maxCalibrationFileBytes - text.size(), ' ');
        ASSERT_TRUE(writeBytes(atCap, text));
    }
    EXPECT_TRUE(readCalibrationFile(atCap, &t, &error)) << error.toStdString();

    // Emptied first, so that a message afterwards can only come from this call. A missing file
    // must give its own reason and not the one for a file without numbers.
    error.clear();
    EXPECT_FALSE(readCalibrationFile(dir.filePath(QStringLiteral("missing.txt")), &t, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_NE(error, noLines);
}
