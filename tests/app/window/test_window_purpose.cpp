// "Choose by purpose…" on a real JACK dummy server: the screen, signal,
// automatic delay and fresh average of each purpose, measuring started when
// stopped, and the "One more step" box when an input role is missing.

#include "audio/test_engine_jack.h"
#include "jack_settings.h"

#include "app/shell/language.h"
#include "app/spectrum/generator_panel.h"
#include "app/spectrum/transfer_panel.h"
#include "app/window/main_window.h"
#include "support/qt_print.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace zv::app;

namespace {

// Both texts are written out in full, so any change of wording in the window has to be made here
// too.
const QString kNoMic = "No input is set to \"Measurement mic\". Set the input of your microphone in I/O setup.";
const QString kNoReference =
    "This measurement compares the microphone with the signal sent to the loudspeaker: connect an output of the "
    "interface back to an input (or use the loopback of the interface) and set that input to \"Reference signal\" "
    "in I/O setup.";

// Answers the two questions of the purpose button and keeps the text of each "One more step" box.
// `openSetup` is the answer to that box: true goes on to the I/O setup.
struct Chooser {
    QStringList asked;
    bool openSetup = false;

    // The choice is copied but `asked` and `openSetup` are reached through this object, so it must
    // live through each click. Attaching another chooser replaces both callbacks.
    void attach(MainWindow& w, int choice)
    {
        w.askPurpose = [choice](QWidget*) { return choice; };
        w.askOneMoreStep = [this](QWidget*, const QString& text) {
            asked << text;
            return openSetup;
        };
    }
};

} // namespace

TEST(WindowPurpose, EachChoicePreparesItsScreenAndMeasuresFromStopped)
{
    ZV_REQUIRE_JACK();
    struct Case {
        int choice;
        int screen;   // -1: unchanged
        bool transfer; // pink noise, automatic delay, fresh average
    };
    // Choice -1 stands for a chooser that was closed without choosing: nothing may change, and
    // measuring stays stopped.
    const Case cases[] = {{0, 1, true}, {1, 1, true}, {2, 3, false}, {3, 2, false}, {-1, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        // Stored before the window is built, so each round starts from the same settings with a
        // new window.
        zv::test::storeJackSettings();
        Language language;
        MainWindow w(&language);
        w.resize(1200, 780);
        w.show();
        w.afterShow();
        w.showScreen(0);
        // Showing the window can start the measurement, so it is stopped here to prove that the
        // choice itself starts it.
        w.stopMeasurement();
        ASSERT_FALSE(w.engine.isRunning());
        // The opposite of what a transfer purpose sets: signal 1 instead of 0, and automatic delay
        // off. Choices 2 and 3 must leave both as they are.
        w.generatorPanel->setSignal(1);
        w.transferPanel->setAutoDelay(false);
        Chooser chooser;
        chooser.attach(w, c.choice);

        ASSERT_TRUE(w.purposeButton->isEnabled());
        w.purposeButton->click();

        EXPECT_EQ(w.engine.isRunning(), c.choice != -1);
        EXPECT_EQ(w.currentScreen, c.screen == -1 ? 0 : c.screen);
        EXPECT_EQ(w.transferPanel->autoDelayToggle->isChecked(), c.transfer);
        if (c.choice != -1)
            EXPECT_EQ(w.engine.processor.generator.signal.load(), c.transfer ? 0 : 1);
        // A microphone and a reference are set: nothing more to do.
        EXPECT_TRUE(chooser.asked.isEmpty()) << chooser.asked.join('|').toStdString();
        // The chooser prepares the generator but never starts it.
        EXPECT_FALSE(w.generatorPanel->isRunning());
        w.stopMeasurement();
    }
}

TEST(WindowPurpose, ATransferPurposeWhileMeasuringStartsAFreshAverage)
{
    ZV_REQUIRE_JACK();
    zv::test::storeJackSettings();
    Language language;
    MainWindow w(&language);
    w.resize(1200, 780);
    w.show();
    w.afterShow();
    ASSERT_TRUE(w.engine.isRunning());
    // One output feeds both inputs, so microphone and reference get the same noise.
    ASSERT_TRUE(zv::test::run("jack_connect 'Orvane:outport 0' 'Orvane:inport 0'"));
    ASSERT_TRUE(zv::test::run("jack_connect 'Orvane:outport 0' 'Orvane:inport 1'"));
    zv::test::playPink(w);
    w.showScreen(1);
    ASSERT_FALSE(w.transferPanel->mics.empty());
    // Looks the engine up anew at each call and counts a microphone without one as 0 frames.
    auto frames = [&] { return w.transferPanel->mics.front().engine ? w.transferPanel->mics.front().engine->averager.frames : 0; };
    // The average must hold some frames first, or the 0 after the click would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames() > 2; }, 30000)) << frames();

    Chooser chooser;
    chooser.attach(w, 1);
    w.purposeButton->click();
    // Read directly after the click, before the event loop turns again and new audio can add
    // frames.
    EXPECT_EQ(frames(), 0u);
    EXPECT_TRUE(w.transferPanel->autoDelayToggle->isChecked());
    EXPECT_TRUE(w.engine.isRunning());
    EXPECT_TRUE(chooser.asked.isEmpty());
    w.engine.processor.generator.running.store(false);
    w.stopMeasurement();
}

TEST(WindowPurpose, AMissingRoleAsksOneMoreStepAndCanOpenTheSetup)
{
    ZV_REQUIRE_JACK();
    using zv::app::InputChannelSettings;
    const QList<InputChannelSettings> micOnly = {{QString(), RoleMeasurementMic, {}}, {QString(), RoleNotUsed, {}}};
    const QList<InputChannelSettings> referenceOnly = {{QString(), RoleNotUsed, {}}, {QString(), RoleReference, {}}};
    struct Case {
        int choice;
        QString text; // empty: no box
    };
    // Pairs each set of inputs with its choices. Choices 0 and 1 need a reference besides the
    // microphone; 2 and 3 do with the microphone alone, so with micOnly they show no box.
    const QList<QPair<QList<InputChannelSettings>, QList<Case>>> tables = {
        {micOnly, {{0, kNoReference}, {1, kNoReference}, {2, {}}, {3, {}}}},
        {referenceOnly, {{0, kNoMic}, {2, kNoMic}, {3, kNoMic}}},
    };
    for (const auto& [inputs, cases] : tables) {
        zv::test::storeJackSettings(inputs);
        Language language;
        MainWindow w(&language);
        w.resize(1200, 780);
        w.show();
        w.afterShow();
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "choice " << c.choice << ", box " << c.text.left(20).toStdString());
            // Stopped before each choice, so the running engine below shows that measuring starts
            // even when a role is missing.
            w.stopMeasurement();
            Chooser chooser;
            chooser.attach(w, c.choice);
            w.purposeButton->click();
            ASSERT_TRUE(w.engine.isRunning()) << w.statusDetail.toStdString();
            EXPECT_EQ(chooser.asked, c.text.isEmpty() ? QStringList() : QStringList{c.text});
        }
        w.stopMeasurement();
    }

    // "Open I/O setup…" opens the I/O setup.
    zv::test::storeJackSettings(micOnly);
    Language language;
    MainWindow w(&language);
    w.show();
    w.afterShow();
    Chooser chooser;
    chooser.openSetup = true;
    chooser.attach(w, 0);
    QString opened;
    // The setup dialog is modal and holds click() until it closes. The timer fires inside the
    // dialog's own event loop every 20 ms, notes the class of the dialog and rejects it, so that
    // click() can return.
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            opened = QString::fromLatin1(m->metaObject()->className());
            if (auto* d = qobject_cast<QDialog*>(m))
                d->reject();
        }
    });
    look.start(20);
    w.purposeButton->click();
    look.stop();
    EXPECT_EQ(chooser.asked, QStringList{kNoReference});
    EXPECT_EQ(opened, QString("zv::app::AudioSettingsDialog"));
    w.stopMeasurement();
}
