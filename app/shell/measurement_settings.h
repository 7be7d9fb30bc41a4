#pragma once

#include <QJsonObject>

namespace zv::app {

// The part of the stored settings that describes a measurement (the screens'
// settings, the chosen screen, the inputs' names and uses), as settings keys
// mapped to their values. Sessions and snapshots carry it whole.
using MeasurementSettings = QJsonObject;

} // namespace zv::app

#include <QJsonValue>
#include <QString>
#include <QVariant>

namespace zv::app {

// The screens' settings ("rta/", "transfer/", "impulse/", "spl/", "custom/"),
// "ui/mode", and the inputs' names and uses; devices, microphones,
// calibrations and the language stay with the computer. Case-sensitive.
bool isMeasurementSettingKey(const QString& key);
// Byte arrays as {"bytes": Base64}, string lists as arrays, the rest as Qt converts it.
QJsonValue settingToJson(const QVariant& value);
QVariant settingFromJson(const QJsonValue& value);
// The measurement keys of the stored settings, as they are now.
MeasurementSettings captureMeasurementSettings();
// Replaces every measurement key of the store by the object's (absent ones
// fall back to their defaults); other keys of the object are never written.
void applyMeasurementSettings(const MeasurementSettings& settings);

} // namespace zv::app
