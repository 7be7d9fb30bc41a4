/*
 * Checks that a StoredTrace survives the trip to JSON and back, and what the reader does with
 * damaged, mistyped or newer input. Tests of the writer start from makeTrace and inspect the
 * result of toJson, in two cases by saving it and letting a Python script print the keys. Tests of
 * the reader start from validObject, replace single keys through withKey and pass the object to
 * fromJson. Each test builds its own traces and objects, so the tests share no state and can run
 * in any order.
 */
#include "app/spectrum/stored_trace.h"
#include "trace_fixtures.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using zv::app::StoredTrace;
using namespace zv::test;

namespace {

constexpr double degreesPerRadian = 57.29577951308232;

// Level in dB of a complex bin. An exact zero gives minus infinity, so comparisons with a
// tolerance need a non-zero bin.
double db(std::complex<double> h) { return 20.0 * std::log10(std::abs(h)); }
// Phase in degrees between -180 and 180, which is why a negative real value such as -1 reads as
// 180.
double deg(std::complex<double> h) { return std::arg(h) * degreesPerRadian; }

// Smallest useful version-1 trace: three bins, with a bin spacing that agrees with the rest (48000
// / 16384 = 2.9296875). It is parsed anew on each call, so a test may alter its copy freely.
QJsonObject validObject()
{
    return QJsonDocument::fromJson(R"({"format":"orvane-trace","version":1,"name":"A","color":"#ff8a65",
        "visible":false,"measured":"2024-05-01T05:32:05Z",
        "measurement":{"device":"D","reference":"R","mic":"M","micProfile":"P","micCalibration":"C",
                       "sampleRateHz":48000,"fftSize":16384,"averageFrames":4,"delayMs":1.5},
        "data":{"binSpacingHz":2.9296875,"magnitudeDb":[0,-6,6],"phaseDeg":[0,90,-90],"coherence":[1,0.5,0.25]}})")
        .object();
}

// Returns a copy of the object with the key at a dotted path replaced, or removed when the value
// is undefined. "data.phaseDeg" splits at the first dot into "data" and "phaseDeg"; the recursion
// edits the inner object and the caller keeps the siblings of both levels.
QJsonObject withKey(QJsonObject o, const QString& path, const QJsonValue& value)
{
    const int dot = path.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        if (value.isUndefined())
            o.remove(path);
        else
            o.insert(path, value);
        return o;
    }
    const QString head = path.left(dot);
    // value().toObject() yields a copy, so the edited inner object has to be inserted again to
    // take effect. A head that is missing or not an object starts as an empty one.
    o.insert(head, withKey(o.value(head).toObject(), path.mid(dot + 1), value));
    return o;
}

} // namespace

TEST(StoredTrace, RoundTripKeepsEveryFieldWithinItsRoundingStep)
{
    const StoredTrace t = makeTrace(4097);
    StoredTrace back;
    QString message;
    // Going through text, not just the QJsonObject, also covers how numbers are printed and
    // parsed.
    const QByteArray text = QJsonDocument(t.toJson()).toJson(QJsonDocument::Compact);
    ASSERT_TRUE(StoredTrace::fromJson(QJsonDocument::fromJson(text).object(), &back, &message))
        << message.toStdString();
    EXPECT_EQ(back.name, t.name);
    EXPECT_EQ(back.color, t.color);
    EXPECT_EQ(back.visible, t.visible);
    EXPECT_EQ(back.measured, t.measured);
    EXPECT_EQ(back.device, t.device);
    EXPECT_EQ(back.reference, t.reference);
    EXPECT_EQ(back.mic, t.mic);
    EXPECT_EQ(back.micProfile, t.micProfile);
    EXPECT_EQ(back.micCalibration, t.micCalibration);
    EXPECT_EQ(back.sampleRateHz, 48000.0);
    EXPECT_EQ(back.fftSize, 16384);
    EXPECT_EQ(back.averageFrames, 12);
    EXPECT_DOUBLE_EQ(back.delayMs, 2.3457);
    EXPECT_EQ(back.binSpacingHz, 2.9296875);
    // The id is not restored from the file; a trace that was just read has none until someone
    // assigns it.
    EXPECT_TRUE(back.id.isEmpty());
    // The sizes must match before the loop, which indexes both traces by the length of the
    // original.
    ASSERT_EQ(back.h.size(), t.h.size());
    ASSERT_EQ(back.coherence.size(), t.coherence.size());
    for (size_t i = 0; i < t.h.size(); ++i) {
        // Each tolerance is half the step the writer rounds to: 0.001 dB, 0.01 degrees and 0.0001
        // for coherence. The tiny extra term absorbs floating-point error from converting to dB
        // and degrees and back.
        ASSERT_NEAR(db(back.h[i]), db(t.h[i]), 0.0005 + 1e-9) << i;
        ASSERT_NEAR(deg(back.h[i]), deg(t.h[i]), 0.005 + 1e-9) << i;
        ASSERT_NEAR(back.coherence[i], t.coherence[i], 0.00005 + 1e-12) << i;
    }
}

// Reads the saved bytes with an independent JSON parser, so an error shared by toJson and fromJson
// cannot hide. Python also tells integers from floats: a rate written as 48000.0 would print
// differently and fail.
TEST(StoredTrace, PythonReadsTheFileAsTheDocumentedObject)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.zvtrace"));
    StoredTrace t = makeTrace(3);
    // Bin 1 is silent and bin 2 infinite; both are written as -300 dB. The phase of positive real
    // infinity is still a finite 0, so only the magnitude of bin 2 and its NaN coherence carry the
    // marker.
    t.h[1] = {0.0, 0.0};
    t.h[2] = {std::numeric_limits<double>::infinity(), 0.0};
    t.coherence[2] = std::numeric_limits<double>::quiet_NaN();
    ASSERT_TRUE(writeBytes(path, QJsonDocument(t.toJson()).toJson(QJsonDocument::Compact)));
    // The script prints only the last character of "saved" and the first word of "app", since the
    // full values change with the time and the program version. The slices skip bin 0, which keeps
    // its fixture value.
    const QString out = python(QStringLiteral(R"(
import json, sys
raw = open(sys.argv[1], 'rb').read()
assert b'\n' not in raw, 'not compact'
o = json.loads(raw.decode('utf-8'))
m, d = o['measurement'], o['data']
print(o['format'], o['version'], o['color'], o['visible'], o['measured'], o['saved'][-1], o['app'].split(' ')[0])
print(m['type'], m['sampleRateHz'], m['fftSize'], m['averageFrames'], m['delayMs'], d['binSpacingHz'])
print(d['magnitudeReference'])
print(d['magnitudeDb'][1:], d['phaseDeg'][1:], d['coherence'][2])
)"), {path});
    EXPECT_EQ(out.toStdString(),
              "orvane-trace 1 #5ab8ff True 2024-05-01T05:32:05Z Z Orvane\n"
              "transfer 48000 16384 12 2.3457 2.9296875\n"
              "dB relative to the reference signal\n"
              "[-300, -300] [0, 0] -300\n");
}

TEST(StoredTrace, WriterMarkersReadBackAsHarmlessValues)
{
    // What the writer marks as not finite, and numbers a damaged file holds,
    // must not come back as a coherence of -300, a phase of -300° or an infinite H.
    QJsonObject o = validObject();
    // Magnitudes are limited to ±300 dB on reading. Without the limit, 1e308 dB would overflow to
    // infinity when converted to a linear factor.
    o = withKey(o, QStringLiteral("data.magnitudeDb"), QJsonArray{-300, 1e308, -1e308, 12.5});
    o = withKey(o, QStringLiteral("data.phaseDeg"), QJsonArray{-300, -300, 45, 1e300});
    // Coherence is limited to 0..1, so -300 becomes 0 and 7 becomes 1.
    o = withKey(o, QStringLiteral("data.coherence"), QJsonArray{-300, 7, 0.5, -0.0});
    StoredTrace t;
    ASSERT_TRUE(StoredTrace::fromJson(o, &t));
    ASSERT_EQ(t.h.size(), 4u);
    EXPECT_NEAR(db(t.h[0]), -300.0, 1e-9);
    EXPECT_NEAR(db(t.h[1]), 300.0, 1e-9);
    EXPECT_NEAR(db(t.h[2]), -300.0, 1e-9);
    EXPECT_NEAR(db(t.h[3]), 12.5, 1e-9);
    // Exact comparison works because a phase read as 0 leaves a positive real value, whose
    // argument is exactly 0.
    EXPECT_EQ(deg(t.h[0]), 0.0);
    EXPECT_EQ(deg(t.h[1]), 0.0);
    EXPECT_NEAR(deg(t.h[2]), 45.0, 1e-9);
    for (const auto& h : t.h)
        EXPECT_TRUE(std::isfinite(h.real()) && std::isfinite(h.imag()));
    EXPECT_EQ(t.coherence, (std::vector<double>{0.0, 1.0, 0.5, 0.0}));
}

// Magnitude and phase are marked independently. The bin 1 + i·infinity has no finite level and
// gets -300 dB, yet its angle is a valid 90 degrees; the NaN bin loses both.
TEST(StoredTrace, WriterRulesForZeroAndNonFiniteBins)
{
    StoredTrace t = makeTrace(4);
    t.h = {{0.0, 0.0}, {std::nan(""), 1.0}, {1.0, std::numeric_limits<double>::infinity()}, {-1.0, 0.0}};
    t.coherence = {std::numeric_limits<double>::infinity(), 0.123456, 0.99995, 1.0};
    const QJsonObject d = t.toJson().value(QLatin1String("data")).toObject();
    const QJsonArray m = d.value(QLatin1String("magnitudeDb")).toArray();
    const QJsonArray p = d.value(QLatin1String("phaseDeg")).toArray();
    const QJsonArray c = d.value(QLatin1String("coherence")).toArray();
    EXPECT_EQ(m, (QJsonArray{-300.0, -300.0, -300.0, 0.0}));
    EXPECT_EQ(p[0].toDouble(), 0.0);
    EXPECT_EQ(p[1].toDouble(), -300.0);
    EXPECT_DOUBLE_EQ(p[2].toDouble(), 90.0);
    EXPECT_DOUBLE_EQ(p[3].toDouble(), 180.0);
    EXPECT_EQ(c[0].toDouble(), -300.0);
    EXPECT_DOUBLE_EQ(c[1].toDouble(), 0.1235);
    EXPECT_DOUBLE_EQ(c[2].toDouble(), 1.0); // half away from zero
}

// A rewrite carries unknown keys through at the top level and inside "measurement", but builds
// "data" anew from the bins, so extra keys there are dropped. "saved" and "app" describe the
// latest write and are replaced, while "measured" stays.
TEST(StoredTrace, KeysOfOtherVersionsSurviveARewrite)
{
    QJsonObject o = validObject();
    o.insert(QStringLiteral("futureTop"), QStringLiteral("kept"));
    o = withKey(o, QStringLiteral("measurement.futureInside"), 42);
    o = withKey(o, QStringLiteral("data.futureData"), QJsonArray{1, 2});
    o.insert(QStringLiteral("saved"), QStringLiteral("2000-01-01T00:00:00Z"));
    o.insert(QStringLiteral("app"), QStringLiteral("Orvane 0.1"));
    StoredTrace t;
    ASSERT_TRUE(StoredTrace::fromJson(o, &t));
    const QJsonObject w = t.toJson();
    EXPECT_EQ(w.value(QLatin1String("futureTop")).toString(), QStringLiteral("kept"));
    EXPECT_EQ(w.value(QLatin1String("measurement")).toObject().value(QLatin1String("futureInside")).toInt(), 42);
    EXPECT_FALSE(w.value(QLatin1String("data")).toObject().contains(QLatin1String("futureData")));
    EXPECT_EQ(w.value(QLatin1String("measured")).toString(), QStringLiteral("2024-05-01T05:32:05Z"));
    EXPECT_NE(w.value(QLatin1String("saved")).toString(), QStringLiteral("2000-01-01T00:00:00Z"));
    EXPECT_NE(w.value(QLatin1String("app")).toString(), QStringLiteral("Orvane 0.1"));
}

TEST(StoredTrace, ANewerVersionIsRewrittenAsReadWithOnlyTheEditedKeys)
{
    QJsonObject o = validObject();
    o.insert(QStringLiteral("version"), 2);
    o = withKey(o, QStringLiteral("data.futureData"), QJsonArray{1, 2});
    // Has more digits than the version-1 writer keeps, so the final comparison fails if the newer
    // data is rounded on the way through.
    o = withKey(o, QStringLiteral("data.magnitudeDb"), QJsonArray{0.1234567, -6, 6});
    StoredTrace t;
    ASSERT_TRUE(StoredTrace::fromJson(o, &t));
    t.name = QStringLiteral("Renamed");
    t.color = QColor(QStringLiteral("#9be15d"));
    t.visible = true;
    t.h[0] = {5.0, 0.0}; // data this version cannot write in the newer form
    QJsonObject expected = o;
    expected.insert(QStringLiteral("name"), QStringLiteral("Renamed"));
    expected.insert(QStringLiteral("color"), QStringLiteral("#9be15d"));
    expected.insert(QStringLiteral("visible"), true);
    // Comparing whole objects also proves that nothing is added: the input has no "saved" or
    // "app", and the version must still be 2.
    EXPECT_EQ(t.toJson(), expected);
}

// Only the format, the version, a positive bin spacing and at least two magnitudes decide whether
// a trace is accepted. Any whole version from 1 up passes, so 2 and 17 are read while 1.5 and "1"
// are refused. A wrong type in the other keys listed here is tolerated.
TEST(StoredTrace, ReaderDefaultsAndRefusals)
{
    struct Case {
        const char* path; // dotted key; the value replaces it (undefined removes it)
        QJsonValue value;
        const char* message; // empty: accepted
    };
    // Must be built as Undefined explicitly: a default QJsonValue is null, which withKey would
    // insert instead of removing the key.
    const QJsonValue gone(QJsonValue::Undefined);
    const Case cases[] = {
        {"format", gone, "not an Orvane trace"},
        {"format", 1, "not an Orvane trace"},
        {"format", "Orvane-Trace", "not an Orvane trace"},
        {"format", "orvane-mic", "not an Orvane trace"},
        {"version", gone, "unknown version"},
        {"version", 0, "unknown version"},
        {"version", -1, "unknown version"},
        {"version", "1", "unknown version"},
        {"version", 1.5, "unknown version"},
        {"version", 2, ""},
        {"version", 17, ""},
        {"data", gone, "no data"},
        {"data", "x", "no data"},
        {"data.binSpacingHz", 0, "no data"},
        {"data.binSpacingHz", -2.9, "no data"},
        {"data.binSpacingHz", gone, "no data"},
        {"data.binSpacingHz", "2.9", "no data"},
        {"data.magnitudeDb", QJsonArray{}, "no data"},
        {"data.magnitudeDb", QJsonArray{3}, "no data"},
        {"data.magnitudeDb", 3, "no data"},
        {"data.magnitudeDb", QJsonObject{{"0", 1}, {"1", 2}}, "no data"},
        {"name", 5, ""},
        {"color", true, ""},
        {"visible", "false", ""},
        {"measured", 1714541525, ""},
        {"measurement", QJsonArray{1}, ""},
        {"measurement.fftSize", "16384", ""},
        {"measurement.sampleRateHz", QJsonValue::Null, ""},
        {"measurement.mic", QJsonArray{}, ""},
        {"data.phaseDeg", "0,90", ""},
        {"data.coherence", QJsonObject{}, ""},
    };
    for (const Case& c : cases) {
        const QJsonObject o = withKey(validObject(), QString::fromLatin1(c.path), c.value);
        StoredTrace target;
        target.name = QStringLiteral("untouched");
        QString message;
        const bool ok = StoredTrace::fromJson(o, &target, &message);
        SCOPED_TRACE(c.path);
        if (*c.message) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(message.toStdString(), c.message);
            // A refusal must leave the target as it was, so a caller can pass a trace that is
            // already in use.
            EXPECT_EQ(target.name, QStringLiteral("untouched"));
            EXPECT_TRUE(target.h.empty());
            EXPECT_FALSE(StoredTrace::fromJson(o, &target, nullptr)); // no message pointer is fine
        } else {
            ASSERT_TRUE(ok) << message.toStdString();
            // Holds even when phase or coherence has the wrong type, because the magnitudes alone
            // set the number of bins.
            EXPECT_EQ(target.h.size(), target.coherence.size());
            EXPECT_GE(target.h.size(), 2u);
        }
    }
}

TEST(StoredTrace, MistypedOptionalKeysTakeTheirDefaults)
{
    QJsonObject o = validObject();
    for (const char* key : {"name", "color", "visible", "measured"})
        o.insert(QString::fromLatin1(key), QJsonArray{1});
    // Replaces the whole measurement object. Numbers in strings are not converted, and an FFT size
    // of 1.5 counts as invalid and gives 0 instead of being cut to 1.
    o.insert(QStringLiteral("measurement"), QJsonObject{{"mic", 3}, {"sampleRateHz", "48000"}, {"fftSize", 1.5},
                                                         {"averageFrames", true}, {"delayMs", "2"}});
    StoredTrace t;
    ASSERT_TRUE(StoredTrace::fromJson(o, &t));
    EXPECT_TRUE(t.name.isEmpty()); // name falls back to mic, which is empty too
    EXPECT_EQ(t.color, QColor(QStringLiteral("#2ed3bf")));
    EXPECT_TRUE(t.visible);
    EXPECT_FALSE(t.measured.isValid());
    EXPECT_EQ(t.sampleRateHz, 0.0);
    EXPECT_EQ(t.fftSize, 0);
    EXPECT_EQ(t.averageFrames, 0);
    EXPECT_EQ(t.delayMs, 0.0);

    o = validObject();
    o.insert(QStringLiteral("name"), QString());
    o.insert(QStringLiteral("color"), QStringLiteral("not a colour"));
    // Reads into the trace already filled above, so values from the earlier read must be
    // overwritten.
    ASSERT_TRUE(StoredTrace::fromJson(o, &t));
    EXPECT_EQ(t.name, QStringLiteral("M"));
    EXPECT_EQ(t.color, QColor(QStringLiteral("#2ed3bf")));
}

// The magnitude array fixes the bin count at three. Missing entries at the end become phase 0 and
// coherence 1, surplus entries are ignored, and an entry that is present but not a number becomes
// 0 in both arrays. So a short coherence array means full coherence, but a null inside it means
// none.
TEST(StoredTrace, ArraysOfOtherLengthsAndNullElements)
{
    struct Case {
        QJsonArray phase;
        QJsonArray coherence;
        std::vector<double> degrees;
        std::vector<double> coh;
    };
    const Case cases[] = {
        {{}, {}, {0, 0, 0}, {1, 1, 1}},
        {{90}, {0.5}, {90, 0, 0}, {0.5, 1, 1}},
        {{10, 20, 30, 40, 50}, {0.1, 0.2, 0.3, 0.4}, {10, 20, 30}, {0.1, 0.2, 0.3}},
        {{QJsonValue::Null, "x", 30}, {QJsonValue::Null, true, 0.3}, {0, 0, 30}, {0, 0, 0.3}},
    };
    for (const Case& c : cases) {
        QJsonObject o = withKey(validObject(), QStringLiteral("data.phaseDeg"), c.phase);
        o = withKey(o, QStringLiteral("data.coherence"), c.coherence);
        // The null magnitude reads as 0 dB, a factor of 1, so the phase of that bin can still be
        // measured.
        o = withKey(o, QStringLiteral("data.magnitudeDb"), QJsonArray{QJsonValue::Null, 20, 0});
        StoredTrace t;
        ASSERT_TRUE(StoredTrace::fromJson(o, &t));
        ASSERT_EQ(t.h.size(), 3u);
        EXPECT_NEAR(db(t.h[0]), 0.0, 1e-9);
        EXPECT_NEAR(db(t.h[1]), 20.0, 1e-9);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(deg(t.h[i]), c.degrees[i], 1e-9) << i;
        EXPECT_EQ(t.coherence, c.coh);
    }
}

TEST(StoredTrace, AMillionBinsReadBack)
{
    const StoredTrace t = makeTrace(1000000, 0.024);
    const QByteArray text = QJsonDocument(t.toJson()).toJson(QJsonDocument::Compact);
    StoredTrace back;
    ASSERT_TRUE(StoredTrace::fromJson(QJsonDocument::fromJson(text).object(), &back));
    ASSERT_EQ(back.h.size(), 1000000u);
    // Checks the last bin with slightly more than the 0.0005 dB rounding error.
    EXPECT_NEAR(db(back.h[999999]), db(t.h[999999]), 0.0006);
    // A version-1 trace does not keep a second copy of its data.
    EXPECT_FALSE(back.extra.contains(QLatin1String("data")));
}

// The loss is kept to a tenth of a millisecond, so 213.33333 is stored as 213.3, while the block
// counts stay exact. Writing it does not raise the file version, which the script prints last.
TEST(StoredTrace, LostAudioGoesIntoTheFileAndComesBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.zvtrace"));
    StoredTrace t = makeTrace(8);
    t.audioLost.ms = 213.33333;
    t.audioLost.blocks = 20;
    t.audioLost.driverBlocks = 3;
    ASSERT_TRUE(writeBytes(path, QJsonDocument(t.toJson()).toJson(QJsonDocument::Compact)));
    const QString out = python(QStringLiteral(R"(
import json, sys
o = json.loads(open(sys.argv[1], 'rb').read().decode('utf-8'))
l = o['measurement']['audioLost']
print(l['ms'], l['blocks'], l['driverBlocks'], o['version'])
)"), {path});
    EXPECT_EQ(out.toStdString(), "213.3 20 3 1\n");

    StoredTrace back;
    ASSERT_TRUE(StoredTrace::fromJson(t.toJson(), &back));
    EXPECT_DOUBLE_EQ(back.audioLost.ms, 213.3);
    EXPECT_EQ(back.audioLost.blocks, 20u);
    EXPECT_EQ(back.audioLost.driverBlocks, 3u);

    // A loss that is gone (a read trace given a clean result) leaves no key behind.
    back.audioLost = {};
    // Unknown measurement keys are carried through a rewrite, so audioLost must not be treated as
    // one of them, or the old loss would reappear here.
    const QJsonObject clean = back.toJson();
    EXPECT_FALSE(clean.value(QLatin1String("measurement")).toObject().contains(QLatin1String("audioLost")));
}

TEST(StoredTrace, WithoutLossTheFileHasNoKeyAndOlderFilesReadAsNoLossKnown)
{
    const StoredTrace t = makeTrace(8);
    EXPECT_FALSE(t.toJson().value(QLatin1String("measurement")).toObject().contains(QLatin1String("audioLost")));
    StoredTrace back;
    ASSERT_TRUE(StoredTrace::fromJson(validObject(), &back));
    EXPECT_FALSE(back.audioLost.any());
}

// Each of the three fields is judged alone, so one bad value does not discard the others. Negative
// or mistyped values become 0, fractions of a block are cut (2.7 gives 2), and huge values stop at
// 1e12 ms or 2^53 blocks, the limit up to which a double holds every integer exactly.
TEST(StoredTrace, ADamagedLossIsReadAsFarAsItIsSoundAndNeverRefusesTheTrace)
{
    struct Case {
        const char* json; // the value of measurement.audioLost
        double ms;
        std::uint64_t blocks, driverBlocks;
    };
    const Case cases[] = {
        {R"("lots")", 0, 0, 0},
        {R"([1,2,3])", 0, 0, 0},
        {R"(null)", 0, 0, 0},
        {R"({})", 0, 0, 0},
        {R"({"ms":"12","blocks":"3","driverBlocks":true})", 0, 0, 0},
        {R"({"ms":-5,"blocks":-2,"driverBlocks":-1})", 0, 0, 0},
        {R"({"ms":1e308,"blocks":1e300,"driverBlocks":2.7})", 1e12, 9007199254740992ull, 2},
        {R"({"ms":40.5,"blocks":4})", 40.5, 4, 0},
        {R"({"driverBlocks":7,"other":1})", 0, 0, 7},
    };
    for (const Case& c : cases) {
        // Wrapped in an object because a QJsonDocument holds an object or an array, not a bare
        // string or null.
        const QByteArray doc = QByteArray(R"({"v":)") + c.json + '}';
        QJsonParseError error;
        const QJsonValue value = QJsonDocument::fromJson(doc, &error).object().value(QLatin1String("v"));
        // Guards the table itself: text that fails to parse would give an undefined value, withKey
        // would then remove the key, and a case expecting zeros would pass without testing
        // anything.
        ASSERT_EQ(error.error, QJsonParseError::NoError) << c.json;
        StoredTrace back;
        ASSERT_TRUE(StoredTrace::fromJson(withKey(validObject(), QStringLiteral("measurement.audioLost"), value), &back))
            << c.json;
        EXPECT_EQ(back.audioLost.ms, c.ms) << c.json;
        EXPECT_EQ(back.audioLost.blocks, c.blocks) << c.json;
        EXPECT_EQ(back.audioLost.driverBlocks, c.driverBlocks) << c.json;
        ASSERT_EQ(back.h.size(), 3u);
    }
}
