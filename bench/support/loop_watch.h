#pragma once
// The longest time the GUI thread's event loop did not turn while some work
// ran: a 1 ms timer notes every turn, and the work's start and end count as
// turns. Work that blocks the GUI thread shows as one long gap.

#include <QObject>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace zv::bench {

class LoopWatch {
public:
    LoopWatch()
    {
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this] { note(); });
    }
    void start()
    {
        longest = 0;
        turns = 0;
        last = std::chrono::steady_clock::now();
        timer.start();
    }
    // The longest gap in milliseconds.
    double stop()
    {
        note();
        timer.stop();
        return longest;
    }
    int turnsSeen() const { return turns; }

private:
    void note()
    {
        const auto now = std::chrono::steady_clock::now();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
        ++turns;
    }

    QTimer timer;
    std::chrono::steady_clock::time_point last;
    double longest = 0;
    int turns = 0;
};

} // namespace zv::bench
