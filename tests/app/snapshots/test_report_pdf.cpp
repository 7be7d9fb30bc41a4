// The PDF report read back with poppler: metadata, page flow, findings,
// pictures, tables over pages and blocks, long texts, Japanese, failures.
#include "app/snapshots/assessment_text.h"
#include "app/snapshots/report.h"
#include "pdf_tools.h"
#include "support/file_faults.h"
#include "support/qt_print.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zv::app;
using namespace zv::test;

namespace {

// Page geometry in points (A4, 15 mm margins): the flow ends at L, the footer
// sits in the 16 px band below it.
constexpr double kPt = 72.0 / 25.4;
// The left margin is the same 15 mm, so the pixel tests below also take this value as the left
// edge of the flow: 15 * 2.8346 = 42.5 pt.
constexpr double kTop = 15 * kPt;
// A4 is 297 mm high; two margins of 15 mm leave 267 mm, or 756.9 pt.
constexpr double kPrintableHeight = 267 * kPt;
// 16 px at 96 dpi are 12 pt, hence the factor 0.75. The flow ends 42.5 + 756.9 - 12 = 787.4 pt
// below the top edge of the page.
constexpr double kLimit = kTop + kPrintableHeight - 16 * 0.75;
constexpr double kPageBottom = kTop + kPrintableHeight;

// Returns the path even when writing failed: a fatal ASSERT needs a void function, so the failure
// is only recorded, with the writer's message, and the caller goes on. A second call with the same
// name writes to the same path, so read a file before making the next one.
QString writeOk(const QTemporaryDir& dir, const ReportDocument& doc, const QString& name = QStringLiteral("r.pdf"))
{
    const QString path = dir.filePath(name);
    QString error;
    EXPECT_TRUE(Report::writePdf(path, doc, &error)) << error.toStdString();
    return path;
}

// The first test repeats these texts word for word in its expectations, so change both together.
ReportSection spectrumSection()
{
    ReportSection s;
    s.kind = ReportKind::Spectrum;
    s.title = QStringLiteral("Spectrum");
    s.lines = {QStringLiteral("FFT size 16384, Hann window"), QStringLiteral("Averaging: last 8 frames")};
    // The angle brackets and the ampersand would be lost or altered if the text were taken as
    // markup; the first test expects them unchanged.
    s.findings = {{FindingKind::Heading, QStringLiteral("Mic <1> & co")},
                  {FindingKind::Check, QStringLiteral("Peak at 1 kHz: +7.0 dB.")},
                  {FindingKind::Good, QStringLiteral("Response: very even.")}};
    QImage img(700, 280, QImage::Format_RGB32);
    img.fill(QColor(40, 40, 60));
    // The second entry has no title and a null image. The page counts and texts checked by the
    // tests must hold with it in the list.
    s.pictures = {{QStringLiteral("Level graph"), img}, {QString(), QImage()}};
    s.tables = {{QStringLiteral("Band levels"), {{"Band (Hz)", "Mic 1"}, {"1k", "-12.5"}}, {QStringLiteral("Levels in dBFS.")}}};
    s.notes = {QStringLiteral("Section note.")};
    return s;
}

// Pages count from 1, which leaves 0 free to mean that no page has the text. For a repeated text
// the first page wins.
int pageOf(const QString& path, const QString& text)
{
    for (int p = 1; p <= pdfPages(path); ++p)
        if (pdfPageText(path, p).contains(text))
            return p;
    return 0;
}

} // namespace

// The document's own section stays on page one and each part opens a page of its own, so one
// section and two parts make 1 + 2 = 3 pages.
TEST(ReportPdf, MetadataFlowFindingsAndFooters)
{
    QTemporaryDir dir;
    ReportDocument doc;
    doc.title = QStringLiteral("Measurement report");
    doc.conditions = {QStringLiteral("Date: 2025-03-14 10:00:00"), QStringLiteral("Software: Orvane 1.0.2")};
    doc.sections = {spectrumSection()};
    Report part;
    part.title = QStringLiteral("Snapshot: Stage left");
    part.conditions = {QStringLiteral("Measured: 2025-03-13 20:00:00")};
    ReportSection transfer;
    transfer.kind = ReportKind::Transfer;
    transfer.title = QStringLiteral("Transfer function");
    transfer.findings = {{FindingKind::Problem, QStringLiteral("Low coherence.")}};
    part.sections = {transfer};
    // With the same part twice, pages two and three differ only in their footers, and one loop can
    // check both.
    doc.parts = {part, part};
    const QString path = writeOk(dir, doc);

    EXPECT_EQ(pdfInfo(path, QStringLiteral("Title")), doc.title);
    EXPECT_EQ(pdfInfo(path, QStringLiteral("Creator")), QStringLiteral("Orvane"));
    EXPECT_TRUE(pdfInfo(path, QStringLiteral("Page size")).contains(QStringLiteral("(A4)")))
        << pdfInfo(path, QStringLiteral("Page size")).toStdString();
    // Fatal, because the checks below read the pages by number.
    ASSERT_EQ(pdfPages(path), 3);

    const QString p1 = pdfPageText(path, 1);
    // The assessment heading, the "rules from the numbers" line and the bracketed marks are not in
    // the texts built above. The writer adds them, the marks according to the kind of the finding.
    for (const char* expected : {"Measurement report", "Date: 2025-03-14 10:00:00", "Software: Orvane 1.0.2", "Spectrum",
                                 "FFT size 16384, Hann window", "Assessment from the measured values", "Mic <1> & co",
                                 "[Check] Peak at 1 kHz: +7.0 dB.", "[Good] Response: very even.", "rules from the numbers: a guide",
                                 "Level graph", "Band levels", "Levels in dBFS.", "Section note."})
        EXPECT_TRUE(p1.contains(QString::fromUtf8(expected))) << expected << "\n" << p1.toStdString();
    EXPECT_FALSE(p1.contains(QStringLiteral("Snapshot: Stage left")));
    // The order on the page follows the flow.
    EXPECT_LT(p1.indexOf("Software: Orvane"), p1.indexOf("Spectrum"));
    // indexOf gives -1 for a missing text, which would count as smaller. The loop above has
    // already made sure that these texts are on the page.
    EXPECT_LT(p1.indexOf("[Check]"), p1.indexOf("[Good]"));
    EXPECT_LT(p1.indexOf("rules from the numbers"), p1.indexOf("Level graph"));
    EXPECT_LT(p1.indexOf("Band levels"), p1.indexOf("Section note."));
    for (int page = 2; page <= 3; ++page) {
        const QString text = pdfPageText(path, page);
        // Nothing may stand above the part's title, so the document's title and conditions are not
        // repeated here.
        EXPECT_TRUE(text.trimmed().startsWith(QStringLiteral("Snapshot: Stage left"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("[Problem] Low coherence."))) << page;
    }
    for (int page = 1; page <= 3; ++page) {
        // Trimmed before splitting, since trailing line breaks or a form feed would leave an entry
        // without the footer at the end.
        const QStringList lines = pdfPageText(path, page).trimmed().split(QLatin1Char('\n'));
        EXPECT_EQ(lines.last().trimmed(), QStringLiteral("Orvane \u00b7 %1").arg(page)) << page;
    }
}

// With no document section before it, the first part follows the conditions on page one instead of
// leaving a page with only the title: two parts give two pages, not three.
TEST(ReportPdf, APartWithoutDocumentSectionsStartsOnPageOne)
{
    QTemporaryDir dir;
    ReportDocument doc;
    doc.title = QStringLiteral("Measurement report");
    doc.conditions = {QStringLiteral("Date: today")};
    Report a, b;
    a.title = QStringLiteral("Impulse response (current results)");
    b.title = QStringLiteral("Comparison of the places");
    // Both parts hold the same section, so only their titles tell the pages apart.
    a.sections = b.sections = {spectrumSection()};
    doc.parts = {a, b};
    const QString path = writeOk(dir, doc);
    ASSERT_EQ(pdfPages(path), 2);
    const QString p1 = pdfPageText(path, 1);
    EXPECT_LT(p1.indexOf("Date: today"), p1.indexOf("Impulse response (current results)"));
    EXPECT_FALSE(p1.contains("Comparison of the places"));
    EXPECT_TRUE(pdfPageText(path, 2).trimmed().startsWith("Comparison of the places"));
}

// How many columns fit in a block depends on the font, so the test sets no number. It counts the
// blocks in the printed text and measures the other counts against that.
TEST(ReportPdf, WideTablesPrintInBlocksRepeatingTheFirstColumn)
{
    QTemporaryDir dir;
    ReportTable t;
    t.title = QStringLiteral("Levels by place");
    QStringList header{QStringLiteral("Band (Hz)")};
    for (int c = 1; c <= 30; ++c)
        header << QStringLiteral("Place %1").arg(c);
    t.rows << header;
    for (const char* band : {"125", "250", "500"}) {
        // A block prints this label once, so the number of times B125 occurs is the number of
        // blocks.
        QStringList row{QStringLiteral("B%1").arg(band)};
        for (int c = 1; c <= 30; ++c)
            row << QStringLiteral("%1.5").arg(c);
        t.rows << row;
    }
    ReportSection s;
    s.title = QStringLiteral("Comparison");
    s.tables = {t};
    ReportDocument doc;
    doc.title = QStringLiteral("Wide");
    doc.sections = {s};
    const QString path = writeOk(dir, doc);
    const QString text = pdfText(path);
    const int blocks = int(text.count(QStringLiteral("B125")));
    EXPECT_GE(blocks, 2);
    // Blocks after the first carry the title with an ellipsis. Three blocks would give two such
    // titles, while the plain title in the next check is found three times, as it also matches
    // inside the marked ones.
    EXPECT_EQ(text.count(QStringLiteral("Levels by place (\u2026)")), blocks - 1);
    EXPECT_EQ(text.count(QStringLiteral("Levels by place")), blocks);
    EXPECT_EQ(text.count(QStringLiteral("Band (Hz)")), blocks);
    // Without the word boundary, "Place 1" would also match in "Place 10" to "Place 19". A count
    // of one shows that no place is lost between blocks and that only the first column is
    // repeated.
    for (int c = 1; c <= 30; ++c)
        EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("Place %1\\b").arg(c))), 1) << c;
}

TEST(ReportPdf, LongTablesRepeatTheirHeaderOnEveryPage)
{
    QTemporaryDir dir;
    ReportTable t;
    t.title = QStringLiteral("Log");
    t.rows << QStringList{QStringLiteral("Time"), QStringLiteral("LAeq"), QStringLiteral("LCpeak")};
    // Padding to three digits gives labels from "Row 001" to "Row 200", which the three-digit
    // pattern below can count.
    for (int r = 1; r <= 200; ++r)
        t.rows << QStringList{QStringLiteral("Row %1").arg(r, 3, 10, QLatin1Char('0')), QStringLiteral("%1.0").arg(r), QStringLiteral("1%1").arg(r)};
    ReportSection s;
    s.title = QStringLiteral("Sound level");
    s.lines = {QStringLiteral("Before the table")};
    s.tables = {t};
    ReportDocument doc;
    doc.title = QStringLiteral("Long");
    doc.sections = {s};
    const QString path = writeOk(dir, doc);
    const int first = pageOf(path, QStringLiteral("Row 001")), last = pageOf(path, QStringLiteral("Row 200"));
    ASSERT_GT(first, 0);
    // At least three pages, so that the table also runs through a page on which it neither starts
    // nor ends.
    ASSERT_GT(last, first + 1);
    int rows = 0;
    for (int p = first; p <= last; ++p) {
        const QString text = pdfPageText(path, p);
        // The extracted text may put any amount of white space between the columns, hence the
        // loose pattern.
        const qsizetype header = text.indexOf(QRegularExpression(QStringLiteral("Time\\s+LAeq\\s+LCpeak")));
        ASSERT_GE(header, 0) << "page " << p;
        EXPECT_LT(header, text.indexOf(QRegularExpression(QStringLiteral("Row \\d\\d\\d")))) << p;
        rows += int(text.count(QRegularExpression(QStringLiteral("Row \\d\\d\\d"))));
    }
    // A row dropped at a page break, or printed on both sides of it, would change this sum.
    EXPECT_EQ(rows, 200);
    // The footer's words are included here, so the bound is the end of the printable area and not
    // that of the flow.
    for (const auto& w : pdfWords(path))
        EXPECT_LE(w.yMax, kPageBottom + 1) << w.text.toStdString();
}

TEST(ReportPdf, LongTextsBreakOverPagesAndNeverReachTheFooter)
{
    QTemporaryDir dir;
    QString finding, paragraph;
    // Each numbered word ends in a space, so the number of spaces is the number of words expected
    // at the end. The finding is five times as long as the paragraph, which puts the middle page
    // of the document inside it.
    for (int i = 0; finding.size() < 100000; ++i)
        finding += QStringLiteral("word%1 ").arg(i);
    for (int i = 0; paragraph.size() < 20000; ++i)
        paragraph += QStringLiteral("line%1 ").arg(i);
    ReportSection s;
    s.title = QStringLiteral("Long texts");
    s.lines = {paragraph};
    s.findings = {{FindingKind::Check, finding}};
    ReportDocument doc;
    doc.title = QStringLiteral("Texts");
    doc.sections = {s};
    const QString path = writeOk(dir, doc);
    const int pages = pdfPages(path);
    ASSERT_GT(pages, 10);

    const std::vector<PdfWord> words = pdfWords(path);
    std::vector<int> footerPages;
    int findingWords = 0, paragraphWords = 0;
    for (const auto& w : words) {
        // A word that starts below the limit belongs to the footer band. One that merely crosses
        // the limit goes on to the check after this block, which allows 0.5 pt.
        if (w.yMin > kLimit) {
            // Only the footer lies below the flow's limit.
            EXPECT_TRUE(w.text == "Orvane" || w.text == "\u00b7" || w.text == QString::number(w.page))
                << w.text.toStdString() << " on page " << w.page;
            if (w.text == "Orvane")
                footerPages.push_back(w.page);
            continue;
        }
        EXPECT_LE(w.yMax, kLimit + 0.5) << w.text.toStdString() << " on page " << w.page;
        findingWords += w.text.startsWith("word") ? 1 : 0;
        paragraphWords += w.text.startsWith("line") ? 1 : 0;
    }
    // One product name in the band for each page, so no page lacks its footer and none has two.
    EXPECT_EQ(int(footerPages.size()), pages);
    EXPECT_EQ(findingWords, int(finding.count(QLatin1Char(' '))));
    EXPECT_EQ(paragraphWords, int(paragraph.count(QLatin1Char(' '))));

    // The finding's orange bar runs beside every piece, also on a page it only passes through.
    const int middle = pages / 2 + 1;
    // At 72 dpi one pixel is one point, so the constants in points serve as pixel positions.
    const QImage page = pdfPageImage(path, middle, 72);
    ASSERT_FALSE(page.isNull());
    int orange = 0;
    // Looks at rows 47 to 781 and columns 42 to 45, which is 735 * 4 = 2940 pixels at the left
    // edge of the flow.
    for (int y = int(kTop) + 5; y < int(kLimit) - 5; ++y)
        for (int x = int(kTop); x < int(kTop) + 4; ++x) {
            const QColor c = page.pixelColor(x, y);
            orange += (std::abs(c.red() - 217) < 30 && std::abs(c.green() - 138) < 30 && c.blue() < 40) ? 1 : 0;
        }
    // 400 pixels are 100 full rows of four, so a short stub of the bar at the top of the page is
    // not enough.
    EXPECT_GT(orange, 400) << "page " << middle;
}

// The image is square and far larger than the page, so the height limit decides: 0.42 * 756.9 =
// 317.9 pt, and the same for the width if the proportions are kept.
TEST(ReportPdf, ALargeSquarePictureIsDrawn042HighAtTheLeft)
{
    QTemporaryDir dir;
    QImage img(2000, 2000, QImage::Format_RGB32);
    img.fill(QColor(0, 200, 0));
    ReportSection s;
    s.title = QStringLiteral("Picture");
    s.pictures = {{QString(), img}};
    ReportDocument doc;
    doc.title = QStringLiteral("Pictures");
    doc.sections = {s};
    const QString path = writeOk(dir, doc);
    const QImage page = pdfPageImage(path, 1, 72);
    ASSERT_FALSE(page.isNull());
    // The bounds start inverted. If no green pixel is found, the width comes out negative and the
    // size check fails.
    int left = page.width(), right = -1, top = page.height(), bottom = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // Takes only clearly green pixels. Blended ones at the edge may drop out, which the
            // tolerance of 2 below covers.
            if (c.green() > 150 && c.red() < 60 && c.blue() < 60) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    const double side = 0.42 * kPrintableHeight;
    EXPECT_NEAR(right - left + 1, side, 2.0);
    EXPECT_NEAR(bottom - top + 1, side, 2.0);
    EXPECT_NEAR(left, kTop, 1.5);
}

// The texts come back only if the PDF maps its glyphs to Unicode; a page that merely looks right
// would fail.
TEST(ReportPdf, JapaneseTextsComeBack)
{
    QTemporaryDir dir;
    ReportSection s;
    s.title = QStringLiteral("伝達関数");
    s.lines = {QStringLiteral("測定用マイク：ステージ左")};
    s.findings = {{FindingKind::Problem, QStringLiteral("コヒーレンスが低すぎます。")}};
    ReportDocument doc;
    doc.title = QStringLiteral("測定レポート");
    doc.sections = {s};
    const QString text = pdfText(writeOk(dir, doc));
    for (const char* expected : {"測定レポート", "伝達関数", "測定用マイク：ステージ左", "コヒーレンスが低すぎます。"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST(ReportPdf, FailuresReportFalseAndKeepTheOldFile)
{
    QTemporaryDir dir;
    ReportDocument doc;
    doc.title = QStringLiteral("Report");
    doc.sections = {spectrumSection()};
    QImage noise(1400, 560, QImage::Format_RGB32);
    // The noise hardly compresses: 1400 * 560 pixels of 3 bytes are about 2.35 MB, far above the
    // 64 KiB allowed below. A plain image could shrink under that limit, and the save would then
    // succeed.
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 251, (x * 31 + y * 17) % 253, (x ^ y) & 255));
    doc.sections[0].pictures = {{QStringLiteral("noise"), noise}};

    const QString missing = dir.filePath(QStringLiteral("no such folder/r.pdf"));
    QString error;
    EXPECT_FALSE(Report::writePdf(missing, doc, &error));
    EXPECT_TRUE(error.startsWith(missing)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(missing));
    // The error pointer may be null; the result alone must then tell of the failure.
    EXPECT_FALSE(Report::writePdf(missing, doc, nullptr));

    // A full disk, also for root: the old file stays whole, nothing is left beside it.
    const QString path = dir.filePath(QStringLiteral("old.pdf"));
    const QByteArray old(5000, 'o');
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    const bool saved = underFileSizeLimit(64 * 1024, [&] { return Report::writePdf(path, doc, nullptr); });
    EXPECT_FALSE(saved);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
    // Hidden and system files are listed too, so a temporary file left under a dotted name would
    // show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"old.pdf"});
    // And without the limit the same document saves.
    EXPECT_TRUE(Report::writePdf(path, doc, &error)) << error.toStdString();
    // The successful save has replaced the 5000 filler bytes with a PDF that can be read.
    EXPECT_GE(pdfPages(path), 1);
}

TEST(ReportPdf, ASectionDoesNotStartInTheLastThirdOfAPage)
{
    QTemporaryDir dir;
    const double flowHeight = kPrintableHeight - 16 * 0.75;
    // 787.4 - 0.3 * 756.9 = 560.3 pt: a section that would start lower has to go to the next page.
    const double latestStart = kTop + flowHeight - 0.3 * kPrintableHeight;
    bool movedEarly = false;
    // Eleven lengths move the second title down the page in steps, so the test meets both outcomes
    // without knowing the line height.
    for (int lines = 20; lines <= 60; lines += 4) {
        ReportSection first, second;
        first.title = QStringLiteral("First");
        for (int i = 0; i < lines; ++i)
            first.lines << QStringLiteral("filler%1").arg(i);
        second.title = QStringLiteral("Second");
        second.lines = {QStringLiteral("content")};
        ReportDocument doc;
        doc.title = QStringLiteral("Flow");
        doc.sections = {first, second};
        const std::vector<PdfWord> words = pdfWords(writeOk(dir, doc));
        const auto title = std::find_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text == "Second"; });
        ASSERT_NE(title, words.end());
        double lastOnPageOne = 0;
        // Only the flow counts; the footer would otherwise always be the lowest word.
        for (const auto& w : words)
            if (w.page == 1 && w.yMin < kLimit)
                lastOnPageOne = std::max(lastOnPageOne, w.yMax);
        if (title->page == 1) {
            // Its band starts above the last 0.3 H (the band is taller than the text).
            EXPECT_LT(title->yMin, latestStart + 2) << lines;
        } else {
            EXPECT_EQ(title->page, 2) << lines;
            // A section may move only when the text before it came close to the threshold. The 40
            // pt allow for the space between sections, so that text must reach 520.3 pt.
            EXPECT_GT(lastOnPageOne, latestStart - 40) << lines;
            // Counts only a move made while more than 50 pt were still free on page one. A writer
            // that breaks just when the page is full would pass the other checks but not this one.
            movedEarly = movedEarly || lastOnPageOne < kLimit - 50;
        }
    }
    EXPECT_TRUE(movedEarly);
}
