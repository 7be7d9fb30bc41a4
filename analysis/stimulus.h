#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zv::analysis {

// What the impulse-response measurement plays.
struct StimulusSettings {
    double sampleRate = 48000.0;
    double startHz = 20.0;
    double endHz = 20000.0;
    double seconds = 5.0;
    double fadeIn = 0.05;
    double fadeOut = 0.01;
};

// Time slices of the waterfall: band-smoothed spectra of successive windows.
struct Waterfall {
    std::vector<double> frequencies;        // 48 points per octave
    std::vector<double> times;              // slice start, seconds from the start sample
    std::vector<std::vector<float>> levels; // dB re the strongest band of the first slice
};

// All four functions are pure and may run in any thread.

// Exponential sine sweep, amplitude 1, with raised-cosine fades.
std::vector<float> makeSweep(const StimulusSettings& s);

// Seeded pink noise, band-limited to [startHz, endHz] with half-octave skirts;
// peak 1 before the fades. The same settings and seed give the same samples.
std::vector<float> makeNoiseStimulus(const StimulusSettings& s, std::uint32_t seed);

// Impulse response of a recording against its reference by regularised spectral
// division, band-limited to [lowHz, highHz]. Returns `length` samples (fewer only
// when the FFT is shorter). A silent reference, or samples that are not finite,
// give all zeros.
std::vector<float> deconvolve(const std::vector<float>& reference, const std::vector<float>& recording,
                              double sampleRate, double lowHz, double highHz, std::size_t length);

// Slice j starts j x span / (count - 1) seconds after startSample. Its window
// rises over about a millisecond before that start and falls as a half cosine
// over the window length after it, so the first slice holds the direct sound
// whole. Levels are band means over 1/bandsPerOctave octave on a 1/48-octave grid.
Waterfall impulseSpectrum(const std::vector<float>& impulse, double sampleRate, std::size_t startSample,
                          double spanSeconds, int sliceCount, double windowSeconds, int bandsPerOctave,
                          double startHz, double endHz);

} // namespace zv::analysis
