// The transfer screen's curves of points (magnitude with its faint
// low-coherence parts, wrapping phase, the dashed coherence on the right
// axis) composed with the live lines look as Qt strokes every segment of
// them: a table of curve shapes, on plain and dense screens.
#include "app/graphs/column_path.h"
#include "app/graphs/graph_paint.h"
#include "app/graphs/spectrum_view.h"
#include "support/widget_picture.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

using zv::app::SpectrumView;
using Trace = SpectrumView::Trace;

namespace {

QColor inputColor(int k) { return QColor::fromHsv((k * 37) % 360, 200, 240); }

QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

// A curve of `count` points from 20 Hz to 20 kHz, spaced evenly in log
// frequency or (uniform) in frequency; level(f, i) gives its points and
// weight(f, i) their weights (none when null).
Trace points(int k, int count, bool uniform, const std::function<float(float, int)>& level,
             const std::function<float(float, int)>& weight = {})
{
    Trace t;
    t.name = QStringLiteral("Mic %1").arg(k + 1);
    t.color = inputColor(k);
    t.points = true;
    t.fill = false;
    for (int i = 0; i < count; ++i) {
        const float u = float(i) / float(count - 1);
        const float f = uniform ? 20.f + u * (20000.f - 20.f) : 20.f * std::pow(1000.f, u);
        t.hz.push_back(f);
        t.db.push_back(level(f, i));
        if (weight)
            t.weight.push_back(weight(f, i));
    }
    return t;
}

// Every segment between neighbouring points stroked by Qt, the faint ones
// (either end weighing under a half) apart and thin, as a curve of points
// was drawn on its own before it was composed.
void strokePlainly(QPainter& p, const SpectrumView& view, const Trace& t)
{
    const size_t m = std::min(t.db.size(), t.hz.size());
    const bool useWeight = !t.weight.empty() && t.weight.size() == t.db.size();
    auto takesPart = [&](size_t i) {
        const double f = t.hz[i];
        return (f >= view.minHz() && f <= view.maxHz()) || (i + 1 < m && f < view.minHz() && t.hz[i + 1] >= view.minHz())
            || (i > 0 && f > view.maxHz() && t.hz[i - 1] <= view.maxHz());
    };
    QPainterPath main, faint;
    for (size_t i = 0; i + 1 < m; ++i) {
        const float a = t.db[i], b = t.db[i + 1];
        if (!takesPart(i) || !takesPart(i + 1) || std::isnan(a) || std::isnan(b))
            continue;
        if (t.wrap && std::abs(double(a) - b) > 180)
            continue;
        QPainterPath& path = useWeight && std::min(t.weight[i], t.weight[i + 1]) < 0.5f ? faint : main;
        const QPointF p0(view.xOf(t.hz[i]), view.yOf(a)), p1(view.xOf(t.hz[i + 1]), view.yOf(b));
        if (path.isEmpty() || path.currentPosition() != p0)
            path.moveTo(p0);
        path.lineTo(p1);
    }
    p.setPen(QPen(t.color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    zv::app::strokeJoinedLines(p, main);
    p.setPen(QPen(withAlpha(t.color, 55), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    zv::app::strokeJoinedLines(p, faint);
}

// A percentage curve on the right axis, dashed by Qt's pen as before.
void dashPlainly(QPainter& p, const SpectrumView& view, const Trace& t)
{
    const QRectF plot = view.plotRect();
    QPainterPath line;
    zv::app::ColumnPath columns(&line);
    for (size_t i = 0; i < std::min(t.hz.size(), t.db.size()); ++i) {
        const double f = t.hz[i];
        if (f < 0.8 * view.minHz() || f > 1.25 * view.maxHz() || std::isnan(t.db[i]))
            continue;
        columns.add(view.xOf(f), plot.bottom() - plot.height() * std::clamp(double(t.db[i]), 0.0, 100.0) / 100.0);
    }
    columns.flush();
    if (line.elementCount() < 2)
        return;
    p.setPen(QPen(withAlpha(t.color, 110), 1.1, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
    zv::app::strokeDashes(p, line);
}

struct Difference {
    int pixels = 0;
    int painted = 0; // pixels the curves changed in either picture
    int far = 0;     // a channel off by more than 48 levels
    int extra = 0;   // drawn in one picture, nothing drawn near it in the other
    int missing = 0;
    double mean = 0; // of the largest channel difference, per pixel
};

int channelDifference(QRgb p, QRgb q)
{
    return std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
}

Difference compare(const QImage& a, const QImage& b, const QImage& bare, const QRect& area)
{
    Difference d;
    double sum = 0;
    // Whether nothing was drawn on `image` at (x, y) or next to it.
    auto untouched = [&](const QImage& image, int x, int y) {
        for (int v = y - 1; v <= y + 1; ++v)
            for (int u = x - 1; u <= x + 1; ++u)
                if (channelDifference(image.pixel(u, v), bare.pixel(u, v)) > 4)
                    return false;
        return true;
    };
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y), o = bare.pixel(x, y);
            const int most = channelDifference(p, q);
            ++d.pixels;
            sum += most;
            d.far += most > 48;
            const bool drawnA = channelDifference(p, o) > 20, drawnB = channelDifference(q, o) > 20;
            d.painted += drawnA || drawnB;
            d.extra += drawnA && untouched(b, x, y);
            d.missing += drawnB && untouched(a, x, y);
        }
    d.mean = d.pixels ? sum / d.pixels : 0;
    return d;
}

struct Case {
    const char* what;
    QList<Trace> traces;
    QList<Trace> percent;
    double loHz = 20, hiHz = 20000;
    float bottom = -40, top = 20;
    // Many points per pixel column: Qt blends each tiny segment's edge on its
    // own, and the overlapping edges make such a line a pixel bolder than
    // its width, where the layer covers the width once. Only the shape is
    // compared there.
    bool dense = false;
};

std::vector<Case> cases()
{
    std::mt19937 rng(11);
    std::normal_distribution<float> noise(0, 1);
    std::vector<Case> all;
    auto coherence = [&](float f, int) { return std::clamp(95 - 40 * std::exp(-f / 60) + 3 * noise(rng), 0.f, 100.f); };
    {
        QList<Trace> magnitude;
        for (int k = 0; k < 4; ++k)
            magnitude.append(points(k, 481, false, [&](float, int i) { return -3 * std::sin(float(i) / 30 + float(k)) + noise(rng); },
                                    [&](float, int i) { return (i / 40) % 3 == 1 ? 0.3f : 0.9f; }));
        all.push_back({"magnitudes with faint low-coherence parts", magnitude, {}});
    }
    {
        QList<Trace> phase;
        for (int k = 0; k < 3; ++k) {
            Trace t = points(k, 481, false, [&](float f, int) {
                return zv::app::wrapDegrees(-f * 0.36f * (1 + 0.05f * float(k)) + 5 * noise(rng));
            });
            t.wrap = true;
            phase.append(t);
        }
        all.push_back({"phases wrapping round", phase, {}, 20, 20000, -180, 180});
    }
    {
        // Thousands of bins, several wraps within one pixel column up high.
        Trace t = points(2, 16385, true, [&](float f, int) { return zv::app::wrapDegrees(-f * 0.9f + 3 * noise(rng)); },
                         [&](float f, int) { return f > 3000 && f < 5000 ? 0.2f : 1.f; });
        t.wrap = true;
        all.push_back({"a dense phase wrapping within columns", {t}, {}, 20, 20000, -180, 180, true});
    }
    {
        QList<Trace> dense;
        for (int k = 0; k < 6; ++k)
            dense.append(points(k, 32769, true, [&](float f, int) { return -10 - 3 * float(k) - 4 * std::log10(f) + 3 * noise(rng); }));
        all.push_back({"dense bins, many points per column", dense, {}, 20, 20000, -40, 20, true});
    }
    {
        Trace gaps = points(0, 961, false, [&](float, int i) { return (i / 60) % 4 == 2 ? NAN : -5 + 2 * noise(rng); });
        Trace cut = points(4, 961, false, [&](float f, int) { return -20 + 10 * std::sin(std::log2(f)) + noise(rng); });
        all.push_back({"gaps of missing points, and a cut frequency range", {gaps, cut}, {}, 150, 4000});
    }
    {
        QList<Trace> magnitude, percent;
        for (int k = 0; k < 5; ++k) {
            magnitude.append(points(k, 481, false, [&](float, int i) { return -3 * std::sin(float(i) / 30 + float(k)) + noise(rng); }));
            percent.append(points(k, 481, false, coherence));
        }
        all.push_back({"dashed coherence on the right axis under the magnitudes", magnitude, percent});
    }
    return all;
}

QImage render(SpectrumView& view, qreal ratio) { return zv::test::renderOnBlack(view, ratio); }

void show(SpectrumView& view, const Case& c)
{
    view.setLevelRange(c.bottom, c.top);
    view.setFrequencyRange(c.loHz, c.hiHz);
    view.setPercentTraces(c.percent, QStringLiteral("%"));
    view.setTraces(c.traces);
}

} // namespace

TEST(SpectrumViewPointsLayer, CurvesOfPointsLookAsQtStrokesEverySegment)
{
    for (const int ratio : {1, 2})
        for (const Case& c : cases()) {
            SCOPED_TRACE(QStringLiteral("%1 at ratio %2").arg(QLatin1String(c.what)).arg(ratio).toStdString());
            SpectrumView view;
            view.setTitle(QStringLiteral("Magnitude"));
            view.setLegendVisible(false);
            view.setReadoutVisible(false);
            view.setRightAxisRoom(true); // the same plot with and without percentages
            view.resize(900, 420);
            show(view, c);
            const QImage composed = render(view, ratio);
            // The view's grid alone, the curves stroked over it by Qt.
            view.setPercentTraces({}, QStringLiteral("%"));
            view.setTraces({});
            const QImage bare = render(view, ratio);
            show(view, c);
            QImage plain = bare;
            {
                QPainter p(&plain);
                p.setRenderHint(QPainter::Antialiasing, true);
                p.setClipRect(view.plotRect());
                for (const Trace& t : c.percent)
                    dashPlainly(p, view, t);
                for (const Trace& t : c.traces)
                    strokePlainly(p, view, t);
            }
            const QRectF plot = view.plotRect();
            const QRect area(QPoint(int(plot.left()) * ratio + 1, int(plot.top()) * ratio + 1),
                             QPoint(int(plot.right()) * ratio - 2, int(plot.bottom()) * ratio - 2));
            const Difference d = compare(composed, plain, bare, area);
            EXPECT_GT(d.painted, d.pixels / 100);
            // A lost faint part, a line across a wrap or a gap, a curve past
            // the range: drawn where the other picture has nothing.
            EXPECT_LT(d.extra, d.painted / 500) << d.extra << " of " << d.painted << " painted";
            EXPECT_LT(d.missing, d.painted / 500) << d.missing << " of " << d.painted << " painted";
            if (c.dense)
                continue;
            // Edges, joins and the ends of dashes differ by a few levels;
            // dashes run together or a blurred line differ far more.
            EXPECT_LT(d.far, d.painted * 3 / 100) << d.far << " of " << d.painted << " painted";
            EXPECT_LT(d.mean, 3.0);
        }
}

// A drawing kept as shapes (a recorded picture, as for a report) gets Qt's
// own strokes, not a picture of pixels.
TEST(SpectrumViewPointsLayer, DrawingsKeptAsShapesGetQtsStrokes)
{
    const std::vector<Case> all = cases();
    const Case& c = all.back();
    SpectrumView view;
    view.setTitle(QStringLiteral("Magnitude"));
    view.resize(700, 360);
    show(view, c);
    auto played = [&](bool composed) {
        SpectrumView::setPointsComposed(composed);
        QPicture picture;
        {
            QPainter p(&picture);
            view.render(&p);
        }
        SpectrumView::setPointsComposed(true);
        QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter p(&image);
        picture.play(&p);
        return image;
    };
    EXPECT_EQ(played(true), played(false));
}
