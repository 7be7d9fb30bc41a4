#pragma once

// Frequency-axis tools: A/C/Z weighting curves, base-ten fractional-octave bands
// with their nominal labels, bands over FFT bins, fractional-octave smoothing and
// the logarithmic frequency grid.

#include <cstddef>
#include <string>
#include <vector>

namespace zv::analysis {

enum Weighting : int {
    Z = 0,
    A = 1,
    C = 2, // also every other value in weightingDb
};

// Gain of a weighting curve in dB (A and C are 0 dB at 1 kHz); -200 for f <= 0 except Z.
double weightingDb(int weighting, double frequency);
// Unnormalised linear A-weighting magnitude.
double aWeightingGain(double frequency);

struct Band {
    double centre = 0.0;
    double lower = 0.0;
    double upper = 0.0;
};

// Base-ten bands (G = 10^0.3) of 1/bandsPerOctave octave whose upper edge reaches
// fmin and whose centre does not pass fmax. bandsPerOctave >= 1, fmin > 0.
std::vector<Band> octaveBands(int bandsPerOctave, double fmin, double fmax);

// Nominal value of a frequency from the series 1, 1.25, 1.6 ... 8, 10 per decade,
// and its label ("31.5", "1k", "12.5k").
double nominalFrequency(double frequency);
std::string frequencyLabel(double frequency);

struct BinWeight {
    std::size_t bin = 0;
    float weight = 0.0f; // part of the bin's width inside the band, 0 .. 1
};

struct BandSet {
    std::vector<Band> bands;
    std::vector<std::vector<BinWeight>> binWeights;
    std::vector<float> usable; // 1 when wide enough to show, else 0

    // minBins: the analysis window's noise bandwidth in bins.
    void configure(const std::vector<Band>& bands, std::size_t binCount, double binHz, double minBins);
    // powerPerBin: mean square per bin; out: one level per band in dB (full-scale sine 0 dB).
    void levels(const std::vector<double>& powerPerBin, std::vector<float>& out) const;
};

struct SmoothingEdge {
    double lower = 0.0; // in bins
    double upper = 0.0;
    bool single = false; // narrower than a bin: read by interpolation
};

struct BandSmoother {
    std::size_t binCount = 0;
    std::vector<double> centres;
    std::vector<SmoothingEdge> edges;
    std::vector<double> prefix; // binCount + 1 running sums

    // Bands of 1/bandsPerOctave octave (base two) around each centre; 0 or less interpolates.
    void configure(std::size_t binCount, double binHz, const std::vector<double>& centres, int bandsPerOctave);
    // perBin: binCount values; out: one value per centre.
    void apply(const double* perBin, double* out);
};

// fmin x 2^(i / pointsPerOctave) up to fmax; empty for unusable arguments.
std::vector<double> logFrequencyGrid(double fmin, double fmax, int pointsPerOctave);

} // namespace zv::analysis
