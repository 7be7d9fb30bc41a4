#pragma once

#include "analysis/guarded.h"
#include "analysis/level_meter.h"
#include "app/mics/spl_calibration_meter.h"
#include "app/setup/audio_settings.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <deque>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace zv::app {

class MicLibrary;

// Finds the dB SPL that 0 dBFS stands for on one input at a time, with a sound
// calibrator, from the microphone's sensitivity, or against a sound level
// meter, and stores it in the input's calibration. Keeps block sums only.
// GUI thread only, except analyseAudio, which meters from any thread into the
// guarded meter.
class SplCalibrationDialog : public QDialog {
    Q_OBJECT

public:
    // Block sums kept: 10 s of 0.1 s blocks.
    static constexpr std::size_t maxBlocks = SplCalibrationMeter::kMaxBlocks;

    SplCalibrationDialog(const QList<QPair<int, QString>>& inputs, const QString& device, double sampleRate,
                         MicLibrary* mics, QWidget* parent = nullptr);

    // Every chunk of interleaved input the main window drains while the dialog is open:
    // analyseAudio, then takeAnalysed.
    void feed(const float* interleaved, std::size_t frames, int channels);
    // Any thread, while the GUI thread does anything: meters the chunk; touches no widget.
    void analyseAudio(const float* interleaved, std::size_t frames, int channels);
    // GUI thread: copies what the meter has new into the dialog's state below (cheap;
    // nothing when nothing changed). The readings' timer calls it too.
    void takeAnalysed();

    // dBFS of the newest n blocks in weighting w (0 Z, 1 A, 2 C); NaN without blocks.
    double recentLevel(int weighting, int blocks) const;
    // The six half-second windows of the newest 3 s lie within 0.3 dB.
    bool isSteady(int weighting) const;
    QString levelText(int weighting, int blocks, double offset) const;
    static QString formatLevel(double x, int decimals);
    // Trimmed, "," read as "."; with stripPlus every "+" removed. NaN when unreadable.
    static double readNumber(const QString& text, bool stripPlus);

    void selectInput(int position);
    void selectMethod(int id);
    void updateReadings();
    void updateSensitivityResult();
    void updateStateChip();
    void calibrateToLevel();
    void useSensitivityValue();
    void matchMeter();
    void removeCalibration();
    void storeCalibration(double offset, SplMethod method);

    // State, open for the tests and the picture maker. The meter's part is a copy of
    // the guarded meter as of the last takeAnalysed; the readings are made from it.
    QList<QPair<int, QString>> inputs;
    QString device;
    double sampleRate = 48000;
    MicLibrary* mics = nullptr;
    int current = -1;
    zv::analysis::ChannelMeter meter;
    std::deque<zv::analysis::MeterBlock> history;
    std::uint64_t blockFill = 0;
    std::uint64_t blockLength = 4800;
    bool receiving = false;
    QTimer* timer = nullptr;

    QComboBox* inputBox = nullptr;
    QLabel* stateChip = nullptr;
    QButtonGroup* methodGroup = nullptr;
    QLabel* instruction = nullptr;
    QStackedWidget* pages = nullptr;
    QComboBox* calibratorLevel = nullptr;
    QLabel* calibratorReading = nullptr;
    QLabel* calibratorStatus = nullptr;
    QPushButton* calibrateButton = nullptr;
    QLineEdit* sensitivityField = nullptr;
    QComboBox* sensitivityUnit = nullptr;
    QLineEdit* inputLevelField = nullptr;
    QComboBox* inputLevelUnit = nullptr;
    QLineEdit* gainField = nullptr;
    QLabel* sensitivityReading = nullptr;
    QPushButton* useValueButton = nullptr;
    QComboBox* weightingBox = nullptr;
    QLineEdit* meterValueField = nullptr;
    QLabel* meterReading = nullptr;
    QLabel* meterStatus = nullptr;
    QPushButton* matchButton = nullptr;
    QPushButton* removeButton = nullptr;
    QPushButton* closeButton = nullptr;

signals:
    void calibrationChanged();

private:
    // What the input analysis meters; only through its lock.
    zv::analysis::Guarded<SplCalibrationMeter> meter_;

    void buildUi();
    bool validChoice() const { return current >= 0 && current < inputs.size(); }
    void inform(const QString& text);
    static double blocksLevel(const std::deque<zv::analysis::MeterBlock>& blocks, std::size_t first, std::size_t count,
                              int weighting, bool countZeroAsOne);
};

} // namespace zv::app
