// The PDF report of the File menu: a dialog chooses the places (snapshots,
// each with the report kept when it was taken) and the measurements; the
// places, their comparison and the present impulse response go into one PDF.
#include "app/window/main_window.h"

#include "app/impulse/impulse_panel.h"
#include "app/shell/language.h"
#include "app/snapshots/report.h"
#include "app/snapshots/snapshot_store.h"
#include "app/soundlevel/spl_panel.h"
#include "app/spectrum/rta_panel.h"
#include "app/spectrum/transfer_panel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <array>

namespace zv::app {

namespace {

// The wait cursor while the document is put together and written; gone
// before any message box.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so this push needs exactly one matching pop.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { restore(); }
    void restore()
    {
        // The flag lets the pop happen once only. saveReport restores by hand before a message box
        // and the destructor calls this again at the end of the scope; a second pop would take
        // away a cursor set by someone else.
        if (shown_)
            QApplication::restoreOverrideCursor();
        shown_ = false;
    }
    // A copy would carry its own shown_ and pop the same cursor a second time.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool shown_ = true;
};

// One row of the dialog's list, filled in two steps: id and kinds from the store, then box once
// the widgets are made. The box is owned by the dialog, so the pointer is good only while the
// dialog lives.
struct PlaceEntry {
    QString id;
    QList<int> kinds; // without the impulse response
    QCheckBox* box = nullptr;
};

} // namespace

// Besides the menu entry this fills runReportDialog and inform, the two functions through which
// saveReport shows its dialog and its explanation. Both must be set before saveReport runs;
// replacing them changes how it asks and tells without touching it.
void MainWindow::connectReportCommands()
{
    connect(menus.saveReport, &QAction::triggered, this, &MainWindow::saveReport);
    runReportDialog = [](QDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
    inform = [this](const QString& title, const QString& text) {
        QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, this);
        // A message box otherwise guesses from the text whether it is markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
}

// The numbers are those of ReportKind cast to int. Whatever has no case, 0 included, reads as the
// spectrum, so a new kind needs a case of its own here.
QString MainWindow::screenName(int kind)
{
    switch (kind) {
    case 1: return tr("Transfer function");
    case 2: return tr("Sound level");
    case 3: return tr("Impulse response");
    case 4: return tr("Custom");
    default: return tr("Spectrum");
    }
}

// Builds into a local document and hands it over only at the end, so a failure leaves the caller's
// one untouched. The parts follow the order of places, then come the comparison and the impulse
// response. An empty places list is allowed; error may be null, document may not.
bool MainWindow::reportDocument(const QStringList& places, const QList<int>& kinds, ReportDocument* document,
                                QString* error)
{
    ReportDocument doc;
    doc.title = tr("Measurement report");
    doc.conditions << tr("Date: %1").arg(QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss"))
                   << tr("Software: Orvane %1").arg(QCoreApplication::applicationVersion());
    for (const QString& id : places) {
        const Snapshot* snapshot = snapshotStore->find(id);
        // For an id that the store does not find, the id itself stands in, so the message can
        // still say which snapshot failed.
        const QString name = snapshot ? snapshot->name : id;
        Report report;
        QString reason;
        // One unreadable report ends the whole build; no document with a place left out is handed
        // over.
        if (!snapshot || !snapshotStore->loadReport(id, &report, &reason)) {
            if (error)
                *error = tr("The report of the snapshot \"%1\" could not be read: %2").arg(name, reason);
            return false;
        }
        report.title = tr("Snapshot: %1").arg(name);
        // Stored impulse sections are dropped even when that kind is chosen, because it stands for
        // the current result added further down. With the spectrum and the impulse response
        // chosen, a report holding spectrum, sound level and impulse keeps its spectrum alone.
        QList<ReportSection> kept;
        for (const ReportSection& section : report.sections)
            if (section.kind != ReportKind::Impulse && kinds.contains(int(section.kind)))
                kept << section;
        report.sections = kept;
        doc.parts << report;
    }
    // Has to run while doc.parts holds nothing but the places; after the appends below it would
    // take the comparison or the live impulse response for another place.
    const QList<ReportSection> comparison = Report::compare(doc.parts);
    if (!comparison.isEmpty()) {
        Report part;
        part.title = tr("Comparison of the places");
        part.conditions << tr("The parts above side by side. The levels are unweighted (spectrum) or relative to "
                              "the reference (transfer function).");
        part.sections = comparison;
        doc.parts << part;
    }
    // The conditions of now belong to the impulse response, not to the snapshots. Next to other
    // parts it therefore becomes a part with its own conditions; alone, it fills the document
    // itself.
    if (kinds.contains(int(ReportKind::Impulse))) {
        const QList<ReportSection> impulse = reportSections({int(ReportKind::Impulse)});
        if (!doc.parts.isEmpty()) {
            Report part;
            part.title = tr("Impulse response (current results)");
            part.conditions = measurementConditions();
            part.sections = impulse;
            doc.parts << part;
        } else {
            doc.conditions << measurementConditions();
            doc.sections = impulse;
        }
    }
    *document = doc;
    return true;
}

// Runs in one pass: list the snapshots, show the dialog, read the boxes back, explain if nothing
// is left to report, then ask for a path, build and write. Cancelling the dialog or the path ends
// it without a message.
void MainWindow::saveReport()
{
    const QString title = tr("Save a report as PDF");
    const QRect screenArea = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 800);

    // Newest first; the store keeps them oldest first.
    QList<PlaceEntry> entries;
    const QList<Snapshot>& stored = snapshotStore->snapshots();
    // The index is signed, so an empty store starts at -1 and the loop does not run.
    for (qsizetype i = stored.size() - 1; i >= 0; --i) {
        PlaceEntry e;
        e.id = stored[i].id;
        // Each kind is kept once and the impulse response not at all: kinds 0, 0 and 2 become 0
        // and 2. A snapshot left with no kinds still gets a row, but one that cannot be ticked.
        for (int k : stored[i].reportKinds)
            if (k != int(ReportKind::Impulse) && !e.kinds.contains(k))
                e.kinds << k;
        entries << e;
    }

    // Lives on the stack until the method returns, so the boxes can still be read after the dialog
    // has closed.
    QDialog dialog(this);
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->setSpacing(10);
    auto* intro = new QLabel(tr("Snapshots in the report: the spectrum, transfer function and sound level of each "
                                "(choose several to report several places, for example one snapshot per seat). "
                                "Take a snapshot first to report the results of now."));
    intro->setWordWrap(true);
    intro->setMinimumWidth(std::min(720, screenArea.width() - 80));
    layout->addWidget(intro);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget;
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(4);
    bool checkedOne = false;
    for (PlaceEntry& e : entries) {
        const Snapshot& s = *snapshotStore->find(e.id);
        QStringList names;
        for (int k : e.kinds)
            names << screenName(k);
        const QString what = names.isEmpty() ? tr("No report kept (taken by an earlier version)")
                                              : names.join(QStringLiteral(" · "));
        // Plain text either way: a check box never reads its text as markup.
        e.box = new QCheckBox(tr("Snapshot: %1 (%2)")
                                  .arg(s.name, Language::locale().toString(s.taken.toLocalTime(), QLocale::ShortFormat))
                              + QLatin1Char('\n') + what);
        e.box->setObjectName(QStringLiteral("reportPlace"));
        // All these boxes share one object name; this property tells them apart.
        e.box->setProperty("snapshotId", e.id);
        e.box->setEnabled(!e.kinds.isEmpty());
        // Ticks the first row that holds something, which is the newest usable snapshot. If the
        // newest has no report and the second has one, the second is ticked.
        e.box->setChecked(!e.kinds.isEmpty() && !checkedOne);
        checkedOne = checkedOne || !e.kinds.isEmpty();
        listLayout->addWidget(e.box);
    }
    if (entries.isEmpty()) {
        auto* none = new QLabel(tr("No snapshots yet."));
        none->setObjectName(QStringLiteral("reportNoPlaces"));
        listLayout->addWidget(none);
    }
    listLayout->addStretch(1);
    scroll->setWidget(list);
    // The list may claim half the screen height at most and scrolls beyond that: on 800 pixels a
    // list of 1000 gets a minimum of 400.
    scroll->setMinimumHeight(std::min(screenArea.height() / 2, list->sizeHint().height()));
    // Horizontal scrolling is off, so the width of the vertical bar is added; without it the bar
    // would cover the ends of the longest rows.
    scroll->setMinimumWidth(list->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
    layout->addWidget(scroll, 1);

    auto* kindsLabel = new QLabel(tr("Measurements in the report (all results, settings and graphs of each):"));
    kindsLabel->setWordWrap(true);
    layout->addWidget(kindsLabel);
    // The index is the kind number, here as in followPlaces and when the boxes are read back.
    std::array<QCheckBox*, 4> kindBoxes{};
    for (int k = 0; k < 4; ++k) {
        kindBoxes[k] = new QCheckBox;
        kindBoxes[k]->setObjectName(QStringLiteral("reportKind%1").arg(k));
        // Ticked even if the box is about to be disabled, so a tick counts only together with the
        // enabled state.
        kindBoxes[k]->setChecked(true);
        layout->addWidget(kindBoxes[k]);
    }
    // Read once, before the dialog runs. A result that arrives while it is open changes neither
    // the texts nor the explanation given afterwards.
    const bool impulseResult = impulsePanel && impulsePanel->hasResults();
    // Live results reach a report only through a snapshot: a kind the live
    // screens hold but no ticked snapshot does says so, not "no result".
    const std::array<bool, 3> live{rtaPanel && rtaPanel->hasResult(), transferPanel && transferPanel->hasResult(),
                                   splPanel && splPanel->hasResult()};
    // Enables and words each measurement box from the ticked places. It holds entries and
    // kindBoxes by reference, so from here on entries must keep its rows and their boxes.
    auto followPlaces = [&entries, &kindBoxes, impulseResult, live] {
        for (int k = 0; k < 4; ++k) {
            bool something = k == int(ReportKind::Impulse) && impulseResult;
            for (const PlaceEntry& e : entries)
                something = something || (e.box->isChecked() && e.kinds.contains(k));
            // Disabling leaves the tick alone: a kind that goes away with one place comes back
            // with the user's choice when a place holding it is ticked.
            kindBoxes[k]->setEnabled(something);
            const QString name = screenName(k);
            // live has no element for the impulse response, so the size test must come before the
            // access.
            const bool liveOnly = k < int(live.size()) && live[std::size_t(k)];
            kindBoxes[k]->setText(something ? (k == int(ReportKind::Impulse) ? tr("%1 (the current result)").arg(name) : name)
                                  : liveOnly ? tr("%1 (live result only: take a snapshot to report it)").arg(name)
                                             : tr("%1 (no result)").arg(name));
        }
    };
    // The boxes were ticked before the connections below exist, so the first state has to be
    // worked out by hand.
    followPlaces();
    for (const PlaceEntry& e : entries)
        connect(e.box, &QCheckBox::toggled, &dialog, followPlaces);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Save…"));
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);

    dialog.adjustSize();
    // Keeps the dialog within the screen with 40 pixels to spare, whatever the layout asked for.
    dialog.resize(std::min(dialog.width(), screenArea.width() - 40),
                  std::min(dialog.height(), screenArea.height() - 40));
    if (!runReportDialog(dialog))
        return;

    // Disabled boxes may still be ticked, hence both tests.
    QList<int> kinds;
    for (int k = 0; k < 4; ++k)
        if (kindBoxes[k]->isEnabled() && kindBoxes[k]->isChecked())
            kinds << k;
    QStringList places;
    for (const PlaceEntry& e : entries) {
        if (!e.box->isChecked())
            continue;
        // A ticked place with none of the chosen kinds is left out, or it would become a part
        // without sections. A place holding only the sound level drops out when only the spectrum
        // is chosen.
        bool chosen = false;
        for (int k : e.kinds)
            chosen = chosen || kinds.contains(k);
        if (chosen)
            places << e.id;
    }
    // The impulse response alone is enough for a report, as it needs no snapshot.
    if (places.isEmpty() && !kinds.contains(int(ReportKind::Impulse))) {
        // Say what would make a report, from what the dialog held.
        bool placeTicked = false, placeUsable = false;
        for (const PlaceEntry& e : entries) {
            // A ticked place that holds something can get here only because no chosen kind matched
            // it, which is what the first message says.
            placeTicked = placeTicked || (e.box->isChecked() && !e.kinds.isEmpty());
            placeUsable = placeUsable || !e.kinds.isEmpty();
        }
        const bool anyLive = live[0] || live[1] || live[2];
        // The button and the menu entry as the snapshot bar names them.
        const QString takeOne = QCoreApplication::translate("zv::app::SnapshotBar", "Snapshots") + QStringLiteral(" ▸ ")
                                + QCoreApplication::translate("zv::app::SnapshotBar", "＋ Take a snapshot now");
        // The first case that fits wins, going from the choice that lacks least to having no
        // result at all.
        QString text;
        if (placeTicked)
            text = tr("None of the ticked measurements is in the ticked snapshots. Tick a measurement that a ticked "
                      "snapshot holds, then save the report again.");
        else if (placeUsable)
            text = tr("No snapshot is ticked. Tick one in the list, or take a snapshot of the live results (%1), "
                      "then save the report again.")
                       .arg(takeOne);
        else if (anyLive)
            text = tr("The report is made from snapshots, and there is none yet. Take a snapshot of the live results "
                      "(%1), then save the report again.")
                       .arg(takeOne);
        else
            text = tr("There is no result to report yet. Start the measurement (▶ Measure), take a snapshot "
                      "(%1), then save the report again.")
                       .arg(takeOne);
        inform(title, text);
        return;
    }

    const QString path = askSavePath(title, "pdf", tr("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;

    // Set only after the path was asked for, so the file dialog does not show the wait cursor.
    WaitCursor cursor;
    ReportDocument document;
    QString error;
    if (!reportDocument(places, kinds, &document, &error)) {
        // Given back before the warning, which would otherwise wait for a click under the wait
        // cursor.
        cursor.restore();
        warn(title, error);
        return;
    }
    // The result is kept rather than tested at once, so that the cursor is restored before any
    // warning.
    const bool written = Report::writePdf(path, document, &error);
    cursor.restore();
    if (!written)
        warn(title, tr("The file could not be saved: %1").arg(error));
}

} // namespace zv::app
