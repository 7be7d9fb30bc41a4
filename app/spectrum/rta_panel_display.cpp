// The analyser screen's curves: inputs and the mic average in the level and
// reference graphs, the snapshot comparison, Show flags and colours.
#include "app/spectrum/rta_panel.h"

#include "app/graphs/graph_zoom.h"
#include "app/snapshots/snapshot.h"

#include <QPushButton>

#include <algorithm>

namespace zv::app {

void RtaPanel::redraw(bool now)
{
    paintDue = false;
    bool behind = false;
    {
        // The tick's paint asks for the next curves without waiting for the
        // chunk in hand.
        auto box = mailbox.lock();
        box->curvesWanted = true;
        behind = box->generation != takenCurves.generation;
    }
    // Made here too when the analysis makes none: it had no chunk since the
    // take before (stopped, paused, or fed from this thread), or the screen
    // was not painted for a while and its last ones are old.
    if (now || (behind && (analysisIdle || takenAge >= 2))) {
        auto m = model.lock();
        if (now) {
            // A change made here: the curves show it at once, and those the
            // analysis made before it are old.
            syncCurveMirrors(*m);
            ++m->generation;
        }
        m->makeCurves(takenCurves);
        m->curvesFresh = false;
        m->curvesWanted = true;
        takenAge = 0;
        takenShown = false;
        auto box = mailbox.lock();
        box->generation = m->generation;
        box->curvesReady = false;
        box->curvesTaken = false;
    }
    if (takenShown)
        return;
    takenShown = true;
    if (takenCurves.empty) {
        referenceView->setTraces({});
        levelView->setTraces({});
        emitSpectrum({});
        return;
    }
    const QList<SpectrumView::Trace>& level = takenCurves.level;
    const QList<SpectrumView::Trace>& reference = takenCurves.reference;
    shownTraces = level;
    shownReference = reference;
    if (compareSnapshot) {
        referenceView->setTraces(SnapshotStore::compareTraces(reference, compareSnapshot->spectrumReference,
                                                              compareMode, compareShowB, false));
        levelView->setTraces(
            SnapshotStore::compareTraces(level, compareSnapshot->spectrumTraces, compareMode, compareShowB, false));
    } else {
        referenceView->setTraces(reference);
        levelView->setTraces(level);
    }
    emitSpectrum(level);
}

void RtaPanel::setSnapshotCompare(const Snapshot* snapshot, CompareMode mode, bool showB)
{
    const bool wasDifference = differenceActive();
    compareSnapshot = snapshot;
    compareMode = mode;
    compareShowB = showB;
    if (wasDifference != differenceActive()) {
        levelView->zoom()->showAll();
        referenceView->zoom()->showAll();
        applyLevelRange();
        updateTitles();
    }
    redraw();
}

void RtaPanel::setAverageVisible(bool visible)
{
    showAverage = visible;
    saveSettings();
    redraw();
}

bool RtaPanel::isInputVisible(int input) const
{
    const int n = std::min<int>(channels.size(), shown.size());
    for (int k = 0; k < n; ++k)
        if (channels[k].input == input)
            return shown[k];
    return false;
}

void RtaPanel::setInputVisible(int input, bool visible)
{
    const int n = std::min<int>(channels.size(), shown.size());
    for (int k = 0; k < n; ++k)
        if (channels[k].input == input)
            shown[k] = visible;
    saveSettings();
    redraw();
}

void RtaPanel::updateChannelColors(const QList<ChannelInfo>& list)
{
    for (ChannelInfo& own : channels)
        for (const ChannelInfo& c : list)
            if (c.input == own.input)
                own.chosenColor = c.chosenColor;
    syncCurveMirrors(*model.lock());
}

} // namespace zv::app
