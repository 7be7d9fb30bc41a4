#pragma once

#include <string>
#include <vector>

namespace zv::audio {

class RtHost;
struct RtDeviceInfo;

enum ApiKind : int {
    Asio = 0,
    WasapiShared = 1,
    WasapiExclusive = 2,
    DirectSound = 3,
    PulseAudio = 4,
    Jack = 5,
    Alsa = 6,
    Other = 7,
};

// One audio system the program can use.
struct ApiInfo {
    ApiKind kind = Other;
    // RtAudio's short API name ("jack", "pulse", ...) or "wasapi-exclusive";
    // stored in the settings and passed in StreamRequest::api.
    std::string id;
    std::string displayName;
    // The audio system sets the buffer size itself (ASIO, JACK).
    bool fixedBufferSize = false;
    // The driver has a settings window of its own (ASIO).
    bool hasDriverPanel = false;
};

// One device of an audio system. Names are UTF-8 as the system reports them:
// outside input, to be shown as plain text only.
struct DeviceInfo {
    // The audio system's id; streams are opened by name, never by this.
    unsigned id = 0;
    std::string name;
    unsigned inputChannels = 0;
    unsigned outputChannels = 0;
    std::vector<unsigned> sampleRates;
    unsigned preferredSampleRate = 0;
    bool isDefaultInput = false;
    bool isDefaultOutput = false;
};

// What starts a stream.
struct StreamRequest {
    std::string api;
    std::string inputDevice;  // empty = no input
    std::string outputDevice; // empty = no output
    unsigned sampleRate = 48000;
    unsigned bufferFrames = 512;
};

enum StartError : int {
    Ok = 0,
    ApiUnavailable = 1,
    InputNotFound = 2,
    OutputNotFound = 3,
    OpenFailed = 4,
    // A listing, opening or starting call was given up: the system never answered.
    NotAnswering = 5,
};

inline constexpr const char* kExclusiveApiId = "wasapi-exclusive";

// Lists audio systems and devices. GUI thread only; no instances.
class AudioSystem {
public:
    AudioSystem() = delete;

    // The audio systems in display order.
    static std::vector<ApiInfo> apis();

    // The devices of one audio system; an empty list and (when error is not
    // null) a message on failure.
    static std::vector<DeviceInfo> devices(const ApiInfo& api, std::string* error);

    // The engine announces an open ASIO stream's device (null: closed), so the
    // ASIO list can be served from the cache while the driver is busy.
    static void setOpenAsioDevice(const DeviceInfo* device);

    // Whether the two devices are on the same physical interface.
    static bool sameHardware(const ApiInfo& api, const std::string& inputDevice, const std::string& outputDevice);
};

std::string trimmed(std::string s);
std::string hardwareBaseName(std::string name);
bool sameBaseName(const std::string& a, const std::string& b);

// requested if listed; else preferred if set; else the last listed; else requested.
unsigned chooseSampleRate(const std::vector<unsigned>& rates, unsigned requested, unsigned preferred);

// The first device named exactly `name` with channels in the wanted direction;
// info->id is its index on this host (valid only on this host).
bool findRtDevice(RtHost& rt, const std::string& name, bool input, RtDeviceInfo* info);

} // namespace zv::audio
