// The plain-word judgements: every threshold from both sides, the number
// forms, the HTML and plain forms, plurals in English and Japanese.
#include "app/shell/language.h"
#include "app/snapshots/assessment_text.h"
#include "support/qt_print.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cmath>

using zv::app::AssessmentText;
using zv::app::Finding;
using zv::app::FindingKind;
namespace an = zv::analysis;

namespace {

// Stands for a value that was not measured; the rules must leave out the finding that needs it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr FindingKind H = FindingKind::Heading, G = FindingKind::Good, C = FindingKind::Check,
                      P = FindingKind::Problem, I = FindingKind::Info;

// An expected finding: its kind and either its whole text or, with a trailing
// "…", the start of it.
struct Want {
    FindingKind kind;
    QString text;
};

// Compares the count first, because the loop indexes both lists by the same number; on a mismatch
// the whole list is printed. ASSERT_EQ needs a function that returns void, and it leaves only this
// helper, so the calling test goes on with its next case.
void expectFindings(const QList<Finding>& got, const std::vector<Want>& want, const std::string& what)
{
    ASSERT_EQ(size_t(got.size()), want.size()) << what << "\n" << AssessmentText::toPlainLines(got).join("\n").toStdString();
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[qsizetype(i)].kind, want[i].kind) << what << " #" << i << ": " << got[qsizetype(i)].text.toStdString();
        // The ellipsis is a single QChar, so chopped(1) removes exactly it and the rest is
        // compared as a prefix. "Coherence…" therefore accepts any finding that begins with that
        // word.
        if (want[i].text.endsWith(QStringLiteral("…")))
            EXPECT_TRUE(got[qsizetype(i)].text.startsWith(want[i].text.chopped(1)))
                << what << " #" << i << ": " << got[qsizetype(i)].text.toStdString();
        else
            EXPECT_EQ(got[qsizetype(i)].text, want[i].text) << what << " #" << i;
    }
}

// The advice that ends both coherence texts below 80 %, the Check at 0.6 and the Problem just
// under it.
const QString kRaise = QStringLiteral("To raise it: make the test signal louder (at least 20 dB above the background "
                                      "noise), choose a longer averaging, or move the mic closer to the loudspeaker.");
QString coherence(const QString& pct, const QString& rest)
{
    // The rest is added after arg() has run, so a percent sign in it cannot be taken for a
    // placeholder.
    return QStringLiteral("Coherence (how much of the measured sound the reference explains): %1 % (median, 100 Hz–10 kHz). ")
               .arg(pct) + rest;
}

} // namespace

TEST(AssessmentForms, NumbersAreWrittenAsThePlainTextsNeedThem)
{
    // The form changes with the size: two decimals for 0.5, one for 9.94, none for 45, then
    // minutes, then hours from 7200 s. 119.6 s still counts as seconds and rounds to 120. In the
    // minutes form the value is rounded, so 170 s is 3 min, but in the hours form it is cut:
    // 9059.9 s is 150.998 minutes and reads 2 h 30 min. Hours do not turn into days: 86461 s is 24
    // h 1 min.
    const std::pair<double, const char*> durations[] = {
        {0.5, "0.50 s"}, {0.004, "0.00 s"}, {9.94, "9.9 s"}, {45, "45 s"}, {119.6, "120 s"}, {170, "3 min"},
        {7199, "120 min"}, {7200, "2 h 0 min"}, {9000, "2 h 30 min"}, {9059.9, "2 h 30 min"}, {86400 + 61, "24 h 1 min"},
    };
    for (const auto& [s, text] : durations)
        EXPECT_EQ(AssessmentText::durationText(s), QString::fromUtf8(text)) << s;
    // The unit is chosen from the value before rounding, so 999.6 stays in Hz and reads 1000 Hz. A
    // decimal is shown only where it says something: 1600 gives 1.6 kHz but 2000 gives 2 kHz. 9960
    // rounds up to 10 kHz, and above that whole numbers are used, so 12600 gives 13 kHz.
    const std::pair<double, const char*> frequencies[] = {
        {999.6, "1000 Hz"}, {1000, "1 kHz"}, {1600, "1.6 kHz"}, {2000, "2 kHz"}, {9960, "10 kHz"},
        {10000, "10 kHz"}, {12600, "13 kHz"}, {31.5, "32 Hz"}, {125, "125 Hz"},
    };
    for (const auto& [hz, text] : frequencies)
        EXPECT_EQ(AssessmentText::frequencyText(hz), QString::fromUtf8(text)) << hz;
    // The sign follows the rounded number. -0.04 rounds to zero and must read 0.0 without a minus,
    // and 0.04 gets no plus, while 0.05 already reads +0.1. 12.25 lies exactly between two steps
    // and goes up to +12.3.
    const std::pair<double, const char*> levels[] = {
        {3.5, "+3.5"}, {0, "0.0"}, {-4.2, "-4.2"}, {-0.04, "0.0"}, {0.04, "0.0"}, {0.05, "+0.1"}, {12.25, "+12.3"},
    };
    for (const auto& [db, text] : levels)
        EXPECT_EQ(AssessmentText::signedDb(db), QString::fromUtf8(text)) << db;
    EXPECT_EQ(AssessmentText::heading(), QStringLiteral("Assessment from the measured values"));
    EXPECT_TRUE(AssessmentText::disclaimer().startsWith(QStringLiteral("Judged by fixed rules from the numbers: a guide, not a verdict.")));
}

TEST(AssessmentForms, PlainLinesAndHtml)
{
    // The texts hold what could break the output: a tag, an ampersand, quotes and a "%2" that a
    // later arg() call could replace. Kind 9 is none of the five kinds used in these tests and
    // pins what happens to an unknown one.
    const QList<Finding> list{{H, QStringLiteral("Mic 1")},
                              {P, QStringLiteral("x")},
                              {G, QStringLiteral("<img src=x onerror=alert(1)>")},
                              {C, QStringLiteral("A & B")},
                              {I, QStringLiteral("\"x\" %2")},
                              {FindingKind(9), QStringLiteral("odd")}};
    // A heading has no label in front, and the finding of unknown kind is left out. Plain lines
    // are not escaped, so the tag stays as typed.
    EXPECT_EQ(AssessmentText::toPlainLines(list),
              (QStringList{"Mic 1", "[Problem] x", "[Good] <img src=x onerror=alert(1)>", "[Check] A & B", "[Info] \"x\" %2"}));

    const QString html = AssessmentText::toHtml(list);
    EXPECT_FALSE(html.contains(QStringLiteral("<img")));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<p><b>Mic 1</b></p><p style=\"margin:0 0 6px 0\"><span style=\"color:#ff5c6c\"><b>Problem</b></span>&nbsp; x</p>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<span style=\"color:#2ed3bf\"><b>Good</b></span>&nbsp; &lt;img src=x onerror=alert(1)&gt;</p>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<span style=\"color:#ffb84d\"><b>Check</b></span>&nbsp; A &amp; B</p>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<span style=\"color:#5aa9ff\"><b>Info</b></span>&nbsp; &quot;x&quot; %2</p>")));
    // In the HTML the unknown kind is kept, with an empty label in white, unlike in the plain
    // lines above.
    EXPECT_TRUE(html.endsWith(QStringLiteral("<span style=\"color:#ffffff\"><b></b></span>&nbsp; odd</p>")));
    // Every "<" left in the HTML opens one of our own tags.
    const QString stripped = QString(html).remove(QRegularExpression(QStringLiteral("</?(p|b|span)( style=\"[^\"]*\")?>")));
    EXPECT_FALSE(stripped.contains(QLatin1Char('<'))) << stripped.toStdString();

    // Reads the HTML the way a text view would: each paragraph becomes one line, and the escaped
    // characters come back as typed. The non-breaking space and the plain space after the label
    // give the two spaces in "Problem  x"; with an empty label only these two are left before
    // "odd".
    QTextDocument doc;
    doc.setHtml(html);
    EXPECT_EQ(doc.toPlainText().replace(QChar::Nbsp, QLatin1Char(' ')).split(QLatin1Char('\n')),
              (QStringList{"Mic 1", "Problem  x", "Good  <img src=x onerror=alert(1)>", "Check  A & B",
                           "Info  \"x\" %2", "  odd"}));
}

TEST(AssessmentForms, TimesAndGenerator)
{
    // The last two arguments of averagingTime are 0.085 s between frames and 0.34 s for one frame.
    // The first frame covers 0.34 s and each further one adds 0.085 s: 3 frames give 0.34 + 2 x
    // 0.085 = 0.51 s, 8 frames give 0.935 s, shown as 0.94, and 1000 frames give about 85 s. In
    // mode 1 the text names three time constants, 3 x 2.0 = 6.0 s.
    const struct {
        int mode;
        double value;
        qint64 frames;
        const char* text;
    } cases[] = {
        {0, 0, 0, "Time of the values: the last single frame (0.34 s) at the moment of the report (no averaging)."},
        {1, 2, 0, "Time of the values: the moment of the report, averaged over the time just before it (exponential averaging with a time constant of 2.0 s: mostly the last 6.0 s; older sound has almost no weight)."},
        {2, 8, 3, "Time of the values: the mean of the last 3 frames before the report (about 0.51 s)."},
        {2, 8, 50, "Time of the values: the mean of the last 8 frames before the report (about 0.94 s)."},
        {3, 0, 1000, "Time of the values: the mean of everything since the measurement started, the average was reset or a setting changed: 1000 frames (about 85 s)."},
        {7, 0, 0, ""},
    };
    for (const auto& c : cases) {
        // In mode 2 the smaller of the value and the frames counts: with a value of 8, 3 frames
        // give 3 and 50 frames give 8. An unknown mode such as 7 gives an Info with an empty text,
        // not a missing finding.
        const Finding f = AssessmentText::averagingTime(c.mode, c.value, c.frames, 0.085, 0.34);
        EXPECT_EQ(f.kind, I);
        EXPECT_EQ(f.text, QString::fromUtf8(c.text)) << c.mode;
    }
    // 9000 s appears in the same form that durationText gives it, 2 h 30 min.
    EXPECT_EQ(AssessmentText::soundLevelTime(9000).text,
              QStringLiteral("Time of the values: Leq, maximum, minimum and peak cover the whole time since ▶ Measure or Reset (2 h 30 min). Fast, Slow and the band levels are the values at the moment of the report."));
    EXPECT_TRUE(AssessmentText::impulseTime().text.startsWith(QStringLiteral("Time of the values: the last impulse response measurement")));
    // Condition 0 and an unknown one such as 9 both read as stopped.
    const std::pair<int, const char*> generators[] = {
        {1, "The signal generator plays pink noise: …"}, {2, "The signal generator plays white noise: …"},
        {3, "The signal generator plays a sine wave: …"}, {0, "The signal generator is stopped: …"}, {9, "The signal generator is stopped: …"},
    };
    for (const auto& [condition, text] : generators)
        expectFindings({AssessmentText::generator(condition)}, {{I, QString::fromUtf8(text)}}, "generator");
}

TEST(AssessmentRules, InputLevel)
{
    // One state gives at most one finding; 5 and -1 give none. The name "In <1>" must come out
    // unchanged, because escaping belongs to toHtml and doing it here as well would show the
    // entities to the reader.
    const struct {
        int state;
        std::vector<Want> want;
    } cases[] = {
        {0, {{G, "In <1>: the input level is fine (no clipping, well above the background noise as far as known)."}}},
        {1, {{P, "In <1>: the input is close to clipping (peaks above −3 dBFS). Lower the gain of the mic preamp, and calibrate again if it was calibrated."}}},
        {2, {{C, "In <1>: the input is low while the generator plays (-30.0 dBFS). Raise the gain of the mic preamp or the output level."}}},
        {3, {{C, "In <1>: the test signal is only 12.0 dB above the background noise (20 dB or more is needed). Raise the output level."}}},
        {4, {{P, "In <1>: the background noise level moved as if the gain had been turned: the SPL calibration may no longer hold. Calibrate again."}}},
        {5, {}},
        {-1, {}},
    };
    for (const auto& c : cases)
        expectFindings(AssessmentText::inputLevel(QStringLiteral("In <1>"), c.state, -30, -42), c.want, "state " + std::to_string(c.state));
}

TEST(AssessmentRules, SoundLevel)
{
    using In = AssessmentText::SoundLevelInput;
    const QString notCalibrated = QStringLiteral("Not calibrated: the values are dBFS (level in the computer), not sound pressure. Calibrate with SPL calibration to read dB SPL.");
    const QString overload = QStringLiteral("The input overloaded during the measurement: the readings are not correct. Lower the input gain, calibrate again and measure again.");
    // The two flags are overloaded and calibrated, followed by LAeq, LCeq and LCpeak. Uncalibrated
    // values get no judgement of loudness, even at 101 and 136 dB, since they are not sound
    // pressure. The limits differ at the edge: C minus A must be over 10 dB, so 10.0 is still an
    // Info, while LAeq at exactly 100 and LCpeak at exactly 135 already give a Check. An overload
    // comes right after the heading, and a NaN leaves out each finding that needs it.
    const struct {
        const char* what;
        In in;
        std::vector<Want> want;
    } cases[] = {
        {"uncalibrated and overloaded", {"Mic", true, false, 101, 112, 136}, {{H, "Mic"}, {P, overload}, {I, notCalibrated}}},
        {"all three loud", {"Mic", false, true, 101.2, 112.0, 135.0},
         {{H, "Mic"},
          {C, "LCeq − LAeq = 10.8 dB: much low-frequency sound (over 10 dB, the low frequencies dominate). Look at the band levels; the A-weighted value understates how loud the bass is."},
          {C, "LAeq 101.2 dB: louder than the international guide for safe listening at venues (100 dB LAeq over 15 minutes). Offer hearing protection, or lower the level."},
          {C, "LCpeak 135.0 dB: at or over 135 dB(C), where common workplace noise rules require hearing protection for staff (upper value 137 dB, limit 140 dB)."}}},
        {"C - A 10 dB exactly", {"Mic", false, true, 80, 90, 120}, {{H, "Mic"}, {I, "LCeq − LAeq = 10.0 dB: the low frequencies do not dominate."}}},
        {"C - A 10.1 dB", {"Mic", false, true, 80, 90.1, 120}, {{H, "Mic"}, {C, "LCeq − LAeq = 10.1 dB: much…"}}},
        {"LAeq 100 exactly, LCpeak 134.9", {"Mic", false, true, 100, 105, 134.9}, {{H, "Mic"}, {I, "LCeq − LAeq = 5.0 dB…"}, {C, "LAeq 100.0 dB: louder…"}}},
        {"LAeq 99.9", {"Mic", false, true, 99.9, 105, kNaN}, {{H, "Mic"}, {I, "LCeq − LAeq = 5.1 dB…"}}},
        {"no LCeq", {"Mic", true, true, 100, kNaN, kNaN}, {{H, "Mic"}, {P, overload}, {C, "LAeq 100.0 dB…"}}},
    };
    for (const auto& c : cases)
        expectFindings(AssessmentText::soundLevel(c.in), c.want, c.what);
}

TEST(AssessmentRules, BackgroundNoise)
{
    // The flag at the end selects the text: true gives the advice on mains hum, false the one on
    // machines and feedback. 8.25 dB is printed as 8.3.
    const an::NarrowPeak hum{100, 100, 8.25, true}, fan{1250, 1210, 6.0, false};
    const QString noTones = QStringLiteral("No tonal components stand out (no 1/3 octave band is clearly above both neighbours).");
    const QString nr = QStringLiteral("Noise rating NR %1 (if this was the background noise, from the unweighted octave bands 63 Hz–8 kHz). ");
    // The rating is read in steps whose upper ends belong to the quieter class: 20 is fit for a
    // concert hall and 21 is not, 35 is about right for an office and 36 turns to a Check. A
    // rating of -1 means there is none, and then C minus A is judged, with 10 dB again still on
    // the good side. Without calibration both are ignored, but tones are still reported, because
    // they are measured against the neighbouring bands and need no absolute level.
    const struct {
        const char* what;
        int nr;
        double cMinusA;
        std::vector<an::NarrowPeak> tones;
        bool calibrated;
        std::vector<Want> want;
    } cases[] = {
        {"uncalibrated", 30, 5, {}, false,
         {{I, "Not calibrated: the levels are dBFS, so the background noise cannot be rated. Calibrate with SPL calibration to get the noise rating."},
          {G, noTones}}},
        {"NR 20", 20, kNaN, {}, true, {{I, nr.arg(20) + "Quiet enough even for a concert hall or a recording studio (about NR 15–20)."}, {G, noTones}}},
        {"NR 21", 21, kNaN, {}, true, {{I, nr.arg(21) + "Quiet enough for a theatre…"}, {G, noTones}}},
        {"NR 26", 26, kNaN, {}, true, {{I, nr.arg(26) + "Quiet enough for a lecture hall…"}, {G, noTones}}},
        {"NR 35", 35, kNaN, {}, true, {{I, nr.arg(35) + "About right for a meeting room or an office (about NR 30–35); too noisy for a hall."}, {G, noTones}}},
        {"NR 36", 36, kNaN, {}, true, {{C, nr.arg(36) + "Noisy for any room…"}, {G, noTones}}},
        {"no NR, C - A 10", -1, 10, {}, true, {{I, "C-weighted minus A-weighted level: 10.0 dB: the low frequencies do not dominate."}, {G, noTones}}},
        {"no NR, C - A 10.1, tones", -1, 10.1, {hum, fan}, true,
         {{C, "C-weighted minus A-weighted level: 10.1 dB. Much low-frequency sound (air conditioning, machines, traffic, or bass in music); the A-weighted value understates it."},
          {C, "Tone at 100 Hz (8.3 dB above the neighbouring bands): a multiple of the mains frequency, most likely hum. Check the grounding and the cables (balanced connections, a ground loop), dimmers and power supplies."},
          {C, "Tone at 1.2 kHz (6.0 dB above the neighbouring bands). If nothing is playing: a machine, fan or air conditioning. With a microphone open on the system: it may be the start of feedback; lower that frequency or the gain. In music: a held note."}}},
        {"uncalibrated with a tone", 40, 20, {fan}, false, {{I, "Not calibrated…"}, {C, "Tone at 1.2 kHz…"}}},
    };
    for (const auto& c : cases)
        expectFindings(AssessmentText::backgroundNoise(c.nr, c.cMinusA, c.tones, c.calibrated), c.want, c.what);
}

TEST(AssessmentRules, Places)
{
    // Arguments are the spread of the overall levels, the median and the largest spread of the
    // bands, and the frequency of the largest one.
    const auto comparison = [](double overall, double median, double most, double hz) {
        an::SpectrumComparison c;
        c.overallSpread = overall;
        c.medianBandSpread = median;
        c.maxBandSpread = most;
        c.maxSpreadHz = hz;
        return c;
    };
    const QString start = QStringLiteral("With the overall level taken off, the 1/3 octave bands of 125 Hz–8 kHz differ by ");
    // The median alone decides: 3.0 dB is still Good although one band differs by 7.5 dB, and 3.1
    // dB is a Check. The worst band is only named in the text.
    expectFindings(AssessmentText::places(comparison(2.04, 3.0, 7.5, 2500), 3),
                   {{I, "3 mics (seats): their overall levels differ by 2.0 dB."},
                    {G, start + "3.0 dB (median); the most at 2.5 kHz (7.5 dB). The tonal balance is much the same at these seats."}},
                   "3.0");
    expectFindings(AssessmentText::places(comparison(1, 3.1, 9, 160), 2),
                   {{I, "2 mics (seats): their overall levels differ by 1.0 dB."},
                    {C, start + "3.1 dB (median); the most at 160 Hz (9.0 dB). The sound differs between these seats: an equalizer cannot fix it for all of them. Check the aim and coverage of the loudspeakers (or add fill loudspeakers)."}},
                   "3.1");
    // Without a median nothing is reported, not even the line on the overall levels.
    expectFindings(AssessmentText::places(comparison(1, kNaN, 9, 160), 2), {}, "no median");
}

TEST(AssessmentRules, Spectrum)
{
    // The two deviations are relative to the middle, so the reference of -20 does not appear in
    // the texts. The flags say whether the 6 dB range reaches the lowest and the highest band
    // assessed.
    const auto make = [](double high, double low, bool atLow, bool atHigh) {
        an::SpectrumAssessment a;
        a.reference = -20;
        a.maxDeviation = high;
        a.minDeviation = low;
        a.firstHz = 50;
        a.lastHz = 16000;
        a.lowHz = 80;
        a.highHz = 12500;
        a.lowIsFirst = atLow;
        a.highIsLast = atHigh;
        return a;
    };
    // The third placeholder is empty, or holds the note that the slope of white noise was taken
    // off.
    const QString within = QStringLiteral("Within 50 Hz – 16 kHz the 1/3 octave bands stay within %1 / %2 dB of the middle (median of 500 Hz–4 kHz)%3.");
    const QString whole = QStringLiteral("Range within 6 dB of the middle: the whole range assessed (80 Hz – 13 kHz).");
    // The larger deviation in either direction decides: up to 3 dB is very even, up to 6 dB fairly
    // even, and beyond that uneven. +1 with -6.5 is therefore uneven. The range is Good only when
    // it reaches both ends; otherwise it is an Info, and an end that was reached is marked as the
    // lowest or highest band assessed, because the true limit may lie beyond it.
    const struct {
        const char* what;
        an::SpectrumAssessment a;
        bool white;
        std::vector<Want> want;
    } cases[] = {
        {"3.0 / -2.9", make(3.0, -2.9, true, true), false, {{G, "Response: very even. " + within.arg("+3.0", "-2.9", "")}, {G, whole}}},
        {"3.1, white", make(3.1, -1, true, true), true,
         {{G, "Response: fairly even. " + within.arg("+3.1", "-1.0", ", after taking off the white noise's own slope")}, {G, whole}}},
        {"6.0", make(1, -6.0, true, true), false, {{G, "Response: fairly even…"}, {G, whole}}},
        {"-6.5", make(1, -6.5, false, false), false,
         {{C, "Response: uneven. " + within.arg("+1.0", "-6.5", "")},
          {I, "Range within 6 dB of the middle: down to 80 Hz and up to 13 kHz. Below and above, the loudspeaker (or the subwoofer) no longer reaches the level of the middle."}}},
        {"range at the low end only", make(1, -1, true, false), false,
         {{G, "Response: very even…"}, {I, "Range within 6 dB of the middle: down to 80 Hz (the lowest band assessed) and up to 13 kHz. Below…"}}},
        {"range at the high end only", make(1, -1, false, true), false,
         {{G, "Response: very even…"}, {I, "Range within 6 dB of the middle: down to 80 Hz and up to 13 kHz (the highest band assessed). Below…"}}},
    };
    for (const auto& c : cases)
        expectFindings(AssessmentText::spectrum(c.a, c.white), c.want, c.what);

    // Peaks come before dips, after the two general findings, and each one gets its own Check.
    an::SpectrumAssessment peaks = make(7, -8, true, true);
    peaks.peaks = {{250, 7}};
    peaks.dips = {{2000, -8}, {4000, -7}};
    expectFindings(AssessmentText::spectrum(peaks, false),
                   {{C, "Response: uneven…"}, {G, whole},
                    {C, "Peak at 250 Hz: +7.0 dB. Without a reference, the spectrum cannot tell whether it comes from the loudspeaker or from the space: check it with the transfer function (and its coherence) before cutting it with an equalizer."},
                    {C, "Dip at 2 kHz: -8.0 dB. Often a cancellation by a reflection or by another loudspeaker, which an equalizer cannot fill. Move the mic by 0.5–1 m, and check it with the transfer function (a dip where the coherence falls is a cancellation)."},
                    {C, "Dip at 4 kHz: -7.0 dB…"}},
                   "peaks and dips");
    // A default assessment means that there was no data; it must give one Info instead of judging
    // empty values.
    expectFindings(AssessmentText::spectrum(an::SpectrumAssessment{}, false), {{I, "Not enough bands to judge the response."}}, "none");
}

TEST(AssessmentRules, Transfer)
{
    // Starts with a valid delay and a flat phase, so the cases end with the same "matched" finding
    // and each one only has to spell out what it changes. The phase change of 12.4 degrees is
    // shown as 12.
    const auto make = [](double median) {
        an::TransferAssessment a;
        a.coherenceMedian = median;
        a.delayValid = true;
        a.phaseFlat = true;
        a.phaseFromHz = 4000;
        a.phaseToHz = 16000;
        a.phaseChange = 12.4;
        return a;
    };
    const Want matched{G, "Delay: matched. The phase at 4 kHz – 16 kHz is nearly flat (it changes 12° over that range)."};
    struct Case {
        const char* what;
        an::TransferAssessment a;
        std::vector<Want> want;
    };
    // The classes start at 0.9, 0.8 and 0.6, and the value is compared before it is rounded for
    // the text. 0.8999 is printed as 90 % but falls in the class below, and 0.5999 is printed as
    // 60 % and is already a Problem.
    std::vector<Case> cases = {
        {"0.9", make(0.9), {{G, coherence("90", "Enough: little background noise and few reflections at this position. The result can be trusted.")}, matched}},
        {"0.8999", make(0.8999), {{G, coherence("90", "Good: the result can be read.")}, matched}},
        {"0.8", make(0.8), {{G, coherence("80", "Good: the result can be read.")}, matched}},
        {"0.6", make(0.6), {{C, coherence("60", "A little low: background noise or reflections reach the mic. The shape of the lines can be read, but do not trust small details. ") + kRaise}, matched}},
        {"0.5999", make(0.5999), {{P, coherence("60", "Low: background noise or reflections are strong compared with the test signal. Measure again before reading the result. ") + kRaise}, matched}},
        {"no data", an::TransferAssessment{}, {{I, "Not enough measured data to assess."}}},
    };
    // The two ranges are compared with each other: 0.95 - 0.79 = 0.16 is reported as a fall, while
    // 0.15 in the next case is not.
    an::TransferAssessment fallsHigh = make(0.95);
    fallsHigh.coherenceLow = 0.95;
    fallsHigh.coherenceHigh = 0.79;
    cases.push_back({"falls at high frequencies by 0.16", fallsHigh,
                     {{G, "Coherence…"}, {I, "The coherence falls at high frequencies (100 Hz–1 kHz: 95 %, 2–10 kHz: 79 %). The test signal is weak there compared with the noise, or the mic is far from the loudspeaker (more reflections, and the air absorbs high frequencies over a distance). Raise the signal level, or move the mic closer."}, matched}});
    // A copy, so the low range keeps its 0.95 and only the high one changes.
    an::TransferAssessment notFalls = fallsHigh;
    notFalls.coherenceHigh = 0.80;
    cases.push_back({"0.15 is no fall", notFalls, {{G, "Coherence…"}, matched}});
    // Here the low range is the weaker one, by 0.20, which selects the other text. The reliable
    // range is set too and adds its own line; cases that leave it unset do not get that line.
    an::TransferAssessment fallsLow = make(0.95);
    fallsLow.coherenceLow = 0.7;
    fallsLow.coherenceHigh = 0.9;
    fallsLow.reliableLowHz = 60;
    fallsLow.reliableHighHz = 18000;
    cases.push_back({"falls at low frequencies", fallsLow,
                     {{G, "Coherence…"}, {I, "The coherence falls at low frequencies (100 Hz–1 kHz: 70 %, 2–10 kHz: 90 %). Background noise (air conditioning, traffic) is mostly low, and the space's resonances are strongest there. A larger FFT size and a longer averaging help."},
                      {I, "Reliable range (coherence 50 % or more): 60 Hz – 18 kHz. The values outside it are drawn faint: do not read them."}, matched}});
    // When the delay is not valid, the top of the reliable range gives the reason. Up to 7900 Hz
    // the coherence is blamed, because the phase is read from 4 kHz upwards and too little of that
    // is reliable.
    an::TransferAssessment unjudged = make(0.95);
    unjudged.delayValid = false;
    unjudged.reliableLowHz = 100;
    unjudged.reliableHighHz = 7900;
    cases.push_back({"unjudged at 7900", unjudged,
                     {{G, "Coherence…"}, {I, "Reliable range (coherence 50 % or more): 100 Hz – 7.9 kHz…"},
                      {C, "Delay: cannot be judged. It is read from the phase at high frequencies (from 4 kHz), and those are not reliable here. Raise the coherence there first (louder signal, mic closer), then press Find delay again."}}});
    // From 8000 Hz on the range is wide enough, so the phase itself must be irregular and the
    // advice changes.
    unjudged.reliableHighHz = 8000;
    cases.push_back({"unjudged at 8000", unjudged,
                     {{G, "Coherence…"}, {I, "Reliable range…"},
                      {C, "Delay: cannot be judged. The phase at high frequencies is irregular (reflections or noise). Move the mic closer to the loudspeaker."}}});
    const QString crossover = QStringLiteral("If a crossover of the loudspeaker lies in this range, the phase slopes even with a matched delay.");
    // A positive delay means that the sound arrives later than the delay set. 0.254 ms is printed
    // with two decimals as 0.25, and 137.6 degrees as 138.
    an::TransferAssessment late = make(0.95);
    late.phaseFlat = false;
    late.delayMs = 0.254;
    late.phaseChange = 137.6;
    cases.push_back({"late", late,
                     {{G, "Coherence…"}, {P, "Delay: the measured sound arrives about 0.25 ms later than the delay set (the phase falls to the right: 138° over 4 kHz – 16 kHz). The delay is set too short. Turn on Auto, or press Find delay. " + crossover}}});
    // The phase change is the same as in the late case, so the sign of the delay alone selects
    // "earlier" and a rising phase. The text names the amount without its minus, 1.50 ms.
    an::TransferAssessment early = late;
    early.delayMs = -1.5;
    // Polarity is a finding of its own and comes after the delay, not in its place.
    early.polarityInverted = true;
    early.meanPhase = -176.4;
    cases.push_back({"early, inverted", early,
                     {{G, "Coherence…"}, {P, "Delay: the measured sound arrives about 1.50 ms earlier than the delay set (the phase rises to the right: +138° over 4 kHz – 16 kHz). The delay is set too long. Turn on Auto, or press Find delay. " + crossover},
                      {C, "Polarity: the phase at high frequencies is near ±180° (mean -176°). The polarity may be inverted somewhere in the chain (a cable, a processor setting). Some loudspeakers invert a unit by design: check its data."}}});
    // The limits are those of the spectrum, 3 and 6 dB in either direction, tested from the high
    // and from the low side. Only the uneven case ends with a pointer to the peaks and dips.
    for (const auto& [high, low, kind, word] : {std::tuple{3.0, -3.0, G, "very even. "}, std::tuple{3.1, -1.0, G, "fairly even. "},
                                                std::tuple{1.0, -6.0, G, "fairly even. "}, std::tuple{6.5, -1.0, C, "uneven. "}}) {
        // Setting the deviations and the range is what adds the magnitude line; the cases before
        // this one leave them unset and do not get it.
        an::TransferAssessment m = make(0.95);
        m.maxDeviation = high;
        m.minDeviation = low;
        m.firstHz = 40;
        m.lastHz = 20000;
        const QString s = QStringLiteral("Within 40 Hz – 20 kHz it stays within %1 / %2 dB of the middle (median of 500 Hz–4 kHz, 1/3 octave bands).")
                              .arg(AssessmentText::signedDb(high), AssessmentText::signedDb(low));
        cases.push_back({"magnitude", m, {{G, "Coherence…"}, matched, {kind, "Magnitude: " + QString::fromUtf8(word) + s + (kind == C ? " See the peaks and dips below." : "")}}});
    }
    an::TransferAssessment pd = make(0.95);
    // Each entry holds frequency, level, coherence and whether the coherence falls there. For
    // peaks the border is 300 Hz: 299 Hz still carries the warning about resonances of the space,
    // and 300 Hz is a candidate for cutting. 0.934 is printed as 93 %.
    pd.peaks = {{299, 4.5, 0.97, false}, {300, 5, 0.934, false}};
    // For dips the flag decides: a fall in coherence points to a cancellation, while a dip without
    // it may be the loudspeaker itself and gets different advice.
    pd.dips = {{180, -9, 0.41, true}, {2500, -6, 0.9, false}};
    cases.push_back({"peaks and dips", pd,
                     {{G, "Coherence…"}, matched,
                      {C, "Peak at 299 Hz: +4.5 dB (coherence 97 %). The value is reliable, but below 300 Hz peaks often come from the space (its resonances, a near wall or floor): check at other positions before cutting it with an equalizer."},
                      {C, "Peak at 300 Hz: +5.0 dB (coherence 93 %). The value is reliable: a candidate for cutting with an equalizer."},
                      {C, "Dip at 180 Hz: -9.0 dB, and the coherence falls there too (41 %). Most likely sound cancelled…"},
                      {C, "Dip at 2.5 kHz: -6.0 dB (coherence 90 %). It may be the loudspeaker itself or a wide cancellation. Measure at another position before boosting it; boost gently if it stays."}}});
    for (const auto& c : cases)
        expectFindings(AssessmentText::transfer(c.a), c.want, c.what);
}

TEST(AssessmentRules, Impulse)
{
    // Only the decay range is set. The other members keep their defaults, which add no findings,
    // so each case can switch on just what it tests.
    const auto make = [](double range) {
        an::ImpulseAssessment a;
        a.dynamicRange = range;
        return a;
    };
    struct Case {
        const char* what;
        an::ImpulseAssessment a;
        std::vector<Want> want;
    };
    // 45 dB is needed for T30, 35 dB for T20 and 20 dB for EDT. The limits are checked before
    // rounding: 44.6 is printed as 45 dB and still is not enough for T30, 34.9 is printed as 35
    // and 19.9 as 20. Below 35 dB both texts are a Problem, but they differ in whether EDT may be
    // used.
    std::vector<Case> cases = {
        {"45", make(45), {{G, "Measurement: the decay is 45 dB above the background noise: enough for T30 (45 dB needed)."}}},
        {"44.6", make(44.6), {{C, "Measurement: the decay is 45 dB above the background noise: enough for T20, not for T30 (45 dB needed). For T30, measure with a louder signal or a longer sweep, or when the space is quieter."}}},
        {"35", make(35), {{C, "Measurement: the decay is 35 dB…"}}},
        {"34.9", make(34.9), {{P, "Measurement: the decay is only 35 dB above the background noise: only EDT can be trusted (T20 needs 35 dB). Measure again with a louder signal, a longer sweep, or when the space is quieter."}}},
        {"20", make(20), {{P, "Measurement: the decay is only 20 dB above the background noise: only EDT…"}}},
        {"19.9", make(19.9), {{P, "Measurement: the decay is only 20 dB above the background noise: too little for any reverberation time. Measure again with a louder signal, a longer sweep, or when the space is quieter."}}},
    };
    // Covers the plural "2 values" and the singular "1 low band" in one list; the translation test
    // has the numbers the other way round. Source 3 is printed as T30, and class 3 selects the
    // text for medium reverberation.
    an::ImpulseAssessment r = make(50);
    r.unreliableCount = 2;
    r.filterLimitedBands = 1;
    r.reverbSource = 3;
    r.reverbTime = 1.2;
    r.reverbClass = 3;
    cases.push_back({"reverberation", r,
                     {{G, "Measurement…"},
                      {I, "2 values in parentheses in the table are not reliable (too little decay above the noise, or a decay that is not straight): do not use them."},
                      {I, "In 1 low band, the reverberation is shorter than twice the band filter's own ringing: the true value is that short or shorter."},
                      {I, "Reverberation time: 1.20 s (T30, all frequencies). Medium reverberation (like a multi-purpose hall or a theatre): a balance between speech and music. For speech, aim the loudspeakers at the audience and keep sound off the walls and the ceiling. These values are for the space as measured; an audience absorbs sound and shortens it."}}});
    // 1.3 and 0.9 both belong to the balanced range; 1.31 is a Check and 0.89 only an Info. The
    // longest low band, 2.40 s at 125 Hz, is set in each case but named only when the bass rings
    // too long.
    for (const auto& [ratio, kind, text] : {std::tuple{1.31, C, "Bass ratio 1.31: the low frequencies ring much longer than the middle (longest: 2.40 s at 125 Hz). Low sound builds up…"},
                                            std::tuple{1.3, G, "Bass ratio 1.30: low and middle frequencies ring about equally (a normal balance)."},
                                            std::tuple{0.9, G, "Bass ratio 0.90: low…"},
                                            std::tuple{0.89, I, "Bass ratio 0.89: the low frequencies ring shorter than the middle. Music may sound thin (little warmth); speech is not affected."}}) {
        an::ImpulseAssessment b = make(50);
        b.bassRatio = ratio;
        b.lowLongest = 2.4;
        b.lowLongestHz = 125;
        cases.push_back({"bass ratio", b, {{G, "Measurement…"}, {kind, QString::fromUtf8(text)}}});
    }
    // The bend over all frequencies is put down to the bass when bassCurved is set, and is then
    // only an Info. The bend of a single band is judged apart from it and gives a Check: 10.5 is
    // over the limit of 10 and is printed as 11 %.
    an::ImpulseAssessment shape = make(50);
    shape.bassCurved = true;
    shape.broadbandCurvature = 14.6;
    shape.lowLongest = 2.4;
    shape.lowLongestHz = 100;
    shape.curvature = 10.5;
    shape.curvatureHz = 1000;
    // Just under the limit of 0.75, and printed as 0.74. The negative direct-to-reverberant ratio
    // below, -2.34 dB, puts the mic outside the critical distance.
    shape.edtRatio = 0.7449;
    shape.directToReverberant = -2.34;
    cases.push_back({"shape", shape,
                     {{G, "Measurement…"},
                      {I, "The decay curve for all frequencies bends (T30 is 15 % longer than T20) because the low frequencies ring longer (2.40 s at 100 Hz), not because of the shape of the space. Look at the bands one by one."},
                      {C, "The decay at 1 kHz is not straight (T30 is 11 % longer than T20). Parts of the space may ring differently (a stage house, a coupled room), or the mic gets strong direct sound. The reverberation time is less certain."},
                      {I, "EDT is clearly shorter than T30 (ratio 0.74): strong direct and early sound at this position, the mic is close to the loudspeaker. Listeners farther away hear more reverberation: measure at audience positions too."},
                      {C, "Direct-to-reverberant ratio -2.3 dB: the reverberation is louder than the direct sound here (outside the critical distance)…"}}});
    // The same three values on their limits: a curvature of 10.0 and a ratio of 0.75 give no
    // finding, and 0 dB counts as inside the critical distance.
    an::ImpulseAssessment straight = make(50);
    straight.curvature = 10.0;
    straight.edtRatio = 0.75;
    straight.directToReverberant = 0;
    cases.push_back({"straight edges", straight,
                     {{G, "Measurement…"}, {I, "Direct-to-reverberant ratio 0.0 dB: the direct sound is louder than the reverberation here (inside the critical distance)."}}});
    // The class decides the kind and the word, and the number is only printed: 0.29 and 0.30 are
    // both a Problem but read bad and poor. The unknown class 9 falls back to Good with no word.
    const std::tuple<int, double, FindingKind, const char*> stis[] = {
        {1, 0.29, P, "bad"}, {2, 0.30, P, "poor"}, {3, 0.45, C, "fair"}, {4, 0.62, G, "good"}, {5, 0.75, G, "excellent"}, {9, 0.5, G, ""}};
    for (const auto& [cls, sti, kind, word] : stis) {
        an::ImpulseAssessment s = make(50);
        s.stiClass = cls;
        s.sti = sti;
        cases.push_back({"sti", s, {{G, "Measurement…"},
                                    {kind, QStringLiteral("STI %1: %2 speech intelligibility, from the reverberation alone. Background noise is not included: with noise, the real value is lower.")
                                               .arg(QString::number(sti, 'f', 2), QString::fromUtf8(word))}}});
    }
    // Lost audio comes first, whatever the rest says.
    an::ImpulseAssessment lost = make(50);
    lost.audioLost = true;
    // A good value beside the lost audio shows that the other findings are kept and not dropped;
    // the warning only goes in front of them.
    lost.d50 = 0.6;
    cases.push_back({"audio lost", lost,
                     {{P, "Measurement: audio was lost during the measurement (a dropout of the audio interface or the "
                          "computer), so its values cannot be trusted. Measure again; if it happens again, close other "
                          "programs or choose a larger buffer size in I/O setup."},
                      {G, "Measurement: the decay is 50 dB…"},
                      {G, "D50 60 %…"}}});
    // Class 0 means that there is no STI, so the number 0.7 must not be shown.
    an::ImpulseAssessment noSti = make(50);
    noSti.sti = 0.7;
    cases.push_back({"sti class 0", noSti, {{G, "Measurement…"}}});
    // 0.5 counts as good. 0.4999 is also printed as 50 % but is below the limit and gets the other
    // text.
    for (const auto& [d50, kind, text] : {std::tuple{0.5, G, "D50 50 %: more than half of the sound energy arrives within 50 ms: good for speech."},
                                          std::tuple{0.4999, C, "D50 50 %: less than half of the sound energy arrives within 50 ms: speech is less clear."}}) {
        an::ImpulseAssessment d = make(50);
        d.d50 = d50;
        cases.push_back({"d50", d, {{G, "Measurement…"}, {kind, QString::fromUtf8(text)}}});
    }
    for (const auto& c : cases)
        expectFindings(AssessmentText::impulse(c.a), c.want, c.what);
}

TEST(AssessmentTranslation, PluralsAndJapanese)
{
    // One unreliable value and two limited bands need the singular and the plural in the same
    // list. The range of 50 dB adds the measurement line in front, which makes three findings.
    an::ImpulseAssessment one;
    one.dynamicRange = 50;
    one.unreliableCount = 1;
    one.filterLimitedBands = 2;
    const QList<Finding> en = AssessmentText::impulse(one);
    ASSERT_EQ(en.size(), 3);
    EXPECT_TRUE(en[1].text.startsWith(QStringLiteral("1 value in parentheses")));
    EXPECT_TRUE(en[2].text.startsWith(QStringLiteral("In 2 low bands,")));

    QTranslator ja;
    ASSERT_TRUE(ja.load(QStringLiteral(":/i18n/orvane_ja.qm")));
    // The translator acts on the whole application, so all Japanese texts are collected before it
    // is removed again and the checks below work on the copies.
    QCoreApplication::installTranslator(&ja);
    const QList<Finding> jp = AssessmentText::impulse(one);
    const QString head = AssessmentText::heading();
    // Goes through toPlainLines because the word for the kind is translated there and not in the
    // finding.
    const QString word = AssessmentText::toPlainLines({{FindingKind::Check, QStringLiteral("x")}}).value(0);
    QCoreApplication::removeTranslator(&ja);
    ASSERT_EQ(jp.size(), 3);
    // QList keeps its elements in one block, so the distance of f from the first element is its
    // index, and each Japanese text is compared with the English one at the same place.
    for (const auto& f : jp)
        EXPECT_NE(f.text, en[&f - &jp[0]].text);
    // The counts must survive the translation; a plural form that lost its number would fail here.
    EXPECT_TRUE(jp[1].text.contains(QLatin1Char('1')));
    EXPECT_TRUE(jp[2].text.contains(QLatin1Char('2')));
    EXPECT_NE(head, QStringLiteral("Assessment from the measured values"));
    EXPECT_NE(word, QStringLiteral("[Check] x"));
    // Only the label changes: the text of the finding is passed through and still ends the line.
    EXPECT_TRUE(word.endsWith(QLatin1Char('x')));

    // Every text of the context is translated in the catalogue.
    QFile ts(QStringLiteral(ZV_SOURCE_DIR "/i18n/orvane_ja.ts"));
    ASSERT_TRUE(ts.open(QIODevice::ReadOnly));
    const QString catalogue = QString::fromUtf8(ts.readAll());
    // Entries of the catalogue are grouped by context, and this name starts the group that is
    // wanted. If it is not found, the position is -1 and the cut below would start at the wrong
    // place, so the test stops first.
    const qsizetype at = catalogue.indexOf(QStringLiteral("<name>AssessmentText</name>"));
    ASSERT_GE(at, 0);
    // Runs to the next closing tag, so unfinished entries of other contexts do not fail this test.
    // Qt Linguist marks an entry without an accepted translation as "unfinished".
    const QString context = catalogue.mid(at, catalogue.indexOf(QStringLiteral("</context>"), at) - at);
    EXPECT_FALSE(context.contains(QStringLiteral("unfinished")));
}
