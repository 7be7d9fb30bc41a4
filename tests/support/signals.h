#pragma once

// Test signals shared by the analysis tests.

#include <cmath>
#include <cstddef>
#include <numbers>
#include <random>
#include <vector>

namespace zv::test {

// Gaussian noise, repeatable for a seed.
inline std::vector<float> noise(std::size_t n, unsigned seed, float sigma = 1.0f)
{
    std::mt19937 gen(seed);
    std::normal_distribution<float> d(0.0f, sigma);
    std::vector<float> x(n);
    for (auto& v : x)
        v = d(gen);
    return x;
}

// A sine computed in double precision.
inline std::vector<float> sine(std::size_t n, double freq, double fs, double amp = 1.0, double phase = 0.0)
{
    std::vector<float> x(n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = static_cast<float>(amp * std::sin(2.0 * std::numbers::pi * freq * static_cast<double>(i) / fs + phase));
    return x;
}

// Pink noise of unit RMS: white noise through the usual refined filter of
// six one-pole sections, repeatable for a seed.
inline std::vector<float> pinkNoise(std::size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::normal_distribution<double> d(0.0, 1.0);
    double b[7] = {};
    std::vector<double> y(n);
    double energy = 0.0;
    for (std::size_t i = 0; i < n + 4800; ++i) { // the first 0.1 s settles the filter
        const double w = d(gen);
        b[0] = 0.99886 * b[0] + w * 0.0555179;
        b[1] = 0.99332 * b[1] + w * 0.0750759;
        b[2] = 0.96900 * b[2] + w * 0.1538520;
        b[3] = 0.86650 * b[3] + w * 0.3104856;
        b[4] = 0.55000 * b[4] + w * 0.5329522;
        b[5] = -0.7616 * b[5] - w * 0.0168980;
        const double v = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + w * 0.5362;
        b[6] = w * 0.115926;
        if (i >= 4800) {
            y[i - 4800] = v;
            energy += v * v;
        }
    }
    const double scale = n ? std::sqrt(static_cast<double>(n) / energy) : 1.0;
    std::vector<float> x(n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = static_cast<float>(y[i] * scale);
    return x;
}

// Something like music, of unit RMS: chords of harmonic tones that change
// every 0.2 to 0.5 s over a bass line, with struck attacks and decays, and a
// drum-like noise hit every quarter second; most energy below 2 kHz, little
// above 8 kHz, and gaps between the partials.
inline std::vector<float> musicLike(std::size_t n, double rate, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> step(0, 6);
    std::uniform_real_distribution<double> length(0.2, 0.5);
    std::normal_distribution<double> white(0.0, 1.0);
    const int scale[] = {0, 2, 4, 5, 7, 9, 11};
    std::vector<double> y(n, 0.0);
    const double twoPi = 2.0 * std::numbers::pi;
    // Chords: three notes of the scale around A3 to A4 plus a bass note.
    for (std::size_t start = 0; start < n;) {
        const auto len = static_cast<std::size_t>(length(gen) * rate);
        const int root = scale[step(gen)];
        const double notes[] = {220.0 * std::pow(2.0, root / 12.0), 220.0 * std::pow(2.0, (root + 4) / 12.0),
                                220.0 * std::pow(2.0, (root + 7) / 12.0), 55.0 * std::pow(2.0, root / 12.0)};
        for (const double f0 : notes) {
            for (int k = 1; k <= 12; ++k) {
                const double f = f0 * k;
                if (f > 0.45 * rate)
                    break;
                const double amp = 1.0 / (k * k) * (f0 < 100 ? 2.0 : 1.0);
                const double phase = twoPi * (k * 0.37 + f0 * 0.01);
                for (std::size_t i = start; i < std::min(n, start + len); ++i) {
                    const double t = static_cast<double>(i - start) / rate;
                    const double envelope = std::min(1.0, t / 0.01) * std::exp(-t * (1.5 + 0.4 * k));
                    y[i] += amp * envelope * std::sin(twoPi * f * t + phase);
                }
            }
        }
        start += len;
    }
    // Drum hits: noise through a one-pole low-pass, decaying over 40 ms.
    const auto beat = static_cast<std::size_t>(0.25 * rate);
    double low = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i % beat) / rate;
        low += 0.3 * (white(gen) - low);
        y[i] += 0.6 * low * std::exp(-t / 0.04);
    }
    double energy = 0.0;
    for (const double v : y)
        energy += v * v;
    const double scaleBy = n ? std::sqrt(static_cast<double>(n) / energy) : 1.0;
    std::vector<float> x(n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = static_cast<float>(y[i] * scaleBy);
    return x;
}

} // namespace zv::test
