#pragma once

// Settings for a window on the running JACK server's "system" ports: the
// first run done, fresh settings and data.

#include "app/setup/audio_settings.h"
#include "app/window/main_window.h"
#include "audio/signal_generator.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace zv::test {

// In 1 a measurement mic, In 2 the reference, unless told otherwise;
// generatorMask 0 leaves the generator's outputs unset.
inline void storeJackSettings(const QList<zv::app::InputChannelSettings>& inputs =
                                  {{QString(), zv::app::RoleMeasurementMic, {}}, {QString(), zv::app::RoleReference, {}}},
                              quint64 generatorMask = 1)
{
    QSettings().clear();
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    zv::app::AudioSettings a;
    a.api = "jack";
    a.inputDevice = "system";
    a.outputDevice = "system";
    a.sampleRate = 48000;
    a.bufferFrames = 256;
    a.save();
    zv::app::AudioSettings::saveInputs("system", inputs);
    if (generatorMask != 0)
        zv::app::AudioSettings::saveGeneratorOutputs("system", generatorMask);
    QSettings().setValue("ui/firstRunDone", true);
}

// Pink noise at -20 dBFS on the first output, straight from the generator.
inline void playPink(zv::app::MainWindow& w)
{
    auto& gen = w.engine.processor.generator;
    gen.signal.store(zv::audio::PinkNoise);
    gen.levelDb.store(-20.0f);
    gen.outputMask.store(1);
    gen.running.store(true);
}

} // namespace zv::test
