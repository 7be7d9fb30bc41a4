// The sound level screen on a JACK server with the dummy driver: a 1 kHz sine
// wired from an output back into a mic input, the engine's ring drained into
// feed as the main window does, and a log recorded meanwhile read back.
#include "app/soundlevel/spl_log_file.h"
#include "audio/audio_engine.h"
#include "audio/signal_generator.h"
#include "audio/test_engine_jack.h"
#include "spl_panel_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

using namespace zv::app;
using namespace std::chrono_literals;

namespace {

// The main window's tick: the ring in chunks of at most 4096 frames, every 33 ms.
void pump(zv::audio::AudioEngine& engine, SplPanel& panel, std::chrono::milliseconds duration)
{
    const unsigned channels = engine.processor.inputChannels;
    std::vector<float> chunk(4096 * channels);
    const auto until = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < until) {
        std::size_t n;
        while ((n = engine.processor.ring->read(chunk.data(), chunk.size())) > 0)
            panel.feed(chunk.data(), n / channels);
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(33ms);
    }
}

} // namespace

TEST(SplPanelJack, LoopedBackSineReadsItsLevel)
{
    ZV_PRIVATE_JACK(server, 2, 2);
    zv::test::clearSplSettings();
    QSettings().setValue(QStringLiteral("spl/meters"),
                         QStringList{QStringLiteral("0,0,1,0,0"), QStringLiteral("0,2,0,0,0"), QStringLiteral("1,0,1,0,0")});
    SplPanel panel;
    panel.show();
    zv::audio::AudioEngine engine;
    zv::audio::SignalGenerator& gen = engine.processor.generator;
    gen.signal.exchange(zv::audio::SineWave);
    gen.setFrequency(1000.0f);
    gen.setLevel(float(20.0 * std::log10(0.5)));
    gen.outputMask.exchange(1);
    gen.running.exchange(true);
    std::string error;
    ASSERT_EQ(engine.start({"jack", "system", "system", 48000, 512}, &error), zv::audio::Ok) << error;
    ASSERT_TRUE(server.connect("Orvane:outport 0", "Orvane:inport 0"));
    QList<ChannelInfo> inputs{zv::test::micInput(0, QStringLiteral("FOH"))};
    panel.deviceName = QStringLiteral("JACK dummy");
    panel.setChannels(inputs, engine.actualSampleRate, int(engine.processor.inputChannels));

    // Past the generator's ramp, then statistics from a clean start.
    pump(engine, panel, 3000ms);
    panel.resetButton->click();
    pump(engine, panel, 1000ms);
    const int slot = panel.meterInputs[0].slot;
    const double laf = panel.model.lock()->levelMeter.value(slot, {zv::analysis::Fast, zv::analysis::A, 0});
    const double peak = panel.model.lock()->levelMeter.value(slot, {zv::analysis::Peak, zv::analysis::Z, 0});
    EXPECT_NEAR(laf, -6.02, 0.05);
    EXPECT_NEAR(peak - laf, 3.01, 0.05);
    EXPECT_EQ(panel.tiles[0]->valueLabel->text(), QStringLiteral("-6.0"));
    EXPECT_EQ(panel.tiles[0]->unitLabel->text(), QStringLiteral("dBFS"));
    EXPECT_EQ(panel.tiles[2]->captionLabel->text(), QStringLiteral("Not a measurement mic now"));

    // Calibrated: 0.0501 of full scale at an offset of 120 dB is 94 dB SPL.
    gen.setLevel(float(20.0 * std::log10(0.0501)));
    inputs[0].splOffset = 120.0;
    panel.setChannels(inputs, engine.actualSampleRate, int(engine.processor.inputChannels));
    pump(engine, panel, 1000ms);
    ASSERT_TRUE(panel.startLog());
    pump(engine, panel, 3500ms);
    EXPECT_EQ(panel.tiles[0]->valueLabel->text(), QStringLiteral("94.0"));
    EXPECT_EQ(panel.tiles[0]->unitLabel->text(), QStringLiteral("dB SPL"));
    EXPECT_EQ(panel.tiles[2]->valueLabel->text(), QStringLiteral("—")) << "input 2 is not measured";
    const QString id = panel.logId;
    EXPECT_TRUE(panel.stopLog());
    engine.stop();

    StoredSplLog back;
    QString readError;
    ASSERT_TRUE(readSplLog(splLogFolder() + QLatin1Char('/') + id + QStringLiteral(".zvspl"), &back, &readError))
        << readError.toStdString();
    EXPECT_EQ(back.device, QStringLiteral("JACK dummy"));
    ASSERT_GE(back.log.rows.size(), 3u);
    for (std::size_t r = 0; r + 1 < back.log.rows.size(); ++r) // the last row is partial
        EXPECT_NEAR(back.log.rows[r].values[0].leq[zv::analysis::A], -26.0, 0.05) << r;
    EXPECT_NEAR(back.log.channels[0].offsetDb, 120.0, 1e-9);
    QFile::remove(splLogFolder() + QLatin1Char('/') + id + QStringLiteral(".zvspl"));
}
