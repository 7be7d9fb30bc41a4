// The response editor on the offscreen platform: its grid, the lining up, the
// automatic tracing on pictures whose truth is known, and the mouse.
#include "app/mics/response_editor.h"
#include "app/mics/response_tracer_dialog.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using zv::app::ResponseEditor;
using zv::app::ResponseTracerDialog;
using Point = zv::dsp::MicCorrection::Point;

namespace {

// An editor showing `picture` lined up with the markers at the given picture pixels.
void lineUp(ResponseEditor& e, const QImage& picture, QPointF a, QPointF b, double fA = 20, double dbA = -20,
            double fB = 20000, double dbB = 20)
{
    // The filtered and the plain version come from one RGB32 copy, so they agree in size and the
    // marker pixels mean the same place in both.
    const QImage plain = picture.convertToFormat(QImage::Format_RGB32);
    e.setPictures(ResponseTracerDialog::removeFaintMarks(plain, 40), plain);
    e.setMarkerValues(fA, dbA, fB, dbB);
    e.setMarkerPositions(a, b);
}

// A picture of a graph 20 Hz..20 kHz over x 50..650 and +20..-20 dB over y 50..450.
struct Graph {
    QImage image{700, 500, QImage::Format_RGB32};
    // A is the low corner (20 Hz, -20 dB) and B the high one (20 kHz, +20 dB), the values lineUp()
    // gives them by default. x() and y() repeat these numbers, so a change here must be made there
    // too.
    QPointF a{50, 450}, b{650, 50};
    // Three decades share 600 px, 200 px each: 200 Hz lies at x 250 and 2 kHz at x 450.
    double x(double f) const { return 50 + 600 * std::log10(f / 20) / 3; }
    // Ten pixels per dB with 0 dB at y 250. Picture rows grow downwards, so +6 dB lies at y 190.
    double y(double db) const { return 250 - db * 10; }
};

// The grid frequency nearest to f.
double valueNear(const ResponseEditor& e, double f)
{
    // Distance is measured as a frequency ratio, as on the logarithmic axis: 500 Hz and 2 kHz are
    // equally far from 1 kHz. The strict comparison lets the lower frequency win a tie.
    std::size_t best = 0;
    for (std::size_t i = 0; i < e.grid().size(); ++i)
        if (std::abs(std::log(e.grid()[i] / f)) < std::abs(std::log(e.grid()[best] / f)))
            best = i;
    return e.values()[best];
}

} // namespace

TEST(ResponseEditor, GridHoldsItsFrequenciesAndKeepsTheShapeWhenTheDensityChanges)
{
    struct Case { int perOctave; std::size_t count; };
    // Ten octaves and one closing point give the counts: 10 * 3 + 1 = 31, 10 * 6 + 1 = 61, 10 * 24
    // + 1 = 241. Counted in steps from 1 kHz the ends are 1000 / 2^(17/3) = 19.69 Hz and 1000 *
    // 2^(13/3) = 20.16 kHz, which is why the bounds lie a little outside 20 Hz and 20 kHz.
    for (const Case c : {Case{3, 31}, Case{6, 61}, Case{24, 241}}) {
        const std::vector<double> grid = ResponseEditor::gridFor(c.perOctave);
        EXPECT_EQ(grid.size(), c.count) << c.perOctave;
        EXPECT_GE(grid.front(), 19.4);
        EXPECT_LE(grid.back(), 20600);
        EXPECT_TRUE(std::any_of(grid.begin(), grid.end(), [](double f) { return std::abs(f - 1000) < 1e-9; }));
    }

    // A curve at 1/3 octave resampled to 1/24: numpy's interpolation on log10 f is the reference.
    ResponseEditor e;
    // The density is set before the curve so that the curve's points fall on the editor's own grid
    // and the only resampling under test is the later step to 1/24 octave.
    e.setPointsPerOctave(3);
    std::vector<Point> curve;
    for (double f : ResponseEditor::gridFor(3))
        curve.push_back({f, 6 * std::sin(std::log10(f) * 2.1), 0});
    e.setCurve(curve);
    // Made after setCurve(), so a signal counted here can come from the density change alone.
    QSignalSpy spy(&e, &ResponseEditor::changed);
    e.setPointsPerOctave(24);
    // A new density resamples the curve without announcing an edit; the tracer dialog's `edited`
    // flag must likewise stay false when just the density changes.
    EXPECT_EQ(spy.count(), 0);
    QStringList xs, ys, qs;
    for (const Point& p : e.points())
        qs << QString::number(p.frequency, 'g', 17);
    // The reference gets the curve rounded to 0.01 dB. The tolerance of 0.006 dB below is a little
    // over half such a step, which leaves room for one more rounding of the resampled value.
    for (const Point& p : curve) {
        xs << QString::number(p.frequency, 'g', 17);
        ys << QString::number(std::round(p.gainDb * 100) / 100, 'g', 17);
    }
    QProcess py;
    // The arg() with three strings fills the placeholders in one pass. The 17 significant digits
    // carry a double over to Python without loss, so the two sides interpolate the same numbers.
    py.start(QStringLiteral(ZV_PYTHON),
             {QStringLiteral("-c"), QStringLiteral("import numpy as n,sys;x=n.log10([%1]);y=[%2];q=n.log10([%3]);"
                                                   "print(' '.join(repr(v) for v in n.interp(q,x,y)))")
                                        .arg(xs.join(','), ys.join(','), qs.join(','))});
    ASSERT_TRUE(py.waitForFinished(30000));
    const QStringList ref = QString::fromUtf8(py.readAllStandardOutput()).trimmed().split(' ');
    const auto pts = e.points();
    // This must hold before the loop indexes `ref`. If Python fails and prints nothing, split()
    // still yields one empty string, and 1 against 241 stops the test here.
    ASSERT_EQ(ref.size(), static_cast<qsizetype>(pts.size()));
    for (std::size_t i = 0; i < pts.size(); ++i)
        EXPECT_NEAR(pts[i].gainDb, ref[static_cast<qsizetype>(i)].toDouble(), 0.006) << pts[i].frequency;
}

TEST(ResponseEditor, MarkersValidOnlyWhenTheyFixAScaleAndTracingNeedsThem)
{
    Graph g;
    g.image.fill(Qt::white);
    {
        // The picture does hold a 3 px line at 0 dB, so a trace that finds nothing is due to the
        // markers and not to empty paper. The block ends the painter before the picture is used.
        QPainter p(&g.image);
        p.setPen(QPen(Qt::black, 3));
        p.drawLine(QPointF(50, g.y(0)), QPointF(650, g.y(0)));
    }
    struct Case { const char* what; bool picture; double fA, dbA, fB, dbB; QPointF a, b; bool valid; };
    // Every invalid case breaks one condition: a picture, different frequencies, more than 0.5 dB
    // between the values, and enough pixels both across and down. The pairs 0.5 and 0.6 dB, 4 and
    // 5 px stand on the two sides of the limits.
    const Case cases[] = {
        {"lined up", true, 20, -20, 20000, 20, g.a, g.b, true},
        {"equal frequencies", true, 1000, -20, 1000, 20, g.a, g.b, false},
        {"dB 0.5 apart", true, 20, 0, 20000, 0.5, g.a, g.b, false},
        {"dB 0.6 apart", true, 20, 0, 20000, 0.6, g.a, g.b, true},
        {"4 px apart across", true, 20, -20, 20000, 20, {50, 450}, {54, 50}, false},
        {"4 px apart down", true, 20, -20, 20000, 20, {50, 450}, {650, 446}, false},
        {"5 px apart", true, 20, -20, 20000, 20, {50, 450}, {55, 445}, true},
        {"no picture", false, 20, -20, 20000, 20, g.a, g.b, false},
    };
    for (const Case& c : cases) {
        ResponseEditor e;
        if (c.picture)
            lineUp(e, g.image, c.a, c.b, c.fA, c.dbA, c.fB, c.dbB);
        else
            e.setMarkerValues(c.fA, c.dbA, c.fB, c.dbB);
        EXPECT_EQ(e.markersValid(), c.valid) << c.what;
        if (!c.valid)
            EXPECT_EQ(e.autoTrace(), 0) << c.what;
    }
    // A search band under 10 px high: ±20 dB over 9 rows.
    ResponseEditor e;
    lineUp(e, g.image, {50, 254.5}, {650, 245.5});
    // The markers themselves pass, 600 px apart across and 9 px down, so the 0 below comes from
    // the trace's own limit on the height of its band.
    EXPECT_TRUE(e.markersValid());
    EXPECT_EQ(e.autoTrace(), 0);
}

TEST(ResponseEditor, TracesDrawnCurvesOnGridsAndAmongOthers)
{
    // The truth: a slow wave, drawn 3 px wide.
    auto truth = [](double f) { return 8 * std::sin(std::log10(f / 20) * 2.0); };
    // `offset` shifts the curve in dB, `from` and `to` cut it in Hz; the calls below pass 0 and
    // 1e9, which let all samples through.
    auto drawCurve = [&](QPainter& p, const Graph& g, const QColor& c, double offset, double from, double to) {
        p.setPen(QPen(c, 3));
        QPointF last;
        // One sample per pixel column: i = 200 gives 20 * 1000^(1/3) = 200 Hz, drawn at x 250.
        for (int i = 0; i <= 600; ++i) {
            const double f = 20 * std::pow(1000.0, i / 600.0);
            if (f < from || f > to)
                continue;
            const QPointF pt(g.x(f), g.y(truth(f) + offset));
            // A null point, (0, 0), stands for "no sample yet". A real sample cannot be mistaken
            // for it, because the graph starts at x 50.
            if (!last.isNull())
                p.drawLine(last, pt);
            last = pt;
        }
    };
    // The truth swings between +8 and -8 dB, so it crosses the horizontal lines at 5, 0 and -5 dB
    // as well as the vertical ones, and at each crossing the trace could wander off along the
    // grid.
    auto drawGrid = [](QPainter& p, const Graph& g) {
        p.setPen(QPen(Qt::black, 1));
        for (int db = -20; db <= 20; db += 5)
            p.drawLine(QPointF(50, g.y(db)), QPointF(650, g.y(db)));
        for (double f : {20.0, 100.0, 1000.0, 10000.0, 20000.0})
            p.drawLine(QPointF(g.x(f), 50), QPointF(g.x(f), 450));
    };

    {   // A red curve on a black grid, and a black one crossing grid lines of both directions.
        for (const QColor& colour : {QColor(Qt::red), QColor(Qt::black)}) {
            Graph g;
            g.image.fill(Qt::white);
            QPainter p(&g.image);
            drawGrid(p, g);
            drawCurve(p, g, colour, 0, 0, 1e9);
            // The painter is ended before lineUp() copies the picture.
            p.end();
            ResponseEditor e;
            lineUp(e, g.image, g.a, g.b);
            QSignalSpy spy(&e, &ResponseEditor::changed);
            EXPECT_GE(e.autoTrace(), 55) << colour.name().toStdString();
            // One signal for the whole trace, not one per point set.
            EXPECT_EQ(spy.count(), 1);
            // At 10 px per dB the tolerance of 0.35 dB is 3.5 px, about the width of the drawn
            // line.
            for (std::size_t i = 0; i < e.grid().size(); ++i)
                EXPECT_NEAR(e.values()[i], truth(e.grid()[i]), 0.35) << colour.name().toStdString() << " " << e.grid()[i];
        }
    }
    {   // Two curves: the first choice is the heavier (thicker) one, and the trace stays on it.
        Graph g;
        g.image.fill(Qt::white);
        QPainter p(&g.image);
        drawCurve(p, g, Qt::black, 0, 0, 1e9);
        // A thin second curve 6 dB above.
        p.setPen(QPen(Qt::black, 1));
        // Same colour and same shape as the first curve, so thickness is what tells them apart. It
        // runs 60 px higher, hence a single point taken from it misses the tolerance by far.
        QPointF last;
        for (int i = 0; i <= 600; ++i) {
            const double f = 20 * std::pow(1000.0, i / 600.0);
            const QPointF pt(g.x(f), g.y(truth(f) + 6));
            if (!last.isNull())
                p.drawLine(last, pt);
            last = pt;
        }
        p.end();
        ResponseEditor e;
        lineUp(e, g.image, g.a, g.b);
        EXPECT_GT(e.autoTrace(), 55);
        for (std::size_t i = 0; i < e.grid().size(); ++i)
            EXPECT_NEAR(e.values()[i], truth(e.grid()[i]), 0.35) << e.grid()[i];
    }
    {   // A curve that leaves the picture: its ends take the nearest found value.
        Graph g;
        // The picture ends at x 400 while marker B stays at x 650, outside it. The scale still
        // spans 20 Hz to 20 kHz, but the curve can be seen only up to about 1.1 kHz.
        g.image = QImage(400, 500, QImage::Format_RGB32);
        g.image.fill(Qt::white);
        QPainter p(&g.image);
        drawCurve(p, g, Qt::black, 0, 0, 1e9);
        p.end();
        ResponseEditor e;
        lineUp(e, g.image, g.a, g.b);
        const int found = e.autoTrace();
        EXPECT_GT(found, 20);
        EXPECT_LT(found, 61);
        int last = -1;
        // Finds the last grid frequency whose column lies more than 3 px inside the right edge;
        // the points after it can no longer be traced and must have been filled in.
        for (std::size_t i = 0; i < e.grid().size(); ++i)
            if (std::round(g.x(e.grid()[i])) < 400 - 3)
                last = static_cast<int>(i);
        ASSERT_GT(last, 0);
        // `found - 1` turns the count into the index of the last point found. That works here
        // because the curve is visible from the left end on, so the found points run from index 0
        // without a gap.
        for (std::size_t i = static_cast<std::size_t>(last) + 1; i < e.grid().size(); ++i)
            EXPECT_DOUBLE_EQ(e.values()[i], e.values()[static_cast<std::size_t>(found - 1)]) << e.grid()[i];
    }
}

TEST(ResponseEditor, GapsTakeTheNearestFoundValueTheLowerOnTies)
{
    // Two short dashes at the 3rd and 5th grid frequency (1/6 octave): the 4th
    // lies between them at equal distance and must take the lower one.
    Graph g;
    g.image.fill(Qt::white);
    const std::vector<double> grid = ResponseEditor::gridFor(6);
    QPainter p(&g.image);
    p.setPen(QPen(Qt::black, 3));
    // Neighbouring grid frequencies lie 200 * log10(2) / 6 = 10 px apart. A dash reaching 2 px to
    // each side, plus its pen, therefore touches one grid frequency and no other.
    auto dash = [&](double f, double db) { p.drawLine(QPointF(g.x(f) - 2, g.y(db)), QPointF(g.x(f) + 2, g.y(db))); };
    dash(grid[2], -5);
    dash(grid[4], 5);
    p.end();
    ResponseEditor e;
    lineUp(e, g.image, g.a, g.b);
    EXPECT_EQ(e.autoTrace(), 2);
    // Index 0 takes the value found at 2. Index 3 is one step from both 2 and 4 and takes the -5
    // of index 2. Index 5 and the last one follow index 4. The tolerance of 0.11 dB is about one
    // pixel.
    EXPECT_NEAR(e.values()[0], -5, 0.11);
    EXPECT_NEAR(e.values()[3], -5, 0.11);
    EXPECT_NEAR(e.values()[5], 5, 0.11);
    EXPECT_NEAR(e.values().back(), 5, 0.11);
}

TEST(ResponseEditor, TracesMatplotlibGraphsWithinAThirdOfADecibel)
{
    QFile f(QStringLiteral(ZV_DATASHEET_DIR "/truth.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject truth = QJsonDocument::fromJson(f.readAll()).object();
    // A tolerance in dB needs enough picture rows per dB, so a smaller set of pictures stops the
    // test here instead of failing point by point.
    ASSERT_GE(truth[QStringLiteral("height")].toInt(), 400);
    const QJsonArray a = truth[QStringLiteral("markerA")].toArray(), b = truth[QStringLiteral("markerB")].toArray();
    const QJsonArray grid = truth[QStringLiteral("grid6")].toArray();
    for (const char* name : {"graph.png", "graph.jpg", "graph_transparent.png"}) {
        ResponseTracerDialog d({});
        ASSERT_TRUE(d.loadPicture(QStringLiteral(ZV_DATASHEET_DIR "/") + QLatin1String(name))) << name;
        // The markers are placed after loading, since a picture of a new size resets them. Their
        // values in Hz and dB stay at the dialog's defaults.
        d.editor->setMarkerPositions({a[0].toDouble(), a[1].toDouble()}, {b[0].toDouble(), b[1].toDouble()});
        // The first and last grid frequencies lie on the frame, outside the printed line.
        EXPECT_GE(d.editor->autoTrace(), 57) << name;
        double worst = 0;
        for (int i = 0; i < grid.size(); ++i) {
            // Only where the graph is printed (19.69 Hz and 20.16 kHz lie outside).
            const double hz = grid[i].toArray()[0].toDouble();
            if (hz < 20 || hz > 20000)
                continue;
            const double want = grid[i].toArray()[1].toDouble();
            // Truth and trace are matched by index, so the truth file must list the same 1/6
            // octave grid in the same order as the editor.
            const double got = d.editor->values()[static_cast<std::size_t>(i)];
            worst = std::max(worst, std::abs(got - want));
            EXPECT_NEAR(got, want, 0.3) << name << " at " << grid[i].toArray()[0].toDouble() << " Hz";
        }
        std::printf("%s: worst deviation %.2f dB\n", name, worst);
    }
}

TEST(ResponseEditor, StrokesAndClicksSetThePointsTheyPass)
{
    ResponseEditor e;
    e.resize(900, 520);
    e.show();
    const QRectF r = e.plotRect();
    // The plot shows +20 dB at the top and -20 dB at the bottom: +10 dB lies a quarter of the
    // height down, (20 - 10) / 40.
    auto yFor = [&](double db) { return r.top() + r.height() * (20 - db) / 40; };
    // Right to left sets the same points as left to right.
    std::vector<double> forth, back;
    for (int dir = 0; dir < 2; ++dir) {
        e.makeFlat();
        const QPoint from(static_cast<int>(e.xForFrequency(100)), static_cast<int>(yFor(10)));
        const QPoint to(static_cast<int>(e.xForFrequency(5000)), static_cast<int>(yFor(-10)));
        const QPoint start = dir == 0 ? from : to, end = dir == 0 ? to : from;
        QTest::mousePress(&e, Qt::LeftButton, {}, start);
        QTest::mouseMove(&e, end);
        // Built by hand so that buttons() reports the left button as held during the move, which
        // is what makes it a stroke and not a hover.
        QMouseEvent move(QEvent::MouseMove, QPointF(end), e.mapToGlobal(QPointF(end)), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&e, &move);
        QTest::mouseRelease(&e, Qt::LeftButton, {}, end);
        (dir == 0 ? forth : back) = e.values();
    }
    // Compared exactly: the points between press and release must not depend on the direction of
    // the stroke.
    EXPECT_EQ(forth, back);
    EXPECT_NEAR(valueNear(e, 100), 10, 0.15);
    EXPECT_NEAR(valueNear(e, 5000), -10, 0.15);
    // 50 Hz and 10 kHz lie outside the stroke from 100 Hz to 5 kHz, so they keep the exact 0 of
    // makeFlat().
    EXPECT_EQ(valueNear(e, 50), 0);
    EXPECT_EQ(valueNear(e, 10000), 0);

    // A click sets only the points within half a grid spacing.
    e.makeFlat();
    // On a logarithmic axis the grid has the same pixel spacing everywhere, so the first two
    // points give it for the whole plot.
    const double half = (e.xForFrequency(e.grid()[1]) - e.xForFrequency(e.grid()[0])) / 2;
    const double x1k = e.xForFrequency(1000);
    QSignalSpy spy(&e, &ResponseEditor::changed);
    QTest::mouseClick(&e, Qt::LeftButton, {}, QPoint(static_cast<int>(std::round(x1k)), static_cast<int>(yFor(6))));
    EXPECT_EQ(spy.count(), 1);
    for (std::size_t i = 0; i < e.grid().size(); ++i) {
        // Measured from the rounded x, because the click lands on a whole pixel. The check goes
        // both ways: points inside the reach must change and points outside must not.
        const bool near = std::abs(e.xForFrequency(e.grid()[i]) - std::round(x1k)) <= half;
        EXPECT_EQ(e.values()[i] != 0, near) << e.grid()[i];
        if (near)
            EXPECT_NEAR(e.values()[i], 6, 0.15);
    }
    // Another button draws nothing in this step.
    QTest::mouseClick(&e, Qt::RightButton, {}, QPoint(static_cast<int>(e.xForFrequency(100)), 100));
    EXPECT_EQ(spy.count(), 1);
}

TEST(ResponseEditor, MarkersFollowTheDragTheWheelZoomsAndTheRightButtonPans)
{
    Graph g;
    g.image.fill(Qt::white);
    ResponseEditor e;
    e.resize(900, 520);
    e.show();
    lineUp(e, g.image, g.a, g.b);
    e.setStep(1);
    const QTransform t = e.pictureTransform();
    // Press near B grabs B; it jumps to the pointer and follows it.
    const QPoint nearB = t.map(g.b).toPoint() + QPoint(3, 3);
    QSignalSpy moved(&e, &ResponseEditor::markersChanged);
    QTest::mousePress(&e, Qt::LeftButton, {}, nearB);
    // 2 stands for marker B; 0, expected after the release, for none.
    EXPECT_EQ(e.grabbedMarker(), 2);
    const QPoint to = t.map(QPointF(500, 120)).toPoint();
    QMouseEvent move(QEvent::MouseMove, QPointF(to), e.mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&e, &move);
    // The press already moves the marker to the pointer and signals once; the move signals again.
    EXPECT_GE(moved.count(), 2);
    // The target was rounded to a whole widget pixel, so mapping it back to the picture may be off
    // by up to a pixel.
    EXPECT_NEAR(e.markerB().x(), 500, 1);
    EXPECT_NEAR(e.markerB().y(), 120, 1);
    EXPECT_EQ(e.markerA(), g.a);
    // The loupe: white paper 100 px right of and below the marker, crossed in B's colour.
    {
        const QImage shot = e.grab().toImage();
        const QPoint c = to + QPoint(100, 100);
        // The probes below expect the loupe to the right of and below the pointer. These two
        // checks fail first if a smaller window or another target leaves no room for it there.
        ASSERT_LT(c.x() + 70, e.width());
        ASSERT_LT(c.y() + 70, e.height());
        EXPECT_EQ(shot.pixelColor(c + QPoint(30, 30)), QColor(Qt::white));
        // The 1 px cross may fall between two rows: one of them carries the teal.
        bool teal = false;
        for (int dy = -1; dy <= 1; ++dy) {
            const QColor px = shot.pixelColor(c + QPoint(40, dy));
            // White paper has red 255 and fails the first limit, so it cannot pass for the cross.
            // The limits leave room for a cross blended with the paper.
            teal |= px.red() < 160 && px.green() > 200;
        }
        EXPECT_TRUE(teal);
        EXPECT_NE(shot.pixelColor(c + QPoint(80, 80)), QColor(Qt::white)) << "outside the loupe";
    }
    QTest::mouseRelease(&e, Qt::LeftButton, {}, to);
    // This is the pixel c + (30, 30) from above, which was white while the loupe covered it.
    EXPECT_NE(e.grab().toImage().pixelColor(to + QPoint(130, 130)), QColor(Qt::white)) << "the loupe closes";
    EXPECT_EQ(e.grabbedMarker(), 0);

    // The wheel zooms around the pointer, at most 12, and back at 1 the picture is centred.
    const QPointF at(300, 200);
    // The picture point under the pointer, taken before the zoom changes the transform; afterwards
    // it must still map to the same widget position.
    const QPointF under = e.pictureTransform().inverted().map(at);
    auto wheel = [&](int delta) {
        // A delta of 120 is one notch of an ordinary mouse wheel.
        QWheelEvent w(at, e.mapToGlobal(at), {}, {0, delta}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&e, &w);
    };
    wheel(120);
    EXPECT_NEAR(e.zoom(), std::pow(1.0015, 120), 1e-9);
    const QPointF still = e.pictureTransform().map(under);
    EXPECT_NEAR(still.x(), at.x(), 1e-6);
    EXPECT_NEAR(still.y(), at.y(), 1e-6);
    // One notch multiplies the zoom by 1.0015^120, about 1.197, so 14 notches from 1 already reach
    // 12. Thirty more run well into the upper limit, and the 40 back run into the lower one.
    for (int i = 0; i < 30; ++i)
        wheel(120);
    EXPECT_DOUBLE_EQ(e.zoom(), 12);
    for (int i = 0; i < 40; ++i)
        wheel(-120);
    EXPECT_DOUBLE_EQ(e.zoom(), 1);
    // The zero pan is also the starting point of the right-button drag below, which expects the
    // bare pointer movement.
    EXPECT_EQ(e.pan(), QPointF(0, 0));

    // The right button drags the picture.
    QTest::mousePress(&e, Qt::RightButton, {}, QPoint(400, 300));
    QMouseEvent pan(QEvent::MouseMove, QPointF(430, 280), e.mapToGlobal(QPointF(430, 280)), Qt::NoButton,
                    Qt::RightButton, {});
    QCoreApplication::sendEvent(&e, &pan);
    // From (400, 300) to (430, 280): the picture follows the pointer one to one in widget pixels.
    EXPECT_EQ(e.pan(), QPointF(30, -20));
    QTest::mouseRelease(&e, Qt::RightButton, {}, QPoint(430, 280));
    // In the curve step the wheel does nothing.
    e.setStep(0);
    wheel(120);
    EXPECT_DOUBLE_EQ(e.zoom(), 1);
}

TEST(ResponseEditor, ZeroAt1kHzAndFrequencyTexts)
{
    ResponseEditor e;
    e.setCurve({{20, 3, 0}, {1000, 4.5, 0}, {20000, -2, 0}});
    e.zeroAt1kHz();
    for (const Point& p : e.points())
        if (std::abs(p.frequency - 1000) < 1e-9)
            EXPECT_NEAR(p.gainDb, 0, 0.01);
    // The value at 1 kHz is taken off the whole curve: 3 - 4.5 = -1.5 dB at the low end, so the
    // shape is kept.
    EXPECT_NEAR(valueNear(e, 20), -1.5, 0.1);
    struct Case { double hz; const char* text; };
    // Three significant digits at most, and thousands as "k": 20158 Hz becomes 20.2k.
    for (const Case c : {Case{19.69, "19.7"}, Case{20, "20"}, Case{1000, "1k"}, Case{12500, "12.5k"}, Case{20158, "20.2k"}})
        EXPECT_EQ(ResponseEditor::frequencyText(c.hz).toStdString(), c.text);
}

TEST(ResponseEditor, ReusedPaintsMatchAFreshEditor)
{
    // The curve step keeps its background between paints: after every kind of
    // change it must look exactly like an editor that never painted before.
    Graph g;
    g.image.fill(Qt::white);
    {
        QPainter p(&g.image);
        p.setPen(QPen(Qt::red, 3));
        p.drawLine(QPointF(50, 300), QPointF(650, 200));
    }
    // One routine sets both editors, in the same order, so a difference between their images can
    // come only from what the used one kept from earlier paints.
    auto setUp = [&](ResponseEditor& e, double range, double opacity, int density, QPointF b) {
        e.resize(900, 520);
        lineUp(e, g.image, g.a, b);
        e.setRangeDb(range);
        e.setPictureOpacity(opacity);
        e.setPointsPerOctave(density);
        e.setCurve({{100, 3, 0}, {5000, -4, 0}});
    };
    ResponseEditor used;
    setUp(used, 20, 0.6, 6, g.b);
    // The first grab makes the editor paint and so fill its kept background, before anything
    // changes.
    used.grab();
    struct Case { double range, opacity; int density; QPointF b; };
    // Each case changes one thing against the one before: the range, then the opacity, the density
    // and marker B. A background not renewed after that one change shows up as a different image.
    for (const Case c : {Case{30, 0.6, 6, g.b}, Case{30, 0.2, 6, g.b}, Case{30, 0.2, 24, g.b},
                         Case{30, 0.2, 24, {600, 80}}}) {
        setUp(used, c.range, c.opacity, c.density, c.b);
        ResponseEditor fresh;
        setUp(fresh, c.range, c.opacity, c.density, c.b);
        EXPECT_EQ(used.grab().toImage(), fresh.grab().toImage()) << c.range << " " << c.opacity << " " << c.density;
    }
}
