#include "audio/input_backlog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

using zv::audio::InputBacklog;
using zv::audio::SpscRingBuffer;

namespace {

constexpr unsigned kChannels = 2;
constexpr std::size_t kBlockFrames = 256;
constexpr std::size_t kBlockSamples = kChannels * kBlockFrames;

// Block k carries the sample ids k * kBlockSamples + j, exact in float.
void fillBlock(std::vector<float>& block, std::size_t k)
{
    for (std::size_t j = 0; j < kBlockSamples; ++j)
        block[j] = static_cast<float>(k * kBlockSamples + j);
}

std::vector<float> drainAll(SpscRingBuffer& q)
{
    std::vector<float> out(q.readAvailable());
    out.resize(q.read(out.data(), out.size()));
    return out;
}

} // namespace

// Audio keeps coming for longer than the ring holds while nobody analyses:
// the backlog's own thread takes it as it arrives, in order, and nothing drops.
TEST(InputBacklog, TakesAudioAsItArrivesWhileTheConsumerIsAway)
{
    SpscRingBuffer ring(64 * kBlockSamples); // 64 blocks
    InputBacklog backlog;
    backlog.start(&ring, kChannels, 1000.0 * kBlockFrames, 10.0, std::size_t(1) << 22);
    ASSERT_TRUE(backlog.isRunning());
    ASSERT_NE(backlog.queue(), nullptr);

    constexpr std::size_t blocks = 600; // ~1.2 s, ten rings' worth
    std::thread producer([&] {
        std::vector<float> block(kBlockSamples);
        for (std::size_t k = 0; k < blocks; ++k) {
            fillBlock(block, k);
            ring.write(block.data(), block.size());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    producer.join();
    backlog.pull(); // what the last wake did not take yet

    EXPECT_EQ(ring.droppedBlocks(), 0u);
    EXPECT_EQ(ring.readAvailable(), 0u);
    const std::vector<float> got = drainAll(*backlog.queue());
    ASSERT_EQ(got.size(), blocks * kBlockSamples);
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < got.size(); ++i)
        wrong += got[i] != static_cast<float>(i);
    EXPECT_EQ(wrong, 0u);
}

// With the backlog full too the input stays in the ring, and what the ring
// cannot take is dropped whole and counted there: the oldest audio is kept.
TEST(InputBacklog, AFullBacklogLeavesTheLossToTheRingsCount)
{
    SpscRingBuffer ring(16 * kBlockSamples);
    InputBacklog backlog;
    // 40 blocks of room (the cap wins over the seconds asked).
    backlog.start(&ring, kChannels, 48000.0, 60.0, 40 * kBlockSamples);
    const std::size_t room = backlog.queue()->capacity() + ring.capacity();
    const std::size_t blocks = room / kBlockSamples + 25;
    std::vector<float> block(kBlockSamples);
    for (std::size_t k = 0; k < blocks; ++k) {
        fillBlock(block, k);
        ring.write(block.data(), block.size());
        backlog.pull();
    }
    const std::uint64_t dropped = ring.droppedBlocks();
    EXPECT_EQ(dropped, 25u);
    EXPECT_EQ(ring.droppedSamples(), dropped * kBlockSamples);
    std::vector<float> got = drainAll(*backlog.queue());
    backlog.pull();
    const std::vector<float> rest = drainAll(*backlog.queue());
    got.insert(got.end(), rest.begin(), rest.end());
    const std::vector<float> inRing = [&] {
        std::vector<float> v(ring.readAvailable());
        v.resize(ring.read(v.data(), v.size()));
        return v;
    }();
    got.insert(got.end(), inRing.begin(), inRing.end());
    ASSERT_EQ(got.size() + dropped * kBlockSamples, blocks * kBlockSamples);
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], static_cast<float>(i)) << i; // the first blocks, whole and in order
}

TEST(InputBacklog, StopsAndStartsAgainAndRefusesNoRing)
{
    InputBacklog backlog;
    backlog.start(nullptr, 2, 48000.0, 1.0, 1 << 20);
    EXPECT_FALSE(backlog.isRunning());
    EXPECT_EQ(backlog.queue(), nullptr);
    backlog.pull(); // harmless while stopped

    SpscRingBuffer ring(4096);
    for (int round = 0; round < 3; ++round) {
        backlog.start(&ring, 2, 48000.0, 1.0, 1 << 20);
        EXPECT_TRUE(backlog.isRunning());
        const float frame[2] = {1.0f, 2.0f};
        ring.write(frame, 2);
        backlog.pull();
        EXPECT_EQ(backlog.queue()->readAvailable(), 2u);
        backlog.stop();
        EXPECT_FALSE(backlog.isRunning());
        EXPECT_EQ(backlog.queue(), nullptr);
    }
}
