/*
 * Builds the seven pages, gives them their shared look and navigation, and stores the user's
 * choices at the end. Later pages hold pointers to earlier ones and read the choices from them
 * directly, without wizard fields. The wizard itself steps in where Qt's page handling is not
 * enough: entering the check page backwards and stopping the engine when the run ends.
 * applyConnections is left to the caller.
 */
#include "app/wizard/first_run_wizard.h"

#include "app/graphs/help_button.h"
#include "app/setup/audio_settings.h"
#include "app/setup/device_picker.h"
#include "app/shell/theme.h"
#include "app/wizard/guide_pages.h"
#include "audio/audio_engine.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace zv::app {

// The page renews its texts first, then the event goes on to Qt's own handling.
void GuidePage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWizardPage::changeEvent(event);
}

// Steps count from 1, giving for example "Step 5 of 7 · Levels".
void GuidePage::setHeading(const QString& title, int step, const QString& section)
{
    setTitle(title);
    setSubTitle(FirstRunWizard::stepText(step) + QStringLiteral(" · ") + section);
}

FirstRunWizard::FirstRunWizard(Language* language, zv::audio::AudioEngine* engine, MicLibrary* library,
                               QWidget* parent)
    : QWizard(parent), language_(language), engine_(engine), mics_(library)
{
    setObjectName("firstRunWizard");
    setWizardStyle(QWizard::ModernStyle);
    setOption(QWizard::NoBackButtonOnStartPage);
    // The order matters: the connect page needs the device page, and the check and calibration
    // pages need both.
    languagePage_ = new LanguagePage(language, this);
    needsPage_ = new NeedsPage(this);
    devicePage_ = new DevicePage(this);
    connectPage_ = new ConnectPage(devicePage_, this);
    checkPage_ = new CheckPage(engine, devicePage_, connectPage_, this);
    calibrationPage_ = new CalibrationPage(library, devicePage_, connectPage_, this);
    readyPage_ = new ReadyPage(connectPage_, this);
    // addPage hands out rising ids, so this order is both the order of the steps and what the
    // backwards test below relies on.
    for (QWizardPage* page : {static_cast<QWizardPage*>(languagePage_), static_cast<QWizardPage*>(needsPage_),
                              static_cast<QWizardPage*>(devicePage_), static_cast<QWizardPage*>(connectPage_),
                              static_cast<QWizardPage*>(checkPage_), static_cast<QWizardPage*>(calibrationPage_),
                              static_cast<QWizardPage*>(readyPage_)})
        addPage(page);
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":/assets/icon/orvane_64.png")));
    // Back onto the check page: Qt enters a page only by Next, yet the check
    // page must open the interface and start its hints anew on every entry.
    connect(this, &QWizard::currentIdChanged, this, [this](int id) {
        // Going back from calibration (id 5) to the check page (id 4) gives 4 < 5 and enters it by
        // hand. Coming by Next from id 3 the test fails, as Qt has already called initializePage.
        if (page(id) == checkPage_ && id < lastPageId_)
            checkPage_->initializePage();
        lastPageId_ = id;
    });
    // Whatever ends the run, the engine and the test signal must not outlive it.
    connect(this, &QDialog::finished, this, [this] { checkPage_->stop(); });
    retranslate();
    theme::resizeToScreen(this, 800, 780);
}

bool FirstRunWizard::splCalibrationRequested() const
{
    return calibrationPage_->openCalibrationAfterwards();
}

QString FirstRunWizard::stepText(int step)
{
    return QCoreApplication::translate("zv::app::FirstRunWizard", "Step %1 of %2").arg(step).arg(kSteps);
}

// The row has no parent; the caller must add it to a layout, which then owns it.
QHBoxLayout* FirstRunWizard::titleRow(QLabel* label, zv::app::HelpButton* help)
{
    auto* row = new QHBoxLayout;
    row->addWidget(label, 1);
    row->addWidget(help, 0, Qt::AlignTop);
    return row;
}

// The text is read as HTML, so callers must escape text from outside, as CheckPage does with the
// engine's error.
QLabel* FirstRunWizard::richLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::RichText);
    return label;
}

// Meant to run after the wizard is accepted, while its pages still exist. Inputs, outputs and
// calibration are stored per device name, and loaded settings are changed in part, so what the
// wizard does not ask about is kept.
void FirstRunWizard::applyConnections()
{
    if (!readyPage_->useConnections())
        return;
    const AudioSettings chosen = devicePage_->picker()->selection();
    chosen.save();

    const int mic = connectPage_->micInput();
    const int reference = connectPage_->referenceInput();
    QList<InputChannelSettings> inputs =
        AudioSettings::loadInputs(chosen.inputDevice, devicePage_->picker()->inputChannelCount());
    // The screens take the first reference input: a chosen reference must be the only one.
    if (reference >= 0 && reference < inputs.size()) {
        // If IN 3 was the reference and IN 2 is chosen, IN 3 becomes unused. With no reference
        // chosen this is skipped and old reference roles stay.
        for (int i = 0; i < inputs.size(); ++i)
            if (inputs[i].role == RoleReference)
                inputs[i].role = RoleNotUsed;
        inputs[reference].role = RoleReference;
    }
    // Set after the reference, so the microphone role wins if both name one input.
    if (mic >= 0 && mic < inputs.size())
        inputs[mic].role = RoleMeasurementMic;
    AudioSettings::saveInputs(chosen.inputDevice, inputs);

    if (!chosen.outputDevice.isEmpty()) {
        // The picker caps outputs at 64, so no bit wraps onto another output.
        quint64 mask = 0;
        const int system = connectPage_->systemOutput();
        const int referenceOut = connectPage_->referenceOutput();
        // System output 0 and reference output 1 give mask 3, so the generator plays on OUT 1 and
        // OUT 2.
        if (system >= 0)
            mask |= quint64(1) << (system % 64);
        if (referenceOut >= 0)
            mask |= quint64(1) << (referenceOut % 64);
        // With neither output chosen, the stored generator outputs are left alone.
        if (mask != 0)
            AudioSettings::saveGeneratorOutputs(chosen.outputDevice, mask);
    }

    const QString micId = calibrationPage_->chosenMicId();
    if (mic >= 0 && !micId.isEmpty()) {
        // Loaded first so that only the microphone changes and the input's other calibration
        // values survive.
        InputCalibration calibration = AudioSettings::loadInputCalibration(chosen.inputDevice, mic);
        calibration.mic = micId;
        AudioSettings::saveInputCalibration(chosen.inputDevice, mic, calibration);
    }
}

void FirstRunWizard::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWizard::changeEvent(event);
}

// Texts set here replace Qt's own button captions, so they have to be set again after each
// language change.
void FirstRunWizard::retranslate()
{
    setWindowTitle(tr("Setup wizard"));
    setButtonText(QWizard::BackButton, tr("< &Back"));
    setButtonText(QWizard::NextButton, tr("&Next >"));
    setButtonText(QWizard::FinishButton, tr("&Finish"));
    setButtonText(QWizard::CancelButton, tr("Cancel"));
}

} // namespace zv::app
