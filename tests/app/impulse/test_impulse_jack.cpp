// Measurement runs on a JACK server with the dummy driver: the generator's
// output is wired back to a mic input and to the reference input, and the
// test pumps the engine's ring into the screen as the main window does.
#include "support/channels.h"
#include "app/impulse/impulse_panel.h"
#include "app/impulse/waterfall_view.h"
#include "audio/audio_engine.h"
#include "audio/signal_generator.h"
#include "audio/test_engine_jack.h"
#include "impulse_support.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

using namespace zv::app;
using namespace std::chrono_literals;

namespace {

using zv::test::channel;

void choose(ImpulsePanel& panel, const char* name, int data)
{
    auto* box = panel.findChild<QComboBox*>(QString::fromLatin1(name));
    box->setCurrentIndex(box->findData(data));
}

// The main window's pump: the ring in chunks of at most 4096 frames, every 20 ms.
void pump(zv::audio::AudioEngine& engine, ImpulsePanel* panel, std::chrono::milliseconds atMost,
          bool untilNotMeasuring)
{
    const unsigned channels = engine.processor.inputChannels;
    std::vector<float> chunk(4096 * channels);
    const auto until = std::chrono::steady_clock::now() + atMost;
    while (std::chrono::steady_clock::now() < until) {
        std::size_t n;
        while ((n = engine.processor.ring->read(chunk.data(), chunk.size())) > 0)
            if (panel)
                panel->feed(chunk.data(), n / channels);
        QCoreApplication::processEvents();
        if (untilNotMeasuring && panel && panel->state() != ImpulsePanel::Measuring)
            return;
        std::this_thread::sleep_for(20ms);
    }
}

std::size_t peakIndex(const std::vector<float>& x)
{
    std::size_t p = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (std::abs(x[i]) > std::abs(x[p]))
            p = i;
    return p;
}

// Highest minus lowest level of the waterfall's first slice from lowHz to highHz.
double firstSliceSpread(ImpulsePanel& panel, double lowHz, double highHz)
{
    panel.findChild<QComboBox*>(QStringLiteral("impView"))->setCurrentIndex(2);
    const auto& data = panel.findChild<WaterfallView*>(QStringLiteral("impWaterfall"))->data();
    double low = 1e9, high = -1e9;
    for (std::size_t g = 0; !data.levels.empty() && g < data.levels[0].size() && g < data.frequencies.size(); ++g) {
        if (data.frequencies[g] < lowHz || data.frequencies[g] > highHz)
            continue;
        low = std::min(low, double(data.levels[0][g]));
        high = std::max(high, double(data.levels[0][g]));
    }
    return high - low;
}

} // namespace

TEST(ImpulseJack, LoopbackResponsesFollowTheReferenceAndTheGeneratorLevel)
{
    ZV_PRIVATE_JACK(server, 2, 2);
    struct Case {
        const char* name;
        bool reference;
        float levelDb;
        std::size_t peakLow, peakHigh;
        QString message;
    };
    const Case cases[] = {
        {"with the reference: latency cancels", true, -12.0f, 0, 0, ""},
        {"against the stimulus: the level shows", false, -12.0f, 480, 486, ""},
        {"at 0 dBFS the input overloads", false, 0.0f, 480, 486,
         "The input was overloaded during the sweep: turn the generator or the input gain down and measure again."},
    };
    zv::audio::AudioEngine engine;
    zv::audio::SignalGenerator& generator = engine.processor.generator;
    generator.outputMask.exchange(1);
    std::string error;
    ASSERT_EQ(engine.start({"jack", "system", "system", 48000, 512}, &error), zv::audio::Ok) << error;
    ASSERT_TRUE(server.connect("Orvane:outport 0", "Orvane:inport 0"));
    ASSERT_TRUE(server.connect("Orvane:outport 0", "Orvane:inport 1"));
    pump(engine, nullptr, 300ms, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        generator.setLevel(c.levelDb);
        ImpulsePanel panel;
        choose(panel, "impSignal", 0);
        choose(panel, "impLength", 1);
        choose(panel, "impDecay", 1);
        QList<ChannelInfo> channels = {channel(0, "Mic", RoleMeasurementMic)};
        if (c.reference)
            channels << channel(1, "Loop", RoleReference);
        panel.setChannels(channels, 48000, 2);
        panel.setGenerator(&generator);
        QSignalSpy ended(&panel, &ImpulsePanel::measurementEnded);
        panel.findChild<QPushButton*>("impMeasure")->click();
        ASSERT_EQ(panel.state(), ImpulsePanel::Measuring);
        pump(engine, &panel, 20s, true);
        ASSERT_TRUE(zv::test::waitIdle(panel));
        ASSERT_EQ(ended.count(), 1);
        EXPECT_TRUE(ended[0][0].toBool());
        ASSERT_EQ(panel.results().size(), 1u);
        const auto& ir = panel.results()[0].samples;
        const std::size_t p = peakIndex(ir);
        EXPECT_GE(p, c.peakLow);
        EXPECT_LE(p, c.peakHigh);
        // A band-limited unit impulse, times the level when the stimulus is the reference.
        const float expected = c.reference ? 1.0f : std::pow(10.0f, c.levelDb / 20.0f);
        EXPECT_GT(std::abs(ir[p]), 0.75f * expected);
        EXPECT_LT(std::abs(ir[p]), 1.05f * expected);
        EXPECT_EQ(panel.statusText(), c.message);
        // A flat loopback has a flat first waterfall slice: the direct sound lies whole inside it.
        // The band edges of the response itself dip by up to 2.5 dB at 20 Hz and 20 kHz.
        EXPECT_LT(firstSliceSpread(panel, 50.0, 16000.0), 1.0);
        EXPECT_LT(firstSliceSpread(panel, 20.0, 20000.0), 3.0);
        panel.setGenerator(nullptr);
        panel.setChannels({}, 0, 0);
        // Let the one-shot end before the next case.
        for (int i = 0; i < 200 && generator.oneShotBusy.load(); ++i)
            pump(engine, nullptr, 20ms, false);
    }
    engine.stop();
}

TEST(ImpulseJack, StartStopAndStartAgain)
{
    ZV_PRIVATE_JACK(server, 2, 2);
    zv::audio::AudioEngine engine;
    zv::audio::SignalGenerator& generator = engine.processor.generator;
    generator.outputMask.exchange(1);
    generator.setLevel(-20.0f);
    std::string error;
    ASSERT_EQ(engine.start({"jack", "system", "system", 48000, 512}, &error), zv::audio::Ok) << error;
    ASSERT_TRUE(server.connect("Orvane:outport 0", "Orvane:inport 0"));
    ImpulsePanel panel;
    choose(panel, "impSignal", 0);
    choose(panel, "impLength", 2);
    choose(panel, "impDecay", 1);
    panel.setChannels({channel(0, "Mic", RoleMeasurementMic)}, 48000, 2);
    panel.setGenerator(&generator);
    QSignalSpy ended(&panel, &ImpulsePanel::measurementEnded);
    auto* button = panel.findChild<QPushButton*>("impMeasure");
    button->click();
    pump(engine, &panel, 500ms, true);
    ASSERT_EQ(panel.state(), ImpulsePanel::Measuring);
    button->click();
    EXPECT_EQ(panel.statusText(), "The measurement was stopped.");
    // The audio thread fades the sweep out within a period or two.
    for (int i = 0; i < 100 && generator.oneShotBusy.load(); ++i)
        pump(engine, &panel, 20ms, false);
    ASSERT_FALSE(generator.oneShotBusy.load());
    button->click();
    ASSERT_EQ(panel.state(), ImpulsePanel::Measuring);
    pump(engine, &panel, 20s, true);
    ASSERT_TRUE(zv::test::waitIdle(panel));
    ASSERT_EQ(ended.count(), 2);
    EXPECT_FALSE(ended[0][0].toBool());
    EXPECT_TRUE(ended[1][0].toBool());
    ASSERT_EQ(panel.results().size(), 1u);
    const std::size_t p = peakIndex(panel.results()[0].samples);
    EXPECT_GE(p, 480u);
    EXPECT_LE(p, 486u);
    // The main window's order on closing: detach the generator, then stop the engine.
    panel.setGenerator(nullptr);
    engine.stop();
}
