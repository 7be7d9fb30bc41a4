// The sound level screen's log: start, stop, the saves in the worker, the log
// button with its running time and the stored logs.

#include "app/soundlevel/spl_panel.h"

#include "app/soundlevel/spl_log_dialog.h"
#include "app/soundlevel/spl_log_file.h"
#include "app/soundlevel/spl_log_writer.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QSignalBlocker>

#include <cmath>

namespace zv::app {

namespace {

// Ids given in this run: a stop and start within one second, or the hour
// repeated when summer time ends, must not reuse one.
QSet<QString>& usedLogIds()
{
    static QSet<QString> ids;
    return ids;
}

QString logPath(const QString& id)
{
    return splLogFolder() + QLatin1Char('/') + id + QStringLiteral(".zvspl");
}

} // namespace

void SplPanel::fillLogIntervals()
{
    const QSignalBlocker block(logIntervalCombo);
    logIntervalCombo->clear();
    for (int seconds : {1, 10, 60, 300, 900})
        logIntervalCombo->addItem(QString(), seconds);
    const int stored = QSettings().value(QStringLiteral("spl/logInterval"), 1).toInt();
    const int index = logIntervalCombo->findData(stored);
    logIntervalCombo->setCurrentIndex(index >= 0 ? index : 0);
}

QString SplPanel::uniqueLogId(std::int64_t startMs) const
{
    const QString base = QDateTime::fromMSecsSinceEpoch(startMs).toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString id = base;
    for (int n = 2; usedLogIds().contains(id) || QFileInfo::exists(logPath(id)); ++n)
        id = base + QStringLiteral("-%1").arg(n);
    return id;
}

bool SplPanel::startLog()
{
    if (logging)
        return true;
    if (meterInputs.isEmpty())
        return false;
    std::vector<zv::analysis::SplLogChannel> channels;
    for (const MeterInput& m : meterInputs) {
        zv::analysis::SplLogChannel c;
        c.name = m.info.name.toStdString();
        c.mic = m.info.micName.toStdString();
        c.calibration = m.info.calibrationText.toStdString();
        c.offsetDb = std::isfinite(m.info.splOffset) ? m.info.splOffset : std::nan("");
        channels.push_back(std::move(c));
    }
    const std::int64_t start = nowMs();
    log.start(channels, logIntervalCombo->currentData().toInt(), start);
    logId = uniqueLogId(start);
    usedLogIds().insert(logId);
    writer->wait();
    writer->takeResult(nullptr);
    writer->begin(logPath(logId), logId, deviceName, log);
    logging = true;
    lastSaveMs = start;
    logMessage.clear();
    if (!saveError.isEmpty()) {
        saveError.clear();
        emit logSaveErrorChanged(saveError);
    }
    updateLogButton();
    return true;
}

bool SplPanel::stopLog(QString* error)
{
    if (!logging)
        return true;
    logging = false;
    log.flush();
    bool ok = true;
    if (!log.rows.empty()) {
        ok = saveLog(true);
        if (ok)
            logMessage = tr("The log was saved. Press \"Logs…\" to look at it.");
        else if (error)
            *error = saveError;
    } else {
        writer->wait();
        logMessage.clear();
    }
    writer->end(); // the file text of a stopped log is not needed again
    updateLogButton();
    return ok;
}

bool SplPanel::saveLog(bool wait)
{
    lastSaveMs = nowMs();
    if (log.rows.empty() && log.blocksInInterval == 0)
        return false;
    writer->save(log);
    if (!wait)
        return true;
    writer->wait();
    takeSaveResult();
    return saveError.isEmpty();
}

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

void SplPanel::updateLogButton()
{
    takeSaveResult();
    {
        const QSignalBlocker block(logButton);
        logButton->setChecked(logging);
    }
    logButton->setText(logging ? tr("■  Stop logging") : tr("●  Record"));
    logIntervalCombo->setEnabled(!logging);
    QString status;
    if (logging) {
        const auto s = static_cast<long long>(std::floor(log.duration()));
        status = tr("Logging %1:%2:%3")
                     .arg(s / 3600)
                     .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
                     .arg(s % 60, 2, 10, QLatin1Char('0'));
    } else {
        status = logMessage;
    }
    if (logStatusLabel->text() != status)
        logStatusLabel->setText(status);
    const bool alert = logging && !saveError.isEmpty();
    if (alert && logAlertLabel->text() != saveError)
        logAlertLabel->setText(saveError);
    logAlertLabel->setVisible(alert);
}

void SplPanel::toggleLog(bool checked)
{
    if (!checked) {
        const bool wasLogging = logging;
        stopLog();
        if (wasLogging)
            emit logEndedByItself(QDateTime::fromMSecsSinceEpoch(nowMs()));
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
        saveLog(true);
        select = logId;
    }
    SplLogDialog dialog(select, this);
    dialog.exec();
}

void SplPanel::saveLogInterval()
{
    QSettings().setValue(QStringLiteral("spl/logInterval"), logIntervalCombo->currentData().toInt());
}

} // namespace zv::app
