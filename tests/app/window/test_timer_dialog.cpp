/*
 * Drives the timer dialog against a real AutoTimer whose capture is a stub, and checks what the
 * widgets show, store and lock. The dialog reads its first values from QSettings, so a test that
 * needs stored values writes them before building it. Each test declares the timer ahead of the
 * dialog that points to it, so the dialog is destroyed first. Starting goes through the callback
 * given to the dialog; tests that pass nullptr never press start.
 */
#include "app/shell/language.h"
#include "app/window/auto_timer.h"
#include "app/window/timer_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace zv::app;

namespace {

struct TimerWindow : ::testing::Test {
    // Choices made in the dialog land in the shared store, so it is emptied on both sides of each
    // test.
    void SetUp() override { QSettings().clear(); }
    void TearDown() override { QSettings().clear(); }

    AutoTimer::Callbacks work()
    {
        AutoTimer::Callbacks c;
        // Reports success without writing anything, so no test depends on captured files.
        c.capture = [](TimerTarget, int, const QString&, QString*) { return true; };
        return c;
    }
};

} // namespace

TEST_F(TimerWindow, DefaultsOnAnEmptyStore)
{
    AutoTimer timer(work());
    TimerDialog d(&timer, nullptr);
    EXPECT_EQ(d.targetBox->currentText(), "Transfer function: capture traces");
    EXPECT_EQ(d.intervalBox->currentData().toInt(), 60);
    EXPECT_EQ(d.intervalBox->currentText(), "Every 1 minute(s)");
    EXPECT_EQ(d.countBox->value(), 10);
    EXPECT_EQ(QDir::fromNativeSeparators(d.folderEdit->text()), AutoTimer::defaultFolder());
    const QDateTime now = QDateTime::currentDateTime();
    EXPECT_EQ(d.startEdit->dateTime().time().minute(), 0);
    EXPECT_GT(d.startEdit->dateTime(), now);
    // The proposed start is the next full hour: opened at 14:20 it is 15:00, 2400 s ahead. Opened
    // exactly on the hour it is 3600 s ahead, hence the inclusive bound.
    EXPECT_LE(now.secsTo(d.startEdit->dateTime()), 3600);
    EXPECT_EQ(d.startEdit->dateTime().secsTo(d.endEdit->dateTime()), 3600);
    EXPECT_EQ(d.statusChip->text(), "Not running");
    EXPECT_FALSE(d.openButton->isEnabled());
    EXPECT_EQ(d.startButton->text(), "▶  Start");
}

TEST_F(TimerWindow, UnknownStoredIntervalShowsTheThirdItem)
{
    // No item carries 45, so the box falls back to index 2, while the valid count beside it is
    // still taken.
    QSettings().setValue("timer/interval", 45);
    QSettings().setValue("timer/count", 7);
    AutoTimer timer(work());
    TimerDialog d(&timer, nullptr);
    EXPECT_EQ(d.intervalBox->currentIndex(), 2);
    EXPECT_EQ(d.intervalBox->currentText(), "Every 1 minute(s)");
    EXPECT_EQ(d.countBox->value(), 7);
}

TEST_F(TimerWindow, LogTargetShowsTimesHidesTheFolderAndIsStored)
{
    AutoTimer timer(work());
    TimerDialog d(&timer, nullptr);
    // isVisible() is true only when the ancestors are shown too; without this the folder row would
    // look hidden for either target.
    d.show();
    d.targetBox->setCurrentIndex(d.targetBox->findData(int(TimerSoundLevel)));
    EXPECT_EQ(d.targetBox->currentText(), "Sound level: record a log at set times");
    EXPECT_EQ(d.pages->currentIndex(), 1);
    EXPECT_FALSE(d.folderRow->isVisible());
    // The choice is stored as soon as it changes, without a start.
    EXPECT_EQ(QSettings().value("timer/target").toInt(), 2);
    d.targetBox->setCurrentIndex(d.targetBox->findData(int(TimerSpectrum)));
    EXPECT_TRUE(d.folderRow->isVisible());
    EXPECT_EQ(d.pages->currentIndex(), 0);
}

TEST_F(TimerWindow, LockedWhileRunningAndStoppedByTheButton)
{
    QTemporaryDir dir;
    QSettings().setValue("timer/folder", dir.path());
    AutoTimer timer(work());
    TimerPlan started;
    // Keeps a copy of the plan the dialog built, then passes on the timer's answer and error text.
    TimerDialog d(&timer, [&](const TimerPlan& plan, QString* error) {
        started = plan;
        return timer.start(plan, error);
    });
    d.show();
    d.onStartStop();
    ASSERT_EQ(timer.state(), 1);
    EXPECT_TRUE(QFileInfo(started.folder).isDir());
    EXPECT_TRUE(QFileInfo(started.folder).fileName().startsWith("transfer "));
    // The folder button is reached through the edit's parent: findChild without a name returns the
    // first QPushButton found there.
    for (QWidget* w : std::initializer_list<QWidget*>{d.targetBox, d.intervalBox, d.countBox, d.startEdit, d.endEdit,
                                                      d.folderEdit->parentWidget()->findChild<QPushButton*>()})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(d.startButton->text(), "■  Stop");
    EXPECT_TRUE(d.startButton->isChecked());
    // The time left varies, so only the text before it is compared; 10 is the default count.
    EXPECT_TRUE(d.statusChip->text().startsWith("Transfer function  ·  0 / 10 · next in "));
    EXPECT_EQ(d.messageLabel->text(), "Saving in: " + QDir::toNativeSeparators(started.folder));
    EXPECT_TRUE(d.openButton->isEnabled());

    d.onStartStop();
    EXPECT_EQ(timer.state(), 0);
    EXPECT_EQ(d.messageLabel->text(), "Stopped after 0 times.");
    EXPECT_TRUE(d.targetBox->isEnabled());
    // Another target hides the old run's message.
    d.targetBox->setCurrentIndex(d.targetBox->findData(int(TimerImpulse)));
    EXPECT_TRUE(d.messageLabel->text().isEmpty());
}

TEST_F(TimerWindow, RefusalIsShown)
{
    AutoTimer timer(work());
    TimerDialog d(&timer, [&](const TimerPlan& plan, QString* error) { return timer.start(plan, error); });
    d.targetBox->setCurrentIndex(d.targetBox->findData(int(TimerSoundLevel)));
    d.startEdit->setDateTime(QDateTime::currentDateTime().addSecs(-7200));
    // The end still lies after the start, so only its being in the past can cause the refusal.
    d.endEdit->setDateTime(QDateTime::currentDateTime().addSecs(-3600));
    d.onStartStop();
    EXPECT_EQ(timer.state(), 0);
    EXPECT_EQ(d.messageLabel->text(), "The end time has already passed.");
}

TEST_F(TimerWindow, LanguageChangeKeepsTheChoices)
{
    AutoTimer timer(work());
    TimerDialog d(&timer, nullptr);
    d.targetBox->setCurrentIndex(d.targetBox->findData(int(TimerImpulse)));
    // 300 differs from the default 60, so a list refilled without restoring the choice would be
    // noticed.
    d.intervalBox->setCurrentIndex(d.intervalBox->findData(300));
    QTranslator ja;
    ASSERT_TRUE(ja.load(":/i18n/orvane_ja.qm"));
    QCoreApplication::installTranslator(&ja);
    // Widgets get the language change as a posted event, so the texts change only once events run.
    QCoreApplication::processEvents();
    EXPECT_EQ(d.currentTarget(), TimerImpulse);
    EXPECT_EQ(d.intervalBox->currentData().toInt(), 300);
    EXPECT_NE(d.windowTitle(), "Timer");
    QCoreApplication::removeTranslator(&ja);
    QCoreApplication::processEvents();
    EXPECT_EQ(d.windowTitle(), "Timer");
    EXPECT_EQ(d.currentTarget(), TimerImpulse);
}

TEST_F(TimerWindow, CountSuffixFollowsTheNumberAndTheLanguage)
{
    Language language;
    language.setLanguage(QStringLiteral("en"));
    AutoTimer timer(work());
    TimerDialog d(&timer, nullptr);
    struct Case {
        const char* code;
        int count;
        QString suffix;
    };
    // The last case keeps the count at 1, so setValue() signals no change and the suffix must come
    // from the language switch alone.
    for (const Case& c : {Case{"en", 1, " time"}, Case{"en", 2, " times"}, Case{"ja", 1, QString::fromUtf8(" 回")},
                          Case{"en", 1, " time"}}) {
        language.setLanguage(QLatin1String(c.code));
        QCoreApplication::sendPostedEvents();
        d.countBox->setValue(c.count);
        EXPECT_EQ(d.countBox->suffix(), c.suffix) << c.code << " " << c.count;
        EXPECT_EQ(d.countBox->text(), QString::number(c.count) + c.suffix);
    }
    // Translation is application-wide, and other tests compare English texts.
    language.setLanguage(QStringLiteral("en"));
    QSettings().remove(QStringLiteral("ui/language"));
}
