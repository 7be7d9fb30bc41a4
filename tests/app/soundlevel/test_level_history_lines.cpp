// The level history's opaque lines drawn from points made side by side on
// the paint threads, without repeats, look as they look drawn from every
// point made on the GUI thread.
#include "app/graphs/graph_zoom.h"
#include "app/soundlevel/level_history_view.h"
#include "support/widget_picture.h"

#include <QApplication>
#include <QDateTime>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

using zv::app::LevelHistoryView;

namespace {

QColor inputColor(int k, int alpha = 255)
{
    QColor c = QColor::fromHsv((k * 37) % 360, 200, 240);
    c.setAlpha(alpha);
    return c;
}

// `inputs` curves of `count` values `step` seconds apart, noisy, with the
// values `missing` says left out.
QList<LevelHistoryView::Curve> noisyCurves(int inputs, int count, double step,
                                           const std::function<bool(int k, int i)>& missing, int alpha = 255)
{
    std::mt19937 rng(5);
    std::normal_distribution<float> noise(0, 2);
    QList<LevelHistoryView::Curve> curves;
    for (int k = 0; k < inputs; ++k) {
        LevelHistoryView::Curve c;
        c.color = inputColor(k, alpha);
        c.step = step;
        for (int i = 0; i < count; ++i)
            c.levels.push_back(missing(k, i) ? std::numeric_limits<float>::quiet_NaN()
                                             : 70 + 0.2f * float(k) + 5 * std::sin(float(i) / 100) + noise(rng));
        curves.append(c);
    }
    return curves;
}

QImage paint(LevelHistoryView& view, qreal ratio) { return zv::test::renderOnBlack(view, ratio); }

void setUp(LevelHistoryView& view)
{
    view.resize(1280, 400);
    view.setTitle(QStringLiteral("Level"), nullptr);
    view.setLevelRange(30, 110);
    // About 0.6 pixels a value: lines, not bars of columns.
    view.setSpan(200);
}

struct Difference {
    int painted = 0; // pixels the curves changed
    int off = 0;     // pixels more than a few levels apart
    int most = 0;    // the largest difference of a colour channel
};

Difference compare(const QImage& a, const QImage& b, const QImage& bare)
{
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int diff = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q))});
            d.painted += p != bare.pixel(x, y);
            d.off += diff > 8;
            d.most = std::max(d.most, diff);
        }
    return d;
}

} // namespace

// The points of many curves made side by side, repeats left out, give the
// picture of every point made and drawn on the GUI thread: only where a
// line turns does a pixel differ a little.
TEST(LevelHistoryLines, LookAsEveryPointDrawnInTurn)
{
    auto none = [](int, int) { return false; };
    struct Case {
        const char* name;
        QList<LevelHistoryView::Curve> curves;
        qreal ratio = 1;
        bool zoomed = false;
    };
    // A curve of many values a pixel and a see-through one among the
    // others: Qt draws those, in their order among the lines.
    QList<LevelHistoryView::Curve> mixed = noisyCurves(24, 3000, 0.1, none);
    mixed[5].color.setAlpha(160);
    mixed[11].step = 0.01;
    mixed[11].levels.resize(30000, 75.f);
    const Case cases[] = {
        {"nine inputs", noisyCurves(9, 3000, 0.1, none)},
        {"sixty-four inputs", noisyCurves(64, 3000, 0.1, none)},
        {"gaps and lone values",
         noisyCurves(40, 3000, 0.1, [](int k, int i) { return (i + 7 * k) % 300 < 40 || (i % 97 == 3); })},
        {"lone values between gaps", noisyCurves(16, 3000, 0.1, [](int, int i) { return i % 6 > 1; })},
        {"mixed", mixed},
        {"a dense screen", noisyCurves(64, 3000, 0.1, none), 2},
        {"zoomed into the middle", noisyCurves(64, 3000, 0.1, none), 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelHistoryView view, empty;
        for (LevelHistoryView* v : {&view, &empty}) {
            setUp(*v);
            if (c.zoomed) {
                v->zoom->setXView(-150, -100);
                v->zoom->setYView(60, 80);
            }
        }
        view.setCurves(c.curves);
        for (int scale = 0; scale < 2; ++scale) {
            SCOPED_TRACE(scale ? "after a change of scale" : "first paint");
            if (scale) {
                view.zoom->setYView(50, 90);
                empty.zoom->setYView(50, 90);
            }
            // The clock's grid lines and labels move with the second: the
            // three pictures are painted within one (a few tries, on a
            // loaded machine).
            QImage drawn, plain, bare;
            int points = 0, plainPoints = 0;
            for (int attempt = 0; attempt < 20; ++attempt) {
                const qint64 second = QDateTime::currentSecsSinceEpoch();
                drawn = paint(view, c.ratio);
                points = view.lastPointCount;
                LevelHistoryView::setPlainDrawing(true);
                plain = paint(view, c.ratio);
                plainPoints = view.lastPointCount;
                LevelHistoryView::setPlainDrawing(false);
                bare = paint(empty, c.ratio);
                if (QDateTime::currentSecsSinceEpoch() == second)
                    break;
            }
            EXPECT_EQ(plainPoints, points);
            EXPECT_GT(points, 1000);
            const Difference d = compare(drawn, plain, bare);
            EXPECT_GT(d.painted, 5000);
            // Most apart where every value stands alone between gaps.
            EXPECT_LE(d.off, d.painted / 50) << d.off << " of " << d.painted;
            EXPECT_LE(d.most, 100);
        }
    }
}

TEST(LevelHistoryGrid, GridFilledAsRowsIsTheGridQtDraws)
{
    // Sizes, ranges, spans and zooms that put the grid lines at whole, half
    // and other fractional pixels, on plain and dense screens: the same
    // pixels as Qt's one-pixel lines.
    struct Case {
        QSize size;
        float bottom, top;
        int span;
        double zoomX0, zoomX1, zoomY0, zoomY1; // 0, 0: not zoomed
        qreal ratio;
    };
    const Case cases[] = {
        {{1280, 400}, 30, 110, 200, 0, 0, 0, 0, 1},
        {{1917, 537}, 20, 130, 300, 0, 0, 0, 0, 1},
        {{641, 233}, -100, 0, 60, 0, 0, 0, 0, 1},
        {{999, 311}, 20, 130, 3600, -1234.5, -17.25, 33.3, 97.7, 1},
        {{800, 180}, 20, 130, 20, 0, 0, 0, 0, 1},
        {{700, 300}, 30, 110, 300, 0, 0, 0, 0, 2},
        {{700, 300}, 30, 110, 300, 0, 0, 0, 0, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.width()) + " x " + std::to_string(c.size.height()) + " at " + std::to_string(c.ratio));
        LevelHistoryView view;
        view.resize(c.size);
        view.setTitle(QStringLiteral("Level"), nullptr);
        view.setLevelRange(c.bottom, c.top);
        view.setSpan(c.span);
        if (c.zoomX1 != 0) {
            view.zoom->x.lo = c.zoomX0;
            view.zoom->x.hi = c.zoomX1;
            view.zoom->y.lo = c.zoomY0;
            view.zoom->y.hi = c.zoomY1;
        }
        QImage rows, lines;
        for (int attempt = 0; attempt < 5; ++attempt) { // both within one second of the clock
            const qint64 second = QDateTime::currentSecsSinceEpoch();
            rows = paint(view, c.ratio);
            LevelHistoryView::setPlainDrawing(true);
            lines = paint(view, c.ratio);
            LevelHistoryView::setPlainDrawing(false);
            if (QDateTime::currentSecsSinceEpoch() == second)
                break;
        }
        EXPECT_TRUE(rows == lines);
    }
}
