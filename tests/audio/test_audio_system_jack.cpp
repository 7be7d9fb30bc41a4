// The device lists against RtAudio itself and the test runner's JACK server.

#include "audio/audio_system.h"
#include "test_engine_jack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <string>

using namespace zv::audio;

namespace {

// Takes the JACK entry from the program's own list, so the tests below use its real kind and flags
// instead of a copy made by hand. If JACK is not listed, a default ApiInfo comes back and no error
// is raised here.
ApiInfo jackApi()
{
    for (const ApiInfo& a : AudioSystem::apis()) {
        if (a.id == "jack")
            return a;
    }
    return {};
}

} // namespace

TEST(RealAudioSystems, ListsTheCompiledSystemsInDisplayOrder)
{
    const auto apis = AudioSystem::apis();
    std::vector<std::string> ids, names;
    for (const ApiInfo& a : apis) {
        ids.push_back(a.id);
        names.push_back(a.displayName);
    }
    // An exact comparison: a build with one more system or one fewer fails here.
    EXPECT_EQ(ids, (std::vector<std::string>{"pulse", "jack", "alsa"}));
    EXPECT_EQ(names, (std::vector<std::string>{"PipeWire / PulseAudio", "JACK", "ALSA"}));
    // Ends the test on a wrong count, since the indexed checks below would otherwise read past the
    // end.
    ASSERT_EQ(apis.size(), 3u);
    EXPECT_EQ(apis[0].kind, PulseAudio);
    EXPECT_EQ(apis[1].kind, Jack);
    EXPECT_TRUE(apis[1].fixedBufferSize);
    EXPECT_EQ(apis[2].kind, Alsa);
    for (const ApiInfo& a : apis)
        EXPECT_FALSE(a.hasDriverPanel) << a.id;
}

TEST(RealAudioSystems, SystemsNotCompiledInHaveNoDevices)
{
    // These entries are made by hand because apis() does not offer them.
    for (const char* id : {"asio", "oss", "core", "wasapi"}) {
        std::string error;
        EXPECT_TRUE(AudioSystem::devices({Other, id, id, false, false}, &error).empty()) << id;
        EXPECT_EQ(error, "This audio API is not available in this build.") << id;
    }
}

TEST(RealAudioSystems, JackListsTheDummyServersDevice)
{
    ZV_REQUIRE_JACK();
    std::string error;
    const auto list = AudioSystem::devices(jackApi(), &error);
    // RtAudio shows JACK clients as devices of their own, so the list may hold more than the
    // server's ports; the search goes by name, not position.
    auto it = std::find_if(list.begin(), list.end(), [](const DeviceInfo& d) { return d.name == "system"; });
    ASSERT_NE(it, list.end()) << error;
    EXPECT_EQ(it->inputChannels, 8u);
    EXPECT_EQ(it->outputChannels, 8u);
    // A JACK server runs at one rate, so that rate is both the whole list and the preferred one.
    EXPECT_EQ(it->sampleRates, (std::vector<unsigned>{48000}));
    EXPECT_EQ(it->preferredSampleRate, 48000u);
    EXPECT_TRUE(it->isDefaultInput);
    EXPECT_TRUE(it->isDefaultOutput);
}

TEST(RealAudioSystems, JackListsEveryCapturePortOfABigServer)
{
    ZV_PRIVATE_JACK(server, 96, 8);
    const auto list = AudioSystem::devices(jackApi(), nullptr);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "system");
    // More than the 64 channels the engine opens each way: the listing reports the full count, and
    // the limit is applied when a stream starts.
    EXPECT_EQ(list[0].inputChannels, 96u);
}

TEST(RealAudioSystems, JackWithoutAServerListsNothing)
{
    ZV_PRIVATE_JACK(server, 2, 2);
    server.stop();
    // The variable still names the stopped server.
    EXPECT_TRUE(AudioSystem::devices(jackApi(), nullptr).empty());
}

// Listing asks a frozen server through clients that never get an answer; the
// listing gives up within its bound and says why instead of hanging the GUI.
TEST(RealAudioSystems, JackListingOfAFrozenServerReturnsInTimeWithAReason)
{
    ZV_PRIVATE_JACK(server, 2, 2);
    // SIGSTOP halts the process without ending it. Its sockets stay open, so a client waits for an
    // answer instead of getting an error at once.
    server.signal(SIGSTOP);
    std::string error;
    const auto t = std::chrono::steady_clock::now();
    const auto list = AudioSystem::devices(jackApi(), &error);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
    EXPECT_TRUE(list.empty());
    EXPECT_LT(ms, 6500.0);
    EXPECT_NE(error.find("did not answer"), std::string::npos) << error;
    // The server is still halted and cannot shut itself down, so the test ends it.
    server.kill();
}
