/*
 * Feeds a sound level log with hand-made blocks and checks the rows, merged rows, exceedance
 * levels, summaries and loss counts that come out. The blocks carry fixed offsets from one level,
 * so expected values can be worked out by hand, and the feeder advances its clock by 100 ms per
 * block. A log has to be started before blocks are fed: ten blocks make a second, a full interval
 * becomes a row, and a flush closes what is left. Aggregation works on the rows, exceedance levels
 * on a history of A-weighted fast levels; NumPy serves as a second opinion for the percentiles.
 */
#include "analysis/spl_log.h"
#include "support/pyref.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

using zv::analysis::LevelBlock;
using zv::analysis::SplLog;
using zv::analysis::SplLogChannel;
using zv::analysis::SplLogRow;
using zv::analysis::SplLogSummary;
using zv::analysis::SplLogValues;
using zv::analysis::exceedanceLevel;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Mean square that reads `db` dBFS.
double ms(double db)
{
    // The halving puts 0 dB at the mean square of a full-scale sine: db = 0 gives 0.5, db = -10
    // gives 0.05.
    return std::pow(10.0, db / 10.0) / 2.0;
}

// A block whose levels are `db` + w for weighting w (Z, A, C), so the three
// weightings can be told apart.
LevelBlock block(double db, bool overload = false, bool valid = true)
{
    LevelBlock b;
    // For db = -40 the A figures (w = 1) read -39 mean, -37 fast maximum, -41 fast minimum, -38
    // fast level at the end and -34 peak. All five differ, so a mixed-up field shows as a wrong
    // number.
    for (int w = 0; w < 3; ++w) {
        b.meanSquare[w] = ms(db + w);
        b.fastMax[w] = ms(db + w + 2);
        b.fastMin[w] = ms(db + w - 2);
        b.fastEnd[w] = ms(db + w + 1);
        b.peak[w] = std::sqrt(ms(db + w + 5)); // peakToDbfs reads db + w + 5
    }
    b.samples = 4800;
    b.overload = overload;
    b.valid = valid;
    return b;
}

// Keeps a log together with its clock. Call log.start() before addMany(), which takes the number
// of channels from the log.
struct Feeder {
    SplLog log;
    std::int64_t t = 1'000'000;
    void add(const LevelBlock& b, std::size_t channels = 1)
    {
        std::vector<const LevelBlock*> v(channels, &b);
        // The clock moves first because addBlock() gets the time of the block's end: the first
        // block arrives at 1'000'100 and its interval starts at 1'000'000.
        t += 100;
        log.addBlock(v, t);
    }
    void addMany(int n, double db)
    {
        const LevelBlock b = block(db);
        for (int i = 0; i < n; ++i)
            add(b, log.channels.size());
    }
};

std::vector<SplLogChannel> channels(std::size_t n)
{
    std::vector<SplLogChannel> c(n);
    for (std::size_t i = 0; i < n; ++i)
        c[i].name = "In " + std::to_string(i + 1);
    return c;
}

} // namespace

TEST(SplLog, IntervalLengthIsRepairedToAtLeastOneSecond)
{
    const struct {
        int requested, applied;
    } cases[] = {{0, 1}, {1, 1}, {-5, 1}, {2, 2}, {60, 60}};
    for (const auto& c : cases) {
        Feeder f;
        f.log.start(channels(1), c.requested, 0);
        EXPECT_EQ(f.log.intervalSeconds, c.applied);
        // One block short of the interval must leave no row, and the next block must close it. A
        // request of -5 is applied as 1 s, so nine blocks give nothing and the tenth gives the
        // row.
        f.addMany(c.applied * 10 - 1, -30);
        EXPECT_TRUE(f.log.rows.empty()) << c.requested;
        f.addMany(1, -30);
        ASSERT_EQ(f.log.rows.size(), 1u) << c.requested;
        EXPECT_DOUBLE_EQ(f.log.rows[0].seconds, c.applied);
    }
}

TEST(SplLog, StartsAtTheFirstValidBlockAndIgnoresWarmUpAndMismatchedBlocks)
{
    SplLog log;
    log.start(channels(2), 10, 5000);
    const LevelBlock warm = block(-20, true, false), good = block(-20);
    // One channel still warming up is enough to drop the block for both channels, which keeps the
    // channels in step.
    log.addBlock({&warm, &good}, 9900);
    log.addBlock({&good}, 9950);             // one block for two channels
    log.addBlock({}, 9960);
    // No block has been accepted yet, so the start time is still the one handed to start().
    EXPECT_EQ(log.startMs, 5000);
    EXPECT_EQ(log.blocksInInterval, 0);
    EXPECT_TRUE(log.fastAHistory[0].empty());

    log.addBlock({&good, &good}, 10000);
    // The accepted block ends at 10000 and lasts 100 ms, so the log now starts at 9900 instead of
    // the 5000 given to start().
    EXPECT_EQ(log.startMs, 9900);
    EXPECT_EQ(log.intervalStartMs, 9900);
    EXPECT_EQ(log.blocksInInterval, 1);
    ASSERT_EQ(log.fastAHistory[1].size(), 1u);
    EXPECT_NEAR(log.fastAHistory[1][0], -20 + 1 + 1, 1e-4); // fastEnd of A
}

TEST(SplLog, ClosesIntervalsIntoRowsOfKnownLevels)
{
    Feeder f;
    f.log.start(channels(2), 1, 0);
    // Half the interval at -40, half at -30 dB; one overloaded block on channel 1.
    for (int i = 0; i < 10; ++i) {
        const LevelBlock a = block(i < 5 ? -40 : -30);
        const LevelBlock b = block(-50, i == 7);
        f.t += 100;
        f.log.addBlock({&a, &b}, f.t);
    }
    ASSERT_EQ(f.log.rows.size(), 1u);
    const SplLogRow& r = f.log.rows[0];
    EXPECT_EQ(r.start, 1'000'000);
    ASSERT_EQ(r.values.size(), 2u);
    for (int w = 0; w < 3; ++w) {
        // Leq averages power, not decibels: for Z, (1e-4 + 1e-3) / 2 = 5.5e-4, which is about
        // -32.6 dB rather than -35.
        const double leq = 10 * std::log10((std::pow(10, (-40 + w) / 10.0) + std::pow(10, (-30 + w) / 10.0)) / 2);
        EXPECT_NEAR(r.values[0].leq[w], leq, 1e-9) << w;
        // The extremes come from the loudest and the quietest block: for Z the maximum is -30 + 2
        // = -28 and the minimum is -40 - 2 = -42.
        EXPECT_NEAR(r.values[0].max[w], -30 + w + 2, 1e-9);
        EXPECT_NEAR(r.values[0].min[w], -40 + w - 2, 1e-9);
        EXPECT_NEAR(r.values[0].peak[w], -30 + w + 5, 1e-9);
        EXPECT_NEAR(r.values[1].leq[w], -50 + w, 1e-9);
    }
    EXPECT_FALSE(r.values[0].overload);
    EXPECT_TRUE(r.values[1].overload);

    // The next interval starts afresh.
    f.addMany(10, -60);
    ASSERT_EQ(f.log.rows.size(), 2u);
    EXPECT_EQ(f.log.rows[1].start, 1'001'000);
    // A maximum of -58 shows that the -28 of the first interval was not carried over; the overload
    // flag of channel 1 is likewise cleared.
    EXPECT_NEAR(f.log.rows[1].values[0].max[0], -58, 1e-9);
    EXPECT_FALSE(f.log.rows[1].values[1].overload);
}

TEST(SplLog, SlotWithoutInputLogsNoNumbers)
{
    // The meter's block for a slot whose input does not exist: no samples, NaN levels.
    LevelBlock none;
    for (int w = 0; w < 3; ++w)
        none.meanSquare[w] = none.peak[w] = none.fastMax[w] = none.fastMin[w] = none.fastEnd[w] = kNaN;
    none.samples = 0;
    // The block counts as valid although it is empty. An invalid one would hold back the good
    // channel too, as the warm-up test shows.
    none.valid = true;
    Feeder f;
    f.log.start(channels(2), 1, 0);
    const LevelBlock good = block(-40);
    for (int i = 0; i < 10; ++i) {
        f.t += 100;
        f.log.addBlock({&good, &none}, f.t);
    }
    ASSERT_EQ(f.log.rows.size(), 1u);
    const SplLogValues& v = f.log.rows[0].values[1];
    for (int w = 0; w < 3; ++w) {
        EXPECT_TRUE(std::isnan(v.leq[w])) << w;
        EXPECT_TRUE(std::isnan(v.max[w])) << w;
        EXPECT_TRUE(std::isnan(v.min[w])) << w;
        EXPECT_TRUE(std::isnan(v.peak[w])) << w;
    }
    EXPECT_FALSE(v.overload);
    // The NaN levels stay in their own channel: the neighbour still reads its Z peak of -40 + 5 =
    // -35.
    EXPECT_NEAR(f.log.rows[0].values[0].peak[0], -35, 1e-9);
}

TEST(SplLog, FlushClosesAPartialIntervalAndKeepsTheIntervalGrid)
{
    Feeder f;
    f.log.start(channels(1), 60, 0);
    f.addMany(123, -30);
    f.log.flush();
    ASSERT_EQ(f.log.rows.size(), 1u);
    // The row reports the time really measured, 123 blocks of 0.1 s, not the 60 s of the interval.
    EXPECT_NEAR(f.log.rows[0].seconds, 12.3, 1e-9);
    f.log.flush(); // empty interval: nothing
    EXPECT_EQ(f.log.rows.size(), 1u);

    f.addMany(5, -30);
    f.log.flush();
    ASSERT_EQ(f.log.rows.size(), 2u);
    // The second row starts one whole interval after the first, although only 12.3 s were logged
    // before the flush. Row starts therefore stay multiples of the interval apart.
    EXPECT_EQ(f.log.rows[1].start, f.log.rows[0].start + 60000);
    EXPECT_NEAR(f.log.rows[1].seconds, 0.5, 1e-9);
}

TEST(SplLog, DurationCountsRowsAndTheOpenInterval)
{
    Feeder f;
    f.log.start(channels(1), 10, 0);
    f.addMany(235, -30);
    EXPECT_EQ(f.log.rows.size(), 2u);
    // Two closed rows give 20 s and the 35 blocks still open add 3.5 s, without a flush.
    EXPECT_NEAR(f.log.duration(), 23.5, 1e-9);
}

TEST(SplLog, AggregatesRowsByEnergyAndExtremes)
{
    Feeder f;
    f.log.start(channels(1), 10, 0);
    const double levels[] = {-60, -50, -45, -45, -45, -45, -20, -30};
    for (double db : levels)
        f.addMany(100, db);
    f.addMany(50, -40); // partial last row of 5 s
    f.log.flush();
    ASSERT_EQ(f.log.rows.size(), 9u);

    // 60 s takes six rows of 10 s per group: rows 0 to 5, then rows 6 to 8 with 10 + 10 + 5 = 25
    // s. The last group may be short.
    const auto merged = f.log.aggregated(60);
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].start, f.log.rows[0].start);
    EXPECT_DOUBLE_EQ(merged[0].seconds, 60.0);
    EXPECT_EQ(merged[1].start, f.log.rows[6].start);
    EXPECT_NEAR(merged[1].seconds, 25.0, 1e-9);
    for (int w = 0; w < 3; ++w) {
        // Each row adds its power times its seconds, and the sum is divided by the seconds of the
        // group.
        double e = 0;
        for (int i = 0; i < 6; ++i)
            e += std::pow(10, (levels[i] + w) / 10) * 10;
        EXPECT_NEAR(merged[0].values[0].leq[w], 10 * std::log10(e / 60), 1e-9);
        EXPECT_NEAR(merged[0].values[0].max[w], -45 + w + 2, 1e-9);
        EXPECT_NEAR(merged[0].values[0].min[w], -60 + w - 2, 1e-9);
        // The weighting by time matters here: the 5 s row counts half as much as the two 10 s
        // rows.
        const double e2 = (std::pow(10, (-20 + w) / 10.0) + std::pow(10, (-30 + w) / 10.0)) * 10
                        + std::pow(10, (-40 + w) / 10.0) * 5;
        EXPECT_NEAR(merged[1].values[0].leq[w], 10 * std::log10(e2 / 25), 1e-9);
        EXPECT_NEAR(merged[1].values[0].peak[w], -20 + w + 5, 1e-9);
    }

    // Two rows of equal length at 60 and 70 dB.
    SplLog two;
    SplLogRow a, b;
    a.seconds = b.seconds = 10;
    a.values.resize(1);
    b.values.resize(1);
    a.values[0].leq = {60, 60, 60};
    b.values[0].leq = {70, 70, 70};
    b.start = 10000;
    two.load(channels(1), 10, 0, {a, b}, {});
    const auto m = two.aggregated(60);
    ASSERT_EQ(m.size(), 1u);
    // (1e6 + 1e7) / 2 = 5.5e6 is 67.40 dB, whereas averaging the decibels would give 65.
    EXPECT_NEAR(m[0].values[0].leq[1], 67.40, 0.005);
    EXPECT_TRUE(std::isnan(m[0].values[0].max[1])); // no finite max anywhere

    // 15 s on a 10 s log is one row per group: unchanged.
    const auto same = f.log.aggregated(15);
    ASSERT_EQ(same.size(), f.log.rows.size());
    // Compared for exact equality, since a group of one row must not go through a round of
    // logarithms that could alter the last digits.
    EXPECT_EQ(same[3].values[0].leq[0], f.log.rows[3].values[0].leq[0]);
}

TEST(SplLog, AggregationSkipsMissingValuesAndChannels)
{
    SplLog log;
    std::vector<SplLogRow> rows(3);
    for (auto& r : rows)
        r.seconds = 10;
    rows[0].values.resize(2);
    rows[1].values.resize(1); // channel 1 missing
    rows[2].values.resize(2);
    // Weightings are judged one by one: this row lacks Z but still contributes its A and C levels.
    rows[0].values[0].leq = {kNaN, 50, 50};
    rows[0].values[0].max = {55, 55, 55};
    rows[1].values[0].leq = {40, 40, 40};
    rows[1].values[0].max = {kNaN, 45, 45};
    rows[1].values[0].overload = true;
    rows[2].values[0].leq = {40, 40, 40};
    // Channel 1 has 30 dB in rows 0 and 2. Averaged over their 20 s that stays 30; dividing by all
    // 30 s would give about 28.2.
    rows[0].values[1].leq = {30, 30, 30};
    rows[2].values[1].leq = {30, 30, 30};
    log.load(channels(2), 10, 0, std::move(rows), {});
    const auto m = log.aggregated(30);
    ASSERT_EQ(m.size(), 1u);
    ASSERT_EQ(m[0].values.size(), 2u);
    // Z: the NaN row adds time but no energy.
    EXPECT_NEAR(m[0].values[0].leq[0], 10 * std::log10(2e4 * 10 / 30), 1e-9);
    // A is present in all three rows: (1e5 + 1e4 + 1e4) * 10 / 30 = 4e4, about 46.0 dB.
    EXPECT_NEAR(m[0].values[0].leq[1], 10 * std::log10((1e5 + 2e4) * 10 / 30), 1e-9);
    EXPECT_DOUBLE_EQ(m[0].values[0].max[0], 55);
    // A single overloaded row marks the whole group.
    EXPECT_TRUE(m[0].values[0].overload);
    // Channel 1 over the two rows that hold it.
    EXPECT_NEAR(m[0].values[1].leq[2], 30, 1e-9);
    EXPECT_FALSE(m[0].values[1].overload);
}

TEST(SplLog, ExceedanceLevels)
{
    const std::vector<float> five = {5, 1, 4, 2, 3};
    // The level exceeded for p percent of the time is the (100 - p)th percentile, interpolated
    // linearly. For p = 10 over the sorted values 1 to 5 the position is 0.9 * 4 = 3.6, between 4
    // and 5, giving 4.6. Percentages outside 0 to 100 are clamped: 150 reads as 100, -20 as 0.
    const struct {
        double percent, expected;
    } cases[] = {{10, 4.6}, {50, 3}, {90, 1.4}, {0, 5}, {100, 1}, {150, 1}, {-20, 5}};
    for (const auto& c : cases)
        EXPECT_NEAR(exceedanceLevel(five, c.percent), c.expected, 1e-6) << c.percent;
    EXPECT_TRUE(std::isnan(exceedanceLevel(five, kNaN)));
    EXPECT_TRUE(std::isnan(exceedanceLevel({}, 50)));
    const float inf = std::numeric_limits<float>::infinity();
    // NaN and both infinities are left out before ranking, so here nothing remains and the result
    // is NaN. In the next check 7 remains alone and is the answer.
    EXPECT_TRUE(std::isnan(exceedanceLevel({std::nanf(""), inf, -inf}, 50)));
    EXPECT_NEAR(exceedanceLevel({std::nanf(""), 7.0f, inf}, 10), 7.0, 1e-9);
}

TEST(SplLog, ExceedanceLevelsMatchNumpyPercentile)
{
    std::mt19937 rng(5);
    std::normal_distribution<float> g(-35.0f, 6.0f);
    std::vector<float> levels(3001);
    for (auto& v : levels)
        v = g(rng);
    // The NaN is set before the copy for Python, so both sides get it. The script filters it out
    // because np.percentile would otherwise return NaN.
    levels[17] = std::nanf("");
    const std::vector<double> input(levels.begin(), levels.end());
    const auto ref = zv::test::pythonRef(
        "v = x[np.isfinite(x)]\n"
        "np.array([np.percentile(v, q, method='linear') for q in (90, 50, 10, 2.5, 97.5)]).tofile(sys.argv[2])",
        input);
    ASSERT_EQ(ref.size(), 5u);
    // Same order as the script's q values, each being 100 minus the percentage: 10 goes with q =
    // 90, 97.5 with q = 2.5.
    const double percents[] = {10, 50, 90, 97.5, 2.5};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(exceedanceLevel(levels, percents[i]), ref[i], 1e-4) << percents[i];
}

TEST(SplLog, SummaryOverTheWholeLog)
{
    Feeder f;
    f.log.start(channels(2), 10, 0);
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(-70, -20);
    std::vector<double> history;
    double energy[3] = {0, 0, 0};
    for (int i = 0; i < 325; ++i) {
        const double db = u(rng);
        const LevelBlock a = block(db, i == 200), b = block(-80);
        f.t += 100;
        f.log.addBlock({&a, &b}, f.t);
        // The history holds the A fast level at the end of a block: db + 1 for the weighting + 1
        // for fastEnd.
        history.push_back(static_cast<float>(db + 2));
        for (int w = 0; w < 3; ++w)
            energy[w] += std::pow(10, (db + w) / 10);
    }
    // Closes the last 25 blocks, so three rows of 10 s and one of 2.5 s make up the 32.5 s.
    f.log.flush();

    const SplLogSummary s = f.log.summary(0);
    EXPECT_NEAR(s.seconds, 32.5, 1e-9);
    EXPECT_TRUE(s.overload);
    EXPECT_FALSE(f.log.summary(1).overload);
    for (int w = 0; w < 3; ++w)
        EXPECT_NEAR(s.leq[w], 10 * std::log10(energy[w] / 325), 1e-6) << w;

    const auto ref = zv::test::pythonRef(
        "np.array([np.percentile(x, q) for q in (90, 50, 10)] + [x.max(), x.min()]).tofile(sys.argv[2])", history);
    ASSERT_EQ(ref.size(), 5u);
    EXPECT_NEAR(s.l10, ref[0], 1e-4);
    EXPECT_NEAR(s.l50, ref[1], 1e-4);
    EXPECT_NEAR(s.l90, ref[2], 1e-4);
    // Fast max/min of the blocks are 2 dB above/below their level, the A history 2 dB above (A = +1).
    EXPECT_NEAR(s.max[1], ref[3] + 1, 1e-4);
    // The A minimum is db + 1 - 2 = db - 1, three below the history's db + 2. The Z peak on the
    // next line is db + 5, three above it.
    EXPECT_NEAR(s.min[1], ref[4] - 3, 1e-4);
    EXPECT_NEAR(s.peak[0], ref[3] + 3, 1e-4);

    // A channel index outside the log, whether too high or negative, yields NaN levels and zero
    // seconds.
    const SplLogSummary none = f.log.summary(2);
    EXPECT_TRUE(std::isnan(none.leq[0]));
    EXPECT_TRUE(std::isnan(none.l50));
    EXPECT_EQ(none.seconds, 0.0);
    EXPECT_TRUE(std::isnan(f.log.summary(-1).max[2]));
}

TEST(SplLog, SummaryWithoutFiniteHistoryHasNoExceedanceLevels)
{
    SplLog log;
    std::vector<SplLogRow> rows(1);
    rows[0].seconds = 10;
    rows[0].values.resize(1);
    rows[0].values[0].leq = {50, 50, 50};
    log.load(channels(1), 10, 0, std::move(rows), {{std::nanf(""), std::nanf("")}});
    const SplLogSummary s = log.summary(0);
    // Leq comes from the rows and survives, while the percentiles need the history, which has no
    // finite value here.
    EXPECT_NEAR(s.leq[1], 50, 1e-9);
    EXPECT_TRUE(std::isnan(s.l10));
    EXPECT_TRUE(std::isnan(s.l50));
    EXPECT_TRUE(std::isnan(s.l90));
}

TEST(SplLog, LoadFitsTheHistoriesToTheChannelsAndLeavesNoOpenInterval)
{
    SplLog log;
    std::vector<SplLogRow> rows(2);
    rows[1].start = 60000;
    // Three histories for two channels: the third is dropped. The interval of 0 is raised to 1, as
    // in start().
    log.load(channels(2), 0, 123, std::move(rows), {{1, 2}, {3}, {4}});
    EXPECT_EQ(log.intervalSeconds, 1);
    EXPECT_EQ(log.startMs, 123);
    EXPECT_EQ(log.rows.size(), 2u);
    ASSERT_EQ(log.fastAHistory.size(), 2u);
    EXPECT_EQ(log.fastAHistory[1].size(), 1u);
    EXPECT_EQ(log.blocksInInterval, 0);

    SplLog padded;
    // One history for three channels: the others are filled up with empty ones, so a summary can
    // be asked of each channel.
    padded.load(channels(3), 10, 0, {}, {{1}});
    ASSERT_EQ(padded.fastAHistory.size(), 3u);
    EXPECT_TRUE(padded.fastAHistory[2].empty());
    EXPECT_TRUE(std::isnan(padded.summary(2).l10));
    EXPECT_NEAR(padded.summary(0).l50, 1.0, 1e-9);
}

TEST(SplLog, LostAudioMarksTheIntervalItHappenedInAndAddsUpWhenMerged)
{
    using zv::analysis::AudioLoss;
    auto loss = [](double ms, std::uint64_t blocks, std::uint64_t driver) {
        AudioLoss l;
        l.ms = ms;
        l.blocks = blocks;
        l.driverBlocks = driver;
        return l;
    };
    Feeder f;
    f.log.start(channels(2), 1, 0);
    f.log.addLoss(loss(5, 1, 0)); // before the first block: the first interval's
    f.addMany(15, -30);          // row 0 closed, half of row 1
    f.log.addLoss(loss(200, 20, 1));
    f.log.addLoss(loss(10, 1, 0));
    EXPECT_EQ(f.log.totalLoss(), loss(215, 22, 1)) << "the open interval counts in the total";
    // 15 + 25 = 40 blocks make exactly four rows, leaving no open interval for the loss that
    // follows.
    f.addMany(25, -30); // rows 1 to 3 closed
    f.log.addLoss(loss(0, 0, 2)); // after the last block, then the log stops
    // There is no block to close, so no fifth row appears; the pending loss is added to row 3
    // instead of being lost.
    f.log.flush();
    ASSERT_EQ(f.log.rows.size(), 4u);
    EXPECT_EQ(f.log.rows[0].lost, loss(5, 1, 0));
    EXPECT_EQ(f.log.rows[1].lost, loss(210, 21, 1));
    EXPECT_FALSE(f.log.rows[2].lost.any());
    EXPECT_EQ(f.log.rows[3].lost, loss(0, 0, 2)) << "a loss after the last block goes with the last row";
    EXPECT_EQ(f.log.totalLoss(), loss(215, 22, 3));

    // Losses add up within a group: rows 0 and 1 give 5 + 210 = 215 ms, rows 2 and 3 the two
    // driver blocks.
    const std::vector<SplLogRow> merged = f.log.aggregated(2);
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].lost, loss(215, 22, 1));
    EXPECT_EQ(merged[1].lost, loss(0, 0, 2));

    // A new log forgets the old one's loss.
    f.log.addLoss(loss(1, 1, 1));
    // The loss just added belongs to no row yet. Unless start() drops it, it would land in the new
    // log's first row, as the one before the first block did above.
    f.log.start(channels(1), 1, 0);
    f.addMany(10, -30);
    ASSERT_EQ(f.log.rows.size(), 1u);
    EXPECT_FALSE(f.log.rows[0].lost.any());
}

TEST(AudioLoss, SinceAnEarlierReadingOfTheSameCount)
{
    using zv::analysis::AudioLoss;
    const AudioLoss a{100, 10, 2}, b{250, 25, 2};
    EXPECT_EQ(b.since(a), (AudioLoss{150, 15, 0}));
    EXPECT_FALSE(a.since(a).any());
    // A count that went back belongs to a new stream: all of it is new.
    EXPECT_EQ((AudioLoss{30, 3, 0}).since(b), (AudioLoss{30, 3, 0}));
    // One count going back is enough: the driver count fell from 2 to 1, so the full reading is
    // returned although the other two counts are unchanged.
    EXPECT_EQ((AudioLoss{250, 25, 1}).since(b), (AudioLoss{250, 25, 1}));
}
