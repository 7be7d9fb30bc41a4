/*
 * Implements the platform interface behind the exclusive-mode backend. ScopedFakePlatform installs
 * the fake; from there the backend goes from enumerator to device to audio client to capture or
 * render client, all of them sharing one FakeEndpoint, which holds both the script and the
 * results. A test adds endpoints first, starts the stream and then calls drive, which hands the
 * I/O thread one Wake per waitForAny. The end of that thread is recognised by its COM clean-up, so
 * markThreads has to come before the action that ends it and waitEnded after.
 */
#pragma once

// A scriptable stand-in for the Windows audio services. Endpoints are plain
// records a test fills in; the I/O thread's waits are driven step by step
// (capture event, render event, time-out), so no test depends on timing.
// Every call the backend makes is recorded in order. One mutex guards all of
// it, since the GUI thread and the I/O thread both call in.

#include "audio/exclusive_format.h"
#include "audio/exclusive_platform.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zv::test {

namespace wa = audio::winaudio;

// The bytes of a wave format as Windows lays it out.
inline std::vector<std::uint8_t> waveFormatBytes(const wa::WaveFormat& f, bool extensible = true)
{
    std::vector<std::uint8_t> b;
    // Appends the n low bytes of v, lowest first: 0x1234 with n = 2 gives 34 12.
    auto put = [&b](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    put(f.formatTag, 2);
    put(f.channels, 2);
    put(f.samplesPerSecond, 4);
    put(f.averageBytesPerSecond, 4);
    put(f.blockAlign, 2);
    put(f.bitsPerSample, 2);
    // The extra size tells a reader how many bytes follow. A plain format says 0 and ends here, at
    // 18 bytes.
    put(extensible ? f.extraSize : 0, 2);
    if (extensible) {
        // The extensible part: valid bits, which can be fewer than the container's, then the
        // speaker mask and the subtype's GUID.
        put(f.validBitsPerSample, 2);
        put(f.channelMask, 4);
        b.insert(b.end(), f.subFormat.begin(), f.subFormat.end());
    }
    return b;
}

// A plain (not extensible) PCM or float format.
inline std::vector<std::uint8_t> plainFormatBytes(std::uint16_t tag, unsigned channels, unsigned rate, unsigned bits)
{
    wa::WaveFormat f;
    f.formatTag = tag;
    f.channels = static_cast<std::uint16_t>(channels);
    f.samplesPerSecond = rate;
    // Bytes per frame, needed by the next line: 2 channels of 24 bits give 6, and at 48000 Hz
    // 288000 bytes per second.
    f.blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    f.averageBytesPerSecond = rate * f.blockAlign;
    f.bitsPerSample = static_cast<std::uint16_t>(bits);
    return waveFormatBytes(f, false);
}

// "f32/32 2ch 48000 m3": a short name of an offered format.
inline std::string describe(const wa::WaveFormat& f)
{
    // The bits are read through the backend's own sampleFormatOf, so the recorded text shows the
    // format as the backend understands it.
    const audio::SampleFormat s = audio::sampleFormatOf(f);
    char text[96];
    std::snprintf(text, sizeof text, "%s%u/%u %uch %u m%u", s.isFloat ? "f" : "i", unsigned(s.containerBits),
                  unsigned(s.validBits), unsigned(f.channels), unsigned(f.samplesPerSecond),
                  unsigned(f.channelMask));
    return text;
}

// One capture packet as a test queues it. frames and bytes are handed out as they stand, so the
// test must make them agree.
struct FakePacket {
    std::vector<std::uint8_t> bytes;
    std::uint32_t frames = 0;
    std::uint32_t flags = 0;
};

// A copy of what the backend wrote into one render buffer, with the count and flags it released it
// with.
struct FakeRendered {
    std::vector<std::uint8_t> bytes;
    std::uint32_t frames = 0;
    std::uint32_t flags = 0;
};

// One endpoint as the test describes it, with what happened to it.
struct FakeEndpoint {
    std::string id;
    std::string name;
    wa::DataFlow flow = wa::DataFlow::Capture;
    std::vector<std::uint8_t> deviceFormat; // empty: the property cannot be read
    std::vector<std::uint8_t> mixFormat;    // empty: cannot be read
    // A new endpoint refuses every format until the test says otherwise.
    std::function<bool(const wa::WaveFormat&)> accepts = [](const wa::WaveFormat&) { return false; };
    // Periods are in units of 100 ns, as in the Windows interface: 30000 is 3 ms and the minimum
    // below 2 ms.
    std::int64_t defaultPeriod = 30000; // 3 ms
    std::int64_t minimumPeriod = 20000;
    // Non-zero: Initialize refuses every other size as not aligned.
    std::uint32_t alignedFrames = 0;
    std::string adapterId;
    // Scripted failures (kOk: none).
    wa::HResult activateError = wa::kOk;
    wa::HResult initializeError = wa::kOk;
    wa::HResult serviceError = wa::kOk;
    wa::HResult startError = wa::kOk;
    wa::HResult getBufferError = wa::kOk;
    wa::HResult adapterError = wa::kOk;
    bool idError = false;

    // Filled while it runs.
    std::deque<FakePacket> packets; // capture data waiting
    std::vector<std::uint32_t> released; // capture frames released
    // Each released buffer is kept in order, so a test can compare the whole output with what it
    // expected.
    std::vector<FakeRendered> rendered; // render buffers released
    std::vector<std::uint8_t> renderBuffer;
    // The format of the last successful initialize; its blockAlign sets the size of the render
    // buffers.
    wa::WaveFormat initialised{};
    std::uint32_t bufferFrames = 0;
    // Goes up and down with FakeAudioClient objects, so 0 means the backend has let go of the
    // endpoint.
    int clientsAlive = 0;
    bool started = false;
};

class FakeExclusivePlatform;

// A manual-reset event is the stop request, and waitForAny looks at its signalled flag. The others
// are the stream's buffer events: those fire through queued wakes, and calling set on them does
// not end a wait.
class FakeEvent final : public wa::Event {
public:
    FakeEvent(FakeExclusivePlatform& p, bool manual) : platform_(p), manual(manual) {}
    void set() override;

    FakeExclusivePlatform& platform_;
    const bool manual;
    // Nothing resets it, so once the stop event is set each later wait on it returns at once.
    bool signalled = false;
};

class FakeExclusivePlatform final : public wa::Platform {
public:
    // What the next wait reports: the capture or the render event, a time-out, or a failed wait.
    enum class Wake { Capture, Render, Timeout, Fail };

    std::vector<std::shared_ptr<FakeEndpoint>> endpoints;
    std::string defaultCapture, defaultRender; // ids; empty: cannot be read
    bool enumeratorFails = false;
    // The answer of initializeCom. A failure also moves the place where the end of an I/O thread
    // is counted, see revertThreadClass.
    wa::HResult comResult = wa::kOk;
    // A stop request waits until the I/O thread has handled every queued wake,
    // so wakes queued before a start reach the stream before anything stops it.
    bool stopAfterQueuedWakes = false;

    std::vector<std::string> calls;
    // The time-out asked for in each wait. It is just recorded; the fake does not wait that long.
    std::vector<unsigned> waitTimeouts;
    int ioThreadsEnded = 0;
    int comInits = 0, comUninits = 0;

    std::shared_ptr<FakeEndpoint> add(const std::string& name, wa::DataFlow flow,
                                      std::function<bool(const wa::WaveFormat&)> accepts)
    {
        auto e = std::make_shared<FakeEndpoint>();
        e->name = name;
        // The position in the list makes the id unique: the first endpoint gets {0.0.0}, the
        // second {0.0.1}.
        e->id = "{0.0." + std::to_string(endpoints.size()) + "}";
        e->flow = flow;
        e->accepts = std::move(accepts);
        endpoints.push_back(e);
        // The test keeps a share of the record, so it can change the script and read the results
        // while the stream runs.
        return e;
    }

    // --- driving the I/O thread ---------------------------------------------

    // Queues wakes for the I/O thread and waits until it has handled them all
    // and waits again (or has ended). False when that took implausibly long.
    bool drive(std::initializer_list<Wake> wakes)
    {
        std::unique_lock lock(mutex);
        for (Wake w : wakes)
            script.push_back(w);
        cv.notify_all();
        // An empty script is not enough, as the last wake may still be in work; waiting turns true
        // again once the thread is back in waitForAny. A wake such as Fail can end the thread
        // instead, so a counted end is accepted too.
        return cv.wait_for(lock, std::chrono::seconds(20),
                           [&] { return script.empty() && (waiting || ioThreadsEnded > endedBefore); });
    }
    // Remembers how many I/O threads have ended, for waitEnded.
    void markThreads()
    {
        std::lock_guard lock(mutex);
        // Ends counted up to now no longer satisfy drive or waitEnded. Without this call an
        // earlier stream's end would pass for the current one's.
        endedBefore = ioThreadsEnded;
    }
    bool waitEnded()
    {
        std::unique_lock lock(mutex);
        return cv.wait_for(lock, std::chrono::seconds(20), [&] { return ioThreadsEnded > endedBefore; });
    }
    void queuePacket(FakeEndpoint& e, FakePacket p)
    {
        std::lock_guard lock(mutex);
        e.packets.push_back(std::move(p));
    }
    template <typename F>
    auto locked(F f)
    {
        // f runs with the lock held and the mutex is not recursive, so f must not call anything
        // here that locks it again.
        std::lock_guard lock(mutex);
        return f();
    }
    std::vector<std::string> callsStartingWith(const std::string& prefix)
    {
        // The matches are copied under the lock, so the caller can look at them while the I/O
        // thread records more.
        std::lock_guard lock(mutex);
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.rfind(prefix, 0) == 0)
                out.push_back(c);
        return out;
    }

    // --- the platform --------------------------------------------------------

    wa::HResult createEnumerator(std::unique_ptr<wa::Enumerator>* out) override;
    wa::HResult createEvent(bool manualReset, std::unique_ptr<wa::Event>* out) override
    {
        *out = std::make_unique<FakeEvent>(*this, manualReset);
        return wa::kOk;
    }
    int waitForAny(wa::Event* const* events, unsigned count, unsigned timeoutMs) override
    {
        std::unique_lock lock(mutex);
        waitTimeouts.push_back(timeoutMs);
        // Tells drive, and a set held back by stopAfterQueuedWakes, that the previous wake has
        // been dealt with.
        waiting = true;
        cv.notify_all();
        auto stopSet = [&] {
            for (unsigned i = 0; i < count; ++i) {
                auto* e = static_cast<FakeEvent*>(events[i]);
                if (e->manual && e->signalled)
                    return true;
            }
            return false;
        };
        // Without a time limit: the thread rests here until the test queues a wake or a stop event
        // is set. That is what makes the order of events the test's choice.
        cv.wait(lock, [&] { return stopSet() || !script.empty(); });
        // Cleared while the lock is held, so nobody can see an empty script together with a
        // waiting flag from before this wake.
        waiting = false;
        // A stop goes before queued wakes, which then stay in the script unhandled.
        // stopAfterQueuedWakes exists for tests that need them handled first.
        for (unsigned i = 0; i < count; ++i) {
            auto* e = static_cast<FakeEvent*>(events[i]);
            if (e->manual && e->signalled)
                return static_cast<int>(i);
        }
        const Wake w = script.front();
        script.pop_front();
        if (w == Wake::Timeout)
            return wa::kWaitTimeout;
        if (w == Wake::Fail)
            return wa::kWaitFailed;
        // The backend identifies events by their index in its own list, so the wake is translated
        // to the place where that event stands.
        wa::Event* wanted = w == Wake::Capture ? captureEvent : renderEvent;
        for (unsigned i = 0; i < count; ++i)
            if (events[i] == wanted)
                return static_cast<int>(i);
        // The thread does not wait on the wanted event, for example a Render wake on a stream with
        // capture alone. It then sees a time-out.
        return wa::kWaitTimeout;
    }
    wa::HResult initializeCom(wa::ComMode mode) override
    {
        std::lock_guard lock(mutex);
        ++comInits;
        // Remembered per thread. The I/O thread is the one that joins the multithreaded apartment,
        // which is how its clean-up is told from the GUI thread's.
        multithreaded() = mode == wa::ComMode::MultiThreaded;
        calls.push_back(mode == wa::ComMode::MultiThreaded ? "com mta" : "com sta");
        return comResult;
    }
    void uninitializeCom() override
    {
        std::lock_guard lock(mutex);
        ++comUninits;
        calls.push_back("com end");
        // Leaving the multithreaded apartment is taken as the end of the I/O thread and releases
        // drive and waitEnded.
        if (multithreaded()) {
            ++ioThreadsEnded;
            cv.notify_all();
        }
    }
    std::uintptr_t joinThreadClass(const char* task) override
    {
        std::lock_guard lock(mutex);
        calls.push_back(std::string("join ") + task);
        // An arbitrary handle other than 0; a matching clean-up shows up in calls as "revert 7".
        return 7;
    }
    void revertThreadClass(std::uintptr_t handle) override
    {
        std::lock_guard lock(mutex);
        calls.push_back("revert " + std::to_string(handle));
        // Without COM (comResult failing) the thread class is the last thing it undoes.
        if (wa::failed(comResult) && multithreaded()) {
            // Counted here because uninitializeCom is not due after a failed initialisation, and
            // waitEnded would otherwise run into its limit.
            ++ioThreadsEnded;
            cv.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable cv;
    // Wakes not yet taken, oldest first; each wait that is not stopped uses up one.
    std::deque<Wake> script;
    bool waiting = false;
    int endedBefore = 0;
    // Set by setEventHandle and not owned. There is one per direction, so the client that sets it
    // last gets the wakes.
    wa::Event* captureEvent = nullptr;
    wa::Event* renderEvent = nullptr;

private:
    static bool& multithreaded()
    {
        // One flag for each thread, which is why initialising and uninitialising have to happen on
        // the same thread.
        thread_local bool mta = false;
        return mta;
    }
};

inline void FakeEvent::set()
{
    // wait_for gives up the lock while it waits, so the I/O thread can work through the script;
    // the caller must not hold the mutex.
    std::unique_lock lock(platform_.mutex);
    // Holds back the stop until every wake is handled and the thread waits again. After 20 s it
    // goes ahead anyway, so a stuck thread does not block the test for good.
    if (manual && platform_.stopAfterQueuedWakes)
        platform_.cv.wait_for(lock, std::chrono::seconds(20),
                              [&] { return platform_.script.empty() && platform_.waiting; });
    signalled = true;
    platform_.cv.notify_all();
}

class FakeCaptureClient final : public wa::CaptureClient {
public:
    FakeCaptureClient(FakeExclusivePlatform& p, std::shared_ptr<FakeEndpoint> e) : p_(p), e_(std::move(e)) {}
    wa::HResult nextPacketSize(std::uint32_t* frames) override
    {
        // An empty queue reports 0 frames, which tells the backend's read loop that it has caught
        // up.
        std::lock_guard lock(p_.mutex);
        *frames = e_->packets.empty() ? 0 : e_->packets.front().frames;
        return wa::kOk;
    }
    wa::HResult getBuffer(std::uint8_t** data, std::uint32_t* frames, std::uint32_t* flags) override
    {
        std::lock_guard lock(p_.mutex);
        if (wa::failed(e_->getBufferError))
            return e_->getBufferError;
        // Needs a waiting packet, so nextPacketSize must have answered more than 0. The pointer
        // given out leads into the packet itself and is good until releaseBuffer removes it.
        FakePacket& p = e_->packets.front();
        *data = p.bytes.data();
        *frames = p.frames;
        *flags = p.flags;
        return wa::kOk;
    }
    wa::HResult releaseBuffer(std::uint32_t frames) override
    {
        std::lock_guard lock(p_.mutex);
        // The count is noted for the test, but the packet leaves as a whole whatever the count is.
        e_->released.push_back(frames);
        e_->packets.pop_front();
        return wa::kOk;
    }

private:
    FakeExclusivePlatform& p_;
    std::shared_ptr<FakeEndpoint> e_;
};

class FakeRenderClient final : public wa::RenderClient {
public:
    FakeRenderClient(FakeExclusivePlatform& p, std::shared_ptr<FakeEndpoint> e) : p_(p), e_(std::move(e)) {}
    wa::HResult getBuffer(std::uint32_t frames, std::uint8_t** data) override
    {
        std::lock_guard lock(p_.mutex);
        // The same scripted error serves capture and render; it leaves renderBuffer as it was.
        if (wa::failed(e_->getBufferError))
            return e_->getBufferError;
        // Filled with a pattern so an unwritten byte shows.
        e_->renderBuffer.assign(static_cast<std::size_t>(frames) * e_->initialised.blockAlign, 0xA5);
        *data = e_->renderBuffer.data();
        return wa::kOk;
    }
    wa::HResult releaseBuffer(std::uint32_t frames, std::uint32_t flags) override
    {
        std::lock_guard lock(p_.mutex);
        FakeRendered r;
        r.frames = frames;
        r.flags = flags;
        // Copies the released part alone: 144 frames of 8 bytes are 1152 bytes. frames must not
        // exceed what the last getBuffer asked for, or the range would run past the buffer.
        r.bytes.assign(e_->renderBuffer.begin(),
                       e_->renderBuffer.begin() + static_cast<std::ptrdiff_t>(frames * e_->initialised.blockAlign));
        e_->rendered.push_back(std::move(r));
        return wa::kOk;
    }

private:
    FakeExclusivePlatform& p_;
    std::shared_ptr<FakeEndpoint> e_;
};

class FakeAudioClient final : public wa::AudioClient {
public:
    FakeAudioClient(FakeExclusivePlatform& p, std::shared_ptr<FakeEndpoint> e) : p_(p), e_(std::move(e))
    {
        std::lock_guard lock(p_.mutex);
        // Uses e_, since the parameter e has been moved from by now.
        ++e_->clientsAlive;
    }
    ~FakeAudioClient() override
    {
        std::lock_guard lock(p_.mutex);
        --e_->clientsAlive;
        // Recorded on destruction, so a test can check that the client went after its stop and
        // before a new activate.
        p_.calls.push_back("release " + e_->name);
    }
    wa::HResult isFormatSupported(const wa::WaveFormat& f) override
    {
        std::lock_guard lock(p_.mutex);
        // Noted before the answer, so calls lists the formats in the order the backend tried them,
        // refused ones included.
        p_.calls.push_back("probe " + e_->name + " " + describe(f));
        // accepts is called with the lock held and must not use the platform's locking methods.
        return e_->accepts(f) ? wa::kOk : wa::kUnsupportedFormat;
    }
    wa::HResult mixFormat(std::vector<std::uint8_t>* bytes) override
    {
        // An empty record stands for a format that cannot be read, which is not the same as an
        // empty success.
        if (e_->mixFormat.empty())
            return wa::kFail;
        *bytes = e_->mixFormat;
        return wa::kOk;
    }
    wa::HResult devicePeriod(std::int64_t* def, std::int64_t* min) override
    {
        *def = e_->defaultPeriod;
        *min = e_->minimumPeriod;
        return wa::kOk;
    }
    wa::HResult initialize(std::int64_t duration, std::int64_t periodicity, const wa::WaveFormat& f) override
    {
        std::lock_guard lock(p_.mutex);
        p_.calls.push_back("init " + e_->name + " " + std::to_string(duration) + " " + std::to_string(periodicity) +
                           " " + describe(f));
        if (wa::failed(e_->initializeError))
            return e_->initializeError;
        // duration is in units of 100 ns, and adding 0.5 rounds to the nearest frame: 30000 at
        // 48000 Hz is 144 frames, at 44100 Hz 132.3 and so 132.
        const auto frames =
            static_cast<std::uint32_t>(static_cast<double>(duration) * f.samplesPerSecond / 1e7 + 0.5);
        // Plays a device that insists on a buffer size. With alignedFrames 128, a duration of
        // 30000 at 48000 Hz (144 frames) is refused, and bufferSize then reports 128. A second try
        // with 26667 comes to 128 and succeeds.
        if (e_->alignedFrames != 0 && frames != e_->alignedFrames) {
            bufferFrames_ = e_->alignedFrames;
            return wa::kBufferSizeNotAligned;
        }
        bufferFrames_ = frames;
        // The endpoint's copy is set on success alone, so a test reads the size in use and not a
        // refused one.
        e_->bufferFrames = frames;
        e_->initialised = f;
        initialised_ = true;
        return wa::kOk;
    }
    wa::HResult bufferSize(std::uint32_t* frames) override
    {
        std::lock_guard lock(p_.mutex);
        p_.calls.push_back("bufferSize " + e_->name);
        // Works after a successful initialize and after the alignment refusal, the two cases that
        // leave a size behind.
        if (bufferFrames_ == 0)
            return wa::kFail;
        *frames = bufferFrames_;
        return wa::kOk;
    }
    wa::HResult setEventHandle(wa::Event& event) override
    {
        // The flow decides whether Capture or Render wakes will find this event. It is stored even
        // when the answer is a failure for a client not initialised.
        std::lock_guard lock(p_.mutex);
        (e_->flow == wa::DataFlow::Capture ? p_.captureEvent : p_.renderEvent) = &event;
        return initialised_ ? wa::kOk : wa::kFail;
    }
    wa::HResult captureService(std::unique_ptr<wa::CaptureClient>* out) override
    {
        // captureService and renderService share one scripted error, so a test picks the failing
        // side by its endpoint.
        if (wa::failed(e_->serviceError))
            return e_->serviceError;
        *out = std::make_unique<FakeCaptureClient>(p_, e_);
        return wa::kOk;
    }
    wa::HResult renderService(std::unique_ptr<wa::RenderClient>* out) override
    {
        if (wa::failed(e_->serviceError))
            return e_->serviceError;
        *out = std::make_unique<FakeRenderClient>(p_, e_);
        return wa::kOk;
    }
    wa::HResult start() override
    {
        std::lock_guard lock(p_.mutex);
        p_.calls.push_back("start " + e_->name);
        // A failed start is still in calls but leaves started false, so a later stop answers
        // kFalse.
        if (wa::failed(e_->startError))
            return e_->startError;
        e_->started = true;
        return wa::kOk;
    }
    wa::HResult stop() override
    {
        std::lock_guard lock(p_.mutex);
        p_.calls.push_back("stop " + e_->name);
        // Read before it is cleared, to tell stopping a running stream from stopping one that was
        // not running.
        const bool was = e_->started;
        e_->started = false;
        return was ? wa::kOk : wa::kFalse;
    }

private:
    FakeExclusivePlatform& p_;
    std::shared_ptr<FakeEndpoint> e_;
    // Belongs to this client, not to the endpoint, so each newly activated client begins without a
    // size.
    std::uint32_t bufferFrames_ = 0;
    bool initialised_ = false;
};

class FakeDevice final : public wa::Device {
public:
    FakeDevice(FakeExclusivePlatform& p, std::shared_ptr<FakeEndpoint> e) : p_(p), e_(std::move(e)) {}
    wa::HResult id(std::string* out) override
    {
        // A scripted failure to read the id; the endpoint is still listed and its name can be
        // read.
        if (e_->idError)
            return wa::kFail;
        *out = e_->id;
        return wa::kOk;
    }
    wa::HResult friendlyName(std::string* out) override
    {
        *out = e_->name;
        return wa::kOk;
    }
    wa::HResult deviceFormat(std::vector<std::uint8_t>* bytes) override
    {
        if (e_->deviceFormat.empty())
            return wa::kFail;
        *bytes = e_->deviceFormat;
        return wa::kOk;
    }
    wa::HResult activateAudioClient(std::unique_ptr<wa::AudioClient>* out) override
    {
        {
            // The lock is held for this block alone. The FakeAudioClient constructor below takes
            // the same mutex, and holding it until then would block the thread on itself.
            std::lock_guard lock(p_.mutex);
            p_.calls.push_back("activate " + e_->name);
        }
        if (wa::failed(e_->activateError))
            return e_->activateError;
        *out = std::make_unique<FakeAudioClient>(p_, e_);
        return wa::kOk;
    }
    wa::HResult adapterDeviceId(std::string* out) override
    {
        // Together with adapterId this lets a test describe endpoints of one adapter, of different
        // adapters, or of an unknown one.
        if (wa::failed(e_->adapterError))
            return e_->adapterError;
        *out = e_->adapterId;
        return wa::kOk;
    }

private:
    FakeExclusivePlatform& p_;
    std::shared_ptr<FakeEndpoint> e_;
};

class FakeEnumerator final : public wa::Enumerator {
public:
    explicit FakeEnumerator(FakeExclusivePlatform& p) : p_(p) {}
    wa::HResult defaultEndpoint(wa::DataFlow flow, std::unique_ptr<wa::Device>* out) override
    {
        const std::string& id = flow == wa::DataFlow::Capture ? p_.defaultCapture : p_.defaultRender;
        for (const auto& e : p_.endpoints) {
            // The check for an empty id makes an unset default fail the lookup. The endpoint's own
            // flow is not compared, so the test has to name one of the right direction.
            if (!id.empty() && e->id == id) {
                *out = std::make_unique<FakeDevice>(p_, e);
                return wa::kOk;
            }
        }
        return wa::code(0x80070490); // element not found
    }
    wa::HResult activeEndpoints(wa::DataFlow flow, std::vector<std::unique_ptr<wa::Device>>* out) override
    {
        // The list is replaced, not extended; the devices appear in the order in which they were
        // added.
        out->clear();
        for (const auto& e : p_.endpoints)
            if (e->flow == flow)
                out->push_back(std::make_unique<FakeDevice>(p_, e));
        return wa::kOk;
    }

private:
    FakeExclusivePlatform& p_;
};

inline wa::HResult FakeExclusivePlatform::createEnumerator(std::unique_ptr<wa::Enumerator>* out)
{
    // Defined down here because making a FakeEnumerator needs its complete type.
    if (enumeratorFails)
        return wa::kClassNotRegistered;
    *out = std::make_unique<FakeEnumerator>(*this);
    return wa::kOk;
}

// Installs a fake for the lifetime of a test.
class ScopedFakePlatform {
public:
    ScopedFakePlatform() { wa::setPlatform(&fake); }
    // Runs before the member fake is destroyed, so the installed pointer does not outlive its
    // object. Streams using it must have ended by then.
    ~ScopedFakePlatform() { wa::setPlatform(nullptr); }
    FakeExclusivePlatform fake;
};

// --- formats a device may accept ------------------------------------------

inline bool isFloat32(const wa::WaveFormat& f)
{
    // Looks at the subtype and container size; the format tag and valid bits are left out.
    return f.subFormat == wa::kSubtypeIeeeFloat && f.bitsPerSample == 32;
}
inline bool isInt(const wa::WaveFormat& f, unsigned container, unsigned valid)
{
    // Container and valid bits are told apart: 24 bits in a 32-bit container is isInt(f, 32, 24),
    // packed 24 bits is isInt(f, 24, 24).
    return f.subFormat == wa::kSubtypePcm && f.bitsPerSample == container && f.validBitsPerSample == valid;
}

} // namespace zv::test
