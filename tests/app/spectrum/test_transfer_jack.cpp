// The transfer screen end to end on a JACK server with the dummy driver: the
// engine plays pink noise on OUT1, jack_connect wires it back to the reference
// and the microphone inputs, and a pump drains the ring into feed as the main
// window's tick does.
#include "app/spectrum/trace_library.h"
#include "app/spectrum/transfer_panel.h"
#include "audio/audio_engine.h"
#include "audio/signal_generator.h"
#include "audio/test_engine_jack.h"
#include "support/pyref.h"
#include "transfer_fixtures.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <deque>
#include <thread>

using zv::app::TraceLibrary;
using zv::app::TransferPanel;
using namespace zv::audio;
using namespace std::chrono_literals;

namespace {

// Drains the ring every 33 ms in chunks of at most 4096 frames into feed;
// input `delayedInput` reaches the screen `delaySamples` later.
struct Pump {
    AudioEngine& engine;
    TransferPanel& panel;
    int delayedInput = -1;
    std::size_t delaySamples = 0;
    std::size_t mostEstimatesPerFeed = 0;
    std::size_t feeds = 0;
    std::deque<float> line;

    void run(std::chrono::milliseconds duration)
    {
        const unsigned channels = engine.processor.inputChannels;
        std::vector<float> chunk(4096 * channels);
        if (delayedInput >= 0 && line.empty())
            line.assign(delaySamples, 0.0f);
        const auto until = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < until) {
            std::size_t n;
            while ((n = engine.processor.ring->read(chunk.data(), chunk.size())) > 0) {
                const std::size_t frames = n / channels;
                if (delayedInput >= 0) {
                    for (std::size_t i = 0; i < frames; ++i) {
                        float& s = chunk[i * channels + static_cast<std::size_t>(delayedInput)];
                        line.push_back(s);
                        s = line.front();
                        line.pop_front();
                    }
                }
                const std::size_t before = panel.delayEstimates;
                panel.feed(chunk.data(), frames);
                mostEstimatesPerFeed = std::max(mostEstimatesPerFeed, panel.delayEstimates - before);
                ++feeds;
            }
            std::this_thread::sleep_for(33ms);
        }
    }
};

QList<zv::app::ChannelInfo> channelsFor(int mics)
{
    return zv::test::referenceAndMics(mics);
}

// |H| within 0.1 dB of 0 dB from 50 Hz to 20 kHz, phase within 1 degree,
// coherence above 0.99, on the raw result of every microphone.
void expectFlat(const TransferPanel& panel)
{
    const auto results = panel.rawResults();
    ASSERT_EQ(results.size(), static_cast<qsizetype>(panel.mics.size()));
    for (const auto& r : results) {
        int checked = 0;
        for (std::size_t k = 0; k < r.h.size(); ++k) {
            const double f = static_cast<double>(k) * r.binSpacingHz;
            if (f < 50 || f > 20000)
                continue;
            ASSERT_NEAR(20 * std::log10(std::abs(r.h[k])), 0.0, 0.1) << r.name.toStdString() << " " << f << " Hz";
            ASSERT_NEAR(std::arg(r.h[k]) * 180 / M_PI, 0.0, 1.0) << r.name.toStdString() << " " << f << " Hz";
            ASSERT_GT(r.coherence[k], 0.99) << r.name.toStdString() << " " << f << " Hz";
            ++checked;
        }
        EXPECT_GT(checked, 6000);
    }
}

class TransferJack : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings().clear();
        QDir(TraceLibrary().folder()).removeRecursively();
    }
    void TearDown() override { QDir(TraceLibrary().folder()).removeRecursively(); }
};

void startPinkNoise(AudioEngine& engine)
{
    SignalGenerator& gen = engine.processor.generator;
    gen.signal.exchange(PinkNoise);
    gen.setLevel(-20.0f);
    gen.outputMask.exchange(1);
    gen.running.exchange(true);
}

} // namespace

TEST_F(TransferJack, DirectWireGivesZeroDelayAndAFlatResponse)
{
    ZV_PRIVATE_JACK(server, 2, 2);
    AudioEngine engine;
    startPinkNoise(engine);
    std::string error;
    ASSERT_EQ(engine.start({"jack", "system", "system", 48000, 512}, &error), Ok) << error;
    ASSERT_TRUE(server.connect("Orvane:outport 0", "Orvane:inport 0"));
    ASSERT_TRUE(server.connect("Orvane:outport 0", "Orvane:inport 1"));

    TransferPanel panel(nullptr);
    panel.impulseToggle->setChecked(true);
    panel.setChannels(channelsFor(1), 48000, static_cast<int>(engine.processor.inputChannels), QStringLiteral("system"));
    Pump pump{engine, panel};
    pump.run(6000ms);
    engine.stop();

    ASSERT_TRUE(panel.mics[0].delayKnown);
    EXPECT_EQ(panel.delayChip->text(), QStringLiteral("0.00 ms"));
    expectFlat(panel);
    EXPECT_LE(pump.mostEstimatesPerFeed, 1u);

    // The impulse peak stands at 0 ms.
    ASSERT_EQ(panel.impulseCurves.size(), 1);
    const auto& c = panel.impulseCurves.front();
    std::size_t peak = 0;
    for (std::size_t i = 1; i < c.samples.size(); ++i)
        if (std::abs(c.samples[i]) > std::abs(c.samples[peak]))
            peak = i;
    EXPECT_NEAR(c.t0 + static_cast<double>(peak) * c.dt, 0.0, 1e-9);
    EXPECT_FLOAT_EQ(c.samples[peak], 1.0f);
}

TEST_F(TransferJack, FourMicrophonesOneDelayedByTenMillisecondsAndACaptureReadBack)
{
    ZV_PRIVATE_JACK(server, 5, 2);
    AudioEngine engine;
    startPinkNoise(engine);
    std::string error;
    ASSERT_EQ(engine.start({"jack", "system", "system", 48000, 512}, &error), Ok) << error;
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(server.connect("Orvane:outport 0", "Orvane:inport " + std::to_string(i)));

    TraceLibrary library;
    TransferPanel panel(&library);
    panel.setChannels(channelsFor(4), 48000, static_cast<int>(engine.processor.inputChannels), QStringLiteral("system"));
    Pump pump{engine, panel, 2, 480};
    pump.run(7000ms);
    engine.stop();

    for (const auto& m : panel.mics)
        EXPECT_TRUE(m.delayKnown) << m.name.toStdString();
    EXPECT_EQ(panel.delayChip->text(),
              QStringLiteral("Mic 1: 0.00 ms  \u00b7  Mic 2: 10.00 ms  \u00b7  Mic 3: 0.00 ms  \u00b7  Mic 4: 0.00 ms"));
    EXPECT_EQ(pump.mostEstimatesPerFeed, 1u);
    expectFlat(panel);

    const auto traces = panel.captureTraces({});
    ASSERT_EQ(traces.size(), 4);
    // The file as another program reads it: JSON with the magnitude per bin.
    const QString path = library.folder() + QLatin1Char('/') + traces[1].id + QStringLiteral(".zvtrace");
    const auto out = zv::test::pythonRef(
        "import json\n"
        "d = json.load(open('" + path.toStdString() + "'))\n"
        "m = np.array(d['data']['magnitudeDb']); hz = np.arange(len(m)) * d['data']['binSpacingHz']\n"
        "band = (hz >= 50) & (hz <= 20000)\n"
        "np.array([d['measurement']['delayMs'], np.max(np.abs(m[band])), len(m), d['measurement']['fftSize']]).tofile(sys.argv[2])",
        {});
    ASSERT_EQ(out.size(), 4u);
    EXPECT_NEAR(out[0], 10.0, 1e-9);
    EXPECT_LT(out[1], 0.1);
    EXPECT_EQ(out[2], 8193);
    EXPECT_EQ(out[3], 16384);
}
