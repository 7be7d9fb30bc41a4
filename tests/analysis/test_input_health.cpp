#include "analysis/input_health.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

using zv::analysis::InputHealth;

namespace {

// RMS whose window level reads `db` dBFS (full-scale sine 0 dB).
float rmsOf(double db)
{
    return static_cast<float>(std::sqrt(std::pow(10.0, db / 10.0) / 2.0));
}

// Drives one input through time at the 33 ms refresh tick.
struct Drive {
    InputHealth health;
    std::int64_t now = 0;
    bool calibrated = true;

    // Ticks until (excluding) `until`; onTick sees every tick's time and state.
    void run(std::int64_t until, double levelDb, bool generator,
             const std::function<void(std::int64_t, int)>& onTick = {}, float peak = 0.1f)
    {
        for (; now < until; now += 33) {
            health.update(peak, rmsOf(levelDb), generator, calibrated, now);
            if (onTick)
                onTick(now, health.state(now));
        }
    }
};

// The first tick time at which a state appears, -1 if never.
struct FirstSeen {
    int wanted;
    std::int64_t at = -1;
    void operator()(std::int64_t t, int s)
    {
        if (s == wanted && at < 0)
            at = t;
    }
};

} // namespace

TEST(InputHealth, NearClipThresholdIsThreeDbBelowFullScale)
{
    EXPECT_FLOAT_EQ(InputHealth::nearClipThreshold, 0.70794576f);
    const struct {
        float peak;
        int stateRightAfter;
    } cases[] = {{0.71f, InputHealth::NearClip}, {0.70f, InputHealth::Ok}, {1.2f, InputHealth::NearClip}};
    for (const auto& c : cases) {
        InputHealth h;
        h.update(c.peak, 0.1f, false, false, 5000);
        EXPECT_EQ(h.state(5000), c.stateRightAfter) << c.peak;
        EXPECT_EQ(h.state(6999), c.stateRightAfter) << c.peak;
        EXPECT_EQ(h.state(7000), InputHealth::Ok) << c.peak;
    }
}

TEST(InputHealth, SilentInputWhileTheGeneratorPlaysAfterTheSettlingTime)
{
    Drive d;
    FirstSeen two{InputHealth::NoSignal};
    std::vector<int> before;
    d.run(12000, -250.0, true, [&](std::int64_t t, int s) {
        two(t, s);
        if (two.at < 0)
            before.push_back(s);
    });
    // Windows open at 0 and 1056 are inside the 2 s after the generator change;
    // the one opened at 2112 is the first used, closing at 3135.
    EXPECT_EQ(two.at, 3135);
    EXPECT_FLOAT_EQ(d.health.signalDb, -200.0f);
    for (int s : before)
        EXPECT_EQ(s, InputHealth::Ok);
    // Windows keep closing, so the state holds.
    EXPECT_EQ(d.health.state(d.now - 33), InputHealth::NoSignal);
    // Without fresh windows it lapses 2 s after the last one.
    EXPECT_EQ(d.health.state(d.health.signalMs + 1999), InputHealth::NoSignal);
    EXPECT_EQ(d.health.state(d.health.signalMs + 2000), InputHealth::Ok);
}

TEST(InputHealth, SignalTooCloseToANoiseLevelThatIsStillFresh)
{
    const struct {
        double noiseDb, signalDb;
        std::int64_t generatorFor; // ms of generator after the noise was measured
        int expected;
    } cases[] = {
        {-45, -30, 300000, InputHealth::LowSignal}, // noise 5 minutes old
        {-45, -30, 660000, InputHealth::Ok},        // 11 minutes old
        {-45, -24, 300000, InputHealth::Ok},        // 21 dB above the noise
        {-45, -55, 300000, InputHealth::NoSignal},  // below -50 wins over the distance
    };
    for (const auto& c : cases) {
        Drive d;
        d.run(15000, c.noiseDb, false);
        ASSERT_NEAR(d.health.noiseDb, c.noiseDb, 0.01);
        const std::int64_t noiseAt = d.health.noiseMs;
        d.run(noiseAt + c.generatorFor, c.signalDb, true);
        EXPECT_EQ(d.health.noiseMs, noiseAt);
        EXPECT_NEAR(d.health.signalDb, c.signalDb, 0.01);
        EXPECT_EQ(d.health.state(d.now - 33), c.expected) << c.noiseDb << " " << c.signalDb << " " << c.generatorFor;
    }
}

TEST(InputHealth, NoiseChangeCountsAfterTenSecondsAndShowsFifteen)
{
    Drive d;
    d.run(20000, -60.0, false);
    EXPECT_FLOAT_EQ(d.health.noiseReferenceDb, d.health.noiseDb);
    EXPECT_NEAR(d.health.noiseReferenceDb, -60.0, 0.01);

    // A rise: the minimum over ten windows hides it for about ten seconds, then
    // it must last ten more before it is accepted.
    const std::int64_t rise = d.now;
    std::int64_t noiseUp = -1;
    FirstSeen four{InputHealth::NoiseChanged};
    d.run(rise + 40000, -50.0, false, [&](std::int64_t t, int s) {
        if (noiseUp < 0 && std::abs(d.health.noiseDb + 50.0f) < 0.01f)
            noiseUp = t;
        four(t, s);
    });
    ASSERT_GT(noiseUp, 0);
    EXPECT_NEAR(static_cast<double>(noiseUp - rise), 10000.0, 1200.0);
    ASSERT_GT(four.at, 0);
    EXPECT_GE(four.at - noiseUp, 10000);
    EXPECT_LT(four.at - noiseUp, 11200);
    EXPECT_EQ(d.health.noiseChangedMs, four.at);
    EXPECT_NEAR(d.health.noiseReferenceDb, -50.0, 0.01);
    EXPECT_EQ(d.health.state(four.at + 14999), InputHealth::NoiseChanged);
    EXPECT_EQ(d.health.state(four.at + 15000), InputHealth::Ok);

    // A fall shows in the noise level at the next window and is accepted ten
    // seconds later in the same way.
    const std::int64_t fall = d.now;
    std::int64_t noiseDown = -1;
    FirstSeen again{InputHealth::NoiseChanged};
    d.run(fall + 25000, -70.0, false, [&](std::int64_t t, int s) {
        if (noiseDown < 0 && std::abs(d.health.noiseDb + 70.0f) < 0.01f)
            noiseDown = t;
        if (t > fall + 2000)
            again(t, s);
    });
    ASSERT_GT(noiseDown, 0);
    EXPECT_LE(noiseDown - fall, 2200); // the window open at the fall still mixes both levels
    ASSERT_GT(again.at, 0);
    EXPECT_GE(again.at - noiseDown, 10000);
    EXPECT_LT(again.at - noiseDown, 11200);
    EXPECT_NEAR(d.health.noiseReferenceDb, -70.0, 0.01);
}

TEST(InputHealth, ChangesShorterThanTenSecondsOrOnUncalibratedInputsAreIgnored)
{
    const struct {
        bool calibrated;
        std::int64_t loudFor; // ms at -40 dB inside a -60 dB background
    } cases[] = {{true, 1000}, {true, 5000}, {false, 60000}};
    for (const auto& c : cases) {
        Drive d;
        d.calibrated = c.calibrated;
        bool sawFour = false;
        auto watch = [&](std::int64_t, int s) { sawFour = sawFour || s == InputHealth::NoiseChanged; };
        d.run(20000, -60.0, false, watch);
        d.run(d.now + c.loudFor, -40.0, false, watch);
        d.run(d.now + 40000, -60.0, false, watch);
        EXPECT_FALSE(sawFour) << c.calibrated << " " << c.loudFor;
        EXPECT_EQ(d.health.noiseChangedMs, -1);
        if (c.calibrated)
            EXPECT_NEAR(d.health.noiseReferenceDb, -60.0, 0.01);
        else
            EXPECT_FLOAT_EQ(d.health.noiseReferenceDb, -200.0f);
    }
}

TEST(InputHealth, ShortLoudSoundDoesNotMoveTheNoiseLevel)
{
    Drive d;
    d.run(20000, -60.0, false);
    d.run(d.now + 330, -10.0, false); // ten ticks of a door slam
    d.run(d.now + 3000, -60.0, false);
    EXPECT_NEAR(d.health.noiseDb, -60.0, 0.01);
}

TEST(InputHealth, GeneratorChangeDiscardsTheOpenWindow)
{
    Drive d;
    d.run(10000, -20.0, true);
    const std::int64_t lastSignal = d.health.signalMs;
    // Off half way into a window: the loud half is not taken as noise, and the
    // noise windows of the next 2 s are not used.
    d.run(d.now + 2000, -70.0, false);
    EXPECT_EQ(d.health.noiseMs, -1);
    d.run(d.now + 4000, -70.0, false);
    EXPECT_NEAR(d.health.noiseDb, -70.0, 0.01);
    EXPECT_EQ(d.health.signalMs, lastSignal);
    EXPECT_FALSE(d.health.generatorOn);
    // With the generator off no signal state is given.
    EXPECT_EQ(d.health.state(d.now), InputHealth::Ok);
}

TEST(InputHealth, NearClipWinsOverEveryOtherState)
{
    Drive silent;
    silent.run(8000, -250.0, true);
    ASSERT_EQ(silent.health.state(silent.now - 33), InputHealth::NoSignal);
    silent.health.update(0.9f, 0.0f, true, true, silent.now);
    EXPECT_EQ(silent.health.state(silent.now), InputHealth::NearClip);

    Drive noisy;
    FirstSeen four{InputHealth::NoiseChanged};
    noisy.run(20000, -60.0, false);
    noisy.run(noisy.now + 30000, -40.0, false, std::ref(four));
    ASSERT_GT(four.at, 0);
    noisy.health.update(0.75f, rmsOf(-40), false, true, noisy.now);
    EXPECT_EQ(noisy.health.state(noisy.now), InputHealth::NearClip);
    EXPECT_EQ(noisy.health.state(noisy.now + 2000), InputHealth::NoiseChanged);
}
