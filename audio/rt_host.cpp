#include "audio/rt_host.h"

#include <rtaudio/RtAudio.h>

#include <array>
#include <atomic>
#include <exception>
#include <utility>

namespace zv::audio {

namespace {

class RtAudioHost;

// RtAudio 5 takes a plain error function without user data. Each host takes
// one of these slots while it lives, and the slot's own function forwards to it.
constexpr std::size_t kSlots = 16;
std::array<std::atomic<RtAudioHost*>, kSlots> g_slots{};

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
thread_local RtAudioHost* t_callingHost = nullptr;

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

class RtAudioHost final : public RtHost {
public:
    RtAudioHost(RtErrorHandler handler, void* context) : handler_(handler), context_(context)
    {
        for (std::size_t i = 0; i < kSlots; ++i) {
            RtAudioHost* expected = nullptr;
            if (g_slots[i].compare_exchange_strong(expected, this)) {
                slot_ = static_cast<int>(i);
                break;
            }
        }
    }

    ~RtAudioHost() override
    {
        if (rt_) {
            // Closing ends a running stream too, without RtAudio 5's drain wait.
            guard([this] {
                if (rt_->isStreamOpen())
                    rt_->closeStream();
            });
            guard([this] { rt_.reset(); });
        }
        if (slot_ >= 0)
            g_slots[static_cast<std::size_t>(slot_)].store(nullptr);
    }

    bool init(RtAudio::Api api)
    {
        return guard([&] {
            rt_ = std::make_unique<RtAudio>(api);
            rt_->showWarnings(false);
        });
    }

    void report(RtErrorKind kind, const std::string& message)
    {
        if (handler_)
            handler_(context_, kind, message);
    }

    // What RtAudio's error callback delivers, on whatever thread it reports from.
    void reported(RtErrorKind kind, const std::string& message)
    {
        if (t_callingHost == this && kind == RtErrorKind::Failure)
            failedInCall_ = true;
        report(kind, message);
    }

    unsigned deviceCount() override
    {
        unsigned n = 0;
        guard([&] { n = rt_->getDeviceCount(); });
        return n;
    }

    bool deviceInfo(unsigned index, RtDeviceInfo* info) override
    {
        return guard([&] {
            const RtAudio::DeviceInfo d = rt_->getDeviceInfo(index);
            info->id = index;
            info->name = d.name;
            info->inputChannels = d.inputChannels;
            info->outputChannels = d.outputChannels;
            info->sampleRates = d.sampleRates;
            info->preferredSampleRate = d.preferredSampleRate;
            info->isDefaultInput = d.isDefaultInput;
            info->isDefaultOutput = d.isDefaultOutput;
        });
    }

    bool openStream(const RtStreamSide* output, const RtStreamSide* input, unsigned sampleRate, unsigned* bufferFrames,
                    RtStreamCallback callback, void* userData, const RtStreamOptions& options) override
    {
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
        RtAudio::StreamOptions opts;
        opts.flags = options.realtime ? RTAUDIO_SCHEDULE_REALTIME : 0;
        opts.numberOfBuffers = options.numberOfBuffers;
        opts.streamName = options.streamName;
        opts.priority = options.priority;
        const RtAudioErrorCallback onError = slot_ >= 0 ? kSlotCallbacks[static_cast<std::size_t>(slot_)] : &dropError;
        return guard([&] {
            rt_->openStream(output ? &out : nullptr, input ? &in : nullptr, RTAUDIO_FLOAT32, sampleRate, bufferFrames,
                            callback, userData, &opts, onError);
        });
    }

    bool startStream() override
    {
        return guard([this] { rt_->startStream(); });
    }

    void stopStream() override
    {
        guard([this] {
            if (rt_->isStreamRunning())
                rt_->stopStream();
        });
    }

    void closeStream() override
    {
        guard([this] {
            if (rt_->isStreamOpen())
                rt_->closeStream();
        });
    }

    bool isStreamOpen() const override { return rt_->isStreamOpen(); }
    bool isStreamRunning() const override { return rt_->isStreamRunning(); }

    unsigned streamSampleRate() override
    {
        unsigned rate = 0;
        guard([&] {
            if (rt_->isStreamOpen())
                rate = rt_->getStreamSampleRate();
        });
        return rate;
    }

private:
    template <typename F>
    bool guard(F&& f)
    {
        RtAudioHost* const outer = t_callingHost;
        t_callingHost = this;
        failedInCall_ = false;
        bool ok = false;
        try {
            f();
            ok = true;
        } catch (const RtAudioError& e) {
            report(kindOf(e.getType()), e.getMessage());
        } catch (const std::exception& e) {
            report(RtErrorKind::Failure, e.what());
        }
        ok = ok && !failedInCall_;
        t_callingHost = outer;
        return ok;
    }

    RtErrorHandler handler_;
    void* context_;
    int slot_ = -1;
    // A failure came through the error callback during the current call (calling thread only).
    bool failedInCall_ = false;
    std::unique_ptr<RtAudio> rt_;
};

void forward(std::size_t slot, RtAudioError::Type type, const std::string& message)
{
    // The host outlives its RtAudio object, whose threads are the only callers.
    if (RtAudioHost* host = g_slots[slot].load())
        host->reported(kindOf(type), message);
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
