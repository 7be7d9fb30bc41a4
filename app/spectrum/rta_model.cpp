// The analyser's analysis of one chunk and its curves, on whichever thread
// the audio arrives.
#include "app/spectrum/rta_model.h"

#include <algorithm>
#include <cmath>

namespace zv::app {

void RtaModel::analyse(const float* interleaved, std::size_t frames)
{
    // Counted ahead of the active test, so chunks also count while no channels are set.
    ++chunksSinceTake;
    if (!active)
        return;
    // A negative slot means that the spectrogram follows no input, and no rows are made.
    const bool wantRows = rowsWanted && spectrogramSlot >= 0;
    const std::size_t done =
        spectrum.pushInterleaved(interleaved, frames, [this, wantRows](int slot, const std::vector<float>& p) {
            if (!wantRows || slot != spectrogramSlot)
                return;
            const analysis::SpectrumAnalyzer& a = spectrum.analyzers[static_cast<std::size_t>(slot)];
            Row r;
            // Taking over the buffer of an already used row saves an allocation whenever its
            // capacity is enough for the new one.
            if (!spareRows.empty()) {
                r.db = std::move(spareRows.back());
                spareRows.pop_back();
            }
            r.db.resize(p.size());
            // Bins beyond the end of rowOffset are still converted, in the second loop, but
            // without a correction.
            const std::size_t n = std::min(p.size(), rowOffset.size());
            for (std::size_t i = 0; i < n; ++i)
                r.db[i] = static_cast<float>(a.binDb(p[i])) + rowOffset[i];
            for (std::size_t i = n; i < p.size(); ++i)
                r.db[i] = static_cast<float>(a.binDb(p[i]));
            r.binHz = a.settings.sampleRate / static_cast<double>(a.settings.fftSize);
            pendingRows.push_back(std::move(r));
            // With rowCap at 10 the floor of 64 applies: the 65th waiting row pushes out the
            // oldest, whose buffer is kept for reuse.
            while (pendingRows.size() > std::max(rowCap, kMinRowCap)) {
                spareRows.push_back(std::move(pendingRows.front().db));
                pendingRows.pop_front();
            }
        });
    // A chunk that completes no analysis leaves the generation alone, so curves already made still
    // count as current.
    if (done > 0) {
        analysed = true;
        ++generation;
    }
    // Made here rather than at the paint: the window's tick only hands them
    // over. A screen that does not paint asks for none.
    if (madeGeneration == generation)
        return;
    // Curves that were made but not asked for again are refreshed at most every 100 ms. A request
    // from the screen does not wait for that interval.
    const bool remake = curvesFresh && !curvesWanted;
    if (!curvesWanted && !remake)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (remake && now - madeAt < kRemakeUntaken)
        return;
    makeCurves(curves);
    ++curvesMade;
    madeAt = now;
    curvesFresh = true;
    // One request gives one set; the next needs a new request or the remake interval.
    curvesWanted = false;
}

void RtaModel::dropRows()
{
    // The buffers are kept for new rows, only their contents are given up.
    for (Row& r : pendingRows)
        spareRows.push_back(std::move(r.db));
    pendingRows.clear();
    rowsDropped = true;
}

const std::vector<double>& RtaModel::gainOf(int slot) const
{
    // A slot of -1, or one past the end of correctionGain, gets the weighting alone. The result is
    // a reference into the model and must not outlive a change to these vectors.
    return slot >= 0 && static_cast<std::size_t>(slot) < correctionGain.size()
               ? correctionGain[static_cast<std::size_t>(slot)]
               : weightingGain;
}

void RtaModel::appendTrace(QList<SpectrumView::Trace>& list, const QString& name, const QColor& color,
                           const std::vector<double>& p, bool emphasised) const
{
    SpectrumView::Trace t;
    t.name = name;
    t.color = color;
    t.emphasised = emphasised;
    t.fill = true;
    if (resolution == 0) {
        // The first analyser's constants serve the traces of all slots. front() needs at least one
        // analyser, which makeCurves checks before it calls this.
        const analysis::SpectrumAnalyzer& a = spectrum.analyzers.front();
        t.hz = binHz;
        t.db.resize(p.size());
        // binDb(p / powerScale(i)) with its constants out of the loop, as
        // 20 log10(2 sqrt(q) / W) = 10 log10(q) + 20 log10(2 / W): each set
        // of curves converts every bin of every input.
        const double offset = 20.0 * std::log10(2.0 / a.windowSum);
        const double inner = p.size() > 1 ? 1.0 / a.powerScale(1) : 0.0;
        // An FFT size of 4096 has its Nyquist bin at 2048. An odd size has none, and the 0 then
        // falls together with the DC test below. These two bins take their own power scale, the
        // others share that of bin 1.
        const std::size_t nyquist = a.settings.fftSize % 2 == 0 ? std::size_t(a.settings.fftSize) / 2 : 0;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const double q = p[i] * (i == 0 || i == nyquist ? 1.0 / a.powerScale(i) : inner);
            const double db = 10.0 * std::log10(q) + offset;
            // Written so that a failed comparison gives the floor: a power of 0 yields minus
            // infinity and ends at -300, and so does a NaN.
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

void RtaModel::makeCurves(Curves& out)
{
    // Let go rather than cleared in place: the lists may still be shared
    // with the views, and the last one to let go frees them.
    out.level = QList<SpectrumView::Trace>();
    out.reference = QList<SpectrumView::Trace>();
    out.generation = generation;
    // Noted before the early return, so an empty result also counts as made and analyse does not
    // repeat it until the generation changes.
    madeGeneration = generation;
    out.empty = curveInputs.empty() || spectrum.analyzers.empty();
    if (out.empty)
        return;
    int mics = 0;
    micSum_.clear();
    // Slot k means the same input in both lists; if their lengths differ, only the common part is
    // drawn.
    const int slotCount = static_cast<int>(std::min(spectrum.analyzers.size(), curveInputs.size()));
    for (int k = 0; k < slotCount; ++k) {
        if (spectrum.analyzers[static_cast<std::size_t>(k)].averager.frames == 0)
            continue;
        const CurveInput& c = curveInputs[static_cast<std::size_t>(k)];
        const bool isReference = referenceGraph && c.reference;
        // Without calibration a level in dB SPL has no meaning, so the input is left out of the
        // microphone average too. A reference with its own graph is exempt.
        if (splMode && !c.calibrated && !isReference)
            continue;
        spectrum.spectrum(k, gainOf(k), power_);
        // Summed before the shown flag is looked at, so a hidden microphone still counts in the
        // average.
        if (c.mic) {
            if (micSum_.empty())
                micSum_.assign(power_.size(), 0.0);
            for (std::size_t i = 0; i < std::min(power_.size(), micSum_.size()); ++i)
                micSum_[i] += power_[i];
            ++mics;
        }
        if (isReference)
            appendTrace(out.reference, c.name, c.color, power_, false);
        else if (c.shown)
            appendTrace(out.level, c.name, c.color, power_, false);
    }
    // The mean is taken over powers, not decibels: 1 and 3 average to 2, or 3.0 dB, where the mean
    // of 0 and 4.8 dB would be 2.4. A single microphone gets no average, as it would only repeat
    // its own curve.
    if (mics >= 2 && showAverage) {
        for (double& v : micSum_)
            v /= mics;
        appendTrace(out.level, averageName, QColor(QStringLiteral("#ffffff")), micSum_, true);
    }
}

} // namespace zv::app
