// The comparison and the SPL calibration end to end on a JACK server with the
// dummy driver: the engine's stream drained every 33 ms as the main window's
// tick does, the dialogs' own timers running in the event loop.
#include "app/mics/mic_compare_dialog.h"
#include "app/mics/mic_library.h"
#include "app/mics/spl_calibration_dialog.h"
#include "app/setup/audio_settings.h"
#include "app/spectrum/transfer_panel.h"
#include "audio/audio_engine.h"
#include "audio/signal_generator.h"
#include "audio/test_engine_jack.h"
#include "mics_ui_fixtures.h"
#include "modal.h"
#include "spectrum/transfer_fixtures.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QLabel>

#include "support/jack_sine.h"

#include <jack/jack.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>

using namespace zv::app;
using namespace zv::audio;
using zv::test::MicsUiTest;

namespace {

// Drains the ring in chunks of at most 4096 frames into the screen and the
// dialog, with the event loop running in between.
void pump(AudioEngine& engine, TransferPanel* transfer, SplCalibrationDialog* spl, int ms, const std::function<bool()>& done = {})
{
    // The ring counts single floats, not frames: a chunk holds 4096 * channels interleaved
    // samples, and dividing the count of a read by the channels gives the frames that both feeds
    // take.
    const unsigned channels = engine.processor.inputChannels;
    std::vector<float> chunk(4096 * channels);
    QElapsedTimer clock;
    clock.start();
    // An empty `done` is not called, so the loop then lasts the full time. A given one is tested
    // once per pass, after the draining and the events of the pass before.
    while (clock.elapsed() < ms && !(done && done())) {
        std::size_t n;
        // Emptying the ring before the events run means the dialogs' timers see what was captured
        // up to this pass. At 48 kHz a 33 ms pause gathers about 1584 frames, well inside one
        // chunk.
        while ((n = engine.processor.ring->read(chunk.data(), chunk.size())) > 0) {
            const std::size_t frames = n / channels;
            if (transfer)
                transfer->feed(chunk.data(), frames);
            if (spl)
                spl->feed(chunk.data(), frames, static_cast<int>(channels));
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(33));
    }
}

using zv::test::SineClient;

class MicsJack : public MicsUiTest {};

} // namespace

TEST_F(MicsJack, SideBySideComparisonOfTwoWiresIsFlat)
{
    ZV_PRIVATE_JACK(server, 3, 1);
    AudioEngine engine;
    SignalGenerator& gen = engine.processor.generator;
    gen.signal.exchange(PinkNoise);
    gen.setLevel(-20.0f);
    gen.outputMask.exchange(1);
    gen.running.exchange(true);
    std::string error;
    ASSERT_EQ(engine.start({"jack", "system", "system", 48000, 512}, &error), Ok) << error;
    // One output feeds three inputs: input 0 is the reference signal, inputs 1 and 2 play the two
    // microphones. Both get identical samples, so the true difference is 0 dB at every frequency.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(server.connect("Orvane:outport 0", "Orvane:inport " + std::to_string(i)));

    TransferPanel transfer(nullptr);
    transfer.setChannels(zv::test::referenceAndMics(2), 48000, static_cast<int>(engine.processor.inputChannels),
                         QStringLiteral("system"));
    MicLibrary lib;
    lib.reload();
    MicProfile ref = zv::test::micNamed(QStringLiteral("Ref"));
    ref.method = MicCalibrationMethod::Maker;
    // A flat 0 dB response for the reference microphone keeps its correction from adding anything
    // to the expected 0 dB.
    ref.response = {{20, 0, NAN}, {20000, 0, NAN}};
    QString saveError;
    const QString refId = lib.save(ref, &saveError);
    const QString micId = lib.save(zv::test::micNamed(QStringLiteral("Other")), &saveError);

    MicCompareDialog d(&lib, &transfer, {{1, QStringLiteral("Mic 1")}, {2, QStringLiteral("Mic 2")}});
    // Chosen by id, not by row: findData gives -1 for an id the library does not hold, which would
    // leave the combo without a selection.
    d.refCombo->setCurrentIndex(d.refCombo->findData(refId));
    d.micCombo->setCurrentIndex(d.micCombo->findData(micId));
    d.arrangementCombo->setCurrentIndex(1);
    d.show();
    pump(engine, &transfer, nullptr, 1500);
    ASSERT_TRUE(d.measureBothButton->isEnabled());
    d.measureBothButton->click();
    ASSERT_TRUE(d.measuring);
    // The 12 s are an upper limit: the predicate ends the pump soon after the measuring stops, and
    // a timeout shows as `measuring` still set.
    pump(engine, &transfer, nullptr, 12000, [&] { return !d.measuring; });
    engine.stop();
    ASSERT_FALSE(d.measuring);
    ASSERT_TRUE(d.resultReady);
    int checked = 0;
    for (std::size_t i = 0; i < d.result.frequencyHz.size(); ++i) {
        const double f = d.result.frequencyHz[i];
        if (f < 50 || f > 18000)
            continue;
        ASSERT_TRUE(std::isfinite(d.result.db[i])) << f;
        EXPECT_NEAR(d.result.db[i], 0.0, 0.1) << f << " Hz";
        ++checked;
    }
    // Without this count an empty or sparse result would pass, since the loop would have compared
    // nothing.
    EXPECT_GT(checked, 200);
}

TEST_F(MicsJack, CalibratorSineFromASecondClientStoresItsOffset)
{
    ZV_PRIVATE_JACK(server, 2, 1);
    AudioEngine engine;
    std::string error;
    ASSERT_EQ(engine.start({"jack", "system", "system", 48000, 512}, &error), Ok) << error;
    SineClient sine("orvane-sine", 1000, -30);
    ASSERT_TRUE(sine.ok());
    ASSERT_TRUE(server.connect("orvane-sine:out", "Orvane:inport 1"));

    const QString device = QStringLiteral("system");
    SplCalibrationDialog d({{1, QStringLiteral("Mic 1")}}, device, 48000, nullptr);
    QSignalSpy changed(&d, &SplCalibrationDialog::calibrationChanged);
    d.show();
    pump(engine, nullptr, &d, 3500);
    ASSERT_GE(d.history.size(), 30u);
    // The 0 is the place in the dialog's own list, not the input: the sine enters at input 1, the
    // list's first entry, while input 0 stays unconnected.
    EXPECT_NEAR(d.recentLevel(0, 20), -30.0, 0.02);
    EXPECT_TRUE(d.calibrateButton->isEnabled());
    EXPECT_EQ(d.calibratorStatus->text(), QStringLiteral("Steady: ready to calibrate."));
    d.calibrateButton->click();
    engine.stop();
    // Read back from the settings, so this checks what was stored for this device and input, not
    // what the dialog holds.
    const InputCalibration cal = AudioSettings::loadInputCalibration(device, 1);
    // Offset plus measured level is the sound level: 124 + (-30) = 94 dB, the usual level of a 1
    // kHz calibrator.
    EXPECT_NEAR(cal.splOffset, 124.0, 0.02);
    EXPECT_EQ(cal.splMethod, SplCalibrator);
    EXPECT_EQ(changed.count(), 1);
}
