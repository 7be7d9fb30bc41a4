#pragma once
// A kill at an exact point between two file writes: `work` runs in a forked
// child that this process traces system call by system call, and the child is
// killed (SIGKILL, as a crash or a power cut would end it) the moment its
// n-th file is committed, that is renamed or linked onto a name with one of
// the given endings. Nothing in the program under test knows about it.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <functional>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zv::test {

enum class KillOutcome {
    Killed,    // killed right after the n-th commit
    Finished,  // `work` ended before the n-th commit
    NoTracing, // this system does not let a process trace its child
};

namespace detail {

// The argument that names the new path of a rename or link, or -1.
inline int targetArgument(std::uint64_t nr)
{
#ifdef SYS_rename
    if (nr == SYS_rename)
        return 1;
#endif
#ifdef SYS_link
    if (nr == SYS_link)
        return 1;
#endif
#ifdef SYS_renameat2
    if (nr == SYS_renameat2)
        return 3;
#endif
    if (nr == SYS_renameat || nr == SYS_linkat)
        return 3;
    return -1;
}

inline QString childString(pid_t pid, std::uint64_t address)
{
    const QByteArray memPath = "/proc/" + QByteArray::number(pid) + "/mem";
    const int fd = ::open(memPath.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray text;
    char piece[256];
    while (text.size() < 8192) {
        const ssize_t n = ::pread(fd, piece, sizeof piece, off_t(address + std::uint64_t(text.size())));
        if (n <= 0)
            break;
        const auto end = std::find(piece, piece + n, '\0');
        text.append(piece, end - piece);
        if (end != piece + n)
            break;
    }
    ::close(fd);
    return QString::fromLocal8Bit(text);
}

} // namespace detail

inline KillOutcome killAfterCommit(int n, const QStringList& endings, const std::function<void()>& work,
                                   QStringList* committed)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            ::_exit(77);
        ::raise(SIGSTOP);
        work();
        ::_exit(0);
    }
    if (pid < 0)
        return KillOutcome::NoTracing;
    int status = 0;
    // Stopped at its start when it is traced; ended (77) when it may not be.
    if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status))
        return KillOutcome::NoTracing;
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    ::ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr);
    QString pending;
    for (;;) {
        if (::waitpid(pid, &status, 0) != pid)
            return KillOutcome::Finished;
        if (WIFEXITED(status) || WIFSIGNALED(status))
            return WIFEXITED(status) && WEXITSTATUS(status) == 77 ? KillOutcome::NoTracing : KillOutcome::Finished;
        int pass = 0;
        if (WSTOPSIG(status) == (SIGTRAP | 0x80)) {
            __ptrace_syscall_info info{};
            if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid, reinterpret_cast<void*>(sizeof info), &info) > 0) {
                if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
                    const int arg = detail::targetArgument(info.entry.nr);
                    pending = arg >= 0 ? detail::childString(pid, info.entry.args[arg]) : QString();
                } else if (info.op == PTRACE_SYSCALL_INFO_EXIT) {
                    const bool matches = std::any_of(endings.begin(), endings.end(),
                                                     [&](const QString& e) { return pending.endsWith(e); });
                    if (matches && info.exit.rval == 0) {
                        if (committed)
                            *committed << pending;
                        if (--n == 0) {
                            ::kill(pid, SIGKILL);
                            ::waitpid(pid, &status, 0);
                            return KillOutcome::Killed;
                        }
                    }
                    pending.clear();
                }
            }
        } else if (WSTOPSIG(status) != SIGSTOP && WSTOPSIG(status) != SIGTRAP) {
            pass = WSTOPSIG(status);
        }
        ::ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(intptr_t(pass)));
    }
}

} // namespace zv::test
