/*
 * Lets a test play the audio system: it fills in devices, failures and results as plain fields,
 * runs code against the fakes, then compares the recorded calls. A provider creates hosts that
 * keep a reference to it, read its script at call time and append to its log, so one list covers
 * several hosts in order. Changing a script field therefore also affects hosts that already exist.
 * A test reaches the current host through the provider's live pointer to push blocks, raise errors
 * or drop the stream. The ASIO fake and the thread waiter can share a log as well.
 */
#pragma once

// Scripted stand-ins for RtAudio and the Windows-only layer, for the cases no
// real server produces. They record the calls made on them in order.

#include "audio/asio_host.h"
#include "audio/rt_host.h"

#include <map>
#include <string>
#include <vector>

namespace zv::test {

using audio::RtApiEntry;
using audio::RtDeviceInfo;
using audio::RtErrorHandler;
using audio::RtErrorKind;
using audio::RtStreamCallback;
using audio::RtStreamOptions;
using audio::RtStreamSide;

// A device as the scripted host reports it.
inline RtDeviceInfo rtDevice(const std::string& name, unsigned inputs, unsigned outputs,
                           std::vector<unsigned> rates = {48000}, unsigned preferred = 48000,
                           bool defaultIn = false, bool defaultOut = false)
{
    RtDeviceInfo d;
    d.name = name;
    d.inputChannels = inputs;
    d.outputChannels = outputs;
    d.sampleRates = std::move(rates);
    d.preferredSampleRate = preferred;
    d.isDefaultInput = defaultIn;
    d.isDefaultOutput = defaultOut;
    return d;
}

// Declared ahead because host and provider refer to each other; host members that touch the
// provider are defined below, once its type is complete.
class FakeRtProvider;

class FakeRtHost final : public audio::RtHost {
public:
    // The provider must outlive the host, since the destructor still writes to it.
    FakeRtHost(FakeRtProvider& owner, std::string api, RtErrorHandler handler, void* context)
        : api_(std::move(api)), owner_(owner), handler_(handler), context_(context)
    {
    }
    ~FakeRtHost() override;

    unsigned deviceCount() override;
    bool deviceInfo(unsigned index, RtDeviceInfo* info) override;
    bool openStream(const RtStreamSide* output, const RtStreamSide* input, unsigned sampleRate, unsigned* bufferFrames,
                    RtStreamCallback callback, void* userData, const RtStreamOptions& options) override;
    bool startStream() override;
    void stopStream() override;
    void closeStream() override;
    bool isStreamOpen() const override { return open_; }
    bool isStreamRunning() const override { return running_; }
    // The rate survives a close in the field, so the open flag decides whether it is reported.
    unsigned streamSampleRate() override { return open_ ? rate_ : 0; }
    bool gaveUp() const override { return gaveUp_; }

    // One block through the stream's callback, as the audio thread would.
    int runBlock(const float* in, float* out, unsigned frames, unsigned status = 0)
    {
        // Needs an earlier successful open, which is what sets the callback. The stream time
        // passed is constantly 0.0, and the result is the callback's own return value.
        return callback_(out, const_cast<float*>(in), frames, 0.0, status, user_);
    }
    // A problem reported while the stream runs.
    void raise(RtErrorKind kind, const std::string& message) { handler_(context_, kind, message); }
    // The server went away: RtAudio 5 closes the stream without a word.
    void vanish()
    {
        // Neither the handler nor the log is touched. With both flags cleared, a later stop or
        // close returns early and logs nothing.
        running_ = false;
        open_ = false;
    }

    std::string api_;
    bool hasOutput = false, hasInput = false;
    // A side missing from an open keeps its previous contents here, so check hasOutput and
    // hasInput first.
    RtStreamSide output{}, input{};
    unsigned requestedRate = 0, requestedBuffer = 0;
    RtStreamOptions options;

private:
    FakeRtProvider& owner_;
    RtErrorHandler handler_;
    void* context_;
    RtStreamCallback callback_ = nullptr;
    void* user_ = nullptr;
    bool open_ = false, running_ = false, gaveUp_ = false;
    unsigned rate_ = 0;

    // The call named by the owner's hangAt never returns: given up as the real host does.
    bool hangs(const char* call);
};

class FakeRtProvider final : public audio::RtProvider {
public:
    std::vector<RtApiEntry> apis{{"jack", "Jack", false}, {"alsa", "ALSA", false}};
    // Keyed by API id, such as "jack"; a device's position in its list is its index.
    std::map<std::string, std::vector<RtDeviceInfo>> devices;
    // Scripted failures: an empty text means none.
    std::string enumerateError, openError, startError;
    // The call that never returns: "list", "open" or "start"; empty = none.
    std::string hangAt;
    // How many opens fail with openError; -1 = all.
    int openErrorTimes = -1;
    // The size the system picks when asked for 0 frames.
    unsigned systemBuffer = 256;

    std::vector<std::string> calls;
    // Not owned: the caller of createHost holds the host, and this becomes null when that host is
    // destroyed.
    FakeRtHost* live = nullptr; // newest host still alive
    int hostsCreated = 0;

    std::vector<RtApiEntry> compiledApis() override { return apis; }

    std::unique_ptr<audio::RtHost> createHost(const std::string& apiId, RtErrorHandler handler,
                                              void* context) override
    {
        bool known = false;
        for (const RtApiEntry& e : apis)
            known = known || e.id == apiId;
        // An unknown id gives a null host, with nothing logged or counted.
        if (!known)
            return nullptr;
        calls.push_back("create " + apiId);
        ++hostsCreated;
        auto host = std::make_unique<FakeRtHost>(*this, apiId, handler, context);
        live = host.get();
        return host;
    }
};

inline FakeRtHost::~FakeRtHost()
{
    owner_.calls.push_back("destroy");
    // A newer host may have taken the slot already. If A is created, then B, destroying A leaves
    // the pointer on B.
    if (owner_.live == this)
        owner_.live = nullptr;
}

inline bool FakeRtHost::hangs(const char* call)
{
    // Giving up is permanent: after a hang at "open", a later "start" also reports a hang, but the
    // handler is not called a second time.
    if (gaveUp_ || owner_.hangAt != call)
        return gaveUp_;
    gaveUp_ = true;
    // No time passes here; the 5000 ms exists only in the text.
    handler_(context_, RtErrorKind::Warning, "The audio system did not answer within 5000 ms.");
    return true;
}

inline unsigned FakeRtHost::deviceCount()
{
    if (hangs("list"))
        return 0;
    if (!owner_.enumerateError.empty()) {
        handler_(context_, RtErrorKind::Failure, owner_.enumerateError);
        return 0;
    }
    // An API without an entry gets an empty list from the map and so counts 0 devices.
    return static_cast<unsigned>(owner_.devices[api_].size());
}

inline bool FakeRtHost::deviceInfo(unsigned index, RtDeviceInfo* info)
{
    const auto& list = owner_.devices[api_];
    if (index >= list.size()) {
        handler_(context_, RtErrorKind::Failure, "no such device");
        return false;
    }
    *info = list[index];
    // The scripted id is overwritten in the caller's copy, so ids match list positions.
    info->id = index;
    return true;
}

inline bool FakeRtHost::openStream(const RtStreamSide* out, const RtStreamSide* in, unsigned sampleRate,
                                   unsigned* bufferFrames, RtStreamCallback callback, void* userData,
                                   const RtStreamOptions& opts)
{
    // Logged and recorded before any check, so refused or hanging opens can be inspected too.
    owner_.calls.push_back("open");
    hasOutput = out != nullptr;
    hasInput = in != nullptr;
    if (out)
        output = *out;
    if (in)
        input = *in;
    requestedRate = sampleRate;
    // Must be read before the success path replaces a 0 with the system's size.
    requestedBuffer = *bufferFrames;
    options = opts;
    if (hangs("open"))
        return false;
    if (!out && !in) {
        handler_(context_, RtErrorKind::Failure, "both stream sides are empty");
        return false;
    }
    if (!owner_.openError.empty() && owner_.openErrorTimes != 0) {
        // With 2, two opens fail and the third succeeds; a negative count is never reduced, so the
        // failure persists.
        if (owner_.openErrorTimes > 0)
            --owner_.openErrorTimes;
        handler_(context_, RtErrorKind::Failure, owner_.openError);
        return false;
    }
    // A request for 0 comes back as 256 by default, while 512 stays 512.
    if (*bufferFrames == 0)
        *bufferFrames = owner_.systemBuffer;
    callback_ = callback;
    user_ = userData;
    rate_ = sampleRate;
    open_ = true;
    return true;
}

inline bool FakeRtHost::startStream()
{
    owner_.calls.push_back("start");
    if (hangs("start"))
        return false;
    if (!owner_.startError.empty()) {
        handler_(context_, RtErrorKind::Failure, owner_.startError);
        return false;
    }
    running_ = true;
    return true;
}

inline void FakeRtHost::stopStream()
{
    // Only a running stream logs a stop, so repeated stops leave a single entry.
    if (!running_)
        return;
    owner_.calls.push_back("stop");
    running_ = false;
}

inline void FakeRtHost::closeStream()
{
    // A host that gave up calls nothing any more.
    if (!open_ || gaveUp_)
        return;
    owner_.calls.push_back("close");
    open_ = false;
    // Closing a running stream ends it without a separate "stop" entry.
    running_ = false;
}

// Records the ASIO host calls in order and answers as scripted.
class FakeAsioHost final : public audio::AsioHost {
public:
    std::vector<std::string> drivers{"Interface A"};
    int initResult = audio::kAsioOk;
    std::string initMessage;
    int panelResult = audio::kAsioOk;
    std::vector<std::string> calls;

    void createDriverList() override { calls.push_back("createDriverList"); }
    bool loadDriver(const std::string& name) override
    {
        // Logged before the lookup, so attempts at unlisted drivers show up as well.
        calls.push_back("loadDriver " + name);
        for (const auto& d : drivers) {
            if (d == name)
                return true;
        }
        return false;
    }
    void removeCurrentDriver() override { calls.push_back("removeCurrentDriver"); }
    int init(std::uintptr_t window, std::string* message) override
    {
        calls.push_back("init " + std::to_string(window));
        // The text is handed over whatever the result code, letting a test pair success with a
        // message.
        if (message)
            *message = initMessage;
        return initResult;
    }
    int controlPanel() override
    {
        calls.push_back("controlPanel");
        return panelResult;
    }
    void exit() override { calls.push_back("exit"); }
};

// Hands out numbered thread handles and records waits and closes.
class FakeThreadWaiter final : public audio::ThreadWaiter {
    std::vector<std::string> own_;

public:
    // Where the calls are written; another fake's log shows the order across both.
    explicit FakeThreadWaiter(std::vector<std::string>* log = nullptr) : calls(log ? *log : own_) {}
    std::vector<std::string>& calls;
    // Counts from 1, so no handle is made from zero.
    std::uintptr_t next = 1;

    Handle openCurrentThread() override
    {
        calls.push_back("open thread " + std::to_string(next));
        // Incremented after use, so the handle carries the number just logged: 1 first, then 2.
        return reinterpret_cast<Handle>(next++);
    }
    bool wait(Handle thread, unsigned timeoutMs) override
    {
        // Returns at once as if the thread had ended; the timeout is only logged, for example
        // "wait thread 1 500".
        calls.push_back("wait thread " + std::to_string(reinterpret_cast<std::uintptr_t>(thread)) + " " +
                        std::to_string(timeoutMs));
        return true;
    }
    void close(Handle thread) override
    {
        calls.push_back("close thread " + std::to_string(reinterpret_cast<std::uintptr_t>(thread)));
    }
};

} // namespace zv::test
