#pragma once

#include <QColor>
#include <QList>
#include <QToolButton>

namespace zv::app {

// A small round colour swatch that opens a menu of colours. It never
// changes its own colour: the receiver of colorChosen decides.
class ColorButton : public QToolButton {
    Q_OBJECT

public:
    ColorButton(const QColor& color, bool automatic, bool allowAutomatic, QWidget* parent = nullptr);

    QColor color() const { return color_; }
    bool isAutomatic() const { return automatic_; }
    // What the receiver decided; emits nothing.
    void setColor(const QColor& color, bool automatic = false);
    QSize sizeHint() const override;

    // The 16 colours of the menu, in their order.
    static QList<QColor> menuColors();

signals:
    // An invalid colour means "automatic".
    void colorChosen(QColor color);

public slots:
    void showMenu();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QColor color_;
    bool automatic_;
    bool allowAutomatic_;
};

} // namespace zv::app
