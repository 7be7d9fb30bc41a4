// The web state's builder thread: the newest job wins, a forgotten state's
// body is never handed out, and a stop waits for the job in hand only.

#include "app/webviewer/state_builder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using zv::app::StateBuilder;

namespace {

// A job that runs until the test lets it go.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool open = false;

    // The job keeps a pointer to the gate, so the gate must live until the job has ended. The body
    // is copied into it.
    StateBuilder::Job job(QByteArray body)
    {
        return [this, body] {
            std::unique_lock lock(mutex);
            entered = true;
            changed.notify_all();
            // Waiting gives up the mutex, so release() can take it. The condition also covers a
            // gate opened before the job gets here.
            changed.wait(lock, [this] { return open; });
            return body;
        };
    }
    bool waitEntered()
    {
        std::unique_lock lock(mutex);
        // Gives up after 20 seconds, so a job that never starts fails the test instead of hanging
        // it.
        return changed.wait_for(lock, std::chrono::seconds(20), [this] { return entered; });
    }
    void release()
    {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

// Looks every 2 ms and returns false after 20 seconds.
bool waitFor(const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace

TEST(StateBuilder, TheNewestJobGivenWhileOneRunsReplacesTheOneWaiting)
{
    StateBuilder builder;
    Gate gate;
    std::atomic<int> skippedRan{0};
    builder.submit(gate.job("first"), 1);
    // The first job must be running before the next is given, or that one could replace it while
    // it still waits.
    ASSERT_TRUE(gate.waitEntered());
    EXPECT_TRUE(builder.busy());
    builder.submit([&] { ++skippedRan; return QByteArray("second"); }, 2);
    builder.submit([] { return QByteArray("third"); }, 3);
    EXPECT_FALSE(builder.latest().valid);
    // The third job was given before this moment but cannot start until the gate opens, so
    // startedAt must be the time its work began, not the time it was submitted.
    const auto before = StateBuilder::Clock::now();
    gate.release();
    ASSERT_TRUE(waitFor([&] { return builder.latest().tag == 3 && !builder.busy(); }));
    const StateBuilder::Result made = builder.latest();
    EXPECT_TRUE(made.valid);
    EXPECT_EQ(made.body, "third");
    EXPECT_GE(made.startedAt, before);
    EXPECT_EQ(skippedRan.load(), 0);
}

TEST(StateBuilder, AForgottenStatesBodyIsNeverHandedOut)
{
    // forget() while the job runs, and while one waits behind it.
    for (const bool another : {false, true}) {
        StateBuilder builder;
        // A finished body comes first, so that forget() has one to drop besides the job in hand
        // and the one waiting.
        builder.submit([] { return QByteArray("old"); }, 1);
        ASSERT_TRUE(waitFor([&] { return builder.latest().valid; }));
        Gate gate;
        builder.submit(gate.job("made before the change"), 2);
        ASSERT_TRUE(gate.waitEntered());
        if (another)
            builder.submit([] { return QByteArray("also before"); }, 3);
        builder.forget();
        EXPECT_FALSE(builder.latest().valid) << another;
        gate.release();
        // Only when the builder is idle could a late body have arrived, so the check that nothing
        // is handed out comes after this wait.
        ASSERT_TRUE(waitFor([&] { return !builder.busy(); }));
        EXPECT_FALSE(builder.latest().valid) << builder.latest().body.constData();
        // A job given after the change is handed out as usual.
        builder.submit([] { return QByteArray("new"); }, 4);
        ASSERT_TRUE(waitFor([&] { return builder.latest().valid; }));
        EXPECT_EQ(builder.latest().body, "new");
    }
}

TEST(StateBuilder, StopWaitsForTheJobInHandAndRunsNoMore)
{
    StateBuilder builder;
    Gate gate;
    std::atomic<bool> laterRan{false};
    builder.submit(gate.job("in hand"), 1);
    ASSERT_TRUE(gate.waitEntered());
    builder.submit([&] { laterRan = true; return QByteArray("later"); }, 2);
    std::atomic<bool> stopped{false};
    // stop() blocks until the job in hand ends, so it needs a thread of its own, while this one
    // stays free to open the gate.
    std::thread stopper([&] {
        builder.stop();
        stopped = true;
    });
    // What the job in hand reads must stay whole until it ends.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(stopped.load());
    gate.release();
    stopper.join();
    EXPECT_TRUE(stopped.load());
    // A job given after the stop is dropped. It sets the same flag as the one that was waiting, so
    // one check covers both.
    builder.submit([&] { laterRan = true; return QByteArray("after the stop"); }, 3);
    // Gives a job that should not run the time to show itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(laterRan.load());
    EXPECT_FALSE(builder.busy());
}
