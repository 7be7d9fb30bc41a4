/*
 * Keeps the file text of a running log on a worker thread and writes the whole file anew at a
 * save. The calling side queues jobs: begin starts a log and save carries only what is new. The
 * worker takes the whole queue at once, applies the jobs in order to the kept text and then
 * writes. The mutex guards the queue, the flags, the kept size and the finished result; the text
 * is touched by the worker alone, without the lock. begin must come before a log's first save, as
 * it sizes the history texts.
 */
#include "app/soundlevel/spl_log_writer.h"

#include "app/shell/save_file.h"
#include "app/soundlevel/spl_log_file.h"

#include <QElapsedTimer>

#include <cmath>

namespace zv::app {

using zv::analysis::SplLog;
using zv::analysis::SplLogRow;

namespace {

constexpr qsizetype kChunkBytes = 1 << 20;

// The open interval as the row a stop now would close, the log untouched.
std::optional<SplLogRow> openRow(const SplLog& log)
{
    if (log.blocksInInterval <= 0)
        return std::nullopt;
    // Only the open interval's state is copied, not the closed rows or the history, so the cost
    // does not grow with the log's length.
    SplLog part;
    part.channels.resize(log.channels.size());
    part.intervalSeconds = log.intervalSeconds;
    part.intervalStartMs = log.intervalStartMs;
    part.blocksInInterval = log.blocksInInterval;
    part.accumulators = log.accumulators;
    part.intervalLoss = log.intervalLoss;
    part.flush();
    return part.rows.empty() ? std::nullopt : std::optional<SplLogRow>(std::move(part.rows.front()));
}

} // namespace

// Seals the open piece when the new text would take it past 1,048,576 bytes, so sealed pieces are
// not copied again as the log grows. A single text above that size still goes whole into an empty
// piece.
void SplLogWriter::Chunks::append(const QByteArray& text)
{
    if (open.size() + text.size() > kChunkBytes && !open.isEmpty()) {
        // Gives back the unused part of the reserve, as a sealed piece gets no more text.
        open.squeeze();
        sealed.append(open);
        open = QByteArray();
    }
    if (open.capacity() == 0)
        open.reserve(kChunkBytes);
    open += text;
}

std::size_t SplLogWriter::Chunks::bytes() const
{
    std::size_t n = std::size_t(open.size());
    for (const QByteArray& c : sealed)
        n += std::size_t(c.size());
    return n;
}

// The thread is the last member declared, so all that run() uses is constructed before it starts.
SplLogWriter::SplLogWriter()
    : thread([this] { run(); })
{
}

SplLogWriter::~SplLogWriter()
{
    {
        std::lock_guard lock(mutex);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep. run() returns only with an empty queue, so join also waits for the saves still
        // queued.
        quit = true;
    }
    wake.notify_all();
    thread.join();
}

void SplLogWriter::begin(const QString& p, const QString& n, const QString& d, const SplLog& log)
{
    Job job;
    job.begin = true;
    job.path = p;
    job.name = n;
    job.device = d;
    job.channels = log.channels;
    job.intervalSeconds = log.intervalSeconds;
    job.startMs = log.startMs;
    // Counting restarts at zero, so rows already in the log go over with the first save. These
    // counters need no lock, as the worker does not touch them.
    handedRows = 0;
    handedHistory.assign(log.channels.size(), 0);
    {
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
    }
    wake.notify_all();
}

void SplLogWriter::end()
{
    // An empty log replaces the kept text. A begin job asks for no write itself, so the empty path
    // is not opened for it.
    begin(QString(), QString(), QString(), SplLog());
}

void SplLogWriter::save(const SplLog& log)
{
    Job job;
    job.intervalSeconds = log.intervalSeconds;
    job.startMs = log.startMs;
    // Only the open interval: the worker adds the closed rows' lengths itself,
    // as summing every row here would grow with the log.
    job.blocks = log.blocksInInterval;
    // With 118 rows handed over and 120 in the log, only rows 118 and 119 are copied.
    if (handedRows < log.rows.size())
        job.rows.assign(log.rows.begin() + std::ptrdiff_t(handedRows), log.rows.end());
    handedRows = log.rows.size();
    handedHistory.resize(log.fastAHistory.size(), 0);
    job.history.resize(log.fastAHistory.size());
    for (std::size_t i = 0; i < log.fastAHistory.size(); ++i) {
        const std::vector<float>& h = log.fastAHistory[i];
        if (handedHistory[i] < h.size())
            job.history[i].assign(h.begin() + std::ptrdiff_t(handedHistory[i]), h.end());
        handedHistory[i] = h.size();
    }
    job.provisional = openRow(log);
    {
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
    }
    wake.notify_all();
}

void SplLogWriter::wait()
{
    std::unique_lock lock(mutex);
    // Both tests are needed: the worker empties the queue before it writes, so an empty queue
    // alone does not mean the files are done.
    idle.wait(lock, [this] { return jobs.empty() && !working; });
}

bool SplLogWriter::takeResult(Result* out)
{
    std::lock_guard lock(mutex);
    if (!finished)
        return false;
    if (out)
        *out = *finished;
    // A result is given out once; one not fetched in time is replaced by that of a later save.
    finished.reset();
    return true;
}

std::size_t SplLogWriter::keptBytes() const
{
    std::lock_guard lock(mutex);
    return kept;
}

void SplLogWriter::run()
{
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return quit || !jobs.empty(); });
        if (jobs.empty()) {
            if (quit)
                return;
            continue;
        }
        std::deque<Job> batch;
        // Taking the whole queue lets the lock go during the slow file work, so save() need not
        // wait for the disk. `working` is set before the unlock, or wait() could return too early.
        batch.swap(jobs);
        working = true;
        lock.unlock();
        // Saves that queued up behind a slow one become one write.
        bool wanted = false;
        std::optional<Result> result;
        // A batch of save, save, begin, save makes two writes: one before begin clears the old
        // text and one after the loop. Only the second result is kept.
        for (Job& job : batch) {
            if (job.begin && wanted)
                result = write(); // the last log's final save comes first
            wanted = !job.begin;
            apply(job);
        }
        if (wanted)
            result = write();
        std::size_t size = rowText.bytes();
        for (const Chunks& c : historyText)
            size += c.bytes();
        lock.lock();
        kept = size;
        if (result)
            finished = result;
        working = false;
        // Jobs may have arrived during the write; then the loop goes round again and wait() sleeps
        // on.
        if (jobs.empty())
            idle.notify_all();
    }
}

void SplLogWriter::apply(Job& job)
{
    if (job.begin) {
        path = job.path;
        name = job.name;
        device = job.device;
        channels = std::move(job.channels);
        intervalSeconds = job.intervalSeconds;
        startMs = job.startMs;
        openBlocks = 0;
        closedSeconds = 0.0;
        historyText.assign(channels.size(), Chunks{});
        historyRest.assign(channels.size(), {});
        rowText = Chunks{};
        rowCount = 0;
        provisional.reset();
        saves = 0;
        return;
    }
    intervalSeconds = job.intervalSeconds;
    startMs = job.startMs;
    openBlocks = job.blocks;
    for (std::size_t i = 0; i < job.history.size() && i < historyText.size(); ++i) {
        std::vector<float>& rest = historyRest[i];
        rest.insert(rest.end(), job.history[i].begin(), job.history[i].end());
        // Whole groups of 3 blocks (6 bytes, 8 Base64 characters), so the texts join.
        const std::size_t whole = rest.size() / 3 * 3;
        if (whole > 0) {
            historyText[i].append(spllogtext::historyText(rest.data(), whole));
            rest.erase(rest.begin(), rest.begin() + std::ptrdiff_t(whole));
        }
    }
    for (const SplLogRow& r : job.rows) {
        rowText.append(spllogtext::row(r, rowCount == 0));
        closedSeconds += r.seconds;
        ++rowCount;
    }
    provisional = std::move(job.provisional);
}

SplLogWriter::Result SplLogWriter::write()
{
    QElapsedTimer timer;
    timer.start();
    Result result;
    // Failed attempts count too, so the number tells tries rather than files.
    result.save = ++saves;
    StoredSplLog headOnly;
    headOnly.name = name;
    headOnly.device = device;
    headOnly.log.intervalSeconds = intervalSeconds;
    headOnly.log.startMs = startMs;
    // duration() of a log without rows is its open blocks: the whole length here.
    headOnly.log.blocksInInterval = int(std::llround(closedSeconds * 10.0)) + openBlocks;

    SaveFile file(path);
    if (!file.open(&result.error)) {
        result.writeMs = double(timer.nsecsElapsed()) / 1e6;
        return result;
    }
    qint64 bytes = 0;
    auto put = [&](const QByteArray& text) {
        bytes += text.size();
        return file.write(text);
    };
    put(spllogtext::head(headOnly));
    for (std::size_t i = 0; i < channels.size(); ++i) {
        put(spllogtext::channelHead(channels[i], i == 0));
        for (const QByteArray& c : historyText[i].sealed)
            put(c);
        put(historyText[i].open);
        // The one or two leftover blocks are encoded for this file only. They stay in historyRest,
        // so that later blocks can complete their group.
        if (!historyRest[i].empty())
            put(spllogtext::historyText(historyRest[i].data(), historyRest[i].size()));
        put(spllogtext::channelTail());
    }
    put(spllogtext::rowsHead());
    for (const QByteArray& c : rowText.sealed)
        put(c);
    put(rowText.open);
    // Written after the closed rows but not added to rowText, as the next save brings a newer
    // state of the same interval or its closed row.
    if (provisional)
        put(spllogtext::row(*provisional, rowCount == 0));
    put(spllogtext::tail());
    result.ok = file.commit(&result.error);
    result.bytes = bytes;
    result.writeMs = double(timer.nsecsElapsed()) / 1e6;
    return result;
}

} // namespace zv::app
