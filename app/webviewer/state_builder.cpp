/*
 * Runs submitted jobs one after another on a worker thread and keeps the last finished body for
 * callers to copy. One mutex guards the waiting job, the flags and the result; `wake` tells the
 * worker of work or shutdown, `idle` tells stop() that a job ended.
 */
#include "app/webviewer/state_builder.h"

#include <pthread.h>

#include <utility>

namespace zv::app {

StateBuilder::StateBuilder()
    : thread([this] { run(); })
{
}

// stop() waits for the job only; the join waits for the thread itself, which uses the members
// until it returns.
StateBuilder::~StateBuilder()
{
    stop();
    thread.join();
}

void StateBuilder::submit(Job job, std::uint64_t tag)
{
    {
        std::lock_guard lock(mutex);
        if (stopping)
            return;
        waiting = std::move(job);
        waitingTag = tag;
    }
    wake.notify_one();
}

bool StateBuilder::busy() const
{
    std::lock_guard lock(mutex);
    return running || waiting;
}

StateBuilder::Result StateBuilder::latest() const
{
    std::lock_guard lock(mutex);
    return result;
}

void StateBuilder::forget()
{
    std::lock_guard lock(mutex);
    waiting = nullptr;
    result = Result{};
    // Lets run() notice that its job began before this call and discard the body.
    ++forgets;
}

void StateBuilder::stop()
{
    std::unique_lock lock(mutex);
    stopping = true;
    waiting = nullptr;
    wake.notify_one();
    idle.wait(lock, [this] { return !running; });
}

void StateBuilder::run()
{
    pthread_setname_np(pthread_self(), "zv-webstate");
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || bool(waiting); });
        if (stopping)
            break;
        Job job = std::move(waiting);
        waiting = nullptr;
        const std::uint64_t tag = waitingTag;
        const std::uint64_t forgetsBefore = forgets;
        running = true;
        // Unlocked while the job runs, so submit(), busy() and latest() need not wait for it.
        lock.unlock();
        const Clock::time_point startedAt = Clock::now();
        QByteArray body = job();
        job = nullptr;  // what it captured goes on this thread, outside the lock
        lock.lock();
        running = false;
        // A forget while the job ran: its state may be gone, its body too.
        if (forgets == forgetsBefore)
            result = Result{std::move(body), tag, startedAt, true};
        idle.notify_all();
    }
    running = false;
    idle.notify_all();
}

} // namespace zv::app
