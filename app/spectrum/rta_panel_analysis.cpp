// The analyser screen's analysis: channels, analysis settings, the summed
// per-bin corrections, the feed with its spectrogram rows, and the spectra
// handed to the report and the web viewer.
#include "app/spectrum/rta_panel.h"

#include "analysis/fft.h"
#include "app/graphs/spectrogram_view.h"

#include <QComboBox>
#include <QPushButton>
#include <QSettings>

#include <algorithm>
#include <cmath>

namespace zv::app {

namespace {

constexpr float kSplTop = 130.0f;

bool isMic(const ChannelInfo& c)
{
    return c.role == RoleMeasurementMic;
}

} // namespace

RtaPanel::Averaging RtaPanel::averagingRow(int index)
{
    static constexpr Averaging table[] = {{analysis::None, 0.0},        {analysis::Exponential, 0.25},
                                          {analysis::Exponential, 1.0}, {analysis::Exponential, 4.0},
                                          {analysis::Moving, 8.0},      {analysis::Moving, 32.0},
                                          {analysis::Cumulative, 0.0}};
    return table[std::clamp(index, 0, 6)];
}

analysis::SpectrumSettings RtaPanel::analysisSettings() const
{
    analysis::SpectrumSettings s;
    s.sampleRate = sampleRate;
    s.fftSize = static_cast<std::size_t>(std::max(64, fftSizeCombo->currentData().toInt()));
    s.hop = std::max(static_cast<std::size_t>(std::trunc(sampleRate / 50.0)), s.fftSize / 8);
    s.window = windowCombo->currentData().toInt();
    const Averaging a = averagingRow(averagingCombo->currentIndex());
    s.averaging = a.mode;
    s.averagingValue = a.value;
    return s;
}

int RtaPanel::resolution() const
{
    return resolutionCombo->currentData().toInt();
}

int RtaPanel::rangeBottom() const
{
    return rangeCombo->currentData().toInt();
}

void RtaPanel::setChannels(const QList<ChannelInfo>& list, double rate, int count)
{
    channels = list;
    sampleRate = rate > 0 ? rate : 48000.0;
    channelCount = count;

    QSettings s;
    shown.clear();
    for (const ChannelInfo& c : channels)
        shown.append(s.value(QStringLiteral("rta/show/%1").arg(c.input + 1), isMic(c)).toBool());

    updating = true;
    spectrogramInputCombo->clear();
    for (const ChannelInfo& c : channels)
        spectrogramInputCombo->addItem(c.name, c.input);
    int index = spectrogramInputCombo->findData(s.value(QStringLiteral("rta/spectrogramInput"), -1).toInt());
    if (index < 0) {
        for (int k = 0; k < channels.size() && index < 0; ++k)
            if (isMic(channels[k]))
                index = k;
        if (index < 0 && !channels.isEmpty())
            index = 0;
    }
    spectrogramInputCombo->setCurrentIndex(index);
    spectrogramPosition = spectrogramInputCombo->currentIndex();
    updating = false;

    const double top = std::min(sampleRate / 2.0, 20000.0);
    spectrogramView->setFrequencyRange(20.0, top);
    levelView->setFrequencyRange(20.0, top);
    referenceView->setFrequencyRange(20.0, 20000.0);
    spectrogramView->clear();

    reconfigure();
    retranslate();
}

void RtaPanel::reconfigure()
{
    const analysis::SpectrumSettings settings = analysisSettings();
    restartRow->setVisible(settings.averaging == analysis::Moving || settings.averaging == analysis::Cumulative);

    std::vector<int> map;
    map.reserve(static_cast<std::size_t>(channels.size()));
    for (const ChannelInfo& c : channels)
        map.push_back(c.input);
    spectrum.configure(settings, map, channelCount);

    const std::size_t bins = settings.fftSize / 2 + 1;
    const double binWidth = sampleRate / static_cast<double>(settings.fftSize);
    binHz.resize(bins);
    for (std::size_t i = 0; i < bins; ++i)
        binHz[i] = static_cast<float>(static_cast<double>(i) * binWidth);

    const int r = resolution();
    if (r > 0)
        bandSet.configure(analysis::octaveBands(r, 20.0, std::min(sampleRate * 0.5, 20000.0)), bins, binWidth,
                          analysis::windowEnbw(settings.window));
    levelView->setBandBars(r >= 1 && r <= 3);

    // Scratch for the feed and the redraw: made here, not per frame.
    power.reserve(bins);
    micSum.reserve(bins);
    row.assign(bins, 0.0f);

    rebuildCorrections();
    redraw();
}

void RtaPanel::rebuildCorrections()
{
    const std::size_t bins = binHz.size();
    const int w = weightingCombo->currentData().toInt();
    binWeightingGain.assign(bins, 1.0);
    binWeightingDb.assign(bins, 0.0f);
    if (w != 0)
        for (std::size_t i = 0; i < bins; ++i) {
            const double d = analysis::weightingDb(w, binHz[i]);
            binWeightingDb[i] = static_cast<float>(d);
            binWeightingGain[i] = std::pow(10.0, d / 10.0);
        }

    bool anyMic = false, allCalibrated = true;
    for (const ChannelInfo& c : channels)
        if (isMic(c)) {
            anyMic = true;
            allCalibrated = allCalibrated && std::isfinite(c.splOffset);
        }
    splMode = anyMic && allCalibrated;

    correctionDb.assign(static_cast<std::size_t>(channels.size()), std::vector<float>(bins));
    correctionGain.assign(static_cast<std::size_t>(channels.size()), std::vector<double>(bins));
    for (int k = 0; k < channels.size(); ++k) {
        const ChannelInfo& c = channels[k];
        const double offset = splMode && std::isfinite(c.splOffset) ? c.splOffset : 0.0;
        auto& db = correctionDb[static_cast<std::size_t>(k)];
        auto& gain = correctionGain[static_cast<std::size_t>(k)];
        for (std::size_t i = 0; i < bins; ++i) {
            const double g = c.correction ? c.correction->gainDb(binHz[i]) : 0.0;
            const double total = static_cast<double>(binWeightingDb[i]) + offset - g;
            db[i] = static_cast<float>(total);
            gain[i] = std::pow(10.0, total / 10.0);
        }
    }
    applyLevelRange();
    updateTitles();
}

const std::vector<double>& RtaPanel::gainOf(int slot) const
{
    return slot >= 0 && static_cast<std::size_t>(slot) < correctionGain.size()
               ? correctionGain[static_cast<std::size_t>(slot)]
               : binWeightingGain;
}

void RtaPanel::feed(const float* interleaved, std::size_t frames)
{
    analyse(interleaved, frames);
    paintIfDue();
}

void RtaPanel::paintIfDue()
{
    if (paintDue)
        redraw();
}

void RtaPanel::analyse(const float* interleaved, std::size_t frames)
{
    if (channels.isEmpty())
        return;
    const bool wantRows = (spectrogramButton->isChecked() || spectrogramWindow->isBorrowed()) &&
                          spectrogramPosition >= 0;
    const std::size_t done = spectrum.pushInterleaved(
        interleaved, frames, [this, wantRows](int slot, const std::vector<float>& p) {
            if (!wantRows || slot != spectrogramPosition)
                return;
            const analysis::SpectrumAnalyzer& a = spectrum.analyzers[static_cast<std::size_t>(slot)];
            const std::vector<float>& offset = static_cast<std::size_t>(slot) < correctionDb.size()
                                                   ? correctionDb[static_cast<std::size_t>(slot)]
                                                   : binWeightingDb;
            row.resize(p.size());
            const std::size_t n = std::min(p.size(), offset.size());
            for (std::size_t i = 0; i < n; ++i)
                row[i] = static_cast<float>(a.binDb(p[i])) + offset[i];
            for (std::size_t i = n; i < p.size(); ++i)
                row[i] = static_cast<float>(a.binDb(p[i]));
            spectrogramView->addSpectrum(row, a.settings.sampleRate / static_cast<double>(a.settings.fftSize));
        });
    if (done > 0)
        paintDue = true;
}

bool RtaPanel::hasResult() const
{
    for (const analysis::SpectrumAnalyzer& a : spectrum.analyzers)
        if (a.averager.frames > 0)
            return true;
    return false;
}

std::vector<int> RtaPanel::listedSlots() const
{
    std::vector<int> listed;
    const int slotCount = std::min<int>(static_cast<int>(spectrum.analyzers.size()), channels.size());
    for (int k = 0; k < slotCount; ++k) {
        if (spectrum.analyzers[static_cast<std::size_t>(k)].averager.frames == 0)
            continue;
        if (splMode && !std::isfinite(channels[k].splOffset))
            continue;
        listed.push_back(k);
    }
    return listed;
}

RtaPanel::SpectraSet RtaPanel::currentSpectra() const
{
    SpectraSet set;
    if (spectrum.analyzers.empty() || binHz.size() < 2)
        return set;
    std::vector<double> sum;
    int mics = 0;
    for (const int k : listedSlots()) {
        const ChannelInfo& c = channels[k];
        std::vector<double> p;
        spectrum.spectrum(k, gainOf(k), p);
        if (isMic(c)) {
            if (sum.empty())
                sum.assign(p.size(), 0.0);
            for (std::size_t i = 0; i < std::min(p.size(), sum.size()); ++i)
                sum[i] += p[i];
            ++mics;
        }
        set.power.push_back(std::move(p));
        set.names << c.name;
        set.colors << c.color();
    }
    if (mics >= 2) {
        for (double& v : sum)
            v /= mics;
        set.power.push_back(std::move(sum));
        set.names << tr("Mic average");
        set.colors << QColor(QStringLiteral("#ffffff"));
    }
    return set;
}

bool RtaPanel::differenceActive() const
{
    return compareSnapshot && compareMode == CompareMode::Difference;
}

void RtaPanel::applyLevelRange()
{
    const float bottom = static_cast<float>(rangeBottom());
    const float top = splMode ? kSplTop : 0.0f;
    if (differenceActive()) {
        levelView->setLevelRange(-30.0f, 30.0f);
        referenceView->setLevelRange(-30.0f, 30.0f);
    } else {
        levelView->setLevelRange(bottom + top, top);
        referenceView->setLevelRange(bottom, 0.0f);
    }
    const bool splRows = splMode && spectrogramPosition >= 0 && spectrogramPosition < channels.size() &&
                         std::isfinite(channels[spectrogramPosition].splOffset);
    const float s = splRows ? kSplTop : 0.0f;
    spectrogramView->setLevelRange(bottom + s, s);
    spectrogramView->setUnit(splRows ? QStringLiteral("dB SPL") : QStringLiteral("dBFS"));
}

void RtaPanel::emitSpectrum(const QList<SpectrumView::Trace>& traces)
{
    const float top = splMode ? kSplTop : 0.0f;
    emit spectrumUpdated(traces, top + static_cast<float>(rangeBottom()), top,
                         splMode ? QStringLiteral("dB SPL") : QStringLiteral("dBFS"));
}

void RtaPanel::bandLevelPairs(const std::vector<double>& power, std::vector<float>& levels,
                              std::vector<std::pair<double, double>>& out, const analysis::BandSet& bands,
                              bool usableOnly)
{
    bands.levels(power, levels);
    for (std::size_t i = 0; i < levels.size() && i < bands.bands.size(); ++i) {
        if (usableOnly && !(i < bands.usable.size() && bands.usable[i] > 0.5f))
            continue;
        out.emplace_back(analysis::nominalFrequency(bands.bands[i].centre), static_cast<double>(levels[i]));
    }
}

} // namespace zv::app
