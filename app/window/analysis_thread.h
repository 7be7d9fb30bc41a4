#pragma once

#include "audio/spsc_ring_buffer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zv::app {

// Takes the input audio as it arrives and hands it to the screens' analysis
// on a thread of its own, so the window only paints what was analysed: a busy
// GUI thread never holds the analysis back, and a slow analysis never holds
// the GUI. The thread looks at its queue every few milliseconds; chunks are
// those of drainRing, in order, each whole.
//
// Threads: start and stop on one thread (the window's), between and
// tryBetween on any; feed runs on the analysis thread only, one chunk at a
// time.
class AnalysisThread {
public:
    using Feed = std::function<void(const float* samples, std::size_t frames)>;

    AnalysisThread() = default;
    ~AnalysisThread();
    AnalysisThread(const AnalysisThread&) = delete;
    AnalysisThread& operator=(const AnalysisThread&) = delete;

    // Reads `queue` (not owned; it outlives the thread) of `channels`
    // interleaved inputs until stop.
    void start(zv::audio::SpscRingBuffer* queue, unsigned channels, Feed feed);
    // Ends the thread after the chunk in hand; what waits stays in the queue.
    void stop();
    bool isRunning() const { return thread_.joinable(); }

    // Runs `work` here while no chunk is analysed: what it changes takes
    // effect between two chunks. Waits for the chunk in hand, never longer.
    void between(const std::function<void()>& work);
    // The same, but waits at most `wait` for the chunk in hand: false (work
    // not run) when it takes longer, for a caller that must not be held up.
    bool tryBetween(const std::function<void()>& work, std::chrono::milliseconds wait);

    // Frames handed to feed since the start.
    std::uint64_t framesAnalysed() const { return frames_.load(std::memory_order_acquire); }

    // How long the thread waits when nothing is waiting.
    static constexpr int kWakeMs = 5;

private:
    void run();

    zv::audio::SpscRingBuffer* queue_ = nullptr;
    unsigned channels_ = 0;
    Feed feed_;
    std::vector<float> scratch_;
    std::atomic<std::uint64_t> frames_{0};
    std::mutex chunkMutex_;        // held while a chunk is analysed
    std::atomic<int> wanted_{0};   // callers of between waiting for it
    std::mutex wakeMutex_;
    std::condition_variable wake_;
    bool stopping_ = false;        // guarded by wakeMutex_
    std::thread thread_;
};

} // namespace zv::app
