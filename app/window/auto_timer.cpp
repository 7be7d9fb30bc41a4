/*
 * Runs a plan of timed captures, impulse response measurements or one sound level log as a small
 * state machine: 0 is idle, 1 waits for nextAt_, 2 waits for a measurement to end and 3 is
 * logging. start checks the plan and starts a timer whose tick compares the clock with the due
 * time and calls step, which does the work through the callbacks. A measurement comes back through
 * impulseFinished and a log ended early through logEnded. Every run ends in finish, which returns
 * to state 0 and keeps the last message.
 */
#include "app/window/auto_timer.h"

#include "app/shell/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>
#include <QTimer>

namespace zv::app {

namespace {

// lupdate cannot tell this file's class from its header, so every text names
// its context itself; the messages keep their source to be worded when shown.
const char* const kContext = "zv::app::AutoTimer";

// Translates at once, for the errors start hands back as finished strings. Messages that stay on
// show use words instead, which can be put into another language later.
QString say(const char* source)
{
    return QCoreApplication::translate(kContext, source);
}

Wording words(const char* source, int n = -1)
{
    return Wording::translatable(kContext, source, nullptr, n);
}

// A translatable Wording never counts as empty here; stop relies on this to tell a given reason
// from none.
bool isEmpty(const Wording& w)
{
    return w.isPlain() && w.plain.isEmpty();
}

// The range matches the four entries of the key table in runFolder: 0 to 3 pass, -1 and 4 do not.
bool validTarget(TimerTarget target)
{
    const int k = int(target);
    return k >= 0 && k <= 3;
}

} // namespace

AutoTimer::AutoTimer(Callbacks callbacks, QObject* parent)
    : QObject(parent), callbacks_(std::move(callbacks)), tickTimer_(new QTimer(this))
{
    // A due time is noticed at the next tick, so an action normally begins up to about a quarter
    // of a second late. The timer itself runs only between start and finish.
    tickTimer_->setInterval(250);
    connect(tickTimer_, &QTimer::timeout, this, &AutoTimer::tick);
}

void AutoTimer::setClock(std::function<QDateTime()> clock)
{
    clock_ = std::move(clock);
}

QDateTime AutoTimer::now() const
{
    return clock_ ? clock_() : QDateTime::currentDateTime();
}

// Refuses without touching the stored plan, the count or the last message, so a failed start
// leaves the outcome of the run before it readable. `error` may be null.
bool AutoTimer::start(const TimerPlan& plan, QString* error)
{
    auto refuse = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (state_ != 0)
        return refuse(say(QT_TRANSLATE_NOOP("zv::app::AutoTimer", "The timer is already running.")));
    // A stray number must never reach the key table of runFolder.
    if (!validTarget(plan.target))
        return refuse(say(QT_TRANSLATE_NOOP("zv::app::AutoTimer", "Choose what the timer does.")));
    const QDateTime t = now();
    if (plan.target == TimerSoundLevel) {
        if (!plan.start.isValid() || !plan.end.isValid() || plan.end <= plan.start)
            return refuse(say(QT_TRANSLATE_NOOP("zv::app::AutoTimer", "The end must be later than the start.")));
        // Only the end has to lie ahead. A start already past is accepted and handled below.
        if (plan.end <= t)
            return refuse(say(QT_TRANSLATE_NOOP("zv::app::AutoTimer", "The end time has already passed.")));
    } else {
        if (plan.count < 1 || plan.intervalSeconds < 1)
            return refuse(say(QT_TRANSLATE_NOOP("zv::app::AutoTimer", "Choose an interval and a number of times.")));
        // mkpath also succeeds for a folder that already exists, so one made by runFolder passes.
        if (plan.folder.isEmpty() || !QDir().mkpath(plan.folder))
            return refuse(say(QT_TRANSLATE_NOOP("zv::app::AutoTimer", "The folder could not be made: %1")).arg(plan.folder));
    }
    plan_ = plan;
    done_ = 0;
    lastMessage_ = Wording();
    state_ = 1;
    switch (plan_.target) {
    case TimerSpectrum:
    case TimerTransfer:
        nextAt_ = t.addSecs(plan_.intervalSeconds);  // first capture one interval after the start
        break;
    case TimerSoundLevel:
        // With a plan from 10:00 to 12:00 started at 11:00, the log is due at 11:00, at once;
        // started at 09:00, it waits until 10:00.
        nextAt_ = std::max(plan_.start, t);
        break;
    case TimerImpulse:
        nextAt_ = t;  // the first measurement begins at once
        break;
    }
    tickTimer_->start();
    emit changed();
    // Work that is due now begins without waiting for the first timeout. If its callback fails
    // here, start still returns true, and the reason is found in the last message with the state
    // back at 0.
    tick();
    return true;
}

void AutoTimer::tick()
{
    if (state_ == 0)
        return;
    const QDateTime t = now();
    // A single action per tick: a log started by step is compared with its end on the next tick at
    // the earliest. State 2 matches neither branch, because only impulseFinished or stop leads out
    // of it.
    if (state_ == 1 && t >= nextAt_) {
        step(t);
    } else if (state_ == 3 && t >= plan_.end) {
        // A log whose final save failed is not "finished": the user must know it is not on disk.
        QString error;
        // An absent stopLog counts as success, unlike an absent callback in step, which stops the
        // run.
        if (callbacks_.stopLog && !callbacks_.stopLog(&error))
            finish(words(QT_TRANSLATE_NOOP("zv::app::AutoTimer", "Stopped: %1")).arg(error));
        else
            finish(words(QT_TRANSLATE_NOOP("zv::app::AutoTimer",
                                     "Finished: the log was recorded until %1. Open it with Logs… on the Sound level tab."))
                       .arg(Language::locale().toString(plan_.end, QLocale::ShortFormat)));
    }
    // Sent on each tick of a run, also when nothing happened, so that a display can count down the
    // time left.
    emit changed();
}

void AutoTimer::step(const QDateTime& t)
{
    QString error;
    switch (plan_.target) {
    case TimerSpectrum:
    case TimerTransfer:
        // Captures are numbered from 1, and done_ grows only after a success, so a failed capture
        // is not counted.
        if (callbacks_.capture && callbacks_.capture(plan_.target, done_ + 1, plan_.folder, &error)) {
            ++done_;
            if (done_ >= plan_.count) {
                finish(words(QT_TRANSLATE_N_NOOP("zv::app::AutoTimer", "Finished: %n capture(s)."), done_));
            } else {
                // Late captures are not made up for: a capture that took
                // longer than the interval is followed an interval after it ended.
                const QDateTime after = now();
                // Counting from the planned time keeps the lateness of ticks from adding up. With
                // a 10 s interval and a capture due at 10:00:10, ending at 10:00:12 gives 10:00:20
                // next; ending at 10:00:23 is past that, so the next is 10:00:33.
                nextAt_ = nextAt_.addSecs(plan_.intervalSeconds);
                if (nextAt_ < after)
                    nextAt_ = after.addSecs(plan_.intervalSeconds);
            }
        } else {
            stop(words(QT_TRANSLATE_NOOP("zv::app::AutoTimer", "Stopped: %1")).arg(error));
        }
        break;
    case TimerSoundLevel:
        // The state changes only after the log has started. On a failure it is still 1, so stop
        // does not try to end a log that never began.
        if (callbacks_.startLog && callbacks_.startLog(&error))
            state_ = 3;
        else
            stop(words(QT_TRANSLATE_NOOP("zv::app::AutoTimer", "Stopped: %1")).arg(error));
        break;
    case TimerImpulse:
        if (callbacks_.startImpulse && callbacks_.startImpulse(&error)) {
            // Set after the callback returns, so a call of impulseFinished from inside
            // startImpulse would be ignored; the result has to arrive later.
            state_ = 2;
            nextAt_ = t.addSecs(plan_.intervalSeconds);  // counted from the start of each measurement
        } else {
            stop(words(QT_TRANSLATE_NOOP("zv::app::AutoTimer", "Stopped: %1")).arg(error));
        }
        break;
    }
}

// Does not emit changed: the callers do so once the state and message are both in place. The plan
// and done_ stay as they were.
void AutoTimer::finish(const Wording& message)
{
    state_ = 0;
    tickTimer_->stop();
    lastMessage_ = message;
}

// Takes the result of the measurement begun by step. Outside state 2 it does nothing, so
// measurements made by hand or ending after a stop are not saved here.
void AutoTimer::impulseFinished(bool ok)
{
    if (state_ != 2)
        return;
    if (!ok) {
        state_ = 1;
        stop(words(QT_TRANSLATE_NOOP("zv::app::AutoTimer",
                                   "Stopped: the impulse response measurement was stopped or recorded nothing.")));
        return;
    }
    QString error;
    if (callbacks_.saveImpulse && callbacks_.saveImpulse(done_ + 1, plan_.folder, &error)) {
        ++done_;
        if (done_ >= plan_.count) {
            finish(words(QT_TRANSLATE_N_NOOP("zv::app::AutoTimer", "Finished: %n measurement(s)."), done_));
        } else {
            // nextAt_ was set when the measurement began. With a 60 s interval from 10:00:00, one
            // ending at 10:00:40 leaves the next at 10:01:00, and one ending at 10:01:10 makes it
            // due at 10:01:10.
            state_ = 1;
            // A measurement longer than the interval is followed at once.
            nextAt_ = std::max(nextAt_, now());
        }
        emit changed();
    } else {
        state_ = 1;
        stop(words(QT_TRANSLATE_NOOP("zv::app::AutoTimer", "Stopped: the results could not be saved: %1")).arg(error));
    }
}

void AutoTimer::logEnded()
{
    // The screen ended the log before the plan's end: the log is already
    // stored, and the run must not read as finished.
    if (state_ != 3)
        return;
    // Uses finish rather than stop, which in state 3 would call stopLog for a log that is already
    // over.
    finish(words(QT_TRANSLATE_NOOP("zv::app::AutoTimer", "Stopped: the sound level log ended at %1, before the planned end."))
               .arg(Language::locale().toString(now(), QLocale::ShortFormat)));
    emit changed();
}

void AutoTimer::stop(const Wording& message)
{
    if (state_ == 0)
        return;
    Wording text = message;
    QString error;
    // A failed final save of the log is said whatever the reason for the stop.
    if (state_ == 3 && callbacks_.stopLog && !callbacks_.stopLog(&error))
        text = isEmpty(text) ? words(QT_TRANSLATE_NOOP("zv::app::AutoTimer", "Stopped: %1")).arg(error)
                             : words(QT_TRANSLATE_NOOP("zv::app::AutoTimer", "%1 %2")).arg(text, error);
    // Reached with no reason given and no failed save. Captures and measurements tell how many
    // were completed, such as 3 out of 10; a log has no such count.
    if (isEmpty(text))
        text = plan_.target == TimerSoundLevel ? words(QT_TRANSLATE_NOOP("zv::app::AutoTimer", "Stopped.")) : words(QT_TRANSLATE_N_NOOP("zv::app::AutoTimer", "Stopped after %n time(s)."), done_);
    finish(text);
    emit changed();
}

// Below an hour the form is minutes and seconds, from there on hours as well: 65 gives 1:05 and
// 3725 gives 1:02:05. Negative values, as when a due time has passed but no tick has come yet,
// read 0:00.
QString AutoTimer::formatDuration(qint64 s)
{
    if (s < 0)
        s = 0;
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    if (s >= 3600)
        return QStringLiteral("%1:%2:%3").arg(s / 3600).arg(two(s / 60 % 60), two(s % 60));
    return QStringLiteral("%1:%2").arg(s / 60).arg(two(s % 60));
}

QString AutoTimer::statusText() const
{
    return statusWords().text();
}

Wording AutoTimer::statusWords() const
{
    // While waiting, the first number is what is done; while measuring, it is the one in hand.
    // After two of five, "2 / 5" therefore turns into "3 / 5" when the third begins. Idle gives an
    // empty Wording.
    switch (state_) {
    case 1:
        if (plan_.target == TimerSoundLevel)
            return words(QT_TRANSLATE_NOOP("zv::app::AutoTimer", "Log starts at %1"))
                .arg(Language::locale().toString(nextAt_.time(), QLocale::ShortFormat));
        return words(QT_TRANSLATE_NOOP("zv::app::AutoTimer", "%1 / %2 · next in %3"))
            .arg(QString::number(done_), QString::number(plan_.count), formatDuration(now().secsTo(nextAt_)));
    case 2:
        return words(QT_TRANSLATE_NOOP("zv::app::AutoTimer", "%1 / %2 · measuring"))
            .arg(QString::number(done_ + 1), QString::number(plan_.count));
    case 3:
        return words(QT_TRANSLATE_NOOP("zv::app::AutoTimer", "Logging until %1"))
            .arg(Language::locale().toString(plan_.end.time(), QLocale::ShortFormat));
    }
    return {};
}

QString AutoTimer::targetName(TimerTarget target)
{
    return targetWords(target).text();
}

Wording AutoTimer::targetWords(TimerTarget target)
{
    switch (target) {
    case TimerSpectrum:
        return words(QT_TRANSLATE_NOOP("zv::app::AutoTimer", "Spectrum"));
    case TimerTransfer:
        return words(QT_TRANSLATE_NOOP("zv::app::AutoTimer", "Transfer function"));
    case TimerSoundLevel:
        return words(QT_TRANSLATE_NOOP("zv::app::AutoTimer", "Sound level"));
    case TimerImpulse:
        return words(QT_TRANSLATE_NOOP("zv::app::AutoTimer", "Impulse response"));
    }
    return {};
}

QString AutoTimer::defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath("Orvane timer");
}

QString AutoTimer::runFolder(const QString& folder, TimerTarget target)
{
    // Indexed by the target's number, so the order must follow the enum's values.
    static const char* const keys[] = {"spectrum", "transfer", "sound-level", "impulse"};
    if (!validTarget(target))
        return {};
    const QString base = QStringLiteral("%1 %2").arg(QLatin1String(keys[int(target)]),
                                                    QDateTime::currentDateTime().toString("yyyy-MM-dd HHmmss"));
    // Names go to the second: a run started in the same second gets " (2)",
    // " (3)", ... The folder is made here, so a second call cannot pick the
    // same name before the first run has made it.
    QDir parent(folder);
    // The name is returned even though nothing could be made; start then tries mkpath on it and
    // reports the failure.
    if (!QDir().mkpath(parent.absolutePath()))
        return parent.filePath(base);
    for (int n = 1; n < 1000; ++n) {
        const QString name = n == 1 ? base : QStringLiteral("%1 (%2)").arg(base).arg(n);
        // Making the folder is itself the test for a free name: mkdir fails when the name exists,
        // and the loop goes on to the next number.
        if (parent.mkdir(name))
            return parent.filePath(name);
        if (!parent.exists(name))
            break;  // not made for another reason: start says why
    }
    return parent.filePath(base);
}

} // namespace zv::app
