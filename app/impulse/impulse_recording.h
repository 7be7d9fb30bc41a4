#pragma once

// The recording of one measurement run: what the input analysis writes and
// the screen reads. Widget-free; the panel keeps it under its lock, so a run's
// start, stop and hand-over fall between two chunks of audio.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zv::audio {
class StreamProcessor;
}

namespace zv::app {

struct ImpulseRecording {
    // Starts a run: every frame from the next chunk on belongs to it alone.
    void begin(std::vector<int> inputs, int channelCount, std::size_t length,
               std::vector<std::vector<float>> reserved);
    // Ends the run; what it recorded is handed back, to be freed outside the lock.
    std::vector<std::vector<float>> end();
    // Records one chunk of interleaved frames while a run is not yet complete.
    void record(const float* interleaved, std::size_t frames);
    // The engine's dropout count now (0 without a source). StreamProcessor::dropouts reads
    // atomics and the ring's pointer, which the engine's start replaces: no chunk may be
    // recorded while the engine starts unless the source was detached first.
    std::uint64_t dropoutsNow() const;

    bool active = false;   // a run records
    bool complete = false; // every frame is in: the finish is due (pending for the screen)
    std::vector<int> inputs; // the input of each capture
    int channelCount = 0;
    std::vector<std::vector<float>> captures;
    std::size_t length = 0;   // frames to record
    std::size_t captured = 0; // frames recorded so far
    const zv::audio::StreamProcessor* dropoutSource = nullptr; // not owned
    std::uint64_t dropoutsAtStart = 0; // the engine's count when the run began
    std::uint64_t dropoutsAtEnd = 0;   // ... and when its last frame arrived
};

} // namespace zv::app
