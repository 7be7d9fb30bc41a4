// A pipe or socket whose reader has gone: with the program's setting a write
// fails with EPIPE and the writer lives on; without it the writer dies.
#include "app/shell/broken_pipes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Two connected descriptors: [0] is written, [1] is the reader that goes.
bool makePair(bool socket, int fds[2])
{
    if (socket)
        return ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) == 0;
    int p[2];
    if (::pipe(p) != 0)
        return false;
    fds[0] = p[1];
    fds[1] = p[0];
    return true;
}

// In a child that starts with the default handling of SIGPIPE: exit code 0
// when the write failed with EPIPE, 1 for any other outcome.
int writeToAGoneReader(bool socket, bool programSetting)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGPIPE, SIG_DFL);
        if (programSetting)
            zv::app::ignoreBrokenPipes();
        int fds[2];
        if (!makePair(socket, fds))
            ::_exit(2);
        ::close(fds[1]);
        const ssize_t n = ::write(fds[0], "x", 1);
        ::_exit(n < 0 && errno == EPIPE ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

} // namespace

TEST(BrokenPipes, AWriteToAGoneReaderIsAnErrorNotADeath)
{
    const struct {
        bool socket;
        bool programSetting;
    } cases[] = {{false, true}, {true, true}, {false, false}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.socket ? "socket" : "pipe") + (c.programSetting ? ", program" : ", default"));
        const int status = writeToAGoneReader(c.socket, c.programSetting);
        if (c.programSetting) {
            EXPECT_TRUE(WIFEXITED(status)) << "died of signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
            EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
        } else {
            // What the setting is for: by default the writer is killed.
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE);
        }
    }
}

// The tests run with the program's setting too: a pipe whose reader went is
// an error in this very process.
TEST(BrokenPipes, TheTestProcessHasTheProgramsSetting)
{
    struct sigaction now {};
    ASSERT_EQ(::sigaction(SIGPIPE, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_IGN);

    int fds[2];
    ASSERT_TRUE(makePair(false, fds));
    ::close(fds[1]);
    errno = 0;
    EXPECT_EQ(::write(fds[0], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    ::close(fds[0]);
}
