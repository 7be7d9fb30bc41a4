#pragma once

#include "app/spectrum/stored_trace.h"

#include <QHash>
#include <QList>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace zv::app {

// Writes stored traces' files on a thread of its own, so that a click on a
// trace does not wait for the disk (a trace at FFT 65536 takes some 40 ms to
// put into JSON and write). Files are written one after another in the order
// they were handed in; a trace handed in again before its file was written
// replaces the state still waiting, so the newest state wins and an older
// one never lands after it.
class TraceWriter {
public:
    // What one write came to, for the thread that handed it in.
    struct Result {
        QString id;
        quint64 ticket = 0; // as write() gave it
        bool ok = false;
        QString error; // the reason when not ok
        // What the file holds now when ok.
        QString name;
        QColor color;
        bool visible = true;
    };

    // `save` writes one trace's file (on the writer's thread) and gives the
    // reason when it fails; `ready` is called on the writer's thread after
    // each write, to fetch the results with takeResults() from the owner's thread.
    TraceWriter(std::function<bool(const StoredTrace&, QString*)> save, std::function<void()> ready);
    // Writes what still waits, then ends its thread.
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // Hands in the state the trace's file should have; the ticket grows with every call.
    quint64 write(StoredTrace trace);
    // Returns once nothing waits or is being written for `id`; for any trace when `id` is empty.
    void wait(const QString& id = QString());
    QList<Result> takeResults();

private:
    void run();
    bool busyWith(const QString& id) const; // under the lock

    const std::function<bool(const StoredTrace&, QString*)> save;
    const std::function<void()> ready;

    mutable std::mutex lock;
    std::condition_variable wake; // work came, or the end
    std::condition_variable settled; // a write ended
    QList<QString> order; // ids waiting, oldest first
    QHash<QString, std::pair<quint64, StoredTrace>> waiting; // newest state per waiting id
    QString writing; // the id being written; empty when none
    QList<Result> results;
    quint64 tickets = 0;
    bool ending = false;
    std::thread thread;
};

} // namespace zv::app
