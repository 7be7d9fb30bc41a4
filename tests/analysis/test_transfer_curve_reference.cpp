// The transfer curve against the straightforward computation on random
// spectra: H and the coherence per bin in double, each quantity smoothed by
// BandSmoother::apply over every bin, then dB, degrees and the clamp.

#include "analysis/transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace zv::analysis;

namespace {

// Each band's mean by summing its bins with their overlapping widths, in long
// double: no running sums that could lose the band's digits.
std::vector<long double> bandMeans(const std::vector<long double>& v, const BandSmoother& sm)
{
    // With no bins each value stays 0. Returning here also keeps bins - 1, an unsigned value, from
    // wrapping around below.
    const std::size_t bins = sm.binCount, points = sm.centres.size();
    std::vector<long double> out(points, 0.0L);
    if (bins == 0)
        return out;
    // Bin k covers k - 0.5 to k + 0.5 on the bin axis, so top is the right edge of the last bin
    // and last its centre: 512.5 and 512 for 513 bins.
    const double top = static_cast<double>(bins) - 0.5, last = static_cast<double>(bins - 1);
    for (std::size_t i = 0; i < std::min(points, sm.edges.size()); ++i) {
        const SmoothingEdge& e = sm.edges[i];
        if (e.single) {
            // NaN has to be caught before the clamp, which would pass it on to the conversion to
            // size_t, where the result is undefined.
            if (std::isnan(e.lower)) {
                out[i] = std::numeric_limits<long double>::quiet_NaN();
                continue;
            }
            // A position outside the spectrum reads the nearest end bin.
            const double c = std::clamp(e.lower, 0.0, last);
            const auto h = static_cast<std::size_t>(std::floor(c));
            const long double f = c - static_cast<double>(h);
            // Linear interpolation between neighbours: at c = 10.25, h is 10 and f is 0.25, giving
            // 0.25 * v[11] + 0.75 * v[10]. At the last bin there is no right neighbour to read.
            out[i] = h + 1 < bins ? f * v[h + 1] + (1.0L - f) * v[h] : v[h];
            continue;
        }
        // The band is cut to the part the bins cover: edges -2 and 3.2 become -0.5 and 3.2.
        const double a = std::max(-0.5, e.lower), z = std::min(top, e.upper);
        // A band wholly outside the spectrum has no width left. It keeps the value 0 instead of
        // being divided by zero or a negative width.
        if (!(a < z))
            continue;
        long double sum = 0.0L;
        // Starts at the bin that contains a: for a = 2.7, floor(3.2) is bin 3, which covers 2.5 to
        // 3.5. The loop ends at the first bin whose left edge reaches z.
        for (auto k = static_cast<std::size_t>(std::floor(a + 0.5)); k < bins && static_cast<double>(k) - 0.5 < z; ++k) {
            const double kd = static_cast<double>(k);
            // The weight is the part of the bin inside the band. For a = 2.7 and z = 4.1, bin 3
            // counts 0.8 and bin 4 counts 0.6, which add up to z - a = 1.4.
            const long double w = static_cast<long double>(std::min(kd + 0.5, z)) - std::max(kd - 0.5, a);
            if (w > 0.0L)
                sum += w * v[k];
        }
        // Divides by the width after the cut, so a flat spectrum keeps its level in a band that
        // runs over the end.
        out[i] = sum / (static_cast<long double>(z) - a);
    }
    return out;
}

// viaSmoother: each quantity through BandSmoother::apply, as the curve was
// computed before; otherwise the direct band sums.
TransferCurve straightforward(const std::vector<std::complex<double>>& h, const std::vector<double>& coherence,
                              BandSmoother smoother, bool viaSmoother = false)
{
    // bandMeans reads the first binCount entries, so the vectors must be at least that long. Bins
    // missing from a shorter input count as 0, and bins past binCount do not enter the means.
    const std::size_t bins = std::max({h.size(), coherence.size(), smoother.binCount});
    std::vector<long double> re(bins, 0.0L), im(bins, 0.0L), power(bins, 0.0L), coh(bins, 0.0L);
    for (std::size_t k = 0; k < h.size(); ++k) {
        re[k] = h[k].real();
        im[k] = h[k].imag();
        // Power is smoothed on its own, not rebuilt from the smoothed parts: equal shares of H = 1
        // and H = -1 average to 0 in re but to 1 in power, which reads 0 dB.
        power[k] = h[k].real() * h[k].real() + h[k].imag() * h[k].imag();
    }
    for (std::size_t k = 0; k < coherence.size(); ++k)
        coh[k] = coherence[k];
    const std::size_t points = smoother.centres.size();
    std::vector<long double> reS, imS, powerS, cohS;
    // Whatever apply changes in the smoother stays in this function's by-value copy. This path
    // rounds to double on the way in and out.
    if (viaSmoother) {
        for (auto [in, out] : {std::pair{&re, &reS}, {&im, &imS}, {&power, &powerS}, {&coh, &cohS}}) {
            const std::vector<double> d(in->begin(), in->end());
            std::vector<double> r(points, 0.0);
            smoother.apply(d.data(), r.data());
            out->assign(r.begin(), r.end());
        }
    } else {
        reS = bandMeans(re, smoother);
        imS = bandMeans(im, smoother);
        powerS = bandMeans(power, smoother);
        cohS = bandMeans(coh, smoother);
    }
    TransferCurve out;
    for (std::size_t i = 0; i < points; ++i) {
        out.frequency.push_back(static_cast<float>(smoother.centres[i]));
        // The factor is 10 because power is already a square: 4 gives 6.02 dB. The small constant
        // keeps the logarithm finite, so silence reads -300 dB.
        out.magnitudeDb.push_back(static_cast<float>(10.0L * std::log10(powerS[i] + 1e-30L)));
        // The angle is taken from the averaged parts, not averaged itself: equal vectors at 179
        // and -179 degrees point to 180 either way round, where a mean of the angles would give 0.
        out.phaseDeg.push_back(static_cast<float>(std::atan2(imS[i], reS[i]) * 57.29577951308232L));
        // The clamp comes after the smoothing, so bins outside the range still pull on the mean:
        // 1.4 and 0.2 in equal shares give 0.8.
        out.coherence.push_back(static_cast<float>(std::clamp(cohS[i], 0.0L, 1.0L)));
    }
    return out;
}

// Divides out H = gxy / gxx and the coherence |gxy|² / (gxx * gyy) for each bin of gxy, then hands
// both to the overload above. The length follows gxy, and auto-spectra that end earlier read as 0.
TransferCurve straightforward(const CrossSpectra& s, const BandSmoother& smoother, bool viaSmoother = false)
{
    std::vector<std::complex<double>> h(s.gxy.size());
    std::vector<double> coh(s.gxy.size());
    for (std::size_t k = 0; k < s.gxy.size(); ++k) {
        const double gxx = k < s.gxx.size() ? s.gxx[k] : 0.0, gyy = k < s.gyy.size() ? s.gyy[k] : 0.0;
        // The constant turns a silent bin into 0 / 1e-30 = 0 instead of NaN. It is part of the
        // expected result: where gxx is missing but gxy is not, H becomes gxy times 1e30.
        h[k] = {s.gxy[k].real() / (gxx + 1e-30), s.gxy[k].imag() / (gxx + 1e-30)};
        coh[k] = std::norm(s.gxy[k]) / (gyy * gxx + 1e-30);
    }
    return straightforward(h, coh, smoother, viaSmoother);
}

// Spectra as an engine averages them: positive auto-spectra over a wide range,
// a cross spectrum no larger than they allow, some silent bins.
// decades: the range of the auto-spectra's levels.
CrossSpectra randomSpectra(std::size_t bins, unsigned seed, double decades = 20.0)
{
    // The levels are exponents of ten: 20 decades span 1e-12 to 1e8. The fixed seed repeats the
    // same spectra on each run.
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> level(-0.6 * decades, 0.4 * decades), unit(0.0, 1.0),
        angle(-3.14159, 3.14159);
    CrossSpectra s;
    for (std::size_t k = 0; k < bins; ++k) {
        double gxx = std::pow(10.0, level(gen)), gyy = std::pow(10.0, level(gen));
        if (unit(gen) < 0.02)
            gxx = gyy = 0.0;
        // Staying at or below sqrt(gxx * gyy) keeps the coherence, here the square of the random
        // factor, within 0 to 1 apart from rounding.
        const double mag = std::sqrt(gxx * gyy) * unit(gen);
        s.gxx.push_back(static_cast<float>(gxx));
        s.gyy.push_back(static_cast<float>(gyy));
        s.gxy.push_back(std::polar(static_cast<double>(static_cast<float>(mag)), angle(gen)));
    }
    // 2 * (bins - 1) is the FFT length: 513 bins give 1024 and 46.875 Hz. Callers must pass at
    // least 2 bins, or this divides by zero.
    s.binHz = 48000.0 / static_cast<double>(2 * (bins - 1));
    return s;
}

// Compares two curves point by point. The sizes are asserted first because the loop indexes all
// the vectors by the reference's length; a failed assertion leaves this function but not the
// calling test.
void expectSame(const TransferCurve& ours, const TransferCurve& ref, const std::string& what)
{
    ASSERT_EQ(ours.frequency.size(), ref.frequency.size()) << what;
    ASSERT_EQ(ours.magnitudeDb.size(), ref.magnitudeDb.size()) << what;
    ASSERT_EQ(ours.phaseDeg.size(), ref.phaseDeg.size()) << what;
    ASSERT_EQ(ours.coherence.size(), ref.coherence.size()) << what;
    for (std::size_t i = 0; i < ref.frequency.size(); ++i) {
        SCOPED_TRACE(what + " point " + std::to_string(i) + " at " + std::to_string(ref.frequency[i]) + " Hz");
        EXPECT_TRUE(ours.frequency[i] == ref.frequency[i] || (std::isnan(ours.frequency[i]) && std::isnan(ref.frequency[i])));
        // EXPECT_NEAR fails on NaN even when both sides have it, so these points are checked for
        // NaN and skip the tolerances.
        if (std::isnan(ref.magnitudeDb[i])) {
            EXPECT_TRUE(std::isnan(ours.magnitudeDb[i]));
            EXPECT_TRUE(std::isnan(ours.phaseDeg[i]));
            continue;
        }
        EXPECT_NEAR(ours.magnitudeDb[i], ref.magnitudeDb[i], 1e-3);
        // The difference is taken around the circle: 179.999 against -179.999 differs by 359.998,
        // which remainder turns into -0.002.
        EXPECT_NEAR(std::remainder(ours.phaseDeg[i] - ref.phaseDeg[i], 360.0), 0.0, 0.01);
        EXPECT_NEAR(ours.coherence[i], ref.coherence[i], 1e-5);
    }
}

// One smoother setup for the random-spectra test, which derives n / 2 + 1 bins from the FFT
// length.
struct Grid {
    const char* what;
    std::size_t n;      // FFT length
    int bandsPerOctave; // 0: interpolation only
    std::vector<double> centres;
};

std::vector<Grid> grids()
{
    const auto screen = logFrequencyGrid(20.0, 20000.0, 48);
    // The same centres out of order: a point's value must depend on its own centre, not on its
    // neighbours in the list.
    std::vector<double> shuffled = screen;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
    std::vector<double> descending(screen.rbegin(), screen.rend());
    // Centres past both ends of the spectrum, repeated, zero, negative and NaN.
    const std::vector<double> odd = {0.0, -40.0, 1000.0, 1000.0, 23990.0, 24000.0, 30000.0, 1e9,
                                     std::numeric_limits<double>::quiet_NaN(), 5.0, 20.0};
    std::vector<Grid> g;
    for (std::size_t n : {1024u, 16384u, 65536u})
        for (int b : {0, 1, 3, 6, 12, 24, 48})
            g.push_back({"screen grid", n, b, screen});
    g.push_back({"shuffled grid", 16384, 6, shuffled});
    g.push_back({"descending grid", 4096, 3, descending});
    for (int b : {0, 3, 48})
        g.push_back({"odd centres", 2048, b, odd});
    // 64 points give 33 bins 750 Hz apart, so many of the low centres fall between bin 0 and bin
    // 1.
    g.push_back({"wide bands on a small FFT", 64, 1, logFrequencyGrid(10.0, 24000.0, 3)});
    return g;
}

} // namespace

TEST(TransferCurveReference, SameAsTheStraightforwardComputationOnRandomSpectra)
{
    // Wide: levels over 200 dB, against exact band sums (a running sum over
    // every bin would lose the digits of a quiet band above loud ones).
    // Moderate: 60 dB, also against the former per-bin smoothing path.
    const struct {
        const char* what;
        double decades;
        bool viaSmoother;
    } data[] = {{"wide", 20.0, false}, {"moderate", 6.0, true}, {"moderate", 6.0, false}};
    // Counts on across both loops, so each combination of data and grid gets its own spectra.
    unsigned seed = 1;
    for (const auto& d : data) {
        for (const Grid& g : grids()) {
            const std::size_t bins = g.n / 2 + 1;
            const CrossSpectra s = randomSpectra(bins, seed++, d.decades);
            BandSmoother smoother;
            smoother.configure(bins, s.binHz, g.centres, g.bandsPerOctave);
            const BandSmoother before = smoother;
            // Reused for all three calls below, so a call that appended to the old curve would
            // fail the size checks.
            TransferCurve ours;
            computeTransferCurve(s, smoother, ours);
            const std::string what = std::string(d.what) + (d.viaSmoother ? " via smoother, " : ", ") + g.what +
                                     " N " + std::to_string(g.n) + " 1/" + std::to_string(g.bandsPerOctave);
            expectSame(ours, straightforward(s, smoother, d.viaSmoother), what);
            // Twice with the same smoother (its plan kept) and once with another
            // smoother of the same size: the plan must follow the smoother.
            computeTransferCurve(s, smoother, ours);
            expectSame(ours, straightforward(s, smoother, d.viaSmoother), what + " again");
            BandSmoother other;
            // Bins and centres keep their number and only the band width changes. For a grid with
            // 0 this also switches from interpolation to half-octave bands.
            other.configure(bins, s.binHz, g.centres, g.bandsPerOctave + 2);
            computeTransferCurve(s, other, ours);
            expectSame(ours, straightforward(s, other, d.viaSmoother), what + " other bands");
            EXPECT_EQ(smoother.prefix, before.prefix); // the caller's smoother is untouched
        }
    }
}

TEST(TransferCurveReference, SpectraShorterOrLongerThanTheSmoother)
{
    // In turn: all lengths equal, all spectra short, gxx short, gyy short, the smoother short, and
    // nothing at all, where the reference is -300 dB with phase and coherence 0.
    const struct {
        std::size_t gxy, gxx, gyy, smootherBins;
    } cases[] = {
        {8193, 8193, 8193, 8193}, {4097, 4097, 4097, 8193}, {8193, 3000, 8193, 8193},
        {8193, 8193, 100, 8193},  {8193, 8193, 8193, 4097}, {0, 0, 0, 8193},
    };
    unsigned seed = 50;
    for (const auto& c : cases) {
        // randomSpectra needs two bins, so the empty case is generated with two and then cut to
        // nothing.
        CrossSpectra s = randomSpectra(std::max<std::size_t>(c.gxy, 2), seed++);
        s.gxy.resize(c.gxy);
        s.gxx.resize(c.gxx);
        s.gyy.resize(c.gyy);
        BandSmoother smoother;
        // The bin spacing stays that of a 16384-point FFT. With 4097 bins the axis therefore ends
        // at 12 kHz, and the higher centres lie past it.
        smoother.configure(c.smootherBins, 48000.0 / 16384, logFrequencyGrid(20.0, 20000.0, 48), 12);
        TransferCurve ours;
        computeTransferCurve(s, smoother, ours);
        expectSame(ours, straightforward(s, smoother),
                   "gxy " + std::to_string(c.gxy) + " gxx " + std::to_string(c.gxx) + " gyy " +
                       std::to_string(c.gyy) + " bins " + std::to_string(c.smootherBins));
    }
}

TEST(TransferCurveReference, SmoothedResponseOnRandomInput)
{
    // Includes inputs shorter and longer than the smoother, and a coherence that ends long before
    // h does.
    const struct {
        std::size_t h, coherence, smootherBins;
        int bands;
    } cases[] = {
        {8193, 8193, 8193, 6}, {8193, 8193, 8193, 0}, {2049, 2049, 8193, 3}, {8193, 500, 8193, 24}, {9000, 9000, 8193, 48},
    };
    std::mt19937 gen(77);
    std::normal_distribution<double> d(0.0, 1.0);
    for (const auto& c : cases) {
        std::vector<std::complex<double>> h(c.h);
        std::vector<double> coh(c.coherence);
        for (auto& v : h)
            v = {d(gen), d(gen)};
        for (auto& v : coh)
            v = 0.5 + 0.6 * d(gen); // also outside 0 .. 1: the clamp
        BandSmoother smoother;
        smoother.configure(c.smootherBins, 48000.0 / 16384, logFrequencyGrid(20.0, 20000.0, 48), c.bands);
        TransferCurve ours;
        smoothTransferCurve(h, coh, smoother, ours);
        expectSame(ours, straightforward(h, coh, smoother),
                   "h " + std::to_string(c.h) + " coherence " + std::to_string(c.coherence) + " 1/" +
                       std::to_string(c.bands));
    }
}

TEST(TransferCurveReference, PhaseKeepsTheQuadrantsZerosAndSigns)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The values reach each quadrant, both axes and all pairs of signed zeros. The squares of
    // 1e-300 underflow and those of 1e300 overflow, so the phase must not depend on them. The last
    // two lie at 22.5 and 67.5 degrees.
    const std::vector<std::complex<double>> h = {
        {1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1e-300}, {-1, 1e-300}, {-1, -1e-300}, {3, -4}, {-3, 4},
        {0.0, 0.0}, {-0.0, 0.0}, {-0.0, -0.0}, {0.0, -0.0}, {1e-300, 1e-300}, {1e300, -1e300}, {inf, 1}, {-inf, -inf},
        {2, 0.8284271247461903}, {0.8284271247461903, 2},
    };
    // A smoother of one bin reads that bin as it is, without interpolation.
    BandSmoother smoother;
    smoother.configure(1, 1.0, {0.0}, 0);
    for (std::size_t k = 0; k < h.size(); ++k) {
        TransferCurve c;
        smoothTransferCurve({h[k]}, {1.0}, smoother, c);
        ASSERT_EQ(c.phaseDeg.size(), 1u);
        const float expected = static_cast<float>(std::atan2(h[k].imag(), h[k].real()) * 57.29577951308232);
        // Neighbouring floats near 180 are about 1.5e-5 apart, so there this tolerance asks for
        // the very same float.
        EXPECT_NEAR(c.phaseDeg[0], expected, 1e-5) << k;
        // Tells 0 from -0, which compare as equal above: {0.0, -0.0} must give -0.
        EXPECT_EQ(std::signbit(c.phaseDeg[0]), std::signbit(expected)) << k;
    }
}
