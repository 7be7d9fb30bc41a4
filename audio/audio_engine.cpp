#include "audio/audio_engine.h"

#include "audio/exclusive_devices.h"

#include <algorithm>
#include <thread>

namespace zv::audio {

namespace {

// What an unknown rate becomes: a stored rate that is not a number reads as 0
// and a device may list no rates, but a stream or ring at 0 Hz makes no sense.
constexpr unsigned kFallbackRate = 48000;

bool isCompiled(const std::string& id)
{
    for (const RtApiEntry& e : rtProvider().compiledApis()) {
        if (e.id == id && !e.isDummy)
            return true;
    }
    return false;
}

DeviceInfo toDeviceInfo(const RtDeviceInfo& d)
{
    return {d.id, d.name, d.inputChannels, d.outputChannels, d.sampleRates, d.preferredSampleRate, false, false};
}

} // namespace

AudioEngine::AudioEngine() = default;

AudioEngine::~AudioEngine()
{
    stop();
}

void AudioEngine::errorHandler(void* context, RtErrorKind kind, const std::string& message)
{
    static_cast<AudioEngine*>(context)->onRtAudioError(kind, message);
}

StartError AudioEngine::start(const StreamRequest& request, std::string* error)
{
    stop();
    closeAsioPanelDriver();
    ensureAsioDrivers();
    if (request.api == kExclusiveApiId)
        return startExclusive(request, error);
    // RtAudio 5 quietly falls back to another system for one it lacks.
    if (!isCompiled(request.api))
        return ApiUnavailable;

    // A start can fail on a healthy server while other clients or servers
    // come and go; one more try is made while the listing still shows the devices.
    StartError result = startRt(request, error);
    const bool anyDevice = !request.inputDevice.empty() || !request.outputDevice.empty();
    if ((result == InputNotFound || result == OutputNotFound || result == OpenFailed) && anyDevice
        && devicesListed(request))
        result = startRt(request, error);
    return result;
}

namespace {

// Both devices of a request in one pass over the list (the first device of
// each name with channels in its direction). RtAudio's JACK host opens and
// closes a client for every count and every device; libjack now and then
// never returns from such a close while other clients come and go, so the
// fewer of them, the better.
void findDevices(RtHost& host, const StreamRequest& request, RtDeviceInfo* in, bool* foundIn, RtDeviceInfo* out,
                 bool* foundOut)
{
    *foundIn = request.inputDevice.empty();
    *foundOut = request.outputDevice.empty();
    const unsigned count = host.deviceCount();
    for (unsigned i = 0; i < count && !(*foundIn && *foundOut); ++i) {
        RtDeviceInfo d;
        if (!host.deviceInfo(i, &d))
            continue;
        if (!*foundIn && d.name == request.inputDevice && d.inputChannels > 0) {
            *in = d;
            *foundIn = true;
        }
        if (!*foundOut && d.name == request.outputDevice && d.outputChannels > 0) {
            *out = d;
            *foundOut = true;
        }
    }
}

} // namespace

bool AudioEngine::devicesListed(const StreamRequest& request)
{
    std::unique_ptr<RtHost> host = rtProvider().createHost(
        request.api, [](void*, RtErrorKind, const std::string&) {}, nullptr);
    if (!host)
        return false;
    RtDeviceInfo in, out;
    bool foundIn = false, foundOut = false;
    findDevices(*host, request, &in, &foundIn, &out, &foundOut);
    return foundIn && foundOut;
}

StartError AudioEngine::startRt(const StreamRequest& request, std::string* error)
{
    isAsio = request.api == "asio";
    apiId_ = request.api;
    lastError.clear();
    rtAudio_ = rtProvider().createHost(request.api, &AudioEngine::errorHandler, this);
    errorFlag.exchange(false);
    if (!rtAudio_)
        return fail(error);

    RtDeviceInfo in, out;
    const bool hasInput = !request.inputDevice.empty();
    const bool hasOutput = !request.outputDevice.empty();
    bool foundIn = false, foundOut = false;
    findDevices(*rtAudio_, request, &in, &foundIn, &out, &foundOut);
    // A listing given up is no missing device: the server hangs.
    if (rtAudio_->gaveUp())
        return notAnswering(request.api, error);
    if (!foundIn) {
        rtAudio_.reset();
        return InputNotFound;
    }
    if (!foundOut) {
        rtAudio_.reset();
        return OutputNotFound;
    }

    RtStreamSide inSide, outSide;
    if (hasInput)
        inSide = {in.id, std::min(in.inputChannels, kMaxChannels), 0};
    if (hasOutput)
        outSide = {out.id, std::min(out.outputChannels, kMaxChannels), 0};

    const RtDeviceInfo& rateSource = hasInput ? in : out;
    unsigned rate = chooseSampleRate(rateSource.sampleRates, request.sampleRate, rateSource.preferredSampleRate);
    if (rate == 0)
        rate = kFallbackRate;
    unsigned bufferFrames = isAsio ? 0 : request.bufferFrames;

    RtStreamOptions options;
    options.realtime = true;
    options.numberOfBuffers = 0;
    options.streamName = "Orvane";
    options.priority = 0;

    processor.reset(rate, inSide.channels, outSide.channels);
    lastError.clear();

    if (!rtAudio_->openStream(hasOutput ? &outSide : nullptr, hasInput ? &inSide : nullptr, rate, &bufferFrames,
                              &AudioEngine::rtAudioCallback, this, options) ||
        !rtAudio_->startStream())
        return rtAudio_->gaveUp() ? notAnswering(request.api, error) : fail(error);

    if (isAsio) {
        const DeviceInfo opened = toDeviceInfo(hasInput ? in : out);
        AudioSystem::setOpenAsioDevice(&opened);
    }

    actualSampleRate = rtAudio_->streamSampleRate();
    actualBufferFrames = bufferFrames;
    actualInputChannels = inSide.channels;
    actualOutputChannels = outSide.channels;

    started_ = true;
    lost_ = false;
    seenCallbacks_ = callbacks_.load();
    lastProgress_ = std::chrono::steady_clock::now();
    return Ok;
}

// A JACK server can hang for good (frozen, or its clients' shared state
// locked by a client killed at the wrong moment): then only restarting JACK helps.
StartError AudioEngine::notAnswering(const std::string& api, std::string* error)
{
    fail(nullptr);
    lastError = api == "jack" ? "The JACK server does not answer: restart JACK."
                              : "The audio system does not answer.";
    if (error)
        *error = lastError;
    return NotAnswering;
}

StartError AudioEngine::fail(std::string* error)
{
    if (error)
        *error = lastError;
    if (rtAudio_) {
        rtAudio_->closeStream();
        rtAudio_.reset();
    }
    errorFlag.exchange(false);
    return OpenFailed;
}

StartError AudioEngine::startExclusive(const StreamRequest& request, std::string* error)
{
    const std::vector<DeviceInfo> list = exclusiveDevices(nullptr);
    const DeviceInfo* in = nullptr;
    const DeviceInfo* out = nullptr;
    for (const DeviceInfo& d : list) {
        if (!in && !request.inputDevice.empty() && d.name == request.inputDevice && d.inputChannels > 0)
            in = &d;
        if (!out && !request.outputDevice.empty() && d.name == request.outputDevice && d.outputChannels > 0)
            out = &d;
    }
    if (!request.inputDevice.empty() && !in)
        return InputNotFound;
    if (!request.outputDevice.empty() && !out)
        return OutputNotFound;

    unsigned inChannels = in ? std::min(in->inputChannels, kMaxChannels) : 0;
    unsigned outChannels = out ? std::min(out->outputChannels, kMaxChannels) : 0;
    const DeviceInfo* rateSource = in ? in : out;
    unsigned rate = rateSource ? chooseSampleRate(rateSource->sampleRates, request.sampleRate,
                                                  rateSource->preferredSampleRate)
                               : request.sampleRate;
    if (rate == 0)
        rate = kFallbackRate;

    exclusiveReady_.store(false);
    exclusive_ = std::make_unique<ExclusiveStream>();
    errorFlag.exchange(false);
    processor.reset(rate, inChannels, outChannels);
    std::string text;
    auto open = [&] {
        return exclusive_->start(request.inputDevice, request.outputDevice, rate, request.bufferFrames, kMaxChannels,
                                 &AudioEngine::exclusiveCallback, this, &errorFlag, &text);
    };
    bool ok = open();
    if (ok && (exclusive_->inputChannels() != inChannels || exclusive_->outputChannels() != outChannels)) {
        // The format accepted at this rate has other channels than the listed one.
        inChannels = exclusive_->inputChannels();
        outChannels = exclusive_->outputChannels();
        exclusive_->stop();
        processor.reset(rate, inChannels, outChannels);
        ok = open();
        // The processor must never read more channels than the stream delivers.
        if (ok && (exclusive_->inputChannels() != inChannels || exclusive_->outputChannels() != outChannels)) {
            ok = false;
            text = hresultText(winaudio::kUnsupportedFormat);
        }
    }
    if (!ok) {
        exclusive_.reset();
        if (error)
            *error = text;
        return OpenFailed;
    }
    actualSampleRate = exclusive_->sampleRate();
    actualBufferFrames = exclusive_->bufferFrames();
    actualInputChannels = inChannels;
    actualOutputChannels = outChannels;
    exclusiveReady_.store(true);
    return Ok;
}

void AudioEngine::stop()
{
    if (exclusive_) {
        exclusive_->stop();
        exclusive_.reset();
        exclusiveReady_.store(false);
    }
    if (ThreadWaiter::Handle reporter = asioReportThread.exchange(nullptr)) {
        threadWaiter().wait(reporter, 5000);
        threadWaiter().close(reporter);
    }
    if (rtAudio_) {
        // The host is the one place a stream is closed (RtAudio's own close
        // thread for a dead JACK server never runs), and its close is bounded.
        if (started_ && (!rtAudio_->isStreamOpen() || !rtAudio_->isStreamRunning()))
            lost_ = true;
        // An ASIO stream is closed without being stopped first. So is a JACK
        // stream: RtAudio 5's JACK stop waits (on a mutex it does not hold)
        // for the callback to drain the output, forever once the server has
        // gone; closing deactivates the client without that wait. A stream
        // found dead is not stopped either.
        if (!isAsio && !lost_ && apiId_ != "jack")
            rtAudio_->stopStream();
        rtAudio_->closeStream();
        rtAudio_.reset();
        if (isAsio)
            AudioSystem::setOpenAsioDevice(nullptr);
    }
    started_ = false;
    lost_ = false;
    actualSampleRate = 0;
    actualBufferFrames = 0;
    actualInputChannels = 0;
    actualOutputChannels = 0;
}

bool AudioEngine::isRunning()
{
    if (exclusive_)
        return exclusive_->isRunning();
    if (!rtAudio_)
        return false;
    if (!started_)
        return rtAudio_->isStreamRunning();
    checkAlive();
    return true;
}

bool AudioEngine::checkAlive()
{
    // The exclusive backend watches its own events and raises errorFlag itself.
    if (exclusive_)
        return exclusive_->isRunning();
    if (!rtAudio_ || !started_ || lost_)
        return false;
    const auto now = std::chrono::steady_clock::now();
    const std::uint64_t n = callbacks_.load(std::memory_order_relaxed);
    if (n != seenCallbacks_) {
        seenCallbacks_ = n;
        lastProgress_ = now;
    }
    if (rtAudio_->isStreamOpen() && rtAudio_->isStreamRunning() && now - lastProgress_ < kStallLimit)
        return true;
    lost_ = true;
    errorFlag.exchange(true);
    return false;
}

int AudioEngine::rtAudioCallback(void* output, void* input, unsigned frames, double, unsigned status, void* userData)
{
    auto* engine = static_cast<AudioEngine*>(userData);
    if (status != 0)
        engine->processor.statusCount.fetch_add(1);
    engine->processor.process(static_cast<const float*>(input), static_cast<float*>(output), frames);
    engine->callbacks_.fetch_add(1, std::memory_order_relaxed);
    return 0;
}

void AudioEngine::exclusiveCallback(const float* input, float* output, unsigned frames, bool status, void* userData)
{
    auto* engine = static_cast<AudioEngine*>(userData);
    if (!engine->exclusiveReady_.load())
        return;
    if (status)
        engine->processor.statusCount.fetch_add(1);
    engine->processor.process(input, output, frames);
}

void AudioEngine::onRtAudioError(RtErrorKind kind, const std::string& message)
{
    lastError = message;
    switch (kind) {
    case RtErrorKind::NoError:
    case RtErrorKind::Warning:
        return;
    case RtErrorKind::DeviceDisconnect:
        if (isAsio) {
            ThreadWaiter& waiter = threadWaiter();
            if (ThreadWaiter::Handle old = asioReportThread.exchange(waiter.openCurrentThread()))
                waiter.close(old);
        }
        break;
    case RtErrorKind::Failure:
        break;
    }
    errorFlag.exchange(true);
}

} // namespace zv::audio
