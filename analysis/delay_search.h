#pragma once

// One delay search at a time on a thread of its own, so its three long
// transforms run between the refresh ticks instead of inside one. start()
// copies the finder's rings on the caller's thread, so the finder takes new
// samples at once; wait() hands back what the finder's own estimate() would
// have found at the moment of start().

#include "analysis/delay_finder.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace zv::analysis {

class DelaySearch {
public:
    DelaySearch();
    ~DelaySearch(); // waits for a running search
    DelaySearch(const DelaySearch&) = delete;
    DelaySearch& operator=(const DelaySearch&) = delete;

    // Starts a search of the finder as it is now; one still running is waited
    // for and its estimate dropped. The caller's thread only, like wait().
    void start(const DelayFinder& finder);
    // True from start() until wait() took the estimate.
    bool pending() const { return pending_; }
    // The estimate of the last start(), once its search is over; an empty
    // estimate when none is pending.
    DelayEstimate wait();

private:
    void work();

    DelayFinder copy_; // the search's own rings and transforms; the worker's while busy_
    bool pending_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    bool busy_ = false; // guarded by mutex_: a search waits or runs
    bool stop_ = false; // guarded by mutex_
    DelayEstimate result_; // guarded by mutex_
    std::thread thread_;   // last: started once every member above exists
};

} // namespace zv::analysis
