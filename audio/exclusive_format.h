#pragma once

#include "audio/exclusive_platform.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Sample formats of the exclusive-mode backend: which formats are offered to
// a device and in what order, the format record handed to Windows, the
// conversions between the device's samples and 32-bit float, and the texts
// of Windows audio result codes.

namespace zv::audio {

struct SampleFormat {
    bool isFloat = false;
    std::uint16_t containerBits = 0; // bits per sample in memory: 16, 24 or 32
    std::uint16_t validBits = 0;     // significant bits, left-aligned in the container

    bool operator==(const SampleFormat&) const = default;
};

// Tried in this order when the device's own format is refused.
inline constexpr std::array<SampleFormat, 5> kCandidateFormats{{
    {true, 32, 32},
    {false, 32, 32},
    {false, 32, 24},
    {false, 24, 24},
    {false, 16, 16},
}};

// The rates a device is probed at, in this order.
inline constexpr std::array<unsigned, 6> kProbedSampleRates{44100, 48000, 88200, 96000, 176400, 192000};

// The extensible format for these values.
winaudio::WaveFormat makeWaveFormat(const SampleFormat& sample, unsigned channels, unsigned sampleRate,
                                    std::uint32_t channelMask);

// Reads the bytes of a wave format (little-endian, as Windows stores one):
// at least 18 bytes, 40 for an extensible one. False when too short.
bool parseWaveFormat(const std::vector<std::uint8_t>& bytes, winaudio::WaveFormat* out);

// The sample format of an accepted format (float when its sub-format is IEEE float).
SampleFormat sampleFormatOf(const winaudio::WaveFormat& format);

// Whether the conversions below can carry the format.
bool convertible(const SampleFormat& format);

// Finds a format the device accepts in exclusive mode at the rate: first the
// device's own format, then the candidates with the mix format's channels.
bool probeExclusiveFormat(winaudio::AudioClient& client, winaudio::Device& device, unsigned sampleRate,
                          winaudio::WaveFormat* out);

// Device samples (deviceChannels per frame) to float (the first channels of each frame).
void convertToFloat(const std::uint8_t* device, const SampleFormat& format, unsigned deviceChannels, float* out,
                    unsigned channels, unsigned frames);
// Float (channels per frame) to device samples; device channels beyond them are silent.
void convertFromFloat(const float* in, unsigned channels, std::uint8_t* device, const SampleFormat& format,
                      unsigned deviceChannels, unsigned frames);

// The user's text for a Windows audio result code (English, not translated).
std::string hresultText(winaudio::HResult code);

} // namespace zv::audio
