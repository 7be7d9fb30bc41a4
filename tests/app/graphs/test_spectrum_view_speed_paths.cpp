// The cheaper ways the spectrum view fills and strokes its curves must give
// the picture the plain Qt calls give.
#include "app/graphs/graph_paint.h"
#include "app/graphs/spectrum_view.h"
#include "graph_pixels.h"

#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using zv::app::SpectrumView;
using Trace = SpectrumView::Trace;

namespace {

QImage blank(int w = 400, int h = 300)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels. Cleared to transparent, each pixel's alpha
    // afterwards tells how much was painted on it.
    image.fill(Qt::transparent);
    return image;
}

// Needs at least one point, as front() is undefined on an empty vector. A single point gives a
// path without lines.
QPainterPath polyline(const std::vector<QPointF>& points)
{
    QPainterPath path;
    path.moveTo(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    return path;
}

// A noisy rising line: x ascends in the given steps, y jumps about.
std::vector<QPointF> raggedLine(double x0, double x1, double step, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> y(20, 250);
    std::vector<QPointF> points;
    // The last point can fall short of x1: from 3.6 to 396 in steps of 37.1 the line ends at
    // 374.6, because the next x would be 411.7.
    for (double x = x0; x <= x1; x += step)
        points.emplace_back(x, y(rng));
    return points;
}

// Compares alpha and red, which is enough for the pure red painted here; tolerance 0 counts a
// difference of a single level. Both images must have the same size, since the loops run over a's.
int differingPixels(const QImage& a, const QImage& b, int tolerance)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor ca = a.pixelColor(x, y);
            const QColor cb = b.pixelColor(x, y);
            if (std::abs(ca.alpha() - cb.alpha()) > tolerance || std::abs(ca.red() - cb.red()) > tolerance)
                ++count;
        }
    return count;
}

// Differing pixels that do not lie on an edge of the expected picture: an
// edge pixel's centre can sit within rounding of the edge, any other
// difference is a fault.
int differencesOffTheEdges(const QImage& expected, const QImage& got)
{
    int count = 0;
    // The outermost rows and columns are left out so that the four neighbours read below exist.
    for (int y = 1; y + 1 < expected.height(); ++y)
        for (int x = 1; x + 1 < expected.width(); ++x) {
            const QRgb e = expected.pixel(x, y);
            if (e == got.pixel(x, y))
                continue;
            // The four direct neighbours in the expected picture decide. An edge that moved by one
            // pixel is let through, but with a move of two the second row is no longer on the edge
            // and is counted.
            const bool edge = expected.pixel(x, y - 1) != e || expected.pixel(x, y + 1) != e
                || expected.pixel(x - 1, y) != e || expected.pixel(x + 1, y) != e;
            count += !edge;
        }
    return count;
}

// The threshold decides what counts as painted: 100 takes in fills at alpha 200, 128 the
// antialiased pixels of an opaque line that are about half covered or more.
int paintedPixels(const QImage& image, int minAlpha)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() >= minAlpha)
                ++count;
    return count;
}

QImage fillReference(const QPainterPath& line, double baseY)
{
    QImage image = blank();
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    // Alpha 200 makes double painting visible: a pixel filled twice would reach about 243.
    p.setBrush(QColor(255, 0, 0, 200));
    QPainterPath area = line;
    // The open line is closed into a polygon: down to the base at its last x, back along the base
    // to its first x, then up to its first point.
    area.lineTo(line.currentPosition().x(), baseY);
    area.lineTo(line.elementAt(0).x, baseY);
    area.lineTo(line.elementAt(0));
    p.drawPath(area);
    return image;
}

// Uses the same blank image, pen and brush as fillReference but hands over the open line, so the
// two pictures can differ only in how the area is filled.
QImage fillFast(const QPainterPath& line, double baseY)
{
    QImage image = blank();
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 0, 0, 200));
    zv::app::fillUnder(p, line, baseY);
    return image;
}

TEST(FillUnder, SamePixelsAsAnAliasedPolygonFill)
{
    struct Case {
        const char* name;
        std::vector<QPointF> points;
        double baseY;
    };
    // The cases vary how points meet the pixel columns; "repeated x" has an upright step at x = 50
    // and the point (90, 120) twice. A base of 282.5 runs exactly through the pixel centres of row
    // 282, where rounding decides whether that row is filled.
    const Case cases[] = {
        {"one point per column", raggedLine(10, 390, 1, 1), 282},
        {"points between columns", raggedLine(10.3, 389.7, 2.7, 2), 282.5},
        {"sparse points", raggedLine(3.6, 396, 37.1, 3), 290},
        {"repeated x", {{10, 100}, {50, 40}, {50, 200}, {90, 120}, {90, 120}, {200, 30}}, 260},
        {"one segment", {{40.2, 60.7}, {350.9, 220.1}}, 250},
    };
    for (const Case& c : cases) {
        const QPainterPath line = polyline(c.points);
        const QImage expected = fillReference(line, c.baseY);
        const QImage got = fillFast(line, c.baseY);
        const int area = paintedPixels(expected, 100);
        // With an almost empty reference the comparisons below would prove nothing.
        ASSERT_GT(area, 1000) << c.name;
        EXPECT_EQ(differencesOffTheEdges(expected, got), 0) << c.name;
        // The check above ignores edge pixels, so the total limits how many of them may come or
        // go: 1000 for an area of 50000.
        EXPECT_NEAR(paintedPixels(got, 100), area, area / 50) << c.name;
    }
}

TEST(FillUnder, AVeryWideLineIsFilledWithinTheClip)
{
    // A zoomed-in view: the line runs a hundred thousand pixels past both sides.
    std::vector<QPointF> points = raggedLine(-100000, 100000, 997, 6);
    // The ragged points lie 997 apart and step from -300 straight to 697, so inside the picture
    // the line is this sine, between y = 20 and y = 180.
    for (double x = 0; x < 400; x += 3)
        points.emplace_back(x, 100 + 80 * std::sin(x / 20));
    // The sine's points were appended behind the far right end. Unsorted, the line would run back
    // across the whole view instead of rising in x.
    std::sort(points.begin(), points.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
    const QPainterPath line = polyline(points);
    QImage expected = blank();
    QImage got = blank();
    for (QImage* image : {&expected, &got}) {
        QPainter p(image);
        // The clip's left and right sides, at 30.5 and 370.5, cut through the middle of a pixel.
        p.setClipRect(QRectF(30.5, 10, 340, 280));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 0, 0, 200));
        // Up to here both pictures are set up alike. The continue still destroys this pass's
        // painter, so painting on the image has ended before its pixels are counted.
        if (image == &got) {
            zv::app::fillUnder(p, line, 282);
            continue;
        }
        QPainterPath area = line;
        area.lineTo(line.currentPosition().x(), 282);
        area.lineTo(line.elementAt(0).x, 282);
        area.lineTo(line.elementAt(0));
        p.drawPath(area);
    }
    const int area = paintedPixels(expected, 100);
    ASSERT_GT(area, 10000);
    EXPECT_EQ(differencesOffTheEdges(expected, got), 0);
    EXPECT_NEAR(paintedPixels(got, 100), area, area / 50);
}

// Between x = 120 and x = 200 the line passes each column three times, so one height per column,
// filled down to the base, could not give the polygon's picture. The match must be exact here,
// edges included.
TEST(FillUnder, ALineThatTurnsBackIsFilledAsThePolygon)
{
    const QPainterPath line = polyline({{50, 100}, {200, 50}, {120, 180}, {300, 90}});
    const QImage expected = fillReference(line, 260);
    EXPECT_EQ(differingPixels(expected, fillFast(line, 260), 0), 0);
}

// The pen is opaque, so a pixel's alpha shows how far the line covers it, and the two ways of
// stroking can be compared by alpha alone.
TEST(StrokeJoinedLines, OpaqueLinesCoverTheRoundJoinedLineWithinAFractionOfAPixel)
{
    for (double width : {2.0, 2.8}) {
        const QPainterPath line = polyline(raggedLine(10, 390, 1.5, 4));
        QImage round = blank();
        QImage fast = blank();
        for (QImage* image : {&round, &fast}) {
            QPainter p(image);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(QColor(255, 0, 0), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            if (image == &round)
                p.drawPath(line);
            else
                zv::app::strokeJoinedLines(p, line);
        }
        const int painted = paintedPixels(round, 128);
        ASSERT_GT(painted, 1000);
        // Every solid pixel of the round-joined line is solid here too, and
        // what is added are corner pixels only.
        int lost = 0;
        int added = 0;
        for (int y = 0; y < round.height(); ++y)
            for (int x = 0; x < round.width(); ++x) {
                const int a = round.pixelColor(x, y).alpha();
                const int b = fast.pixelColor(x, y).alpha();
                // The gap between the limits leaves out partly covered edge pixels: 210 against
                // 130 is not counted as lost, 210 against 120 is.
                lost += a >= 200 && b < 128;
                added += a < 32 && b >= 200;
            }
        EXPECT_EQ(lost, 0) << "width " << width;
        // Up to a twentieth of the line's pixels may be added at corners: fewer than 500 where
        // 10000 are painted.
        EXPECT_LT(added, painted / 20) << "width " << width;
    }
}

// For these pens the result must equal strokeInPieces to the last level. Lines drawn one by one
// would paint their shared ends twice, which a translucent pen shows: alpha 190 laid over itself
// gives about 238.
TEST(StrokeJoinedLines, TranslucentAndDashedPensKeepTheJoinedLine)
{
    const QPainterPath line = polyline(raggedLine(10, 390, 3, 5));
    for (const QPen& pen : {QPen(QColor(255, 0, 0, 190), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin),
                            QPen(QColor(255, 0, 0), 2, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin)}) {
        QImage pieces = blank();
        QImage fast = blank();
        for (QImage* image : {&pieces, &fast}) {
            QPainter p(image);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(pen);
            if (image == &pieces)
                zv::app::strokeInPieces(p, line);
            else
                zv::app::strokeJoinedLines(p, line);
            EXPECT_EQ(p.pen(), pen);
        }
        EXPECT_EQ(differingPixels(pieces, fast, 0), 0) << pen.style();
    }
}

// Covers the opaque solid pen; the translucent and dashed ones are checked in the test above.
TEST(StrokeJoinedLines, GivesThePenBack)
{
    QImage image = blank();
    QPainter p(&image);
    const QPen pen(QColor(255, 0, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    zv::app::strokeJoinedLines(p, polyline({{10, 10}, {100, 50}, {200, 20}}));
    EXPECT_EQ(p.pen(), pen);
}

// A uniform spectrum far below the plot, with one bin raised.
Trace spectrumWithPeak(size_t bins, size_t peak, float level, bool fill)
{
    Trace t;
    t.color = QColor(255, 0, 0);
    t.fill = fill;
    for (size_t i = 0; i < bins; ++i) {
        // Dividing by bins - 1 puts the last bin at exactly 24000 Hz and needs at least two bins.
        // With 16385 bins they lie about 1.46 Hz apart.
        t.hz.push_back(float(24000.0 * double(i) / double(bins - 1)));
        t.db.push_back(i == peak ? level : -300.f);
    }
    return t;
}

TEST(SpectrumViewSpeedPaths, ANarrowPeakIsDrawnWhereverItFallsInItsColumn)
{
    SpectrumView view;
    view.resize(700, 350);
    view.setUnitVisible(false);
    const size_t bins = 16385;
    // Bins near 5 kHz sit about 37 to a column: take one at the left edge,
    // one in the middle and one at the right edge of a column.
    std::vector<size_t> chosen;
    // The plus turns each lambda into a plain function pointer, so that the three share one type
    // and fit in a list. The first bin that matches is taken for each; the 100 bins searched span
    // more than two columns, so each place comes up.
    for (auto inPlace : {+[](double f) { return f < 0.1; }, +[](double f) { return std::abs(f - 0.5) < 0.05; },
                         +[](double f) { return f > 0.9; }}) {
        for (size_t bin = 3400; bin < 3500; ++bin) {
            const double x = view.xOf(24000.0 * double(bin) / double(bins - 1));
            if (inPlace(x - std::floor(x))) {
                chosen.push_back(bin);
                break;
            }
        }
    }
    ASSERT_EQ(chosen.size(), 3u);
    for (bool fill : {false, true}) {
        for (size_t bin : chosen) {
            const Trace t = spectrumWithPeak(bins, bin, -20, fill);
            view.setTraces({t});
            const QImage image = paintToImage(view);
            const QPoint top = topmost(image, isRed, view.plotRect().toAlignedRect());
            ASSERT_GE(top.x(), 0) << "bin " << bin;
            // The peak is expected at the start of its column wherever the bin falls inside it,
            // with two pixels of slack for the width of the line.
            EXPECT_NEAR(top.x(), std::floor(view.xOf(t.hz[bin])), 2) << "bin " << bin << " fill " << fill;
            EXPECT_NEAR(top.y(), view.yOf(-20), 2) << "bin " << bin << " fill " << fill;
        }
    }
}

TEST(SpectrumViewSpeedPaths, TheFillRunsFromTheLineDownToThePlotBottomInTheGradient)
{
    SpectrumView view;
    view.resize(600, 300);
    view.setUnitVisible(false);
    // The trace's fill is left at its default, and the checks below need that default to be a
    // filled trace.
    Trace t;
    t.color = QColor(255, 0, 0);
    for (int i = 0; i <= 4096; ++i) {
        t.hz.push_back(24000.f * float(i) / 4096);
        t.db.push_back(-40);
    }
    view.setTraces({t});
    const QImage image = paintToImage(view);
    const QRectF plot = view.plotRect();
    const int x = int(view.xOf(1300)); // off the grid lines
    const double lineY = view.yOf(-40);
    // Background (22, 25, 33) under red at the gradient's alpha, 90 at the
    // plot top falling to 0 at the bottom.
    for (int y = int(lineY) + 4; y < int(plot.bottom()) - 1; y += 7) {
        // The gradient is taken at the pixel's centre, hence the 0.5. Halfway down alpha is about
        // 0.18, which gives red 63 and green 21.
        const double alpha = 90.0 / 255 * (1 - (y + 0.5 - plot.top()) / plot.height());
        const QColor c = image.pixelColor(x, y);
        EXPECT_NEAR(c.red(), 22 + (255 - 22) * alpha, 3) << "row " << y;
        EXPECT_NEAR(c.green(), 25 * (1 - alpha), 3) << "row " << y;
    }
    // Nothing above the line.
    const QColor above = image.pixelColor(x, int(lineY) - 6);
    // A row near the plot top in the same column serves as the background, so no colour has to be
    // written out.
    EXPECT_EQ(above, image.pixelColor(x, int(plot.top()) + 2));
}

TEST(SpectrumViewSpeedPaths, WrappedPhaseHasNoJumpWithOpaqueOrTranslucentLines)
{
    for (bool secondary : {false, true}) {
        SpectrumView view;
        view.resize(600, 300);
        // The range is the one std::remainder returns below, so a line drawn across a jump would
        // span the full height of the plot.
        view.setLevelRange(-180, 180);
        Trace t;
        t.color = QColor(255, 0, 0);
        t.points = true;
        t.wrap = true;
        t.secondary = secondary;
        // A dense phase that wraps four times, each ramp a quarter of the plot wide.
        for (int i = 0; i < 4000; ++i) {
            const double decades = 3.0 * i / 3999;
            t.hz.push_back(float(20 * std::pow(10.0, decades)));
            // Brings the rising phase into -180 to 180: at 0.37 decades it is 178.6, at 0.38 the
            // sum 183.4 becomes -176.6. Over three decades the phase gains 1440 degrees, four
            // turns.
            t.db.push_back(float(std::remainder(480 * decades + 1, 360.0)));
        }
        view.setTraces({t});
        const QImage image = paintToImage(view);
        // A line across a jump would be red over the whole plot height.
        const QRect plot = view.plotRect().toAlignedRect();
        int tallest = 0;
        for (int x = plot.left() + 2; x < plot.right() - 2; ++x) {
            int run = 0;
            for (int y = plot.top(); y <= plot.bottom(); ++y) {
                const QColor c = image.pixelColor(x, y);
                // Counts red pixels that follow one another down the column; any other pixel
                // starts the count again.
                run = (c.red() > 120 && c.green() < 90) ? run + 1 : 0;
                tallest = std::max(tallest, run);
            }
        }
        EXPECT_LT(tallest, plot.height() / 4) << "secondary " << secondary;
    }
}

} // namespace
