// The PDF report checked with poppler: pages, title, creator, footers, the
// values of every input, words inside the printable area and apart, and
// failed saves that keep an existing file.
#include "app/soundlevel/spl_log_report.h"
#include "app/soundlevel/spl_log_texts.h"
#include "log_fixtures.h"
#include "support/file_faults.h"
#include "support/qt_print.h"

#include <QFile>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <ctime>

#include <gtest/gtest.h>

using namespace zv::app;
using zv::test::makeLog;
using zv::test::runTool;

namespace {

QString pdfText(const QString& path)
{
    // The "-" as output name sends the text to standard output, and -enc UTF-8 matches the
    // fromUtf8 around it. Without that pair the dashes, middle dots and Japanese names searched
    // for below might not survive.
    return QString::fromUtf8(runTool("pdftotext", {"-enc", "UTF-8", path, "-"}));
}

// Gives -1 when the output has no "Pages:" line, so a report that was not written or cannot be
// read fails the page checks of the tests. The info text is handed over even then.
int pdfPages(const QString& path, QString* info = nullptr)
{
    const QString text = QString::fromUtf8(runTool("pdfinfo", {path}));
    if (info)
        *info = text;
    const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(text);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// One word as pdftotext -bbox gives it: the page counts from 1, and the box is in points with y
// growing downwards from the top of the page.
struct Word {
    int page;
    QRectF box;
    QString text;
};

// Reads the output front to back with one pattern that matches either a page tag or a word tag. A
// page tag raises the counter that the following words take, so the words of one page lie side by
// side in the result, which the overlap check relies on. If the pages differed in size, pageSize
// would hold the last one.
std::vector<Word> pdfWords(const QString& path, QSizeF* pageSize)
{
    const QString html = QString::fromUtf8(runTool("pdftotext", {"-bbox", "-enc", "UTF-8", path, "-"}));
    std::vector<Word> words;
    int page = 0;
    static const QRegularExpression token(
        "<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
        "yMax=\"([\\d.]+)\">([^<]*)</word>");
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // Groups 1 and 2 belong to the page tag and 3 to 7 to the word tag, so an empty first
        // group means a word.
        if (!m.captured(1).isEmpty()) {
            ++page;
            *pageSize = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
        } else {
            const double x0 = m.captured(3).toDouble(), y0 = m.captured(4).toDouble();
            // QRectF wants width and height while the tool gives two corners, hence the
            // subtractions.
            words.push_back({page, QRectF(x0, y0, m.captured(5).toDouble() - x0, m.captured(6).toDouble() - y0), m.captured(7)});
        }
    }
    return words;
}

// A failed save is recorded with its error text but does not stop the test, since the fatal gtest
// checks cannot be used in a function that returns a value. The path comes back either way and is
// good only while dir lives.
QString writeReport(const QTemporaryDir& dir, const StoredSplLog& log, const QString& name, int weighting = 1)
{
    const QString path = dir.filePath(name);
    QString error;
    EXPECT_TRUE(writeSplLogReport(path, log, weighting, &error)) << qPrintable(error);
    return path;
}

} // namespace

TEST(SplLogReport, PagesFootersAndRowLengths)
{
    QTemporaryDir dir;
    // The page counts follow from one summary page plus 52 rows on each further page. So 52 rows
    // give 1 + 1 pages and 53 give 1 + 2. Two hours at 1 s are merged to 120 one-minute rows, 1 +
    // 3 pages, and ten days to 240 hourly rows, 1 + 5 pages.
    const struct Case {
        const char* what;
        int rows, interval, pages;
        const char* every; // heading of the row pages; null: none
        bool date;         // the row times carry the date
    } cases[] = {
        {"no rows", 0, 1, 1, nullptr, false},
        {"52 merged rows", 52, 60, 2, "Levels every 1 min", false},
        {"53 merged rows", 53, 60, 3, "Levels every 1 min", false},
        {"2 hours at 1 s", 7200, 1, 4, "Levels every 1 min", false},
        {"10 days at 60 s", 14400, 60, 6, "Levels every 1 hour(s)", true},
        {"7 s rows", 30, 7, 2, "Levels every 7 s", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoredSplLog log = makeLog(2, c.rows, c.interval, 100);
        const QString path = writeReport(dir, log, QStringLiteral("r.pdf"));
        QString info;
        EXPECT_EQ(pdfPages(path, &info), c.pages);
        EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Sound level report")));
        EXPECT_TRUE(info.contains(QRegularExpression("Creator:\\s+Orvane")));
        const QString text = pdfText(path);
        for (int p = 1; p <= c.pages; ++p)
            EXPECT_TRUE(text.contains(QStringLiteral("Orvane · %1 / %2").arg(p).arg(c.pages))) << p;
        EXPECT_TRUE(text.contains("Sound level report"));
        EXPECT_TRUE(text.contains("Whole log"));
        EXPECT_TRUE(text.contains("Level over time: LAeq per row (line), LAFmax (faint line)"));
        EXPECT_TRUE(text.contains("Logging interval: " + intervalText(c.interval)));
        if (c.every) {
            EXPECT_TRUE(text.contains(QString::fromLatin1(c.every)));
            EXPECT_TRUE(text.contains("Units as on page 1."));
            // Merged with the same row length as the report, so the start of the last row is a
            // time that must be printed, which shows that the rows run to the end of the log.
            const auto rows = log.log.aggregated(splReportRowSeconds(log.log));
            EXPECT_TRUE(text.contains(formatLogTime(rows.back().start, c.date)));
            // Where the date is not expected, this proves that the dated form is absent. Where it
            // is, it repeats the check above.
            EXPECT_EQ(text.contains(formatLogTime(rows.back().start, true)), c.date);
        } else {
            EXPECT_FALSE(text.contains("Levels every"));
            EXPECT_TRUE(text.contains("\u2014")); // whole-log values without data
        }
    }
}

// Silent stretches (-300 dB in the log) read "—" as on the meters, never
// -300.0 or, on the calibrated input, -179.9.
TEST(SplLogReport, SilentLevelsReadAsADash)
{
    QTemporaryDir dir;
    StoredSplLog log = makeLog(2, 20, 1, 100);
    std::vector<zv::analysis::SplLogRow> rows = log.log.rows;
    for (std::size_t r = 5; r < 15; ++r)
        for (auto& v : rows[r].values)
            for (int w = 0; w < 3; ++w)
                v.leq[w] = v.max[w] = v.min[w] = v.peak[w] = -300.0;
    std::vector<std::vector<float>> history = log.log.fastAHistory;
    // With 95 of 100 history values silent, just 5 % are louder, so even L10, the level exceeded
    // 10 % of the time, falls on silence, as do L50 and L90.
    for (auto& h : history)
        std::fill(h.begin(), h.begin() + 95, -300.0f);
    log.log.load(log.log.channels, 1, log.log.startMs, std::move(rows), std::move(history));
    // These two make sure that the silence reached the summary. Otherwise the searches for -300
    // below could pass without having tested it.
    ASSERT_EQ(log.log.summary(0).min[1], -300.0);
    ASSERT_EQ(log.log.summary(1).l90, -300.0);

    const QString text = pdfText(writeReport(dir, log, QStringLiteral("silent.pdf")));
    ASSERT_TRUE(text.contains("Whole log"));
    EXPECT_FALSE(text.contains("-300")) << text.toStdString();
    EXPECT_FALSE(text.contains("-179.9"));
    // Per input Fmin, L10, L50 and L90 of the whole log (95 % of its history is
    // silent), and LAeq, LAFmax and LCpeak of ten silent rows.
    EXPECT_EQ(text.count(QStringLiteral("\u2014")), 2 * 4 + 10 * 2 * 3);
}

TEST(SplLogReport, ManyInputsKeepEveryValueInsideThePageAndApart)
{
    QTemporaryDir dir;
    for (int inputs : {1, 8, 16, 32}) {
        SCOPED_TRACE(inputs);
        StoredSplLog log = makeLog(inputs, 60, 60, 50);
        for (int c = 0; c < inputs; ++c) {
            log.log.channels[c].name = "In" + std::to_string(c + 1) + (c % 3 == 0 ? " with a long name" : "");
            // The values run from -60.0 for the first input to -56.9 for the 32nd, 0.1 dB apart
            // before the offset is added. Index 1 is the weighting that writeReport asks for by
            // default.
            log.log.rows[10].values[c].leq[1] = -60.0 + 0.1 * c; // a value found once per input
        }
        const QString path = writeReport(dir, log, QStringLiteral("many.pdf"));
        const QString text = pdfText(path);
        for (int c = 0; c < inputs; ++c) {
            const double off = channelOffset(log, c);
            EXPECT_TRUE(text.contains(formatLevel(-60.0 + 0.1 * c, off))) << "row value of input " << c + 1;
            EXPECT_TRUE(text.contains(formatLevel(log.log.summary(c).l50, off))) << "summary of input " << c + 1;
        }
        QSizeF page;
        const std::vector<Word> words = pdfWords(path, &page);
        ASSERT_FALSE(words.empty());
        // 15 mm in points is 15 / 25.4 * 72 = 42.5. Half a point is taken off so that rounding in
        // the boxes does not count as leaving the printable area.
        const double margin = 15 / 25.4 * 72 - 0.5;
        const QRectF printable(margin, margin, page.width() - 2 * margin, page.height() - 2 * margin);
        int outside = 0, overlapping = 0;
        for (std::size_t i = 0; i < words.size(); ++i) {
            // The counter rises for each word outside, but just the first five are named, so a
            // broken layout does not flood the output and the total checked below stays right.
            if (!printable.contains(words[i].box) && outside++ < 5)
                ADD_FAILURE() << "outside: " << qPrintable(words[i].text) << " on page " << words[i].page;
            // Stopping at the first word of another page is enough because the words are in page
            // order. It also keeps the pairwise comparison within one page.
            for (std::size_t j = i + 1; j < words.size() && words[j].page == words[i].page; ++j) {
                // Each box shrinks by 0.3 points per side, so neighbours that touch or overlap by
                // less than 0.6 points count as apart.
                const QRectF a = words[i].box.adjusted(0.3, 0.3, -0.3, -0.3), b = words[j].box.adjusted(0.3, 0.3, -0.3, -0.3);
                if (a.intersects(b) && overlapping++ < 5)
                    ADD_FAILURE() << "overlap: " << qPrintable(words[i].text) << " / " << qPrintable(words[j].text)
                                  << " on page " << words[i].page;
            }
        }
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(overlapping, 0);
        if (inputs == 1) {
            EXPECT_EQ(pdfPages(path), 3); // 60 rows: the Part's pages exactly
        }
    }
}

TEST(SplLogReport, JapaneseNamesAndOverloadMarks)
{
    QTemporaryDir dir;
    StoredSplLog log = makeLog(2, 10, 60);
    log.log.channels[0].name = "客席 中央";
    log.device = QString::fromUtf8("インターフェース");
    log.log.rows[4].values[1].overload = true;
    const QString text = pdfText(writeReport(dir, log, QStringLiteral("ja.pdf")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("客席"))) << qPrintable(text.left(400));
    EXPECT_TRUE(text.contains(QString::fromUtf8("インターフェース")));
    EXPECT_TRUE(text.contains(" !"));
    EXPECT_TRUE(text.contains("Yes"));
}

TEST(SplLogReport, AFullDiskOrAClosedFolderGiveFalseAndKeepTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.pdf");
    {
        // The block closes the file, so the old content is on disk before the failing save starts.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old report");
    }
    // 400 rows of four inputs are meant to make a report larger than the 16 KiB limit below. A
    // much smaller log could fit, and the save would then succeed.
    const StoredSplLog log = makeLog(4, 400, 60, 1000);
    EXPECT_FALSE(zv::test::underFileSizeLimit(16 * 1024, [&] {
        QString error;
        return writeSplLogReport(path, log, 1, &error);
    }));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old report"));
    QString error;
    // The second failure is a folder that was never created. The error must begin with the full
    // path, so the user can tell which file failed.
    EXPECT_FALSE(writeSplLogReport(dir.filePath("missing/x.pdf"), log, 1, &error));
    EXPECT_TRUE(error.startsWith(dir.filePath("missing/x.pdf")));
}

TEST(SplLogReport, DamagedLogsStillGiveAReport)
{
    QTemporaryDir dir;
    StoredSplLog log = makeLog(2, 60, 7);
    log.log.startMs = 253402300000000LL; // the year 9999
    log.log.rows[3].values[0].leq = {1e300, -1e300, NAN};
    log.log.rows[4].seconds = 1e9;
    // Close to the lower end of a 64-bit integer, about -9.22e18, so arithmetic on this time can
    // easily overflow.
    log.log.rows[5].start = -9000000000000000000LL;
    // This row has no values although the log has two channels, so indexing by channel without
    // looking at the size would read past the end.
    log.log.rows[6].values.clear();
    log.log.channels[1].offsetDb = 1e308;
    // The largest 32-bit int: adding to it or turning it into milliseconds overflows in int
    // arithmetic.
    log.log.intervalSeconds = 2147483647;
    // Weighting 9 is out of range too, as each level holds three values, index 0 to 2.
    const QString path = writeReport(dir, log, QStringLiteral("damaged.pdf"), 9);
    EXPECT_GE(pdfPages(path), 2);
    EXPECT_TRUE(pdfText(path).contains("Sound level report"));
}

TEST(SplLogReport, RowTimesCarryTheDateWhenTheLocalDayChanges)
{
    // Tokyo is 9 h ahead of UTC: 14:30 to 15:19 UTC is one UTC day but runs
    // past local midnight, and the printed times are local.
    const QByteArray oldTz = qgetenv("TZ");
    qputenv("TZ", "Asia/Tokyo");
    // The C library takes up the changed TZ here, and again after it is put back below.
    tzset();
    QTemporaryDir dir;
    StoredSplLog log = makeLog(1, 50, 60);
    const qint64 start = QDateTime(QDate(2024, 5, 1), QTime(14, 30), Qt::UTC).toMSecsSinceEpoch();
    log.log.startMs = start;
    for (int r = 0; r < 50; ++r)
        log.log.rows[r].start = start + qint64(r) * 60000;
    // Both this text and the report must be made while Tokyo time is in force. The checks come
    // after the zone is restored, because a failing ASSERT returns at once and would leave later
    // tests in the wrong zone.
    const QString local = formatLogTime(log.log.rows.back().start, true);
    const QString text = pdfText(writeReport(dir, log, QStringLiteral("tz.pdf")));
    // A null array means that TZ was not set, which differs from being set to empty text, so the
    // variable is removed again.
    if (oldTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldTz);
    tzset();
    // The last row starts 49 minutes after 14:30 UTC, at 15:19, which is 00:19 of the next day in
    // Tokyo.
    ASSERT_EQ(local, QStringLiteral("2024-05-02 00:19:00")) << "the local time zone did not change";
    EXPECT_TRUE(text.contains(local));
    EXPECT_TRUE(text.contains(QStringLiteral("2024-05-01 23:30:00")));
}

TEST(SplLogReport, TheLossIsToldOnTheFirstPageAndItsRowsAreMarked)
{
    QTemporaryDir dir;
    StoredSplLog log = makeLog(1, 120, 60); // three pages of rows
    // The 800 and 80 return in the first-page text as milliseconds and input blocks. At 52 rows a
    // page, row 6 lies on the first of the three row pages, so the note under the rows is expected
    // once.
    log.log.rows[6].lost = {800, 80, 0};
    const QString text = pdfText(writeReport(dir, log, QStringLiteral("lost.pdf")));
    EXPECT_TRUE(text.contains("Audio lost: 800 ms (input blocks: 80)\nThe rows marked * span it: their levels miss "
                              "that audio."))
        << qPrintable(text.left(1200));
    // The note only under the rows of the page that has the marked one.
    EXPECT_EQ(text.count("\"*\": input audio was lost in this row."), 1);
    EXPECT_EQ(text.count(formatLogTime(log.log.rows[6].start, false) + " *"), 1) << qPrintable(text);
    // The neighbouring row must stay unmarked, so the mark belongs to the row with the loss and
    // not to the whole page.
    EXPECT_FALSE(text.contains(formatLogTime(log.log.rows[5].start, false) + " *"));

    // A log without a loss says nothing of it.
    const QString clean = pdfText(writeReport(dir, makeLog(1, 120, 60), QStringLiteral("clean.pdf")));
    EXPECT_FALSE(clean.contains("Audio lost"));
    EXPECT_FALSE(clean.contains("\"*\""));
}
