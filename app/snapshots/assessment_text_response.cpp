// The judgements of a whole measurement: a spectrum's response, a transfer
// function, an impulse response with its room-acoustic values.
#include "app/snapshots/assessment_text.h"

#include <algorithm>
#include <cmath>

namespace zv::app {

namespace {

// Stores the sentence twice: as text in the language of the moment, and as the Wording with its
// source and arguments. Both go into the stored report, so a finding built without the second part
// could no longer be worded again in another language.
Finding make(FindingKind kind, const Wording& words)
{
    return Finding{kind, words.text(), words};
}

// Goes through Report::formatNumber, so a value that is not finite comes out as a dash and a
// rounded minus zero loses its sign: decimals(-0.3, 0) gives "0", not "-0".
QString decimals(double v, int n)
{
    return Report::formatNumber(v, n);
}

// Takes a fraction and gives whole percent without the sign, which the texts carry themselves:
// 0.876 becomes "88". The result is for display; the thresholds below compare the unrounded
// fraction.
QString percent(double fraction)
{
    return Report::formatNumber(fraction * 100.0, 0);
}

} // namespace

// Builds the findings in a fixed order: evenness, usable range, then peaks and dips. There is no
// coherence to lean on here, so peaks and dips are worded as things to check with the transfer
// function, not as candidates for an equalizer.
QList<Finding> AssessmentText::spectrum(const analysis::SpectrumAssessment& a, bool whiteNoise)
{
    // The deviations are relative to this level. Without it nothing else in the struct is worded,
    // and the caller gets one Info finding instead of an empty list.
    if (!std::isfinite(a.reference))
        return {make(FindingKind::Info, tr("Not enough bands to judge the response."))};
    QList<Finding> out;
    // Built once and nested as %1 in whichever verdict follows, so the three verdicts quote the
    // same numbers. The fifth argument is filled for pink noise too, with a default Wording,
    // because the text has five placeholders in both cases.
    const Wording sentence =
        tr("Within %1 – %2 the 1/3 octave bands stay within %3 / %4 dB of the middle (median of 500 Hz–4 kHz)%5.")
            .arg(frequencyText(a.firstHz), frequencyText(a.lastHz), signedDb(a.maxDeviation), signedDb(a.minDeviation),
                 whiteNoise ? tr(", after taking off the white noise's own slope") : Wording());
    // The worse side decides, whichever sign it has: +2.1 dB and -4.5 dB give 4.5, which is
    // "fairly even" although the upper side alone would pass as "very even".
    const double e = std::max(std::fabs(a.maxDeviation), std::fabs(a.minDeviation));
    // Both limits belong to the better class: exactly 3.0 is still very even and exactly 6.0
    // fairly even. transfer() uses the same two limits for its magnitude verdict; keep them in
    // step, or one loudspeaker gets two different judgements.
    if (e <= 3.0)
        out << make(FindingKind::Good, tr("Response: very even. %1").arg(sentence));
    else if (e <= 6.0)
        out << make(FindingKind::Good, tr("Response: fairly even. %1").arg(sentence));
    else
        out << make(FindingKind::Check, tr("Response: uneven. %1").arg(sentence));

    // Both ends lie at the edge of the assessed bands, so no limit of the loudspeaker was found,
    // and that is a good result. If just one end does, the other branch runs and marks that end as
    // the limit of the assessment, not of the loudspeaker.
    if (a.lowIsFirst && a.highIsLast) {
        out << make(FindingKind::Good, tr("Range within 6 dB of the middle: the whole range assessed (%1 – %2).")
                                           .arg(frequencyText(a.lowHz), frequencyText(a.highHz)));
    } else {
        // Each end is chosen on its own and nested as a Wording into the finding below, so four
        // combinations need no four full sentences. The last of them, both ends at the edge, is
        // already handled above.
        const Wording low = a.lowIsFirst ? tr("down to %1 (the lowest band assessed)").arg(frequencyText(a.lowHz))
                                         : tr("down to %1").arg(frequencyText(a.lowHz));
        const Wording high = a.highIsLast ? tr("up to %1 (the highest band assessed)").arg(frequencyText(a.highHz))
                                          : tr("up to %1").arg(frequencyText(a.highHz));
        out << make(FindingKind::Info, tr("Range within 6 dB of the middle: %1 and %2. Below and above, the loudspeaker "
                                          "(or the subwoofer) no longer reaches the level of the middle.")
                                           .arg(low, high));
    }
    for (const auto& p : a.peaks)
        out << make(FindingKind::Check,
                    tr("Peak at %1: %2 dB. Without a reference, the spectrum cannot tell whether it comes from the "
                       "loudspeaker or from the space: check it with the transfer function (and its coherence) before "
                       "cutting it with an equalizer.").arg(frequencyText(p.frequency), signedDb(p.deviation)));
    for (const auto& d : a.dips)
        out << make(FindingKind::Check,
                    tr("Dip at %1: %2 dB. Often a cancellation by a reflection or by another loudspeaker, which an "
                       "equalizer cannot fill. Move the mic by 0.5–1 m, and check it with the transfer function (a dip "
                       "where the coherence falls is a cancellation).").arg(frequencyText(d.frequency), signedDb(d.deviation)));
    return out;
}

// Goes from trust to detail: coherence first, then the reliable range, delay, polarity, magnitude,
// and last the single peaks and dips. A reader who stops at a poor coherence has then not yet met
// values that depend on it.
QList<Finding> AssessmentText::transfer(const analysis::TransferAssessment& a)
{
    // A median that is not finite means there was nothing to judge, so the remaining fields are
    // not read and one Info finding is returned.
    if (!std::isfinite(a.coherenceMedian))
        return {make(FindingKind::Info, tr("Not enough measured data to assess."))};
    QList<Finding> out;
    const QString median = percent(a.coherenceMedian);
    // Shared by the two lower coherence classes, which end with it as %2. The two upper classes
    // need no advice and leave it unused.
    const Wording raise = tr("To raise it: make the test signal louder (at least 20 dB above the background noise), "
                             "choose a longer averaging, or move the mic closer to the loudspeaker.");
    // The steps are tested from the top and the first match wins, so each lower branch may assume
    // the upper limits failed. The raw median is compared, not the rounded text: 0.896 is shown as
    // 90 % but falls into the second class.
    if (a.coherenceMedian >= 0.9)
        out << make(FindingKind::Good, tr("Coherence (how much of the measured sound the reference explains): %1 % "
                                          "(median, 100 Hz–10 kHz). Enough: little background noise and few "
                                          "reflections at this position. The result can be trusted.").arg(median));
    else if (a.coherenceMedian >= 0.8)
        out << make(FindingKind::Good, tr("Coherence (how much of the measured sound the reference explains): %1 % "
                                          "(median, 100 Hz–10 kHz). Good: the result can be read.").arg(median));
    else if (a.coherenceMedian >= 0.6)
        out << make(FindingKind::Check, tr("Coherence (how much of the measured sound the reference explains): %1 % "
                                           "(median, 100 Hz–10 kHz). A little low: background noise or reflections "
                                           "reach the mic. The shape of the lines can be read, but do not trust small "
                                           "details. %2").arg(median, raise));
    else
        out << make(FindingKind::Problem, tr("Coherence (how much of the measured sound the reference explains): %1 % "
                                             "(median, 100 Hz–10 kHz). Low: background noise or reflections are strong "
                                             "compared with the test signal. Measure again before reading the result. "
                                             "%2").arg(median, raise));

    // Compares two ranges of the same measurement, so both must exist. The gap has to exceed 0.15:
    // with 0.90 low and 0.70 high, 0.70 lies below 0.75 and the fall at high frequencies is
    // reported; with 0.90 and 0.80 nothing is. The two branches cannot both hold.
    if (std::isfinite(a.coherenceLow) && std::isfinite(a.coherenceHigh)) {
        const QString low = percent(a.coherenceLow), high = percent(a.coherenceHigh);
        if (a.coherenceHigh < a.coherenceLow - 0.15)
            out << make(FindingKind::Info,
                        tr("The coherence falls at high frequencies (100 Hz–1 kHz: %1 %, 2–10 kHz: %2 %). The test "
                           "signal is weak there compared with the noise, or the mic is far from the loudspeaker (more "
                           "reflections, and the air absorbs high frequencies over a distance). Raise the signal level, "
                           "or move the mic closer.").arg(low, high));
        else if (a.coherenceLow < a.coherenceHigh - 0.15)
            out << make(FindingKind::Info,
                        tr("The coherence falls at low frequencies (100 Hz–1 kHz: %1 %, 2–10 kHz: %2 %). Background "
                           "noise (air conditioning, traffic) is mostly low, and the space's resonances are strongest "
                           "there. A larger FFT size and a longer averaging help.").arg(low, high));
    }
    // A lower end of 0 stands for no reliable range, and then the line is left out instead of
    // naming an empty range.
    if (a.reliableLowHz > 0)
        out << make(FindingKind::Info, tr("Reliable range (coherence 50 % or more): %1 – %2. The values outside it are "
                                          "drawn faint: do not read them.")
                                           .arg(frequencyText(a.reliableLowHz), frequencyText(a.reliableHighHz)));

    // Exactly one delay finding comes out of this chain. The validity has to be tested first,
    // because the flat flag, the delay and the phase values are worded as facts in the later
    // branches.
    if (!a.delayValid) {
        // Picks the likelier reason for the missing judgement. If the reliable range ends below 8
        // kHz, say at 5 kHz, too little of the range from 4 kHz upwards is usable and coherence
        // has to be raised first; otherwise the data was there but its phase was irregular. No
        // reliable range at all, with an upper end of 0, also lands in the first case.
        if (a.reliableHighHz < 8000.0)
            out << make(FindingKind::Check, tr("Delay: cannot be judged. It is read from the phase at high frequencies "
                                               "(from 4 kHz), and those are not reliable here. Raise the coherence "
                                               "there first (louder signal, mic closer), then press Find delay again."));
        else
            out << make(FindingKind::Check, tr("Delay: cannot be judged. The phase at high frequencies is irregular "
                                               "(reflections or noise). Move the mic closer to the loudspeaker."));
    } else if (a.phaseFlat) {
        // The change is the total over the named range, not degrees per octave or per hertz, which
        // is why the text gives both frequencies along with it.
        out << make(FindingKind::Good, tr("Delay: matched. The phase at %1 – %2 is nearly flat (it changes %3° over that "
                                          "range).").arg(frequencyText(a.phaseFromHz), frequencyText(a.phaseToHz),
                                                         decimals(a.phaseChange, 0)));
    } else {
        // Added to both wordings of a wrong delay, since a crossover's phase slope looks like a
        // small delay error and the reader could otherwise correct a delay that was already
        // matched.
        const Wording crossover = tr("If a crossover of the loudspeaker lies in this range, the phase slopes even with "
                                     "a matched delay.");
        // A positive value means the sound comes after the delay that was set. A pure delay turns
        // the phase by -360° times frequency times time, so 0.1 ms late gives -144° over a span of
        // 4 kHz: the phase falls. In the other branch the value is negated, so -0.25 is worded as
        // 0.25 ms earlier, and the plus before the phase is part of the text because formatted
        // numbers carry no plus.
        if (a.delayMs > 0)
            out << make(FindingKind::Problem,
                        tr("Delay: the measured sound arrives about %1 ms later than the delay set (the phase falls to "
                           "the right: %2° over %3 – %4). The delay is set too short. Turn on Auto, or press Find "
                           "delay. %5").arg(decimals(a.delayMs, 2), decimals(a.phaseChange, 0),
                                            frequencyText(a.phaseFromHz), frequencyText(a.phaseToHz), crossover));
        else
            out << make(FindingKind::Problem,
                        tr("Delay: the measured sound arrives about %1 ms earlier than the delay set (the phase rises to "
                           "the right: +%2° over %3 – %4). The delay is set too long. Turn on Auto, or press Find "
                           "delay. %5").arg(decimals(-a.delayMs, 2), decimals(a.phaseChange, 0),
                                            frequencyText(a.phaseFromHz), frequencyText(a.phaseToHz), crossover));
    }
    // Stands apart from the delay chain, so it can appear next to any of the delay findings. It
    // stays a Check because a phase near 180° can also come from the design of the loudspeaker.
    if (a.polarityInverted)
        out << make(FindingKind::Check, tr("Polarity: the phase at high frequencies is near ±180° (mean %1°). The "
                                           "polarity may be inverted somewhere in the chain (a cable, a processor "
                                           "setting). Some loudspeakers invert a unit by design: check its data.")
                                            .arg(decimals(a.meanPhase, 0)));

    // Coherence can be judged even where no deviation is available, so this block has its own
    // test; without it the sentence would be filled with dashes.
    if (std::isfinite(a.maxDeviation)) {
        const Wording sentence = tr("Within %1 – %2 it stays within %3 / %4 dB of the middle (median of 500 Hz–4 kHz, "
                                    "1/3 octave bands).")
                                     .arg(frequencyText(a.firstHz), frequencyText(a.lastHz), signedDb(a.maxDeviation),
                                          signedDb(a.minDeviation));
        const double e = std::max(std::fabs(a.maxDeviation), std::fabs(a.minDeviation));
        // Same limits as in spectrum(). The uneven verdict refers to the peaks and dips "below",
        // so the two loops have to stay after this block.
        if (e <= 3.0)
            out << make(FindingKind::Good, tr("Magnitude: very even. %1").arg(sentence));
        else if (e <= 6.0)
            out << make(FindingKind::Good, tr("Magnitude: fairly even. %1").arg(sentence));
        else
            out << make(FindingKind::Check, tr("Magnitude: uneven. %1 See the peaks and dips below.").arg(sentence));
    }
    // Here the coherence backs the value, so a peak may be called a candidate for the equalizer.
    // Below 300 Hz that advice is held back, as resonances of the room change with the mic
    // position; 300 Hz itself already counts as the upper case.
    for (const auto& p : a.peaks) {
        const QString f = frequencyText(p.frequency), l = signedDb(p.deviation), c = percent(p.coherence);
        if (p.frequency < 300.0)
            out << make(FindingKind::Check,
                        tr("Peak at %1: %2 dB (coherence %3 %). The value is reliable, but below 300 Hz peaks often "
                           "come from the space (its resonances, a near wall or floor): check at other positions "
                           "before cutting it with an equalizer.").arg(f, l, c));
        else
            out << make(FindingKind::Check, tr("Peak at %1: %2 dB (coherence %3 %). The value is reliable: a candidate "
                                               "for cutting with an equalizer.").arg(f, l, c));
    }
    // The flag decides the advice because the two kinds of dip react differently. In a
    // cancellation a boost raises the direct sound and the reflection alike, so they go on
    // cancelling; a dip of the loudspeaker itself can be boosted gently.
    for (const auto& d : a.dips) {
        const QString f = frequencyText(d.frequency), l = signedDb(d.deviation), c = percent(d.coherence);
        if (d.cancellation)
            out << make(FindingKind::Check,
                        tr("Dip at %1: %2 dB, and the coherence falls there too (%3 %). Most likely sound cancelled by "
                           "a reflection (floor, wall) or by another loudspeaker. Boosting it with an equalizer does not "
                           "fill it and only uses up headroom. Move the mic by 0.5–1 m: if the dip moves or changes, it "
                           "comes from the position; change the loudspeaker's aim or position instead.").arg(f, l, c));
        else
            out << make(FindingKind::Check, tr("Dip at %1: %2 dB (coherence %3 %). It may be the loudspeaker itself or a "
                                               "wide cancellation. Measure at another position before boosting it; "
                                               "boost gently if it stays.").arg(f, l, c));
    }
    return out;
}

// Unlike spectrum() and transfer() this has no early return: each value is tested on its own and
// left out if missing. The dynamic range chain adds a finding in each of its branches, so the list
// is not empty even when little else could be measured.
QList<Finding> AssessmentText::impulse(const analysis::ImpulseAssessment& a)
{
    QList<Finding> out;
    // Comes first because it puts the values of the findings after it in doubt. Those are still
    // listed, so the reader sees what was measured.
    if (a.audioLost)
        out << make(FindingKind::Problem, tr("Measurement: audio was lost during the measurement (a dropout of the "
                                             "audio interface or the computer), so its values cannot be trusted. "
                                             "Measure again; if it happens again, close other programs or choose a "
                                             "larger buffer size in I/O setup."));
    const QString range = decimals(a.dynamicRange, 0);
    // The limits follow from how far down each decay time is read, plus 10 dB of distance to the
    // noise: T30 reads down to -35 dB and needs 45, T20 down to -25 dB and needs 35, EDT down to
    // -10 dB and needs 20. A range that is not a number fails the three tests and ends in the last
    // branch.
    if (a.dynamicRange >= 45.0)
        out << make(FindingKind::Good, tr("Measurement: the decay is %1 dB above the background noise: enough for T30 "
                                          "(45 dB needed).").arg(range));
    else if (a.dynamicRange >= 35.0)
        out << make(FindingKind::Check, tr("Measurement: the decay is %1 dB above the background noise: enough for T20, "
                                           "not for T30 (45 dB needed). For T30, measure with a louder signal or a "
                                           "longer sweep, or when the space is quieter.").arg(range));
    else if (a.dynamicRange >= 20.0)
        out << make(FindingKind::Problem, tr("Measurement: the decay is only %1 dB above the background noise: only EDT "
                                             "can be trusted (T20 needs 35 dB). Measure again with a louder signal, a "
                                             "longer sweep, or when the space is quieter.").arg(range));
    else
        out << make(FindingKind::Problem, tr("Measurement: the decay is only %1 dB above the background noise: too "
                                             "little for any reverberation time. Measure again with a louder signal, a "
                                             "longer sweep, or when the space is quieter.").arg(range));

    // The count is passed as n, not through arg(), because %n lets the translation choose the
    // right plural form. The nullptr only fills the place of the disambiguation before it.
    if (a.unreliableCount > 0)
        out << make(FindingKind::Info,
                    tr("%n value(s) in parentheses in the table are not reliable (too little decay "
                       "above the noise, or a decay that is not straight): do not use them.",
                       nullptr, a.unreliableCount));
    if (a.filterLimitedBands > 0)
        out << make(FindingKind::Info,
                    tr("In %n low band(s), the reverberation is shorter than twice the band filter's "
                       "own ringing: the true value is that short or shorter.",
                       nullptr, a.filterLimitedBands));
    // Zero, a negative value and NaN all fail this test, so a missing reverberation time gives no
    // finding.
    if (a.reverbTime > 0) {
        Wording method;
        // Says which bands and which decay time the number was taken from. An unknown code leaves
        // the wording at its default and the time is still reported, so a new source needs a case
        // here to be named.
        switch (a.reverbSource) {
        case 1: method = tr("mean of T30 at 500 Hz and 1 kHz"); break;
        case 2: method = tr("mean of T20 at 500 Hz and 1 kHz"); break;
        case 3: method = tr("T30, all frequencies"); break;
        case 4: method = tr("T20, all frequencies"); break;
        default: break;
        }
        Wording cls;
        // The class is decided in the analysis; here it only gets its words. Changing where a
        // class begins therefore does not belong here, but the descriptions have to go on fitting
        // the classes.
        switch (a.reverbClass) {
        case 1:
            cls = tr("A dry space with little reverberation (like a meeting room, a studio or a room with much "
                     "absorption). Speech is very clear; music sounds dry. Sound reinforcement is easy: the "
                     "reverberation hardly blurs the sound.");
            break;
        case 2:
            cls = tr("Somewhat short reverberation (like a classroom, a lecture hall or a small theatre). Good for "
                     "speech; music sounds rather dry.");
            break;
        case 3:
            cls = tr("Medium reverberation (like a multi-purpose hall or a theatre): a balance between speech and music. "
                     "For speech, aim the loudspeakers at the audience and keep sound off the walls and the ceiling.");
            break;
        case 4:
            cls = tr("Long reverberation (like a concert hall). Rich for music; speech becomes less clear. Aim the "
                     "loudspeakers at the audience, and keep the level no higher than needed.");
            break;
        case 5:
            cls = tr("Very long reverberation (like a large church or a sports hall). Speech is hard to understand: use "
                     "directional loudspeakers close to the listeners, aimed away from walls and ceiling. Absorption "
                     "added to the space helps most.");
            break;
        default:
            break;
        }
        out << make(FindingKind::Info, tr("Reverberation time: %1 s (%2). %3 These values are for the space as "
                                          "measured; an audience absorbs sound and shortens it.")
                                           .arg(decimals(a.reverbTime, 2), method, cls));
    }
    // Above 1 the low frequencies ring longer than the middle. Both limits count as normal, so 1.3
    // and 0.9 are still Good; 1.31 is a Check and 0.89 an Info. The longest low band is quoted
    // only in the first case, where it says what to treat.
    if (std::isfinite(a.bassRatio)) {
        const QString ratio = decimals(a.bassRatio, 2);
        if (a.bassRatio > 1.3)
            out << make(FindingKind::Check,
                        tr("Bass ratio %1: the low frequencies ring much longer than the middle (longest: %2 s at %3). "
                           "Low sound builds up and can sound boomy: keep the low frequencies of the loudspeakers (and "
                           "the subwoofer level) modest, and do not boost them with an equalizer. Absorbers for low "
                           "frequencies help.").arg(ratio, decimals(a.lowLongest, 2), frequencyText(a.lowLongestHz)));
        else if (a.bassRatio >= 0.9)
            out << make(FindingKind::Good, tr("Bass ratio %1: low and middle frequencies ring about equally (a normal "
                                              "balance).").arg(ratio));
        else
            out << make(FindingKind::Info, tr("Bass ratio %1: the low frequencies ring shorter than the middle. Music may "
                                              "sound thin (little warmth); speech is not affected.").arg(ratio));
    }
    // A sum of bands that decay at different speeds gives a bent curve even when each band is
    // straight. This finding gives that harmless reason, so that the bend is not taken for coupled
    // rooms, which the next finding is about.
    if (a.bassCurved)
        out << make(FindingKind::Info,
                    tr("The decay curve for all frequencies bends (T30 is %1 % longer than T20) because the low "
                       "frequencies ring longer (%2 s at %3), not because of the shape of the space. Look at the bands "
                       "one by one.").arg(decimals(a.broadbandCurvature, 0), decimals(a.lowLongest, 2),
                                          frequencyText(a.lowLongestHz)));
    // The curvature is already in percent, so it is formatted as it is and not through percent().
    // With T20 at 2.0 s and T30 at 2.3 s it is 15 and reported; a T30 shorter than T20 gives a
    // negative value and no finding.
    if (std::isfinite(a.curvature) && a.curvature > 10.0)
        out << make(FindingKind::Check,
                    tr("The decay at %1 is not straight (T30 is %2 % longer than T20). Parts of the space may ring "
                       "differently (a stage house, a coupled room), or the mic gets strong direct sound. The "
                       "reverberation time is less certain.").arg(frequencyText(a.curvatureHz), decimals(a.curvature, 0)));
    // An EDT of 1.2 s with a T30 of 2.0 s gives 0.60 and is reported. Ratios of 0.75 and more,
    // also those above 1, are passed over.
    if (std::isfinite(a.edtRatio) && a.edtRatio < 0.75)
        out << make(FindingKind::Info,
                    tr("EDT is clearly shorter than T30 (ratio %1): strong direct and early sound at this position, the "
                       "mic is close to the loudspeaker. Listeners farther away hear more reverberation: measure at "
                       "audience positions too.").arg(decimals(a.edtRatio, 2)));
    // At 0 dB direct and reverberant sound are equally strong, which is what defines the critical
    // distance; the sign alone therefore tells on which side of it the mic stands.
    if (std::isfinite(a.directToReverberant)) {
        const QString dr = signedDb(a.directToReverberant);
        if (a.directToReverberant >= 0)
            out << make(FindingKind::Info, tr("Direct-to-reverberant ratio %1 dB: the direct sound is louder than the "
                                              "reverberation here (inside the critical distance).").arg(dr));
        else
            out << make(FindingKind::Check,
                        tr("Direct-to-reverberant ratio %1 dB: the reverberation is louder than the direct sound here "
                           "(outside the critical distance). How clear speech stays depends on how fast the "
                           "reverberation decays (see STI and D50). If it is not clear enough, bring a loudspeaker "
                           "closer to this area (for example a delay loudspeaker) or aim one here.").arg(dr));
    }
    // Class 0 means that no STI was rated. The kind starts as Good and is changed for classes 1 to
    // 3 only, so a new class that is not good has to set its kind as well as its word.
    if (a.stiClass != 0) {
        Wording word;
        FindingKind kind = FindingKind::Good;
        switch (a.stiClass) {
        case 1: word = tr("bad"); kind = FindingKind::Problem; break;
        case 2: word = tr("poor"); kind = FindingKind::Problem; break;
        case 3: word = tr("fair"); kind = FindingKind::Check; break;
        case 4: word = tr("good"); break;
        case 5: word = tr("excellent"); break;
        default: break;
        }
        out << make(kind, tr("STI %1: %2 speech intelligibility, from the reverberation alone. Background noise is not "
                             "included: with noise, the real value is lower.").arg(decimals(a.sti, 2), word));
    }
    // A fraction, not a percentage: 0.62 is shown as 62 and judged against 0.5, the point where
    // the energy of the first 50 ms equals all that follows.
    if (std::isfinite(a.d50)) {
        const QString d = percent(a.d50);
        if (a.d50 >= 0.5)
            out << make(FindingKind::Good, tr("D50 %1 %: more than half of the sound energy arrives within 50 ms: good "
                                              "for speech.").arg(d));
        else
            out << make(FindingKind::Check, tr("D50 %1 %: less than half of the sound energy arrives within 50 ms: speech "
                                               "is less clear.").arg(d));
    }
    return out;
}

} // namespace zv::app
