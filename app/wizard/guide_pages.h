#pragma once

// The pages of the first-run wizard; shared by its sources and its tests.

#include <QElapsedTimer>
#include <QFont>
#include <QList>
#include <QSizeF>
#include <QStringList>
#include <QTimer>
#include <QWizardPage>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace zv::audio {
class AudioEngine;
}

namespace zv::app {

class ChannelPanel;
class DevicePicker;
class Language;
class MicLibrary;

// A wizard page whose texts are set by retranslate, at construction and on
// every language change.
class GuidePage : public QWizardPage {
    Q_OBJECT

public:
    using QWizardPage::QWizardPage;
    virtual void retranslate() = 0;

protected:
    void changeEvent(QEvent* event) override;
    // Title and "Step n of 7 · section" subtitle.
    void setHeading(const QString& title, int step, const QString& section);
};

class LanguagePage : public GuidePage {
    Q_OBJECT

public:
    LanguagePage(Language* language, QWidget* parent = nullptr);
    void retranslate() override;

private:
    Language* language;
    QLabel* text = nullptr;
    QButtonGroup* group = nullptr;
};

class NeedsPage : public GuidePage {
    Q_OBJECT

public:
    explicit NeedsPage(QWidget* parent = nullptr);
    void retranslate() override;

private:
    QLabel* text = nullptr;
};

class DevicePage : public GuidePage {
    Q_OBJECT

public:
    explicit DevicePage(QWidget* parent = nullptr);
    DevicePicker* picker() const { return picker_; }
    bool isComplete() const override;
    void retranslate() override;

private:
    QLabel* text = nullptr;
    DevicePicker* picker_ = nullptr;
};

// The cabling picture of the connection page; -1 means none.
class ConnectionDrawing : public QWidget {
    Q_OBJECT

public:
    explicit ConnectionDrawing(QWidget* parent = nullptr);

    int inputs = 2;
    int outputs = 2;
    int micInput = 0;
    int referenceInput = 1;
    int systemOutput = 0;
    int referenceOutput = 1;

    // A box's label in lines broken between words only, with `font` made
    // smaller (down to 6 pt) until every line and all lines fit `size`.
    static QStringList labelLines(const QString& label, QFont* font, QSizeF size);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class ConnectPage : public GuidePage {
    Q_OBJECT

public:
    ConnectPage(DevicePage* devicePage, QWidget* parent = nullptr);
    void initializePage() override;
    bool isComplete() const override;
    void updateTexts();
    void retranslate() override;

    // 0-based indices, -1 for none.
    int micInput() const;
    int referenceInput() const;
    int systemOutput() const;
    int referenceOutput() const;

    ConnectionDrawing* drawing() const { return drawing_; }

private:
    DevicePage* devicePage;
    QLabel* captions[4] = {};
    QComboBox* micBox = nullptr;
    QComboBox* referenceBox = nullptr;
    QComboBox* systemBox = nullptr;
    QComboBox* referenceOutBox = nullptr;
    ConnectionDrawing* drawing_ = nullptr;
    QLabel* instructions = nullptr;
    int inputCount = 0;
    int outputCount = 0;
    bool filling = false;
};

class CheckPage : public GuidePage {
    Q_OBJECT

public:
    // Thresholds on the linear peak (1.0 = full scale) and the hint times in ms.
    static constexpr float kSoundPeak = 0.003f;
    static constexpr qint64 kClipHoldMs = 2000;
    static constexpr qint64 kNoSoundMs = 3000;
    static constexpr qint64 kNoReferenceMs = 2000;

    CheckPage(zv::audio::AudioEngine* engine, DevicePage* devicePage, ConnectPage* connectPage,
              QWidget* parent = nullptr);
    void initializePage() override;
    void cleanupPage() override;
    bool validatePage() override;
    void retranslate() override;

    void pollLevels();
    // The status lines for the clock time now (ms since the page was entered).
    void pollLevelsAt(qint64 now);
    void setTestSignal(bool on);
    // Test signal off, level timer stopped, engine stopped.
    void stop();

    bool engineStarted() const { return started; }

private:
    zv::audio::AudioEngine* engine;
    DevicePage* devicePage;
    ConnectPage* connectPage;
    ChannelPanel* cards = nullptr;
    QList<int> meteredInputs;
    QLabel* intro = nullptr;
    QPushButton* testButton = nullptr;
    QLabel* micStatus = nullptr;
    QLabel* referenceStatus = nullptr;
    QTimer levelTimer;
    QElapsedTimer clock;
    qint64 lastMicSignal = -1;
    qint64 lastMicClip = -1;
    qint64 lastReferenceSignal = -1;
    qint64 testStart = -1;
    bool started = false;
};

class CalibrationPage : public GuidePage {
    Q_OBJECT

public:
    CalibrationPage(MicLibrary* mics, DevicePage* devicePage, ConnectPage* connectPage, QWidget* parent = nullptr);
    void initializePage() override;
    void fillMics(const QString& selectId);
    void addMicrophone();
    QString chosenMicId() const;
    bool openCalibrationAfterwards() const;
    void retranslate() override;

private:
    MicLibrary* mics;
    DevicePage* devicePage;
    ConnectPage* connectPage;
    QLabel* responseText = nullptr;
    QLabel* caption = nullptr;
    QComboBox* micBox = nullptr;
    QPushButton* addButton = nullptr;
    QLabel* splText = nullptr;
    QCheckBox* calibrateBox = nullptr;
};

class ReadyPage : public GuidePage {
    Q_OBJECT

public:
    ReadyPage(ConnectPage* connectPage, QWidget* parent = nullptr);
    void initializePage() override;
    bool useConnections() const;
    void retranslate() override;

private:
    ConnectPage* connectPage;
    QLabel* summary = nullptr;
    QCheckBox* useBox = nullptr;
    QLabel* note = nullptr;
};

} // namespace zv::app
