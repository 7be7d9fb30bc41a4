// The log graph drawn into a PDF page, so poppler reads its scale and clock
// labels back; damaged logs draw in bounded time without undefined conversions.
#include "app/soundlevel/spl_log_graph.h"
#include "app/shell/theme.h"
#include "log_fixtures.h"
#include "support/qt_print.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

using namespace zv::app;
using zv::test::makeLog;

namespace {

// The words of the graph as pdftotext reads them, in drawing order per line.
QStringList graphWords(const StoredSplLog& log, int weighting = 1)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("g.pdf");
    {
        QPdfWriter pdf(path);
        pdf.setResolution(96);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Landscape);
        QPainter p(&pdf);
        paintSplLog(&p, QRectF(0, 0, pdf.width(), 400), log, weighting, true);
    }
    return QString::fromUtf8(zv::test::runTool("pdftotext", {"-raw", path, "-"})).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
}

StoredSplLog flatLog(int rows, int interval, double level, qint64 startMs)
{
    StoredSplLog s = makeLog(1, rows, interval, 0);
    s.log.channels[0].offsetDb = NAN;
    for (std::size_t r = 0; r < s.log.rows.size(); ++r) {
        s.log.rows[r].start = startMs + qint64(r) * interval * 1000;
        for (auto* levels : {&s.log.rows[r].values[0].leq, &s.log.rows[r].values[0].max, &s.log.rows[r].values[0].min})
            levels->fill(level);
    }
    s.log.startMs = startMs;
    return s;
}

} // namespace

TEST(SplLogGraph, ScaleAndClockLabels)
{
    const qint64 noon = QDateTime(QDate(2024, 5, 1), QTime(12, 0)).toMSecsSinceEpoch();
    const qint64 odd = QDateTime(QDate(2024, 5, 1), QTime(14, 3, 27, 400)).toMSecsSinceEpoch();
    const struct Case {
        const char* what;
        StoredSplLog log;
        QStringList levels;  // expected level labels, bottom to top
        QString firstTick;   // expected first clock label
        int ticks;
    } cases[] = {
        {"no rows", flatLog(0, 1, 0, noon), {"-10", "0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "110"}, "12:00:00", 2},
        {"all at 60 dB", flatLog(10, 1, 60, noon), {"40", "50", "60", "70"}, "12:00:00", 6},
        {"24 hours", flatLog(24, 3600, -20, noon), {}, "12:00", 9},
        {"one hour", flatLog(60, 60, -20, noon), {}, "12:00", 7},
        {"ten minutes", flatLog(10, 60, -20, noon), {}, "12:00", 6},
        {"starts at 14:03:27.400", flatLog(60, 1, -20, odd), {}, "14:03:30", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList words = graphWords(c.log);
        int at = 0;
        for (const QString& level : c.levels) {
            EXPECT_TRUE(words.contains(level)) << qPrintable(level) << " in " << qPrintable(words.join(' '));
            ++at;
        }
        QStringList clock;
        for (const QString& w : words)
            if (w.contains(':'))
                clock << w;
        ASSERT_FALSE(clock.isEmpty()) << qPrintable(words.join(' '));
        EXPECT_EQ(clock.front(), c.firstTick) << qPrintable(clock.join(' '));
        EXPECT_EQ(clock.size(), c.ticks) << qPrintable(clock.join(' '));
        EXPECT_TRUE(words.contains("Mic")); // the legend
    }
}

TEST(SplLogGraph, DamagedLogsDrawInBoundedTime)
{
    StoredSplLog s = makeLog(2, 50, 1);
    s.log.startMs = 253402300000000LL; // the year 9999
    s.log.rows[3].values[0].leq = {1e300, -1e300, NAN};
    s.log.rows[4].values[1].max = {INFINITY, -INFINITY, 1e-300};
    s.log.rows[5].seconds = 1e9;
    s.log.rows[6].start = -9000000000000000000LL;
    s.log.rows[7].values.clear();
    s.log.channels[1].offsetDb = 1e308;
    QImage image(800, 300, QImage::Format_ARGB32_Premultiplied);
    for (bool print : {false, true}) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        paintSplLog(&p, QRectF(0, 0, 800, 300), s, 1, print);
        paintSplLog(&p, QRectF(0, 0, 5, 5), s, 9, print); // too small for a plot
    }
    // A log far longer than any tick step still draws few clock labels.
    StoredSplLog longLog = flatLog(3, 1, -20, 0);
    longLog.log.rows[1].seconds = 1e9;
    const QStringList words = graphWords(longLog);
    EXPECT_LT(words.size(), 2000);
}

TEST(SplLogGraph, WidgetPaintsWithAndWithoutALog)
{
    LogGraph graph;
    EXPECT_EQ(graph.minimumHeight(), 160);
    graph.resize(600, 200);
    QImage empty = graph.grab().toImage();
    EXPECT_EQ(QColor(empty.pixel(300, 100)), QColor(22, 25, 33));
    const StoredSplLog log = makeLog(2, 100, 1);
    graph.log = &log;
    const QImage drawn = graph.grab().toImage();
    int coloured = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            coloured += QColor(drawn.pixel(x, y)) == theme::seriesColor(0);
    EXPECT_GT(coloured, 50);
}

// The kept picture follows the font (the graph keeps its own size but takes
// the family and weight): a graph given a bold one draws as a graph made with it.
TEST(SplLogGraph, AFontChangeRenewsTheKeptPicture)
{
    const StoredSplLog log = makeLog(2, 100, 1);
    LogGraph graph;
    graph.resize(600, 220);
    graph.log = &log;
    const QImage first = graph.grab().toImage();
    QFont bold = graph.font();
    bold.setBold(true);
    graph.setFont(bold);
    const QImage changed = graph.grab().toImage();
    EXPECT_FALSE(changed == first);
    LogGraph fresh;
    fresh.resize(600, 220);
    fresh.setFont(bold);
    fresh.log = &log;
    EXPECT_TRUE(changed == fresh.grab().toImage());
}

// A long log of many inputs is drawn aside: the first paint returns at once
// with the graph's background, the event loop runs meanwhile, and the picture
// that comes is the one drawn on the spot.
TEST(SplLogGraph, LongLogIsDrawnAsideAsOnTheSpot)
{
    const StoredSplLog log = makeLog(32, 3000, 1);
    ASSERT_GT(log.log.rows.size() * log.log.channels.size(), LogGraph::kDrawnAside);
    LogGraph graph;
    graph.resize(900, 320);
    graph.log = &log;

    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start();
    const QImage first = graph.grab().toImage();
    int coloured = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            coloured += QColor(first.pixel(x, y)) == theme::seriesColor(0);
    EXPECT_EQ(coloured, 0) << "the first paint drew the whole log on the GUI thread";
    EXPECT_EQ(QColor(first.pixel(5, 5)), QColor(22, 25, 33));

    QElapsedTimer clock;
    clock.start();
    while (graph.drawing() && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_FALSE(graph.drawing());
    EXPECT_GT(ticks, 0);

    QPixmap onTheSpot(graph.size());
    {
        QPainter p(&onTheSpot);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(graph.font());
        paintSplLog(&p, QRectF(graph.rect()), log, 1, false);
    }
    const QImage expected = onTheSpot.toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = graph.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(drawn.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            differing += drawn.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(differing, 0);

    // A log the graph no longer shows is dropped when its picture arrives late.
    const StoredSplLog other = makeLog(32, 3000, 2);
    graph.log = &other;
    graph.grab();
    EXPECT_TRUE(graph.drawing());
    graph.letGo();  // before the log goes: the picture of it is dropped
    EXPECT_FALSE(graph.drawing());
    graph.log = nullptr;
    QCoreApplication::processEvents();
    const QImage empty = graph.grab().toImage();
    EXPECT_EQ(QColor(empty.pixel(450, 160)), QColor(22, 25, 33));
}

// The intervals that lost audio are shaded where they lie on the time axis,
// and nothing else of the graph changes.
TEST(SplLogGraph, IntervalsThatLostAudioAreShadedWhereTheyLie)
{
    auto draw = [](int lostRow) {
        StoredSplLog log = makeLog(1, 10, 6, 0);
        if (lostRow >= 0)
            log.log.rows[std::size_t(lostRow)].lost = {250, 25, 0};
        QImage image(800, 300, QImage::Format_RGB32);
        QPainter p(&image);
        paintSplLog(&p, QRectF(0, 0, 800, 300), log, 1, false);
        return image;
    };
    const QImage clean = draw(-1);
    auto changedColumns = [&](const QImage& other) {
        std::vector<int> columns;
        for (int x = 0; x < clean.width(); ++x)
            for (int y = 0; y < clean.height(); ++y)
                if (clean.pixel(x, y) != other.pixel(x, y)) {
                    columns.push_back(x);
                    break;
                }
        return columns;
    };
    const std::vector<int> early = changedColumns(draw(2));
    const std::vector<int> late = changedColumns(draw(7));
    ASSERT_FALSE(early.empty());
    ASSERT_FALSE(late.empty());
    EXPECT_LT(early.back(), late.front());
    // One interval of ten: about a tenth of the plot wide, in one piece.
    for (const auto* columns : {&early, &late}) {
        EXPECT_GT(columns->size(), 50u);
        EXPECT_LT(columns->size(), 100u);
        EXPECT_EQ(columns->back() - columns->front() + 1, int(columns->size()));
    }
}
