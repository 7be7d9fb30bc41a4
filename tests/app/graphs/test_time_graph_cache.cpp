// The time graph's kept picture of its static parts, renewed whenever what
// it shows changes; long curves' bands blended aside as Qt would fill them.
// And the layer that draws many opaque
// level curves at once, against Qt's own strokes.
#include "app/graphs/graph_paint.h"
#include "app/graphs/time_graph.h"
#include "graph_pixels.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

using zv::app::TimeGraph;

namespace {

// Where either picture drew (differs from `empty`), the two agree within
// 2 levels; enough of them drew to tell.
void expectSameDrawnPixels(const QImage& expected, const QImage& drawn, const QImage& empty)
{
    int compared = 0, off = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb e = expected.pixel(x, y), d = drawn.pixel(x, y);
            if (e == empty.pixel(x, y) && d == empty.pixel(x, y))
                continue;
            ++compared;
            const int diff = std::max({std::abs(qRed(e) - qRed(d)), std::abs(qGreen(e) - qGreen(d)),
                                       std::abs(qBlue(e) - qBlue(d))});
            off += diff > 2;
        }
    EXPECT_GT(compared, 2000);
    EXPECT_EQ(off, 0) << off << " of " << compared;
}

// A noisy decaying response of n samples over one second.
TimeGraph::Curve response(QColor color, int n, unsigned seed, bool faint = false)
{
    std::mt19937 rng(seed);
    std::normal_distribution<float> noise(0, 1);
    TimeGraph::Curve c;
    c.color = color;
    c.width = 1.2;
    c.dt = 1.0 / n;
    c.faint = faint;
    for (int i = 0; i < n; ++i)
        c.samples.push_back((i == n / 100 ? 0.9f : 0.f) + 0.3f * std::exp(-8.f * float(i) / float(n)) * noise(rng));
    return c;
}

void setUp(TimeGraph& g)
{
    g.resize(640, 320);
    g.setTitle(QStringLiteral("Impulse response"));
    g.setRanges(0, 1, -1, 1);
    g.setCurves({response(QColor(255, 0, 0), 48000, 1)});
}

struct Change {
    const char* what;
    std::function<void(TimeGraph&)> apply;
};

} // namespace

TEST(TimeGraphCache, TheStaticPictureIsRenewedWithWhatItShows)
{
    const Change changes[] = {
        {"resize", [](TimeGraph& g) { g.resize(700, 360); }},
        {"ranges", [](TimeGraph& g) { g.setRanges(0, 0.5, -0.5, 0.5); }},
        {"value step", [](TimeGraph& g) { g.setYStep(0.25); }},
        {"title", [](TimeGraph& g) { g.setTitle(QStringLiteral("Energy")); }},
        {"caption", [](TimeGraph& g) { g.setCaption(QStringLiteral("T30 0.42 s")); }},
        {"font", [](TimeGraph& g) {
             QFont f = g.font();
             f.setPointSizeF(f.pointSizeF() * 1.5);
             g.setFont(f);
         }},
    };
    for (const Change& c : changes) {
        TimeGraph graph;
        setUp(graph);
        paintToImage(graph);
        const int before = graph.staticPaintCount();
        c.apply(graph);
        const QImage kept = paintToImage(graph);
        EXPECT_EQ(graph.staticPaintCount(), before + 1) << c.what;

        TimeGraph fresh;
        setUp(fresh);
        c.apply(fresh);
        EXPECT_TRUE(kept == paintToImage(fresh)) << c.what;
    }
}

TEST(TimeGraphCache, ALanguageChangeRenewsTheStaticPicture)
{
    TimeGraph graph;
    setUp(graph);
    paintToImage(graph);
    const int before = graph.staticPaintCount();
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&graph, &change);
    paintToImage(graph);
    EXPECT_EQ(graph.staticPaintCount(), before + 1);
}

TEST(TimeGraphCache, NewCurvesDrawNoStaticPartsAndShowAsAFreshGraphShowsThem)
{
    TimeGraph graph;
    setUp(graph);
    const QImage first = paintToImage(graph);
    const int before = graph.staticPaintCount();
    const QList<TimeGraph::Curve> next{response(QColor(255, 0, 0), 48000, 2),
                                       response(QColor(0, 120, 255), 48000, 3, true)};
    graph.setCurves(next);
    const QImage moved = paintToImage(graph);
    EXPECT_EQ(graph.staticPaintCount(), before);
    EXPECT_FALSE(first == moved);

    TimeGraph fresh;
    setUp(fresh);
    fresh.setCurves(next);
    EXPECT_TRUE(moved == paintToImage(fresh));
}

// The bands of long curves, blended into a layer of their own, come out as
// Qt fills the same rows (translucent ones over each other too), within a
// level of rounding.
TEST(TimeGraphCache, LongCurvesLookAsTheirRowsFilledByQt)
{
    TimeGraph graph;
    setUp(graph);
    graph.setTitle(QString());
    graph.setCurves({});
    const QImage empty = paintToImage(graph);
    const QList<TimeGraph::Curve> curves{response(QColor(255, 0, 0), 48000, 4),
                                         response(QColor(0, 120, 255), 48000, 5, true),
                                         response(QColor(40, 220, 90), 48000, 6, true)};
    graph.setCurves(curves);
    const QImage drawn = paintToImage(graph);

    // The same rows, from the graph's own path, filled by Qt one curve after another.
    QImage expected = empty;
    {
        QPainter p(&expected);
        p.setClipRect(graph.plotRect().adjusted(0, -2, 0, 2));
        p.setPen(Qt::NoPen);
        std::vector<QRect> rows;
        for (const TimeGraph::Curve& c : curves) {
            bool perColumn = false;
            TimeGraph::bandRows(graph.curvePath(c, nullptr, &perColumn), c.width, rows);
            ASSERT_TRUE(perColumn);
            QColor fill = c.color;
            const double a = c.faint ? 0.45 : 1.0;
            fill.setAlphaF(float(1 - (1 - a) * (1 - a)));
            p.setBrush(fill);
            p.drawRects(rows.data(), int(rows.size()));
        }
    }
    expectSameDrawnPixels(expected, drawn, empty);
}

// Many long curves over one another, as an impulse screen of many
// microphones shows them, and short ones stroked between them: each long
// curve's rows filled by Qt one after another (and the short ones stroked)
// give the graph's picture, whatever the number of curves, their order and
// how far the view cuts them.
TEST(TimeGraphCache, ManyOverlappingLongCurvesLookAsTheirRowsFilledInTurn)
{
    struct Case {
        const char* what;
        int curves;
        int strokedEvery; // every n-th curve short enough to be stroked; 0: none
        bool zoomed;
    };
    const Case cases[] = {
        {"two faint curves", 2, 0, false},
        {"sixty-three faint curves", 63, 0, false},
        {"seventy faint curves", 70, 0, false},
        {"faint curves with strokes between", 20, 7, false},
        {"faint curves cut by a zoom", 40, 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TimeGraph graph;
        setUp(graph);
        graph.setTitle(QString());
        if (k.zoomed)
            graph.setRanges(0.004, 0.05, -0.4, 0.4);
        graph.setCurves({});
        const QImage empty = paintToImage(graph);
        QList<TimeGraph::Curve> curves;
        for (int i = 0; i < k.curves; ++i) {
            const QColor color = QColor::fromHsv((i * 37) % 360, 200, 240);
            const bool stroked = k.strokedEvery > 0 && i % k.strokedEvery == 3;
            curves.append(response(color, stroked ? 300 : 48000, unsigned(100 + i), i > 0));
        }
        graph.setCurves(curves);
        const QImage drawn = paintToImage(graph);

        QImage expected = empty;
        {
            QPainter p(&expected);
            p.setClipRect(graph.plotRect().adjusted(0, -2, 0, 2));
            p.setRenderHint(QPainter::Antialiasing, true);
            std::vector<QRect> rows;
            for (const TimeGraph::Curve& c : curves) {
                bool perColumn = false;
                const QPainterPath path = graph.curvePath(c, nullptr, &perColumn);
                QColor color = c.color;
                if (c.faint)
                    color.setAlphaF(0.45f);
                if (!perColumn) {
                    p.setBrush(Qt::NoBrush);
                    p.setPen(QPen(color, c.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                    zv::app::strokeInPieces(p, path);
                    continue;
                }
                TimeGraph::bandRows(path, c.width, rows);
                QColor fill = color;
                fill.setAlphaF(1 - (1 - color.alphaF()) * (1 - color.alphaF()));
                p.setPen(Qt::NoPen);
                p.setBrush(fill);
                p.drawRects(rows.data(), int(rows.size()));
            }
        }
        expectSameDrawnPixels(expected, drawn, empty);
    }
}

namespace {

// A level curve as the history draws it: x rising, `perColumn` points per
// pixel column, a gap where `gapAt` says.
QPainterPath levelPath(double x0, double x1, double perPixel, double amplitude, unsigned seed, double gapAt = -1)
{
    std::mt19937 rng(seed);
    std::normal_distribution<double> noise(0, 1);
    QPainterPath path;
    bool open = false;
    for (double x = x0; x <= x1; x += 1 / perPixel) {
        const double y = 100 + amplitude * (0.6 * std::sin(x / 25) + 0.4 * noise(rng));
        if (gapAt >= 0 && std::abs(x - gapAt) < 6) {
            open = false;
            continue;
        }
        if (open)
            path.lineTo(x, y);
        else
            path.moveTo(x, y);
        open = true;
    }
    return path;
}

} // namespace

// Many opaque curves drawn aside look as Qt's strokes of the same lines: the
// same pixels inside, nothing outside the clip, and the edges within a fifth
// of the way between colour and background nearly everywhere (Qt's own edges
// come out a little thicker than the lines' true coverage, and its joins of
// steep lines differ a little more).
TEST(LineLayer, CurvesLookAsQtStrokesThem)
{
    struct Case {
        const char* what;
        QPainterPath path;
    };
    const Case cases[] = {
        {"flat", levelPath(20, 380, 1.6, 0.2, 1)},
        {"gentle", levelPath(20, 380, 0.3, 8, 2)},
        {"steep, two values a pixel", levelPath(20, 380, 1.6, 12, 3)},
        {"with a gap", levelPath(20, 380, 1, 6, 4, 200)},
        {"past the clip", levelPath(-30, 430, 0.8, 60, 5)},
    };
    const QRect clip(10, 20, 380, 160);
    // Also on a dense screen, two pixels a unit: as sharp as Qt's lines there.
    for (const int ratio : {1, 2})
    for (const Case& c : cases) {
        const QString what = QStringLiteral("%1 at ratio %2").arg(QLatin1String(c.what)).arg(ratio);
        QImage background(400 * ratio, 200 * ratio, QImage::Format_ARGB32_Premultiplied);
        background.setDevicePixelRatio(ratio);
        background.fill(QColor(22, 25, 33));
        QImage qt = background, layered = background;
        const QColor colours[] = {QColor(255, 60, 60), QColor(60, 200, 255)};
        {
            QPainter p(&qt);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setClipRect(clip);
            for (int k = 0; k < 2; ++k) {
                p.setPen(QPen(colours[k], 2, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
                zv::app::strokeJoinedLines(p, c.path.translated(0, 12 * k));
            }
        }
        {
            QPainter p(&layered);
            zv::app::LineLayer layer;
            layer.begin(QSize(400, 200), clip, ratio);
            for (int k = 0; k < 2; ++k)
                layer.addCurve(c.path.translated(0, 12 * k), 2, colours[k]);
            layer.flush(p);
        }
        const QRect deviceClip(clip.topLeft() * ratio, clip.size() * ratio);
        int painted = 0, far = 0, half = 0, strayed = 0;
        for (int y = 0; y < background.height(); ++y)
            for (int x = 0; x < background.width(); ++x) {
                const QRgb a = qt.pixel(x, y), b = layered.pixel(x, y);
                const int diff = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                           std::abs(qBlue(a) - qBlue(b))});
                painted += a != background.pixel(x, y);
                far += diff > 51;
                half += diff > 128;
                strayed += !deviceClip.contains(x, y) && b != background.pixel(x, y);
            }
        EXPECT_GT(painted, 500) << qPrintable(what);
        EXPECT_LT(far, painted / 15) << qPrintable(what) << ": " << far << " of " << painted;
        EXPECT_LT(half, painted / 300 + 1) << qPrintable(what) << ": " << half << " of " << painted;
        EXPECT_EQ(strayed, 0) << qPrintable(what);
    }
}

// Many curves are drawn in strips of columns side by side: the picture is
// the one a single strip gives, pixel for pixel, with gaps, curves past the
// clip, a clip that does not start at the left, and a dense screen.
TEST(LineLayer, StripsSideBySideDrawTheSamePictureAsOne)
{
    struct Case {
        const char* what;
        int curves;
        double perPixel, amplitude, gapAt;
        QRect clip;
        int ratio;
    };
    const Case cases[] = {
        {"many dense curves", 64, 1.6, 12, -1, QRect(10, 20, 780, 360), 1},
        {"with gaps", 60, 1, 6, 300, QRect(10, 20, 780, 360), 1},
        {"steep, past the clip", 100, 0.8, 60, -1, QRect(130, 40, 500, 200), 1},
        {"a dense screen", 64, 1.6, 12, 420, QRect(10, 20, 780, 360), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<QPainterPath> paths;
        for (int k = 0; k < c.curves; ++k)
            paths.push_back(levelPath(-20, 820, c.perPixel, c.amplitude, unsigned(10 + k), c.gapAt)
                                .translated(0, 100 + 3 * k));
        auto draw = [&](int strips) {
            QImage image(800 * c.ratio, 400 * c.ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(c.ratio);
            image.fill(QColor(22, 25, 33));
            QPainter p(&image);
            zv::app::LineLayer layer;
            layer.setMostStrips(strips);
            layer.begin(QSize(800, 400), c.clip, c.ratio);
            for (int k = 0; k < c.curves; ++k)
                layer.addCurve(paths[size_t(k)], 2, QColor::fromHsv((k * 37) % 360, 200, 240));
            layer.flush(p);
            return image;
        };
        const QImage one = draw(1);
        const QImage four = draw(4);
        const QImage three = draw(3);
        int painted = 0;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x)
                painted += one.pixel(x, y) != qRgb(22, 25, 33);
        EXPECT_GT(painted, 5000);
        EXPECT_TRUE(one == four);
        EXPECT_TRUE(one == three);
    }
}

namespace {

// A path that goes back in x: a wrapping phase, runs drawn over each other.
QPainterPath wrappingPath(double x0, double x1, unsigned seed)
{
    std::mt19937 rng(seed);
    std::normal_distribution<double> noise(0, 1);
    QPainterPath path;
    double y = 40;
    path.moveTo(x0, y);
    for (double x = x0 + 3; x <= x1; x += 3) {
        y += 9 + 2 * noise(rng);
        if (y > 190) {
            y -= 160;
            path.moveTo(x, y);
        } else {
            path.lineTo(x, y);
        }
    }
    return path;
}

// Short runs of a few points each, with upright, level and zero-length
// lines among them.
zv::app::Polyline choppyLine(unsigned seed, double y0)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> runLength(1, 6), kind(0, 5);
    std::normal_distribution<double> noise(0, 6);
    zv::app::Polyline line;
    double x = -10, y = y0;
    int left = 0;
    while (x < 810) {
        switch (kind(rng)) {
        case 0: y += noise(rng); break;      // upright
        case 1: x += 2.5; break;             // level
        case 2: break;                       // no length
        default: x += 1.7; y += noise(rng); break;
        }
        y = std::clamp(y, y0 - 40, y0 + 40);
        if (left-- <= 0) {
            line.moveTo(QPointF(x, y));
            left = runLength(rng);
        } else {
            line.lineTo(QPointF(x, y));
        }
    }
    return line;
}

// A curve whose points never go back in x but across a NaN: a coarse sweep
// to the right, the NaN, a fine sweep from the left again.
zv::app::Polyline sweepsAcrossNaN(double y0)
{
    zv::app::Polyline line;
    for (double x = -20; x <= 800; x += 4)
        line.lineTo(QPointF(x, y0 + 10 * std::sin(x / 40)));
    line.lineTo(QPointF(qQNaN(), y0));
    for (double x = -20; x <= 800; x += 1)
        line.lineTo(QPointF(x, y0 + 30 + 10 * std::cos(x / 30)));
    return line;
}

} // namespace

// A curve's lines, samples and covers are worked out several at once where
// the processor can: the picture is the one worked out one by one, on hard
// cases (steep and flat lines, lines across the cuts between strips and
// past the clip, translucent colours, dashes, curves that go back, fills
// among the curves, a dense screen, short runs with upright and
// zero-length lines, a NaN a strip's search must not pass).
TEST(LineLayer, WideStepsDrawThePictureOfOneByOne)
{
    struct Case {
        const char* what;
        std::function<void(zv::app::LineLayer&)> add;
        QRect clip;
        int ratio;
    };
    const QRect clip(10, 20, 780, 360);
    auto curves = [](int count, double perPixel, double amplitude, double width, int alpha) {
        return [=](zv::app::LineLayer& layer) {
            for (int k = 0; k < count; ++k) {
                QColor colour = QColor::fromHsv((k * 37) % 360, 200, 240);
                colour.setAlpha(alpha);
                layer.addCurve(levelPath(-20, 820, perPixel, amplitude, unsigned(30 + k)).translated(0, 60 + 5 * k),
                               width, colour);
            }
        };
    };
    const Case cases[] = {
        {"flat", curves(20, 1.6, 0.3, 2, 255), clip, 1},
        {"steep", curves(20, 0.8, 90, 2, 255), clip, 1},
        {"thin and translucent", curves(30, 1, 12, 1.1, 110), clip, 1},
        {"wide, past a clip not at the left", curves(24, 0.5, 40, 4.5, 200), QRect(130, 40, 500, 200), 1},
        {"on a dense screen", curves(20, 1.6, 30, 2, 180), clip, 2},
        {"dashed",
         [](zv::app::LineLayer& layer) {
             for (int k = 0; k < 12; ++k)
                 EXPECT_TRUE(layer.addDashes(levelPath(0, 800, 0.7, 50, unsigned(60 + k)).translated(0, 80 + 8 * k),
                                             QPen(QColor(90, 200, 120, 110), 1.1, Qt::DashLine, Qt::RoundCap)));
         },
         clip, 1},
        {"going back",
         [](zv::app::LineLayer& layer) {
             for (int k = 0; k < 8; ++k)
                 layer.addCurve(wrappingPath(0, 800, unsigned(80 + k)), 2, QColor::fromHsv(k * 45, 220, 230, 230));
         },
         clip, 1},
        {"over what was drawn on the picture before",
         [](zv::app::LineLayer& layer) {
             for (int k = 0; k < 6; ++k)
                 layer.addCurve(levelPath(0, 800, 1, 30, unsigned(70 + k)).translated(0, 60 + 20 * k), 2,
                                QColor::fromHsv(k * 50, 200, 230, 200));
             layer.drawAdded();
             {
                 QPainter canvas(&layer.canvas());
                 canvas.fillRect(QRect(100, 90, 500, 150), QColor(200, 100, 50, 150));
             }
             layer.markDrawn(QRectF(100, 90, 500, 150));
             for (int k = 0; k < 10; ++k)
                 layer.addCurve(levelPath(0, 800, 1.3, 25, unsigned(75 + k)).translated(0, 70 + 15 * k), 2,
                                QColor::fromHsv(k * 30, 200, 230, k % 2 ? 255 : 140));
         },
         clip, 1},
        {"fills among the curves",
         [](zv::app::LineLayer& layer) {
             for (int k = 0; k < 6; ++k) {
                 const QPainterPath line = levelPath(0, 800, 1, 20, unsigned(90 + k)).translated(0, 90 + 30 * k);
                 QLinearGradient shade(0, 0, 0, 400);
                 shade.setColorAt(0, QColor::fromHsv(k * 60, 200, 230, 90));
                 shade.setColorAt(1, QColor::fromHsv(k * 60, 200, 230, 0));
                 EXPECT_TRUE(layer.addFill(line, 382, QBrush(shade)));
                 layer.addCurve(line, 2, QColor::fromHsv(k * 60, 200, 230));
             }
         },
         clip, 2},
        {"short runs, upright, level and zero-length lines",
         [](zv::app::LineLayer& layer) {
             for (int k = 0; k < 16; ++k)
                 layer.addCurve(choppyLine(unsigned(110 + k), 70 + 18 * k), k % 3 ? 2 : 3.5,
                                QColor::fromHsv(k * 23, 210, 230, k % 2 ? 255 : 160));
         },
         clip, 1},
        {"x going back across a NaN",
         [](zv::app::LineLayer& layer) {
             for (int k = 0; k < 8; ++k)
                 layer.addCurve(sweepsAcrossNaN(60 + 38 * k), 2, QColor::fromHsv(k * 40, 200, 230));
         },
         clip, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto draw = [&](bool wide) {
            QImage image(800 * c.ratio, 400 * c.ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(c.ratio);
            image.fill(QColor(22, 25, 33));
            QPainter p(&image);
            zv::app::LineLayer layer;
            layer.setWideSteps(wide);
            layer.begin(QSize(800, 400), c.clip, c.ratio);
            c.add(layer);
            layer.flush(p);
            return image;
        };
        const QImage one = draw(false);
        const QImage wide = draw(true);
        int painted = 0, differ = 0, far = 0;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x) {
                const QRgb a = one.pixel(x, y), b = wide.pixel(x, y);
                painted += a != qRgb(22, 25, 33);
                differ += a != b;
                far += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                 std::abs(qBlue(a) - qBlue(b))}) > 1;
            }
        EXPECT_GT(painted, 3000);
        // Sums of a row's parts in another order may round a level apart, rarely.
        EXPECT_LT(differ, painted / 10000 + 1) << differ << " of " << painted;
        EXPECT_EQ(far, 0);
    }
}

// The layer is used paint after paint: what a paint shows is what a new
// layer shows of the same curves, nothing left of the paint before, also
// when the clip moves, a fill comes, the picture was drawn on between, or
// a paint of a few curves (in fewer strips) follows one of many, or the
// other way round.
TEST(LineLayer, EachPaintShowsOnlyItsOwnCurves)
{
    struct Case {
        const char* what;
        bool wide;
        QRect firstClip, clip;
        bool fill, canvas;
        int firstCurves = 12, curves = 12;
    };
    const QRect clip(10, 20, 780, 360);
    const Case cases[] = {
        {"curves", true, clip, clip, false, false},
        {"curves, one by one", false, clip, clip, false, false},
        {"a clip that moved", true, QRect(0, 0, 800, 400), QRect(200, 60, 400, 200), false, false},
        {"with a fill", true, clip, clip, true, false},
        {"drawn on between", true, clip, clip, false, true},
        {"a few curves after many", true, clip, clip, false, false, 60, 3},
        {"many curves after a few", true, clip, clip, false, false, 3, 60},
    };
    auto add = [](zv::app::LineLayer& layer, unsigned seed, bool fill, bool canvas, int curves) {
        for (int k = 0; k < curves; ++k) {
            const QPainterPath line = levelPath(0, 800, 1.2, 40, seed + unsigned(k)).translated(0, 40 + 22 * (k % 14) + k / 14);
            if (fill && k == 3) {
                QLinearGradient shade(0, 0, 0, 400);
                shade.setColorAt(0, QColor(80, 160, 240, 90));
                shade.setColorAt(1, QColor(80, 160, 240, 0));
                EXPECT_TRUE(layer.addFill(line, 382, QBrush(shade)));
            }
            layer.addCurve(line, 2, QColor::fromHsv((k * 41) % 360, 200, 240, k % 3 ? 255 : 150));
            if (canvas && k == 6) {
                layer.drawAdded();
                {
                    QPainter cp(&layer.canvas());
                    cp.fillRect(QRect(150, 100, 300, 120), QColor(240, 200, 40, 120));
                }
                layer.markDrawn(QRectF(150, 100, 300, 120));
            }
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto picture = [] {
            QImage image(800, 400, QImage::Format_ARGB32_Premultiplied);
            image.fill(QColor(22, 25, 33));
            return image;
        };
        zv::app::LineLayer used;
        used.setWideSteps(c.wide);
        {
            QImage first = picture();
            QPainter p(&first);
            used.begin(QSize(800, 400), c.firstClip);
            add(used, 100, !c.fill, true, c.firstCurves);
            used.flush(p);
        }
        QImage second = picture(), fresh = picture();
        {
            QPainter p(&second);
            used.begin(QSize(800, 400), c.clip);
            add(used, 200, c.fill, c.canvas, c.curves);
            used.flush(p);
        }
        {
            QPainter p(&fresh);
            zv::app::LineLayer layer;
            layer.setWideSteps(c.wide);
            layer.begin(QSize(800, 400), c.clip);
            add(layer, 200, c.fill, c.canvas, c.curves);
            layer.flush(p);
        }
        int painted = 0, differ = 0;
        for (int y = 0; y < fresh.height(); ++y)
            for (int x = 0; x < fresh.width(); ++x) {
                painted += fresh.pixel(x, y) != qRgb(22, 25, 33);
                differ += fresh.pixel(x, y) != second.pixel(x, y);
            }
        EXPECT_GT(painted, 3000);
        EXPECT_EQ(differ, 0) << " of " << painted;
    }
}
