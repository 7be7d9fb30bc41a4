/*
 * Checks the real FFT and the window functions against small exact cases and against numpy and
 * scipy, run through pythonRef. Neither direction of the transform scales its result, so forward
 * followed by inverse gives n times the input, and the tests multiply or divide by n to compare.
 * The Python snippets find their input in x and write float64 values to the file named by
 * sys.argv[2], which come back as doubles.
 */
#include "analysis/fft.h"
#include "support/pyref.h"
#include "support/signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <thread>

using zv::dsp::RealFft;
using zv::analysis::makeWindow;
using zv::analysis::windowEnbw;

TEST(RealFft, RefusesLengthsBelowTwo)
{
    for (std::size_t n : {0u, 1u}) {
        try {
            RealFft f(n);
            FAIL() << "accepted n=" << n;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "FFT size must be >= 2");
        }
    }
    EXPECT_NO_THROW(RealFft(2));
}

TEST(RealFft, ConstantSignalUnnormalisedBothWays)
{
    RealFft f(8);
    std::vector<float> x(8, 1.0f);
    std::vector<std::complex<float>> X(5);
    f.forward(x.data(), X.data());
    // Eight ones add up to 8 in bin 0 and cancel in the others. The inverse then returns 8 per
    // sample, not 1, because it does not divide by n.
    EXPECT_FLOAT_EQ(X[0].real(), 8.0f);
    for (int k = 1; k <= 4; ++k)
        EXPECT_NEAR(std::abs(X[k]), 0.0f, 1e-6f);
    std::vector<float> y(8);
    f.inverse(X.data(), y.data());
    for (float v : y)
        EXPECT_NEAR(v, 8.0f, 1e-5f);
}

TEST(RealFft, OddLengthRoundTripsAndKeepsInputOfInverse)
{
    RealFft f(9);
    // An odd length has no Nyquist bin: 9 / 2 + 1 = 5 bins, the same number as for length 8.
    EXPECT_EQ(f.bins(), 5u);
    auto x = zv::test::noise(9, 3);
    std::vector<std::complex<float>> X(5);
    f.forward(x.data(), X.data());
    // Inverse real transforms may use their input as scratch space, so the spectrum is compared
    // with a copy taken before the call.
    const auto copy = X;
    std::vector<float> y(9);
    f.inverse(X.data(), y.data());
    EXPECT_EQ(X, copy);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(y[i], 9.0f * x[i], 1e-4f);
}

TEST(RealFft, InverseIgnoresImaginaryPartsOfDcAndNyquist)
{
    RealFft f(8);
    std::vector<std::complex<float>> X(5, {0.0f, 0.0f});
    // For a real signal of even length the first and last bins are purely real. The 5 and 7 put
    // there must have no effect, leaving the constant 8.
    X[0] = {8.0f, 5.0f};
    X[4] = {0.0f, 7.0f};
    std::vector<float> y(8);
    f.inverse(X.data(), y.data());
    for (float v : y)
        EXPECT_NEAR(v, 8.0f, 1e-5f);
}

class RealFftVsNumpy : public ::testing::TestWithParam<std::size_t> {};

TEST_P(RealFftVsNumpy, ForwardMatchesRfft)
{
    const std::size_t n = GetParam();
    const auto x = zv::test::noise(n, static_cast<unsigned>(n));
    // Widening float to double is exact, so numpy transforms the very same values.
    const std::vector<double> xd(x.begin(), x.end());
    const auto ref = zv::test::pythonRef(
        "X = np.fft.rfft(x)\nnp.stack([X.real, X.imag], axis=1).astype(np.float64).tofile(sys.argv[2])", xd);
    RealFft f(n);
    std::vector<std::complex<float>> X(f.bins());
    f.forward(x.data(), X.data());
    ASSERT_EQ(ref.size(), 2 * f.bins());
    double maxRef = 0.0, maxErr = 0.0;
    for (std::size_t k = 0; k < f.bins(); ++k) {
        const std::complex<double> r(ref[2 * k], ref[2 * k + 1]);
        maxRef = std::max(maxRef, std::abs(r));
        maxErr = std::max(maxErr, std::abs(std::complex<double>(X[k]) - r));
    }
    // The error is measured against the largest bin, since a bin close to zero would turn ordinary
    // rounding into a huge relative error.
    EXPECT_LT(maxErr / maxRef, 2e-5) << "n=" << n;

    // Inverse against numpy's irfft (which divides by n).
    std::vector<double> spec;
    // The inverse gets the spectrum computed here, not numpy's, so both inverses start from the
    // same values and forward errors do not count again.
    for (auto c : X) {
        spec.push_back(c.real());
        spec.push_back(c.imag());
    }
    // The length must be passed to irfft, as 5 bins could mean 8 or 9 samples. The factor n undoes
    // numpy's own division.
    const auto back = zv::test::pythonRef(
        "X = x[0::2] + 1j * x[1::2]\n"
        "(np.fft.irfft(X, n=" + std::to_string(n) + ") * " + std::to_string(n) + ").astype(np.float64).tofile(sys.argv[2])",
        spec);
    std::vector<float> y(n);
    f.inverse(X.data(), y.data());
    ASSERT_EQ(back.size(), n);
    double maxY = 0.0, errY = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        maxY = std::max(maxY, std::abs(back[i]));
        errY = std::max(errY, std::abs(y[i] - back[i]));
    }
    EXPECT_LT(errY / maxY, 2e-5) << "n=" << n;
}

// Covers the shortest length accepted, an odd one, the prime 1009 and powers of two.
INSTANTIATE_TEST_SUITE_P(Lengths, RealFftVsNumpy, ::testing::Values(2u, 8u, 9u, 1009u, 16384u));

TEST(RealFft, TwoThreadsTransformAtOnce)
{
    // Both threads also ask for new lengths, so plans are made while others execute.
    auto work = [](unsigned seed, bool* ok) {
        *ok = true;
        for (std::size_t n : {4096u, 4095u, 12000u, 777u, 65536u}) {
            RealFft f(n);
            auto x = zv::test::noise(n, seed + static_cast<unsigned>(n));
            std::vector<std::complex<float>> X(f.bins());
            std::vector<float> y(n);
            for (int rep = 0; rep < 5; ++rep) {
                f.forward(x.data(), X.data());
                f.inverse(X.data(), y.data());
                for (std::size_t i = 0; i < n; ++i)
                    if (std::abs(y[i] / static_cast<float>(n) - x[i]) > 1e-3f)
                        *ok = false;
            }
        }
    };
    // Each thread writes only its own flag, and the flags are read after the joins. They start
    // false, so a thread that did nothing would fail the test.
    bool ok1 = false, ok2 = false;
    std::thread t1(work, 1u, &ok1), t2(work, 2u, &ok2);
    t1.join();
    t2.join();
    EXPECT_TRUE(ok1);
    EXPECT_TRUE(ok2);
}

TEST(Windows, SmallExactCases)
{
    // The window is periodic: 0.5 - 0.5 cos(2 pi i / 4) gives 0, 0.5, 1, 0.5. A symmetric window
    // would end on 0 again.
    const auto hann = makeWindow(zv::analysis::Hann, 4);
    ASSERT_EQ(hann.size(), 4u);
    EXPECT_NEAR(hann[0], 0.0f, 1e-7f);
    EXPECT_NEAR(hann[1], 0.5f, 1e-7f);
    EXPECT_NEAR(hann[2], 1.0f, 1e-7f);
    EXPECT_NEAR(hann[3], 0.5f, 1e-7f);
    // A type that is not known gives all ones, the same as the rectangular window.
    EXPECT_EQ(makeWindow(7, 3), std::vector<float>({1.0f, 1.0f, 1.0f}));
    for (int type : {0, 1, 2, 3, 9})
        EXPECT_TRUE(makeWindow(type, 0).empty());
}

TEST(Windows, MatchScipyPeriodicWindows)
{
    struct Case {
        int type;
        const char* scipyName;
    };
    // scipy's "flattop" has other coefficients; ours is compared with the
    // general cosine window of the same five terms.
    const Case cases[] = {
        {zv::analysis::Hann, "'hann'"},
        {zv::analysis::BlackmanHarris, "('general_cosine', [0.35875, 0.48829, 0.14128, 0.01168])"},
        {zv::analysis::FlatTop,
         "('general_cosine', [0.21557895, 0.41663158, 0.277263158, 0.083578947, 0.006947368])"},
        {zv::analysis::Rectangular, "'boxcar'"},
    };
    for (const auto& c : cases) {
        for (std::size_t n : {16u, 1001u, 4096u}) {
            const auto ref = zv::test::pythonRef(
                std::string("from scipy.signal import get_window\n") + "get_window(" + c.scipyName + ", "
                    + std::to_string(n) + ", fftbins=True).astype(np.float64).tofile(sys.argv[2])",
                {});
            const auto w = makeWindow(c.type, n);
            ASSERT_EQ(ref.size(), n);
            for (std::size_t i = 0; i < n; ++i)
                ASSERT_NEAR(w[i], ref[i], 1e-6) << "type " << c.type << " n " << n << " i " << i;
        }
    }
}

TEST(Windows, EquivalentNoiseBandwidth)
{
    // In bins, for a cosine window with terms a0, a1 and so on: 1 + (a1^2 + a2^2 + ...) / (2
    // a0^2). Hann has a0 = a1 = 0.5, hence 1 + 0.25 / 0.5 = 1.5.
    EXPECT_NEAR(windowEnbw(zv::analysis::Hann), 1.5, 1e-5);
    EXPECT_NEAR(windowEnbw(zv::analysis::BlackmanHarris), 2.0044, 1e-3);
    EXPECT_NEAR(windowEnbw(zv::analysis::FlatTop), 3.7702, 1e-3);
    EXPECT_DOUBLE_EQ(windowEnbw(5), 1.0);
    EXPECT_DOUBLE_EQ(windowEnbw(zv::analysis::Rectangular), 1.0);
}
