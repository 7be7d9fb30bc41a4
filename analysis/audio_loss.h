#pragma once

// Input audio that never reached the analysis, as the measurements that span
// it carry it: what the input ring had no room for (as time and as blocks),
// and the blocks the audio interface itself flagged (xruns, underruns), whose
// length the driver does not tell.

#include <cstdint>

namespace zv::analysis {

struct AudioLoss {
    double ms = 0.0;                // length of the input blocks the ring refused
    std::uint64_t blocks = 0;       // those blocks
    std::uint64_t driverBlocks = 0; // blocks the audio interface flagged

    bool any() const { return ms > 0.0 || blocks > 0 || driverBlocks > 0; }

    // What was lost after `earlier` when this is a later reading of the same
    // running count; a count that went back (a new stream) reads as all new.
    AudioLoss since(const AudioLoss& earlier) const
    {
        AudioLoss d;
        const bool restarted = blocks < earlier.blocks || driverBlocks < earlier.driverBlocks;
        const AudioLoss base = restarted ? AudioLoss{} : earlier;
        d.blocks = blocks - base.blocks;
        d.driverBlocks = driverBlocks - base.driverBlocks;
        d.ms = d.blocks > 0 && ms > base.ms ? ms - base.ms : 0.0;
        return d;
    }

    AudioLoss& operator+=(const AudioLoss& o)
    {
        ms += o.ms;
        blocks += o.blocks;
        driverBlocks += o.driverBlocks;
        return *this;
    }

    bool operator==(const AudioLoss&) const = default;
};

} // namespace zv::analysis
