/*
 * Lets the user browse the stored sound level logs, look at one as summary, graph and table,
 * delete it, or export it as CSV or PDF. Selecting a list row makes loadLog read the file and
 * compute its summaries in a worker thread, after which showSummary fills the right side from the
 * result. The graph and the row model only point at the dialog's one log member, so they are
 * detached before it is replaced or destroyed. Reading and exporting both go through runInWorker,
 * which keeps the dialog disabled but still painting until the work is done.
 */
#include "app/soundlevel/spl_log_dialog.h"

#include "app/graphs/help_button.h"
#include "app/shell/audio_loss_json.h"
#include "app/shell/theme.h"
#include "app/soundlevel/spl_log_csv.h"
#include "app/soundlevel/spl_log_graph.h"
#include "app/soundlevel/spl_log_report.h"
#include "app/soundlevel/spl_log_texts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <cmath>

namespace zv::app {

namespace {

QString utf8(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

// ---- LogRowModel ----

void LogRowModel::reset(const StoredSplLog* l, int w)
{
    // The model keeps the pointer without owning the log. Changing log or weighting inside the
    // reset pair makes the view drop its cached rows, columns and headers, so both are changed
    // only here.
    beginResetModel();
    log = l;
    weighting = w;
    endResetModel();
}

int LogRowModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !log)
        return 0;
    // Qt counts rows in int, so a larger log is cut at INT_MAX instead of wrapping to a negative
    // count.
    return int(std::min<std::size_t>(log->log.rows.size(), std::size_t(INT_MAX)));
}

int LogRowModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !log)
        return 0;
    // One time column, then five per channel: eq, max, min, peak and overload. Two channels give
    // 11 columns; data and headerData split the column number by the same scheme.
    return 1 + 5 * int(log->log.channels.size());
}

QVariant LogRowModel::data(const QModelIndex& index, int role) const
{
    if (!log || !index.isValid() || index.row() < 0 || std::size_t(index.row()) >= log->log.rows.size()
        || index.column() < 0 || index.column() >= columnCount())
        return {};
    if (role == Qt::TextAlignmentRole)
        return int((index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    const auto& row = log->log.rows[std::size_t(index.row())];
    // An interval during which input audio was lost is marked at its time.
    if (role == Qt::ToolTipRole && index.column() == 0)
        return row.lost.any() ? QVariant(audioLossText(row.lost)) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    if (index.column() == 0)
        return row.lost.any() ? formatLogTime(row.start, false) + QStringLiteral(" \u26a0") : formatLogTime(row.start, false);
    // Column 7, for example, gives (7 - 1) / 5 = 1 and (7 - 1) % 5 = 1: the second channel's
    // maximum.
    const std::size_t c = std::size_t(index.column() - 1) / 5;
    const int q = (index.column() - 1) % 5;
    // A row can hold values for fewer channels than the log lists; those cells stay empty.
    if (c >= row.values.size())
        return {};
    const auto& v = row.values[c];
    // The weighting is used directly as an array index (0 is Z, 1 is A, 2 is C), so it is held
    // within the three entries.
    const int w = std::clamp(weighting, 0, 2);
    const double off = channelOffset(*log, c);
    switch (q) {
    case 0: return formatLevel(v.leq[w], off);
    case 1: return formatLevel(v.max[w], off);
    case 2: return formatLevel(v.min[w], off);
    // The peak is shown C-weighted whatever weighting is chosen, which is why its header is the
    // fixed LCpeak.
    case 3: return formatLevel(v.peak[2], off);
    default: return v.overload ? QCoreApplication::translate("zv::app::SplLogDialog", "Overload") : QString();
    }
}

QVariant LogRowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The range check also protects the channel lookup below, as section is turned into an index
    // into the channels.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !log || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == 0)
        return QCoreApplication::translate("zv::app::SplLogDialog", "Time");
    const std::size_t c = std::size_t(section - 1) / 5;
    const int q = (section - 1) % 5;
    const QString name = utf8(log->log.channels[c].name);
    const int w = std::clamp(weighting, 0, 2);
    if (q == 4)
        return name + QLatin1Char('\n') + QCoreApplication::translate("zv::app::SplLogDialog", "Overload");
    const QString label = q == 0 ? levelLabel("eq", w) : q == 1 ? levelLabel("Fmax", w) : q == 2 ? levelLabel("Fmin", w)
                                                                                               : QStringLiteral("LCpeak");
    return name + QLatin1Char('\n') + label + QStringLiteral(" (") + levelUnit(*log, c) + QLatin1Char(')');
}

// ---- SplLogDialog ----

SplLogDialog::SplLogDialog(const QString& idToSelect, QWidget* parent)
    : QDialog(parent)
{
    auto* main = new QHBoxLayout(this);
    main->setContentsMargins(16, 16, 16, 16);
    main->setSpacing(14);

    auto* left = new QFrame(this);
    theme::setCard(left);
    left->setFixedWidth(260);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(14, 12, 14, 14);
    leftLayout->setSpacing(10);
    logsCaption = new QLabel(left);
    theme::setSectionTitle(logsCaption);
    leftLayout->addWidget(helpRow(left, logsCaption, new HelpButton(129, left)));
    list = new QListWidget(left);
    leftLayout->addWidget(list, 1);
    auto* deleteRow = new QHBoxLayout;
    deleteRow->setSpacing(6);
    deleteButton = new QPushButton(left);
    theme::setSecondaryRole(deleteButton);
    deleteRow->addWidget(deleteButton, 1);
    deleteRow->addWidget(new HelpButton(130, left), 0, Qt::AlignVCenter);
    leftLayout->addLayout(deleteRow);
    main->addWidget(left);

    auto* rightColumn = new QVBoxLayout;
    rightColumn->setSpacing(10);
    rightCard = new QFrame(this);
    theme::setCard(rightCard);
    auto* card = new QVBoxLayout(rightCard);
    card->setContentsMargins(16, 12, 16, 14);
    card->setSpacing(10);

    auto* topRow = new QHBoxLayout;
    topRow->setSpacing(12);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titleLabel = new QLabel(rightCard);
    titleLabel->setTextFormat(Qt::PlainText);
    theme::setSectionTitle(titleLabel);
    infoLabel = new QLabel(rightCard);
    infoLabel->setTextFormat(Qt::PlainText); // device and input names are the user's texts
    infoLabel->setWordWrap(true);
    theme::setCaption(infoLabel);
    titles->addWidget(titleLabel);
    titles->addWidget(infoLabel);
    topRow->addLayout(titles, 1);
    weightingLabel = new QLabel(rightCard);
    weightingCombo = new QComboBox(rightCard);
    // The item data is the weighting index used in the level arrays, which differs from the item's
    // position: A comes first in the list but is index 1.
    weightingCombo->addItem(QStringLiteral("A"), 1);
    weightingCombo->addItem(QStringLiteral("C"), 2);
    weightingCombo->addItem(QStringLiteral("Z"), 0);
    weightingCombo->setCurrentIndex(0);
    topRow->addWidget(helpFieldRow(rightCard, weightingLabel, new HelpButton(131, rightCard), weightingCombo), 0,
                      Qt::AlignTop);
    card->addLayout(topRow);

    wholeCaption = new QLabel(rightCard);
    theme::setCaption(wholeCaption);
    card->addWidget(helpRow(rightCard, wholeCaption, new HelpButton(132, rightCard)));
    wholeTable = new QTableWidget(rightCard);
    wholeTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wholeTable->setSelectionMode(QAbstractItemView::NoSelection);
    wholeTable->verticalHeader()->hide();
    wholeTable->setFocusPolicy(Qt::NoFocus);
    wholeTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    wholeTable->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    card->addWidget(wholeTable);

    auto* splitter = new QSplitter(Qt::Vertical, rightCard);
    // Neither the graph nor the table can be dragged down to nothing.
    splitter->setChildrenCollapsible(false);
    auto* upper = new QWidget(splitter);
    auto* upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->setSpacing(6);
    graphCaption = new QLabel(upper);
    theme::setCaption(graphCaption);
    upperLayout->addWidget(helpRow(upper, graphCaption, new HelpButton(133, upper)));
    graph = new LogGraph(upper);
    upperLayout->addWidget(graph, 1);
    auto* lower = new QWidget(splitter);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 6, 0, 0);
    lowerLayout->setSpacing(6);
    rowsCaption = new QLabel(lower);
    theme::setCaption(rowsCaption);
    lowerLayout->addWidget(helpRow(lower, rowsCaption, new HelpButton(134, lower)));
    rowModel = new LogRowModel(this);
    rowTable = new QTableView(lower);
    rowTable->setModel(rowModel);
    rowTable->verticalHeader()->hide();
    rowTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    rowTable->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    lowerLayout->addWidget(rowTable, 1);
    splitter->addWidget(upper);
    splitter->addWidget(lower);
    splitter->setSizes({260, 260});
    card->addWidget(splitter, 1);
    rightColumn->addWidget(rightCard, 1);

    // Takes the place of rightCard when there are no logs; showSummary switches between the two.
    emptyLabel = new QLabel(this);
    emptyLabel->setWordWrap(true);
    emptyLabel->setAlignment(Qt::AlignCenter);
    rightColumn->addWidget(emptyLabel, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    csvButton = new QPushButton(this);
    pdfButton = new QPushButton(this);
    closeButton = new QPushButton(this);
    for (QPushButton* b : {csvButton, pdfButton, closeButton})
        theme::setSecondaryRole(b);
    buttons->addWidget(csvButton);
    buttons->addWidget(new HelpButton(135, this), 0, Qt::AlignVCenter);
    buttons->addSpacing(6);
    buttons->addWidget(pdfButton);
    buttons->addWidget(new HelpButton(136, this), 0, Qt::AlignVCenter);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    rightColumn->addLayout(buttons);
    main->addLayout(rightColumn, 1);

    // Connected only after the combo box has its items and first index, so building it does not
    // call showSummary before the dialog is complete.
    connect(list, &QListWidget::currentRowChanged, this, [this](int row) { loadLog(row); });
    connect(weightingCombo, &QComboBox::currentIndexChanged, this, [this] { showSummary(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { deleteLog(); });
    connect(csvButton, &QPushButton::clicked, this, [this] { exportCsv(); });
    connect(pdfButton, &QPushButton::clicked, this, [this] { exportPdf(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

    // Texts come first because reloadList may load a log at once, and its error box uses the
    // window title. It runs a nested event loop too, so all widgets must exist by now.
    retranslateUi();
    reloadList(idToSelect);
    theme::resizeToScreen(this, 1180, 800);
}

SplLogDialog::~SplLogDialog()
{
    // The log goes before the child widgets: nothing may point at it then.
    rowModel->reset(nullptr, 1);
    graph->letGo();
    graph->log = nullptr;
}

void SplLogDialog::retranslateUi()
{
    // Sets only the fixed texts. Those that depend on the log or the weighting, such as the title,
    // the info lines and the table headers, are built in showSummary.
    setWindowTitle(tr("Sound level logs"));
    logsCaption->setText(tr("Logs"));
    deleteButton->setText(tr("Delete"));
    weightingLabel->setText(tr("Weighting"));
    weightingCombo->setItemText(0, QStringLiteral("A"));
    weightingCombo->setItemText(1, QStringLiteral("C"));
    weightingCombo->setItemText(2, QStringLiteral("Z"));
    theme::fitComboWidth(weightingCombo);
    wholeCaption->setText(tr("Whole log"));
    graphCaption->setText(tr("Level over time"));
    rowsCaption->setText(tr("Every interval"));
    emptyLabel->setText(tr("No logs yet. On the Sound level tab, press \"● Record\" to start one."));
    csvButton->setText(tr("Export CSV…"));
    pdfButton->setText(tr("Save report (PDF)…"));
    closeButton->setText(tr("Close"));
}

int SplLogDialog::currentWeighting() const
{
    return weightingCombo->currentData(Qt::UserRole).toInt();
}

void SplLogDialog::reloadList(const QString& idToSelect)
{
    entries = listSplLogs();
    // Without a match the first entry is selected; an empty list gives -1, which loadLog takes as
    // nothing to load.
    int select = entries.isEmpty() ? -1 : 0;
    {
        // Clearing, filling and selecting would each be able to emit currentRowChanged and start a
        // load. With the signals blocked, the log is loaded exactly once, by the call at the end.
        const QSignalBlocker block(list);
        list->clear();
        for (int i = 0; i < entries.size(); ++i) {
            const SplLogListEntry& e = entries[i];
            // Date on the first line, length on the second: deleteLog takes the first line of this
            // text for its question.
            list->addItem(e.start.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) + QLatin1Char('\n')
                          + formatDuration(e.seconds));
            if (e.id == idToSelect && select == 0 && !idToSelect.isEmpty())
                select = i;
        }
        list->setCurrentRow(select);
    }
    loadLog(select);
}

// Runs work in a thread of its own and returns its result, while a local event loop keeps the
// window painting and the progress dialog alive. The caller's locals can be captured by reference,
// since this does not return before the thread has ended. Work must not touch widgets.
bool SplLogDialog::runInWorker(const QString& label, const std::function<bool(const SplLogProgress&)>& work)
{
    // These two are used by both threads at the same time, so they are atomic. result can be a
    // plain bool: it is read only after the thread has been waited for.
    std::atomic<int> permille{0};
    std::atomic<bool> cancelled{false};
    bool result = false;
    // The nested loop still delivers events. Disabling the dialog stops the user from starting
    // another load or export in the meantime, and busy makes the export methods return early.
    busy = true;
    setEnabled(false);
    QEventLoop loop;
    QThread* thread = QThread::create([&] {
        result = work([&](double done) {
            // Progress is kept in thousandths to match the dialog's range of 0 to 1000: 0.25 is
            // stored as 250, and values outside 0 to 1 are clamped.
            permille.store(int(std::clamp(done, 0.0, 1.0) * 1000));
            return !cancelled.load();
        });
    });
    // The signal comes from the worker thread, so quit is queued to this one. Work that ends
    // before exec starts is therefore not missed: the queued call ends the loop once it runs.
    connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    // Shown only when the work takes longer than a moment.
    QProgressDialog progress(label, tr("Cancel"), 0, 1000, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400);
    // Otherwise the dialog would reset and hide itself on reaching 1000, while the thread may
    // still be finishing.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);
    // Cancelling only raises a flag. The work learns of it when its next progress call returns
    // false, and the loop goes on until the thread has really ended.
    connect(&progress, &QProgressDialog::canceled, this, [&] { cancelled.store(true); });
    QTimer tick;
    // The worker must not touch the progress dialog, so this thread fetches the stored value every
    // 50 ms.
    connect(&tick, &QTimer::timeout, this, [&] { progress.setValue(permille.load()); });
    tick.start(50);
    thread->start();
    loop.exec();
    // finished is emitted shortly before the thread is gone, and destroying a QThread that is
    // still running aborts the program, so wait comes before delete.
    thread->wait();
    delete thread;
    tick.stop();
    progress.close();
    setEnabled(true);
    busy = false;
    return result;
}

void SplLogDialog::loadLog(int row)
{
    // Cleared first, so that anything that runs in the nested event loop below sees no log as
    // loaded.
    loaded = false;
    // Nothing may point at the log while it is replaced.
    rowModel->reset(nullptr, currentWeighting());
    graph->letGo();
    graph->log = nullptr;
    log = StoredSplLog{};
    summaries.clear();
    if (row >= 0 && row < entries.size()) {
        const QString path = entries[row].path;
        // The worker fills these locals rather than the members, because the dialog can repaint
        // meanwhile. They are moved into the members only on success, so a failed read leaves the
        // log empty, not half filled.
        StoredSplLog fresh;
        std::vector<zv::analysis::SplLogSummary> freshSummaries;
        QString error;
        const bool ok = runInWorker(tr("Reading the log…"), [&](const SplLogProgress& progress) {
            if (!readSplLog(path, &fresh, &error, progress))
                return false;
            // Summaries go over the whole log, so they are computed in the worker as well, one per
            // channel and in channel order; showSummary finds them by that index.
            for (std::size_t c = 0; c < fresh.log.channels.size(); ++c)
                freshSummaries.push_back(fresh.log.summary(int(c)));
            return true;
        });
        if (ok) {
            log = std::move(fresh);
            summaries = std::move(freshSummaries);
            loaded = true;
        } else {
            // Puts the dialog into its unloaded state before the message box opens on top of it.
            showSummary();
            QMessageBox::warning(this, windowTitle(), tr("The log could not be read: %1").arg(error));
            return;
        }
    }
    showSummary();
}

// Rebuilds the right side from log and summaries for the chosen weighting. Called after each load
// and on a change of weighting; it reads nothing from disk.
void SplLogDialog::showSummary()
{
    rightCard->setVisible(loaded);
    // The hint is for an empty list only. When logs exist but the chosen one could not be read,
    // both the card and the hint stay hidden.
    emptyLabel->setVisible(!loaded && entries.isEmpty());
    for (QPushButton* b : {deleteButton, csvButton, pdfButton})
        b->setEnabled(loaded);
    const int w = currentWeighting();
    if (!loaded) {
        rowModel->reset(nullptr, w);
        graph->log = nullptr;
        graph->weighting = w;
        graph->update();
        return;
    }
    const auto& l = log.log;
    const double d = l.duration();
    // Clamped before the cast, since converting a double that does not fit in qint64 is undefined.
    // A length of 90.5 s adds 90500 ms to the start.
    const qint64 endMs = l.startMs + qint64(std::clamp(d * 1000.0, -9e15, 9e15));
    titleLabel->setText(formatLogTime(l.startMs, true) + QStringLiteral(" – ") + formatLogTime(endMs, false));
    QStringList first{tr("Length %1").arg(formatDuration(d)), tr("Interval %1").arg(intervalText(l.intervalSeconds))};
    if (!log.device.isEmpty())
        first << log.device;
    QStringList lines{first.join(QStringLiteral("  ·  "))};
    for (const auto& ch : l.channels) {
        QString line = utf8(ch.name);
        if (!ch.mic.empty())
            line += QStringLiteral(": ") + utf8(ch.mic);
        if (!ch.calibration.empty())
            line += QStringLiteral(" (") + utf8(ch.calibration) + QLatin1Char(')');
        // A channel without a finite offset has no calibration to apply, so its line says that its
        // levels are in dBFS.
        if (!std::isfinite(ch.offsetDb))
            line += QStringLiteral(" · ") + tr("not calibrated: dBFS");
        lines << line;
    }
    const zv::analysis::AudioLoss lost = l.totalLoss();
    if (lost.any()) {
        const auto marked = std::count_if(l.rows.begin(), l.rows.end(), [](const auto& r) { return r.lost.any(); });
        lines << audioLossText(lost) + QStringLiteral("  ·  ") +
                     tr("intervals with lost audio: %1 (shaded in the graph, marked \u26a0 in the table)").arg(marked);
    }
    infoLabel->setText(lines.join(QLatin1Char('\n')));

    // clear also removes the header texts, so they are set again each time. The column count comes
    // before them because labels are only given to columns that exist.
    wholeTable->clear();
    wholeTable->setColumnCount(9);
    wholeTable->setHorizontalHeaderLabels({tr("Input"), levelLabel("eq", w), levelLabel("Fmax", w), levelLabel("Fmin", w),
                                           QStringLiteral("LCpeak"), QStringLiteral("LAF10"), QStringLiteral("LAF50"),
                                           QStringLiteral("LAF90"), tr("Overload")});
    wholeTable->setRowCount(int(l.channels.size()));
    for (std::size_t c = 0; c < l.channels.size(); ++c) {
        // A channel without a summary gets a default one, which the reference keeps alive to the
        // end of this pass.
        const zv::analysis::SplLogSummary& s = c < summaries.size() ? summaries[c] : zv::analysis::SplLogSummary{};
        const double off = channelOffset(log, c);
        const QString u = QLatin1Char(' ') + levelUnit(log, c);
        // In the order of the nine headers above. The chosen weighting applies to eq, max and min
        // only; the peak is always C, and the percentiles are the fixed LAF values.
        const QString cells[] = {utf8(l.channels[c].name),     formatLevel(s.leq[w], off) + u, formatLevel(s.max[w], off) + u,
                                 formatLevel(s.min[w], off) + u, formatLevel(s.peak[2], off) + u, formatLevel(s.l10, off) + u,
                                 formatLevel(s.l50, off) + u,   formatLevel(s.l90, off) + u,
                                 s.overload ? tr("Yes") : tr("No")};
        for (int i = 0; i < 9; ++i) {
            auto* item = new QTableWidgetItem(cells[i]);
            item->setTextAlignment((i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            // The table takes ownership of the item, and the next clear deletes it.
            wholeTable->setItem(int(c), i, item);
        }
    }
    wholeTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    wholeTable->resizeRowsToContents();
    // Every row, up to five inputs; beyond that the table scrolls, so the
    // window still fits a screen.
    constexpr int kShownRows = 5;
    // Needs the row heights set just above. With a 30 px header and three rows of 30 px the table
    // becomes 30 + 4 + 90 = 124 px high; with eight inputs only the first five rows count.
    int height = wholeTable->horizontalHeader()->sizeHint().height() + 4;
    for (int r = 0; r < std::min(wholeTable->rowCount(), kShownRows); ++r)
        height += wholeTable->rowHeight(r);
    wholeTable->setVerticalScrollBarPolicy(wholeTable->rowCount() > kShownRows ? Qt::ScrollBarAsNeeded
                                                                               : Qt::ScrollBarAlwaysOff);
    wholeTable->setFixedHeight(height);

    // Graph and model now point at the member itself, so loadLog must detach them before it
    // assigns to log again.
    graph->log = &log;
    graph->weighting = w;
    graph->update();
    rowModel->reset(&log, w);
    // Sized from the first rows only: a day at 1 s would otherwise be measured whole.
    rowTable->horizontalHeader()->setResizeContentsPrecision(200);
    rowTable->resizeColumnsToContents();
}

void SplLogDialog::deleteLog()
{
    const int row = list->currentRow();
    if (row < 0 || row >= entries.size())
        return;
    const QString first = list->currentItem() ? list->currentItem()->text().section(QLatin1Char('\n'), 0, 0) : QString();
    const auto answer = QMessageBox::question(this, windowTitle(), tr("Delete the log \"%1\"?").arg(first),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer != QMessageBox::Yes)
        return;
    QFile::remove(entries[row].path);
    // The list is read anew from storage and, with no id to look for, its first entry is loaded.
    // If none is left, the empty hint appears.
    reloadList(QString());
}

// Asks where to save, proposing the last used folder (at first the documents folder) and a name
// made of prefix, start time of the log and suffix. Returns an empty string when the user cancels,
// and then the remembered folder stays as it was.
QString SplLogDialog::saveTarget(const QString& prefix, const QString& suffix, const QString& title, const QString& filter)
{
    QSettings settings;
    const QString folder = settings.value(QStringLiteral("logs/lastFolder"),
                                          QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                               .toString();
    const QString stamp = QDateTime::fromMSecsSinceEpoch(log.log.startMs).toString(QStringLiteral("yyyyMMdd-HHmm"));
    const QString chosen = QFileDialog::getSaveFileName(this, title, folder + QLatin1Char('/') + prefix + stamp + suffix, filter);
    if (chosen.isEmpty())
        return {};
    settings.setValue(QStringLiteral("logs/lastFolder"), QFileInfo(chosen).absolutePath());
    return chosen;
}

void SplLogDialog::exportCsv()
{
    // busy is checked too because the event loop in runInWorker can deliver calls while other work
    // is running.
    if (!loaded || busy)
        return;
    const QString path = saveTarget(QStringLiteral("sound-level-"), QStringLiteral(".csv"), tr("Export CSV"), tr("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    QString error;
    // The worker reads the log member by reference. That holds because the dialog is disabled
    // meanwhile, so the user cannot select another row and have the log replaced.
    const bool ok = runInWorker(tr("Exporting CSV…"),
                                [&](const SplLogProgress& progress) { return writeSplLogCsv(path, log, &error, progress); });
    if (!ok)
        QMessageBox::warning(this, windowTitle(), tr("The file could not be saved: %1").arg(error));
}

void SplLogDialog::exportPdf()
{
    if (!loaded || busy)
        return;
    const QString path =
        saveTarget(QStringLiteral("sound-level-report-"), QStringLiteral(".pdf"), tr("Save report"), tr("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    QString error;
    // Read here because the combo box belongs to this thread; the worker gets the plain number.
    const int w = currentWeighting();
    const bool ok = runInWorker(tr("Saving the report…"),
                                [&](const SplLogProgress&) { return writeSplLogReport(path, log, w, &error); });
    if (ok)
        QMessageBox::information(this, windowTitle(), tr("The report was saved:\n%1").arg(path));
    else
        QMessageBox::warning(this, windowTitle(), tr("The file could not be saved: %1").arg(error));
}

} // namespace zv::app
