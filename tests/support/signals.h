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

} // namespace zv::test
