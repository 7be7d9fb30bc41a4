#pragma once

// Lost input audio as the files that carry it store it, and as the screens
// tell it. In a file it is an object {"ms": …, "blocks": …, "driverBlocks": …}
// written only when something was lost, so files without a loss look as they
// always did and readers that do not know the key pass over it.

#include "analysis/audio_loss.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace zv::app {

// The object above (ms to 0.1).
QJsonObject audioLossToJson(const zv::analysis::AudioLoss& loss);
// A missing key, an object of another type or a damaged number reads as
// nothing lost in that number: the reader never fails on it.
zv::analysis::AudioLoss audioLossFromJson(const QJsonValue& value);
// The same from the three numbers as read (NaN for one that was not a number).
zv::analysis::AudioLoss audioLossFrom(double ms, double blocks, double driverBlocks);

// "Audio lost: 120 ms (input blocks: 12; blocks the audio interface flagged: 3)",
// with only the parts that are there; empty when nothing was lost.
QString audioLossText(const zv::analysis::AudioLoss& loss);

} // namespace zv::app
