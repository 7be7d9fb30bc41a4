/*
 * Draws a round colour button and runs the menu behind it. A click leads to showMenu, which fills
 * a popup with the swatches from menuColors and up to two text entries, waits for the choice, and
 * reports it through colorChosen. The button's own colour stays as it was until the owner calls
 * setColor. Swatch is the small circle used inside the popup and carries its colour and a mark for
 * the current one.
 */
#include "app/graphs/color_button.h"

#include "app/shell/theme.h"

#include <QColorDialog>
#include <QEvent>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QWidgetAction>

#include <algorithm>
#include <optional>

namespace zv::app {

namespace {

// One circle in the menu grid. It adds no signals of its own, so showMenu connects to the clicked
// signal of QToolButton.
class Swatch : public QToolButton {
public:
    Swatch(const QColor& color, bool current, QWidget* parent)
        : QToolButton(parent), color_(color), current_(current)
    {
        setObjectName(QStringLiteral("colorSwatch"));
        setFixedSize(26, 26);
        setCursor(Qt::PointingHandCursor);
        setAutoRaise(true);
        // Makes the colour readable by name through QObject, since the class itself can't be named
        // outside this file.
        setProperty("swatchColor", color);
    }

    QColor color() const { return color_; }
    bool isCurrent() const { return current_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (current_ || underMouse())
            p.setPen(QPen(Qt::white, 2));
        else
            p.setPen(Qt::NoPen);
        p.setBrush(color_);
        // The inset leaves a circle 20 pixels wide in the 26 pixel square, with room for the 2
        // pixel ring, which reaches 1 pixel outside it.
        p.drawEllipse(QRectF(rect()).adjusted(3, 3, -3, -3));
    }

private:
    QColor color_;
    bool current_;
};

} // namespace

void ColorButton::setColor(const QColor& color, bool automatic)
{
    // An unchanged state needs no repaint.
    if (color == color_ && automatic == automatic_)
        return;
    color_ = color;
    automatic_ = automatic;
    update();
}

ColorButton::ColorButton(const QColor& color, bool automatic, bool allowAutomatic, QWidget* parent)
    : QToolButton(parent), color_(color), automatic_(automatic), allowAutomatic_(allowAutomatic)
{
    setFixedSize(22, 22);
    setCursor(Qt::PointingHandCursor);
    setAutoRaise(true);
    setStyleSheet(QStringLiteral(
        "QToolButton { border: none; padding: 0px; margin: 0px; min-width: 22px; max-width: 22px; "
        "min-height: 22px; max-height: 22px; background: transparent; }"));
    setToolTip(tr("Click to change the colour."));
    connect(this, &QToolButton::clicked, this, &ColorButton::showMenu);
}

QSize ColorButton::sizeHint() const
{
    return QSize(22, 22);
}

QList<QColor> ColorButton::menuColors()
{
    QList<QColor> colors;
    // The first menu row holds the series colours 0 to 7, the second the eight fixed ones below.
    for (int i = 0; i < 8; ++i)
        colors.append(theme::seriesColor(i));
    for (const char* name : {"#E2E6EE", "#FF5F5F", "#F2E85C", "#4F7DFF", "#D06BFF", "#3DD67A", "#C8A078", "#8F98A8"})
        colors.append(QColor(QString::fromLatin1(name)));
    return colors;
}

void ColorButton::showMenu()
{
    // The menu lives on the heap and is gone before anyone hears of the
    // choice: a receiver may rebuild its rows and delete this button, and
    // the button may also die while the menu runs.
    QPointer<ColorButton> self(this);
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("colorMenu"));
    std::optional<QColor> picked;

    auto* grid = new QWidget(menu);
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(2);
    const QList<QColor> colors = menuColors();
    for (int i = 0; i < colors.size(); ++i) {
        const bool current = !automatic_ && colors[i] == color_;
        auto* swatch = new Swatch(colors[i], current, grid);
        // Captures picked by reference, which holds because exec keeps this function's frame alive
        // while the menu can be clicked. A swatch is no menu action, so the choice travels through
        // picked and exec returns null.
        connect(swatch, &QToolButton::clicked, menu, [menu, &picked, c = colors[i]] {
            picked = c;
            menu->close();
        });
        // Eight to a row: colour 10 lands in row 1, column 2.
        layout->addWidget(swatch, i / 8, i % 8);
    }
    auto* gridAction = new QWidgetAction(menu);
    gridAction->setDefaultWidget(grid);
    menu->addAction(gridAction);
    menu->addSeparator();

    QAction* automaticAction = nullptr;
    if (allowAutomatic_) {
        automaticAction = menu->addAction(tr("Automatic (by input number)"));
        automaticAction->setCheckable(true);
        automaticAction->setChecked(automatic_);
    }
    QAction* otherAction = menu->addAction(tr("Other colour…"));

    QPointer<QMenu> menuAlive(menu);
    QAction* chosen = menu->exec(mapToGlobal(QPoint(0, height())));
    // The null test matters: without the automatic entry automaticAction is null too, and a
    // dismissed menu would count as "automatic".
    const bool tookAutomatic = chosen && chosen == automaticAction;
    const bool tookOther = chosen && chosen == otherAction;
    // If the button died, its child menu went with it and the pointer is null, so the delete does
    // nothing.
    delete menuAlive.data();
    if (!self)
        return;

    if (picked) {
        emit colorChosen(*picked);
    } else if (tookAutomatic) {
        emit colorChosen(QColor());
    } else if (tookOther) {
        const QColor c = QColorDialog::getColor(color_, window(), tr("Choose a colour"));
        // The dialog runs an event loop as well, so the button is checked again; a cancelled
        // dialog returns an invalid colour, which receivers would read as "automatic".
        if (self && c.isValid())
            emit colorChosen(c);
    }
}

void ColorButton::changeEvent(QEvent* event)
{
    // The tooltip follows the language like every other text.
    if (event->type() == QEvent::LanguageChange)
        setToolTip(tr("Click to change the colour."));
    QToolButton::changeEvent(event);
}

void ColorButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Centres the circle in the shorter side: a 30 by 22 widget would give a 22 pixel square
    // starting at x = 4.
    const int side = std::min(width(), height());
    const QRectF square((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    if (underMouse()) {
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(square.adjusted(1, 1, -1, -1));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(color_);
    p.drawEllipse(square.adjusted(4, 4, -4, -4));
}

} // namespace zv::app
