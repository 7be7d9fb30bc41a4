#pragma once

// Holds a screen's model lock on a thread of its own, as the analysis holds it
// over a chunk, so a test can show that the GUI side does not wait for it.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace zv::test {

template <class Guarded>
class HeldLock {
public:
    // Returns once the lock is held; it is let go by release() or, should the
    // test's side be stuck waiting for it, after `deadline`.
    explicit HeldLock(Guarded& guarded, std::chrono::seconds deadline = std::chrono::seconds(20))
    {
        thread_ = std::thread([this, &guarded, deadline] {
            auto held = guarded.lock();
            std::unique_lock<std::mutex> lock(mutex_);
            held_ = true;
            changed_.notify_all();
            if (!changed_.wait_for(lock, deadline, [this] { return released_; }))
                outlived_ = true;
        });
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return held_; });
    }
    ~HeldLock() { release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    // Lets go; true when the lock was still held then (nobody waited it out).
    bool release()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable())
            thread_.join();
        std::lock_guard<std::mutex> lock(mutex_);
        return !outlived_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool released_ = false;
    bool outlived_ = false;
    std::thread thread_;
};

} // namespace zv::test
