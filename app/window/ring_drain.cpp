#include "app/window/ring_drain.h"

#include <algorithm>

namespace zv::app {

std::size_t drainRing(zv::audio::SpscRingBuffer& ring, unsigned channels, std::vector<float>& scratch,
                      const std::function<void(const float* samples, std::size_t frames)>& feed)
{
    if (channels == 0)
        return 0;
    const std::size_t chunk = std::size_t(channels) * kDrainChunkFrames;
    if (scratch.size() < chunk)
        scratch.resize(chunk);
    std::size_t total = 0;
    for (;;) {
        // The producer writes whole blocks, so what waits is whole frames;
        // the rounding only guards a chunk against a partial one.
        const std::size_t waiting = ring.readAvailable();
        const std::size_t want = std::min(chunk, waiting - waiting % channels);
        if (want == 0)
            break;
        const std::size_t n = ring.read(scratch.data(), want);
        if (n == 0)
            break;
        const std::size_t frames = n / channels;
        feed(scratch.data(), frames);
        total += frames;
    }
    return total;
}

} // namespace zv::app
