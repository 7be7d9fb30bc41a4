/*
 * Reports Windows audio as absent, with empty device and adapter results.
 */
#include "audio/windows_audio.h"

namespace zv::audio {

bool windowsAudioAvailable()
{
    return false;
}

std::vector<DeviceInfo> exclusiveDevices(std::string* error)
{
    // A null error skips the message.
    if (error)
        *error = "Windows audio is not available.";
    return {};
}

std::string adapterIdForDevice(const ApiInfo&, const std::string&, bool)
{
    return {};
}

} // namespace zv::audio
