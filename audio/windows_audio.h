#pragma once

#include "audio/audio_system.h"

#include <string>
#include <vector>

// What the device lists need of Windows audio (the exclusive-mode backend and
// an endpoint's adapter identity). Without the Windows audio services, as
// here, there are no exclusive devices and no adapter ids.

namespace zv::audio {

// Whether the platform has the Windows audio services (it decides whether the
// exclusive entry is listed among the audio systems).
bool windowsAudioAvailable();

// Capture, then render endpoints usable in exclusive mode; empty with a message on failure.
std::vector<DeviceInfo> exclusiveDevices(std::string* error);

// The physical adapter of a device of WASAPI (shared or exclusive) or
// DirectSound; empty when there is none.
std::string adapterIdForDevice(const ApiInfo& api, const std::string& deviceName, bool input);

} // namespace zv::audio
