/*
 * Checks how a measurement session is written to a file, read back and applied to the settings and
 * the trace library. session::build() gathers both into a JSON object and writeFile() stores it;
 * readFile() checks a file and fills a SessionFile without touching settings or traces, and
 * apply() then changes them. The tests share the application's one settings store and its trace
 * folder on disk, which the fixture empties before and after each test. Files come from a real
 * save, from objects put together by hand, or from raw bytes meant to be refused.
 */
#include "app/shell/measurement_settings.h"
#include "app/window/session.h"
#include "app/spectrum/trace_library.h"
#include "app/spectrum/trace_fixtures.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zv::app;

namespace {

// Every test starts with an empty settings store and an empty trace folder.
class Session : public ::testing::Test {
protected:
    // The store and the folder are shared by whatever runs under the same application name, so
    // these tests must not run side by side.
    void SetUp() override
    {
        QSettings().clear();
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/traces").removeRecursively();
    }
    // Clears again at the end, so the last test leaves nothing behind for other fixtures.
    void TearDown() override { SetUp(); }

    // The id and the visibility are set here because the tests follow traces by these two; the
    // seed tells the contents apart.
    static StoredTrace trace(unsigned seed, const QString& id, bool visible)
    {
        StoredTrace t = zv::test::makeTrace(16, 2.9296875, seed);
        t.id = id;
        t.visible = visible;
        return t;
    }

    // The form of a trace in a session file: the id stands beside the trace, not inside it.
    static QJsonObject entry(const StoredTrace& t) { return QJsonObject{{"id", t.id}, {"trace", t.toJson()}}; }

    static QStringList ids(const TraceLibrary& lib)
    {
        QStringList out;
        for (const StoredTrace& t : lib.traces())
            out << t.id;
        return out;
    }
    static QStringList shown(const TraceLibrary& lib)
    {
        QStringList out;
        for (const StoredTrace& t : lib.traces())
            if (t.visible)
                out << t.id;
        return out;
    }

    QTemporaryDir dir;
};

} // namespace

// Decides which settings travel with a session. An input's name and role do, but its mic and
// colour stay with the computer, as do the audio device keys and the language. Case counts:
// "rta/fftSize" is in and "RTA/x" is out.
TEST_F(Session, KeysOfAMeasurement)
{
    const struct {
        const char* key;
        bool in;
    } cases[] = {
        {"rta/fftSize", true},       {"transfer/average", true}, {"impulse/length", true},
        {"spl/weighting", true},     {"custom/x", true},         {"ui/mode", true},
        {"inputs/2/name", true},     {"inputs/2/role", true},    {"inputs/2/mic", false},
        {"inputs/2/color", false},   {"audio/sampleRate", false}, {"audio/api", false},
        {"ui/language", false},      {"RTA/x", false},           {"inputs/name", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isMeasurementSettingKey(c.key), c.in) << c.key;
}

TEST_F(Session, SavedFileReadByPython)
{
    {
        QSettings s;
        s.setValue("rta/fftSize", 16384);
        // The length is given because the first byte is zero, which would otherwise end the text
        // at once. Four raw bytes and the four of " raw" make 8.
        s.setValue("transfer/state", QByteArray("\x00\x01\xfe\xff raw", 8));
        s.setValue("inputs/1/name", "Front left");
        s.setValue("audio/api", "JACK");
    }
    TraceLibrary lib;
    ASSERT_TRUE(lib.add(trace(1, "a1", true)));
    ASSERT_TRUE(lib.add(trace(2, "b2", false)));
    const QString path = dir.filePath("job.zvsession");
    QString error;
    ASSERT_TRUE(session::writeFile(path, session::build(lib), &error)) << error.toStdString();

    // The file is read by another JSON reader, so a mistake shared by the program's own writing
    // and reading cannot hide. It also pins the layout: compact text, UTC time, byte arrays as
    // base64 under "bytes", and no audio/api among the settings.
    const QString out = zv::test::python(R"(
import json, sys, base64, re
raw = open(sys.argv[1], 'rb').read()
assert b'\n' not in raw and b': ' not in raw, 'not compact'
d = json.loads(raw)
assert d['format'] == 'orvane-session' and d['version'] == 1
assert re.fullmatch(r'\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ', d['saved']), d['saved']
s = d['settings']
assert sorted(s) == ['inputs/1/name', 'rta/fftSize', 'transfer/state'], sorted(s)
assert base64.b64decode(s['transfer/state']['bytes']) == b'\x00\x01\xfe\xff raw'
assert [t['id'] for t in d['traces']] == ['a1', 'b2']
assert all('id' not in t['trace'] for t in d['traces'])
print('ok')
)",
                                              {path});
    EXPECT_EQ(out.trimmed(), "ok") << out.toStdString();
}

TEST_F(Session, ApplyShowsExactlyTheVisibleTracesWithoutDuplicates)
{
    // The target computer has one trace of the session and one of its own.
    TraceLibrary lib;
    ASSERT_TRUE(lib.add(trace(1, "shared", true)));
    ASSERT_TRUE(lib.add(trace(9, "local", true)));
    {
        QSettings s;
        s.setValue("rta/old", 1);
        s.setValue("inputs/1/mic", "kept-mic");
    }
    // Each entry tries one path: an id already here, a new one, its repeat, an id with a slash,
    // one of 65 characters, and a hidden trace. The two unusable ids are replaced by new ones and
    // their traces kept.
    QJsonArray traces{entry(trace(1, "shared", false)), entry(trace(2, "fresh", true)),
                      entry(trace(3, "fresh", true)),  // a repeated id is not added twice
                      entry(trace(4, "bad/id", false)), entry(trace(5, QString(65, 'x'), false)),
                      entry(trace(6, "hidden", false))};
    // The last three settings do not belong to a measurement, so apply() must pass them over even
    // though the file carries them.
    const SessionFile file{{"format", "orvane-session"},
                           {"version", 1},
                           {"settings",
                            QJsonObject{{"ui/mode", 2},
                                        {"transfer/state", QJsonObject{{"bytes", "AAH+/w=="}}},
                                        {"audio/api", "ASIO"},
                                        {"ui/language", "ja"},
                                        {"inputs/1/mic", "intruder"}}},
                           {"traces", traces}};
    // The result counts traces that could not be added. The known id, the repeated id and the
    // replaced ids are no failures, so it is 0.
    EXPECT_EQ(session::apply(file, &lib), 0);

    QSettings s;
    EXPECT_EQ(s.value("ui/mode").toInt(), 2);
    EXPECT_EQ(s.value("transfer/state").toByteArray(), QByteArray("\x00\x01\xfe\xff", 4));
    EXPECT_FALSE(s.contains("rta/old"));  // absent keys fall back to defaults
    EXPECT_FALSE(s.contains("audio/api"));
    EXPECT_FALSE(s.contains("ui/language"));
    // Holds in both directions: the file's value is not written, and clearing the old measurement
    // settings does not remove the local one.
    EXPECT_EQ(s.value("inputs/1/mic").toString(), "kept-mic");

    const QStringList all = ids(lib);
    EXPECT_EQ(all.size(), 6);  // shared, local, fresh, two new ids, hidden
    EXPECT_EQ(all.count("fresh"), 1);
    EXPECT_EQ(all.count("shared"), 1);
    // "local" was visible and is not in the file, and "shared" is hidden in it, so both are
    // switched off although they stay in the library.
    const QStringList show = shown(lib);
    // fresh, and the two traces whose ids were unusable, whatever their flag
    EXPECT_EQ(show.size(), 3) << show.join(",").toStdString();
    EXPECT_TRUE(show.contains("fresh"));
    for (const QString& id : show)
        EXPECT_TRUE(TraceLibrary::isValidId(id));
    // Survives a reload from disk as applied.
    TraceLibrary again;
    // Reads the folder afresh, so visibility that was changed just in memory would show up as a
    // different count.
    again.reload();
    EXPECT_EQ(shown(again).size(), 3);
    EXPECT_EQ(again.traces().size(), 6);
}

TEST_F(Session, FailedAddIsCountedAndTakesNoOtherTracesId)
{
    TraceLibrary lib;
    ASSERT_TRUE(lib.add(trace(1, "old", false)));
    // The trace folder can no longer be written.
    QDir traces(lib.folder());
    ASSERT_TRUE(traces.removeRecursively());
    // A plain file in the folder's place makes writing a trace fail without any change of
    // permissions.
    QFile blocker(lib.folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const SessionFile file{{"format", "orvane-session"},
                           {"version", 1},
                           {"traces", QJsonArray{entry(trace(2, "", false)), entry(trace(3, "new", true))}}};
    // Both entries fail, the one with an empty id and the one with a good id, and each is counted.
    EXPECT_EQ(session::apply(file, &lib), 2);
    ASSERT_EQ(lib.traces().size(), 1);
    // Neither failure made the old trace "the new one" and showed it.
    EXPECT_FALSE(lib.traces().first().visible);
    // The clean-up of the fixture removes a directory, not a plain file. Left here, the blocker
    // would keep later tests from storing traces.
    QFile::remove(lib.folder());
}

TEST_F(Session, NoSettingsKeyClearsTheMeasurementSettings)
{
    QSettings().setValue("spl/weighting", "C");
    QSettings().setValue("audio/api", "JACK");
    TraceLibrary lib;
    // A file without "settings" is applied like one with an empty object: measurement keys go back
    // to their defaults, and keys of the computer such as audio/api stay.
    session::apply(SessionFile{{"format", "orvane-session"}, {"version", 1}}, &lib);
    EXPECT_FALSE(QSettings().contains("spl/weighting"));
    EXPECT_EQ(QSettings().value("audio/api").toString(), "JACK");
}

TEST_F(Session, HostileFilesAreRefusedWithAReason)
{
    // A valid trace, so that in the "entry id number" case the id is the one thing wrong.
    const QByteArray traceJson = QJsonDocument(trace(1, "x", true).toJson()).toJson(QJsonDocument::Compact);
    QByteArray deep = "{\"format\":\"orvane-session\",\"version\":1,\"settings\":{\"rta/a\":";
    // The brackets and braces balance, so the text is well-formed JSON and its depth of 5000
    // arrays is what gets it refused.
    deep += QByteArray(5000, '[') + QByteArray(5000, ']') + "}}";
    const struct {
        const char* name;
        QByteArray data;
        const char* reason;  // empty: any text
    } cases[] = {
        {"not JSON", "hello", ""},
        {"empty", "", ""},
        {"array", "[1,2]", "not a JSON object"},
        {"truncated", "{\"format\":\"orvane-session\",\"version\":1,\"traces\":[", ""},
        {"trace file", "{\"format\":\"orvane-trace\",\"version\":1}", "not an Orvane session"},
        {"version 0", "{\"format\":\"orvane-session\",\"version\":0}", "unknown version"},
        {"no version", "{\"format\":\"orvane-session\"}", "unknown version"},
        {"version text", "{\"format\":\"orvane-session\",\"version\":\"1\"}", "unknown version"},
        {"settings array", "{\"format\":\"orvane-session\",\"version\":1,\"settings\":[]}",
         "\"settings\" is not an object"},
        {"traces object", "{\"format\":\"orvane-session\",\"version\":1,\"traces\":{}}", "\"traces\" is not a list"},
        {"entry number", "{\"format\":\"orvane-session\",\"version\":1,\"traces\":[3]}", "a trace entry is malformed"},
        {"entry trace text", "{\"format\":\"orvane-session\",\"version\":1,\"traces\":[{\"id\":\"a\",\"trace\":\"t\"}]}",
         "a trace entry is malformed"},
        {"entry id number",
         "{\"format\":\"orvane-session\",\"version\":1,\"traces\":[{\"id\":5,\"trace\":" + traceJson + "}]}",
         "a trace entry is malformed"},
        {"deep nesting", deep, ""},
    };
    TraceLibrary lib;
    ASSERT_TRUE(lib.add(StoredTrace(Session::trace(4, "keep", true))));
    QSettings().setValue("rta/fftSize", 8192);
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString("%1.zvsession").arg(c.name));
        ASSERT_TRUE(zv::test::writeBytes(path, c.data));
        // A marker value: a refused file must leave the caller's object exactly as it was, not
        // empty or half filled.
        SessionFile out{{"untouched", true}};
        QString error;
        EXPECT_FALSE(session::readFile(path, &out, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        if (*c.reason) {
            EXPECT_EQ(error, c.reason) << c.name;
        }
        EXPECT_EQ(out, (SessionFile{{"untouched", true}})) << c.name;
    }
    // Reading alone changes nothing. The library and the settings keep their values after all the
    // refused files, since just apply() writes to them.
    EXPECT_EQ(ids(lib), QStringList{"keep"});
    EXPECT_EQ(QSettings().value("rta/fftSize").toInt(), 8192);

    // A higher version is read; a missing file says why.
    const QString v2 = dir.filePath("v2.zvsession");
    ASSERT_TRUE(zv::test::writeBytes(v2, "{\"format\":\"orvane-session\",\"version\":2,\"future\":1}"));
    SessionFile out;
    EXPECT_TRUE(session::readFile(v2, &out));
    // A key this version does not know is kept in the object instead of making the file invalid.
    EXPECT_EQ(out.value("future").toInt(), 1);
    QString error;
    EXPECT_FALSE(session::readFile(dir.filePath("missing.zvsession"), &out, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(Session, OverTheCapIsRefusedBeforeReading)
{
    const QString path = dir.filePath("huge.zvsession");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One byte over the limit. The content is not JSON, so the expected text about the size also
    // shows that the length is checked before any parsing.
    ASSERT_TRUE(f.resize(session::maxFileBytes + 1));  // sparse: no real disk used
    f.close();
    SessionFile out;
    QString error;
    EXPECT_FALSE(session::readFile(path, &out, &error));
    EXPECT_EQ(error, "the file is larger than a session can be");
}

TEST_F(Session, SaveOpenRoundTrip)
{
    // An int and a list of strings go through JSON and must come back with the same values.
    QSettings().setValue("inputs/3/role", 2);
    QSettings().setValue("impulse/list", QStringList{"a", "b"});
    TraceLibrary lib;
    ASSERT_TRUE(lib.add(trace(1, "t1", true)));
    const QString path = dir.filePath("r.zvsession");
    ASSERT_TRUE(session::writeFile(path, session::build(lib)));
    // Empties the store and deletes the trace files, so what is found afterwards came from the
    // session file. The first library still holds its trace in memory for the comparison at the
    // end.
    SetUp();  // a fresh computer
    SessionFile read;
    ASSERT_TRUE(session::readFile(path, &read));
    TraceLibrary there;
    EXPECT_EQ(session::apply(read, &there), 0);
    ASSERT_EQ(ids(there), QStringList{"t1"});
    // The stored form, not the doubles in memory: the file keeps rounded dB and degrees.
    EXPECT_EQ(there.traces().first().toJson().value("data"), lib.traces().first().toJson().value("data"));
    EXPECT_EQ(QSettings().value("inputs/3/role").toInt(), 2);
    EXPECT_EQ(QSettings().value("impulse/list").toStringList(), (QStringList{"a", "b"}));
}
