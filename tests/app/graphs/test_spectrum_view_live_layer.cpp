// The live spectra composed in one picture (fills and lines in their order,
// the lines without Qt's stroker) look as Qt paints each curve in turn:
// a table of curve shapes, on plain and dense screens.
#include "app/graphs/graph_paint.h"
#include "app/graphs/spectrum_view.h"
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
#include <random>

using zv::app::SpectrumView;
using Trace = SpectrumView::Trace;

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
                QImage image(view.size() * ratio, QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(ratio);
                image.fill(Qt::black);
                view.render(&image);
                return image;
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

namespace {

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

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
