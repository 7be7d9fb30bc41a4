// The transfer screen's analysis: feeding the analysers, following the delay
// and noting losses, on whichever thread hands it the audio.
#include "app/spectrum/transfer_model.h"

#include "analysis/fft.h"
#include "analysis/worker_pool.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace zv::app {

namespace {

// The smallest power of two from 1024 up that holds 1.4 s of audio.
std::size_t delayCapacity(double rate)
{
    // Truncated to whole samples. 48000 Hz asks for about 67200 and ends at 131072; 44100 Hz asks
    // for 61740 and ends at 65536. A rate of 0 still gives 1024.
    const auto wanted = static_cast<std::size_t>(1.4 * rate);
    std::size_t k = 1024;
    while (k < wanted)
        k *= 2;
    return k;
}

// A finder is worth searching only once its whole buffer holds audio. Capacity 0 means rebuild()
// has not set it up yet, and without that test an empty finder would count as full (0 >= 0).
bool full(const zv::analysis::DelayFinder& f)
{
    return f.capacity > 0 && f.filled >= f.capacity;
}

} // namespace

// Works in place and adds up: a second call on the same spectra would correct twice, so callers
// take fresh spectra from the engine before each use.
void applyMicCorrection(const zv::dsp::MicCorrection* correction, zv::analysis::CrossSpectra& spectra)
{
    if (!correction || correction->points.empty())
        return;
    for (std::size_t i = 0; i < spectra.gxy.size(); ++i) {
        // Bin i sits at i times the bin width, so bin 0 asks the correction for its values at 0
        // Hz.
        const double f = static_cast<double>(i) * spectra.binHz;
        // The minus sign turns the microphone's gain into its inverse: where it reads 6 dB too
        // high, c is about 0.501.
        const double c = std::pow(10.0, -correction->gainDb(f) / 20.0);
        const double angle = correction->hasPhase ? -correction->phaseDeg(f) * std::numbers::pi / 180.0 : 0.0;
        // The cross spectrum carries the microphone once, so it takes c and the opposite phase;
        // the reference's own spectrum stays as it is.
        spectra.gxy[i] *= std::polar(c, angle);
        if (i < spectra.gyy.size())
            spectra.gyy[i] *= c * c;
    }
}

void appendTransferTraces(QList<SpectrumView::Trace>& magnitude, QList<SpectrumView::Trace>& phase,
                          QList<SpectrumView::Trace>& coherence, const QString& name, const QColor& color,
                          const zv::analysis::TransferCurve& curve, bool secondary)
{
    // What the three traces share is filled in once and copied. The coherence trace takes the
    // original at the end, so t must not be moved from before that.
    SpectrumView::Trace t;
    t.name = name;
    t.color = color;
    t.hz = curve.frequency;
    t.points = true;
    t.fill = false;
    t.secondary = secondary;

    SpectrumView::Trace m = t;
    m.db = curve.magnitudeDb;
    m.weight = curve.coherence;
    magnitude.append(std::move(m));

    SpectrumView::Trace p = t;
    p.db = curve.phaseDeg;
    // Phase jumps between -180 and 180 degrees; the flag marks this trace as one that wraps.
    p.wrap = true;
    p.weight = curve.coherence;
    phase.append(std::move(p));

    t.db.resize(curve.coherence.size());
    for (std::size_t i = 0; i < curve.coherence.size(); ++i)
        t.db[i] = curve.coherence[i] * 100.0f;
    coherence.append(std::move(t));
}

// The costly part, correction and smoothing, may run on several threads; the traces and the median
// follow on the calling thread. spectra and made need an entry for each source.
void finishTransferCurves(const std::vector<CurveSource>& sources, std::vector<zv::analysis::CrossSpectra>& spectra,
                          const std::vector<char>& made, const zv::analysis::BandSmoother& smoother,
                          zv::analysis::WorkerPool* pool, std::vector<zv::analysis::TransferCurve>& curves,
                          QList<SpectrumView::Trace>& magnitude, QList<SpectrumView::Trace>& phase,
                          QList<SpectrumView::Trace>& coherence, bool& hasMedian, double& medianCoherence)
{
    const std::size_t n = sources.size();
    curves.resize(n);
    // Each call touches only entry i of curves and spectra, which is what lets the pool run them
    // at once. Keep shared lists out of it.
    auto one = [&](std::size_t i) {
        zv::analysis::TransferCurve& curve = curves[i];
        // Cleared before the test of made, as curves is reused from call to call: a microphone
        // just hidden would otherwise keep its last curve.
        curve.frequency.clear();
        curve.magnitudeDb.clear();
        curve.phaseDeg.clear();
        curve.coherence.clear();
        if (!made[i])
            return;
        applyMicCorrection(sources[i].correction.get(), spectra[i]);
        zv::analysis::computeTransferCurve(spectra[i], smoother, curve);
    };
    if (pool && n > 1)
        pool->run(n, one);
    else
        for (std::size_t i = 0; i < n; ++i)
            one(i);
    // The list may already hold traces of the caller's; counting from here keeps them out of the
    // median.
    const qsizetype firstLive = coherence.size();
    // One after the other, because the lists are shared and the traces must come in microphone
    // order whichever curve was ready first.
    for (std::size_t i = 0; i < n; ++i)
        if (made[i])
            appendTransferTraces(magnitude, phase, coherence, sources[i].name, sources[i].color, curves[i], false);

    // Median over the live microphones from 100 Hz to 10 kHz; the upper middle
    // value when the count is even.
    std::vector<float> values;
    for (qsizetype j = firstLive; j < coherence.size(); ++j) {
        const SpectrumView::Trace& t = coherence[j];
        // Stops at the shorter of the two arrays, so a trace with fewer levels than frequencies is
        // not read past its end.
        for (std::size_t k = 0; k < t.hz.size() && k < t.db.size(); ++k) {
            if (t.hz[k] >= 100.0f && t.hz[k] <= 10000.0f)
                values.push_back(t.db[k] / 100.0f);
        }
    }
    // With no value in the band, medianCoherence keeps what it held before; hasMedian tells the
    // caller whether to use it.
    hasMedian = !values.empty();
    if (hasMedian) {
        auto mid = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
        // Only the middle element has to land in its sorted place, which is cheaper than a full
        // sort. With four values mid is index 2, the third smallest.
        std::nth_element(values.begin(), mid, values.end());
        medianCoherence = *mid;
    }
}

// A tenth of the span, but no more than 5 ms: 20 ms gives 2 ms, 50 ms gives 5 ms and 500 ms still
// 5 ms. A span of zero or less counts as 50 ms, as in makeImpulseCurves(); the two must agree or
// the graph would begin elsewhere than its curves.
double impulsePreSeconds(double spanMs)
{
    const double a = (spanMs > 0 ? spanMs : 50.0) / 1000.0;
    return std::min(0.1 * a, 0.005);
}

// Divides each cross spectrum by the reference's power, transforms back to time and cuts out a
// piece around the arrival. The spectra are corrected in place, while bins and samples are scratch
// buffers kept by the caller to save allocations.
QList<TimeGraph::Curve> makeImpulseCurves(std::vector<zv::analysis::CrossSpectra>& spectra, std::size_t count,
                                          const std::vector<CurveSource>& sources, double spanMs,
                                          std::vector<std::complex<float>>& bins, std::vector<float>& samples)
{
    const double a = (spanMs > 0 ? spanMs : 50.0) / 1000.0;
    const double pre = impulsePreSeconds(spanMs);
    QList<TimeGraph::Curve> list;
    for (std::size_t j = 0; j < count; ++j) {
        zv::analysis::CrossSpectra& cs = spectra[j];
        const std::size_t nbins = cs.gxx.size();
        // Fewer than two bins would give a transform of length 0. The microphone is skipped, so
        // the list can be shorter than count.
        if (nbins < 2)
            continue;
        applyMicCorrection(sources[j].correction.get(), cs);
        // A real transform of n samples has n/2 + 1 bins: 8193 bins come from 16384 samples.
        const std::size_t n = (nbins - 1) * 2;
        bins.resize(nbins);
        samples.resize(n);
        for (std::size_t k = 0; k < nbins; ++k) {
            // The tiny addend keeps a bin without reference signal from dividing by zero.
            const std::complex<double> h = cs.gxy[k] / (cs.gxx[k] + 1e-30);
            bins[k] = {static_cast<float>(h.real()), static_cast<float>(h.imag())};
        }
        // Takes out the constant part, which would lift the whole response off the zero line.
        bins[0].real(0.0f);
        zv::dsp::RealFft(n).inverse(bins.data(), samples.data());
        // The sample rate follows from the spectrum itself, so it fits the spectra even when their
        // settings differ from the present ones.
        const double fs = static_cast<double>(n) * cs.binHz;
        // At 48000 Hz and 50 ms this is 240 samples before the arrival and 2401 from it on. With
        // 8192 samples and 500 ms, the second is held to 8192 - 240 = 7952, so no sample is used
        // twice.
        const auto before = std::min(static_cast<std::size_t>(std::floor(fs * pre)), n / 4);
        const auto after = std::min(static_cast<std::size_t>(std::floor(fs * a)) + 1, n - before);
        TimeGraph::Curve c;
        c.samples.reserve(before + after);
        // The inverse transform is circular: times before zero stand at the end of the buffer.
        // Copying the tail first and then the start puts the samples in time order.
        c.samples.insert(c.samples.end(), samples.end() - static_cast<std::ptrdiff_t>(before), samples.end());
        c.samples.insert(c.samples.end(), samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(after));
        c.t0 = -static_cast<double>(before) / fs;
        c.dt = 1.0 / fs;
        c.color = sources[j].color;
        c.width = 1.3;
        list.append(std::move(c));
    }
    // One peak over all the curves keeps the microphones' levels comparable; scaling each by
    // itself would hide the differences.
    float peak = 0;
    for (const TimeGraph::Curve& c : list) {
        for (float v : c.samples)
            peak = std::max(peak, std::abs(v));
    }
    // With no curves, or only zeros in them, nothing is divided.
    if (peak > 0) {
        for (TimeGraph::Curve& c : list) {
            for (float& v : c.samples)
                v /= peak;
        }
    }
    return list;
}

MicDelayState delayStateOf(const TransferMic& m)
{
    MicDelayState s;
    s.name = m.name;
    s.color = m.color;
    s.meanSquare = m.meanSquare;
    s.hasEngine = m.engine != nullptr;
    s.known = m.delayKnown;
    s.notFound = m.delayNotFound;
    // Without an engine the delay reads 0, as a real delay of 0 does; hasEngine tells them apart.
    s.samples = m.engine ? m.engine->referenceDelay : 0;
    s.reflectionDb = m.reflectionDb;
    return s;
}

void TransferMic::applyCorrection(zv::analysis::CrossSpectra& spectra) const
{
    applyMicCorrection(correction.get(), spectra);
}

void TransferModel::setMics(std::vector<TransferMic> list)
{
    // Done before the list is replaced, because the running search is tied to a microphone by its
    // index, and so are the queued jobs cleared below.
    dropDelaySearch(); // its microphone may be gone
    mics = std::move(list);
    delayQueue.clear();
    delayQueue.reserve(mics.size());
}

void TransferModel::rebuild(const zv::analysis::TransferSettings& settings)
{
    // Must come before the engines are replaced: the estimate goes into the old engine, and renew
    // then copies its delay into the new one.
    collectDelaySearch(); // the delay it finds stays in force
    const std::size_t capacity = delayCapacity(sampleRate);
    // Each microphone's buffers (tens of megabytes at the largest FFT) made
    // and the old ones freed side by side on the pool.
    auto renew = [&](std::size_t i) {
        TransferMic& m = mics[i];
        // The first rebuild finds no engine and starts from 0; delayKnown stays false, so a search
        // still has to set the delay.
        const std::size_t delay = m.engine ? m.engine->referenceDelay : 0;
        m.engine = std::make_unique<zv::analysis::TransferEngine>(settings);
        m.engine->setReferenceDelay(delay);
        m.lossBase = audioLoss;
        // Only a finder without a buffer is set up. Later rebuilds keep the audio gathered so far,
        // so changing the FFT size does not delay the next search.
        if (m.delayFinder.capacity == 0)
            m.delayFinder.reset(capacity, capacity / 2);
        m.meanSquare = 0;
    };
    if (workerPool && mics.size() > 1)
        workerPool->run(mics.size(), renew);
    else
        for (std::size_t i = 0; i < mics.size(); ++i)
            renew(i);
    hasFrames = false;
    referenceMeanSquare = 0;
    samplesSeen = 0;
}

void TransferModel::analyse(const float* interleaved, std::size_t frames)
{
    // Checked before anything is written, so an unusable chunk leaves levels, counters and the
    // delay queue as they were.
    if (mics.empty() || referenceInput < 0 || referenceInput >= channelCount || frames == 0 || !interleaved)
        return;
    const auto stride = static_cast<std::size_t>(channelCount);
    referenceBuffer.resize(frames);
    double sum = 0;
    // Starts at the reference's channel and steps over the others, one interleaved frame at a
    // time.
    const float* src = interleaved + referenceInput;
    for (std::size_t i = 0; i < frames; ++i, src += stride) {
        referenceBuffer[i] = *src;
        sum += static_cast<double>(*src) * *src;
    }
    // The share of the old level replaced by this chunk's: 480 frames at 48000 Hz give 0.01. Held
    // to 1, so a chunk longer than a second replaces the level instead of overshooting it.
    const double a = std::min(static_cast<double>(frames) / sampleRate, 1.0);
    referenceMeanSquare += (sum / static_cast<double>(frames) - referenceMeanSquare) * a;
    samplesSeen += frames;

    // Filled again for each chunk, since engines and inputs can change between feeds and the
    // pointers must not outlive them.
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
        // An input outside the channels has no level of its own to follow; its old one stays.
        if (m.input < 0 || m.input >= channelCount)
            continue;
        m.meanSquare += (f.sumSquares / static_cast<double>(frames) - m.meanSquare) * a;
        processed += f.frames;
    }

    // The search started by the last feed has had the time between the ticks;
    // its delay holds from the next block on, as a search of this feed's would.
    collectDelaySearch();
    samplesSinceDelayCheck += frames;
    // Order matters: the finished search is collected first, since a new one cannot start while it
    // is pending, and the queue is filled before its front is taken.
    queueDueDelayChecks();
    startOneDelayCheck();

    // A chunk too short to complete a frame in any engine leaves the curves as they are, and no
    // new display is owed.
    if (processed > 0) {
        ++framesFed;
        hasFrames = true;
        framesArrived = true;
        displayOwed_ = true;
    }
}

void TransferModel::makeDisplay()
{
    TransferDisplay& d = display;
    d.mics.clear();
    for (const TransferMic& m : mics)
        d.mics.push_back(delayStateOf(m));
    d.referenceMeanSquare = referenceMeanSquare;
    d.magnitude.clear();
    d.phase.clear();
    d.coherence.clear();
    const std::size_t n = mics.size();
    displaySources_.resize(n);
    displaySpectra_.resize(n);
    // One char per microphone, as take() may write neighbouring entries from different threads;
    // vector<bool> packs its entries into shared bytes and would not allow that.
    displayMade_.assign(n, 0);
    auto take = [this](std::size_t i) {
        const TransferMic& m = mics[i];
        displaySources_[i] = {m.name, m.color, m.correction};
        if (!m.resultShown())
            return;
        zv::analysis::CrossSpectra& spectra = displaySpectra_[i];
        m.engine->crossSpectra(spectra);
        // The smoother is set up for binCount bins, so spectra of another length are left out
        // until both agree.
        if (spectra.gxx.size() == binCount)
            displayMade_[i] = 1; // else spectra of other settings
    };
    if (workerPool && n > 1)
        workerPool->run(n, take);
    else
        for (std::size_t i = 0; i < n; ++i)
            take(i);
    finishTransferCurves(displaySources_, displaySpectra_, displayMade_, smoother, workerPool, d.curves, d.magnitude,
                         d.phase, d.coherence, d.hasMedian, d.medianCoherence);

    d.impulseMade = impulseShown;
    d.impulse.clear();
    if (impulseShown) {
        // The spectra are taken from the engines again, because finishTransferCurves() has already
        // corrected the first ones in place.
        std::size_t taken = 0;
        impulseSources_.clear();
        for (const TransferMic& m : mics) {
            if (!m.resultShown())
                continue;
            // Only ever grows, to keep the buffers for the next display. Entries from taken on may
            // be old, so the count goes along.
            if (impulseSpectra_.size() <= taken)
                impulseSpectra_.resize(taken + 1);
            m.engine->crossSpectra(impulseSpectra_[taken++]);
            impulseSources_.push_back({m.name, m.color, m.correction});
        }
        d.impulse = makeImpulseCurves(impulseSpectra_, taken, impulseSources_, impulseSpanMs, impulseBins_,
                                      impulseSamples_);
    }
    displayOwed_ = false;
    ++displaysMade;
}

// Once the interval has passed, the microphones due wait in turn: an estimate
// costs three long FFTs, so one feed runs at most one of them.
void TransferModel::queueDueDelayChecks()
{
    const bool anyUnknown = std::any_of(mics.begin(), mics.end(), [](const TransferMic& m) { return !m.delayKnown; });
    // At 48000 Hz a check falls due after 24000 samples while some delay is unknown, else after
    // 48000.
    const auto interval = static_cast<std::size_t>((anyUnknown ? 0.5 : 1.0) * sampleRate);
    if (samplesSinceDelayCheck < interval)
        return;
    // Restarted even when nothing gets queued, so with "Auto" off the next look is again a whole
    // interval away.
    samplesSinceDelayCheck = 0;
    if (!(autoDelay || anyUnknown))
        return;
    for (int i = 0; i < static_cast<int>(mics.size()); ++i) {
        if (!full(mics[static_cast<std::size_t>(i)].delayFinder))
            continue;
        // At most one job per microphone waits, so the queue cannot outgrow the list when searches
        // take longer than the interval.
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
    // A loss may have emptied the finder since the job was queued. The job is then dropped, and an
    // automatic check queues the microphone again once it is full.
    if (!full(m.delayFinder))
        return;
    delaySearch.start(m.delayFinder);
    searchJob = job;
    ++delayEstimates;
}

void TransferModel::setAudioLoss(const zv::analysis::AudioLoss& total)
{
    const bool newLoss = total.since(audioLoss).any();
    // Taken over before the early return, so the next call compares with the newest total.
    audioLoss = total;
    if (!newLoss)
        return;
    // Audio from both sides of a gap no longer lines up with one delay, so the finders start
    // collecting afresh.
    for (TransferMic& m : mics)
        m.delayFinder.clear();
    searchSpansLoss = delaySearch.pending();
}

void TransferModel::collectDelaySearch()
{
    if (!delaySearch.pending())
        return;
    // Blocks until the search is done. Usually it has finished by now, as it had the time since
    // the last feed.
    const zv::analysis::DelayEstimate e = delaySearch.wait();
    // An estimate from audio with a gap is thrown away; the flag is cleared in the same step so
    // that it counts for this search alone.
    if (std::exchange(searchSpansLoss, false))
        return;
    if (searchJob.mic >= 0 && searchJob.mic < static_cast<int>(mics.size()))
        applyEstimate(mics[static_cast<std::size_t>(searchJob.mic)], e, searchJob.forced);
    // Set even when nothing was found, as the display also shows a failed forced search.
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
    // Whole samples: a lag of 480.4 becomes 480. A negative lag is held to 0 when applied, as the
    // engine's delay is unsigned.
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
        // Nothing to weigh against: the user asked for it, or no delay has been applied before.
        apply();
    } else if (std::llabs(t - cur) <= 1) {
        // Within one sample the delay in force is confirmed, and a waiting candidate is dropped.
        m.delayAgreements = 0;
        m.reflectionDb = e.reflectionDb;
    } else if (m.delayAgreements > 0 && std::llabs(t - m.delayCandidate) <= 1) {
        // With 480 in force, 500 becomes the candidate and a following 501 agrees, so 501 is
        // applied. Had 700 come instead, it would have replaced the candidate and begun its own
        // count.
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
    // Automatic jobs for the same microphones go, so none is searched twice. With 0 and 1 waiting
    // and only finder 1 full, the queue becomes 1 (forced), then 0 (automatic).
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
        // A capture reports the losses since its average began, so the base moves along with the
        // reset.
        m.lossBase = audioLoss;
    }
}

} // namespace zv::app
