// The analyser screen's band tables, report section and web state: the shapes
// for the inputs, generator conditions and options that change them, fed
// directly; the band levels against numpy; the state read back with Python's
// json; and the section of a real loopback on the JACK dummy server.
#include "analysis/assessment.h"
#include "analysis/bands.h"
#include "analysis/worker_pool.h"
#include "app/graphs/spectrogram_view.h"
#include "app/snapshots/assessment_text.h"
#include "app/spectrum/rta_panel.h"
#include "audio/signal_generator.h"
#include "loopback_pump.h"
#include "python_check.h"
#include "report_reads.h"
#include "rta_test_support.h"
#include "support/pyref.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace zv::test;
using zv::app::AssessmentText;
using zv::app::ChannelInfo;
using zv::app::FindingKind;
using zv::app::ReportKind;
using zv::app::ReportSection;
using zv::app::RtaPanel;

namespace {

// The engine is seeded by the caller, so a given seed repeats the same samples within a run, and
// inputs given different seeds are unrelated. Sigma is the RMS value: 0.05 gives a mean square of
// 0.0025, the figure the numpy test uses for its expected total.
std::vector<float> noise(std::size_t n, unsigned seed, float sigma)
{
    std::mt19937 rng(seed);
    std::normal_distribution<float> g(0.0f, sigma);
    std::vector<float> v(n);
    for (float& x : v)
        x = g(rng);
    return v;
}

// Each input gets its own noise; an input named "Silent" gets zeros.
void feedNoise(RtaPanel& panel, const QList<ChannelInfo>& list, double seconds = 1.5)
{
    // The frame count takes 48000 whatever rate the panel runs at. The default 1.5 s is 72000
    // frames; the 2.0 s of the rate test is 96000, enough to fill its longest window of 65536.
    const auto n = static_cast<std::size_t>(48000 * seconds);
    std::vector<std::vector<float>> columns;
    for (int k = 0; k < list.size(); ++k)
        columns.push_back(list[k].name == QStringLiteral("Silent") ? std::vector<float>(n, 0.0f)
                                                                   : noise(n, 5 + static_cast<unsigned>(k), 0.05f));
    feedAll(panel, interleave(columns), static_cast<int>(list.size()));
}

// Takes the first list by value, so the caller's list changes only through the assignment of the
// result.
QList<zv::app::Finding> appended(QList<zv::app::Finding> a, const QList<zv::app::Finding>& b)
{
    a.append(b);
    return a;
}

// Reduces findings to their wording. Comparisons through it ignore the kind, which is why the
// headings are checked separately.
QStringList texts(const QList<zv::app::Finding>& findings)
{
    QStringList out;
    for (const auto& f : findings)
        out << f.text;
    return out;
}

// One list of (Hz, dB) pairs per microphone, in the order of the section's bands: the form
// compareSpectra() takes. Expected place findings therefore start from the very levels the report
// carries.
std::vector<std::vector<std::pair<double, double>>> bandPoints(const ReportSection& s)
{
    std::vector<std::vector<std::pair<double, double>>> out;
    for (const auto& b : s.bands)
        out.push_back(b.points);
    return out;
}

class RtaReport : public ::testing::Test {
protected:
    // Must run before a test builds its panel: choices stored by an earlier test would change the
    // expected defaults, such as FFT size 16384. The spectrogram is stored as off, so a section
    // holds one picture unless the test presses the button.
    void SetUp() override
    {
        QSettings().clear();
        QSettings().setValue(QStringLiteral("rta/spectrogram"), false);
    }
};

} // namespace

// The section, tables and web object for the cases that shape them.
TEST_F(RtaReport, ShapesFollowInputsGeneratorAndOptions)
{
    // Which assessment each microphone should get. It follows from the generator condition, not
    // from the audio: the fed cases all carry white noise, yet condition 1 is judged as pink, 2 as
    // white, 0 as background noise, and 3 gets no assessment.
    enum Assessment { NoAssessment, Spectrum, WhiteSpectrum, Background };
    struct Case {
        const char* name;
        QList<ChannelInfo> inputs;
        bool fed;
        int condition;   // as the main window writes it
        int weighting;   // item value
        int fftSize;
        int averaging;   // combo index, set without a restart; -2 as loaded
        // Expected:
        bool findings;   // time and generator findings
        // Conditions are held to 0..3: the cases with 7 and -2 expect 3 and 0, both in the
        // generator finding and in the condition stored with the bands.
        int clamped;     // the generator condition used
        // Microphone headings appear from two microphones on; with one, its findings follow
        // without a heading.
        QStringList heads;
        Assessment assessment;
        bool places;
        QStringList web; // "inputs" names; empty: no "centers" and "inputs"
        // Bands too narrow for the bin width are left out of the points. At 48 kHz and 16384 a bin
        // is 2.93 Hz wide and the first band is 25 Hz; at 4096 a bin is four times as wide, 11.7
        // Hz, and the first band moves up by the same factor to 100 Hz. Unused in the cases where
        // nothing is fed.
        double firstBand; // nominal centre of the first band point
    };
    const auto m1 = mic(0, "M1"), m2 = mic(1, "M2");
    // The same input with a finite level offset, which is what switches the unit from dBFS to dB
    // SPL and the background text from the uncalibrated one to a noise rating.
    const auto cal = mic(0, "M1", 100.0);
    const Case cases[] = {
        {"listed, nothing measured", {m1, m2}, false, 1, 0, 16384, -2, true, 1, {}, NoAssessment, false, {}, 0},
        {"no listed input", {}, false, 1, 0, 16384, -2, false, 1, {}, NoAssessment, false, {}, 0},
        {"A-weighting, one microphone, pink noise", {m1}, true, 1, 1, 16384, -2, true, 1, {}, Spectrum, false,
         {"M1"}, 25},
        {"white noise", {m1}, true, 2, 0, 16384, -2, true, 2, {}, WhiteSpectrum, false, {"M1"}, 25},
        {"two microphones, generator stopped", {m1, m2}, true, 0, 0, 16384, -2, true, 0, {"M1", "M2"}, Background, true,
         {"M1", "M2", "Mic average"}, 25},
        {"two microphones, sine", {m1, m2}, true, 3, 2, 16384, -2, true, 3, {"M1", "M2"}, NoAssessment, true,
         {"M1", "M2", "Mic average"}, 25},
        {"a calibrated microphone, generator stopped", {cal}, true, 0, 0, 16384, -2, true, 0, {}, Background, false,
         {"M1"}, 25},
        {"a reference is no microphone", {reference(0, "Loop"), mic(1, "M1")}, true, 1, 0, 16384, -2, true, 1, {}, Spectrum,
         false, {"Loop", "M1"}, 25},
        {"condition above the range", {m1}, true, 7, 0, 16384, -2, true, 3, {}, NoAssessment, false, {"M1"}, 25},
        {"condition below the range", {m1}, true, -2, 0, 16384, -2, true, 0, {}, Background, false, {"M1"}, 25},
        {"bands narrower than the window", {m1}, true, 3, 0, 4096, -2, true, 3, {}, NoAssessment, false, {"M1"}, 100},
        {"averaging index below the table", {m1}, true, 3, 0, 16384, -1, true, 3, {}, NoAssessment, false, {"M1"}, 25},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RtaPanel panel;
        // Weighting and FFT size are chosen before the channels are set and fed, so the averages
        // are gathered under the settings the case names.
        selectData(panel.weightingCombo, c.weighting);
        selectData(panel.fftSizeCombo, c.fftSize);
        panel.setChannels(c.inputs, 48000, static_cast<int>(c.inputs.size()));
        if (c.fed)
            feedNoise(panel, c.inputs);
        if (c.averaging != -2) {
            // Blocked, the combo changes its index without telling the panel. A restart here would
            // empty the averages just fed, and the frame count below would no longer agree with
            // c.fed.
            const QSignalBlocker quiet(panel.averagingCombo);
            panel.averagingCombo->setCurrentIndex(c.averaging);
        }
        // Written raw, out-of-range values included, so that the panel's own limiting is what gets
        // tested.
        panel.generatorCondition = c.condition;
        const QList<zv::app::ReportTable> tables = panel.bandTables();
        const ReportSection s = panel.reportSection();

        EXPECT_EQ(s.kind, ReportKind::Spectrum);
        EXPECT_EQ(s.title, QStringLiteral("Spectrum"));
        std::size_t frames = 0;
        {
            // The lock is confined to this block and is gone before the panel is asked for its web
            // state further down. The highest count among the analysers is the one the section
            // prints.
            const auto m = panel.model.lock();
            for (const auto& a : m->spectrum.analyzers)
                frames = std::max(frames, a.averager.frames);
        }
        EXPECT_EQ(c.fed, frames > 0);
        // allCalibrated starts true and would stay so without a microphone, hence the second flag:
        // an empty list must read dBFS. References do not count; one microphone without an offset
        // turns the whole section to dBFS.
        bool anyMic = false, allCalibrated = true;
        for (const auto& input : c.inputs) {
            if (input.role == zv::app::RoleMeasurementMic) {
                anyMic = true;
                allCalibrated = allCalibrated && std::isfinite(input.splOffset);
            }
        }
        const bool spl = anyMic && allCalibrated;
        const QString unit = spl ? QStringLiteral("dB SPL") : QStringLiteral("dBFS");
        // The order of these six lines matters to readers by position: the loopback test picks the
        // FFT size, the level unit and the frame count by index.
        EXPECT_EQ(s.lines, (QStringList{
                               QStringLiteral("Resolution: ") + panel.resolutionCombo->currentText(),
                               QStringLiteral("Averaging: ") + panel.averagingCombo->currentText(),
                               QStringLiteral("FFT size: %1 · Window: Hann (general)").arg(c.fftSize),
                               QStringLiteral("Frequency weighting: ") + panel.weightingCombo->currentText(),
                               QStringLiteral("Levels: %1 (%2)")
                                   .arg(unit, spl ? QStringLiteral("calibrated sound pressure level")
                                                  : QStringLiteral("0 dBFS = full-scale sine; not calibrated")),
                               QStringLiteral("Frames in the average: %1").arg(frames),
                           }));

        // Findings: the time, the generator, then per microphone its heading and assessment, then the places.
        QList<zv::app::Finding> expected;
        if (c.findings) {
            // With the settings cleared, the combo is expected to load at index 2. The -1 case is
            // passed on as it is, so averagingRow() itself has to give a row for an index below
            // its table.
            const auto row = RtaPanel::averagingRow(c.averaging == -2 ? 2 : c.averaging);
            // An eighth of the window, but at least 960 samples: 16384 gives 2048 samples or 42.7
            // ms, while 4096 would give 512 and is raised to 960, or 20 ms.
            const double hop = std::max(c.fftSize / 8, 960);
            expected << AssessmentText::averagingTime(row.mode, row.value, static_cast<qint64>(frames), hop / 48000,
                                                      c.fftSize / 48000.0)
                     << AssessmentText::generator(c.clamped);
        }
        // Stays 0 when nothing was fed, since a microphone without frames gets no bands. The count
        // is asserted because the loop below indexes by it.
        int micCount = 0;
        for (const auto& input : c.inputs)
            micCount += c.fed && input.role == zv::app::RoleMeasurementMic;
        ASSERT_EQ(s.bands.size(), micCount);
        // Built from the section's own points, so this checks the wording and its position at the
        // end; whether band levels are right is left to the numpy test.
        const QList<zv::app::Finding> places =
            c.places ? AssessmentText::places(zv::analysis::compareSpectra(bandPoints(s)), micCount)
                     : QList<zv::app::Finding>{};
        for (int k = 0; k < s.bands.size(); ++k) {
            const auto& b = s.bands[k];
            EXPECT_EQ(b.condition, c.clamped);
            ASSERT_FALSE(b.points.empty());
            EXPECT_DOUBLE_EQ(b.points.front().first, c.firstBand);
            EXPECT_DOUBLE_EQ(b.points.back().first, 20000.0);
            if (micCount >= 2)
                expected << zv::app::Finding{FindingKind::Heading, b.name};
            switch (c.assessment) {
            case Spectrum:
                // Pink noise has equal power in every third octave, so its target slope is 0 dB
                // per octave.
                expected = appended(expected, AssessmentText::spectrum(zv::analysis::assessSpectrum(b.points, 0.0), false));
                break;
            case WhiteSpectrum:
                // White noise has equal power per hertz. A band an octave higher is twice as wide
                // and reads 3 dB more, hence 3.0 here.
                expected = appended(expected, AssessmentText::spectrum(zv::analysis::assessSpectrum(b.points, 3.0), true));
                break;
            case Background: {
                // Only the parts that do not need the bins: the calibration texts.
                const bool calibrated = std::isfinite(c.inputs[k].splOffset);
                // Called without a rating or levels just to obtain the uncalibrated text, which
                // comes first in its result.
                const QList<zv::app::Finding> uncalibrated = AssessmentText::backgroundNoise(-1, NAN, {}, false);
                // Everything expected so far precedes this microphone's findings, so the length of
                // the list is the index at which they begin. The copying loop stops short of the
                // places, which are appended once after all microphones; copying them here would
                // make them appear twice.
                int from = static_cast<int>(expected.size());
                ASSERT_GT(s.findings.size(), from);
                if (!calibrated) {
                    EXPECT_EQ(s.findings[from].text, uncalibrated.front().text);
                } else {
                    EXPECT_TRUE(s.findings[from].text.startsWith(QStringLiteral("Noise rating NR ")))
                        << s.findings[from].text.toStdString();
                }
                // The rest depends on the bins: taken as given up to the next heading or the places.
                while (from < s.findings.size() - places.size() && s.findings[from].kind != FindingKind::Heading)
                    expected << s.findings[from++];
                break;
            }
            case NoAssessment:
                break;
            }
        }
        expected = appended(expected, places);
        EXPECT_EQ(texts(s.findings), texts(expected));
        EXPECT_EQ(headings(s), c.heads);

        EXPECT_EQ(pictureTitles(s), QStringList{QStringLiteral("Spectrum")});
        EXPECT_EQ(s.pictures[0].image.size(), QSize(1400, 520));
        EXPECT_TRUE(s.notes.isEmpty());

        // Tables and web state.
        const QString suffix = c.weighting == 0 ? QString() : QStringLiteral(" ") + panel.weightingCombo->currentText();
        const QJsonObject web = panel.remoteState();
        EXPECT_EQ(web.value(QStringLiteral("unit")).toString(), unit);
        EXPECT_EQ(web.value(QStringLiteral("weighting")).toString(), c.weighting == 0 ? QString() : suffix.mid(1));
        QStringList webNames;
        for (const auto& i : web.value(QStringLiteral("inputs")).toArray())
            webNames << i.toObject().value(QStringLiteral("name")).toString();
        EXPECT_EQ(webNames, c.web);
        EXPECT_EQ(web.contains(QStringLiteral("centers")), !c.web.isEmpty());
        // Inputs without measured frames leave no tables and a web object of just two keys.
        // QJsonObject returns its keys sorted, so this order is fixed.
        if (c.web.isEmpty()) {
            EXPECT_TRUE(tables.isEmpty());
            EXPECT_TRUE(s.tables.isEmpty());
            EXPECT_EQ(web.keys(), (QStringList{QStringLiteral("unit"), QStringLiteral("weighting")}));
            continue;
        }
        ASSERT_EQ(tables.size(), 2);
        ASSERT_EQ(s.tables.size(), 2);
        EXPECT_EQ(tables[0].title, QStringLiteral("1/3 octave band levels (%1%2)").arg(unit, suffix));
        EXPECT_EQ(tables[1].title, QStringLiteral("Octave band levels (%1%2)").arg(unit, suffix));
        const double top = 20000.0;
        // Third octaves from 20 Hz to 20 kHz are 31 bands, so that table has 33 rows; the octaves
        // are 11 bands, 13 rows. The tables list bands too narrow for the window as well, unlike
        // the points of the section, which may begin at 25 or 100 Hz.
        const std::size_t thirdBands = zv::analysis::octaveBands(3, 20.0, top).size();
        const std::size_t octaveBands = zv::analysis::octaveBands(1, 20.0, top).size();
        EXPECT_EQ(tables[0].rows.size(), static_cast<qsizetype>(thirdBands + 2)); // header, every band, total
        EXPECT_EQ(tables[1].rows.size(), static_cast<qsizetype>(octaveBands + 2));
        for (const auto& t : tables) {
            EXPECT_EQ(t.rows.front(), QStringList{QStringLiteral("Band (Hz)")} + c.web);
            // A band belongs to the range when its upper edge reaches 20 Hz. The 16 Hz octave ends
            // at 22.4 Hz and is therefore the first octave row, though its centre lies below the
            // range.
            EXPECT_EQ(t.rows[1].front(), t.title.startsWith(QStringLiteral("1/3")) ? QStringLiteral("20") : QStringLiteral("16"));
            EXPECT_EQ(t.rows.back().front(), QStringLiteral("Total 20 Hz–20 kHz"));
            EXPECT_TRUE(t.notes.isEmpty());
        }
        EXPECT_EQ(s.tables[0].rows, tables[0].rows);
        const QJsonArray inputs = web.value(QStringLiteral("inputs")).toArray();
        // The average is appended after the inputs and has no channel to take a colour from; it is
        // white, as on the screen. Reading last() is allowed because the empty list has already
        // left the loop.
        if (c.web.last() == QStringLiteral("Mic average")) {
            EXPECT_EQ(inputs.last().toObject().value(QStringLiteral("color")).toString(), QStringLiteral("#ffffff"));
        }
    }
}

// Band levels and totals against numpy on the same spectrum, base-10 edges;
// an input without power reads "—" and null, with no total.
TEST_F(RtaReport, BandLevelsMatchNumpyAndTheWebState)
{
    RtaPanel panel;
    panel.averagingCombo->setCurrentIndex(6);
    // The silent input is a reference, not a second microphone: two microphones would add a "Mic
    // average" column, and the rows below are expected to have exactly three cells.
    const QList<ChannelInfo> inputs{mic(0, "M1"), reference(1, "Silent")};
    panel.setChannels(inputs, 48000, 2);
    // Noise with a tone, so the bands differ.
    const auto n = static_cast<std::size_t>(48000 * 2.0);
    // Mean squares add: noise 0.0025 and a tone of amplitude 0.3 with 0.045. With the noise cut to
    // the band range, the expected total is 10·log10(2 · 0.04733) = -10.24 dBFS. The factor 2 puts
    // a full-scale sine, mean square 0.5, at 0 dB.
    std::vector<float> m = noise(n, 3, 0.05f);
    for (std::size_t i = 0; i < n; ++i)
        m[i] += 0.3f * static_cast<float>(std::sin(2 * M_PI * 1000.0 * static_cast<double>(i) / 48000));
    feedAll(panel, interleave({m, std::vector<float>(n, 0.0f)}), 2);

    // Nothing is fed between this and bandTables(), so numpy and the panel work on the same
    // averages.
    const RtaPanel::SpectraSet set = panel.currentSpectra();
    ASSERT_EQ(set.names, (QStringList{"M1", "Silent"}));
    // The script reads this by position: bin width, top frequency, then the bins. The bin width
    // relies on the FFT size a panel starts with, 16384.
    std::vector<double> input{48000.0 / 16384, 20000.0};
    input.insert(input.end(), set.power[0].begin(), set.power[0].end());
    // Bin n stands for n - 0.5 to n + 0.5 and counts by the share inside the band. The 1 kHz third
    // octave spans bins 304.21 to 382.98, so bin 304 counts 0.29 and bin 383 counts 0.48. Thirds
    // go first, as in bandTables(), and their total is carried over to the octave pass.
    const std::vector<double> ref = pythonRef(R"(
df, top, p = x[0], x[1], x[2:]
n = np.arange(len(p))
out = []
for N in (3, 1):
    G = 10 ** 0.3
    ks = np.arange(-60, 60)
    c = 1000 * G ** (ks / N) if N % 2 else 1000 * G ** ((2 * ks + 1) / (2 * N))
    lo, hi = c * G ** (-1 / (2 * N)), c * G ** (1 / (2 * N))
    keep = (hi >= 20) & (c <= top)
    levels = []
    for l, u in zip(lo[keep] / df, hi[keep] / df):
        w = np.clip(np.minimum(n + 0.5, u) - np.maximum(n - 0.5, l), 0, None)
        s = float((w * p).sum())
        levels.append(10 * np.log10(2 * s) if s > 1e-30 else np.nan)
    levels = np.array(levels)
    if N == 3:  # both tables total the third octaves of 20 Hz to 20 kHz
        total = 10 * np.log10(np.nansum(10 ** (levels / 10)))
    out += list(levels) + [total]
np.array(out, dtype=np.float64).tofile(sys.argv[2])
)",
                                              input);

    const QList<zv::app::ReportTable> tables = panel.bandTables();
    ASSERT_EQ(tables.size(), 2);
    // Runs on through both tables, because the reference is one flat list: 31 thirds and a total,
    // then 11 octaves and the same total. The check after the loops catches a table that is too
    // short.
    std::size_t at = 0;
    for (const auto& t : tables) {
        SCOPED_TRACE(t.title.toStdString());
        for (int r = 1; r < t.rows.size(); ++r, ++at) {
            ASSERT_LT(at, ref.size());
            ASSERT_EQ(t.rows[r].size(), 3);
            bool ok = false;
            const double v = t.rows[r][1].toDouble(&ok);
            ASSERT_TRUE(ok) << t.rows[r][1].toStdString();
            EXPECT_NEAR(v, ref[at], 0.1) << t.rows[r][0].toStdString();
            EXPECT_EQ(t.rows[r][2], QStringLiteral("—"));
        }
    }
    EXPECT_EQ(at, ref.size());
    // The tone's mean square and the noise's within the band edges, 17.8 Hz to 22.4 kHz.
    EXPECT_NEAR(tables[0].rows.back()[1].toDouble(), 10 * std::log10(2 * (0.045 + 0.0025 * 22369 / 24000)), 0.2);

    // The web state: levels as the table shows them, the silent input null throughout.
    const QJsonObject web = panel.remoteState();
    const QJsonArray levels = web.value(QStringLiteral("inputs")).toArray()[0].toObject().value(QStringLiteral("levels")).toArray();
    // The web levels have neither header nor total, so level i belongs to table row i + 1.
    ASSERT_EQ(levels.size(), tables[0].rows.size() - 2);
    for (int i = 0; i < levels.size(); ++i)
        EXPECT_EQ(QString::number(levels[i].toDouble(), 'f', 1), tables[0].rows[i + 1][1]);

    // The centres are sent as exact base-10 values, not nominal ones: 19.95 and 31.62 Hz where the
    // table labels say 20 and 31.5. Levels are rounded to tenths, and a band without power is
    // null, as JSON has no NaN.
    const PythonResult read = checkJsonWithPython(web, QStringLiteral(R"(
assert d['unit'] == 'dBFS' and d['weighting'] == ''
want = [1000 * 10 ** (k / 10) for k in range(-17, 14)]
assert len(d['centers']) == len(want), d['centers']
for c, w in zip(d['centers'], want):
    assert abs(c / w - 1) < 1e-12, (c, w)
assert d['centers'][0] != 20.0 and d['centers'][2] != 31.5
assert [i['name'] for i in d['inputs']] == ['M1', 'Silent']
for i in d['inputs']:
    assert re.fullmatch('#[0-9a-f]{6}', i['color']), i['color']
    assert len(i['levels']) == len(want)
for v in d['inputs'][0]['levels']:
    assert v is not None and abs(v * 10 - round(v * 10)) < 1e-9, v
assert all(v is None for v in d['inputs'][1]['levels'])
)"));
    EXPECT_EQ(read.exitCode, 0) << read.output.toStdString();
    EXPECT_EQ(read.output, QStringLiteral("ok"));
}

// The total under "Total 20 Hz–20 kHz" is one range in both tables: on pink
// noise, the power of the bins from the lower edge of the 20 Hz third octave to
// the upper edge of the 20 kHz one, summed by numpy; the octave bands, which
// reach from 11 Hz to 22.6 kHz, would read about 0.3 dB more.
TEST_F(RtaReport, BothTablesTotalTheSameRange)
{
    RtaPanel panel;
    panel.averagingCombo->setCurrentIndex(6);
    panel.setChannels({mic(0, "M1")}, 48000, 1);
    zv::audio::SignalGenerator generator;
    // Four seconds of one channel, which needs no interleaving.
    std::vector<float> pink(48000 * 4);
    for (float& v : pink)
        v = 0.1f * generator.nextPink();
    feedAll(panel, pink, 1);

    const RtaPanel::SpectraSet set = panel.currentSpectra();
    ASSERT_EQ(set.power.size(), 1u);
    std::vector<double> input{48000.0 / 16384};
    input.insert(input.end(), set.power[0].begin(), set.power[0].end());
    // Weights the bins once over the whole range, 17.78 Hz to 22387 Hz, without dividing it into
    // bands. The result cannot depend on the band width, which is what both tables are held to.
    const std::vector<double> ref = pythonRef(R"(
df, p = x[0], x[1:]
n = np.arange(len(p))
G = 10 ** 0.3
lo, hi = 1000 * G ** (-17 / 3 - 1 / 6), 1000 * G ** (13 / 3 + 1 / 6)
w = np.clip(np.minimum(n + 0.5, hi / df) - np.maximum(n - 0.5, lo / df), 0, None)
np.array([10 * np.log10(2 * float((w * p).sum()))], dtype=np.float64).tofile(sys.argv[2])
)",
                                              input);
    ASSERT_EQ(ref.size(), 1u);

    const QList<zv::app::ReportTable> tables = panel.bandTables();
    ASSERT_EQ(tables.size(), 2);
    for (const auto& t : tables) {
        SCOPED_TRACE(t.title.toStdString());
        // Two cells, label and M1: a single microphone has no average column. The tolerance below
        // is just above the 0.05 dB of rounding, so the 0.3 dB excess of summed octaves would
        // fail.
        ASSERT_EQ(t.rows.back().size(), 2);
        EXPECT_EQ(t.rows.back()[0], QStringLiteral("Total 20 Hz–20 kHz"));
        bool ok = false;
        const double total = t.rows.back()[1].toDouble(&ok);
        ASSERT_TRUE(ok) << t.rows.back()[1].toStdString();
        EXPECT_NEAR(total, ref[0], 0.06);
    }
}

// Pink noise from OUT1 to the reference and one, then two microphones.
TEST_F(RtaReport, LoopbackOnJack)
{
    ZV_REQUIRE_JACK();
    zv::audio::AudioEngine engine;
    startPinkNoise(engine);
    std::string error;
    ASSERT_EQ(engine.start({"jack", "system", "system", 48000, 512}, &error), zv::audio::Ok) << error;
    // Channels 0, 1 and 2 are all read: the reference, M1 and, in the second pass, M2.
    ASSERT_GE(engine.actualInputChannels, 3u);
    ASSERT_TRUE(wireOut1To({0, 1, 2}));

    RtaPanel panel;
    // The reference then gets a picture of its own, and the spectrogram is turned on against the
    // stored default.
    panel.referenceButton->setChecked(true);
    panel.spectrogramButton->setChecked(true);
    const auto feed = [&panel](const float* data, std::size_t frames) { panel.feed(data, frames); };
    // The same panel serves both passes, so the second also covers adding a microphone to a
    // running screen. The channel count passed is the engine's, not the length of the list, since
    // it sets the stride of the interleaved audio.
    for (const int mics : {1, 2}) {
        SCOPED_TRACE(mics);
        QList<ChannelInfo> list{reference(0, "Loop"), mic(1, "M1")};
        if (mics == 2)
            list << mic(2, "M2");
        panel.setChannels(list, engine.actualSampleRate, static_cast<int>(engine.actualInputChannels));
        pumpSeconds(engine, 4.0, feed);
        panel.generatorCondition = 1;
        const ReportSection s = panel.reportSection();

        ASSERT_EQ(s.lines.size(), 6);
        EXPECT_EQ(s.lines[2], QStringLiteral("FFT size: 16384 · Window: Hann (general)"));
        EXPECT_EQ(s.lines[4], QStringLiteral("Levels: dBFS (0 dBFS = full-scale sine; not calibrated)"));
        // The number is the text after the last space. Four seconds at 48 kHz hold about 86
        // windows of 16384 at a hop of 2048, so asking for more than 30 leaves room for a slow
        // start.
        const qint64 frames = s.lines[5].section(QLatin1Char(' '), -1).toLongLong();
        EXPECT_GT(frames, 30);
        ASSERT_GE(s.findings.size(), 3);
        EXPECT_EQ(s.findings[0].text, AssessmentText::averagingTime(1, 1.0, frames, 2048.0 / 48000, 16384.0 / 48000).text);
        EXPECT_EQ(s.findings[1].text, AssessmentText::generator(1).text);

        // The reference is measured and has a table column, but only microphones get band points
        // and an assessment.
        ASSERT_EQ(s.bands.size(), mics);
        for (const auto& b : s.bands) {
            EXPECT_EQ(b.condition, 1);
            ASSERT_EQ(b.points.size(), 30u); // 25 Hz .. 20 kHz: the 20 Hz band is narrower than the window
            // Pink noise: the same power in every third octave.
            for (const auto& [hz, db] : b.points) {
                // Point 15 is the 800 Hz band, counting from 25 Hz at 0, and the first
                // microphone's value serves for both. Bands below 100 Hz hold few bins and scatter
                // more, so they are left out.
                if (hz >= 100 && hz <= 10000) {
                    EXPECT_NEAR(db, s.bands[0].points[15].second, 2.0) << hz;
                }
            }
        }
        if (mics == 1) {
            EXPECT_TRUE(headings(s).isEmpty());
            // The first two findings are the averaging time and the generator; what follows must
            // be the assessment alone, with no heading and no places.
            EXPECT_EQ(texts(s.findings.mid(2)),
                      texts(AssessmentText::spectrum(zv::analysis::assessSpectrum(s.bands[0].points, 0.0), false)));
        } else {
            // Both microphones hear the same wire.
            for (std::size_t i = 0; i < s.bands[0].points.size(); ++i)
                EXPECT_NEAR(s.bands[0].points[i].second, s.bands[1].points[i].second, 0.01);
            EXPECT_EQ(headings(s), (QStringList{"M1", "M2"}));
            EXPECT_EQ(s.findings[2].text, QStringLiteral("M1"));
            const auto places = AssessmentText::places(zv::analysis::compareSpectra(bandPoints(s)), 2);
            EXPECT_EQ(texts(s.findings.mid(s.findings.size() - places.size())), texts(places));
        }

        // The spectrogram shows the first microphone, although the reference stands before it in
        // the list.
        EXPECT_EQ(pictureTitles(s), (QStringList{"Reference", "Spectrum", "Spectrogram (M1)"}));
        const QSize sizes[] = {{1400, 360}, {1400, 520}, {1400, 520}};
        for (int i = 0; i < s.pictures.size() && i < 3; ++i)
            EXPECT_EQ(s.pictures[i].image.size(), sizes[i]);
        ASSERT_EQ(s.tables.size(), 2);
        EXPECT_EQ(s.tables[0].rows.front(),
                  mics == 1 ? QStringList({"Band (Hz)", "Loop", "M1"}) : QStringList({"Band (Hz)", "Loop", "M1", "M2", "Mic average"}));
    }
    engine.stop();
}

// The web state made over a pool equals the one made on the calling thread,
// the mic average included, also after the inputs change between two polls.
TEST_F(RtaReport, WebStateOverThePoolEqualsTheSerialOne)
{
    // Declared before the panel and so destroyed after it: the panel is given a pointer to the
    // pool and must not outlive it.
    zv::analysis::WorkerPool pool(4);
    RtaPanel panel;
    panel.averagingCombo->setCurrentIndex(6);
    const QList<ChannelInfo> four{mic(0, "M1"), mic(1, "M2"), mic(2, "M3"), reference(3, "R")};
    panel.setChannels(four, 48000, 4);
    feedNoise(panel, four);
    // No audio arrives between this and the pooled state, so the pool is the only difference. The
    // texts are compared byte for byte, which allows no rounding differences from another order of
    // summing.
    const QByteArray serial = QJsonDocument(panel.remoteState()).toJson();
    ASSERT_TRUE(serial.contains("Mic average"));
    panel.setWorkerPool(&pool);
    EXPECT_EQ(QJsonDocument(panel.remoteState()).toJson(), serial);

    // The pool stays set while three inputs disappear: results left over from the earlier poll
    // would show up as an average or as extra names. Taking the pool away then gives the serial
    // state of the same averages.
    const QList<ChannelInfo> one{mic(0, "M1")};
    panel.setChannels(one, 48000, 1);
    feedNoise(panel, one, 1.0);
    const QByteArray pooled = QJsonDocument(panel.remoteState()).toJson();
    EXPECT_FALSE(pooled.contains("Mic average"));
    EXPECT_TRUE(pooled.contains("M1"));
    panel.setWorkerPool(nullptr);
    EXPECT_EQ(QJsonDocument(panel.remoteState()).toJson(), pooled);
}

// The state's bands are kept between polls: after a change of rate or FFT
// size the state is the one a screen set up that way from the start gives.
TEST_F(RtaReport, WebStateFollowsRateAndFftSizeChanges)
{
    struct Config {
        double rate;
        int fftSize;
    };
    // The first change keeps the number of bins but doubles their width, from 2.93 to 5.86 Hz, so
    // bands kept by bin count alone would be wrong. The last entry returns to the first, after
    // bands for other layouts have been in use.
    const Config configs[] = {{48000, 16384}, {96000, 16384}, {48000, 4096}, {44100, 65536}, {48000, 16384}};
    const QList<ChannelInfo> two{mic(0, "M1"), mic(1, "M2")};
    RtaPanel kept;
    for (const Config& c : configs) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, FFT " + std::to_string(c.fftSize));
        // Built anew each round and given the same settings and noise, so it has no earlier bands
        // to reuse. The kept panel is polled every round and enters the next with the bands of the
        // last.
        RtaPanel fresh;
        for (RtaPanel* p : {&kept, &fresh}) {
            p->fftSizeCombo->setCurrentIndex(p->fftSizeCombo->findData(c.fftSize));
            p->setChannels(two, c.rate, 2);
            feedNoise(*p, two, 2.0);
        }
        const QJsonObject state = kept.remoteState();
        // Two states without data would also be equal; this makes sure there is something to
        // compare.
        EXPECT_FALSE(state.value(QStringLiteral("centers")).toArray().isEmpty());
        EXPECT_EQ(QJsonDocument(state).toJson(), QJsonDocument(fresh.remoteState()).toJson());
    }
}
