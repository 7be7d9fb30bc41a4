/*
 * Cuts one channel of an interleaved stream into blocks of a tenth of a second and queues their
 * sums, flagging news for a reader. Nothing here locks, so the caller must keep process() and the
 * reader apart.
 */
#include "app/mics/spl_calibration_meter.h"

#include <algorithm>

namespace zv::app {

void SplCalibrationMeter::configure(double sampleRate)
{
    // At least 1, since process() would never advance with a length of 0.
    blockLength = std::max<std::uint64_t>(1, static_cast<std::uint64_t>(sampleRate * 0.1));
    meter.setSampleRate(sampleRate);
    changed = true;
}

void SplCalibrationMeter::restart(int channel)
{
    input = channel;
    meter.reset();
    history.clear();
    blockFill = 0;
    changed = true;
    newBlocks = true;
}

void SplCalibrationMeter::process(const float* interleaved, std::size_t frames, int channels)
{
    if (input < 0 || channels <= 0 || !interleaved || input >= channels)
        return;
    receiving = true;
    changed = true;
    std::size_t done = 0;
    while (done < frames) {
        // With blockLength 4800 and blockFill 4000, 2000 frames are metered as 800, then 1200.
        const std::size_t n = std::min<std::size_t>(blockLength - blockFill, frames - done);
        meter.process(interleaved + done * static_cast<std::size_t>(channels) + input, n,
                      static_cast<std::size_t>(channels));
        blockFill += n;
        done += n;
        if (blockFill >= blockLength) {
            history.push_back(meter.takeBlock());
            if (history.size() > kMaxBlocks)
                history.pop_front();
            blockFill = 0;
            newBlocks = true;
        }
    }
}

} // namespace zv::app
