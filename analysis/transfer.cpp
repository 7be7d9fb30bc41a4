#include "analysis/transfer.h"
#include "analysis/vector_clones.h"
#include "analysis/worker_pool.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace zv::analysis {

TransferEngine::TransferEngine(const TransferSettings& s)
    : settings(s)
    , fft(s.fftSize)
{
    configure();
}

void TransferEngine::configure()
{
    const std::size_t n = settings.fftSize;
    if (settings.hop == 0)
        settings.hop = n / 4;
    // Past N a frame would consume samples that were never buffered; below 1 the
    // frame loop would not advance.
    settings.hop = std::clamp<std::size_t>(settings.hop, 1, n);
    window = makeWindow(settings.window, n);
    const std::size_t m = n / 2 + 1;
    averager.configure(settings.averaging, settings.averagingValue,
                       static_cast<double>(settings.hop) / settings.sampleRate, 4 * m);
    referenceFrame.assign(n, 0.0f);
    measurementFrame.assign(n, 0.0f);
    referenceBins.assign(m, {});
    measurementBins.assign(m, {});
    frameValues.assign(4 * m, 0.0f);
    referenceFifo.assign(referenceDelay, 0.0f);
    measurementFifo.clear();
}

namespace {

// Both frames windowed in one pass.
ZV_VECTOR_CLONES void windowPair(const float* __restrict x, const float* __restrict y, const float* __restrict w,
                                 float* __restrict xf, float* __restrict yf, std::size_t n)
{
    for (std::size_t k = 0; k < n; ++k) {
        xf[k] = x[k] * w[k];
        yf[k] = y[k] * w[k];
    }
}

// The four blocks of the averaged frame from the two transforms (interleaved re, im).
ZV_VECTOR_CLONES void crossProducts(const float* __restrict xb, const float* __restrict yb, std::size_t m,
                                    float* __restrict gxx, float* __restrict gyy, float* __restrict re,
                                    float* __restrict im)
{
    for (std::size_t k = 0; k < m; ++k) {
        const float xr = xb[2 * k], xi = xb[2 * k + 1];
        const float yr = yb[2 * k], yi = yb[2 * k + 1];
        gxx[k] = xr * xr + xi * xi;
        gyy[k] = yr * yr + yi * yi;
        re[k] = xr * yr + xi * yi;
        im[k] = xr * yi - xi * yr;
    }
}

void appendStrided(std::vector<float>& fifo, const float* src, std::size_t count, std::size_t stride)
{
    const std::size_t at = fifo.size();
    fifo.resize(at + count);
    float* dst = fifo.data() + at;
    for (std::size_t j = 0; j < count; ++j)
        dst[j] = src[j * stride];
}

} // namespace

std::size_t TransferEngine::push(const float* reference, const float* measurement, std::size_t count)
{
    referenceFifo.insert(referenceFifo.end(), reference, reference + count);
    measurementFifo.insert(measurementFifo.end(), measurement, measurement + count);
    return takeFrames();
}

std::size_t TransferEngine::pushStrided(const float* reference, const float* measurement, std::size_t count,
                                        std::size_t stride)
{
    appendStrided(referenceFifo, reference, count, stride);
    appendStrided(measurementFifo, measurement, count, stride);
    return takeFrames();
}

std::size_t TransferEngine::takeFrames()
{
    const std::size_t n = settings.fftSize;
    if (measurementFifo.size() < n)
        return 0;

    const std::size_t m = n / 2 + 1;
    const std::size_t hop = settings.hop;
    float* gxx = frameValues.data();
    float* gyy = gxx + m;
    float* re = gyy + m;
    float* im = re + m;
    std::size_t e = 0;
    std::size_t frames = 0;
    while (referenceFifo.size() - e >= n && measurementFifo.size() - e >= n) {
        windowPair(referenceFifo.data() + e, measurementFifo.data() + e, window.data(), referenceFrame.data(),
                   measurementFrame.data(), n);
        fft.forward(referenceFrame.data(), referenceBins.data());
        fft.forward(measurementFrame.data(), measurementBins.data());
        crossProducts(reinterpret_cast<const float*>(referenceBins.data()),
                      reinterpret_cast<const float*>(measurementBins.data()), m, gxx, gyy, re, im);
        averager.push(frameValues.data());
        // hop <= N keeps e within both FIFOs.
        e += hop;
        ++frames;
    }
    if (e > 0) {
        const auto drop = static_cast<std::ptrdiff_t>(e);
        referenceFifo.erase(referenceFifo.begin(), referenceFifo.begin() + drop);
        measurementFifo.erase(measurementFifo.begin(), measurementFifo.begin() + drop);
    }
    return frames;
}

void pushTransferFeeds(std::vector<TransferFeed>& feeds, const float* interleaved, std::size_t frames,
                       int inputCount, WorkerPool* pool)
{
    auto feed = [&](std::size_t i) {
        TransferFeed& f = feeds[i];
        f.frames = 0;
        auto inside = [&](int input) { return input >= 0 && input < inputCount; };
        if (!f.engine || frames == 0 || !inside(f.referenceInput) || !inside(f.measurementInput))
            return;
        f.frames = f.engine->pushStrided(interleaved + f.referenceInput, interleaved + f.measurementInput, frames,
                                         static_cast<std::size_t>(inputCount));
    };
    if (pool)
        pool->run(feeds.size(), feed);
    else
        for (std::size_t i = 0; i < feeds.size(); ++i)
            feed(i);
}

void pushTrackedFeeds(std::vector<TrackedFeed>& feeds, const float* reference, const float* interleaved,
                      std::size_t frames, int inputCount, WorkerPool* pool)
{
    const auto stride = static_cast<std::size_t>(std::max(inputCount, 0));
    auto feed = [&](std::size_t i) {
        TrackedFeed& f = feeds[i];
        f.frames = 0;
        f.sumSquares = 0.0;
        if (!f.engine || frames == 0 || f.measurementInput < 0 || f.measurementInput >= inputCount)
            return;
        if (f.samples.size() < frames)
            f.samples.resize(frames);
        double s = 0.0;
        const float* p = interleaved + f.measurementInput;
        for (std::size_t j = 0; j < frames; ++j, p += stride) {
            f.samples[j] = *p;
            s += static_cast<double>(*p) * *p;
        }
        f.sumSquares = s;
        f.frames = f.engine->push(reference, f.samples.data(), frames);
        if (f.finder)
            f.finder->push(reference, f.samples.data(), frames);
    };
    if (pool && feeds.size() > 1)
        pool->run(feeds.size(), feed);
    else
        for (std::size_t i = 0; i < feeds.size(); ++i)
            feed(i);
}

void TransferEngine::setReferenceDelay(std::size_t samples)
{
    if (samples == referenceDelay)
        return;
    referenceDelay = samples;
    referenceFifo.assign(referenceDelay, 0.0f);
    measurementFifo.clear();
    averager.reset();
}

void TransferEngine::resetAverage()
{
    averager.reset();
}

namespace {

ZV_VECTOR_CLONES void widenSpectra(const float* __restrict r, std::size_t m, double* __restrict gxx,
                                   double* __restrict gyy, double* __restrict gxy)
{
    for (std::size_t k = 0; k < m; ++k) {
        gxx[k] = r[k];
        gyy[k] = r[m + k];
        gxy[2 * k] = r[2 * m + k];
        gxy[2 * k + 1] = r[3 * m + k];
    }
}

} // namespace

void TransferEngine::crossSpectra(CrossSpectra& out) const
{
    const std::size_t n = settings.fftSize;
    const std::size_t m = n / 2 + 1;
    out.binHz = settings.sampleRate / static_cast<double>(n);
    out.frames = averager.frames;
    out.gxx.resize(m);
    out.gyy.resize(m);
    out.gxy.resize(m);
    const std::vector<float>& r = averager.result;
    if (r.size() < 4 * m) {
        std::fill(out.gxx.begin(), out.gxx.end(), 0.0);
        std::fill(out.gyy.begin(), out.gyy.end(), 0.0);
        std::fill(out.gxy.begin(), out.gxy.end(), std::complex<double>());
        return;
    }
    widenSpectra(r.data(), m, out.gxx.data(), out.gyy.data(), reinterpret_cast<double*>(out.gxy.data()));
}

namespace {

constexpr double kTiny = 1e-30;
constexpr double kDegrees = 57.29577951308232;
constexpr std::size_t kLanes = 4;

// 10 log10(x) = 10 log10(2) log2(x); log2 costs half of log10 here.
constexpr double kDbPerOctave = 3.0102999566398120;

// atan2 to about 1e-9 rad (the curve is stored in float degrees), at a third
// of the library's cost; its zeros, signs and non-finite cases are kept.
double phaseOf(double y, double x)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return std::atan2(y, x);
    constexpr double kPi = 3.14159265358979323846;
    constexpr double kTanPi8 = 0.41421356237309504880;
    const double ax = std::abs(x), ay = std::abs(y);
    const double hi = std::max(ax, ay), lo = std::min(ax, ay);
    double a = 0.0;
    if (hi > 0.0) {
        double t = lo / hi; // 0 .. 1
        double base = 0.0;
        if (t > kTanPi8) {
            // atan(t) = pi/4 + atan((t - 1) / (t + 1)), the argument within tan(pi/8).
            t = (t - 1.0) / (t + 1.0);
            base = kPi / 4.0;
        }
        // Odd series of atan; |t| <= 0.4142 leaves less than 1e-10 after the
        // term of power 23.
        static constexpr double kInverseOdd[] = {1.0 / 1,  1.0 / 3,  1.0 / 5,  1.0 / 7,  1.0 / 9,  1.0 / 11,
                                                 1.0 / 13, 1.0 / 15, 1.0 / 17, 1.0 / 19, 1.0 / 21, 1.0 / 23};
        const double t2 = t * t;
        double p = kInverseOdd[11];
        for (int k = 10; k >= 0; --k)
            p = kInverseOdd[k] - t2 * p;
        a = base + t * p;
        if (ay > ax)
            a = kPi / 2.0 - a;
    }
    if (std::signbit(x))
        a = kPi - a;
    return std::signbit(y) ? -a : a;
}

// The four smoothed quantities of a bin: Re H, Im H, |H|^2 and the coherence.
struct Quad {
    double re = 0.0, im = 0.0, power = 0.0, coherence = 0.0;
};

// H and coherence of one bin from its spectra, with one division instead of
// three: 1 / (d1 d2) gives both 1 / d1 and 1 / d2. From float spectra d1 d2
// stays far inside the double range (below 1e116, above 1e-60).
inline void quotients(double xx, double yy, double r, double i, double& hr, double& hi, double& p, double& c)
{
    const double d1 = xx + kTiny, d2 = yy * xx + kTiny;
    const double q = 1.0 / (d1 * d2);
    const double rh = d2 * q;
    hr = r * rh;
    hi = i * rh;
    p = hr * hr + hi * hi;
    c = (r * r + i * i) * (d1 * q);
}

// Sums of the four quantities over bins k0 .. k1 - 1, all of which have every
// spectrum. Fixed-width lanes keep independent sums that the compiler keeps in
// vector registers; the order of the sums differs from a serial pass only by
// double rounding.
ZV_VECTOR_CLONES void sumSpectra(const double* __restrict gxx, const double* __restrict gyy,
                                 const double* __restrict gxy, std::size_t k0, std::size_t k1, Quad& acc)
{
    double a0[kLanes] = {}, a1[kLanes] = {}, a2[kLanes] = {}, a3[kLanes] = {};
    std::size_t k = k0;
    for (; k + kLanes <= k1; k += kLanes) {
        for (std::size_t l = 0; l < kLanes; ++l) {
            double hr, hi, p, c;
            quotients(gxx[k + l], gyy[k + l], gxy[2 * (k + l)], gxy[2 * (k + l) + 1], hr, hi, p, c);
            a0[l] += hr;
            a1[l] += hi;
            a2[l] += p;
            a3[l] += c;
        }
    }
    for (; k < k1; ++k) {
        double hr, hi, p, c;
        quotients(gxx[k], gyy[k], gxy[2 * k], gxy[2 * k + 1], hr, hi, p, c);
        a0[0] += hr;
        a1[0] += hi;
        a2[0] += p;
        a3[0] += c;
    }
    for (std::size_t l = 0; l < kLanes; ++l) {
        acc.re += a0[l];
        acc.im += a1[l];
        acc.power += a2[l];
        acc.coherence += a3[l];
    }
}

ZV_VECTOR_CLONES void sumResponse(const double* __restrict h, const double* __restrict coh, std::size_t k0,
                                  std::size_t k1, Quad& acc)
{
    double a0[kLanes] = {}, a1[kLanes] = {}, a2[kLanes] = {}, a3[kLanes] = {};
    std::size_t k = k0;
    for (; k + kLanes <= k1; k += kLanes) {
        for (std::size_t l = 0; l < kLanes; ++l) {
            const double re = h[2 * (k + l)], im = h[2 * (k + l) + 1];
            a0[l] += re;
            a1[l] += im;
            a2[l] += re * re + im * im;
            a3[l] += coh[k + l];
        }
    }
    for (; k < k1; ++k) {
        const double re = h[2 * k], im = h[2 * k + 1];
        a0[0] += re;
        a1[0] += im;
        a2[0] += re * re + im * im;
        a3[0] += coh[k];
    }
    for (std::size_t l = 0; l < kLanes; ++l) {
        acc.re += a0[l];
        acc.im += a1[l];
        acc.power += a2[l];
        acc.coherence += a3[l];
    }
}

// The bins of computeTransferCurve: H = Gxy / (Gxx + 1e-30) and the coherence;
// missing auto-spectra count as 0, bins past the cross spectrum as zeros.
struct SpectraSource {
    const CrossSpectra& s;
    std::size_t full; // bins with every spectrum

    explicit SpectraSource(const CrossSpectra& spectra)
        : s(spectra)
        , full(std::min({spectra.gxy.size(), spectra.gxx.size(), spectra.gyy.size()}))
    {
    }
    Quad at(std::size_t k) const
    {
        Quad q;
        if (k >= s.gxy.size())
            return q;
        const double xx = k < s.gxx.size() ? s.gxx[k] : 0.0;
        const double yy = k < s.gyy.size() ? s.gyy[k] : 0.0;
        quotients(xx, yy, s.gxy[k].real(), s.gxy[k].imag(), q.re, q.im, q.power, q.coherence);
        return q;
    }
    void sum(std::size_t k0, std::size_t k1, Quad& acc) const
    {
        const std::size_t fast = std::clamp(full, k0, k1);
        if (k0 < fast)
            sumSpectra(s.gxx.data(), s.gyy.data(), reinterpret_cast<const double*>(s.gxy.data()), k0, fast, acc);
        for (std::size_t k = fast; k < k1; ++k) {
            const Quad q = at(k);
            acc.re += q.re;
            acc.im += q.im;
            acc.power += q.power;
            acc.coherence += q.coherence;
        }
    }
};

// The bins of smoothTransferCurve: a given H and coherence, zeros past their ends.
struct ResponseSource {
    const std::vector<std::complex<double>>& h;
    const std::vector<double>& coherence;
    std::size_t full;

    ResponseSource(const std::vector<std::complex<double>>& response, const std::vector<double>& coh)
        : h(response)
        , coherence(coh)
        , full(std::min(response.size(), coh.size()))
    {
    }
    Quad at(std::size_t k) const
    {
        Quad q;
        if (k < h.size()) {
            q.re = h[k].real();
            q.im = h[k].imag();
            q.power = q.re * q.re + q.im * q.im;
        }
        if (k < coherence.size())
            q.coherence = coherence[k];
        return q;
    }
    void sum(std::size_t k0, std::size_t k1, Quad& acc) const
    {
        const std::size_t fast = std::clamp(full, k0, k1);
        if (k0 < fast)
            sumResponse(reinterpret_cast<const double*>(h.data()), coherence.data(), k0, fast, acc);
        for (std::size_t k = fast; k < k1; ++k) {
            const Quad q = at(k);
            acc.re += q.re;
            acc.im += q.im;
            acc.power += q.power;
            acc.coherence += q.coherence;
        }
    }
};

// One band of the grid: its edges in bins and the cuts they fall on.
struct BandSpan {
    std::size_t point = 0;
    double a = 0.0, z = 0.0;
    std::size_t ga = 0, gz = 0; // bins holding the edges
    std::size_t ca = 0, cz = 0; // their places in the cut list
};

// A centre narrower than a bin, read between two bins.
struct SinglePoint {
    std::size_t point = 0;
    std::size_t bin = 0;
    double frac = 0.0;
    bool nan = false;
};

// What a smoother asks of the bins, worked out once per smoother: the screen
// keeps one smoother and smooths with it 30 times a second per microphone.
struct SweepPlan {
    std::size_t bins = 0;
    std::vector<SmoothingEdge> edges; // the smoother this plan was made for
    std::vector<BandSpan> spans;
    std::vector<SinglePoint> singles;
    std::vector<std::size_t> cuts; // every edge bin once, ascending

    bool matches(const BandSmoother& sm, std::size_t used) const
    {
        if (sm.binCount != bins || used != edges.size())
            return false;
        for (std::size_t i = 0; i < used; ++i) {
            const SmoothingEdge& e = sm.edges[i];
            const SmoothingEdge& f = edges[i];
            // Bit for bit, so that a NaN edge matches itself.
            if (std::memcmp(&e.lower, &f.lower, sizeof(double)) != 0
                || std::memcmp(&e.upper, &f.upper, sizeof(double)) != 0 || e.single != f.single)
                return false;
        }
        return true;
    }

    void make(const BandSmoother& sm, std::size_t used)
    {
        bins = sm.binCount;
        edges.assign(sm.edges.begin(), sm.edges.begin() + static_cast<std::ptrdiff_t>(used));
        spans.clear();
        singles.clear();
        cuts.clear();
        if (bins == 0)
            return;
        const double top = static_cast<double>(bins) - 0.5;
        const double last = static_cast<double>(bins - 1);
        for (std::size_t i = 0; i < used; ++i) {
            const SmoothingEdge& ed = edges[i];
            if (ed.single) {
                SinglePoint p;
                p.point = i;
                p.nan = std::isnan(ed.lower);
                if (!p.nan) {
                    const double c = std::clamp(ed.lower, 0.0, last);
                    p.bin = static_cast<std::size_t>(std::floor(c));
                    p.frac = c - static_cast<double>(p.bin);
                }
                singles.push_back(p);
                continue;
            }
            const double a = std::max(-0.5, ed.lower);
            const double z = std::min(top, ed.upper);
            if (!(a < z))
                continue; // an empty band reads 0
            // a + 0.5 and z + 0.5 lie in 0 .. bins: truncation is the floor.
            spans.push_back(
                BandSpan{i, a, z, static_cast<std::size_t>(a + 0.5), static_cast<std::size_t>(z + 0.5), 0, 0});
        }
        // On a rising grid both edge sequences rise and merge in one walk; any
        // other order is sorted.
        bool rising = true;
        for (std::size_t j = 1; j < spans.size() && rising; ++j)
            rising = spans[j].ga >= spans[j - 1].ga && spans[j].gz >= spans[j - 1].gz;
        if (rising) {
            std::size_t ia = 0, iz = 0;
            while (ia < spans.size() || iz < spans.size()) {
                const bool takeA = iz == spans.size() || (ia < spans.size() && spans[ia].ga <= spans[iz].gz);
                const std::size_t g = takeA ? spans[ia].ga : spans[iz].gz;
                if (cuts.empty() || cuts.back() != g)
                    cuts.push_back(g);
                if (takeA)
                    spans[ia++].ca = cuts.size() - 1;
                else
                    spans[iz++].cz = cuts.size() - 1;
            }
        } else {
            for (const BandSpan& b : spans) {
                cuts.push_back(b.ga);
                cuts.push_back(b.gz);
            }
            std::sort(cuts.begin(), cuts.end());
            cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
            for (BandSpan& b : spans) {
                b.ca = static_cast<std::size_t>(std::lower_bound(cuts.begin(), cuts.end(), b.ga) - cuts.begin());
                b.cz = static_cast<std::size_t>(std::lower_bound(cuts.begin(), cuts.end(), b.gz) - cuts.begin());
            }
        }
    }
};

// sum += x, with the rounding error of every addition gathered in err (Knuth).
inline void twoSum(double& sum, double& err, double x)
{
    const double s = sum + x;
    const double back = s - sum;
    err += (sum - (s - back)) + (x - back);
    sum = s;
}

// A running sum of the four quantities with its rounding errors.
struct Compensated {
    Quad sum, err;

    void add(const Quad& v)
    {
        twoSum(sum.re, err.re, v.re);
        twoSum(sum.im, err.im, v.im);
        twoSum(sum.power, err.power, v.power);
        twoSum(sum.coherence, err.coherence, v.coherence);
    }
};

// Per-thread working buffers, sized once and then reused.
struct SweepWork {
    SweepPlan plan;
    std::vector<Quad> smoothed;
    std::vector<Compensated> before, through;
    std::vector<Quad> cutValue;
};

// The band mean of BandSmoother::apply for the four quantities at once, at the
// cost of the output grid: every band mean is F(z) - F(a) of the step
// integral, and F is needed only at the bins where band edges fall. One pass
// over the bins sums the stretches between consecutive edges; each band then
// takes two differences.
template <class Source>
void sweep(const Source& src, const BandSmoother& sm, TransferCurve& out)
{
    thread_local SweepWork w;
    const std::size_t points = sm.centres.size();
    const std::size_t used = std::min(points, sm.edges.size());
    if (!w.plan.matches(sm, used))
        w.plan.make(sm, used);
    const SweepPlan& plan = w.plan;
    // Zeroed, not just resized: a smoother without bins writes nothing, and the
    // previous curve must not show through.
    w.smoothed.assign(points, Quad{});

    for (const SinglePoint& p : plan.singles) {
        Quad& v = w.smoothed[p.point];
        if (p.nan) {
            const double nan = std::numeric_limits<double>::quiet_NaN();
            v = Quad{nan, nan, nan, nan};
            continue;
        }
        // Linear interpolation between the two bins around the centre.
        v = src.at(p.bin);
        if (p.bin + 1 < plan.bins) {
            const Quad u = src.at(p.bin + 1);
            const double f = p.frac;
            v.re = f * u.re + (1.0 - f) * v.re;
            v.im = f * u.im + (1.0 - f) * v.im;
            v.power = f * u.power + (1.0 - f) * v.power;
            v.coherence = f * u.coherence + (1.0 - f) * v.coherence;
        }
    }

    if (!plan.spans.empty()) {
        // Per cut j: before[j], the sum of bins cuts[0] .. cuts[j] - 1, and
        // through[j], the same with bin cuts[j], each as a rounded sum with its
        // rounding error, so that a band keeps its digits even above loud
        // bins; value[j]: bin cuts[j]. A band is then its inner bins
        // through[ca] .. before[cz] plus its two edge bins' parts.
        const std::vector<std::size_t>& cuts = plan.cuts;
        w.before.resize(cuts.size());
        w.through.resize(cuts.size());
        w.cutValue.resize(cuts.size());
        Compensated run;
        for (std::size_t j = 0; j < cuts.size(); ++j) {
            w.before[j] = run;
            const std::size_t g = cuts[j];
            const Quad v = g < plan.bins ? src.at(g) : Quad{};
            w.cutValue[j] = v;
            run.add(v);
            w.through[j] = run;
            if (j + 1 < cuts.size()) {
                Quad block;
                src.sum(g + 1, cuts[j + 1], block);
                run.add(block);
            }
        }
        for (const BandSpan& b : plan.spans) {
            const double width = b.z - b.a;
            const Quad& va = w.cutValue[b.ca];
            Quad& v = w.smoothed[b.point];
            if (b.ca == b.cz) {
                v = va; // both edges in one bin: its value
                continue;
            }
            const Quad& vz = w.cutValue[b.cz];
            const double fa = 1.0 - (b.a + 0.5 - static_cast<double>(b.ga)); // part of bin ga inside
            const double fz = b.z + 0.5 - static_cast<double>(b.gz);         // part of bin gz inside
            const Compensated& lo = w.through[b.ca];
            const Compensated& hi = w.before[b.cz];
            auto mean = [&](double Quad::*q) {
                const double inner = (hi.sum.*q - lo.sum.*q) + (hi.err.*q - lo.err.*q);
                return (inner + va.*q * fa + vz.*q * fz) / width;
            };
            v.re = mean(&Quad::re);
            v.im = mean(&Quad::im);
            v.power = mean(&Quad::power);
            v.coherence = mean(&Quad::coherence);
        }
    }

    out.frequency.resize(points);
    out.magnitudeDb.resize(points);
    out.phaseDeg.resize(points);
    out.coherence.resize(points);
    for (std::size_t i = 0; i < points; ++i) {
        const Quad& v = w.smoothed[i];
        out.frequency[i] = static_cast<float>(sm.centres[i]);
        out.magnitudeDb[i] = static_cast<float>(kDbPerOctave * std::log2(v.power + kTiny));
        out.phaseDeg[i] = static_cast<float>(phaseOf(v.im, v.re) * kDegrees);
        out.coherence[i] = static_cast<float>(std::clamp(v.coherence, 0.0, 1.0));
    }
}

} // namespace

void computeTransferCurve(const CrossSpectra& s, const BandSmoother& smoother, TransferCurve& out)
{
    sweep(SpectraSource(s), smoother, out);
}

void smoothTransferCurve(const std::vector<std::complex<double>>& h, const std::vector<double>& coherence,
                         const BandSmoother& smoother, TransferCurve& out)
{
    sweep(ResponseSource(h, coherence), smoother, out);
}

} // namespace zv::analysis
