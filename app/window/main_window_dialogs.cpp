/*
 * Runs the window's dialogs and carries their results back into the measurement. The purpose
 * chooser starts measuring, switches screens and may lead on to the I/O setup. The I/O setup
 * stores settings and restarts the stream, while the microphone dialogs end in refreshChannels,
 * which rereads calibrations without a restart. The input checks rest on inputs and usedInputs,
 * which a start fills, so they describe the last start and need engine.isRunning() beside them to
 * be current.
 */
#include "app/window/main_window.h"

#include "app/mics/mic_compare_dialog.h"
#include "app/mics/mic_dialog.h"
#include "app/mics/mic_library.h"
#include "app/mics/spl_calibration_dialog.h"
#include "app/setup/audio_settings_dialog.h"
#include "app/spectrum/generator_panel.h"
#include "app/spectrum/transfer_panel.h"
#include "app/window/purpose_dialog.h"
#include "audio/asio_host.h"

#include <QDate>
#include <QMessageBox>
#include <QPushButton>

#include <cmath>

namespace zv::app {

QList<QPair<int, QString>> MainWindow::micInputs() const
{
    QList<QPair<int, QString>> list;
    for (int c : usedInputs)
        if (c < inputs.size() && inputs[c].role == RoleMeasurementMic)
            list.append({c, inputs[c].displayName(c)});
    return list;
}

// Must run before chooseByPurpose, which calls both functions without testing that they are set.
void MainWindow::connectPurposeChooser()
{
    connect(purposeButton, &QPushButton::clicked, this, &MainWindow::chooseByPurpose);
    askPurpose = [](QWidget* parent) {
        PurposeDialog dialog(parent);
        return dialog.exec() == QDialog::Accepted ? dialog.chosenId : -1;
    };
    askOneMoreStep = [](QWidget* parent, const QString& text) {
        QMessageBox box(QMessageBox::Information, tr("One more step"), text, QMessageBox::NoButton, parent);
        // The text names roles of the I/O setup, never outside names, but stays plain all the same.
        box.setTextFormat(Qt::PlainText);
        QPushButton* open = box.addButton(tr("Open I/O setup…"), QMessageBox::AcceptRole);
        box.addButton(tr("Later"), QMessageBox::RejectRole);
        box.exec();
        // Closing the box by Escape counts as "Later", since only the open button gives true.
        return box.clickedButton() == open;
    };
}

void MainWindow::chooseByPurpose()
{
    const int choice = askPurpose(this);
    if (choice == -1)
        return;
    // Started before the screens are prepared: the start loads the input roles checked below and
    // hands the generator panel its outputs.
    if (!engine.isRunning())
        startMeasurement();
    // Purposes 0 and 1 both lead to the transfer screen, 2 to screen 3 and 3 to screen 2; another
    // id leaves the screen as it is.
    const bool transferPurpose = choice == 0 || choice == 1;
    if (transferPurpose) {
        showScreen(1);
        generatorPanel->setSignal(0);
        transferPanel->setAutoDelay(true);
        transferPanel->restartAverage();
    } else if (choice == 2) {
        showScreen(3);
    } else if (choice == 3) {
        showScreen(2);
    }
    // After a failed start the message bar already tells why. The input list is then empty, and
    // the check below would wrongly blame a missing microphone role.
    if (!engine.isRunning())
        return;
    bool mic = false;
    bool reference = false;
    for (int c : usedInputs) {
        if (c >= inputs.size())
            continue;
        mic = mic || inputs[c].role == RoleMeasurementMic;
        reference = reference || inputs[c].role == RoleReference;
    }
    // One message at most, the microphone first: a transfer purpose with neither role set asks
    // only for the microphone.
    QString text;
    if (!mic)
        text = tr("No input is set to \"Measurement mic\". Set the input of your microphone in I/O setup.");
    else if (transferPurpose && !reference)
        text = tr("This measurement compares the microphone with the signal sent to the loudspeaker: connect an "
                  "output of the interface back to an input (or use the loopback of the interface) and set that "
                  "input to \"Reference signal\" in I/O setup.");
    if (!text.isEmpty() && askOneMoreStep(this, text))
        openAudioSettings();
}

void MainWindow::openAudioSettings()
{
    AudioSettingsDialog dialog(AudioSettings::load(), micLibrary, this);
    const bool wasRunning = engine.isRunning();
    dialog.setMeasurementRunning(wasRunning, engine.actualBufferFrames);
    dialog.driverPanel = [this](const QString&, const QString& device, QString* error) {
        std::string text;
        const bool ok = zv::audio::openAsioControlPanel(device.toStdString(), std::uintptr_t(winId()), &text);
        if (error)
            *error = QString::fromStdString(text);
        return ok;
    };
    const int result = dialog.exec();
    // Runs whether the dialog was accepted or not, and before a start below opens the stream.
    zv::audio::closeAsioPanelDriver();
    if (!wasRunning && result == QDialog::Accepted) {
        // Applied before the start, because startMeasurement loads the stored settings afresh and
        // does not take them from the dialog.
        dialog.apply();
        stopMeasurement();
        startMeasurement();
    }
}

void MainWindow::openMicLibrary()
{
    {
        MicDialog dialog(micLibrary, this);
        dialog.exec();
    }
    // Brings edited profiles to the screens of a running measurement; when stopped it does
    // nothing, and the next start reads them.
    refreshChannels();
}

void MainWindow::openSplCalibration()
{
    const QList<QPair<int, QString>> mics = micInputs();
    if (!engine.isRunning() || mics.isEmpty()) {
        QMessageBox::information(
            this, tr("SPL calibration"),
            tr("Start the measurement (▶ Measure) with at least one input set to \"Measurement mic\" first."));
        return;
    }
    SplCalibrationDialog dialog(mics, audio.inputDevice, double(engine.actualSampleRate), micLibrary, this);
    // A new offset reaches the screens while the dialog is still open.
    connect(&dialog, &SplCalibrationDialog::calibrationChanged, this, &MainWindow::refreshChannels);
    // Handed to the analysis between two chunks, and taken back before it goes.
    analysis.between([&] { splCalibrationDialog = &dialog; });
    // The dialog's own event loop keeps the tick running, so audio is still analysed and taken to
    // the dialog meanwhile.
    dialog.exec();
    analysis.between([&] { splCalibrationDialog = nullptr; });
}

void MainWindow::openMicComparison()
{
    if (micCompareDialog) {
        micCompareDialog->raise();
        micCompareDialog->activateWindow();
        return;
    }
    // A stop leaves the input lists filled, so without this test the dialog would be given
    // microphones of a stream that has ended.
    const QList<QPair<int, QString>> mics = engine.isRunning() ? micInputs() : QList<QPair<int, QString>>();
    auto* dialog = new MicCompareDialog(micLibrary, transferPanel, mics, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QObject::destroyed, this, &MainWindow::refreshChannels);
    // A QPointer, so it turns null once the closed dialog is deleted and the next call builds a
    // new one.
    micCompareDialog = dialog;
    dialog->show();
}

// Empty when nothing is due or reminders are off (0 months or fewer). A calibration is due on the
// day itself: with 12 months, one of 10 May counts as old from 10 May of the next year.
QString MainWindow::calibrationReminder(int input) const
{
    const int months = AudioSettings::calibrationRemindMonths();
    if (months <= 0)
        return {};
    const InputCalibration cal = AudioSettings::loadInputCalibration(audio.inputDevice, input);
    const MicProfile* profile = micLibrary ? micLibrary->find(cal.mic) : nullptr;
    const QDate today = QDate::currentDate();
    bool responseOld = false;
    // Only these three methods age; a profile without a valid date is never reported.
    if (profile &&
        (profile->method == MicCalibrationMethod::Maker || profile->method == MicCalibrationMethod::Comparison ||
         profile->method == MicCalibrationMethod::Relative) &&
        profile->date.isValid())
        responseOld = today >= profile->date.addMonths(months);
    bool splOld = false;
    // A finite offset marks a stored SPL calibration. Its time is turned to local time first, as
    // today is a local date.
    if (std::isfinite(cal.splOffset)) {
        const QDate d = cal.splDate.toLocalTime().date();
        splOld = d.isValid() && today >= d.addMonths(months);
    }
    // Tested first, or the single cases below would hide that both are due.
    if (responseOld && splOld)
        return tr("Response and SPL calibrated over %n month(s) ago: calibrate again.", nullptr, months);
    if (responseOld)
        return tr("Response calibrated over %n month(s) ago: calibrate again.", nullptr, months);
    if (splOld)
        return tr("SPL calibrated over %n month(s) ago: calibrate again.", nullptr, months);
    return {};
}

} // namespace zv::app
