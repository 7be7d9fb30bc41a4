#pragma once

#include <QWizard>

namespace zv::audio {
class AudioEngine;
}

class QLabel;

namespace zv::app {

class Language;
class MicLibrary;

// The set-up guide of the first start. This build has its welcome page only:
// it changes no setting, and the window starts measuring with the stored
// (or the default) audio interface when it closes.
class FirstRunWizard : public QWizard {
    Q_OBJECT

public:
    FirstRunWizard(Language* language, zv::audio::AudioEngine* engine, MicLibrary* library, QWidget* parent = nullptr);

    // Stores the chosen connections when the user asked for it; none are chosen here.
    void applyConnections();
    bool splCalibrationRequested() const { return false; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QWizardPage* welcome_ = nullptr;
    QLabel* text_ = nullptr;
};

} // namespace zv::app
