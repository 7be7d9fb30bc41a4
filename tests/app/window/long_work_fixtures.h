#pragma once

// For long work under a progress dialog: a press of Cancel as the dialog
// shows, and a timer on the GUI thread that tells whether the event loop ran.

#include <QApplication>
#include <QEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

namespace zv::test {

// Presses Cancel of every progress dialog of long work the moment it shows,
// as the user would.
class CancelOnShow : public QObject {
public:
    CancelOnShow() { qApp->installEventFilter(this); }
    ~CancelOnShow() override { qApp->removeEventFilter(this); }
    int shown = 0; // dialogs cancelled

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* dialog = qobject_cast<QProgressDialog*>(o);
        if (dialog && e->type() == QEvent::Show && dialog->objectName() == "longWork") {
            if (auto* button = dialog->findChild<QPushButton*>()) {
                ++shown;
                button->click();
            }
        }
        return false;
    }
};

// Counts the ticks of a timer on the GUI thread.
struct Ticker {
    QTimer timer;
    int ticks = 0;
    Ticker()
    {
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this] { ++ticks; });
        timer.start();
    }
};

} // namespace zv::test
