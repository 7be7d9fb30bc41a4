// These tests kill and freeze JACK servers on purpose: a write to a server
// that went (its socket or FIFO closed) must fail in the test, not end it.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

TEST(BrokenPipe, AWriteToAGoneReaderFailsAndTheTestGoesOn)
{
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    ::close(fds[1]);
    errno = 0;
    EXPECT_EQ(::write(fds[0], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    ::close(fds[0]);
}
