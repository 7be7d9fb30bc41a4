// Not a test: the snapshot bar while comparing (Difference, and A/B with B
// shown), its "Snapshots" button, its menu and the manage dialog, as PNG files.

#include "app/snapshots/snapshot_bar.h"
#include "picture_support.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

using zv::app::Snapshot;
using zv::app::SnapshotBar;
using zv::app::SnapshotStore;

namespace {

// Fills a fresh SnapshotStore with invented snapshots, puts a SnapshotBar on it into a plain
// window and works the bar through its own buttons. sample() makes the data, buttonWithText()
// finds what to click, and grabWhenShown() photographs windows that the bar opens itself. The
// store is emptied before it is filled, and the comparison is started before its mode buttons are
// clicked. A failed save or a window that never opens clears the shared ok flag.
Snapshot sample(const QString& name, int minutesAgo, bool transfer, int meters)
{
    Snapshot s;
    s.name = name;
    // Counts back from a fixed UTC time, so the pictures do not change with the day: 90 minutes
    // ago gives 18:00.
    s.taken = QDateTime::fromString(QStringLiteral("2026-03-14T19:30:00Z"), Qt::ISODate).addSecs(-60 * minutesAgo);
    zv::app::SpectrumView::Trace t;
    t.name = QStringLiteral("Mic 1");
    t.color = QColor(0x2ed3bf);
    t.hz = {100, 1000, 10000};
    t.db = {-3, 0, -6};
    s.spectrumTraces = {t};
    if (transfer)
        s.transferMagnitude = {t};
    for (int i = 0; i < meters; ++i)
        s.spl.append({QStringLiteral("Mic %1|LAF").arg(i + 1), QStringLiteral("LAF"), 82.0, QStringLiteral("dB SPL")});
    return s;
}

// Compares the whole text, so callers pass the label translated in the bar's own context; gives
// null when nothing matches.
QAbstractButton* buttonWithText(QWidget* parent, const QString& text)
{
    for (auto* b : parent->findChildren<QAbstractButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Grabs the next popup or modal window once it is up, then closes it.
void grabWhenShown(const QString& path, bool* ok)
{
    // Only the pointer is captured, so the caller's flag must still exist when the timer fires.
    QTimer::singleShot(300, [path, ok] {
        // A menu is a popup and a dialog is modal, so looking for both lets one helper serve the
        // two.
        QWidget* w = QApplication::activePopupWidget();
        if (!w)
            w = QApplication::activeModalWidget();
        if (!w) {
            *ok = false;
            return;
        }
        zv::pictures::settle();
        *ok = zv::pictures::save(w->grab(), path) && *ok;
        // reject() ends a dialog as cancelled, so closing it confirms nothing.
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    });
}

} // namespace

int main(int argc, char** argv)
{
    // The snapshots of the pictures live in Qt's test location, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    return zv::pictures::run(argc, argv, [](const QString& dir) {
        // A short-lived store tells the folder; clearing it before the real store is made keeps
        // snapshots of an earlier run out.
        QDir(SnapshotStore(nullptr).folder()).removeRecursively();
        SnapshotStore store;
        store.save(sample(QStringLiteral("Before EQ"), 90, true, 2));
        // The angle brackets and the ampersand would look different if the name were taken for
        // rich text or a shortcut mark.
        store.save(sample(QStringLiteral("Seat 12 <left> & balcony"), 40, true, 0));
        const QString after = store.save(sample(QStringLiteral("After EQ"), 5, false, 3));
        store.save(sample(QStringLiteral("Settings & levels"), 1, false, 0));

        QWidget window;
        window.setObjectName(QStringLiteral("window"));
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(8, 8, 8, 8);
        auto* bar = new SnapshotBar(&store, &window);
        column->addWidget(bar->buttonArea(), 0, Qt::AlignRight);
        column->addWidget(bar);
        column->addStretch(1);
        window.resize(1280, 110);
        window.show();

        bool ok = true;
        bar->compareWith(after);
        buttonWithText(bar, QCoreApplication::translate("zv::app::SnapshotBar", "Difference"))->click();
        zv::pictures::settle();
        ok = zv::pictures::save(window.grab(), dir + QStringLiteral("/bar-difference.png")) && ok;

        buttonWithText(bar, QCoreApplication::translate("zv::app::SnapshotBar", "A/B"))->click();
        buttonWithText(bar, QCoreApplication::translate("zv::app::SnapshotBar", "B: snapshot"))->click();
        bar->compareWith(store.snapshots()[1].id);
        zv::pictures::settle();
        ok = zv::pictures::save(window.grab(), dir + QStringLiteral("/bar-ab.png")) && ok;

        // Set up before the menu opens, because code after showMenu() may not run until the menu
        // is closed again.
        grabWhenShown(dir + QStringLiteral("/menu.png"), &ok);
        bar->showMenu();

        grabWhenShown(dir + QStringLiteral("/manage-dialog.png"), &ok);
        bar->manageSnapshots();
        return ok;
    });
}
