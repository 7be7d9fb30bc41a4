// Editing the meter list: the meter dialog, the tile menu and the tiles'
// quick buttons. Every change is stored at once and rebuilds the tiles.

#include "app/soundlevel/spl_panel.h"

#include "app/graphs/help_button.h"
#include "app/shell/theme.h"
#include "app/soundlevel/meter_tile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv::app {

namespace {

// Selects the entry that carries this value, not the one at this position. An unknown value falls
// back to the first entry, so accepting the dialog then stores that first entry instead of the old
// value.
void choose(QComboBox* combo, int value)
{
    const int i = combo->findData(value);
    combo->setCurrentIndex(i >= 0 ? i : 0);
}

} // namespace

// Pairs each input's own number with its name. A meter stores that number, not a position in this
// list.
QList<SplPanel::MeterInputChoice> SplPanel::meterChoices() const
{
    QList<MeterInputChoice> choices;
    for (const MeterInput& m : meterInputs)
        choices.append({m.info.input, m.info.name});
    return choices;
}

// Call this after every change to the meter list. Menu and button handlers use a tile's position
// as the index into meters, so the tiles have to be rebuilt before the next click is handled.
void SplPanel::metersChanged()
{
    saveMeters();
    rebuildTiles();
    refresh();
}

void SplPanel::addMeter()
{
    Meter m;
    // With no inputs known the new meter starts on input 0, and editMeter adds an entry for it.
    // The meter joins the list only once the dialog is accepted.
    m.input = meterInputs.isEmpty() ? 0 : meterInputs.first().info.input;
    m.query = {zv::analysis::Leq, zv::analysis::A, 0};
    if (editMeter(this, meterChoices(), &m, true)) {
        meters.append(m);
        metersChanged();
    }
}

// Runs the dialog modally on the caller's meter. *meter is written only on accept, so after a
// false return it is unchanged. Nothing is stored here: the caller puts the result into the list
// and calls metersChanged.
bool SplPanel::editMeter(SplPanel* parent, const QList<MeterInputChoice>& choices, Meter* meter, bool isNew)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("meterDialog"));
    dialog.setWindowTitle(isNew ? tr("Add a meter") : tr("Change the meter"));
    auto* v = new QVBoxLayout(&dialog);
    v->setContentsMargins(20, 18, 20, 16);
    v->setSpacing(12);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    v->addLayout(grid);

    int row = 0;
    // row is captured by reference and moves on with each call. After the four rows below it is 4,
    // which is where the "Show large" line goes.
    auto addRow = [&](const QString& text, int help, QWidget* field) {
        auto* label = new QLabel(text, &dialog);
        grid->addWidget(helpRow(&dialog, label, new HelpButton(help, &dialog)), row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    };

    auto* input = new QComboBox(&dialog);
    input->setObjectName(QStringLiteral("input"));
    for (const MeterInputChoice& c : choices)
        input->addItem(c.name, c.input);
    // A meter may name an input that is not among the choices. Without its own entry, choose would
    // pick the first input and accepting would move the meter there. The label counts from 1: a
    // stored input 2 reads "Input 3".
    if (input->findData(meter->input) < 0)
        input->addItem(tr("Input %1").arg(meter->input + 1), meter->input);
    choose(input, meter->input);
    addRow(tr("Input"), 66, input);

    auto* reading = new QComboBox(&dialog);
    reading->setObjectName(QStringLiteral("reading"));
    reading->addItem(tr("Fast (the usual reading)"), zv::analysis::Fast);
    reading->addItem(tr("Slow (calmer)"), zv::analysis::Slow);
    reading->addItem(tr("Leq (equivalent level)"), zv::analysis::Leq);
    reading->addItem(tr("Maximum (Fast)"), zv::analysis::Max);
    reading->addItem(tr("Minimum (Fast)"), zv::analysis::Min);
    reading->addItem(tr("Peak (highest)"), zv::analysis::Peak);
    choose(reading, meter->query.quantity);
    addRow(tr("Reading"), 32, reading);

    auto* weighting = new QComboBox(&dialog);
    weighting->setObjectName(QStringLiteral("weighting"));
    weighting->addItem(tr("A (as the ear hears; the usual one)"), zv::analysis::A);
    weighting->addItem(tr("C (keeps the low frequencies)"), zv::analysis::C);
    weighting->addItem(tr("Z (no weighting)"), zv::analysis::Z);
    choose(weighting, meter->query.weighting);
    addRow(tr("Weighting"), 67, weighting);

    auto* window = new QComboBox(&dialog);
    window->setObjectName(QStringLiteral("window"));
    for (int s : {0, 1, 10, 60, 300, 600, 900, 1800, 3600})
        window->addItem(leqWindowText(s), s);
    // A stored window not in the list stays what it is when the dialog is accepted.
    if (window->findData(meter->query.leqSeconds) < 0 && meter->query.leqSeconds > 0)
        window->addItem(leqWindowText(meter->query.leqSeconds), meter->query.leqSeconds);
    // A negative window gets no entry of its own above, so it falls back to the first one, 0.
    choose(window, meter->query.leqSeconds);
    addRow(tr("Leq time"), 68, window);

    auto* largeRow = new QHBoxLayout;
    largeRow->setSpacing(6);
    auto* large = new QCheckBox(tr("Show large"), &dialog);
    large->setObjectName(QStringLiteral("large"));
    large->setChecked(meter->large);
    largeRow->addWidget(large);
    largeRow->addWidget(new HelpButton(69, &dialog));
    largeRow->addStretch(1);
    grid->addLayout(largeRow, row, 1);

    auto* preview = new QLabel(&dialog);
    preview->setObjectName(QStringLiteral("preview"));
    preview->setTextFormat(Qt::RichText);
    v->addWidget(preview);
    for (QComboBox* c : {input, reading, weighting, window})
        theme::fitComboWidth(c);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(tr("Cancel"), &dialog);
    theme::setSecondaryRole(cancel);
    auto* ok = new QPushButton(isNew ? tr("Add") : tr("Change"), &dialog);
    ok->setObjectName(QStringLiteral("accept"));
    theme::setSecondaryRole(ok);
    ok->setProperty("accent", true);
    ok->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    v->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);

    auto read = [=] {
        Meter m;
        m.input = input->currentData().toInt();
        m.query.quantity = reading->currentData().toInt();
        m.query.weighting = weighting->currentData().toInt();
        // Only Leq has a window. With Fast chosen and 60 still selected in the disabled box, the
        // meter gets 0. The box itself keeps 60, so going back to Leq before accepting brings it
        // back.
        m.query.leqSeconds = m.query.quantity == zv::analysis::Leq ? window->currentData().toInt() : 0;
        m.large = large->isChecked();
        return m;
    };
    // The lambdas copy the widget pointers, so the connections below can hold their own copies of
    // them. The description is escaped because the label shows rich text.
    auto update = [=] {
        const Meter m = read();
        window->setEnabled(m.query.quantity == zv::analysis::Leq);
        preview->setText(QStringLiteral("%1&nbsp;&nbsp;&nbsp;%2")
                             .arg(meterSymbolHtml(m.query, preview->font().pointSizeF() * 1.5, QColor()),
                                  meterDescription(m.query).toHtmlEscaped()));
    };
    // The boxes got their values before anything was connected, so the first state is set by hand.
    // The input box is not connected below, as the preview shows only the query.
    update();
    for (QComboBox* c : {reading, weighting, window})
        QObject::connect(c, &QComboBox::currentIndexChanged, &dialog, update);

    if (dialog.exec() != QDialog::Accepted)
        return false;
    *meter = read();
    return true;
}

void SplPanel::showTileMenu(int k)
{
    // k indexes both lists, so it is checked against both.
    if (k < 0 || k >= meters.size() || k >= tiles.size())
        return;
    QMenu menu(this);
    QAction* change = menu.addAction(tr("Change…"));
    QAction* earlier = menu.addAction(tr("Move earlier"));
    earlier->setEnabled(k > 0);
    QAction* later = menu.addAction(tr("Move later"));
    later->setEnabled(k + 1 < meters.size());
    QAction* large = menu.addAction(tr("Show large"));
    large->setCheckable(true);
    large->setChecked(meters[k].large);
    menu.addSeparator();
    QAction* remove = menu.addAction(tr("Remove"));
    QPushButton* edit = tiles[k]->editButton;
    QAction* chosen = menu.exec(edit->mapToGlobal(QPoint(0, edit->height())));
    // exec returns null when the menu is dismissed. That matches none of the actions, and nothing
    // is stored.
    if (chosen == change) {
        Meter m = meters[k];
        if (editMeter(this, meterChoices(), &m, false)) {
            meters[k] = m;
            metersChanged();
        }
    } else if (chosen == earlier) {
        moveMeter(k, -1);
    } else if (chosen == later) {
        moveMeter(k, +1);
    } else if (chosen == large) {
        // Choosing a checkable action has already toggled it, so isChecked is the new state.
        meters[k].large = large->isChecked();
        metersChanged();
    } else if (chosen == remove) {
        removeMeter(k);
    }
}

void SplPanel::removeMeter(int k)
{
    if (k < 0 || k >= meters.size())
        return;
    // Closing the question without an answer counts as No.
    if (QMessageBox::question(this, tr("Remove meter"), tr("Remove this meter?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    meters.removeAt(k);
    metersChanged();
}

void SplPanel::moveMeter(int k, int d)
{
    // d is an offset from k. Moving the first meter earlier gives 0 - 1 = -1, and the call ends
    // without storing or rebuilding.
    if (k < 0 || k >= meters.size() || k + d < 0 || k + d >= meters.size())
        return;
    meters.swapItemsAt(k, k + d);
    metersChanged();
}

void SplPanel::setTileQuantity(MeterTile* tile, int q)
{
    // indexOf gives -1 for a tile that is not in the list, which the check below turns away.
    const int k = int(tiles.indexOf(tile));
    if (k < 0 || k >= meters.size())
        return;
    Meter& m = meters[k];
    // A window survives only from Leq to Leq. Pressing Leq on a Leq meter with 60 s keeps 60,
    // while Leq to Fast and back ends at 0. Clearing it before the change also keeps a leftover
    // window on a Fast meter from coming into use with Leq.
    if (m.query.quantity != zv::analysis::Leq)
        m.query.leqSeconds = 0;
    m.query.quantity = q;
    if (q != zv::analysis::Leq)
        m.query.leqSeconds = 0;
    metersChanged();
}

void SplPanel::setTileWeighting(MeterTile* tile, int w)
{
    const int k = int(tiles.indexOf(tile));
    if (k < 0 || k >= meters.size())
        return;
    // The quantity and the Leq window stay as they are, since the weighting is independent of
    // both.
    meters[k].query.weighting = w;
    metersChanged();
}

} // namespace zv::app
