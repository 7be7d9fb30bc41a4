#include "audio/stream_processor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

using zv::audio::LevelSnapshot;
using zv::audio::StreamProcessor;

namespace {

// Interleaved block whose channel c, frame f holds value(c, f).
template <typename F>
std::vector<float> makeBlock(unsigned frames, unsigned channels, F value)
{
    std::vector<float> b(static_cast<std::size_t>(frames) * channels);
    for (unsigned f = 0; f < frames; ++f)
        for (unsigned c = 0; c < channels; ++c)
            b[static_cast<std::size_t>(f) * channels + c] = value(c, f);
    return b;
}

std::vector<float> drain(zv::audio::SpscRingBuffer& ring)
{
    std::vector<float> all(ring.readAvailable());
    EXPECT_EQ(ring.read(all.data(), all.size()), all.size());
    return all;
}

// Expected rms of one channel of interleaved blocks, computed independently in long double.
float referenceRms(const std::vector<std::vector<float>>& blocks, unsigned channels, unsigned c)
{
    long double sum = 0;
    std::size_t n = 0;
    for (const auto& b : blocks)
        for (std::size_t i = c; i < b.size(); i += channels, ++n)
            sum += static_cast<long double>(b[i]) * b[i];
    return static_cast<float>(std::sqrt(sum / n));
}

} // namespace

TEST(StreamProcessor, StartsWithDefaultsAndNoRing)
{
    StreamProcessor p;
    EXPECT_EQ(p.sampleRate, 48000.0);
    EXPECT_EQ(p.inputChannels, 0u);
    EXPECT_EQ(p.outputChannels, 0u);
    EXPECT_EQ(p.meteredChannels.load(), 0u);
    EXPECT_EQ(p.statusCount.load(), 0u);
    EXPECT_EQ(p.ring, nullptr);
    EXPECT_EQ(p.generator.sampleRate(), 48000.0);
}

TEST(StreamProcessor, ResetSizesRingForAtLeastTwoSeconds)
{
    const struct {
        unsigned channels;
        double rate;
        std::size_t capacity;
    } cases[] = {{2, 48000, 262144}, {1, 44100, 131072}, {8, 96000, 2097152}, {64, 192000, 33554432}};
    for (const auto& c : cases) {
        StreamProcessor p;
        p.reset(c.rate, c.channels, 2);
        ASSERT_NE(p.ring, nullptr);
        EXPECT_EQ(p.ring->capacity(), c.capacity) << c.channels << " ch at " << c.rate;
        EXPECT_GE(p.ring->capacity(), 2 * c.channels * static_cast<std::size_t>(c.rate));
        EXPECT_EQ(p.ring->readAvailable(), 0u);
        EXPECT_EQ(p.generator.sampleRate(), c.rate);
    }
}

// An unknown rate (0, as a device may report, or anything unusable) must not
// reach the ring as a zero capacity: the processor runs it as 48000 Hz.
TEST(StreamProcessor, UnusableSampleRateIsTakenAsDefault)
{
    for (double rate : {0.0, -44100.0, 0.4, std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity()}) {
        StreamProcessor p;
        ASSERT_NO_THROW(p.reset(rate, 1, 2)) << rate;
        EXPECT_EQ(p.sampleRate, 48000.0) << rate;
        ASSERT_NE(p.ring, nullptr);
        EXPECT_EQ(p.ring->capacity(), 131072u) << rate;
        EXPECT_EQ(p.generator.sampleRate(), 48000.0) << rate;
    }
}

TEST(StreamProcessor, ResetClearsAccumulatorsStatusAndRing)
{
    StreamProcessor p;
    p.reset(48000, 2, 0);
    const auto b = makeBlock(64, 2, [](unsigned, unsigned) { return 1.0f; });
    p.process(b.data(), nullptr, 64);
    p.statusCount.fetch_add(5);
    auto* oldRing = p.ring.get();
    ASSERT_EQ(oldRing->readAvailable(), 128u);

    p.reset(44100, 3, 2);
    EXPECT_EQ(p.statusCount.load(), 0u);
    EXPECT_EQ(p.meteredChannels.load(), 3u);
    ASSERT_NE(p.ring, nullptr);
    EXPECT_EQ(p.ring->readAvailable(), 0u);
    EXPECT_EQ(p.ring->capacity(), 524288u);
    for (auto& l : p.levels) {
        const LevelSnapshot s = l.take();
        EXPECT_EQ(s.peak, 0.0f);
        EXPECT_EQ(s.rms, 0.0f);
        EXPECT_FALSE(s.clipped);
    }

    p.reset(48000, 0, 2);
    EXPECT_EQ(p.ring, nullptr);
    EXPECT_EQ(p.meteredChannels.load(), 0u);
}

TEST(StreamProcessor, MetersEachInterleavedChannelSeparately)
{
    StreamProcessor p;
    p.reset(48000, 3, 0);
    // Channel 0: square wave +-0.5; channel 1: ramp to -0.75; channel 2: silence.
    const auto b = makeBlock(200, 3, [](unsigned c, unsigned f) {
        if (c == 0)
            return f % 2 ? 0.5f : -0.5f;
        if (c == 1)
            return -0.75f * static_cast<float>(f) / 199.0f;
        return 0.0f;
    });
    p.process(b.data(), nullptr, 200);

    const LevelSnapshot s0 = p.levels[0].take(), s1 = p.levels[1].take(), s2 = p.levels[2].take();
    EXPECT_FLOAT_EQ(s0.peak, 0.5f);
    EXPECT_FLOAT_EQ(s0.rms, 0.5f);
    EXPECT_FLOAT_EQ(s1.peak, 0.75f);
    EXPECT_FLOAT_EQ(s1.rms, referenceRms({b}, 3, 1));
    EXPECT_EQ(s2.peak, 0.0f);
    EXPECT_EQ(s2.rms, 0.0f);
    EXPECT_FALSE(s0.clipped || s1.clipped || s2.clipped);
    // A take clears: nothing since the last one reads as zero.
    const LevelSnapshot again = p.levels[0].take();
    EXPECT_EQ(again.peak, 0.0f);
    EXPECT_EQ(again.rms, 0.0f);
    EXPECT_FALSE(again.clipped);
}

TEST(StreamProcessor, TwoBlocksBetweenTakesCombine)
{
    StreamProcessor p;
    p.reset(48000, 1, 0);
    const auto loud = makeBlock(64, 1, [](unsigned, unsigned f) { return f == 10 ? -0.9995f : 0.1f; });
    const auto quiet = makeBlock(192, 1, [](unsigned, unsigned f) { return f % 2 ? 0.3f : -0.3f; });
    p.process(loud.data(), nullptr, 64);
    p.process(quiet.data(), nullptr, 192);
    const LevelSnapshot s = p.levels[0].take();
    EXPECT_FLOAT_EQ(s.peak, 0.9995f);
    EXPECT_FLOAT_EQ(s.rms, referenceRms({loud, quiet}, 1, 0));
    EXPECT_TRUE(s.clipped);
    // The clip mark goes with the take; later quiet blocks do not bring it back.
    p.process(quiet.data(), nullptr, 192);
    EXPECT_FALSE(p.levels[0].take().clipped);
}

TEST(StreamProcessor, ClippingStartsAtPeakOf0999)
{
    const float below = std::nextafter(0.999f, 0.0f);
    const struct {
        float peak;
        bool clipped;
    } cases[] = {{0.999f, true}, {-0.999f, true}, {below, false}, {-below, false}, {1.0f, true}, {0.5f, false}};
    for (const auto& c : cases) {
        StreamProcessor p;
        p.reset(48000, 2, 0);
        // The peak sits in channel 1 only: channel 0 must not be marked.
        const auto b = makeBlock(32, 2, [&](unsigned ch, unsigned f) { return ch == 1 && f == 7 ? c.peak : 0.0f; });
        p.process(b.data(), nullptr, 32);
        EXPECT_EQ(p.levels[1].take().clipped, c.clipped) << c.peak;
        EXPECT_FALSE(p.levels[0].take().clipped);
    }
}

TEST(StreamProcessor, QueuesInterleavedBlocksInOrder)
{
    StreamProcessor p;
    p.reset(48000, 3, 0);
    std::vector<float> sent;
    unsigned serial = 0;
    for (unsigned frames : {37u, 100u, 1u, 512u}) {
        const auto b = makeBlock(frames, 3, [&](unsigned c, unsigned f) { return static_cast<float>(serial + f * 3 + c); });
        serial += frames * 3;
        p.process(b.data(), nullptr, frames);
        sent.insert(sent.end(), b.begin(), b.end());
    }
    // The GUI drains in chunks of whole frames; every read returns whole frames.
    std::vector<float> got, chunk(3 * 64);
    while (const std::size_t n = p.ring->read(chunk.data(), chunk.size())) {
        EXPECT_EQ(n % 3, 0u);
        got.insert(got.end(), chunk.begin(), chunk.begin() + static_cast<long>(n));
    }
    EXPECT_EQ(got, sent);
}

TEST(StreamProcessor, FullRingDropsTheWholeBlockButStillMeters)
{
    StreamProcessor p;
    p.reset(48000, 2, 0); // 262144 samples = 32 blocks of 4096 stereo frames
    const auto b = makeBlock(4096, 2, [](unsigned c, unsigned f) { return c ? 0.25f : static_cast<float>(f) / 8192.0f; });
    for (int i = 0; i < 32; ++i)
        p.process(b.data(), nullptr, 4096);
    ASSERT_EQ(p.ring->readAvailable(), 262144u);
    p.levels[1].take();

    const auto loud = makeBlock(4096, 2, [](unsigned, unsigned) { return 0.5f; });
    p.process(loud.data(), nullptr, 4096);
    EXPECT_EQ(p.ring->readAvailable(), 262144u);
    EXPECT_EQ(p.ring->droppedBlocks(), 1u);
    EXPECT_FLOAT_EQ(p.levels[1].take().peak, 0.5f);

    // After the GUI has read one block's worth, the next block goes in normally.
    std::vector<float> chunk(8192);
    ASSERT_EQ(p.ring->read(chunk.data(), chunk.size()), 8192u);
    const auto next = makeBlock(4096, 2, [](unsigned, unsigned) { return -0.125f; });
    p.process(next.data(), nullptr, 4096);
    const auto rest = drain(*p.ring);
    ASSERT_EQ(rest.size(), 262144u);
    EXPECT_EQ(std::vector<float>(rest.end() - 8192, rest.end()), next);
    EXPECT_EQ(std::vector<float>(rest.end() - 16384, rest.end() - 8192), b);
}

TEST(StreamProcessor, MetersOnlyTheFirst64Of70Channels)
{
    StreamProcessor p;
    p.reset(48000, 70, 0);
    EXPECT_EQ(p.meteredChannels.load(), 64u);
    const auto b = makeBlock(16, 70, [](unsigned c, unsigned) { return 0.01f * static_cast<float>(c % 64 + 1); });
    p.process(b.data(), nullptr, 16);
    for (unsigned c = 0; c < 64; ++c)
        EXPECT_FLOAT_EQ(p.levels[c].take().peak, 0.01f * static_cast<float>(c + 1)) << c;
    // The ring still carries every channel.
    EXPECT_EQ(drain(*p.ring), b);
}

TEST(StreamProcessor, WithoutInputsMetersNothingButStillRenders)
{
    std::vector<float> tone(256, 0.5f);
    // No input channels: no ring at all.
    {
        StreamProcessor p;
        p.reset(48000, 0, 2);
        ASSERT_TRUE(p.generator.playOnce(tone.data(), tone.size()));
        std::vector<float> out(128, 9.0f);
        const auto in = makeBlock(64, 2, [](unsigned, unsigned) { return 0.7f; });
        p.process(in.data(), out.data(), 64);
        // The default level of -40 dBFS scales the one-shot by 0.01.
        for (float v : out)
            ASSERT_NEAR(v, 0.005f, 1e-7f);
        EXPECT_EQ(p.levels[0].take().peak, 0.0f);
    }
    // A null input block: nothing metered or queued, the output still rendered.
    {
        StreamProcessor p;
        p.reset(48000, 2, 2);
        p.generator.setLevel(0.0f);
        ASSERT_TRUE(p.generator.playOnce(tone.data(), tone.size()));
        std::vector<float> out(128, 9.0f);
        p.process(nullptr, out.data(), 64);
        EXPECT_EQ(out, std::vector<float>(128, 0.5f));
        EXPECT_EQ(p.ring->readAvailable(), 0u);
        EXPECT_EQ(p.levels[0].take().peak, 0.0f);
    }
}

TEST(StreamProcessor, WithoutOutputsLeavesOutputUntouched)
{
    std::vector<float> tone(256, 0.5f);
    const auto in = makeBlock(64, 2, [](unsigned, unsigned) { return 0.25f; });
    for (unsigned outputs : {0u, 2u}) {
        StreamProcessor p;
        p.reset(48000, 2, outputs);
        p.generator.setLevel(0.0f);
        ASSERT_TRUE(p.generator.playOnce(tone.data(), tone.size()));
        std::vector<float> out(128, 9.0f);
        // 0 outputs with a buffer, or 2 outputs with a null buffer.
        p.process(in.data(), outputs ? nullptr : out.data(), 64);
        EXPECT_EQ(out, std::vector<float>(128, 9.0f));
        // The one-shot did not advance: it is still waiting for a rendered block.
        EXPECT_TRUE(p.generator.oneShotBusy.load());
        EXPECT_FLOAT_EQ(p.levels[0].take().peak, 0.25f);
    }
}

// The audio thread processing while the GUI thread takes levels, drains the
// ring and changes the generator, as the refresh tick does. Nothing may be
// lost from the accumulators; every queued frame must arrive once, in order.
TEST(StreamProcessor, AudioAndGuiThreadsShareOnlyAtomics)
{
    constexpr unsigned channels = 2, outputs = 4, frames = 256, blocks = 6000;
    StreamProcessor p;
    p.reset(48000, channels, outputs);
    p.generator.setLevel(-20.0f);
    std::atomic<bool> done{false};
    std::size_t badOutput = 0;

    std::thread audio([&] {
        std::vector<float> in(frames * channels), out(frames * outputs);
        for (unsigned k = 0; k < blocks; ++k) {
            for (unsigned f = 0; f < frames; ++f) {
                in[f * channels] = static_cast<float>(k * frames + f); // frame counter, exact below 2^24
                in[f * channels + 1] = 0.5f;
            }
            p.process(in.data(), out.data(), frames);
            for (float v : out)
                badOutput += !(v >= -1.0f && v <= 1.0f);
            if (k % 100 == 0)
                p.statusCount.fetch_add(1);
        }
        done.store(true);
    });

    std::vector<float> tone(2000, 0.25f);
    std::vector<float> chunk(4096 * channels);
    std::uint64_t framesReceived = 0, broken = 0, counted = 0;
    double energy = 0.0;
    float last = -1.0f, maxPeak = 0.0f;
    auto drainAll = [&] {
        while (const std::size_t n = p.ring->read(chunk.data(), chunk.size())) {
            broken += n % channels != 0;
            for (std::size_t i = 0; i + channels <= n; i += channels, ++framesReceived) {
                const float v = chunk[i];
                // A gap may only be whole dropped blocks, never a repeat or a piece of a block.
                if (v != last + 1.0f && (v <= last || std::fmod(v, static_cast<float>(frames)) != 0.0f))
                    ++broken;
                broken += chunk[i + 1] != 0.5f;
                last = v;
            }
        }
    };
    auto takeLevels = [&] {
        maxPeak = std::max(maxPeak, p.levels[0].take().peak);
        energy += p.levels[1].sumSquares.exchange(0.0);
        counted += p.levels[1].count.exchange(0);
    };
    for (unsigned tick = 0; !done.load(); ++tick) {
        takeLevels();
        drainAll();
        switch (tick % 4) {
        case 0:
            p.generator.signal.exchange(static_cast<int>(tick / 4 % 3));
            p.generator.running.exchange(tick % 8 == 0);
            break;
        case 1:
            p.generator.playOnce(tone.data(), tone.size());
            break;
        case 2:
            if (tick % 8 == 2)
                p.generator.oneShotAbort.exchange(true);
            break;
        default:
            p.generator.outputMask.exchange(tick);
            p.generator.setFrequency(static_cast<float>(100 + tick));
            p.generator.setLevel(-static_cast<float>(tick % 40));
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    audio.join();
    takeLevels();
    drainAll();

    EXPECT_EQ(badOutput, 0u);
    EXPECT_EQ(broken, 0u);
    EXPECT_EQ(framesReceived + p.ring->droppedBlocks() * frames, std::uint64_t{blocks} * frames);
    // On a loaded machine the GUI side may fall 2 s behind and the ring drop blocks,
    // the last one among them; only a ring that dropped nothing must end on it.
    if (p.ring->droppedBlocks() == 0) {
        EXPECT_EQ(last, static_cast<float>(blocks * frames - 1)) << "the last block was not delivered";
    }
    EXPECT_EQ(counted, std::uint64_t{blocks} * frames);
    EXPECT_EQ(energy, 0.25 * blocks * frames);
    EXPECT_EQ(maxPeak, static_cast<float>(blocks * frames - 1));
    EXPECT_EQ(p.statusCount.load(), blocks / 100u);
}
