/*
 * Turns a help key from 147 to 216 into a title and a body text for the measurement screens, the
 * timer, the web viewer, the setup wizard, snapshots and the custom screen. One switch picks the
 * entry, and both strings go through Qt's translation lookup at the moment of the call, so the
 * result follows the translators installed then. No state is kept between calls. The bodies are
 * HTML fragments, and several quote the same button names, limits and defaults, so a change to one
 * entry often has to be carried into others.
 */
#include "app/graphs/help_texts.h"

#include <QCoreApplication>

namespace zv::app::helptexts {

// Returns title and body by value, in that order, for one key. The text is looked up anew on each
// call, so a caller that keeps the result over a language change goes on holding the old language
// and has to ask again. A key outside 147 to 216 is not an error: it falls through to the default
// branch and gives a value-initialised HelpText. Key 150, for example, gives the title "Decay
// time" and its body.
HelpText keys147to216(int key)
{
    // The labels run from 147 to 216 without a gap, 70 entries in all, and each returns directly,
    // so no break is needed and nothing falls into the next entry. A key is the only link between
    // a caller and its text: renumbering a case silently shows another control's help, while using
    // a number twice does not compile.
    switch (key) {
    // Introduces the whole impulse-response screen, so it names controls that have entries of
    // their own: Signal, Length, Decay time and Bands (148 to 151), the measure button (152) and
    // the graph, table and assessment (156 to 160). Renaming one of those controls means changing
    // this text as well. The reference input is described as optional here, which has to agree
    // with entry 168.
    case 147:
        // Qt finds a translation by the context and the exact source text together. Both must stay
        // plain string literals, because Qt's lupdate tool collects them from the source without
        // running it. Changing even one character of a text makes a new source string: its old
        // translation no longer matches, and the English text is shown until the translation files
        // are updated.
        return {QCoreApplication::translate("zv::app::HelpTexts", "Impulse response: what it is"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>An impulse response is how a room (or a sound system) answers one very "
                    "short click: first the direct sound from the loudspeaker, then the reflections from walls and "
                    "ceiling, then the reverberation that slowly dies away. This screen plays a test signal once, "
                    "records every input set to <b>Measurement mic</b> and turns each recording into an impulse "
                    "response. From it Orvane works out the room-acoustic values: the reverberation times "
                    "<b>EDT</b>, <b>T20</b> and <b>T30</b>, the clarity <b>C50</b> and <b>C80</b>, the definition "
                    "<b>D50</b>, the direct-to-reverberant ratio and the speech transmission index "
                    "<b>STI</b>.<br><br><b>When to use it</b><br>• How reverberant is a hall, a church, a classroom "
                    "or a meeting room?<br>• Will speech be understood (STI, D50, C50)?<br>• Before and after adding "
                    "absorbers or curtains.<br>• To see single reflections or echoes in the waveform.<br><br><b>How "
                    "to start</b><br>1. In <b>I/O setup</b>, set the microphone's input to \"Measurement mic\". The "
                    "test signal goes out on the outputs chosen in the signal generator, at its output level. A "
                    "reference input is not needed; when an input is set to \"Reference signal\" (a short cable from "
                    "an output back to an input), the recording is compared with what really went out instead of "
                    "with the test signal.<br>2. Press <b>▶ Measure</b> at the top right, then choose <b>Signal</b>, "
                    "<b>Length</b>, <b>Decay time</b> and <b>Bands</b>.<br>3. Press <b>● Measure with a sweep</b> "
                    "and keep quiet until the countdown on the status line ends. The values are then calculated in "
                    "the background.<br>4. Read the graph (<b>Show</b>: decay, waveform or waterfall), the <b>Values "
                    "per band</b> and the <b>Assessment</b>.<br><br><b>Good to know</b><br>• Each press measures "
                    "once; it is not a live display. The results stay until the next measurement or WAV file "
                    "replaces them.<br>• You can also open a WAV file of an impulse response (<b>Open WAV…</b>) and "
                    "save a result as WAV.<br>• The values hold for this microphone position: measure at several "
                    "places of the audience area for a complete picture.")};
    // The upper end of the sweep is the smaller of two limits, 20 kHz and 0.45 times the sample
    // rate. At 48 kHz the second is 21.6 kHz, so 20 kHz holds; at 44.1 kHz it is 19.845 kHz, so
    // the sweep ends a little lower. The two button names quoted here also appear in entry 152 and
    // must be spelt the same.
    case 148:
        // Neighbouring literals are joined by the compiler into one string with nothing added
        // between them. The space at the end of a piece is therefore part of the text, and losing
        // it when a line is wrapped anew runs two words together. A tag may be split over two
        // pieces, since only the joined string is ever parsed.
        return {QCoreApplication::translate("zv::app::HelpTexts", "Signal"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The test signal that is played once for the measurement. The measure "
                    "button follows the choice: <b>● Measure with a sweep</b> or <b>● Measure with "
                    "noise</b>.<br><br><b>The choices</b><br>• <b>Sweep</b>: a sine tone that glides from 20 Hz up "
                    "to 20 kHz (at most 0.45 × the sample rate). The usual choice: it puts much energy into every "
                    "frequency and usually gives the clearest decay above the background noise.<br>• <b>Pink "
                    "noise</b>: a burst of pink noise over the same frequency range. Every noise measurement uses "
                    "the same noise, so results can be compared. Use it when a sweep is not wanted, for example "
                    "because a gliding tone would disturb people nearby.<br><br><b>Good to know</b><br>The result is "
                    "labelled with the signal and its length, for example \"Sweep 5 s\" or \"Noise 5 s\"; the label "
                    "appears in the report and in the timer's table.")};
    // Recording time is the length plus the decay time plus 0.5 s. With the first-start values
    // that is 5 + 2 + 0.5 = 7.5 s; the longest choice gives 20 + 8 + 0.5 = 28.5 s. Doubling the
    // length at the same level doubles the signal's energy, about 3 dB, so going from 5 s to 20 s
    // gains about 6 dB over steady noise.
    case 149:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Length"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>How long the test signal plays: 1, 2, 5, 10 or 20 seconds (5 s at the "
                    "first start).<br><br><b>Which one to choose</b><br>• <b>5 s</b>: the usual choice.<br>• <b>10 s "
                    "or 20 s</b>: noisy spaces and large halls. A longer signal carries more energy, so the decay "
                    "reaches further above the background noise (more dynamic range, needed for T30).<br>• <b>1 s or "
                    "2 s</b>: quick checks in quiet rooms.<br><br><b>Good to know</b><br>The recording lasts the "
                    "length plus the <b>Decay time</b> plus half a second; the room must stay quiet all that time. "
                    "The status line counts the seconds down.")};
    // The response is half a second longer than the decay time: the choice of 2 s gives 2.5 s, or
    // 120000 samples at 48 kHz. That same half second is part of the recording time in entry 149,
    // so the two texts have to change together. The choices 1, 2, 4 and 8 s and the 2 s default
    // are written out as words and are not read from a setting.
    case 150:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Decay time"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>How long Orvane goes on recording after the test signal has ended, so "
                    "that the reverberation can die away: 1, 2, 4 or 8 seconds (2 s at the first start). The impulse "
                    "response is as long as the decay time plus half a second.<br><br><b>Which one to "
                    "choose</b><br>Choose clearly more than the reverberation time you expect:<br>• <b>1 s</b>: "
                    "small, furnished rooms.<br>• <b>2 s</b>: most rooms and halls.<br>• <b>4 s</b> or <b>8 s</b>: "
                    "churches, sports halls and other very reverberant spaces.<br><br><b>Common mistakes</b><br>A "
                    "decay time that is too short cuts off the end of the reverberation: T20 and T30 may then not be "
                    "measured, and the waterfall ends early. A much longer one only makes the measurement take "
                    "longer.")};
    // Eight octave bands are 63, 125, 250 and 500 Hz and 1, 2, 4 and 8 kHz; the 24 third-octave
    // bands run from 50 Hz to 10 kHz. For a band of the user's own, the 10 % rule means that
    // 100-110 is accepted and 100-105 is not. The ringing rule works the same way in numbers: if a
    // band rings for 0.2 s, a decay below 0.4 s is put in parentheses.
    case 151:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Bands"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The frequency bands in which the values (EDT, T20, T30, C50, C80, D50) "
                    "are worked out, besides the whole response.<br><br><b>The choices</b><br>• <b>Octave</b>: eight "
                    "bands from 63 Hz to 8 kHz. The usual choice, and the one most reports use.<br>• <b>1/3 "
                    "octave</b>: 24 bands from about 50 Hz to 10 kHz, for more detail.<br>• <b>Your own…</b>: bands "
                    "you write yourself, each as lowest–highest frequency in Hz, separated by commas, for example "
                    "100-400, 400-1.6k, 1.6k-6.4k. Each band must lie between 10 Hz and 24 kHz, and its upper "
                    "frequency must be at least 10 % above the lower one.<br><br><b>Good to know</b><br>• Changing "
                    "the bands analyses the results on screen again; there is no need to measure again.<br>• Narrow "
                    "bands at low frequencies ring by themselves. A decay time shorter than twice that ringing is "
                    "marked as not reliable (in parentheses).")};
    // The title names the sweep although the button reads differently with pink noise, which is
    // why the body gives the second name too. The steps are in a fixed order: the measurement has
    // to be running before the button can be pressed, and the level has to be set before the
    // signal plays. The three reasons for a disabled button match the needs listed in entries 147
    // and 168.
    case 152:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Measure with a sweep"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Starts one measurement: the chosen <b>Signal</b> is played once on "
                    "the signal generator's outputs at its output level, every \"Measurement mic\" input (and the "
                    "first \"Reference signal\" input) is recorded, and the impulse responses are calculated. A "
                    "continuous test signal of the signal generator is switched off first. With pink noise the "
                    "button reads <b>● Measure with noise</b>.<br><br><b>How to use it</b><br>1. Start the "
                    "measurement with <b>▶ Measure</b> (top right).<br>2. Set the output level so that the test "
                    "signal is clearly louder than the room, without overloading the inputs.<br>3. Press the button "
                    "and keep quiet. The status line shows \"Measuring… keep quiet\" with the seconds left; the button "
                    "becomes <b>■ Stop the measurement</b> and stops it when pressed.<br><br><b>Common "
                    "mistakes</b><br>• The button cannot be pressed: the measurement is not running, no input is set "
                    "to \"Measurement mic\", or there is no output device (the status line says which).<br>• Too loud: "
                    "\"The input was overloaded…\" appears. Turn the generator or the input gain down and measure "
                    "again.<br>• Too quiet, or talking and doors during the measurement: little dynamic range and "
                    "values in parentheses.")};
    // Each channel becomes a result of its own, up to eight: a stereo file gives two results and a
    // mono file one. The list of readable formats includes 32-bit floating point, which is the
    // format named in entry 154, so a saved result can be opened again. Dropping that format from
    // one text would break the promise made in the other.
    case 153:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Open WAV"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Opens a WAV file that holds an impulse response (saved by Orvane or "
                    "another program) and analyses it like a measurement, in the bands chosen. Each channel of the "
                    "file becomes one result, up to eight channels; the results are named after the file. The "
                    "results on screen are replaced.<br><br><b>Good to know</b><br>• 16-, 24- and 32-bit PCM files "
                    "and 32- or 64-bit floating-point files can be read, mono or multi-channel.<br>• The file is "
                    "used as it is: nothing is cut off at its start.<br>• The folder of the last file opened or "
                    "saved is offered next time.<br><br><b>Common mistakes</b><br>The file must hold the impulse "
                    "response itself, not a recording of a sweep or of noise.")};
    // Only a single result fits into a mono file, which is why the overlaid choice of entry 155
    // cannot be saved. The 10 ms before the direct sound are 480 samples at 48 kHz. They are still
    // there when the file is opened again, because entry 153 says that nothing is cut off at the
    // start.
    case 154:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Save as WAV"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Saves the result chosen under <b>Result</b> as a mono WAV file "
                    "(32-bit floating point, at its own sample rate). The name offered is the result's name and "
                    "today's date.<br><br><b>When to use it</b><br>• To keep a measurement and open it again later "
                    "with <b>Open WAV…</b>.<br>• To use the impulse response in another program, for example an "
                    "acoustics program or a convolution reverb.<br><br><b>Good to know</b><br>The button works only "
                    "while nothing is being measured or calculated and one result is chosen (not \"All mics "
                    "(overlaid)\"). A measured response starts 10 ms before the direct sound.")};
    // The extra entry for all microphones needs at least two results, so with one microphone or a
    // mono file it does not appear. The selection is kept by name, not by position: when an input
    // is renamed between two measurements, its old entry can no longer be found. Entries 154, 159,
    // 160 and 161 describe what changes while the overlaid choice is active.
    case 155:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Result"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>Chooses which result the graph, the values table and the assessment show: "
                    "one entry per measurement mic (named after its input) or per channel of an opened WAV "
                    "file.<br><br><b>All mics (overlaid)</b><br>With two or more results a last entry <b>All mics "
                    "(overlaid)</b> appears: the decay curves or waveforms of all microphones are drawn over one "
                    "another in their colours, and the table becomes <b>Values per mic</b> with an <b>Average</b> "
                    "column. After a measurement with several microphones this entry is chosen first.<br><br><b>Good "
                    "to know</b><br>After the next measurement the same entry stays chosen as long as its name is "
                    "still there.")};
    // The waveform is scaled to a peak of 1, so its height says nothing about the level at the
    // microphone: a loud and a quiet measurement of the same room look alike. The rule that the
    // waterfall ignores the band is repeated in entries 157 and 162, and all three have to say the
    // same.
    case 156:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Show"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>Which graph of the chosen result is drawn.<br><br><b>The choices</b><br>• "
                    "<b>Decay</b>: the decay curve, the energy over time and the background noise. The view for the "
                    "reverberation time: see how fast and how evenly the sound dies away.<br>• <b>Waveform</b>: the "
                    "impulse response itself, scaled so that its peak is 1. Shows the direct sound and single "
                    "reflections or echoes.<br>• <b>Waterfall</b>: the spectra of short slices one after another, "
                    "showing how each frequency dies away. It always uses the whole response, so <b>Band</b> is "
                    "disabled there.<br><br><b>Good to know</b><br>The choice is kept for the next start. The report "
                    "always contains all three graphs of every result.")};
    // The first choice, the whole response, corresponds to the last column "All" of the table in
    // entry 159, and the others follow the bands set through entry 151. Clicking a column and
    // choosing from the list are two ways to one setting, so both entries describe the click. With
    // the waterfall shown, the setting has no effect and is disabled.
    case 157:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Band"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The frequency band whose curves the <b>Decay</b> and <b>Waveform</b> "
                    "graphs show: <b>All frequencies</b> (the whole response) or one of the bands chosen under "
                    "<b>Bands</b>.<br><br><b>How to use it</b><br>• Choose a band here, or click a column (or its "
                    "heading) in the values table.<br>• Compare low and middle bands: in many rooms the low "
                    "frequencies ring longer.<br><br><b>Good to know</b><br>The waterfall always shows the whole "
                    "response, so the band cannot be chosen while <b>Waterfall</b> is shown.")};
    // The two curves of the decay graph have different zero points: the white line starts from all
    // the energy still to come, the coloured one from its own peak. A gap between them is
    // therefore no level difference. For the waveform, 34 cm per millisecond follows from a speed
    // of sound of about 340 m/s: a spike 10 ms after the direct sound has travelled about 3.4 m
    // further.
    case 158:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Graph"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>How to read it</b><br>Time runs from left to right, measured from the arrival of the direct "
                    "sound (0 s).<br><br><b>Decay</b><br>• <b>White line</b>: the decay curve. 0 dB means all the "
                    "sound energy still to come; it falls as the sound dies away. A straight, steep line means "
                    "short, even reverberation; the reverberation time is the time the line would need to fall by 60 "
                    "dB.<br>• <b>Coloured line</b>: the energy at each moment (0 dB = its peak), in the result's "
                    "colour.<br>• <b>Dashed line</b>: the background noise. The further the decay falls before it "
                    "reaches this line, the more reliable the values.<br><br><b>Waveform</b><br>The amplitude, with "
                    "the peak at 1. The first large peak is the direct sound; later spikes are reflections. 1 ms "
                    "later means about 34 cm more way for the sound.<br><br><b>Zoom</b><br>Draw a rectangle with the "
                    "left mouse button, move with the right button, use the mouse wheel or the zoom buttons in the "
                    "corner; a double click shows everything again.")};
    // T20 and T30 are both times for 60 dB, worked out from a shorter stretch. A fall from −5 to
    // −25 dB in 0.4 s is 20 dB, so T20 is 3 × 0.4 = 1.2 s; a fall from −5 to −35 dB in 0.6 s gives
    // T30 = 2 × 0.6 = 1.2 s. The dynamic range asked for, 35 and 45 dB, is in each case 10 dB more
    // than the lower end of the stretch.
    case 159:
        // D50 and C50 split the energy at the same 50 ms: when half of it arrives early, D50 is 50
        // % and C50 is 0 dB. The average leaves out values in parentheses, so 1.20, 1.30 and
        // (1.90) give 1.25 and not 1.47. The parentheses mean the same here as in entries 151 and
        // 152.
        return {QCoreApplication::translate("zv::app::HelpTexts", "Values per band"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>How to read it</b><br>One column per band and a last column <b>All</b> for the whole "
                    "response:<br>• <b>EDT</b>: early decay time, from the first 10 dB of the decay. Close to how "
                    "reverberant the space sounds.<br>• <b>T20</b>, <b>T30</b>: the reverberation time (the time for "
                    "a fall of 60 dB), from the decay between −5 and −25 dB or −35 dB.<br>• <b>C50</b>: clarity for "
                    "speech, the early sound (first 50 ms) against the later sound, in dB. <b>C80</b>: the same for "
                    "music (80 ms). Higher = clearer.<br>• <b>D50</b>: the share of the sound energy that arrives "
                    "within the first 50 ms.<br>• <b>Dynamic range</b>: how far the decay falls before it meets the "
                    "background noise.<br><br><b>Good to know</b><br>• A value in parentheses, like (1.27), is not "
                    "reliable: too little decay above the noise, or a decay that is not straight. T20 needs 35 dB of "
                    "dynamic range, T30 45 dB. A dash (—) means not measured.<br>• Click a column to show that band "
                    "in the graph.<br>• With <b>All mics (overlaid)</b> the table shows <b>Values per mic</b>; the "
                    "<b>Average</b> uses only the values without parentheses.")};
    // The findings are said to come from fixed rules, so the same values lead to the same wording
    // on the screen and in the report. The topics listed follow the values of entries 159 and 161.
    // A new kind of finding has to be added to this list, or the help describes less than the user
    // sees.
    case 160:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Assessment"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>What the measured values say, in plain words: whether the measurement "
                    "reached far enough above the background noise, the reverberation time and what kind of space it "
                    "suggests, the balance of low and middle frequencies, clarity (D50), the direct-to-reverberant "
                    "ratio and the STI, with advice where something could be better. With <b>All mics (overlaid)</b> "
                    "each microphone gets its own part.<br><br><b>Good to know</b><br>• The findings come from fixed "
                    "rules: a guide, not a verdict. Check them with the graphs, your ears and measurements at other "
                    "positions.<br>• The values hold for the space as measured: an audience absorbs sound and "
                    "shortens the reverberation.<br>• The same findings go into the PDF report.")};
    // The two STI limits cut the scale into steps: 0.68 counts as good, 0.75 already as excellent,
    // and 0.59 as neither. D/R compares energies in decibels, so equal parts give 0 dB and twice
    // as much direct energy gives about +3 dB. The note on background noise matters because a
    // value worked out from the reverberation alone can only fall when noise is added.
    case 161:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Values of the whole response"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The main values of the chosen result for all frequencies together:<br>• "
                    "<b>STI</b> and <b>STIPA</b>: speech transmission index from 0 (unintelligible) to 1 (perfect); "
                    "from 0.60 it counts as good, from 0.75 as excellent.<br>• <b>D/R</b>: the direct-to-reverberant "
                    "ratio in dB. Above 0 the direct sound is louder than the reverberation at this position.<br>• "
                    "<b>T30</b>: the reverberation time of the whole response, when it could be "
                    "measured.<br><br><b>Good to know</b><br>• STI and STIPA are worked out from the reverberation "
                    "alone. Background noise and the level are not included: with noise, the real value is "
                    "lower.<br>• With <b>All mics (overlaid)</b> the line lists T30 and STI of every microphone in "
                    "its colour.")};
    // Zero decibels is taken from the strongest value of the first slice, and the later slices are
    // drawn on that same scale. This is what makes the gap between two slices readable as decay.
    // Since the time span and the slice length follow the reverberation time, the waterfalls of
    // two rooms can differ in time scale, so the title and the colour bar have to be read first.
    case 162:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Waterfall"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>How to read it</b><br>Twelve frequency responses of short slices of the impulse response, "
                    "each starting a little later after the direct sound. Low frequencies are on the left, high on "
                    "the right; the level is in dB, 0 dB being the strongest value of the first slice.<br>• The "
                    "first slice is white and on top; later slices fade through the result's colour to a dark shade. "
                    "The colour bar at the top right tells the time of each slice in milliseconds.<br>• Where later "
                    "slices stay high, that frequency rings long: often room modes at low frequencies.<br>• Evenly "
                    "falling slices mean an even decay over all frequencies.<br><br><b>Good to know</b><br>The time "
                    "span and the slice length follow the reverberation time of the result (the title names the "
                    "slice length). The waterfall always uses the whole response; the band choice does not apply.")};
    // The FFT size limits the time that can be shown: 8192 samples at 48 kHz are 8192 / 48000 =
    // 0.171 s. The choices of 200 and 500 ms therefore need a larger size; 16384 samples give 0.34
    // s and 32768 give 0.68 s. A higher sample rate shortens the time again, so at 96 kHz the same
    // 8192 samples cover only 0.085 s.
    case 163:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Impulse response (transfer function)"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Shows or hides the graph of the live impulse response under the "
                    "transfer-function graphs. It is calculated continuously from the transfer function of each "
                    "shown microphone, so no extra test signal is needed: pink noise from the signal generator is "
                    "enough.<br><br><b>How to use it</b><br>• Switch it on in <b>Details</b>, beside the other graph "
                    "buttons.<br>• The choice next to it sets the time shown: 20, 50, 100, 200 or 500 ms (50 ms at "
                    "the first start).<br><br><b>When to use it</b><br>• To check the delay: with the right delay "
                    "the main peak stands at 0 ms.<br>• To see reflections and the arrival of several "
                    "loudspeakers.<br><br><b>Good to know</b><br>For reverberation times and room values use the "
                    "impulse-response screen instead. The length that can be shown is limited by the FFT size: with "
                    "8192 at 48 kHz, about 0.17 s.")};
    // All curves share one scale, set by the strongest peak among them, so a weaker microphone
    // stays visibly smaller. Position along the time axis is the error of the delay: a peak at −2
    // ms means the delay in force is 2 ms too long, and one at +2 ms means it is 2 ms too short.
    // The 34 cm per millisecond is the same figure as in entries 158 and 167.
    case 164:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Impulse response (live)"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>How to read it</b><br>The impulse response of each shown microphone, calculated from the "
                    "live transfer function, in the microphone's colour. The amplitude is scaled so that the "
                    "strongest peak of all curves is 1 (or −1).<br>• Time 0 is where the sound should arrive after "
                    "the delay in force. With a correct delay the main peak stands at 0 ms.<br>• A little time "
                    "before 0 is shown too: a peak there means the delay in force is too long.<br>• Peaks after the "
                    "main peak are reflections or other loudspeakers; 1 ms means about 34 cm more way for the "
                    "sound.<br>• A main peak that points downwards hints at inverted polarity.<br><br><b>Good to "
                    "know</b><br>Like the other transfer-function graphs, it needs an input set to \"Reference "
                    "signal\" and a signal playing through the system, for example pink noise. Use the zoom buttons "
                    "in the corner to look closer.")};
    // The four purposes in bold are the titles of entries 166 to 169, word for word. Here they sit
    // inside a longer source string, so a translator handles them separately from those titles,
    // and the two translations have to be kept alike by hand. The signal generator is left off on
    // purpose of the design described here, so the text has to tell the user to start it.
    case 165:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Choose by purpose"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>A short cut for beginners: <b>Choose by purpose…</b> asks what you want "
                    "to measure and prepares the right screen for it.<br><br><b>The purposes</b><br>• <b>Frequency "
                    "response of a loudspeaker</b> and <b>Align two sounds (delay)</b>: the transfer-function screen "
                    "with pink noise, automatic delay and a fresh average.<br>• <b>Reverberation of a space</b>: the "
                    "impulse-response screen.<br>• <b>Sound level</b>: the sound level screen.<br><br><b>Good to "
                    "know</b><br>• The measurement is started when it is not running yet, but the signal generator "
                    "is not: press <b>▶ Generate</b> when you are ready.<br>• When an input is missing (a "
                    "measurement mic, or for the transfer function a reference signal), a box \"One more step\" "
                    "explains what to set and offers to open the I/O setup.")};
    // A transfer function compares the microphone with what was sent, which is why this purpose
    // needs two inputs while entries 168 and 169 need only one. The order of the steps counts: the
    // generator starts at a low level and is raised slowly, because the loudspeaker plays as soon
    // as it is switched on. A flat magnitude line means that no frequency range is favoured.
    case 166:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Frequency response of a loudspeaker"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>Measures how evenly a loudspeaker (or a whole sound system) reproduces "
                    "low, middle and high frequencies, as a transfer function: Orvane compares what the microphone "
                    "hears with the signal sent to the loudspeaker.<br><br><b>What you need</b><br>• A measurement "
                    "mic on an input set to \"Measurement mic\".<br>• The generator output connected back to an input "
                    "set to \"Reference signal\" (a short cable, or the loopback of the interface).<br><br><b>How to "
                    "use it</b><br>1. Choose this purpose: the transfer-function screen opens with pink noise and "
                    "automatic delay.<br>2. Press <b>▶ Generate</b> in the signal generator and raise the level "
                    "slowly until the noise is clearly louder than the room.<br>3. Read the magnitude graph: a flat "
                    "line is an even response. Keep the result with <b>＋ Capture</b> to compare it later.")};
    // Loudspeakers have to play one at a time, since with two at once the microphone receives both
    // arrivals and a single delay cannot describe them. If the main loudspeaker shows 20 ms and
    // the delay loudspeaker 5 ms, the nearer one has to wait 20 − 5 = 15 ms. At 34 cm per
    // millisecond that is a path difference of about 5.1 m.
    case 167:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Align two sounds (delay)"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>Shows how late the sound of each loudspeaker arrives at the microphone, "
                    "so that you can set the delays of the sound system (for example a delay loudspeaker against the "
                    "main loudspeakers).<br><br><b>How to use it</b><br>1. Choose this purpose: the "
                    "transfer-function screen opens with pink noise and automatic delay. It needs a reference signal "
                    "input.<br>2. Press <b>▶ Generate</b> and play one loudspeaker at a time.<br>3. Read the delay "
                    "beside <b>Delay</b> for each loudspeaker; the difference is the delay to "
                    "set.<br><br><b>Tip</b><br>1 ms is about 34 cm of way for the sound. Switch on the "
                    "impulse-response graph in <b>Details</b> to see the arrivals as peaks.")};
    // This is the short version of entry 147 for someone who arrives through the choice by
    // purpose, so the button name, the countdown and the optional reference input have to agree
    // with it. The level is to be checked beforehand because the sweep uses the output level
    // already set in the signal generator and plays as soon as the button is pressed.
    case 168:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Reverberation of a space"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>Measures how long a room, hall or church rings after a sound, with the "
                    "impulse response: reverberation time, clarity and speech transmission index "
                    "(STI).<br><br><b>How to use it</b><br>1. Choose this purpose: the impulse-response screen "
                    "opens.<br>2. Place the loudspeaker and the microphone (a few metres apart, at a listener's "
                    "position).<br>3. Press <b>● Measure with a sweep</b> and keep quiet until the countdown "
                    "ends.<br>4. Read the values per band and the assessment.<br><br><b>Good to know</b><br>It needs "
                    "a measurement mic input and an output device; a reference input is not required. The sweep is "
                    "played at the output level of the signal generator: check the level first.")};
    // Without calibration the meters can only show levels relative to full scale, where 0 dBFS is
    // the top and normal readings are negative. Entry 201 explains how the step to dB SPL is made.
    // No reference is needed because a level comes from the microphone signal alone, with nothing
    // to compare it to.
    case 169:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Sound level"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>Opens the sound level screen with its meters (A-weighted, Fast, and Leq): "
                    "how loud it is now, on average and at most.<br><br><b>Good to know</b><br>• Without calibration "
                    "the levels are shown in dBFS (relative to the interface's full scale). For real levels in dB "
                    "SPL, calibrate the microphone first: <b>Settings → SPL calibration</b>.<br>• No reference input "
                    "and no test signal are needed.")};
    // Each of the four choices has its own schedule and its own kind of file: one CSV for each
    // trace, one CSV for each interval, a WAV for each measurement plus a common table, or a sound
    // level log. Only the last runs by clock times, so entry 173 applies to it, while the interval
    // and the count of entries 171 and 172 belong to the other three.
    case 170:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Which measurement the timer runs"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>What the timer does by itself, again and again or at set "
                    "times.<br><br><b>The choices</b><br>• <b>Transfer function: capture traces</b>: every interval, "
                    "the present result of every shown measurement mic becomes a trace and is saved as CSV.<br>• "
                    "<b>Spectrum: save the band levels</b>: every interval, the 1/3 octave and octave band levels of "
                    "every input are saved as one CSV file.<br>• <b>Impulse response: measure again and again</b>: "
                    "the impulse response is measured with the settings of its screen; each result is saved as WAV "
                    "and its values are added to one table (CSV). The first measurement starts at once.<br>• "
                    "<b>Sound level: record a log at set times</b>: a sound level log is started at the start time "
                    "and stopped at the end time. Open it afterwards with <b>Logs…</b> on the sound level "
                    "screen.<br><br><b>Good to know</b><br>The measurement must be running (<b>▶ Measure</b>), and "
                    "the inputs the chosen measurement needs must be set.")};
    // Two schedules are described. With an interval of 60 s, captures of the transfer function or
    // spectrum fall at 60 s, 120 s and so on after the start, while impulse measurements begin at
    // 0 s, 60 s and 120 s. If one impulse measurement needs 75 s with its calculation, the next
    // begins at 75 s. Late captures shift the rest, so a long run can end later than planned.
    case 171:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Interval"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The time between two captures or measurements: from every 10 seconds to "
                    "every hour.<br><br><b>Good to know</b><br>• For the transfer function and the spectrum, the "
                    "first capture is made one interval after the start; for the impulse response the first "
                    "measurement starts at once.<br>• For the impulse response the interval counts from the start of "
                    "each measurement. When a measurement with its calculation takes longer than the interval, the "
                    "next one follows at once.<br>• A capture that comes late is not made up for: the next one "
                    "follows one interval later.")};
    // The example works out as 96 × 5 min = 480 min = 8 h. The same sum gives the limits: 10 times
    // at 10 s is over in about 100 s, and 9999 times at one hour would last more than 400 days.
    // For impulse measurements the first one starts at once, so ten of them at 60 s begin their
    // last at 540 s.
    case 172:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Number of times"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>How many captures or measurements the timer makes before it stops by "
                    "itself: 1 to 9999 (10 at the first start).<br><br><b>Tip</b><br>The whole run takes about the "
                    "interval times this number. For example every 5 minutes, 96 times: about 8 hours. You can stop "
                    "the timer at any time; what was saved stays.")};
    // The default times depend on when they are set: at 14:20 the start is 15:00 and the end
    // 16:00. The checks differ for the two fields. A start in the past is accepted and means now,
    // but an end in the past is refused, since such a log could never record anything. The end
    // also has to lie after the start.
    case 173:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Start and end of the log"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>When the sound level log starts and ends (date and time; click the arrow "
                    "for a calendar). At first the start is the next full hour and the end one hour "
                    "later.<br><br><b>Good to know</b><br>• A start in the past means the log starts at once.<br>• "
                    "The end must be later than the start and must not have passed already.<br>• The log records at "
                    "the interval chosen under <b>Log every</b> on the sound level screen. The measurement must stay "
                    "running the whole time: keep the computer awake.")};
    // A new folder for each start keeps the files of two runs apart, even when both use the same
    // measurement and settings. The setting therefore names the parent folder, not the place where
    // the files of a run lie directly. Sound level logs are kept elsewhere, which is why the row
    // disappears for the fourth choice of entry 170.
    case 174:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Folder"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>Where the timer saves its files. Each start makes a new folder inside it, "
                    "named after the measurement and the time of the start, so runs never mix.<br><br><b>Good to "
                    "know</b><br>• At first it is the folder \"Orvane timer\" in your Documents folder. Press "
                    "<b>Change…</b> to choose another one.<br>• Sound level logs do not use this folder: they are "
                    "kept with the other logs (<b>Logs…</b> on the sound level screen), so the row is hidden for "
                    "them.<br>• Use <b>Open the folder</b> to look at the files of the present or last run.")};
    // In the sample "3 / 10 · next in 4:07", three of ten are done, seven remain, and the next
    // step is due in 4 minutes and 7 seconds. The quoted phrases are copies of what the status
    // line shows, so new wording there has to be carried over here. The timer runs independently
    // of its window, which is why the chip exists as a way back.
    case 175:
        return {QCoreApplication::translate("zv::app::HelpTexts", "What the timer is doing"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>How to read it</b><br>• <b>Not running</b>: the timer is off.<br>• While it runs: the "
                    "measurement, then for example \"3 / 10 · next in 4:07\" (done and planned, time to the next "
                    "step), \"· measuring\" during an impulse measurement, or \"Log starts at…\" and \"Logging until…\" "
                    "for a sound level log.<br>• The line below tells where the files are saved, and after a run how "
                    "it ended (finished, or stopped and why).<br><br><b>Good to know</b><br>While the timer runs, a "
                    "chip \"Timer: …\" shows the same at the top of the main window; click it to open this window. The "
                    "timer goes on when this window is closed.")};
    // Settings are locked during a run so that the files of one run all come from the same
    // settings. Stopping treats the two kinds of unfinished work differently: a log is saved with
    // what it has, while a half-finished impulse measurement is dropped. The needed inputs are the
    // same as in entries 147 and 166, and the extra question comes before the impulse response
    // because it is played through the loudspeakers again and again.
    case 176:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Start and stop the timer"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br><b>▶ Start</b> starts the timer with the settings above; while it "
                    "runs the button reads <b>■ Stop</b> and the settings cannot be changed. <b>■ Stop</b> ends the "
                    "run at once: a sound level log that is recording is saved; an impulse measurement already under "
                    "way is not added to the run.<br><br><b>Before it starts</b>, Orvane checks that the measurement "
                    "is running and that the inputs are set: for the transfer function a \"Reference signal\" and a "
                    "\"Measurement mic\" input, for the impulse response and the sound level a measurement mic (and an "
                    "output for the impulse response). If something is missing, the reason is shown below the "
                    "status.<br><br><b>Good to know</b><br>For the impulse response Orvane asks once more before it "
                    "starts, because the sweep will come out of the loudspeakers every time at the signal "
                    "generator's output level. Check the level and that nobody is near the loudspeakers without ear "
                    "protection.")};
    // This refers to the folder made for one run, as described in entry 174, and not to the parent
    // folder chosen there. After the timer has ended, the last run still counts, so its files
    // remain within reach until another run takes its place.
    case 177:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Open the folder"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What it does</b><br>Opens the folder of the present (or last) timer run in the file manager, "
                    "to look at or copy the saved files.")};
    // The text draws a line between what a browser may control and what it may not: traces, the
    // log and two kinds of timer are open to it, while the generator and the start of the
    // measurement stay on the computer. The timers for the impulse response and the sound level
    // are not in the list. Any change to what the browser can do has to be mirrored here.
    case 178:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Web viewer"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>Shows the measurement in a browser on a phone, tablet or computer on the "
                    "same network (LAN): the sound level, the spectrum and the transfer function. From the browser "
                    "you can also capture traces, start and stop the sound level log, and start and stop a timer of "
                    "the spectrum or the transfer function. The signal generator and the measurement itself are only "
                    "controlled on this computer.<br><br><b>How to use it</b><br>1. Press <b>▶ Start</b>.<br>2. On "
                    "the phone, scan the QR code, or open the <b>Address</b> and type the <b>Connection "
                    "code</b>.<br>3. The browser warns once about the certificate: continue to the "
                    "page.<br><br><b>Good to know</b><br>The web viewer keeps running when this window is closed (a "
                    "chip at the top of the main window shows it) and stops when Orvane closes. Press <b>■ Stop</b> "
                    "to turn it off.")};
    // The upper limit of 65535 is the largest number a 16-bit port field can hold, and the ports
    // below 1024 are the range kept for well-known services. Because the port is part of the
    // address, changing it makes an address noted earlier useless. The sample address in entry 181
    // uses the same default, so both texts change with it.
    case 179:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Port"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The network port on which the web viewer answers: 1024 to 65535, 8765 at "
                    "first. It is part of the address, for example https://192.168.1.20:8765/.<br><br><b>When to "
                    "change it</b><br>Only when the web viewer cannot start because another program uses the port: "
                    "choose another number and start again. The port can be changed only while the web viewer is "
                    "off; it is kept for the next time.")};
    // The code lasts for one run of the web viewer: stopping and starting again gives a new one,
    // and browsers that were logged in have to enter it. This makes a restart the way to end all
    // present logins. The limit of five wrong codes counts for each device by itself, so one
    // person's typing errors do not lock out the others.
    case 180:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Connection code"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The six-digit code that a browser must enter before it can see the "
                    "measurement, so that nobody else on the network looks in by chance. The QR code carries it, so "
                    "scanning logs in without typing.<br><br><b>Good to know</b><br>• Each start of the web viewer "
                    "makes a new code; browsers logged in before must enter the new one.<br>• After five wrong codes "
                    "from one device, that device has to wait five minutes.")};
    // A computer with cable and Wi-Fi has two addresses, and only the one on the phone's own
    // network can be reached from it. The QR code is built from the address chosen, so the choice
    // has to be made before scanning. The sample uses the default port of entry 179 and has to
    // follow it.
    case 181:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Address"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The address to open in the browser, for example "
                    "https://192.168.1.20:8765/. When the computer has several network connections (for example "
                    "cable and Wi-Fi), each gives its own address: choose the one of the network the phone is on. "
                    "The QR code follows the address chosen.<br><br><b>Common mistakes</b><br>• The phone is on "
                    "another network (a guest Wi-Fi or mobile data): it cannot reach the address.<br>• No address at "
                    "all: the computer is not connected to a network.")};
    // The count rests on recent requests and not on an open connection, so it drops a few seconds
    // after a browser is closed and not at once. A browser that is logged in but has stopped
    // asking for values is not counted either. The chip in the main window shows this same number.
    case 182:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Browsers looking now"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>How many logged-in browsers are looking at the measurement now. A browser "
                    "counts while it asks for new values; a few seconds after it is closed it no longer "
                    "counts.<br><br><b>Good to know</b><br>While the web viewer runs, the chip \"Web viewer: … "
                    "browser(s)\" at the top of the main window shows the same count; click it to open the web viewer "
                    "window and see the code or turn it off.")};
    // The warning comes from the certificate being self-signed: no authority known to the browser
    // stands behind it, though the connection is encrypted all the same. The fingerprint is what
    // ties the page to this computer, and it belongs to one certificate. After a renewal, a
    // fingerprint written down earlier no longer matches, and the one shown in the window has to
    // be used.
    case 183:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Certificate"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The web viewer always uses an encrypted connection (HTTPS). For this, "
                    "Orvane makes its own certificate on this computer (self-signed) the first time and keeps using "
                    "it.<br><br><b>Good to know</b><br>• Because no public authority has signed it, the browser "
                    "warns once: choose to continue to the page.<br>• To be sure that you are connected to this "
                    "computer, compare the SHA-256 fingerprint shown here with the one the browser shows in the "
                    "certificate details.<br>• The certificate is renewed by itself shortly before it expires (after "
                    "about two years); the fingerprint then changes.")};
    // The first two choices differ in two ways at once. "Allow for now" covers all networks but
    // ends with the web viewer; "Always allow" lasts but leaves out public networks. In a hotel,
    // therefore, only the first one helps, and it is needed again after each start. Entry names
    // and their scope have to be changed together if either rule changes.
    case 184:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Windows firewall"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>Windows' firewall blocks connections from other devices unless it is "
                    "allowed. This row shows whether Orvane is allowed, and offers to change it; Windows asks for "
                    "administrator rights each time.<br><br><b>The choices</b><br>• <b>Allow for now</b>: lets "
                    "browsers in until the web viewer stops (all networks).<br>• <b>Always allow</b>: lets browsers "
                    "in on private and domain networks from now on.<br>• <b>Remove permission</b>: removes the "
                    "firewall rule of Orvane.<br><br><b>Good to know</b><br>If Windows already asked when the web "
                    "viewer started and you allowed it, nothing more is needed. Only <b>Allow for now</b> covers "
                    "public networks (cafés, hotels); it is removed again when the web viewer stops.")};
    // Only the display is frozen; the data behind it keeps arriving. If the display is paused for
    // 60 s, Leq includes those 60 s, and after resuming the meters jump to the present values
    // instead of carrying on from the frozen ones. The timer of entry 170 is named separately
    // because it captures results that the paused graphs no longer show.
    case 185:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Pause / resume"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Freezes the graphs and values on the screen so that you can look at "
                    "them calmly, write them down or take a picture. Press the button again to see the live "
                    "measurement.<br><br><b>Good to know</b><br>• The measurement goes on while the display is "
                    "paused: Leq values and sound level logs keep counting, and an impulse-response measurement "
                    "still runs.<br>• The message bar shows \"Display paused…\" to remind you.<br>• The button works "
                    "only while measuring; stopping the measurement ends the pause.<br>• A running timer still "
                    "receives the spectrum or transfer-function data it captures.")};
    // The bar has three ranges: −20 dBFS is turquoise, −10 dBFS yellow and −1 dBFS red. The number
    // has its own rule and turns orange only below −90 dBFS, so a reading of −95 dBFS has a
    // turquoise bar and an orange number. For the read-out at the pointer, a coherence of 45 %
    // turns orange while magnitude and phase lose their colour and become white.
    case 186:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Levels, delays and values"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>How to read it</b><br>One line per measurement mic:<br>• <b>Mic level</b> and <b>Reference "
                    "level</b>: the input levels in dBFS. The bar is turquoise up to −12 dBFS, yellow up to −3 dBFS "
                    "and red above; the number turns orange below −90 dBFS (almost no signal).<br>• <b>Delay</b>: "
                    "the time the sound needs from the reference signal to this microphone.<br>• While you point at "
                    "one of the transfer-function graphs: the frequency in large type and, for every microphone, the "
                    "magnitude (dB), phase (°) and coherence (%) at that frequency.<br><br><b>Good to know</b><br>A "
                    "coherence below 50 % is shown in orange, and the magnitude and phase of that line turn white: "
                    "at that frequency the result is not reliable. The read-out appears as soon as the screen has a "
                    "measurement mic.")};
    // The coherence needs an axis of its own because it runs from 0 to 100 % while the magnitude
    // is in decibels; the height of a dashed line must be read on the right. Stored traces are
    // left out, so a captured curve without a dashed line says nothing about its quality. The 50 %
    // limit for the read-out is given in entry 186.
    case 187:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Coherence on magnitude"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Draws the coherence of the live microphones on the magnitude graph "
                    "too, as dashed lines on a right-hand axis from 0 to 100 %. On at the first "
                    "start.<br><br><b>When to use it</b><br>To see at a glance which parts of the magnitude curve "
                    "can be trusted: where the dashed line drops low, the magnitude there is disturbed by noise, "
                    "reverberation or a missing signal. It saves looking at the separate coherence "
                    "graph.<br><br><b>Good to know</b><br>Only the live microphones get a dashed line, not the "
                    "stored traces.")};
    // The graph borrows the result of the spectrum screen and does not analyse the inputs a second
    // time with settings of its own. A change of averaging made there is therefore seen here as
    // well, and there is nothing to set in this place. Entry 189 explains the graph itself, this
    // one only the button that shows it.
    case 188:
        return {QCoreApplication::translate("zv::app::HelpTexts", "RTA"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Shows or hides a spectrum graph (RTA, real-time analyser) under the "
                    "transfer-function graphs. It shows the spectra of the inputs exactly as the spectrum screen "
                    "measures them, with its settings and colours. Off at the first start.<br><br><b>When to use "
                    "it</b><br>• To check that the test signal is strong at all frequencies while you look at the "
                    "transfer function.<br>• To see a hum or a tone that disturbs the measurement.<br><br><b>Good to "
                    "know</b><br>Resolution, averaging and weighting of this graph are set on the spectrum screen.")};
    // The frequency axis is shared with the magnitude, phase and coherence graphs: zooming to 100
    // Hz to 1 kHz here sets the same range there, which keeps a peak in one graph above the same
    // frequency in the next. The level axis is not shared, since the other graphs have different
    // units, and the fit button acts on it alone.
    case 189:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Spectrum (RTA)"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>How to read it</b><br>The level of each input at each frequency, low sounds on the left and "
                    "high sounds on the right, in the unit named in the title (dBFS, or dB SPL when the microphones "
                    "are calibrated). The curves and their colours are those of the spectrum screen.<br><br><b>Good "
                    "to know</b><br>• Zooming or moving the frequency axis here moves the magnitude, phase and "
                    "coherence graphs with it.<br>• The fit button among the zoom buttons fits the level axis to the "
                    "curves.<br>• To change resolution, averaging or weighting, go to the spectrum screen.")};
    // The step between values keeps the curve to a moderate number of points: 1 h at 10 s gives
    // 360, 4 h at one minute gives 240, 12 h gives 720 and 24 h gives 1440. Each point is an
    // energy average over its step, so a short bang is spread over 10 or 60 s and looks lower than
    // its Fast level. The steps are repeated in entry 191.
    case 190:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Long trend"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>How to read it</b><br>The level over a long time, one curve per input in its colour: one Leq "
                    "value per 10 seconds when 1 h is shown, one per minute for 4, 12 or 24 h. The labels under the "
                    "graph give the time of day; the newest value is at the right.<br><br><b>When to use it</b><br>• "
                    "To watch the noise of an evening, a night or a whole event.<br>• To see when it was loud or "
                    "quiet and how the level changed.<br><br><b>Good to know</b><br>• It starts after the first "
                    "seconds of measuring and covers up to 24 hours. <b>Reset</b> does not clear it; a new start of "
                    "the measurement does.<br>• It uses the weighting chosen for the graphs (<b>Weighting</b>). Zoom "
                    "as in the other graphs; a double click shows the whole span again.")};
    // The choice sets the span for the graph and for the statistics of entry 192 together, so the
    // two describe the same stretch of time. After 40 minutes of measuring, the choices of 1 h and
    // 24 h cover the same 40 minutes, but the first uses a value every 10 s and the second one
    // every minute.
    case 191:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Long trend: time shown"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>How much time the long trend and its statistics cover: 1 h, 4 h, 12 h or "
                    "24 h (1 h at the first start).<br><br><b>Which one to choose</b><br>• <b>1 h</b>: a value every "
                    "10 seconds; for a concert or a meeting.<br>• <b>4 h</b>, <b>12 h</b>, <b>24 h</b>: a value "
                    "every minute; for an evening, a night or a whole day.<br><br><b>Good to know</b><br>Until the "
                    "chosen time has been measured, the graph and the statistics cover the time measured so far.")};
    // The percentages count the time for which a level is exceeded, so a smaller number means a
    // louder value: L10 is never below L50, nor L50 below L90. Over one hour there are 3600
    // one-second values, and L10 is the level that 360 of them exceed. Seconds without a value
    // count neither as quiet nor as loud; the shares are taken from what remains.
    case 192:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Statistics"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>How to read it</b><br>For every input, over the time of the long trend (from its 1-second "
                    "values):<br>• <b>L<sub>Aeq</sub></b> (L<sub>Ceq</sub>, L<sub>Zeq</sub> with another weighting): "
                    "the energy average.<br>• <b>Max</b>: the highest Fast level.<br>• <b>L10</b>: the level "
                    "exceeded 10 % of the time, a measure of the loud moments.<br>• <b>L50</b>: exceeded half of the "
                    "time, the middle level.<br>• <b>L90</b>: exceeded 90 % of the time, often taken as the "
                    "background noise.<br><br><b>Good to know</b><br>The statistics are also in the report of the "
                    "sound level screen. Seconds without a value are left out.")};
    // The reference is an electrical signal with no sound pressure of its own, so its graph stays
    // in dBFS even when the microphones are calibrated. Levels in the two graphs must then not be
    // compared number by number; only the shapes can be. Switching this on moves the reference
    // curves out of the lower graph, so no input is drawn twice.
    case 193:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Compare with reference"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Shows the spectrum of every input set to \"Reference signal\" in a "
                    "graph of its own above the measurement mics, with the same averaging, resolution and weighting. "
                    "The reference graph is always in dBFS. While it is on, the reference inputs leave the lower "
                    "graph, which is then titled \"Measurement mics\".<br><br><b>When to use it</b><br>• To compare "
                    "what is sent to the sound system with what the microphone hears.<br>• To check the test signal "
                    "or the music that feeds the system.<br><br><b>Good to know</b><br>Both graphs keep the same "
                    "frequency range; the zoom buttons then sit on the reference graph.")};
    // The arrow on the button shows the present form, and the two quoted labels differ only in
    // that arrow, so both must be kept exactly. Folding changes the layout alone: Leq values and
    // logs run on, and unfolding later shows the same values as if the tiles had stayed open.
    case 194:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Meters: details"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Opens the meter tiles with all their buttons (<b>▴ Details</b>), or "
                    "folds them to one line each (<b>▾ Details</b>), to leave more room for the "
                    "graphs.<br><br><b>Good to know</b><br>• Open, the meters take about two fifths of the height; "
                    "folded, only as much as the lines need.<br>• Measuring and logging are the same in both forms. "
                    "The choice is kept for the next start.")};
    // First of the texts for the setup wizard, which run to entry 203. The two inputs and two
    // outputs are counted from the wiring: microphone and reference on the input side, sound
    // system and reference cable on the output side. Entry 197 describes the way round for an
    // interface with a single output, and entry 196 the choice without a reference.
    case 195:
        return {QCoreApplication::translate("zv::app::HelpTexts", "What you need"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The equipment for measuring a sound system:<br>• <b>An audio "
                    "interface</b> with at least two inputs and two outputs: one input for the microphone, one for "
                    "the reference, one output to the sound system, one for the reference cable.<br>• <b>A "
                    "measurement microphone</b> (omnidirectional, made for measuring) with an XLR cable. Most need "
                    "phantom power (+48V).<br>• <b>A short reference cable</b> from an output back to an input: it "
                    "lets Orvane compare what it sends with what the microphone hears.<br>• <b>A cable to the sound "
                    "system</b>: to a line input of the mixer or to the amplifier.<br><br><b>Good to know</b><br>For "
                    "the spectrum and the sound level alone, the interface and the microphone are enough. An "
                    "ordinary vocal microphone is not flat and not omnidirectional, so its results are less exact.")};
    // The reference has to be a different input from the microphone's because the transfer
    // function compares two signals; a signal compared with itself would show a flat line and no
    // delay. Choosing none leaves only the spectrum and the sound level. The warning about +48V is
    // here because that voltage is meant for a microphone, while this input receives a line signal
    // from an output.
    case 196:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Reference input"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The input on which the reference cable arrives: the signal that goes to "
                    "the sound system, brought back into the interface. Orvane compares the microphone with it: this "
                    "gives the response of the sound system and the delay from the loudspeaker to the microphone, "
                    "whatever test signal or music is played.<br><br><b>Good to know</b><br>• The transfer function "
                    "and the delay need a reference. Choose <b>None (spectrum and sound level only)</b> if you only "
                    "want to read levels.<br>• It must be another input than the microphone's.<br>• <b>Do not</b> "
                    "switch on +48V for this input, and set it to line if the interface asks.")};
    // Both outputs carry the same signal at the same time, which is what makes the reference
    // valid: the microphone is compared with exactly what the sound system received. If both were
    // set to one output, there would be no separate way back for the cable. Keeping the amplifier
    // down until the first measurement avoids a loud start at an unknown gain.
    case 197:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Outputs"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The two outputs of the test signal:<br>• <b>To the mixer or amplifier "
                    "from</b>: the output that feeds the sound system.<br>• <b>Reference cable leaves from</b>: the "
                    "output that goes back to the reference input through the short cable.<br><br><b>Good to "
                    "know</b><br>• The test signal goes out of both outputs together, so the same signal reaches the "
                    "sound system and the reference input.<br>• Choose two different outputs.<br>• With only one "
                    "output, the reference cable is set to <b>None</b>: bring the signal back from a spare "
                    "output of the mixer instead.<br>• Keep the mixer channel or the amplifier turned down until the "
                    "first measurement.")};
    // The target band lies between −20 and −6 dBFS, which leaves at least 6 dB below clipping for
    // louder sounds. The gain is set at this point, before calibration, because entry 201 requires
    // it to stay the same afterwards. The check mark sentence is a copy of the wizard's own
    // message and has to follow its wording. Failing here does not block the wizard.
    case 198:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Check the signals"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>A live check of the chosen inputs before the first measurement: the "
                    "wizard opens the audio interface and shows a meter for the microphone and one for the "
                    "reference.<br><br><b>How to use it</b><br>1. Speak or clap near the microphone: its meter "
                    "should move and \"✔ Sound arrives from the microphone.\" appears.<br>2. Turn the input gain up "
                    "until a normal voice reaches the lighter band of the meter (−20 to −6 dBFS), never the red end. "
                    "The white line is the recent peak; the dot at the right end lights red when the input "
                    "clips.<br>3. Test the reference cable with the button below.<br><br><b>Common "
                    "mistakes</b><br>No sound after a few seconds: check the cable, that the microphone is on the "
                    "input shown, the input gain and +48V. If the interface cannot be opened, go back and choose "
                    "another one; you may also go on and set it later in I/O setup.")};
    // The signal goes to the cable's output alone, so the cable can be tested while the sound
    // system is connected and stays silent. That needs two outputs, which is why the button is
    // missing when the reference cable is set to none as in entry 197. Starting and stopping use
    // the same button, and leaving the page also stops the signal.
    case 199:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Test the reference cable"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Plays a quiet test signal (pink noise at −30 dBFS) <b>only</b> on "
                    "the output of the reference cable, not on the output to the sound system. The reference meter "
                    "should move and \"✔ The reference arrives…\" appears. Press the button again to stop the "
                    "signal.<br><br><b>Common mistakes</b><br>\"No signal on IN …\": check that the short cable goes "
                    "from the output named on the button to the reference input, and the input gain of that "
                    "input.<br><br><b>Good to know</b><br>The button is shown only when a reference input and a "
                    "reference cable output are chosen. The signal stops when you leave the page.")};
    // A profile holds how far the microphone departs from flat, and correcting means taking that
    // amount away: if it hears 10 kHz 2 dB too loud, 2 dB are subtracted there. Without a profile
    // the deviation stays in the result. The choice reaches the input only through the tick
    // described in entry 203, whose label is quoted here and must be the same in both places.
    case 200:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Microphone profile"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The microphone on the measurement-mic input, with its frequency response. "
                    "Every measurement microphone hears some frequencies a little louder or softer; with its profile "
                    "Orvane corrects that.<br><br><b>How to use it</b><br>• Choose your microphone from the list of "
                    "registered microphones.<br>• Not in the list: press <b>Add a microphone…</b> and load the "
                    "maker's calibration file (often downloadable with the serial number).<br>• No file: choose "
                    "<b>Not chosen (response not corrected)</b>. The measurements still work, only less exactly at "
                    "the highest and lowest frequencies.<br><br><b>Good to know</b><br>The choice is set on the "
                    "input when you finish with \"Use these connections in the I/O setup\" ticked.")};
    // Calibration fixes one offset between the two scales. If the 94 dB tone reads −26 dBFS, then
    // 0 dBFS stands for 120 dB SPL, and a later reading of −25 dBFS is 95 dB. Raising the gain by
    // 6 dB afterwards makes the readings 6 dB too high, which is why the gain has to be set first.
    // With a 114 dB tone the same sum is done from 114.
    case 201:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Sound level calibration"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>To read real sound levels in dB SPL (for example 95 dB A), Orvane must "
                    "know how loud 0 dBFS is at the microphone. Tick <b>After the wizard, open the sound level "
                    "calibration</b> to do this right after the wizard.<br><br><b>How it is done</b><br>• Usually "
                    "with a <b>sound calibrator</b>: put it on the microphone; it plays a tone of exactly 94 dB (or "
                    "114 dB).<br>• Without a calibrator, the microphone's sensitivity or a sound level meter can be "
                    "used instead.<br><br><b>Common mistakes</b><br>Set the input gain <b>first</b>. After "
                    "calibrating, the gain of the microphone input must not change, or the levels are wrong.")};
    // The order given here matters: the measurement is started first and the generator last, at a
    // low level, so the loudness is raised while the meters can already be watched. The purposes
    // mentioned are those of entry 165. The menu path for running the wizard again is written out
    // as text and has to follow the menu.
    case 202:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Next steps"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>A summary of the connections chosen and what to do after the "
                    "wizard.<br><br><b>How to start</b><br>1. Press <b>Finish</b>, then <b>▶ Measure</b> at the top "
                    "right.<br>2. Choose what to measure with <b>Choose by purpose…</b>, or one of the tabs.<br>3. "
                    "For the transfer function or the impulse response, start the signal generator (<b>▶ "
                    "Generate</b>, pink noise) at a low level, then slowly raise the mixer or the amplifier until "
                    "the sound is clearly louder than the room.<br><br><b>Good to know</b><br>You can run the wizard "
                    "again at any time: <b>Settings → Setup wizard</b>.")};
    // Ticked, the chosen reference replaces all others: with IN 2 and IN 3 set as references and
    // IN 2 chosen, IN 3 becomes "Not used". An input with another use keeps it. Two things do not
    // depend on the tick or on finishing, the language and newly added microphones, and they stay
    // even after Cancel.
    case 203:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Use these connections"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Ticked (as at first), <b>Finish</b> writes into the I/O setup: the "
                    "audio interface, the use of the microphone and reference inputs, the two outputs of the signal "
                    "generator and the microphone chosen. A chosen reference input becomes the only reference: any "
                    "other reference input is set to \"Not used\". Other inputs and settings stay as they "
                    "are.<br><br><b>When "
                    "to untick it</b><br>When your I/O setup is already as you want it and the wizard was only a "
                    "guide: then nothing is changed, and you set the inputs and outputs yourself in <b>I/O "
                    "setup</b>.<br><br><b>Good to know</b><br><b>Cancel</b> changes nothing either; only the "
                    "language and microphones added on the way are kept.")};
    // Two different things are kept in one snapshot: the results, which entry 205 compares with
    // the live ones, and the settings, which entry 207 puts back. Neither step forces the other.
    // The impulse-response screen is left out, and so entry 209 lists only spectrum, transfer
    // function and sound level as possible contents.
    case 204:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Snapshots"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>A snapshot keeps one moment of the measurement: the measurement settings "
                    "and the results the spectrum, transfer-function and sound level screens show (curves and meter "
                    "readings). Later you compare the live measurement with it, or set the settings back to "
                    "it.<br><br><b>How to use it</b><br>The <b>Snapshots</b> button opens a menu:<br>• <b>＋ Take a "
                    "snapshot now</b>: keeps the present state as \"Snapshot 1\", \"Snapshot 2\" and so on (rename it "
                    "later under <b>Manage snapshots…</b>).<br>• <b>Compare with</b>: the kept snapshots, newest "
                    "first; choose one to compare the live screens with it.<br>• <b>End comparison</b> and <b>Manage "
                    "snapshots…</b> (rename, delete, restore).<br><br><b>When to use it</b><br>• Before and after "
                    "changing the equalizer, the delay or the position of a loudspeaker.<br>• To compare several "
                    "listening positions with one another.<br><br><b>Good to know</b><br>Snapshots are kept on this "
                    "computer until you delete them. The results of the impulse-response screen are not part of a "
                    "snapshot.")};
    // The sign of the difference follows from live minus snapshot: a live value of −3 dB against
    // −6 dB in the snapshot gives +3 dB, so a rise since then lies above 0. Coherence is a measure
    // of trust in each curve and not a level, and it is drawn side by side instead of subtracted.
    // Pairing goes by input name first, so a renamed input falls back to its place in the order.
    case 205:
        return {QCoreApplication::translate("zv::app::HelpTexts", "How to compare"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>The choices</b><br>• <b>Overlay</b>: the snapshot's curves are drawn as thin, faded lines "
                    "under the live ones, named \"… (snapshot)\". Good for seeing both at once.<br>• "
                    "<b>Difference</b>: live minus snapshot, point by point, in dB (degrees for the phase). A flat "
                    "line at 0 means nothing has changed; it shows exactly what an equalizer change did. The "
                    "coherence is never subtracted: it is shown as in Overlay.<br>• <b>A/B</b>: either the live "
                    "curves (A) or the snapshot's (B), on the same graph and scale, to switch back and "
                    "forth.<br><br><b>Good to know</b><br>• Curves are paired by their name (the input's name), "
                    "otherwise by their order.<br>• The sound level meters show the snapshot's value (or the "
                    "difference from it) under each reading.")};
    // The same scale for both is what makes the switch useful: a curve that jumps between A and B
    // has really changed and was not just drawn differently. The selection goes back to A when the
    // mode ends, so nobody is left looking at old curves in the belief that they are live. The two
    // button names belong to the mode described in entry 205.
    case 206:
        return {QCoreApplication::translate("zv::app::HelpTexts", "A and B"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>In <b>A/B</b> mode these two buttons choose what the graphs show: <b>A: "
                    "live</b> the present measurement, <b>B: snapshot</b> the snapshot's curves, on the same graph "
                    "and the same scale.<br><br><b>How to use it</b><br>Click back and forth between A and B: what "
                    "changes on the screen is the difference between now and then. The sound level meters show the "
                    "snapshot's values while B is chosen.<br><br><b>Good to know</b><br>When you leave A/B mode, A "
                    "is chosen again.")};
    // Restoring covers how the measurement is made, not what it is made with: the interface,
    // microphones and calibrations stay, so levels in dB SPL remain tied to the present hardware.
    // Because the measurement starts again, running averages begin anew, and the first moments
    // after restoring are not yet a fair comparison.
    case 207:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Restore its settings"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Sets the measurement settings and the screen back to those of the "
                    "snapshot compared with, after asking once. Useful to measure again exactly as "
                    "then.<br><br><b>Good to know</b><br>• The audio interface, the microphones and the calibrations "
                    "stay as they are.<br>• The measurement starts again with the restored settings, and the "
                    "comparison with the snapshot goes on.")};
    // Ending a comparison and deleting a snapshot are separate steps. This one only takes the old
    // curves off the screen, and the snapshot can be chosen again; deletion is found in entry 209
    // and cannot be undone. Settings brought back through entry 207 are not mentioned as being
    // reversed here.
    case 208:
        return {QCoreApplication::translate("zv::app::HelpTexts", "End comparison"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Ends the comparison with the snapshot: the graphs and meters show "
                    "only the live measurement again, and this bar is hidden.<br><br><b>Good to know</b><br>The "
                    "snapshot itself stays kept; choose it again under <b>Snapshots</b> to compare once more.")};
    // The list is the one place where a snapshot can be renamed or deleted, as the menu in entry
    // 204 leads here for both. Comparing and restoring can be reached from elsewhere too, so their
    // descriptions have to agree with entries 205 and 207. The date and contents shown for each
    // line help to tell apart names such as "Snapshot 1" and "Snapshot 2".
    case 209:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Manage snapshots"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The list of snapshots kept on this computer, newest first, each with its "
                    "time and what it holds (spectrum, transfer function, sound level).<br><br><b>The "
                    "buttons</b><br>• <b>Compare</b> (or a double click): compares the live measurement with the "
                    "chosen snapshot.<br>• <b>Rename…</b>: gives it a clearer name, for example the position or the "
                    "change made.<br>• <b>Delete</b>: removes it after asking; this cannot be undone.<br>• "
                    "<b>Restore its settings…</b>: sets the measurement settings back to those of the snapshot.")};
    // A graph is moved to this screen and not copied, and the other rules follow from that: it can
    // be shown once, it goes back when another screen is chosen, and it cannot appear while it
    // stands in a window of its own. Entries 212 and 215 rest on the same rule. If graphs were
    // ever duplicated, all three texts would need new wording.
    case 210:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Custom screen"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>A screen you arrange yourself: put graphs and meters of different "
                    "measurements side by side, for example the spectrum, the transfer function and the sound level "
                    "meters at once. Each tile shows the real graph of its screen, live, with all its settings, zoom "
                    "and help.<br><br><b>How to use it</b><br>1. Press <b>＋ Add</b> and choose a graph or the "
                    "meters.<br>2. Drag a tile's title to move it, and its corner (◢) to resize it. Tiles snap to a "
                    "grid and never overlap.<br>3. Press × on a tile to take it off the screen.<br>4. Keep "
                    "arrangements under names with <b>Save as…</b> and switch between them with "
                    "<b>Layout</b>.<br><br><b>Good to know</b><br>• The graphs are borrowed: while this screen is "
                    "shown they are here, when you choose another screen they go back.<br>• Graphs of the spectrum, "
                    "transfer-function and sound level screens can be added; those of the impulse-response screen "
                    "cannot.<br>• A graph that is shown in a window of its own cannot appear here: close that window "
                    "first.<br>• Every change is kept at once. The layouts also go into session files and snapshots.")};
    // Changes are written to the shown layout at once, so there is no unsaved state to go back to.
    // For a variant, the order counts: first save under the new name, then move the tiles. The
    // other way round, the original layout has already taken on the changes by the time the copy
    // is made.
    case 211:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Layout"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The arrangement of tiles shown. Choose another layout here to switch to "
                    "it; at first there is one layout, \"Standard\", with the spectrum, the transfer-function "
                    "magnitude, the sound level meters and the sound level graphs.<br><br><b>Good to "
                    "know</b><br>Every change of the tiles (adding, moving, resizing, removing) is stored in the "
                    "layout shown at once. To keep a variant, save it under a new name with <b>Save as…</b> first.")};
    // A graph is greyed out while it is on the screen, because each one exists only once, as entry
    // 210 explains. The search for a free place starts at the top left, so after a tile has been
    // removed from there, the next one added can land in that gap and not at the end.
    case 212:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Add a graph or meters"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br><b>＋ Add</b> opens a list of the graphs of the spectrum, "
                    "transfer-function and sound level screens, and the sound level meters. Choose one to add it as "
                    "a new tile.<br><br><b>Good to know</b><br>• A graph that is already on the screen is greyed "
                    "out: each graph can be shown once.<br>• The new tile goes to the first free place, from the top "
                    "left; then move and resize it as you like.")};
    // A name already in use replaces the layout that has it, so saving as "Standard" overwrites
    // the arrangement of that name. Later changes go to the newly named layout, and the one it was
    // made from stays as it was at that moment, together with the changes stored before the copy.
    case 213:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Save the layout as"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>Keeps the arrangement shown under a new name (or replaces a layout of "
                    "that name), so that you can switch between layouts with <b>Layout</b>.")};
    // One layout always has to remain, since the custom screen needs an arrangement to show and to
    // store changes in. Only the arrangement is lost: the graphs belong to their own screens, as
    // entry 210 says, and can be added to another layout at any time.
    case 214:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Delete layout"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>Deletes the layout shown (after asking). The last layout cannot be "
                    "deleted. The graphs themselves are not affected.")};
    // Since the tile holds the real graph, a zoom or a setting changed here is still in force when
    // the graph returns to its own screen. Two limits apply to resizing, a width of two grid
    // columns and a height given by the content, so a tile with many buttons stops shrinking
    // sooner. Removing a tile affects the layout and not the graph.
    case 215:
        return {QCoreApplication::translate("zv::app::HelpTexts", "A tile"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>One graph (or the sound level meters) on the custom screen. It is the "
                    "real graph of its screen: its buttons, zoom and help work here as there, and what you change "
                    "here also shows on its own screen.<br><br><b>How to use it</b><br>• <b>Move</b>: drag the "
                    "title.<br>• <b>Resize</b>: drag the corner ◢ at the bottom right. A tile is at least two grid "
                    "columns wide and as high as its content needs.<br>• <b>Remove</b>: press ×. The graph stays on "
                    "its own screen.<br><br><b>Good to know</b><br>A tile cannot be moved onto another one. \"This "
                    "graph is shown in a window of its own…\" means that the graph is in a separate window: close "
                    "that window, then open this screen again.")};
    // Moving changes only the list until OK is pressed, so the order on the screen stays as it is
    // while the user tries things out, and Cancel drops the whole attempt, a return to the default
    // order included. Heights belong to the graphs and travel with them: a tall graph moved from
    // first to third place stays tall. Separate windows are closed first so that each graph has a
    // place in the order.
    case 216:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Order of the graphs"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The order in which the graphs of this screen stand from top to bottom. "
                    "Open it with <b>View → Order of the graphs on this screen…</b> on the spectrum, "
                    "transfer-function and sound level screens.<br><br><b>How to use it</b><br>1. Choose a graph in "
                    "the list.<br>2. Move it with <b>▲ Up</b> or <b>▼ Down</b>; <b>Default order</b> brings back the "
                    "original order.<br>3. Press <b>OK</b> to apply it (<b>Cancel</b> changes "
                    "nothing).<br><br><b>Good to know</b><br>• The order is kept for the next start; each graph "
                    "keeps its height.<br>• Sizes: drag the border between two graphs. Shown or not: the buttons "
                    "above the graphs.<br>• A graph that was in a window of its own is put back on the screen first.")};
    // Keys below 147 or above 216 arrive here, as do negative ones. Keep this branch when adding
    // entries: without it, an unknown key would reach the end of a function that has to return a
    // value, which is undefined behaviour in C++.
    default:
        // Empty braces give a value-initialised HelpText, without a translation lookup and without
        // an error message. A caller can therefore pass a key it is unsure of, but a mistyped key
        // shows up only as missing help. A new entry needs its own case above, or it ends here.
        return {};
    }
}

} // namespace zv::app::helptexts
