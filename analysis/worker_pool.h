#pragma once

// A small pool of worker threads for the per-input work of one refresh tick.
// The calling thread hands out a batch of independent tasks, takes part in
// them itself and returns when every task is done; nothing runs in between,
// so the analysers are read afterwards exactly as without a pool.

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zv::analysis {

class WorkerPool {
public:
    // workers: threads besides the caller; the default is one per core but the
    // caller's. 0 runs every task on the caller.
    explicit WorkerPool(std::size_t workers = defaultWorkers());
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    static std::size_t defaultWorkers();
    std::size_t workers() const { return threads_.size(); }

    // Calls task(i) once for every i in 0 .. count - 1, on at most count
    // threads (the caller among them), and returns when all have returned. A
    // task's exception is rethrown here once the batch is over. Several
    // threads may call it: their batches take turns. Not reentrant: a task
    // must not run a batch of the same pool.
    void run(std::size_t count, const std::function<void(std::size_t)>& task);

private:
    void work();
    void take(); // runs tasks until the batch has none left

    std::vector<std::thread> threads_;
    std::mutex turn_; // held by the caller whose batch runs
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(std::size_t)>* task_ = nullptr; // guarded by mutex_
    std::size_t count_ = 0;       // tasks in the batch
    std::size_t next_ = 0;        // next task to hand out
    std::size_t seats_ = 0;       // workers still wanted for the batch
    std::size_t busy_ = 0;        // workers inside the batch
    std::exception_ptr error_;    // the batch's first exception
    bool stop_ = false;
};

} // namespace zv::analysis
