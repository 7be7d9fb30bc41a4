/*
 * Runs the last two steps: choosing the microphone's correction profile, then summing up the
 * connections and asking whether to use them. The pages only hold these choices; after an accepted
 * run FirstRunWizard::applyConnections reads useConnections and chosenMicId and does the storing.
 * Both pages ask ConnectPage for the current channels on entry, so a change made after going back
 * is picked up.
 */
#include "app/graphs/help_button.h"
#include "app/mics/mic_dialog.h"
#include "app/mics/mic_library.h"
#include "app/setup/audio_settings.h"
#include "app/setup/device_picker.h"
#include "app/shell/theme.h"
#include "app/wizard/first_run_wizard.h"
#include "app/wizard/guide_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv::app {

// The microphone list stays empty until initializePage, because the device and input it depends on
// are not chosen yet at construction.
CalibrationPage::CalibrationPage(MicLibrary* mics, DevicePage* devicePage, ConnectPage* connectPage, QWidget* parent)
    : GuidePage(parent), mics(mics), devicePage(devicePage), connectPage(connectPage)
{
    auto* layout = new QVBoxLayout(this);
    responseText = FirstRunWizard::richLabel(this);
    layout->addWidget(responseText);
    auto* row = new QHBoxLayout;
    caption = new QLabel(this);
    micBox = new QComboBox(this);
    micBox->setObjectName("micChoice");
    micBox->setMinimumWidth(260);
    addButton = new QPushButton(this);
    addButton->setObjectName("addMicButton");
    theme::setSecondaryRole(addButton);
    row->addWidget(caption);
    row->addWidget(micBox, 1);
    row->addWidget(new HelpButton(200, this));
    row->addWidget(addButton);
    layout->addLayout(row);
    layout->addSpacing(16);
    splText = FirstRunWizard::richLabel(this);
    layout->addWidget(splText);
    layout->addSpacing(6);
    auto* boxRow = new QHBoxLayout;
    calibrateBox = new QCheckBox(this);
    calibrateBox->setObjectName("calibrateAfterwards");
    boxRow->addWidget(calibrateBox);
    boxRow->addWidget(new HelpButton(201, this));
    boxRow->addStretch();
    layout->addLayout(boxRow);
    layout->addStretch();
    connect(addButton, &QPushButton::clicked, this, &CalibrationPage::addMicrophone);
    retranslate();
}

// Preselects the microphone already stored for this device and input. Qt calls this on each entry
// by Next, so a choice made here and not yet stored is replaced by the stored one.
void CalibrationPage::initializePage()
{
    const AudioSettings selection = devicePage->picker()->selection();
    const int m = connectPage->micInput();
    fillMics(m >= 0 ? AudioSettings::loadInputCalibration(selection.inputDevice, m).mic : QString());
}

// Rebuilds the list and selects the given id. Row 0 carries an empty id and stands for "no
// microphone"; with a null library it is the only row.
void CalibrationPage::fillMics(const QString& selectId)
{
    micBox->clear();
    micBox->addItem(tr("Not chosen (response not corrected)"), QString());
    if (mics)
        for (const MicProfile& profile : mics->profiles())
            micBox->addItem(profile.name, profile.id);
    // The search skips row 0. An id that is empty or no longer in the library leaves the index at
    // 0; the second profile's id gives 2.
    int index = 0;
    for (int i = 1; i < micBox->count(); ++i)
        if (micBox->itemData(i).toString() == selectId) {
            index = i;
            break;
        }
    micBox->setCurrentIndex(index);
}

// The choice is remembered first because fillMics clears the list. However the dialog ends, the
// list is rebuilt and the old choice restored, so a new microphone is listed but not selected.
void CalibrationPage::addMicrophone()
{
    const QString before = chosenMicId();
    {
        // exec blocks until the dialog closes, and the inner block destroys it before the list is
        // read again.
        MicDialog dialog(mics, this);
        dialog.exec();
    }
    fillMics(before);
}

// Empty when no microphone is chosen; applyConnections then leaves the stored calibration alone.
QString CalibrationPage::chosenMicId() const
{
    return micBox->currentData().toString();
}

// Passed on by FirstRunWizard::splCalibrationRequested; nothing is opened from here.
bool CalibrationPage::openCalibrationAfterwards() const
{
    return calibrateBox->isChecked();
}

void CalibrationPage::retranslate()
{
    setHeading(tr("Calibrate the microphone"), 6, tr("Calibration"));
    responseText->setText(tr(
        "<b>Frequency response:</b> every measurement microphone hears some frequencies a little louder or softer. "
        "Its maker often supplies a <b>calibration file</b> (download it with the serial number). Choose the "
        "microphone here, or press <b>Add a microphone…</b> to load its file. Without one, the measurements still "
        "work, only less exactly at the highest and lowest frequencies."));
    caption->setText(tr("Microphone:"));
    addButton->setText(tr("Add a microphone…"));
    theme::fitButtonWidth(addButton, 40);
    splText->setText(tr(
        "<b>Sound pressure level (dB SPL):</b> to read real sound levels (for example 95 dB A), Orvane needs to know "
        "how loud 0 dBFS is. The usual way is a <b>sound calibrator</b>: put it on the microphone; it plays a tone "
        "of exactly 94 dB (or 114 dB). If you have no calibrator, the microphone's sensitivity or a sound level "
        "meter can be used instead.<br>Set the input gain <b>first</b>: after calibrating, the gain of the "
        "microphone input must not change."));
    calibrateBox->setText(tr("After the wizard, open the sound level calibration"));
    // Row 0 is the one translated entry, as the others are profile names. Changing its text in
    // place keeps the ids and the selection, which a refill would have to restore. During
    // construction the list has no rows yet.
    if (micBox->count() > 0)
        micBox->setItemText(0, tr("Not chosen (response not corrected)"));
}

// Reads ConnectPage already in the constructor, through retranslate, so that page must exist
// first.
ReadyPage::ReadyPage(ConnectPage* connectPage, QWidget* parent) : GuidePage(parent), connectPage(connectPage)
{
    auto* layout = new QVBoxLayout(this);
    summary = FirstRunWizard::richLabel(this);
    summary->setObjectName("summary");
    layout->addLayout(FirstRunWizard::titleRow(summary, new HelpButton(202, this)));
    layout->addSpacing(16);
    auto* row = new QHBoxLayout;
    useBox = new QCheckBox(this);
    useBox->setObjectName("useConnections");
    // Ticked before toggled is connected below. With the connection made first, retranslate would
    // run while note is still null.
    useBox->setChecked(true);
    row->addWidget(useBox);
    row->addWidget(new HelpButton(203, this), 0, Qt::AlignVCenter);
    row->addStretch();
    layout->addLayout(row);
    note = FirstRunWizard::richLabel(this);
    note->setObjectName("note");
    layout->addWidget(note);
    layout->addStretch();
    connect(useBox, &QCheckBox::toggled, this, &ReadyPage::retranslate);
    retranslate();
}

// The summary text contains channel numbers, so it is rebuilt on entry and not just on a language
// change.
void ReadyPage::initializePage()
{
    retranslate();
}

// applyConnections returns without writing anything when this is false.
bool ReadyPage::useConnections() const
{
    return useBox->isChecked();
}

// Builds the summary from the 0-based indices of ConnectPage, shown from 1. Microphone input 0,
// reference input 1 from output 1 and system output 0 give "Measurement mic: IN 1 · Reference: IN
// 2 (from OUT 2) · To the system: OUT 1".
void ReadyPage::retranslate()
{
    setHeading(tr("Ready to measure"), 7, tr("Next steps"));
    QStringList items;
    items << tr("Measurement mic: IN %1").arg(connectPage->micInput() + 1);
    if (connectPage->referenceInput() >= 0) {
        QString item = tr("Reference: IN %1").arg(connectPage->referenceInput() + 1);
        // The reference output is named only as part of the reference entry; without a reference
        // input it does not appear.
        if (connectPage->referenceOutput() >= 0)
            item += tr(" (from OUT %1)").arg(connectPage->referenceOutput() + 1);
        items << item;
    }
    if (connectPage->systemOutput() >= 0)
        items << tr("To the system: OUT %1").arg(connectPage->systemOutput() + 1);
    summary->setText(QStringLiteral("<b>") + items.join(QStringLiteral(" · ")) + QStringLiteral("</b><br><br>") +
                     tr("Press <b>Finish</b>. Then:<br><b>1.</b> Press <b>▶ Measure</b> at the top right.<br><b>2.</b> "
                        "Choose what to measure with <b>Choose by purpose…</b>, or one of the tabs.<br><b>3.</b> For "
                        "the transfer function or the impulse response, start the signal generator (<b>▶ "
                        "Generate</b>, pink noise) at a <b>low level</b>, then slowly raise the mixer or the "
                        "amplifier until the sound is clearly louder than the room.<br><br>You can run this wizard "
                        "again at any time: <b>Settings → Setup wizard</b>."));
    useBox->setText(tr("Use these connections in the I/O setup"));
    // The note describes what Finish will do, so it depends on the tick; that is why toggled is
    // connected to retranslate.
    note->setText(useBox->isChecked()
                      ? tr("The audio interface, the uses of the inputs above, the generator's outputs and the "
                           "microphone chosen here are set. A chosen reference input becomes the only reference; "
                           "other inputs and settings stay as they are.")
                      : tr("Nothing is changed: set the inputs and outputs yourself in <b>I/O setup</b>."));
}

} // namespace zv::app
