#pragma once

#include "audio/exclusive_platform.h"

#include <memory>
#include <string>

// Finding Windows audio endpoints by name, and the adapter an endpoint sits on.

namespace zv::audio {

// The endpoint's friendly name (UTF-8), empty when it has none.
std::string endpointFriendlyName(winaudio::Device& device);

// The first active endpoint of the flow whose friendly name equals name
// exactly; null when there is none.
std::unique_ptr<winaudio::Device> findEndpoint(winaudio::Enumerator& enumerator, const std::string& name,
                                               winaudio::DataFlow flow);

// An adapter's topology device id reduced to what all endpoints of one
// interface share: lower case, without the "\?\" prefix and the interface
// class that follows "#{".
std::string normalisedAdapterId(const std::string& deviceId);

} // namespace zv::audio
