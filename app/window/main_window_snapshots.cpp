// Snapshots from the window: take one of the live curves with its settings
// and report, or set the settings back to a snapshot's.
#include "app/window/main_window.h"

#include "app/shell/measurement_settings.h"
#include "app/snapshots/report.h"
#include "app/snapshots/snapshot_bar.h"
#include "app/snapshots/snapshot_store.h"
#include "app/soundlevel/spl_panel.h"
#include "app/spectrum/rta_panel.h"
#include "app/spectrum/trace_library.h"
#include "app/spectrum/transfer_panel.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QTimer>

#include <cmath>

namespace zv::app {

void MainWindow::connectSnapshotCommands()
{
    connect(snapshotBar, &SnapshotBar::takeRequested, this, &MainWindow::takeSnapshot);
    connect(snapshotBar, &SnapshotBar::restoreRequested, this, &MainWindow::restoreSnapshot);
}

// Curves, settings and readings are gathered into one Snapshot first and written last in a single
// store call, so declining the question about an empty result leaves nothing saved.
void MainWindow::takeSnapshot()
{
    const QString title = tr("Take a snapshot");
    Snapshot s;
    s.name = snapshotStore->nextName();
    // Kept in UTC; the report below turns this same instant into local time, so the snapshot and
    // its report agree on when it was taken.
    s.taken = QDateTime::currentDateTimeUtc();
    s.settings = captureMeasurementSettings();
    // Hidden screens paint only on demand: the snapshot takes their newest curves.
    paintScreensDue();
    s.spectrumTraces = rtaPanel->shownTraces;
    s.spectrumReference = rtaPanel->shownReference;
    s.spectrumUnit = rtaPanel->splMode ? QStringLiteral("dB SPL") : QStringLiteral("dBFS");
    s.transferMagnitude = transferPanel->liveMagnitude;
    s.transferPhase = transferPanel->livePhase;
    s.transferCoherence = transferPanel->liveCoherence;
    // Readings that are NaN or infinite hold no level and are left out.
    for (const SplReading& r : splPanel->snapshotReadings())
        if (std::isfinite(r.value))
            s.spl << r;

    // Only panels that have a result ask for report sections. With none, the report stays empty
    // and the wait cursor is never shown.
    QList<int> wanted;
    if (rtaPanel->hasResult())
        wanted << int(ReportKind::Spectrum);
    if (transferPanel->hasResult())
        wanted << int(ReportKind::Transfer);
    if (splPanel->hasResult())
        wanted << int(ReportKind::SoundLevel);
    Report report;
    if (!wanted.isEmpty()) {
        // Override cursors stack in Qt, so each set needs its restore: a return added between the
        // two would leave the wait cursor on.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        report.conditions << tr("Measured: %1").arg(s.taken.toLocalTime().toString("yyyy-MM-dd HH:mm:ss"))
                          << tr("Software: Orvane %1").arg(QCoreApplication::applicationVersion())
                          << measurementConditions();
        report.sections = reportSections(wanted);
        QApplication::restoreOverrideCursor();
        // Several sections may share a kind, and some have none: Spectrum, None, Spectrum records
        // Spectrum once.
        for (const ReportSection& section : report.sections)
            if (section.kind != ReportKind::None && !s.reportKinds.contains(int(section.kind)))
                s.reportKinds << int(section.kind);
    }
    if (s.isEmpty()
        && !askYes(title, tr("There is no result to keep yet (press ▶ Measure first). Keep only the settings?")))
        return;
    QString error, reportError;
    const QString id = snapshotStore->saveWithReport(s, report, &error, &reportError);
    // An empty id means nothing was kept. A report error with a valid id is only a partial
    // failure, so the note below still appears.
    if (id.isEmpty()) {
        warn(title, tr("The snapshot could not be saved: %1").arg(error));
        return;
    }
    if (!reportError.isEmpty())
        warn(title, tr("The snapshot was kept, but not its report: %1").arg(reportError));
    snapshotNote = tr("Snapshot kept: %1. Choose it under Snapshots to compare.").arg(s.name);
    snapshotNoteUntil = now() + 5000;
    updateMessageBar();
    // Fires 100 ms after the note's deadline, so the refresh finds it expired: set at 20000, it
    // runs out at 25000 and the bar is updated at about 25100. A second snapshot meanwhile moves
    // the deadline on, and the earlier timer then merely refreshes the bar.
    QTimer::singleShot(5100, this, &MainWindow::updateMessageBar);
}

// Both ways out come before the measurement is stopped or a setting changed. A running log,
// however, has already been ended when the second one is taken.
void MainWindow::restoreSnapshot(const Snapshot& snapshot)
{
    if (!askYes(tr("Restore the settings of a snapshot"),
                tr("The measurement settings and the screen are set back to those of \"%1\". The audio interface, "
                   "the microphones and the calibrations stay as they are. The measurement starts again; the "
                   "comparison goes on.\n\nRestore the settings?")
                    .arg(snapshot.name)))
        return;
    // The window is built anew: a log that cannot be saved goes elsewhere first.
    if (!endLogWithWarning(true))
        return;
    // The new window takes the traces as they are on disk: refusals told here.
    traceLibrary->finishWrites();
    stopMeasurement();
    applyMeasurementSettings(snapshot.settings);
    snapshotBar->keepComparison();
    // Last, because this window is replaced after the signal: the settings and the comparison must
    // be in place by then.
    emit rebuildRequested();
}

} // namespace zv::app
