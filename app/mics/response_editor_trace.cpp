// Automatic tracing: finding the printed curve of a data-sheet graph inside the
// area the markers span, by its colour and its continuity from column to column.
#include "app/mics/response_editor.h"

#include <QColor>

#include <algorithm>
#include <cmath>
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
    // inked over half the area are lines too (dashed grids).
    std::vector<unsigned char> ink(static_cast<std::size_t>(bw) * bh), hLine(ink.size()), vLine(ink.size());
    std::vector<unsigned char> bin(ink.size());
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
            const QRgb c = pixel(x, y);
            ink[at(x, y)] = darkness(c) > inkedAbove;
            bin[at(x, y)] = static_cast<unsigned char>(chroma(c) >= colourEdge ? hueBin(c) : greyBin);
        }
    const int hLong = std::max(12, bw / 4), vLong = std::max(12, bh / 4);
    for (int y = 0; y < bh; ++y) {
        int count = 0;
        for (int x = 0; x < bw; ++x)
            count += ink[at(x, y)];
        const bool whole = count > bw / 2;
        for (int x = 0; x < bw;) {
            int e = x;
            while (e < bw && ink[at(e, y)])
                ++e;
            if (e > x && (whole || e - x >= hLong))
                std::fill(&hLine[at(x, y)], &hLine[at(x, y)] + (e - x), 1);
            x = e + 1;
        }
    }
    for (int x = 0; x < bw; ++x) {
        int count = 0;
        for (int y = 0; y < bh; ++y)
            count += ink[at(x, y)];
        const bool whole = count > bh / 2;
        for (int y = 0; y < bh;) {
            int e = y;
            while (e < bh && ink[at(x, e)])
                ++e;
            if (e > y && (whole || e - y >= vLong))
                for (int k = y; k < e; ++k)
                    vLine[at(x, k)] = 1;
            y = e + 1;
        }
    }

    // The curve's colour: of the ink off the lines, the hue (or black) that
    // reaches the most columns, coloured ink counting double, so a coloured
    // curve wins over black text and grid and a black curve over a small
    // coloured logo.
    std::vector<int> reach(hueBins + 1, 0);
    for (int x = 0; x < bw; ++x) {
        bool seen[hueBins + 1] = {};
        for (int y = 0; y < bh; ++y) {
            const std::size_t i = at(x, y);
            if (bin[i] == greyBin ? ink[i] && !hLine[i] && !vLine[i] : chroma(pixel(x, y)) > colouredAbove)
                seen[bin[i]] = true;
        }
        for (int b = 0; b < hueBins; ++b)
            reach[b] += 2 * (seen[b] || seen[(b + 1) % hueBins] || seen[(b + hueBins - 1) % hueBins]);
        reach[greyBin] += seen[greyBin];
    }
    const int curveBin = static_cast<int>(std::max_element(reach.begin(), reach.end()) - reach.begin());
    if (reach[curveBin] == 0)
        return 0;
    const bool coloured = curveBin != greyBin;
    // Curve pixels, and whether each lies on a long horizontal line. A coloured
    // curve stands apart from black lines by itself; a black one is followed
    // through the grid lines it lies on.
    auto isCurve = [&](std::size_t i) {
        if (coloured)
            return bin[i] != greyBin && nearHue(bin[i], curveBin);
        return ink[i] && bin[i] == greyBin && !vLine[i];
    };
    auto onLine = [&](std::size_t i) { return !coloured && hLine[i]; };

    // The runs of curve pixels in each column, and the curve's usual thickness.
    std::vector<std::vector<Run>> runs(static_cast<std::size_t>(bw));
    std::vector<int> thickness;
    for (int x = 0; x < bw; ++x)
        for (int y = 0; y < bh;) {
            if (!isCurve(at(x, y))) {
                ++y;
                continue;
            }
            Run r;
            r.top = y;
            int own = 0;
            while (y < bh && isCurve(at(x, y)))
                own += !onLine(at(x, y++));
            r.bottom = y - 1;
            r.weight = own; // for now the count of pixels off the lines
            r.lineOnly = own == 0;
            if (own > 0)
                thickness.push_back(r.bottom - r.top + 1);
            runs[static_cast<std::size_t>(x)].push_back(r);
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

    // The best path first; then, beside it only, the best paths of what is left
    // (a curve that breaks off), so text above or below the curve never counts.
    const int maxGap = std::max(12, bw / 30);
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
