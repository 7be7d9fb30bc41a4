// The names and numbers of meters as every part of the program shows them.

#include "app/soundlevel/spl_panel.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>

namespace zv::app {

namespace {

// Formats queries, levels and times without keeping state or reading a meter. meterSymbol builds
// the short form, such as "Aeq,5 min", which meterSymbolHtml wraps in styled spans, while
// meterDescription spells the query out in words. Both take a Leq window's length from
// durationText, so their texts change with the language. isShownLevel decides for levelText and
// reportLevelText alike whether a number or a dash appears.
QString weightingLetter(int w)
{
    return w == zv::analysis::A ? QStringLiteral("A") : w == zv::analysis::C ? QStringLiteral("C") : QStringLiteral("Z");
}

} // namespace

QString durationText(int s)
{
    // Handled first so that 0 reads "0 s"; it would otherwise pass the test for whole hours.
    if (s < 60)
        return QCoreApplication::translate("zv::app::SplPanel", "%1 s").arg(s);
    // Tested before minutes, since 3600 is divisible by 60 too and would read "60 min". 5400 falls
    // through to "90 min", and 3661 to plain seconds.
    if (s % 3600 == 0)
        return QCoreApplication::translate("zv::app::SplPanel", "%1 h").arg(s / 3600);
    if (s % 60 == 0)
        return QCoreApplication::translate("zv::app::SplPanel", "%1 min").arg(s / 60);
    return QCoreApplication::translate("zv::app::SplPanel", "%1 s").arg(s);
}

QString leqWindowText(int s)
{
    // A window of 0 or less means there is no window, and the level covers the whole time.
    if (s > 0)
        return QCoreApplication::translate("zv::app::SplPanel", "Last %1").arg(durationText(s));
    return QCoreApplication::translate("zv::app::SplPanel", "Since the start");
}

// Rejects NaN, both infinities and -150 itself. Callers here add the SPL offset beforehand, so the
// limit applies to the number as it would be shown.
bool isShownLevel(double db)
{
    return std::isfinite(db) && db > -150.0;
}

QString levelText(double x)
{
    // The decimal sign follows the user's default locale; reportLevelText leaves the format to
    // Report instead.
    if (isShownLevel(x))
        return QLocale().toString(x, 'f', 1);
    return QStringLiteral("—");
}

QString reportLevelText(double x)
{
    return isShownLevel(x) ? Report::formatNumber(x, 1) : QStringLiteral("—");
}

// An unknown quantity gives an empty string, without even the weighting letter. A translated
// window can be part of the result, which is why readingKey does not use it for Leq windows.
QString meterSymbol(const zv::analysis::MeterQuery& q)
{
    QString s;
    switch (q.quantity) {
    case zv::analysis::Fast: s = QStringLiteral("F"); break;
    case zv::analysis::Slow: s = QStringLiteral("S"); break;
    case zv::analysis::Peak: s = QStringLiteral("peak"); break;
    case zv::analysis::Leq:
        s = QStringLiteral("eq");
        if (q.leqSeconds > 0)
            s += QLatin1Char(',') + durationText(q.leqSeconds);
        break;
    case zv::analysis::Max: s = QStringLiteral("Fmax"); break;
    case zv::analysis::Min: s = QStringLiteral("Fmin"); break;
    default: return QString();
    }
    return weightingLetter(q.weighting) + s;
}

QString meterSymbolHtml(const zv::analysis::MeterQuery& q, double pt, const QColor& color)
{
    const QString c = color.isValid() ? color.name() : QStringLiteral("#2ed3bf");
    // All four values go in with one arg call, so a percent sign in a value is not taken for a
    // placeholder. QString::number writes a decimal point in every locale, as CSS needs: 20 pt
    // gives "20.0" and "15.6".
    return QStringLiteral("<span style=\"font-size:%1pt; font-weight:700;\">L</span>"
                          "<span style=\"font-size:%2pt;\">&#8202;</span>"
                          "<span style=\"font-size:%2pt; font-weight:600; color:%3;\">%4</span>")
        .arg(QString::number(pt, 'f', 1), QString::number(pt * 0.78, 'f', 1), c, meterSymbol(q).toHtmlEscaped());
}

QString meterDescription(const zv::analysis::MeterQuery& q)
{
    const QString w = QCoreApplication::translate("zv::app::SplPanel", "%1-weighted").arg(weightingLetter(q.weighting));
    switch (q.quantity) {
    case zv::analysis::Fast: return QCoreApplication::translate("zv::app::SplPanel", "%1 · Fast").arg(w);
    case zv::analysis::Slow: return QCoreApplication::translate("zv::app::SplPanel", "%1 · Slow").arg(w);
    case zv::analysis::Peak: return QCoreApplication::translate("zv::app::SplPanel", "%1 · Peak (highest)").arg(w);
    case zv::analysis::Max: return QCoreApplication::translate("zv::app::SplPanel", "%1 · Maximum (Fast)").arg(w);
    case zv::analysis::Min: return QCoreApplication::translate("zv::app::SplPanel", "%1 · Minimum (Fast)").arg(w);
    case zv::analysis::Leq:
        return QCoreApplication::translate("zv::app::SplPanel", "%1 · Leq · %2").arg(w, leqWindowText(q.leqSeconds));
    default: return w;
    }
}

QString hmsText(double seconds)
{
    // NaN, infinity and negative times count as 0, and fractions are cut off: 3725.9 gives
    // "1:02:05". Hours are not wrapped into days, so 90000 gives "25:00:00".
    const auto s = static_cast<long long>(std::isfinite(seconds) && seconds > 0 ? std::floor(seconds) : 0);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600)
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace zv::app
