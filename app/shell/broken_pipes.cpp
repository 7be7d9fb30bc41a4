/*
 * Sets SIGPIPE to ignored for the whole process on Unix; elsewhere it does nothing.
 */
#include "app/shell/broken_pipes.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

namespace zv::app {

void ignoreBrokenPipes()
{
#ifdef Q_OS_UNIX
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
#endif
}

} // namespace zv::app
