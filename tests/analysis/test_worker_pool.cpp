/*
 * Tests the worker pool by itself, then checks that analysis spread over a pool gives the same
 * numbers as the same analysis without one. The pool tests count how often each task runs, on how
 * many threads, after an exception and with several callers at once. The pooled tests set up two
 * equal sides, feed both the same noise in the same uneven blocks and compare them exactly,
 * without a tolerance. Blocks go in as one stream, because the objects carry samples and averages
 * from one call to the next. There the pool is declared before the objects that use it, so it
 * outlives them.
 */
#include "analysis/level_meter.h"
#include "analysis/spectrum.h"
#include "analysis/transfer.h"
#include "analysis/worker_pool.h"
#include "support/signals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace zv::analysis;

namespace {

// Interleaved noise, each channel at its own level; a few samples at full scale.
std::vector<float> block(std::size_t frames, int inputs, unsigned seed)
{
    std::mt19937 gen(seed);
    std::normal_distribution<float> d(0.0f, 1.0f);
    std::vector<float> x(frames * static_cast<std::size_t>(inputs));
    // i % inputs is the channel of an interleaved sample. With 6 inputs the levels run from 0.05
    // to 0.3, so swapped channels show up as different numbers.
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = d(gen) * 0.05f * static_cast<float>(1 + i % static_cast<std::size_t>(inputs));
    // 7919 is prime and no multiple of an input count used here, so the peaks move through the
    // channels: with 6 inputs they fall on 0, 5, 4 and so on.
    for (std::size_t i = 0; i < x.size(); i += 7919)
        x[i] = 1.0f;
    return x;
}

// Block sizes as the refresh tick hands them over: up to 4096 frames, uneven.
std::vector<std::size_t> tickSizes(std::size_t total, unsigned seed)
{
    std::mt19937 gen(seed);
    std::vector<std::size_t> sizes;
    for (std::size_t done = 0; done < total;) {
        // Each size is 1 to 4096, and the last is cut to what is left, so the sizes add up to
        // total exactly. A total of 0 gives no blocks.
        const std::size_t n = std::min<std::size_t>(total - done, 1 + gen() % 4096);
        sizes.push_back(n);
        done += n;
    }
    return sizes;
}

// Compares the bytes, unlike ==: a NaN matches a NaN of the same bits, and 0.0 differs from -0.0.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// ---------------------------------------------------------------- the pool

TEST(WorkerPool, RunsEveryTaskOnceOnSeveralThreads)
{
    // Covers a pool without workers, an empty batch, fewer tasks than workers and many more tasks
    // than workers.
    const struct {
        std::size_t workers, count;
    } cases[] = {{0, 5}, {1, 1}, {1, 2}, {3, 0}, {3, 7}, {3, 200}, {16, 3}, {16, 64}};
    for (const auto& c : cases) {
        WorkerPool pool(c.workers);
        EXPECT_EQ(pool.workers(), c.workers);
        // Several batches on one pool, so the workers must also pick up work after a batch has
        // ended.
        for (int round = 0; round < 3; ++round) {
            // The counters start at 0 and are atomic, so a task wrongly run on two threads at once
            // still counts as 2.
            std::vector<std::atomic<int>> runs(c.count);
            std::mutex m;
            std::condition_variable arrived;
            std::set<std::thread::id> threads;
            // Task 0 waits for company only where a second thread can be expected; in a batch of
            // one task it would wait in vain. The time limit makes a pool that stays on one thread
            // fail the check below instead of hanging.
            const bool spread = c.workers > 0 && c.count >= 7;
            pool.run(c.count, [&](std::size_t i) {
                runs[i].fetch_add(1);
                // Guards the set of thread ids. The wait below releases the lock while it sleeps,
                // or no other task could add its id.
                std::unique_lock<std::mutex> lock(m);
                threads.insert(std::this_thread::get_id());
                arrived.notify_all();
                // The first task holds on until a second thread shows up, so the
                // batch cannot end on one thread however the threads are scheduled.
                if (spread && i == 0)
                    arrived.wait_for(lock, std::chrono::seconds(10), [&] { return threads.size() > 1; });
            });
            // run must not return before the whole batch is done: the tasks hold references to
            // this round's locals, and an unfinished one would read 0 here.
            for (std::size_t i = 0; i < c.count; ++i)
                ASSERT_EQ(runs[i].load(), 1) << c.workers << " workers, task " << i;
            // Never more threads than tasks; more than one when both allow it.
            EXPECT_LE(threads.size(), std::max<std::size_t>(c.count, 1));
            if (spread) {
                EXPECT_GT(threads.size(), 1u) << c.workers << " workers, " << c.count << " tasks, round " << round;
            }
        }
    }
}

TEST(WorkerPool, TaskExceptionReachesTheCallerAndThePoolGoesOn)
{
    WorkerPool pool(3);
    std::atomic<int> ran{0};
    EXPECT_THROW(pool.run(20,
                          [&](std::size_t i) {
                              // Counted before the throw, so the failing task is included and the
                              // total is 20, not 19.
                              ran.fetch_add(1);
                              if (i == 13)
                                  throw std::runtime_error("task 13");
                          }),
                 std::runtime_error);
    EXPECT_EQ(ran.load(), 20); // the other tasks still ran
    // A second batch on the same pool: an exception left over from the first would come out of
    // this run and fail the test.
    std::atomic<int> again{0};
    pool.run(10, [&](std::size_t) { again.fetch_add(1); });
    EXPECT_EQ(again.load(), 10);
}

TEST(WorkerPool, BatchesFromSeveralThreadsTakeTurns)
{
    // The analysis thread and the window both hand the pool batches; each
    // batch must see only its own tasks and every task must run once.
    WorkerPool pool(3);
    // Each caller hands over 200 batches of 9 tasks, 1800 tasks in all.
    constexpr int kCallers = 4, kRounds = 200, kTasks = 9;
    // Full size before the threads start, so no vector moves while tasks write to it. Plain ints
    // are enough because each element belongs to one task of one caller.
    std::vector<std::vector<int>> counts(kCallers, std::vector<int>(kRounds * kTasks, 0));
    // inside is the number of tasks running right now and most its highest value. If batches
    // overlapped, 3 workers and 4 callers could bring it to 7.
    std::atomic<int> inside{0}, most{0};
    std::vector<std::thread> callers;
    for (int c = 0; c < kCallers; ++c)
        callers.emplace_back([&, c] {
            for (int r = 0; r < kRounds; ++r)
                pool.run(kTasks, [&, c, r](std::size_t i) {
                    const int now = inside.fetch_add(1) + 1;
                    int seen = most.load();
                    // Raises most to now. A failed exchange loads the current value into seen, so
                    // the loop also ends when another task has already stored one as high.
                    while (now > seen && !most.compare_exchange_weak(seen, now)) {
                    }
                    // Round 3, task 4 of caller 2 lands in counts[2][31], so a task run twice, or
                    // mixed up with another batch, leaves a count other than 1.
                    ++counts[std::size_t(c)][std::size_t(r * kTasks) + i];
                    inside.fetch_sub(1);
                });
        });
    // The counts are not atomic, so they may be read only after every caller has been joined.
    for (std::thread& t : callers)
        t.join();
    for (int c = 0; c < kCallers; ++c)
        for (int k = 0; k < kRounds * kTasks; ++k)
            ASSERT_EQ(counts[std::size_t(c)][std::size_t(k)], 1) << "caller " << c << ", task " << k;
    // One batch at a time: never more tasks at once than the pool's threads and one caller.
    EXPECT_LE(most.load(), 4);
}

// ---------------------------------------------------------------- spectra

TEST(PooledAnalysis, MultiSpectrumGivesTheSameFramesInTheSameOrder)
{
    // map holds the input for each slot. An entry below 0 or not below inputs means none: in {3,
    // -1, 1, 7, 0} with 4 inputs, slots 1 and 3 have nothing to read.
    struct Case {
        int averaging;
        double value;
        std::size_t n, hop;
        std::vector<int> map;
        int inputs;
    };
    const Case cases[] = {
        {Exponential, 0.5, 1024, 256, {0, 1, 2, 3, 4, 5}, 6},
        {Moving, 5, 512, 100, {3, -1, 1, 7, 0}, 4}, // slots without an input
        {Cumulative, 1, 2048, 0, {1, 0}, 2},
        {None, 1, 256, 300, {2, 2, 0}, 3}, // two slots on one input
        {Moving, 3, 1024, 960, {5, 0, 1}, 2}, // slot 0 without an input
    };
    WorkerPool pool(4);
    unsigned seed = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.averaging) + " N " + std::to_string(c.n));
        SpectrumSettings s;
        s.fftSize = c.n;
        s.hop = c.hop;
        s.averaging = c.averaging;
        s.averagingValue = c.value;
        MultiSpectrum serial, pooled;
        serial.configure(s, c.map, c.inputs);
        // The pool is set before configure here and after it in the level meter test, so both
        // orders are covered.
        pooled.setWorkerPool(&pool);
        pooled.configure(s, c.map, c.inputs); // the pool outlives configure
        // Sizes and noise share the case's seed, which moves on with the next line.
        const auto sizes = tickSizes(30000, seed);
        const auto x = block(30000, c.inputs, seed++);
        std::size_t pos = 0;
        for (std::size_t n : sizes) {
            // Collects the callbacks in the order they come, so the comparison covers the order of
            // the slots as well as the values.
            std::vector<std::pair<int, std::vector<float>>> a, b;
            const std::size_t ma = serial.pushInterleaved(x.data() + pos * static_cast<std::size_t>(c.inputs), n,
                                                          [&](int slot, const std::vector<float>& p) { a.emplace_back(slot, p); });
            bool elsewhere = false; // the screens draw from onFrame: only on the calling thread
            const auto caller = std::this_thread::get_id();
            const std::size_t mb = pooled.pushInterleaved(x.data() + pos * static_cast<std::size_t>(c.inputs), n,
                                                          [&](int slot, const std::vector<float>& p) {
                                                              b.emplace_back(slot, p);
                                                              elsewhere = elsewhere || std::this_thread::get_id() != caller;
                                                          });
            ASSERT_FALSE(elsewhere);
            pos += n;
            ASSERT_EQ(ma, mb);
            ASSERT_EQ(a.size(), b.size());
            // Vectors compare with ==, so each float must be equal and a NaN on both sides would
            // fail.
            for (std::size_t i = 0; i < a.size(); ++i) {
                ASSERT_EQ(a[i].first, b[i].first) << "callback " << i;
                ASSERT_EQ(a[i].second, b[i].second) << "callback " << i;
            }
        }
        // Without a callback as well.
        EXPECT_EQ(serial.pushInterleaved(x.data(), 5000, {}), pooled.pushInterleaved(x.data(), 5000, {}));
        // The state kept inside must agree too, not just what the callbacks delivered. It includes
        // the 5000 frames pushed once more without a callback.
        for (std::size_t slot = 0; slot < c.map.size(); ++slot) {
            EXPECT_EQ(serial.analyzers[slot].averager.result, pooled.analyzers[slot].averager.result) << slot;
            EXPECT_EQ(serial.analyzers[slot].averager.frames, pooled.analyzers[slot].averager.frames) << slot;
            EXPECT_EQ(serial.analyzers[slot].power, pooled.analyzers[slot].power) << slot;
            std::vector<double> ps, pp;
            serial.spectrum(static_cast<int>(slot), {}, ps);
            pooled.spectrum(static_cast<int>(slot), {}, pp);
            EXPECT_EQ(ps, pp) << slot;
        }
    }
}

// ---------------------------------------------------------------- level meters

TEST(PooledAnalysis, LevelMeterGivesTheSameReadingsHistoriesAndBlocks)
{
    const struct {
        double fs;
        std::vector<int> map;
        int inputs;
    } cases[] = {
        {48000.0, {0, 1, 2, 3, 4, 5, 6, 7}, 8},
        {44100.0, {2, -1, 0, 9, 1}, 3}, // slots without an input read NaN either way
    };
    WorkerPool pool(3);
    unsigned seed = 40;
    for (const auto& c : cases) {
        LevelMeter serial, pooled;
        serial.configure(c.fs, c.map, c.inputs);
        pooled.configure(c.fs, c.map, c.inputs);
        pooled.setWorkerPool(&pool);
        // About 110400 frames at 48 kHz: two full seconds pass before the per-second histories are
        // read.
        const std::size_t total = static_cast<std::size_t>(c.fs * 2.3);
        const auto x = block(total, c.inputs, seed);
        std::size_t pos = 0;
        for (std::size_t n : tickSizes(total, seed++)) {
            const float* p = x.data() + pos * static_cast<std::size_t>(c.inputs);
            ASSERT_EQ(serial.process(p, n), pooled.process(p, n));
            pos += n;
            // True for exactly one block, the one that crosses the middle: with the middle at
            // 55200, a step from 54000 to 56000 resets both meters at the same sample.
            if (pos > total / 2 && pos - n <= total / 2) {
                serial.resetStatistics();
                pooled.resetStatistics();
            }
            for (std::size_t ch = 0; ch < c.map.size(); ++ch) {
                const auto& qa = serial.queuedBlocks(static_cast<int>(ch));
                const auto& qb = pooled.queuedBlocks(static_cast<int>(ch));
                ASSERT_EQ(qa.size(), qb.size());
                // Compared field by field, since padding bytes in a whole block could differ.
                // memcmp lets equal NaN bits pass.
                for (std::size_t k = 0; k < qa.size(); ++k) {
                    ASSERT_EQ(std::memcmp(&qa[k].meanSquare, &qb[k].meanSquare, sizeof qa[k].meanSquare), 0);
                    ASSERT_EQ(std::memcmp(&qa[k].peak, &qb[k].peak, sizeof qa[k].peak), 0);
                    ASSERT_EQ(std::memcmp(&qa[k].fastMax, &qb[k].fastMax, sizeof qa[k].fastMax), 0);
                    ASSERT_EQ(std::memcmp(&qa[k].fastEnd, &qb[k].fastEnd, sizeof qa[k].fastEnd), 0);
                    ASSERT_EQ(qa[k].overload, qb[k].overload);
                    ASSERT_EQ(qa[k].valid, qb[k].valid);
                }
            }
        }
        EXPECT_EQ(serial.blockCount, pooled.blockCount);
        EXPECT_EQ(serial.secondCount, pooled.secondCount);
        EXPECT_EQ(serial.blocksSinceReset(), pooled.blocksSinceReset());
        EXPECT_EQ(serial.inBlock, pooled.inBlock);
        for (std::size_t ch = 0; ch < c.map.size(); ++ch) {
            const int i = static_cast<int>(ch);
            for (int w = 0; w < 3; ++w) {
                // Walks the quantities as numbers, so it relies on Fast to Min being consecutive
                // values.
                for (int q = Fast; q <= Min; ++q)
                    for (int leq : {0, 1, 60})
                        EXPECT_TRUE(sameBits(serial.value(i, {q, w, leq}), pooled.value(i, {q, w, leq})))
                            << "channel " << ch << " weighting " << w << " quantity " << q;
                for (std::size_t age = 0; age < 25; ++age)
                    EXPECT_TRUE(sameBits(serial.fastHistory(i, w, age), pooled.fastHistory(i, w, age)));
                EXPECT_TRUE(sameBits(serial.leqSecondHistory(i, w, 0), pooled.leqSecondHistory(i, w, 0)));
                EXPECT_TRUE(sameBits(serial.maxSecondHistory(i, w, 1), pooled.maxSecondHistory(i, w, 1)));
            }
            EXPECT_EQ(serial.overloadedWithin(i, 30), pooled.overloadedWithin(i, 30));
        }
    }
}

// ---------------------------------------------------------------- transfer engines

TEST(PooledAnalysis, TransferFeedsEqualEachEnginesOwnPush)
{
    const int inputs = 5;
    TransferSettings s;
    s.fftSize = 2048;
    s.hop = 512;
    // Input 0 is the reference; a feed off the frame and one without an engine take nothing.
    const struct {
        // With inputs 0 to 4, feed 4 asks for a measurement input past the end, feed 5 has no
        // reference and feed 6 has no engine.
        int reference, measurement;
        bool engine;
    } layout[] = {{0, 1, true}, {0, 2, true}, {0, 4, true}, {3, 0, true}, {0, 5, true}, {-1, 1, true}, {0, 1, false}};
    WorkerPool pool(2);
    // The same feeds without a pool and with one: both ways must match the engines pushed one by
    // one.
    for (WorkerPool* p : {static_cast<WorkerPool*>(nullptr), &pool}) {
        std::vector<std::unique_ptr<TransferEngine>> own, fed;
        // feeds keeps raw pointers to the engines in fed. They stay valid while the vector grows
        // because each engine is allocated on its own.
        std::vector<TransferFeed> feeds;
        for (const auto& l : layout) {
            own.push_back(std::make_unique<TransferEngine>(s));
            fed.push_back(std::make_unique<TransferEngine>(s));
            // frames starts at 99, so a skipped feed passes only if the call sets it to 0 rather
            // than leaving it alone.
            feeds.push_back({l.engine ? fed.back().get() : nullptr, l.reference, l.measurement, 99});
        }
        // One feed gets a delay while others share its reference input without one, so a delay
        // that leaked into them would show.
        fed[1]->setReferenceDelay(37);
        own[1]->setReferenceDelay(37);
        const std::size_t total = 20000;
        const auto x = block(total, inputs, 70);
        std::size_t pos = 0;
        for (std::size_t n : tickSizes(total, 71)) {
            const float* b = x.data() + pos * inputs;
            pushTransferFeeds(feeds, b, n, inputs, p);
            for (std::size_t i = 0; i < feeds.size(); ++i) {
                const auto& l = layout[i];
                // Stays 0 for a feed that has no engine or points outside the frame.
                std::size_t expected = 0;
                if (l.engine && l.reference >= 0 && l.reference < inputs && l.measurement >= 0 && l.measurement < inputs) {
                    // Picks the two channels out of the interleaved block for the engine's own
                    // push: with 5 inputs, frame 2 of input 4 is b[14].
                    std::vector<float> r(n), m(n);
                    for (std::size_t j = 0; j < n; ++j) {
                        r[j] = b[j * inputs + static_cast<std::size_t>(l.reference)];
                        m[j] = b[j * inputs + static_cast<std::size_t>(l.measurement)];
                    }
                    expected = own[i]->push(r.data(), m.data(), n);
                }
                ASSERT_EQ(feeds[i].frames, expected) << "feed " << i;
            }
            pos += n;
        }
        for (std::size_t i = 0; i < feeds.size(); ++i) {
            CrossSpectra a, b;
            own[i]->crossSpectra(a);
            fed[i]->crossSpectra(b);
            EXPECT_EQ(a.frames, b.frames) << i;
            EXPECT_EQ(a.gxx, b.gxx) << i;
            EXPECT_EQ(a.gxy, b.gxy) << i;
            // Samples still waiting for a full frame must match as well, or a later push would
            // drift apart.
            EXPECT_EQ(own[i]->measurementFifo, fed[i]->measurementFifo) << i;
        }
        // Equal results would also come from two sides that did nothing. 20000 samples hold 36
        // frames of 2048 at a hop of 512, so more than 30 shows that the engines really ran.
        EXPECT_GT(own[0]->averager.frames, 30u);
        EXPECT_EQ(fed[4]->averager.frames, 0u); // input 5 of 5
    }
}
