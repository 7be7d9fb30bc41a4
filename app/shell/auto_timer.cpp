/*
 * Answers as a timer that never runs: start() refuses, and stop() and impulseFinished() change
 * nothing. The static functions do work, giving the translated target names and the folder paths.
 */
#include "app/shell/auto_timer.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace zv::app {

AutoTimer::AutoTimer(Callbacks callbacks, QObject* parent) : QObject(parent), callbacks_(std::move(callbacks)) {}

bool AutoTimer::start(const TimerPlan& plan, QString* error)
{
    Q_UNUSED(plan);
    // The refusal carries no text: the caller gets false and an empty error.
    if (error)
        error->clear();
    return false;
}

void AutoTimer::stop(const QString& message)
{
    // Idle: there is no run to end and nothing to announce.
    Q_UNUSED(message);
}

void AutoTimer::impulseFinished(bool ok)
{
    Q_UNUSED(ok);
}

QString AutoTimer::targetName(TimerTarget target)
{
    switch (target) {
    case TimerSpectrum:
        return QCoreApplication::translate("zv::app::AutoTimer", "Spectrum");
    case TimerTransfer:
        return QCoreApplication::translate("zv::app::AutoTimer", "Transfer function");
    case TimerSoundLevel:
        return QCoreApplication::translate("zv::app::AutoTimer", "Sound level");
    case TimerImpulse:
        return QCoreApplication::translate("zv::app::AutoTimer", "Impulse response");
    }
    return {};
}

QString AutoTimer::defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath("Orvane timer");
}

// Builds the path without creating the folder. The local time is part of the name, so runs started
// in different seconds get different folders.
QString AutoTimer::runFolder(const QString& folder, TimerTarget target)
{
    // Indexed by the TimerTarget value, so the order must match the enum. The words are not
    // translated, which keeps folder names the same in every language.
    static const char* const keys[] = {"spectrum", "transfer", "sound-level", "impulse"};
    const int k = int(target);
    if (k < 0 || k > 3)
        return {};
    return QDir(folder).filePath(
        QStringLiteral("%1 %2").arg(QLatin1String(keys[k]), QDateTime::currentDateTime().toString("yyyy-MM-dd HHmmss")));
}

} // namespace zv::app
