// The log writer thread: its file is byte for byte what the one-piece writer
// makes of the same log, however the rows and blocks arrived; the open
// interval goes last as a short row; a full disk, a locked folder and a kill
// in the middle of a save leave the last good file whole.
#include "app/soundlevel/spl_log_file.h"
#include "app/soundlevel/spl_log_writer.h"
#include "log_fixtures.h"
#include "support/file_faults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace zv::app;
using zv::analysis::SplLog;
using zv::test::makeLog;

namespace {

// Drives SplLogWriter through begin, save, wait and takeResult, then reads the file back from disk
// to judge it. A save is handed the log as it stands so far, and wait must come before the file or
// the result is looked at, since the work is done on another thread. Growing logs are either cut
// from one finished log with prefix or built block by block with addBlock. Failures are forced
// with a locked folder, a file size limit and a killed child process, and the file left behind is
// checked after each.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    // A file that can't be opened reads as empty, which is why the locked folder test makes sure
    // its good copy isn't empty before comparing with it.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// `whole` cut back to its first `rows` rows and `blocks` history blocks per channel.
SplLog prefix(const SplLog& whole, std::size_t rows, std::size_t blocks)
{
    SplLog log = whole;
    // The min keeps this a cut: resizing past the end would add default rows that were never
    // logged. prefix(log, 0, 0) keeps the settings with no data, as begin is given it.
    log.rows.resize(std::min(rows, whole.rows.size()));
    for (auto& h : log.fastAHistory)
        h.resize(std::min(blocks, h.size()));
    return log;
}

} // namespace

TEST(SplLogWriter, SavesInPiecesMatchTheWholeFile)
{
    QTemporaryDir dir;
    const StoredSplLog stored = makeLog(3, 40, 1, 400);
    const QString path = dir.filePath(QStringLiteral("piecewise.zvspl"));
    const QString reference = dir.filePath(QStringLiteral("whole.zvspl"));

    // Handed over in uneven steps, block counts not multiples of 3; the last is the whole log.
    struct Step {
        std::size_t rows, blocks;
    };
    // The step from 70 to 71 blocks adds no row and a single block, and the first step has a block
    // but no row at all.
    const Step steps[] = {{0, 1}, {1, 2}, {7, 70}, {7, 71}, {20, 200}, {39, 398}, {40, 400}};
    SplLogWriter writer;
    writer.begin(path, stored.name, stored.device, prefix(stored.log, 0, 0));
    for (const Step& s : steps) {
        const SplLog part = prefix(stored.log, s.rows, s.blocks);
        writer.save(part);
        // Without this the file could still be the previous one, and there might be no result to
        // take.
        writer.wait();
        SplLogWriter::Result r;
        ASSERT_TRUE(writer.takeResult(&r));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        // Name and device stay as given to begin; only the log is cut, so both writers describe
        // the same content.
        StoredSplLog expected = stored;
        expected.log = part;
        ASSERT_TRUE(writeSplLog(reference, expected, nullptr));
        EXPECT_EQ(fileBytes(path), fileBytes(reference)) << "after " << s.rows << " rows, " << s.blocks << " blocks";
        // The size reported is that of the whole file, not of what this save added.
        EXPECT_EQ(r.bytes, QFileInfo(path).size());
    }
    // Each result was taken in the loop, so none may be left. A null target is allowed.
    EXPECT_FALSE(writer.takeResult(nullptr)) << "one result per save";
    // Text is kept between saves as long as the log runs, and end lets it go.
    EXPECT_GT(writer.keptBytes(), 0u);
    writer.end();
    writer.wait();
    EXPECT_EQ(writer.keptBytes(), 0u) << "a stopped log's text is let go";
    EXPECT_EQ(fileBytes(path), fileBytes(reference)) << "and its file stays";
}

TEST(SplLogWriter, TheOpenIntervalIsAShortLastRow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("open.zvspl"));
    StoredSplLog stored = makeLog(2, 0, 900, 0);
    SplLog& log = stored.log;
    log.start(log.channels, 900, 1714564800000LL);
    zv::analysis::LevelBlock b;
    // The expected level is 10 log10(0.005 / 0.5) = -20, which is checked in the row read back.
    for (double& m : b.meanSquare)
        m = 0.5 * 0.01; // -20 dBFS
    for (double& m : b.fastMax)
        m = 0.5 * 0.01;
    for (double& m : b.fastMin)
        m = 0.5 * 0.01;
    for (double& m : b.fastEnd)
        m = 0.5 * 0.01;
    b.samples = 4800;
    b.valid = true;
    // Both channels point to the same block, which is only read, so they get equal levels. It has
    // to outlive the loop.
    const std::vector<const zv::analysis::LevelBlock*> blocks{&b, &b};
    // 600 blocks of 100 ms are 60 s. The interval of 900 s would need 9000, so no row closes by
    // itself.
    for (int k = 1; k <= 600; ++k) // one minute of a 15 min interval
        log.addBlock(blocks, 1714564800000LL + k * 100);

    SplLogWriter writer;
    writer.begin(path, stored.name, stored.device, log);
    writer.save(log);
    writer.wait();
    StoredSplLog back;
    QString error;
    ASSERT_TRUE(readSplLog(path, &back, &error)) << error.toStdString();
    ASSERT_EQ(back.log.rows.size(), 1u);
    EXPECT_NEAR(back.log.rows[0].seconds, 60.0, 1e-9);
    EXPECT_NEAR(back.log.rows[0].values[1].leq[1], -20.0, 0.01);
    EXPECT_NEAR(back.log.duration(), 60.0, 1e-9);
    EXPECT_EQ(back.log.fastAHistory[0].size(), 600u);
    // The short row belongs to the saved file alone. Were it added to the log, the interval would
    // be counted again when it really closes.
    EXPECT_EQ(log.rows.size(), 0u) << "the running log is untouched";
    EXPECT_EQ(log.blocksInInterval, 600);

    // The row closed later replaces the provisional one.
    log.flush();
    writer.save(log);
    writer.wait();
    ASSERT_TRUE(readSplLog(path, &back, &error));
    EXPECT_EQ(back.log.rows.size(), 1u);
}

TEST(SplLogWriter, AFailedSaveKeepsTheLastGoodFile)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("logs"));
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/locked.zvspl");
    const StoredSplLog stored = makeLog(2, 30, 1, 300);
    SplLogWriter writer;
    writer.begin(path, stored.name, stored.device, prefix(stored.log, 0, 0));
    writer.save(prefix(stored.log, 10, 100));
    writer.wait();
    const QByteArray good = fileBytes(path);
    ASSERT_FALSE(good.isEmpty());

    ASSERT_TRUE(zv::test::setFolderLocked(folder, true));
    writer.save(prefix(stored.log, 20, 200));
    writer.wait();
    SplLogWriter::Result r;
    // The first save's result was never taken, so this has to be the newest result, not the oldest
    // one waiting.
    ASSERT_TRUE(writer.takeResult(&r));
    // Unlocked before the checks, so the next save can write and the temporary folder can be
    // removed.
    zv::test::setFolderLocked(folder, false);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(fileBytes(path), good);

    // What failed is written with the next save.
    writer.save(prefix(stored.log, 30, 300));
    writer.wait();
    ASSERT_TRUE(writer.takeResult(&r));
    EXPECT_TRUE(r.ok);
    StoredSplLog back;
    ASSERT_TRUE(readSplLog(path, &back, nullptr));
    EXPECT_EQ(back.log.rows.size(), 30u);
}

TEST(SplLogWriter, AFullDiskFailsTheSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.zvspl"));
    const StoredSplLog stored = makeLog(8, 3000, 1, 30000);
    // 3000 rows of 8 channels are 24000 entries, which leaves under 3 bytes for each in 65536, so
    // the save must hit the limit.
    const bool failedAsExpected = zv::test::underFileSizeLimit(64 * 1024, [&] {
        SplLogWriter writer;
        writer.begin(path, stored.name, stored.device, prefix(stored.log, 0, 0));
        writer.save(stored.log);
        writer.wait();
        SplLogWriter::Result r;
        return writer.takeResult(&r) && !r.ok && !r.error.isEmpty();
    });
    EXPECT_TRUE(failedAsExpected);
    // There was no earlier save to fall back on, so here the last good state is no file.
    EXPECT_FALSE(QFile::exists(path)) << "no part of a file";
}

TEST(SplLogWriter, AKillDuringASaveLeavesTheLastSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("killed.zvspl"));
    // Large, so that the save takes long enough for some of the delays to end in the middle of it.
    const StoredSplLog stored = makeLog(8, 20000, 1, 200000);
    // Kill at several moments of the second, large save.
    for (int delayMs : {0, 2, 10, 40}) {
        // What the previous round left must not pass for this child's file.
        QFile::remove(path);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Made after the fork, because a child process gets only the thread that called fork;
            // a writer made earlier would have no running thread here.
            SplLogWriter writer;
            writer.begin(path, stored.name, stored.device, prefix(stored.log, 0, 0));
            writer.save(prefix(stored.log, 100, 1000));
            // The first save must be complete before the parent is told, or a kill at 0 ms could
            // come before any good file exists.
            writer.wait();
            (void)!::write(ready[1], "1", 1);
            // Keeps going between the small and the large log until killed, so even a late kill
            // finds a save under way or just done. The child never leaves the loop and so never
            // runs the parent's checks.
            for (;;) {
                writer.save(stored.log);
                writer.wait();
                writer.begin(path, stored.name, stored.device, prefix(stored.log, 0, 0));
                writer.save(prefix(stored.log, 100, 1000));
            }
        }
        char c = 0;
        // Blocks until the child's first save is on disk; the delays count from here.
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        ::usleep(useconds_t(delayMs) * 1000);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        ::close(ready[0]);
        ::close(ready[1]);
        StoredSplLog back;
        QString error;
        ASSERT_TRUE(readSplLog(path, &back, &error)) << "killed after " << delayMs << " ms: " << error.toStdString();
        const std::size_t rows = back.log.rows.size();
        // Either complete save is right, depending on when the kill came. Any other count would be
        // a mix or a torn file.
        EXPECT_TRUE(rows == 100 || rows == 20000) << rows;
    }
}

TEST(SplLogWriter, AnOpenIntervalThatLostAudioSaysSoInEverySave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lost.zvspl"));
    StoredSplLog stored = makeLog(1, 0, 60, 0);
    SplLog& log = stored.log;
    log.start(log.channels, 60, 1714564800000LL);
    zv::analysis::LevelBlock b;
    for (double* m : {b.meanSquare, b.fastMax, b.fastMin, b.fastEnd})
        for (int w = 0; w < 3; ++w)
            m[w] = 0.005;
    b.samples = 4800;
    b.valid = true;
    const std::vector<const zv::analysis::LevelBlock*> blocks{&b};
    // 700 blocks of 100 ms are 70 s: the first 600 close a row, and 100 stay in the open interval.
    for (int k = 1; k <= 700; ++k) { // a closed minute, then 10 s of the next
        // Block 650 lies 5 s into the second minute, so the loss belongs to the open interval.
        if (k == 650)
            log.addLoss({300, 30, 1});
        log.addBlock(blocks, 1714564800000LL + k * 100);
    }
    SplLogWriter writer;
    writer.begin(path, stored.name, stored.device, log);
    writer.save(log);
    writer.wait();
    StoredSplLog back;
    QString error;
    ASSERT_TRUE(readSplLog(path, &back, &error)) << error.toStdString();
    ASSERT_EQ(back.log.rows.size(), 2u);
    // The row that closed before the loss must not carry it.
    EXPECT_FALSE(back.log.rows[0].lost.any());
    EXPECT_EQ(back.log.rows[1].lost, (zv::analysis::AudioLoss{300, 30, 1})) << "the provisional row";
    // Saving only reads the loss. Were it cleared here, later saves and the row closed in the end
    // would no longer tell of it.
    EXPECT_EQ(log.intervalLoss, (zv::analysis::AudioLoss{300, 30, 1})) << "the running log keeps it";
}
