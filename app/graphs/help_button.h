#pragma once

#include <QToolButton>

namespace zv::app {

// The round "?" beside a control. Its tooltip and accessible name are the
// help title of its key; a click opens the help bubble with the body.
class HelpButton : public QToolButton {
    Q_OBJECT

public:
    HelpButton(int key, QWidget* parent = nullptr);

    int key() const { return key_; }
    void setKey(int key);
    void updateToolTip();

public slots:
    void showBubble();

protected:
    void changeEvent(QEvent* event) override;

private:
    int key_;
};

// A label or control followed by its help button, kept to the left.
QWidget* helpRow(QWidget* parent, QWidget* widget, HelpButton* help);
// Label, help button, 4 px, then the field; the caller decides how it grows.
QWidget* helpFieldRow(QWidget* parent, QWidget* label, HelpButton* help, QWidget* field);

} // namespace zv::app
