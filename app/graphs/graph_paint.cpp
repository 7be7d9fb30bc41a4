#include "app/graphs/graph_paint.h"

#include "analysis/worker_pool.h"

#include <QLineF>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRect>
#include <QtMath>

#include <algorithm>
#include <thread>
#include <chrono>
#include <climits>
#include <cmath>
#include <numeric>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace zv::app {

namespace {
constexpr int kPieceSegments = 16;

// The threads that draw strips of a picture for the GUI thread, which takes
// part itself: at most half the cores, so a paint leaves the others to the
// analysis.
analysis::WorkerPool& paintPool()
{
    static analysis::WorkerPool pool(paintThreads() - 1);
    return pool;
}


bool singleRisingLine(const QPainterPath& path)
{
    const int n = path.elementCount();
    for (int i = 1; i < n; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (!e.isLineTo() || e.x < path.elementAt(i - 1).x)
            return false;
    }
    return n >= 2;
}

bool fillsByColumns(const QPainterPath& line, double baseY, double fx0, double fx1)
{
    return singleRisingLine(line) && std::abs(baseY) < 1e6 && std::abs(fx0) < 1e6 && std::abs(fx1) < 1e6;
}

// The rows an aliased fill of the area under a rising line takes in pixel
// column px, above the base row: from the line's height at the column's
// centre down. Columns are asked for from left to right.
class ColumnWalk {
public:
    ColumnWalk(const QPainterPath& line, int baseRow)
        : line_(line)
        , n_(line.elementCount())
        , baseRow_(baseRow)
    {
    }
    int height(int px)
    {
        const double cx = px + 0.5;
        while (seg_ < n_ - 1 && line_.elementAt(seg_).x < cx)
            ++seg_;
        const QPainterPath::Element a = line_.elementAt(seg_ - 1);
        const QPainterPath::Element b = line_.elementAt(seg_);
        const double y = b.x > a.x ? a.y + (b.y - a.y) * (cx - a.x) / (b.x - a.x) : std::min(a.y, b.y);
        const double rows = baseRow_ - std::ceil(y - 0.5);
        return std::isfinite(rows) ? int(std::clamp(rows, 0.0, 1e6)) : 0;
    }

private:
    const QPainterPath& line_;
    int n_;
    int seg_ = 1;
    int baseRow_;
};

// A fill's row blended over the pixels whose fill top is at or above `row`,
// as many at once as the processor takes; returns how many it did.
#ifdef __SSE2__
int blendRowSse2(quint32* dst, const int* top, int width, int row, quint32 s, quint32 rest)
{
    const __m128i src = _mm_set1_epi32(int(s));
    const __m128i mul = _mm_set1_epi16(short(rest));
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i zero = _mm_setzero_si128();
    const __m128i above = _mm_set1_epi32(row + 1); // top <= row: top < row + 1
    int i = 0;
    for (; i + 4 <= width; i += 4) {
        const __m128i inside = _mm_cmplt_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(top + i)), above);
        if (_mm_movemask_epi8(inside) == 0)
            continue;
        __m128i* at = reinterpret_cast<__m128i*>(dst + i);
        const __m128i d = _mm_loadu_si128(at);
        // byteMul's arithmetic, the bytes widened to 16-bit lanes.
        __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), mul);
        __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), mul);
        lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), half), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), half), 8);
        const __m128i blended = _mm_add_epi32(src, _mm_packus_epi16(lo, hi));
        _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(inside, blended), _mm_andnot_si128(inside, d)));
    }
    return i;
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) int blendRowAvx2(quint32* dst, const int* top, int width, int row, quint32 s,
                                                 quint32 rest)
{
    const __m256i src = _mm256_set1_epi32(int(s));
    const __m256i mul = _mm256_set1_epi16(short(rest));
    const __m256i half = _mm256_set1_epi16(0x80);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i above = _mm256_set1_epi32(row + 1);
    int i = 0;
    for (; i + 8 <= width; i += 8) {
        const __m256i inside = _mm256_cmpgt_epi32(above, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + i)));
        if (_mm256_movemask_epi8(inside) == 0)
            continue;
        __m256i* at = reinterpret_cast<__m256i*>(dst + i);
        const __m256i d = _mm256_loadu_si256(at);
        // Unpacking and packing both go by 128-bit halves: the order holds.
        __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), mul);
        __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), mul);
        lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), half), 8);
        hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), half), 8);
        const __m256i blended = _mm256_add_epi32(src, _mm256_packus_epi16(lo, hi));
        _mm256_storeu_si256(at, _mm256_blendv_epi8(d, blended, inside));
    }
    return i;
}
#endif

int blendWide(quint32* dst, const int* top, int width, int row, quint32 s, quint32 rest)
{
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        return blendRowAvx2(dst, top, width, row, s, rest);
#endif
#ifdef __SSE2__
    return blendRowSse2(dst, top, width, row, s, rest);
#else
    return 0;
#endif
}
#if defined(__x86_64__) && defined(__GNUC__)
// A line's samples j0 .. j1 (at x0 + (j + 0.5) / 4) four at a time: the
// same doubles as one by one, the same floats kept. top and bottom reach
// three floats past j1 (the strip keeps them).
__attribute__((target("avx2"))) void sampleLineAvx2(float* top, float* bottom, int j0, int j1, double x0,
                                                    double acrossLo, double acrossHi, double acrossSlope,
                                                    double alongLo, double alongHi, double alongSlope)
{
    const __m256d aLo = _mm256_set1_pd(acrossLo), aHi = _mm256_set1_pd(acrossHi), aS = _mm256_set1_pd(acrossSlope);
    const __m256d bLo = _mm256_set1_pd(alongLo), bHi = _mm256_set1_pd(alongHi), bS = _mm256_set1_pd(alongSlope);
    const __m256d origin = _mm256_set1_pd(x0);
    const __m256d quarter = _mm256_set1_pd(0.25);
    const __m256d lanes = _mm256_set_pd(3.5, 2.5, 1.5, 0.5);
    const __m128i lane = _mm_set_epi32(3, 2, 1, 0);
    for (int j = j0; j <= j1; j += 4) {
        const __m256d x = _mm256_add_pd(origin, _mm256_mul_pd(_mm256_add_pd(_mm256_set1_pd(double(j)), lanes), quarter));
        // std::max(p, q) is q where p < q: _mm256_max_pd(q, p) keeps p unless q > p, the same without NaNs.
        const __m256d lo = _mm256_max_pd(_mm256_add_pd(bLo, _mm256_mul_pd(bS, x)), _mm256_add_pd(aLo, _mm256_mul_pd(aS, x)));
        const __m256d hi = _mm256_min_pd(_mm256_add_pd(bHi, _mm256_mul_pd(bS, x)), _mm256_add_pd(aHi, _mm256_mul_pd(aS, x)));
        const __m128 inside = _mm_and_ps(_mm256_cvtpd_ps(_mm256_cmp_pd(hi, lo, _CMP_GT_OQ)),
                                         _mm_castsi128_ps(_mm_cmpgt_epi32(_mm_set1_epi32(j1 - j + 1), lane)));
        const __m128 l = _mm256_cvtpd_ps(lo), h = _mm256_cvtpd_ps(hi);
        const __m128 t = _mm_loadu_ps(top + j), b = _mm_loadu_ps(bottom + j);
        _mm_storeu_ps(top + j, _mm_blendv_ps(t, _mm_min_ps(l, t), inside));
        _mm_storeu_ps(bottom + j, _mm_blendv_ps(b, _mm_max_ps(h, b), inside));
    }
}

// The set-up of up to four lines from pts[at[k] - 1] to pts[at[k]], four
// side by side in the doubles drawCurve works out one by one (the same
// operations in the same order, so the same results), each then sampled as
// sampleLineAvx2 samples it. Widens first .. last to the samples touched.
__attribute__((target("avx2"))) void sampleLinesAvx2(const QPointF* pts, const int* at, int count, double half,
                                                     double x0, int samples, float* top, float* bottom, int& first,
                                                     int& last)
{
    alignas(32) double ax[4], ay[4], bx[4], by[4];
    for (int k = 0; k < 4; ++k) {
        const int i = at[k < count ? k : 0];
        ax[k] = pts[i - 1].x();
        ay[k] = pts[i - 1].y();
        bx[k] = pts[i].x();
        by[k] = pts[i].y();
    }
    const __m256d aX = _mm256_load_pd(ax), aY = _mm256_load_pd(ay), bX = _mm256_load_pd(bx), bY = _mm256_load_pd(by);
    const __m256d h = _mm256_set1_pd(half);
    const __m256d inf = _mm256_set1_pd(INFINITY), minusInf = _mm256_set1_pd(-INFINITY), zero = _mm256_setzero_pd();
    const __m256d tiny = _mm256_set1_pd(1e-9);
    const __m256d sign = _mm256_set1_pd(-0.0);
    const __m256d dx = _mm256_sub_pd(bX, aX), dy = _mm256_sub_pd(bY, aY);
    const __m256d length = _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy)));
    const int finite = _mm256_movemask_pd(_mm256_cmp_pd(_mm256_andnot_pd(sign, length), inf, _CMP_LT_OQ));
    const __m256d some = _mm256_cmp_pd(length, tiny, _CMP_GT_OQ);
    const __m256d ux = _mm256_blendv_pd(_mm256_set1_pd(1), _mm256_div_pd(dx, length), some);
    const __m256d uy = _mm256_blendv_pd(zero, _mm256_div_pd(dy, length), some);
    const __m256d uxh = _mm256_mul_pd(ux, h), uyh = _mm256_mul_pd(uy, h);
    const __m256d back = _mm256_sub_pd(aX, uxh), on = _mm256_add_pd(bX, uxh);
    const __m256d c0 = _mm256_sub_pd(back, uyh), c1 = _mm256_sub_pd(on, uyh), c2 = _mm256_add_pd(on, uyh),
                  c3 = _mm256_add_pd(back, uyh);
    // std::min(p, q) is q where q < p: _mm256_min_pd(q, p); std::max(p, q) likewise _mm256_max_pd(q, p).
    const __m256d left = _mm256_min_pd(_mm256_min_pd(c3, c2), _mm256_min_pd(c1, c0));
    const __m256d right = _mm256_max_pd(_mm256_max_pd(c3, c2), _mm256_max_pd(c1, c0));
    const __m256d absUx = _mm256_andnot_pd(sign, ux), absUy = _mm256_andnot_pd(sign, uy);
    const __m256d across = _mm256_cmp_pd(absUx, tiny, _CMP_GT_OQ);
    const __m256d acrossSlopes = _mm256_div_pd(uy, ux);
    const __m256d acrossBase = _mm256_sub_pd(aY, _mm256_mul_pd(aX, acrossSlopes));
    const __m256d acrossHalf = _mm256_div_pd(h, absUx);
    alignas(32) double acrossLo[4], acrossHi[4], acrossSlope[4], alongLo[4], alongHi[4], alongSlope[4];
    _mm256_store_pd(acrossLo, _mm256_blendv_pd(minusInf, _mm256_sub_pd(acrossBase, acrossHalf), across));
    _mm256_store_pd(acrossHi, _mm256_blendv_pd(inf, _mm256_add_pd(acrossBase, acrossHalf), across));
    _mm256_store_pd(acrossSlope, _mm256_blendv_pd(zero, acrossSlopes, across));
    const __m256d along = _mm256_cmp_pd(absUy, tiny, _CMP_GT_OQ);
    const __m256d alongSlopes = _mm256_div_pd(_mm256_xor_pd(ux, sign), uy);
    const __m256d alongBase = _mm256_sub_pd(aY, _mm256_mul_pd(aX, alongSlopes));
    const __m256d e0 = _mm256_sub_pd(alongBase, _mm256_div_pd(h, uy));
    const __m256d e1 = _mm256_add_pd(alongBase, _mm256_div_pd(_mm256_add_pd(length, h), uy));
    _mm256_store_pd(alongLo, _mm256_blendv_pd(minusInf, _mm256_min_pd(e1, e0), along));
    _mm256_store_pd(alongHi, _mm256_blendv_pd(inf, _mm256_max_pd(e1, e0), along));
    _mm256_store_pd(alongSlope, _mm256_blendv_pd(zero, alongSlopes, along));
    // Samples j sit at x0 + (j + 0.5) / 4: the first and last within the line's reach.
    const __m256d origin = _mm256_set1_pd(x0), steps = _mm256_set1_pd(4), middle = _mm256_set1_pd(0.5);
    const __m256d from = _mm256_max_pd(_mm256_set1_pd(-1.0), _mm256_sub_pd(_mm256_mul_pd(_mm256_sub_pd(left, origin), steps), middle));
    const __m256d to = _mm256_min_pd(_mm256_set1_pd(double(samples)),
                                     _mm256_sub_pd(_mm256_mul_pd(_mm256_sub_pd(right, origin), steps), middle));
    const __m128i j0s = _mm_max_epi32(_mm256_cvttpd_epi32(_mm256_round_pd(from, _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC)),
                                      _mm_setzero_si128());
    const __m128i j1s = _mm_min_epi32(_mm_sub_epi32(_mm256_cvttpd_epi32(_mm256_round_pd(to, _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC)),
                                                    _mm_set1_epi32(1)),
                                      _mm_set1_epi32(samples - 1));
    alignas(16) int j0[4], j1[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(j0), j0s);
    _mm_store_si128(reinterpret_cast<__m128i*>(j1), j1s);
    for (int k = 0; k < count; ++k) {
        if (!(finite & (1 << k)) || j0[k] > j1[k])
            continue;
        sampleLineAvx2(top, bottom, j0[k], j1[k], x0, acrossLo[k], acrossHi[k], acrossSlope[k], alongLo[k], alongHi[k],
                       alongSlope[k]);
        first = std::min(first, j0[k]);
        last = std::max(last, j1[k]);
    }
}

// byteMul of eight pixels, each byte by `a`'s byte of its pixel.
__attribute__((target("avx2"))) inline __m256i byteMulEightAvx2(__m256i x, __m256i a)
{
    // In 16-bit lanes, as blendRowAvx2.
    const __m256i zero = _mm256_setzero_si256();
    const __m256i round = _mm256_set1_epi16(0x80);
    __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(x, zero), _mm256_unpacklo_epi8(a, zero));
    __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(x, zero), _mm256_unpackhi_epi8(a, zero));
    lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), round), 8);
    hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), round), 8);
    return _mm256_packus_epi16(lo, hi);
}

// byteMul of 16-bit lanes holding a byte each.
__attribute__((target("avx2"))) inline __m256i byteMulLanesAvx2(__m256i x, __m256i a)
{
    const __m256i t = _mm256_mullo_epi16(x, a);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), _mm256_set1_epi16(0x80)), 8);
}

// Eight pixels side by side blended with a colour at their own alphas (0
// .. 255), each as the one-by-one way blends it: the tint byteMul(src, a)
// over the pixel, which keeps byteMul(pixel, 255 - the tint's alpha). The
// colour's bytes come in 16-bit lanes (`src16`: one pixel's four, twice in
// each half); the alphas are spread and the tint's alpha taken in those
// lanes, without packing in between. For premultiplied pixels (no byte
// above its alpha) each sum stays within its byte.
__attribute__((target("avx2"))) inline __m256i blendEightSpreadAvx2(__m256i d, __m256i alphas, __m256i src16)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(255);
    // Each pixel's alpha in the four lanes of its bytes.
    const __m256i spreadLo = _mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 4, -1, 4, -1, 4, -1, 4, -1, 0, -1, 0, -1, 0,
                                              -1, 0, -1, 4, -1, 4, -1, 4, -1, 4, -1);
    const __m256i spreadHi = _mm256_setr_epi8(8, -1, 8, -1, 8, -1, 8, -1, 12, -1, 12, -1, 12, -1, 12, -1, 8, -1, 8, -1,
                                              8, -1, 8, -1, 12, -1, 12, -1, 12, -1, 12, -1);
    const __m256i tintLo = byteMulLanesAvx2(src16, _mm256_shuffle_epi8(alphas, spreadLo));
    const __m256i tintHi = byteMulLanesAvx2(src16, _mm256_shuffle_epi8(alphas, spreadHi));
    // 255 less the tint's alpha (the fourth lane of each pixel), in all four lanes.
    const __m256i restLo = _mm256_sub_epi16(full, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(tintLo, 0xff), 0xff));
    const __m256i restHi = _mm256_sub_epi16(full, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(tintHi, 0xff), 0xff));
    const __m256i lo = _mm256_add_epi16(tintLo, byteMulLanesAvx2(_mm256_unpacklo_epi8(d, zero), restLo));
    const __m256i hi = _mm256_add_epi16(tintHi, byteMulLanesAvx2(_mm256_unpackhi_epi8(d, zero), restHi));
    return _mm256_packus_epi16(lo, hi);
}

// A fill's rows over the columns of a block held column by column: in
// column i from row top[i] down to the row before `bottom`, each row's
// colour blended over the pixel as the row-wise way blends it.
__attribute__((target("avx2"))) void fillColumnsAvx2(quint32* columns, qsizetype columnStride, const int* top,
                                                     int width, int bottom, const quint32* shade)
{
    const __m256i spread = _mm256_set1_epi32(0x01010101);
    const __m256i full = _mm256_set1_epi32(255);
    for (int i = 0; i < width; ++i) {
        quint32* column = columns + i * columnStride;
        int row = top[i];
        for (; row + 8 <= bottom; row += 8) {
            const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(shade + row));
            __m256i* at = reinterpret_cast<__m256i*>(column + row);
            const __m256i rest = _mm256_sub_epi32(full, _mm256_srli_epi32(s, 24));
            _mm256_storeu_si256(at, _mm256_add_epi32(s, byteMulEightAvx2(_mm256_loadu_si256(at), _mm256_mullo_epi32(rest, spread))));
        }
        for (; row < bottom; ++row) {
            const quint32 s = shade[row];
            if (s != 0)
                column[row] = s >= 0xff000000u ? s : s + byteMul(column[row], 255 - qAlpha(s));
        }
    }
}

// A block held column by column put into the picture, rows from .. to of
// its `width` columns (from column `left` of the picture on), and those
// rows of the block left transparent again: eight rows of eight columns
// turned at a time.
__attribute__((target("avx2"))) void putColumnsAvx2(quint32* columns, qsizetype columnStride, int width, int from,
                                                    int to, quint32* bits, qsizetype stride, int left)
{
    if (from > to)
        return;
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= width; i += 8) {
        quint32* c = columns + i * columnStride;
        int row = from;
        for (; row <= to - 7; row += 8) {
            __m256i v[8];
            for (int k = 0; k < 8; ++k) {
                __m256i* at = reinterpret_cast<__m256i*>(c + k * columnStride + row);
                v[k] = _mm256_loadu_si256(at);
                _mm256_storeu_si256(at, zero);
            }
            // v[k] holds column k's eight rows: turned so that t[r] holds row r's eight columns.
            const __m256i a0 = _mm256_unpacklo_epi32(v[0], v[1]), a1 = _mm256_unpackhi_epi32(v[0], v[1]);
            const __m256i a2 = _mm256_unpacklo_epi32(v[2], v[3]), a3 = _mm256_unpackhi_epi32(v[2], v[3]);
            const __m256i a4 = _mm256_unpacklo_epi32(v[4], v[5]), a5 = _mm256_unpackhi_epi32(v[4], v[5]);
            const __m256i a6 = _mm256_unpacklo_epi32(v[6], v[7]), a7 = _mm256_unpackhi_epi32(v[6], v[7]);
            const __m256i b0 = _mm256_unpacklo_epi64(a0, a2), b1 = _mm256_unpackhi_epi64(a0, a2);
            const __m256i b2 = _mm256_unpacklo_epi64(a1, a3), b3 = _mm256_unpackhi_epi64(a1, a3);
            const __m256i b4 = _mm256_unpacklo_epi64(a4, a6), b5 = _mm256_unpackhi_epi64(a4, a6);
            const __m256i b6 = _mm256_unpacklo_epi64(a5, a7), b7 = _mm256_unpackhi_epi64(a5, a7);
            const __m256i t[8] = {_mm256_permute2x128_si256(b0, b4, 0x20), _mm256_permute2x128_si256(b1, b5, 0x20),
                                  _mm256_permute2x128_si256(b2, b6, 0x20), _mm256_permute2x128_si256(b3, b7, 0x20),
                                  _mm256_permute2x128_si256(b0, b4, 0x31), _mm256_permute2x128_si256(b1, b5, 0x31),
                                  _mm256_permute2x128_si256(b2, b6, 0x31), _mm256_permute2x128_si256(b3, b7, 0x31)};
            for (int r = 0; r < 8; ++r)
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(bits + (row + r) * stride + left + i), t[r]);
        }
        for (; row <= to; ++row)
            for (int k = 0; k < 8; ++k) {
                quint32& p = c[k * columnStride + row];
                bits[row * stride + left + i + k] = p;
                p = 0;
            }
    }
    for (; i < width; ++i) {
        quint32* c = columns + i * columnStride;
        for (int row = from; row <= to; ++row) {
            bits[row * stride + left + i] = c[row];
            c[row] = 0;
        }
    }
}

// What a curve's samples make of the columns first / 4 .. last / 4 of a
// strip: each column's four runs cut to the rows rowTop .. rowEnd, the
// part of each row they cover summed eight rows at a time, and the pixels
// blended as the one-by-one way blends them: in the picture `bits`, or,
// where `columns` is given, in the block's picture held column by column
// (column col at col * columnStride). The samples are left unset (top
// infinite, bottom minus infinite). Returns the rows and columns drawn
// (left > right: none).
struct DrawnArea {
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
};
__attribute__((target("avx2"))) DrawnArea coverColumnsAvx2(float* top, float* bottom, int first, int last,
                                                           float rowTop, float rowEnd, quint32* bits,
                                                           qsizetype stride, int px0, quint32 src,
                                                           const quint32* tints, quint32* columns,
                                                           qsizetype columnStride)
{
    const __m256i source = _mm256_set1_epi32(int(src));
    DrawnArea drawn;
    const __m128 up = _mm_set1_ps(rowTop), down = _mm_set1_ps(rowEnd);
    const __m128 unsetTop = _mm_set1_ps(INFINITY), unsetBottom = _mm_set1_ps(-INFINITY);
    const __m256 rowLanes = _mm256_set_ps(7, 6, 5, 4, 3, 2, 1, 0);
    const __m256 one = _mm256_set1_ps(1), zero = _mm256_setzero_ps();
    const __m256 whole = _mm256_set1_ps(4 - 1e-4f);
    const __m256 scale = _mm256_set1_ps(255.f / 4), half = _mm256_set1_ps(0.5f);
    const quint32 rest = 255 - qAlpha(src);
    const bool opaque = rest == 0;
    const __m256i noAlpha = _mm256_setzero_si256(), fullAlpha = _mm256_set1_epi32(255);
    const __m256i source16 = _mm256_unpacklo_epi8(source, noAlpha);
    alignas(32) qint32 alpha[8];
    alignas(16) float los[4], his[4];
    for (int col = first / 4; col <= last / 4 && last >= 0; ++col) {
        float* t = top + col * 4;
        float* b = bottom + col * 4;
        // max(top, rowTop) and min(bottom, rowEnd) as the doubles give them.
        const __m128 lo = _mm_max_ps(_mm_loadu_ps(t), up);
        const __m128 hi = _mm_min_ps(_mm_loadu_ps(b), down);
        _mm_storeu_ps(t, unsetTop);
        _mm_storeu_ps(b, unsetBottom);
        const __m128 inside = _mm_cmpgt_ps(hi, lo);
        if (_mm_movemask_ps(inside) == 0)
            continue;
        // Runs that cover nothing: from infinity to minus infinity, which covers no row either.
        const __m128 l = _mm_blendv_ps(unsetTop, lo, inside);
        const __m128 h = _mm_blendv_ps(unsetBottom, hi, inside);
        _mm_store_ps(los, l);
        _mm_store_ps(his, h);
        const int r0 = int(std::floor(std::min(std::min(los[0], los[1]), std::min(los[2], los[3]))));
        // The last row a run covers some of: the one its end lies in, or the one before an end on an edge.
        const int r1 = int(std::ceil(std::max(std::max(his[0], his[1]), std::max(his[2], his[3])))) - 1;
        if (r0 > r1)
            continue;
        const int px = px0 + col;
        const __m256 l0 = _mm256_set1_ps(los[0]), l1 = _mm256_set1_ps(los[1]), l2 = _mm256_set1_ps(los[2]),
                     l3 = _mm256_set1_ps(los[3]);
        const __m256 h0 = _mm256_set1_ps(his[0]), h1 = _mm256_set1_ps(his[1]), h2 = _mm256_set1_ps(his[2]),
                     h3 = _mm256_set1_ps(his[3]);
        for (int row = r0; row <= r1; row += 8) {
            const __m256 r = _mm256_add_ps(_mm256_set1_ps(float(row)), rowLanes);
            const __m256 rNext = _mm256_add_ps(r, one);
#define ZV_WITHIN(sl, sh) _mm256_max_ps(_mm256_sub_ps(_mm256_min_ps(sh, rNext), _mm256_max_ps(sl, r)), zero)
            // Each run's part of each row: from the later of its top and the
            // row's, to the earlier of their bottoms.
            __m256 cover = ZV_WITHIN(l0, h0);
            cover = _mm256_add_ps(cover, ZV_WITHIN(l1, h1));
            cover = _mm256_add_ps(cover, ZV_WITHIN(l2, h2));
            cover = _mm256_add_ps(cover, ZV_WITHIN(l3, h3));
#undef ZV_WITHIN
            if (columns) {
                // A column's rows side by side: eight blended at once (past
                // the last row, alpha 0 keeps what is there).
                const __m256i alphas = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(cover, scale), half));
                __m256i* at = reinterpret_cast<__m256i*>(columns + col * columnStride + row);
                // Nothing covered keeps the pixels; an opaque colour over all of them is the colour.
                const int none = _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(alphas, noAlpha)));
                if (none == 0xff)
                    continue;
                if (opaque && _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(alphas, fullAlpha))) == 0xff) {
                    _mm256_storeu_si256(at, source);
                    continue;
                }
                _mm256_storeu_si256(at, blendEightSpreadAvx2(_mm256_loadu_si256(at), alphas, source16));
                continue;
            }
            const int full = _mm256_movemask_ps(_mm256_cmp_ps(cover, whole, _CMP_GE_OQ));
            _mm256_store_si256(reinterpret_cast<__m256i*>(alpha),
                               _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(cover, scale), half)));
            const int rows = std::min(8, r1 - row + 1);
            quint32* dst = bits + row * stride + px;
            for (int i = 0; i < rows; ++i, dst += stride) {
                if (full & (1 << i)) {
                    *dst = rest == 0 ? src : src + byteMul(*dst, rest);
                    continue;
                }
                const quint32 a = quint32(alpha[i]);
                if (a == 0)
                    continue;
                const quint32 s = tints[a];
                *dst = s + byteMul(*dst, 255 - qAlpha(s));
            }
        }
        drawn.left = std::min(drawn.left, px);
        drawn.right = std::max(drawn.right, px);
        drawn.top = std::min(drawn.top, r0);
        drawn.bottom = std::max(drawn.bottom, r1);
    }
    return drawn;
}
#endif

// Whether any coordinate of points[0 .. count - 1] is NaN.
bool anyNaN(const QPointF* points, int count)
{
    const double* d = reinterpret_cast<const double*>(points);
    const size_t doubles = size_t(count) * 2;
    size_t i = 0;
#ifdef __SSE2__
    __m128d bad = _mm_setzero_pd();
    for (; i + 8 <= doubles; i += 8) {
        const __m128d a = _mm_loadu_pd(d + i), b = _mm_loadu_pd(d + i + 2);
        const __m128d c = _mm_loadu_pd(d + i + 4), e = _mm_loadu_pd(d + i + 6);
        bad = _mm_or_pd(bad, _mm_or_pd(_mm_cmpunord_pd(a, b), _mm_cmpunord_pd(c, e)));
    }
    if (_mm_movemask_pd(bad) != 0)
        return true;
#endif
    for (; i < doubles; ++i)
        if (std::isnan(d[i]))
            return true;
    return false;
}

bool wideSteps()
{
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
#else
    return false;
#endif
}
}

std::size_t paintThreads()
{
    // Four where there are four cores or more, up to half the cores beyond.
    static const std::size_t threads = [] {
        const std::size_t cores = std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
        return std::clamp<std::size_t>(cores / 2, std::min<std::size_t>(cores, 4), 8);
    }();
    return threads;
}

void runSideBySide(std::size_t count, const std::function<void(std::size_t)>& task)
{
    if (count == 1)
        task(0);
    else if (count > 1)
        paintPool().run(count, task);
}

void strokeInPieces(QPainter& painter, const QPainterPath& path)
{
    QPolygonF piece;
    piece.reserve(kPieceSegments + 1);
    auto flush = [&] {
        if (piece.size() >= 2)
            painter.drawPolyline(piece);
        piece.clear();
    };
    const int n = path.elementCount();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            flush();
            piece << QPointF(e);
            continue;
        }
        piece << QPointF(e);
        if (piece.size() > kPieceSegments) {
            const QPointF last = piece.last();
            flush();
            piece << last;
        }
    }
    flush();
}

namespace {

// A dashed pen's pattern as lengths along the line (dash, gap, dash, ...),
// each dash lengthened for the caps Qt would add and each gap shortened as
// much; empty where there is none.
std::vector<double> dashLengths(const QPen& pen)
{
    const double w = std::max(pen.widthF(), 1.0);
    const QList<qreal> pattern = pen.dashPattern();
    std::vector<double> lengths;
    if (pattern.size() < 2)
        return lengths;
    // Caps reach past the ends of a dash: the dash grows by half a width and
    // the gap shrinks by as much, which comes closest to Qt's round ends.
    const bool capped = pen.capStyle() != Qt::FlatCap;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const double l = pattern[i] * w + (capped ? (i % 2 == 0 ? 0.5 * w : -0.5 * w) : 0);
        lengths.push_back(std::max(l, i % 2 == 0 ? 0.5 : 0.0));
    }
    return lengths;
}

// Runs the pattern `lengths` along the path's lines (on across its gaps),
// from entry `dash` with `left` of it to go, and hands each piece of a dash
// that lies on one line to piece(from, to): a dash over a corner comes in
// pieces that meet.
template <class Piece>
void walkDashes(const QPainterPath& path, const std::vector<double>& lengths, size_t dash, double left,
                Piece&& piece)
{
    const int n = path.elementCount();
    for (int i = 1; i < n; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo())
            continue;
        QPointF a = path.elementAt(i - 1);
        const QPointF b = e;
        double rest = std::hypot(b.x() - a.x(), b.y() - a.y());
        if (!std::isfinite(rest))
            continue;
        while (rest > 0) {
            const double take = std::min(left, rest);
            const QPointF to = a + (b - a) * (take / rest);
            if (dash % 2 == 0)
                piece(a, to);
            a = to;
            rest -= take;
            left -= take;
            if (left <= 1e-9) {
                dash = (dash + 1) % lengths.size();
                left = lengths[dash];
            }
        }
    }
}

} // namespace

void strokeDashes(QPainter& painter, const QPainterPath& path)
{
    const QPen pen = painter.pen();
    if (pen.style() == Qt::SolidLine || pen.style() == Qt::NoPen || pen.style() == Qt::CustomDashLine) {
        if (pen.style() != Qt::NoPen)
            strokeInPieces(painter, path);
        return;
    }
    const std::vector<double> lengths = dashLengths(pen);
    if (lengths.empty())
        return;
    std::vector<QLineF> lines;
    walkDashes(path, lengths, 0, lengths[0], [&](QPointF a, QPointF b) { lines.emplace_back(a, b); });
    if (lines.empty())
        return;
    QPen flat = pen;
    flat.setStyle(Qt::SolidLine);
    flat.setCapStyle(Qt::FlatCap);
    flat.setJoinStyle(Qt::MiterJoin);
    painter.setPen(flat);
    painter.drawLines(lines.data(), int(lines.size()));
    painter.setPen(pen);
}

void fillUnder(QPainter& painter, const QPainterPath& line, double baseY)
{
    const int n = line.elementCount();
    if (n == 0)
        return;
    // Only the columns the clip lets through: a curve can reach far past
    // the plot when the view is zoomed in.
    double fx0 = std::ceil(line.elementAt(0).x - 0.5);
    double fx1 = std::ceil(line.elementAt(n - 1).x - 0.5);
    if (painter.hasClipping()) {
        const QRectF clip = painter.clipBoundingRect();
        fx0 = std::max(fx0, std::floor(clip.left()) - 1);
        fx1 = std::min(fx1, std::ceil(clip.right()) + 1);
    }
    const bool columns = fillsByColumns(line, baseY, fx0, fx1);
    if (!columns) {
        QPainterPath area = line;
        const QPointF last = line.currentPosition();
        const QPointF first = line.elementAt(0);
        area.lineTo(last.x(), baseY);
        area.lineTo(first.x(), baseY);
        area.lineTo(first);
        painter.drawPath(area);
        return;
    }
    // Pixels whose centre lies inside the polygon, as an aliased fill takes
    // them: in each column, from the line's height at the column's centre
    // down to the base.
    const int x0 = int(fx0);
    const int x1 = int(fx1);
    if (x1 <= x0)
        return;
    const int baseRow = int(std::ceil(baseY - 0.5));
    // Heights above the base; the skyline they make is cut into rectangles
    // (at most one per column), which Qt fills without an edge list.
    std::vector<QRect> rects;
    struct Step {
        int x;
        int height;
    };
    std::vector<Step> steps;
    ColumnWalk walk(line, baseRow);
    for (int px = x0; px <= x1; ++px) {
        const int height = px < x1 ? walk.height(px) : 0;
        int start = px;
        while (!steps.empty() && steps.back().height > height) {
            const Step s = steps.back();
            steps.pop_back();
            const int below = std::max(height, steps.empty() ? 0 : steps.back().height);
            rects.emplace_back(s.x, baseRow - s.height, px - s.x, s.height - below);
            start = s.x;
        }
        if (height > (steps.empty() ? 0 : steps.back().height))
            steps.push_back({start, height});
    }
    painter.drawRects(rects.data(), int(rects.size()));
}

void strokeJoinedLines(QPainter& painter, const QPainterPath& path)
{
    const QPen pen = painter.pen();
    if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern || pen.color().alpha() != 255) {
        strokeInPieces(painter, path);
        return;
    }
    std::vector<QLineF> lines;
    const int n = path.elementCount();
    lines.reserve(size_t(std::max(n - 1, 0)));
    for (int i = 1; i < n; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (!e.isMoveTo())
            lines.emplace_back(QPointF(path.elementAt(i - 1)), QPointF(e));
    }
    if (lines.empty())
        return;
    // A square cap covers the round join's half circle (or a bevel) at each end.
    QPen square = pen;
    square.setCapStyle(Qt::SquareCap);
    square.setJoinStyle(Qt::MiterJoin);
    painter.setPen(square);
    painter.drawLines(lines.data(), int(lines.size()));
    painter.setPen(pen);
}

LineLayer::LineLayer()
    : wide_(wideSteps())
{
}

void LineLayer::setWideSteps(bool wide)
{
    wide_ = wide && wideSteps();
}

void LineLayer::begin(QSize size, const QRect& clip, qreal ratio)
{
    ratio_ = ratio > 0 && std::isfinite(ratio) ? ratio : 1;
    const QSize pixels(qCeil(size.width() * ratio_), qCeil(size.height() * ratio_));
    if (image_.size() != pixels) {
        image_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        image_.fill(Qt::transparent);
        dirty_ = QRect();
        clean_ = true;
    }
    const QRect device(QPoint(qRound(clip.left() * ratio_), qRound(clip.top() * ratio_)),
                       QPoint(qRound((clip.right() + 1) * ratio_) - 1, qRound((clip.bottom() + 1) * ratio_) - 1));
    clip_ = device & image_.rect();
    queued_.clear();
    points_.clear();
    starts_.clear();
    fillTops_.clear();
    queuedPoints_ = 0;
    queuedArea_ = 0;
}

bool LineLayer::makeFill(const QPainterPath& line, double baseY, Made& made) const
{
    made.fill = false;
    const int n = line.elementCount();
    if (n == 0 || clip_.isEmpty())
        return true;
    // Whole device pixels per unit only: then each column of the view is a
    // few whole columns of the picture.
    if (ratio_ != std::round(ratio_) || ratio_ > 8)
        return false;
    double fx0 = std::ceil(line.elementAt(0).x - 0.5);
    double fx1 = std::ceil(line.elementAt(n - 1).x - 0.5);
    fx0 = std::max(fx0, std::floor(clip_.left() / ratio_) - 1);
    fx1 = std::min(fx1, std::ceil((clip_.right() + 1) / ratio_) + 1);
    if (!fillsByColumns(line, baseY, fx0, fx1))
        return false;
    const int x0 = int(fx0);
    const int x1 = int(fx1);
    if (x1 <= x0)
        return true;
    made.x0 = x0;
    made.baseRow = int(std::ceil(baseY - 0.5));
    made.tops.clear();
    made.tops.reserve(size_t(x1 - x0));
    ColumnWalk walk(line, made.baseRow);
    int highest = made.baseRow;
    for (int px = x0; px < x1; ++px) {
        const int top = made.baseRow - walk.height(px);
        made.tops.push_back(top);
        highest = std::min(highest, top);
    }
    made.highest = highest;
    made.fill = highest < made.baseRow;
    return true;
}

bool LineLayer::addFill(const QPainterPath& line, double baseY, const QBrush& brush)
{
    made_.clear();
    if (!makeFill(line, baseY, made_))
        return false;
    addFill(made_, brush);
    return true;
}

void LineLayer::addFill(const Made& made, const QBrush& brush)
{
    if (!made.fill || made.tops.empty())
        return;
    const int scale = int(ratio_);
    Queued q;
    q.fill = true;
    q.first = fillTops_.size();
    q.count = made.tops.size();
    q.x0 = made.x0;
    q.baseRow = made.baseRow;
    fillTops_.insert(fillTops_.end(), made.tops.begin(), made.tops.end());
    const int x1 = made.x0 + int(made.tops.size());
    // The brush's colour at each row, as Qt's fill takes it, from a column
    // Qt fills with it on a picture of its own.
    const int rows = image_.height();
    auto kept = std::find_if(shades_.begin(), shades_.end(), [&](const Shade& s) {
        return s.ratio == ratio_ && int(s.rows.size()) == rows && s.brush == brush;
    });
    if (kept == shades_.end()) {
        if (shades_.size() >= 512 && queued_.empty())
            shades_.clear();
        QImage column(1, rows, QImage::Format_ARGB32_Premultiplied);
        column.fill(Qt::transparent);
        {
            QPainter cp(&column);
            cp.scale(ratio_, ratio_);
            cp.setPen(Qt::NoPen);
            cp.setBrush(brush);
            const QRect all(0, 0, 1, qCeil(rows / ratio_) + 1);
            cp.drawRects(&all, 1);
        }
        Shade shade{brush, ratio_, {}};
        shade.rows.resize(size_t(rows));
        for (int y = 0; y < rows; ++y)
            shade.rows[size_t(y)] = reinterpret_cast<const quint32*>(column.constScanLine(y))[0];
        shades_.push_back(std::move(shade));
        kept = shades_.end() - 1;
    }
    q.shade = size_t(kept - shades_.begin());
    queued_.push_back(q);
    queuedPoints_ += q.count;
    dirty_ |= QRect(QPoint(made.x0 * scale, made.highest * scale), QPoint(x1 * scale - 1, q.baseRow * scale - 1)) & clip_;
}

// A fill over the pixel columns c0 .. c1 - 1 of the clip, blended as Qt
// blends a brush over the picture (premultiplied, source over). Row by row:
// each row has one colour, and its pixels lie side by side in memory.
void LineLayer::drawFill(const Queued& q, int c0, int c1, Strip& strip, int stop) const
{
    const int scale = int(ratio_);
    const quint32* shade = shades_[q.shade].rows.data();
    const int* tops = fillTops_.data() + q.first;
    const qsizetype stride = image_.bytesPerLine() / 4;
    const int bottom = std::min({q.baseRow * scale, clip_.bottom() + 1, stop});
    // The fill's top row in each column of the strip (none: below the bottom).
    const int left = clip_.left() + c0;
    const int width = c1 - c0;
    if (width <= 0)
        return;
    strip.fillTop.resize(size_t(width));
    int* top = strip.fillTop.data();
    int highest = bottom;
    for (int i = 0; i < width; ++i) {
        const long column = long((left + i) / scale) - q.x0;
        top[i] = column < 0 || column >= long(q.count) ? bottom : std::max(tops[column] * scale, clip_.top());
        highest = std::min(highest, top[i]);
    }
#if defined(__x86_64__) && defined(__GNUC__)
    if (strip.byColumns) {
        fillColumnsAvx2(strip.columns.data(), strip.columnStride, top, width, bottom, shade);
        if (highest < bottom) {
            strip.columnsTop = std::min(strip.columnsTop, highest);
            strip.columnsBottom = std::max(strip.columnsBottom, bottom - 1);
        }
        return;
    }
#endif
    for (int row = highest; row < bottom; ++row) {
        const quint32 s = shade[row];
        if (s == 0)
            continue;
        quint32* dst = bits_ + row * stride + left;
        if (s >= 0xff000000u) {
            for (int i = 0; i < width; ++i)
                if (top[i] <= row)
                    dst[i] = s;
            continue;
        }
        const quint32 rest = 255 - qAlpha(s);
        int i = blendWide(dst, top, width, row, s, rest);
        for (; i < width; ++i)
            if (top[i] <= row)
                dst[i] = s + byteMul(dst[i], rest);
    }
}

namespace {

void takePath(const QPainterPath& path, Polyline& taken)
{
    taken.clear();
    const int n = path.elementCount();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo())
            taken.moveTo(QPointF(e));
        else
            taken.lineTo(QPointF(e));
    }
}

} // namespace

void LineLayer::makeCurve(const QPainterPath& path, double width, const QColor& color, Made& made) const
{
    // Each thread's own: curves are made side by side.
    thread_local Polyline taken;
    takePath(path, taken);
    makeCurve(taken, width, color, made);
}

void LineLayer::addCurve(const QPainterPath& path, double width, const QColor& color)
{
    made_.clear();
    makeCurve(path, width, color, made_);
    addCurves(made_);
}

void LineLayer::addCurve(const Polyline& line, double width, const QColor& color)
{
    made_.clear();
    makeCurve(line, width, color, made_);
    addCurves(made_);
}

namespace {

// Puts runs of points, one after the other, into a Made's curves. A stroke
// is one run from top to bottom at each x: runs that could share an x (a
// phase wrapping round within a column, dashes down a steep line) go to
// curves of their own, each drawn over the others. A run joins the first
// such curve it lies wholly right of.
class RunSink {
public:
    RunSink(LineLayer::Made& made, double half, quint32 src, double ratio)
        : made_(made)
        , half_(half)
        , reach_(half * M_SQRT2 + 0.5) // past a point, a square cap's corner and a sample
        , ratio_(ratio)
        , src_(src)
        , open_(made.used)
        , area_(made.area) // summed here and stored once: the Made of
                           // neighbouring curves, made on other threads at once, may share a cache line
    {
    }
    void run(const QPointF* in, size_t n)
    {
        double lo = INFINITY, hi = -INFINITY, length = 0;
        for (size_t k = 0; k < n; ++k) {
            const double x = in[k].x() * ratio_;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
            if (k > 0) {
                const QPointF d = in[k] - in[k - 1];
                length += std::abs(d.x()) + std::abs(d.y());
            }
        }
        // What the run's stroke covers, roughly: steep lines cost their height.
        if (std::isfinite(length))
            area_ += length * ratio_ * (2 * half_ + 1);
        size_t g = open_;
        while (g < made_.used && !(lo - reach_ > made_.curves[g].xMax + reach_))
            ++g;
        if (g == made_.used) {
            if (made_.used - open_ == kMostGroups) {
                close();
                g = made_.used;
            }
            if (made_.curves.size() <= made_.used)
                made_.curves.resize(made_.used + 1);
            ++made_.used;
            LineLayer::Made::Curve& c = made_.curves[g];
            c.points.clear();
            c.starts.clear();
            c.xMin = INFINITY;
            c.xMax = -INFINITY;
            c.half = half_;
            c.src = src_;
        }
        LineLayer::Made::Curve& c = made_.curves[g];
        c.starts.push_back(int(c.points.size()));
        if (ratio_ == 1) {
            c.points.insert(c.points.end(), in, in + n);
        } else {
            if (c.points.capacity() < c.points.size() + n)
                c.points.reserve(std::max(c.points.size() + n, 2 * c.points.capacity()));
            for (size_t k = 0; k < n; ++k)
                c.points.push_back(in[k] * ratio_);
        }
        c.xMin = std::min(c.xMin, lo);
        c.xMax = std::max(c.xMax, hi);
    }
    void finish()
    {
        made_.area = area_;
        close();
    }

private:
    static constexpr size_t kMostGroups = 8;
    void close()
    {
        for (size_t g = open_; g < made_.used; ++g) {
            LineLayer::Made::Curve& c = made_.curves[g];
            c.ordered = std::is_sorted(c.points.begin(), c.points.end(),
                                       [](const QPointF& u, const QPointF& v) { return u.x() < v.x(); });
        }
        open_ = made_.used;
    }

    LineLayer::Made& made_;
    const double half_, reach_, ratio_;
    const quint32 src_;
    size_t open_; // the first curve still taking runs
    double area_;
};

} // namespace

void LineLayer::makeCurve(const Polyline& line, double width, const QColor& color, Made& made) const
{
    const int n = int(line.points.size());
    const double half = std::max(width, 0.0) * ratio_ / 2;
    if (n < 2 || clip_.isEmpty() || half <= 0)
        return;
    RunSink sink(made, half, qPremultiply(color.rgba()), ratio_);
    const size_t runs = line.starts.empty() ? 1 : line.starts.size();
    for (size_t r = 0; r < runs; ++r) {
        const size_t from = line.starts.empty() ? 0 : size_t(line.starts[r]);
        const size_t to = r + 1 < runs ? size_t(line.starts[r + 1]) : size_t(n);
        if (to > from)
            sink.run(line.points.data() + from, to - from);
    }
    sink.finish();
}

void LineLayer::addCurves(const Made& made)
{
    queueCurves(made, false);
}

void LineLayer::addKeptCurves(const Made& made)
{
    queueCurves(made, true);
}

void LineLayer::queueCurves(const Made& made, bool kept)
{
    queuedArea_ += made.area;
    for (size_t g = 0; g < made.used; ++g) {
        const Made::Curve& c = made.curves[g];
        if (c.points.size() < 2)
            continue;
        Queued q;
        q.half = c.half;
        q.src = c.src;
        q.count = c.points.size();
        q.starts = c.starts.size();
        q.xMin = c.xMin;
        q.xMax = c.xMax;
        q.ordered = c.ordered;
        // The colour at every cover, worked out once per colour: the runs
        // of one curve and the curves of one input share it from paint to
        // paint.
        auto known = tintsOf_.find(c.src);
        if (known == tintsOf_.end()) {
            if (tintsOf_.size() >= 1024 && queued_.empty()) {
                tintsOf_.clear();
                tints_.clear();
            }
            const size_t at = tints_.size();
            tints_.resize(at + 256);
            for (quint32 a = 0; a < 256; ++a)
                tints_[at + a] = a == 255 ? c.src : byteMul(c.src, a);
            known = tintsOf_.emplace(c.src, at).first;
        }
        q.tints = known->second;
        if (kept) {
            q.pts = c.points.data();
            q.runs = c.starts.data();
        } else {
            q.first = points_.size();
            q.firstStart = starts_.size();
            points_.insert(points_.end(), c.points.begin(), c.points.end());
            starts_.insert(starts_.end(), c.starts.begin(), c.starts.end());
        }
        queued_.push_back(q);
        queuedPoints_ += q.count;
    }
}

bool LineLayer::addDashes(const QPainterPath& path, const QPen& pen)
{
    made_.clear();
    if (!makeDashes(path, pen, made_))
        return false;
    addCurves(made_);
    return true;
}

bool LineLayer::makeDashes(const QPainterPath& path, const QPen& pen, Made& made) const
{
    if (pen.style() == Qt::NoPen)
        return true;
    if (pen.brush().style() != Qt::SolidPattern || pen.style() == Qt::CustomDashLine)
        return false;
    if (pen.style() == Qt::SolidLine) {
        makeCurve(path, pen.widthF(), pen.color(), made);
        return true;
    }
    std::vector<double> lengths = dashLengths(pen);
    if (lengths.empty() || lengths.size() % 2 != 0)
        return lengths.empty();
    // The layer's lines have square caps, half the width past each end: each
    // dash is drawn shorter by the width and its gap longer by as much, and
    // the pattern starts half a width on, so each dash covers what strokeDashes'
    // flat one covers. A dash shorter than the width is a square.
    const double width = pen.widthF();
    const double first = lengths[0];
    for (size_t i = 0; i < lengths.size(); i += 2) {
        const double shorter = std::min(width, lengths[i]);
        lengths[i] -= shorter;
        lengths[i + 1] += shorter;
    }
    const double half = std::max(width, 0.0) * ratio_ / 2;
    if (clip_.isEmpty() || half <= 0)
        return true;
    // Each dash goes to the curves as it is walked: no line of all of them first.
    RunSink sink(made, half, qPremultiply(pen.color().rgba()), ratio_);
    thread_local std::vector<QPointF> run;
    run.clear();
    walkDashes(path, lengths, lengths.size() - 1, (first - lengths[0]) / 2, [&](QPointF a, QPointF b) {
        // A dash over a corner comes in pieces that meet: one run.
        if (run.empty() || !samePoint(run.back(), a)) {
            if (!run.empty())
                sink.run(run.data(), run.size());
            run.clear();
            run.push_back(a);
        }
        run.push_back(b);
    });
    if (!run.empty())
        sink.run(run.data(), run.size());
    sink.finish();
    return true;
}

// One curve's stroke over the pixel columns c0 .. c1 - 1 of the clip, with
// the strip's own samples: columns apart never touch the same pixels or
// samples, so strips can be drawn side by side.
void LineLayer::drawCurve(const Queued& q, int c0, int c1, Strip& strip)
{
    constexpr int kSteps = 4;
    const int samples = (c1 - c0) * kSteps;
    if (samples <= 0)
        return;
    // Three more than the samples: the wide steps read and write four at a time.
    if (int(strip.top.size()) < samples + 3) {
        strip.top.assign(size_t(samples + 3), INFINITY);
        strip.bottom.assign(size_t(samples + 3), -INFINITY);
    }
    float* top = strip.top.data();
    float* bottom = strip.bottom.data();
    const double half = q.half;
    const QPointF* pts = q.pts;
    const int* starts = q.runs;
    const int n = int(q.count);
    const double x0 = clip_.left() + c0;
    const double xEnd = clip_.left() + c1;
    if (q.xMax + 2 * q.half < x0 - 1 || q.xMin - 2 * q.half > xEnd + 1)
        return;
    int first = samples, last = -1; // the samples touched
    int from = 1;
    size_t run = 0; // the run that starts next
    if (q.ordered) {
        // Only the lines that reach into the strip: from the first point
        // within reach, up to the first line wholly right of it. A strip's
        // blocks come from left to right: each block's search goes on from
        // where the one before found its first point and run.
        Strip::Resume& resume = strip.resume[size_t(&q - queued_.data())];
        auto leftOf = [&](const QPointF& p) { return p.x() + 2 * half < x0 - 1; };
        int reach = resume.point;
        // With the wide steps, a strip's first block searches rather than
        // walks from the curve's start (a strip far right would walk most
        // of it): the walk's point when nothing before it is NaN (x then
        // never goes back); else the walk.
        if (wide_ && reach == 0 && n > 32 && leftOf(pts[0])) {
            const int found = int(std::partition_point(pts, pts + n, leftOf) - pts);
            if (found > 0 && leftOf(pts[found - 1]) && (found == n || !leftOf(pts[found])) && !anyNaN(pts, found))
                reach = found;
        }
        while (reach < n && leftOf(pts[reach]))
            ++reach;
        resume.point = reach;
        from = std::max(1, reach);
        // The next block's first run lies a few on, or (after a search) far on.
        run = resume.run;
        for (int steps = 0; steps < 8 && run < q.starts && starts[run] < from; ++steps)
            ++run;
        if (run < q.starts && starts[run] < from)
            run = size_t(std::lower_bound(starts + run, starts + q.starts, from) - starts);
        resume.run = run;
    } else {
        run = size_t(std::lower_bound(starts, starts + q.starts, from) - starts);
    }
#if defined(__x86_64__) && defined(__GNUC__)
    // With the wide steps, the lines are set up four at a time.
    int batch[4];
    int batched = 0;
#endif
    for (int i = from; i < n; ++i) {
        while (run < q.starts && starts[run] < i)
            ++run;
        if (run < q.starts && starts[run] == i)
            continue; // a new run: no line from the point before
        const QPointF a = pts[i - 1], b = pts[i];
        if (q.ordered && a.x() - 2 * half > xEnd + 1)
            break;
        // Lines wholly left or right of the strip (their caps included) are passed over.
        if (std::max(a.x(), b.x()) + 2 * half < x0 - 1 || std::min(a.x(), b.x()) - 2 * half > xEnd + 1)
            continue;
#if defined(__x86_64__) && defined(__GNUC__)
        if (wide_) {
            batch[batched++] = i;
            if (batched == 4) {
                sampleLinesAvx2(pts, batch, batched, half, x0, samples, top, bottom, first, last);
                batched = 0;
            }
            continue;
        }
#endif
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const double length = std::sqrt(dx * dx + dy * dy);
        if (!std::isfinite(length))
            continue;
        // The square-capped line is a rectangle reaching half a width past
        // each end: at x, the points within half a width of the line across
        // it and within its length (plus the caps) along it.
        const double ux = length > 1e-9 ? dx / length : 1, uy = length > 1e-9 ? dy / length : 0;
        const double cornersX[4] = {a.x() - ux * half - uy * half, b.x() + ux * half - uy * half,
                                    b.x() + ux * half + uy * half, a.x() - ux * half + uy * half};
        const double left = std::min(std::min(cornersX[0], cornersX[1]), std::min(cornersX[2], cornersX[3]));
        const double right = std::max(std::max(cornersX[0], cornersX[1]), std::max(cornersX[2], cornersX[3]));
        // y bounds as lines in x: across (when the line is not upright) and along (when not level).
        double acrossLo = -INFINITY, acrossHi = INFINITY, acrossSlope = 0;
        if (std::abs(ux) > 1e-9) {
            acrossSlope = uy / ux;
            const double h = half / std::abs(ux);
            acrossLo = a.y() - a.x() * acrossSlope - h;
            acrossHi = a.y() - a.x() * acrossSlope + h;
        }
        double alongLo = -INFINITY, alongHi = INFINITY, alongSlope = 0;
        if (std::abs(uy) > 1e-9) {
            alongSlope = -ux / uy;
            const double e0 = a.y() - a.x() * alongSlope - half / uy;
            const double e1 = a.y() - a.x() * alongSlope + (length + half) / uy;
            alongLo = std::min(e0, e1);
            alongHi = std::max(e0, e1);
        }
        // Samples j sit at x0 + (j + 0.5) / kSteps.
        const int j0 = std::max(int(std::ceil(std::max((left - x0) * kSteps - 0.5, -1.0))), 0);
        const int j1 = std::min(int(std::ceil(std::min((right - x0) * kSteps - 0.5, double(samples)))) - 1, samples - 1);
        for (int j = j0; j <= j1; ++j) {
            const double x = x0 + (j + 0.5) / kSteps;
            const double lo = std::max(acrossLo + acrossSlope * x, alongLo + alongSlope * x);
            const double hi = std::min(acrossHi + acrossSlope * x, alongHi + alongSlope * x);
            if (!(hi > lo))
                continue;
            top[j] = std::min(top[j], float(lo));
            bottom[j] = std::max(bottom[j], float(hi));
        }
        if (j0 <= j1) {
            first = std::min(first, j0);
            last = std::max(last, j1);
        }
    }
#if defined(__x86_64__) && defined(__GNUC__)
    if (batched > 0)
        sampleLinesAvx2(pts, batch, batched, half, x0, samples, top, bottom, first, last);
#endif
    const quint32 src = q.src;
    const quint32* tints = tints_.data() + q.tints;
    const qsizetype stride = image_.bytesPerLine() / 4;
    quint32* bits = bits_;
    const double rowTop = clip_.top(), rowEnd = clip_.bottom() + 1;
    const size_t rows = size_t(image_.height()) + 2;
    if (strip.part.size() < rows) {
        strip.part.assign(rows, 0.f);
        strip.steps.assign(rows, 0.f);
    }
#if defined(__x86_64__) && defined(__GNUC__)
    if (wide_) {
        const DrawnArea drawn = coverColumnsAvx2(top, bottom, first, last, float(rowTop), float(rowEnd), bits, stride,
                                                 clip_.left() + c0, src, tints,
                                                 strip.byColumns ? strip.columns.data() : nullptr, strip.columnStride);
        if (drawn.left <= drawn.right) {
            strip.dirty |= QRect(QPoint(drawn.left, drawn.top), QPoint(drawn.right, drawn.bottom));
            strip.columnsTop = std::min(strip.columnsTop, drawn.top);
            strip.columnsBottom = std::max(strip.columnsBottom, drawn.bottom);
        }
        return;
    }
#endif
    float* part = strip.part.data();
    float* steps = strip.steps.data();
    int dirtyLeft = INT_MAX, dirtyRight = INT_MIN, dirtyTop = INT_MAX, dirtyBottom = INT_MIN;
    for (int col = first / kSteps; col <= last / kSteps && last >= 0; ++col) {
        const int px = clip_.left() + c0 + col;
        // The runs of the four points, cut to the clip, as what each gives
        // the rows it crosses: a part of its first and last row, all of
        // those between.
        int r0 = INT_MAX, r1 = INT_MIN;
        for (int s = 0; s < kSteps; ++s) {
            const size_t j = size_t(col * kSteps + s);
            const double lo = std::max(double(top[j]), rowTop);
            const double hi = std::min(double(bottom[j]), rowEnd);
            top[j] = INFINITY;
            bottom[j] = -INFINITY;
            if (!(hi > lo))
                continue;
            const int a = int(std::floor(lo));
            const int b = int(std::floor(hi));
            r0 = std::min(r0, a);
            if (a == b) {
                part[a] += float(hi - lo);
                r1 = std::max(r1, a);
                continue;
            }
            part[a] += float(a + 1 - lo);
            steps[a + 1] += 1;
            steps[b] -= 1;
            part[b] += float(hi - b);
            r1 = std::max(r1, hi > b ? b : b - 1);
        }
        if (r0 > r1)
            continue;
        r1 = std::min(r1, clip_.bottom());
        const quint32 rest = 255 - qAlpha(src);
        float whole = 0;
        for (int row = r0; row <= r1; ++row) {
            whole += steps[row];
            const float cover = whole + part[row];
            steps[row] = 0;
            part[row] = 0;
            quint32& dst = bits[row * stride + px];
            if (cover >= kSteps - 1e-4f) {
                dst = rest == 0 ? src : src + byteMul(dst, rest);
                continue;
            }
            const quint32 alpha = quint32(std::max(cover, 0.f) * (255.f / kSteps) + 0.5f);
            if (alpha == 0)
                continue;
            const quint32 s = tints[alpha];
            dst = s + byteMul(dst, 255 - qAlpha(s));
        }
        // What lies past the last row drawn (a run ending on a row's edge).
        for (int row = r1 + 1; row <= r1 + 2 && row < int(rows); ++row)
            steps[row] = part[row] = 0;
        dirtyLeft = std::min(dirtyLeft, px);
        dirtyRight = std::max(dirtyRight, px);
        dirtyTop = std::min(dirtyTop, r0);
        dirtyBottom = std::max(dirtyBottom, r1);
    }
    if (dirtyLeft <= dirtyRight)
        strip.dirty |= QRect(QPoint(dirtyLeft, dirtyTop), QPoint(dirtyRight, dirtyBottom));
}

void LineLayer::render()
{
    if (queued_.empty())
        return;
    for (Queued& q : queued_)
        if (!q.fill && !q.pts) {
            q.pts = points_.data() + q.first;
            q.runs = starts_.data() + q.firstStart;
        }
    // Many curves are drawn in strips of columns side by side; a few on
    // this thread alone, or on a few threads, where handing them out to
    // more would cost more than it saves. The work is reckoned from the
    // points and the area their strokes cover (steep lines cost their
    // height), about a microsecond per 14 points and per 400 pixels, and
    // each strip given some 150 microseconds of it at least.
    constexpr double kMicrosPerPoint = 0.07, kMicrosPerArea = 0.0025, kMicrosPerStrip = 150;
    const int columns = clip_.width();
    const double work = kMicrosPerPoint * double(queuedPoints_) + kMicrosPerArea * queuedArea_;
    const size_t wanted = std::clamp<size_t>(size_t(std::min(work / kMicrosPerStrip, 64.0)), 1, size_t(mostStrips_));
    const size_t count = std::min<size_t>(wanted, size_t(std::max(columns / 64, 1)));
    if (strips_.size() < count)
        strips_.resize(count);
    // Taken here, once: bits() may detach the image, which no two threads may do at once.
    bits_ = reinterpret_cast<quint32*>(image_.bits());
    // Within a strip, blocks of columns narrow enough that the pixels the
    // curves cross there stay in the cache while one curve after the other
    // is drawn over them: a stroke goes down its column, row by row.
    // Curves whose x never goes back find their lines in a block at once.
    const bool blocks = std::all_of(queued_.begin(), queued_.end(), [](const Queued& q) { return q.fill || q.ordered; });
    constexpr int kBlock = 64;
    // Fills on a picture still transparent: below every fill's top and every
    // line, each pixel is all fills blended in turn over nothing, which is
    // the same along a row. Worked out once per row and written there, the
    // same bits as blending fill after fill.
    int deepBottom = INT_MIN;
    if (clean_ && blocks && ratio_ == std::round(ratio_)) {
        const Queued* firstFill = nullptr;
        bool alike = true;
        for (const Queued& q : queued_)
            if (q.fill) {
                if (!firstFill)
                    firstFill = &q;
                alike = alike && q.baseRow == firstFill->baseRow;
            }
        if (firstFill && alike) {
            deepBottom = std::min(firstFill->baseRow * int(ratio_), clip_.bottom() + 1);
            deep_.assign(size_t(std::max(deepBottom, 0)), 0u);
            for (int row = std::max(clip_.top(), 0); row < deepBottom; ++row) {
                quint32 d = 0;
                for (const Queued& q : queued_) {
                    if (!q.fill)
                        continue;
                    const quint32 c = shades_[q.shade].rows[size_t(row)];
                    if (c != 0)
                        d = c >= 0xff000000u ? c : c + byteMul(d, 255 - qAlpha(c));
                }
                deep_[size_t(row)] = d;
            }
        }
    }
    const qsizetype stride = image_.bytesPerLine() / 4;
    // Where the strips meet: as wide as each other at first, then moved so
    // that each takes as long as the others did at the paint before (the
    // curves' costs differ across the view: steep lines, fills' depths).
    // The pixels are the same wherever they meet.
    if (cuts_.size() != count + 1 || cutColumns_ != columns) {
        cuts_.resize(count + 1);
        for (size_t k = 0; k <= count; ++k)
            cuts_[k] = double(columns) * double(k) / double(count);
        cutColumns_ = columns;
    }
    std::vector<int> bounds(count + 1);
    for (size_t k = 0; k <= count; ++k)
        bounds[k] = k == 0 ? 0 : k == count ? columns : std::clamp(int(std::lround(cuts_[k])), bounds[k - 1], columns);
    std::vector<double> took(count, 0.0);
    // With the wide steps, each block is drawn into a picture of its own
    // column by column, where the rows a stroke or fill crosses lie side by
    // side and are blended eight at once, then put into the picture.
    const bool byColumns = wide_ && blocks;
    const qsizetype columnStride = image_.height() + 8;
    auto draw = [&](size_t k) {
        const auto start = std::chrono::steady_clock::now();
        Strip& strip = strips_[k];
        const int c0 = bounds[k], c1 = bounds[k + 1];
        strip.dirty = QRect();
        strip.resume.assign(queued_.size(), Strip::Resume());
        const int step = byColumns || (blocks && queued_.size() > 1) ? kBlock : std::max(c1 - c0, 1);
        if (byColumns && (strip.columnStride != columnStride || strip.columns.size() < size_t(kBlock * columnStride))) {
            strip.columns.assign(size_t(kBlock * columnStride), 0u);
            strip.columnStride = columnStride;
        }
        for (int b0 = c0; b0 < c1; b0 += step) {
            const int b1 = std::min(b0 + step, c1);
            const int left = clip_.left() + b0;
            quint32* columns = strip.columns.data();
            if (byColumns) {
                strip.byColumns = true;
                strip.columnsTop = INT_MAX;
                strip.columnsBottom = INT_MIN;
                // What earlier draws left in the picture, under the curves.
                if (!clean_)
                    for (int row = clip_.top(); row <= clip_.bottom(); ++row) {
                        const quint32* in = bits_ + row * stride + left;
                        for (int i = 0; i < b1 - b0; ++i)
                            columns[i * columnStride + row] = in[i];
                    }
            }
            const int stop = deepBottom == INT_MIN ? INT_MAX : belowAll(b0, b1, deepBottom);
            for (const Queued& q : queued_) {
                if (q.fill)
                    drawFill(q, b0, b1, strip, stop);
                else
                    drawCurve(q, b0, b1, strip);
            }
            if (byColumns) {
                strip.byColumns = false;
                const int from = clean_ ? strip.columnsTop : clip_.top();
                const int to = clean_ ? strip.columnsBottom : clip_.bottom();
                // (Drawn so only with the wide steps.)
#if defined(__x86_64__) && defined(__GNUC__)
                putColumnsAvx2(columns, columnStride, b1 - b0, from, to, bits_, stride, left);
#else
                for (int row = from; row <= to; ++row) {
                    quint32* out = bits_ + row * stride + left;
                    for (int i = 0; i < b1 - b0; ++i)
                        out[i] = columns[i * columnStride + row];
                }
                if (from <= to)
                    for (int i = 0; i < b1 - b0; ++i)
                        std::fill_n(columns + i * columnStride + from, to - from + 1, 0u);
#endif
            }
            for (int row = stop; row < deepBottom; ++row)
                std::fill_n(bits_ + row * stride + left, b1 - b0, deep_[size_t(row)]);
        }
        took[k] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    runSideBySide(count, draw);
    if (count > 1)
        balanceCuts(bounds, took);
    clean_ = false;
    for (size_t k = 0; k < count; ++k)
        dirty_ |= strips_[k].dirty;
    queued_.clear();
    points_.clear();
    starts_.clear();
    fillTops_.clear();
    queuedPoints_ = 0;
    queuedArea_ = 0;
}

void LineLayer::balanceCuts(const std::vector<int>& bounds, const std::vector<double>& took)
{
    // The time per column taken as even within each strip: the columns where
    // equal shares of the whole time end, halfway from where they were (a
    // strip held up by another program moves them less).
    const size_t count = took.size();
    const double total = std::accumulate(took.begin(), took.end(), 0.0);
    if (!(total > 0))
        return;
    size_t k = 0;
    double before = 0; // time of the strips left of strip k
    for (size_t j = 1; j < count; ++j) {
        const double wanted = total * double(j) / double(count);
        while (k + 1 < count && before + took[k] < wanted)
            before += took[k++];
        const double share = took[k] > 0 ? std::clamp((wanted - before) / took[k], 0.0, 1.0) : 0.5;
        const double at = bounds[k] + share * (bounds[k + 1] - bounds[k]);
        cuts_[j] = (cuts_[j] + at) / 2;
    }
    for (size_t j = 1; j < count; ++j)
        cuts_[j] = std::clamp(cuts_[j], cuts_[j - 1] + 1, double(cutColumns_));
}

int LineLayer::belowAll(int c0, int c1, int bottom) const
{
    const int scale = int(ratio_);
    const int left = clip_.left() + c0, right = clip_.left() + c1; // device columns left .. right - 1
    int below = clip_.top();
    for (const Queued& q : queued_) {
        if (q.fill) {
            // Every column of the block within the fill, its top above the row.
            const long from = long(left / scale) - q.x0, to = long((right - 1) / scale) - q.x0;
            if (from < 0 || to >= long(q.count))
                return bottom;
            const int* tops = fillTops_.data() + q.first;
            for (long c = from; c <= to; ++c)
                below = std::max(below, tops[c] * scale);
            continue;
        }
        // A curve's stroke reaches at most half a width times the root of
        // two past its points (a cap's corner): the points of the lines that
        // reach into the block, and the one on either side.
        const QPointF* pts = q.pts;
        const int n = int(q.count);
        const double reach = 2 * q.half + 1;
        const QPointF* a = std::partition_point(pts, pts + n, [&](const QPointF& p) { return p.x() < left - reach; });
        const QPointF* b = std::partition_point(a, pts + n, [&](const QPointF& p) { return p.x() <= right + reach; });
        if (a > pts)
            --a;
        if (b < pts + n)
            ++b;
        double lowest = -INFINITY;
        for (const QPointF* p = a; p < b; ++p)
            lowest = std::max(lowest, p->y());
        if (lowest == -INFINITY)
            continue;
        if (!std::isfinite(lowest))
            return bottom;
        below = std::max(below, int(std::min(std::floor(lowest + q.half * M_SQRT2) + 2, double(bottom))));
    }
    return std::min(below, bottom);
}

void LineLayer::markDrawn(const QRectF& area)
{
    clean_ = false;
    const QRectF device(area.topLeft() * ratio_, area.size() * ratio_);
    dirty_ |= device.toAlignedRect() & clip_;
}

void LineLayer::flush(QPainter& painter)
{
    render();
    if (dirty_.isEmpty()) {
        clean_ = true;
        return;
    }
    painter.drawImage(QRectF(QPointF(dirty_.topLeft()) / ratio_, QSizeF(dirty_.size()) / ratio_), image_, dirty_);
    const qsizetype stride = image_.bytesPerLine() / 4;
    quint32* bits = reinterpret_cast<quint32*>(image_.bits());
    // A large picture is cleared in bands of rows side by side.
    constexpr qsizetype kPixelsPerBand = 128 * 1024;
    const int top = dirty_.top(), rows = dirty_.height(), left = dirty_.left(), width = dirty_.width();
    const size_t bands = std::clamp<size_t>(size_t(qsizetype(rows) * width / kPixelsPerBand), 1,
                                            std::min<size_t>(paintThreads(), size_t(rows)));
    runSideBySide(bands, [&](size_t k) {
        const int from = top + int(size_t(rows) * k / bands), to = top + int(size_t(rows) * (k + 1) / bands);
        for (int y = from; y < to; ++y)
            std::fill_n(bits + y * stride + left, width, 0u);
    });
    dirty_ = QRect();
    clean_ = true;
}

} // namespace zv::app
