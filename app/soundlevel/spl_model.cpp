/*
 * Runs each audio chunk through the level meter, the log if one is running, and the band spectra,
 * and sets flags for the GUI to collect. The log grows by the blocks the meter closes, while audio
 * losses arrive separately as running totals. readTiles only reads what the meter holds. No lock
 * is taken here, so threads sharing the model must hold one around these calls.
 */
#include "app/soundlevel/spl_model.h"

#include <QDateTime>

#include <limits>

namespace zv::app {

std::int64_t SplModel::nowMs() const
{
    return clock ? clock() : QDateTime::currentMSecsSinceEpoch();
}

void SplModel::analyse(const float* interleaved, std::size_t frames)
{
    if (meteredInputs <= 0)
        return;
    const std::size_t n = levelMeter.process(interleaved, frames);
    if (logging && n > 0) {
        // Stamped here, as the blocks close: the log's rows do not depend on
        // when the GUI gets to them.
        const std::int64_t now = nowMs();
        std::vector<const zv::analysis::LevelBlock*>& blocks = logBlocks;
        blocks.resize(std::size_t(meteredInputs));
        for (std::size_t k = 0; k < n; ++k) {
            for (int s = 0; s < meteredInputs; ++s) {
                const auto& q = levelMeter.queuedBlocks(s);
                // An input with fewer queued blocks gets a null entry, which keeps the list's
                // positions equal to the slots.
                blocks[std::size_t(s)] = k < q.size() ? &q[k] : nullptr;
            }
            // The newest block gets the present time and earlier ones 100 ms less each: three
            // blocks are stamped now-200, now-100 and now.
            log.addBlock(blocks, now - std::int64_t(n - 1 - k) * 100);
        }
        if (now - lastSaveMs >= 60000) {
            // Moved on when the save falls due, not when it is done, so a slow GUI does not shift
            // the next one.
            lastSaveMs = now;
            autosaveDue = true;
        }
        logGrew = true;
    }
    bandSpectrum.pushInterleaved(interleaved, frames, {});
    if (n > 0)
        newBlocks = true;
}

void SplModel::addAudioLoss(const zv::analysis::AudioLoss& total)
{
    const zv::analysis::AudioLoss fresh = total.since(lossSeen);
    // Updated without a log too, so losses from before a log starts are not charged to it.
    lossSeen = total;
    if (logging && fresh.any())
        log.addLoss(fresh);
}

void SplModel::readTiles(SplReadings& out) const
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    out.blocksSinceReset = levelMeter.blocksSinceReset();
    out.blockCount = levelMeter.blockCount;
    out.overloadSinceReset.resize(inputSlots.size());
    for (std::size_t k = 0; k < inputSlots.size(); ++k) {
        const std::size_t slot = std::size_t(inputSlots[k]);
        // A negative slot turns into a huge unsigned number and fails the range test, giving
        // false.
        out.overloadSinceReset[k] = slot < levelMeter.channels.size() && levelMeter.channels[slot].overloadSinceReset;
    }
    out.tiles.resize(tileQueries.size());
    for (std::size_t i = 0; i < tileQueries.size(); ++i) {
        const TileQuery& t = tileQueries[i];
        SplReadings::Tile& r = out.tiles[i];
        if (t.slot < 0) {
            r = {kNaN, kNaN, false};
            continue;
        }
        r.value = levelMeter.value(t.slot, t.query);
        r.max = levelMeter.value(t.slot, {zv::analysis::Max, t.query.weighting, 0});
        r.overload = levelMeter.overloadedWithin(t.slot, 30);
    }
}

void SplModel::clearLogPending()
{
    // newBlocks stays set, as the tiles and graphs are due whether or not a log runs.
    logGrew = false;
    autosaveDue = false;
}

} // namespace zv::app
