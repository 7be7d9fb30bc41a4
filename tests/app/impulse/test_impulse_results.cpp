// What the screen shows of its results: the values table of ideal decays
// against their closed forms, the marks of values not to be trusted, the
// table's rules on synthetic records, the summary and the assessment, the
// graphs' ranges and the report section (through the PDF writer and pdftotext).
#include "app/graphs/time_graph.h"
#include "app/impulse/impulse_panel.h"
#include "app/impulse/waterfall_view.h"
#include "app/snapshots/assessment_text.h"
#include "app/impulse/wav.h"
#include "impulse_support.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cmath>

using namespace zv::app;
using zv::analysis::BandDecay;
using zv::test::shell;

namespace {

// The fixtures of make_decays.py, written once for all tests here.
const QTemporaryDir& fixtures()
{
    // The directory is static, so its files stay for all tests of the run and are deleted when the
    // program ends. Paths handed out by fixture() are therefore still valid in a later test.
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        int status = 0;
        // The directory's path is quoted for the shell, and shell() gives the script's output
        // along with its exit status, so a failure prints what Python said.
        const std::string out =
            shell(std::string(ZV_PYTHON) + " " ZV_IMPULSE_TEST_DIR "/make_decays.py '" + dir.path().toStdString() + "'",
                  &status);
        // An ASSERT macro can't stand here, as it returns without a value from a function that
        // must return one. The test goes on after a failure, and since `made` is set either way,
        // the script isn't run a second time.
        EXPECT_EQ(status, 0) << out;
        made = true;
    }
    return dir;
}

QString fixture(const QString& name)
{
    return fixtures().filePath(name);
}

// The lookup needs both the type and the object name to match. findChild gives null otherwise, so
// a renamed widget in the panel must be renamed in these tests too.
template <typename T>
T* child(ImpulsePanel& panel, const char* name)
{
    return panel.findChild<T*>(QString::fromLatin1(name));
}

// The values table as texts: column header -> row -> cell.
QString cell(ImpulsePanel& panel, const QString& column, int row)
{
    // The column is found by its header's text, so the tests don't depend on how many bands come
    // before it. An absent item reads as an empty string.
    auto* table = child<QTableWidget>(panel, "impValues");
    for (int c = 0; c < table->columnCount(); ++c)
        if (table->horizontalHeaderItem(c) && table->horizontalHeaderItem(c)->text() == column)
            return table->item(row, c) ? table->item(row, c)->text() : QString();
    return QStringLiteral("<no column %1>").arg(column);
}

// openWavFile() returns while the calculation still runs, so the results may be read only after
// waitIdle(). If the file can't be opened, the wait is skipped.
bool open(ImpulsePanel& panel, const QString& path)
{
    return panel.openWavFile(path) && zv::test::waitIdle(panel);
}

zv::analysis::DecayFit fit(double seconds, bool valid)
{
    zv::analysis::DecayFit f;
    f.seconds = seconds;
    f.valid = valid;
    f.r = valid ? 0.99 : 0.5;
    return f;
}

// A band whose three decay times are equal. Only T30 can be made unreliable; EDT and T20 stay
// valid. The centre is the geometric mean of the edges, about 141 Hz for 100 to 200 Hz. C50, C80
// and D50 keep their defaults unless a test sets them.
BandDecay band(double lower, double upper, double t30 = 1.0, bool t30Valid = true, double range = 60.0)
{
    BandDecay b;
    b.lower = lower;
    b.upper = upper;
    b.centre = std::sqrt(lower * upper);
    b.edt = fit(t30, true);
    b.t20 = fit(t30, true);
    b.t30 = fit(t30, t30Valid);
    b.dynamicRange = range;
    return b;
}

// Gives the text as a reader sees it: tags are gone and entities are resolved. Markup that reached
// the label unescaped would be missing from the result.
QString plainText(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText();
}

// A stereo 32-bit float WAV file of two decays, written byte by byte.
QString stereoDecay(const QTemporaryDir& dir, const QString& name, double t1, double t2)
{
    using namespace zv::test;
    QByteArray data;
    const int n = 48000 * 2;
    // The fixed seed makes the same file on every run, so tolerances and comparisons don't vary
    // with the noise.
    unsigned seed = 12345;
    // A linear congruential generator; the unsigned arithmetic wraps by definition. Sixteen of its
    // middle bits, 0 to 65535, become a value from -1 to just under 1.
    auto noise = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (float((seed >> 8) & 0xFFFF) / 32768.0f - 1.0f);
    };
    // Frames are interleaved: the sample of the first channel, decaying with t1, then that of the
    // second with t2. The two draw successive noise values, so the channels differ in more than
    // their decay.
    for (int i = 0; i < n; ++i) {
        for (double t : {t1, t2}) {
            const float v = 0.5f * noise() * float(std::pow(10.0, -3.0 * i / 48000.0 / t));
            data.append(reinterpret_cast<const char*>(&v), 4);
        }
    }
    const QString path = dir.filePath(name);
    // Format 3 is IEEE float in a WAV header, followed here by 2 channels, the rate and 32 bits a
    // sample. The samples above are appended as the machine holds them, which suits the format on
    // a little-endian host.
    EXPECT_TRUE(writeBytes(path, riff(chunk("fmt ", fmtData(3, 2, 48000, 32)) + chunk("data", data))));
    return path;
}

} // namespace

// For a purely exponential decay EDT, T20 and T30 are all the same T, and clarity and definition
// follow from T alone. That lets one number per file check six rows of the table.
TEST(ImpulseResults, IdealDecaysThroughTheTableMatchTheirClosedForms)
{
    ImpulsePanel panel;
    for (double T : {0.5, 1.7, 3.0}) {
        SCOPED_TRACE(T);
        // arg() writes a double in its shortest form, so 3.0 asks for "decay-3.wav", not
        // "decay-3.0.wav".
        ASSERT_TRUE(open(panel, fixture(QStringLiteral("decay-%1.wav").arg(T))));
        for (int row : {0, 1, 2})
            EXPECT_NEAR(cell(panel, "All", row).toDouble(), T, 0.03 * T) << ImpulsePanel::rowLabel(row).toStdString();
        // Energy falls by 60 dB in T, as exp(-13.8155 t / T), since 13.8155 is the natural
        // logarithm of a million. The energy before 50 ms over that after it is then exp(13.8155 *
        // 0.05 / T) - 1. For T = 0.5 s this is 2.98, or 4.7 dB.
        EXPECT_NEAR(cell(panel, "All", 3).toDouble(), 10.0 * std::log10(std::exp(13.8155 * 0.05 / T) - 1.0), 0.3);
        // The same ratio split at 80 ms, which is C80.
        EXPECT_NEAR(cell(panel, "All", 4).toDouble(), 10.0 * std::log10(std::exp(13.8155 * 0.08 / T) - 1.0), 0.3);
        // D50 is the share of the energy that arrives within 50 ms, in percent; 0.6908 is 13.8155
        // * 0.05. For T = 0.5 s it is about 75.
        EXPECT_NEAR(cell(panel, "All", 5).toDouble(), 100.0 * (1.0 - std::exp(-0.6908 / T)), 1.0);
        for (const char* octave : {"500 Hz", "1k Hz", "2k Hz", "4k Hz"})
            EXPECT_NEAR(cell(panel, octave, 2).toDouble(), T, 0.05 * T) << octave;
        // A noise decay in a narrow low band holds few modes: the spread grows there,
        // most over T20's short stretch (63 and 125 Hz spread beyond 10 %).
        for (const char* octave : {"250 Hz", "500 Hz", "1k Hz", "2k Hz", "4k Hz", "8k Hz"})
            EXPECT_NEAR(cell(panel, octave, 1).toDouble(), T, 0.10 * T) << octave;
        // T30 gets 10 % in these low bands against 5 % from 500 Hz up, for the same reason of few
        // modes.
        for (const char* octave : {"63 Hz", "125 Hz", "250 Hz"})
            EXPECT_NEAR(cell(panel, octave, 2).toDouble(), T, 0.10 * T) << octave;
    }
}

// As the noise rises, trust is lost in a fixed order: T30 first, then T20, and at last EDT and the
// clarity values together. The table, the report's finding and the card must agree at each step.
TEST(ImpulseResults, NoiseBelowTheDecayPutsTheValuesNotToTrustInParentheses)
{
    struct Case {
        int below;                 // dB of stationary noise below the initial RMS
        bool edt, t20, t30, clarity; // in parentheses
        FindingKind first;
        const char* firstText;
    };
    const Case cases[] = {
        {60, false, false, false, false, FindingKind::Good, "enough for T30"},
        {40, false, false, true, false, FindingKind::Check, "enough for T20, not for T30"},
        {30, false, true, true, false, FindingKind::Problem, "only EDT can be trusted"},
        {15, true, true, true, true, FindingKind::Problem, "too little for any reverberation time"},
    };
    // One panel serves all cases: opening a file replaces the results of the one before, so row
    // texts and findings belong to the current case.
    ImpulsePanel panel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.below);
        ASSERT_TRUE(open(panel, fixture(QStringLiteral("noisy-%1.wav").arg(c.below))));
        // Not written plainly: in parentheses, or "—" where the decay does not reach the fit's end.
        auto marked = [&](int row) {
            // A dash is accepted for the three decay times only. Clarity and definition can be
            // computed at whatever range, so there the number itself must appear in parentheses.
            const QString t = cell(panel, "All", row);
            return (t.startsWith('(') && t.endsWith(')')) || (row < 3 && t == QString(QChar(0x2014)));
        };
        EXPECT_EQ(marked(0), c.edt) << cell(panel, "All", 0).toStdString();
        EXPECT_EQ(marked(1), c.t20) << cell(panel, "All", 1).toStdString();
        EXPECT_EQ(marked(2), c.t30) << cell(panel, "All", 2).toStdString();
        for (int row : {3, 4, 5})
            EXPECT_EQ(marked(row), c.clarity) << row;
        // The dynamic range is written plainly in all four cases, even where it is the reason for
        // marking the other values.
        EXPECT_FALSE(marked(6));
        const ReportSection s = panel.reportSection();
        // The first finding is the general one about the impulse time, so the verdict on the
        // dynamic range is at index 1.
        ASSERT_GE(s.findings.size(), 2);
        EXPECT_EQ(s.findings[1].kind, c.first);
        EXPECT_TRUE(s.findings[1].text.contains(c.firstText)) << s.findings[1].text.toStdString();
        // The assessment card says the same first.
        EXPECT_TRUE(plainText(child<QLabel>(panel, "impAssessment")->text()).contains(c.firstText));
    }
}

// cellText() and averageText() need no panel and no file, so the limits of the table's rules can
// be set exactly in a record.
TEST(ImpulseResults, TableRulesForSyntheticRecords)
{
    struct Case {
        const char* what;
        BandDecay b;
        int row;
        const char* text;
    };
    BandDecay reliable = band(100, 200, 1.234, true);
    BandDecay unreliable = band(100, 200, 1.234, false);
    // Valid by its flag but with a time of 0: the dash must win over the flag.
    BandDecay none = band(100, 200, 0.0, true);
    // Negative and not valid: a dash again, not "(-0.50)".
    BandDecay negative = band(100, 200, -0.5, false);
    BandDecay wide = band(100, 200);
    wide.c50 = -2.46;
    // 25 dB is enough for C50 to be written plainly and 18 dB, in the copy below, is not. Both
    // hold the same -2.46, so the parentheses come from the range alone.
    wide.dynamicRange = 25.0;
    BandDecay narrow = wide;
    narrow.dynamicRange = 18.0;
    BandDecay d50 = band(100, 200);
    // D50 is stored as a fraction and shown in whole percent: 0.456 becomes "46".
    d50.d50 = 0.456;
    d50.dynamicRange = 52.7;
    BandDecay nearZero = wide;
    // Plain rounding to one decimal would give "-0.0"; the sign must not show.
    nearZero.c50 = -0.04;
    // A record as constructed, never filled in: no decay time, and clarity values of 0 that the
    // range of 0 puts in parentheses.
    const BandDecay unanalysed;
    const Case cases[] = {
        {"reliable T30", reliable, 2, "1.23"},
        {"unreliable T30", unreliable, 2, "(1.23)"},
        {"T30 of 0", none, 2, "\u2014"},
        {"negative and unreliable", negative, 2, "\u2014"},
        {"C50 with 25 dB", wide, 3, "-2.5"},
        {"C50 with 18 dB", narrow, 3, "(-2.5)"},
        {"C50 rounding to zero", nearZero, 3, "0.0"},
        {"D50", d50, 5, "46"},
        {"dynamic range", d50, 6, "53"},
        {"unanalysed EDT", unanalysed, 0, "\u2014"},
        {"unanalysed T20", unanalysed, 1, "\u2014"},
        {"unanalysed T30", unanalysed, 2, "\u2014"},
        {"unanalysed C50", unanalysed, 3, "(0.0)"},
        {"unanalysed C80", unanalysed, 4, "(0.0)"},
        {"unanalysed D50", unanalysed, 5, "(0)"},
        {"unanalysed range", unanalysed, 6, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImpulsePanel::cellText(c.b, c.row), QString::fromUtf8(c.text)) << c.what;

    // Averages of the values written plainly only.
    const BandDecay a = band(100, 200, 1.0, true), b = band(100, 200, 2.0, true), u = band(100, 200, 9.0, false);
    // (1.0 + 2.0) / 2 is 1.50; the unreliable 9.0 would have raised it to 4.00.
    EXPECT_EQ(ImpulsePanel::averageText({&a, &b, &u}, 2), "1.50");
    // With no value left to average the result is a dash, not 0 and not a value in parentheses.
    EXPECT_EQ(ImpulsePanel::averageText({&u, &u}, 2), QString(QChar(0x2014)));
    EXPECT_EQ(ImpulsePanel::averageText({&none}, 0), QString(QChar(0x2014)));
    BandDecay low = band(100, 200, 1.0, true, 10.0), high = band(100, 200, 1.0, true, 30.0);
    // (10 + 30) / 2 is 20.
    EXPECT_EQ(ImpulsePanel::averageText({&low, &high}, 6), "20"); // every range counts
    EXPECT_EQ(ImpulsePanel::averageText({&low, &high}, 3), "0.0");  // only the 30 dB one's C50
}

// Results taken at different rates can have different numbers of bands, so a band index of one
// result may not exist in another. matchingBand() looks for the same edges and falls back on the
// broadband values.
TEST(ImpulseResults, BandsOfSeveralResultsArePairedByTheirEdges)
{
    // The T30 values serve as labels: c / 1000 s in one result, c / 500 s in the other. The time
    // that comes back tells which record was chosen.
    zv::analysis::ImpulseAnalysis full, low;
    for (double c : {250.0, 500.0, 1000.0, 2000.0, 4000.0, 8000.0})
        full.bands.push_back(band(c / std::sqrt(2.0), c * std::sqrt(2.0), c / 1000.0));
    // A low-rate response: the top bands are left out, the others keep their edges.
    for (double c : {250.0, 500.0, 1000.0, 2000.0})
        low.bands.push_back(band(c / std::sqrt(2.0) * 1.01, c * std::sqrt(2.0) * 0.99, c / 500.0));
    // 7 s occurs in no band, so it shows that the fallback was taken.
    low.broadband = band(20, 20000, 7.0);
    EXPECT_EQ(ImpulsePanel::matchingBand(low, full.bands[3]).t30.seconds, 4.0);   // 2 kHz: found by its edges
    EXPECT_EQ(ImpulsePanel::matchingBand(low, full.bands[4]).t30.seconds, 7.0);   // 4 kHz: none, the broadband
    EXPECT_EQ(ImpulsePanel::matchingBand(low, band(600, 1500)).t30.seconds, 7.0); // no edges within 3 %
}

TEST(ImpulseResults, SummaryShowsSpeechIndexAndNamesLiterally)
{
    QTemporaryDir dir;
    ImpulsePanel panel;
    ASSERT_TRUE(open(panel, fixture("noisy-60.wav")));
    const QString summary = plainText(child<QLabel>(panel, "impSummary")->text());
    const auto& a = panel.results()[0].analysis;
    // The indices are checked against numbers here; the checks below only compare the shown text
    // with the analysis, rounded to the same decimals.
    EXPECT_NEAR(a.sti, 0.59, 0.02);
    EXPECT_NEAR(a.stipa, 0.59, 0.02);
    EXPECT_TRUE(summary.contains(QStringLiteral("STI %1").arg(a.sti, 0, 'f', 2))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("STIPA %1").arg(a.stipa, 0, 'f', 2)));
    EXPECT_TRUE(summary.contains(QStringLiteral("D/R %1 dB").arg(a.directToReverberant, 0, 'f', 1)));
    EXPECT_TRUE(summary.contains(QStringLiteral("T30 %1 s").arg(a.broadband.t30.seconds, 0, 'f', 2)));

    // Names as given, never as markup (a file name holds no slash).
    ASSERT_TRUE(open(panel, stereoDecay(dir, "<b>A&amp;B.wav", 0.6, 1.2)));
    // A file with two channels selects all mics by itself, and the summary then names both
    // results.
    ASSERT_TRUE(panel.isAllMicsSelected());
    const QString all = plainText(child<QLabel>(panel, "impSummary")->text());
    // The file's name holds a tag and an entity. Put into the label unescaped, the tag would
    // vanish and "&amp;" would shrink to "&" in plainText(), so the full name is found only if it
    // was escaped.
    EXPECT_TRUE(all.contains("<b>A&amp;B (channel 1) T30")) << all.toStdString();
    EXPECT_TRUE(all.contains("<b>A&amp;B (channel 2) T30"));
    const QString card = plainText(child<QLabel>(panel, "impAssessment")->text());
    EXPECT_TRUE(card.contains("<b>A&amp;B (channel 2)")) << card.toStdString();
    auto* results = child<QComboBox>(panel, "impResult");
    // Index -1 is a chooser with nothing selected. The summary must cope with that even though the
    // panel still holds two results.
    results->setCurrentIndex(-1);
    EXPECT_EQ(plainText(child<QLabel>(panel, "impSummary")->text()), "No result yet");
}

TEST(ImpulseResults, GraphRangesAndSliceLengths)
{
    // Pairs of noise level and lower end of the graph. The end stays between -100 and -60 dB:
    // noise at -130 stops at -100, and noise at -35 or -5 still gives -60. Noise at -72 gives -90,
    // which leaves room under the noise line.
    const std::pair<double, double> floors[] = {{-72, -90}, {-35, -60}, {-130, -100}, {-5, -60}};
    for (const auto& [noise, floor] : floors)
        EXPECT_EQ(ImpulsePanel::decayFloorDb(noise), floor) << noise;

    struct Slice {
        double t30, edt, ms;
    };
    // A T30 of 1.8 s gives slices of an eighth of it, 225 ms. An eighth of 5.0 s would be 625 ms,
    // but 300 ms is the longest. With no T30 and an EDT of 0.1 s the slice is 25 ms.
    for (const Slice& s : {Slice{1.8, 1.0, 225}, Slice{5.0, 4.0, 300}, Slice{0.0, 0.1, 25}}) {
        BandDecay b;
        b.t30.seconds = s.t30;
        b.edt.seconds = s.edt;
        EXPECT_EQ(std::lround(ImpulsePanel::sliceSeconds(b) * 1000.0), s.ms) << s.t30;
    }

    // The background-noise line on the energy curve's scale: a sharp direct
    // sound makes the strongest 10 ms block 9.6 dB weaker than its 1 ms peak.
    BandDecay sharp;
    sharp.curve.noiseDb = -50.0;
    sharp.curve.energyDb.assign(30, -20.0f);
    // One value at 0 dB and nine at -20 dB make the strongest block: (1 + 9 * 0.01) / 10 = 0.109,
    // or -9.6 dB. The noise line thus moves from -50 to about -59.6 dB.
    sharp.curve.energyDb[0] = 0.0f;
    EXPECT_NEAR(ImpulsePanel::noiseOnEnergyScale(sharp), -50.0 + 10.0 * std::log10(0.109), 1e-6);
    BandDecay tooShort;
    tooShort.curve.noiseDb = -40.0;
    // Five values don't fill a block of ten, so no correction can be found and the noise level
    // comes back unchanged.
    tooShort.curve.energyDb.assign(5, 0.0f);
    EXPECT_EQ(ImpulsePanel::noiseOnEnergyScale(tooShort), -40.0);
}

TEST(ImpulseResults, TheNoiseLineMeetsTheFloorOfTheEnergyCurve)
{
    ImpulsePanel panel;
    ASSERT_TRUE(open(panel, fixture("noisy-40.wav")));
    const BandDecay& b = panel.results()[0].analysis.broadband;
    // The energy curve's floor: its mean power over the last second.
    const auto& e = b.curve.energyDb;
    // The loop below starts 1000 values before the end. The sizes are unsigned, so a shorter curve
    // would wrap round to a huge index.
    ASSERT_GT(e.size(), 2000u);
    // The mean is taken over powers, not decibels; averaging the levels would put the floor of a
    // noisy curve too low.
    double sum = 0;
    for (std::size_t k = e.size() - 1000; k < e.size(); ++k)
        sum += std::pow(10.0, e[k] / 10.0);
    const double floorDb = 10.0 * std::log10(sum / 1000.0);
    EXPECT_NEAR(ImpulsePanel::noiseOnEnergyScale(b), floorDb, 1.5);
    auto* graph = child<TimeGraph>(panel, "impTimeGraph");
    child<QComboBox>(panel, "impView")->setCurrentIndex(0);
    // The axis must be derived from the shifted noise level, not from the raw one, or the line
    // could fall outside the graph.
    EXPECT_EQ(graph->yLow(), ImpulsePanel::decayFloorDb(ImpulsePanel::noiseOnEnergyScale(b)));
    EXPECT_EQ(graph->yHigh(), 5.0);
}

TEST(ImpulseResults, AllMicsInTheWaterfallDrawAndNameTheFirstResult)
{
    QTemporaryDir dir;
    ImpulsePanel panel;
    ASSERT_TRUE(open(panel, stereoDecay(dir, "Pair.wav", 0.6, 1.2)));
    ASSERT_TRUE(panel.isAllMicsSelected());
    auto* view = child<QComboBox>(panel, "impView");
    view->setCurrentIndex(2);
    auto* waterfall = child<WaterfallView>(panel, "impWaterfall");
    const auto& first = panel.results()[0];
    const long ms = std::lround(ImpulsePanel::sliceSeconds(first.analysis.broadband) * 1000.0);
    EXPECT_EQ(waterfall->title(), QStringLiteral("Waterfall (dB, slices of %1 ms): Pair (channel 1)").arg(ms));
    EXPECT_TRUE(waterfall->drawable());
    // The waterfall holds the slices of one result, even with two selected.
    EXPECT_EQ(waterfall->data().levels.size(), 12u);
    EXPECT_EQ(waterfall->sliceColor(0.25).rgb(), first.color.rgb());
    // The band chooser has no effect on the waterfall and is disabled there; going back to the
    // decay view must enable it again.
    EXPECT_FALSE(child<QComboBox>(panel, "impBand")->isEnabled());
    view->setCurrentIndex(0);
    EXPECT_TRUE(child<QComboBox>(panel, "impBand")->isEnabled());
}

TEST(ImpulseResults, ReportSectionOfOneAndTwoResults)
{
    // The panel takes its choices from the settings. Clearing them gives the defaults that the
    // expected lines below spell out, whatever ran before.
    QSettings().remove("impulse");
    QTemporaryDir dir;
    ImpulsePanel panel;
    panel.resize(1000, 700);
    auto* results = child<QComboBox>(panel, "impResult");
    auto* view = child<QComboBox>(panel, "impView");
    auto* bandBox = child<QComboBox>(panel, "impBand");

    ReportSection empty = panel.reportSection();
    EXPECT_EQ(empty.kind, ReportKind::Impulse);
    EXPECT_EQ(empty.title, "Impulse response");
    EXPECT_EQ(empty.lines, QStringList({QStringLiteral("Signal: Sweep · Length: 5 s · Decay time: 2 s"), "Bands: Octave"}));
    EXPECT_TRUE(empty.findings.isEmpty() && empty.tables.isEmpty() && empty.notes.isEmpty());

    ASSERT_TRUE(open(panel, fixture("noisy-40.wav")));
    view->setCurrentIndex(1);
    bandBox->setCurrentIndex(3);
    // The spies are set up after the test's own changes, so they count only what reportSection()
    // does. It draws all three views, yet must leave the user's view, band and result alone
    // without a single change signal.
    QSignalSpy resultSpy(results, &QComboBox::currentIndexChanged);
    QSignalSpy viewSpy(view, &QComboBox::currentIndexChanged);
    QSignalSpy bandSpy(bandBox, &QComboBox::currentIndexChanged);
    // The "All" column is read before the report is made, to be compared with the report's table
    // and the PDF's text.
    const QStringList shownBefore = [&] {
        QStringList t;
        for (int r = 0; r < 7; ++r)
            t << cell(panel, "All", r);
        return t;
    }();
    ReportSection one = panel.reportSection();
    EXPECT_EQ(resultSpy.count() + viewSpy.count() + bandSpy.count(), 0);
    EXPECT_EQ(results->currentIndex(), 0);
    EXPECT_EQ(view->currentIndex(), 1);
    EXPECT_EQ(bandBox->currentIndex(), 3);
    EXPECT_EQ(child<TimeGraph>(panel, "impTimeGraph")->isVisible(), panel.isVisible());

    ASSERT_GE(one.findings.size(), 2);
    EXPECT_EQ(one.findings[0].text, AssessmentText::impulseTime().text);
    for (const Finding& f : one.findings)
        EXPECT_NE(f.kind, FindingKind::Heading);
    ASSERT_EQ(one.pictures.size(), 3);
    const char* views[] = {"Decay", "Waveform", "Waterfall"};
    for (int v = 0; v < 3; ++v) {
        EXPECT_EQ(one.pictures[v].title, QStringLiteral("noisy-40: %1").arg(views[v]));
        // The pictures have a fixed size that doesn't follow the panel's 1000 by 700.
        EXPECT_EQ(one.pictures[v].image.size(), QSize(1400, 560));
    }
    // Different images show that the view was really changed between the pictures, not just the
    // title.
    EXPECT_NE(one.pictures[0].image, one.pictures[1].image);
    EXPECT_NE(one.pictures[1].image, one.pictures[2].image);
    ASSERT_EQ(one.tables.size(), 3);
    EXPECT_EQ(one.tables[0].title, "noisy-40: overall values");
    EXPECT_EQ(one.tables[0].rows[1], QStringList({"Source", "noisy-40.wav"}));
    EXPECT_EQ(one.tables[0].rows[2], QStringList({"Sample rate (Hz)", "48000"}));
    EXPECT_EQ(one.tables[0].rows[3], QStringList({"Length (s)", "3.00"}));
    EXPECT_EQ(one.tables[1].title, "noisy-40: values per band");
    EXPECT_EQ(one.tables[1].rows[0].first(), QString());
    EXPECT_EQ(one.tables[1].rows[0].last(), "All");
    EXPECT_EQ(one.tables[1].rows[0].size(), 10); // eight octaves and "All"
    // Row 0 of the report's table holds the headers, so table row r is found at r + 1.
    for (int r = 0; r < 7; ++r) {
        EXPECT_EQ(one.tables[1].rows[r + 1].first(), ImpulsePanel::rowLabel(r));
        EXPECT_EQ(one.tables[1].rows[r + 1].last(), shownBefore[r]);
    }
    EXPECT_TRUE(one.tables[1].rows[3].last().startsWith('(')); // T30 above 40 dB of noise
    EXPECT_EQ(one.tables[2].title, "noisy-40: modulation transfer index per octave band (STI)");
    EXPECT_EQ(one.tables[2].rows[0], QStringList({"", "125 Hz", "250 Hz", "500 Hz", "1k Hz", "2k Hz", "4k Hz", "8k Hz"}));
    EXPECT_EQ(one.tables[2].rows[1].size(), 8);
    EXPECT_EQ(one.notes.size(), 1);

    // Through the PDF writer: the table as on screen.
    ReportDocument doc;
    doc.title = "Report";
    doc.sections << one;
    const QString pdf = dir.filePath("report.pdf");
    QString error;
    ASSERT_TRUE(Report::writePdf(pdf, doc, &error)) << error.toStdString();
    // -layout keeps the table's cells in their places on the line, and the final "-" sends the
    // text to standard output, where shell() picks it up.
    const std::string text = shell("pdftotext -layout '" + pdf.toStdString() + "' -");
    EXPECT_NE(text.find("noisy-40: values per band"), std::string::npos) << text;
    EXPECT_NE(text.find(shownBefore[2].toStdString()), std::string::npos) << shownBefore[2].toStdString();

    // Two results at 16 kHz: no speech index, so no MTI table; a heading per result.
    {
        std::vector<std::vector<float>> ch;
        double rate = 0;
        ASSERT_TRUE(wav::read(stereoDecay(dir, "Two.wav", 0.5, 1.0), &ch, &rate, nullptr));
        using namespace zv::test;
        QByteArray data;
        // Every third frame of the 48 kHz file is kept and written as 16 kHz: 96000 frames become
        // 32000, still two seconds, so the decay times are unchanged.
        for (std::size_t i = 0; i < ch[0].size(); i += 3)
            for (int k = 0; k < 2; ++k)
                data.append(reinterpret_cast<const char*>(&ch[std::size_t(k)][i]), 4);
        ASSERT_TRUE(writeBytes(dir.filePath("Low.wav"), riff(chunk("fmt ", fmtData(3, 2, 16000, 32)) + chunk("data", data))));
    }
    ASSERT_TRUE(open(panel, dir.filePath("Low.wav")));
    ASSERT_EQ(panel.results().size(), 2u);
    ReportSection two = panel.reportSection();
    EXPECT_TRUE(panel.isAllMicsSelected());
    // Three views for each of the two results, then the comparison of all mics as the seventh.
    ASSERT_EQ(two.pictures.size(), 7);
    EXPECT_EQ(two.pictures.last().title, "All mics: decay curves");
    EXPECT_NE(two.pictures[0].image, two.pictures[6].image);
    QStringList headings;
    for (const Finding& f : two.findings)
        if (f.kind == FindingKind::Heading)
            headings << f.text;
    EXPECT_EQ(headings, QStringList({"Low (channel 1)", "Low (channel 2)"}));
    EXPECT_EQ(two.findings[0].text, AssessmentText::impulseTime().text);
    ASSERT_EQ(two.tables.size(), 5); // overall and per band of each, then the comparison
    EXPECT_EQ(two.tables[4].title, "All mics compared (all frequencies)");
    EXPECT_EQ(two.tables[4].rows[0], QStringList({"", "Low (channel 1)", "Low (channel 2)", "Average"}));
    EXPECT_EQ(two.tables[0].rows[4].last(), QString(QChar(0x2014))); // no STI at 16 kHz

    // Own bands are named in the second line.
    QSettings().setValue("impulse/customBands", "100-400, 400-1.6k, 1.6k-6.4k");
    // Together with the band list above, a fraction of 0 selects the user's own bands. Both are
    // stored before the new panel is built.
    QSettings().setValue("impulse/fraction", 0);
    ImpulsePanel own;
    ASSERT_TRUE(open(own, fixture("decay-0.5.wav")));
    ReportSection ownSection = own.reportSection();
    EXPECT_EQ(ownSection.lines[1], "Bands: 100-400, 400-1.6k, 1.6k-6.4k");
    // The headers show the bands with an en dash and the unit, whereas the line of settings
    // repeats them as typed.
    EXPECT_EQ(ownSection.tables[1].rows[0],
              QStringList({"", QStringLiteral("100–400 Hz"), QStringLiteral("400–1.6k Hz"), QStringLiteral("1.6k–6.4k Hz"), "All"}));

    // While calculating: the title and the lines only.
    ASSERT_TRUE(own.openWavFile(fixture("decay-3.wav")));
    // openWavFile() is called directly above because open() would wait for the end. The result of
    // the file opened before must not appear in the report while the new one is calculated.
    ASSERT_EQ(own.state(), ImpulsePanel::Calculating);
    ReportSection busy = own.reportSection();
    EXPECT_EQ(busy.lines.size(), 2);
    EXPECT_TRUE(busy.findings.isEmpty() && busy.pictures.isEmpty() && busy.tables.isEmpty() && busy.notes.isEmpty());
    // The calculation is left to finish before the panel goes out of scope and the settings are
    // cleared for the tests that follow.
    ASSERT_TRUE(zv::test::waitIdle(own));
    QSettings().remove("impulse");
}

TEST(ImpulseResults, TheMicFormFollowsTheBandChooserAndClicksChooseBandsOnlyPerBand)
{
    QSettings().remove("impulse");
    QTemporaryDir dir;
    ImpulsePanel panel;
    ASSERT_TRUE(open(panel, stereoDecay(dir, "Pair.wav", 0.6, 1.2)));
    ASSERT_TRUE(panel.isAllMicsSelected());
    auto* table = child<QTableWidget>(panel, "impValues");
    auto* bandBox = child<QComboBox>(panel, "impBand");
    const auto& results = panel.results();
    // One entry per band, then "All frequencies" as the last, which is why count() - 1 chooses the
    // broadband values further down.
    ASSERT_EQ(bandBox->count(), int(results[0].analysis.bands.size()) + 1);
    EXPECT_EQ(bandBox->currentText(), "All frequencies");
    auto column = [&](int c) {
        QStringList t;
        for (int r = 0; r < 7; ++r)
            t << table->item(r, c)->text();
        return t;
    };
    auto expected = [&](const BandDecay& b) {
        QStringList t;
        for (int r = 0; r < 7; ++r)
            t << ImpulsePanel::cellText(b, r);
        return t;
    };
    // In the mic form the columns are the two results and their average; in the band form they are
    // the bands and "All".
    EXPECT_EQ(table->columnCount(), 3);
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), "Average");
    bandBox->setCurrentIndex(4); // 1 kHz
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ(column(c), expected(results[std::size_t(c)].analysis.bands[4])) << c;
    EXPECT_EQ(table->item(0, 1)->foreground().color(), results[1].color);
    EXPECT_EQ(table->item(6, 2)->text(), ImpulsePanel::averageText({&results[0].analysis.bands[4], &results[1].analysis.bands[4]}, 6));
    EXPECT_EQ(table->item(6, 2)->font().weight(), QFont::Bold);
    bandBox->setCurrentIndex(bandBox->count() - 1);
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ(column(c), expected(results[std::size_t(c)].analysis.broadband)) << c;
    // In the mic form a click on a header chooses nothing.
    emit table->horizontalHeader()->sectionClicked(0);
    // The last entry was chosen above, so a click wrongly taken for a band would show here as
    // index 0.
    EXPECT_EQ(bandBox->currentIndex(), bandBox->count() - 1);

    // In the band form the third column's header chooses the third band.
    child<QComboBox>(panel, "impResult")->setCurrentIndex(0);
    EXPECT_EQ(child<QLabel>(panel, "impTableTitle")->text(), "Values per band");
    EXPECT_EQ(table->horizontalHeaderItem(table->columnCount() - 1)->text(), "All");
    // Emitting the header's signal stands in for a mouse click, so the panel needn't be shown.
    // Column 2 maps straight to band 2, the third one.
    emit table->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(bandBox->currentIndex(), 2);
    EXPECT_EQ(bandBox->currentText(), ImpulsePanel::bandLabel(results[0].analysis.bands[2], false));
    auto* graph = child<TimeGraph>(panel, "impTimeGraph");
    child<QComboBox>(panel, "impView")->setCurrentIndex(0);
    EXPECT_EQ(graph->yHigh(), 5.0);
}
