// The work the timer asks of the main window: the stored plan, the start
// check, the capture files (read back with Python's csv) and the log's end.

#include "measuring_fixture.h"

#ifndef ZV_PYTHON
// A build that already defines ZV_PYTHON keeps its own value; without one, the bare name python3
// is used, with no path.
#define ZV_PYTHON "python3"
#endif
#include "app/window/timer_dialog.h"
#include "app/snapshots/report.h"
#include "app/soundlevel/spl_log_file.h"
#include "app/soundlevel/spl_panel.h"
#include "app/spectrum/generator_panel.h"
#include "app/spectrum/trace_fixtures.h"
#include "app/spectrum/trace_library.h"
#include "support/file_faults.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace zv::app;

namespace {

// Adds to the measuring window a temporary folder for the capture files, and undoes the folder
// locks that the tests use to make a save fail.
class WindowTimer : public zv::test::MeasuringWindow {
protected:
    // A test can end early through a failed ASSERT or a GTEST_SKIP, so the locks are lifted here
    // and not only at the end of each test. This runs before the base class tears down and before
    // dir is destroyed, since files in a folder that is still locked could not be removed.
    void TearDown() override
    {
        zv::test::setFolderLocked(splLogFolder(), false);
        zv::test::setFolderLocked(tracesFolder(), false);
        zv::test::setFolderLocked(dir.path(), false);
        MeasuringWindow::TearDown();
    }

    // Built from the application data location alone, so it needs no window; a test can create and
    // lock the folder to make storing a trace fail.
    static QString tracesFolder()
    {
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/traces";
    }

    // Plain file names sorted by name, subfolders left out. A list compared with it must be sorted
    // too.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    // Stands for the run's folder. It is deleted with its contents when the fixture goes, which is
    // after TearDown().
    QTemporaryDir dir;
};

} // namespace

// Needs no window, because the plan is read by a static method from QSettings alone. A number
// outside 0 to 3 (4, -1) or a text that is no number ("abc") gives the transfer target, just as a
// missing one does, while "2" stored as text still counts as 2.
TEST(WindowTimerPlan, StoredPlanAndTheRuleForAStrayTarget)
{
    QTemporaryDir base;
    const struct {
        QVariant stored;  // invalid = not stored
        TimerTarget target;
        const char* key;
    } cases[] = {
        {QVariant(), TimerTransfer, "transfer"}, {0, TimerSpectrum, "spectrum"},
        {1, TimerTransfer, "transfer"},         {2, TimerSoundLevel, "sound-level"},
        {3, TimerImpulse, "impulse"},           {4, TimerTransfer, "transfer"},
        {-1, TimerTransfer, "transfer"},        {"abc", TimerTransfer, "transfer"},
        {"2", TimerSoundLevel, "sound-level"},
    };
    for (const auto& c : cases) {
        // Each case starts from empty settings; otherwise the target of the case before would
        // still be there for one that stores none.
        QSettings().clear();
        QSettings().setValue("timer/folder", base.path());
        // An invalid value means that the key is not written at all, which is a different case
        // from storing an empty value.
        if (c.stored.isValid())
            QSettings().setValue("timer/target", c.stored);
        const TimerPlan p = MainWindow::timerPlanFromSettings();
        EXPECT_EQ(p.target, c.target) << c.stored.toString().toStdString();
        // Only the beginning is compared: the stored folder, the target's key and a space. What
        // follows the space is left open.
        EXPECT_TRUE(p.folder.startsWith(base.path() + "/" + c.key + " ")) << p.folder.toStdString();
        // With no interval or count stored, the plan falls back to 60 seconds and 10 captures.
        EXPECT_EQ(p.intervalSeconds, 60);
        EXPECT_EQ(p.count, 10);
        EXPECT_FALSE(p.start.isValid());
        EXPECT_FALSE(p.end.isValid());
    }
    // Now the other way round: interval and count are stored but no folder, so the run folder has
    // to lie under the timer's default folder.
    QSettings().clear();
    QSettings().setValue("timer/interval", 300);
    QSettings().setValue("timer/count", 3);
    const TimerPlan p = MainWindow::timerPlanFromSettings();
    EXPECT_EQ(p.intervalSeconds, 300);
    EXPECT_EQ(p.count, 3);
    EXPECT_TRUE(p.folder.startsWith(AutoTimer::defaultFolder() + "/transfer ")) << p.folder.toStdString();
    // Settings outlive this test within the process, so nothing is left behind for the next one.
    QSettings().clear();
}

// A comma, a quote, a line feed or a carriage return makes a field quoted, and quotes inside are
// doubled. A single quote therefore becomes four characters: two for the doubled quote and two
// around it. Everything else, the empty text included, passes through unchanged.
TEST(WindowTimerFiles, CsvFieldQuotesOnlyWhatNeedsIt)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"plain text", "plain text"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"12.5", "12.5"},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainWindow::csvField(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// Unsafe characters become "_", and the input's number is added only where names clash after that,
// ignoring case. "" and "." both end up as "_", so they turn into "_ (2)" and "_ (3)". If the
// numbered name is taken as well, a further "-2" is added: the third input of "Front (3)",
// "Front", "Front" would be "Front (3)" again and becomes "Front (3)-2".
TEST(WindowTimerFiles, TransferFileNamesNeverCollideAndAreSafe)
{
    using Inputs = QList<QPair<QString, int>>;
    // Each input is a pair of its name and its number; the number shows up in a file name only
    // when it is needed to tell two apart.
    const struct {
        Inputs inputs;
        QStringList names;
    } cases[] = {
        {{{"FOH/L:1", 1}}, {"transfer-001-FOH_L_1.csv"}},
        {{{"a\\b*c?d\"e<f>g|h", 1}}, {"transfer-001-a_b_c_d_e_f_g_h.csv"}},
        {{{"Front", 1}, {"Front", 3}}, {"transfer-001-Front (1).csv", "transfer-001-Front (3).csv"}},
        // Equal once made safe, or equal but for case.
        {{{"a/b", 2}, {"a:b", 5}}, {"transfer-001-a_b (2).csv", "transfer-001-a_b (5).csv"}},
        {{{"Mic", 1}, {"mic", 2}}, {"transfer-001-Mic (1).csv", "transfer-001-mic (2).csv"}},
        {{{"tab\there", 1}, {QString("nul") + QChar(0) + "x", 2}, {QString("c1") + QChar(0x85), 3}},
         {"transfer-001-tab_here.csv", "transfer-001-nul_x.csv", "transfer-001-c1_.csv"}},
        {{{"ends..", 1}, {"", 2}, {".", 3}}, {"transfer-001-ends__.csv", "transfer-001-_ (2).csv", "transfer-001-_ (3).csv"}},
        // A user's name that looks like a numbered one still gets its own file.
        {{{"Front (3)", 1}, {"Front", 2}, {"Front", 3}},
         {"transfer-001-Front (3).csv", "transfer-001-Front (2).csv", "transfer-001-Front (3)-2.csv"}},
        {{{"Ü ß 日本", 1}}, {"transfer-001-Ü ß 日本.csv"}},
    };
    for (const auto& c : cases) {
        const QStringList names = MainWindow::transferFileNames(1, c.inputs);
        EXPECT_EQ(names, c.names) << names.join(" | ").toStdString();
    }
    // Three digits are the least width, not a limit: capture 1 is written as 001, capture 1000
    // keeps all four digits.
    EXPECT_EQ(MainWindow::transferFileNames(1000, {{"x", 1}}), QStringList{"transfer-1000-x.csv"});
}

// Uses hand-made tables, so both the exact bytes and the parsed cells are known beforehand. The
// names hold a quote and a comma, the two characters most likely to break a column apart.
TEST(WindowTimerFiles, SpectrumFileReadsBackWithPythonsCsv)
{
    ReportTable third;
    third.title = "1/3 octave band levels (dB SPL)";
    third.rows = {{"Band (Hz)", "FOH \"left\"", "Delay, tower"}, {"20", "41.5", "—"}, {"1k", "—", "—"},
                  {"Total 20 Hz–20 kHz", "80.1", "—"}};
    ReportTable octave;
    octave.title = "Octave band levels (dB SPL)";
    octave.rows = {{"Band (Hz)", "FOH \"left\"", "Delay, tower"}, {"31.5", "-3.0", "12.0"}};
    // A fixed time makes the second line of the file predictable; it is written without a time
    // zone.
    const QDateTime when(QDate(2026, 12, 26), QTime(21, 4, 9));
    QTemporaryDir dir;
    const QString path = dir.filePath("spectrum-012.csv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray bytes = MainWindow::spectrumCsv(12, when, {third, octave});
    f.write(bytes);
    f.close();
    // The UTF-8 byte order mark comes first, then the title, quoted because it holds a comma, then
    // the time and an empty line before the first table.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF\"Spectrum, timer capture 12\"\n2026-12-26T21:04:09\n\n"));
    // Lines end in a line feed alone, on every platform.
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_TRUE(bytes.contains("\"FOH \"\"left\"\"\",\"Delay, tower\""));

    // Reading as utf-8-sig drops the byte order mark, which would otherwise stick to the first
    // cell, and newline='' leaves line ends to the csv module. The "—" cells must come back empty.
    // The 12 rows are two head lines, an empty line, a title with four rows, another empty line,
    // and a title with two rows.
    const QString out = zv::test::python(R"(
import csv, sys
rows = list(csv.reader(open(sys.argv[1], encoding='utf-8-sig', newline='')))
assert rows[0] == ['Spectrum, timer capture 12'], rows[0]
assert rows[1] == ['2026-12-26T21:04:09'], rows[1]
assert rows[2] == [] and rows[3] == ['1/3 octave band levels (dB SPL)'], rows[2:4]
assert rows[4] == ['Band (Hz)', 'FOH "left"', 'Delay, tower'], rows[4]
assert rows[5] == ['20', '41.5', ''] and rows[6] == ['1k', '', ''], rows[5:7]
assert rows[7] == ['Total 20 Hz\u201320 kHz', '80.1', ''], rows[7]
assert rows[8] == [] and rows[9] == ['Octave band levels (dB SPL)'], rows[8:10]
assert rows[11] == ['31.5', '-3.0', '12.0'] and len(rows) == 12, rows[10:]
print('ok')
)",
                                         {path});
    // A failed Python assert ends the script before its print, so any mismatch shows up here as
    // missing "ok".
    EXPECT_EQ(out.trimmed(), "ok");
}

TEST_F(WindowTimer, TransferStepWritesOneFilePerInputWithItsOwnResult)
{
    // Names with "/" and ":", then two inputs of one name: each file holds its own input.
    const struct {
        QString mic1, mic3;
        QStringList files;  // mic 1 first
    } cases[] = {
        {"FOH/L:1", "Delay", {"transfer-001-FOH_L_1.csv", "transfer-001-Delay.csv"}},
        {"Front", "Front", {"transfer-001-Front (1).csv", "transfer-001-Front (3).csv"}},
    };
    for (const auto& c : cases) {
        // The folder is emptied for each case, because files() is compared as a whole and would
        // also list the files of the case before.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        nameInputs(c.mic1, c.mic3);
        MainWindow& w = measuring();
        // The gains differ so that the files can be told apart: 20·log10(0.5) is -6.02 dB and a
        // gain of 1 is 0 dB, the two values the script expects.
        feedNoise(1.5, 0.5f, 1.0f);  // mic 1 at -6 dB, mic 3 at 0 dB
        // The library may already hold traces, for instance from the case before, so only the
        // growth by two is checked.
        const int before = int(w.traceLibrary->traces().size());
        QString error;
        ASSERT_TRUE(w.captureForTimer(TimerTransfer, 1, dir.path(), &error)) << error.toStdString();
        // Sorted on a copy: files() lists by name, where "Delay" comes before "FOH_L_1", while
        // c.files has to keep mic 1 first for the script below.
        QStringList expected = c.files;
        expected.sort();
        EXPECT_EQ(files(), expected);
        // The traces stay in the library, named for the run.
        ASSERT_EQ(int(w.traceLibrary->traces().size()), before + 2);
        EXPECT_TRUE(w.traceLibrary->traces().last().name.startsWith("Timer 1 ")) << w.traceLibrary->traces().last().name.toStdString();

        // Takes medians between 100 Hz and 10 kHz, so single noisy points and the band edges do
        // not matter. If the two inputs were swapped, the level would be about 6 dB off, far
        // beyond the 0.1 dB allowed.
        const QString out = zv::test::python(R"(
import csv, sys, statistics
for path, want in ((sys.argv[1], -6.02), (sys.argv[2], 0.0)):
    rows = list(csv.reader(open(path, encoding='utf-8', newline='')))
    assert rows[0] == ['Frequency (Hz)', 'Magnitude (dB)', 'Phase (degrees)', 'Coherence'], rows[0]
    body = [[float(x) for x in r] for r in rows[1:]]
    assert len(body) > 1000, len(body)
    mid = [r for r in body if 100 <= r[0] <= 10000]
    db = statistics.median(r[1] for r in mid)
    coh = statistics.median(r[3] for r in mid)
    assert abs(db - want) < 0.1, (path, db)
    assert coh > 0.99, (path, coh)
print('ok')
)",
                                             {dir.filePath(c.files[0]), dir.filePath(c.files[1])});
        EXPECT_EQ(out.trimmed(), "ok") << c.mic1.toStdString();
        window.reset();
    }
}

// Goes from a window that has measured nothing to one that has a result but cannot store it, and
// expects a different message for each cause.
TEST_F(WindowTimer, FailedStepsSayTheirOwnReason)
{
    MainWindow& w = measuring();
    QString error;
    // Nothing measured yet.
    EXPECT_FALSE(w.captureForTimer(TimerTransfer, 1, dir.path(), &error));
    EXPECT_EQ(error, "There was no result to capture: is the signal generator on?");
    EXPECT_FALSE(w.captureForTimer(TimerSpectrum, 1, dir.path(), &error));
    EXPECT_EQ(error, "There was no spectrum to save yet.");

    // The library cannot store the traces: its reason, not the generator.
    feedNoise(1.5);
    // The folder has to exist before it can be locked.
    QDir().mkpath(tracesFolder());
    if (!zv::test::setFolderLocked(tracesFolder(), true))
        GTEST_SKIP() << "folders cannot be locked here";
    // Cleared so that the checks below cannot pass or fail on a message left from the captures
    // above.
    error.clear();
    EXPECT_FALSE(w.captureForTimer(TimerTransfer, 2, dir.path(), &error));
    EXPECT_TRUE(error.startsWith("The result could not be stored in the data folder: ")) << error.toStdString();
    EXPECT_FALSE(error.contains("generator"));
    // The run folder itself is writable, so this shows that no capture file is written once the
    // library has refused the traces.
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(WindowTimer, AReadOnlyFolderStopsTheRunWithTheFilesReason)
{
    MainWindow& w = measuring();
    feedNoise(1.5);
    const QString folder = dir.filePath("run");
    QDir().mkpath(folder);
    // Only the run's own folder is locked; the trace library can still store, so the failure comes
    // from writing the capture file.
    if (!zv::test::setFolderLocked(folder, true))
        GTEST_SKIP() << "folders cannot be locked here";
    QString error;
    // Called directly first to learn the reason; error is kept and compared below with what the
    // timer reports.
    EXPECT_FALSE(w.captureForTimer(TimerTransfer, 1, folder, &error));
    EXPECT_FALSE(error.isEmpty());

    TimerPlan plan;
    plan.target = TimerTransfer;
    plan.intervalSeconds = 10;
    plan.count = 3;
    plan.folder = folder;
    ASSERT_TRUE(w.startTimer(plan, &error)) << error.toStdString();
    // One second past the 10 second interval, so a capture has come due. The run must end on its
    // failure although the plan asks for three.
    runTimer(11);
    EXPECT_EQ(w.autoTimer->state(), 0);
    EXPECT_EQ(w.autoTimer->lastMessage(), "Stopped: " + error) << w.autoTimer->lastMessage().toStdString();
    // Unlocked here because TearDown() knows only the folders it names, not this subfolder.
    zv::test::setFolderLocked(folder, false);
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

// Each case starts on screen 2, so the screen afterwards shows what happened: an accepted spectrum
// or transfer run switches to its own screen, while a refused one leaves 2 in place.
TEST_F(WindowTimer, StartChecksRefuseInOrderAndShowTheScreen)
{
    enum Inputs { Standard, NoMic, NoOutput };
    const struct {
        Inputs inputs;
        TimerTarget target;
        QString error;   // empty = starts
        int screen;      // the screen shown afterwards
    } cases[] = {
        {Standard, TimerSpectrum, {}, 0},
        {Standard, TimerTransfer, {}, 1},
        {Standard, TimerSoundLevel, {}, 2},  // unchanged from the start screen
        {NoMic, TimerSpectrum, {}, 0},
        {NoMic, TimerTransfer,
         "The transfer function needs an input set to \"Reference signal\" and one set to \"Measurement mic\" (I/O "
         "setup).",
         2},
        {NoMic, TimerSoundLevel, "No input is set to \"Measurement mic\".", 2},
        {NoMic, TimerImpulse, "No input is set to \"Measurement mic\".", 2},
        {NoOutput, TimerImpulse, "No output: choose an output device in I/O setup.", 2},
    };
    for (const auto& c : cases) {
        // Names the failing case in one number: the last digit is the input setup (0 standard, 1
        // no mic, 2 no output), the digits before it are the target.
        SCOPED_TRACE(int(c.target) * 10 + int(c.inputs));
        QSettings().setValue("ui/mode", 2);
        // A reference input alone: the transfer function lacks its other half, and the sound level
        // and impulse targets lack their only source, while the spectrum still starts.
        if (c.inputs == NoMic)
            AudioSettings::saveInputs("Box", {{QString(), RoleReference, {}}, {QString(), RoleNotUsed, {}},
                                              {QString(), RoleNotUsed, {}}, {QString(), RoleNotUsed, {}}});
        else
            nameInputs(QString(), QString());
        storeDevice("jack", "Box", c.inputs == NoOutput ? QString() : QString("Box"));
        MainWindow& w = measuring();
        int asked = 0;
        // Counts the call and answers No through the comma operator.
        w.askTimerStart = [&](QWidget*, const QString&, const QString&) { return ++asked, false; };
        TimerPlan plan;
        plan.target = c.target;
        plan.start = timerClock;
        plan.end = timerClock.addSecs(600);
        plan.folder = dir.filePath("run");
        // Starts with a text that no rule produces, so a refusal that fails to set its own reason
        // is noticed.
        QString error = "stale";
        const bool ok = w.startTimer(plan, &error);
        EXPECT_EQ(ok, c.error.isEmpty());
        if (!ok)
            EXPECT_EQ(error, c.error);
        EXPECT_EQ(asked, 0);  // refused before any question
        EXPECT_EQ(w.currentScreen, c.screen);
        // Ends a run that was accepted, so that it is not still going when its window is
        // destroyed.
        w.autoTimer->stop(QString());
        window.reset();
    }

    // Stopped: the first rule.
    MainWindow& w = make();
    QString error;
    EXPECT_FALSE(w.startTimer(TimerPlan{}, &error));
    EXPECT_EQ(error, "Start the measurement (▶ Measure) first.");
}

// The text is built from the generator's settings and not from its status, because the sweep will
// sound at that level even though the generator is off now.
TEST_F(WindowTimer, TheImpulseQuestionStatesLevelAndOutputsEvenWithTheGeneratorOff)
{
    MainWindow& w = measuring();
    ASSERT_FALSE(w.generatorPanel->isRunning());
    struct Asked {
        QWidget* parent;
        QString title, text;
    };
    QList<Asked> asked;
    // Captured by reference, so the same hook says No at first and Yes once this is changed below.
    bool answer = false;
    w.askTimerStart = [&](QWidget* parent, const QString& title, const QString& text) {
        asked.append({parent, title, text});
        return answer;
    };
    TimerPlan plan;
    plan.target = TimerImpulse;
    plan.count = 4;
    plan.folder = dir.filePath("run");
    QString error = "stale";
    EXPECT_FALSE(w.startTimer(plan, &error));
    EXPECT_TRUE(error.isEmpty());  // a No is a refusal without a text
    EXPECT_EQ(w.autoTimer->state(), 0);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].parent, &w);
    EXPECT_EQ(asked[0].title, "Timer");
    const QString settings = w.generatorPanel->settingsText();
    // Makes sure that the two texts differ here; if they were equal, the next check could not tell
    // which of them the question uses.
    EXPECT_NE(settings, w.generatorPanel->statusText());
    EXPECT_TRUE(asked[0].text.startsWith("The impulse response will be measured 4 time(s). Each time, the sweep (or "
                                         "noise) is played at the output level of the signal generator, on its "
                                         "outputs:\n\n" + settings + "\n\nCheck the level"))
        << asked[0].text.toStdString();

    // With the timer window open the question sits on it; Yes starts.
    w.openTimerDialog();
    answer = true;
    EXPECT_TRUE(w.startTimer(plan, &error)) << error.toStdString();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1].parent, w.timerDialog.data());
    EXPECT_NE(w.autoTimer->state(), 0);
    // The impulse screen comes up only with the accepted start.
    EXPECT_EQ(w.currentScreen, 3);
    w.autoTimer->stop(QString());
}

TEST_F(WindowTimer, ALogTheScreenEndsByItselfStopsTheRunNamingWhen)
{
    MainWindow& w = measuring();
    TimerPlan plan;
    plan.target = TimerSoundLevel;
    plan.start = timerClock;
    plan.end = timerClock.addSecs(3600);
    ASSERT_TRUE(w.startTimer(plan, nullptr));
    // The plan's start is the current time of the test clock, so the log is running at once
    // instead of waiting.
    ASSERT_EQ(w.autoTimer->state(), 3);
    feedNoise(0.3);
    runTimer(60);
    // 60 seconds into a plan of 3600, so the end cannot be taken for the planned one.
    w.splPanel->logButton->click();  // the user ends it on the screen
    EXPECT_FALSE(w.splPanel->isLogging());
    EXPECT_EQ(w.autoTimer->state(), 0);
    const QString said = w.autoTimer->lastMessage();
    EXPECT_TRUE(said.startsWith("Stopped: the sound level log ended at ")) << said.toStdString();
    // The time comes from the test clock in the locale's short format, so it has to match the
    // moment of the click.
    EXPECT_TRUE(said.contains(QLocale().toString(timerClock, QLocale::ShortFormat))) << said.toStdString();
    EXPECT_FALSE(said.contains("Finished"));
}

TEST_F(WindowTimer, AFailedFinalLogSaveIsSaidByTheTimerAndOnClose)
{
    QDir().mkpath(splLogFolder());
    {
        MainWindow& w = measuring();
        TimerPlan plan;
        plan.target = TimerSoundLevel;
        plan.start = timerClock;
        plan.end = timerClock.addSecs(30);
        ASSERT_TRUE(w.startTimer(plan, nullptr));
        feedNoise(1.5);  // past the meters' warm-up, so the log has rows
        // Locked only after the log has started and gathered rows, so what fails is the final save
        // and not the start.
        if (!zv::test::setFolderLocked(splLogFolder(), true))
            GTEST_SKIP() << "folders cannot be locked here";
        runTimer(31);  // the plan's end
        EXPECT_EQ(w.autoTimer->state(), 0);
        const QString said = w.autoTimer->lastMessage();
        EXPECT_TRUE(said.startsWith("Stopped: The log could not be saved: ")) << said.toStdString();
        // Only the window goes; the folder stays locked, which makes the save fail again for the
        // second window below.
        window.reset();
    }
    // Closing the window: the same failure comes up once, as the question
    // whether to save the kept log elsewhere; "No" closes.
    MainWindow& w = measuring();
    QStringList asked;
    w.askYes = [&](const QString&, const QString& text) {
        asked << text;
        return false;
    };
    ASSERT_TRUE(w.splPanel->startLog());
    feedNoise(1.5);
    QCloseEvent close;
    // sendEvent() delivers the close at once, so the event already holds the answer in the next
    // line.
    QCoreApplication::sendEvent(&w, &close);
    EXPECT_TRUE(close.isAccepted());
    EXPECT_FALSE(w.splPanel->isLogging());
    EXPECT_TRUE(warned.isEmpty()) << warned.join("|").toStdString();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith("The log could not be saved: ")) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].endsWith("The log is kept only until this window closes. Save it elsewhere first?"));
    // Destroying the window after the close must not bring up the failure a second time, neither
    // as a warning nor as a question.
    window.reset();
    EXPECT_TRUE(warned.isEmpty());
    EXPECT_EQ(asked.size(), 1);
}

TEST_F(WindowTimer, ClosingWithAKeptLogSavesItElsewhereOrStaysOpen)
{
    QDir().mkpath(splLogFolder());
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    MainWindow& w = measuring();
    int asked = 0;
    w.askYes = [&](const QString&, const QString&) { return ++asked, true; };
    QString place; // empty: the save dialog is cancelled
    // Reads place at each call: empty for the first close, a real path for the second.
    w.splPanel->askLogPath = [&](const QString&) { return place; };
    ASSERT_TRUE(w.splPanel->startLog());
    feedNoise(1.5);
    if (!zv::test::setFolderLocked(splLogFolder(), true))
        GTEST_SKIP() << "folders cannot be locked here";
    // Runs the first close in a scope of its own and returns how many rows the log held
    // afterwards. Inside it the check is an EXPECT, since ASSERT cannot be used in a function that
    // returns a value.
    const std::size_t rows = [&] {
        QCloseEvent close;
        QCoreApplication::sendEvent(&w, &close);
        EXPECT_FALSE(close.isAccepted()) << "no place chosen: the window stays with its log";
        return w.splPanel->logRowCount();
    }();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(w.splPanel->hasUnsavedLog());
    // Without at least one row, the comparison with the file read back would hold for an empty log
    // too.
    ASSERT_GE(rows, 1u);
    place = other.filePath("night.zvspl");
    QCloseEvent close;
    QCoreApplication::sendEvent(&w, &close);
    EXPECT_TRUE(close.isAccepted());
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(w.splPanel->hasUnsavedLog());
    // Reading the saved file back shows that the whole log went to the chosen place, not just that
    // a file was made.
    StoredSplLog back;
    QString error;
    ASSERT_TRUE(readSplLog(place, &back, &error)) << error.toStdString();
    EXPECT_EQ(back.log.rows.size(), rows);
    zv::test::setFolderLocked(splLogFolder(), false);
    window.reset();
    EXPECT_TRUE(warned.isEmpty()) << warned.join("|").toStdString();
}

TEST_F(WindowTimer, SpectrumStepWritesTheScreensBandTables)
{
    nameInputs("FOH \"L\", main", "Silent");
    MainWindow& w = measuring();
    // A gain of 0 gives the third input digital silence, which has no level in decibels, so its
    // cells must be empty rather than hold a very low number.
    feedNoise(1.5, 1.0f, 0.0f);  // the second mic hears nothing
    QString error;
    ASSERT_TRUE(w.captureForTimer(TimerSpectrum, 12, dir.path(), &error)) << error.toStdString();
    EXPECT_EQ(files(), QStringList{"spectrum-012.csv"});
    // An empty row comes before each table, so the script finds a title one row after it and the
    // header two rows after. The lit mic may lack a level in at most two bands; the rest must lie
    // between -80 and 0 dBFS.
    const QString out = zv::test::python(R"(
import csv, re, sys
raw = open(sys.argv[1], 'rb').read()
assert raw.startswith(b'\xef\xbb\xbf"Spectrum, timer capture 12"\n'), raw[:40]
assert b'\r' not in raw
rows = list(csv.reader(open(sys.argv[1], encoding='utf-8-sig', newline='')))
assert rows[0] == ['Spectrum, timer capture 12'], rows[0]
assert re.fullmatch(r'\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d', rows[1][0]) and len(rows[1]) == 1, rows[1]
titles = [rows[i + 1][0] for i, r in enumerate(rows) if r == [] and i + 1 < len(rows)]
assert titles == ['1/3 octave band levels (dBFS)', 'Octave band levels (dBFS)'], titles
for start in [i + 2 for i, r in enumerate(rows) if r == []]:
    header = rows[start]
    assert header == ['Band (Hz)', 'FOH "L", main', 'In 2', 'Silent', 'Mic average'], header
    body = []
    for r in rows[start + 1:]:
        if r == []:
            break
        body.append(r)
    assert body[-1][0].startswith('Total'), body[-1]
    bands = body[:-1]
    assert len(bands) >= 10, len(bands)
    assert all(len(r) == len(header) for r in body)
    # The silent mic has no level in any band: its "—" cells are empty.
    assert all(r[3] == '' for r in bands), [r[3] for r in bands]
    lit = [float(r[1]) for r in bands if r[1] != '']
    assert len(lit) >= len(bands) - 2 and all(-80 < v < 0 for v in lit), lit
print('ok')
)",
                                         {dir.filePath("spectrum-012.csv")});
    EXPECT_EQ(out.trimmed(), "ok");
}

TEST_F(WindowTimer, TheTimerWindowStartsThroughTheWindowsChecks)
{
    MainWindow& w = make();
    w.openTimerDialog();
    auto* dialog = qobject_cast<TimerDialog*>(w.timerDialog.data());
    ASSERT_NE(dialog, nullptr);
    // Chosen by the stored target value, so the order of the entries in the box does not matter.
    dialog->targetBox->setCurrentIndex(dialog->targetBox->findData(int(TimerSoundLevel)));
    dialog->onStartStop();  // a log plan the timer alone would take
    EXPECT_EQ(w.autoTimer->state(), 0);
    EXPECT_EQ(dialog->messageLabel->text(), "Start the measurement (▶ Measure) first.");
    EXPECT_FALSE(dialog->messageLabel->isHidden());

    w.startMeasurement();
    ASSERT_TRUE(w.engine.isRunning());
    // The same dialog and the same plan as before; only the running measurement makes the
    // difference.
    dialog->onStartStop();
    EXPECT_EQ(w.autoTimer->state(), 1);  // waiting for the log's start
    EXPECT_EQ(w.autoTimer->plan().target, TimerSoundLevel);
    w.autoTimer->stop(QString());
}

// Opening a session builds the window anew: a log that could not be saved
// is offered to go elsewhere first, and the window stays without a place.
TEST_F(WindowTimer, OpeningASessionOverAKeptLogAsksFirst)
{
    QDir().mkpath(splLogFolder());
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    MainWindow& w = measuring();
    const QString sessionPath = other.filePath("s.zvsession");
    // One path serves both the save and the two openings.
    w.askFile = [&](bool, const QString&, const QString&, const QString&) { return sessionPath; };
    w.saveSession();
    ASSERT_TRUE(QFile::exists(sessionPath));
    QStringList asked;
    w.askYes = [&](const QString&, const QString& text) {
        asked << text;
        return true;
    };
    QString place;
    w.splPanel->askLogPath = [&](const QString&) { return place; };
    // Counts the requests to build the window anew, which is how the test sees whether the session
    // was really opened.
    QSignalSpy rebuilt(&w, &MainWindow::rebuildRequested);
    ASSERT_TRUE(w.splPanel->startLog());
    feedNoise(1.5);
    if (!zv::test::setFolderLocked(splLogFolder(), true))
        GTEST_SKIP() << "folders cannot be locked here";
    w.openSession();
    // The question about the log is the second one, after another that opening asks first; both
    // are answered Yes.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[1].startsWith("The log could not be saved: ")) << asked[1].toStdString();
    EXPECT_EQ(rebuilt.size(), 0) << "no place chosen: the window stays";
    EXPECT_TRUE(w.splPanel->hasUnsavedLog());
    // Giving up for lack of a place must leave the measurement running as it was.
    EXPECT_TRUE(w.engine.isRunning());
    place = other.filePath("kept.zvspl");
    // With a place to save to, the same call goes through: the log is written there first and then
    // the rebuild is requested once.
    w.openSession();
    EXPECT_EQ(rebuilt.size(), 1);
    EXPECT_FALSE(w.splPanel->hasUnsavedLog());
    StoredSplLog back;
    EXPECT_TRUE(readSplLog(place, &back, nullptr));
    EXPECT_FALSE(back.log.rows.empty());
    zv::test::setFolderLocked(splLogFolder(), false);
}
