#pragma once

#include <memory>
#include <string>
#include <vector>

// One thin seam between RtAudio and the rest of the audio layer. It gives the
// engine and the device lists the shape they want (errors as return values
// and one error handler, device ids as indices on one host) and lets tests
// script what no real server can produce.

namespace zv::audio {

// How bad a reported problem is.
enum class RtErrorKind {
    NoError,
    Warning,
    DeviceDisconnect,
    Failure,
};

// Receives every problem a host reports: exceptions caught around its calls
// (on the calling thread) and errors raised while a stream runs (on
// RtAudio's or the driver's thread).
using RtErrorHandler = void (*)(void* context, RtErrorKind kind, const std::string& message);

// Same shape as RtAudio's stream callback (32-bit float, interleaved).
using RtStreamCallback = int (*)(void* output, void* input, unsigned frames, double streamTime, unsigned status,
                                 void* userData);

struct RtApiEntry {
    std::string id;          // RtAudio's short name: "jack", "pulse", "alsa", ...
    std::string displayName; // RtAudio's display name
    bool isDummy = false;
};

struct RtDeviceInfo {
    unsigned id = 0; // index on the host that produced it
    std::string name;
    unsigned inputChannels = 0;
    unsigned outputChannels = 0;
    std::vector<unsigned> sampleRates;
    unsigned preferredSampleRate = 0;
    bool isDefaultInput = false;
    bool isDefaultOutput = false;
};

struct RtStreamSide {
    unsigned deviceId = 0;
    unsigned channels = 0;
    unsigned firstChannel = 0;
};

struct RtStreamOptions {
    bool realtime = true;
    unsigned numberOfBuffers = 0;
    std::string streamName;
    int priority = 0;
};

// One RtAudio object for one audio system. Every call catches what RtAudio
// throws and hands it to the error handler; none throws. RtAudio's host runs
// every call that can block on the server with a bound (5 s for listing,
// opening and starting, 1 s for stopping, closing and destruction); a call
// that overruns leaves the object to its thread, fails every later call and
// never again reaches the handler or the stream callback.
class RtHost {
public:
    virtual ~RtHost() = default;

    virtual unsigned deviceCount() = 0;
    virtual bool deviceInfo(unsigned index, RtDeviceInfo* info) = 0;

    // bufferFrames is written back with the size the system chose.
    virtual bool openStream(const RtStreamSide* output, const RtStreamSide* input, unsigned sampleRate,
                            unsigned* bufferFrames, RtStreamCallback callback, void* userData,
                            const RtStreamOptions& options) = 0;
    virtual bool startStream() = 0;
    // Both are no-ops unless the stream is running / open.
    virtual void stopStream() = 0;
    virtual void closeStream() = 0;
    virtual bool isStreamOpen() const = 0;
    virtual bool isStreamRunning() const = 0;
    virtual unsigned streamSampleRate() = 0;
    // A call was given up after its bound: the system does not answer, and
    // this host does nothing more.
    virtual bool gaveUp() const = 0;
};

// The audio systems compiled into RtAudio and a way to open a host for one.
class RtProvider {
public:
    virtual ~RtProvider() = default;

    // In RtAudio's order, the dummy API included (marked).
    virtual std::vector<RtApiEntry> compiledApis() = 0;

    // A host for a compiled API id, or null when that API is not compiled in
    // (RtAudio 5 would quietly fall back to another one). Warnings are off.
    virtual std::unique_ptr<RtHost> createHost(const std::string& apiId, RtErrorHandler handler, void* context) = 0;
};

// The provider in use: RtAudio itself unless a test set another.
RtProvider& rtProvider();
// Null restores RtAudio. Not owned; GUI thread, while no stream runs.
void setRtProvider(RtProvider* provider);

} // namespace zv::audio
