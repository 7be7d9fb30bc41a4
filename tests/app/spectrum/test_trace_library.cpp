/*
 * Drives TraceLibrary against a real folder on disk and checks what it keeps in memory, what it
 * writes and which signals it sends. The fixture empties the folder before a test and removes its
 * parent afterwards, so the tests share nothing but the path. A typical test adds traces, edits
 * them, calls finishWrites() so that pending writes have ended, and then compares the files or a
 * second library that has read them afresh. Edits show in memory at once while their files follow
 * later, which is why the order of edit, finishWrites() and check matters throughout. Helpers from
 * the support headers lock the folder or limit the file size to provoke refused writes.
 */
#include "app/spectrum/trace_library.h"
#include "support/file_faults.h"
#include "trace_fixtures.h"

#include <QDir>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimeZone>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using zv::app::StoredTrace;
using zv::app::TraceLibrary;
using namespace zv::test;

namespace {

// Every test starts from an empty data folder of its own process.
class TraceLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A short-lived library is asked for the path, so the tests follow whatever folder the
        // class itself picks. Files left there would be read by the next reload() and spoil the
        // exact id lists compared below.
        folder = TraceLibrary().folder();
        QDir(folder).removeRecursively();
    }
    void TearDown() override
    {
        // Unlocking comes first, because a folder that refuses writes also refuses to have its
        // entries deleted. GoogleTest runs TearDown after a failed ASSERT or a skip too, so a test
        // may stop while the folder is still locked.
        setFolderLocked(folder, false);
        // The whole data folder is this process's own (its name holds the pid).
        QDir(QFileInfo(folder).path()).removeRecursively();
    }

    // The trailing Z in the times passed here makes Qt::ISODate read them as UTC, so the order of
    // the traces does not depend on the machine's time zone.
    StoredTrace traceAt(const QString& iso, const QString& name = QStringLiteral("t"))
    {
        StoredTrace t = makeTrace(8);
        t.measured = QDateTime::fromString(iso, Qt::ISODate);
        t.name = name;
        return t;
    }

    void putFile(const QString& name, const QByteArray& data)
    {
        // SetUp has removed the folder, and a test may place a file before any library has written
        // one. A failed ASSERT below leaves just this helper, not the test that called it.
        QDir().mkpath(folder);
        ASSERT_TRUE(writeBytes(folder + QLatin1Char('/') + name, data));
    }

    QString folder;
};

// Keeps the order of traces(), so comparing the result with a list checks the order as well as
// which traces are there.
QStringList ids(const TraceLibrary& library)
{
    QStringList out;
    for (const StoredTrace& t : library.traces())
        out << t.id;
    return out;
}

} // namespace

TEST_F(TraceLibraryTest, AddMakesAnIdFromTheUtcTimeAndWritesTheFile)
{
    TraceLibrary library;
    QSignalSpy spy(&library, &TraceLibrary::changed);
    StoredTrace t = makeTrace(8);
    // 14:32:05 in a UTC+9 zone is 05:32:05 UTC.
    t.measured = QDateTime(QDate(2024, 5, 1), QTime(14, 32, 5), QTimeZone(9 * 3600));
    QString error;
    ASSERT_TRUE(library.add(t, &error)) << error.toStdString();
    ASSERT_EQ(library.traces().size(), 1);
    const QString id = library.traces().last().id;
    // The time part must be the converted UTC time and the tail six lower-case hex digits. The
    // tail is left open here, since it cannot be foretold from the trace.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^20240501-053205-[0-9a-f]{6}$")).match(id).hasMatch())
        << id.toStdString();
    EXPECT_EQ(library.pathFor(id), folder + QLatin1Char('/') + id + QStringLiteral(".zvtrace"));
    EXPECT_TRUE(QFileInfo(library.pathFor(id)).isFile());
    EXPECT_EQ(spy.count(), 1);

    // A second library has nothing in memory, so what it lists after reload() can only have come
    // from the file.
    TraceLibrary again;
    again.reload();
    ASSERT_EQ(ids(again), QStringList{id});
    EXPECT_EQ(again.traces()[0].name, t.name);
}

TEST_F(TraceLibraryTest, GivenIdsAreKeptOrRefusedWhenTheyCouldLeaveTheFolder)
{
    struct Case {
        QString id;
        bool accepted;
    };
    // The pairs around 64 and 65 characters pin the length limit from both sides. The id ending in
    // a newline has its own case because a plain $ in a regular expression also matches before a
    // final newline, so a check built on it would accept "x\n".
    const Case cases[] = {
        {QStringLiteral("session-Trace_07"), true},
        {QString(64, QLatin1Char('a')), true},
        {QString(65, QLatin1Char('a')), false},
        {QStringLiteral("../escape"), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("/tmp/x"), false},
        {QStringLiteral("a b"), false},
        {QStringLiteral("a.b"), false},
        {QStringLiteral("caf\u00e9"), false},
        {QStringLiteral("x\n"), false},
    };
    TraceLibrary library;
    QSignalSpy spy(&library, &TraceLibrary::changed);
    // Two of the ten cases are accepted, so the list, the signal count and the folder must each
    // end at two. A refused add that still stored a trace, sent changed or left a file would break
    // one of the three sums.
    int accepted = 0;
    for (const Case& c : cases) {
        StoredTrace t = makeTrace(4);
        t.id = c.id;
        QString error;
        EXPECT_EQ(library.add(t, &error), c.accepted) << c.id.toStdString();
        if (c.accepted) {
            ++accepted;
            EXPECT_EQ(library.traces().last().id, c.id);
            EXPECT_TRUE(QFileInfo::exists(folder + QLatin1Char('/') + c.id + QStringLiteral(".zvtrace")));
        } else {
            EXPECT_FALSE(error.isEmpty());
        }
    }
    EXPECT_EQ(library.traces().size(), accepted);
    EXPECT_EQ(spy.count(), accepted);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), accepted);
    // Joined to the folder without a check, "../escape" would land one level up under this name,
    // where the listing of the folder above would not see it.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(folder).path() + QStringLiteral("/escape.zvtrace")));
}

// The ids are chosen so that alphabetical order, order of adding and order of time all differ;
// each of the two expected lists can therefore come from one rule only.
TEST_F(TraceLibraryTest, ReloadSortsByTimeAndAddAppends)
{
    TraceLibrary library;
    StoredTrace late = traceAt(QStringLiteral("2024-05-01T10:00:00Z"), QStringLiteral("late"));
    late.id = QStringLiteral("a-late");
    StoredTrace same1 = traceAt(QStringLiteral("2024-05-01T09:00:00Z"), QStringLiteral("same1"));
    same1.id = QStringLiteral("c-same");
    StoredTrace same2 = traceAt(QStringLiteral("2024-05-01T09:00:00Z"), QStringLiteral("same2"));
    same2.id = QStringLiteral("b-same");
    StoredTrace early = traceAt(QStringLiteral("2024-05-01T08:00:00Z"), QStringLiteral("early"));
    early.id = QStringLiteral("d-early");
    for (const StoredTrace& t : {late, same1, same2, early})
        ASSERT_TRUE(library.add(t));
    // add() puts a trace at the end whatever its time: the 10:00 trace came first and stays first
    // until reload() sorts it behind those of 08:00 and 09:00.
    EXPECT_EQ(ids(library), (QStringList{"a-late", "c-same", "b-same", "d-early"}));
    library.reload();
    // Equal times keep the file-name order.
    EXPECT_EQ(ids(library), (QStringList{"d-early", "b-same", "c-same", "a-late"}));
}

TEST_F(TraceLibraryTest, ReloadSkipsWhatItCannotReadAndLeavesItAlone)
{
    TraceLibrary writer;
    StoredTrace good = makeTrace(16);
    good.id = QStringLiteral("good");
    ASSERT_TRUE(writer.add(good));
    // A complete, valid trace apart from its format text, so nothing but the check of that text
    // can keep it out.
    QJsonObject foreign = good.toJson();
    foreign.insert(QStringLiteral("format"), QStringLiteral("orvane-mic"));
    const QMap<QString, QByteArray> files = {
        {QStringLiteral("foreign.zvtrace"), QJsonDocument(foreign).toJson()},
        {QStringLiteral("broken.zvtrace"), QByteArray("{\"format\":\"orvane-trace\",\"version\":1,")},
        {QStringLiteral("array.zvtrace"), QByteArray("[1,2,3]")},
        {QStringLiteral("empty.zvtrace"), QByteArray()},
        {QStringLiteral("binary.zvtrace"), QByteArray("\x00\xff\xfe\x01garbage", 12)},
        {QStringLiteral("good.json"), QJsonDocument(good.toJson()).toJson()},
    };
    // Each file fails in a different way: another format, JSON cut short, an array at the top, no
    // bytes, bytes that are not text, and a good trace under another suffix. The binary one is
    // given its length because its first byte is zero, which would end a C string at once.
    for (auto it = files.begin(); it != files.end(); ++it)
        putFile(it.key(), it.value());
    // A directory whose name matches the suffix must not be taken for a file.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("x.zvtrace")));
    // Above the cap: a sparse file, so it costs no disk.
    {
        // The inner block closes the file before the library looks at it. One byte over
        // maxFileBytes is the smallest size that must be refused.
        QFile huge(folder + QStringLiteral("/huge.zvtrace"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(TraceLibrary::maxFileBytes + 1));
    }

    TraceLibrary library;
    QSignalSpy spy(&library, &TraceLibrary::changed);
    library.reload();
    EXPECT_EQ(ids(library), QStringList{QStringLiteral("good")});
    // One signal for the whole reload, however many files were skipped.
    EXPECT_EQ(spy.count(), 1);
    // Skipped files may belong to something else, so they have to be there afterwards byte for
    // byte, neither deleted nor rewritten.
    for (auto it = files.begin(); it != files.end(); ++it)
        EXPECT_EQ(readBytes(folder + QLatin1Char('/') + it.key()), it.value()) << it.key().toStdString();
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/x.zvtrace")).isDir());
    EXPECT_EQ(QFileInfo(folder + QStringLiteral("/huge.zvtrace")).size(), TraceLibrary::maxFileBytes + 1);
}

TEST_F(TraceLibraryTest, NextColorTakesTheFirstFreePaletteEntry)
{
    const QStringList palette = {"#a78bfa", "#ffc15e", "#5ab8ff", "#9be15d",
                                 "#ff8a65", "#7ee8fa", "#ff7eb6", "#e2e6ee"};
    struct Case {
        QStringList used;
        QString next;
    };
    // With the first and third colours taken the second is due, so gaps are filled and the number
    // of traces does not decide. A colour outside the palette takes no entry. With all eight used
    // once the first is due again, and with the first used twice the second: the entry used least
    // wins, and the earlier one on a tie.
    const Case cases[] = {
        {{}, "#a78bfa"},
        {{"#a78bfa", "#5ab8ff"}, "#ffc15e"},
        {{"#ffffff"}, "#a78bfa"},
        {palette, "#a78bfa"},
        {palette + QStringList{"#a78bfa"}, "#ffc15e"},
    };
    for (const Case& c : cases) {
        // Without this, the reload() further down would also read the traces of the case before
        // and count their colours.
        QDir(folder).removeRecursively();
        TraceLibrary library;
        for (const QString& color : c.used) {
            StoredTrace t = makeTrace(4);
            t.color = QColor(color);
            ASSERT_TRUE(library.add(t));
        }
        EXPECT_EQ(library.nextColor().name(), c.next) << c.used.join(' ').toStdString();
        // Read back from their #rrggbb texts the colours compare the same.
        library.reload();
        EXPECT_EQ(library.nextColor().name(), c.next);
    }
}

// Covers the same name, a blank name, an invalid colour, the present colour, the present
// visibility and ids that are not in the library. Removing an unknown id counts as success, since
// the trace is gone either way.
TEST_F(TraceLibraryTest, EditsThatChangeNothingEmitNothing)
{
    TraceLibrary library;
    StoredTrace t = makeTrace(4);
    t.id = QStringLiteral("one");
    t.name = QStringLiteral("Front");
    ASSERT_TRUE(library.add(t));
    const QByteArray before = readBytes(library.pathFor(t.id));
    QSignalSpy spy(&library, &TraceLibrary::changed);
    library.rename(t.id, QStringLiteral("Front"));
    library.rename(t.id, QStringLiteral("   "));
    library.setColor(t.id, QColor());
    library.setColor(t.id, t.color);
    library.setVisible(t.id, true);
    EXPECT_TRUE(library.remove(QStringLiteral("unknown")));
    library.rename(QStringLiteral("unknown"), QStringLiteral("x"));
    // Waits for a write that an edit might have started wrongly; otherwise the file could still
    // look untouched now and change after the comparison.
    library.finishWrites();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(readBytes(library.pathFor(t.id)), before);

    // Surrounding white space alone still rewrites with the same name.
    library.rename(t.id, QStringLiteral(" Front "));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(library.traces()[0].name, QStringLiteral("Front"));
}

// Three edits of one trace and the removal of another make four signals, and the successful writes
// finished by finishWrites() add none.
TEST_F(TraceLibraryTest, EditsReachTheDiskAndSurviveAReload)
{
    TraceLibrary library;
    StoredTrace t = makeTrace(4);
    t.id = QStringLiteral("one");
    ASSERT_TRUE(library.add(t));
    StoredTrace u = makeTrace(4);
    u.id = QStringLiteral("two");
    ASSERT_TRUE(library.add(u));
    QSignalSpy spy(&library, &TraceLibrary::changed);
    library.rename(QStringLiteral("one"), QStringLiteral("  Stage right "));
    library.setColor(QStringLiteral("one"), QColor(QStringLiteral("#ff8a65")));
    library.setVisible(QStringLiteral("one"), false);
    ASSERT_TRUE(library.remove(QStringLiteral("two")));
    library.finishWrites();
    EXPECT_EQ(spy.count(), 4);
    // pathFor() is still usable for an id that has been removed, which lets the test look for the
    // file that should be gone.
    EXPECT_FALSE(QFileInfo::exists(library.pathFor(QStringLiteral("two"))));

    TraceLibrary again;
    again.reload();
    ASSERT_EQ(ids(again), QStringList{QStringLiteral("one")});
    const StoredTrace& r = again.traces()[0];
    EXPECT_EQ(r.name, QStringLiteral("Stage right"));
    EXPECT_EQ(r.color.name(), QStringLiteral("#ff8a65"));
    EXPECT_FALSE(r.visible);
}

// A file of a later version with a field this program does not know must keep both when it is
// edited. Rewriting it from the parsed trace alone would drop groupDelayMs and set the version
// back.
TEST_F(TraceLibraryTest, ANewerTraceKeepsItsDataThroughEdits)
{
    QJsonObject o = makeTrace(4).toJson();
    o.insert(QStringLiteral("version"), 2);
    QJsonObject data = o.value(QLatin1String("data")).toObject();
    data.insert(QStringLiteral("groupDelayMs"), QJsonArray{1.0, 2.0, 3.0, 4.0});
    o.insert(QStringLiteral("data"), data);
    putFile(QStringLiteral("newer.zvtrace"), QJsonDocument(o).toJson(QJsonDocument::Compact));
    TraceLibrary library;
    library.reload();
    ASSERT_EQ(library.traces().size(), 1);
    // The id is the file's base name: "newer.zvtrace" is addressed as "newer", whatever the trace
    // was called when its JSON was made.
    library.rename(QStringLiteral("newer"), QStringLiteral("Renamed"));
    library.setVisible(QStringLiteral("newer"), false);
    library.finishWrites();
    const QJsonObject back = QJsonDocument::fromJson(readBytes(library.pathFor(QStringLiteral("newer")))).object();
    EXPECT_EQ(back.value(QLatin1String("version")).toInt(), 2);
    EXPECT_EQ(back.value(QLatin1String("data")).toObject(), data);
    EXPECT_EQ(back.value(QLatin1String("name")).toString(), QStringLiteral("Renamed"));
    // The default of true makes a missing "visible" value fail as well, not just a wrong one.
    EXPECT_FALSE(back.value(QLatin1String("visible")).toBool(true));
}

// Two kinds of refusal are told apart: add() and remove() fail on the spot through their return
// value, while the three edits succeed in memory first and are undone when the write fails.
TEST_F(TraceLibraryTest, ARefusedFolderGivesTheReasonAndMemoryStaysAsTheDisk)
{
    TraceLibrary library;
    StoredTrace t = makeTrace(4);
    t.id = QStringLiteral("one");
    t.name = QStringLiteral("Front");
    ASSERT_TRUE(library.add(t));
    // Taken before the folder is locked, as the state that both the file and the memory must come
    // back to.
    const QByteArray before = readBytes(library.pathFor(t.id));
    if (!setFolderLocked(folder, true))
        GTEST_SKIP() << "cannot make a folder unwritable here";
    QSignalSpy spy(&library, &TraceLibrary::changed);
    QSignalSpy refused(&library, &TraceLibrary::saveFailed);
    // Adding and removing are refused at once.
    struct Step {
        const char* what;
        std::function<bool(QString*)> run;
    };
    const Step steps[] = {
        {"add", [&](QString* e) { StoredTrace n = makeTrace(4); return library.add(n, e); }},
        {"remove", [&](QString* e) { return library.remove(t.id, e); }},
    };
    for (const Step& s : steps) {
        QString error;
        EXPECT_FALSE(s.run(&error)) << s.what;
        EXPECT_FALSE(error.isEmpty()) << s.what;
    }
    EXPECT_EQ(spy.count(), 0);

    // A change of the name, colour or showing is in memory at once, its file
    // written meanwhile; the refusal puts the trace back and says why.
    struct Edit {
        const char* what;
        std::function<void()> run;
        std::function<bool(const StoredTrace&)> changed;
    };
    // Each edit is paired with a test for its own effect, so the loop can see that memory changed
    // before finishWrites() takes the change back.
    const Edit edits[] = {
        {"rename", [&] { library.rename(t.id, QStringLiteral("Rear")); },
         [](const StoredTrace& m) { return m.name == QStringLiteral("Rear"); }},
        {"setColor", [&] { library.setColor(t.id, QColor(Qt::red)); },
         [](const StoredTrace& m) { return m.color == QColor(Qt::red); }},
        {"setVisible", [&] { library.setVisible(t.id, false); }, [](const StoredTrace& m) { return !m.visible; }},
    };
    for (const Edit& e : edits) {
        // Both counts start from zero for each edit: one changed for the edit itself, then one
        // saveFailed and a second changed for the undoing.
        spy.clear();
        refused.clear();
        e.run();
        EXPECT_TRUE(e.changed(library.traces()[0])) << e.what << ": memory changes before the disk";
        EXPECT_EQ(spy.count(), 1) << e.what;
        // No event loop runs in this test, so the refusal and the restored trace must have arrived
        // by the time this call returns.
        library.finishWrites();
        // Has to be an ASSERT, because the next lines index the first signal. Its argument 0 is
        // the trace's id and argument 1 the reason.
        ASSERT_EQ(refused.count(), 1) << e.what;
        EXPECT_EQ(refused[0][0].toString(), t.id) << e.what;
        EXPECT_FALSE(refused[0][1].toString().isEmpty()) << e.what;
        EXPECT_EQ(spy.count(), 2) << e.what << ": the trace put back is a change too";
        ASSERT_EQ(ids(library), QStringList{t.id});
        const StoredTrace& m = library.traces()[0];
        EXPECT_EQ(m.name, QStringLiteral("Front")) << e.what;
        EXPECT_EQ(m.color, t.color) << e.what;
        EXPECT_TRUE(m.visible) << e.what;
    }
    EXPECT_EQ(readBytes(library.pathFor(t.id)), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
}

TEST_F(TraceLibraryTest, AFullDiskLeavesTheOldFileWhole)
{
    TraceLibrary library;
    StoredTrace t = makeTrace(16385);
    t.id = QStringLiteral("big");
    ASSERT_TRUE(library.add(t));
    const QByteArray before = readBytes(library.pathFor(t.id));
    // Makes sure the limit below really bites: a file of more than 200000 bytes cannot be written
    // within 64 * 1024 = 65536.
    ASSERT_GT(before.size(), 200000);
    // The checks inside are joined into one returned value instead of EXPECT lines, so a failure
    // under the limit shows up as childSaw being false.
    const bool childSaw = underFileSizeLimit(64 * 1024, [&] {
        QStringList reasons;
        QObject::connect(&library, &TraceLibrary::saveFailed,
                         [&](const QString& id, const QString& why) { reasons << id + QLatin1Char(':') + why; });
        library.rename(t.id, QStringLiteral("Renamed"));
        library.setVisible(t.id, false);
        if (library.traces()[0].name != QStringLiteral("Renamed"))
            return false;
        library.finishWrites();
        // Success here would be the fault; so would a silent failure or a
        // list that keeps what the disk refused. The two changes went as one
        // write or the first was overtaken: one refusal either way.
        return reasons.size() == 1 && reasons[0].size() > 4 && library.traces()[0].name == t.name
               && library.traces()[0].visible;
    });
    EXPECT_TRUE(childSaw);
    EXPECT_EQ(readBytes(library.pathFor(t.id)), before);
    // Hidden files are listed too, so that a half-written temporary file left beside the trace
    // would be counted.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
}

// Quick edits of large traces: each file ends with its trace's newest state
// whatever the writer had done meanwhile, read back by Python, and the data
// stays whole.
TEST_F(TraceLibraryTest, QuickEditsEndWithTheNewestStateInEachFile)
{
    TraceLibrary library;
    const QStringList names{QStringLiteral("a"), QStringLiteral("b")};
    for (const QString& id : names) {
        // 32769 bins at 0.732421875 Hz match an FFT of 65536 points at 48 kHz: 65536 / 2 + 1 bins,
        // 48000 / 65536 Hz apart. The different seeds give the two traces different data.
        StoredTrace t = makeTrace(32769, 0.732421875, id == QStringLiteral("a") ? 3u : 4u);
        t.id = id;
        ASSERT_TRUE(library.add(t));
    }
    const QColor colours[] = {QColor("#102030"), QColor("#a0b0c0"), QColor("#ff8a65")};
    // Even i edits a and odd i edits b. For b the last two rounds are 21 (colour 0, shown) and 23
    // (colour 2, hidden), so a stale file would differ from the expected one in name, colour and
    // visibility.
    for (int i = 0; i < 24; ++i) {
        const QString& id = names[i % 2];
        library.rename(id, QStringLiteral("%1 take %2").arg(id).arg(i));
        library.setColor(id, colours[i % 3]);
        library.setVisible(id, i % 4 != 3);
        // Memory has the change before any file.
        const StoredTrace& m = library.traces()[i % 2];
        ASSERT_EQ(m.name, QStringLiteral("%1 take %2").arg(id).arg(i));
        ASSERT_EQ(m.visible, i % 4 != 3);
    }
    library.finishWrites();
    // The last edits: b at 23 (hidden, colour 2), a at 22 (shown, colour 1).
    const QString script = QStringLiteral(
        "import json, sys\n"
        "for path, name, colour, visible in ((sys.argv[1], 'a take 22', '#a0b0c0', True),\n"
        "                                    (sys.argv[2], 'b take 23', '#ff8a65', False)):\n"
        "    d = json.load(open(path, encoding='utf-8'))\n"
        "    assert d['name'] == name, (path, d['name'])\n"
        "    assert d['color'] == colour, (path, d['color'])\n"
        "    assert d['visible'] is visible, (path, d['visible'])\n"
        "    assert len(d['data']['magnitudeDb']) == 32769 and len(d['data']['coherence']) == 32769\n"
        "print('ok')\n");
    // Starts as a failure, so a Python that never reported an exit code cannot pass for success.
    int exit = -1;
    const QString out = python(script, {library.pathFor(names[0]), library.pathFor(names[1])}, &exit);
    EXPECT_EQ(exit, 0) << out.toStdString();
    EXPECT_EQ(out.trimmed(), QStringLiteral("ok")) << out.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
}

// Whatever reads or removes a trace's file again, or ends the library,
// comes after the change still being written: nothing of it is lost and no
// removed file comes back.
TEST_F(TraceLibraryTest, WritesStillOutAreFinishedBeforeTheFileIsUsedAgain)
{
    // The text in "what" also selects the extra checks in the loop, so a label must change there
    // too. "after" takes the owning pointer by reference because one case destroys the library.
    struct Case {
        const char* what;
        std::function<void(std::unique_ptr<TraceLibrary>&, const QString& id)> after;
        bool present; // the trace in a library read afresh
    };
    const Case cases[] = {
        {"reload", [](std::unique_ptr<TraceLibrary>& l, const QString&) { l->reload(); }, true},
        {"remove",
         [](std::unique_ptr<TraceLibrary>& l, const QString& id) { ASSERT_TRUE(l->remove(id)); }, false},
        {"writeTraceFile",
         [](std::unique_ptr<TraceLibrary>& l, const QString& id) {
             // The state a session brings, written after the click's.
             StoredTrace s = l->traces()[0];
             s.id = id;
             s.name = QStringLiteral("From the session");
             ASSERT_TRUE(l->writeTraceFile(s));
         },
         true},
        {"the end", [](std::unique_ptr<TraceLibrary>& l, const QString&) { l.reset(); }, true},
    };
    for (const Case& c : cases) {
        QDir(folder).removeRecursively();
        auto library = std::make_unique<TraceLibrary>();
        StoredTrace t = makeTrace(32769, 0.732421875);
        t.id = QStringLiteral("late");
        t.name = QStringLiteral("Before");
        ASSERT_TRUE(library->add(t));
        // Two edits of a large trace with no finishWrites() after them, so that their writing is
        // likely still under way when the case's action starts.
        library->rename(t.id, QStringLiteral("After"));
        library->setColor(t.id, QColor("#123456"));
        c.after(library, t.id);
        // Only the reload case looks at the same library again: had reload() read the file too
        // early, the old name "Before" would return to memory here.
        if (library && c.present && QString(c.what) == QStringLiteral("reload")) {
            ASSERT_EQ(library->traces().size(), 1) << c.what;
            EXPECT_EQ(library->traces()[0].name, QStringLiteral("After")) << c.what;
        }
        // The library must be gone before the second one reads the folder, since its end also has
        // to wait for its writes. In "the end" case the pointer is already empty and this does
        // nothing.
        library.reset();
        TraceLibrary again;
        again.reload();
        ASSERT_EQ(again.traces().size(), c.present ? 1 : 0) << c.what;
        // After remove() the folder must be empty: a write that finished late would have put the
        // file back.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).size(),
                  c.present ? 1 : 0)
            << c.what;
        if (!c.present)
            continue;
        const StoredTrace& r = again.traces()[0];
        // writeTraceFile() brings its own name and must win over the earlier rename. Its copy was
        // taken after setColor(), so the colour below is the same in each case that keeps the
        // trace.
        EXPECT_EQ(r.name, QString(c.what) == QStringLiteral("writeTraceFile") ? QStringLiteral("From the session")
                                                                               : QStringLiteral("After"))
            << c.what;
        EXPECT_EQ(r.color.name(), QStringLiteral("#123456")) << c.what;
        EXPECT_EQ(r.h.size(), 32769u) << c.what;
    }
}

TEST_F(TraceLibraryTest, ManyFilesReadSideBySideKeepTheirPlaces)
{
    // More files than reading threads, every third one damaged, times out of
    // file-name order and some equal.
    TraceLibrary writer;
    QStringList expected;
    std::vector<std::pair<int, QString>> byTime;
    for (int i = 0; i < 60; ++i) {
        // The zero padding makes file-name order equal to number order, t09 before t10, which the
        // expected list relies on.
        const QString id = QStringLiteral("t%1").arg(i, 2, 10, QLatin1Char('0'));
        if (i % 3 == 2) {
            putFile(id + QStringLiteral(".zvtrace"), "{\"format\":\"orvane-trace\"");
            continue;
        }
        StoredTrace t = makeTrace(64, 1.0, static_cast<unsigned>(i));
        t.id = id;
        t.name = id;
        // Files 20 apart share a minute. Of i, i + 20 and i + 40 exactly one is damaged, so two
        // good traces remain for each of the 20 minutes; t00 and t40, for instance, are both
        // measured at 10:00.
        const int minute = (i * 37) % 20;
        t.measured = QDateTime(QDate(2024, 5, 1), QTime(10, minute), Qt::UTC);
        ASSERT_TRUE(writer.add(t));
        byTime.emplace_back(minute, id);
    }
    // Must be a stable sort: the entries were added in id order, and traces with equal minutes
    // have to keep it, as reload() does by file name.
    std::stable_sort(byTime.begin(), byTime.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [minute, id] : byTime)
        expected << id;
    TraceLibrary library;
    library.reload();
    EXPECT_EQ(ids(library), expected);
    for (const StoredTrace& t : library.traces()) {
        EXPECT_EQ(t.name, t.id);
        // Each record holds its own file's data, not a neighbour's.
        const StoredTrace original = makeTrace(64, 1.0, t.id.mid(1).toUInt());
        // The seed is recovered from the id, t07 giving 7, so the data can be made again and
        // compared. The ratio may be off by 2e-4, about 0.0017 dB, because the levels went through
        // the file as decibel text.
        ASSERT_EQ(t.h.size(), 64u);
        for (size_t k = 0; k < 64; ++k)
            ASSERT_NEAR(std::abs(t.h[k]) / std::abs(original.h[k]), 1.0, 2e-4) << t.id.toStdString();
    }
}

// A window built anew takes the old library's traces: in reload()'s order
// (earliest measured first, then by id), and without copying the traces
// (hundreds of them at FFT 65536 are most of a gigabyte).
TEST_F(TraceLibraryTest, TakeOverOrdersAsReloadAndSharesTheTracesData)
{
    const struct {
        const char* name;
        std::vector<int> seconds; // measured time of trace i
        QStringList order;        // the ids expected
    } cases[] = {
        {"in order", {0, 1, 2, 3}, {"a0", "a1", "a2", "a3"}},
        {"out of order", {3, 0, 2, 1}, {"a1", "a3", "a2", "a0"}},
        {"same times by id", {5, 5, 1, 5}, {"a2", "a0", "a1", "a3"}},
    };
    // In the second case the offsets 3, 0, 2, 1 put a1 first, then a3, a2 and a0. In the third, a2
    // leads with 1 second and the three at 5 seconds follow by id.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<StoredTrace> given;
        for (size_t i = 0; i < c.seconds.size(); ++i) {
            StoredTrace t = makeTrace(4097);
            t.id = QStringLiteral("a%1").arg(i);
            t.measured = t.measured.addSecs(c.seconds[i]);
            given << t;
        }
        QHash<QString, const void*> data;
        // Notes where each trace's values lie before anything is handed over. std::as_const keeps
        // the loop from detaching the list, which would copy the traces and move those addresses.
        for (const StoredTrace& t : std::as_const(given))
            data.insert(t.id, t.h.data());
        const bool sorted = c.order == QStringList({"a0", "a1", "a2", "a3"});

        // The caller keeps its list: a list in order is shared, not copied.
        TraceLibrary kept;
        kept.takeOver(given);
        EXPECT_EQ(ids(kept), c.order);
        // Equal addresses mean one shared buffer. This holds only for a list already in order:
        // sorting a list the caller still holds needs a copy of its own.
        if (sorted)
            EXPECT_EQ(kept.traces().constData(), given.constData());

        // Handed over whole: whatever the order, every trace's data is the one given.
        TraceLibrary moved;
        QList<StoredTrace> handed = given;
        // Drops the caller's share, so that a list which must be sorted has a single owner and its
        // traces can be moved. In the sorted case "kept" still shares the buffer, which does no
        // harm as nothing has to be rearranged.
        given = {};
        QSignalSpy changed(&moved, &TraceLibrary::changed);
        moved.takeOver(std::move(handed));
        EXPECT_EQ(changed.count(), 1);
        ASSERT_EQ(ids(moved), c.order);
        for (const StoredTrace& t : moved.traces())
            EXPECT_EQ(t.h.data(), data.value(t.id)) << t.id.toStdString();
    }
}
