#pragma once

#include "audio/spsc_ring_buffer.h"

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zv::audio {

// Takes the input ring's audio as it arrives, on a thread of its own woken
// every few milliseconds (never by the GUI, and nothing in the audio callback
// changes), into a larger backlog the analysis reads. A GUI thread that is
// busy for seconds (a long save) then finds its audio waiting instead of lost.
// When the backlog is full the input stays in the ring, and what the ring
// cannot take is dropped and counted there, as before.
//
// Threads: start and stop on the thread that owns the ring, while the ring is
// not replaced; pull on any thread (the moves are serialized); queue() is read
// by one consumer thread at a time.
class InputBacklog {
public:
    InputBacklog() = default;
    ~InputBacklog();
    InputBacklog(const InputBacklog&) = delete;
    InputBacklog& operator=(const InputBacklog&) = delete;

    // Follows `ring` (not owned) of `channels` interleaved inputs, keeping up to
    // `seconds` at `sampleRate`, but never more than `maxSamples` samples.
    void start(SpscRingBuffer* ring, unsigned channels, double sampleRate, double seconds, std::size_t maxSamples);
    // Ends the thread; the backlog is dropped.
    void stop();
    bool isRunning() const { return thread_.joinable(); }

    // Moves every whole frame that waits in the ring and fits the backlog.
    void pull();
    // The backlog to drain; null while stopped.
    SpscRingBuffer* queue() const { return backlog_.get(); }

    // How often the thread looks at the ring.
    static constexpr int kWakeMs = 5;

private:
    void run();

    SpscRingBuffer* ring_ = nullptr;
    unsigned channels_ = 0;
    std::unique_ptr<SpscRingBuffer> backlog_;
    std::vector<float> chunk_;
    std::mutex pullMutex_;
    std::mutex wakeMutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace zv::audio
