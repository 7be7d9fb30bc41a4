// The window rebuilt after an open or a restore spreads its work over turns
// of the event loop, so timers and clicks are served between them, and ends
// whole: the same stored traces, geometry and screens, measuring again. A
// rebuild asked for meanwhile, or the window closed meanwhile, loses nothing.
#include "window_fixture.h"

#include "app/soundlevel/spl_panel.h"
#include "app/spectrum/rta_panel.h"
#include "app/spectrum/trace_fixtures.h"
#include "app/spectrum/trace_library.h"
#include "app/spectrum/transfer_panel.h"
#include "app/window/window_host.h"

#include <QApplication>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace zv::app;
using zv::test::FakeWindow;

namespace {

// What a 1 ms timer on the GUI thread sees of the host at each of its turns.
struct HostWatch {
    QTimer timer;
    int turnsWithoutWindow = 0; // the old window gone, the new one not yet there
    int turnsHalfStarted = 0;   // the stream running, the tick not yet
    std::function<void()> onTurnWithoutWindow; // once, at the first such turn
    std::function<void()> onTurnHalfStarted;   // once, at the first such turn

    explicit HostWatch(WindowHost& host)
    {
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this, &host] {
            MainWindow* w = host.window();
            if (!w) {
                if (++turnsWithoutWindow == 1 && onTurnWithoutWindow)
                    onTurnWithoutWindow();
            } else if (w->engine.isRunning() && !w->refreshTimer->isActive()) {
                if (++turnsHalfStarted == 1 && onTurnHalfStarted)
                    onTurnHalfStarted();
            }
        });
        timer.start();
    }
};

QStringList traceIds(const MainWindow& w)
{
    QStringList ids;
    for (const StoredTrace& t : w.traceLibrary->traces())
        ids << t.id;
    return ids;
}

// Measuring as a start does: the stream, every screen's inputs, the analysis and the tick.
bool measuringWhole(MainWindow& w)
{
    return w.engine.isRunning() && w.refreshTimer->isActive() && w.analysis.isRunning()
           && !w.rtaPanel->channels.isEmpty() && !w.transferPanel->channels.isEmpty() && w.splPanel->hasMeterInputs();
}

} // namespace

class WindowRebuild : public FakeWindow {
protected:
    // A shown window with stored traces, on the transfer screen, asking to be rebuilt.
    MainWindow* buildOld(WindowHost& host)
    {
        host.startAfterShow = false;
        host.buildWindow(QByteArray());
        MainWindow* old = host.window();
        old->setGeometry(40, 50, 1000, 700);
        for (int i = 0; i < 6; ++i) {
            StoredTrace t = zv::test::makeTrace(2049, 48000.0 / 4096, unsigned(i + 1));
            t.id = QStringLiteral("r%1").arg(i);
            t.visible = i != 2;
            EXPECT_TRUE(old->traceLibrary->add(t));
        }
        old->showScreen(1);
        geometry = old->saveGeometry();
        ids = traceIds(*old);
        host.startAfterShow = true;
        QObject::connect(&host, &WindowHost::rebuilt, [this] { ++rebuilds; });
        return old;
    }

    void expectWhole(WindowHost& host)
    {
        ASSERT_FALSE(host.isRebuilding());
        MainWindow* w = host.window();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isWhole());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->saveGeometry(), geometry);
        EXPECT_EQ(traceIds(*w), ids);
        EXPECT_EQ(w->screenStack->count(), 5);
        EXPECT_EQ(w->currentScreen, 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return measuringWhole(*w); }, 30000)) << "measuring again";
        EXPECT_TRUE(QApplication::quitOnLastWindowClosed());
        // One window of this kind, shown.
        int windows = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            windows += qobject_cast<MainWindow*>(top) != nullptr;
        EXPECT_EQ(windows, 1);
        w->stopMeasurement();
    }

    QByteArray geometry;
    QStringList ids;
    int rebuilds = 0;
};

TEST_F(WindowRebuild, ItsWorkIsSpreadOverTurnsThatServeTimersAndItEndsWhole)
{
    WindowHost host(&language);
    MainWindow* old = buildOld(host);
    HostWatch watch(host);
    emit old->rebuildRequested();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rebuilds == 1; }, 30000));
    // The old window gone and the new one built in turns a timer was served
    // between, and its start too.
    EXPECT_GE(watch.turnsWithoutWindow, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.window() && measuringWhole(*host.window()); }, 30000));
    EXPECT_GE(watch.turnsHalfStarted, 1);
    expectWhole(host);
}

TEST_F(WindowRebuild, ARebuildAskedForMeanwhileEndsInAWholeWindow)
{
    struct Case {
        const char* when;
        bool atShow; // as the new window is shown, else while its start is half done
    };
    for (const Case c : {Case{"as the window is shown", true}, Case{"while it starts measuring", false}}) {
        SCOPED_TRACE(c.when);
        SetUp();
        rebuilds = 0;
        WindowHost host(&language);
        MainWindow* old = buildOld(host);
        HostWatch watch(host);
        bool asked = false;
        auto ask = [&] {
            if (asked || !host.window())
                return;
            asked = true;
            emit host.window()->rebuildRequested();
        };
        if (c.atShow)
            QObject::connect(&host, &WindowHost::rebuilt, ask);
        else
            watch.onTurnHalfStarted = ask;
        emit old->rebuildRequested();
        ASSERT_TRUE(QTest::qWaitFor([&] { return rebuilds == 2; }, 30000));
        EXPECT_TRUE(asked);
        expectWhole(host);
    }
}

TEST_F(WindowRebuild, TheWindowClosedMeanwhileLeavesNothingBehind)
{
    struct Case {
        const char* what;
        bool destroyHost; // the host goes as at the end of the program, else closeWindow
    };
    for (const Case c : {Case{"closed", false}, Case{"host deleted", true}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        rebuilds = 0;
        auto host = std::make_unique<WindowHost>(&language);
        MainWindow* old = buildOld(*host);
        bool closed = false;
        {
            HostWatch watch(*host);
            watch.onTurnWithoutWindow = [&] {
                if (c.destroyHost)
                    host.reset();
                else
                    host->closeWindow();
                closed = true;
            };
            emit old->rebuildRequested();
            ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 30000)) << "no turn while the window was rebuilt";
            watch.timer.stop();
        }
        QTest::qWait(200);
        EXPECT_EQ(rebuilds, 0);
        if (host) {
            EXPECT_FALSE(host->isRebuilding());
            EXPECT_EQ(host->window(), nullptr);
        }
        for (QWidget* top : QApplication::topLevelWidgets())
            EXPECT_EQ(qobject_cast<MainWindow*>(top), nullptr);
        EXPECT_TRUE(QApplication::quitOnLastWindowClosed());
        // The traces stay where they were kept.
        TraceLibrary folder;
        folder.reload();
        QStringList kept;
        for (const StoredTrace& t : folder.traces())
            kept << t.id;
        EXPECT_EQ(kept, ids);
    }
}

// The start in two turns, alone: what each half leaves, and a stop or a
// start between them.
TEST_F(FakeWindow, AStartInTurnsEndsAsAStartDoes)
{
    struct Case {
        const char* what;
        int between; // 0 nothing, 1 a stop, 2 a start at once
        bool measuring;
    };
    for (const Case c : {Case{"nothing between", 0, true}, Case{"a stop between", 1, false},
                         Case{"a start between", 2, true}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        threadedAnalysis = true;
        MainWindow& w = make();
        w.show();
        bool started = false;
        w.startMeasurementInTurns([&] { started = true; });
        EXPECT_FALSE(started);
        EXPECT_TRUE(w.engine.isRunning());
        EXPECT_FALSE(w.transferPanel->channels.isEmpty());
        EXPECT_FALSE(w.refreshTimer->isActive());
        EXPECT_FALSE(w.analysis.isRunning());
        if (c.between == 1)
            w.stopMeasurement();
        else if (c.between == 2)
            w.startMeasurement();
        ASSERT_TRUE(QTest::qWaitFor([&] { return started; }, 30000));
        EXPECT_EQ(measuringWhole(w), c.measuring);
        EXPECT_EQ(w.engine.isRunning(), c.measuring);
        EXPECT_EQ(w.analysis.isRunning(), c.measuring);
        EXPECT_EQ(w.refreshTimer->isActive(), c.measuring);
        EXPECT_EQ(w.splPanel->hasMeterInputs(), c.measuring);
        w.stopMeasurement();
        window.reset();
    }
}
