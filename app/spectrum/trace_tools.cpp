/*
 * Derives new traces from stored ones and carries traces to and from text files. average() and
 * difference() take the result's frequency grid from their first trace through blankLike() and
 * read the others with interpolate(), so traces of different bin spacing can be combined.
 * bandValues() condenses H into fractional-octave bands and falls back on interpolate() where a
 * band holds no bin. exportTrace() writes the bins above DC as rows; importTrace() resamples a
 * file's rows onto one fixed grid. No state is kept between calls, and the new traces have an
 * empty id.
 */
#include "app/spectrum/trace_tools.h"

#include "analysis/bands.h"
#include "app/mics/calibration_file.h"
#include "app/shell/save_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace zv::app::tracetools {

namespace {

constexpr double pi = 3.141592653589793;

// A bin without a stored coherence counts as fully coherent, so a trace lacking the data is not
// marked down.
double coherenceAt(const StoredTrace& t, size_t i)
{
    return i < t.coherence.size() ? t.coherence[i] : 1.0;
}

// A header field on one line: a line break or tab in a name would start a data row.
QString oneLine(QString text)
{
    // Replaced one for one, so the length stays: a CR LF pair becomes two spaces.
    for (QChar& c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t') || c == QChar(0x2028)
            || c == QChar(0x2029) || c == QChar(0x0085) || c == QChar(0x000B) || c == QChar(0x000C))
            c = QLatin1Char(' ');
    }
    return text;
}

} // namespace

std::complex<double> interpolate(const StoredTrace& trace, double hz, double* coherence)
{
    const size_t n = trace.h.size();
    double c = 0.0;
    std::complex<double> h;
    if (n == 0) {
        // H = 0 and coherence 0.
    } else {
        const double x = hz / trace.binSpacingHz;
        // Written as a negation so that NaN, from 0 Hz over a spacing of 0, also takes bin 0 and
        // never reaches the cast to an index below.
        if (!(x > 0.0)) {
            h = trace.h[0];
            c = trace.coherence.empty() ? 1.0 : trace.coherence[0];
        } else if (x >= static_cast<double>(n - 1)) {
            // Past the end the last bin is held, not extrapolated; this also keeps k + 1 inside
            // the array in the branch below.
            h = trace.h[n - 1];
            c = coherenceAt(trace, n - 1);
        } else {
            const size_t k = static_cast<size_t>(x);
            const double t = x - static_cast<double>(k);
            // Real and imaginary parts are blended, which needs no phase unwrapping. With bins 2
            // Hz apart, 5 Hz gives x = 2.5, so k = 2 and t = 0.5: half of bin 2 and half of bin 3.
            h = {(1.0 - t) * trace.h[k].real() + t * trace.h[k + 1].real(),
                 (1.0 - t) * trace.h[k].imag() + t * trace.h[k + 1].imag()};
            c = trace.coherence.size() == n ? (1.0 - t) * trace.coherence[k] + t * trace.coherence[k + 1] : 1.0;
        }
    }
    if (coherence)
        *coherence = c;
    return h;
}

StoredTrace blankLike(const StoredTrace& model)
{
    StoredTrace t;
    t.binSpacingHz = model.binSpacingHz;
    t.sampleRateHz = model.sampleRateHz;
    t.fftSize = model.fftSize;
    // H and coherence get the model's length together, so callers can fill both by one index.
    t.h.assign(model.h.size(), {0.0, 0.0});
    t.coherence.assign(model.h.size(), 0.0);
    t.measured = QDateTime::currentDateTime();
    t.visible = true;
    return t;
}

StoredTrace average(const QList<StoredTrace>& traces)
{
    if (traces.isEmpty())
        return StoredTrace();
    StoredTrace out = blankLike(traces.front());
    const double count = static_cast<double>(traces.size());
    for (size_t i = 0; i < out.h.size(); ++i) {
        const double f = static_cast<double>(i) * out.binSpacingHz;
        double cohSum = 0.0;
        double dbSum = 0.0;
        std::complex<double> phasor;
        for (const StoredTrace& t : traces) {
            double c = 0.0;
            const std::complex<double> h = interpolate(t, f, &c);
            const double r = std::abs(h);
            cohSum += c;
            // Levels are averaged in dB: magnitudes 1 and 4 are 0 and 12.04 dB, and their mean of
            // 6.02 dB is magnitude 2. The floor of 1e-12 (-240 dB) keeps a zero bin from giving
            // minus infinity.
            dbSum += 20.0 * std::log10(std::max(r, 1e-12));
            if (r > 0.0)
                phasor += h / r;
        }
        const double magnitude = std::pow(10.0, dbSum / count / 20.0);
        const double phase = phasor == std::complex<double>() ? 0.0 : std::atan2(phasor.imag(), phasor.real());
        out.h[i] = std::polar(magnitude, phase);
        out.coherence[i] = cohSum / count;
    }
    const int n = static_cast<int>(traces.size());
    out.name = QCoreApplication::translate("zv::app::tracetools", "Average of %n trace(s)", nullptr, n);
    QStringList names;
    for (const StoredTrace& t : traces) {
        names << t.name;
        out.audioLost += t.audioLost; // what its parts missed, the result misses too
    }
    out.device = names.join(QStringLiteral(" + "));
    return out;
}

StoredTrace difference(const StoredTrace& a, const StoredTrace& b)
{
    StoredTrace out = blankLike(a);
    for (size_t i = 0; i < out.h.size(); ++i) {
        const double f = static_cast<double>(i) * out.binSpacingHz;
        double cb = 0.0;
        const std::complex<double> hb = interpolate(b, f, &cb);
        const double ca = coherenceAt(a, i);
        // The complex quotient subtracts levels and phases at once: 2 over 0.5 is 4, or 6.02 -
        // (-6.02) = 12.04 dB. Where b has practically no signal the bin becomes 0 instead of a
        // huge ratio.
        if (std::abs(hb) > 1e-12) {
            if (std::isfinite(hb.real()) && std::isfinite(hb.imag()))
                out.h[i] = a.h[i] / hb;
            else
                out.h[i] = {std::nan(""), std::nan("")};
        } else {
            out.h[i] = {0.0, 0.0};
        }
        // The quotient is trusted no further than the weaker of its two sources.
        out.coherence[i] = std::min(cb, ca);
    }
    out.name = a.name + QStringLiteral(" \u2212 ") + b.name;
    out.device = out.name;
    out.audioLost = a.audioLost;
    out.audioLost += b.audioLost;
    return out;
}

std::vector<BandValue> bandValues(const StoredTrace& trace, int bandsPerOctave)
{
    const size_t n = trace.h.size();
    const double df = trace.binSpacingHz;
    if (n < 2 || !(df > 0.0) || !std::isfinite(df) || bandsPerOctave < 1)
        return {};
    const double top = std::min(static_cast<double>(n - 1) * df, 20000.0);
    const std::vector<analysis::Band> bands = analysis::octaveBands(bandsPerOctave, 20.0, top);
    std::vector<BandValue> out;
    out.reserve(bands.size());
    for (const analysis::Band& band : bands) {
        double power = 0.0;
        std::complex<double> sum;
        double coh = 0.0;
        size_t count = 0;
        // Starts at bin 1 at the lowest, which keeps DC out. A bin exactly on the lower edge
        // counts, one on the upper edge does not.
        size_t k = static_cast<size_t>(std::max(1.0, std::ceil(band.lower / df)));
        for (; k < n && static_cast<double>(k) * df < band.upper; ++k) {
            power += std::norm(trace.h[k]);
            sum += trace.h[k];
            coh += coherenceAt(trace, k);
            ++count;
        }
        // Low bands can be narrower than the bin spacing: with bins 10 Hz apart, a band from 22.4
        // to 28.2 Hz starts at k = 3, already 30 Hz, and gets no bin. Its value is then read at
        // the centre.
        if (count == 0) {
            double c = 0.0;
            const std::complex<double> h = interpolate(trace, band.centre, &c);
            power = std::norm(h);
            sum = h;
            coh = c;
            count = 1;
        }
        const double m = static_cast<double>(count);
        // Level comes from the mean power, so opposite phases within a band do not cancel it;
        // phase comes from the complex sum, where stronger bins weigh more. The floor of 1e-24 in
        // power is the same -240 dB as 1e-12 in magnitude.
        out.push_back({band.centre, 10.0 * std::log10(std::max(power / m, 1e-24)),
                       std::atan2(sum.imag(), sum.real()) * 180.0 / pi, coh / m});
    }
    return out;
}

bool exportTrace(const QString& path, const StoredTrace& trace, bool csv, QString* message)
{
    QByteArray text;
    text.reserve(static_cast<qsizetype>(trace.h.size()) * (csv ? 36 : 28) + 512);
    if (csv) {
        text += "Frequency (Hz),Magnitude (dB),Phase (degrees),Coherence\n";
    } else {
        text += "* " + oneLine(trace.name).toUtf8() + '\n';
        text += "* " + trace.measured.toString(Qt::ISODate).toUtf8() + '\n';
        if (!trace.micProfile.isEmpty()) {
            QString mic = QStringLiteral("* Microphone: ") + trace.micProfile;
            if (!trace.micCalibration.isEmpty())
                mic += QStringLiteral(" (") + trace.micCalibration + QLatin1Char(')');
            text += oneLine(mic).toUtf8() + '\n';
        }
        text += "* Frequency (Hz)\tMagnitude (dB)\tPhase (degrees)\n";
    }
    const char separator = csv ? ',' : '\t';
    // DC is skipped, so the first row is at one bin spacing. Phase is written wrapped to ±180
    // degrees.
    for (size_t k = 1; k < trace.h.size(); ++k) {
        const std::complex<double> h = trace.h[k];
        text += QByteArray::number(static_cast<double>(k) * trace.binSpacingHz, 'f', 3);
        text += separator;
        text += QByteArray::number(20.0 * std::log10(std::max(std::abs(h), 1e-12)), 'f', 3);
        text += separator;
        text += QByteArray::number(std::atan2(h.imag(), h.real()) * 180.0 / pi, 'f', 3);
        if (csv) {
            text += separator;
            text += QByteArray::number(coherenceAt(trace, k), 'f', 4);
        }
        text += '\n';
    }
    return saveFile(path, text, message);
}

bool importTrace(const QString& path, StoredTrace* out, QString* message)
{
    CalibrationTable table;
    if (!readCalibrationFile(path, &table, message))
        return false;
    std::vector<dsp::MicCorrection::Point> points
        = table.points(table.frequencyColumn, table.dbColumn, table.phaseColumn);
    const bool withPhase = table.phaseColumn >= 0;
    // A row without the phase would give a NaN that breaks the unwrap and the
    // bins around it: with a phase column, only rows that have one count.
    if (withPhase)
        std::erase_if(points, [](const dsp::MicCorrection::Point& p) { return !std::isfinite(p.phaseDeg); });
    if (points.size() < 2) {
        if (message)
            *message = QCoreApplication::translate("zv::app::tracetools", "No frequency and level columns were found.");
        return false;
    }
    if (withPhase) {
        // Unwraps against the already corrected previous point, so the order matters: 170 followed
        // by -170 becomes 190, and halfway between them lies 180 rather than 0.
        for (size_t i = 1; i < points.size(); ++i) {
            double& p = points[i].phaseDeg;
            const double previous = points[i - 1].phaseDeg;
            // The reader keeps phases within ±360, so these loops are short.
            while (p - previous > 180.0)
                p -= 360.0;
            while (previous - p > 180.0)
                p += 360.0;
        }
    }

    StoredTrace t;
    t.sampleRateHz = importSampleRateHz;
    t.fftSize = importFftSize;
    t.binSpacingHz = importBinSpacingHz;
    t.h.resize(importBins);
    t.coherence.assign(importBins, 1.0);
    size_t seg = 0;
    const size_t last = points.size() - 1;
    for (int j = 0; j < importBins; ++j) {
        // Bins below the first point, DC included, take its frequency and so its value; this also
        // keeps log() away from 0.
        const double f = std::max(points.front().frequency, j * importBinSpacingHz);
        // f never falls from bin to bin, so seg only moves forward and one pass over the points
        // serves the whole grid. The points must be in rising frequency.
        while (seg + 1 < last && points[seg + 1].frequency < f)
            ++seg;
        double db = 0.0;
        double phase = 0.0;
        if (points[last].frequency <= f) {
            db = points[last].gainDb;
            phase = points[last].phaseDeg;
        } else {
            const dsp::MicCorrection::Point& p = points[seg];
            const dsp::MicCorrection::Point& q = points[seg + 1];
            // Level and phase run straight over log frequency: between 100 Hz at 0 dB and 1000 Hz
            // at 20 dB, 316.2 Hz gives u = 0.5 and 10 dB, a magnitude of 3.162.
            const double u = std::clamp(std::log(f / p.frequency) / std::log(q.frequency / p.frequency), 0.0, 1.0);
            db = (1.0 - u) * p.gainDb + u * q.gainDb;
            phase = (1.0 - u) * p.phaseDeg + u * q.phaseDeg;
        }
        const double phi = withPhase ? phase * pi / 180.0 : 0.0;
        t.h[static_cast<size_t>(j)] = std::polar(std::pow(10.0, db / 20.0), phi);
    }
    const QFileInfo info(path);
    t.name = info.completeBaseName();
    // The file's modification time stands in for the time of measurement, since none is taken from
    // its content.
    t.measured = info.lastModified();
    t.device = QCoreApplication::translate("zv::app::tracetools", "Imported from %1").arg(info.fileName());
    t.visible = true;
    *out = std::move(t);
    return true;
}

} // namespace zv::app::tracetools
