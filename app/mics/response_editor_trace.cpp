// Automatic tracing: finding the printed curve of a data-sheet graph inside the
// area the markers span, by its colour and its continuity from column to column.
#include "app/mics/response_editor.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zv::app {

namespace {

// Hue bins of 10 degrees; one more bin for black and grey ink.
constexpr int hueBins = 36;
constexpr int greyBin = hueBins;
// Ink with less chroma than this is black or grey.
constexpr int colouredAbove = 60;
// A coloured curve's lighter edge pixels still count down to this chroma.
constexpr int colourEdge = 45;

// Path costs, in units of one traced column: a jump of one pixel between
// columns that do not touch, and a column skipped (a grid line or a label over
// the curve). Text and grid pieces lose against a continuous curve because
// reaching them costs more than they add.
constexpr double jumpCost = 0.3;
constexpr double gapCost = 0.8;
// A run made only of pixels of long horizontal lines: the curve where it lies
// on a grid line, or the grid line alone.
constexpr double lineOnlyWeight = 0.6;
// A path must be worth at least this, and hold this many columns off the grid
// lines, before it counts as a curve.
constexpr double minPathScore = 3.0;
constexpr int minOwnColumns = 3;

struct Run {
    int top = 0, bottom = 0; // rows in the area
    double weight = 0;
    bool lineOnly = false;
};

int chroma(QRgb c)
{
    return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)});
}

int hueBin(QRgb c)
{
    const int h = QColor(c).hsvHue();
    return h < 0 ? greyBin : std::min(hueBins - 1, h / (360 / hueBins));
}

bool nearHue(int bin, int centre)
{
    const int d = std::abs(bin - centre);
    return std::min(d, hueBins - d) <= 1;
}

// The best path through the runs of columns [from, to): each column adds its
// run's weight, jumps and skipped columns cost. Sets the centre row of every
// column on the path, its first and last column and the number of its columns
// off the long lines; gives the path's score, 0 when there is none.
struct Path {
    double score = 0;
    int first = 0, last = -1, ownColumns = 0;
};

Path bestPath(const std::vector<std::vector<Run>>& runs, int from, int to, int maxGap, std::vector<double>& centre)
{
    struct Node {
        double score = 0;
        int col = -1, idx = -1;
    };
    std::vector<std::vector<Node>> best(static_cast<std::size_t>(to - from));
    Path path;
    int endIdx = -1;
    for (int c = from; c < to; ++c) {
        const auto& here = runs[static_cast<std::size_t>(c)];
        auto& nodes = best[static_cast<std::size_t>(c - from)];
        nodes.resize(here.size());
        for (std::size_t j = 0; j < here.size(); ++j) {
            const Run& r = here[j];
            Node n{r.weight, -1, -1};
            for (int g = 1; g <= maxGap && c - g >= from; ++g) {
                const auto& there = runs[static_cast<std::size_t>(c - g)];
                const auto& prev = best[static_cast<std::size_t>(c - g - from)];
                for (std::size_t k = 0; k < there.size(); ++k) {
                    const Run& q = there[k];
                    // Pixels between the runs; a curve keeps sloping over a gap.
                    const int apart = std::max({0, r.top - q.bottom - 1, q.top - r.bottom - 1});
                    const int jump = std::max(0, apart - 1 - 2 * (g - 1));
                    const double s = prev[k].score + r.weight - jumpCost * jump - gapCost * (g - 1);
                    if (s > n.score) {
                        n.score = s;
                        n.col = c - g;
                        n.idx = static_cast<int>(k);
                    }
                }
            }
            nodes[j] = n;
            if (n.score > path.score) {
                path.score = n.score;
                path.last = c;
                endIdx = static_cast<int>(j);
            }
        }
    }
    if (endIdx < 0)
        return {};
    for (int c = path.last, j = endIdx; c >= 0;) {
        const Run& r = runs[static_cast<std::size_t>(c)][static_cast<std::size_t>(j)];
        centre[static_cast<std::size_t>(c)] = (r.top + r.bottom) / 2.0;
        path.ownColumns += !r.lineOnly;
        path.first = c;
        const Node& n = best[static_cast<std::size_t>(c - from)][static_cast<std::size_t>(j)];
        j = n.idx;
        c = n.col;
    }
    return path;
}

} // namespace

int ResponseEditor::autoTrace()
{
    if (traced_.isNull() || !markersValid() || grid_.empty())
        return 0;
    const QImage img = traced_.format() == QImage::Format_RGB32 ? traced_ : traced_.convertToFormat(QImage::Format_RGB32);
    const int W = img.width(), H = img.height();
    const double xA = markerA_.x(), yA = markerA_.y(), xB = markerB_.x(), yB = markerB_.y();
    const double lfA = std::log10(fA_), lfB = std::log10(fB_);
    auto rowOf = [&](double v) { return yA + (v - dbA_) * (yB - yA) / (dbB_ - dbA_); };
    auto colOf = [&](double f) { return xA + (std::log10(f) - lfA) * (xB - xA) / (lfB - lfA); };
    auto clampi = [](double v, int hi) { return std::clamp(static_cast<int>(std::trunc(std::clamp(v, -1e9, 1e9))), 0, hi); };
    // The area: the plot the markers span, within the range shown and 20 Hz to
    // 20 kHz. Titles, labels and legends outside the plot are never read.
    const double r0 = rowOf(-rangeDb_), r1 = rowOf(rangeDb_);
    const double c0 = colOf(20), c1 = colOf(20000);
    const int y0 = clampi(std::max(std::min(r0, r1), std::min(yA, yB)), H - 1);
    const int y1 = clampi(std::min(std::max(r0, r1), std::max(yA, yB)), H - 1);
    const int x0 = clampi(std::max(std::min(c0, c1), std::min(xA, xB)), W - 1);
    const int x1 = clampi(std::min(std::max(c0, c1), std::max(xA, xB)), W - 1);
    if (y1 - y0 < 10 || x1 - x0 < 10)
        return 0;
    const int bw = x1 - x0 + 1, bh = y1 - y0 + 1;
    auto at = [&](int x, int y) { return static_cast<std::size_t>(y) * bw + x; };
    auto pixel = [&](int x, int y) { return reinterpret_cast<const QRgb*>(img.constScanLine(y0 + y))[x0 + x]; };

    // Ink, and the pixels of long straight lines: grid, frame and tick lines run
    // far across or down the plot, a curve and text do not. Rows or columns
    // inked over half the area are lines too (dashed grids). Every pass walks
    // the rows in order, so large scans stay quick.
    enum : unsigned char { inkBit = 1, hLineBit = 2, vLineBit = 4, strongBit = 8 };
    std::vector<unsigned char> flags(static_cast<std::size_t>(bw) * bh), bin(flags.size());
    std::vector<int> columnInk(static_cast<std::size_t>(bw), 0);
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
            const QRgb c = pixel(x, y);
            const int k = chroma(c);
            const bool inked = darkness(c) > inkedAbove;
            flags[at(x, y)] = (inked ? inkBit : 0) | (k > colouredAbove ? strongBit : 0);
            bin[at(x, y)] = static_cast<unsigned char>(k >= colourEdge ? hueBin(c) : greyBin);
            columnInk[static_cast<std::size_t>(x)] += inked;
        }
    auto has = [&](std::size_t i, unsigned char bit) { return (flags[i] & bit) != 0; };
    const int hLong = std::max(12, bw / 4), vLong = std::max(12, bh / 4);
    for (int y = 0; y < bh; ++y) {
        int count = 0;
        for (int x = 0; x < bw; ++x)
            count += has(at(x, y), inkBit);
        const bool whole = count > bw / 2;
        for (int x = 0; x < bw;) {
            int e = x;
            while (e < bw && has(at(e, y), inkBit))
                ++e;
            if (e > x && (whole || e - x >= hLong))
                for (int k = x; k < e; ++k)
                    flags[at(k, y)] |= hLineBit;
            x = e + 1;
        }
    }
    {
        std::vector<int> start(static_cast<std::size_t>(bw), -1);
        auto close = [&](int x, int end) {
            int& s0 = start[static_cast<std::size_t>(x)];
            if (s0 >= 0 && (columnInk[static_cast<std::size_t>(x)] > bh / 2 || end - s0 >= vLong))
                for (int k = s0; k < end; ++k)
                    flags[at(x, k)] |= vLineBit;
            s0 = -1;
        };
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x) {
                if (has(at(x, y), inkBit)) {
                    if (start[static_cast<std::size_t>(x)] < 0)
                        start[static_cast<std::size_t>(x)] = y;
                } else {
                    close(x, y);
                }
            }
        for (int x = 0; x < bw; ++x)
            close(x, bh);
    }

    // The curve's colour: of the ink off the lines, the hue (or black) that
    // reaches the most columns, coloured ink counting double, so a coloured
    // curve wins over black text and grid and a black curve over a small
    // coloured logo.
    std::vector<std::uint64_t> seen(static_cast<std::size_t>(bw), 0);
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
            const std::size_t i = at(x, y);
            const bool counts = bin[i] == greyBin ? (flags[i] & (inkBit | hLineBit | vLineBit)) == inkBit : has(i, strongBit);
            if (counts)
                seen[static_cast<std::size_t>(x)] |= std::uint64_t(1) << bin[i];
        }
    std::vector<int> reach(hueBins + 1, 0);
    for (const std::uint64_t s : seen) {
        auto in = [s](int b) { return (s >> ((b + hueBins) % hueBins)) & 1; };
        for (int b = 0; b < hueBins; ++b)
            reach[static_cast<std::size_t>(b)] += 2 * static_cast<int>(in(b - 1) | in(b) | in(b + 1));
        reach[greyBin] += static_cast<int>((s >> greyBin) & 1);
    }
    // Black when no ink lies off the lines at all: a flat black curve on a grid line.
    int curveBin = static_cast<int>(std::max_element(reach.begin(), reach.end()) - reach.begin());
    if (reach[static_cast<std::size_t>(curveBin)] == 0)
        curveBin = greyBin;
    const bool coloured = curveBin != greyBin;
    // Curve pixels, and whether each lies on a long horizontal line. A coloured
    // curve stands apart from black lines by itself; a black one is followed
    // through the grid lines it lies on.
    auto isCurve = [&](std::size_t i) {
        if (coloured)
            return bin[i] != greyBin && nearHue(bin[i], curveBin);
        return has(i, inkBit) && bin[i] == greyBin && !has(i, vLineBit);
    };
    auto onLine = [&](std::size_t i) { return !coloured && has(i, hLineBit); };

    // The runs of curve pixels in each column, and the curve's usual thickness.
    std::vector<std::vector<Run>> runs(static_cast<std::size_t>(bw));
    std::vector<int> thickness;
    {
        std::vector<int> top(static_cast<std::size_t>(bw), -1), own(static_cast<std::size_t>(bw), 0);
        auto close = [&](int x, int end) {
            const auto ux = static_cast<std::size_t>(x);
            if (top[ux] < 0)
                return;
            Run r;
            r.top = top[ux];
            r.bottom = end - 1;
            r.weight = own[ux]; // for now the count of pixels off the lines
            r.lineOnly = own[ux] == 0;
            if (own[ux] > 0)
                thickness.push_back(end - top[ux]);
            runs[ux].push_back(r);
            top[ux] = -1;
        };
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x) {
                const std::size_t i = at(x, y);
                const auto ux = static_cast<std::size_t>(x);
                if (!isCurve(i)) {
                    close(x, y);
                    continue;
                }
                if (top[ux] < 0) {
                    top[ux] = y;
                    own[ux] = 0;
                }
                own[ux] += !onLine(i);
            }
        for (int x = 0; x < bw; ++x)
            close(x, bh);
    }
    double typical = 3;
    if (!thickness.empty()) {
        std::nth_element(thickness.begin(), thickness.begin() + thickness.size() / 2, thickness.end());
        typical = std::clamp<double>(thickness[thickness.size() / 2], 2, 12);
    }
    constexpr std::size_t maxRuns = 32;
    for (auto& col : runs) {
        for (Run& r : col)
            r.weight = r.lineOnly ? lineOnlyWeight : 1 + 0.5 * std::min(r.weight, typical) / typical;
        if (col.size() > maxRuns) {
            std::nth_element(col.begin(), col.begin() + maxRuns, col.end(),
                             [](const Run& a, const Run& b) { return a.weight > b.weight; });
            col.resize(maxRuns);
            std::sort(col.begin(), col.end(), [](const Run& a, const Run& b) { return a.top < b.top; });
        }
    }

    // A flat curve lying wholly on a grid line shows only as that line printed
    // heavier than the other long lines inside the plot (the frame, at the
    // area's edge, is left out). Only tried when nothing else was found, as
    // some sheets print the 0 dB line bold.
    auto traceAlongHeavyLine = [&](std::vector<double>& rows) {
        struct Band {
            int top, bottom;
            double mass = 0; // darkness per column, summed over its rows
        };
        std::vector<Band> bands;
        for (int y = 0; y < bh; ++y) {
            int count = 0;
            double mass = 0;
            for (int x = 0; x < bw; ++x)
                if (has(at(x, y), hLineBit)) {
                    ++count;
                    mass += darkness(pixel(x, y)) / 255.0;
                }
            if (count <= bw / 2)
                continue;
            if (bands.empty() || bands.back().bottom != y - 1)
                bands.push_back({y, y});
            bands.back().bottom = y;
            bands.back().mass += mass / bw;
        }
        const int edge = 3;
        std::erase_if(bands, [&](const Band& b) { return b.top < edge || b.bottom >= bh - edge; });
        if (bands.empty())
            return;
        auto heavy = std::max_element(bands.begin(), bands.end(), [](const Band& a, const Band& b) { return a.mass < b.mass; });
        std::vector<double> others;
        for (auto it = bands.begin(); it != bands.end(); ++it)
            if (it != heavy)
                others.push_back(it->mass);
        // The only long line inside the plot, or one clearly heavier than the rest.
        std::nth_element(others.begin(), others.begin() + others.size() / 2, others.end());
        if (!others.empty() && heavy->mass < 1.8 * others[others.size() / 2])
            return;
        for (int x = 0; x < bw; ++x)
            for (int y = heavy->top; y <= heavy->bottom; ++y)
                if ((flags[at(x, y)] & (hLineBit | vLineBit)) == hLineBit) {
                    rows[static_cast<std::size_t>(x)] = (heavy->top + heavy->bottom) / 2.0;
                    break;
                }
    };

    // The best path first; then, beside it only, the best paths of what is left
    // (a curve that breaks off), so text above or below the curve never counts.
    const int maxGap = std::clamp(bw / 30, 12, 40);
    std::vector<double> centre(static_cast<std::size_t>(bw), std::numeric_limits<double>::quiet_NaN());
    std::vector<std::pair<int, int>> open{{0, bw}};
    for (int rounds = 0; !open.empty() && rounds < 64; ++rounds) {
        const auto [from, to] = open.back();
        open.pop_back();
        if (to - from < 1)
            continue;
        std::vector<double> trial(centre.size(), std::numeric_limits<double>::quiet_NaN());
        const Path p = bestPath(runs, from, to, maxGap, trial);
        if (p.score < minPathScore || p.ownColumns < minOwnColumns)
            continue;
        for (int c = p.first; c <= p.last; ++c)
            centre[static_cast<std::size_t>(c)] = trial[static_cast<std::size_t>(c)];
        open.push_back({from, p.first});
        open.push_back({p.last + 1, to});
    }
    if (!coloured && std::all_of(centre.begin(), centre.end(), [](double v) { return std::isnan(v); }))
        traceAlongHeavyLine(centre);

    std::vector<double> found(grid_.size(), std::numeric_limits<double>::quiet_NaN());
    int hits = 0;
    auto rowAt = [&](int c) { return c >= 0 && c < bw ? centre[static_cast<std::size_t>(c)] : std::numeric_limits<double>::quiet_NaN(); };
    for (std::size_t i = 0; i < grid_.size(); ++i) {
        const double kx = std::round(colOf(grid_[i]));
        if (!(kx >= 0 && kx < W))
            continue;
        const int k = static_cast<int>(kx) - x0;
        // The curve at the frequency's column, or halfway between the nearest
        // traced columns on either side within three pixels.
        double row = std::numeric_limits<double>::quiet_NaN();
        for (int d = 0; d <= 3 && std::isnan(row); ++d) {
            const double lo = rowAt(k - d), hi = rowAt(k + d);
            row = std::isnan(lo) ? hi : std::isnan(hi) ? lo : (lo + hi) / 2;
        }
        if (std::isnan(row))
            continue;
        found[i] = std::clamp(dbA_ + (row + y0 - yA) * (dbB_ - dbA_) / (yB - yA), -rangeDb_, rangeDb_);
        ++hits;
    }
    if (hits == 0)
        return 0;
    const int n = static_cast<int>(grid_.size());
    for (int i = 0; i < n; ++i) {
        double v = found[i];
        for (int d = 1; std::isnan(v) && d < n; ++d) {
            if (i - d >= 0 && !std::isnan(found[i - d]))
                v = found[i - d];
            else if (i + d < n && !std::isnan(found[i + d]))
                v = found[i + d];
        }
        values_[i] = std::round(v * 10) / 10;
    }
    update();
    emit changed();
    return hits;
}

} // namespace zv::app
