// The analyser screen's curves: inputs and the mic average in the level and
// reference graphs, the snapshot comparison, Show flags and colours.
#include "app/spectrum/rta_panel.h"

#include "app/graphs/graph_zoom.h"
#include "app/snapshots/snapshot.h"

#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace zv::app {

void RtaPanel::appendTrace(const RtaModel& m, QList<SpectrumView::Trace>& list, const QString& name,
                           const QColor& color, const std::vector<double>& p, bool emphasised)
{
    SpectrumView::Trace t;
    t.name = name;
    t.color = color;
    t.emphasised = emphasised;
    t.fill = true;
    if (resolution() == 0) {
        const analysis::SpectrumAnalyzer& a = m.spectrum.analyzers.front();
        t.hz = binHz;
        t.db.resize(p.size());
        // binDb(p / powerScale(i)) with its constants out of the loop, as
        // 20 log10(2 sqrt(q) / W) = 10 log10(q) + 20 log10(2 / W): each tick
        // converts every bin of every input.
        const double offset = 20.0 * std::log10(2.0 / a.windowSum);
        const double inner = p.size() > 1 ? 1.0 / a.powerScale(1) : 0.0;
        const std::size_t nyquist = a.settings.fftSize % 2 == 0 ? std::size_t(a.settings.fftSize) / 2 : 0;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const double q = p[i] * (i == 0 || i == nyquist ? 1.0 / a.powerScale(i) : inner);
            const double db = 10.0 * std::log10(q) + offset;
            t.db[i] = static_cast<float>(db > -300.0 ? db : -300.0);
        }
    } else {
        t.bands = true;
        bandSet.levels(p, t.db);
        t.weight = bandSet.usable;
        const std::size_t n = bandSet.bands.size();
        t.hz.resize(n);
        t.lo.resize(n);
        t.hi.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            t.hz[i] = static_cast<float>(bandSet.bands[i].centre);
            t.lo[i] = static_cast<float>(bandSet.bands[i].lower);
            t.hi[i] = static_cast<float>(bandSet.bands[i].upper);
        }
    }
    list.append(std::move(t));
}

void RtaPanel::redraw()
{
    paintDue = false;
    QList<SpectrumView::Trace> level, reference;
    const bool referenceGraph = referenceButton->isChecked() || referenceWindow->isBorrowed();
    bool empty = channels.isEmpty();
    if (!empty) {
        // The curves are made from the averages under the lock; the views are
        // given them after it.
        auto m = model.lock();
        empty = m->spectrum.analyzers.empty();
        int mics = 0;
        micSum.clear();
        const int slotCount =
            empty ? 0 : std::min<int>(static_cast<int>(m->spectrum.analyzers.size()), channels.size());
        for (int k = 0; k < slotCount; ++k) {
            if (m->spectrum.analyzers[static_cast<std::size_t>(k)].averager.frames == 0)
                continue;
            const ChannelInfo& c = channels[k];
            const bool isReference = referenceGraph && c.role == RoleReference;
            if (splMode && !std::isfinite(c.splOffset) && !isReference)
                continue;
            m->spectrum.spectrum(k, gainOf(k), power);
            if (c.role == RoleMeasurementMic) {
                if (micSum.empty())
                    micSum.assign(power.size(), 0.0);
                for (std::size_t i = 0; i < std::min(power.size(), micSum.size()); ++i)
                    micSum[i] += power[i];
                ++mics;
            }
            if (isReference)
                appendTrace(*m, reference, c.name, c.color(), power, false);
            else if (k < shown.size() && shown[k])
                appendTrace(*m, level, c.name, c.color(), power, false);
        }
        if (mics >= 2 && showAverage) {
            for (double& v : micSum)
                v /= mics;
            appendTrace(*m, level, tr("Mic average"), QColor(QStringLiteral("#ffffff")), micSum, true);
        }
    }
    if (empty) {
        referenceView->setTraces({});
        levelView->setTraces({});
        emitSpectrum({});
        return;
    }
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
}

} // namespace zv::app
