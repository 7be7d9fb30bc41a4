#pragma once

#include "audio/spsc_ring_buffer.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

namespace zv::app {

// The tick's largest chunk: screens get contiguous interleaved blocks of at most this many frames.
inline constexpr std::size_t kDrainChunkFrames = 4096;

// Empties the ring of what waits at the call into the screens: whole frames of `channels` floats in
// chunks of at most kDrainChunkFrames, each handed to feed(samples, frames)
// while the ring keeps the rest. scratch grows once to channels x 4096 floats
// and is reused. Returns the frames drained. GUI thread (the ring's consumer).
// Past `until` no further chunk starts: a tick whose screens are slower than
// the audio returns to the window, and the rest waits for the next one.
std::size_t drainRing(zv::audio::SpscRingBuffer& ring, unsigned channels, std::vector<float>& scratch,
                      const std::function<void(const float* samples, std::size_t frames)>& feed,
                      std::chrono::steady_clock::time_point until = std::chrono::steady_clock::time_point::max());

} // namespace zv::app
