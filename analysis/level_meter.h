#pragma once

// Sound level meters: Z/A/C weighting filters, Fast and Slow time weighting,
// sample and true peak, 100 ms blocks with since-reset values and histories.
// Levels are in dB re a full-scale sine (mean square 0.5 reads 0 dB).

#include "analysis/bands.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zv::analysis {

class WorkerPool;

enum MeterQuantity : int {
    Fast = 0,
    Slow = 1,
    Peak = 2,
    Leq = 3,
    Max = 4, // highest Fast level
    Min = 5, // lowest Fast level
};

struct MeterQuery {
    int quantity = Fast;   // MeterQuantity
    int weighting = A;     // Weighting
    int leqSeconds = 0;    // Leq window; 0 or less: since the last reset
};

// 10 log10(2 x), -300 for x <= 1e-30.
double meanSquareToDbfs(double meanSquare);
// 20 log10(x) + 10 log10(2), -300 for x <= 1e-15.
double peakToDbfs(double peak);

struct BiquadSection {
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double z1 = 0.0, z2 = 0.0;
};

struct WeightingFilter {
    std::array<BiquadSection, 3> sections{};
    int count = 0; // sections in use; 0 passes the signal unchanged
    double gain = 1.0;
    double sampleRate = 48000.0;
};

// Z: no sections. A and C: bilinear high-pass sections and a matched-z double pole
// at 12194 Hz whose numerator is fitted to the weighting curve; 0 dB at 1 kHz.
void designWeightingFilter(WeightingFilter& filter, int weighting, double sampleRate);
// Magnitude of a filter's sections at f in dB, gain included.
double weightingFilterResponseDb(const WeightingFilter& filter, double f);

// Four-times oversampling interpolator: phases at 0.25, 0.5 and 0.75 of a sample
// after the sixth of twelve taps. Built once before main.
struct TruePeakFilter {
    double taps[3][12];
    double maxGain; // largest sum of absolute taps of a phase
};
const TruePeakFilter& truePeakFilter();

// One block's raw statistics, three values per field (Z, A, C).
struct MeterBlock {
    std::uint64_t samples = 0;
    double sumSquares[3] = {0, 0, 0};
    double peak[3] = {0, 0, 0}; // larger of sample and true peak, linear
    double fastMax[3] = {0, 0, 0};
    double slowMax[3] = {0, 0, 0};
    double fastMin[3] = {1.7976931348623157e308, 1.7976931348623157e308, 1.7976931348623157e308};
    double slowMin[3] = {1.7976931348623157e308, 1.7976931348623157e308, 1.7976931348623157e308};
};

// One input metered with Z, A and C at once.
class ChannelMeter {
public:
    ChannelMeter();

    void setSampleRate(double sampleRate);
    // Meters samples[k * stride], k = 0 .. count - 1.
    void process(const float* samples, std::size_t count, std::size_t stride);
    void reset();
    // The open block; a new one starts.
    MeterBlock takeBlock();

    double sampleRate = 48000.0;
    double fastCoef = 0.0;
    double slowCoef = 0.0;
    WeightingFilter filters[3];
    double fast[3] = {0, 0, 0}; // mean squares
    double slow[3] = {0, 0, 0};
    double history[3][12] = {};  // last weighted samples, circular
    int historyPos = 0;
    MeterBlock block;
};

// One input's closed 100 ms block, as the sound level log takes it.
struct LevelBlock {
    double meanSquare[3] = {0, 0, 0};
    double peak[3] = {0, 0, 0};
    double fastMax[3] = {0, 0, 0};
    double fastMin[3] = {0, 0, 0};
    double fastEnd[3] = {0, 0, 0}; // Fast mean square at the block's end
    std::uint64_t samples = 0;
    bool overload = false;
    bool valid = false; // false during the warm-up after configure
};

class LevelMeter {
public:
    static constexpr std::size_t kBlockHistory = 36000;  // one hour of 100 ms blocks
    static constexpr std::size_t kSecondHistory = 86400; // one day of seconds
    static constexpr std::size_t kWarmBlocks = 5;
    static constexpr double kOverload = 0.9995;

    struct Channel {
        ChannelMeter meter;
        double energy[3] = {0, 0, 0};
        double samples = 0.0;
        double peak[3] = {0, 0, 0};
        double fastMax[3] = {0, 0, 0};
        double fastMin[3] = {0, 0, 0};
        bool hasData = false;
        bool overloadSinceReset = false;
        std::uint64_t lastOverloadBlock = 0; // 1-based; 0 = none
        bool overloadInBlock = false;
        // Circular histories; each grows as it fills, to kBlockHistory or kSecondHistory.
        std::vector<std::array<double, 3>> blockMeanSquare; // kBlockHistory, circular
        std::vector<std::array<float, 3>> fastDb;           // kBlockHistory, circular
        std::vector<LevelBlock> pending;                    // closed during the last process call
        double secondSum[3] = {0, 0, 0};
        double secondMax[3] = {0, 0, 0};
        std::vector<std::array<float, 3>> leqSecond; // kSecondHistory, circular
        std::vector<std::array<float, 3>> maxSecond; // kSecondHistory, circular
        bool connected = false; // the slot's input index lies inside the frame
    };

    void configure(double sampleRate, const std::vector<int>& channelMap, int inputCount);
    // Returns the number of blocks closed.
    std::size_t process(const float* interleaved, std::size_t frames);

    // dB, or NaN when there is no value (also for a slot without an input).
    double value(int channel, const MeterQuery& query) const;
    float fastHistory(int channel, int weighting, std::size_t age) const;
    float leqSecondHistory(int channel, int weighting, std::size_t age) const;
    float maxSecondHistory(int channel, int weighting, std::size_t age) const;
    bool overloadedWithin(int channel, int blocks) const;
    void resetStatistics();

    std::size_t blocksSinceReset() const { return statisticsBlocks; }
    const std::vector<LevelBlock>& queuedBlocks(int channel) const;

    // Spreads the channels of every process call over the pool's threads (not
    // owned; it must outlive its use here; nullptr: all on the calling thread,
    // the default). Readings, histories and queued blocks stay the same.
    void setWorkerPool(WorkerPool* pool);

    double sampleRate = 48000.0;
    std::vector<int> channelMap;
    int inputCount = 0;
    std::size_t blockSamples = 4800;
    std::size_t inBlock = 0;
    std::vector<Channel> channels;
    std::size_t blockCount = 0;
    std::size_t statisticsBlocks = 0;
    std::size_t secondCount = 0;

private:
    // A stretch of one process call inside one block, and the block it may close.
    struct Step {
        std::size_t start = 0, count = 0;
        bool closes = false;
        std::size_t block = 0;  // blockCount when it closes
        std::size_t second = 0; // secondCount then
    };
    void processChannel(Channel& ch, std::size_t slot, const float* interleaved);
    void closeChannelBlock(Channel& ch, const Step& step);
    const Channel* channelAt(int channel) const;

    WorkerPool* pool_ = nullptr;
    std::vector<Step> steps_;
};

} // namespace zv::analysis
