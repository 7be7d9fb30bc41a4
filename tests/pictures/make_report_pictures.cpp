// Not a test: the dialog of the PDF report from the File menu, without
// snapshots and with three of them (one kept without a report), as PNG files.
#include "app/shell/main_window.h"
#include "app/snapshots/report.h"
#include "app/snapshots/snapshot_store.h"
#include "picture_support.h"

#include <QDialog>
#include <QTemporaryDir>

using namespace zv::app;

namespace {

void keep(MainWindow& w, const QString& name, int minutesAgo, const QList<ReportKind>& kinds)
{
    Snapshot s;
    s.name = name;
    s.taken = QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo);
    Report report;
    for (ReportKind k : kinds) {
        s.reportKinds << int(k);
        ReportSection section;
        section.kind = k;
        report.sections << section;
    }
    const QString id = w.snapshotStore->save(s);
    if (!kinds.isEmpty())
        w.snapshotStore->saveReport(id, report);
}

bool grabDialog(MainWindow& w, const QString& path)
{
    bool ok = false;
    w.runReportDialog = [&](QDialog& d) {
        d.show();
        zv::pictures::settle();
        ok = zv::pictures::save(d.grab(), path);
        return false;
    };
    w.saveReport();
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // The snapshots go to a data folder of their own.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    return zv::pictures::run(argc, argv, [](const QString& dir) {
        MainWindow w(nullptr);
        bool ok = grabDialog(w, dir + "/report-dialog-empty.png");
        keep(w, QStringLiteral("Old"), 90, {});
        keep(w, QStringLiteral("Stalls row 12"), 40,
             {ReportKind::Spectrum, ReportKind::Transfer, ReportKind::SoundLevel});
        keep(w, QStringLiteral("Balcony"), 10, {ReportKind::SoundLevel});
        ok = grabDialog(w, dir + "/report-dialog.png") && ok;
        return ok;
    });
}
