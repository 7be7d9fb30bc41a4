/*
 * Generates sweep and pink noise signals, recovers an impulse response from a recording of such a
 * signal, and turns a response into spectra of successive time slices. The signal made here can
 * serve as the reference of the deconvolution, whose output suits the slice analysis. Noise and
 * deconvolution share the same half-octave skirts around the band, one to shape magnitudes and the
 * other to raise the regularisation. The functions keep no state between calls.
 */
#include "analysis/stimulus.h"

#include "analysis/fft.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <random>

namespace zv::analysis {
namespace {

constexpr double kPi = std::numbers::pi;

// Sample count of seconds x rate, rounded; `least` for nonsense input.
std::size_t roundedLength(double seconds, double rate, std::size_t least)
{
    const double v = seconds * rate;
    // Written as a negated comparison so that NaN also ends here.
    if (!(v >= static_cast<double>(least)))
        return least;
    // The cap keeps the value within what llround can return; 5 s at 48000 Hz gives 240000.
    return static_cast<std::size_t>(std::llround(std::min(v, 1e12)));
}

// Fade length: seconds x rate truncated, limited to half the signal.
std::size_t fadeLength(double seconds, double rate, std::size_t n)
{
    const double v = seconds * rate;
    // Half the signal at most, so a fade-in and a fade-out never overlap: 0.05 s at 48000 Hz is
    // 2400 samples, but only 1500 in a signal of 3000.
    const std::size_t half = n / 2;
    if (!(v > 0.0))
        return 0;
    if (v >= static_cast<double>(half))
        return half;
    return static_cast<std::size_t>(v);
}

// Raised-cosine gains: the first sample of a fade-in and the last of a fade-out become exactly 0.
// The fade-out length b must not exceed the signal length, or n - b would wrap; fadeLength
// guarantees that.
void applyFades(std::vector<float>& x, std::size_t a, std::size_t b)
{
    const std::size_t n = x.size();
    for (std::size_t i = 0; i < a && i < n; ++i)
        x[i] = static_cast<float>(x[i] * (0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(a))));
    if (b > 0) {
        for (std::size_t i = n - b; i < n; ++i)
            x[i] = static_cast<float>(
                x[i] * (0.5 - 0.5 * std::cos(kPi * static_cast<double>(n - 1 - i) / static_cast<double>(b))));
    }
}

// Saturates instead of wrapping round: RealFft then refuses the size.
std::size_t powerOfTwoAtLeast(std::size_t v)
{
    // 0 and 1 both give 1, and 5 gives 8.
    std::size_t m = 1;
    while (m < v) {
        if (m > std::numeric_limits<std::size_t>::max() / 2)
            return std::numeric_limits<std::size_t>::max();
        m *= 2;
    }
    return m;
}

// Distance in octaves outside [low, high] (zero or negative inside). A missing
// limit (zero, negative or not finite) does not bound the band on its side.
double octavesOutside(double f, double low, double high)
{
    // Minus infinity stays when neither limit is usable, so every frequency then counts as inside.
    // With a low limit of 20 Hz, 10 Hz lies 1 octave outside.
    double d = -std::numeric_limits<double>::infinity();
    if (high > 0.0 && std::isfinite(high))
        d = std::max(d, std::log2(f / high));
    if (low > 0.0 && std::isfinite(low))
        d = std::max(d, std::log2(low / f));
    return d;
}

} // namespace

std::vector<float> makeSweep(const StimulusSettings& s)
{
    const double fs = s.sampleRate;
    const std::size_t n = roundedLength(s.seconds, fs, 1);
    std::vector<float> x(n, 0.0f);
    // Unusable settings return silence of the computed length, not an empty vector.
    if (!(s.startHz > 0.0) || !(s.endHz > 0.0) || !std::isfinite(s.startHz) || !std::isfinite(s.endHz)
        || !(fs > 0.0))
        return x;
    const double logRatio = std::log(s.endHz / s.startHz);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / fs;
        double phase;
        if (logRatio != 0.0 && s.seconds > 0.0) {
            // The phase is the integral of startHz x exp(t / L), which reaches endHz at t =
            // seconds. From 20 Hz to 20 kHz in 5 s, L is about 0.724 s and each octave lasts about
            // 0.5 s. A falling sweep makes L negative and the same formula holds.
            const double L = s.seconds / logRatio;
            phase = 2.0 * kPi * s.startHz * L * (std::exp(t / L) - 1.0);
        } else {
            phase = 2.0 * kPi * s.startHz * t; // equal end frequencies: a plain sine
        }
        x[i] = static_cast<float>(std::sin(phase));
    }
    applyFades(x, fadeLength(s.fadeIn, fs, n), fadeLength(s.fadeOut, fs, n));
    return x;
}

std::vector<float> makeNoiseStimulus(const StimulusSettings& s, std::uint32_t seed)
{
    const double fs = s.sampleRate;
    const std::size_t n = roundedLength(s.seconds, fs, 2);
    const std::size_t m = std::max<std::size_t>(2, powerOfTwoAtLeast(n));
    std::vector<std::complex<float>> spec(m / 2 + 1, std::complex<float>(0.0f, 0.0f));

    // The sequence is fixed: two raw 32-bit outputs per bin make one 53-bit
    // uniform value. Library distributions round differently between versions.
    std::mt19937 gen(seed);
    // The first and last bins (0 Hz and half the sample rate) stay zero: a real signal allows them
    // no free phase.
    for (std::size_t i = 1; i + 1 < m / 2 + 1; ++i) {
        const double f = static_cast<double>(i) * fs / static_cast<double>(m);
        const double d = octavesOutside(f, s.startHz, s.endHz);
        // The skirt falls from 1 at the band edge to 0.5 a quarter octave outside and 0 at half an
        // octave.
        double taper = 0.0;
        if (d <= 0.0)
            taper = 1.0;
        else if (d < 0.5)
            taper = 0.5 + 0.5 * std::cos(2.0 * kPi * d);
        // Amplitude 1 / sqrt(f) is power 1 / f, hence equal power in each octave.
        const float magnitude = f > 0.0 ? static_cast<float>(taper / std::sqrt(f)) : 0.0f;
        // Both numbers are drawn even for bins of zero magnitude, so a bin's phase depends only on
        // the seed and its index. Separate statements also fix which draw comes first.
        const std::uint64_t u = gen();
        const std::uint64_t v = gen();
        // v fills the upper 32 bits and the top 21 bits of u the lower ones, so the quotient lies
        // in [0, 1).
        const double uniform = static_cast<double>((v << 21) + (u >> 11)) / 9007199254740992.0; // 2^53
        const float phase = static_cast<float>(2.0 * kPi * uniform);
        spec[i] = std::complex<float>(magnitude * std::cos(phase), magnitude * std::sin(phase));
    }

    std::vector<float> full(m);
    zv::dsp::RealFft(m).inverse(spec.data(), full.data());
    std::vector<float> x(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
    // The peak is taken over the n samples kept, not all m. Dividing by it also cancels whatever
    // scale the inverse transform has.
    float peak = 0.0f;
    for (float v : x)
        peak = std::max(peak, std::abs(v));
    if (peak > 0.0f) {
        for (float& v : x)
            v /= peak;
    } else {
        std::fill(x.begin(), x.end(), 0.0f);
    }
    // Noise always fades out over at least 50 ms: an abrupt end would click.
    applyFades(x, fadeLength(s.fadeIn, fs, n), fadeLength(std::max(0.05, s.fadeOut), fs, n));
    return x;
}

std::vector<float> deconvolve(const std::vector<float>& reference, const std::vector<float>& recording,
                              double sampleRate, double lowHz, double highHz, std::size_t length)
{
    // The transform is circular, so lags before zero land at the end of the buffer. Room for
    // longest + length samples keeps the lags between the two signals clear of the part returned.
    // A 240000-sample pair with a length of 48000 needs 288000, hence an FFT of 524288. The sum
    // saturates instead of wrapping.
    const std::size_t longest = std::max(reference.size(), recording.size());
    const std::size_t need = length > std::numeric_limits<std::size_t>::max() - longest
                                 ? std::numeric_limits<std::size_t>::max()
                                 : longest + length;
    const std::size_t m = powerOfTwoAtLeast(need);
    const zv::dsp::RealFft fft(m); // refuses m < 2
    const std::size_t bins = fft.bins();
    const std::size_t outLength = std::min(m, length);

    std::vector<float> buf(m, 0.0f);
    std::vector<std::complex<float>> S(bins), P(bins);
    std::copy(reference.begin(), reference.end(), buf.begin());
    fft.forward(buf.data(), S.data());
    std::fill(buf.begin(), buf.end(), 0.0f);
    std::copy(recording.begin(), recording.end(), buf.begin());
    fft.forward(buf.data(), P.data());

    double maxS = 0.0;
    for (const auto& v : S)
        maxS = std::max(maxS, std::norm(std::complex<double>(v)));
    // A silent (or broken) reference leaves nothing to divide by: a response of
    // zeros is finite and plainly empty, where the division would be 0/0.
    if (!(maxS > 0.0) || !std::isfinite(maxS))
        return std::vector<float>(outLength, 0.0f);

    // Inside the band the regularisation is 80 dB below the strongest reference bin.
    const double eps0 = 1e-8 * maxS;
    const double binHz = sampleRate / static_cast<double>(m);
    std::vector<std::complex<float>> H(bins);
    for (std::size_t k = 0; k < bins; ++k) {
        // Bin 0 is treated as half a bin up, which keeps the logarithm of its frequency finite.
        const double f = std::max(0.5 * binHz, static_cast<double>(k) * binHz);
        const double d = octavesOutside(f, lowHz, highHz);
        double w = 0.0;
        if (d >= 0.5)
            w = 1.0;
        else if (d > 0.0)
            w = 0.5 - 0.5 * std::cos(2.0 * kPi * d);
        // Rises smoothly from 1e-8 to 0.1 of the strongest bin's power over the half octave
        // outside the band; a quarter octave out, w is 0.5 and the factor about 3162.
        const double eps = eps0 * std::pow(1e7, w);
        const std::complex<double> s(S[k]);
        // Close to P / S where the reference is strong, and towards 0 where it has little energy,
        // so noise there is not blown up.
        const std::complex<double> h = std::complex<double>(P[k]) * std::conj(s) / (std::norm(s) + eps);
        H[k] = std::complex<float>(h);
    }
    fft.inverse(H.data(), buf.data());
    // A forward and an inverse transform together multiply by m; this undoes it.
    const float scale = static_cast<float>(1.0 / static_cast<double>(m));
    std::vector<float> out(outLength);
    bool finite = true;
    for (std::size_t i = 0; i < outLength; ++i) {
        out[i] = buf[i] * scale;
        finite = finite && std::isfinite(out[i]);
    }
    // A broken sample in the recording would spread over the whole response.
    if (!finite)
        std::fill(out.begin(), out.end(), 0.0f);
    return out;
}

Waterfall impulseSpectrum(const std::vector<float>& impulse, double sampleRate, std::size_t startSample,
                          double spanSeconds, int sliceCount, double windowSeconds, int bandsPerOctave,
                          double startHz, double endHz)
{
    Waterfall result;
    // Unusable arguments give a waterfall with all three lists empty.
    if (impulse.empty() || sliceCount < 1 || !(windowSeconds > 0.0) || !(sampleRate > 0.0)
        || !std::isfinite(sampleRate))
        return result;
    const double fs = sampleRate;
    const int b = std::max(1, bandsPerOctave);

    // At least 16 samples, so that W / 4 below is never 0; the upper cap keeps the conversion in
    // range.
    const double wSamples = std::min(std::max(16.0, fs * windowSeconds), 1e9);
    const std::size_t W = static_cast<std::size_t>(wSamples);
    std::size_t m = 16;
    // Twice W always holds the whole window, whose rise adds at most W / 4 samples.
    while (m < 2 * W)
        m *= 2;
    // The FFT grows until a bin is no wider than a quarter of the lowest band, or until it reaches
    // 2^20 points. With 3 bands per octave from 20 Hz that quarter is 1.30 Hz; at 48000 Hz, 32768
    // points give 1.46 Hz, so 65536 are used.
    const double quarterBand = (std::pow(2.0, 1.0 / b) - 1.0) * startHz * 0.25;
    while (fs / static_cast<double>(m) > quarterBand && m < (std::size_t(1) << 20))
        m *= 2;

    // A start of zero would never advance by multiplication.
    if (startHz > 0.0) {
        // The small margin keeps an end frequency that falls on the grid from being lost to
        // accumulated rounding.
        const double top = std::min(0.45 * fs, endHz) * 1.0001;
        const double step = std::pow(2.0, 1.0 / 48.0);
        for (double f = startHz; f <= top; f *= step)
            result.frequencies.push_back(f);
    }

    // The window rises over the `a` samples before the slice's start and falls
    // over the W samples from it: the sample at the start (the direct sound, in
    // the first slice) counts whole, and what precedes it by less than a
    // millisecond still counts in part.
    const std::size_t a = std::min(static_cast<std::size_t>(std::min(0.001 * fs, wSamples)) + 1, W / 4);
    std::vector<float> window(a + W);
    for (std::size_t j = 0; j < a + W; ++j) {
        double w;
        if (j < a)
            w = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(j) / static_cast<double>(a));
        else
            w = 0.5 + 0.5 * std::cos(kPi * static_cast<double>(j - a) / static_cast<double>(W));
        window[j] = static_cast<float>(w);
    }

    const zv::dsp::RealFft fft(m);
    const std::size_t half = m / 2;
    const double binHz = fs / static_cast<double>(m);
    // Half a band as a ratio: with 3 bands per octave, 1000 Hz covers about 891 to 1122 Hz.
    const double J = std::pow(2.0, 0.5 / b);
    // Bin ranges of the bands depend only on the grid: computed once.
    std::vector<std::size_t> lowerBin(result.frequencies.size()), upperBin(result.frequencies.size());
    for (std::size_t g = 0; g < result.frequencies.size(); ++g) {
        const double f = result.frequencies[g];
        const double lo = std::ceil(f / J / binHz);
        const std::size_t l = lo >= static_cast<double>(half) ? half : static_cast<std::size_t>(lo);
        const double hi = std::floor(f * J / binHz);
        std::size_t u = hi >= static_cast<double>(half) ? half : static_cast<std::size_t>(std::max(0.0, hi));
        // A band too narrow to contain a bin would have its upper bin below its lower one; it then
        // reads the single bin l.
        u = std::clamp(u, l, half);
        lowerBin[g] = l;
        upperBin[g] = u;
    }

    std::vector<float> frame(m);
    std::vector<std::complex<float>> X(fft.bins());
    std::vector<double> prefix(half + 2);
    std::vector<std::vector<double>> values;
    values.reserve(static_cast<std::size_t>(sliceCount));
    const long long n = static_cast<long long>(impulse.size());
    for (int j = 0; j < sliceCount; ++j) {
        // The last slice starts exactly spanSeconds in: five slices over 0.2 s start 0.05 s apart.
        // A single slice avoids dividing by zero.
        double t = sliceCount == 1 ? 0.0 : j * spanSeconds / (sliceCount - 1);
        if (!std::isfinite(t))
            t = 0.0;
        // Offsets are kept within a range that no response reaches.
        const double offset = std::clamp(t * fs, -1e15, 1e15);
        // Signed, because the window's rise may begin before the response does; such positions
        // stay zero in the frame.
        const long long first = static_cast<long long>(offset)
                                + static_cast<long long>(std::min<std::size_t>(startSample, std::size_t(1) << 50))
                                - static_cast<long long>(a);
        // Clears the previous slice, since the loop below can stop early at the end of the
        // response.
        std::fill(frame.begin(), frame.end(), 0.0f);
        for (std::size_t i = 0; i < window.size(); ++i) {
            const long long idx = first + static_cast<long long>(i);
            if (idx >= n)
                break;
            if (idx >= 0)
                frame[i] = impulse[static_cast<std::size_t>(idx)] * window[i];
        }
        fft.forward(frame.data(), X.data());
        // prefix[k] is the power of the bins below k, so any band sum is one subtraction however
        // wide the band is.
        prefix[0] = 0.0;
        for (std::size_t k = 0; k <= half; ++k)
            prefix[k + 1] = prefix[k] + std::norm(std::complex<double>(X[k]));
        std::vector<double> v(result.frequencies.size());
        // A mean rather than a sum, so that wide bands do not read higher merely for holding more
        // bins.
        for (std::size_t g = 0; g < v.size(); ++g)
            v[g] = (prefix[upperBin[g] + 1] - prefix[lowerBin[g]]) / static_cast<double>(upperBin[g] - lowerBin[g] + 1);
        values.push_back(std::move(v));
        result.times.push_back(t);
    }

    // One reference for all slices keeps the decay visible, and later slices can exceed 0 dB. The
    // floor prevents a division by zero when the first slice is silent.
    double q = 1e-30;
    for (double v : values.front())
        q = std::max(q, v);
    for (const auto& v : values) {
        std::vector<float> levels(v.size());
        // Levels stop at -150 dB, so silence never becomes minus infinity.
        for (std::size_t g = 0; g < v.size(); ++g)
            levels[g] = static_cast<float>(10.0 * std::log10(std::max(1e-15, v[g] / q)));
        result.levels.push_back(std::move(levels));
    }
    return result;
}

} // namespace zv::analysis
