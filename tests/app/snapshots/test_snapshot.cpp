// The .zvsnap record: round trips, the packed arrays against Python's base64
// and numpy, refusals and damage read around.
#include "app/snapshots/snapshot.h"
#include "support/pyref.h"
#include "support/qt_print.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>

using zv::app::Snapshot;
using zv::app::SplReading;
using Trace = zv::app::SpectrumView::Trace;

namespace {

// Marks a missing value. It is unequal even to itself, so the tests compare bits or use isnan.
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// Every optional field differs from its default here, so a key that is not written or not read
// shows up in the comparison. The levels include NaN, infinity and -1e-38, which is below the
// smallest normal float; they survive only if the bits are stored as they are.
Trace bandTrace()
{
    Trace t;
    t.name = QStringLiteral("Mic <1> & \"2\"");
    t.color = QColor(10, 20, 30, 100); // alpha is not kept
    t.bands = true;
    t.hz = {0.0f, 31.5f, 63.0f, 125.0f};
    t.lo = {0.0f, 28.0f, 56.0f, 112.0f};
    t.hi = {28.0f, 56.0f, 112.0f, 224.0f};
    t.db = {-3.25f, kNan, std::numeric_limits<float>::infinity(), -1e-38f};
    t.emphasised = true;
    t.points = true;
    t.wrap = true;
    t.fill = false;
    t.secondary = true; // never stored
    t.weight = {0.0f, 0.5f, 1.0f, 0.25f};
    return t;
}

// The frequencies rise from 0 Hz, as the reader demands. The levels stay between about -52.3 and
// -27.7 and are not round numbers, so a detour over shortened decimal text would change them.
Trace plainTrace(const QString& name, size_t n)
{
    Trace t;
    t.name = name;
    t.color = QColor(QStringLiteral("#2ed3bf"));
    for (size_t i = 0; i < n; ++i) {
        t.hz.push_back(float(i) * 1.4648f);
        t.db.push_back(-40.0f + std::sin(float(i)) * 12.345f);
    }
    return t;
}

// Comparing floats directly would fail for NaN and would take -0 for 0. The bit patterns tell
// exactly whether a value came back unchanged.
std::vector<quint32> bits(const std::vector<float>& v)
{
    std::vector<quint32> b;
    for (float f : v)
        b.push_back(std::bit_cast<quint32>(f));
    return b;
}

// The order matters: a is the curve as made and b the one read back. The colour is expected opaque
// and secondary false, whatever a holds.
void expectSameTrace(const Trace& a, const Trace& b)
{
    EXPECT_EQ(a.name, b.name);
    QColor opaque = a.color;
    opaque.setAlpha(255);
    EXPECT_EQ(opaque, b.color);
    EXPECT_EQ(a.bands, b.bands);
    EXPECT_EQ(bits(a.hz), bits(b.hz));
    EXPECT_EQ(bits(a.lo), bits(b.lo));
    EXPECT_EQ(bits(a.hi), bits(b.hi));
    EXPECT_EQ(bits(a.db), bits(b.db));
    EXPECT_EQ(a.emphasised, b.emphasised);
    EXPECT_EQ(a.points, b.points);
    EXPECT_EQ(a.wrap, b.wrap);
    EXPECT_EQ(a.fill, b.fill);
    EXPECT_FALSE(b.secondary);
    EXPECT_EQ(bits(a.weight), bits(b.weight));
}

// Other tests rely on this content: the Python check on the plain curve of 300 points at index 0
// and the band curve at 1, the damage test on the single magnitude curve, and the version test on
// the name.
Snapshot fullSnapshot()
{
    Snapshot s;
    s.id = QStringLiteral("written-id");
    s.name = QStringLiteral("Stage left");
    s.taken = QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53), Qt::UTC);
    s.settings = QJsonObject{{QStringLiteral("rta/fftSize"), 16384}, {QStringLiteral("ui/screen"), QStringLiteral("transfer")}};
    s.spectrumTraces = {plainTrace(QStringLiteral("Mic 1"), 300), bandTrace()};
    s.spectrumReference = {plainTrace(QStringLiteral("Ref"), 5)};
    s.spectrumUnit = QStringLiteral("dB SPL");
    s.transferMagnitude = {plainTrace(QStringLiteral("Mic 1"), 7)};
    Trace phase = plainTrace(QStringLiteral("Mic 1"), 7);
    phase.wrap = true;
    s.transferPhase = {phase};
    s.transferCoherence = {plainTrace(QStringLiteral("Mic 1"), 7)};
    // The second reading is NaN, which JSON numbers cannot express, so it has to travel as null.
    s.spl = {{QStringLiteral("Mic 1|LAeq"), QStringLiteral("LAeq"), 94.25, QStringLiteral("dB SPL")},
             {QStringLiteral("Mic 1|LCpeak"), QStringLiteral("LCpeak"), std::nan(""), QStringLiteral("dBFS")}};
    s.reportKinds = {0, 1, 2};
    return s;
}

// The id is set on the target before reading, since the file does not supply it and fromJson
// leaves it alone.
Snapshot throughFile(const Snapshot& s, const QString& id = QStringLiteral("reader-id"))
{
    const QByteArray bytes = QJsonDocument(s.toJson()).toJson(QJsonDocument::Compact);
    Snapshot back;
    back.id = id;
    QString error;
    EXPECT_TRUE(Snapshot::fromJson(QJsonDocument::fromJson(bytes).object(), &back, &error)) << error.toStdString();
    return back;
}

} // namespace

TEST(SnapshotFile, RoundTripKeepsEveryFieldButIdAndSecondary)
{
    const Snapshot s = fullSnapshot();
    const Snapshot b = throughFile(s);
    EXPECT_EQ(b.id, QStringLiteral("reader-id"));
    EXPECT_EQ(b.name, s.name);
    EXPECT_EQ(b.taken, s.taken);
    // QDateTime compares points in time, so the equality above would also hold for a local time.
    // This checks that it comes back as UTC.
    EXPECT_EQ(b.taken.timeSpec(), Qt::UTC);
    EXPECT_EQ(b.settings, s.settings);
    EXPECT_EQ(b.spectrumUnit, s.spectrumUnit);
    const QList<QList<Trace>> lists = {s.spectrumTraces, s.spectrumReference, s.transferMagnitude,
                                       s.transferPhase, s.transferCoherence};
    const QList<QList<Trace>> backLists = {b.spectrumTraces, b.spectrumReference, b.transferMagnitude,
                                           b.transferPhase, b.transferCoherence};
    for (qsizetype l = 0; l < lists.size(); ++l) {
        // Fatal, because the loop below uses the same index in both lists.
        ASSERT_EQ(lists[l].size(), backLists[l].size()) << l;
        for (qsizetype i = 0; i < lists[l].size(); ++i)
            expectSameTrace(lists[l][i], backLists[l][i]);
    }
    ASSERT_EQ(b.spl.size(), 2);
    EXPECT_EQ(b.spl[0].key, s.spl[0].key);
    EXPECT_EQ(b.spl[0].label, s.spl[0].label);
    EXPECT_EQ(b.spl[0].value, 94.25);
    EXPECT_EQ(b.spl[0].unit, s.spl[0].unit);
    EXPECT_TRUE(std::isnan(b.spl[1].value));
    EXPECT_EQ(b.reportKinds, s.reportKinds);

    // A NaN reading is written back as null, every key is present even when empty.
    const QJsonObject again = b.toJson();
    EXPECT_TRUE(again.value("spl").toArray().at(1).toObject().value("value").isNull());
    const QJsonObject empty = Snapshot().toJson();
    for (const char* key : {"format", "version", "name", "taken", "settings", "spectrum", "transfer", "spl", "reportKinds"})
        EXPECT_TRUE(empty.contains(QLatin1String(key))) << key;
    // A snapshot without a time writes an empty string, so the key is still there.
    EXPECT_EQ(empty.value("taken").toString(), QString());
    EXPECT_TRUE(empty.value("transfer").toObject().contains("coherence"));
}

TEST(SnapshotFile, CurveKeysAreWrittenOnlyWhenTheyDifferFromTheDefault)
{
    const QJsonObject plain = zv::app::traceToJson(plainTrace(QStringLiteral("a"), 3));
    // QJsonObject returns its keys sorted, so the lists can be compared without regard to the
    // order of writing.
    EXPECT_EQ(plain.keys(), (QStringList{"color", "db", "hz", "name"}));
    EXPECT_EQ(plain.value("color").toString(), QStringLiteral("#2ed3bf"));
    const QJsonObject all = zv::app::traceToJson(bandTrace());
    // All twelve keys; secondary is set in this curve and still missing from the list.
    EXPECT_EQ(all.keys(), (QStringList{"bands", "color", "db", "emphasised", "fill", "hi", "hz", "lo", "name", "points", "weight", "wrap"}));
    EXPECT_EQ(all.value("fill"), QJsonValue(false));
}

TEST(SnapshotFile, PackedArraysMatchPythonBase64AndNumpy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.zvsnap"));
    const Snapshot s = fullSnapshot();
    {
        // The inner scope closes the file, so its bytes are on disk before Python opens it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(s.toJson()).toJson(QJsonDocument::Compact));
    }
    // Python reads the file with json and unpacks with base64 and '<f4':
    // the first spectrum curve's hz then db, then the band curve's db bits.
    const std::string script =
        "import json, base64\n"
        "raw = open('" + path.toStdString() + "', 'rb').read()\n"
        "assert b'\": ' not in raw and b'\", ' not in raw and b'\\n' not in raw\n"
        "d = json.loads(raw)\n"
        "assert list(d.keys()) == sorted(d.keys())\n"
        "assert d['format'] == 'orvane-snapshot' and d['version'] == 1 and d['taken'] == '2025-03-14T09:26:53Z'\n"
        "t = d['spectrum']['traces']\n"
        "hz = np.frombuffer(base64.b64decode(t[0]['hz'], validate=True), dtype='<f4')\n"
        "db = np.frombuffer(base64.b64decode(t[0]['db'], validate=True), dtype='<f4')\n"
        "bb = np.frombuffer(base64.b64decode(t[1]['db'], validate=True), dtype='<u4')\n"
        "np.concatenate([hz.astype(np.float64), db.astype(np.float64), bb.astype(np.float64)]).tofile(sys.argv[2])\n";
    // The script does not use the input of one zero; it reads the snapshot by its path and returns
    // one flat list. The band levels are read as unsigned integers, because a 32-bit integer fits
    // exactly in a double, while a NaN would not show its bits.
    const std::vector<double> got = zv::test::pythonRef(script, {0.0});
    const Trace& t0 = s.spectrumTraces[0];
    const std::vector<quint32> bandBits = bits(s.spectrumTraces[1].db);
    // 300 frequencies, 300 levels and 4 bit patterns make 604 values, found at offsets 0, 300 and
    // 600.
    ASSERT_EQ(got.size(), t0.hz.size() * 2 + bandBits.size());
    for (size_t i = 0; i < t0.hz.size(); ++i) {
        // A float widened to double and narrowed again is the same number, so exact equality is
        // right here.
        EXPECT_EQ(float(got[i]), t0.hz[i]);
        EXPECT_EQ(float(got[t0.hz.size() + i]), t0.db[i]);
    }
    for (size_t i = 0; i < bandBits.size(); ++i)
        EXPECT_EQ(quint32(got[2 * t0.hz.size() + i]), bandBits[i]) << i;
}

TEST(SnapshotFile, PackedStringsDecodeLeniently)
{
    // 10 bytes: two values and a dropped remainder; stray characters skipped.
    const QByteArray ten = QByteArray::fromHex("0000803f000000c00102");
    // Little-endian, 0000803f is 1.0 and 000000c0 is -2.0. The last two bytes do not make up a
    // float and are dropped.
    EXPECT_EQ(zv::app::floatsFromBase64(QString::fromLatin1(ten.toBase64())), (std::vector<float>{1.0f, -2.0f}));
    QString noisy = QString::fromLatin1(ten.toBase64());
    // Position 3 lies inside the first group of four characters, so the decoder must skip the
    // strays without losing its place in the group.
    noisy.insert(3, QStringLiteral(" \n*"));
    EXPECT_EQ(zv::app::floatsFromBase64(noisy), (std::vector<float>{1.0f, -2.0f}));
    // A value that is not a string gives an empty array and no error.
    EXPECT_TRUE(zv::app::floatsFromBase64(QJsonValue(12)).empty());
    EXPECT_TRUE(zv::app::floatsFromBase64(QJsonValue()).empty());
    EXPECT_EQ(zv::app::floatsToBase64({}), QString());
}

// A curve is kept only if its arrays agree in length and its frequencies are finite, not negative
// and not falling. Any other is left out on its own, without harm to its neighbours.
TEST(SnapshotFile, OnlyConsistentAscendingCurvesAreRead)
{
    const auto packed = [](std::vector<float> v) { return zv::app::floatsToBase64(v); };
    const QJsonObject good{{"name", "good"}, {"color", "#ff0000"}, {"hz", packed({0, 10, 20})}, {"db", packed({1, 2, 3})}};
    // One changed curve and whether the reader should keep it; what names the case in a failure
    // message.
    struct Case {
        const char* what;
        QJsonObject curve;
        bool kept;
    };
    // Starts from the good curve and overwrites the given keys, so each case differs only in what
    // it lists.
    const auto with = [&](std::initializer_list<std::pair<const char*, QJsonValue>> changes) {
        QJsonObject o = good;
        for (const auto& [k, v] : changes)
            o.insert(QLatin1String(k), v);
        return o;
    };
    const Case cases[] = {
        {"a good curve, 0 Hz included", good, true},
        {"db one value short", with({{"db", packed({1, 2})}}), false},
        {"no hz at all", with({{"hz", QJsonValue()}, {"db", QJsonValue()}}), false},
        {"bands without lo", with({{"bands", true}, {"hi", packed({5, 15, 25})}}), false},
        {"bands with both edges", with({{"bands", true}, {"lo", packed({0, 5, 15})}, {"hi", packed({5, 15, 25})}}), true},
        {"lo ignored without bands", with({{"lo", packed({1})}}), true},
        {"weight of another length", with({{"weight", packed({1, 1})}}), false},
        {"weight as long as hz", with({{"weight", packed({1, 0, 1})}}), true},
        {"falling frequencies", with({{"hz", packed({0, 20, 10})}}), false},
        {"equal neighbours", with({{"hz", packed({10, 10, 20})}}), true},
        {"a NaN frequency", with({{"hz", packed({0, kNan, 20})}}), false},
        {"an infinite frequency", with({{"hz", packed({0, 10, std::numeric_limits<float>::infinity()})}}), false},
        {"a negative frequency", with({{"hz", packed({-1, 10, 20})}}), false},
        {"hz not a string", with({{"hz", QJsonArray{0, 10, 20}}}), false},
    };
    for (const auto& c : cases) {
        // The case stands between two good curves, with a bare number beside it. The number is
        // dropped each time, so 3 curves remain if the case is kept and 2 if not.
        const QList<Trace> read = zv::app::tracesFromJson(QJsonArray{good, c.curve, QJsonValue(7), good});
        EXPECT_EQ(read.size(), c.kept ? 3 : 2) << c.what;
    }
    // A single curve that is not inside an array is not taken for a list of one.
    EXPECT_TRUE(zv::app::tracesFromJson(QJsonValue(good)).isEmpty());

    const Trace plain = zv::app::traceFromJson(good);
    // These are the values for keys missing from the file. Fill is the one flag that is on by
    // default, so the writer has to store it when it is off.
    EXPECT_TRUE(plain.fill);
    EXPECT_FALSE(plain.bands || plain.points || plain.wrap || plain.emphasised || plain.secondary);
    EXPECT_TRUE(plain.lo.empty());
    EXPECT_EQ(plain.color, QColor(255, 0, 0));
    EXPECT_FALSE(zv::app::traceFromJson(with({{"fill", false}})).fill);
    // An unreadable colour leaves the colour invalid.
    EXPECT_FALSE(zv::app::traceFromJson(with({{"color", "not a colour"}})).color.isValid());
}

TEST(SnapshotFile, OtherFilesAndNewerVersionsAreRefusedAndChangeNothing)
{
    const QJsonObject base = fullSnapshot().toJson();
    const QString notOurs = QStringLiteral("This is not an Orvane snapshot.");
    const QString newer = QStringLiteral("The snapshot was saved by a newer version of Orvane.");
    // An undefined format or version means that the key is left out of the file.
    struct Case {
        const char* what;
        QJsonValue format;
        QJsonValue version;
        QString error; // empty: read
    };
    // Only a number of 2 or more counts as newer. A missing, textual, zero, negative or fractional
    // version such as 1.5 is still read, and 1e300 must be refused although it fits no integer
    // type.
    const Case cases[] = {
        {"version 1", "orvane-snapshot", 1, {}},
        {"no version", "orvane-snapshot", QJsonValue(QJsonValue::Undefined), {}},
        {"version 0", "orvane-snapshot", 0, {}},
        {"version -1", "orvane-snapshot", -1, {}},
        {"version as text", "orvane-snapshot", "2", {}},
        {"fractional version", "orvane-snapshot", 1.5, {}},
        {"version 2", "orvane-snapshot", 2, newer},
        {"version 2.0", "orvane-snapshot", 2.0, newer},
        {"a huge version", "orvane-snapshot", 1e300, newer},
        {"no format", QJsonValue(QJsonValue::Undefined), 1, notOurs},
        {"format in other case", "Orvane-Snapshot", 1, notOurs},
        {"format as a number", 1, 1, notOurs},
        {"our report file", "orvane-snapshot-report", 1, notOurs},
        {"a microphone file", "orvane-mic", 1, notOurs},
    };
    for (const auto& c : cases) {
        // Both keys are removed first, so that a case with an undefined value really lacks the
        // key.
        QJsonObject json = base;
        json.remove("format");
        json.remove("version");
        if (!c.format.isUndefined())
            json.insert("format", c.format);
        if (!c.version.isUndefined())
            json.insert("version", c.version);
        Snapshot out;
        out.id = QStringLiteral("keep");
        out.name = QStringLiteral("untouched");
        // The preset text shows that a successful read leaves the error string alone.
        QString error = QStringLiteral("none");
        const bool ok = Snapshot::fromJson(json, &out, &error);
        EXPECT_EQ(ok, c.error.isEmpty()) << c.what;
        if (ok) {
            EXPECT_EQ(out.name, QStringLiteral("Stage left")) << c.what;
            EXPECT_EQ(error, QStringLiteral("none")) << c.what;
        } else {
            EXPECT_EQ(error, c.error) << c.what;
            // On refusal the target keeps what it had, so a caller can go on using it.
            EXPECT_EQ(out.name, QStringLiteral("untouched")) << c.what;
            EXPECT_TRUE(out.spectrumTraces.isEmpty()) << c.what;
        }
        EXPECT_EQ(out.id, QStringLiteral("keep")) << c.what;
        // The outcome must not depend on whether the caller wants the message.
        EXPECT_EQ(Snapshot::fromJson(json, &out, nullptr), ok) << c.what;
    }
}

TEST(SnapshotFile, DamageInsideIsReadAround)
{
    QJsonObject json = fullSnapshot().toJson();
    // Only 0 and 2 are kept: 5 and -1 are out of range, 2.5 is no whole number and "1" is text.
    json.insert("reportKinds", QJsonArray{0, 5, -1, 2, 2.5, "1"});
    // Of these six entries, the one with an empty key, the one without a key and the bare number
    // are dropped. A value of null or text does not cost the entry its place; it is read as NaN.
    json.insert("spl", QJsonArray{QJsonObject{{"key", "a|LAF"}, {"label", "LAF"}, {"value", QJsonValue::Null}},
                                  QJsonObject{{"key", ""}, {"value", 3}},
                                  QJsonObject{{"label", "no key"}, {"value", 3}},
                                  QJsonObject{{"key", "b|LZF"}, {"value", "80"}},
                                  QJsonValue(4),
                                  QJsonObject{{"key", "c|LCF"}, {"value", 81.5}}});
    json.insert("settings", QJsonArray{1});
    json.insert("taken", "yesterday");
    // The spectrum is damaged as a whole, yet the transfer curves beside it must still be read.
    json.insert("spectrum", 3);
    json.insert("someday", "ignored");
    Snapshot s;
    ASSERT_TRUE(Snapshot::fromJson(json, &s, nullptr));
    EXPECT_EQ(s.reportKinds, (QList<int>{0, 2}));
    ASSERT_EQ(s.spl.size(), 3);
    EXPECT_TRUE(std::isnan(s.spl[0].value));
    EXPECT_TRUE(std::isnan(s.spl[1].value));
    EXPECT_EQ(s.spl[2].value, 81.5);
    EXPECT_TRUE(s.settings.isEmpty());
    EXPECT_FALSE(s.taken.isValid());
    EXPECT_TRUE(s.spectrumTraces.isEmpty());
    EXPECT_EQ(s.transferMagnitude.size(), 1);
    // An unknown key is accepted when reading but does not survive saving again.
    EXPECT_FALSE(s.toJson().contains("someday"));
    EXPECT_TRUE(s.toJson().value("spl").toArray().at(0).toObject().value("value").isNull());
}

TEST(SnapshotFile, TakenIsWrittenInUtcWholeSeconds)
{
    Snapshot s;
    // Berlin is two hours ahead of UTC in July, so 10:00:00.750 becomes 08:00:00Z. The 750 ms are
    // cut off; rounding would give 08:00:01Z.
    const QDateTime local(QDate(2025, 7, 1), QTime(10, 0, 0, 750), QTimeZone(QByteArrayLiteral("Europe/Berlin")));
    s.taken = local;
    EXPECT_EQ(s.toJson().value("taken").toString(), QStringLiteral("2025-07-01T08:00:00Z"));
    s.taken = QDateTime();
    EXPECT_EQ(s.toJson().value("taken").toString(), QString());
}

// Settings and a unit are not measured content. Phase and coherence do not count on their own
// either; for the transfer function the magnitude decides.
TEST(SnapshotFile, EmptyMeansNothingButSettings)
{
    Snapshot s;
    s.settings = QJsonObject{{"a", 1}};
    s.spectrumUnit = QStringLiteral("dBFS");
    EXPECT_TRUE(s.isEmpty());
    s.transferPhase = {plainTrace("p", 3)};
    s.transferCoherence = {plainTrace("c", 3)};
    EXPECT_TRUE(s.isEmpty());
    // Each change is made to a fresh snapshot, so each of the five fields must be enough by
    // itself.
    const auto filled = [](auto change) {
        Snapshot x;
        change(x);
        return !x.isEmpty();
    };
    EXPECT_TRUE(filled([](Snapshot& x) { x.spectrumTraces = {plainTrace("a", 1)}; }));
    EXPECT_TRUE(filled([](Snapshot& x) { x.spectrumReference = {plainTrace("a", 1)}; }));
    EXPECT_TRUE(filled([](Snapshot& x) { x.transferMagnitude = {plainTrace("a", 1)}; }));
    EXPECT_TRUE(filled([](Snapshot& x) { x.spl = {SplReading{"a|LAF", "LAF", 1.0, "dBFS"}}; }));
    EXPECT_TRUE(filled([](Snapshot& x) { x.reportKinds = {3}; }));
}
