#include "app/window/analysis_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using zv::app::AnalysisThread;
using zv::audio::SpscRingBuffer;

namespace {

bool waitFor(const std::function<bool()>& done, int ms = 30000)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace

// Audio written while the thread reads, in blocks of a callback's size: every
// frame reaches the analysis once, in order, in whole frames.
TEST(AnalysisThread, EveryFrameArrivesOnceInOrderWhileTheAudioComes)
{
    constexpr unsigned ch = 3;
    constexpr std::size_t blockFrames = 256, blocks = 2000;
    SpscRingBuffer ring(std::size_t(1) << 16);
    std::vector<float> received;
    std::atomic<bool> partial{false};
    AnalysisThread analysis;
    analysis.start(&ring, ch, [&](const float* s, std::size_t frames) {
        if (frames == 0)
            partial = true;
        received.insert(received.end(), s, s + frames * ch);
    });
    std::thread producer([&] {
        std::vector<float> block(blockFrames * ch);
        float next = 0;
        for (std::size_t b = 0; b < blocks; ++b) {
            for (float& v : block)
                v = next++;
            while (!ring.write(block.data(), block.size()))
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    producer.join();
    ASSERT_TRUE(waitFor([&] { return analysis.framesAnalysed() == blocks * blockFrames; }));
    analysis.stop();
    EXPECT_FALSE(partial.load());
    ASSERT_EQ(received.size(), blocks * blockFrames * ch);
    for (std::size_t i = 0; i < received.size(); ++i)
        ASSERT_EQ(received[i], float(i)) << "sample " << i;
}

// What `between` changes is never seen halfway by a chunk, and it gets its
// turn while the analysis is busy with chunk after chunk.
TEST(AnalysisThread, BetweenRunsOnlyBetweenTwoChunksAndIsNotStarved)
{
    constexpr unsigned ch = 1;
    SpscRingBuffer ring(std::size_t(1) << 16);
    std::atomic<bool> inChunk{false};
    int a = 0, b = 0; // changed together by between, read together by the chunk
    std::atomic<int> torn{0};
    AnalysisThread analysis;
    analysis.start(&ring, ch, [&](const float*, std::size_t) {
        inChunk = true;
        if (a != b)
            ++torn;
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        if (a != b)
            ++torn;
        inChunk = false;
    });
    std::atomic<bool> producing{true};
    std::thread producer([&] {
        std::vector<float> block(512, 0.5f);
        while (producing)
            if (!ring.write(block.data(), block.size()))
                std::this_thread::sleep_for(std::chrono::microseconds(100));
    });
    ASSERT_TRUE(waitFor([&] { return analysis.framesAnalysed() > 10000; }));
    int inside = 0;
    for (int k = 0; k < 300; ++k)
        analysis.between([&] {
            if (inChunk)
                ++inside;
            ++a;
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            ++b;
        });
    producing = false;
    producer.join();
    analysis.stop();
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(a, 300);
}

// A stop leaves what still waits in the queue; a new start takes it on.
TEST(AnalysisThread, StopLeavesTheRestForTheNextStart)
{
    constexpr unsigned ch = 2;
    SpscRingBuffer ring(std::size_t(1) << 16);
    std::atomic<std::size_t> seen{0};
    std::atomic<bool> hold{true};
    AnalysisThread analysis;
    analysis.start(&ring, ch, [&](const float*, std::size_t frames) {
        while (hold)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        seen += frames;
    });
    std::vector<float> audio(20000 * ch, 0.25f);
    ASSERT_TRUE(ring.write(audio.data(), audio.size()));
    ASSERT_TRUE(waitFor([&] { return ring.readAvailable() < audio.size(); })); // a chunk is in hand
    std::thread stopper([&] { analysis.stop(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    hold = false;
    stopper.join();
    EXPECT_FALSE(analysis.isRunning());
    const std::size_t first = seen.load();
    EXPECT_GT(first, 0u);
    EXPECT_LT(first, 20000u); // the stop did not wait for the whole queue
    EXPECT_EQ(first * ch + ring.readAvailable(), audio.size()); // nothing lost at the stop

    analysis.start(&ring, ch, [&](const float*, std::size_t frames) { seen += frames; });
    ASSERT_TRUE(waitFor([&] { return seen.load() == 20000; }));
    EXPECT_EQ(analysis.framesAnalysed(), 20000 - first);
}

// A caller that must not be held up gets its turn when the chunk in hand ends
// soon, and gives up (doing nothing) while a chunk is stuck.
TEST(AnalysisThread, TryBetweenGivesUpOnAStuckChunk)
{
    SpscRingBuffer ring(std::size_t(1) << 16);
    std::atomic<bool> hold{true}, inChunk{false};
    AnalysisThread analysis;
    analysis.start(&ring, 1, [&](const float*, std::size_t) {
        inChunk = true;
        while (hold)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        inChunk = false;
    });
    std::vector<float> audio(1000, 0.5f);
    ASSERT_TRUE(ring.write(audio.data(), audio.size()));
    ASSERT_TRUE(waitFor([&] { return inChunk.load(); }));
    bool ran = false;
    EXPECT_FALSE(analysis.tryBetween([&] { ran = true; }, std::chrono::milliseconds(20)));
    EXPECT_FALSE(ran);
    hold = false;
    EXPECT_TRUE(analysis.tryBetween([&] { ran = !inChunk; }, std::chrono::milliseconds(30000)));
    EXPECT_TRUE(ran);
}
