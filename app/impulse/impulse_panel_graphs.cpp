// What the screen draws and says about its results: the decay, waveform and
// waterfall of one result or the curves of all mics overlaid, the summary
// line and the assessment card.
#include "app/impulse/impulse_panel.h"
#include "app/impulse/waterfall_view.h"

#include "analysis/assessment.h"
#include "analysis/stimulus.h"
#include "app/graphs/time_graph.h"
#include "app/snapshots/assessment_text.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QStackedWidget>

#include <algorithm>
#include <cmath>

namespace zv::app {

namespace {

// Each drawing method reads the choosers and results_ afresh, so it can be called again after any
// change. updateGraphs picks the page of the stack and the view, and passes overlays to
// updateAllMicsGraph. Both take the band from chosenBand, put time zero at the direct sound and
// derive the axis limits from the band's curve. Filtered waveforms are kept in filtered_, the one
// cache here. The summary and the assessment are built as HTML from the same selection.
const QColor kDefaultAccent(0x2e, 0xd3, 0xbf);
// The assessment's colour of a problem.
const QLatin1String kLostColor("#ff5c6c");

// Scales the largest absolute value to 1, so {0.1, -0.5, 0.25} becomes {0.2, -1, 0.5}. The vector
// comes by value: the caller's samples stay as they are.
std::vector<float> normalised(std::vector<float> samples)
{
    float peak = 0.0f;
    for (float v : samples)
        peak = std::max(peak, std::abs(v));
    // A silent or empty response has peak 0 and is returned unscaled; dividing would turn its
    // zeros into NaN.
    if (peak > 0.0f)
        for (float& v : samples)
            v /= peak;
    return samples;
}

double fsOf(const ImpulsePanel::Result& r)
{
    // The fallback keeps the divisions by the rate finite for a result that carries none. A NaN
    // rate fails the comparison and takes it too.
    return r.sampleRate > 0.0 ? r.sampleRate : 48000.0;
}

} // namespace

// Moves the noise level, which is relative to the strongest 10 ms block, onto the scale of the 1
// ms energy values. If that block's mean power is 0.5 there, the shift is -3 dB, and noise of -50
// dB is drawn at -53 dB.
double ImpulsePanel::noiseOnEnergyScale(const zv::analysis::BandDecay& band)
{
    // The strongest mean power of ten aligned 1 ms values: the analysis' 10 ms block.
    const auto& e = band.curve.energyDb;
    double strongest = 0.0;
    // Only full blocks count: 25 values give blocks at 0 and 10, and the last five are left out. A
    // curve shorter than ten values gives no block and so no shift.
    for (std::size_t k = 0; k + 10 <= e.size(); k += 10) {
        double sum = 0.0;
        for (std::size_t j = k; j < k + 10; ++j)
            sum += std::pow(10.0, double(e[j]) / 10.0);
        strongest = std::max(strongest, sum / 10.0);
    }
    // The logarithm is taken only of a positive, finite power; otherwise the noise level is
    // returned unshifted.
    const double shift = strongest > 0.0 && std::isfinite(strongest) ? 10.0 * std::log10(strongest) : 0.0;
    return band.curve.noiseDb + shift;
}

// Lower end of the decay axis: at least 10 dB below the noise, rounded down to a multiple of 10
// and held between -100 and -60. Noise of -53 gives -63, then -70; noise of -30 gives -60; noise
// of -95 would give -110 and stops at -100.
double ImpulsePanel::decayFloorDb(double noiseDb)
{
    if (!std::isfinite(noiseDb))
        return -60.0;
    return std::max(std::min(10.0 * std::floor((noiseDb - 10.0) / 10.0), -60.0), -100.0);
}

// Fits the waterfall to the decay: the span is half the decay time and a slice a quarter of the
// span, each within limits. A T30 of 1.2 s gives a span of 0.6 s and slices of 0.15 s; a T30 of 4
// s is held at 1.5 s and 0.3 s.
double ImpulsePanel::sliceSeconds(const zv::analysis::BandDecay& broadband, double* spanSeconds)
{
    // Without a positive T30 the early decay time stands in, taken as at least 0.2 s.
    const double t = broadband.t30.seconds > 0.0 ? broadband.t30.seconds : std::max(broadband.edt.seconds, 0.2);
    // The finite test comes before the clamp because std::clamp would let a NaN through; such a
    // time gives a span of 0.1 s.
    const double span = std::clamp(std::isfinite(t) ? t / 2.0 : 0.1, 0.05, 1.5);
    if (spanSeconds)
        *spanSeconds = span;
    return std::clamp(span / 4.0, 0.02, 0.3);
}

// Filters and normalises a response once per band choice and keeps the latest one for each result.
// The band must be a reference into results_[index], since broadband is recognised by address and
// a copy would be filtered. The returned reference holds only until the entry is refilled or
// filtered_ is resized.
const std::vector<float>& ImpulsePanel::waveformSamples(std::size_t index, const zv::analysis::BandDecay& band)
{
    // Entries whose index remains keep their samples; new ones start empty, which forces the first
    // calculation below.
    filtered_.resize(results_.size());
    Filtered& f = filtered_[index];
    const Result& r = results_[index];
    const bool broadband = &band == &r.analysis.broadband;
    // The key is the band alone. Replaced samples under the same index are not noticed, so
    // filtered_ has to be emptied when results change.
    if (f.samples.empty() || f.broadband != broadband || f.lower != band.lower || f.upper != band.upper) {
        // Normalising follows the filter, so each band's waveform fills the axis from -1 to 1 and
        // levels can't be compared between bands.
        f.samples = normalised(broadband ? r.samples : zv::analysis::bandFilter(r.samples, fsOf(r), band.lower, band.upper));
        f.broadband = broadband;
        f.lower = band.lower;
        f.upper = band.upper;
    }
    return f.samples;
}

void ImpulsePanel::updateGraphs()
{
    const int view = viewCombo_->currentIndex();
    const bool allMics = isAllMicsSelected();
    // Only the decay (0) and the waveform (1) can be overlaid. The waterfall (2) goes on below and
    // shows the first result, named in its title.
    if (allMics && view != 2) {
        graphStack_->setCurrentIndex(0);
        bandCombo_->setEnabled(true);
        updateAllMicsGraph();
        return;
    }
    graphStack_->setCurrentIndex(view == 2 ? 1 : 0);
    bandCombo_->setEnabled(view != 2);
    // Without a selection the index is -1, r stays null and each view is emptied instead of
    // keeping an old result.
    const int i = allMics ? 0 : resultCombo_->currentIndex();
    const bool valid = i >= 0 && i < int(results_.size());
    const Result* r = valid ? &results_[std::size_t(i)] : nullptr;

    if (view == 2) {
        if (!r) {
            waterfall_->setData({}, kDefaultAccent);
            waterfall_->setTitle(tr("Waterfall (dB)"));
            return;
        }
        // The waterfall uses the broadband decay whatever band is chosen, which is why the band
        // chooser is disabled for it.
        const auto& b = r->analysis.broadband;
        double span = 0.0;
        const double slice = sliceSeconds(b, &span);
        waterfall_->setData(zv::analysis::impulseSpectrum(r->samples, fsOf(*r), b.curve.start, span, 12, slice, 6,
                                                          20.0, 20000.0),
                            r->color);
        const QString ms = QString::number(std::lround(slice * 1000.0));
        waterfall_->setTitle(allMics ? tr("Waterfall (dB, slices of %1 ms): %2").arg(ms, r->name)
                                     : tr("Waterfall (dB, slices of %1 ms)").arg(ms));
        return;
    }

    if (!r) {
        timeGraph_->setCurves({});
        timeGraph_->setGuideLines({});
        timeGraph_->setTitle(view == 0 ? tr("Decay (dB)") : tr("Impulse response"));
        timeGraph_->setCaption(QString());
        return;
    }
    const auto& b = chosenBand(*r);
    // An address comparison again: chosenBand has to return a reference into this result's
    // analysis, not a copy.
    const bool broadband = &b == &r->analysis.broadband;
    const QString label = broadband ? tr("all frequencies") : bandLabel(b, bandFraction() == 0);
    const double fs = fsOf(*r);
    // Length of the usable decay in seconds, at least 0.1 so the axis never collapses. From sample
    // 4800 to 52800 at 48000 Hz it is 1.0 s; an end at or before the start counts as 0.
    const double m = std::max(double(b.curve.end > b.curve.start ? b.curve.end - b.curve.start : 0) / fs, 0.1);
    if (view == 0) {
        TimeGraph::Curve energy;
        energy.samples = b.curve.energyDb;
        energy.t0 = 0.0;
        energy.dt = 0.001;
        energy.color = r->color;
        energy.width = 1.0;
        energy.faint = true;
        energy.name = tr("Energy");
        TimeGraph::Curve decay;
        decay.samples = b.curve.decayDb;
        decay.t0 = 0.0;
        decay.dt = 0.001;
        decay.color = QColor(255, 255, 255);
        decay.width = 2.4;
        decay.name = tr("Decay curve");
        QList<TimeGraph::Curve> curves;
        curves.append(std::move(energy));
        curves.append(std::move(decay));
        timeGraph_->setCurves(curves);
        // On the energy curve's scale, so the line meets the curve's floor.
        const double noise = noiseOnEnergyScale(b);
        timeGraph_->setGuideLines({{noise, tr("Background noise")}});
        timeGraph_->setTitle(tr("Decay (dB, %1)").arg(label));
        timeGraph_->setCaption(tr("Vertical: level in dB · Horizontal: time from the arrival of the direct sound · "
                                  "White: decay curve (0 dB = all the sound energy still to come) · Green: energy at "
                                  "each moment (0 dB = its peak) · Dashed: background noise"));
        // Shows the decay and some of the noise after it: 1.0 s of decay gives 1.45 s, or less if
        // the energy curve ends sooner.
        timeGraph_->setRanges(0.0, std::min(double(b.curve.energyDb.size()) / 1000.0, 1.4 * m + 0.05),
                              decayFloorDb(noise), 5.0);
        timeGraph_->setYStep(10.0);
        return;
    }
    TimeGraph::Curve wave;
    wave.samples = waveformSamples(std::size_t(i), b);
    // The negative offset puts the direct sound at time 0. With 480 samples before it at 48000 Hz
    // the curve begins at -0.01 s, and the axis shows the last 5 ms of that.
    wave.t0 = -double(b.curve.start) / fs;
    wave.dt = 1.0 / fs;
    wave.color = r->color;
    wave.width = 1.2;
    // Moved, not copied: a long response's curve is tens of megabytes.
    QList<TimeGraph::Curve> curves;
    curves.append(std::move(wave));
    timeGraph_->setCurves(curves);
    timeGraph_->setGuideLines({});
    timeGraph_->setTitle(tr("Impulse response (%1)").arg(label));
    timeGraph_->setCaption(tr("Vertical: amplitude (peak = 1) · Horizontal: time from the arrival of the direct sound"));
    const double n = double(r->samples.size());
    timeGraph_->setRanges(-0.005, std::min((n - double(b.curve.start)) / fs, m), -1.0, 1.0);
    timeGraph_->setYStep(0.5);
}

// Needs at least one result, because front() is read at once. The axis limits are gathered over
// the mics first, so one range serves them all.
void ImpulsePanel::updateAllMicsGraph()
{
    const int view = viewCombo_->currentIndex();
    const int k = bandCombo_->currentIndex();
    const auto& reference = results_.front().analysis.bands;
    // An index outside the bands, such as the chooser's last entry, stands for all frequencies.
    const QString label = k >= 0 && k < int(reference.size()) ? bandLabel(reference[std::size_t(k)], bandFraction() == 0)
                                                             : tr("all frequencies");
    QList<TimeGraph::Curve> curves;
    double e = 0.1, c = 0.0, d = 0.0;
    for (std::size_t i = 0; i < results_.size(); ++i) {
        const Result& r = results_[i];
        const auto& b = chosenBand(r);
        const double fs = fsOf(r);
        TimeGraph::Curve curve;
        curve.name = r.name;
        curve.color = r.color;
        if (view == 1) {
            curve.samples = waveformSamples(i, b);
            curve.t0 = -double(b.curve.start) / fs;
            curve.dt = 1.0 / fs;
            curve.width = 1.2;
            c = std::max(c, (double(r.samples.size()) - double(b.curve.start)) / fs);
        } else {
            curve.samples = b.curve.decayDb;
            curve.t0 = 0.0;
            curve.dt = 0.001;
            curve.width = 2.0;
            c = std::max(c, double(b.curve.decayDb.size()) / 1000.0);
        }
        e = std::max(e, double(b.curve.end > b.curve.start ? b.curve.end - b.curve.start : 0) / fs);
        // A mic without a finite noise level does not affect the floor. If none has one, d stays 0
        // and decayFloorDb returns -60.
        if (std::isfinite(b.curve.noiseDb))
            d = std::min(d, b.curve.noiseDb);
        curves.append(std::move(curve));
    }
    if (view == 1) {
        timeGraph_->setTitle(tr("Impulse response, all mics (%1)").arg(label));
        timeGraph_->setCaption(tr("Vertical: amplitude (peak = 1) · Horizontal: time from the arrival of the direct sound"));
        timeGraph_->setRanges(-0.005, std::min(c, e), -1.0, 1.0);
        timeGraph_->setYStep(0.5);
    } else {
        timeGraph_->setTitle(tr("Decay curves, all mics (dB, %1)").arg(label));
        timeGraph_->setCaption(tr("Vertical: decay curve in dB (0 dB = all the sound energy still to come) · "
                                  "Horizontal: time from the arrival of the direct sound"));
        // The quietest noise sets the floor. It needs no shift, as no energy curve or noise line
        // is drawn here.
        timeGraph_->setRanges(0.0, std::min(c, 1.4 * e + 0.05), decayFloorDb(d), 5.0);
        timeGraph_->setYStep(10.0);
    }
    timeGraph_->setCurves(curves);
    timeGraph_->setGuideLines({});
}

void ImpulsePanel::updateSummary()
{
    const QString dot = QStringLiteral(" &nbsp;·&nbsp; ");
    QStringList items;
    const int i = resultCombo_->currentIndex();
    // The values with the table's marks: T30 by the table's own rule, and
    // everything in parentheses when audio was lost during the recording.
    const QString lostMark = QStringLiteral("<span style=\"color:%1\"><b>%2</b></span>").arg(kLostColor);
    const int t30Row = 2;
    // Tested before the range check: the entry for all mics has the index results_.size() and
    // would otherwise read as no result.
    if (isAllMicsSelected()) {
        for (const Result& r : results_) {
            const bool lost = r.audioLost();
            QString item = QStringLiteral("<span style=\"color:%1\"><b>%2</b></span>")
                               .arg(r.color.name(), r.name.toHtmlEscaped());
            // The colour has already filled %1 in lostMark, so this arg puts the text into %2.
            if (lost)
                item += QLatin1Char(' ') + lostMark.arg(tr("audio lost").toHtmlEscaped());
            if (rowValue(r.analysis.broadband, t30Row).measured)
                item += tr(" T30 %1 s").arg(cellText(r.analysis.broadband, t30Row, lost));
            // A negative STI means there is no value, so it is left out; 0 is a value and is
            // shown.
            if (r.analysis.sti >= 0.0)
                item += tr(" STI %1").arg(markedNumber(r.analysis.sti, 2, !lost));
            items << item;
        }
    } else if (i < 0 || i >= int(results_.size())) {
        items << tr("No result yet").toHtmlEscaped();
    } else {
        const Result& r = results_[std::size_t(i)];
        const auto& a = r.analysis;
        const bool lost = r.audioLost();
        if (lost)
            items << lostMark.arg(tr("Audio was lost during the measurement").toHtmlEscaped());
        if (a.sti >= 0.0) {
            items << tr("<b>STI</b> %1").arg(markedNumber(a.sti, 2, !lost));
            items << tr("<b>STIPA</b> %1").arg(markedNumber(a.stipa, 2, !lost));
        }
        items << tr("<b>D/R</b> %1 dB").arg(markedNumber(a.directToReverberant, 1, !lost));
        if (rowValue(a.broadband, t30Row).measured)
            items << tr("<b>T30</b> %1 s").arg(cellText(a.broadband, t30Row, lost));
    }
    const QString text = items.join(dot);
    // updateStatus ends with this method, so an unchanged text is common and must not cause a new
    // layout.
    if (summaryLabel_->text() == text)
        return;
    summaryLabel_->setText(text);
    // The wrapped line gets its height at once, not at the next layout pass.
    for (QWidget* w = summaryLabel_; w && w != this; w = w->parentWidget())
        w->updateGeometry();
    if (layout())
        layout()->invalidate();
}

// The assessment is made from the analysis alone, which knows nothing of dropouts; the loss has to
// be set before the findings are worded.
QList<Finding> ImpulsePanel::findingsOf(const Result& r)
{
    zv::analysis::ImpulseAssessment a = zv::analysis::assessImpulse(r.analysis);
    a.audioLost = r.audioLost();
    return AssessmentText::impulse(a);
}

void ImpulsePanel::updateAssessment()
{
    assessmentTitle_->setText(AssessmentText::heading());
    QList<Finding> findings;
    const int i = resultCombo_->currentIndex();
    if (isAllMicsSelected()) {
        for (const Result& r : results_) {
            findings.append(Finding{FindingKind::Heading, r.name});
            findings.append(findingsOf(r));
        }
    } else if (i >= 0 && i < int(results_.size())) {
        findings = findingsOf(results_[std::size_t(i)]);
    }
    // Reached without a selection, or when a result yields no findings. With all mics the headings
    // alone keep the list filled.
    if (findings.isEmpty()) {
        assessmentLabel_->setText(
            tr("After a measurement, what its values say about the measurement and the space appears here.").toHtmlEscaped());
        return;
    }
    assessmentLabel_->setText(AssessmentText::toHtml(findings)
                              + QStringLiteral("<p style=\"margin-top:8px\"><small>%1</small></p>")
                                    .arg(AssessmentText::disclaimer().toHtmlEscaped()));
}

} // namespace zv::app
