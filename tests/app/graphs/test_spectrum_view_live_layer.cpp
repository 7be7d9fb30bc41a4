// The live spectra composed in one picture (fills and lines in their order,
// the lines without Qt's stroker) look as Qt paints each curve in turn:
// a table of curve shapes, on plain and dense screens.
#include "app/graphs/graph_paint.h"
#include "app/graphs/spectrum_view.h"
#include "support/widget_picture.h"
#include "support/paint_counter.h"
#include "wait_for.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <random>

using zv::app::SpectrumView;
using Trace = SpectrumView::Trace;

using zv::test::PaintCounter;

namespace {

// A uniform spectrum of `bins` bins up to 24 kHz whose levels `shape` gives.
Trace spectrum(QColor color, int bins, const std::function<float(float hz, int i)>& shape)
{
    Trace t;
    t.name = QStringLiteral("Input");
    t.color = color;
    for (int i = 0; i < bins; ++i) {
        const float f = 24000.f * float(i) / float(bins - 1);
        t.hz.push_back(f);
        t.db.push_back(shape(f, i));
    }
    return t;
}

// The curve as the view lays it out (the highest level of each pixel
// column), filled and stroked as each curve was painted on its own before:
// the fill as pixel columns under the line in the gradient, the line as
// Qt's square-capped antialiased strokes, curve after curve.
void add(QPainterPath& path, QPointF point)
{
    if (path.elementCount() == 0)
        path.moveTo(point);
    else
        path.lineTo(point);
}

void paintPlainly(QPainter& p, const SpectrumView& view, const QList<Trace>& traces)
{
    const QRectF plot = view.plotRect();
    p.setClipRect(plot);
    for (const Trace& t : traces) {
        QPainterPath line;
        long column = 0;
        float best = 0;
        bool open = false;
        for (size_t i = 0; i < t.db.size(); ++i) {
            const double f = t.hz[i];
            if (f < 0.9 * view.minHz() || f > 1.1 * view.maxHz() || std::isnan(t.db[i]))
                continue;
            const long c = long(std::floor(view.xOf(f)));
            if (open && c == column) {
                best = std::max(best, t.db[i]);
                continue;
            }
            if (open)
                add(line, QPointF(double(column), view.yOf(best)));
            open = true;
            column = c;
            best = t.db[i];
        }
        if (open)
            add(line, QPointF(double(column), view.yOf(best)));
        if (line.elementCount() < 2)
            continue;
        if (t.fill && !t.emphasised) {
            const bool single = traces.size() == 1;
            QColor top = t.color, bottom = t.color;
            top.setAlpha(single ? 90 : 60);
            bottom.setAlpha(0);
            QLinearGradient grad(0, plot.top(), 0, plot.bottom());
            grad.setColorAt(0, top);
            grad.setColorAt(1, bottom);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(Qt::NoPen);
            p.setBrush(grad);
            zv::app::fillUnder(p, line, plot.bottom() + 2);
        }
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(t.color, t.emphasised ? 2.8 : 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        zv::app::strokeJoinedLines(p, line);
    }
}

struct Difference {
    int pixels = 0; // in the plot
    int far = 0;    // a channel off by more than 48 levels
    double mean = 0; // of the largest channel difference, per pixel
};

Difference compare(const QImage& a, const QImage& b, const QRect& area)
{
    Difference d;
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q))});
            ++d.pixels;
            sum += most;
            if (most > 48)
                ++d.far;
        }
    d.mean = d.pixels ? sum / d.pixels : 0;
    return d;
}

} // namespace

TEST(SpectrumViewLiveLayer, LiveSpectraLookAsQtPaintsEachCurveInTurn)
{
    std::mt19937 rng(7);
    std::normal_distribution<float> noise(0, 3);
    const QColor red(255, 70, 70), blue(70, 170, 255), green(90, 230, 120), white(255, 255, 255);
    auto slope = [](float f, int) { return -30 - 6 * std::log2(1 + f / 1000); };
    struct Case {
        const char* what;
        QList<Trace> traces;
        float lineDb = NAN; // a flat line whose row is compared on its own
    };
    std::vector<Case> cases;
    cases.push_back({"one smooth spectrum, filled", {spectrum(red, 8193, slope)}});
    {
        QList<Trace> noisy;
        for (int k = 0; k < 6; ++k) {
            const QColor c = QColor::fromHsv(k * 60, 200, 240);
            noisy.append(spectrum(c, 8193, [&, k](float f, int) { return slope(f, 0) - 4 * float(k) + noise(rng); }));
        }
        cases.push_back({"six noisy spectra crossing each other", noisy});
    }
    {
        // A later curve's fill lies over an earlier curve's line, where the
        // fill is strong: the order counts.
        Trace low = spectrum(QColor(255, 0, 0), 4097, [](float, int) { return -12.f; });
        Trace high = spectrum(QColor(0, 0, 255), 4097, [](float, int) { return -4.f; });
        cases.push_back({"a fill over an earlier line", {low, high}, -12.f});
    }
    cases.push_back({"narrow peaks and deep notches",
                     {spectrum(green, 32769, [](float, int i) { return i % 997 == 0 ? -5.f : i % 613 == 0 ? -110.f : -60.f; }),
                      spectrum(blue, 32769, [](float, int i) { return -70.f + (i % 2000 < 1000 ? 20.f : 0.f); })}});
    {
        Trace gaps = spectrum(red, 2049, [](float, int i) { return (i / 100) % 3 == 0 ? NAN : -40.f; });
        Trace average = spectrum(white, 2049, [](float f, int) { return -50 - 3 * std::sin(f / 500); });
        average.emphasised = true;
        cases.push_back({"gaps, and an emphasised average without fill", {gaps, average}});
    }
    {
        Trace translucent = spectrum(QColor(255, 200, 60, 140), 8193, [&](float f, int) { return slope(f, 0) + noise(rng); });
        Trace unfilled = spectrum(blue, 8193, [](float f, int) { return -45 + 10 * std::sin(std::log2(f + 1)); });
        unfilled.fill = false;
        cases.push_back({"a translucent line, an unfilled one", {translucent, unfilled}});
    }
    cases.push_back({"levels far outside the range",
                     {spectrum(red, 8193, [](float, int i) { return i % 50 < 25 ? 40.f : -400.f; }),
                      spectrum(blue, 8193, [](float, int i) { return i < 4000 ? -INFINITY : -60.f; })}});

    for (const int ratio : {1, 2})
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 at ratio %2").arg(QLatin1String(c.what)).arg(ratio).toStdString());
            SpectrumView view;
            view.setTitle(QStringLiteral("Spectrum"));
            view.setLegendVisible(false);
            view.resize(900, 420);
            auto draw = [&](const QList<Trace>& traces) {
                view.setTraces(traces);
                return zv::test::renderOnBlack(view, ratio);
            };
            const QImage layered = draw(c.traces);
            // The plain way: the view's grid without curves, the curves painted over it.
            QImage plain = draw({});
            view.setTraces(c.traces); // the same plot rectangle as above
            {
                QPainter p(&plain);
                paintPlainly(p, view, c.traces);
            }
            const QRectF plot = view.plotRect();
            const QRect area(QPoint(int(plot.left()) * ratio + 1, int(plot.top()) * ratio + 1),
                             QPoint(int(plot.right()) * ratio - 2, int(plot.bottom()) * ratio - 2));
            const Difference d = compare(layered, plain, area);
            // The lines' edges and joins differ by a few levels; a lost
            // fill, a curve out of order or a blurred line differs far more.
            EXPECT_LT(d.far, d.pixels * 3 / 400) << d.far << " of " << d.pixels;
            EXPECT_LT(d.mean, 3.0);
            if (!std::isnan(c.lineDb)) {
                const int row = int(std::floor(view.yOf(c.lineDb) * ratio));
                const Difference line = compare(layered, plain, QRect(area.left(), row, area.width(), 1));
                EXPECT_LT(line.mean, 8.0);
            }
        }
}

TEST(SpectrumViewLiveLayer, LiveSpectraThatDidNotChangeAreNotPaintedAgain)
{
    SpectrumView view;
    view.resize(640, 320);
    QList<Trace> ticks;
    for (int k = 0; k < 9; ++k)
        ticks.append(spectrum(QColor::fromHsv(k * 40, 200, 240), 16385,
                              [k](float f, int) { return -40 - float(k) - 6 * std::log2(1 + f / 1000); }));
    view.setTraces(ticks);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    PaintCounter counter(&view);
    ASSERT_TRUE(waitFor([&] { return counter.paints > 0; }));
    QTest::qWait(50);
    QApplication::processEvents();

    struct Step {
        const char* what;
        std::function<void(QList<Trace>&)> change;
        bool paints;
    };
    const Step steps[] = {
        {"the same spectra, copied", [](QList<Trace>&) {}, false},
        {"one bin of the last input", [](QList<Trace>& t) { t.last().db[16000] += 0.5f; }, true},
        {"the same again", [](QList<Trace>&) {}, false},
        {"a colour", [](QList<Trace>& t) { t[3].color = QColor(255, 255, 255); }, true},
    };
    QList<Trace> now = ticks;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        QList<Trace> copy;
        for (const Trace& t : now)
            copy.append(t); // data equal, not shared
        s.change(copy);
        counter.paints = 0;
        view.setTraces(copy);
        now = copy;
        if (s.paints) {
            EXPECT_TRUE(waitFor([&] { return counter.paints > 0; }));
        } else {
            QTest::qWait(50);
            QApplication::processEvents();
            EXPECT_EQ(counter.paints, 0);
        }
    }
}

// The screens keep the curves they hand over (for the readout, snapshots and
// the web viewer): a paint that wrote to the view's list would copy every
// spectrum of every input at each tick.
TEST(SpectrumViewLiveLayer, PaintingLeavesTheHandedOverCurvesShared)
{
    QList<Trace> traces;
    for (int k = 0; k < 3; ++k)
        traces.append(spectrum(QColor::fromHsv(k * 90, 200, 240), 4097,
                               [k](float f, int) { return -40 - 5 * float(k) - 6 * std::log2(1 + f / 1000); }));
    SpectrumView view;
    view.setTitle(QStringLiteral("Spectrum"));
    view.resize(800, 360);
    QList<Trace> percent{traces.front()};
    view.setPercentTraces(percent, QStringLiteral("%"));
    view.setTraces(traces);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.render(&image); // the legend too: three names
    view.readoutText(1000);
    EXPECT_TRUE(view.traces().isSharedWith(traces));
    traces.clear();
    EXPECT_FALSE(view.traces().isEmpty());
}

namespace {

// A gradient as the view fills with it: painted once into a tile that is
// blended as an image.
QBrush gradientTile(QColor top, QColor bottom, double y0, double y1)
{
    QImage tile(64, int(std::ceil(y1)) + 3, QImage::Format_ARGB32_Premultiplied);
    QLinearGradient grad(0, y0, 0, y1);
    grad.setColorAt(0, top);
    grad.setColorAt(1, bottom);
    QPainter tp(&tile);
    tp.setCompositionMode(QPainter::CompositionMode_Source);
    tp.fillRect(tile.rect(), grad);
    tp.end();
    return QBrush(tile);
}

// One pixel per column, as the view lays a spectrum out, from x0 to x1.
QPainterPath columnsLine(int x0, int x1, const std::function<double(int)>& y)
{
    QPainterPath path;
    for (int x = x0; x <= x1; ++x)
        add(path, QPointF(x, y(x)));
    return path;
}

} // namespace

// The layer composes fills among its lines itself: the picture is, pixel for
// pixel, the one Qt gives when the lines before each fill are drawn, the fill
// is filled by Qt on the same picture and the next lines follow.
TEST(SpectrumViewLiveLayer, FillsComposedInTheLayerAreQtsFillsPixelForPixel)
{
    const QRect clip(30, 16, 520, 260);
    const double base = clip.bottom() + 3;
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> jitter(-6, 6);
    struct Case {
        const char* what;
        QPainterPath line;
        QBrush brush;
    };
    std::vector<Case> cases;
    cases.push_back({"a smooth curve in a tiled gradient",
                     columnsLine(clip.left(), clip.right() + 1, [](int x) { return 60 + 80 * std::sin(x / 40.0); }),
                     gradientTile(QColor(255, 80, 80, 60), QColor(255, 80, 80, 0), clip.top(), clip.bottom())});
    cases.push_back({"a noisy curve past the clip's sides, top and bottom, in Qt's gradient",
                     columnsLine(clip.left() - 40, clip.right() + 40,
                                 [&](int x) { return x % 90 < 10 ? -200.0 : x % 70 < 8 ? base + 50 : 150 + 25 * jitter(rng); }),
                     QBrush([&] {
                         QLinearGradient g(0, clip.top(), 0, clip.bottom());
                         g.setColorAt(0, QColor(60, 200, 255, 90));
                         g.setColorAt(1, QColor(60, 200, 255, 0));
                         return g;
                     }())});
    cases.push_back({"steps between points several columns apart, translucent",
                     [&] {
                         QPainterPath p;
                         for (int x = clip.left() - 3; x < clip.right() + 20; x += 7)
                             add(p, QPointF(x + 0.3, 100 + 60 * jitter(rng)));
                         return p;
                     }(),
                     QBrush(QColor(90, 230, 120, 120))});
    cases.push_back({"an opaque fill", columnsLine(clip.left() + 100, clip.left() + 300, [](int x) { return 80 + x % 50; }),
                     QBrush(QColor(250, 250, 250))});
    const QColor lineColours[] = {QColor(255, 60, 60), QColor(60, 200, 255, 200)};
    for (const int ratio : {1, 2, 3})
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 at ratio %2").arg(QLatin1String(c.what)).arg(ratio).toStdString());
            QImage background(600 * ratio, 300 * ratio, QImage::Format_ARGB32_Premultiplied);
            background.setDevicePixelRatio(ratio);
            background.fill(QColor(22, 25, 33));
            // Two rounds of a line under a fill, the second fill a little
            // higher; composed in the layer from round `composedFrom` on,
            // filled by Qt on the layer's picture before.
            auto paint = [&](int composedFrom) {
                QImage image = background;
                QPainter p(&image);
                zv::app::LineLayer layer;
                layer.begin(QSize(600, 300), clip, ratio);
                std::optional<QPainter> canvas;
                canvas.emplace(&layer.canvas());
                canvas->scale(ratio, ratio);
                canvas->setClipRect(clip);
                for (int round = 0; round < 2; ++round) {
                    const QPainterPath line = c.line.translated(0, -20.0 * round);
                    layer.addCurve(line.translated(0, 15), 2, lineColours[round]);
                    if (round >= composedFrom) {
                        EXPECT_TRUE(layer.addFill(line, base, c.brush));
                        continue;
                    }
                    layer.drawAdded();
                    canvas->setPen(Qt::NoPen);
                    canvas->setBrush(c.brush);
                    zv::app::fillUnder(*canvas, line, base);
                    layer.markDrawn(clip);
                }
                canvas.reset();
                layer.flush(p);
                return image;
            };
            const QImage qt = paint(2);
            // All composed, and the second fill composed over Qt's first.
            for (const int composedFrom : {0, 1}) {
                SCOPED_TRACE(composedFrom == 0 ? "both composed" : "the second composed over Qt's first");
                const QImage composed = paint(composedFrom);
                int differ = 0, painted = 0;
                for (int y = 0; y < qt.height(); ++y)
                    for (int x = 0; x < qt.width(); ++x) {
                        differ += qt.pixel(x, y) != composed.pixel(x, y);
                        painted += qt.pixel(x, y) != background.pixel(x, y);
                    }
                EXPECT_GT(painted, 2000);
                EXPECT_EQ(differ, 0) << " of " << painted << " painted";
            }
        }
}

// What the layer cannot fill exactly it leaves to the caller, and draws
// nothing for it.
TEST(SpectrumViewLiveLayer, FillsTheLayerCannotComposeAreLeftToTheCaller)
{
    struct Case {
        const char* what;
        QPainterPath line;
        qreal ratio;
    };
    QPainterPath back;
    back.moveTo(50, 80);
    back.lineTo(120, 90);
    back.lineTo(90, 100);
    const Case cases[] = {
        {"a fractional pixel ratio", columnsLine(40, 200, [](int x) { return 50 + x % 30; }), 1.5},
        {"a line that goes back", back, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zv::app::LineLayer layer;
        layer.begin(QSize(300, 200), QRect(10, 10, 280, 180), c.ratio);
        EXPECT_FALSE(layer.addFill(c.line, 195, QBrush(QColor(255, 0, 0, 90))));
        QImage image(QSize(300, 200) * c.ratio, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        const QImage before = image;
        QPainter p(&image);
        layer.flush(p);
        p.end();
        EXPECT_EQ(image, before);
    }
}

// A fill Qt drew on the layer's picture before anything was queued lies
// under the fills composed after it: they are blended over it, not over a
// transparent picture.
TEST(SpectrumViewLiveLayer, ComposedFillsGoOverWhatQtFilledFirst)
{
    const QRect clip(30, 16, 520, 260);
    const double base = clip.bottom() + 3;
    const QPainterPath low = columnsLine(clip.left() - 5, clip.right() + 5, [](int x) { return 120 + 30 * std::sin(x / 25.0); });
    const QPainterPath high = low.translated(0, -60);
    const QBrush first(QColor(240, 90, 40, 200)), second(QColor(40, 160, 255, 90));
    for (const int ratio : {1, 2}) {
        SCOPED_TRACE(ratio);
        auto paint = [&](bool composed) {
            QImage image(600 * ratio, 300 * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(QColor(22, 25, 33));
            QPainter p(&image);
            zv::app::LineLayer layer;
            layer.begin(QSize(600, 300), clip, ratio);
            {
                QPainter canvas(&layer.canvas());
                canvas.scale(ratio, ratio);
                canvas.setClipRect(clip);
                canvas.setPen(Qt::NoPen);
                auto qtFill = [&](const QPainterPath& line, const QBrush& brush) {
                    layer.drawAdded();
                    canvas.setBrush(brush);
                    zv::app::fillUnder(canvas, line, base);
                    layer.markDrawn(clip);
                };
                qtFill(low, first);
                layer.addCurve(low, 2, QColor(255, 255, 255));
                if (composed)
                    EXPECT_TRUE(layer.addFill(high, base, second));
                else
                    qtFill(high, second);
                layer.addCurve(high, 2, QColor(255, 255, 0));
            }
            layer.flush(p);
            return image;
        };
        const QImage qt = paint(false), composed = paint(true);
        int differ = 0;
        for (int y = 0; y < qt.height(); ++y)
            for (int x = 0; x < qt.width(); ++x)
                differ += qt.pixel(x, y) != composed.pixel(x, y);
        EXPECT_EQ(differ, 0);
    }
}
