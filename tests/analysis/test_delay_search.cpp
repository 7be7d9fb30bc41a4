// The transfer screen's per-microphone feed over the pool and the delay search
// on its own thread: the same numbers as one push and one estimate after the other.
#include "analysis/delay_finder.h"
#include "analysis/delay_search.h"
#include "analysis/transfer.h"
#include "analysis/worker_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

using namespace zv::analysis;

namespace {

// The generator is seeded, so the same n and seed give the same samples on each call. Tests rely
// on this to feed two objects identical input.
std::vector<float> noise(std::size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::normal_distribution<float> d(0.0f, 0.1f);
    std::vector<float> x(n);
    for (float& v : x)
        v = d(gen);
    return x;
}

// Reference on input 0, every other input the reference `delays[i]` samples late.
std::vector<float> delayedInputs(const std::vector<float>& ref, const std::vector<std::size_t>& delays)
{
    const std::size_t inputs = delays.size() + 1;
    // Samples are interleaved by frame, so input i of frame j sits at j * inputs + i. With delays
    // {0, 48} there are 3 inputs, and frame 50 holds ref[50], ref[50] and ref[2] at x[150] to
    // x[152].
    std::vector<float> x(ref.size() * inputs, 0.0f);
    for (std::size_t j = 0; j < ref.size(); ++j) {
        x[j * inputs] = ref[j];
        // Until the delay has elapsed the input is silent. The test on j also keeps the unsigned
        // difference j - delays[i] from wrapping round.
        for (std::size_t i = 0; i < delays.size(); ++i)
            x[j * inputs + 1 + i] = j >= delays[i] ? ref[j - delays[i]] : 0.0f;
    }
    return x;
}

// Compares the bytes because == would accept 0.0 for -0.0 and would reject a NaN against itself.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// Runs two sets of engines and finders on the same stream: one through pushTrackedFeeds, the other
// by a separate push per microphone. The first pass has no pool and the second has a pool of
// three, and both must match the plain pushes exactly.
TEST(PooledAnalysis, TrackedFeedsEqualEachMicrophonesOwnPush)
{
    const std::vector<std::size_t> delays{0, 48, 480, 1000};
    const int inputs = int(delays.size()) + 1;
    TransferSettings s;
    s.fftSize = 2048;
    s.hop = 512;
    // Measurement inputs; 7 lies outside the frame and takes nothing.
    const int measured[] = {1, 2, 3, 4, 7};
    WorkerPool pool(3);
    // The cast gives both list entries the type WorkerPool*, which the loop over a braced list
    // needs to deduce one element type.
    for (WorkerPool* p : {static_cast<WorkerPool*>(nullptr), &pool}) {
        std::vector<std::unique_ptr<TransferEngine>> own, fed;
        // Sized here and not grown later, since the feeds keep pointers to the elements of
        // fedFinders and a reallocation would leave those dangling. The engines sit behind
        // unique_ptr, so their addresses survive push_back.
        std::vector<DelayFinder> ownFinders(std::size(measured)), fedFinders(std::size(measured));
        std::vector<TrackedFeed> feeds(std::size(measured));
        for (std::size_t i = 0; i < std::size(measured); ++i) {
            own.push_back(std::make_unique<TransferEngine>(s));
            fed.push_back(std::make_unique<TransferEngine>(s));
            ownFinders[i].reset(8192, 4096);
            fedFinders[i].reset(8192, 4096);
            feeds[i].engine = fed.back().get();
            feeds[i].finder = &fedFinders[i];
            feeds[i].measurementInput = measured[i];
        }
        const std::size_t total = 30000;
        const auto x = delayedInputs(noise(total, 5), delays);
        std::mt19937 gen(6);
        std::vector<float> ref, mic;
        for (std::size_t pos = 0; pos < total;) {
            // Blocks run from 1 to 4096 samples and the last is cut to what remains. Such uneven
            // sizes make block edges fall at arbitrary places within the 512-sample hop.
            const std::size_t n = std::min<std::size_t>(total - pos, 1 + gen() % 4096);
            const float* b = x.data() + pos * std::size_t(inputs);
            ref.resize(n);
            for (std::size_t j = 0; j < n; ++j)
                ref[j] = b[j * std::size_t(inputs)];
            pushTrackedFeeds(feeds, ref.data(), b, n, inputs, p);
            for (std::size_t i = 0; i < feeds.size(); ++i) {
                std::size_t frames = 0;
                double sum = 0.0;
                // Input 7 does not exist in a frame of 5 inputs, so nothing is pushed and the
                // expected frame count and sum stay zero.
                if (measured[i] < inputs) {
                    mic.resize(n);
                    for (std::size_t j = 0; j < n; ++j) {
                        mic[j] = b[j * std::size_t(inputs) + std::size_t(measured[i])];
                        // Added up in double and in sample order. The comparison below is bit for
                        // bit, and another order or precision could round differently.
                        sum += double(mic[j]) * mic[j];
                    }
                    frames = own[i]->push(ref.data(), mic.data(), n);
                    ownFinders[i].push(ref.data(), mic.data(), n);
                }
                ASSERT_EQ(feeds[i].frames, frames) << "mic " << i;
                ASSERT_TRUE(sameBits(feeds[i].sumSquares, sum)) << "mic " << i;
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
            EXPECT_EQ(ownFinders[i].measurementRing, fedFinders[i].measurementRing) << i;
            EXPECT_EQ(ownFinders[i].writePos, fedFinders[i].writePos) << i;
        }
        // A sanity bound, so that two idle engines cannot pass as equal: 30000 samples hold 55
        // full frames of 2048 at a hop of 512, as (30000 - 2048) / 512 is 54.6.
        EXPECT_GT(fed[0]->averager.frames, 40u);
        EXPECT_EQ(fed[4]->averager.frames, 0u);
        EXPECT_EQ(fedFinders[4].filled, 0u);
        // The finders still find each microphone's delay.
        for (std::size_t i = 0; i < delays.size(); ++i) {
            const DelayEstimate e = fedFinders[i].estimate();
            EXPECT_TRUE(e.found) << i;
            EXPECT_NEAR(e.lag, double(delays[i]), 0.5) << i;
        }
    }
}

// The transfer screen makes the microphones' curves side by side on one smoother.
TEST(PooledAnalysis, TransferCurvesSideBySideEqualOneAfterTheOther)
{
    const double fs = 48000.0;
    TransferSettings s;
    s.sampleRate = fs;
    s.fftSize = 4096;
    s.hop = 1024;
    const std::vector<std::size_t> delays{0, 3, 17, 40, 90, 200};
    const auto x = delayedInputs(noise(40000, 12), delays);
    const int inputs = int(delays.size()) + 1;
    std::vector<std::unique_ptr<TransferEngine>> engines;
    std::vector<TrackedFeed> feeds(delays.size());
    // Only the engine and the input are set here; the finder member keeps its default, as this
    // test looks at the curves alone.
    for (std::size_t i = 0; i < delays.size(); ++i) {
        engines.push_back(std::make_unique<TransferEngine>(s));
        feeds[i].engine = engines.back().get();
        feeds[i].measurementInput = int(i) + 1;
    }
    std::vector<float> ref(40000);
    for (std::size_t j = 0; j < ref.size(); ++j)
        ref[j] = x[j * std::size_t(inputs)];
    pushTrackedFeeds(feeds, ref.data(), x.data(), ref.size(), inputs);

    BandSmoother smoother;
    // The smoother must match the engines' spectra: 4096 / 2 + 1 = 2049 bins, spaced 48000 / 4096
    // = 11.72 Hz apart. It is configured once, before threads share it.
    smoother.configure(s.fftSize / 2 + 1, fs / double(s.fftSize), logFrequencyGrid(20.0, 20000.0, 48), 6);
    // Both vectors get their full size first, so a pool task writes only to its own element and no
    // task can move another's storage.
    std::vector<TransferCurve> serial(delays.size()), pooled(delays.size());
    std::vector<CrossSpectra> spectra(delays.size());
    for (std::size_t i = 0; i < delays.size(); ++i) {
        engines[i]->crossSpectra(spectra[i]);
        computeTransferCurve(spectra[i], smoother, serial[i]);
    }
    WorkerPool pool(3);
    // Later rounds write into curves that already hold values, so leftovers from the round before
    // would show up as differences.
    for (int round = 0; round < 3; ++round) {
        // The smoother is shared by all tasks, while the spectra are local to each. Exact equality
        // with the serial curves therefore also requires that using the smoother leaves no state
        // that another task could see.
        pool.run(delays.size(), [&](std::size_t i) {
            CrossSpectra own;
            engines[i]->crossSpectra(own);
            computeTransferCurve(own, smoother, pooled[i]);
        });
        for (std::size_t i = 0; i < delays.size(); ++i) {
            // Two empty curves would compare equal, so the serial one must hold points before the
            // comparisons mean anything.
            ASSERT_FALSE(serial[i].frequency.empty());
            EXPECT_EQ(serial[i].frequency, pooled[i].frequency) << i;
            EXPECT_EQ(serial[i].magnitudeDb, pooled[i].magnitudeDb) << i;
            EXPECT_EQ(serial[i].phaseDeg, pooled[i].phaseDeg) << i;
            EXPECT_EQ(serial[i].coherence, pooled[i].coherence) << i;
        }
    }
    // A pure delay: flat at 0 dB.
    EXPECT_NEAR(serial[2].magnitudeDb[serial[2].magnitudeDb.size() / 2], 0.0f, 0.1f);
}

// The search answers for the rings as they were at start(), while the finder
// goes on taking samples (a new delay) on the caller's thread.
TEST(PooledAnalysis, DelaySearchFindsWhatTheFinderHeldAtTheStart)
{
    const struct {
        std::size_t capacity, delay, laterDelay;
    } cases[] = {
        {8192, 480, 700},
        {65536, 2400, 100}, // a size of its own: the search makes new rings
        {8192, 0, 3000},
    };
    // One search object serves all the cases, so it must also cope with a finder of another
    // capacity than the one before.
    DelaySearch search;
    EXPECT_FALSE(search.pending());
    EXPECT_FALSE(search.wait().found); // nothing started
    for (const auto& c : cases) {
        DelayFinder finder;
        finder.reset(c.capacity, c.capacity / 2);
        // The first signal is 5000 samples longer than the capacity, and the second, below, is
        // exactly the capacity long. After the second push the finder should thus answer for
        // laterDelay alone.
        const auto before = delayedInputs(noise(c.capacity + 5000, unsigned(c.delay) + 1), {c.delay});
        const auto after = delayedInputs(noise(c.capacity, unsigned(c.delay) + 2), {c.laterDelay});
        std::vector<float> ref, mic;
        // Splits the two-input frames into separate buffers, reference first. The buffers are
        // reused by the next call.
        auto push = [&](const std::vector<float>& x) {
            const std::size_t n = x.size() / 2;
            ref.resize(n);
            mic.resize(n);
            for (std::size_t j = 0; j < n; ++j) {
                ref[j] = x[2 * j];
                mic[j] = x[2 * j + 1];
            }
            finder.push(ref.data(), mic.data(), n);
        };
        push(before);
        // Taken on this thread from the very state that start() is about to see, which is what
        // allows a bitwise comparison afterwards.
        const DelayEstimate expected = finder.estimate();
        ASSERT_TRUE(expected.found);
        ASSERT_NEAR(expected.lag, double(c.delay), 0.5);

        search.start(finder);
        EXPECT_TRUE(search.pending());
        // If the search read the finder's live rings instead of what they held at start(), this
        // push could shift its answer from c.delay towards c.laterDelay.
        push(after); // while the search may run
        const DelayEstimate got = search.wait();
        EXPECT_FALSE(search.pending());
        EXPECT_EQ(got.found, expected.found);
        EXPECT_TRUE(sameBits(got.lag, expected.lag)) << got.lag << " vs " << expected.lag;
        EXPECT_TRUE(sameBits(got.peakToRms, expected.peakToRms));
        // The finder itself must have moved on to the new delay, which shows that the search did
        // not hold back or undo the push.
        EXPECT_NEAR(finder.estimate().lag, double(c.laterDelay), 0.5);

        // A second start drops the first search's estimate for the new one.
        search.start(finder);
        search.start(finder);
        EXPECT_NEAR(search.wait().lag, double(c.laterDelay), 0.5);
    }
    // Destroyed while a search may still run: it is waited for.
    DelayFinder finder;
    finder.reset(65536, 30000);
    const auto x = noise(65536, 9);
    finder.push(x.data(), x.data(), x.size());
    auto running = std::make_unique<DelaySearch>();
    // The finder is declared before the search object and outlives it, so the destructor runs
    // while the finder is still valid.
    running->start(finder);
    running.reset();
}
