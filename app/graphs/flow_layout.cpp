/*
 * Measures and places wrapping rows through one routine, doLayout(), which either moves the items
 * or just works out the height. heightForWidth() asks for the height; setGeometry() moves the
 * items and then sets the owning widget's minimum height to what they took. Both get their sizes
 * from itemSize(), so the height promised and the rows placed agree.
 */
#include "app/graphs/flow_layout.h"

#include <QWidget>

#include <algorithm>

namespace zv::app {

namespace {

QSize itemSize(const QLayoutItem* item)
{
    if (QWidget* w = item->widget()) {
        // The maximum is applied last, so it wins: a hint of 50 with a minimum hint of 80 and a
        // maximum of 60 gives 60.
        QSize s = w->sizeHint().expandedTo(w->minimumSizeHint());
        s = s.expandedTo(w->minimumSize());
        return s.boundedTo(w->maximumSize());
    }
    return item->sizeHint();
}

} // namespace

FlowLayout::FlowLayout(QWidget* parent, int hSpacing, int vSpacing)
    : QLayout(parent), hSpacing_(hSpacing), vSpacing_(vSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // The layout owns its items, not the widgets in them, which belong to their parent widget.
    qDeleteAll(items_);
}

void FlowLayout::addItem(QLayoutItem* item)
{
    items_.append(item);
}

int FlowLayout::count() const
{
    return int(items_.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return doLayout(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    // The widest single item sets the width, since rows can wrap down to one item each.
    QSize size;
    for (const QLayoutItem* item : items_) {
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    }
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    bool first = true;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        const QSize s = itemSize(item);
        width += s.width() + (first ? 0 : hSpacing_);
        height = std::max(height, s.height());
        first = false;
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const int used = doLayout(rect, true);
    // A row that wraps pushes the widgets below it down.
    QWidget* owner = parentWidget();
    // Set only on a change, as a new minimum height asks for another layout pass.
    if (owner && owner->layout() == this && owner->minimumHeight() != used)
        owner->setMinimumHeight(used);
}

int FlowLayout::doLayout(const QRect& rect, bool apply) const
{
    const QMargins m = contentsMargins();
    const QRect area = rect.marginsRemoved(m);
    int y = area.top();
    struct Placed {
        QLayoutItem* item;
        QSize size;
    };
    QList<Placed> row;
    int rowWidth = 0;
    int rowHeight = 0;

    auto closeRow = [&] {
        int x = area.left();
        for (const Placed& p : row) {
            if (apply)
                p.item->setGeometry(QRect(QPoint(x, y + (rowHeight - p.size.height()) / 2), p.size));
            x += p.size.width() + hSpacing_;
        }
        y += rowHeight;
        row.clear();
        rowWidth = 0;
        rowHeight = 0;
    };

    for (QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        const QSize s = itemSize(item);
        // With 100 to fill and a spacing of 8, two items of 40 take 88 and a third would need 136,
        // so it wraps. An item too wide for the row still gets one to itself.
        if (!row.isEmpty() && rowWidth + hSpacing_ + s.width() > area.width()) {
            closeRow();
            y += vSpacing_;
        }
        rowWidth += s.width() + (row.isEmpty() ? 0 : hSpacing_);
        rowHeight = std::max(rowHeight, s.height());
        row.append({item, s});
    }
    if (!row.isEmpty())
        closeRow();
    // y counts from the same origin as rect, so its top is taken off to leave a height with both
    // margins.
    return m.bottom() + y - rect.top();
}

} // namespace zv::app
