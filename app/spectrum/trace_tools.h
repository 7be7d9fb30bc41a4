#pragma once

#include "app/spectrum/stored_trace.h"

#include <QList>
#include <QString>

#include <complex>
#include <vector>

// What the traces panel, the report and the web viewer do with stored traces,
// without any user interface.
namespace zv::app::tracetools {

struct BandValue {
    double hz = 0.0; // band centre
    double db = 0.0; // mean power of the band's bins, dB
    double phaseDeg = 0.0; // phase of the summed H, degrees
    double coherence = 0.0; // mean of the band's bins, 0 .. 1
};

// The file grid of an import: 48000 Hz at FFT 32768.
constexpr double importSampleRateHz = 48000.0;
constexpr int importFftSize = 32768;
constexpr double importBinSpacingHz = importSampleRateHz / importFftSize;
constexpr int importBins = importFftSize / 2 + 1;

// H between bins, linear in real and imaginary part; *coherence (when given) likewise.
std::complex<double> interpolate(const StoredTrace& trace, double hz, double* coherence);
// A zero trace on the model's bins, measured now.
StoredTrace blankLike(const StoredTrace& model);
// Mean of the dB values and direction of the mean unit phasor, on the first trace's bins.
StoredTrace average(const QList<StoredTrace>& traces);
// A over B on A's bins: positive dB where A lies above B.
StoredTrace difference(const StoredTrace& a, const StoredTrace& b);
// Base-10 fractional-octave bands from 20 Hz to min(last bin, 20 kHz).
std::vector<BandValue> bandValues(const StoredTrace& trace, int bandsPerOctave);
// CSV (with coherence) or tab-separated text with "*" header lines, point as
// decimal separator whatever the locale. False with the file's reason.
bool exportTrace(const QString& path, const StoredTrace& trace, bool csv, QString* message = nullptr);
// A text, CSV, FRD or DAT file of frequency, dB and maybe phase, on the import
// grid. On failure *out is unchanged and *message says why.
bool importTrace(const QString& path, StoredTrace* out, QString* message = nullptr);

} // namespace zv::app::tracetools
