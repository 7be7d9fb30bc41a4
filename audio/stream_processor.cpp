/*
 * Prepares a stream in reset, then handles each block in process: input goes to the level
 * accumulators and the ring, output comes from the generator. reset must not overlap process,
 * which reads the channel counts and ring pointer without a lock. dropouts sums flagged and
 * refused blocks.
 */
#include "audio/stream_processor.h"

#include <algorithm>
#include <cmath>

namespace zv::audio {

double StreamProcessor::effectiveSampleRate(double requested)
{
    // NaN, infinity and 0.5 give 48000; 44100 passes unchanged.
    return std::isfinite(requested) && requested >= 1.0 ? requested : kDefaultSampleRate;
}

void StreamProcessor::reset(double rate, unsigned inChannels, unsigned outChannels)
{
    sampleRate = effectiveSampleRate(rate);
    inputChannels = inChannels;
    outputChannels = outChannels;
    meteredChannels.exchange(std::min(inChannels, kMaxMeteredChannels));
    for (auto& l : levels) {
        l.peak.exchange(0.0f);
        l.sumSquares.exchange(0.0);
        l.count.exchange(0);
        l.clipped.exchange(false);
    }
    generator.setSampleRate(sampleRate);
    statusCount.exchange(0);

    // unique_ptr::reset nulls the pointer before it frees the old ring.
    ring.reset();
    if (inChannels > 0) {
        // Two inputs at 48000 Hz ask for 192000 samples; the ring rounds that to 262144.
        const auto framesFor2s = static_cast<std::size_t>(2.0 * sampleRate);
        ring = std::make_unique<SpscRingBuffer>(static_cast<std::size_t>(inChannels) * framesFor2s);
    }
}

std::uint64_t StreamProcessor::dropouts() const
{
    // The ring is replaced only by reset, in the GUI thread, so reading the pointer here is safe.
    return statusCount.load(std::memory_order_relaxed) + (ring ? ring->droppedBlocks() : 0);
}

void StreamProcessor::process(const float* in, float* out, unsigned frames)
{
    if (in != nullptr && inputChannels > 0) {
        accumulateLevels(meteredChannels.load(), levels, in, frames, inputChannels);
        // A refused block has been metered already; dropouts counts it.
        if (ring)
            ring->write(in, static_cast<std::size_t>(frames) * inputChannels);
    }
    if (out != nullptr && outputChannels > 0)
        generator.render(out, frames, outputChannels);
}

} // namespace zv::audio
