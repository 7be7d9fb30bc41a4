// The analyser screen's analysis: channels, analysis settings, the summed
// per-bin corrections, the feed with its spectrogram rows, and the spectra
// handed to the report and the web viewer.
#include "app/spectrum/rta_panel.h"

#include "analysis/fft.h"
#include "app/graphs/spectrogram_view.h"

#include <QComboBox>
#include <QPushButton>
#include <QSettings>

#include <algorithm>
#include <cmath>

namespace zv::app {

namespace {

// Top of the scale when levels are shown as dB SPL. The chosen range hangs from it: -100 gives an
// axis from 30 to 130.
constexpr float kSplTop = 130.0f;

bool isMic(const ChannelInfo& c)
{
    return c.role == RoleMeasurementMic;
}

} // namespace

// The rows are in the order of the items in averagingCombo. The value is in seconds for
// Exponential and in frames for Moving; None and Cumulative carry 0. The index is clamped, so a
// combo without a current item (-1) gives None.
RtaPanel::Averaging RtaPanel::averagingRow(int index)
{
    static constexpr Averaging table[] = {{analysis::None, 0.0},        {analysis::Exponential, 0.25},
                                          {analysis::Exponential, 1.0}, {analysis::Exponential, 4.0},
                                          {analysis::Moving, 8.0},      {analysis::Moving, 32.0},
                                          {analysis::Cumulative, 0.0}};
    return table[std::clamp(index, 0, 6)];
}

analysis::SpectrumSettings RtaPanel::analysisSettings() const
{
    analysis::SpectrumSettings s;
    s.sampleRate = sampleRate;
    // An empty combo yields 0 here, and the lower bound keeps the size usable.
    s.fftSize = static_cast<std::size_t>(std::max(64, fftSizeCombo->currentData().toInt()));
    // The step between two spectra is at least a fiftieth of a second and at least an eighth of
    // the window, which limits the work. At 48000 Hz, 4096 samples give max(960, 512) = 960, or 50
    // spectra a second; 16384 give max(960, 2048) = 2048, or about 23.
    s.hop = std::max(static_cast<std::size_t>(std::trunc(sampleRate / 50.0)), s.fftSize / 8);
    s.window = windowCombo->currentData().toInt();
    const Averaging a = averagingRow(averagingCombo->currentIndex());
    s.averaging = a.mode;
    s.averagingValue = a.value;
    return s;
}

int RtaPanel::resolution() const
{
    return resolutionCombo->currentData().toInt();
}

int RtaPanel::rangeBottom() const
{
    return rangeCombo->currentData().toInt();
}

// Takes a new set of channels: reads their Show flags, refills the input list, sets the frequency
// ranges and then has reconfigure pass it all to the analysis. The index into channels is the slot
// number used in the model, in shown and in the correction tables, so these are rebuilt together.
void RtaPanel::setChannels(const QList<ChannelInfo>& list, double rate, int count)
{
    channels = list;
    sampleRate = rate > 0 ? rate : 48000.0;
    channelCount = count;

    QSettings s;
    shown.clear();
    // An input without a stored flag is shown if it is a measurement mic.
    for (const ChannelInfo& c : channels)
        shown.append(s.value(QStringLiteral("rta/show/%1").arg(c.input + 1), isMic(c)).toBool());

    // Keeps the input combo's handler quiet while the list is rebuilt, so it neither saves nor
    // calls syncModel with half the state in place.
    updating = true;
    spectrogramInputCombo->clear();
    for (const ChannelInfo& c : channels)
        spectrogramInputCombo->addItem(c.name, c.input);
    // The stored input is taken if it is present, else the first measurement mic, else the first
    // channel. Without channels the index stays -1. The fallback is not saved here.
    int index = spectrogramInputCombo->findData(s.value(QStringLiteral("rta/spectrogramInput"), -1).toInt());
    if (index < 0) {
        for (int k = 0; k < channels.size() && index < 0; ++k)
            if (isMic(channels[k]))
                index = k;
        if (index < 0 && !channels.isEmpty())
            index = 0;
    }
    spectrogramInputCombo->setCurrentIndex(index);
    // The items were added in the order of channels, so the combo's index is also the position in
    // channels.
    spectrogramPosition = spectrogramInputCombo->currentIndex();
    updating = false;

    // Nothing above half the sample rate can be measured: at 32000 Hz the axis ends at 16000, at
    // 48000 Hz at 20000.
    const double top = std::min(sampleRate / 2.0, 20000.0);
    spectrogramView->setFrequencyRange(20.0, top);
    levelView->setFrequencyRange(20.0, top);
    referenceView->setFrequencyRange(20.0, 20000.0);
    spectrogramView->clear();

    // The picture was just cleared, so the waiting rows of the former channels must go as well.
    reconfigure(true);
    retranslate();
}

// Brings everything that depends on the settings into line, in a fixed order: the bin frequencies
// first, since the bands and corrections are computed for them, then the model, and last the axes
// and titles, which read the splMode that computeCorrections sets.
void RtaPanel::reconfigure(bool dropRows)
{
    const analysis::SpectrumSettings settings = analysisSettings();
    // Restarting is offered for the averages that keep a definite set of frames. The exponential
    // ones forget old sound by themselves.
    restartRow->setVisible(settings.averaging == analysis::Moving || settings.averaging == analysis::Cumulative);

    // The spectrum of real samples has its distinct bins from 0 to half the sample rate, both
    // included: 16384 samples give 8193 bins, 2.93 Hz apart at 48000 Hz.
    const std::size_t bins = settings.fftSize / 2 + 1;
    const double binWidth = sampleRate / static_cast<double>(settings.fftSize);
    binHz.resize(bins);
    for (std::size_t i = 0; i < bins; ++i)
        binHz[i] = static_cast<float>(static_cast<double>(i) * binWidth);

    const int r = resolution();
    // With the FFT resolution there are no bands to set up and bandSet stays as it was.
    if (r > 0)
        bandSet.configure(analysis::octaveBands(r, 20.0, std::min(sampleRate * 0.5, 20000.0)), bins, binWidth,
                          analysis::windowEnbw(settings.window));
    // Bars are used for wide bands, here 1/1 and 1/3 octave; finer resolutions are drawn without
    // them.
    levelView->setBandBars(r >= 1 && r <= 3);

    // The analysis takes the new settings, the corrections and bands for its
    // bins between two chunks.
    computeCorrections();
    // Slot k of the analysis reads the input map[k], which ties the slots to the positions in
    // channels.
    std::vector<int> map;
    map.reserve(static_cast<std::size_t>(channels.size()));
    for (const ChannelInfo& c : channels)
        map.push_back(c.input);
    // All of this changes under one lock. Otherwise a chunk could be analysed with the new number
    // of bins but gains or frequencies of the old length.
    syncModel([&](RtaModel& m) {
        m.spectrum.configure(settings, map, channelCount);
        if (dropRows)
            m.dropRows();
        m.binHz = binHz;
        m.bandSet = bandSet;
        m.correctionGain = correctionGain;
        m.weightingGain = binWeightingGain;
    });
    applyLevelRange();
    updateTitles();
    redraw();
}

// The short way for a change that leaves the bins alone, such as the weighting. The caller
// redraws.
void RtaPanel::rebuildCorrections()
{
    computeCorrections();
    syncModel([this](RtaModel& m) {
        m.correctionGain = correctionGain;
        m.weightingGain = binWeightingGain;
    });
    applyLevelRange();
    updateTitles();
}

// Computes the weighting, splMode and the correction of each channel for the present binHz. It
// writes the screen's own tables and leaves the model alone; the callers copy them over with
// syncModel.
void RtaPanel::computeCorrections()
{
    const std::size_t bins = binHz.size();
    const int w = weightingCombo->currentData().toInt();
    binWeightingGain.assign(bins, 1.0);
    binWeightingDb.assign(bins, 0.0f);
    if (w != 0)
        for (std::size_t i = 0; i < bins; ++i) {
            const double d = analysis::weightingDb(w, binHz[i]);
            binWeightingDb[i] = static_cast<float>(d);
            // The gains multiply power, so the divisor is 10: -10 dB becomes 0.1.
            binWeightingGain[i] = std::pow(10.0, d / 10.0);
        }

    bool anyMic = false, allCalibrated = true;
    for (const ChannelInfo& c : channels)
        if (isMic(c)) {
            anyMic = true;
            allCalibrated = allCalibrated && std::isfinite(c.splOffset);
        }
    // Levels are shown as SPL if there is a mic and every mic has a finite offset. One mic without
    // calibration puts the whole screen back to dBFS, so mics on different scales never share an
    // axis. anyMic is needed because allCalibrated stays true when there is no mic.
    splMode = anyMic && allCalibrated;

    correctionDb.assign(static_cast<std::size_t>(channels.size()), std::vector<float>(bins));
    correctionGain.assign(static_cast<std::size_t>(channels.size()), std::vector<double>(bins));
    for (int k = 0; k < channels.size(); ++k) {
        const ChannelInfo& c = channels[k];
        const double offset = splMode && std::isfinite(c.splOffset) ? c.splOffset : 0.0;
        auto& db = correctionDb[static_cast<std::size_t>(k)];
        auto& gain = correctionGain[static_cast<std::size_t>(k)];
        for (std::size_t i = 0; i < bins; ++i) {
            // The gain in the correction curve is subtracted, since it is what the reading has too
            // much. A weighting of -10 dB, an offset of 120 and a curve value of 2 make a total of
            // 108 dB.
            const double g = c.correction ? c.correction->gainDb(binHz[i]) : 0.0;
            const double total = static_cast<double>(binWeightingDb[i]) + offset - g;
            // The same correction is kept in two forms: in dB for the spectrogram rows, which get
            // it as rowOffset, and as a power factor for the spectra.
            db[i] = static_cast<float>(total);
            gain[i] = std::pow(10.0, total / 10.0);
        }
    }
}

// Gives the analysis a copy of the screen's state, so that it need not read widgets or channels
// from its own thread. The model is locked first and the mailbox inside it; the other order could
// deadlock with analyseAudio.
void RtaPanel::syncModel(const std::function<void(RtaModel&)>& alsoUnderLock)
{
    const bool rows = spectrogramButton->isChecked() || spectrogramWindow->isBorrowed();
    const int rowHeight = spectrogramView->history().height();
    auto m = model.lock();
    // Runs first, because it may drop the model's rows, and the rowsDropped test below then has to
    // empty the mailbox too.
    if (alsoUnderLock)
        alsoUnderLock(*m);
    {
        auto box = mailbox.lock();
        // The bound comes before the cast, as a negative height would turn into a huge unsigned
        // number.
        box->rowCap = static_cast<std::size_t>(std::max(rowHeight, 0));
        // The flag is read and cleared in one step. The dropped rows are not shown, but their
        // buffers go back to be filled again.
        if (std::exchange(m->rowsDropped, false)) {
            for (RtaModel::Row& r : box->rows)
                box->spareRows.push_back(std::move(r.db));
            box->rows.clear();
        }
    }
    m->active = !channels.isEmpty();
    m->rowsWanted = rows;
    m->spectrogramSlot = spectrogramPosition;
    // A row gets the full correction of its channel, or the weighting alone when no channel is
    // chosen.
    m->rowOffset = spectrogramPosition >= 0 && static_cast<std::size_t>(spectrogramPosition) < correctionDb.size()
                       ? correctionDb[static_cast<std::size_t>(spectrogramPosition)]
                       : binWeightingDb;
    m->rowCap = static_cast<std::size_t>(std::max(rowHeight, 0));
    syncCurveMirrors(*m);
}

// The caller holds the model's lock. Names, colours and the translated average name are copied
// here on the screen's side, so the analysis can build finished curves without touching the panel.
void RtaPanel::syncCurveMirrors(RtaModel& m) const
{
    m.curveInputs.resize(static_cast<std::size_t>(channels.size()));
    for (int k = 0; k < channels.size(); ++k) {
        const ChannelInfo& c = channels[k];
        RtaModel::CurveInput& in = m.curveInputs[static_cast<std::size_t>(k)];
        in.name = c.name;
        in.color = c.color();
        in.mic = isMic(c);
        in.reference = c.role == RoleReference;
        in.calibrated = std::isfinite(c.splOffset);
        in.shown = k < shown.size() && shown[k];
    }
    m.splMode = splMode;
    m.referenceGraph = referenceButton->isChecked() || referenceWindow->isBorrowed();
    m.showAverage = showAverage;
    m.averageName = tr("Mic average");
    m.resolution = resolution();
}

void RtaPanel::setWorkerPool(analysis::WorkerPool* pool)
{
    model.lock()->spectrum.setWorkerPool(pool);
}

// A slot without a table of its own still gets the weighting. The result refers to a member, so it
// must not be kept across computeCorrections.
const std::vector<double>& RtaPanel::gainOf(int slot) const
{
    return slot >= 0 && static_cast<std::size_t>(slot) < correctionGain.size()
               ? correctionGain[static_cast<std::size_t>(slot)]
               : binWeightingGain;
}

void RtaPanel::feed(const float* interleaved, std::size_t frames)
{
    analyse(interleaved, frames);
    paintIfDue();
}

void RtaPanel::paintIfDue()
{
    if (paintDue)
        redraw(false);
}

void RtaPanel::analyse(const float* interleaved, std::size_t frames)
{
    // Taken right after, so the curves of every chunk are made: whenever the
    // screen paints, it shows the newest averages.
    model.lock()->curvesWanted = true;
    // The lock of the statement before is released by now, as analyseAudio takes it again itself.
    analyseAudio(interleaved, frames);
    takeAnalysed();
}

// Works in three steps: collect what the screen left in the mailbox, analyse, and put the results
// back. The model stays locked throughout, but the mailbox is free during the analysis itself, so
// takeAnalysed can get at it without waiting for the chunk.
void RtaPanel::analyseAudio(const float* interleaved, std::size_t frames)
{
    auto m = model.lock();
    {
        auto box = mailbox.lock();
        if (std::exchange(box->curvesWanted, false))
            m->curvesWanted = true;
        if (std::exchange(box->curvesTaken, false))
            m->curvesFresh = false;
        m->rowCap = box->rowCap;
        for (std::vector<float>& row : box->spareRows)
            m->spareRows.push_back(std::move(row));
        box->spareRows.clear();
    }
    // Compared after the analysis to tell whether this chunk made new curves.
    const std::uint64_t made = m->curvesMade;
    m->analyse(interleaved, frames);
    auto box = mailbox.lock();
    // Added to what is already there, because several chunks may pass before the screen looks.
    // After three chunks without a take, chunks covers all three.
    box->analysed |= std::exchange(m->analysed, false);
    box->chunks += std::exchange(m->chunksSinceTake, 0);
    box->generation = m->generation;
    // Rows go over only while the mailbox has none: those in it stay older.
    if (box->rows.empty())
        box->rows.swap(m->pendingRows);
    if (m->curvesMade != made) {
        // Shared, not copied: the model's set is let go, not changed, when
        // the next one is made.
        box->curves = m->curves;
        box->curvesReady = true;
        // The flag spoke of the former curves. Left set, it would make the next chunk treat the
        // new ones as taken already.
        box->curvesTaken = false;
    }
}

void RtaPanel::takeAnalysed()
{
    const std::size_t rowHeight = static_cast<std::size_t>(std::max(spectrogramView->history().height(), 0));
    bool analysed = false, fresh = false, behind = false;
    {
        // The model only when no chunk is in hand: rows it still holds come
        // too. The mailbox's are older, so they are taken first.
        auto m = model.tryLock();
        auto box = mailbox.lock();
        analysed = std::exchange(box->analysed, false);
        box->rowCap = rowHeight;
        // takenRows was emptied by the previous take, so the mailbox gets an empty queue and
        // analyseAudio can hand over rows again.
        takenRows.swap(box->rows);
        // The old curves go back to the mailbox, to be let go off this thread.
        if (std::exchange(box->curvesReady, false)) {
            std::swap(takenCurves, box->curves);
            box->curvesTaken = true;
            fresh = true;
        }
        // No chunk since the last take means the analysis has stopped, or at least paused.
        analysisIdle = box->chunks == 0;
        box->chunks = 0;
        // Tested after the swap, so against the newest curves there are. A difference means the
        // averages have moved on since those were made.
        behind = box->generation != takenCurves.generation;
        if (m) {
            m->rowCap = rowHeight;
            for (RtaModel::Row& r : m->pendingRows)
                takenRows.push_back(std::move(r));
            m->pendingRows.clear();
            if (fresh) {
                // With the model at hand it is told directly, and the note in the mailbox is
                // withdrawn. Without it the note stays, and analyseAudio passes it on with the
                // next chunk.
                m->curvesFresh = false;
                box->curvesTaken = false;
            }
        }
    }
    if (fresh) {
        takenAge = 0;
        takenShown = false;
    } else {
        ++takenAge;
    }
    // Once due, a repaint stays due through later takes that bring nothing new.
    paintDue = paintDue || analysed || fresh || behind;
    if (takenRows.empty())
        return;
    // Drawn outside the lock, then their buffers go back for new rows.
    for (const RtaModel::Row& r : takenRows)
        spectrogramView->addSpectrum(r.db, r.binHz);
    {
        auto box = mailbox.lock();
        for (RtaModel::Row& r : takenRows)
            box->spareRows.push_back(std::move(r.db));
    }
    // Leaves the queue empty for the swap in the next take.
    takenRows.clear();
}

// True as soon as one input has an averaged frame. It takes the model's lock and so may wait for a
// chunk being analysed.
bool RtaPanel::hasResult() const
{
    auto m = model.lock();
    for (const analysis::SpectrumAnalyzer& a : m->spectrum.analyzers)
        if (a.averager.frames > 0)
            return true;
    return false;
}

std::vector<int> RtaPanel::listedSlots(const RtaModel& m) const
{
    return listedSlots(m, channels, splMode);
}

// Takes the channels and splMode as arguments, so it can work on copies without a panel. The
// results are indices into channels.
std::vector<int> RtaPanel::listedSlots(const RtaModel& m, const QList<ChannelInfo>& channels, bool splMode)
{
    std::vector<int> listed;
    const int slotCount = std::min<int>(static_cast<int>(m.spectrum.analyzers.size()), channels.size());
    for (int k = 0; k < slotCount; ++k) {
        if (m.spectrum.analyzers[static_cast<std::size_t>(k)].averager.frames == 0)
            continue;
        // While SPL is shown, an input without calibration has no level on that scale and is left
        // out.
        if (splMode && !std::isfinite(channels[k].splOffset))
            continue;
        listed.push_back(k);
    }
    return listed;
}

// The three lists of the result run in parallel, with the mic average, if there is one, as the
// last entry. The Show flags play no part: a hidden input is included as well.
RtaPanel::SpectraSet RtaPanel::currentSpectra() const
{
    SpectraSet set;
    auto m = model.lock();
    if (m->spectrum.analyzers.empty() || binHz.size() < 2)
        return set;
    std::vector<double> sum;
    int mics = 0;
    for (const int k : listedSlots(*m)) {
        const ChannelInfo& c = channels[k];
        std::vector<double> p;
        m->spectrum.spectrum(k, gainOf(k), p);
        if (isMic(c)) {
            if (sum.empty())
                sum.assign(p.size(), 0.0);
            // Powers are added, not dB values. Mics at 0 and -20 dB have the powers 1 and 0.01,
            // whose mean of 0.505 is about -3 dB, while the mean of the dB values would be -10.
            for (std::size_t i = 0; i < std::min(p.size(), sum.size()); ++i)
                sum[i] += p[i];
            ++mics;
        }
        set.power.push_back(std::move(p));
        set.names << c.name;
        set.colors << c.color();
    }
    // With a single mic the average would just repeat its curve.
    if (mics >= 2) {
        for (double& v : sum)
            v /= mics;
        set.power.push_back(std::move(sum));
        set.names << tr("Mic average");
        set.colors << QColor(QStringLiteral("#ffffff"));
    }
    return set;
}

bool RtaPanel::differenceActive() const
{
    return compareSnapshot && compareMode == CompareMode::Difference;
}

// Sets the axes from the chosen range, splMode and the comparison. With -100 the level graph runs
// from -100 to 0 dBFS, or from 30 to 130 dB SPL, while the reference stays in dBFS. Differences
// have a fixed scale around 0.
void RtaPanel::applyLevelRange()
{
    const float bottom = static_cast<float>(rangeBottom());
    const float top = splMode ? kSplTop : 0.0f;
    if (differenceActive()) {
        levelView->setLevelRange(-30.0f, 30.0f);
        referenceView->setLevelRange(-30.0f, 30.0f);
    } else {
        levelView->setLevelRange(bottom + top, top);
        referenceView->setLevelRange(bottom, 0.0f);
    }
    // The spectrogram decides for itself, as it may show an input without calibration while the
    // mics are in SPL.
    const bool splRows = splMode && spectrogramPosition >= 0 && spectrogramPosition < channels.size() &&
                         std::isfinite(channels[spectrogramPosition].splOffset);
    const float s = splRows ? kSplTop : 0.0f;
    spectrogramView->setLevelRange(bottom + s, s);
    spectrogramView->setUnit(splRows ? QStringLiteral("dB SPL") : QStringLiteral("dBFS"));
}

void RtaPanel::emitSpectrum(const QList<SpectrumView::Trace>& traces)
{
    const float top = splMode ? kSplTop : 0.0f;
    emit spectrumUpdated(traces, top + static_cast<float>(rangeBottom()), top,
                         splMode ? QStringLiteral("dB SPL") : QStringLiteral("dBFS"));
}

// Appends to out without clearing it, so the caller must pass an empty list to get just these
// bands. levels is a buffer that can be reused between calls.
void RtaPanel::bandLevelPairs(const std::vector<double>& power, std::vector<float>& levels,
                              std::vector<std::pair<double, double>>& out, const analysis::BandSet& bands,
                              bool usableOnly)
{
    bands.levels(power, levels);
    for (std::size_t i = 0; i < levels.size() && i < bands.bands.size(); ++i) {
        // A band with no entry in usable counts as not usable.
        if (usableOnly && !(i < bands.usable.size() && bands.usable[i] > 0.5f))
            continue;
        out.emplace_back(analysis::nominalFrequency(bands.bands[i].centre), static_cast<double>(levels[i]));
    }
}

} // namespace zv::app
