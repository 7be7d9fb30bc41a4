// The transfer screen's analysis: feeding the analysers, following the delay
// and noting losses, on whichever thread hands it the audio.
#include "app/spectrum/transfer_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace zv::app {

namespace {

// The smallest power of two from 1024 up that holds 1.4 s of audio.
std::size_t delayCapacity(double rate)
{
    const auto wanted = static_cast<std::size_t>(1.4 * rate);
    std::size_t k = 1024;
    while (k < wanted)
        k *= 2;
    return k;
}

bool full(const zv::analysis::DelayFinder& f)
{
    return f.capacity > 0 && f.filled >= f.capacity;
}

} // namespace

void applyMicCorrection(const zv::dsp::MicCorrection* correction, zv::analysis::CrossSpectra& spectra)
{
    if (!correction || correction->points.empty())
        return;
    for (std::size_t i = 0; i < spectra.gxy.size(); ++i) {
        const double f = static_cast<double>(i) * spectra.binHz;
        const double c = std::pow(10.0, -correction->gainDb(f) / 20.0);
        const double angle = correction->hasPhase ? -correction->phaseDeg(f) * std::numbers::pi / 180.0 : 0.0;
        spectra.gxy[i] *= std::polar(c, angle);
        if (i < spectra.gyy.size())
            spectra.gyy[i] *= c * c;
    }
}

void TransferMic::applyCorrection(zv::analysis::CrossSpectra& spectra) const
{
    applyMicCorrection(correction.get(), spectra);
}

void TransferModel::setMics(std::vector<TransferMic> list)
{
    dropDelaySearch(); // its microphone may be gone
    mics = std::move(list);
    delayQueue.clear();
    delayQueue.reserve(mics.size());
}

void TransferModel::rebuild(const zv::analysis::TransferSettings& settings)
{
    collectDelaySearch(); // the delay it finds stays in force
    const std::size_t capacity = delayCapacity(sampleRate);
    for (TransferMic& m : mics) {
        const std::size_t delay = m.engine ? m.engine->referenceDelay : 0;
        m.engine = std::make_unique<zv::analysis::TransferEngine>(settings);
        m.engine->setReferenceDelay(delay);
        m.lossBase = audioLoss;
        if (m.delayFinder.capacity == 0)
            m.delayFinder.reset(capacity, capacity / 2);
        m.meanSquare = 0;
    }
    hasFrames = false;
    referenceMeanSquare = 0;
    samplesSeen = 0;
}

void TransferModel::analyse(const float* interleaved, std::size_t frames)
{
    if (mics.empty() || referenceInput < 0 || referenceInput >= channelCount || frames == 0 || !interleaved)
        return;
    const auto stride = static_cast<std::size_t>(channelCount);
    referenceBuffer.resize(frames);
    double sum = 0;
    const float* src = interleaved + referenceInput;
    for (std::size_t i = 0; i < frames; ++i, src += stride) {
        referenceBuffer[i] = *src;
        sum += static_cast<double>(*src) * *src;
    }
    const double a = std::min(static_cast<double>(frames) / sampleRate, 1.0);
    referenceMeanSquare += (sum / static_cast<double>(frames) - referenceMeanSquare) * a;
    samplesSeen += frames;

    trackedFeeds.resize(mics.size());
    for (std::size_t i = 0; i < mics.size(); ++i) {
        zv::analysis::TrackedFeed& f = trackedFeeds[i];
        f.engine = mics[i].engine.get();
        f.finder = &mics[i].delayFinder;
        f.measurementInput = mics[i].input;
    }
    zv::analysis::pushTrackedFeeds(trackedFeeds, referenceBuffer.data(), interleaved, frames, channelCount,
                                   workerPool);

    std::size_t processed = 0;
    for (std::size_t i = 0; i < mics.size(); ++i) {
        TransferMic& m = mics[i];
        const zv::analysis::TrackedFeed& f = trackedFeeds[i];
        if (m.input < 0 || m.input >= channelCount)
            continue;
        m.meanSquare += (f.sumSquares / static_cast<double>(frames) - m.meanSquare) * a;
        processed += f.frames;
    }

    // The search started by the last feed has had the time between the ticks;
    // its delay holds from the next block on, as a search of this feed's would.
    collectDelaySearch();
    samplesSinceDelayCheck += frames;
    queueDueDelayChecks();
    startOneDelayCheck();

    if (processed > 0) {
        ++framesFed;
        hasFrames = true;
        framesArrived = true;
    }
}

// Once the interval has passed, the microphones due wait in turn: an estimate
// costs three long FFTs, so one feed runs at most one of them.
void TransferModel::queueDueDelayChecks()
{
    const bool anyUnknown = std::any_of(mics.begin(), mics.end(), [](const TransferMic& m) { return !m.delayKnown; });
    const auto interval = static_cast<std::size_t>((anyUnknown ? 0.5 : 1.0) * sampleRate);
    if (samplesSinceDelayCheck < interval)
        return;
    samplesSinceDelayCheck = 0;
    if (!(autoDelay || anyUnknown))
        return;
    for (int i = 0; i < static_cast<int>(mics.size()); ++i) {
        if (!full(mics[static_cast<std::size_t>(i)].delayFinder))
            continue;
        const bool queued = std::any_of(delayQueue.begin(), delayQueue.end(), [i](const DelayJob& j) { return j.mic == i; });
        if (!queued)
            delayQueue.push_back({i, false});
    }
}

// The search runs on its own thread until the next feed collects it.
void TransferModel::startOneDelayCheck()
{
    if (delayQueue.empty() || delaySearch.pending())
        return;
    const DelayJob job = delayQueue.front();
    delayQueue.erase(delayQueue.begin());
    if (job.mic < 0 || job.mic >= static_cast<int>(mics.size()))
        return;
    TransferMic& m = mics[static_cast<std::size_t>(job.mic)];
    if (!full(m.delayFinder))
        return;
    delaySearch.start(m.delayFinder);
    searchJob = job;
    ++delayEstimates;
}

void TransferModel::setAudioLoss(const zv::analysis::AudioLoss& total)
{
    const bool newLoss = total.since(audioLoss).any();
    audioLoss = total;
    if (!newLoss)
        return;
    for (TransferMic& m : mics)
        m.delayFinder.clear();
    searchSpansLoss = delaySearch.pending();
}

void TransferModel::collectDelaySearch()
{
    if (!delaySearch.pending())
        return;
    const zv::analysis::DelayEstimate e = delaySearch.wait();
    if (std::exchange(searchSpansLoss, false))
        return;
    if (searchJob.mic >= 0 && searchJob.mic < static_cast<int>(mics.size()))
        applyEstimate(mics[static_cast<std::size_t>(searchJob.mic)], e, searchJob.forced);
    delayChanged = true;
}

void TransferModel::dropDelaySearch()
{
    delaySearch.wait();
}

void TransferModel::applyEstimate(TransferMic& m, const zv::analysis::DelayEstimate& e, bool forced)
{
    if (!e.found) {
        // The automatic check leaves the microphone as it is.
        if (forced)
            m.delayNotFound = true;
        return;
    }
    m.delayNotFound = false;
    const auto t = static_cast<std::int64_t>(std::llround(e.lag));
    const auto cur = static_cast<std::int64_t>(m.engine->referenceDelay);
    // The reflection note goes with the delay in force: set by the estimate
    // that applies or confirms it, kept while a differing one waits.
    auto apply = [this, &m, &e, t] {
        const std::size_t before = m.engine->referenceDelay;
        m.engine->setReferenceDelay(static_cast<std::size_t>(std::max<std::int64_t>(t, 0)));
        // A new delay starts the average again, and with it the span of a loss.
        if (m.engine->referenceDelay != before)
            m.lossBase = audioLoss;
        m.delayKnown = true;
        m.delayAgreements = 0;
        m.reflectionDb = e.reflectionDb;
    };
    if (forced || !m.delayKnown) {
        apply();
    } else if (std::llabs(t - cur) <= 1) {
        m.delayAgreements = 0;
        m.reflectionDb = e.reflectionDb;
    } else if (m.delayAgreements > 0 && std::llabs(t - m.delayCandidate) <= 1) {
        if (++m.delayAgreements >= 2)
            apply();
    } else {
        m.delayCandidate = t;
        m.delayAgreements = 1;
    }
}

void TransferModel::findDelayNow()
{
    // Every full finder to the head of the queue, in microphone order.
    std::vector<DelayJob> head;
    for (int i = 0; i < static_cast<int>(mics.size()); ++i) {
        if (full(mics[static_cast<std::size_t>(i)].delayFinder))
            head.push_back({i, true});
    }
    std::erase_if(delayQueue, [&head](const DelayJob& j) {
        return std::any_of(head.begin(), head.end(), [&j](const DelayJob& h) { return h.mic == j.mic; });
    });
    delayQueue.insert(delayQueue.begin(), head.begin(), head.end());
}

void TransferModel::restartAverage()
{
    for (TransferMic& m : mics) {
        if (m.engine)
            m.engine->resetAverage();
        m.lossBase = audioLoss;
    }
}

} // namespace zv::app
