// The analyser's analysis of one chunk, on whichever thread the audio arrives.
#include "app/spectrum/rta_model.h"

#include <algorithm>

namespace zv::app {

void RtaModel::analyse(const float* interleaved, std::size_t frames)
{
    if (!active)
        return;
    const bool wantRows = rowsWanted && spectrogramSlot >= 0;
    const std::size_t done =
        spectrum.pushInterleaved(interleaved, frames, [this, wantRows](int slot, const std::vector<float>& p) {
            if (!wantRows || slot != spectrogramSlot)
                return;
            const analysis::SpectrumAnalyzer& a = spectrum.analyzers[static_cast<std::size_t>(slot)];
            Row r;
            if (!spareRows.empty()) {
                r.db = std::move(spareRows.back());
                spareRows.pop_back();
            }
            r.db.resize(p.size());
            const std::size_t n = std::min(p.size(), rowOffset.size());
            for (std::size_t i = 0; i < n; ++i)
                r.db[i] = static_cast<float>(a.binDb(p[i])) + rowOffset[i];
            for (std::size_t i = n; i < p.size(); ++i)
                r.db[i] = static_cast<float>(a.binDb(p[i]));
            r.binHz = a.settings.sampleRate / static_cast<double>(a.settings.fftSize);
            pendingRows.push_back(std::move(r));
            while (pendingRows.size() > std::max(rowCap, kMinRowCap)) {
                spareRows.push_back(std::move(pendingRows.front().db));
                pendingRows.pop_front();
            }
        });
    if (done > 0)
        analysed = true;
}

void RtaModel::dropRows()
{
    for (Row& r : pendingRows)
        spareRows.push_back(std::move(r.db));
    pendingRows.clear();
}

} // namespace zv::app
