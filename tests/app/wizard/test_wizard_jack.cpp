// The level check page on the test runner's JACK server (dummy driver, 8 inputs
// and 8 outputs): the engine's ports wired with jack_connect, a second client
// playing into the microphone input.
#include "audio/signal_generator.h"
#include "audio/test_engine_jack.h"
#include "wizard_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QPushButton>
#include <QSettings>

#include "support/jack_sine.h"

#include <jack/jack.h>

#include <cmath>
#include <functional>
#include <numbers>

using namespace zv::app;
using zv::test::box;

namespace {

using zv::test::SineClient;

// The port names hold a space, as in "Orvane:inport 1", so each is put in single quotes to reach
// jack_connect as one argument.
bool wire(const std::string& from, const std::string& to)
{
    return zv::test::run("jack_connect '" + from + "' '" + to + "'");
}

// Runs the event loop (the page's 33 ms timer) until done or ms have passed.
bool waitFor(const std::function<bool()>& done, int ms)
{
    // A done that stays false turns this into a plain pause of ms during which the page's timer
    // still fires; the tests use that to let time pass.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        // The 10 is a limit in milliseconds on one round of events, so a busy queue cannot keep
        // the loop from looking at done and at the clock.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (done())
            return true;
        QThread::msleep(5);
    }
    // One last look, so a condition that came true during the final sleep still counts; with ms at
    // 0 this is the only look.
    return done();
}

// Runs the wizard against the real server. SetUp and TearDown replace those of WizardTest without
// calling them, so the scripted list of audio systems is not filled in here.
class WizardJack : public zv::test::WizardTest {
protected:
    void SetUp() override
    {
        // Settings and files left by an earlier test would otherwise preselect devices and uses on
        // the wizard's pages.
        QSettings().clear();
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    }
    void TearDown() override
    {
        // The wizard holds a pointer to the engine, so it goes first; stop then also covers a test
        // that broke off on the check page.
        wizard.reset();
        engine.stop();
        QSettings().clear();
    }
    // The server's interface chosen, default connections, the check page entered.
    CheckPage* enter()
    {
        make();
        AudioSettings s;
        s.api = QStringLiteral("jack");
        s.inputDevice = QStringLiteral("system");
        s.outputDevice = QStringLiteral("system");
        s.bufferFrames = 1024;
        wizard->devicePage()->picker()->setSelection(s);
        // Page 4 is the check page. The selection has to be made before this, because the pages on
        // the way and the engine start work from it.
        goTo(4);
        return wizard->checkPage();
    }
    // A missing label comes back as "<no label ...>", so a misspelt name shows in the failure
    // text.
    QString status(const char* name) { return text(wizard->checkPage(), name); }
};

} // namespace

TEST_F(WizardJack, TheReferenceArrivesOnlyThroughTheReferenceOutput)
{
    ZV_REQUIRE_JACK();
    CheckPage* page = enter();
    ASSERT_TRUE(page->engineStarted()) << status("micStatus").toStdString();
    // Both cables as drawn: the system output into the microphone input too.
    ASSERT_TRUE(wire("Orvane:outport 1", "Orvane:inport 1"));
    // Ports count from 0 and the page's texts from 1: inport 0 is IN 1, the microphone, and inport
    // 1 is IN 2, the reference.
    ASSERT_TRUE(wire("Orvane:outport 0", "Orvane:inport 0"));
    page->findChild<QPushButton*>("testButton")->click();
    const auto& g = engine.processor.generator;
    EXPECT_EQ(g.signal.load(), zv::audio::PinkNoise);
    EXPECT_FLOAT_EQ(g.levelDb.load(), -30.0f);
    // Bit n stands for output n, so 2 is bit 1 alone: OUT 2 carries the noise and OUT 1, the
    // system output, stays silent.
    EXPECT_EQ(g.outputMask.load(), 2u);
    EXPECT_TRUE(waitFor([&] { return status("referenceStatus").startsWith("✔ The reference arrives on IN 2."); }, 2000))
        << status("referenceStatus").toStdString();
    // 300 ms is about nine ticks of the 33 ms timer, enough for a wrong microphone line to show
    // up.
    waitFor([] { return false; }, 300);
    EXPECT_FALSE(status("micStatus").startsWith("✔")) << "the system output carries nothing";
    // Cancelling on the check page has to end both the interface and the test signal, which is
    // still playing here.
    wizard->reject();
    EXPECT_FALSE(engine.isRunning());
    EXPECT_FALSE(g.running.load());
}

TEST_F(WizardJack, MicrophoneSoundAndClipping)
{
    ZV_REQUIRE_JACK();
    CheckPage* page = enter();
    ASSERT_TRUE(page->engineStarted());
    {
        // The block ends this client, and its sound with it, before the louder one opens under the
        // same name.
        SineClient sine("orvane-wizard-sine", 1000, -20);
        ASSERT_TRUE(sine.ok());
        ASSERT_TRUE(wire(sine.portName(), "Orvane:inport 0"));
        EXPECT_TRUE(waitFor([&] { return status("micStatus") == "✔ Sound arrives from the microphone."; }, 2000))
            << status("micStatus").toStdString();
    }
    {
        // Played at 0 instead of -20, the same tone reaches the clipping line and not just the
        // sound line.
        SineClient loud("orvane-wizard-sine", 1000, 0);
        ASSERT_TRUE(loud.ok());
        ASSERT_TRUE(wire(loud.portName(), "Orvane:inport 0"));
        EXPECT_TRUE(waitFor([&] { return status("micStatus").startsWith("⚠ The microphone input is clipping"); }, 2000))
            << status("micStatus").toStdString();
    }
    // The loud client is gone: the clipping line holds about 2 s, then the sound line.
    QElapsedTimer since;
    // Started once the loud client is gone, so the times below measure how long the warning
    // outlives its cause.
    since.start();
    waitFor([] { return false; }, 1500);
    EXPECT_TRUE(status("micStatus").startsWith("⚠")) << status("micStatus").toStdString();
    // No client is playing any more, yet the tick is expected: silence does not take back that
    // sound has arrived.
    EXPECT_TRUE(waitFor([&] { return status("micStatus").startsWith("✔"); }, 1500));
    // 1900 and not 2000 leaves 100 ms for the last clipped block and the timer's step.
    EXPECT_GE(since.elapsed(), 1900);
    wizard->next();
    EXPECT_FALSE(engine.isRunning());
}

TEST_F(WizardJack, NothingWiredGivesBothHints)
{
    ZV_REQUIRE_JACK();
    CheckPage* page = enter();
    ASSERT_TRUE(page->engineStarted());
    // The generator plays, but no cable leads to IN 2, so the wait for the reference begins here.
    page->findChild<QPushButton*>("testButton")->click();
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(waitFor([&] { return status("referenceStatus").startsWith("No signal on IN 2."); }, 3000));
    // The lower limit matters as much as the upper one: a hint that came at once would show before
    // the user had plugged anything in.
    EXPECT_GE(clock.elapsed(), 1900);
    EXPECT_TRUE(status("referenceStatus").contains("from OUT 2 to IN 2"));
    EXPECT_TRUE(waitFor([&] { return status("micStatus").startsWith("No sound from the microphone yet."); }, 2000));
    // Measured from the same click, the microphone's hint comes about a second after the
    // reference's.
    EXPECT_GE(clock.elapsed(), 2900);
    EXPECT_TRUE(status("micStatus").contains("on IN 1"));
    // Back and Next open the interface again and start the hints anew.
    wizard->back();
    EXPECT_FALSE(engine.isRunning());
    wizard->next();
    EXPECT_TRUE(engine.isRunning());
    // Empty labels show that the hints seen before Back were not carried into the new visit.
    EXPECT_TRUE(status("micStatus").isEmpty());
    EXPECT_TRUE(status("referenceStatus").isEmpty());
    // Finishing straight from the check page must close the interface just as Next and Back do.
    wizard->accept();
    EXPECT_FALSE(engine.isRunning());
    EXPECT_FALSE(engine.processor.generator.running.load());
}

TEST_F(WizardJack, EveryWayBackOntoTheCheckPageWorksAsTheFirstPass)
{
    ZV_REQUIRE_JACK();
    CheckPage* page = enter();
    ASSERT_TRUE(page->engineStarted());
    auto* testButton = page->findChild<QPushButton*>("testButton");
    // Next, then Back from the calibration page; Back to the connections and Next again.
    const std::vector<std::vector<bool>> ways = {{true, false}, {false, true}, {true, false, false, true}};
    // Each way starts and ends on the check page, page 4. The last one runs 4, 5, 4, 3, 4, so it
    // comes back once from either side.
    for (const auto& way : ways) {
        for (bool forward : way) {
            if (forward)
                wizard->next();
            else
                wizard->back();
        }
        SCOPED_TRACE(way.size());
        ASSERT_EQ(wizard->currentPage(), page);
        ASSERT_TRUE(page->engineStarted()) << status("micStatus").toStdString();
        EXPECT_TRUE(engine.isRunning());
        // grep -q prints nothing and answers with its exit status, which turns the port list into
        // a yes or no.
        EXPECT_TRUE(zv::test::run("jack_lsp | grep -q 'Orvane:inport 1'")) << "the engine's ports exist again";
        EXPECT_EQ(status("micStatus"), QString());
        EXPECT_EQ(status("referenceStatus"), QString());
        // Leaving the page closed the engine and its ports, and the cable went with them, so it is
        // drawn again on each pass.
        ASSERT_TRUE(wire("Orvane:outport 1", "Orvane:inport 1"));
        testButton->click();
        EXPECT_EQ(testButton->text(), QString("■ Stop the test signal"));
        EXPECT_TRUE(engine.processor.generator.running.load());
        EXPECT_TRUE(waitFor([&] { return status("referenceStatus").startsWith("✔ The reference arrives on IN 2."); }, 3000))
            << status("referenceStatus").toStdString();
        // The second click stops the signal, so the next pass starts with a silent generator and
        // its first click means start again.
        testButton->click();
        EXPECT_FALSE(engine.processor.generator.running.load());
    }
    wizard->next();
    EXPECT_FALSE(engine.isRunning());
}
