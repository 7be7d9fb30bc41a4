#pragma once

// A JACK server with the dummy driver for the audio tests: the test runner's
// shared one (JACK_DEFAULT_SERVER), or a private one a test starts with its
// own port counts and stops again.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace zv::test {

// The test runner exports a server of this prefix: there the JACK tests must run, not skip.
inline bool jackRequired()
{
    const char* s = std::getenv("JACK_DEFAULT_SERVER");
    return s && std::string(s).rfind("orvane-test-", 0) == 0;
}

inline bool run(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

inline bool jackServerUp(const std::string& name)
{
    return run(name.empty() ? std::string("jack_lsp") : "jack_lsp -s '" + name + "'");
}

// The JACK tests take turns, machine-wide: RtAudio 5 lists JACK devices
// through short-lived clients that trip over each other when several
// processes enumerate at once, and JACK allows only 8 servers on a machine.
class JackTurn {
public:
    JackTurn()
    {
        fd_ = open("/tmp/orvane-test-jack.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0666);
        if (fd_ >= 0)
            flock(fd_, LOCK_EX);
    }
    ~JackTurn()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    JackTurn(const JackTurn&) = delete;
    JackTurn& operator=(const JackTurn&) = delete;

private:
    int fd_ = -1;
};

// Skips (or, under the test runner, fails) when no shared JACK server answers.
#define ZV_REQUIRE_JACK()                                                                                      \
    ::zv::test::JackTurn zvJackTurn;                                                                           \
    do {                                                                                                       \
        if (!::zv::test::jackServerUp({})) {                                                                   \
            if (::zv::test::jackRequired())                                                                    \
                FAIL() << "the test runner's JACK server does not answer";                                     \
            GTEST_SKIP() << "no JACK server reachable (run tests/run-all.sh for one)";                          \
        }                                                                                                      \
    } while (0)

// A private dummy-driver server at 48000 Hz, period 256. While it lives,
// JACK_DEFAULT_SERVER names it, so RtAudio's JACK host in this process talks to it.
class JackServer {
public:
    JackServer(int capture, int playback)
    {
        if (const char* old = std::getenv("JACK_DEFAULT_SERVER")) {
            hadOld_ = true;
            old_ = old;
        }
        setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
        // Servers killed uncleanly keep their slot in JACK's registry until a
        // server of the same name starts: a few fixed names keep that bounded.
        // Holding the turn, this process is the only one starting them.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        int attempt = 0;
        while (!up_ && std::chrono::steady_clock::now() < deadline) {
            // A name whose server still answers belongs to a leftover: take the next.
            name_ = "orvane-test-private-" + std::to_string(attempt++ % 4);
            if (jackServerUp(name_)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                continue;
            }
            if (!spawn(capture, playback))
                break;
            for (int i = 0; i < 200 && !up_; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                    pid_ = -1;
                    break;
                }
                up_ = jackServerUp(name_);
            }
            if (!up_) {
                stop();
                why_ = readLog();
                std::this_thread::sleep_for(std::chrono::seconds(2));
            }
        }
        if (up_)
            setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
    }

    ~JackServer()
    {
        stop();
        if (!log_.empty())
            unlink(log_.c_str());
        if (hadOld_)
            setenv("JACK_DEFAULT_SERVER", old_.c_str(), 1);
        else
            unsetenv("JACK_DEFAULT_SERVER");
    }

    JackServer(const JackServer&) = delete;
    JackServer& operator=(const JackServer&) = delete;

    bool up() const { return up_; }
    // The end of the server's output after a failed start.
    const std::string& why() const { return why_; }
    const std::string& name() const { return name_; }

    bool connect(const std::string& from, const std::string& to) const
    {
        return run("jack_connect -s '" + name_ + "' '" + from + "' '" + to + "'");
    }

    // Sends a signal to the server as a crash, a user or a debugger would:
    // SIGKILL, SIGTERM, SIGSTOP, SIGCONT.
    void signal(int sig) const
    {
        if (pid_ > 0)
            ::kill(pid_, sig);
    }

    // Kills the server outright (also a frozen one) and waits for it.
    void kill()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    // Ends the server (as a crash or a user would) and waits for it.
    void stop()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 100; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    bool spawn(int capture, int playback)
    {
        const std::string c = std::to_string(capture), p = std::to_string(playback);
        const char* argv[] = {"jackd", "--no-realtime", "--name", name_.c_str(), "-d", "dummy", "-r", "48000",
                              "-p",    "256",           "-C",     c.c_str(),     "-P", p.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!log_.empty())
            unlink(log_.c_str());
        log_ = "/tmp/" + name_ + ".log";
        posix_spawn_file_actions_addopen(&actions, 1, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawnp(&pid_, "jackd", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        return pid_ > 0;
    }

    std::string readLog() const
    {
        std::string text;
        if (FILE* f = std::fopen(log_.c_str(), "r")) {
            char buf[4096];
            const std::size_t n = std::fread(buf, 1, sizeof buf, f);
            text.assign(buf, n);
            std::fclose(f);
        }
        return text.size() > 600 ? text.substr(text.size() - 600) : text;
    }

    JackTurn turn_;
    std::string log_;
    std::string why_;
    std::string name_;
    std::string old_;
    bool hadOld_ = false;
    pid_t pid_ = -1;
    bool up_ = false;
};

// Starts a private server or skips (fails under the test runner) when that is impossible.
#define ZV_PRIVATE_JACK(var, capture, playback)                                                                \
    ::zv::test::JackServer var(capture, playback);                                                             \
    do {                                                                                                       \
        if (!var.up()) {                                                                                       \
            if (::zv::test::jackRequired())                                                                    \
                FAIL() << "a private JACK server did not start: " << var.why();                                               \
            GTEST_SKIP() << "jackd with the dummy driver could not be started";                                 \
        }                                                                                                      \
    } while (0)

} // namespace zv::test
