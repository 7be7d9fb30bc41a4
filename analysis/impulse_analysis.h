#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace zv::analysis {

struct DecayFit {
    double seconds = 0.0;         // extrapolated to 60 dB; 0 when no fit
    double r = 0.0;               // |correlation| of the fitted line
    bool valid = false;
    bool limitedByFilter = false; // shorter than twice the band filter's own decay
};

struct DecayCurve {
    double sampleRate = 48000.0;
    std::size_t start = 0; // onset, in samples of the analysed response
    std::size_t end = 0;   // truncation point (exclusive)
    double noiseDb = 0.0;  // background noise re the strongest 10 ms block
    double dynamicRange = 0.0;
    double totalEnergy = 0.0;     // start..end plus the tail compensation
    std::vector<float> decayDb;   // 1 ms steps from start, re totalEnergy
    std::vector<float> energyDb;  // 1 ms block mean squares re the largest block
};

struct BandDecay {
    double centre = 0.0;
    double lower = 0.0;
    double upper = 0.0;
    DecayFit edt;
    DecayFit t20;
    DecayFit t30;
    // NaN when the usable decay (up to the truncation point) ends before 50 or
    // 80 ms: the late energy is then not known.
    double c50 = 0.0;
    double c80 = 0.0;
    double d50 = 0.0; // fraction 0..1
    double dynamicRange = 0.0;
    DecayCurve curve;
};

struct ImpulseAnalysis {
    std::vector<BandDecay> bands;
    BandDecay broadband;
    double directToReverberant = 0.0; // dB
    double sti = -1.0;
    double stipa = -1.0;
    std::vector<double> mti; // seven octaves 125 Hz .. 8 kHz, from the full STI
};

struct FilterDecay {
    double edt = 0.0;
    double t20 = 0.0;
    double t30 = 0.0;
    std::size_t preRingSamples = 0;
};

struct LineFit {
    double slope = 0.0;
    double intercept = 0.0;
    double r = 0.0;
};

// Asked between the steps of an analysis (each band, the broadband values, the
// speech index) with the steps done and the steps in all, so a long analysis
// can show progress and be stopped. Returning false stops it: the result is
// then incomplete and is to be dropped.
using AnalysisHook = std::function<bool(int done, int total)>;

// All functions are pure: analyses of several responses may run at once.

// bands: (lower, upper) edges in Hz; bands outside 0 < lower < upper <= 0.475 fs are left out.
ImpulseAnalysis analyseImpulse(const std::vector<float>& response, double sampleRate,
                               const std::vector<std::pair<double, double>>& bands, const AnalysisHook& hook = {});
// fraction 3: one-third octaves 50 Hz .. 10 kHz; anything else: octaves 63 Hz .. 8 kHz.
ImpulseAnalysis analyseImpulseStandard(const std::vector<float>& response, double sampleRate, int fraction,
                                       const AnalysisHook& hook = {});

// Zero-phase band filter with sine-squared edges over a quarter of the band width.
std::vector<float> bandFilter(const std::vector<float>& signal, double sampleRate, double lowerHz, double upperHz);
// First sample within 20 dB of the strongest one.
std::size_t impulseOnset(const std::vector<float>& response);

BandDecay analyseBand(const std::vector<float>& signal, double sampleRate, std::size_t onset, double centre,
                      double preOnsetEnergy);
DecayCurve schroederDecay(const std::vector<float>& signal, double sampleRate, std::size_t onset);
DecayFit fitDecay(const DecayCurve& curve, double startDb, double endDb);
LineFit linearFit(const std::vector<double>& x, const std::vector<double>& y);
FilterDecay filterDecay(double sampleRate, double lowerHz, double upperHz);

} // namespace zv::analysis
