#pragma once

#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class QDoubleSpinBox;

namespace zv::audio {
class SignalGenerator;
}

namespace zv::app {

class HelpButton;

// The strip that plays a test signal: signal, sine frequency, level, outputs
// and Generate/Stop. It writes the engine's generator with single atomic
// stores; the generator renders on the audio thread.
class GeneratorPanel : public QFrame {
    Q_OBJECT

public:
    // The output mask has one bit per output: only the first 64 are offered.
    static constexpr int kMaxOutputs = 64;
    // Raising the level above this asks once per panel.
    static constexpr int kLoudLevelDb = -12;

    explicit GeneratorPanel(QWidget* parent = nullptr);
    ~GeneratorPanel() override;

    // Attaches a generator (or none) with the names of the interface's outputs
    // and the outputs to tick; always leaves the panel stopped.
    void setOutputs(zv::audio::SignalGenerator* generator, const QStringList& names, quint64 mask);
    void stop();
    void setSignal(int kind);
    // One line for status texts; "stopped" unless the continuous signal plays.
    QString statusText() const;
    // Signal, level and outputs whether or not the signal plays: what a
    // one-shot stimulus will play at, for the question before it.
    QString settingsText() const;
    quint64 outputMask() const;

    // Read by tests and the picture maker.
    bool isRunning() const { return running; }
    int level() const { return levelDb; }
    bool isLoudConfirmed() const { return loudConfirmed; }

signals:
    void outputMaskChanged(qulonglong mask);

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* controlRow(QWidget* control, QWidget* extra, HelpButton* help);
    void retranslateUi();
    void applyToGenerator();
    void applyLevelLimit();
    void updateOutputsButton();
    void updateLevelLabel();
    void updateRunText();
    void onLevelChanged(int value);
    void askLoud(int value);
    int currentKind() const;
    QString signalText() const;
    QString outputsText() const;

    zv::audio::SignalGenerator* generator = nullptr;
    bool loudConfirmed = false;
    bool running = false;
    int levelDb = -40;
    HelpButton* signalHelp = nullptr;
    HelpButton* levelHelp = nullptr;
    QPushButton* runButton = nullptr;
    QComboBox* signalCombo = nullptr;
    QDoubleSpinBox* frequencySpin = nullptr;
    QWidget* frequencyRow = nullptr;
    QSlider* levelSlider = nullptr;
    QLabel* levelLabel = nullptr;
    QPushButton* outputsButton = nullptr;
    QMenu* outputsMenu = nullptr;
    QList<QAction*> outputActions;
};

} // namespace zv::app
