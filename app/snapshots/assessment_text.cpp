/*
 * Puts measured results into words as findings, and renders lists of findings as HTML or plain
 * lines. The judging functions take numbers or state codes worked out beforehand, choose a kind
 * and a sentence by fixed limits, and build each finding through make(). Durations, frequencies
 * and decibels go through the small formatting functions, so they read alike across the sentences.
 * Nothing is kept between calls, so the functions can be called in any order; within a list, the
 * order in which findings are added is the order in which they are rendered.
 */
#include "app/snapshots/assessment_text.h"

#include <algorithm>
#include <cmath>

namespace zv::app {

namespace {

// Stores the sentence twice: as text in the language installed now, and as the wording it came
// from, which can be worded again in another language.
Finding make(FindingKind kind, const Wording& words)
{
    return Finding{kind, words.text(), words};
}

QString oneDecimal(double v)
{
    return Report::formatNumber(v, 1);
}

} // namespace

QString AssessmentText::toHtml(const QList<Finding>& findings)
{
    QString html;
    for (const auto& f : findings) {
        if (f.kind == FindingKind::Heading) {
            // Headings have no kind word or colour, so they are finished here and skip the switch
            // below. The text is escaped because it can hold names given from outside, and a "<"
            // in one would otherwise be read as markup.
            html += QStringLiteral("<p><b>%1</b></p>").arg(f.shown().toHtmlEscaped());
            continue;
        }
        QString word;
        QString color = QStringLiteral("#ffffff");
        switch (f.kind) {
        case FindingKind::Good:
            word = tr("Good");
            color = QStringLiteral("#2ed3bf");
            break;
        case FindingKind::Check:
            word = tr("Check");
            color = QStringLiteral("#ffb84d");
            break;
        case FindingKind::Problem:
            word = tr("Problem");
            color = QStringLiteral("#ff5c6c");
            break;
        case FindingKind::Info:
            word = tr("Info");
            color = QStringLiteral("#5aa9ff");
            break;
        // Not reached, as headings have left the loop body above; the case keeps the switch
        // complete over the kinds.
        case FindingKind::Heading:
            break;
        }
        // One substitution pass, so a "%2" in a text stays literal.
        html += QStringLiteral("<p style=\"margin:0 0 6px 0\"><span style=\"color:%1\"><b>%2</b></span>&nbsp; %3</p>")
                    .arg(color, word.toHtmlEscaped(), f.shown().toHtmlEscaped());
    }
    return html;
}

// Gives one line per finding, in list order. The bracketed kind is part of each translated
// pattern, so a translation can move or change it together with the text; headings stand without
// one.
QStringList AssessmentText::toPlainLines(const QList<Finding>& findings)
{
    QStringList lines;
    for (const auto& f : findings) {
        switch (f.kind) {
        case FindingKind::Heading:
            lines << f.shown();
            break;
        case FindingKind::Good:
            lines << tr("[Good] %1").arg(f.shown());
            break;
        case FindingKind::Check:
            lines << tr("[Check] %1").arg(f.shown());
            break;
        case FindingKind::Problem:
            lines << tr("[Problem] %1").arg(f.shown());
            break;
        case FindingKind::Info:
            lines << tr("[Info] %1").arg(f.shown());
            break;
        }
    }
    return lines;
}

QString AssessmentText::heading()
{
    return tr("Assessment from the measured values");
}

QString AssessmentText::disclaimer()
{
    return tr("Judged by fixed rules from the numbers: a guide, not a verdict. The values hold for this mic position; "
              "confirm with the graphs, your ears and measurements at other positions.");
}

// The same words as durationWords(), fixed in the language installed now by the conversion to
// QString. Use durationWords() where the duration becomes an argument of a longer sentence.
QString AssessmentText::durationText(double s)
{
    return durationWords(s);
}

Wording AssessmentText::durationWords(double s)
{
    // This test must come first: NaN fails each comparison below, and so does positive infinity,
    // so both would end up in the hours and minutes branch.
    if (!std::isfinite(s))
        return tr("%1 s").arg(Report::formatNumber(s, 0));
    if (s < 1.0)
        return tr("%1 s").arg(Report::formatNumber(s, 2));
    // Seconds are used up to 120 and minutes up to 7200, so small values keep some detail: 7.5
    // reads "7.5 s", 90 reads "90 s" and 300 reads "5 min".
    if (s < 120.0)
        return tr("%1 s").arg(Report::formatNumber(s, s < 10.0 ? 1 : 0));
    if (s < 7200.0)
        return tr("%1 min").arg(Report::formatNumber(s / 60.0, 0));
    // Both parts are rounded down, so the minutes stay within 0 to 59: 9000 s gives 2 h and 1800 s
    // left, "2 h 30 min", and 10799 s gives "2 h 59 min" rather than 60 minutes.
    const double hours = std::floor(s / 3600.0);
    const double minutes = std::floor((s - hours * 3600.0) / 60.0);
    return tr("%1 h %2 min").arg(QString::number(hours, 'f', 0), QString::number(minutes, 'f', 0));
}

QString AssessmentText::frequencyText(double hz)
{
    if (!std::isfinite(hz))
        return Report::formatNumber(hz, 0) + QStringLiteral(" Hz");
    if (hz >= 1000.0) {
        // One decimal below 10 kHz, none from there on. A trailing ".0" is then cut, so 1000 Hz
        // reads "1 kHz" while 2500 Hz reads "2.5 kHz".
        QString k = Report::formatNumber(hz / 1000.0, hz < 10000.0 ? 1 : 0);
        if (k.endsWith(QLatin1String(".0")))
            k.chop(2);
        return k + QStringLiteral(" kHz");
    }
    return Report::formatNumber(hz, 0) + QStringLiteral(" Hz");
}

// Adds a plus sign to positive values, for differences where the direction matters; zero and
// negative values keep the form that oneDecimal() gives them.
QString AssessmentText::signedDb(double db)
{
    const QString text = oneDecimal(db);
    // The sign goes with what is shown: 0.04 reads 0.0, not +0.0.
    return db > 0 && text != QLatin1String("0.0") ? QLatin1Char('+') + text : text;
}

// The meaning of `value` depends on `mode`: a time constant in seconds for 1, a number of frames
// for 2, and unused otherwise. `hop` (from one frame start to the next) and `frame` (the length of
// one frame) are in seconds.
Finding AssessmentText::averagingTime(int mode, double value, qint64 frames, double hop, double frame)
{
    switch (mode) {
    case 0:
        return make(FindingKind::Info, tr("Time of the values: the last single frame (%1) at the moment of the report (no averaging).")
                                           .arg(durationWords(frame)));
    case 1:
        // With exponential averaging, sound older than three time constants keeps a weight of
        // about e^-3, or 5 %, hence "mostly the last 3 × value": a constant of 2 s is described as
        // the last 6 s.
        return make(FindingKind::Info,
                    tr("Time of the values: the moment of the report, averaged over the time just before it (exponential "
                       "averaging with a time constant of %1: mostly the last %2; older sound has almost no weight).")
                        .arg(durationWords(value), durationWords(3.0 * value)));
    case 2: {
        // Soon after a start there are fewer frames than the average asks for, so the smaller
        // number is reported. Frames may overlap, so n of them span n − 1 hops plus one whole
        // frame: 10 frames with a hop of 0.1 s and a length of 0.4 s cover 1.3 s. The max() keeps
        // the span at one frame when n is 0.
        const double n = std::min(double(frames), value);
        return make(FindingKind::Info, tr("Time of the values: the mean of the last %1 frames before the report (about %2).")
                                           .arg(Report::formatNumber(n, 0),
                                                durationWords(std::max(n - 1.0, 0.0) * hop + frame)));
    }
    case 3:
        return make(FindingKind::Info,
                    tr("Time of the values: the mean of everything since the measurement started, the average was reset "
                       "or a setting changed: %1 frames (about %2).")
                        .arg(QString::number(frames), durationWords(double(frames) * hop)));
    default:
        // An unknown mode still has to return a finding, so it gives one with an empty text.
        return make(FindingKind::Info, QString());
    }
}

Finding AssessmentText::impulseTime()
{
    return make(FindingKind::Info, tr("Time of the values: the last impulse response measurement (one sweep or noise "
                                      "recording), or the WAV file opened."));
}

Finding AssessmentText::soundLevelTime(double seconds)
{
    return make(FindingKind::Info,
                tr("Time of the values: Leq, maximum, minimum and peak cover the whole time since ▶ Measure or Reset "
                   "(%1). Fast, Slow and the band levels are the values at the moment of the report.")
                    .arg(durationWords(seconds)));
}

Finding AssessmentText::generator(int condition)
{
    switch (condition) {
    case 1:
        return make(FindingKind::Info, tr("The signal generator plays pink noise: the spectrum shows the response of the "
                                          "loudspeaker and the space (pink noise is flat in 1/3 octave bands)."));
    case 2:
        // White noise has equal power per hertz, and each octave is twice as wide as the one
        // below, so its band levels rise by 10·log10(2), about 3 dB, per octave. The sentence says
        // this slope was taken off, so it must change together with the judging of the response.
        return make(FindingKind::Info, tr("The signal generator plays white noise: it rises 3 dB per octave by itself; "
                                          "this is taken off before judging the response."));
    case 3:
        return make(FindingKind::Info, tr("The signal generator plays a sine wave: the response is not judged (use pink "
                                          "noise, or the transfer function)."));
    default:
        // Any condition other than 1, 2 or 3 is described as a stopped generator, so a new signal
        // type needs its own case above.
        return make(FindingKind::Info,
                    tr("The signal generator is stopped: the spectrum shows what sounds in the space now (the background "
                       "noise, or music and voices). The judgement below is for background noise; for music or voices "
                       "it only describes that sound."));
    }
}

// The state is decided before this call; here it only selects the sentence. The limits named in
// the texts (−3 dBFS, 20 dB) are plain words, so they must be kept in step with the code that sets
// the state. `level` is used in states 2 and 3, `noise` in state 3 alone.
QList<Finding> AssessmentText::inputLevel(const QString& name, int state, double level, double noise)
{
    switch (state) {
    case 0:
        return {make(FindingKind::Good, tr("%1: the input level is fine (no clipping, well above the background noise "
                                           "as far as known).").arg(name))};
    case 1:
        return {make(FindingKind::Problem, tr("%1: the input is close to clipping (peaks above −3 dBFS). Lower the gain "
                                              "of the mic preamp, and calibrate again if it was calibrated.").arg(name))};
    case 2:
        return {make(FindingKind::Check, tr("%1: the input is low while the generator plays (%2 dBFS). Raise the gain of "
                                            "the mic preamp or the output level.").arg(name, oneDecimal(level)))};
    case 3:
        // The distance is a difference of two levels in the same unit: a level of −40 and noise of
        // −52 read as 12.0 dB.
        return {make(FindingKind::Check, tr("%1: the test signal is only %2 dB above the background noise (20 dB or more "
                                            "is needed). Raise the output level.").arg(name, oneDecimal(level - noise)))};
    case 4:
        return {make(FindingKind::Problem, tr("%1: the background noise level moved as if the gain had been turned: the "
                                              "SPL calibration may no longer hold. Calibrate again.").arg(name))};
    default:
        // An unknown state adds nothing to the report, not even an empty finding.
        return {};
    }
}

QList<Finding> AssessmentText::soundLevel(const SoundLevelInput& r)
{
    QList<Finding> out{make(FindingKind::Heading, r.name)};
    // Tested before the calibration, so an overload is also reported for uncalibrated readings;
    // the other findings still follow it.
    if (r.overloaded)
        out << make(FindingKind::Problem, tr("The input overloaded during the measurement: the readings are not "
                                             "correct. Lower the input gain, calibrate again and measure again."));
    // The limits further down are sound pressure levels and mean nothing for dBFS values, so an
    // uncalibrated reading ends here.
    if (!r.calibrated) {
        out << make(FindingKind::Info, tr("Not calibrated: the values are dBFS (level in the computer), not sound "
                                          "pressure. Calibrate with SPL calibration to read dB SPL."));
        return out;
    }
    // Both levels must be finite, or the difference would be meaningless; a missing reading drops
    // the sentence. A-weighting cuts the bass far more than C-weighting, so a large difference
    // shows strong low frequencies: 98 − 85 = 13 dB gives Check, while exactly 10 dB still gives
    // Info.
    if (std::isfinite(r.laeq) && std::isfinite(r.lceq)) {
        const double d = r.lceq - r.laeq;
        if (d > 10.0)
            out << make(FindingKind::Check, tr("LCeq − LAeq = %1 dB: much low-frequency sound (over 10 dB, the low "
                                               "frequencies dominate). Look at the band levels; the A-weighted value "
                                               "understates how loud the bass is.").arg(oneDecimal(d)));
        else
            out << make(FindingKind::Info, tr("LCeq − LAeq = %1 dB: the low frequencies do not dominate.").arg(oneDecimal(d)));
    }
    if (std::isfinite(r.laeq) && r.laeq >= 100.0)
        out << make(FindingKind::Check, tr("LAeq %1 dB: louder than the international guide for safe listening at "
                                           "venues (100 dB LAeq over 15 minutes). Offer hearing protection, or lower "
                                           "the level.").arg(oneDecimal(r.laeq)));
    // The finite test matters for infinity, which would pass the comparison; NaN would fail it
    // anyway. This is independent of the LAeq test, so one report can carry both warnings.
    if (std::isfinite(r.lcpeak) && r.lcpeak >= 135.0)
        out << make(FindingKind::Check, tr("LCpeak %1 dB: at or over 135 dB(C), where common workplace noise rules "
                                           "require hearing protection for staff (upper value 137 dB, limit 140 dB).")
                                            .arg(oneDecimal(r.lcpeak)));
    return out;
}

QList<Finding> AssessmentText::backgroundNoise(int nr, double cMinusA, const std::vector<analysis::NarrowPeak>& tones,
                                               bool calibrated)
{
    QList<Finding> out;
    if (!calibrated) {
        out << make(FindingKind::Info, tr("Not calibrated: the levels are dBFS, so the background noise cannot be "
                                          "rated. Calibrate with SPL calibration to get the noise rating."));
    } else {
        // A negative `nr` stands for no rating and leaves the sentence out. The upper bound of
        // each class belongs to that class: NR 25 still suits a theatre, NR 26 falls into the
        // lecture hall class.
        if (nr >= 0) {
            Wording cls;
            if (nr <= 20)
                cls = tr("Quiet enough even for a concert hall or a recording studio (about NR 15–20).");
            else if (nr <= 25)
                cls = tr("Quiet enough for a theatre (about NR 20–25); a little noisy for a concert hall or a studio.");
            else if (nr <= 30)
                cls = tr("Quiet enough for a lecture hall or a classroom (about NR 25–30); too noisy for a theatre or a "
                         "concert hall.");
            else if (nr <= 35)
                cls = tr("About right for a meeting room or an office (about NR 30–35); too noisy for a hall.");
            else
                cls = tr("Noisy for any room for listening or speech. Look for the source (air conditioning, machines, "
                         "traffic) and quiet it, or plan a higher sound level.");
            // The kind changes at the same limit as the last class above, so NR 35 is Info and NR
            // 36, worded as noisy, is Check; move both limits together.
            out << make(nr <= 35 ? FindingKind::Info : FindingKind::Check,
                        tr("Noise rating NR %1 (if this was the background noise, from the unweighted octave bands "
                           "63 Hz–8 kHz). %2").arg(QString::number(nr), cls));
        }
        if (std::isfinite(cMinusA)) {
            if (cMinusA > 10.0)
                out << make(FindingKind::Check, tr("C-weighted minus A-weighted level: %1 dB. Much low-frequency sound "
                                                   "(air conditioning, machines, traffic, or bass in music); the "
                                                   "A-weighted value understates it.").arg(oneDecimal(cMinusA)));
            else
                out << make(FindingKind::Info, tr("C-weighted minus A-weighted level: %1 dB: the low frequencies do not "
                                                  "dominate.").arg(oneDecimal(cMinusA)));
        }
    }
    // Tones are judged with or without calibration, because their prominence is a difference from
    // the neighbouring bands and an unknown offset cancels out.
    if (tones.empty()) {
        out << make(FindingKind::Good, tr("No tonal components stand out (no 1/3 octave band is clearly above both "
                                          "neighbours)."));
        return out;
    }
    // One finding per tone, in the order given. The `mains` flag selects the advice: hum points to
    // cables and grounding, while other tones may come from a machine, feedback or the music
    // itself.
    for (const auto& t : tones) {
        if (t.mains)
            out << make(FindingKind::Check,
                        tr("Tone at %1 (%2 dB above the neighbouring bands): a multiple of the mains frequency, most "
                           "likely hum. Check the grounding and the cables (balanced connections, a ground loop), "
                           "dimmers and power supplies.").arg(frequencyText(t.peakHz), oneDecimal(t.prominence)));
        else
            out << make(FindingKind::Check,
                        tr("Tone at %1 (%2 dB above the neighbouring bands). If nothing is playing: a machine, fan or "
                           "air conditioning. With a microphone open on the system: it may be the start of feedback; "
                           "lower that frequency or the gain. In music: a held note.")
                            .arg(frequencyText(t.peakHz), oneDecimal(t.prominence)));
    }
    return out;
}

QList<Finding> AssessmentText::places(const analysis::SpectrumComparison& c, int count)
{
    // Without a finite median there is no comparison to describe, so the whole section is left
    // out, including the sentence on overall levels.
    if (!std::isfinite(c.medianBandSpread))
        return {};
    QList<Finding> out;
    out << make(FindingKind::Info, tr("%1 mics (seats): their overall levels differ by %2 dB.")
                                       .arg(QString::number(count), oneDecimal(c.overallSpread)));
    const QString median = oneDecimal(c.medianBandSpread);
    const QString where = frequencyText(c.maxSpreadHz);
    const QString most = oneDecimal(c.maxBandSpread);
    // The median alone decides the verdict, so one band that differs strongly does not turn it
    // into Check; it is still named in the text. A median of 2.4 dB with 6.1 dB at 250 Hz is Good
    // and reads "by 2.4 dB (median); the most at 250 Hz (6.1 dB)".
    if (c.medianBandSpread <= 3.0)
        out << make(FindingKind::Good, tr("With the overall level taken off, the 1/3 octave bands of 125 Hz–8 kHz differ "
                                          "by %1 dB (median); the most at %2 (%3 dB). The tonal balance is much the "
                                          "same at these seats.").arg(median, where, most));
    else
        out << make(FindingKind::Check, tr("With the overall level taken off, the 1/3 octave bands of 125 Hz–8 kHz differ "
                                           "by %1 dB (median); the most at %2 (%3 dB). The sound differs between these "
                                           "seats: an equalizer cannot fix it for all of them. Check the aim and "
                                           "coverage of the loudspeakers (or add fill loudspeakers).")
                                            .arg(median, where, most));
    return out;
}

} // namespace zv::app
