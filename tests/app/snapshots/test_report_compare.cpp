// The comparison of places: which sections are made, the table against the
// input band sets, damaged band sets, and the result printed and read back.
#include "analysis/bands.h"
#include "app/snapshots/assessment_text.h"
#include "app/snapshots/report.h"
#include "pdf_tools.h"
#include "support/qt_print.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace zv::app;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Base-ten 1/3 octave centres from 100 Hz to 10 kHz.
std::vector<double> thirdOctaves()
{
    // Gives 21 values: i = -10 is 100 Hz, i = 0 is 1000 Hz and i = 10 is 10 kHz. They are exact
    // centres, not the rounded names: index 3 is 199.5 Hz and is labelled 200. The tests below
    // address bands by these indexes.
    std::vector<double> f;
    for (int i = -10; i <= 10; ++i)
        f.push_back(1000.0 * std::pow(10.0, i / 10.0));
    return f;
}

// The slope is added once per band and the offset multiplies the frequency. A level of -20.04 with
// slope 0.5 gives -20.04 at 100 Hz and -19.54 in the next band; an offset of 1.01 moves 1000 Hz to
// 1010 Hz.
ReportBands bands(const QString& name, int condition, double level, double slope = 0, double offset = 1.0)
{
    ReportBands b;
    b.name = name;
    b.condition = condition;
    int i = 0;
    for (const double f : thirdOctaves())
        b.points.emplace_back(f * offset, level + slope * i++);
    return b;
}

// A place is a report with one section. That section's own title is a throwaway "x", so the titles
// checked later can only have been made by the comparison.
Report place(const QString& title, ReportKind kind, QList<ReportBands> sets)
{
    Report r;
    r.title = title;
    ReportSection s;
    s.kind = kind;
    s.title = QStringLiteral("x");
    s.bands = sets;
    r.sections = {s};
    return r;
}

QStringList titles(const QList<ReportSection>& sections)
{
    QStringList t;
    for (const auto& s : sections)
        t << s.title;
    return t;
}

} // namespace

TEST(ReportCompare, SectionsAreMadeForWhatTwoPlacesShare)
{
    // A section is made when at least two places have bands of the same kind under the same
    // condition; two inputs of one place do not count as two. In the case with every kind, the
    // transfer places come first and their conditions run 2, 0, yet spectra lead the result and
    // stopped leads sine. Pink-noise-free spectra under condition 2 exist in D alone and give
    // nothing, while transfer under 0 and 2 gives two sections with equal titles.
    const auto S = ReportKind::Spectrum, T = ReportKind::Transfer;
    const struct {
        const char* what;
        QList<Report> places;
        QStringList titles;
    } cases[] = {
        {"two pink-noise spectra", {place("Seat A", S, {bands("Mic 1", 1, -20)}), place("Seat B", S, {bands("Mic 1", 1, -22)})},
         {"Comparison: spectrum (pink noise)"}},
        {"one snapshot with two inputs is not compared with itself", {place("Seat A", S, {bands("L", 1, -20), bands("R", 1, -21)})}, {}},
        {"pink noise and a stopped generator share nothing", {place("A", S, {bands("M", 1, -20)}), place("B", S, {bands("M", 0, -20)})}, {}},
        {"every kind and condition in order",
         {place("A", T, {bands("M", 2, 0), bands("M", 0, 0)}), place("B", T, {bands("M", 2, 1), bands("M", 0, 1)}),
          place("C", S, {bands("M", 3, -20), bands("M", 0, -20)}), place("D", S, {bands("M", 0, -21), bands("M", 3, -20), bands("M", 2, -20)})},
         {"Comparison: spectrum (generator stopped)", "Comparison: spectrum (sine wave)", "Comparison: transfer function",
          "Comparison: transfer function"}},
        {"sound level and impulse sections take no part",
         {place("A", ReportKind::SoundLevel, {bands("M", 1, 0)}), place("B", ReportKind::Impulse, {bands("M", 1, 0)}),
          place("C", ReportKind::None, {bands("M", 1, 0)})}, {}},
        {"a place with a section without bands", {place("A", S, {bands("M", 1, 0)}), place("B", S, {})}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(titles(Report::compare(c.places)), c.titles) << c.what;
}

TEST(ReportCompare, TheTableHoldsTheInputLevels)
{
    // Seat B is 1 % higher in frequency (same rows) and lacks its top band;
    // seat C has two inputs, one of them with a band seat A lacks.
    ReportBands a = bands("Mic 1", 1, -20.04, 0.5);
    // Index 3 is the 200 Hz band, which is row 4 of the table because row 0 is the header.
    a.points.erase(a.points.begin() + 3);
    ReportBands b = bands("Mic 1", 1, -22.0, 0.25, 1.01);
    b.points.pop_back();
    ReportBands c1 = bands("L <1>", 1, -0.04), c2 = bands("R", 1, -5.0);
    // A NaN level, unlike the erased band above, has a point at its frequency; both have to end up
    // as a dash.
    c2.points[5].second = kNaN;
    const QList<Report> places = {place("Seat A", ReportKind::Spectrum, {a}), place("Seat B", ReportKind::Spectrum, {b}),
                                  place("Seat C", ReportKind::Spectrum, {c1, c2})};
    const QList<ReportSection> out = Report::compare(places);
    ASSERT_EQ(out.size(), 1);
    const ReportSection& s = out[0];
    EXPECT_EQ(s.kind, ReportKind::Spectrum);
    // The section carries only a table and findings, so nothing of the places' own lines, pictures
    // or band sets is copied along.
    EXPECT_TRUE(s.lines.isEmpty() && s.pictures.isEmpty() && s.notes.isEmpty() && s.bands.isEmpty());
    ASSERT_EQ(s.tables.size(), 1);
    const ReportTable& t = s.tables[0];
    EXPECT_EQ(t.title, QStringLiteral("1/3 octave levels by place"));
    // The column heads are bare numbers and the notes explain them. The input's name is added only
    // for a place with more than one input, here Seat C.
    EXPECT_EQ(t.notes, (QStringList{"1: Seat A", "2: Seat B", "3: Seat C \u00b7 L <1>", "4: Seat C \u00b7 R"}));
    // The rows are the union of all bands: the one missing in Seat A and the one missing in Seat B
    // still appear, since other sets have them. Seat B's shift of 1 % must not add rows of its
    // own.
    ASSERT_EQ(t.rows.size(), 1 + 21);
    EXPECT_EQ(t.rows[0], (QStringList{"Band (Hz)", "1", "2", "3", "4"}));
    const std::vector<double> f = thirdOctaves();
    for (size_t r = 0; r < f.size(); ++r) {
        const QStringList& row = t.rows[qsizetype(r) + 1];
        ASSERT_EQ(row.size(), 5);
        EXPECT_EQ(row[0], QString::fromStdString(zv::analysis::frequencyLabel(f[r])));
        EXPECT_EQ(row[1], r == 3 ? QStringLiteral("\u2014") : Report::formatNumber(-20.04 + 0.5 * double(r), 1)) << r;
        EXPECT_EQ(row[2], r == 20 ? QStringLiteral("\u2014") : Report::formatNumber(-22.0 + 0.25 * double(r), 1)) << r;
        EXPECT_EQ(row[3], QStringLiteral("0.0")) << r; // -0.04 never shows "-0.0"
        EXPECT_EQ(row[4], r == 5 ? QStringLiteral("\u2014") : QStringLiteral("-5.0")) << r;
    }
    EXPECT_EQ(t.rows[1][1], QStringLiteral("-20.0"));
    EXPECT_EQ(t.rows[4][0], QStringLiteral("200"));
    // The findings are those of the assessment for four band sets.
    ASSERT_FALSE(s.findings.isEmpty());
    // Each input is counted, not each place: three places with four band sets give four.
    EXPECT_TRUE(s.findings[0].text.startsWith(QStringLiteral("4 mics (seats)"))) << s.findings[0].text.toStdString();
}

TEST(ReportCompare, DamagedBandSetsFinishAndTakeNoPart)
{
    // The four extra points have frequencies that fit no band: not a number, infinite, zero and
    // negative. They must neither make a row nor disturb the valid levels.
    ReportBands a = bands("M", 0, -30);
    a.points.emplace_back(kNaN, 5.0);
    a.points.emplace_back(std::numeric_limits<double>::infinity(), 5.0);
    a.points.emplace_back(0.0, 5.0);
    a.points.emplace_back(-1000.0, 5.0);
    // A million points (the most a damaged file could bring) through the rows:
    // every one of them in a band already taken, plus a spread of odd ones.
    ReportBands b = bands("M", 0, -31);
    // The factor runs from 1 to 1.0000999, so all these frequencies lie between 1000 and 1000.1 Hz
    // and meet in one band.
    for (int i = 0; i < 1000000; ++i)
        b.points.emplace_back(1000.0 * (1.0 + 0.0000001 * (i % 1000)), -40.0 - (i % 7));
    // Steps of 0.3 decades, about a factor of two, put these points far apart. They run from
    // 1e-300 to about 0.5 Hz and from 1 MHz to about 5e305 Hz, which still fits a double.
    for (int i = 0; i < 1000; ++i) {
        b.points.emplace_back(std::pow(10.0, -300.0 + 0.3 * i), 1.0);
        b.points.emplace_back(std::pow(10.0, 6.0 + 0.3 * i), 1.0);
    }
    const QList<ReportSection> out = Report::compare({place("A", ReportKind::Spectrum, {a}), place("B", ReportKind::Spectrum, {b})});
    ASSERT_EQ(out.size(), 1);
    const ReportTable& t = out[0].tables[0];
    for (const auto& row : t.rows.mid(1)) {
        // The zero frequency in the first set must not have become a row.
        EXPECT_NE(row[0], QStringLiteral("0"));
        ASSERT_EQ(row.size(), 3);
    }
    // The last point in the 1 kHz band wins.
    const auto k = std::find_if(t.rows.begin(), t.rows.end(), [](const QStringList& r) { return r[0] == QStringLiteral("1k"); });
    ASSERT_NE(k, t.rows.end());
    // The first set keeps its level of -30 in spite of its damaged points. In the second, the
    // later points replace the original -31; the point before the last would have given -46.0, so
    // the result shows which one was kept.
    EXPECT_EQ((*k)[1], QStringLiteral("-30.0"));
    EXPECT_EQ((*k)[2], QStringLiteral("-40.0")); // point 999999: -40 - 999999 % 7
    // Rows stay at least 3 % apart, so even this spread gives a bounded table.
    EXPECT_LT(t.rows.size(), 25000);
}

TEST(ReportCompare, PrintedThroughThePdfWriter)
{
    // With a slope of 0.1 the level equals a tenth of the band index: 1 kHz is index 10 and gives
    // 1.0, 10 kHz is index 20 and gives 2.0. The page check below looks for these two rows, with a
    // flat -3.0 beside them.
    const QList<Report> places = {place("Seat A", ReportKind::Transfer, {bands("Mic 1", 1, 0.0, 0.1)}),
                                  place("Seat B", ReportKind::Transfer, {bands("Mic 1", 1, -3.0)})};
    Report comparison;
    comparison.title = QStringLiteral("Comparison of the places");
    comparison.sections = Report::compare(places);
    ASSERT_EQ(comparison.sections.size(), 1);
    ReportDocument doc;
    doc.title = QStringLiteral("Measurement report");
    doc.parts = {comparison};
    // Removes the PDF with the directory when the test ends, also after a failed assertion.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.pdf"));
    QString error;
    ASSERT_TRUE(Report::writePdf(path, doc, &error)) << error.toStdString();
    const QString text = zv::test::pdfText(path);
    for (const char* expected : {"Comparison of the places", "Comparison: transfer function", "1/3 octave levels by place",
                                 "1: Seat A", "2: Seat B", "mics (seats)"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    const QString layout = zv::test::pdfPageText(path, 1);
    // The pattern spans a whole printed line, from one line break to the next, so the band and
    // both levels have to stand side by side in column order and not merely occur somewhere on the
    // page.
    EXPECT_TRUE(layout.contains(QRegularExpression(QStringLiteral("\\n\\s*1k\\s+1\\.0\\s+-3\\.0\\s*\\n")))) << layout.toStdString();
    EXPECT_TRUE(layout.contains(QRegularExpression(QStringLiteral("\\n\\s*10k\\s+2\\.0\\s+-3\\.0\\s*\\n")))) << layout.toStdString();
}
