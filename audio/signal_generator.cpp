/*
 * Generates test signals as interleaved float blocks: a sine, white or pink noise at a ramped
 * level, or a caller's buffer played once. setFrequency, setLevel and playOnce leave their values
 * for render, which picks them up per block, zeroes the output and writes one signal to the
 * outputs chosen by the mask. A requested one-shot takes over whole blocks through renderOneShot,
 * and the continuous signal waits until it has ended. renderOneShot then clears oneShotBusy, which
 * lets playOnce accept the next buffer.
 */
#include "audio/signal_generator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace zv::audio {

namespace {

// A uniform value in -1..1 has an RMS of 1/sqrt(3), so this factor brings it to unit RMS.
constexpr float kSqrt3 = 1.7320508f;
// The RMS of a full-scale sine. Unit-RMS noise times this matches the sine's RMS at the same gain.
constexpr float kHalfSqrt2 = 0.70710677f;

inline float dbToGain(float db)
{
    return std::pow(10.0f, db / 20.0f);
}

// Writes gen() x gain to the listed outputs of each frame, the gain stepping
// linearly from g0 so level changes never click.
template <typename Source>
void fillBlock(float* out, unsigned frames, unsigned channels, const unsigned* outs, unsigned outCount, float g0,
               float step, Source&& gen)
{
    float g = g0;
    for (unsigned f = 0; f < frames; ++f) {
        // gen() runs once per frame even with no output selected, so phase and noise keep
        // advancing. White noise can peak at 1.732 x 0.7071 = 1.22 before the gain, hence the
        // clamp.
        const float v = std::clamp(gen() * g, -1.0f, 1.0f);
        float* frame = out + static_cast<std::size_t>(f) * channels;
        for (unsigned i = 0; i < outCount; ++i)
            frame[outs[i]] = v;
        g += step;
    }
}

} // namespace

SignalGenerator::SignalGenerator()
{
    // Scale pink noise to unit RMS once, then restart the sequence so every
    // generator plays the same noise.
    pinkScale_ = 1.0f;
    // Runs the filter in, so its start-up does not weigh on the RMS measured next.
    for (int i = 0; i < 4096; ++i)
        nextPink();
    constexpr int n = 1 << 18;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const double v = nextPink();
        sum += v * v;
    }
    // The measurement ran at scale 1, so the inverse RMS is the whole correction: an RMS of 4
    // would give 0.25.
    pinkScale_ = static_cast<float>(1.0 / std::sqrt(sum / n));
    std::fill(std::begin(pink_), std::end(pink_), 0.0f);
    // The seed must not be zero: the shifts and XORs in nextWhite turn zero into zero for good.
    noiseState_ = 0x12345678u;
}

void SignalGenerator::setSampleRate(double hz)
{
    // render divides by the rate, so zero, negative, infinite and NaN values leave the previous
    // one in place.
    if (std::isfinite(hz) && hz > 0.0)
        sampleRate_ = hz;
}

void SignalGenerator::setFrequency(float hz)
{
    // Written so that NaN ends up at the bottom of the range, like anything too low.
    if (!(hz >= kMinFrequency))
        hz = kMinFrequency;
    if (hz > kMaxFrequency)
        hz = kMaxFrequency;
    frequency.exchange(hz);
}

void SignalGenerator::setLevel(float dbfs)
{
    if (!(dbfs >= kMinLevelDb))
        dbfs = kMinLevelDb;
    if (dbfs > kMaxLevelDb)
        dbfs = kMaxLevelDb;
    levelDb.exchange(dbfs);
}

bool SignalGenerator::playOnce(const float* samples, std::size_t count)
{
    // Refused while a one-shot is in play, because render reads the fields below without a lock.
    // The pointer itself is kept, so the samples must stay valid until oneShotBusy clears.
    if (oneShotBusy.load(std::memory_order_acquire) || samples == nullptr || count == 0)
        return false;
    oneShotSamples_ = samples;
    oneShotLength_ = count;
    // An abort left over from the previous one-shot would fade this one out from its first sample.
    oneShotAbort.store(false);
    oneShotBusy.store(true, std::memory_order_release);
    oneShotRequests_.fetch_add(1); // publishes the buffer fields to render
    return true;
}

float SignalGenerator::nextWhite()
{
    std::uint32_t x = noiseState_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    noiseState_ = x;
    // Maps the 32-bit state to about -1..1: 2147483648 gives 0 and 3221225472 gives 0.5.
    const float u = static_cast<float>(x) * (1.0f / 2147483648.0f) - 1.0f;
    return u * kSqrt3;
}

float SignalGenerator::nextPink()
{
    const float w = nextWhite();
    float* b = pink_;
    // Filters with staggered decay rates add up to an approximate pink slope.
    b[0] = 0.99886f * b[0] + 0.0555179f * w;
    b[1] = 0.99332f * b[1] + 0.0750759f * w;
    b[2] = 0.96900f * b[2] + 0.1538520f * w;
    b[3] = 0.86650f * b[3] + 0.3104856f * w;
    b[4] = 0.55000f * b[4] + 0.5329522f * w;
    b[5] = -0.7616f * b[5] - 0.0168980f * w;
    // b[6] is added before its update, so it carries the white value of the previous sample.
    const float y = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + 0.5362f * w;
    b[6] = 0.115926f * w;
    return y * pinkScale_;
}

void SignalGenerator::render(float* out, unsigned frames, unsigned channels)
{
    if (out == nullptr)
        return;
    std::memset(out, 0, static_cast<std::size_t>(frames) * channels * sizeof(float));
    if (frames == 0 || channels == 0)
        return;

    const std::uint32_t requests = oneShotRequests_.load();
    // Testing for a difference, not for greater, keeps this right when the counter wraps.
    if (requests != seenRequests_) {
        seenRequests_ = requests;
        playingOneShot_ = true;
        oneShotPosition_ = 0;
        fadeRemaining_ = 0;
    }

    // The mask is only ever tested below bit 64: wider devices keep their
    // upper outputs silent instead of shifting past the word.
    const std::uint64_t mask = outputMask.load();
    const unsigned usable = std::min(channels, kMaxOutputs);
    unsigned outs[kMaxOutputs];
    unsigned outCount = 0;
    for (unsigned k = 0; k < usable; ++k) {
        if ((mask >> k) & 1u)
            outs[outCount++] = k;
    }

    if (playingOneShot_) {
        renderOneShot(out, frames, channels, outs, outCount);
        return;
    }

    const int kind = signal.load();
    // Switching off only moves the target to the bottom, so the signal ramps down instead of
    // stopping dead.
    float target = running.load() ? levelDb.load() : kMinLevelDb;
    if (kind == WhiteNoise)
        target = std::min(target, kWhiteCapDb);
    else if (kind != SineWave)
        target = std::min(target, kPinkCapDb);

    const float old = gainDb_;
    // The ramp is limited by time, not by block count: 480 frames at 48000 Hz allow 0.01 s of it.
    const float blockSeconds = static_cast<float>(frames / sampleRate_);
    float now = old;
    if (target > old)
        now = std::min(old + kRampUpDbPerSecond * blockSeconds, target);
    else if (target < old)
        now = std::max(old - kRampDownDbPerSecond * blockSeconds, target);
    gainDb_ = now;
    // Silent at both ends of the block: the output is already zero, and phase and noise state stay
    // put.
    if (old <= kMinLevelDb && now <= kMinLevelDb)
        return;

    // The bottom level counts as gain 0, so fades start from and end in true silence.
    const float g0 = old <= kMinLevelDb ? 0.0f : dbToGain(old);
    const float g1 = now <= kMinLevelDb ? 0.0f : dbToGain(now);
    const float step = (g1 - g0) / static_cast<float>(frames);

    if (kind == SineWave) {
        const double inc = static_cast<double>(frequency.load()) / sampleRate_;
        fillBlock(out, frames, channels, outs, outCount, g0, step, [this, inc] {
            const float s = static_cast<float>(std::sin(2.0 * std::numbers::pi * sinePhase_));
            sinePhase_ += inc;
            // The phase counts cycles, and wrapping it keeps precision over long runs. 1000 Hz at
            // 48000 Hz adds about 0.0208 per frame.
            if (sinePhase_ >= 1.0)
                sinePhase_ -= std::floor(sinePhase_);
            return s;
        });
    } else if (kind == WhiteNoise) {
        fillBlock(out, frames, channels, outs, outCount, g0, step, [this] { return nextWhite() * kHalfSqrt2; });
    } else {
        fillBlock(out, frames, channels, outs, outCount, g0, step, [this] { return nextPink() * kHalfSqrt2; });
    }
}

void SignalGenerator::renderOneShot(float* out, unsigned frames, unsigned channels, const unsigned* outs,
                                    unsigned outCount)
{
    // The added frame keeps the fade's divisor above zero.
    const std::size_t fadeLength = static_cast<std::size_t>(sampleRate_ * kAbortFadeSeconds) + 1;
    const std::size_t length = oneShotLength_;
    // An abort starts the fade once; later blocks find fadeRemaining_ above zero and carry on with
    // it. It cannot outlast the samples left.
    if (oneShotAbort.load() && fadeRemaining_ == 0)
        fadeRemaining_ = std::min(length - std::min(oneShotPosition_, length), fadeLength);

    // The one-shot follows the level setting directly: no caps, no ramp.
    const float gain = dbToGain(levelDb.load());
    const float* samples = oneShotSamples_;
    for (unsigned f = 0; f < frames && oneShotPosition_ < length; ++f) {
        float v = gain * samples[oneShotPosition_];
        if (fadeRemaining_ > 0) {
            // With a fadeLength of 4, a full fade multiplies by 1, 0.75, 0.5 and 0.25.
            v *= static_cast<float>(fadeRemaining_) / static_cast<float>(fadeLength);
            if (--fadeRemaining_ == 0)
                oneShotPosition_ = length - 1; // this frame is the last
        }
        v = std::clamp(v, -1.0f, 1.0f);
        float* frame = out + static_cast<std::size_t>(f) * channels;
        for (unsigned i = 0; i < outCount; ++i)
            frame[outs[i]] = v;
        ++oneShotPosition_;
    }

    // Reached by playing to the end or by a finished fade. The release store follows the last
    // sample read, so playOnce can then replace the buffer.
    if (oneShotPosition_ >= length) {
        playingOneShot_ = false;
        oneShotBusy.store(false, std::memory_order_release);
    }
    // A continuous signal that is still on fades in again from silence.
    gainDb_ = kMinLevelDb;
}

} // namespace zv::audio
