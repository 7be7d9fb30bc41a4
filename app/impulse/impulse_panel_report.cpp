// The screen's part of the measurement report: the conditions, the findings,
// the values of every result and the pictures of its graphs, taken from the
// screen itself by driving its choosers, which are put back afterwards.
#include "app/impulse/impulse_panel.h"

#include "analysis/assessment.h"
#include "app/snapshots/assessment_text.h"

#include <QComboBox>
#include <QStackedWidget>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace zv::app {

namespace {

// The report shows a state of the screen by setting the choosers with their signals blocked and
// calling updateValues and updateGraphs itself. It then grabs the graph and copies the table while
// that state stands. This is done per result, then for all mics together if there are several, and
// at the end the saved indexes go back. Choosers, table and graphs are shared with the live
// screen, so each picture or table must be taken before the next change.
constexpr QSize kPictureSize(1400, 560);

// The values table as it is shown: a header row, then each row's label and cells.
ReportTable copyTable(const QTableWidget* table, const QString& title)
{
    ReportTable t;
    t.title = title;
    // The empty first cell stands above the row labels, so the header is as long as the rows:
    // columnCount() + 1.
    QStringList header{QString()};
    for (int c = 0; c < table->columnCount(); ++c) {
        // Qt returns null for a header or cell that was never set; an empty text keeps the later
        // columns in place.
        const QTableWidgetItem* item = table->horizontalHeaderItem(c);
        header << (item ? item->text() : QString());
    }
    t.rows << header;
    for (int r = 0; r < table->rowCount(); ++r) {
        const QTableWidgetItem* label = table->verticalHeaderItem(r);
        QStringList row{label ? label->text() : QString()};
        for (int c = 0; c < table->columnCount(); ++c) {
            const QTableWidgetItem* item = table->item(r, c);
            row << (item ? item->text() : QString());
        }
        t.rows << row;
    }
    return t;
}

// Blocks the signals of the choosers while the report drives them.
struct Blockers {
    // Each blocker restores its chooser's earlier signal state when the block ends. Until then an
    // index change updates nothing by itself.
    QSignalBlocker a, b, c;
    Blockers(QComboBox* x, QComboBox* y, QComboBox* z)
        : a(x)
        , b(y)
        , c(z)
    {
    }
};

} // namespace

// Returns the conditions alone while a measurement or calculation runs or when there are no
// results; the choosers are not touched then.
ReportSection ImpulsePanel::reportSection()
{
    ReportSection section;
    section.kind = ReportKind::Impulse;
    section.title = tr("Impulse response");
    section.lines << tr("Signal: %1 · Length: %2 · Decay time: %3")
                         .arg(signalCombo_->currentText(), lengthCombo_->currentText(), decayCombo_->currentText());
    // A fraction of 0 means custom bands, which are written out instead of the chooser's text.
    section.lines << tr("Bands: %1").arg(bandFraction() != 0 ? bandsCombo_->currentText() : formatBands(customBands_));
    if (state_ != Idle || results_.empty())
        return section;

    // The choices are read before the first change; the last block needs them to restore the
    // screen.
    const int chosenResult = resultCombo_->currentIndex();
    const int chosenView = viewCombo_->currentIndex();
    const int chosenBandIndex = bandCombo_->currentIndex();
    const bool several = results_.size() >= 2;

    for (std::size_t i = 0; i < results_.size(); ++i) {
        const Result& r = results_[i];
        // Added once, ahead of the first result's findings, not per mic.
        if (i == 0)
            section.findings.append(AssessmentText::impulseTime());
        if (several)
            section.findings.append(Finding{FindingKind::Heading, r.name});
        section.findings.append(findingsOf(r));

        const auto& a = r.analysis;
        const QString dash(QChar(0x2014));
        // The values with the table's marks: in parentheses when audio was lost.
        const bool trusted = !r.audioLost();
        // Puts a value in parentheses if audio was lost, so 0.62 becomes (0.62). A value that is
        // not finite stays bare, as there is no number to mark.
        auto number = [trusted](double value, int decimals) {
            const QString text = Report::formatNumber(value, decimals);
            return trusted || !std::isfinite(value) ? text : QLatin1Char('(') + text + QLatin1Char(')');
        };
        ReportTable overall;
        overall.title = tr("%1: overall values").arg(r.name);
        overall.rows << QStringList{tr("Value"), r.name};
        overall.rows << QStringList{tr("Source"), r.label.isEmpty() ? dash : r.label};
        if (r.audioLost())
            overall.rows << QStringList{tr("Audio"), tr("lost during the measurement (dropouts: %1): no value is "
                                                        "reliable").arg(r.dropouts)};
        overall.rows << QStringList{tr("Sample rate (Hz)"), QString::number(r.sampleRate, 'f', 0)};
        // 96000 samples at 48000 Hz give 2 s; a rate of 0 gives 0 instead of a division by zero.
        overall.rows << QStringList{tr("Length (s)"),
                                    Report::formatNumber(r.sampleRate > 0 ? double(r.samples.size()) / r.sampleRate : 0.0, 2)};
        // A negative value means that none was calculated and shows as a dash, as for STIPA below.
        overall.rows << QStringList{tr("STI (reverberation only)"), a.sti >= 0.0 ? number(a.sti, 2) : dash};
        overall.rows << QStringList{tr("STIPA (reverberation only)"), a.stipa >= 0.0 ? number(a.stipa, 2) : dash};
        overall.rows << QStringList{tr("Direct-to-reverberant ratio (dB)"), number(a.directToReverberant, 1)};
        section.tables.append(overall);

        {
            const Blockers block(resultCombo_, viewCombo_, bandCombo_);
            resultCombo_->setCurrentIndex(int(i));
            updateValues();
            // The last entry is all frequencies. It is looked up after updateValues, so the count
            // belongs to the chooser as it stands for this result.
            bandCombo_->setCurrentIndex(bandCombo_->count() - 1);
            for (int v = 0; v < 3; ++v) {
                viewCombo_->setCurrentIndex(v);
                // Needed on each pass: with the signals blocked, the new view would otherwise not
                // be drawn before it is grabbed.
                updateGraphs();
                section.pictures.append(ReportPicture{tr("%1: %2").arg(r.name, viewCombo_->itemText(v)),
                                                      Report::grabGraph(graphStack_, kPictureSize)});
            }
        }
        // The table still holds this result from updateValues above; the next pass overwrites it.
        section.tables.append(copyTable(valuesTable_, tr("%1: values per band").arg(r.name)));

        // The seven fixed headings below fit only a full set of values; any other count is left
        // out rather than put under the wrong bands.
        if (a.mti.size() == 7) {
            ReportTable mti;
            mti.title = tr("%1: modulation transfer index per octave band (STI)").arg(r.name);
            QStringList header{QString()};
            for (const char* f : {"125", "250", "500", "1k", "2k", "4k", "8k"})
                header << QString::fromLatin1(f) + QStringLiteral(" Hz");
            QStringList values{tr("MTI")};
            for (double m : a.mti)
                values << Report::formatNumber(m, 2);
            mti.rows << header << values;
            section.tables.append(mti);
        }
    }

    if (several) {
        {
            const Blockers block(resultCombo_, viewCombo_, bandCombo_);
            // The entry after the last result is the one for all mics.
            resultCombo_->setCurrentIndex(int(results_.size()));
            viewCombo_->setCurrentIndex(0);
            bandCombo_->setCurrentIndex(-1);
            updateValues();
            bandCombo_->setCurrentIndex(bandCombo_->count() - 1);
            // Run again because the band has changed since the first call; the table copied below
            // is the one for all frequencies.
            updateValues();
            updateGraphs();
        }
        section.pictures.append(ReportPicture{tr("All mics: decay curves"), Report::grabGraph(graphStack_, kPictureSize)});
        section.tables.append(copyTable(valuesTable_, tr("All mics compared (all frequencies)")));
    }

    {
        const Blockers block(resultCombo_, viewCombo_, bandCombo_);
        resultCombo_->setCurrentIndex(chosenResult);
        viewCombo_->setCurrentIndex(chosenView);
        updateValues();
        // Clamped in case the chooser now has fewer entries: index 9 of 8 entries becomes 7, and
        // -1 becomes 0. The inner max keeps the upper limit from falling below the lower one when
        // the chooser is empty.
        bandCombo_->setCurrentIndex(std::clamp(chosenBandIndex, 0, std::max(0, bandCombo_->count() - 1)));
    }
    // The graph still shows the last state driven for the report; this draws the user's own choice
    // again.
    updateGraphs();

    section.notes << tr("Values in parentheses: not reliable (too little decay above the background noise, or a decay "
                        "that is not straight). Dynamic range: decay above the background noise. STI and STIPA from the "
                        "impulse response: reverberation only, without background noise and level.");
    if (std::any_of(results_.begin(), results_.end(), [](const Result& r) { return r.audioLost(); }))
        section.notes << tr("Audio was lost during the measurement of a response marked \"lost during the "
                            "measurement\": all its values are in parentheses. Measure it again.");
    return section;
}

} // namespace zv::app
