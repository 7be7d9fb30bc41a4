// The main of the tests without Qt (analysis, audio): GoogleTest's own, with
// SIGPIPE ignored as in the program, so a closed pipe or socket (a JACK
// server killed or frozen on purpose) is an error a test sees, not its death.
#include <gtest/gtest.h>

#include <csignal>

int main(int argc, char** argv)
{
    std::signal(SIGPIPE, SIG_IGN);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
