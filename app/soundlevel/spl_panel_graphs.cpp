// The sound level screen's graphs: the level over the last minutes, the long
// trend with its statistics and the octave or third-octave bands. The levels
// come from the LevelMeter's histories and the band MultiSpectrum; the graphs
// are rebuilt from them, the trend only once per new second.

#include "app/soundlevel/spl_panel.h"

#include "app/graphs/spectrum_view.h"
#include "app/soundlevel/meter_tile.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>
#include <optional>
#include <cmath>
#include <limits>

namespace zv::app {

namespace {

constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();

// The codes are the data values that fillGraphCombos() stores in the weighting combo: 1 is A and 2
// is C. Anything else, including the 0 read from an empty combo, gives Z.
QString weightingLetter(int data)
{
    return data == 1 ? QStringLiteral("A") : data == 2 ? QStringLiteral("C") : QStringLiteral("Z");
}

} // namespace

void SplPanel::fillGraphCombos()
{
    // The integer beside each letter is what the graphs later pass to the level meter's histories
    // and to weightingDb(), so a code changed here has to change there and in weightingLetter()
    // too. refillCombo() keeps the present choice, so this can run again for a new language.
    refillCombo(graphWeightingCombo, {{QStringLiteral("A"), 1}, {QStringLiteral("C"), 2}, {QStringLiteral("Z"), 0}});
    QList<QPair<QString, int>> spans;
    for (int s : {60, 300, 900, 3600})
        spans.append({durationText(s), s});
    refillCombo(graphSpanCombo, spans);
    refillCombo(bandsCombo, {{tr("1/1 octave"), 1}, {tr("1/3 octave"), 3}});
}

// Derives everything the band graph needs from the sample rate, the inputs and the chosen
// weighting and band width: the FFT setup, the band edges and one power factor per input and bin.
// It has to run again when one of these changes, because updateLevelAndBandGraphs() only applies
// the stored results.
void SplPanel::reconfigureBands()
{
    const double fs = sampleRate;
    std::vector<int> map;
    for (const MeterInput& m : meterInputs)
        map.push_back(m.info.input);
    // The FFT grows until its bins are at most 3 Hz apart, so that the low bands get enough bins.
    // At 48000 Hz, 16384 points give 2.93 Hz and stay. At 96000 Hz they give 5.86 Hz, so the size
    // doubles once to 32768. The limit of 131072 ends the doubling even if the bins are still
    // wider.
    std::size_t n = 16384;
    while (fs / double(n) > 3.0 && n < 131072)
        n *= 2;
    // The spectra advance by an eighth of the FFT, but by no less than 1/25 s, which limits the
    // work to about 25 spectra a second. At 48000 Hz this is the larger of 2048 and 1920 samples.
    const std::size_t hop = std::max(n / 8, std::size_t(fs / 25.0));

    zv::analysis::SpectrumSettings band;
    band.sampleRate = fs;
    band.fftSize = n;
    band.hop = hop;
    band.window = zv::analysis::Hann;
    band.averaging = zv::analysis::Exponential;
    band.averagingValue = 1.0;
    // The guard returned by lock() lives until the end of this statement, so the lock is held for
    // the configuration alone and not for the tables worked out below.
    model.lock()->bandSpectrum.configure(band, map, channelCount);

    const int perOctave = bandsCombo->currentData().toInt() == 3 ? 3 : 1;
    // No band may reach above half the sample rate: at 32000 Hz the range ends at 16000 Hz, at
    // 48000 Hz it ends at 20000 Hz.
    const double top = std::min(fs / 2.0, 20000.0);
    bandSet.configure(zv::analysis::octaveBands(perOctave, 20.0, top), n / 2 + 1, fs / double(n), 1.5);

    const int weighting = graphWeightingCombo->currentData().toInt();
    const bool calibrated = allCalibrated();
    // The weighting is the same for every input: worked out once per bin, and
    // an input without a microphone correction only scales it by its offset.
    std::vector<double> weighted(n / 2 + 1);
    for (std::size_t j = 0; j <= n / 2; ++j) {
        const double f = double(j) * fs / double(n);
        // The bin at 0 Hz stays at 0 dB, since the A and C curves fall to minus infinity there. Z
        // leaves each bin at 0 dB.
        weighted[j] = (weighting == 1 || weighting == 2) && j > 0 ? zv::analysis::weightingDb(weighting, f) : 0.0;
    }
    // The weighting turned from decibels into power factors: -10 dB becomes 0.1.
    std::vector<double> weightedPower(n / 2 + 1);
    for (std::size_t j = 0; j <= n / 2; ++j)
        weightedPower[j] = std::pow(10.0, weighted[j] / 10.0);
    bandCorrections.assign(std::size_t(meterInputs.size()), {});
    for (int k = 0; k < meterInputs.size(); ++k) {
        const ChannelInfo& info = meterInputs[k].info;
        std::vector<double>& factors = bandCorrections[std::size_t(k)];
        factors.resize(n / 2 + 1);
        // Without a common calibration the bands are shown in dBFS, so an input's own offset must
        // not enter its factors.
        const double offset = calibrated ? info.splOffset : 0.0;
        if (!info.correction) {
            // Adding decibels is multiplying powers, so one pow() per input is enough here. A
            // weighting of -10 dB and an offset of 120 dB give 0.1 * 10^12 = 10^11, which is the
            // 110 dB expected.
            const double scale = std::pow(10.0, offset / 10.0);
            for (std::size_t j = 0; j <= n / 2; ++j)
                factors[j] = weightedPower[j] * scale;
            continue;
        }
        for (std::size_t j = 0; j <= n / 2; ++j) {
            const double f = double(j) * fs / double(n);
            // With a microphone correction the sum differs from bin to bin. The microphone's gain
            // is subtracted, so a frequency it reads 2 dB too high is lowered by 2 dB. The 0 Hz
            // bin gets no correction.
            double u = weighted[j] + offset;
            if (j > 0)
                u -= info.correction->gainDb(f);
            factors[j] = std::pow(10.0, u / 10.0);
        }
    }
    // The axis ends where the bands end, so it follows the sample rate.
    bandView->setFrequencyRange(20, top);
}

// Redraws whatever is visible and returns false when a lock was not free and some graph was left
// as it was. With wait set it blocks for the lock instead.
bool SplPanel::redrawGraphs(bool wait)
{
    if (!bandView) // still being built
        return true;
    // The trend's result is kept in a variable and combined last, so a busy lock there does not
    // stop the other graphs from being tried.
    const bool trend = updateGraphs(false, nullptr, wait);
    return updateLevelAndBandGraphs(historyView->isHidden() ? nullptr : historyView, bandView->isHidden() ? nullptr : bandView,
                                    historyToolRow, bandToolRow, wait)
           && trend;
}

// Draws into the views it is given, which need not be the panel's own, and skips a null one. On
// false a view may already have its new range and title, but it still holds its former curves or
// bands.
bool SplPanel::updateLevelAndBandGraphs(LevelHistoryView* history, SpectrumView* bands, QWidget* historyCorner,
                                        QWidget* bandCorner, bool wait)
{
    // Both calls return the same kind of guard. It tests false only when tryLock() found the model
    // busy, so each use has to check it before reading.
    auto take = [this, wait] { return wait ? model.lock() : model.tryLock(); };
    const bool calibrated = allCalibrated();
    // All inputs share one axis: 20 to 130 dB SPL when calibrated, otherwise -100 to 0 dBFS, where
    // full scale is the top.
    const float bottom = calibrated ? 20.0f : -100.0f, top = calibrated ? 130.0f : 0.0f;
    const QString unit = calibrated ? QStringLiteral("dB SPL") : QStringLiteral("dBFS");
    const int weighting = graphWeightingCombo->currentData().toInt();
    const QString letter = weightingLetter(weighting);

    if (history) {
        history->setLevelRange(bottom, top);
        history->setTitle(tr("Level over time: L%1F  (%2)").arg(letter, unit), historyCorner);
        // The max() keeps a negative value from turning into a huge unsigned span. An empty combo
        // gives 0 and so no points.
        const std::size_t span = std::size_t(std::max(0, graphSpanCombo->currentData().toInt()));
        // Filled in place: the view's vectors keep their capacity from tick to tick.
        QList<LevelHistoryView::Curve>& curves = history->curves;
        // Counts the curves in use. Inputs can be skipped, so it may fall behind the position in
        // meterInputs.
        qsizetype count = 0;
        // The levels are copied out under the lock; the view paints later.
        const auto state = take();
        if (!state)
            return false;
        const zv::analysis::LevelMeter& levelMeter = state->levelMeter;
        // The history has ten values a second: a span of 300 s asks for 3000, and 36000 is one
        // hour. Soon after the start blockCount is the smallest and limits the curve.
        const std::size_t n = std::min({levelMeter.blockCount, std::size_t(36000), span * 10});
        for (const MeterInput& m : meterInputs) {
            // An input is drawn only if having an offset agrees with the unit of the axis, so SPL
            // and dBFS values are not mixed in one graph.
            if (std::isfinite(m.info.splOffset) != calibrated)
                continue;
            if (curves.size() <= count)
                curves.append(LevelHistoryView::Curve{});
            LevelHistoryView::Curve& c = curves[count++];
            c.color = m.info.color();
            c.step = 0.1;
            c.levels.resize(n);
            const float d = calibrated ? float(m.info.splOffset) : 0.0f;
            // The history counts back from the newest value, while the curve runs from oldest to
            // newest. With n = 3000, levels[0] takes age 2999 and the last point takes age 0.
            for (std::size_t i = 0; i < n; ++i)
                c.levels[i] = levelMeter.fastHistory(m.slot, weighting, n - i - 1) + d;
        }
        // Drops the curves left over from a tick with more inputs.
        curves.resize(count);
    }
    // Painted only when a value moved (after the lock); the range and title
    // above ask for a paint only when they change.
    if (history)
        history->curvesEdited();

    if (bands) {
        bands->setLevelRange(bottom, top);
        const QString title = bandsCombo->currentData().toInt() == 3 ? tr("1/3 octave bands: %1-weighted  (%2)").arg(letter, unit)
                                                                     : tr("Octave bands: %1-weighted  (%2)").arg(letter, unit);
        bands->setTitle(title, bandCorner);
        bands->setUnit(unit);
        QList<SpectrumView::Trace> traces;
        for (const MeterInput& m : meterInputs) {
            const std::size_t slot = std::size_t(m.slot);
            {
                // The lock is taken anew for each input and released before the band levels are
                // summed, which keeps each hold short. If it is busy for one input, the traces
                // gathered so far are discarded and the view keeps its old ones.
                const auto state = take();
                if (!state)
                    return false;
                const zv::analysis::MultiSpectrum& bandSpectrum = state->bandSpectrum;
                // An input without an analyzer, without a finished spectrum or without factors
                // gets no trace in this pass.
                if (slot >= bandSpectrum.analyzers.size() || bandSpectrum.analyzers[slot].averager.frames == 0
                    || slot >= bandCorrections.size())
                    continue;
                bandSpectrum.spectrum(m.slot, bandCorrections[slot], bandPower);
            }
            // Works on the copy in bandPower, so it needs no lock. Both buffers are members and
            // are overwritten by the next input.
            bandSet.levels(bandPower, bandLevels);
            SpectrumView::Trace t;
            t.name = m.info.name;
            t.color = m.info.color();
            t.bands = true;
            for (const auto& b : bandSet.bands) {
                t.hz.push_back(float(b.centre));
                t.lo.push_back(float(b.lower));
                t.hi.push_back(float(b.upper));
            }
            t.db = bandLevels;
            t.fill = true;
            t.weight = bandSet.usable;
            traces.append(std::move(t));
        }
        bands->setTraces(traces);
        bands->update();
    }
    return true;
}

// Draws the long trend and refreshes its statistics. With a target it draws into that view whether
// or not the panel's trend is visible or due, and leaves the statistics label alone. Returns false
// only if wait is off and the model is busy; a hidden trend counts as done.
bool SplPanel::updateGraphs(bool force, LevelHistoryView* target, bool wait)
{
    LevelHistoryView* view = target ? target : trendView;
    if (!target && (!trendView || trendView->isHidden()))
        return true;
    // Without waiting, the lock is taken once for all inputs, if it is free.
    std::optional<decltype(model.lock())> all;
    std::size_t seconds = 0;
    if (wait) {
        // When waiting, the lock is held just to read the count. The loop below takes it again for
        // each input, so other users of the model get a turn in between.
        seconds = model.lock()->levelMeter.secondCount;
    } else {
        all.emplace(model.tryLock());
        if (!*all)
            return false;
        seconds = (*all)->levelMeter.secondCount;
    }
    if (!target) {
        // The trend gains a point of data only once a second, so a repeated count means there is
        // nothing new. A caller that changed the weighting, span or language has to force the
        // redraw.
        if (!force && trendDrawnSeconds == qint64(seconds))
            return true;
        // Noted only once the lock was obtained, so a failed try is made good by the next call.
        // Drawing into a target does not touch it.
        trendDrawnSeconds = qint64(seconds);
    }
    const bool calibrated = allCalibrated();
    const float bottom = calibrated ? 20.0f : -100.0f, top = calibrated ? 130.0f : 0.0f;
    const QString unit = calibrated ? QStringLiteral("dB SPL") : QStringLiteral("dBFS");
    const int weighting = graphWeightingCombo->currentData().toInt();
    const QString letter = weightingLetter(weighting);

    const int spanSeconds = trendSpanCombo->currentData().toInt();
    // Up to an hour each point covers 10 s, at most 360 points. Longer spans use 60 s, which makes
    // 1440 points for a whole day.
    const std::size_t interval = spanSeconds <= 3600 ? 10 : 60;
    // The seconds that can be shown: after 95 s of measuring, a span of one hour still has 95. A
    // day of 86400 s is the upper limit.
    const std::size_t available = std::min({std::size_t(std::max(0, spanSeconds)), seconds, std::size_t(86400)});

    view->setSpan(spanSeconds);
    view->setLevelRange(bottom, top);
    view->setTitle(tr("Long trend: L%1eq per %2  (%3)").arg(letter, durationText(int(interval)), unit),
                   target ? nullptr : trendToolRow);
    view->setEmptyText(tr("The long trend starts after the first seconds of measuring."));

    // These members describe the last trend drawn, also one drawn for a target.
    // trendStatisticsTable() reads them later, so they are replaced together.
    trendStats.clear();
    trendSeconds = double(available);
    trendWeighting = letter;
    trendUnit = unit;

    // Every input's seconds copied out under the lock, one input at a time,
    // and its trend built after it; seconds that closed meanwhile are skipped,
    // so every input ends at the same second.
    trendSeries.resize(std::size_t(meterInputs.size()));
    for (qsizetype k = 0; k < meterInputs.size(); ++k) {
        const MeterInput& m = meterInputs[k];
        if (std::isfinite(m.info.splOffset) != calibrated)
            continue;
        const double d = calibrated ? m.info.splOffset : 0.0;
        trendLeq.resize(available);
        trendMax.resize(available);
        {
            std::optional<decltype(model.lock())> own;
            // The guard for this input alone, needed only when no common lock is held. It ends
            // with the inner block, before buildTrend() runs.
            if (!all)
                own.emplace(model.lock());
            const zv::analysis::LevelMeter& levelMeter = (all ? *all : *own)->levelMeter;
            // Ages count from the newest second, which may have moved on. If 600 seconds were read
            // above and 602 are closed now, the shift is 2, so age 0 still means second 600.
            // Should the count have dropped, the shift stays 0 instead of wrapping round.
            const std::size_t shift = levelMeter.secondCount >= seconds ? levelMeter.secondCount - seconds : 0;
            for (std::size_t age = 0; age < available; ++age) {
                trendLeq[age] = levelMeter.leqSecondHistory(m.slot, weighting, age + shift);
                trendMax[age] = levelMeter.maxSecondHistory(m.slot, weighting, age + shift);
            }
        }
        buildTrend(
            available, interval, d, [&](std::size_t age) { return trendLeq[age]; }, [&](std::size_t age) { return trendMax[age]; },
            trendSeries[std::size_t(k)]);
    }

    // Releases the common lock before the curves, percentiles and texts are made. They need only
    // the copies.
    all.reset();

    QStringList lines;
    QList<LevelHistoryView::Curve>& curves = view->curves;
    qsizetype count = 0;
    for (qsizetype k = 0; k < meterInputs.size(); ++k) {
        const MeterInput& m = meterInputs[k];
        if (std::isfinite(m.info.splOffset) != calibrated)
            continue;
        const double d = calibrated ? m.info.splOffset : 0.0;
        // This local reference hides the member of the same name and stands for one input's entry,
        // at the same index k under which the first loop stored it.
        TrendSeries& trendSeries = this->trendSeries[std::size_t(k)];
        if (curves.size() <= count)
            curves.append(LevelHistoryView::Curve{});
        LevelHistoryView::Curve& c = curves[count++];
        c.color = m.info.color();
        c.step = double(interval);
        c.levels.assign(trendSeries.points.begin(), trendSeries.points.end());
        // Without values the input keeps its curve, so the colours and count stay in step, but it
        // gets no statistics line.
        if (trendSeries.values.empty())
            continue;
        TrendStat s;
        s.input = m.info.name;
        // Leq is the mean of the energies and not of the decibels: 60 dB and 70 dB held equally
        // long give about 67.4 dB, not 65. The offset is added after the mean is turned into
        // decibels.
        s.leq = energyMeanDb(trendSeries.energy, trendSeries.values.size()) + d;
        s.max = trendSeries.max;
        const TrendPercentiles p = nearestRankPercentiles(trendSeries.values);
        s.l10 = p.l10;
        s.l50 = p.l50;
        s.l90 = p.l90;
        trendStats.append(s);
        // The label shows rich text, so the input's name is escaped. The arguments go in with one
        // arg() call, which replaces them in a single pass, so a name containing "%3" is left as
        // it is.
        lines.append(QStringLiteral("<span style=\"color:%1\">●</span>&nbsp;<b>%2</b>&nbsp;&nbsp; %3")
                         .arg(m.info.color().name(), m.info.name.toHtmlEscaped(),
                              tr("L%1eq <b>%2</b> &nbsp; Max <b>%3</b> &nbsp; L10 <b>%4</b> &nbsp; L50 <b>%5</b> &nbsp; L90 <b>%6</b>")
                                  .arg(letter, levelText(s.leq), levelText(s.max), levelText(s.l10), levelText(s.l50),
                                       levelText(s.l90))));
    }
    curves.resize(count);
    view->curvesEdited();

    // The label belongs to the panel's own trend. A target view only receives the curves.
    if (!target) {
        if (lines.isEmpty())
            trendStatsLabel->setText(tr("Statistics of the long trend appear after the first seconds of measuring."));
        else
            trendStatsLabel->setText(tr("Over the last %1 (%2):").arg(hmsText(double(available)), unit) + QStringLiteral("<br>")
                                     + lines.join(QStringLiteral("<br>")));
    }
    return true;
}

// Builds the report table from what the last updateGraphs() left behind, without reading the
// model. The span, weighting and unit are those stored with the statistics, so the table agrees
// with its numbers even if a combo was changed since.
ReportTable SplPanel::trendStatisticsTable() const
{
    ReportTable table;
    table.title = tr("Long trend: statistics over the last %1 (%2)").arg(hmsText(trendSeconds), trendUnit);
    // The first row holds the column headings. The rows below follow the same order.
    table.rows.append({tr("Input"), QStringLiteral("L%1eq").arg(trendWeighting), tr("Max"), QStringLiteral("L10"),
                       QStringLiteral("L50"), QStringLiteral("L90")});
    for (const TrendStat& s : trendStats)
        table.rows.append({s.input, reportLevelText(s.leq), reportLevelText(s.max), reportLevelText(s.l10),
                           reportLevelText(s.l50), reportLevelText(s.l90)});
    table.notes.append(tr("From the 1 s values of the long trend. L10, L50, L90: the level exceeded 10, 50 and 90 % of the time. "
                          "Max: the highest Fast level."));
    return table;
}

} // namespace zv::app
