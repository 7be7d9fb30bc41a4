#pragma once

// What the SPL calibration dialog meters: one input's 100 ms block sums,
// widget-free, so the input analysis can run it on a thread of its own while
// the dialog reads it under its lock.

#include "analysis/level_meter.h"

#include <cstddef>
#include <cstdint>
#include <deque>

namespace zv::app {

struct SplCalibrationMeter {
    // Block sums kept: 10 s of 0.1 s blocks.
    static constexpr std::size_t kMaxBlocks = 100;

    // The rate (finite and positive) sets the block length.
    void configure(double sampleRate);
    // Starts again on `input` (-1: none).
    void restart(int input);
    // Meters the chosen input of a chunk of interleaved frames.
    void process(const float* interleaved, std::size_t frames, int channels);

    int input = -1;
    zv::analysis::ChannelMeter meter;
    std::deque<zv::analysis::MeterBlock> history;
    std::uint64_t blockFill = 0;
    std::uint64_t blockLength = 4800;
    bool receiving = false; // the input was in a stream since the dialog opened
    // Pending for the dialog: something changed since it last took the state, and
    // the history in particular.
    bool changed = false;
    bool newBlocks = false;
};

} // namespace zv::app
