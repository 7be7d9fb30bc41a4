/*
 * Condenses the per-tick peak and RMS of one measurement input into a single state. update() sums
 * ticks into windows of about one second and files each window's level as signal or background
 * noise, depending on whether the generator ran; state() then compares those levels and their
 * times with the clock. Both calls need times of the same clock, and none below zero, since -1
 * marks an event that has not happened.
 */
#include "analysis/input_health.h"

#include "analysis/level_meter.h"

#include <algorithm>
#include <cmath>

namespace zv::analysis {

const float InputHealth::nearClipThreshold = static_cast<float>(std::pow(10.0, -0.15));

namespace {
constexpr std::int64_t kWindowMs = 1000;
constexpr std::int64_t kSettleMs = 2000;     // windows this soon after a generator change are not used
constexpr std::int64_t kNearClipHoldMs = 2000;
constexpr std::int64_t kSignalFreshMs = 2000;
constexpr std::int64_t kNoiseFreshMs = 600000;
constexpr std::int64_t kNoiseChangeMs = 10000; // a change must last this long
constexpr std::int64_t kNoiseShownMs = 15000;
constexpr float kNoiseChangeDb = 6.0f;
} // namespace

void InputHealth::update(float peak, float rms, bool generator, bool calibrated, std::int64_t now)
{
    if (peak > nearClipThreshold)
        nearClipMs = now;

    // The first call lands here too, so a fresh input also waits out the settling time. Dropping
    // the open window keeps generator-on and generator-off ticks out of one average.
    if (generatorChangedMs < 0 || generator != generatorOn) {
        generatorOn = generator;
        generatorChangedMs = now;
        windowStartMs = -1;
    }

    if (windowStartMs < 0) {
        windowStartMs = now;
        windowSumSquares = 0.0;
        windowCount = 0;
        windowGenerator = generator;
        windowValid = now - generatorChangedMs >= kSettleMs;
    }
    ++windowCount;
    windowSumSquares += static_cast<double>(rms) * rms;
    if (now - windowStartMs < kWindowMs)
        return;

    if (!calibrated) {
        noiseReferenceDb = -200.0f;
        noiseChangeSinceMs = -1;
    }
    if (windowValid) {
        const double meanSquare = windowSumSquares / windowCount;
        const float level = meanSquare > 1e-20 ? static_cast<float>(meanSquareToDbfs(meanSquare)) : -200.0f;
        if (windowGenerator) {
            signalDb = level;
            signalMs = now;
        } else {
            noiseHistory[static_cast<std::size_t>(noisePos)] = level;
            noisePos = (noisePos + 1) % static_cast<int>(noiseHistory.size());
            noiseCount = std::min(noiseCount + 1, static_cast<int>(noiseHistory.size()));
            // The minimum over the last ten windows ignores short noises: a rise shows only once
            // all ten are louder, a drop at once. Until the array is full, only the first
            // noiseCount entries hold levels.
            noiseDb = *std::min_element(noiseHistory.begin(), noiseHistory.begin() + noiseCount);
            noiseMs = now;
            if (calibrated && noiseCount == static_cast<int>(noiseHistory.size())) {
                if (noiseReferenceDb <= -199.0f) {
                    noiseReferenceDb = noiseDb;
                } else if (std::abs(noiseDb - noiseReferenceDb) > kNoiseChangeDb) {
                    if (noiseChangeSinceMs < 0) {
                        noiseChangeSinceMs = now;
                    } else if (now - noiseChangeSinceMs >= kNoiseChangeMs) {
                        noiseReferenceDb = noiseDb;
                        noiseChangedMs = now;
                        noiseChangeSinceMs = -1;
                    }
                } else {
                    noiseChangeSinceMs = -1;
                }
            }
        }
    }
    windowStartMs = -1;
}

int InputHealth::state(std::int64_t now) const
{
    if (nearClipMs >= 0 && now - nearClipMs < kNearClipHoldMs)
        return NearClip;
    // A level measured before the last generator switch says nothing about the present one, hence
    // the check against generatorChangedMs.
    if (generatorOn && generatorChangedMs < signalMs && now - signalMs < kSignalFreshMs) {
        if (signalDb < -50.0f)
            return NoSignal;
        if (noiseMs >= 0 && now - noiseMs < kNoiseFreshMs && signalDb - noiseDb < 20.0f)
            return LowSignal;
    }
    if (noiseChangedMs >= 0 && now - noiseChangedMs < kNoiseShownMs)
        return NoiseChanged;
    return Ok;
}

} // namespace zv::analysis
