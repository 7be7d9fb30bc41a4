// The live band bars composed in one picture look as Qt draws them bar by
// bar: a table of inputs, band widths, levels and screen densities.
#include "app/graphs/spectrum_view.h"
#include "support/widget_picture.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using zv::app::SpectrumView;
using Trace = SpectrumView::Trace;

namespace {

QColor inputColor(int k) { return QColor::fromHsv((k * 37) % 360, 200, 240); }

// Bands of 1 / `perOctave` octave from 12.5 Hz up to 25 kHz.
Trace bands(int input, int perOctave, const std::function<float(int band)>& level)
{
    Trace t;
    t.name = QStringLiteral("Input %1").arg(input + 1);
    t.color = inputColor(input);
    t.bands = true;
    const float half = std::pow(2.f, 0.5f / float(perOctave));
    int i = 0;
    for (float c = 12.5f; c < 25000.f; c *= std::pow(2.f, 1.f / float(perOctave)), ++i) {
        t.hz.push_back(c);
        t.lo.push_back(c / half);
        t.hi.push_back(c * half);
        t.db.push_back(level(i));
    }
    return t;
}

struct Case {
    const char* name;
    int inputs;
    int perOctave;
    qreal ratio;
    // The level of input k in band i.
    std::function<float(int k, int i)> level;
    bool emphasiseFirst = false;
};

void setUpView(SpectrumView& view)
{
    view.resize(1280, 420);
    view.setLevelRange(20, 120);
    view.setLegendVisible(false);
}

QImage paint(SpectrumView& view, qreal ratio, bool composed)
{
    SpectrumView::setBandBarsComposed(composed);
    const QImage image = zv::test::renderOnBlack(view, ratio);
    SpectrumView::setBandBarsComposed(true);
    return image;
}

struct Difference {
    int most = 0;     // the largest difference of a colour channel
    int pixels = 0;   // pixels that differ by more than a few levels
    int changed = 0;  // pixels where the bars differ from the bare view at all
};

Difference compare(const QImage& a, const QImage& b, const QImage& bare)
{
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        const QRgb* p0 = reinterpret_cast<const QRgb*>(bare.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int m = std::max({std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                                    std::abs(qBlue(pa[x]) - qBlue(pb[x]))});
            d.most = std::max(d.most, m);
            d.pixels += m > 8;
            d.changed += pa[x] != p0[x];
        }
    }
    return d;
}

} // namespace

TEST(SpectrumViewComposedBars, LookAsQtDrawsThemBarByBar)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::mt19937 rng(7);
    std::normal_distribution<float> noise(0, 3);
    std::vector<float> jitter(64 * 400);
    for (float& j : jitter)
        j = noise(rng);
    const Case cases[] = {
        {"one input", 1, 3, 1, [](int, int i) { return 70 + 10 * std::sin(float(i) / 3); }},
        {"nine inputs", 9, 3, 1, [&](int k, int i) { return 70 - k + 8 * std::sin(float(i) / 3) + jitter[size_t(k * 400 + i)]; }},
        {"sixty-four inputs", 64, 3, 1,
         [&](int k, int i) { return 70 - 0.3f * k + 8 * std::sin(float(i) / 3) + jitter[size_t(k * 400 + i)]; }},
        {"sixty-four inputs, dense screen", 64, 3, 2,
         [&](int k, int i) { return 70 - 0.3f * k + 8 * std::sin(float(i) / 3) + jitter[size_t(k * 400 + i)]; }},
        // The same level in every input: each bar wholly over the last.
        {"overlapping alike", 9, 1, 1, [](int, int i) { return 60.f + float(i); }, true},
        {"octaves, dense screen", 5, 1, 2, [](int k, int i) { return 50.f + 5 * float(k) + 3 * float(i % 4); }},
        // Narrow bars: rounded under a pixel, drawn square.
        {"twenty-fourth octaves", 4, 24, 1, [&](int k, int i) { return 60 + 6 * std::sin(float(i) / 9) + jitter[size_t(k * 400 + i)]; }},
        {"twenty-fourth octaves, dense screen", 4, 24, 2,
         [&](int k, int i) { return 60 + 6 * std::sin(float(i) / 9) + jitter[size_t(k * 400 + i)]; }},
        // Over the top, under the bottom, missing and infinite levels.
        {"out of range and missing", 6, 3, 1,
         [=](int k, int i) {
             switch ((i + k) % 6) {
             case 0: return 300.f;
             case 1: return -50.f;
             case 2: return nan;
             case 3: return std::numeric_limits<float>::infinity();
             case 4: return 20.5f;
             default: return 119.7f;
             }
         }},
        {"out of range and missing, dense screen", 6, 3, 2,
         [=](int k, int i) { return (i + k) % 3 == 0 ? nan : (i + k) % 3 == 1 ? 400.f : 55.f + float(k); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpectrumView view;
        setUpView(view);
        QList<Trace> traces;
        for (int k = 0; k < c.inputs; ++k) {
            Trace t = bands(k, c.perOctave, [&](int i) { return c.level(k, i); });
            t.emphasised = c.emphasiseFirst && k == 0;
            traces.append(t);
        }
        const QImage bare = paint(view, c.ratio, true);
        view.setTraces(traces);
        const QImage qt = paint(view, c.ratio, false);
        const QImage composed = paint(view, c.ratio, true);
        const Difference d = compare(composed, qt, bare);
        EXPECT_GT(d.changed, 1000);
        // Bars composed apart and laid over the view round a little
        // otherwise than bars blended onto it one by one: most where many
        // inputs each cover a sliver of a pixel column.
        EXPECT_LE(d.most, 40);
        EXPECT_LE(d.pixels, d.changed / 200);
    }
}

// Bars that stay the same are laid from the picture composed before, also
// when the view is painted for something else; a changed level, a new
// scale or another density composes them anew, and the picture follows.
TEST(SpectrumViewComposedBars, ComposedAgainOnlyWhenTheyChange)
{
    SpectrumView view;
    view.resize(900, 360);
    view.setLevelRange(20, 120);
    QList<Trace> traces;
    for (int k = 0; k < 9; ++k)
        traces.append(bands(k, 3, [&](int i) { return 60.f + float(k) + float(i % 5); }));
    view.setTraces(traces);
    const QImage first = paint(view, 1, true);
    const int composed = view.bandBarPaintCount();
    EXPECT_GE(composed, 1);
    EXPECT_EQ(paint(view, 1, true), first);
    view.setTraces(QList<Trace>(traces));
    EXPECT_EQ(paint(view, 1, true), first);
    view.setMarkerHz(1000);
    paint(view, 1, true);
    EXPECT_EQ(view.bandBarPaintCount(), composed);

    QList<Trace> louder = traces;
    louder[4].db[10] += 12;
    view.setTraces(louder);
    view.setMarkerHz(std::numeric_limits<double>::quiet_NaN());
    const QImage changed = paint(view, 1, true);
    EXPECT_EQ(view.bandBarPaintCount(), composed + 1);
    EXPECT_NE(changed, first);

    view.setLevelRange(0, 120);
    paint(view, 1, true);
    EXPECT_EQ(view.bandBarPaintCount(), composed + 2);
    const QImage dense = paint(view, 2, true);
    EXPECT_EQ(view.bandBarPaintCount(), composed + 3);
    EXPECT_EQ(dense.size(), view.size() * 2);
}

// Bands of too little weight are dashed outlines, each curve's over the bars
// before it and under those after it, the other bars composed as ever: the
// picture is Qt's, bar by bar. Curves with outlines under later curves'
// bars are drawn by Qt.
TEST(SpectrumViewComposedBars, UncertainBandsAmongComposedBars)
{
    struct UncertainCase {
        const char* name;
        int inputs;
        qreal ratio;
        // Whether input k is uncertain in band i.
        std::function<bool(int k, int i)> uncertain;
        // Whether the bars are composed (1) or drawn by Qt (0).
        int pictures;
        bool emphasiseFirst = false;
    };
    const UncertainCase cases[] = {
        {"one input", 1, 1, [](int, int i) { return i < 3 || i == 12 || i == 13; }, 1},
        {"one of three, under the later one's bar", 3, 1, [](int k, int i) { return k == 1 && i == 7; }, 0},
        // Over the earlier curves' bars, not under a later one's.
        {"the last of three", 3, 1, [](int k, int i) { return k == 2 && (i == 7 || i == 20); }, 1},
        {"nine inputs, alike", 9, 1, [](int, int i) { return i < 2 || i == 15; }, 1, true},
        {"nine inputs, each in other bands", 9, 1, [](int k, int i) { return i % 9 == k || i < 2; }, 0},
        // As at 64 inputs at a high rate: the lowest bands of too short a
        // measurement, in every input alike.
        {"sixty-four inputs, the lowest bands", 64, 1, [](int, int i) { return i < 4; }, 1},
        {"sixty-four inputs, the lowest bands, dense screen", 64, 2, [](int, int i) { return i < 4; }, 1},
        {"sixty-four inputs, the lowest bands of many", 64, 1, [](int k, int i) { return i < 4 && k % 5 == 2; }, 0},
        {"all uncertain", 5, 1, [](int, int) { return true; }, 1},
    };
    std::mt19937 rng(11);
    std::normal_distribution<float> noise(0, 3);
    for (const UncertainCase& c : cases) {
        SCOPED_TRACE(c.name);
        SpectrumView view;
        setUpView(view);
        QList<Trace> traces;
        for (int k = 0; k < c.inputs; ++k) {
            Trace t = bands(k, 3, [&](int i) { return 70 - 0.3f * float(k) + 8 * std::sin(float(i) / 3) + noise(rng); });
            t.emphasised = c.emphasiseFirst && k == 0;
            t.weight.assign(t.db.size(), 1.f);
            for (size_t i = 0; i < t.db.size(); ++i)
                if (c.uncertain(k, int(i)))
                    t.weight[i] = 0.2f;
            traces.append(t);
        }
        const QImage bare = paint(view, c.ratio, true);
        view.setTraces(traces);
        const QImage qt = paint(view, c.ratio, false);
        const int before = view.bandBarPaintCount();
        const QImage composed = paint(view, c.ratio, true);
        const int pictures = view.bandBarPaintCount() - before;
        EXPECT_EQ(pictures, c.pictures);
        if (c.pictures == 0)
            EXPECT_EQ(composed, qt);
        const Difference d = compare(composed, qt, bare);
        EXPECT_GT(d.changed, 1000);
        EXPECT_LE(d.most, 40);
        EXPECT_LE(d.pixels, d.changed / 200);
        // Laid again from the pictures kept.
        EXPECT_EQ(paint(view, c.ratio, true), composed);
        EXPECT_EQ(view.bandBarPaintCount() - before, pictures);
    }
}
