/*
 * Finds the Windows audio endpoints that can be opened in exclusive mode, and the adapter behind a
 * named device. An endpoint enters the list only if probeExclusiveFormat accepts at least one of
 * the probed sample rates and its name can be read. No enumerator or list is kept between calls.
 * When listing, an endpoint or a whole direction that cannot be read is skipped, and the rest
 * still appears.
 */
#include "audio/exclusive_devices.h"

#include "audio/exclusive_endpoints.h"
#include "audio/exclusive_format.h"
#include "audio/exclusive_platform.h"

namespace zv::audio {

using namespace winaudio;

namespace {

std::string defaultEndpointId(Enumerator& enumerator, DataFlow flow)
{
    std::unique_ptr<Device> device;
    std::string id;
    if (failed(enumerator.defaultEndpoint(flow, &device)) || !device || failed(device->id(&id)))
        return {};
    return id;
}

// An empty result makes sameHardware compare names instead.
std::string adapterIdOf(Device& device)
{
    std::string raw;
    if (failed(device.adapterDeviceId(&raw)))
        return {};
    return normalisedAdapterId(raw);
}

} // namespace

bool windowsAudioAvailable()
{
    std::unique_ptr<Enumerator> enumerator;
    return succeeded(platform().createEnumerator(&enumerator)) && enumerator;
}

std::vector<DeviceInfo> exclusiveDevices(std::string* error)
{
    std::vector<DeviceInfo> list;
    std::unique_ptr<Enumerator> enumerator;
    if (failed(platform().createEnumerator(&enumerator)) || !enumerator) {
        if (error)
            *error = "Windows audio is not available.";
        return list;
    }
    const std::string defaultCapture = defaultEndpointId(*enumerator, DataFlow::Capture);
    const std::string defaultRender = defaultEndpointId(*enumerator, DataFlow::Render);

    unsigned nextId = 0;
    for (const DataFlow flow : {DataFlow::Capture, DataFlow::Render}) {
        std::vector<std::unique_ptr<Device>> endpoints;
        if (failed(enumerator->activeEndpoints(flow, &endpoints)))
            continue;
        for (const std::unique_ptr<Device>& endpoint : endpoints) {
            if (!endpoint)
                continue;
            std::unique_ptr<AudioClient> client;
            if (failed(endpoint->activateAudioClient(&client)) || !client)
                continue;
            DeviceInfo info;
            // Counted before the endpoint is known to be usable, so ids may have gaps, but capture
            // and render endpoints do not share one.
            info.id = nextId++;
            info.name = endpointFriendlyName(*endpoint);
            unsigned channels = 0;
            for (const unsigned rate : kProbedSampleRates) {
                WaveFormat format;
                if (!probeExclusiveFormat(*client, *endpoint, rate, &format))
                    continue;
                // The accepted format can differ by rate, yet only one channel count is reported:
                // that of 48000 if accepted, otherwise that of the first accepted rate. With 2
                // channels at 44100 and 8 at 48000 the result is 8, which belongs to the
                // preferredSampleRate chosen below.
                if (info.sampleRates.empty() || rate == 48000)
                    channels = format.channels;
                info.sampleRates.push_back(rate);
            }
            if (info.sampleRates.empty() || info.name.empty())
                continue;
            bool has48k = false;
            for (unsigned r : info.sampleRates)
                has48k = has48k || r == 48000;
            info.preferredSampleRate = has48k ? 48000 : info.sampleRates.front();
            std::string id;
            // An id that cannot be read matches no default, not even an unreadable one.
            if (failed(endpoint->id(&id)))
                id.clear();
            if (flow == DataFlow::Capture) {
                info.inputChannels = channels;
                info.isDefaultInput = !id.empty() && id == defaultCapture;
            } else {
                info.outputChannels = channels;
                info.isDefaultOutput = !id.empty() && id == defaultRender;
            }
            list.push_back(std::move(info));
        }
    }
    if (list.empty() && error)
        *error = "No device accepts exclusive mode.";
    return list;
}

std::string adapterIdForDevice(const ApiInfo& api, const std::string& deviceName, bool input)
{
    if (api.kind != WasapiShared && api.kind != WasapiExclusive && api.kind != DirectSound)
        return {};
    Platform& p = platform();
    // Declared before the enumerator and the endpoints, so it is destroyed after them; COM objects
    // have to be released before the thread leaves COM.
    ComScope com(p, ComMode::SingleThreaded);
    std::unique_ptr<Enumerator> enumerator;
    if (failed(p.createEnumerator(&enumerator)) || !enumerator)
        return {};
    std::vector<std::unique_ptr<Device>> endpoints;
    if (failed(enumerator->activeEndpoints(input ? DataFlow::Capture : DataFlow::Render, &endpoints)))
        return {};
    // DirectSound cuts long endpoint names; such a name may be a prefix.
    const bool prefixMatches = api.kind == DirectSound && deviceName.size() > 15;
    // Points into endpoints, which keeps the device alive until the return.
    Device* byPrefix = nullptr;
    for (const std::unique_ptr<Device>& endpoint : endpoints) {
        if (!endpoint)
            continue;
        const std::string name = endpointFriendlyName(*endpoint);
        if (name == deviceName)
            return adapterIdOf(*endpoint);
        // Only the first prefix match is remembered, and the loop goes on because a later endpoint
        // may match exactly. A cut 'Microphone (USB Aud' fits 'Microphone (USB Audio CODEC)'.
        if (prefixMatches && !byPrefix && name.compare(0, deviceName.size(), deviceName) == 0)
            byPrefix = endpoint.get();
    }
    return byPrefix ? adapterIdOf(*byPrefix) : std::string();
}

} // namespace zv::audio
