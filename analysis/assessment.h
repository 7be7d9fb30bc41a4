#pragma once

#include "analysis/impulse_analysis.h"

#include <limits>
#include <utility>
#include <vector>

namespace zv::analysis {

// The numbers behind the plain-word assessments. A level point is (Hz, dB); a
// level is usable when finite and above -250 dB; NaN marks a value not computed.

struct TransferPoint {
    double frequency = 0.0;
    double magnitudeDb = 0.0;
    double phaseDeg = 0.0;
    double coherence = 0.0;
};

struct LevelDeviation {
    double frequency = 0.0;
    double deviation = 0.0;
};

struct SpectrumAssessment {
    double reference = std::numeric_limits<double>::quiet_NaN();
    double maxDeviation = std::numeric_limits<double>::quiet_NaN();
    double minDeviation = std::numeric_limits<double>::quiet_NaN();
    double firstHz = 0.0;
    double lastHz = 0.0;
    double lowHz = 0.0;
    double highHz = 0.0;
    bool lowIsFirst = false;
    bool highIsLast = false;
    std::vector<LevelDeviation> peaks;
    std::vector<LevelDeviation> dips;
};

struct ImpulseAssessment {
    // Audio was lost while the response was recorded; the response itself cannot
    // tell, so the caller sets it from the dropouts it counted.
    bool audioLost = false;
    double dynamicRange = 0.0;
    int unreliableCount = 0;
    int filterLimitedBands = 0;
    int reverbSource = 0; // 0 none, 1 T30 500/1k, 2 T20 500/1k, 3 broadband T30, 4 broadband T20
    double reverbTime = 0.0;
    int reverbClass = 0;
    double bassRatio = std::numeric_limits<double>::quiet_NaN();
    double lowLongest = std::numeric_limits<double>::quiet_NaN();
    double lowLongestHz = 0.0;
    double curvature = std::numeric_limits<double>::quiet_NaN();
    double curvatureHz = 0.0;
    double broadbandCurvature = std::numeric_limits<double>::quiet_NaN();
    bool bassCurved = false;
    double edtRatio = std::numeric_limits<double>::quiet_NaN();
    double directToReverberant = std::numeric_limits<double>::quiet_NaN();
    double sti = -1.0;
    int stiClass = 0;
    double d50 = std::numeric_limits<double>::quiet_NaN();
};

struct SpectrumComparison {
    double overallSpread = std::numeric_limits<double>::quiet_NaN();
    double medianBandSpread = std::numeric_limits<double>::quiet_NaN();
    double maxBandSpread = std::numeric_limits<double>::quiet_NaN();
    double maxSpreadHz = 0.0;
};

struct TransferDeviation {
    double frequency = 0.0;
    double deviation = 0.0;
    double coherence = 0.0;
    bool cancellation = false; // dips only: the coherence falls there
};

struct TransferAssessment {
    double coherenceMedian = std::numeric_limits<double>::quiet_NaN();
    double coherenceLow = std::numeric_limits<double>::quiet_NaN();
    double coherenceHigh = std::numeric_limits<double>::quiet_NaN();
    double reliableLowHz = 0.0;
    double reliableHighHz = 0.0;
    bool delayValid = false;
    double phaseFromHz = 0.0;
    double phaseToHz = 0.0;
    double delayMs = 0.0; // positive: the sound arrives later than the delay set
    double phaseChange = 0.0;
    double meanPhase = 0.0;
    bool phaseFlat = false;
    bool polarityInverted = false;
    double levelMedian = std::numeric_limits<double>::quiet_NaN();
    double maxDeviation = std::numeric_limits<double>::quiet_NaN();
    double minDeviation = std::numeric_limits<double>::quiet_NaN();
    double firstHz = 0.0;
    double lastHz = 0.0;
    std::vector<TransferDeviation> peaks;
    std::vector<TransferDeviation> dips;
};

struct NarrowPeak {
    double bandHz = 0.0;
    double peakHz = 0.0;
    double prominence = 0.0; // dB above the higher neighbouring band
    bool mains = false;      // peakHz is a multiple of 50 or 60 Hz
};

SpectrumAssessment assessSpectrum(const std::vector<std::pair<double, double>>& bandLevels, double tiltDbPerOctave);
ImpulseAssessment assessImpulse(const ImpulseAnalysis& analysis);
SpectrumComparison compareSpectra(const std::vector<std::vector<std::pair<double, double>>>& spectra);
TransferAssessment assessTransfer(const std::vector<TransferPoint>& fine, const std::vector<TransferPoint>& bands);
// Octave band levels in dB SPL; -1 when fewer than five bands can be rated.
int noiseRating(const std::vector<std::pair<double, double>>& octaveLevels);
std::vector<NarrowPeak> findNarrowPeaks(const std::vector<std::pair<double, double>>& thirdOctaveLevels, const std::vector<std::pair<double, double>>& fineSpectrum);
double medianIgnoringNan(std::vector<double> values);
double medianCoherence(const std::vector<TransferPoint>& points, double fromHz, double toHz);

} // namespace zv::analysis
