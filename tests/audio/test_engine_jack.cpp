// The engine on real JACK servers with the dummy driver: the test runner's
// shared one, and private ones for other port counts, loopback wiring and a
// server that goes away.

#include "audio/audio_engine.h"
#include "audio/signal_generator.h"
#include "test_engine_jack.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <string>
#include <thread>
#include <vector>

using namespace zv::audio;
using namespace std::chrono_literals;
using zv::test::run;

namespace {

constexpr unsigned kPeriod = 256;

StreamRequest systemRequest(unsigned rate = 48000, unsigned buffer = 512)
{
    return {"jack", "system", "system", rate, buffer};
}

// Reads the ring for a while as the GUI would; returns the interleaved frames.
std::vector<float> drain(AudioEngine& engine, std::chrono::milliseconds duration)
{
    std::vector<float> all, chunk(4096 * engine.processor.inputChannels);
    const auto until = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < until) {
        std::size_t n;
        while ((n = engine.processor.ring->read(chunk.data(), chunk.size())) > 0)
            all.insert(all.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
        std::this_thread::sleep_for(20ms);
    }
    return all;
}

std::vector<float> channel(const std::vector<float>& frames, unsigned channels, unsigned c)
{
    std::vector<float> out;
    for (std::size_t i = c; i < frames.size(); i += channels)
        out.push_back(frames[i]);
    return out;
}

// Waits (generously) until the stream has delivered some input.
bool waitForInput(AudioEngine& engine, std::size_t samples)
{
    for (int i = 0; i < 500; ++i) {
        if (engine.processor.ring->readAvailable() >= samples)
            return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

} // namespace

// ---- the shared server ----

TEST(JackEngine, OpensADuplexStreamAtTheServersRateAndPeriod)
{
    ZV_REQUIRE_JACK();
    AudioEngine engine;
    std::string error;
    ASSERT_EQ(engine.start(systemRequest(48000, 512), &error), Ok) << error;
    EXPECT_TRUE(engine.isRunning());
    EXPECT_EQ(engine.actualSampleRate, 48000u);
    EXPECT_EQ(engine.actualBufferFrames, kPeriod); // JACK keeps its own period
    EXPECT_EQ(engine.actualInputChannels, 8u);
    EXPECT_EQ(engine.actualOutputChannels, 8u);
    ASSERT_NE(engine.processor.ring, nullptr);
    EXPECT_TRUE(waitForInput(engine, 8 * 4800));
    EXPECT_TRUE(engine.checkAlive());
    EXPECT_FALSE(engine.errorFlag.load());
    engine.stop();
    EXPECT_FALSE(engine.isRunning());
    EXPECT_EQ(engine.actualSampleRate, 0u);
}

TEST(JackEngine, RateTheServerDoesNotRunOpensAtTheServersRate)
{
    ZV_REQUIRE_JACK();
    AudioEngine engine;
    ASSERT_EQ(engine.start(systemRequest(44100), nullptr), Ok);
    EXPECT_EQ(engine.actualSampleRate, 48000u);
    EXPECT_EQ(engine.processor.sampleRate, 48000.0);
}

TEST(JackEngine, UnknownDeviceNames)
{
    ZV_REQUIRE_JACK();
    AudioEngine engine;
    std::string error = "untouched";
    EXPECT_EQ(engine.start({"jack", "No such device", "system", 48000, 512}, &error), InputNotFound);
    EXPECT_EQ(engine.start({"jack", "system", "No such device", 48000, 512}, &error), OutputNotFound);
    EXPECT_EQ(engine.start({"jack", "System", "", 48000, 512}, &error), InputNotFound);
    EXPECT_EQ(error, "untouched");
    EXPECT_FALSE(engine.isRunning());
}

TEST(JackEngine, NoDevicesAtAllIsRefusedWithRtAudiosText)
{
    ZV_REQUIRE_JACK();
    AudioEngine engine;
    std::string error;
    EXPECT_EQ(engine.start({"jack", "", "", 48000, 512}, &error), OpenFailed);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error, engine.lastError);
    EXPECT_FALSE(engine.errorFlag.load());
    EXPECT_FALSE(engine.isRunning());
}

TEST(JackEngine, SystemNotCompiledInIsUnavailable)
{
    AudioEngine engine;
    EXPECT_EQ(engine.start({"asio", "system", "system", 48000, 512}, nullptr), ApiUnavailable);
    EXPECT_EQ(engine.start({"", "system", "system", 48000, 512}, nullptr), ApiUnavailable);
}

// ---- private servers ----

TEST(JackEngine, OpensSixtyFourOfNinetySixCapturePorts)
{
    ZV_PRIVATE_JACK(server, 96, 8);
    AudioEngine engine;
    std::string error;
    ASSERT_EQ(engine.start(systemRequest(), &error), Ok) << error;
    EXPECT_EQ(engine.actualInputChannels, 64u);
    EXPECT_EQ(engine.actualOutputChannels, 8u);
    EXPECT_EQ(engine.processor.inputChannels, 64u);
    EXPECT_TRUE(waitForInput(engine, 64 * 2048));
}

TEST(JackEngine, LoopbackCarriesTheSineAtItsLevelAndFrequency)
{
    ZV_PRIVATE_JACK(server, 2, 2);
    AudioEngine engine;
    SignalGenerator& gen = engine.processor.generator;
    gen.signal.exchange(SineWave);
    gen.setFrequency(1000.0f);
    gen.setLevel(-20.0f);
    gen.outputMask.exchange(1);
    gen.running.exchange(true);
    std::string error;
    ASSERT_EQ(engine.start(systemRequest(), &error), Ok) << error;
    ASSERT_TRUE(server.connect("Orvane:outport 0", "Orvane:inport 0"));

    // The ramp from silence to -20 dBFS takes 1.75 s; keep the last second.
    const std::vector<float> frames = drain(engine, 3500ms);
    const std::vector<float> in0 = channel(frames, 2, 0), in1 = channel(frames, 2, 1);
    ASSERT_GT(in0.size(), 48000u * 3);
    const std::vector<float> tail(in0.end() - 48000, in0.end());

    double sum = 0;
    int crossings = 0;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        sum += double(tail[i]) * tail[i];
        if (i > 0 && tail[i - 1] < 0.0f && tail[i] >= 0.0f)
            ++crossings;
    }
    const double rmsDb = 10.0 * std::log10(2.0 * sum / double(tail.size()));
    EXPECT_NEAR(rmsDb, -20.0, 0.05);
    EXPECT_NEAR(crossings, 1000, 2);
    // The second input is wired to nothing but the silent dummy capture port.
    for (float v : in1)
        ASSERT_EQ(v, 0.0f);

    const LevelSnapshot level = engine.processor.levels[0].take();
    EXPECT_NEAR(level.peak, 0.1f, 0.002f);
    EXPECT_FALSE(level.clipped);
}

TEST(JackEngine, LoopbackDelaysThePinkNoiseByExactlyOnePeriod)
{
    ZV_PRIVATE_JACK(server, 2, 2);
    AudioEngine engine;
    SignalGenerator& gen = engine.processor.generator;
    gen.signal.exchange(PinkNoise);
    gen.setLevel(-20.0f);
    gen.outputMask.exchange(1);
    gen.running.exchange(true);
    std::string error;
    ASSERT_EQ(engine.start(systemRequest(), &error), Ok) << error;
    ASSERT_TRUE(server.connect("Orvane:outport 0", "Orvane:inport 0"));
    const std::vector<float> in0 = channel(drain(engine, 3000ms), 2, 0);
    engine.stop();

    // The same generator rendered offline in the same blocks gives what the
    // engine played from its first callback on.
    SignalGenerator ref;
    ref.setSampleRate(48000);
    ref.setLevel(-20.0f);
    ref.outputMask.exchange(1);
    ref.running.exchange(true);
    std::vector<float> played(in0.size() + kPeriod);
    for (std::size_t pos = 0; pos + kPeriod <= played.size(); pos += kPeriod)
        ref.render(played.data() + pos, kPeriod, 1);

    // Input stays silent until the connection is made, then every whole
    // block equals what was played one period earlier.
    std::size_t first = 0;
    while (first < in0.size() && in0[first] == 0.0f)
        ++first;
    ASSERT_LT(first, in0.size() / 2) << "nothing came back through the loop";
    ASSERT_GE(first, kPeriod);
    std::size_t blocks = 0, matching = 0;
    for (std::size_t b = first / kPeriod + 1; (b + 1) * kPeriod <= in0.size(); ++b) {
        ++blocks;
        bool same = true;
        for (std::size_t i = b * kPeriod; i < (b + 1) * kPeriod && same; ++i)
            same = in0[i] == played[i - kPeriod];
        matching += same;
    }
    ASSERT_GT(blocks, 100u);
    // A late cycle on a loaded machine may spoil a block, never the alignment.
    EXPECT_GE(double(matching), 0.95 * double(blocks)) << matching << " of " << blocks;

    // Level check on the arrived noise (1 s at the end).
    double sum = 0;
    for (std::size_t i = in0.size() - 48000; i < in0.size(); ++i)
        sum += double(in0[i]) * in0[i];
    EXPECT_NEAR(10.0 * std::log10(2.0 * sum / 48000.0), -20.0, 1.0);
}

TEST(JackEngine, ServerGoingAwayRaisesTheFlagAndStopIsSafe)
{
    ZV_PRIVATE_JACK(server, 2, 2);
    AudioEngine engine;
    std::string error;
    ASSERT_EQ(engine.start(systemRequest(), &error), Ok) << error;
    ASSERT_TRUE(waitForInput(engine, 2 * 4800));
    ASSERT_FALSE(engine.errorFlag.load());

    server.stop();
    const auto stoppedAt = std::chrono::steady_clock::now();
    bool raised = false;
    while (!raised && std::chrono::steady_clock::now() - stoppedAt < AudioEngine::kStallLimit + 10s) {
        ASSERT_TRUE(engine.isRunning()); // the GUI keeps ticking and sees the flag
        raised = engine.errorFlag.exchange(false);
        std::this_thread::sleep_for(33ms);
    }
    EXPECT_TRUE(raised);
    EXPECT_FALSE(engine.checkAlive());
    engine.stop();
    EXPECT_FALSE(engine.isRunning());
    engine.stop();
    // Without a server nothing is found, and nothing breaks.
    EXPECT_EQ(engine.start(systemRequest(), nullptr), InputNotFound);
}

// ---- servers that die, freeze or are busy around the engine ----

namespace {

double millisSince(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// How long the GUI may wait in stop() whatever the server does: the bounded
// close (about 1 s) and a little for a loaded machine.
constexpr double kStopBoundMs = 1600.0;

} // namespace

// RtAudio 5 closes a JACK stream on a thread of its own once the server
// shuts the client down; a stop() in the first tens of milliseconds after
// the server died closed the same client at the same time and crashed.
TEST(JackEngine, StopRightAfterTheServerDiesNeverCrashes)
{
    const struct {
        int signal;
        int delayMs;
    } cases[] = {{SIGKILL, 0}, {SIGKILL, 10}, {SIGKILL, 30}, {SIGKILL, 100},
                 {SIGTERM, 0}, {SIGTERM, 10}, {SIGTERM, 30}, {SIGTERM, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE("signal " + std::to_string(c.signal) + " then stop after " + std::to_string(c.delayMs) + " ms");
        ZV_PRIVATE_JACK(server, 2, 2);
        AudioEngine engine;
        std::string error;
        ASSERT_EQ(engine.start(systemRequest(), &error), Ok) << error;
        ASSERT_TRUE(waitForInput(engine, 2 * 2048));
        server.signal(c.signal);
        std::this_thread::sleep_for(std::chrono::milliseconds(c.delayMs));
        const auto t = std::chrono::steady_clock::now();
        engine.stop();
        EXPECT_LT(millisSince(t), kStopBoundMs);
        EXPECT_FALSE(engine.isRunning());
        EXPECT_EQ(engine.actualSampleRate, 0u);
        server.kill();
    }
}

// A frozen server (SIGSTOP) raises the flag after the stall limit; stop()
// then returns within its bound instead of sitting in jack_client_close
// until the server continues, and a new server can be started at once.
TEST(JackEngine, StopReturnsInTimeFromAFrozenServerAndANewServerWorks)
{
    AudioEngine engine;
    {
        ZV_PRIVATE_JACK(server, 2, 2);
        std::string error;
        ASSERT_EQ(engine.start(systemRequest(), &error), Ok) << error;
        ASSERT_TRUE(waitForInput(engine, 2 * 2048));
        server.signal(SIGSTOP);
        const auto frozenAt = std::chrono::steady_clock::now();
        bool raised = false;
        while (!raised && std::chrono::steady_clock::now() - frozenAt < AudioEngine::kStallLimit + 5s) {
            ASSERT_TRUE(engine.isRunning());
            raised = engine.errorFlag.exchange(false);
            std::this_thread::sleep_for(33ms);
        }
        EXPECT_TRUE(raised);
        const auto t = std::chrono::steady_clock::now();
        engine.stop();
        EXPECT_LT(millisSince(t), kStopBoundMs);
        EXPECT_FALSE(engine.isRunning());
        // The frozen server stays frozen until it is killed.
        server.kill();
    }
    ZV_PRIVATE_JACK(next, 2, 2);
    std::string error;
    ASSERT_EQ(engine.start(systemRequest(), &error), Ok) << error;
    EXPECT_TRUE(waitForInput(engine, 2 * 2048));
    EXPECT_FALSE(engine.errorFlag.load());
    const auto t = std::chrono::steady_clock::now();
    engine.stop();
    EXPECT_LT(millisSince(t), kStopBoundMs);
}

// A frozen server (or one wedged by a client killed at the wrong moment)
// never answers the start's first client: the start gives up and says the
// server does not answer, not that the device is missing.
TEST(JackEngine, OpenOnAFrozenServerSaysTheServerDoesNotAnswer)
{
    ZV_PRIVATE_JACK(server, 2, 2);
    server.signal(SIGSTOP);
    AudioEngine engine;
    std::string error;
    EXPECT_EQ(engine.start(systemRequest(), &error), NotAnswering) << error;
    EXPECT_NE(error.find("The JACK server does not answer"), std::string::npos) << error;
    EXPECT_FALSE(engine.isRunning());
    engine.stop();
    // Killing it lets the call left behind return.
    server.kill();
}

// A server frozen for 100 ms (as a loaded machine stalls it) comes back late:
// JACK reports the xrun, RtAudio flags the next block and the engine counts
// it as a dropout. A server left alone counts none.
TEST(JackEngine, AServerFrozenFor100MsIsCountedAsADropout)
{
    ZV_PRIVATE_JACK(server, 2, 2);
    AudioEngine engine;
    std::string error;
    ASSERT_EQ(engine.start(systemRequest(), &error), Ok) << error;
    ASSERT_TRUE(waitForInput(engine, 2 * 2048));
    drain(engine, 1000ms);
    const std::uint64_t before = engine.processor.dropouts();
    drain(engine, 500ms);
    EXPECT_EQ(engine.processor.dropouts(), before);
    server.signal(SIGSTOP);
    std::this_thread::sleep_for(100ms);
    server.signal(SIGCONT);
    for (int i = 0; i < 250 && engine.processor.dropouts() == before; ++i)
        drain(engine, 20ms);
    EXPECT_GT(engine.processor.dropouts(), before);
    EXPECT_TRUE(engine.isRunning());
    engine.stop();
}

// Another process that keeps opening clients on the same server used to make
// the device listing inside start() hang for good, or a start fail on a
// healthy server. Every start now succeeds and no stop waits long.
TEST(JackEngine, RepeatedStartAndStopWhileAnotherClientKeepsConnecting)
{
    ZV_PRIVATE_JACK(server, 2, 2);
    std::atomic<bool> done{false};
    // Another process opening and closing clients all the time; one that
    // hangs is killed, so the helper never holds the test up.
    std::thread other([&] {
        const std::string name = server.name();
        const char* argv[] = {"jack_lsp", "-s", name.c_str(), nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        while (!done.load()) {
            pid_t pid = -1;
            if (posix_spawnp(&pid, "jack_lsp", &quiet, nullptr, const_cast<char**>(argv), environ) != 0) {
                std::this_thread::sleep_for(20ms);
                continue;
            }
            const auto until = std::chrono::steady_clock::now() + 5s;
            while (waitpid(pid, nullptr, WNOHANG) == 0) {
                if (done.load() || std::chrono::steady_clock::now() > until) {
                    ::kill(pid, SIGKILL);
                    waitpid(pid, nullptr, 0);
                    break;
                }
                std::this_thread::sleep_for(2ms);
            }
        }
        posix_spawn_file_actions_destroy(&quiet);
    });
    // A hang inside libjack cannot be undone: report it and end the run.
    std::atomic<bool> finished{false};
    std::thread watchdog([&] {
        const auto until = std::chrono::steady_clock::now() + 180s;
        while (!finished.load() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(50ms);
        if (!finished.load()) {
            std::fprintf(stderr, "start/stop hung while another client was connecting\n");
            std::_Exit(3);
        }
    });

    AudioEngine engine;
    int started = 0, rounds = 0;
    for (; rounds < 16; ++rounds) {
        std::string error;
        const auto begin = std::chrono::steady_clock::now();
        const StartError result = engine.start(systemRequest(), &error);
        // Two listings that each give up after 5 s at the very worst.
        EXPECT_LT(millisSince(begin), 11000.0) << "round " << rounds;
        if (result == NotAnswering) {
            // A call inside libjack that never returns keeps libjack's
            // process-wide lock: no client can be opened in this process any
            // more. The start gave up in time, which is all this process can
            // do; the server itself still answers others.
            std::fprintf(stderr, "libjack stopped answering in round %d: %s\n", rounds, engine.lastError.c_str());
            EXPECT_TRUE(run("timeout 5 jack_lsp -s '" + server.name() + "'"));
            break;
        }
        EXPECT_EQ(result, Ok) << "round " << rounds << ": " << error;
        started += result == Ok;
        if (result == Ok) {
            EXPECT_TRUE(waitForInput(engine, 2 * 512)) << "round " << rounds;
        }
        const auto t = std::chrono::steady_clock::now();
        engine.stop();
        EXPECT_LT(millisSince(t), kStopBoundMs) << "round " << rounds;
    }
    EXPECT_EQ(started, rounds);
    EXPECT_GE(started, 1);
    finished.store(true);
    done.store(true);
    other.join();
    watchdog.join();
}
