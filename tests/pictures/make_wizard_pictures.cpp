// Draws every page of the first-run wizard and the connection drawing with
// 2, 8 and 16 inputs to PNG files, on a scripted interface of 16 inputs and
// 8 outputs, to look at them by eye.
// Usage: make_wizard_pictures <output folder> [en|ja]
#include "app/mics/mic_library.h"
#include "app/setup/device_picker.h"
#include "app/shell/language.h"
#include "app/wizard/first_run_wizard.h"
#include "app/wizard/guide_pages.h"
#include "audio/audio_engine.h"
#include "audio/test_engine_fakes.h"
#include "picture_support.h"

#include <QComboBox>
#include <QDir>
#include <QStandardPaths>

using namespace zv::app;
using zv::pictures::save;
using zv::pictures::settle;

int main(int argc, char** argv)
{
    // Moves the QStandardPaths locations to Qt's test folders, away from the user's own data,
    // before anything asks for a path.
    QStandardPaths::setTestModeEnabled(true);
    return zv::pictures::run(argc, argv, [](const QString& dir) {
        zv::test::FakeRtProvider fake;
        fake.apis = {{"jack", "Jack", false}};
        fake.devices["jack"] = {zv::test::rtDevice("Studio Box 16", 16, 8, {44100, 48000, 96000}, 48000, true, true)};
        // Installed before the engine is built and reset only after the block below has destroyed
        // it, so the engine never outlives the fake.
        zv::audio::setRtProvider(&fake);
        bool ok = true;
        {
            // The wizard gets pointers to these objects. Being declared after them, it is
            // destroyed first.
            Language language;
            zv::audio::AudioEngine engine;
            MicLibrary library;
            MicProfile p;
            p.name = QStringLiteral("Acme M30 #4411");
            QString error;
            // The id is kept so that the profile can be removed at the end; the test folders
            // outlast the program, and repeated runs would otherwise pile up copies.
            const QString id = library.save(p, &error);
            FirstRunWizard wizard(&language, &engine, &library);
            wizard.resize(800, 780);
            wizard.show();
            // These only name the files and must follow the wizard's page order; page 0 becomes
            // wizard-1-language.png.
            const char* names[7] = {"language", "needs", "device", "connect", "check", "calibration", "ready"};
            for (int page = 0; page < 7; ++page) {
                settle();
                ok &= save(wizard.grab(), QDir(dir).filePath(QStringLiteral("wizard-%1-%2.png").arg(page + 1).arg(QLatin1String(names[page]))));
                // The last page has no successor, so next() is called six times for seven pages.
                if (page < 6)
                    wizard.next();
            }
            ConnectionDrawing drawing;
            drawing.resize(740, 260);
            for (int inputs : {2, 8, 16}) {
                // At most 8 inputs are passed on. For 16 the drawing gets inputs = 8 with micInput
                // = 11, a microphone beyond that count, while the file name still says 16.
                drawing.inputs = std::min(inputs, 8);
                drawing.outputs = inputs == 2 ? 2 : 8;
                drawing.micInput = inputs == 16 ? 11 : 0;
                // One widget serves all three passes, so each value that differs is set again: the
                // reference uses input 1 and output 1 for two inputs, otherwise input 5 and output
                // 7.
                drawing.referenceInput = inputs == 2 ? 1 : 5;
                drawing.systemOutput = 0;
                drawing.referenceOutput = inputs == 2 ? 1 : 7;
                drawing.show();
                settle();
                ok &= save(drawing.grab(), QDir(dir).filePath(QStringLiteral("wizard-drawing-%1-inputs.png").arg(inputs)));
            }
            library.remove(id);
        }
        zv::audio::setRtProvider(nullptr);
        return ok;
    });
}
