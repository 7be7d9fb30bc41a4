#include "app/window/ring_drain.h"

#include <algorithm>

namespace zv::app {

std::size_t drainRing(zv::audio::SpscRingBuffer& ring, unsigned channels, std::vector<float>& scratch,
                      const std::function<void(const float* samples, std::size_t frames)>& feed,
                      std::chrono::steady_clock::time_point until)
{
    if (channels == 0)
        return 0;
    const std::size_t chunk = std::size_t(channels) * kDrainChunkFrames;
    if (scratch.size() < chunk)
        scratch.resize(chunk);
    std::size_t total = 0;
    // Only what waited at the start: audio arriving while the screens work
    // waits for the next drain, so a drain ends even when the analysis is
    // slower than the audio (the ring then overflows, and that is counted).
    std::size_t budget = ring.readAvailable();
    for (;;) {
        // The producer writes whole blocks, so what waits is whole frames;
        // the rounding only guards a chunk against a partial one.
        const std::size_t waiting = std::min(budget, ring.readAvailable());
        const std::size_t want = std::min(chunk, waiting - waiting % channels);
        if (want == 0)
            break;
        const std::size_t n = ring.read(scratch.data(), want);
        if (n == 0)
            break;
        budget -= n;
        const std::size_t frames = n / channels;
        feed(scratch.data(), frames);
        total += frames;
        if (std::chrono::steady_clock::now() >= until)
            break;
    }
    return total;
}

} // namespace zv::app
