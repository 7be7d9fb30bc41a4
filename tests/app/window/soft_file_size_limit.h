#pragma once
// A full disk inside the test process, for saves that run on the GUI's own
// threads (a forked child cannot use the image threads of its parent).

#include <sys/resource.h>

#include <algorithm>
#include <csignal>

namespace zv::test {

// A full disk for this process while it lives: files may not grow beyond
// `bytes` (also for root), and SIGXFSZ is ignored so writes fail instead of
// killing it. In the process itself, not a child: a forked child cannot use
// the image threads the screens' pictures are scaled in.
class SoftFileSizeLimit {
public:
    explicit SoftFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{std::min(bytes, old_.rlim_max), old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~SoftFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    SoftFileSizeLimit(const SoftFileSizeLimit&) = delete;
    SoftFileSizeLimit& operator=(const SoftFileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

} // namespace zv::test
