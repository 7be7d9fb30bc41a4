// The web viewer's state, a remote capture and a timer step of the window
// measuring on a JACK dummy server: the generator's pink noise wired back to
// the microphone and the reference input.

#include "audio/test_engine_jack.h"
#include "jack_settings.h"

#ifndef ZV_PYTHON
// Runs the window against a real JACK server with one output wired to both inputs, so the transfer
// function compares a signal with itself and must lie near 0 dB. The same measurement is then
// checked three ways: in the remote state, in a remote capture and in the file a timer step
// writes. The order matters: settings are stored before the window is built, and the ports are
// connected only once the engine runs.
#define ZV_PYTHON "python3"
#endif
#include "app/window/auto_timer.h"
#include "app/shell/language.h"
#include "app/window/main_window.h"
#include "app/spectrum/trace_fixtures.h"
#include "app/spectrum/trace_library.h"
#include "app/spectrum/transfer_panel.h"
#include "support/qt_print.h"

#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace zv::app;

TEST(WindowJackRemote, LoopbackGivesTheScreensStateACaptureAndATimerFile)
{
    ZV_REQUIRE_JACK();
    // The slash in the microphone's name is deliberate: the state must show it unchanged, while
    // the timer's file name cannot contain it.
    zv::test::storeJackSettings({{"FOH/main", RoleMeasurementMic, {}}, {QString(), RoleReference, {}}}, 0);
    QSettings().setValue("transfer/fftSize", 8192);
    Language language;
    MainWindow w(&language);
    w.resize(1920, 1080);
    w.show();
    w.afterShow();
    ASSERT_TRUE(w.engine.isRunning()) << w.statusDetail.toStdString();
    ASSERT_TRUE(zv::test::run("jack_connect 'Orvane:outport 0' 'Orvane:inport 0'"));
    ASSERT_TRUE(zv::test::run("jack_connect 'Orvane:outport 0' 'Orvane:inport 1'"));
    zv::test::playPink(w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.transferPanel->hasResult(); }, 30000));
    // Gives the averaged result time to settle after it first appears, before its levels are
    // checked.
    QTest::qWait(500);

    QTemporaryDir dir;
    {
        // The inner scope closes the file, so Python reads it complete.
        QFile f(dir.filePath("state.json"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(w.remoteState()).toJson(QJsonDocument::Compact));
    }
    // Points without a value are skipped, and only 200 to 5000 Hz is held to within 1 dB. The list
    // must not be empty, or the limit would prove nothing.
    const QString state = zv::test::python(R"(
import json, sys
s = json.load(open(sys.argv[1], encoding='utf-8'))
assert s['measuring'] is True and s['device'] == 'system', s['device']
t = s['transfer']
assert t['canCapture'] is True and [m['name'] for m in t['mics']] == ['FOH/main'], t
m = t['mics'][0]
db = [v for f, v in zip(m['f'], m['db']) if v is not None and 200 <= f <= 5000]
assert db and max(abs(v) for v in db) < 1.0, db  # the same noise at both inputs
assert s['spectrum']['inputs'] and s['spl']['meters'], (s['spectrum'].keys(), s['spl'].keys())
assert s['timer']['canStart'] is True and s['log']['canRecord'] is True
print('ok')
)",
                                           {dir.filePath("state.json")});
    EXPECT_EQ(state.trimmed(), "ok");

    // One microphone is set up, so one trace is captured.
    const QJsonObject reply = w.handleRemoteAction("capture");
    EXPECT_TRUE(reply.value("ok").toBool());
    EXPECT_EQ(reply.value("message").toString(), "1 trace(s) captured.");

    QString error;
    // Step 1 of the transfer target becomes "transfer-001-" and "FOH/main" becomes "FOH_main" in
    // the file name read below.
    ASSERT_TRUE(w.captureForTimer(TimerTransfer, 1, dir.path(), &error)) << error.toStdString();
    // The first row is the header, then column 0 holds the frequency and column 1 the level. The
    // median lets a few stray points pass while still holding the whole band within 0.5 dB.
    const QString file = zv::test::python(R"(
import csv, statistics, sys
rows = list(csv.reader(open(sys.argv[1], encoding='utf-8', newline='')))
mid = [float(r[1]) for r in rows[1:] if 200 <= float(r[0]) <= 5000]
assert abs(statistics.median(mid)) < 0.5, statistics.median(mid)
print('ok')
)",
                                          {dir.filePath("transfer-001-FOH_main.csv")});
    EXPECT_EQ(file.trimmed(), "ok");
    w.engine.processor.generator.running.store(false);
    w.stopMeasurement();
}
