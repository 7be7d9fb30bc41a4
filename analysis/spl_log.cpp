/*
 * Collects 100 ms level blocks into rows of a fixed interval and condenses those rows into longer
 * rows or one summary. After start, addBlock sums linear energy per channel until the interval is
 * full, and closeInterval turns the sums into a row in dB. flush closes a partial interval at the
 * end. Merging rows goes back from dB to energy, weighted by row length, while the percentile
 * levels come from a separate history with one fast level per block.
 */
#include "analysis/spl_log.h"

#include <algorithm>
#include <cmath>

namespace zv::analysis {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Largest or smallest finite value; NaN stays until a finite one comes.
void keepMax(double& into, double v)
{
    // Written as a negation because a comparison with NaN is false: the first finite value then
    // replaces the initial NaN.
    if (std::isfinite(v) && !(into >= v))
        into = v;
}

void keepMin(double& into, double v)
{
    if (std::isfinite(v) && !(into <= v))
        into = v;
}

// Energy-weighted merge of one channel over a run of rows.
struct Merge {
    std::array<double, 3> energy{};
    double seconds = 0.0;
    bool any = false;
    SplLogValues values;

    void add(const SplLogValues& v, double rowSeconds)
    {
        any = true;
        seconds += rowSeconds;
        values.overload = values.overload || v.overload;
        for (std::size_t w = 0; w < 3; ++w) {
            keepMax(values.max[w], v.max[w]);
            keepMin(values.min[w], v.min[w]);
            keepMax(values.peak[w], v.peak[w]);
            // Levels are averaged as energy, not as dB: one second at 60 dB and one at 50 dB give
            // (1e6 + 1e5) / 2, about 57.4 dB rather than 55.
            if (std::isfinite(v.leq[w]))
                energy[w] += std::pow(10.0, v.leq[w] / 10.0) * rowSeconds;
        }
    }

    // Call once after the last add; until then values.leq is not set from the sums. Without any
    // energy the level is NaN, which avoids the logarithm of zero.
    void finish()
    {
        for (std::size_t w = 0; w < 3; ++w)
            values.leq[w] = any && energy[w] > 0.0 && seconds > 0.0 ? 10.0 * std::log10(energy[w] / seconds) : kNaN;
    }
};

int repairedInterval(int seconds)
{
    // Zero and negative lengths become 1, so the block count that closes an interval stays
    // positive.
    return seconds < 2 ? 1 : seconds;
}

} // namespace

namespace {

void keepFiniteSorted(std::vector<float>& levels)
{
    // NaN has to go before the sort, since it breaks the strict ordering std::sort requires.
    std::erase_if(levels, [](float v) { return !std::isfinite(v); });
    std::sort(levels.begin(), levels.end());
}

// The level exceeded for the given percentage of the time, so a small percentage reads near the
// top of the ascending list. The list must already be sorted and free of NaN.
double exceedanceOfSorted(const std::vector<float>& levels, double percent)
{
    if (levels.empty() || std::isnan(percent))
        return kNaN;
    // Outside 0 .. 100 the position would leave the list.
    percent = std::clamp(percent, 0.0, 100.0);
    const std::size_t n = levels.size();
    // With 5 levels and 10 percent, pos is 0.9 x 4 = 3.6: 60 % of the way from levels[3] to
    // levels[4]. At 0 percent pos is the last index, hence the limit on i + 1 below.
    const double pos = (1.0 - percent / 100.0) * static_cast<double>(n - 1);
    const auto i = static_cast<std::size_t>(std::floor(pos));
    const double lo = levels[i];
    const double hi = levels[std::min(n - 1, i + 1)];
    return lo + (hi - lo) * (pos - static_cast<double>(i));
}

} // namespace

double exceedanceLevel(std::vector<float> levels, double percent)
{
    // The list was taken by value, so filtering and sorting leave the caller's copy alone.
    keepFiniteSorted(levels);
    return exceedanceOfSorted(levels, percent);
}

void SplLog::start(const std::vector<SplLogChannel>& ch, int interval, std::int64_t start)
{
    channels = ch;
    intervalSeconds = repairedInterval(interval);
    startMs = intervalStartMs = start;
    blocksInInterval = 0;
    accumulators.assign(channels.size(), IntervalAccumulator{});
    intervalLoss = {};
    rows.clear();
    fastAHistory.assign(channels.size(), {});
}

void SplLog::addBlock(const std::vector<const LevelBlock*>& blocks, std::int64_t blockEndMs)
{
    // A block set is taken whole or not at all, which keeps the accumulators and histories of all
    // channels equally long in time. The valid flag of the first block decides for the whole set.
    if (blocks.empty() || blocks.size() != channels.size())
        return;
    if (std::any_of(blocks.begin(), blocks.end(), [](const LevelBlock* b) { return b == nullptr; }))
        return;
    if (!blocks.front()->valid)
        return;

    // The first block sets the real start of the log, replacing the time given to start; a block
    // lasts 100 ms, so it began that much before its end.
    if (blocksInInterval == 0 && rows.empty())
        startMs = intervalStartMs = blockEndMs - 100;

    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const LevelBlock& b = *blocks[i];
        IntervalAccumulator& a = accumulators[i];
        const double samples = static_cast<double>(b.samples);
        for (std::size_t w = 0; w < 3; ++w) {
            // Weighted by sample count, so blocks of unequal length still give a true mean when
            // the interval is closed.
            a.energy[w] += samples * b.meanSquare[w];
            a.peak[w] = std::max(a.peak[w], b.peak[w]);
            // The first block with samples seeds the extremes instead of competing with their
            // initial values. a.samples is raised only after this loop, so all three weightings
            // are seeded.
            if (a.samples == 0.0) {
                a.fastMax[w] = b.fastMax[w];
                a.fastMin[w] = b.fastMin[w];
            } else {
                a.fastMax[w] = std::max(a.fastMax[w], b.fastMax[w]);
                a.fastMin[w] = std::min(a.fastMin[w], b.fastMin[w]);
            }
        }
        a.samples += samples;
        a.overload = a.overload || b.overload;
        fastAHistory[i].push_back(static_cast<float>(meanSquareToDbfs(b.fastEnd[A])));
    }

    ++blocksInInterval;
    // Ten blocks make a second: a 60 s interval closes on its 600th block.
    if (blocksInInterval >= static_cast<std::int64_t>(intervalSeconds) * 10)
        closeInterval();
}

void SplLog::addLoss(const AudioLoss& loss)
{
    intervalLoss += loss;
}

void SplLog::flush()
{
    // A loss after the last block must not vanish with the empty interval.
    if (blocksInInterval == 0 && intervalLoss.any() && !rows.empty()) {
        rows.back().lost += intervalLoss;
        intervalLoss = {};
    }
    // Does nothing when no block is pending. A loss that found no row to join then stays in
    // intervalLoss, where totalLoss still counts it.
    closeInterval();
}

void SplLog::closeInterval()
{
    if (blocksInInterval == 0)
        return;
    SplLogRow row;
    row.lost = intervalLoss;
    intervalLoss = {};
    row.start = intervalStartMs;
    // A partial interval records its true length: 37 blocks give 3.7 s. Later merges use it as the
    // weight.
    row.seconds = blocksInInterval * 0.1;
    row.values.resize(accumulators.size());
    for (std::size_t i = 0; i < accumulators.size(); ++i) {
        const IntervalAccumulator& a = accumulators[i];
        SplLogValues& v = row.values[i];
        for (std::size_t w = 0; w < 3; ++w) {
            v.leq[w] = a.samples > 0.0 ? meanSquareToDbfs(a.energy[w] / a.samples) : kNaN;
            v.max[w] = meanSquareToDbfs(a.fastMax[w]);
            v.min[w] = meanSquareToDbfs(a.fastMin[w]);
            // A slot without input has no samples: no peak either, not -300 dB.
            v.peak[w] = a.samples > 0.0 ? peakToDbfs(a.peak[w]) : kNaN;
        }
        v.overload = a.overload;
    }
    rows.push_back(std::move(row));
    // Only the interval sums restart; fastAHistory runs on across rows for the percentiles.
    std::fill(accumulators.begin(), accumulators.end(), IntervalAccumulator{});
    blocksInInterval = 0;
    // A full interval on, also after a partial one, so the intervals stay on their grid.
    intervalStartMs += static_cast<std::int64_t>(intervalSeconds) * 1000;
}

double SplLog::duration() const
{
    // Includes the open interval, which has no row yet.
    double seconds = blocksInInterval * 0.1;
    for (const SplLogRow& r : rows)
        seconds += r.seconds;
    return seconds;
}

std::vector<SplLogRow> SplLog::aggregated(int seconds) const
{
    // Rounds down to whole rows: 65 s asked of a 10 s log gives groups of 6 rows, or 60 s. With
    // fewer than two rows per group the rows are returned unmerged.
    const int g = seconds / std::max(1, intervalSeconds);
    if (g <= 1)
        return rows;
    const auto group = static_cast<std::size_t>(g);
    std::vector<SplLogRow> out;
    // Rounded up, as the last group may be short: 13 rows in groups of 6 make 3.
    out.reserve((rows.size() + group - 1) / group);
    for (std::size_t first = 0; first < rows.size(); first += group) {
        const std::size_t last = std::min(rows.size(), first + group);
        SplLogRow merged;
        merged.start = rows[first].start;
        for (std::size_t r = first; r < last; ++r) {
            merged.seconds += rows[r].seconds;
            merged.lost += rows[r].lost;
        }
        merged.values.resize(channels.size());
        for (std::size_t j = 0; j < channels.size(); ++j) {
            Merge m;
            // A row with fewer channels than the log adds nothing to the missing ones.
            for (std::size_t r = first; r < last; ++r)
                if (j < rows[r].values.size())
                    m.add(rows[r].values[j], rows[r].seconds);
            m.finish();
            merged.values[j] = m.values;
        }
        out.push_back(std::move(merged));
    }
    return out;
}

void SplLog::load(const std::vector<SplLogChannel>& ch, int interval, std::int64_t start,
                  std::vector<SplLogRow>&& loadedRows, std::vector<std::vector<float>>&& history)
{
    // Must come first, because start clears the rows and histories that are moved in next. The
    // parameter hides the method's name, hence this->.
    this->start(ch, interval, start);
    rows = std::move(loadedRows);
    fastAHistory = std::move(history);
    // addBlock indexes the history by channel, so there must be one list for each, empty if need
    // be.
    fastAHistory.resize(channels.size());
}

AudioLoss SplLog::totalLoss() const
{
    // Starts with the loss not yet assigned to a row, so the total does not change when
    // closeInterval or flush moves it into one.
    AudioLoss total = intervalLoss;
    for (const SplLogRow& r : rows)
        total += r.lost;
    return total;
}

SplLogSummary SplLog::summary(int channel) const
{
    SplLogSummary s;
    if (channel < 0)
        return s;
    const auto j = static_cast<std::size_t>(channel);
    Merge m;
    // Only closed rows count here, whereas the history below already holds the blocks of the open
    // interval; call flush first if both should include them.
    for (const SplLogRow& r : rows)
        if (j < r.values.size())
            m.add(r.values[j], r.seconds);
    m.finish();
    s.leq = m.values.leq;
    s.max = m.values.max;
    s.min = m.values.min;
    s.peak = m.values.peak;
    s.seconds = m.seconds;
    s.overload = m.values.overload;
    if (j < fastAHistory.size() && !fastAHistory[j].empty()) {
        // One sorted copy serves all three levels.
        std::vector<float> sorted = fastAHistory[j];
        keepFiniteSorted(sorted);
        s.l10 = exceedanceOfSorted(sorted, 10.0);
        s.l50 = exceedanceOfSorted(sorted, 50.0);
        s.l90 = exceedanceOfSorted(sorted, 90.0);
    }
    return s;
}

} // namespace zv::analysis
