/*
 * Converts a record of lost audio to and from JSON and words it for the screens. Both ways of
 * reading end in audioLossFrom(), which limits the numbers, so damaged input becomes zeros or
 * capped values instead of an error.
 */
#include "app/shell/audio_loss_json.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace zv::app {

namespace {

// Whole counts are held where a double still counts exactly.
constexpr double kMaxCount = 9007199254740992.0;

// Turns a number as read into a count: 3.9 gives 3, and NaN, infinity or a negative number gives
// 0. The cap comes before the cast, because casting a double beyond the integer's range is
// undefined.
std::uint64_t count(double v)
{
    if (!std::isfinite(v) || v < 0.0)
        return 0;
    return static_cast<std::uint64_t>(std::min(std::floor(v), kMaxCount));
}

} // namespace

QJsonObject audioLossToJson(const zv::analysis::AudioLoss& loss)
{
    QJsonObject o;
    // Rounds to one decimal, 12.34 to 12.3. JSON has no NaN or infinity, so those are written as
    // 0.
    o.insert(QStringLiteral("ms"), std::isfinite(loss.ms) ? std::round(loss.ms * 10.0) / 10.0 : 0.0);
    o.insert(QStringLiteral("blocks"), double(loss.blocks));
    o.insert(QStringLiteral("driverBlocks"), double(loss.driverBlocks));
    return o;
}

zv::analysis::AudioLoss audioLossFromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return {};
    const QJsonObject o = value.toObject();
    return audioLossFrom(o.value(QLatin1String("ms")).toDouble(0.0), o.value(QLatin1String("blocks")).toDouble(0.0),
                         o.value(QLatin1String("driverBlocks")).toDouble(0.0));
}

zv::analysis::AudioLoss audioLossFrom(double ms, double blocks, double driverBlocks)
{
    zv::analysis::AudioLoss loss;
    // Held below about 30 years of audio: anything larger is damage, not a run.
    loss.ms = std::isfinite(ms) && ms > 0.0 ? std::min(ms, 1e12) : 0.0;
    loss.blocks = count(blocks);
    loss.driverBlocks = count(driverBlocks);
    return loss;
}

// The detail holds only counts above zero. The three endings cover time alone, time with counts,
// and counts alone.
QString audioLossText(const zv::analysis::AudioLoss& loss)
{
    if (!loss.any())
        return {};
    QStringList parts;
    if (loss.blocks > 0)
        parts << QCoreApplication::translate("zv::app::AudioLoss", "input blocks: %1").arg(loss.blocks);
    if (loss.driverBlocks > 0)
        parts << QCoreApplication::translate("zv::app::AudioLoss", "blocks the audio interface flagged: %1").arg(loss.driverBlocks);
    const QString detail = parts.join(QStringLiteral("; "));
    const QString ms = QLocale().toString(loss.ms, 'f', 0);
    if (loss.ms > 0.0 && detail.isEmpty())
        return QCoreApplication::translate("zv::app::AudioLoss", "Audio lost: %1 ms").arg(ms);
    if (loss.ms > 0.0)
        return QCoreApplication::translate("zv::app::AudioLoss", "Audio lost: %1 ms (%2)")
            .arg(ms, detail);
    return QCoreApplication::translate("zv::app::AudioLoss", "Audio lost (%1)").arg(detail);
}

} // namespace zv::app
