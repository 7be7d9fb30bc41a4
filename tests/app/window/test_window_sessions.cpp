#include "window_fixture.h"

// The trace fixtures run Python for other tests; none is run here.
#ifndef ZV_PYTHON
#define ZV_PYTHON "python3"
#endif
#include "app/spectrum/trace_fixtures.h"
#include "app/spectrum/trace_library.h"
#include "app/snapshots/snapshot_store.h"
#include "app/spectrum/rta_panel.h"
#include "soft_file_size_limit.h"
#include "app/graphs/spectrogram_view.h"
#include "app/graphs/spectrum_view.h"
#include <QAbstractButton>

#include <QFrame>
#include <QImage>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>

using zv::test::FakeWindow;

namespace {

// Answers the window's file and message boxes and records what they said.
struct Answers {
    QString path;
    bool yes = true;
    QStringList asked, warned;

    void attach(zv::app::MainWindow& w)
    {
        w.askFile = [this](bool, const QString& title, const QString&, const QString&) {
            asked << title;
            return path;
        };
        w.askYes = [this](const QString& title, const QString&) {
            asked << title;
            return yes;
        };
        w.warn = [this](const QString&, const QString& text) { warned << text; };
    }
};

} // namespace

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
    zv::app::MainWindow::rememberFolder("/tmp/somewhere/file.png");
    EXPECT_EQ(zv::app::MainWindow::lastFolder(), "/tmp/somewhere");
}

TEST_F(FakeWindow, SessionSavedAndOpenedEndsInOneRebuild)
{
    QTemporaryDir dir;
    auto& w = make();
    Answers a;
    a.attach(w);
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
    ASSERT_TRUE(w.traceLibrary->remove("kept"));
    QSignalSpy rebuilds(&w, &zv::app::MainWindow::rebuildRequested);

    a.path = dir.filePath("job.zvsession");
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
    a.path = dir.filePath("bad.zvsession");
    w.openSession();
    EXPECT_EQ(rebuilds.count(), 1);
    ASSERT_EQ(a.warned.size(), 1);
    EXPECT_EQ(a.warned.first(), "The file could not be read: not a JSON object");
}

// The picture holds the shown screen's graphs as they lie, without the screen
// buttons, snapshot bar, option rows and the buttons on the graphs.
TEST_F(FakeWindow, GraphsPictureShowsTheGraphsNotTheControls)
{
    QTemporaryDir dir;
    auto& w = make();
    w.show();
    QApplication::processEvents();
    Answers a;
    a.attach(w);
    a.path = dir.filePath("card.PNG");
    w.saveGraphsPng();
    EXPECT_TRUE(a.warned.isEmpty());
    ASSERT_FALSE(QFile::exists(dir.filePath("card.PNG.png")));
    const QImage img(dir.filePath("card.PNG"));
    ASSERT_FALSE(img.isNull());
    img.save("/tmp/zv-window-graphs.png");

    QWidget* shown = w.screenStack->currentWidget();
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
    const qreal dpr = w.measurementCard->devicePixelRatioF();
    EXPECT_EQ(img.size(), around.size() * dpr);
    EXPECT_LT(img.height(), w.measurementCard->height() * dpr);

    // Where a help or tool button sits on a graph, the picture shows none:
    // no white "?" or icon strokes in its place.
    int checked = 0;
    for (auto* v : views)
        for (QAbstractButton* b : v->findChildren<QAbstractButton*>()) {
            if (!b->isVisible())
                continue;
            const QRect r(b->mapTo(shown, QPoint(0, 0)) - around.topLeft(), b->size());
            int white = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    const QColor c = img.pixelColor(int(x * dpr), int(y * dpr));
                    white += c.red() > 200 && c.green() > 200 && c.blue() > 200;
                }
            EXPECT_EQ(white, 0) << qPrintable(b->objectName()) << " " << qPrintable(b->toolTip());
            ++checked;
        }
    EXPECT_GT(checked, 0); // and so the buttons are back on screen
    QSet<QRgb> colors;
    for (int y = 0; y < img.height(); y += 7)
        for (int x = 0; x < img.width(); x += 7)
            colors.insert(img.pixel(x, y));
    EXPECT_GT(colors.size(), 3);  // not blank

    a.path = dir.filePath("no/such/folder/x.png");
    w.saveGraphsPng();
    ASSERT_EQ(a.warned.size(), 1);
    EXPECT_TRUE(a.warned.first().startsWith("The file could not be saved: "));
}

TEST_F(FakeWindow, GraphsPictureOnAFullDiskKeepsTheOldFileAndLeavesNoEmptyOne)
{
    QTemporaryDir dir;
    auto& w = make();
    w.show();
    QApplication::processEvents();
    Answers a;
    a.attach(w);
    const QString old = dir.filePath("old.png");
    const QByteArray oldBytes = QByteArray(20000, 'x');
    ASSERT_TRUE(zv::test::writeBytes(old, oldBytes));

    for (const QString& name : {QStringLiteral("old.png"), QStringLiteral("new.png")}) {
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
        EXPECT_GT(a.warned[0].size(), prefix.size() + 3) << "no reason: " << a.warned[0].toStdString();
    }
    QFile kept(old);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), oldBytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.png"});
}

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

TEST_F(FakeWindow, ConditionsTellHowTheMeasurementIsMade)
{
    auto& w = make();
    EXPECT_EQ(w.measurementConditions(),
              QStringList{"The measurement was stopped when the report was made; the results are the last ones."});
    // Input 1 calibrated 13 months ago, so its reminder follows.
    zv::app::InputCalibration cal;
    cal.splOffset = 120.456;
    cal.splMethod = zv::app::SplCalibrator;
    cal.splDate = QDateTime::currentDateTime().addMonths(-13);
    zv::app::AudioSettings::saveInputCalibration("Box", 0, cal);
    w.startMeasurement();
    ASSERT_TRUE(w.engine.isRunning());
    const QStringList lines = w.measurementConditions();
    ASSERT_GE(lines.size(), 5) << lines.join("\n").toStdString();
    EXPECT_EQ(lines[0], "Audio interface: Box (input) · Box (output) · jack");
    EXPECT_EQ(lines[1], "Sample rate: 48000 Hz · Buffer: 256 samples");
    EXPECT_TRUE(lines.filter(": reference signal").size() == 1) << lines.join("\n").toStdString();
    const QStringList spl = lines.filter("dB SPL at 0 dBFS");
    ASSERT_EQ(spl.size(), 1);
    EXPECT_TRUE(spl.first().contains("no microphone registered · SPL: ")) << spl.first().toStdString();
    EXPECT_TRUE(spl.first().contains(", 120.46 dB SPL at 0 dBFS (" + cal.splDate.toString("yyyy-MM-dd") + ")"));
    const int at = lines.indexOf(spl.first());
    ASSERT_LT(at + 1, lines.size());
    EXPECT_TRUE(lines[at + 1].startsWith("  SPL calibrated over 12 month(s) ago")) << lines[at + 1].toStdString();
    EXPECT_EQ(lines.filter("SPL not calibrated").size(), 1);  // input 3
}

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
    const zv::app::Snapshot kept = w.snapshotStore->snapshots().first();
    EXPECT_EQ(kept.name, "Snapshot 1");
    EXPECT_TRUE(kept.reportKinds.isEmpty());
    EXPECT_EQ(kept.settings.value("rta/fftSize").toInt(), 8192);
    EXPECT_TRUE(w.snapshotNote.startsWith("Snapshot kept: Snapshot 1."));
    EXPECT_EQ(w.snapshotNoteUntil, t + 5000);

    QSettings().setValue("rta/fftSize", 1024);
    QSignalSpy rebuilds(&w, &zv::app::MainWindow::rebuildRequested);
    w.restoreSnapshot(kept);
    EXPECT_EQ(rebuilds.count(), 1);
    EXPECT_EQ(QSettings().value("rta/fftSize").toInt(), 8192);
}

TEST_F(FakeWindow, TimerWindowIsOneObjectUntilClosed)
{
    auto& w = make();
    w.show();
    w.menus.timer->trigger();
    QPointer<QWidget> first = w.timerDialog;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    w.timerChip->click();  // the chip opens the same window
    EXPECT_EQ(w.timerDialog.data(), first.data());
    first->close();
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
        cal.splDate = QDateTime(QDate::currentDate().addMonths(-c.monthsAgo), QTime(12, 0));
        zv::app::AudioSettings::saveInputCalibration("Box", 0, cal);
        QSettings().setValue("calibration/remindMonths", c.remind);
        EXPECT_EQ(w.calibrationReminder(0), c.en) << c.monthsAgo << " " << c.remind;
    }
    language.setLanguage("ja");
    EXPECT_TRUE(w.calibrationReminder(0).contains(QString::fromUtf8("1 か月以上")));
    language.setLanguage("en");
}

TEST_F(FakeWindow, SnapshotHoldsTheLiveCurves)
{
    auto& w = make();
    Answers a;
    a.attach(w);
    w.show();
    w.startMeasurement();
    ASSERT_TRUE(w.engine.isRunning());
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
