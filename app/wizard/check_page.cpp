/*
 * Opens the interface chosen on the device page, meters the microphone and reference inputs, and
 * sends a quiet test signal through the reference cable. initializePage starts the engine, builds
 * one meter card per chosen input and resets the hint times; a timer then feeds pollLevelsAt,
 * which updates the meters and turns the levels into advice. setTestSignal runs the generator, and
 * stop undoes all of it when the page is left or the wizard ends. The hint times are read from one
 * clock restarted on entry, with -1 meaning "has not happened".
 */
#include "app/graphs/channel_panel.h"
#include "app/graphs/help_button.h"
#include "app/setup/audio_settings.h"
#include "app/setup/device_picker.h"
#include "app/shell/theme.h"
#include "app/wizard/first_run_wizard.h"
#include "app/wizard/guide_pages.h"
#include "audio/audio_engine.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace zv::app {

// The engine and the timer stay off until initializePage. connectPage must already be built,
// because retranslate, called last once the widgets exist, asks it for the reference output.
CheckPage::CheckPage(zv::audio::AudioEngine* engine, DevicePage* devicePage, ConnectPage* connectPage,
                     QWidget* parent)
    : GuidePage(parent), engine(engine), devicePage(devicePage), connectPage(connectPage)
{
    auto* layout = new QVBoxLayout(this);
    intro = FirstRunWizard::richLabel(this);
    layout->addLayout(FirstRunWizard::titleRow(intro, new HelpButton(198, this)));
    cards = new ChannelPanel(this);
    layout->addWidget(cards);
    micStatus = FirstRunWizard::richLabel(this);
    micStatus->setObjectName("micStatus");
    layout->addWidget(micStatus);
    auto* row = new QHBoxLayout;
    testButton = new QPushButton(this);
    testButton->setObjectName("testButton");
    testButton->setCheckable(true);
    theme::setSecondaryRole(testButton);
    row->addWidget(testButton);
    row->addWidget(new HelpButton(199, this), 0, Qt::AlignVCenter);
    row->addStretch();
    layout->addLayout(row);
    referenceStatus = FirstRunWizard::richLabel(this);
    referenceStatus->setObjectName("referenceStatus");
    layout->addWidget(referenceStatus);
    layout->addStretch();

    // About 30 polls a second.
    levelTimer.setInterval(33);
    connect(&levelTimer, &QTimer::timeout, this, &CheckPage::pollLevels);
    connect(testButton, &QPushButton::toggled, this, &CheckPage::setTestSignal);
    retranslate();
}

// Also called by the wizard when the user comes Back to this page, so it has to reset everything a
// former visit left behind.
void CheckPage::initializePage()
{
    const AudioSettings selection = devicePage->picker()->selection();
    std::string error;
    // A null engine counts as not started and leaves error empty, so the failure text then appears
    // without a detail line.
    started = engine && engine->start(selection.toStreamRequest(), &error) == zv::audio::Ok;

    // Entry i here belongs to card i in the panel. pollLevelsAt passes i to setLevel, so both
    // lists must be filled together and in the same order.
    meteredInputs.clear();
    QList<ChannelPanel::Channel> channels;
    const int m = connectPage->micInput();
    const int r = connectPage->referenceInput();
    auto addCard = [&](int input, InputRole role, int series) {
        ChannelPanel::Channel c;
        c.input = input;
        c.name = tr("IN %1").arg(input + 1);
        c.detail = AudioSettings::roleName(role);
        c.color = theme::seriesColor(series);
        c.colorChoosable = false;
        c.colorAutomatic = true;
        c.showToggle = false;
        c.shown = true;
        channels << c;
        meteredInputs << input;
    };
    // Series 0 for the microphone and 1 for the reference are the colours ConnectionDrawing uses
    // for the same two cables.
    if (m >= 0)
        addCard(m, RoleMeasurementMic, 0);
    if (r >= 0)
        addCard(r, RoleReference, 1);
    cards->setChannels(channels);

    // The test needs both ends of the cable, an output to send from and an input to listen on.
    testButton->setVisible(r >= 0 && connectPage->referenceOutput() >= 0);
    {
        // With toggled blocked, this reset does not run setTestSignal; testStart is cleared
        // directly below instead.
        const QSignalBlocker block(testButton);
        testButton->setChecked(false);
    }
    lastMicSignal = lastMicClip = lastReferenceSignal = testStart = -1;
    clock.restart();

    if (started) {
        micStatus->clear();
    } else {
        QString text = tr("The audio interface could not be opened. Go back and choose another one, or check that "
                          "it is connected.");
        // Device names and audio-layer messages are outside input.
        if (!error.empty())
            text += QStringLiteral("<br>") + QString::fromStdString(error).toHtmlEscaped();
        micStatus->setText(text);
    }
    referenceStatus->clear();
    // The button's label holds the output number and the checked state, and both may have changed
    // since the last visit.
    retranslate();
    // Runs even if the engine failed to start: pollLevelsAt then returns at once, and the error
    // message stays on screen.
    levelTimer.start();
}

void CheckPage::pollLevels()
{
    pollLevelsAt(clock.elapsed());
}

// The time is a parameter, so the hint delays can be exercised without waiting for the real clock.
void CheckPage::pollLevelsAt(qint64 now)
{
    if (!started)
        return;
    const int m = connectPage->micInput();
    const int r = connectPage->referenceInput();
    for (int i = 0; i < meteredInputs.size(); ++i) {
        // An input outside the metered range keeps a default LevelSnapshot rather than indexing
        // past the levels array.
        const int c = meteredInputs[i];
        zv::audio::LevelSnapshot level;
        if (c >= 0 && c < int(zv::audio::kMaxMeteredChannels))
            level = engine->processor.levels[size_t(c)].take();
        cards->setLevel(i, level.peak, level.rms, level.clipped);
        // kSoundPeak is 0.003 of full scale, about -50 dBFS. On the reference row a signal counts
        // only while the test runs, so sound that arrived before the button was pressed does not
        // pass for the test signal.
        if (c == m) {
            if (level.peak > kSoundPeak)
                lastMicSignal = now;
            if (level.clipped)
                lastMicClip = now;
        } else if (testStart >= 0 && level.peak > kSoundPeak) {
            lastReferenceSignal = now;
        }
    }
    // Clipping outranks the other hints for two seconds. A clip last seen at 5000 ms shows until
    // 6999; at 7000 the difference is no longer below kClipHoldMs and the line falls back to the
    // tick. Once sound has been heard the tick stays, and up to 3000 ms of silence no hint is
    // written at all.
    if (lastMicClip >= 0 && now - lastMicClip < kClipHoldMs)
        micStatus->setText(tr("⚠ The microphone input is clipping (too loud). Turn its input gain down."));
    else if (lastMicSignal >= 0)
        micStatus->setText(tr("✔ Sound arrives from the microphone."));
    else if (now > kNoSoundMs)
        micStatus->setText(tr("No sound from the microphone yet. Check the cable, that it is on IN %1, the input "
                              "gain, and +48V (phantom power).")
                               .arg(m + 1));
    if (testStart < 0)
        return;
    // With the test started at 4000 ms and nothing heard, the cable hint appears after 6000 ms.
    if (lastReferenceSignal >= 0)
        referenceStatus->setText(
            tr("✔ The reference arrives on IN %1. Press the button again to stop the test signal.").arg(r + 1));
    else if (now - testStart > kNoReferenceMs)
        referenceStatus->setText(tr("No signal on IN %1. Check the short cable from OUT %2 to IN %1, and the input "
                                    "gain of IN %1.")
                                     .arg(r + 1)
                                     .arg(connectPage->referenceOutput() + 1));
}

// Reached from the button and from stop. The else branch handles both switching off and a press
// that cannot be honoured.
void CheckPage::setTestSignal(bool on)
{
    const int q = connectPage->referenceOutput();
    // started implies a non-null engine, so the engine may be used here without its own check.
    if (on && started && engine->actualOutputChannels > 0 && q >= 0) {
        auto& generator = engine->processor.generator;
        // The signal, level and output mask are set before running, so the generator is not
        // switched on with a mask left from earlier use.
        generator.signal.store(zv::audio::PinkNoise);
        generator.setLevel(-30.0f);
        // Only the reference cable's output: nothing reaches the loudspeakers.
        generator.outputMask.store(quint64(1) << (q % 64));
        generator.running.store(true);
        testStart = clock.isValid() ? clock.elapsed() : 0;
        // Each test needs fresh proof; a signal heard in an earlier test must not count.
        lastReferenceSignal = -1;
    } else {
        if (engine)
            engine->processor.generator.running.store(false);
        testStart = -1;
        // After a refused press the button is still down. It is released with toggled blocked, so
        // this method does not call itself again.
        if (testButton->isChecked()) {
            const QSignalBlocker block(testButton);
            testButton->setChecked(false);
        }
    }
    retranslate();
}

// May be called repeatedly, or without the page having been entered: the wizard's finished handler
// calls it too. The generator goes off before the engine stops.
void CheckPage::stop()
{
    setTestSignal(false);
    levelTimer.stop();
    if (engine)
        engine->stop();
    started = false;
}

// Qt calls this on Back.
void CheckPage::cleanupPage()
{
    stop();
}

// Qt calls this on Next. It returns true whatever the meters showed, so a silent microphone does
// not hold the user here.
bool CheckPage::validatePage()
{
    stop();
    return true;
}

void CheckPage::retranslate()
{
    setHeading(tr("Check the signals"), 5, tr("Levels"));
    intro->setText(tr("<b>Microphone:</b> speak or clap near the microphone. Its meter should move. Turn the input "
                      "gain up until a normal voice reaches the <b>lighter band</b> of the meter (−20 to −6 dBFS, the "
                      "good range for measuring), and never the red end.<br>The white line is the recent peak, the "
                      "dot at the right end lights red when the input clips.<br><br><b>Reference:</b> press the "
                      "button below. A quiet test signal goes <b>only</b> into the reference cable (not to the sound "
                      "system), and the reference meter should move."));
    // The label depends on the checked state, which is why setTestSignal ends with retranslate.
    // Without a reference output the number would be 0, but initializePage hides the button then.
    testButton->setText(testButton->isChecked()
                            ? tr("■ Stop the test signal")
                            : tr("▶ Test the reference cable (OUT %1 only, quiet)").arg(connectPage->referenceOutput() + 1));
    theme::fitButtonWidth(testButton, 40);
}

} // namespace zv::app
