// Not a test: the dialog of the PDF report from the File menu, without
// snapshots and with three of them (one kept without a report), as PNG
// files; and the PDF of the two places with reports.
#include "app/window/main_window.h"
#include "app/snapshots/report.h"
#include "app/snapshots/snapshot_store.h"
#include "picture_support.h"

#include <QCheckBox>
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
    report.conditions << QStringLiteral("Measured: %1").arg(s.taken.toLocalTime().toString("yyyy-MM-dd HH:mm"));
    for (ReportKind k : kinds) {
        s.reportKinds << int(k);
        ReportSection section;
        section.kind = k;
        section.title = MainWindow::screenName(int(k));
        section.lines << QStringLiteral("%1 · %2").arg(name, section.title);
        if (k != ReportKind::SoundLevel) {
            ReportBands bands;
            bands.name = QStringLiteral("Mic 1");
            bands.condition = k == ReportKind::Spectrum ? 1 : 0;
            for (double f : {125.0, 250.0, 500.0, 1000.0, 2000.0, 4000.0})
                bands.points.push_back({f, -30.0 - minutesAgo / 10.0 + 1000.0 / f});
            section.bands << bands;
        }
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
        // The document of both places with reports, to look at its pages.
        const QString pdf = dir + "/report.pdf";
        w.askFile = [&](bool, const QString&, const QString&, const QString&) { return pdf; };
        w.warn = [&](const QString&, const QString& text) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
            ok = false;
        };
        w.runReportDialog = [](QDialog& d) {
            for (QCheckBox* b : d.findChildren<QCheckBox*>("reportPlace"))
                b->setChecked(b->isEnabled());
            return true;
        };
        w.saveReport();
        return ok;
    });
}
