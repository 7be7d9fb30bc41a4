/*
 * Checks how device names are reduced and compared, how a sample rate is chosen, and how audio
 * systems and their devices are listed. The name and rate rules are called directly with plain
 * values. The fixture's tests first fill scripted RtAudio and ASIO hosts and then compare what
 * AudioSystem makes of them. For ASIO the order of calls matters too: announcing an open device
 * switches the listing to a cache, and withdrawing it switches back.
 */
#include "audio/audio_system.h"
#include "audio/asio_host.h"
#include "audio/rt_host.h"
#include "test_engine_fakes.h"

#include <gtest/gtest.h>

using namespace zv::audio;
using zv::test::FakeAsioHost;
using zv::test::FakeRtProvider;
using zv::test::rtDevice;

namespace {

class FakeSystem : public ::testing::Test {
protected:
    void SetUp() override
    {
        setRtProvider(&rt);
        setAsioHost(&asio);
    }
    void TearDown() override
    {
        // The announced ASIO device is static state that outlives the fixture. Left set, it would
        // make a later test in the same process read the cached list instead of its own scripted
        // devices.
        AudioSystem::setOpenAsioDevice(nullptr);
        setRtProvider(nullptr);
        setAsioHost(nullptr);
    }
    FakeRtProvider rt;
    FakeAsioHost asio;
};

} // namespace

// ---- name rules ----

struct BaseNameCase {
    const char* name;
    const char* base;
};

class HardwareBaseName : public ::testing::TestWithParam<BaseNameCase> {};

TEST_P(HardwareBaseName, GivesTheInterfacePart)
{
    EXPECT_EQ(hardwareBaseName(GetParam().name), GetParam().base);
}

// The part in the closing parentheses wins, without a leading count such as "2- ", and inner
// parentheses stay: "Realtek(R) Audio". With nothing before or inside the parentheses the name is
// kept whole. "Monitor of" and endings such as "Analog Stereo", "Mono" and "Pro" are dropped.
// "plughw:2,0" gives its card, "2". A comma followed by a letter stays, a comma at the very end
// goes.
INSTANTIATE_TEST_SUITE_P(
    Cases, HardwareBaseName,
    ::testing::Values(BaseNameCase{"Speakers (2- USB Audio CODEC)", "USB Audio CODEC"},
                      BaseNameCase{"Microphone (USB Audio CODEC)", "USB Audio CODEC"},
                      BaseNameCase{"  Line In (12- Interface X )  ", "Interface X"},
                      BaseNameCase{"Speakers (Realtek(R) Audio)", "Realtek(R) Audio"},
                      BaseNameCase{"(Only parentheses)", "(Only parentheses)"},
                      BaseNameCase{"Device ()", "Device ()"},
                      BaseNameCase{"Monitor of Built-in Audio Analog Stereo", "Built-in Audio"},
                      BaseNameCase{"plughw:2,0", "2"}, BaseNameCase{"hw:1,0", "1"},
                      BaseNameCase{"Card,x", "Card,x"}, BaseNameCase{"Card,", "Card"},
                      BaseNameCase{"USB Mic Mono", "USB Mic"}, BaseNameCase{"Studio Pro", "Studio"},
                      BaseNameCase{"", ""}));

TEST(NameRules, TrimmedRemovesWhiteSpaceAtBothEnds)
{
    // Just the ends are cut; the blank between a and b stays.
    EXPECT_EQ(trimmed(" \t a b \n"), "a b");
    EXPECT_EQ(trimmed("   "), "");
}

TEST(NameRules, SameBaseName)
{
    // A truly empty name matches whatever it is compared with. That differs from the blank names
    // at the end of this test, which are not empty but reduce to nothing.
    EXPECT_TRUE(sameBaseName("", "anything"));
    EXPECT_TRUE(sameBaseName("x", "x"));
    EXPECT_TRUE(sameBaseName("Speakers (2- USB Audio CODEC)", "Microphone (USB Audio CODEC)"));
    EXPECT_FALSE(sameBaseName("Line 1 (Interface A)", "Speakers (Realtek(R) Audio)"));
    // Names that reduce to nothing never match each other.
    EXPECT_FALSE(sameBaseName(" ", "  "));
}

TEST(NameRules, SameHardwareWithoutAdapterIdsGoesByBaseName)
{
    const ApiInfo pulse{PulseAudio, "pulse", "PipeWire / PulseAudio", false, false};
    // An empty side puts no condition on the other, so a one-sided choice counts as the same
    // hardware.
    EXPECT_TRUE(AudioSystem::sameHardware(pulse, "Line 1 (Interface A)", ""));
    EXPECT_TRUE(AudioSystem::sameHardware(pulse, "Speakers (2- USB Audio CODEC)", "Microphone (USB Audio CODEC)"));
    EXPECT_FALSE(AudioSystem::sameHardware(pulse, "Line 1 (Interface A)", "Speakers (Realtek(R) Audio)"));
    // The monitor source of an output belongs to the same hardware as the output: both names
    // reduce to "Built-in Audio".
    EXPECT_TRUE(AudioSystem::sameHardware(pulse, "Monitor of Built-in Audio Analog Stereo",
                                          "Built-in Audio Analog Stereo"));
}

// The arguments are the device's rates, the wanted rate and the preferred rate, with 0 for no
// preference. A wanted rate that is listed wins, even over the preferred one. Otherwise the
// preferred rate is taken, and without one the last listed: 96000 wanted from 44100 and 48000
// gives 48000. An empty list lets the wanted rate through unchanged.
TEST(SampleRateRule, Table)
{
    EXPECT_EQ(chooseSampleRate({44100, 48000}, 48000, 44100), 48000u);
    EXPECT_EQ(chooseSampleRate({44100, 48000}, 96000, 0), 48000u);
    EXPECT_EQ(chooseSampleRate({}, 96000, 0), 96000u);
    EXPECT_EQ(chooseSampleRate({44100}, 96000, 44100), 44100u);
    EXPECT_EQ(chooseSampleRate({44100, 96000}, 48000, 96000), 96000u);
}

// ---- audio systems ----

TEST_F(FakeSystem, ApisSortsByPriorityKeepingRtAudioOrderWithinOne)
{
    // Six systems go in and five come out: the dummy one, marked true in its third field, is left
    // out. The input order differs from the expected one, so passing the list through unsorted
    // would fail.
    rt.apis = {{"alsa", "ALSA", false},  {"oss", "OpenSoundSystem", false}, {"jack", "Jack", false},
               {"dummy", "Dummy", true}, {"pulse", "Pulse", false},        {"core", "CoreAudio", false}};
    const auto apis = AudioSystem::apis();
    ASSERT_EQ(apis.size(), 5u);
    EXPECT_EQ(apis[0].id, "pulse");
    EXPECT_EQ(apis[0].displayName, "PipeWire / PulseAudio");
    EXPECT_EQ(apis[0].kind, PulseAudio);
    EXPECT_EQ(apis[1].id, "jack");
    EXPECT_EQ(apis[1].displayName, "JACK");
    EXPECT_TRUE(apis[1].fixedBufferSize);
    EXPECT_FALSE(apis[1].hasDriverPanel);
    EXPECT_EQ(apis[2].id, "alsa");
    EXPECT_FALSE(apis[2].fixedBufferSize);
    // Two of kind "other" keep their order.
    EXPECT_EQ(apis[3].id, "oss");
    EXPECT_EQ(apis[3].kind, Other);
    EXPECT_EQ(apis[4].id, "core");
}

TEST_F(FakeSystem, WindowsSystemsAreOrderedAsioFirst)
{
    // Given in exactly the reverse of the expected order, so the result can come only from
    // sorting.
    rt.apis = {{"ds", "DirectSound", false}, {"wasapi", "WASAPI", false}, {"asio", "ASIO", false}};
    const auto apis = AudioSystem::apis();
    ASSERT_EQ(apis.size(), 3u); // no exclusive entry without Windows audio
    EXPECT_EQ(apis[0].id, "asio");
    EXPECT_TRUE(apis[0].fixedBufferSize);
    EXPECT_TRUE(apis[0].hasDriverPanel);
    EXPECT_EQ(apis[1].id, "wasapi");
    EXPECT_EQ(apis[1].kind, WasapiShared);
    EXPECT_EQ(apis[2].id, "ds");
    EXPECT_EQ(apis[2].kind, DirectSound);
}

// ---- devices ----

TEST_F(FakeSystem, DevicesCopiesWhatTheSystemReportsAndSkipsNamelessOnes)
{
    // rtDevice takes the name, input channels, output channels, rates and preferred rate, in that
    // order.
    RtDeviceInfo a = rtDevice("Interface A", 4, 2, {44100, 48000}, 44100);
    a.isDefaultInput = true;
    rt.devices["jack"] = {a, rtDevice("", 2, 2), rtDevice("Other", 0, 8)};
    std::string error = "untouched";
    const auto list = AudioSystem::devices({Jack, "jack", "JACK", true, false}, &error);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(error, "untouched");
    EXPECT_EQ(list[0].id, 0u);
    EXPECT_EQ(list[0].name, "Interface A");
    EXPECT_EQ(list[0].inputChannels, 4u);
    EXPECT_EQ(list[0].outputChannels, 2u);
    EXPECT_EQ(list[0].sampleRates, (std::vector<unsigned>{44100, 48000}));
    EXPECT_EQ(list[0].preferredSampleRate, 44100u);
    EXPECT_TRUE(list[0].isDefaultInput);
    EXPECT_FALSE(list[0].isDefaultOutput);
    // The id remains the device's own, not its row in the returned list. Renumbered to 1, it would
    // point at the nameless device that was skipped.
    EXPECT_EQ(list[1].id, 2u);
    EXPECT_EQ(list[1].name, "Other");
}

TEST_F(FakeSystem, UnknownSystemGivesNoDevicesAndAMessage)
{
    std::string error;
    EXPECT_TRUE(AudioSystem::devices({Other, "oss", "OSS", false, false}, &error).empty());
    EXPECT_EQ(error, "This audio API is not available in this build.");
    // The refusal comes before an RtAudio object is made for the system.
    EXPECT_EQ(rt.hostsCreated, 0);
    // Without Windows audio the exclusive entry has no devices either.
    EXPECT_TRUE(AudioSystem::devices({WasapiExclusive, "wasapi-exclusive", "WASAPI (exclusive)", false, false}, &error)
                    .empty());
    EXPECT_EQ(error, "Windows audio is not available.");
}

TEST_F(FakeSystem, EnumerationProblemIsTheErrorTextOnlyWhenNothingWasListed)
{
    rt.enumerateError = "no devices found";
    std::string error;
    EXPECT_TRUE(AudioSystem::devices({Jack, "jack", "JACK", true, false}, &error).empty());
    EXPECT_EQ(error, "no devices found");
    // A caller may pass no string for the error; the listing must then not write the text
    // anywhere.
    EXPECT_TRUE(AudioSystem::devices({Jack, "jack", "JACK", true, false}, nullptr).empty());
}

TEST_F(FakeSystem, AsioListIsServedFromTheCacheWhileAStreamIsOpen)
{
    rt.apis = {{"asio", "ASIO", false}};
    const ApiInfo asioApi{Asio, "asio", "ASIO", true, true};
    rt.devices["asio"] = {rtDevice("Interface A", 8, 8)};
    ASSERT_EQ(AudioSystem::devices(asioApi, nullptr).size(), 1u);
    // Listing ASIO makes the driver list exist first.
    EXPECT_EQ(asio.calls, (std::vector<std::string>{"createDriverList"}));

    // This device was not in the list fetched above, so announcing it has to extend the cache from
    // one entry to two.
    DeviceInfo opened{7, "Interface B", 2, 2, {48000}, 48000, false, false};
    AudioSystem::setOpenAsioDevice(&opened);
    rt.devices["asio"].clear(); // the hardware changed meanwhile
    const int hostsBefore = rt.hostsCreated;
    auto cached = AudioSystem::devices(asioApi, nullptr);
    ASSERT_EQ(cached.size(), 2u);
    EXPECT_EQ(cached[0].name, "Interface A");
    EXPECT_EQ(cached[1].name, "Interface B");
    // An unchanged count proves that no RtAudio object was made for this listing, so an open ASIO
    // stream is not disturbed by it.
    EXPECT_EQ(rt.hostsCreated, hostsBefore);

    // Announcing a listed device again adds nothing.
    AudioSystem::setOpenAsioDevice(&opened);
    EXPECT_EQ(AudioSystem::devices(asioApi, nullptr).size(), 2u);

    // Closed: the system is asked again and the cache follows it.
    AudioSystem::setOpenAsioDevice(nullptr);
    // The scripted list was emptied above, so an empty result shows that the fresh answer replaced
    // both cached entries, not just the announced one.
    EXPECT_TRUE(AudioSystem::devices(asioApi, nullptr).empty());
}

TEST_F(FakeSystem, ListingAsioReleasesTheDriverOfTheSettingsWindow)
{
    rt.apis = {{"asio", "ASIO", false}};
    ASSERT_TRUE(openAsioControlPanel("Interface A", 5, nullptr));
    // Drops the calls made by opening the window, so that the single exit below belongs to the
    // listing. No createDriverList follows it because opening had already created the list.
    asio.calls.clear();
    AudioSystem::devices({Asio, "asio", "ASIO", true, true}, nullptr);
    EXPECT_EQ(asio.calls, (std::vector<std::string>{"exit"}));
}

TEST_F(FakeSystem, FindRtDeviceSkipsADeviceWithoutChannelsInThatDirection)
{
    // Index 0 has the right name but no inputs, index 1 differs in case, and index 2 is the first
    // that fits as an input. Stopping at the first matching name would give a device that cannot
    // record.
    rt.devices["jack"] = {rtDevice("Box", 0, 2), rtDevice("box", 2, 2), rtDevice("Box", 6, 0)};
    auto host = rt.createHost("jack", [](void*, RtErrorKind, const std::string&) {}, nullptr);
    RtDeviceInfo info;
    ASSERT_TRUE(findRtDevice(*host, "Box", true, &info));
    EXPECT_EQ(info.id, 2u);
    EXPECT_EQ(info.inputChannels, 6u);
    ASSERT_TRUE(findRtDevice(*host, "Box", false, &info));
    EXPECT_EQ(info.id, 0u);
    EXPECT_FALSE(findRtDevice(*host, "Missing", true, &info));
    // The comparison is exact: one trailing blank is enough to miss, as nothing is trimmed here.
    EXPECT_FALSE(findRtDevice(*host, "Box ", true, &info));
}
