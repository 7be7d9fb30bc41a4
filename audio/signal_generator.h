#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace zv::audio {

enum GeneratorSignal : int {
    PinkNoise = 0,
    WhiteNoise = 1,
    SineWave = 2,
};

// Test signal for the outputs: pink noise, white noise or a sine, ramped in and
// out, on the outputs selected by a 64-bit mask; and one-shot playback of a
// caller-owned mono buffer that pre-empts the continuous signal and can be
// aborted with a short fade.
//
// Levels are dBFS of a full-scale sine: at one setting all three signals have
// the RMS 10^(level/20)/sqrt(2).
//
// Threads: the GUI writes the public atomics below (signal, outputMask,
// running and oneShotAbort by exchange; level and frequency through their
// setters) and calls playOnce; the audio thread calls render. No lock.
class SignalGenerator {
public:
    static constexpr float kMinLevelDb = -90.0f;
    static constexpr float kMaxLevelDb = 0.0f;
    static constexpr float kMinFrequency = 1.0f;
    static constexpr float kMaxFrequency = 96000.0f;
    static constexpr float kPinkCapDb = -10.0f;
    static constexpr float kWhiteCapDb = -2.0f;
    static constexpr float kRampUpDbPerSecond = 40.0f;
    static constexpr float kRampDownDbPerSecond = 120.0f;
    static constexpr double kAbortFadeSeconds = 0.005;
    static constexpr unsigned kMaxOutputs = 64;

    SignalGenerator();

    SignalGenerator(const SignalGenerator&) = delete;
    SignalGenerator& operator=(const SignalGenerator&) = delete;

    // Only while no stream runs; ignored unless finite and > 0.
    void setSampleRate(double hz);
    double sampleRate() const { return sampleRate_; }

    // Clamped to [1, 96000] Hz.
    void setFrequency(float hz);
    // Clamped to [-90, 0] dBFS.
    void setLevel(float dbfs);

    // GUI thread. Refused (false, nothing changed) while a one-shot is pending
    // or playing, or for a null or empty buffer. The buffer is not copied: the
    // caller keeps it alive and unchanged while oneShotBusy is true.
    bool playOnce(const float* samples, std::size_t count);

    // Audio thread: fills the interleaved block (frames x channels), zeroing
    // it first. Channels 64 and above always stay silent.
    void render(float* out, unsigned frames, unsigned channels);

    // Next unit-RMS pink noise sample (audio thread).
    float nextPink();

    std::atomic<int> signal{PinkNoise};
    std::atomic<float> levelDb{-40.0f};
    std::atomic<float> frequency{1000.0f};
    std::atomic<std::uint64_t> outputMask{3};
    std::atomic<bool> running{false};
    std::atomic<bool> oneShotBusy{false};
    std::atomic<bool> oneShotAbort{false};

private:
    float nextWhite();
    void renderOneShot(float* out, unsigned frames, unsigned channels, const unsigned* outs, unsigned outCount);

    double sampleRate_ = 48000.0;

    // Written by playOnce only while oneShotBusy is false; published to the
    // audio thread by the increment of oneShotRequests_.
    const float* oneShotSamples_ = nullptr;
    std::size_t oneShotLength_ = 0;
    std::atomic<std::uint32_t> oneShotRequests_{0};

    // Audio thread only.
    std::uint32_t seenRequests_ = 0;
    bool playingOneShot_ = false;
    std::size_t oneShotPosition_ = 0;
    std::size_t fadeRemaining_ = 0;
    float gainDb_ = kMinLevelDb;
    double sinePhase_ = 0.0;
    std::uint32_t noiseState_ = 0x12345678u;
    float pink_[7] = {};
    float pinkScale_ = 1.0f;
};

} // namespace zv::audio
