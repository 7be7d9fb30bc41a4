// The .zvspl file: round trip at the rounding steps, the text writer against
// QJsonDocument, an independent reader and writer in Python, damaged and
// hostile files, the list, and a full disk.
#include "app/soundlevel/spl_log_file.h"
#include "app/soundlevel/spl_log_parser.h"
#include "log_fixtures.h"
#include "support/fifo.h"
#include "support/file_faults.h"
#include "support/qt_print.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace zv::app;
using zv::test::kNaN;
using zv::test::makeLog;

namespace {

// An unreadable file and an empty one both give an empty array, so a comparison with known content
// fails in either case.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool putFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// NaN stands for "no level" and must come back as NaN; it compares near to nothing, so it needs
// its own branch. Otherwise a value may be off by half a rounding step, for example 0.005 for a
// step of 0.01, plus a little for floating-point noise.
void expectLevel(double got, double want, double step, const char* what)
{
    if (std::isnan(want))
        EXPECT_TRUE(std::isnan(got)) << what;
    else
        EXPECT_NEAR(got, want, step / 2 + 1e-9) << what;
}

// The first log is the expected one, the second the one read back. The default level step is that
// of the file; callers pass 1e-9 when both logs come from the same rounded numbers and must agree.
// The sizes are asserted before each loop, because the loops index both logs by the size of the
// first.
void expectSameLog(const StoredSplLog& a, const StoredSplLog& b, double levelStep = 0.01)
{
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.device, b.device);
    const auto &x = a.log, &y = b.log;
    EXPECT_EQ(x.intervalSeconds, y.intervalSeconds);
    EXPECT_EQ(x.startMs, y.startMs);
    ASSERT_EQ(x.channels.size(), y.channels.size());
    for (std::size_t c = 0; c < x.channels.size(); ++c) {
        EXPECT_EQ(x.channels[c].name, y.channels[c].name);
        EXPECT_EQ(x.channels[c].mic, y.channels[c].mic);
        EXPECT_EQ(x.channels[c].calibration, y.channels[c].calibration);
        expectLevel(y.channels[c].offsetDb, x.channels[c].offsetDb, 0.001, "offset");
        ASSERT_EQ(x.fastAHistory[c].size(), y.fastAHistory[c].size());
        // History samples are stored as 16-bit hundredths of a dB, so the expected value is first
        // clamped to ±327.67. NaN passes through clamp unchanged. The step is a little over 0.01
        // because the samples are floats, which cannot hold hundredths exactly.
        for (std::size_t i = 0; i < x.fastAHistory[c].size(); ++i)
            expectLevel(y.fastAHistory[c][i], std::clamp(double(x.fastAHistory[c][i]), -327.67, 327.67), 0.01001,
                        "history");
    }
    ASSERT_EQ(x.rows.size(), y.rows.size());
    for (std::size_t r = 0; r < x.rows.size(); ++r) {
        EXPECT_EQ(x.rows[r].start, y.rows[r].start);
        EXPECT_EQ(x.rows[r].lost, y.rows[r].lost) << "row " << r;
        // Row lengths are kept to 0.1 s, so 0.96 s may come back as 1.0 s: the difference of 0.04
        // is within the half step of 0.05.
        expectLevel(y.rows[r].seconds, x.rows[r].seconds, 0.1, "seconds");
        ASSERT_EQ(x.rows[r].values.size(), y.rows[r].values.size());
        for (std::size_t c = 0; c < x.rows[r].values.size(); ++c) {
            const auto &u = x.rows[r].values[c], &v = y.rows[r].values[c];
            for (int w = 0; w < 3; ++w) {
                expectLevel(v.leq[w], u.leq[w], levelStep, "leq");
                expectLevel(v.max[w], u.max[w], levelStep, "max");
                expectLevel(v.min[w], u.min[w], levelStep, "min");
                expectLevel(v.peak[w], u.peak[w], levelStep, "peak");
            }
            EXPECT_EQ(u.overload, v.overload);
        }
    }
}

class SplLogFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The single files go into a temporary folder of their own, but the list reads the common
        // logs folder, which has to be empty at the start.
        QDir(splLogFolder()).removeRecursively();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { QDir(splLogFolder()).removeRecursively(); }
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(SplLogFile, RoundTripKeepsEverythingAtItsRoundingStep)
{
    StoredSplLog s = makeLog(3, 40);
    auto& log = s.log;
    // The samples go past both ends of the range, hold a NaN, and include values that need
    // rounding. 327.674 has to become 327.67 without leaving the 16-bit range.
    log.fastAHistory[1] = {400.0f, -400.0f, kNaN, 12.345f, -0.004f, 327.674f};
    // A channel may have no history at all; it has to come back empty while its neighbours keep
    // theirs.
    log.fastAHistory[2].clear();
    log.rows[5].values[1].leq[1] = kNaN;
    log.rows[6].seconds = 0.96;
    // The 345 ms show that the start keeps its milliseconds, seen as .345Z in the text below.
    log.startMs += 345;
    // Only the last suffix is removed to form the id, so the dot inside the name must survive:
    // a.b.zvspl gives a.b.
    const QString file = path(QStringLiteral("a.b.zvspl"));
    QString error;
    ASSERT_TRUE(writeSplLog(file, s, &error)) << qPrintable(error);

    StoredSplLog back;
    ASSERT_TRUE(readSplLog(file, &back, &error)) << qPrintable(error);
    EXPECT_EQ(back.id, QStringLiteral("a.b"));
    expectSameLog(s, back);
    EXPECT_FLOAT_EQ(back.log.fastAHistory[1][0], 327.67f);
    EXPECT_FLOAT_EQ(back.log.fastAHistory[1][1], -327.67f);
    EXPECT_TRUE(std::isnan(back.log.fastAHistory[1][2]));
    EXPECT_TRUE(back.log.fastAHistory[2].empty());
    // This channel is uncalibrated. Its offset has to stay NaN, since 0 would be a valid offset.
    EXPECT_TRUE(std::isnan(back.log.channels[1].offsetDb));

    // The packed bytes themselves: 400 dB, -400 dB and NaN.
    const QJsonObject o = QJsonDocument::fromJson(fileBytes(file)).object();
    const QByteArray packed =
        QByteArray::fromBase64(o.value("channels").toArray().at(1).toObject().value("fastA").toString().toLatin1());
    // Little-endian pairs: ff7f is 32767, or 327.67 dB after clamping; 0180 is -32767; 0080 is
    // -32768, which is kept for NaN. That is why the clamp stops at -32767, as a very low level
    // would otherwise read back as missing.
    EXPECT_EQ(packed.left(6).toHex(), QByteArray("ff7f01800080"));
    EXPECT_EQ(o.value("channels").toArray().at(2).toObject().value("fastA").toString(), QString());
    EXPECT_EQ(o.value("start").toString(), QStringLiteral("2024-05-01T12:00:00.345Z"));
}

TEST_F(SplLogFile, TextWriterGivesExactlyTheJsonObject)
{
    StoredSplLog s = makeLog(2, 25);
    // The name mixes what a text writer must escape (quote, backslash, control characters) with
    // what it may pass on as UTF-8, including a character outside the 16-bit range.
    s.name = QString::fromUtf8("Näme \"q\" \\ \n\t\x01 / 日本 \U0001F600");
    s.log.channels[1].name = "tab\there";
    s.log.rows[3].values[0].max[2] = kNaN;
    const QString file = path(QStringLiteral("x.zvspl"));
    ASSERT_TRUE(writeSplLog(file, s, nullptr));
    const QByteArray text = fileBytes(file);
    // The name holds a line break, so this also shows that it was escaped. A raw line break inside
    // a string is not valid JSON.
    EXPECT_FALSE(text.contains('\n'));
    EXPECT_FALSE(text.contains(": "));
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &pe);
    ASSERT_EQ(pe.error, QJsonParseError::NoError) << qPrintable(pe.errorString());
    // Comparing objects ignores the order of the keys, so the order in the text is checked
    // separately below.
    EXPECT_EQ(doc.object(), splLogToJson(s));
    // The keys the list needs come before the channels and rows.
    EXPECT_LT(text.indexOf("\"seconds\""), text.indexOf("\"channels\""));
    EXPECT_LT(text.indexOf("\"channels\""), text.indexOf("\"rows\""));

    // And the reader reads QJsonDocument's own text of the object the same way.
    const QString viaQt = path(QStringLiteral("qt.zvspl"));
    // QJsonObject keeps its keys sorted, so this text has the channels before the format, and it
    // is indented. The reader may rely neither on the writer's order nor on its compact form.
    ASSERT_TRUE(putFile(viaQt, QJsonDocument(splLogToJson(s)).toJson(QJsonDocument::Indented)));
    StoredSplLog a, b;
    ASSERT_TRUE(readSplLog(viaQt, &a, nullptr));
    ASSERT_TRUE(splLogFromJson(splLogToJson(s), &b, nullptr));
    // Both logs come from numbers that are already rounded, so they must agree almost exactly. The
    // original is compared at the rounding steps.
    expectSameLog(a, b, 1e-9);
    expectSameLog(s, a);
}

TEST(SplLogText, NumbersAndStringsAsQJsonDocumentWritesThem)
{
    // The values sit where number formatting tends to differ: negative zero, the change to
    // exponent form, whole numbers around 2^53, the smallest subnormal, and neighbours of 1 that
    // need all 17 digits.
    const double values[] = {0.0, -0.0, 60.0, 60.5, 0.1, -327.67, 120.123, 1e21, 1e16, 9007199254740992.0,
                             9007199254740993.0, 1e-7, 5e-324, 1e300, -1e300, 123456.789, 2.5e-5, 86400.0,
                             std::nextafter(1.0, 2.0), 1.0 / 3.0};
    for (double v : values) {
        QJsonArray a;
        a.append(v);
        QByteArray qt = QJsonDocument(a).toJson(QJsonDocument::Compact);
        // QJsonDocument writes only arrays and objects at the top, so the value is wrapped in an
        // array and the two brackets are cut off again.
        qt = qt.mid(1, qt.size() - 2);
        EXPECT_EQ(spllogtext::number(v), qt) << v;
    }
    // The rounded levels, offsets and seconds, over many values and the halves.
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> any(-400.0, 400.0);
    for (int i = 0; i < 20000; ++i) {
        // The first 2000 values run from -5 to 4.995 in steps of 0.005. Every second one lies half
        // way between two hundredths, where a different way of rounding would show.
        const double x = i < 2000 ? (i - 1000) * 0.005 : any(rng);
        for (int d : {1, 2, 3}) {
            const double scale = std::pow(10.0, d);
            QJsonArray a;
            // The reference rounds by scaling: for x = 1.234 and two digits, 123.4 becomes 123 and
            // then 1.23. The tested function has to give the same text, byte for byte.
            a.append(std::round(x * scale) / scale);
            QByteArray qt = QJsonDocument(a).toJson(QJsonDocument::Compact);
            ASSERT_EQ(spllogtext::rounded(x, d), qt.mid(1, qt.size() - 2)) << x << " " << d;
        }
    }
    EXPECT_EQ(spllogtext::rounded(kNaN, 2), QByteArray("null"));
    // A value this large has no decimals to round. It has to keep its value and not overflow on
    // the way through an integer.
    EXPECT_EQ(spllogtext::rounded(1e300, 2), QByteArray("1e+300"));
    // JSON has no NaN or infinity, so both are written as null, which the reader takes as "no
    // level".
    EXPECT_EQ(spllogtext::number(kNaN), QByteArray("null"));
    EXPECT_EQ(spllogtext::number(INFINITY), QByteArray("null"));
    // Covers the short escapes, control characters without one, DEL, a line separator and a
    // surrogate pair, all of which must match Qt's choice of what to escape.
    const QString strings[] = {QStringLiteral("plain"), QStringLiteral("q\"b\\s/"), QStringLiteral("\b\f\n\r\t"),
                               QString(QChar(1)) + QChar(0x1f) + QChar(0x7f), QString::fromUtf8("é日本\u2028\U0001F600")};
    for (const QString& s : strings) {
        QJsonArray a;
        a.append(s);
        QByteArray qt = QJsonDocument(a).toJson(QJsonDocument::Compact);
        EXPECT_EQ(spllogtext::string(s), qt.mid(1, qt.size() - 2)) << qPrintable(s);
    }
}

TEST(SplLogText, HistoryPiecesJoinIntoOneBase64Text)
{
    // Pieces join only if each but the last is a whole number of Base64 groups of 3 bytes. At 2
    // bytes a sample the length must be a multiple of 3: 1500 samples are 3000 bytes and need no
    // padding. The last 1502 are 3004 bytes and do, so padding appears only at the very end. A cut
    // at 1501 would leave padding in the middle.
    std::vector<float> h(3 * 1000 + 2);
    for (std::size_t i = 0; i < h.size(); ++i)
        h[i] = float(i % 300) * 0.5f - 80.0f;
    const QByteArray whole = spllogtext::historyText(h.data(), h.size());
    const QByteArray pieces = spllogtext::historyText(h.data(), 1500) + spllogtext::historyText(h.data() + 1500, 1502);
    EXPECT_EQ(whole, pieces);
    EXPECT_EQ(spllogparse::unpackHistory(whole).size(), h.size());
}

TEST_F(SplLogFile, PythonReadsAndWritesTheSameLog)
{
    StoredSplLog s = makeLog(2, 12);
    // One missing value in each of the two encodings: in the packed history it becomes -32768, in
    // a row it becomes null. The script has to find both.
    s.log.fastAHistory[0][3] = kNaN;
    s.log.rows[2].values[1].peak[0] = kNaN;
    const QString ours = path(QStringLiteral("ours.zvspl"));
    const QString theirs = path(QStringLiteral("theirs.zvspl"));
    const QString summary = path(QStringLiteral("summary.json"));
    ASSERT_TRUE(writeSplLog(ours, s, nullptr));
    // Independent: json, base64 and numpy's '<i2'; rewritten indented, keys reversed.
    const QString script = QStringLiteral(
        "import json, base64, sys\nimport numpy as np\n"
        "src, dst, summ = sys.argv[1:4]\n"
        "o = json.load(open(src, encoding='utf-8'))\n"
        "hist = []\n"
        "for c in o['channels']:\n"
        "    v = np.frombuffer(base64.b64decode(c['fastA']), dtype='<i2')\n"
        "    hist.append([None if x == -32768 else float(x) / 100 for x in v])\n"
        "    c['fastA'] = base64.b64encode(v.astype('<i2').tobytes()).decode('ascii')\n"
        "json.dump({'format': o['format'], 'hist': hist, 'rows': [[r['t'], r['s'], r['v']] for r in o['rows']]},\n"
        "          open(summ, 'w'))\n"
        "o2 = dict(reversed(list(o.items())))\n"
        "json.dump(o2, open(dst, 'w', encoding='utf-8'), indent=2, ensure_ascii=True)\n");
    const QString py = path(QStringLiteral("ref.py"));
    ASSERT_TRUE(putFile(py, script.toUtf8()));
    // The script writes two files: a summary of what it understood, for checking our writer, and a
    // full copy, for checking our reader.
    ASSERT_FALSE(zv::test::runTool(QStringLiteral(ZV_PYTHON), {py, ours, theirs, summary}).isNull());

    const QJsonObject their = QJsonDocument::fromJson(fileBytes(summary)).object();
    EXPECT_EQ(their.value("format").toString(), QStringLiteral("orvane-spllog"));
    const QJsonArray hist = their.value("hist").toArray();
    ASSERT_EQ(hist.size(), 2);
    for (int c = 0; c < 2; ++c) {
        const QJsonArray h = hist.at(c).toArray();
        ASSERT_EQ(std::size_t(h.size()), s.log.fastAHistory[c].size());
        // The script gives None for a missing sample, which arrives here as null and is turned
        // back into NaN for the comparison.
        for (int i = 0; i < h.size(); ++i)
            expectLevel(h.at(i).isNull() ? kNaN : h.at(i).toDouble(), s.log.fastAHistory[c][i], 0.0101, "py history");
    }
    const QJsonArray rows = their.value("rows").toArray();
    ASSERT_EQ(std::size_t(rows.size()), s.log.rows.size());
    // The path follows the script's lists: row 2, then the third of t, s and v, then channel 1,
    // whose first peak was made NaN above.
    const QJsonArray peak = rows.at(2).toArray().at(2).toArray().at(1).toObject().value("peak").toArray();
    EXPECT_TRUE(peak.at(0).isNull());
    EXPECT_NEAR(peak.at(1).toDouble(), s.log.rows[2].values[1].peak[1], 0.005);

    StoredSplLog back;
    QString error;
    // With the top-level keys reversed, the rows come before the channels, so the reader meets
    // rows before it knows how many channels there are.
    ASSERT_TRUE(readSplLog(theirs, &back, &error)) << qPrintable(error);
    expectSameLog(s, back);
}

TEST_F(SplLogFile, RowsKeepTheirOwnLengthAndUnreadableTimesContinue)
{
    // Three channels, and rows with two, four, none and no values at all. Two times cannot be
    // read, one is missing and one is good. The interval of 0 has to be raised to 1.
    const QByteArray text =
        "{\"format\":\"orvane-spllog\",\"version\":1,\"start\":\"2024-05-01T10:00:00Z\",\"intervalSeconds\":0,"
        "\"channels\":[{\"name\":\"a\"},{\"name\":\"b\"},{\"name\":\"c\"}],"
        "\"rows\":[{\"t\":\"nonsense\",\"s\":10,\"v\":[{\"leq\":[12.3,null]},{}]},"
        "{\"s\":5,\"v\":[{},{},{},{\"leq\":[1,2,3]}]},"
        "{\"t\":\"2024-05-01T11:00:00.250Z\",\"s\":1,\"v\":[]},{\"t\":7,\"s\":2}]}";
    const QString file = path(QStringLiteral("short.zvspl"));
    ASSERT_TRUE(putFile(file, text));
    StoredSplLog s;
    ASSERT_TRUE(readSplLog(file, &s, nullptr));
    const qint64 start = 1714557600000LL;
    EXPECT_EQ(s.log.intervalSeconds, 1);
    ASSERT_EQ(s.log.rows.size(), 4u);
    // The first row has no earlier row to follow, so an unreadable time falls back to the start of
    // the log.
    EXPECT_EQ(s.log.rows[0].start, start);
    // A row without a time starts where the one before it ends: 10 s after the start. Row 3
    // likewise begins 1 s after row 2, at 3,600,250 + 1,000 ms.
    EXPECT_EQ(s.log.rows[1].start, start + 10000);
    EXPECT_EQ(s.log.rows[2].start, start + 3600250);
    EXPECT_EQ(s.log.rows[3].start, start + 3601250);
    // Short rows are not padded with 0 dB (a full-scale reading); long rows are cut.
    ASSERT_EQ(s.log.rows[0].values.size(), 2u);
    EXPECT_DOUBLE_EQ(s.log.rows[0].values[0].leq[0], 12.3);
    EXPECT_TRUE(std::isnan(s.log.rows[0].values[0].leq[1]));
    // The list of levels had two entries, the second null. A null and a missing third entry both
    // read as NaN.
    EXPECT_TRUE(std::isnan(s.log.rows[0].values[0].leq[2]));
    EXPECT_TRUE(std::isnan(s.log.rows[0].values[1].max[0]));
    EXPECT_EQ(s.log.rows[1].values.size(), 3u);
    EXPECT_TRUE(s.log.rows[2].values.empty());
    // No row gives a level for the third channel, since rows 0, 2 and 3 do not reach it and row 1
    // has an empty object there. The summary has to cope with rows shorter than the channel list.
    EXPECT_TRUE(std::isnan(s.log.summary(2).leq[1]));
}

TEST_F(SplLogFile, DamagedAndHostileFilesAreRefusedWithTheirReason)
{
    const QByteArray good = "\"channels\":[{\"name\":\"a\",\"fastA\":\"AAA=\"}],\"rows\":[]";
    // Wraps a case's keys and the sound remainder into one object, so that only the keys under
    // test decide the outcome.
    auto with = [&](const QByteArray& head) { return "{" + head + "," + good + "}"; };
    QByteArray manyChannels = "{\"format\":\"orvane-spllog\",\"channels\":[";
    for (int i = 0; i < 1000000; ++i)
        manyChannels += i ? ",{}" : "{}";
    manyChannels += "],\"rows\":[{\"v\":[]}]}";
    // The brackets never close. The reader has to stop at a depth limit, because following 100,000
    // levels by recursion could exhaust the stack.
    QByteArray deep = "{\"format\":\"orvane-spllog\",\"x\":" + QByteArray(100000, '[') + "}";
    QByteArray oddBase64 = with("\"format\":\"orvane-spllog\"");
    oddBase64.replace("AAA=", "QUJD*!\\u00e9RA==");
    // Source of the truncated cases. One is cut at half its length; the other is cut one character
    // after the first "s": key, so the text ends inside or right after a number.
    const QByteArray full = QJsonDocument(splLogToJson(makeLog(2, 30))).toJson(QJsonDocument::Compact);

    struct Case {
        const char* what;
        QByteArray text;
        const char* error; // null: read
        double listed = -1.0; // the length the list gives; < 0: not checked
    };
    // A whole-number version above 1 is refused, also when written 3.0, while 2.5 and the text "1"
    // are read. Values of a wrong type do not refuse the file; they count as missing. 1e400 is
    // different, as no double can hold it and the text itself is therefore an error.
    const Case cases[] = {
        {"format missing", with("\"version\":1"), "not a sound level log"},
        {"format in other case", with("\"format\":\"Orvane-SPLlog\""), "not a sound level log"},
        {"format not a string", with("\"format\":1"), "not a sound level log"},
        {"a trace file", with("\"format\":\"orvane-trace\""), "not a sound level log"},
        {"version missing", with("\"format\":\"orvane-spllog\""), nullptr},
        {"version 0", with("\"format\":\"orvane-spllog\",\"version\":0"), nullptr},
        {"version 2", with("\"format\":\"orvane-spllog\",\"version\":2"), "made by a newer version"},
        {"version 3.0", with("\"format\":\"orvane-spllog\",\"version\":3.0"), "made by a newer version"},
        {"version 2.5", with("\"format\":\"orvane-spllog\",\"version\":2.5"), nullptr},
        {"version \"1\"", with("\"format\":\"orvane-spllog\",\"version\":\"1\""), nullptr},
        {"version 1e400", with("\"format\":\"orvane-spllog\",\"version\":1e400"), "illegal number"},
        {"keys of the wrong type",
         "{\"format\":\"orvane-spllog\",\"name\":[],\"device\":{},\"start\":5,\"intervalSeconds\":\"9\","
         "\"channels\":[7,{\"name\":1,\"mic\":null,\"calibration\":[],\"offsetDb\":\"3\",\"fastA\":9}],"
         "\"rows\":[5,{\"t\":[],\"s\":\"x\",\"v\":{}},{\"v\":[1,{\"leq\":5,\"max\":{},\"overload\":1}]}]}",
         nullptr},
        {"channels not an array", "{\"format\":\"orvane-spllog\",\"channels\":{},\"rows\":7}", nullptr},
        {"foreign Base64 characters", oddBase64, nullptr},
        {"huge and negative numbers",
         "{\"format\":\"orvane-spllog\",\"intervalSeconds\":1e300,\"start\":\"9999-12-31T23:59:59.999Z\","
         "\"channels\":[{}],\"rows\":[{\"s\":1e300,\"v\":[{\"leq\":[1e300,-1e300,5e-324]}]},{\"s\":-5}]}",
         nullptr},
        {"negative interval", with("\"format\":\"orvane-spllog\",\"intervalSeconds\":-99999999999"), nullptr},
        // The list's length comes from "seconds" alone: bounded like a row's.
        {"negative length", with("\"format\":\"orvane-spllog\",\"seconds\":-3"), nullptr, 0.0},
        {"huge length", with("\"format\":\"orvane-spllog\",\"seconds\":1e15"), nullptr, 1e9},
        {"infinite length", with("\"format\":\"orvane-spllog\",\"seconds\":1e400"), "illegal number"},
        {"length of another type", with("\"format\":\"orvane-spllog\",\"seconds\":\"9\""), nullptr, 0.0},
        {"a plain length", with("\"format\":\"orvane-spllog\",\"seconds\":42.5"), nullptr, 42.5},
        {"a BOM", "\xEF\xBB\xBF" + with("\"format\":\"orvane-spllog\""), nullptr},
        {"truncated", full.left(full.size() / 2), "unterminated array"},
        {"truncated in a number", full.left(full.indexOf("\"s\":") + 5), "unterminated object"},
        {"empty file", "", "unterminated object"},
        {"not an object", "[1,2]", "illegal value"},
        {"garbage after", with("\"format\":\"orvane-spllog\"") + "x", "garbage at the end of the document"},
        {"invalid UTF-8", with("\"format\":\"orvane-spllog\",\"name\":\"\xff\xfe\""), "invalid UTF8 string"},
        {"overlong UTF-8", with("\"format\":\"orvane-spllog\",\"name\":\"\xc0\xaf\""), "invalid UTF8 string"},
        {"an unknown escape", with("\"format\":\"orvane-spllog\",\"name\":\"\\x\""), nullptr},
        {"a bad escape", with("\"format\":\"orvane-spllog\",\"name\":\"\\u12G4\""), "illegal escape sequence"},
        {"a million empty channels", manyChannels, "too many channels"},
        {"nested without end", deep, "too deeply nested"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = path(QStringLiteral("case.zvspl"));
        ASSERT_TRUE(putFile(file, c.text));
        // The target starts with known content, so a refused file can be shown to leave it
        // untouched: still this name and two rows.
        StoredSplLog s = makeLog(1, 2);
        s.name = QStringLiteral("unchanged");
        QString error;
        const bool ok = readSplLog(file, &s, &error);
        if (c.error) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(error, QString::fromLatin1(c.error));
            EXPECT_EQ(s.name, QStringLiteral("unchanged"));
            EXPECT_EQ(s.log.rows.size(), 2u);
            // The QJsonValue path refuses the same files for the same reasons.
            QJsonParseError pe;
            const QJsonDocument d = QJsonDocument::fromJson(c.text, &pe);
            // Only texts that Qt parses reach the second reader: those refused for their format,
            // version or number of channels. For a syntax error there is no object to hand over.
            if (d.isObject()) {
                StoredSplLog t;
                QString e2;
                EXPECT_FALSE(splLogFromJson(d.object(), &t, &e2));
                EXPECT_EQ(e2, QString::fromLatin1(c.error));
            }
        } else {
            EXPECT_TRUE(ok) << qPrintable(error);
            EXPECT_LE(s.log.channels.size(), kMaxSplLogChannels);
            for (const auto& r : s.log.rows) {
                EXPECT_LE(r.values.size(), s.log.channels.size());
                // A row's length is held between 0 and 1e9 s, so the -5 and 1e300 of the cases
                // above end up at the two limits.
                EXPECT_GE(r.seconds, 0.0);
                EXPECT_LE(r.seconds, 1e9);
            }
            EXPECT_GE(s.log.intervalSeconds, 1);
            // Whatever the file, the QJsonValue reader gives the same log.
            StoredSplLog t;
            ASSERT_TRUE(splLogFromJson(QJsonDocument::fromJson(c.text).object(), &t, nullptr));
            expectSameLog(s, t, 1e-9);
            // Listed with a length of 0 s to about 30 years, never more or less.
            const QString listed = splLogFolder() + QStringLiteral("/case.zvspl");
            // QFile::copy never overwrites, so a file left from the previous case would make it
            // fail.
            QFile::remove(listed);
            ASSERT_TRUE(QFile::copy(file, listed));
            const QList<SplLogListEntry> list = listSplLogs();
            ASSERT_EQ(list.size(), 1);
            EXPECT_GE(list[0].seconds, 0.0);
            EXPECT_LE(list[0].seconds, 1e9);
            // Cases without an expected length keep the default of -1 and are checked against the
            // limits only.
            if (c.listed >= 0.0) {
                EXPECT_DOUBLE_EQ(list[0].seconds, c.listed);
            }
            QFile::remove(listed);
        }
    }

    // A folder named like a log, a missing file and a file over the size cap.
    QDir().mkpath(path(QStringLiteral("folder.zvspl")));
    StoredSplLog s;
    QString error;
    // Both failures must also give a reason. Its wording is left open here, as it may come from
    // the system.
    EXPECT_FALSE(readSplLog(path(QStringLiteral("folder.zvspl")), &s, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(readSplLog(path(QStringLiteral("missing.zvspl")), &s, &error));
    EXPECT_FALSE(error.isEmpty());
    {
        QFile big(path(QStringLiteral("big.zvspl")));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // One byte over the cap. Resizing sets the length without writing the content, so the test
        // needs neither the time nor the disk space. The block closes the file before it is read.
        ASSERT_TRUE(big.resize(kMaxSplLogFileBytes + 1)); // sparse
    }
    EXPECT_FALSE(readSplLog(path(QStringLiteral("big.zvspl")), &s, &error));
    EXPECT_EQ(error, QStringLiteral("file too large"));
}

// A FIFO named like a log, in the logs folder or given to the reader: the
// list passes over it and the reader refuses it, both at once.
TEST_F(SplLogFile, AFifoIsPassedOverAndRefusedAtOnce)
{
    ASSERT_TRUE(QDir().mkpath(splLogFolder()));
    const QString fifo = splLogFolder() + QStringLiteral("/pipe.zvspl");
    ASSERT_TRUE(zv::test::makeFifo(fifo));
    // A link to the FIFO must be treated like the FIFO itself, so the kind of file has to be
    // judged after following the link.
    const QString link = splLogFolder() + QStringLiteral("/link.zvspl");
    ASSERT_TRUE(QFile::link(fifo, link));
    for (const QString& p : {fifo, link}) {
        SCOPED_TRACE(p.toStdString());
        StoredSplLog s;
        QString error;
        // Opening a FIFO for reading normally blocks until somebody opens it for writing. The
        // reader therefore has to see what kind of file it is without such an open, and the result
        // tells whether it waited.
        const auto r = zv::test::readFifo(fifo, [&] { return readSplLog(p, &s, &error); });
        EXPECT_FALSE(r.waited);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(error, QStringLiteral("This is not a regular file."));
    }
    QList<SplLogListEntry> listed;
    const auto r = zv::test::readFifo(fifo, [&] {
        // The list is kept in an outer variable because the helper expects a success flag from the
        // callable, which is simply true here.
        listed = listSplLogs();
        return true;
    });
    EXPECT_FALSE(r.waited);
    EXPECT_TRUE(listed.isEmpty());
}

TEST_F(SplLogFile, HundredMegabyteHistoryReads)
{
    QByteArray text = "{\"format\":\"orvane-spllog\",\"channels\":[{\"fastA\":\"";
    // 104,857,601 characters are 26,214,400 whole groups of four and one left over, which is too
    // little for a byte. The groups give 78,643,200 bytes, or 39,321,600 samples, which is the
    // size checked below.
    text += QByteArray(100 * 1024 * 1024 + 1, 'A'); // odd: the last byte is dropped
    text += "\"}]}";
    const QString file = path(QStringLiteral("big.zvspl"));
    ASSERT_TRUE(putFile(file, text));
    // Frees the 100 MB of text before the reader needs its own memory for the file and the
    // samples.
    text.clear();
    StoredSplLog s;
    ASSERT_TRUE(readSplLog(file, &s, nullptr));
    ASSERT_EQ(s.log.fastAHistory.size(), 1u);
    EXPECT_EQ(s.log.fastAHistory[0].size(), std::size_t((100 * 1024 * 1024 + 1) / 4 * 3 / 2));
    EXPECT_FLOAT_EQ(s.log.fastAHistory[0][0], 0.0f);
}

TEST_F(SplLogFile, ListShowsLogsNewestFirstFromTheirHeads)
{
    const QString folder = splLogFolder();
    EXPECT_TRUE(listSplLogs().isEmpty());
    EXPECT_TRUE(QDir(folder).exists());
    // The same log, and so the same start time, is used for all three entries. Their order can
    // only come from the file names, and the February file is written last on purpose, so neither
    // the start nor the time of writing would give the expected order.
    StoredSplLog a = makeLog(1, 3600);
    a.name = QStringLiteral("first");
    ASSERT_TRUE(writeSplLog(folder + "/20240101-100000.zvspl", a, nullptr));
    a.name = QStringLiteral("second");
    ASSERT_TRUE(writeSplLog(folder + "/20240301-090000.zvspl", a, nullptr));
    // Keys in another order (seconds after the rows): read whole.
    QJsonObject o = splLogToJson(a);
    // QJsonObject sorts its keys, which puts "seconds" behind "rows". The list cannot find the
    // length in the head of this file and still has to report it.
    o.insert("name", QStringLiteral("third"));
    ASSERT_TRUE(putFile(folder + "/20240201-090000.zvspl", QJsonDocument(o).toJson()));
    // Not listed: a trace, another case, another suffix, a folder, broken JSON.
    o.insert("format", QStringLiteral("orvane-trace"));
    ASSERT_TRUE(putFile(folder + "/trace.zvspl", QJsonDocument(o).toJson()));
    o.insert("format", QStringLiteral("ORVANE-SPLLOG"));
    ASSERT_TRUE(putFile(folder + "/case.zvspl", QJsonDocument(o).toJson()));
    // The content is a good log, so only the suffix keeps it off the list.
    ASSERT_TRUE(putFile(folder + "/other.json", fileBytes(folder + "/20240101-100000.zvspl")));
    QDir().mkpath(folder + "/dir.zvspl");
    ASSERT_TRUE(putFile(folder + "/broken.zvspl", "{\"format\":\"orvane-spllog\",\"name\":"));

    const QList<SplLogListEntry> list = listSplLogs();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].id, QStringLiteral("20240301-090000"));
    EXPECT_EQ(list[0].name, QStringLiteral("second"));
    EXPECT_EQ(list[1].name, QStringLiteral("third"));
    EXPECT_EQ(list[2].id, QStringLiteral("20240101-100000"));
    EXPECT_EQ(list[0].path, QFileInfo(folder + "/20240301-090000.zvspl").absoluteFilePath());
    EXPECT_EQ(list[0].start.toMSecsSinceEpoch(), a.log.startMs);
    EXPECT_DOUBLE_EQ(list[0].seconds, 3600.0);
    // The length of the entry whose key came after 3600 rows is the same as that of the one read
    // from the head.
    EXPECT_DOUBLE_EQ(list[1].seconds, 3600.0);
}

TEST_F(SplLogFile, FailedSavesReportAndKeepTheOldFile)
{
    const QString file = path(QStringLiteral("keep.zvspl"));
    const StoredSplLog small = makeLog(1, 3);
    ASSERT_TRUE(writeSplLog(file, small, nullptr));
    const QByteArray before = fileBytes(file);
    // Four channels and 3000 rows take far more than the 64 kB allowed below, so the write fails
    // part of the way through and not at the start.
    const StoredSplLog large = makeLog(4, 3000);
    // A full disk: the write fails in a child limited to 64 kB per file.
    EXPECT_FALSE(zv::test::underFileSizeLimit(64 * 1024, [&] { return writeSplLog(file, large, nullptr); }));
    // The old file must be unchanged byte for byte. This holds only if the new content is written
    // elsewhere and replaces the file once it is complete.
    EXPECT_EQ(fileBytes(file), before);
    QString error;
    const QString locked = path(QStringLiteral("locked"));
    QDir().mkpath(locked);
    // The check runs only where the folder could really be locked. Without that the save could
    // succeed and the test would fail for no fault of the writer.
    if (zv::test::setFolderLocked(locked, true)) {
        EXPECT_FALSE(writeSplLog(locked + "/x.zvspl", small, &error));
        EXPECT_FALSE(error.isEmpty());
        // Unlocked again so that the temporary folder can be removed at the end.
        zv::test::setFolderLocked(locked, false);
    }
}

TEST_F(SplLogFile, RowsThatLostAudioCarryItAndOtherRowsLookAsBefore)
{
    StoredSplLog s = makeLog(2, 6);
    // One row lost input blocks, the other only has blocks flagged by the interface. A loss with 0
    // ms still counts as a loss and has to be written.
    s.log.rows[2].lost = {120.5, 12, 0};
    s.log.rows[4].lost = {0, 0, 3};
    const QString ours = path(QStringLiteral("lost.zvspl"));
    ASSERT_TRUE(writeSplLog(ours, s, nullptr));
    // Read by an independent reader that knows only the keys of a row it needs.
    const QString py = path(QStringLiteral("lost.py"));
    // The script stops on any row key besides t, s, v and audioLost, and on a version other than
    // 1: the added key must not raise the version.
    ASSERT_TRUE(putFile(py, QByteArrayLiteral(
        "import json, sys\n"
        "o = json.load(open(sys.argv[1], encoding='utf-8'))\n"
        "assert o['version'] == 1\n"
        "for i, r in enumerate(o['rows']):\n"
        "    assert set(r) - {'t', 's', 'v'} <= {'audioLost'}, r.keys()\n"
        "    if 'audioLost' in r:\n"
        "        l = r['audioLost']\n"
        "        print(i, l['ms'], l['blocks'], l['driverBlocks'])\n")));
    // Only rows 2 and 4 are printed, so the other four carry no audioLost key at all, not one
    // filled with zeros.
    EXPECT_EQ(zv::test::runTool(QStringLiteral(ZV_PYTHON), {py, ours}), QByteArray("2 120.5 12 0\n4 0 0 3\n"));

    // Both readers of the program give the rows back as written.
    StoredSplLog back, viaJson;
    QString error;
    ASSERT_TRUE(readSplLog(ours, &back, &error)) << qPrintable(error);
    expectSameLog(s, back);
    ASSERT_TRUE(splLogFromJson(QJsonDocument::fromJson(fileBytes(ours)).object(), &viaJson, &error));
    expectSameLog(s, viaJson);
    // The total adds the rows field by field: 120.5 + 0 ms, 12 + 0 blocks and 0 + 3 flagged
    // blocks.
    EXPECT_EQ(back.log.totalLoss(), (zv::analysis::AudioLoss{120.5, 12, 3}));
}

TEST_F(SplLogFile, ADamagedLossInARowIsReadSafelyAndTheLogStillOpens)
{
    struct Case {
        const char* lost; // the row's "audioLost" value
        zv::analysis::AudioLoss expected;
    };
    // A value of the wrong type counts as no loss, and negative or non-numeric fields become 0.
    // Fractions of a block are cut, so 2.9 gives 2, and unknown nested keys are skipped. Huge
    // numbers stop at 1e12 ms and at 2^53 blocks, which avoids converting a double that does not
    // fit the integer.
    const Case cases[] = {
        {"true", {}},
        {"\"much\"", {}},
        {"[1,2]", {}},
        {"null", {}},
        {"{}", {}},
        {"{\"ms\":-1,\"blocks\":-4,\"driverBlocks\":\"x\"}", {}},
        {"{\"ms\":null,\"blocks\":2.9,\"x\":{\"y\":[1]}}", {0, 2, 0}},
        {"{\"ms\":1e308,\"blocks\":1e300,\"driverBlocks\":1}", {1e12, 9007199254740992ull, 1}},
    };
    for (const Case& c : cases) {
        // The loss stands before "v" in the row, so a reader that loses its place in a damaged
        // value would also lose the levels after it.
        const QByteArray text = QByteArrayLiteral(
            "{\"format\":\"orvane-spllog\",\"version\":1,\"start\":\"2024-05-01T12:00:00.000Z\",\"intervalSeconds\":1,"
            "\"channels\":[{\"name\":\"A\",\"fastA\":\"\"}],\"rows\":[{\"t\":\"2024-05-01T12:00:00.000Z\",\"s\":1,"
            "\"audioLost\":") + c.lost + QByteArrayLiteral(",\"v\":[{\"leq\":[1,2,3]}]}]}");
        const QString file = path(QStringLiteral("damaged.zvspl"));
        ASSERT_TRUE(putFile(file, text));
        StoredSplLog back, viaJson;
        QString error;
        ASSERT_TRUE(readSplLog(file, &back, &error)) << c.lost << ": " << qPrintable(error);
        ASSERT_EQ(back.log.rows.size(), 1u) << c.lost;
        EXPECT_EQ(back.log.rows[0].lost, c.expected) << c.lost;
        EXPECT_DOUBLE_EQ(back.log.rows[0].values[0].leq[2], 3.0) << c.lost << ": the keys after it are read";
        QJsonParseError pe;
        const QJsonObject o = QJsonDocument::fromJson(text, &pe).object();
        ASSERT_EQ(pe.error, QJsonParseError::NoError) << c.lost;
        // The second reader gets the same text by way of Qt's parser and has to reach the same
        // loss, so a limit changed in one reader must be changed in the other.
        ASSERT_TRUE(splLogFromJson(o, &viaJson, &error)) << c.lost;
        EXPECT_EQ(viaJson.log.rows[0].lost, c.expected) << c.lost;
    }
}
