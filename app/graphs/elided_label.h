#pragma once

#include <QLabel>
#include <QString>

namespace zv::app {

// One line of a name from outside: plain text, cut with an ellipsis to the
// width the layout gives it (so a very long name never widens its card), the
// whole name in the tool tip when it is cut. Right-to-left names are drawn in
// their own direction.
class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(const QString& text = QString(), QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return full_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void elide();

    QString full_;
};

} // namespace zv::app
