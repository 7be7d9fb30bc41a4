#pragma once

#include <QJsonObject>

namespace zv::app {

// The part of the stored settings that describes a measurement (the screens'
// settings, the chosen screen, the inputs' names and uses), as settings keys
// mapped to their values. Sessions and snapshots carry it whole.
using MeasurementSettings = QJsonObject;

} // namespace zv::app
