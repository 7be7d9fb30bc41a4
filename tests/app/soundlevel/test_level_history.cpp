// The level history view painted offscreen and read back pixel by pixel:
// level grid steps, clock lines on whole local minutes and hours, gaps,
// clamping, the empty text and the zoom across updates.
#include "app/graphs/graph_zoom.h"
#include "app/soundlevel/level_history_view.h"

#include <QDateTime>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>

using namespace zv::app;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A time zone for one test, restored afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
        : old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (old.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", old);
        tzset();
    }

private:
    QByteArray old;
};

QImage paint(LevelHistoryView& view)
{
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixel y of a level in the plot.
double levelY(const LevelHistoryView& v, double level)
{
    const QRectF p = v.plotRect();
    return p.bottom() - p.height() * (level - v.zoom->y.lo) / (v.zoom->y.hi - v.zoom->y.lo);
}

double timeX(const LevelHistoryView& v, double t)
{
    const QRectF p = v.plotRect();
    return p.left() + p.width() * (t - v.zoom->x.lo) / (v.zoom->x.hi - v.zoom->x.lo);
}

bool isCurve(QRgb c) // the test curves are pure red
{
    return qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 90;
}

bool isGrid(QRgb c) // white at alpha 22 over #161921
{
    return qGreen(c) > 0x19 + 8 && qGreen(c) < 0x50 && !isCurve(c);
}

// A grid line in column x within two rows of y.
bool gridRowNear(const QImage& img, int x, double y)
{
    for (int dy = -2; dy <= 2; ++dy)
        if (isGrid(img.pixel(x, int(std::lround(y)) + dy)))
            return true;
    return false;
}

bool curveInColumns(const QImage& img, int x0, int x1, const QRectF& plot)
{
    for (int x = x0; x <= x1; ++x)
        for (int y = int(plot.top()) + 1; y < int(plot.bottom()); ++y)
            if (isCurve(img.pixel(x, y)))
                return true;
    return false;
}

LevelHistoryView::Curve flat(int n, double step, float level)
{
    return {QColor(255, 0, 0), std::vector<float>(std::size_t(n), level), step};
}

} // namespace

TEST(LevelHistoryView, LevelGridStepFollowsThePlotHeight)
{
    struct Case {
        double height;
        float range;
        float step;
    } cases[] = {
        {400, 110, 10}, // 24 <= 400 x 10 / 110: stays
        {100, 110, 40}, // doubles while 24 > 100 g / 110
        {40, 110, 40},  // doubles to 80, then halves while 110 / g < 2
        {300, 3, 1.25f}, // the minimum zoom: 10, 5, 2.5, 1.25
        {300, 100, 10},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(LevelHistoryView::levelGridStep(c.height, c.range, 16.0), c.step)
            << c.height << " px, " << c.range << " dB";
}

TEST(LevelHistoryView, ZoomedToThreeDecibelsDrawsLinesEveryQuarterAndEighth)
{
    LevelHistoryView v;
    v.resize(600, 360);
    v.setLevelRange(20, 130);
    v.zoom->setYView(70, 73);
    const QImage img = paint(v);
    // Columns spread over a minute: a vertical clock line may cross one of them.
    auto rowShare = [&](double level) {
        int hits = 0;
        for (int k = 0; k < 10; ++k)
            hits += gridRowNear(img, int(timeX(v, -160 + 6 * k)), levelY(v, level));
        return hits;
    };
    for (double level : {72.5, 71.25, 70.0})
        EXPECT_GE(rowShare(level), 9) << level;
    // Between the lines only the background.
    EXPECT_LE(rowShare(71.875), 1);
}

TEST(LevelHistoryView, TimeTicksFallOnWholeLocalSteps)
{
    const qint64 now = 1717243567; // 2024-06-01 12:06:07 UTC
    struct Case {
        int offset;
        double x0;
        int step;
        std::size_t count;
    } cases[] = {
        {0, -300, 60, 5},      // whole minutes
        {0, -20, 2, 10},       // a 20 s view
        {19800, -14400, 1800, 8}, // +5:30: half hours in local time
        {-12600, -43200, 7200, 6}, // -3:30
        {32400, -86400, 14400, 6},
    };
    for (const Case& c : cases) {
        const auto ticks = LevelHistoryView::timeTicks(now, c.offset, c.x0, 0, c.step);
        EXPECT_EQ(ticks.size(), c.count) << c.offset << " " << c.step;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_EQ(((ticks[i] + c.offset) % c.step + c.step) % c.step, 0);
            EXPECT_LE(ticks[i], now);
            EXPECT_GE(ticks[i], now + qint64(c.x0));
            if (i) {
                EXPECT_EQ(ticks[i - 1] - ticks[i], c.step);
            }
        }
    }
    EXPECT_EQ(LevelHistoryView::timeGridStep(300), 60);
    EXPECT_EQ(LevelHistoryView::timeGridStep(3600), 600);
    EXPECT_EQ(LevelHistoryView::timeGridStep(86400), 14400);
}

TEST(LevelHistoryView, ClockLinesAreDrawnOnLocalHoursWithAHalfHourOffset)
{
    // Kolkata is 5:30 ahead: whole local hours lie at :30 UTC.
    const ScopedTimeZone tz("Asia/Kolkata");
    ASSERT_EQ(QDateTime::currentDateTime().offsetFromUtc(), 19800);
    LevelHistoryView v;
    v.resize(900, 300);
    v.setSpan(14400); // lines every 30 min
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QImage img = paint(v);
    const auto ticks = LevelHistoryView::timeTicks(now, 19800, -14400, 0, 1800);
    ASSERT_EQ(ticks.size(), 8u);
    const int y = int(v.plotRect().top() + 10);
    for (qint64 a : ticks) {
        EXPECT_EQ(QDateTime::fromSecsSinceEpoch(a).time().minute() % 30, 0);
        const int x = int(std::lround(timeX(v, double(a - now))));
        bool found = false;
        for (int dx = -2; dx <= 2 && !found; ++dx)
            found = isGrid(img.pixel(x + dx, y));
        EXPECT_TRUE(found) << QDateTime::fromSecsSinceEpoch(a).toString("HH:mm").toStdString();
    }
}

TEST(LevelHistoryView, NaNValuesAreGapsAndTheRestIsDrawn)
{
    // One value per second (a stroked line) and ten per second (one bar per pixel column).
    for (double step : {1.0, 0.1}) {
        SCOPED_TRACE(step);
        LevelHistoryView v;
        v.resize(700, 300);
        v.setLevelRange(30, 130);
        v.setSpan(300);
        const int perSecond = int(std::lround(1.0 / step));
        auto c = flat(300 * perSecond, step, 80);
        auto blank = [&](int fromAge, int toAge) { // ages in seconds, newest 0
            for (int a = fromAge * perSecond; a < toAge * perSecond; ++a)
                c.levels[c.levels.size() - 1 - std::size_t(a)] = kNaN;
        };
        blank(0, 50);     // the newest 50 s have no value
        blank(190, 200);
        if (step < 1.0)   // a dense curve's swing fills its columns
            for (std::size_t i = 0; i < c.levels.size(); i += 2)
                c.levels[i] = std::isnan(c.levels[i]) ? kNaN : 90.0f;
        v.setCurves({c});
        const QImage img = paint(v);
        const QRectF p = v.plotRect();
        EXPECT_TRUE(curveInColumns(img, int(timeX(v, -280)), int(timeX(v, -260)), p));
        EXPECT_FALSE(curveInColumns(img, int(timeX(v, -47)), int(p.right()) - 1, p));
        EXPECT_FALSE(curveInColumns(img, int(timeX(v, -197)), int(timeX(v, -192)), p));
        EXPECT_TRUE(curveInColumns(img, int(timeX(v, -100)), int(timeX(v, -60)), p));
        // The line stays at its level, and a dense one spans 80..90 dB.
        const int x = int(timeX(v, -150));
        auto near = [&](double level) {
            const int y = int(std::lround(levelY(v, level)));
            return isCurve(img.pixel(x, y)) || isCurve(img.pixel(x, y - 1)) || isCurve(img.pixel(x, y + 1));
        };
        EXPECT_TRUE(near(80));
        EXPECT_EQ(near(85), step < 1.0);
        EXPECT_FALSE(near(95));
        EXPECT_FALSE(near(75));
    }
}

TEST(LevelHistoryView, ValuesBeyondTheRangeAreClampedAndClipped)
{
    LevelHistoryView v;
    v.resize(700, 300);
    v.setLevelRange(30, 130);
    auto c = flat(300, 1.0, 80);
    c.levels[150] = 1e30f;
    c.levels[200] = -1e30f;
    c.levels[201] = std::numeric_limits<float>::infinity(); // a gap, not a clamp
    v.setCurves({c});
    const QImage img = paint(v);
    const QRectF p = v.plotRect();
    // The spike runs up to the plot's top edge and down to its bottom edge.
    const int xUp = int(std::lround(timeX(v, -149)));
    const int xDown = int(std::lround(timeX(v, -99)));
    bool top = false, bottom = false;
    for (int dx = -3; dx <= 3; ++dx) {
        top = top || isCurve(img.pixel(xUp + dx, int(p.top()) + 2));
        bottom = bottom || isCurve(img.pixel(xDown + dx, int(p.bottom()) - 2));
    }
    EXPECT_TRUE(top);
    EXPECT_TRUE(bottom);
    // Nothing is drawn above the plot.
    for (int x = int(p.left()); x < int(p.right()); ++x)
        ASSERT_FALSE(isCurve(img.pixel(x, int(p.top()) - 3)));
}

TEST(LevelHistoryView, EmptyTextShowsUntilOnePointIsDrawn)
{
    LevelHistoryView v;
    v.resize(600, 260);
    v.setEmptyText(QStringLiteral("Nothing yet"));
    v.setCurves({flat(5, 1.0, kNaN)});
    const QImage empty = paint(v);
    EXPECT_EQ(v.lastPointCount, 0);
    // Text pixels (bright) in the plot's middle.
    const QRectF p = v.plotRect();
    auto bright = [&](const QImage& img) {
        int n = 0;
        for (int y = int(p.center().y()) - 10; y < int(p.center().y()) + 10; ++y)
            for (int x = int(p.center().x()) - 60; x < int(p.center().x()) + 60; ++x)
                n += qGray(img.pixel(x, y)) > 160;
        return n;
    };
    EXPECT_GT(bright(empty), 20);
    auto c = flat(5, 1.0, kNaN);
    c.levels[4] = 200; // one point, clamped out of sight: the text still goes
    v.setCurves({c});
    const QImage drawn = paint(v);
    EXPECT_EQ(v.lastPointCount, 1);
    EXPECT_EQ(bright(drawn), 0);
}

TEST(LevelHistoryView, ZoomStaysAcrossUpdatesAndANewSpanResetsIt)
{
    LevelHistoryView v;
    v.resize(600, 260);
    v.setSpan(300);
    v.zoom->setXView(-100, -50);
    v.zoom->setYView(60, 80);
    v.setCurves({flat(3000, 0.1, 70)});
    v.setLevelRange(30, 130);
    v.setSpan(300);
    EXPECT_DOUBLE_EQ(v.zoom->x.lo, -100);
    EXPECT_DOUBLE_EQ(v.zoom->x.hi, -50);
    EXPECT_DOUBLE_EQ(v.zoom->y.lo, 60);
    v.setSpan(60);
    EXPECT_FALSE(v.zoom->isZoomed());
    EXPECT_DOUBLE_EQ(v.zoom->x.lo, -60);
    EXPECT_DOUBLE_EQ(v.zoom->x.hi, 0);
    EXPECT_DOUBLE_EQ(v.zoom->y.lo, 30);
    EXPECT_DOUBLE_EQ(v.zoom->y.hi, 130);
}

TEST(LevelHistoryView, TooSmallAPlotDrawsNothing)
{
    LevelHistoryView v;
    v.setMinimumHeight(0);
    v.resize(90, 200); // plot 30 px wide
    v.setCurves({flat(300, 1.0, 80)});
    const QImage img = paint(v);
    EXPECT_EQ(v.lastPointCount, 0);
    EXPECT_FALSE(curveInColumns(img, 0, 89, QRectF(0, 0, 90, 200)));
}
