// The CSV export read back by Python's csv module and by gnumeric's ssconvert.
#include "app/soundlevel/spl_log_csv.h"
#include "log_fixtures.h"
#include "support/qt_print.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zv::app;
using zv::test::kNaN;

namespace {

// A file that can't be opened gives an empty array, so the checks on its content fail and nothing
// else has to be handled.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every record of the file as Python's csv module reads it (comments included).
QJsonArray pythonRecords(const QString& csvPath, const QString& dir)
{
    // The script is written next to the CSV file, in the test's temporary directory, and goes away
    // with it.
    const QString py = dir + "/read.py";
    QFile f(py);
    f.open(QIODevice::WriteOnly);
    // `newline=''` leaves line breaks inside quoted fields to the csv module, and `utf-8-sig`
    // drops the byte order mark, which would otherwise be part of the first field.
    f.write("import csv, json, sys\n"
            "with open(sys.argv[1], newline='', encoding='utf-8-sig') as fh:\n"
            "    rows = list(csv.reader(fh))\n"
            "print(json.dumps(rows))\n");
    // Closing writes out what `QFile` still buffers. Python is started next and must find the
    // whole script.
    f.close();
    // If the tool prints no valid JSON, the document is null and its array empty, so the caller's
    // check of the record count fails.
    return QJsonDocument::fromJson(zv::test::runTool(QStringLiteral(ZV_PYTHON), {py, csvPath})).array();
}

zv::app::StoredSplLog awkwardLog()
{
    // Three channels, four rows and an interval of 60 s. The changes below put separators, quotes,
    // a line break, a leading # and non-Latin letters into the text fields, and an odd case into
    // each row.
    StoredSplLog s = zv::test::makeLog(3, 4, 60);
    s.log.channels[0].name = "Front, left";
    s.log.channels[0].offsetDb = 94.0;
    s.log.channels[0].mic = "M \"30\"";
    s.log.channels[1].name = "#2 line\nbreak";
    s.log.channels[1].calibration = "cal, \"x\"";
    s.log.channels[2].name = "日本語";
    // With the offset of 94 dB this is 53.96, which one decimal rounds to 54.0. So the offset and
    // the rounding are checked in one value.
    s.log.rows[0].values[0].leq[1] = -40.04;
    s.log.rows[1].values[2].max[0] = kNaN;
    s.log.rows[2].values.resize(1); // a short row ends after its values
    s.log.rows[3].values[0].overload = true;
    return s;
}

} // namespace

TEST(SplLogCsv, PythonReadsEveryFieldBackExactly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("log.csv");
    const StoredSplLog s = awkwardLog();
    QString error;
    ASSERT_TRUE(writeSplLogCsv(path, s, &error)) << qPrintable(error);
    const QByteArray bytes = fileBytes(path);
    // The three bytes are the UTF-8 byte order mark. Python removes it on reading, so it can only
    // be seen in the raw bytes.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF# Orvane sound level log\n"));
    EXPECT_TRUE(bytes.contains("\n# interval (s),60\n"));

    const QJsonArray records = pythonRecords(path, dir.path());
    // Three lines about the log, one for each channel, the header and four rows: records 0 to 2, 3
    // to 5, 6 and 7 to 10. The quoted line break in a name must not add a record.
    ASSERT_EQ(records.size(), 3 + 3 + 1 + 4);
    auto field = [&](int r, int c) { return records.at(r).toArray().at(c).toString(); };
    EXPECT_EQ(field(0, 0), QStringLiteral("# Orvane sound level log"));
    EXPECT_EQ(field(1, 0), QStringLiteral("# start"));
    EXPECT_EQ(field(1, 1), QDateTime::fromMSecsSinceEpoch(s.log.startMs).toString(Qt::ISODate));
    // Channel lines: still comments, every field whole.
    EXPECT_EQ(records.at(3).toArray(), QJsonArray({"# Front, left", "M \"30\"", "94 dB calibrator", "dB SPL"}));
    EXPECT_EQ(records.at(4).toArray(), QJsonArray({"# #2 line\nbreak", "", "cal, \"x\"", "dBFS"}));
    EXPECT_EQ(field(5, 0), QStringLiteral("# 日本語"));

    const QJsonArray header = records.at(6).toArray();
    // Time and seconds, then 13 columns for each channel. Channel c starts at 2 + 13c, that is at
    // 2, 15 and 28, and its last column is the overload flag, 14 for the first channel.
    ASSERT_EQ(header.size(), 2 + 3 * 13);
    EXPECT_EQ(header.at(0).toString(), QStringLiteral("time"));
    EXPECT_EQ(header.at(3).toString(), QStringLiteral("Front, left LAeq (dB SPL)"));
    EXPECT_EQ(header.at(14).toString(), QStringLiteral("Front, left overload"));
    EXPECT_EQ(header.at(15).toString(), QStringLiteral("#2 line\nbreak LZeq (dBFS)"));
    EXPECT_EQ(header.at(2 + 26 + 11).toString(), QStringLiteral("日本語 LCpeak (dBFS)"));

    const QJsonArray r0 = records.at(7).toArray();
    ASSERT_EQ(r0.size(), header.size());
    EXPECT_EQ(r0.at(0).toString(), QDateTime::fromMSecsSinceEpoch(s.log.rows[0].start).toString("yyyy-MM-dd HH:mm:ss"));
    EXPECT_EQ(r0.at(1).toString(), QStringLiteral("60.0"));
    EXPECT_EQ(r0.at(3).toString(), QStringLiteral("54.0"));           // -40.04 dBFS + 94 dB
    EXPECT_EQ(records.at(8).toArray().at(2 + 26 + 3).toString(), QString()); // NaN: empty field
    EXPECT_EQ(records.at(9).toArray().size(), 2 + 13);                // the short row
    // The overload was set in row 3, which is record 10 after the seven lines above the rows. The
    // first row has 0 in the same column, so the flag is written either way.
    EXPECT_EQ(records.at(10).toArray().at(14).toString(), QStringLiteral("1"));
    EXPECT_EQ(r0.at(14).toString(), QStringLiteral("0"));
}

TEST(SplLogCsv, GnumericOpensItWithNumbersAndEmptyCells)
{
    if (QStandardPaths::findExecutable("ssconvert").isEmpty())
        GTEST_SKIP() << "ssconvert (gnumeric) is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath("log.csv");
    const StoredSplLog s = awkwardLog();
    ASSERT_TRUE(writeSplLogCsv(path, s, nullptr));
    // The spreadsheet's own CSV import, saved as its workbook; the cells and their types read with Python.
    const QString book = dir.filePath("log.gnumeric");
    // A null result means that the tool failed. The importer is named so that the file is read as
    // CSV whatever ssconvert would guess from its name.
    ASSERT_FALSE(zv::test::runTool("ssconvert", {"--import-type=Gnumeric_stf:stf_csvtab", path, book}).isNull());
    const QString py = dir.filePath("cells.py");
    QFile f(py);
    f.open(QIODevice::WriteOnly);
    // A Gnumeric workbook is gzipped XML. The script keys each cell by "row,column" and returns
    // its value type and text; an empty cell is not in the file and so gets no key.
    f.write("import gzip, json, sys, xml.etree.ElementTree as ET\n"
            "root = ET.fromstring(gzip.open(sys.argv[1]).read())\n"
            "cells = {}\n"
            "for c in root.iter('{http://www.gnumeric.org/v10.dtd}Cell'):\n"
            "    cells['%s,%s' % (c.get('Row'), c.get('Col'))] = [c.get('ValueType'), c.text]\n"
            "print(json.dumps(cells))\n");
    f.close();
    const QJsonObject cells = QJsonDocument::fromJson(zv::test::runTool(QStringLiteral(ZV_PYTHON), {py, book})).object();
    // A missing key gives an empty array. That is how the checks below recognise an empty cell.
    auto cell = [&](int r, int c) { return cells.value(QStringLiteral("%1,%2").arg(r).arg(c)).toArray(); };
    auto text = [&](int r, int c) { return cell(r, c).at(1).toString(); };
    // The type tells a number from text that only looks like one, which comparing the text can't
    // do.
    auto isNumber = [&](int r, int c) { return cell(r, c).at(0).toString() == QStringLiteral("40"); };
    ASSERT_FALSE(cells.isEmpty());
    EXPECT_EQ(text(0, 0), QStringLiteral("# Orvane sound level log"));
    EXPECT_EQ(text(3, 0), QStringLiteral("# Front, left"));
    EXPECT_EQ(text(3, 1), QStringLiteral("M \"30\""));
    EXPECT_EQ(text(4, 0), QStringLiteral("# #2 line\nbreak"));
    EXPECT_EQ(text(4, 2), QStringLiteral("cal, \"x\""));
    EXPECT_EQ(text(6, 3), QStringLiteral("Front, left LAeq (dB SPL)"));
    EXPECT_EQ(text(6, 15), QStringLiteral("#2 line\nbreak LZeq (dBFS)"));
    EXPECT_TRUE(isNumber(7, 1));
    EXPECT_TRUE(isNumber(7, 3));
    EXPECT_DOUBLE_EQ(text(7, 3).toDouble(), 54.0);
    // Column 40 is the last one, the third channel's overload flag (2 + 26 + 12).
    EXPECT_TRUE(isNumber(7, 40));
    EXPECT_TRUE(cell(8, 2 + 26 + 3).isEmpty()); // NaN: an empty cell
    // The cell after the empty one still holds its number, so the NaN left its column empty and
    // did not shift the rest of the row.
    EXPECT_TRUE(isNumber(8, 2 + 26 + 4));
    EXPECT_TRUE(cell(9, 15).isEmpty()); // the short row
    EXPECT_EQ(text(10, 14), QStringLiteral("1"));
}

TEST(SplLogCsv, AGermanLocaleKeepsThePoint)
{
    // A default-constructed `QLocale` is a copy of the current default, kept to be put back.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTemporaryDir dir;
    const QString path = dir.filePath("de.csv");
    StoredSplLog s = zv::test::makeLog(1, 2, 1);
    s.log.rows[0].values[0].leq[1] = -12.34;
    // Above a thousand, so a German format would show both of its marks: 1.234,5 with a point for
    // the thousands and a comma for the decimals.
    s.log.rows[0].seconds = 1234.5;
    const bool ok = writeSplLogCsv(path, s, nullptr);
    // Put back before the first `ASSERT`, which may leave the test, so that no later test runs
    // with the German default.
    QLocale::setDefault(before);
    ASSERT_TRUE(ok);
    const QByteArray bytes = fileBytes(path);
    EXPECT_TRUE(bytes.contains(",1234.5,"));
    EXPECT_TRUE(bytes.contains(",107.8,")); // -12.34 + 120.1234
    EXPECT_FALSE(bytes.contains("1.234"));
}

TEST(SplLogCsv, ALogWithoutChannelsAndAFailedSave)
{
    QTemporaryDir dir;
    StoredSplLog s = zv::test::makeLog(0, 2, 10);
    const QString path = dir.filePath("none.csv");
    ASSERT_TRUE(writeSplLogCsv(path, s, nullptr));
    const QList<QByteArray> lines = fileBytes(path).split('\n');
    // The last line ends with a line break too, so splitting leaves an empty seventh element.
    ASSERT_EQ(lines.size(), 7); // 3 comments, header, 2 rows, the empty end
    EXPECT_EQ(lines[3], QByteArray("time,seconds"));
    // With no channels a row ends right after its seconds, without a trailing comma.
    EXPECT_TRUE(lines[4].endsWith(",10.0"));
    QString error;
    // The directory "missing" was never created, so the file can't be opened. The call must return
    // false and give a reason.
    EXPECT_FALSE(writeSplLogCsv(dir.filePath("missing/x.csv"), s, &error));
    EXPECT_FALSE(error.isEmpty());
}
