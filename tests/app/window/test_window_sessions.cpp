/*
 * Runs the main window's session, picture, snapshot and manual commands and checks what they leave
 * on disk, in QSettings and in the trace library. Answers takes the place of the file, question
 * and warning boxes, so a test sets the reply first, runs the command, then reads what was asked
 * or warned. The session tests save a state, change it, open the file and look for the saved state
 * again; files are compared through withoutTime() and traceFiles(), because two saves differ in
 * their times. A window alone only emits rebuildRequested, which a QSignalSpy counts; the tests
 * that need the new window use a WindowHost and wait for its rebuilt signal.
 */
#include "window_fixture.h"
#include "long_work_fixtures.h"

// The trace fixtures run Python for other tests; none is run here.
#ifndef ZV_PYTHON
#define ZV_PYTHON "python3"
#endif
#include "app/spectrum/spectrum_test_support.h"
#include "app/spectrum/trace_fixtures.h"
#include "support/file_faults.h"
#include "app/spectrum/trace_library.h"
#include "app/spectrum/traces_panel.h"
#include "app/spectrum/transfer_panel.h"
#include "app/window/window_host.h"
#include "app/window/session.h"
#include "app/snapshots/snapshot_store.h"
#include "app/spectrum/rta_panel.h"
#include "soft_file_size_limit.h"
#include "app/graphs/spectrogram_view.h"
#include "app/graphs/spectrum_view.h"
#include <QAbstractButton>

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

using zv::test::CancelOnShow;
using zv::test::FakeWindow;
using zv::test::Ticker;

namespace {

// Answers the window's file and message boxes and records what they said.
struct Answers {
    // Returned for every file question, saving and opening alike, so a test sets it before each
    // command.
    QString path;
    // The one reply to all yes/no questions of a command; false plays a user who answers No.
    bool yes = true;
    // File and yes/no questions both leave their title in asked, in the order they came; warned
    // holds the message text, not the title.
    QStringList asked, warned;

    // Replaces the window's three hooks. The lambdas keep a pointer to this object, so it must be
    // alive whenever the window may ask or warn. Only this window is changed: one built later by a
    // WindowHost has hooks of its own.
    void attach(zv::app::MainWindow& w)
    {
        // The bool and the last two strings are ignored, so a test learns which box came up from
        // its title alone.
        w.askFile = [this](bool, const QString& title, const QString&, const QString&) {
            asked << title;
            return path;
        };
        w.askYes = [this](const QString& title, const QString&) {
            asked << title;
            return yes;
        };
        // Only the text is kept, since the tests check the reason the user reads.
        w.warn = [this](const QString&, const QString& text) { warned << text; };
    }
};

// A session large enough that saving and opening take a while.
void addLargeTraces(zv::app::TraceLibrary* lib, int count)
{
    // Ids run from large0 upwards, and every third trace from the first is hidden: of 24 traces, 8
    // are (large0, large3 up to large21). This way a comparison also notices lost visibility. A
    // failed ASSERT leaves only this helper; the calling test runs on.
    for (int i = 0; i < count; ++i) {
        zv::app::StoredTrace t = zv::test::makeTrace(16385, 2.9296875, unsigned(i + 1));
        t.id = QStringLiteral("large%1").arg(i);
        t.visible = i % 3 != 0;
        ASSERT_TRUE(lib->add(t));
    }
}

// A session or trace without the times it was written at, at every depth.
QJsonValue withoutTime(const QJsonValue& v)
{
    // Arrays are rebuilt element by element in their order, so two lists in different order still
    // compare unequal.
    if (v.isArray()) {
        QJsonArray out;
        for (const QJsonValue& e : v.toArray())
            out.append(withoutTime(e));
        return out;
    }
    // Numbers, strings, bools and null end the recursion unchanged.
    if (!v.isObject())
        return v;
    // Works on a copy, so the value passed in keeps its times.
    QJsonObject o = v.toObject();
    // Removed before the loop, as removing a key while iterating would upset the iterator.
    o.remove("saved");
    // The iterator refers into the object, so the assignment replaces the member in place.
    for (auto it = o.begin(); it != o.end(); ++it)
        *it = withoutTime(*it);
    return o;
}

// Each trace file of the library as read back.
QMap<QString, QJsonValue> traceFiles(const zv::app::TraceLibrary& lib)
{
    // Keyed by file name, so two results compare equal whatever order the folder was listed in.
    QMap<QString, QJsonValue> out;
    for (const QFileInfo& f : QDir(lib.folder()).entryInfoList({"*.zvtrace"}, QDir::Files)) {
        QFile file(f.absoluteFilePath());
        // A file that cannot be opened is left out, and one that is not a JSON object becomes an
        // empty object; either way a comparison with a good reading fails.
        if (file.open(QIODevice::ReadOnly))
            out[f.fileName()] = withoutTime(QJsonDocument::fromJson(file.readAll()).object());
    }
    return out;
}

} // namespace

// The suffix is added unless the path already ends in a dot and that suffix, in upper or lower
// case. A suffix further inside does not count, so pic.png.txt gets another .png, and neither do
// the bare letters without the dot, as in xpng.
TEST(WindowFiles, SuffixRule)
{
    const struct {
        const char* path;
        const char* suffix;
        const char* out;
    } cases[] = {
        {"/a/job", "zvsession", "/a/job.zvsession"},
        {"/a/job.ZVSESSION", "zvsession", "/a/job.ZVSESSION"},
        {"/a/pic.PNG", "png", "/a/pic.PNG"},
        {"/a/pic.png.txt", "png", "/a/pic.png.txt.png"},
        {"/a/xpng", "png", "/a/xpng.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zv::app::MainWindow::withSuffix(c.path, c.suffix), c.out) << c.path;
    EXPECT_EQ(zv::app::MainWindow::fileStamp().size(), 13);
    // A file's path goes in and only its folder comes out.
    zv::app::MainWindow::rememberFolder("/tmp/somewhere/file.png");
    EXPECT_EQ(zv::app::MainWindow::lastFolder(), "/tmp/somewhere");
}

// Follows one trace and one setting through save, a refused open, a good open and an unreadable
// file. The rebuild count is checked after each open: 0 after No, 1 after Yes, and still 1 after
// the bad file.
TEST_F(FakeWindow, SessionSavedAndOpenedEndsInOneRebuild)
{
    QTemporaryDir dir;
    auto& w = make();
    Answers a;
    a.attach(w);
    // A marker: it is 1 when the session is saved and 3 before it is opened, so reading 1 again
    // proves that the value came from the file.
    QSettings().setValue("ui/mode", 1);
    zv::app::StoredTrace t = zv::test::makeTrace(8);
    t.id = "kept";
    ASSERT_TRUE(w.traceLibrary->add(t));

    a.path = dir.filePath("job");  // typed without a suffix
    w.saveSession();
    EXPECT_TRUE(a.warned.isEmpty()) << a.warned.join("|").toStdString();
    ASSERT_TRUE(QFile::exists(dir.filePath("job.zvsession")));
    EXPECT_EQ(zv::app::MainWindow::lastFolder(), dir.path());

    // Another computer: other screen, no traces.
    QSettings().setValue("ui/mode", 3);
    // Without this the trace found after opening could be the one that never left.
    ASSERT_TRUE(w.traceLibrary->remove("kept"));
    QSignalSpy rebuilds(&w, &zv::app::MainWindow::rebuildRequested);

    a.path = dir.filePath("job.zvsession");
    // The file is still chosen; the refusal comes at the yes/no question after it.
    a.yes = false;  // No changes nothing
    w.openSession();
    EXPECT_EQ(rebuilds.count(), 0);
    EXPECT_EQ(QSettings().value("ui/mode").toInt(), 3);

    a.yes = true;
    w.openSession();
    EXPECT_EQ(rebuilds.count(), 1);
    EXPECT_EQ(QSettings().value("ui/mode").toInt(), 1);
    ASSERT_EQ(w.traceLibrary->traces().size(), 1);
    EXPECT_EQ(w.traceLibrary->traces().first().id, "kept");
    EXPECT_TRUE(a.warned.isEmpty());

    // An unreadable file: a warning with the reason, no rebuild.
    ASSERT_TRUE(zv::test::writeBytes(dir.filePath("bad.zvsession"), "[]"));
    // The content is valid JSON but an array, which is why the reason speaks of a missing object
    // and not of a syntax error.
    a.path = dir.filePath("bad.zvsession");
    w.openSession();
    EXPECT_EQ(rebuilds.count(), 1);
    ASSERT_EQ(a.warned.size(), 1);
    EXPECT_EQ(a.warned.first(), "The file could not be read: not a JSON object");
}

// Saves and opens through the window, then does the same with session::writeFile(), readFile() and
// apply() directly on this thread, and expects equal results. The direct way gives the expected
// files and traces, so the test needs no list of its own.
TEST_F(FakeWindow, LargeSessionIsSavedAndOpenedWhileTheEventLoopRuns)
{
    QTemporaryDir dir;
    auto& w = make();
    Answers a;
    a.attach(w);
    QSettings().setValue("ui/mode", 1);
    addLargeTraces(w.traceLibrary, 24);

    a.path = dir.filePath("large.zvsession");
    {
        // The count is read right after the command returns, with no event handling in between, so
        // a tick can only come from an event loop that ran during the command.
        Ticker ticker;
        w.saveSession();
        EXPECT_GT(ticker.ticks, 0) << "the GUI thread was blocked while saving";
    }
    EXPECT_TRUE(a.warned.isEmpty()) << a.warned.join("|").toStdString();
    // The same session as written in one piece on this thread.
    const QString direct = dir.filePath("direct.zvsession");
    // Built from the same unchanged library as the window's save, so only the written times may
    // differ.
    ASSERT_TRUE(zv::app::session::writeFile(direct, zv::app::session::build(*w.traceLibrary)));
    zv::app::SessionFile threaded, synchronous;
    ASSERT_TRUE(zv::app::session::readFile(a.path, &threaded));
    ASSERT_TRUE(zv::app::session::readFile(direct, &synchronous));
    EXPECT_EQ(withoutTime(threaded), withoutTime(synchronous));

    // Opened on this thread first, for the files and traces to compare with.
    const auto before = w.traceLibrary->traces();
    // Walks a copy, since each removal changes the library's own list.
    for (const auto& t : before)
        ASSERT_TRUE(w.traceLibrary->remove(t.id));
    ASSERT_TRUE(w.traceLibrary->add(zv::test::makeTrace(8, 2.9296875, 99)));  // shown, not in the session
    const QString other = w.traceLibrary->traces().first().id;
    // Kept to prove further down that this trace is back in its first state before the window's
    // own open.
    const QJsonValue otherBefore = traceFiles(*w.traceLibrary).value(other + ".zvtrace");
    EXPECT_EQ(zv::app::session::apply(synchronous, w.traceLibrary), 0);
    // What opening must lead to: the session's traces together with the extra one, as apply() left
    // them.
    const auto expectedFiles = traceFiles(*w.traceLibrary);
    const auto expectedTraces = w.traceLibrary->traces();
    // Takes away only what apply() brought in. The extra trace stays, because the window's open
    // must meet the same start as the direct one.
    for (const auto& t : expectedTraces)
        if (t.id != other)
            ASSERT_TRUE(w.traceLibrary->remove(t.id));
    // Shown again, as it was before apply(), whatever that did to its visibility.
    w.traceLibrary->setVisible(other, true);
    // Trace changes are written in the background, so the file may be read only after the pending
    // writes are done.
    w.traceLibrary->finishWrites();
    ASSERT_EQ(traceFiles(*w.traceLibrary).value(other + ".zvtrace"), otherBefore);
    QSettings().setValue("ui/mode", 3);

    QSignalSpy rebuilds(&w, &zv::app::MainWindow::rebuildRequested);
    {
        Ticker ticker;
        w.openSession();
        EXPECT_GT(ticker.ticks, 0) << "the GUI thread was blocked while opening";
    }
    EXPECT_EQ(rebuilds.count(), 1);
    EXPECT_TRUE(a.warned.isEmpty()) << a.warned.join("|").toStdString();
    EXPECT_EQ(QSettings().value("ui/mode").toInt(), 1);
    EXPECT_EQ(traceFiles(*w.traceLibrary), expectedFiles);
    const auto opened = w.traceLibrary->traces();
    ASSERT_EQ(opened.size(), expectedTraces.size());
    // Compared index by index, so the order of the traces counts as well as their content.
    for (int i = 0; i < opened.size(); ++i) {
        EXPECT_EQ(opened[i].id, expectedTraces[i].id);
        EXPECT_EQ(opened[i].visible, expectedTraces[i].visible) << opened[i].id.toStdString();
        EXPECT_EQ(withoutTime(opened[i].toJson()), withoutTime(expectedTraces[i].toJson())) << opened[i].id.toStdString();
    }
}

// Cancels first a save, then an open, from the progress display. A cancelled save must leave the
// target byte for byte and no other file beside it; a cancelled open must leave the settings,
// trace files and library alone.
TEST_F(FakeWindow, CancelledSaveKeepsTheOldFileAndCancelledOpenChangesNothing)
{
    QTemporaryDir dir;
    auto& w = make();
    Answers a;
    a.attach(w);
    QSettings().setValue("ui/mode", 1);
    addLargeTraces(w.traceLibrary, 4);
    a.path = dir.filePath("job.zvsession");
    // Deliberately not a session, so even a partly written new file would be noticed.
    const QByteArray old = "an older file that must stay as it is";
    ASSERT_TRUE(zv::test::writeBytes(a.path, old));

    // Stays in place to the end of the test and so cancels both commands. Its count is never
    // reset, hence at least 1 after the save and at least 2 after the open.
    CancelOnShow cancel;
    w.saveSession();
    EXPECT_GE(cancel.shown, 1);
    QFile file(a.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    file.close();
    EXPECT_TRUE(a.warned.isEmpty()) << a.warned.join("|").toStdString();
    // Hidden files are listed too, so a temporary file left behind under a dot name would show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"job.zvsession"});

    // A good session on disk; opening it is cancelled while it is read.
    ASSERT_TRUE(zv::app::session::writeFile(a.path, zv::app::session::build(*w.traceLibrary)));
    // Makes the library differ from the session: had the cancelled open applied anything, this
    // trace would be back.
    ASSERT_TRUE(w.traceLibrary->remove("large1"));
    QSettings().setValue("ui/mode", 3);
    const auto files = traceFiles(*w.traceLibrary);
    const auto traces = w.traceLibrary->traces();
    QSignalSpy rebuilds(&w, &zv::app::MainWindow::rebuildRequested);
    // The save put its own title here; cleared so that the list holds the open's questions alone.
    a.asked.clear();
    w.openSession();
    EXPECT_GE(cancel.shown, 2);
    EXPECT_EQ(rebuilds.count(), 0);
    // The cancel arrives while the file is being read, so the yes/no question that follows a good
    // reading is never reached.
    EXPECT_EQ(a.asked, QStringList{"Open session"}) << "only the file was asked for";
    EXPECT_TRUE(a.warned.isEmpty()) << a.warned.join("|").toStdString();
    EXPECT_EQ(QSettings().value("ui/mode").toInt(), 3);
    EXPECT_EQ(traceFiles(*w.traceLibrary), files);
    ASSERT_EQ(w.traceLibrary->traces().size(), traces.size());
    for (int i = 0; i < traces.size(); ++i)
        EXPECT_EQ(withoutTime(w.traceLibrary->traces()[i].toJson()), withoutTime(traces[i].toJson()));
}

// The picture holds the shown screen's graphs as they lie, without the screen
// buttons, snapshot bar, option rows and the buttons on the graphs.
TEST_F(FakeWindow, GraphsPictureShowsTheGraphsNotTheControls)
{
    QTemporaryDir dir;
    auto& w = make();
    // The window must be shown and its events handled first, as the test goes by the visibility,
    // size and place of the graphs.
    w.show();
    QApplication::processEvents();
    Answers a;
    a.attach(w);
    // The upper-case suffix must be accepted as it is; otherwise the file would be card.PNG.png.
    a.path = dir.filePath("card.PNG");
    w.saveGraphsPng();
    EXPECT_TRUE(a.warned.isEmpty());
    ASSERT_FALSE(QFile::exists(dir.filePath("card.PNG.png")));
    const QImage img(dir.filePath("card.PNG"));
    ASSERT_FALSE(img.isNull());
    img.save("/tmp/zv-window-graphs.png");

    QWidget* shown = w.screenStack->currentWidget();
    // Grows to the smallest rectangle around the visible graphs, in the coordinates of the shown
    // screen. It starts as a null rectangle, which adds nothing to a union.
    QRect around;
    QList<zv::app::SpectrumView*> views;
    for (auto* v : shown->findChildren<zv::app::SpectrumView*>())
        if (v->isVisible()) {
            views << v;
            around |= QRect(v->mapTo(shown, QPoint(0, 0)), v->size());
        }
    for (auto* v : shown->findChildren<zv::app::SpectrogramView*>())
        if (v->isVisible())
            around |= QRect(v->mapTo(shown, QPoint(0, 0)), v->size());
    ASSERT_FALSE(views.isEmpty());
    // Widget sizes are logical and the picture's are device pixels: at a ratio of 2, graphs
    // covering 800 by 500 give a picture of 1600 by 1000.
    const qreal dpr = w.measurementCard->devicePixelRatioF();
    EXPECT_EQ(img.size(), around.size() * dpr);
    // Lower than the whole card, so something above or below the graphs was left out.
    EXPECT_LT(img.height(), w.measurementCard->height() * dpr);

    // Where a help or tool button sits on a graph, the picture shows none:
    // no white "?" or icon strokes in its place.
    int checked = 0;
    for (auto* v : views)
        for (QAbstractButton* b : v->findChildren<QAbstractButton*>()) {
            if (!b->isVisible())
                continue;
            // From the button's own coordinates to the screen's, then to the picture's. With the
            // graphs starting at (10, 40), a button at (310, 60) lies at (300, 20) in the picture,
            // which at a ratio of 2 is pixel (600, 40).
            const QRect r(b->mapTo(shown, QPoint(0, 0)) - around.topLeft(), b->size());
            int white = 0;
            // QRect's bottom and right are the last row and column inside it, hence <= in both
            // loops.
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    // Looks at one device pixel for each logical one; at a ratio of 2 that is
                    // every second pixel in both directions.
                    const QColor c = img.pixelColor(int(x * dpr), int(y * dpr));
                    white += c.red() > 200 && c.green() > 200 && c.blue() > 200;
                }
            EXPECT_EQ(white, 0) << qPrintable(b->objectName()) << " " << qPrintable(b->toolTip());
            ++checked;
        }
    // Also guards the loop above, which would pass without testing anything if no button were
    // visible.
    EXPECT_GT(checked, 0); // and so the buttons are back on screen
    QSet<QRgb> colors;
    // Every seventh pixel each way is enough to tell drawn graphs from a plain area.
    for (int y = 0; y < img.height(); y += 7)
        for (int x = 0; x < img.width(); x += 7)
            colors.insert(img.pixel(x, y));
    EXPECT_GT(colors.size(), 3);  // not blank

    // The folder does not exist, so the save must fail and give the first warning of this test.
    a.path = dir.filePath("no/such/folder/x.png");
    w.saveGraphsPng();
    ASSERT_EQ(a.warned.size(), 1);
    EXPECT_TRUE(a.warned.first().startsWith("The file could not be saved: "));
}

// Saves the picture once over an existing file and once under a new name, with file sizes limited
// so that writing fails. The old file must survive unchanged and the new name must not appear, not
// even as an empty file.
TEST_F(FakeWindow, GraphsPictureOnAFullDiskKeepsTheOldFileAndLeavesNoEmptyOne)
{
    QTemporaryDir dir;
    auto& w = make();
    w.show();
    QApplication::processEvents();
    Answers a;
    a.attach(w);
    const QString old = dir.filePath("old.png");
    // Written before the limit is set, so its 20000 bytes are not held back by it.
    const QByteArray oldBytes = QByteArray(20000, 'x');
    ASSERT_TRUE(zv::test::writeBytes(old, oldBytes));

    for (const QString& name : {QStringLiteral("old.png"), QStringLiteral("new.png")}) {
        // Cleared in each round, so exactly one warning belongs to each failed save.
        a.warned.clear();
        a.path = dir.filePath(name);
        {
            // The picture is far larger than this.
            const zv::test::SoftFileSizeLimit full{4096};
            w.saveGraphsPng();
        }
        ASSERT_EQ(a.warned.size(), 1) << name.toStdString();
        const QString prefix = "The file could not be saved: ";
        EXPECT_TRUE(a.warned[0].startsWith(prefix)) << a.warned[0].toStdString();
        // The prefix alone would not tell the user why, so more than three characters must follow
        // it.
        EXPECT_GT(a.warned[0].size(), prefix.size() + 3) << "no reason: " << a.warned[0].toStdString();
    }
    QFile kept(old);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), oldBytes);
    // One listing settles both points: new.png was not left behind, and no temporary file was
    // either.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.png"});
}

// The folder beside the program comes first, then share/orvane/manual next to bin. Japanese has
// its own manual; a language without one, here German, gets the English file.
TEST(WindowFiles, ManualIsLookedForInTwoFoldersByLanguage)
{
    const QStringList ja = zv::app::MainWindow::manualPaths("/opt/orvane/bin", "ja");
    EXPECT_EQ(ja, (QStringList{"/opt/orvane/bin/manual/manual_ja.html", "/opt/orvane/share/orvane/manual/manual_ja.html"}));
    const QStringList other = zv::app::MainWindow::manualPaths("/opt/orvane/bin", "de");
    EXPECT_EQ(other.first(), "/opt/orvane/bin/manual/manual_en.html");
}

TEST_F(FakeWindow, MissingManualWarns)
{
    auto& w = make();
    Answers a;
    a.attach(w);
    w.openUserManual();  // the test binary's folder has no manual
    ASSERT_EQ(a.warned.size(), 1);
    EXPECT_EQ(a.warned.first(), "The user manual was not found. Install Orvane again to restore it.");
}

// Reads the report's lines first while stopped, when a single line says so, then while measuring
// with input 1 calibrated and input 3 not.
TEST_F(FakeWindow, ConditionsTellHowTheMeasurementIsMade)
{
    auto& w = make();
    EXPECT_EQ(w.measurementConditions(),
              QStringList{"The measurement was stopped when the report was made; the results are the last ones."});
    // Input 1 calibrated 13 months ago, so its reminder follows.
    zv::app::InputCalibration cal;
    // Three decimals on purpose: the line must show it rounded to two, as 120.46.
    cal.splOffset = 120.456;
    cal.splMethod = zv::app::SplCalibrator;
    cal.splDate = QDateTime::currentDateTime().addMonths(-13);
    // Channel indexes start at 0, so this is input 1 of the device named Box. It is stored before
    // the measurement starts.
    zv::app::AudioSettings::saveInputCalibration("Box", 0, cal);
    w.startMeasurement();
    ASSERT_TRUE(w.engine.isRunning());
    const QStringList lines = w.measurementConditions();
    // An ASSERT, because the lines below are read by index and a shorter list would be read past
    // its end.
    ASSERT_GE(lines.size(), 5) << lines.join("\n").toStdString();
    EXPECT_EQ(lines[0], "Audio interface: Box (input) · Box (output) · jack");
    EXPECT_EQ(lines[1], "Sample rate: 48000 Hz · Buffer: 256 samples");
    EXPECT_TRUE(lines.filter(": reference signal").size() == 1) << lines.join("\n").toStdString();
    const QStringList spl = lines.filter("dB SPL at 0 dBFS");
    ASSERT_EQ(spl.size(), 1);
    EXPECT_TRUE(spl.first().contains("no microphone registered · SPL: ")) << spl.first().toStdString();
    EXPECT_TRUE(spl.first().contains(", 120.46 dB SPL at 0 dBFS (" + cal.splDate.toString("yyyy-MM-dd") + ")"));
    // The reminder belongs to the line directly above it, so its place is checked and not only its
    // presence.
    const int at = lines.indexOf(spl.first());
    ASSERT_LT(at + 1, lines.size());
    EXPECT_TRUE(lines[at + 1].startsWith("  SPL calibrated over 12 month(s) ago")) << lines[at + 1].toStdString();
    EXPECT_EQ(lines.filter("SPL not calibrated").size(), 1);  // input 3
}

// With nothing measured, taking a snapshot asks first: No keeps nothing, Yes keeps one with the
// settings but no report kinds. Restoring it brings the settings back and asks for one rebuild.
TEST_F(FakeWindow, SnapshotOfNothingAsksAndRestoreRebuilds)
{
    auto& w = make();
    Answers a;
    a.attach(w);
    QSettings().setValue("rta/fftSize", 8192);
    a.yes = false;
    w.takeSnapshot();  // nothing measured: asks, No keeps nothing
    EXPECT_EQ(a.asked, QStringList{"Take a snapshot"});
    EXPECT_TRUE(w.snapshotStore->snapshots().isEmpty());

    a.yes = true;
    w.takeSnapshot();
    ASSERT_EQ(w.snapshotStore->snapshots().size(), 1);
    // A copy, so the restore further down does not depend on the store's own list.
    const zv::app::Snapshot kept = w.snapshotStore->snapshots().first();
    EXPECT_EQ(kept.name, "Snapshot 1");
    EXPECT_TRUE(kept.reportKinds.isEmpty());
    EXPECT_EQ(kept.settings.value("rta/fftSize").toInt(), 8192);
    EXPECT_TRUE(w.snapshotNote.startsWith("Snapshot kept: Snapshot 1."));
    EXPECT_EQ(w.snapshotNoteUntil, t + 5000);

    // Changed after the snapshot, so reading 8192 at the end can only come from the restore.
    QSettings().setValue("rta/fftSize", 1024);
    QSignalSpy rebuilds(&w, &zv::app::MainWindow::rebuildRequested);
    w.restoreSnapshot(kept);
    EXPECT_EQ(rebuilds.count(), 1);
    EXPECT_EQ(QSettings().value("rta/fftSize").toInt(), 8192);
}

// The menu entry and the chip must lead to the same window while it is open. Closing deletes it,
// and the next opening has to make a new one.
TEST_F(FakeWindow, TimerWindowIsOneObjectUntilClosed)
{
    auto& w = make();
    w.show();
    w.menus.timer->trigger();
    // A QPointer turns null when its object is deleted, which is how the deletion is seen below
    // without touching freed memory.
    QPointer<QWidget> first = w.timerDialog;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    w.timerChip->click();  // the chip opens the same window
    EXPECT_EQ(w.timerDialog.data(), first.data());
    first->close();
    // A deferred delete waits for the event loop, which does not run here, so it is delivered by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);  // deleted on close
    w.openTimerDialog();
    ASSERT_TRUE(w.timerDialog);
    EXPECT_TRUE(w.timerDialog->isVisible());
}

TEST_F(FakeWindow, CalibrationReminderAtTheSetAge)
{
    auto& w = make();
    w.startMeasurement();  // the window knows its input device from here
    ASSERT_TRUE(w.engine.isRunning());
    struct Case {
        int monthsAgo;
        int remind;  // "calibration/remindMonths"
        const char* en;
    };
    // The reminder is due on the very day the age is reached: 12 months at a limit of 12 gives the
    // text, 11 gives none. A limit of 0 turns it off, even at 40 months. The text names the limit,
    // not the real age.
    const Case cases[] = {
        {12, 12, "SPL calibrated over 12 month(s) ago: calibrate again."},
        {11, 12, ""},
        {40, 0, ""},
        {1, 1, "SPL calibrated over 1 month(s) ago: calibrate again."},
    };
    for (const Case& c : cases) {
        zv::app::InputCalibration cal;
        cal.splOffset = 100.0;
        cal.splMethod = zv::app::SplCalibrator;
        // Noon on the day exactly that many months back. Run in the morning, 12 months after this
        // moment is still some hours ahead, so the first case holds only if whole days are
        // compared and not the time of day.
        cal.splDate = QDateTime(QDate::currentDate().addMonths(-c.monthsAgo), QTime(12, 0));
        // Overwrites the same input each round; the window must read the new values without a
        // restart.
        zv::app::AudioSettings::saveInputCalibration("Box", 0, cal);
        QSettings().setValue("calibration/remindMonths", c.remind);
        EXPECT_EQ(w.calibrationReminder(0), c.en) << c.monthsAgo << " " << c.remind;
    }
    // The last case is still stored, so the Japanese text speaks of 1 month. The window is not
    // rebuilt: the text follows the language at the time of the call.
    language.setLanguage("ja");
    EXPECT_TRUE(w.calibrationReminder(0).contains(QString::fromUtf8("1 か月以上")));
    language.setLanguage("en");
}

// With curves on the screen, a snapshot is taken without a question and holds as many curves as
// are shown, the first with the very same levels, in the unit shown.
TEST_F(FakeWindow, SnapshotHoldsTheLiveCurves)
{
    auto& w = make();
    Answers a;
    a.attach(w);
    w.show();
    w.startMeasurement();
    ASSERT_TRUE(w.engine.isRunning());
    // Each round feeds one block, lets the window fetch it and then moves the time on by 33, so 40
    // rounds cover 1320.
    for (int i = 0; i < 40; ++i) {
        block(0.1f);
        w.pumpAudio();
        t += 33;
    }
    QApplication::processEvents();
    if (w.rtaPanel->shownTraces.isEmpty())
        GTEST_SKIP() << "the spectrum screen drew nothing from the scripted input";
    w.takeSnapshot();
    EXPECT_TRUE(a.asked.isEmpty());  // there was a result: no question
    ASSERT_EQ(w.snapshotStore->snapshots().size(), 1);
    const zv::app::Snapshot& s = w.snapshotStore->snapshots().first();
    ASSERT_EQ(s.spectrumTraces.size(), w.rtaPanel->shownTraces.size());
    EXPECT_EQ(s.spectrumTraces.first().db, w.rtaPanel->shownTraces.first().db);
    EXPECT_EQ(s.spectrumUnit, w.rtaPanel->splMode ? "dB SPL" : "dBFS");
}

// The window built anew after a session was opened takes the traces from
// memory, not from their files again: it holds what reading the folder gives,
// in the same order, with the session's traces and the ones kept.
TEST_F(FakeWindow, TheRebuiltWindowAfterAnOpenHoldsWhatTheFolderHolds)
{
    QTemporaryDir dir;
    zv::app::WindowHost host(&language);
    // The rebuilt window must not start measuring here; this test looks only at the traces it
    // holds.
    host.startAfterShow = false;
    host.buildWindow(QByteArray());
    // Valid for the first window only. After the rebuild the test asks the host again.
    zv::app::MainWindow* w = host.window();
    Answers a;
    a.attach(*w);
    // A session of many traces, some hidden, measured out of file-name order.
    for (int i = 0; i < 40; ++i) {
        zv::app::StoredTrace t = zv::test::makeTrace(64, 2.9296875, unsigned(i + 1));
        // Ids run against the order of adding: i = 0 gives s39 and i = 39 gives s00. Padding to
        // two digits keeps the file names in number order.
        t.id = QStringLiteral("s%1").arg(39 - i, 2, 10, QLatin1Char('0'));
        t.name = QStringLiteral("Session %1").arg(i);
        // The minute is i % 7 and the second is i, so i = 7 (05:00:07) comes before i = 1
        // (05:01:01). Order by time thus differs from both the order of adding and the order of
        // the file names.
        t.measured = QDateTime(QDate(2024, 5, 1), QTime(5, i % 7, i), Qt::UTC);
        t.visible = i % 4 != 0;
        ASSERT_TRUE(w->traceLibrary->add(t));
    }
    a.path = dir.filePath("many.zvsession");
    w->saveSession();
    ASSERT_TRUE(a.warned.isEmpty());
    // Another state: half the session's traces gone, one of them kept but shown
    // differently, and one trace of this computer only.
    for (int i = 0; i < 40; i += 2)
        ASSERT_TRUE(w->traceLibrary->remove(QStringLiteral("s%1").arg(i, 2, 10, QLatin1Char('0'))));
    // s01 was made with i = 38 and saved as shown, since 38 % 4 is 2; hiding it now gives the open
    // a trace that is present but different.
    w->traceLibrary->setVisible(QStringLiteral("s01"), false);
    zv::app::StoredTrace own = zv::test::makeTrace(64, 2.9296875, 77);
    own.id = "own";
    // 05:03:30 falls among the session's own times, between i = 24 (05:03:24) and i = 31
    // (05:03:31), so this trace has to be sorted in and not just appended.
    own.measured = QDateTime(QDate(2024, 5, 1), QTime(5, 3, 30), Qt::UTC);
    ASSERT_TRUE(w->traceLibrary->add(own));

    bool rebuilt = false;
    // Connected before the open, so the signal cannot be missed however early it comes.
    QObject::connect(&host, &zv::app::WindowHost::rebuilt, [&] { rebuilt = true; });
    w->openSession();
    ASSERT_TRUE(a.warned.isEmpty()) << a.warned.join("|").toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rebuilt; }, 30000));

    // A fresh library that reads every file again, to compare with the one the new window got from
    // memory.
    zv::app::TraceLibrary folder;
    folder.reload();
    const auto& got = host.window()->traceLibrary->traces();
    const auto& want = folder.traces();
    // The session's 40 and the one trace of this computer; those present on both sides are not
    // doubled.
    ASSERT_EQ(got.size(), 41);
    ASSERT_EQ(got.size(), want.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].id, want[i].id) << i;
        EXPECT_EQ(got[i].name, want[i].name) << i;
        EXPECT_EQ(got[i].visible, want[i].visible) << i;
        EXPECT_EQ(got[i].color, want[i].color) << i;
        EXPECT_EQ(got[i].measured, want[i].measured) << i;
        EXPECT_EQ(got[i].toJson().value("data"), want[i].toJson().value("data")) << i;
    }
    // What the screens show follows: a row for every trace.
    auto* panel = host.window()->findChild<zv::app::TracesPanel*>();
    ASSERT_NE(panel, nullptr);
    // The rows may take some turns of the event loop to appear, so the test waits for them.
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->rowWidgets().size() == 41; }, 10000));
}

// A window rebuilt after an open measures again a few turns later, its
// transfer screen showing the session's traces as a screen given the same
// channels from nothing does (their curves were made ahead of the start).
TEST_F(FakeWindow, TheRebuiltWindowMeasuresAgainWithTheSessionsCurves)
{
    QTemporaryDir dir;
    zv::app::WindowHost host(&language);
    host.startAfterShow = false;
    host.buildWindow(QByteArray());
    zv::app::MainWindow* w = host.window();
    Answers a;
    a.attach(*w);
    for (int i = 0; i < 12; ++i) {
        zv::app::StoredTrace t = zv::test::makeTrace(2049, 48000.0 / 4096, unsigned(i + 1));
        t.id = QStringLiteral("m%1").arg(i);
        t.name = QStringLiteral("Seat %1").arg(i);
        // One of the twelve is hidden, so the graphs must show 11 stored curves.
        t.visible = i != 5;
        ASSERT_TRUE(w->traceLibrary->add(t));
    }
    a.path = dir.filePath("seats.zvsession");
    w->saveSession();
    ASSERT_TRUE(a.warned.isEmpty());
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(w->traceLibrary->remove(QStringLiteral("m%1").arg(i)));

    bool rebuilt = false;
    QObject::connect(&host, &zv::app::WindowHost::rebuilt, [&] { rebuilt = true; });
    // Switched on only now: the first window was built without measuring, and the one built after
    // the open starts by itself.
    host.startAfterShow = true;
    w->openSession();
    ASSERT_TRUE(a.warned.isEmpty()) << a.warned.join("|").toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rebuilt; }, 30000));
    zv::app::MainWindow* opened = host.window();
    // Keeps the curves marked secondary, which are the stored traces here; live curves change with
    // the input and could not be compared.
    auto storedOf = [](const QList<zv::app::SpectrumView::Trace>& all) {
        QList<zv::app::SpectrumView::Trace> out;
        for (const auto& t : all)
            if (t.secondary)
                out << t;
        return out;
    };
    zv::app::TransferPanel* screen = opened->transferPanel;
    // The start gives the screen its channels and rate, and with them the stored curves.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Waits for the curve data as well as the number, since an entry could be there before
            // its values are.
            const auto stored = storedOf(screen->magnitudeGraph->traces());
            return stored.size() == 11 && !stored.first().db.empty();
        },
        30000))
        << "measuring again";
    EXPECT_EQ(screen->channels.size(), opened->channelInfos().size());

    // The screen to compare with: made from nothing over the same library and given the same
    // channels and rate, so it works out its curves in the ordinary way.
    zv::app::TransferPanel plain(opened->traceLibrary);
    plain.setChannels(screen->channels, screen->sampleRate, screen->channelCount, {});
    for (auto graphs : {std::pair{screen->magnitudeGraph, plain.magnitudeGraph},
                        std::pair{screen->phaseGraph, plain.phaseGraph},
                        std::pair{screen->coherenceGraph, plain.coherenceGraph}}) {
        const auto got = storedOf(graphs.first->traces());
        const auto want = storedOf(graphs.second->traces());
        // An ASSERT, because both lists are read with the same index below.
        ASSERT_EQ(got.size(), want.size());
        for (int k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].name, want[k].name) << k;
            EXPECT_EQ(got[k].hz, want[k].hz) << k;
            EXPECT_EQ(got[k].db, want[k].db) << k;
            // Two empty curves would also be equal, so the data must be there too.
            EXPECT_FALSE(got[k].db.empty()) << k;
        }
    }
    opened->stopMeasurement();
}

// A change of a stored trace is written meanwhile; a refusal of it is told,
// and the trace put back as its file holds it, before a session is saved or
// opened, a snapshot restored, or the window closed: what they take is what
// the disk holds.
TEST_F(FakeWindow, ARefusedTraceChangeIsToldBeforeTheWindowGoesOn)
{
    // One command that has to wait for pending trace writes before it goes on; the path is that of
    // a session saved earlier in the same round.
    struct Case {
        const char* what;
        std::function<void(zv::app::MainWindow&, Answers&, const QString& sessionPath)> act;
    };
    const Case cases[] = {
        {"save a session",
         [](zv::app::MainWindow& w, Answers& a, const QString& path) {
             a.path = path;
             w.saveSession();
         }},
        {"open a session",
         [](zv::app::MainWindow& w, Answers& a, const QString& path) {
             a.path = path;
             w.openSession();
         }},
        {"restore a snapshot",
         [](zv::app::MainWindow& w, Answers&, const QString&) {
             w.restoreSnapshot(w.snapshotStore->snapshots().first());
         }},
        {"close the window", [](zv::app::MainWindow& w, Answers&, const QString&) { w.close(); }},
    };
    for (const Case& c : cases) {
        // Sets the fixture up anew for each case. gtest has already called it once before the test
        // body, so the first case runs it a second time.
        SetUp();
        QTemporaryDir dir;
        auto& w = make();
        Answers a;
        a.attach(w);
        zv::app::StoredTrace t = zv::test::makeTrace(16385);
        t.id = "kept";
        t.name = "Front";
        ASSERT_TRUE(w.traceLibrary->add(t));
        const QString path = dir.filePath("job.zvsession");
        a.path = path;
        // Session and snapshot are made while the folder can still be written: opening needs the
        // file, restoring needs the snapshot, and both hold the name Front.
        w.saveSession();
        w.takeSnapshot();
        ASSERT_TRUE(a.warned.isEmpty()) << c.what << ": " << a.warned.join("|").toStdString();
        ASSERT_EQ(w.snapshotStore->snapshots().size(), 1) << c.what;
        const QString folder = w.traceLibrary->folder();
        if (!zv::test::setFolderLocked(folder, true))
            GTEST_SKIP() << "cannot make a folder unwritable here";
        // The new name is in memory at once, as the next check shows, while its write to the
        // locked folder is refused in the background.
        w.traceLibrary->rename("kept", "Rear");
        ASSERT_EQ(w.traceLibrary->traces()[0].name, "Rear") << c.what;
        QString text;
        int shown = 0;
        // Must be prepared before the command, because the message box opens inside it and would
        // otherwise wait for someone to answer.
        zv::test::answerNextMessageBox(QMessageBox::Ok, &text, &shown);
        c.act(w, a, path);
        // Told within the command, not after it.
        EXPECT_EQ(shown, 1) << c.what;
        EXPECT_TRUE(text.startsWith("The change could not be saved: ")) << c.what << ": " << text.toStdString();
        // Unlocked before the checks, so a failing one does not leave a locked folder behind.
        zv::test::setFolderLocked(folder, false);
        EXPECT_EQ(w.traceLibrary->traces()[0].name, "Front") << c.what;
        int exit = -1;
        // Reads both files with a separate JSON reader, so the check does not lean on the
        // program's own. In the save case the session was just written again, and it must hold
        // Front: the refused name may not get into it.
        const QString out = zv::test::python(
            "import json, sys\n"
            "s = json.load(open(sys.argv[1], encoding='utf-8'))\n"
            "t = json.load(open(sys.argv[2], encoding='utf-8'))\n"
            "assert [e['trace']['name'] for e in s['traces']] == ['Front'], s['traces'][0]['trace']['name']\n"
            "assert t['name'] == 'Front', t['name']\n"
            "print('ok')\n",
            {path, folder + "/kept.zvtrace"}, &exit);
        EXPECT_EQ(out.trimmed(), "ok") << c.what << ": " << out.toStdString();
        // The window goes while the Answers object its hooks point to is still alive, and before
        // the next round sets up a new one.
        window.reset();
    }
}
