// Start, stop, the tick and the message rules of the main window, against
// the scripted audio system (the cases no JACK server can produce).

#include "window_fixture.h"

#include "app/mics/mic_library.h"
#include "app/mics/mic_profile.h"
#include "app/soundlevel/spl_log_file.h"
#include "app/soundlevel/spl_panel.h"
#include "app/spectrum/rta_panel.h"
#include "app/spectrum/transfer_panel.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLocale>
#include <QJsonDocument>
#include <QTest>
#include <QToolButton>

#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>

using namespace zv::app;
using zv::test::FakeWindow;

namespace {

const QString kRule4 = "The audio interface stopped working. It may have been disconnected.";

} // namespace

TEST_F(FakeWindow, StartMeasuresTheStoredDeviceAndStopResetsEverything)
{
    MainWindow& w = make();
    w.startMeasurement();
    ASSERT_TRUE(w.engine.isRunning());
    EXPECT_EQ(w.status, 0);
    EXPECT_EQ(w.measureButton->text(), QString("■  Stop"));
    EXPECT_TRUE(w.measureButton->isChecked());
    EXPECT_TRUE(w.deviceLabel->text().endsWith("48 kHz  ·  buffer 256")) << w.deviceLabel->text().toStdString();
    EXPECT_EQ(w.usedInputs, (QList<int>{0, 1, 2}));
    ASSERT_EQ(w.channelPanel->cards().size(), 3);

    block(0.5f);
    w.pumpAudio();
    EXPECT_NEAR(w.channelPanel->cards()[0].meter->peak(), 20 * std::log10(0.5), 0.2);
    EXPECT_EQ(w.lastSignalAt[0], t);

    w.stopMeasurement();
    EXPECT_FALSE(w.engine.isRunning());
    EXPECT_EQ(w.measureButton->text(), QString("▶  Measure"));
    EXPECT_EQ(w.deviceLabel->text(), QString("Measurement is stopped."));
    EXPECT_LE(w.channelPanel->cards()[0].meter->peak(), -60.0f); // back at the floor
    w.stopMeasurement(); // safe twice
}

TEST_F(FakeWindow, ADeadStreamIsReportedAndMeasureAgainMeasures)
{
    MainWindow& w = make();
    w.startMeasurement();
    ASSERT_TRUE(w.engine.isRunning());
    rt.live->vanish(); // the server went away without a word
    w.pumpAudio();
    EXPECT_EQ(w.status, 3);
    EXPECT_FALSE(w.refreshTimer->isActive());
    EXPECT_EQ(message(), kRule4);
    EXPECT_EQ(w.messageButton->text(), QString("Measure again"));
    EXPECT_FALSE(w.messageButton->isHidden());
    w.pumpAudio(); // stays said, nothing breaks
    EXPECT_EQ(message(), kRule4);

    w.messageAction();
    EXPECT_TRUE(w.engine.isRunning());
    EXPECT_EQ(w.status, 0);
    block(0.25f);
    w.pumpAudio();
    EXPECT_GT(w.channelPanel->cards()[0].meter->peak(), -13.0f);
}

TEST_F(FakeWindow, AFailedAsioStreamRestartsOnceInFiveSeconds)
{
    storeDevice("asio", "Interface A", "Interface A");
    AudioSettings::saveInputs("Interface A", {{QString(), RoleMeasurementMic, {}}});
    MainWindow& w = make();
    w.startMeasurement();
    ASSERT_TRUE(w.engine.isRunning());
    const int hosts = rt.hostsCreated;

    w.engine.errorFlag.store(true);
    w.pumpAudio();
    EXPECT_TRUE(w.engine.isRunning()); // restarted at once
    EXPECT_EQ(w.status, 0);
    EXPECT_EQ(rt.hostsCreated, hosts + 1);

    t += 3000; // the second failure within 5 s is reported instead
    w.engine.errorFlag.store(true);
    w.pumpAudio();
    EXPECT_FALSE(w.engine.isRunning());
    EXPECT_EQ(w.status, 3);
    EXPECT_EQ(message(), kRule4);
}

TEST_F(FakeWindow, StartFailuresSayWhatIsWrong)
{
    struct Case {
        const char* api;
        const char* in;
        const char* out;
        int status;
        QString text;
    };
    const QString notFound = "The audio interface \"UMC\" was not found. Connect it, or choose another one.";
    const Case cases[] = {
        {"jack", "UMC", "Box", 2, notFound},
        {"jack", "", "UMC", 2, notFound},
        {"jack", "Box", "Box", 0, QString()},
    };
    for (const Case& c : cases) {
        storeDevice(c.api, c.in, c.out);
        MainWindow& w = make();
        w.startMeasurement();
        EXPECT_EQ(w.status, c.status) << c.in;
        EXPECT_EQ(message().section('\n', 0, 0), c.text) << c.in;
        if (c.status != 0) {
            EXPECT_EQ(w.messageButton->text(), QString("I/O setup…"));
            EXPECT_EQ(w.messageButtonAction, 1);
            EXPECT_TRUE(w.refreshTimer->isActive()); // the tick keeps the message current
        }
    }
}

TEST_F(FakeWindow, TheStatusRulesKeepOutsideTextAsItIs)
{
    MainWindow& w = make();
    struct Case {
        int status;
        QString api, in, out, detail;
        QString text;
    };
    const Case cases[] = {
        {1, "jack", "Box", "Box", "",
         "The audio interface could not be opened. Check that it is connected and not used by another program, or "
         "choose another one."},
        {1, "jack", "Box", "Box", "<b>busy</b> %1",
         "The audio interface could not be opened. Check that it is connected and not used by another program, or "
         "choose another one.\n<b>busy</b> %1"},
        {2, "", "Box", "Box", "", "No audio interface was found. Connect one and check that its driver is installed."},
        {2, "jack", "", "", "", "No audio interface was found. Connect one and check that its driver is installed."},
        {4, "jack", "In %2 <i>x</i>", "Out %1", "",
         "The input \"In %2 <i>x</i>\" and the output \"Out %1\" are different devices. Choose the same device for "
         "both in I/O setup: two devices run on different word clocks, and the measurement would drift."},
    };
    for (const Case& c : cases) {
        w.status = c.status;
        w.audio.api = c.api;
        w.audio.inputDevice = c.in;
        w.audio.outputDevice = c.out;
        w.statusDetail = c.detail;
        w.updateMessageBar();
        EXPECT_EQ(message(), c.text);
        EXPECT_EQ(w.messageLabel->textFormat(), Qt::PlainText);
        EXPECT_EQ(w.messageButtonAction, 1);
        EXPECT_TRUE(w.deviceLabel->isHidden());
    }
    EXPECT_EQ(w.deviceLabel->textFormat(), Qt::PlainText);
}

TEST_F(FakeWindow, MessagePrioritiesFollowTheClock)
{
    MainWindow& w = make();
    w.startMeasurement();
    ASSERT_TRUE(w.engine.isRunning());
    const qint64 start = t;
    const QString noSound = "No sound from In 1 (measurement mic). Check the cable, the input number, the input gain "
                            "and phantom power (48V) if your microphone needs it.";
    const QString clipping = "In 2 is clipping (too loud). Turn the input gain down on your audio interface.";
    const QString dropouts = "Audio dropouts happened. If this repeats, choose a larger buffer size in I/O setup.";
    const QString pausedText = "Display paused: the graphs and values stay as they are. The measurement goes on "
                               "(Leq and sound level logs keep counting). Press ▶ Resume to see it live again.";

    // Nothing is said about silent microphones for the first 3 s.
    t = start + 2900;
    w.updateMessageBar();
    EXPECT_EQ(message(), QString());
    EXPECT_FALSE(w.deviceLabel->isHidden());

    // The reference clips while mic 1 is silent: clipping wins, then the silence shows.
    t = start + 4000;
    w.lastSignalAt[2] = t;
    w.lastClipAt[1] = t;
    w.updateMessageBar();
    EXPECT_EQ(message(), clipping);
    EXPECT_TRUE(w.messageButton->isHidden());
    t += 1999;
    w.updateMessageBar();
    EXPECT_EQ(message(), clipping);
    t += 1;
    w.lastSignalAt[2] = t;
    w.updateMessageBar();
    EXPECT_EQ(message(), noSound);

    // A dropout shows for 5 s, also while paused; then the paused text.
    w.lastSignalAt[0] = w.lastSignalAt[2] = t;
    w.lastDropoutAt = t;
    w.pauseButton->click();
    EXPECT_TRUE(w.paused);
    EXPECT_EQ(message(), dropouts);
    t += 4999;
    w.lastSignalAt[0] = w.lastSignalAt[2] = t;
    w.updateMessageBar();
    EXPECT_EQ(message(), dropouts);
    t += 1;
    w.updateMessageBar();
    EXPECT_EQ(message(), pausedText);

    // A snapshot note shows over everything but the status rules, even while paused.
    w.snapshotNote = "Snapshot kept";
    w.snapshotNoteUntil = t + 100;
    w.updateMessageBar();
    EXPECT_EQ(message(), QString("Snapshot kept"));
    t += 100;
    w.updateMessageBar();
    EXPECT_EQ(message(), pausedText);

    // Stopping ends the pause, so the next start is live.
    w.stopMeasurement();
    EXPECT_FALSE(w.paused);
    EXPECT_EQ(message(), QString());
}

TEST_F(FakeWindow, DropoutsInTheFirstSecondAreIgnored)
{
    MainWindow& w = make();
    w.startMeasurement();
    const qint64 start = t;
    t = start + 500;
    w.engine.processor.statusCount.fetch_add(1);
    w.pumpAudio();
    EXPECT_EQ(w.lastDropoutAt, -1);
    t = start + 1500;
    w.engine.processor.statusCount.fetch_add(1);
    w.pumpAudio();
    EXPECT_EQ(w.lastDropoutAt, t);
}

TEST_F(FakeWindow, ChannelInfosCarryTheMicrophoneNormalisedAt1kHz)
{
    MicLibrary library;
    MicProfile corrected;
    corrected.name = "M30";
    corrected.method = MicCalibrationMethod::Maker;
    corrected.response = {{100, 1.5}, {1000, 2.0}, {10000, 5.0}};
    QString error;
    const QString withResponse = library.save(corrected, &error);
    ASSERT_FALSE(withResponse.isEmpty()) << error.toStdString();
    MicProfile plain = corrected;
    plain.name = "Plain";
    plain.method = MicCalibrationMethod::None;
    const QString noMethod = library.save(plain, &error);
    ASSERT_FALSE(noMethod.isEmpty());
    InputCalibration cal;
    cal.mic = withResponse;
    cal.splOffset = 120.5;
    cal.splMethod = SplCalibrator;
    cal.splDate = QDateTime::currentDateTimeUtc();
    AudioSettings::saveInputCalibration("Box", 0, cal);
    InputCalibration other;
    other.mic = noMethod;
    AudioSettings::saveInputCalibration("Box", 2, other);

    MainWindow& w = make();
    w.startMeasurement();
    const QList<ChannelInfo> list = w.channelInfos();
    ASSERT_EQ(list.size(), 3);
    ASSERT_TRUE(list[0].correction);
    EXPECT_NEAR(list[0].correction->gainDb(1000), 0.0, 1e-9);
    EXPECT_NEAR(list[0].correction->gainDb(10000), 3.0, 1e-9);
    EXPECT_EQ(list[0].micName, QString("M30"));
    EXPECT_EQ(list[0].splOffset, 120.5);
    EXPECT_EQ(list[0].calibrationText,
              MicProfile::methodLabel(MicCalibrationMethod::Maker) + " · " + AudioSettings::splMethodName(SplCalibrator));
    EXPECT_EQ(list[1].role, RoleReference);
    EXPECT_TRUE(list[1].calibrationText.isEmpty());
    EXPECT_FALSE(list[1].correction);
    EXPECT_FALSE(list[2].correction);
    EXPECT_TRUE(std::isnan(list[2].splOffset));
    EXPECT_EQ(list[2].calibrationText, QString("Response not corrected · SPL not calibrated"));
    // Each call makes its own correction objects.
    EXPECT_NE(w.channelInfos()[0].correction.get(), list[0].correction.get());
}

TEST_F(FakeWindow, ARefreshAfterADialogKeepsARunningLog)
{
    MainWindow& w = make();
    w.startMeasurement();
    for (int i = 0; i < 5; ++i) {
        block(0.1f, 4800);
        t += 100;
        w.pumpAudio();
    }
    ASSERT_TRUE(w.splPanel->startLog());
    block(0.1f, 4800);
    w.pumpAudio();

    w.refreshChannels(); // what the microphone dialog does when it closes, even cancelled
    EXPECT_TRUE(w.splPanel->isLogging());

    // A new SPL calibration changes what is metered: now the screen gets the new list.
    InputCalibration cal;
    cal.splOffset = 100.0;
    cal.splMethod = SplCalibrator;
    cal.splDate = QDateTime::currentDateTimeUtc();
    AudioSettings::saveInputCalibration("Box", 0, cal);
    w.refreshChannels();
    EXPECT_FALSE(w.splPanel->isLogging());
}

TEST_F(FakeWindow, PausedFeedsOnlyTheScreensThatKeepCounting)
{
    MainWindow& w = make();
    w.startMeasurement();
    w.pauseButton->click();
    ASSERT_TRUE(w.paused);
    const bool before = w.rtaPanel->hasResult();
    for (int i = 0; i < 10; ++i) {
        block(0.3f, 4800);
        t += 100;
        w.pumpAudio();
    }
    EXPECT_EQ(w.rtaPanel->hasResult(), before); // the spectrum is frozen
    EXPECT_TRUE(w.splPanel->hasResult());       // Leq keeps counting
    EXPECT_EQ(w.engine.processor.ring->readAvailable(), 0u);
}

TEST_F(FakeWindow, CancellingTheFirstRunWizardStillStartsMeasuring)
{
    QSettings().setValue("ui/firstRunDone", false);
    MainWindow& w = make();
    bool wizardShown = false;
    QTimer::singleShot(50, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            wizardShown = modal->objectName() == "firstRunWizard";
            static_cast<QDialog*>(modal)->reject();
        }
    });
    w.afterShow();
    EXPECT_TRUE(wizardShown);
    EXPECT_TRUE(AudioSettings::firstRunDone());
    EXPECT_TRUE(w.engine.isRunning());
    EXPECT_EQ(w.status, 0);
    // Once done, the next window measures at once.
    MainWindow& again = make();
    again.afterShow();
    EXPECT_TRUE(again.engine.isRunning());
}

// The analysis falling behind by more than the ring and the backlog: the
// blocks that did not fit are counted and said with their length at the next tick.
TEST_F(FakeWindow, InputTheRingHadNoRoomForIsToldWithHowMuch)
{
    MainWindow& w = make();
    w.startMeasurement();
    ASSERT_TRUE(w.engine.isRunning());
    ASSERT_TRUE(w.backlog.isRunning());
    const zv::audio::SpscRingBuffer& ring = *w.engine.processor.ring;
    const unsigned ch = w.engine.actualInputChannels;
    // No tick runs while the blocks arrive: ring and backlog fill, then the ring refuses.
    const std::size_t room = ring.capacity() + w.backlog.queue()->capacity();
    const std::size_t blocks = room / (std::size_t(ch) * 1600) + 20;
    for (std::size_t b = 0; b < blocks; ++b)
        block(0.2f);
    // The backlog's thread may still be moving the last of it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::uint64_t dropped = ring.droppedBlocks();
    ASSERT_GE(dropped, 19u);
    EXPECT_EQ(ring.droppedSamples(), dropped * 1600 * ch);
    t += 33;
    w.pumpAudio();
    EXPECT_EQ(w.lostBlocks, dropped);
    EXPECT_DOUBLE_EQ(w.lostMs, double(dropped) * 1600 / 48.0);
    EXPECT_EQ(message(), QString("Input audio was lost since the start: %1 ms (blocks lost: %2) did not fit the "
                                 "input buffer because the analysis fell behind. Results that span that time miss "
                                 "this audio.")
                             .arg(QLocale().toString(w.lostMs, 'f', 0))
                             .arg(dropped));
    // Later ticks drain what waits while audio flows again (a stream that
    // delivers nothing for long counts as dead), and the count stays.
    for (int k = 0; k < 400 && (ring.readAvailable() > 0 || w.backlog.queue()->readAvailable() > 0); ++k) {
        block(0.2f);
        t += 33;
        w.pumpAudio();
        ASSERT_TRUE(w.backlog.isRunning()) << w.status;
    }
    EXPECT_EQ(ring.droppedBlocks(), dropped);
    EXPECT_EQ(w.lostBlocks, dropped);
    // Snapshots and reports made now carry the loss in their conditions.
    EXPECT_TRUE(w.measurementConditions().contains(
        QString("Input audio lost since the start: %1 ms (blocks: %2). Results that span that time miss it.")
            .arg(QLocale().toString(w.lostMs, 'f', 0))
            .arg(dropped)))
        << w.measurementConditions().join("\n").toStdString();

    // A new start counts anew.
    w.stopMeasurement();
    w.startMeasurement();
    EXPECT_EQ(w.lostBlocks, 0u);
    EXPECT_EQ(w.lostMs, 0.0);
    EXPECT_EQ(w.lastLossAt, -1);
}

// The same overflow under a running log and an average: the log marks the
// interval the gap falls in (after the audio that waited in the buffers), and
// a capture made after it carries the loss; a restarted average does not.
TEST_F(FakeWindow, TheLogIntervalAndTheCaptureThatSpanTheLostAudioCarryIt)
{
    MainWindow& w = make();
    w.startMeasurement();
    ASSERT_TRUE(w.engine.isRunning());
    const unsigned ch = w.engine.actualInputChannels;
    std::mt19937 rng(7);
    std::normal_distribution<float> noise(0.0f, 0.1f);
    auto noiseBlock = [&] {
        std::vector<float> in(std::size_t(1600) * ch), out(std::size_t(1600) * 4, 0.0f);
        for (float& x : in)
            x = noise(rng);
        rt.live->runBlock(in.data(), out.data(), 1600);
    };
    auto tick = [&] {
        t += 33;
        w.pumpAudio();
    };
    for (int k = 0; k < 30; ++k) { // one second: the meters are past their warm-up
        noiseBlock();
        tick();
    }
    w.splPanel->logIntervalCombo->setCurrentIndex(0); // 1 s rows
    ASSERT_TRUE(w.splPanel->startLog());
    const zv::audio::SpscRingBuffer& ring = *w.engine.processor.ring;
    const std::size_t room = ring.capacity() + w.backlog.queue()->capacity();
    const std::size_t roomBlocks = room / (std::size_t(ch) * 1600);
    // Logged before the overflow: chosen so the gap falls mid-row.
    const std::size_t before = 30 * 3 + 15 - roomBlocks % 30 + 30;
    for (std::size_t k = 0; k < before; ++k) {
        noiseBlock();
        tick();
    }
    for (std::size_t b = 0; b < roomBlocks + 20; ++b)
        noiseBlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::uint64_t dropped = ring.droppedBlocks();
    ASSERT_GE(dropped, 19u);
    const std::uint64_t accepted = roomBlocks + 20 - dropped;
    tick(); // room again before more audio comes
    for (int k = 0; k < 400 && (k < 40 || ring.readAvailable() > 0 || w.backlog.queue()->readAvailable() > 0); ++k) {
        noiseBlock();
        tick();
    }
    ASSERT_EQ(ring.droppedBlocks(), dropped);
    ASSERT_FALSE(w.lossMarksWaiting()) << "the analysis reached the gap";

    const auto traces = w.transferPanel->captureTraces(QStringLiteral("Over the gap"));
    ASSERT_EQ(traces.size(), 2);
    for (const auto& trace : traces) {
        EXPECT_EQ(trace.audioLost.blocks, dropped);
        EXPECT_DOUBLE_EQ(trace.audioLost.ms, w.lostMs);
    }
    w.transferPanel->restartAverage();
    for (int k = 0; k < 10; ++k) {
        noiseBlock();
        tick();
    }
    EXPECT_FALSE(w.transferPanel->captureTraces(QStringLiteral("After")).value(0).audioLost.any());

    const QString id = w.splPanel->logId;
    ASSERT_TRUE(w.splPanel->stopLog());
    StoredSplLog stored;
    QString error;
    ASSERT_TRUE(readSplLog(splLogFolder() + "/" + id + ".zvspl", &stored, &error)) << error.toStdString();
    // Rows of 30 blocks of 1600 frames; the gap follows the blocks taken before it.
    const std::size_t gapRow = std::size_t((before + accepted) / 30);
    ASSERT_GT(stored.log.rows.size(), gapRow + 1);
    for (std::size_t r = 0; r < stored.log.rows.size(); ++r) {
        const zv::analysis::AudioLoss& lost = stored.log.rows[r].lost;
        if (r == gapRow) {
            EXPECT_EQ(lost.blocks, dropped) << "row " << r;
            EXPECT_NEAR(lost.ms, w.lostMs, 0.05) << "row " << r;
        } else {
            EXPECT_FALSE(lost.any()) << "row " << r << " of " << stored.log.rows.size() << ", gap in row " << gapRow;
        }
    }
}

TEST_F(FakeWindow, DriverDropoutsAreToldWithTheBlocksFlagged)
{
    MainWindow& w = make();
    w.startMeasurement();
    const qint64 start = t;
    t = start + 1500;
    for (unsigned k = 0; k < 3; ++k) {
        std::vector<float> in(std::size_t(1600) * w.engine.actualInputChannels, 0.2f), out(1600 * 4, 0.0f);
        rt.live->runBlock(in.data(), out.data(), 1600, k == 1 ? 2u : 1u); // an input overflow, an output underrun
    }
    w.lastSignalAt.fill(t);
    w.pumpAudio();
    EXPECT_EQ(w.dropoutBlocks, 3u);
    EXPECT_EQ(message(), QString("Audio dropouts happened (blocks the audio interface flagged since the start: 3). "
                                 "If this repeats, choose a larger buffer size in I/O setup."));
    EXPECT_EQ(w.measurementConditions().last(),
              QString("Blocks the audio interface flagged as dropouts since the start: 3."));
    EXPECT_TRUE(w.measurementConditions().filter("Input audio lost").isEmpty());
}

// Many chunks in one tick make one set of curves, and only where they are seen.
TEST_F(FakeWindow, EachShownScreenPaintsOncePerTickAndAHiddenOneNotAtAll)
{
    MainWindow& w = make();
    w.showScreen(0);
    w.show();
    w.startMeasurement();
    int painted = 0;
    QObject::connect(w.rtaPanel, &RtaPanel::spectrumUpdated, [&painted] { ++painted; });
    auto tick = [&](int chunks) {
        for (int k = 0; k < chunks; ++k)
            block(0.3f, 4096);
        t += 33;
        w.pumpAudio();
    };
    tick(12); // the analysers fill
    ASSERT_TRUE(w.rtaPanel->hasResult());
    painted = 0;
    tick(4);
    EXPECT_EQ(painted, 1);
    EXPECT_FALSE(w.rtaPanel->isPaintDue());
    ASSERT_FALSE(w.rtaPanel->shownTraces.isEmpty());

    // On the sound level screen the analyser analyses but does not paint.
    w.showScreen(2);
    painted = 0;
    const auto framesBefore = w.rtaPanel->model.lock()->spectrum.analyzers.front().averager.frames;
    tick(4);
    EXPECT_EQ(painted, 0);
    EXPECT_TRUE(w.rtaPanel->isPaintDue());
    EXPECT_GT(w.rtaPanel->model.lock()->spectrum.analyzers.front().averager.frames, framesBefore);
    // Shown again, it paints at the next tick.
    w.showScreen(0);
    t += 33;
    w.pumpAudio();
    EXPECT_EQ(painted, 1);
    EXPECT_FALSE(w.rtaPanel->isPaintDue());
}

// Every screen live while the audio comes from a thread of its own, in real
// time as a server plays it, analysed on the analysis thread while the window
// paints, switches screens, polls, captures and reports: every block reaches
// the screens, and the threads share only the rings and the screens' locks.
TEST_F(FakeWindow, EveryScreenLiveWhileAudioArrivesFromItsOwnThread)
{
    threadedAnalysis = true;
    MainWindow& w = make();
    w.show();
    w.startMeasurement();
    ASSERT_TRUE(w.engine.isRunning());
    ASSERT_TRUE(w.analysis.isRunning());
    w.rtaPanel->spectrogramButton->setChecked(true);
    w.transferPanel->setAutoDelay(true);
    const unsigned ch = w.engine.actualInputChannels;
    constexpr unsigned kFrames = 256;
    constexpr int kBlocks = 375; // 2 s at 48 kHz
    std::atomic<bool> done{false};
    std::thread audio([&] {
        std::vector<float> in(std::size_t(kFrames) * ch), out(std::size_t(kFrames) * 4, 0.0f);
        std::minstd_rand rng(7);
        std::uniform_real_distribution<float> u(-0.3f, 0.3f);
        auto due = std::chrono::steady_clock::now();
        for (int b = 0; b < kBlocks; ++b) {
            for (unsigned f = 0; f < kFrames; ++f) {
                const float n = u(rng);
                for (unsigned c = 0; c < ch; ++c)
                    in[std::size_t(f) * ch + c] = c == 3 ? 0.0f : n;
            }
            rt.live->runBlock(in.data(), out.data(), kFrames);
            due += std::chrono::microseconds(kFrames * 1000000 / 48000);
            std::this_thread::sleep_until(due);
        }
        done.store(true);
    });
    const std::size_t before = w.splPanel->blocksSinceReset();
    int ticks = 0, polled = 0;
    int captured = 0;
    while (!done.load() && ticks < 2000) {
        t += 33;
        w.pumpAudio();
        polled += w.remoteState().isEmpty() ? 0 : 1; // a phone polling
        if (ticks % 8 == 0)
            w.showScreen(ticks / 8 % 5);
        if (ticks % 10 == 5) {
            w.paintScreensDue(); // what a snapshot or a report does first
            captured += int(w.transferPanel->captureTraces(QStringLiteral("Live")).size());
            (void)w.rtaPanel->bandTables();
        }
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ++ticks;
    }
    audio.join();
    // The analysis catches up on its own; the ticks hand over what it made.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.analysis.framesAnalysed() == std::uint64_t(kBlocks) * kFrames; }, 30000))
        << w.analysis.framesAnalysed();
    for (int k = 0; k < 5; ++k) {
        t += 33;
        w.pumpAudio();
    }
    captured += int(w.transferPanel->captureTraces(QStringLiteral("Live")).size());
    EXPECT_GT(captured, 0);
    EXPECT_EQ(w.engine.processor.ring->droppedBlocks(), 0u);
    EXPECT_EQ(w.lostBlocks, 0u);
    EXPECT_EQ(w.backlog.queue()->readAvailable(), 0u);
    EXPECT_EQ(w.engine.processor.ring->readAvailable(), 0u);
    // Every 100 ms block of the 2 s was metered (counted after the meters' warm-up).
    EXPECT_EQ(w.splPanel->blocksSinceReset() - before, 20u - zv::analysis::LevelMeter::kWarmBlocks);
    EXPECT_TRUE(w.rtaPanel->hasResult());
    EXPECT_TRUE(w.transferPanel->hasResult());
    EXPECT_FALSE(w.rtaPanel->shownTraces.isEmpty());
    EXPECT_EQ(polled, ticks);
    w.stopMeasurement();
}

// The same audio in the same chunks gives the same results whether the tick
// analyses it or the analysis thread does: every screen's numbers as the web
// viewer gets them, the delays found among them.
TEST_F(FakeWindow, TheAnalysisThreadGivesTheTicksResultsBitForBit)
{
    constexpr unsigned kFrames = 4096; // one chunk each
    constexpr int kBlocks = 70;        // 6 s at 48 kHz
    auto run = [&](bool threaded) {
        threadedAnalysis = threaded;
        MainWindow& w = make();
        w.show();
        w.startMeasurement();
        EXPECT_TRUE(w.engine.isRunning());
        EXPECT_EQ(w.analysis.isRunning(), threaded);
        w.rtaPanel->spectrogramButton->setChecked(true);
        w.transferPanel->setAutoDelay(true);
        const unsigned ch = w.engine.actualInputChannels;
        std::vector<float> in(std::size_t(kFrames) * ch), out(std::size_t(kFrames) * 4, 0.0f);
        std::minstd_rand rng(11);
        std::uniform_real_distribution<float> u(-0.3f, 0.3f);
        std::vector<float> history(48, 0.0f); // the mics hear the reference 1 ms late
        for (int b = 0; b < kBlocks; ++b) {
            for (unsigned f = 0; f < kFrames; ++f) {
                const float n = u(rng);
                const float late = history.front();
                history.erase(history.begin());
                history.push_back(n);
                float* frame = &in[std::size_t(f) * ch];
                frame[0] = late;
                frame[1] = n;
                frame[2] = 0.5f * late;
                frame[3] = 0.0f;
            }
            rt.live->runBlock(in.data(), out.data(), kFrames);
            if (threaded) {
                const std::uint64_t want = std::uint64_t(b + 1) * kFrames;
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                while (w.analysis.framesAnalysed() < want && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                EXPECT_EQ(w.analysis.framesAnalysed(), want);
            }
            t += 85;
            w.pumpAudio();
        }
        const QByteArray state = QJsonDocument(w.remoteState()).toJson();
        w.stopMeasurement();
        window.reset();
        return state;
    };
    const QByteArray inTheTick = run(false);
    const QByteArray onItsThread = run(true);
    EXPECT_TRUE(inTheTick.contains("\"transfer\""));
    EXPECT_EQ(inTheTick.toStdString(), onItsThread.toStdString());
}
