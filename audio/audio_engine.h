#pragma once

#include "audio/asio_host.h"
#include "audio/audio_system.h"
#include "audio/exclusive_stream.h"
#include "audio/rt_host.h"
#include "audio/stream_processor.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace zv::audio {

// Owns the one full-duplex stream of the program and the processor its
// blocks go through; records what the stream really got and turns failures
// into a start result, an error text and an error flag the GUI polls.
//
// GUI thread: start, stop, isRunning and the readers of the public state.
// Audio thread: rtAudioCallback. Errors arrive on any thread.
class AudioEngine {
public:
    // A started stream without a callback for this long counts as dead.
    static constexpr std::chrono::milliseconds kStallLimit{3000};
    static constexpr unsigned kMaxChannels = 64;

    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // On OpenFailed and NotAnswering the reason goes to *error (when not
    // null); other results leave it untouched.
    StartError start(const StreamRequest& request, std::string* error);
    StartError startExclusive(const StreamRequest& request, std::string* error);
    // Ends any stream; safe when nothing runs.
    void stop();

    // True from a successful start until stop, also after the stream died
    // underneath (then errorFlag has been raised), so the GUI sees the flag.
    bool isRunning();
    // Whether the started stream is still alive: open, running and called
    // back within kStallLimit. A dead stream raises errorFlag once.
    bool checkAlive();

    static int rtAudioCallback(void* output, void* input, unsigned frames, double streamTime, unsigned status,
                               void* userData);
    void onRtAudioError(RtErrorKind kind, const std::string& message);
    // The exclusive stream's callback; its I/O thread.
    static void exclusiveCallback(const float* input, float* output, unsigned frames, bool status, void* userData);

    StreamProcessor processor;
    unsigned actualSampleRate = 0;
    unsigned actualBufferFrames = 0;
    unsigned actualInputChannels = 0;
    unsigned actualOutputChannels = 0;
    // The stream failed while running; the GUI takes it by exchange with false.
    std::atomic<bool> errorFlag{false};
    // The last message the audio system reported (plain text, outside input).
    std::string lastError;
    // The thread that reported an ASIO device disconnect; stop waits for it.
    std::atomic<ThreadWaiter::Handle> asioReportThread{nullptr};
    bool isAsio = false;

private:
    static void errorHandler(void* context, RtErrorKind kind, const std::string& message);
    StartError fail(std::string* error);
    StartError notAnswering(const std::string& api, std::string* error);
    StartError startRt(const StreamRequest& request, std::string* error);
    bool devicesListed(const StreamRequest& request);

    std::unique_ptr<RtHost> rtAudio_;
    std::unique_ptr<ExclusiveStream> exclusive_;
    // The processor matches the exclusive stream's channel counts. Until then
    // (the stream may be reopened with other counts) its blocks are skipped,
    // or the processor would run past the stream's buffers.
    std::atomic<bool> exclusiveReady_{false};
    std::string apiId_;
    // Liveness: the audio thread counts callbacks; the GUI notes when it last saw the count move.
    std::atomic<std::uint64_t> callbacks_{0};
    bool started_ = false;
    bool lost_ = false;
    std::uint64_t seenCallbacks_ = 0;
    std::chrono::steady_clock::time_point lastProgress_{};
};

} // namespace zv::audio
