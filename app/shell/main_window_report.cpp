// What reports and snapshots say about how the measurement is made.
#include "app/shell/main_window.h"

#include "app/mics/mic_library.h"
#include "app/spectrum/generator_panel.h"

#include <QDateTime>

#include <cmath>

namespace zv::app {

// The lines come in a fixed order: interface, rate and buffer, then the channels with a reference
// or microphone role, last the generator's status. A stopped engine yields one sentence instead of
// all this.
QStringList MainWindow::measurementConditions() const
{
    auto& eng = const_cast<zv::audio::AudioEngine&>(engine);
    if (!eng.isRunning())
        return {tr("The measurement was stopped when the report was made; the results are the last ones.")};
    QStringList lines;
    const QString none = tr("none");
    lines << tr("Audio interface: %1 (input) · %2 (output) · %3")
                 .arg(audio.inputDevice.isEmpty() ? none : audio.inputDevice,
                      audio.outputDevice.isEmpty() ? none : audio.outputDevice, audio.api);
    lines << tr("Sample rate: %1 Hz · Buffer: %2 samples").arg(engine.actualSampleRate).arg(audio.bufferFrames);
    for (const ChannelInfo& c : channelInfos()) {
        if (c.role == RoleReference) {
            lines << tr("%1: reference signal").arg(c.name);
            continue;
        }
        // Channels in another role leave no line.
        if (c.role != RoleMeasurementMic)
            continue;
        QStringList parts;
        // Looked up by device and input together, so the answer follows the interface now chosen.
        const InputCalibration cal = AudioSettings::loadInputCalibration(audio.inputDevice, c.input);
        // Null in three cases that read alike below: no library, a calibration that names no
        // microphone, or a name the library does not find.
        const MicProfile* mic = micLibrary && !cal.mic.isEmpty() ? micLibrary->find(cal.mic) : nullptr;
        if (mic) {
            QStringList who{mic->name};
            // Trimming drops the stray space when maker or model is empty; with both empty nothing
            // is left and the part is skipped.
            const QString makerModel = (mic->maker + QLatin1Char(' ') + mic->model).trimmed();
            if (!makerModel.isEmpty())
                who << makerModel;
            if (!mic->serial.isEmpty())
                who << tr("serial %1").arg(mic->serial);
            parts << who.join(", ");
            if (std::isfinite(mic->sensitivityMvPerPa))
                parts << tr("sensitivity %1 mV/Pa").arg(mic->sensitivityMvPerPa, 0, 'f', 2);
            // A method without response data, or data without a method, counts as not corrected.
            QString response = mic->method != MicCalibrationMethod::None && !mic->response.empty()
                ? tr("response: %1").arg(MicProfile::methodLabel(mic->method))
                : tr("response not corrected");
            if (mic->date.isValid())
                response += QStringLiteral(" (%1)").arg(mic->date.toString("yyyy-MM-dd"));
            parts << response;
        } else {
            parts << tr("no microphone registered");
        }
        // A non-finite offset marks an input without SPL calibration. A finite one is the level at
        // full scale: with 120 dB, a signal at -26 dBFS reads 94 dB SPL.
        if (!std::isfinite(cal.splOffset))
            parts << tr("SPL not calibrated");
        else
            parts << tr("SPL: %1, %2 dB SPL at 0 dBFS (%3)")
                         .arg(AudioSettings::splMethodName(cal.splMethod))
                         .arg(cal.splOffset, 0, 'f', 2)
                         .arg(cal.splDate.toLocalTime().toString("yyyy-MM-dd"));
        lines << tr("%1: %2").arg(c.name, parts.join(QStringLiteral(" · ")));
        const QString reminder = calibrationReminder(c.input);
        if (!reminder.isEmpty())
            lines << QStringLiteral("  ") + reminder;
    }
    if (generatorPanel)
        lines << generatorPanel->statusText();
    return lines;
}

} // namespace zv::app

#include "app/impulse/impulse_panel.h"
#include "app/snapshots/report.h"

namespace zv::app {

QList<ReportSection> MainWindow::reportSections(const QList<int>& kinds)
{
    // The spectrum, transfer and sound level screens offer no report section
    // in this build; the impulse screen does.
    QList<ReportSection> out;
    // Order and repeats in `kinds` carry over: the impulse kind listed twice gives two sections.
    // Other kinds add nothing, nor does the impulse kind while there is no panel.
    for (int kind : kinds)
        if (kind == int(ReportKind::Impulse) && impulsePanel)
            out << impulsePanel->reportSection();
    return out;
}

} // namespace zv::app
