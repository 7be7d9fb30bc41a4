#include "app/soundlevel/label_slot.h"

#include <QEvent>
#include <QLabel>

namespace zv::app {

LabelSlot::LabelSlot(QLabel* label, QWidget* parent)
    : QWidget(parent)
    , label_(label)
{
    // A label hidden on purpose stays so, and its slot with it.
    const bool hidden = label->testAttribute(Qt::WA_WState_ExplicitShowHide) && label->isHidden();
    label->setParent(this);
    label->move(0, 0);
    if (hidden)
        hide();
    else
        label->show();
    setSizePolicy(label->sizePolicy());
    label->installEventFilter(this);
}

LabelSlot* LabelSlot::of(const QLabel* label)
{
    auto* slot = dynamic_cast<LabelSlot*>(label->parentWidget());
    return slot && slot->label_ == label ? slot : nullptr;
}

void LabelSlot::setText(const QString& text)
{
    if (label_->text() == text)
        return;
    label_->setText(text);
    labelChanged();
}

void LabelSlot::labelChanged()
{
    // Out of sight (a folded tile): the hints are not measured at each new
    // text; the layout is told once that they may have changed, and asks for
    // them when it is shown.
    if (!isVisible()) {
        if (!askedWhileHidden_) {
            askedWhileHidden_ = true;
            updateGeometry();
        }
        return;
    }
    if (label_->sizePolicy() != sizePolicy()) {
        setSizePolicy(label_->sizePolicy()); // asks for a layout itself
        return;
    }
    if (label_->sizeHint() != hint_ || label_->minimumSizeHint() != minimumHint_)
        updateGeometry();
}

QSize LabelSlot::sizeHint() const
{
    askedWhileHidden_ = false;
    hint_ = label_->sizeHint();
    return hint_;
}

QSize LabelSlot::minimumSizeHint() const
{
    minimumHint_ = label_->minimumSizeHint();
    return minimumHint_;
}

bool LabelSlot::hasHeightForWidth() const
{
    return label_->hasHeightForWidth();
}

int LabelSlot::heightForWidth(int width) const
{
    return label_->heightForWidth(width);
}

bool LabelSlot::event(QEvent* event)
{
    // What the label asks of its parent after a new text, font or style.
    if (event->type() == QEvent::LayoutRequest) {
        labelChanged();
        return true;
    }
    return QWidget::event(event);
}

bool LabelSlot::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == label_) {
        if (event->type() == QEvent::ShowToParent)
            show();
        else if (event->type() == QEvent::HideToParent)
            hide();
    }
    return QWidget::eventFilter(watched, event);
}

void LabelSlot::resizeEvent(QResizeEvent* event)
{
    label_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void LabelSlot::showEvent(QShowEvent* event)
{
    // A change made on the label itself while out of sight told no one.
    labelChanged();
    QWidget::showEvent(event);
}

void setLabelText(QLabel* label, const QString& text)
{
    if (LabelSlot* slot = LabelSlot::of(label))
        slot->setText(text);
    else if (label->text() != text)
        label->setText(text);
}

} // namespace zv::app
