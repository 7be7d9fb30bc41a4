// The sound level screen's log: start, stop, the saves in the worker, the log
// button with its running time and the stored logs.

#include "app/soundlevel/spl_panel.h"

#include "app/soundlevel/spl_log_dialog.h"
#include "app/soundlevel/spl_log_file.h"
#include "app/soundlevel/spl_log_writer.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTimer>

#include <cmath>

namespace zv::app {

namespace {

// Ids given in this run: a stop and start within one second, or the hour
// repeated when summer time ends, must not reuse one.
QSet<QString>& usedLogIds()
{
    // One set serves the whole process, so two panels cannot hand out the same id either.
    static QSet<QString> ids;
    return ids;
}

// uniqueLogId tests this path and beginLog gives the same one to the writer, so the name found
// free is the name written.
QString logPath(const QString& id)
{
    return splLogFolder() + QLatin1Char('/') + id + QStringLiteral(".zvspl");
}

} // namespace

// Each item carries its seconds as data, and the code reads the interval from there, so the empty
// item texts do no harm. The blocker keeps listeners from taking the refill for a choice by the
// user.
void SplPanel::fillLogIntervals()
{
    const QSignalBlocker block(logIntervalCombo);
    logIntervalCombo->clear();
    for (int seconds : {1, 10, 60, 300, 900})
        logIntervalCombo->addItem(QString(), seconds);
    const int stored = QSettings().value(QStringLiteral("spl/logInterval"), 1).toInt();
    const int index = logIntervalCombo->findData(stored);
    // findData gives -1 for a stored value that is no longer offered, such as 30, and the first
    // entry (1 second) is taken then.
    logIntervalCombo->setCurrentIndex(index >= 0 ? index : 0);
}

// Appends -2, -3 and so on to the local start time until neither this run nor the disk knows the
// id. The set is needed beside the file check because a log that ended without rows, or is not
// saved yet, may have no file. The id is not reserved here: beginLog must insert it.
QString SplPanel::uniqueLogId(std::int64_t startMs) const
{
    const QString base = QDateTime::fromMSecsSinceEpoch(startMs).toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString id = base;
    for (int n = 2; usedLogIds().contains(id) || QFileInfo::exists(logPath(id)); ++n)
        id = base + QStringLiteral("-%1").arg(n);
    return id;
}

// audioStopped keeps this key and setChannels compares a new one with it, pair by pair. An offset
// may be NaN, so the lists must not be compared with ==.
QList<QPair<int, double>> SplPanel::meteredKey() const
{
    QList<QPair<int, double>> key;
    for (const MeterInput& m : meterInputs)
        key.append({m.info.input, m.info.splOffset});
    return key;
}

// Returns true when a log already runs. Without a metered input it returns false and leaves why
// untouched, so a caller cannot count on a text with every refusal.
bool SplPanel::startLog(QString* why)
{
    if (logging)
        return true;
    if (meterInputs.isEmpty())
        return false;
    return beginLog(QString(), why);
}

// Starts a log for startLog (continues is empty) and for continueLog (continues is the id of the
// earlier log, which only goes into the name). The model holds a single log, so a kept one must be
// saved or given up before this replaces it.
bool SplPanel::beginLog(const QString& continues, QString* why)
{
    // The disk may have room again; else the kept log stays until the user decides.
    if (unsavedLog && !retryUnsavedLog()) {
        if (why)
            *why = tr("The last sound level log is not saved yet. Free space on the disk, or save it elsewhere "
                      "(\"Save elsewhere…\" on the sound level screen), first.");
        return false;
    }
    // A fresh start gives up the offer to continue. continueLog has cleared it already and passes
    // the old id in.
    if (continues.isEmpty())
        forgetInterruptedLog();
    std::vector<zv::analysis::SplLogChannel> channels;
    for (const MeterInput& m : meterInputs) {
        zv::analysis::SplLogChannel c;
        c.name = m.info.name.toStdString();
        c.mic = m.info.micName.toStdString();
        c.calibration = m.info.calibrationText.toStdString();
        // An infinite offset is stored as NaN too, so the log knows one value for "no
        // calibration".
        c.offsetDb = std::isfinite(m.info.splOffset) ? m.info.splOffset : std::nan("");
        channels.push_back(std::move(c));
    }
    const int interval = logIntervalCombo->currentData().toInt();
    // nowMs takes the model's lock itself, so the time is read before the block below takes it.
    const std::int64_t start = nowMs();
    logId = uniqueLogId(start);
    usedLogIds().insert(logId);
    logName = continues.isEmpty() ? logId : tr("%1 (continues %2)").arg(logId, continues);
    // Lets a save still under way finish and drops its result. Otherwise takeSaveResult would
    // report the old log's outcome as that of the new one.
    writer->wait();
    writer->takeResult(nullptr);
    {
        // The first block after this goes into the new log.
        auto m = model.lock();
        // Log, writer and flag change under one lock, so the analysis cannot add a row before the
        // writer knows the new file.
        m->log.start(channels, interval, start);
        writer->begin(logPath(logId), logName, deviceName, m->log);
        m->logging = true;
        // The time to the next autosave counts from the start, not from a save of the log before.
        m->lastSaveMs = start;
        // The flags wait in two places, the model and the mailbox. One left over would make
        // takeAnalysed act on the new log for something the old one did.
        m->clearLogPending();
        forgetLogPending();
    }
    logging = true;
    logMessage.clear();
    // Told outside the lock, so a listener may call methods that take it.
    if (!saveError.isEmpty()) {
        saveError.clear();
        emit logSaveErrorChanged(saveError);
    }
    updateLogButton();
    return true;
}

// Returns false only when the last save failed. The log then stays in the model with unsavedLog
// set, and retryUnsavedLog or saveLogElsewhere can still write it.
bool SplPanel::stopLog(QString* error)
{
    if (!logging)
        return true;
    logging = false;
    bool hasRows = false;
    {
        // The analysis leaves the log alone from here on.
        auto m = model.lock();
        m->logging = false;
        m->clearLogPending();
        forgetLogPending();
        // Flushed before the rows are counted, so a row that the flush adds is saved as well.
        m->log.flush();
        hasRows = !m->log.rows.empty();
    }
    bool ok = true;
    if (hasRows) {
        // Runs after the block above because saveLog takes the same lock. It waits for the worker,
        // so ok tells how the writing really ended.
        ok = saveLog(true);
        if (ok)
            logMessage = tr("The log was saved. Press \"Logs…\" to look at it.");
        else if (error)
            *error = saveError;
    } else {
        // Nothing to save, but an earlier save may still be running and must finish before end()
        // below.
        writer->wait();
        logMessage.clear();
    }
    if (ok) {
        writer->end(); // the file text of a stopped log is not needed again
    } else {
        // Kept, with its file text, until a save works.
        unsavedLog = true;
        retryTimer->start();
    }
    updateLogButton();
    return ok;
}

// Returns true when no unsaved log is left, also when there was none. The same log can be handed
// over again because the analysis leaves a stopped log alone and stopLog did not end the writer.
bool SplPanel::retryUnsavedLog()
{
    if (!unsavedLog)
        return true;
    if (!saveLog(true)) {
        updateLogButton();
        return false;
    }
    keptLogSaved(tr("The log was saved. Press \"Logs…\" to look at it."));
    return true;
}

// The common end of both ways to save a kept log. unsavedLog must be false before updateLogButton
// runs, or the alert would stay. The error is cleared here because a save elsewhere does not pass
// through the writer and leaves no result to clear it.
void SplPanel::keptLogSaved(const QString& message)
{
    unsavedLog = false;
    retryTimer->stop();
    writer->end();
    logMessage = message;
    if (!saveError.isEmpty()) {
        saveError.clear();
        emit logSaveErrorChanged(saveError);
    }
    updateLogButton();
}

// Returns false when nothing is unsaved, when the user cancels and when writing fails. In the last
// two cases the log stays kept and retryTimer goes on.
bool SplPanel::saveLogElsewhere()
{
    if (!unsavedLog)
        return false;
    const QString proposed =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(logId + QStringLiteral(".zvspl"));
    QString path = askLogPath ? askLogPath(proposed)
                              : QFileDialog::getSaveFileName(this, tr("Save the sound level log elsewhere"), proposed,
                                                             tr("Sound level logs (*.zvspl)"));
    if (path.isEmpty())
        return false;
    // "hall" becomes "hall.zvspl", while "HALL.ZVSPL" stays as it is.
    if (!path.endsWith(QStringLiteral(".zvspl"), Qt::CaseInsensitive))
        path += QStringLiteral(".zvspl");
    StoredSplLog stored;
    stored.id = logId;
    stored.name = logName;
    stored.device = deviceName;
    // Moved, not copied: a day's log is large. A stopped log is not the
    // analysis' to touch, so it is written outside the lock.
    stored.log = std::move(model.lock()->log);
    QString error;
    const bool ok = writeSplLog(path, stored, &error);
    // Moved back after a failure, so that a later try still has the rows, and after success too,
    // so that logRowCount stays right.
    model.lock()->log = std::move(stored.log);
    if (!ok) {
        logMessage = tr("The log could not be saved: %1").arg(error);
        updateLogButton();
        return false;
    }
    keptLogSaved(tr("The log was saved as %1.").arg(QDir::toNativeSeparators(path)));
    return true;
}

// Gives up the mark and the writer's file text, not the rows in the model: those stay until
// beginLog starts the next log over them.
void SplPanel::discardUnsavedLog()
{
    if (!unsavedLog)
        return;
    unsavedLog = false;
    retryTimer->stop();
    writer->end();
    logMessage.clear();
    updateLogButton();
}

void SplPanel::audioStopped()
{
    if (!logging)
        return;
    // Noted before stopLog, while the id, device and inputs still describe the running log. The
    // offer is not ready until setChannels finds the same device and inputs again.
    interruptedLogId = logId;
    interruptedDevice = deviceName;
    interruptedInputs = meteredKey();
    interruptedReady = false;
    // With no rows there is no file, and after a failed save stopLog's message must stay, so
    // neither case claims a saved log.
    if (stopLog() && logRowCount() > 0)
        logMessage = tr("Logging stopped: the audio stopped. The log was saved.");
    updateLogButton();
    emit logEndedByItself(QDateTime::fromMSecsSinceEpoch(nowMs()));
}

bool SplPanel::continueLog()
{
    if (!canContinueLog() || logging)
        return false;
    // Copied first, since forgetInterruptedLog clears the member. The continuation is a new log
    // with its own id and file.
    const QString first = interruptedLogId;
    forgetInterruptedLog();
    return beginLog(first, nullptr);
}

void SplPanel::forgetInterruptedLog()
{
    interruptedLogId.clear();
    interruptedDevice.clear();
    interruptedInputs.clear();
    interruptedReady = false;
}

// Without wait, true means no more than handed over; takeSaveResult picks up the outcome on a
// later tick. With wait, true means written. An empty log gives false either way.
bool SplPanel::saveLog(bool wait)
{
    {
        auto m = model.lock();
        m->lastSaveMs = m->nowMs();
        m->autosaveDue = false;
        // The mailbox is locked while the model is held, the same order as in analyseAudio. The
        // opposite order anywhere could deadlock the two threads. This save covers a due autosave,
        // so both flags go.
        mailbox.lock()->autosaveDue = false;
    }
    if (!handLogToWriter())
        return false;
    if (!wait)
        return true;
    writer->wait();
    takeSaveResult();
    return saveError.isEmpty();
}

void SplPanel::forgetLogPending()
{
    auto box = mailbox.lock();
    box->logGrew = false;
    box->autosaveDue = false;
}

bool SplPanel::handLogToWriter()
{
    // The writer copies what is new, so the lock is held for that only.
    auto m = model.lock();
    // Blocks of an interval not yet full count as content, so a log younger than its first row can
    // be handed over.
    if (m->log.rows.empty() && m->log.blocksInInterval == 0)
        return false;
    writer->save(m->log);
    return true;
}

// Does nothing until the worker has a new result. The signal goes out on a change only: several
// failures with the same text tell it once, and the next good save tells it once more with an
// empty text.
void SplPanel::takeSaveResult()
{
    SplLogWriter::Result r;
    if (!writer->takeResult(&r))
        return;
    const QString error = r.ok ? QString() : tr("The log could not be saved: %1").arg(r.error);
    if (!r.ok)
        logMessage = error;
    if (error != saveError) {
        saveError = error;
        emit logSaveErrorChanged(saveError);
    }
}

// takeAnalysed passes the running time from the mailbox, which spares a wait for the model's lock
// during a chunk. Other callers pass nothing and the time is read from the log.
void SplPanel::updateLogButton(const double* logSeconds)
{
    takeSaveResult();
    {
        // Without the blocker, setChecked would look like a press of the button.
        const QSignalBlocker block(logButton);
        logButton->setChecked(logging);
    }
    logButton->setText(logging ? tr("■  Stop logging") : tr("●  Record"));
    logIntervalCombo->setEnabled(!logging);
    QString status;
    if (logging) {
        // 3725.9 seconds are floored to 3725 and shown as 1:02:05.
        const auto s = static_cast<long long>(std::floor(logSeconds ? *logSeconds : model.lock()->log.duration()));
        status = tr("Logging %1:%2:%3")
                     .arg(s / 3600)
                     .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
                     .arg(s % 60, 2, 10, QLatin1Char('0'));
    } else {
        status = logMessage;
    }
    if (logStatusLabel->text() != status)
        logStatusLabel->setText(status);
    // A save error counts while logging. After the stop only a kept log raises the alert, and its
    // text then tells what to do instead of the error.
    const bool alert = (logging && !saveError.isEmpty()) || unsavedLog;
    const QString alertText = logging ? saveError
                                      : tr("The log is kept and saved again every minute. Free space on the disk, "
                                           "or save it elsewhere.");
    if (alert && logAlertLabel->text() != alertText)
        logAlertLabel->setText(alertText);
    logAlertLabel->setVisible(alert);
    saveElsewhereButton->setVisible(unsavedLog && !logging);
}

void SplPanel::toggleLog(bool checked)
{
    if (!checked) {
        // Read first, because stopLog clears the flag and the signal is for a log that did run.
        const bool wasLogging = logging;
        stopLog();
        if (wasLogging)
            emit logEndedByItself(QDateTime::fromMSecsSinceEpoch(nowMs()));
        return;
    }
    // Saving is tried once more before the user is asked. Without inputs startLog refuses anyway,
    // so the question would be pointless.
    if (unsavedLog && !meterInputs.isEmpty() && !retryUnsavedLog()) {
        {
            const QSignalBlocker block(logButton);
            // The button must not look like recording while the question is open. If a log starts,
            // updateLogButton checks it again.
            logButton->setChecked(false);
        }
        const QString text = tr("The last log could not be saved: it is kept until it is. Save it elsewhere, or "
                                "throw it away and start a new log?");
        // 0 is cancel, 1 save elsewhere, 2 throw away. Closing the box without choosing one of the
        // two own buttons also gives 0, so no log is lost by accident.
        int answer = 0;
        if (askUnsavedLog) {
            answer = askUnsavedLog(text);
        } else {
            QMessageBox box(QMessageBox::Warning, tr("Sound level log"), text, QMessageBox::NoButton, this);
            box.setTextFormat(Qt::PlainText);
            QPushButton* elsewhere = box.addButton(tr("Save elsewhere…"), QMessageBox::AcceptRole);
            QPushButton* away = box.addButton(tr("Throw it away"), QMessageBox::DestructiveRole);
            box.addButton(QMessageBox::Cancel);
            box.exec();
            answer = box.clickedButton() == elsewhere ? 1 : box.clickedButton() == away ? 2 : 0;
        }
        if (answer == 1 && !saveLogElsewhere())
            return;
        if (answer == 2)
            discardUnsavedLog();
        if (answer == 0)
            return;
    }
    if (!startLog()) {
        const QSignalBlocker block(logButton);
        logButton->setChecked(false);
        QMessageBox::information(this, tr("Sound level log"),
                                 tr("Start the measurement (▶ Measure) with at least one input set to \"Measurement mic\" first."),
                                 QMessageBox::Ok);
    }
}

void SplPanel::openLogs()
{
    QString select;
    if (logging) {
        // Waits for the save, so the dialog finds the running log's file with the rows up to now.
        saveLog(true);
        select = logId;
    }
    SplLogDialog dialog(select, this);
    dialog.exec();
}

void SplPanel::saveLogInterval()
{
    // Stores the seconds, not the index, so fillLogIntervals still finds the choice if the list
    // changes.
    QSettings().setValue(QStringLiteral("spl/logInterval"), logIntervalCombo->currentData().toInt());
}

} // namespace zv::app
