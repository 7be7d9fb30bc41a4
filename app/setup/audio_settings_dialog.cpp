/*
 * Lets the user choose devices and edit per-channel settings, with the picker as the source of the
 * current selection. Each change in the picker refills the tables from the store if the device or
 * its channel count changed, then decides whether Ok is available. Edits live only in the table
 * cells and combo boxes until apply() reads them back and writes them. While a measurement runs,
 * the same dialog serves as a read-only view with just a Close button.
 */
#include "app/setup/audio_settings_dialog.h"

#include "app/graphs/help_button.h"
#include "app/mics/mic_library.h"
#include "app/setup/device_picker.h"
#include "app/shell/theme.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zv::app {

namespace {

QLabel* makeTitle(QWidget* parent)
{
    auto* label = new QLabel(parent);
    QFont font = label->font();
    font.setWeight(QFont::Bold);
    label->setFont(font);
    return label;
}

QTableWidgetItem* nameItem(const QString& name)
{
    auto* item = new QTableWidgetItem(name);
    // The flags are set in full, so the cell is editable but takes no part in drag and drop.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
    return item;
}

// Trimming makes a name of only spaces empty, which selects the automatic name. A cell without an
// item reads as empty too.
QString cellText(const QTableWidget* table, int row)
{
    const QTableWidgetItem* item = table->item(row, 0);
    return item ? item->text().trimmed() : QString();
}

} // namespace

AudioSettingsDialog::AudioSettingsDialog(const AudioSettings& current, MicLibrary* mics_, QWidget* parent)
    : QDialog(parent)
    , mics(mics_)
{
    auto* layout = new QVBoxLayout(this);

    interfaceTitle = makeTitle(this);
    layout->addWidget(interfaceTitle);
    picker = new DevicePicker(true, this);
    layout->addWidget(picker);
    runningNotice = new QLabel(this);
    runningNotice->setObjectName(QStringLiteral("runningNotice"));
    runningNotice->setTextFormat(Qt::PlainText);
    runningNotice->setWordWrap(true);
    theme::setCaption(runningNotice);
    runningNotice->setVisible(false);
    layout->addWidget(runningNotice);
    layout->addSpacing(8);

    auto* inputsHead = new QHBoxLayout();
    inputsHead->setSpacing(6);
    inputsTitle = makeTitle(this);
    inputsHead->addWidget(inputsTitle, 1);
    inputNameHead = new QLabel(this);
    inputUseHead = new QLabel(this);
    inputMicHead = new QLabel(this);
    inputsHead->addWidget(helpRow(this, inputNameHead, new HelpButton(76, this)));
    inputsHead->addSpacing(8);
    inputsHead->addWidget(helpRow(this, inputUseHead, new HelpButton(77, this)));
    inputsHead->addSpacing(8);
    inputsHead->addWidget(helpRow(this, inputMicHead, new HelpButton(78, this)));
    layout->addLayout(inputsHead);

    inputsTable = new QTableWidget(0, 3, this);
    inputsTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    inputsTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    inputsTable->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    layout->addWidget(inputsTable, 2);

    auto* outputsHead = new QHBoxLayout();
    outputsHead->setSpacing(6);
    outputsTitle = makeTitle(this);
    outputsHead->addWidget(outputsTitle, 1);
    outputNameHead = new QLabel(this);
    outputsHead->addWidget(helpRow(this, outputNameHead, new HelpButton(79, this)));
    layout->addLayout(outputsHead);

    outputsTable = new QTableWidget(0, 1, this);
    outputsTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    layout->addWidget(outputsTable, 1);

    buttons = new QDialogButtonBox(this);
    layout->addWidget(buttons);
    // Accepting only closes the dialog with a result; the owner has to call apply() to store
    // anything.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setButtons(false);

    // Qt runs these slots in the order they are connected, so the tables follow the new selection
    // before the Ok button does.
    connect(picker, &DevicePicker::changed, this, &AudioSettingsDialog::rebuildTables);
    connect(picker, &DevicePicker::changed, this, &AudioSettingsDialog::updateOkButton);
    connect(picker, &DevicePicker::driverPanelRequested, this, &AudioSettingsDialog::openDriverPanel);

    // One device is enough, as an input-only or output-only set-up is valid; without an api or any
    // device the picker's default is used.
    const bool usable = !current.api.isEmpty() && (!current.inputDevice.isEmpty() || !current.outputDevice.isEmpty());
    picker->setSelection(usable ? current : DevicePicker::defaultSelection());
    retranslate();
    // Called directly so that the tables are filled whether or not setSelection() emitted changed.
    // A repeated call with the same devices and counts does nothing.
    rebuildTables();
    updateOkButton();
    theme::resizeToScreen(this, 640, 640);
}

AudioSettingsDialog::~AudioSettingsDialog() = default;

// clear() deletes the old buttons, so pointers to them must not be kept, and a new Ok starts out
// enabled. Callers therefore follow with updateOkButton(). Close has the reject role and so ends
// the dialog without accepting it.
void AudioSettingsDialog::setButtons(bool running)
{
    buttons->clear();
    if (running)
        buttons->setStandardButtons(QDialogButtonBox::Close);
    else
        buttons->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

// Disables the picker and both tables while running, and can be called again with false to make
// them editable. The buffer size is passed on only while running; otherwise the picker gets 0.
void AudioSettingsDialog::setMeasurementRunning(bool running, unsigned actualBufferFrames)
{
    runningNotice->setVisible(running);
    picker->setRunningBuffer(running ? actualBufferFrames : 0);
    picker->setEnabled(!running);
    inputsTable->setEnabled(!running);
    outputsTable->setEnabled(!running);
    setButtons(running);
    updateOkButton();
}

void AudioSettingsDialog::rebuildTables()
{
    const AudioSettings s = picker->selection();

    const int inputCount = picker->inputChannelCount();
    // Guards unsaved edits: a changed sample rate, with the same device and input count, leaves
    // the table alone. A different device or count reloads the stored values, and edits not yet
    // applied are lost.
    if (shownInputDevice != s.inputDevice || inputsTable->rowCount() != inputCount) {
        shownInputDevice = s.inputDevice;
        const QList<InputChannelSettings> inputs = AudioSettings::loadInputs(s.inputDevice, inputCount);
        inputsTable->clearContents();
        inputsTable->setRowCount(static_cast<int>(inputs.size()));
        QStringList heads;
        for (int row = 0; row < inputs.size(); ++row) {
            const InputChannelSettings& input = inputs[row];
            // A default-constructed record has no name, so this gives the automatic one, such as
            // "In 1", even where the user has set a name. It labels the row and fills the tooltip.
            const QString automatic = InputChannelSettings().displayName(row);
            heads << automatic;

            QTableWidgetItem* item = nameItem(input.name);
            item->setToolTip(tr("Leave empty to use \"%1\".").arg(automatic));
            inputsTable->setItem(row, 0, item);

            auto* use = new QComboBox(inputsTable);
            // The order is that of the list on screen, not of the enum values. Each value travels
            // as item data, so selecting and reading back go through the data, never the index.
            for (InputRole role : {RoleMeasurementMic, RoleReference, RoleNotUsed})
                use->addItem(AudioSettings::roleName(role), static_cast<int>(role));
            use->setCurrentIndex(use->findData(static_cast<int>(input.role)));
            inputsTable->setCellWidget(row, 1, use);

            auto* mic = new QComboBox(inputsTable);
            // "None" must stay the first item, with an empty id: index 0 is the fallback below.
            mic->addItem(tr("None"), QString());
            if (mics) {
                for (const MicProfile& p : mics->profiles())
                    mic->addItem(p.name, p.id);
            }
            const QString micId = AudioSettings::loadInputCalibration(s.inputDevice, row).mic;
            // findData() returns -1 for an id that is not in the list, for instance when there is
            // no library; the box then shows "None".
            const int micIndex = micId.isEmpty() ? 0 : mic->findData(micId);
            mic->setCurrentIndex(micIndex < 0 ? 0 : micIndex);
            // Sets the starting state by the same rule that onRoleChanged() applies later; keep
            // the two in step.
            mic->setEnabled(input.role == RoleMeasurementMic);
            inputsTable->setCellWidget(row, 2, mic);

            // Connected after the stored role is selected, so filling the box does not trigger
            // onRoleChanged().
            connect(use, &QComboBox::currentIndexChanged, this, &AudioSettingsDialog::onRoleChanged);
        }
        inputsTable->setVerticalHeaderLabels(heads);
    }

    const int outputCount = picker->outputChannelCount();
    // The outputs have their own check, so picking another output device keeps unsaved edits in
    // the inputs table, and the other way round.
    if (shownOutputDevice != s.outputDevice || outputsTable->rowCount() != outputCount) {
        shownOutputDevice = s.outputDevice;
        const QStringList names = AudioSettings::loadOutputNames(s.outputDevice, outputCount);
        outputsTable->clearContents();
        outputsTable->setRowCount(static_cast<int>(names.size()));
        QStringList heads;
        for (int row = 0; row < names.size(); ++row) {
            // The empty list forces the automatic name, so the row header shows "Out 1" while the
            // cell holds the user's own name.
            heads << AudioSettings::outputName({}, row);
            outputsTable->setItem(row, 0, nameItem(names[row]));
        }
        outputsTable->setVerticalHeaderLabels(heads);
    }
}

// Finds the row by comparing the sending combo box with the cell widgets, so no row number has to
// be stored with the connection.
void AudioSettingsDialog::onRoleChanged()
{
    auto* use = qobject_cast<QComboBox*>(sender());
    for (int row = 0; row < inputsTable->rowCount(); ++row) {
        if (inputsTable->cellWidget(row, 1) != use)
            continue;
        // Only the enabled state changes. The chosen microphone stays selected, so switching the
        // use away and back restores it, and apply() stores it even from a disabled box.
        if (auto* mic = qobject_cast<QComboBox*>(inputsTable->cellWidget(row, 2)))
            mic->setEnabled(use->currentData().toInt() == RoleMeasurementMic);
    }
}

void AudioSettingsDialog::updateOkButton()
{
    // The button is null while a measurement runs, as only Close exists then.
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
        ok->setEnabled(picker->devicesCompatible());
}

// Works on what the widgets show now, so it must run before the dialog is destroyed. The device
// choice is saved first, then the channel settings under the names of the chosen devices.
void AudioSettingsDialog::apply()
{
    const AudioSettings s = picker->selection();
    s.save();

    const int rows = inputsTable->rowCount();
    // The table has no colour column, and saveInputs() writes the colour of each input. Reading
    // the stored ones first and copying them over keeps them from being reset to automatic.
    const QList<InputChannelSettings> stored = AudioSettings::loadInputs(s.inputDevice, rows);
    QList<InputChannelSettings> inputs;
    for (int row = 0; row < rows; ++row) {
        InputChannelSettings input;
        input.name = cellText(inputsTable, row);
        const auto* use = qobject_cast<QComboBox*>(inputsTable->cellWidget(row, 1));
        input.role = static_cast<InputRole>(use ? use->currentData().toInt() : 0);
        if (row < stored.size())
            input.color = stored[row].color;
        inputs.append(input);
    }
    // Without an input device there is no device name to file the settings under, so nothing is
    // written for the inputs.
    if (!s.inputDevice.isEmpty()) {
        AudioSettings::saveInputs(s.inputDevice, inputs);
        for (int row = 0; row < rows; ++row) {
            const auto* mic = qobject_cast<QComboBox*>(inputsTable->cellWidget(row, 2));
            if (!mic)
                continue;
            // Loaded first because saveInputCalibration() writes the whole record: one holding
            // just the microphone would have a NaN offset and so delete the stored SPL values.
            InputCalibration calibration = AudioSettings::loadInputCalibration(s.inputDevice, row);
            calibration.mic = mic->currentData().toString();
            AudioSettings::saveInputCalibration(s.inputDevice, row, calibration);
        }
    }

    QStringList names;
    for (int row = 0; row < outputsTable->rowCount(); ++row)
        names << cellText(outputsTable, row);
    if (!s.outputDevice.isEmpty())
        AudioSettings::saveOutputNames(s.outputDevice, names);
}

void AudioSettingsDialog::openDriverPanel(const QString& apiId, const QString& device)
{
    // Without a handler from the owner the request is ignored silently.
    if (!driverPanel)
        return;
    QString error;
    // A return of true means the window was opened; the error text is used only after false.
    if (driverPanel(apiId, device, &error))
        return;
    // Both values go into one arg() call, so a "%2" inside a device name is not taken for a
    // placeholder.
    QMessageBox box(QMessageBox::Warning, tr("Driver settings"),
                    tr("The settings window of \"%1\" could not be opened: %2").arg(device, error), QMessageBox::Ok,
                    this);
    // The device name and the driver's message are outside text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Uses the labels and tables without null checks, so the constructor calls it only after creating
// them. Row headers and combo box texts are not set here; they come from rebuildTables().
void AudioSettingsDialog::retranslate()
{
    setWindowTitle(tr("I/O setup"));
    interfaceTitle->setText(tr("Audio interface"));
    inputsTitle->setText(tr("Inputs: name and use of each input (names may be left empty)"));
    outputsTitle->setText(tr("Outputs: name of each output"));
    inputsTable->setHorizontalHeaderLabels({tr("Name"), tr("Use"), tr("Microphone")});
    outputsTable->setHorizontalHeaderLabels({tr("Name")});
    inputNameHead->setText(tr("Name"));
    inputUseHead->setText(tr("Use"));
    inputMicHead->setText(tr("Microphone"));
    outputNameHead->setText(tr("Name"));
    runningNotice->setText(
        tr("The measurement is running. To change these settings, stop the measurement (■ Stop) first."));
}

} // namespace zv::app
