// bench-links: zv_window
// The whole window answering a click that changes one stored trace (shown or
// hidden, its colour, its name) with 50 and 500 shown stored traces at FFT
// 65536: from the click until the event loop is idle again and the window is
// repainted; with the transfer screen shown (its traces panel beside it) and
// with the analyser shown (a change from elsewhere, a phone or the timer).
// And opening a session of 500 traces at FFT 65536 into an empty library: the
// longest stand-still of the GUI thread's event loop from the question's
// answer until the rebuilt window is drawn (and measures), also by part, and
// the rebuild alone.
// Offscreen at 1920 x 1080, private settings and data folder. With
// ORVANE_BENCH_PICTURE set to a file name the click cases save the window's
// picture there at their end.
#include "bench/support/loop_watch.h"
#include "bench/support/qt_bench_main.h"
#include "bench/support/scripted_box.h"
#include "bench/support/trace_fixtures.h"

#include "app/graphs/color_button.h"
#include "app/shell/language.h"
#include "app/spectrum/trace_library.h"
#include "app/spectrum/traces_panel.h"
#include "app/window/main_window.h"
#include "app/window/session.h"
#include "app/window/window_host.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace zv::app;

namespace {

constexpr int kFft = 65536;

QString tracesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/traces");
}

// `count` shown traces written to the data folder, in the palette's colours.
void writeTraces(int count)
{
    QDir(tracesFolder()).removeRecursively();
    TraceLibrary writer;
    for (int i = 0; i < count; ++i) {
        StoredTrace t = zv::bench::makeTrace(size_t(kFft / 2 + 1), unsigned(i + 1));
        t.id = QStringLiteral("c%1").arg(i, 4, 10, QLatin1Char('0'));
        t.color = writer.nextColor();
        writer.add(std::move(t));
    }
}

// Runs the event loop until it has had nothing to do for a few turns: the
// queued edits, the rows, the layouts and the paints they ask for.
void settle()
{
    int quiet = 0;
    while (quiet < 5) {
        const auto t0 = std::chrono::steady_clock::now();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        quiet = ms < 0.3 ? quiet + 1 : 0;
    }
}

QWidget* rowOf(TracesPanel* panel, const QString& id)
{
    for (QWidget* row : panel->rowWidgets())
        if (row->property("traceId").toString() == id)
            return row;
    return nullptr;
}

QPushButton* showButton(QWidget* row)
{
    for (QPushButton* b : row->findChildren<QPushButton*>())
        if (b->isCheckable())
            return b;
    return nullptr;
}

enum Kind { Visibility, Colour, Rename };

// range(0): stored traces; range(1): the change; range(2): 1 transfer screen, 0 analyser.
void BM_StoredTraceClick(benchmark::State& state)
{
    const int count = int(state.range(0));
    const Kind kind = Kind(state.range(1));
    const bool transfer = state.range(2) == 1;
    zv::bench::ScriptedBox box(9, 48000, 3);
    writeTraces(count);
    Language language;
    auto window = std::make_unique<MainWindow>(&language);
    window->resize(1920, 1080);
    window->show();
    window->showScreen(transfer ? 1 : 0);
    // Measuring, so the transfer screen has its frequency grid; the bench
    // drives no tick: what is timed is the click's own work.
    window->startMeasurement();
    window->refreshTimer->stop();
    settle();
    auto* panel = window->findChild<TracesPanel*>();
    TraceLibrary* library = window->traceLibrary;
    const QString id = library->traces()[count / 2].id;
    int n = 0;
    for (auto _ : state) {
        ++n;
        const auto t0 = std::chrono::steady_clock::now();
        if (!transfer) {
            // No traces panel on the analyser screen: the change comes from elsewhere.
            if (kind == Visibility)
                library->setVisible(id, n % 2 == 0);
            else if (kind == Colour)
                library->setColor(id, n % 2 ? QColor(0x20, 0x90, 0xff) : QColor(0xff, 0x40, 0x40));
            else
                library->rename(id, QStringLiteral("Renamed %1").arg(n));
        } else {
            QWidget* row = rowOf(panel, id);
            if (kind == Visibility) {
                showButton(row)->click();
            } else if (kind == Colour) {
                emit row->findChild<ColorButton*>()->colorChosen(n % 2 ? QColor(0x20, 0x90, 0xff)
                                                                       : QColor(0xff, 0x40, 0x40));
            } else {
                auto* edit = row->findChild<QLineEdit*>();
                edit->setText(QStringLiteral("Renamed %1").arg(n));
                emit edit->editingFinished();
            }
        }
        settle();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    window->stopMeasurement();
    // The window after the clicks, to compare the pictures of two versions.
    if (!qEnvironmentVariableIsEmpty("ORVANE_BENCH_PICTURE"))
        window->grab().save(qEnvironmentVariable("ORVANE_BENCH_PICTURE"));
    window.reset();
    QDir(tracesFolder()).removeRecursively();
}

void clickCases(benchmark::internal::Benchmark* b)
{
    for (int screen : {1, 0})
        for (int count : {50, 500})
            for (int kind : {Visibility, Colour, Rename})
                b->Args({count, kind, screen});
    b->ArgNames({"traces", "kind", "transfer"})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
}
BENCHMARK(BM_StoredTraceClick)->Apply(clickCases);

// Opening a session of `count` traces into an empty library through the
// window's own command, the host rebuilding the window after it; with
// range(1) the rebuilt window measures again, as the program's does (its first
// ticks draw every stored trace).
void BM_SessionOpenRebuild(benchmark::State& state)
{
    const int count = int(state.range(0));
    const bool measuring = state.range(1) == 1;
    zv::bench::ScriptedBox box(9, 48000, 3);
    QSettings().setValue("ui/firstRunDone", true);
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.zvsession");
    writeTraces(count);
    {
        TraceLibrary lib;
        lib.reload();
        QSettings().setValue("transfer/fftSize", kFft);
        QSettings().setValue("ui/mode", 1);
        session::writeFile(path, session::build(lib));
    }
    Language language;
    zv::bench::LoopWatch watch;
    double block = 0, rebuild = 0, openBlock = 0, rebuildBlock = 0, shownBlock = 0;
    long rssKb = 0, peakKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(tracesFolder()).removeRecursively();
        WindowHost host(&language);
        host.startAfterShow = false;
        host.buildWindow({});
        host.window()->resize(1920, 1080);
        settle();
        auto answer = [&path](MainWindow* w) {
            w->askFile = [&path](bool, const QString&, const QString&, const QString&) { return path; };
            w->askYes = [](const QString&, const QString&) { return true; };
            w->warn = [](const QString&, const QString&) {};
        };
        answer(host.window());
        bool rebuilt = false;
        double rebuildStart = 0;
        QObject::connect(&host, &WindowHost::rebuilt, [&] { rebuilt = true; });
        host.startAfterShow = measuring;
        zv::bench::resetPeak();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        watch.start();
        host.window()->openSession();
        openBlock = std::max(openBlock, watch.phase());
        rebuildStart = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        while (!rebuilt)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        rebuildBlock = std::max(rebuildBlock, watch.phase());
        const double rebuiltAt =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // Its start comes some turns after it is shown.
        while (measuring && !host.window()->refreshTimer->isActive())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        settle();
        shownBlock = std::max(shownBlock, watch.phase());
        block = std::max(block, watch.stop());
        rebuild = std::max(rebuild, rebuiltAt - rebuildStart);
        state.PauseTiming();
        rssKb = zv::bench::statusKb("VmRSS");
        peakKb = zv::bench::statusKb("VmHWM");
        if (int(host.window()->traceLibrary->traces().size()) != count)
            state.SkipWithError("the session's traces did not arrive");
        if (measuring)
            host.window()->stopMeasurement();
        host.closeWindow();
        state.ResumeTiming();
    }
    state.counters["gui_block_ms"] = block;
    // The same by part: reading and storing the session, the window's
    // rebuild until it is shown, and what follows (its first paint, the
    // start, the stored curves drawn).
    state.counters["open_block_ms"] = openBlock;
    state.counters["rebuild_block_ms"] = rebuildBlock;
    state.counters["shown_block_ms"] = shownBlock;
    state.counters["rebuild_ms"] = rebuild;
    // The whole process once the opened window is drawn, and its peak since the open began.
    state.counters["RSS_MB"] = double(rssKb) / 1024.0;
    state.counters["peak_RSS_MB"] = double(peakKb) / 1024.0;
    QDir(tracesFolder()).removeRecursively();
}
BENCHMARK(BM_SessionOpenRebuild)
    ->ArgsProduct({{50, 500}, {0, 1}})
    ->ArgNames({"traces", "measuring"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return zv::bench::runQtBenchmarks(argc, argv);
}
