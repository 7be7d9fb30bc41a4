// The window's structure: screens, language, rebuild and close with the
// modeless dialogs open.

#include "window_fixture.h"

#include "app/graphs/help_button.h"
#include "app/mics/mic_compare_dialog.h"
#include "app/window/window_host.h"
#include "app/webviewer/web_certificate.h"

#include <QAction>
#include <QActionGroup>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSslSocket>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <set>

using namespace zv::app;
using zv::test::FakeWindow;

// Puts the main window through screen changes, resizes, messages, language switches, rebuilds and
// closing, and reads the result from its widgets and QSettings. Tests on a single window take it
// from the fixture's make(), which replaces the previous one, so an earlier reference is dead
// after the next call. The rebuild tests let a WindowHost own the windows instead. Work that Qt
// posts needs the test to pump events before the checks that depend on it.
TEST_F(FakeWindow, StoredScreenIsClampedAndEachScreenSetsItsControls)
{
    struct Case {
        int stored;
        int shown;
    };
    // Stored before make(), because the new window picks its screen from the setting: 7 is above
    // the last index and becomes 4, -1 becomes 0, 3 stays. The corrected number must also be
    // written back.
    for (const Case c : {Case{7, 4}, Case{-1, 0}, Case{3, 3}}) {
        QSettings().setValue("ui/mode", c.stored);
        MainWindow& w = make();
        EXPECT_EQ(w.currentScreen, c.shown);
        EXPECT_EQ(QSettings().value("ui/mode").toInt(), c.shown);
    }
    MainWindow& w = make();
    w.show();
    const int helpKeys[5] = {0, 1, 31, 147, 210};
    for (int id = 0; id < 5; ++id) {
        w.showScreen(id);
        EXPECT_EQ(w.screenStack->currentIndex(), id);
        EXPECT_TRUE(w.screenButtons->button(id)->isChecked());
        // Enabled on screens 0 to 2, disabled on 3 and 4. The isVisible() check below needs the
        // window shown first.
        EXPECT_EQ(w.menus.graphOrder->isEnabled(), id <= 2) << id;
        EXPECT_EQ(w.tracesCard->isVisible(), id == 1) << id;
        EXPECT_EQ(w.screenHelp->key(), helpKeys[id]);
        EXPECT_EQ(QSettings().value("ui/mode").toInt(), id);
    }
}

TEST_F(FakeWindow, TheHeaderGroupMovesToTheSecondRowWhenNarrow)
{
    MainWindow& w = make();
    w.show();
    QCoreApplication::processEvents();
    w.fitHeaderRow();
    // indexOf() gives -1 for a widget the layout does not hold directly, so 0 or more tells which
    // row has the group.
    EXPECT_GE(w.screenRow->indexOf(w.headerGroup), 0);
    w.resize(700, 700);
    QCoreApplication::processEvents();
    w.fitHeaderRow();
    EXPECT_GE(w.secondRow->indexOf(w.headerGroup), 0);
    w.resize(1920, 1080);
    QCoreApplication::processEvents();
    w.fitHeaderRow();
    EXPECT_GE(w.screenRow->indexOf(w.headerGroup), 0);
}

TEST_F(FakeWindow, MessageButtonShowsOnlyWithAnAction)
{
    MainWindow& w = make();
    // Action 0 hides the button, even though a label is passed.
    w.showMessage(1, "careful", "Go", 0);
    EXPECT_TRUE(w.messageButton->isHidden());
    EXPECT_EQ(w.messageBar->styleSheet(),
              QString("#messageBar { background: rgba(255, 184, 77, 0.14); border: 1px solid #ffb84d; border-radius: 8px; }"));
    w.showMessage(2, "broken", "Measure again", 2);
    EXPECT_FALSE(w.messageButton->isHidden());
    EXPECT_TRUE(w.deviceLabel->isHidden());
    w.showMessage(0, QString(), QString(), 0);
    EXPECT_FALSE(w.deviceLabel->isHidden());
    EXPECT_TRUE(w.messageButton->isHidden());
    EXPECT_EQ(w.messageButtonAction, 0);
}

TEST_F(FakeWindow, LanguageSwitchesWithoutARebuild)
{
    QSettings().setValue("ui/language", "fr");
    // A second Language object, because the fixture's own was constructed before "fr" was stored.
    // The unsupported code falls back to English.
    Language fromFrench;
    EXPECT_EQ(fromFrench.code(), QString("en"));
    // Setting the code already in use must still save it, or "fr" would stay in the settings.
    fromFrench.setLanguage(fromFrench.code());
    EXPECT_EQ(QSettings().value("ui/language").toString(), QString("en"));

    MainWindow& w = make();
    MainWindow* before = &w;
    const QString english = w.menus.file->title();
    ASSERT_EQ(english, QString("&File"));
    language.setLanguage("ja");
    QCoreApplication::processEvents();
    EXPECT_NE(w.menus.file->title(), english);
    EXPECT_NE(w.screenButtons->button(0)->text(), QString("Spectrum"));
    int checked = 0;
    for (QAction* a : w.languageGroup->actions())
        if (a->isChecked()) {
            ++checked;
            EXPECT_EQ(a->data().toString(), QString("ja"));
        }
    EXPECT_EQ(checked, 1);
    // The English entry of the menu switches back.
    for (QAction* a : w.languageGroup->actions())
        if (a->data().toString() == "en")
            a->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.menus.file->title(), english);
    EXPECT_EQ(w.screenButtons->button(0)->text(), QString("Spectrum"));
    EXPECT_EQ(window.get(), before);
    EXPECT_EQ(QSettings().value("ui/language").toString(), QString("en"));
}

TEST(WindowTexts, TheJapaneseCatalogueHasNoUnfinishedEntryOfTheWindow)
{
    QFile file(ZV_SOURCE_DIR "/i18n/orvane_ja.ts");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    const std::set<QString> contexts = {"zv::app::MainWindow", "zv::app::AutoTimer", "zv::app::FirstRunWizard"};
    QString context;
    std::set<QString> seen;
    int unfinished = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // A context's name comes before its messages, so each translation is counted under the
        // last name read.
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("translation") && contexts.count(context)) {
            seen.insert(context);
            if (xml.attributes().value("type") == QLatin1String("unfinished") ||
                xml.attributes().value("type") == QLatin1String("vanished"))
                ++unfinished;
        }
    }
    // Without this a renamed context would match nothing and leave the count at 0, passing
    // unnoticed.
    EXPECT_EQ(seen, contexts);
    EXPECT_EQ(unfinished, 0);
}

TEST(WindowStart, WithoutSchannelTheTlsBackendStaysOpenssl)
{
    ASSERT_FALSE(QSslSocket::availableBackends().contains("schannel"));
    selectTlsBackend();
    EXPECT_EQ(QSslSocket::activeBackend(), QString("openssl"));
}

TEST_F(FakeWindow, RebuildKeepsTheGeometryAndTheOldWindowGoesFirst)
{
    WindowHost host(&language);
    host.startAfterShow = false;
    host.buildWindow(QByteArray());
    MainWindow* old = host.window();
    old->setGeometry(40, 50, 1000, 700);
    old->openMicComparison(); // a modeless dialog open across the rebuild
    ASSERT_TRUE(old->micCompareDialog);
    const QByteArray geometry = old->saveGeometry();
    // Starts as true so that the check fails if destroyed never arrives.
    bool newExistedWhenOldWent = true;
    // QObject emits destroyed from its destructor; a null host.window() at that moment shows that
    // no successor has been set yet.
    QObject::connect(old, &QObject::destroyed, [&] { newExistedWhenOldWent = host.window() != nullptr; });
    bool rebuilt = false;
    QObject::connect(&host, &WindowHost::rebuilt, [&] { rebuilt = true; });
    emit old->rebuildRequested();
    EXPECT_EQ(host.window(), old); // never inside the emitting window's call stack
    // Runs the event loop until the deferred rebuild is done, 30 seconds at most. From then on old
    // dangles and must not be used.
    QTest::qWaitFor([&] { return rebuilt; }, 30000);
    ASSERT_TRUE(rebuilt);
    EXPECT_FALSE(newExistedWhenOldWent);
    ASSERT_NE(host.window(), nullptr);
    EXPECT_EQ(host.window()->saveGeometry(), geometry);
    // Must be on after the rebuild, or closing the last window would no longer end the program.
    EXPECT_TRUE(QApplication::quitOnLastWindowClosed());
}

TEST_F(FakeWindow, ARebuildAskedForInsideAModalDialogWaitsForItsLoop)
{
    WindowHost host(&language);
    host.startAfterShow = false;
    host.buildWindow(QByteArray());
    MainWindow* old = host.window();
    bool loopReturned = false;
    bool rebuiltAfterLoop = false;
    bool rebuilt = false;
    QObject::connect(&host, &WindowHost::rebuilt, [&] {
        rebuilt = true;
        // Keeps the state at the moment of the rebuild; checked later, loopReturned would be true
        // in either order.
        rebuiltAfterLoop = loopReturned;
    });
    // Starts once qWaitFor runs the event loop. The dialog is on the stack with old as its parent,
    // so deleting old inside exec() would also delete the dialog. The request comes at 10 ms and
    // the loop ends at 200 ms, which leaves time for a rebuild that fails to wait.
    QTimer::singleShot(0, old, [&, old] {
        QDialog dialog(old);
        QTimer::singleShot(10, old, [old] { emit old->rebuildRequested(); });
        QTimer::singleShot(200, &dialog, &QDialog::reject);
        dialog.exec();
        loopReturned = true;
    });
    QTest::qWaitFor([&] { return rebuilt; }, 30000);
    ASSERT_TRUE(rebuilt);
    EXPECT_TRUE(rebuiltAfterLoop);
}

TEST_F(FakeWindow, ClosingWithTheComparisonDialogOpenWhileMeasuring)
{
    MainWindow& w = make();
    w.startMeasurement();
    w.show();
    w.openMicComparison();
    ASSERT_TRUE(w.micCompareDialog);
    QPointer<MicCompareDialog> dialog = w.micCompareDialog;
    w.openMicComparison(); // raised, not duplicated
    EXPECT_EQ(w.micCompareDialog, dialog);
    block(0.2f);
    w.pumpAudio();
    window.reset(); // must not call back into a half-destroyed window
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(FakeWindow, ClosingTheComparisonDialogRefreshesTheScreens)
{
    MainWindow& w = make();
    w.startMeasurement();
    w.openMicComparison();
    ASSERT_TRUE(w.micCompareDialog);
    w.micCompareDialog->close();
    // Delivers the pending deferred delete now, as no event loop is running to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.micCompareDialog.isNull());
    EXPECT_TRUE(w.engine.isRunning());
    // The fixture stores four inputs with the fourth not used, which leaves three cards.
    EXPECT_EQ(w.channelPanel->cards().size(), 3);
}
