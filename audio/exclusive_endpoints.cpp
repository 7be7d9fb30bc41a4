/*
 * Looks up endpoints by friendly name and reduces adapter ids to a form that can be compared.
 */
#include "audio/exclusive_endpoints.h"

#include <vector>

namespace zv::audio {

using namespace winaudio;

std::string endpointFriendlyName(Device& device)
{
    std::string name;
    if (failed(device.friendlyName(&name)))
        return {};
    return name;
}

std::unique_ptr<Device> findEndpoint(Enumerator& enumerator, const std::string& name, DataFlow flow)
{
    std::vector<std::unique_ptr<Device>> devices;
    // A failed listing and an unknown name both give null, so callers cannot tell them apart.
    if (failed(enumerator.activeEndpoints(flow, &devices)))
        return nullptr;
    for (std::unique_ptr<Device>& d : devices) {
        if (d && endpointFriendlyName(*d) == name)
            return std::move(d);
    }
    return nullptr;
}

// {2}.\\?\USB#VID_1#{69}\Top becomes usb#vid_1: everything up to and including the prefix goes,
// then everything from the first "#{" on. An id with neither marker is only lowercased.
std::string normalisedAdapterId(const std::string& deviceId)
{
    std::string id = deviceId;
    // Device ids are ASCII; other bytes of UTF-8 are left alone.
    for (char& c : id) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    const std::size_t prefix = id.find("\\?\\");
    if (prefix != std::string::npos)
        id.erase(0, prefix + 3);
    const std::size_t cls = id.find("#{");
    if (cls != std::string::npos)
        id.erase(cls);
    return id;
}

} // namespace zv::audio
