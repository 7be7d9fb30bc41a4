/*
 * Gives the wizard tests a first-run wizard wired to its own language, engine and microphone
 * library. A test calls make, which fills in a device list if given channel counts and shows the
 * wizard, then goTo to walk forward with Next. From there it works the boxes through connectBox
 * and choose and reads labels with text. TearDown takes it all down in reverse.
 */
#pragma once

// A first-run wizard on a scripted audio system with isolated settings.

#include "app/mics/mic_library.h"
#include "app/setup/audio_settings.h"
#include "app/setup/device_picker.h"
#include "app/shell/language.h"
#include "app/wizard/first_run_wizard.h"
#include "app/wizard/guide_pages.h"
#include "audio/audio_engine.h"
#include "setup/widgets/fake_audio.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QStandardPaths>

#include <memory>

namespace zv::test {

class WizardTest : public FakeAudioTest {
protected:
    void SetUp() override
    {
        FakeAudioTest::SetUp();
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        // Each test starts with one audio system and fills in its devices afterwards, at the
        // latest before make.
        fake.apis = {{"jack", "Jack", false}};
    }
    void TearDown() override
    {
        wizard.reset();
        engine.stop();
        // The language is global to the application, so a test that switched it would change the
        // texts the next one expects.
        if (language.code() != QStringLiteral("en"))
            language.setLanguage(QStringLiteral("en"));
        FakeAudioTest::TearDown();
    }

    // One interface as the default device of the only audio system.
    app::FirstRunWizard& make(unsigned inputs, unsigned outputs)
    {
        fake.devices["jack"] = {device("Box", inputs, outputs, {44100, 48000, 96000}, 48000, true, true)};
        return make();
    }
    app::FirstRunWizard& make()
    {
        // The wizard gets plain pointers to members declared before it, so it is destroyed before
        // they are.
        wizard = std::make_unique<app::FirstRunWizard>(&language, &engine, &library);
        wizard->show();
        return *wizard;
    }
    // Next up to the page of that id.
    void goTo(int id)
    {
        // Goes forward only, and every page on the way must let Next through for the loop to end.
        while (wizard->currentId() < id)
            wizard->next();
        ASSERT_EQ(wizard->currentId(), id);
    }
    app::ConnectPage* connect() { return wizard->connectPage(); }
    QComboBox* connectBox(const char* name) { return box(connect(), name); }
    // Selects by channel index, not by position, since a "none" entry with data -1 may come first.
    static void choose(QComboBox* b, int data) { b->setCurrentIndex(b->findData(data)); }
    QString text(QWidget* page, const char* name)
    {
        auto* l = page->findChild<QLabel*>(QLatin1String(name));
        return l ? l->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
    }
    static void storeUses(const QString& device, const QList<app::InputRole>& roles)
    {
        QList<app::InputChannelSettings> list;
        for (app::InputRole r : roles)
            list.append({QString(), r, {}});
        app::AudioSettings::saveInputs(device, list);
    }

    app::Language language;
    audio::AudioEngine engine;
    app::MicLibrary library;
    std::unique_ptr<app::FirstRunWizard> wizard;
};

} // namespace zv::test
