// The traces panel on a temporary data folder: order, deferred edits,
// exports, the combine dialog, imports, failures and typed names.
#include "app/graphs/color_button.h"
#include "app/spectrum/trace_library.h"
#include "app/spectrum/traces_panel.h"
#include "spectrum_test_support.h"
#include "support/file_faults.h"
#include "trace_fixtures.h"
#include "window/soft_file_size_limit.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using zv::app::StoredTrace;
using zv::app::TraceLibrary;
using zv::app::TracesPanel;
using namespace zv::test;

namespace {

// Each test gets a new fixture with its own library, and its panel is a local of the test body, so
// the panel goes before the library it points to. A test puts traces into the library, builds a
// panel on it, works the widgets it finds by type and text, lets the event loop run and then
// compares the rows with the library. The trace folder and the settings outlive a fixture, so
// SetUp and TearDown both empty them. Two table tests also call SetUp in mid-test, so it has to
// cope with a library that already holds traces.
class TracesPanelTest : public ::testing::Test {
protected:
    TraceLibrary library;
    QString folder;

    void SetUp() override
    {
        // A change of the case before must not land in this one's folder.
        library.finishWrites();
        // The panel keeps the last used folder under traces/folder; left in place, it would decide
        // the path another test sees.
        QSettings().clear();
        folder = library.folder();
        // The lock has to go before the removal, as files in a folder that cannot be written to
        // cannot be deleted.
        zv::test::setFolderLocked(folder, false);
        QDir(folder).removeRecursively();
        // The files are gone but the library may still list them in memory, so it reads the
        // emptied folder again. Without this a mid-test SetUp would leave the traces of the case
        // before in the list.
        library.reload();
    }
    // Runs after a failed ASSERT or a skip too, so a test may end early, or with the folder still
    // locked, and leave the tidying to this.
    void TearDown() override
    {
        zv::test::setFolderLocked(folder, false);
        QDir(folder).removeRecursively();
        QSettings().clear();
    }

    // Stores a 64-point trace and returns its id. The library appends, so the last entry is the
    // one just added. The minute must be 0 to 59 or the QTime is invalid; callers with longer
    // loops pass i % 60. The check is an EXPECT because an ASSERT returns without a value and does
    // not compile in a function that returns a string.
    QString add(const QString& name, bool visible = true, int minute = 0)
    {
        StoredTrace t = makeTrace(64);
        t.name = name;
        t.visible = visible;
        t.measured = QDateTime(QDate(2024, 5, 1), QTime(5, minute, 0), Qt::UTC);
        t.color = library.nextColor();
        EXPECT_TRUE(library.add(t));
        return library.traces().last().id;
    }

    // Reads the text in the line edits, not the library, so a name that is typed but not yet
    // committed shows up here.
    static QStringList rowNames(const TracesPanel& panel)
    {
        QStringList names;
        for (QWidget* row : panel.rowWidgets())
            names << row->findChild<QLineEdit*>()->text();
        return names;
    }
    // Matches the whole label and gives null when the row has no such button. Most callers use the
    // result at once, so a changed label stops the test there.
    static QPushButton* buttonOf(QWidget* row, const QString& text)
    {
        for (QPushButton* b : row->findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        return nullptr;
    }
    // findChildren goes down through the rows as well, so the parent check keeps only buttons that
    // sit directly on the panel.
    static QPushButton* panelButton(TracesPanel& panel, const QString& text)
    {
        for (QPushButton* b : panel.findChildren<QPushButton*>())
            if (b->text() == text && b->parentWidget() == &panel)
                return b;
        return nullptr;
    }
    // Several passes, because work queued to run at once may itself queue more. It does not wait
    // for time to pass; where the moment of a result is not known, the tests use waitFor.
    static void settle()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }
};

// What a row shows, for comparing the rows of two panels.
QStringList rowStates(const TracesPanel& panel)
{
    // One string per row, in the panel's order, such as id|T1|#5ab8ff|shown|tooltip. All five
    // values go into one arg call, which fills the markers in a single pass, so a name that
    // contains %1 is left as it is.
    QStringList out;
    for (QWidget* row : panel.rowWidgets()) {
        // The show state is read from the row's checkable button, whatever its label.
        bool shown = false;
        for (QPushButton* b : row->findChildren<QPushButton*>())
            if (b->isCheckable())
                shown = b->isChecked();
        out << QStringLiteral("%1|%2|%3|%4|%5")
                   .arg(row->property("traceId").toString(), row->findChild<QLineEdit*>()->text(),
                        row->findChild<zv::app::ColorButton*>()->color().name(), shown ? "shown" : "hidden",
                        row->toolTip());
    }
    return out;
}

} // namespace

TEST_F(TracesPanelTest, EmptyListShowsOnlyTheHintAndTheButtons)
{
    TracesPanel panel(&library);
    // isVisible is true only when the parents are shown too, so the panel must be shown before the
    // hint is checked.
    panel.show();
    EXPECT_TRUE(panel.rowWidgets().isEmpty());
    QLabel* hint = nullptr;
    for (QLabel* l : panel.findChildren<QLabel*>())
        if (l->text().startsWith(QStringLiteral("No traces yet.")))
            hint = l;
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), QStringLiteral("No traces yet. Press \"＋ Capture\" to keep the current result for comparison."));
    ASSERT_NE(panelButton(panel, QStringLiteral("Import…")), nullptr);
    EXPECT_FALSE(panelButton(panel, QStringLiteral("Average / difference…"))->isEnabled());

    // The panel already exists here, so this covers its reaction to a change in the library and
    // not its first fill. The hint pointer is used again below, which needs the label to be hidden
    // and not destroyed.
    add(QStringLiteral("T1"));
    settle();
    EXPECT_FALSE(hint->isVisible());
    // One trace is enough to open the dialog even though an average needs two; the dialog's own
    // check turns that down, as CombineDialogCases shows.
    EXPECT_TRUE(panelButton(panel, QStringLiteral("Average / difference…"))->isEnabled());
}

TEST_F(TracesPanelTest, NewestFirstAndTheCombineDialogInLibraryOrder)
{
    // The minutes 3, 1, 2 tell the two possible orders apart: newest by measured time would give
    // T1, T3, T2, while newest by time of adding gives T3, T2, T1.
    add(QStringLiteral("T1"), true, 3);
    const QString t2 = add(QStringLiteral("T2"), false, 1); // older measured time: the library keeps the added order
    add(QStringLiteral("T3"), true, 2);
    TracesPanel panel(&library);
    EXPECT_EQ(rowNames(panel), (QStringList{"T3", "T2", "T1"}));
    QWidget* row = panel.rowWidgets()[1];
    EXPECT_EQ(row->property("traceId").toString(), t2);
    EXPECT_FALSE(buttonOf(row, QStringLiteral("Show"))->isChecked());
    // Row i shows library entry size - 1 - i, so with three traces the middle one has index 1 on
    // both sides. The time is stored in UTC and converted here as well, so the check holds in any
    // time zone.
    EXPECT_TRUE(row->toolTip().startsWith(library.traces()[1].measured.toLocalTime().toString("yyyy-MM-dd HH:mm")));
    EXPECT_TRUE(row->toolTip().endsWith(QStringLiteral("IN 1  ·  delay 2.35 ms"))) << row->toolTip().toStdString();

    QStringList listed, comboA, ticked;
    QString comboB;
    // Both flags start as the opposite of what is expected, so the checks fail if the handler
    // never runs.
    bool listEnabled = false, pairEnabled = true;
    // The handler must be set before the click, since the dialog runs its own event loop and click
    // returns only once it is closed. The handler therefore copies what it sees into locals, which
    // are compared afterwards.
    onNextModal([&](QWidget* w) {
        auto* list = w->findChild<QListWidget*>();
        for (int i = 0; i < list->count(); ++i) {
            listed << list->item(i)->text();
            if (list->item(i)->checkState() == Qt::Checked)
                ticked << list->item(i)->text();
        }
        const auto combos = w->findChildren<QComboBox*>();
        for (int i = 0; i < combos[0]->count(); ++i)
            comboA << combos[0]->itemText(i);
        comboB = combos[1]->currentText();
        listEnabled = list->isEnabled();
        pairEnabled = combos[0]->isEnabled();
        EXPECT_EQ(w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->text(),
                  QStringLiteral("Add the trace"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Average / difference"));
        // Closes the dialog without a result, which lets click return; the library must still hold
        // three traces at the end.
        static_cast<QDialog*>(w)->reject();
    });
    panelButton(panel, QStringLiteral("Average / difference…"))->click();
    EXPECT_EQ(listed, (QStringList{"T1", "T2", "T3"}));
    EXPECT_EQ(comboA, (QStringList{"T1", "T2", "T3"}));
    EXPECT_EQ(comboB, QStringLiteral("T2"));
    EXPECT_EQ(ticked, (QStringList{"T1", "T3"})) << "the visible traces start ticked";
    EXPECT_TRUE(listEnabled);
    EXPECT_FALSE(pairEnabled);
    EXPECT_EQ(library.traces().size(), 3);
}

TEST_F(TracesPanelTest, CombineDialogCases)
{
    // One run of the dialog. Either info or added is filled: a refused choice gives a message and
    // no trace, an accepted one gives a trace and no message.
    struct Case {
        const char* what;
        int traces;
        bool difference;
        QStringList tick; // for the average
        int b;            // index of combo B for the difference
        QString info;     // the information box, or empty when a trace is added
        QString added;
    };
    // For the same pair, b is 0, the entry combo A also starts on. The average's expected name
    // goes through translate with the count 2, so it follows a loaded translation; with none, %n
    // simply becomes 2.
    const Case cases[] = {
        {"one ticked", 1, false, {"T1"}, 0, "Tick at least two traces.", ""},
        {"same pair", 1, true, {}, 0, "Choose two different traces.", ""},
        {"average of two", 2, false, {"T1", "T2"}, 1, "",
         QCoreApplication::translate("zv::app::tracetools", "Average of %n trace(s)", nullptr, 2)},
        {"difference", 2, true, {}, 1, "", QStringLiteral("T1 − T2")},
    };
    for (const Case& c : cases) {
        // Gives each case an empty library, so that the names start at T1 again and the expected
        // sizes hold.
        SetUp();
        for (int i = 0; i < c.traces; ++i)
            add(QStringLiteral("T%1").arg(i + 1));
        TracesPanel panel(&library);
        onNextModal([&](QWidget* w) {
            auto* list = w->findChild<QListWidget*>();
            // Sets each entry both ways, because visible traces start ticked and would otherwise
            // count although the case does not list them.
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setCheckState(c.tick.contains(list->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
            if (c.difference) {
                // The second radio button is the difference. Choosing it must switch the list off,
                // and combo B is set only after that, as the pair starts out disabled.
                w->findChildren<QRadioButton*>()[1]->setChecked(true);
                EXPECT_FALSE(list->isEnabled());
                w->findChildren<QComboBox*>()[1]->setCurrentIndex(c.b);
            }
            w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        QString info;
        int boxes = 0;
        // Set only where a message is expected, and before the click, since the dialog's OK is
        // pressed while that click is still running.
        if (!c.info.isEmpty())
            answerNextMessageBox(QMessageBox::Ok, &info, &boxes);
        panelButton(panel, QStringLiteral("Average / difference…"))->click();
        settle();
        EXPECT_EQ(info, c.info) << c.what;
        // An accepted choice adds exactly one trace, so the average of two ends with 3, while the
        // single ticked trace stays at 1.
        EXPECT_EQ(library.traces().size(), c.traces + (c.added.isEmpty() ? 0 : 1)) << c.what;
        if (!c.added.isEmpty()) {
            EXPECT_EQ(library.traces().last().name, c.added) << c.what;
            EXPECT_EQ(rowNames(panel).first(), c.added) << c.what;
        }
    }
}

TEST_F(TracesPanelTest, EditsRunAfterTheRowsSignalAndUpdateTheRowLater)
{
    const QString id = add(QStringLiteral("Front"));
    TracesPanel panel(&library);
    panel.show();
    // One edit by the user: act works the row's widgets as a user would, done tells whether the
    // library has the change.
    struct Edit {
        const char* what;
        std::function<void(QWidget*)> act;
        std::function<bool()> done;
    };
    // The edits run in this order on the same trace, and the name Rear set here is the one the
    // delete question shows later. setText leaves the line edit's modified flag off, so this
    // rename has to work without it.
    const Edit edits[] = {
        {"Show", [](QWidget* row) { buttonOf(row, QStringLiteral("Show"))->click(); },
         [&] { return !library.traces()[0].visible; }},
        {"rename",
         [](QWidget* row) {
             auto* edit = row->findChild<QLineEdit*>();
             edit->setText(QStringLiteral("Rear"));
             emit edit->editingFinished();
         },
         [&] { return library.traces()[0].name == QStringLiteral("Rear"); }},
        {"colour", [](QWidget* row) { emit row->findChild<zv::app::ColorButton*>()->colorChosen(QColor("#ff0000")); },
         [&] { return library.traces()[0].color == QColor("#ff0000"); }},
    };
    for (const Edit& e : edits) {
        // A QPointer turns null when its widget is destroyed, so it shows whether the row was
        // deleted while its own signal was still being delivered. That would leave the button or
        // line edit running code in a freed object.
        QPointer<QWidget> row = panel.rowWidgets().first();
        e.act(row);
        EXPECT_FALSE(row.isNull()) << e.what << ": the row lives on through its own signal";
        EXPECT_FALSE(e.done()) << e.what << ": the library is changed only afterwards";
        ASSERT_TRUE(waitFor([&] { return e.done(); })) << e.what;
        // The library has changed by now, but the row may follow later. The pause gives a
        // replacement time to happen, so that the pointer comparison below would notice it.
        QTest::qWait(20);
        ASSERT_EQ(panel.rowWidgets().size(), 1);
        EXPECT_EQ(panel.rowWidgets().first(), row.data()) << e.what << ": the row is kept and updated";
        EXPECT_EQ(panel.rowWidgets().first()->property("traceId").toString(), id);
    }
    EXPECT_EQ(rowNames(panel), QStringList{"Rear"});

    // Delete asks first; No keeps the trace, Yes removes it.
    QString text;
    // Unlike the edits above, the delete is complete when click returns: the question is modal and
    // the trace is removed straight after the answer. Only the row's removal is waited for.
    answerNextMessageBox(QMessageBox::No, &text);
    buttonOf(panel.rowWidgets().first(), QStringLiteral("Delete"))->click();
    EXPECT_EQ(text, QStringLiteral("Delete \"Rear\"?"));
    EXPECT_EQ(library.traces().size(), 1);
    answerNextMessageBox(QMessageBox::Yes);
    buttonOf(panel.rowWidgets().first(), QStringLiteral("Delete"))->click();
    EXPECT_TRUE(library.traces().isEmpty());
    ASSERT_TRUE(waitFor([&] { return panel.rowWidgets().isEmpty(); }));
}

TEST_F(TracesPanelTest, ExportNamesAndTheCsvOrTextChoice)
{
    const QString id = add(QStringLiteral("Seat 1: EQ/off"));
    QTemporaryDir out;
    QSettings().setValue(QStringLiteral("traces/folder"), out.path());
    TracesPanel panel(&library);
    struct Case {
        const char* file;
        bool csvFilter;
        bool csvWritten;
    };
    // CSV comes out only when the CSV filter is picked and the name ends in .csv. b.TXT gives text
    // in spite of the filter, whatever the case of its ending, and c.csv gives text because of the
    // filter.
    const Case cases[] = {
        {"a.csv", true, true}, {"b.TXT", true, false}, {"c.csv", false, false}, {"d.txt", false, false}};
    for (const Case& c : cases) {
        QString proposed, filters;
        // Stands in for the file dialog. The filter pointer works both ways: it arrives with the
        // preselected filter and leaves with the chosen one. The function refers to locals of this
        // loop, so it is replaced before any click after the loop.
        panel.chooseSaveFile = [&](QWidget*, const QString& title, const QString& path, const QString& filter,
                                   QString* selected) {
            EXPECT_EQ(title, QStringLiteral("Export the trace"));
            proposed = path;
            filters = filter;
            EXPECT_EQ(*selected, QStringLiteral("CSV (*.csv)"));
            *selected = c.csvFilter ? QStringLiteral("CSV (*.csv)") : QStringLiteral("Text (*.txt)");
            return out.filePath(QString::fromLatin1(c.file));
        };
        buttonOf(panel.rowWidgets().first(), QStringLiteral("Export…"))->click();
        // The colon and the slash in the name each become an underscore in the proposed file name.
        // The text export's first line, checked below, keeps the name as it was typed.
        EXPECT_EQ(proposed, QDir(out.path()).filePath(QStringLiteral("Seat 1_ EQ_off.csv")));
        EXPECT_EQ(filters, QStringLiteral("CSV (*.csv);;Text (*.txt)"));
        const QByteArray data = readBytes(out.filePath(QString::fromLatin1(c.file)));
        ASSERT_FALSE(data.isEmpty()) << c.file;
        EXPECT_EQ(data.startsWith("Frequency (Hz),Magnitude (dB),Phase (degrees),Coherence\n"), c.csvWritten) << c.file;
        EXPECT_EQ(data.startsWith("* Seat 1: EQ/off\n"), !c.csvWritten) << c.file;
    }

    // A cancelled dialog changes no setting; a failed write is shown with the writer's reason.
    QSettings().setValue(QStringLiteral("traces/folder"), QStringLiteral("/nowhere/else"));
    // An empty path means that the user cancelled.
    panel.chooseSaveFile = [](QWidget*, const QString&, const QString&, const QString&, QString*) { return QString(); };
    buttonOf(panel.rowWidgets().first(), QStringLiteral("Export…"))->click();
    EXPECT_EQ(QSettings().value(QStringLiteral("traces/folder")).toString(), QStringLiteral("/nowhere/else"));
    panel.chooseSaveFile = [&](QWidget*, const QString&, const QString&, const QString&, QString*) {
        // No folder can be made under /proc, so this write fails whatever rights the test runs
        // with.
        return QStringLiteral("/proc/orvane-no-such-dir/x.csv");
    };
    QString text;
    answerNextMessageBox(QMessageBox::Ok, &text);
    buttonOf(panel.rowWidgets().first(), QStringLiteral("Export…"))->click();
    EXPECT_TRUE(text.startsWith(QStringLiteral("The file could not be saved: "))) << text.toStdString();
    // The reason comes from the system and its words vary, so the test only asks that something
    // follows the prefix.
    EXPECT_GT(text.size(), QStringLiteral("The file could not be saved: ").size());
    // The chosen folder is remembered although the write failed.
    EXPECT_EQ(QSettings().value(QStringLiteral("traces/folder")).toString(), QStringLiteral("/proc/orvane-no-such-dir"));
    (void)id;
}

TEST_F(TracesPanelTest, ImportsCalibrationFiles)
{
    QTemporaryDir in;
    struct Fixture {
        const char* file;
        QByteArray content;
        QString error; // empty: imported
    };
    // Two layouts that must be read and one that must not: three columns parted by spaces under a
    // starred comment line, tabs under a quoted header, and a file without numbers, which gives a
    // message and no trace.
    const Fixture fixtures[] = {
        {"Speaker A.frd", "* maker file\n100 0.0 10\n1000 20.0 -20\n", ""},
        {"mic.txt", "\"Sens Factor =-1.5dB, SERNO: 8001234\"\n20\t-1.0\n1000\t0.0\n20000\t2.5\n", ""},
        {"notes.csv", "hello\nworld\n", "The file could not be read: No lines with numbers (frequency and dB) were found in the file."},
    };
    TracesPanel panel(&library);
    for (const Fixture& f : fixtures) {
        const QString path = in.filePath(QString::fromLatin1(f.file));
        ASSERT_TRUE(writeBytes(path, f.content));
        panel.chooseOpenFile = [&](QWidget*, const QString& title, const QString&, const QString& filter, QString*) {
            EXPECT_EQ(title, QStringLiteral("Import a trace"));
            EXPECT_EQ(filter, QStringLiteral("Text and CSV files (*.txt *.csv *.frd *.dat);;All files (*)"));
            return path;
        };
        const int before = library.traces().size();
        QString text;
        if (!f.error.isEmpty())
            answerNextMessageBox(QMessageBox::Ok, &text);
        panelButton(panel, QStringLiteral("Import…"))->click();
        settle();
        EXPECT_EQ(text, f.error) << f.file;
        EXPECT_EQ(library.traces().size(), before + (f.error.isEmpty() ? 1 : 0)) << f.file;
        // Checked for the refused file as well: the folder is remembered whether or not the import
        // worked.
        EXPECT_EQ(QSettings().value(QStringLiteral("traces/folder")).toString(), in.path());
    }
    ASSERT_EQ(library.traces().size(), 2);
    const StoredTrace& a = library.traces()[0];
    EXPECT_EQ(a.name, QStringLiteral("Speaker A"));
    EXPECT_EQ(a.device, QStringLiteral("Imported from Speaker A.frd"));
    // The colours follow the order of the imports, which relies on SetUp having left the library
    // empty.
    EXPECT_EQ(a.color, QColor("#a78bfa"));
    EXPECT_EQ(library.traces()[1].color, QColor("#ffc15e"));
    EXPECT_EQ(rowNames(panel), (QStringList{"mic", "Speaker A"}));
}

TEST_F(TracesPanelTest, FailuresShowTheLibrarysReason)
{
    const QString id = add(QStringLiteral("Front"));
    TracesPanel panel(&library);
    panel.show();
    settle();
    // If the folder cannot be made unwritable the writes would succeed and no warning would come,
    // so the test is skipped. The trace and the panel are made before the lock because adding a
    // trace writes a file. TearDown takes the lock off again.
    if (!zv::test::setFolderLocked(folder, true))
        GTEST_SKIP() << "cannot make a folder unwritable here";
    QTemporaryDir in;
    const QString file = in.filePath(QStringLiteral("curve.txt"));
    ASSERT_TRUE(writeBytes(file, "100 0\n1000 3\n"));
    panel.chooseOpenFile = [&](QWidget*, const QString&, const QString&, const QString&, QString*) { return file; };

    // question marks a step that asks for confirmation first, so two boxes follow one another.
    struct Step {
        const char* what;
        std::function<void()> act;
        QString start;
        bool question = false;
    };
    const Step steps[] = {
        {"import", [&] { panelButton(panel, QStringLiteral("Import…"))->click(); },
         QStringLiteral("The trace could not be stored: ")},
        {"rename",
         [&] {
             auto* edit = panel.rowWidgets().first()->findChild<QLineEdit*>();
             edit->setText(QStringLiteral("Rear"));
             emit edit->editingFinished();
         },
         QStringLiteral("The change could not be saved: ")},
        {"Show", [&] { buttonOf(panel.rowWidgets().first(), QStringLiteral("Show"))->click(); },
         QStringLiteral("The change could not be saved: ")},
        {"colour",
         [&] { emit panel.rowWidgets().first()->findChild<zv::app::ColorButton*>()->colorChosen(QColor("#ff0000")); },
         QStringLiteral("The change could not be saved: ")},
        {"delete", [&] { buttonOf(panel.rowWidgets().first(), QStringLiteral("Delete"))->click(); },
         QStringLiteral("The trace could not be deleted: "), true},
    };
    for (const Step& s : steps) {
        QString text;
        int shown = 0;
        // Delete shows its question and then the warning. The answer to the warning is set from
        // inside the handler, after Yes is pressed, so that it meets the second box and not the
        // question; the panel carries on only once this handler has returned.
        if (s.question)
            onNextModal([&](QWidget* w) {
                qobject_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click();
                answerNextMessageBox(QMessageBox::Ok, &text, &shown);
            });
        else
            answerNextMessageBox(QMessageBox::Ok, &text, &shown);
        s.act();
        // For the edits the warning comes after the click has returned, so it has to be waited
        // for. The wait also keeps text and shown alive until the box has been answered.
        ASSERT_TRUE(waitFor([&] { return shown == 1; })) << s.what;
        EXPECT_TRUE(text.startsWith(s.start)) << s.what << ": " << text.toStdString();
        EXPECT_GT(text.size(), s.start.size()) << s.what << ": the reason follows";
    }
    ASSERT_EQ(library.traces().size(), 1);
    EXPECT_EQ(library.traces()[0].name, QStringLiteral("Front"));
    EXPECT_EQ(library.traces()[0].id, id);
    // The rows show the library again, not the refused edits.
    ASSERT_TRUE(waitFor([&] { return rowNames(panel) == QStringList{"Front"}; }));
    EXPECT_TRUE(buttonOf(panel.rowWidgets().first(), QStringLiteral("Show"))->isChecked());
}

// A full disk: the refused write comes back after the click as the same
// warning with the disk's reason, and the row shows the trace as its file
// still has it.
TEST_F(TracesPanelTest, AFullDiskIsToldAfterTheClick)
{
    // 16385 points make a file of more than 200000 bytes, well over the 65536 bytes allowed below,
    // so a rewrite is bound to hit the limit. The colour is fixed because the rows are compared
    // with it after each refusal.
    StoredTrace t = makeTrace(16385);
    t.name = QStringLiteral("Front");
    t.color = QColor("#5ab8ff");
    ASSERT_TRUE(library.add(t));
    const QString id = library.traces().last().id;
    const QByteArray before = readBytes(library.pathFor(id));
    ASSERT_GT(before.size(), 200000);
    TracesPanel panel(&library);
    panel.show();
    settle();
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"Show", [&] { buttonOf(panel.rowWidgets().first(), QStringLiteral("Show"))->click(); }},
        {"rename",
         [&] {
             auto* edit = panel.rowWidgets().first()->findChild<QLineEdit*>();
             edit->setText(QStringLiteral("Rear"));
             emit edit->editingFinished();
         }},
        {"colour",
         [&] { emit panel.rowWidgets().first()->findChild<zv::app::ColorButton*>()->colorChosen(QColor("#ff0000")); }},
    };
    for (const Step& s : steps) {
        QString text;
        int shown = 0;
        {
            // The write runs after the click, so the warning is awaited inside this block while
            // the limit still holds. Leaving the block earlier could let the change be stored
            // after all.
            zv::test::SoftFileSizeLimit full(64 * 1024);
            answerNextMessageBox(QMessageBox::Ok, &text, &shown);
            s.act();
            ASSERT_TRUE(waitFor([&] { return shown == 1; })) << s.what;
        }
        EXPECT_TRUE(text.startsWith(QStringLiteral("The change could not be saved: "))) << s.what << ": "
                                                                                         << text.toStdString();
        // The prefix is 31 characters long, so more than 32 means that at least two characters of
        // reason follow it.
        EXPECT_GT(text.size(), 32) << s.what << ": the reason follows";
        // Each step needs the row restored by the one before: a Show button left unchecked would
        // turn the next click on it into showing, not hiding.
        ASSERT_TRUE(waitFor([&] {
            return rowNames(panel) == QStringList{"Front"}
                   && buttonOf(panel.rowWidgets().first(), QStringLiteral("Show"))->isChecked()
                   && panel.rowWidgets().first()->findChild<zv::app::ColorButton*>()->color() == QColor("#5ab8ff");
        })) << s.what;
        EXPECT_EQ(library.traces()[0].name, QStringLiteral("Front")) << s.what;
        EXPECT_TRUE(library.traces()[0].visible) << s.what;
        EXPECT_EQ(library.traces()[0].color, QColor("#5ab8ff")) << s.what;
    }
    // The refused writes must leave the old file as it was, byte for byte.
    EXPECT_EQ(readBytes(library.pathFor(id)), before);
    // Hidden files are counted too, so a half-written temporary file left in the folder would make
    // this more than 1.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
}

TEST_F(TracesPanelTest, TypedNameSurvivesACapture)
{
    add(QStringLiteral("Front"));
    const QString second = add(QStringLiteral("Rear"));
    TracesPanel panel(&library);
    panel.show();
    // Keyboard focus needs an active window; without one, focusWidget below would not give the
    // line edit.
    panel.activateWindow();
    settle();
    QLineEdit* edit = panel.rowWidgets().first()->findChild<QLineEdit*>();
    ASSERT_EQ(edit->text(), QStringLiteral("Rear"));
    edit->setFocus();
    // Puts the cursor at the end with nothing selected, so the typed text is appended and does not
    // replace the name.
    edit->end(false);
    // Real key events, because typing sets the line edit's modified flag and setText would clear
    // it.
    QTest::keyClicks(edit, QStringLiteral(" seat 4"));
    ASSERT_EQ(edit->text(), QStringLiteral("Rear seat 4"));

    // A timer or web capture arrives while the user types.
    add(QStringLiteral("Timer 1"));
    ASSERT_TRUE(waitFor([&] { return panel.rowWidgets().size() == 3; }));
    EXPECT_EQ(rowNames(panel), (QStringList{"Timer 1", "Rear seat 4", "Front"}));
    // Fetched again from the rows, so the test holds whether the panel keeps the row's widget or
    // makes a new one and carries the text, cursor and focus over.
    QLineEdit* kept = panel.rowWidgets()[1]->findChild<QLineEdit*>();
    EXPECT_EQ(panel.rowWidgets()[1]->property("traceId").toString(), second);
    EXPECT_TRUE(kept->isModified());
    EXPECT_EQ(kept->cursorPosition(), kept->text().size());
    EXPECT_EQ(QApplication::focusWidget(), kept);
    EXPECT_EQ(library.traces()[1].name, QStringLiteral("Rear")) << "not renamed before the edit ends";

    // Finishing the edit renames the trace; the next rebuild shows the library's name.
    QTest::keyClick(kept, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return library.traces()[1].name == QStringLiteral("Rear seat 4"); }));
    add(QStringLiteral("Timer 2"));
    ASSERT_TRUE(waitFor([&] { return panel.rowWidgets().size() == 4; }));
    EXPECT_EQ(rowNames(panel), (QStringList{"Timer 2", "Timer 1", "Rear seat 4", "Front"}));
    EXPECT_FALSE(panel.rowWidgets()[2]->findChild<QLineEdit*>()->isModified());
}

// One change to the library: the rows show what a panel made afresh shows,
// and the rows of the traces not changed are the same widgets as before.
TEST_F(TracesPanelTest, OneChangeUpdatesItsRowAndKeepsTheOthers)
{
    // The ids come in the order of adding: 0 Front, 1 Rear, 2 Left, 3 Right. Rear starts hidden
    // and the others visible, so both the hidden and the shown case change something.
    struct Case {
        const char* what;
        std::function<void(TraceLibrary&, const QStringList& ids)> change;
    };
    const Case cases[] = {
        {"hidden", [](TraceLibrary& l, const QStringList& ids) { l.setVisible(ids[2], false); }},
        {"shown", [](TraceLibrary& l, const QStringList& ids) { l.setVisible(ids[1], true); }},
        {"colour", [](TraceLibrary& l, const QStringList& ids) { l.setColor(ids[0], QColor("#123456")); }},
        {"rename", [](TraceLibrary& l, const QStringList& ids) { l.rename(ids[3], "Balcony"); }},
        {"delete", [](TraceLibrary& l, const QStringList& ids) { ASSERT_TRUE(l.remove(ids[2])); }},
        {"add",
         [](TraceLibrary& l, const QStringList&) {
             StoredTrace t = makeTrace(64);
             t.name = "Late";
             t.measured = QDateTime(QDate(2024, 5, 1), QTime(6, 0, 0), Qt::UTC);
             t.color = QColor("#00ff00");
             ASSERT_TRUE(l.add(t));
         }},
    };
    for (const Case& c : cases) {
        SetUp();
        QStringList ids;
        ids << add("Front", true, 1) << add("Rear", false, 2) << add("Left", true, 3) << add("Right", true, 4);
        TracesPanel panel(&library);
        panel.show();
        // Keyed by id and not by position, since an added or deleted trace shifts the rows.
        QMap<QString, QWidget*> before;
        for (QWidget* row : panel.rowWidgets())
            before.insert(row->property("traceId").toString(), row);
        c.change(library, ids);
        // A fixed pause, because some of the changes alter only a row's look and there is no row
        // count to wait for.
        QTest::qWait(30);
        QApplication::processEvents();
        TracesPanel fresh(&library);
        EXPECT_EQ(rowStates(panel), rowStates(fresh)) << c.what;
        ASSERT_EQ(panel.rowWidgets().size(), library.traces().size()) << c.what;
        int kept = 0;
        for (QWidget* row : panel.rowWidgets()) {
            QWidget* old = before.value(row->property("traceId").toString());
            // Null only for the row of a trace that was just added, which has no earlier widget to
            // compare with.
            if (old) {
                EXPECT_EQ(row, old) << c.what << ": a row that stays is not made anew";
                ++kept;
            }
        }
        // Four rows are there at the start. Deleting one leaves min(4, 3) = 3 kept, and adding one
        // gives min(4, 5) = 4, so the new row is not counted.
        EXPECT_EQ(kept, std::min<int>(4, int(library.traces().size()))) << c.what;
        // Laid out in the panel's order, newest first.
        panel.layout()->activate();
        int last = -1;
        for (QWidget* row : panel.rowWidgets()) {
            EXPECT_GT(row->y(), last) << c.what;
            last = row->y();
        }
    }
}

// Many traces at once (a session opened): the newest rows come first and
// the rest follow over the next turns of the event loop, all in order.
TEST_F(TracesPanelTest, ManyTracesGetTheirRowsOverAFewTurns)
{
    for (int i = 0; i < 90; ++i)
        add(QStringLiteral("T%1").arg(i), i % 2 == 0, i % 60);
    TracesPanel panel(&library);
    panel.show();
    ASSERT_FALSE(panel.rowWidgets().isEmpty());
    // Compared right after show, before the event loop has run again, so the rows still to come
    // cannot have been added yet.
    EXPECT_LT(panel.rowWidgets().size(), 90) << "not every row in one turn";
    EXPECT_EQ(panel.rowWidgets().first()->property("traceId").toString(), library.traces().last().id);
    ASSERT_TRUE(waitFor([&] { return panel.rowWidgets().size() == 90; }));
    QStringList want;
    // Counts down with a signed index; with an unsigned one, i >= 0 would stay true and the loop
    // would run past the start.
    for (qsizetype i = library.traces().size() - 1; i >= 0; --i)
        want << library.traces()[i].name;
    EXPECT_EQ(rowNames(panel), want);
    TracesPanel fresh(&library);
    // A new panel fills over several turns as well, so it must be complete before the two are
    // compared.
    ASSERT_TRUE(waitFor([&] { return fresh.rowWidgets().size() == 90; }));
    EXPECT_EQ(rowStates(panel), rowStates(fresh));
}

// Rows that come in over several turns while the panel is shown are shown,
// laid out in the panel's order one under the other by the panel's own layout
// pass, and the layout is left working for what comes after.
TEST_F(TracesPanelTest, RowsShownOverTurnsAreLaidOutInOrder)
{
    for (int i = 0; i < 60; ++i)
        add(QStringLiteral("T%1").arg(i), true, i % 60);
    TracesPanel panel(&library);
    panel.resize(360, 800);
    panel.show();
    ASSERT_TRUE(waitFor([&] { return panel.rowWidgets().size() == 60; }));
    // True when each row is visible, has a height and starts below the one before. last is a row's
    // bottom pixel: a row at y 10 with height 40 ends at 49, so the next must start at 50 or
    // lower.
    auto laidOut = [&] {
        int last = -1;
        for (QWidget* row : panel.rowWidgets()) {
            if (!row->isVisible() || row->y() <= last || row->height() <= 0)
                return false;
            last = row->y() + row->height() - 1;
        }
        return true;
    };
    EXPECT_TRUE(waitFor(laidOut)) << "every row shown, one under the other";
    // A layout left switched off would still show these rows in place but would not position the
    // ones added later.
    EXPECT_TRUE(panel.layout()->isEnabled());
    // A row added later goes on top, the others move down for it.
    const int firstY = panel.rowWidgets().first()->y();
    add(QStringLiteral("Newest"), true, 5);
    ASSERT_TRUE(waitFor([&] { return panel.rowWidgets().size() == 61; }));
    EXPECT_TRUE(waitFor([&] { return laidOut() && panel.rowWidgets()[1]->y() > firstY; }));
    EXPECT_EQ(panel.rowWidgets().first()->findChild<QLineEdit*>()->text(), QStringLiteral("Newest"));
}

TEST_F(TracesPanelTest, ATraceThatSpannedLostAudioSaysSoOnItsCard)
{
    add(QStringLiteral("Clean"), true, 1);
    StoredTrace t = makeTrace(64);
    t.name = QStringLiteral("Spoilt");
    // 420.4 ms is shown as 420, so the card rounds to whole milliseconds. The three numbers differ
    // from each other, so a mix-up of the counts would show in the text.
    t.audioLost.ms = 420.4;
    t.audioLost.blocks = 40;
    t.audioLost.driverBlocks = 2;
    t.color = library.nextColor();
    ASSERT_TRUE(library.add(t));
    // Read back from its file, as after a restart.
    library.reload();
    TracesPanel panel(&library);
    // An ASSERT, because the checks below take the rows by index: 0 is the trace with the loss, 1
    // the one without.
    ASSERT_EQ(rowNames(panel), (QStringList{"Spoilt", "Clean"}));
    const QString expected =
        QStringLiteral("Audio lost: 420 ms (input blocks: 40; blocks the audio interface flagged: 2)");
    // Found by its object name, as a row may hold other labels. Only the end of the text is
    // compared, which leaves room for something in front of it.
    auto* note = panel.rowWidgets()[0]->findChild<QLabel*>(QStringLiteral("traceLossNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->text().endsWith(expected)) << note->text().toStdString();
    EXPECT_TRUE(panel.rowWidgets()[0]->toolTip().endsWith(expected)) << panel.rowWidgets()[0]->toolTip().toStdString();
    // A trace without loss gets no note label at all, not an empty one.
    EXPECT_EQ(panel.rowWidgets()[1]->findChild<QLabel*>(QStringLiteral("traceLossNote")), nullptr);
    EXPECT_FALSE(panel.rowWidgets()[1]->toolTip().contains(QStringLiteral("lost")));
}
