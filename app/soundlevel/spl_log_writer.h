#pragma once

// Saves a running sound level log in a worker thread. Closed rows and history
// blocks never change, so their file text is made once, as they arrive, into
// chunks that each save writes again behind a small new head; the open
// interval goes last as a short provisional row, so every save holds what a
// stop at that moment would. The GUI thread only hands over what is new.

#include "analysis/spl_log.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace zv::app {

class SplLogWriter {
public:
    struct Result {
        std::uint64_t save = 0; // number of the save, 1 for the first of a log
        bool ok = false;
        QString error;          // the file system's reason when not ok
        double writeMs = 0.0;   // time the worker spent on the file
        qint64 bytes = 0;       // size of the file written
    };

    SplLogWriter();
    ~SplLogWriter(); // finishes what was handed over
    SplLogWriter(const SplLogWriter&) = delete;
    SplLogWriter& operator=(const SplLogWriter&) = delete;

    // A new log into `path`: forgets the chunks of the last one once its saves are done.
    void begin(const QString& path, const QString& name, const QString& device, const zv::analysis::SplLog& log);
    // Hands over the rows and history blocks new since the last call and the
    // open interval, and asks for a save; returns at once.
    void save(const zv::analysis::SplLog& log);
    // Drops the chunks once the saves handed over are done (after a stop).
    void end();
    // Until every save handed over is written or failed.
    void wait();
    // The result of the latest save finished since the last call.
    bool takeResult(Result* out);
    // Bytes of file text kept in chunks (for the benchmarks).
    std::size_t keptBytes() const;

private:
    struct Job {
        bool begin = false;
        QString path, name, device;
        std::vector<zv::analysis::SplLogChannel> channels; // begin only
        int intervalSeconds = 1;
        std::int64_t startMs = 0;
        int blocks = 0; // 100 ms blocks in the open interval
        std::vector<zv::analysis::SplLogRow> rows;
        std::vector<std::vector<float>> history; // per channel, new blocks
        std::optional<zv::analysis::SplLogRow> provisional;
    };
    // Immutable text pieces of one growing array.
    struct Chunks {
        QList<QByteArray> sealed;
        QByteArray open;
        void append(const QByteArray& text);
        std::size_t bytes() const;
    };

    void run();
    void apply(Job& job);
    Result write();

    // GUI thread: how much of the log was handed over.
    std::size_t handedRows = 0;
    std::vector<std::size_t> handedHistory;

    // Worker thread: the log's text so far.
    QString path, name, device;
    std::vector<zv::analysis::SplLogChannel> channels;
    int intervalSeconds = 1;
    std::int64_t startMs = 0;
    double closedSeconds = 0.0; // of the rows so far
    int openBlocks = 0;
    std::vector<Chunks> historyText;
    std::vector<std::vector<float>> historyRest; // 0 to 2 blocks short of a 3-byte group
    Chunks rowText;
    std::size_t rowCount = 0;
    std::optional<zv::analysis::SplLogRow> provisional;
    std::uint64_t saves = 0;
    std::size_t kept = 0;

    mutable std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<Job> jobs;
    bool working = false;
    bool quit = false;
    std::optional<Result> finished;
    std::thread thread;
};

} // namespace zv::app
