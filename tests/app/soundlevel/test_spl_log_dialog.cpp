// The logs dialog offscreen: the list, the summary, both tables, deleting and
// a damaged log, against real files in the test data folder.
#include "app/soundlevel/spl_log_dialog.h"
#include "app/soundlevel/spl_log_graph.h"
#include "app/soundlevel/spl_log_texts.h"
#include "log_fixtures.h"
#include "support/qt_print.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zv::app;
using zv::test::makeLog;

namespace {

// Answers the next message boxes with the given button and keeps their texts.
class BoxAnswer {
public:
    // Must exist before the code that opens a message box: a modal box blocks its caller in its
    // own event loop, and the timer set up here still fires inside that loop. This is how a
    // straight-line test gets past a blocking question.
    explicit BoxAnswer(QMessageBox::StandardButton answer)
    {
        QObject::connect(&timer, &QTimer::timeout, [this, answer] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                // button() gives null when the box has no such button. The box is then rejected,
                // so a wrong expectation fails the test instead of hanging it.
                if (QAbstractButton* b = box->button(answer))
                    b->click();
                else
                    box->reject();
            }
        });
        // The timer repeats, so it answers one box after another until this object is destroyed.
        // The scope of a BoxAnswer therefore decides which boxes get its answer.
        timer.start(10);
    }
    QStringList texts;

private:
    QTimer timer;
};

// Finds a button by its exact visible text, null if there is none. Callers use the result
// unchecked, so a renamed button crashes the test.
QPushButton* button(QDialog& d, const QString& text)
{
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

class SplLogDialogTest : public ::testing::Test {
protected:
    // The tests share one logs folder, and a log left there would change the list and its selected
    // row, so the folder is cleared before and after.
    void SetUp() override { QDir(splLogFolder()).removeRecursively(); }
    void TearDown() override { QDir(splLogFolder()).removeRecursively(); }
    static void save(const QString& id, const StoredSplLog& log)
    {
        // ASSERT in a helper returns from the helper only. A failed save is recorded, but the
        // calling test goes on.
        ASSERT_TRUE(writeSplLog(splLogFolder() + "/" + id + ".zvspl", log, nullptr));
    }
    // The card that holds the whole-log table.
    static QWidget* rightCard(SplLogDialog& d) { return d.findChild<QTableWidget*>()->parentWidget(); }
};

// Gives the first label whose text begins with the start, or null. Matching the beginning lets a
// test find a label before checking the rest of its text.
QLabel* labelStartingWith(QDialog& d, const QString& start)
{
    for (QLabel* l : d.findChildren<QLabel*>())
        if (l->text().startsWith(start))
            return l;
    return nullptr;
}

} // namespace

TEST_F(SplLogDialogTest, WithoutLogsShowsTheEmptyState)
{
    // The braces matter: with QString() in their place this line would declare a function, not a
    // dialog.
    SplLogDialog d(QString{});
    d.show();
    EXPECT_EQ(d.findChild<QListWidget*>()->count(), 0);
    EXPECT_FALSE(d.loaded);
    // isVisible() is also false while the window itself is hidden, so these checks mean something
    // only after show().
    EXPECT_FALSE(rightCard(d)->isVisible());
    QLabel* empty = labelStartingWith(d, "No logs yet.");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isVisible());
    for (const char* b : {"Delete", "Export CSV…", "Save report (PDF)…"})
        EXPECT_FALSE(button(d, QString::fromUtf8(b))->isEnabled()) << b;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Sound level logs"));
}

TEST_F(SplLogDialogTest, SummaryTablesAndWeighting)
{
    StoredSplLog a = makeLog(2, 10, 60);
    // Nine rows of 60 s and one of 5.6 s make 545.6 s, which the summary shows rounded to 546 s,
    // 0:09:06.
    a.log.rows.back().seconds = 5.6; // 545.6 s in all
    a.log.rows.resize(10);
    // Ids are timestamps and the list puts the newest first, so 20240301 is row 0 and this log is
    // row 1.
    save("20240101-100000", makeLog(1, 3, 90));
    save("20240301-090000", a);
    {
        // An id that matches nothing: the newest is shown.
        SplLogDialog d(QStringLiteral("nothing"));
        EXPECT_EQ(d.findChild<QListWidget*>()->currentRow(), 0);
        EXPECT_EQ(d.log.id, QStringLiteral("20240301-090000"));
    }
    SplLogDialog d(QStringLiteral("20240101-100000"));
    d.show();
    EXPECT_EQ(d.findChild<QListWidget*>()->currentRow(), 1);
    EXPECT_TRUE(labelStartingWith(d, "Length 0:04:30  ·  Interval 90 s  ·  Test interface"));
    d.findChild<QListWidget*>()->setCurrentRow(0);
    // Changing the row loads the other log at once, without a turn of the event loop. The labels
    // and tables fetched below already show the new log.
    ASSERT_TRUE(d.loaded);
    QLabel* info = labelStartingWith(d, "Length ");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->text(), QStringLiteral("Length 0:09:06  ·  Interval 1 min  ·  Test interface\n"
                                           "Mic 1: M30 (94 dB calibrator)\nMic 2 · not calibrated: dBFS"));
    // Names come from the log file, so as plain text any markup in them is shown and not
    // interpreted.
    EXPECT_EQ(info->textFormat(), Qt::PlainText);

    auto* whole = d.findChild<QTableWidget*>();
    ASSERT_EQ(whole->rowCount(), 2);
    const auto s1 = d.log.log.summary(1);
    // Rows are microphones. Mic 2 has no calibration, so its level is shown with offset 0 in dBFS,
    // while Mic 1 below gets its offset added and reads dB SPL. In the level arrays index 1 is A
    // and index 2 is C; the peak is taken from C.
    EXPECT_EQ(whole->item(1, 1)->text(), formatLevel(s1.leq[1], 0) + " dBFS");
    EXPECT_EQ(whole->item(0, 4)->text(), formatLevel(d.log.log.summary(0).peak[2], 120.1234) + " dB SPL");
    EXPECT_EQ(whole->horizontalHeaderItem(1)->text(), QStringLiteral("LAeq"));

    QAbstractItemModel* model = nullptr;
    // QTableWidget derives from QTableView, so the search also returns the whole-log table.
    // Skipping it leaves the table of intervals.
    for (QTableView* v : d.findChildren<QTableView*>())
        if (v != whole)
            model = v->model();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->rowCount(), 10);
    // One time column and five for each of the two microphones: 1 + 2 × 5 = 11. Mic 1 has columns
    // 1 to 5, so column 6 is the Leq of Mic 2.
    EXPECT_EQ(model->columnCount(), 11);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Mic 1\nLAeq (dB SPL)"));
    EXPECT_EQ(model->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Mic 1\nOverload"));
    EXPECT_EQ(model->data(model->index(3, 0)).toString(), formatLogTime(d.log.log.rows[3].start, false));
    EXPECT_EQ(model->data(model->index(3, 6)).toString(), formatLevel(d.log.log.rows[3].values[1].leq[1], 0));

    // Weighting C: the Leq, Fmax and Fmin labels follow; peak and LAFxx stay.
    d.findChild<QComboBox*>()->setCurrentIndex(1);
    EXPECT_EQ(whole->horizontalHeaderItem(1)->text(), QStringLiteral("LCeq"));
    EXPECT_EQ(whole->horizontalHeaderItem(3)->text(), QStringLiteral("LCFmin"));
    EXPECT_EQ(whole->horizontalHeaderItem(4)->text(), QStringLiteral("LCpeak"));
    EXPECT_EQ(whole->horizontalHeaderItem(5)->text(), QStringLiteral("LAF10"));
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Mic 1\nLCFmax (dB SPL)"));
    EXPECT_EQ(model->data(model->index(3, 6)).toString(), formatLevel(d.log.log.rows[3].values[1].leq[2], 0));
    // The combo box starts at A, so its index 1 is weighting 2 in the level arrays; the graph has
    // to follow together with both tables.
    EXPECT_EQ(d.findChild<LogGraph*>()->weighting, 2);
    // Out of range asks give nothing.
    EXPECT_FALSE(model->data(model->index(3, 6)).isNull());
    EXPECT_FALSE(static_cast<QAbstractTableModel*>(model)->index(50, 1).isValid());
}

TEST_F(SplLogDialogTest, ALogWithoutRowsAndShortRows)
{
    StoredSplLog a = makeLog(2, 0, 3600);
    a.log.channels[1].mic.clear();
    a.log.channels[1].calibration.clear();
    save("20240301-090000", a);
    SplLogDialog d(QString{});
    ASSERT_TRUE(d.loaded);
    auto* whole = d.findChild<QTableWidget*>();
    // With no rows there is no level to show. A dash takes its place, and the unit still tells
    // which microphone is calibrated.
    EXPECT_EQ(whole->item(0, 1)->text(), QStringLiteral("\u2014 dB SPL"));
    EXPECT_EQ(whole->item(1, 4)->text(), QStringLiteral("\u2014 dBFS"));
    EXPECT_EQ(whole->item(1, 8)->text(), QStringLiteral("No"));
    EXPECT_TRUE(labelStartingWith(d, "Length 0:00:00  ·  Interval 1 hour(s)"));
    const QString t = formatLogTime(a.log.startMs, false);
    // Without rows the log ends when it starts, so the same time stands on both sides of the dash.
    EXPECT_TRUE(labelStartingWith(d, formatLogTime(a.log.startMs, true) + " – " + t));
    EXPECT_TRUE(labelStartingWith(d, "Length")->text().endsWith("\nMic 2 · not calibrated: dBFS"));
}

TEST_F(SplLogDialogTest, ADamagedLogWarnsAndShowsNothing)
{
    // The good log has the older id, so the damaged one is the newest and is the one the dialog
    // opens first.
    save("20240101-100000", makeLog(1, 3));
    QFile f(splLogFolder() + "/20240301-090000.zvspl");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\"format\":\"orvane-spllog\",\"version\":2}");
    f.close();
    // Created before the dialog, because the warning appears while the dialog is built or shown
    // and waits there for an answer.
    BoxAnswer answer(QMessageBox::Ok);
    SplLogDialog d(QString{});
    d.show();
    ASSERT_EQ(answer.texts.size(), 1);
    EXPECT_EQ(answer.texts[0], QStringLiteral("The log could not be read: made by a newer version"));
    EXPECT_FALSE(d.loaded);
    EXPECT_FALSE(rightCard(d)->isVisible());
    // The label exists but stays hidden: the list is not empty, only the chosen log is unreadable.
    EXPECT_FALSE(labelStartingWith(d, "No logs yet.")->isVisible());
    EXPECT_FALSE(button(d, "Delete")->isEnabled());
    for (QTableView* v : d.findChildren<QTableView*>()) {
        if (!qobject_cast<QTableWidget*>(v)) {
            EXPECT_EQ(v->model()->rowCount(), 0);
        }
    }
    // The good log next to it still loads.
    d.findChild<QListWidget*>()->setCurrentRow(1);
    EXPECT_TRUE(d.loaded);
}

TEST_F(SplLogDialogTest, DeletingTheLastLogReturnsToTheEmptyState)
{
    save("20240301-090000", makeLog(1, 3));
    SplLogDialog d(QString{});
    d.show();
    {
        // The inner scope ends this object before the second question. Otherwise its timer could
        // answer No there too.
        BoxAnswer no(QMessageBox::No);
        d.deleteLog();
        ASSERT_EQ(no.texts.size(), 1);
        EXPECT_TRUE(no.texts[0].startsWith("Delete the log \""));
    }
    EXPECT_TRUE(d.loaded);
    BoxAnswer yes(QMessageBox::Yes);
    // This time the question is reached through the button, which also shows that the button is
    // connected to the deletion.
    button(d, "Delete")->click();
    EXPECT_FALSE(QFile::exists(splLogFolder() + "/20240301-090000.zvspl"));
    EXPECT_EQ(d.findChild<QListWidget*>()->count(), 0);
    EXPECT_FALSE(d.loaded);
    EXPECT_TRUE(labelStartingWith(d, "No logs yet.")->isVisible());
}

TEST_F(SplLogDialogTest, IntervalsThatLostAudioAreMarkedAndTheWholeLossTold)
{
    StoredSplLog a = makeLog(1, 6, 60);
    // The fields are milliseconds, input blocks and blocks flagged by the interface. The texts
    // below show 1200.4 ms rounded and grouped, as 1,200.
    a.log.rows[3].lost = {1200.4, 120, 2};
    save("20240301-090000", a);
    SplLogDialog d(QStringLiteral("20240301-090000"));
    d.show();
    ASSERT_TRUE(d.loaded);
    QLabel* info = labelStartingWith(d, "Length ");
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->text().endsWith(
        "\nAudio lost: 1,200 ms (input blocks: 120; blocks the audio interface flagged: 2)  ·  intervals with lost "
        "audio: 1 (shaded in the graph, marked \u26a0 in the table)"))
        << info->text().toStdString();
    QAbstractItemModel* model = nullptr;
    for (QTableView* v : d.findChildren<QTableView*>())
        if (v != d.findChild<QTableWidget*>())
            model = v->model();
    ASSERT_TRUE(model);
    for (int r = 0; r < 6; ++r) {
        const QString time = model->data(model->index(r, 0)).toString();
        const QString tip = model->data(model->index(r, 0), Qt::ToolTipRole).toString();
        // Only row 3 lost audio. The other rows must show a bare time and no tooltip, so a mark on
        // a wrong row fails here.
        if (r == 3) {
            EXPECT_EQ(time, formatLogTime(a.log.rows[3].start, false) + " \u26a0");
            EXPECT_EQ(tip, "Audio lost: 1,200 ms (input blocks: 120; blocks the audio interface flagged: 2)");
        } else {
            EXPECT_EQ(time, formatLogTime(a.log.rows[r].start, false)) << r;
            EXPECT_TRUE(tip.isEmpty()) << r;
        }
    }
}
