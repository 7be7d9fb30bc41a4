// What the analyser screen hands to the measurement report, the timer's
// spectrum files and the web viewer.
#include "app/spectrum/rta_panel.h"

#include "analysis/assessment.h"
#include "analysis/worker_pool.h"
#include "app/graphs/spectrogram_view.h"
#include "app/snapshots/assessment_text.h"

#include <QComboBox>
#include <QJsonArray>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace zv::app {

namespace {

using Points = std::vector<std::pair<double, double>>;

// -300 dB is what a band without power reads.
constexpr double kNoLevel = -300.0;

// Both tests are needed: NaN and infinity fail the first, and the exact -300 fails the second, so
// -299.9 still counts as a level while -300 does not.
bool hasLevel(double db)
{
    return std::isfinite(db) && db > kNoLevel;
}

// The report's own band sets: 20 Hz up to the smaller of Nyquist and 20 kHz,
// at least 1.5 bins wide to count as usable.
analysis::BandSet reportBands(int perOctave, double sampleRate, const std::vector<float>& binHz)
{
    analysis::BandSet set;
    // binHz[1] is taken as the bin spacing, so callers must first make sure that there are at
    // least two bins. The upper limit follows the rate: 48 kHz gives min(24000, 20000) = 20000 Hz,
    // 16 kHz gives 8000 Hz.
    set.configure(analysis::octaveBands(perOctave, 20.0, std::min(sampleRate * 0.5, 20000.0)), binHz.size(),
                  static_cast<double>(binHz[1]), 1.5);
    return set;
}

} // namespace

// Builds the third-octave table and then the octave table, one column per listed spectrum and one
// row per band between the header and the total. Without channels, bins or spectra the list is
// empty.
QList<ReportTable> RtaPanel::bandTables() const
{
    if (channels.isEmpty() || binHz.size() < 2)
        return {};
    const SpectraSet set = currentSpectra();
    if (set.power.empty())
        return {};

    const QString unit = splMode ? QStringLiteral("dB SPL") : QStringLiteral("dBFS");
    // The suffix brings its own leading space, so a title without weighting closes its bracket
    // right after the unit.
    const QString suffix =
        weightingCombo->currentData().toInt() != 0 ? QLatin1Char(' ') + weightingCombo->currentText() : QString();
    QStringList header{tr("Band (Hz)")};
    // The cells below are appended in the order of set.power, so the names must come in that same
    // order or the columns get the wrong headings.
    header << set.names;

    QList<ReportTable> tables;
    std::vector<float> levels;
    const analysis::BandSet thirds = reportBands(3, sampleRate, binHz);
    const analysis::BandSet octaves = reportBands(1, sampleRate, binHz);
    // Both tables end with the same total, that of the third octaves from 20 Hz
    // to 20 kHz: the octave bands would reach from 11 Hz to 22.6 kHz under the
    // same label. The sum leaves out the bands without power: a spectrum of
    // silence has no total.
    QStringList total{tr("Total 20 Hz–20 kHz")};
    for (const std::vector<double>& power : set.power) {
        // Levels add as powers, not as decibels: two bands of 60 dB give 10^6 + 10^6 = 2·10^6,
        // which is 63.0 dB. The levels buffer is shared by all the passes and filled anew for each
        // spectrum.
        thirds.levels(power, levels);
        double sum = 0.0;
        for (std::size_t i = 0; i < thirds.bands.size() && i < levels.size(); ++i)
            if (hasLevel(levels[i]))
                sum += std::pow(10.0, static_cast<double>(levels[i]) / 10.0);
        total << (sum > 0.0 ? Report::formatNumber(10.0 * std::log10(sum), 1) : QString(QChar(0x2014)));
    }
    for (const int perOctave : {3, 1}) {
        const analysis::BandSet& bands = perOctave == 3 ? thirds : octaves;
        ReportTable table;
        table.title = perOctave == 3 ? tr("1/3 octave band levels (%1%2)").arg(unit, suffix)
                                     : tr("Octave band levels (%1%2)").arg(unit, suffix);
        table.rows << header;
        // Each row starts with just its label; the spectra then add one cell each. Row 0 is the
        // header, so band i sits in row i + 1.
        for (const analysis::Band& b : bands.bands)
            table.rows << QStringList{QString::fromStdString(analysis::frequencyLabel(b.centre))};
        for (const std::vector<double>& power : set.power) {
            bands.levels(power, levels);
            for (std::size_t i = 0; i < bands.bands.size(); ++i) {
                // A band beyond the end of the levels still gets a cell, a dash, because a skipped
                // one would shift the later spectra of that row to the left.
                const double db = i < levels.size() ? static_cast<double>(levels[i]) : kNoLevel;
                table.rows[static_cast<int>(i) + 1] << (hasLevel(db) ? Report::formatNumber(db, 1)
                                                                     : QString(QChar(0x2014)));
            }
        }
        table.rows << total;
        tables << table;
    }
    return tables;
}

// Gathers the settings as text, the findings per microphone, the pictures and the tables. The
// spectra for the findings are made separately from those on the screen, so that weighting does
// not change the assessment.
ReportSection RtaPanel::reportSection() const
{
    ReportSection section;
    section.kind = ReportKind::Spectrum;
    section.title = tr("Spectrum");

    // The averages are copied under the lock; the findings are made after it.
    std::size_t frames = 0;
    // Entry j of both lists belongs to the same microphone: its slot, which indexes channels and
    // analyzers alike, and its power per bin.
    std::vector<int> micSlots;
    std::vector<std::vector<double>> micPower;
    const bool withSpectra = !channels.isEmpty() && binHz.size() >= 2;
    {
        auto m = model.lock();
        // The longest average of all the inputs, not just of the microphones; the frame count line
        // and the averaging time finding both use it.
        for (const analysis::SpectrumAnalyzer& a : m->spectrum.analyzers)
            frames = std::max(frames, a.averager.frames);
        // The smaller of the two counts keeps k valid in both lists. Without spectra it is 0, so
        // the loop does not run.
        const int slotCount =
            withSpectra ? std::min<int>(static_cast<int>(m->spectrum.analyzers.size()), channels.size()) : 0;
        std::vector<double> factors(binHz.size());
        for (int k = 0; k < slotCount; ++k) {
            // A microphone with no frames yet has no average to assess, so it gets neither bands
            // nor findings.
            if (channels[k].role != RoleMeasurementMic ||
                m->spectrum.analyzers[static_cast<std::size_t>(k)].averager.frames == 0)
                continue;
            const ChannelInfo& c = channels[k];
            // Unweighted and in dB SPL when calibrated, whatever the screen shows.
            const double offset = std::isfinite(c.splOffset) ? c.splOffset : 0.0;
            for (std::size_t i = 0; i < binHz.size(); ++i) {
                // The correction's gain is taken off and the offset added, in dB, before the
                // change to a power factor: offset 100 and gain 2 give 10^(98 / 10).
                const double g = c.correction ? c.correction->gainDb(binHz[i]) : 0.0;
                factors[i] = std::pow(10.0, (offset - g) / 10.0);
            }
            micSlots.push_back(k);
            micPower.emplace_back();
            m->spectrum.spectrum(k, factors, micPower.back());
        }
    }
    section.lines << tr("Resolution: %1").arg(resolutionCombo->currentText());
    section.lines << tr("Averaging: %1").arg(averagingCombo->currentText());
    section.lines << tr("FFT size: %1 · Window: %2").arg(fftSizeCombo->currentText(), windowCombo->currentText());
    section.lines << tr("Frequency weighting: %1").arg(weightingCombo->currentText());
    section.lines << tr("Levels: %1 (%2)")
                         .arg(splMode ? QStringLiteral("dB SPL") : QStringLiteral("dBFS"),
                              splMode ? tr("calibrated sound pressure level")
                                      : tr("0 dBFS = full-scale sine; not calibrated"));
    section.lines << tr("Frames in the average: %1").arg(frames);

    if (withSpectra) {
        const analysis::SpectrumSettings s = analysisSettings();
        const Averaging row = averagingRow(averagingCombo->currentIndex());
        // Hop and FFT size are in samples; divided by the rate they become seconds, so a hop of
        // 4800 at 48 kHz is passed as 0.1.
        section.findings << AssessmentText::averagingTime(row.mode, row.value, static_cast<qint64>(frames),
                                                          static_cast<double>(s.hop) / sampleRate,
                                                          static_cast<double>(s.fftSize) / sampleRate);
        // The condition picks the assessment below: 1 and 2 judge the spectrum's shape, 0 judges
        // the background noise, and 3 adds no shape or noise finding for the microphone, though
        // its bands are still reported and compared. The clamp turns any other value into the
        // nearest of these.
        const int condition = std::clamp(generatorCondition, 0, 3);
        section.findings << AssessmentText::generator(condition);

        const analysis::BandSet thirds = reportBands(3, sampleRate, binHz);
        const analysis::BandSet octaves = reportBands(1, sampleRate, binHz);
        std::vector<float> levels;
        Points fine;
        std::vector<Points> places;
        for (std::size_t j = 0; j < micSlots.size(); ++j) {
            const ChannelInfo& c = channels[micSlots[j]];
            const bool calibrated = std::isfinite(c.splOffset);
            const std::vector<double>& p = micPower[j];
            Points b3, b1;
            bandLevelPairs(p, levels, b3, thirds, true);
            bandLevelPairs(p, levels, b1, octaves, true);
            section.bands << ReportBands{c.name, condition, b3};
            // With a single microphone there is nothing to tell apart, so its findings go without
            // a heading.
            if (micSlots.size() >= 2)
                section.findings << Finding{FindingKind::Heading, c.name};
            if (condition == 1 || condition == 2) {
                section.findings << AssessmentText::spectrum(analysis::assessSpectrum(b3, condition == 2 ? 3.0 : 0.0),
                                                             condition == 2);
            } else if (condition == 0) {
                fine.clear();
                double a = 0.0, cw = 0.0;
                // Starts at bin 1 to leave out 0 Hz, which has no place in a weighting curve or on
                // a logarithmic axis.
                for (std::size_t i = 1; i < p.size() && i < binHz.size(); ++i) {
                    const double f = binHz[i];
                    // The floor keeps the logarithm finite: a bin of zero power reads
                    // 10·log10(1e-30) = -300 dB.
                    fine.emplace_back(f, 10.0 * std::log10(std::max(p[i], 1e-30)));
                    a += std::pow(10.0, analysis::weightingDb(analysis::A, f) / 10.0) * p[i];
                    cw += std::pow(10.0, analysis::weightingDb(analysis::C, f) / 10.0) * p[i];
                }
                // The difference of the C and A weighted totals, as a power ratio: cw a hundred
                // times a gives 20 dB. NaN says that there is no such difference, as with silence.
                const double cMinusA = a > 0.0 && cw > 0.0 ? 10.0 * std::log10(cw / a) : std::nan("");
                const auto tones = analysis::findNarrowPeaks(b3, fine);
                // The rating needs true sound pressure levels, so an uncalibrated microphone
                // passes -1 instead.
                const int rating = calibrated ? analysis::noiseRating(b1) : -1;
                section.findings << AssessmentText::backgroundNoise(rating, cMinusA, tones, calibrated);
            }
            // Moved last, since the assessments above still read b3.
            places.push_back(std::move(b3));
        }
        if (places.size() >= 2)
            section.findings << AssessmentText::places(analysis::compareSpectra(places), static_cast<int>(places.size()));
    }

    if (referenceButton->isChecked())
        section.pictures << ReportPicture{tr("Reference"), Report::grabGraph(referenceView, QSize(1400, 360))};
    section.pictures << ReportPicture{tr("Spectrum"), Report::grabGraph(levelView, QSize(1400, 520))};
    // Either condition is enough: Qt reports a view as not visible while its parent is hidden,
    // although the button may still be checked.
    if (spectrogramView->isVisible() || spectrogramButton->isChecked())
        section.pictures << ReportPicture{tr("Spectrogram (%1)").arg(spectrogramInputCombo->currentText()),
                                          Report::grabGraph(spectrogramView, QSize(1400, 520))};

    // Unlike the bands and findings above, the tables name the screen's unit and weighting in
    // their titles.
    section.tables = bandTables();
    return section;
}

// Working buffers shared by the panel and its jobs. The mutex lets one job at a time use them, and
// the shared pointer in each job keeps them alive.
struct RtaPanel::RemoteScratch {
    std::mutex mutex;
    std::vector<std::vector<double>> power;  // per listed input, the average last
    std::vector<std::vector<float>> levels;
    // The third-octave bands, made again only for another rate or FFT size.
    analysis::BandSet bandSet;
    // Zero matches no real rate, so the first run makes the band set.
    double bandRate = 0;
    std::size_t bandBins = 0;
    float bandHz = 0;
};

// Makes the job and runs it at once on the calling thread.
QJsonObject RtaPanel::remoteState() const
{
    return remoteStateJob()();
}

// Splits the work in two: what comes from the widgets is read here, and the returned job touches
// no widget. The job holds the model by its address, so the panel must outlive it.
std::function<QJsonObject()> RtaPanel::remoteStateJob() const
{
    QJsonObject state{{QStringLiteral("unit"), splMode ? QStringLiteral("dB SPL") : QStringLiteral("dBFS")},
                      {QStringLiteral("weighting"),
                       weightingCombo->currentData().toInt() != 0 ? weightingCombo->currentText() : QString()}};
    if (binHz.size() < 2)
        return [state] { return state; };
    if (!remoteScratch_)
        remoteScratch_ = std::make_shared<RemoteScratch>();
    // Copies of what the screen shows; the bins, corrections and spectra are
    // the analysis's own, read under its lock.
    return [state, scratch = remoteScratch_, model = &model, channels = channels, splMode = splMode,
            rate = sampleRate, averageName = tr("Mic average")]() mutable {
        // Held for the whole run, because the spectra and levels stay in the shared buffers until
        // the JSON is made. It is taken before the model's lock, and that order must stay the
        // same.
        std::lock_guard hold(scratch->mutex);
        RemoteScratch& s = *scratch;
        // The inputs currentSpectra() would list, each spectrum made over the
        // pool under the lock, on buffers kept between polls; the same numbers.
        // Their bands, the average and the JSON are made after it.
        std::vector<int> listed;
        analysis::WorkerPool* pool = nullptr;
        {
            auto m = model->lock();
            // Checked again under the lock: the bins may have changed since the job was made. The
            // early returns give just the unit and the weighting.
            if (m->binHz.size() < 2)
                return state;
            if (s.bandRate != rate || s.bandBins != m->binHz.size() || s.bandHz != m->binHz[1]) {
                s.bandSet = reportBands(3, rate, m->binHz);
                s.bandRate = rate;
                s.bandBins = m->binHz.size();
                s.bandHz = m->binHz[1];
            }
            if (m->spectrum.analyzers.empty())
                return state;
            listed = listedSlots(*m, channels, splMode);
            if (listed.empty())
                return state;
            // One place more than there are inputs, for the average: three inputs use 0 to 2 and
            // leave 3 for it. The place exists even when no average is made.
            s.power.resize(listed.size() + 1);
            s.levels.resize(listed.size() + 1);
            const analysis::MultiSpectrum& spectrum = m->spectrum;
            const RtaModel& md = *m;
            // Each call writes to its own s.power[j], so the pool's threads do not share a result.
            auto one = [&](std::size_t j) { spectrum.spectrum(listed[j], md.gainOf(listed[j]), s.power[j]); };
            pool = spectrum.workerPool();
            if (pool && listed.size() > 1)
                pool->run(listed.size(), one);
            else
                for (std::size_t j = 0; j < listed.size(); ++j)
                    one(j);
        }
        const analysis::BandSet& bands = s.bandSet;
        auto levels = [&](std::size_t j) { bands.levels(s.power[j], s.levels[j]); };
        if (pool && listed.size() > 1)
            pool->run(listed.size(), levels);
        else
            for (std::size_t j = 0; j < listed.size(); ++j)
                levels(j);
        const int mics = static_cast<int>(std::count_if(listed.begin(), listed.end(), [&](int k) {
            return channels[k].role == RoleMeasurementMic;
        }));
        // The average is an extra entry from two microphones on; with one it would merely repeat
        // that input.
        const std::size_t count = listed.size() + (mics >= 2 ? 1 : 0);
        if (mics >= 2) {
            // Summed in input order, as the screen's own average.
            std::vector<double>& sum = s.power.back();
            sum.clear();
            for (std::size_t j = 0; j < listed.size(); ++j) {
                if (channels[listed[j]].role != RoleMeasurementMic)
                    continue;
                const std::vector<double>& p = s.power[j];
                if (sum.empty())
                    sum.assign(p.size(), 0.0);
                for (std::size_t i = 0; i < std::min(p.size(), sum.size()); ++i)
                    sum[i] += p[i];
            }
            // The mean is of powers: 60 dB and 70 dB give (10^6 + 10^7) / 2, which is 67.4 dB and
            // not 65.
            for (double& v : sum)
                v /= mics;
            bands.levels(sum, s.levels.back());
        }

        QJsonArray centers;
        for (const analysis::Band& b : bands.bands)
            centers.append(b.centre);
        QJsonArray inputs;
        for (std::size_t k = 0; k < count; ++k) {
            QJsonArray values;
            for (const float l : s.levels[k]) {
                const double db = l;
                // Rounded to a tenth, 63.27 to 63.3. A band without a level becomes null, which
                // keeps its place against the centres.
                values.append(hasLevel(db) ? QJsonValue(std::round(db * 10.0) / 10.0) : QJsonValue(QJsonValue::Null));
            }
            // The entry after the listed inputs is the average. It has no channel, so c is null
            // there and the name and colour must come from the other branch.
            const bool average = k == listed.size();
            const ChannelInfo* c = average ? nullptr : &channels[listed[k]];
            inputs.append(QJsonObject{{QStringLiteral("name"), average ? averageName : c->name},
                                      {QStringLiteral("color"), (average ? QColor(QStringLiteral("#ffffff")) : c->color())
                                                                    .name(QColor::HexRgb)},
                                      {QStringLiteral("levels"), values}});
        }
        // Filled in a copy: the job may be called again, and its early returns must not hand out
        // an earlier run's curves.
        QJsonObject out = state;
        out.insert(QStringLiteral("centers"), centers);
        out.insert(QStringLiteral("inputs"), inputs);
        return out;
    };
}

} // namespace zv::app
