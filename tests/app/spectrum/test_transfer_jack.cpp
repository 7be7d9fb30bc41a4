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
#include "support/signals.h"
#include "transfer_fixtures.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

#include <jack/jack.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <deque>
#include <random>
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

namespace {

// A room as a second JACK client: takes the generator's output on its input
// and plays, on each output, the direct sound 10 ms late (480 samples) and a
// reflection after it with its gain over the direct sound's; output 0 is the
// reference, an unchanged copy, so that both take the same way through the
// server. The last three outputs are the direct sound alone, noise only, and
// an unrelated program (music while the generator plays pink noise, pink
// noise while it plays music).
class RoomClient {
public:
    struct Path {
        double ratio = 0;     // reflection over direct; 0 = no reflection
        std::size_t gap = 0;  // samples after the direct sound
    };
    static constexpr std::size_t kDirect = 480;

    RoomClient(std::vector<Path> rows, std::vector<float> music)
        : paths(rows.size() + 4 <= kMaxOutputs ? std::move(rows) : std::vector<Path>{})
        , unrelatedMusic(std::move(music))
        , pink(zv::test::pinkNoise(unrelatedMusic.size(), 77))
        , hiss(zv::test::noise(unrelatedMusic.size(), 78, 0.1f))
    {
        jack_status_t status;
        client = jack_client_open("Room", JackNoStartServer, &status);
        if (!client)
            return;
        in = jack_port_register(client, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        for (std::size_t i = 0; i < outputs(); ++i)
            outs.push_back(jack_port_register(client, ("out_" + std::to_string(i)).c_str(), JACK_DEFAULT_AUDIO_TYPE,
                                              JackPortIsOutput, 0));
        jack_set_process_callback(client, &RoomClient::process, this);
        active = jack_activate(client) == 0;
    }
    ~RoomClient()
    {
        if (client) {
            jack_deactivate(client);
            jack_client_close(client);
        }
    }
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    bool ok() const
    {
        return active && in && std::all_of(outs.begin(), outs.end(), [](jack_port_t* p) { return p != nullptr; });
    }
    // The reference, the rows, then direct alone, noise only, unrelated.
    std::size_t outputs() const { return paths.size() + 4; }
    std::atomic<bool> unrelatedIsMusic{true};

private:
    static int process(jack_nframes_t n, void* arg)
    {
        auto* self = static_cast<RoomClient*>(arg);
        const auto* x = static_cast<const float*>(jack_port_get_buffer(self->in, n));
        float* out[kMaxOutputs];
        for (std::size_t o = 0; o < self->outs.size(); ++o)
            out[o] = static_cast<float*>(jack_port_get_buffer(self->outs[o], n));
        const bool music = self->unrelatedIsMusic.load();
        const std::size_t rows = self->paths.size();
        for (jack_nframes_t i = 0; i < n; ++i) {
            self->history[self->now % kHistory] = x[i];
            auto past = [self](std::size_t d) { return self->history[(self->now + kHistory - d) % kHistory]; };
            out[0][i] = x[i];
            for (std::size_t r = 0; r < rows; ++r) {
                const Path& p = self->paths[r];
                // Scaled so that the sum stays at the reference's level.
                const double direct = 1.0 / (1.0 + p.ratio);
                out[r + 1][i] = static_cast<float>(direct * past(kDirect) + direct * p.ratio * past(kDirect + p.gap));
            }
            out[rows + 1][i] = past(kDirect);
            const std::size_t k = self->now % self->pink.size();
            out[rows + 2][i] = self->hiss[k];
            out[rows + 3][i] = 0.1f * (music ? self->unrelatedMusic[k] : self->pink[k]);
            ++self->now;
        }
        return 0;
    }

    static constexpr std::size_t kHistory = 4096;
    static constexpr std::size_t kMaxOutputs = 32;
    std::vector<Path> paths;
    std::vector<float> unrelatedMusic, pink, hiss;
    float history[kHistory] = {};
    std::size_t now = 0;
    jack_client_t* client = nullptr;
    jack_port_t* in = nullptr;
    std::vector<jack_port_t*> outs;
    bool active = false;
};

} // namespace

TEST_F(TransferJack, DirectSoundIsFoundBehindReflectionsUpToTenTimesStronger)
{
    // Every row is a microphone of one screen: one server, one room, and one
    // reading per signal for all of them.
    const double ratios[] = {0.5, 1.0, 1.5, 1.8, 2.5, 4.0, 10.0};
    const std::size_t gaps[] = {29, 240}; // 0.6 ms and 5 ms at 48 kHz
    std::vector<RoomClient::Path> rows;
    for (const std::size_t gap : gaps)
        for (const double ratio : ratios)
            rows.push_back({ratio, gap});
    const int mics = static_cast<int>(rows.size()) + 3;

    ZV_PRIVATE_JACK(server, mics + 1, 2);
    const std::size_t seconds = 16;
    RoomClient room(rows, zv::test::musicLike(seconds * 48000, 48000.0, 21));
    ASSERT_TRUE(room.ok());
    const std::vector<float> music = zv::test::musicLike(seconds * 48000, 48000.0, 22);
    AudioEngine engine;
    std::string error;
    ASSERT_EQ(engine.start({"jack", "system", "system", 48000, 512}, &error), Ok) << error;
    ASSERT_EQ(engine.processor.inputChannels, static_cast<unsigned>(mics + 1));
    ASSERT_TRUE(server.connect("Orvane:outport 0", "Room:in"));
    for (int i = 0; i <= mics; ++i)
        ASSERT_TRUE(server.connect("Room:out_" + std::to_string(i), "Orvane:inport " + std::to_string(i)));

    TraceLibrary library;
    TransferPanel panel(&library);
    SignalGenerator& gen = engine.processor.generator;
    for (const bool isMusic : {false, true}) {
        const std::string signal = isMusic ? "music" : "pink noise";
        room.unrelatedIsMusic.exchange(!isMusic);
        gen.setLevel(-20.0f);
        gen.outputMask.exchange(1);
        if (isMusic) {
            gen.running.exchange(false);
            ASSERT_TRUE(gen.playOnce(music.data(), music.size()));
        } else {
            gen.signal.exchange(PinkNoise);
            gen.running.exchange(true);
        }
        // New microphones: their finders hold only this signal's rings.
        panel.setChannels(channelsFor(mics), 48000, mics + 1, QStringLiteral("system"));
        Pump pump{engine, panel};
        auto copiesKnown = [&panel, &rows] {
            for (std::size_t i = 0; i <= rows.size(); ++i)
                if (!panel.mics[i].delayKnown)
                    return false;
            return true;
        };
        const auto deadline = std::chrono::steady_clock::now() + 40s;
        while (!copiesKnown() && std::chrono::steady_clock::now() < deadline)
            pump.run(300ms);
        pump.run(1200ms); // two more checks: a differing estimate would be pending, not applied

        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& m = panel.mics[i];
            const std::string row = signal + ", reflection " + std::to_string(rows[i].ratio) + " x, " +
                                    std::to_string(rows[i].gap) + " samples after";
            ASSERT_TRUE(m.delayKnown) << row;
            EXPECT_EQ(m.engine->referenceDelay, RoomClient::kDirect) << row;
            EXPECT_EQ(m.delayAgreements, 0) << row << ": a different delay is pending";
            // A reflection clearly stronger than the direct sound is told beside the delay.
            if (rows[i].ratio > 1.2) {
                const QString text = panel.delayText(m);
                const QString prefix = QStringLiteral("10.00 ms \u00b7 reflection +");
                ASSERT_TRUE(text.startsWith(prefix) && text.endsWith(QStringLiteral(" dB")))
                    << row << ": " << text.toStdString();
                EXPECT_NEAR(text.mid(prefix.size()).chopped(3).toInt(), 20 * std::log10(rows[i].ratio), 1.0) << row;
            } else {
                EXPECT_EQ(panel.delayText(m), QStringLiteral("10.00 ms")) << row;
            }
        }
        const auto& direct = panel.mics[rows.size()];
        EXPECT_EQ(direct.engine->referenceDelay, RoomClient::kDirect) << signal;
        EXPECT_EQ(panel.delayText(direct), QStringLiteral("10.00 ms")) << signal;
        // Noise only and an unrelated program: no delay, no note.
        for (std::size_t i = rows.size() + 1; i < panel.mics.size(); ++i) {
            EXPECT_FALSE(panel.mics[i].delayKnown) << signal << " mic " << i + 1;
            EXPECT_EQ(panel.delayText(panel.mics[i]), QString(QChar(0x2014))) << signal << " mic " << i + 1;
        }
        EXPECT_TRUE(panel.delayChip->toolTip().contains(QStringLiteral("aligning on the reflection would be wrong")));

        if (!isMusic) {
            // The report tells it beside the delay too (4 x, 5 ms after).
            const auto lines = panel.reportSection().lines;
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& l) {
                return l.startsWith(QStringLiteral("Mic 13: delay 10.00 ms")) &&
                       l.contains(QStringLiteral(" \u00b7 reflection +"));
            }));
            // The capture keeps the direct sound's delay and the note, as another program reads the files.
            const auto traces = panel.captureTraces({});
            ASSERT_EQ(traces.size(), mics);
            const QString strong = library.folder() + QLatin1Char('/') + traces[12].id + QStringLiteral(".zvtrace");
            const QString weak = library.folder() + QLatin1Char('/') + traces[7].id + QStringLiteral(".zvtrace");
            const auto out = zv::test::pythonRef(
                "import json\n"
                "s = json.load(open('" + strong.toStdString() + "'))['measurement']\n"
                "w = json.load(open('" + weak.toStdString() + "'))['measurement']\n"
                "np.array([s['delayMs'], s.get('reflectionDb', -1), w['delayMs'], w.get('reflectionDb', -1)], dtype=float).tofile(sys.argv[2])",
                {});
            ASSERT_EQ(out.size(), 4u);
            EXPECT_NEAR(out[0], 10.0, 1e-9);
            EXPECT_NEAR(out[1], 20 * std::log10(rows[12].ratio), 1.0); // 4 x, 5 ms after
            EXPECT_NEAR(out[2], 10.0, 1e-9);
            EXPECT_EQ(out[3], -1.0); // 0.5 x, 5 ms after: no note
        }
    }
    engine.stop();
}
