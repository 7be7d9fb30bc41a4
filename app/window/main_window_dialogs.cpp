#include "app/window/main_window.h"

#include "app/mics/mic_compare_dialog.h"
#include "app/mics/mic_dialog.h"
#include "app/mics/mic_library.h"
#include "app/mics/spl_calibration_dialog.h"
#include "app/setup/audio_settings_dialog.h"
#include "audio/asio_host.h"

#include <QDate>
#include <QMessageBox>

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

void MainWindow::openAudioSettings()
{
    AudioSettingsDialog dialog(AudioSettings::load(), micLibrary, this);
    const bool wasRunning = engine.isRunning();
    dialog.setMeasurementRunning(wasRunning);
    dialog.driverPanel = [this](const QString&, const QString& device, QString* error) {
        std::string text;
        const bool ok = zv::audio::openAsioControlPanel(device.toStdString(), std::uintptr_t(winId()), &text);
        if (error)
            *error = QString::fromStdString(text);
        return ok;
    };
    const int result = dialog.exec();
    zv::audio::closeAsioPanelDriver();
    if (!wasRunning && result == QDialog::Accepted) {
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
    connect(&dialog, &SplCalibrationDialog::calibrationChanged, this, &MainWindow::refreshChannels);
    splCalibrationDialog = &dialog;
    dialog.exec();
    splCalibrationDialog = nullptr;
}

void MainWindow::openMicComparison()
{
    if (micCompareDialog) {
        micCompareDialog->raise();
        micCompareDialog->activateWindow();
        return;
    }
    const QList<QPair<int, QString>> mics = engine.isRunning() ? micInputs() : QList<QPair<int, QString>>();
    auto* dialog = new MicCompareDialog(micLibrary, transferPanel, mics, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QObject::destroyed, this, &MainWindow::refreshChannels);
    micCompareDialog = dialog;
    dialog->show();
}

QString MainWindow::calibrationReminder(int input) const
{
    const int months = AudioSettings::calibrationRemindMonths();
    if (months <= 0)
        return {};
    const InputCalibration cal = AudioSettings::loadInputCalibration(audio.inputDevice, input);
    const MicProfile* profile = micLibrary ? micLibrary->find(cal.mic) : nullptr;
    const QDate today = QDate::currentDate();
    bool responseOld = false;
    if (profile &&
        (profile->method == MicCalibrationMethod::Maker || profile->method == MicCalibrationMethod::Comparison ||
         profile->method == MicCalibrationMethod::Relative) &&
        profile->date.isValid())
        responseOld = today >= profile->date.addMonths(months);
    bool splOld = false;
    if (std::isfinite(cal.splOffset)) {
        const QDate d = cal.splDate.toLocalTime().date();
        splOld = d.isValid() && today >= d.addMonths(months);
    }
    if (responseOld && splOld)
        return tr("Response and SPL calibrated over %n month(s) ago: calibrate again.", nullptr, months);
    if (responseOld)
        return tr("Response calibrated over %n month(s) ago: calibrate again.", nullptr, months);
    if (splOld)
        return tr("SPL calibrated over %n month(s) ago: calibrate again.", nullptr, months);
    return {};
}

} // namespace zv::app
