#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QPushButton;

namespace zv::app {

// "What do you want to measure?": four purposes, each a button with its
// explanation; the window prepares the screen for the chosen id.
class PurposeDialog : public QDialog {
    Q_OBJECT

public:
    struct Choice {
        int id;
        QString title;
        QString text;
        int helpKey;
    };

    explicit PurposeDialog(QWidget* parent = nullptr);

    int chosenId = -1;  // -1 until a purpose is clicked
    QList<QPushButton*> buttons;  // in the order shown
    QPushButton* cancelButton = nullptr;
};

} // namespace zv::app
