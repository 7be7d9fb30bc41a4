// The band-bar layer keeps parts of its columns from one composition to the
// next: after any run of earlier ticks its picture is the one a new layer
// composes from the same bars, bit for bit.
#include "app/graphs/band_bars.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

using zv::app::BandBarLayer;

namespace {

struct Tick {
    QSize size{640, 300};
    QRectF plot{20, 10, 600, 270};
    qreal ratio = 1;
    std::vector<BandBarLayer::Curve> curves;
    bool nothingShown = false;
};

QImage drawn(const BandBarLayer& layer, const Tick& t)
{
    QImage image(t.size * t.ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(t.ratio);
    image.fill(0);
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    layer.draw(p);
    p.end();
    return image;
}

QRgb hue(int k, int alpha) { return QColor::fromHsv((k * 47) % 360, 200, 230, alpha).rgba(); }

// `inputs` curves over the same bands, levels from `level(k, band)`.
std::vector<BandBarLayer::Curve> curvesOf(int inputs, int bands, double width, double alpha,
                                          const std::function<double(int, int)>& level, int colourShift = 0)
{
    std::vector<BandBarLayer::Curve> curves;
    for (int k = 0; k < inputs; ++k) {
        BandBarLayer::Curve c;
        c.topColor = hue(k + colourShift, int(alpha * 255));
        c.bottomColor = hue(k + colourShift + 3, int(alpha * 100));
        c.lineColor = hue(k + colourShift, 255);
        c.lineWidth = k % 2 ? 2.0 : 1.4;
        for (int i = 0; i < bands; ++i) {
            BandBarLayer::Bar b;
            b.x1 = 12.3 + i * width;
            b.x2 = b.x1 + width - 1.7;
            b.top = level(k, i);
            b.r = std::min((b.x2 - b.x1) / 2, 3.0);
            b.split = b.r < 1 ? b.top : std::ceil(b.top + b.r);
            c.bars.push_back(b);
        }
        curves.push_back(std::move(c));
    }
    return curves;
}

} // namespace

TEST(BandBarLayer, AfterEarlierTicksAsComposedAnew)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> jitter(-25, 25);
    auto levels = [&](double base) {
        std::vector<double> v(64 * 40);
        for (double& x : v)
            x = base + jitter(rng);
        return [v](int k, int i) { return v[size_t(k * 40 + i)]; };
    };
    std::vector<Tick> ticks;
    // Levels moving both ways, many inputs over each other, translucent.
    for (double base : {150.0, 140.0, 90.0, 160.0, 60.0}) {
        Tick t;
        t.curves = curvesOf(24, 20, 29.6, 0.55, levels(base));
        ticks.push_back(t);
    }
    // An input gone, then others' colours changed.
    {
        Tick t = ticks.back();
        t.curves.erase(t.curves.begin() + 3);
        ticks.push_back(t);
        t.curves = curvesOf(24, 20, 29.6, 0.55, levels(80), 5);
        ticks.push_back(t);
    }
    // Opaque colours, bars cut by the plot's top and edges.
    {
        Tick t;
        t.plot = QRectF(40, 10, 520, 270);
        t.curves = curvesOf(6, 22, 29.6, 1.0, [&](int k, int i) { return 5 + 8 * k + 3 * (i % 5); });
        ticks.push_back(t);
    }
    // The colours of the first ticks on a dense screen, then back, then on
    // a smaller plot.
    for (qreal ratio : {2.0, 2.0, 1.0, 1.0}) {
        Tick t;
        t.ratio = ratio;
        t.curves = curvesOf(24, 20, 29.6, 0.55, levels(120));
        if (ticks.back().ratio == 1 && ratio == 1)
            t.plot = QRectF(20, 40, 600, 200);
        ticks.push_back(t);
    }
    // Half the bands gone, then none left in the plot, then all back.
    {
        Tick t;
        t.plot = ticks.back().plot;
        t.curves = curvesOf(24, 10, 29.6, 0.55, levels(140));
        ticks.push_back(t);
        t.curves = curvesOf(24, 20, 29.6, 0.55, [](int, int) { return 400.0; });
        t.nothingShown = true;
        ticks.push_back(t);
        t.nothingShown = false;
        t.curves = curvesOf(24, 20, 29.6, 0.55, levels(165)); // lower than before the gap
        ticks.push_back(t);
    }
    // Narrow bars, drawn square.
    {
        Tick t;
        t.curves = curvesOf(8, 150, 3.9, 0.6, levels(130));
        ticks.push_back(t);
    }

    BandBarLayer kept;
    for (size_t n = 0; n < ticks.size(); ++n) {
        SCOPED_TRACE(n);
        const Tick& t = ticks[n];
        ASSERT_TRUE(kept.compose(t.curves, t.size, t.plot, t.ratio));
        BandBarLayer fresh;
        fresh.compose(t.curves, t.size, t.plot, t.ratio);
        const QImage a = drawn(kept, t), b = drawn(fresh, t);
        ASSERT_EQ(a.size(), b.size());
        int differing = 0, painted = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                differing += a.pixel(x, y) != b.pixel(x, y);
                painted += a.pixel(x, y) != 0;
            }
        EXPECT_EQ(differing, 0);
        if (t.nothingShown)
            EXPECT_EQ(painted, 0);
        else
            EXPECT_GT(painted, 1000);
    }
}
