#include "app/window/window_host.h"

#include "app/graphs/spectrum_view.h"
#include "app/setup/audio_settings.h"
#include "app/spectrum/trace_library.h"
#include "app/window/main_window.h"

#include <QApplication>
#include <QThread>
#include <QTimer>

#include <climits>

namespace zv::app {

WindowHost::WindowHost(Language* language, QObject* parent) : QObject(parent), language_(language) {}

WindowHost::~WindowHost() = default;

void WindowHost::buildWindow(const QByteArray& geometry)
{
    window_ = std::make_unique<MainWindow>(language_);
    showWindow(geometry);
}

void WindowHost::showWindow(const QByteArray& geometry, bool startLater)
{
    if (!geometry.isEmpty())
        window_->restoreGeometry(geometry);
    // Never inside the emitting window's own call stack.
    connect(window_.get(), &MainWindow::rebuildRequested, this, &WindowHost::scheduleRebuild);
    window_->show();
    if (!startAfterShow)
        return;
    // A rebuilt window starts measuring some turns of the event loop later
    // (timers, not posted calls): the first shows and paints it and its first
    // rows come in, the next makes what the start can make ahead, the last
    // starts. Building it and starting take some 50-100 ms each, and the
    // window answers between them.
    if (startLater) {
        MainWindow* shown = window_.get();
        // Each of these turns is long enough alone: the stored curves they
        // leave to draw start in the turn after.
        QTimer::singleShot(1, shown, [shown] {
            QTimer::singleShot(1, shown, [shown] {
                shown->prepareStart();
                SpectrumView::holdStoredPiecesThisTurn();
                QTimer::singleShot(1, shown, [shown] {
                    // The paint the start asks for waits for the next turn
                    // too (not with the first-run wizard, which waits on its
                    // own loop before the window behind it).
                    const bool later = AudioSettings::firstRunDone();
                    if (later)
                        shown->setUpdatesEnabled(false);
                    shown->afterShow();
                    SpectrumView::holdStoredPiecesThisTurn();
                    if (later)
                        QTimer::singleShot(1, shown, [shown] { shown->setUpdatesEnabled(true); });
                });
            });
        });
    } else
        window_->afterShow();
}

void WindowHost::closeWindow()
{
    window_.reset();
}

void WindowHost::scheduleRebuild()
{
    if (rebuildPending_)
        return;
    rebuildPending_ = true;
    rebuildBelowLevel_ = QApplication::activeModalWidget() ? QThread::currentThread()->loopLevel() : INT_MAX;
    QTimer::singleShot(0, this, &WindowHost::rebuild);
}

void WindowHost::rebuild()
{
    // A modal dialog of the old window (a restore from the snapshot manager)
    // still runs its loop on the stack: deleting the window under it would
    // pull the dialog away from that loop. Wait until it has returned.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()
        || QThread::currentThread()->loopLevel() >= rebuildBelowLevel_) {
        QTimer::singleShot(20, this, &WindowHost::rebuild);
        return;
    }
    rebuildPending_ = false;
    if (!window_)
        return;
    const QByteArray geometry = window_->saveGeometry();
    const bool quitOnClose = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
    // The stored traces go over to the new window as they are in memory
    // (a session's were just written): reading every file again would hold
    // the GUI thread for seconds with hundreds of large traces. Their last
    // changes are written first, a refusal told while this window can.
    window_->traceLibrary->finishWrites();
    QList<StoredTrace> traces = window_->traceLibrary->traces();
    window_.reset(); // the old window goes whole before the new one exists
    // Moved on: the only holder left, so the new library's ordering copies nothing.
    window_ = std::make_unique<MainWindow>(language_, std::move(traces));
    showWindow(geometry, true);
    SpectrumView::holdStoredPiecesThisTurn();
    QApplication::setQuitOnLastWindowClosed(quitOnClose);
    emit rebuilt();
}

} // namespace zv::app
