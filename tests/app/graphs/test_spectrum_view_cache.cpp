// The spectrum view's kept pictures: the static one renewed whenever what it
// shows changes, the stored curves' one when they change, and no paint at
// all for curves that did not change or a view nobody can see.
#include "app/graphs/graph_paint.h"
#include "app/graphs/graph_zoom.h"
#include "app/graphs/spectrum_view.h"
#include "support/paint_counter.h"
#include "graph_pixels.h"
#include "wait_for.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using zv::app::SpectrumView;
using Trace = SpectrumView::Trace;

using zv::test::PaintCounter;

namespace {

Trace curve(QColor color, float level, bool stored = false, QString name = QStringLiteral("Mic"))
{
    Trace t;
    t.name = std::move(name);
    t.color = color;
    t.points = true;
    t.fill = false;
    t.secondary = stored;
    for (int i = 0; i <= 100; ++i) {
        const float f = 20.f * std::pow(1000.f, float(i) / 100);
        t.hz.push_back(f);
        t.db.push_back(level + 10 * std::sin(float(i) / 8));
    }
    return t;
}

// The same picture as a view made afresh in the same state: a kept picture
// that was not renewed shows the old state.
void setUp(SpectrumView& view)
{
    view.resize(640, 320);
    view.setTitle(QStringLiteral("Magnitude"));
    view.setTraces({curve(QColor(255, 0, 0), -50), curve(QColor(0, 0, 255), -70, true, QStringLiteral("Stored"))});
}

struct Change {
    const char* what;
    std::function<void(SpectrumView&)> apply;
};

TEST(SpectrumViewCache, TheStaticPictureIsRenewedWithWhatItShows)
{
    const Change changes[] = {
        {"resize", [](SpectrumView& v) { v.resize(700, 360); }},
        {"zoom", [](SpectrumView& v) { v.setFrequencyView(100, 5000); }},
        {"level scale", [](SpectrumView& v) { v.setLevelRange(-90, 10); }},
        {"level step", [](SpectrumView& v) { v.setLevelStep(5); }},
        {"title", [](SpectrumView& v) { v.setTitle(QStringLiteral("Phase")); }},
        {"font", [](SpectrumView& v) {
             QFont f = v.font();
             f.setPointSizeF(f.pointSizeF() * 1.5);
             v.setFont(f);
         }},
        {"labels", [](SpectrumView& v) { v.setFrequencyLabelsVisible(false); }},
        {"percent axis", [](SpectrumView& v) { v.setPercentTraces({curve(QColor(0, 255, 0), 50)}, QStringLiteral("%")); }},
    };
    for (const Change& c : changes) {
        SpectrumView view;
        setUp(view);
        paintToImage(view);
        const int before = view.staticPaintCount();
        c.apply(view);
        const QImage kept = paintToImage(view);
        EXPECT_EQ(view.staticPaintCount(), before + 1) << c.what;

        SpectrumView fresh;
        setUp(fresh);
        c.apply(fresh);
        EXPECT_TRUE(kept == paintToImage(fresh)) << c.what;
    }
}

TEST(SpectrumViewCache, ALanguageChangeRenewsTheStaticPicture)
{
    SpectrumView view;
    setUp(view);
    paintToImage(view);
    const int before = view.staticPaintCount();
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&view, &change);
    paintToImage(view);
    EXPECT_EQ(view.staticPaintCount(), before + 1);
}

TEST(SpectrumViewCache, NewCurvesAloneDrawNoStaticPartsAndShowAtOnce)
{
    SpectrumView view;
    setUp(view);
    const QImage first = paintToImage(view);
    const int before = view.staticPaintCount();
    // The live curve moves, then the stored one changes colour.
    view.setTraces({curve(QColor(255, 0, 0), -30), curve(QColor(0, 0, 255), -70, true, QStringLiteral("Stored"))});
    const QImage moved = paintToImage(view);
    view.setTraces({curve(QColor(255, 0, 0), -30), curve(QColor(0, 200, 0), -70, true, QStringLiteral("Stored"))});
    const QImage recoloured = paintToImage(view);
    EXPECT_EQ(view.staticPaintCount(), before);
    EXPECT_FALSE(first == moved);

    // Each as a view made afresh with the same curves draws it.
    SpectrumView fresh;
    fresh.resize(640, 320);
    fresh.setTitle(QStringLiteral("Magnitude"));
    fresh.setTraces({curve(QColor(255, 0, 0), -30), curve(QColor(0, 200, 0), -70, true, QStringLiteral("Stored"))});
    EXPECT_TRUE(recoloured == paintToImage(fresh));
    auto greenIn = [](const QImage& image) {
        return topmost(image, [](QColor c) { return c.green() > 150 && c.red() < 80 && c.blue() < 80; }).x() >= 0;
    };
    EXPECT_FALSE(greenIn(moved));
    EXPECT_TRUE(greenIn(recoloured));
}

TEST(SpectrumViewCache, AnUnchangedOrUnseenViewIsNotPainted)
{
    QWidget window;
    window.resize(700, 400);
    auto* view = new SpectrumView(&window);
    view->setGeometry(0, 0, 640, 320);
    const QList<Trace> traces{curve(QColor(255, 0, 0), -50), curve(QColor(0, 0, 255), -60)};
    view->setTraces(traces);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    PaintCounter counter(view);
    EXPECT_TRUE(counter.settle()); // the first paint

    // The same curves again, as a copy of the data (a tick with nothing new).
    QList<Trace> copy;
    for (const Trace& t : traces)
        copy.append(t);
    view->setTraces(copy);
    view->setEmptyText(QString());
    view->setLevelRange(view->bottomDb(), view->topDb());
    QTest::qWait(50);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);

    // New curves are painted.
    view->setTraces({curve(QColor(255, 0, 0), -40), curve(QColor(0, 0, 255), -60)});
    EXPECT_TRUE(waitFor([&] { return counter.paints > 0; }));

    // Covered by another widget: new curves are not painted...
    auto* cover = new QWidget(&window);
    cover->setAutoFillBackground(true);
    cover->setGeometry(0, 0, 700, 400);
    cover->show();
    QApplication::processEvents();
    counter.paints = 0;
    view->setTraces({curve(QColor(255, 0, 0), -35), curve(QColor(0, 0, 255), -60)});
    QTest::qWait(50);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    // ...until it comes into sight again.
    cover->hide();
    EXPECT_TRUE(waitFor([&] { return counter.paints > 0; }));

    // Hidden: not painted either.
    view->hide();
    QApplication::processEvents();
    counter.paints = 0;
    view->setTraces({curve(QColor(255, 0, 0), -45), curve(QColor(0, 0, 255), -60)});
    QTest::qWait(50);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
}

TEST(SpectrumViewLegend, ManyStoredCurvesFoldTheLegendOutOfThePlot)
{
    for (int stored : {0, 50, 500}) {
        QList<Trace> traces;
        for (int k = 0; k < stored; ++k)
            traces.append(curve(QColor::fromHsv(k % 360, 200, 200), -200, true, QStringLiteral("Stored %1").arg(k)));
        for (int k = 0; k < 8; ++k)
            traces.append(curve(QColor::fromHsv(k * 40, 200, 240), -200, false, QStringLiteral("Mic %1").arg(k)));
        SpectrumView with, without;
        for (SpectrumView* v : {&with, &without}) {
            v->resize(1200, 400);
            v->setTitle(QStringLiteral("Magnitude"));
            v->setTraces(traces);
        }
        without.setLegendVisible(false);
        const QRect plot = with.plotRect().toAlignedRect();
        ASSERT_EQ(plot, without.plotRect().toAlignedRect());
        EXPECT_TRUE(paintToImage(with).copy(plot) == paintToImage(without).copy(plot)) << stored;
    }
}

// The dashes drawn one by one cover what Qt's own dashed stroke covers.
TEST(GraphPaint, DashesAsLinesMatchQtsDashedStroke)
{
    QPainterPath path;
    path.moveTo(10, 50);
    for (int i = 1; i <= 60; ++i)
        path.lineTo(10 + i * 6.0, 50 + 25 * std::sin(i / 5.0));
    const QPen pen(QColor(255, 255, 255), 1.1, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin);
    auto draw = [&](bool ours) {
        QImage image(400, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(pen);
        if (ours)
            zv::app::strokeDashes(p, path);
        else
            p.drawPath(path);
        return image;
    };
    const QImage qt = draw(false), ours = draw(true);
    double covered = 0, difference = 0;
    for (int y = 0; y < qt.height(); ++y)
        for (int x = 0; x < qt.width(); ++x) {
            const int a = qAlpha(qt.pixel(x, y)), b = qAlpha(ours.pixel(x, y));
            covered += a;
            difference += std::abs(a - b);
        }
    ASSERT_GT(covered, 0);
    // The dashes in the same places, with about the same ink.
    EXPECT_LT(difference / covered, 0.2);
    double inkOurs = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x)
            inkOurs += qAlpha(ours.pixel(x, y));
    EXPECT_NEAR(inkOurs / covered, 1.0, 0.15);
}

} // namespace

// Many stored curves and one change among them: the picture is a fresh
// view's with the changed curves, and only the piece of stored curves that
// holds the change is drawn anew.
TEST(SpectrumViewCache, OneChangedStoredCurveDrawsOnlyItsPiece)
{
    auto stored = [](int k, QColor color = QColor()) {
        return curve(color.isValid() ? color : QColor::fromHsv(k * 7 % 360, 200, 230), -80 + float(k % 40),
                     true, QStringLiteral("Stored %1").arg(k));
    };
    QList<Trace> base;
    for (int k = 0; k < 120; ++k)
        base.append(stored(k));
    const Trace live = curve(QColor(255, 0, 0), -50);
    // The pieces drawn anew at most: a name is not part of a curve's picture.
    const struct {
        const char* what;
        std::function<QList<Trace>(QList<Trace>)> change;
        int pieces;
    } cases[] = {
        {"hidden", [](QList<Trace> l) { l.removeAt(60); return l; }, 2},
        {"shown", [&](QList<Trace> l) { l.insert(60, stored(500)); return l; }, 2},
        {"colour", [](QList<Trace> l) { l[60].color = QColor(0, 255, 0); return l; }, 2},
        {"rename", [](QList<Trace> l) { l[60].name = QStringLiteral("Balcony"); return l; }, 0},
        {"first deleted", [](QList<Trace> l) { l.removeFirst(); return l; }, 2},
        {"added last", [&](QList<Trace> l) { l.append(stored(501)); return l; }, 2},
    };
    for (const auto& c : cases) {
        SpectrumView view;
        view.resize(900, 400);
        view.setTitle(QStringLiteral("Magnitude"));
        view.setTraces(base + QList<Trace>{live});
        paintToImage(view);
        const int drawn = view.storedPiecePaintCount();
        const QList<Trace> changed = c.change(base) + QList<Trace>{live};
        view.setTraces(changed);
        const QImage picture = paintToImage(view);

        SpectrumView fresh;
        fresh.resize(900, 400);
        fresh.setTitle(QStringLiteral("Magnitude"));
        fresh.setTraces(changed);
        EXPECT_TRUE(picture == paintToImage(fresh)) << c.what;
        ASSERT_GT(fresh.storedPiecePaintCount(), 3) << "the curves fill several pieces";
        EXPECT_LE(view.storedPiecePaintCount() - drawn, c.pieces) << c.what;
    }
}

// A renamed stored curve: the legend tells the new name at once and no
// piece of stored curves is drawn anew for it.
TEST(SpectrumViewCache, ARenamedStoredCurveChangesOnlyTheLegend)
{
    QList<Trace> traces;
    for (int k = 0; k < 3; ++k)
        traces.append(curve(QColor::fromHsv(k * 90, 200, 230), -70 + 10 * float(k), true,
                            QStringLiteral("Stored %1").arg(k)));
    traces.append(curve(QColor(255, 0, 0), -30));
    SpectrumView view;
    view.resize(900, 400);
    view.setTitle(QStringLiteral("Magnitude"));
    view.setTraces(traces);
    const QImage before = paintToImage(view);
    const int drawn = view.storedPiecePaintCount();
    traces[1].name = QStringLiteral("Balcony, far left");
    view.setTraces(traces);
    const QImage after = paintToImage(view);
    SpectrumView fresh;
    fresh.resize(900, 400);
    fresh.setTitle(QStringLiteral("Magnitude"));
    fresh.setTraces(traces);
    EXPECT_TRUE(after == paintToImage(fresh));
    EXPECT_FALSE(after == before) << "the legend shows the new name";
    EXPECT_EQ(view.storedPiecePaintCount(), drawn);
}

// Hundreds of stored curves drawn at once are drawn in pieces side by side:
// the picture is the one drawn piece after piece on the GUI thread alone,
// for lines (opaque pieces), fills and band bars (pieces as they are shown).
TEST(SpectrumViewCache, StoredPiecesDrawnSideBySideLookAsDrawnOneByOne)
{
    auto stored = [](int k, int kind) {
        Trace t = curve(QColor::fromHsv(k * 7 % 360, 200, 230), -80 + float(k % 40), true,
                        QStringLiteral("Stored %1").arg(k));
        if (kind == 1) {
            t.points = false;
            t.fill = true;
        } else if (kind == 2) {
            t.points = false;
            t.bands = true;
            for (size_t i = 0; i < t.hz.size(); ++i) {
                t.lo.push_back(t.hz[i] / 1.03f);
                t.hi.push_back(t.hz[i] * 1.03f);
            }
        }
        return t;
    };
    struct Case {
        const char* what;
        int kind;
    };
    for (const Case c : {Case{"lines", 0}, Case{"fills", 1}, Case{"band bars", 2}}) {
        QList<Trace> traces;
        for (int k = 0; k < 300; ++k)
            traces.append(stored(k, c.kind));
        traces.append(curve(QColor(255, 0, 0), -50));
        QImage pictures[2];
        int pieces[2] = {0, 0};
        for (int threads : {1, 4}) {
            SpectrumView::setStoredPieceThreads(threads);
            SpectrumView view;
            view.resize(900, 400);
            view.setTitle(QStringLiteral("Magnitude"));
            view.setBandBars(c.kind == 2);
            view.setTraces(traces);
            pictures[threads == 4] = paintToImage(view);
            pieces[threads == 4] = view.storedPiecePaintCount();
        }
        SpectrumView::setStoredPieceThreads(4);
        EXPECT_GT(pieces[1], 8) << c.what << ": many pieces, drawn side by side";
        EXPECT_EQ(pieces[0], pieces[1]) << c.what;
        EXPECT_TRUE(pictures[0] == pictures[1]) << c.what;
    }
}

// The stored curves look as they did when each was stroked translucent
// straight onto the view: where they cross nothing, within a pixel's rounding.
TEST(SpectrumViewCache, StoredLinesLookAsStrokedTranslucent)
{
    SpectrumView view;
    view.resize(640, 320);
    view.setTitle(QStringLiteral("Magnitude"));
    Trace stored = curve(QColor(80, 160, 255), -60, true, QStringLiteral("Stored"));
    view.setTraces({stored, curve(QColor(255, 0, 0), -20)});
    const QImage picture = paintToImage(view);
    // Drawn by hand: the grid of the same view without the stored curve, the
    // curve stroked over it at the stored curves' opacity.
    SpectrumView bare;
    bare.resize(640, 320);
    bare.setTitle(QStringLiteral("Magnitude"));
    Trace hidden = stored;
    hidden.db.assign(hidden.db.size(), std::nanf(""));
    bare.setTraces({hidden, curve(QColor(255, 0, 0), -20)});
    const QImage grid = paintToImage(bare);
    QImage expected = grid;
    {
        QPainter p(&expected);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setClipRect(view.plotRect());
        QPainterPath line;
        for (size_t i = 0; i < stored.hz.size(); ++i) {
            const QPointF pt(view.xOf(stored.hz[i]), view.yOf(stored.db[i]));
            i == 0 ? line.moveTo(pt) : line.lineTo(pt);
        }
        p.setPen(QPen(QColor(80, 160, 255, 190), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(line);
    }
    int off = 0, lit = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor a = picture.pixelColor(x, y), b = expected.pixelColor(x, y);
            if (b != grid.pixelColor(x, y))
                ++lit;
            const int d = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                    std::abs(a.blue() - b.blue())});
            if (d > 40)
                ++off;
        }
    EXPECT_GT(lit, 300) << "the curve is drawn";
    EXPECT_LT(off, lit / 50) << "pixels far from a translucent stroke";
}

namespace {

// What the window shows of a view on screen: its part of the backing store,
// without its buttons (shown as the window is active or not).
QImage onScreen(QWidget& view)
{
    QBackingStore* store = view.backingStore();
    if (!store || store->paintDevice()->devType() != QInternal::Image)
        return QImage();
    const auto* image = static_cast<const QImage*>(store->paintDevice());
    const QPoint at = view.mapTo(view.window(), QPoint(0, 0));
    QImage part = image->copy(QRect(at, view.size())).convertToFormat(QImage::Format_RGB32);
    QPainter p(&part);
    for (const QWidget* child : view.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        p.fillRect(child->geometry(), Qt::black);
    return part;
}

// `stored` stored curves of many colours and levels, then a live one.
QList<Trace> storedThenLive(int stored)
{
    QList<Trace> traces;
    for (int k = 0; k < stored; ++k)
        traces.append(curve(QColor::fromHsv(k * 7 % 360, 200, 230), -80 + float(k % 40), true,
                            QStringLiteral("Stored %1").arg(k)));
    traces.append(curve(QColor(255, 0, 0), -20));
    return traces;
}

// A magnitude view of `list` on screen.
void showWith(SpectrumView& v, const QList<Trace>& list)
{
    v.resize(900, 400);
    v.setTitle(QStringLiteral("Magnitude"));
    v.setTraces(list);
    v.show();
}

} // namespace

// Hundreds of stored curves shown at once (a session opened) are drawn over
// several turns of the event loop on screen: meanwhile the live curve is
// shown and no stored curve at all, and at the end the picture on screen is
// the one drawn whole in one paint.
TEST(SpectrumViewCache, StoredPiecesOnScreenDrawnOverTurnsEndWhole)
{
    QList<Trace> traces = storedThenLive(300);
    // The same view with the stored curves drawing nothing: names, legend
    // and pieces as they are.
    QList<Trace> bare = traces;
    for (int k = 0; k < 300; ++k)
        bare[k].db.assign(bare[k].db.size(), std::nanf(""));
    // A view on screen, painted until its stored curves are all drawn.
    auto shown = showWith;
    SpectrumView::setStoredPieceBudget(0);
    SpectrumView view;
    shown(view, traces);
    QImage meanwhile;
    ASSERT_TRUE(waitFor([&] {
        if (view.storedCurvesPending() && meanwhile.isNull())
            meanwhile = onScreen(view);
        return !meanwhile.isNull();
    }));
    // A curve a turn: slow under the sanitizers.
    ASSERT_TRUE(waitFor([&] { return !view.storedCurvesPending(); }, 120000));
    QCoreApplication::processEvents();
    const QImage end = onScreen(view);

    // Drawn in one paint each, with time enough.
    SpectrumView::setStoredPieceBudget(1000000);
    SpectrumView live, whole;
    shown(live, bare);
    shown(whole, traces);
    ASSERT_TRUE(waitFor([&] { return whole.storedPiecePaintCount() > 0 && !whole.storedCurvesPending(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(whole.storedPiecePaintCount(), view.storedPiecePaintCount());
    SpectrumView::setStoredPieceBudget(SpectrumView::kStoredPieceBudget);
    ASSERT_FALSE(end.isNull());
    EXPECT_TRUE(meanwhile == onScreen(live)) << "the live curve alone while the stored ones are drawn";
    EXPECT_TRUE(end == onScreen(whole));
    EXPECT_FALSE(end == meanwhile);
}

// A turn past its time draws one curve at most, not the rest of a piece: a
// piece cut short goes on in the next turn, so with no time at all each
// curve takes a paint of its own, and the pieces end as drawn whole.
TEST(SpectrumViewCache, StoredPiecesCutShortGoOnCurveByCurve)
{
    QList<Trace> traces = storedThenLive(48);
    auto shown = [&](SpectrumView& v) { showWith(v, traces); };
    SpectrumView::setStoredPieceBudget(0);
    SpectrumView view;
    zv::test::PaintCounter paints(&view);
    shown(view);
    ASSERT_TRUE(waitFor([&] { return view.storedPiecePaintCount() > 0 && !view.storedCurvesPending(); }, 30000));
    QCoreApplication::processEvents();
    EXPECT_GE(paints.paints, 48);
    const int pieces = view.storedPiecePaintCount();
    EXPECT_LT(pieces, 48) << "pieces of several curves each";
    // A new size halfway through a piece draws that piece anew from its start.
    view.resize(700, 300);
    ASSERT_TRUE(waitFor([&] { return view.storedCurvesPending(); }));
    ASSERT_TRUE(waitFor([&] { return paints.paints >= 60; }));
    view.resize(900, 400);
    ASSERT_TRUE(waitFor([&] { return !view.storedCurvesPending(); }, 30000));
    QCoreApplication::processEvents();

    SpectrumView::setStoredPieceBudget(1000000);
    SpectrumView whole;
    shown(whole);
    ASSERT_TRUE(waitFor([&] { return whole.storedPiecePaintCount() > 0 && !whole.storedCurvesPending(); }));
    QCoreApplication::processEvents();
    SpectrumView::setStoredPieceBudget(SpectrumView::kStoredPieceBudget);
    EXPECT_EQ(whole.storedPiecePaintCount(), pieces);
    EXPECT_TRUE(onScreen(view) == onScreen(whole));
}

// After long work in a turn (a window built, measuring started) the stored
// curves on screen draw no piece in that turn, not even the first; they come
// in later turns and end whole, and a picture rendered meanwhile is whole.
TEST(SpectrumViewCache, StoredPiecesHeldAfterLongWorkComeLaterWhole)
{
    QList<Trace> traces = storedThenLive(60);
    const QList<Trace> liveOnly{traces.last()};
    SpectrumView::setStoredPieceBudget(1000000);
    auto shown = [&](SpectrumView& v) {
        showWith(v, liveOnly);
        return waitFor([&] { return v.windowHandle() && v.windowHandle()->isExposed() && !onScreen(v).isNull(); });
    };
    SpectrumView whole, view, rendered;
    ASSERT_TRUE(shown(whole));
    whole.setTraces(traces);
    ASSERT_TRUE(waitFor([&] { return whole.storedPiecePaintCount() > 0 && !whole.storedCurvesPending(); }));
    QCoreApplication::processEvents();
    const QImage expected = paintToImage(whole);

    ASSERT_TRUE(shown(view));
    ASSERT_TRUE(shown(rendered));
    QCoreApplication::processEvents();
    view.setTraces(traces);
    rendered.setTraces(traces);
    SpectrumView::holdStoredPiecesThisTurn();
    view.repaint();
    EXPECT_EQ(view.storedPiecePaintCount(), 0);
    EXPECT_TRUE(view.storedCurvesPending());
    rendered.repaint();
    EXPECT_TRUE(paintToImage(rendered) == expected) << "a rendered picture is whole";

    ASSERT_TRUE(waitFor([&] { return view.storedPiecePaintCount() > 0 && !view.storedCurvesPending(); }));
    QCoreApplication::processEvents();
    SpectrumView::setStoredPieceBudget(SpectrumView::kStoredPieceBudget);
    EXPECT_EQ(view.storedPiecePaintCount(), whole.storedPiecePaintCount());
    EXPECT_TRUE(onScreen(view) == onScreen(whole));
}

// Curves with the same data one after another (empty ones, before a screen
// has its frequency grid) share pieces, and a piece with nothing to draw
// has no picture to fill.
TEST(SpectrumViewCache, StoredCurvesAlikeShareFewPieces)
{
    Trace empty = curve(QColor(0, 160, 255), -60, true, QStringLiteral("Stored"));
    empty.hz.clear();
    empty.db.clear();
    Trace same = curve(QColor(0, 160, 255), -60, true, QStringLiteral("Stored"));
    for (const Trace& kind : {empty, same}) {
        QList<Trace> traces(500, kind);
        traces.append(curve(QColor(255, 0, 0), -20));
        SpectrumView view;
        view.resize(900, 400);
        view.setTraces(traces);
        paintToImage(view);
        EXPECT_LE(view.storedPiecePaintCount(), 8) << kind.db.size();
    }
}

// Live curves handed over behind the stored curves the view has: the same
// curves, picture and legend as the whole list handed over, with no stored
// piece drawn again; where the whole list would count differently (a single
// curve, curves of a comparison in front) it goes over whole.
TEST(SpectrumViewCache, LiveCurvesHandedBehindTheStoredOnesLookAsTheWholeList)
{
    auto stored = [](int k) {
        return curve(QColor::fromHsv(k * 7 % 360, 200, 230), -80 + float(k % 40), true,
                     QStringLiteral("Stored %1").arg(k));
    };
    QList<Trace> many;
    for (int k = 0; k < 120; ++k)
        many.append(stored(k));
    const Trace red = curve(QColor(255, 0, 0), -50);
    const Trace blue = curve(QColor(0, 0, 255), -60, false, QStringLiteral("Mic 2"));
    const Trace redLouder = curve(QColor(255, 0, 0), -40);
    const struct {
        const char* what;
        QList<Trace> stored;
        QList<Trace> before;
        QList<Trace> live;
        bool piecesKept;
    } cases[] = {
        {"many stored, a live curve changed", many, {red, blue}, {redLouder, blue}, true},
        {"many stored, live curves gone", many, {red, blue}, {}, true},
        {"many stored, live curves come", many, {}, {red, blue}, true},
        {"no stored, one live curve becomes two", {}, {red}, {red, blue}, true},
        {"no stored, two live curves become one", {}, {red, blue}, {redLouder}, true},
        {"one stored, a live curve comes", {stored(3)}, {}, {red}, false},
        {"a comparison's curve in front of the live ones", many, {red},
         {curve(QColor(0, 200, 0), -65, true, QStringLiteral("Snapshot")), red}, false},
    };
    for (const auto& c : cases) {
        SpectrumView view;
        view.resize(900, 400);
        view.setTitle(QStringLiteral("Magnitude"));
        view.setTraces(c.stored + c.before);
        paintToImage(view);
        const int drawn = view.storedPiecePaintCount();
        view.setLiveTraces(c.live);
        const QImage picture = paintToImage(view);

        SpectrumView whole;
        whole.resize(900, 400);
        whole.setTitle(QStringLiteral("Magnitude"));
        whole.setTraces(c.stored + c.live);
        EXPECT_TRUE(picture == paintToImage(whole)) << c.what;
        EXPECT_EQ(view.leadingStoredCount(), whole.leadingStoredCount()) << c.what;
        ASSERT_EQ(view.traces().size(), whole.traces().size()) << c.what;
        for (int i = 0; i < view.traces().size(); ++i) {
            EXPECT_EQ(view.traces()[i].name, whole.traces()[i].name) << c.what << " " << i;
            EXPECT_EQ(view.traces()[i].db, whole.traces()[i].db) << c.what << " " << i;
            EXPECT_EQ(view.traces()[i].secondary, whole.traces()[i].secondary) << c.what << " " << i;
        }
        if (c.piecesKept) {
            EXPECT_EQ(view.storedPiecePaintCount(), drawn) << c.what << ": no stored piece drawn again";
        }
    }

    // Shown: the same live curves again ask for no paint, changed ones do.
    QWidget window;
    window.resize(700, 400);
    auto* view = new SpectrumView(&window);
    view->setGeometry(0, 0, 640, 320);
    view->setTraces(many + QList<Trace>{red});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    PaintCounter counter(view);
    EXPECT_TRUE(counter.settle());
    view->setLiveTraces({curve(QColor(255, 0, 0), -50)});
    QTest::qWait(50);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    view->setLiveTraces({redLouder});
    EXPECT_TRUE(waitFor([&] { return counter.paints > 0; }));
}

// The x of curves of points and the legend's measured names are kept from
// paint to paint: a view taken through a series of changes paints what a
// view made afresh in the end state paints, after every step.
TEST(SpectrumViewCache, KeptPositionsFollowEveryChange)
{
    // Curves of `points` points from `lowHz` up, a percent curve of the same frequencies.
    auto grid = [](QColor color, float level, int points, float lowHz, QString name) {
        Trace t;
        t.name = std::move(name);
        t.color = color;
        t.points = true;
        t.fill = false;
        for (int i = 0; i < points; ++i) {
            const float f = lowHz * std::pow(1000.f, float(i) / float(points - 1));
            t.hz.push_back(f);
            t.db.push_back(level + 10 * std::sin(float(i) / 5));
            t.weight.push_back(i % 17 < 3 ? 0.2f : 1.f);
        }
        return t;
    };
    auto percent = [](Trace t) {
        for (float& v : t.db)
            v = 60 + v / 2;
        return t;
    };
    // Third-octave band levels from `lowest` band on, of `count` bands.
    auto bands = [](QColor color, float level, int lowest, int count) {
        Trace t;
        t.name = QStringLiteral("Bands");
        t.color = color;
        t.bands = true;
        for (int i = lowest; i < lowest + count; ++i) {
            const float c = 1000.f * std::pow(2.f, float(i) / 3), half = std::pow(2.f, 0.5f / 3);
            t.hz.push_back(c);
            t.lo.push_back(c / half);
            t.hi.push_back(c * half);
            t.db.push_back(level + 6 * std::sin(float(i)));
            t.weight.push_back(1);
        }
        return t;
    };
    const Trace red = grid(QColor(255, 0, 0), -50, 101, 20, QStringLiteral("Mic 1"));
    const Trace blue = grid(QColor(0, 0, 255), -60, 101, 20, QStringLiteral("Mic 2"));
    const Trace redFiner = grid(QColor(255, 0, 0), -50, 240, 20, QStringLiteral("Mic 1"));
    const Trace blueShifted = grid(QColor(0, 0, 255), -60, 101, 25, QStringLiteral("Mic 2"));
    struct Step {
        const char* what;
        std::function<void(SpectrumView&)> apply;
        qreal ratio = 1;
    };
    const Step steps[] = {
        {"first curves", [&](SpectrumView& v) {
             v.setTraces({red, blue});
             v.setPercentTraces({percent(red), percent(blue)}, QStringLiteral("%"));
         }},
        {"zoom", [](SpectrumView& v) { v.setFrequencyView(60, 6000); }},
        {"frequency range", [](SpectrumView& v) { v.setFrequencyRange(10, 40000); }},
        {"more points", [&](SpectrumView& v) {
             v.setTraces({redFiner, blue});
             v.setPercentTraces({percent(redFiner), percent(blue)}, QStringLiteral("%"));
         }},
        {"other frequencies, as many", [&](SpectrumView& v) {
             v.setTraces({redFiner, blueShifted});
             v.setPercentTraces({percent(redFiner), percent(blueShifted)}, QStringLiteral("%"));
         }},
        {"an input renamed", [&](SpectrumView& v) {
             Trace renamed = blueShifted;
             renamed.name = QStringLiteral("Microphone on the balcony");
             v.setTraces({redFiner, renamed});
         }},
        {"font", [](SpectrumView& v) {
             QFont f = v.font();
             f.setPointSizeF(f.pointSizeF() * 1.4);
             v.setFont(f);
         }},
        {"size", [](SpectrumView& v) { v.resize(760, 300); }},
        {"denser device", [](SpectrumView&) {}, 2},
        {"an input gone", [&](SpectrumView& v) {
             v.setTraces({blueShifted});
             v.setPercentTraces({percent(blueShifted)}, QStringLiteral("%"));
         }},
        {"percent curves gone: the plot widens", [](SpectrumView& v) { v.setPercentTraces({}, QString()); }},
        {"back to the first curves", [&](SpectrumView& v) {
             v.setTraces({red, blue});
             v.setPercentTraces({percent(red), percent(blue)}, QStringLiteral("%"));
         }},
        {"zoom out", [](SpectrumView& v) { v.setFrequencyView(10, 40000); }},
        {"band levels", [&](SpectrumView& v) {
             v.setTraces({bands(QColor(255, 0, 0), -40, -17, 31), bands(QColor(0, 0, 255), -50, -17, 31)});
         }},
        {"zoom on the bands", [](SpectrumView& v) { v.setFrequencyView(50, 8000); }},
        {"other bands", [&](SpectrumView& v) {
             v.setTraces({bands(QColor(255, 0, 0), -40, -10, 20), bands(QColor(0, 0, 255), -50, -10, 20)});
         }},
        {"size again", [](SpectrumView& v) { v.resize(600, 340); }},
    };
    auto paint = [](SpectrumView& v, qreal ratio) {
        QImage image(v.size() * ratio, QImage::Format_ARGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::black);
        v.render(&image);
        return image;
    };
    SpectrumView kept;
    kept.resize(640, 320);
    for (size_t s = 0; s < std::size(steps); ++s) {
        steps[s].apply(kept);
        const QImage picture = paint(kept, steps[s].ratio);
        SpectrumView fresh;
        fresh.resize(640, 320);
        for (size_t k = 0; k <= s; ++k)
            steps[k].apply(fresh);
        EXPECT_TRUE(picture == paint(fresh, steps[s].ratio)) << steps[s].what;
    }
}
