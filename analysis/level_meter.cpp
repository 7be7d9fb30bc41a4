/*
 * Measures weighted levels of interleaved audio and keeps their histories. LevelMeter::process
 * cuts a call at the 100 ms block boundaries into steps, runs every channel through them, on a
 * worker pool if one is set, and only then advances the shared counters. For each channel a
 * ChannelMeter filters the samples with three weightings and gathers energy, interpolated peak and
 * time-weighted extremes; closing a block files these into circular histories and running
 * statistics. configure() has to come before process(), and the readers index the histories
 * through the same counters, so they must not run while process() does.
 */
#include "analysis/level_meter.h"
#include "analysis/worker_pool.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <numbers>

namespace zv::analysis {
namespace {

constexpr double kLargest = 1.7976931348623157e308;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Below this a filter state or a time-weighted mean square no longer changes any
// reading (levels clamp at -300 dB), but a decay towards zero would end in
// subnormal numbers that cost a hundred times more per operation.
constexpr double kFlushBelow = 1e-200;

// Builds three windowed-sinc interpolators for the points a quarter, a half and three quarters of
// the way between two samples. x is the distance of tap j from that point: for p = 2, taps 5 and 6
// lie at -0.5 and 0.5 and weigh the same.
TruePeakFilter buildTruePeak()
{
    TruePeakFilter t{};
    t.maxGain = 0.0;
    for (int p = 1; p <= 3; ++p) {
        double sum = 0.0;
        for (int j = 0; j < 12; ++j) {
            const double x = j - 5 - p / 4.0;
            const double h = std::abs(x) < 1e-12 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
            t.taps[p - 1][j] = h * (0.5 + 0.5 * std::cos(std::numbers::pi * x / 6.5));
            sum += t.taps[p - 1][j];
        }
        double absSum = 0.0;
        for (int j = 0; j < 12; ++j) {
            // Dividing by the sum gives each phase a gain of 1 for a constant signal. The sum of
            // magnitudes is then the most a phase can return for samples within -1..1, which
            // process() uses as its bound.
            t.taps[p - 1][j] /= sum;
            absSum += std::abs(t.taps[p - 1][j]);
        }
        t.maxGain = std::max(t.maxGain, absSum);
    }
    return t;
}

// Ready before main, so the meters only ever read it.
[[maybe_unused]] const TruePeakFilter& kTruePeakAtStart = truePeakFilter();

// Turns the analogue section (a s^2 + b s + c) / (s^2 + d s + e) into a digital one by
// substituting s = k (1 - z^-1) / (1 + z^-1). Dividing by l scales the leading denominator
// coefficient to 1, which the filter loop takes for granted.
void bilinear(BiquadSection& s, double a, double b, double c, double d, double e, double k)
{
    const double k2 = k * k;
    const double l = k2 + d * k + e;
    s.b0 = (a * k2 + b * k + c) / l;
    s.b1 = (2.0 * c - 2.0 * a * k2) / l;
    s.b2 = (a * k2 - b * k + c) / l;
    s.a1 = (2.0 * e - 2.0 * k2) / l;
    s.a2 = (k2 - d * k + e) / l;
    s.z1 = s.z2 = 0.0;
}

// Sections only, gain excluded.
double sectionsDb(const WeightingFilter& f, double freq)
{
    const double wn = 2.0 * std::numbers::pi * freq / f.sampleRate;
    const std::complex<double> z1 = std::polar(1.0, -wn);
    const std::complex<double> z2 = z1 * z1;
    std::complex<double> h(1.0, 0.0);
    for (int i = 0; i < f.count; ++i) {
        const BiquadSection& s = f.sections[static_cast<std::size_t>(i)];
        h *= (s.b0 + s.b1 * z1 + s.b2 * z2) / (1.0 + s.a1 * z1 + s.a2 * z2);
    }
    return 20.0 * std::log10(std::abs(h));
}

constexpr std::size_t kChunk = 256;
constexpr std::size_t kGroup = 8;

// Largest interpolated magnitude of the three phases over n samples; buf holds
// the twelve samples before the first one and then the n samples (and is
// readable kGroup values beyond). The sums run over the taps in order, as a
// sample-by-sample search would add them; the fixed group width lets the
// compiler keep the groups in vector registers.
double interpolatedPeak(const TruePeakFilter& tp, const double* buf, std::size_t n)
{
    const double* t0 = tp.taps[0];
    const double* t1 = tp.taps[1];
    const double* t2 = tp.taps[2];
    double best = 0.0;
    for (std::size_t i0 = 0; i0 < n; i0 += kGroup) {
        // Output i draws on buf[i + 1] to buf[i + 12], that is the current sample and the eleven
        // before it, so buf[0] is never used here.
        const double* src = buf + i0 + 1;
        double a0[kGroup], a1[kGroup], a2[kGroup];
        for (std::size_t k = 0; k < kGroup; ++k) {
            a0[k] = t0[0] * src[k];
            a1[k] = t1[0] * src[k];
            a2[k] = t2[0] * src[k];
        }
        for (std::size_t j = 1; j < 12; ++j) {
            for (std::size_t k = 0; k < kGroup; ++k) {
                const double v = src[j + k];
                a0[k] += t0[j] * v;
                a1[k] += t1[j] * v;
                a2[k] += t2[j] * v;
            }
        }
        // The last group always computes eight sums, but those past n rest on leftover buffer
        // contents. With n = 10 the second group starts at 8 and only its first two results count.
        const std::size_t lim = std::min(kGroup, n - i0);
        for (std::size_t k = 0; k < lim; ++k)
            best = std::max(best, std::max(std::abs(a0[k]), std::max(std::abs(a1[k]), std::abs(a2[k]))));
    }
    return best;
}

const LevelBlock& nanBlock()
{
    static const LevelBlock b = [] {
        LevelBlock x;
        for (int w = 0; w < 3; ++w)
            x.meanSquare[w] = x.peak[w] = x.fastMax[w] = x.fastMin[w] = x.fastEnd[w] = kNaN;
        return x;
    }();
    return b;
}

} // namespace

const TruePeakFilter& truePeakFilter()
{
    static const TruePeakFilter t = buildTruePeak();
    return t;
}

// The factor 2 sets 0 dB at a full-scale sine, whose mean square is 0.5. Zero and tiny values
// return the -300 floor instead of minus infinity, while NaN fails the comparison and passes
// through.
double meanSquareToDbfs(double x)
{
    return x <= 1e-30 ? -300.0 : 10.0 * std::log10(2.0 * x);
}

// Adds the same 3.01 dB as meanSquareToDbfs, so both share one reference: a sine of amplitude 1
// reads 0 dB as a mean square and 3.01 dB as a peak.
double peakToDbfs(double x)
{
    return x <= 1e-15 ? -300.0 : 20.0 * std::log10(x) + 10.0 * std::log10(2.0);
}

// ---------------------------------------------------------------- weighting filter

void designWeightingFilter(WeightingFilter& f, int weighting, double fs)
{
    f = WeightingFilter{};
    f.sampleRate = fs;
    f.count = 0;
    f.gain = 1.0;
    // Without sections and with a gain of 1 the filter passes samples unchanged.
    if (weighting == Z)
        return;
    const double twoPi = 2.0 * std::numbers::pi;
    const double w1 = twoPi * 20.598997, w2 = twoPi * 107.65265, w3 = twoPi * 737.86223, w4 = twoPi * 12194.217;
    const double k = 2.0 * fs;
    // With only a = 1 in the numerator, the section has a double zero at 0 Hz and a double pole at
    // w1. Both remaining weightings share it; A alone adds the section with the poles w2 and w3.
    bilinear(f.sections[0], 1.0, 0.0, 0.0, 2.0 * w1, w1 * w1, k);
    f.count = 1;
    if (weighting == A) {
        bilinear(f.sections[1], 1.0, 0.0, 0.0, w2 + w3, w2 * w3, k);
        f.count = 2;
    }
    // The high pole pair lies too close to Nyquist for the bilinear transform;
    // the matched z-transform keeps its place and a fitted zero pair restores the shape.
    BiquadSection& hp = f.sections[static_cast<std::size_t>(f.count)];
    // A pole at -w4 in the s-plane moves to exp(-w4 / fs) in the z-plane, about 0.203 at 48 kHz.
    // Both poles of the pair are equal, hence -2q and q squared.
    const double q = std::exp(-w4 / fs);
    hp.a1 = -2.0 * q;
    hp.a2 = q * q;
    f.count += 1;
    const double top = std::min(0.4 * fs, 16000.0);
    double bestC = 0.0, bestErr = std::numeric_limits<double>::infinity();
    double c = 0.0;
    // Tries double zeros at z = -c and keeps the c with the smallest worst-case deviation from
    // weightingDb between 2 kHz and top. Each try is taken relative to its own 1 kHz level, so the
    // gain, not yet known, drops out. If top lies below 2 kHz, no frequency is checked and c stays
    // 0.
    for (int step = 0; step < 241 && c <= 0.6; ++step, c += 0.0025) {
        hp.b0 = 1.0;
        hp.b1 = 2.0 * c;
        hp.b2 = c * c;
        const double ref = sectionsDb(f, 1000.0);
        double err = 0.0;
        for (double h = 2000.0; h <= top; h *= 1.12)
            err = std::max(err, std::abs(sectionsDb(f, h) - ref - weightingDb(weighting, h)));
        if (err < bestErr) {
            bestErr = err;
            bestC = c;
        }
    }
    hp.b0 = 1.0;
    hp.b1 = 2.0 * bestC;
    hp.b2 = bestC * bestC;
    // Brings the whole chain to 0 dB at 1 kHz; it has to follow the final zeros, because they
    // shift that level.
    f.gain = 1.0 / std::pow(10.0, sectionsDb(f, 1000.0) / 20.0);
    for (auto& s : f.sections)
        s.z1 = s.z2 = 0.0;
}

double weightingFilterResponseDb(const WeightingFilter& f, double freq)
{
    return sectionsDb(f, freq) + 20.0 * std::log10(f.gain);
}

// ---------------------------------------------------------------- channel meter

ChannelMeter::ChannelMeter()
{
    reset();
}

void ChannelMeter::setSampleRate(double fs)
{
    // Written as a negation so that NaN, for which every comparison is false, also falls back to
    // 48 kHz.
    if (!(fs > 0.0) || !std::isfinite(fs))
        fs = 48000.0;
    sampleRate = fs;
    // One-pole smoothing with time constants of 125 ms and 1 s: at 48 kHz the fast coefficient is
    // 1 - exp(-1/6000), about 0.000167 per sample.
    fastCoef = 1.0 - std::exp(-1.0 / (0.125 * fs));
    slowCoef = 1.0 - std::exp(-1.0 / fs);
    for (int w = 0; w < 3; ++w)
        designWeightingFilter(filters[w], w, fs);
    reset();
}

// Clears the running state but keeps the rate and the designed coefficients. historyPos may stay
// where it is, since twelve zeros read the same from any start.
void ChannelMeter::reset()
{
    for (auto& f : filters)
        for (auto& s : f.sections)
            s.z1 = s.z2 = 0.0;
    for (int w = 0; w < 3; ++w) {
        fast[w] = slow[w] = 0.0;
        for (double& h : history[w])
            h = 0.0;
    }
    block = MeterBlock{};
}

// Hands over the gathered block and opens an empty one. Filter states and the fast and slow values
// are left alone, so levels run on across block boundaries.
MeterBlock ChannelMeter::takeBlock()
{
    MeterBlock b = block;
    block = MeterBlock{};
    return b;
}

void ChannelMeter::process(const float* samples, std::size_t count, std::size_t stride)
{
    if (count == 0)
        return;
    const TruePeakFilter& tp = truePeakFilter();
    // The last twelve weighted samples, oldest first, then the chunk, then room
    // for the interpolator's fixed-width groups to read past the end.
    double buf[12 + kChunk + kGroup] = {};

    // Each weighting passes over the whole input by itself, with its state in locals that are
    // written back at the end. historyPos moves only after the third pass, because all three must
    // unroll their history from the same slot.
    for (int w = 0; w < 3; ++w) {
        WeightingFilter& filt = filters[w];
        const int nsec = filt.count;
        BiquadSection sec[3];
        for (int s = 0; s < nsec; ++s)
            sec[s] = filt.sections[static_cast<std::size_t>(s)];
        const double gain = filt.gain;
        for (int j = 0; j < 12; ++j)
            buf[j] = history[w][(historyPos + j) % 12];

        double peak = block.peak[w];
        double sum = 0.0;
        double fastV = fast[w], slowV = slow[w];
        double fastMax = block.fastMax[w], slowMax = block.slowMax[w];
        double fastMin = block.fastMin[w], slowMin = block.slowMin[w];
        const double fc = fastCoef, sc = slowCoef;

        for (std::size_t done = 0; done < count;) {
            const std::size_t n = std::min(kChunk, count - done);
            const float* in = samples + done * stride;
            double chunkMax = 0.0;
            for (std::size_t i = 0; i < n; ++i) {
                double y = static_cast<double>(in[i * stride]);
                for (int s = 0; s < nsec; ++s) {
                    BiquadSection& b = sec[s];
                    const double out = b.b0 * y + b.z1;
                    // z1 needs the old z2, so it has to be updated first.
                    b.z1 = b.b1 * y - b.a1 * out + b.z2;
                    b.z2 = b.b2 * y - b.a2 * out;
                    y = out;
                }
                const double o = y * gain;
                buf[12 + i] = o;
                chunkMax = std::max(chunkMax, std::abs(o));
                const double o2 = o * o;
                sum += o2;
                fastV += (o2 - fastV) * fc;
                slowV += (o2 - slowV) * sc;
                fastMax = std::max(fastMax, fastV);
                slowMax = std::max(slowMax, slowV);
                fastMin = std::min(fastMin, fastV);
                slowMin = std::min(slowMin, slowV);
            }
            peak = std::max(peak, chunkMax);

            // Interpolated values between samples can exceed the sample peak by at
            // most maxGain times the largest sample around them. On steady signals
            // that bound nearly always allows a new peak, so the interpolation runs
            // over the whole chunk at once, in a form the compiler vectorises.
            double m = chunkMax;
            for (int j = 1; j < 12; ++j)
                m = std::max(m, std::abs(buf[j]));
            if (m * tp.maxGain > peak)
                peak = std::max(peak, interpolatedPeak(tp, buf, n));
            // The twelve newest samples become the history of the next chunk. For n below 12
            // source and destination overlap, which memmove allows and memcpy does not: with n =
            // 5, seven older samples stay in use.
            std::memmove(buf, buf + n, 12 * sizeof(double));
            done += n;
        }

        // The same value historyPos gets below, so the oldest sample lands where the next call
        // starts reading. From position 3, a call of 100 samples gives 103 % 12 = 7.
        const int newPos = static_cast<int>((static_cast<std::size_t>(historyPos) + count) % 12);
        for (int j = 0; j < 12; ++j)
            history[w][(newPos + j) % 12] = buf[j];
        for (int s = 0; s < nsec; ++s) {
            BiquadSection& b = sec[s];
            if (std::abs(b.z1) < kFlushBelow)
                b.z1 = 0.0;
            if (std::abs(b.z2) < kFlushBelow)
                b.z2 = 0.0;
            filt.sections[static_cast<std::size_t>(s)].z1 = b.z1;
            filt.sections[static_cast<std::size_t>(s)].z2 = b.z2;
        }
        fast[w] = fastV < kFlushBelow ? 0.0 : fastV;
        slow[w] = slowV < kFlushBelow ? 0.0 : slowV;
        // sum started at zero in this call and is added; the peaks and extremes were loaded from
        // the block and already cover it, so they are assigned.
        block.sumSquares[w] += sum;
        block.peak[w] = peak;
        block.fastMax[w] = fastMax;
        block.slowMax[w] = slowMax;
        block.fastMin[w] = fastMin;
        block.slowMin[w] = slowMin;
    }
    block.samples += count;
    historyPos = static_cast<int>((static_cast<std::size_t>(historyPos) + count) % 12);
}

// ---------------------------------------------------------------- level meter

namespace {

// Slot i of a circular history of at most `cap` entries that fills from 0
// upwards: it grows by doubling (never past cap) until it first wraps, so a
// history holds memory for what was measured, not for its whole span.
template <typename T>
T& historySlot(std::vector<T>& v, std::size_t i, std::size_t cap)
{
    if (i >= v.size()) {
        // Indices arrive in rising order until the first wrap; after that i is below the size and
        // old entries are overwritten. With cap 100 the reservations ask for 64 and then 100, not
        // 128.
        if (i >= v.capacity())
            v.reserve(std::min(cap, std::max<std::size_t>({i + 1, 2 * v.capacity(), 64})));
        v.resize(i + 1);
    }
    return v[i];
}

} // namespace

void LevelMeter::configure(double fs, const std::vector<int>& map, int inputs)
{
    sampleRate = fs > 0.0 && std::isfinite(fs) ? fs : 48000.0;
    channelMap = map;
    inputCount = inputs;
    // 44.1 kHz gives 4410 samples. The lower limit of 1 matters at very low rates: with blocks of
    // length zero the cutting loop in process() would never advance.
    blockSamples = std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(0.1 * sampleRate)));
    inBlock = blockCount = secondCount = 0;
    channels.clear();
    channels.resize(map.size());
    // The weighting filters are designed once for the rate and copied: each
    // design is a search, and at 64 inputs one each held the caller 60 ms.
    ChannelMeter designed;
    designed.setSampleRate(sampleRate);
    for (std::size_t i = 0; i < map.size(); ++i) {
        Channel& ch = channels[i];
        ch.meter = designed;
        // The histories grow as blocks and seconds close (historySlot): a day
        // of seconds and an hour of blocks for every input would otherwise
        // hold over 3 MB a channel from the first block on.
        ch.blockMeanSquare.clear();
        ch.fastDb.clear();
        ch.leqSecond.clear();
        ch.maxSecond.clear();
        // A slot mapped to no existing input stays in the list, so channel numbers keep matching
        // the map.
        ch.connected = map[i] >= 0 && map[i] < inputs;
        ch.lastOverloadBlock = 0;
    }
    resetStatistics();
}

// Only the pointer is stored, so the pool must remain alive while process() can use it. Null makes
// the channels run one after another.
void LevelMeter::setWorkerPool(WorkerPool* pool)
{
    pool_ = pool;
}

// Returns the number of blocks closed by this call. With blocks of 4800 samples, 4000 already in
// the open one and 6000 new frames, the steps are 800, 4800 and 400: two blocks close and inBlock
// becomes 400.
std::size_t LevelMeter::process(const float* interleaved, std::size_t frames)
{
    if (channels.empty() || inputCount <= 0)
        return 0;
    // The call cut at the block boundaries, with the counters each closing
    // block will find; then every channel runs through the steps on its own.
    steps_.clear();
    std::size_t in = inBlock, block = blockCount, second = secondCount;
    for (std::size_t c = 0; c < frames;) {
        const std::size_t n = std::min(blockSamples - in, frames - c);
        in += n;
        Step step{c, n, in >= blockSamples, block, second};
        steps_.push_back(step);
        if (step.closes) {
            in = 0;
            if ((block + 1) % 10 == 0)
                ++second;
            ++block;
        }
        c += n;
    }
    // Each channel writes only to its own Channel and merely reads steps_ and the settings, which
    // lets them run in parallel. The shared counters must therefore stay still until all channels
    // are done.
    auto channel = [&](std::size_t i) { processChannel(channels[i], i, interleaved); };
    if (pool_)
        pool_->run(channels.size(), channel);
    else
        for (std::size_t i = 0; i < channels.size(); ++i)
            channel(i);

    std::size_t closed = 0;
    for (const Step& step : steps_) {
        if (!step.closes)
            continue;
        if (blockCount >= kWarmBlocks)
            ++statisticsBlocks;
        if ((blockCount + 1) % 10 == 0)
            ++secondCount;
        ++blockCount;
        ++closed;
    }
    inBlock = in;
    return closed;
}

void LevelMeter::processChannel(Channel& ch, std::size_t slot, const float* interleaved)
{
    // The queue holds only the blocks closed by the current call, so a caller has to fetch them
    // before the next one.
    ch.pending.clear();
    const std::size_t stride = static_cast<std::size_t>(inputCount);
    for (const Step& step : steps_) {
        if (ch.connected) {
            const float* src = interleaved + step.start * stride + static_cast<std::size_t>(channelMap[slot]);
            ch.meter.process(src, step.count, stride);
            // Overload is judged on the raw input, before any weighting, and one hit settles it
            // for the rest of the block.
            if (!ch.overloadInBlock) {
                for (std::size_t k = 0; k < step.count; ++k) {
                    if (std::abs(static_cast<double>(src[k * stride])) >= kOverload) {
                        ch.overloadInBlock = true;
                        break;
                    }
                }
            }
        }
        if (step.closes)
            closeChannelBlock(ch, step);
    }
}

void LevelMeter::closeChannelBlock(Channel& ch, const Step& step)
{
    // Warm-up blocks enter the histories but not the statistics, and are queued as not valid. The
    // number comes from the step, since blockCount does not move until every channel has finished.
    const bool warm = step.block < kWarmBlocks;
    const bool secondEnds = (step.block + 1) % 10 == 0;
    const std::size_t i = step.block % kBlockHistory;
    const MeterBlock b = ch.meter.takeBlock();
    const double s = b.samples == 0 ? 1.0 : static_cast<double>(b.samples);
    const bool ov = ch.overloadInBlock;
    ch.overloadInBlock = false;
    LevelBlock lb;
    if (ch.connected) {
        for (int w = 0; w < 3; ++w) {
            historySlot(ch.blockMeanSquare, i, kBlockHistory)[static_cast<std::size_t>(w)] = b.sumSquares[w] / s;
            historySlot(ch.fastDb, i, kBlockHistory)[static_cast<std::size_t>(w)] =
                static_cast<float>(meanSquareToDbfs(ch.meter.fast[w]));
            lb.meanSquare[w] = b.sumSquares[w] / s;
            lb.peak[w] = b.peak[w];
            lb.fastMax[w] = b.fastMax[w];
            lb.fastMin[w] = b.fastMin[w];
            lb.fastEnd[w] = ch.meter.fast[w];
        }
    } else {
        // Nothing was metered: no number may stand for this slot, in the log or elsewhere.
        lb = nanBlock();
    }
    lb.samples = b.samples;
    lb.overload = ov && !warm;
    lb.valid = !warm;
    ch.pending.push_back(lb);

    if (!warm && ch.connected) {
        if (ov) {
            ch.overloadSinceReset = true;
            // Stored one higher than the block number, so that 0 can mean no overload yet.
            ch.lastOverloadBlock = step.block + 1;
        }
        for (int w = 0; w < 3; ++w) {
            ch.energy[w] += b.sumSquares[w];
            ch.peak[w] = std::max(ch.peak[w], b.peak[w]);
            // The first block after a reset replaces the extremes instead of being compared with
            // them; otherwise the minimum would stick at the 0 left by the reset.
            ch.fastMax[w] = ch.hasData ? std::max(ch.fastMax[w], b.fastMax[w]) : b.fastMax[w];
            ch.fastMin[w] = ch.hasData ? std::min(ch.fastMin[w], b.fastMin[w]) : b.fastMin[w];
        }
        ch.hasData = true;
        ch.samples += static_cast<double>(b.samples);
    }

    for (int w = 0; w < 3; ++w) {
        // Ten blocks of equal length make a second, so a tenth of each mean square adds up to the
        // mean square of that second.
        ch.secondSum[w] += lb.meanSquare[w] / 10.0;
        ch.secondMax[w] = std::max(ch.secondMax[w], lb.fastMax[w]);
    }
    if (secondEnds) {
        const std::size_t j = step.second % kSecondHistory;
        for (int w = 0; w < 3; ++w) {
            historySlot(ch.leqSecond, j, kSecondHistory)[static_cast<std::size_t>(w)] =
                static_cast<float>(meanSquareToDbfs(ch.secondSum[w]));
            historySlot(ch.maxSecond, j, kSecondHistory)[static_cast<std::size_t>(w)] =
                static_cast<float>(meanSquareToDbfs(ch.secondMax[w]));
            ch.secondSum[w] = 0.0;
            ch.secondMax[w] = 0.0;
        }
    }
}

const LevelMeter::Channel* LevelMeter::channelAt(int channel) const
{
    if (channel < 0 || static_cast<std::size_t>(channel) >= channels.size())
        return nullptr;
    const Channel& ch = channels[static_cast<std::size_t>(channel)];
    return ch.connected ? &ch : nullptr;
}

double LevelMeter::value(int channel, const MeterQuery& q) const
{
    const Channel* ch = channelAt(channel);
    if (!ch || q.weighting < 0 || q.weighting > 2)
        return kNaN;
    const int w = q.weighting;
    switch (q.quantity) {
    case Fast:
        return blockCount > 0 ? meanSquareToDbfs(ch->meter.fast[w]) : kNaN;
    case Slow:
        return blockCount > 0 ? meanSquareToDbfs(ch->meter.slow[w]) : kNaN;
    case Peak:
        return ch->hasData ? peakToDbfs(ch->peak[w]) : kNaN;
    case Leq: {
        if (q.leqSeconds <= 0)
            return ch->samples > 0.0 ? meanSquareToDbfs(ch->energy[w] / ch->samples) : kNaN;
        // 60 s ask for 600 blocks. If only 250 have closed, the average covers those 25 s rather
        // than counting the rest as silence.
        const std::size_t want = q.leqSeconds <= 3600 ? static_cast<std::size_t>(q.leqSeconds) * 10 : kBlockHistory;
        const std::size_t n = std::min(blockCount, want);
        if (n == 0)
            return kNaN;
        double sum = 0.0;
        for (std::size_t a = 0; a < n; ++a)
            sum += ch->blockMeanSquare[(blockCount - a - 1) % kBlockHistory][static_cast<std::size_t>(w)];
        return meanSquareToDbfs(sum / static_cast<double>(n));
    }
    case Max:
        return ch->hasData ? meanSquareToDbfs(ch->fastMax[w]) : kNaN;
    case Min:
        return ch->hasData ? meanSquareToDbfs(ch->fastMin[w]) : kNaN;
    default:
        return kNaN;
    }
}

// Age 0 is the block closed last; after three blocks, ages 0 to 2 are readable and anything older
// gives NaN.
float LevelMeter::fastHistory(int channel, int w, std::size_t age) const
{
    const Channel* ch = channelAt(channel);
    if (!ch || w < 0 || w > 2 || age >= std::min(blockCount, kBlockHistory))
        return std::numeric_limits<float>::quiet_NaN();
    return ch->fastDb[(blockCount - age - 1) % kBlockHistory][static_cast<std::size_t>(w)];
}

float LevelMeter::leqSecondHistory(int channel, int w, std::size_t age) const
{
    const Channel* ch = channelAt(channel);
    if (!ch || w < 0 || w > 2 || age >= std::min(secondCount, kSecondHistory))
        return std::numeric_limits<float>::quiet_NaN();
    return ch->leqSecond[(secondCount - age - 1) % kSecondHistory][static_cast<std::size_t>(w)];
}

float LevelMeter::maxSecondHistory(int channel, int w, std::size_t age) const
{
    const Channel* ch = channelAt(channel);
    if (!ch || w < 0 || w > 2 || age >= std::min(secondCount, kSecondHistory))
        return std::numeric_limits<float>::quiet_NaN();
    return ch->maxSecond[(secondCount - age - 1) % kSecondHistory][static_cast<std::size_t>(w)];
}

bool LevelMeter::overloadedWithin(int channel, int blocks) const
{
    const Channel* ch = channelAt(channel);
    if (!ch || ch->lastOverloadBlock == 0)
        return false;
    const auto since = static_cast<long long>(blockCount) - static_cast<long long>(ch->lastOverloadBlock) + 1;
    return since < static_cast<long long>(blocks);
}

// Restarts only the values gathered since the last reset. Histories, filter states and
// lastOverloadBlock go on, and a block open at this moment later counts in full, including its
// samples from before the reset.
void LevelMeter::resetStatistics()
{
    statisticsBlocks = 0;
    for (Channel& ch : channels) {
        ch.samples = 0.0;
        for (int w = 0; w < 3; ++w)
            ch.energy[w] = ch.peak[w] = ch.fastMax[w] = ch.fastMin[w] = 0.0;
        ch.hasData = false;
        ch.overloadSinceReset = false;
    }
}

// The reference points into the channel, so its contents change with the next process() and it
// does not survive configure(). Unlike the other readers, this one also serves unconnected slots,
// whose blocks carry NaN levels.
const std::vector<LevelBlock>& LevelMeter::queuedBlocks(int channel) const
{
    static const std::vector<LevelBlock> none;
    if (channel < 0 || static_cast<std::size_t>(channel) >= channels.size())
        return none;
    return channels[static_cast<std::size_t>(channel)].pending;
}

} // namespace zv::analysis
