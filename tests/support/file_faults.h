#pragma once
// Ways to make saving fail for real: an unwritable folder and a full disk.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zv::test {

// Makes a folder unwritable, also for root (through the immutable flag where
// permissions are not enough). Returns false when neither works here.
inline bool setFolderLocked(const QString& path, bool locked)
{
    const QByteArray native = QFile::encodeName(path);
    if (const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY); fd >= 0) {
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            const int wanted = locked ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            if (wanted != flags)
                ::ioctl(fd, FS_IOC_SETFLAGS, &wanted);
        }
        ::close(fd);
    }
    QFile::setPermissions(path, locked ? (QFileDevice::ReadOwner | QFileDevice::ExeOwner)
                                       : (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    if (!locked)
        return true;
    QFile probe(path + QStringLiteral("/probe"));
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        return false;
    }
    return true;
}

// Runs `work` in a child process whose files may not grow beyond `limitBytes`
// (a full disk, also for root), with SIGXFSZ ignored so writes fail instead of
// killing it. Returns what `work` returned; false when the child died.
inline bool underFileSizeLimit(rlim_t limitBytes, const std::function<bool()>& work)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{limitBytes, limitBytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace zv::test
