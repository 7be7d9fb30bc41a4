// The screen's files: responses opened from WAV files, the timer's WAV files
// and "impulse-values.csv" read back by Python, the room-acoustic values of
// ideal decays end to end, and a full disk.
#include "app/impulse/impulse_panel.h"
#include "app/impulse/wav.h"
#include "app/shell/theme.h"
#include "impulse_support.h"
#include "support/file_faults.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace zv::app;
using zv::test::csvRows;
using zv::test::shell;

namespace {

const char* kHeader = "Run,Time,Input,Signal,File,EDT (s),T20 (s),T30 (s),C50 (dB),C80 (dB),D50 (%),D/R (dB),STI,STIPA,"
                      "Dynamic range (dB),Dropouts";

std::string q(const QString& path)
{
    return "'" + path.toStdString() + "'";
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The speech index of an ideal exponential decay without noise: every octave
// has the modulation transfer m(F) = 1 / sqrt(1 + (2 pi F T / 13.8)^2).
double idealSti(double t60)
{
    const double f[] = {0.63, 0.8, 1, 1.25, 1.6, 2, 2.5, 3.15, 4, 5, 6.3, 8, 10, 12.5};
    double sum = 0;
    for (double F : f) {
        const double m = 1.0 / std::sqrt(1.0 + std::pow(2.0 * std::numbers::pi * F * t60 / 13.8, 2.0));
        const double snr = std::clamp(10.0 * std::log10(m / (1.0 - m)), -15.0, 15.0);
        sum += (snr + 15.0) / 30.0;
    }
    // With equal octaves the weights and redundancies sum to 1.
    return sum / 14.0;
}

bool openAndWait(ImpulsePanel& panel, const QString& path)
{
    return panel.openWavFile(path) && zv::test::waitIdle(panel);
}

} // namespace

TEST(ImpulseFiles, IdealDecaysGiveTheirRoomAcousticValuesEndToEnd)
{
    QTemporaryDir dir;
    int status = 0;
    const std::string out = shell(std::string(ZV_PYTHON) + " " ZV_IMPULSE_TEST_DIR "/make_decays.py " + q(dir.path()), &status);
    ASSERT_EQ(status, 0) << out;
    const QString csv = dir.filePath("impulse-values.csv");
    ImpulsePanel panel;
    const double times[] = {0.5, 1.7, 3.0};
    for (int run = 1; run <= 3; ++run) {
        const QString path = dir.filePath(QStringLiteral("decay-%1.wav").arg(times[run - 1]));
        ASSERT_TRUE(openAndWait(panel, path));
        ASSERT_EQ(panel.results().size(), 1u);
        QString error;
        ASSERT_TRUE(panel.appendResults(dir.path(), run, csv, &error)) << error.toStdString();
    }
    EXPECT_TRUE(contents(csv).startsWith("\xEF\xBB\xBF"));
    const QJsonArray rows = csvRows(csv);
    ASSERT_EQ(rows.size(), 4);
    QStringList header;
    for (const auto& v : rows[0].toArray())
        header << v.toString();
    EXPECT_EQ(header.join(QLatin1Char(',')), QString::fromLatin1(kHeader));
    for (int run = 1; run <= 3; ++run) {
        const double T = times[run - 1];
        SCOPED_TRACE(T);
        const QJsonArray row = rows[run].toArray();
        ASSERT_EQ(row.size(), 16);
        auto number = [&](int column) { return row[column].toString().toDouble(); };
        EXPECT_EQ(row[0].toString(), QString::number(run));
        EXPECT_TRUE(QDateTime::fromString(row[1].toString(), Qt::ISODate).isValid());
        EXPECT_EQ(row[2].toString(), QStringLiteral("decay-%1").arg(T));
        EXPECT_EQ(row[3].toString(), QStringLiteral("decay-%1.wav").arg(T));
        EXPECT_EQ(row[4].toString(), QStringLiteral("ir-%1-decay-%2.wav").arg(run, 3, 10, QLatin1Char('0')).arg(T));
        for (int column : {5, 6, 7})
            EXPECT_NEAR(number(column), T, 0.03 * T) << header[column].toStdString();
        const double c50 = 10.0 * std::log10(std::exp(13.8155 * 0.05 / T) - 1.0);
        const double c80 = 10.0 * std::log10(std::exp(13.8155 * 0.08 / T) - 1.0);
        EXPECT_NEAR(number(8), c50, 0.3);
        EXPECT_NEAR(number(9), c80, 0.3);
        EXPECT_NEAR(number(10) / 100.0, 1.0 - std::exp(-0.6908 / T), 0.01);
        EXPECT_NEAR(number(12), idealSti(T), 0.02);
        EXPECT_FALSE(row[13].toString().isEmpty());
        EXPECT_GT(number(14), 40.0);
        EXPECT_EQ(row[15].toString(), "0"); // a file cannot know of dropouts
        // The timer's WAV file holds the response as opened, bit for bit.
        std::vector<std::vector<float>> a, b;
        double ra = 0, rb = 0;
        ASSERT_TRUE(wav::read(dir.filePath(row[4].toString()), &a, &ra, nullptr));
        ASSERT_TRUE(wav::read(dir.filePath(row[3].toString()), &b, &rb, nullptr));
        EXPECT_EQ(a, b);
        EXPECT_EQ(ra, 48000.0);
    }
    EXPECT_NEAR(idealSti(0.5), 0.74, 0.005);
    EXPECT_NEAR(idealSti(1.7), 0.47, 0.005);
    EXPECT_NEAR(idealSti(3.0), 0.36, 0.005);
}

TEST(ImpulseFiles, TheCsvStartsOnceAndLeavesUnmeasuredValuesEmpty)
{
    QTemporaryDir dir;
    // A silent response: no decay times, no speech index.
    const QString path = dir.filePath("Short.wav");
    ASSERT_TRUE(wav::write(path, std::vector<float>(48000, 0.0f), 48000, nullptr));
    ImpulsePanel panel;
    QString error;
    EXPECT_FALSE(panel.appendResults(dir.path(), 1, dir.filePath("x.csv"), &error));
    EXPECT_EQ(error, "There is no result.");
    EXPECT_FALSE(QFile::exists(dir.filePath("x.csv")));

    ASSERT_TRUE(openAndWait(panel, path));
    const QString csv = dir.filePath("impulse-values.csv");
    ASSERT_TRUE(zv::test::writeBytes(csv, QByteArray())); // an empty file counts as new
    ASSERT_TRUE(panel.appendResults(dir.path(), 1, csv, &error)) << error.toStdString();
    ASSERT_TRUE(panel.appendResults(dir.path(), 2, csv, &error)) << error.toStdString();
    const QByteArray bytes = contents(csv);
    EXPECT_TRUE(bytes.startsWith(QByteArray("\xEF\xBB\xBF") + kHeader + "\n"));
    EXPECT_EQ(bytes.count("Run,Time"), 1);
    EXPECT_FALSE(bytes.contains("nan"));
    const QJsonArray rows = csvRows(csv);
    ASSERT_EQ(rows.size(), 3);
    for (int r : {1, 2}) {
        const QJsonArray row = rows[r].toArray();
        ASSERT_EQ(row.size(), 16);
        for (int column : {5, 6, 7}) // EDT, T20, T30
            EXPECT_EQ(row[column].toString(), "");
        EXPECT_EQ(row[12].toString(), ""); // STI
        EXPECT_EQ(row[13].toString(), ""); // STIPA
        // No decay above the noise: C50, C80 and D50 are in parentheses in the table.
        for (int column : {8, 9, 10})
            EXPECT_EQ(row[column].toString(), "");
        EXPECT_EQ(row[14].toString(), "0.0"); // the dynamic range is always written
    }
    EXPECT_EQ(rows[2].toArray()[4].toString(), "ir-002-Short.wav");

    // The CSV cannot be opened: no WAV is written.
    QDir(dir.path()).mkdir("folder.csv");
    EXPECT_FALSE(panel.appendResults(dir.path(), 3, dir.filePath("folder.csv"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("ir-003-Short.wav")));
}

TEST(ImpulseFiles, SafeFileNames)
{
    const std::pair<QString, QString> cases[] = {
        {"Mic \"A\"/2", "Mic _A__2"},
        {"a:b*c?d<e>f|g\\h", "a_b_c_d_e_f_g_h"},
        {QStringLiteral("tab\there\x01\x7f") + QChar(0x9f), "tabhere"},
        {"Stage. . ", "Stage"},
        {QString(150, QLatin1Char('x')), QString(100, QLatin1Char('x'))},
        {QString(99, QLatin1Char('y')) + "  z", QString(99, QLatin1Char('y'))},
        {"", "_"},
        {"...", "_"},
        {QStringLiteral("会場 前方"), QStringLiteral("会場 前方")},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(ImpulsePanel::safeFileName(name), safe) << name.toStdString();
    EXPECT_EQ(ImpulsePanel::csvQuote("Mic \"A\"/2"), "\"Mic \"\"A\"\"/2\"");
}

TEST(ImpulseFiles, OpeningAFileNamesItsChannelsAndRefusesWhatItCannotUse)
{
    QTemporaryDir dir;
    using namespace zv::test;
    auto file = [&](const char* name, int channels, std::uint32_t rate, std::size_t frames, float value) {
        QByteArray data;
        for (std::size_t i = 0; i < frames * std::size_t(channels); ++i) {
            const float v = i < std::size_t(channels) ? 0.9f : value * float(std::pow(0.999, double(i / channels)));
            data.append(reinterpret_cast<const char*>(&v), 4);
        }
        const QString path = dir.filePath(name);
        EXPECT_TRUE(writeBytes(path, riff(chunk("fmt ", fmtData(3, std::uint16_t(channels), rate, 32)) + chunk("data", data))));
        return path;
    };
    ImpulsePanel panel;
    ASSERT_TRUE(openAndWait(panel, file("Ten.channels.wav", 10, 44100, 4410, 0.1f)));
    ASSERT_EQ(panel.results().size(), 8u);
    for (int k = 0; k < 8; ++k) {
        const auto& r = panel.results()[std::size_t(k)];
        EXPECT_EQ(r.name, QStringLiteral("Ten.channels (channel %1)").arg(k + 1));
        EXPECT_EQ(r.label, "Ten.channels.wav");
        EXPECT_EQ(r.input, -1);
        EXPECT_EQ(r.sampleRate, 44100.0);
        EXPECT_EQ(r.color, theme::seriesColor(k));
        EXPECT_EQ(r.samples.size(), 4410u);
    }
    ASSERT_TRUE(openAndWait(panel, file("Mono.wav", 1, 48000, 4800, 0.1f)));
    ASSERT_EQ(panel.results().size(), 1u);
    EXPECT_EQ(panel.results()[0].name, "Mono");

    struct Refused {
        QString path;
        QString reason;
    };
    const Refused refused[] = {
        {file("Long.wav", 1, 1000, 60001, 0.1f), "The file could not be read: The response is longer than 60 s."},
        {file("NaN.wav", 2, 48000, 100, std::nanf("")), "The file could not be read: The file holds samples that are not numbers."},
        {file("Inf.wav", 1, 48000, 100, INFINITY), "The file could not be read: The file holds samples that are not numbers."},
        {file("Empty.wav", 1, 48000, 0, 0), "The file could not be read: The file holds no samples."},
        {dir.filePath("missing.wav"), "The file could not be read: The file does not exist."},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.path.toStdString());
        EXPECT_FALSE(panel.openWavFile(r.path));
        EXPECT_EQ(panel.statusText(), r.reason);
        EXPECT_EQ(panel.state(), ImpulsePanel::Idle);
        ASSERT_EQ(panel.results().size(), 1u); // what was on screen stays
        EXPECT_EQ(panel.results()[0].name, "Mono");
    }
    ASSERT_TRUE(file("Long.wav", 1, 1000, 60000, 0.1f).size() > 0);
    EXPECT_TRUE(openAndWait(panel, dir.filePath("Long.wav")));

    const QString saved = dir.filePath("saved.wav");
    EXPECT_TRUE(panel.saveWavFile(0, saved));
    EXPECT_EQ(panel.statusText(), "Saved: saved.wav");
    EXPECT_FALSE(panel.saveWavFile(0, dir.filePath("no/such/folder/x.wav")));
    EXPECT_TRUE(panel.statusText().startsWith("The file could not be saved: ")) << panel.statusText().toStdString();
}

TEST(ImpulseFiles, ACutFileIsAnalysedAndTheScreenSaysHowMuchIsMissing)
{
    QTemporaryDir dir;
    std::vector<float> decay(48000);
    for (std::size_t i = 0; i < decay.size(); ++i)
        decay[i] = float(std::pow(0.9995, double(i))) * (i % 2 ? 0.5f : -0.5f);
    const QString whole = dir.filePath("Whole.wav");
    ASSERT_TRUE(wav::write(whole, decay, 48000, nullptr));
    const QByteArray bytes = contents(whole);
    const QString cut = dir.filePath("Cut.wav");
    ASSERT_TRUE(zv::test::writeBytes(cut, bytes.left(56 + 4 * 12000)));

    ImpulsePanel panel;
    ASSERT_TRUE(openAndWait(panel, cut));
    ASSERT_EQ(panel.results().size(), 1u);
    EXPECT_EQ(panel.results()[0].samples.size(), 12000u);  // what is there is used
    EXPECT_EQ(panel.statusText(),
              "The WAV file is cut short: 0.750 s of its audio are missing (48000 of 192000 bytes are there).");
    // A whole file afterwards clears the warning.
    ASSERT_TRUE(openAndWait(panel, whole));
    EXPECT_FALSE(panel.statusText().contains("cut short")) << panel.statusText().toStdString();
}

TEST(ImpulseFiles, AFullDiskKeepsTheOldWavAndTheEarlierLines)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("Hall.wav");
    std::vector<float> decay(9600);
    for (std::size_t i = 0; i < decay.size(); ++i)
        decay[i] = float(((i * 7919) % 13) - 6) * 0.05f * float(std::pow(10.0, -3.0 * double(i) / 48000.0 / 0.1));
    ASSERT_TRUE(wav::write(source, decay, 48000, nullptr));
    ImpulsePanel panel;
    ASSERT_TRUE(openAndWait(panel, source));
    const QString csv = dir.filePath("impulse-values.csv");
    QString error;
    ASSERT_TRUE(panel.appendResults(dir.path(), 1, csv, &error));
    const QString wav1 = dir.filePath("ir-001-Hall.wav");
    const QByteArray oldWav = contents(wav1), oldCsv = contents(csv);
    ASSERT_EQ(oldWav.size(), 56 + 4 * 9600);

    // Run 1 again on a disk with less room than the WAV file needs.
    EXPECT_FALSE(zv::test::underFileSizeLimit(4096, [&] {
        QString why;
        return panel.appendResults(dir.path(), 1, csv, &why) || why.isEmpty();
    }));
    EXPECT_EQ(contents(wav1), oldWav);
    EXPECT_EQ(contents(csv), oldCsv);

    // Room for the WAV file but not for the whole line: the line is taken off again.
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("9,earlier line," + QByteArray(60000, 'x') + "\n");
    f.close();
    const QByteArray longerCsv = contents(csv);
    EXPECT_FALSE(zv::test::underFileSizeLimit(rlim_t(longerCsv.size() + 20), [&] {
        QString why;
        return panel.appendResults(dir.path(), 2, csv, &why) || why.isEmpty();
    }));
    EXPECT_EQ(contents(csv), longerCsv);
    EXPECT_TRUE(QFile::exists(dir.filePath("ir-002-Hall.wav")));
    const QJsonArray rows = csvRows(csv);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].toArray().size(), 16);
}

// Every place that shows a value of the whole response follows the table's
// one rule: the summary line carries the table's mark, the report copies the
// cell, and the timer's file leaves empty what the table does not write
// plainly. A short decay into the noise ends before 80 ms: its C80 is not
// known ("—" and an empty field), where a guess of the late energy once gave
// a clarity far above the truth.
TEST(ImpulseFiles, EveryPlaceShowsAValueByTheTablesOneRule)
{
    QTemporaryDir dir;
    int status = 0;
    const std::string out = shell(std::string(ZV_PYTHON) + " " ZV_IMPULSE_TEST_DIR "/make_decays.py " + q(dir.path()), &status);
    ASSERT_EQ(status, 0) << out;
    const QString dash(QChar(0x2014));
    struct Case {
        const char* file;
        // The table's "All" column: "()" in parentheses, "x" not plain ("—" or in
        // parentheses), "" only the rule checked, else the text itself.
        QStringList expected;
    };
    const Case cases[] = {
        // T30 needs 45 dB: in parentheses.
        {"noisy-40", {"", "", "()", "", "", "", ""}},
        // Nothing but the range can be trusted.
        {"noisy-15", {"()", "x", "x", "()", "()", "()", ""}},
        // The usable decay ends between 50 and 80 ms: C50 and D50 known, C80 not.
        {"early-30", {"", "x", "x", "", dash, "", ""}},
    };
    // The broadband values' columns in the CSV, per row of the table, and their decimals.
    const int columns[ImpulsePanel::kValueRows] = {5, 6, 7, 8, 9, 10, 14};
    const int decimals[ImpulsePanel::kValueRows] = {2, 2, 2, 1, 1, 0, 0};
    const QString csv = dir.filePath("impulse-values.csv");
    ImpulsePanel panel;
    auto* table = panel.findChild<QTableWidget*>("impValues");
    auto* summary = panel.findChild<QLabel*>("impSummary");
    for (int run = 1; run <= 3; ++run) {
        const Case& c = cases[run - 1];
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(openAndWait(panel, dir.filePath(QStringLiteral("%1.wav").arg(c.file))));
        QString error;
        ASSERT_TRUE(panel.appendResults(dir.path(), run, csv, &error)) << error.toStdString();
        const int all = table->columnCount() - 1;
        ASSERT_EQ(table->horizontalHeaderItem(all)->text(), "All");
        const ReportSection section = panel.reportSection();
        ASSERT_GE(section.tables.size(), 2);
        const ReportTable& perBand = section.tables[1];
        ASSERT_EQ(perBand.rows.size(), 1 + ImpulsePanel::kValueRows);
        const QJsonArray row = csvRows(csv)[run].toArray();
        ASSERT_EQ(row.size(), 16);
        for (int r = 0; r < ImpulsePanel::kValueRows; ++r) {
            SCOPED_TRACE(ImpulsePanel::rowLabel(r).toStdString());
            const QString cell = table->item(r, all)->text();
            const QString& want = c.expected[r];
            const bool parentheses = cell.startsWith('(') && cell.endsWith(')');
            const bool plain = cell != dash && !parentheses;
            if (want == "()")
                EXPECT_TRUE(parentheses) << cell.toStdString();
            else if (want == "x")
                EXPECT_FALSE(plain) << cell.toStdString();
            else if (!want.isEmpty())
                EXPECT_EQ(cell, want);
            else
                EXPECT_TRUE(plain) << cell.toStdString();
            EXPECT_EQ(perBand.rows[1 + r].last(), cell);
            const QString field = row[columns[r]].toString();
            if (plain) {
                // The file has more decimals than the table.
                ASSERT_FALSE(field.isEmpty()) << cell.toStdString();
                EXPECT_NEAR(field.toDouble(), cell.toDouble(), 0.5 * std::pow(10.0, -decimals[r]) + 0.001)
                    << field.toStdString();
            } else {
                EXPECT_EQ(field, "") << cell.toStdString();
            }
        }
        // The summary's T30 is the table's cell, mark and all.
        const QString t30 = table->item(2, all)->text();
        const QString line = QTextDocumentFragment::fromHtml(summary->text()).toPlainText();
        if (t30 != dash)
            EXPECT_TRUE(line.contains(QStringLiteral("T30 %1 s").arg(t30))) << line.toStdString();
        else
            EXPECT_FALSE(line.contains("T30")) << line.toStdString();
        // A file cannot know of dropouts, and says nothing of them.
        EXPECT_EQ(row[15].toString(), "0");
        EXPECT_FALSE(line.contains("lost")) << line.toStdString();
    }
    // The fixture is what it claims: its decay is cut in the noise before 80 ms.
    const auto& b = panel.results()[0].analysis.broadband;
    const double usable = double(b.curve.end - b.curve.start) / 48000.0;
    EXPECT_GT(usable, 0.051);
    EXPECT_LT(usable, 0.08);
    EXPECT_TRUE(std::isnan(b.c80));
}
