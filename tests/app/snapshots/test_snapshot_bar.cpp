// The snapshot bar offscreen: its emissions, modes, menu, manage dialog and
// the comparison carried over a rebuild of the window.
#include "app/snapshots/snapshot_bar.h"
#include "support/file_faults.h"
#include "support/qt_print.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTextDocument>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using zv::app::CompareMode;
using zv::app::Snapshot;
using zv::app::SnapshotBar;
using zv::app::SnapshotStore;
using zv::app::SplReading;
using Trace = zv::app::SpectrumView::Trace;

// Drives a SnapshotBar against a store on disk that holds three saved snapshots, and checks what
// the bar emits, shows and keeps in the settings. The fixture builds folder, store, window and bar
// anew for a test and records compareChanged in `emissions`. Menus and dialogs block in a nested
// event loop, so a test first arms whenShown and only then makes the blocking call; a timer
// answers the window from inside that loop. What the answer saw goes into locals, which are mostly
// checked once the call has returned.
inline std::ostream& operator<<(std::ostream& os, const QString& s)
{
    return os << s.toStdString();
}

namespace {

// One emission of compareChanged.
struct Emission {
    // Meant for comparing addresses. The bar reuses one object for its comparisons, so what lies
    // behind the pointer changes with the next compareWith.
    const Snapshot* snapshot;
    // Copied at the time of the emission, because the object behind `snapshot` may hold another
    // one later; empty for a null pointer.
    QString name;
    CompareMode mode;
    bool showB;
};

// Runs `act` on the first modal window (or popup) that `match` accepts, from
// inside the nested event loop that shows it; gives up after 5 s.
void whenShown(std::function<bool(QWidget*)> match, std::function<void(QWidget*)> act)
{
    // On the heap because whenShown returns before the timer first fires. The lambda copies both
    // pointers, and either of its two endings frees them.
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [=] {
        // An open menu is a popup and not a modal window, so popups are asked first; a popup that
        // does not match falls through to the modal window.
        QWidget* w = QApplication::activePopupWidget();
        if (!w || !match(w))
            w = QApplication::activeModalWidget();
        if (w && match(w)) {
            // Stopped before `act` runs: `act` may click something that opens another nested loop,
            // where a running timer would fire again and use the deleted clock. The timer goes by
            // deleteLater because this lambda, with `act` in it, belongs to its connection.
            timer->stop();
            timer->deleteLater();
            delete clock;
            act(w);
        } else if (clock->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            ADD_FAILURE() << "no window to answer";
        }
    });
    // The first poll comes only when an event loop runs, which is normally the one inside the
    // blocking call that follows.
    timer->start(10);
}

template <typename T>
std::function<bool(QWidget*)> isA(const char* objectName = nullptr)
{
    // The name pointer is captured, not the text, so it must outlive the wait; string literals do.
    // Without a name, isA<QDialog> would also accept message boxes and input dialogs, which derive
    // from QDialog.
    return [objectName](QWidget* w) {
        return qobject_cast<T*>(w) && (!objectName || w->objectName() == QLatin1String(objectName));
    };
}

// Compares the whole displayed text and gives null when no button has it. A test that switches the
// language must therefore fetch its buttons beforehand.
QPushButton* buttonNamed(QWidget* parent, const QString& text)
{
    for (auto* b : parent->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Builds an unsaved snapshot. Its one spectrum trace makes the summary start with "Spectrum", and
// `meters` sets the number of sound level readings.
Snapshot snapshot(const QString& name, int minutesAgo, int meters = 0)
{
    Snapshot s;
    s.name = name;
    s.taken = QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo);
    Trace t;
    t.name = QStringLiteral("Mic 1");
    t.color = Qt::green;
    t.hz = {100, 1000};
    t.db = {1, 2};
    s.spectrumTraces = {t};
    // The index keeps the readings apart: two meters give "Mic 0|LAF" and "Mic 1|LAF".
    for (int i = 0; i < meters; ++i)
        s.spl.append(SplReading{QStringLiteral("Mic %1|LAF").arg(i), QStringLiteral("LAF"), 80, "dB SPL"});
    return s;
}

class Bar : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A comparison kept by an earlier test would otherwise be found by restoreComparison.
        QSettings().clear();
        // A temporary store serves only to learn the path. The store under test is made after the
        // folder is emptied, so it starts without snapshots.
        folder = SnapshotStore(nullptr).folder();
        // A run that broke off while the folder was locked would otherwise keep the removal from
        // working.
        zv::test::setFolderLocked(folder, false);
        QDir(folder).removeRecursively();
        store = std::make_unique<SnapshotStore>();
        // The ages of 30, 20 and 10 minutes fix the newest-first order: row 0 is `newest`, row 1
        // `middle`, row 2 `oldest`. The row numbers in the dialog tests rest on this.
        oldest = store->save(snapshot("Seat 1", 30));
        // The name carries "<", ">" and "&" to test labels, menus and lists, and the two meters
        // bring out the plural in the summary.
        middle = store->save(snapshot("Seat <2> & co", 20, 2));
        newest = store->save(snapshot("Seat 3", 10));
        window = std::make_unique<QWidget>();
        window->resize(1200, 200);
        // The window owns the bar as its child. A test may still delete the bar itself, since a
        // deleted child leaves its parent's list.
        bar = new SnapshotBar(store.get(), window.get());
        QObject::connect(bar, &SnapshotBar::compareChanged, window.get(),
                         [this](const Snapshot* s, CompareMode m, bool b) {
                             emissions.push_back({s, s ? s->name : QString(), m, b});
                         });
        // isVisible() is false for a child of a hidden window, so the visibility checks need the
        // window shown.
        window->show();
    }
    // Also runs after a failed ASSERT or a skip, so the folder does not stay locked for the next
    // test.
    void TearDown() override { zv::test::setFolderLocked(folder, false); }

    QAbstractButton* pill(const char* text) const { return buttonNamed(bar, text); }
    QWidget* abWidget() const { return bar->findChild<QWidget*>("abWidget"); }
    QString label() const { return bar->findChild<QLabel*>("compareLabel")->text(); }

    // The menu's entries as text, with "*" for checked and "-" for disabled ones.
    QStringList openMenu(const std::function<void(QMenu*)>& choose = {})
    {
        // Captured by reference below, which works because click() returns only after the menu has
        // closed.
        QStringList seen;
        whenShown(isA<QMenu>("snapshotMenu"), [&seen, choose](QWidget* w) {
            auto* menu = static_cast<QMenu*>(w);
            for (QAction* a : menu->actions()) {
                // A separator with a text is a heading and stays in the list; only the bare lines
                // are dropped.
                if (a->isSeparator() && a->text().isEmpty())
                    continue;
                // The check mark comes first, so an entry both checked and disabled would read
                // "*-text".
                seen << (a->isChecked() ? "*" : "") + QString(a->isEnabled() ? "" : "-") + a->text();
            }
            if (choose)
                choose(menu);
            // trigger() does not close a menu, so without this the nested loop would go on.
            menu->close();
        });
        bar->buttonArea()->findChild<QPushButton*>("snapshotsButton")->click();
        return seen;
    }
    // Matches the beginning only, because a snapshot's entry goes on after the name; null when
    // nothing fits.
    static QAction* entry(QMenu* menu, const QString& startsWith)
    {
        for (QAction* a : menu->actions())
            if (a->text().startsWith(startsWith))
                return a;
        return nullptr;
    }

    // Opens the manage dialog and runs `inside` on it while it is shown.
    void manage(std::function<void(QDialog*)> inside)
    {
        whenShown(isA<QDialog>("snapshotsDialog"), [inside](QWidget* w) {
            auto* d = static_cast<QDialog*>(w);
            inside(d);
            // A button clicked in `inside` may already have closed the dialog; otherwise it is
            // rejected here so that manageSnapshots returns.
            if (d->isVisible())
                d->reject();
        });
        bar->manageSnapshots();
    }
    static QListWidget* listOf(QDialog* d) { return d->findChild<QListWidget*>("snapshotList"); }
    static QPushButton* action(QDialog* d, const char* name) { return d->findChild<QPushButton*>(name); }

    QString folder;
    // Declared before the window, and so destroyed after it: the bar, a child of the window, goes
    // while the store it was given still exists.
    std::unique_ptr<SnapshotStore> store;
    std::unique_ptr<QWidget> window;
    SnapshotBar* bar = nullptr;
    QString oldest, middle, newest;
    std::vector<Emission> emissions;
};

} // namespace

TEST(SnapshotSummary, SaysWhatASnapshotHolds)
{
    Snapshot s;
    EXPECT_EQ(zv::app::snapshotSummary(s), "Settings only");
    // Reference traces alone are enough for "Spectrum"; spectrumTraces is still empty.
    s.spectrumReference = {Trace{}};
    EXPECT_EQ(zv::app::snapshotSummary(s), "Spectrum");
    s.transferMagnitude = {Trace{}};
    // Magnitude and phase together still give a single "Transfer function" part.
    s.transferPhase = {Trace{}};
    EXPECT_EQ(zv::app::snapshotSummary(s), "Spectrum · Transfer function");
    s.spl = {SplReading{}};
    EXPECT_EQ(zv::app::snapshotSummary(s), "Spectrum · Transfer function · Sound level (1 meter)");
    // Readings are counted without regard to content: two default ones make "2 meters".
    s.spl.append(SplReading{});
    s.spectrumReference.clear();
    EXPECT_EQ(zv::app::snapshotSummary(s), "Transfer function · Sound level (2 meters)");
}

TEST_F(Bar, StartsHiddenAndWithoutComparison)
{
    bar->restoreComparison();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(bar->current().id.isEmpty());
    EXPECT_TRUE(pill("Overlay")->isChecked());
    // isVisibleTo ignores that the bar itself is hidden; isVisible would be false here whatever
    // the A/B widget's own state.
    EXPECT_FALSE(abWidget()->isVisibleTo(bar));
    EXPECT_TRUE(emissions.empty()); // connected after the constructor's refresh
}

TEST_F(Bar, ModesAndAB)
{
    bar->compareWith(middle);
    ASSERT_TRUE(bar->isVisible());
    // The steps build on each other. The fifth leaves B chosen, the sixth goes to Overlay and must
    // drop it, and the seventh enters A/B again and must find A checked.
    const struct {
        const char* click;
        CompareMode mode;
        bool showB;
        bool abShown;
        bool aChecked;
    } steps[] = {
        {"Difference", CompareMode::Difference, false, false, true},
        {"A/B", CompareMode::AB, false, true, true},
        {"B: snapshot", CompareMode::AB, true, true, false},
        {"A: live", CompareMode::AB, false, true, true},
        {"B: snapshot", CompareMode::AB, true, true, false},
        {"Overlay", CompareMode::Overlay, false, false, true}, // leaving A/B shows A again
        {"A/B", CompareMode::AB, false, true, true},
    };
    for (const auto& s : steps) {
        emissions.clear();
        QTest::mouseClick(pill(s.click), Qt::LeftButton);
        // A click checks one button and unchecks another, yet may cause only one emission. An
        // ASSERT, because emissions[0] is read next.
        ASSERT_EQ(emissions.size(), 1u) << s.click;
        EXPECT_EQ(emissions[0].mode, s.mode) << s.click;
        EXPECT_EQ(emissions[0].showB, s.showB) << s.click;
        EXPECT_EQ(emissions[0].snapshot, &bar->current()) << s.click;
        EXPECT_EQ(abWidget()->isVisibleTo(bar), s.abShown) << s.click;
        EXPECT_EQ(pill("A: live")->isChecked(), s.aChecked) << s.click;
        EXPECT_EQ(pill(s.click)->isChecked(), true) << s.click;
    }
    // B chosen, then Difference: the emission carries showB false.
    QTest::mouseClick(pill("B: snapshot"), Qt::LeftButton);
    // Drops the emission of the click on B, so that the count below belongs to Difference alone.
    emissions.clear();
    QTest::mouseClick(pill("Difference"), Qt::LeftButton);
    ASSERT_EQ(emissions.size(), 1u);
    EXPECT_FALSE(emissions[0].showB);
    EXPECT_FALSE(bar->showsB());
}

TEST_F(Bar, EveryEmissionPointsToTheBarsOwnCopy)
{
    bar->compareWith(oldest);
    bar->setMode(int(CompareMode::Difference));
    bar->compareWith(newest); // the mode stays
    bar->compareWith("no-such-id"); // nothing happens
    // One each for the first comparison, the change of mode and the second comparison; the unknown
    // id adds none.
    ASSERT_EQ(emissions.size(), 3u);
    for (const auto& e : emissions)
        EXPECT_EQ(e.snapshot, &bar->current());
    // The bar must not hand out the store's own object, whose address may become invalid when the
    // store's list changes.
    EXPECT_NE(emissions[0].snapshot, store->find(oldest));
    EXPECT_EQ(emissions[0].name, "Seat 1");
    EXPECT_EQ(emissions[2].name, "Seat 3");
    EXPECT_EQ(emissions[2].mode, CompareMode::Difference);
    EXPECT_EQ(bar->current().id, newest);

    // The store's list may change under it: the copy stays where it is.
    store->save(snapshot("More", 1));
    EXPECT_EQ(bar->current().name, "Seat 3");

    emissions.clear();
    QTest::mouseClick(buttonNamed(bar, "End comparison"), Qt::LeftButton);
    ASSERT_EQ(emissions.size(), 1u);
    EXPECT_EQ(emissions[0].snapshot, nullptr);
    // Ending drops the snapshot but leaves the mode as it was.
    EXPECT_EQ(emissions[0].mode, CompareMode::Difference);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(Bar, TheLabelShowsNamesLiterally)
{
    bar->compareWith(middle);
    const QString text = label();
    // The label is rich text, so the name has to be escaped; a raw "<2>" could be taken for
    // markup.
    EXPECT_TRUE(text.startsWith("Comparing with <b>Seat &lt;2&gt; &amp; co</b>  <span style=\"color:#ffffff\">"))
        << text;
    QLabel plain;
    plain.setText(text);
    // What a reader sees: the name as typed.
    QTextDocument doc;
    // Parses the same text as HTML and gets back the visible characters, which undoes the
    // escaping.
    doc.setHtml(text);
    EXPECT_TRUE(doc.toPlainText().startsWith("Comparing with Seat <2> & co")) << doc.toPlainText();
}

TEST_F(Bar, ALanguageChangeRetranslatesAndEmitsAgain)
{
    bar->compareWith(oldest);
    QTest::mouseClick(pill("A/B"), Qt::LeftButton);
    QTest::mouseClick(pill("B: snapshot"), Qt::LeftButton);
    // Fetched while the texts are still English, because the lookup goes by text.
    auto* end = buttonNamed(bar, "End comparison");
    auto* overlay = pill("Overlay");
    emissions.clear();
    QTranslator ja;
    ASSERT_TRUE(ja.load(QStringLiteral(":/i18n/orvane_ja.qm")));
    QCoreApplication::installTranslator(&ja);
    QCoreApplication::processEvents();
    // Read while the translator is installed; its removal turns the buttons back to English, which
    // is checked as well.
    const QString endJa = end->text(), overlayJa = overlay->text();
    QCoreApplication::removeTranslator(&ja);
    QCoreApplication::processEvents();
    EXPECT_NE(endJa, "End comparison");
    EXPECT_NE(overlayJa, "Overlay");
    EXPECT_EQ(end->text(), "End comparison");
    // Only a lower bound: there were two language changes, and how many emissions they cause is
    // left open. What matters is that mode and B survive in all of them.
    ASSERT_GE(emissions.size(), 1u);
    for (const auto& e : emissions) {
        EXPECT_EQ(e.snapshot, &bar->current());
        EXPECT_EQ(e.mode, CompareMode::AB);
        EXPECT_TRUE(e.showB);
    }
}

TEST_F(Bar, TheMenuListsNewestFirstWithTheComparedOneChecked)
{
    QStringList idle = openMenu();
    // Take, the heading, three snapshots, End and Manage. The ASSERT guards the fixed indexes
    // below.
    ASSERT_EQ(idle.size(), 7) << idle.join(" | ");
    EXPECT_EQ(idle[0], "＋ Take a snapshot now");
    EXPECT_EQ(idle[1], "-Compare with");
    EXPECT_TRUE(idle[2].startsWith("Seat 3   "));
    EXPECT_TRUE(idle[3].startsWith("Seat <2> && co   ")) << idle[3]; // "&" is no shortcut
    EXPECT_TRUE(idle[4].startsWith("Seat 1   "));
    EXPECT_EQ(idle[5], "-End comparison");
    EXPECT_EQ(idle[6], "Manage snapshots…");

    // Choosing an entry compares with it.
    openMenu([](QMenu* m) { entry(m, "Seat <2>")->trigger(); });
    EXPECT_EQ(bar->current().id, middle);
    const QStringList comparing = openMenu();
    EXPECT_TRUE(comparing[3].startsWith("*Seat <2>")) << comparing[3];
    EXPECT_FALSE(comparing[2].startsWith("*"));
    EXPECT_EQ(comparing[5], "End comparison");

    // The tooltip says what it holds.
    QString tip;
    // Copied inside the callback, while the menu and its actions exist.
    openMenu([&tip](QMenu* m) { tip = entry(m, "Seat <2>")->toolTip(); });
    EXPECT_EQ(tip, "Spectrum · Sound level (2 meters)");

    // Take asks the window; End ends.
    QSignalSpy take(bar, &SnapshotBar::takeRequested);
    openMenu([](QMenu* m) { entry(m, "＋")->trigger(); });
    EXPECT_EQ(take.count(), 1);
    openMenu([](QMenu* m) { entry(m, "End comparison")->trigger(); });
    EXPECT_TRUE(bar->current().id.isEmpty());
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(Bar, TheMenuOfAnEmptyStore)
{
    for (const QString& id : {oldest, middle, newest})
        store->remove(id);
    const QStringList seen = openMenu();
    // With no snapshots, one disabled line stands in for both the heading and the entries, which
    // leaves four.
    EXPECT_EQ(seen, (QStringList{"＋ Take a snapshot now", "-No snapshots yet", "-End comparison",
                                 "Manage snapshots…"}));
}

TEST_F(Bar, TheDialogListsNewestFirstAndComparesTheChosenOne)
{
    // Set before anything is compared, to see that the mode still holds when the dialog starts a
    // comparison.
    bar->setMode(int(CompareMode::Difference));
    QStringList rows;
    bool enabledAtStart = false;
    manage([&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Snapshots");
        EXPECT_EQ(d->parentWidget(), window.get());
        QListWidget* list = listOf(d);
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        // The newest row is chosen from the start, so the actions can be used without a click in
        // the list.
        enabledAtStart = action(d, "compare")->isEnabled() && list->currentRow() == 0;
        list->setCurrentRow(1);
        action(d, "compare")->click();
    });
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].startsWith("Seat 3    "));
    EXPECT_TRUE(rows[1].startsWith("Seat <2> & co    ")); // plain text in a list
    EXPECT_TRUE(rows[1].endsWith("\nSpectrum · Sound level (2 meters)")) << rows[1];
    EXPECT_TRUE(enabledAtStart);
    EXPECT_EQ(bar->current().id, middle);
    EXPECT_EQ(bar->mode(), CompareMode::Difference);

    // Nothing selected: the actions are off.
    bool anyEnabled = true;
    manage([&](QDialog* d) {
        // clearSelection leaves the current row in place, so the buttons have to follow the
        // selection and not currentRow().
        listOf(d)->clearSelection();
        anyEnabled = action(d, "compare")->isEnabled() || action(d, "rename")->isEnabled()
                     || action(d, "delete")->isEnabled() || action(d, "restore")->isEnabled();
    });
    EXPECT_FALSE(anyEnabled);
}

TEST_F(Bar, RenameInTheDialogShowsAtOnce)
{
    bar->compareWith(middle);
    QString startText, afterRow;
    manage([&](QDialog* d) {
        listOf(d)->setCurrentRow(1);
        const auto answer = [&](const char* text) {
            // Armed before the click on "rename", which blocks until the input dialog is answered.
            // One call answers one dialog, so `answer` arms it afresh.
            whenShown(isA<QInputDialog>(), [&startText, text](QWidget* w) {
                auto* input = static_cast<QInputDialog*>(w);
                startText = input->textValue();
                EXPECT_EQ(input->windowTitle(), "Rename snapshot");
                EXPECT_EQ(input->labelText(), "Name:");
                input->setTextValue(text);
                input->accept();
            });
            action(d, "rename")->click();
        };
        answer("   "); // blank: nothing changes
        EXPECT_EQ(store->find(middle)->name, "Seat <2> & co");
        answer("  Balcony & <left>  ");
        afterRow = listOf(d)->currentItem()->text();
    });
    // From the second dialog, which overwrote the first value: it still offers the old name after
    // the blank answer.
    EXPECT_EQ(startText, "Seat <2> & co");
    // The blanks around the typed name are trimmed.
    EXPECT_EQ(store->find(middle)->name, "Balcony & <left>");
    EXPECT_TRUE(afterRow.startsWith("Balcony & <left>    ")); // the same one still chosen
    EXPECT_EQ(bar->current().name, "Balcony & <left>");
    EXPECT_TRUE(label().contains("<b>Balcony &amp; &lt;left&gt;</b>")) << label();
    EXPECT_EQ(emissions.back().snapshot, &bar->current());
}

TEST_F(Bar, DeletingTheComparedSnapshotLetsTheScreensGoFirst)
{
    bar->compareWith(middle);
    QString question;
    int rowsAfterNo = 0, rowsAfterYes = 0;
    // The file is still there when the screens are told to let go.
    bool fileThereAtNull = false;
    // Runs within the emission, so it sees the disk at the moment the screens let go. Deleting the
    // file first would leave `fileThereAtNull` false.
    QObject::connect(bar, &SnapshotBar::compareChanged, window.get(), [&](const Snapshot* s, CompareMode, bool) {
        if (!s)
            fileThereAtNull = QFileInfo::exists(folder + "/" + middle + ".zvsnap");
    });
    manage([&](QDialog* d) {
        listOf(d)->setCurrentRow(1);
        whenShown(isA<QMessageBox>(), [&](QWidget* w) {
            auto* box = static_cast<QMessageBox*>(w);
            question = box->text();
            // As rich text, the "<2>" in the name could be read as a tag.
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            EXPECT_EQ(box->windowTitle(), "Delete snapshot");
            box->button(QMessageBox::No)->click();
        });
        action(d, "delete")->click();
        rowsAfterNo = listOf(d)->count();
        // The earlier wait ended with its first box, so the second question needs its own.
        whenShown(isA<QMessageBox>(), [](QWidget* w) { static_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click(); });
        action(d, "delete")->click();
        rowsAfterYes = listOf(d)->count();
    });
    EXPECT_EQ(question, "Delete \"Seat <2> & co\"? This cannot be undone.");
    EXPECT_EQ(rowsAfterNo, 3);
    EXPECT_EQ(rowsAfterYes, 2);
    EXPECT_EQ(store->find(middle), nullptr);
    EXPECT_EQ(emissions.back().snapshot, nullptr);
    EXPECT_TRUE(fileThereAtNull);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(Bar, AFailedDeleteSaysSoAndKeepsTheComparison)
{
    bar->compareWith(newest);
    if (!zv::test::setFolderLocked(folder, true))
        GTEST_SKIP() << "the folder cannot be locked here";
    QString warning;
    manage([&](QDialog* d) {
        listOf(d)->setCurrentRow(0);
        whenShown(isA<QMessageBox>(), [&](QWidget* w) {
            // Armed before Yes is clicked, because the warning may block inside that click. The
            // question box is a QMessageBox too and may still be the active window, hence `next !=
            // w`.
            whenShown([w](QWidget* next) { return next != w && qobject_cast<QMessageBox*>(next); },
                      [&warning](QWidget* next) {
                          warning = static_cast<QMessageBox*>(next)->text();
                          static_cast<QMessageBox*>(next)->accept();
                      });
            static_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click();
        });
        action(d, "delete")->click();
    });
    zv::test::setFolderLocked(folder, false);
    EXPECT_TRUE(warning.startsWith("The snapshot could not be deleted: ")) << warning;
    EXPECT_NE(store->find(newest), nullptr);
    // Only the end state is checked; whether the comparison was ended and taken up again in
    // between is left open.
    EXPECT_EQ(bar->current().id, newest);
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(Bar, RestoreFromTheDialogMayDeleteTheBar)
{
    // QPointers turn null when their object dies; the plain `bar` member dangles once the slot has
    // deleted it.
    QPointer<SnapshotBar> guard(bar);
    QPointer<QWidget> area(bar->buttonArea());
    QString restored;
    bool dialogGone = false;
    // The window rebuilds itself at once, deleting the bar in the slot.
    QObject::connect(bar, &SnapshotBar::restoreRequested, window.get(), [&](Snapshot s) {
        restored = s.name;
        // A rebuild may delete the window's children, so the dialog must be gone before the signal
        // is sent.
        dialogGone = !window->findChild<QDialog*>("snapshotsDialog");
        // Deletes the sender in the middle of its own emission: after the signal, the bar may not
        // touch its members again.
        delete bar;
    });
    whenShown(isA<QMenu>("snapshotMenu"), [](QWidget* w) {
        auto* menu = static_cast<QMenu*>(w);
        // The wait for the dialog is armed only after this call, so trigger() must not block: the
        // dialog has to open after this handler is done.
        entry(menu, "Manage snapshots…")->trigger();
        menu->close();
        whenShown(isA<QDialog>("snapshotsDialog"), [](QWidget* d) {
            static_cast<QDialog*>(d)->findChild<QListWidget*>("snapshotList")->setCurrentRow(2);
            static_cast<QDialog*>(d)->findChild<QPushButton*>("restore")->click();
        });
    });
    // Goes through the real button, so the bar dies while the click that led there is still on the
    // stack.
    bar->buttonArea()->findChild<QPushButton*>("snapshotsButton")->click();
    EXPECT_EQ(restored, "Seat 1");
    EXPECT_TRUE(dialogGone);
    EXPECT_TRUE(guard.isNull());
    // The area holds the button that was just being clicked, so its deletion may be deferred. No
    // event loop runs here to carry that out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area.isNull()); // the button area goes with the bar
}

TEST_F(Bar, TheRestoreButtonSendsACopyOnlyWhileComparing)
{
    QSignalSpy spy(bar, &SnapshotBar::restoreRequested);
    // click() works on a hidden bar too; with nothing compared it must not emit.
    buttonNamed(bar, "Restore its settings…")->click();
    EXPECT_EQ(spy.count(), 0);
    bar->compareWith(oldest);
    buttonNamed(bar, "Restore its settings…")->click();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].value<Snapshot>().id, oldest);
}

TEST_F(Bar, KeepAndRestoreOverARebuild)
{
    // The kept mode is a number from 0 to 2 and is clamped: 7 becomes 2, A/B, and -1 becomes 0,
    // Overlay. An unknown or empty id starts no comparison and leaves Overlay, whatever mode was
    // kept.
    const struct {
        const char* what;
        QString keptId;
        int keptMode;
        bool comparing;
        CompareMode mode;
    } cases[] = {
        {"difference comes back", middle, 1, true, CompareMode::Difference},
        {"a mode above the range", middle, 7, true, CompareMode::AB},
        {"a mode below the range", newest, -1, true, CompareMode::Overlay},
        {"a vanished id", "gone-id", 1, false, CompareMode::Overlay},
        {"nothing kept", "", 2, false, CompareMode::Overlay},
    };
    for (const auto& c : cases) {
        {
            QSettings s;
            s.setValue("snapshot/keepId", c.keptId);
            s.setValue("snapshot/keepMode", c.keptMode);
        }
        // The window is built again: a new bar.
        auto* fresh = new SnapshotBar(store.get(), window.get());
        std::vector<Emission> got;
        // Connected before restoreComparison so that its emission is caught.
        QObject::connect(fresh, &SnapshotBar::compareChanged, window.get(),
                         [&got](const Snapshot* s, CompareMode m, bool b) { got.push_back({s, {}, m, b}); });
        fresh->restoreComparison();
        // The keys are removed even when the id is unknown, so a kept comparison is used at most
        // once.
        EXPECT_FALSE(QSettings().contains("snapshot/keepId")) << c.what;
        EXPECT_FALSE(QSettings().contains("snapshot/keepMode")) << c.what;
        EXPECT_EQ(fresh->current().id.isEmpty(), !c.comparing) << c.what;
        EXPECT_EQ(fresh->isVisibleTo(window.get()), c.comparing) << c.what;
        if (c.comparing) {
            ASSERT_EQ(got.size(), 1u) << c.what;
            EXPECT_EQ(got[0].mode, c.mode) << c.what;
            // Which side was shown is not kept: a restored A/B starts with A.
            EXPECT_FALSE(got[0].showB) << c.what;
            EXPECT_EQ(fresh->current().id, c.keptId) << c.what;
            EXPECT_TRUE(buttonNamed(fresh, c.mode == CompareMode::AB ? "A/B"
                                           : c.mode == CompareMode::Difference ? "Difference" : "Overlay")
                            ->isChecked())
                << c.what;
            EXPECT_TRUE(buttonNamed(fresh, "A: live")->isChecked()) << c.what;
        } else {
            EXPECT_TRUE(got.empty()) << c.what;
        }
        // Deleted before `got` goes out of scope, because the connected lambda refers to it.
        delete fresh;
    }

    // keepComparison writes what restoreComparison reads.
    bar->compareWith(oldest);
    bar->setMode(int(CompareMode::AB));
    bar->keepComparison();
    EXPECT_EQ(QSettings().value("snapshot/keepId").toString(), oldest);
    EXPECT_EQ(QSettings().value("snapshot/keepMode").toInt(), 2);
    bar->endComparison();
    // Keeping with nothing compared overwrites the earlier id with an empty one, so the ended
    // comparison does not come back after the next rebuild.
    bar->keepComparison();
    EXPECT_EQ(QSettings().value("snapshot/keepId").toString(), "");
}
