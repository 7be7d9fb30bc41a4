// End to end on a JACK dummy server: the generator panel on the engine's
// generator, OUT1 wired to two mic inputs and OUT2 to a third, and a pump
// that drains the ring into the analyser as the main window's tick does.
#include "app/spectrum/generator_panel.h"
#include "app/spectrum/rta_panel.h"
#include "audio/audio_engine.h"
#include "audio/test_engine_jack.h"
#include "rta_test_support.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSlider>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace zv::test;
using zv::app::GeneratorPanel;
using zv::app::RtaPanel;

namespace {

// Drains the ring into the analyser for `seconds` of audio, in chunks of at
// most 4096 frames, as the main window's tick does.
void pump(zv::audio::AudioEngine& engine, RtaPanel& panel, double seconds)
{
    const unsigned channels = engine.processor.inputChannels;
    std::vector<float> chunk(4096 * channels);
    const std::size_t wanted = static_cast<std::size_t>(seconds * 48000);
    std::size_t got = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (got < wanted && std::chrono::steady_clock::now() < deadline) {
        std::size_t n;
        while ((n = engine.processor.ring->read(chunk.data(), chunk.size())) > 0) {
            panel.feed(chunk.data(), n / channels);
            got += n / channels;
        }
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

TEST(RtaJack, GeneratorToThreeMicsThroughTheEngine)
{
    ZV_PRIVATE_JACK(server, 4, 2);
    QSettings().clear();
    zv::audio::AudioEngine engine;
    std::string error;
    ASSERT_EQ(engine.start({"jack", "system", "system", 48000, 512}, &error), zv::audio::Ok) << error;
    ASSERT_GE(engine.actualInputChannels, 3u);
    ASSERT_GE(engine.actualOutputChannels, 2u);
    ASSERT_TRUE(server.connect("Orvane:outport 0", "Orvane:inport 0"));
    ASSERT_TRUE(server.connect("Orvane:outport 0", "Orvane:inport 1"));
    ASSERT_TRUE(server.connect("Orvane:outport 1", "Orvane:inport 2"));

    GeneratorPanel generator;
    generator.setOutputs(&engine.processor.generator, {QStringLiteral("Out 1"), QStringLiteral("Out 2")}, 3);
    generator.findChild<QSlider*>()->setValue(-20);
    generator.findChild<QPushButton*>(QStringLiteral("generatorRun"))->click();
    ASSERT_TRUE(engine.processor.generator.running.load());

    RtaPanel panel;
    panel.averagingCombo->setCurrentIndex(6); // until reset
    panel.setChannels({mic(0, "M1"), mic(1, "M2"), mic(2, "M3")}, engine.actualSampleRate,
                      int(engine.actualInputChannels));
    // Past the generator's ramp, then a fresh average of 100 s of pink noise.
    pump(engine, panel, 3.0);
    panel.restartButton->click();
    pump(engine, panel, 100.0);
    ASSERT_EQ(panel.shownTraces.size(), 4);
    const auto& average = panel.shownTraces[3];
    ASSERT_EQ(average.name, QStringLiteral("Mic average"));
    for (int k = 0; k < 3; ++k) {
        const auto& t = panel.shownTraces[k];
        const float ref = bandLevel(t, 1000);
        // Pink noise of -20 dBFS over 20 Hz .. 24 kHz: about -35 dBFS per third.
        EXPECT_NEAR(ref, -35.0, 2.0) << k;
        for (std::size_t i = 0; i < t.hz.size(); ++i) {
            if (t.hz[i] < 30 || t.hz[i] > 17000)
                continue;
            EXPECT_NEAR(t.db[i], ref, 0.5) << "input " << k << " at " << t.hz[i] << " Hz";
            EXPECT_NEAR(average.db[i], t.db[i], 0.05) << t.hz[i];
        }
    }

    // A 1 kHz sine at -12 dBFS reads -12.0 dBFS in its band.
    generator.setSignal(zv::audio::SineWave);
    generator.findChild<QSlider*>()->setValue(-12);
    EXPECT_EQ(generator.level(), -12);
    pump(engine, panel, 2.0);
    panel.restartButton->click();
    pump(engine, panel, 3.0);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(bandLevel(panel.shownTraces[k], 1000), -12.0, 0.1) << k;

    // Unticking OUT2 silences the third input only.
    QAction* out2 = nullptr;
    for (QMenu* m : generator.findChildren<QMenu*>())
        if (m->actions().size() == 2)
            out2 = m->actions()[1];
    ASSERT_NE(out2, nullptr);
    out2->trigger();
    EXPECT_EQ(engine.processor.generator.outputMask.load(), 1u);
    pump(engine, panel, 1.0);
    panel.restartButton->click();
    pump(engine, panel, 2.0);
    EXPECT_NEAR(bandLevel(panel.shownTraces[0], 1000), -12.0, 0.1);
    EXPECT_NEAR(bandLevel(panel.shownTraces[1], 1000), -12.0, 0.1);
    EXPECT_LT(bandLevel(panel.shownTraces[2], 1000), -200.0f);

    generator.stop();
    engine.stop();
}
