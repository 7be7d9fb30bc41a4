/*
 * Builds the four wizard pages numbered 1 to 4: language, equipment, audio interface and cable
 * connections. Each constructor creates its widgets and ends with retranslate(), which fills in
 * the texts and so needs the labels to exist already. The connections page depends on the device
 * page: initializePage() reads the chosen devices and channel counts from that page's picker and
 * fills four combo boxes. After that, updateTexts() turns each change of a box into a new drawing,
 * new instructions and a completeChanged() signal, on which the wizard asks isComplete() again.
 */
#include "app/graphs/help_button.h"
#include "app/setup/audio_settings.h"
#include "app/setup/device_picker.h"
#include "app/shell/language.h"
#include "app/wizard/first_run_wizard.h"
#include "app/wizard/guide_pages.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace zv::app {

namespace {

// Selects the item whose user data equals value, or the first item when there is none. In the two
// reference boxes the first item carries -1, so an unknown channel ends as "None" there.
void selectData(QComboBox* box, int value)
{
    const int index = box->findData(value);
    box->setCurrentIndex(index >= 0 ? index : 0);
}

// The text goes in as markup, without escaping. The two-argument arg() fills both places in one
// pass, so a "%1" inside text would stay as it is.
QString red(const QString& text)
{
    return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(QStringLiteral("#ff5c6c"), text);
}

} // namespace

// A null language is allowed: no button starts checked and a click then changes nothing.
LanguagePage::LanguagePage(Language* language, QWidget* parent) : GuidePage(parent), language(language)
{
    auto* layout = new QVBoxLayout(this);
    text = FirstRunWizard::richLabel(this);
    layout->addLayout(FirstRunWizard::titleRow(text, new HelpButton(80, this)));
    layout->addSpacing(12);
    group = new QButtonGroup(this);
    group->setExclusive(true);
    for (const auto& [code, name] : Language::available()) {
        auto* button = new QRadioButton(name, this);
        // The code travels with the button as a dynamic property, so the click handler needs to
        // capture only the button.
        button->setProperty("code", code);
        button->setChecked(language && code == language->code());
        QFont font = button->font();
        // Relative to the inherited size: a 10 pt font becomes 12 pt.
        font.setPointSizeF(font.pointSizeF() * 1.2);
        button->setFont(font);
        group->addButton(button);
        layout->addWidget(button);
        // clicked comes from the user's action and not from setChecked(), so marking the current
        // language above never sets it again.
        connect(button, &QRadioButton::clicked, this, [this, button] {
            // The explicit this-> reaches the member; the plain name would mean the constructor's
            // parameter, which the lambda does not capture.
            if (this->language)
                this->language->setLanguage(button->property("code").toString());
        });
    }
    layout->addStretch();
    retranslate();
}

// The radio buttons are left alone, because their names come from Language::available() and not
// from tr().
void LanguagePage::retranslate()
{
    setHeading(tr("Welcome to Orvane"), 1, tr("Language"));
    text->setText(tr("This wizard shows, step by step, how to get ready for a measurement: which cable goes where, how "
                     "to check that the signals arrive, and how to calibrate the microphone.<br><br>It is a guide: "
                     "everything can also be set directly in <b>I/O setup</b>, and changed there at any time. At the "
                     "end you choose whether the connections shown here are used.<br><br>First, choose the language. "
                     "You can change it later in Settings."));
}

NeedsPage::NeedsPage(QWidget* parent) : GuidePage(parent)
{
    auto* layout = new QVBoxLayout(this);
    text = FirstRunWizard::richLabel(this);
    layout->addLayout(FirstRunWizard::titleRow(text, new HelpButton(195, this)));
    layout->addStretch();
    retranslate();
}

void NeedsPage::retranslate()
{
    setHeading(tr("What you need"), 2, tr("Equipment"));
    text->setText(tr(
        "<b>1. An audio interface</b> with at least two inputs and two outputs, connected to this computer by USB "
        "(install its driver first, if the maker offers one).<br><br><b>2. A measurement microphone</b> (an "
        "omnidirectional microphone made for measuring) and a microphone cable (XLR). Most measurement microphones "
        "need <b>phantom power (+48V)</b> from the interface.<br><br><b>3. A short cable for the reference</b>: from "
        "an output of the interface back to one of its inputs (for example TRS–TRS or XLR). It lets Orvane compare "
        "what it sends with what the microphone hears.<br><br><b>4. A cable to the sound system</b>: from another "
        "output of the interface to the mixer (a line input) or to the loudspeaker's amplifier.<br><br>Only want to "
        "read levels (spectrum, sound level)? Then 1 and 2 are enough."));
}

DevicePage::DevicePage(QWidget* parent) : GuidePage(parent)
{
    auto* layout = new QVBoxLayout(this);
    text = FirstRunWizard::richLabel(this);
    layout->addLayout(FirstRunWizard::titleRow(text, new HelpButton(81, this)));
    layout->addSpacing(12);
    picker_ = new DevicePicker(false, this);
    // Set before the signal is connected, so the preselection does not announce a change while the
    // page is still being built.
    picker_->setSelection(DevicePicker::defaultSelection());
    layout->addWidget(picker_);
    layout->addStretch();
    // QWizard re-evaluates the Next button only on completeChanged, so without this a new device
    // choice would leave the button in its old state.
    connect(picker_, &DevicePicker::changed, this, &QWizardPage::completeChanged);
    retranslate();
}

// One input channel is the minimum, since a microphone alone allows level measurements.
// ConnectPage handles the case of no outputs.
bool DevicePage::isComplete() const
{
    return picker_->inputChannelCount() > 0 && picker_->devicesCompatible();
}

void DevicePage::retranslate()
{
    setHeading(tr("Choose your audio interface"), 3, tr("Audio interface"));
    text->setText(tr("Connect the audio interface to this computer and switch it on, then choose it here, as the "
                     "<b>input device</b> and as the <b>output device</b>.<br>The outputs send the test signal (pink "
                     "noise or a sweep) to the sound system and to the reference cable."));
}

// The boxes stay empty until initializePage(), so the retranslate() at the end sets only the
// heading and captions here. The device page is kept as a plain pointer and must still exist when
// this page is entered.
ConnectPage::ConnectPage(DevicePage* devicePage, QWidget* parent) : GuidePage(parent), devicePage(devicePage)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(content);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(3, 1);
    // Pointers to the member pointers let one loop create all four boxes. The arrays and captions
    // share the row order microphone, reference input, system output, reference output;
    // retranslate() relies on it for the captions.
    QComboBox** boxes[4] = {&micBox, &referenceBox, &systemBox, &referenceOutBox};
    const char* names[4] = {"micBox", "referenceBox", "systemBox", "referenceOutBox"};
    const int helpKeys[4] = {82, 196, 197, 197};
    for (int row = 0; row < 4; ++row) {
        captions[row] = new QLabel(content);
        *boxes[row] = new QComboBox(content);
        (*boxes[row])->setObjectName(QLatin1String(names[row]));
        (*boxes[row])->setMinimumWidth(200);
        grid->addWidget(captions[row], row, 0);
        grid->addWidget(*boxes[row], row, 1);
        grid->addWidget(new HelpButton(helpKeys[row], content), row, 2);
        // This also fires while the boxes are being filled by code, which is why updateTexts()
        // checks the filling flag first.
        connect(*boxes[row], &QComboBox::currentIndexChanged, this, &ConnectPage::updateTexts);
    }
    layout->addLayout(grid);
    drawing_ = new ConnectionDrawing(content);
    layout->addWidget(drawing_);
    instructions = FirstRunWizard::richLabel(content);
    instructions->setObjectName("instructions");
    layout->addWidget(instructions);
    layout->addStretch();
    retranslate();
}

// QWizard calls this when the page is reached with Next, so a device changed after going back is
// taken up. The boxes are rebuilt from the defaults and stored roles, which replaces choices made
// here earlier.
void ConnectPage::initializePage()
{
    const DevicePicker* picker = devicePage->picker();
    const AudioSettings selection = picker->selection();
    inputCount = picker->inputChannelCount();
    outputCount = selection.outputDevice.isEmpty() ? 0 : picker->outputChannelCount();

    const QList<InputChannelSettings> stored = AudioSettings::loadInputs(selection.inputDevice, inputCount);
    // Without a stored role the reference is the second input (index 1), or none on a one-input
    // device. The loop runs to the end, so the last stored reference wins: with roles on inputs 1
    // and 3, it is 3.
    int defaultReference = inputCount < 2 ? -1 : 1;
    for (int i = 0; i < stored.size(); ++i)
        if (stored[i].role == RoleReference)
            defaultReference = i;
    // Here the first stored measurement microphone wins, because of the break; index 0 is used
    // when none is stored.
    int defaultMic = 0;
    for (int i = 0; i < stored.size(); ++i)
        if (stored[i].role == RoleMeasurementMic) {
            defaultMic = i;
            break;
        }

    // Clearing and adding items changes the current index. The flag holds updateTexts() back until
    // all four boxes are consistent.
    filling = true;
    for (QComboBox* box : {micBox, referenceBox, systemBox, referenceOutBox})
        box->clear();
    // Item data is the zero-based channel and the label is one-based, so "IN 3" carries 2. The
    // value -1 stands for no connection.
    referenceBox->addItem(tr("None (spectrum and sound level only)"), -1);
    for (int i = 0; i < inputCount; ++i) {
        micBox->addItem(tr("IN %1").arg(i + 1), i);
        referenceBox->addItem(tr("IN %1").arg(i + 1), i);
    }
    referenceOutBox->addItem(tr("None"), -1);
    for (int o = 0; o < outputCount; ++o) {
        systemBox->addItem(tr("OUT %1").arg(o + 1), o);
        referenceOutBox->addItem(tr("OUT %1").arg(o + 1), o);
    }
    selectData(micBox, defaultMic);
    // If both defaults fall on one input, the reference starts as "None" instead of a pair that
    // isComplete() rejects. Example: a reference stored on input 0 and no stored microphone give 0
    // and 0, so -1 is selected.
    selectData(referenceBox, defaultReference == defaultMic ? -1 : defaultReference);
    systemBox->setCurrentIndex(0);
    // With two or more outputs the system starts on OUT 1 and the reference cable on OUT 2. A
    // single output goes to the system.
    selectData(referenceOutBox, outputCount < 2 ? -1 : 1);
    systemBox->setEnabled(outputCount > 0);
    referenceOutBox->setEnabled(outputCount > 1);
    filling = false;
    updateTexts();
}

// Returns the zero-based channel, or -1 while the box is empty. Without the count check, empty
// data would convert to 0 and look like IN 1.
int ConnectPage::micInput() const
{
    return micBox->count() > 0 ? micBox->currentData().toInt() : -1;
}

int ConnectPage::referenceInput() const
{
    return referenceBox->count() > 0 ? referenceBox->currentData().toInt() : -1;
}

int ConnectPage::systemOutput() const
{
    return systemBox->count() > 0 ? systemBox->currentData().toInt() : -1;
}

// Without a reference input the result is -1 even if the box still holds an output, so that
// leftover choice can neither be drawn nor block the page.
int ConnectPage::referenceOutput() const
{
    if (referenceInput() < 0 || referenceOutBox->count() == 0)
        return -1;
    return referenceOutBox->currentData().toInt();
}

void ConnectPage::updateTexts()
{
    if (filling)
        return;
    const int m = micInput();
    const int r = referenceInput();
    const int s = systemOutput();
    const int q = referenceOutput();
    referenceOutBox->setEnabled(outputCount >= 2 && r >= 0);

    // The drawing gets at most 8 channels a side and at least one input: an 18-in, 20-out
    // interface is passed as 8 and 8.
    drawing_->inputs = std::clamp(inputCount, 1, 8);
    drawing_->outputs = std::clamp(outputCount, 0, 8);
    drawing_->micInput = m;
    drawing_->referenceInput = r;
    drawing_->systemOutput = s;
    drawing_->referenceOutput = q;
    drawing_->update();

    QStringList lines;
    lines << tr("<b>1.</b> Connect the measurement microphone to <b>IN %1</b> with the microphone cable. Switch on "
                "<b>+48V</b> (phantom power) for this input, and set the input to <b>mic</b> (not line or "
                "instrument).")
                 .arg(m + 1);
    if (s >= 0)
        lines << tr("<b>2.</b> Connect <b>OUT %1</b> to a line input of the mixer (or to the amplifier of the "
                    "loudspeaker). Keep the mixer channel or the amplifier <b>turned down</b> for now.")
                     .arg(s + 1);
    // Three cases: no reference at all, a reference fed from elsewhere because no output is chosen
    // for it, and a direct cable. With r = 1 and q = 1 the last one reads OUT 2 to IN 2.
    if (r < 0)
        lines << tr("<b>3.</b> No reference: the spectrum and the sound level work; the transfer function and the "
                    "delay need a reference.");
    else if (q < 0)
        lines << tr("<b>3.</b> Bring the signal that goes to the sound system back into <b>IN %1</b> (for example "
                    "from a spare output of the mixer). <b>Do not</b> switch on +48V for IN %1.")
                     .arg(r + 1);
    else
        lines << tr("<b>3.</b> Connect <b>OUT %1</b> to <b>IN %2</b> with the short cable: this is the reference. "
                    "<b>Do not</b> switch on +48V for IN %2, and set it to <b>line</b> if the interface asks.")
                     .arg(q + 1)
                     .arg(r + 1);
    lines << tr("The test signal goes out of both outputs together: the same signal reaches the sound system and, "
                "through the short cable, the reference input.");
    // The two red warnings mirror the conditions under which isComplete() returns false, so the
    // user can see why Next is disabled. Keep both places in step.
    if (m >= 0 && r == m)
        lines << red(tr("The microphone and the reference must be on different inputs."));
    if (s >= 0 && s == q)
        lines << red(tr("Use two different outputs: one to the system, one for the reference cable."));
    if (outputCount == 0)
        lines << tr("No output device is chosen: go back to choose one, or measure only the spectrum and the sound "
                    "level.");
    instructions->setText(lines.join(QStringLiteral("<br><br>")));
    emit completeChanged();
}

// Having no system output is accepted, because levels can be measured without one. With an output
// chosen, a reference output of -1 always differs from it, so "None" passes too.
bool ConnectPage::isComplete() const
{
    const int m = micInput();
    const int r = referenceInput();
    if (m >= 0 && m == r)
        return false;
    const int s = systemOutput();
    if (s < 0)
        return true;
    return s != referenceOutput();
}

void ConnectPage::retranslate()
{
    setHeading(tr("Connect the cables"), 4, tr("Connections"));
    captions[0]->setText(tr("Measurement mic is on:"));
    captions[1]->setText(tr("Reference cable arrives on:"));
    captions[2]->setText(tr("To the mixer or amplifier from:"));
    captions[3]->setText(tr("Reference cable leaves from:"));
    // Before the first fill there are no items to rename, and item 0 of the reference boxes does
    // not exist yet.
    if (filling || micBox->count() == 0)
        return;
    // The box items are texts of this page too.
    filling = true;
    referenceBox->setItemText(0, tr("None (spectrum and sound level only)"));
    referenceOutBox->setItemText(0, tr("None"));
    for (int i = 0; i < micBox->count(); ++i)
        micBox->setItemText(i, tr("IN %1").arg(micBox->itemData(i).toInt() + 1));
    // Starts at 1 because item 0 is "None". Renaming in place keeps the selection and the item
    // data, from which the number is rebuilt.
    for (int i = 1; i < referenceBox->count(); ++i)
        referenceBox->setItemText(i, tr("IN %1").arg(referenceBox->itemData(i).toInt() + 1));
    for (int i = 0; i < systemBox->count(); ++i)
        systemBox->setItemText(i, tr("OUT %1").arg(systemBox->itemData(i).toInt() + 1));
    for (int i = 1; i < referenceOutBox->count(); ++i)
        referenceOutBox->setItemText(i, tr("OUT %1").arg(referenceOutBox->itemData(i).toInt() + 1));
    filling = false;
    // Rebuilds the instructions, which are composed from translated pieces, for the current
    // selection.
    updateTexts();
}

} // namespace zv::app
