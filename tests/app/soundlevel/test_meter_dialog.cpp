// The meter dialog, the tile menu and the quick buttons offscreen: what the
// dialog offers and returns, windows and inputs not in its lists, and every
// edit stored at once.
#include "spl_panel_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace zv::app;
using zv::test::micInput;

namespace {

// Runs `work` on the next modal dialog or open menu, once.
void onNextModal(std::function<void(QWidget*)> work)
{
    // Allocated on the heap because this function returns before the dialog opens: the timer must
    // outlive the call, and it frees itself once it has found a window.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, work] {
        // A menu counts as a popup and not as a modal widget, so both are asked. With neither open
        // the handler returns and the timer tries again 5 ms later.
        QWidget* w = QApplication::activePopupWidget();
        if (!w)
            w = QApplication::activeModalWidget();
        if (!w)
            return;
        // Stopped before the work starts, so that an event loop nested inside `work` can't fire it
        // again on the same window. deleteLater, since this runs inside the timer's own signal.
        timer->stop();
        timer->deleteLater();
        work(w);
    });
    // To be called before whatever opens the dialog: that call blocks, and the event loop it runs
    // is what delivers these timeouts.
    timer->start(5);
}

QStringList items(QComboBox* c)
{
    QStringList s;
    for (int i = 0; i < c->count(); ++i)
        s << c->itemText(i);
    return s;
}

// Reads through a QSettings of its own at each call, so it sees what the panel has stored by then.
// An entry has five numbers: the input counted from 0, quantity, weighting, Leq window in seconds
// (0 is since the start) and 1 for large.
QStringList stored()
{
    return QSettings().value(QStringLiteral("spl/meters")).toStringList();
}

} // namespace

TEST(MeterDialog, NewMeterWithoutMeasuring)
{
    zv::test::clearSplSettings();
    SplPanel p;
    QStringList inputs, readings, windows;
    QString title, preview;
    // The texts are copied out while the dialog is open, and the button is clicked last, which
    // ends the dialog and lets addMeter return. The captured locals outlive that blocking call.
    onNextModal([&](QWidget* w) {
        auto* d = qobject_cast<QDialog*>(w);
        title = d->windowTitle();
        inputs = items(d->findChild<QComboBox*>(QStringLiteral("input")));
        readings = items(d->findChild<QComboBox*>(QStringLiteral("reading")));
        windows = items(d->findChild<QComboBox*>(QStringLiteral("window")));
        preview = d->findChild<QLabel*>(QStringLiteral("preview"))->text();
        d->findChild<QPushButton*>(QStringLiteral("accept"))->click();
    });
    SplPanelTest::addMeter(p);
    EXPECT_EQ(title, QStringLiteral("Add a meter"));
    EXPECT_EQ(inputs, QStringList{QStringLiteral("Input 1")});
    EXPECT_EQ(readings, (QStringList{QStringLiteral("Fast (the usual reading)"), QStringLiteral("Slow (calmer)"), QStringLiteral("Leq (equivalent level)"),
                                     QStringLiteral("Maximum (Fast)"), QStringLiteral("Minimum (Fast)"), QStringLiteral("Peak (highest)")}));
    EXPECT_EQ(windows.size(), 9);
    EXPECT_EQ(windows.first(), QStringLiteral("Since the start"));
    EXPECT_EQ(windows.last(), QStringLiteral("Last 1 h"));
    EXPECT_TRUE(preview.contains(QStringLiteral("Aeq</span>&nbsp;&nbsp;&nbsp;A-weighted · Leq · Since the start")));
    // Accepted untouched, the defaults are input 0, Leq (3), A (1), since the start and not large,
    // the same choice the preview names.
    EXPECT_EQ(stored(), QStringList{QStringLiteral("0,3,1,0,0")});
    EXPECT_EQ(p.tiles.size(), 1);
}

TEST(MeterDialog, ChangingKeepsWhatTheListsLack)
{
    zv::test::clearSplSettings();
    SplPanel p;
    p.setChannels({micInput(0, QStringLiteral("FOH")), micInput(1, QStringLiteral("Stage"))}, 48000, 2);
    // A row opens the dialog on `meter`, expects the two shown texts before any change, and
    // compares the meter's stored form afterwards.
    struct Case {
        const char* what;
        SplPanel::Meter meter;
        std::function<void(QDialog*)> change; // before accepting; none: cancel
        const char* shownInput;
        const char* shownWindow;
        const char* result;
    } cases[] = {
        {"a window of 120 s", {0, {3, 1, 120}, false}, [](QDialog*) {}, "FOH", "Last 2 min", "0,3,1,120,0"},
        {"an input not measured now", {4, {0, 2, 0}, false}, [](QDialog*) {}, "Input 5", "Since the start", "4,0,2,0,0"},
        {"Fast drops the window",
         {1, {3, 1, 600}, false},
         [](QDialog* d) { d->findChild<QComboBox*>(QStringLiteral("reading"))->setCurrentIndex(0); },
         "Stage", "Last 10 min", "1,0,1,0,0"},
        {"large and C", {1, {1, 1, 0}, false},
         [](QDialog* d) {
             d->findChild<QCheckBox*>(QStringLiteral("large"))->setChecked(true);
             // Index 1 of this box is C, which is stored as 2: the place in the box isn't the
             // stored number.
             d->findChild<QComboBox*>(QStringLiteral("weighting"))->setCurrentIndex(1);
         },
         "Stage", "Since the start", "1,1,2,0,1"},
        {"cancelled", {1, {3, 1, 60}, false}, nullptr, "Stage", "Last 1 min", "1,3,1,60,0"},
    };
    for (const Case& c : cases) {
        // editMeter writes into the meter it gets, so each case works on a copy and `c.meter`
        // keeps the starting values for the check of the window box.
        SplPanel::Meter m = c.meter;
        QString input, window, title;
        bool windowEnabled = false;
        onNextModal([&](QWidget* w) {
            auto* d = qobject_cast<QDialog*>(w);
            title = d->windowTitle();
            input = d->findChild<QComboBox*>(QStringLiteral("input"))->currentText();
            auto* wc = d->findChild<QComboBox*>(QStringLiteral("window"));
            window = wc->currentText();
            windowEnabled = wc->isEnabled();
            if (c.change) {
                c.change(d);
                d->findChild<QPushButton*>(QStringLiteral("accept"))->click();
            } else {
                d->reject();
            }
        });
        const bool accepted = SplPanelTest::editMeter(p, &m, false);
        EXPECT_EQ(accepted, bool(c.change)) << c.what;
        EXPECT_EQ(title, QStringLiteral("Change the meter"));
        EXPECT_EQ(input, QString::fromLatin1(c.shownInput)) << c.what;
        EXPECT_EQ(window, QString::fromLatin1(c.shownWindow)) << c.what;
        // The box was read before the change, so this goes by the starting quantity: the case that
        // switches to Fast begins as Leq and expects an enabled box.
        EXPECT_EQ(windowEnabled, c.meter.query.quantity == zv::analysis::Leq) << c.what;
        // After a cancel the meter must come out as it went in, here 1,3,1,60,0.
        EXPECT_EQ(SplPanel::meterToString(m), QString::fromLatin1(c.result)) << c.what;
    }
}

TEST(MeterDialog, MenuMovesAndQuickButtons)
{
    zv::test::clearSplSettings();
    QSettings().setValue(QStringLiteral("spl/meters"), QStringList{QStringLiteral("0,0,1,0,0"), QStringLiteral("0,3,1,60,0"), QStringLiteral("0,2,2,0,0")});
    SplPanel p;
    p.show();
    p.setChannels({micInput(0, QStringLiteral("FOH"))}, 48000, 1);

    struct MenuCase {
        int tile;
        bool earlier, later, large;
    } menus[] = {{0, false, true, false}, {1, true, true, false}, {2, true, false, false}};
    for (const MenuCase& c : menus) {
        // QMap sorts by text, so the keys compared below prove which entries the menu has, not
        // their order. The pointers are used only while the menu is open.
        QMap<QString, QAction*> actions;
        // `large` starts as the opposite of what all three rows expect, so a menu that never
        // opened fails the checks.
        bool earlier = false, later = false, large = true;
        onNextModal([&](QWidget* w) {
            auto* menu = qobject_cast<QMenu*>(w);
            for (QAction* a : menu->actions())
                if (!a->isSeparator())
                    actions.insert(a->text(), a);
            earlier = actions.value(QStringLiteral("Move earlier"))->isEnabled();
            later = actions.value(QStringLiteral("Move later"))->isEnabled();
            large = actions.value(QStringLiteral("Show large"))->isChecked();
            menu->close();
        });
        SplPanelTest::showTileMenu(p, c.tile);
        EXPECT_EQ(earlier, c.earlier) << c.tile;
        EXPECT_EQ(later, c.later) << c.tile;
        EXPECT_EQ(large, c.large) << c.tile;
        EXPECT_EQ(actions.keys(), (QStringList{QStringLiteral("Change…"), QStringLiteral("Move earlier"), QStringLiteral("Move later"),
                                               QStringLiteral("Remove"), QStringLiteral("Show large")}));
    }

    SplPanelTest::moveMeter(p, 0, -1); // outside: nothing
    // The last of three tiles has no later place, so this changes nothing either; the next call
    // alone swaps the first two.
    SplPanelTest::moveMeter(p, 2, +1);
    SplPanelTest::moveMeter(p, 0, +1);
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("0,3,1,60,0"), QStringLiteral("0,0,1,0,0"), QStringLiteral("0,2,2,0,0")}));
    EXPECT_TRUE(p.tiles[0]->symbolLabel->text().contains(QStringLiteral("Aeq,1 min")));

    // Leq on a Leq meter keeps its window; Fast drops it; Leq again starts since the start.
    SplPanelTest::setTileQuantity(p, 0, zv::analysis::Leq);
    EXPECT_EQ(stored().first(), QStringLiteral("0,3,1,60,0"));
    SplPanelTest::setTileWeighting(p, 0, zv::analysis::C);
    EXPECT_EQ(stored().first(), QStringLiteral("0,3,2,60,0"));
    SplPanelTest::setTileQuantity(p, 0, zv::analysis::Fast);
    EXPECT_EQ(stored().first(), QStringLiteral("0,0,2,0,0"));
    SplPanelTest::setTileQuantity(p, 0, zv::analysis::Leq);
    EXPECT_EQ(stored().first(), QStringLiteral("0,3,2,0,0"));
    // Button places aren't the stored numbers: Leq is stored as 3 but is the third button, at
    // index 2, and C is stored as 2 but sits at index 1.
    EXPECT_TRUE(p.tiles[0]->quantityButtons[2]->isChecked());
    EXPECT_TRUE(p.tiles[0]->weightingButtons[1]->isChecked());

    // No keeps the meter, Yes removes it.
    for (auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        // Fresh in each round, so the second round passes only if the question is asked again. No
        // comes first because both rounds aim at index 2, which must still exist for the Yes.
        QString text;
        onNextModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            text = box->text();
            box->button(answer)->click();
        });
        SplPanelTest::removeMeter(p, 2);
        EXPECT_EQ(text, QStringLiteral("Remove this meter?"));
    }
    EXPECT_EQ(stored().size(), 2);
    EXPECT_EQ(p.tiles.size(), 2);
}

TEST(MeterDialog, LogButtonWithoutAMicrophone)
{
    zv::test::clearSplSettings();
    SplPanel p;
    QString text;
    onNextModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    p.logButton->click();
    EXPECT_EQ(text, QStringLiteral("Start the measurement (▶ Measure) with at least one input set to \"Measurement mic\" first."));
    // A click on a checkable button checks it by itself, so the panel has to uncheck it again when
    // no log begins.
    EXPECT_FALSE(p.logButton->isChecked());
    EXPECT_FALSE(p.isLogging());
}
