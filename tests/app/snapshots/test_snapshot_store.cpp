// The snapshot store in a private data folder: reading the folder as outside
// input, ids and file names, saving that never loses or doubles a snapshot,
// deleting, reports, and a full disk.
#include "app/snapshots/report.h"
#include "app/snapshots/snapshot_store.h"
#include "support/file_faults.h"
#include "support/kill_after_commit.h"
#include "support/qt_print.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>

#include <gtest/gtest.h>

using zv::app::Report;
using zv::app::Snapshot;
using zv::app::SnapshotStore;
using Trace = zv::app::SpectrumView::Trace;

// Texts in failure messages.
inline std::ostream& operator<<(std::ostream& os, const QString& s)
{
    return os << s.toStdString();
}

namespace {

// A throwaway store names the folder, so the tests work in the very path the store picks instead
// of repeating how it is made.
QString dataFolder()
{
    return SnapshotStore(nullptr).folder();
}

// Each test starts with an empty snapshots folder.
class Store : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = dataFolder();
        // Unlocked before the removal: a folder left locked by a run that ended early could not be
        // emptied, and old files would leak into this test.
        zv::test::setFolderLocked(folder, false);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    // Runs after a failed ASSERT or a skip as well, so a lock on this folder does not outlast the
    // test that set it.
    void TearDown() override { zv::test::setFolderLocked(folder, false); }

    QString path(const QString& file) const { return folder + QLatin1Char('/') + file; }
    // The ASSERTs return from this helper only. The failure is recorded, but the calling test goes
    // on.
    void write(const QString& file, const QByteArray& data) const
    {
        QFile f(path(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(data), data.size());
    }
    // A file that cannot be opened reads as empty, so a missing file and an empty one look the
    // same to the caller.
    QByteArray read(const QString& file) const
    {
        QFile f(path(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString folder;
};

// The id stays empty, so save() makes a new one unless the test sets it. The curve has three
// points, with as many levels as frequencies.
Snapshot snapshot(const QString& name, const QDateTime& taken = QDateTime::currentDateTimeUtc())
{
    Snapshot s;
    s.name = name;
    s.taken = taken.toUTC();
    Trace t;
    t.name = QStringLiteral("Mic 1");
    t.color = QColor(10, 200, 30);
    t.hz = {100, 1000, 10000};
    t.db = {-3, 0, -6};
    s.spectrumTraces = {t};
    return s;
}

// The bytes are the same for the same snapshot, so a test can compare a file with them later to
// show that it was not rewritten.
QByteArray fileOf(const Snapshot& s)
{
    return QJsonDocument(s.toJson()).toJson(QJsonDocument::Compact);
}

// Keeps the order of the list, so comparing the result checks the order as well as the members.
QStringList idsOf(const SnapshotStore& store)
{
    QStringList ids;
    for (const auto& s : store.snapshots())
        ids << s.id;
    return ids;
}

// The condition line is fixed whatever the title, so the conditions of one small report can be
// compared with those of another.
Report smallReport(const QString& title)
{
    Report r;
    r.title = title;
    r.conditions = {QStringLiteral("Measured: 2026-01-01 10:00:00")};
    return r;
}

} // namespace

TEST_F(Store, AnEmptyOrMissingFolderGivesNoSnapshotsAndOneChange)
{
    // The first pass reads an empty folder, the second one that does not exist. Both must give the
    // same result.
    for (const bool missing : {false, true}) {
        if (missing) {
            ASSERT_TRUE(QDir(folder).removeRecursively());
        }
        SnapshotStore store;
        QSignalSpy spy(&store, &SnapshotStore::changed);
        // The constructor has read the folder before the spy was attached, so the one signal
        // counted below comes from this call.
        store.reload();
        EXPECT_TRUE(store.snapshots().isEmpty());
        EXPECT_EQ(spy.count(), 1);
    }
}

TEST_F(Store, ReadsOldestFirstAndPassesOverWhatItCannotRead)
{
    // One time for all the files, so their distances, and with them the expected order, do not
    // depend on how fast the test runs.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    write("b.zvsnap", fileOf(snapshot("B", now)));
    write("a.zvsnap", fileOf(snapshot("A", now.addDays(-1))));
    write("x.y.zvsnap", fileOf(snapshot("XY", now.addSecs(-60))));
    Snapshot noTime = snapshot("No time");
    QJsonObject timeless = noTime.toJson();
    // A time that cannot be parsed does not cost the snapshot: it is still listed, ahead of those
    // with a time.
    timeless.insert("taken", "yesterday-ish");
    write("n.zvsnap", QJsonDocument(timeless).toJson());

    QJsonObject newer = snapshot("Newer").toJson();
    // Everything else in this file is valid, so the version alone must be what keeps it out of the
    // list.
    newer.insert("version", 2);
    QJsonObject mic{{"format", "orvane-mic"}, {"version", 1}, {"name", "M1"}};
    QJsonObject trace{{"format", "orvane-trace"}, {"version", 1}};
    const QByteArray report = QJsonDocument(smallReport("R").toJson()).toJson();
    const struct {
        const char* file;
        QByteArray data;
    } skipped[] = {
        {"c.zvsnap", "not json at all"},
        {"array.zvsnap", QJsonDocument(QJsonArray{fileOf(snapshot("in array")).constData()}).toJson()},
        {"broken.zvsnap", fileOf(snapshot("Broken")).chopped(7)},
        {"zero.zvsnap", QByteArray()},
        {"mic.zvsnap", QJsonDocument(mic).toJson()},
        {"trace.zvsnap", QJsonDocument(trace).toJson()},
        {"report.zvsnap", report},
        {"v2.zvsnap", QJsonDocument(newer).toJson()},
    };
    for (const auto& s : skipped)
        write(s.file, s.data);
    // Over the cap: a valid snapshot padded with spaces to the cap plus one
    // byte (sparse, so the test stays small on disk).
    {
        QFile big(path("big.zvsnap"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        big.write(fileOf(snapshot("Big")));
        ASSERT_TRUE(big.resize(SnapshotStore::maxFileBytes + 1));
    }
    // The name fits the pattern, but it is a folder, so matching on the suffix alone is not
    // enough.
    ASSERT_TRUE(QDir().mkpath(path("folder.zvsnap")));
    // The device never runs out of bytes and does not report a length, so comparing the file size
    // with the cap would not stop an endless read.
    ASSERT_TRUE(QFile::link("/dev/zero", path("zero-device.zvsnap")));

    // Hashes from before the store is built, to compare afterwards. The link is left out because
    // read() on it would not end, and the big file is checked by its size instead.
    QHash<QString, QByteArray> before;
    for (const QString& f : QDir(folder).entryList(QDir::Files))
        if (!QFileInfo(path(f)).isSymLink() && f != "big.zvsnap")
            before.insert(f, QCryptographicHash::hash(read(f), QCryptographicHash::Sha256));

    SnapshotStore store;
    // n has no usable time and comes first, then a from a day ago, x.y from a minute ago and b
    // from now. File names in order would have given a, b, n, x.y.
    EXPECT_EQ(idsOf(store), (QStringList{"n", "a", "x.y", "b"}));
    // Only the last suffix is taken off the file name, so x.y.zvsnap has the id x.y. The ASSERT
    // keeps the next line from using a null pointer.
    ASSERT_NE(store.find("x.y"), nullptr);
    EXPECT_EQ(store.find("x.y")->name, "XY");
    EXPECT_EQ(store.find("X.Y"), nullptr); // ids are case-sensitive

    // Nothing passed over was touched.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(QCryptographicHash::hash(read(it.key()), QCryptographicHash::Sha256), it.value()) << it.key();
    EXPECT_EQ(QFileInfo(path("big.zvsnap")).size(), SnapshotStore::maxFileBytes + 1);
    EXPECT_TRUE(QFileInfo(path("folder.zvsnap")).isDir());
    EXPECT_TRUE(QFileInfo(path("zero-device.zvsnap")).isSymLink());
}

TEST_F(Store, AFileJustAtTheCapIsRead)
{
    QFile f(path("edge.zvsnap"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray json = fileOf(snapshot("Edge"));
    f.write(json);
    // Spaces after the object are valid JSON, so the padded file still parses and the size is the
    // only thing under test.
    f.write(QByteArray(int(SnapshotStore::maxFileBytes - json.size()), ' '));
    // Closed first, so that buffered bytes reach the disk before the size is checked and the store
    // reads the file.
    f.close();
    ASSERT_EQ(QFileInfo(f).size(), SnapshotStore::maxFileBytes);
    SnapshotStore store;
    EXPECT_EQ(idsOf(store), QStringList{"edge"});
}

TEST_F(Store, IdsKeptMadeAndRefused)
{
    SnapshotStore store;
    // Lower-case hex in groups of 8, 4, 4, 4 and 12, without the braces that QUuid puts around its
    // text by default.
    const QRegularExpression uuid("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    // An id is kept when it has 1 to 64 letters, digits, underscores or hyphens. The last two rows
    // are the edge: 64 characters are kept, 65 are replaced. A refused id does not fail the save,
    // which goes on under a new UUID.
    const struct {
        const char* id;
        bool kept;
    } cases[] = {
        {"", false}, {"Main L-1", false}, {"main_L-1", true}, {"../escape", false}, {"a/b", false},
        {"x.y", false}, {"A234567890123456789012345678901234567890123456789012345678901234", true},
        {"A2345678901234567890123456789012345678901234567890123456789012345", false},
    };
    for (const auto& c : cases) {
        Snapshot s = snapshot(QStringLiteral("for ") + c.id);
        s.id = c.id;
        QString error;
        const QString id = store.save(s, &error);
        ASSERT_FALSE(id.isEmpty()) << c.id << ": " << error;
        if (c.kept)
            EXPECT_EQ(id, c.id);
        else
            EXPECT_TRUE(uuid.match(id).hasMatch()) << c.id << " -> " << id;
        EXPECT_TRUE(QFileInfo(path(id + ".zvsnap")).isFile()) << id;
    }
    // Nothing was written outside the folder.
    EXPECT_FALSE(QFileInfo::exists(folder + "/../escape.zvsnap"));
    // One file for each row, so no save overwrote the file of another and nothing extra was left
    // in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), qsizetype(std::size(cases)));
}

TEST_F(Store, SavingTwiceKeepsOneEntryInItsPlace)
{
    SnapshotStore store;
    const QString first = store.save(snapshot("One"));
    const QString second = store.save(snapshot("Two"));
    // Attached after the first two saves, so it counts only the one that replaces.
    QSignalSpy spy(&store, &SnapshotStore::changed);
    Snapshot again = snapshot("One again");
    again.id = first;
    // An id already in the list means replace: the same id comes back and no second entry is made.
    EXPECT_EQ(store.save(again), first);
    EXPECT_EQ(spy.count(), 1);
    // The replacement was taken no earlier than "Two", yet it stays in front: saving over an entry
    // does not move it.
    EXPECT_EQ(idsOf(store), (QStringList{first, second}));
    EXPECT_EQ(store.snapshots()[0].name, "One again");
    Snapshot onDisk;
    // Parsed from the file itself, because the list in memory could be right while the disk still
    // held the old name.
    ASSERT_TRUE(Snapshot::fromJson(QJsonDocument::fromJson(read(first + ".zvsnap")).object(), &onDisk, nullptr));
    EXPECT_EQ(onDisk.name, "One again");
}

TEST_F(Store, RenamingASnapshotOfAnotherFileNameKeepsOneEntryAndItsReport)
{
    // The space makes this an id that save() would not keep if a caller brought it. It is valid
    // here because it comes from a file found in the folder, and a rename must write back to that
    // file.
    write("Stage left.zvsnap", fileOf(snapshot("Stage left")));
    write("Stage left.zvreport", QJsonDocument(smallReport("Kept report").toJson()).toJson());
    SnapshotStore store;
    ASSERT_EQ(idsOf(store), QStringList{"Stage left"});
    QSignalSpy spy(&store, &SnapshotStore::changed);

    // The outer spaces go, while the comma and the inner spaces stay.
    store.rename("Stage left", "  Stage left, row 12  ");
    EXPECT_EQ(spy.count(), 1);
    ASSERT_EQ(idsOf(store), QStringList{"Stage left"});
    EXPECT_EQ(store.snapshots()[0].name, "Stage left, row 12");
    // Still just the two files. Had the rename moved the snapshot to a new UUID, there would be a
    // third file or a report cut off from its snapshot.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"Stage left.zvreport", "Stage left.zvsnap"}));
    Report r;
    QString error;
    ASSERT_TRUE(store.loadReport("Stage left", &r, &error)) << error;
    EXPECT_EQ(r.title, "Kept report");

    // A new snapshot named like a kept id-less one still gets its own UUID.
    Snapshot fresh = snapshot("Fresh");
    // Like "Stage left" it contains a space, but no file of that name was read, so it gets no
    // exception.
    fresh.id = "Main L-1";
    EXPECT_NE(store.save(fresh), "Main L-1");

    // Read again, the name stays.
    store.reload();
    ASSERT_NE(store.find("Stage left"), nullptr);
    EXPECT_EQ(store.find("Stage left")->name, "Stage left, row 12");
}

TEST_F(Store, RenameTrimsAndIgnoresBlankNamesAndUnknownIds)
{
    SnapshotStore store;
    const QString id = store.save(snapshot("Old"));
    QSignalSpy spy(&store, &SnapshotStore::changed);
    // A null id stands for the snapshot saved above. The rows share one store and the row that
    // does rename comes last, because the others expect the name to be "Old" still.
    const struct {
        const char* id;
        const char* name;
        const char* expected;
        int changes;
    } cases[] = {
        {"", "  Stage left  ", "Old", 0}, // unknown id
        {nullptr, "   ", "Old", 0},
        {nullptr, "\t\n", "Old", 0},
        {nullptr, "  Stage left  ", "Stage left", 1},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so the count belongs to this rename alone.
        spy.clear();
        store.rename(c.id ? QString(c.id) : id, c.name);
        EXPECT_EQ(store.find(id)->name, c.expected) << c.name;
        EXPECT_EQ(spy.count(), c.changes) << c.name;
    }
}

TEST_F(Store, NextNameTakesTheFirstFreeNumber)
{
    // Gaps are filled: with 1 and 3 taken the next is 2. The comparison is case-sensitive, so
    // "snapshot 1" does not take "Snapshot 1", and the order in which the names were saved does
    // not matter.
    const struct {
        QStringList names;
        const char* expected;
    } cases[] = {
        {{}, "Snapshot 1"},
        {{"Snapshot 1", "Snapshot 3"}, "Snapshot 2"},
        {{"snapshot 1"}, "Snapshot 1"},
        {{"Snapshot 2", "Snapshot 1", "Snapshot 3"}, "Snapshot 4"},
    };
    for (const auto& c : cases) {
        // Removed and not made again, so the first save of a row must also create the folder.
        QDir(folder).removeRecursively();
        SnapshotStore store;
        for (const QString& n : c.names)
            store.save(snapshot(n));
        EXPECT_EQ(store.nextName(), c.expected) << c.names.join(',');
    }
}

TEST_F(Store, RemoveDeletesBothFilesAndAlwaysEmits)
{
    SnapshotStore store;
    const QString keep = store.save(snapshot("Keep"));
    const QString gone = store.save(snapshot("Gone"));
    // Both snapshots get a report, so the check below can tell that only the report of the removed
    // one went.
    ASSERT_TRUE(store.saveReport(gone, smallReport("R")));
    ASSERT_TRUE(store.saveReport(keep, smallReport("K")));
    QSignalSpy spy(&store, &SnapshotStore::changed);
    EXPECT_TRUE(store.remove(gone));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(idsOf(store), QStringList{keep});
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{keep + ".zvreport", keep + ".zvsnap"}));
    // An id that is not there counts as already removed: the result is true and changed is still
    // emitted. One real removal and these three calls make the 4 signals below.
    EXPECT_TRUE(store.remove("no-such-id"));
    EXPECT_TRUE(store.remove(""));
    EXPECT_TRUE(store.remove("../" + keep)); // never reaches outside: nothing happens
    EXPECT_EQ(spy.count(), 4);
    EXPECT_EQ(idsOf(store), QStringList{keep});
}

TEST_F(Store, AFailedDeleteKeepsTheEntryAndItsReport)
{
    SnapshotStore store;
    const QString id = store.save(snapshot("Locked"));
    ASSERT_TRUE(store.saveReport(id, smallReport("R")));
    // Where the lock cannot be set the delete would succeed, so the test is skipped instead of
    // failing.
    if (!zv::test::setFolderLocked(folder, true))
        GTEST_SKIP() << "the folder cannot be locked here";
    QSignalSpy spy(&store, &SnapshotStore::changed);
    QString error;
    EXPECT_FALSE(store.remove(id, &error));
    // Unlocked before the checks, so that they look at the folder under its normal permissions.
    zv::test::setFolderLocked(folder, false);
    EXPECT_FALSE(error.isEmpty());
    // A failed delete emits too, so a view that already dropped the row can bring it back.
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(idsOf(store), QStringList{id});
    EXPECT_TRUE(QFileInfo(path(id + ".zvsnap")).isFile());
    // The report must outlive the failure: an entry that is still listed would otherwise have lost
    // it.
    EXPECT_TRUE(QFileInfo(path(id + ".zvreport")).isFile());
    // Read again from disk, to show that the entry was not merely held in memory.
    store.reload();
    EXPECT_EQ(idsOf(store), QStringList{id});
}

TEST_F(Store, ReportsRoundTripAndBadOnesAreRefused)
{
    SnapshotStore store;
    const QString id = store.save(snapshot("With report"));
    QString error;
    ASSERT_TRUE(store.saveReport(id, smallReport("Seat 12"), &error)) << error;
    Report r;
    ASSERT_TRUE(store.loadReport(id, &r, &error)) << error;
    EXPECT_EQ(r.title, "Seat 12");
    EXPECT_EQ(r.conditions, smallReport("x").conditions);

    // Each refusal must return false, give a reason and leave the caller's report as it was, so a
    // failed load cannot half fill it.
    const auto refused = [&](const QString& what) {
        Report out;
        out.title = "untouched";
        QString why;
        EXPECT_FALSE(store.loadReport(id, &out, &why)) << what;
        EXPECT_FALSE(why.isEmpty()) << what;
        EXPECT_EQ(out.title, "untouched") << what;
    };
    QFile::remove(path(id + ".zvreport"));
    refused("missing");
    // Valid JSON whose top level is not an object.
    write(id + ".zvreport", "[1, 2]");
    refused("an array");
    // A well-formed object of the wrong kind, so parsing succeeds and the refusal must come from
    // the content.
    write(id + ".zvreport", fileOf(snapshot("a snapshot, not a report")));
    refused("another kind");
    {
        // The inner scope closes the file before the store tries to read it.
        QFile big(path(id + ".zvreport"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        big.write(QJsonDocument(smallReport("Big").toJson()).toJson());
        ASSERT_TRUE(big.resize(SnapshotStore::maxFileBytes + 1));
    }
    refused("over the cap");
    // QFile::link() does not replace an existing file, so the name must be free first.
    QFile::remove(path(id + ".zvreport"));
    ASSERT_TRUE(QFile::link("/dev/zero", path(id + ".zvreport")));
    refused("a link to a device");
    // For reports a bad id is an error. save() can swap it for a new UUID, but a report under a
    // new id would belong to no snapshot.
    EXPECT_FALSE(store.loadReport("", &r, &error));
    EXPECT_FALSE(store.saveReport("a/b", r, &error));
}

TEST_F(Store, AnUncreatableFolderKeepsNothingAndSaysWhere)
{
    const QString parent = QFileInfo(folder).path();
    // Removed before the parent is locked, since removing a folder needs write access to its
    // parent.
    QDir(folder).removeRecursively();
    SnapshotStore store;
    if (!zv::test::setFolderLocked(parent, true))
        GTEST_SKIP() << "the folder cannot be locked here";
    QSignalSpy spy(&store, &SnapshotStore::changed);
    QString error;
    EXPECT_TRUE(store.save(snapshot("Nowhere"), &error).isEmpty());
    // Unlocked here, ahead of the checks, because TearDown unlocks only the snapshots folder and
    // not its parent.
    zv::test::setFolderLocked(parent, false);
    EXPECT_TRUE(error.startsWith("The folder could not be created: ")) << error;
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(folder))) << error;
    EXPECT_TRUE(store.snapshots().isEmpty());
    // The list did not change, so unlike a failed remove() a failed save emits nothing.
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(Store, AFullDiskKeepsTheOldFileAndTheList)
{
    SnapshotStore store;
    const QString id = store.save(snapshot("Small"));
    ASSERT_TRUE(store.saveReport(id, smallReport("Small report")));
    const QByteArray oldSnap = read(id + ".zvsnap"), oldReport = read(id + ".zvreport");

    // A snapshot far larger than the child may write.
    Snapshot big = snapshot("Big");
    // The id of the small snapshot, so this save would replace the file whose bytes were kept
    // above.
    big.id = id;
    Trace t = big.spectrumTraces[0];
    // With 200000 points the JSON is far over the limit of 4096 bytes, however short each number
    // is written.
    t.hz.resize(200000);
    t.db.assign(t.hz.size(), -20.0f);
    for (size_t i = 0; i < t.hz.size(); ++i)
        t.hz[i] = 20.0f + float(i);
    big.spectrumTraces = {t};
    Report bigReport = smallReport("Big report");
    // 2000 lines of 100 characters are 200000 characters, so the report is over the limit as well.
    for (int i = 0; i < 2000; ++i)
        bigReport.conditions << QString(100, QLatin1Char('x'));

    // The lambda runs in the child, where a failed EXPECT would not reach this process. It
    // therefore gathers its findings into one result, and the files are checked from here
    // afterwards.
    const bool childOk = zv::test::underFileSizeLimit(4096, [&] {
        QSignalSpy spy(&store, &SnapshotStore::changed);
        QString error, reportError;
        const bool saveFailed = store.save(big, &error).isEmpty() && !error.isEmpty();
        const bool reportFailed = !store.saveReport(id, bigReport, &reportError) && !reportError.isEmpty();
        const bool listKept = store.snapshots().size() == 1 && store.snapshots()[0].name == "Small";
        return saveFailed && reportFailed && listKept && spy.count() == 0;
    });
    EXPECT_TRUE(childOk);
    EXPECT_EQ(read(id + ".zvsnap"), oldSnap);
    EXPECT_EQ(read(id + ".zvreport"), oldReport);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2); // no temporary left behind
}

// What a kill between the two writes of a snapshot with a report leaves: the
// report is committed first, so no snapshot names a report that is not there.
TEST_F(Store, AKillBetweenTheReportAndTheSnapshotLeavesNoSnapshotPromisingAReport)
{
    // The id is left empty, so each saveWithReport below makes its own and the second run does not
    // meet the files of the first.
    SnapshotStore store;
    Snapshot s = snapshot("Seat 12");
    s.reportKinds = {0, 2};
    QStringList committed;
    // The child is killed after 1 commit of a file with one of these suffixes, which falls between
    // the two writes.
    const auto outcome = zv::test::killAfterCommit(
        1, {".zvsnap", ".zvreport"}, [&] { store.saveWithReport(s, smallReport("Seat 12")); }, &committed);
    if (outcome == zv::test::KillOutcome::NoTracing)
        GTEST_SKIP() << "a process may not trace its child here";
    ASSERT_EQ(outcome, zv::test::KillOutcome::Killed);
    ASSERT_EQ(committed.size(), 1);
    EXPECT_TRUE(committed[0].endsWith(".zvreport")) << committed[0];
    // Every snapshot file on disk that names report kinds has its report.
    for (const QString& file : QDir(folder).entryList({"*.zvsnap"}, QDir::Files)) {
        const QJsonObject o = QJsonDocument::fromJson(read(file)).object();
        if (!o.value("reportKinds").toArray().isEmpty())
            EXPECT_TRUE(QFileInfo(path(QFileInfo(file).completeBaseName() + ".zvreport")).isFile()) << file;
    }
    // The report left alone does not appear as an entry, because only snapshot files are listed.
    SnapshotStore after;
    EXPECT_TRUE(after.snapshots().isEmpty());

    // Not killed: both files, and the snapshot lists its report.
    committed.clear();
    // A save commits two files, so a limit of 3 is not reached and the child runs to its end.
    ASSERT_EQ(zv::test::killAfterCommit(
                  3, {".zvsnap", ".zvreport"}, [&] { store.saveWithReport(s, smallReport("Seat 12")); }, &committed),
              zv::test::KillOutcome::Finished);
    ASSERT_EQ(committed.size(), 2);
    EXPECT_TRUE(committed[0].endsWith(".zvreport")) << committed[0];
    EXPECT_TRUE(committed[1].endsWith(".zvsnap")) << committed[1];
    // This store was built before the second run and does not know the new files until it reads
    // again.
    after.reload();
    ASSERT_EQ(after.snapshots().size(), 1);
    EXPECT_EQ(after.snapshots()[0].reportKinds, (QList<int>{0, 2}));
    Report r;
    QString error;
    EXPECT_TRUE(after.loadReport(after.snapshots()[0].id, &r, &error)) << error;
}

// A snapshot file that names a report no longer (or never) there: listed as
// one without a report, and its file stays as it was.
TEST_F(Store, ASnapshotWhoseReportIsMissingIsListedWithoutAReport)
{
    // Taken 30, 20 and 10 seconds ago, which fixes the order a, b, c that the indexes below rely
    // on.
    Snapshot a = snapshot("Report missing", QDateTime::currentDateTimeUtc().addSecs(-30));
    a.reportKinds = {0, 1};
    Snapshot b = snapshot("Report there", QDateTime::currentDateTimeUtc().addSecs(-20));
    b.reportKinds = {2};
    Snapshot c = snapshot("Report a folder", QDateTime::currentDateTimeUtc().addSecs(-10));
    c.reportKinds = {1};
    write("a.zvsnap", fileOf(a));
    write("b.zvsnap", fileOf(b));
    write("b.zvreport", QJsonDocument(smallReport("B").toJson()).toJson());
    write("c.zvsnap", fileOf(c));
    // A folder with the name of the report does not count as a report.
    ASSERT_TRUE(QDir().mkpath(path("c.zvreport")));
    SnapshotStore store;
    ASSERT_EQ(idsOf(store), (QStringList{"a", "b", "c"}));
    EXPECT_TRUE(store.snapshots()[0].reportKinds.isEmpty());
    EXPECT_EQ(store.snapshots()[1].reportKinds, QList<int>{2});
    EXPECT_TRUE(store.snapshots()[2].reportKinds.isEmpty());
    // The kinds are dropped from the list only. The file still names them, byte for byte.
    EXPECT_EQ(read("a.zvsnap"), fileOf(a));
}

// The report cannot be written: the snapshot is kept without kinds and says why.
TEST_F(Store, AReportThatCannotBeWrittenKeepsTheSnapshotWithoutKinds)
{
    SnapshotStore store;
    Snapshot s = snapshot("Seat 3");
    s.reportKinds = {0};
    // The report's name is taken by a folder, so only it fails.
    s.id = "seat-3";
    // The snapshot's own name, seat-3.zvsnap, stays free, so it can still be saved. The id is one
    // that save() keeps, which is why the path is known in advance.
    ASSERT_TRUE(QDir().mkpath(path("seat-3.zvreport")));
    QString error, reportError;
    // The id comes back although the report failed: the two errors are separate, and a lost report
    // does not cost the snapshot.
    EXPECT_EQ(store.saveWithReport(s, smallReport("Seat 3"), &error, &reportError), "seat-3") << error;
    EXPECT_FALSE(reportError.isEmpty());
    ASSERT_EQ(store.snapshots().size(), 1);
    EXPECT_TRUE(store.snapshots()[0].reportKinds.isEmpty());
    store.reload();
    ASSERT_EQ(store.snapshots().size(), 1);
    EXPECT_TRUE(store.snapshots()[0].reportKinds.isEmpty());
}
