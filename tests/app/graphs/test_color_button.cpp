/*
 * Checks a small colour button whose menu offers sixteen swatches, an optional automatic entry and
 * a colour dialog. Opening the menu blocks until it closes, so withMenu starts a polling timer
 * first and runs the test's action from inside the menu's event loop. A choice leaves the button
 * through colorChosen, where an invalid colour means automatic; the button keeps its own colour
 * until its owner changes it. The last two tests delete the button during that signal and while
 * the menu is open.
 */
#include "app/graphs/color_button.h"
#include "app/shell/language.h"
#include "support/qt_print.h"
#include "app/shell/theme.h"
#include "wait_for.h"

#include <QApplication>
#include <QColorDialog>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

using namespace zv::app;

namespace {

// Gives null when no popup is open or when the popup is not a menu, so callers can poll it.
QMenu* openMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Compares the full visible text, so the lookups depend on the English texts being active. The
// null result is also used to show that an entry is absent.
QAction* actionNamed(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions()) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}

// Opens the button's menu and, once it is up, runs `act` on it.
void withMenu(ColorButton& button, std::function<void(QMenu*)> act)
{
    // The timer goes on firing while `act` runs, for instance inside an event loop that `act`
    // starts. The flag is set before the call, so that `act` runs once.
    bool done = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done)
            return;
        if (QMenu* menu = openMenu(); menu && menu->isVisible()) {
            done = true;
            act(menu);
        }
    });
    poll.start();
    // Comes back only after the menu has closed, so `act` must end it by a choice, by Escape or by
    // close(); otherwise the test would hang here.
    button.showMenu();
    EXPECT_TRUE(done) << "the menu never opened";
}

void choose(QMenu* menu, QAction* action)
{
    ASSERT_NE(action, nullptr);
    // Return on the active entry triggers it and closes the menu as a user would. Calling
    // trigger() on the action would leave the menu open and showMenu waiting.
    menu->setActiveAction(action);
    QTest::keyClick(menu, Qt::Key_Return);
}

QList<QToolButton*> swatches(QMenu* menu)
{
    return menu->findChildren<QToolButton*>(QStringLiteral("colorSwatch"));
}

} // namespace

TEST(ColorButton, SizeTooltipAndPalette)
{
    // The second argument says whether the colour is currently the automatic one, the third
    // whether the menu offers the automatic entry.
    ColorButton button(QColor(0x5a, 0xb8, 0xff), false, true);
    EXPECT_EQ(button.sizeHint(), QSize(22, 22));
    EXPECT_EQ(button.size(), QSize(22, 22));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Click to change the colour."));
    const QList<QColor> colors = ColorButton::menuColors();
    ASSERT_EQ(colors.size(), 16);
    // The first eight menu colours must stay equal to the series colours, so a change in the theme
    // has to reach the menu as well.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(colors[i], theme::seriesColor(i)) << i;
    EXPECT_EQ(colors[8].name(), QStringLiteral("#e2e6ee"));
    EXPECT_EQ(colors[15].name(), QStringLiteral("#8f98a8"));
}

TEST(ColorButton, ClickingASwatchEmitsItsColour)
{
    ColorButton button(theme::seriesColor(1), false, true);
    QSignalSpy spy(&button, &ColorButton::colorChosen);
    withMenu(button, [](QMenu* menu) {
        const auto list = swatches(menu);
        ASSERT_EQ(list.size(), 16);
        list[12]->click();
    });
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].value<QColor>().name(), QStringLiteral("#d06bff"));
    EXPECT_EQ(button.color(), theme::seriesColor(1)) << "the button never recolours itself";
}

TEST(ColorButton, AutomaticEntryEmitsAnInvalidColourEvenWhenAlreadyAutomatic)
{
    ColorButton button(theme::seriesColor(2), true, true);
    QSignalSpy spy(&button, &ColorButton::colorChosen);
    withMenu(button, [](QMenu* menu) {
        QAction* automatic = actionNamed(menu, QStringLiteral("Automatic (by input number)"));
        ASSERT_NE(automatic, nullptr);
        // Choosing the entry that is already checked must still report, so receivers can get a
        // choice that changes nothing.
        EXPECT_TRUE(automatic->isChecked());
        choose(menu, automatic);
    });
    ASSERT_EQ(spy.count(), 1);
    EXPECT_FALSE(spy[0][0].value<QColor>().isValid());
}

TEST(ColorButton, CurrentSwatchOnlyWhenNotAutomatic)
{
    for (bool automatic : {false, true}) {
        ColorButton button(theme::seriesColor(3), automatic, true);
        withMenu(button, [automatic](QMenu* menu) {
            // The swatch's outline marks the current colour: paint and look.
            for (QToolButton* s : swatches(menu)) {
                const QImage img = s->grab().toImage();
                // The outline of the current swatch crosses the top middle at row 2 and is bright
                // in both red and blue. The fill must not reach that row: a swatch such as
                // #d06bff, with red 208 and blue 255, would pass the same test.
                const bool ring = qRed(img.pixel(img.width() / 2, 2)) > 200 && qBlue(img.pixel(img.width() / 2, 2)) > 200;
                const bool isThird = s->property("swatchColor").value<QColor>() == theme::seriesColor(3);
                EXPECT_EQ(ring, isThird && !automatic) << s->property("swatchColor").value<QColor>().name().toStdString();
            }
            // Nothing was chosen, so the menu has to be closed by hand to let showMenu return.
            menu->close();
        });
    }
}

TEST(ColorButton, NoAutomaticEntryWhenNotAllowed)
{
    ColorButton button(theme::seriesColor(0), false, false);
    withMenu(button, [](QMenu* menu) {
        EXPECT_EQ(actionNamed(menu, QStringLiteral("Automatic (by input number)")), nullptr);
        // Finding this entry shows that the search works, so the missing automatic entry above is
        // really absent.
        EXPECT_NE(actionNamed(menu, QStringLiteral("Other colour…")), nullptr);
        menu->close();
    });
}

TEST(ColorButton, EscapeEmitsNothing)
{
    ColorButton button(theme::seriesColor(0), false, true);
    QSignalSpy spy(&button, &ColorButton::colorChosen);
    withMenu(button, [](QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); });
    EXPECT_EQ(spy.count(), 0);
}

TEST(ColorButton, CancellingTheColourDialogEmitsNothing)
{
    ColorButton button(theme::seriesColor(0), false, true);
    QSignalSpy spy(&button, &ColorButton::colorChosen);
    bool dialogSeen = false;
    // The dialog blocks as well, and withMenu returns after it has ended. This second timer must
    // therefore be running before the menu opens, to find the dialog and reject it.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
            dialogSeen = true;
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Choose a colour"));
            dialog->reject();
        }
    });
    poll.start();
    withMenu(button, [](QMenu* menu) { choose(menu, actionNamed(menu, QStringLiteral("Other colour…"))); });
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(spy.count(), 0);
}

TEST(ColorButton, TooltipFollowsTheLanguage)
{
    QSettings().remove(QStringLiteral("ui/language"));
    ColorButton button(theme::seriesColor(0), false, true);
    button.show();
    Language language;
    language.setLanguage(QStringLiteral("ja"));
    // Delivers waiting language-change events, since no event loop runs here.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(button.toolTip(), QString::fromUtf8("クリックして色を変更します。"));
    language.setLanguage(QStringLiteral("en"));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(button.toolTip(), QStringLiteral("Click to change the colour."));
    QSettings().remove(QStringLiteral("ui/language"));
}

TEST(ColorButton, ReceiverMayDeleteTheButtonAtOnce)
{
    // A list that rebuilds its rows on a colour choice deletes the sender
    // inside the signal; nothing of the button may be touched afterwards.
    struct Case {
        const char* what;
        std::function<void(QMenu*)> act;
    };
    const Case cases[] = {
        {"swatch", [](QMenu* menu) { swatches(menu)[4]->click(); }},
        {"automatic",
         [](QMenu* menu) { choose(menu, actionNamed(menu, QStringLiteral("Automatic (by input number)"))); }},
    };
    for (const Case& c : cases) {
        auto* button = new ColorButton(theme::seriesColor(0), false, true);
        // Tells after the fact whether the button is gone, without touching it.
        QPointer<ColorButton> guard(button);
        int received = 0;
        QObject::connect(button, &ColorButton::colorChosen, [&](QColor) {
            ++received;
            // From here on showMenu has to find its way back without using any member of the
            // button. The counter lives in the loop body, so it can still be read afterwards.
            delete button;
        });
        withMenu(*button, c.act);
        EXPECT_EQ(received, 1) << c.what;
        EXPECT_TRUE(guard.isNull()) << c.what;
    }
}

TEST(ColorButton, ButtonDeletedWhileItsMenuIsOpenEmitsNothing)
{
    auto* button = new ColorButton(theme::seriesColor(0), false, true);
    int received = 0;
    QObject::connect(button, &ColorButton::colorChosen, [&](QColor) { ++received; });
    // Here the button goes while its menu is up and nothing has been chosen. showMenu must still
    // return, and no popup may be left on the screen.
    withMenu(*button, [button](QMenu*) { delete button; });
    EXPECT_EQ(received, 0);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}
