#pragma once

#include "analysis/audio_loss.h"

#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <complex>
#include <cstdint>
#include <vector>

namespace zv::app {

// A transfer-function result the user kept: H of one microphone over the
// reference per FFT bin, its coherence and the conditions of the measurement.
// Its JSON form is the content of a .zvtrace file and of a session's "trace".
struct StoredTrace {
    QString id; // file base name, set by the library or a session; never stored inside the JSON
    QString name; // display name
    QColor color; // curve colour; invalid until a screen picks one
    bool visible = true; // drawn in the graphs
    QDateTime measured; // when the result was measured
    QString device; // audio device, or for derived traces where it came from
    QString reference; // name of the reference input
    QString mic; // name of the measurement input
    QString micProfile; // registered microphone on that input; empty when none
    QString micCalibration; // response correction and SPL calibration, as text
    double sampleRateHz = 0.0; // Hz
    std::int32_t fftSize = 0; // points
    std::int32_t averageFrames = 0; // frames in the average
    double delayMs = 0.0; // ms, applied between reference and microphone
    // Input audio lost while the average was gathered; nothing for a file
    // that does not say (made before losses were kept, or by the trace tools
    // from traces without one).
    zv::analysis::AudioLoss audioLost;
    double binSpacingHz = 0.0; // Hz between two bins; bin k at k * binSpacingHz, bin 0 is DC
    std::vector<std::complex<double>> h; // microphone over reference per bin
    std::vector<double> coherence; // 0 .. 1 per bin, as long as h
    // The object the trace was read from, so keys of other versions survive a
    // rewrite; empty for traces made in the program.
    QJsonObject extra;

    // Magnitudes read back are held to this range, so a damaged file cannot
    // give an infinite H.
    static constexpr double maxMagnitudeDb = 300.0;

    QJsonObject toJson() const;
    // On failure *out is left as it was and *message (when given) says why.
    static bool fromJson(const QJsonObject& object, StoredTrace* out, QString* message = nullptr);
};

} // namespace zv::app
