#pragma once
// The engine's pink noise wired back on the shared JACK dummy server, and a
// pump that drains the ring into the screens as the main window's tick does.

#include "audio/audio_engine.h"
#include "audio/test_engine_jack.h"

#include <QCoreApplication>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace zv::test {

inline void startPinkNoise(audio::AudioEngine& engine, float levelDb = -20.0f)
{
    audio::SignalGenerator& gen = engine.processor.generator;
    gen.signal.exchange(audio::PinkNoise);
    gen.setLevel(levelDb);
    gen.outputMask.exchange(1);
    gen.running.exchange(true);
}

// OUT1 to each of the inputs, on the server JACK_DEFAULT_SERVER names.
inline bool wireOut1To(std::initializer_list<int> inputs)
{
    for (const int i : inputs) {
        if (!run("jack_connect 'Orvane:outport 0' 'Orvane:inport " + std::to_string(i) + "'"))
            return false;
    }
    return true;
}

// Feeds `seconds` of audio in chunks of at most 4096 frames to `feed`.
template <typename Feed>
void pumpSeconds(audio::AudioEngine& engine, double seconds, Feed feed)
{
    const unsigned channels = engine.processor.inputChannels;
    std::vector<float> chunk(4096 * channels);
    const auto wanted = static_cast<std::size_t>(seconds * engine.actualSampleRate);
    std::size_t got = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (got < wanted && std::chrono::steady_clock::now() < deadline) {
        std::size_t n;
        while ((n = engine.processor.ring->read(chunk.data(), chunk.size())) > 0) {
            feed(chunk.data(), n / channels);
            got += n / channels;
        }
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace zv::test
