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

// One averaging choice as the engine settings take it. transferSettings copies both fields into
// the settings, and afterRebuild tests the mode again to decide whether the restart row shows.
struct AveragingRow {
    int mode;
    double value;
};
// The position of a row is the index in averagingChoice, so the two must keep the same order:
// index 2 gives mode 1 with value 1.0, index 5 gives mode 2 with value 32. The clamp in
// transferSettings ends at 6, the last row here, and has to move with the table's length.
constexpr AveragingRow kAveraging[] = {{0, 0}, {1, 0.25}, {1, 1.0}, {1, 4.0}, {2, 8}, {2, 32}, {3, 0}};

} // namespace

// Reads the controls, so it belongs on the GUI thread. It also works before they exist, with a
// fallback for each.
zv::analysis::TransferSettings TransferPanel::transferSettings() const
{
    zv::analysis::TransferSettings s;
    s.sampleRate = sampleRate;
    // A combo box with nothing selected has no data, which converts to 0 and so takes the same
    // fallback as a missing box.
    std::size_t n = fftSizeChoice ? fftSizeChoice->currentData().toULongLong() : 0;
    if (n == 0)
        n = 16384;
    s.fftSize = n;
    // Successive blocks overlap by three quarters: with 16384 points a new one starts every 4096
    // samples.
    s.hop = n / 4;
    s.window = 0;
    // Without the box the third row is used. A box with no selection reports -1, which the clamp
    // turns into row 0.
    const int index = std::clamp(averagingChoice ? averagingChoice->currentIndex() : 2, 0, 6);
    s.averaging = kAveraging[index].mode;
    s.averagingValue = kAveraging[index].value;
    return s;
}

// Takes over a new input list and rebuilds the analysers for it. The panel's own fields are set
// first because transferSettings reads sampleRate from them.
void TransferPanel::setChannels(const QList<ChannelInfo>& list, double rate, int count, const QString& device)
{
    channels = list;
    sampleRate = rate > 0 ? rate : 48000.0;
    channelCount = count;
    deviceName = device;
    referenceInput = -1;
    // The first input with the reference role wins and later ones are ignored. If there is none,
    // referenceInput stays -1 and the microphone list below stays empty, since a transfer function
    // needs both sides.
    for (const ChannelInfo& c : list) {
        if (c.role == RoleReference) {
            referenceInput = c.input;
            break;
        }
    }
    std::vector<MicChannel> list2;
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
            list2.push_back(std::move(m));
        }
    }
    const zv::analysis::TransferSettings settings = transferSettings();
    {
        // The new list and its analysers between two chunks.
        auto m = model.lock();
        m->referenceInput = referenceInput;
        m->channelCount = channelCount;
        m->sampleRate = sampleRate;
        m->setMics(std::move(list2));
        m->rebuild(settings);
    }
    // Called after the block above has let go of the model, because it takes that lock itself.
    afterRebuild(settings);
}

void TransferPanel::rebuildEngines()
{
    const zv::analysis::TransferSettings settings = transferSettings();
    model.lock()->rebuild(settings);
    afterRebuild(settings);
}

// Brings the screen's copies, the mailbox and the widgets into line with the rebuilt model. The
// model and the mailbox are locked one after the other here, and both are free again before the
// calls further down, which lock for themselves.
void TransferPanel::afterRebuild(const zv::analysis::TransferSettings& settings)
{
    if (restartRow)
        restartRow->setVisible(settings.averaging == 2 || settings.averaging == 3);
    bool any = false;
    {
        auto m = model.lock();
        hasFrames = m->hasFrames;
        samplesSeen = m->samplesSeen;
        delayEstimates = m->delayEstimates;
        referenceMeanSquare_ = m->referenceMeanSquare;
        any = !m->mics.empty();
    }
    hasMics_ = any;
    {
        // Counts from before the rebuild are not taken again.
        auto box = mailbox.lock();
        box->hasFrames = hasFrames;
        box->samplesSeen = samplesSeen;
        box->delayEstimates = delayEstimates;
        box->referenceMeanSquare = referenceMeanSquare_;
        box->delayMicsValid = false;
        box->framesArrived = false;
    }
    dropMadeCurves();
    if (readout) {
        readout->setVisible(any);
        readoutHelp->setVisible(any);
    }
    // Full coherence stands for "nothing measured yet" and keeps signalWarning from reporting a
    // low value left from before the rebuild.
    medianCoherence = 1.0;
    configureSmoothing();
    updateDelayDisplay();
    redraw();
}

void TransferPanel::setWorkerPool(zv::analysis::WorkerPool* pool)
{
    workerPool = pool;
    model.lock()->workerPool = pool;
}

void TransferPanel::feed(const float* interleaved, std::size_t frames)
{
    analyse(interleaved, frames);
    paintIfDue();
}

void TransferPanel::paintIfDue()
{
    // The exchange uses up the taken curves: they are drawn once, and a later redraw gets them
    // only if takeAnalysed has fetched new ones.
    if (paintDue)
        redrawFrom(std::exchange(havePublished_, false));
}

bool TransferPanel::anyGraphShown() const
{
    if (isVisible())
        return true;
    for (const GraphWindow* w : {magnitudeWindow, phaseWindow, coherenceWindow, impulseWindow, rtaWindow}) {
        if (w && w->graph() && w->graph()->isVisible())
            return true;
    }
    return false;
}

void TransferPanel::mirrorDisplaySettings()
{
    {
        auto m = model.lock();
        m->smoother = smoother;
        m->binCount = binCount;
    }
    // Must follow the model's update. Done first, a chunk analysed in between could make curves
    // with the old smoother under the new generation, and they would be accepted.
    dropMadeCurves();
}

void TransferPanel::dropMadeCurves()
{
    auto box = mailbox.lock();
    // Reaches curves still being made as well: they carry the generation read before they were
    // begun, say 7, and no longer match once this makes it 8.
    ++box->generation;
    // The waiting curves may carry the news of a delay change. It goes back to the mailbox's own
    // flag, so the delay display is still updated.
    if (std::exchange(box->ready, false))
        box->delayChanged |= box->display.delayChanged;
}

void TransferPanel::analyse(const float* interleaved, std::size_t frames)
{
    analyseAudio(interleaved, frames);
    takeAnalysed();
}

// Holds the model for the whole chunk but the mailbox only twice and briefly: first to read what
// the screen wants, then to deliver. Both times the mailbox is locked after the model, the order
// every holder of both must keep.
void TransferPanel::analyseAudio(const float* interleaved, std::size_t frames)
{
    auto m = model.lock();
    m->analyse(interleaved, frames);
    bool make = false;
    bool delayWaits = false;
    std::uint64_t generation = 0;
    {
        auto box = mailbox.lock();
        // The screen asks through `wanted`, which takeAnalysed sets and a delivery clears, so
        // chunks arriving faster than they are taken don't each make curves.
        make = box->wanted && m->displayOwed();
        delayWaits = box->delayChanged;
        m->impulseShown = box->impulseShown;
        m->impulseSpanMs = box->impulseSpanMs;
        generation = box->generation;
    }
    // The curves made without the mailbox's lock: the tick takes it meanwhile.
    if (make) {
        m->makeDisplay();
        m->display.generation = generation;
    }
    // A delay change no curves carry: its display is made from these.
    const bool delaysMade = !make && (delayWaits || m->delayChanged);
    if (delaysMade) {
        m->delayMics.resize(m->mics.size());
        for (std::size_t i = 0; i < m->mics.size(); ++i)
            m->delayMics[i] = delayStateOf(m->mics[i]);
    }
    auto box = mailbox.lock();
    // The flags add up over chunks until they are taken, while the counts below are simply
    // overwritten, as the newest value is enough.
    box->delayChanged |= std::exchange(m->delayChanged, false);
    box->framesArrived |= std::exchange(m->framesArrived, false);
    box->hasFrames = m->hasFrames;
    box->samplesSeen = m->samplesSeen;
    box->delayEstimates = m->delayEstimates;
    box->referenceMeanSquare = m->referenceMeanSquare;
    // The flag is tested again because takeAnalysed may have consumed the waiting change since the
    // first look; the states are then not needed. In the other branch, states left by an earlier
    // chunk are marked out of date.
    if (delaysMade && box->delayChanged) {
        std::swap(box->delayMics, m->delayMics);
        box->delayMicsValid = true;
    } else {
        box->delayMicsValid = false;
    }
    if (make) {
        // The change moves from the mailbox onto the curves, so that it is shown once, together
        // with them.
        m->display.delayChanged = std::exchange(box->delayChanged, false);
        if (box->ready) // not taken: its delay change rides on these
            m->display.delayChanged |= box->display.delayChanged;
        // Swapped: the analysis makes the next ones in the buffers of the last.
        std::swap(box->display, m->display);
        box->ready = true;
        box->wanted = false;
    }
}

void TransferPanel::takeAnalysed()
{
    bool delayStale = false;
    bool delaysTaken = false;
    bool framesArrived = false;
    bool took = false;
    // The widgets are asked before the mailbox is locked, which keeps the time under the lock
    // short.
    const bool shown = anyGraphShown();
    const bool impulse = impulseWindow && inView(impulseWindow, impulseToggle);
    const double span = impulseSpanMs();
    {
        // Only the mailbox: a chunk being analysed is not waited for.
        auto box = mailbox.lock();
        framesArrived = std::exchange(box->framesArrived, false);
        hasFrames = box->hasFrames;
        samplesSeen = box->samplesSeen;
        delayEstimates = box->delayEstimates;
        referenceMeanSquare_ = box->referenceMeanSquare;
        // The impulse as it is in view now: curves made otherwise are not taken.
        if (box->impulseShown != impulse || box->impulseSpanMs != span) {
            box->impulseShown = impulse;
            box->impulseSpanMs = span;
            // Raised before the ready check below, so curves already waiting with the other
            // impulse setting are refused in this same call.
            ++box->generation;
        }
        if (std::exchange(box->ready, false)) {
            if (box->display.generation == box->generation) {
                // The swap hands the previously drawn buffers back for the analysis to fill again.
                std::swap(published_, box->display);
                took = true;
            } else {
                box->delayChanged |= box->display.delayChanged;
            }
        }
        // Hidden, the analysis makes no curves and the delay display is made
        // here; shown, it comes with the next curves.
        if (!shown) {
            delayStale = std::exchange(box->delayChanged, false);
            // Without valid states in the mailbox, the delay display is made from the model
            // instead.
            delaysTaken = delayStale && std::exchange(box->delayMicsValid, false);
            if (delaysTaken)
                std::swap(takenDelays_, box->delayMics);
        }
        box->wanted = shown;
    }
    // The display is updated only after the mailbox is released: reading the model while holding
    // it would reverse the lock order and could deadlock with analyseAudio.
    if (took && published_.delayChanged)
        updateDelayDisplay(&published_);
    if (delaysTaken)
        showDelays(takenDelays_);
    else if (delayStale)
        updateDelayDisplay();
    // When neither curves nor frames came, both flags stay as they were, so curves taken earlier
    // but not yet drawn are kept.
    if (took) {
        havePublished_ = true;
        paintDue = true;
    } else if (framesArrived) {
        // Frames without curves of them (the screen just shown, a setting
        // changed): the redraw makes them.
        havePublished_ = false;
        paintDue = true;
    }
}

void TransferPanel::setAudioLoss(const zv::analysis::AudioLoss& total)
{
    model.lock()->setAudioLoss(total);
}

void TransferPanel::applyEstimate(MicChannel& m, const zv::analysis::DelayEstimate& e, bool forced)
{
    model.lock()->applyEstimate(m, e, forced);
}

void TransferPanel::findDelayNow()
{
    model.lock()->findDelayNow();
    updateDelayDisplay();
}

void TransferPanel::restartAverage()
{
    model.lock()->restartAverage();
    // Comes after the restart, so that curves a chunk made from the old average just before it are
    // refused too.
    dropMadeCurves();
    redraw();
}

void TransferPanel::setAutoDelay(bool on)
{
    // Goes through the button, so its state and the setting stay one. Qt signals a toggle only
    // when the state changes, so repeating the same value does nothing.
    autoDelayToggle->setChecked(on);
}

QString TransferPanel::signalWarning() const
{
    // As the last take (or rebuild) found them: the message bar is made at
    // every tick, and a chunk being analysed is not waited for.
    if (!hasMics_ || referenceInput < 0)
        return {};
    // Three seconds of audio must have been seen first, 144000 samples at 48 kHz, so a start does
    // not raise a warning at once.
    if (samplesSeen < static_cast<std::size_t>(3.0 * sampleRate))
        return {};
    // The floor keeps a silent input from reaching the logarithm as zero.
    const double level = zv::analysis::meanSquareToDbfs(std::max(referenceMeanSquare_, 1e-20));
    QString name;
    for (const ChannelInfo& c : channels) {
        if (c.input == referenceInput) {
            name = c.name;
            break;
        }
    }
    // Tested before the coherence, since a missing reference makes the coherence meaningless too;
    // at most one warning is returned.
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
    // The averaged spectra copied under the lock, the responses made after it.
    struct Taken {
        int input = 0;
        QString name;
        zv::analysis::CrossSpectra cs;
    };
    std::vector<Taken> taken;
    {
        auto md = model.lock();
        for (const MicChannel& m : md->mics) {
            // Microphones without averaged frames are left out, so the result can be shorter than
            // the microphone list: match entries by `input`, not by position.
            if (!m.engine || m.engine->averager.frames == 0)
                continue;
            Taken t{m.input, m.name, {}};
            m.engine->crossSpectra(t.cs);
            taken.push_back(std::move(t));
        }
    }
    QList<ChannelResponse> out;
    for (const Taken& t : taken) {
        const zv::analysis::CrossSpectra& cs = t.cs;
        ChannelResponse r;
        r.input = t.input;
        r.name = t.name;
        r.frames = cs.frames;
        r.binSpacingHz = cs.binHz;
        r.h.resize(cs.gxx.size());
        r.coherence.resize(cs.gxx.size());
        for (std::size_t i = 0; i < cs.gxx.size(); ++i) {
            // The tiny term makes a bin without reference energy come out as 0 instead of dividing
            // zero by zero.
            r.h[i] = cs.gxy[i] / (cs.gxx[i] + 1e-30);
            // std::norm is the squared magnitude. With |Gxy|² = 4, Gxx = 2 and Gyy = 4 the
            // coherence is 0.5; the clamp removes rounding just above 1.
            r.coherence[i] = std::clamp(std::norm(cs.gxy[i]) / (cs.gxx[i] * cs.gyy[i] + 1e-30), 0.0, 1.0);
        }
        out.append(std::move(r));
    }
    return out;
}

// One microphone with averaged frames is enough, and failing that one visible stored trace. The
// library is looked at only after the model is released.
bool TransferPanel::hasResult() const
{
    {
        auto md = model.lock();
        for (const MicChannel& m : md->mics) {
            if (m.engine && m.engine->averager.frames > 0)
                return true;
        }
    }
    if (!library)
        return false;
    const auto& traces = library->traces();
    return std::any_of(traces.begin(), traces.end(), [](const StoredTrace& t) { return t.visible; });
}

} // namespace zv::app
