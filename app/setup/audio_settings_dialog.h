#pragma once

#include "app/setup/audio_settings.h"

#include <QDialog>

#include <functional>

class QDialogButtonBox;
class QLabel;
class QTableWidget;

namespace zv::app {

class DevicePicker;
class MicLibrary;

// The modal "I/O setup": devices, rate and buffer, and the name, use and
// microphone of every input and the name of every output. Nothing is stored
// until the owner calls apply() after the dialog was accepted.
class AudioSettingsDialog : public QDialog {
    Q_OBJECT

public:
    // mics may be null: then only "None" is offered as a microphone.
    AudioSettingsDialog(const AudioSettings& current, MicLibrary* mics, QWidget* parent = nullptr);
    ~AudioSettingsDialog() override;

    // Opens a driver's own settings window; set by the owner before exec().
    std::function<bool(const QString& apiId, const QString& device, QString* error)> driverPanel;

    // actualBufferFrames: the buffer size the running stream uses (0: unknown).
    void setMeasurementRunning(bool running, unsigned actualBufferFrames = 0);
    void apply();

    DevicePicker* devicePicker() const { return picker; }
    QTableWidget* inputTable() const { return inputsTable; }
    QTableWidget* outputTable() const { return outputsTable; }

private slots:
    void rebuildTables();
    void updateOkButton();
    void openDriverPanel(const QString& apiId, const QString& device);
    void onRoleChanged();

private:
    void retranslate();
    void setButtons(bool running);

    MicLibrary* mics;
    DevicePicker* picker = nullptr;
    QTableWidget* inputsTable = nullptr;
    QTableWidget* outputsTable = nullptr;
    QString shownInputDevice;
    QString shownOutputDevice;

    QLabel* interfaceTitle = nullptr;
    QLabel* inputsTitle = nullptr;
    QLabel* outputsTitle = nullptr;
    QLabel* inputNameHead = nullptr;
    QLabel* inputUseHead = nullptr;
    QLabel* inputMicHead = nullptr;
    QLabel* outputNameHead = nullptr;
    QLabel* runningNotice = nullptr;
    QDialogButtonBox* buttons = nullptr;
};

} // namespace zv::app
