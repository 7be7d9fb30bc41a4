// The window rebuilt after an open or a restore spreads its work over turns
// of the event loop, so timers and clicks are served between them, and ends
// whole: the same stored traces, geometry and screens, measuring again. A
// rebuild asked for meanwhile, or the window closed meanwhile, loses nothing.
#include "window_fixture.h"

#include "app/graphs/channel_panel.h"
#include "app/soundlevel/meter_tile.h"
#include "app/soundlevel/spl_panel.h"
#include "app/spectrum/rta_panel.h"
#include "app/spectrum/trace_fixtures.h"
#include "app/spectrum/trace_library.h"
#include "app/spectrum/transfer_panel.h"
#include "app/window/window_host.h"

#include <QApplication>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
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

namespace {

// What the screens show once a start is over, to hold a start in turns
// against a start in one call.
// The sound level screen's tile widgets, shown or made ahead (a tile has no
// meta-object of its own).
QList<MeterTile*> tileWidgets(MainWindow& w)
{
    QList<MeterTile*> list;
    for (QFrame* f : w.splPanel->findChildren<QFrame*>())
        if (auto* t = dynamic_cast<MeterTile*>(f))
            list << t;
    return list;
}

struct StartedScreens {
    QList<int> rtaInputs, transferInputs;
    QStringList rtaColors, cards, tiles;
    int tileWidgets = 0;
    bool operator==(const StartedScreens&) const = default;
};

StartedScreens startedScreens(MainWindow& w)
{
    StartedScreens s;
    for (const ChannelInfo& c : w.rtaPanel->channels) {
        s.rtaInputs << c.input;
        s.rtaColors << c.color().name();
    }
    for (const ChannelInfo& c : w.transferPanel->channels)
        s.transferInputs << c.input;
    for (const ChannelPanel::Card& c : w.channelPanel->cards()) {
        QStringList texts;
        for (const QLabel* l : c.frame->findChildren<QLabel*>())
            texts << l->text();
        s.cards << texts.join(QLatin1Char('|'));
    }
    for (const MeterTile* t : w.splPanel->tiles)
        s.tiles << QStringList{t->titleLabel->text(), t->descriptionLabel->text(), t->color.name(),
                               t->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown")}
                       .join(QLatin1Char('|'));
    for (const MeterTile* t : tileWidgets(w))
        s.tileWidgets += t->isHidden() ? 0 : 1;
    return s;
}

} // namespace

// 64 inputs at 96 kHz: the reference on input 2, every other input a mic.
class ManyInputs : public FakeWindow {
protected:
    void SetUp() override
    {
        FakeWindow::SetUp();
        rt.devices["jack"] = {zv::test::rtDevice("Box", 64, 4, {48000, 96000}, 96000)};
        QList<InputChannelSettings> list;
        for (int c = 0; c < 64; ++c)
            list.append({QString(), c == 1 ? RoleReference : RoleMeasurementMic, {}});
        AudioSettings::saveInputs("Box", list);
        AudioSettings a = AudioSettings::load();
        a.sampleRate = 96000;
        a.save();
    }
    static int tilesMade(MainWindow& w) { return int(tileWidgets(w).size()); }
    // The screens after a start in one call (and a stop after it), in a
    // window of its own; the fixture is set up again for the next.
    StartedScreens afterOneCallStart(bool thenStop)
    {
        threadedAnalysis = true;
        MainWindow& w = make();
        w.show();
        w.startMeasurement();
        EXPECT_TRUE(measuringWhole(w));
        StartedScreens once;
        if (!thenStop)
            once = startedScreens(w);
        w.stopMeasurement();
        if (thenStop)
            once = startedScreens(w);
        window.reset();
        SetUp();
        threadedAnalysis = true;
        return once;
    }
};

// The sound level screen's tiles are made over several turns, the window
// answering between them; the screens end as after a start in one call.
TEST_F(ManyInputs, AStartInTurnsAnswersBetweenItsPartsAndEndsAsOneCall)
{
    const StartedScreens once = afterOneCallStart(false);
    // One Fast and one Leq meter a mic, three more on the first.
    ASSERT_EQ(once.tiles.size(), 2 * 63 + 3);
    ASSERT_EQ(once.tileWidgets, once.tiles.size());

    MainWindow& w = make();
    w.show();
    QList<int> made;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] { made << tilesMade(w); });
    watch.start();
    bool started = false;
    w.startMeasurementInTurns([&] { started = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return started; }, 30000));
    watch.stop();
    const bool partly = std::any_of(made.begin(), made.end(), [&](int n) { return n > 0 && n < once.tiles.size(); });
    EXPECT_TRUE(partly) << "the tiles were made in one turn: " << made.size() << " turns seen";
    EXPECT_TRUE(measuringWhole(w));
    EXPECT_TRUE(startedScreens(w) == once);
    EXPECT_EQ(tilesMade(w), once.tiles.size());
    w.stopMeasurement();
}

// A stop before the channel cards' turn leaves them as a start in one call
// and a stop do.
TEST_F(ManyInputs, AStopBeforeTheCardsTurnLeavesTheCardsOfAStart)
{
    const QStringList once = afterOneCallStart(true).cards;
    MainWindow& w = make();
    w.show();
    bool started = false;
    w.startMeasurementInTurns([&] { started = true; });
    w.stopMeasurement();
    ASSERT_TRUE(QTest::qWaitFor([&] { return started; }, 30000));
    EXPECT_FALSE(once.isEmpty());
    EXPECT_EQ(startedScreens(w).cards, once);
    window.reset();
}

// A stop or a new start while the tiles are being made: the start in turns
// ends there, and what the stop or the new start left stays as it is.
TEST_F(ManyInputs, AStopOrAStartWhileTheTilesAreMadeEndsTheStartInTurns)
{
    struct Case {
        const char* what;
        bool stop;
    };
    for (const Case c : {Case{"a stop", true}, Case{"a start", false}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        threadedAnalysis = true;
        MainWindow& w = make();
        w.show();
        bool acted = false;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const int n = tilesMade(w);
            if (acted || n == 0 || n >= 2 * 63 + 3)
                return;
            acted = true;
            if (c.stop)
                w.stopMeasurement();
            else
                w.startMeasurement();
        });
        watch.start();
        bool started = false;
        w.startMeasurementInTurns([&] { started = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return started; }, 30000));
        watch.stop();
        ASSERT_TRUE(acted) << "no turn while the tiles were made";
        QTest::qWait(100);
        EXPECT_EQ(w.engine.isRunning(), !c.stop);
        EXPECT_EQ(w.refreshTimer->isActive(), !c.stop);
        EXPECT_EQ(w.analysis.isRunning(), !c.stop);
        EXPECT_EQ(w.splPanel->hasMeterInputs(), !c.stop);
        EXPECT_EQ(measuringWhole(w), !c.stop);
        if (!c.stop) {
            const StartedScreens s = startedScreens(w);
            EXPECT_EQ(s.tiles.size(), 2 * 63 + 3);
            EXPECT_EQ(s.tileWidgets, s.tiles.size());
        }
        w.stopMeasurement();
        window.reset();
    }
}
