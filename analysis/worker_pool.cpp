#include "analysis/worker_pool.h"

#include <algorithm>

namespace zv::analysis {

std::size_t WorkerPool::defaultWorkers()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 1 ? cores - 1 : 0;
}

WorkerPool::WorkerPool(std::size_t workers)
{
    threads_.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i)
        threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_)
        t.join();
}

void WorkerPool::take()
{
    // Tasks are handed out under the lock: a batch has tens of tasks, each
    // worth far more than a lock.
    std::unique_lock<std::mutex> lock(mutex_);
    while (task_ && next_ < count_) {
        const std::size_t i = next_++;
        const auto* task = task_;
        lock.unlock();
        try {
            (*task)(i);
        } catch (...) {
            lock.lock();
            if (!error_)
                error_ = std::current_exception();
            continue;
        }
        lock.lock();
    }
}

void WorkerPool::work()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || seats_ > 0; });
        if (stop_)
            return;
        --seats_;
        ++busy_;
        lock.unlock();
        take();
        lock.lock();
        if (--busy_ == 0)
            done_.notify_all();
    }
}

void WorkerPool::run(std::size_t count, const std::function<void(std::size_t)>& task)
{
    if (count == 0)
        return;
    if (count == 1 || threads_.empty()) {
        for (std::size_t i = 0; i < count; ++i)
            task(i);
        return;
    }
    std::lock_guard<std::mutex> turn(turn_);
    // One thread per task at most; the caller is one of them.
    const std::size_t wanted = std::min(threads_.size(), count - 1);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        task_ = &task;
        count_ = count;
        next_ = 0;
        error_ = nullptr;
        seats_ = wanted;
    }
    if (wanted == threads_.size())
        wake_.notify_all();
    else
        for (std::size_t i = 0; i < wanted; ++i)
            wake_.notify_one();
    take();
    std::exception_ptr error;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // Workers that have not woken yet are no longer wanted: every task is
        // handed out. Wait for those still working.
        seats_ = 0;
        done_.wait(lock, [this] { return busy_ == 0; });
        task_ = nullptr;
        error = error_;
        error_ = nullptr;
    }
    if (error)
        std::rethrow_exception(error);
}

} // namespace zv::analysis
