#pragma once

#include "analysis/mic_correction.h"

#include <QDate>
#include <QJsonObject>
#include <QString>

#include <cmath>
#include <limits>
#include <vector>

namespace zv::app {

// How a microphone's response was obtained. The numbers are stable: they
// travel between versions through the keys of methodKey.
enum class MicCalibrationMethod {
    None = 0,
    Maker = 1,
    Comparison = 2,
    Relative = 3,
    Typical = 4,
    Datasheet = 5,
    Specification = 6,
};

// What a data sheet states; NaN means "not given".
struct MicSpecification {
    QString type;
    QString pattern;
    double lowHz = std::numeric_limits<double>::quiet_NaN();
    double highHz = std::numeric_limits<double>::quiet_NaN();
    double toleranceDb = std::numeric_limits<double>::quiet_NaN();
    double presenceHz = std::numeric_limits<double>::quiet_NaN();
    double presenceDb = std::numeric_limits<double>::quiet_NaN();
};

// One registered measurement microphone.
struct MicProfile {
    QString id; // base name of the library file; never stored inside the file
    QString name;
    QString maker;
    QString model;
    QString serial;
    double sensitivityMvPerPa = std::numeric_limits<double>::quiet_NaN();
    MicCalibrationMethod method = MicCalibrationMethod::None;
    QDate date;
    QString source;
    QString notes;
    MicSpecification specification;
    std::vector<dsp::MicCorrection::Point> response;
    // The object as last read, so keys of other program versions survive a rewrite.
    QJsonObject json;

    // A file with more points than this is refused: no real calibration comes
    // near it, and it keeps a hostile file from taking the memory.
    static constexpr int maxResponsePoints = 100000;
    // The sensitivities a measurement microphone can have, mV/Pa.
    static constexpr double minSensitivityMvPerPa = 0.001;
    static constexpr double maxSensitivityMvPerPa = 100000.0;
    // The largest .zvmic file that is read at all.
    static constexpr qint64 maxFileBytes = 32 * 1024 * 1024;

    static QString methodKey(MicCalibrationMethod method);
    static QString methodLabel(MicCalibrationMethod method);
    static MicCalibrationMethod methodFromKey(const QString& key);

    QJsonObject toJson() const;
    // On failure *out is left as it was and *error (when given) says why.
    static bool fromJson(const QJsonObject& object, MicProfile* out, QString* error);

    static std::vector<dsp::MicCorrection::Point> responseFromSpecification(const MicSpecification& sheet);
};

} // namespace zv::app
