/*
 * Runs ExclusiveStream on a fake platform and checks opening, failed starts, stopping, sample
 * transport, the status flag and the loss of a device. A test starts the stream, queues capture
 * packets on the fake, then drives a scripted list of wakes through the stream's thread. That
 * thread calls the recorder, whose blocks are compared with what was queued, while the rendered
 * periods are read back from the fake. Packets have to be queued after the start, which fixes the
 * capture channels, and before the wake that should deliver them. Data of the fake that the
 * stream's thread also touches is read through its lock.
 */
#include "audio/exclusive_stream.h"

#include "fake_exclusive_platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace zv::audio;
using namespace zv::test;
namespace wa = zv::audio::winaudio;
using Wake = FakeExclusivePlatform::Wake;

namespace {

constexpr SampleFormat kI16{false, 16, 16};
constexpr SampleFormat kF32{true, 32, 32};

// Records every callback; each output block holds its 1-based call number
// plus a small per-sample offset, so a block can be recognised later.
struct Recorder {
    // The callback receives a frame count but no channel count, so the fixture fills these two in
    // after each start. They must be set before the first wake, or blocks would be recorded and
    // filled with the wrong length.
    unsigned inChannels = 0;
    unsigned outChannels = 0;
    std::vector<std::vector<float>> inputs;
    std::vector<bool> statuses;
    std::vector<unsigned> frames;
    std::vector<bool> hadInput, hadOutput;
    // By default each sample of a block equals its call number, so a rendered period can be traced
    // to the callback that made it.
    std::function<float(unsigned call, unsigned i)> out = [](unsigned call, unsigned) {
        return static_cast<float>(call);
    };

    static void callback(const float* in, float* out, unsigned n, bool status, void* user)
    {
        auto* r = static_cast<Recorder*>(user);
        r->frames.push_back(n);
        r->statuses.push_back(status);
        r->hadInput.push_back(in != nullptr);
        r->hadOutput.push_back(out != nullptr);
        // Copied, so that tests can look at the block after the callback has returned. A null
        // input adds an empty entry, which keeps inputs, frames and statuses on the same index.
        r->inputs.push_back(in ? std::vector<float>(in, in + n * r->inChannels) : std::vector<float>{});
        // Taken after the push above, so the first call is number 1 and its entries are at index
        // 0.
        const auto call = static_cast<unsigned>(r->frames.size());
        if (out)
            for (unsigned i = 0; i < n * r->outChannels; ++i)
                out[i] = r->out(call, i);
    }
};

// Builds little-endian 16-bit samples. v receives the index of the interleaved sample, not the
// frame, so in stereo the even indices are the first channel.
std::vector<std::uint8_t> pcm16(unsigned frames, unsigned channels, std::function<std::int16_t(unsigned)> v)
{
    std::vector<std::uint8_t> b(static_cast<std::size_t>(frames) * channels * 2);
    for (unsigned i = 0; i < frames * channels; ++i) {
        // Going through the unsigned type makes the byte split well defined for negative values:
        // -16384 becomes 0xC000, stored as 00 C0.
        const auto s = static_cast<std::uint16_t>(v(i));
        b[2 * i] = static_cast<std::uint8_t>(s);
        b[2 * i + 1] = static_cast<std::uint8_t>(s >> 8);
    }
    return b;
}

std::vector<float> floats(const std::vector<std::uint8_t>& bytes)
{
    std::vector<float> f(bytes.size() / 4);
    // Copying the bytes avoids reading them through a float pointer, which the aliasing rules
    // forbid.
    std::memcpy(f.data(), bytes.data(), f.size() * 4);
    return f;
}

std::vector<std::int16_t> ints16(const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::int16_t> v(bytes.size() / 2);
    // The two bytes combine to 0..65535 as an int, and the cast brings back the sign: 00 80 is
    // 32768 and becomes -32768.
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return v;
}

struct ExclusiveStreamTest : ::testing::Test {
    FakeExclusivePlatform fake;
    std::shared_ptr<FakeEndpoint> mic, speakers;
    Recorder rec;
    std::atomic<bool> lost{false};
    // Declared after the fake, the recorder and the lost flag because members are destroyed in
    // reverse order. The stream, which was given access to them, goes first even when an assertion
    // ends a test early.
    ExclusiveStream stream{fake};
    std::string error;

    void SetUp() override
    {
        // A 16-bit stereo microphone and float stereo speakers, any rate.
        mic = fake.add("Microphone (USB Audio)", wa::DataFlow::Capture,
                       [](const wa::WaveFormat& f) { return isInt(f, 16, 16) && f.channels == 2; });
        mic->deviceFormat = waveFormatBytes(makeWaveFormat(kI16, 2, 48000, 3));
        speakers = fake.add("Speakers (USB Audio)", wa::DataFlow::Render,
                            [](const wa::WaveFormat& f) { return isFloat32(f) && f.channels == 2; });
        // The speakers get a mix format but no device format here, so their format comes from the
        // table of tries. The microphone's format is found through its device format.
        speakers->mixFormat = waveFormatBytes(makeWaveFormat(kF32, 2, 48000, 3));
    }

    bool start(const std::string& in, const std::string& out, unsigned rate, unsigned frames,
               unsigned limit = 64)
    {
        const bool ok =
            stream.start(in, out, rate, frames, limit, &Recorder::callback, &rec, &lost, &error);
        // The thread of a previous stream ended inside start; count from here.
        fake.markThreads();
        rec.inChannels = stream.inputChannels();
        rec.outChannels = stream.outputChannels();
        return ok;
    }
    // Opens both sides of the fixture. With the default arguments a period is 512 frames at 48
    // kHz.
    bool duplex(unsigned rate = 48000, unsigned frames = 512) { return start(mic->name, speakers->name, rate, frames); }

    // Queues a packet in which each sample has the same value. The channel count is that of the
    // opened microphone, so a start with a capture side must come first. The frame count may
    // differ from the stream's buffer size. The callback sees value / 32768, for example 0.5 for
    // 16384.
    void capture(std::uint32_t frames, std::uint32_t flags = 0, std::int16_t value = 0)
    {
        fake.queuePacket(*mic, {pcm16(frames, mic->initialised.channels, [value](unsigned) { return value; }),
                                frames, flags});
    }
    // Returns a copy made under the fake's lock, since the stream's thread can add periods while
    // the test looks at them.
    std::vector<FakeRendered> rendered()
    {
        return fake.locked([&] { return speakers->rendered; });
    }
};

} // namespace

// --- opening ----------------------------------------------------------------

TEST_F(ExclusiveStreamTest, DuplexStartOpensCaptureThenRenderAndPrimesTheOutput)
{
    ASSERT_TRUE(duplex()) << error;
    EXPECT_TRUE(stream.isRunning());
    EXPECT_EQ(stream.sampleRate(), 48000u);
    EXPECT_EQ(stream.inputChannels(), 2u);
    EXPECT_EQ(stream.outputChannels(), 2u);
    EXPECT_EQ(stream.bufferFrames(), 512u);

    // 512 frames at 48 kHz is 106667 x 100 ns, above the device's 3 ms period.
    EXPECT_EQ(fake.callsStartingWith("init "),
              (std::vector<std::string>{"init Microphone (USB Audio) 106667 106667 i16/16 2ch 48000 m3",
                                        "init Speakers (USB Audio) 106667 106667 f32/32 2ch 48000 m3"}));
    EXPECT_EQ(fake.callsStartingWith("start "),
              (std::vector<std::string>{"start Microphone (USB Audio)", "start Speakers (USB Audio)"}));
    // One silent period went out before the thread began.
    const auto out = rendered();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].frames, 512u);
    EXPECT_EQ(out[0].flags, wa::kBufferSilent);

    // No wakes are needed here: the thread's own setup calls and its first wait are what the next
    // lines look for.
    ASSERT_TRUE(fake.drive({}));
    EXPECT_EQ(fake.callsStartingWith("com "), std::vector<std::string>{"com mta"});
    EXPECT_EQ(fake.callsStartingWith("join "), std::vector<std::string>{"join Pro Audio"});
    EXPECT_EQ(fake.locked([&] { return fake.waitTimeouts.back(); }), 1000u);
}

TEST_F(ExclusiveStreamTest, DurationIsTheLargerOfTheRequestAndTheDevicePeriod)
{
    // 512 frames ask for 106667 units of 100 ns, but the period of 150000 is longer and wins. At
    // 48 kHz those 15 ms are 720 frames, so the buffer ends up larger than requested.
    mic->defaultPeriod = 150000;
    ASSERT_TRUE(start(mic->name, "", 48000, 512)) << error;
    EXPECT_EQ(fake.callsStartingWith("init ").front(), "init Microphone (USB Audio) 150000 150000 i16/16 2ch 48000 m3");
    EXPECT_EQ(stream.bufferFrames(), 720u);
    stream.stop();

    mic->defaultPeriod = 10000;
    // The minimum period counts too. 64 frames at 44.1 kHz are about 14512 units, the default is
    // 10000, and the minimum of 400000 beats both.
    mic->minimumPeriod = 400000;
    ASSERT_TRUE(start(mic->name, "", 44100, 64)) << error;
    EXPECT_EQ(fake.callsStartingWith("init ").back(), "init Microphone (USB Audio) 400000 400000 i16/16 2ch 44100 m3");
}

TEST_F(ExclusiveStreamTest, RetriesWithTheAlignedBufferSize)
{
    // Makes the fake insist on 448 frames, so the first initialisation fails. The stream must ask
    // that client for the aligned size, release it, and activate a new one for the second attempt.
    mic->alignedFrames = 448;
    ASSERT_TRUE(start(mic->name, "", 48000, 512)) << error;
    EXPECT_EQ(stream.bufferFrames(), 448u);

    std::vector<std::string> opening;
    // Leaves out the format probes and the calls of the stream's thread, so what remains is the
    // sequence in which the client is opened.
    for (const std::string& c : fake.locked([&] { return fake.calls; }))
        if (c.rfind("probe", 0) != 0 && c.rfind("com", 0) != 0 && c.rfind("join", 0) != 0)
            opening.push_back(c);
    const std::string m = " Microphone (USB Audio)";
    EXPECT_EQ(opening, (std::vector<std::string>{
                           "activate" + m, "init" + m + " 106667 106667 i16/16 2ch 48000 m3", "bufferSize" + m,
                           "release" + m, "activate" + m,
                           // 448 frames at 48 kHz: 93333.3 x 100 ns, rounded
                           "init" + m + " 93333 93333 i16/16 2ch 48000 m3", "bufferSize" + m, "start" + m}));
    // The first client is gone and only its replacement is held.
    EXPECT_EQ(mic->clientsAlive, 1);
}

TEST_F(ExclusiveStreamTest, ChannelLimitUsesTheFirstDeviceChannels)
{
    mic->accepts = [](const wa::WaveFormat& f) { return isInt(f, 16, 16) && f.channels == 8; };
    mic->deviceFormat = waveFormatBytes(makeWaveFormat(kI16, 8, 48000, 0));
    ASSERT_TRUE(start(mic->name, "", 48000, 480, 3)) << error;
    EXPECT_EQ(stream.inputChannels(), 3u);
    // Each sample encodes its device channel as 1024 times the channel number, which reads back as
    // 1024c / 32768.
    fake.queuePacket(*mic, {pcm16(480, 8, [](unsigned i) { return std::int16_t(1024 * (i % 8)); }), 480, 0});
    ASSERT_TRUE(fake.drive({Wake::Capture}));
    ASSERT_EQ(rec.inputs.size(), 1u);
    ASSERT_EQ(rec.inputs[0].size(), 480u * 3);
    // The last frame shows that the reader advances by 8 device channels while the output advances
    // by 3. A wrong stride would still look right in frame 0.
    for (unsigned f : {0u, 479u})
        for (unsigned c = 0; c < 3; ++c)
            EXPECT_EQ(rec.inputs[0][f * 3 + c], 1024.0f * c / 32768.0f);
}

// One way for start to fail. setUp breaks the fake before the start, text is the exact error
// expected, and renderTried says whether the speakers should have been activated by then.
struct StartFailure {
    const char* what;
    std::function<void(FakeExclusivePlatform&, FakeEndpoint& mic, FakeEndpoint& speakers)> setUp;
    // The words mic and speakers are replaced by the full endpoint names in the test. Any other
    // string is passed on as it is, which allows unknown and empty names.
    std::string captureName, renderName;
    std::string text;
    bool renderTried;
};

class ExclusiveStartFailure : public ExclusiveStreamTest, public ::testing::WithParamInterface<StartFailure> {};

// A failure on the render side comes after the capture side was opened, so both endpoints are
// checked for clients still alive or still started. The thread's COM call serves as the sign that
// a thread ran.
TEST_P(ExclusiveStartFailure, ReportsAndLeavesNothingOpen)
{
    const StartFailure& c = GetParam();
    c.setUp(fake, *mic, *speakers);
    const std::string in = c.captureName == "mic" ? mic->name : c.captureName;
    const std::string out = c.renderName == "speakers" ? speakers->name : c.renderName;
    EXPECT_FALSE(start(in, out, 48000, 512)) << c.what;
    EXPECT_EQ(error, c.text) << c.what;
    EXPECT_FALSE(stream.isRunning());
    EXPECT_EQ(mic->clientsAlive, 0);
    EXPECT_EQ(speakers->clientsAlive, 0);
    EXPECT_FALSE(mic->started);
    EXPECT_FALSE(speakers->started);
    EXPECT_EQ(fake.callsStartingWith("activate Speakers").empty(), !c.renderTried) << c.what;
    EXPECT_TRUE(fake.callsStartingWith("com ").empty()) << "no thread may have started";
}

// The cases follow the order of opening. The platform is checked before the names, so two empty
// names give the platform's error when it is unavailable. Both names are looked up before a render
// activation, by full name and by flow: Microphone alone is not found, nor are the speakers as a
// capture device. The capture side then opens first, so its failures leave the speakers untouched.
// The last two fail as late as starting the render client and writing the first silent period.
INSTANTIATE_TEST_SUITE_P(
    Exclusive, ExclusiveStartFailure,
    ::testing::Values(
        StartFailure{"no Windows audio", [](auto& p, auto&, auto&) { p.enumeratorFails = true; }, "mic", "speakers",
                     "Windows audio is not available.", false},
        StartFailure{"both sides empty", [](auto&, auto&, auto&) {}, "", "",
                     "Neither an input nor an output device was chosen.", false},
        StartFailure{"both sides empty without Windows audio", [](auto& p, auto&, auto&) { p.enumeratorFails = true; },
                     "", "", "Windows audio is not available.", false},
        StartFailure{"unknown capture", [](auto&, auto&, auto&) {}, "Microphone", "speakers",
                     "The device was not found.", false},
        StartFailure{"name of the other flow", [](auto&, auto&, auto&) {}, "Speakers (USB Audio)", "",
                     "The device was not found.", false},
        StartFailure{"unknown render", [](auto&, auto&, auto&) {}, "mic", "Speakers", "The device was not found.",
                     false},
        StartFailure{"activation", [](auto&, auto& m, auto&) { m.activateError = wa::kFail; }, "mic", "speakers",
                     "Windows could not open the device.", false},
        StartFailure{"no format", [](auto&, auto& m, auto&) { m.accepts = [](const wa::WaveFormat&) { return false; }; },
                     "mic", "speakers", "The device does not accept this sample rate in exclusive mode.", false},
        StartFailure{"in use", [](auto&, auto& m, auto&) { m.initializeError = wa::kDeviceInUse; }, "mic",
                     "speakers", "The device is used by another program in exclusive mode.", false},
        StartFailure{"render not allowed", [](auto&, auto&, auto& s) { s.initializeError = wa::kExclusiveModeNotAllowed; },
                     "mic", "speakers", "Exclusive mode is turned off for this device in the Windows sound settings.",
                     true},
        StartFailure{"service", [](auto&, auto&, auto& s) { s.serviceError = wa::kDeviceInvalidated; }, "mic",
                     "speakers", "The device was removed.", true},
        StartFailure{"render start", [](auto&, auto&, auto& s) { s.startError = wa::code(0x88890017); }, "mic",
                     "speakers", "Windows audio error 0x88890017.", true},
        StartFailure{"priming", [](auto&, auto&, auto& s) { s.getBufferError = wa::kDeviceInvalidated; }, "",
                     "speakers", "The device was removed.", true}));

TEST_F(ExclusiveStreamTest, WithoutWindowsAudioNothingOpens)
{
    ExclusiveStream none(wa::systemPlatform());
    EXPECT_FALSE(none.start(mic->name, speakers->name, 48000, 512, 64, &Recorder::callback, &rec, &lost, &error));
    EXPECT_EQ(error, "Windows audio is not available.");
    EXPECT_FALSE(none.isRunning());
    // Stopping after a failed start must be harmless.
    none.stop();
}

// --- stopping ---------------------------------------------------------------

TEST_F(ExclusiveStreamTest, StopEndsTheThreadAndReleasesEverythingOnce)
{
    ASSERT_TRUE(duplex()) << error;
    ASSERT_TRUE(fake.drive({}));
    stream.stop();
    EXPECT_FALSE(stream.isRunning());
    EXPECT_FALSE(lost.load());
    EXPECT_EQ(mic->clientsAlive, 0);
    EXPECT_EQ(speakers->clientsAlive, 0);
    const auto calls = fake.locked([&] { return fake.calls; });
    // Position of the first matching call, or the end of the log if there is none. An earlier call
    // that is missing therefore fails its comparison.
    const auto at = [&](const std::string& s) { return std::find(calls.begin(), calls.end(), s) - calls.begin(); };
    // The thread undoes its Pro Audio registration before it leaves COM, and both happen before a
    // client is stopped. Otherwise the thread could still be using a client that is being shut
    // down.
    EXPECT_LT(at("revert 7"), at("com end"));
    EXPECT_LT(at("com end"), at("stop Microphone (USB Audio)")) << "the thread ends before the clients stop";
    EXPECT_LT(at("stop Microphone (USB Audio)"), at("stop Speakers (USB Audio)"));

    // A second stop must not touch the platform at all, so no client is stopped or released twice.
    const auto before = calls.size();
    stream.stop();
    EXPECT_EQ(fake.locked([&] { return fake.calls.size(); }), before);
}

TEST_F(ExclusiveStreamTest, StartsAgainAfterStopAndStopsTheOldStreamFirst)
{
    ASSERT_TRUE(duplex()) << error;
    // There is no stop in between. The second start has to shut down the duplex stream itself,
    // which shows in the speakers' client being gone and the output channel count falling to 0.
    ASSERT_TRUE(start(mic->name, "", 48000, 256)) << error;
    EXPECT_EQ(speakers->clientsAlive, 0);
    EXPECT_EQ(stream.outputChannels(), 0u);
    EXPECT_EQ(stream.bufferFrames(), 256u);
    capture(256, 0, 16384);
    ASSERT_TRUE(fake.drive({Wake::Capture}));
    ASSERT_EQ(rec.inputs.size(), 1u);
    EXPECT_EQ(rec.inputs[0][0], 0.5f);
    EXPECT_FALSE(rec.hadOutput[0]);

    // Moving a running stream must keep its thread, client and callback working. The next packet
    // still reaches the same recorder, and stopping the new object releases the microphone.
    ExclusiveStream moved = std::move(stream);
    EXPECT_TRUE(moved.isRunning());
    capture(256);
    ASSERT_TRUE(fake.drive({Wake::Capture}));
    EXPECT_EQ(rec.inputs.size(), 2u);
    moved.stop();
    EXPECT_EQ(mic->clientsAlive, 0);
}

// --- carrying samples -------------------------------------------------------

TEST_F(ExclusiveStreamTest, DuplexCarriesCaptureToTheCallbackAndItsOutputThroughTheFifo)
{
    ASSERT_TRUE(duplex(48000, 480)) << error;
    // Replaced before the first wake, so no callback has used the default yet. The offset per
    // sample makes swapped or shifted samples visible, not just a wrong block.
    rec.out = [](unsigned call, unsigned i) { return call + i * 1e-4f; };
    capture(480, 0, -16384);
    ASSERT_TRUE(fake.drive({Wake::Capture}));
    ASSERT_EQ(rec.frames, std::vector<unsigned>{480});
    EXPECT_TRUE(std::all_of(rec.inputs[0].begin(), rec.inputs[0].end(), [](float x) { return x == -0.5f; }));
    EXPECT_EQ(fake.locked([&] { return mic->released; }), std::vector<std::uint32_t>{480});

    // The first render period is the primed silence, the second the callback's block.
    ASSERT_TRUE(fake.drive({Wake::Render, Wake::Render}));
    const auto out = rendered();
    // These are the silence written during start, the period of silence that was waiting in the
    // FIFO, and then the callback's block. Although capture ran first, its output is one period
    // behind, which gives the render side some slack.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].flags, 0u);
    const std::vector<float> silent = floats(out[1].bytes);
    EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](float x) { return x == 0.0f; }));
    const std::vector<float> block = floats(out[2].bytes);
    ASSERT_EQ(block.size(), 960u);
    // The same expression as in rec.out with call 1. Float samples pass through unscaled, so exact
    // equality is expected.
    for (unsigned i = 0; i < 960; ++i)
        ASSERT_EQ(block[i], 1 + i * 1e-4f) << i;
    EXPECT_EQ(rec.frames.size(), 1u) << "render events do not call back in duplex";
}

TEST_F(ExclusiveStreamTest, SilentPacketsReachTheCallbackAsZeros)
{
    ASSERT_TRUE(start(mic->name, "", 48000, 480)) << error;
    // The packet carries 12345 in its bytes, but the silent flag takes precedence and the data
    // must be ignored.
    capture(480, wa::kBufferSilent, 12345);
    ASSERT_TRUE(fake.drive({Wake::Capture}));
    ASSERT_EQ(rec.inputs.size(), 1u);
    EXPECT_TRUE(std::all_of(rec.inputs[0].begin(), rec.inputs[0].end(), [](float x) { return x == 0.0f; }));
}

TEST_F(ExclusiveStreamTest, EveryQueuedPacketIsDeliveredOnOneWake)
{
    ASSERT_TRUE(start(mic->name, "", 48000, 480)) << error;
    capture(480, 0, 1);
    capture(200, 0, 2);
    capture(900, 0, 3); // larger than the buffer: only a buffer's worth is taken
    // A single wake has to empty the queue. Packets are handed over one by one in their own sizes,
    // so 200 frames arrive as 200 and are not padded to the buffer size.
    ASSERT_TRUE(fake.drive({Wake::Capture}));
    EXPECT_EQ(rec.frames, (std::vector<unsigned>{480, 200, 480}));
    EXPECT_EQ(fake.locked([&] { return mic->released; }), (std::vector<std::uint32_t>{480, 200, 480}));
}

TEST_F(ExclusiveStreamTest, RenderOnlyCallsBackPerPeriodAndWrites16BitSamples)
{
    speakers->accepts = [](const wa::WaveFormat& f) { return isInt(f, 16, 16) && f.channels == 2; };
    // With both periods at 0 the 4-frame request is not stretched. That matters because the output
    // table below has exactly 8 entries, 4 frames of 2 channels.
    speakers->defaultPeriod = speakers->minimumPeriod = 0;
    ASSERT_TRUE(start("", speakers->name, 48000, 4)) << error;
    rec.out = [](unsigned, unsigned i) {
        const float v[] = {1.5f, -1.0f, 0.5f, -2.0f, 0.25f, 0.0f, 1.0f, -0.5f};
        return v[i];
    };
    // Without a capture side the render wake is what calls back. The block directly follows the
    // silence from start, so here it is the second rendered period, whereas in duplex it was the
    // third.
    ASSERT_TRUE(fake.drive({Wake::Render}));
    ASSERT_EQ(rec.frames, std::vector<unsigned>{4});
    EXPECT_FALSE(rec.hadInput[0]);
    EXPECT_FALSE(rec.statuses[0]);
    const auto out = rendered();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(ints16(out[1].bytes), (std::vector<std::int16_t>{32767, -32768, 16384, -32768, 8192, 0, 32767, -16384}));
}

// --- status: warm-up, FIFO overflow and underrun -------------------------------

TEST_F(ExclusiveStreamTest, DiscontinuitiesAreQuietDuringTheFirstHalfSecond)
{
    // 8000 Hz: the first 4000 frames are warm-up; 96-frame packets do not
    // divide it, so the count must stop at zero rather than wrap.
    ASSERT_TRUE(start(mic->name, "", 8000, 96)) << error;
    ASSERT_EQ(stream.bufferFrames(), 96u);
    // 42 packets make 4032 frames. After 41 of them 3936 are counted and 64 are left, so the 42nd
    // still belongs to the warm-up and uses it up.
    for (int i = 0; i < 42; ++i)
        capture(96, wa::kBufferDataDiscontinuity);
    capture(96, wa::kBufferDataDiscontinuity);
    capture(96);
    capture(96, wa::kBufferDataDiscontinuity);
    ASSERT_TRUE(fake.drive({Wake::Capture}));
    ASSERT_EQ(rec.statuses.size(), 45u);
    for (int i = 0; i < 42; ++i)
        EXPECT_FALSE(rec.statuses[i]) << "warm-up packet " << i;
    // Index 42 is the first packet after the warm-up. The flag belongs to its own packet: the next
    // one is clean, and the one after that is flagged again.
    EXPECT_TRUE(rec.statuses[42]);
    EXPECT_FALSE(rec.statuses[43]);
    EXPECT_TRUE(rec.statuses[44]);
}

namespace {

// 8000 Hz with 80-frame periods: warm-up is 50 packets, the FIFO holds 640 frames.
struct ExclusiveFifo : ExclusiveStreamTest {
    void SetUp() override
    {
        // The base creates the endpoints and their formats, which the duplex start on the next
        // line needs.
        ExclusiveStreamTest::SetUp();
        ASSERT_TRUE(duplex(8000, 80)) << error;
        ASSERT_EQ(stream.bufferFrames(), 80u);
        // Past the warm-up with the render side keeping pace.
        for (int i = 0; i < 50; ++i) {
            // One discontinuity inside the warm-up, which must leave no trace in the statuses
            // checked below.
            capture(80, i == 10 ? wa::kBufferDataDiscontinuity : 0);
            // One block goes in and one comes out in each round, so the FIFO stays at the single
            // period it started with. After 50 rounds, or 4000 frames, the warm-up is over and
            // block 50 is the one still waiting.
            ASSERT_TRUE(fake.drive({Wake::Capture, Wake::Render}));
        }
        ASSERT_EQ(rec.statuses.size(), 50u);
        for (bool s : rec.statuses)
            ASSERT_FALSE(s);
    }
    // With the default recorder output this is the number of the callback that produced the
    // period.
    float firstSampleOf(const FakeRendered& r) { return floats(r.bytes).at(0); }
};

} // namespace

TEST_F(ExclusiveFifo, OverflowDropsTheOldestFramesAndFlagsTheNextCallback)
{
    // The render side stops draining: 9 more blocks into a FIFO holding one.
    for (int i = 0; i < 9; ++i)
        capture(80);
    // Block 50 is already waiting, so blocks 51 to 57 fill the 8 places. Block 58 pushes out block
    // 50, and block 59 pushes out block 51. An overflow is noticed only when the output is stored,
    // after the callback has run, so it is reported one call later: statuses[58] belongs to
    // callback 59.
    ASSERT_TRUE(fake.drive({Wake::Capture}));
    ASSERT_EQ(rec.statuses.size(), 59u);
    for (int i = 50; i < 58; ++i)
        EXPECT_FALSE(rec.statuses[i]) << "callback " << i + 1;
    EXPECT_TRUE(rec.statuses[58]) << "the 58th block overflowed the FIFO";

    // Blocks 50 and 51 were dropped; the render side resumes with 52..59.
    std::vector<float> firsts;
    // One wake at a time, so that the last rendered period is the one this wake produced.
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(fake.drive({Wake::Render}));
        firsts.push_back(firstSampleOf(rendered().back()));
    }
    EXPECT_EQ(firsts, (std::vector<float>{52, 53, 54, 55, 56, 57, 58, 59}));

    // The 59th overflowed too; the next callback says so, the one after is clean.
    capture(80);
    capture(80);
    // The FIFO was drained above, so storing blocks 60 and 61 causes no new overflow, and the flag
    // on callback 60 can only come from block 59.
    ASSERT_TRUE(fake.drive({Wake::Capture}));
    EXPECT_TRUE(rec.statuses[59]);
    EXPECT_FALSE(rec.statuses[60]);
}

TEST_F(ExclusiveFifo, UnderrunPlaysSilenceAndFlagsTheNextCallback)
{
    // The first wake plays block 50, the last one in the FIFO. The second finds it empty and must
    // still deliver a period, filled with zeros.
    ASSERT_TRUE(fake.drive({Wake::Render, Wake::Render}));
    const auto out = rendered();
    EXPECT_EQ(firstSampleOf(out[out.size() - 2]), 50.0f);
    const std::vector<float> last = floats(out.back().bytes);
    EXPECT_TRUE(std::all_of(last.begin(), last.end(), [](float x) { return x == 0.0f; }));

    capture(80);
    capture(80);
    ASSERT_TRUE(fake.drive({Wake::Capture}));
    // Callback 51 is the first to run after the underrun and carries the flag, which is then
    // cleared for callback 52.
    EXPECT_TRUE(rec.statuses[50]);
    EXPECT_FALSE(rec.statuses[51]);
}

// --- losing the device ----------------------------------------------------

TEST_F(ExclusiveStreamTest, ThreeTimeoutsInARowMeanTheDeviceIsLost)
{
    ASSERT_TRUE(duplex()) << error;
    // The capture wake has no packet queued, so the wake alone resets the count. Two timeouts
    // before it and two after do not add up to a loss, and the one driven next is the third in a
    // row.
    ASSERT_TRUE(fake.drive({Wake::Timeout, Wake::Timeout, Wake::Capture, Wake::Timeout, Wake::Timeout}));
    EXPECT_FALSE(lost.load()) << "a wake in between starts the count again";
    ASSERT_TRUE(fake.drive({Wake::Timeout}));
    // The thread ends by itself here, without a stop. The stream still counts as running and keeps
    // its clients until stop is called.
    ASSERT_TRUE(fake.waitEnded());
    EXPECT_TRUE(lost.load());
    EXPECT_TRUE(stream.isRunning()) << "running until stop";
    stream.stop();
    EXPECT_FALSE(stream.isRunning());
    EXPECT_EQ(mic->clientsAlive, 0);
}

TEST_F(ExclusiveStreamTest, FailuresWhileRunningRaiseTheLostFlag)
{
    struct Case {
        const char* what;
        // Whether a packet is queued before the wake, so that the capture side has something to
        // fetch when its buffer call fails.
        bool capture;
        std::function<void()> breakIt;
        Wake wake;
    };
    const std::vector<Case> cases = {
        {"capture buffer", true, [&] { mic->getBufferError = wa::kDeviceInvalidated; }, Wake::Capture},
        {"render buffer", false, [&] { speakers->getBufferError = wa::kDeviceInvalidated; }, Wake::Render},
        {"wait", true, [] {}, Wake::Fail},
    };
    for (const Case& c : cases) {
        // Undoes the previous case. A render buffer error left in place would already make the
        // next start fail, because start writes a silent period.
        mic->getBufferError = speakers->getBufferError = wa::kOk;
        lost = false;
        ASSERT_TRUE(duplex()) << error;
        ASSERT_TRUE(fake.drive({}));
        // Breaks the endpoint only after the start has succeeded, and under the lock because the
        // stream's thread is already running.
        fake.locked([&] {
            c.breakIt();
            return 0;
        });
        if (c.capture)
            capture(512);
        ASSERT_TRUE(fake.drive({c.wake}));
        ASSERT_TRUE(fake.waitEnded()) << c.what;
        EXPECT_TRUE(lost.load()) << c.what;
        stream.stop();
    }
}
