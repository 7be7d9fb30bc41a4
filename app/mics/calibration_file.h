#pragma once

#include "analysis/mic_correction.h"

#include <QString>

#include <limits>
#include <vector>

namespace zv::app {

// The numbers of a maker's calibration file (or any text of frequency, dB and
// phase columns) with a guess of which column holds what.
struct CalibrationTable {
    std::vector<std::vector<double>> rows; // every data line in file order, at least two values each
    int columnCount = 0; // the most frequent row length (ties: the smallest); 0 without rows
    int skippedLines = 0; // non-empty lines not taken: comments and lines not all numbers
    double sensitivityMvPerPa = std::numeric_limits<double>::quiet_NaN(); // mV/Pa as stated; NaN when not
    int frequencyColumn = 0; // guessed, 0-based
    int dbColumn = 1; // guessed
    int phaseColumn = -1; // guessed; -1 when none

    // Rows holding both columns, normalised as a microphone correction is:
    // finite positive frequencies, sorted, the first of equal frequencies kept.
    std::vector<dsp::MicCorrection::Point> points(int frequencyColumn, int dbColumn, int phaseColumn) const;
};

// Larger files are refused before reading: a calibration holds a few hundred
// lines and our own CSV export at FFT 65536 is about 1.3 MB.
constexpr qint64 maxCalibrationFileBytes = 4 * 1024 * 1024;
// Only lines up to this length are searched for a stated sensitivity.
constexpr int maxSensitivityLineLength = 256;

// UTF-8, Latin-1 when that decoding fails, UTF-16 when the file starts with its
// byte-order mark. True when at least two rows were found; *out is filled either way.
bool readCalibrationFile(const QString& path, CalibrationTable* out, QString* error = nullptr);
// Never fails; an empty text gives the initial table.
CalibrationTable parseCalibrationText(const QString& text);

} // namespace zv::app
