// The main window on a real JACK dummy server: outputs wired back to inputs
// with jack_connect, the tick driven by the window's own 33 ms timer.

#include "audio/test_engine_jack.h"
#include "jack_settings.h"

#include "app/graphs/channel_panel.h"
#include "app/shell/language.h"
#include "app/soundlevel/spl_log_file.h"
#include "app/setup/audio_settings_dialog.h"
#include "app/setup/device_picker.h"
#include "app/soundlevel/spl_panel.h"
#include "app/spectrum/transfer_panel.h"
#include "app/window/main_window.h"
#include "support/file_faults.h"
#include "support/qt_print.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <memory>
#include <atomic>
#include <thread>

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
    zv::test::playPink(w);
    EXPECT_TRUE(QTest::qWaitFor([&] { return cardPeak(w, 0) > -26.0f; }, 30000)) << cardPeak(w, 0);
    EXPECT_LT(cardPeak(w, 0), -6.0f); // near the generator level, not at full scale
    EXPECT_LE(cardPeak(w, 1), -60.0f); // the reference input is not wired

    w.stopMeasurement();
    EXPECT_FALSE(w.engine.isRunning());
    EXPECT_LE(cardPeak(w, 0), -60.0f);
    EXPECT_EQ(w.measureButton->text(), QString("▶  Measure"));
}

// JACK runs its own period (256 here) whatever size is stored: the report and
// the I/O setup say what the stream runs at, with the stored size beside it.
TEST(WindowJack, ReportAndSetupShowTheBufferTheStreamRunsAt)
{
    ZV_REQUIRE_JACK();
    zv::test::storeJackSettings();
    AudioSettings stored = AudioSettings::load();
    stored.bufferFrames = 512;
    stored.save();
    Language language;
    MainWindow w(&language);
    w.resize(1920, 1080);
    w.show();
    w.afterShow();
    ASSERT_TRUE(w.engine.isRunning()) << w.statusDetail.toStdString();
    ASSERT_EQ(w.engine.actualBufferFrames, 256u);
    EXPECT_TRUE(w.deviceLabel->text().endsWith("buffer 256")) << w.deviceLabel->text().toStdString();
    const QStringList lines = w.measurementConditions();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[1], "Sample rate: 48000 Hz · Buffer: 256 samples (set: 512)");

    QString shown, beside;
    bool besideVisible = false, pickerEnabled = true;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<AudioSettingsDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto* box = dialog->findChild<QComboBox*>(QStringLiteral("bufferBox"));
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("storedBuffer"));
        if (box)
            shown = box->currentText();
        if (label) {
            beside = label->text();
            besideVisible = label->isVisible();
        }
        pickerEnabled = dialog->devicePicker()->isEnabled();
        dialog->grab().save(QStringLiteral("/tmp/zv-io-setup-running.png"));
        dialog->reject();
    });
    w.openAudioSettings();
    EXPECT_EQ(shown, "256 samples");
    EXPECT_TRUE(besideVisible);
    EXPECT_EQ(beside, "in use (set: 512 samples)");
    EXPECT_FALSE(pickerEnabled);
    // Nothing was stored by looking.
    EXPECT_EQ(AudioSettings::load().bufferFrames, 512u);
}

TEST(WindowJack, AKilledServerIsReportedWithinTheBoundAndMeasureAgainMeasures)
{
    // Private servers take the machine-wide turn themselves.
    zv::test::storeJackSettings();
    Language language;
    auto window = std::make_unique<MainWindow>(&language);
    MainWindow& w = *window;
    {
        ZV_PRIVATE_JACK(server, 2, 2);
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

// A log running when the server dies or freezes: the screen says the audio
// stopped (not that the inputs changed), the log is saved, and measuring
// again on the same inputs asks whether a new log goes on from it.
TEST(WindowJack, ALogOverAServerThatDiesOrFreezesIsSavedAndMayGoOn)
{
    struct Case {
        const char* what;
        int signal;
        bool goOn;   // the answer to the question
        bool locked; // the logs folder takes no file: the log is kept, not saved
    };
    const Case cases[] = {
        {"killed, go on", SIGKILL, true, false},
        {"frozen, do not go on", SIGSTOP, false, false},
        {"killed, the log not saved", SIGKILL, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zv::test::storeJackSettings();
        Language language;
        auto window = std::make_unique<MainWindow>(&language);
        MainWindow& w = *window;
        QStringList asked;
        w.askYes = [&](const QString&, const QString& text) {
            asked << text;
            return c.goOn;
        };
        QString first;
        {
            ZV_PRIVATE_JACK(server, 2, 2);
            w.startMeasurement();
            ASSERT_EQ(w.status, 0) << w.statusDetail.toStdString();
            ASSERT_TRUE(w.splPanel->startLog());
            first = w.splPanel->logId;
            // Past the meters' warm-up, so the log holds rows.
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.splPanel->logRowCount() >= 2; }, 20000));
            if (c.locked && !zv::test::setFolderLocked(splLogFolder(), true))
                GTEST_SKIP() << "folders cannot be locked here";
            server.signal(c.signal);
            EXPECT_TRUE(QTest::qWaitFor([&] { return w.status == 3; }, 20000));
            EXPECT_FALSE(w.splPanel->isLogging());
            if (!c.locked) {
                EXPECT_EQ(w.splPanel->logStatusLabel->text().toStdString(),
                          "Logging stopped: the audio stopped. The log was saved.");
            }
            server.kill(); // a frozen one stays frozen until then
        }
        StoredSplLog back;
        QString error;
        const QString firstPath = splLogFolder() + "/" + first + ".zvspl";
        if (c.locked) {
            // Kept, not lost: measuring again asks nothing and starts no log
            // over it; once the folder takes files the log is saved.
            EXPECT_TRUE(w.splPanel->logStatusLabel->text().startsWith("The log could not be saved: "));
            EXPECT_TRUE(w.splPanel->hasUnsavedLog());
            zv::test::JackServer again(2, 2);
            ASSERT_TRUE(again.up()) << again.why();
            w.messageButton->click();
            ASSERT_EQ(w.status, 0) << w.statusDetail.toStdString();
            QTest::qWait(300);
            EXPECT_TRUE(asked.isEmpty());
            EXPECT_FALSE(w.splPanel->isLogging());
            EXPECT_TRUE(w.splPanel->hasUnsavedLog());
            zv::test::setFolderLocked(splLogFolder(), false);
            EXPECT_TRUE(w.splPanel->retryUnsavedLog());
            ASSERT_TRUE(readSplLog(firstPath, &back, &error)) << error.toStdString();
            EXPECT_GE(back.log.rows.size(), 2u);
            w.stopMeasurement();
            window.reset();
            continue;
        }
        ASSERT_TRUE(readSplLog(firstPath, &back, &error)) << error.toStdString();
        EXPECT_GE(back.log.rows.size(), 2u);
        EXPECT_TRUE(asked.isEmpty());

        // A new server: "Measure again" on the same inputs asks, once.
        zv::test::JackServer again(2, 2);
        ASSERT_TRUE(again.up()) << again.why();
        ASSERT_EQ(w.messageButtonAction, 2);
        w.messageButton->click();
        ASSERT_EQ(w.status, 0) << w.statusDetail.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }, 30000));
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].contains(first)) << asked[0].toStdString();
        EXPECT_EQ(w.splPanel->isLogging(), c.goOn);
        EXPECT_FALSE(w.splPanel->canContinueLog());
        if (c.goOn) {
            const QString second = w.splPanel->logId;
            EXPECT_NE(second, first);
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.splPanel->logRowCount() > 0; }, 20000));
            EXPECT_TRUE(w.splPanel->stopLog());
            ASSERT_TRUE(readSplLog(splLogFolder() + "/" + second + ".zvspl", &back, &error)) << error.toStdString();
            EXPECT_EQ(back.name, QString("%1 (continues %2)").arg(second, first));
        }
        // Stopped and started again by hand: no second question.
        w.stopMeasurement();
        w.startMeasurement();
        QTest::qWait(200);
        EXPECT_EQ(asked.size(), 1);
        w.stopMeasurement();
        window.reset();
    }
}

// A GUI thread held for 5 s (as a long save holds it) while the server keeps
// playing: the audio waits for it, the meters then count every second of it,
// and nothing is lost or said to be lost.
TEST(WindowJack, AGuiThreadBusyForFiveSecondsLosesNoAudio)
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
    ASSERT_TRUE(w.splPanel->hasMeterInputs());
    ASSERT_TRUE(zv::test::run("jack_connect 'Orvane:outport 0' 'Orvane:inport 0'"));
    auto& gen = w.engine.processor.generator;
    gen.signal.store(zv::audio::PinkNoise);
    gen.levelDb.store(-20.0f);
    gen.outputMask.store(1);
    gen.running.store(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.splPanel->blocksSinceReset() >= 10; }, 30000));

    const auto before = w.splPanel->blocksSinceReset();
    ASSERT_TRUE(w.analysis.isRunning());
    const std::uint64_t analysedBefore = w.analysis.framesAnalysed();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(5)); // the GUI thread does nothing else
    // The analysis went on meanwhile, on its own thread.
    const double analysedWhileHeld =
        double(w.analysis.framesAnalysed() - analysedBefore) / double(w.engine.actualSampleRate);
    EXPECT_GE(analysedWhileHeld, 4.0);
    // The meters catch up on the held seconds: 100 ms blocks, 5 s of them at least.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.splPanel->blocksSinceReset() >= before + 50; }, 10000))
        << w.splPanel->blocksSinceReset() - before;
    const double heldAndWaited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    QTest::qWait(200);
    EXPECT_EQ(w.engine.processor.ring->droppedBlocks(), 0u);
    EXPECT_EQ(w.lostBlocks, 0u);
    EXPECT_FALSE(w.messageLabel->text().startsWith("Input audio was lost")) << w.messageLabel->text().toStdString();
    // Counted time follows the clock: no block twice, none skipped.
    const double counted = double(w.splPanel->blocksSinceReset() - before) * 0.1;
    EXPECT_GE(counted, 5.0);
    EXPECT_LE(counted, heldAndWaited + 1.0);
    w.stopMeasurement();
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
        ZV_PRIVATE_JACK(server, 2, 2);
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

// The analysis held up longer than the input buffers last while the server
// plays: what did not fit is lost, the window goes on with its ticks, the
// running log marks the interval the gap falls in, and a capture of the
// average that spans it carries the loss.
TEST(WindowJack, AudioLostWhileTheAnalysisIsHeldUpGoesIntoTheLogAndTheCapture)
{
    ZV_REQUIRE_JACK();
    zv::test::storeJackSettings();
    Language language;
    MainWindow w(&language);
    w.resize(1280, 800);
    w.show();
    w.afterShow();
    ASSERT_EQ(w.status, 0) << w.statusDetail.toStdString();
    ASSERT_TRUE(w.engine.isRunning());
    ASSERT_TRUE(zv::test::run("jack_connect 'Orvane:outport 0' 'Orvane:inport 0'"));
    ASSERT_TRUE(zv::test::run("jack_connect 'Orvane:outport 0' 'Orvane:inport 1'"));
    zv::test::playPink(w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.splPanel->blocksSinceReset() >= 10; }, 5000));
    w.splPanel->logIntervalCombo->setCurrentIndex(0); // 1 s rows
    ASSERT_TRUE(w.splPanel->startLog());
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.splPanel->logRowCount() >= 3; }, 10000));
    w.transferPanel->restartAverage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.transferPanel->hasResult(); }, 10000));

    const zv::audio::SpscRingBuffer& ring = *w.engine.processor.ring;
    const double bufferedSeconds = double(ring.capacity() + w.backlog.queue()->capacity()) /
                                   double(w.engine.actualInputChannels) / double(w.engine.actualSampleRate);
    const std::size_t rowsBefore = w.splPanel->logRowCount();
    // No chunk is analysed for longer than ring and backlog hold, while the
    // window goes on with its ticks.
    std::atomic<bool> held{false};
    std::thread holder([&] {
        w.analysis.between([&] {
            held = true;
            std::this_thread::sleep_for(std::chrono::duration<double>(bufferedSeconds + 2.0));
        });
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.load(); }, 10000));
    const std::uint64_t ticksBefore = w.ticksRun;
    QTest::qWait(int((bufferedSeconds + 1.0) * 1000));
    EXPECT_GT(w.ticksRun, ticksBefore + 10) << "the window waited for the analysis";
    holder.join();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return w.lostBlocks > 0 && !w.lossMarksWaiting() && w.backlog.queue()->readAvailable() == 0; }, 30000))
        << "lost " << w.lostBlocks;
    EXPECT_GT(w.lostMs, 1000.0);
    // The log goes on past the gap: the interval that holds it (still open
    // here) closes, and two more after it.
    const std::size_t rowsAtGap = w.splPanel->logRowCount();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.splPanel->logRowCount() >= rowsAtGap + 3; }, 10000));

    const QList<StoredTrace> traces = w.transferPanel->captureTraces(QStringLiteral("Held"));
    ASSERT_EQ(traces.size(), 1);
    EXPECT_EQ(traces[0].audioLost.blocks, w.lostBlocks);
    EXPECT_DOUBLE_EQ(traces[0].audioLost.ms, w.lostMs);
    EXPECT_LE(traces[0].audioLost.driverBlocks, w.dropoutBlocks);

    const QString id = w.splPanel->logId;
    const quint64 lostBlocks = w.lostBlocks;
    const double lostMs = w.lostMs;
    ASSERT_TRUE(w.splPanel->stopLog());
    w.stopMeasurement();
    StoredSplLog stored;
    QString error;
    ASSERT_TRUE(readSplLog(splLogFolder() + "/" + id + ".zvspl", &stored, &error)) << error.toStdString();
    // One interval holds the gap: after the rows logged before the hold and
    // the buffered audio, not at the first row nor the last.
    std::vector<std::size_t> marked;
    for (std::size_t r = 0; r < stored.log.rows.size(); ++r)
        if (stored.log.rows[r].lost.blocks > 0)
            marked.push_back(r);
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_GE(marked[0], rowsBefore + std::size_t(bufferedSeconds) - 2);
    EXPECT_LT(marked[0] + 2, stored.log.rows.size());
    EXPECT_EQ(stored.log.rows[marked[0]].lost.blocks, lostBlocks);
    EXPECT_NEAR(stored.log.rows[marked[0]].lost.ms, lostMs, 0.05);
}
