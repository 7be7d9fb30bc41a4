// The transfer screen's report section and web state: the shapes of the
// section for the mixes of present results and stored traces, fed directly,
// and the section and state of a real loopback on the JACK dummy server, the
// state read back with Python's json.
#include "analysis/worker_pool.h"
#include "app/snapshots/assessment_text.h"
#include "app/spectrum/trace_library.h"
#include "app/spectrum/trace_tools.h"
#include "app/spectrum/transfer_panel.h"
#include "loopback_pump.h"
#include "python_check.h"
#include "report_reads.h"
#include "support/file_faults.h"
#include "transfer_fixtures.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalBlocker>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace zv::test;
using zv::app::AssessmentText;
using zv::app::FindingKind;
using zv::app::ReportKind;
using zv::app::ReportSection;
using zv::app::StoredTrace;
using zv::app::TraceLibrary;
using zv::app::TransferPanel;

namespace {

// Settings and the trace folder outlive a single test, so both are emptied before each one. The
// folder is removed afterwards too, so no test leaves traces behind.
class TransferReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings().clear();
        QDir(TraceLibrary().folder()).removeRecursively();
    }
    void TearDown() override { QDir(TraceLibrary().folder()).removeRecursively(); }
};

// A flat stored trace: |H| = `gain`, coherence 0.9, up to bins x spacing Hz.
StoredTrace storedTrace(const QString& name, std::size_t bins, double spacingHz, bool visible, double gain = 1.0)
{
    StoredTrace t;
    t.name = name;
    t.visible = visible;
    t.measured = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    // Only "Stored A" names a microphone, so the table of traces can be checked with a name and
    // with a dash.
    t.micProfile = name == QStringLiteral("Stored A") ? QStringLiteral("MK 221") : QString();
    t.delayMs = 1.234;
    t.averageFrames = 17;
    t.sampleRateHz = 48000;
    // The inverse of bins = fftSize / 2 + 1: 8193 bins give 16384. The reach of the trace comes
    // from the spacing instead: at 48000 / 16384 = 2.93 Hz, 8193 bins end at 24 kHz and 513 bins
    // at 1.5 kHz.
    t.fftSize = static_cast<int>((bins - 1) * 2);
    t.binSpacingHz = spacingHz;
    // A real, positive gain gives phase 0 and the same level in each bin: 1.0 is 0 dB and 0.5 is
    // -6.02 dB.
    t.h.assign(bins, {gain, 0.0});
    t.coherence.assign(bins, 0.9);
    return t;
}

// Reference noise; every microphone hears it through a 6 dB peak at 1 kHz.
void feedMics(TransferPanel& panel, int mics, double seconds = 1.5)
{
    const auto ref = gaussian(static_cast<std::size_t>(48000 * seconds), 11, 0.1);
    const auto heard = filter(peakingBiquad(48000, 1000, 6, 2), ref);
    // Column 0 is the reference and the microphones follow, the order in which the channels are
    // listed. The columns are pointers to the two local vectors, so the microphones share one
    // signal without copies.
    std::vector<const std::vector<double>*> columns{&ref};
    for (int i = 0; i < mics; ++i)
        columns.push_back(&heard);
    feedAll(panel, columns, 0, ref.size());
}

// Keeps the order of the state. A missing "mics" entry reads as an empty array and gives an empty
// list.
QStringList webNames(const QJsonObject& state)
{
    QStringList out;
    for (const auto& m : state.value(QStringLiteral("mics")).toArray())
        out << m.toObject().value(QStringLiteral("name")).toString();
    return out;
}

const QString kTracesInfo =
    QStringLiteral("Time of the values: the traces shown (measured at the time in the table of traces).");
const QString kOctave = QStringLiteral("Magnitude per octave band (dB)");
QString thirds(const QString& name)
{
    return name + QStringLiteral(": values per 1/3 octave band");
}
// Present results carry this suffix in headings and table titles, while stored traces appear under
// their bare names.
const QString p1 = QStringLiteral("Mic 1 (present result)");
const QString p2 = QStringLiteral("Mic 2 (present result)");
const QString sa = QStringLiteral("Stored A"), sb = QStringLiteral("Stored B");

} // namespace

// The mixes of present results and stored traces the section must tell apart.
TEST_F(TransferReport, SectionShapesFollowTheTraceList)
{
    struct Case {
        const char* name;
        int mics;              // microphones listed
        bool fed;              // the analysers hold frames
        bool hideFirst;        // microphone 1 not shown on the screen
        bool stored;           // "Stored A" (full) and "Stored B" (to 1.5 kHz) shown, "Hidden" not
        // The marker for "leave alone" is -2 because -1 is itself a value under test for the
        // averaging index.
        int reference;         // -2: the listed one; else this index
        int averagingIndex;    // -2: left as it is
        QString referenceLine;
        QStringList micLines;  // after the three setting lines
        bool timeFromTraces;
        QStringList headings;
        QStringList tables;
        QStringList web;
    };
    // The %1 is filled in later with the frames each averager really holds, so the texts do not
    // depend on how many frames the feed produces.
    const QString mic1Line = QStringLiteral("Mic 1: delay 0.00 ms · %1 frames averaged · no microphone registered");
    const QString mic2Line = QStringLiteral("Mic 2: delay 0.00 ms · %1 frames averaged · MK 221 · Response: file");
    // Present results take precedence: stored traces get headings and band entries only when
    // nothing is measured, but their tables appear in both cases. Headings need at least two
    // assessed traces. Hiding a microphone removes it from the web state, not from the report.
    const Case cases[] = {
        {"nothing measured, nothing stored", 1, false, false, false, -2, -2, QStringLiteral("Loop"), {}, true, {}, {}, {}},
        {"one present result", 1, true, false, false, -2, -2, QStringLiteral("Loop"), {mic1Line}, false, {},
         {kOctave, thirds(p1)}, {QStringLiteral("Mic 1")}},
        {"present results and stored traces", 2, true, false, true, -2, -2, QStringLiteral("Loop"), {mic1Line, mic2Line},
         false, {p1, p2}, {QStringLiteral("Traces shown"), kOctave, thirds(p1), thirds(p2), thirds(sa), thirds(sb)},
         {QStringLiteral("Mic 1"), QStringLiteral("Mic 2")}},
        {"stored traces only", 1, false, false, true, -2, -2, QStringLiteral("Loop"), {}, true, {sa, sb},
         {QStringLiteral("Traces shown"), kOctave, thirds(sa), thirds(sb)}, {}},
        {"a hidden microphone", 2, true, true, false, -2, -2, QStringLiteral("Loop"), {mic1Line, mic2Line}, false, {p1, p2},
         {kOctave, thirds(p1), thirds(p2)}, {QStringLiteral("Mic 2")}},
        {"a reference that matches no input", 1, true, false, false, 9, -2, QStringLiteral("none"), {mic1Line}, false, {},
         {kOctave, thirds(p1)}, {QStringLiteral("Mic 1")}},
        {"averaging index below the table", 1, true, false, false, -2, -1, QStringLiteral("Loop"), {mic1Line}, false, {},
         {kOctave, thirds(p1)}, {QStringLiteral("Mic 1")}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture clears the folder once per test, but the cases share one test, so the traces
        // of the case before must go before the library is opened.
        QDir(TraceLibrary().folder()).removeRecursively();
        TraceLibrary library;
        if (c.stored) {
            ASSERT_TRUE(library.add(storedTrace(sa, 8193, 48000.0 / 16384, true)));
            ASSERT_TRUE(library.add(storedTrace(QStringLiteral("Hidden"), 8193, 48000.0 / 16384, false)));
            // Half the gain and a reach of only 1.5 kHz set this trace apart from "Stored A" in
            // the tables.
            ASSERT_TRUE(library.add(storedTrace(sb, 513, 48000.0 / 16384, true, 0.5)));
        }
        TransferPanel panel(&library);
        // Entry 0 is the reference, so microphone 2 is entry 2. Its name and calibration must be
        // set before setChannels hands the list to the panel.
        auto list = referenceAndMics(c.mics);
        if (c.mics >= 2) {
            list[2].micName = QStringLiteral("MK 221");
            list[2].calibrationText = QStringLiteral("Response: file");
        }
        panel.setChannels(list, 48000, c.mics + 1, QStringLiteral("Card"));
        if (c.fed)
            feedMics(panel, c.mics);
        // Hidden only after the feed, so the microphone still holds frames and its line must stay
        // in the report.
        if (c.hideFirst)
            panel.setInputVisible(1, false);
        // Set directly on the field, with the averages left as they are: only the name of the
        // reference should change to "none".
        if (c.reference != -2)
            panel.referenceInput = c.reference;
        if (c.averagingIndex != -2) {
            const QSignalBlocker quiet(panel.averagingChoice); // keeps the averages
            panel.averagingChoice->setCurrentIndex(c.averagingIndex);
        }

        const ReportSection s = panel.reportSection();
        EXPECT_EQ(s.kind, ReportKind::Transfer);
        EXPECT_EQ(s.title, QStringLiteral("Transfer function"));
        // ASSERT, because the loop below indexes the lines; the first three hold the settings.
        ASSERT_EQ(s.lines.size(), 3 + c.micLines.size()) << s.lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(s.lines[0], QStringLiteral("Reference signal: ") + c.referenceLine);
        // The expected text is read from the choices themselves, so it also fits the case with
        // index -1, where no averaging entry is selected.
        EXPECT_EQ(s.lines[1], QStringLiteral("Smoothing: %1 · Averaging: %2 · FFT size: %3")
                                  .arg(panel.smoothingChoice->currentText(), panel.averagingChoice->currentText(),
                                       panel.fftSizeChoice->currentText()));
        EXPECT_EQ(s.lines[2], QStringLiteral("Delay: followed automatically"));
        for (int i = 0; i < c.micLines.size(); ++i)
            EXPECT_EQ(s.lines[3 + i], c.micLines[i].arg(panel.mics[static_cast<std::size_t>(i)].engine->averager.frames));

        ASSERT_FALSE(s.findings.isEmpty());
        EXPECT_EQ(s.findings[0].kind, FindingKind::Info);
        if (c.timeFromTraces) {
            EXPECT_EQ(s.findings[0].text, kTracesInfo);
        } else {
            // The time finding goes by the microphone with the most frames, so the largest count
            // is looked up.
            std::size_t frames = 0;
            for (const auto& m : panel.mics)
                frames = std::max(frames, m.engine->averager.frames);
            // Left alone, the choice stands on row 2, the pair (1, 1). An index of -1 is clamped
            // to row 0 instead of reading before the table.
            const int row = std::clamp(c.averagingIndex == -2 ? 2 : c.averagingIndex, 0, 6);
            const std::pair<int, double> modes[] = {{0, 0}, {1, 0.25}, {1, 1}, {1, 4}, {2, 8}, {2, 32}, {3, 0}};
            EXPECT_EQ(s.findings[0].text, AssessmentText::averagingTime(modes[row].first, modes[row].second,
                                                                        static_cast<qint64>(frames), 4096.0 / 48000,
                                                                        16384.0 / 48000)
                                              .text);
        }
        EXPECT_EQ(headings(s), c.headings);
        // One band entry per assessed trace, named after it, condition 0.
        const qsizetype assessed = c.micLines.isEmpty() ? (c.stored ? 2 : 0) : c.micLines.size();
        // Without present results the count is 2 for "Stored A" and "Stored B", as "Hidden" is not
        // shown. With two microphones and stored traces together it is also 2, from the
        // microphones alone.
        ASSERT_EQ(s.bands.size(), assessed);
        for (const auto& b : s.bands) {
            EXPECT_EQ(b.condition, 0);
            ASSERT_FALSE(b.points.empty());
            EXPECT_DOUBLE_EQ(b.points.front().first, 20.0);
        }
        EXPECT_EQ(tableTitles(s), c.tables);
        for (const auto& t : s.tables)
            EXPECT_TRUE(t.notes.isEmpty());
        ASSERT_EQ(s.notes.size(), 1);
        EXPECT_TRUE(s.notes[0].startsWith(QStringLiteral("Magnitude: power average of the frequency response")));

        const QJsonObject web = panel.remoteState();
        EXPECT_EQ(webNames(web), c.web);
        // Only a microphone listed in the web state can be captured, so stored traces alone leave
        // this false.
        EXPECT_EQ(web.value(QStringLiteral("canCapture")).toBool(), !c.web.isEmpty());
        // QJsonObject returns its keys sorted, so the comparison does not depend on the order of
        // insertion.
        EXPECT_EQ(web.keys(), (QStringList{QStringLiteral("canCapture"), QStringLiteral("mics")}));
    }
}

// Stored traces only: the table of traces and the octave table with the
// shorter trace's gaps.
TEST_F(TransferReport, TablesOfStoredTraces)
{
    TraceLibrary library;
    ASSERT_TRUE(library.add(storedTrace(sa, 8193, 48000.0 / 16384, true)));
    ASSERT_TRUE(library.add(storedTrace(sb, 513, 48000.0 / 16384, true, 0.5)));
    TransferPanel panel(&library);
    // No sound is fed, so the section has to fall back on the stored traces.
    panel.setChannels(referenceAndMics(1), 48000, 2, {});
    const ReportSection s = panel.reportSection();
    // In order: the traces shown, the octave bands, then the third-octave values of A and of B.
    ASSERT_EQ(s.tables.size(), 4);

    const auto& traces = s.tables[0].rows;
    ASSERT_EQ(traces.size(), 3);
    EXPECT_EQ(traces[0], (QStringList{"Name", "Measured", "Microphone", "Calibration", "Delay (ms)", "Frames"}));
    // The delay of 1.234 ms is cut to two decimals and the time to the minute. The calibration was
    // never set, so it shows a dash.
    EXPECT_EQ(traces[1], (QStringList{sa, "2026-03-04 05:06", "MK 221", "—", "1.23", "17"}));
    EXPECT_EQ(traces[2], (QStringList{sb, "2026-03-04 05:06", "—", "—", "1.23", "17"}));

    // Octave bands 16 Hz .. 16 kHz for A; B reaches 1.5 kHz, so it ends at 1 kHz.
    const auto& octave = s.tables[1].rows;
    ASSERT_EQ(octave.size(), 1 + 11);
    EXPECT_EQ(octave[0], (QStringList{"Band (Hz)", sa, sb}));
    EXPECT_EQ(octave[1], (QStringList{"16", "0.0", "-6.0"}));
    // B ends at 1.5 kHz. The 1 kHz octave reaches up to about 1.41 kHz and fits whole; the 2 kHz
    // octave reaches to about 2.82 kHz and does not, so B has a dash from there on.
    EXPECT_EQ(octave[7], (QStringList{"1k", "0.0", "-6.0"}));
    EXPECT_EQ(octave[8], (QStringList{"2k", "0.0", "—"}));
    EXPECT_EQ(octave[11], (QStringList{"16k", "0.0", "—"}));

    const auto& third = s.tables[3].rows;
    EXPECT_EQ(third[0], (QStringList{"Band (Hz)", "Magnitude (dB)", "Phase (°)", "Coherence"}));
    EXPECT_EQ(third[1], (QStringList{"20", "-6.0", "0", "0.90"}));
    // The gain is left at its default here because only the number of bands matters, and that
    // follows from the bins and their spacing.
    EXPECT_EQ(third.size(), 1 + static_cast<qsizetype>(zv::app::tracetools::bandValues(storedTrace(sb, 513, 48000.0 / 16384, true), 3).size()));
}

// Pink noise from OUT1 back to the reference and the microphones: a flat,
// coherent result whose section and web state are checked whole.
TEST_F(TransferReport, LoopbackOnJack)
{
    ZV_REQUIRE_JACK();
    zv::audio::AudioEngine engine;
    startPinkNoise(engine);
    std::string error;
    ASSERT_EQ(engine.start({"jack", "system", "system", 48000, 512}, &error), zv::audio::Ok) << error;
    ASSERT_GE(engine.actualInputChannels, 3u);
    // Reference and both microphones get the same output, which is why the checks below expect a
    // delay of 0, a level of 0 dB and a coherence near 1.
    ASSERT_TRUE(wireOut1To({0, 1, 2}));

    TraceLibrary library;
    TransferPanel panel(&library);
    // The phase, coherence, impulse response and RTA curves are switched on so that the section
    // holds all five pictures.
    for (QPushButton* t : {panel.phaseToggle, panel.coherenceToggle, panel.impulseToggle, panel.rtaToggle})
        t->setChecked(true);
    const auto feed = [&panel](const float* data, std::size_t frames) { panel.feed(data, frames); };

    // The same panel goes from one microphone to two, so the second round also covers a change of
    // channels on a panel in use.
    for (const int mics : {1, 2}) {
        SCOPED_TRACE(mics);
        // The channel count is the engine's, not the number of microphones plus one, because the
        // data pumped in below comes with all of the engine's inputs.
        panel.setChannels(referenceAndMics(mics), 48000, static_cast<int>(engine.actualInputChannels),
                          QStringLiteral("system"));
        pumpSeconds(engine, 4.0, feed);
        const ReportSection s = panel.reportSection();

        ASSERT_EQ(s.lines.size(), 3 + mics);
        // The delay is fixed in the pattern while the frame count is captured, to be compared with
        // the averager's own count.
        const QRegularExpression micLine(
            QStringLiteral("^Mic \\d: delay 0\\.00 ms · (\\d+) frames averaged · no microphone registered$"));
        std::size_t frames = 0;
        for (int i = 0; i < mics; ++i) {
            const auto match = micLine.match(s.lines[3 + i]);
            ASSERT_TRUE(match.hasMatch()) << s.lines[3 + i].toStdString();
            EXPECT_EQ(match.captured(1).toULongLong(), panel.mics[static_cast<std::size_t>(i)].engine->averager.frames);
            frames = std::max<std::size_t>(frames, match.captured(1).toULongLong());
        }
        EXPECT_GT(frames, 20u);
        // The arguments 1 and 1.0 are the averaging choice the panel starts with, the same pair as
        // row 2 in the test of the section's shapes.
        EXPECT_EQ(s.findings[0].text,
                  AssessmentText::averagingTime(1, 1.0, static_cast<qint64>(frames), 4096.0 / 48000, 16384.0 / 48000).text);
        EXPECT_EQ(headings(s), (mics == 1 ? QStringList{} : QStringList{p1, p2}));

        ASSERT_EQ(s.bands.size(), mics);
        for (const auto& b : s.bands) {
            EXPECT_EQ(b.condition, 0);
            // Third-octave bands come ten to a decade, so three decades give 3 x 10 + 1 = 31
            // points, and index 10 lies one decade above 20 Hz, index 20 two.
            ASSERT_EQ(b.points.size(), 31u); // 20 Hz .. 20 kHz
            EXPECT_DOUBLE_EQ(b.points[10].first, 200.0);
            EXPECT_DOUBLE_EQ(b.points[20].first, 2000.0);
            for (const auto& [hz, db] : b.points) {
                if (hz >= 50) {
                    EXPECT_NEAR(db, 0.0, 0.2) << hz;
                }
            }
        }

        // Both the order and the pixel sizes are checked, so the pictures are compared by index.
        const std::pair<const char*, QSize> pictures[] = {{"Magnitude", {1400, 520}},
                                                          {"Phase", {1400, 360}},
                                                          {"Coherence", {1400, 300}},
                                                          {"Impulse response (after the delay)", {1400, 400}},
                                                          {"Spectrum (RTA)", {1400, 400}}};
        ASSERT_EQ(s.pictures.size(), 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(s.pictures[i].title, QString::fromUtf8(pictures[i].first));
            EXPECT_EQ(s.pictures[i].image.size(), pictures[i].second);
        }

        // The centres are those of 1/12-octave bands, half a step beside 1 kHz: k = 0 gives about
        // 1029.2 Hz. A band counts if its upper edge reaches 20 Hz and its centre is at most 20
        // kHz. Frequencies must be rounded to 0.1, levels to 0.01 and coherence to 0.001. arg()
        // replaces only %1, so the script's own %d survives; a percent sign followed by a digit
        // would not.
        const PythonResult read = checkJsonWithPython(panel.remoteState(), QStringLiteral(R"(
assert d['canCapture'] is True
assert [m['name'] for m in d['mics']] == ['Mic %d' % (i + 1) for i in range(%1)]
centres = [1000 * 10 ** (0.3 * (2 * k + 1) / 24) for k in range(-200, 200)]
centres = [c for c in centres if c * 10 ** (0.3 / 24) >= 20 and c <= 20000]
for m in d['mics']:
    assert re.fullmatch('#[0-9a-f]{6}', m['color']), m['color']
    assert abs(m['delayMs']) < 1e-9
    assert len(m['f']) == len(m['db']) == len(m['coh']) == len(centres)
    for f, c in zip(m['f'], centres):
        assert f == round(c, 1) or abs(f - c) <= 0.05 + 1e-9, (f, c)
        assert abs(f * 10 - round(f * 10)) < 1e-6, f
    for v in m['db']:
        assert abs(v * 100 - round(v * 100)) < 1e-6 and abs(v) < 0.3, v
    for v in m['coh']:
        assert abs(v * 1000 - round(v * 1000)) < 1e-6 and 0.98 <= v <= 1, v
)").arg(mics));
        EXPECT_EQ(read.exitCode, 0) << read.output.toStdString();
        EXPECT_EQ(read.output, QStringLiteral("ok"));
    }
    engine.stop();
}

// The caller learns why nothing was stored, and a stale reason from an earlier
// call never reads as a failure of this one.
TEST_F(TransferReport, CaptureGivesItsOwnReason)
{
    TransferPanel alone(nullptr);
    alone.setChannels(referenceAndMics(1), 48000, 2, {});
    // The panel has a result to store, so the missing library is the only reason left for the
    // empty list.
    feedMics(alone, 1);
    // The old text makes it visible whether the call writes its own reason or leaves the string as
    // it was.
    QString error = QStringLiteral("left over");
    EXPECT_TRUE(alone.captureTraces({}, &error).isEmpty());
    EXPECT_EQ(error, QStringLiteral("There is no trace library to store the result in."));

    TraceLibrary library;
    TransferPanel panel(&library);
    panel.setChannels(referenceAndMics(2), 48000, 3, {});
    feedMics(panel, 2);
    error = QStringLiteral("left over");
    // One stored trace per microphone, and success must clear the old text.
    EXPECT_EQ(panel.captureTraces(QStringLiteral("Run"), &error).size(), 2);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();

    // A locked folder: the save's own reason, not a text of the screen's.
    ASSERT_TRUE(zv::test::setFolderLocked(library.folder(), true));
    EXPECT_TRUE(panel.captureTraces({}, &error).isEmpty());
    // Unlocked before the texts are checked, so that TearDown can remove the folder. The check
    // above is an EXPECT so that this line runs even if it fails.
    zv::test::setFolderLocked(library.folder(), false);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_NE(error, QStringLiteral("The trace could not be written."));
    EXPECT_NE(error, QStringLiteral("There is no trace library to store the result in."));
}

// The web state made over a pool equals the one made on the calling thread,
// also after the microphones change between two polls.
TEST_F(TransferReport, WebStateOverThePoolEqualsTheSerialOne)
{
    // Declared before the panel and so destroyed after it: the panel never holds a pointer to a
    // pool that is gone.
    zv::analysis::WorkerPool pool(4);
    TraceLibrary library;
    TransferPanel panel(&library);
    panel.setChannels(referenceAndMics(3), 48000, 4, QStringLiteral("Card"));
    feedMics(panel, 3);
    // Hiding the middle microphone leaves a gap, so the names also show that the order is kept and
    // no entry slips into the wrong place.
    panel.setInputVisible(2, false);
    const QByteArray serial = QJsonDocument(panel.remoteState()).toJson();
    EXPECT_EQ(webNames(panel.remoteState()), (QStringList{QStringLiteral("Mic 1"), QStringLiteral("Mic 3")}));
    panel.setWorkerPool(&pool);
    // Comparing the serialised bytes covers each value and the order of the microphones at once.
    EXPECT_EQ(QJsonDocument(panel.remoteState()).toJson(), serial);

    // Going from three microphones to one while the pool is set shows that nothing of the earlier
    // poll is left over. This time the pooled state is made first and the serial one is compared
    // with it.
    panel.setChannels(referenceAndMics(1), 48000, 2, QStringLiteral("Card"));
    feedMics(panel, 1, 1.0);
    const QByteArray pooled = QJsonDocument(panel.remoteState()).toJson();
    EXPECT_EQ(webNames(panel.remoteState()), QStringList{QStringLiteral("Mic 1")});
    panel.setWorkerPool(nullptr);
    EXPECT_EQ(QJsonDocument(panel.remoteState()).toJson(), pooled);
}

// The web state reads the spectra of the screen's last curves again only
// while they still hold: after each step between the redraw and the poll it
// gives what a fresh average of each microphone gives.
TEST_F(TransferReport, WebStateMatchesAFreshAverageAfterEveryStepSinceTheCurves)
{
    zv::analysis::WorkerPool pool(3);
    struct Step {
        const char* what;
        std::function<void(TransferPanel&)> run;
    };
    // The steps run one after another on the same panel, so each starts from the state the one
    // before left. Adding or moving a step changes what the later ones test.
    const Step steps[] = {
        {"nothing", [](TransferPanel&) {}},
        {"a new delay", [](TransferPanel& p) {
             zv::analysis::DelayEstimate e;
             e.found = true;
             e.lag = 7;
             p.applyEstimate(p.mics[1], e, true);
         }},
        {"the average restarted, then more sound", [](TransferPanel& p) {
             p.restartAverage();
             feedMics(p, 3, 0.5);
         }},
        {"a microphone hidden and shown", [](TransferPanel& p) {
             // Ends with the same visibility as before, yet the web state must still match a fresh
             // average.
             p.setInputVisible(2, false);
             p.setInputVisible(2, true);
         }},
        {"more sound", [](TransferPanel& p) { feedMics(p, 3, 0.3); }},
        {"frames pushed into one engine without a redraw", [](TransferPanel& p) {
             const auto ref = gaussian(48000, 5, 0.1);
             std::vector<float> x(ref.begin(), ref.end()), y(x.size());
             // Half the reference is 6 dB down and without the 1 kHz peak of the earlier sound, so
             // spectra kept from the last redraw would give visibly different levels.
             for (std::size_t i = 0; i < y.size(); ++i)
                 y[i] = 0.5f * x[i];
             // The push must complete at least one frame, or the average would not change and the
             // step would prove nothing. A failing ASSERT leaves only this lambda, not the test.
             ASSERT_GT(p.mics[2].engine->push(x.data(), y.data(), x.size()), 0u);
         }},
    };
    // The same steps run on the calling thread and over the pool, each time with a new panel.
    for (const bool pooled : {false, true}) {
        TraceLibrary library;
        TransferPanel panel(&library);
        panel.setWorkerPool(pooled ? &pool : nullptr);
        panel.setChannels(referenceAndMics(3), 48000, 4, QStringLiteral("Card"));
        feedMics(panel, 3);
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.what) + (pooled ? " (pool)" : ""));
            step.run(panel);
            const QJsonArray web = panel.remoteState().value(QStringLiteral("mics")).toArray();
            std::size_t k = 0;
            for (const TransferPanel::MicChannel& m : panel.mics) {
                // The same condition decides who appears in the web state, so k moves on only for
                // microphones that have an entry there.
                if (!m.visible || !m.engine || m.engine->averager.frames == 0)
                    continue;
                ASSERT_LT(k, static_cast<std::size_t>(web.size()));
                const QJsonObject o = web[static_cast<qsizetype>(k++)].toObject();
                EXPECT_EQ(o.value(QStringLiteral("name")).toString(), m.name);
                const StoredTrace fresh = panel.computeTrace(m);
                EXPECT_DOUBLE_EQ(o.value(QStringLiteral("delayMs")).toDouble(), fresh.delayMs);
                // Twelve bands per octave, the resolution of the web state.
                const auto bands = zv::app::tracetools::bandValues(fresh, 12);
                const QJsonArray db = o.value(QStringLiteral("db")).toArray();
                const QJsonArray coh = o.value(QStringLiteral("coh")).toArray();
                ASSERT_EQ(static_cast<std::size_t>(db.size()), bands.size());
                for (std::size_t b = 0; b < bands.size(); ++b) {
                    // The web state rounds levels to 0.01 dB and coherence to 0.001, so the fresh
                    // values are rounded alike: -3.256 becomes -3.26 and 0.98765 becomes 0.988.
                    EXPECT_DOUBLE_EQ(db[static_cast<qsizetype>(b)].toDouble(), std::round(bands[b].db * 100.0) / 100.0);
                    EXPECT_DOUBLE_EQ(coh[static_cast<qsizetype>(b)].toDouble(),
                                     std::round(bands[b].coherence * 1000.0) / 1000.0);
                }
            }
            // Catches entries left over in the web state that belong to no microphone in use.
            EXPECT_EQ(k, static_cast<std::size_t>(web.size()));
        }
    }
}
