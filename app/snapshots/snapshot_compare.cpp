#include "app/snapshots/snapshot_store.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zv::app {

namespace {

using Trace = SpectrumView::Trace;

// The partner of the live curve at `index`: the first snapshot curve of the
// same name, else the one at the same place.
const Trace* partnerOf(const Trace& live, qsizetype index, const QList<Trace>& snapshot)
{
    for (const auto& s : snapshot)
        if (s.name == live.name)
            return &s;
    return index < snapshot.size() ? &snapshot[index] : nullptr;
}

Trace difference(const Trace& live, const Trace& snap, bool wrapPhase)
{
    Trace d = live;
    d.fill = false;
    if (d.bands) {
        // Band differences are drawn as points at the band centres.
        d.bands = false;
        d.points = true;
        d.lo.clear();
        d.hi.clear();
    }
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const size_t n = std::min(live.hz.size(), live.db.size());
    d.db.resize(n);
    // Taken with the same analysis, the snapshot has the live frequencies:
    // its value on a point is that point's, so the search is skipped where it
    // would find exactly k (any other point still goes through valueAt).
    const bool sameGrid = !snap.bands && snap.hz.size() == live.hz.size() && snap.db.size() == snap.hz.size()
                          && std::equal(live.hz.begin(), live.hz.end(), snap.hz.begin());
    size_t hint = 0;
    for (size_t k = 0; k < n; ++k) {
        const float x = live.hz[k];
        const float v = sameGrid && x > 0 && (k == 0 || snap.hz[k - 1] < x) ? snap.db[k] : snap.valueAt(x, hint);
        const float l = live.db[k];
        if (!std::isfinite(v) || !std::isfinite(l)) {
            d.db[k] = nan;
            continue;
        }
        const float r = l - v;
        d.db[k] = wrapPhase && std::isfinite(r) ? wrapDegrees(r) : r;
    }
    return d;
}

} // namespace

QList<Trace> SnapshotStore::compareTraces(const QList<Trace>& live, const QList<Trace>& snapshot,
                                          CompareMode mode, bool showB, bool wrapPhase)
{
    if (mode == CompareMode::AB)
        return showB ? snapshot : live;
    if (mode != CompareMode::Overlay) {
        // Difference, and any number that is no mode (a stored one read back).
        QList<Trace> out;
        out.reserve(live.size());
        for (qsizetype i = 0; i < live.size(); ++i)
            if (const Trace* s = partnerOf(live[i], i, snapshot))
                out.append(difference(live[i], *s, wrapPhase));
        return out;
    }
    QList<Trace> out;
    out.reserve(snapshot.size() + live.size());
    for (const auto& s : snapshot) {
        Trace c = s;
        c.name = tr("%1 (snapshot)").arg(s.name);
        c.emphasised = false;
        c.fill = false;
        c.secondary = true;
        out.append(std::move(c));
    }
    out.append(live);
    return out;
}

} // namespace zv::app
