/*
 * Checks the conversion between float samples and device bytes, the wave format record, the search
 * for a format that a device accepts, and the texts of result codes, without opening a stream. The
 * conversion tests use two small helpers for single samples, and call the converters directly
 * where channel counts and frame strides matter. The probing tests give a fake endpoint a
 * predicate that accepts or refuses a format, run the search on it, and compare the chosen format
 * and the recorded order of tries. The fake's call log keeps growing, so a test that compares the
 * list for several probes clears it in between.
 */
#include "audio/exclusive_format.h"

#include "fake_exclusive_platform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace zv::audio;
using namespace zv::test;
namespace wa = zv::audio::winaudio;

namespace {

// The fields are float or integer, container bits and valid bits. kI24in32 therefore takes four
// bytes per sample, while kI24 is packed into three.
constexpr SampleFormat kF32{true, 32, 32};
constexpr SampleFormat kI32{false, 32, 32};
constexpr SampleFormat kI24in32{false, 32, 24};
constexpr SampleFormat kI24{false, 24, 24};
constexpr SampleFormat kI16{false, 16, 16};

// Builds the value from little-endian bytes, then sign-extends it by moving its top bit to bit 31
// and shifting back. Two bytes 00 80 give 0x8000, shifted left by 16 to 0x80000000, and back down
// to -32768. bytes must be 1 to 4, as 0 would shift by the full 32 bits.
std::int64_t readSigned(const std::uint8_t* p, unsigned bytes)
{
    std::uint32_t v = 0;
    for (unsigned i = 0; i < bytes; ++i)
        v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    const unsigned shift = 32 - 8 * bytes;
    return static_cast<std::int32_t>(v << shift) >> shift;
}

// Converts one mono frame and reads back just the container's bytes. The 0xEE filling makes bytes
// that the conversion failed to write show up as a wrong value instead of a plausible zero.
std::int64_t toDevice(const SampleFormat& f, float x)
{
    std::uint8_t out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    convertFromFloat(&x, 1, out, f, 1, 1);
    return readSigned(out, f.containerBits / 8);
}

float fromDevice(const SampleFormat& f, std::initializer_list<std::uint8_t> bytes)
{
    std::vector<std::uint8_t> b(bytes);
    // Outside the range of the expected results, so a conversion that writes nothing cannot pass.
    float x = -99.0f;
    convertToFloat(b.data(), f, 1, &x, 1, 1);
    return x;
}

} // namespace

// --- conversions ----------------------------------------------------------

struct ToDeviceCase {
    SampleFormat format;
    float in;
    std::int64_t out;
};

class ExclusiveFloatToDevice : public ::testing::TestWithParam<ToDeviceCase> {};

TEST_P(ExclusiveFloatToDevice, ClampsScalesAndRoundsTiesToEven)
{
    const ToDeviceCase c = GetParam();
    EXPECT_EQ(toDevice(c.format, c.in), c.out) << "input " << c.in;
}

// Inputs such as 2.5f / 32768 land exactly between two steps: 2.5 goes to 2 and 1.5 also goes to
// 2, which tells ties-to-even from rounding half up. Full scale is asymmetric: 1.0 times 32768
// does not fit in 16 bits and is clamped to 32767, while -1.0 reaches -32768 exactly. NaN must
// become 0. With 24 valid bits in 32 the scale is still that of the whole container, so -0.5 gives
// -1073741824.
INSTANTIATE_TEST_SUITE_P(
    Exclusive, ExclusiveFloatToDevice,
    ::testing::Values(
        // 16-bit: the values users hear at the clip points.
        ToDeviceCase{kI16, 1.5f, 32767}, ToDeviceCase{kI16, -1.0f, -32768}, ToDeviceCase{kI16, 0.5f, 16384},
        ToDeviceCase{kI16, 1.0f, 32767}, ToDeviceCase{kI16, -7.0f, -32768},
        ToDeviceCase{kI16, 1.5f / 32768, 2}, ToDeviceCase{kI16, 2.5f / 32768, 2},
        ToDeviceCase{kI16, -2.5f / 32768, -2}, ToDeviceCase{kI16, 0.0f, 0},
        ToDeviceCase{kI16, std::numeric_limits<float>::quiet_NaN(), 0},
        // packed 24-bit
        ToDeviceCase{kI24, 1.0f, 8388607}, ToDeviceCase{kI24, -1.0f, -8388608}, ToDeviceCase{kI24, 0.5f, 4194304},
        ToDeviceCase{kI24, 0.5f / 8388608, 0}, ToDeviceCase{kI24, 1.5f / 8388608, 2},
        // 32-bit containers, 32 or 24 valid bits alike
        ToDeviceCase{kI32, 1.0f, 2147483647}, ToDeviceCase{kI32, -1.0f, -2147483648LL},
        ToDeviceCase{kI32, 0.25f, 536870912}, ToDeviceCase{kI24in32, 2.0f, 2147483647},
        ToDeviceCase{kI24in32, -0.5f, -1073741824}));

// A float device gets no clamping in either direction: 1.5 and -3.25 lie outside the nominal range
// and must come through bit for bit, which is why exact comparison is right here.
TEST(ExclusiveConversion, FloatDeviceTakesSamplesAsTheyAre)
{
    for (const float x : {1.5f, -3.25f, 0.1f}) {
        float out = 0;
        convertFromFloat(&x, 1, reinterpret_cast<std::uint8_t*>(&out), kF32, 1, 1);
        EXPECT_EQ(out, x);
        float back = 0;
        convertToFloat(reinterpret_cast<const std::uint8_t*>(&out), kF32, 1, &back, 1, 1);
        EXPECT_EQ(back, x);
    }
}

// The bytes are listed low byte first. The divisor is the negative full scale, so 00 00 80 in
// packed 24-bit is exactly -1.0, while the largest positive value FF FF 7F stays one step below
// 1.0.
TEST(ExclusiveConversion, DeviceSamplesToFloat)
{
    EXPECT_EQ(fromDevice(kI24, {0x00, 0x00, 0x80}), -1.0f);
    EXPECT_EQ(fromDevice(kI24, {0xFF, 0xFF, 0x7F}), 8388607.0f / 8388608.0f);
    EXPECT_EQ(fromDevice(kI24, {0x00, 0x00, 0x40}), 0.5f);
    EXPECT_EQ(fromDevice(kI16, {0x00, 0x40}), 0.5f);
    EXPECT_EQ(fromDevice(kI16, {0x00, 0x80}), -1.0f);
    EXPECT_EQ(fromDevice(kI16, {0xFF, 0xFF}), -1.0f / 32768.0f);
    EXPECT_EQ(fromDevice(kI32, {0x00, 0x00, 0x00, 0x40}), 0.5f);
    EXPECT_EQ(fromDevice(kI24in32, {0x00, 0x00, 0x00, 0x80}), -1.0f);
    // 0x00000100 is the lowest of the 24 valid bits, because they sit at the top of the container.
    // It reads as 256 / 2^31, the same scale as a full 32-bit sample.
    EXPECT_EQ(fromDevice(kI24in32, {0x00, 0x01, 0x00, 0x00}), 256.0f / 2147483648.0f);
}

TEST(ExclusiveConversion, UsesTheFirstChannelsOfWiderDeviceFrames)
{
    // 4 device channels of 16 bits, 2 used.
    const float in[] = {0.5f, -0.5f, 0.25f, -0.25f};
    // Two frames of four channels at two bytes each. The 0xEE filling proves that the unused third
    // and fourth channels are written as zeros and not just left alone.
    std::vector<std::uint8_t> device(2 * 4 * 2, 0xEE);
    convertFromFloat(in, 2, device.data(), kI16, 4, 2);
    const std::int64_t expected[] = {16384, -16384, 0, 0, 8192, -8192, 0, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(readSigned(&device[2 * i], 2), expected[i]) << "sample " << i;

    // Bytes 4 and 5 are the third sample of frame 0. A reader that stepped by two channels instead
    // of four would return this 0x2000 as 0.25 in out[2], which happens to be the right value
    // there, but would then find 0 in out[3] instead of -0.25.
    device[4] = 0x00;
    device[5] = 0x20; // a third-channel sample that must not be read
    float out[4] = {9, 9, 9, 9};
    convertToFloat(device.data(), kI16, 4, out, 2, 2);
    EXPECT_EQ(out[0], 0.5f);
    EXPECT_EQ(out[1], -0.5f);
    EXPECT_EQ(out[2], 0.25f);
    EXPECT_EQ(out[3], -0.25f);
}

// Three source channels meet a device with one. The buffer has room for one 16-bit sample, so only
// in[0] may be written and the other two source channels are passed over.
TEST(ExclusiveConversion, MoreUsedChannelsThanTheDeviceHasLeavesTheRestAlone)
{
    const float in[] = {0.5f, 0.75f, 0.25f};
    std::uint8_t device[2] = {0xEE, 0xEE};
    convertFromFloat(in, 3, device, kI16, 1, 1);
    EXPECT_EQ(readSigned(device, 2), 16384);
}

TEST(ExclusiveConversion, Packed24RoundTripIsWithinOneStep)
{
    std::vector<float> in;
    // The factor 0.9 keeps the sine away from the clip points, where clamping would add an error
    // that has nothing to do with rounding.
    for (int i = 0; i < 1000; ++i)
        in.push_back(std::sin(0.013f * i) * 0.9f);
    std::vector<std::uint8_t> device(in.size() * 3);
    convertFromFloat(in.data(), 1, device.data(), kI24, 1, static_cast<unsigned>(in.size()));
    std::vector<float> out(in.size());
    convertToFloat(device.data(), kI24, 1, out.data(), 1, static_cast<unsigned>(in.size()));
    // Rounding to the nearest step is off by at most half a step, and a step is 1 / 8388608. The
    // extra 1e-9 allows for floating-point error in the comparison.
    for (std::size_t i = 0; i < in.size(); ++i)
        EXPECT_NEAR(out[i], in[i], 0.5 / 8388608.0 + 1e-9) << i;
}

// --- the format record ----------------------------------------------------

TEST(ExclusiveWaveFormat, DescribesTheSamplesOfferedToWindows)
{
    // The block size counts container bits, not valid bits: 2 channels of 4 bytes are 8 bytes per
    // frame, and 192000 times 8 gives 1536000 bytes per second. Using the 24 valid bits would give
    // 6 and a wrong rate.
    const wa::WaveFormat f = makeWaveFormat(kI24in32, 2, 192000, 3);
    EXPECT_EQ(f.formatTag, wa::kFormatExtensible);
    EXPECT_EQ(f.channels, 2);
    EXPECT_EQ(f.samplesPerSecond, 192000u);
    EXPECT_EQ(f.blockAlign, 8);
    EXPECT_EQ(f.averageBytesPerSecond, 1536000u);
    EXPECT_EQ(f.bitsPerSample, 32);
    EXPECT_EQ(f.validBitsPerSample, 24);
    EXPECT_EQ(f.extraSize, 22);
    EXPECT_EQ(f.channelMask, 3u);
    EXPECT_EQ(f.subFormat, wa::kSubtypePcm);
    EXPECT_EQ(sampleFormatOf(f), kI24in32);

    // Packed samples have no padding byte, so 6 channels of 3 bytes make an 18-byte frame.
    const wa::WaveFormat p = makeWaveFormat(kI24, 6, 44100, 0);
    EXPECT_EQ(p.blockAlign, 18);
    EXPECT_EQ(p.averageBytesPerSecond, 44100u * 18);
    EXPECT_EQ(makeWaveFormat(kF32, 1, 48000, 4).subFormat, wa::kSubtypeIeeeFloat);
}

TEST(ExclusiveWaveFormat, ParsesTheBytesWindowsStores)
{
    // Eight channels and a mask with several bits set make a field that was read from the wrong
    // offset show up in the comparison with the whole record.
    const wa::WaveFormat f = makeWaveFormat(kF32, 8, 96000, 0x63F);
    wa::WaveFormat back;
    ASSERT_TRUE(parseWaveFormat(waveFormatBytes(f), &back));
    EXPECT_EQ(back, f);

    ASSERT_TRUE(parseWaveFormat(plainFormatBytes(wa::kFormatPcm, 2, 44100, 16), &back));
    EXPECT_EQ(back.formatTag, wa::kFormatPcm);
    EXPECT_EQ(back.bitsPerSample, 16);
    // A plain record states one bit count, and kI16 requires it to serve as both the container and
    // the valid bits.
    EXPECT_EQ(sampleFormatOf(back), kI16);

    std::vector<std::uint8_t> shortBytes = waveFormatBytes(f);
    // 17 bytes are too few for a record and must be refused.
    shortBytes.resize(17);
    EXPECT_FALSE(parseWaveFormat(shortBytes, &back));
    // An extensible tag without its extension: the base fields only.
    shortBytes = waveFormatBytes(f);
    // 30 bytes cover the base fields but cut off the 22-byte extension. Parsing still succeeds,
    // and the mask, which lives in the extension, must read as 0 and not come from the partial
    // bytes.
    shortBytes.resize(30);
    ASSERT_TRUE(parseWaveFormat(shortBytes, &back));
    EXPECT_EQ(back.channels, 8);
    EXPECT_EQ(back.channelMask, 0u);
}

// --- probing --------------------------------------------------------------

namespace {

// Runs the format search alone, against one render endpoint whose predicate decides each answer.
struct ExclusiveProbe : ::testing::Test {
    FakeExclusivePlatform fake;

    std::shared_ptr<FakeEndpoint> endpoint(std::function<bool(const wa::WaveFormat&)> accepts)
    {
        return fake.add("Speakers (Interface)", wa::DataFlow::Render, std::move(accepts));
    }

    // Makes a new device and client over the same endpoint for each call, so a test can change the
    // endpoint's formats between probes. The result says whether a format was found, and out
    // receives it.
    bool probe(const std::shared_ptr<FakeEndpoint>& e, unsigned rate, wa::WaveFormat* out)
    {
        FakeDevice device(fake, e);
        FakeAudioClient client(fake, e);
        return probeExclusiveFormat(client, device, rate, out);
    }

    std::vector<std::string> probes() { return fake.callsStartingWith("probe "); }
};

// Completes short descriptions to the fake's log lines. They read as sample kind with container
// and valid bits, channels, rate, and the channel mask in decimal, so m51 is 0x33.
std::vector<std::string> names(std::initializer_list<const char*> l)
{
    std::vector<std::string> v;
    for (const char* s : l)
        v.push_back(std::string("probe Speakers (Interface) ") + s);
    return v;
}

} // namespace

// Refusing everything exposes the complete search: five sample formats, from float 32 down to
// 16-bit, with the mix format's mask, then the same five with mask 0. The mask is the outer loop,
// so a smaller sample format is tried before the mask is given up.
TEST_F(ExclusiveProbe, TriesTheTableWithTheMixMaskThenWithoutAMask)
{
    auto e = endpoint([](const wa::WaveFormat&) { return false; });
    e->mixFormat = waveFormatBytes(makeWaveFormat(kF32, 2, 48000, 3));
    wa::WaveFormat f;
    EXPECT_FALSE(probe(e, 48000, &f));
    EXPECT_EQ(probes(), names({"f32/32 2ch 48000 m3", "i32/32 2ch 48000 m3", "i32/24 2ch 48000 m3",
                               "i24/24 2ch 48000 m3", "i16/16 2ch 48000 m3", "f32/32 2ch 48000 m0",
                               "i32/32 2ch 48000 m0", "i32/24 2ch 48000 m0", "i24/24 2ch 48000 m0",
                               "i16/16 2ch 48000 m0"}));
}

TEST_F(ExclusiveProbe, At192kHzFallsBackTo24In32WithTheMixChannels)
{
    // The device's own format (4 channels of float) is refused at 192 kHz, and
    // so are float 32 and integer 32; 24 valid bits in 32 are taken.
    auto e = endpoint([](const wa::WaveFormat& f) {
        return f.samplesPerSecond == 192000 && f.channels == 2 && isInt(f, 32, 24);
    });
    // The device format is tried first with its own channels and mask but at the requested rate,
    // hence 4 channels at 192000. The table that follows takes channels and mask from the mix
    // format, and the search ends at the first acceptance.
    e->deviceFormat = waveFormatBytes(makeWaveFormat(kF32, 4, 48000, 0x33));
    e->mixFormat = waveFormatBytes(makeWaveFormat(kF32, 2, 48000, 3));
    wa::WaveFormat f;
    ASSERT_TRUE(probe(e, 192000, &f));
    EXPECT_EQ(f, makeWaveFormat(kI24in32, 2, 192000, 3));
    EXPECT_EQ(probes(), names({"f32/32 4ch 192000 m51", "f32/32 2ch 192000 m3", "i32/32 2ch 192000 m3",
                               "i32/24 2ch 192000 m3"}));
}

TEST_F(ExclusiveProbe, TakesTheDevicesOwnFormatFirst)
{
    auto e = endpoint([](const wa::WaveFormat&) { return true; });
    // Recorded at 48000 but probed at 96000: the stored rate is replaced by the requested one, and
    // the rest of the format is kept.
    e->deviceFormat = waveFormatBytes(makeWaveFormat(kI24, 6, 48000, 0x3F));
    wa::WaveFormat f;
    ASSERT_TRUE(probe(e, 96000, &f));
    EXPECT_EQ(f, makeWaveFormat(kI24, 6, 96000, 0x3F));
    EXPECT_EQ(probes().size(), 1u);

    // A plain PCM device format: both bit counts from its bits, no mask.
    e->deviceFormat = plainFormatBytes(wa::kFormatPcm, 2, 44100, 16);
    ASSERT_TRUE(probe(e, 44100, &f));
    EXPECT_EQ(f, makeWaveFormat(kI16, 2, 44100, 0));
    e->deviceFormat = plainFormatBytes(wa::kFormatIeeeFloat, 1, 44100, 32);
    ASSERT_TRUE(probe(e, 44100, &f));
    EXPECT_EQ(f, makeWaveFormat(kF32, 1, 44100, 0));
}

// An unsupported tag, 8-bit PCM, 64-bit float and a record too short to parse must be passed over
// without asking the device. The single expected probe proves that, since a refused attempt would
// also be in the log.
TEST_F(ExclusiveProbe, SkipsDeviceFormatsItCannotUse)
{
    auto e = endpoint([](const wa::WaveFormat& f) { return f.bitsPerSample != 16; });
    // Only the channel count is taken from this mix format. It carries no mask, so stereo gets
    // mask 3, and its 16-bit sample kind has no influence on the table.
    e->mixFormat = plainFormatBytes(wa::kFormatPcm, 2, 48000, 16);
    const std::vector<std::vector<std::uint8_t>> unusable = {
        plainFormatBytes(2 /* ADPCM */, 2, 48000, 16),
        plainFormatBytes(wa::kFormatPcm, 2, 48000, 8),
        plainFormatBytes(wa::kFormatIeeeFloat, 2, 48000, 64),
        std::vector<std::uint8_t>(12, 0),
    };
    for (const auto& bytes : unusable) {
        e->deviceFormat = bytes;
        // Without this the lists of the earlier cases would still be in front of the one being
        // compared.
        fake.calls.clear();
        wa::WaveFormat f;
        ASSERT_TRUE(probe(e, 48000, &f));
        EXPECT_EQ(f, makeWaveFormat(kF32, 2, 48000, 3));
        EXPECT_EQ(probes(), names({"f32/32 2ch 48000 m3"}));
    }
}

// A mix format without a mask gets one by channel count: 4, front centre, for mono and 3, front
// left and right, for stereo. Six channels get 0, as no layout is assumed for them, while an
// extensible record supplies its own mask, 0x3F or 63. The endpoint refuses everything, and only
// the first probe matters.
TEST_F(ExclusiveProbe, ChannelMaskFromTheMixFormat)
{
    struct Case {
        std::vector<std::uint8_t> mix;
        const char* first;
    };
    const std::vector<Case> cases = {
        {{}, "f32/32 2ch 44100 m3"}, // unreadable: stereo
        {plainFormatBytes(wa::kFormatIeeeFloat, 1, 48000, 32), "f32/32 1ch 44100 m4"},
        {plainFormatBytes(wa::kFormatIeeeFloat, 2, 48000, 32), "f32/32 2ch 44100 m3"},
        {plainFormatBytes(wa::kFormatIeeeFloat, 6, 48000, 32), "f32/32 6ch 44100 m0"},
        {waveFormatBytes(makeWaveFormat(kF32, 6, 48000, 0x3F)), "f32/32 6ch 44100 m63"},
    };
    auto e = endpoint([](const wa::WaveFormat&) { return false; });
    for (const Case& c : cases) {
        e->mixFormat = c.mix;
        fake.calls.clear();
        wa::WaveFormat f;
        EXPECT_FALSE(probe(e, 44100, &f));
        ASSERT_FALSE(probes().empty());
        EXPECT_EQ(probes().front(), names({c.first}).front());
    }
}

TEST_F(ExclusiveProbe, AcceptsOnlyAPlainOkAnswer)
{
    // Only a mask-free 16-bit format is taken: found in the second pass.
    auto e = endpoint([](const wa::WaveFormat& f) { return f.channelMask == 0 && isInt(f, 16, 16); });
    e->mixFormat = waveFormatBytes(makeWaveFormat(kF32, 2, 48000, 3));
    wa::WaveFormat f;
    ASSERT_TRUE(probe(e, 88200, &f));
    EXPECT_EQ(f, makeWaveFormat(kI16, 2, 88200, 0));
    // Five tries with mask 3, then the five with mask 0, of which 16-bit is the last.
    EXPECT_EQ(probes().size(), 10u);
}

// --- result texts ---------------------------------------------------------

TEST(ExclusiveErrors, TextsOfResultCodes)
{
    // Codes without a text of their own are shown as eight upper-case hexadecimal digits, padded
    // with zeros, as in 0x0000ABCD.
    const std::vector<std::pair<std::uint32_t, std::string>> cases = {
        {0x88890004, "The device was removed."},
        {0x88890008, "The device does not accept this sample rate in exclusive mode."},
        {0x8889000A, "The device is used by another program in exclusive mode."},
        {0x8889000E, "Exclusive mode is turned off for this device in the Windows sound settings."},
        {0x8889000F, "Windows could not open the device."},
        {0x88890019, "Windows audio error 0x88890019."},
        {0x80004005, "Windows audio error 0x80004005."},
        {0x0000ABCD, "Windows audio error 0x0000ABCD."},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(hresultText(wa::code(code)), text);
}
