// The RtAudio adapter on a real JACK server with the dummy driver: what
// RtAudio reports through its error callback during a call is that call's
// failure, not a success.

#include "audio/rt_host.h"
#include "test_engine_jack.h"

#include <gtest/gtest.h>

#include <memory>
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
