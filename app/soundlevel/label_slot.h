#pragma once

#include <QSize>
#include <QSizePolicy>
#include <QWidget>

class QLabel;

namespace zv::app {

// The place of a label whose text changes at every refresh (a reading, the
// running time): it holds the label, fills itself with it, shows and hides
// with it, and gives the layout the label's size hints and policy. A new text
// asks for a new layout only when the label's hints changed; a label laid out
// directly would have the whole screen laid out again for each new reading.
// The label stays a QLabel as it was: drawn, styled and read by screen
// readers as before.
class LabelSlot : public QWidget {
public:
    // Takes `label` into a new slot, a child of `parent`; the slot goes where
    // the label would have gone in a layout.
    LabelSlot(QLabel* label, QWidget* parent);

    // The slot that holds `label`, or null.
    static LabelSlot* of(const QLabel* label);
    // A new text for the label (nothing when it is the same).
    void setText(const QString& text);
    // After a change of the label's font or text made on the label itself.
    void labelChanged();

    QLabel* label() const { return label_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* label_;
    // The hints the layout was last given.
    mutable QSize hint_, minimumHint_;
    mutable bool askedWhileHidden_ = false;
};

// Sets a label's text only when it differs, through its slot when it has one.
void setLabelText(QLabel* label, const QString& text);

} // namespace zv::app
