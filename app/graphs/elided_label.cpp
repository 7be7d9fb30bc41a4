#include "app/graphs/elided_label.h"

#include "app/shell/names.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace zv::app {

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setFullText(text);
}

void ElidedLabel::setFullText(const QString& text)
{
    full_ = text;
    elide();
    updateGeometry();
}

QSize ElidedLabel::sizeHint() const
{
    const QFontMetrics fm(font());
    const int w = fm.horizontalAdvance(names::elided(full_, fm, names::kMaxLineWidth));
    const QMargins m = contentsMargins();
    return {w + m.left() + m.right(), fm.height() + m.top() + m.bottom()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    const QMargins m = contentsMargins();
    return {fm.horizontalAdvance(QStringLiteral("M…")) + m.left() + m.right(), fm.height() + m.top() + m.bottom()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        elide();
}

void ElidedLabel::elide()
{
    // Until the layout gave it a width the whole name stands (as the text a
    // caller reads back); from then on the name fits the width it has.
    const int room = testAttribute(Qt::WA_Resized) ? contentsRect().width() : names::kMaxLineWidth * 4;
    const QString shown = names::elided(full_, QFontMetrics(font()), room);
    if (text() != shown)
        setText(shown);
    // Plain text in the tip too: mark-up in a name is shown as typed.
    setToolTip(shown != full_ ? Qt::convertFromPlainText(full_, Qt::WhiteSpaceNormal) : QString());
}

} // namespace zv::app
