/*
 * Hands a copy of a finder's rings to a worker thread and passes its estimate back through
 * result_. start() sets busy_ and work() clears it, both under mutex_; while it is set, copy_
 * belongs to the worker, which is why start() waits before writing there. pending_ stays on the
 * caller's side and tells whether an estimate is still to be collected.
 */
#include "analysis/delay_search.h"

#include <algorithm>

namespace zv::analysis {

DelaySearch::DelaySearch()
    : thread_([this] { work(); })
{
}

DelaySearch::~DelaySearch()
{
    {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return !busy_; });
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void DelaySearch::start(const DelayFinder& finder)
{
    wait();
    // Rings and transforms are made once per size; later searches only copy.
    if (copy_.capacity != finder.capacity || copy_.maxLag != finder.maxLag)
        copy_.reset(finder.capacity, finder.maxLag);
    std::copy(finder.referenceRing.begin(), finder.referenceRing.end(), copy_.referenceRing.begin());
    std::copy(finder.measurementRing.begin(), finder.measurementRing.end(), copy_.measurementRing.begin());
    copy_.writePos = finder.writePos;
    copy_.filled = finder.filled;
    {
        // Taking the lock also publishes the writes to copy_ above: the worker sees busy_ only
        // after locking the same mutex.
        std::lock_guard<std::mutex> lock(mutex_);
        busy_ = true;
    }
    pending_ = true;
    wake_.notify_one();
}

DelayEstimate DelaySearch::wait()
{
    if (!pending_)
        return {};
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return !busy_; });
    pending_ = false;
    return result_;
}

void DelaySearch::work()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return busy_ || stop_; });
        if (stop_)
            return;
        // copy_ is not touched by the caller while busy_ is set.
        lock.unlock();
        const DelayEstimate e = copy_.estimate();
        lock.lock();
        result_ = e;
        busy_ = false;
        done_.notify_all();
    }
}

} // namespace zv::analysis
