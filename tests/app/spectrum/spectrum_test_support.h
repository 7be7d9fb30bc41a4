#pragma once
// What the spectrum screen tests share: answering the next message box.

#include "app/shell/language.h"
#include "graphs/wait_for.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace zv::test {

// Presses `button` on the next message box, noting its text and counting it.
// Polls from the event loop instead of waiting inside a timer, so a box
// opened by another timer callback is found too.
inline void answerNextMessageBox(QMessageBox::StandardButton button, QString* text = nullptr, int* count = nullptr)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll->stop();
        poll->deleteLater();
        if (text)
            *text = box->text();
        if (count)
            ++*count;
        if (QAbstractButton* b = box->button(button))
            b->click();
        else
            box->reject();
    });
    poll->start();
}

// Runs `act` on the next modal window (a dialog of the code under test).
inline void onNextModal(std::function<void(QWidget*)> act)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        poll->stop();
        poll->deleteLater();
        act(modal);
    });
    poll->start();
}

} // namespace zv::test
