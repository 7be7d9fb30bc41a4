#pragma once

#include "audio/level_accumulator.h"
#include "audio/signal_generator.h"
#include "audio/spsc_ring_buffer.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace zv::audio {

// The real-time half of the audio engine. For every full-duplex block, on the
// audio thread: meter each input, queue the interleaved input block for the
// GUI, render the generator into the output. The GUI thread shares only
// atomics with it (accumulators, ring indices, status counter, generator
// parameters); process never allocates, locks or blocks.
//
// Samples are interleaved 32-bit floats: channel c of frame f in a block of n
// channels is element f * n + c.
class StreamProcessor {
public:
    static constexpr double kDefaultSampleRate = 48000.0;

    StreamProcessor() = default;
    StreamProcessor(const StreamProcessor&) = delete;
    StreamProcessor& operator=(const StreamProcessor&) = delete;

    // GUI thread, while no stream runs. Clears the accumulators and the status
    // counter, passes the rate to the generator and replaces the ring by one
    // holding at least 2 s of input (none without inputs).
    // A sample rate that is not a finite number of at least 1 Hz (0 included)
    // stands for an unknown rate and is taken as 48000 Hz, so the ring is never
    // asked for zero capacity.
    void reset(double sampleRate, unsigned inputChannels, unsigned outputChannels);

    // Audio thread. in holds frames x inputChannels samples or is null; out
    // holds frames x outputChannels samples or is null (then left untouched).
    // An input block that does not fit the ring is dropped whole.
    void process(const float* in, float* out, unsigned frames);

    // GUI thread: the dropouts of this stream so far, blocks the driver
    // flagged (xruns, output underruns) and input blocks the ring refused. It
    // only grows while the stream runs; reset starts it again at 0.
    std::uint64_t dropouts() const;

    // The rate reset applies for a requested one (see reset).
    static double effectiveSampleRate(double requested);

    double sampleRate = kDefaultSampleRate;
    unsigned inputChannels = 0;
    unsigned outputChannels = 0;
    // min(inputChannels, 64); written only by reset.
    std::atomic<unsigned> meteredChannels{0};
    LevelAccumulators levels;
    SignalGenerator generator;
    // Blocks delivered with a driver status flag; the engine's callbacks add to it.
    std::atomic<std::uint64_t> statusCount{0};
    // Input ring; null while there are no inputs.
    std::unique_ptr<SpscRingBuffer> ring;
};

} // namespace zv::audio
