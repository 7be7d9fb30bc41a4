// The level history's kept picture of its static parts, renewed whenever
// what it shows changes; no paint for the same curves again or for a view
// nobody can see.
#include "app/graphs/graph_zoom.h"
#include "app/soundlevel/level_history_view.h"
#include "support/paint_counter.h"

#include <QApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QEvent>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using zv::app::LevelHistoryView;

using zv::test::PaintCounter;
using zv::test::waitFor;

namespace {

// Paints level history views into images or on screen and checks when the static parts are drawn
// again, by the change in staticPaintCount, and when a paint happens at all, by PaintCounter. The
// input is computed the same way each time, so two views set up alike can be compared pixel by
// pixel. Tests that render into images run inside withinOneSecond, because the clock labels move
// with the second. Tests on a shown window first let its opening paints settle, then count what
// later calls cause.
LevelHistoryView::Curve wave(QColor color, float level, int n = 3000)
{
    LevelHistoryView::Curve c;
    c.color = color;
    // 3000 values at 0.1 s make 300 s, as long as the span setUp gives the view.
    c.step = 0.1;
    // The values depend on the arguments alone, so a second call gives an equal curve. Level 70
    // swings between 65 and 75, well inside the range of 20 to 120.
    for (int i = 0; i < n; ++i)
        c.levels.push_back(level + 5 * std::sin(float(i) / 40));
    return c;
}

void setUp(LevelHistoryView& v)
{
    v.resize(640, 300);
    v.setTitle(QStringLiteral("Level"), nullptr);
    v.setLevelRange(20, 120);
    v.setSpan(300);
    v.setCurves({wave(QColor(255, 0, 0), 70), wave(QColor(0, 160, 255), 60)});
}

QImage paint(LevelHistoryView& v)
{
    QImage image(v.size(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels. With a known background, comparing two images compares
    // only what the views painted.
    image.fill(Qt::black);
    // Draws at once, without a window or the event loop, so the caller can read the view's
    // counters right after.
    v.render(&image);
    return image;
}

// What a body found; told only when the body ran within one second of the
// wall clock, so that its paints show the same clock labels.
struct Checks {
    std::vector<std::string> failures;
    void expect(bool ok, const std::string& what)
    {
        if (!ok)
            failures.push_back(what);
    }
};

// Runs the body again at the next second when the clock moved during it;
// only the findings of a run within one second count.
template <typename Body>
void withinOneSecond(Body body)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        const qint64 second = QDateTime::currentSecsSinceEpoch();
        // New for each try, so findings of a dropped run don't reach the next one. The body has to
        // build its own views for the same reason.
        Checks checks;
        body(checks);
        // A run in which the second turned over is dropped whether it passed or failed, since
        // equal views could then show different labels.
        if (QDateTime::currentSecsSinceEpoch() == second) {
            for (const std::string& f : checks.failures)
                ADD_FAILURE() << f;
            return;
        }
    }
    ADD_FAILURE() << "the clock moved at every try";
}

struct Change {
    const char* what;
    // Runs on a view that has painted and on a fresh one, and must leave both in the same state.
    std::function<void(LevelHistoryView&)> apply;
};

} // namespace

TEST(LevelHistoryCache, TheStaticPictureIsRenewedWithWhatItShows)
{
    const Change changes[] = {
        {"resize", [](LevelHistoryView& v) { v.resize(700, 340); }},
        {"level range", [](LevelHistoryView& v) { v.setLevelRange(40, 100); }},
        {"span", [](LevelHistoryView& v) { v.setSpan(60); }},
        {"zoom", [](LevelHistoryView& v) { v.zoom->setXRange(-120, -20); }},
        {"title", [](LevelHistoryView& v) { v.setTitle(QStringLiteral("Trend"), nullptr); }},
        {"font", [](LevelHistoryView& v) {
             QFont f = v.font();
             f.setPointSizeF(f.pointSizeF() * 1.5);
             v.setFont(f);
         }},
    };
    for (const Change& c : changes) {
        withinOneSecond([&](Checks& check) {
            LevelHistoryView view;
            setUp(view);
            paint(view);
            // Read after the first paint, so that one isn't counted. Exactly one more is wanted:
            // none would mean an outdated picture was shown, two a renewal too many.
            const int before = view.staticPaintCount();
            c.apply(view);
            const QImage kept = paint(view);
            check.expect(view.staticPaintCount() == before + 1,
                         std::string(c.what) + ": static paints " + std::to_string(view.staticPaintCount()) +
                             ", want " + std::to_string(before + 1));

            // This view gets the change before it ever paints, so it has no older picture to reuse
            // and serves as the reference.
            LevelHistoryView fresh;
            setUp(fresh);
            c.apply(fresh);
            check.expect(kept == paint(fresh), std::string(c.what) + ": the kept picture differs from a fresh view's");
        });
    }
}

TEST(LevelHistoryCache, ALanguageChangeRenewsTheStaticPicture)
{
    withinOneSecond([](Checks& check) {
        LevelHistoryView view;
        setUp(view);
        paint(view);
        const int before = view.staticPaintCount();
        QEvent change(QEvent::LanguageChange);
        // sendEvent delivers before it returns, so the next paint already comes after the change.
        // No text really changes here, so only the count is checked.
        QApplication::sendEvent(&view, &change);
        paint(view);
        check.expect(view.staticPaintCount() == before + 1, "a language change renews the static picture");
    });
}

TEST(LevelHistoryCache, NewValuesDrawNoStaticPartsAndShowAsAFreshViewShowsThem)
{
    withinOneSecond([](Checks& check) {
        LevelHistoryView view;
        setUp(view);
        const QImage first = paint(view);
        const int before = view.staticPaintCount();
        // Colours, lengths and steps stay as in setUp; only the levels move, from 70 to 80 and
        // from 60 to 50.
        const QList<LevelHistoryView::Curve> next{wave(QColor(255, 0, 0), 80), wave(QColor(0, 160, 255), 50)};
        view.setCurves(next);
        const QImage moved = paint(view);
        check.expect(view.staticPaintCount() == before, "new values draw no static parts");
        // An unchanged count alone would also fit a view that ignored the new curves, so the
        // picture has to differ too.
        check.expect(!(first == moved), "new values change the picture");

        LevelHistoryView fresh;
        setUp(fresh);
        fresh.setCurves(next);
        check.expect(moved == paint(fresh), "the picture equals a fresh view's");
    });
}

TEST(LevelHistoryCache, TheSameCurvesAgainOrAnUnseenViewAreNotPainted)
{
    QWidget window;
    window.resize(700, 400);
    auto* view = new LevelHistoryView(&window);
    view->setGeometry(0, 0, 640, 300);
    const QList<LevelHistoryView::Curve> curves{wave(QColor(255, 0, 0), 70)};
    view->setCurves(curves);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    PaintCounter counter(view);
    // The counter isn't reset before the first check for zero, so that check relies on settle
    // leaving it at zero.
    EXPECT_TRUE(counter.settle());

    // A copy of the same values (a tick with no new one).
    QList<LevelHistoryView::Curve> copy;
    // Appending to a new list gives it storage of its own. Copying the whole QList would share the
    // storage, and the two could then be told equal without looking at the values.
    copy.append(curves.front());
    view->setCurves(copy);
    // A requested paint arrives through the event loop, so the loop has to run before a count of
    // zero means anything.
    QTest::qWait(50);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);

    // Shows that the counter does see paints, so the zero above isn't an idle result.
    view->setCurves({wave(QColor(255, 0, 0), 75)});
    EXPECT_TRUE(waitFor([&] { return counter.paints > 0; }));

    // Covered: new values are not painted until it comes into sight again.
    auto* cover = new QWidget(&window);
    // A filled background makes the cover opaque. It is 700 by 400 and stacked above the 640 by
    // 300 view, so no part of the view shows through.
    cover->setAutoFillBackground(true);
    cover->setGeometry(0, 0, 700, 400);
    cover->show();
    QApplication::processEvents();
    // Reset only after the cover's own appearance has been handled, so paints it caused aren't
    // blamed on the new curves.
    counter.paints = 0;
    view->setCurves({wave(QColor(255, 0, 0), 65)});
    QTest::qWait(50);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    // Nothing is set again here; coming back into sight has to be enough to bring the paint.
    cover->hide();
    EXPECT_TRUE(waitFor([&] { return counter.paints > 0; }));
}

// What the screens set at every tick, set again as it is, asks for no paint;
// a real change does. The curves are edited in place as the screen fills them.
TEST(LevelHistoryCache, SettingWhatItShowsAgainAsksForNoPaint)
{
    struct Case {
        const char* what;
        // Repeats the state the view was set up with, so each one must match the setup in the loop
        // below.
        std::function<void(LevelHistoryView&, QWidget* corner)> same;
        std::function<void(LevelHistoryView&, QWidget* corner)> changed;
    };
    const Case cases[] = {
        {"level range", [](LevelHistoryView& v, QWidget*) { v.setLevelRange(20, 120); },
         [](LevelHistoryView& v, QWidget*) { v.setLevelRange(30, 120); }},
        {"span", [](LevelHistoryView& v, QWidget*) { v.setSpan(300); },
         [](LevelHistoryView& v, QWidget*) { v.setSpan(60); }},
        {"title and corner", [](LevelHistoryView& v, QWidget* c) { v.setTitle(QStringLiteral("Level"), c); },
         [](LevelHistoryView& v, QWidget* c) { v.setTitle(QStringLiteral("Level (dBFS)"), c); }},
        {"empty text", [](LevelHistoryView& v, QWidget*) { v.setEmptyText(QStringLiteral("Nothing yet")); },
         [](LevelHistoryView& v, QWidget*) { v.setEmptyText(QStringLiteral("Still nothing")); }},
        {"curves filled in place",
         [](LevelHistoryView& v, QWidget*) {
             const LevelHistoryView::Curve again = wave(QColor(255, 0, 0), 70);
             // Overwrites the view's own values with equal ones. The view must therefore judge by
             // something it remembered from before the edit, not by the fact that curvesEdited was
             // called.
             v.curves[0].levels.assign(again.levels.begin(), again.levels.end());
             v.curvesEdited();
         },
         [](LevelHistoryView& v, QWidget*) {
             // One value in 3000 differs, the last one, so a comparison of lengths or first values
             // would miss it.
             v.curves[0].levels.back() += 3;
             v.curvesEdited();
         }},
        {"a curve filled in place with a gap",
         [](LevelHistoryView& v, QWidget*) { v.curvesEdited(); },
         [](LevelHistoryView& v, QWidget*) {
             // A number, about 63 at this index, becomes a gap while the curve keeps its length.
             v.curves[1].levels[100] = NAN;
             v.curvesEdited();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.resize(700, 400);
        auto* view = new LevelHistoryView(&window);
        auto* corner = new QWidget;
        corner->resize(40, 20);
        view->setGeometry(0, 0, 640, 300);
        setUp(*view);
        // setUp passed no corner, so the title is set again with this one. The case then repeats
        // the same text and pointer, and its change differs in the text alone.
        view->setTitle(QStringLiteral("Level"), corner);
        view->setEmptyText(QStringLiteral("Nothing yet"));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        PaintCounter counter(view);
        EXPECT_TRUE(counter.settle());

        // The event loop runs after each repeat, so a single needless request in any of the three
        // would be counted.
        for (int tick = 0; tick < 3; ++tick) {
            c.same(*view, corner);
            QTest::qWait(20);
            QApplication::processEvents();
        }
        EXPECT_EQ(counter.paints, 0);

        // The view has curves here, so even a new empty text is expected to ask for a paint while
        // it isn't the thing on show.
        c.changed(*view, corner);
        EXPECT_TRUE(waitFor([&] { return counter.paints > 0; }));
    }
}
