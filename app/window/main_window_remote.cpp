// The web viewer: its dialog, the state a browser polls and the few actions
// it may ask for. Measuring, the generator and impulse responses start only
// at the computer; no action opens a dialog here.
#include "app/window/main_window.h"

#include "app/window/auto_timer.h"
#include "app/shell/language.h"
#include "app/soundlevel/spl_panel.h"
#include "app/spectrum/rta_panel.h"
#include "app/spectrum/stored_trace.h"
#include "app/spectrum/transfer_panel.h"
#include "app/webviewer/remote_server.h"
#include "app/webviewer/state_builder.h"
#include "app/webviewer/web_viewer_dialog.h"

#include <QAction>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>

#include <chrono>

namespace zv::app {

namespace {

// A body serves polls for this long after its making began: as long as the
// server shares one body built for it.
constexpr auto kRemoteBodyLife = std::chrono::milliseconds(RemoteServer::defaultStateCacheMs);
// A tick has a new one made once the last is this old,
constexpr auto kRemoteBodyRemake = std::chrono::milliseconds(RemoteServer::defaultStateCacheMs / 2);
// while a browser polled within this.
constexpr qint64 kRemotePollWindowMs = 2000;

} // namespace

void MainWindow::connectWebViewer()
{
    connect(menus.webViewer, &QAction::triggered, this, &MainWindow::openWebViewer);
    connect(webViewerChip, &QPushButton::clicked, this, &MainWindow::openWebViewer);
}

void MainWindow::openWebViewer()
{
    if (webViewerDialog) {
        webViewerDialog->raise();
        webViewerDialog->activateWindow();
        return;
    }
    // Not modal: the measurement goes on behind it, and the server outlives it.
    auto* dialog = new WebViewerDialog(remoteServer, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    webViewerDialog = dialog;
    dialog->show();
}

QJsonObject MainWindow::remoteReply(bool ok, const QString& message)
{
    return QJsonObject{{QStringLiteral("ok"), ok}, {QStringLiteral("message"), message}};
}

QJsonObject MainWindow::remoteState()
{
    return remoteStateJob()();
}

QByteArray MainWindow::remoteStateBody()
{
    remotePolled.start();
    const auto now = StateBuilder::Clock::now();
    // Of the bodies made since the last action and not older than the
    // server's sharing allowed, the newest; one made now when there is none.
    const bool ownFresh = !remoteOwnBody.isNull() && remoteOwnTag == remoteGeneration
                          && now - remoteOwnAt < kRemoteBodyLife;
    if (remoteBuilder && analysis.isRunning()) {
        const StateBuilder::Result made = remoteBuilder->latest();
        if (made.valid && made.tag == remoteGeneration && now - made.startedAt < kRemoteBodyLife
            && (!ownFresh || made.startedAt > remoteOwnAt))
            return made.body;
    }
    if (ownFresh)
        return remoteOwnBody;
    remoteOwnAt = now;
    remoteOwnTag = remoteGeneration;
    remoteOwnBody = QJsonDocument(remoteState()).toJson(QJsonDocument::Compact);
    return remoteOwnBody;
}

void MainWindow::prepareRemoteState()
{
    // Only while a browser polls, and where the analysis has a thread of its
    // own (a tick that analyses gives its results to the poll right after it).
    if (!remoteServer || !remoteServer->isRunning() || !analysis.isRunning() || !remotePolled.isValid()
        || remotePolled.elapsed() > kRemotePollWindowMs)
        return;
    if (!remoteBuilder)
        remoteBuilder = std::make_unique<StateBuilder>();
    if (remoteBuilder->busy())
        return;
    const auto now = StateBuilder::Clock::now();
    const StateBuilder::Result made = remoteBuilder->latest();
    if (made.valid && made.tag == remoteGeneration && now - made.startedAt < kRemoteBodyRemake)
        return;
    remoteBuilder->submit([job = remoteStateJob()] { return QJsonDocument(job()).toJson(QJsonDocument::Compact); },
                          remoteGeneration);
}

std::function<QJsonObject()> MainWindow::remoteStateJob()
{
    const bool measuring = engine.isRunning();
    QJsonObject o;
    o[QStringLiteral("lang")] = language ? language->code() : QStringLiteral("en");
    o[QStringLiteral("measuring")] = measuring;
    o[QStringLiteral("device")] = measuring ? audio.inputDevice : QString();

    const bool running = autoTimer->state() != 0;
    bool canStart = false;
    if (measuring) {
        const TimerTarget target = storedTimerTarget();
        canStart = target == TimerSpectrum || target == TimerTransfer;
    }
    const Wording status = running ? AutoTimer::targetWords(autoTimer->plan().target) : Wording();
    const auto timerText = [&](const QTranslator* words) {
        return running ? status.text(words) + QStringLiteral(" · ") + autoTimer->statusWords().text(words) : QString();
    };
    // The timer's texts in every language offered, worded now: a browser shows
    // the one of its own language, whatever the language was when the run ended.
    QJsonObject texts;
    for (const auto& [code, name] : Language::available()) {
        const QTranslator* words = Language::catalogue(code);
        texts.insert(code, QJsonObject{{QStringLiteral("text"), timerText(words)},
                                       {QStringLiteral("message"), autoTimer->lastMessageWords().text(words)}});
    }
    o[QStringLiteral("timer")] = QJsonObject{
        {QStringLiteral("running"), running},
        {QStringLiteral("text"), running ? AutoTimer::targetName(autoTimer->plan().target) + QStringLiteral(" · ")
                                               + autoTimer->statusText()
                                         : QString()},
        {QStringLiteral("message"), autoTimer->lastMessage()},
        {QStringLiteral("texts"), texts},
        {QStringLiteral("canStart"), canStart},
    };
    o[QStringLiteral("log")] = QJsonObject{
        {QStringLiteral("recording"), splPanel->isLogging()},
        {QStringLiteral("canRecord"), splPanel->hasMeterInputs()},
    };
    if (!measuring)
        return [o] { return o; };
    return [o, spl = splPanel->remoteStateJob(), spectrum = rtaPanel->remoteStateJob(),
            transfer = transferPanel->remoteStateJob()]() {
        QJsonObject state = o;
        state[QStringLiteral("spl")] = spl();
        state[QStringLiteral("spectrum")] = spectrum();
        state[QStringLiteral("transfer")] = transfer();
        return state;
    };
}

QJsonObject MainWindow::handleRemoteAction(const QString& action)
{
    // A body made before the action may not show what it changed.
    ++remoteGeneration;
    if (remoteBuilder)
        remoteBuilder->forget();
    // Exact names: a browser's typo must not come close to a button.
    const QString startFirst = tr("Start the measurement (▶ Measure) first.");
    if (action == QLatin1String("capture")) {
        if (!engine.isRunning())
            return remoteReply(false, startFirst);
        // Not TransferPanel::capture: that one asks with message boxes.
        QString why;
        const QList<StoredTrace> stored = transferPanel->captureTraces(QString(), &why);
        if (!why.isEmpty())
            return remoteReply(false, stored.isEmpty()
                                          ? tr("The result could not be stored in the data folder: %1").arg(why)
                                          : tr("%n trace(s) captured, but not all: %1", nullptr, int(stored.size()))
                                                .arg(why));
        if (stored.isEmpty())
            return remoteReply(false, tr("There is no result to capture yet. Start the measurement and the signal "
                                         "generator first."));
        return remoteReply(true, tr("%n trace(s) captured.", nullptr, int(stored.size())));
    }
    if (action == QLatin1String("logStart")) {
        if (!engine.isRunning())
            return remoteReply(false, startFirst);
        QString why;
        if (!splPanel->startLog(&why))
            return remoteReply(false, why.isEmpty() ? tr("No input is set to \"Measurement mic\".") : why);
        return remoteReply(true, tr("The sound level log is recording."));
    }
    if (action == QLatin1String("logStop")) {
        if (!splPanel->isLogging())
            return remoteReply(false, tr("No sound level log is recording."));
        QString why;
        const bool saved = splPanel->stopLog(&why);
        // A timer that was recording this log has nothing left to run.
        if (autoTimer->state() == 3)
            autoTimer->stop(saved ? Wording()
                                  : Wording::translatable("zv::app::MainWindow", QT_TRANSLATE_NOOP("zv::app::MainWindow",
                                                                                                 "Stopped: %1"))
                                        .arg(why));
        if (!saved)
            return remoteReply(false, why);
        return remoteReply(true, tr("The sound level log was stopped and saved."));
    }
    if (action == QLatin1String("timerStop")) {
        if (autoTimer->state() == 0)
            return remoteReply(false, tr("The timer is not running."));
        autoTimer->stop(QString());
        return remoteReply(true, autoTimer->lastMessage());
    }
    if (action == QLatin1String("timerStart")) {
        const TimerPlan plan = timerPlanFromSettings();
        if (plan.target != TimerSpectrum && plan.target != TimerTransfer)
            return remoteReply(false, tr("This timer (%1) can only be started in Orvane.")
                                          .arg(AutoTimer::targetName(plan.target)));
        QString error;
        if (!startTimer(plan, &error))
            return remoteReply(false, error);
        return remoteReply(true, AutoTimer::targetName(plan.target) + QStringLiteral(" · ") + autoTimer->statusText());
    }
    return remoteReply(false, tr("Unknown request."));
}

} // namespace zv::app
