// What the transfer screen computes from its analysers: the microphone
// correction, smoothed curves, the impulse response, delay texts and capture.
#include "app/spectrum/transfer_panel.h"

#include "analysis/bands.h"
#include "analysis/fft.h"
#include "analysis/worker_pool.h"
#include "app/shell/names.h"
#include "app/spectrum/trace_library.h"

#include <QComboBox>
#include <QDateTime>
#include <QJsonObject>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zv::app {

namespace {

// Looked up by the position of the entry chosen in smoothingChoice, so the order here must follow
// that box, and the clamp limit 4 in bandsPerOctave() must stay the last index of this array.
constexpr int kBandsPerOctave[] = {3, 6, 12, 24, 48};

// The highest frequency drawn stays a little below half the sample rate and never passes 20 kHz:
// 44100 Hz gives 19845 Hz, while 48000 Hz would give 21600 Hz and is cut to 20000 Hz.
double curveTop(double rate)
{
    return std::min(0.45 * rate, 20000.0);
}

} // namespace

int TransferPanel::bandsPerOctave() const
{
    // Without a choice box index 2 applies, which is 12 bands per octave. A box with nothing
    // selected reports -1, which the clamp turns into 0, or 3 bands.
    const int index = std::clamp(smoothingChoice ? smoothingChoice->currentIndex() : 2, 0, 4);
    return kBandsPerOctave[index];
}

// Must run after the sample rate, FFT size or smoothing changes. The cache is judged against the
// old frequencyGrid and storedBands_, so both may only be overwritten after that decision.
void TransferPanel::configureSmoothing()
{
    const double top = curveTop(sampleRate);
    std::vector<double> grid = zv::analysis::logFrequencyGrid(20.0, top, 48);
    // The stored curves are smoothed on the grid at the bands: a new channel
    // list at the same rate (every start) keeps them, hundreds of them.
    if (grid != frequencyGrid || bandsPerOctave() != storedBands_) {
        // Curves on another grid or at other bands are useless here. Those from
        // prepareStoredCurves() take their place if they were made for exactly this grid and these
        // bands; otherwise the cache starts empty and storedTraceCurves() fills it again.
        storedCurves_.clear();
        if (grid == preparedGrid_ && bandsPerOctave() == preparedBands_)
            storedCurves_ = std::move(preparedCurves_); // the stamps tell which still hold
    }
    // The prepared set is good for one change only: adopted or not, it is dropped here, and the
    // empty preparedGrid_ keeps it from matching later.
    preparedCurves_.clear();
    preparedGrid_.clear();
    frequencyGrid = std::move(grid);
    storedBands_ = bandsPerOctave();
    const zv::analysis::TransferSettings s = transferSettings();
    // A real signal's spectrum has half the FFT size plus one bins, so 4096 gives 2049.
    // curveStep() compares spectra with this count to drop those made under other settings.
    binCount = s.fftSize / 2 + 1;
    smoother.configure(binCount, sampleRate / static_cast<double>(s.fftSize), frequencyGrid, bandsPerOctave());
    // Set even when the cached curves were kept: the lists handed to the graphs are then assembled
    // anew, but only curves with an outdated stamp are smoothed again.
    storedDirty_ = true;
    mirrorDisplaySettings();
    for (SpectrumView* g : {magnitudeGraph, phaseGraph, coherenceGraph}) {
        if (g)
            g->setFrequencyRange(20.0, top);
    }
}

void TransferPanel::appendCurveTraces(QList<SpectrumView::Trace>& magnitude, QList<SpectrumView::Trace>& phase,
                                      QList<SpectrumView::Trace>& coherence, const QString& name, const QColor& color,
                                      const zv::analysis::TransferCurve& curve, bool secondary) const
{
    appendTransferTraces(magnitude, phase, coherence, name, color, curve, secondary);
}

namespace {

// A trace needs two bins, a coherence value for each bin of h and a positive bin spacing before it
// can be smoothed. smoothStoredInto() and storedTraceCurves() must both use this same test,
// because the second looks up entries the first has made.
bool storedDrawn(const StoredTrace& t)
{
    return t.visible && t.h.size() >= 2 && t.coherence.size() >= t.h.size() && t.binSpacingHz > 0;
}

} // namespace

// Works in three passes: list the traces to smooth, smooth each into its own slot, then enter the
// results into the hash on the calling thread. The workers never touch the hash. The library must
// not change meanwhile, since the indices, the reference to its traces and the stamps all depend
// on it.
void TransferPanel::smoothStoredInto(QHash<QString, StoredCurves>& known, const std::vector<double>& grid,
                                     int bands) const
{
    // The traces whose curves are not known (all of them after a session
    // was opened: hundreds) are smoothed side by side on the pool.
    const QList<StoredTrace>& traces = library->traces();
    std::vector<int> missing;
    for (int i = 0; i < int(traces.size()); ++i) {
        const StoredTrace& t = traces[i];
        if (!storedDrawn(t))
            continue;
        // An entry counts as known only if its stamp equals the library's present one. A stamp of
        // 0 never counts, so such a trace is smoothed on every call.
        const quint64 stamp = library->dataStamp(t.id);
        auto found = known.constFind(t.id);
        if (found == known.cend() || found->stamp != stamp || stamp == 0)
            missing.push_back(i);
    }
    // Sized before the run so that each worker writes only its own element and the vector never
    // reallocates under them.
    std::vector<zv::analysis::TransferCurve> made(missing.size());
    auto smooth = [&](std::size_t k) {
        const StoredTrace& t = traces[missing[k]];
        // Each trace gets its own smoother, because its bin count and bin spacing come from the
        // measurement it was stored with and may differ from the live settings.
        zv::analysis::BandSmoother s;
        s.configure(t.h.size(), t.binSpacingHz, grid, bands);
        zv::analysis::smoothTransferCurve(t.h, t.coherence, s, made[k]);
    };
    // Waking the pool is of no use for a single trace, so that one is smoothed on this thread.
    if (workerPool && missing.size() > 1)
        workerPool->run(missing.size(), smooth);
    else
        for (std::size_t k = 0; k < missing.size(); ++k)
            smooth(k);
    for (std::size_t k = 0; k < missing.size(); ++k) {
        const StoredTrace& t = traces[missing[k]];
        // Fresh lists for each trace, so that index 0 below is this trace's curve.
        // appendCurveTraces() therefore has to add a trace to all three lists.
        QList<SpectrumView::Trace> m, p, c;
        appendCurveTraces(m, p, c, t.name, t.color, made[k], true);
        known.insert(t.id, StoredCurves{library->dataStamp(t.id), std::move(m[0]), std::move(p[0]), std::move(c[0])});
    }
}

// Smooths the stored traces ahead of a change to the given rate, without touching what is on
// screen. configureSmoothing() takes the result over when its grid and bands turn out the same.
void TransferPanel::prepareStoredCurves(double rate)
{
    if (!library || rate <= 0)
        return;
    std::vector<double> grid = zv::analysis::logFrequencyGrid(20.0, curveTop(rate), 48);
    const int bands = bandsPerOctave();
    if (grid == frequencyGrid && bands == storedBands_)
        return; // the start keeps the curves there are
    // Curves prepared earlier for the same grid and bands are kept, so a repeated call smooths
    // only the traces whose stamp has changed since.
    if (grid != preparedGrid_ || bands != preparedBands_)
        preparedCurves_.clear();
    preparedGrid_ = std::move(grid);
    preparedBands_ = bands;
    smoothStoredInto(preparedCurves_, preparedGrid_, bands);
}

// Stored traces are drawn at the screen's smoothing whatever their own FFT
// size; their curves only change with the library or the smoothing.
void TransferPanel::storedTraceCurves(QList<SpectrumView::Trace>& magnitude, QList<SpectrumView::Trace>& phase,
                                      QList<SpectrumView::Trace>& coherence)
{
    if (!library)
        return;
    // The assembled lists are reused until storedDirty_ is set again, so a call without changes
    // costs no smoothing and no lookups.
    if (storedDirty_) {
        storedMagnitude_.clear();
        storedPhase_.clear();
        storedCoherence_.clear();
        const QList<StoredTrace>& traces = library->traces();
        smoothStoredInto(storedCurves_, frequencyGrid, bandsPerOctave());
        QHash<QString, StoredCurves> kept;
        for (int i = 0; i < int(traces.size()); ++i) {
            const StoredTrace& t = traces[i];
            if (!storedDrawn(t))
                continue;
            // The result is used without a check against the end, which holds because
            // smoothStoredInto() has just entered every trace that passes storedDrawn().
            auto known = storedCurves_.find(t.id);
            // The name and colour as they are now.
            for (SpectrumView::Trace* curveOf : {&known->magnitude, &known->phase, &known->coherence}) {
                curveOf->name = t.name;
                curveOf->color = t.color;
            }
            // These copies have to be taken before the entry is moved into the kept hash below.
            storedMagnitude_.append(known->magnitude);
            storedPhase_.append(known->phase);
            storedCoherence_.append(known->coherence);
            // Moved: each curve is some thousand points, and there are hundreds.
            kept.insert(t.id, std::move(*known));
        }
        // Hidden and deleted traces let their curves go.
        storedCurves_ = std::move(kept);
        storedDirty_ = false;
    }
    // Shared, not copied, into empty lists: a screen with no live curves
    // yet hands them on as they are.
    auto hand = [](QList<SpectrumView::Trace>& to, const QList<SpectrumView::Trace>& from) {
        if (to.isEmpty())
            to = from;
        else
            to.append(from);
    };
    hand(magnitude, storedMagnitude_);
    hand(phase, storedPhase_);
    hand(coherence, storedCoherence_);
}

// Gives the graphs the live curves, either those already finished in published_ or ones made here
// from the engines' current spectra. Both ways leave the result in curves and add to the three
// lists.
void TransferPanel::curveStep(QList<SpectrumView::Trace>& magnitude, QList<SpectrumView::Trace>& phase,
                              QList<SpectrumView::Trace>& coherence, bool published)
{
    // The swap leaves the previous curves in published_, so one published result should be taken
    // only once: a second call would bring the older curves back.
    if (published) {
        // Made by the analysis: only handed on.
        curves.swap(published_.curves);
        magnitude.append(published_.magnitude);
        phase.append(published_.phase);
        coherence.append(published_.coherence);
        // Without a new median the last one stays in place.
        if (published_.hasMedian)
            medianCoherence = published_.medianCoherence;
        return;
    }

    // Each microphone's spectra copied under the lock, then its curve made on
    // them after it, both over the pool; the traces then in microphone order.
    std::vector<CurveSource> sources;
    {
        auto md = model.lock();
        const std::vector<MicChannel>& live = md->mics;
        const std::size_t n = live.size();
        // All per-microphone arrays get their full size before the workers start, so each worker
        // touches only index i and nothing moves in memory.
        sources.resize(n);
        curveSpectra.resize(n);
        // Resizing curveSpectra keeps what earlier calls left in it, so this flag is what tells a
        // slot filled now from an old one. It starts at 0 and is set only after the size check.
        curveMade.assign(n, 0);
        curveStamps.assign(n, SpectraStamp{});
        auto take = [&](std::size_t i) {
            const MicChannel& m = live[i];
            // Filled before the early returns, so that even a microphone without a result keeps
            // its place and the arrays stay in step.
            sources[i] = {m.name, m.color, m.correction};
            if (!m.resultShown())
                return;
            zv::analysis::CrossSpectra& spectra = curveSpectra[i];
            m.engine->crossSpectra(spectra);
            if (spectra.gxx.size() != binCount)
                return; // spectra of other settings
            curveMade[i] = 1;
            // Taken under the same lock as the spectra, so stamp and data describe the same
            // moment.
            curveStamps[i] = spectraStamp(*md, m);
        };
        // This thread holds the model's lock for the whole run, so take must not lock the model
        // itself.
        if (workerPool && n > 1)
            workerPool->run(n, take);
        else
            for (std::size_t i = 0; i < n; ++i)
                take(i);
    }
    bool hasMedian = false;
    // Starts from the present value and is written back only if the run reports a median.
    double median = medianCoherence;
    finishTransferCurves(sources, curveSpectra, curveMade, smoother, workerPool, curves, magnitude, phase, coherence,
                         hasMedian, median);
    if (hasMedian)
        medianCoherence = median;
}

double TransferPanel::impulseSpanMs() const
{
    return impulseSpanChoice ? impulseSpanChoice->currentData().toDouble() : 50.0;
}

void TransferPanel::updateImpulse(const QList<TimeGraph::Curve>* made)
{
    const double span = impulseSpanMs();
    // A span of zero or less falls back to a 50 ms axis, that is 0.05 s, while impulsePreSeconds()
    // gets the span as chosen. The graph's time axis is in seconds and runs from -pre to a.
    const double a = (span > 0 ? span : 50.0) / 1000.0;
    const double pre = impulsePreSeconds(span);

    QList<TimeGraph::Curve> list;
    if (made) {
        list = *made;
    } else {
        // The shown microphones' spectra copied under the lock, the responses made after it.
        std::size_t taken = 0;
        std::vector<CurveSource> sources;
        {
            auto md = model.lock();
            for (const MicChannel& m : md->mics) {
                if (!m.resultShown())
                    continue;
                // The buffers only grow and are reused by later calls, so impulseSpectra_ may be
                // longer than the number of shown microphones. Only the first taken entries are
                // current, which is why that count is passed on. Entry k of the spectra belongs to
                // entry k of sources.
                if (impulseSpectra_.size() <= taken)
                    impulseSpectra_.resize(taken + 1);
                m.engine->crossSpectra(impulseSpectra_[taken++]);
                sources.push_back({m.name, m.color, m.correction});
            }
        }
        list = makeImpulseCurves(impulseSpectra_, taken, sources, span, impulseBins_, impulseSamples_);
    }
    impulseGraph->setRanges(-pre, a, -1.0, 1.0);
    impulseGraph->setYStep(0.5);
    impulseCurves = list;
    impulseGraph->setCurves(impulseCurves);
}

// For callers that do not hold the model's lock; captureTraces() already holds it and calls
// traceOf() directly.
StoredTrace TransferPanel::computeTrace(const MicChannel& mic) const
{
    auto md = model.lock();
    return traceOf(*md, mic);
}

// The caller must hold the model's lock. Although const, the method works in the shared buffer
// scratch_, so two calls must not overlap.
StoredTrace TransferPanel::traceOf(const TransferModel& md, const MicChannel& mic) const
{
    StoredTrace t;
    const QDateTime now = QDateTime::currentDateTime();
    t.name = mic.name + QLatin1Char(' ') + now.toString(QStringLiteral("HH:mm:ss"));
    t.color = mic.color;
    t.visible = true;
    t.measured = now;
    t.device = deviceName;
    // The first channel on the reference input gives the name; if none matches, the reference
    // stays at its default.
    for (const ChannelInfo& c : channels) {
        if (c.input == referenceInput) {
            t.reference = c.name;
            break;
        }
    }
    t.mic = mic.name;
    t.micProfile = mic.micName;
    t.micCalibration = mic.calibration;
    t.sampleRateHz = sampleRate;
    // Without an engine the trace carries only its description. Its response is not filled, and
    // storedDrawn() turns such a trace away.
    if (!mic.engine)
        return t;
    const std::size_t n = mic.engine->settings.fftSize;
    t.fftSize = static_cast<int>(n);
    t.averageFrames = static_cast<int>(mic.engine->averager.frames);
    t.audioLost = md.lossSince(mic);
    fillResponse(mic, scratch_, t);
    return t;
}

// Collects what a curve was made from: the engine, its averaged frames and delay, the correction
// and the frames fed. Engine and correction go in by address, not by content. Without an engine
// the stamp is the default one.
TransferPanel::SpectraStamp TransferPanel::spectraStamp(const TransferModel& md, const MicChannel& m)
{
    if (!m.engine)
        return {};
    return {m.engine.get(), m.engine->averager.frames, m.engine->referenceDelay, m.correction.get(), md.framesFed};
}

// Needs an engine. The correction works on the copy in cs, so it has to follow crossSpectra() and
// be applied once per copy.
void TransferPanel::fillResponse(const MicChannel& mic, zv::analysis::CrossSpectra& cs, StoredTrace& t) const
{
    mic.engine->crossSpectra(cs);
    mic.applyCorrection(cs);
    responseFrom(mic, cs, t);
}

// Expects spectra that are already corrected. It only fills in the response and the reflection
// entry; the description comes from traceOf().
void TransferPanel::responseFrom(const MicChannel& mic, const zv::analysis::CrossSpectra& cs, StoredTrace& t) const
{
    // A later arrival stronger than the direct sound goes with the delay into the file.
    if (!reflectionNote(mic).isEmpty() || t.extra.contains(QLatin1String("measurement"))) {
        // The object is read, changed and put back, so its other keys survive. A trace that is
        // filled again loses an outdated reflectionDb, and an object left empty is removed. The
        // level is kept to one decimal: 3.27 becomes 3.3.
        QJsonObject measurement = t.extra.value(QLatin1String("measurement")).toObject();
        if (reflectionNote(mic).isEmpty())
            measurement.remove(QLatin1String("reflectionDb"));
        else
            measurement.insert(QStringLiteral("reflectionDb"), std::round(mic.reflectionDb * 10.0) / 10.0);
        if (measurement.isEmpty())
            t.extra.remove(QLatin1String("measurement"));
        else
            t.extra.insert(QStringLiteral("measurement"), measurement);
    }
    responseValues(sampleRate, mic.engine->settings.fftSize, mic.engine->referenceDelay, cs, t);
}

void TransferPanel::responseValues(double rate, std::size_t n, std::size_t referenceDelay,
                                   const zv::analysis::CrossSpectra& cs, StoredTrace& t)
{
    // Samples to milliseconds: 480 samples at 48000 Hz are 10 ms. The bin spacing below is rate
    // over FFT size, so 48000 Hz and 4096 give about 11.72 Hz.
    t.delayMs = static_cast<double>(referenceDelay) * 1000.0 / rate;
    t.binSpacingHz = rate / static_cast<double>(n);
    t.h.resize(cs.gxx.size());
    t.coherence.resize(cs.gxx.size());
    for (std::size_t i = 0; i < cs.gxx.size(); ++i) {
        // The response is the cross spectrum divided by gxx. The tiny addend keeps an empty bin
        // from dividing zero by zero; it gives 0 instead.
        t.h[i] = cs.gxy[i] / (cs.gxx[i] + 1e-30);
        // std::norm is the squared magnitude: gxy = 3+4i gives 25, and with gxx = 5 and gyy = 10
        // the coherence is 0.5. The clamp takes off rounding that would pass 1.
        t.coherence[i] = std::clamp(std::norm(cs.gxy[i]) / (cs.gxx[i] * cs.gyy[i] + 1e-30), 0.0, 1.0);
    }
}

// Returns only the traces the library accepted. Entry k of inputs is the input of entry k of the
// result, since a failed trace is added to neither. Both output pointers may be null.
QList<StoredTrace> TransferPanel::captureTraces(const QString& prefix, QString* error, QList<int>* inputs)
{
    QList<StoredTrace> stored;
    // A reason left from an earlier call must not read as this call's failure.
    if (error)
        error->clear();
    if (inputs)
        inputs->clear();
    if (!library) {
        if (error)
            *error = tr("There is no trace library to store the result in.");
        return stored;
    }
    // Every microphone's trace from one state of the analysis; the files are
    // written after the lock.
    std::vector<std::pair<StoredTrace, int>> made;
    {
        auto md = model.lock();
        for (const MicChannel& m : md->mics) {
            if (m.resultShown())
                made.emplace_back(traceOf(*md, m), m.input);
        }
    }
    for (auto& [t, input] : made) {
        if (!prefix.isEmpty())
            t.name = prefix + QLatin1Char(' ') + t.name;
        // The curve keeps its input's colour, as on the graphs and cards.
        if (!t.color.isValid())
            t.color = library->nextColor();
        QString why;
        // The returned trace is read back from the library rather than taken from t, which relies
        // on add() putting new traces last.
        if (library->add(t, &why)) {
            stored.append(library->traces().last());
            if (inputs)
                inputs->append(input);
        } else if (error && error->isEmpty()) {
            // The first reason is enough: the others share the folder.
            *error = why.isEmpty() ? tr("The trace could not be written.") : why;
        }
    }
    return stored;
}

void TransferPanel::capture()
{
    if (!library)
        return;
    QString error;
    const QList<StoredTrace> stored = captureTraces(QString(), &error);
    // An error with some traces stored is reported as a partial failure. No error and no traces
    // means that no microphone had a result to show.
    if (!error.isEmpty()) {
        const QString text = stored.isEmpty()
            ? tr("The result could not be stored in the data folder: %1").arg(error)
            : tr("Some results could not be stored in the data folder: %1").arg(error);
        QMessageBox::warning(this, tr("Capture"), text);
    } else if (stored.isEmpty()) {
        QMessageBox::information(this, tr("Capture"),
                                 tr("There is no result to capture yet. Start the measurement and the signal generator first."));
    }
}

QString TransferPanel::delayText(const MicChannel& mic) const
{
    return delayText(delayStateOf(mic));
}

// A failed search wins over a delay known from before. A dash stands for a delay not yet known or
// a microphone without an engine. At 48000 Hz, 137 samples read as 2.85 ms, with the decimal sign
// of the locale.
QString TransferPanel::delayText(const MicDelayState& mic) const
{
    if (mic.notFound)
        return tr("not found");
    if (mic.known && mic.hasEngine) {
        const double ms = static_cast<double>(mic.samples) * 1000.0 / sampleRate;
        const QString text = tr("%1 ms").arg(QLocale().toString(ms, 'f', 2));
        const QString note = reflectionNote(mic);
        return note.isEmpty() ? text : text + QStringLiteral(" \u00b7 ") + note;
    }
    return QString(QChar(0x2014));
}

QString TransferPanel::reflectionNote(const MicChannel& mic) const
{
    return reflectionNote(delayStateOf(mic));
}

QString TransferPanel::reflectionNote(const MicDelayState& mic) const
{
    // The negated comparison also turns away a level that is not a number. A positive level is
    // shown as at least 1 dB, so 0.3 dB reads +1 instead of a meaningless +0.
    if (!(mic.reflectionDb > 0) || !mic.known || mic.notFound || !mic.hasEngine)
        return {};
    // A later arrival is stronger than the direct sound the delay is set on.
    return tr("reflection +%1 dB").arg(std::max<long long>(1, std::llround(mic.reflectionDb)));
}

// With a finished display state the model's lock is not needed at all; otherwise the delays are
// copied from the model first.
void TransferPanel::updateDelayDisplay(const TransferDisplay* from)
{
    if (from) {
        showDelays(from->mics);
        return;
    }
    // The delays copied under the lock, the texts made after it.
    std::vector<MicDelayState> delays;
    {
        auto md = model.lock();
        delays.reserve(md->mics.size());
        for (const MicChannel& m : md->mics)
            delays.push_back(delayStateOf(m));
    }
    showDelays(delays);
}

void TransferPanel::showDelays(const std::vector<MicDelayState>& delays)
{
    struct Shown {
        QString name;
        QString delay;
        bool reflection = false;
    };
    std::vector<Shown> shown;
    shown.reserve(delays.size());
    for (const MicDelayState& m : delays)
        shown.push_back({m.name, delayText(m), !reflectionNote(m).isEmpty()});
    QString text, full;
    // A single microphone shows its delay without a name. Several are joined as name and delay,
    // and only then is full set, for the tooltip.
    if (shown.empty()) {
        text = QString(QChar(0x2014));
    } else if (shown.size() == 1) {
        text = shown.front().delay;
    } else {
        QStringList parts, whole;
        for (const Shown& m : shown) {
            // Each name cut to a share of the row; the whole names in the tip.
            const QString name = delayChip ? names::elided(m.name, delayChip->fontMetrics(), names::kMaxLineWidth / 2)
                                           : m.name;
            parts << name + QStringLiteral(": ") + m.delay;
            whole << m.name + QStringLiteral(": ") + m.delay;
        }
        text = parts.join(QStringLiteral("  \u00b7  "));
        full = whole.join(QStringLiteral("  \u00b7  "));
    }
    if (delayChip) {
        delayChip->setText(text);
        QString tip = tr("Time the sound needs from the reference signal to the mic. The reference is delayed by "
                         "this much so that both line up.");
        // One microphone with a reflection is enough to add the explanation, which is given once
        // for all.
        if (std::any_of(shown.begin(), shown.end(), [](const Shown& m) { return m.reflection; }))
            tip += QStringLiteral("\n\n") +
                   tr("A reflection after the direct sound arrives stronger than the direct sound itself (the direct "
                      "path is shadowed or the loudspeaker points away). The delay is that of the direct sound; "
                      "aligning on the reflection would be wrong.");
        // Names cut short in the chip stand whole in its tip, as plain text.
        if (!full.isEmpty() && full != text)
            tip = full + QStringLiteral("\n\n") + tip;
        // The conversion escapes markup characters in names and makes the tip rich text, which Qt
        // wraps over several lines.
        delayChip->setToolTip(Qt::convertFromPlainText(tip, Qt::WhiteSpaceNormal));
    }
    // The button needs only a microphone, not a result. The signal goes out on every call, even
    // when there is no chip.
    const bool any = !shown.empty();
    if (findDelayButton)
        findDelayButton->setEnabled(any);
    // Without a library nothing can be captured.
    emit captureAvailable(any && library != nullptr);
}

} // namespace zv::app
