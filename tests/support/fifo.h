#pragma once
// A FIFO where a reader expects a file: a reader that opens it plainly waits
// for a writer for ever. These run the reader on a thread and, when it still
// waits after a generous while, play the writer (and close at once) so the
// test ends and reports the wait instead of hanging.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace zv::test {

inline bool makeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

struct FifoRead {
    bool waited = false;  // the reader blocked on the FIFO
    bool ok = false;      // what the reader returned
};

// Runs `read` (which reads `fifo`) and tells whether it came back by itself.
inline FifoRead readFifo(const QString& fifo, const std::function<bool()>& read)
{
    auto done = std::async(std::launch::async, read);
    FifoRead out;
    if (done.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        out.waited = true;
        // Opening for writing lets a blocked open return; closing gives it an end.
        for (int i = 0; i < 100 && done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready; ++i) {
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    }
    out.ok = done.get();
    return out;
}

} // namespace zv::test
