// How the transfer screen puts its results on screen: the redraw, the
// snapshot comparison, the spectrum graph, the read-out and the labels.
#include "app/spectrum/transfer_panel.h"

#include "analysis/level_meter.h"
#include "app/spectrum/transfer_readout.h"

#include <QPushButton>
#include <QSplitter>

#include <cmath>
#include <limits>
#include <vector>

namespace zv::app {

bool TransferPanel::inView(GraphWindow* window, QPushButton* toggle) const
{
    return (toggle && toggle->isChecked()) || window->isDetached() || window->isBorrowed();
}

void TransferPanel::redraw()
{
    havePublished_ = false; // the present state, whatever the analysis made before
    // A delay change no curves carried yet is shown now.
    if (std::exchange(mailbox.lock()->delayChanged, false))
        updateDelayDisplay();
    redrawFrom(false);
}

void TransferPanel::redrawFrom(bool published)
{
    paintDue = false;
    if (!magnitudeGraph)
        return; // still being built
    QList<SpectrumView::Trace> magnitude, phase, coherence;
    // The stored curves go over to the graphs once; while they stay the
    // same, a redraw hands over only the live curves behind them.
    QList<SpectrumView::Trace> storedM, storedP, storedC;
    storedTraceCurves(storedM, storedP, storedC);
    const bool apart = storedHandedApart_ && !compareSnapshot && storedM.isSharedWith(handedMagnitude_)
                       && storedP.isSharedWith(handedPhase_) && storedC.isSharedWith(handedCoherence_)
                       && magnitudeGraph->leadingStoredCount() == storedM.size()
                       && phaseGraph->leadingStoredCount() == storedP.size()
                       && coherenceGraph->leadingStoredCount() == storedC.size();
    if (!apart) {
        magnitude = storedM;
        phase = storedP;
        coherence = storedC;
    }
    curveStep(magnitude, phase, coherence, published);

    liveMagnitude.clear();
    livePhase.clear();
    liveCoherence.clear();
    // The stored curves apart only for a comparison: hundreds of them would
    // be copied for nothing on every tick.
    QList<SpectrumView::Trace> storedMagnitude, storedPhase, storedCoherence;
    auto split = [this](const QList<SpectrumView::Trace>& all, QList<SpectrumView::Trace>& live,
                        QList<SpectrumView::Trace>& stored) {
        for (const SpectrumView::Trace& t : all) {
            if (!t.secondary)
                live.append(t);
            else if (compareSnapshot)
                stored.append(t);
        }
    };
    split(magnitude, liveMagnitude, storedMagnitude);
    split(phase, livePhase, storedPhase);
    split(coherence, liveCoherence, storedCoherence);

    if (compareSnapshot) {
        const Snapshot& s = *compareSnapshot;
        const bool b = compareShowB;
        const QList<SpectrumView::Trace> coherenceCompare = SnapshotStore::compareTraces(
            liveCoherence, s.transferCoherence, compareMode == CompareMode::Difference ? CompareMode::Overlay : compareMode, b, false);
        if (compareMode == CompareMode::Difference) {
            magnitude = SnapshotStore::compareTraces(liveMagnitude, s.transferMagnitude, compareMode, b, false);
            phase = SnapshotStore::compareTraces(livePhase, s.transferPhase, compareMode, b, true);
        } else {
            magnitude = storedMagnitude + SnapshotStore::compareTraces(liveMagnitude, s.transferMagnitude, compareMode, b, false);
            phase = storedPhase + SnapshotStore::compareTraces(livePhase, s.transferPhase, compareMode, b, true);
        }
        coherence = storedCoherence + coherenceCompare;
    }

    if (apart) {
        magnitudeGraph->setLiveTraces(magnitude);
        phaseGraph->setLiveTraces(phase);
        coherenceGraph->setLiveTraces(coherence);
    } else {
        magnitudeGraph->setTraces(magnitude);
        phaseGraph->setTraces(phase);
        coherenceGraph->setTraces(coherence);
        // A comparison puts other curves in front: the whole lists next time too.
        storedHandedApart_ = !compareSnapshot;
        handedMagnitude_ = storedM;
        handedPhase_ = storedP;
        handedCoherence_ = storedC;
    }

    QList<SpectrumView::Trace> percent;
    if (coherenceOnMagnitudeToggle->isChecked()) {
        for (const SpectrumView::Trace& t : coherence) {
            if (!t.secondary)
                percent.append(t);
        }
    }
    magnitudeGraph->setPercentTraces(percent, QStringLiteral("%"));
    // The magnitude's right axis narrows its plot: the graphs under it keep
    // the same room, so one frequency sits at one x on all of them.
    for (SpectrumView* g : {phaseGraph, coherenceGraph, rtaGraph})
        g->setRightAxisRoom(!percent.isEmpty());

    updateReadout(published ? &published_ : nullptr);
    if (inView(impulseWindow, impulseToggle))
        updateImpulse(published && published_.impulseMade ? &published_.impulse : nullptr);
    updateStatusText();
}

void TransferPanel::updateStatusText()
{
    QString text;
    if (channels.isEmpty())
        text.clear();
    else if (referenceInput < 0 || !hasMics_)
        text = tr("To measure a transfer function, set one input to \"Reference signal\" and at least one to "
                  "\"Measurement mic\" in I/O setup.");
    else if (!hasFrames)
        text = tr("Waiting for sound. Press \u25b6 Generate in the signal generator.");
    statusText = text;
    magnitudeGraph->setEmptyText(text);
}

void TransferPanel::updateGraphTitles()
{
    const bool difference = compareSnapshot && compareMode == CompareMode::Difference;
    magnitudeGraph->setTitle((difference ? tr("Magnitude: live \u2212 snapshot") : tr("Magnitude")) + QStringLiteral("  (dB)"),
                             magnitudeCorner);
    phaseGraph->setTitle((difference ? tr("Phase: live \u2212 snapshot") : tr("Phase")) + QStringLiteral("  (\u00b0)"),
                         phaseCorner);
}

void TransferPanel::updateRtaTitle()
{
    QString title = tr("Spectrum (RTA)");
    if (!rtaUnit.isEmpty())
        title += QStringLiteral("  (") + rtaUnit + QLatin1Char(')');
    rtaGraph->setTitle(title, rtaCorner);
}

void TransferPanel::setSnapshotCompare(const Snapshot* snapshot, CompareMode mode, bool showB)
{
    compareSnapshot = snapshot;
    compareMode = mode;
    compareShowB = showB;
    updateGraphTitles();
    redraw();
}

void TransferPanel::showRtaSpectrum(const QList<SpectrumView::Trace>& traces, float bottomDb, float topDb, const QString& unit)
{
    if (!inView(rtaWindow, rtaToggle))
        return;
    rtaGraph->setLevelRange(bottomDb, topDb);
    rtaGraph->setUnit(unit);
    if (unit != rtaUnit) {
        rtaUnit = unit;
        updateRtaTitle();
    }
    rtaGraph->setTraces(traces);
}

void TransferPanel::setHoverFrequency(double hz)
{
    for (SpectrumView* g : {magnitudeGraph, phaseGraph, coherenceGraph, rtaGraph})
        g->setMarkerHz(hz);
    readout->setFrequency(hz);
    updateReadout();
}

namespace {

// The grid point nearest to f on a logarithmic scale; a tie keeps the upper one.
template <typename Frequencies>
std::size_t nearestPoint(const Frequencies& fr, double f)
{
    std::size_t k = 0;
    while (k + 1 < fr.size() && fr[k] < f)
        ++k;
    if (k > 0 && std::abs(std::log(fr[k - 1] / f)) < std::abs(std::log(fr[k] / f)))
        --k;
    return k;
}

// The drawn curve that stands for a microphone: the one of its name, else the
// one at its place among the curves that are not stored traces.
const SpectrumView::Trace* drawnCurve(const QList<SpectrumView::Trace>& drawn, const QString& name, std::size_t place)
{
    std::vector<const SpectrumView::Trace*> own;
    for (const SpectrumView::Trace& t : drawn) {
        if (t.secondary)
            continue;
        if (t.name == name)
            return &t;
        own.push_back(&t);
    }
    return place < own.size() ? own[place] : nullptr;
}

double drawnValue(const QList<SpectrumView::Trace>& drawn, const QString& name, std::size_t place, double f)
{
    const SpectrumView::Trace* t = drawnCurve(drawn, name, place);
    if (!t || t->bands || t->hz.empty() || t->db.size() != t->hz.size())
        return std::numeric_limits<double>::quiet_NaN();
    return t->db[nearestPoint(t->hz, f)];
}

} // namespace

void TransferPanel::updateReadout(const TransferDisplay* from)
{
    // The levels and delays as they stand, copied under the lock, or as the
    // analysis left them with its curves.
    struct Level {
        QString name;
        QColor color;
        double meanSquare = 0;
        QString delay;
    };
    std::vector<Level> levels;
    double referenceMeanSquare = 0;
    if (from) {
        referenceMeanSquare = from->referenceMeanSquare;
        levels.reserve(from->mics.size());
        for (const MicDelayState& m : from->mics)
            levels.push_back({m.name, m.color, m.meanSquare, delayText(m)});
    } else {
        auto md = model.lock();
        referenceMeanSquare = md->referenceMeanSquare;
        levels.reserve(md->mics.size());
        for (const MicChannel& m : md->mics)
            levels.push_back({m.name, m.color, m.meanSquare, delayText(m)});
    }
    if (levels.empty())
        return;
    const double f = readout->frequency();
    const double referenceLevel = zv::analysis::meanSquareToDbfs(std::max(referenceMeanSquare, 1e-20));
    // While the graphs show the difference or the snapshot, the values are
    // read from what they draw, not from the live curves underneath.
    const bool drawnNotLive = compareSnapshot
        && (compareMode == CompareMode::Difference || (compareMode == CompareMode::AB && compareShowB));
    QList<TransferReadout::Row> rows;
    std::size_t shownPlace = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Level& m = levels[i];
        TransferReadout::Row row;
        row.name = m.name;
        row.color = m.color;
        row.micLevelDb = zv::analysis::meanSquareToDbfs(std::max(m.meanSquare, 1e-20));
        row.referenceLevelDb = referenceLevel;
        row.delayText = m.delay;
        const bool drawn = i < curves.size() && curves[i].frequency.size() >= 2;
        if (std::isfinite(f) && drawn && drawnNotLive) {
            row.magnitudeDb = drawnValue(magnitudeGraph->traces(), m.name, shownPlace, f);
            row.phaseDeg = drawnValue(phaseGraph->traces(), m.name, shownPlace, f);
            row.coherence = drawnValue(coherenceGraph->traces(), m.name, shownPlace, f) / 100.0;
        } else if (std::isfinite(f) && drawn) {
            const std::size_t k = nearestPoint(curves[i].frequency, f);
            row.magnitudeDb = curves[i].magnitudeDb[k];
            row.phaseDeg = curves[i].phaseDeg[k];
            row.coherence = curves[i].coherence[k];
        }
        if (drawn)
            ++shownPlace; // its place among the drawn curves
        rows.append(row);
    }
    readout->setRows(rows);
}

void TransferPanel::setInputVisible(int input, bool visible)
{
    bool changed = false;
    {
        auto md = model.lock();
        for (MicChannel& m : md->mics) {
            if (m.input == input) {
                changed = m.visible != visible;
                m.visible = visible;
                break;
            }
        }
    }
    // A start hands every input's state on just after the channels' own
    // redraw: unchanged, nothing is drawn again.
    if (!changed)
        return;
    dropMadeCurves();
    redraw();
}

void TransferPanel::updateChannelColors(const QList<ChannelInfo>& list)
{
    if (!list.isEmpty()) {
        for (ChannelInfo& c : channels) {
            for (const ChannelInfo& n : list) {
                if (n.input == c.input)
                    c.chosenColor = n.chosenColor;
            }
        }
        auto md = model.lock();
        for (MicChannel& m : md->mics) {
            for (const ChannelInfo& n : list) {
                if (n.input == m.input)
                    m.color = n.color();
            }
        }
    }
    dropMadeCurves();
    redraw();
}

void TransferPanel::updateFrequencyLabels()
{
    struct Candidate {
        SpectrumView* graph;
        bool candidate;
    };
    const Candidate all[] = {
        {magnitudeGraph, true},
        {phaseGraph, phaseToggle->isChecked()},
        {coherenceGraph, coherenceToggle->isChecked()},
        {rtaGraph, rtaToggle->isChecked()},
    };
    SpectrumView* lowest = nullptr;
    int lowestIndex = -1;
    for (const Candidate& c : all) {
        const int index = splitter->indexOf(c.graph);
        if (c.candidate && index >= 0 && index > lowestIndex) {
            lowestIndex = index;
            lowest = c.graph;
        }
    }
    for (const Candidate& c : all) {
        const bool inSplitter = splitter->indexOf(c.graph) >= 0;
        c.graph->setFrequencyLabelsVisible(c.graph == lowest || !inSplitter);
    }
}

} // namespace zv::app
