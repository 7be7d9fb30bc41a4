/*
 * Checks the round help button, the bubble it opens and the helpers that build rows around it. The
 * bubble is a popup, found through the application's active popup, and its position is compared
 * with the button and the free area of the screen. Fixture tests must call place() before touching
 * the buttons, which are null until then. Presses are sent to the bubble itself, even for points
 * outside it, because an open popup receives the mouse input.
 */
#include "app/graphs/help_button.h"
#include "app/graphs/help_texts.h"
#include "app/shell/language.h"
#include "support/qt_print.h"
#include "wait_for.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace zv::app;

namespace {

// Pixels by which a bubble's position may differ from the calculated one.
constexpr int frameSlack = 2;

// Gives null when no popup is open and also when the active one has another object name, so a
// foreign popup is not mistaken for a bubble.
QWidget* openBubble()
{
    QWidget* popup = QApplication::activePopupWidget();
    return popup && popup->objectName() == QLatin1String("helpBubble") ? popup : nullptr;
}

// Closing one popup may make another one active, so this repeats until none is left. Bubbles
// delete themselves on close, but through a posted event. Sending those events here gets rid of
// them before the next test begins.
void closeAnyBubble()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A top-level window holding help buttons, placed on the screen.
class HelpButtonTest : public ::testing::Test {
protected:
    QWidget window;
    HelpButton* first = nullptr;
    HelpButton* second = nullptr;

    // Builds the window with two buttons, 40 pixels apart, and shows it at the given point. It may
    // run once per test, as it gives the window its layout. A failed ASSERT in here leaves this
    // function but does not stop the calling test.
    void place(QPoint at)
    {
        auto* layout = new QHBoxLayout(&window);
        layout->setContentsMargins(4, 4, 4, 4);
        first = new HelpButton(0, &window);
        second = new HelpButton(49, &window);
        layout->addWidget(first);
        layout->addSpacing(40);
        layout->addWidget(second);
        // Without a frame the window's position is that of its contents, which keeps the
        // calculations in global coordinates simple.
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.move(at);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void TearDown() override { closeAnyBubble(); }

    // The part of the screen left free by panels and task bars, which is where bubbles must fit.
    QRect area() const { return window.screen()->availableGeometry(); }
};

} // namespace

TEST_F(HelpButtonTest, LooksLikeARoundQuestionMark)
{
    place(QPoint(20, 20));
    EXPECT_EQ(first->objectName(), QStringLiteral("help"));
    EXPECT_EQ(first->text(), QStringLiteral("?"));
    EXPECT_EQ(first->size(), QSize(20, 20));
    EXPECT_EQ(first->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(first->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(HelpButtonTest, TooltipAndAccessibleNameAreTheTitle)
{
    place(QPoint(20, 20));
    // The keys run from 0 to 216. The second loop takes the neighbours on both sides, -1 and 217,
    // which give empty strings instead of an old title left behind.
    for (int key : {0, 49, 128, 216}) {
        first->setKey(key);
        EXPECT_EQ(first->key(), key);
        EXPECT_EQ(first->toolTip(), HelpTexts::text(key).title) << key;
        EXPECT_EQ(first->accessibleName(), HelpTexts::text(key).title) << key;
    }
    for (int key : {-1, 217, 1000}) {
        first->setKey(key);
        EXPECT_TRUE(first->toolTip().isEmpty()) << key;
        EXPECT_TRUE(first->accessibleName().isEmpty()) << key;
    }
}

TEST_F(HelpButtonTest, TooltipFollowsTheLanguage)
{
    // A language stored earlier would make the reference title below something other than English.
    QSettings().remove(QStringLiteral("ui/language"));
    place(QPoint(20, 20));
    const QString english = second->toolTip();
    Language language;
    language.setLanguage(QStringLiteral("ja"));
    QCoreApplication::sendPostedEvents();
    EXPECT_NE(second->toolTip(), english);
    EXPECT_EQ(second->toolTip(), HelpTexts::text(49).title);
    language.setLanguage(QStringLiteral("en"));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(second->toolTip(), english);
    QSettings().remove(QStringLiteral("ui/language"));
}

TEST_F(HelpButtonTest, ClickOpensABubbleWithTheTexts)
{
    place(QPoint(20, 20));
    first->setKey(216);
    first->click();
    QWidget* bubble = openBubble();
    ASSERT_NE(bubble, nullptr);
    // As a child of the button, the bubble cannot outlive it.
    EXPECT_EQ(bubble->parentWidget(), first);
    EXPECT_TRUE(bubble->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_TRUE(bubble->testAttribute(Qt::WA_TranslucentBackground));

    const HelpText text = HelpTexts::text(216);
    auto* title = bubble->findChild<QLabel*>(QStringLiteral("helpTitle"));
    auto* body = bubble->findChild<QLabel*>(QStringLiteral("helpBody"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(title->text(), text.title);
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
    EXPECT_EQ(body->textFormat(), Qt::RichText);
    // The label holds the text wrapped in a block that sets the line height, so the wrapper is
    // part of the comparison.
    EXPECT_EQ(body->text(), QStringLiteral("<div style=\"line-height: 145%;\">") + text.body + QStringLiteral("</div>"));
    EXPECT_EQ(body->width(), 520);

    // Opened below the button, starting at its left edge (the offscreen
    // platform may add its 2 px window frame).
    const QPoint buttonTopLeft = first->mapToGlobal(QPoint(0, 0));
    EXPECT_NEAR(bubble->y(), buttonTopLeft.y() + first->height() + 6, frameSlack);
    // The left edge lines up with the button unless that would come closer than 8 pixels to the
    // edge of the free area.
    EXPECT_NEAR(bubble->x(), std::max(buttonTopLeft.x(), area().left() + 8), frameSlack);
}

TEST_F(HelpButtonTest, ShortBodyGivesABubbleJustTallEnough)
{
    place(QPoint(20, 20));
    first->setKey(-1); // empty texts: an empty bubble
    first->click();
    QWidget* bubble = openBubble();
    ASSERT_NE(bubble, nullptr);
    auto* body = bubble->findChild<QLabel*>(QStringLiteral("helpBody"));
    auto* scroll = bubble->findChild<QScrollArea*>(QStringLiteral("helpScroll"));
    ASSERT_NE(scroll, nullptr);
    // 18 pixels more than the body's 520, whatever the length of the text.
    EXPECT_EQ(scroll->width(), 538);
    // An empty body fits without scrolling, so the height is that of the body plus 4.
    EXPECT_EQ(scroll->height(), body->height() + 4);
}

TEST_F(HelpButtonTest, LongBodyScrollsInsideTheRoom)
{
    place(QPoint(20, 20));
    first->setKey(0);
    first->click();
    QWidget* bubble = openBubble();
    ASSERT_NE(bubble, nullptr);
    auto* scroll = bubble->findChild<QScrollArea*>(QStringLiteral("helpScroll"));
    auto* body = bubble->findChild<QLabel*>(QStringLiteral("helpBody"));
    // The exact height depends on the screen, so limits are checked: at least 160, no taller than
    // the body needs, and the bubble ending about 8 pixels above the bottom of the free area.
    EXPECT_GE(scroll->height(), 160);
    EXPECT_LE(scroll->height(), body->height() + 4);
    EXPECT_LE(bubble->geometry().bottom(), area().bottom() - 8 + 1);
}

TEST_F(HelpButtonTest, NearTheBottomItOpensAbove)
{
    place(QPoint(20, 0));
    // The window is first shown at the top because its height is known only after the layout has
    // run. Then it is moved to 2 pixels above the bottom, which leaves no room for a bubble below
    // the button.
    window.move(20, area().bottom() - window.height() - 2);
    // A move may take effect later, so the click waits until the window has arrived in the lower
    // half.
    ASSERT_TRUE(waitFor([&] { return window.y() > area().center().y(); }));
    first->click();
    QWidget* bubble = openBubble();
    ASSERT_NE(bubble, nullptr);
    const int top = first->mapToGlobal(QPoint(0, 0)).y();
    EXPECT_LE(bubble->geometry().bottom(), top);
    EXPECT_GE(bubble->y(), area().top() + 8);
}

TEST_F(HelpButtonTest, NearTheRightEdgeItIsShiftedLeft)
{
    place(QPoint(0, 20));
    window.move(area().right() - window.width(), 20);
    ASSERT_TRUE(waitFor([&] { return window.x() > area().center().x(); }));
    second->click();
    QWidget* bubble = openBubble();
    ASSERT_NE(bubble, nullptr);
    // The bubble's right edge should stay 8 pixels inside the free area. On a screen too narrow
    // for that, the left limit wins, so the start of the text stays in view.
    const int expected = std::max(area().left() + 8, area().right() - bubble->width() - 8);
    EXPECT_NEAR(bubble->x(), expected, frameSlack);
}

TEST_F(HelpButtonTest, PressOutsideClosesTheBubble)
{
    place(QPoint(20, 20));
    first->click();
    // QPointer turns null when the widget is destroyed, so the wait below proves deletion and not
    // just hiding.
    QPointer<QWidget> bubble = openBubble();
    ASSERT_FALSE(bubble.isNull());
    // The point is in the bubble's own coordinates: 30 pixels left of it and 40 below its lower
    // edge.
    QTest::mouseClick(bubble, Qt::LeftButton, {}, QPoint(-30, bubble->height() + 40));
    EXPECT_TRUE(waitFor([&] { return bubble.isNull(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(openBubble(), nullptr) << "no new bubble";
}

TEST_F(HelpButtonTest, PressInsideKeepsItOpen)
{
    place(QPoint(20, 20));
    first->click();
    QPointer<QWidget> bubble = openBubble();
    ASSERT_FALSE(bubble.isNull());
    QTest::mouseClick(bubble, Qt::LeftButton, {}, QPoint(30, 30));
    QCoreApplication::processEvents();
    // Had the press closed the bubble, its pending deletion would run here and the pointer would
    // be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(bubble.isNull());
    EXPECT_TRUE(bubble->isVisible());
}

TEST_F(HelpButtonTest, PressOnTheSameButtonOnlyCloses)
{
    place(QPoint(20, 20));
    first->click();
    QPointer<QWidget> bubble = openBubble();
    ASSERT_FALSE(bubble.isNull());
    // The button's centre in the bubble's coordinates, since the press is delivered to the bubble.
    const QPoint onButton = bubble->mapFromGlobal(first->mapToGlobal(first->rect().center()));
    QSignalSpy clicked(first, &QToolButton::clicked);
    QTest::mouseClick(bubble, Qt::LeftButton, {}, onButton);
    EXPECT_TRUE(waitFor([&] { return bubble.isNull(); }));
    // The condition never holds, so this lets the event loop run for the whole time limit. A
    // delayed click that opened the bubble again would show up in the checks below.
    waitFor([] { return false; }, 50);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(openBubble(), nullptr);
}

TEST_F(HelpButtonTest, PressOnAnotherButtonOpensItsBubble)
{
    place(QPoint(20, 20));
    first->click();
    QPointer<QWidget> bubble = openBubble();
    ASSERT_FALSE(bubble.isNull());
    const QPoint onOther = bubble->mapFromGlobal(second->mapToGlobal(second->rect().center()));
    // The second button must lie outside the bubble, or the press would count as one inside and
    // keep it open.
    ASSERT_FALSE(bubble->rect().contains(onOther));
    QSignalSpy clicked(second, &QToolButton::clicked);
    QTest::mouseClick(bubble, Qt::LeftButton, {}, onOther);
    EXPECT_EQ(clicked.count(), 0) << "not inside the press";
    // The other button is clicked from the event loop, which opens its bubble.
    // (On the offscreen platform no window is active once the first popup
    // has gone, so the toolkit closes the new popup again at once; a desktop
    // gives the activation back to the window. Hence the click is checked.)
    ASSERT_TRUE(waitFor([&] { return bubble.isNull() && clicked.count() == 1; }));
}

// A plain row holds the label, the button and a stretch that takes the spare width, which keeps
// the first two together at the left. With a field there is no stretch, and a null help button is
// simply left out.
TEST(HelpRows, RowsKeepTheirOrderAndAlignment)
{
    QWidget parent;
    auto* label = new QLabel(QStringLiteral("Layout"));
    auto* help = new HelpButton(211);
    QWidget* row = helpRow(&parent, label, help);
    auto* layout = qobject_cast<QHBoxLayout*>(row->layout());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(row->parentWidget(), &parent);
    EXPECT_EQ(layout->spacing(), 6);
    ASSERT_EQ(layout->count(), 3);
    EXPECT_EQ(layout->itemAt(0)->widget(), label);
    EXPECT_EQ(layout->itemAt(1)->widget(), help);
    EXPECT_EQ(layout->itemAt(1)->alignment(), Qt::AlignVCenter);
    EXPECT_EQ(layout->stretch(2), 1);

    auto* field = new QLabel(QStringLiteral("field"));
    QWidget* fieldRow = helpFieldRow(&parent, new QLabel(QStringLiteral("Port")), nullptr, field);
    auto* fieldLayout = qobject_cast<QHBoxLayout*>(fieldRow->layout());
    ASSERT_EQ(fieldLayout->count(), 3); // label, 4 px, field: no help, no stretch
    ASSERT_NE(fieldLayout->itemAt(1)->spacerItem(), nullptr);
    EXPECT_EQ(fieldLayout->itemAt(1)->spacerItem()->sizeHint().width(), 4);
    EXPECT_EQ(fieldLayout->itemAt(2)->widget(), field);
}

