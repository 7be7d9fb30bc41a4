// What the sound level screen hands outside: the readings a snapshot keeps,
// its section of the measurement report and the web viewer's "spl" object.
// All three only read the screen; the report draws graphs of its own.

#include "app/soundlevel/spl_panel.h"

#include "analysis/bands.h"
#include "app/graphs/spectrum_view.h"
#include "app/snapshots/assessment_text.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonValue>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zv::app {

namespace {

// Reads the panel's meters and inputs and shapes them for use elsewhere. Raw levels are read under
// the model's lock and copied into plain vectors, and most text and JSON is made after the lock is
// gone. Meter levels pass through meterReading, which adds the SPL offset, so a snapshot, the web
// viewer and the report calibrate them alike. meterReadings holds one value per meter in meter
// order, and its callers pair values with meters by index. The web viewer's object is made in two
// steps: names, units and notes first, levels when the returned job runs.
constexpr QSize kTrendPicture(1400, 420);
constexpr QSize kHistoryPicture(1400, 420);
constexpr QSize kBandPicture(1400, 460);

// A finite offset is what marks an input as calibrated. meterReading makes the same test before
// adding the offset, so the unit and the number agree.
QString unitOf(const ChannelInfo& info)
{
    return std::isfinite(info.splOffset) ? QStringLiteral("dB SPL") : QStringLiteral("dBFS");
}

// Steps of 0.1 dB, halves away from zero; null for what is not a number.
QJsonValue roundedLevel(double db)
{
    if (!std::isfinite(db))
        return QJsonValue(QJsonValue::Null);
    // For example 61.25 becomes 612.5, then 613, then 61.3, and -61.25 becomes -61.3.
    const double r = std::round(db * 10.0) / 10.0;
    // Tested again because a huge finite level can overflow to infinity when multiplied by 10, and
    // JSON has no way to write that.
    return std::isfinite(r) ? QJsonValue(r) : QJsonValue(QJsonValue::Null);
}

// Whatever is neither A nor C comes out as Z, an unknown value included.
QString weightingLetter(int weighting)
{
    return weighting == zv::analysis::A ? QStringLiteral("A") : weighting == zv::analysis::C ? QStringLiteral("C") : QStringLiteral("Z");
}

// durationText without translation.
QString plainDuration(int s)
{
    // Without the test for 60, a duration of 0 would read "0 h", since 0 divides evenly by 3600.
    // Hours go before minutes because whole hours are whole minutes too: 7200 gives "2 h", 5400
    // "90 min" and 90 "90 s".
    if (s >= 60 && s % 3600 == 0)
        return QStringLiteral("%1 h").arg(s / 3600);
    if (s >= 60 && s % 60 == 0)
        return QStringLiteral("%1 min").arg(s / 60);
    return QStringLiteral("%1 s").arg(s);
}

} // namespace

// The key under which a snapshot stores a reading and refresh finds it again, so both sides must
// build it here. A five-minute A-weighted Leq on "Mic 1" gives "Mic 1|Aeq,5 min". The input's name
// is part of it, so after a rename older readings no longer match.
QString SplPanel::readingKey(const QString& inputName, const zv::analysis::MeterQuery& query)
{
    QString symbol;
    // meterSymbol would add the window in the current language, and a snapshot taken in one
    // language would not match in another. The symbol is therefore asked for with a window of 0,
    // which adds nothing, and the untranslated duration is appended.
    if (query.quantity == zv::analysis::Leq && query.leqSeconds > 0)
        symbol = meterSymbol({query.quantity, query.weighting, 0}) + QLatin1Char(',') + plainDuration(query.leqSeconds);
    else
        symbol = meterSymbol(query);
    return inputName + QLatin1Char('|') + symbol;
}

// The meter belongs to the locked model, so callers hold that lock while they call this. The
// result is in the unit that unitOf names for the same input.
double SplPanel::meterReading(const zv::analysis::LevelMeter& meter, const MeterInput& input,
                              const zv::analysis::MeterQuery& query)
{
    double v = meter.value(input.slot, query);
    // Both must be finite: adding the offset of an uncalibrated input would spoil a good dBFS
    // value. With an offset of 120, a level of -40 becomes 80; without one it stays -40.
    if (std::isfinite(v) && std::isfinite(input.info.splOffset))
        v += input.info.splOffset;
    return v;
}

// Takes the model's lock itself, so reportSection calls it before taking the lock for its own
// readings.
std::vector<double> SplPanel::meterReadings() const
{
    // Sized by meters and filled with NaN first, so a meter without an input keeps its place and
    // the later indexes stay right.
    std::vector<double> values(std::size_t(meters.size()), std::numeric_limits<double>::quiet_NaN());
    const auto m = model.lock();
    for (qsizetype i = 0; i < meters.size(); ++i)
        if (const MeterInput* in = meterInputFor(meters[i].input))
            values[std::size_t(i)] = meterReading(m->levelMeter, *in, meters[i].query);
    return values;
}

// Meters without an input are left out, so the list can be shorter than meters. Two meters with
// the same input and query give two entries with the same key. A value that is not finite is
// stored as it is, and refresh tests for that.
QList<SplReading> SplPanel::snapshotReadings() const
{
    const std::vector<double> values = meterReadings();
    QList<SplReading> out;
    for (qsizetype i = 0; i < meters.size(); ++i) {
        const Meter& meter = meters[i];
        const MeterInput* in = meterInputFor(meter.input);
        if (!in)
            continue;
        const QString symbol = meterSymbol(meter.query);
        SplReading r;
        r.key = readingKey(in->info.name, meter.query);
        r.label = in->info.name + QStringLiteral("  L") + symbol;
        // The index counts meters, not entries of out, because skipped meters still have a place
        // in values.
        r.value = values[std::size_t(i)];
        r.unit = unitOf(in->info);
        out.append(r);
    }
    return out;
}

QJsonObject SplPanel::remoteState() const
{
    return remoteStateJob()();
}

// Splits the work so that the returned job needs nothing of the panel except the model. Names,
// colors and translated texts are copied now; the job reads the levels under the lock each time it
// is called. It holds a pointer to the model, which must outlive it. Later changes to the meters
// do not reach a job already made.
std::function<QJsonObject()> SplPanel::remoteStateJob() const
{
    // The meters with an input, as shown now; their levels come later.
    struct Shown {
        MeterInput input;
        zv::analysis::MeterQuery query;
        QJsonObject fields;  // all but "value" and "overload"
    };
    const QString notCalibrated = tr("SPL not calibrated");
    std::vector<Shown> shown;
    shown.reserve(std::size_t(meters.size()));
    for (const Meter& meter : meters) {
        const MeterInput* in = meterInputFor(meter.input);
        if (!in)
            continue;
        const bool calibrated = std::isfinite(in->info.splOffset);
        QJsonObject o;
        o.insert(QStringLiteral("input"), in->info.name);
        o.insert(QStringLiteral("color"), in->info.color().name());
        o.insert(QStringLiteral("index"), meterSymbol(meter.query));
        o.insert(QStringLiteral("unit"), unitOf(in->info));
        o.insert(QStringLiteral("note"), calibrated ? QString() : notCalibrated);
        shown.push_back({*in, meter.query, o});
    }
    return [shown = std::move(shown), model = &model, anyInput = !meterInputs.isEmpty()] {
        std::vector<double> values(shown.size(), std::numeric_limits<double>::quiet_NaN());
        std::vector<char> overloads(shown.size(), 0);
        std::size_t blocks = 0;
        {
            // The lock covers only the copying of numbers. The JSON is built after this scope
            // ends, so the lock is not held while strings and objects are allocated.
            const auto m = model->lock();
            blocks = m->levelMeter.blocksSinceReset();
            for (std::size_t i = 0; i < shown.size(); ++i) {
                values[i] = meterReading(m->levelMeter, shown[i].input, shown[i].query);
                overloads[i] = m->levelMeter.overloadedWithin(shown[i].input.slot, 30);
            }
        }
        QJsonArray list;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            QJsonObject o = shown[i].fields;
            o.insert(QStringLiteral("value"), roundedLevel(values[i]));
            o.insert(QStringLiteral("overload"), bool(overloads[i]));
            list.append(o);
        }
        QJsonObject state;
        state.insert(QStringLiteral("meters"), list);
        // A block lasts 0.1 s, so 6000 blocks give 600 s and "0:10:00". With no measurement input
        // the text is empty rather than zero.
        state.insert(QStringLiteral("elapsed"), anyInput ? hmsText(double(blocks) * 0.1) : QString());
        return state;
    };
}

// Copies the levels out first, then writes lines, findings, tables and pictures from the copies.
// The band spectra are fetched under a second, later lock, because they are needed only when band
// analyzers exist.
ReportSection SplPanel::reportSection()
{
    using namespace zv::analysis;
    ReportSection section;
    section.kind = ReportKind::SoundLevel;
    section.title = tr("Sound level");
    const QString dash(QChar(0x2014));

    // Every reading the tables need, from one moment, copied out under the lock.
    struct InputReadings {
        bool overloaded = false;   // since the last reset
        // Indexed directly by the enum values, so these must stay within 0 to 2 for the weighting
        // and 0 to 5 for the quantity. Leq is held here only for the time since the reset.
        double values[3][6] = {};  // [Weighting][MeterQuantity]
    };
    std::vector<InputReadings> readings(std::size_t(meterInputs.size()));
    // Read separately because a meter on the screen may have a Leq window, which the 3 by 6
    // readings do not hold.
    const std::vector<double> shownValues = meterReadings();
    double seconds = 0;
    std::size_t secondCount = 0;
    bool hasBands = false;
    {
        const auto state = model.lock();
        const LevelMeter& meter = state->levelMeter;
        seconds = double(meter.blocksSinceReset()) * 0.1;
        secondCount = meter.secondCount;
        hasBands = !state->bandSpectrum.analyzers.empty();
        for (qsizetype k = 0; k < meterInputs.size(); ++k) {
            const MeterInput& m = meterInputs[k];
            InputReadings& r = readings[std::size_t(k)];
            // The slot may lie beyond the meter's channels, so it is checked before indexing. A
            // negative slot becomes a huge number in the cast and fails the same test.
            r.overloaded = std::size_t(m.slot) < meter.channels.size() && meter.channels[std::size_t(m.slot)].overloadSinceReset;
            for (int w = 0; w < 3; ++w)
                for (int q = 0; q < 6; ++q)
                    r.values[w][q] = meterReading(meter, m, {q, w, 0});
        }
    }
    // Finds the index from the element's address, so m must be a reference into meterInputs
    // itself; a copy would give a meaningless index. The loops below therefore iterate by
    // reference.
    auto inputIndex = [this](const MeterInput& m) { return std::size_t(&m - meterInputs.constData()); };
    auto overloadedSinceReset = [&](const MeterInput& m) { return readings[inputIndex(m)].overloaded; };
    // Ignores the query's leqSeconds, so it answers only for queries with a window of 0.
    auto reading = [&](const MeterInput& m, const MeterQuery& q) { return readings[inputIndex(m)].values[q.weighting][q.quantity]; };

    // Lines.
    section.lines << tr("Measuring time: %1 (since the last reset)").arg(hmsText(seconds));
    QStringList overloaded;
    for (const MeterInput& m : meterInputs)
        if (overloadedSinceReset(m))
            overloaded << m.info.name;
    section.lines << (overloaded.isEmpty() ? tr("Overload: none")
                                           : tr("Overload during this measurement: %1").arg(overloaded.join(QStringLiteral(", "))));
    if (logging)
        section.lines << tr("A sound level log is being recorded (interval %1).").arg(logIntervalCombo->currentText());
    for (const MeterInput& m : meterInputs) {
        const double offset = m.info.splOffset;
        const QString unit = std::isfinite(offset) ? tr("dB SPL (calibration %1 dB at 0 dBFS)").arg(Report::formatNumber(offset, 2))
                                                   : tr("dBFS (SPL not calibrated)");
        section.lines << tr("%1: %2").arg(m.info.name, unit);
    }

    // Findings.
    section.findings << AssessmentText::soundLevelTime(seconds);
    for (const MeterInput& m : meterInputs) {
        AssessmentText::SoundLevelInput facts;
        facts.name = m.info.name;
        facts.overloaded = overloadedSinceReset(m);
        facts.calibrated = std::isfinite(m.info.splOffset);
        facts.laeq = reading(m, {Leq, A, 0});
        facts.lceq = reading(m, {Leq, C, 0});
        facts.lcpeak = reading(m, {Peak, C, 0});
        section.findings << AssessmentText::soundLevel(facts);
    }

    // Every reading of every input.
    ReportTable all;
    all.title = tr("All readings");
    {
        QStringList header{tr("Reading")};
        for (const MeterInput& m : meterInputs)
            header << m.info.name;
        all.rows << header;
    }
    static constexpr int kQuantities[6] = {Fast, Slow, Leq, Max, Min, Peak};
    // Runs parallel to kQuantities, and both must be changed together. After the letter A, the
    // first entry gives "LAF" and the third "LAeq".
    static constexpr const char* kSuffixes[6] = {"F", "S", "eq", "Fmax", "Fmin", "peak"};
    // Named one by one, so the rows come in the order A, C, Z whatever the enum's numbers are.
    for (int w : {int(A), int(C), int(Z)}) {
        for (int q = 0; q < 6; ++q) {
            const MeterQuery query{kQuantities[q], w, 0};
            QStringList row{tr("L%1%2 · %3").arg(weightingLetter(w), QLatin1String(kSuffixes[q]), meterDescription(query))};
            for (const MeterInput& m : meterInputs)
                row << reportLevelText(reading(m, query));
            all.rows << row;
        }
    }
    all.notes << tr("F = Fast, S = Slow: the value at the time of the report. eq, max, min and peak: since the last reset.");
    section.tables << all;

    if (!meters.isEmpty()) {
        ReportTable shown;
        shown.title = tr("Meters on the screen");
        shown.rows << QStringList{tr("Input"), tr("Reading"), tr("Value")};
        for (qsizetype i = 0; i < meters.size(); ++i) {
            const Meter& meter = meters[i];
            const MeterInput* in = meterInputFor(meter.input);
            // Inputs are numbered from 0 inside and from 1 on the screen. A meter whose input is
            // gone keeps its row, with a dash for the value.
            shown.rows << QStringList{in ? in->info.name : tr("Input %1").arg(meter.input + 1), meterDescription(meter.query),
                                      in ? reportLevelText(shownValues[std::size_t(i)]) : dash};
        }
        section.tables << shown;
    }

    // Graphs of their own, so the screen's views and zoom stay as they are.
    const double top = std::min(sampleRate / 2.0, 20000.0);
    LevelHistoryView history;
    history.setSpan(graphSpanCombo->currentData().toInt());
    SpectrumView bands;
    bands.setBandBars(true);
    bands.setLevelStep(10);
    bands.setFrequencyRange(20, top);
    updateLevelAndBandGraphs(&history, &bands, nullptr, nullptr);

    // The trend needs both its span combo, which may be null, and at least one stored second.
    if (trendSpanCombo && secondCount > 0) {
        LevelHistoryView trend;
        updateGraphs(true, &trend);
        section.pictures << ReportPicture{tr("Long trend"), Report::grabGraph(&trend, kTrendPicture)};
        section.tables << trendStatisticsTable();
    }
    section.pictures << ReportPicture{tr("Level over time"), Report::grabGraph(&history, kHistoryPicture)};
    section.pictures << ReportPicture{tr("Band levels"), Report::grabGraph(&bands, kBandPicture)};

    // Band tables at the graphs' weighting.
    if (hasBands) {
        const QString letter = weightingLetter(graphWeightingCombo->currentData().toInt());
        // One unit stands in the title for all columns, so it is dB SPL only when allCalibrated()
        // holds.
        const QString unit = allCalibrated() ? QStringLiteral("dB SPL") : QStringLiteral("dBFS");
        QStringList names;
        std::vector<std::vector<double>> powers;
        const std::vector<double> none;
        std::size_t n = 0;
        {
            // The spectra copied out under the lock; the tables after it.
            const auto state = model.lock();
            const MultiSpectrum& bandSpectrum = state->bandSpectrum;
            n = bandSpectrum.settings.fftSize;
            for (const MeterInput& m : meterInputs) {
                const std::size_t slot = std::size_t(m.slot);
                // An input without an analyzer, or without an averaged frame yet, is skipped
                // before either list grows. That keeps names and powers in step, and so the
                // headers over their columns.
                if (slot >= bandSpectrum.analyzers.size() || bandSpectrum.analyzers[slot].averager.frames == 0)
                    continue;
                names << m.info.name;
                powers.emplace_back();
                // A slot beyond the end of bandCorrections gets the empty vector.
                bandSpectrum.spectrum(m.slot, slot < bandCorrections.size() ? bandCorrections[slot] : none, powers.back());
            }
        }
        if (!powers.empty()) {
            std::vector<float> levels;
            for (int perOctave : {1, 3}) {
                BandSet set;
                // A spectrum of n samples has n / 2 + 1 bins, spaced sampleRate / n apart. At
                // 48000 Hz with n = 16384 that is 8193 bins about 2.93 Hz apart.
                set.configure(octaveBands(perOctave, 20.0, top), n / 2 + 1, sampleRate / double(n), 1.5);
                ReportTable table;
                table.title = perOctave == 1 ? tr("Octave band levels, %1-weighted (%2)").arg(letter, unit)
                                             : tr("1/3 octave band levels, %1-weighted (%2)").arg(letter, unit);
                table.rows << (QStringList{tr("Band (Hz)")} + names);
                std::vector<std::vector<float>> columns;
                for (const std::vector<double>& p : powers) {
                    set.levels(p, levels);
                    // levels is reused for the next input, so each column keeps its own copy.
                    columns.push_back(levels);
                }
                for (std::size_t b = 0; b < set.bands.size(); ++b) {
                    QStringList row{QString::fromStdString(frequencyLabel(set.bands[b].centre))};
                    // A band at or below -300 dB counts as having no level and prints a dash, and
                    // so does one beyond the end of its column.
                    for (const std::vector<float>& c : columns)
                        row << (b < c.size() && c[b] > -300.0f ? Report::formatNumber(c[b], 1) : dash);
                    table.rows << row;
                }
                table.notes << tr("Band levels with Slow averaging, at the time of the report.");
                section.tables << table;
            }
        }
    }
    return section;
}

} // namespace zv::app
