#pragma once

#include <QWizard>

namespace zv::audio {
class AudioEngine;
}

class QHBoxLayout;
class QLabel;

namespace zv::app {

class Language;
class MicLibrary;
class HelpButton;
class LanguagePage;
class NeedsPage;
class DevicePage;
class ConnectPage;
class CheckPage;
class CalibrationPage;
class ReadyPage;

// The seven-step guide from the cables to the first measurement. It writes
// nothing while it runs, except the language and microphones added on the
// way; applyConnections stores the choices after an accepted run.
class FirstRunWizard : public QWizard {
    Q_OBJECT

public:
    static constexpr int kSteps = 7;

    FirstRunWizard(Language* language, zv::audio::AudioEngine* engine, MicLibrary* library, QWidget* parent = nullptr);

    // Writes device, input uses, generator outputs and microphone when the
    // ready page's box is ticked; nothing otherwise.
    void applyConnections();
    bool splCalibrationRequested() const;

    static QString stepText(int step);
    static QHBoxLayout* titleRow(QLabel* label, zv::app::HelpButton* help);
    static QLabel* richLabel(QWidget* parent);

    LanguagePage* languagePage() const { return languagePage_; }
    DevicePage* devicePage() const { return devicePage_; }
    ConnectPage* connectPage() const { return connectPage_; }
    CheckPage* checkPage() const { return checkPage_; }
    CalibrationPage* calibrationPage() const { return calibrationPage_; }
    ReadyPage* readyPage() const { return readyPage_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    Language* language_;
    zv::audio::AudioEngine* engine_;
    MicLibrary* mics_;
    LanguagePage* languagePage_ = nullptr;
    NeedsPage* needsPage_ = nullptr;
    DevicePage* devicePage_ = nullptr;
    ConnectPage* connectPage_ = nullptr;
    CheckPage* checkPage_ = nullptr;
    int lastPageId_ = -1;  // the page shown before the current one
    CalibrationPage* calibrationPage_ = nullptr;
    ReadyPage* readyPage_ = nullptr;
};

} // namespace zv::app
