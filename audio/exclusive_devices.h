#pragma once

#include "audio/audio_system.h"

#include <string>
#include <vector>

// What the device lists need of Windows audio: the endpoints usable in
// exclusive mode and the physical adapter an endpoint sits on. Without the
// Windows audio services (as here) there are no exclusive devices and no
// adapter ids.

namespace zv::audio {

// Whether the Windows audio services are there (the exclusive entry is listed
// among the audio systems only then).
bool windowsAudioAvailable();

// Capture endpoints, then render endpoints, usable in exclusive mode; an
// empty list and (when error is not null) a message on failure.
std::vector<DeviceInfo> exclusiveDevices(std::string* error);

// The physical adapter of a device of WASAPI (shared or exclusive) or
// DirectSound; empty when there is none.
std::string adapterIdForDevice(const ApiInfo& api, const std::string& deviceName, bool input);

} // namespace zv::audio
