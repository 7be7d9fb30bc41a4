#pragma once

#include "app/graphs/spectrum_view.h"

#include <QList>
#include <QMetaType>
#include <QObject>

namespace zv::app {

// The ways a graph compares its live curves with a snapshot's; the numbers are
// kept in the settings.
enum class CompareMode {
    Overlay = 0,    // the snapshot's curves faint under the live ones
    Difference = 1, // live minus snapshot, point by point
    AB = 2,         // either the live curves or the snapshot's
};

// The kept snapshots of the data folder.
class SnapshotStore : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The curves a graph draws while it compares: its live curves and the
    // snapshot's curves of the same graph (both consistent), unchanged.
    // showB counts only in AB, wrapPhase (phase graphs) only in Difference.
    static QList<SpectrumView::Trace> compareTraces(const QList<SpectrumView::Trace>& live,
                                                    const QList<SpectrumView::Trace>& snapshot,
                                                    CompareMode mode, bool showB, bool wrapPhase);
};

} // namespace zv::app

Q_DECLARE_METATYPE(zv::app::CompareMode)
