/*
 * Negotiates a sample format with an exclusive-mode device and converts audio between that format
 * and float. Probing reads the device's raw format bytes, rebuilds them as an extensible format at
 * the wanted rate, and tries a list of candidates if that does not succeed. The converters work on
 * interleaved frames and pick their branch by container size and float flag, so they need a format
 * that passes convertible. Both sides may differ in channel count; only the channels they have in
 * common are carried over.
 */
#include "audio/exclusive_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace zv::audio {

using namespace winaudio;

namespace {

// Put together byte by byte, so the pointer needs no alignment and the byte order of the host does
// not matter.
std::uint16_t read16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t read32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Writes the low bytes of v, lowest first. Negative samples work through two's complement: -2 in 3
// bytes becomes FE FF FF.
void writeLe(std::uint8_t* p, std::uint32_t v, unsigned bytes)
{
    for (unsigned i = 0; i < bytes; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Both scales are powers of two, so multiplying adds no rounding of its own, and the lowest
// integer maps to exactly -1.0.
constexpr float kScale31 = 1.0f / 2147483648.0f;
constexpr float kScale15 = 1.0f / 32768.0f;

// The integer a float sample becomes in a container: clamped, scaled, then
// rounded to nearest with ties to even (the default rounding mode).
std::int32_t toInteger(float sample, double scale, double lo, double hi)
{
    // A NaN has no integer; it goes out as silence rather than full scale.
    const double x = std::isnan(sample) ? 0.0 : std::clamp(static_cast<double>(sample), -1.0, 1.0);
    // 1.0 * 32768 is one above the 16-bit maximum and becomes 32767, while -1.0 gives -32768
    // exactly. At 32 bits the same clamp keeps the cast below in range; it needs double, because a
    // float cannot hold 2147483647.
    const double v = std::clamp(x * scale, lo, hi);
    return static_cast<std::int32_t>(std::nearbyint(v));
}

} // namespace

WaveFormat makeWaveFormat(const SampleFormat& sample, unsigned channels, unsigned sampleRate,
                          std::uint32_t channelMask)
{
    WaveFormat f;
    f.formatTag = kFormatExtensible;
    f.channels = static_cast<std::uint16_t>(channels);
    f.samplesPerSecond = sampleRate;
    // Two channels in 24-bit containers give 2 * 24 / 8 = 6 bytes a frame, and at 48000 Hz 288000
    // bytes a second.
    f.blockAlign = static_cast<std::uint16_t>(channels * sample.containerBits / 8);
    f.averageBytesPerSecond = sampleRate * f.blockAlign;
    f.bitsPerSample = sample.containerBits;
    // The bytes that follow the 18-byte base: 2 for the valid bits, 4 for the mask and 16 for the
    // subtype.
    f.extraSize = 22;
    f.validBitsPerSample = sample.validBits;
    f.channelMask = channelMask;
    f.subFormat = sample.isFloat ? kSubtypeIeeeFloat : kSubtypePcm;
    return f;
}

bool parseWaveFormat(const std::vector<std::uint8_t>& bytes, WaveFormat* out)
{
    // 18 bytes reach to the end of extraSize; shorter input is refused and *out stays unchanged.
    if (bytes.size() < 18)
        return false;
    const std::uint8_t* p = bytes.data();
    WaveFormat f;
    f.formatTag = read16(p);
    f.channels = read16(p + 2);
    f.samplesPerSecond = read32(p + 4);
    f.averageBytesPerSecond = read32(p + 8);
    f.blockAlign = read16(p + 12);
    f.bitsPerSample = read16(p + 14);
    f.extraSize = read16(p + 16);
    f.validBitsPerSample = 0;
    f.channelMask = 0;
    f.subFormat = {};
    // An extensible tag on fewer than 40 bytes still parses, but with 0 valid bits and a zeroed
    // subtype, so callers check the size before relying on these.
    if (f.formatTag == kFormatExtensible && bytes.size() >= 40) {
        f.validBitsPerSample = read16(p + 18);
        f.channelMask = read32(p + 20);
        std::copy(p + 24, p + 40, f.subFormat.begin());
    }
    *out = f;
    return true;
}

// An extensible format can have fewer valid bits than its container, such as 24 in 32; the other
// formats have one number for both.
SampleFormat sampleFormatOf(const WaveFormat& format)
{
    SampleFormat s;
    if (format.formatTag == kFormatExtensible) {
        s.isFloat = format.subFormat == kSubtypeIeeeFloat;
        s.validBits = format.validBitsPerSample;
    } else {
        s.isFloat = format.formatTag == kFormatIeeeFloat;
        s.validBits = format.bitsPerSample;
    }
    s.containerBits = format.bitsPerSample;
    return s;
}

// The converters do not check sizes themselves, and their last branch treats whatever is left as
// 16-bit, so other containers must be stopped here.
bool convertible(const SampleFormat& format)
{
    if (format.validBits == 0 || format.validBits > format.containerBits)
        return false;
    if (format.isFloat)
        return format.containerBits == 32;
    return format.containerBits == 16 || format.containerBits == 24 || format.containerBits == 32;
}

bool probeExclusiveFormat(AudioClient& client, Device& device, unsigned sampleRate, WaveFormat* out)
{
    // The device's own format first.
    std::vector<std::uint8_t> bytes;
    WaveFormat own;
    if (succeeded(device.deviceFormat(&bytes)) && parseWaveFormat(bytes, &own)) {
        bool usable = false;
        SampleFormat sample;
        std::uint32_t mask = 0;
        // A truncated extensible format is not usable, as its subtype and valid bits were not
        // read; probing then goes on to the candidates.
        if (own.formatTag == kFormatExtensible && bytes.size() >= 40) {
            sample = sampleFormatOf(own);
            mask = own.channelMask;
            usable = true;
        } else if (own.formatTag == kFormatPcm || own.formatTag == kFormatIeeeFloat) {
            sample = {own.formatTag == kFormatIeeeFloat, own.bitsPerSample, own.bitsPerSample};
            usable = true;
        }
        // A format our conversions cannot carry (8-bit, 64-bit float) is not offered.
        if (usable && own.channels > 0 && convertible(sample)) {
            const WaveFormat f = makeWaveFormat(sample, own.channels, sampleRate, mask);
            // Only kOk counts as acceptance; another success code does not.
            if (client.isFormatSupported(f) == kOk) {
                *out = f;
                return true;
            }
        }
    }

    // The candidates, with the channels of the shared-mode mix format.
    unsigned channels = 2;
    std::uint32_t mask = 3;
    std::vector<std::uint8_t> mixBytes;
    WaveFormat mix;
    if (succeeded(client.mixFormat(&mixBytes)) && parseWaveFormat(mixBytes, &mix)) {
        channels = mix.channels;
        // Without a mask in the mix format one is chosen by channel count; a mix of 6 channels
        // gets 0.
        if (mix.formatTag == kFormatExtensible && mix.extraSize >= 22 && mixBytes.size() >= 40)
            mask = mix.channelMask;
        else
            mask = channels == 1 ? 4u : channels == 2 ? 3u : 0u;
    }
    // The second pass asks again without a channel mask, in case the mask was what the device
    // refused. Within a pass the first accepted entry of kCandidateFormats wins, so their order is
    // the order of preference. If mask is already 0, both passes ask the same.
    for (const std::uint32_t m : {mask, 0u}) {
        for (const SampleFormat& sample : kCandidateFormats) {
            const WaveFormat f = makeWaveFormat(sample, channels, sampleRate, m);
            if (client.isFormatSupported(f) == kOk) {
                *out = f;
                return true;
            }
        }
    }
    return false;
}

// Each side steps by its own channel count. Channels of out beyond the device's are not written.
void convertToFloat(const std::uint8_t* device, const SampleFormat& format, unsigned deviceChannels, float* out,
                    unsigned channels, unsigned frames)
{
    const unsigned bytes = format.containerBits / 8u;
    const std::size_t stride = static_cast<std::size_t>(deviceChannels) * bytes;
    const unsigned used = std::min(channels, deviceChannels);
    for (unsigned f = 0; f < frames; ++f) {
        const std::uint8_t* frame = device + f * stride;
        float* o = out + static_cast<std::size_t>(f) * channels;
        for (unsigned c = 0; c < used; ++c) {
            const std::uint8_t* s = frame + static_cast<std::size_t>(c) * bytes;
            if (bytes == 3) {
                // The three bytes go to the top of a 32-bit value, so the sign bit lands in place
                // and the 32-bit scale fits: 00 00 40 becomes 0x40000000, which is 0.5, and 00 00
                // 80 becomes -1.0.
                const std::uint32_t top = (static_cast<std::uint32_t>(s[0]) << 8) |
                                          (static_cast<std::uint32_t>(s[1]) << 16) |
                                          (static_cast<std::uint32_t>(s[2]) << 24);
                o[c] = static_cast<float>(static_cast<std::int32_t>(top)) * kScale31;
            } else if (format.isFloat) {
                std::memcpy(&o[c], s, sizeof(float));
            } else if (bytes == 4) {
                o[c] = static_cast<float>(static_cast<std::int32_t>(read32(s))) * kScale31;
            } else {
                o[c] = static_cast<float>(static_cast<std::int16_t>(read16(s))) * kScale15;
            }
        }
    }
}

void convertFromFloat(const float* in, unsigned channels, std::uint8_t* device, const SampleFormat& format,
                      unsigned deviceChannels, unsigned frames)
{
    const unsigned bytes = format.containerBits / 8u;
    const std::size_t stride = static_cast<std::size_t>(deviceChannels) * bytes;
    // Cleared first, so that device channels without a source channel carry silence; zero bytes
    // mean 0 in the integer and float formats alike.
    std::memset(device, 0, stride * frames);
    const unsigned used = std::min(channels, deviceChannels);
    for (unsigned f = 0; f < frames; ++f) {
        std::uint8_t* frame = device + f * stride;
        const float* x = in + static_cast<std::size_t>(f) * channels;
        for (unsigned c = 0; c < used; ++c) {
            std::uint8_t* s = frame + static_cast<std::size_t>(c) * bytes;
            if (format.isFloat) {
                std::memcpy(s, &x[c], sizeof(float));
            } else if (bytes == 3) {
                // 0.5 becomes 4194304, written as 00 00 40, which convertToFloat reads back as
                // 0.5.
                writeLe(s, static_cast<std::uint32_t>(toInteger(x[c], 8388608.0, -8388608.0, 8388607.0)), 3);
            } else if (bytes == 4) {
                writeLe(s, static_cast<std::uint32_t>(toInteger(x[c], 2147483648.0, -2147483648.0, 2147483647.0)),
                        4);
            } else {
                writeLe(s, static_cast<std::uint32_t>(toInteger(x[c], 32768.0, -32768.0, 32767.0)), 2);
            }
        }
    }
}

std::string hresultText(HResult code)
{
    // Compared as unsigned, because these codes have the top bit set and would be negative as
    // signed 32-bit values.
    switch (static_cast<std::uint32_t>(code)) {
    case 0x88890004u:
        return "The device was removed.";
    case 0x88890008u:
        return "The device does not accept this sample rate in exclusive mode.";
    case 0x8889000Au:
        return "The device is used by another program in exclusive mode.";
    case 0x8889000Eu:
        return "Exclusive mode is turned off for this device in the Windows sound settings.";
    case 0x8889000Fu:
        return "Windows could not open the device.";
    default:
        break;
    }
    char text[48];
    // The cast to 32 bits comes before the one to unsigned long, which may have 64; otherwise a
    // negative code would be sign-extended and print 16 digits. -2147467259 prints as 0x80004005.
    std::snprintf(text, sizeof text, "Windows audio error 0x%08lX.",
                  static_cast<unsigned long>(static_cast<std::uint32_t>(code)));
    return text;
}

} // namespace zv::audio
