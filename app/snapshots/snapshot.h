#pragma once

#include "app/graphs/spectrum_view.h"
#include "app/shell/measurement_settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QString>

#include <limits>
#include <vector>

namespace zv::app {

// One sound level reading kept in a snapshot; the meter tiles find it again by
// its key when they compare.
struct SplReading {
    QString key;   // input name, "|" and the meter symbol
    QString label; // shown text
    double value = std::numeric_limits<double>::quiet_NaN(); // dB; NaN when there is none
    QString unit;  // "dB SPL" or "dBFS"
};

// One kept moment of a measurement: its settings and what the screens drew.
struct Snapshot {
    Q_DECLARE_TR_FUNCTIONS(zv::app::Snapshot)
public:
    QString id; // base name of its files; not stored inside them; empty = no snapshot
    QString name;
    QDateTime taken; // UTC
    MeasurementSettings settings;
    QList<SpectrumView::Trace> spectrumTraces;
    QList<SpectrumView::Trace> spectrumReference;
    QString spectrumUnit; // "dB SPL" or "dBFS"
    QList<SpectrumView::Trace> transferMagnitude; // dB relative to the reference
    QList<SpectrumView::Trace> transferPhase;     // degrees, wrapped
    QList<SpectrumView::Trace> transferCoherence; // percent
    QList<SplReading> spl;
    QList<int> reportKinds; // kinds of the kept report's sections, each once

    static constexpr int formatVersion = 1;

    // Nothing but settings: phase, coherence and the unit do not count.
    bool isEmpty() const;

    // The .zvsnap object; cannot fail.
    QJsonObject toJson() const;
    // Reads a .zvsnap object into `out` (all but its id). False with a
    // translated reason, `out` untouched, for another kind of file or a newer one.
    static bool fromJson(const QJsonObject& json, Snapshot* out, QString* error);
};

// A curve the comparison can read: frequencies present, finite and ascending
// (0 Hz allowed), values and optional arrays as long as the frequencies.
bool traceIsConsistent(const SpectrumView::Trace& trace);

QJsonObject traceToJson(const SpectrumView::Trace& trace);
SpectrumView::Trace traceFromJson(const QJsonObject& json);
QJsonArray tracesToJson(const QList<SpectrumView::Trace>& traces);
// Consistent curves only; anything but an array gives none.
QList<SpectrumView::Trace> tracesFromJson(const QJsonValue& json);

// Little-endian IEEE single floats as standard Base64: a spectrum curve holds
// thousands of points and JSON numbers would be several times the size.
QString floatsToBase64(const std::vector<float>& values);
// Lenient: anything but a string is empty, stray characters are skipped and a
// remainder of fewer than 4 bytes is dropped.
std::vector<float> floatsFromBase64(const QJsonValue& json);

} // namespace zv::app

Q_DECLARE_METATYPE(zv::app::Snapshot)
