#pragma once

// Drives the real modal windows a dialog opens: waits for the next active
// modal widget that is not `except`, and acts on it inside its exec().

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace zv::test {

inline void whenModal(std::function<void(QWidget*)> act, QWidget* except = nullptr)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act, except] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == except || !w->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(w);
    });
    timer->start();
}

// What a message box said and how it said it.
struct BoxSeen {
    bool shown = false;
    QString text;
    QString title;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Answers the next message box with `button`; the record fills when it shows.
inline std::shared_ptr<BoxSeen> answerBox(QMessageBox::StandardButton button, QWidget* except = nullptr)
{
    auto seen = std::make_shared<BoxSeen>();
    whenModal(
        [seen, button](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box) {
                w->close();
                return;
            }
            seen->shown = true;
            seen->text = box->text();
            seen->title = box->windowTitle();
            seen->format = box->textFormat();
            seen->icon = box->icon();
            if (QAbstractButton* b = box->button(button))
                b->click();
            else
                box->reject();
        },
        except);
    return seen;
}

// Answers the next message boxes in turn, one button each.
inline std::shared_ptr<std::vector<BoxSeen>> answerBoxes(QList<QMessageBox::StandardButton> buttons)
{
    auto seen = std::make_shared<std::vector<BoxSeen>>();
    auto next = std::make_shared<std::function<void()>>();
    *next = [seen, buttons, next] {
        if (seen->size() >= static_cast<std::size_t>(buttons.size())) {
            *next = nullptr; // breaks the cycle
            return;
        }
        const QMessageBox::StandardButton button = buttons[static_cast<qsizetype>(seen->size())];
        whenModal([seen, next, button](QWidget* w) {
            BoxSeen s;
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box) {
                s.shown = true;
                s.text = box->text();
                s.title = box->windowTitle();
                s.format = box->textFormat();
                s.icon = box->icon();
            }
            seen->push_back(s);
            if (box && box->button(button))
                box->button(button)->click();
            else
                w->close();
            if (*next)
                (*next)();
        });
    };
    (*next)();
    return seen;
}

// Picks `path` in the next (non-native) file dialog; an empty path cancels.
// `suggested` (when given) gets the file the dialog offered first.
inline void answerFileDialog(const QString& path, QString* suggested = nullptr)
{
    whenModal([path, suggested](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog) {
            w->close();
            return;
        }
        if (suggested)
            *suggested = dialog->selectedFiles().value(0);
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    });
}

} // namespace zv::test
