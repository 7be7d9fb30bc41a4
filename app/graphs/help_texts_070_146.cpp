/*
 * Supplies the title and rich-text body of one help entry for an integer key from 70 to 146. The
 * lookup is a single switch that keeps no state: the key selects a case, both strings go through
 * QCoreApplication::translate, and the pair comes back by value as a HelpText. Because translation
 * happens during the call, the result follows the translators installed at that moment, and text
 * already handed out does not change when the language is switched later. A key outside the range
 * yields a value-initialised HelpText instead of an error. The bodies quote button labels,
 * defaults and limits as plain prose, so nothing here ties them to the controls they describe.
 */
#include "app/graphs/help_texts.h"

#include <QCoreApplication>

namespace zv::app::helptexts {

// Help texts of the I/O setup, the first-run wizard's first pages, the microphone
// and SPL calibration dialogs, the sound level log and the microphone comparison.
HelpText keys070to146(int key)
{
    // The key is the only link between a caller and a text, so renumbering a case shows the wrong
    // help without any diagnostic. The cases run without a gap from 70 to 146, and each returns
    // directly, so no break is needed and nothing falls through. Using a key twice does not
    // compile.
    switch (key) {
    // The first argument of translate() is the context and the second the source text; both take
    // part in the lookup. Editing one character of a body, even a space, detaches it from its
    // existing translations, and the English source is shown until the catalogue is updated.
    // Adjacent literals are joined at compile time, so a body is one translation unit however many
    // source lines it takes.
    case 70:
        // Context and text have to stay string literals at the call, because lupdate collects them
        // by reading the source and cannot follow a variable. Characters such as the bullet, the
        // ellipsis and the long minus sign are decoded as UTF-8, so the file must be saved and
        // compiled as UTF-8.
        return {QCoreApplication::translate("zv::app::HelpTexts", "Audio system"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The way Orvane talks to your audio interface. A computer offers several audio systems; the list shows those that are available here.<br><br>"
                    "<b>The choices</b>"
                    "<br>• <b>Manufacturer's driver (lowest latency)</b>: the driver of the interface's maker. The best choice when it is installed. The buffer size is then set in the driver's own window (<b>Driver settings…</b>)."
                    "<br>• <b>Windows audio, exclusive (device directly)</b>: Orvane uses the device alone, without the Windows mixer. A good choice when there is no maker's driver."
                    "<br>• <b>Windows audio, shared (through the Windows mixer)</b>: works with every device, and other programs can play at the same time."
                    "<br>• <b>DirectSound (older Windows audio)</b>: only when nothing else works.<br>On other operating systems the list shows the audio systems found there.<br><br>"
                    "<b>Good to know</b><br>Choosing another audio system lists its devices again, picks its default devices and goes back to 48 kHz. When a system finds no device, a note below the list says so: connect the interface, switch it on and check that its driver is installed.")};
    // The input device takes precedence when two devices are chosen: its driver window is the one
    // described as opening, and the output device counts only when no input is selected. Case 75
    // sends the reader here when its list is greyed out, so both texts must agree that the driver
    // owns the buffer size.
    case 71:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Driver settings"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The <b>Driver settings…</b> button opens the settings window of the manufacturer's driver, where the buffer size, the clock and the sample rate of the interface are set. It appears only for an audio system whose driver has such a window (the manufacturer's driver).<br><br>"
                    "<b>How to use it</b>"
                    "<br>1. Choose the input device (and the output device)."
                    "<br>2. Press <b>Driver settings…</b>: the window of the driver of the input device opens (of the output device when no input device is chosen)."
                    "<br>3. Set the buffer size there; with this audio system the <b>Buffer size</b> list of Orvane is greyed out, because the driver sets it itself.<br><br>"
                    "<b>Good to know</b><br>The settings belong to the driver and are kept by it. When the window cannot be opened, Orvane shows the reason in a message.")};
    // The "(not found)" entry is explained because a stored choice outlives a disconnected device.
    // Without that sentence a user could take the entry for an error and pick another device,
    // although names, for instance, are kept per device (case 76).
    case 72:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Input device"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The device whose inputs carry the measurement microphone and the reference signal, normally your audio interface. Each entry shows the number of inputs, for example \"(2 inputs)\".<br><br>"
                    "<b>How to use it</b><br>Choose the audio interface, and choose the same interface as the <b>Output device</b>. The table of inputs below then lists its inputs, and the <b>Sample rate</b> list offers the rates of this device.<br><br>"
                    "<b>Good to know</b><br>A device that was chosen before but is not connected now appears as \"(not found)\" and stays chosen, so that its settings are not lost. Connect it, or choose another device.<br><br>"
                    "<b>Common mistakes</b>"
                    "<br>• Choosing the computer's built-in microphone or a webcam instead of the interface."
                    "<br>• Choosing different devices for input and output.")};
    // Two clocks that differ by 50 ppm drift apart by 48000 × 0.00005 = 2.4 samples a second at 48
    // kHz, or 144 samples a minute, which moves the delay and the phase of a transfer function.
    // Choosing no output avoids the conflict because nothing is played. Case 81 states the same
    // rule for the wizard, so change both together.
    case 73:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Output device"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The device that plays the test signal of the signal generator (for example pink noise or a sweep), normally the same audio interface as the input device.<br><br>"
                    "<b>Which one to choose</b>"
                    "<br>• The <b>same device as the input</b>: the usual choice."
                    "<br>• <b>(No output)</b>: for measuring without the signal generator, for example the spectrum or the sound level of music that is already playing.<br><br>"
                    "<b>Why the same device?</b><br>Two devices run on different word clocks, and the measurement would drift. When input and output are different devices, a warning appears and <b>OK</b> (in the setup wizard: <b>Next</b>) stays disabled until a matching output or <b>(No output)</b> is chosen.")};
    // A sample rate carries frequencies up to half its value: 48 kHz reaches 24 kHz and 44.1 kHz
    // reaches 22.05 kHz, both above the 20 kHz limit of hearing. That is the reason the higher
    // rates are called rarely needed. The return to 48 kHz is also mentioned in case 70, for a
    // change of the audio system.
    case 74:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Sample rate"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>How many times per second each input and output is sampled. The list shows the rates of the input device from 44.1 kHz up (for example 44.1, 48, 96, 192 kHz).<br><br>"
                    "<b>Which one to choose</b>"
                    "<br>• <b>48 kHz</b>: the usual choice; it covers the whole audible range."
                    "<br>• <b>44.1 kHz</b>: when the interface is fixed to it."
                    "<br>• <b>96 kHz</b> and higher: rarely needed for acoustic measurements.<br><br>"
                    "<b>Good to know</b><br>When you choose another input device, the rate chosen so far is kept if the new device offers it; otherwise 48 kHz is chosen when possible.")};
    // The delay of one buffer is its size divided by the sample rate. At 48 kHz, 64 samples last
    // 1.3 ms, the default 512 last 10.7 ms and 4096 last 85.3 ms. This is the trade the text
    // describes: a longer block gives the computer more time to deliver before a gap is heard.
    case 75:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Buffer size"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>How many samples the audio system passes to Orvane at a time: 64 to 4096 samples, 512 by default. Larger buffers are safer against dropouts. Smaller buffers react faster.<br><br>"
                    "<b>Which one to choose</b><br>For measuring, a short delay hardly matters, but a dropout spoils the measurement. <b>512 samples</b> suits most computers; choose a larger buffer when the sound has clicks or gaps.<br><br>"
                    "<b>Good to know</b><br>Some audio systems set the buffer size themselves; the list is then greyed out. With the manufacturer's driver, set it in <b>Driver settings…</b>.")};
    // An empty name is a valid entry that brings back the automatic one, so the text gives it as
    // the way to undo a typed name. Typed names wait for OK, unlike the reminder period of case
    // 125, which is stored at once.
    case 76:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Input name"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>Your own name for an input of the input device, for example \"FOH mic\" or \"Loop\". The name appears on the input cards, in the graphs, the meters and the logs.<br><br>"
                    "<b>How to use it</b><br>Double-click the <b>Name</b> cell of an input and type. Leave it empty to use the automatic name (\"In 1\", \"In 2\", …). Spaces at the start and the end are removed.<br><br>"
                    "<b>Good to know</b><br>Names are kept per device: another interface has its own names. Typed names are stored when you press <b>OK</b>.")};
    // The three uses named here are the vocabulary of later entries: cases 78, 82, 113, 126 and
    // 141 speak of inputs set to "Measurement mic", and cases 82, 141 and 143 of "Reference
    // signal". Renaming a use means editing those bodies as well. The phantom power warning is
    // there because the reference cable comes from an output, which has no use for 48 V.
    case 77:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Use of the input"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>What each input carries. Orvane analyses the inputs by their use.<br><br>"
                    "<b>The choices</b>"
                    "<br>• <b>Measurement mic</b>: a microphone; its signal is shown in the spectrum, the sound level and the transfer function."
                    "<br>• <b>Reference signal</b>: the test signal brought back from an output (or from the mixer) by a cable. The transfer function compares the microphone with it."
                    "<br>• <b>Not used</b>: the input is ignored.<br><br>"
                    "<b>Good to know</b><br>By default IN 1 is a measurement mic and IN 2 the reference signal. The spectrum and the sound level need only a measurement mic; the transfer function and the delay need a reference signal as well.<br><br>"
                    "<b>Common mistakes</b>"
                    "<br>• Switching on +48V (phantom power) for the reference input."
                    "<br>• Setting the reference input to \"Measurement mic\": the transfer function then has no reference.")};
    // Shape and level are kept apart: the microphone's response corrects the shape over frequency,
    // while the SPL calibration fixes the level. Changing the entry therefore leaves the level
    // alone, and a really different microphone needs a new calibration. Going from 10 to 12.5
    // mV/Pa, for example, raises the same sound by 20·log10(1.25), about 1.9 dB.
    case 78:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Microphone on this input"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The registered microphone that is plugged into this input. Orvane corrects the measurements of the input with the microphone's frequency response, and the SPL calibration can take its sensitivity.<br><br>"
                    "<b>How to use it</b><br>Choose the microphone from the list, or <b>None</b>. The list is available only for inputs whose use is <b>Measurement mic</b>. Register microphones first in <b>Measurement mic settings</b>.<br><br>"
                    "<b>Good to know</b><br>Changing the microphone keeps the input's SPL calibration. When you really plugged in another microphone, calibrate the input again.")};
    // The rules match those for input names in case 76, but the automatic pattern is "Out" with a
    // number instead of "In". The body is a separate translation unit, so a change to the shared
    // rules has to be made and translated in both places.
    case 79:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Output name"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>Your own name for an output of the output device, for example \"Main L/R\" or \"Loop\". The name is shown where you choose the outputs of the signal generator.<br><br>"
                    "<b>How to use it</b><br>Double-click the <b>Name</b> cell of an output and type. Leave it empty to use the automatic name (\"Out 1\", \"Out 2\", …). Names are kept per device and stored when you press <b>OK</b>.")};
    // Two commit rules meet in the wizard, and the body has to spell out both: the language takes
    // effect at once and survives Cancel, while the connections are written on finishing with the
    // box ticked. The seven steps are named in page order, so adding or moving a page means
    // changing the number and the list.
    case 80:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Setup wizard"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>A guide in seven steps from the cables to the first measurement: language, equipment, audio interface, connections (with a drawing), a check of the signals, the calibration of the microphone, and the next steps.<br><br>"
                    "<b>Good to know</b>"
                    "<br>• It is a guide: everything can also be set in <b>I/O setup</b> and changed there at any time."
                    "<br>• The connections are written into the I/O setup only when you finish with <b>Use these connections in the I/O setup</b> ticked. <b>Cancel</b> writes none of them."
                    "<br>• The language chosen on this page applies at once and stays, even after <b>Cancel</b>."
                    "<br>• You can run the wizard again at any time from the menu (<b>Setup wizard…</b>).")};
    // This is the wizard's counterpart of cases 72 and 73. Next depends on two conditions
    // together: the input device has inputs, and the pair of devices can be used together.
    // Choosing no output meets the second one. The default buffer size referred to here is the 512
    // samples of case 75.
    case 81:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Audio interface"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The choice of the audio interface: choose it as the <b>input device</b> and as the <b>output device</b>. The outputs send the test signal (pink noise or a sweep) to the sound system and to the reference cable.<br><br>"
                    "<b>How to use it</b><br>Connect the interface to the computer and switch it on, then choose it in both lists. Each entry shows the number of inputs or outputs. <b>Next</b> is enabled when the input device has inputs and the two devices can be used together.<br><br>"
                    "<b>Good to know</b>"
                    "<br>• Input and output must be the same device; otherwise a warning appears."
                    "<br>• For a measurement without the signal generator choose <b>(No output)</b>."
                    "<br>• The audio system, the sample rate and the buffer size keep their defaults here; change them later in <b>I/O setup</b>.")};
    // Example of the last rule: IN 1 is chosen for the microphone, IN 2 for the reference, IN 3
    // was the reference before and IN 4 is a measurement mic. After finishing, IN 1 is a
    // measurement mic, IN 2 is the one reference, IN 3 is "Not used" and IN 4 keeps its use.
    case 82:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Measurement mic input"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The input of the interface that the measurement microphone is plugged into (<b>Measurement mic is on:</b>). The drawing and the instructions below follow your choice.<br><br>"
                    "<b>How to use it</b><br>Choose the input, for example IN 1. On the interface, switch on <b>+48V</b> (phantom power) for this input and set it to <b>mic</b> (not line or instrument).<br><br>"
                    "<b>Good to know</b>"
                    "<br>• The list starts at the input that is already set to \"Measurement mic\", otherwise at IN 1."
                    "<br>• The microphone and the reference must be on different inputs; otherwise a red line explains it and <b>Next</b> stays disabled."
                    "<br>• When you finish the wizard with the connections applied, this input becomes a measurement mic in the I/O setup, and a chosen reference input becomes the only reference signal (any other reference input is set to \"Not used\"); other inputs keep their use.")};
    // The steps follow the dependencies: maker and model come first because the name is derived
    // from them (case 89), and Save comes last because the entry exists only in the form until
    // then. The wide plus sign and the two spaces after it belong to the quoted button label, so
    // keep them as they are.
    case 83:
        return {QCoreApplication::translate("zv::app::HelpTexts", "New microphone"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br><b>＋  New microphone</b> starts an empty form for a microphone that is not registered yet; its date is today.<br><br>"
                    "<b>How to use it</b>"
                    "<br>1. Enter the <b>Maker</b> and the <b>Model</b>; the <b>Name</b> follows them by itself."
                    "<br>2. Enter what the data sheet says (sensitivity, frequency range…)."
                    "<br>3. Give it a frequency response: read the maker's calibration file, trace the data sheet graph, or make it from the specifications."
                    "<br>4. Press <b>Save</b>.<br><br>"
                    "<b>Good to know</b><br>Until you save, the new microphone is only in the form; the list shows it as \"(new)\" or by its name. Leaving it unsaved asks whether to save it.")};
    // Two kinds of file are kept apart here. A .zvmic file carries a whole microphone and becomes
    // a stored entry at once, while a maker's file fills the response of the microphone in the
    // form and needs Save afterwards (case 98). Entries are not merged by name, which is why a
    // second import leaves a duplicate.
    case 84:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Import a microphone"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br><b>Import…</b> reads a microphone file (Orvane microphone, .zvmic), for example one exported on another computer, and adds it to the list as a new microphone, with its response, sensitivity and specifications.<br><br>"
                    "<b>Good to know</b>"
                    "<br>• The imported microphone is stored at once; it does not replace a microphone of the same name. Importing the same file twice gives two entries."
                    "<br>• Calibration files of the maker (.txt, .cal, .frd…) are read with <b>Read calibration file…</b> instead.")};
    // What is written is the saved state, not the form. That explains both the question about
    // unsaved changes and the rule that a new microphone must be saved first. Importing the file
    // again on the same computer adds a second entry, as case 84 says, instead of restoring the
    // first.
    case 85:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Export a microphone"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br><b>Export…</b> writes the chosen microphone to a microphone file (.zvmic): its name, sensitivity, specifications and frequency response. Use it as a backup, or to take the microphone to another computer (<b>Import…</b> there).<br><br>"
                    "<b>Good to know</b><br>The file holds the microphone as it was last saved. When the form has unsaved changes, Orvane asks first whether to save them. A new microphone can be exported once it has been saved.")};
    // Deleting goes further than choosing another microphone on an input: case 78 says that such a
    // change keeps the SPL calibration, whereas here the calibrations made with the microphone go
    // with it. The recommended export covers what case 85 lists, which does not include the input
    // assignments.
    case 86:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Delete a microphone"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Removes the chosen microphone from the list, after asking once.<br><br>"
                    "<b>Good to know</b><br>When inputs use the microphone, the question says on how many. The microphone is then taken off those inputs, and their sound pressure calibration made with it is removed too. It cannot be undone; export the microphone first if you may need it again.")};
    // The sentence about the derived name also stands in case 88. Since a whole body is the
    // translation source, the repeated sentence is not shared between them, and a change to the
    // rule has to be made and translated twice.
    case 87:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Maker"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The manufacturer of the microphone, as printed on it or in its data sheet.<br><br>"
                    "<b>Good to know</b><br>As long as you have not typed a name of your own, the <b>Name</b> is made from maker and model by itself.")};
    case 88:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Model"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The model of the microphone, as printed on it or in its data sheet.<br><br>"
                    "<b>Good to know</b><br>As long as you have not typed a name of your own, the <b>Name</b> is made from maker and model by itself. Saving needs at least a maker and model, or a name.")};
    // The name has a fixed fallback: a typed name wins, otherwise maker and model joined by a
    // space are used, and with all three empty saving is refused. Typing breaks the link to maker
    // and model, and clearing the field restores it, so an empty field means "automatic" and not
    // "no name".
    case 89:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Name"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The name of the microphone in every list of the program: here, in the I/O setup, on the input cards and in reports.<br><br>"
                    "<b>How to use it</b>"
                    "<br>• Leave it as it is: it follows maker and model (\"Maker Model\")."
                    "<br>• Type your own name, for example \"Mic A (SN 1234)\", when you have several microphones of one model. It then no longer follows maker and model; clear the field to make it follow again.<br><br>"
                    "<b>Good to know</b><br>A name left empty is saved as maker and model. With maker, model and name all empty, the microphone cannot be saved.")};
    // A calibration file describes one particular microphone, while a data sheet describes the
    // model. The serial number is the means of telling the two apart, and it guards against the
    // first mistake listed in case 98.
    case 90:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Serial number"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The serial number of this particular microphone.<br><br>"
                    "<b>Good to know</b><br>A maker's calibration file belongs to one microphone, identified by its serial number. Enter it, and check that the calibration file you read is the one of this serial number: two microphones of the same model differ.")};
    // Type and polar pattern (case 92) are kept as records and do not enter the measurement. The
    // text says so because the neighbouring fields of cases 93, 94 and 96 do shape a response. The
    // choices are listed by name, so a new one has to be added to this sentence as well.
    case 91:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Type"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The kind of microphone: <b>Not known</b>, <b>Measurement microphone</b>, <b>Condenser</b>, <b>Electret condenser</b>, <b>Dynamic</b> or <b>Other</b>.<br><br>"
                    "<b>Good to know</b><br>It is kept for your records and does not change the measurement. For measuring, a measurement microphone (omnidirectional, with a flat response) gives the most dependable results.")};
    // The warning about directional microphones is separate from the field itself: choosing
    // "Cardioid" corrects nothing. A response is valid for one angle and distance, and with a
    // directional microphone both change what it picks up, so a stored response cannot make up for
    // it.
    case 92:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Polar pattern"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>How the microphone picks up sound from different directions: <b>Not known</b>, <b>Omnidirectional</b>, <b>Cardioid</b>, <b>Supercardioid</b>, <b>Hypercardioid</b>, <b>Figure-8</b> or <b>Other</b>.<br><br>"
                    "<b>Good to know</b><br>It is kept for your records and does not change the measurement. Measurement microphones are omnidirectional. With a directional microphone the response depends on the angle and the distance to the source, so its readings are only a guide.")};
    // Example with the numbers used here and in case 94: for 50 – 15000 Hz ±3 dB the made curve is
    // at −3 dB at 50 Hz and at 15000 Hz, and flat in the middle. One end is sufficient, a rule
    // repeated in case 97 as the minimum the calculation needs.
    case 93:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Frequency range"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The frequency range stated in the data sheet, lower end – upper end in Hz, for example 50 – 15000 Hz.<br><br>"
                    "<b>How to use it</b><br>Enter both ends as the data sheet gives them. <b>Make the response from these specifications</b> uses them for the roll-off at the two ends: with the stated <b>Tolerance</b>, the made curve is down by that tolerance at these two frequencies. One end alone is enough when the data sheet gives only one.")};
    // An empty field stands for 3 dB, not for a missing value, so the response can be made without
    // it. The sign is ignored because the number is used as a drop at the ends of the range: 3 and
    // −3 both lower the curve there by 3 dB.
    case 94:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Tolerance"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The tolerance of the frequency range in the data sheet: the 3 of \"50 – 15000 Hz ±3 dB\". The sign does not matter.<br><br>"
                    "<b>Good to know</b><br>It decides how far the curve made by <b>Make the response from these specifications</b> falls at the ends of the range. Left empty, 3 dB is assumed, the most common value.")};
    // The conversion is 20·log10 of the value in volts: 12.5 mV/Pa is 0.0125 V, which gives
    // −38.06, rounded to −38.1 dBV/Pa. Values below 1 V/Pa come out negative, so a typed 56 can be
    // read as −56; taken as positive it would mean about 631 V per pascal.
    case 95:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Sensitivity"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>How much voltage the microphone gives at a sound pressure of 1 Pa (94 dB SPL), in <b>dBV/Pa</b> or <b>mV/Pa</b>, as the data sheet states it. Example: 12.5 mV/Pa is −38.1 dBV/Pa.<br><br>"
                    "<b>Good to know</b>"
                    "<br>• Switching the unit converts the value."
                    "<br>• In dBV/Pa the value is always negative; 56 is read as −56 dBV/Pa."
                    "<br>• The SPL calibration method <b>From the sensitivity</b> takes this value for the microphone of the input."
                    "<br>• Reading a calibration file fills it in when the file states a sensitivity and the field is empty.<br><br>"
                    "<b>Note</b><br>A data sheet states a typical value; a single microphone may differ by a few dB. A sound calibrator is more exact.")};
    // Unlike the tolerance of case 94, the sign counts here: +4 is a rise and −4 a dip. A bump an
    // octave and a half wide reaches about 0.75 octave to each side, so one centred on 5000 Hz
    // covers roughly 2970 to 8410 Hz.
    case 96:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Rise in the highs"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>A rise (or dip) in the high frequencies that the data sheet shows or states, as its height in dB and its centre frequency in Hz, for example +4 dB @ 5000 Hz. A dip is entered with a minus sign.<br><br>"
                    "<b>Good to know</b><br><b>Make the response from these specifications</b> adds it as a broad bump of about an octave and a half around that frequency. Leave it empty for a microphone that is flat in the highs.")};
    // Cases 93, 94 and 96 are the inputs of this calculation. One end of the range is required, a
    // missing tolerance counts as 3 dB, and a missing rise adds nothing. The result replaces a
    // present response after confirmation, but stays in the form until Save, so the stored
    // microphone is untouched up to then.
    case 97:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Make the response from these specifications"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Makes a rough frequency response from the numbers of the data sheet: flat in the middle, falling at the ends of the <b>Frequency range</b> by the <b>Tolerance</b>, with the <b>Rise in the highs</b> when it is given. <b>How it was made</b> becomes \"From the specifications (rough)\" and the date today.<br><br>"
                    "<b>When to use it</b><br>When neither a calibration file nor a graph of the response is available. It is better than no correction, but only a rough guide.<br><br>"
                    "<b>Good to know</b><br>At least one end of the frequency range is needed. A response that is already there is replaced only after you confirm. Press <b>Save</b> to keep the result.")};
    // The sign decides whether the correction helps or harms. If a file lists a correction of +2
    // dB at 10 kHz, the microphone reads 2 dB low there and its response is −2 dB. Taken as a
    // response without reversing, the +2 would be subtracted as well and the reading would end up
    // 4 dB low instead of right.
    case 98:
        // The sensitivity in the file fills an empty field and leaves a filled one alone, so a
        // value typed by hand wins. Case 95 states the same rule from the side of the field, and
        // the two have to stay in agreement.
        return {QCoreApplication::translate("zv::app::HelpTexts", "Read calibration file"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br><b>Read calibration file…</b> reads the calibration file that the maker supplies for this microphone (.txt, .cal, .frd, .csv, .mic): a frequency and a dB value on each line, sometimes a phase.<br><br>"
                    "<b>How to use it</b>"
                    "<br>1. Choose the file."
                    "<br>2. In the window <b>Calibration file</b>, check the columns <b>Frequency</b>, <b>Response (dB)</b> and <b>Phase</b>, and look at the curve."
                    "<br>3. When the file lists corrections to add instead of the response, tick <b>Values are corrections to add (reverse the sign)</b>."
                    "<br>4. Press <b>Use this file</b>, then <b>Save</b>.<br><br>"
                    "<b>Good to know</b><br><b>How it was made</b> becomes \"Maker calibration\", the source the file's name and the date the file's date. A sensitivity stated in the file is taken when the sensitivity field is empty.<br><br>"
                    "<b>Common mistakes</b>"
                    "<br>• The file of another microphone of the same model: check the serial number."
                    "<br>• A curve upside down (rising where the data sheet falls): the sign is reversed.")};
    // What the window hands back depends on what was done in it. With a picture the response is
    // marked as traced, and when nothing was changed the old response returns as it was, so
    // opening the window just to look does not thin out a finely spaced calibration. Cases 104,
    // 105 and 108 rely on the step names quoted here.
    case 99:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Trace the data sheet graph / edit"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br><b>Trace the data sheet graph / edit…</b> opens the window <b>Microphone response</b>. There you turn the response graph of the data sheet into points, or draw and correct the response by hand.<br><br>"
                    "<b>How to use it</b>"
                    "<br>1. <b>Open a picture of the data sheet…</b> (a screenshot of the graph is enough)."
                    "<br>2. <b>1  Line up the graph</b>: put the markers A and B on the printed grid."
                    "<br>3. <b>2  Trace</b>: <b>Trace automatically</b>, then correct with the mouse."
                    "<br>4. <b>Use this response</b>, then <b>Save</b>.<br><br>"
                    "<b>Good to know</b><br>With a picture, <b>How it was made</b> becomes \"Traced from the data sheet (guide)\", the source the picture's name and the date today. Without a picture you can still draw or correct the present response by hand. When nothing was changed, the response stays exactly as it was.")};
    // The date matters to the program for three origins: maker's, comparison and relative
    // calibration, the same three that case 125 names. With the period set to one year, a maker's
    // response dated 14 months ago brings the reminder, while a traced one of the same age does
    // not.
    case 100:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Date"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The date of the microphone's response: when it was calibrated or made.<br><br>"
                    "<b>Good to know</b><br>It is filled in by itself: the file's date when a calibration file is read, today when the response is made from the specifications, traced or measured by comparison. For a maker's, comparison or relative calibration it tells Orvane when to suggest calibrating again (<b>Suggest calibrating again</b>).")};
    // This is a free note, so a user may overwrite it without changing a result. The quoted
    // "Specifications" and the names of files, pictures and microphones are what cases 97, 98, 99
    // and 146 leave behind.
    case 101:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Source"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>Where the response came from, as a short note: the calibration file, the data sheet, \"Specifications\", or the microphone it was compared with.<br><br>"
                    "<b>Good to know</b><br>Orvane fills it in when it reads a file, traces a picture, makes the response from the specifications or saves a comparison. You may change it; it does not affect the measurement.")};
    // Save is the boundary for work in the form: the results of cases 97, 98, 99 and 112 stay
    // unsaved until it is pressed. Three actions described elsewhere do not wait for it: importing
    // a microphone (case 84), choosing the reminder period (case 125) and saving a comparison
    // result (case 146).
    case 102:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Save"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br><b>Save</b> stores the microphone shown in the form, with all its fields and its response. It is enabled while the form has unsaved changes.<br><br>"
                    "<b>Good to know</b>"
                    "<br>• Every input this microphone is assigned to then uses the saved response."
                    "<br>• When you choose another microphone or close the window with unsaved changes, Orvane asks whether to save them (<b>Save</b>, <b>Discard</b> or <b>Cancel</b>)."
                    "<br>• A microphone needs a maker and model, or a name.")};
    // Counting transparent parts as white gives a picture without a background a defined paper
    // colour, against which a dark printed line can be told apart. The format list is prose, so
    // support for another format has to be added here by hand.
    case 103:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Open a picture of the data sheet"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br><b>Open a picture of the data sheet…</b> loads a picture of the microphone's response graph (PNG, JPG, BMP or WEBP). A screenshot of the graph in the data sheet is enough.<br><br>"
                    "<b>Tip</b><br>Use a large, sharp picture of the graph. Transparent parts count as white paper. After opening, step <b>1  Line up the graph</b> follows.")};
    // Two crossings give two known values on each axis, just enough to fix its offset and scale.
    // With 20 Hz, −20 dB and 20 kHz, +20 dB the markers span three decades and 40 dB. Equal values
    // leave the scale undefined, hence the disabled tracing. Distance helps because a slip of one
    // pixel is 1 % of 100 pixels but 0.25 % of 400.
    case 104:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Markers A and B"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>Two markers that tell Orvane the scale of the picture: A (pink) at the lower left, B (teal) at the upper right of the printed grid.<br><br>"
                    "<b>How to use it</b>"
                    "<br>1. Drag A onto a grid crossing at the lower left, and B onto one at the upper right. A click moves the nearer marker to the pointer; a loupe helps to place it exactly."
                    "<br>2. Enter the frequency and the dB value printed at each crossing, often 20 Hz, −20 dB and 20 kHz, +20 dB.<br><br>"
                    "<b>Good to know</b><br>Any two grid crossings work, but far apart is more exact. When the markers are too close, or their values are equal, <b>Trace automatically</b> is disabled.")};
    // A click or a drag already moves a marker (case 104), so moving the picture is described for
    // the right or middle button. The tip follows from the role of the markers: they define the
    // scale of the traced curve, so an error in placing one carries over to the points read from
    // it.
    case 105:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Zoom and move the picture"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>How to use it</b><br>In step <b>1  Line up the graph</b>:"
                    "<br>• <b>Wheel</b>: zooms in and out at the pointer, up to 12 times. Zoomed all the way out, the picture is centred again."
                    "<br>• <b>Right button</b> (or middle button): drag to move the picture.<br><br>"
                    "<b>Tip</b><br>Zoom in on each grid crossing to place the markers exactly; a small error here shifts the whole traced curve.")};
    // The range from 20 Hz to 20 kHz is about ten octaves, so a spacing of 1/6 octave gives 10 × 6
    // + 1 = 61 points, the last one being the end point. By the same count 1/3 octave gives 31
    // points, 1/12 gives 121 and 1/24 gives 241.
    case 106:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Points"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>How densely the response is drawn: one point every <b>1/3</b>, <b>1/6</b>, <b>1/12</b> or <b>1/24 octave</b> from 20 Hz to 20 kHz. 1/6 octave (61 points) by default.<br><br>"
                    "<b>Which one to choose</b>"
                    "<br>• <b>1/6 octave</b>: suits most data sheet graphs."
                    "<br>• <b>1/12</b> or <b>1/24 octave</b>: for graphs with narrow peaks and dips."
                    "<br>• <b>1/3 octave</b>: easier to draw by hand.<br><br>"
                    "<b>Good to know</b><br>Changing it keeps the shape of the curve; the points are placed on the new grid.")};
    // The range limits the data and not just the view. A curve that falls to −25 dB stops at −20
    // with the default and needs ±30 dB. In the other direction, a smaller range spreads each
    // decibel over more of the graph, which makes drawing finer.
    case 107:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Range"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The level range of the editing graph: <b>±10 dB</b>, <b>±20 dB</b> (default) or <b>±30 dB</b>.<br><br>"
                    "<b>Which one to choose</b><br>The smallest range that holds the whole curve of the data sheet. Drawing and automatic tracing stay within this range, so a range that is too small cuts the curve off.")};
    case 108:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Picture"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>How strongly the lined-up picture shows behind the curve in step <b>2  Trace</b>: from 0 (hidden) to 100 (full).<br><br>"
                    "<b>Tip</b><br>Lower it to see the drawn curve clearly; raise it to compare the curve with the printed line.")};
    // Two controls act on the look of the picture: this filter and the strength of case 108.
    // Tracing reads the unfiltered picture, so raising this value will not cure a trace that
    // follows a grid line; correcting the points with the mouse will.
    case 109:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Hide faint marks"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>A filter for the display of the picture: the higher the value, the more faint marks (thin grid lines, small text) disappear, while the printed curve stays. A coloured curve keeps its colour; black lines show white on the dark background.<br><br>"
                    "<b>Good to know</b><br>It changes only how the picture is shown; <b>Trace automatically</b> always reads the picture as it is. Start at 40 and raise it when the grid hides the curve.")};
    // One constant is taken from the whole curve. A curve with +2.5 dB at 1 kHz and +4 dB at 5 kHz
    // becomes 0 and +1.5 dB, so the differences stay the same. The constant may be dropped because
    // the level comes from the SPL calibration and not from the response.
    case 110:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Set 1 kHz to 0 dB"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Shifts the whole curve up or down so that it is 0 dB at 1 kHz. The shape stays the same.<br><br>"
                    "<b>When to use it</b><br>When the data sheet graph is drawn around another level, or the curve was traced a little too high or too low. Microphone responses are normally given relative to 1 kHz; the level itself is the business of the SPL calibration.")};
    // Flattening counts as a change, so the "nothing was changed" rule of case 112 no longer
    // protects the old response: confirming hands over a line of zeros. Until then Cancel still
    // gets the old response back.
    case 111:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Make flat"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Sets every point of the curve to 0 dB, to start again from a flat line.<br><br>"
                    "<b>Good to know</b><br><b>Cancel</b> still leaves the microphone's response as it was; <b>Use this response</b> after <b>Make flat</b> gives a flat response.")};
    // There are three ways out. A changed curve is handed over with one point per grid frequency,
    // 61 of them at the default spacing, an unchanged one keeps its original points, and Cancel
    // passes nothing on. Even the first reaches just the form, which is why the reminder to press
    // Save comes first.
    case 112:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Use this response"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Closes the window and hands the curve to the microphone's form, one point per grid frequency from 20 Hz to 20 kHz.<br><br>"
                    "<b>Good to know</b>"
                    "<br>• Press <b>Save</b> in the microphone window afterwards to keep it."
                    "<br>• When you changed nothing, the microphone's response stays exactly as it was, with all its points."
                    "<br>• <b>Cancel</b> closes the window without any change.")};
    // The quoted "0 dBFS = 124.0 dB SPL" is an offset to add to a level in dBFS: −40 dBFS then
    // reads 84 dB SPL. It belongs to the interface and the input, so a microphone moved to another
    // input needs a calibration there. Restarting the readings keeps the previous input's sound
    // out of the average for the new one.
    case 113:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Input: which microphone to calibrate"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The input whose sound pressure calibration you set here. The list holds the inputs whose use is \"Measurement mic\". The field beside it shows the input's present calibration, for example \"0 dBFS = 124.0 dB SPL · Sound calibrator · date\", or \"Not calibrated yet\".<br><br>"
                    "<b>Good to know</b>"
                    "<br>• The calibration is kept per audio interface and per input. Each microphone input is calibrated on its own."
                    "<br>• The window works while the measurement runs (<b>▶ Measure</b>)."
                    "<br>• Choosing another input starts the level readings again from nothing.")};
    // Sound pressure level refers to 20 µPa, so 1 Pa is 20·log10(1 / 0.00002) = 93.98, called 94
    // dB, and 114 dB is ten times that pressure. Against room noise of 84 dB, a tone of 94 dB
    // reads about 0.4 dB too high, one of 114 dB less than 0.01 dB.
    case 114:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Calibrator level"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The sound pressure level that your sound calibrator produces, as printed on it: <b>94.0</b>, <b>114.0</b>, <b>104.0</b> or <b>124.0</b> dB SPL, or type another value (40 to 160 dB SPL).<br><br>"
                    "<b>Which one to choose</b>"
                    "<br>• <b>94 dB</b> (1 Pa): the most common calibrator level."
                    "<br>• <b>114 dB</b>: when the room is noisy; the louder tone stands out more clearly from the background.<br>Some calibrators can switch between two levels: enter the one that is switched on.")};
    // The stored offset is the calibrator level minus the measured level: 94.0 − (−30.0) = 124.0.
    // It holds for one gain setting. If the gain is raised by 10 dB later, the same tone arrives
    // at −20 dBFS and is shown as 104 dB SPL, hence the closing warning.
    case 115:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Calibrate to this level"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Compares the calibrator level with the level measured on the input over the last 2 seconds (unweighted) and stores the difference as the input's calibration. From then on every screen shows this input in dB SPL.<br><br>"
                    "<b>How to use it</b>"
                    "<br>1. Put the calibrator on the microphone and switch it on."
                    "<br>2. Wait for \"Steady: ready to calibrate.\""
                    "<br>3. Press <b>Calibrate to this level</b>.<br>Example: 94.0 dB SPL read as −30.0 dBFS gives 0 dBFS = 124.0 dB SPL.<br><br>"
                    "<b>Good to know</b><br>The button is enabled while the level lies between −80 and −1 dBFS. A new calibration replaces the previous one. Afterwards, do not change the input gain.")};
    // The steady condition lasts 3 seconds and the reading averages 2, so once "Steady" appears
    // the average lies wholly within the settled stretch and no longer holds the handling noise
    // from putting the calibrator on. The status lines are quoted word for word, and case 115
    // repeats the last one.
    case 116:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Level reading and status"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>How to read it</b><br>The large number is the unweighted level of the last 2 seconds in dBFS, and in dB SPL in brackets when the input is already calibrated. The line below says what to do:"
                    "<br>• <b>Too loud: lower the input gain</b>: the sound is close to clipping."
                    "<br>• <b>Very quiet</b>: is the calibrator on, and phantom power switched on if the microphone needs it?"
                    "<br>• <b>Waiting for a steady level…</b>: the level still moves."
                    "<br>• <b>Steady: ready to calibrate.</b>: the level stayed within 0.3 dB for 3 seconds.<br><br>"
                    "<b>Good to know</b><br>\"Press ▶ Measure first\" means that no sound arrives yet: start the measurement.")};
    // The sign rule is that of case 95. Worked out, 10 mV/Pa is 0.01 V and 20·log10(0.01) = −40,
    // while −38 dBV/Pa is about 12.6 mV/Pa. This value enters the calculation of case 120 decibel
    // for decibel, so an error here goes straight into the calibration.
    case 117:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Microphone sensitivity"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The sensitivity of the microphone from its data sheet, in <b>dBV/Pa</b> or <b>mV/Pa</b>. When the input has a registered microphone with a sensitivity, it is filled in by itself.<br><br>"
                    "<b>Good to know</b><br>In dBV/Pa a value typed without the minus sign is taken as negative (38 means −38 dBV/Pa). Example: 10 mV/Pa is −40 dBV/Pa.")};
    // The two units differ by 2.2 dB, since 0 dBu is 0.775 V and 0 dBV is 1 V; +4 dBu is therefore
    // 1.8 dBV. Choosing the wrong unit shifts the calibration by that amount.
    case 118:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Interface input level at 0 dBFS"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The electrical level that drives the input of the interface to full scale (0 dBFS), in <b>dBu</b> or <b>dBV</b>. The interface's manual usually lists it as the maximum input level of the mic input; \"+4\" dBu is filled in at first.<br><br>"
                    "<b>Good to know</b><br>The manual normally gives it for one gain setting (often the lowest). Enter the gain that you have added above that setting in <b>Input gain</b>.")};
    // Gain is counted from the setting for which the manual states its level, not from the end of
    // the knob's scale. If the manual gives the level at 10 dB and the knob stands at 40, enter
    // 30. Every decibel of gain lowers the sound level at 0 dBFS by one, so a setting misread by 3
    // dB puts the calibration 3 dB out.
    case 119:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Input gain"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The gain in dB set on the input of the interface, counted from the setting at which the <b>Interface input level at 0 dBFS</b> applies.<br><br>"
                    "<b>Good to know</b><br>Gain knobs are not exact, so the result is a guide, often within a few dB. For an exact calibration use a sound calibrator.")};
    // The example adds up as 94 dB SPL for 1 Pa, plus the interface level in dBV, minus the
    // sensitivity, minus the gain: 94 + 1.8 + 40 − 30 = 105.8. The three fields are the three
    // unknowns of that sum, so the button needs a number in each.
    case 120:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Use this value"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Stores the calculated result (\"0 dBFS = … dB SPL\") as the input's calibration, marked as calculated from the sensitivity (guide). It is enabled when all three fields hold numbers.<br><br>"
                    "<b>Good to know</b><br>Example: 10 mV/Pa (−40 dBV/Pa), +4 dBu and a gain of 30 dB give 0 dBFS = 105.8 dB SPL. The interface level and the gain are remembered for the next time.")};
    // The two readings are subtracted in case 123, so they must be the same kind of quantity.
    // A-weighting cuts the low frequencies and pink noise has plenty of them, so an A-weighted
    // meter value set against an unweighted level would store that difference as a calibration
    // error.
    case 121:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Weighting on the meter"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The frequency weighting that the sound level meter beside the microphone uses: <b>A</b> (default), <b>C</b> or <b>Z</b>. Orvane measures with the same weighting, so that both read the same kind of level.<br><br>"
                    "<b>Which one to choose</b><br>The one shown on the meter: dB(A) or LA → A, dB(C) → C, unweighted or flat → Z.")};
    // Pink noise fluctuates more than the tone of a calibrator, and the 3-second average, against
    // 2 seconds in case 115, gives it more time to even out. Meter and microphone have to share
    // one place because the level in a room changes from point to point.
    case 122:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Value on the meter"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The level that the sound level meter shows, in dB (20 to 160).<br><br>"
                    "<b>How to use it</b><br>Play steady pink noise from a loudspeaker, put the microphone and the meter at the same place, and type the value the meter shows once it has settled. Orvane compares it with its own level of the last 3 seconds.")};
    // The stored offset is the meter value minus the measured level: 85 dB on the meter against
    // −35 dBFS gives 0 dBFS = 120 dB SPL. An error of the meter passes into it unchanged. The
    // status here ends in "ready to match", not "ready to calibrate" as in case 116.
    case 123:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Match the meter"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Stores the difference between the meter's value and Orvane's level of the last 3 seconds (with the chosen weighting) as the input's calibration, marked as matched to a sound level meter (guide).<br><br>"
                    "<b>Good to know</b><br>Wait for \"Steady: ready to match.\" before pressing it. The result is only as good as the meter. When no sound comes in, nothing is stored.")};
    // This removes the level and leaves the microphone assigned to the input, together with its
    // response. Case 86 is the wider action: it takes away the microphone and the calibrations
    // made with it.
    case 124:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Remove calibration"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Removes the sound pressure calibration of the chosen input, after asking. Its levels are then shown in dBFS again.<br><br>"
                    "<b>Good to know</b><br>The microphone assigned to the input stays. The button is enabled only when the input is calibrated.")};
    // Two dates are watched, that of the SPL calibration and that of the response, and one of them
    // being too old is enough. With one year set, an SPL calibration two months old and a maker's
    // response of 13 months still bring the reminder. A response that was traced or made from
    // specifications is not among the origins named.
    case 125:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Suggest calibrating again"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>When Orvane reminds you that a calibration is old: <b>Never</b>, <b>After 6 months</b>, <b>After 1 year</b> (default) or <b>After 2 years</b>. It applies to all microphones and inputs.<br><br>"
                    "<b>Good to know</b>"
                    "<br>• The reminder appears on the input card of a measurement mic, and in the measurement conditions of reports, when its SPL calibration, or its response from a maker's, comparison or relative calibration, is older than this period."
                    "<br>• The choice is stored at once; it does not need <b>Save</b>.")};
    // The log takes in all measurement-mic inputs and three weightings, regardless of what the
    // meters show. That is what allows the weighting to be switched afterwards in case 131.
    // Measuring has to run first, so the steps begin with it. The length of a row comes from case
    // 126's companion setting in case 127.
    case 126:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Record (sound level log)"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br><b>●  Record</b> starts a sound level log of all measurement-mic inputs, whether or not a meter shows them. Every interval (<b>Log every</b>) becomes one row with the Leq, the Fast maximum and minimum and the peak in A, C and Z weighting, and whether the input was overloaded.<br><br>"
                    "<b>How to use it</b>"
                    "<br>1. Start the measurement (<b>▶ Measure</b>) with at least one input set to \"Measurement mic\"."
                    "<br>2. Press <b>●  Record</b>; the running time is shown beside it (\"Logging 0:00:05\")."
                    "<br>3. Press <b>■  Stop logging</b> to end and save the log. Look at it with <b>Logs…</b>.<br><br>"
                    "<b>Good to know</b><br>The log is saved every minute while it runs, so little is lost if the computer stops. It also ends, and is saved, when the inputs change or Orvane is closed.")};
    // The row length decides the size of a log. Eight hours give 28,800 rows at 1 s, 480 at 1 min
    // and 32 at 15 min. The length stays fixed during a log, so its rows can be compared with one
    // another.
    case 127:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Log every"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The length of one row of the sound level log: <b>1 s</b>, <b>10 s</b>, <b>1 min</b>, <b>5 min</b> or <b>15 min</b>. Each row holds the Leq, maximum, minimum and peak of that interval.<br><br>"
                    "<b>Which one to choose</b>"
                    "<br>• <b>1 s</b> or <b>10 s</b>: short sessions, a sound check, a single event."
                    "<br>• <b>1 min</b> to <b>15 min</b>: long logs, for example an evening or a night; the file and the lists stay short.<br><br>"
                    "<b>Good to know</b><br>It cannot be changed while a log runs; a new choice applies to the next log.")};
    // This entry describes the button, the next one the list in the window it opens, and both
    // carry the title "Logs". Same context and same source text mean one shared translation, so
    // the translated word has to suit both uses.
    case 128:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Logs"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br><b>Logs…</b> opens the window <b>Sound level logs</b> with every stored log: its values over the whole log, its level over time and every interval, with CSV export and a PDF report.<br><br>"
                    "<b>Good to know</b><br>While a log is running, it is saved first and shown as it is at that moment; logging goes on.")};
    // The list is described as fixed when the window opens: a log recorded meanwhile needs the
    // window to be opened again. A log already running at that moment is included, because case
    // 128 says it is saved first.
    case 129:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Logs"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The list of the stored sound level logs, newest first. Each entry shows the start (date and time) and the length of the log. Click one to show it on the right.<br><br>"
                    "<b>Good to know</b><br>Logs are kept in the program's data folder until you delete them. A log recorded while this window is open appears when you open the window again.")};
    case 130:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Delete a log"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Deletes the chosen log from the data folder, after asking once. It cannot be undone; export it first if you may need it.")};
    // Names with a weighting letter built in do not follow the choice. Switching to Z changes the
    // Leq and the Fast maximum and minimum, while LCpeak, LAF10, LAF50 and LAF90 stay. The CSV
    // file of case 135 is also independent of it, whereas the PDF report of case 136 uses it.
    case 131:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Weighting"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The frequency weighting of the values shown: <b>A</b>, <b>C</b> or <b>Z</b>. It applies to the Leq, the Fast maximum and the Fast minimum in both tables, in the graph and in the PDF report.<br><br>"
                    "<b>Which one to choose</b>"
                    "<br>• <b>A</b>: the usual choice for noise and for how loud a sound seems."
                    "<br>• <b>C</b>: includes the low frequencies, for example for music with much bass."
                    "<br>• <b>Z</b>: unweighted.<br><br>"
                    "<b>Good to know</b><br>The log holds all three weightings, so you can switch at any time. LCpeak is always C-weighted, and LAF10, LAF50 and LAF90 are always A-weighted.")};
    // The numbers of the percentile levels are shares of time: in a log of 600 seconds LAF10 is
    // exceeded for 60 seconds in total and LAF90 for 540. LAF10 can therefore not lie below LAF50,
    // nor LAF50 below LAF90.
    case 132:
        // The percent sign in this body is literal. translate() replaces %n only when a count is
        // passed, and none is, so the text comes through unchanged. If the result is ever given to
        // arg(), check for a percent sign followed by a digit.
        return {QCoreApplication::translate("zv::app::HelpTexts", "Whole log"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>How to read it</b><br>One row per input, with the values over the whole log:"
                    "<br>• <b>LAeq</b> (or LCeq, LZeq): the average level."
                    "<br>• <b>LAFmax</b> / <b>LAFmin</b>: the highest and the lowest Fast level."
                    "<br>• <b>LCpeak</b>: the highest instantaneous value."
                    "<br>• <b>LAF10</b>, <b>LAF50</b>, <b>LAF90</b>: the level exceeded 10, 50 and 90 % of the time. LAF10 tells the loud moments, LAF90 the background noise."
                    "<br>• <b>Overload</b>: \"Yes\" when the input was overloaded at some time.<br><br>"
                    "<b>Good to know</b><br>Levels are in dB SPL for calibrated inputs, in dBFS for inputs that were not calibrated.")};
    // Leq averages energy, so a short event lifts it less than it lifts the maximum. In a
    // one-minute row with 1 second at 90 dB and 59 seconds at 60 dB, the Leq is about 72.5 dB
    // while the Fast maximum is near 90, a gap of over 17 dB between the two lines.
    case 133:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Level over time"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>How to read it</b><br>The level of the log from start to end, with the clock time along the bottom. Each input has its own colour:"
                    "<br>• the <b>bold line</b> is the Leq of each row (interval);"
                    "<br>• the <b>faint line</b> above it is the Fast maximum of each row.<br><br>"
                    "<b>Tip</b><br>A faint line far above the bold one marks short loud events; both close together mean a steady sound.")};
    // The units stand in the column heads because one log can hold calibrated and uncalibrated
    // inputs side by side, so a single unit for the table would be wrong. LCpeak is left out of
    // the sentence on weighting, in line with case 131.
    case 134:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Every interval"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>How to read it</b><br>One line per logged interval, with its start time and, for every input, the Leq, the Fast maximum, the Fast minimum and the LCpeak of that interval. \"Overload\" marks an interval in which the input was overloaded.<br><br>"
                    "<b>Good to know</b><br>The weighting chosen above applies to the Leq, maximum and minimum. Units are given in the column heads (dB SPL or dBFS).")};
    // The export ignores the weighting chosen on screen: four level values in three weightings
    // make 12 numbers per input and row, so two inputs give 24. Where the comma is the decimal
    // sign, a value such as 61.5 may not be read as a number, which is why the import settings are
    // mentioned.
    case 135:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Export CSV"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br><b>Export CSV…</b> saves the chosen log as a CSV file for spreadsheets: a few lines about the log and its inputs, a header line, then one line per interval with the Leq, Fast maximum, Fast minimum and peak of every input in Z, A and C weighting, and an overload column (1 or 0).<br><br>"
                    "<b>Good to know</b><br>Levels are in dB SPL for calibrated inputs, in dBFS otherwise. Numbers use a decimal point and fields are separated by commas; a spreadsheet set up for decimal commas may need these import settings.")};
    // Merging keeps the row-by-row pages readable: two hours at 1 s are 7200 rows, which become
    // 120 rows of 1 min. Unlike the CSV export, the report uses the chosen weighting, so pick that
    // before saving. To keep the full detail, use case 135.
    case 136:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Save report (PDF)"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br><b>Save report (PDF)…</b> saves a printable A4 \"Sound level report\" of the chosen log:"
                    "<br>• the first page with start, end, length, interval, the inputs, the whole-log values and the level over time;"
                    "<br>• then pages with the levels row by row, merged to a longer row length when the log is long (for example 1 min rows for a 2-hour log at 1 s), so the list stays short.<br><br>"
                    "<b>Good to know</b><br>The report uses the weighting chosen in this window.")};
    // A comparison can give a true response because the reference's own response is included. If
    // the microphone reads 1.0 dB above the reference at 10 kHz and the reference is at +0.5 dB
    // there, its response is +1.5 dB. Setting 1 kHz to 0 dB then removes the difference in
    // sensitivity, which the SPL calibration handles.
    case 137:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Method"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>How the response of a microphone is found by comparison with another one.<br><br>"
                    "<b>The choices</b>"
                    "<br>• <b>Comparison (calibrated reference mic)</b>: the reference has a response from the maker's calibration file or an earlier comparison. The result is the true response of the microphone to calibrate."
                    "<br>• <b>Relative (match to one of my mics)</b>: any of your microphones is the reference. The result makes the microphone read like that one, for example so that several microphones of a system agree.<br><br>"
                    "<b>Good to know</b><br>Only the shape is found: the result is 0 dB at 1 kHz. The level is set by the SPL calibration.")};
    // The list is filtered under Comparison because errors in the reference pass into the result;
    // a traced or rough response would spoil it. An empty list is therefore a normal state with
    // its own advice. A microphone calibrated by comparison qualifies too, so errors can add up
    // along such a chain.
    case 138:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Reference mic"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The microphone the other one is compared with.<br><br>"
                    "<b>Good to know</b>"
                    "<br>• With <b>Comparison</b> the list offers only microphones whose response comes from a maker's calibration file or a comparison calibration; their response is taken into account. When the list is empty, register such a microphone or choose <b>Relative</b>."
                    "<br>• With <b>Relative</b> every registered microphone can be the reference.")};
    // The two must differ because a microphone compared with itself shows no difference and says
    // nothing about its response. It has to be registered beforehand, since the result is stored
    // in its entry (case 146).
    case 139:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Mic to calibrate"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The microphone whose response is measured here and saved with <b>Save to the mic to calibrate</b>.<br><br>"
                    "<b>Good to know</b><br>It must be another microphone than the reference; otherwise \"Choose two different microphones.\" appears and measuring is not possible. Register it first in <b>Measurement mic settings</b>.")};
    // With one input, both microphones pass through the same preamplifier, so its response cancels
    // in the comparison; with two inputs, differences between them stay in the result. The price
    // is time, since the sound must remain the same between the two measurements. Old measurements
    // are dropped on a change because they were taken under other conditions.
    case 140:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Arrangement"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>How the two microphones are measured.<br><br>"
                    "<b>The choices</b>"
                    "<br>• <b>One after the other, same input</b>: put the reference in the stand and measure it, then put the other microphone in exactly the same place. One input is enough, and both see the same sound."
                    "<br>• <b>Side by side, two inputs</b>: both microphones close together, on two inputs, measured at the same time. Faster, but the two places differ a little.<br><br>"
                    "<b>Good to know</b><br>Changing the arrangement forgets the measurements made so far.")};
    // The lists are a snapshot taken when the window opens. Setting the inputs afterwards does not
    // fill them, so the order in the last sentence matters: set the uses, start measuring, close
    // the window and open it again.
    case 141:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Input"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>The input the microphone is plugged into. With <b>One after the other</b> both microphones use the same input; with <b>Side by side</b> you choose the <b>Input of the reference</b> and the <b>Input of the mic to calibrate</b>, which must differ.<br><br>"
                    "<b>Good to know</b><br>The lists hold the inputs that were set to \"Measurement mic\" when the window was opened during a measurement. When they are empty, set the inputs in the I/O setup (one \"Measurement mic\", one \"Reference signal\"), press <b>▶ Measure</b>, then close this window and open it again.")};
    // The three limits follow one pattern, 1.5 divided by the window length: 1.5 / 0.003 s = 500
    // Hz, 1.5 / 0.005 s = 300 Hz and 1.5 / 0.010 s = 150 Hz. On the other side, sound travels
    // about 1.7 m in 5 ms, so reflections must take a path longer by that much to fall outside the
    // default window.
    case 142:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Time window"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What is it?</b><br>Leaves out the sound reflected by the room, so that only the direct sound of the loudspeaker is compared: <b>None</b>, <b>3 ms</b>, <b>5 ms</b> (default) or <b>10 ms</b>.<br><br>"
                    "<b>Good to know</b>"
                    "<br>• A window cannot separate the room at low frequencies: below about 500 Hz (3 ms), 300 Hz (5 ms) or 150 Hz (10 ms) the result includes the room and is less exact."
                    "<br>• A longer window needs more room around the microphones before the first reflection arrives."
                    "<br>• It can be changed at any time: the result is computed again from the same measurements.")};
    // The transfer function has to run because the comparison needs a reference signal besides the
    // microphone. Three measurements of each microphone at 5 seconds come to about 30 seconds one
    // after the other and 15 side by side, without the handling. Moving the microphone between
    // presses turns errors of placement into visible spread and lets the average reduce them.
    case 143:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Measure"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Each press adds one measurement: <b>Measure the reference mic</b> and <b>Measure the mic to calibrate</b> (one after the other), or <b>Measure both</b> (side by side). A measurement takes about 5 seconds; keep quiet and do not move the microphones.<br><br>"
                    "<b>How to use it</b>"
                    "<br>1. Set one input to \"Reference signal\" (I/O setup), press <b>▶ Measure</b> and play pink noise: the transfer function must run."
                    "<br>2. Place the loudspeaker about 1–2 m from the microphones, away from walls."
                    "<br>3. Measure each microphone at least 3 times, moving it out and back in between; the result is the average.")};
    // The dividing line is what a setting affects. Method, microphone, arrangement and input
    // decide what was measured, so old measurements no longer fit; the time window is applied when
    // the result is computed, so they can be used again. Case 142 makes the same promise.
    case 144:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Start again"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Forgets all measurements of both microphones and clears the result, to begin anew.<br><br>"
                    "<b>Good to know</b><br>Changing the method, a microphone, the arrangement or an input does the same by itself. A change of the time window keeps the measurements.")};
    // The spread needs at least two measurements, so a single one is drawn without the faint
    // lines. The warning about fewer than three matches the advice in case 143, and the
    // low-frequency limit is that of case 142, about 300 Hz with the default window. Change these
    // numbers together.
    case 145:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Result"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>How to read it</b><br>The response of the microphone to calibrate, 0 dB at 1 kHz, from 20 Hz to 20 kHz. With more than one measurement, two faint lines show the spread of the measurements around it.<br><br>"
                    "<b>Good to know</b><br>The lines below the graph point out what may make the result less dependable:"
                    "<br>• measurements that differ by more than 1 dB: place the microphones exactly the same way and measure again;"
                    "<br>• low coherence: play the pink noise louder or make the room quieter;"
                    "<br>• fewer than 3 measurements of a microphone;"
                    "<br>• the low frequencies below the limit of the time window.")};
    // This result bypasses the form and its Save button (case 102), so the question before
    // replacing a maker's response is the one chance to stop. A microphone saved as "Comparison
    // calibration" can then serve as the reference in case 138 under Comparison; one saved as
    // "Relative calibration" cannot. Either kind falls under the reminder of case 125.
    case 146:
        return {QCoreApplication::translate("zv::app::HelpTexts", "Save to the mic to calibrate"),
                QCoreApplication::translate("zv::app::HelpTexts",
                    "<b>What does it do?</b><br>Stores the result as the response of the microphone to calibrate, at once: \"How it was made\" becomes \"Comparison calibration\" or \"Relative calibration\", the date today, and the source \"Compared with …\" or \"Matched to …\" with the reference's name.<br><br>"
                    "<b>Good to know</b>"
                    "<br>• It is used for every input this microphone is assigned to."
                    "<br>• When the microphone has a response from the maker's calibration file, Orvane asks before replacing it.")};
    // Reached by keys outside 70 to 146, such as 69 or 147. A new entry needs its own case above;
    // without one its key ends up here without a warning.
    default:
        // The empty braces value-initialise the HelpText, so no translation takes place and the
        // caller gets a valid object without a title or body from this function.
        return {};
    }
}

} // namespace zv::app::helptexts
