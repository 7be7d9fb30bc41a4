#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace zv::audio {

// Inputs beyond this are neither metered nor given a generator output.
inline constexpr unsigned kMaxMeteredChannels = 64;

// What the GUI takes from one accumulator: linear values since its last take.
struct LevelSnapshot {
    float peak = 0.0f;
    float rms = 0.0f;
    bool clipped = false;
};

// Per-input block statistics, added by the audio thread and taken (exchanged
// with zero) by the GUI thread. No lock: every field is atomic on its own.
struct LevelAccumulator {
    std::atomic<float> peak{0.0f};
    std::atomic<double> sumSquares{0.0};
    std::atomic<std::uint32_t> count{0};
    std::atomic<bool> clipped{false};

    // GUI thread. The four exchanges are separate, so a block landing between
    // them is split over two consecutive readings; nothing is lost.
    LevelSnapshot take();

    // Audio thread: merges one block's peak, sum of squares and frame count.
    void add(float blockPeak, double blockEnergy, std::uint32_t frames);

    // A block peak at or above this marks the input as clipped.
    static constexpr float kClipThreshold = 0.999f;
};

static_assert(std::atomic<float>::is_always_lock_free);
static_assert(std::atomic<double>::is_always_lock_free);

using LevelAccumulators = std::array<LevelAccumulator, kMaxMeteredChannels>;

// Audio thread: meters min(meteredChannels, channels, 64) channels of one
// interleaved block (frames x channels floats) into levels.
void accumulateLevels(unsigned meteredChannels, LevelAccumulators& levels, const float* in, unsigned frames,
                      unsigned channels);

} // namespace zv::audio
