#pragma once

#include "analysis/mic_comparison.h"
#include "app/spectrum/transfer_panel.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

#include <complex>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class QWidget;

namespace zv::app {

class HelpButton;
class MicLibrary;
class SpectrumView;

// Measures one microphone against another through the running transfer
// function and stores the shape (0 dB at 1 kHz) as its response.
class MicCompareDialog : public QDialog {
    Q_OBJECT

public:
    // One averaged measurement of one microphone, uncorrected: transfer
    // function per bin, coherence 0..1 per bin, bin spacing in Hz. The
    // analysis takes the kept lists as they are, without a copy.
    using Measurement = zv::analysis::MeasuredResponse;

    static constexpr int snapshotsPerMeasurement = 8;
    static constexpr int settleTicks = 3; // 1.5 s for the screen's average to fill

    MicCompareDialog(MicLibrary* library, TransferPanel* transfer, const QList<QPair<int, QString>>& inputs,
                     QWidget* parent = nullptr);
    ~MicCompareDialog() override;

    bool isSideBySide() const;
    bool isComparison() const;
    void refreshChoices();
    void updateState();
    void startAgain();
    void startMeasuring(int target);
    void onTick();
    void computeResult();
    void save();
    // The 240 points 1/24 octave apart from 20 Hz.
    static const std::vector<double>& frequencyGrid();

    // State, open for the tests and the picture maker.
    MicLibrary* library = nullptr;
    TransferPanel* transfer = nullptr;
    // Where the ticks take the raw results from; the transfer screen's by default.
    std::function<QList<TransferPanel::ChannelResponse>()> rawResults;
    QList<QPair<int, QString>> inputs;
    std::vector<Measurement> refMeasurements;
    std::vector<Measurement> micMeasurements;
    zv::analysis::MicComparison result;
    bool resultReady = false;
    QTimer* timer = nullptr;
    int target = 0;
    bool measuring = false;
    int ticks = 0;
    int snapshots = 0;
    Measurement refSum;
    Measurement micSum;

    QLabel* intro = nullptr;
    QComboBox* methodCombo = nullptr;
    QComboBox* windowCombo = nullptr;
    QComboBox* refCombo = nullptr;
    QComboBox* micCombo = nullptr;
    QComboBox* arrangementCombo = nullptr;
    QComboBox* refInputCombo = nullptr;
    QComboBox* micInputCombo = nullptr;
    QLabel* methodLabel = nullptr;
    QLabel* windowLabel = nullptr;
    QLabel* refLabel = nullptr;
    QLabel* micLabel = nullptr;
    QLabel* arrangementLabel = nullptr;
    QLabel* refInputLabel = nullptr;
    QLabel* micInputLabel = nullptr;
    QWidget* micInputRow = nullptr;
    QWidget* oneAfterGroup = nullptr;
    QWidget* sideBySideGroup = nullptr;
    QPushButton* measureRefButton = nullptr;
    QPushButton* measureMicButton = nullptr;
    QPushButton* measureBothButton = nullptr;
    QPushButton* startAgainButton = nullptr;
    QLabel* status = nullptr;
    SpectrumView* graph = nullptr;
    QLabel* resultLabel = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* closeButton = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void stopMeasuring();
    void message(int icon, const QString& text);
};

} // namespace zv::app
