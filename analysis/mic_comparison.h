#pragma once

#include <complex>
#include <functional>
#include <vector>

namespace zv::analysis {

// One take: a transfer function from DC to the Nyquist bin (FFT size 2(n - 1)).
struct MeasuredResponse {
    std::vector<std::complex<double>> h;
    std::vector<double> coherence; // per bin, may be empty
    double binHz = 0.0;
};

struct MicComparison {
    std::vector<double> frequencyHz;
    std::vector<double> db;        // tested re reference, 0 dB at 1 kHz; NaN without data
    std::vector<double> spreadDb;  // standard deviation between takes
    std::vector<bool> coherenceOk; // false where a take's coherence fell below 0.6
    double lowestReliableHz = 0.0; // below this the result is not time-gated
    double maxSpreadDb = 0.0;      // largest spread 100 Hz .. 10 kHz where coherence is ok
};

// windowSeconds 0: no time gate. referenceCorrection (may be empty) gives the
// reference microphone's own correction in dB at a frequency.
MicComparison compareMicResponses(const std::vector<MeasuredResponse>& referenceTakes,
                                  const std::vector<MeasuredResponse>& testedTakes, double windowSeconds,
                                  const std::vector<double>& grid, int bandsPerOctave,
                                  const std::function<double(double)>& referenceCorrection);

std::vector<double> smoothFractionalOctave(const std::vector<double>& levelsDb, double binHz,
                                           const std::vector<double>& grid, int bandsPerOctave);
std::vector<double> responseDb(const MeasuredResponse& take, double windowSeconds);
std::vector<double> gridResponse(const MeasuredResponse& take, double windowSeconds, const std::vector<double>& grid,
                                 int bandsPerOctave, std::vector<double>* gridCoherence);

} // namespace zv::analysis
