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

WindowHost::~WindowHost()
{
    closeWindow();
}

void WindowHost::buildWindow(const QByteArray& geometry)
{
    if (isRebuilding())
        closeWindow();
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
    if (startLater)
        startShownWindow(window_.get());
    else
        window_->afterShow();
}

void WindowHost::startShownWindow(MainWindow* shown)
{
    // A rebuilt window starts measuring some turns of the event loop later
    // (timers, not posted calls): the first shows and paints it and its first
    // rows come in, the next makes what the start can make ahead, the next
    // two start, and the window answers between them.
    // Each of these turns is long enough alone: the stored curves they leave
    // to draw start in the turn after.
    QTimer::singleShot(1, shown, [shown] {
        QTimer::singleShot(1, shown, [shown] {
            shown->prepareStart();
            SpectrumView::holdStoredPiecesThisTurn();
            QTimer::singleShot(1, shown, [shown] {
                // The first-run wizard waits on its own loop before the window behind it.
                if (!AudioSettings::firstRunDone()) {
                    shown->afterShow();
                    SpectrumView::holdStoredPiecesThisTurn();
                    return;
                }
                // The paints the start asks for wait for the turn after it.
                shown->setUpdatesEnabled(false);
                shown->startMeasurementInTurns([shown] {
                    SpectrumView::holdStoredPiecesThisTurn();
                    QTimer::singleShot(1, shown, [shown] { shown->setUpdatesEnabled(true); });
                });
                SpectrumView::holdStoredPiecesThisTurn();
            });
        });
    });
}

void WindowHost::closeWindow()
{
    // Turns asked for by a rebuild cut short do nothing.
    ++rebuilds_;
    rebuildPending_ = false;
    if (isRebuilding()) {
        stage_ = Stage::Idle;
        building_.reset();
        handedTraces_.clear();
        QApplication::setQuitOnLastWindowClosed(quitOnClose_);
    }
    window_.reset();
}

void WindowHost::scheduleRebuild()
{
    if (rebuildPending_)
        return;
    rebuildPending_ = true;
    rebuildBelowLevel_ = QApplication::activeModalWidget() ? QThread::currentThread()->loopLevel() : INT_MAX;
    const quint64 asked = rebuilds_;
    QTimer::singleShot(0, this, [this, asked] {
        if (asked == rebuilds_)
            rebuild();
    });
}

void WindowHost::rebuild()
{
    // A modal dialog of the old window (a restore from the snapshot manager)
    // still runs its loop on the stack: deleting the window under it would
    // pull the dialog away from that loop. Wait until it has returned; and a
    // rebuild asked for while one is under way waits for it to end.
    if (isRebuilding() || QApplication::activeModalWidget() || QApplication::activePopupWidget()
        || QThread::currentThread()->loopLevel() >= rebuildBelowLevel_) {
        const quint64 asked = rebuilds_;
        QTimer::singleShot(20, this, [this, asked] {
            if (asked == rebuilds_)
                rebuild();
        });
        return;
    }
    rebuildPending_ = false;
    if (!window_)
        return;
    geometry_ = window_->saveGeometry();
    quitOnClose_ = QApplication::quitOnLastWindowClosed();
    // No window is shown until the new one is whole.
    QApplication::setQuitOnLastWindowClosed(false);
    // The stored traces go over to the new window as they are in memory
    // (a session's were just written): reading every file again would hold
    // the GUI thread for seconds with hundreds of large traces. Their last
    // changes are written first, a refusal told while this window can.
    window_->traceLibrary->finishWrites();
    handedTraces_ = window_->traceLibrary->traces();
    window_.reset(); // the old window goes whole before the new one exists
    stage_ = Stage::Building;
    const quint64 current = ++rebuilds_;
    QTimer::singleShot(1, this, [this, current] {
        if (current == rebuilds_)
            buildNextPart();
    });
}

void WindowHost::buildNextPart()
{
    if (!isRebuilding())
        return;
    if (!building_) {
        // Moved on: the only holder left, so the new library's ordering copies nothing.
        building_ = std::make_unique<MainWindow>(language_, std::move(handedTraces_), MainWindow::InParts{});
        handedTraces_.clear();
    } else if (!building_->isWhole()) {
        building_->buildNextPart();
    } else {
        stage_ = Stage::Idle;
        window_ = std::move(building_);
        showWindow(geometry_, true);
        SpectrumView::holdStoredPiecesThisTurn();
        QApplication::setQuitOnLastWindowClosed(quitOnClose_);
        emit rebuilt();
        return;
    }
    const quint64 current = rebuilds_;
    QTimer::singleShot(1, this, [this, current] {
        if (current == rebuilds_)
            buildNextPart();
    });
}

} // namespace zv::app
