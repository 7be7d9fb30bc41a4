/*
 * Opens a capture endpoint, a render endpoint or both in exclusive mode and drives a callback from
 * one thread woken by device events. start prepares everything on the caller's thread and launches
 * run last, so the buffers and the FIFO need no lock: while the thread lives, it alone touches
 * them. With capture present, packets become float input for the callback, and its output travels
 * through the FIFO to the render side; with render alone, the callback runs on each render wake.
 * stop joins the thread before the endpoints go, and a failing start releases what it had opened.
 */
#include "audio/exclusive_stream.h"

#include "audio/exclusive_endpoints.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>

namespace zv::audio {

using namespace winaudio;

namespace {

constexpr const char* kNotAvailable = "Windows audio is not available.";
constexpr const char* kNotFound = "The device was not found.";
constexpr const char* kCannotOpen = "Windows could not open the device.";
constexpr const char* kNoSide = "Neither an input nor an output device was chosen.";

// 100-ns units for a number of frames, rounded.
std::int64_t durationFor(unsigned frames, unsigned rate)
{
    // A frame count times 10,000,000 over the rate; adding 0.5 before the cast rounds to nearest.
    // 480 frames at 48000 give 100000 (10 ms), and 448 frames at 44100 give 101587.3, so 101587.
    return static_cast<std::int64_t>(static_cast<double>(frames) * 1e7 / rate + 0.5);
}

} // namespace

ExclusiveStream::ExclusiveStream(Platform& platform) : state_(std::make_unique<State>(platform)) {}

ExclusiveStream::~ExclusiveStream()
{
    stop();
}

// Only the pointer moves. The State keeps its heap address, so a running thread's reference to it
// stays valid; the source is left with a null state_, which the accessors, stop and start all
// check for.
ExclusiveStream::ExclusiveStream(ExclusiveStream&& other) noexcept = default;

ExclusiveStream& ExclusiveStream::operator=(ExclusiveStream&& other) noexcept
{
    if (this != &other) {
        // Must precede the assignment: replacing state_ destroys the old State, and destroying a
        // std::thread that is still joinable terminates the program.
        stop();
        state_ = std::move(other.state_);
    }
    return *this;
}

unsigned ExclusiveStream::sampleRate() const
{
    return state_ ? state_->sampleRate : 0;
}

unsigned ExclusiveStream::inputChannels() const
{
    return state_ && state_->hasCapture ? state_->capture.channels : 0;
}

unsigned ExclusiveStream::outputChannels() const
{
    return state_ && state_->hasRender ? state_->render.channels : 0;
}

// In duplex the capture side's size is reported, even when the render side's differs. stop does
// not clear these values, so they describe the last stream until the next start.
unsigned ExclusiveStream::bufferFrames() const
{
    if (!state_)
        return 0;
    if (state_->hasCapture)
        return state_->capture.bufferFrames;
    if (state_->hasRender)
        return state_->render.bufferFrames;
    return 0;
}

bool ExclusiveStream::isRunning() const
{
    return state_ && state_->running.load();
}

bool ExclusiveStream::start(const std::string& captureName, const std::string& renderName, unsigned sampleRate,
                            unsigned bufferFrames, unsigned channelLimit, Callback callback, void* user,
                            std::atomic<bool>* lostFlag, std::string* error)
{
    // Joins a previous thread first, since everything below rewrites the State that thread reads.
    stop();
    // Null only after a move took the State away; the new one uses the current global platform,
    // not the one given to the constructor.
    if (!state_)
        state_ = std::make_unique<State>(platform());
    State& s = *state_;
    std::string local;
    if (!error)
        error = &local;
    // Nothing of a previous stream's endpoints carries over.
    s.capture = Endpoint{};
    s.render = Endpoint{};
    s.sampleRate = sampleRate;
    s.callback = callback;
    s.user = user;
    s.lostFlag = lostFlag;
    s.hasCapture = !captureName.empty();
    s.hasRender = !renderName.empty();

    std::unique_ptr<Enumerator> enumerator;
    if (failed(s.platform.createEnumerator(&enumerator)) || !enumerator) {
        *error = kNotAvailable;
        return false;
    }
    // With no side at all the thread would only ever time out; refuse at once.
    if (!s.hasCapture && !s.hasRender) {
        *error = kNoSide;
        return false;
    }
    // The rate is the divisor in durationFor, so zero must not get past this point.
    if (sampleRate == 0) {
        *error = hresultText(kUnsupportedFormat);
        return false;
    }
    if (callback == nullptr) {
        *error = "No callback was given.";
        return false;
    }

    // Capture is opened before render. When the second side fails, release also closes the first,
    // so no endpoint stays held.
    for (const bool isCapture : {true, false}) {
        if (isCapture ? !s.hasCapture : !s.hasRender)
            continue;
        std::unique_ptr<Device> device =
            findEndpoint(*enumerator, isCapture ? captureName : renderName,
                         isCapture ? DataFlow::Capture : DataFlow::Render);
        if (!device) {
            *error = kNotFound;
            release();
            return false;
        }
        if (!openEndpoint(*device, isCapture ? s.capture : s.render, isCapture, bufferFrames, channelLimit,
                          error)) {
            release();
            return false;
        }
    }

    // The larger of the two device buffers. The callback writes up to a capture packet into
    // renderBuffer, and a render wake fills a whole render period of it, so it has to hold either:
    // with 480 capture and 512 render frames, e is 512.
    const unsigned e = std::max(s.hasCapture ? s.capture.bufferFrames : 0u, s.hasRender ? s.render.bufferFrames : 0u);
    // An unused side has 0 channels; counting it as 1 keeps the buffers non-empty.
    const std::size_t captureChannels = std::max(1u, s.capture.channels);
    const std::size_t renderChannels = std::max(1u, s.render.channels);
    s.captureBuffer.assign(e * captureChannels, 0.0f);
    s.renderBuffer.assign(e * renderChannels, 0.0f);
    // Eight periods in duplex, such as 4096 frames for e = 512. Otherwise the FIFO is unused, and
    // a capacity of 1 keeps it non-empty.
    s.fifoCapacity = s.hasCapture && s.hasRender ? 8u * static_cast<std::size_t>(e) : 1u;
    s.fifo.assign(s.fifoCapacity * renderChannels, 0.0f);
    s.fifoRead = 0;
    s.fifoCount = 0;
    s.fifoWritten = false;

    // The render side starts with one silent period queued, and in duplex one
    // more waits in the FIFO, so it has data before the first capture packet.
    if (s.hasCapture && s.hasRender) {
        const std::vector<float> silence(static_cast<std::size_t>(s.render.bufferFrames) * renderChannels, 0.0f);
        pushFifo(s, silence.data(), s.render.bufferFrames);
    }
    if (s.hasRender) {
        // The silent period has to be queued before the client starts below, so the device has
        // something to play until the first render wake. kBufferSilent spares writing the samples.
        std::uint8_t* data = nullptr;
        HResult hr = s.render.renderClient->getBuffer(s.render.bufferFrames, &data);
        if (succeeded(hr))
            hr = s.render.renderClient->releaseBuffer(s.render.bufferFrames, kBufferSilent);
        if (failed(hr)) {
            *error = hresultText(hr);
            release();
            return false;
        }
    }

    // Manual reset, so once stop sets it the event stays signalled and the thread sees it at its
    // next wait, even if it is busy in the callback at that moment.
    HResult hr = s.platform.createEvent(true, &s.stopEvent);
    if (failed(hr) || !s.stopEvent) {
        *error = hresultText(failed(hr) ? hr : kFail);
        release();
        return false;
    }

    for (Endpoint* side : {s.hasCapture ? &s.capture : nullptr, s.hasRender ? &s.render : nullptr}) {
        if (!side)
            continue;
        hr = side->client->start();
        if (failed(hr)) {
            *error = hresultText(hr);
            stop();
            return false;
        }
    }

    // Set before the thread exists, so the callback already sees a running stream; if the thread
    // cannot be created, stop clears it again.
    s.running.exchange(true);
    try {
        s.thread = std::thread(&ExclusiveStream::run, std::ref(s));
    } catch (const std::system_error& e) {
        *error = e.what();
        stop();
        return false;
    }
    return true;
}

// Activates a client, settles the format and buffer size, then attaches the event and the capture
// or render service. On failure the endpoint may be left half built; the caller's release cleans
// it up.
bool ExclusiveStream::openEndpoint(Device& device, Endpoint& endpoint, bool isCapture, unsigned bufferFrames,
                                   unsigned channelLimit, std::string* error)
{
    const unsigned rate = state_->sampleRate;
    if (failed(device.activateAudioClient(&endpoint.client)) || !endpoint.client) {
        *error = kCannotOpen;
        return false;
    }
    WaveFormat format;
    if (!probeExclusiveFormat(*endpoint.client, device, rate, &format)) {
        *error = hresultText(kUnsupportedFormat);
        return false;
    }
    endpoint.format = format;
    endpoint.sampleFormat = sampleFormatOf(format);
    endpoint.deviceChannels = format.channels;
    // The callback sees at most channelLimit channels, while deviceChannels keeps the real frame
    // width for the conversions: a limit of 2 on an 8-channel device gives 2.
    endpoint.channels = std::min(channelLimit, endpoint.deviceChannels);

    std::int64_t defaultPeriod = 0, minimumPeriod = 0;
    if (failed(endpoint.client->devicePeriod(&defaultPeriod, &minimumPeriod)))
        defaultPeriod = minimumPeriod = 0;
    // The request is raised to the device's periods when it is shorter: 128 frames at 48000 are
    // 26667 units, so a default period of 100000 wins. If the periods cannot be read, both are 0
    // and the request stands.
    const std::int64_t duration = std::max(durationFor(bufferFrames, rate), std::max(defaultPeriod, minimumPeriod));
    HResult hr = endpoint.client->initialize(duration, duration, format);
    // The device wants another buffer length, and bufferSize tells the aligned one, so it must be
    // read before the client is dropped. A fresh client is then initialised with that length; a
    // second refusal is final.
    if (hr == kBufferSizeNotAligned) {
        std::uint32_t aligned = 0;
        hr = endpoint.client->bufferSize(&aligned);
        endpoint.client.reset();
        if (failed(hr)) {
            *error = hresultText(hr);
            return false;
        }
        if (failed(device.activateAudioClient(&endpoint.client)) || !endpoint.client) {
            *error = kCannotOpen;
            return false;
        }
        const std::int64_t alignedDuration = durationFor(aligned, rate);
        hr = endpoint.client->initialize(alignedDuration, alignedDuration, format);
    }
    if (failed(hr)) {
        *error = hresultText(hr);
        return false;
    }

    std::uint32_t frames = 0;
    // The device decides the real size, which may differ from the request, so all later buffer
    // sizes come from here. Each following step runs only if the previous one succeeded, and a
    // success that delivers nothing is turned into kFail.
    hr = endpoint.client->bufferSize(&frames);
    if (succeeded(hr) && frames == 0)
        hr = kFail;
    if (succeeded(hr))
        hr = state_->platform.createEvent(false, &endpoint.event);
    if (succeeded(hr) && !endpoint.event)
        hr = kFail;
    if (succeeded(hr))
        hr = endpoint.client->setEventHandle(*endpoint.event);
    if (succeeded(hr)) {
        hr = isCapture ? endpoint.client->captureService(&endpoint.captureClient)
                       : endpoint.client->renderService(&endpoint.renderClient);
        if (succeeded(hr) && !(isCapture ? static_cast<bool>(endpoint.captureClient)
                                         : static_cast<bool>(endpoint.renderClient)))
            hr = kFail;
    }
    if (failed(hr)) {
        *error = hresultText(hr);
        return false;
    }
    endpoint.bufferFrames = frames;
    return true;
}

void ExclusiveStream::stop()
{
    if (!state_)
        return;
    State& s = *state_;
    // Signal, join, then release: the thread uses the clients and waits on the events until it
    // ends. A thread that ended by itself after a loss is still joinable and is collected here
    // too.
    if (s.thread.joinable()) {
        s.stopEvent->set();
        s.thread.join();
    }
    release();
    s.running.exchange(false);
}

void ExclusiveStream::release()
{
    State& s = *state_;
    // Both clients stop before anything is freed. Then the services go before their client, and
    // the event goes last because the client may still refer to it.
    for (Endpoint* side : {&s.capture, &s.render}) {
        if (side->client)
            side->client->stop();
    }
    for (Endpoint* side : {&s.capture, &s.render}) {
        side->captureClient.reset();
        side->renderClient.reset();
        side->client.reset();
        side->event.reset();
    }
    s.stopEvent.reset();
}

bool ExclusiveStream::pushFifo(State& s, const float* frames, std::size_t count)
{
    const std::size_t channels = std::max(1u, s.render.channels);
    bool dropped = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (s.fifoCount == s.fifoCapacity) {
            s.fifoRead = (s.fifoRead + 1) % s.fifoCapacity;
            --s.fifoCount;
            dropped = true;
        }
        // The first free slot after the stored frames, wrapping round: with capacity 4, read
        // position 3 and 2 frames stored, it is (3 + 2) % 4 = 1.
        const std::size_t slot = (s.fifoRead + s.fifoCount) % s.fifoCapacity;
        std::memcpy(&s.fifo[slot * channels], frames + i * channels, channels * sizeof(float));
        ++s.fifoCount;
    }
    s.fifoWritten = true;
    return dropped;
}

void ExclusiveStream::run(State& s)
{
    ComScope com(s.platform, ComMode::MultiThreaded);
    ThreadClassScope proAudio(s.platform, "Pro Audio");

    // The stop event comes first because the lowest signalled index wins, so a stop is not held up
    // by busy devices. Capture precedes render for the same reason, which fills the FIFO before it
    // is drained.
    Event* waitList[3] = {s.stopEvent.get(), nullptr, nullptr};
    unsigned count = 1;
    // -100 matches no wake result, so a missing side's branch is never taken.
    int captureIndex = -100, renderIndex = -100;
    if (s.hasCapture) {
        captureIndex = static_cast<int>(count);
        waitList[count++] = s.capture.event.get();
    }
    if (s.hasRender) {
        renderIndex = static_cast<int>(count);
        waitList[count++] = s.render.event.get();
    }

    Endpoint& cap = s.capture;
    Endpoint& ren = s.render;
    const std::size_t renderChannels = std::max(1u, ren.channels);
    // Status reports stay quiet for the first half second; the count never
    // goes below zero, or reporting would stop for good.
    unsigned warmUp = s.sampleRate / 2;
    auto warmUpLeft = [&warmUp](unsigned frames) {
        warmUp = frames >= warmUp ? 0u : warmUp - frames;
    };
    // Carries a FIFO overflow or shortage to the next callback, which reports it once.
    bool status = false;
    unsigned timeouts = 0;
    bool lost = false;

    for (;;) {
        const int woke = s.platform.waitForAny(waitList, count, kWaitTimeoutMs);
        if (woke == 0)
            break;
        if (woke == kWaitTimeout) {
            // Only timeouts in a row count, as any device event resets them: three silent waits of
            // 1000 ms, about 3 seconds, mean the device is lost.
            if (++timeouts >= kTimeoutsForLoss) {
                lost = true;
                break;
            }
            continue;
        }
        if (woke < 0 || woke >= static_cast<int>(count)) {
            lost = true;
            break;
        }
        timeouts = 0;

        if (woke == captureIndex) {
            std::uint32_t packet = 0;
            // One wake may cover several packets, so all waiting ones are drained.
            while (succeeded(cap.captureClient->nextPacketSize(&packet)) && packet != 0) {
                std::uint8_t* data = nullptr;
                std::uint32_t available = 0, flags = 0;
                if (failed(cap.captureClient->getBuffer(&data, &available, &flags))) {
                    lost = true;
                    break;
                }
                const unsigned frames = std::min<unsigned>(available, cap.bufferFrames);
                if (flags & kBufferSilent)
                    std::fill_n(s.captureBuffer.begin(), static_cast<std::size_t>(frames) * cap.channels, 0.0f);
                else
                    convertToFloat(data, cap.sampleFormat, cap.deviceChannels, s.captureBuffer.data(), cap.channels,
                                   frames);
                bool callStatus;
                // At 48000 the count starts at 24000, so with 480-frame packets the first 50 calls
                // report false and the 51st is the first that can report true.
                if (warmUp > 0) {
                    callStatus = false;
                    warmUpLeft(frames);
                } else {
                    callStatus = (flags & kBufferDataDiscontinuity) ? true : status;
                }
                // The samples are already in captureBuffer, so the device gets its buffer back
                // before the callback, however long that takes.
                cap.captureClient->releaseBuffer(frames);
                s.callback(s.captureBuffer.data(), s.hasRender ? s.renderBuffer.data() : nullptr, frames, callStatus,
                           s.user);
                status = false;
                if (s.hasRender)
                    status = pushFifo(s, s.renderBuffer.data(), frames);
            }
            // The break above leaves only the packet loop; this one ends the thread's loop.
            if (lost)
                break;
        } else if (woke == renderIndex) {
            std::uint8_t* data = nullptr;
            if (failed(ren.renderClient->getBuffer(ren.bufferFrames, &data))) {
                lost = true;
                break;
            }
            if (s.hasCapture) {
                std::size_t moved = 0;
                while (moved < ren.bufferFrames && s.fifoCount > 0) {
                    std::memcpy(&s.renderBuffer[moved * renderChannels], &s.fifo[s.fifoRead * renderChannels],
                                renderChannels * sizeof(float));
                    s.fifoRead = (s.fifoRead + 1) % s.fifoCapacity;
                    --s.fifoCount;
                    ++moved;
                }
                // The FIFO ran short, so the rest of the period is silence: with 300 of 480 frames
                // moved, the last 180 are zeroed. The next capture callback is told through
                // status.
                if (moved < ren.bufferFrames) {
                    std::fill(s.renderBuffer.begin() + static_cast<std::ptrdiff_t>(moved * renderChannels),
                              s.renderBuffer.begin() +
                                  static_cast<std::ptrdiff_t>(static_cast<std::size_t>(ren.bufferFrames) *
                                                              renderChannels),
                              0.0f);
                    if (s.fifoWritten)
                        status = true;
                }
            } else {
                bool callStatus = status;
                if (warmUp > 0) {
                    callStatus = false;
                    warmUpLeft(ren.bufferFrames);
                }
                s.callback(nullptr, s.renderBuffer.data(), ren.bufferFrames, callStatus, s.user);
                status = false;
            }
            convertFromFloat(s.renderBuffer.data(), ren.channels, data, ren.sampleFormat, ren.deviceChannels,
                             ren.bufferFrames);
            ren.renderClient->releaseBuffer(ren.bufferFrames, 0);
        }
    }

    // The thread only raises the flag; the endpoints stay open and isRunning stays true until the
    // owner calls stop.
    if (lost && s.lostFlag)
        s.lostFlag->exchange(true);
}

} // namespace zv::audio
