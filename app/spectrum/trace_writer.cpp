#include "app/spectrum/trace_writer.h"

#include <utility>

namespace zv::app {

TraceWriter::TraceWriter(std::function<bool(const StoredTrace&, QString*)> saveTrace, std::function<void()> onReady)
    : save(std::move(saveTrace))
    , ready(std::move(onReady))
{
}

TraceWriter::~TraceWriter()
{
    {
        std::lock_guard<std::mutex> hold(lock);
        ending = true;
    }
    wake.notify_all();
    if (thread.joinable())
        thread.join();
}

quint64 TraceWriter::write(StoredTrace trace)
{
    std::unique_lock<std::mutex> hold(lock);
    const quint64 ticket = ++tickets;
    auto known = waiting.find(trace.id);
    if (known != waiting.end()) {
        // Not written yet: the older state is dropped and the place in line kept.
        *known = {ticket, std::move(trace)};
    } else {
        order.append(trace.id);
        const QString id = trace.id;
        waiting.insert(id, {ticket, std::move(trace)});
    }
    // The thread is started with the first write: most libraries never write.
    if (!thread.joinable())
        thread = std::thread([this] { run(); });
    hold.unlock();
    wake.notify_one();
    return ticket;
}

bool TraceWriter::busyWith(const QString& id) const
{
    if (id.isEmpty())
        return !order.isEmpty() || !writing.isEmpty();
    return writing == id || waiting.contains(id);
}

void TraceWriter::wait(const QString& id)
{
    std::unique_lock<std::mutex> hold(lock);
    settled.wait(hold, [&] { return !busyWith(id); });
}

QList<TraceWriter::Result> TraceWriter::takeResults()
{
    std::lock_guard<std::mutex> hold(lock);
    return std::exchange(results, {});
}

void TraceWriter::run()
{
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
        // What is waiting is written before the end.
        wake.wait(hold, [this] { return ending || !order.isEmpty(); });
        if (order.isEmpty())
            return;
        writing = order.takeFirst();
        auto [ticket, trace] = waiting.take(writing);
        hold.unlock();

        Result r;
        r.id = trace.id;
        r.ticket = ticket;
        r.ok = save(trace, &r.error);
        r.name = trace.name;
        r.color = trace.color;
        r.visible = trace.visible;
        trace = StoredTrace(); // its data goes before the lock is taken again

        hold.lock();
        results.append(std::move(r));
        writing.clear();
        settled.notify_all();
        hold.unlock();
        if (ready)
            ready();
        hold.lock();
    }
}

} // namespace zv::app
