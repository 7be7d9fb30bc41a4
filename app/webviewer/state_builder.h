#pragma once

#include <QByteArray>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace zv::app {

// Builds the web state's body on a thread of its own, so a poll on the GUI
// thread only hands out bytes made before. One job at a time; a job given
// while another waits replaces it (latest wins). Jobs must not touch widgets.
class StateBuilder {
public:
    using Job = std::function<QByteArray()>;
    using Clock = std::chrono::steady_clock;

    struct Result {
        QByteArray body;
        std::uint64_t tag = 0;     // what the job was given with
        Clock::time_point startedAt{};
        bool valid = false;
    };

    StateBuilder();
    ~StateBuilder();
    StateBuilder(const StateBuilder&) = delete;
    StateBuilder& operator=(const StateBuilder&) = delete;

    void submit(Job job, std::uint64_t tag);
    // A job waits or runs.
    bool busy() const;
    Result latest() const;
    // Forgets the result and any job not started yet (the state it showed is gone).
    void forget();
    // Waits for the job in hand and drops the one waiting; no job runs after it.
    void stop();

private:
    void run();

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    Job waiting;
    std::uint64_t waitingTag = 0;
    bool running = false;
    bool stopping = false;
    std::uint64_t forgets = 0;
    Result result;
    std::thread thread;
};

} // namespace zv::app
