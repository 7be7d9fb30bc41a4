// The measurement timer's window and the work it asks of the window: the
// start check, the stored plan, the capture steps and their files.
#include "app/window/main_window.h"

#include "app/window/auto_timer.h"
#include "app/shell/save_file.h"
#include "app/window/timer_dialog.h"
#include "app/snapshots/report.h"
#include "app/soundlevel/spl_log_csv.h"
#include "app/soundlevel/spl_panel.h"
#include "app/spectrum/generator_panel.h"
#include "app/spectrum/rta_panel.h"
#include "app/spectrum/trace_library.h"
#include "app/spectrum/trace_tools.h"
#include "app/spectrum/transfer_panel.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSettings>

namespace zv::app {

namespace {

// An input name as part of a file name: the characters no file system takes,
// control characters and trailing dots (Windows drops them) become "_".
QString safeNamePart(const QString& name)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    QString out = name;
    for (QChar& c : out)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || (c.unicode() >= 0x80 && c.unicode() < 0xa0)
            || forbidden.contains(c))
            c = QLatin1Char('_');
    for (qsizetype i = out.size() - 1; i >= 0 && out[i] == QLatin1Char('.'); --i)
        out[i] = QLatin1Char('_');
    return out.isEmpty() ? QStringLiteral("_") : out;
}

QString runNumber(int run)
{
    return QStringLiteral("%1").arg(run, 3, 10, QLatin1Char('0'));
}

} // namespace

void MainWindow::connectTimerCommands()
{
    connect(menus.timer, &QAction::triggered, this, &MainWindow::openTimerDialog);
    connect(timerChip, &QPushButton::clicked, this, &MainWindow::openTimerDialog);
    askTimerStart = [](QWidget* parent, const QString& title, const QString& text) {
        // No default button: Enter must not start a loud measurement by accident.
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
        box.setTextFormat(Qt::PlainText);
        for (QAbstractButton* b : box.buttons())
            if (auto* p = qobject_cast<QPushButton*>(b)) {
                p->setAutoDefault(false);
                p->setDefault(false);
            }
        return box.exec() == QMessageBox::Yes;
    };
}

void MainWindow::openTimerDialog()
{
    if (!timerDialog) {
        auto* dialog = new TimerDialog(autoTimer, [this](const TimerPlan& plan, QString* error) {
            return startTimer(plan, error);
        }, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        timerDialog = dialog;
    }
    timerDialog->show();
    timerDialog->raise();
    timerDialog->activateWindow();
}

TimerTarget MainWindow::storedTimerTarget()
{
    bool ok = false;
    const int target = QSettings().value(QStringLiteral("timer/target"), 1).toInt(&ok);
    // An edited store may hold anything; the dialog shows such a value as its
    // first item, the transfer function, and so does a remote start.
    return ok && target >= 0 && target <= 3 ? TimerTarget(target) : TimerTransfer;
}

TimerPlan MainWindow::timerPlanFromSettings()
{
    QSettings s;
    TimerPlan plan;
    plan.target = storedTimerTarget();
    plan.intervalSeconds = s.value(QStringLiteral("timer/interval"), 60).toInt();
    plan.count = s.value(QStringLiteral("timer/count"), 10).toInt();
    plan.folder = AutoTimer::runFolder(
        s.value(QStringLiteral("timer/folder"), AutoTimer::defaultFolder()).toString(), plan.target);
    return plan;
}

bool MainWindow::startTimer(const TimerPlan& plan, QString* error)
{
    const auto refuse = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (!engine.isRunning())
        return refuse(tr("Start the measurement (▶ Measure) first."));
    bool hasMic = false;
    for (int c : usedInputs)
        if (c >= 0 && c < inputs.size() && inputs[c].role == RoleMeasurementMic)
            hasMic = true;
    const QString noMic = tr("No input is set to \"Measurement mic\".");
    switch (plan.target) {
    case TimerSpectrum:
        if (usedInputs.isEmpty())
            return refuse(tr("No input is in use. Choose a use for an input in I/O setup."));
        break;
    case TimerTransfer:
        if (!transferPanel->canMeasure())
            return refuse(tr("The transfer function needs an input set to \"Reference signal\" and one set to "
                             "\"Measurement mic\" (I/O setup)."));
        break;
    case TimerSoundLevel:
        if (!hasMic)
            return refuse(noMic);
        break;
    case TimerImpulse: {
        if (!hasMic)
            return refuse(noMic);
        if (engine.actualOutputChannels == 0)
            return refuse(tr("No output: choose an output device in I/O setup."));
        // The settings, not the status: a one-shot plays at the level and on
        // the outputs set even while the continuous signal is off.
        const QString text =
            tr("The impulse response will be measured %n time(s). Each time, the sweep (or noise) is played at the "
               "output level of the signal generator, on its outputs:\n\n%1\n\nCheck the level and that nobody is "
               "near the loudspeakers with ear protection off. Start?",
               nullptr, plan.count)
                .arg(generatorPanel->settingsText());
        QWidget* parent = timerDialog ? timerDialog.data() : static_cast<QWidget*>(this);
        if (!askTimerStart || !askTimerStart(parent, tr("Timer"), text)) {
            if (error)
                error->clear();
            return false;
        }
        break;
    }
    default:
        break;
    }
    if (!autoTimer->start(plan, error))
        return false;
    if (plan.target == TimerSpectrum)
        showScreen(0);
    else if (plan.target == TimerTransfer)
        showScreen(1);
    else if (plan.target == TimerImpulse)
        showScreen(3);
    return true;
}

QString MainWindow::csvField(QString text)
{
    // The log export's rule, which also quotes a line break inside a name.
    return QString::fromUtf8(zv::app::csvField(text));
}

QByteArray MainWindow::spectrumCsv(int run, const QDateTime& when, const QList<ReportTable>& tables)
{
    const QString missing(QChar(0x2014));
    QString text = csvField(tr("Spectrum, timer capture %1").arg(run)) + QLatin1Char('\n');
    text += csvField(when.toString(Qt::ISODate)) + QLatin1Char('\n');
    for (const ReportTable& table : tables) {
        text += QLatin1Char('\n') + csvField(table.title) + QLatin1Char('\n');
        for (const QStringList& row : table.rows) {
            QStringList cells;
            cells.reserve(row.size());
            for (const QString& cell : row)
                cells << (cell == missing ? QString() : csvField(cell));
            text += cells.join(QLatin1Char(',')) + QLatin1Char('\n');
        }
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QStringList MainWindow::transferFileNames(int run, const QList<QPair<QString, int>>& inputs)
{
    const QString prefix = QStringLiteral("transfer-%1-").arg(runNumber(run));
    // Names that repeat once made safe ("a/b" and "a:b" both give "a_b") carry the
    // channel number; names that differ only in case are one file on some file systems.
    QHash<QString, int> uses;
    for (const auto& in : inputs)
        ++uses[safeNamePart(in.first).toLower()];
    QStringList names;
    QSet<QString> taken;
    for (const auto& in : inputs) {
        QString base = safeNamePart(in.first);
        if (uses.value(base.toLower()) > 1)
            base += QStringLiteral(" (%1)").arg(in.second);
        QString name = prefix + base + QStringLiteral(".csv");
        // A user's own name may look like a numbered one: count on until free.
        for (int n = 2; taken.contains(name.toLower()); ++n)
            name = prefix + base + QStringLiteral("-%1.csv").arg(n);
        taken.insert(name.toLower());
        names << name;
    }
    return names;
}

bool MainWindow::captureForTimer(TimerTarget target, int run, const QString& folder, QString* error)
{
    const auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    const QDir dir(folder);
    if (target == TimerTransfer) {
        // The input of each trace, from the same state the traces are taken from.
        QList<int> channels;
        QString why;
        const QList<StoredTrace> traces = transferPanel->captureTraces(tr("Timer %1").arg(run), &why, &channels);
        if (!why.isEmpty())
            return fail(tr("The result could not be stored in the data folder: %1").arg(why));
        if (traces.isEmpty())
            return fail(tr("There was no result to capture: is the signal generator on?"));
        QList<QPair<QString, int>> named;
        for (int i = 0; i < traces.size(); ++i)
            named.append({traces[i].mic, i < channels.size() ? channels[i] + 1 : i + 1});
        const QStringList files = transferFileNames(run, named);
        for (int i = 0; i < traces.size(); ++i)
            if (!tracetools::exportTrace(dir.filePath(files[i]), traces[i], true, error))
                return false;
        return true;
    }
    const QList<ReportTable> tables = rtaPanel->bandTables();
    if (tables.isEmpty())
        return fail(tr("There was no spectrum to save yet."));
    return saveFile(dir.filePath(QStringLiteral("spectrum-%1.csv").arg(runNumber(run))),
                    spectrumCsv(run, QDateTime::currentDateTime(), tables), error);
}

bool MainWindow::endLogWithWarning(bool ask)
{
    if (!splPanel)
        return true;
    QString why;
    if (splPanel->isLogging() && !splPanel->stopLog(&why) && !ask && warn)
        warn(tr("Sound level log"), why);
    if (!ask || !splPanel->hasUnsavedLog() || splPanel->retryUnsavedLog())
        return true;
    // The kept rows live only in this process: the last chance to keep them.
    if (!askYes(tr("Sound level log"),
                tr("%1\nThe log is kept only until this window closes. Save it elsewhere first?").arg(splPanel->logSaveError())))
        return true;
    return splPanel->saveLogElsewhere();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Not shown before it is whole: nothing of it to save yet.
    if (!isWhole()) {
        QMainWindow::closeEvent(event);
        return;
    }
    // While the window can still show why: the log's final save may fail.
    if (!endLogWithWarning(true)) {
        event->ignore();
        return;
    }
    traceLibrary->finishWrites();
    QMainWindow::closeEvent(event);
}

} // namespace zv::app
