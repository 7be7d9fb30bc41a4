#include "app/window/ring_drain.h"

#include <gtest/gtest.h>

#include <chrono>
#include <numeric>
#include <vector>

using zv::app::drainRing;
using zv::audio::SpscRingBuffer;

TEST(RingDrain, ABacklogOfTenThousandFramesComesInChunksOf4096AcrossTheWrap)
{
    constexpr unsigned ch = 2;
    SpscRingBuffer ring(32768);
    // Move both indices near the end of the storage, so the backlog wraps.
    std::vector<float> filler(30000, -1.0f);
    ASSERT_TRUE(ring.write(filler.data(), filler.size()));
    ASSERT_EQ(ring.read(filler.data(), filler.size()), filler.size());
    std::vector<float> backlog(10000 * ch);
    std::iota(backlog.begin(), backlog.end(), 0.0f);
    ASSERT_TRUE(ring.write(backlog.data(), backlog.size()));

    std::vector<float> scratch;
    std::vector<std::size_t> chunks;
    std::vector<float> received;
    const std::size_t total = drainRing(ring, ch, scratch, [&](const float* s, std::size_t frames) {
        chunks.push_back(frames);
        received.insert(received.end(), s, s + frames * ch);
    });
    EXPECT_EQ(total, 10000u);
    EXPECT_EQ(chunks, (std::vector<std::size_t>{4096, 4096, 1808}));
    EXPECT_EQ(received, backlog); // in order, nothing lost or doubled at the wrap
    EXPECT_EQ(ring.readAvailable(), 0u);
    EXPECT_EQ(scratch.size(), std::size_t(ch) * 4096);

    // The buffer made once is reused: a second tick does not grow it.
    const float* before = scratch.data();
    ASSERT_TRUE(ring.write(backlog.data(), 1600 * ch));
    chunks.clear();
    drainRing(ring, ch, scratch, [&](const float*, std::size_t frames) { chunks.push_back(frames); });
    EXPECT_EQ(chunks, (std::vector<std::size_t>{1600}));
    EXPECT_EQ(scratch.data(), before);
}

TEST(RingDrain, NothingWaitingOrNoChannelsFeedsNothing)
{
    SpscRingBuffer ring(1024);
    std::vector<float> scratch;
    int calls = 0;
    EXPECT_EQ(drainRing(ring, 3, scratch, [&](const float*, std::size_t) { ++calls; }), 0u);
    const float block[6] = {1, 2, 3, 4, 5, 6};
    ring.write(block, 6);
    EXPECT_EQ(drainRing(ring, 0, scratch, [&](const float*, std::size_t) { ++calls; }), 0u);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ring.readAvailable(), 6u);
}

// Audio that arrives while the screens work waits for the next drain: a drain
// ends even when the screens are slower than the audio.
TEST(RingDrain, AudioArrivingDuringTheDrainWaitsForTheNext)
{
    constexpr unsigned ch = 2;
    SpscRingBuffer ring(1 << 16);
    std::vector<float> block(1000 * ch, 0.5f);
    ASSERT_TRUE(ring.write(block.data(), block.size()));
    ASSERT_TRUE(ring.write(block.data(), block.size()));
    std::vector<float> scratch;
    int calls = 0;
    // Each chunk handed on brings another block, as a producer would while the screens work.
    const std::size_t total = drainRing(ring, ch, scratch, [&](const float*, std::size_t) {
        ++calls;
        if (calls < 50)
            ring.write(block.data(), block.size());
    });
    EXPECT_EQ(total, 2000u);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ring.readAvailable(), block.size());
}

// Past the deadline no further chunk starts: the rest stays for the next drain.
TEST(RingDrain, ADeadlineEndsTheDrainAfterTheChunkInHand)
{
    constexpr unsigned ch = 1;
    SpscRingBuffer ring(1 << 16);
    std::vector<float> backlog(3 * 4096, 0.25f);
    ASSERT_TRUE(ring.write(backlog.data(), backlog.size()));
    std::vector<float> scratch;
    int calls = 0;
    const auto past = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    EXPECT_EQ(drainRing(ring, ch, scratch, [&](const float*, std::size_t) { ++calls; }, past), 4096u);
    EXPECT_EQ(calls, 1); // at least one chunk, so a drain always gets somewhere
    EXPECT_EQ(ring.readAvailable(), 2u * 4096);
    EXPECT_EQ(drainRing(ring, ch, scratch, [&](const float*, std::size_t) { ++calls; }), 2u * 4096);
    EXPECT_EQ(calls, 3);
}
