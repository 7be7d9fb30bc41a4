#pragma once
// The longest time the GUI thread's event loop did not turn while some work
// ran: a 1 ms timer notes every turn, and the work's start and end count as
// turns. Work that blocks the GUI thread shows as one long gap.

#include <QObject>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <utility>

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
        phaseLongest = 0;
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
    // The longest gap since the start or the last phase(), for the parts of
    // some work one after the other; the whole's longest stays for stop().
    double phase()
    {
        note();
        return std::exchange(phaseLongest, 0.0);
    }
    int turnsSeen() const { return turns; }

private:
    void note()
    {
        const auto now = std::chrono::steady_clock::now();
        const double gap = std::chrono::duration<double, std::milli>(now - last).count();
        longest = std::max(longest, gap);
        phaseLongest = std::max(phaseLongest, gap);
        last = now;
        ++turns;
    }

    QTimer timer;
    std::chrono::steady_clock::time_point last;
    double longest = 0;
    double phaseLongest = 0;
    int turns = 0;
};

} // namespace zv::bench
