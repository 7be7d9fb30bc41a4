#pragma once

// Dual-channel transfer function: averaged auto- and cross-spectra of the
// reference and a measurement microphone, H = Gxy / Gxx with its coherence,
// smoothed onto a logarithmic frequency grid.

#include "analysis/bands.h"
#include "analysis/delay_finder.h"
#include "analysis/fft.h"
#include "analysis/spectrum.h"

#include <complex>
#include <cstddef>
#include <vector>

namespace zv::analysis {

class WorkerPool;

struct TransferSettings {
    double sampleRate = 48000.0;
    std::size_t fftSize = 16384; // frame length N
    std::size_t hop = 4096;      // 0 means N / 4; kept within 1 .. N
    int window = 0;              // WindowType
    int averaging = 1;           // AveragingMode
    double averagingValue = 1.0; // seconds or frames
};

struct CrossSpectra {
    std::vector<double> gxx; // |X|^2 of the reference, averaged
    std::vector<double> gyy; // |Y|^2 of the measurement
    std::vector<std::complex<double>> gxy; // conj(X) Y
    double binHz = 0.0;
    std::size_t frames = 0;
};

struct TransferCurve {
    std::vector<float> frequency;
    std::vector<float> magnitudeDb;
    std::vector<float> phaseDeg;
    std::vector<float> coherence;
};

class TransferEngine {
public:
    // Throws std::invalid_argument "FFT size must be >= 2" for fftSize < 2.
    explicit TransferEngine(const TransferSettings& settings);

    // Returns the number of frames computed.
    std::size_t push(const float* reference, const float* measurement, std::size_t n);
    // The same for samples reference[k x stride] and measurement[k x stride]:
    // two channels of an interleaved block, without copying them out first.
    std::size_t pushStrided(const float* reference, const float* measurement, std::size_t n, std::size_t stride);
    // Measurement sample t is paired with reference sample t - samples. A change
    // drops the buffered samples and restarts the average.
    void setReferenceDelay(std::size_t samples);
    void resetAverage();
    void crossSpectra(CrossSpectra& out) const;

    TransferSettings settings; // as applied
    zv::dsp::RealFft fft;
    std::vector<float> window;
    SpectrumAverager averager; // four blocks of N/2 + 1: Gxx, Gyy, Re Gxy, Im Gxy
    std::size_t referenceDelay = 0;
    std::vector<float> referenceFifo;
    std::vector<float> measurementFifo;
    std::vector<float> referenceFrame, measurementFrame;
    std::vector<float> frameValues;
    std::vector<std::complex<float>> referenceBins, measurementBins;

private:
    void configure();
    std::size_t takeFrames();
};

// One microphone's share of a tick's interleaved block: its engine and the two
// inputs it pairs.
struct TransferFeed {
    TransferEngine* engine = nullptr; // not owned
    int referenceInput = 0;
    int measurementInput = 0;
    std::size_t frames = 0; // out: frames the engine computed from the block
};

// Pushes the block into every feed's engine, spread over the pool's threads when
// one is given (nullptr: one after the other on this thread); a feed without an
// engine or with an input outside the frame takes nothing; an engine appears in
// one feed at most. Every engine ends as it would after its own push. The curves
// of several microphones can go over the same pool with WorkerPool::run: the
// curve functions keep per-thread buffers.
void pushTransferFeeds(std::vector<TransferFeed>& feeds, const float* interleaved, std::size_t frames,
                       int inputCount, WorkerPool* pool = nullptr);

// One microphone's share of a block whose reference is already picked out: its
// engine and the delay finder that follows it.
struct TrackedFeed {
    TransferEngine* engine = nullptr; // not owned
    DelayFinder* finder = nullptr;    // not owned; may be null
    int measurementInput = 0;
    std::size_t frames = 0;           // out: frames the engine computed
    double sumSquares = 0.0;          // out: of the measurement's samples in the block
    std::vector<float> samples;       // the measurement picked out, kept for the next block
};

// Per feed: the measurement picked out of the block and pushed with the
// reference into the engine and the finder. A feed without an engine or with an
// input outside the frame takes nothing. Spread over the pool's threads when one
// is given; every engine and finder ends as after its own serial push.
void pushTrackedFeeds(std::vector<TrackedFeed>& feeds, const float* reference, const float* interleaved,
                      std::size_t frames, int inputCount, WorkerPool* pool = nullptr);

// H and coherence per bin of the spectra, then smoothTransferCurve.
void computeTransferCurve(const CrossSpectra& spectra, const BandSmoother& smoother, TransferCurve& out);
// Smooths the power of h for the magnitude and h itself for the phase; h and
// coherence hold at least the smoother's bin count of values.
void smoothTransferCurve(const std::vector<std::complex<double>>& h, const std::vector<double>& coherence,
                         const BandSmoother& smoother, TransferCurve& out);

} // namespace zv::analysis
