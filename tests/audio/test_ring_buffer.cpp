#include "audio/spsc_ring_buffer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <numeric>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

using zv::audio::SpscRingBuffer;

namespace {

std::vector<float> iota(std::size_t n, float start)
{
    std::vector<float> v(n);
    std::iota(v.begin(), v.end(), start);
    return v;
}

} // namespace

TEST(SpscRingBuffer, CapacityIsNextPowerOfTwo)
{
    const struct {
        std::size_t asked, capacity;
    } cases[] = {{1, 1}, {2, 2}, {3, 4}, {4, 4}, {5, 8}, {192000, 262144}, {88200, 131072}, {1536000, 2097152}};
    for (const auto& c : cases) {
            SpscRingBuffer r(c.asked);
            EXPECT_EQ(r.capacity(), c.capacity) << "asked " << c.asked;
            EXPECT_EQ(r.readAvailable(), 0u);
    }
}

TEST(SpscRingBuffer, ZeroCapacityThrows)
{
    try {
        SpscRingBuffer r(0);
        FAIL() << "accepted capacity 0";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "SpscRingBuffer capacity must be > 0");
    }
}

TEST(SpscRingBuffer, WrappingWriteReadsBackInOrder)
{
    SpscRingBuffer r(8);
    const auto a = iota(5, 1.0f);
    ASSERT_TRUE(r.write(a.data(), a.size()));
    std::vector<float> out(16, -1.0f);
    ASSERT_EQ(r.read(out.data(), 5), 5u);
    // 6 samples from slot 5: 3 to the end, 3 from slot 0.
    const auto b = iota(6, 10.0f);
    ASSERT_TRUE(r.write(b.data(), b.size()));
    EXPECT_EQ(r.readAvailable(), 6u);
    // Read in pieces that straddle the wrap point too.
    ASSERT_EQ(r.read(out.data(), 2), 2u);
    ASSERT_EQ(r.read(out.data() + 2, 16), 4u);
    EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + 6), b);
    EXPECT_EQ(r.read(out.data(), 16), 0u);
}

TEST(SpscRingBuffer, BlockThatDoesNotFitIsDroppedWholeAndCounted)
{
    SpscRingBuffer r(8);
    const auto a = iota(6, 1.0f);
    ASSERT_TRUE(r.write(a.data(), a.size()));
    const auto b = iota(3, 100.0f);
    EXPECT_FALSE(r.write(b.data(), b.size()));
    EXPECT_EQ(r.readAvailable(), 6u);
    EXPECT_EQ(r.droppedBlocks(), 1u);
    EXPECT_EQ(r.droppedSamples(), 3u); // the loss as time, not only as blocks
    // Two slots are still free: a block of two goes in whole.
    const auto c = iota(2, 200.0f);
    EXPECT_TRUE(r.write(c.data(), c.size()));
    EXPECT_FALSE(r.write(c.data(), 1));
    EXPECT_EQ(r.droppedBlocks(), 2u);
    EXPECT_EQ(r.droppedSamples(), 4u);

    std::vector<float> out(8);
    ASSERT_EQ(r.read(out.data(), 8), 8u);
    EXPECT_EQ(out, (std::vector<float>{1, 2, 3, 4, 5, 6, 200, 201}));
    // A block as large as the whole ring fits once it is empty; a larger one never.
    const auto full = iota(8, 0.0f);
    EXPECT_TRUE(r.write(full.data(), full.size()));
    EXPECT_EQ(r.readAvailable(), 8u);
    ASSERT_EQ(r.read(out.data(), 8), 8u);
    const auto tooBig = iota(9, 0.0f);
    EXPECT_FALSE(r.write(tooBig.data(), tooBig.size()));
    EXPECT_EQ(r.readAvailable(), 0u);
}

// Producer that waits while the ring is full: every sample arrives once, in order,
// whatever the sizes of the writes and reads; also when the reads hand their
// emptied pages back (a ring of many pages, reads of up to several pages).
TEST(SpscRingBuffer, ThreadsPassMillionsOfSamplesWithoutLossOrDuplication)
{
    const struct {
        std::size_t capacity, maxWrite, maxRead;
        bool release;
    } cases[] = {{4096, 700, 1000, false}, {4096, 700, 1000, true}, {65536, 3000, 9000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.capacity << " " << c.maxRead << (c.release ? " released" : ""));
        constexpr std::size_t total = 6'000'000; // exact in float below 2^24
        SpscRingBuffer ring(c.capacity, c.release);
        std::size_t refused = 0;

        std::thread producer([&] {
            std::mt19937 gen(7);
            std::uniform_int_distribution<std::size_t> size(1, c.maxWrite);
            std::vector<float> block(c.maxWrite);
            std::size_t next = 0;
            while (next < total) {
                const std::size_t n = std::min(size(gen), total - next);
                for (std::size_t i = 0; i < n; ++i)
                    block[i] = static_cast<float>(next + i);
                while (!ring.write(block.data(), n)) {
                    ++refused;
                    std::this_thread::yield();
                }
                next += n;
            }
        });

        std::mt19937 gen(11);
        std::uniform_int_distribution<std::size_t> size(1, c.maxRead);
        std::vector<float> buf(c.maxRead);
        std::size_t expected = 0, mismatches = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(4);
        while (expected < total && std::chrono::steady_clock::now() < deadline) {
            const std::size_t n = ring.read(buf.data(), size(gen));
            if (n == 0) {
                std::this_thread::yield();
                continue;
            }
            for (std::size_t i = 0; i < n; ++i)
                mismatches += buf[i] != static_cast<float>(expected + i);
            expected += n;
        }
        producer.join();
        EXPECT_EQ(expected, total);
        EXPECT_EQ(mismatches, 0u);
        EXPECT_EQ(ring.readAvailable(), 0u);
        EXPECT_EQ(ring.droppedBlocks(), refused);
    }
}

// Producer that never waits, like the audio thread: blocks that do not fit are
// lost whole, and the consumer sees exactly the others, each complete.
TEST(SpscRingBuffer, ThreadsDropWholeBlocksWhenFullAndCountThem)
{
    constexpr std::size_t blockSize = 256;
    constexpr std::size_t blocks = 40'000; // 10.24 M samples, ids exact in float
    SpscRingBuffer ring(16 * blockSize);
    std::atomic<std::size_t> attempted{0};
    std::atomic<bool> done{false};
    std::size_t refused = 0;

    std::thread producer([&] {
        std::vector<float> block(blockSize);
        for (std::size_t k = 0; k < blocks; ++k) {
            for (std::size_t j = 0; j < blockSize; ++j)
                block[j] = static_cast<float>(k * blockSize + j);
            if (!ring.write(block.data(), blockSize))
                ++refused;
            attempted.store(k + 1);
        }
        done.store(true);
    });

    // Start late so the ring is certainly overrun at least once.
    while (attempted.load() < 100)
        std::this_thread::yield();

    std::mt19937 gen(3);
    std::uniform_int_distribution<std::size_t> size(1, 3 * blockSize);
    std::vector<float> buf(3 * blockSize);
    std::size_t received = 0, blocksSeen = 0, broken = 0;
    long long lastId = -1;
    float prev = -1.0f;
    auto consume = [&](std::size_t n) {
        for (std::size_t i = 0; i < n; ++i, ++received) {
            const float v = buf[i];
            const auto iv = static_cast<long long>(v);
            if (received % blockSize == 0) {
                // A block start: a later block than the last one, at its first sample.
                if (iv % static_cast<long long>(blockSize) != 0 || iv / static_cast<long long>(blockSize) <= lastId)
                    ++broken;
                lastId = iv / static_cast<long long>(blockSize);
                ++blocksSeen;
            } else if (v != prev + 1.0f) {
                ++broken;
            }
            prev = v;
        }
    };
    std::size_t reads = 0;
    while (!done.load()) {
        const std::size_t n = ring.read(buf.data(), size(gen));
        consume(n);
        if (++reads % 64 == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    producer.join();
    while (const std::size_t n = ring.read(buf.data(), buf.size()))
        consume(n);

    EXPECT_EQ(broken, 0u);
    EXPECT_EQ(received % blockSize, 0u);
    EXPECT_EQ(ring.droppedBlocks(), refused);
    EXPECT_GE(ring.droppedBlocks(), 84u);
    EXPECT_EQ(blocksSeen + ring.droppedBlocks(), blocks);
    EXPECT_EQ(ring.droppedSamples(), refused * blockSize);
}
