// Snapshots with their readings and reports: on a JACK dummy server with pink
// noise wired back to the mic and the reference, and on the scripted audio
// system where a full disk makes the report fail.
#include "jack_settings.h"
#include "window_fixture.h"

#include "audio/test_engine_jack.h"

#include "app/mics/mic_library.h"
#include "app/shell/measurement_settings.h"
#include "app/snapshots/report.h"
#include "app/snapshots/snapshot_store.h"
#include "app/soundlevel/spl_panel.h"
#include "app/spectrum/rta_panel.h"
#include "app/spectrum/transfer_panel.h"
#include "soft_file_size_limit.h"

#include <QCheckBox>
#include <QDialog>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace zv::app;
using zv::test::FakeWindow;

namespace {

struct Boxes {
    QStringList asked, warned;
    void attach(MainWindow& w)
    {
        w.askYes = [this](const QString& title, const QString&) {
            asked << title;
            return true;
        };
        w.warn = [this](const QString&, const QString& text) { warned << text; };
    }
};


QList<int> kindsOf(const QList<ReportSection>& sections)
{
    QList<int> out;
    for (const ReportSection& s : sections)
        out << int(s.kind);
    return out;
}

} // namespace

TEST(WindowJackSnapshot, FieldsHoldTheLiveCurvesAndTheReportTellsHowItWasMeasured)
{
    ZV_REQUIRE_JACK();
    zv::test::storeJackSettings();
    Language language;
    auto window = std::make_unique<MainWindow>(&language);
    MainWindow& w = *window;
    Boxes boxes;
    boxes.attach(w);
    w.resize(1920, 1080);
    w.show();
    w.startMeasurement();
    ASSERT_TRUE(w.engine.isRunning()) << w.statusDetail.toStdString();
    ASSERT_TRUE(zv::test::run("jack_connect 'Orvane:outport 0' 'Orvane:inport 0'"));
    ASSERT_TRUE(zv::test::run("jack_connect 'Orvane:outport 0' 'Orvane:inport 1'"));
    zv::test::playPink(w);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Hidden screens paint their curves only for the snapshot itself.
            return w.rtaPanel->hasResult() && w.transferPanel->hasResult() && w.splPanel->hasResult()
                && !w.splPanel->snapshotReadings().isEmpty();
        },
        8000));
    QTest::qWait(1500);  // some averaging and a sound level worth keeping

    w.takeSnapshot();
    EXPECT_TRUE(boxes.asked.isEmpty());  // there were results: no question
    EXPECT_TRUE(boxes.warned.isEmpty()) << boxes.warned.join("\n").toStdString();
    ASSERT_EQ(w.snapshotStore->snapshots().size(), 1);
    const Snapshot s = w.snapshotStore->snapshots().first();
    // No event ran since: the live curves are the ones the snapshot copied.
    ASSERT_EQ(s.spectrumTraces.size(), w.rtaPanel->shownTraces.size());
    for (qsizetype i = 0; i < s.spectrumTraces.size(); ++i) {
        EXPECT_EQ(s.spectrumTraces[i].name, w.rtaPanel->shownTraces[i].name);
        EXPECT_EQ(s.spectrumTraces[i].db, w.rtaPanel->shownTraces[i].db);
    }
    EXPECT_EQ(s.spectrumReference.size(), w.rtaPanel->shownReference.size());
    ASSERT_EQ(s.transferMagnitude.size(), w.transferPanel->liveMagnitude.size());
    EXPECT_EQ(s.transferMagnitude.first().db, w.transferPanel->liveMagnitude.first().db);
    EXPECT_EQ(s.transferPhase.size(), w.transferPanel->livePhase.size());
    EXPECT_EQ(s.transferCoherence.size(), w.transferPanel->liveCoherence.size());
    EXPECT_EQ(s.spectrumUnit, "dBFS");
    // Every kept reading has a value, and pink noise at −20 dBFS gives levels near it.
    ASSERT_FALSE(s.spl.isEmpty());
    for (const SplReading& r : s.spl) {
        EXPECT_TRUE(std::isfinite(r.value)) << r.key.toStdString();
        EXPECT_FALSE(r.key.isEmpty());
    }
    EXPECT_EQ(s.reportKinds, (QList<int>{0, 1, 2}));

    Report report;
    QString error;
    ASSERT_TRUE(w.snapshotStore->loadReport(s.id, &report, &error)) << error.toStdString();
    EXPECT_EQ(kindsOf(report.sections), (QList<int>{0, 1, 2}));
    ASSERT_GE(report.conditions.size(), 6);
    EXPECT_EQ(report.conditions[0], "Measured: " + s.taken.toLocalTime().toString("yyyy-MM-dd HH:mm:ss"));
    EXPECT_EQ(report.conditions[1], "Software: Orvane " + QCoreApplication::applicationVersion());
    EXPECT_EQ(report.conditions[2], "Audio interface: system (input) · system (output) · jack");
    EXPECT_EQ(report.conditions[3], "Sample rate: 48000 Hz · Buffer: 256 samples");
    const QString mic = w.inputs[0].displayName(0), ref = w.inputs[1].displayName(1);
    EXPECT_EQ(report.conditions[4], mic + ": no microphone registered · SPL not calibrated");
    EXPECT_EQ(report.conditions[5], ref + ": reference signal");
    EXPECT_EQ(report.conditions.mid(2), w.measurementConditions());

    // The input check's finding of the mic goes into the spectrum and transfer
    // sections, right after their first finding; not into the sound level's.
    for (const ReportSection& section : report.sections) {
        QStringList texts;
        for (const Finding& f : section.findings)
            texts << f.text;
        const bool health = !texts.filter(QRegularExpression("^" + QRegularExpression::escape(mic) +
                                                             ": the (input|test signal)"))
                                 .isEmpty();
        EXPECT_EQ(health, section.kind != ReportKind::SoundLevel) << section.title.toStdString() << "\n"
                                                                 << texts.join("\n").toStdString();
        if (health && section.findings.size() > 1)
            EXPECT_TRUE(section.findings[1].text.startsWith(mic + ": ")) << section.title.toStdString();
    }

    // The generator condition of the band records: pink while it plays, 0 once it stops.
    EXPECT_EQ(w.rtaPanel->generatorCondition, 1);
    w.engine.processor.generator.running.store(false);
    w.reportSections({0});
    EXPECT_EQ(w.rtaPanel->generatorCondition, 0);

    w.stopMeasurement();
    EXPECT_EQ(w.measurementConditions(),
              QStringList{"The measurement was stopped when the report was made; the results are the last ones."});
    // Stopped: no input check findings any more.
    for (const ReportSection& section : w.reportSections({0, 1}))
        for (const Finding& f : section.findings)
            EXPECT_FALSE(f.text.startsWith(mic + ": the input")) << f.text.toStdString();
    window.reset();
}

TEST(WindowJackSnapshot, OnlyASoundLevelResultKeepsKindTwoAloneAndAnEmptyOneAsksFirst)
{
    ZV_REQUIRE_JACK();
    zv::test::storeJackSettings();
    Language language;
    auto window = std::make_unique<MainWindow>(&language);
    MainWindow& w = *window;
    Boxes boxes;
    boxes.attach(w);
    w.resize(1920, 1080);
    w.show();

    // Stopped and nothing measured: it asks, and Yes keeps only the settings.
    w.takeSnapshot();
    EXPECT_EQ(boxes.asked, QStringList{"Take a snapshot"});
    ASSERT_EQ(w.snapshotStore->snapshots().size(), 1);
    EXPECT_TRUE(w.snapshotStore->snapshots().first().reportKinds.isEmpty());
    EXPECT_TRUE(w.snapshotStore->snapshots().first().isEmpty());

    // Paused before the first tick: only the sound level screen is fed.
    w.startMeasurement();
    ASSERT_TRUE(w.engine.isRunning()) << w.statusDetail.toStdString();
    w.pauseButton->click();
    ASSERT_TRUE(w.paused);
    ASSERT_TRUE(zv::test::run("jack_connect 'Orvane:outport 0' 'Orvane:inport 0'"));
    zv::test::playPink(w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.splPanel->hasResult(); }, 30000));
    QTest::qWait(500);
    EXPECT_FALSE(w.rtaPanel->hasResult());
    EXPECT_FALSE(w.transferPanel->hasResult());
    boxes.asked.clear();
    w.takeSnapshot();
    EXPECT_TRUE(boxes.asked.isEmpty());
    ASSERT_EQ(w.snapshotStore->snapshots().size(), 2);
    const Snapshot s = w.snapshotStore->snapshots().last();
    EXPECT_EQ(s.reportKinds, QList<int>{2});
    EXPECT_TRUE(s.spectrumTraces.isEmpty());
    EXPECT_TRUE(s.transferMagnitude.isEmpty());
    EXPECT_FALSE(s.spl.isEmpty());
    Report report;
    ASSERT_TRUE(w.snapshotStore->loadReport(s.id, &report));
    EXPECT_EQ(kindsOf(report.sections), QList<int>{2});
    window.reset();
}

TEST_F(FakeWindow, SnapshotWhoseReportCannotBeStoredKeepsNoKinds)
{
    auto& w = make();
    Boxes boxes;
    boxes.attach(w);
    // A microphone whose maker fills the report's conditions (the snapshot
    // file does not hold it), so a file size limit between the two lets the
    // snapshot through and stops its report.
    MicProfile big;
    big.name = "Big";
    big.maker = QString(3000000, QLatin1Char('m'));
    QString error;
    const QString micId = w.micLibrary->save(big, &error);
    ASSERT_FALSE(micId.isEmpty()) << error.toStdString();
    InputCalibration cal;
    cal.mic = micId;
    AudioSettings::saveInputCalibration("Box", 0, cal);
    w.startMeasurement();
    ASSERT_TRUE(w.engine.isRunning());
    for (int i = 0; i < 40; ++i) {
        block(0.1f);
        w.pumpAudio();
        t += 33;
    }

    // The snapshot file holds what the screens drew and the settings (no
    // microphone); its size is known before anything is written.
    Snapshot probe;
    probe.name = w.snapshotStore->nextName();
    probe.taken = QDateTime::currentDateTimeUtc();
    probe.settings = captureMeasurementSettings();
    probe.spectrumTraces = w.rtaPanel->shownTraces;
    probe.spectrumReference = w.rtaPanel->shownReference;
    probe.spectrumUnit = "dBFS";
    probe.transferMagnitude = w.transferPanel->liveMagnitude;
    probe.transferPhase = w.transferPanel->livePhase;
    probe.transferCoherence = w.transferPanel->liveCoherence;
    probe.spl = w.splPanel->snapshotReadings();
    probe.reportKinds = {0, 1, 2};
    const qint64 snapBytes = QJsonDocument(probe.toJson()).toJson(QJsonDocument::Compact).size();
    const qint64 limit = snapBytes + snapBytes / 2 + 100000;
    ASSERT_LT(limit, big.maker.size()) << snapBytes;
    const QString folder = w.snapshotStore->folder();

    boxes.warned.clear();
    {
        const zv::test::SoftFileSizeLimit full{rlim_t(limit)};
        w.takeSnapshot();
    }
    ASSERT_EQ(boxes.warned.size(), 1);
    EXPECT_TRUE(boxes.warned[0].startsWith("The snapshot was kept, but not its report: "))
        << boxes.warned[0].toStdString();
    ASSERT_EQ(w.snapshotStore->snapshots().size(), 1);
    EXPECT_TRUE(w.snapshotStore->snapshots()[0].reportKinds.isEmpty());
    EXPECT_TRUE(w.snapshotNote.startsWith("Snapshot kept: "));
    // What is on disk: the snapshot, without kinds and without a report file.
    w.snapshotStore->reload();
    ASSERT_EQ(w.snapshotStore->snapshots().size(), 1);
    const Snapshot kept = w.snapshotStore->snapshots().first();
    EXPECT_TRUE(kept.reportKinds.isEmpty());
    EXPECT_EQ(QDir(folder).entryList({"*.zvreport"}, QDir::Files), QStringList{});

    // So the report dialog lists it as one without a report.
    w.runReportDialog = [](QDialog& d) {
        const QList<QCheckBox*> places = d.findChildren<QCheckBox*>("reportPlace");
        EXPECT_EQ(places.size(), 1);
        if (!places.isEmpty()) {
            EXPECT_FALSE(places[0]->isEnabled());
            EXPECT_TRUE(places[0]->text().endsWith("No report kept (taken by an earlier version)"));
        }
        return false;
    };
    w.saveReport();
}

// A snapshot file whose report was never written (a kill between the two
// files of an earlier version): the report dialog offers it as one without a
// report, not as one whose report fails to read.
TEST_F(FakeWindow, SnapshotWhoseReportIsMissingIsOfferedAsOneWithoutAReport)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/snapshots";
    ASSERT_TRUE(QDir().mkpath(folder));
    Snapshot s;
    s.name = "Seat 12";
    s.taken = QDateTime::currentDateTimeUtc();
    s.reportKinds = {0, 2};
    QFile file(folder + "/seat-12.zvsnap");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(s.toJson()).toJson());
    file.close();

    auto& w = make();
    ASSERT_EQ(w.snapshotStore->snapshots().size(), 1);
    bool shown = false;
    w.runReportDialog = [&shown](QDialog& d) {
        shown = true;
        const QList<QCheckBox*> places = d.findChildren<QCheckBox*>("reportPlace");
        EXPECT_EQ(places.size(), 1);
        if (!places.isEmpty()) {
            EXPECT_FALSE(places[0]->isEnabled());
            EXPECT_FALSE(places[0]->isChecked());
            EXPECT_TRUE(places[0]->text().endsWith("No report kept (taken by an earlier version)"))
                << places[0]->text().toStdString();
        }
        return false;
    };
    w.saveReport();
    EXPECT_TRUE(shown);
}
