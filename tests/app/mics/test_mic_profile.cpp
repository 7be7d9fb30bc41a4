/*
 * Checks how a microphone profile is written to JSON and read back, and how a response curve is
 * worked out from data-sheet numbers. Reading goes through MicProfile::fromJson, which returns
 * false and fills an error text when it refuses; the tests then look at both the message and the
 * target. The refusal tests mostly start from fullProfile(), so a half-finished read would show as
 * a changed field. Writing goes through toJson, whose output is often fed back to fromJson,
 * because the two have to agree about ranges and rounding. The last group calls
 * responseFromSpecification and checks grid points, values interpolated by MicCorrection, or a
 * separate NumPy calculation.
 */
#include "app/mics/mic_profile.h"
#include "support/pyref.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cmath>

using zv::app::MicCalibrationMethod;
using zv::app::MicProfile;
using zv::app::MicSpecification;

namespace {

// NaN stands for "not given" in the optional numbers. It compares unequal to itself, so the tests
// ask std::isnan instead of using EXPECT_EQ.
const double kNan = std::numeric_limits<double>::quiet_NaN();

// Bad JSON text gives an empty object. Without the check on the parse error, a typo in a refusal
// case would still be refused, for lacking a format, and could pass for the wrong reason.
QJsonObject parse(const char* text)
{
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(text), &e);
    EXPECT_EQ(e.error, QJsonParseError::NoError) << text;
    return doc.object();
}

// For input that has to be accepted. A refusal is recorded as a failure but does not stop the
// caller, because the fatal ASSERT macros cannot be used in a function that returns a value.
MicProfile readOk(const QJsonObject& o)
{
    MicProfile p;
    QString error;
    EXPECT_TRUE(MicProfile::fromJson(o, &p, &error)) << error.toStdString();
    return p;
}

// Sets every stored field to something other than its default, so that a field lost in a round
// trip or changed by a refused read can be noticed. The id stays empty.
MicProfile fullProfile()
{
    MicProfile p;
    p.name = QStringLiteral("Stage left");
    p.maker = QStringLiteral("Acme");
    p.model = QStringLiteral("M-30");
    p.serial = QStringLiteral("SN 0042");
    // One decimal more than the file keeps: written with four decimals this becomes 12.3457.
    p.sensitivityMvPerPa = 12.34567;
    p.method = MicCalibrationMethod::Comparison;
    p.date = QDate(2026, 3, 14);
    p.source = QStringLiteral("Compared with Ref");
    p.notes = QStringLiteral("line one\nline two \"quoted\"");
    p.specification.type = QStringLiteral("condenser");
    p.specification.pattern = QStringLiteral("omni");
    p.specification.lowHz = 20.0;
    p.specification.highHz = 20000.0;
    p.specification.toleranceDb = 1.5;
    p.specification.presenceHz = 8000.0;
    p.specification.presenceDb = -2.25;
    // Gains are written with three decimals and phases with two, so -1.23456 becomes -1.235,
    // 2.0004 becomes 2 and -45.678 becomes -45.68. Each point has a phase, which is the condition
    // for the phase array to be written at all.
    p.response = {{20.0, -1.23456, 12.345}, {1000.0, 0.0, 0.0}, {10000.0, 2.0004, -45.678}};
    return p;
}

} // namespace

TEST(MicCalibrationMethod, KeysAndLabelsFollowTheTable)
{
    // The numbers are the enum values themselves, so reordering the enum fails here. 9 and -1
    // match no method and must give the key and label of "none".
    const struct {
        int value;
        const char* key;
        const char* label;
    } cases[] = {
        {0, "none", "No correction"},
        {1, "maker", "Maker calibration"},
        {2, "comparison", "Comparison calibration"},
        {3, "relative", "Relative calibration"},
        {4, "typical", "Typical response (guide)"},
        {5, "datasheet", "Traced from the data sheet (guide)"},
        {6, "specification", "From the specifications (rough)"},
        {9, "none", "No correction"},
        {-1, "none", "No correction"},
    };
    for (const auto& c : cases) {
        const auto m = static_cast<MicCalibrationMethod>(c.value);
        EXPECT_EQ(MicProfile::methodKey(m), QString::fromLatin1(c.key)) << c.value;
        EXPECT_EQ(MicProfile::methodLabel(m), QString::fromLatin1(c.label)) << c.value;
        // The way back from key to method is checked for the real methods only: 9 and -1 share the
        // key "none", which reads as None and not as the value that was cast.
        if (c.value >= 0 && c.value <= 6) {
            EXPECT_EQ(MicProfile::methodFromKey(QString::fromLatin1(c.key)), m);
        }
    }
    // Keys match exactly. Another case, a trailing space or an empty string is not an error but
    // falls back to None.
    EXPECT_EQ(MicProfile::methodFromKey(QStringLiteral("Maker")), MicCalibrationMethod::None);
    EXPECT_EQ(MicProfile::methodFromKey(QStringLiteral("maker ")), MicCalibrationMethod::None);
    EXPECT_EQ(MicProfile::methodFromKey(QString()), MicCalibrationMethod::None);
}

TEST(MicProfileFile, RoundTripKeepsEveryFieldThroughJsonText)
{
    const MicProfile p = fullProfile();
    // Going through the text, and not just the object, also tests the escaping of the line break
    // and quotes in the notes and the decimal form of the numbers.
    const QByteArray text = QJsonDocument(p.toJson()).toJson(QJsonDocument::Indented);
    const MicProfile q = readOk(QJsonDocument::fromJson(text).object());
    EXPECT_TRUE(q.id.isEmpty());
    EXPECT_EQ(q.name, p.name);
    EXPECT_EQ(q.maker, p.maker);
    EXPECT_EQ(q.model, p.model);
    EXPECT_EQ(q.serial, p.serial);
    EXPECT_DOUBLE_EQ(q.sensitivityMvPerPa, 12.3457);
    EXPECT_EQ(q.method, MicCalibrationMethod::Comparison);
    EXPECT_EQ(q.date, p.date);
    EXPECT_EQ(q.source, p.source);
    EXPECT_EQ(q.notes, p.notes);
    EXPECT_EQ(q.specification.type, p.specification.type);
    EXPECT_EQ(q.specification.pattern, p.specification.pattern);
    EXPECT_DOUBLE_EQ(q.specification.lowHz, 20.0);
    EXPECT_DOUBLE_EQ(q.specification.highHz, 20000.0);
    EXPECT_DOUBLE_EQ(q.specification.toleranceDb, 1.5);
    EXPECT_DOUBLE_EQ(q.specification.presenceHz, 8000.0);
    EXPECT_DOUBLE_EQ(q.specification.presenceDb, -2.25);
    ASSERT_EQ(q.response.size(), 3u);
    EXPECT_DOUBLE_EQ(q.response[0].frequency, 20.0);
    EXPECT_DOUBLE_EQ(q.response[0].gainDb, -1.235);
    EXPECT_DOUBLE_EQ(q.response[0].phaseDeg, 12.35);
    EXPECT_DOUBLE_EQ(q.response[2].gainDb, 2.0);
    EXPECT_DOUBLE_EQ(q.response[2].phaseDeg, -45.68);
    // Reading and writing again changes nothing but the time stamp.
    QJsonObject a = p.toJson(), b = q.toJson();
    // The time stamp is the moment of writing, so two calls of toJson may differ in it. The
    // sections compared below match because rounding a second time changes nothing: 12.35 stays
    // 12.35.
    a.remove(QStringLiteral("saved"));
    b.remove(QStringLiteral("saved"));
    EXPECT_EQ(a.value("response"), b.value("response"));
    EXPECT_EQ(a.value("calibration"), b.value("calibration"));
    EXPECT_EQ(a.value("specification"), b.value("specification"));
}

// Uses a default profile, whose numbers are not given and whose date is invalid. Such values have
// no key in the file, while the format, version and method are written regardless.
TEST(MicProfileFile, WritesTheFixedKeysAndLeavesOutWhatIsNotGiven)
{
    MicProfile p;
    // Infinity has no JSON form, so it has to be left out just as NaN is.
    p.sensitivityMvPerPa = std::numeric_limits<double>::infinity();
    const QJsonObject o = p.toJson();
    EXPECT_EQ(o.value("format").toString(), QStringLiteral("orvane-mic"));
    EXPECT_EQ(o.value("version").toDouble(), 1.0);
    EXPECT_EQ(o.value("app").toString(), QStringLiteral("Orvane 1.0.2"));
    // The stamp is UTC in ISO form, recognised by its final Z. The comparison allows a minute
    // either way, which is why the signed number of seconds goes through std::abs.
    const QDateTime saved = QDateTime::fromString(o.value("saved").toString(), Qt::ISODate);
    EXPECT_TRUE(saved.isValid());
    EXPECT_TRUE(o.value("saved").toString().endsWith(QLatin1Char('Z')));
    EXPECT_LT(std::abs(saved.secsTo(QDateTime::currentDateTimeUtc())), 60);
    EXPECT_FALSE(o.contains("sensitivityMvPerPa"));
    EXPECT_FALSE(o.value("calibration").toObject().contains("date"));
    EXPECT_EQ(o.value("calibration").toObject().value("method").toString(), QStringLiteral("none"));
    const QJsonObject sheet = o.value("specification").toObject();
    for (const char* key : {"lowHz", "highHz", "toleranceDb", "presenceHz", "presenceDb"})
        EXPECT_FALSE(sheet.contains(QLatin1String(key))) << key;
    const QJsonObject r = o.value("response").toObject();
    // Without any points the two main arrays are still there but empty; only the phase array is
    // dropped.
    EXPECT_TRUE(r.value("frequencyHz").isArray());
    EXPECT_TRUE(r.value("frequencyHz").toArray().isEmpty());
    EXPECT_TRUE(r.value("db").toArray().isEmpty());
    EXPECT_FALSE(r.contains("phaseDeg"));
    EXPECT_FALSE(o.contains("id"));
}

TEST(MicProfileFile, RoundsHalvesAwayFromZero)
{
    MicProfile p;
    // Lies just above the half, so the result does not hang on how the decimal is held in binary:
    // times 10000 it is 123456.5001, which rounds to 123457 and gives 12.3457.
    p.sensitivityMvPerPa = 12.34565001;
    // 0.0625 and 0.125 are exact in binary, so these are true halves: 62.5 thousandths become 63
    // and 12.5 hundredths become 13. Rounding halves to even would give 62 and 12. The negative
    // pair shows that the sign does not change the direction away from zero.
    p.response = {{100.0005, 0.0625, 0.125}, {200.0, -0.0625, -0.125}};
    const QJsonObject o = p.toJson();
    EXPECT_DOUBLE_EQ(o.value("sensitivityMvPerPa").toDouble(), 12.3457);
    const QJsonObject r = o.value("response").toObject();
    EXPECT_DOUBLE_EQ(r.value("frequencyHz").toArray().at(0).toDouble(), 100.001);
    EXPECT_DOUBLE_EQ(r.value("db").toArray().at(0).toDouble(), 0.063);
    EXPECT_DOUBLE_EQ(r.value("db").toArray().at(1).toDouble(), -0.063);
    EXPECT_DOUBLE_EQ(r.value("phaseDeg").toArray().at(0).toDouble(), 0.13);
    EXPECT_DOUBLE_EQ(r.value("phaseDeg").toArray().at(1).toDouble(), -0.13);
    // Rounded values are written as short decimals.
    const QByteArray text = QJsonDocument(o).toJson(QJsonDocument::Compact);
    // The comma after the digits matters: it proves that the number ends there. A value divided
    // carelessly could print as 12.345700000000001 and still pass a comparison of doubles.
    EXPECT_TRUE(text.contains("\"sensitivityMvPerPa\":12.3457,")) << text.constData();
    EXPECT_TRUE(text.contains("100.001,")) << text.constData();
}

// The format is checked as an exact string and the version as a whole number. A higher version
// gets a message of its own, so a user can tell a file from a later program from a broken one.
TEST(MicProfileFile, RefusesOtherKindsAndVersionsWithTheReason)
{
    // The near misses count most: a format with a trailing space, a version of 1.5, and a version
    // given as the string "1" or as true are all refused, not converted.
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"version":1})", "not an Orvane microphone file"},
        {R"({"format":"orvane-mic ","version":1})", "not an Orvane microphone file"},
        {R"({"format":"orvane-trace","version":1})", "not an Orvane microphone file"},
        {R"({"format":1,"version":1})", "not an Orvane microphone file"},
        {R"({"format":"orvane-mic"})", "unknown version"},
        {R"({"format":"orvane-mic","version":0})", "unknown version"},
        {R"({"format":"orvane-mic","version":-1})", "unknown version"},
        {R"({"format":"orvane-mic","version":1.5})", "unknown version"},
        {R"({"format":"orvane-mic","version":"1"})", "unknown version"},
        {R"({"format":"orvane-mic","version":true})", "unknown version"},
        {R"({"format":"orvane-mic","version":7})", "newer version"},
    };
    for (const auto& c : cases) {
        // The target starts out filled, because a failed read must leave it as it was. Callers can
        // then keep using the old profile after an error.
        MicProfile p = fullProfile();
        QString error;
        EXPECT_FALSE(MicProfile::fromJson(parse(c.json), &p, &error)) << c.json;
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << c.json << " gave " << error.toStdString();
        EXPECT_EQ(p.name, QStringLiteral("Stage left")) << "the target was changed by " << c.json;
        EXPECT_EQ(p.response.size(), 3u);
    }
    // A null error pointer is allowed, so fromJson has to test it before writing the message.
    MicProfile p;
    EXPECT_FALSE(MicProfile::fromJson(QJsonObject(), &p, nullptr)); // no error text wanted
}

TEST(MicProfileFile, RefusesDamagedAndHostileValuesNamingTheKey)
{
    // The loop runs up to and including maxResponsePoints, which makes the array exactly one entry
    // longer than the limit.
    QByteArray huge = "[";
    for (int i = 0; i <= MicProfile::maxResponsePoints; ++i)
        huge += i ? ",1" : "1";
    huge += "]";
    // The dB array has a single entry, so cutting to the shorter array would leave one harmless
    // point. The file is refused all the same, which means the length is judged before the arrays
    // are paired.
    const QByteArray hugeFile = R"({"format":"orvane-mic","version":1,"response":{"frequencyHz":)" + huge
        + R"(,"db":[0]}})";
    // A key that is present with the wrong JSON type refuses the whole file. Nested keys are named
    // by their path, such as "calibration/date", and one bad element is reported under the name of
    // its array.
    const struct {
        QByteArray json;
        const char* key;
    } cases[] = {
        {R"({"format":"orvane-mic","version":1,"name":5})", "name"},
        {R"({"format":"orvane-mic","version":1,"serial":["a"]})", "serial"},
        {R"({"format":"orvane-mic","version":1,"sensitivityMvPerPa":"12.5"})", "sensitivityMvPerPa"},
        {R"({"format":"orvane-mic","version":1,"calibration":"maker"})", "calibration"},
        {R"({"format":"orvane-mic","version":1,"calibration":{"method":2}})", "calibration/method"},
        {R"({"format":"orvane-mic","version":1,"calibration":{"date":20260101}})", "calibration/date"},
        {R"({"format":"orvane-mic","version":1,"specification":[]})", "specification"},
        {R"({"format":"orvane-mic","version":1,"specification":{"lowHz":"20"}})", "specification/lowHz"},
        {R"({"format":"orvane-mic","version":1,"response":[1,2]})", "response"},
        {R"({"format":"orvane-mic","version":1,"response":{"frequencyHz":{"a":1},"db":[]}})", "response/frequencyHz"},
        {R"({"format":"orvane-mic","version":1,"response":{"frequencyHz":[100,200],"db":[0,"x"]}})", "response/db"},
        {R"({"format":"orvane-mic","version":1,"response":{"frequencyHz":[100,null],"db":[0,1]}})", "response/frequencyHz"},
        {hugeFile, "response/frequencyHz"},
    };
    for (const auto& c : cases) {
        // The text in the failure messages is cut to 120 bytes, as the oversized array would
        // otherwise be printed in full.
        const QJsonDocument doc = QJsonDocument::fromJson(c.json);
        ASSERT_TRUE(doc.isObject()) << c.json.left(120).constData();
        MicProfile p = fullProfile();
        QString error;
        EXPECT_FALSE(MicProfile::fromJson(doc.object(), &p, &error)) << c.json.left(120).constData();
        // The quotes around the key make the match exact. A search for a bare response would also
        // be satisfied by a message about "response/db".
        EXPECT_TRUE(error.contains(QLatin1Char('"') + QLatin1String(c.key) + QLatin1Char('"')))
            << c.json.left(120).constData() << " gave " << error.toStdString();
        EXPECT_EQ(p.name, QStringLiteral("Stage left"));
    }
}

TEST(MicProfileFile, RefusesNonFiniteNumbers)
{
    // The JSON parser never makes these, but an object built in memory can.
    const double inf = std::numeric_limits<double>::infinity();
    // A valid file from which the cases are made, each by putting in one bad number. The last line
    // of the test reads it unchanged, which shows that the refusals come from those numbers alone.
    const QJsonObject base = parse(R"({"format":"orvane-mic","version":1,
        "specification":{},"response":{"frequencyHz":[100,200],"db":[0,1],"phaseDeg":[0,0]}})");
    // Replaces the whole specification with one that holds just the given key. It works on a copy,
    // so base stays valid for the next case.
    auto withSpec = [&](const char* key, double v) {
        QJsonObject o = base, s;
        s.insert(QLatin1String(key), v);
        o.insert("specification", s);
        return o;
    };
    // Overwrites the second element and leaves the first valid, so a reader that checked only the
    // start of an array would be caught. The array needs at least two elements, as the three in
    // base have.
    auto withResponse = [&](const char* key, double v) {
        QJsonObject o = base, r = base.value("response").toObject();
        QJsonArray a = r.value(QLatin1String(key)).toArray();
        a[1] = v;
        r.insert(QLatin1String(key), a);
        o.insert("response", r);
        return o;
    };
    QJsonObject sensitivity = base;
    sensitivity.insert("sensitivityMvPerPa", kNan);
    const struct {
        QJsonObject object;
        const char* key;
    } cases[] = {
        {sensitivity, "sensitivityMvPerPa"},
        {withSpec("highHz", inf), "specification/highHz"},
        {withSpec("presenceDb", -inf), "specification/presenceDb"},
        {withResponse("frequencyHz", inf), "response/frequencyHz"},
        {withResponse("db", kNan), "response/db"},
        {withResponse("phaseDeg", -inf), "response/phaseDeg"},
    };
    for (const auto& c : cases) {
        MicProfile p = fullProfile();
        QString error;
        EXPECT_FALSE(MicProfile::fromJson(c.object, &p, &error)) << c.key;
        EXPECT_TRUE(error.contains(QLatin1Char('"') + QLatin1String(c.key) + QLatin1Char('"'))) << error.toStdString();
        EXPECT_EQ(p.response.size(), 3u);
    }
    EXPECT_EQ(readOk(base).response.size(), 2u);
}

// Finite but impossible numbers used to be read, then written as null (the
// rounding overflowed), and the rewritten file was refused at the next start.
TEST(MicProfileFile, RefusesValuesNoMicrophoneCanHaveNamingTheKey)
{
    // Besides the huge values, the table probes just outside the limits: 1000001 Hz, -200.5 dB, a
    // phase of -100001 degrees and a sensitivity of 0.0009. A response frequency of 0.05 Hz
    // refuses the file, whereas zero and negative frequencies merely lose their point, as a later
    // test shows.
    const struct {
        const char* json;
        const char* key;
    } cases[] = {
        {R"("response":{"frequencyHz":[20,1e306],"db":[0,1]})", "response/frequencyHz"},
        {R"("response":{"frequencyHz":[20,1000001],"db":[0,1]})", "response/frequencyHz"},
        {R"("response":{"frequencyHz":[0.05,100],"db":[0,1]})", "response/frequencyHz"},
        {R"("response":{"frequencyHz":[20,100],"db":[0,1e306]})", "response/db"},
        {R"("response":{"frequencyHz":[20,100],"db":[-200.5,1]})", "response/db"},
        {R"("response":{"frequencyHz":[20,100],"db":[0,1],"phaseDeg":[0,1.8e306]})", "response/phaseDeg"},
        {R"("response":{"frequencyHz":[20,100],"db":[0,1],"phaseDeg":[-100001,0]})", "response/phaseDeg"},
        {R"("sensitivityMvPerPa":1.8e304)", "sensitivityMvPerPa"},
        {R"("sensitivityMvPerPa":0.0009)", "sensitivityMvPerPa"},
        {R"("sensitivityMvPerPa":-12)", "sensitivityMvPerPa"},
        {R"("specification":{"lowHz":1e300})", "specification/lowHz"},
        {R"("specification":{"highHz":1e-300})", "specification/highHz"},
        {R"("specification":{"presenceHz":2e6})", "specification/presenceHz"},
        {R"("specification":{"toleranceDb":4000})", "specification/toleranceDb"},
        {R"("specification":{"presenceDb":-1e300})", "specification/presenceDb"},
    };
    for (const auto& c : cases) {
        // Each case holds only the part under test; the valid format and version are put in front
        // of it, so the refusal cannot come from the header.
        const QByteArray text = QByteArray(R"({"format":"orvane-mic","version":1,)") + c.json + "}";
        MicProfile p = fullProfile();
        QString error;
        EXPECT_FALSE(MicProfile::fromJson(parse(text.constData()), &p, &error)) << c.json;
        EXPECT_TRUE(error.contains(QLatin1Char('"') + QLatin1String(c.key) + QLatin1Char('"')))
            << c.json << " gave " << error.toStdString();
        EXPECT_EQ(p.name, QStringLiteral("Stage left"));
    }
}

// The extremes of every range are accepted and survive writing and reading
// again unchanged, so no accepted file can turn into one that is refused.
TEST(MicProfileFile, ExtremesOfTheRangesReadWriteAndReadBackTheSame)
{
    // These are the limits themselves: 0.1 to 1000000 Hz, plus or minus 200 dB, plus or minus
    // 100000 degrees, and a sensitivity of at most 100000. The ranges include their ends.
    const QJsonObject first = parse(R"({"format":"orvane-mic","version":1,
        "sensitivityMvPerPa":100000,
        "specification":{"lowHz":0.1,"highHz":1000000,"toleranceDb":200,"presenceHz":1000000,"presenceDb":-200},
        "response":{"frequencyHz":[0.1,1000,1000000],"db":[-200,0,200],"phaseDeg":[-100000,0,100000]}})");
    const MicProfile a = readOk(first);
    ASSERT_EQ(a.response.size(), 3u);
    const MicProfile b = readOk(QJsonDocument::fromJson(QJsonDocument(a.toJson()).toJson()).object());
    ASSERT_EQ(b.response.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Compared exactly and not with a tolerance: a value that drifted past its limit by the
        // smallest step would be refused at the next reading.
        EXPECT_EQ(b.response[i].frequency, a.response[i].frequency);
        EXPECT_EQ(b.response[i].gainDb, a.response[i].gainDb);
        EXPECT_EQ(b.response[i].phaseDeg, a.response[i].phaseDeg);
    }
    EXPECT_EQ(b.sensitivityMvPerPa, 100000.0);
    EXPECT_EQ(b.specification.lowHz, 0.1);
    EXPECT_EQ(b.specification.toleranceDb, 200.0);
    EXPECT_EQ(b.specification.presenceDb, -200.0);
    // The lower limit of the sensitivity needs a profile of its own. Four decimals are enough to
    // keep 0.001 from being rounded to zero or changed.
    MicProfile small;
    small.sensitivityMvPerPa = 0.001;
    EXPECT_EQ(readOk(small.toJson()).sensitivityMvPerPa, 0.001);
}

// A profile built in memory with impossible values (by a tool, not a file)
// is written without them: the file it gives is always one that reads.
TEST(MicProfileFile, WriterLeavesOutWhatTheReaderWouldRefuse)
{
    MicProfile p;
    p.name = QStringLiteral("Odd");
    p.sensitivityMvPerPa = 1.8e304;
    p.specification.lowHz = 1e300;
    p.specification.toleranceDb = 4000.0;
    p.specification.presenceHz = 4000.0;
    // The second point has an impossible frequency and the third an impossible gain, so both are
    // dropped. The fourth has only a bad phase and stays, but the phases are then left out for the
    // whole curve, including the good 5 degrees at 4000 Hz.
    p.response = {{20.0, 1.0, 0.0}, {1e306, 2.0, 0.0}, {1000.0, 1e306, 0.0}, {2000.0, 3.0, 1e306}, {4000.0, 4.0, 5.0}};
    const QJsonObject o = p.toJson();
    MicProfile q;
    QString error;
    // Fatal, because the checks below would otherwise look at a profile that was never filled.
    ASSERT_TRUE(MicProfile::fromJson(QJsonDocument::fromJson(QJsonDocument(o).toJson()).object(), &q, &error))
        << error.toStdString();
    EXPECT_TRUE(std::isnan(q.sensitivityMvPerPa));
    EXPECT_TRUE(std::isnan(q.specification.lowHz));
    EXPECT_TRUE(std::isnan(q.specification.toleranceDb));
    EXPECT_EQ(q.specification.presenceHz, 4000.0);
    ASSERT_EQ(q.response.size(), 3u); // 20, 2000 and 4000 Hz
    EXPECT_EQ(q.response[1].frequency, 2000.0);
    EXPECT_TRUE(std::isnan(q.response[1].phaseDeg)); // one impossible phase: none written
}

TEST(MicProfileFile, MissingAndNullKeysGiveTheDefaults)
{
    // Null counts as missing, unlike a value of the wrong type. The same holds for strings that
    // mean nothing here: an unknown method becomes None and an unreadable date an invalid one,
    // while a number in either place is refused.
    const MicProfile p = readOk(parse(R"({"format":"orvane-mic","version":1,"serial":null,
        "sensitivityMvPerPa":null,"calibration":{"method":"dunno","date":"14 March"}})"));
    EXPECT_TRUE(p.name.isEmpty());
    EXPECT_TRUE(p.serial.isEmpty());
    EXPECT_TRUE(std::isnan(p.sensitivityMvPerPa));
    EXPECT_EQ(p.method, MicCalibrationMethod::None);
    EXPECT_FALSE(p.date.isValid());
    EXPECT_TRUE(std::isnan(p.specification.lowHz));
    EXPECT_TRUE(p.response.empty());
}

TEST(MicProfileFile, ResponseIsCutToTheShorterArrayAndNormalised)
{
    MicProfile p = readOk(parse(R"({"format":"orvane-mic","version":1,"response":{
        "frequencyHz":[1000,100,1000,0,-20,50,60],"db":[1,2,3,4,5,6],"phaseDeg":[10,20]}})"));
    // Point 3 (a second 1000 Hz) loses to the first; 0 Hz and -20 Hz go; the
    // seventh frequency has no dB; only the first two have a phase.
    ASSERT_EQ(p.response.size(), 3u);
    // The points come out in rising frequency, each with its own gain and phase: 1000 Hz was first
    // in the file with 1 dB and 10 degrees, and still has both as the last point.
    EXPECT_DOUBLE_EQ(p.response[0].frequency, 50.0);
    EXPECT_DOUBLE_EQ(p.response[0].gainDb, 6.0);
    EXPECT_TRUE(std::isnan(p.response[0].phaseDeg));
    EXPECT_DOUBLE_EQ(p.response[1].frequency, 100.0);
    EXPECT_DOUBLE_EQ(p.response[1].phaseDeg, 20.0);
    EXPECT_DOUBLE_EQ(p.response[2].frequency, 1000.0);
    EXPECT_DOUBLE_EQ(p.response[2].gainDb, 1.0);
    EXPECT_DOUBLE_EQ(p.response[2].phaseDeg, 10.0);
    // Not every point has a phase, so none is written.
    EXPECT_FALSE(p.toJson().value("response").toObject().contains("phaseDeg"));

    // Here the dB array is the shortest of the two that count, so 400 and 500 Hz are dropped. A
    // short phase array does not shorten the curve; the third point simply has no phase.
    p = readOk(parse(R"({"format":"orvane-mic","version":1,"response":{
        "frequencyHz":[100,200,300,400,500],"db":[1,2,3],"phaseDeg":[1,2]}})"));
    ASSERT_EQ(p.response.size(), 3u);
    EXPECT_TRUE(std::isnan(p.response[2].phaseDeg));
}

TEST(MicProfileFile, EmptyNameIsMadeFromMakerAndModel)
{
    // Maker and model are joined by one space, but only when both are there, so a single one gives
    // no stray space. A name in the file wins, and with nothing to build from the name stays
    // empty.
    const struct {
        const char* json;
        const char* name;
    } cases[] = {
        {R"({"format":"orvane-mic","version":1,"maker":"Acme","model":""})", "Acme"},
        {R"({"format":"orvane-mic","version":1,"model":"M-30"})", "M-30"},
        {R"({"format":"orvane-mic","version":1,"maker":"Acme","model":"M-30"})", "Acme M-30"},
        {R"({"format":"orvane-mic","version":1,"name":"Mine","maker":"Acme","model":"M-30"})", "Mine"},
        {R"({"format":"orvane-mic","version":1})", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readOk(parse(c.json)).name, QString::fromUtf8(c.name)) << c.json;
}

TEST(MicProfileFile, UnknownKeysSurviveExceptInsideTheResponse)
{
    // Keys this program does not know are kept at the top level, in the calibration and in the
    // specification, so rewriting a file from a later program does not strip it. The response is
    // built anew from the points, so extra keys there are lost.
    MicProfile p = readOk(parse(R"({"format":"orvane-mic","version":1,"future":{"x":[1,2]},
        "calibration":{"method":"maker","date":"2025-01-02","lab":"L1"},
        "specification":{"lowHz":30,"weight":"12 g"},
        "response":{"frequencyHz":[100],"db":[1],"smoothing":"1/6"}})"));
    EXPECT_EQ(p.date, QDate(2025, 1, 2));
    p.date = QDate(); // an invalid date removes the key from a file that had it
    // Since the old keys are carried along, the writer has to remove a known key whose value is
    // gone. Merely skipping it would bring back the 30 Hz that was read.
    p.specification.lowHz = kNan;
    const QJsonObject o = p.toJson();
    EXPECT_EQ(o.value("future").toObject().value("x").toArray().size(), 2);
    EXPECT_EQ(o.value("calibration").toObject().value("lab").toString(), QStringLiteral("L1"));
    EXPECT_FALSE(o.value("calibration").toObject().contains("date"));
    EXPECT_EQ(o.value("specification").toObject().value("weight").toString(), QStringLiteral("12 g"));
    EXPECT_FALSE(o.value("specification").toObject().contains("lowHz"));
    EXPECT_FALSE(o.value("response").toObject().contains("smoothing"));
}

TEST(MicResponseFromSpecification, EmptySpecificationIsFlatOnTheTwelfthOctaveGrid)
{
    const auto r = MicProfile::responseFromSpecification(MicSpecification());
    // The grid is 10 * 2^(n/12) Hz up to 24000 Hz. n = 134 gives about 22988 Hz and n = 135 would
    // give about 24355 Hz, so n runs from 0 to 134, which is 135 points. n = 120 is ten octaves
    // up: 10240 Hz.
    ASSERT_EQ(r.size(), 135u);
    EXPECT_DOUBLE_EQ(r.front().frequency, 10.0);
    EXPECT_NEAR(r.back().frequency, 22988.0, 0.5);
    EXPECT_DOUBLE_EQ(r[120].frequency, 10240.0);
    for (const auto& p : r) {
        EXPECT_EQ(p.gainDb, 0.0);
        EXPECT_TRUE(std::isnan(p.phaseDeg));
    }
}

TEST(MicResponseFromSpecification, EdgesAreDownByTheToleranceAtTheStatedRange)
{
    // 40 Hz and 10240 Hz lie on the grid (n = 24 and n = 120).
    const struct {
        // A missing, zero, negative or very small tolerance such as 0.05 is replaced by 3 dB; 1
        // and 6 dB are used as they are.
        double tolerance;
        double expected;
    } cases[] = {{kNan, 3.0}, {0.05, 3.0}, {0.0, 3.0}, {-2.0, 3.0}, {1.0, 1.0}, {6.0, 6.0}};
    for (const auto& c : cases) {
        MicSpecification s;
        s.lowHz = 40.0;
        s.highHz = 10240.0;
        s.toleranceDb = c.tolerance;
        const auto r = MicProfile::responseFromSpecification(s);
        EXPECT_NEAR(r[24].gainDb, -c.expected, 0.011) << c.tolerance;
        EXPECT_NEAR(r[120].gainDb, -c.expected, 0.011) << c.tolerance;
    }
    // No tolerance is given, so the edges are 3 dB down. 50 Hz falls between the grid points at
    // about 47.6 and 50.4 Hz, so the value read there is interpolated and gets a wider margin.
    MicSpecification s;
    s.lowHz = 50.0;
    s.highHz = 15000.0;
    const auto r = MicProfile::responseFromSpecification(s);
    const zv::dsp::MicCorrection c(r);
    EXPECT_NEAR(c.gainDb(1000.0), 0.0, 0.01);
    EXPECT_NEAR(c.gainDb(50.0), -3.0, 0.15); // between grid points
    EXPECT_NEAR(c.gainDb(15000.0), -3.0, 0.15);
}

// Numbers typed into the data-sheet fields that no microphone can have count
// as not given instead of making the whole curve infinite.
TEST(MicResponseFromSpecification, ImpossibleNumbersCountAsNotGiven)
{
    // A tolerance of 4000 dB shows the danger: 10^(4000/10) is 10^400, far beyond the largest
    // double. The other rows give impossible or crossed edges, and a presence rise where both
    // numbers or only its gain is impossible.
    const struct {
        double low, high, tolerance, presenceHz, presenceDb;
    } cases[] = {
        {40.0, 10240.0, 4000.0, kNan, kNan},
        {1e300, 1e-300, kNan, kNan, kNan},
        {1e-300, 1e300, 3.0, kNan, kNan},
        {kNan, kNan, kNan, 1e300, 1e300},
        {kNan, kNan, kNan, 1000.0, -1e300},
    };
    for (const auto& c : cases) {
        MicSpecification s;
        s.lowHz = c.low;
        s.highHz = c.high;
        s.toleranceDb = c.tolerance;
        s.presenceHz = c.presenceHz;
        s.presenceDb = c.presenceDb;
        const auto r = MicProfile::responseFromSpecification(s);
        ASSERT_EQ(r.size(), 135u);
        // Fatal, so that a broken curve is reported once and not for each of its points.
        for (const auto& p : r)
            ASSERT_TRUE(std::isfinite(p.gainDb)) << c.low << " " << c.high << " " << c.tolerance;
    }
    // A tolerance of 4000 dB reads as not given: the usual 3 dB edges.
    MicSpecification s;
    s.lowHz = 40.0;
    s.highHz = 10240.0;
    s.toleranceDb = 4000.0;
    const auto r = MicProfile::responseFromSpecification(s);
    EXPECT_NEAR(r[24].gainDb, -3.0, 0.011);
    EXPECT_NEAR(r[120].gainDb, -3.0, 0.011);
}

TEST(MicResponseFromSpecification, MatchesAnIndependentReferenceWithPresenceRise)
{
    MicSpecification s;
    s.lowHz = 30.0;
    s.highHz = 18000.0;
    s.toleranceDb = 2.0;
    s.presenceHz = 6000.0;
    s.presenceDb = 4.5;
    const auto r = MicProfile::responseFromSpecification(s);
    // The script writes the frequencies and then the gains as doubles. The factor k moves the
    // corners outwards so that the loss at the stated edges equals the tolerance: for 2 dB, k is
    // about 0.875, the corners lie near 26.2 and 20583 Hz, and at 30 Hz the loss is 10 *
    // log10(0.585 + 1) = 2 dB. The presence rise is a bell curve over octaves, added on top.
    const auto ref = zv::test::pythonRef(
        "f = 10.0 * 2.0 ** (np.arange(200) / 12.0)\n"
        "f = f[f <= 24000]\n"
        "T = 2.0\n"
        "k = (10 ** (T / 10) - 1) ** 0.25\n"
        "fl, fh = 30.0 * k, 18000.0 / k\n"
        "db = -10 * np.log10((fl / f) ** 4 + 1) - 10 * np.log10((f / fh) ** 4 + 1)\n"
        "db += 4.5 * np.exp(-0.5 * (np.log2(f / 6000.0) / 0.65) ** 2)\n"
        "np.concatenate([f, db]).astype(np.float64).tofile(sys.argv[2])\n",
        {0.0});
    // Guards the indexing below, where the gain of point i is found at r.size() + i.
    ASSERT_EQ(ref.size(), 2 * r.size());
    for (size_t i = 0; i < r.size(); ++i) {
        EXPECT_NEAR(r[i].frequency, ref[i], 1e-9 * ref[i]);
        // Half of a 0.01 dB step plus a little slack, so a gain rounded to two decimals still
        // agrees with the unrounded reference.
        EXPECT_NEAR(r[i].gainDb, ref[r.size() + i], 0.005 + 1e-9) << r[i].frequency;
    }
    // The rise peaks at its centre frequency.
    const zv::dsp::MicCorrection c(r);
    // At 6000 Hz the upper edge takes away only about 0.03 dB, so nearly the full 4.5 dB must be
    // left.
    EXPECT_GT(c.gainDb(6000.0), 4.0);
}
