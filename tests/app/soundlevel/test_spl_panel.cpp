// The sound level screen's measuring core and log control, offscreen, fed
// with sines on a clock the test turns: the stored meter list, the defaults,
// setChannels with and without a change, block stamps, autosave, log ids,
// status texts and save failures while logging.
#include "app/soundlevel/spl_log_dialog.h"
#include "app/soundlevel/spl_log_file.h"
#include "spl_panel_support.h"
#include "support/file_faults.h"
#include "window/soft_file_size_limit.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QApplication>

#include <csignal>
#include <cstdio>

#include <gtest/gtest.h>

using namespace zv::app;
using zv::test::micInput;
using zv::test::SineFeeder;

namespace {

// Gives each test empty settings, an empty log folder and a clock that stands at 14:03:07 until
// the test moves it. Panels come from makePanel() and get their sound through run(), so minutes or
// hours of logging pass without real waiting. Saving is the exception: autosaves are written in
// the background, so a test calls waitForWriter() before it looks at a file.
class SplPanelCore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings outlive a panel, so a meter list or interval stored by one test would otherwise
        // be loaded by the next.
        zv::test::clearSplSettings();
        // Files left here would also change the ids of new logs, which get a suffix when their
        // name is taken.
        QDir(splLogFolder()).removeRecursively();
        QDir().mkpath(splLogFolder());
        *clock.now = QDateTime(QDate(2025, 3, 20), QTime(14, 3, 7)).toMSecsSinceEpoch();
    }
    void TearDown() override
    {
        // A failed ASSERT can leave a test with the folder still locked. It is unlocked first
        // because files cannot be removed from a folder that refuses writing.
        zv::test::setFolderLocked(splLogFolder(), false);
        QDir(splLogFolder()).removeRecursively();
    }
    std::unique_ptr<SplPanel> makePanel()
    {
        auto p = std::make_unique<SplPanel>();
        // Set before anything is fed, so that log ids and block stamps come from the test's time.
        // Panels made in the same test share this one clock.
        p->setClock(clock.clock());
        p->resize(900, 600);
        return p;
    }
    // Blocks one at a time, the clock 100 ms on with each.
    void run(SplPanel& p, SineFeeder& f, int blocks)
    {
        for (int i = 0; i < blocks; ++i) {
            *clock.now += 100;
            // The clock has already moved, so the block ends exactly at the new time. Ten blocks
            // make one second and 600 make the minute after which an autosave is due.
            f.feedBlocks(p, 1);
        }
    }
    QString filePath(const QString& id) const { return splLogFolder() + QLatin1Char('/') + id + QStringLiteral(".zvspl"); }
    zv::test::TestClock clock;
};

// Joins the meters in their stored form, so a whole list can be compared as one string and a
// mismatch prints readably.
QString metersText(const QList<SplPanel::Meter>& meters)
{
    QStringList s;
    for (const auto& m : meters)
        s << SplPanel::meterToString(m);
    return s.join(QLatin1Char(' '));
}

} // namespace

TEST_F(SplPanelCore, StoredMeterEntries)
{
    // An entry is input, quantity, weighting, window in seconds and large or not. A malformed
    // entry or an unknown quantity or weighting drops the meter, while a window out of range is
    // only pulled to the nearest limit: 7200 becomes 3600 and -5 becomes 0.
    struct Case {
        const char* stored;
        const char* loaded; // empty: skipped
    } cases[] = {
        {"0,3,1,60,0", "0,3,1,60,0"},
        {"0,3,1,60", ""},            // four parts
        {"0,x,1,60,0", ""},          // not a number
        {"0,3,1,,0", ""},            // empty part
        {"-1,0,1,0,0", ""},          // negative input
        {"0,6,1,0,0", ""},           // quantity 6
        {"0,0,3,0,0", ""},           // weighting 3
        {"2,3,1,7200,0", "2,3,1,3600,0"},
        {"2,3,1,-5,0", "2,3,1,0,0"},
        {"1,0,2,0,2", "1,0,2,0,1"},  // a fifth value of 2 is large
        {"1,5,0,0,0,junk", "1,5,0,0,0"},
        {"0,2,1,120,0", "0,2,1,120,0"}, // a window outside Leq is kept as stored
    };
    for (const Case& c : cases) {
        // Must be stored before the panel is made, since the constructor reads the list. Without a
        // setChannels() call no defaults come in, so a skipped entry shows as an empty text.
        QSettings().setValue(QStringLiteral("spl/meters"), QStringList{QString::fromLatin1(c.stored)});
        auto p = makePanel();
        EXPECT_EQ(metersText(p->meters), QString::fromLatin1(c.loaded)) << c.stored;
    }
}

TEST_F(SplPanelCore, DefaultMetersFollowTheMicrophones)
{
    auto p = makePanel();
    EXPECT_TRUE(p->meters.isEmpty());
    // The first microphone gets five meters, the first of them large, and the second gets two. The
    // reference input between them gets none.
    p->setChannels({micInput(0, QStringLiteral("FOH")), zv::test::referenceInput(1), micInput(2, QStringLiteral("Stage"))}, 48000, 3);
    EXPECT_EQ(metersText(p->meters), QStringLiteral("0,0,1,0,1 0,3,1,0,0 0,3,1,60,0 0,4,1,0,0 0,2,2,0,0 2,0,1,0,0 2,3,1,0,0"));
    EXPECT_EQ(p->tiles.size(), p->meters.size());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("spl/meters"))) << "defaults are not stored";
    ASSERT_EQ(p->meterInputs.size(), 2);
    // The two indices differ here: position keeps the place among all inputs (2), while slot
    // counts microphones only (1), because the reference is passed over.
    EXPECT_EQ(p->meterInputs[1].position, 2);
    EXPECT_EQ(p->meterInputs[1].slot, 1);
    EXPECT_FALSE(p->hasResult()) << "nothing measured yet";
    SineFeeder three(3, 0.5);
    three.feedBlocks(*p, 8);
    EXPECT_TRUE(p->hasResult());
    EXPECT_FALSE(p->allCalibrated());
    // One microphone without an offset would be enough to make this false, so both get one.
    p->setChannels({micInput(0, QStringLiteral("FOH"), 120.0), zv::test::referenceInput(1), micInput(2, QStringLiteral("Stage"), 118.5)}, 48000, 3);
    EXPECT_TRUE(p->allCalibrated());

    // No microphone: no meters, nothing fed, no result.
    auto q = makePanel();
    // A rate of 0 is replaced by 48000, as checked below, so the panel has a usable rate even when
    // none is given.
    q->setChannels({zv::test::referenceInput(0)}, 0, 1);
    EXPECT_TRUE(q->meters.isEmpty());
    EXPECT_EQ(q->sampleRate, 48000.0);
    SineFeeder f(1, 0.5);
    f.feedBlocks(*q, 10);
    EXPECT_FALSE(q->hasResult());
    EXPECT_EQ(q->model.lock()->levelMeter.blockCount, 0u);

    // An empty stored list stays empty.
    QSettings().setValue(QStringLiteral("spl/meters"), QStringList{});
    auto r = makePanel();
    r->setChannels({micInput(0, QStringLiteral("FOH"))}, 48000, 1);
    EXPECT_TRUE(r->meters.isEmpty());
    EXPECT_FALSE(r->emptyMetersLabel->isHidden());
}

TEST_F(SplPanelCore, SetChannelsWithoutARealChangeKeepsTheLog)
{
    auto p = makePanel();
    const QList<ChannelInfo> inputs{micInput(0, QStringLiteral("FOH"), 120.0), micInput(1, QStringLiteral("Stage"))};
    p->setChannels(inputs, 48000, 2);
    SineFeeder f(2, 0.1);
    // Two seconds, so that the warm-up is over and the log gets valid blocks from its start.
    run(*p, f, 20);
    ASSERT_TRUE(p->startLog());
    run(*p, f, 30);
    const QString id = p->logId;
    // The lock lasts only for this statement, so it is not held during the setChannels() call that
    // follows.
    const std::size_t blocks = p->model.lock()->levelMeter.blockCount;

    // A microphone dialog closed: new name and colour, same inputs and offsets.
    QList<ChannelInfo> renamed = inputs;
    renamed[1].name = QStringLiteral("Stage left");
    renamed[1].chosenColor = QColor(Qt::red);
    p->setChannels(renamed, 48000, 2);
    EXPECT_TRUE(p->isLogging());
    EXPECT_EQ(p->logId, id);
    EXPECT_EQ(p->model.lock()->levelMeter.blockCount, blocks) << "statistics kept";
    EXPECT_EQ(p->meterInputs[1].info.name, QStringLiteral("Stage left"));
    EXPECT_TRUE(p->tiles.last()->titleLabel->text().contains(QStringLiteral("Stage left")));

    // Each change that counts ends the log (saved) and starts the readings again.
    struct Change {
        // Each entry alters one argument and leaves the others as they were, so a failure names
        // the comparison that missed it.
        const char* what;
        std::function<void(QList<ChannelInfo>&, double&, int&)> apply;
    } changes[] = {
        {"offset", [](QList<ChannelInfo>& l, double&, int&) { l[0].splOffset = 121.0; }},
        {"rate", [](QList<ChannelInfo>&, double& r, int&) { r = 44100; }},
        {"count", [](QList<ChannelInfo>&, double&, int& c) { c = 3; }},
        {"inputs", [](QList<ChannelInfo>& l, double&, int&) { l.removeLast(); }},
    };
    for (const Change& c : changes) {
        // On the first pass the log from above still runs: going back to the old names is no
        // change, and startLog() keeps a running log. On later passes this undoes the previous
        // change, with no log running.
        p->setChannels(inputs, 48000, 2);
        run(*p, f, 20);
        ASSERT_TRUE(p->startLog());
        run(*p, f, 20);
        QList<ChannelInfo> l = inputs;
        double rate = 48000;
        int count = 2;
        c.apply(l, rate, count);
        p->setChannels(l, rate, count);
        EXPECT_FALSE(p->isLogging()) << c.what;
        EXPECT_EQ(p->model.lock()->levelMeter.blockCount, 0u) << c.what;
        EXPECT_EQ(p->logMessage, QStringLiteral("Logging stopped (the inputs changed). The log was saved.")) << c.what;
        // logId keeps its value after the log has ended, so the path can still be built from it.
        EXPECT_TRUE(QFile::exists(filePath(p->logId))) << c.what;
    }
}

TEST_F(SplPanelCore, BlocksOfOneFeedAreStampedBackFromNow)
{
    auto p = makePanel();
    p->setChannels({micInput(0, QStringLiteral("FOH"))}, 48000, 1);
    SineFeeder f(1, 0.5);
    run(*p, f, 10); // past the warm-up
    ASSERT_TRUE(p->startLog());
    // The jump is longer than the three blocks fed. Stamps counted on from the previous feed would
    // start the log 700 ms earlier than stamps counted back from now.
    const std::int64_t now = *clock.now + 1000;
    *clock.now = now;
    f.feedBlocks(*p, 3);
    // The log starts 100 ms before the end of its first block, stamped now - 200.
    EXPECT_EQ(p->model.lock()->log.startMs, now - 300);
    // All three blocks went into the history and into the open interval, though they arrived in
    // one call.
    EXPECT_EQ(p->model.lock()->log.fastAHistory[0].size(), 3u);
    EXPECT_EQ(p->model.lock()->log.blocksInInterval, 3);
}

TEST_F(SplPanelCore, AutosaveComesWithTheFirstBlockAMinuteOn)
{
    auto p = makePanel();
    p->setChannels({micInput(0, QStringLiteral("FOH"))}, 48000, 1);
    SineFeeder f(1, 0.5);
    run(*p, f, 10);
    ASSERT_TRUE(p->startLog());
    // Ten blocks of warm-up moved the clock from 14:03:07 to 14:03:08, and the id carries the time
    // of the start.
    EXPECT_TRUE(p->logId.startsWith(QStringLiteral("20250320-140308"))) << p->logId.toStdString();
    const QString path = filePath(p->logId);
    run(*p, f, 599); // 59.9 s
    // Waiting first makes the check mean something: without it, a save that came too early might
    // just not have reached the disk yet.
    zv::app::SplPanelTest::waitForWriter(*p);
    EXPECT_FALSE(QFile::exists(path));
    run(*p, f, 1);
    zv::app::SplPanelTest::waitForWriter(*p);
    ASSERT_TRUE(QFile::exists(path));
    StoredSplLog back;
    ASSERT_TRUE(readSplLog(path, &back, nullptr));
    EXPECT_EQ(back.name, p->logId);
    // 600 blocks at the default interval of one second are 60 closed rows with nothing left open.
    EXPECT_EQ(back.log.rows.size(), 60u);
    // Levels are relative to a full scale sine, so an amplitude of 0.5 gives 20 * log10(0.5) =
    // -6.02 dB.
    EXPECT_NEAR(back.log.rows[10].values[0].leq[1], 20.0 * std::log10(0.5), 0.05);

    // Hours in seconds: the file holds the whole log at every autosave.
    run(*p, f, 36000);
    zv::app::SplPanelTest::waitForWriter(*p);
    ASSERT_TRUE(readSplLog(path, &back, nullptr));
    // By now 36600 blocks were logged, 3660 s or 1:01:00. The bound allows for a file one autosave
    // behind, which still has 3600 rows.
    EXPECT_GE(back.log.rows.size(), 3600u);
    EXPECT_EQ(p->logStatusLabel->text(), QStringLiteral("Logging 1:01:00"));
}

TEST_F(SplPanelCore, LogIdsAreNeverReused)
{
    auto p = makePanel();
    p->setChannels({micInput(0, QStringLiteral("FOH"))}, 48000, 1);
    SineFeeder f(1, 0.5);
    run(*p, f, 10);
    *clock.now = QDateTime(QDate(2025, 3, 20), QTime(14, 3, 7)).toMSecsSinceEpoch() + 300;
    // A stop and start within the second, then an older file of the same second.
    QStringList ids;
    // Blocks are fed without moving the clock, so both logs start at 14:03:07.3 and want the same
    // id. The first takes the plain name, the second gets -2.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(p->startLog());
        ids << p->logId;
        f.feedBlocks(*p, 2);
        ASSERT_TRUE(p->stopLog());
    }
    // Only the name matters, so the file stays empty. It takes -3, the next free number, and the
    // third log has to go on to -4.
    QFile older(filePath(QStringLiteral("20250320-140307-3")));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.close();
    ASSERT_TRUE(p->startLog());
    ids << p->logId;
    EXPECT_EQ(ids, (QStringList{QStringLiteral("20250320-140307"), QStringLiteral("20250320-140307-2"), QStringLiteral("20250320-140307-4")}));
    EXPECT_TRUE(p->stopLog());
}

TEST_F(SplPanelCore, LogButtonAndStatusTexts)
{
    auto p = makePanel();
    EXPECT_EQ(p->logButton->text(), QStringLiteral("●  Record"));
    p->setChannels({micInput(0, QStringLiteral("FOH"))}, 48000, 1);
    SineFeeder f(1, 0.5);
    run(*p, f, 10);
    ASSERT_TRUE(p->startLog());
    const QString id = p->logId;
    // Returns true because a log is running, which is what the caller asked for. A new id here
    // would mean that the first log was cut.
    EXPECT_TRUE(p->startLog()) << "a second start keeps the log";
    EXPECT_EQ(p->logId, id);
    run(*p, f, 50);
    EXPECT_EQ(p->logStatusLabel->text(), QStringLiteral("Logging 0:00:05"));
    EXPECT_EQ(p->logButton->text(), QStringLiteral("■  Stop logging"));
    EXPECT_TRUE(p->logButton->isChecked());
    // The interval belongs to the whole log, so it can be chosen again only after the stop.
    EXPECT_FALSE(p->logIntervalCombo->isEnabled());
    EXPECT_TRUE(p->stopLog());
    EXPECT_EQ(p->logStatusLabel->text(), QStringLiteral("The log was saved. Press \"Logs…\" to look at it."));
    EXPECT_FALSE(p->logButton->isChecked());
    EXPECT_TRUE(p->logIntervalCombo->isEnabled());

    // A log without a valid block: no file, no message.
    p->setChannels({}, 0, 0);
    p->setChannels({micInput(0, QStringLiteral("FOH"))}, 48000, 1);
    ASSERT_TRUE(p->startLog());
    f.feedBlocks(*p, 2);
    // True although no file is written: having nothing to save is not a failure.
    EXPECT_TRUE(p->stopLog());
    EXPECT_TRUE(p->logStatusLabel->text().isEmpty());
    EXPECT_FALSE(QFile::exists(filePath(p->logId)));

    // Hours run past 24 without days, and parts of a second are cut off. formatDuration() rounds
    // instead, so 59.5 s reads 0:01:00 there, while 3599.99 s stays at 0:59:59 here.
    EXPECT_EQ(hmsText(100.0 * 3600.0), QStringLiteral("100:00:00"));
    EXPECT_EQ(hmsText(3599.99), QStringLiteral("0:59:59"));

    QSettings().setValue(QStringLiteral("spl/logInterval"), 30);
    auto q = makePanel();
    // 30 is not among the offered intervals, so the combo falls back to one second.
    EXPECT_EQ(q->logIntervalCombo->currentData().toInt(), 1);
    q->logIntervalCombo->setCurrentIndex(4);
    EXPECT_EQ(QSettings().value(QStringLiteral("spl/logInterval")).toInt(), 900);
}

TEST_F(SplPanelCore, AutosaveFailuresShowWhileLogging)
{
    auto p = makePanel();
    p->setChannels({micInput(0, QStringLiteral("FOH"))}, 48000, 1);
    QSignalSpy changed(p.get(), &SplPanel::logSaveErrorChanged);
    SineFeeder f(1, 0.5);
    run(*p, f, 10);
    ASSERT_TRUE(p->startLog());
    // Locked only after the start, so the first thing to fail is the autosave a minute later.
    ASSERT_TRUE(zv::test::setFolderLocked(splLogFolder(), true));
    run(*p, f, 600);
    zv::app::SplPanelTest::waitForWriter(*p);
    // The writer works in the background and cannot touch the labels. Its result is picked up with
    // the next block, so without this one the panel would not show the failure yet.
    run(*p, f, 1); // the next tick takes the result
    EXPECT_TRUE(p->isLogging());
    EXPECT_TRUE(p->logSaveError().startsWith(QStringLiteral("The log could not be saved: "))) << p->logSaveError().toStdString();
    EXPECT_FALSE(p->logAlertLabel->isHidden());
    EXPECT_EQ(p->logAlertLabel->text(), p->logSaveError());
    // The last digit is left open, because the text may be from 60 s or slightly later.
    EXPECT_TRUE(p->logStatusLabel->text().startsWith(QStringLiteral("Logging 0:01:0")));
    // One failed autosave gives one signal, although blocks kept coming after it.
    ASSERT_EQ(changed.size(), 1);

    // The final save fails too: false and the reason, not "saved".
    QString error;
    EXPECT_FALSE(p->stopLog(&error));
    EXPECT_EQ(error, p->logSaveError());
    EXPECT_EQ(p->logStatusLabel->text(), error);
    zv::test::setFolderLocked(splLogFolder(), false);

    // Fine again with the next good save.
    ASSERT_TRUE(p->startLog());
    EXPECT_TRUE(p->logSaveError().isEmpty());
    run(*p, f, 601);
    zv::app::SplPanelTest::waitForWriter(*p);
    run(*p, f, 1);
    EXPECT_TRUE(p->logSaveError().isEmpty());
    EXPECT_TRUE(p->logAlertLabel->isHidden());
    EXPECT_TRUE(p->stopLog());
}

TEST_F(SplPanelCore, PauseFreezesTheTiles)
{
    QSettings().setValue(QStringLiteral("spl/meters"), QStringList{QStringLiteral("0,0,1,0,0")});
    auto p = makePanel();
    p->show();
    p->setChannels({micInput(0, QStringLiteral("FOH"))}, 48000, 1);
    SineFeeder f(1, 0.5);
    run(*p, f, 20);
    p->setPaused(true);
    const QString frozen = p->tiles[0]->valueLabel->text();
    f.amplitude = 0.05;
    // Measuring goes on while the tiles stand still: the new level of 20 * log10(0.05) = -26.0 dB
    // is reached in these two seconds, and setPaused(false) shows it without another block.
    run(*p, f, 20);
    EXPECT_EQ(p->tiles[0]->valueLabel->text(), frozen);
    p->setPaused(false);
    EXPECT_EQ(p->tiles[0]->valueLabel->text(), QStringLiteral("-26.0"));
}

// Run as a child by KilledWhileLoggingKeepsTheLastAutosave: logs until killed,
// telling the parent its log folder and each autosave handed over and written.
TEST_F(SplPanelCore, DISABLED_ChildLogsUntilKilled)
{
    auto p = makePanel();
    p->setChannels({micInput(0, QStringLiteral("FOH")), micInput(1, QStringLiteral("Stage"))}, 48000, 2);
    SineFeeder f(2, 0.3);
    run(*p, f, 10);
    ASSERT_TRUE(p->startLog());
    std::printf("path %s\n", qPrintable(filePath(p->logId)));
    // Output to a pipe is held in a buffer, which is lost when the process is killed. Each line is
    // flushed so that the parent gets it in time.
    std::fflush(stdout);
    for (;;) {
        // A changed lastSaveMs after the feed is the sign that this feed handed over an autosave.
        const std::int64_t saved = p->model.lock()->lastSaveMs;
        *clock.now += 1000;
        f.feedBlocks(*p, 10);
        if (p->model.lock()->lastSaveMs != saved) {
            std::size_t rows = 0;
            {
                const auto m = p->model.lock();
                // A save also writes the open interval as a row, so it is counted when it holds
                // any blocks. The inner braces release the lock before the wait for the writer.
                rows = m->log.rows.size() + (m->log.blocksInInterval > 0 ? 1 : 0);
            }
            std::printf("handed %zu\n", rows);
            std::fflush(stdout);
            // Between the two lines the save is under way, which is the stretch the parent tries
            // to hit with its kill.
            zv::app::SplPanelTest::waitForWriter(*p);
            std::printf("written %zu\n", rows);
            std::fflush(stdout);
        }
    }
}

TEST_F(SplPanelCore, KilledWhileLoggingKeepsTheLastAutosave)
{
    // Killed at once after an autosave was handed over (mostly mid-save) and a little later.
    for (int delayMs : {0, 1, 3, 8}) {
        QProcess child;
        // The same test program is started again with only the child test chosen. The second
        // option is needed because the DISABLED_ prefix keeps that test out of normal runs.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=SplPanelCore.DISABLED_ChildLogsUntilKilled"),
                     QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(child.waitForStarted(10000));
        QString path;
        std::size_t written = 0, handed = 0;
        int handovers = 0;
        // Delays 0 and 8 kill after the second handover, 1 and 3 after the third. From the second
        // on there is an earlier file that the new save has to replace, and that must not be lost.
        while (handovers < 2 + delayMs % 2 && child.waitForReadyRead(60000)) {
            while (child.canReadLine()) {
                const QString line = QString::fromUtf8(child.readLine()).trimmed();
                if (line.startsWith(QStringLiteral("path ")))
                    path = line.mid(5);
                else if (line.startsWith(QStringLiteral("written ")))
                    written = line.mid(8).toULongLong();
                else if (line.startsWith(QStringLiteral("handed "))) {
                    handed = line.mid(7).toULongLong();
                    ++handovers;
                }
            }
        }
        ASSERT_GE(handovers, 2);
        QThread::msleep(static_cast<unsigned long>(delayMs));
        ::kill(pid_t(child.processId()), SIGKILL);
        // The child may have reported a finished save just before it died. Such lines are still in
        // the pipe after its end and are read below.
        child.waitForFinished(10000);
        while (child.canReadLine()) {
            const QString line = QString::fromUtf8(child.readLine()).trimmed();
            if (line.startsWith(QStringLiteral("written ")))
                written = line.mid(8).toULongLong();
        }
        StoredSplLog back;
        QString error;
        ASSERT_TRUE(readSplLog(path, &back, &error)) << "after " << delayMs << " ms: " << error.toStdString();
        const std::size_t rows = back.log.rows.size();
        // The file must be one complete save, either the last one reported as written or the one
        // that was under way. Any other count would mean that a half-written file had taken the
        // place of a good one.
        EXPECT_TRUE(rows == written || rows == handed) << rows << " rows, written " << written << ", handed " << handed;
        EXPECT_GE(rows, 60u);
        QFile::remove(path);
    }
}

TEST_F(SplPanelCore, LogsWhileLoggingShowsTheRunningLogAsSavedNow)
{
    auto p = makePanel();
    p->setChannels({micInput(0, QStringLiteral("FOH"))}, 48000, 1);
    SineFeeder f(1, 0.5);
    run(*p, f, 10);
    ASSERT_TRUE(p->startLog());
    run(*p, f, 125); // 12.5 s: before the first autosave, the open interval half full
    QString shown;
    std::size_t rows = 0;
    // Looked for until it is up: on a loaded machine the dialog may come later than any fixed delay.
    QTimer poll;
    // The click below opens a modal dialog and returns only when that is closed, so the test can
    // look at it only from a timer that fires inside the dialog's own event loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* d = qobject_cast<SplLogDialog*>(QApplication::activeModalWidget());
        if (!d)
            return;
        poll.stop();
        // The dialog loads its log after it is shown. The wait is bounded to 200 rounds of about
        // 10 ms, so a load that never ends fails the checks below and does not hang the test.
        for (int i = 0; i < 200 && !d->loaded; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        shown = d->log.name;
        rows = d->log.log.rows.size();
        // Closes the dialog, which lets the click return. Without it the test would never get past
        // that line.
        d->reject();
    });
    poll.start(20);
    QMetaObject::invokeMethod(p->logsButton, "click");
    EXPECT_EQ(shown, p->logId);
    EXPECT_EQ(rows, 13u) << "12 closed rows and the open half second";
    EXPECT_TRUE(p->isLogging());
    EXPECT_TRUE(p->stopLog());
}

namespace {

// The rows of a stored log as Python's json module reads them; -1 when unreadable.
int pythonRowCount(const QString& path)
{
    // A second JSON reader checks that the file is valid for other programs too, not just for
    // readSplLog().
    QProcess python;
    python.start(QStringLiteral(ZV_PYTHON),
                 {QStringLiteral("-c"), QStringLiteral("import json,sys; print(len(json.load(open(sys.argv[1]))['rows']))"),
                  path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return -1;
    // Tells a real count of 0 from output that is no number. The -1 for failures can never equal a
    // row count.
    bool ok = false;
    const int n = python.readAllStandardOutput().trimmed().toInt(&ok);
    return ok ? n : -1;
}

} // namespace

TEST_F(SplPanelCore, ALogStoppedOnAFullDiskIsKeptAndSavedWhenSpaceReturns)
{
    auto p = makePanel();
    p->setChannels({micInput(0, QStringLiteral("FOH"))}, 48000, 1);
    SineFeeder f(1, 0.5);
    run(*p, f, 10);
    ASSERT_TRUE(p->startLog());
    const QString id = p->logId;
    run(*p, f, 300); // 30 s: before the first autosave
    int asked = 0;
    // Counts the question and answers 0, which is cancel.
    p->askUnsavedLog = [&](const QString&) { return ++asked, 0; };
    std::size_t rows = 0;
    {
        // Files may not grow beyond 16 bytes: the disk is full.
        zv::test::SoftFileSizeLimit full(16);
        QString error;
        EXPECT_FALSE(p->stopLog(&error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("The log could not be saved: "))) << error.toStdString();
        rows = p->model.lock()->log.rows.size();
        ASSERT_GE(rows, 29u);
        EXPECT_TRUE(p->hasUnsavedLog());
        EXPECT_FALSE(QFile::exists(filePath(id)));
        EXPECT_EQ(p->logStatusLabel->text(), error);
        EXPECT_FALSE(p->logAlertLabel->isHidden());
        EXPECT_TRUE(p->logAlertLabel->text().startsWith(QStringLiteral("The log is kept and saved again every minute.")));
        EXPECT_FALSE(p->saveElsewhereButton->isHidden());

        // Still full: no new log over the kept one, asked or not.
        QString why;
        // The direct call only refuses and gives the reason. The question comes with the button's
        // way through toggleLog(), so asked is 1 after both.
        EXPECT_FALSE(p->startLog(&why));
        EXPECT_TRUE(why.startsWith(QStringLiteral("The last sound level log is not saved yet."))) << why.toStdString();
        zv::app::SplPanelTest::toggleLog(*p, true);
        EXPECT_EQ(asked, 1);
        EXPECT_FALSE(p->isLogging());
        EXPECT_FALSE(p->logButton->isChecked());
        EXPECT_EQ(p->logId, id);
        EXPECT_EQ(p->model.lock()->log.rows.size(), rows);
        // Measuring stops and starts again: the kept log stays.
        p->setChannels({}, 0, 0);
        p->setChannels({micInput(0, QStringLiteral("FOH"))}, 48000, 1);
        EXPECT_TRUE(p->hasUnsavedLog());
        // A retry that fails must leave the kept log in place, or the timer below would have
        // nothing to save.
        EXPECT_FALSE(p->retryUnsavedLog());
    }
    // Space again: the retry timer saves it by itself.
    p->retryTimer->setInterval(20);
    ASSERT_TRUE(p->retryTimer->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !p->hasUnsavedLog(); }, 20000));
    EXPECT_FALSE(p->retryTimer->isActive());
    EXPECT_EQ(p->logStatusLabel->text(), QStringLiteral("The log was saved. Press \"Logs…\" to look at it."));
    EXPECT_TRUE(p->logAlertLabel->isHidden());
    EXPECT_TRUE(p->saveElsewhereButton->isHidden());
    EXPECT_EQ(pythonRowCount(filePath(id)), int(rows));
    StoredSplLog back;
    QString error;
    ASSERT_TRUE(readSplLog(filePath(id), &back, &error)) << error.toStdString();
    EXPECT_EQ(back.name, id);
    ASSERT_EQ(back.log.rows.size(), rows);
    EXPECT_NEAR(back.log.rows[0].values[0].leq[zv::analysis::A], -6.02, 0.05);

    // And the next log starts without a question.
    EXPECT_TRUE(p->startLog());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(p->stopLog());
}

TEST_F(SplPanelCore, RecordOverAKeptLogAsksFirst)
{
    struct Case {
        const char* what;
        int answer;           // 0 cancel, 1 save elsewhere, 2 throw it away
        bool pathChosen;      // the save dialog gives a place
        bool logging;         // a new log runs afterwards
        bool savedElsewhere;
        bool stillKept;
    };
    // The answer alone does not decide: with "save elsewhere" and no place chosen, the log stays
    // kept just as with cancel. Only a log that was saved or thrown away makes room for the new
    // one.
    const Case cases[] = {
        {"cancel", 0, true, false, false, true},
        {"save elsewhere", 1, true, true, true, false},
        {"save elsewhere, no place chosen", 1, false, false, false, true},
        {"throw it away", 2, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir other;
        ASSERT_TRUE(other.isValid());
        auto p = makePanel();
        p->setChannels({micInput(0, QStringLiteral("FOH"))}, 48000, 1);
        SineFeeder f(1, 0.5);
        run(*p, f, 10);
        ASSERT_TRUE(p->startLog());
        const QString first = p->logId;
        run(*p, f, 50);
        // Makes the final save fail, which is what turns the stopped log into a kept one.
        ASSERT_TRUE(zv::test::setFolderLocked(splLogFolder(), true));
        EXPECT_FALSE(p->stopLog());
        ASSERT_TRUE(p->hasUnsavedLog());
        const std::size_t rows = p->model.lock()->log.rows.size();
        QStringList asked;
        p->askUnsavedLog = [&](const QString& text) {
            asked << text;
            return c.answer;
        };
        // Given without an ending on purpose: the checks below expect .zvspl to be added to the
        // chosen name.
        const QString chosen = other.filePath(QStringLiteral("kept"));
        QString proposed;
        p->askLogPath = [&](const QString& path) {
            proposed = path;
            return c.pathChosen ? chosen : QString();
        };
        p->logButton->click();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].startsWith(QStringLiteral("The last log could not be saved: it is kept until it is.")));
        EXPECT_EQ(p->isLogging(), c.logging);
        EXPECT_EQ(p->logButton->isChecked(), c.logging);
        EXPECT_EQ(p->hasUnsavedLog(), c.stillKept);
        // The retry timer may run only as long as a log is kept. Left running after a discard or a
        // save elsewhere, it could act on the new log's data.
        EXPECT_EQ(p->retryTimer->isActive(), c.stillKept);
        if (c.answer == 1) {
            EXPECT_TRUE(proposed.endsWith(first + QStringLiteral(".zvspl"))) << proposed.toStdString();
        }
        EXPECT_EQ(QFile::exists(chosen + QStringLiteral(".zvspl")), c.savedElsewhere);
        if (c.savedElsewhere) {
            EXPECT_EQ(pythonRowCount(chosen + QStringLiteral(".zvspl")), int(rows));
        }
        if (c.stillKept) {
            EXPECT_EQ(p->logId, first);
            EXPECT_EQ(p->model.lock()->log.rows.size(), rows);
            EXPECT_FALSE(p->saveElsewhereButton->isHidden());
        }
        // Asked once per press, never again for the same decision.
        p->stopLog();
        ASSERT_TRUE(zv::test::setFolderLocked(splLogFolder(), false));
        if (c.stillKept) {
            // The kept log still goes to the log folder under its first id. After a save elsewhere
            // or a discard, nothing may turn up there.
            EXPECT_TRUE(p->retryUnsavedLog());
            EXPECT_TRUE(QFile::exists(filePath(first)));
        } else {
            EXPECT_FALSE(QFile::exists(filePath(first)));
        }
    }
}

TEST_F(SplPanelCore, SavedElsewhereSaysWhere)
{
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    auto p = makePanel();
    p->setChannels({micInput(0, QStringLiteral("FOH"))}, 48000, 1);
    SineFeeder f(1, 0.5);
    run(*p, f, 10);
    ASSERT_TRUE(p->startLog());
    run(*p, f, 30);
    ASSERT_TRUE(zv::test::setFolderLocked(splLogFolder(), true));
    EXPECT_FALSE(p->stopLog());
    // A place that cannot take it either: still kept, and the reason shown.
    p->askLogPath = [&](const QString&) { return splLogFolder() + QStringLiteral("/x.zvspl"); };
    EXPECT_FALSE(p->saveLogElsewhere());
    EXPECT_TRUE(p->hasUnsavedLog());
    EXPECT_TRUE(p->logStatusLabel->text().startsWith(QStringLiteral("The log could not be saved: ")));
    // The angle brackets could be taken for markup in a label that guesses its format, so the text
    // format is checked to be plain.
    const QString target = other.filePath(QStringLiteral("night <1>.zvspl"));
    p->askLogPath = [&](const QString&) { return target; };
    p->saveElsewhereButton->click();
    EXPECT_FALSE(p->hasUnsavedLog());
    EXPECT_EQ(p->logStatusLabel->text(),
              QStringLiteral("The log was saved as %1.").arg(QDir::toNativeSeparators(target)));
    EXPECT_EQ(p->logStatusLabel->textFormat(), Qt::PlainText);
    EXPECT_EQ(pythonRowCount(target), int(p->model.lock()->log.rows.size()));
}

TEST_F(SplPanelCore, AStoppedAudioEndsTheLogAndTheSameInputsMayContinueIt)
{
    // Each case gives the inputs and the device that come back after the stop, and whether the log
    // may go on with them. Names do not matter; the inputs, their offsets and the device have to
    // match.
    struct Case {
        const char* what;
        QList<ChannelInfo> again;
        QString device;
        bool offered;
    };
    const QList<ChannelInfo> inputs{micInput(0, QStringLiteral("FOH")), micInput(2, QStringLiteral("Stage"), 120.0)};
    const Case cases[] = {
        {"the same inputs", inputs, QStringLiteral("card"), true},
        {"renamed only", {micInput(0, QStringLiteral("A")), micInput(2, QStringLiteral("B"), 120.0)},
         QStringLiteral("card"), true},
        {"another input", {micInput(0, QStringLiteral("FOH")), micInput(3, QStringLiteral("Stage"), 120.0)},
         QStringLiteral("card"), false},
        {"another calibration", {micInput(0, QStringLiteral("FOH")), micInput(2, QStringLiteral("Stage"), 110.0)},
         QStringLiteral("card"), false},
        {"one mic less", {micInput(0, QStringLiteral("FOH"))}, QStringLiteral("card"), false},
        {"another device", inputs, QStringLiteral("other card"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = makePanel();
        p->deviceName = QStringLiteral("card");
        p->setChannels(inputs, 48000, 3);
        QSignalSpy ended(p.get(), &SplPanel::logEndedByItself);
        SineFeeder f(3, 0.5);
        run(*p, f, 10);
        ASSERT_TRUE(p->startLog());
        const QString first = p->logId;
        run(*p, f, 40);
        p->audioStopped();
        EXPECT_FALSE(p->isLogging());
        EXPECT_EQ(ended.size(), 1);
        EXPECT_TRUE(QFile::exists(filePath(first)));
        const QString said = QStringLiteral("Logging stopped: the audio stopped. The log was saved.");
        EXPECT_EQ(p->logStatusLabel->text(), said);
        // The window's stop that follows hands over no inputs: the message stays.
        p->setChannels({}, 0, 0);
        EXPECT_EQ(p->logStatusLabel->text(), said);
        // Without inputs there is nothing to continue with, but the interrupted log is remembered
        // until some come back.
        EXPECT_FALSE(p->canContinueLog());
        p->deviceName = c.device;
        // The channel count goes from 3 to 4. That would end a running log, but it does not
        // prevent continuing one, as long as the measured inputs are the same.
        p->setChannels(c.again, 48000, 4);
        EXPECT_EQ(p->canContinueLog(), c.offered);
        if (!c.offered) {
            // Refused without starting anything, so a caller that does not ask canContinueLog()
            // first cannot join logs that do not belong together.
            EXPECT_FALSE(p->continueLog());
            EXPECT_FALSE(p->isLogging());
            continue;
        }
        EXPECT_EQ(p->interruptedLog(), first);
        *clock.now += 5000;
        ASSERT_TRUE(p->continueLog());
        EXPECT_FALSE(p->canContinueLog());
        const QString second = p->logId;
        // Continuing opens a new log with its own id and does not append to the old file. The link
        // between them is the stored name, and the first file keeps its name and rows.
        EXPECT_NE(second, first);
        run(*p, f, 20);
        EXPECT_TRUE(p->stopLog());
        StoredSplLog back;
        ASSERT_TRUE(readSplLog(filePath(second), &back, nullptr));
        EXPECT_EQ(back.name, QStringLiteral("%1 (continues %2)").arg(second, first));
        ASSERT_TRUE(readSplLog(filePath(first), &back, nullptr));
        EXPECT_EQ(back.name, first);
        EXPECT_GE(back.log.rows.size(), 3u);
    }
}
