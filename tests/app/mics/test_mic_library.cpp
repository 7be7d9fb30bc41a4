/*
 * Runs MicLibrary, which keeps microphone profiles as .zvmic files in one folder, against real
 * files on disk. The fixture writes files without going through the library; a test then reloads,
 * saves, removes, imports or exports, and looks at the list, the ids, the count of changed signals
 * and the bytes on disk. A new library lists nothing until reload or save, so files are written
 * first, then read, and a signal spy is attached after the reload where that signal must not
 * count. The failure tests lock the folder, pass in a FIFO or limit file size or address space,
 * and check what survives.
 */
#include "app/mics/mic_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "support/fifo.h"
#include "support/file_faults.h"

#include <cstdio>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using zv::app::MicLibrary;
using zv::app::MicProfile;

namespace {

using zv::test::setFolderLocked;

// Each test gets its own data folder through its own application name.
class MicLibraryTest : public ::testing::Test {
protected:
    // The application name must be set before the folder is asked for, because AppDataLocation is
    // built from it. Test name and process id together keep tests, and test processes running side
    // by side, out of each other's files.
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        QCoreApplication::setApplicationName(QStringLiteral("OrvaneMicsTest-%1-%2")
                                                 .arg(QString::fromLatin1(info->name()))
                                                 .arg(QCoreApplication::applicationPid()));
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/mics");
        // A run that died before TearDown may have left files under the same name and process id,
        // and they would show up in the list.
        QDir(folder).removeRecursively();
    }
    // Unlocks first: an ASSERT that fails returns from the test at once and can leave the folder
    // locked, and then its files could not be deleted.
    void TearDown() override
    {
        if (QDir(folder).exists())
            setFolderLocked(folder, false);
        // Removes the parent of the library folder, since some tests also write to sibling paths
        // such as ../export and ../import.
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    }

    // Creates the folder on demand, so a test that needs it absent must not call this first. A
    // failed ASSERT here leaves just this helper; the calling test goes on. The file is closed on
    // return, so a reload straight after sees all the data.
    void writeFile(const QString& name, const QByteArray& data)
    {
        QDir().mkpath(folder);
        QFile f(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    // Goes around save so that the test picks the file name, and with it the id: good.zvmic is
    // listed under the id good. The name inside the file is independent of it and decides the
    // sorting.
    void writeMic(const QString& fileName, const QString& name)
    {
        MicProfile p;
        p.name = name;
        writeFile(fileName, QJsonDocument(p.toJson()).toJson());
    }
    static QStringList names(const MicLibrary& lib)
    {
        QStringList out;
        for (const MicProfile& p : lib.profiles())
            out << p.name;
        return out;
    }
    static QStringList ids(const MicLibrary& lib)
    {
        QStringList out;
        for (const MicProfile& p : lib.profiles())
            out << p.id;
        return out;
    }

    // Worked out here separately from the library, so comparing it with lib.folder() is a real
    // check.
    QString folder;
};

} // namespace

TEST_F(MicLibraryTest, MissingOrEmptyFolderGivesAnEmptyListAndOneSignal)
{
    MicLibrary lib;
    EXPECT_EQ(lib.folder(), folder);
    EXPECT_TRUE(lib.profiles().isEmpty()); // nothing is read before reload
    QSignalSpy spy(&lib, &MicLibrary::changed);
    // The signal comes even though the list was empty before and after; listeners can take it as
    // the end of a reload, not as proof of a difference.
    lib.reload();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(lib.profiles().isEmpty());
    EXPECT_FALSE(QDir(folder).exists()); // reading does not create it
    QDir().mkpath(folder);
    lib.reload();
    EXPECT_EQ(spy.count(), 2);
    EXPECT_TRUE(lib.profiles().isEmpty());
}

TEST_F(MicLibraryTest, ReloadSkipsForeignAndDamagedFilesAndKeepsThem)
{
    writeMic(QStringLiteral("good.zvmic"), QStringLiteral("Good"));
    // The suffix counts in either case, and the id is what stands before it: upper.
    writeMic(QStringLiteral("upper.ZVMIC"), QStringLiteral("Upper"));
    // The last suffix alone is cut off, so the id keeps its inner dot: two.dots.
    writeMic(QStringLiteral("two.dots.zvmic"), QStringLiteral("Dots"));
    // Valid content, but a leading dot makes the file hidden, and hidden files are not listed.
    writeMic(QStringLiteral(".hidden.zvmic"), QStringLiteral("Hidden"));
    writeMic(QStringLiteral("other.txt"), QStringLiteral("Other"));
    writeFile(QStringLiteral("trace.zvmic"), R"({"format":"orvane-trace","version":1})");
    writeFile(QStringLiteral("broken.zvmic"), R"({"format":"orvane-mic","version":1,)");
    writeFile(QStringLiteral("array.zvmic"), R"([{"format":"orvane-mic","version":1}])");
    // Valid JSON with the right format and version; the string among the frequencies is what
    // disqualifies it.
    writeFile(QStringLiteral("hostile.zvmic"), R"({"format":"orvane-mic","version":1,"response":{"frequencyHz":[1,"x"],"db":[0,0]}})");
    writeFile(QStringLiteral("newer.zvmic"), R"({"format":"orvane-mic","version":2,"name":"Future"})");
    writeFile(QStringLiteral("empty.zvmic"), "");
    // A folder whose name fits the pattern must not be taken for a file.
    QDir().mkpath(folder + QStringLiteral("/dir.zvmic"));

    MicLibrary lib;
    lib.reload();
    // Sorted by the name inside the file, not by file name: Dots comes first although its file,
    // two.dots.zvmic, sorts after good.zvmic.
    EXPECT_EQ(names(lib), (QStringList{QStringLiteral("Dots"), QStringLiteral("Good"), QStringLiteral("Upper")}));
    EXPECT_EQ(ids(lib), (QStringList{QStringLiteral("two.dots"), QStringLiteral("good"), QStringLiteral("upper")}));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/broken.zvmic")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/trace.zvmic")));
}

TEST_F(MicLibraryTest, OrderFollowsCollationAndEqualNamesKeepFileOrder)
{
    // Created in an order unlike both the file names and the result.
    writeMic(QStringLiteral("b.zvmic"), QStringLiteral("same"));
    writeMic(QStringLiteral("c.zvmic"), QStringLiteral("Zulu"));
    writeMic(QStringLiteral("a.zvmic"), QStringLiteral("same"));
    writeMic(QStringLiteral("d.zvmic"), QStringLiteral("alpha"));
    writeMic(QStringLiteral("e.zvmic"), QStringLiteral("Beta"));
    writeMic(QStringLiteral("f.zvmic"), QStringLiteral("\u00e9cho"));
    writeMic(QStringLiteral("g.zvmic"), QStringLiteral("echo"));
    MicLibrary lib;
    lib.reload();

    // The expected order is the library's own list sorted again with the locale's comparison. If
    // the list is already in order, a stable sort changes nothing, so the check holds in every
    // locale without a fixed list.
    QStringList expected = names(lib);
    std::stable_sort(expected.begin(), expected.end(),
                     [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    EXPECT_EQ(names(lib), expected);
    // Equal names: the order of their file names.
    const qsizetype first = ids(lib).indexOf(QStringLiteral("a"));
    // b.zvmic was written before a.zvmic, so an order by creation would give b, then a. Finding b
    // right after a shows that the file name breaks the tie.
    EXPECT_EQ(ids(lib).at(first + 1), QStringLiteral("b"));
    EXPECT_EQ(lib.profiles().at(first + 1).name, QStringLiteral("same"));
    // Case and accents do not sort by code point, where the platform collates.
    if (QString::localeAwareCompare(QStringLiteral("alpha"), QStringLiteral("Beta")) < 0) {
        // A plain code point order would put Beta first, as B is 0x42 and a is 0x61. The condition
        // above skips this check on platforms that compare that way.
        EXPECT_LT(names(lib).indexOf(QStringLiteral("alpha")), names(lib).indexOf(QStringLiteral("Beta")));
    }
}

TEST_F(MicLibraryTest, SaveCreatesReplacesAndResorts)
{
    MicLibrary lib;
    lib.reload();
    QSignalSpy spy(&lib, &MicLibrary::changed);
    MicProfile p;
    p.name = QStringLiteral("Mmm");
    // The third value is the phase. NaN has no form as a JSON number, so this point also shows
    // that save and reload cope with it and still return the gain of 1.5.
    p.response = {{1000.0, 1.5, std::numeric_limits<double>::quiet_NaN()}};
    QString error;
    const QString id = lib.save(p, &error);
    // The profile had no id, so save makes one of 32 lowercase hex digits and returns it; an empty
    // return would mean failure.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(id).hasMatch()) << id.toStdString();
    EXPECT_TRUE(QFile::exists(lib.filePath(id)));
    EXPECT_EQ(lib.filePath(id), folder + QLatin1Char('/') + id + QStringLiteral(".zvmic"));
    // The spy was attached after reload, so this one signal belongs to the save.
    EXPECT_EQ(spy.count(), 1);

    MicProfile other;
    other.name = QStringLiteral("Aaa");
    const QString otherId = lib.save(other, &error);
    EXPECT_NE(otherId, id);
    EXPECT_EQ(names(lib), (QStringList{QStringLiteral("Aaa"), QStringLiteral("Mmm")}));

    // Saving again under the same id replaces; renaming moves it in the list.
    MicProfile renamed = *lib.find(id);
    // This is a copy of the listed profile, so the list stays as it was until save. The copy
    // carries the id along, which is what makes the next save a replacement instead of a new file.
    renamed.name = QStringLiteral("0 first");
    EXPECT_EQ(lib.save(renamed, &error), id);
    EXPECT_EQ(names(lib), (QStringList{QStringLiteral("0 first"), QStringLiteral("Aaa")}));
    // Three saves, three signals: replacing counts the same as creating.
    EXPECT_EQ(spy.count(), 3);

    // A fresh library reads the same from disk.
    MicLibrary again;
    again.reload();
    EXPECT_EQ(ids(again), ids(lib));
    ASSERT_NE(again.find(id), nullptr);
    EXPECT_DOUBLE_EQ(again.find(id)->response.at(0).gainDb, 1.5);

    // A new profile of an existing name comes after it.
    MicProfile twin;
    twin.name = QStringLiteral("Aaa");
    const QString twinId = lib.save(twin, &error);
    // This order is that of the live list. A reload puts equal names in the order of their file
    // names, so the twin need not stay second after one.
    EXPECT_EQ(ids(lib), (QStringList{id, otherId, twinId}));
}

TEST_F(MicLibraryTest, FindMatchesExactIdsOnly)
{
    writeMic(QStringLiteral("abc.zvmic"), QStringLiteral("One"));
    MicLibrary lib;
    lib.reload();
    ASSERT_NE(lib.find(QStringLiteral("abc")), nullptr);
    EXPECT_EQ(lib.find(QStringLiteral("abc"))->name, QStringLiteral("One"));
    EXPECT_EQ(lib.find(QStringLiteral("ABC")), nullptr);
    EXPECT_EQ(lib.find(QStringLiteral("ab")), nullptr);
    // An empty id is what a profile has before it is saved, so it must not match anything.
    EXPECT_EQ(lib.find(QString()), nullptr);
    // Even a profile stored under an empty id is not found by the empty string.
    writeMic(QStringLiteral(".zvmic"), QStringLiteral("Nameless"));
    lib.reload();
    EXPECT_EQ(lib.find(QString()), nullptr);
}

TEST_F(MicLibraryTest, RemoveDeletesTheFileAndSignalsOnlyWhenSomethingWent)
{
    writeMic(QStringLiteral("keep.zvmic"), QStringLiteral("Keep"));
    writeMic(QStringLiteral("drop.zvmic"), QStringLiteral("Drop"));
    MicLibrary lib;
    lib.reload();
    QSignalSpy spy(&lib, &MicLibrary::changed);
    // Neither an unknown id nor an empty one may touch the list or send a signal, as nothing went
    // away.
    lib.remove(QStringLiteral("nope"));
    lib.remove(QString());
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(lib.profiles().size(), 2);
    lib.remove(QStringLiteral("drop"));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(ids(lib), (QStringList{QStringLiteral("keep")}));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/drop.zvmic")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/keep.zvmic")));
}

TEST_F(MicLibraryTest, FailedSaveLeavesListAndOldFileWhole)
{
    MicLibrary lib;
    lib.reload();
    MicProfile p;
    p.name = QStringLiteral("Original");
    QString error;
    const QString id = lib.save(p, &error);
    ASSERT_FALSE(id.isEmpty());
    // The bytes are kept for comparison, since a look at the list alone would miss a damaged file.
    // The same QFile is opened again further down to read whatever is then at that path.
    QFile f(lib.filePath(id));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();

    // A folder that cannot be written to: the atomic file cannot be made.
    if (!setFolderLocked(folder, true))
        GTEST_SKIP() << "this file system lets the folder be written whatever its flags";
    // Attached after the first save, so any signal counted here would come from a failed one.
    QSignalSpy spy(&lib, &MicLibrary::changed);
    MicProfile changed = *lib.find(id);
    changed.name = QStringLiteral("Changed");
    // Cleared so that the text found afterwards must come from the failing save.
    error.clear();
    EXPECT_TRUE(lib.save(changed, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    MicProfile fresh;
    fresh.name = QStringLiteral("Fresh");
    // Covers the other path, a new profile without a file yet, and a caller that passes no error
    // pointer.
    EXPECT_TRUE(lib.save(fresh, nullptr).isEmpty());
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(names(lib), (QStringList{QStringLiteral("Original")}));
    // The lock stops files from being created in the folder but not existing ones from being read,
    // so the comparison can run before unlocking.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    f.close();
    setFolderLocked(folder, false);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{id + QStringLiteral(".zvmic")}); // no leftovers
}

TEST_F(MicLibraryTest, SaveIntoAFolderThatCannotBeMadeReportsTheError)
{
    // A plain file where the folder should be.
    QDir().mkpath(QFileInfo(folder).path());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    MicLibrary lib;
    MicProfile p;
    p.name = QStringLiteral("X");
    QString error;
    // Nothing was reloaded first: save has to find out by itself that the folder cannot be made,
    // and the unsaved profile must not stay in the list.
    EXPECT_TRUE(lib.save(p, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(lib.profiles().isEmpty());
    QFile::remove(folder);
}

TEST_F(MicLibraryTest, ExportAndImportRoundTripWithoutTouchingTheLibrary)
{
    MicLibrary lib;
    lib.reload();
    MicProfile p;
    // Given on purpose, to see that export leaves it out. A profile's id comes from its file name
    // in the library, so it has no meaning in an exported file.
    p.id = QStringLiteral("0123456789abcdef0123456789abcdef");
    p.name = QStringLiteral("Exported");
    p.sensitivityMvPerPa = 31.6;
    p.response = {{20.0, -2.0, 5.0}, {20000.0, 1.0, -5.0}};
    QDir().mkpath(folder + QStringLiteral("/../export"));
    const QString path = folder + QStringLiteral("/../export/my mic.zvmic");
    QString error;
    ASSERT_TRUE(MicLibrary::exportFile(path, p, &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_FALSE(text.contains("0123456789abcdef")); // the id is never written
    EXPECT_TRUE(text.contains("\n    \"format\": \"orvane-mic\"")); // indented

    MicProfile in;
    // Import has to clear this. If an old id stayed, saving the imported profile would replace
    // whatever microphone is stored under that id.
    in.id = QStringLiteral("stale");
    QSignalSpy spy(&lib, &MicLibrary::changed);
    ASSERT_TRUE(MicLibrary::importFile(path, &in, &error)) << error.toStdString();
    EXPECT_TRUE(in.id.isEmpty());
    EXPECT_EQ(in.name, QStringLiteral("Exported"));
    EXPECT_DOUBLE_EQ(in.sensitivityMvPerPa, 31.6);
    ASSERT_EQ(in.response.size(), 2u);
    EXPECT_DOUBLE_EQ(in.response[1].phaseDeg, -5.0);
    // Import and export are static and work on a path and a profile alone; a microphone enters the
    // library when the caller saves it.
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(lib.profiles().isEmpty());
}

TEST_F(MicLibraryTest, ImportRefusesDamagedFilesWithAReasonAndKeepsTheTarget)
{
    const QString dir = folder + QStringLiteral("/../import");
    QDir().mkpath(dir);
    // The cases fail at different stages: text that is not JSON, JSON that is not an object,
    // another format, a newer version, and a value of the wrong type or beyond the range of a
    // double, such as 1e999. The reason is compared as a part of the message, so the rest of the
    // wording can change.
    const struct {
        const char* file;
        QByteArray data;
        const char* reason; // a part of the error text, empty for any
    } cases[] = {
        {"broken.zvmic", R"({"format":"orvane-mic",)", ""},
        {"array.zvmic", R"([1,2,3])", "not a JSON object"},
        {"text.zvmic", R"("orvane-mic")", ""},
        {"empty.zvmic", "", ""},
        {"trace.zvmic", R"({"format":"orvane-trace","version":1})", "not an Orvane microphone file"},
        {"newer.zvmic", R"({"format":"orvane-mic","version":3})", "newer version"},
        {"overflow.zvmic", R"({"format":"orvane-mic","version":1,"response":{"frequencyHz":[1e999],"db":[0]}})", ""},
        {"hostile.zvmic", R"({"format":"orvane-mic","version":1,"response":{"frequencyHz":[1,true],"db":[0,0]}})",
         "response/frequencyHz"},
    };
    for (const auto& c : cases) {
        const QString path = dir + QLatin1Char('/') + QLatin1String(c.file);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.data);
        f.close();
        MicProfile target;
        // A marker: if import filled the target while still parsing, a failure halfway would show
        // up here as a changed name.
        target.name = QStringLiteral("Untouched");
        QString error;
        EXPECT_FALSE(MicLibrary::importFile(path, &target, &error)) << c.file;
        EXPECT_FALSE(error.isEmpty()) << c.file;
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << c.file << ": " << error.toStdString();
        EXPECT_EQ(target.name, QStringLiteral("Untouched")) << c.file;
    }
    MicProfile target;
    QString error;
    // A file that cannot be opened must give a reason as well, just like one with bad content.
    EXPECT_FALSE(MicLibrary::importFile(dir + QStringLiteral("/missing.zvmic"), &target, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(MicLibraryTest, OversizedFileIsRefusedBeforeItIsParsed)
{
    const QString path = folder + QStringLiteral("/../big.zvmic");
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One byte over the limit, the smallest size to be refused. The content is all zero bytes,
    // which is not JSON, so the message about size shows that this check comes before the parser.
    ASSERT_TRUE(f.resize(MicProfile::maxFileBytes + 1)); // sparse, costs no disk
    f.close();
    MicProfile target;
    QString error;
    EXPECT_FALSE(MicLibrary::importFile(path, &target, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("too large"))) << error.toStdString();
}

// A FIFO imported, or lying in the library's folder under a microphone's
// name (a link to one too): refused at once, the others still read.
TEST_F(MicLibraryTest, AFifoIsRefusedAtOnceOnImportAndAtReload)
{
    QDir().mkpath(folder);
    writeMic(QStringLiteral("good.zvmic"), QStringLiteral("Good"));
    const QString fifo = folder + QStringLiteral("/pipe.zvmic");
    ASSERT_TRUE(zv::test::makeFifo(fifo));
    // The link tests that the kind of file is judged by what the link leads to, since the link has
    // an ordinary name of its own.
    ASSERT_TRUE(QFile::link(fifo, folder + QStringLiteral("/link.zvmic")));
    for (const QString& path : {fifo, folder + QStringLiteral("/link.zvmic")}) {
        SCOPED_TRACE(path.toStdString());
        MicProfile target;
        QString error;
        // Opening a FIFO for reading normally blocks until someone opens it for writing, so a
        // careless import would hang. The helper gets the pipe itself in both rounds, because the
        // link leads to the same pipe.
        const auto r = zv::test::readFifo(fifo, [&] { return MicLibrary::importFile(path, &target, &error); });
        EXPECT_FALSE(r.waited);
        EXPECT_FALSE(r.ok);
        // The exact text matters here: it shows a refusal because of the file's kind, not a parse
        // error on empty data.
        EXPECT_EQ(error, QStringLiteral("This is not a regular file."));
    }
    MicLibrary lib;
    // Reload returns no result, so the lambda returns true just to fit the helper; what counts is
    // whether it waited.
    const auto r = zv::test::readFifo(fifo, [&] {
        lib.reload();
        return true;
    });
    EXPECT_FALSE(r.waited);
    EXPECT_EQ(names(lib), QStringList{QStringLiteral("Good")});
}

// A full disk while a microphone is saved: false with a reason, the old file whole.
TEST_F(MicLibraryTest, AFullDiskKeepsTheOldFile)
{
    MicLibrary lib;
    MicProfile p;
    p.name = QStringLiteral("Before");
    QString error;
    const QString id = lib.save(p, &error);
    ASSERT_FALSE(id.isEmpty()) << error.toStdString();
    QFile f(lib.filePath(id));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray old = f.readAll();
    f.close();

    // The new name alone has 65 characters, so the file goes past the limit of 64 whatever the
    // JSON around it adds. The lambda folds both conditions, an empty id and a reason given, into
    // the one bool that comes back.
    const bool childSaw = zv::test::underFileSizeLimit(64, [&] {
        MicProfile q = p;
        q.id = id;
        q.name = QStringLiteral("After, with a name long enough to need more than the limit allows");
        QString e;
        return lib.save(q, &e).isEmpty() && !e.isEmpty();
    });
    EXPECT_TRUE(childSaw);
    // Read from disk instead of from the list, because the promise is about the file: the bytes of
    // the first save must still be there in full.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
}

// A file with an impossible frequency used to import, then to be written
// with null in its place and to vanish at the next reload. Now it is refused
// at the door, and what does import stays in the library across reloads.
TEST_F(MicLibraryTest, ImportedMicrophoneSurvivesAReloadAndImpossibleOnesAreRefused)
{
    QDir().mkpath(folder + QStringLiteral("/../import"));
    const QString bad = folder + QStringLiteral("/../import/bad.zvmic");
    const QString good = folder + QStringLiteral("/../import/good.zvmic");
    // The bad frequency, 1e306, still fits a double, so the parser accepts it and the range check
    // has to refuse it. The good values lie just below round numbers, where rounding moves them up
    // to the number itself.
    for (const auto& [path, text] :
         {std::pair{bad, QByteArray(R"({"format":"orvane-mic","version":1,"response":{"frequencyHz":[20,1e306],"db":[0,1]}})")},
          std::pair{good, QByteArray(R"({"format":"orvane-mic","version":1,"name":"Edge","sensitivityMvPerPa":99999.99996,
              "response":{"frequencyHz":[20,999999.9996],"db":[0,199.9996],"phaseDeg":[0,99999.996]}})")}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    MicProfile in;
    QString error;
    EXPECT_FALSE(MicLibrary::importFile(bad, &in, &error));
    // The message must name the field, in quotes, so that the user can find the value.
    EXPECT_TRUE(error.contains(QStringLiteral("\"response/frequencyHz\""))) << error.toStdString();

    ASSERT_TRUE(MicLibrary::importFile(good, &in, &error)) << error.toStdString();
    MicLibrary lib;
    lib.reload();
    // Import left the id empty, so this creates a new file, and a second library then has to read
    // it back.
    ASSERT_FALSE(lib.save(in, &error).isEmpty()) << error.toStdString();
    MicLibrary again;
    again.reload();
    ASSERT_EQ(names(again), QStringList{QStringLiteral("Edge")});
    const MicProfile& p = again.profiles().front();
    ASSERT_EQ(p.response.size(), 2u);
    // 999999.9996 comes back as 1000000 and 199.9996 as 200. If reading did not accept these round
    // values themselves, the saved microphone would be missing after the reload. Whole numbers of
    // this size are exact in a double, so plain equality is right.
    EXPECT_EQ(p.response[1].frequency, 1e6);
    EXPECT_EQ(p.response[1].gainDb, 200.0);
    EXPECT_EQ(p.response[1].phaseDeg, 100000.0);
    EXPECT_EQ(p.sensitivityMvPerPa, 100000.0);
}

// Reading a small file must not reserve the size cap first: with the
// address space held to about 48 MB above what the process uses, a 64 MB
// reservation throws where reading by the file's size does not.
TEST_F(MicLibraryTest, ReadingASmallFileReservesOnlyItsSize)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve terabytes of address space";
#else
    MicProfile p;
    p.name = QStringLiteral("Small");
    p.response = {{20.0, -1.0, 0.0}, {20000.0, 1.0, 0.0}};
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/small.zvmic");
    QString error;
    ASSERT_TRUE(MicLibrary::exportFile(path, p, &error)) << error.toStdString();
    // Confirms that the file is tiny, so running out of memory below could not be put down to its
    // content.
    ASSERT_LT(QFileInfo(path).size(), 4096);

    // The limit applies to a whole process and cannot be raised again without privileges, so it is
    // set in a child, which takes it along when it exits.
    const pid_t pid = ::fork();
    if (pid == 0) {
        long pages = 0;
        // The first number in statm is the total size of the address space in pages, which is the
        // quantity RLIMIT_AS limits.
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(f);
        }
        const rlim_t used = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
        // For example, 50000 pages of 4096 bytes are 204800000 bytes in use; adding 50331648 gives
        // a cap of 255131648. A further 64 MB, 67108864 bytes, would not fit under it.
        const rlim_t cap = used + 48u * 1024u * 1024u;
        rlimit limit{cap, cap};
        ::setrlimit(RLIMIT_AS, &limit);
        // The child reports through its exit code: 0 for success, 1 for a wrong result, 2 for a
        // failed allocation. It leaves with _exit so that it neither returns into the test runner
        // nor runs the exit handlers inherited from the parent.
        try {
            MicProfile read;
            QString e;
            const bool ok = MicLibrary::importFile(path, &read, &e) && read.name == QStringLiteral("Small");
            // Reload is checked under the same cap, since the file also lies in the library's
            // folder.
            MicLibrary lib;
            lib.reload();
            ::_exit(ok && lib.profiles().size() == 1 ? 0 : 1);
        } catch (const std::bad_alloc&) {
            ::_exit(2);
        }
    }
    // The parent alone gets here; a failed fork gives -1 and stops the test before the wait.
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The exit code means something only after a normal exit, so a child killed by a signal has to
    // fail here first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: out of memory reading a small file";
#endif
}

TEST_F(MicLibraryTest, RemoveReportsAFileThatCannotGoAndKeepsTheProfile)
{
    writeMic(QStringLiteral("stuck.zvmic"), QStringLiteral("Stuck"));
    MicLibrary lib;
    lib.reload();
    QSignalSpy spy(&lib, &MicLibrary::changed);
    ASSERT_TRUE(zv::test::setFolderLocked(folder, true));
    QString error;
    // The result is kept and the folder unlocked before anything is checked, so the checks run
    // with the folder back to normal.
    const bool removed = lib.remove(QStringLiteral("stuck"), &error);
    zv::test::setFolderLocked(folder, false);
    EXPECT_FALSE(removed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(spy.count(), 0);
    // The file is still there, so the profile has to stay listed; otherwise it would come back at
    // the next reload.
    EXPECT_EQ(ids(lib), (QStringList{QStringLiteral("stuck")}));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/stuck.zvmic")));
    // An unknown id is nothing to remove, not a failure.
    EXPECT_TRUE(lib.remove(QStringLiteral("nope"), &error));
    // With the folder unlocked the same call succeeds, which shows that the failed attempt left
    // the entry usable.
    EXPECT_TRUE(lib.remove(QStringLiteral("stuck"), &error));
    EXPECT_TRUE(lib.profiles().isEmpty());
}
