// The analysis chain of the transfer screen: channels, analysers, feeding,
// following the delay, levels, the signal warning and the raw results.
#include "app/spectrum/transfer_panel.h"

#include "analysis/level_meter.h"
#include "app/spectrum/trace_library.h"
#include "app/spectrum/transfer_readout.h"
#include "app/graphs/help_button.h"

#include <QComboBox>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zv::app {

namespace {

struct AveragingRow {
    int mode;
    double value;
};
constexpr AveragingRow kAveraging[] = {{0, 0}, {1, 0.25}, {1, 1.0}, {1, 4.0}, {2, 8}, {2, 32}, {3, 0}};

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

zv::analysis::TransferSettings TransferPanel::transferSettings() const
{
    zv::analysis::TransferSettings s;
    s.sampleRate = sampleRate;
    std::size_t n = fftSizeChoice ? fftSizeChoice->currentData().toULongLong() : 0;
    if (n == 0)
        n = 16384;
    s.fftSize = n;
    s.hop = n / 4;
    s.window = 0;
    const int index = std::clamp(averagingChoice ? averagingChoice->currentIndex() : 2, 0, 6);
    s.averaging = kAveraging[index].mode;
    s.averagingValue = kAveraging[index].value;
    return s;
}

void TransferPanel::setChannels(const QList<ChannelInfo>& list, double rate, int count, const QString& device)
{
    channels = list;
    sampleRate = rate > 0 ? rate : 48000.0;
    channelCount = count;
    deviceName = device;
    referenceInput = -1;
    for (const ChannelInfo& c : list) {
        if (c.role == RoleReference) {
            referenceInput = c.input;
            break;
        }
    }
    dropDelaySearch(); // its microphone may be gone
    mics.clear();
    delayQueue.clear();
    if (referenceInput >= 0) {
        for (const ChannelInfo& c : list) {
            if (c.role != RoleMeasurementMic)
                continue;
            MicChannel m;
            m.input = c.input;
            m.name = c.name;
            m.color = c.color();
            m.correction = c.correction;
            m.micName = c.micName;
            m.calibration = c.calibrationText;
            mics.push_back(std::move(m));
        }
    }
    delayQueue.reserve(mics.size());
    rebuildEngines();
}

void TransferPanel::rebuildEngines()
{
    collectDelaySearch(); // the delay it finds stays in force
    const zv::analysis::TransferSettings settings = transferSettings();
    const std::size_t capacity = delayCapacity(sampleRate);
    for (MicChannel& m : mics) {
        const std::size_t delay = m.engine ? m.engine->referenceDelay : 0;
        m.engine = std::make_unique<zv::analysis::TransferEngine>(settings);
        m.engine->setReferenceDelay(delay);
        m.lossBase = audioLoss_;
        if (m.delayFinder.capacity == 0)
            m.delayFinder.reset(capacity, capacity / 2);
        m.meanSquare = 0;
    }
    if (restartRow)
        restartRow->setVisible(settings.averaging == 2 || settings.averaging == 3);
    hasFrames = false;
    referenceMeanSquare = 0;
    samplesSeen = 0;
    const bool any = !mics.empty();
    if (readout) {
        readout->setVisible(any);
        readoutHelp->setVisible(any);
    }
    medianCoherence = 1.0;
    configureSmoothing();
    updateDelayDisplay();
    redraw();
}

void TransferPanel::feed(const float* interleaved, std::size_t frames)
{
    analyse(interleaved, frames);
    paintIfDue();
}

void TransferPanel::paintIfDue()
{
    if (paintDue)
        redraw();
}

void TransferPanel::analyse(const float* interleaved, std::size_t frames)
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
        MicChannel& m = mics[i];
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
        paintDue = true;
    }
}

// Once the interval has passed, the microphones due wait in turn: an estimate
// costs three long FFTs, so one feed runs at most one of them.
void TransferPanel::queueDueDelayChecks()
{
    const bool anyUnknown = std::any_of(mics.begin(), mics.end(), [](const MicChannel& m) { return !m.delayKnown; });
    const auto interval = static_cast<std::size_t>((anyUnknown ? 0.5 : 1.0) * sampleRate);
    if (samplesSinceDelayCheck < interval)
        return;
    samplesSinceDelayCheck = 0;
    if (!(autoDelayToggle->isChecked() || anyUnknown))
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
void TransferPanel::startOneDelayCheck()
{
    if (delayQueue.empty() || delaySearch.pending())
        return;
    const DelayJob job = delayQueue.front();
    delayQueue.erase(delayQueue.begin());
    if (job.mic < 0 || job.mic >= static_cast<int>(mics.size()))
        return;
    MicChannel& m = mics[static_cast<std::size_t>(job.mic)];
    if (!full(m.delayFinder))
        return;
    delaySearch.start(m.delayFinder);
    searchJob = job;
    ++delayEstimates;
}

void TransferPanel::setAudioLoss(const zv::analysis::AudioLoss& total)
{
    const bool newLoss = total.since(audioLoss_).any();
    audioLoss_ = total;
    if (!newLoss)
        return;
    for (MicChannel& m : mics)
        m.delayFinder.clear();
    searchSpansLoss = delaySearch.pending();
}

void TransferPanel::collectDelaySearch()
{
    if (!delaySearch.pending())
        return;
    const zv::analysis::DelayEstimate e = delaySearch.wait();
    if (std::exchange(searchSpansLoss, false))
        return;
    if (searchJob.mic >= 0 && searchJob.mic < static_cast<int>(mics.size()))
        applyEstimate(mics[static_cast<std::size_t>(searchJob.mic)], e, searchJob.forced);
    updateDelayDisplay();
}

void TransferPanel::dropDelaySearch()
{
    delaySearch.wait();
}

void TransferPanel::applyEstimate(MicChannel& m, const zv::analysis::DelayEstimate& e, bool forced)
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
            m.lossBase = audioLoss_;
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

void TransferPanel::findDelayNow()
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
    updateDelayDisplay();
}

void TransferPanel::restartAverage()
{
    for (MicChannel& m : mics) {
        if (m.engine)
            m.engine->resetAverage();
        m.lossBase = audioLoss_;
    }
    redraw();
}

void TransferPanel::setAutoDelay(bool on)
{
    autoDelayToggle->setChecked(on);
}

QString TransferPanel::signalWarning() const
{
    if (mics.empty() || referenceInput < 0)
        return {};
    if (samplesSeen < static_cast<std::size_t>(3.0 * sampleRate))
        return {};
    const double level = zv::analysis::meanSquareToDbfs(std::max(referenceMeanSquare, 1e-20));
    QString name;
    for (const ChannelInfo& c : channels) {
        if (c.input == referenceInput) {
            name = c.name;
            break;
        }
    }
    if (level < -70) {
        return tr("Transfer function: the reference input (%1) receives almost no signal (%2 dBFS), so the graphs "
                  "mean nothing. Connect the signal that goes to the speaker also to this input (a loopback cable "
                  "from the output, or the mixer's send), and start the signal generator.")
            .arg(name, QString::number(level, 'f', 0));
    }
    if (hasFrames && medianCoherence < 0.3) {
        return tr("Transfer function: the coherence is very low (%1 %), so the graphs are not reliable. The mic does "
                  "not hear the reference signal: check that the speaker plays it, that the mic and the reference are "
                  "the right inputs, and that the delay is found.")
            .arg(std::llround(medianCoherence * 100.0));
    }
    return {};
}

QList<TransferPanel::ChannelResponse> TransferPanel::rawResults() const
{
    QList<ChannelResponse> out;
    zv::analysis::CrossSpectra cs;
    for (const MicChannel& m : mics) {
        if (!m.engine || m.engine->averager.frames == 0)
            continue;
        m.engine->crossSpectra(cs);
        ChannelResponse r;
        r.input = m.input;
        r.name = m.name;
        r.frames = cs.frames;
        r.binSpacingHz = cs.binHz;
        r.h.resize(cs.gxx.size());
        r.coherence.resize(cs.gxx.size());
        for (std::size_t i = 0; i < cs.gxx.size(); ++i) {
            r.h[i] = cs.gxy[i] / (cs.gxx[i] + 1e-30);
            r.coherence[i] = std::clamp(std::norm(cs.gxy[i]) / (cs.gxx[i] * cs.gyy[i] + 1e-30), 0.0, 1.0);
        }
        out.append(std::move(r));
    }
    return out;
}

bool TransferPanel::hasResult() const
{
    for (const MicChannel& m : mics) {
        if (m.engine && m.engine->averager.frames > 0)
            return true;
    }
    if (!library)
        return false;
    const auto& traces = library->traces();
    return std::any_of(traces.begin(), traces.end(), [](const StoredTrace& t) { return t.visible; });
}

} // namespace zv::app
