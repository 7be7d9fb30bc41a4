/*
 * Meters interleaved audio blocks. accumulateLevels gathers the peak and energy of each metered
 * channel in locals, then merges them with one add per channel. take swaps the totals for zero and
 * turns them into a peak, an RMS and a clip flag.
 */
#include "audio/level_accumulator.h"

#include <algorithm>
#include <cmath>

namespace zv::audio {

LevelSnapshot LevelAccumulator::take()
{
    const float p = peak.exchange(0.0f);
    const double sum = sumSquares.exchange(0.0);
    const std::uint32_t n = count.exchange(0);
    const bool clip = clipped.exchange(false);
    LevelSnapshot s;
    s.peak = p;
    // No frames since the last take reads as silence instead of dividing by zero. A sum of 120
    // over 480 frames gives 0.5.
    s.rms = n > 0 ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
    s.clipped = clip;
    return s;
}

void LevelAccumulator::add(float blockPeak, double blockEnergy, std::uint32_t frames)
{
    float p = peak.load();
    // A failed exchange reloads p, so the loop ends once a peak at least as high is stored.
    while (p < blockPeak && !peak.compare_exchange_weak(p, blockPeak)) {
    }
    double s = sumSquares.load();
    while (!sumSquares.compare_exchange_weak(s, s + blockEnergy)) {
    }
    count.fetch_add(frames);
    if (blockPeak >= kClipThreshold)
        clipped.store(true);
}

void accumulateLevels(unsigned meteredChannels, LevelAccumulators& levels, const float* in, unsigned frames,
                      unsigned channels)
{
    // Bounds both the local arrays and the reads within a frame.
    const unsigned n = std::min({meteredChannels, channels, kMaxMeteredChannels});
    if (n == 0 || in == nullptr || frames == 0)
        return;
    // Frame-major pass with per-channel locals: one sweep through the block.
    float peaks[kMaxMeteredChannels] = {};
    double energies[kMaxMeteredChannels] = {};
    for (unsigned f = 0; f < frames; ++f) {
        // The stride is the full channel count, even when fewer are metered.
        const float* frame = in + static_cast<std::size_t>(f) * channels;
        for (unsigned c = 0; c < n; ++c) {
            const float v = frame[c];
            peaks[c] = std::max(peaks[c], std::fabs(v));
            const double d = v;
            energies[c] += d * d;
        }
    }
    for (unsigned c = 0; c < n; ++c)
        levels[c].add(peaks[c], energies[c], frames);
}

} // namespace zv::audio
