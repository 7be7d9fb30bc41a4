// The sound level screen's measuring core: the metered inputs, the meter list
// and its stored form, and the blocks of every tick through the level meter
// into the tiles and a running log.

#include "app/soundlevel/spl_panel.h"

#include "app/soundlevel/meter_tile.h"

#include <QDateTime>
#include <QScrollArea>
#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zv::app {

namespace {

// NaN marks an input without calibration and does not equal itself. A plain == would make
// setChannels see a change in an uncalibrated input each time and stop the log.
bool sameOffset(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

} // namespace

// The order of the five fields is the stored format and must match metersFromStrings. "3,1,0,60,0"
// is input 3, quantity 1, weighting 0, a window of 60 seconds and a small tile.
QString SplPanel::meterToString(const Meter& m)
{
    return QStringLiteral("%1,%2,%3,%4,%5")
        .arg(m.input)
        .arg(m.query.quantity)
        .arg(m.query.weighting)
        .arg(m.query.leqSeconds)
        .arg(m.large ? 1 : 0);
}

// The list may come from edited or damaged settings, so a bad entry is skipped and the others are
// kept. Fields after the fifth are ignored.
QList<SplPanel::Meter> SplPanel::metersFromStrings(const QStringList& list)
{
    QList<Meter> result;
    for (const QString& entry : list) {
        // Empty parts are kept so that a missing number in "1,,0,0,0" fails in toInt instead of
        // shifting the later fields.
        const QStringList parts = entry.split(QLatin1Char(','), Qt::KeepEmptyParts);
        if (parts.size() < 5)
            continue;
        int v[5];
        bool ok = true;
        for (int i = 0; i < 5 && ok; ++i)
            v[i] = parts[i].toInt(&ok, 10);
        // ok must be tested first: the loop stops at the first bad number and leaves the rest of v
        // unset.
        if (!ok || v[0] < 0 || v[1] < 0 || v[1] > 5 || v[2] < 0 || v[2] > 2)
            continue;
        Meter m;
        m.input = v[0];
        m.query.quantity = v[1];
        m.query.weighting = v[2];
        // A window out of range is pulled in rather than refused: 9000 becomes 3600 and -5 becomes
        // 0.
        m.query.leqSeconds = std::clamp(v[3], 0, 3600);
        m.large = v[4] != 0;
        result.append(m);
    }
    return result;
}

void SplPanel::loadMeters()
{
    meters.clear();
    QSettings s;
    // No stored list leaves meters empty, and setChannels then fills in the defaults.
    if (!s.contains(QStringLiteral("spl/meters")))
        return;
    meters = metersFromStrings(s.value(QStringLiteral("spl/meters")).toStringList());
}

void SplPanel::saveMeters()
{
    QStringList list;
    for (const Meter& m : meters)
        list.append(meterToString(m));
    // An empty list is stored too. The key then exists, so a user who removed all meters does not
    // get the defaults back.
    QSettings().setValue(QStringLiteral("spl/meters"), list);
}

void SplPanel::defaultMeters()
{
    QList<int> list;
    for (const MeterInput& m : meterInputs)
        list.append(m.info.input);
    meters = defaultMetersFor(list);
}

// The first input gets five meters, the first of them large, and each further input two: three
// inputs make 5 + 2 + 2 = 9.
QList<SplPanel::Meter> SplPanel::defaultMetersFor(const QList<int>& inputs)
{
    QList<Meter> result;
    for (int j = 0; j < inputs.size(); ++j) {
        const int input = inputs[j];
        auto add = [&](int quantity, int weighting, int window, bool large) {
            Meter m;
            m.input = input;
            m.query = {quantity, weighting, window};
            m.large = large;
            result.append(m);
        };
        add(zv::analysis::Fast, zv::analysis::A, 0, j == 0);
        add(zv::analysis::Leq, zv::analysis::A, 0, false);
        if (j == 0) {
            add(zv::analysis::Leq, zv::analysis::A, 60, false);
            add(zv::analysis::Max, zv::analysis::A, 0, false);
            add(zv::analysis::Peak, zv::analysis::C, 0, false);
        }
    }
    return result;
}

// Takes one of two ways. If the rate, the channel count, the metered inputs, their order and
// offsets are unchanged, only the descriptions are replaced and the screen is redrawn. Otherwise
// the log is stopped, the level meter is configured anew and an interrupted log is checked for
// continuing.
void SplPanel::setChannels(const QList<ChannelInfo>& list, double rate, int count)
{
    const double newRate = rate > 0.0 ? rate : 48000.0;
    QList<MeterInput> inputs;
    std::vector<int> map;
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].role != RoleMeasurementMic)
            continue;
        MeterInput m;
        m.info = list[i];
        // position counts in the full list and slot among the measurement mics: with mics at
        // places 1 and 3 of the list, the positions are 1 and 3, the slots 0 and 1. map holds the
        // input number for each slot.
        m.position = i;
        m.slot = int(inputs.size());
        inputs.append(m);
        map.push_back(list[i].input);
    }

    // A dialog closed without a change that counts (names, colours and
    // corrections only) keeps the log and every statistic.
    bool same = newRate == sampleRate && count == channelCount && inputs.size() == meterInputs.size();
    for (int i = 0; same && i < inputs.size(); ++i)
        same = inputs[i].info.input == meterInputs[i].info.input
               && sameOffset(inputs[i].info.splOffset, meterInputs[i].info.splOffset);
    if (same) {
        meterInputs = inputs;
        reconfigureBands(); // a changed microphone response
        rebuildTiles();
        refresh();
        redrawGraphs();
        return;
    }

    const bool endedLog = logging;
    // Stopped before the level meter is configured anew, since the log's rows belong to the old
    // channels.
    if (logging) {
        QString error;
        const bool hadRows = stopLog(&error) && logRowCount() > 0;
        if (hadRows)
            logMessage = tr("Logging stopped (the inputs changed). The log was saved.");
        // stopLog has updated the button already, but before the message was replaced here.
        updateLogButton();
    }
    sampleRate = newRate;
    channelCount = count;
    meterInputs = inputs;
    {
        // The analysis takes the same lock, so it cannot meet the new meter with the old number of
        // inputs.
        auto m = model.lock();
        m->levelMeter.configure(sampleRate, map, channelCount);
        m->meteredInputs = int(meterInputs.size());
    }

    // Asks for the key and not for an empty list, because an empty list may be the user's choice.
    if (!QSettings().contains(QStringLiteral("spl/meters")) && !meterInputs.isEmpty())
        defaultMeters();

    reconfigureBands(); // spl_panel_graphs.cpp

    // Measuring again after the audio stopped: the same device and inputs
    // may continue the log the stop ended; anything else forgets it.
    if (!interruptedLogId.isEmpty() && !meterInputs.isEmpty()) {
        const QList<QPair<int, double>> key = meteredKey();
        bool sameInputs = deviceName == interruptedDevice && key.size() == interruptedInputs.size();
        for (int i = 0; sameInputs && i < key.size(); ++i)
            sameInputs = key[i].first == interruptedInputs[i].first
                         && sameOffset(key[i].second, interruptedInputs[i].second);
        if (sameInputs)
            interruptedReady = true;
        else
            forgetInterruptedLog();
    }

    retranslate();
    // Told last, so a listener finds the screen in its new state.
    if (endedLog)
        emit logEndedByItself(QDateTime::fromMSecsSinceEpoch(nowMs()));
}

// Analysis, pick-up and painting in one call, for a caller that does all of it on the screen's
// thread.
void SplPanel::feed(const float* interleaved, std::size_t frames)
{
    analyse(interleaved, frames);
    paintIfDue();
}

void SplPanel::analyse(const float* interleaved, std::size_t frames)
{
    analyseAudio(interleaved, frames);
    takeAnalysed();
}

// Touches the model and the mailbox but no widget, so it can run on a worker thread. takeAnalysed
// is its counterpart on the screen's side.
void SplPanel::analyseAudio(const float* interleaved, std::size_t frames)
{
    auto m = model.lock();
    m->analyse(interleaved, frames);
    auto box = mailbox.lock();
    // Flags are added with |= because several chunks may come before one pick-up. If the second of
    // three chunks ends a block, the flag is still set after the third.
    box->newBlocks |= std::exchange(m->newBlocks, false);
    if (std::exchange(m->logGrew, false)) {
        box->logGrew = true;
        box->logSeconds = m->log.duration();
    }
    box->autosaveDue |= std::exchange(m->autosaveDue, false);
    if (m->meteredInputs > 0) {
        m->readTiles(box->readings);
        // reset raises the model's generation, so readings made before it can be told from newer
        // ones.
        box->readingsGeneration = m->tilesGeneration;
        box->hasReadings = true;
    }
}

// Empties the flags even when no log runs, so nothing old is left for the next one.
void SplPanel::takeAnalysed()
{
    bool blocks = false, grew = false, autosave = false;
    double logSeconds = 0;
    {
        // Only the mailbox: a chunk being analysed is not waited for.
        auto box = mailbox.lock();
        blocks = std::exchange(box->newBlocks, false);
        grew = std::exchange(box->logGrew, false);
        logSeconds = box->logSeconds;
        autosave = std::exchange(box->autosaveDue, false);
    }
    if (logging) {
        // Hands the log over without waiting. The outcome is picked up below on this tick or a
        // later one.
        if (autosave)
            handLogToWriter();
        if (grew)
            updateLogButton(&logSeconds);
        else
            takeSaveResult();
    }
    if (blocks)
        paintDue = true;
}

void SplPanel::setAudioLoss(const zv::analysis::AudioLoss& total)
{
    model.lock()->addAudioLoss(total);
}

void SplPanel::setWorkerPool(zv::analysis::WorkerPool* pool)
{
    // Held for both changes, so neither pool is swapped in the middle of a chunk.
    auto m = model.lock();
    m->levelMeter.setWorkerPool(pool);
    m->bandSpectrum.setWorkerPool(pool);
}

std::size_t SplPanel::blocksSinceReset() const
{
    return model.lock()->levelMeter.blocksSinceReset();
}

// Also valid after stopLog, because the stopped log stays in the model. Callers use it to tell a
// saved log from an empty one.
std::size_t SplPanel::logRowCount() const
{
    return model.lock()->log.rows.size();
}

void SplPanel::paintIfDue()
{
    // The meters or the graphs may be in a window of their own while the screen is not shown.
    const bool shown = isVisible() || (tilesArea && tilesArea->isVisible()) || (graphsArea && graphsArea->isVisible());
    if (!shown || paused)
        return;
    if (paintDue) {
        paintDue = false;
        refresh(true);
        graphsDue = true;
    }
    // The graphs wait for a chunk in hand only after two ticks put off.
    if (graphsDue) {
        // redrawGraphs returns false when it put the drawing off. Two such ticks raise
        // graphsPutOff to 2, and the third call then passes true and waits.
        graphsDue = !redrawGraphs(graphsPutOff >= 2);
        graphsPutOff = graphsDue ? graphsPutOff + 1 : 0;
    }
}

void SplPanel::setPaused(bool p)
{
    // Lowered for this one drawing, so pausing freezes the screen on the current values and not on
    // those of the last tick.
    paused = false;
    refresh();
    redrawGraphs();
    paused = p;
}

void SplPanel::setSnapshotCompare(const Snapshot* snapshot, CompareMode mode, bool showB)
{
    compareSnapshot = snapshot;
    compareMode = mode;
    compareShowB = showB;
    refresh();
}

bool SplPanel::hasResult() const
{
    // A block is 0.1 seconds, so the first whole block is enough for a result.
    return !meterInputs.isEmpty() && double(blocksSinceReset()) * 0.1 > 0.0;
}

// Takes over the colour alone, matched by input number, and leaves the log and the statistics
// untouched. A metered input that is not in the list keeps its colour.
void SplPanel::updateChannelColors(const QList<ChannelInfo>& list)
{
    for (MeterInput& m : meterInputs)
        for (const ChannelInfo& c : list)
            if (c.input == m.info.input)
                m.info.chosenColor = c.chosenColor;
    rebuildTiles();
    refresh();
    redrawGraphs();
}

// Clears the level statistics and the spectrum under one lock, so no chunk falls between the two.
// A running log goes on.
void SplPanel::reset()
{
    {
        auto m = model.lock();
        m->levelMeter.resetStatistics();
        m->bandSpectrum.reset();
        ++m->tilesGeneration; // what the mailbox holds is from before
    }
    refresh();
}

bool SplPanel::allCalibrated() const
{
    // all_of is true for an empty list, which would call a screen without inputs calibrated.
    if (meterInputs.isEmpty())
        return false;
    return std::all_of(meterInputs.begin(), meterInputs.end(),
                       [](const MeterInput& m) { return std::isfinite(m.info.splOffset); });
}

// Locks the model, so it must not be called with that lock held. saveLog, which holds it, asks the
// model directly.
std::int64_t SplPanel::nowMs() const
{
    return model.lock()->nowMs();
}

void SplPanel::setClock(Clock c)
{
    // Replaced under the lock because the model's time is read under it.
    model.lock()->clock = std::move(c);
}

} // namespace zv::app
