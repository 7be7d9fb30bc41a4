#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the exclusive-mode backend needs of the Windows audio services, behind
// a small interface of our own: endpoints, audio clients, capture and render
// clients, events and the thread set-up. Results are plain integer codes with
// the Windows values, so the error texts and the retry logic stay ours and
// portable. Where the services do not exist (here) the system implementation
// cannot create an enumerator and nothing is ever opened.

namespace zv::audio::winaudio {

// A Windows result code: negative is a failure.
using HResult = std::int32_t;

constexpr HResult code(std::uint32_t bits)
{
    return static_cast<HResult>(bits);
}
constexpr bool succeeded(HResult c)
{
    return c >= 0;
}
constexpr bool failed(HResult c)
{
    return c < 0;
}

inline constexpr HResult kOk = 0;
inline constexpr HResult kFalse = 1; // success, but "not quite" (e.g. COM was already initialised)
inline constexpr HResult kNotImplemented = code(0x80004001);
inline constexpr HResult kFail = code(0x80004005);
inline constexpr HResult kClassNotRegistered = code(0x80040154);
inline constexpr HResult kChangedMode = code(0x80010106); // COM initialised in the other mode

inline constexpr HResult kDeviceInvalidated = code(0x88890004);
inline constexpr HResult kUnsupportedFormat = code(0x88890008);
inline constexpr HResult kDeviceInUse = code(0x8889000A);
inline constexpr HResult kExclusiveModeNotAllowed = code(0x8889000E);
inline constexpr HResult kEndpointCreateFailed = code(0x8889000F);
inline constexpr HResult kBufferSizeNotAligned = code(0x88890019);

// Flags of a capture packet and of a released render buffer.
inline constexpr std::uint32_t kBufferDataDiscontinuity = 1;
inline constexpr std::uint32_t kBufferSilent = 2;

// Wave format tags.
inline constexpr std::uint16_t kFormatPcm = 1;
inline constexpr std::uint16_t kFormatIeeeFloat = 3;
inline constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// A sub-format identifier in its in-memory byte order.
using Guid = std::array<std::uint8_t, 16>;
inline constexpr Guid kSubtypePcm{0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                  0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
inline constexpr Guid kSubtypeIeeeFloat{0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                        0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// An extensible wave format, field by field (the platform lays it out).
struct WaveFormat {
    std::uint16_t formatTag = kFormatExtensible;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSecond = 0;
    std::uint32_t averageBytesPerSecond = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t extraSize = 22;
    std::uint16_t validBitsPerSample = 0;
    std::uint32_t channelMask = 0;
    Guid subFormat = kSubtypePcm;

    bool operator==(const WaveFormat&) const = default;
};

enum class DataFlow { Capture, Render };
enum class ComMode { SingleThreaded, MultiThreaded };

// Result of Platform::waitForAny besides the index of the signalled event.
inline constexpr int kWaitTimeout = -1;
inline constexpr int kWaitFailed = -2;

class Event {
public:
    virtual ~Event() = default;
    virtual void set() = 0;
};

class CaptureClient {
public:
    virtual ~CaptureClient() = default;
    virtual HResult nextPacketSize(std::uint32_t* frames) = 0;
    virtual HResult getBuffer(std::uint8_t** data, std::uint32_t* frames, std::uint32_t* flags) = 0;
    virtual HResult releaseBuffer(std::uint32_t frames) = 0;
};

class RenderClient {
public:
    virtual ~RenderClient() = default;
    virtual HResult getBuffer(std::uint32_t frames, std::uint8_t** data) = 0;
    virtual HResult releaseBuffer(std::uint32_t frames, std::uint32_t flags) = 0;
};

// Durations are in 100-ns units.
class AudioClient {
public:
    virtual ~AudioClient() = default;
    // Exclusive mode, no closest match: only kOk means accepted.
    virtual HResult isFormatSupported(const WaveFormat& format) = 0;
    // The shared-mode mix format as the bytes of a wave format.
    virtual HResult mixFormat(std::vector<std::uint8_t>* bytes) = 0;
    virtual HResult devicePeriod(std::int64_t* defaultPeriod, std::int64_t* minimumPeriod) = 0;
    // Exclusive, event driven.
    virtual HResult initialize(std::int64_t bufferDuration, std::int64_t periodicity, const WaveFormat& format) = 0;
    virtual HResult bufferSize(std::uint32_t* frames) = 0;
    // The event stays owned by the caller and must outlive the client.
    virtual HResult setEventHandle(Event& event) = 0;
    virtual HResult captureService(std::unique_ptr<CaptureClient>* out) = 0;
    virtual HResult renderService(std::unique_ptr<RenderClient>* out) = 0;
    virtual HResult start() = 0;
    virtual HResult stop() = 0;
};

// One endpoint. Texts are UTF-8.
class Device {
public:
    virtual ~Device() = default;
    virtual HResult id(std::string* out) = 0;
    virtual HResult friendlyName(std::string* out) = 0;
    // The engine's own device format as the bytes of a wave format.
    virtual HResult deviceFormat(std::vector<std::uint8_t>* bytes) = 0;
    virtual HResult activateAudioClient(std::unique_ptr<AudioClient>* out) = 0;
    // The device id of the adapter this endpoint's connector leads to, as
    // the topology gives it (not normalised).
    virtual HResult adapterDeviceId(std::string* out) = 0;
};

class Enumerator {
public:
    virtual ~Enumerator() = default;
    // Console role.
    virtual HResult defaultEndpoint(DataFlow flow, std::unique_ptr<Device>* out) = 0;
    // Active endpoints only, in the platform's order.
    virtual HResult activeEndpoints(DataFlow flow, std::vector<std::unique_ptr<Device>>* out) = 0;
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual HResult createEnumerator(std::unique_ptr<Enumerator>* out) = 0;
    virtual HResult createEvent(bool manualReset, std::unique_ptr<Event>* out) = 0;
    // The index of the first signalled event in list order, kWaitTimeout or
    // kWaitFailed. Auto-reset events are reset by the wake they cause.
    virtual int waitForAny(Event* const* events, unsigned count, unsigned timeoutMs) = 0;

    // Per-thread set-up; use the scopes below rather than these.
    virtual HResult initializeCom(ComMode mode) = 0;
    virtual void uninitializeCom() = 0;
    // A handle for the thread's scheduling class, 0 when it could not be joined.
    virtual std::uintptr_t joinThreadClass(const char* task) = 0;
    virtual void revertThreadClass(std::uintptr_t handle) = 0;
};

// The implementation in use: the system's unless a test set another.
Platform& platform();
// Null restores the system's. Not owned; GUI thread, while no stream runs.
void setPlatform(Platform* p);
// The system's implementation (here one without Windows audio).
Platform& systemPlatform();

// COM for the current thread while in scope; uninitialised at the end only
// when this initialisation succeeded or COM already ran in that mode.
class ComScope {
public:
    ComScope(Platform& p, ComMode mode) : platform_(p), result_(p.initializeCom(mode)) {}
    ~ComScope()
    {
        if (succeeded(result_))
            platform_.uninitializeCom();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    HResult result() const { return result_; }

private:
    Platform& platform_;
    HResult result_;
};

// The thread's scheduling class (e.g. "Pro Audio") while in scope.
class ThreadClassScope {
public:
    ThreadClassScope(Platform& p, const char* task) : platform_(p), handle_(p.joinThreadClass(task)) {}
    ~ThreadClassScope()
    {
        if (handle_ != 0)
            platform_.revertThreadClass(handle_);
    }
    ThreadClassScope(const ThreadClassScope&) = delete;
    ThreadClassScope& operator=(const ThreadClassScope&) = delete;

private:
    Platform& platform_;
    std::uintptr_t handle_;
};

} // namespace zv::audio::winaudio
