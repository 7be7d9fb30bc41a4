#include "app/wizard/first_run_wizard.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace zv::app {

FirstRunWizard::FirstRunWizard(Language* language, zv::audio::AudioEngine* engine, MicLibrary* library,
                               QWidget* parent)
    : QWizard(parent)
{
    Q_UNUSED(language);
    Q_UNUSED(engine);
    Q_UNUSED(library);
    setObjectName("firstRunWizard");
    welcome_ = new QWizardPage(this);
    auto* layout = new QVBoxLayout(welcome_);
    text_ = new QLabel(welcome_);
    text_->setWordWrap(true);
    layout->addWidget(text_);
    addPage(welcome_);
    retranslate();
}

void FirstRunWizard::applyConnections() {}

void FirstRunWizard::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWizard::changeEvent(event);
}

void FirstRunWizard::retranslate()
{
    setWindowTitle(tr("Set-up wizard"));
    welcome_->setTitle(tr("Welcome to Orvane"));
    text_->setText(tr("Orvane measures with the audio interface chosen in Settings ▸ I/O setup…. "
                      "Set there which input carries the measurement microphone and which the reference signal."));
}

} // namespace zv::app
