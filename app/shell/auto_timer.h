#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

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

// The measurement timer. This build keeps it idle: it holds the window's
// work functions and answers as a timer that never runs, so the window, the
// web viewer's state and the tick can rely on its shape already.
class AutoTimer : public QObject {
    Q_OBJECT

public:
    struct Callbacks {
        std::function<bool(TimerTarget target, int index, const QString& folder, QString* error)> capture;
        std::function<bool(QString* error)> startImpulse;
        std::function<bool(int index, const QString& folder, QString* error)> saveImpulse;
        std::function<bool(QString* error)> startLog;
        std::function<void()> stopLog;
    };

    AutoTimer(Callbacks callbacks, QObject* parent = nullptr);

    // Refused while idle-only: false, and nothing runs.
    bool start(const TimerPlan& plan, QString* error);
    void stop(const QString& message);
    void impulseFinished(bool ok);

    int state() const { return state_; }
    const TimerPlan& plan() const { return plan_; }
    QString lastMessage() const { return lastMessage_; }
    QString statusText() const { return {}; }

    static QString targetName(TimerTarget target);
    static QString defaultFolder();
    static QString runFolder(const QString& folder, TimerTarget target);

signals:
    void changed();

private:
    Callbacks callbacks_;
    TimerPlan plan_;
    int state_ = 0;
    QString lastMessage_;
};

} // namespace zv::app
