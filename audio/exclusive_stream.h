#pragma once

#include "audio/exclusive_format.h"
#include "audio/exclusive_platform.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace zv::audio {

// A full-duplex stream over Windows audio in exclusive, event-driven mode: a
// capture endpoint and a render endpoint, each at the device's own sample
// format, converted to and from interleaved 32-bit float. One I/O thread
// drives the callback from the capture side and feeds the render side
// through a small FIFO; a lost device raises the lost flag.
//
// start, stop and the accessors run on the GUI thread; the callback runs on
// the I/O thread.
class ExclusiveStream {
public:
    // input is null without capture, output null without render; status is
    // true when samples were lost or a gap occurred since the last call.
    using Callback = void (*)(const float* input, float* output, unsigned frames, bool status, void* user);

    // How long the I/O thread waits for an event, and how many waits in a
    // row may pass without one before the device counts as lost.
    static constexpr unsigned kWaitTimeoutMs = 1000;
    static constexpr unsigned kTimeoutsForLoss = 3;

    explicit ExclusiveStream(winaudio::Platform& platform = winaudio::platform());
    ~ExclusiveStream();
    ExclusiveStream(ExclusiveStream&&) noexcept;
    ExclusiveStream& operator=(ExclusiveStream&&) noexcept;

    // An empty name leaves that side out (not both). On false *error (when
    // not null) says why and nothing stays open.
    bool start(const std::string& captureName, const std::string& renderName, unsigned sampleRate,
               unsigned bufferFrames, unsigned channelLimit, Callback callback, void* user,
               std::atomic<bool>* lostFlag, std::string* error);
    // Ends the thread and releases the endpoints; safe to call repeatedly.
    void stop();

    unsigned sampleRate() const;
    unsigned inputChannels() const;
    unsigned outputChannels() const;
    unsigned bufferFrames() const;
    // True from a successful start until stop, also after the device was lost.
    bool isRunning() const;

private:
    struct Endpoint {
        std::unique_ptr<winaudio::AudioClient> client;
        std::unique_ptr<winaudio::CaptureClient> captureClient;
        std::unique_ptr<winaudio::RenderClient> renderClient;
        std::unique_ptr<winaudio::Event> event;
        winaudio::WaveFormat format{};
        SampleFormat sampleFormat{};
        unsigned deviceChannels = 0;
        unsigned channels = 0;
        unsigned bufferFrames = 0;
    };

    struct State {
        explicit State(winaudio::Platform& p) : platform(p) {}
        winaudio::Platform& platform;
        Endpoint capture;
        Endpoint render;
        bool hasCapture = false;
        bool hasRender = false;
        unsigned sampleRate = 0;
        Callback callback = nullptr;
        void* user = nullptr;
        std::atomic<bool>* lostFlag = nullptr;
        std::unique_ptr<winaudio::Event> stopEvent;
        std::thread thread;
        std::atomic<bool> running{false};
        std::vector<float> captureBuffer;
        std::vector<float> renderBuffer;
        std::vector<float> fifo;
        std::size_t fifoCapacity = 0;
        std::size_t fifoRead = 0;
        std::size_t fifoCount = 0;
        bool fifoWritten = false;
    };

    bool openEndpoint(winaudio::Device& device, Endpoint& endpoint, bool isCapture, unsigned bufferFrames,
                      unsigned channelLimit, std::string* error);
    void release();
    static void run(State& s);
    // Appends frames of render.channels samples to the FIFO, dropping the
    // oldest frames when it is full; true when it had to drop some.
    static bool pushFifo(State& s, const float* frames, std::size_t count);

    std::unique_ptr<State> state_;
};

} // namespace zv::audio
