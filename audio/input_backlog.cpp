#include "audio/input_backlog.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#ifdef __linux__
#include <pthread.h>
#endif

namespace zv::audio {

InputBacklog::~InputBacklog()
{
    stop();
}

void InputBacklog::start(SpscRingBuffer* ring, unsigned channels, double sampleRate, double seconds,
                         std::size_t maxSamples)
{
    stop();
    if (!ring || channels == 0)
        return;
    ring_ = ring;
    channels_ = channels;
    const double rate = std::isfinite(sampleRate) && sampleRate >= 1.0 ? sampleRate : 48000.0;
    const auto wanted = static_cast<std::size_t>(std::ceil(rate * std::max(seconds, 0.1))) * channels;
    // Seconds of room that usually stay empty: the pages read go back at once.
    backlog_ = std::make_unique<SpscRingBuffer>(std::max<std::size_t>(std::min(wanted, maxSamples), channels), true);
    // One move at most this long; made here, not per wake.
    chunk_.resize(std::size_t(channels) * 8192);
    {
        std::lock_guard<std::mutex> lock(wakeMutex_);
        stopping_ = false;
    }
    thread_ = std::thread([this] { run(); });
}

void InputBacklog::stop()
{
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(wakeMutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    std::lock_guard<std::mutex> lock(pullMutex_);
    backlog_.reset();
    ring_ = nullptr;
    channels_ = 0;
}

void InputBacklog::pull()
{
    std::lock_guard<std::mutex> lock(pullMutex_);
    if (!ring_ || !backlog_)
        return;
    for (;;) {
        // Whole frames only: the producer writes whole blocks, and a frame
        // split over two moves would still arrive whole, but the rounding
        // keeps each write to the backlog a run of frames.
        const std::size_t free = backlog_->capacity() - backlog_->readAvailable();
        std::size_t n = std::min({ring_->readAvailable(), free, chunk_.size()});
        n -= n % channels_;
        if (n == 0)
            return;
        const std::size_t got = ring_->read(chunk_.data(), n);
        if (got == 0)
            return;
        backlog_->write(chunk_.data(), got); // fits: only this thread writes, and the room was checked
    }
}

void InputBacklog::run()
{
    // Named, so a profiler or the benchmarks find it among the threads.
#ifdef __linux__
    pthread_setname_np(pthread_self(), "zv-backlog");
#endif
    std::unique_lock<std::mutex> lock(wakeMutex_);
    while (!stopping_) {
        wake_.wait_for(lock, std::chrono::milliseconds(kWakeMs), [this] { return stopping_; });
        if (stopping_)
            break;
        lock.unlock();
        pull();
        lock.lock();
    }
}

} // namespace zv::audio
