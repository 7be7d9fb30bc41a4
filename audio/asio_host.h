#pragma once

#include <cstdint>
#include <string>

// The Windows-only calls of the audio layer behind small interfaces of our
// own: the ASIO host (driver list, loading a driver, its settings window) and
// the handle of a thread that reported an ASIO device disconnect. Where the
// platform has none of this (here), the null implementations are used: no
// driver ever loads and no thread handle is ever opened.

namespace zv::audio {

// ASIO's "no error" result.
inline constexpr int kAsioOk = 0;

// The ASIO host calls the driver settings window needs.
class AsioHost {
public:
    virtual ~AsioHost() = default;

    // Creates the list of installed drivers (kept for the program's life).
    virtual void createDriverList() = 0;
    // True when a driver of exactly this name was found and loaded as the current one.
    virtual bool loadDriver(const std::string& name) = 0;
    virtual void removeCurrentDriver() = 0;
    // Initialises the current driver (ASIO version 2, window as system
    // reference); kAsioOk on success, else driverMessage may hold its text.
    virtual int init(std::uintptr_t window, std::string* driverMessage) = 0;
    // kAsioOk when the driver showed its settings window.
    virtual int controlPanel() = 0;
    // Shuts the current driver down and unloads it.
    virtual void exit() = 0;
};

// Handles of threads the engine must wait for before it closes an ASIO stream.
class ThreadWaiter {
public:
    using Handle = void*;

    virtual ~ThreadWaiter() = default;

    // A handle to the calling thread (null when there is none).
    virtual Handle openCurrentThread() = 0;
    // Waits at most timeoutMs for the thread to end; true when it ended.
    virtual bool wait(Handle thread, unsigned timeoutMs) = 0;
    virtual void close(Handle thread) = 0;
};

// The implementations in use (the platform's unless a test set others).
// Setting one (null restores the platform's) also forgets the driver list and
// any driver loaded for its settings window. GUI thread.
AsioHost& asioHost();
void setAsioHost(AsioHost* host);
ThreadWaiter& threadWaiter();
void setThreadWaiter(ThreadWaiter* waiter);

// Creates the driver list if it does not exist yet.
void ensureAsioDrivers();
// Releases a driver loaded for its settings window, if any.
void closeAsioPanelDriver();
// Opens the named driver's settings window; on false *error (when not null)
// says why. The driver stays loaded until closeAsioPanelDriver.
bool openAsioControlPanel(const std::string& driverName, std::uintptr_t window, std::string* error);

} // namespace zv::audio
