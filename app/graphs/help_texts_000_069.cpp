/*
 * Builds the title and body for one key from 0 to 69, translated anew at each call. Nothing is
 * cached, so a caller that asks again after a change of language gets the new one. Qt finds a
 * translation by its context and its exact source text, so changing one character of a literal
 * loses the existing translation until it is made again. The help bubble shows titles as plain
 * text and bodies as rich text, so mark-up belongs only in the second string of each pair.
 */
#include "app/graphs/help_texts.h"

#include <QCoreApplication>

namespace zv::app::helptexts {

// Where no translation is found, translate returns the English source, so a text is never lost for
// want of one. The compiler joins neighbouring literals with nothing between them, so the space at
// the end of a piece belongs to the sentence: without it "that an input " and "hears" would run
// together. The context string must stay the same in each call, because it is part of the lookup.
HelpText keys000to069(int key)
{
    // HelpTexts::text passes on only keys from 0 to 69 to this function, so a case with a higher
    // number would never be reached through it. The number is the only link between a button and
    // its text: swapping two labels would put the wrong help beside a control without any error
    // from the compiler.
    switch (key) {
    // The general introduction to the spectrum; key 4 explains the graph itself in detail, so axis
    // facts belong there. The white average curve is tied to two or more mics, and key 2 states
    // the same condition for its card. The last paragraph leads on to key 1 by the difference that
    // matters: this curve changes with the signal played, while the other one compares the mic
    // with a reference.
    case 0:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Spectrum: what it is"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The spectrum shows how loud each frequency is in the sound that an input "
                    "hears: low sounds on the left, high sounds on the right, louder further up. Every input set to "
                    "\"Measurement mic\" gets a curve in its own colour; with two or more mics a white <b>Mic "
                    "average</b> is added. The spectrogram below the graph shows the recent history of one input at "
                    "a time.<br><br>"
                    "<b>When to use it</b><br>• <b>Music or voice</b>: see which frequencies are strong or missing."
                    "<br>• <b>Feedback or hum</b>: find the frequency of a ringing tone or of mains hum and its "
                    "harmonics."
                    "<br>• <b>Pink noise through a loudspeaker</b>: a quick look at the tonal balance of the system."
                    "<br>• <b>Background noise</b>: see how loud the noise of a room or of the equipment is, and at "
                    "which frequencies.<br><br>"
                    "<b>How to start</b><br>1. Press <b>▶ Measure</b> at the top right."
                    "<br>2. Make a sound, or play pink noise with <b>▶ Generate</b> in the signal generator."
                    "<br>3. Read the graph. Point at it with the mouse to see the level of every curve at that "
                    "frequency.<br><br>"
                    "<b>Spectrum or transfer function?</b><br>The spectrum shows what the mic hears, so it depends "
                    "on the signal played: music gives a different curve every moment. To see what the loudspeaker "
                    "and the room do to the sound, whatever the signal, use the <b>Transfer function</b> screen: it "
                    "compares the mic with the reference signal.")};
    // Names three results, magnitude, phase and coherence, which keys 18, 19 and 20 explain one by
    // one. The order of the steps carries meaning: key 21 says that the generator works only while
    // measuring, so measuring comes first, and the delay must be shown before the curves mean
    // anything, as key 15 explains. The signal has to go to two outputs, because one feeds the
    // loudspeaker and the other the reference input.
    case 1:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Transfer function: what it is"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The transfer function compares what the mic hears with the <b>reference "
                    "signal</b>, the signal that is sent to the sound system. What remains is what the loudspeaker "
                    "and the room do to the sound, whatever the signal is: pink noise, or even music that covers the "
                    "frequencies."
                    "<br>• <b>Magnitude</b>: which frequencies come out louder or quieter."
                    "<br>• <b>Phase</b>: how far each frequency is shifted in time."
                    "<br>• <b>Coherence</b>: how reliable the result is at each frequency."
                    "<br>The delay between the reference and the mic is found and followed automatically.<br><br>"
                    "<b>What you need</b><br>An output of the interface wired back to one of its inputs (or the send "
                    "of the mixer), set to \"Reference signal\" in <b>I/O setup</b>, and at least one input set to "
                    "\"Measurement mic\". Play the signal on the output that feeds the loudspeaker and on the output "
                    "wired back to the reference input.<br><br>"
                    "<b>How to start</b><br>1. Press <b>▶ Measure</b>."
                    "<br>2. Choose the outputs with <b>Output to</b> and press <b>▶ Generate</b> (pink noise)."
                    "<br>3. Wait until a delay is shown beside <b>Delay</b> (a few seconds)."
                    "<br>4. Read the magnitude graph. <b>＋ Capture</b> keeps the result as a trace, for example "
                    "before and after a change of EQ.<br><br>"
                    "<b>Common mistakes</b><br>When the graph asks for a reference, check the uses of the inputs in "
                    "I/O setup. When the message bar says that the coherence is very low, the mic does not hear the "
                    "reference signal: check the outputs, the inputs and the delay.")};
    // The meter runs from −60 to 0 dBFS, so on an even dB scale the good zone from −20 to −6
    // covers two thirds to nine tenths of the bar. It crosses the −12 dBFS limit of the yellow
    // colour: a peak of −8 dBFS is yellow and still inside the good zone. Key 23 gives the same
    // −20 to −6 range for the input peaks, so the two have to change together.
    case 2:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Inputs: how to read the cards"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>One card for each input in use (set in <b>I/O setup</b>). Each card shows:"
                    "<br>• the <b>colour</b> of the input in every graph (click it to choose another colour);"
                    "<br>• the <b>name</b>, the <b>use</b> (\"Measurement mic\" or \"Reference signal\") and, for a mic, "
                    "the registered microphone and its calibration;"
                    "<br>• a warning line when something needs attention, for example a reminder to calibrate again;"
                    "<br>• <b>Show</b>: draws the input in the graphs or hides it;"
                    "<br>• the <b>level meter</b>.<br><br>"
                    "<b>How to read the meter</b><br>The bar shows the peak level from −60 dBFS (left) to 0 dBFS "
                    "(right, the loudest the interface can take). It rises at once and falls slowly. The white mark "
                    "and the number hold the highest peak for 1.5 s. Teal is fine, yellow is above −12 dBFS, red "
                    "above −3 dBFS. The red dot on the right lights for 2 s when the input clipped.<br><br>"
                    "<b>Good to know</b><br>The slightly lighter zone of the bar, from −20 to −6 dBFS, is the good "
                    "range for peaks: set the input gain so that the peaks stay in it. On the spectrum screen, with "
                    "two or more mics, a <b>Mic average</b> card switches the average curve on or off.")};
    // An overview of the traces card whose parts have their own keys: capture in 16, a single row
    // in 62, import in 63 and the combined traces in 64. Stored traces follow the smoothing chosen
    // now, which fits key 13, where captured traces are said to keep their full resolution and
    // only the display is smoothed.
    case 3:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Traces: what they are"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>A trace is a transfer-function result that you kept: the magnitude, phase "
                    "and coherence of one mic against the reference signal, with the time of the measurement, the "
                    "device, the mic and the delay. Traces are drawn in the transfer-function graphs behind the live "
                    "curves, thinner and fainter, always with the smoothing chosen now.<br><br>"
                    "<b>How to use it</b><br>• <b>＋ Capture</b> keeps the present result of every shown mic as a new "
                    "trace."
                    "<br>• In a row: the colour button, the name (click to rename), <b>Show</b>, <b>Export…</b> (CSV "
                    "or text) and <b>Delete</b>."
                    "<br>• <b>Import…</b> reads a response from a text or CSV file."
                    "<br>• <b>Average / difference…</b> makes a new trace from existing ones.<br><br>"
                    "<b>Good to know</b><br>Traces are saved in the data folder at once and are still there the next "
                    "time Orvane starts. The newest trace is at the top of the list. The traces card is shown on the "
                    "transfer-function screen only.")};
    // White noise has equal power per hertz, and each octave is twice as wide as the one before,
    // so its bands gain 10·log10(2), about 3 dB, per octave. Pink noise loses density at the same
    // rate, so the two effects cancel and it looks flat. From 20 Hz to 20 kHz is a factor of 1000,
    // close to ten octaves, each given the same width on the axis.
    case 4:
        return {QCoreApplication::translate("zv::app::HelpTexts", "How to read the spectrum graph"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>How to read it</b><br>• <b>Across</b>: frequency, from 20 Hz on the left to 20 kHz on the "
                    "right, on a logarithmic scale (every octave takes the same width)."
                    "<br>• <b>Up</b>: level in dBFS (0 dBFS is a full-scale sine) or, when every mic is calibrated, "
                    "in dB SPL."
                    "<br>• At 1/1 and 1/3 octave the bands are drawn as bars, at finer resolutions as lines. The "
                    "<b>Mic average</b> is drawn in white, a little stronger.<br><br>"
                    "<b>Good to know</b><br>A band shows all the power inside it, so with noise wide bands read "
                    "higher than narrow ones. Pink noise looks flat in octave and third-octave bands; white noise "
                    "rises by 3 dB per octave. A band drawn faint is too narrow for the FFT size: its value is not "
                    "reliable. Choose a larger <b>FFT size</b> in <b>Details</b>.<br><br>"
                    "<b>How to use it</b><br>• Point at the graph to read the level of every curve at that frequency."
                    "<br>• Drag a rectangle with the left button to zoom in, turn the wheel to zoom, drag with the "
                    "right button to move, double-click to see everything again."
                    "<br>• The frequency axes of the graphs of this screen follow each other.")};
    case 5:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Resolution"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>How finely the frequency range is divided: into bands of 1/1, 1/3, 1/6, "
                    "1/12, 1/24 or 1/48 octave, or <b>FFT (finest)</b>, every frequency line of the analysis.<br><br>"
                    "<b>Which one to choose</b><br>• <b>1/3 octave</b>: the usual view (the default), like a classic "
                    "real-time analyser."
                    "<br>• <b>1/1 octave</b>: a quick overview, for example of background noise."
                    "<br>• <b>1/12 to 1/48 octave</b>: to find the exact frequency of a tone, a feedback or a room "
                    "mode."
                    "<br>• <b>FFT (finest)</b>: every line of the analysis; very detailed at high frequencies, "
                    "coarse at low ones.<br><br>"
                    "<b>Good to know</b><br>Changing the resolution starts the average again. Fine bands at low "
                    "frequencies need a large <b>FFT size</b>; bands that are too narrow for it are drawn faint.")};
    // The 43 ms is 2048 samples at 48 kHz, an eighth of the default 16384 from key 11, so it has
    // to change if that default does. At that pace 8 frames are spread over about a third of a
    // second and 32 over about 1.4 s. The time constants work differently: with 1 s, sound that
    // ended 4 s ago still counts with about 2 % of its weight, whereas a plain mean drops it
    // entirely.
    case 6:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Averaging (spectrum)"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>How many analyses are averaged into the curves. Averaging steadies the "
                    "display; slow averaging is calmer but reacts later.<br><br>"
                    "<b>The choices</b><br>• <b>None</b>: only the newest analysis; shows every flicker."
                    "<br>• <b>Short (0.25 s)</b>, <b>Medium (1 s)</b>, <b>Long (4 s)</b>: a running average that "
                    "forgets older sound with this time constant. Medium is the default."
                    "<br>• <b>Last 8 frame(s)</b>, <b>Last 32 frame(s)</b>: the plain mean of the last 8 or 32 "
                    "analyses."
                    "<br>• <b>Until reset</b>: the mean of everything since the start or since <b>Restart "
                    "average</b>.<br><br>"
                    "<b>Which one to choose</b><br><b>Medium (1 s)</b> for most work, <b>None</b> or <b>Short</b> to "
                    "follow fast changes, <b>Long</b> or <b>Until reset</b> for a steady picture of noise or of a "
                    "longer piece of music.<br><br>"
                    "<b>Good to know</b><br>A new analysis (frame) comes about every 43 ms at the default FFT size "
                    "at 48 kHz. Changing the averaging starts the average again. The spectrogram always shows single "
                    "frames, never averaged.")};
    // Describes the button that shows the picture; key 8 explains how to read it and key 55 how to
    // choose its input. Steady tones draw vertical lines because frequency runs across and time
    // runs up. The statement that single frames are shown without averaging also stands at the end
    // of key 6, so a change has to be made in both.
    case 7:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Spectrogram"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The <b>Spectrogram</b> button shows or hides the spectrogram under the "
                    "spectrum: a scrolling picture of the recent history of one input, with the level as "
                    "colour.<br><br>"
                    "<b>When to use it</b><br>• to see when a feedback or a ringing tone starts and how long it "
                    "lasts;"
                    "<br>• to find hum and other steady tones (they draw vertical lines);"
                    "<br>• to watch how a sound changes over time, which a single spectrum cannot show.<br><br>"
                    "<b>Good to know</b><br>The spectrogram shows every single analysis, without averaging, always "
                    "at the finest (FFT) resolution, with the frequency weighting and the mic correction of its "
                    "input. Choose its input with <b>Spectrogram input</b> under <b>Details</b>.")};
    // Time runs upwards here with the newest row at the bottom, unlike the level graph of key 44,
    // where the right edge is now. The shapes follow from the axes: a tone keeps its place across
    // while the rows move, so it leaves a vertical line, and a click fills one row at many
    // frequencies. The colour scale is tied to the level range of key 12, and a new range leaves
    // the older rows as they were drawn.
    case 8:
        return {QCoreApplication::translate("zv::app::HelpTexts", "How to read the spectrogram"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>How to read it</b><br>• <b>Across</b>: frequency, 20 Hz to 20 kHz, as in the spectrum above."
                    "<br>• <b>Up</b>: time. The newest analysis is the bottom row (\"now\"); older rows move upwards."
                    "<br>• <b>Colour</b>: level, from dark (quiet) through blue, teal, violet and pink to nearly "
                    "white (loud). The colour bar at the top right shows the scale in dBFS or dB SPL.<br><br>"
                    "<b>What you see</b><br>• A steady tone or hum: a vertical line."
                    "<br>• A sweep: a slanting line."
                    "<br>• A short bang or click: a horizontal stripe across many frequencies.<br><br>"
                    "<b>Good to know</b><br>The colour scale follows <b>Level range</b>; a new range applies to the "
                    "rows that come after it. Drag a rectangle, turn the wheel or double-click to zoom in frequency "
                    "and in the shown part of the history. Changing the input or the frequency range clears the "
                    "picture.")};
    // The remark on accurate tone levels rests on a known property of the windows. A sine that
    // falls halfway between two FFT lines reads about 3.9 dB too low with no window at all, while
    // a flat top loses next to nothing. The price is the wide peak, which covers several lines;
    // this is why the last paragraph warns that narrow low bands become unreliable sooner.
    case 9:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Window function"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>Each analysis looks at a short piece of the signal. The window fades the "
                    "ends of that piece in and out, so that a strong tone does not smear into the frequencies around "
                    "it (leakage).<br><br>"
                    "<b>The choices</b><br>• <b>Hann (general)</b>: the default, good for almost everything."
                    "<br>• <b>Blackman-Harris (low leakage)</b>: for quiet components close to a loud tone."
                    "<br>• <b>Flat top (accurate tone level)</b>: reads the level of a sine exactly, for example of "
                    "a calibrator or of the generator; its peaks are wide."
                    "<br>• <b>Rectangular (none)</b>: no fading at all; strong leakage for most signals. Only for "
                    "special cases.<br><br>"
                    "<b>Good to know</b><br>Changing the window starts the average again. Windows with wider peaks "
                    "(flat top) make narrow bands at low frequencies unreliable sooner: they are drawn faint.")};
    // The −19 dB at 100 Hz is the standard A curve; C takes off only about 0.3 dB there, which is
    // why it is called nearly flat. Both curves are 0 dB at 1 kHz, so a tone of that frequency
    // reads the same with each choice. Key 67 explains the same three letters for a meter and key
    // 41 for the level graphs, where the choice is made separately.
    case 10:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Frequency weighting"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>A filter applied to the curves and the spectrogram that weighs the "
                    "frequencies as a sound level meter does.<br><br>"
                    "<b>The choices</b><br>• <b>Z (none)</b>: every frequency as measured (the default)."
                    "<br>• <b>A</b>: like the ear at moderate levels; low frequencies are strongly reduced (about "
                    "−19 dB at 100 Hz)."
                    "<br>• <b>C</b>: nearly flat, only the lowest and highest frequencies are lowered a "
                    "little.<br><br>"
                    "<b>Which one to choose</b><br><b>Z</b> for tuning a sound system and finding feedback; <b>A</b> "
                    "to see the spectrum of noise as the ear judges it; <b>C</b> for loud music with much "
                    "bass.<br><br>"
                    "<b>Good to know</b><br>A change of weighting applies at once and does not start the average "
                    "again. The band tables of the report name the weighting after the unit (for example dBFS A).")};
    // Both columns of numbers come from the sample rate: the line spacing is 48000 divided by the
    // size, and the duration is the size divided by 48000. For 4096 that gives 11.7 Hz and 0.085
    // s, shown as 0.09. Their product is always 1, so finer detail can't be had without a longer
    // piece of signal. At 96 kHz the spacing would double and the time would halve, which is why
    // the rate is named beside the heading.
    case 11:
        return {QCoreApplication::translate("zv::app::HelpTexts", "FFT size (spectrum)"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The length of the piece of signal in each analysis: 4096, 8192, 16384 "
                    "(the default), 32768 or 65536 samples. Larger sizes give finer frequency detail but react more "
                    "slowly.<br><br>"
                    "<b>Typical values</b> (at 48 kHz)"
                    "<br>• <b>4096</b>: lines every 11.7 Hz, 0.09 s per analysis."
                    "<br>• <b>16384</b>: lines every 2.9 Hz, 0.34 s per analysis."
                    "<br>• <b>65536</b>: lines every 0.73 Hz, 1.37 s per analysis.<br><br>"
                    "<b>Which one to choose</b><br><b>16384</b> for most work. <b>32768</b> or <b>65536</b> for fine "
                    "bands (1/24, 1/48 octave) at low frequencies and for room modes; <b>4096</b> or <b>8192</b> to "
                    "follow fast changes.<br><br>"
                    "<b>Good to know</b><br>Changing the FFT size starts the average again. Bands that are too "
                    "narrow for the chosen size are drawn faint.")};
    // The chosen value is the bottom of the scale, so with the top at 0 dBFS it is also the height
    // of the graph in dB: −60 spreads 60 dB over the space that −140 gives to 140. The minus signs
    // are the typographic character and not the hyphen of the keyboard; typing the other one would
    // change the source text and lose its translation. Key 8 refers to this setting for its
    // colours.
    case 12:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Level range"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The lowest level shown at the bottom of the graph. The top is always 0 "
                    "dBFS.<br><br>"
                    "<b>Which one to choose</b><br>• <b>−100 dB</b>: the usual choice."
                    "<br>• <b>−80 / −60 dB</b>: zooms in on loud signals."
                    "<br>• <b>−120 / −140 dB</b>: shows very quiet sounds, e.g. the noise floor of the equipment.")};
    // The width is a fraction of an octave, so it grows with frequency: 1/12 octave is about 58 Hz
    // wide at 1 kHz and 580 Hz at 10 kHz, while 1/3 octave at 1 kHz is about 230 Hz. A dip
    // narrower than the band is partly filled in, hence the finer choices for comb filtering.
    // Unlike the FFT size in key 17, this setting is said not to start the average again.
    case 13:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Smoothing"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>Each point of the transfer-function curves is averaged over a band of "
                    "frequencies around it: 1/3, 1/6, 1/12 (the default), 1/24 or 1/48 octave wide.<br><br>"
                    "<b>Which one to choose</b><br>• <b>1/3 or 1/6 octave</b>: calm curves that show the overall "
                    "tonal balance; good for EQ decisions."
                    "<br>• <b>1/12 octave</b>: the usual view."
                    "<br>• <b>1/24 or 1/48 octave</b>: fine detail such as narrow peaks and dips, room modes or comb "
                    "filtering.<br><br>"
                    "<b>Good to know</b><br>Smoothing only changes the display: it does not start the average again, "
                    "and captured traces keep their full resolution. Stored traces are always drawn with the "
                    "smoothing chosen now.")};
    // The choices carry the same names as in key 6, so a renamed entry has to be changed in both.
    // The reasons differ: here a longer average also improves the coherence, since noise that is
    // unrelated to the reference averages out while the common part stays. The delays are kept
    // when the averaging changes, which matches what key 56 says about restarting.
    case 14:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Averaging (transfer function)"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>How many analyses are averaged into the transfer function. A longer "
                    "average gives steadier curves and a better coherence where there is noise, but reacts later to "
                    "changes.<br><br>"
                    "<b>The choices</b><br>• <b>None</b>: only the newest analysis."
                    "<br>• <b>Short (0.25 s)</b>, <b>Medium (1 s)</b>, <b>Long (4 s)</b>: a running average with "
                    "this time constant. Medium is the default."
                    "<br>• <b>Last 8 frame(s)</b>, <b>Last 32 frame(s)</b>: the plain mean of the last 8 or 32 "
                    "analyses."
                    "<br>• <b>Until reset</b>: everything since the start or since <b>Restart average</b>.<br><br>"
                    "<b>Which one to choose</b><br><b>Medium (1 s)</b> with pink noise. With music as the signal, or "
                    "in a noisy place, a longer average (<b>Long</b> or <b>Until reset</b>) gives cleaner "
                    "curves.<br><br>"
                    "<b>Good to know</b><br>Changing the averaging starts the averages again but keeps the delays "
                    "found. <b>Restart average</b> is shown for the <b>Last … frame(s)</b> and <b>Until reset</b> "
                    "choices.")};
    // The 2.9 ms per metre is one metre divided by a speed of sound of about 343 m/s, so a mic at
    // 10 m shows about 29 ms. The limit of 1.37 s equals 65536 samples at 48 kHz, about 470 m of
    // air. A reflection marked +6 dB has about twice the amplitude of the direct sound. The delay
    // still follows the earlier arrival, so a strong second arrival does not mean that the time
    // shown is wrong.
    case 15:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Delay"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The time the sound needs from the reference signal to the mic: the travel "
                    "time through the air (about 2.9 ms per metre) plus any delay in the sound system. The reference "
                    "is delayed by this much so that both line up; only then is the transfer function right.<br><br>"
                    "<b>How to read it</b><br>• A time in ms: the delay in force. With several mics the chip lists "
                    "each one with its name."
                    "<br>• <b>—</b>: no delay found yet. The first delay is found a few seconds after the start, "
                    "once enough signal has arrived."
                    "<br>• <b>not found</b>: <b>Find delay</b> found no clear arrival; the previous delay "
                    "stays."
                    "<br>• <b>reflection +6 dB</b> after the time: a reflection arrives that much stronger than the "
                    "direct sound (the direct path is shadowed or the loudspeaker points away). The delay is still "
                    "that of the direct sound, which arrives first; aligning on the reflection would be wrong.<br><br>"
                    "<b>Good to know</b><br>With <b>Auto</b> on, the delay is followed when it changes, for example "
                    "when the mic is moved. Delays up to about 1.37 s (at 48 kHz) can be found. A wrong delay shows "
                    "as a low coherence and a phase that turns faster and faster with frequency.")};
    // One press can make several traces, one for each shown mic, so whether a mic is shown decides
    // what is kept; key 49 repeats this from the side of the input. The colour is the next free
    // one, which can differ from that of the live curve. The label of the combining function is
    // split over two literals with a space before the slash, and that space has to stay for it to
    // match key 64.
    case 16:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Capture"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br><b>＋ Capture</b> keeps the present transfer function of every shown "
                    "mic as a trace: named after the input and the time of day, with the next free colour. The trace "
                    "appears in the list of traces and in the graphs, so that later measurements can be compared "
                    "with it.<br><br>"
                    "<b>When to use it</b><br>• before and after a change of EQ, delay or loudspeaker position;"
                    "<br>• at several mic positions, to compare them or to average them later with <b>Average / "
                    "difference…</b>.<br><br>"
                    "<b>Good to know</b><br>The trace is saved in the data folder at once; the measurement and its "
                    "average go on. Hidden mics are not captured. When nothing has been measured yet, Orvane says "
                    "so: start the measurement and the signal generator first.")};
    // The steps follow the rule of key 11, the sample rate divided by the size: 48000 / 8192 is
    // 5.9 Hz, and 8192 / 48000 is 0.17 s. That same 0.17 s is the bound given for the live impulse
    // response, because a response can't outlast the piece of signal it is computed from. The list
    // starts at 8192 here and at 4096 in key 11, so the two size lists are not interchangeable.
    case 17:
        return {QCoreApplication::translate("zv::app::HelpTexts", "FFT size (transfer function)"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The length of the piece of signal in each analysis: 8192, 16384 (the "
                    "default), 32768 or 65536 samples. A larger size gives finer frequency detail, above all at low "
                    "frequencies, but each analysis covers a longer time and the display reacts more slowly.<br><br>"
                    "<b>Typical values</b> (at 48 kHz)"
                    "<br>• <b>8192</b>: 5.9 Hz steps, 0.17 s per analysis."
                    "<br>• <b>16384</b>: 2.9 Hz steps, 0.34 s per analysis."
                    "<br>• <b>65536</b>: 0.73 Hz steps, 1.37 s per analysis.<br><br>"
                    "<b>Good to know</b><br>Changing the FFT size starts the averages again; the delays found stay. "
                    "The live impulse response cannot be longer than the FFT size (8192 samples are about 0.17 s at "
                    "48 kHz).")};
    // The value is a ratio in dB: 0 means that the mic level equals the reference, and +6 that the
    // amplitude is about double. A change of gain anywhere in the chain shifts the whole curve by
    // the same amount, which is why only the shape is said to matter. The limit of 50 % for faint
    // drawing stands in keys 19 and 20 too, and the three ranges are those of key 59.
    case 18:
        return {QCoreApplication::translate("zv::app::HelpTexts", "How to read the magnitude graph"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>How to read it</b><br>The level of the mic relative to the reference signal at each "
                    "frequency, in dB. Peaks are frequencies that come out too loud, dips those that come out too "
                    "quiet. The height of the whole curve depends on the gains and levels; its shape is what "
                    "matters.<br><br>"
                    "<b>Good to know</b><br>• Where the coherence is below 50 %, the curve is drawn faint: the value "
                    "there is not reliable."
                    "<br>• With <b>Coherence on magnitude</b>, the coherence is drawn dashed on the right-hand axis "
                    "(0–100 %)."
                    "<br>• Stored traces are drawn thinner and fainter behind the live curves."
                    "<br>• The mic correction of a registered microphone is already applied.<br><br>"
                    "<b>How to use it</b><br>Point at the graph: the read-out above shows the frequency and, for "
                    "each mic, the magnitude, phase and coherence there. Drag a rectangle to zoom, turn the wheel, "
                    "double-click to see everything; the fit button fits the level axis to the curves shown. "
                    "<b>Magnitude range</b> sets the range (±15, ±30 or ±60 dB).")};
    // Phase repeats every 360°, so −190° is the same as +170° and the curve re-enters at the top.
    // The sign of a wrong delay follows by arithmetic: an error of 1 ms turns the phase by 36° at
    // 100 Hz, by a full 360° at 1 kHz and by ten turns at 10 kHz. On a logarithmic axis these
    // turns crowd together towards the highs, which is the pattern the text describes.
    case 19:
        return {QCoreApplication::translate("zv::app::HelpTexts", "How to read the phase graph"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>How to read it</b><br>The phase of the mic relative to the reference signal at each "
                    "frequency, from −180° to +180°, with grid lines every 90°. When the phase passes −180° it "
                    "continues at +180° (no line is drawn across the jump).<br><br>"
                    "<b>Good to know</b><br>• With the right delay, a well-behaved loudspeaker gives a phase that "
                    "changes slowly with frequency."
                    "<br>• A phase that turns faster and faster towards the highs means that the delay is not right, "
                    "or that a later arrival dominates."
                    "<br>• Where two loudspeakers or two drivers overlap, their phases should be close, or they "
                    "cancel each other."
                    "<br>• Where the coherence is below 50 %, the curve is drawn faint.<br><br>"
                    "<b>How to use it</b><br>Switch the graph on or off with <b>Phase</b> in <b>Details</b>. Point "
                    "at it to read the values in the read-out above the graphs.")};
    // When noise at the mic is the only disturbance, the coherence is the share of the signal in
    // the total power. At 50 % signal and noise are equally strong, at 10 dB more signal it is
    // about 91 %, and at 20 dB about 99 %. This is why raising the generator level heads the list
    // of remedies. A wrong delay lowers it too, because the two analysed pieces then hold partly
    // different sound.
    case 20:
        return {QCoreApplication::translate("zv::app::HelpTexts", "How to read the coherence graph"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>How to read it</b><br>How much of what the mic hears is explained by the reference signal, "
                    "at each frequency, from 0 to 100 %. Near 100 % the magnitude and phase are reliable; below 50 % "
                    "they are drawn faint.<br><br>"
                    "<b>Why it drops</b><br>• background noise, or a signal that is too quiet;"
                    "<br>• reverberation and late reflections;"
                    "<br>• no signal at those frequencies (for example above the range of a subwoofer);"
                    "<br>• a wrong delay.<br><br>"
                    "<b>How to improve it</b><br>Raise the generator level, use a longer averaging, check the delay, "
                    "or move the mic closer to the loudspeaker. When the coherence is very low across the range, the "
                    "message bar warns that the graphs are not reliable.")};
    // The numbered steps depend on their order: the generator works only during a measurement, and
    // the amplifier is turned down before the first sound is played. The question at −12 dBFS is
    // described in full in key 23, and the "No output" label again in key 52. These places share
    // the same value and wording, so changing one alone would make the help contradict itself.
    case 21:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Signal generator"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The strip at the top of the window plays a test signal on chosen outputs "
                    "of the interface: pink noise, white noise or a sine wave, at the level you set.<br><br>"
                    "<b>How to use it</b><br>1. Start the measurement (<b>▶ Measure</b>): the generator works only "
                    "while measuring."
                    "<br>2. Choose the signal and the outputs (<b>Output to</b>)."
                    "<br>3. Turn the amplifier down, set a low level and press <b>▶ Generate</b>."
                    "<br>4. Raise the level until the sound is well above the background noise. <b>■ Stop</b> ends "
                    "the signal.<br><br>"
                    "<b>Good to know</b><br>For the transfer function play the signal both to the loudspeaker and to "
                    "the output wired back to the reference input. Before the level goes above −12 dBFS for the "
                    "first time, Orvane asks once. When no output device is chosen, the outputs button reads \"No "
                    "output\".")};
    // The three maxima are repeated in key 23. Noise needs the lower limits because its peaks lie
    // well above its RMS level, while a sine referred to full scale can reach 0 dBFS exactly. An
    // example of the last sentence: a sine at −5 dBFS switched to pink noise drops to −10, but
    // switched to white noise it can stay, as −5 is below that limit of −2.
    case 22:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Signal"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>The choices</b><br>• <b>Pink noise</b>: equal energy in every octave. The usual signal for "
                    "measuring loudspeakers and rooms; it sounds balanced and looks flat in octave bands."
                    "<br>• <b>White noise</b>: equal energy at every frequency. It sounds brighter and puts much "
                    "more energy into the high frequencies."
                    "<br>• <b>Sine wave</b>: a single tone; its <b>Frequency</b> box appears beside the list. For "
                    "checking one frequency, a rattle, or a level.<br><br>"
                    "<b>Good to know</b><br>Each signal has its own highest level: −10 dBFS for pink noise, −2 dBFS "
                    "for white noise and 0 dBFS for the sine, so that the noise peaks stay below full scale. "
                    "Switching to a signal with a lower maximum lowers the level at once.")};
    // The question at −12 dBFS lies below the maximum of each signal, so it can come up with pink
    // noise too, whose limit is −10. With the sound 20 dB above the background, the noise adds
    // only about 0.04 dB to the level, which is why that margin is called good. The start value of
    // −40 leaves 28 dB to go before the question appears.
    case 23:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Output level"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The level of the test signal, from −60 to 0 dBFS (the start value is −40 "
                    "dBFS). 0 dBFS is the loudest the interface can play; the levels are RMS values referred to a "
                    "full-scale sine.<br><br>"
                    "<b>How to use it</b><br>Turn the amplifier down first, start low and raise the level step by "
                    "step. For a transfer function or an impulse response the sound should be well above the "
                    "background noise (20 dB or more is good), with the input peaks between −20 and −6 dBFS.<br><br>"
                    "<b>Good to know</b><br>The first time you raise the level above −12 dBFS, Orvane asks whether "
                    "you really want to (<b>Loud output</b>); the level stays at −12 dBFS unless you answer "
                    "<b>Yes</b>. The highest level depends on the signal: −10 dBFS for pink noise, −2 dBFS for white "
                    "noise, 0 dBFS for the sine.")};
    // The correction takes the deviation of the mic out of the result: a mic that reads 2 dB too
    // high at 10 kHz has 2 dB taken off there. The numbered steps end in I/O setup because a
    // registered microphone has no effect until it is assigned to an input. The three sources of a
    // response are explained in keys 26 to 29, and the use of the sensitivity in key 30.
    case 24:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Microphones: why register them?"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>No microphone is perfectly flat. When a microphone is registered here "
                    "with its frequency response and assigned to an input, Orvane corrects every measurement of that "
                    "input with it: the response of the mic is taken out of the spectrum, the transfer function and "
                    "the octave bands of the sound level screen.<br><br>"
                    "<b>Good to know</b><br>• The <b>sensitivity</b> lets <b>SPL calibration</b> calculate the level "
                    "without a calibrator (a guide)."
                    "<br>• The name of the mic and how its response was made are shown on the input cards and in "
                    "reports."
                    "<br>• Orvane can remind you to calibrate again after a time (<b>Suggest calibrating "
                    "again</b>).<br><br>"
                    "<b>How to use it</b><br>1. <b>＋ New microphone</b>, then enter the maker and model."
                    "<br>2. Give it a response: <b>Read calibration file…</b> (best), <b>Trace the data sheet graph "
                    "/ edit…</b> or <b>Make the response from these specifications</b> (rough)."
                    "<br>3. <b>Save</b>."
                    "<br>4. In <b>I/O setup</b>, choose the microphone for its input in the <b>Microphone</b> column.")};
    // An example of the rule in brackets: for 50 – 15000 Hz with ±2 dB, the curve is 2 dB down at
    // 50 Hz and at 15000 Hz and falls further outside; with no tolerance entered it is 3 dB down
    // at those points. The quoted label "From the specifications (rough)" is the one listed in key
    // 27 and has to keep the same wording there.
    case 25:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Specifications: when there is no graph"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The few numbers that a data sheet states, for a microphone without a "
                    "calibration file or a response graph: <b>Type</b>, <b>Polar pattern</b>, <b>Frequency range</b> "
                    "(for example 50 – 15000 Hz), <b>Tolerance</b> (± dB), <b>Sensitivity</b> and <b>Rise in the "
                    "highs</b> (dB at a frequency).<br><br>"
                    "<b>How to use it</b><br>Enter at least one end of the frequency range, then press <b>Make the "
                    "response from these specifications</b>. Orvane makes a rough curve that falls off below and "
                    "above the range (by the tolerance at its ends; 3 dB when no tolerance is given) and has a "
                    "gentle bump for the rise in the highs.<br><br>"
                    "<b>Good to know</b><br>Such a response is only a rough guide (\"From the specifications "
                    "(rough)\"): better than no correction, but far from a real calibration. Type and polar pattern "
                    "are kept for your information; the sensitivity is used by the SPL calibration.")};
    // The shift to 0 dB at 1 kHz changes no difference between frequencies: a curve of +1.5 dB at
    // 1 kHz and +4 dB at 10 kHz becomes 0 and +2.5. A constant offset in a calibration file
    // therefore has no influence on the measured levels, which are set by the SPL calibration of
    // key 30 instead. The last sentence matters to the reader, since the buttons fill in the
    // fields without storing anything.
    case 26:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Frequency response of the microphone"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The graph shows how the microphone deviates from flat, in dB over "
                    "frequency. Measurements with this microphone are corrected by this curve; without a curve they "
                    "are not corrected. Only the shape counts: for the correction the curve is shifted to 0 dB at 1 "
                    "kHz.<br><br>"
                    "<b>Where the curve comes from</b><br>• <b>Read calibration file…</b>: the file of the maker or "
                    "of a lab, the most exact (it may contain the phase too)."
                    "<br>• <b>Trace the data sheet graph / edit…</b>: from a picture of the graph in the data sheet, "
                    "or drawn by hand."
                    "<br>• <b>Make the response from these specifications</b>: a rough curve from a few numbers."
                    "<br>• The comparison with a calibrated microphone (<b>Comparison and relative calibration…</b> "
                    "in the Settings menu).<br><br>"
                    "<b>Good to know</b><br><b>How it was made</b>, <b>Date</b> and <b>Source</b> below the graph "
                    "record where the curve came from; the buttons fill them in. Nothing is stored until you press "
                    "<b>Save</b>.")};
    // The label is more than a note, because one of its choices switches the correction off even
    // where a response exists. The other direction holds too: without a response the label is
    // saved as no correction, whatever was chosen. The line break inside the label "No correction"
    // falls between two literals, with the space kept at the end of the first.
    case 27:
        return {QCoreApplication::translate("zv::app::HelpTexts", "How the response was made"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>Records where the frequency response comes from, and so how far it can be "
                    "trusted. The buttons of this window set it for you; change it by hand when you know "
                    "better.<br><br>"
                    "<b>The choices</b><br>• <b>Maker calibration</b>: the maker's calibration file of this very "
                    "microphone (set by <b>Read calibration file…</b>)."
                    "<br>• <b>Comparison calibration</b>, <b>Relative calibration</b>: measured against another "
                    "microphone."
                    "<br>• <b>Traced from the data sheet (guide)</b>: traced from a picture of the data sheet."
                    "<br>• <b>From the specifications (rough)</b>: made from a few data-sheet numbers."
                    "<br>• <b>Typical response (guide)</b>: a typical curve of the model, not of this microphone."
                    "<br>• <b>No correction</b>: no response.<br><br>"
                    "<b>Good to know</b><br>The label appears with the microphone on the input cards and in reports. "
                    "A microphone without a response is always saved as <b>No correction</b>, and with <b>No "
                    "correction</b> a response is not used for correcting.")};
    // Two markers are enough because each axis is even in its own scale, frequency in octaves and
    // level in dB. With A at 20 Hz and −20 dB and B at 20 kHz and +20 dB, the middle of the
    // picture is about 632 Hz and 0 dB. Equal values for both markers would leave no scale to
    // divide by. The two spaces in "2  Trace" are part of the lookup text, although rich text
    // shows them as one.
    case 28:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Lining up the graph"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>Step 1 of tracing: Orvane learns where the frequencies and dB values of "
                    "the picture are. Two markers are placed on the printed grid and their values entered.<br><br>"
                    "<b>How to use it</b><br>1. Drag the pink marker <b>A</b> to the lower left corner of the "
                    "graph's grid and the teal marker <b>B</b> to the upper right corner."
                    "<br>2. Enter the frequency and the dB value printed there (often 20 Hz, −20 dB and 20 kHz, +20 "
                    "dB)."
                    "<br>3. Turn the wheel to zoom in for exact placing; drag with the right button to move the "
                    "picture."
                    "<br>4. Go to <b>2  Trace</b>.<br><br>"
                    "<b>Common mistakes</b><br>Markers placed on the edge of the picture instead of on the grid, or "
                    "values that do not match the grid lines: the traced curve is then shifted or stretched. Markers "
                    "too close together or with equal values cannot be used, and <b>Trace automatically</b> stays "
                    "disabled.")};
    // Follows on from key 28: tracing only gives true values once the markers there are in place.
    // At 1/6 octave the range from 20 Hz to 20 kHz takes about 60 points, so a narrow peak between
    // two points can be missed, and a denser setting helps there. Setting 1 kHz to 0 dB moves the
    // whole curve without changing its shape, which fits the shift described in key 26.
    case 29:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Tracing the response"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>Step 2: the response is shown on the editor's own grid, with the lined-up "
                    "picture faintly behind it. Here the curve is traced and corrected.<br><br>"
                    "<b>How to use it</b><br>1. Press <b>Trace automatically</b>: Orvane looks for the printed line."
                    "<br>2. Drag over the curve with the left mouse button to correct it: every point you pass over "
                    "follows the pointer."
                    "<br>3. Press <b>Use this response</b>.<br><br>"
                    "<b>Good to know</b><br>• <b>Points</b> sets the density of the curve (1/6 octave at first), "
                    "<b>Range</b> the dB range shown."
                    "<br>• <b>Picture</b> sets how strongly the picture shows; <b>Hide faint marks</b> removes thin "
                    "grid lines and small text, so that the curve stands out."
                    "<br>• <b>Set 1 kHz to 0 dB</b> shifts the curve; <b>Make flat</b> starts again from 0 dB."
                    "<br>• Without a picture you can draw the response by hand.")};
    // The stored figure is an offset that is added to the dBFS level. If a 94 dB SPL calibrator
    // reads −26 dBFS, then 0 dBFS stands for 120 dB SPL, and a later reading of −50 dBFS means 70.
    // Raising the input gain by 6 dB afterwards makes the same calibrator read −20 dBFS and so 100
    // dB SPL, 6 dB too much. This is the mistake that the last paragraph warns about.
    case 30:
        return {QCoreApplication::translate("zv::app::HelpTexts", "SPL calibration"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>Finds, for one input at a time, which sound pressure level 0 dBFS stands "
                    "for on that input (\"0 dBFS = … dB SPL\"). From then on every screen shows the levels of that "
                    "input in dB SPL. The value depends on the microphone and on the input gain, so it is kept per "
                    "interface and per input.<br><br>"
                    "<b>Which one to choose</b><br>• <b>Sound calibrator</b>: put a calibrator on the mic and "
                    "calibrate to its level (94 dB SPL and the others in the list). The most exact way."
                    "<br>• <b>From the sensitivity</b>: calculated from the mic's sensitivity, the interface's input "
                    "level at 0 dBFS and the gain. A guide, often within a few dB."
                    "<br>• <b>Sound level meter</b>: play steady pink noise and enter what a meter beside the mic "
                    "shows, with the same weighting. As good as the meter.<br><br>"
                    "<b>Common mistakes</b><br>Changing the input gain after calibrating: the levels are then wrong, "
                    "so calibrate again. Microphones that need phantom power (48 V) must have it switched on before "
                    "calibrating. The calibration is done while measuring (<b>▶ Measure</b>).")};
    // The starting set follows from the last sentences: each mic gets two meters and the first one
    // three more, so one mic gives five tiles and two mics give seven. Calibration stands before
    // the measurement in the steps because without it the readings are right only as differences.
    // Subscripts are written with mark-up here, which works in the body but not in a title.
    case 31:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Sound level: what it is"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The sound level screen works like a sound level meter for every input set "
                    "to \"Measurement mic\": frequency weighting A, C or Z, time weighting Fast or Slow, Leq, maximum, "
                    "minimum and peak. The meters are at the top; below them either the level over time with a long "
                    "trend and its statistics, or the octave bands. <b>● Record</b> keeps a log of the levels over "
                    "hours.<br><br>"
                    "<b>How to start</b><br>1. Calibrate the mic (Settings → <b>SPL calibration…</b>) so that the "
                    "levels read in dB SPL."
                    "<br>2. Press <b>▶ Measure</b>."
                    "<br>3. Read the meters. <b>＋ Add a meter</b> adds another reading; <b>Reset</b> starts Leq, "
                    "maximum, minimum and peak again.<br><br>"
                    "<b>Good to know</b><br>Without calibration the levels read in dBFS and the meters say \"SPL not "
                    "calibrated\": they show changes correctly, but not the real sound pressure. At first each mic "
                    "gets L<sub>AF</sub> and L<sub>Aeq</sub>; the first mic also gets L<sub>Aeq,1 min</sub>, "
                    "L<sub>AFmax</sub> and L<sub>Cpeak</sub>.")};
    // The readings listed here are explained one by one in keys 35 to 40, with Leq split in two:
    // 37 since the start and 38 over a moving window. A new reading needs an entry here as well as
    // a text of its own. The symbols combine weighting and time weighting, so L<sub>AS</sub> is
    // A-weighted and Slow; another weighting changes the first letter of the subscript.
    case 32:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Meters: which reading to show"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br><b>＋ Add a meter</b> adds a meter tile; the <b>Reading</b> list of its "
                    "window chooses what it shows. A new meter starts as L<sub>Aeq</sub> since the start on the "
                    "first mic.<br><br>"
                    "<b>The choices</b><br>• <b>Fast (the usual reading)</b>: the level now (L<sub>AF</sub>)."
                    "<br>• <b>Slow (calmer)</b>: the level now, averaged over about a second (L<sub>AS</sub>)."
                    "<br>• <b>Leq (equivalent level)</b>: the average energy since the start or over the last "
                    "minutes (L<sub>Aeq</sub>)."
                    "<br>• <b>Maximum (Fast)</b>, <b>Minimum (Fast)</b>: the highest and the lowest Fast level "
                    "(L<sub>AFmax</sub>, L<sub>AFmin</sub>)."
                    "<br>• <b>Peak (highest)</b>: the highest instantaneous value (L<sub>Cpeak</sub>).<br><br>"
                    "<b>Which one to choose</b><br>Fast to watch the level, Leq to judge a whole period (a concert, "
                    "a noise limit), Maximum for the loudest moments, Peak for hearing safety. Choose the "
                    "<b>Weighting</b> and, for Leq, the <b>Leq time</b> in the same window; <b>Show large</b> gives "
                    "the tile larger figures and, where there is room, two columns.")};
    // The dividing line is whether a value counts from the start or covers a fixed recent time.
    // Leq since the start, maximum, minimum and peak begin again; Fast, Slow and the moving Leq go
    // on. Keys 38, 44 and 45 repeat their part of this rule: the moving Leq is unaffected, the
    // level graphs are not cleared, and the band average starts again. A change in that behaviour
    // touches all four texts.
    case 33:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Reset"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Starts the values counted since the start again: Leq since the "
                    "start, maximum, minimum, peak, the overload note and the measuring time.<br><br>"
                    "<b>Good to know</b><br>• Fast, Slow and Leq over the last minutes are not affected; they always "
                    "cover the recent past."
                    "<br>• The level over time, the long trend and a running log go on unchanged."
                    "<br>• The octave bands start their average again.<br><br>"
                    "<b>When to use it</b><br>At the start of the part you want to measure, for example when the "
                    "concert begins, or after a test sound that should not count in L<sub>Aeq</sub> or "
                    "L<sub>AFmax</sub>.")};
    // The rows beside the buttons have keys of their own: 41 for the weighting, 42 for the time
    // shown and 43 for the bands. The weighting row serves both views, so it is the only one said
    // to be there always. How to read the two kinds of graph is left to keys 44 and 45.
    case 34:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Level over time and octave bands"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The two buttons choose what is shown under the meters:"
                    "<br>• <b>Level over time</b>: the long trend with its statistics (Leq, Max, L10, L50, L90) and "
                    "the Fast level of the last minutes."
                    "<br>• <b>Octave bands</b>: the level of each octave or third-octave band of every mic.<br><br>"
                    "<b>Good to know</b><br>The rows beside the buttons follow the choice: <b>Weighting</b> always, "
                    "<b>Time shown</b> and <b>Long trend</b> for the level graphs, <b>Bands</b> for the band graph. "
                    "The button after them puts the graphs into a window of their own. The choice is kept for the "
                    "next start.")};
    // The bar covers 100 dB in both units, from 30 to 130 dB SPL or from −100 to 0 dBFS, so on an
    // even scale its middle is 80 dB SPL or −50 dBFS. The title writes LAF in plain letters and
    // the body uses a subscript, because the bubble shows titles without interpreting mark-up;
    // tags there would appear as text.
    case 35:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Fast (LAF): the level now"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The sound level with the time weighting <b>Fast</b> (125 ms): it follows "
                    "the sound quickly, like the needle of a sound level meter. L<sub>AF</sub> is the usual reading; "
                    "the letter after L is the frequency weighting (A, C or Z).<br><br>"
                    "<b>How to read it</b><br>The large number is the level now; <b>Max</b> beside it is the highest "
                    "Fast level since the start or the last <b>Reset</b>. The bar shows the level from 30 to 130 dB "
                    "SPL (−100 to 0 dBFS without calibration).<br><br>"
                    "<b>Tip</b><br>The buttons on the tile switch quickly between <b>Fast</b>, <b>Slow</b> and "
                    "<b>Leq</b> and between the weightings <b>A</b>, <b>C</b> and <b>Z</b>.")};
    // The lower reading for short sounds follows from the time constants. A steady tone that lasts
    // 0.2 s reaches about 1 dB below its true level on Fast, but only about 7 dB below it on Slow.
    // The maximum beside the value is a Fast level even on this tile, so it can lie well above
    // anything the large number has shown; the italics in the text stress that.
    case 36:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Slow (LAS): the level now, calmer"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The sound level with the time weighting <b>Slow</b> (1 s): it reacts more "
                    "slowly than Fast, so a fluctuating sound gives a calmer, easier reading.<br><br>"
                    "<b>When to use it</b><br>For noise that changes quickly, such as traffic or an audience, when "
                    "you want to read a steady value. Short loud sounds read lower on Slow than on Fast.<br><br>"
                    "<b>Good to know</b><br><b>Max</b> beside the value is the highest <i>Fast</i> level since the "
                    "start or the last <b>Reset</b>.")};
    // The 77 dB comes from averaging energies and not decibels: 60 dB stands for 10^6 and 80 dB
    // for 10^8, their mean is 5.05·10^7, and ten times its logarithm is 77.0. The quiet half
    // hardly counts, so the result lies only 3 dB below the loud half. The half second left out at
    // the start is named in key 39 as well.
    case 37:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Leq since the start (LAeq): the average level"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The equivalent continuous level: the steady level that would carry the "
                    "same sound energy as everything measured since the start or since the last <b>Reset</b>. One "
                    "number for a whole period.<br><br>"
                    "<b>Good to know</b><br>• It is an energy average: loud moments weigh much more than quiet ones. "
                    "Half the time at 60 dB and half at 80 dB give about 77 dB, not 70."
                    "<br>• The first half second after the start is left out, while the filters settle."
                    "<br>• <b>Reset</b> starts it again.<br><br>"
                    "<b>When to use it</b><br>To judge a concert, a working day or a noise limit that is stated as "
                    "L<sub>Aeq</sub>.")};
    // The window always ends now, so a loud event leaves the value again once it is older than T,
    // whereas in key 37 it counts until the next reset. Five minutes after the start a 15 min
    // window holds only 5 minutes, and the value is the Leq of those. The quoted "Filling" text is
    // split by a literal, and key 68 uses the same word.
    case 38:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Leq over the last minutes (LAeq,T)"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The Leq of a moving window: the average energy of the last T, where T is "
                    "chosen with <b>Leq time</b> (from Last 1 s to Last 1 h). The symbol shows the window, for "
                    "example L<sub>Aeq,15 min</sub>.<br><br>"
                    "<b>Good to know</b><br>• Until the window is full after the start, the tile says \"Filling: … of "
                    "…\" and the value covers the time measured so far."
                    "<br>• <b>Reset</b> does not affect it: it always covers the last T.<br><br>"
                    "<b>When to use it</b><br>For limits stated over a time, such as the level of the last 15 "
                    "minutes at a venue, or to follow a slowly changing average.")};
    // A maximum here is the highest value of the Fast level, which has already been smoothed over
    // 125 ms, so a single click reads far lower than its true peak. That is the reason for the
    // pointer to the peak reading of key 40. The first half second is left out because a filter
    // that is still settling could otherwise set a minimum or maximum that stays until the next
    // reset.
    case 39:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Maximum / minimum (LAFmax, LAFmin)"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The highest and the lowest Fast level since the start or since the last "
                    "<b>Reset</b>.<br><br>"
                    "<b>When to use it</b><br>• <b>Maximum</b>: the loudest moment, for example of a concert or a "
                    "passing vehicle."
                    "<br>• <b>Minimum</b>: the quietest moment, a rough idea of the background noise.<br><br>"
                    "<b>Good to know</b><br>Both are Fast levels, not peaks: the instantaneous peak of the signal is "
                    "higher (see <b>Peak</b>). The first half second after the start is left out.")};
    // The 3 dB is the ratio between the top of a sine and its RMS value, 20·log10(√2). As levels
    // are referred to a full-scale sine, its RMS reads 0 dBFS and its peak +3, so a value above 0
    // here is no error. Peaks between two samples exist because the continuous signal can rise
    // higher than the sampled points; reading the samples alone would give too low a value.
    case 40:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Peak (LCpeak): the highest instantaneous value"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The highest instantaneous value of the signal since the start or since "
                    "the last <b>Reset</b>, without time weighting. Orvane also catches peaks that fall between two "
                    "samples. It is usually C-weighted: L<sub>Cpeak</sub>.<br><br>"
                    "<b>When to use it</b><br>For impulsive sounds such as bangs, drums or feedback bursts, and for "
                    "hearing safety: rules on hearing protection usually state a limit for L<sub>Cpeak</sub>.<br><br>"
                    "<b>Good to know</b><br>The peak reads higher than the Fast level of the same weighting: for a "
                    "steady sine by 3 dB. In dBFS this means that a full-scale sine has a peak of +3 dBFS, because "
                    "all levels are referred to a full-scale sine.")};
    // Separate from the weighting of a meter in key 67 and from that of the spectrum in key 10, so
    // three settings share one name and one set of letters. The two kinds of graph react
    // differently: the level graphs change for the past as well, since the history exists in each
    // weighting, while the bands have to collect a new average of about a second.
    case 41:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Weighting (graph)"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The frequency weighting of the graphs under the meters: the level over "
                    "time, the long trend with its statistics and the octave bands. <b>A</b> is the default; "
                    "<b>C</b> and <b>Z</b> are the others.<br><br>"
                    "<b>Good to know</b><br>It is independent of the weighting of each meter. The level graphs "
                    "switch at once, because Orvane keeps all three weightings; the octave bands start their 1 s "
                    "average again.")};
    // With one value every 100 ms a minute holds 600 points and the full hour 36000. Since the
    // last hour is kept whatever is shown, going from 1 min to 1 h reveals the older part without
    // waiting, provided the measurement has run that long. The hour is also the longest choice, so
    // anything beyond it is left to the long trend described in key 44.
    case 42:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Time shown"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>How much of the past the <b>Level over time</b> graph shows: 1 min, 5 min "
                    "(the default), 15 min or 1 h. It draws the Fast level with one value every 100 ms.<br><br>"
                    "<b>Good to know</b><br>The graph keeps the last hour, so a longer choice shows the past at "
                    "once. Choosing another time resets a zoom. For longer times use the <b>Long trend</b> above it.")};
    // The counts include both ends: octaves from 16 Hz to 16 kHz are ten doublings and so 11
    // bands, and 20 Hz to 20 kHz in third octaves gives 31. The lowest third-octave band is only
    // about 4.6 Hz wide, so very few FFT lines fall in it and its value is uncertain. The octave
    // bands start lower but are wider, and the text names no faint band among them.
    case 43:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Bands"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The width of the bands in the band graph: <b>1/1 octave</b> or <b>1/3 "
                    "octave</b> (the default).<br><br>"
                    "<b>Which one to choose</b><br>1/1 octave (11 bands, 16 Hz to 16 kHz) for a quick overview and "
                    "for noise ratings; 1/3 octave (31 bands, 20 Hz to 20 kHz) to see more detail.<br><br>"
                    "<b>Good to know</b><br>Changing the bands starts the band average again. A band drawn faint "
                    "(the 20 Hz third-octave band) is too narrow for the analysis and not reliable.")};
    // The trend holds 360 values for 1 h at one every 10 s, and 1440 for 24 h at one a minute. The
    // number after L is a share of time and not a level: of 100 values, 10 lie above L10 and 90
    // above L90, so L10 is the higher of the two. Mixed calibration leaves out the calibrated
    // mics, because dB SPL and dBFS can't share one axis.
    case 44:
        return {QCoreApplication::translate("zv::app::HelpTexts", "How to read the level over time"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>How to read it</b><br>• <b>Level over time</b>: the Fast level of each mic in its colour; "
                    "the right edge is now and the curves move to the left. The labels under the graph are the time "
                    "of day."
                    "<br>• <b>Long trend</b> (above it): one Leq value every 10 s (1 h) or every minute (4, 12 or 24 "
                    "h)."
                    "<br>• Under the trend: Leq, Max, L10, L50 and L90 of each mic over the trend time. L10 is the "
                    "level exceeded 10 % of the time (the loud moments), L90 the level exceeded 90 % of the time "
                    "(the background).<br><br>"
                    "<b>Good to know</b><br>All curves are in dB SPL only when every mic is calibrated. When some "
                    "mics are calibrated and others not, only the uncalibrated ones are drawn, in dBFS: calibrate "
                    "all of them. Drag a rectangle to zoom in, turn the wheel, double-click to see everything again. "
                    "<b>Reset</b> does not clear these graphs.")};
    // An example for the first note: the A curve takes about 26 dB off the 63 Hz band, so a band
    // of 80 dB shows as about 54, though the sound itself has not changed. One mic without
    // calibration puts the whole graph in dBFS, as the bars share an axis. The faint band is
    // explained in key 43, and the restart by the reset button also in key 33.
    case 45:
        return {QCoreApplication::translate("zv::app::HelpTexts", "How to read the octave bands"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>How to read it</b><br>One bar per band and mic, in the mic's colour: the level in that "
                    "octave or third octave, averaged over about a second, with the weighting chosen for the graph "
                    "and the mic correction. The unit is dB SPL when every mic is calibrated, else dBFS.<br><br>"
                    "<b>Good to know</b><br>• With A weighting the low bands are much lower; choose Z to see the low "
                    "frequencies as they are."
                    "<br>• A band drawn faint is not reliable."
                    "<br>• The fit button fits the level axis to the bars; double-click to see the whole range again."
                    "<br>• <b>Reset</b> starts the band average again.")};
    // The title shows both labels because one button carries them in turn. Stopping has two side
    // effects, the end of the test signal and of a running log, and key 50 repeats the first. The
    // pause button is mentioned for readers who only want to hold the picture, since stopping
    // would end those too. The labels contain a symbol and a space that are part of the translated
    // source text.
    case 46:
        return {QCoreApplication::translate("zv::app::HelpTexts", "▶ Measure / ■ Stop"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br><b>▶ Measure</b> opens the audio interface with the set-up of <b>I/O "
                    "setup</b> and starts every screen; the button then reads <b>■ Stop</b>, which ends the "
                    "measurement. Orvane starts measuring by itself when it opens.<br><br>"
                    "<b>Good to know</b><br>• The line at the bottom of the window shows the input and output "
                    "device, the sample rate and the buffer size while measuring."
                    "<br>• Stopping also stops the signal generator and ends a running sound level log (the log is "
                    "saved)."
                    "<br>• To freeze only the display while the measurement goes on, use the pause button beside it."
                    "<br>• When the start fails, the message bar says why and offers <b>I/O setup…</b>.")};
    // Names two ways back, the button itself and Esc, because without the window frame the usual
    // controls of a window are gone. F11 is given only as the fallback for systems that define no
    // full-screen key, so the text must not promise it everywhere. The menu entry has the same
    // name as the title here and is quoted in bold in the body.
    case 47:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Full screen"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Shows Orvane on the whole screen, without the window frame, so that "
                    "the graphs and meters get as much room as possible. Press it again, or press Esc, to go back to "
                    "a normal window.<br><br>"
                    "<b>Good to know</b><br>The same is in the View menu (<b>Full screen</b>) with the full-screen "
                    "key of the system (F11 where there is none). The window comes back at its former size and place.")};
    // The names of the three uses are quoted across the help, for example in keys 0, 1, 2, 31 and
    // 66, so a renamed use has to be followed there. The reference is described by its wiring,
    // from an output back to an input, since the transfer function needs the signal as it was
    // sent. The set-up can be changed only while stopped; during a measurement the window is for
    // reading.
    case 48:
        return {QCoreApplication::translate("zv::app::HelpTexts", "I/O setup"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The window (Settings → <b>I/O setup…</b>) in which the audio interface is "
                    "chosen and its inputs and outputs are described: the audio system, the input and output device, "
                    "the sample rate and the buffer size, then for every input a name, its use and, for a mic, the "
                    "registered microphone, and a name for every output.<br><br>"
                    "<b>The uses of an input</b><br>• <b>Measurement mic</b>: measured on every screen."
                    "<br>• <b>Reference signal</b>: the signal sent to the sound system, wired back from an output; "
                    "needed for the transfer function and the delay."
                    "<br>• <b>Not used</b>: ignored.<br><br>"
                    "<b>Good to know</b><br>While measuring, the window only shows the set-up: stop first (<b>■ "
                    "Stop</b>) to change it. After <b>OK</b> the measurement starts again with the new set-up.")};
    // Hiding affects more than the drawing in one place and less in another: a hidden mic makes no
    // trace, as key 16 also says, yet it goes on counting in the average. With two mics and one of
    // them hidden, the white curve is still the mean of both. To take a mic out of the average its
    // use has to change in I/O setup, since a mic counts by its use.
    case 49:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Show (input)"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Draws this input in the graphs of the spectrum and transfer-function "
                    "screens, or hides it. The choice is kept for each input.<br><br>"
                    "<b>Good to know</b><br>• At first measurement mics are shown and other inputs (such as the "
                    "reference) are hidden."
                    "<br>• A hidden mic is not captured with <b>＋ Capture</b>, but it still counts in the <b>Mic "
                    "average</b>."
                    "<br>• On the <b>Mic average</b> card, <b>Show</b> switches the average curve of the spectrum "
                    "screen.")};
    // The conditions are those of key 21, where the whole strip is introduced: the measurement
    // must be running, and there must be an output. Stopping the measurement ends the signal as
    // well, which key 46 states from the other side. The choice of outputs is explained in key 52
    // and the safe way to raise the level in key 23, so this text only touches on them.
    case 50:
        return {QCoreApplication::translate("zv::app::HelpTexts", "▶ Generate / ■ Stop"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br><b>▶ Generate</b> plays the chosen test signal on the outputs ticked "
                    "under <b>Output to</b>; <b>■ Stop</b> ends it.<br><br>"
                    "<b>Good to know</b><br>• The button works only while measuring and when at least one output "
                    "exists."
                    "<br>• Stopping the measurement also stops the signal."
                    "<br>• Turn the amplifier down before the first start and raise the level slowly.")};
    // The box goes down to 10 Hz, an octave below the 20 Hz at which the spectrum of key 4 begins,
    // so a tone at the bottom of the range can be played without showing at its own place in the
    // graph. The upper end of 20000 Hz is the same in both. The box belongs to one signal only,
    // which is also said in key 22.
    case 51:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Frequency (sine wave)"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The frequency of the sine wave, from 10 to 20000 Hz (1000 Hz at first). "
                    "The box is shown only when <b>Sine wave</b> is chosen.<br><br>"
                    "<b>How to use it</b><br>Type a frequency, or hold an arrow key or arrow button: the steps speed "
                    "up while held, and every step is heard at once. Slowly moving through the low frequencies helps "
                    "to find rattles and buzzes.")};
    // Two similar labels mean different things, and the last note keeps them apart: one says that
    // an output device exists but nothing is ticked, the other that there is no device at all. The
    // remedies differ too, ticking an output in the menu or choosing a device in I/O setup. Key 21
    // quotes the second label, so its wording has to match here.
    case 52:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Output to"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The outputs of the interface that carry the test signal. The menu lists "
                    "every output (OUT1, OUT2, … with its name); tick one or more. The button shows the numbers of "
                    "the ticked outputs, for example 1/2.<br><br>"
                    "<b>Good to know</b><br>• For the transfer function tick the output to the loudspeaker and the "
                    "output wired back to the reference input."
                    "<br>• The choice is kept for each output device."
                    "<br>• <b>No output chosen</b>: nothing is ticked. <b>No output</b>: there is no output device; "
                    "choose one in <b>I/O setup</b>.")};
    // The spectrum version of this button; key 56 covers the transfer function, where the delays
    // are kept as well. The three choices for which it appears are those without a time constant.
    // A running average forgets old sound by itself, so after a few seconds a restart would change
    // nothing, whereas the mean since the reset keeps old data for good.
    case 53:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Restart average"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Throws away the average of every input and starts it again from the "
                    "next analysis. The button is shown when <b>Averaging</b> is set to <b>Last 8 frame(s)</b>, "
                    "<b>Last 32 frame(s)</b> or <b>Until reset</b>.<br><br>"
                    "<b>When to use it</b><br>After something has changed (the mic was moved, the EQ was changed, "
                    "the noise source was switched on), so that the average shows only the new situation.")};
    // Serves as an index of the box, and each entry has a text of its own: 11, 9, 10, 12 and 55
    // for the spectrum, then 17, 59, 60 and 61 for the transfer function. A setting that moves
    // into or out of the box has to be changed here, and in keys 4, 7 and 19, which send the
    // reader to it by name.
    case 54:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Details"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Opens or closes the box of less-used settings of this screen. The "
                    "box stays open or closed the next time.<br><br>"
                    "<b>What is inside</b><br>• Spectrum: <b>FFT size</b>, <b>Window</b>, <b>Weighting</b>, <b>Level "
                    "range</b> and <b>Spectrogram input</b>."
                    "<br>• Transfer function: <b>FFT size</b>, <b>Magnitude range</b> and the <b>Graphs</b> buttons "
                    "(<b>Phase</b>, <b>Coherence</b>, <b>Coherence on magnitude</b>, <b>RTA</b>, <b>Impulse "
                    "response</b>).")};
    // The choice is wider than for a meter, as the reference can be picked too, while key 66
    // offers measurement mics only. The condition for dB SPL has two parts: a calibrated input is
    // not enough as long as any mic lacks its calibration. With mics 1 and 2 in use and only 1
    // calibrated, the picture of input 1 is still in dBFS.
    case 55:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Spectrogram input"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The input whose history the spectrogram shows. Every input in use can be "
                    "chosen, the reference too; at first it is the first measurement mic.<br><br>"
                    "<b>Good to know</b><br>Choosing another input clears the spectrogram and starts it again; the "
                    "averages of the spectrum go on. The title of the spectrogram names the input. Its levels read "
                    "in dB SPL only when that input is calibrated and every mic is calibrated.")};
    // Differs from key 53 by what survives: the delays and the search for them go on, so the
    // curves return without waiting for a new delay to be found. The title carries the screen in
    // brackets because the two buttons have the same name and the titles also serve as tooltips
    // and accessible names. The list of choices must match that of key 14.
    case 56:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Restart average (transfer function)"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Throws away the averages of every mic and starts them again. The "
                    "delays, the delay search and the levels are kept. The button is shown when <b>Averaging</b> is "
                    "set to <b>Last 8 frame(s)</b>, <b>Last 32 frame(s)</b> or <b>Until reset</b>.<br><br>"
                    "<b>When to use it</b><br>After a change of EQ, of a loudspeaker or of the mic position, so that "
                    "the curves show only the new situation.")};
    // With one check a second and two agreeing checks needed, a moved mic is followed after a
    // second at the earliest, and one odd result in between is ignored. Each accepted change
    // starts the average again, since frames taken at the old delay would not line up with the new
    // ones. A delay that jumps therefore keeps the curves from settling, which is the main reason
    // to switch this off.
    case 57:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Auto (delay)"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>With <b>Auto</b> on (the default), Orvane checks the delay of every "
                    "mic once a second and follows it when it changes, for example when the mic is moved. A new "
                    "delay is taken over only when two checks in a row agree, so a single odd result changes "
                    "nothing. With <b>Auto</b> off the delay stays fixed and the <b>Find delay</b> button "
                    "appears.<br><br>"
                    "<b>When to turn it off</b><br>When the delay jumps between two arrivals (two loudspeakers, a "
                    "strong reflection), or when the signal makes the search unsure, for example music with long "
                    "echoes. Then find the delay once with <b>Find delay</b>.<br><br>"
                    "<b>Good to know</b><br>A mic that has no delay yet is searched for anyway, also with "
                    "<b>Auto</b> off. Every change of the delay starts that mic's average again.")};
    // A single search on request, in contrast to the repeated checks of key 57. A failed search is
    // harmless to the result, because the last delay stays in force; only the display says that
    // nothing was found. Key 15 describes the same message, so the two texts have to agree. The
    // wait of a few seconds is needed because the search works on signal that has to arrive first.
    case 58:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Find delay"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Measures the delay between the reference signal and every mic now "
                    "and applies it at once. The button is shown while <b>Auto</b> is off.<br><br>"
                    "<b>Good to know</b><br>The search needs a few seconds of signal after the start. When no clear "
                    "arrival is found, the delay shows <b>not found</b> and the previous delay stays: check that the "
                    "generator plays, that the loudspeaker is on and that the mic hears it.")};
    // The grid steps keep the picture alike in each range: 30 dB in steps of 5, 60 dB in steps of
    // 10 and 120 dB in steps of 20 all give six divisions. The range is symmetrical around 0 dB,
    // so ±15 shows nothing beyond 15 dB either way, and a curve shifted by gain can fall outside
    // it. The fit button helps there. Key 18 lists the same three ranges.
    case 59:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Magnitude range"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The dB range of the magnitude graph around 0 dB.<br><br>"
                    "<b>The choices</b><br>• <b>±15 dB</b>: grid every 5 dB, for fine EQ work."
                    "<br>• <b>±30 dB</b>: grid every 10 dB, the default."
                    "<br>• <b>±60 dB</b>: grid every 20 dB, for curves with deep dips or large level "
                    "differences.<br><br>"
                    "<b>Tip</b><br>The fit button of the graph fits the range to the curves shown, and the zoom "
                    "buttons and the wheel zoom further.")};
    // Deals with the button, while key 19 explains how to read the graph. Polarity is among the
    // uses because a reversed connection shifts the phase by 180° at all frequencies, which the
    // magnitude of a single loudspeaker doesn't show. Hiding the graph is a matter of space on the
    // screen and leaves the magnitude as it is.
    case 60:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Phase graph"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>The <b>Phase</b> button shows or hides the phase graph under the "
                    "magnitude (shown at first).<br><br>"
                    "<b>When to use it</b><br>To align loudspeakers and subwoofers, to check crossovers and "
                    "polarity, and to see whether the delay is right. For EQ work alone the magnitude is enough; "
                    "hiding the phase gives it more room.")};
    // The graph can be hidden without losing the warning, as unreliable parts of the other curves
    // remain faint; key 20 gives the limit of 50 % for that. The dashed line on the magnitude
    // graph is a second way to see the same values, described with its right-hand axis in key 18.
    // The button name is split across two literals there and here, so the inner space must stay.
    case 61:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Coherence graph"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>The <b>Coherence</b> button shows or hides the coherence graph "
                    "(shown at first): how reliable the result is at each frequency, 100 % meaning fully "
                    "reliable.<br><br>"
                    "<b>Good to know</b><br>Low values mean noise, reverberation or a missing signal. Even with the "
                    "graph hidden, curves are drawn faint where the coherence is low, and <b>Coherence on "
                    "magnitude</b> can show it dashed on the magnitude graph.")};
    // The title is about one row of the list, and key 3 about the list as a whole. The order of
    // the CSV columns is stated here, so a change to the export has to be followed in this text.
    // Deleting is the one action on the row that can't be taken back, which is why the question
    // before it is mentioned. Hiding is the way to clear the graph and keep the data.
    case 62:
        return {QCoreApplication::translate("zv::app::HelpTexts", "A stored trace"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>One kept transfer-function result. Point at the row to see when it was "
                    "measured, with which mic and at which delay.<br><br>"
                    "<b>How to use it</b><br>• The colour button chooses the colour of its curve."
                    "<br>• Click the name to rename it."
                    "<br>• <b>Show</b> draws it in the graphs or hides it."
                    "<br>• <b>Export…</b> writes it as CSV (frequency, magnitude, phase, coherence) or as a text "
                    "file for other programs."
                    "<br>• <b>Delete</b> removes it for good, after asking.")};
    // A response file usually holds no coherence, so it counts as 100 %, and the rule that draws
    // values below 50 % faint does not touch an imported curve. It says nothing about how good the
    // data is. Two columns are needed and the phase is optional, so a file with only frequencies
    // and dB values is accepted. The extensions are listed in the text and have to follow the file
    // filter.
    case 63:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Import a trace"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br><b>Import…</b> reads a frequency response from a text or CSV file "
                    "(.txt, .csv, .frd, .dat), for example an export of another measurement program or a loudspeaker "
                    "maker's data, and adds it as a trace.<br><br>"
                    "<b>Good to know</b><br>• The file needs a column of frequencies and a column of dB values; a "
                    "phase column is used when there is one."
                    "<br>• The trace is named after the file; its coherence counts as 100 %."
                    "<br>• When the file cannot be read, Orvane says why and nothing is added.")};
    // Averaging in dB differs from averaging energy: 0 dB and −20 dB give −10 dB here, where the
    // energies would give about −3. A deep dip at one position therefore pulls the result down
    // more. The difference keeps its sign by the order of the traces: with A at +3 dB and B at −2
    // dB it is +5, and swapping them gives −5.
    case 64:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Average / difference"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br><b>Average / difference…</b> makes a new trace from stored ones and "
                    "adds it to the list (<b>Add the trace</b>).<br><br>"
                    "<b>The choices</b><br>• <b>Average of the ticked traces</b>: at least two traces, for example "
                    "several mic positions, for a response of the whole listening area. The magnitudes are averaged "
                    "in dB."
                    "<br>• <b>Difference of two traces</b>: A − B, how many dB the first trace lies above the second "
                    "at each frequency, for example to see what an EQ change did.<br><br>"
                    "<b>Good to know</b><br>The traces used stay as they are. The new trace has its own name "
                    "(\"Average of 3 trace(s)\", or both names with \"−\" between them) and colour.")};
    // The menu entries are listed in the words of the menu, and keys 32, 66, 67, 68 and 69 explain
    // the settings behind them. Changes are kept at once, so there is no step that saves them;
    // removing is the only entry said to ask first. The last sentence points to the quicker
    // buttons on the tile, which key 35 describes too.
    case 65:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Edit (meter)"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br><b>Edit</b> opens the menu of this meter:"
                    "<br>• <b>Change…</b>: input, reading, weighting and Leq time."
                    "<br>• <b>Move earlier</b>, <b>Move later</b>: change the order of the tiles."
                    "<br>• <b>Show large</b>: larger figures for the main reading."
                    "<br>• <b>Remove</b>: takes the meter away, after asking.<br><br>"
                    "<b>Good to know</b><br>Every change is kept at once, also for the next start. The buttons on "
                    "the tile switch Fast, Slow and Leq and the weighting directly.")};
    // The list has two states: during a measurement it offers the inputs used as mics, otherwise
    // just the meter's own input, so an almost empty list is no sign of a fault. A meter outlives
    // a change of use: if input 3 becomes the reference, the tile shows its number and the notice,
    // and it works again once the input is a mic. The quotes inside the literal are escaped and
    // belong to the lookup text.
    case 66:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Input (meter)"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The input whose level the meter shows. Only inputs set to \"Measurement "
                    "mic\" in <b>I/O setup</b> are offered, and only while measuring; otherwise the list holds just "
                    "the meter's own input.<br><br>"
                    "<b>Good to know</b><br>A meter keeps its input when that input is no longer a measurement mic: "
                    "the tile then reads \"Input\" and the number and says \"Not a measurement mic now\" until the input "
                    "is a mic again.")};
    // The remark on C and A can be checked with two tones. At 100 Hz the curves differ by almost
    // 19 dB, while at 1 kHz both are 0 dB and the readings agree, so a large gap between the two
    // means strong bass. The labels include their short explanations in brackets, and these are
    // part of the names in the list, unlike in key 10, where A and C stand alone.
    case 67:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Weighting (meter)"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>The choices</b><br>• <b>A (as the ear hears; the usual one)</b>: lowers the low frequencies "
                    "strongly, like the ear at moderate levels. For noise, levels at events and exposure."
                    "<br>• <b>C (keeps the low frequencies)</b>: nearly flat. For loud music with much bass and for "
                    "peak levels (L<sub>Cpeak</sub>)."
                    "<br>• <b>Z (no weighting)</b>: every frequency as measured, for technical checks.<br><br>"
                    "<b>Good to know</b><br>The difference between a C and an A reading of the same sound shows how "
                    "much low-frequency energy there is. The buttons A, C and Z on the tile switch it directly.")};
    // Two kinds of average share one list: the first entry counts from a fixed moment and is set
    // back by the reset, the eight windows move along with time and are not. Keys 37 and 38
    // explain these two kinds. For any other reading the choice has no effect, because levels such
    // as Fast have a time weighting of their own. The windows run from 1 s to 1 h, the span given
    // in key 38.
    case 68:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Leq time"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The time over which a Leq meter averages: <b>Since the start</b> (or "
                    "since <b>Reset</b>), or a moving window of the last 1 s, 10 s, 1 min, 5 min, 10 min, 15 min, 30 "
                    "min or 1 h.<br><br>"
                    "<b>Good to know</b><br>The list is used only when the reading is Leq. A window shows as "
                    "\"Filling\" on the tile until it is full; it is not affected by <b>Reset</b>.")};
    // Two effects are joined here and only one depends on the space: the larger figures always
    // apply, and the second column is added only where the tiles have room for it. A narrow window
    // can therefore make a large tile look as wide as the others, with nothing wrong in the
    // setting. Keys 32 and 65 mention the same choice, so its name has to stay equal in all three.
    case 69:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Show large"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Gives the meter larger figures and, where there is room, two columns "
                    "of the tiles, so that the main reading can be read from a distance.<br><br>"
                    "<b>Good to know</b><br>On a narrow screen a large tile stays one column wide but keeps its "
                    "larger figures. The same choice is in the tile's <b>Edit</b> menu.")};
    // An unknown key gives an empty title and body, the same result that HelpTexts::text returns
    // outside its ranges, so callers need to handle only one kind of missing text. A button with
    // such a key has an empty tooltip and accessible name. A new case needs its own return, as a
    // label without one would fall through to the text of the next key.
    default:
        return {};
    }
}

} // namespace zv::app::helptexts
