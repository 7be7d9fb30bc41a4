#include "app/window/analysis_thread.h"

#include "app/window/ring_drain.h"

#include <chrono>

#ifdef __linux__
#include <pthread.h>
#endif

namespace zv::app {

AnalysisThread::~AnalysisThread()
{
    stop();
}

void AnalysisThread::start(zv::audio::SpscRingBuffer* queue, unsigned channels, Feed feed)
{
    stop();
    if (!queue || channels == 0 || !feed)
        return;
    queue_ = queue;
    channels_ = channels;
    feed_ = std::move(feed);
    frames_.store(0, std::memory_order_release);
    {
        std::lock_guard<std::mutex> lock(wakeMutex_);
        stopping_ = false;
    }
    thread_ = std::thread([this] { run(); });
}

void AnalysisThread::stop()
{
    if (!thread_.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(wakeMutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    feed_ = nullptr;
    queue_ = nullptr;
}

void AnalysisThread::between(const std::function<void()>& work)
{
    wanted_.fetch_add(1, std::memory_order_acq_rel);
    std::lock_guard<std::mutex> lock(chunkMutex_);
    wanted_.fetch_sub(1, std::memory_order_acq_rel);
    work();
}

bool AnalysisThread::tryBetween(const std::function<void()>& work, std::chrono::milliseconds wait)
{
    // Tried in short steps rather than with a timed lock, which the thread
    // checker cannot follow; the analysis lets a waiting caller in at the
    // chunk's end.
    const auto until = std::chrono::steady_clock::now() + wait;
    wanted_.fetch_add(1, std::memory_order_acq_rel);
    std::unique_lock<std::mutex> lock(chunkMutex_, std::try_to_lock);
    while (!lock.owns_lock() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        lock.try_lock();
    }
    wanted_.fetch_sub(1, std::memory_order_acq_rel);
    if (!lock.owns_lock())
        return false;
    work();
    return true;
}

void AnalysisThread::run()
{
#ifdef __linux__
    pthread_setname_np(pthread_self(), "zv-analysis");
#endif
    const Feed chunk = [this](const float* samples, std::size_t frames) {
        {
            std::lock_guard<std::mutex> lock(chunkMutex_);
            feed_(samples, frames);
            frames_.fetch_add(frames, std::memory_order_acq_rel);
        }
        // A mutex is not fair: let a waiting caller of between in before the next chunk.
        while (wanted_.load(std::memory_order_acquire) > 0)
            std::this_thread::yield();
    };
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(wakeMutex_);
            if (stopping_)
                return;
        }
        // One chunk a turn, so a stop waits for the chunk in hand only.
        const std::size_t done = drainRing(*queue_, channels_, scratch_, chunk, std::chrono::steady_clock::time_point{});
        if (done > 0)
            continue;
        std::unique_lock<std::mutex> lock(wakeMutex_);
        wake_.wait_for(lock, std::chrono::milliseconds(kWakeMs), [this] { return stopping_; });
    }
}

} // namespace zv::app
