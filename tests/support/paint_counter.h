#pragma once

// What a widget's paints and a condition over the event loop tell a test.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QObject>
#include <QTest>
#include <QWidget>

#include <functional>

namespace zv::test {

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

    // Waits for the first paint and what follows it, then counts from zero;
    // false when no paint came.
    bool settle()
    {
        QDeadlineTimer deadline(5000);
        while (paints == 0 && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const bool painted = paints > 0;
        QTest::qWait(50);
        QCoreApplication::processEvents();
        paints = 0;
        return painted;
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

// Turns the event loop until `condition` holds; false after `ms`.
inline bool waitFor(const std::function<bool()>& condition, int ms = 5000)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

} // namespace zv::test
