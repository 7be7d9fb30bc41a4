/*
 * Copies chosen channels of interleaved audio into one buffer each until a set number of frames is
 * in. begin opens a run, record fills it chunk by chunk, and end closes it and hands the buffers
 * back. The dropout counts taken at both ends show whether audio was lost in between.
 */
#include "app/impulse/impulse_recording.h"

#include "audio/stream_processor.h"

#include <algorithm>
#include <utility>

namespace zv::app {

void ImpulseRecording::begin(std::vector<int> list, int count, std::size_t frames,
                             std::vector<std::vector<float>> reserved)
{
    inputs = std::move(list);
    channelCount = count;
    length = frames;
    captured = 0;
    // record appends, so the reserved buffers should bring capacity but no samples.
    captures = std::move(reserved);
    // One buffer per input, however many were reserved, because record indexes both lists alike.
    captures.resize(inputs.size());
    complete = false;
    active = true;
    dropoutsAtStart = dropoutsAtEnd = dropoutsNow();
}

std::vector<std::vector<float>> ImpulseRecording::end()
{
    active = false;
    complete = false;
    captured = 0;
    return std::exchange(captures, {});
}

void ImpulseRecording::record(const float* interleaved, std::size_t frames)
{
    if (!active || complete || channelCount <= 0 || !interleaved)
        return;
    // The last chunk is cut to fit: with 900 of 1000 frames in, a chunk of 256 adds 100.
    const std::size_t n = std::min(length - captured, frames);
    const std::size_t stride = std::size_t(channelCount);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const int input = inputs[i];
        // An input the stream does not have leaves its capture without new samples, while the
        // frame count still advances.
        if (input < 0 || input >= channelCount)
            continue;
        std::vector<float>& to = captures[i];
        const float* p = interleaved + input;
        for (std::size_t j = 0; j < n; ++j, p += stride)
            to.push_back(*p);
    }
    captured += n;
    if (captured >= length) {
        // Taken with the last frame: a loss after it does not touch the recording.
        if (n > 0)
            dropoutsAtEnd = dropoutsNow();
        complete = true;
    }
}

std::uint64_t ImpulseRecording::dropoutsNow() const
{
    return dropoutSource ? dropoutSource->dropouts() : 0;
}

} // namespace zv::app
