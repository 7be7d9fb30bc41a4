/*
 * Opens a popup with a help text beside a small button and builds rows that place such a button
 * next to another widget. A click fetches the text for the button's key, picks the side of the
 * button with enough room, and hands that room to the bubble as its height limit. The bubble sizes
 * itself while it is constructed, so its width and height can be used to place it before it is
 * shown. A press outside closes it and may open the bubble of another button.
 */
#include "app/graphs/help_button.h"

#include "app/graphs/help_texts.h"
#include "app/shell/theme.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zv::app {

namespace {

constexpr int bodyWidth = 520;

// The popup panel with one help text. It closes on any press outside and
// deletes itself when closed.
class Bubble : public QWidget {
public:
    Bubble(HelpButton* owner, const HelpText& text, int heightLimit)
        : QWidget(owner, Qt::Popup), owner_(owner)
    {
        setObjectName(QStringLiteral("helpBubble"));
        // The bubble is created with new and kept by nobody, so closing is what frees it.
        setAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_TranslucentBackground);

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(22, 18, 22, 20);
        layout->setSpacing(10);

        // The title is shown as plain text: it is never mark-up.
        auto* title = new QLabel(this);
        title->setObjectName(QStringLiteral("helpTitle"));
        title->setTextFormat(Qt::PlainText);
        title->setText(text.title);
        QFont f = title->font();
        f.setWeight(QFont::Bold);
        // Qt reports -1 for a font sized in pixels, and scaling that would not give a usable size.
        if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() * 1.15);
        title->setFont(f);
        title->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                 .arg(QLatin1String(theme::color::accent)));
        layout->addWidget(title);

        auto* line = new QFrame(this);
        line->setFixedHeight(1);
        line->setStyleSheet(QStringLiteral("background: %1;").arg(QLatin1String(theme::color::border)));
        layout->addWidget(line);

        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("helpScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll->setStyleSheet(QStringLiteral(
            "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));

        // The bodies are the program's own fixed mark-up, never outside input.
        auto* body = new QLabel;
        body->setObjectName(QStringLiteral("helpBody"));
        body->setTextFormat(Qt::RichText);
        body->setWordWrap(true);
        body->setFixedWidth(bodyWidth);
        body->setStyleSheet(QStringLiteral("color: #ffffff; background: transparent;"));
        body->setText(QStringLiteral("<div style=\"line-height: 145%;\">") + text.body
                      + QStringLiteral("</div>"));
        // Has to follow the text, the word wrap and the style, since the wrapped height depends on
        // them.
        const int bodyHeight = body->heightForWidth(bodyWidth);
        body->setFixedHeight(std::max(0, bodyHeight));
        scroll->setWidget(body);

        // The 59 is what surrounds the title and the scroll area: margins 18 + 20, two gaps of 10
        // and the 1 px line. With a limit of 400 and a title 21 high, 320 is left. The floor of
        // 160 keeps some text readable when there is little room, so the bubble can then be taller
        // than its limit.
        const int room = std::max(heightLimit - title->sizeHint().height() - 59, 160);
        scroll->setFixedSize(bodyWidth + 18, std::min(room, bodyHeight + 4));
        layout->addWidget(scroll);
        // showBubble reads the size before the first show, so the layout must be applied here.
        adjustSize();
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (rect().contains(event->position().toPoint())) {
            QWidget::mousePressEvent(event);
            return;
        }
        // A popup also receives presses outside itself, so the button under the pointer has to be
        // looked up by hand. The search climbs from the deepest child through its parents and
        // stays within the owner's own window.
        HelpButton* other = nullptr;
        if (owner_) {
            QWidget* window = owner_->window();
            const QPoint global = event->globalPosition().toPoint();
            for (QWidget* w = window->childAt(window->mapFromGlobal(global)); w; w = w->parentWidget()) {
                if (auto* b = qobject_cast<HelpButton*>(w)) {
                    other = b;
                    break;
                }
            }
        }
        // Closing comes first so that two bubbles are not open together. The timer has the other
        // button as its context, so the click is dropped if that button is destroyed before it
        // runs.
        close();
        // A press on another "?" goes straight on to that bubble.
        if (other && other != owner_)
            QTimer::singleShot(0, other, [other] { other->click(); });
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        QPen pen(QColor(QLatin1String(theme::color::accent)), 1.5, Qt::SolidLine, Qt::SquareCap,
                 Qt::BevelJoin);
        p.setPen(pen);
        p.setBrush(QColor(35, 40, 53));
        p.drawRoundedRect(r, 14, 14, Qt::AbsoluteSize);
    }

private:
    QPointer<HelpButton> owner_;
};

} // namespace

HelpButton::HelpButton(int key, QWidget* parent) : QToolButton(parent), key_(key)
{
    setObjectName(QStringLiteral("help"));
    setText(QStringLiteral("?"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(20, 20);
    connect(this, &QToolButton::clicked, this, &HelpButton::showBubble);
    updateToolTip();
}

void HelpButton::setKey(int key)
{
    key_ = key;
    updateToolTip();
}

void HelpButton::updateToolTip()
{
    const QString title = HelpTexts::text(key_).title;
    setToolTip(title);
    setAccessibleName(title);
}

void HelpButton::changeEvent(QEvent* event)
{
    // The title is fetched again because the stored tooltip is still in the old language.
    if (event->type() == QEvent::LanguageChange)
        updateToolTip();
    QToolButton::changeEvent(event);
}

void HelpButton::showBubble()
{
    const HelpText text = HelpTexts::text(key_);
    QRect area(0, 0, 1280, 800);
    if (QScreen* s = screen())
        area = s->availableGeometry();

    const int top = mapToGlobal(QPoint(0, 0)).y();
    const int bottom = mapToGlobal(QPoint(0, height())).y();
    // The 14 is the 6 px gap to the button plus the 8 px kept free at the screen edge, both
    // applied again below.
    const int roomBelow = area.bottom() - bottom - 14;
    const int roomAbove = top - area.top() - 14;
    // Below wins with 360 px or more, even if there is more room above. With 300 below and 500
    // above the bubble goes above.
    const bool below = roomBelow >= 360 || roomBelow >= roomAbove;

    auto* bubble = new Bubble(this, text, below ? roomBelow : roomAbove);
    int y = below ? bottom + 6 : top - bubble->height() - 6;
    int x = mapToGlobal(QPoint(0, 0)).x();
    const int left = area.left() + 8;
    const int upper = area.top() + 8;
    // std::clamp needs its lower bound not to exceed the upper one. The inner max ensures that on
    // a screen narrower than the bubble, which then starts at the left edge.
    x = std::clamp(x, left, std::max(left, area.right() - bubble->width() - 8));
    y = std::clamp(y, upper, std::max(upper, area.bottom() - bubble->height() - 8));
    bubble->move(x, y);
    bubble->show();
}

// The layout makes both widgets children of the new row. A null help is left out, and the stretch
// takes up the spare width.
QWidget* helpRow(QWidget* parent, QWidget* widget, HelpButton* help)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(widget);
    if (help)
        layout->addWidget(help, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    return row;
}

QWidget* helpFieldRow(QWidget* parent, QWidget* label, HelpButton* help, QWidget* field)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(label);
    if (help)
        layout->addWidget(help, 0, Qt::AlignVCenter);
    layout->addSpacing(4);
    layout->addWidget(field);
    return row;
}

} // namespace zv::app
