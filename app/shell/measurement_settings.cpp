/*
 * Copies the measurement's share of the QSettings store into a JSON object and back. The same key
 * filter decides in both directions, so capture takes nothing outside it and apply neither removes
 * nor writes anything outside it. Values pass through settingToJson on the way out and
 * settingFromJson on the way in.
 */
#include "app/shell/measurement_settings.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSettings>
#include <QStringList>

namespace zv::app {

bool isMeasurementSettingKey(const QString& key)
{
    static const char* const prefixes[] = {"rta/", "transfer/", "impulse/", "spl/", "custom/"};
    for (const char* p : prefixes)
        if (key.startsWith(QLatin1String(p)))
            return true;
    if (key == QLatin1String("ui/mode"))
        return true;
    // "inputs/3/name" passes, "inputs/3/gain" does not.
    return key.startsWith(QLatin1String("inputs/"))
        && (key.endsWith(QLatin1String("/name")) || key.endsWith(QLatin1String("/role")));
}

QJsonValue settingToJson(const QVariant& value)
{
    // The wrapper object lets the reader tell bytes from plain text: 01 02 becomes {"bytes":
    // "AQI="}.
    if (value.typeId() == QMetaType::QByteArray)
        return QJsonObject{{"bytes", QString::fromLatin1(value.toByteArray().toBase64())}};
    if (value.typeId() == QMetaType::QStringList)
        return QJsonArray::fromStringList(value.toStringList());
    return QJsonValue::fromVariant(value);
}

QVariant settingFromJson(const QJsonValue& value)
{
    if (value.isObject() && value.toObject().contains("bytes"))
        return QByteArray::fromBase64(value.toObject().value("bytes").toString().toLatin1());
    // An array comes back as a string list whatever its elements were; a number in it turns into
    // text.
    if (value.isArray()) {
        QStringList list;
        for (const QJsonValue& v : value.toArray())
            list << v.toVariant().toString();
        return list;
    }
    return value.toVariant();
}

MeasurementSettings captureMeasurementSettings()
{
    QSettings s;
    MeasurementSettings out;
    for (const QString& key : s.allKeys())
        if (isMeasurementSettingKey(key))
            out.insert(key, settingToJson(s.value(key)));
    return out;
}

void applyMeasurementSettings(const MeasurementSettings& settings)
{
    QSettings s;
    // Removed first, so that a key absent from `settings` does not keep its old value.
    for (const QString& key : s.allKeys())
        if (isMeasurementSettingKey(key))
            s.remove(key);
    for (auto it = settings.begin(); it != settings.end(); ++it)
        if (isMeasurementSettingKey(it.key()))
            s.setValue(it.key(), settingFromJson(it.value()));
    s.sync();
}

} // namespace zv::app
