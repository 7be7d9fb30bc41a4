#include "audio/rt_host.h"

#include <rtaudio/RtAudio.h>
#include <jack/jack.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <dlfcn.h>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace zv::audio {

namespace {

struct Core;

// RtAudio 5 takes a plain error function without user data. Each host takes
// one of these slots while it lives, and the slot's own function forwards to it.
constexpr std::size_t kSlots = 16;
std::array<std::atomic<Core*>, kSlots> g_slots{};

void forward(std::size_t slot, RtAudioError::Type type, const std::string& message);

template <std::size_t N>
void slotCallback(RtAudioError::Type type, const std::string& message)
{
    forward(N, type, message);
}

template <std::size_t... N>
constexpr std::array<RtAudioErrorCallback, sizeof...(N)> makeSlotCallbacks(std::index_sequence<N...>)
{
    return {&slotCallback<N>...};
}

constexpr auto kSlotCallbacks = makeSlotCallbacks(std::make_index_sequence<kSlots>{});

void dropError(RtAudioError::Type, const std::string&) {}

// The host whose call runs on this thread. Once a stream is open, RtAudio 5
// hands a failing call's error to the error callback and returns normally,
// so the call has to learn of it from there.
thread_local Core* t_callingCore = nullptr;

RtErrorKind kindOf(RtAudioError::Type type)
{
    switch (type) {
    case RtAudioError::WARNING:
    case RtAudioError::DEBUG_WARNING:
        return RtErrorKind::Warning;
    default:
        return RtErrorKind::Failure;
    }
}

bool findApi(const std::string& id, RtAudio::Api* api)
{
    std::vector<RtAudio::Api> compiled;
    RtAudio::getCompiledApi(compiled);
    for (RtAudio::Api a : compiled) {
        if (RtAudio::getApiName(a) == id) {
            *api = a;
            return true;
        }
    }
    return false;
}

// A call into RtAudio can block on the audio server as long as the server
// likes (a frozen JACK server holds jack_client_close, a busy one
// jack_client_open). Every such call runs on a thread of its own that the
// caller waits for this long; after that the RtAudio object is left to that
// thread, which ends it whenever the call returns. A healthy server answers
// in milliseconds: the bound for opening and listing leaves room for a loaded
// machine, the one for closing is what the GUI can bear.
constexpr std::chrono::milliseconds kCallBound{5000};
constexpr std::chrono::milliseconds kCloseBound{1000};

// What the host shares with the threads that may outlive it: the RtAudio
// object, the slot and the callbacks' way back to the host's user.
struct Core {
    RtErrorHandler handler = nullptr;
    void* context = nullptr;
    int slot = -1;
    std::unique_ptr<RtAudio> rt;
    // A failure came through the error callback during the current call (calling thread only).
    bool failedInCall = false;
    // The stream's own callback and the output width, for silence once detached.
    RtStreamCallback callback = nullptr;
    void* userData = nullptr;
    unsigned outputChannels = 0;
    // Once set, nothing reaches the handler or the callback any more.
    std::atomic<bool> detached{false};
    // Callbacks and reports under way; detach() waits for them.
    std::atomic<int> active{0};
    // A call did not return in time; the RtAudio object is its thread's now.
    std::atomic<bool> stuck{false};
    // JACK shut the client down (the server went away).
    std::atomic<bool> serverGone{false};

    Core(RtErrorHandler h, void* c) : handler(h), context(c)
    {
        for (std::size_t i = 0; i < kSlots; ++i) {
            Core* expected = nullptr;
            if (g_slots[i].compare_exchange_strong(expected, this)) {
                slot = static_cast<int>(i);
                break;
            }
        }
    }

    ~Core()
    {
        // The RtAudio object's threads are the only callers of the slot: end them first.
        try {
            rt.reset();
        } catch (...) {
        }
        if (slot >= 0)
            g_slots[static_cast<std::size_t>(slot)].store(nullptr);
    }

    // From here on the host's user is never called again, whatever the
    // threads left behind do. Both sides use sequentially consistent order:
    // either a callback sees the flag, or this sees the callback under way.
    void detach()
    {
        detached.store(true);
        while (active.load() != 0)
            std::this_thread::yield();
    }

    void report(RtErrorKind kind, const std::string& message)
    {
        active.fetch_add(1);
        if (!detached.load() && handler)
            handler(context, kind, message);
        active.fetch_sub(1);
    }

    // What RtAudio's error callback delivers, on whatever thread it reports from.
    void reported(RtErrorKind kind, const std::string& message)
    {
        if (t_callingCore == this && kind == RtErrorKind::Failure)
            failedInCall = true;
        report(kind, message);
    }

    static int streamCallback(void* output, void* input, unsigned frames, double time, RtAudioStreamStatus status,
                              void* data)
    {
        auto* core = static_cast<Core*>(data);
        int result = 0;
        core->active.fetch_add(1);
        if (!core->detached.load())
            result = core->callback(output, input, frames, time, status, core->userData);
        else if (output)
            std::memset(output, 0, sizeof(float) * frames * core->outputChannels);
        core->active.fetch_sub(1);
        return result;
    }

    // JACK's shutdown callback in place of RtAudio's, which would close the
    // stream on a thread of its own while the host may be closing it too.
    static void serverShutdown(void* data) { static_cast<Core*>(data)->serverGone.store(true); }

    // Runs f on the calling thread, catching what RtAudio throws.
    template <typename F>
    bool guard(F&& f)
    {
        Core* const outer = t_callingCore;
        t_callingCore = this;
        failedInCall = false;
        bool ok = false;
        try {
            f();
            ok = true;
        } catch (const RtAudioError& e) {
            report(kindOf(e.getType()), e.getMessage());
        } catch (const std::exception& e) {
            report(RtErrorKind::Failure, e.what());
        }
        ok = ok && !failedInCall;
        t_callingCore = outer;
        return ok;
    }
};

// Runs f(core) guarded on a thread of its own and waits at most `bound`.
// False when it failed or did not return in time; then the core is detached
// and stuck, and the thread keeps it alive until the call returns.
// A call other than a close that is given up is reported as a warning, so a
// listing can say why it is empty; a close given up says nothing.
template <typename F>
bool runBounded(const std::shared_ptr<Core>& core, std::chrono::milliseconds bound, F f)
{
    if (core->stuck.load())
        return false;
    struct Call {
        std::mutex lock;
        std::condition_variable doneChanged;
        bool done = false;
        bool ok = false;
    };
    auto call = std::make_shared<Call>();
    std::thread worker([core, call, f = std::move(f)]() mutable {
        const bool ok = core->guard([&] { f(*core); });
        std::lock_guard<std::mutex> hold(call->lock);
        call->ok = ok;
        call->done = true;
        call->doneChanged.notify_all();
    });
    std::unique_lock<std::mutex> hold(call->lock);
    if (call->doneChanged.wait_for(hold, bound, [&] { return call->done; })) {
        const bool ok = call->ok;
        hold.unlock();
        worker.join();
        return ok;
    }
    hold.unlock();
    worker.detach();
    core->stuck.store(true);
    core->detach();
    // Detached first: the thread left behind can no longer report at the same time.
    if (bound == kCallBound && core->handler)
        core->handler(core->context, RtErrorKind::Warning,
                      "The audio system did not answer within " + std::to_string(bound.count()) + " ms.");
    return false;
}

class RtAudioHost final : public RtHost {
public:
    RtAudioHost(RtErrorHandler handler, void* context) : core_(std::make_shared<Core>(handler, context)) {}

    ~RtAudioHost() override
    {
        core_->detach();
        if (core_->stuck.load() || !core_->rt)
            return;
        // Closing ends a running stream too, without RtAudio 5's drain wait.
        // The object goes on the same thread, so a close that hangs takes it along.
        std::shared_ptr<Core> core = std::move(core_);
        runBounded(core, kCloseBound, [](Core& c) {
            if (c.rt->isStreamOpen())
                c.rt->closeStream();
            c.rt.reset();
        });
    }

    bool init(RtAudio::Api api)
    {
        return core_->guard([&] {
            core_->rt = std::make_unique<RtAudio>(api);
            core_->rt->showWarnings(false);
        });
    }

    unsigned deviceCount() override
    {
        auto n = std::make_shared<unsigned>(0);
        if (!runBounded(core_, kCallBound, [n](Core& c) { *n = c.rt->getDeviceCount(); }))
            return 0;
        return *n;
    }

    bool deviceInfo(unsigned index, RtDeviceInfo* info) override
    {
        auto d = std::make_shared<RtAudio::DeviceInfo>();
        if (!runBounded(core_, kCallBound, [d, index](Core& c) { *d = c.rt->getDeviceInfo(index); }))
            return false;
        info->id = index;
        info->name = d->name;
        info->inputChannels = d->inputChannels;
        info->outputChannels = d->outputChannels;
        info->sampleRates = d->sampleRates;
        info->preferredSampleRate = d->preferredSampleRate;
        info->isDefaultInput = d->isDefaultInput;
        info->isDefaultOutput = d->isDefaultOutput;
        return true;
    }

    bool openStream(const RtStreamSide* output, const RtStreamSide* input, unsigned sampleRate, unsigned* bufferFrames,
                    RtStreamCallback callback, void* userData, const RtStreamOptions& options) override
    {
        if (core_->stuck.load())
            return false;
        RtAudio::StreamParameters out, in;
        if (output) {
            out.deviceId = output->deviceId;
            out.nChannels = output->channels;
            out.firstChannel = output->firstChannel;
        }
        if (input) {
            in.deviceId = input->deviceId;
            in.nChannels = input->channels;
            in.firstChannel = input->firstChannel;
        }
        auto opts = std::make_shared<RtAudio::StreamOptions>();
        opts->flags = options.realtime ? RTAUDIO_SCHEDULE_REALTIME : 0;
        opts->numberOfBuffers = options.numberOfBuffers;
        opts->streamName = options.streamName;
        opts->priority = options.priority;
        const int slot = core_->slot;
        const RtAudioErrorCallback onError = slot >= 0 ? kSlotCallbacks[static_cast<std::size_t>(slot)] : &dropError;
        core_->callback = callback;
        core_->userData = userData;
        core_->outputChannels = output ? output->channels : 0;
        auto frames = std::make_shared<unsigned>(*bufferFrames);
        const bool hasOut = output != nullptr, hasIn = input != nullptr;
        const bool ok = runBounded(core_, kCallBound, [=](Core& c) mutable {
            c.rt->openStream(hasOut ? &out : nullptr, hasIn ? &in : nullptr, RTAUDIO_FLOAT32, sampleRate,
                             frames.get(), &Core::streamCallback, &c, opts.get(), onError);
        });
        if (!core_->stuck.load())
            *bufferFrames = *frames;
        return ok;
    }

    bool startStream() override
    {
        return runBounded(core_, kCallBound, [](Core& c) { c.rt->startStream(); });
    }

    void stopStream() override
    {
        runBounded(core_, kCloseBound, [](Core& c) {
            if (c.rt->isStreamRunning())
                c.rt->stopStream();
        });
    }

    void closeStream() override
    {
        runBounded(core_, kCloseBound, [](Core& c) {
            if (c.rt->isStreamOpen())
                c.rt->closeStream();
        });
    }

    // These only read RtAudio's own record; no call reaches the server.
    bool isStreamOpen() const override { return !core_->stuck.load() && core_->rt->isStreamOpen(); }
    bool gaveUp() const override { return core_->stuck.load(); }
    bool isStreamRunning() const override
    {
        return !core_->stuck.load() && !core_->serverGone.load() && core_->rt->isStreamRunning();
    }

    unsigned streamSampleRate() override
    {
        unsigned rate = 0;
        if (!core_->stuck.load())
            core_->guard([&] {
                if (core_->rt->isStreamOpen())
                    rate = core_->rt->getStreamSampleRate();
            });
        return rate;
    }

private:
    std::shared_ptr<Core> core_;
};

void forward(std::size_t slot, RtAudioError::Type type, const std::string& message)
{
    // The core outlives its RtAudio object, whose threads are the only callers.
    if (Core* core = g_slots[slot].load())
        core->reported(kindOf(type), message);
}

class RtAudioProvider final : public RtProvider {
public:
    std::vector<RtApiEntry> compiledApis() override
    {
        std::vector<RtApiEntry> result;
        std::vector<RtAudio::Api> compiled;
        RtAudio::getCompiledApi(compiled);
        for (RtAudio::Api a : compiled)
            result.push_back({RtAudio::getApiName(a), RtAudio::getApiDisplayName(a), a == RtAudio::RTAUDIO_DUMMY});
        return result;
    }

    std::unique_ptr<RtHost> createHost(const std::string& apiId, RtErrorHandler handler, void* context) override
    {
        RtAudio::Api api = RtAudio::UNSPECIFIED;
        if (!findApi(apiId, &api))
            return nullptr;
        auto host = std::make_unique<RtAudioHost>(handler, context);
        if (!host->init(api))
            return nullptr;
        return host;
    }
};

RtAudioProvider g_rtAudio;
std::atomic<RtProvider*> g_provider{nullptr};

} // namespace

RtProvider& rtProvider()
{
    RtProvider* p = g_provider.load();
    return p ? *p : g_rtAudio;
}

void setRtProvider(RtProvider* provider)
{
    g_provider.store(provider);
}

} // namespace zv::audio

// RtAudio 5 registers a JACK shutdown callback that closes the stream on a
// thread of its own: with a server that dies just as the stream is stopped,
// both close the same client and the program crashes. This definition comes
// before libjack's in the symbol search, so RtAudio's registration lands
// here: for a stream a host opens, the host's own callback goes in instead,
// which only notes the death and leaves the closing to the host.
extern "C" void jack_on_shutdown(jack_client_t* client, JackShutdownCallback callback, void* arg)
{
    using Register = void (*)(jack_client_t*, JackShutdownCallback, void*);
    static const Register real = reinterpret_cast<Register>(dlsym(RTLD_NEXT, "jack_on_shutdown"));
    if (!real)
        return;
    if (zv::audio::Core* core = zv::audio::t_callingCore) {
        real(client, &zv::audio::Core::serverShutdown, core);
        return;
    }
    real(client, callback, arg);
}
