#pragma once

#include "analysis/mic_correction.h"
#include "app/setup/audio_settings.h"

#include <QColor>
#include <QList>
#include <QString>

#include <cmath>
#include <memory>

namespace zv::app {

// One input in use as the screens see it; each screen keeps its own copy of
// the list, the correction is immutable and shared by every copy.
struct ChannelInfo {
    int input = 0;                 // channel on the interface, 0-based (stride offset in the frames)
    QString name;                  // display name: the stored name or "In %1"
    InputRole role = RoleNotUsed;  // RoleMeasurementMic or RoleReference (unused inputs are not listed)
    std::shared_ptr<const zv::dsp::MicCorrection> correction; // 0 dB at 1 kHz; null when none
    double splOffset = std::nan("");  // dB added to dBFS for dB SPL; NaN when not calibrated
    QString micName;               // registered microphone; empty when none
    QString calibrationText;       // response label " · " SPL label; empty for a reference
    QColor chosenColor;            // the user's colour; invalid means automatic

    // The one colour of an input everywhere: the chosen one, else the series colour of its index.
    QColor color() const;
};

} // namespace zv::app
