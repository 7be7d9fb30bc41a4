// The engine against the scripted RtAudio stand-in: the cases no real server produces.

#include "audio/audio_engine.h"
#include "test_engine_fakes.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace zv::audio;
using zv::test::FakeAsioHost;
using zv::test::FakeRtProvider;
using zv::test::rtDevice;
using zv::test::FakeThreadWaiter;
using Calls = std::vector<std::string>;

namespace {

// Builds a start request in which a test names just what it is about. An empty device name leaves
// that side out of the stream.
StreamRequest request(std::string api, std::string in, std::string out, unsigned rate = 48000,
                      unsigned buffer = 512)
{
    return {std::move(api), std::move(in), std::move(out), rate, buffer};
}

// Runs a real engine on scripted hosts. A test starts a stream, plays the driver's part through
// rt.live and then compares the recorded calls with the engine's state.
class Engine : public ::testing::Test {
protected:
    void SetUp() override
    {
        rt.apis = {{"jack", "Jack", false}, {"alsa", "ALSA", false}, {"asio", "ASIO", false}, {"dummy", "Dummy", true}};
        // The order matters, as tests compare device ids with these positions. "Box" appears
        // twice, once with outputs and once with inputs, so a lookup by name alone would pick the
        // wrong half. "Big" exceeds the engine's channel limit in both directions.
        rt.devices["jack"] = {rtDevice("Box", 0, 4), rtDevice("Box", 6, 0), rtDevice("Mic", 2, 0), rtDevice("Big", 96, 70),
                              rtDevice("Speaker", 0, 2)};
        rt.devices["alsa"] = rt.devices["jack"];
        rt.devices["asio"] = {rtDevice("Interface A", 8, 8, {44100, 48000}, 0)};
        setRtProvider(&rt);
        setAsioHost(&asio);
        setThreadWaiter(&waiter);
    }
    void TearDown() override
    {
        // Must come first: stopping still calls the stream's host and may wait on a driver thread,
        // so the scripted objects have to be in place until it is done.
        engine.stop();
        AudioSystem::setOpenAsioDevice(nullptr);
        setRtProvider(nullptr);
        setAsioHost(nullptr);
        setThreadWaiter(nullptr);
    }

    StartError start(const StreamRequest& r, std::string* error = nullptr) { return engine.start(r, error); }

    FakeRtProvider rt;
    FakeAsioHost asio;
    // Writes into the same record as the RtAudio host, so one list shows thread waits and stream
    // calls in their true order.
    FakeThreadWaiter waiter{&rt.calls};
    // Declared last and therefore destroyed first, while the hosts it was given still exist.
    AudioEngine engine;
};

} // namespace

// ---- opening ----

TEST_F(Engine, OpensADuplexStreamAndRecordsWhatItGot)
{
    ASSERT_EQ(start(request("jack", "Box", "Box", 48000, 128)), Ok);
    EXPECT_TRUE(engine.isRunning());
    // A start that works at once needs one host; the extra listing happens after a failure.
    EXPECT_EQ(rt.calls, (Calls{"create jack", "open", "start"}));
    auto* host = rt.live;
    ASSERT_NE(host, nullptr);
    // Opened by the index of the device with channels in each direction.
    ASSERT_TRUE(host->hasInput && host->hasOutput);
    EXPECT_EQ(host->input.deviceId, 1u);
    EXPECT_EQ(host->input.channels, 6u);
    EXPECT_EQ(host->input.firstChannel, 0u);
    EXPECT_EQ(host->output.deviceId, 0u);
    EXPECT_EQ(host->output.channels, 4u);
    EXPECT_EQ(host->requestedBuffer, 128u);
    EXPECT_TRUE(host->options.realtime);
    EXPECT_EQ(host->options.streamName, "Orvane");
    EXPECT_EQ(host->options.numberOfBuffers, 0u);
    EXPECT_EQ(host->options.priority, 0);

    EXPECT_EQ(engine.actualSampleRate, 48000u);
    EXPECT_EQ(engine.actualBufferFrames, 128u);
    EXPECT_EQ(engine.actualInputChannels, 6u);
    EXPECT_EQ(engine.actualOutputChannels, 4u);
    EXPECT_EQ(engine.processor.inputChannels, 6u);
    EXPECT_EQ(engine.processor.outputChannels, 4u);
    ASSERT_NE(engine.processor.ring, nullptr);
}

TEST_F(Engine, ClampsToSixtyFourChannelsEachWay)
{
    ASSERT_EQ(start(request("jack", "Big", "Big")), Ok);
    EXPECT_EQ(rt.live->input.channels, 64u);
    EXPECT_EQ(rt.live->output.channels, 64u);
    EXPECT_EQ(engine.actualInputChannels, 64u);
    EXPECT_EQ(engine.actualOutputChannels, 64u);
}

TEST_F(Engine, OneSidedStreams)
{
    ASSERT_EQ(start(request("jack", "Mic", "")), Ok);
    EXPECT_TRUE(rt.live->hasInput);
    EXPECT_FALSE(rt.live->hasOutput);
    EXPECT_EQ(engine.actualOutputChannels, 0u);
    // No stop in between: starting again ends the running stream by itself.
    ASSERT_EQ(start(request("jack", "", "Box")), Ok);
    EXPECT_FALSE(rt.live->hasInput);
    EXPECT_EQ(engine.actualInputChannels, 0u);
    // The ring carries input samples, so a stream without input has none, and one from the stream
    // before must not be left in place.
    EXPECT_EQ(engine.processor.ring, nullptr);
}

// The device's rates and preference, the rate asked for, and the rate that must be opened.
struct RateCase {
    const char* name;
    std::vector<unsigned> rates;
    unsigned preferred;
    unsigned requested;
    unsigned opened;
};

class EngineRate : public Engine, public ::testing::WithParamInterface<RateCase> {};

TEST_P(EngineRate, FollowsTheRateRuleAndNeverOpensAtZero)
{
    const RateCase& c = GetParam();
    rt.devices["jack"] = {rtDevice("Dev", 2, 2, c.rates, c.preferred)};
    ASSERT_EQ(start(request("jack", "Dev", "Dev", c.requested)), Ok);
    EXPECT_EQ(rt.live->requestedRate, c.opened);
    EXPECT_EQ(engine.actualSampleRate, c.opened);
    EXPECT_EQ(engine.processor.sampleRate, double(c.opened));
    ASSERT_NE(engine.processor.ring, nullptr);
    // Room for at least two seconds of two-channel input. At 48000 that is 2 * 2 * 48000 = 192000
    // samples; the dropout test below finds a capacity of 262144, the next power of two.
    EXPECT_GE(engine.processor.ring->capacity(), 2u * 2u * c.opened);
}

// "Listed" opens as asked. "Preferred" asks for 48000, which is not offered, and gets the
// preferred 44100. "LastListed" has no preference and gets 96000. "NoRates" passes 32000 through.
// A stored rate of 0 would pass through an empty list in the same way, so 48000 takes its place;
// with rates listed, 0 matches none and the last one, 88200, is used.
INSTANTIATE_TEST_SUITE_P(Cases, EngineRate,
                         ::testing::Values(RateCase{"Listed", {44100, 48000}, 44100, 48000, 48000},
                                           RateCase{"Preferred", {44100, 96000}, 44100, 48000, 44100},
                                           RateCase{"LastListed", {44100, 96000}, 0, 48000, 96000},
                                           RateCase{"NoRates", {}, 0, 32000, 32000},
                                           RateCase{"StoredRateZero", {}, 0, 0, 48000},
                                           RateCase{"StoredRateZeroWithRates", {44100, 88200}, 0, 0, 88200}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- refusals ----

TEST_F(Engine, UnknownSystemIsUnavailableAndStopsThePreviousStream)
{
    // Started so that the refusals below can be seen to end a running stream.
    ASSERT_EQ(start(request("jack", "Mic", "")), Ok);
    std::string error = "untouched";
    EXPECT_EQ(start(request("oss", "Mic", ""), &error), ApiUnavailable);
    // The dummy system is present in rt.apis, yet it is refused like an unknown one.
    EXPECT_EQ(start(request("dummy", "Mic", ""), &error), ApiUnavailable);
    // The result code already says what is wrong, so the text is left alone.
    EXPECT_EQ(error, "untouched");
    EXPECT_FALSE(engine.isRunning());
    EXPECT_EQ(rt.live, nullptr);
    // The one host belongs to the first start: a refused system gets none.
    EXPECT_EQ(rt.hostsCreated, 1);
}

TEST_F(Engine, DeviceNamesMustExistWithChannelsInTheirDirection)
{
    std::string error = "untouched";
    EXPECT_EQ(start(request("jack", "Missing", "Box"), &error), InputNotFound);
    // "Mic" has only inputs; "Box" at index 0 has only outputs but a later one inputs.
    EXPECT_EQ(start(request("jack", "Box", "Mic"), &error), OutputNotFound);
    // Names are compared with their case, so "box" does not find "Box".
    EXPECT_EQ(start(request("jack", "box", ""), &error), InputNotFound);
    // A device that exists only as an output is no input.
    EXPECT_EQ(start(request("jack", "Speaker", "Speaker"), &error), InputNotFound);
    EXPECT_EQ(error, "untouched");
    EXPECT_EQ(rt.live, nullptr);
    EXPECT_FALSE(engine.isRunning());
    // A refused start leaves the reported values at zero, so no rate of a stream that never opened
    // can be shown.
    EXPECT_EQ(engine.actualSampleRate, 0u);
}

TEST_F(Engine, WindowsExclusiveSystemNeverCreatesAnRtAudioObject)
{
    std::string error;
    EXPECT_EQ(start(request(kExclusiveApiId, "Mic", ""), &error), InputNotFound);
    EXPECT_EQ(start(request(kExclusiveApiId, "", "Box"), &error), OutputNotFound);
    // With neither side named there is no device to miss, so the result is a failed open and not
    // one of the not-found codes.
    EXPECT_EQ(start(request(kExclusiveApiId, "", ""), &error), OpenFailed);
    EXPECT_EQ(error, "Windows audio is not available.");
    EXPECT_EQ(rt.hostsCreated, 0);
}

// A start that fails once on a healthy system (another client got in the
// way) is tried once more while the listing still shows the devices; one
// that the listing no longer shows is not.
TEST_F(Engine, ATransientStartFailureIsTriedOnceMore)
{
    rt.openError = "server busy";
    // Limits the scripted failure to a single open; the next one succeeds.
    rt.openErrorTimes = 1;
    std::string error;
    EXPECT_EQ(start(request("jack", "Mic", "Box"), &error), Ok) << error;
    EXPECT_TRUE(engine.isRunning());
    // Three hosts are made. The first fails to open, the second is created and destroyed without
    // an open in between because it only lists the devices again, and the third carries the
    // stream.
    EXPECT_EQ(rt.calls, (Calls{"create jack", "open", "destroy", "create jack", "destroy", "create jack", "open",
                                "start"}));
    engine.stop();

    // The stream was stopped before the record is cleared, so its closing calls do not mix with
    // those of the next start.
    rt.calls.clear();
    EXPECT_EQ(start(request("jack", "Gone", "Box"), &error), InputNotFound);
    // The second host is the repeated listing. It does not show "Gone" either, so no third host is
    // made and nothing is opened.
    EXPECT_EQ(rt.calls, (Calls{"create jack", "destroy", "create jack", "destroy"}));
}

// A failure at open or at start, with the text the system gives and the full list of calls that
// must follow.
struct FailCase {
    const char* name;
    bool duringOpen;
    const char* in;
    const char* out;
    const char* message;
    Calls calls;
};

class EngineFailure : public Engine, public ::testing::WithParamInterface<FailCase> {};

TEST_P(EngineFailure, GivesTheSystemsTextAndLeavesNothingOpen)
{
    const FailCase& c = GetParam();
    if (c.duringOpen)
        rt.openError = c.message;
    else
        rt.startError = c.message;
    std::string error;
    EXPECT_EQ(start(request("jack", c.in, c.out), &error), OpenFailed);
    EXPECT_EQ(error, c.message);
    // The text is kept in the engine as well as handed to the caller, so it can still be read
    // after the call.
    EXPECT_EQ(engine.lastError, c.message);
    // The failure went through the error handler but leaves no raised flag.
    EXPECT_FALSE(engine.errorFlag.load());
    EXPECT_FALSE(engine.isRunning());
    EXPECT_EQ(rt.calls, c.calls);
    EXPECT_EQ(engine.actualSampleRate, 0u);
}

// A failed open has nothing to close and goes straight to destroy, while a failed start must close
// the opened stream first. "NoDevices" fails at open and ends after one host: no device is named,
// so there is nothing to look for in a second listing.
INSTANTIATE_TEST_SUITE_P(
    Cases, EngineFailure,
    // With the devices still listed (the second host), the start is tried once more.
    ::testing::Values(FailCase{"Open", true, "Mic", "Box", "device busy",
                               {"create jack", "open", "destroy", "create jack", "destroy", "create jack", "open",
                                "destroy"}},
                      FailCase{"Start", false, "Mic", "Box", "cannot start",
                               {"create jack", "open", "start", "close", "destroy", "create jack", "destroy",
                                "create jack", "open", "start", "close", "destroy"}},
                      FailCase{"NoDevices", false, "", "", "both stream sides are empty", {"create jack", "open", "destroy"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A system that never answers (a frozen or wedged JACK server) is said as
// such, not as a missing device, and is not tried again: only a restart of
// the server helps.
TEST_F(Engine, ASystemThatDoesNotAnswerIsSaidAsSuchAndNotTriedAgain)
{
    // Each row makes one step hang. No row has a second "create", so there is no second try. No
    // row has "close" either, not even after "start", since that would be one more request to a
    // system that does not answer. The advice to restart JACK is given for JACK alone.
    const struct {
        const char* hangAt;
        const char* api;
        const char* text;
        Calls calls;
    } cases[] = {
        {"list", "jack", "The JACK server does not answer: restart JACK.", {"create jack", "destroy"}},
        {"open", "jack", "The JACK server does not answer: restart JACK.", {"create jack", "open", "destroy"}},
        {"start", "jack", "The JACK server does not answer: restart JACK.", {"create jack", "open", "start", "destroy"}},
        {"open", "alsa", "The audio system does not answer.", {"create alsa", "open", "destroy"}},
    };
    rt.devices["alsa"] = rt.devices["jack"];
    for (const auto& c : cases) {
        // Names the row in a failure message, as the rows share the same checks.
        SCOPED_TRACE(std::string(c.api) + " hangs at " + c.hangAt);
        rt.hangAt = c.hangAt;
        rt.calls.clear();
        std::string error;
        EXPECT_EQ(start(request(c.api, "Mic", "Box"), &error), NotAnswering);
        EXPECT_EQ(error, c.text);
        EXPECT_EQ(engine.lastError, c.text);
        EXPECT_FALSE(engine.isRunning());
        // The hang is reported through the result and the text; a raised flag would look like the
        // error of a running stream.
        EXPECT_FALSE(engine.errorFlag.load());
        EXPECT_EQ(rt.calls, c.calls);
    }
}

TEST_F(Engine, FailedStartClearsAnEarlierFlag)
{
    ASSERT_EQ(start(request("jack", "Mic", "")), Ok);
    rt.live->raise(RtErrorKind::Failure, "xrun storm");
    ASSERT_TRUE(engine.errorFlag.load());
    // Set without a count, so the second try fails as well.
    rt.openError = "busy";
    EXPECT_EQ(start(request("jack", "Mic", "")), OpenFailed);
    // The flag tells of a running stream. One left over from the stream before would be taken for
    // a new error after this start has already reported its own.
    EXPECT_FALSE(engine.errorFlag.load());
}

// ---- stop ----

TEST_F(Engine, StopEndsTheStreamAndKeepsTheFlag)
{
    // ALSA is used here because its stream is stopped before it is closed; for JACK the "stop"
    // would be missing from the record.
    ASSERT_EQ(start(request("alsa", "Mic", "Box")), Ok);
    rt.live->raise(RtErrorKind::Failure, "lost");
    engine.stop();
    EXPECT_EQ(rt.calls, (Calls{"create alsa", "open", "start", "stop", "close", "destroy"}));
    EXPECT_FALSE(engine.isRunning());
    EXPECT_EQ(engine.actualSampleRate, 0u);
    EXPECT_EQ(engine.actualBufferFrames, 0u);
    EXPECT_EQ(engine.actualInputChannels, 0u);
    EXPECT_EQ(engine.actualOutputChannels, 0u);
    // Stopping resets the stream's values but not the error, so the reason can still be read
    // afterwards.
    EXPECT_TRUE(engine.errorFlag.load());
    EXPECT_EQ(engine.lastError, "lost");
    // The processor keeps the last stream's ring.
    EXPECT_NE(engine.processor.ring, nullptr);

    engine.stop();
    // Still the six calls compared above: a second stop reaches no host.
    EXPECT_EQ(rt.calls.size(), 6u);
}

TEST_F(Engine, JackStreamIsClosedWithoutTheDrainingStop)
{
    ASSERT_EQ(start(request("jack", "Mic", "Box")), Ok);
    engine.stop();
    // Compare the ALSA record above, which has "stop" before "close". RtAudio's stop lets the
    // queued output play out first, and that waits on the server.
    EXPECT_EQ(rt.calls, (Calls{"create jack", "open", "start", "close", "destroy"}));
}

TEST_F(Engine, StopAfterTheStreamVanishedTouchesNothingClosed)
{
    ASSERT_EQ(start(request("alsa", "Mic", "Box")), Ok);
    rt.live->vanish();
    // A vanished stream still counts as running until stop is called, so stop is still needed to
    // destroy its host.
    EXPECT_TRUE(engine.isRunning());
    engine.stop();
    // ALSA would normally show "stop" and "close" here. Both are left out because the stream is
    // already closed; just the host remains to be destroyed.
    EXPECT_EQ(rt.calls, (Calls{"create alsa", "open", "start", "destroy"}));
}

// ---- errors while running ----

TEST_F(Engine, ErrorsWhileRunning)
{
    ASSERT_EQ(start(request("jack", "Mic", "Box")), Ok);
    // Warnings and NoError reports replace the text but leave the flag down. Failures and
    // disconnects raise it.
    rt.live->raise(RtErrorKind::Warning, "just so you know");
    EXPECT_FALSE(engine.errorFlag.load());
    EXPECT_EQ(engine.lastError, "just so you know");
    rt.live->raise(RtErrorKind::NoError, "fine");
    EXPECT_FALSE(engine.errorFlag.load());
    rt.live->raise(RtErrorKind::Failure, "driver error");
    // Reads the flag and lowers it in one step, so the next check can pass only if the next report
    // raises it again.
    EXPECT_TRUE(engine.errorFlag.exchange(false));
    rt.live->raise(RtErrorKind::DeviceDisconnect, "unplugged");
    EXPECT_TRUE(engine.errorFlag.exchange(false));
    // Outside ASIO no reporting thread is kept.
    engine.stop();
    // The record has no "open thread" entry, although a disconnect was reported above.
    EXPECT_EQ(rt.calls, (Calls{"create jack", "open", "start", "close", "destroy"}));
}

TEST_F(Engine, ErrorFromAnotherThreadRaisesTheFlag)
{
    ASSERT_EQ(start(request("jack", "Mic", "Box")), Ok);
    // The join makes sure the report is finished before the flag is read.
    std::thread([&] { rt.live->raise(RtErrorKind::Failure, "from the audio thread"); }).join();
    EXPECT_TRUE(engine.errorFlag.load());
}

// ---- ASIO ----

TEST_F(Engine, AsioLetsTheDriverChooseTheBufferAndAnnouncesTheOpenDevice)
{
    const ApiInfo asioApi{Asio, "asio", "ASIO", true, true};
    ASSERT_EQ(start(request("asio", "Interface A", "Interface A", 44100, 512)), Ok);
    // The 512 frames asked for are not passed on. The host gets 0, answers with its own size, and
    // that size becomes the actual one.
    EXPECT_EQ(rt.live->requestedBuffer, 0u);
    EXPECT_EQ(engine.actualBufferFrames, rt.systemBuffer);
    EXPECT_EQ(engine.actualSampleRate, 44100u);
    EXPECT_TRUE(engine.isAsio);

    // While the stream runs the ASIO list comes from the cache.
    rt.devices["asio"].clear();
    // Counted after the start, so that the comparison below covers the listing alone.
    const int hosts = rt.hostsCreated;
    const auto cached = AudioSystem::devices(asioApi, nullptr);
    ASSERT_EQ(cached.size(), 1u);
    EXPECT_EQ(cached[0].name, "Interface A");
    // The cached entry keeps the device's rates as well as its name, although the scripted list is
    // empty by now.
    EXPECT_EQ(cached[0].sampleRates, (std::vector<unsigned>{44100, 48000}));
    EXPECT_EQ(rt.hostsCreated, hosts);

    // An ASIO stream is closed without being stopped first; then the list is live again.
    engine.stop();
    EXPECT_EQ(rt.calls, (Calls{"create asio", "open", "start", "close", "destroy"}));
    EXPECT_TRUE(AudioSystem::devices(asioApi, nullptr).empty());
}

TEST_F(Engine, StartReleasesTheDriverSettingsWindowFirst)
{
    // The window belongs to an ASIO driver but the start below is for JACK: the driver is released
    // whatever system is started.
    ASSERT_TRUE(openAsioControlPanel("Interface A", 9, nullptr));
    asio.calls.clear();
    ASSERT_EQ(start(request("jack", "Mic", "")), Ok);
    EXPECT_EQ(asio.calls, (Calls{"exit"}));
}

TEST_F(Engine, AsioDisconnectIsWaitedForBeforeTheStreamCloses)
{
    ASSERT_EQ(start(request("asio", "Interface A", "Interface A")), Ok);
    rt.calls.clear();
    // Raised from another thread, as a driver would do it. The engine opens a handle to the
    // reporting thread, which stop can wait for later.
    std::thread([&] { rt.live->raise(RtErrorKind::DeviceDisconnect, "reset request"); }).join();
    EXPECT_TRUE(engine.errorFlag.load());
    // A second report replaces (and closes) the first handle.
    rt.live->raise(RtErrorKind::DeviceDisconnect, "reset request");
    engine.stop();
    // The new handle is opened before the old one is closed, so one is held throughout. Stop waits
    // for thread 2 with a limit of 5000, closes its handle and only then closes the stream; in the
    // other order the stream could go while the driver's thread is still busy with its report.
    EXPECT_EQ(rt.calls, (Calls{"open thread 1", "open thread 2", "close thread 1", "wait thread 2 5000",
                               "close thread 2", "close", "destroy"}));
    // Emptied, so that a later stop neither waits on nor closes the same handle again.
    EXPECT_EQ(engine.asioReportThread.load(), nullptr);
}

// ---- the callback ----

TEST_F(Engine, CallbackMetersQueuesRendersAndCountsStatus)
{
    ASSERT_EQ(start(request("jack", "Mic", "Box")), Ok);
    engine.processor.generator.signal.exchange(SineWave);
    // A level of 0 is not silence: the output peak checked at the end must be above zero.
    engine.processor.generator.setLevel(0.0f);
    engine.processor.generator.running.exchange(true);

    const unsigned frames = 64;
    // Two interleaved input channels and four output channels. The output starts at 7.0, a value
    // that would stay visible in any sample the callback failed to write.
    std::vector<float> in(frames * 2), out(frames * 4, 7.0f);
    for (unsigned f = 0; f < frames; ++f) {
        in[f * 2] = 0.5f;
        in[f * 2 + 1] = -0.25f;
    }
    for (int block = 0; block < 200; ++block)
        EXPECT_EQ(rt.live->runBlock(in.data(), out.data(), frames, block == 3 ? 2u : 0u), 0);

    // Just block 3 of the 200 carried a status, so the count is one.
    EXPECT_EQ(engine.processor.statusCount.load(), 1u);
    const LevelSnapshot a = engine.processor.levels[0].take();
    const LevelSnapshot b = engine.processor.levels[1].take();
    EXPECT_FLOAT_EQ(a.peak, 0.5f);
    // The second channel is a constant -0.25, so its rms is the magnitude, 0.25.
    EXPECT_FLOAT_EQ(b.rms, 0.25f);
    // Nothing reads the ring here, so the blocks pile up: 200 * 64 * 2 = 25600 samples, well
    // within its capacity.
    EXPECT_EQ(engine.processor.ring->readAvailable(), 200u * frames * 2u);
    // Outputs 1 and 2 carry the (still ramping) sine; 3 and 4 were overwritten with silence.
    float peak = 0.0f;
    // The buffer is reused, so this looks at the last block.
    for (unsigned f = 0; f < frames; ++f) {
        peak = std::max(peak, std::abs(out[f * 4]));
        EXPECT_EQ(out[f * 4 + 2], 0.0f);
        EXPECT_EQ(out[f * 4 + 3], 0.0f);
    }
    EXPECT_GT(peak, 0.0f);
    EXPECT_TRUE(engine.checkAlive());
}

// What a measurement learns of lost audio: blocks the driver flags and input
// blocks that no longer fit the ring (the reader held back), both through the
// real callback; a new stream starts the count again.
TEST_F(Engine, DropoutsCountFlaggedBlocksAndRingOverflows)
{
    ASSERT_EQ(start(request("jack", "Mic", "Box")), Ok);
    // A large block fills the ring quickly: 4096 frames of two channels are 8192 samples.
    const unsigned frames = 4096;
    std::vector<float> in(frames * 2, 0.1f), out(frames * 4);
    EXPECT_EQ(engine.processor.dropouts(), 0u);
    // 2 (input overflow) and 1 (output underflow), as RtAudio flags a JACK xrun.
    for (unsigned status : {0u, 2u, 1u, 3u, 0u})
        rt.live->runBlock(in.data(), out.data(), frames, status);
    // Three of the five blocks carry a status. The one with both bits set, 3, is one lost block
    // and counts once.
    EXPECT_EQ(engine.processor.dropouts(), 3u);
    // The ring holds 262144 samples, 32 of these blocks: the reader does not come.
    const std::size_t room = engine.processor.ring->capacity() / (frames * 2) - 5;
    for (std::size_t i = 0; i < room; ++i)
        rt.live->runBlock(in.data(), out.data(), frames, 0);
    // The ring is now exactly full, and filling it loses nothing; the next block is the first that
    // does not fit.
    EXPECT_EQ(engine.processor.dropouts(), 3u);
    for (int i = 0; i < 4; ++i)
        rt.live->runBlock(in.data(), out.data(), frames, 0);
    // Four refused blocks on top of the three flagged ones.
    EXPECT_EQ(engine.processor.dropouts(), 7u);
    // A flagged block that is also refused counts twice: two losses were told.
    rt.live->runBlock(in.data(), out.data(), frames, 2);
    EXPECT_EQ(engine.processor.dropouts(), 9u);
    engine.stop();
    ASSERT_EQ(start(request("jack", "Mic", "Box")), Ok);
    EXPECT_EQ(engine.processor.dropouts(), 0u);
}

// ---- liveness ----

TEST_F(Engine, StreamClosedUnderneathRaisesTheFlagOnce)
{
    ASSERT_EQ(start(request("jack", "Mic", "Box")), Ok);
    EXPECT_TRUE(engine.checkAlive());
    rt.live->vanish();
    EXPECT_TRUE(engine.isRunning()); // still counts as running, so the flag is seen
    // Lowers the flag raised for the vanished stream, so the later check can tell whether it is
    // raised a second time.
    EXPECT_TRUE(engine.errorFlag.exchange(false));
    EXPECT_FALSE(engine.checkAlive());
    EXPECT_TRUE(engine.isRunning());
    // The stream is still reported dead, but the flag stays down. Raising it on each check would
    // make one loss look like many.
    EXPECT_FALSE(engine.errorFlag.load());
    engine.stop();
    EXPECT_FALSE(engine.isRunning());
}

TEST_F(Engine, StreamWithoutCallbacksForThreeSecondsIsDead)
{
    ASSERT_EQ(start(request("jack", "Mic", "")), Ok);
    std::vector<float> in(2 * 256);
    // One block arrives first, so the stream has been alive before it stalls. The output pointer
    // is null because the stream has no output side.
    rt.live->runBlock(in.data(), nullptr, 256);
    EXPECT_TRUE(engine.checkAlive());
    // The extra 300 ms keep the check clear of the limit itself.
    std::this_thread::sleep_for(AudioEngine::kStallLimit + std::chrono::milliseconds(300));
    // A stalled stream still counts as running, as a vanished one does; the flag is what tells
    // them from a healthy one.
    EXPECT_TRUE(engine.isRunning());
    EXPECT_TRUE(engine.errorFlag.load());
}

TEST_F(Engine, StreamWithCallbacksStaysAlive)
{
    ASSERT_EQ(start(request("jack", "Mic", "")), Ok);
    // Written by this thread and read by the one below, hence atomic.
    std::atomic<bool> done{false};
    // Plays the driver: a block about every 5 ms, far more often than the stall limit asks for.
    std::thread audio([&] {
        std::vector<float> in(2 * 256);
        while (!done.load()) {
            rt.live->runBlock(in.data(), nullptr, 256);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    // Runs past the stall limit, so the stream can stay alive only if later callbacks count and
    // not just the first.
    const auto until = std::chrono::steady_clock::now() + AudioEngine::kStallLimit + std::chrono::milliseconds(700);
    bool alive = true;
    while (std::chrono::steady_clock::now() < until) {
        // One negative answer at any time makes the result false for good; checking at the end
        // alone could miss a short lapse.
        alive = alive && engine.checkAlive();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The thread uses the fixture's host and must end before the fixture does. Leaving the test
    // before the join would destroy a joinable thread, which ends the whole program.
    done = true;
    audio.join();
    EXPECT_TRUE(alive);
    EXPECT_FALSE(engine.errorFlag.load());
}
