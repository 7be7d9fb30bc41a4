#pragma once

#include "app/shell/wording.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace zv::app {

// What a timer run does; the numbers are stored with the plan.
enum TimerTarget : int {
    TimerSpectrum = 0,
    TimerTransfer = 1,
    TimerSoundLevel = 2,
    TimerImpulse = 3,
};

// One timer run: interval and count for captures and measurements, start and
// end for a sound level log, and the run folder for the files.
struct TimerPlan {
    TimerTarget target = TimerTransfer;
    int intervalSeconds = 60;  // s between two steps (targets 0, 1, 3)
    int count = 10;            // steps of the run (targets 0, 1, 3)
    QDateTime start;           // start of the log (target 2); invalid = none
    QDateTime end;             // end of the log (target 2); invalid = none
    QString folder;            // the run folder (targets 0, 1, 3)
};

// The measurement timer: decides when a capture, a measurement or a log
// happens and counts; the window's work functions do the work. GUI thread,
// driven by a 250 ms tick while a plan runs.
class AutoTimer : public QObject {
    Q_OBJECT

public:
    struct Callbacks {
        std::function<bool(TimerTarget target, int index, const QString& folder, QString* error)> capture;
        std::function<bool(QString* error)> startImpulse;
        std::function<bool(int index, const QString& folder, QString* error)> saveImpulse;
        std::function<bool(QString* error)> startLog;
        // Stops and stores the log; false with the reason when it could not be stored.
        std::function<bool(QString* error)> stopLog;
    };

    AutoTimer(Callbacks callbacks, QObject* parent = nullptr);

    // Checks and starts a plan; on refusal the reason goes to error.
    bool start(const TimerPlan& plan, QString* error);
    // Ends a run from outside; an empty message leaves a standard text.
    void stop(const Wording& message);
    // The impulse measurement started by the timer has ended.
    void impulseFinished(bool ok);
    // The sound level screen ended its log by itself (not at the plan's end).
    void logEnded();
    // One look at the clock; the tick timer calls it every 250 ms.
    void tick();

    int state() const { return state_; }
    const TimerPlan& plan() const { return plan_; }
    int done() const { return done_; }
    QDateTime nextAt() const { return nextAt_; }
    // How the last run ended, in the language installed now.
    QString lastMessage() const { return lastMessage_.text(); }
    const Wording& lastMessageWords() const { return lastMessage_; }
    QString statusText() const;
    Wording statusWords() const;

    // Tests put their own clock in; the default is the local time.
    void setClock(std::function<QDateTime()> clock);

    static QString targetName(TimerTarget target);
    static Wording targetWords(TimerTarget target);
    static QString defaultFolder();
    static QString runFolder(const QString& folder, TimerTarget target);
    // "4:07", "0:09", "1:05:09"; negative counts as 0.
    static QString formatDuration(qint64 seconds);

signals:
    void changed();

private:
    QDateTime now() const;
    void step(const QDateTime& now);
    void finish(const Wording& message);

    Callbacks callbacks_;
    std::function<QDateTime()> clock_;
    QTimer* tickTimer_ = nullptr;
    TimerPlan plan_;
    int state_ = 0;   // 0 idle, 1 waiting, 2 impulse measuring, 3 logging
    int done_ = 0;    // completed steps of this run
    QDateTime nextAt_;
    Wording lastMessage_; // worded when shown, so a change of language reaches it
};

} // namespace zv::app
