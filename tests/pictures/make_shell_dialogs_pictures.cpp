// Not a test: the timer window (idle, running, the log plan), the purpose
// chooser and the About window, as PNG files.
#include "app/window/about_dialog.h"
#include "app/window/auto_timer.h"
#include "app/window/purpose_dialog.h"
#include "app/window/timer_dialog.h"
#include "picture_support.h"

#include <QComboBox>
#include <QSettings>
#include <QTemporaryDir>

using namespace zv::app;

// Takes one TimerDialog through idle, running and stopped while a real AutoTimer runs behind it,
// then grabs two dialogs that need no preparation. Each grab waits for show() and settle(). The
// saves stand to the left of "&& ok", so a failed file turns the result false without skipping the
// later pictures.
int main(int argc, char** argv)
{
    return zv::pictures::run(argc, argv, [](const QString& dir) {
        bool ok = true;
        // Declared before the timer, so the folder outlives it and is deleted when the lambda
        // ends.
        QTemporaryDir runs;
        QSettings().setValue("timer/folder", runs.path());
        AutoTimer::Callbacks work;
        work.capture = [](TimerTarget, int, const QString&, QString*) { return true; };
        AutoTimer timer(work);
        {
            // The dialog starts runs only through this function, which hands the plan and the
            // error pointer on to the timer.
            TimerDialog d(&timer, [&](const TimerPlan& p, QString* e) { return timer.start(p, e); });
            d.show();
            zv::pictures::settle();
            ok = zv::pictures::save(d.grab(), dir + "/timer-idle.png") && ok;
            d.onStartStop();
            zv::pictures::settle();
            ok = zv::pictures::save(d.grab(), dir + "/timer-running.png") && ok;
            // The same slot ends the run started above; the target is then looked up by its data,
            // not its position.
            d.onStartStop();
            d.targetBox->setCurrentIndex(d.targetBox->findData(int(TimerSoundLevel)));
            zv::pictures::settle();
            ok = zv::pictures::save(d.grab(), dir + "/timer-log.png") && ok;
        }
        {
            PurposeDialog d;
            d.show();
            zv::pictures::settle();
            ok = zv::pictures::save(d.grab(), dir + "/purpose.png") && ok;
        }
        {
            AboutDialog d;
            d.show();
            zv::pictures::settle();
            ok = zv::pictures::save(d.grab(), dir + "/about.png") && ok;
        }
        return ok;
    });
}
