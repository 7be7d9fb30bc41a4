// Long work under its progress dialog: the GUI thread's event loop goes on
// until the work's thread has ended, also while that thread takes its time
// to end (a thread that held a large session hands its memory back then).
#include "app/shell/long_work.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Turns of the GUI thread's event loop seen since the work's thread began to end.
std::atomic<bool> ending{false};
std::atomic<int> turnsWhileEnding{0};
std::atomic<bool> servedBeforeTheEnd{false};

// Lives until its thread ends, and holds that end until the GUI thread's loop
// has turned a few times more (or a generous deadline has passed).
struct SlowEnd {
    bool used = false;
    ~SlowEnd()
    {
        if (!used)
            return;
        ending = true;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (turnsWhileEnding.load() < 3 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        servedBeforeTheEnd = turnsWhileEnding.load() >= 3;
    }
};

thread_local SlowEnd slowEnd;

TEST(LongWork, TheEventLoopTurnsWhileTheWorkersThreadEnds)
{
    ending = false;
    turnsWhileEnding = 0;
    servedBeforeTheEnd = false;
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [] {
        if (ending.load())
            ++turnsWhileEnding;
    });
    timer.start();
    bool ran = false;
    const bool finished = zv::app::runLongWork(nullptr, QStringLiteral("Working"), true, [&](zv::app::LongWork&) {
        slowEnd.used = true;
        ran = true;
    });
    EXPECT_TRUE(finished);
    EXPECT_TRUE(ran);
    // The run returns only once the thread has ended, so its end is known here.
    EXPECT_TRUE(ending.load());
    EXPECT_TRUE(servedBeforeTheEnd.load()) << "the GUI thread waited for the work's thread to end";
}

} // namespace
