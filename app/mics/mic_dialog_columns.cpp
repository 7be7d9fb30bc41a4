// The column dialog "Calibration file": which column holds what, and the sign.
#include "app/mics/mic_dialog.h"

#include "app/shell/theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace zv::app {

namespace {

// The labels are marked for the catalogue where they are listed.
QString trMic(const char* text)
{
    // The context has to be the same one the labels were marked under with QT_TRANSLATE_NOOP;
    // under another context the lookup finds nothing and the English source text is shown.
    return QCoreApplication::translate("zv::app::MicDialog", text);
}

} // namespace

// Each entry carries its zero-based column as item data while its text counts from one, so "Column
// 1" holds 0. "None" holds -1 and moves the other entries down by one row, which is why callers
// must read currentData() and not the row index.
QComboBox* columnCombo(QWidget* parent, const CalibrationTable& table, bool withNone)
{
    auto* combo = new QComboBox(parent);
    if (withNone)
        combo->addItem(QCoreApplication::translate("zv::app::MicDialog", "None"), -1);
    for (int c = 0; c < table.columnCount; ++c)
        combo->addItem(QCoreApplication::translate("zv::app::MicDialog", "Column %1").arg(c + 1), c);
    theme::fitComboWidth(combo);
    return combo;
}

// Builds the dialog on the stack and runs it to the end here. The chosen points live in a local
// until the dialog is accepted, so after a cancel neither output has been written.
bool chooseCalibrationColumns(QWidget* parent, const QString& path, const CalibrationTable& table,
                              std::vector<dsp::MicCorrection::Point>* points, double* sensitivityMvPerPa)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("calibrationColumns"));
    dialog.setWindowTitle(QCoreApplication::translate("zv::app::MicDialog", "Calibration file"));
    auto* outer = new QVBoxLayout(&dialog);
    outer->setContentsMargins(18, 16, 18, 16);
    outer->setSpacing(10);

    auto* summary = new QLabel(&dialog);
    summary->setObjectName(QStringLiteral("summary"));
    summary->setWordWrap(true);
    summary->setTextFormat(Qt::PlainText); // holds the file's name
    outer->addWidget(summary);

    auto* choices = new QHBoxLayout;
    choices->setSpacing(10);
    QComboBox* frequency = columnCombo(&dialog, table, false);
    QComboBox* db = columnCombo(&dialog, table, false);
    QComboBox* phase = columnCombo(&dialog, table, true);
    frequency->setObjectName(QStringLiteral("frequencyColumn"));
    db->setObjectName(QStringLiteral("dbColumn"));
    phase->setObjectName(QStringLiteral("phaseColumn"));
    // findData() gives -1 when the table names a column the box does not have; the first entry is
    // taken then. In the phase box that entry is "None", in the other two it is column 0.
    const auto select = [](QComboBox* combo, int column) {
        const int at = combo->findData(column);
        combo->setCurrentIndex(at >= 0 ? at : 0);
    };
    // The preselection happens before the signals are connected, so the preview is not rebuilt for
    // each box.
    select(frequency, table.frequencyColumn);
    select(db, table.dbColumn);
    select(phase, table.phaseColumn);
    const std::pair<const char*, QComboBox*> pairs[3] = {
        {QT_TRANSLATE_NOOP("zv::app::MicDialog", "Frequency"), frequency},
        {QT_TRANSLATE_NOOP("zv::app::MicDialog", "Response (dB)"), db},
        {QT_TRANSLATE_NOOP("zv::app::MicDialog", "Phase"), phase}};
    for (const auto& [label, combo] : pairs) {
        choices->addWidget(new QLabel(trMic(label), &dialog));
        choices->addWidget(combo);
        choices->addSpacing(8);
    }
    auto* reverse = new QCheckBox(QCoreApplication::translate("zv::app::MicDialog", "Values are corrections to add (reverse the sign)"), &dialog);
    reverse->setObjectName(QStringLiteral("reverseSign"));
    choices->addWidget(reverse);
    choices->addStretch(1);
    outer->addLayout(choices);

    auto* graph = new SpectrumView(&dialog);
    graph->setObjectName(QStringLiteral("preview"));
    graph->setUnit(QStringLiteral("dB"));
    graph->setLevelRange(-20, 20);
    graph->setLevelStep(10);
    graph->setFrequencyRange(10, 24000);
    graph->setMinimumSize(760, 340);
    outer->addWidget(graph, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QCoreApplication::translate("zv::app::MicDialog", "Cancel"), &dialog);
    theme::setSecondaryRole(cancel);
    // Without auto-default on either button, Enter does not press one by accident.
    cancel->setAutoDefault(false);
    auto* use = new QPushButton(QCoreApplication::translate("zv::app::MicDialog", "Use this file"), &dialog);
    use->setObjectName(QStringLiteral("useFile"));
    use->setProperty("accent", true);
    theme::setSecondaryRole(use);
    use->setAutoDefault(false);
    buttons->addWidget(cancel);
    buttons->addWidget(use);
    outer->addLayout(buttons);

    std::vector<dsp::MicCorrection::Point> current;
    const QString fileName = QFileInfo(path).fileName();
    // Captures the locals by reference, which holds because they live until exec() has returned.
    // It runs on every change and redoes the points, the graph, the summary and the state of the
    // accept button together.
    const auto update = [&] {
        // The points are taken afresh from the table each time, so switching the sign on and off
        // again gives the original values instead of piling up negations.
        current = table.points(frequency->currentData().toInt(), db->currentData().toInt(), phase->currentData().toInt());
        if (reverse->isChecked()) {
            for (auto& p : current) {
                // A correction is the opposite of the response: a file that says to add 3 dB
                // describes a microphone reading 3 dB low, so +3 becomes -3.
                p.gainDb = -p.gainDb;
                // A phase that is not finite is no value to reverse and stays as it is.
                if (std::isfinite(p.phaseDeg))
                    p.phaseDeg = -p.phaseDeg;
            }
        }
        graph->setTraces({pointsTrace(current)});
        const QString first = current.empty() ? QString() : MicDialog::formatValue(current.front().frequency, 1);
        const QString last = current.empty() ? QString() : MicDialog::formatValue(current.back().frequency, 1);
        // The four texts go into one arg() call, which replaces all places in a single pass. With
        // chained calls a file name containing "%2" would be filled in as well.
        QString text = QCoreApplication::translate("zv::app::MicDialog", "%1: %2 points from %3 Hz to %4 Hz.")
                           .arg(fileName, QString::number(current.size()), first, last);
        // The sensitivity belongs to the file as a whole and does not depend on the chosen columns
        // or the sign box. It is shown only when the file gave one.
        if (std::isfinite(table.sensitivityMvPerPa))
            text += QLatin1Char(' ') + QCoreApplication::translate("zv::app::MicDialog", "Sensitivity in the file: %1 mV/Pa.")
                                           .arg(MicDialog::formatValue(table.sensitivityMvPerPa, 3));
        text += QLatin1Char(' ') +
                QCoreApplication::translate("zv::app::MicDialog", "Check that the curve looks like the microphone's response (usually flat in the middle, falling at "
                      "the ends).");
        summary->setText(text);
        // A curve needs two points at least; a choice of columns that yields fewer cannot be
        // accepted with the button.
        use->setEnabled(current.size() >= 2);
    };
    for (QComboBox* c : {frequency, db, phase})
        QObject::connect(c, &QComboBox::currentIndexChanged, &dialog, update);
    QObject::connect(reverse, &QCheckBox::toggled, &dialog, update);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(use, &QPushButton::clicked, &dialog, &QDialog::accept);
    // Nothing has fired yet, so the first run is made by hand; without it the graph and summary
    // would start empty.
    update();

    if (dialog.exec() != QDialog::Accepted)
        return false;
    *points = current;
    *sensitivityMvPerPa = table.sensitivityMvPerPa;
    return true;
}

} // namespace zv::app
