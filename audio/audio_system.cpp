/*
 * Lists audio systems and their devices, and decides whether an input and an output sit on the
 * same interface. Device lists come from a short-lived RtAudio host, or from the exclusive backend
 * when its id is asked for. An ASIO list is kept after a query, since it has to stand in for a
 * fresh one while setOpenAsioDevice marks a stream as open. The hardware check prefers adapter ids
 * and falls back on cleaned-up names, which the string helpers below produce.
 */
#include "audio/audio_system.h"

#include "audio/asio_host.h"
#include "audio/rt_host.h"
#include "audio/exclusive_devices.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace zv::audio {

namespace {

// While an ASIO stream is open RtAudio cannot list ASIO devices; the last
// list is served instead. GUI thread only.
bool g_asioStreamOpen = false;
// Handed out by reference: devices() replaces the whole list, setOpenAsioDevice() may append to
// it.
std::vector<DeviceInfo>& asioCache()
{
    static std::vector<DeviceInfo> cache;
    return cache;
}

// Lower ranks come first. Some kinds share a rank, such as ASIO and PulseAudio with 0; apis()
// sorts stably, so these keep the order in which they were added.
int sortPriority(ApiKind kind)
{
    switch (kind) {
    case Asio:
        return 0;
    case WasapiExclusive:
        return 1;
    case WasapiShared:
        return 2;
    case DirectSound:
        return 3;
    case PulseAudio:
        return 0;
    case Jack:
        return 1;
    case Alsa:
        return 2;
    case Other:
        break;
    }
    return 9;
}

ApiKind kindOfId(const std::string& id)
{
    if (id == "asio")
        return Asio;
    if (id == "wasapi")
        return WasapiShared;
    if (id == "ds")
        return DirectSound;
    if (id == "pulse")
        return PulseAudio;
    if (id == "jack")
        return Jack;
    if (id == "alsa")
        return Alsa;
    return Other;
}

bool isSpace(char c)
{
    // Bytes of UTF-8 above 127 are negative where char is signed, and std::isspace is undefined
    // for such values without the cast.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool startsWith(const std::string& s, const std::string& prefix)
{
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& s, const std::string& suffix)
{
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool isCompiled(const std::string& id)
{
    for (const RtApiEntry& e : rtProvider().compiledApis()) {
        if (e.id == id)
            return true;
    }
    return false;
}

// Each message overwrites the one before, whatever its kind, so the last one remains. The string
// behind context must outlive the host.
void keepLastMessage(void* context, RtErrorKind, const std::string& message)
{
    *static_cast<std::string*>(context) = message;
}

} // namespace

std::vector<ApiInfo> AudioSystem::apis()
{
    std::vector<ApiInfo> result;
    for (const RtApiEntry& e : rtProvider().compiledApis()) {
        if (e.isDummy)
            continue;
        ApiInfo info;
        info.kind = kindOfId(e.id);
        info.id = e.id;
        info.displayName = e.displayName;
        if (info.kind == Jack)
            info.displayName = "JACK";
        else if (info.kind == PulseAudio)
            info.displayName = "PipeWire / PulseAudio";
        info.fixedBufferSize = info.kind == Asio || info.kind == Jack;
        info.hasDriverPanel = info.kind == Asio;
        result.push_back(std::move(info));
    }
    // The own exclusive backend exists only with the Windows audio services.
    if (windowsAudioAvailable())
        result.push_back({WasapiExclusive, kExclusiveApiId, "WASAPI (exclusive)", false, false});
    std::stable_sort(result.begin(), result.end(), [](const ApiInfo& a, const ApiInfo& b) {
        return sortPriority(a.kind) < sortPriority(b.kind);
    });
    return result;
}

std::vector<DeviceInfo> AudioSystem::devices(const ApiInfo& api, std::string* error)
{
    if (api.id == kExclusiveApiId)
        return exclusiveDevices(error);
    try {
        if (!isCompiled(api.id)) {
            if (error)
                *error = "This audio API is not available in this build.";
            return {};
        }
        const bool asio = api.kind == Asio;
        if (asio) {
            // Comes before the driver calls and the new host, so that listing leaves the driver of
            // a running stream alone.
            if (g_asioStreamOpen)
                return asioCache();
            closeAsioPanelDriver();
            ensureAsioDrivers();
        }

        // Declared outside the inner block because the host is given its address; the host is gone
        // before the message is read.
        std::string lastMessage;
        std::vector<DeviceInfo> list;
        {
            std::unique_ptr<RtHost> rt = rtProvider().createHost(api.id, &keepLastMessage, &lastMessage);
            if (rt) {
                const unsigned count = rt->deviceCount();
                for (unsigned i = 0; i < count; ++i) {
                    RtDeviceInfo d;
                    if (!rt->deviceInfo(i, &d) || d.name.empty())
                        continue;
                    list.push_back({d.id, d.name, d.inputChannels, d.outputChannels, d.sampleRates,
                                    d.preferredSampleRate, d.isDefaultInput, d.isDefaultOutput});
                }
            }
        }
        // Messages are dropped when at least one device was found. An empty list without a message
        // leaves *error as it was.
        if (list.empty() && error && !lastMessage.empty())
            *error = lastMessage;
        if (asio)
            asioCache() = list;
        return list;
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
        return {};
    }
}

void AudioSystem::setOpenAsioDevice(const DeviceInfo* device)
{
    g_asioStreamOpen = device != nullptr;
    if (!device)
        return;
    std::vector<DeviceInfo>& cache = asioCache();
    // Keeps the open device in the served list even when no ASIO query has filled the cache
    // before.
    const bool known =
        std::any_of(cache.begin(), cache.end(), [&](const DeviceInfo& d) { return d.name == device->name; });
    if (!known)
        cache.push_back(*device);
}

bool AudioSystem::sameHardware(const ApiInfo& api, const std::string& inputDevice, const std::string& outputDevice)
{
    // A missing side cannot disagree, so a stream with one direction counts as one interface.
    if (inputDevice.empty() || outputDevice.empty() || inputDevice == outputDevice)
        return true;
    const std::string a = adapterIdForDevice(api, inputDevice, true);
    const std::string b = adapterIdForDevice(api, outputDevice, false);
    // Ids decide only when both are known; a missing one says nothing about the hardware, so the
    // names decide then.
    if (!a.empty() && !b.empty())
        return a == b;
    return sameBaseName(inputDevice, outputDevice);
}

std::string trimmed(std::string s)
{
    while (!s.empty() && isSpace(s.back()))
        s.pop_back();
    std::size_t start = 0;
    while (start < s.size() && isSpace(s[start]))
        ++start;
    return s.substr(start);
}

// Reduces a device name to the part its input and output sides share, in steps: Windows brackets,
// then known prefixes, a trailing device number and profile suffixes. A bracketed name with
// something inside returns early and skips the later steps.
std::string hardwareBaseName(std::string name)
{
    name = trimmed(std::move(name));

    // Windows endpoint names carry the interface in brackets:
    // 'Speakers (2- USB Audio CODEC)' and 'Microphone (USB Audio CODEC)'.
    if (!name.empty() && name.back() == ')' && name.find('(', 1) != std::string::npos) {
        const std::size_t open = name.find('(');
        // Cuts from the first '(' to the final ')', so inner brackets survive: 'Speakers (USB(TM)
        // Audio)' gives 'USB(TM) Audio'. The 2 in the length stands for the two outer brackets.
        std::string inner = trimmed(name.substr(open + 1, name.size() - open - 2));
        std::size_t digits = 0;
        while (digits < inner.size() && isDigit(inner[digits]))
            ++digits;
        // '2- USB Audio CODEC' becomes 'USB Audio CODEC'. Digits without '- ' after them belong to
        // the name and stay.
        if (digits > 0 && inner.compare(digits, 2, "- ") == 0)
            inner.erase(0, digits + 2);
        if (!inner.empty())
            return inner;
    }

    for (const char* prefix : {"Monitor of ", "hw:", "plughw:"}) {
        if (startsWith(name, prefix))
            name.erase(0, std::char_traits<char>::length(prefix));
    }

    if (name.find(',', 1) != std::string::npos) {
        const std::size_t comma = name.find(',');
        // Only a purely numeric tail goes: 'hw:0,3', by now '0,3', becomes '0', so the devices of
        // one card match, while 'Mixer, USB' stays whole.
        if (std::all_of(name.begin() + static_cast<std::ptrdiff_t>(comma) + 1, name.end(), isDigit))
            name.erase(comma);
    }

    // ' Analog Mono' has to precede ' Mono', or only the latter would be cut and ' Analog' would
    // remain. The loop does not stop at a hit, so a suffix uncovered by one cut can still go if it
    // comes later in the list.
    for (const char* suffix : {" Analog Stereo", " Digital Stereo (IEC958)", " Digital Stereo (HDMI)", " Analog Mono",
                               " Mono", " Multichannel", " Analog Surround 5.1", " Analog Surround 7.1", " Pro"}) {
        if (endsWith(name, suffix))
            name.erase(name.size() - std::char_traits<char>::length(suffix));
    }
    return trimmed(std::move(name));
}

bool sameBaseName(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty() || a == b)
        return true;
    const std::string base = hardwareBaseName(a);
    // Two names that both reduce to nothing are not taken as equal.
    return !base.empty() && base == hardwareBaseName(b);
}

// With rates {44100, 96000}, a request of 48000 and preferred 0, the result is 96000. The
// preferred rate is returned without being looked up in the list.
unsigned chooseSampleRate(const std::vector<unsigned>& rates, unsigned requested, unsigned preferred)
{
    if (std::find(rates.begin(), rates.end(), requested) != rates.end())
        return requested;
    if (preferred != 0)
        return preferred;
    if (!rates.empty())
        return rates.back();
    return requested;
}

bool findRtDevice(RtHost& rt, const std::string& name, bool input, RtDeviceInfo* info)
{
    const unsigned count = rt.deviceCount();
    for (unsigned i = 0; i < count; ++i) {
        RtDeviceInfo d;
        if (!rt.deviceInfo(i, &d) || d.name != name)
            continue;
        // A name may appear once for input and once for output, so a match without channels in the
        // wanted direction does not end the search.
        if ((input ? d.inputChannels : d.outputChannels) == 0)
            continue;
        if (info)
            *info = std::move(d);
        return true;
    }
    return false;
}

} // namespace zv::audio
