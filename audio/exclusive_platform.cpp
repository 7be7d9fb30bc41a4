/*
 * Hands out the platform set last, or the system's while that pointer is null.
 */
#include "audio/exclusive_platform.h"

namespace zv::audio::winaudio {

namespace {
Platform* g_platform = nullptr;
}

Platform& platform()
{
    return g_platform ? *g_platform : systemPlatform();
}

void setPlatform(Platform* p)
{
    g_platform = p;
}

} // namespace zv::audio::winaudio
