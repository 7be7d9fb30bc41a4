/*
 * Turns a stored log's numbers into display text: lengths, row intervals, levels with unit and
 * label, and clock times. The functions keep no state. channelOffset and levelUnit test the same
 * condition, so a level shifted by the one fits the unit named by the other.
 */
#include "app/soundlevel/spl_log_texts.h"

#include "app/soundlevel/level_text.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace zv::app {

QString formatDuration(double seconds)
{
    // Bounded before the conversion: a damaged file may say anything.
    const double whole = std::round(std::isfinite(seconds) ? std::clamp(seconds, -1e15, 1e15) : 0.0);
    // Tested after rounding, so -0.4 becomes -0.0, which is not below zero, and prints as 0:00:00
    // without a sign.
    const bool negative = whole < 0;
    const auto total = static_cast<qint64>(std::abs(whole));
    // 3725.4 s gives 3725 and prints as 1:02:05; the hours are neither padded nor wrapped at 24.
    const QString text = QStringLiteral("%1:%2:%3")
                             .arg(total / 3600)
                             .arg(total / 60 % 60, 2, 10, QLatin1Char('0'))
                             .arg(total % 60, 2, 10, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + text : text;
}

QString intervalText(int seconds)
{
    // The largest unit that divides evenly is used: 7200 gives 2 hours, 5400 gives 90 min and 90
    // stays 90 s.
    if (seconds % 3600 == 0) {
        const int hours = seconds / 3600;
        return QCoreApplication::translate("zv::app::SplLogDialog", "%n hour(s)", nullptr, hours);
    }
    if (seconds % 60 != 0)
        return QCoreApplication::translate("zv::app::SplLogDialog", "%n s", nullptr, seconds);
    const int minutes = seconds / 60;
    return QCoreApplication::translate("zv::app::SplLogDialog", "%n min", nullptr, minutes);
}

QString formatLevel(double level, double offsetDb)
{
    // Read as the meters on the screen read: silence is "—", not -300.0.
    return levelText(level + offsetDb);
}

double channelOffset(const StoredSplLog& log, std::size_t channel)
{
    // A finite offset marks a calibrated channel; an index past the end counts as not calibrated.
    if (channel < log.log.channels.size() && std::isfinite(log.log.channels[channel].offsetDb))
        return log.log.channels[channel].offsetDb;
    return 0.0;
}

QString levelUnit(const StoredSplLog& log, std::size_t channel)
{
    if (channel < log.log.channels.size() && std::isfinite(log.log.channels[channel].offsetDb))
        return QStringLiteral("dB SPL");
    return QStringLiteral("dBFS");
}

QString levelLabel(const char* quantity, int weighting)
{
    const QString letter = weighting == 1 ? QStringLiteral("A") : weighting == 2 ? QStringLiteral("C") : QStringLiteral("Z");
    return QStringLiteral("L%1%2%3").arg(letter, QLatin1String(quantity), QString());
}

QString formatLogTime(qint64 ms, bool withDate)
{
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
    return t.toString(withDate ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("HH:mm:ss"));
}

} // namespace zv::app
