#include "app/spectrum/traces_panel.h"

#include "app/graphs/color_button.h"
#include "app/graphs/flow_layout.h"
#include "app/graphs/help_button.h"
#include "app/shell/audio_loss_json.h"
#include "app/shell/theme.h"
#include "app/spectrum/trace_library.h"
#include "app/spectrum/trace_tools.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zv::app {

namespace {

const QString kFolderKey = QStringLiteral("traces/folder");

QString lastFolder()
{
    return QSettings()
        .value(kFolderKey, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .toString();
}

void rememberFolder(const QString& file)
{
    QSettings().setValue(kFolderKey, QFileInfo(file).absolutePath());
}

const StoredTrace* findTrace(const QList<StoredTrace>& traces, const QString& id)
{
    for (const StoredTrace& t : traces)
        if (t.id == id)
            return &t;
    return nullptr;
}

QString traceIdOf(const QWidget* row)
{
    return row->property("traceId").toString();
}

QString rowTip(const StoredTrace& trace)
{
    QStringList tip;
    tip << trace.measured.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!trace.mic.isEmpty())
        tip << trace.mic;
    tip << TracesPanel::tr("delay %1 ms").arg(QLocale().toString(trace.delayMs, 'f', 2));
    const QString lost = audioLossText(trace.audioLost);
    if (!lost.isEmpty())
        tip << lost;
    return tip.join(QStringLiteral("  ·  "));
}

} // namespace

TracesPanel::TracesPanel(TraceLibrary* lib, QWidget* parent)
    : QWidget(parent)
    , library(lib)
{
    chooseOpenFile = [](QWidget* p, const QString& title, const QString& dir, const QString& filter, QString*) {
        return QFileDialog::getOpenFileName(p, title, dir, filter);
    };
    chooseSaveFile = [](QWidget* p, const QString& title, const QString& path, const QString& filter,
                        QString* selected) { return QFileDialog::getSaveFileName(p, title, path, filter, selected); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    importButton = new QPushButton(this);
    theme::setSecondaryRole(importButton);
    auto* importRow = new QHBoxLayout;
    importRow->setSpacing(6);
    importRow->addWidget(importButton);
    importRow->addWidget(new HelpButton(63, this), 0, Qt::AlignVCenter);
    importRow->addStretch();
    layout->addLayout(importRow);

    combineButton = new QPushButton(this);
    theme::setSecondaryRole(combineButton);
    auto* combineRow = new QHBoxLayout;
    combineRow->setSpacing(6);
    combineRow->addWidget(combineButton);
    combineRow->addWidget(new HelpButton(64, this), 0, Qt::AlignVCenter);
    combineRow->addStretch();
    layout->addLayout(combineRow);

    rowsBox = new QVBoxLayout;
    rowsBox->setSpacing(6);
    layout->addLayout(rowsBox);

    emptyLabel = new QLabel(this);
    emptyLabel->setWordWrap(true);
    theme::setCaption(emptyLabel);
    layout->addWidget(emptyLabel);
    layout->addStretch(1);

    connect(importButton, &QPushButton::clicked, this, &TracesPanel::importTrace);
    connect(combineButton, &QPushButton::clicked, this, &TracesPanel::combineTraces);
    // Never inside the library's signal: an edit of a row leads there.
    connect(library, &TraceLibrary::changed, this, &TracesPanel::queueRebuild);
    // The library has put the trace back as its file holds it already.
    connect(library, &TraceLibrary::saveFailed, this, [this](const QString&, const QString& reason) {
        warnIfFailed(false, tr("Stored traces"), tr("The change could not be saved: %1"), reason);
    });
    syncRows();
}

void TracesPanel::warnIfFailed(bool ok, const QString& title, const QString& text, const QString& error)
{
    if (ok)
        return;
    QMessageBox::warning(this, title, text.arg(error));
    // The rows show the library as it is, not the refused edit.
    queueRebuild();
}

void TracesPanel::queueRebuild()
{
    if (rebuildQueued)
        return;
    rebuildQueued = true;
    QTimer::singleShot(0, this, [this] {
        rebuildQueued = false;
        // A colour menu or a dialog runs its own event loop, maybe on behalf of
        // a row: rebuild once it has closed.
        if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) {
            rebuildQueued = true;
            QTimer::singleShot(50, this, [this] {
                rebuildQueued = false;
                queueRebuild();
            });
            return;
        }
        syncRows();
    });
}

void TracesPanel::rebuildRows()
{
    // A name being typed survives the rebuild in the row of the same id, and so does the focus.
    QString editedId, editedText, focusId;
    int editedCursor = 0;
    for (QWidget* row : rows) {
        auto* edit = row->findChild<QLineEdit*>();
        if (!edit)
            continue;
        if (edit->hasFocus())
            focusId = traceIdOf(row);
        if (edit->isModified()) {
            editedId = traceIdOf(row);
            editedText = edit->text();
            editedCursor = edit->cursorPosition();
        }
    }
    for (QWidget* row : rows) {
        // Losing the focus while it goes must not count as a finished edit.
        for (QLineEdit* edit : row->findChildren<QLineEdit*>())
            edit->blockSignals(true);
        delete row;
    }
    rows.clear();

    const QList<StoredTrace>& traces = library->traces();
    for (int i = traces.size() - 1; i >= 0; --i) {
        QWidget* row = makeRow(i);
        rowsBox->addWidget(row);
        rows.append(row);
        auto* edit = row->findChild<QLineEdit*>();
        if (!editedId.isEmpty() && traces[i].id == editedId) {
            edit->setText(editedText);
            edit->setModified(true);
            edit->setCursorPosition(editedCursor);
        }
        if (!focusId.isEmpty() && traces[i].id == focusId)
            edit->setFocus();
    }
    updateTexts();
}

void TracesPanel::syncRows()
{
    const QList<StoredTrace>& traces = library->traces();
    QHash<QString, QWidget*> kept;
    for (QWidget* row : rows)
        kept.insert(traceIdOf(row), row);
    QList<QWidget*> next;
    next.reserve(traces.size());
    // Hundreds of new rows (a session opened) are made a few at a time, the
    // newest first, so the window answers meanwhile. Showing a row costs more
    // the more rows there are (Qt's own work), so a turn takes as many as the
    // last rows' cost fits into a few milliseconds.
    constexpr int rowsFirst = 8;
    constexpr int rowsAtLeast = 2;
    constexpr int rowsAtMost = 32;
    constexpr double turnBudgetMs = 6.0;
    const int rowsThisTurn =
        rowCostMs > 0 ? std::clamp(int(turnBudgetMs / rowCostMs), rowsAtLeast, rowsAtMost) : rowsFirst;
    QElapsedTimer clock;
    clock.start();
    int made = 0;
    bool more = false;
    for (qsizetype i = traces.size() - 1; i >= 0; --i) {
        if (QWidget* row = kept.take(traces[i].id)) {
            updateRow(row, traces[i]);
            next.append(row);
        } else if (made < rowsThisTurn) {
            next.append(makeRow(int(i)));
            ++made;
        } else {
            more = true;
        }
    }
    for (QWidget* row : std::as_const(kept)) {
        // Losing the focus while it goes must not count as a finished edit.
        for (QLineEdit* edit : row->findChildren<QLineEdit*>())
            edit->blockSignals(true);
        delete row;
    }
    // Rows that moved (or came) take their places; the rest stay where they are.
    for (int i = 0; i < next.size(); ++i) {
        if (rowsBox->indexOf(next[i]) == i)
            continue;
        rowsBox->removeWidget(next[i]);
        rowsBox->insertWidget(i, next[i]);
    }
    rows = next;
    // Shown here rather than by the layout's queued call, so their cost
    // counts in this turn's. Qt lays the panel out at each row it shows (all
    // rows, hundreds): the layout is held off meanwhile and lays them out
    // once, in the layout pass the shows ask for.
    if (isVisible()) {
        layout()->setEnabled(false);
        for (QWidget* row : std::as_const(rows))
            if (!row->isVisible())
                row->show();
        layout()->setEnabled(true);
        layout()->invalidate();
    }
    if (made > 0)
        rowCostMs = double(clock.nsecsElapsed()) / 1e6 / made;
    updateTexts();
    if (more)
        queueMoreRows();
}

void TracesPanel::queueMoreRows()
{
    if (rebuildQueued)
        return;
    // A timer rather than a posted call: a posted call would run in the same
    // turn as the rows just made, their paint and the next batch.
    rebuildQueued = true;
    QTimer::singleShot(1, this, [this] {
        rebuildQueued = false;
        queueRebuild();
    });
}

void TracesPanel::updateRow(QWidget* row, const StoredTrace& trace)
{
    if (auto* color = row->findChild<ColorButton*>())
        color->setColor(trace.color);
    // A name being typed stays as it is.
    auto* edit = row->findChild<QLineEdit*>();
    if (edit && !edit->isModified() && edit->text() != trace.name) {
        edit->setText(trace.name);
        edit->setCursorPosition(0);
    }
    if (auto* show = row->findChild<QPushButton*>(QStringLiteral("traceShow"))) {
        const QSignalBlocker quiet(show);
        show->setChecked(trace.visible);
    }
    setRowTip(row, trace);
}

void TracesPanel::setRowTip(QWidget* row, const StoredTrace& trace)
{
    // The tip tells the measurement only, which moves with the trace's data
    // stamp: made again for hundreds of rows on every click, its local time
    // alone asked the system for the time zone each time.
    const quint64 stamp = library->dataStamp(trace.id);
    if (stamp != 0 && row->property("tipStamp").toULongLong() == stamp)
        return;
    row->setToolTip(rowTip(trace));
    row->setProperty("tipStamp", stamp);
}

void TracesPanel::updateTexts()
{
    const QList<StoredTrace>& traces = library->traces();
    emptyLabel->setText(tr("No traces yet. Press \"＋ Capture\" to keep the current result for comparison."));
    emptyLabel->setVisible(rows.isEmpty());
    importButton->setText(tr("Import…"));
    combineButton->setText(tr("Average / difference…"));
    combineButton->setEnabled(!traces.isEmpty());
}

QWidget* TracesPanel::makeRow(int index)
{
    const StoredTrace& trace = library->traces()[index];
    const QString id = trace.id;

    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("traceRow"));
    row->setProperty("traceId", id);
    row->setAttribute(Qt::WA_StyledBackground, true);
    row->setStyleSheet(QStringLiteral("#traceRow { background: %1; border-radius: 12px; }")
                           .arg(QString::fromLatin1(theme::color::field)));
    auto* box = new QVBoxLayout(row);
    box->setContentsMargins(10, 6, 8, 8);
    box->setSpacing(4);

    auto* first = new QHBoxLayout;
    first->setSpacing(6);
    auto* color = new ColorButton(trace.color, false, false, row);
    auto* edit = new QLineEdit(trace.name, row);
    edit->setProperty("flat", true);
    edit->setToolTip(tr("Click to rename."));
    edit->setCursorPosition(0);
    first->addWidget(color);
    first->addWidget(edit, 1);
    box->addLayout(first);

    // A trace whose average spanned lost audio says so on its card, not only in a tip.
    const QString lost = audioLossText(trace.audioLost);
    if (!lost.isEmpty()) {
        auto* note = new QLabel(QStringLiteral("⚠ ") + lost, row);
        note->setObjectName(QStringLiteral("traceLossNote"));
        note->setWordWrap(true);
        note->setTextFormat(Qt::PlainText);
        note->setStyleSheet(QStringLiteral("color: %1;").arg(QString::fromLatin1(theme::color::stop)));
        box->addWidget(note);
    }

    // The buttons wrap in a narrow side column rather than running out of the card.
    auto* actions = new QWidget(row);
    auto* second = new FlowLayout(actions, 6, 4);
    auto* show = new QPushButton(tr("Show"), row);
    show->setObjectName(QStringLiteral("traceShow"));
    auto* exportButton = new QPushButton(tr("Export…"), row);
    auto* deleteButton = new QPushButton(tr("Delete"), row);
    // Small buttons, so the row fits the side column in one line where it can.
    for (QPushButton* b : {show, exportButton, deleteButton})
        b->setProperty("compact", true);
    theme::setPillRole(show);
    show->setChecked(trace.visible);
    theme::setSecondaryRole(exportButton);
    theme::setSecondaryRole(deleteButton);
    second->addWidget(show);
    second->addWidget(exportButton);
    second->addWidget(deleteButton);
    second->addWidget(new HelpButton(62, row));
    box->addWidget(actions);

    setRowTip(row, trace);

    // A refused write comes back from the library later (saveFailed).
    connect(color, &ColorButton::colorChosen, this,
            [this, id](QColor c) { QTimer::singleShot(0, this, [this, id, c] { library->setColor(id, c); }); });
    connect(edit, &QLineEdit::editingFinished, this, [this, id, edit] {
        const QString text = edit->text();
        edit->setModified(false);
        QTimer::singleShot(0, this, [this, id, text] { library->rename(id, text); });
    });
    connect(show, &QPushButton::toggled, this,
            [this, id](bool on) { QTimer::singleShot(0, this, [this, id, on] { library->setVisible(id, on); }); });
    connect(exportButton, &QPushButton::clicked, this, [this, id] { exportTrace(id); });
    connect(deleteButton, &QPushButton::clicked, this, [this, id] {
        // The name as it is now: the row outlives renames.
        const StoredTrace* now = findTrace(library->traces(), id);
        if (!now)
            return;
        const QString name = now->name;
        if (QMessageBox::question(this, tr("Delete trace"), tr("Delete \"%1\"?").arg(name),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton) != QMessageBox::Yes)
            return;
        QString error;
        warnIfFailed(library->remove(id, &error), tr("Delete trace"), tr("The trace could not be deleted: %1"),
                     error);
    });
    return row;
}

void TracesPanel::importTrace()
{
    const QString path = chooseOpenFile(this, tr("Import a trace"), lastFolder(),
                                        tr("Text and CSV files (*.txt *.csv *.frd *.dat);;All files (*)"), nullptr);
    if (path.isEmpty())
        return;
    rememberFolder(path);
    StoredTrace trace;
    QString message;
    if (!tracetools::importTrace(path, &trace, &message)) {
        QMessageBox::warning(this, tr("Import a trace"), tr("The file could not be read: %1").arg(message));
        return;
    }
    trace.color = library->nextColor();
    QString error;
    warnIfFailed(library->add(trace, &error), tr("Import a trace"), tr("The trace could not be stored: %1"), error);
}

void TracesPanel::exportTrace(const QString& id)
{
    const StoredTrace* found = findTrace(library->traces(), id);
    if (!found)
        return;
    const StoredTrace trace = *found; // the dialog may outlive a library change
    QString base = trace.name;
    for (QChar c : QStringLiteral("\\/:*?\"<>|"))
        base.replace(c, QLatin1Char('_'));
    const QString csvFilter = tr("CSV (*.csv)");
    const QString textFilter = tr("Text (*.txt)");
    QString selected = csvFilter;
    const QString path = chooseSaveFile(this, tr("Export the trace"),
                                        QDir(lastFolder()).filePath(base + QStringLiteral(".csv")),
                                        csvFilter + QStringLiteral(";;") + textFilter, &selected);
    if (path.isEmpty())
        return;
    rememberFolder(path);
    const bool csv = selected == csvFilter && !path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive);
    QString message;
    if (!tracetools::exportTrace(path, trace, csv, &message))
        QMessageBox::warning(this, tr("Export the trace"), tr("The file could not be saved: %1").arg(message));
}

void TracesPanel::combineTraces()
{
    const QList<StoredTrace> traces = library->traces();
    if (traces.isEmpty())
        return;
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Average / difference"));
    auto* box = new QVBoxLayout(&dialog);
    box->setContentsMargins(18, 16, 18, 14);
    box->setSpacing(10);
    auto* averageButton = new QRadioButton(tr("Average of the ticked traces"), &dialog);
    averageButton->setChecked(true);
    box->addWidget(averageButton);
    auto* list = new QListWidget(&dialog);
    list->setMinimumHeight(140);
    for (const StoredTrace& t : traces) {
        auto* item = new QListWidgetItem(t.name, list);
        item->setData(Qt::UserRole, t.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(t.visible ? Qt::Checked : Qt::Unchecked);
    }
    box->addWidget(list);
    auto* differenceButton = new QRadioButton(tr("Difference of two traces"), &dialog);
    box->addWidget(differenceButton);
    auto* pair = new QWidget(&dialog);
    auto* pairBox = new QHBoxLayout(pair);
    pairBox->setContentsMargins(24, 0, 0, 0);
    auto* comboA = new QComboBox(pair);
    auto* comboB = new QComboBox(pair);
    for (const StoredTrace& t : traces) {
        comboA->addItem(t.name, t.id);
        comboB->addItem(t.name, t.id);
    }
    if (traces.size() >= 2)
        comboB->setCurrentIndex(1);
    pairBox->addWidget(comboA, 1);
    pairBox->addWidget(new QLabel(QStringLiteral("−"), pair));
    pairBox->addWidget(comboB, 1);
    box->addWidget(pair);
    auto* caption = new QLabel(tr("The result is added as a new trace. The difference shows how much the first trace "
                                  "is above the second (dB) at each frequency."),
                               &dialog);
    caption->setWordWrap(true);
    theme::setCaption(caption);
    box->addWidget(caption);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Add the trace"));
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    box->addWidget(buttons);
    list->setEnabled(true);
    pair->setEnabled(false);
    connect(averageButton, &QRadioButton::toggled, &dialog, [list, pair](bool on) {
        list->setEnabled(on);
        pair->setEnabled(!on);
    });
    dialog.resize(460, dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted)
        return;

    StoredTrace result;
    if (averageButton->isChecked()) {
        QList<StoredTrace> ticked;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                if (const StoredTrace* t = findTrace(traces, list->item(i)->data(Qt::UserRole).toString()))
                    ticked.append(*t);
        if (ticked.size() < 2) {
            QMessageBox::information(this, tr("Average / difference"), tr("Tick at least two traces."));
            return;
        }
        result = tracetools::average(ticked);
    } else {
        const QString a = comboA->currentData().toString(), b = comboB->currentData().toString();
        const StoredTrace* ta = findTrace(traces, a);
        const StoredTrace* tb = findTrace(traces, b);
        if (!ta || !tb || a == b) {
            QMessageBox::information(this, tr("Average / difference"), tr("Choose two different traces."));
            return;
        }
        result = tracetools::difference(*ta, *tb);
    }
    result.color = library->nextColor();
    QString error;
    warnIfFailed(library->add(result, &error), tr("Average / difference"), tr("The trace could not be stored: %1"),
                 error);
}

void TracesPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        rebuildRows();
    QWidget::changeEvent(event);
}

} // namespace zv::app
