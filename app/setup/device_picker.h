#pragma once

#include "app/setup/audio_settings.h"
#include "audio/audio_system.h"

#include <QWidget>

#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QFormLayout;

namespace zv::app {

// Chooses the audio system, the input and output devices, the sample rate
// and the buffer size from what the audio layer reports. It stores nothing
// and opens nothing itself: the owner reads selection() and opens the driver
// window on driverPanelRequested.
class DevicePicker : public QWidget {
    Q_OBJECT

public:
    // allRows false: only the input and output rows are shown.
    explicit DevicePicker(bool allRows, QWidget* parent = nullptr);

    AudioSettings selection() const;
    void setSelection(const AudioSettings& s);
    static AudioSettings defaultSelection();

    // While a stream runs: the buffer size it really runs at, which the audio
    // system may have chosen over the stored one (0: no stream runs).
    void setRunningBuffer(unsigned frames);

    bool devicesCompatible() const;
    int inputChannelCount() const;
    int outputChannelCount() const;

signals:
    void changed();
    void driverPanelRequested(const QString& apiId, const QString& device);

protected:
    void changeEvent(QEvent* event) override;

private:
    std::optional<audio::ApiInfo> currentApi() const;
    const audio::DeviceInfo* findDevice(const QString& name, bool input) const;
    void fillApis();
    void fillDevices(const QString& wantedInput, const QString& wantedOutput, bool useDefaults);
    void fillSampleRates(unsigned wantedRate);
    void fillBufferSizes();
    void showRunningBuffer();
    void updatePairingWarning();
    void retranslate();
    void requestDriverPanel();
    void onApiChanged();
    void onInputChanged();
    void onOutputChanged();
    void onValueChanged();

    const bool allRows;
    std::vector<audio::ApiInfo> apis;
    std::vector<audio::DeviceInfo> devices;
    unsigned requestedBuffer = 512;
    unsigned runningBuffer = 0;

    QFormLayout* form = nullptr;
    QLabel* apiLabel = nullptr;
    QLabel* inputLabel = nullptr;
    QLabel* outputLabel = nullptr;
    QLabel* rateLabel = nullptr;
    QLabel* bufferLabel = nullptr;
    QComboBox* apiBox = nullptr;
    QComboBox* inputBox = nullptr;
    QComboBox* outputBox = nullptr;
    QComboBox* rateBox = nullptr;
    QComboBox* bufferBox = nullptr;
    QLabel* storedBufferLabel = nullptr;
    QPushButton* driverButton = nullptr;
    QWidget* driverHelp = nullptr;
    QLabel* infoLabel = nullptr;
    QLabel* warningLabel = nullptr;
};

} // namespace zv::app
