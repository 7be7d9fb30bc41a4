#include "app/shell/long_work.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>

#include <thread>

namespace zv::app {

namespace {

// Escape and the window's close button cancel only work that may be cancelled;
// otherwise the dialog stays until the work has ended.
class WorkDialog : public QProgressDialog {
public:
    WorkDialog(const QString& label, bool cancellable, QWidget* parent)
        : QProgressDialog(label, QString(), 0, 0, parent)
        , mayCancel(cancellable)
    {
    }

    void reject() override
    {
        if (mayCancel)
            QProgressDialog::reject();
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (mayCancel)
            QProgressDialog::closeEvent(event);
        else
            event->ignore();
    }

private:
    bool mayCancel;
};

} // namespace

bool runLongWork(QWidget* parent, const QString& label, bool cancellable,
                 const std::function<void(LongWork&)>& work)
{
    LongWork state;
    WorkDialog dialog(label, cancellable, parent);
    dialog.setObjectName(QStringLiteral("longWork"));
    dialog.setWindowTitle(QCoreApplication::applicationName());
    dialog.setWindowModality(Qt::WindowModal);
    // Stays up after Cancel until the work has stopped, so nothing else starts
    // on the same files meanwhile.
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(0);
    if (cancellable) {
        dialog.setCancelButtonText(QCoreApplication::translate("zv::app::LongWork", "Cancel"));
        QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&state, &dialog] {
            state.cancel.store(true);
            dialog.setLabelText(QCoreApplication::translate("zv::app::LongWork", "Stopping…"));
        });
    } else {
        dialog.setCancelButton(nullptr);
    }
    dialog.show();

    QEventLoop loop;
    QTimer progress;
    progress.setInterval(50);
    QObject::connect(&progress, &QTimer::timeout, &dialog, [&state, &dialog] {
        if (state.cancelled())
            return;
        const int steps = state.maximum.load(std::memory_order_relaxed);
        if (steps != dialog.maximum())
            dialog.setMaximum(steps);
        if (steps > 0)
            dialog.setValue(std::min(state.value.load(std::memory_order_relaxed), steps));
    });
    progress.start();

    std::thread worker([&] {
        if (!state.cancelled())
            work(state);
    });
    // The loop ends once the worker has gone, not when its work returns: a
    // thread that held hundreds of megabytes hands them back to the system
    // as it ends (some 100 ms for a large session), and the window goes on
    // meanwhile. The waiter ends quickly, holding nothing.
    std::thread waiter([&] {
        worker.join();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::AllEvents);
    waiter.join();
    progress.stop();
    return !state.cancelled();
}

} // namespace zv::app
