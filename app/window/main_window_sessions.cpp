// Sessions and the picture of the measurement card: the File menu's commands
// that put the present measurement into files.
#include "app/window/main_window.h"

#include "app/shell/save_file.h"
#include "app/window/session.h"
#include "app/graphs/spectrogram_view.h"
#include "app/graphs/spectrum_view.h"
#include "app/graphs/time_graph.h"
#include "app/impulse/waterfall_view.h"
#include "app/shell/theme.h"
#include "app/snapshots/report.h"
#include "app/soundlevel/level_history_view.h"
#include "app/soundlevel/meter_tile.h"
#include "app/shell/long_work.h"
#include "app/shell/measurement_settings.h"
#include "app/spectrum/trace_library.h"

#include <QAction>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QStackedWidget>
#include <QMessageBox>
#include <QSettings>
#include <QSignalBlocker>
#include <QStandardPaths>

namespace zv::app {

void MainWindow::connectSessionCommands()
{
    connect(menus.openSession, &QAction::triggered, this, &MainWindow::openSession);
    connect(menus.saveSession, &QAction::triggered, this, &MainWindow::saveSession);
    connect(menus.savePng, &QAction::triggered, this, &MainWindow::saveGraphsPng);
    askFile = [this](bool save, const QString& title, const QString& path, const QString& filter) {
        return save ? QFileDialog::getSaveFileName(this, title, path, filter)
                    : QFileDialog::getOpenFileName(this, title, path, filter);
    };
    // Plain text: file names, reasons and snapshot names come from outside.
    askYes = [this](const QString& title, const QString& text) {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, this);
        box.setTextFormat(Qt::PlainText);
        return box.exec() == QMessageBox::Yes;
    };
    warn = [this](const QString& title, const QString& text) {
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
}

QString MainWindow::lastFolder()
{
    return QSettings()
        .value("files/folder", QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .toString();
}

void MainWindow::rememberFolder(const QString& path)
{
    QSettings().setValue("files/folder", QFileInfo(path).absolutePath());
}

QString MainWindow::fileStamp()
{
    return QDateTime::currentDateTime().toString("yyyyMMdd-HHmm");
}

QString MainWindow::withSuffix(const QString& path, const char* suffix)
{
    const QString tail = QLatin1Char('.') + QLatin1String(suffix);
    return path.endsWith(tail, Qt::CaseInsensitive) ? path : path + tail;
}

QString MainWindow::askSavePath(const QString& title, const char* suffix, const QString& filter)
{
    const QString proposed =
        QDir(lastFolder()).filePath(QStringLiteral("Orvane-%1.%2").arg(fileStamp(), QLatin1String(suffix)));
    QString path = askFile(true, title, proposed, filter);
    if (path.isEmpty())
        return path;
    path = withSuffix(path, suffix);
    rememberFolder(path);
    return path;
}

void MainWindow::openSession()
{
    const QString title = tr("Open session");
    const QString path = askFile(false, title, lastFolder(), tr("Orvane sessions (*.zvsession);;All files (*)"));
    if (path.isEmpty())
        return;
    rememberFolder(path);
    // Reading and checking a large session takes seconds: on a thread of its
    // own, so measuring goes on. Cancel changes nothing.
    SessionFile file;
    QString error;
    bool read = false;
    if (!runLongWork(this, tr("Reading the session…"), true,
                     [&](LongWork& work) { read = session::readFile(path, &file, &error, &work); }))
        return;
    if (!read) {
        warn(title, tr("The file could not be read: %1").arg(error));
        return;
    }
    if (!askYes(title, tr("The measurement settings and the screen are replaced by those of the session, and its "
                          "traces are added. The audio interface, the microphones and the calibrations stay as they "
                          "are. The measurement starts again.\n\nOpen the session?")))
        return;
    // The window is built anew: a log that cannot be saved goes elsewhere first.
    if (!endLogWithWarning(true))
        return;
    // The traces' own changes on disk first: the session's writes come after them.
    traceLibrary->finishWrites();
    // The traces' files are written meanwhile; not to be cancelled, since what
    // is written belongs to the library from then on.
    const QList<StoredTrace> existing = traceLibrary->traces();
    session::Plan plan;
    runLongWork(this, tr("Opening the session…"), false, [&](LongWork& work) {
        plan = session::prepare(file, existing, *traceLibrary, &work);
        file = SessionFile();
    });
    stopMeasurement();
    // The window is built anew right after, from the library: its screens
    // need not redraw every added trace first.
    int lost = 0;
    {
        const QSignalBlocker quiet(traceLibrary);
        lost = session::finish(plan, traceLibrary);
    }
    // Said before the rebuild: this window is gone soon after the signal.
    if (lost > 0)
        warn(title, tr("%n trace(s) of the session could not be stored.", nullptr, lost));
    emit rebuildRequested();
}

void MainWindow::saveSession()
{
    const QString title = tr("Save session");
    const QString path = askSavePath(title, "zvsession", tr("Orvane sessions (*.zvsession)"));
    if (path.isEmpty())
        return;
    // A refused change of a trace is told, and the trace put back, before
    // the session takes the traces.
    traceLibrary->finishWrites();
    // Copies of plain data go to the thread that writes; the traces share
    // their memory until the library changes. A cancelled save keeps the old file.
    const QList<StoredTrace> traces = traceLibrary->traces();
    const QJsonObject settings = captureMeasurementSettings();
    QString error;
    bool saved = false;
    const bool finished = runLongWork(this, tr("Saving the session…"), true, [&](LongWork& work) {
        work.setMaximum(int(traces.size()) + 1);
        saved = session::writeFile(path, session::build(traces, settings, &work), &error, &work);
        work.setProgress(int(traces.size()) + 1);
    });
    if (finished && !saved)
        warn(title, tr("The file could not be saved: %1").arg(error));
}

void MainWindow::saveGraphsPng()
{
    const QString title = tr("Save the graphs as PNG");
    const QString path = askSavePath(title, "png", tr("PNG images (*.png)"));
    if (path.isEmpty())
        return;
    // The graphs (and the sound level tiles) of the screen shown, as they lie:
    // not the screen buttons, snapshot bar, option rows or controls on them.
    QWidget* shown = screenStack->currentWidget();
    QList<QWidget*> graphs;
    if (shown) {
        auto isGraph = [](const QWidget* w) {
            return qobject_cast<const SpectrumView*>(w) || qobject_cast<const SpectrogramView*>(w)
                   || qobject_cast<const TimeGraph*>(w) || qobject_cast<const WaterfallView*>(w)
                   || dynamic_cast<const LevelHistoryView*>(w) || dynamic_cast<const MeterTile*>(w);
        };
        for (QWidget* w : shown->findChildren<QWidget*>()) {
            if (!w->isVisible() || !isGraph(w))
                continue;
            bool inner = false; // a graph inside another one comes with it
            for (QWidget* up = w->parentWidget(); up && up != shown && !inner; up = up->parentWidget())
                inner = isGraph(up);
            if (!inner)
                graphs << w;
        }
    }
    QImage picture = Report::grabGraphs(shown, graphs, QColor(QString::fromLatin1(theme::color::card)));
    if (picture.isNull()) // nothing drawn on the screen: the card as it is
        picture = measurementCard->grab(QRect(QPoint(0, 0), measurementCard->size())).toImage();
    // Encoded in memory and written through the save helper: a full disk
    // then keeps the old picture whole and leaves no empty file behind.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    if (!picture.save(&buffer, "PNG"))
        error = tr("The picture could not be encoded as PNG.");
    else if (saveFile(path, png, &error))
        return;
    warn(title, tr("The file could not be saved: %1").arg(error));
}

} // namespace zv::app
