#pragma once

// Windowed, averaged power spectra of one or more interleaved inputs.

#include "analysis/fft.h"

#include <complex>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace zv::analysis {

class WorkerPool;

enum AveragingMode : int {
    None = 0,        // newest frame only
    Exponential = 1, // time constant in seconds
    Moving = 2,      // mean of the last N frames
    Cumulative = 3,  // mean of every frame since the last reset
};

struct SpectrumSettings {
    double sampleRate = 48000.0;
    std::size_t fftSize = 16384; // raised to 64 when smaller
    std::size_t hop = 960;       // 0 means fftSize / 2
    int window = 0;              // WindowType
    int averaging = 1;           // AveragingMode
    double averagingValue = 1.0; // seconds (exponential) or frames (moving)
};

// Averages frames of `size` values; shared by the spectra and the cross-spectra.
struct SpectrumAverager {
    int mode = 0;
    double alpha = 1.0;
    std::size_t movingCount = 1;
    std::size_t size = 0;
    std::size_t frames = 0;
    std::vector<float> result;
    std::vector<double> sums;            // modes 2 and 3
    std::vector<std::vector<float>> ring; // mode 2: the last movingCount frames
    std::size_t ringPos = 0;             // oldest frame in ring

    // value: time constant in s (mode 1) or frame count (mode 2); dt: seconds per frame.
    void configure(int mode, double value, double dt, std::size_t size);
    void push(const float* frame);
    void reset();
};

// One input: a sliding window of the last N samples, transformed every hop samples.
struct SpectrumAnalyzer {
    SpectrumSettings settings; // as applied: N raised, hop filled in
    std::unique_ptr<zv::dsp::RealFft> fft;
    std::vector<float> window;
    double windowSum = 0.0;
    double windowSumSquares = 0.0;
    std::vector<float> ring;
    std::size_t writePos = 0;
    std::size_t filled = 0;
    std::size_t sinceFrame = 0;
    std::vector<float> frame;
    std::vector<std::complex<float>> bins;
    std::vector<float> power; // |X|^2 of the newest frame
    SpectrumAverager averager;

    explicit SpectrumAnalyzer(const SpectrumSettings& s = SpectrumSettings());
    // A new one of `shape`'s settings, empty, its window copied rather than made again.
    static SpectrumAnalyzer sameAs(const SpectrumAnalyzer& shape);

    // Returns the number of frames computed; onFrame (may be empty) gets each raw frame.
    std::size_t push(const float* samples, std::size_t count,
                     const std::function<void(const std::vector<float>& power)>& onFrame);
    // The same for samples[k x stride]: one channel of an interleaved block.
    std::size_t pushStrided(const float* samples, std::size_t count, std::size_t stride,
                            const std::function<void(const std::vector<float>& power)>& onFrame);

    // Factor that turns an |X|^2 value of `bin` into the mean square in that bin.
    double powerScale(std::size_t bin) const;
    // Reads a raw |X|^2 as the amplitude of a sine centred on the bin, in dB
    // (a full-scale sine reads 0 dB); -300 for nothing.
    double binDb(double rawPower) const;

private:
    struct Unset {};
    explicit SpectrumAnalyzer(Unset) {}
    void configure(const SpectrumSettings& s, const SpectrumAnalyzer* shape = nullptr);
};

class MultiSpectrum {
public:
    void configure(const SpectrumSettings& settings, const std::vector<int>& channelMap, int inputCount);

    // Returns the frames computed by slot 0 (0 when slot 0 watches no existing input).
    std::size_t pushInterleaved(const float* data, std::size_t frames,
                                const std::function<void(int slot, const std::vector<float>& power)>& onFrame);

    // Averaged mean-square power per bin of a slot; correction (empty or one power
    // factor per bin) multiplies each bin. Zeros before the first frame.
    void spectrum(int slot, const std::vector<double>& correction, std::vector<double>& out) const;

    // Restarts the averages; the input rings and the hop phase are kept.
    void reset();

    // Spreads the slots of every push over the pool's threads (not owned; it must
    // outlive its use here; nullptr: every slot on the calling thread, the
    // default). The numbers, the return value and the calls of onFrame (on the
    // calling thread, slot by slot, frame by frame) stay the same; onFrame is
    // called once every slot has taken the whole block.
    void setWorkerPool(WorkerPool* pool);
    WorkerPool* workerPool() const { return pool_; }

    SpectrumSettings settings;
    std::vector<int> channelMap;
    int inputCount = 0;
    std::vector<SpectrumAnalyzer> analyzers; // one per map entry, for reading

private:
    std::vector<float> scratch; // no longer filled: every slot reads its channel from the block itself
    WorkerPool* pool_ = nullptr;
    std::vector<std::size_t> slotMade_;        // frames of each slot in a pooled push
    std::vector<std::vector<float>> slotKept_; // their powers, while onFrame waits
};

} // namespace zv::analysis
