#include "audio/exclusive_platform.h"

// This platform has no Windows audio services: no enumerator can be created,
// so the backend lists no devices and opens nothing.

namespace zv::audio::winaudio {

namespace {

class NoWindowsAudio final : public Platform {
public:
    HResult createEnumerator(std::unique_ptr<Enumerator>* out) override
    {
        out->reset();
        return kClassNotRegistered;
    }
    HResult createEvent(bool, std::unique_ptr<Event>* out) override
    {
        out->reset();
        return kNotImplemented;
    }
    int waitForAny(Event* const*, unsigned, unsigned) override { return kWaitFailed; }
    HResult initializeCom(ComMode) override { return kNotImplemented; }
    void uninitializeCom() override {}
    std::uintptr_t joinThreadClass(const char*) override { return 0; }
    void revertThreadClass(std::uintptr_t) override {}
};

} // namespace

Platform& systemPlatform()
{
    static NoWindowsAudio none;
    return none;
}

} // namespace zv::audio::winaudio
