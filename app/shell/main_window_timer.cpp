// The measurement timer's window, opened from the Tools menu and the status chip.
#include "app/shell/main_window.h"

#include "app/shell/auto_timer.h"
#include "app/shell/timer_dialog.h"

#include <QAction>
#include <QPushButton>

namespace zv::app {

void MainWindow::connectTimerCommands()
{
    connect(menus.timer, &QAction::triggered, this, &MainWindow::openTimerDialog);
    connect(timerChip, &QPushButton::clicked, this, &MainWindow::openTimerDialog);
}

void MainWindow::openTimerDialog()
{
    if (!timerDialog) {
        // The dialog starts the timer through this callback, which passes back the result and lets
        // the timer fill in the error.
        auto* dialog = new TimerDialog(autoTimer, [this](const TimerPlan& plan, QString* error) {
            return autoTimer->start(plan, error);
        }, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        timerDialog = dialog;
    }
    // Runs for a new and an open dialog alike: on one already visible show() changes nothing, and
    // the other two calls bring it forward.
    timerDialog->show();
    timerDialog->raise();
    timerDialog->activateWindow();
}

} // namespace zv::app
