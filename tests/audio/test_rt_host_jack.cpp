// The RtAudio adapter on a real JACK server with the dummy driver: what
// RtAudio reports through its error callback during a call is that call's
// failure, not a success.

#include "audio/audio_system.h"
#include "audio/rt_host.h"
#include "test_engine_jack.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <memory>
#include <thread>
#include <mutex>
#include <string>
#include <vector>

using namespace zv::audio;

namespace {

struct Reports {
    std::mutex lock;
    std::vector<std::string> failures;

    static void handler(void* context, RtErrorKind kind, const std::string& message)
    {
        auto* self = static_cast<Reports*>(context);
        std::lock_guard<std::mutex> guard(self->lock);
        if (kind != RtErrorKind::Warning && kind != RtErrorKind::NoError)
            self->failures.push_back(message);
    }
    std::size_t count()
    {
        std::lock_guard<std::mutex> guard(lock);
        return failures.size();
    }
};

int silence(void*, void*, unsigned, double, unsigned, void*)
{
    return 0;
}

} // namespace

TEST(RtHostJack, StartRefusedByTheServerIsAFailure)
{
    ZV_PRIVATE_JACK(server, 2, 2);
    Reports reports;
    std::unique_ptr<RtHost> host = rtProvider().createHost("jack", &Reports::handler, &reports);
    ASSERT_NE(host, nullptr);
    RtDeviceInfo system;
    bool found = false;
    for (unsigned i = 0; i < host->deviceCount() && !found; ++i)
        found = host->deviceInfo(i, &system) && system.name == "system";
    ASSERT_TRUE(found);

    const RtStreamSide out{system.id, 2, 0};
    const RtStreamSide in{system.id, 2, 0};
    unsigned frames = 256;
    RtStreamOptions options;
    options.streamName = "Orvane";
    ASSERT_TRUE(host->openStream(&out, &in, 48000, &frames, &silence, nullptr, options));
    ASSERT_EQ(reports.count(), 0u);

    // The server goes away between opening and starting: the client cannot be activated.
    server.stop();
    EXPECT_FALSE(host->startStream());
    EXPECT_GE(reports.count(), 1u);
    EXPECT_FALSE(host->isStreamRunning());
    host.reset();
}

namespace {

struct Counter {
    std::atomic<long> calls{0};
    static int callback(void* output, void*, unsigned frames, double, unsigned, void* data)
    {
        static_cast<Counter*>(data)->calls.fetch_add(1);
        std::memset(output, 0, sizeof(float) * 2 * frames);
        return 0;
    }
};

// A running duplex stream of two channels on the server's "system" device.
std::unique_ptr<RtHost> runningHost(Reports& reports, Counter& counter)
{
    std::unique_ptr<RtHost> host = rtProvider().createHost("jack", &Reports::handler, &reports);
    RtDeviceInfo system;
    if (!host || !findRtDevice(*host, "system", true, &system))
        return nullptr;
    const RtStreamSide out{system.id, 2, 0};
    const RtStreamSide in{system.id, 2, 0};
    unsigned frames = 256;
    RtStreamOptions options;
    options.streamName = "Orvane";
    if (!host->openStream(&out, &in, 48000, &frames, &Counter::callback, &counter, options) || !host->startStream())
        return nullptr;
    for (int i = 0; i < 200 && counter.calls.load() < 20; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return counter.calls.load() >= 20 ? std::move(host) : nullptr;
}

double millisSince(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

} // namespace

// When the server dies, RtAudio 5 would close the stream on a thread of its
// own, racing the host's own close. The host keeps that to itself: the death
// shows as a stream no longer running, still open until the host closes it.
TEST(RtHostJack, ServerDeathLeavesTheClosingToTheHost)
{
    ZV_PRIVATE_JACK(server, 2, 2);
    Reports reports;
    Counter counter;
    std::unique_ptr<RtHost> host = runningHost(reports, counter);
    ASSERT_NE(host, nullptr);
    server.kill();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_FALSE(host->isStreamRunning());
    EXPECT_TRUE(host->isStreamOpen());
    const auto t = std::chrono::steady_clock::now();
    host->closeStream();
    EXPECT_FALSE(host->isStreamOpen());
    host.reset();
    EXPECT_LT(millisSince(t), 1600.0);
}

// Closing on a frozen server is given up after its bound; the stream's
// threads, should the server continue, never reach the host's user again.
TEST(RtHostJack, CloseOnAFrozenServerIsBoundedAndDetachesTheUser)
{
    ZV_PRIVATE_JACK(server, 2, 2);
    Reports reports;
    Counter counter;
    std::unique_ptr<RtHost> host = runningHost(reports, counter);
    ASSERT_NE(host, nullptr);
    server.signal(SIGSTOP);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto t = std::chrono::steady_clock::now();
    host.reset();
    EXPECT_LT(millisSince(t), 1600.0);
    const long calls = counter.calls.load();
    const std::size_t failures = reports.count();
    server.signal(SIGCONT);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(counter.calls.load(), calls);
    EXPECT_EQ(reports.count(), failures);
    server.kill();
}
