// The main window on a real JACK dummy server: outputs wired back to inputs
// with jack_connect, the tick driven by the window's own 33 ms timer.

#include "audio/test_engine_jack.h"
#include "jack_settings.h"

#include "app/graphs/channel_panel.h"
#include "app/shell/language.h"
#include "app/window/main_window.h"
#include "support/qt_print.h"

#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace zv::app;

namespace {

float cardPeak(const MainWindow& w, int card)
{
    return w.channelPanel->cards()[card].meter->peak();
}

} // namespace

TEST(WindowJack, PinkNoiseLiftsTheMetersAndStopResetsThem)
{
    ZV_REQUIRE_JACK();
    zv::test::storeJackSettings();
    Language language;
    MainWindow w(&language);
    w.resize(1920, 1080);
    w.show();
    w.afterShow();
    ASSERT_EQ(w.status, 0) << w.statusDetail.toStdString();
    ASSERT_TRUE(w.engine.isRunning());
    EXPECT_EQ(w.measureButton->text(), QString("■  Stop"));
    EXPECT_TRUE(w.deviceLabel->text().endsWith("48 kHz  ·  buffer 256")) << w.deviceLabel->text().toStdString();
    ASSERT_EQ(w.channelPanel->cards().size(), 2);
    EXPECT_TRUE(w.refreshTimer->isActive());

    // Silence first: the meters stay at the floor ("−∞ dB").
    QTest::qWait(300);
    EXPECT_LE(cardPeak(w, 0), -60.0f);

    ASSERT_TRUE(zv::test::run("jack_connect 'Orvane:outport 0' 'Orvane:inport 0'"));
    auto& gen = w.engine.processor.generator;
    gen.signal.store(zv::audio::PinkNoise);
    gen.levelDb.store(-20.0f);
    gen.outputMask.store(1);
    gen.running.store(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return cardPeak(w, 0) > -26.0f; }, 3000)) << cardPeak(w, 0);
    EXPECT_LT(cardPeak(w, 0), -6.0f); // near the generator level, not at full scale
    EXPECT_LE(cardPeak(w, 1), -60.0f); // the reference input is not wired

    w.stopMeasurement();
    EXPECT_FALSE(w.engine.isRunning());
    EXPECT_LE(cardPeak(w, 0), -60.0f);
    EXPECT_EQ(w.measureButton->text(), QString("▶  Measure"));
}

TEST(WindowJack, AKilledServerIsReportedWithinTheBoundAndMeasureAgainMeasures)
{
    // Private servers take the machine-wide turn themselves.
    zv::test::storeJackSettings();
    Language language;
    auto window = std::make_unique<MainWindow>(&language);
    MainWindow& w = *window;
    {
        zv::test::JackServer server(2, 2);
        if (!server.up() && !zv::test::jackRequired())
            GTEST_SKIP() << "no private JACK server could start: " << server.why();
        ASSERT_TRUE(server.up()) << server.why();
        w.startMeasurement();
        ASSERT_EQ(w.status, 0) << w.statusDetail.toStdString();
        QTest::qWait(200);
        server.stop();
        QElapsedTimer since;
        since.start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.status == 3; }, 4500));
        EXPECT_LT(since.elapsed(), 4500);
        EXPECT_EQ(w.messageLabel->text(),
                  QString("The audio interface stopped working. It may have been disconnected."));
        EXPECT_EQ(w.messageButton->text(), QString("Measure again"));
        w.stopMeasurement(); // safe on a dead stream
        w.stopMeasurement();
    }
    // A new server: "Measure again" measures.
    zv::test::JackServer again(2, 2);
    ASSERT_TRUE(again.up()) << again.why();
    ASSERT_EQ(w.messageButtonAction, 2);
    w.messageButton->click();
    EXPECT_EQ(w.status, 0) << w.statusDetail.toStdString();
    EXPECT_TRUE(w.engine.isRunning());
    QTest::qWait(300);
    EXPECT_EQ(w.status, 0);
    window.reset();
}

// A frozen server never answers the start: the message says so and asks for a
// restart of JACK, not to check the interface; once JACK runs again,
// "Measure again" measures.
TEST(WindowJack, AFrozenServerIsSaidNotToAnswerAndMeasureAgainMeasures)
{
    zv::test::storeJackSettings();
    Language language;
    auto window = std::make_unique<MainWindow>(&language);
    MainWindow& w = *window;
    {
        zv::test::JackServer server(2, 2);
        if (!server.up() && !zv::test::jackRequired())
            GTEST_SKIP() << "no private JACK server could start: " << server.why();
        ASSERT_TRUE(server.up()) << server.why();
        server.signal(SIGSTOP);
        w.startMeasurement();
        EXPECT_EQ(w.status, 5) << w.statusDetail.toStdString();
        EXPECT_FALSE(w.engine.isRunning());
        EXPECT_EQ(w.messageLabel->text(), QString("The JACK server does not answer. Restart JACK, then measure again."));
        EXPECT_EQ(w.messageButton->text(), QString("Measure again"));
        server.kill();
    }
    zv::test::JackServer again(2, 2);
    ASSERT_TRUE(again.up()) << again.why();
    ASSERT_EQ(w.messageButtonAction, 2);
    w.messageButton->click();
    EXPECT_EQ(w.status, 0) << w.statusDetail.toStdString();
    EXPECT_TRUE(w.engine.isRunning());
    window.reset();
}
