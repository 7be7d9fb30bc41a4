/*
 * Tests the listing of exclusive-mode devices and the adapter ids used to pair inputs with
 * outputs, against a scripted Windows audio platform. A test puts endpoints into the fake, each
 * with a predicate saying which formats it accepts, then calls the listing or the lookup and
 * compares the result with what was scripted. The adapter tests build on the same fixture and
 * start from four ready endpoints. The tests that need a platform get a fresh fake from their
 * fixture, so endpoints, default devices and the call log do not carry over between them.
 */
#include "audio/exclusive_devices.h"

#include "audio/exclusive_endpoints.h"
#include "fake_exclusive_platform.h"
#include "test_engine_fakes.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zv::audio;
using namespace zv::test;
namespace wa = zv::audio::winaudio;

namespace {

constexpr SampleFormat kF32{true, 32, 32};

// Judges a format by its rate alone, so every channel count and sample type passes at a listed
// rate. An empty list refuses everything, which gives an endpoint that exists but cannot be used.
std::function<bool(const wa::WaveFormat&)> atRates(std::vector<unsigned> rates)
{
    // The rates are copied into the lambda because the endpoint calls it long after this function
    // has returned.
    return [rates](const wa::WaveFormat& f) {
        return std::find(rates.begin(), rates.end(), f.samplesPerSecond) != rates.end();
    };
}

// Holds the fake platform for one test. The reference below is bound to a member of scoped, so
// scoped has to stay declared before it.
struct ExclusiveDeviceList : ::testing::Test {
    ScopedFakePlatform scoped;
    FakeExclusivePlatform& fake = scoped.fake;
    std::string error;

    // The mix format is set at 48000 with the given channel count even if the endpoint refuses
    // that rate. The listing still has to find the channels: speakers added with 6 channels but
    // without 48000 are expected to show 6 outputs.
    std::shared_ptr<FakeEndpoint> add(const std::string& name, wa::DataFlow flow, std::vector<unsigned> rates,
                                      unsigned channels = 2)
    {
        auto e = fake.add(name, flow, atRates(std::move(rates)));
        e->mixFormat = waveFormatBytes(makeWaveFormat(kF32, channels, 48000, 0));
        return e;
    }
    const DeviceInfo* find(const std::vector<DeviceInfo>& list, const std::string& name)
    {
        for (const DeviceInfo& d : list)
            if (d.name == name)
                return &d;
        return nullptr;
    }
};

} // namespace

TEST_F(ExclusiveDeviceList, ListsAcceptedRatesAndPrefers48k)
{
    add("Line In (Box)", wa::DataFlow::Capture, {48000, 96000});
    add("Mic (Old)", wa::DataFlow::Capture, {44100});
    add("Speakers (Box)", wa::DataFlow::Render, {44100, 88200, 176400, 192000}, 6);
    const auto list = exclusiveDevices(&error);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(error.empty());

    EXPECT_EQ(list[0].name, "Line In (Box)");
    EXPECT_EQ(list[0].sampleRates, (std::vector<unsigned>{48000, 96000}));
    // 48000 is preferred wherever it is accepted. The other two devices lack it and fall back to
    // 44100, the first rate in their lists.
    EXPECT_EQ(list[0].preferredSampleRate, 48000u);
    EXPECT_EQ(list[0].inputChannels, 2u);
    EXPECT_EQ(list[0].outputChannels, 0u);

    EXPECT_EQ(list[1].sampleRates, std::vector<unsigned>{44100});
    EXPECT_EQ(list[1].preferredSampleRate, 44100u);

    EXPECT_EQ(list[2].sampleRates, (std::vector<unsigned>{44100, 88200, 176400, 192000}));
    EXPECT_EQ(list[2].preferredSampleRate, 44100u);
    EXPECT_EQ(list[2].outputChannels, 6u);
    EXPECT_EQ(list[2].inputChannels, 0u);
    // Ids run on across both directions: the captures take 0 and 1, and the render endpoint
    // continues with 2 instead of starting again.
    EXPECT_EQ((std::vector<unsigned>{list[0].id, list[1].id, list[2].id}), (std::vector<unsigned>{0, 1, 2}));
}

TEST_F(ExclusiveDeviceList, ChannelsComeFrom48kWhenAccepted)
{
    // 2 channels at 44100, 4 at 48000 (the device's own format is rate-bound).
    auto e = add("Interface (USB)", wa::DataFlow::Capture, {});
    // The mix format set by add stays at 2 channels, so the 4 channels can only be found through
    // this device format.
    e->deviceFormat = waveFormatBytes(makeWaveFormat(kF32, 4, 48000, 0x33));
    e->accepts = [](const wa::WaveFormat& f) {
        return (f.channels == 4 && f.samplesPerSecond == 48000) || (f.channels == 2 && f.samplesPerSecond == 44100);
    };
    // Accepts 8 channels at 96000 and 2 at 192000. With no 48000 to go by, the lower rate comes
    // first and its 8 channels are the ones listed.
    auto first = add("Other (USB)", wa::DataFlow::Capture, {});
    first->deviceFormat = waveFormatBytes(makeWaveFormat(kF32, 8, 96000, 0));
    first->accepts = [](const wa::WaveFormat& f) {
        return (f.channels == 8 && f.samplesPerSecond == 96000) || (f.channels == 2 && f.samplesPerSecond == 192000);
    };
    const auto list = exclusiveDevices(&error);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].sampleRates, (std::vector<unsigned>{44100, 48000}));
    EXPECT_EQ(list[0].inputChannels, 4u);
    EXPECT_EQ(list[1].inputChannels, 8u) << "without 48000 the first accepted rate decides";
}

// An id is a position among the endpoints that could be activated, not an index into the returned
// list. Endpoints dropped for lack of a name or a rate still use up a number, while one that fails
// activation does not, so the two survivors carry 1 and 3.
TEST_F(ExclusiveDeviceList, LeavesOutNamelessAndUnusableEndpointsAndCountsIdsOverBothFlows)
{
    add("", wa::DataFlow::Capture, {48000});                         // id 0, no name
    add("Mic (Box)", wa::DataFlow::Capture, {48000});                // id 1
    add("Digital (Box)", wa::DataFlow::Capture, {});                 // id 2, accepts nothing
    auto broken = add("Broken (Box)", wa::DataFlow::Render, {48000}); // cannot be activated: no id
    broken->activateError = wa::kFail;
    add("Speakers (Box)", wa::DataFlow::Render, {48000}); // id 3
    const auto list = exclusiveDevices(&error);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "Mic (Box)");
    EXPECT_EQ(list[0].id, 1u);
    EXPECT_EQ(list[1].name, "Speakers (Box)");
    EXPECT_EQ(list[1].id, 3u);
}

TEST_F(ExclusiveDeviceList, MarksTheDefaultEndpoints)
{
    auto mic1 = add("Mic 1", wa::DataFlow::Capture, {48000});
    auto mic2 = add("Mic 2", wa::DataFlow::Capture, {48000});
    auto out1 = add("Out 1", wa::DataFlow::Render, {48000});
    auto out2 = add("Out 2", wa::DataFlow::Render, {48000});
    // Only the second capture and the first render endpoint are named as defaults, so a listing
    // that simply marked the first of each direction would fail here.
    fake.defaultCapture = mic2->id;
    fake.defaultRender = out1->id;
    auto list = exclusiveDevices(&error);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ((std::vector<bool>{list[0].isDefaultInput, list[1].isDefaultInput, list[2].isDefaultInput}),
              (std::vector<bool>{false, true, false}));
    EXPECT_EQ((std::vector<bool>{list[1].isDefaultOutput, list[2].isDefaultOutput, list[3].isDefaultOutput}),
              (std::vector<bool>{false, true, false}));

    // Neither defaults nor ids readable: nothing is the default.
    fake.defaultCapture.clear();
    // A missing default and an unreadable id must not count as a match. If both came out as empty
    // strings, a plain comparison would make the first microphone the default.
    mic1->idError = true;
    list = exclusiveDevices(&error);
    EXPECT_FALSE(list[0].isDefaultInput);
    EXPECT_FALSE(list[1].isDefaultInput);
}

TEST_F(ExclusiveDeviceList, ErrorTexts)
{
    EXPECT_TRUE(exclusiveDevices(&error).empty());
    EXPECT_EQ(error, "No device accepts exclusive mode.");
    // An endpoint that refuses every format gives the same text as having no endpoints at all.
    add("Digital (Box)", wa::DataFlow::Render, {});
    EXPECT_TRUE(exclusiveDevices(&error).empty());
    EXPECT_EQ(error, "No device accepts exclusive mode.");
    // Availability is about the audio service, not the devices: it holds although nothing usable
    // is listed.
    EXPECT_TRUE(windowsAudioAvailable());

    fake.enumeratorFails = true;
    EXPECT_TRUE(exclusiveDevices(&error).empty());
    EXPECT_EQ(error, "Windows audio is not available.");
    // The error pointer is optional; a caller that passes null still gets the empty list.
    EXPECT_TRUE(exclusiveDevices(nullptr).empty());
    EXPECT_FALSE(windowsAudioAvailable());
}

// Uses no fixture and so installs no fake. The expectations hold only where the program itself
// finds no Windows audio.
TEST(ExclusiveWithoutWindowsAudio, ListsNothingAndHasNoAdapters)
{
    std::string error;
    EXPECT_FALSE(windowsAudioAvailable());
    EXPECT_TRUE(exclusiveDevices(&error).empty());
    EXPECT_EQ(error, "Windows audio is not available.");
    EXPECT_EQ(adapterIdForDevice({WasapiShared, "wasapi", "WASAPI", false, false}, "Speakers (USB)", false), "");
}

// --- adapter identity -------------------------------------------------------

namespace {

// The kind decides how a name is looked up: both WASAPI kinds need the full name, DirectSound also
// takes a shortened one, and ASIO gets no adapter id.
const ApiInfo kShared{WasapiShared, "wasapi", "WASAPI", false, false};
const ApiInfo kExclusive{WasapiExclusive, "wasapi-exclusive", "WASAPI (exclusive)", false, false};
const ApiInfo kDirectSound{DirectSound, "ds", "DirectSound", false, false};
const ApiInfo kAsio{Asio, "asio", "ASIO", false, true};

struct ExclusiveAdapters : ExclusiveDeviceList {
    void SetUp() override
    {
        add("Microphone (USB Audio CODEC)", wa::DataFlow::Capture, {48000})->adapterId =
            "{2}.\\\\?\\USB#VID_08BB&PID_2902&MI_00#7&1D3F6A6A&0&0000#{6994AD04-93EF-11D0-A3CC-00A0C9223196}\\GLOBAL";
        // The same adapter as the microphone, but written in lower case. The two match only once
        // ids are normalised.
        add("Speakers (2- USB Audio CODEC)", wa::DataFlow::Render, {48000})->adapterId =
            "{2}.\\\\?\\usb#vid_08bb&pid_2902&mi_00#7&1d3f6a6a&0&0000#{6994ad04-93ef-11d0-a3cc-00a0c9223196}\\global";
        add("Speakers (Realtek(R) Audio)", wa::DataFlow::Render, {48000})->adapterId =
            "{2}.\\\\?\\HDAUDIO#FUNC_01&VEN_10EC&DEV_0257#4&2F2B7C&0&0001#{6994AD04-93EF-11D0-A3CC-00A0C9223196}\\ESPEAKER";
        // Can be listed and opened like the others; only the query for its adapter fails.
        auto broken = add("Headphones (Broken)", wa::DataFlow::Render, {48000});
        broken->adapterError = wa::kFail;
    }
};

} // namespace

TEST_F(ExclusiveAdapters, OneInterfaceGivesOneIdForItsEndpoints)
{
    // The part up to the device path marker goes, everything from the interface class in braces
    // goes, and the rest is put in lower case.
    const std::string mic = adapterIdForDevice(kShared, "Microphone (USB Audio CODEC)", true);
    EXPECT_EQ(mic, "usb#vid_08bb&pid_2902&mi_00#7&1d3f6a6a&0&0000");
    EXPECT_EQ(adapterIdForDevice(kExclusive, "Speakers (2- USB Audio CODEC)", false), mic);
    EXPECT_EQ(adapterIdForDevice(kShared, "Speakers (Realtek(R) Audio)", false),
              "hdaudio#func_01&ven_10ec&dev_0257#4&2f2b7c&0&0001");
}

TEST_F(ExclusiveAdapters, NoIdWhereThereIsNone)
{
    // The endpoint exists under exactly this name, so the empty result comes from the audio system
    // asked for, not from a failed search.
    EXPECT_EQ(adapterIdForDevice(kAsio, "Speakers (2- USB Audio CODEC)", false), "");
    EXPECT_EQ(adapterIdForDevice({Jack, "jack", "JACK", true, false}, "Speakers (2- USB Audio CODEC)", false), "");
    EXPECT_EQ(adapterIdForDevice(kShared, "Speakers (2- USB Audio CODEC)", true), "") << "wrong direction";
    EXPECT_EQ(adapterIdForDevice(kShared, "Speakers (2- USB", false), "") << "prefixes only for DirectSound";
    EXPECT_EQ(adapterIdForDevice(kShared, "Headphones (Broken)", false), "");
}

TEST_F(ExclusiveAdapters, DirectSoundNamesMayBeCutShort)
{
    // This name has 16 characters and may match as a prefix; the one below has 15 and may not.
    EXPECT_EQ(adapterIdForDevice(kDirectSound, "Speakers (2- USB", false),
              "usb#vid_08bb&pid_2902&mi_00#7&1d3f6a6a&0&0000");
    // 15 bytes or fewer: exact names only.
    EXPECT_EQ(adapterIdForDevice(kDirectSound, "Speakers (2- US", false), "");
    // An exact match wins over an earlier prefix match.
    add("Speakers (Realtek(R)", wa::DataFlow::Render, {48000})->adapterId = "\\\\?\\exact#{x}";
    // The name has 20 characters and is also a prefix of the Realtek speakers added in SetUp, so
    // taking the first hit would return the wrong adapter.
    EXPECT_EQ(adapterIdForDevice(kDirectSound, "Speakers (Realtek(R)", false), "exact");
}

TEST_F(ExclusiveAdapters, ComIsSetUpForTheCallOnly)
{
    struct Case {
        wa::HResult result;
        int uninits;
    };
    // COM counts both success results as an initialisation that must be balanced. The changed-mode
    // result means the thread already runs in another apartment model; nothing was initialised,
    // and an uninit would take away a reference owned by someone else.
    for (const Case& c : {Case{wa::kOk, 1}, Case{wa::kFalse, 1}, Case{wa::kChangedMode, 0}}) {
        fake.comResult = c.result;
        // The counters start afresh in each round but the call log does not, which is why it holds
        // three entries after the loop.
        fake.comInits = fake.comUninits = 0;
        adapterIdForDevice(kShared, "Microphone (USB Audio CODEC)", true);
        EXPECT_EQ(fake.comInits, 1);
        EXPECT_EQ(fake.comUninits, c.uninits) << "result " << c.result;
    }
    EXPECT_EQ(fake.callsStartingWith("com sta").size(), 3u);
}

TEST(ExclusiveAdapterId, Normalisation)
{
    EXPECT_EQ(normalisedAdapterId("{2}.\\\\?\\PCI#VEN_1#{X}\\y"), "pci#ven_1");
    EXPECT_EQ(normalisedAdapterId("NO PREFIX#{A}"), "no prefix");
    // The cut is made after the first marker only; a second one stays as part of the id.
    EXPECT_EQ(normalisedAdapterId("A\\?\\B\\?\\C"), "b\\?\\c");
    EXPECT_EQ(normalisedAdapterId(""), "");
}

// --- what the audio systems make of it -----------------------------------------

TEST_F(ExclusiveAdapters, SameHardwareGoesByAdapterWhereThereIsOne)
{
    // The names differ by the "2- " that Windows puts in front of a repeated device name, but the
    // adapter ids are equal.
    EXPECT_TRUE(AudioSystem::sameHardware(kShared, "Microphone (USB Audio CODEC)", "Speakers (2- USB Audio CODEC)"));
    EXPECT_FALSE(AudioSystem::sameHardware(kShared, "Microphone (USB Audio CODEC)", "Speakers (Realtek(R) Audio)"));
    // Same base name, other adapters: the adapters decide.
    add("Speakers (USB Audio CODEC)", wa::DataFlow::Render, {48000})->adapterId = "\\\\?\\usb#vid_1234#{x}";
    EXPECT_FALSE(AudioSystem::sameHardware(kExclusive, "Microphone (USB Audio CODEC)", "Speakers (USB Audio CODEC)"));
    // One side without an adapter id: the names decide.
    EXPECT_FALSE(AudioSystem::sameHardware(kShared, "Microphone (USB Audio CODEC)", "Headphones (Broken)"));
    // The pair of names refused just above is accepted here, because ASIO has no adapter ids and
    // only the names are left to compare.
    EXPECT_TRUE(AudioSystem::sameHardware(kAsio, "Microphone (USB Audio CODEC)", "Speakers (USB Audio CODEC)"));
}

TEST_F(ExclusiveDeviceList, TheExclusiveSystemIsListedWhereWindowsAudioIs)
{
    zv::test::FakeRtProvider rt;
    rt.apis = {{"asio", "ASIO", false}, {"wasapi", "WASAPI", false}, {"ds", "DirectSound", false}};
    setRtProvider(&rt);
    const std::vector<ApiInfo> apis = AudioSystem::apis();
    // The provider is a local object, so it is unhooked before the test can return. The entries in
    // apis stay usable.
    setRtProvider(nullptr);
    std::vector<std::string> ids;
    for (const ApiInfo& a : apis)
        ids.push_back(a.id);
    // The provider reports three systems; the exclusive one is added directly ahead of the shared
    // one it belongs to.
    EXPECT_EQ(ids, (std::vector<std::string>{"asio", "wasapi-exclusive", "wasapi", "ds"}));
    EXPECT_EQ(apis[1].kind, WasapiExclusive);
    EXPECT_EQ(apis[1].displayName, "WASAPI (exclusive)");
    EXPECT_FALSE(apis[1].fixedBufferSize);
    EXPECT_FALSE(apis[1].hasDriverPanel);

    // The first endpoint is added only now: the system was listed above without any device
    // present.
    add("Mic (Box)", wa::DataFlow::Capture, {48000});
    const auto devices = AudioSystem::devices(apis[1], &error);
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].name, "Mic (Box)");
}
