// The web viewer's state and actions of the main window, called as the server
// calls them (no HTTP): every action in every state, exact names, no dialog.

#include "measuring_fixture.h"

#ifndef ZV_PYTHON
// Calls the main window's remoteState() and handleRemoteAction() directly and compares what they
// return with the window's traces, log and timer. Replies go through reply(), which checks their
// shape before unpacking them, while states are written to a file and asserted on by a Python
// script. Settings such as input roles and the timer's target are stored first, then the window is
// built, fed noise where a result is needed, and acted on. A watch on modal dialogs runs beside
// the action tests, since an action has to answer in its reply alone.
#define ZV_PYTHON "python3"
#endif
#include "app/soundlevel/spl_log_file.h"
#include "app/soundlevel/spl_panel.h"
#include "app/spectrum/trace_fixtures.h"
#include "app/spectrum/trace_library.h"
#include "support/file_faults.h"

#include <QJsonDocument>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

using namespace zv::app;

namespace {

class WindowRemote : public zv::test::MeasuringWindow {
protected:
    void SetUp() override
    {
        MeasuringWindow::SetUp();
        // Points the timer's stored folder at a temporary directory, which is removed when the
        // fixture is destroyed.
        QSettings().setValue("timer/folder", timerDir.path());
    }
    void TearDown() override
    {
        // Unlocked here because a test that locks this folder can leave early on a failed
        // assertion, and a locked folder would outlast it.
        zv::test::setFolderLocked(splLogFolder(), false);
        MeasuringWindow::TearDown();
    }

    // The reply as the browser reads it.
    static std::pair<bool, QString> reply(const QJsonObject& o)
    {
        // Exactly two keys, so an extra one fails too. The types are checked separately because
        // toBool() and toString() turn a value of the wrong type into false or an empty string,
        // which could pass for a real reply.
        EXPECT_EQ(o.size(), 2) << QJsonDocument(o).toJson().toStdString();
        EXPECT_TRUE(o.value("ok").isBool());
        EXPECT_TRUE(o.value("message").isString());
        return {o.value("ok").toBool(), o.value("message").toString()};
    }

    // The state through Python's json, so what the server sends is plain JSON.
    static QString checkState(const QJsonObject& state, const QString& asserts)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("state.json");
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return "cannot write";
        f.write(QJsonDocument(state).toJson(QJsonDocument::Compact));
        // Closing flushes the file, so the Python process started next reads the whole document.
        f.close();
        // A failed assert ends the script before it prints, so the result equals "ok" only when
        // all the asserts held. The asserts are pasted in at top level and must therefore start
        // without indentation.
        return zv::test::python("import json, sys\ns = json.load(open(sys.argv[1], encoding='utf-8'))\n" + asserts +
                                    "\nprint('ok')\n",
                                {path})
            .trimmed();
    }

    QTemporaryDir timerDir;
    zv::test::ModalWatch watch;
};

const QString kStartFirst = "Start the measurement (▶ Measure) first.";
// Expected both when no input is a microphone and when there is one but too little noise has been
// fed.
const QString kNoResult = "There is no result to capture yet. Start the measurement and the signal generator first.";
const QString kNoMic = "No input is set to \"Measurement mic\".";
const QString kTransferNeeds =
    "The transfer function needs an input set to \"Reference signal\" and one set to \"Measurement mic\" (I/O setup).";

} // namespace

// Near misses in case, spaces or a trailing newline must be refused, not trimmed or folded into a
// known action.
TEST_F(WindowRemote, NamesAreExactAndCaseSensitive)
{
    MainWindow& w = measuring();
    // With this much noise a capture would succeed, so a name matched too loosely would show up as
    // added traces.
    feedNoise(1.0);
    const int traces = int(w.traceLibrary->traces().size());
    for (const char* name : {"Capture", "capture ", " capture", "CAPTURE", "", "logstart", "LogStop", "timerstart",
                             "timerStop\n"}) {
        const auto [ok, message] = reply(w.handleRemoteAction(QString::fromUtf8(name)));
        EXPECT_FALSE(ok) << name;
        EXPECT_EQ(message, QString("Unknown request.")) << name;
    }
    // Appended as a QChar because a null inside the list's C strings would end the name there and
    // leave plain "capture".
    EXPECT_EQ(w.handleRemoteAction(QString("capture") + QChar(0)).value("message").toString(), "Unknown request.");
    EXPECT_EQ(int(w.traceLibrary->traces().size()), traces);
    EXPECT_FALSE(w.splPanel->isLogging());
    EXPECT_EQ(w.autoTimer->state(), 0);
    EXPECT_TRUE(watch.seen.isEmpty()) << watch.seen.join("; ").toStdString();
}

TEST_F(WindowRemote, EveryActionInEveryState)
{
    // How the window is set up before the action.
    enum Setup { Stopped, NoMic, NoData, Data, Logging, TimerRunning, Target0, Target2, Target3, TargetStray };
    // The rows are independent of each other. NoData differs from Data only in the noise fed: a
    // capture is refused, yet a log or a timer may start. The stray target 7 gives the same reply
    // as target 1, the transfer function.
    const struct Case {
        Setup setup;
        const char* action;
        bool ok;
        QString message;  // exact, or the start when it ends in "…"
    } cases[] = {
        {Stopped, "capture", false, kStartFirst},
        {Stopped, "logStart", false, kStartFirst},
        {Stopped, "logStop", false, "No sound level log is recording."},
        {Stopped, "timerStop", false, "The timer is not running."},
        {Stopped, "timerStart", false, kStartFirst},
        {NoMic, "capture", false, kNoResult},
        {NoMic, "logStart", false, kNoMic},
        {NoMic, "logStop", false, "No sound level log is recording."},
        {NoMic, "timerStart", false, kTransferNeeds},
        {NoData, "capture", false, kNoResult},
        {NoData, "logStart", true, "The sound level log is recording."},
        {NoData, "timerStart", true, "Transfer function · 0 / 10 · next in 1:00"},
        {Data, "capture", true, "2 trace(s) captured."},
        {Data, "timerStop", false, "The timer is not running."},
        {Logging, "logStart", true, "The sound level log is recording."},
        {Logging, "logStop", true, "The sound level log was stopped and saved."},
        {TimerRunning, "timerStart", false, "The timer is already running."},
        {TimerRunning, "timerStop", true, "Stopped after 0 times."},
        {Target0, "timerStart", true, "Spectrum · 0 / 10 · next in 1:00"},
        {Target2, "timerStart", false, "This timer (Sound level) can only be started in Orvane."},
        {Target3, "timerStart", false, "This timer (Impulse response) can only be started in Orvane."},
        {TargetStray, "timerStart", true, "Transfer function · 0 / 10 · next in 1:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " in setup " + std::to_string(int(c.setup)));
        // Stored settings outlast a row's window, so the target is put back before a row may
        // choose another.
        QSettings().setValue("timer/target", 1);
        // Only the reference is left here. The other branch must replace these stored roles again,
        // since the NoData rows that follow need a microphone.
        if (c.setup == NoMic)
            AudioSettings::saveInputs("Box", {{QString(), RoleReference, {}}, {QString(), RoleNotUsed, {}},
                                              {QString(), RoleNotUsed, {}}, {QString(), RoleNotUsed, {}}});
        else
            nameInputs(QString(), QString());
        if (c.setup == Target0)
            QSettings().setValue("timer/target", 0);
        if (c.setup == Target2)
            QSettings().setValue("timer/target", 2);
        if (c.setup == Target3)
            QSettings().setValue("timer/target", 3);
        if (c.setup == TargetStray)
            QSettings().setValue("timer/target", 7);
        // Built only after the roles and target are stored, so the window starts with this row's
        // settings.
        MainWindow& w = c.setup == Stopped ? make() : measuring();
        // 1.0 is enough for a result to capture, 0.02 is not.
        if (c.setup != Stopped)
            feedNoise(c.setup == Data ? 1.0 : 0.02);
        if (c.setup == Logging)
            ASSERT_TRUE(w.splPanel->startLog());
        if (c.setup == TimerRunning)
            ASSERT_TRUE(w.startTimer(MainWindow::timerPlanFromSettings(), nullptr));
        const int traces = int(w.traceLibrary->traces().size());
        // Taken after the setup, so a log that the Logging setup started counts as already there.
        const bool wasLogging = w.splPanel->isLogging();

        const auto [ok, message] = reply(w.handleRemoteAction(QString::fromLatin1(c.action)));
        watch.look();
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(message, c.message);
        EXPECT_TRUE(watch.seen.isEmpty()) << watch.seen.join("; ").toStdString();
        // Cleared so that a dialog seen in one row is not reported again in the rows after it.
        watch.seen.clear();

        // Nothing beyond what the reply says happened.
        const QString action = QString::fromLatin1(c.action);
        // A successful capture stores one trace for each of the two microphones, so the count
        // rises by 2; a refused one leaves it as it was.
        EXPECT_EQ(int(w.traceLibrary->traces().size()), traces + (action == "capture" && ok ? 2 : 0));
        // Holds for a repeated logStart as well: the reply is ok and the log that was running goes
        // on.
        if (action == "logStart")
            EXPECT_EQ(w.splPanel->isLogging(), ok);
        else if (action == "logStop")
            EXPECT_FALSE(w.splPanel->isLogging());
        else
            EXPECT_EQ(w.splPanel->isLogging(), wasLogging);
        if (action == "timerStart" && ok)
            EXPECT_EQ(w.autoTimer->state(), 1);
        // Whether the stop was accepted or refused, no timer may be running afterwards.
        if (action == "timerStop")
            EXPECT_EQ(w.autoTimer->state(), 0);
        if (c.setup == Target2 || c.setup == Target3 || c.setup == Stopped || c.setup == NoMic)
            EXPECT_EQ(w.autoTimer->state(), 0);
        // Ends a log that the row left recording before its window is destroyed.
        w.splPanel->stopLog();
        window.reset();
    }
}

// A log that cannot be saved must be reported as a failure with its reason, and recording must end
// all the same.
TEST_F(WindowRemote, LogStopAfterAFailedFinalSaveSaysWhy)
{
    MainWindow& w = measuring();
    QDir().mkpath(splLogFolder());
    ASSERT_TRUE(w.splPanel->startLog());
    feedNoise(1.5);  // past the meters' warm-up, so the log has rows
    // Locked only after the log has started and has rows, so the start succeeds and the save at
    // the stop is what fails.
    if (!zv::test::setFolderLocked(splLogFolder(), true))
        GTEST_SKIP() << "the logs folder cannot be locked here";
    const auto [ok, message] = reply(w.handleRemoteAction("logStop"));
    EXPECT_FALSE(ok);
    // Only the beginning is compared, because the reason after it depends on the system.
    EXPECT_TRUE(message.startsWith("The log could not be saved: ")) << message.toStdString();
    EXPECT_FALSE(w.splPanel->isLogging());
    EXPECT_TRUE(watch.seen.isEmpty()) << watch.seen.join("; ").toStdString();
}

// The timer's sound level run depends on its log, so stopping the log by the remote action has to
// stop the timer too, not leave it waiting for the end time.
TEST_F(WindowRemote, ALogStoppedFromTheBrowserEndsTheTimersLog)
{
    MainWindow& w = measuring();
    TimerPlan plan;
    plan.target = TimerSoundLevel;
    // Begun 5 seconds ago and ending in an hour, the plan is already due, so startTimer() opens
    // the log at once and the timer goes straight to state 3.
    plan.start = QDateTime::currentDateTime().addSecs(-5);
    plan.end = QDateTime::currentDateTime().addSecs(3600);
    // The plan's times come from the real clock, so the timer must read the same one, set before
    // it starts.
    w.autoTimer->setClock([] { return QDateTime::currentDateTime(); });
    ASSERT_TRUE(w.startTimer(plan, nullptr));
    ASSERT_EQ(w.autoTimer->state(), 3);
    ASSERT_TRUE(w.splPanel->isLogging());
    feedNoise(0.3);
    EXPECT_TRUE(reply(w.handleRemoteAction("logStop")).first);
    EXPECT_EQ(w.autoTimer->state(), 0);
    EXPECT_EQ(w.autoTimer->lastMessage(), "Stopped.");
}

TEST_F(WindowRemote, StateWhileStoppedHasOnlyTheKeysAlwaysThere)
{
    QSettings().setValue("timer/target", 0);  // would start if measuring
    MainWindow& w = make();
    // The sorted keys are compared whole, so a spectrum or sound level entry appearing while
    // stopped fails. Using "is False" also rejects a 0 or null.
    const QString out = checkState(w.remoteState(), R"(
assert sorted(s) == ['device', 'lang', 'log', 'measuring', 'timer'], sorted(s)
assert s['lang'] == 'en' and s['measuring'] is False and s['device'] == ''
assert s['timer'] == {'running': False, 'text': '', 'message': '', 'canStart': False,
                      'texts': {'en': {'text': '', 'message': ''}, 'ja': {'text': '', 'message': ''}}}, s['timer']
assert s['log'] == {'recording': False, 'canRecord': False}, s['log']
)");
    EXPECT_EQ(out, "ok");
}

TEST_F(WindowRemote, StateWhileMeasuringCarriesTheScreensAndTheTimer)
{
    MainWindow& w = measuring();
    feedNoise(1.0);
    ASSERT_TRUE(w.splPanel->startLog());
    ASSERT_TRUE(w.startTimer(MainWindow::timerPlanFromSettings(), nullptr));
    // Moves the timer 15 seconds on: of the 1:00 to the first capture 0:45 is left, and the count
    // is still 0 of 10.
    runTimer(15);
    const QString out = checkState(w.remoteState(), R"(
assert sorted(s) == ['device', 'lang', 'log', 'measuring', 'spectrum', 'spl', 'timer', 'transfer'], sorted(s)
assert s['measuring'] is True and s['device'] == 'Box'
assert [m['name'] for m in s['transfer']['mics']] == ['In 1', 'In 3'], s['transfer']
assert s['transfer']['canCapture'] is True
assert s['spectrum']['unit'] == 'dBFS' and len(s['spectrum']['inputs']) >= 3, s['spectrum'].keys()
assert len(s['spectrum']['centers']) >= 10
assert isinstance(s['spl']['meters'], list) and len(s['spl']['meters']) >= 2 and 'elapsed' in s['spl'], s['spl']
t = s['timer']
assert t['running'] is True and t['canStart'] is True and t['message'] == '', t
assert t['text'] == 'Transfer function \u00b7 0 / 10 \u00b7 next in 0:45', t['text']
assert t['texts']['en']['text'] == t['text'], t['texts']
assert '\u6b21\u307e\u3067 0:45' in t['texts']['ja']['text'] and 'Transfer' not in t['texts']['ja']['text'], t['texts']
assert s['log'] == {'recording': True, 'canRecord': True}, s['log']
)");
    EXPECT_EQ(out, "ok");

    // The stored target decides canStart; stopping leaves the closing message.
    w.autoTimer->stop(QString());
    // The same window is asked each time, so the target must be read from the settings at each
    // call. The stray 9 counts as startable, like 0 and 1.
    for (const auto& [target, canStart] : {std::pair{0, true}, {1, true}, {2, false}, {3, false}, {9, true}}) {
        QSettings().setValue("timer/target", target);
        const QJsonObject timer = w.remoteState().value("timer").toObject();
        EXPECT_EQ(timer.value("canStart").toBool(), canStart) << target;
        EXPECT_EQ(timer.value("running").toBool(), false);
        EXPECT_EQ(timer.value("text").toString(), QString());
        EXPECT_EQ(timer.value("message").toString(), "Stopped after 0 times.");
        // Every language's wording, the interface's language untouched.
        const QJsonObject texts = timer.value("texts").toObject();
        EXPECT_EQ(texts.value("en").toObject().value("message").toString(), "Stopped after 0 times.");
        EXPECT_EQ(texts.value("ja").toObject().value("message").toString(), QString::fromUtf8("0 回で停止しました。"));
        // "Show" coming back untranslated proves that building the Japanese texts left no Japanese
        // translator installed.
        EXPECT_EQ(QCoreApplication::translate("zv::app::ChannelPanel", "Show"), QStringLiteral("Show"));
    }
    w.stopMeasurement();
    EXPECT_FALSE(w.remoteState().contains("spl"));
}

TEST_F(WindowRemote, ACaptureTheLibraryCannotStoreGivesTheLibrarysReason)
{
    MainWindow& w = measuring();
    feedNoise(1.0);
    const QString traces = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/traces";
    QDir().mkpath(traces);
    if (!zv::test::setFolderLocked(traces, true))
        GTEST_SKIP() << "folders cannot be locked here";
    const auto [ok, message] = reply(w.handleRemoteAction("capture"));
    // Unlocked before the checks, since TearDown() frees only the log folder.
    zv::test::setFolderLocked(traces, false);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(message.startsWith("The result could not be stored in the data folder: ")) << message.toStdString();
    // Longer than the fixed beginning, so a reason really follows it.
    EXPECT_GT(message.size(), QString("The result could not be stored in the data folder: ").size());
    // The reply for a missing result mentions the generator; here a result exists, so that advice
    // would mislead.
    EXPECT_FALSE(message.contains("generator")) << message.toStdString();
    EXPECT_TRUE(w.traceLibrary->traces().isEmpty());
    EXPECT_TRUE(watch.seen.isEmpty()) << watch.seen.join("; ").toStdString();
}
