// What the sound level screen hands outside, from known sines fed to the real
// screen: the snapshot readings, the report section (lines, findings, tables,
// pictures, band tables against numpy) and the web state read back with
// Python's json; and the signal for a log the screen ended by itself.
#include "app/shell/theme.h"
#include "app/snapshots/assessment_text.h"
#include "app/soundlevel/spl_log_file.h"
#include "audio/audio_engine.h"
#include "audio/signal_generator.h"
#include "audio/test_engine_jack.h"
#include "support/pyref.h"
#include "spl_screen_support.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <numbers>
#include <thread>
#include <utility>
#include <vector>

using namespace zv::app;
using namespace zv::test;

namespace {

// Stands in the expected values for a meter that has nothing to show. NaN compares unequal to
// itself, so the checks ask std::isnan instead of comparing.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A sine of this amplitude reads -10.0 dB on the meters (a full-scale sine is 0 dB).
const double kTen = std::pow(10.0, -0.5);

// Per channel a sum of sines (Hz, amplitude), continuous across calls, fed at 48 kHz.
class ToneFeeder {
public:
    using Tones = std::vector<std::pair<double, double>>;
    // One tone list per channel. The length of the outer vector is the channel count of the
    // interleaved buffer and has to match the count given to the panel.
    explicit ToneFeeder(std::vector<Tones> channels)
        : tones(std::move(channels)) {}
    // Feeds `count` blocks of 4800 frames, which is 0.1 s each at 48 kHz, so blocks(p, 30) is
    // three seconds of sound. No real time passes: the panel sees the time only as a number of
    // frames.
    void blocks(SplPanel& panel, int count)
    {
        // The channel count is read anew on each call, but the tone lists inside may change
        // between calls. That is how the tests switch a channel to silence or overload it for one
        // block.
        const std::size_t c = tones.size(), frames = 4800;
        buffer.resize(frames * c);
        for (int b = 0; b < count; ++b) {
            // The running frame number advances here and is not reset per block. A sine therefore
            // goes on in phase across blocks and calls; a restart would add clicks that disturb
            // peaks and band levels.
            for (std::size_t f = 0; f < frames; ++f, ++at)
                for (std::size_t k = 0; k < c; ++k) {
                    // Starts from zero, so a channel with an empty tone list gets exact digital
                    // silence.
                    double v = 0;
                    for (const auto& [hz, a] : tones[k])
                        v += a * std::sin(2.0 * std::numbers::pi * hz * double(at) / 48000.0);
                    // Interleaved order: with two channels, channel 1 of frame 3 lands at index 3
                    // * 2 + 1 = 7. The sum is kept in double and narrowed to float once, here.
                    buffer[f * c + k] = float(v);
                }
            // The length is given in frames, not in samples; the buffer holds c times as many
            // values.
            panel.feed(buffer.data(), frames);
        }
    }
    // Public on purpose of use: the tests edit amplitudes and clear lists between calls to
    // blocks().
    std::vector<Tones> tones;
    // Frames fed since construction, shared by the channels, so tones of equal frequency have the
    // same phase on every channel.
    std::uint64_t at = 0;
    std::vector<float> buffer;
};

// The same 1 kHz sine of `amplitude` on every channel.
ToneFeeder sines(int channels, double amplitude)
{
    // The vector holds `channels` copies of a list with a single tone; the inner braces are one
    // (Hz, amplitude) pair inside a list.
    return ToneFeeder(std::vector<ToneFeeder::Tones>(std::size_t(channels), {{1000.0, amplitude}}));
}

// Builds a screen with the given meters. They go in through the settings, in the stored text form,
// so the reading of that form is exercised as well. The caller owns the panel.
std::unique_ptr<SplPanel> panelWith(const QStringList& meters, const QList<ChannelInfo>& inputs)
{
    // Clearing comes first, then the meters are stored, then the panel is built. In another order
    // the panel could find meters or options left by an earlier test.
    clearSplSettings();
    QSettings().setValue(QStringLiteral("spl/meters"), meters);
    auto p = std::make_unique<SplPanel>();
    p->resize(900, 600);
    // At least one channel is declared even for an empty input list, because the feeder needs one
    // to make frames. The explicit qsizetype matches the type of QList::size(), without which
    // std::max would not compile.
    p->setChannels(inputs, 48000, int(std::max<qsizetype>(1, inputs.size())));
    return p;
}

// Returns a pointer into the section's own table list, or nullptr when no title matches. The
// section has to outlive the pointer and must not be changed while it is in use.
const ReportTable* tableTitled(const ReportSection& s, const QString& title)
{
    for (const ReportTable& t : s.tables)
        if (t.title == title)
            return &t;
    return nullptr;
}

// Keeps the order of the tables, so one comparison checks presence, absence and order together.
QStringList titles(const QList<ReportTable>& tables)
{
    QStringList out;
    for (const ReportTable& t : tables)
        out << t.title;
    return out;
}

// Turns the kinds of the findings into a short word, such as "HPI", so that their number and order
// are compared in one step.
QString kinds(const QList<Finding>& findings)
{
    // The enum value is used directly as an index into the letters. Their order has to follow the
    // enum, and a new kind needs a letter here, or the index runs past the text.
    QString out;
    for (const Finding& f : findings)
        out += QLatin1Char("HGCPI"[int(f.kind)]);
    return out;
}

} // namespace

// The edge cases of the three consumers, each fed to a real screen.
TEST(SplReport, ReadingsSectionAndStateAcrossCases)
{
    // One row of the table: what to set up, what to feed, and what the three outputs must say
    // afterwards. The keys, values and overload lists run in parallel, one entry per meter that
    // has a reading.
    struct Case {
        const char* name;
        QList<ChannelInfo> inputs;
        QStringList meters; // stored form "input,quantity,weighting,window,large"
        // Feeds the sound and works the controls. The panel is new for each case, so nothing
        // carries over from the row before.
        std::function<void(SplPanel&, ToneFeeder&)> run;
        QString elapsed;
        QStringList lines;
        QString findingKinds;          // after the time finding: H heading, C check, P problem, I info
        QStringList keys;              // snapshot keys, the web's entries in the same order
        std::vector<double> values;    // dB, ±0.05; NaN: none
        QString unit;                  // of every reading
        std::vector<bool> overload;    // web
        QList<QStringList> meterRows;  // "Meters on the screen" without its header; empty: no table
        QStringList pictures;
        QStringList bandTitles;        // empty: no band tables
    };
    const QString overloadNone = QStringLiteral("Overload: none");
    // The times in the rows are shorter than what is fed. The first five blocks are not counted,
    // so 30 blocks give 25 counted ones, 2.5 s, which is shown cut down to 0:00:02.
    auto measuring = [](const char* t) { return QStringLiteral("Measuring time: %1 (since the last reset)").arg(QLatin1String(t)); };
    const QStringList threePictures{QStringLiteral("Long trend"), QStringLiteral("Level over time"), QStringLiteral("Band levels")};
    // Three seconds of the normal tone, one block of overload, then `after` blocks of the normal
    // tone again. The rows use 40 and 20, which put the overload 4 s and 2 s back, on either side
    // of the 3 s limit. With 71 blocks fed, 66 count: 6.6 s, shown as 0:00:06.
    auto clip = [](SplPanel& p, ToneFeeder& f, int after) {
        f.blocks(p, 30);
        const double a = f.tones[0][0].second;
        // An amplitude of 1.2 goes beyond full scale, which is 1.0, and so overloads the input for
        // 0.1 s.
        f.tones[0][0].second = 1.2;
        f.blocks(p, 1);
        // Back to the old amplitude, so that the Fast level has returned to -10.0 by the time it
        // is read; the expected value then does not depend on the overload.
        f.tones[0][0].second = a;
        f.blocks(p, after);
    };
    // The two band tables come as a pair, octaves before thirds, differing only in the weighting
    // and the unit in the title.
    auto bandTitles = [](const char* w, const char* unit) {
        return QStringList{QStringLiteral("Octave band levels, %1-weighted (%2)").arg(QLatin1String(w), QLatin1String(unit)),
                           QStringLiteral("1/3 octave band levels, %1-weighted (%2)").arg(QLatin1String(w), QLatin1String(unit))};
    };
    // The levels follow from the tone: -10.0 dB uncalibrated, and -10 + 120 = 110.0 with a
    // calibration of 120 dB. The peak of a sine lies 3.01 dB above its level, hence 113.01 for
    // Zpeak, printed as 113.0 in the report.
    const Case cases[] = {
        {"no measurement mic, no meters", {referenceInput(0)}, {}, [](SplPanel& p, ToneFeeder& f) { f.blocks(p, 30); },
         QString(), {measuring("0:00:00"), overloadNone}, QString(), {}, {}, QString(), {}, {},
         {QStringLiteral("Level over time"), QStringLiteral("Band levels")}, {}},
        {"a meter whose input is missing", {micInput(0, QStringLiteral("FOH"))},
         {QStringLiteral("0,0,0,0,0"), QStringLiteral("3,0,0,0,0")}, [](SplPanel& p, ToneFeeder& f) { f.blocks(p, 30); },
         QStringLiteral("0:00:02"),
         {measuring("0:00:02"), overloadNone, QStringLiteral("FOH: dBFS (SPL not calibrated)")}, QStringLiteral("HI"),
         {QStringLiteral("FOH|ZF")}, {-10.0}, QStringLiteral("dBFS"), {false},
         {{QStringLiteral("FOH"), QStringLiteral("Z-weighted · Fast"), QStringLiteral("-10.0")},
          {QStringLiteral("Input 4"), QStringLiteral("Z-weighted · Fast"), QStringLiteral("—")}},
         threePictures, bandTitles("A", "dBFS")},
        {"calibrated at 120 dB", {micInput(0, QStringLiteral("FOH"), 120.0)},
         {QStringLiteral("0,0,0,0,1"), QStringLiteral("0,3,0,0,0"), QStringLiteral("0,2,0,0,0")},
         [](SplPanel& p, ToneFeeder& f) { f.blocks(p, 30); }, QStringLiteral("0:00:02"),
         {measuring("0:00:02"), overloadNone, QStringLiteral("FOH: dB SPL (calibration 120.00 dB at 0 dBFS)")},
         QStringLiteral("HIC"), {QStringLiteral("FOH|ZF"), QStringLiteral("FOH|Zeq"), QStringLiteral("FOH|Zpeak")},
         {110.0, 110.0, 113.01}, QStringLiteral("dB SPL"), {false, false, false},
         {{QStringLiteral("FOH"), QStringLiteral("Z-weighted · Fast"), QStringLiteral("110.0")},
          {QStringLiteral("FOH"), QStringLiteral("Z-weighted · Leq · Since the start"), QStringLiteral("110.0")},
          {QStringLiteral("FOH"), QStringLiteral("Z-weighted · Peak (highest)"), QStringLiteral("113.0")}},
         threePictures, bandTitles("A", "dB SPL")},
        {"two meters on one uncalibrated input", {micInput(0, QStringLiteral("Stage"))},
         {QStringLiteral("0,0,0,0,0"), QStringLiteral("0,3,0,60,0")}, [](SplPanel& p, ToneFeeder& f) { f.blocks(p, 30); },
         QStringLiteral("0:00:02"), {measuring("0:00:02"), overloadNone, QStringLiteral("Stage: dBFS (SPL not calibrated)")},
         QStringLiteral("HI"), {QStringLiteral("Stage|ZF"), QStringLiteral("Stage|Zeq,1 min")}, {-10.0, -10.0},
         QStringLiteral("dBFS"), {false, false},
         {{QStringLiteral("Stage"), QStringLiteral("Z-weighted · Fast"), QStringLiteral("-10.0")},
          {QStringLiteral("Stage"), QStringLiteral("Z-weighted · Leq · Last 1 min"), QStringLiteral("-10.0")}},
         threePictures, bandTitles("A", "dBFS")},
        {"while a log is recorded", {micInput(0, QStringLiteral("FOH"))}, {QStringLiteral("0,0,0,0,0")},
         [](SplPanel& p, ToneFeeder& f) {
             // A 10 s interval is longer than the 2 s fed after the start, so the log is still
             // inside its first interval when the report is made. The interval is quoted in the
             // expected line.
             choose(p.logIntervalCombo, 10);
             f.blocks(p, 10);
             // An ASSERT inside a lambda leaves only the lambda. If the log does not start, the
             // case goes on and its checks fail too.
             ASSERT_TRUE(p.startLog());
             f.blocks(p, 20);
         },
         QStringLiteral("0:00:02"),
         {measuring("0:00:02"), overloadNone, QStringLiteral("A sound level log is being recorded (interval 10 s)."),
          QStringLiteral("FOH: dBFS (SPL not calibrated)")},
         QStringLiteral("HI"), {QStringLiteral("FOH|ZF")}, {-10.0}, QStringLiteral("dBFS"), {false},
         {{QStringLiteral("FOH"), QStringLiteral("Z-weighted · Fast"), QStringLiteral("-10.0")}}, threePictures,
         bandTitles("A", "dBFS")},
        {"an overload more than 3 s back", {micInput(0, QStringLiteral("FOH"))}, {QStringLiteral("0,0,0,0,0")},
         [clip](SplPanel& p, ToneFeeder& f) { clip(p, f, 40); }, QStringLiteral("0:00:06"),
         {measuring("0:00:06"), QStringLiteral("Overload during this measurement: FOH"), QStringLiteral("FOH: dBFS (SPL not calibrated)")},
         QStringLiteral("HPI"), {QStringLiteral("FOH|ZF")}, {-10.0}, QStringLiteral("dBFS"), {false},
         {{QStringLiteral("FOH"), QStringLiteral("Z-weighted · Fast"), QStringLiteral("-10.0")}}, threePictures,
         bandTitles("A", "dBFS")},
        {"an overload within 3 s", {micInput(0, QStringLiteral("FOH"))}, {QStringLiteral("0,0,0,0,0")},
         [clip](SplPanel& p, ToneFeeder& f) { clip(p, f, 20); }, QStringLiteral("0:00:04"),
         {measuring("0:00:04"), QStringLiteral("Overload during this measurement: FOH"), QStringLiteral("FOH: dBFS (SPL not calibrated)")},
         QStringLiteral("HPI"), {QStringLiteral("FOH|ZF")}, {-10.0}, QStringLiteral("dBFS"), {true},
         {{QStringLiteral("FOH"), QStringLiteral("Z-weighted · Fast"), QStringLiteral("-10.0")}}, threePictures,
         bandTitles("A", "dBFS")},
        {"after a reset", {micInput(0, QStringLiteral("FOH"))}, {QStringLiteral("0,0,0,0,0"), QStringLiteral("0,5,0,0,0")},
         [clip](SplPanel& p, ToneFeeder& f) {
             clip(p, f, 20);
             // No block follows the reset, which shows what survives it. The Fast level keeps its
             // -10.0 and the web still flags the recent overload, while the minimum is empty and
             // the report's overload line starts again at none.
             p.resetButton->click();
         },
         QStringLiteral("0:00:00"), {measuring("0:00:00"), overloadNone, QStringLiteral("FOH: dBFS (SPL not calibrated)")},
         QStringLiteral("HI"), {QStringLiteral("FOH|ZF"), QStringLiteral("FOH|ZFmin")}, {-10.0, kNaN}, QStringLiteral("dBFS"),
         {true, true},
         {{QStringLiteral("FOH"), QStringLiteral("Z-weighted · Fast"), QStringLiteral("-10.0")},
          {QStringLiteral("FOH"), QStringLiteral("Z-weighted · Minimum (Fast)"), QStringLiteral("—")}},
         threePictures, {}}, // the band averages restart too: no band tables until new frames
        {"bands at the graphs' weighting, dB SPL only when all are calibrated",
         {micInput(0, QStringLiteral("A1"), 120.0), micInput(1, QStringLiteral("B2"))}, {QStringLiteral("1,3,0,0,0")},
         [](SplPanel& p, ToneFeeder& f) {
             // Sets the graphs to C while the meter stays at Z. The band titles must follow the
             // graphs, not the meter.
             choose(p.graphWeightingCombo, 2);
             f.blocks(p, 30);
         },
         QStringLiteral("0:00:02"),
         {measuring("0:00:02"), overloadNone, QStringLiteral("A1: dB SPL (calibration 120.00 dB at 0 dBFS)"),
          QStringLiteral("B2: dBFS (SPL not calibrated)")},
         QStringLiteral("HICHI"), {QStringLiteral("B2|Zeq")}, {-10.0}, QStringLiteral("dBFS"), {false},
         {{QStringLiteral("B2"), QStringLiteral("Z-weighted · Leq · Since the start"), QStringLiteral("-10.0")}},
         threePictures, bandTitles("C", "dBFS")},
    };

    // One case writes a log to disk. Clearing before the loop also removes what a run that stopped
    // early may have left behind.
    QDir(splLogFolder()).removeRecursively();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = panelWith(c.meters, c.inputs);
        // The same channel count as in panelWith. feed() is told the number of frames but not of
        // channels, so a mismatch would make the panel read the interleaved buffer wrongly.
        ToneFeeder f = sines(int(std::max<qsizetype>(1, c.inputs.size())), kTen);
        c.run(*p, f);

        // All three outputs are taken one after the other with nothing fed in between, so they
        // describe the same moment and can be held against the same expectations.
        const QList<SplReading> readings = p->snapshotReadings();
        const QJsonObject state = p->remoteState();
        const ReportSection s = p->reportSection();

        // Snapshot readings and web entries: the same meters in tile order.
        const QJsonArray web = state.value(QStringLiteral("meters")).toArray();
        // Has to be an ASSERT, since the loop below indexes the expected lists by these sizes. A
        // meter whose input is missing has no entry here, though the report still lists it as
        // "Input 4" (index 3, counted from one).
        ASSERT_EQ(readings.size(), c.keys.size());
        ASSERT_EQ(web.size(), c.keys.size());
        EXPECT_EQ(state.value(QStringLiteral("elapsed")).toString(), c.elapsed);
        // QJsonObject gives its keys in sorted order, so this comparison also proves that there is
        // nothing else in the object.
        EXPECT_EQ(state.keys(), (QStringList{QStringLiteral("elapsed"), QStringLiteral("meters")}));
        for (int i = 0; i < readings.size(); ++i) {
            const SplReading& r = readings[i];
            // Splits "Stage|Zeq,1 min" into the name "Stage" and the symbol "Zeq,1 min". The label
            // is then built from the same parts, with two spaces and an L in front of the symbol.
            const QString name = c.keys[i].section(QLatin1Char('|'), 0, 0), symbol = c.keys[i].section(QLatin1Char('|'), 1);
            EXPECT_EQ(r.key, c.keys[i]);
            EXPECT_EQ(r.label, name + QStringLiteral("  L") + symbol);
            EXPECT_EQ(r.unit, c.unit);
            const QJsonObject w = web[i].toObject();
            EXPECT_EQ(w.value(QStringLiteral("input")).toString(), name);
            EXPECT_EQ(w.value(QStringLiteral("index")).toString(), symbol);
            EXPECT_EQ(w.value(QStringLiteral("unit")).toString(), c.unit);
            // The note appears exactly where the unit is dBFS, and is empty on a calibrated input.
            EXPECT_EQ(w.value(QStringLiteral("note")).toString(),
                      c.unit == QStringLiteral("dBFS") ? QStringLiteral("SPL not calibrated") : QString());
            EXPECT_EQ(w.value(QStringLiteral("overload")).toBool(), bool(c.overload[std::size_t(i)])) << i;
            // JSON has no NaN, so a missing value must arrive as null. A key that is absent would
            // be undefined in Qt, not null, and fail the check as well.
            if (std::isnan(c.values[std::size_t(i)])) {
                EXPECT_TRUE(std::isnan(r.value)) << i;
                EXPECT_TRUE(w.value(QStringLiteral("value")).isNull()) << i;
            } else {
                // The snapshot keeps the full value, while the web value is rounded to 0.1 dB:
                // 113.01 arrives there as 113.0. The tolerance covers both.
                EXPECT_NEAR(r.value, c.values[std::size_t(i)], 0.05) << i;
                EXPECT_NEAR(w.value(QStringLiteral("value")).toDouble(), c.values[std::size_t(i)], 0.05) << i;
            }
        }

        // The section.
        EXPECT_EQ(s.kind, ReportKind::SoundLevel);
        EXPECT_EQ(s.title, QStringLiteral("Sound level"));
        EXPECT_EQ(s.lines, c.lines);
        ASSERT_FALSE(s.findings.isEmpty());
        // The expected text is built from the meter's own block count at 0.1 s per block, so it
        // holds for the length of each case. The wording is not spelled out here; only the time
        // behind it is checked.
        EXPECT_EQ(s.findings[0].text, AssessmentText::soundLevelTime(double(p->model.lock()->levelMeter.blocksSinceReset()) * 0.1).text);
        // Skips the time finding, which was checked just above and comes first in every case.
        EXPECT_EQ(kinds(s.findings.mid(1)), c.findingKinds);
        EXPECT_TRUE(s.notes.isEmpty());
        EXPECT_TRUE(s.bands.isEmpty());

        const ReportTable* all = tableTitled(s, QStringLiteral("All readings"));
        ASSERT_NE(all, nullptr);
        // One header row and 18 readings: six quantities for each of the weightings A, C and Z, in
        // that order. That puts LCeq at row 6 + 3 = 9 and LZpeak at row 18. Later tests rely on
        // these row numbers.
        ASSERT_EQ(all->rows.size(), 19);
        QStringList header{QStringLiteral("Reading")};
        // One column per input that the screen meters, in the screen's order, after the column of
        // reading names.
        for (const SplPanel::MeterInput& m : p->meterInputs)
            header << m.info.name;
        EXPECT_EQ(all->rows[0], header);
        EXPECT_EQ(all->rows[1][0], QStringLiteral("LAF · A-weighted · Fast"));
        EXPECT_EQ(all->rows[9][0], QStringLiteral("LCeq · C-weighted · Leq · Since the start"));
        EXPECT_EQ(all->rows[18][0], QStringLiteral("LZpeak · Z-weighted · Peak (highest)"));
        for (const QStringList& row : all->rows)
            EXPECT_EQ(row.size(), header.size());

        const ReportTable* shown = tableTitled(s, QStringLiteral("Meters on the screen"));
        // Without meters the table must be left out altogether, not be present with a header and
        // no rows.
        if (c.meterRows.isEmpty()) {
            EXPECT_EQ(shown, nullptr);
        } else {
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->rows.first(), (QStringList{QStringLiteral("Input"), QStringLiteral("Reading"), QStringLiteral("Value")}));
            EXPECT_EQ(shown->rows.mid(1), c.meterRows);
        }

        // Pictures in order at their sizes; the trend's table after the reading tables.
        QStringList pictureTitles;
        for (const ReportPicture& pic : s.pictures) {
            pictureTitles << pic.title;
            // The band picture is 40 pixels taller than the two others; all have the same width.
            EXPECT_EQ(pic.image.size(), pic.title == QStringLiteral("Band levels") ? QSize(1400, 460) : QSize(1400, 420));
        }
        EXPECT_EQ(pictureTitles, c.pictures);
        // The expected order is put together from the case: all readings, the screen's meters if
        // there are any, the trend statistics if there is a trend picture, then the band tables.
        QStringList expectedTables{QStringLiteral("All readings")};
        if (!c.meterRows.isEmpty())
            expectedTables << QStringLiteral("Meters on the screen");
        if (c.pictures.contains(QStringLiteral("Long trend")))
            expectedTables << p->trendStatisticsTable().title;
        expectedTables << c.bandTitles;
        EXPECT_EQ(titles(s.tables), expectedTables);
        // Ends the log of the one case that starts it, before the panel goes away and the folder
        // is removed. The result is ignored because no log runs in the other cases.
        p->stopLog();
    }
    QDir(splLogFolder()).removeRecursively();
}

// A silent stretch reads "—" in the report's tables as on the tiles, never
// -300.0 (or -180.0 on an input calibrated at 120 dB).
TEST(SplReport, SilentLevelsReadAsOnTheScreen)
{
    // The first meter is FOH's LAFmin (quantity 5, weighting 1), the second is Quiet's LAF. One
    // falls silent during the test, the other has no signal from the start, and only the second is
    // calibrated.
    auto p = panelWith({QStringLiteral("0,5,1,0,0"), QStringLiteral("1,0,1,0,0")},
                       {micInput(0, QStringLiteral("FOH")), micInput(1, QStringLiteral("Quiet"), 120.0)});
    // The empty second list feeds exact zeros into Quiet for the whole test.
    ToneFeeder f({{{1000.0, kTen}}, {}});
    f.blocks(*p, 30);
    f.tones[0].clear();
    f.blocks(*p, 100); // 10 s of silence: FOH's Fast level falls to nothing
    // The tiles are the reference for the report, so they are checked first; the ASSERT guards the
    // two index accesses.
    ASSERT_EQ(p->tiles.size(), 2);
    EXPECT_EQ(p->tiles[0]->valueLabel->text(), QStringLiteral("—")); // FOH LAFmin
    EXPECT_EQ(p->tiles[1]->valueLabel->text(), QStringLiteral("—")); // Quiet LAF

    const ReportSection s = p->reportSection();
    const ReportTable* all = tableTitled(s, QStringLiteral("All readings"));
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(all->rows[5][0], QStringLiteral("LAFmin · A-weighted · Minimum (Fast)"));
    EXPECT_EQ(all->rows[5][1], QStringLiteral("—"));
    // Three loud seconds of 13 give -10 - 6.4 = -16.4 dB. As the first five blocks do not count,
    // it is really 2.5 of 12.5 s, or -17.0 dB; the tolerance of 1 dB leaves room for that.
    EXPECT_NEAR(all->rows[3][1].toDouble(), -10.0 + 10.0 * std::log10(3.0 / 13.0), 1.0); // LAeq over 13 s
    EXPECT_EQ(all->rows[4][1], QStringLiteral("-10.0"));                                     // LAFmax
    // Column 2 is Quiet. None of its 18 readings may show a number, the calibrated offset
    // included: a floor of -300 plus 120 would come out as -180.
    for (int r = 1; r < all->rows.size(); ++r)
        EXPECT_EQ(all->rows[r][2], QStringLiteral("—")) << all->rows[r][0].toStdString();

    const ReportTable* shown = tableTitled(s, QStringLiteral("Meters on the screen"));
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->rows.size(), 3);
    EXPECT_EQ(shown->rows[1][2], QStringLiteral("—"));
    EXPECT_EQ(shown->rows[2][2], QStringLiteral("—"));

    // The long trend (of the uncalibrated input only): 3 loud seconds of 13, so
    // L50 and L90 are silent.
    const ReportTable* trend = tableTitled(s, p->trendStatisticsTable().title);
    ASSERT_NE(trend, nullptr);
    // A header and FOH alone: the calibrated input has no row in this table.
    ASSERT_EQ(trend->rows.size(), 2);
    EXPECT_EQ(trend->rows[0], (QStringList{QStringLiteral("Input"), QStringLiteral("LAeq"), QStringLiteral("Max"),
                                           QStringLiteral("L10"), QStringLiteral("L50"), QStringLiteral("L90")}));
    EXPECT_EQ(trend->rows[1][0], QStringLiteral("FOH"));
    // The average still holds the loud part, so it has a value. The loud part is about 23 % of the
    // time, so a level exceeded for 50 % or 90 % of it lies in the silence.
    EXPECT_NE(trend->rows[1][1], QStringLiteral("—"));
    EXPECT_EQ(trend->rows[1][4], QStringLiteral("—"));
    EXPECT_EQ(trend->rows[1][5], QStringLiteral("—"));

    // A last sweep through every cell of every table, including those not looked at above, for
    // either form of the silent floor.
    for (const ReportTable& t : s.tables)
        for (const QStringList& row : t.rows)
            for (const QString& cell : row)
                EXPECT_FALSE(cell.startsWith(QStringLiteral("-300")) || cell.startsWith(QStringLiteral("-180")))
                    << t.title.toStdString() << ": " << cell.toStdString();
}

// The report leaves the screen's own graphs as they were.
TEST(SplReport, SectionLeavesTheScreenAlone)
{
    auto p = panelWith({QStringLiteral("0,0,1,0,0")}, {micInput(0, QStringLiteral("FOH"), 94.0)});
    // Shown, so that the graphs have a real layout whose size can be compared before and after.
    p->show();
    ToneFeeder f = sines(1, kTen);
    f.blocks(*p, 30);
    // Brings the graphs up to date before their state is noted. Otherwise a redraw still due could
    // change the label or the traces and look like an effect of the report.
    SplScreenTest::redrawGraphs(*p);
    const QString statsBefore = p->trendStatsLabel->text();
    // Plain copies of the count, size and flag, taken before the report, since the view itself may
    // change while the pictures are drawn.
    const auto bandTraces = p->bandView->traces().size();
    const QSize bandSize = p->bandView->size();
    const bool labels = p->bandView->frequencyLabelsVisible();
    const ReportSection s = p->reportSection();
    // All three pictures must have been made, or the comparison below would prove nothing about
    // drawing them.
    ASSERT_EQ(s.pictures.size(), 3);
    for (const ReportPicture& pic : s.pictures)
        EXPECT_FALSE(pic.image.isNull()) << pic.title.toStdString();
    EXPECT_EQ(p->trendStatsLabel->text(), statsBefore);
    EXPECT_EQ(p->bandView->traces().size(), bandTraces);
    EXPECT_EQ(p->bandView->size(), bandSize);
    EXPECT_EQ(p->bandView->frequencyLabelsVisible(), labels);
    // A widget moved to another parent for the pictures and not moved back would disappear from
    // the screen, which the sizes and traces would not show.
    EXPECT_EQ(p->bandToolRow->parentWidget(), p->bandView) << "the corner widgets stay on the screen's graphs";
    EXPECT_EQ(p->trendToolRow->parentWidget(), p->trendView);
}

// Band tables of three tones against band sums computed with numpy on base-10
// edges, with the IEC 61672-1 A weighting at the tones.
TEST(SplReport, BandTablesMatchNumpy)
{
    auto p = panelWith({QStringLiteral("0,3,1,0,0")}, {micInput(0, QStringLiteral("FOH"))});
    // Each tone falls into a band of its own, for octaves and for thirds. 3981.07 Hz is 1000 *
    // 10^0.6, the exact centre of the band named 4k.
    const ToneFeeder::Tones tones{{125.0, 0.2}, {1000.0, 0.05}, {3981.07, 0.1}};
    ToneFeeder f({tones});
    // Four seconds are several times the 1 s time constant of Slow, so the averages have settled
    // before the report reads them.
    f.blocks(*p, 40);
    const ReportSection s = p->reportSection();

    // The value goes to the script as the number of bands per octave. Both values are odd, so 1000
    // Hz is itself a band centre.
    for (int n : {1, 3}) {
        SCOPED_TRACE(n);
        const QString title = n == 1 ? QStringLiteral("Octave band levels, A-weighted (dBFS)")
                                     : QStringLiteral("1/3 octave band levels, A-weighted (dBFS)");
        const ReportTable* t = tableTitled(s, title);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->rows[0], (QStringList{QStringLiteral("Band (Hz)"), QStringLiteral("FOH")}));
        EXPECT_EQ(t->notes, QStringList{QStringLiteral("Band levels with Slow averaging, at the time of the report.")});
        // Per band: centre and the expected level (-999 for a band without a tone).
        const std::string script =
            "N = int(x[0]); G = 10 ** 0.3\n"
            "tones = [(125.0, 0.2), (1000.0, 0.05), (3981.07, 0.1)]\n"
            "def A(f):\n"
            "    f2 = f * f\n"
            "    ra = 12194.0**2 * f2 * f2 / ((f2 + 20.6**2) * np.sqrt((f2 + 107.7**2) * (f2 + 737.9**2)) * (f2 + 12194.0**2))\n"
            "    return 20 * np.log10(ra) + 2.0\n"
            "ks = np.arange(-60, 60)\n"
            "c = 1000 * G ** (ks / N) if N % 2 else 1000 * G ** ((2 * ks + 1) / (2 * N))\n"
            "lo, hi = c * G ** (-1 / (2 * N)), c * G ** (1 / (2 * N))\n"
            "keep = (hi >= 20) & (c <= 20000)\n"
            "out = []\n"
            "for cc, l, h in zip(c[keep], lo[keep], hi[keep]):\n"
            "    e = sum(a * a * 10 ** (A(f) / 10) for f, a in tones if l <= f < h)\n"
            "    out += [cc, 10 * np.log10(e) if e > 0 else -999]\n"
            "np.array(out).tofile(sys.argv[2])\n";
        // The script returns pairs of band centre and level. It adds a * a, not half of it,
        // because a full-scale sine reads 0 dB here: the 1 kHz tone of 0.05 must give -26.0 dB, as
        // A weighting is 0 dB there.
        const std::vector<double> ref = pythonRef(script, {double(n)});
        // The header row is taken off before comparing. Equal counts mean the table covers the
        // same range as the script: upper edge at or above 20 Hz, centre at or below 20 kHz.
        ASSERT_EQ(std::size_t(t->rows.size() - 1), ref.size() / 2);
        int toneRows = 0;
        for (std::size_t b = 0; b < ref.size() / 2; ++b) {
            const QStringList& row = t->rows[qsizetype(b) + 1];
            // The name is made from the exact centre, so a table shifted by a band fails here and
            // not just in its levels.
            EXPECT_EQ(row[0], QString::fromStdString(zv::analysis::frequencyLabel(ref[2 * b])));
            const double expected = ref[2 * b + 1];
            if (expected > -999) {
                ++toneRows;
                EXPECT_NEAR(row[1].toDouble(), expected, 0.1) << row[0].toStdString();
            } else {
                EXPECT_TRUE(row[1] == QStringLiteral("—") || row[1].toDouble() < -60.0)
                    << row[0].toStdString() << " " << row[1].toStdString();
            }
        }
        // Guards the loop: had the script placed no tone in a band, the checks of the levels would
        // have been skipped without notice.
        EXPECT_EQ(toneRows, 3);
    }
}

// The web state as a browser gets it, read back with Python's json.
TEST(SplReport, WebStateReadsBackWithPythonJson)
{
    // The quotation marks in the name have to be escaped in the JSON; if they were not, Python
    // could not parse the text.
    QList<ChannelInfo> inputs{micInput(0, QStringLiteral("FOH \"main\""), 120.0), micInput(1, QStringLiteral("Delay"))};
    // One input with a colour of its own and one without, so that both sources of the colour are
    // covered.
    inputs[0].chosenColor = QColor(255, 0, 170);
    auto p = panelWith({QStringLiteral("0,0,0,0,0"), QStringLiteral("0,2,2,0,0"), QStringLiteral("1,0,1,0,0"),
                        QStringLiteral("1,3,1,0,0"), QStringLiteral("7,0,1,0,0")},
                       inputs);
    // Uneven amplitudes, so that a value on the 0.1 dB grid comes from rounding and not from the
    // tone itself.
    ToneFeeder f({{{1000.0, 0.1234}}, {{1000.0, 0.0321}}});
    f.blocks(*p, 3); // inside the first five blocks: nothing counted since the start yet
    const QJsonObject state = p->remoteState();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("state.json"));
    {
        // The inner scope closes the file, and so writes out what is buffered, before Python opens
        // it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(state).toJson(QJsonDocument::Compact));
    }
    // Python gives back per entry: value (NaN for null), colour as a number
    // (-1 when not "#rrggbb"), and whether the value sits on the 0.1 dB grid.
    const std::string script =
        "import json, re, math\n"
        "d = json.load(open('" + path.toStdString() + "', encoding='utf-8'))\n"
        "assert sorted(d) == ['elapsed', 'meters'], d\n"
        "assert d['elapsed'] == '0:00:00', d['elapsed']\n"
        "out = []\n"
        "for m in d['meters']:\n"
        "    assert sorted(m) == ['color', 'index', 'input', 'note', 'overload', 'unit', 'value'], m\n"
        "    assert isinstance(m['overload'], bool) and m['overload'] is False\n"
        "    v = m['value']\n"
        "    assert v is None or isinstance(v, (int, float))\n"
        "    col = int(m['color'][1:], 16) if re.fullmatch(r'#[0-9a-f]{6}', m['color']) else -1\n"
        "    grid = v is None or abs(v * 10 - round(v * 10)) < 1e-9\n"
        "    out += [math.nan if v is None else v, col, 1.0 if grid else 0.0]\n"
        "    assert (m['note'] == '') == (m['unit'] == 'dB SPL')\n"
        "np.array(out).tofile(sys.argv[2])\n";
    // The script takes its data from the file and does not use the input array; the single zero is
    // there just to fill the argument.
    const std::vector<double> got = pythonRef(script, {0.0});
    // Three numbers for each entry, so 4 * 3 = 12.
    ASSERT_EQ(got.size(), 12u) << "four entries: the meter of input 8 is left out";
    // The level meter is addressed by the slot of an input, which is looked up instead of being
    // assumed equal to its position.
    const int slot0 = p->meterInputs[0].slot, slot1 = p->meterInputs[1].slot;
    // The meter itself works in dBFS; the calibration of 120 dB is added on top. FOH gets it here,
    // Delay has none and is taken as it is.
    const double zf = p->model.lock()->levelMeter.value(slot0, {zv::analysis::Fast, zv::analysis::Z, 0}) + 120.0;
    const double af = p->model.lock()->levelMeter.value(slot1, {zv::analysis::Fast, zv::analysis::A, 0});
    // Rounded with the same arithmetic as expected of the web state, so equality can be strict.
    // Peak and Leq count from the start of the measurement, which has not begun after 0.3 s, so
    // they are null.
    const double expected[4] = {std::round(zf * 10) / 10, kNaN, std::round(af * 10) / 10, kNaN};
    // The first two entries belong to FOH and carry the chosen colour: (255, 0, 170) is ff00aa.
    // The mask removes the alpha byte that rgb() includes, as "#rrggbb" has none.
    const double colors[4] = {double(0xff00aa), double(0xff00aa), double(theme::seriesColor(1).rgb() & 0xffffff),
                              double(theme::seriesColor(1).rgb() & 0xffffff)};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        if (std::isnan(expected[i]))
            EXPECT_TRUE(std::isnan(got[std::size_t(3 * i)])) << "null for what is not yet measured";
        else
            EXPECT_DOUBLE_EQ(got[std::size_t(3 * i)], expected[i]);
        EXPECT_EQ(got[std::size_t(3 * i + 1)], colors[i]);
        EXPECT_EQ(got[std::size_t(3 * i + 2)], 1.0);
    }
}

// The screen tells when it ended a running log itself, never for stopLog.
TEST(SplReport, LogEndedByItselfOnTheScreensOwnPaths)
{
    QDir(splLogFolder()).removeRecursively();
    QDir().mkpath(splLogFolder());
    const QList<ChannelInfo> two{micInput(0, QStringLiteral("FOH")), micInput(1, QStringLiteral("Stage"))};
    // A way for a running log to end, and whether the signal must come with it. The lambdas refer
    // to `two`, which has to live as long as the table.
    struct Path {
        const char* name;
        std::function<void(SplPanel&)> act;
        bool fires;
    } paths[] = {
        {"the inputs changed", [&](SplPanel& p) { p.setChannels({two[0]}, 48000, 2); }, true},
        {"the measurement stopped", [](SplPanel& p) { p.setChannels({}, 0, 0); }, true},
        {"the rate changed", [&](SplPanel& p) { p.setChannels(two, 44100, 2); }, true},
        {"the log button", [](SplPanel& p) { p.logButton->click(); }, true},
        {"stopLog", [](SplPanel& p) { EXPECT_TRUE(p.stopLog()); }, false},
        {"a rename only (the log goes on)",
         [&](SplPanel& p) {
             // Only the name differs, while rate, channel count and inputs stay the same, so the
             // log must go on. The path then stops it itself to end in the same state as the
             // others.
             QList<ChannelInfo> l = two;
             l[1].name = QStringLiteral("Stage left");
             p.setChannels(l, 48000, 2);
             EXPECT_TRUE(p.isLogging());
             EXPECT_TRUE(p.stopLog());
         },
         false},
    };
    const std::int64_t t0 = QDateTime(QDate(2025, 6, 1), QTime(21, 30, 0)).toMSecsSinceEpoch();
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        auto p = panelWith({}, two);
        TestClock clock;
        *clock.now = t0;
        // The clock is replaced before anything is fed, so the times of the log come from the test
        // and can be compared to the millisecond.
        p->setClock(clock.clock());
        ToneFeeder f = sines(2, kTen);
        f.blocks(*p, 10);
        ASSERT_TRUE(p->startLog());
        // Sound and clock move in step, 0.1 s of frames for 100 ms of clock. After 30 rounds the
        // clock stands 3 s past the start.
        for (int i = 0; i < 30; ++i) {
            *clock.now += 100;
            f.blocks(*p, 1);
        }
        // Starts as true, so the check below passes only if the slot was called and found the log
        // already over.
        bool loggingWhenTold = true;
        // Asks the panel at the moment of the signal. Asking after act() would not show whether
        // the log was still running when listeners were told.
        QObject::connect(p.get(), &SplPanel::logEndedByItself, p.get(),
                         [&](const QDateTime&) { loggingWhenTold = p->isLogging(); });
        QSignalSpy spy(p.get(), &SplPanel::logEndedByItself);
        path.act(*p);
        // Holds for all paths, including the two that stop the log themselves and expect no
        // signal.
        EXPECT_FALSE(p->isLogging());
        ASSERT_EQ(spy.size(), path.fires ? 1 : 0);
        if (path.fires) {
            // The signal carries the time at which the log ended, by the panel's clock; the clock
            // has not moved since the last block.
            EXPECT_EQ(spy[0][0].toDateTime().toMSecsSinceEpoch(), *clock.now);
            EXPECT_FALSE(loggingWhenTold) << "told once the log is over";
            EXPECT_TRUE(QFile::exists(splLogFolder() + QLatin1Char('/') + p->logId + QStringLiteral(".zvspl")))
                << "the log was saved first";
        }
        // Nothing more once no log runs.
        p->setChannels({}, 0, 0);
        EXPECT_EQ(spy.size(), path.fires ? 1 : 0);
    }
    QDir(splLogFolder()).removeRecursively();
}

namespace {

// Carries the sound from the engine's ring buffer to the panel for the given real time, as a
// screen timer would. The engine has to be started before, since the channel count is read once at
// the top.
void pump(zv::audio::AudioEngine& engine, SplPanel& panel, std::chrono::milliseconds duration)
{
    const unsigned channels = engine.processor.inputChannels;
    // Room for 4096 whole frames. At 48 kHz about 1600 frames arrive during one sleep, so a single
    // read usually takes them all.
    std::vector<float> chunk(4096 * channels);
    const auto until = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < until) {
        std::size_t n;
        // Empties the ring before sleeping, so no backlog builds up. read() counts samples, so the
        // number is divided by the channels to give frames.
        while ((n = engine.processor.ring->read(chunk.data(), chunk.size())) > 0)
            panel.feed(chunk.data(), n / channels);
        // There is no event loop running in the test, so the timers and repaints of the shown
        // panel get their turn here.
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(33));
    }
}

} // namespace

// Through the real engine: the generator's sine wired back into one input of
// two; the silent second input reads its floor, not the sine.
TEST(SplReportJack, LoopedBackSineInReadingsSectionAndState)
{
    ZV_PRIVATE_JACK(server, 2, 2);
    auto p = panelWith({QStringLiteral("0,0,1,0,0"), QStringLiteral("0,2,2,0,0"), QStringLiteral("1,0,1,0,0")},
                       {micInput(0, QStringLiteral("FOH"), 120.0), micInput(1, QStringLiteral("Spare"))});
    p->show();
    zv::audio::AudioEngine engine;
    zv::audio::SignalGenerator& gen = engine.processor.generator;
    gen.signal.exchange(zv::audio::SineWave);
    gen.setFrequency(1000.0f);
    gen.setLevel(-26.0f);
    // The mask has one bit per output: 1 sends the sine to output 0 alone.
    gen.outputMask.exchange(1);
    gen.running.exchange(true);
    std::string error;
    ASSERT_EQ(engine.start({"jack", "system", "system", 48000, 512}, &error), zv::audio::Ok) << error;
    // JACK ports can be connected only while the client is active, so this comes after start().
    // The second input stays unconnected.
    ASSERT_TRUE(server.connect("Orvane:outport 0", "Orvane:inport 0"));
    // The inputs are set again with the rate and channel count the engine really got, which are
    // known only after the start.
    p->setChannels({micInput(0, QStringLiteral("FOH"), 120.0), micInput(1, QStringLiteral("Spare"))}, engine.actualSampleRate,
                   int(engine.processor.inputChannels));
    pump(engine, *p, std::chrono::milliseconds(3000));
    // The first three seconds include the start and the moment of connection. The reset drops
    // them, so that Leq and peak cover the steady sine only.
    p->resetButton->click();
    pump(engine, *p, std::chrono::milliseconds(2500));
    engine.stop();

    const QList<SplReading> readings = p->snapshotReadings();
    ASSERT_EQ(readings.size(), 3);
    EXPECT_EQ(readings[0].key, QStringLiteral("FOH|AF"));
    // -26 dB plus the calibration of 120 dB; A weighting is 0 dB at 1 kHz.
    EXPECT_NEAR(readings[0].value, 94.0, 0.1);
    EXPECT_NEAR(readings[1].value, 97.0, 0.1) << "the peak of a sine lies 3 dB above its level";
    EXPECT_LT(readings[2].value, -100.0) << "the input without signal";
    EXPECT_EQ(readings[2].unit, QStringLiteral("dBFS"));

    const QJsonArray web = p->remoteState().value(QStringLiteral("meters")).toArray();
    ASSERT_EQ(web.size(), 3);
    // The same meter through two outputs: the web value must be the snapshot's value rounded to
    // one decimal.
    EXPECT_DOUBLE_EQ(web[0].toObject().value(QStringLiteral("value")).toDouble(), std::round(readings[0].value * 10) / 10);

    const ReportSection s = p->reportSection();
    const ReportTable* all = tableTitled(s, QStringLiteral("All readings"));
    ASSERT_NE(all, nullptr);
    EXPECT_NEAR(all->rows[3][1].toDouble(), 94.0, 0.1) << "LAeq since the reset";
    EXPECT_NEAR(all->rows[18][1].toDouble(), 97.0, 0.1) << "LZpeak";
    const ReportTable* thirds = tableTitled(s, QStringLiteral("1/3 octave band levels, A-weighted (dBFS)"));
    ASSERT_NE(thirds, nullptr) << "one input is not calibrated: the bands stay in dBFS";
    // Without this flag a table that lacks the 1k row would pass, as the loop would check nothing.
    bool found = false;
    for (const QStringList& row : thirds->rows)
        if (row[0] == QStringLiteral("1k")) {
            found = true;
            // The plain level of the generator, without the 120 dB that the same input gets in the
            // readings above.
            EXPECT_NEAR(row[1].toDouble(), -26.0, 0.2);
            EXPECT_TRUE(row[2] == QStringLiteral("—") || row[2].toDouble() < -100.0) << row[2].toStdString();
        }
    EXPECT_TRUE(found);
}

// In Japanese the texts of the section and the web "note" are translated; the
// units and the meter symbols stay as they are.
TEST(SplReport, JapaneseTextsAndPlainUnits)
{
    auto p = panelWith({QStringLiteral("0,0,1,0,0")}, {micInput(0, QStringLiteral("FOH"))});
    ToneFeeder f = sines(1, kTen);
    f.blocks(*p, 30);
    QTranslator ja;
    ASSERT_TRUE(ja.load(QStringLiteral(":/i18n/orvane_ja.qm")));
    // The translator is in place just while the section and the state are made. The texts are
    // fetched in this window and compared after it is removed.
    QCoreApplication::installTranslator(&ja);
    const ReportSection s = p->reportSection();
    const QJsonObject w = p->remoteState().value(QStringLiteral("meters")).toArray().at(0).toObject();
    QCoreApplication::removeTranslator(&ja);

    EXPECT_EQ(s.title, QStringLiteral("音圧レベル"));
    EXPECT_EQ(s.lines.at(1), QStringLiteral("過負荷：なし"));
    EXPECT_EQ(s.lines.at(2), QStringLiteral("FOH：dBFS（SPL 未校正）"));
    QStringList tables = titles(s.tables);
    EXPECT_TRUE(tables.contains(QStringLiteral("すべての値"))) << tables.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(tables.contains(QStringLiteral("1/3 オクターブバンドレベル、A 特性（dBFS）")));
    // The note is meant for people and follows the language; the unit and the symbol next to it do
    // not.
    EXPECT_EQ(w.value(QStringLiteral("note")).toString(), QStringLiteral("SPL 未校正"));
    EXPECT_EQ(w.value(QStringLiteral("unit")).toString(), QStringLiteral("dBFS"));
    EXPECT_EQ(w.value(QStringLiteral("index")).toString(), QStringLiteral("AF"));
}

// A snapshot kept in English still matches its tiles in Japanese: the key of a
// Leq window does not follow the language, while the label does.
TEST(SplReport, ReadingKeysMatchAcrossLanguages)
{
    auto p = panelWith({QStringLiteral("0,3,1,60,0"), QStringLiteral("0,0,1,0,0")}, {micInput(0, QStringLiteral("FOH"))});
    p->show();
    ToneFeeder f = sines(1, kTen);
    f.blocks(*p, 30);
    Snapshot snap;
    snap.name = QStringLiteral("Seat 1");
    // Taken in English, before the translator is installed.
    snap.spl = p->snapshotReadings();
    ASSERT_EQ(snap.spl.size(), 2);
    EXPECT_EQ(snap.spl[0].key, QStringLiteral("FOH|Aeq,1 min"));
    EXPECT_EQ(snap.spl[0].label, QStringLiteral("FOH  LAeq,1 min"));

    QTranslator ja;
    ASSERT_TRUE(ja.load(QStringLiteral(":/i18n/orvane_ja.qm")));
    QCoreApplication::installTranslator(&ja);
    const QList<SplReading> inJapanese = p->snapshotReadings();
    // The comparison looks up each tile's reading in the snapshot by its key, so a key that
    // followed the language would find nothing here.
    p->setSnapshotCompare(&snap, CompareMode::Overlay, false);
    const QString compared = p->tiles[0]->compareLabel->text();
    // Fetched while Japanese is active, in the language of the label. Fetched later it would be
    // English text, which the label could not contain, and the check below would pass for the
    // wrong reason.
    const QString notIn = SplPanel::tr("Not in the snapshot");
    QCoreApplication::removeTranslator(&ja);
    // Ends the comparison while the snapshot still exists; it is declared after the panel and is
    // therefore destroyed first.
    p->setSnapshotCompare(nullptr, CompareMode::Overlay, false);

    EXPECT_EQ(inJapanese[0].key, snap.spl[0].key);
    EXPECT_NE(inJapanese[0].label, snap.spl[0].label) << "the label is shown text";
    EXPECT_FALSE(compared.contains(notIn)) << compared.toStdString();
    // The stored level itself must appear in the label, which shows that the reading was found and
    // not merely that the message is absent.
    EXPECT_TRUE(compared.contains(levelText(snap.spl[0].value))) << compared.toStdString();
}
