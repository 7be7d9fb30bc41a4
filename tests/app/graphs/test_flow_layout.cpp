/*
 * Pins down the geometry of a layout that places items from left to right and starts a new row
 * when the next one does not fit. The geometry tests add children to a host widget that is never
 * shown and call setGeometry directly, so the positions follow from the numbers alone. The two
 * constructor numbers are the horizontal gap and the vertical gap, in that order.
 */
#include "app/graphs/flow_layout.h"
#include "support/qt_print.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace zv::app;

namespace {

// A widget of a fixed size, as the flow layout measures it.
QWidget* box(QWidget* parent, int w, int h)
{
    auto* widget = new QWidget(parent);
    widget->setFixedSize(w, h);
    return widget;
}

} // namespace

TEST(FlowLayout, OneRowIsCentredVerticallyOnTheTallest)
{
    QWidget host;
    auto* layout = new FlowLayout(&host, 8, 6);
    QWidget* a = box(&host, 50, 20);
    QWidget* b = box(&host, 60, 30);
    QWidget* c = box(&host, 40, 11);
    layout->addWidget(a);
    layout->addWidget(b);
    layout->addWidget(c);
    layout->setGeometry(QRect(0, 0, 400, 100));
    // The row is 30 high, so a starts at (30 - 20) / 2 = 5. Each x is the end of the item before
    // plus the gap: 50 + 8 = 58, then 58 + 60 + 8 = 126.
    EXPECT_EQ(a->geometry(), QRect(0, 5, 50, 20));
    EXPECT_EQ(b->geometry(), QRect(58, 0, 60, 30));
    EXPECT_EQ(c->geometry(), QRect(126, 9, 40, 11)); // (30 - 11) / 2 = 9
    EXPECT_EQ(layout->heightForWidth(400), 30);
    EXPECT_EQ(layout->sizeHint(), QSize(50 + 8 + 60 + 8 + 40, 30));
}

TEST(FlowLayout, WrapsExactlyWhenTheNextItemDoesNotFit)
{
    struct Case {
        int width;
        bool wraps;
    };
    // Two items and a gap need 100 + 8 + 100 = 208, so 207 is the first width that wraps. At 50
    // even the first item is too wide, yet it stays in the first row with no empty row before it.
    for (const Case c : {Case{208, false}, Case{207, true}, Case{1000, false}, Case{50, true}}) {
        QWidget host;
        auto* layout = new FlowLayout(&host, 8, 6);
        QWidget* a = box(&host, 100, 20);
        QWidget* b = box(&host, 100, 20);
        layout->addWidget(a);
        layout->addWidget(b);
        layout->setGeometry(QRect(0, 0, c.width, 100));
        if (c.wraps) {
            EXPECT_EQ(b->pos(), QPoint(0, 26)) << c.width;
            EXPECT_EQ(layout->heightForWidth(c.width), 46) << c.width << ": second row plus vSpacing";
        } else {
            EXPECT_EQ(b->pos(), QPoint(108, 0)) << c.width;
            EXPECT_EQ(layout->heightForWidth(c.width), 20) << c.width;
        }
        // An item wider than the area keeps its own size.
        EXPECT_EQ(a->size(), QSize(100, 20));
    }
}

TEST(FlowLayout, HiddenWidgetsTakeNoPlaceAndNoSpacing)
{
    QWidget host;
    auto* layout = new FlowLayout(&host, 8, 6);
    QWidget* a = box(&host, 100, 20);
    QWidget* hidden = box(&host, 100, 40);
    QWidget* b = box(&host, 100, 20);
    hidden->hide();
    layout->addWidget(a);
    layout->addWidget(hidden);
    layout->addWidget(b);
    // 208 just holds the two visible items; a gap kept for the hidden one would need 216 and wrap
    // b.
    layout->setGeometry(QRect(0, 0, 208, 100));
    EXPECT_EQ(b->pos(), QPoint(108, 0));
    EXPECT_EQ(layout->sizeHint(), QSize(208, 20));
    EXPECT_EQ(layout->minimumSize(), QSize(100, 20));
    EXPECT_EQ(layout->count(), 3) << "hidden items still count";
}

TEST(FlowLayout, MarginsAreKeptOutsideTheRows)
{
    QWidget host;
    auto* layout = new FlowLayout(&host, 4, 4);
    layout->setContentsMargins(10, 5, 10, 7);
    QWidget* a = box(&host, 100, 20);
    QWidget* b = box(&host, 100, 20);
    layout->addWidget(a);
    layout->addWidget(b);
    layout->setGeometry(QRect(0, 0, 200, 100)); // 180 inside: wraps
    EXPECT_EQ(a->pos(), QPoint(10, 5));
    EXPECT_EQ(b->pos(), QPoint(10, 29));
    EXPECT_EQ(layout->heightForWidth(200), 5 + 20 + 4 + 20 + 7);
    // Room for the largest single item plus the margins: 10 + 100 + 10 by 5 + 20 + 7.
    EXPECT_EQ(layout->minimumSize(), QSize(120, 32));
}

TEST(FlowLayout, WrappingRaisesTheOwnersMinimumHeight)
{
    QWidget host;
    auto* layout = new FlowLayout(&host, 8, 6);
    layout->addWidget(box(&host, 100, 20));
    layout->addWidget(box(&host, 100, 20));
    layout->setGeometry(QRect(0, 0, 150, 20));
    // Two rows need 20 + 6 + 20 = 46. The height depends on the width, so it is known only once
    // setGeometry has run, and it must fall again when one row is enough.
    EXPECT_EQ(host.minimumHeight(), 46);
    layout->setGeometry(QRect(0, 0, 400, 46));
    EXPECT_EQ(host.minimumHeight(), 20);
}

TEST(FlowLayout, ItemAccessOutsideTheRangeGivesNull)
{
    QWidget host;
    auto* layout = new FlowLayout(&host, 8, 6);
    QWidget* a = box(&host, 10, 10);
    layout->addWidget(a);
    EXPECT_EQ(layout->itemAt(-1), nullptr);
    EXPECT_EQ(layout->itemAt(1), nullptr);
    EXPECT_EQ(layout->takeAt(-1), nullptr);
    EXPECT_EQ(layout->takeAt(1), nullptr);
    ASSERT_NE(layout->itemAt(0), nullptr);
    EXPECT_EQ(layout->itemAt(0)->widget(), a);
    QLayoutItem* taken = layout->takeAt(0);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(layout->count(), 0);
    // takeAt hands the item to the caller, who must delete it; the widget itself still belongs to
    // the host.
    delete taken;
    EXPECT_TRUE(layout->hasHeightForWidth());
    EXPECT_EQ(layout->expandingDirections(), Qt::Orientations());
}

TEST(FlowLayout, SizeOfAWidgetIsItsHintWithinItsLimits)
{
    QWidget host;
    auto* layout = new FlowLayout(&host, 0, 0);
    auto* capped = new QWidget(&host);
    capped->setMinimumSize(30, 10);
    capped->setMaximumSize(40, 12);
    layout->addWidget(capped); // no size hint: expanded to the minimum, within the maximum
    layout->setGeometry(QRect(0, 0, 400, 100));
    EXPECT_EQ(capped->size(), QSize(30, 10));
}
