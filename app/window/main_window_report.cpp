// What reports and snapshots say about how the measurement is made.
#include "app/window/main_window.h"

#include "app/mics/mic_library.h"
#include "app/spectrum/generator_panel.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace zv::app {

// Puts the live state of the measurement into the words and sections that a report carries. One
// method describes the setup line by line: devices, stream, each reference and microphone input,
// the generator and lost audio. The other collects the current results from the panels and adds
// findings about the microphone levels. Both ask first whether the engine runs: when it is
// stopped, the setup shrinks to a single sentence, while the panels are still asked for their last
// results, without level findings.
QStringList MainWindow::measurementConditions() const
{
    // The cast serves the isRunning call alone; nothing is changed through it.
    auto& eng = const_cast<zv::audio::AudioEngine&>(engine);
    if (!eng.isRunning())
        return {tr("The measurement was stopped when the report was made; the results are the last ones.")};
    QStringList lines;
    const QString none = tr("none");
    lines << tr("Audio interface: %1 (input) · %2 (output) · %3")
                 .arg(audio.inputDevice.isEmpty() ? none : audio.inputDevice,
                      audio.outputDevice.isEmpty() ? none : audio.outputDevice, audio.api);
    // What the stream runs at: the audio system may have chosen another size
    // than the stored one, which then follows.
    const unsigned buffer = engine.actualBufferFrames > 0 ? engine.actualBufferFrames : audio.bufferFrames;
    // A reported size of 0 falls back to the stored one, which gives the short line. With 512
    // stored and 480 running, the line reads 480 samples (set: 512).
    if (buffer == audio.bufferFrames)
        lines << tr("Sample rate: %1 Hz · Buffer: %2 samples").arg(engine.actualSampleRate).arg(buffer);
    else
        lines << tr("Sample rate: %1 Hz · Buffer: %2 samples (set: %3)")
                     .arg(engine.actualSampleRate)
                     .arg(buffer)
                     .arg(audio.bufferFrames);
    for (const ChannelInfo& c : channelInfos()) {
        if (c.role == RoleReference) {
            lines << tr("%1: reference signal").arg(c.name);
            continue;
        }
        // Inputs that are neither reference nor measurement microphone are not mentioned.
        if (c.role != RoleMeasurementMic)
            continue;
        QStringList parts;
        // Calibration is looked up by device name and input number together, so the same input on
        // another interface has its own.
        const InputCalibration cal = AudioSettings::loadInputCalibration(audio.inputDevice, c.input);
        // Null without a library, without a microphone chosen for the input, or when the library
        // does not find the chosen one. All three read as no microphone registered.
        const MicProfile* mic = micLibrary && !cal.mic.isEmpty() ? micLibrary->find(cal.mic) : nullptr;
        if (mic) {
            QStringList who{mic->name};
            // Trimming removes the joining space when maker or model is empty; with both empty
            // nothing is added.
            const QString makerModel = (mic->maker + QLatin1Char(' ') + mic->model).trimmed();
            if (!makerModel.isEmpty())
                who << makerModel;
            if (!mic->serial.isEmpty())
                who << tr("serial %1").arg(mic->serial);
            parts << who.join(", ");
            // A value that is not finite counts as not known and is left out.
            if (std::isfinite(mic->sensitivityMvPerPa))
                parts << tr("sensitivity %1 mV/Pa").arg(mic->sensitivityMvPerPa, 0, 'f', 2);
            // Needs both a method and response data; with either missing the response is given as
            // not corrected. The date is added in both cases.
            QString response = mic->method != MicCalibrationMethod::None && !mic->response.empty()
                ? tr("response: %1").arg(MicProfile::methodLabel(mic->method))
                : tr("response not corrected");
            if (mic->date.isValid())
                response += QStringLiteral(" (%1)").arg(mic->date.toString("yyyy-MM-dd"));
            parts << response;
        } else {
            parts << tr("no microphone registered");
        }
        // The offset is the level at full scale: 120 is written as 120.00 dB SPL at 0 dBFS. One
        // that is not finite means that the input was never calibrated, so method and date are not
        // shown either.
        if (!std::isfinite(cal.splOffset))
            parts << tr("SPL not calibrated");
        else
            parts << tr("SPL: %1, %2 dB SPL at 0 dBFS (%3)")
                         .arg(AudioSettings::splMethodName(cal.splMethod))
                         .arg(cal.splOffset, 0, 'f', 2)
                         .arg(cal.splDate.toLocalTime().toString("yyyy-MM-dd"));
        lines << tr("%1: %2").arg(c.name, parts.join(QStringLiteral(" · ")));
        // Indented by two spaces so that it reads as belonging to the input above it.
        const QString reminder = calibrationReminder(c.input);
        if (!reminder.isEmpty())
            lines << QStringLiteral("  ") + reminder;
    }
    if (generatorPanel)
        lines << generatorPanel->statusText();
    // Results made over lost audio say so where they are kept.
    if (lostBlocks > 0)
        lines << tr("Input audio lost since the start: %1 ms (blocks: %2). Results that span that time miss it.")
                     .arg(QLocale().toString(lostMs, 'f', 0))
                     .arg(lostBlocks);
    // Counted apart from the lost blocks, so a report can carry both lines.
    if (dropoutBlocks > 0)
        lines << tr("Blocks the audio interface flagged as dropouts since the start: %1.").arg(dropoutBlocks);
    return lines;
}

} // namespace zv::app

#include "app/impulse/impulse_panel.h"
#include "app/snapshots/assessment_text.h"
#include "app/snapshots/report.h"
#include "app/soundlevel/spl_panel.h"
#include "app/spectrum/rta_panel.h"
#include "app/spectrum/transfer_panel.h"

#include <optional>

namespace zv::app {

// Returns the sections in the order of kinds and skips a kind whose panel gives none, so the
// result can be shorter than the request. It is not const: it also updates the spectrum panel's
// generator condition.
QList<ReportSection> MainWindow::reportSections(const QList<int>& kinds)
{
    const bool running = engine.isRunning();
    QList<Finding> healthFindings;
    if (running) {
        // Taken once, so all inputs are judged at the same moment.
        const qint64 t = now();
        for (int c : usedInputs) {
            // The index is checked against both lists, each before it is used on that list.
            if (c >= inputs.size() || inputs[c].role != RoleMeasurementMic || c >= health.size())
                continue;
            const zv::analysis::InputHealth& h = health[c];
            healthFindings << AssessmentText::inputLevel(inputs[c].displayName(c), h.state(t), h.signalDb,
                                                         h.noiseDb);
        }
    }

    // The band records say what played, so the comparison keeps pink and sine apart.
    const auto& gen = engine.processor.generator;
    // Set before the sections are asked for below. 0 stands for a stopped engine, a generator that
    // is off or a one-shot in progress; otherwise it is the signal number plus one, held to 1 to
    // 3, so signal 0 gives 1 and signal 4 gives 3.
    if (rtaPanel)
        rtaPanel->generatorCondition = !running || !gen.running.load() || gen.oneShotBusy.load()
            ? 0
            : std::clamp(gen.signal.load() + 1, 1, 3);

    QList<ReportSection> out;
    for (int kind : kinds) {
        // Stays empty for a number without a case, which is then skipped like a panel without a
        // result.
        std::optional<ReportSection> section;
        switch (kind) {
        case int(ReportKind::Spectrum): section = rtaPanel->reportSection(); break;
        case int(ReportKind::Transfer): section = transferPanel->reportSection(); break;
        case int(ReportKind::SoundLevel): section = splPanel->reportSection(); break;
        case int(ReportKind::Impulse): section = impulsePanel->reportSection(); break;
        default: break;
        }
        if (!section)
            continue;
        if ((kind == int(ReportKind::Spectrum) || kind == int(ReportKind::Transfer)) && !healthFindings.isEmpty()) {
            // The section's own first finding stays on top and the level findings follow in input
            // order: A, B with x, y added becomes A, x, y, B. Without findings of its own the
            // section starts with x.
            const qsizetype at = section->findings.isEmpty() ? 0 : 1;
            for (qsizetype i = 0; i < healthFindings.size(); ++i)
                section->findings.insert(at + i, healthFindings[i]);
        }
        out << *section;
    }
    return out;
}

} // namespace zv::app
