/*
 * Keeps the ASIO host and thread waiter in use, falling back to null objects so that callers need
 * no null checks. Two flags record whether the current host has its driver list and a driver
 * loaded for its settings window.
 */
#include "audio/asio_host.h"

namespace zv::audio {

namespace {

// Nothing of ASIO exists on this platform.
class NullAsioHost final : public AsioHost {
public:
    void createDriverList() override {}
    bool loadDriver(const std::string&) override { return false; }
    void removeCurrentDriver() override {}
    int init(std::uintptr_t, std::string*) override { return kNotPresent; }
    int controlPanel() override { return kNotPresent; }
    void exit() override {}

private:
    static constexpr int kNotPresent = -1000;
};

class NullThreadWaiter final : public ThreadWaiter {
public:
    Handle openCurrentThread() override { return nullptr; }
    bool wait(Handle, unsigned) override { return true; }
    void close(Handle) override {}
};

NullAsioHost g_nullAsio;
NullThreadWaiter g_nullWaiter;
// Not owned: the setters only store the pointer, so the object must outlive its use here.
AsioHost* g_asio = nullptr;
ThreadWaiter* g_waiter = nullptr;

// GUI thread only.
bool g_driverListCreated = false;
bool g_panelDriverLoaded = false;

} // namespace

AsioHost& asioHost()
{
    return g_asio ? *g_asio : g_nullAsio;
}

// Both flags describe the previous host, so they are reset with it; exit() is not called on that
// host.
void setAsioHost(AsioHost* host)
{
    g_asio = host;
    g_driverListCreated = false;
    g_panelDriverLoaded = false;
}

ThreadWaiter& threadWaiter()
{
    return g_waiter ? *g_waiter : g_nullWaiter;
}

void setThreadWaiter(ThreadWaiter* waiter)
{
    g_waiter = waiter;
}

void ensureAsioDrivers()
{
    if (g_driverListCreated)
        return;
    asioHost().createDriverList();
    g_driverListCreated = true;
}

void closeAsioPanelDriver()
{
    if (!g_panelDriverLoaded)
        return;
    asioHost().exit();
    g_panelDriverLoaded = false;
}

bool openAsioControlPanel(const std::string& driverName, std::uintptr_t window, std::string* error)
{
    // Releases the driver of an earlier settings window before another is loaded.
    closeAsioPanelDriver();
    ensureAsioDrivers();
    AsioHost& host = asioHost();
    if (!host.loadDriver(driverName)) {
        host.removeCurrentDriver();
        if (error)
            *error = "The driver could not be loaded.";
        return false;
    }
    // Set before init(), so that closeAsioPanelDriver() really calls exit() when a later step
    // fails.
    g_panelDriverLoaded = true;

    std::string message;
    if (host.init(window, &message) != kAsioOk) {
        if (error)
            *error = message.empty() ? std::string("The driver could not be started.") : message;
        closeAsioPanelDriver();
        return false;
    }
    if (host.controlPanel() != kAsioOk) {
        closeAsioPanelDriver();
        if (error)
            *error = "The driver has no settings window.";
        return false;
    }
    return true;
}

} // namespace zv::audio
