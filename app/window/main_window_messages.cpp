/*
 * Keeps the main window's message line, channel cards, status labels, screen pages and full-screen
 * state in step with the audio engine and settings. Most methods recompute their widgets from
 * current members, so they can be called repeatedly. Message handling runs in one chain:
 * updateMessageBar picks the most urgent condition, showMessage draws it and stores an action
 * code, and messageAction later carries out that code when invoked. Screen ids double as stack
 * indexes, and currentScreen also affects which warnings and cards appear.
 */
#include "app/window/main_window.h"

#include "app/graphs/channel_panel.h"
#include "app/graphs/custom_panel.h"
#include "app/graphs/graph_window.h"
#include "app/graphs/help_button.h"
#include "app/window/auto_timer.h"
#include "app/soundlevel/spl_panel.h"
#include "app/spectrum/rta_panel.h"
#include "app/spectrum/transfer_panel.h"
#include "app/webviewer/remote_server.h"

#include <QAction>
#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

namespace zv::app {

namespace {

// Tool tips take rich text by guess; device names and engine texts are outside text.
QString plainToolTip(const QString& text)
{
    // Empty text stays empty, so that no tool tip appears instead of an empty rich-text one.
    if (text.isEmpty())
        return text;
    // Escaping comes before the line break replacement; the other way round, the inserted break
    // tags would be escaped too and show as text.
    return QStringLiteral("<qt>") + text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
           QStringLiteral("</qt>");
}

} // namespace

// Walks the conditions from most to least urgent and returns at the first match, so the order of
// the blocks is the priority. Each path ends in exactly one showMessage call, which also replaces
// or clears what the previous run left behind.
void MainWindow::updateMessageBar()
{
    // showMessage uses the bar without checking it, so an early call has to stop here.
    if (!messageBar)
        return;
    const QString ioSetup = tr("I/O setup…");
    // Yields an empty name for an index past the configured inputs rather than reading out of
    // range.
    auto nameOf = [this](int c) { return c < inputs.size() ? inputs[c].displayName(c) : QString(); };
    // Failure states outrank everything below, even a fresh snapshot note. Values outside 1 to 5
    // go on to the live checks.
    switch (status) {
    case 1: {
        QString text = tr("The audio interface could not be opened. Check that it is connected and not used by "
                          "another program, or choose another one.");
        // The engine's own detail goes on a second line; showMessage escapes it for the tool tip.
        if (!statusDetail.isEmpty())
            text += QLatin1Char('\n') + statusDetail;
        showMessage(2, text, ioSetup, 1);
        return;
    }
    case 2:
        // With no audio system or no device name chosen there is nothing to name, so the general
        // text is used. Otherwise the input device is named, or the output device if no input is
        // set.
        if (audio.api.isEmpty() || (audio.inputDevice.isEmpty() && audio.outputDevice.isEmpty()))
            showMessage(2, tr("No audio interface was found. Connect one and check that its driver is installed."),
                        ioSetup, 1);
        else
            showMessage(2,
                        tr("The audio interface \"%1\" was not found. Connect it, or choose another one.")
                            .arg(audio.inputDevice.isEmpty() ? audio.outputDevice : audio.inputDevice),
                        ioSetup, 1);
        return;
    case 3:
        showMessage(2, tr("The audio interface stopped working. It may have been disconnected."),
                    tr("Measure again"), 2);
        return;
    case 4:
        // Both names in one step: a name holding "%2" is not filled again.
        showMessage(2,
                    tr("The input \"%1\" and the output \"%2\" are different devices. Choose the same device for "
                       "both in I/O setup: two devices run on different word clocks, and the measurement would "
                       "drift.")
                        .arg(audio.inputDevice, audio.outputDevice),
                    ioSetup, 1);
        return;
    case 5:
        // A hung server is no cable or device fault: only restarting it helps.
        showMessage(2,
                    audio.api == QLatin1String("jack")
                        ? tr("The JACK server does not answer. Restart JACK, then measure again.")
                        : tr("The audio system does not answer. Restart the audio interface or its driver, then "
                             "measure again."),
                    tr("Measure again"), 2);
        return;
    default:
        break;
    }
    // One time stamp serves all checks below, so every age is measured against the same moment.
    const qint64 t = now();
    // A negative snapshotNoteUntil means no note is pending. While it lasts, the note hides live
    // warnings too, and it also shows when the engine is stopped.
    if (snapshotNoteUntil >= 0 && t < snapshotNoteUntil) {
        showMessage(0, snapshotNote, QString(), 0);
        return;
    }
    // The remaining checks describe a running measurement; when stopped, clearing the message
    // brings the device label back.
    if (!engine.isRunning()) {
        showMessage(0, QString(), QString(), 0);
        return;
    }
    // Lost input spoils every result that spans it: said first, with how much.
    if (lastLossAt >= 0 && t - lastLossAt < 5000) {
        showMessage(1,
                    tr("Input audio was lost since the start: %1 ms (blocks lost: %2) did not fit the input buffer "
                       "because the analysis fell behind. Results that span that time miss this audio.")
                        .arg(QLocale().toString(lostMs, 'f', 0))
                        .arg(lostBlocks),
                    QString(), 0);
        return;
    }
    // Level checks apply to measurement microphones only. The bounds test comes first because
    // usedInputs may hold an index that inputs does not have.
    auto isMic = [this](int c) { return c < inputs.size() && inputs[c].role == RoleMeasurementMic; };
    // Clipping is checked on every used input, not just microphones. A negative time means it
    // never clipped; the 2000 window keeps the warning readable after a short peak.
    for (int c : usedInputs)
        if (c < lastClipAt.size() && lastClipAt[c] >= 0 && t - lastClipAt[c] < 2000) {
            showMessage(1, tr("%1 is clipping (too loud). Turn the input gain down on your audio interface.")
                               .arg(nameOf(c)),
                        QString(), 0);
            return;
        }
    // A separate loop, so that real clipping on a later input still wins over near clipping on an
    // earlier one.
    for (int c : usedInputs)
        if (isMic(c) && c < health.size() && health[c].state(t) == 1) {
            showMessage(1,
                        tr("%1 is close to clipping (peaks above −3 dBFS). Turn the input gain down a little to "
                           "keep some headroom.")
                            .arg(nameOf(c)),
                        QString(), 0);
            return;
        }
    // The grace period after the start is needed because lastSignalAt is still negative until a
    // first signal arrives, which would otherwise be reported at once as silence.
    if (t - startedAt > 3000)
        for (int c : usedInputs)
            if (isMic(c) && c < lastSignalAt.size() && (lastSignalAt[c] < 0 || t - lastSignalAt[c] > 3000)) {
                showMessage(1,
                            tr("No sound from %1 (measurement mic). Check the cable, the input number, the input "
                               "gain and phantom power (48V) if your microphone needs it.")
                                .arg(nameOf(c)),
                            ioSetup, 1);
                return;
            }
    // States 2 to 4 share one loop, so here input order decides: state 4 on the first microphone
    // is shown before state 2 on the second.
    for (int c : usedInputs) {
        if (!isMic(c) || c >= health.size())
            continue;
        const int state = health[c].state(t);
        const zv::analysis::InputHealth& h = health[c];
        if (state == 2) {
            showMessage(1,
                        tr("%1 is too low while the generator plays (%2 dBFS). Turn the input gain up, or raise the "
                           "output level. Aim for peaks between −20 and −6 dBFS.")
                            .arg(nameOf(c))
                            .arg(double(h.signalDb), 0, 'f', 0),
                        QString(), 0);
            return;
        }
        // The figure is signal minus noise level: −30 dB over −42 dB is reported as 12 dB.
        if (state == 3) {
            showMessage(1,
                        tr("%1: the measuring sound is only %2 dB above the background noise. Transfer functions "
                           "and impulse responses will be inaccurate: raise the output level (20 dB or more above "
                           "the noise is good).")
                            .arg(nameOf(c))
                            .arg(double(h.signalDb) - double(h.noiseDb), 0, 'f', 0),
                        QString(), 0);
            return;
        }
        if (state == 4) {
            showMessage(1,
                        tr("The background noise of %1 changed suddenly. If you turned the input gain, the SPL "
                           "calibration no longer holds: calibrate again.")
                            .arg(nameOf(c)),
                        QString(), 0);
            return;
        }
    }
    // Transfer warnings matter only on that screen, and are held back while the display is paused.
    if (currentScreen == 1 && !paused) {
        const QString warning = transferPanel->signalWarning();
        if (!warning.isEmpty()) {
            showMessage(1, warning, ioSetup, 1);
            return;
        }
    }
    // Shown for a while after the latest dropout. The count is given only if flagged blocks were
    // counted, since a dropout time can be set while dropoutBlocks is zero.
    if (lastDropoutAt >= 0 && t - lastDropoutAt < 5000) {
        if (dropoutBlocks > 0)
            showMessage(1,
                        tr("Audio dropouts happened (blocks the audio interface flagged since the start: %1). If "
                           "this repeats, choose a larger buffer size in I/O setup.")
                            .arg(dropoutBlocks),
                        ioSetup, 1);
        else
            showMessage(1, tr("Audio dropouts happened. If this repeats, choose a larger buffer size in I/O setup."),
                        ioSetup, 1);
        return;
    }
    // Comes last, so a warning about the ongoing measurement still shows during a pause.
    if (paused) {
        showMessage(0,
                    tr("Display paused: the graphs and values stay as they are. The measurement goes on (Leq and "
                       "sound level logs keep counting). Press ▶ Resume to see it live again."),
                    QString(), 0);
        return;
    }
    showMessage(0, QString(), QString(), 0);
}

// Rebuilds the whole card list from usedInputs and the current settings, then hands it to the
// panel in one call. It depends on currentScreen, so showScreen calls it again after a switch.
void MainWindow::updateChannelCards()
{
    const QList<ChannelInfo> infos = channelInfos();
    QList<ChannelPanel::Channel> cards;
    int mics = 0;
    for (int c : usedInputs) {
        if (c >= inputs.size())
            continue;
        const InputChannelSettings& s = inputs[c];
        ChannelPanel::Channel card;
        card.input = c;
        card.name = s.displayName(c);
        card.detail = AudioSettings::roleName(s.role);
        if (s.role == RoleMeasurementMic) {
            ++mics;
            // Calibration details are matched by input number, not by list position, as the two
            // lists need not line up.
            for (const ChannelInfo& info : infos)
                if (info.input == c) {
                    if (!info.micName.isEmpty())
                        card.detail += QStringLiteral(" · ") + info.micName;
                    card.detail += QLatin1Char('\n') + info.calibrationText;
                }
            card.note = calibrationReminder(c);
        }
        card.color = s.displayColor(c);
        card.colorChoosable = true;
        // An invalid stored colour means none was chosen, so the displayed one is marked as
        // automatic.
        card.colorAutomatic = !s.color.isValid();
        card.showToggle = true;
        card.shown = rtaPanel->isInputVisible(c);
        cards.append(card);
    }
    channelPanel->setChannels(cards);
    // An average needs at least two microphones, and the card is offered on screen 0 only.
    channelPanel->setAverageCard(currentScreen == 0 && mics >= 2, rtaPanel->isAverageVisible(), QColor("#ffffff"));
    // Deferred to the next event loop pass, so the height is measured after the panel has taken in
    // the new cards.
    QTimer::singleShot(0, this, &MainWindow::fitInputsHeight);
    // The hint appears only when the running engine really delivers inputs and all are unused;
    // otherwise an empty string removes it.
    channelPanel->setEmptyText(usedInputs.isEmpty() && engine.isRunning() && engine.actualInputChannels > 0
                                   ? tr("All inputs are set to \"Not used\". Choose a use for an input in I/O setup.")
                                   : QString());
}

// Gives the input list as much minimum height as its cards need, up to 380: cards needing 200 get
// 200, cards needing 520 get 380.
void MainWindow::fitInputsHeight()
{
    QLayout* layout = channelPanel->layout();
    if (!layout)
        return;
    // Brings pending layout changes up to date first, otherwise the hints below could describe the
    // old cards.
    layout->activate();
    const int w = channelPanel->width();
    // Wrapped text gets taller as it gets narrower, so the height is asked for the real width, but
    // never below 240, which avoids an exaggerated height before the panel has its proper size.
    const int h = layout->hasHeightForWidth() ? layout->heightForWidth(std::max(240, w)) : layout->sizeHint().height();
    inputsScroll->setMinimumHeight(std::min(h, 380));
}

// Derives the device line and the two measurement buttons from whether the engine runs.
void MainWindow::updateStatusChips()
{
    if (engine.isRunning()) {
        const QString sep = QStringLiteral("  ·  ");
        const QString none = tr("none");
        const QStringList parts = {
            tr("Input: %1").arg(audio.inputDevice.isEmpty() ? none : audio.inputDevice),
            tr("Output: %1").arg(audio.outputDevice.isEmpty() ? none : audio.outputDevice),
            tr("%1 kHz").arg(QLocale().toString(engine.actualSampleRate / 1000.0, 'g', 4)),
            tr("buffer %1").arg(engine.actualBufferFrames)};
        const QString line = parts.join(sep);
        deviceLabel->setText(line);
        deviceLabel->setToolTip(plainToolTip(line));
        measureButton->setText(tr("■  Stop"));
        pauseButton->setEnabled(true);
    } else {
        pauseButton->setEnabled(false);
        // A pause does not outlive the measurement. The flag is cleared before the two update
        // calls because both read it.
        if (paused) {
            paused = false;
            splPanel->setPaused(false);
            updatePauseButton();
            updateMessageBar();
        }
        deviceLabel->setText(tr("Measurement is stopped."));
        deviceLabel->setToolTip(QString());
        measureButton->setText(tr("▶  Measure"));
    }
    // Set from the engine rather than from the click, so the button does not stay pressed when a
    // start fails.
    measureButton->setChecked(engine.isRunning());
}

void MainWindow::updatePauseButton()
{
    if (!pauseButton)
        return;
    pauseButton->setChecked(paused);
    pauseButton->setIcon(toolIcon(paused ? 9 : 8));
    pauseButton->setToolTip(paused ? tr("The display is paused. Press to show the live measurement again.")
                                   : tr("Freezes the graphs and values on the screen; the measurement goes on."));
}

void MainWindow::updateTimerChip()
{
    if (!timerChip)
        return;
    // Also guards the pointer: statusText is asked only when a timer exists and its state is not
    // 0.
    const bool visible = autoTimer && autoTimer->state() != 0;
    timerChip->setVisible(visible);
    timerHelp->setVisible(visible);
    if (visible)
        timerChip->setText(tr("Timer: %1").arg(autoTimer->statusText()));
    timerChip->setToolTip(tr("The timer is running. Click to see or stop it."));
}

void MainWindow::updateWebViewerChip()
{
    if (!webViewerChip)
        return;
    const bool visible = remoteServer && remoteServer->isRunning();
    webViewerChip->setVisible(visible);
    webViewerHelp->setVisible(visible);
    // The count is passed as the plural number, so translations can choose the right form; the
    // server is known to exist here.
    if (visible)
        webViewerChip->setText(tr("Web viewer: %n browser(s)", nullptr, remoteServer->browserCount()));
    webViewerChip->setToolTip(tr("The web viewer is on. Click to see the code or turn it off."));
}

void MainWindow::syncFullScreenAction()
{
    if (!fullScreenAction || !fullScreenButton)
        return;
    fullScreenAction->setChecked(isFullScreen());
    fullScreenButton->setToolTip(isFullScreen() ? tr("Back to a normal window (F11 or Esc).")
                                                : tr("Use the whole screen (F11)."));
}

// Wraps a screen in a scroll area and appends it to the stack. Pages must be added in the order of
// their ids, since showScreen uses the id as the stack index.
void MainWindow::addScreenPage(QWidget* screen)
{
    auto* page = new QScrollArea(screenStack);
    page->setFrameShape(QFrame::NoFrame);
    page->setWidgetResizable(true);
    page->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    page->setWidget(screen);
    page->viewport()->setAutoFillBackground(false);
    // Must follow setWidget, which turns background filling on for the widget it takes over.
    screen->setAutoFillBackground(false);
    screenStack->addWidget(page);
}

// Switches the page and everything that depends on it. An id outside 0 to 4 is clamped, so 7 opens
// screen 4.
void MainWindow::showScreen(int id)
{
    id = std::clamp(id, 0, 4);
    currentScreen = id;
    if (QAbstractButton* b = screenButtons->button(id))
        b->setChecked(true);
    // The custom panel is deactivated before the page changes and activated only once its page is
    // current.
    if (id != 4)
        customPanel->deactivate();
    screenStack->setCurrentIndex(id);
    if (id == 4)
        customPanel->activate();
    menus.graphOrder->setEnabled(id <= 2);
    tracesCard->setVisible(id == 1);
    QSettings().setValue("ui/mode", id);
    // Needs the new currentScreen, which decides whether the average card is offered.
    if (!inputs.isEmpty())
        updateChannelCards();
    // One entry per screen id, so it has to grow together with the clamp range above.
    static constexpr int helpKeys[5] = {0, 1, 31, 147, 210};
    screenHelp->setKey(helpKeys[id]);
}

void MainWindow::toggleFullScreen()
{
    if (isFullScreen()) {
        showNormal();
        if (!normalGeometry.isEmpty())
            restoreGeometry(normalGeometry);
    } else {
        // Saved before the change, while the window still has its normal size and place; both ways
        // out of full screen restore it.
        normalGeometry = saveGeometry();
        showFullScreen();
    }
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape is consumed only in full screen; otherwise it goes to the base class like other keys.
    if (event->key() == Qt::Key_Escape && isFullScreen()) {
        showNormal();
        if (!normalGeometry.isEmpty())
            restoreGeometry(normalGeometry);
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// Moves the header group between the first and second row depending on the available width. The
// needed width is computed the same way wherever the group sits, so it does not jump back and
// forth at one width.
void MainWindow::fitHeaderRow()
{
    if (!headerGroup || !measurementCard)
        return;
    int needed = headerGroup->sizeHint().width() + 24;
    // Spacers have no widget and hidden widgets take no room, so both are skipped. A group of 400
    // with visible widgets of 100 and 60 and spacing 8 needs 424 + 108 + 68 = 600.
    for (int i = 0; i < screenRow->count(); ++i) {
        QWidget* w = screenRow->itemAt(i)->widget();
        if (w && w != headerGroup && w->isVisible())
            needed += screenRow->spacing() + w->sizeHint().width();
    }
    const QMargins m = measurementCard->contentsMargins();
    const int room = measurementCard->width() - m.left() - m.right() - 32;
    const bool inFirst = screenRow->indexOf(headerGroup) >= 0;
    if (room < needed && inFirst) {
        screenRow->removeWidget(headerGroup);
        secondRow->addWidget(headerGroup);
        headerGroup->setMinimumSize(0, 0);
    } else if (room >= needed && !inFirst) {
        secondRow->removeWidget(headerGroup);
        screenRow->addWidget(headerGroup);
        // An explicit minimum of 1 overrides the group's own minimum hint, so the first row can
        // shrink far enough for the move to trigger. The 0 used in the second row puts the hint
        // back in force.
        headerGroup->setMinimumSize(1, 1);
    }
}

// Kind picks the colour: 1 amber, 2 red, anything else blue. Action is the code kept for
// messageAction, and 0 hides the button. The message and the device label take turns: one is
// hidden while the other shows.
void MainWindow::showMessage(int kind, const QString& text, const QString& buttonText, int action)
{
    if (text.isEmpty()) {
        const QString sheet = QStringLiteral("#messageBar { background: transparent; border: none; }");
        // Setting a style sheet makes Qt restyle the widget even if it is identical, so repeated
        // updates skip it.
        if (messageBar->styleSheet() != sheet)
            messageBar->setStyleSheet(sheet);
        messageLabel->clear();
        messageLabel->setToolTip(QString());
        messageLabel->hide();
        deviceLabel->show();
        messageButton->hide();
        // Reset together with hiding the button, so no old action stays armed.
        messageButtonAction = 0;
        return;
    }
    const QColor color(kind == 1 ? "#ffb84d" : kind == 2 ? "#ff5c6c" : "#5aa9ff");
    deviceLabel->hide();
    messageLabel->show();
    // The same colour is used as a faint fill and a solid border: blue gives 90, 169, 255 at 0.14
    // opacity.
    const QString sheet =
        QStringLiteral("#messageBar { background: rgba(%1, %2, %3, 0.14); border: 1px solid %4; border-radius: 8px; }")
            .arg(color.red())
            .arg(color.green())
            .arg(color.blue())
            .arg(color.name(QColor::HexRgb));
    if (messageBar->styleSheet() != sheet)
        messageBar->setStyleSheet(sheet);
    // Unchanged text is left alone, so frequent updates do not disturb the label or its tool tip.
    if (messageLabel->text() != text) {
        messageLabel->setText(text);
        messageLabel->setToolTip(plainToolTip(text));
    }
    messageButton->setText(buttonText);
    messageButton->setVisible(action != 0);
    messageButtonAction = action;
    messageBar->show();
}

// Runs the action stored by the last showMessage: 1 opens the audio settings, 2 starts measuring,
// 0 does nothing.
void MainWindow::messageAction()
{
    if (messageButtonAction == 1)
        openAudioSettings();
    else if (messageButtonAction == 2)
        startMeasurement();
}

} // namespace zv::app
