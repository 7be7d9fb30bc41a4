// The values table: per band for one result, per mic for all of them, with
// "—" for what was not measured and parentheses for what is not to be trusted.
#include "app/impulse/impulse_panel.h"

#include "app/shell/theme.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>

#include <cmath>

namespace zv::app {

namespace {

// Indexed by row like rowLabel's labels and the switch in rowValue; a row added or moved has to
// change in all three places.
const int kDecimals[ImpulsePanel::kValueRows] = {2, 2, 2, 1, 1, 0, 0};

} // namespace

// Both the cells and the averages take their numbers from here, so a rule about what counts as
// measured or trusted holds for both. Rows that do not set a flag keep the one Value starts with.
ImpulsePanel::Value ImpulsePanel::rowValue(const zv::analysis::BandDecay& b, int row, bool audioLost)
{
    Value c;
    // In row order, so that rows 0 to 2 can index the fits directly.
    const zv::analysis::DecayFit* fits[] = {&b.edt, &b.t20, &b.t30};
    switch (row) {
    case 0:
    case 1:
    case 2:
        c.value = fits[row]->seconds;
        // A decay time of zero or less stands for no result. NaN fails this comparison too.
        c.measured = c.value > 0.0;
        c.trusted = fits[row]->valid;
        break;
    case 3:
    case 4:
        c.value = row == 3 ? b.c50 : b.c80;
        // With less than 20 dB of dynamic range the ratio is still shown, but as untrusted: at 18
        // dB a C50 of 3.2 reads "(3.2)".
        c.trusted = b.dynamicRange >= 20.0;
        break;
    case 5:
        // Held as a fraction and shown in percent: 0.5 becomes 50.
        c.value = b.d50 * 100.0;
        c.trusted = b.dynamicRange >= 20.0;
        break;
    // Takes the last row and any number outside the table, so callers check the range of row
    // first.
    default:
        c.value = b.dynamicRange;
        break;
    }
    // A value that is not a number was not measured (or is not known), whatever the row.
    if (!std::isfinite(c.value))
        c.measured = false;
    // Audio lost during the recording spoils every value of the response.
    if (audioLost)
        c.trusted = false;
    return c;
}

namespace {

// Fixed decimals with a point; a value that rounds to zero has no minus sign.
QString fixed(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    // The rounded text decides, not the value: -0.004 with two decimals gives "-0.00" and loses
    // its sign, while -0.01 keeps it.
    if (text.startsWith(QLatin1Char('-')) && text.mid(1).toDouble() == 0.0)
        text.remove(0, 1);
    return text;
}

} // namespace

QString ImpulsePanel::rowLabel(int row)
{
    // The literals are only marked for translation here; tr() looks them up at each call, so the
    // static table does not fix the language.
    static const char* labels[kValueRows] = {QT_TR_NOOP("EDT (s)"),  QT_TR_NOOP("T20 (s)"),
                                             QT_TR_NOOP("T30 (s)"),  QT_TR_NOOP("C50 (dB)"),
                                             QT_TR_NOOP("C80 (dB)"), QT_TR_NOOP("D50 (%)"),
                                             QT_TR_NOOP("Dynamic range (dB)")};
    return row >= 0 && row < kValueRows ? tr(labels[row]) : QString();
}

// Example: 1.234 with two decimals gives "1.23" when trusted and "(1.23)" when not.
QString ImpulsePanel::markedNumber(double value, int decimals, bool trusted)
{
    // The dash is returned before the parentheses are considered, so a missing value looks the
    // same whether trusted or not.
    if (!std::isfinite(value))
        return QString(QChar(0x2014));
    const QString number = fixed(value, decimals);
    return trusted ? number : QLatin1Char('(') + number + QLatin1Char(')');
}

QString ImpulsePanel::cellText(const zv::analysis::BandDecay& band, int row, bool audioLost)
{
    if (row < 0 || row >= kValueRows)
        return QString();
    const Value c = rowValue(band, row, audioLost);
    // markedNumber only catches values that are not finite. A decay time of 0 is finite and would
    // be printed as "0.00" without this check.
    if (!c.measured)
        return QString(QChar(0x2014));
    return markedNumber(c.value, kDecimals[row], c.trusted);
}

// The two lists run in parallel, one entry per mic. Null bands are skipped, and a mic beyond the
// end of audioLost counts as having lost nothing.
QString ImpulsePanel::averageText(const std::vector<const zv::analysis::BandDecay*>& bands, int row,
                                  const std::vector<bool>& audioLost)
{
    if (row < 0 || row >= kValueRows)
        return QString();
    double sum = 0.0;
    int count = 0;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const auto* b = bands[i];
        if (!b)
            continue;
        const Value c = rowValue(*b, row, i < audioLost.size() && audioLost[i]);
        // A value that is not plain changes neither the sum nor the count, so the mean is over the
        // remaining mics and not over all of them.
        if (c.plain()) {
            sum += c.value;
            ++count;
        }
    }
    // No mic contributed: the dash also avoids dividing by zero.
    if (count == 0)
        return QString(QChar(0x2014));
    // Rounded once, after the division, so the average can differ slightly from one worked out
    // from the rounded cells.
    return fixed(sum / count, kDecimals[row]);
}

// Finds the band of one analysis with the same edges as a band of another, and falls back to the
// broadband values when there is none. The result refers into analysis and lives no longer than it
// does.
const zv::analysis::BandDecay& ImpulsePanel::matchingBand(const zv::analysis::ImpulseAnalysis& analysis,
                                                          const zv::analysis::BandDecay& reference)
{
    // The tolerance is 3 % of the reference edge: for 1000 Hz, 970 to 1030 Hz match. Both edges
    // must match, and the first such band is taken.
    auto near = [](double a, double b) { return std::abs(a - b) <= 0.03 * std::abs(b); };
    for (const auto& b : analysis.bands)
        if (near(b.lower, reference.lower) && near(b.upper, reference.upper))
            return b;
    return analysis.broadband;
}

// The order matters: the columns can be measured only after the table is filled, and the
// assessment comes last, when the band chooser holds its new entries.
void ImpulsePanel::updateValues()
{
    updateBandTable();
    valuesTable_->resizeColumnsToContents();
    int w = valuesTable_->verticalHeader()->sizeHint().width();
    for (int c = 0; c < valuesTable_->columnCount(); ++c)
        w += valuesTable_->columnWidth(c);
    // Room for the scroll bar is added whether or not it shows, plus the frame on both sides.
    w += valuesTable_->verticalScrollBar()->sizeHint().width() + 2 * valuesTable_->frameWidth() + 4;
    // The lower bound keeps an empty table from shrinking to almost nothing.
    valuesTable_->setMaximumWidth(std::max(200, w));
    updateAssessment();
}

void ImpulsePanel::updateBandTable()
{
    if (isAllMicsSelected()) {
        updateMicTable();
        return;
    }
    auto* title = findChild<QLabel*>(QStringLiteral("impTableTitle"));
    if (title)
        title->setText(tr("Values per band"));
    // Clearing and refilling the chooser would signal index changes for half-built lists. The
    // blocker holds until the function returns.
    const QSignalBlocker block(bandCombo_);
    // A chooser with one entry offers no real choice to keep, so -1 makes the code below select
    // "All frequencies".
    const int previous = bandCombo_->count() > 1 ? bandCombo_->currentIndex() : -1;
    bandCombo_->clear();
    valuesTable_->clear();
    valuesTable_->setRowCount(0);
    valuesTable_->setColumnCount(0);
    const int i = resultCombo_->currentIndex();
    if (i < 0 || i >= int(results_.size())) {
        bandCombo_->addItem(tr("All frequencies"));
        theme::fitComboWidth(bandCombo_);
        return;
    }
    const Result& r = results_[std::size_t(i)];
    if (title && r.audioLost())
        title->setText(tr("Values per band: audio was lost, not reliable"));
    const bool own = bandFraction() == 0;
    std::vector<const zv::analysis::BandDecay*> columns;
    QStringList labels;
    // The columns point into the result held in results_, which must not change while the table is
    // being filled.
    for (const auto& b : r.analysis.bands) {
        columns.push_back(&b);
        labels << bandLabel(b, own);
    }
    // Broadband goes last, so that column c is band c for all the others.
    columns.push_back(&r.analysis.broadband);
    labels << tr("All");
    // All labels but the last: three bands make four columns, and the chooser takes the first
    // three before its own longer entry for the whole range.
    for (int c = 0; c + 1 < labels.size(); ++c)
        bandCombo_->addItem(labels[c]);
    bandCombo_->addItem(tr("All frequencies"));
    // The choice is kept by position, not by frequency. A position past the end of the new list
    // falls back to the last entry, "All frequencies".
    bandCombo_->setCurrentIndex(previous >= 0 && previous < bandCombo_->count() ? previous : bandCombo_->count() - 1);
    theme::fitComboWidth(bandCombo_);

    valuesTable_->setColumnCount(int(labels.size()));
    valuesTable_->setRowCount(kValueRows);
    valuesTable_->setHorizontalHeaderLabels(labels);
    QStringList rows;
    for (int row = 0; row < kValueRows; ++row)
        rows << rowLabel(row);
    valuesTable_->setVerticalHeaderLabels(rows);
    for (int c = 0; c < int(columns.size()); ++c) {
        for (int row = 0; row < kValueRows; ++row) {
            auto* item = new QTableWidgetItem(cellText(*columns[std::size_t(c)], row, r.audioLost()));
            item->setTextAlignment(Qt::AlignCenter);
            // The table takes ownership of the item.
            valuesTable_->setItem(row, c, item);
        }
    }
}

void ImpulsePanel::updateMicTable()
{
    if (auto* title = findChild<QLabel*>(QStringLiteral("impTableTitle")))
        title->setText(tr("Values per mic"));
    // Without results there is no first one to take the bands from.
    if (results_.empty())
        return;
    const Result& first = results_.front();
    {
        // The chooser must be refilled and its index settled before the columns are picked,
        // because chosenBand reads that index.
        const QSignalBlocker block(bandCombo_);
        const int previous = bandCombo_->count() > 1 ? bandCombo_->currentIndex() : -1;
        bandCombo_->clear();
        const bool own = bandFraction() == 0;
        for (const auto& b : first.analysis.bands)
            bandCombo_->addItem(bandLabel(b, own));
        bandCombo_->addItem(tr("All frequencies"));
        bandCombo_->setCurrentIndex(previous >= 0 && previous < bandCombo_->count() ? previous
                                                                                    : bandCombo_->count() - 1);
        theme::fitComboWidth(bandCombo_);
    }
    QStringList labels;
    std::vector<const zv::analysis::BandDecay*> columns;
    std::vector<bool> lost;
    for (const Result& r : results_) {
        labels << (r.audioLost() ? tr("%1 (audio lost)").arg(r.name) : r.name);
        // One band per result, so columns, lost and results_ share the same index in the loops
        // below.
        columns.push_back(&chosenBand(r));
        lost.push_back(r.audioLost());
    }
    labels << tr("Average");
    valuesTable_->clear();
    valuesTable_->setColumnCount(int(labels.size()));
    valuesTable_->setRowCount(kValueRows);
    valuesTable_->setHorizontalHeaderLabels(labels);
    QStringList rows;
    for (int row = 0; row < kValueRows; ++row)
        rows << rowLabel(row);
    valuesTable_->setVerticalHeaderLabels(rows);
    QFont bold = valuesTable_->font();
    bold.setWeight(QFont::Bold);
    for (int row = 0; row < kValueRows; ++row) {
        for (std::size_t c = 0; c < results_.size(); ++c) {
            auto* item = new QTableWidgetItem(cellText(*columns[c], row, lost[c]));
            item->setTextAlignment(Qt::AlignCenter);
            item->setForeground(results_[c].color);
            valuesTable_->setItem(row, int(c), item);
        }
        auto* average = new QTableWidgetItem(averageText(columns, row, lost));
        average->setTextAlignment(Qt::AlignCenter);
        average->setFont(bold);
        // The average sits one past the last result's column.
        valuesTable_->setItem(row, int(results_.size()), average);
    }
}

// Turns the chooser's index into a band of r. For all mics results_ must not be empty, since the
// first result is the reference.
const zv::analysis::BandDecay& ImpulsePanel::chosenBand(const Result& r) const
{
    const int k = bandCombo_->currentIndex();
    if (isAllMicsSelected()) {
        // The chooser lists the first result's bands; the others are matched by their edges.
        const auto& reference = results_.front().analysis.bands;
        // "All frequencies" has the index just after the last band, so it fails this test and
        // gives the broadband values, as does -1 for no choice.
        if (k < 0 || k >= int(reference.size()))
            return r.analysis.broadband;
        return matchingBand(r.analysis, reference[std::size_t(k)]);
    }
    if (k >= 0 && k < int(r.analysis.bands.size()))
        return r.analysis.bands[std::size_t(k)];
    return r.analysis.broadband;
}

} // namespace zv::app
