// What the transfer screen hands to the measurement report and the web viewer.
#include "app/spectrum/transfer_panel.h"

#include "analysis/assessment.h"
#include "analysis/bands.h"
#include "analysis/worker_pool.h"
#include "app/snapshots/assessment_text.h"
#include "app/spectrum/trace_library.h"
#include "app/spectrum/trace_tools.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLocale>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace zv::app {

namespace {

// The averaging choice's rows as (mode, value), for the time the values cover.
struct AveragingRow {
    int mode;
    double value;
};
// Indexed by the current row of averagingChoice, so the order here has to follow that combo box.
// Row 5, for example, gives mode 2 with the value 32.
constexpr AveragingRow kAveragingRows[] = {{0, 0}, {1, 0.25}, {1, 1.0}, {1, 4.0}, {2, 8}, {2, 32}, {3, 0}};

QString dash()
{
    return QString(QChar(0x2014));
}

QString orDash(const QString& text)
{
    return text.isEmpty() ? dash() : text;
}

QString bandLabel(double hz)
{
    return QString::fromStdString(analysis::frequencyLabel(hz));
}

// Half away from zero on a step of 1 / perUnit; null for what is not a number.
QJsonValue rounded(double value, double perUnit)
{
    if (!std::isfinite(value))
        return QJsonValue(QJsonValue::Null);
    // With perUnit 100, -3.456 becomes -345.6, then -346, then -3.46.
    return std::round(value * perUnit) / perUnit;
}

std::vector<analysis::TransferPoint> transferPoints(const std::vector<tracetools::BandValue>& bands)
{
    // The braces below fill the point by position: frequency, level, phase, coherence. A changed
    // member order in either type would still compile and swap the values.
    std::vector<analysis::TransferPoint> points;
    points.reserve(bands.size());
    for (const tracetools::BandValue& b : bands)
        points.push_back({b.hz, b.db, b.phaseDeg, b.coherence});
    return points;
}

} // namespace

// Gathers the section in the order settings, traces, findings, pictures, tables. One list, traces,
// feeds the findings and the band tables: microphone results stand at its front, stored traces
// behind them, and the count in present marks the border.
ReportSection TransferPanel::reportSection() const
{
    ReportSection section;
    section.kind = ReportKind::Transfer;
    section.title = tr("Transfer function");

    // Stays "none" when no channel has the reference input; otherwise the first match gives the
    // name.
    QString reference = tr("none");
    for (const ChannelInfo& c : channels) {
        if (c.input == referenceInput) {
            reference = c.name;
            break;
        }
    }
    section.lines << tr("Reference signal: %1").arg(reference);
    section.lines << tr("Smoothing: %1 · Averaging: %2 · FFT size: %3")
                         .arg(smoothingChoice->currentText(), averagingChoice->currentText(),
                              fftSizeChoice->currentText());
    section.lines << tr("Delay: %1").arg(autoDelayToggle->isChecked() ? tr("followed automatically") : tr("fixed"));

    // The present results first (hidden microphones too), then the shown stored traces.
    // The present results from one state of the analysis; the bands, findings
    // and tables are made after the lock.
    QList<StoredTrace> traces;
    std::size_t frames = 0;
    {
        // Held only while the microphones are turned into StoredTrace copies. The slower band work
        // further down reads those copies, so the analysis is not kept waiting for it.
        auto md = model.lock();
        for (const MicChannel& m : md->mics) {
            if (!m.averaged())
                continue;
            // The largest count among the microphones stands for the section: with 12 and 40
            // frames, the averaging time below is worked out from 40.
            frames = std::max(frames, m.engine->averager.frames);
            StoredTrace t = traceOf(*md, m);
            t.name = tr("%1 (present result)").arg(m.name);
            // All five arguments go in with one call, so a percent sign followed by a digit in a
            // microphone name is not taken for a placeholder. The fifth brings its own separator,
            // which leaves no stray dot when there is no calibration.
            QString line = tr("%1: delay %2 ms · %3 frames averaged · %4%5")
                               .arg(m.name, QLocale().toString(t.delayMs, 'f', 2), QString::number(t.averageFrames),
                                    m.micName.isEmpty() ? tr("no microphone registered") : m.micName,
                                    m.calibration.isEmpty() ? QString() : QStringLiteral(" · ") + m.calibration);
            const QString note = reflectionNote(m);
            if (!note.isEmpty())
                line += QStringLiteral(" · ") + note;
            section.lines << line;
            traces.append(std::move(t));
        }
    }
    // Taken before the stored traces are appended; the cut with mid() further down relies on it.
    const int present = static_cast<int>(traces.size());
    QList<StoredTrace> stored;
    if (library) {
        for (const StoredTrace& t : library->traces()) {
            if (t.visible)
                stored.append(t);
        }
    }
    traces.append(stored);

    // The check of sampleRate also guards the two divisions below.
    if (present > 0 && sampleRate > 0) {
        const zv::analysis::TransferSettings s = transferSettings();
        // A combo box without a selection reports -1; the clamp turns that into row 0 and keeps
        // the index inside the seven rows.
        const AveragingRow row = kAveragingRows[std::clamp(averagingChoice->currentIndex(), 0, 6)];
        // Hop and FFT length are passed in seconds: a hop of 4800 samples at 48000 Hz gives 0.1.
        section.findings << AssessmentText::averagingTime(row.mode, row.value, static_cast<qint64>(frames),
                                                          static_cast<double>(s.hop) / sampleRate,
                                                          static_cast<double>(s.fftSize) / sampleRate);
    } else {
        section.findings << Finding{FindingKind::Info,
                                    tr("Time of the values: the traces shown (measured at the time in the table of traces).")};
    }

    // Stored traces are assessed only when no microphone has a result. With two results and three
    // stored traces, just the two get findings and band curves, while the tables below list all
    // five.
    const QList<StoredTrace> assessed = present > 0 ? traces.mid(0, present) : traces;
    for (const StoredTrace& t : assessed) {
        // A heading is needed only to tell several traces apart.
        if (assessed.size() > 1)
            section.findings << Finding{FindingKind::Heading, t.name};
        const std::vector<tracetools::BandValue> b3 = tracetools::bandValues(t, 3);
        const std::vector<tracetools::BandValue> b24 = tracetools::bandValues(t, 24);
        // The 1/24 octave points go first and the 1/3 octave points second. Both have the same
        // type, so the compiler would not notice a swap.
        section.findings << AssessmentText::transfer(analysis::assessTransfer(transferPoints(b24), transferPoints(b3)));
        ReportBands bands;
        bands.name = t.name;
        bands.condition = 0;
        bands.points.reserve(b3.size());
        for (const tracetools::BandValue& b : b3)
            bands.points.emplace_back(analysis::nominalFrequency(b.hz), b.db);
        section.bands << bands;
    }

    // The magnitude picture is always included; the other graphs follow their toggles.
    section.pictures << ReportPicture{tr("Magnitude"), Report::grabGraph(magnitudeGraph, QSize(1400, 520))};
    if (phaseToggle->isChecked())
        section.pictures << ReportPicture{tr("Phase"), Report::grabGraph(phaseGraph, QSize(1400, 360))};
    if (coherenceToggle->isChecked())
        section.pictures << ReportPicture{tr("Coherence"), Report::grabGraph(coherenceGraph, QSize(1400, 300))};
    if (impulseToggle->isChecked())
        section.pictures << ReportPicture{tr("Impulse response (after the delay)"),
                                          Report::grabGraph(impulseGraph, QSize(1400, 400))};
    if (rtaToggle->isChecked())
        section.pictures << ReportPicture{tr("Spectrum (RTA)"), Report::grabGraph(rtaGraph, QSize(1400, 400))};

    if (!stored.isEmpty()) {
        ReportTable table;
        table.title = tr("Traces shown");
        table.rows << QStringList{tr("Name"), tr("Measured"), tr("Microphone"), tr("Calibration"), tr("Delay (ms)"),
                                  tr("Frames")};
        for (const StoredTrace& t : stored) {
            table.rows << QStringList{t.name, t.measured.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                                      orDash(t.micProfile), orDash(t.micCalibration),
                                      Report::formatNumber(t.delayMs, 2), QString::number(t.averageFrames)};
        }
        section.tables << table;
    }

    if (!traces.isEmpty()) {
        ReportTable table;
        table.title = tr("Magnitude per octave band (dB)");
        QStringList header{tr("Band (Hz)")};
        std::vector<std::vector<tracetools::BandValue>> octaves;
        octaves.reserve(static_cast<std::size_t>(traces.size()));
        for (const StoredTrace& t : traces) {
            header << t.name;
            octaves.push_back(tracetools::bandValues(t, 1));
        }
        table.rows << header;
        // The first trace sets the row count and the labels, and the others are read at the same
        // index. If it has 10 bands and another has 8, that column ends in two dashes. front() is
        // valid because traces is not empty here.
        for (std::size_t i = 0; i < octaves.front().size(); ++i) {
            QStringList row{bandLabel(octaves.front()[i].hz)};
            for (const auto& bands : octaves)
                row << (i < bands.size() ? Report::formatNumber(bands[i].db, 1) : dash());
            table.rows << row;
        }
        section.tables << table;
    }

    for (const StoredTrace& t : traces) {
        ReportTable table;
        table.title = tr("%1: values per 1/3 octave band").arg(t.name);
        table.rows << QStringList{tr("Band (Hz)"), tr("Magnitude (dB)"), tr("Phase (°)"), tr("Coherence")};
        for (const tracetools::BandValue& b : tracetools::bandValues(t, 3)) {
            table.rows << QStringList{bandLabel(b.hz), Report::formatNumber(b.db, 1), Report::formatNumber(b.phaseDeg, 0),
                                      Report::formatNumber(b.coherence, 2)};
        }
        section.tables << table;
    }

    section.notes << tr("Magnitude: power average of the frequency response in the band, after the microphone "
                        "correction. Phase: of the sum in the band. Coherence: mean in the band (1 = fully explained "
                        "by the reference).");
    return section;
}

// Working buffers kept between runs of the remote job so that their memory is reused. The four
// vectors run in parallel, with the microphone's place in the model as index. The mutex belongs to
// whichever job is running, for its whole length.
struct TransferPanel::RemoteScratch {
    std::mutex mutex;
    // What the response needs of each microphone beside its spectra.
    struct Taken {
        std::size_t fftSize = 0;
        std::size_t referenceDelay = 0;
        // Shared ownership keeps the correction alive after the model lock is released, even if
        // the microphone gets another one meanwhile.
        std::shared_ptr<const zv::dsp::MicCorrection> correction;
    };
    std::vector<Taken> taken;
    std::vector<zv::analysis::CrossSpectra> spectra;
    std::vector<StoredTrace> traces;
    std::vector<std::vector<tracetools::BandValue>> bands;
};

QJsonObject TransferPanel::remoteState() const
{
    // Builds the job and runs it at once on the calling thread.
    return remoteStateJob()();
}

// Returns work that can run later, apart from the panel's widgets. The sample rate is fixed when
// the job is made, and the scratch is co-owned by it. The model is reached through a plain
// pointer, so it has to exist still when the job runs.
std::function<QJsonObject()> TransferPanel::remoteStateJob() const
{
    if (!remoteScratch_)
        remoteScratch_ = std::make_shared<RemoteScratch>();
    return [scratch = remoteScratch_, model = &model, pool = workerPool, rate = sampleRate] {
        // Jobs sharing this scratch run one after another. This mutex is taken before the model
        // lock; other code needing both must keep that order.
        std::lock_guard hold(scratch->mutex);
        RemoteScratch& s = *scratch;
        // Each microphone's spectra copied under the lock, its response and
        // bands after it, both over the pool; the list then in microphone order.
        struct Shown {
            bool shown = false;
            QString name;
            QColor color;
        };
        std::vector<Shown> shown;
        {
            auto md = model->lock();
            const std::vector<MicChannel>& live = md->mics;
            const std::size_t n = live.size();
            shown.resize(n);
            // Reset completely, unlike the buffers below, so a correction from an earlier run is
            // not held for a microphone now hidden.
            s.taken.assign(n, {});
            s.spectra.resize(n);
            s.traces.resize(n);
            s.bands.resize(n);
            // Each call writes only to elements at its own index, so the pool's workers need no
            // further lock among themselves. The vectors are sized beforehand, because growing
            // them here would move elements under other workers.
            auto one = [&](std::size_t i) {
                const MicChannel& m = live[i];
                s.bands[i].clear();
                shown[i] = {m.resultShown(), m.name, m.color};
                if (!shown[i].shown)
                    return;
                m.engine->crossSpectra(s.spectra[i]);
                s.taken[i] = {m.engine->settings.fftSize, m.engine->referenceDelay, m.correction};
            };
            // A single microphone, or a missing pool, is handled on this thread.
            if (pool && n > 1)
                pool->run(n, one);
            else
                for (std::size_t i = 0; i < n; ++i)
                    one(i);
        }
        auto bands = [&](std::size_t i) {
            if (!shown[i].shown)
                return;
            const RemoteScratch::Taken& taken = s.taken[i];
            // Changes the copied spectra, not the engine's own. It has to come before
            // responseValues, which builds the trace from them, and bandValues then reads that
            // trace.
            applyMicCorrection(taken.correction.get(), s.spectra[i]);
            responseValues(rate, taken.fftSize, taken.referenceDelay, s.spectra[i], s.traces[i]);
            s.bands[i] = tracetools::bandValues(s.traces[i], 12);
        };
        if (pool && shown.size() > 1)
            pool->run(shown.size(), bands);
        else
            for (std::size_t i = 0; i < shown.size(); ++i)
                bands(i);

        QJsonArray list;
        // Back on one thread, since the arrays are appended to in order. Hidden microphones are
        // skipped here too: their slot in traces may still hold values from an earlier run.
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const Shown& m = shown[i];
            if (!m.shown)
                continue;
            const double delayMs = s.traces[i].delayMs;
            // The three arrays share one index per band. A value that is not finite becomes null
            // instead of being left out, so the places still match.
            QJsonArray f, db, coh;
            for (const tracetools::BandValue& b : s.bands[i]) {
                f.append(rounded(b.hz, 10.0));
                db.append(rounded(b.db, 100.0));
                coh.append(rounded(b.coherence, 1000.0));
            }
            // The colour goes out as #rrggbb without its alpha, and a delay that is not finite as
            // null.
            list.append(QJsonObject{{QStringLiteral("name"), m.name},
                                    {QStringLiteral("color"), m.color.name(QColor::HexRgb)},
                                    {QStringLiteral("delayMs"), std::isfinite(delayMs) ? QJsonValue(delayMs) : QJsonValue()},
                                    {QStringLiteral("f"), f},
                                    {QStringLiteral("db"), db},
                                    {QStringLiteral("coh"), coh}});
        }
        // True as soon as one microphone made it into the list.
        const bool any = !list.isEmpty();
        return QJsonObject{{QStringLiteral("mics"), list}, {QStringLiteral("canCapture"), any}};
    };
}

} // namespace zv::app
