// The engine's exclusive-mode path, with the Windows audio services scripted.

#include "audio/audio_engine.h"
#include "fake_exclusive_platform.h"
#include "test_engine_fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace zv::audio;
using namespace zv::test;
namespace wa = zv::audio::winaudio;
using Wake = FakeExclusivePlatform::Wake;

namespace {

constexpr SampleFormat kI16{false, 16, 16};
constexpr SampleFormat kF32{true, 32, 32};

// An empty name leaves that side out. The default buffer of 480 frames is 10 ms at 48000 Hz.
StreamRequest request(std::string in, std::string out, unsigned rate = 48000, unsigned buffer = 480)
{
    return {kExclusiveApiId, std::move(in), std::move(out), rate, buffer};
}

// Runs a real engine on scripted devices. Stream threads advance only through the wakes a test
// hands to drive, so the number of blocks captured and rendered is exact.
class ExclusiveEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These hooks are global and point at members of this fixture, so TearDown has to clear
        // them before the members are gone.
        setRtProvider(&rt);
        setAsioHost(&asio);
        setThreadWaiter(&waiter);
        // A 16-bit stereo microphone at 48 and 96 kHz, float stereo speakers at 48 kHz.
        mic = fake.add("Microphone (USB Audio)", wa::DataFlow::Capture, [](const wa::WaveFormat& f) {
            return isInt(f, 16, 16) && f.channels == 2 && (f.samplesPerSecond == 48000 || f.samplesPerSecond == 96000);
        });
        mic->deviceFormat = waveFormatBytes(makeWaveFormat(kI16, 2, 48000, 3));
        speakers = fake.add("Speakers (USB Audio)", wa::DataFlow::Render, [](const wa::WaveFormat& f) {
            return isFloat32(f) && f.channels == 2 && f.samplesPerSecond == 48000;
        });
        speakers->mixFormat = waveFormatBytes(makeWaveFormat(kF32, 2, 48000, 3));
    }
    void TearDown() override
    {
        // Comes first because a test may end, or fail an assertion, with the stream still running;
        // the hooks must outlast it.
        engine.stop();
        setRtProvider(nullptr);
        setAsioHost(nullptr);
        setThreadWaiter(nullptr);
    }

    StartError start(const StreamRequest& r)
    {
        const StartError e = engine.start(r, &error);
        fake.markThreads();
        return e;
    }
    // Queues one packet with the same value in every sample; it is delivered at the next capture
    // wake. Call it only after a successful start, since the packet size comes from the format the
    // microphone was opened with. The value must stay below 1.0, which would already exceed 16
    // bits.
    void capture(std::uint32_t frames, std::uint32_t flags, float value)
    {
        const auto v = static_cast<std::int16_t>(value * 32768);
        std::vector<std::uint8_t> b(static_cast<std::size_t>(frames) * mic->initialised.blockAlign);
        // Low byte first: 0.5 becomes 16384, or 0x4000, and is stored as 0x00, 0x40.
        for (std::size_t i = 0; i + 1 < b.size(); i += 2) {
            b[i] = static_cast<std::uint8_t>(v);
            b[i + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8);
        }
        fake.queuePacket(*mic, {std::move(b), frames, flags});
    }

    ScopedFakePlatform scoped;
    FakeExclusivePlatform& fake = scoped.fake;
    std::shared_ptr<FakeEndpoint> mic, speakers;
    FakeRtProvider rt;
    FakeAsioHost asio;
    // Keeps a pointer into rt, so rt has to be declared earlier.
    FakeThreadWaiter waiter{&rt.calls};
    AudioEngine engine;
    // Stays as it is until the engine writes a text, which lets a test tell a start that reported
    // nothing from one that did.
    std::string error = "untouched";
};

} // namespace

TEST_F(ExclusiveEngine, StartsAndStopsThroughTheBackend)
{
    ASSERT_EQ(start(request(mic->name, speakers->name)), Ok) << error;
    EXPECT_EQ(error, "untouched");
    EXPECT_TRUE(engine.isRunning());
    // No RtAudio host was created: exclusive mode runs entirely beside that path.
    EXPECT_EQ(rt.hostsCreated, 0);
    EXPECT_EQ(engine.actualSampleRate, 48000u);
    EXPECT_EQ(engine.actualBufferFrames, 480u);
    EXPECT_EQ(engine.actualInputChannels, 2u);
    EXPECT_EQ(engine.actualOutputChannels, 2u);
    EXPECT_EQ(engine.processor.inputChannels, 2u);
    EXPECT_EQ(engine.processor.outputChannels, 2u);
    ASSERT_NE(engine.processor.ring, nullptr);

    // A captured block reaches the ring and the meters.
    capture(480, 0, 0.5f);
    ASSERT_TRUE(fake.drive({Wake::Capture, Wake::Render, Wake::Render}));
    // The ring counts samples, not frames: 480 frames of 2 channels make 960. The two render wakes
    // take nothing out.
    EXPECT_EQ(engine.processor.ring->readAvailable(), 960u);
    // Exact comparison is fine because 16384 / 32768 is exactly 0.5 in a float.
    EXPECT_EQ(engine.processor.levels[0].peak.load(), 0.5f);
    EXPECT_EQ(engine.processor.levels[1].count.load(), 480u);
    // One buffer is filled before the stream starts and one more at each of the two render wakes.
    // The list is read under the fake's lock because the stream thread appends to it.
    EXPECT_EQ(fake.locked([&] { return speakers->rendered.size(); }), 3u);

    engine.stop();
    EXPECT_FALSE(engine.isRunning());
    EXPECT_EQ(engine.actualSampleRate, 0u);
    EXPECT_EQ(engine.actualBufferFrames, 0u);
    EXPECT_EQ(engine.actualInputChannels, 0u);
    EXPECT_EQ(engine.actualOutputChannels, 0u);
    EXPECT_EQ(mic->clientsAlive, 0);
    EXPECT_EQ(speakers->clientsAlive, 0);
    // A second stop finds nothing running and has to be harmless.
    engine.stop();
    EXPECT_FALSE(engine.isRunning());
}

TEST_F(ExclusiveEngine, GeneratorPlaysThroughTheRenderSide)
{
    ASSERT_EQ(start(request("", speakers->name)), Ok) << error;
    EXPECT_EQ(engine.actualInputChannels, 0u);
    auto& g = engine.processor.generator;
    g.signal.exchange(SineWave);
    g.setLevel(0.0f);
    g.outputMask.exchange(1);
    // Switched on last, when signal, level and outputs are already set, so no block is made from a
    // half-finished setup.
    g.running.exchange(true);
    ASSERT_TRUE(fake.drive({Wake::Render, Wake::Render, Wake::Render}));
    const auto out = fake.locked([&] { return speakers->rendered; });
    // The priming buffer plus three driven ones; the last is examined because the ramp has got
    // furthest there.
    ASSERT_EQ(out.size(), 4u);
    // It ramps in from silence: small, but there, and only on the chosen output.
    float peak = 0;
    std::vector<float> block(out[3].bytes.size() / 4);
    std::memcpy(block.data(), out[3].bytes.data(), block.size() * 4);
    // Samples are interleaved in pairs: even positions belong to output 1, which mask bit 0
    // selects, and odd ones to output 2, which must stay silent.
    for (std::size_t i = 0; i < block.size(); i += 2) {
        peak = std::max(peak, std::abs(block[i]));
        EXPECT_EQ(block[i + 1], 0.0f) << "the second output is not chosen";
    }
    EXPECT_GT(peak, 0.0f);
}

TEST_F(ExclusiveEngine, RefusesRequestsItCannotOpen)
{
    // The start of a name is not enough; the device must be named in full.
    EXPECT_EQ(start(request("Microphone", "")), InputNotFound);
    EXPECT_EQ(start(request(speakers->name, "")), InputNotFound) << "an output is no input";
    EXPECT_EQ(start(request(mic->name, mic->name)), OutputNotFound);
    EXPECT_EQ(start(request("Nope", "Nope")), InputNotFound) << "the input is looked at first";
    EXPECT_EQ(error, "untouched");

    // Both sides empty: refused at once, as the RtAudio path does.
    EXPECT_EQ(start(request("", "")), OpenFailed);
    EXPECT_EQ(error, "Neither an input nor an output device was chosen.");
    EXPECT_FALSE(engine.isRunning());
    // The log covers the earlier refusals too: none of these starts got as far as setting up COM
    // for a stream.
    EXPECT_TRUE(fake.callsStartingWith("com mta").empty());

    // Only the speakers fail. The microphone of the same request must be let go again, which the
    // client count below checks.
    speakers->initializeError = wa::kDeviceInUse;
    EXPECT_EQ(start(request(mic->name, speakers->name)), OpenFailed);
    EXPECT_EQ(error, "The device is used by another program in exclusive mode.");
    EXPECT_FALSE(engine.isRunning());
    // A failed start is reported through its result alone; the flag is for streams that break
    // while running.
    EXPECT_FALSE(engine.errorFlag.load());
    EXPECT_EQ(mic->clientsAlive, 0);
    EXPECT_EQ(rt.hostsCreated, 0);
}

TEST_F(ExclusiveEngine, RateFollowsTheDeviceList)
{
    // 44.1 kHz is not listed: the preferred 48 kHz is taken.
    ASSERT_EQ(start(request(mic->name, "", 44100)), Ok) << error;
    EXPECT_EQ(engine.actualSampleRate, 48000u);
    // Started without a stop in between: a new start replaces the running stream.
    ASSERT_EQ(start(request(mic->name, "", 96000)), Ok) << error;
    EXPECT_EQ(engine.actualSampleRate, 96000u);
    EXPECT_EQ(engine.processor.sampleRate, 96000.0);
}

TEST_F(ExclusiveEngine, ReopensWhenTheRateHasOtherChannelsThanTheList)
{
    // Listed with 4 channels (its format at 48 kHz); at 44.1 kHz only stereo.
    auto box = fake.add("Line (Box)", wa::DataFlow::Capture, [](const wa::WaveFormat& f) {
        return isInt(f, 16, 16) &&
               ((f.channels == 4 && f.samplesPerSecond == 48000) || (f.channels == 2 && f.samplesPerSecond == 44100));
    });
    box->deviceFormat = waveFormatBytes(makeWaveFormat(kI16, 4, 48000, 0x33));
    box->mixFormat = waveFormatBytes(makeWaveFormat(kF32, 2, 48000, 3));
    ASSERT_EQ(start(request(box->name, "", 44100)), Ok) << error;
    // The first stream is opened expecting the 4 listed channels and turns out to be stereo, so
    // the engine opens it once more with 2.
    EXPECT_EQ(fake.callsStartingWith("start Line").size(), 2u);
    EXPECT_EQ(engine.actualInputChannels, 2u);
    EXPECT_EQ(engine.processor.inputChannels, 2u);
    EXPECT_EQ(engine.actualSampleRate, 44100u);
    // Only the second stream's client is left; the first one was released.
    EXPECT_EQ(box->clientsAlive, 1);

    // 480 frames of 4 bytes, two 16-bit channels each. The 960 samples in the ring show that the
    // processor counts in stereo, not in the 4 listed channels.
    fake.queuePacket(*box, {std::vector<std::uint8_t>(480 * 4, 0), 480, 0});
    ASSERT_TRUE(fake.drive({Wake::Capture}));
    EXPECT_EQ(engine.processor.ring->readAvailable(), 960u);
}

TEST_F(ExclusiveEngine, NoBlockReachesTheProcessorBeforeTheChannelsAreKnown)
{
    // Listed with 4 outputs (its format at 48 kHz); at 44.1 kHz only stereo.
    auto box = fake.add("Out (Box)", wa::DataFlow::Render, [](const wa::WaveFormat& f) {
        return isFloat32(f) &&
               ((f.channels == 4 && f.samplesPerSecond == 48000) || (f.channels == 2 && f.samplesPerSecond == 44100));
    });
    box->deviceFormat = waveFormatBytes(makeWaveFormat(kF32, 4, 48000, 0x33));
    box->mixFormat = waveFormatBytes(makeWaveFormat(kF32, 2, 48000, 3));
    // The generator is set up before the start so that it is already making noise while the first,
    // short-lived stream exists.
    auto& g = engine.processor.generator;
    g.signal.exchange(WhiteNoise);
    g.setLevel(0.0f);
    // Four bits, one for each listed output, so that a block made for the wrong channel count
    // could not pass as silence.
    g.outputMask.exchange(0xF);
    g.running.exchange(true);
    // The first stream gets one period to fill before the engine compares the
    // channel counts; its processor is still set up for 4 outputs then, and
    // its buffers hold 2 per frame.
    fake.stopAfterQueuedWakes = true;
    // Queued ahead of the start because the first stream is already gone when start returns, too
    // late for drive.
    fake.locked([&] {
        fake.script.push_back(Wake::Render);
        return 0;
    });
    ASSERT_EQ(start(request("", box->name, 44100)), Ok) << error;
    EXPECT_EQ(engine.actualOutputChannels, 2u);
    EXPECT_EQ(fake.callsStartingWith("start Out").size(), 2u);

    auto samples = [](const FakeRendered& r) {
        std::vector<float> v(r.bytes.size() / 4);
        std::memcpy(v.data(), r.bytes.data(), v.size() * 4);
        return v;
    };
    auto out = fake.locked([&] { return box->rendered; });
    // The first stream's priming and its one period, then the second's priming.
    ASSERT_EQ(out.size(), 3u);
    // Index 1 is the period the first stream got from the queued wake; 0 and 2 are the priming
    // buffers of the two streams.
    const std::vector<float> early = samples(out[1]);
    EXPECT_TRUE(std::all_of(early.begin(), early.end(), [](float x) { return x == 0.0f; }))
        << "a block was rendered for the listed channel count";

    // The reopened stream plays.
    ASSERT_TRUE(fake.drive({Wake::Render}));
    // The earlier copy does not grow, so the list is fetched again to see the new block.
    out = fake.locked([&] { return box->rendered; });
    ASSERT_EQ(out.size(), 4u);
    const std::vector<float> played = samples(out[3]);
    EXPECT_TRUE(std::any_of(played.begin(), played.end(), [](float x) { return x != 0.0f; }));
}

TEST_F(ExclusiveEngine, LostDeviceRaisesTheErrorFlag)
{
    ASSERT_EQ(start(request(mic->name, speakers->name)), Ok) << error;
    // Two timeouts in a row are put up with; the third ends the stream.
    ASSERT_TRUE(fake.drive({Wake::Timeout, Wake::Timeout}));
    EXPECT_FALSE(engine.errorFlag.load());
    ASSERT_TRUE(fake.drive({Wake::Timeout}));
    // The stream ends on its own thread, so the flag is read only once that thread is known to be
    // done.
    ASSERT_TRUE(fake.waitEnded());
    EXPECT_TRUE(engine.errorFlag.exchange(false));
    EXPECT_TRUE(engine.isRunning()) << "the GUI sees the flag and stops";
    engine.stop();
    EXPECT_FALSE(engine.isRunning());
}

TEST_F(ExclusiveEngine, StatusCounterCountsGapsAfterTheWarmUp)
{
    ASSERT_EQ(start(request(mic->name, "")), Ok) << error;
    // 24000 frames of warm-up at 48 kHz: 50 packets of 480.
    for (int i = 0; i < 50; ++i)
        capture(480, wa::kBufferDataDiscontinuity, 0.1f);
    // A single wake empties the whole queue, so all 50 packets are handled here. Each is marked as
    // a gap, yet none counts during the warm-up.
    ASSERT_TRUE(fake.drive({Wake::Capture}));
    EXPECT_EQ(engine.processor.statusCount.load(), 0u);
    capture(480, wa::kBufferDataDiscontinuity, 0.1f);
    capture(480, 0, 0.1f);
    ASSERT_TRUE(fake.drive({Wake::Capture}));
    // Of the two packets after the warm-up only the first is marked, so the count is exactly 1.
    EXPECT_EQ(engine.processor.statusCount.load(), 1u);
}

// Without the fixture there is no fake platform. Both names are empty, yet the text is about
// Windows audio: that check comes before the one for a missing device choice.
TEST(ExclusiveEngineHere, WithoutWindowsAudioTheExclusiveSystemOpensNothing)
{
    AudioEngine engine;
    std::string error;
    EXPECT_EQ(engine.start(request("", ""), &error), OpenFailed);
    EXPECT_EQ(error, "Windows audio is not available.");
    EXPECT_FALSE(engine.isRunning());
    for (const ApiInfo& a : AudioSystem::apis())
        EXPECT_NE(a.id, kExclusiveApiId);
}
