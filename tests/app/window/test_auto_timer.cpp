/*
 * Checks AutoTimer against a clock moved by hand, so runs of a minute or an hour pass without
 * waiting. Rig holds that clock, the timer and work functions that record their calls and succeed
 * or fail by flags; its run() advances the clock and calls tick(), which starts or ends whatever
 * is due. A typical test starts a plan, moves time or reports outside events through
 * impulseFinished(), logEnded() or stop(), then reads the state, the texts and the records. The
 * states met here are 0 idle, 1 waiting, 2 measuring an impulse and 3 logging.
 */
#include "app/shell/language.h"
#include "app/window/auto_timer.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace zv::app;

namespace {

// A timer on a clock the test moves by hand, with work functions that record
// what they were asked and answer as told.
struct Rig {
    // Must stay declared before t0: members are initialised in declaration order, and the
    // constructor copies this value into t0.
    QDateTime clock = QDateTime(QDate(2026, 3, 1), QTime(14, 0, 0));
    std::vector<qint64> captureAt;  // s after the start
    std::vector<int> captureIndex;
    int impulseStarts = 0;
    std::vector<int> savedIndex;
    int logStarts = 0, logStops = 0;
    bool captureOk = true, impulseOk = true, saveOk = true, logOk = true, logSaveOk = true;
    int captureCost = 0;  // s a capture takes on the clock
    QDateTime t0;
    QTemporaryDir dir;
    // Declared last, so it is destroyed before the records, flags and folder that its work
    // functions reach.
    AutoTimer timer;

    // callbacks() runs while the Rig is still being built, which works because it just stores
    // lambdas. They keep the address of this Rig, so it must stay where it is as long as the timer
    // lives.
    Rig() : t0(clock), timer(callbacks())
    {
        timer.setClock([this] { return clock; });
    }

    AutoTimer::Callbacks callbacks()
    {
        AutoTimer::Callbacks c;
        c.capture = [this](TimerTarget, int index, const QString&, QString* error) {
            // The time is recorded before the cost is added, so captureAt holds when a capture
            // began. With a cost of 25, one begun at 10 s is noted as 10 and leaves the clock at
            // 35 s when the timer gets control back.
            captureAt.push_back(t0.secsTo(clock));
            captureIndex.push_back(index);
            clock = clock.addSecs(captureCost);
            if (!captureOk)
                *error = "disk full";
            return captureOk;
        };
        c.startImpulse = [this](QString* error) {
            ++impulseStarts;
            if (!impulseOk)
                *error = "no output";
            return impulseOk;
        };
        c.saveImpulse = [this](int index, const QString&, QString* error) {
            savedIndex.push_back(index);
            if (!saveOk)
                *error = "locked";
            return saveOk;
        };
        c.startLog = [this](QString* error) {
            ++logStarts;
            if (!logOk)
                *error = "no mic";
            return logOk;
        };
        // The error here is a whole sentence, because the timer may place it after another one
        // when stop() was given a message.
        c.stopLog = [this](QString* error) {
            ++logStops;
            if (!logSaveOk)
                *error = "The log could not be saved: disk full";
            return logSaveOk;
        };
        return c;
    }

    // Moves the clock in 250 ms ticks, as the tick timer would.
    void run(int seconds)
    {
        // Four ticks make a second. The clock moves before the tick, so the last tick of run(10)
        // already sees second 10 and does the work due then.
        for (int i = 0; i < seconds * 4; ++i) {
            clock = clock.addMSecs(250);
            timer.tick();
        }
    }

    // A valid transfer plan that the tests bend to their needs. Its folder does not exist yet, so
    // the run has to make it.
    TimerPlan captures(int count, int interval)
    {
        TimerPlan p;
        p.target = TimerTransfer;
        p.count = count;
        p.intervalSeconds = interval;
        p.folder = dir.filePath("run");
        return p;
    }
};

} // namespace

TEST(AutoTimer, CapturesAtEachIntervalThenFinishes)
{
    Rig r;
    ASSERT_TRUE(r.timer.start(r.captures(3, 10), nullptr));
    EXPECT_EQ(r.timer.state(), 1);
    EXPECT_TRUE(r.captureAt.empty());  // the first capture is one interval after the start
    // Goes on past the last capture at 30 s, so that a fourth one at 40 s would show in the lists.
    r.run(40);
    EXPECT_EQ(r.captureAt, (std::vector<qint64>{10, 20, 30}));
    EXPECT_EQ(r.captureIndex, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(r.timer.state(), 0);
    EXPECT_EQ(r.timer.lastMessage(), "Finished: 3 captures.");
    EXPECT_TRUE(QFileInfo(r.dir.filePath("run")).isDir());
}

// A capture that outlasts the interval pushes the later ones back: the wait starts again when it
// ends, and the missed times at 20 and 30 s are dropped.
TEST(AutoTimer, LateCaptureIsNotMadeUpFor)
{
    Rig r;
    r.captureCost = 25;  // longer than the interval
    ASSERT_TRUE(r.timer.start(r.captures(3, 10), nullptr));
    r.run(80);
    // 10 (+25 → 35), next at 45 (+25 → 70), next at 80
    EXPECT_EQ(r.captureAt, (std::vector<qint64>{10, 45, 80}));
}

// An impulse run measures at the start, not one interval later, and a measurement lasts until
// impulseFinished() is called. The interval counts from one start to the next: begun at 0 s and
// ended at 15 s, the 10 s are already over, so the next tick starts the second.
TEST(AutoTimer, LongImpulseMeasurementIsFollowedAtOnce)
{
    Rig r;
    TimerPlan p = r.captures(3, 10);
    p.target = TimerImpulse;
    ASSERT_TRUE(r.timer.start(p, nullptr));
    EXPECT_EQ(r.impulseStarts, 1);  // at once
    EXPECT_EQ(r.timer.state(), 2);
    EXPECT_EQ(r.timer.statusText(), "1 / 3 · measuring");
    r.run(15);  // measured longer than the interval
    r.timer.impulseFinished(true);
    EXPECT_EQ(r.timer.state(), 1);
    r.timer.tick();
    EXPECT_EQ(r.impulseStarts, 2);  // no wait
    r.timer.impulseFinished(true);  // short one: waits for the interval
    // The second measurement began at 15 s, so the third is due at 25 s: run(9) reaches 24 s and
    // must start nothing, run(2) reaches 26 s and passes it.
    r.run(9);
    EXPECT_EQ(r.impulseStarts, 2);
    r.run(2);
    EXPECT_EQ(r.impulseStarts, 3);
    r.timer.impulseFinished(true);
    EXPECT_EQ(r.savedIndex, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(r.timer.state(), 0);
    EXPECT_EQ(r.timer.lastMessage(), "Finished: 3 measurements.");
}

// A finish reported in state 0 or 1 belongs to no measurement of this run. So true must not save
// anything, and false must not stop a run that is waiting for its next capture.
TEST(AutoTimer, ImpulseFinishedWhileIdleOrWaitingChangesNothing)
{
    Rig r;
    r.timer.impulseFinished(true);
    EXPECT_EQ(r.timer.state(), 0);
    ASSERT_TRUE(r.timer.start(r.captures(3, 10), nullptr));
    r.timer.impulseFinished(false);
    EXPECT_EQ(r.timer.state(), 1);
    EXPECT_TRUE(r.savedIndex.empty());
    EXPECT_TRUE(r.timer.lastMessage().isEmpty());
}

TEST(AutoTimer, FailuresEndTheRunWithTheirText)
{
    struct Case {
        TimerTarget target;
        // Sets one flag on a fresh Rig before the start. The lambdas below capture nothing, which
        // lets them convert to this plain function pointer.
        void (*spoil)(Rig&);
        // Handed to impulseFinished(), and used just when the run is still measuring after the
        // eleven seconds.
        bool finishImpulse;
        const char* message;
    };
    const Case cases[] = {
        {TimerTransfer, [](Rig& r) { r.captureOk = false; }, false, "Stopped: disk full"},
        {TimerImpulse, [](Rig& r) { r.impulseOk = false; }, false, "Stopped: no output"},
        {TimerImpulse, [](Rig& r) { r.saveOk = false; }, true, "Stopped: the results could not be saved: locked"},
        {TimerImpulse, [](Rig&) {}, false,
         "Stopped: the impulse response measurement was stopped or recorded nothing."},
        {TimerSoundLevel, [](Rig& r) { r.logOk = false; }, false, "Stopped: no mic"},
    };
    for (const Case& c : cases) {
        Rig r;
        c.spoil(r);
        TimerPlan p = r.captures(3, 10);
        p.target = c.target;
        // The window matters to the sound level case. It has already begun, so that log is tried
        // at once; the other targets ignore it.
        p.start = r.clock.addSecs(-5);
        p.end = r.clock.addSecs(60);
        // True means that the plan was accepted. Work that fails right at the start still gives
        // true here, and the failure is read from the state and the message.
        ASSERT_TRUE(r.timer.start(p, nullptr)) << c.message;
        r.run(11);
        if (r.timer.state() == 2)
            r.timer.impulseFinished(c.finishImpulse);
        EXPECT_EQ(r.timer.state(), 0) << c.message;
        EXPECT_EQ(r.timer.lastMessage(), c.message);
    }
}

// Work functions left unset act like ones that return false without a reason, so the text ends
// after "Stopped: ". The measurement is tried within start(), which is why the run is over before
// any tick. Count and interval keep their defaults, which start() accepts.
TEST(AutoTimer, EmptyWorkFunctionsCountAsFailures)
{
    AutoTimer timer{AutoTimer::Callbacks{}};
    QTemporaryDir dir;
    TimerPlan p;
    p.target = TimerImpulse;
    p.folder = dir.path();
    ASSERT_TRUE(timer.start(p, nullptr));
    EXPECT_EQ(timer.state(), 0);
    EXPECT_EQ(timer.lastMessage(), "Stopped: ");
}

// A refused start() returns false, gives its reason through the error and changes neither state
// nor plan. The table runs against an idle timer; the last part asks a running one for 2 captures
// at 10 s, and its own 5 at 30 s must survive.
TEST(AutoTimer, RefusalsLeaveTheRunningPlanAlone)
{
    Rig r;
    const QDateTime now = r.clock;
    struct Case {
        TimerPlan plan;
        QString message;
    };
    // Log plans are checked for order before lateness: an end one second before now is also past,
    // yet the message is about the order. A start that is not set counts as a wrong order too.
    auto log = [&](QDateTime s, QDateTime e) {
        TimerPlan p;
        p.target = TimerSoundLevel;
        p.start = s;
        p.end = e;
        return p;
    };
    TimerPlan noCount = r.captures(0, 10), noInterval = r.captures(3, 0), noFolder = r.captures(3, 10);
    noFolder.target = TimerSpectrum;
    noFolder.folder.clear();
    TimerPlan stray = r.captures(3, 10);
    // The casts give targets the timer has no work for, one above the known values and one below,
    // so a check of the upper bound alone would not do.
    stray.target = TimerTarget(7);
    TimerPlan negative = r.captures(3, 10);
    negative.target = TimerTarget(-1);
    const Case cases[] = {
        {log(now, now), "The end must be later than the start."},
        {log(now, now.addSecs(-1)), "The end must be later than the start."},
        {log(QDateTime(), now.addSecs(60)), "The end must be later than the start."},
        {log(now.addSecs(-60), now.addSecs(-1)), "The end time has already passed."},
        {noCount, "Choose an interval and a number of times."},
        {noInterval, "Choose an interval and a number of times."},
        {noFolder, "The folder could not be made: "},
        {stray, "Choose what the timer does."},
        {negative, "Choose what the timer does."},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(r.timer.start(c.plan, &error)) << c.message.toStdString();
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(r.timer.state(), 0);
    }
    ASSERT_TRUE(r.timer.start(r.captures(5, 30), nullptr));
    QString error;
    EXPECT_FALSE(r.timer.start(r.captures(2, 10), &error));
    EXPECT_EQ(error, "The timer is already running.");
    EXPECT_EQ(r.timer.plan().count, 5);
    EXPECT_EQ(r.timer.plan().intervalSeconds, 30);
}

TEST(AutoTimer, StopTexts)
{
    Rig r;
    r.timer.stop("ignored");  // idle: nothing, no text
    EXPECT_TRUE(r.timer.lastMessage().isEmpty());
    ASSERT_TRUE(r.timer.start(r.captures(10, 10), nullptr));
    // Captures fall at 10, 20, 30 and 40 s, so four are done when stop() comes. The later run(20)
    // passes 50 and 60 s and must add none.
    r.run(41);
    EXPECT_EQ(r.captureIndex.size(), 4u);
    r.timer.stop(QString());
    EXPECT_EQ(r.timer.lastMessage(), "Stopped after 4 times.");
    EXPECT_EQ(r.timer.state(), 0);
    r.run(20);
    EXPECT_EQ(r.captureIndex.size(), 4u);

    Rig l;
    TimerPlan p;
    p.target = TimerSoundLevel;
    p.start = l.clock.addSecs(-100);  // in the past: starts at the first tick
    p.end = l.clock.addSecs(600);
    ASSERT_TRUE(l.timer.start(p, nullptr));
    // No tick has been run by the test, so start() itself has begun the log.
    EXPECT_EQ(l.logStarts, 1);
    EXPECT_EQ(l.timer.state(), 3);
    l.timer.stop(QString());
    EXPECT_EQ(l.logStops, 1);  // the log is stored
    EXPECT_EQ(l.timer.lastMessage(), "Stopped.");
}

TEST(AutoTimer, LogRunsFromStartToEnd)
{
    Rig r;
    TimerPlan p;
    p.target = TimerSoundLevel;
    // The log is due from 20 to 50 s. The runs below halt at 19, 21 and 51 s, just before the
    // start, just after it and just after the end.
    p.start = r.clock.addSecs(20);
    p.end = r.clock.addSecs(50);
    ASSERT_TRUE(r.timer.start(p, nullptr));
    EXPECT_EQ(r.timer.statusText(), "Log starts at " + QLocale().toString(p.start.time(), QLocale::ShortFormat));
    r.run(19);
    EXPECT_EQ(r.logStarts, 0);
    r.run(2);
    EXPECT_EQ(r.logStarts, 1);
    EXPECT_EQ(r.timer.statusText(), "Logging until " + QLocale().toString(p.end.time(), QLocale::ShortFormat));
    r.run(30);
    EXPECT_EQ(r.logStops, 1);
    EXPECT_EQ(r.timer.state(), 0);
    EXPECT_TRUE(r.timer.lastMessage().startsWith("Finished: the log was recorded until "));
}

// A failed stopLog takes the place of the usual closing text. When stop() was given a message of
// its own, the reason is added behind it, so neither is lost.
TEST(AutoTimer, ALogWhoseFinalSaveFailedNeverReadsAsFinished)
{
    // How the log ends, and what the run says when its final save failed.
    const struct {
        int how;  // 0 the plan's end, 1 stop without a message, 2 stop with one
        const char* said;
    } cases[] = {
        {0, "Stopped: The log could not be saved: disk full"},
        {1, "Stopped: The log could not be saved: disk full"},
        {2, "Stopped: the measurement was stopped. The log could not be saved: disk full"},
    };
    for (const auto& c : cases) {
        Rig r;
        r.logSaveOk = false;
        TimerPlan p;
        p.target = TimerSoundLevel;
        p.start = r.clock;
        p.end = r.clock.addSecs(30);
        ASSERT_TRUE(r.timer.start(p, nullptr));
        ASSERT_EQ(r.timer.state(), 3);
        if (c.how == 0)
            r.run(31);
        else
            r.timer.stop(c.how == 1 ? QString() : QString("Stopped: the measurement was stopped."));
        EXPECT_EQ(r.logStops, 1) << c.how;
        EXPECT_EQ(r.timer.state(), 0) << c.how;
        EXPECT_EQ(r.timer.lastMessage(), QString(c.said)) << c.how;
    }
}

// logEnded() reports a log that is already over and stored, so the timer must not call stopLog
// again. The message carries the moment it ended, 100 s in, and not the planned end at 3600 s.
TEST(AutoTimer, LogEndedByTheScreenReadsAsStopped)
{
    Rig r;
    TimerPlan p;
    p.target = TimerSoundLevel;
    p.start = r.clock;
    p.end = r.clock.addSecs(3600);
    ASSERT_TRUE(r.timer.start(p, nullptr));
    r.run(100);
    const QDateTime at = r.clock;
    r.timer.logEnded();
    EXPECT_EQ(r.timer.state(), 0);
    EXPECT_EQ(r.logStops, 0);  // the screen has stored it already
    EXPECT_TRUE(r.timer.lastMessage().startsWith("Stopped: ")) << r.timer.lastMessage().toStdString();
    EXPECT_TRUE(r.timer.lastMessage().contains(QLocale().toString(at, QLocale::ShortFormat)));
    EXPECT_FALSE(r.timer.lastMessage().contains("Finished"));
}

TEST(AutoTimer, StatusWhileWaiting)
{
    const struct {
        int wait;
        const char* tail;
    } cases[] = {{75, "next in 1:15"}, {3725, "next in 1:02:05"}, {9, "next in 0:09"}, {247, "next in 4:07"}};
    // The text is read right after the start, so the whole interval is left. 3725 s is 3600 + 2 ×
    // 60 + 5 and reads 1:02:05; below an hour the minutes stand first and are not padded, as in
    // 4:07 for 247 s.
    for (const auto& c : cases) {
        Rig r;
        ASSERT_TRUE(r.timer.start(r.captures(10, c.wait), nullptr));
        EXPECT_EQ(r.timer.statusText(), QString("0 / 10 · ") + c.tail);
    }
    EXPECT_EQ(AutoTimer::formatDuration(-5), "0:00");
    EXPECT_EQ(AutoTimer::formatDuration(3600), "1:00:00");
}

TEST(AutoTimer, TwoRunsInOneSecondGetTheirOwnFolders)
{
    QTemporaryDir dir;
    // Neither "deep" nor "er" exists yet, so runFolder() has to make the parents as well. The
    // names begin with the kind of run and the year, hence the "20" looked for below.
    const QString a = AutoTimer::runFolder(dir.filePath("deep/er"), TimerTransfer);
    const QString b = AutoTimer::runFolder(dir.filePath("deep/er"), TimerTransfer);
    const QString c = AutoTimer::runFolder(dir.filePath("deep/er"), TimerImpulse);
    EXPECT_NE(a, b);
    EXPECT_TRUE(QFileInfo(a).fileName().startsWith("transfer 20"));
    EXPECT_TRUE(QFileInfo(c).fileName().startsWith("impulse 20"));
    for (const QString& f : {a, b, c})
        EXPECT_TRUE(QFileInfo(f).isDir()) << f.toStdString();
    EXPECT_TRUE(AutoTimer::runFolder(dir.path(), TimerTarget(4)).isEmpty());
    EXPECT_TRUE(AutoTimer::defaultFolder().endsWith("/Orvane timer"));
}

TEST(AutoTimer, TextsAreWordedWhenShownInTheLanguageOfTheMoment)
{
    Language language;
    language.setLanguage(QStringLiteral("en"));
    Rig r;
    ASSERT_TRUE(r.timer.start(r.captures(1, 10), nullptr));
    // Half of the ten seconds is over, so 0:05 is left. The clock stands still between the two
    // readings; the language alone changes the text.
    r.run(5);
    EXPECT_EQ(r.timer.statusText(), "0 / 1 · next in 0:05");
    language.setLanguage(QStringLiteral("ja"));
    EXPECT_EQ(r.timer.statusText(), QString::fromUtf8("0 / 1 · 次まで 0:05"));
    language.setLanguage(QStringLiteral("en"));
    // Passes the capture at 10 s. It was the one asked for, so the run ends, and a count of 1
    // takes the singular.
    r.run(10);
    ASSERT_EQ(r.timer.state(), 0);
    EXPECT_EQ(r.timer.lastMessage(), "Finished: 1 capture.");

    // The run ended in English; the message follows a later change of language.
    language.setLanguage(QStringLiteral("ja"));
    EXPECT_EQ(r.timer.lastMessage(), QString::fromUtf8("完了：1 回キャプチャしました。"));
    // Worded in another language without installing it.
    EXPECT_EQ(r.timer.lastMessageWords().text(Language::catalogue(QStringLiteral("en"))), "Finished: 1 capture.");
    language.setLanguage(QStringLiteral("en"));
    EXPECT_EQ(r.timer.lastMessageWords().text(Language::catalogue(QStringLiteral("ja"))),
              QString::fromUtf8("完了：1 回キャプチャしました。"));
    EXPECT_EQ(r.timer.lastMessage(), "Finished: 1 capture.");

    // A reason from outside stays as given inside the worded frame.
    ASSERT_TRUE(r.timer.start(r.captures(2, 10), nullptr));
    r.captureOk = false;
    r.run(11);
    language.setLanguage(QStringLiteral("ja"));
    EXPECT_EQ(r.timer.lastMessage(), QString::fromUtf8("停止：disk full"));
    language.setLanguage(QStringLiteral("en"));
    // The settings store outlasts this test, so no language key may stay behind for the tests that
    // follow.
    QSettings().remove(QStringLiteral("ui/language"));
}
