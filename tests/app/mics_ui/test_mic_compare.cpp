// The comparison dialog fed known raw results, as the transfer screen hands
// them over: shape, spread, result lines, the no-signal stop and a change of
// FFT size in the middle of a measurement; the saved file read back.
#include "app/mics/mic_compare_dialog.h"
#include "app/mics/mic_library.h"
#include "app/spectrum/transfer_panel.h"
#include "mics_ui_fixtures.h"
#include "modal.h"
#include "spectrum/transfer_fixtures.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>

#include <cmath>
#include <random>

using namespace zv::app;
using zv::test::MicsUiTest;

namespace {

// A take of `bins` bins at 48 kHz: gain `highDb` above 5 kHz, 0 dB below,
// times a smooth ripple of `rippleDb` (the scatter between takes).
TransferPanel::ChannelResponse take(int input, std::size_t bins, double highDb, double rippleDb = 0, double ripplePhase = 0)
{
    TransferPanel::ChannelResponse r;
    r.input = input;
    r.name = QStringLiteral("Mic");
    r.frames = 10;
    // The bins run from 0 Hz to 24000 Hz with both ends included, hence bins - 1 steps: 4097 bins
    // lie 5.86 Hz apart and 8193 bins 2.93 Hz. At least two bins are needed.
    r.binSpacingHz = 24000.0 / static_cast<double>(bins - 1);
    r.h.resize(bins);
    r.coherence.assign(bins, 1.0);
    for (std::size_t k = 0; k < bins; ++k) {
        const double f = static_cast<double>(k) * r.binSpacingHz;
        // The bin at 0 Hz gets no ripple, because the logarithm of zero would turn it into NaN.
        const double ripple = f > 0 ? rippleDb * std::sin(std::log2(f / 20) * 2.1 + ripplePhase) : 0;
        const double db = (f > 5000 ? highDb : 0.0) + ripple;
        // Decibels become an amplitude factor, so 3 dB is about 1.413. The values are real and
        // positive, which means a phase of zero throughout.
        r.h[k] = std::pow(10.0, db / 20);
    }
    return r;
}

// Gives each test a library with two microphones, the calibrated "Ref" and the uncalibrated
// "Cheap", and a transfer panel that has its channels. The dialog gets its measurements from the
// results list and is moved on by calling onTick by hand, so no sound device or waiting is
// involved.
class MicCompareTest : public MicsUiTest {
protected:
    void SetUp() override
    {
        // The base class empties the folder and the settings first. The library object was
        // constructed before that, so it is reloaded to forget whatever it may have found.
        MicsUiTest::SetUp();
        lib.reload();
        MicProfile ref = zv::test::micNamed(QStringLiteral("Ref"));
        ref.method = MicCalibrationMethod::Maker;
        // Flat at 0 dB, so correcting for the reference adds nothing and the result is simply the
        // difference between the two takes.
        ref.response = {{20, 0, NAN}, {20000, 0, NAN}};
        QString error;
        refId = lib.save(ref, &error);
        micId = lib.save(zv::test::micNamed(QStringLiteral("Cheap")), &error);
        // A panel that never got channels counts as not running, and the dialog would refuse to
        // measure; the last test relies on that.
        transfer.setChannels(zv::test::referenceAndMics(2), 48000, 3, QStringLiteral("dev"));
    }

    std::unique_ptr<MicCompareDialog> open(const QList<QPair<int, QString>>& inputs)
    {
        auto d = std::make_unique<MicCompareDialog>(&lib, &transfer, inputs);
        // The list is read at the time of the call, so a test can swap results between two ticks.
        // The lambda holds the fixture, which has to outlive the dialog.
        d->rawResults = [this] { return results; };
        // Chosen by id and not by position, so the order of the entries in the list does not
        // matter.
        d->refCombo->setCurrentIndex(d->refCombo->findData(refId));
        d->micCombo->setCurrentIndex(d->micCombo->findData(micId));
        return d;
    }

    // One measurement: the settling ticks and the eight snapshots.
    void measure(MicCompareDialog& d, int target, const QList<TransferPanel::ChannelResponse>& given)
    {
        // The target is 0 for the reference, 1 for the microphone to calibrate and 2 for both at
        // once. The measurement has to end by itself on exactly the last tick. A failed ASSERT
        // leaves only this helper, not the calling test.
        results = given;
        d.startMeasuring(target);
        ASSERT_TRUE(d.measuring);
        for (int i = 0; i < MicCompareDialog::settleTicks + MicCompareDialog::snapshotsPerMeasurement; ++i)
            d.onTick();
        ASSERT_FALSE(d.measuring);
    }

    double dbAt(const MicCompareDialog& d, double hz) const
    {
        // Finds the grid point nearest to hz by ratio, not by distance in Hz, as fits a
        // logarithmic grid. Needs a finished result, because an empty one has no first point to
        // start from.
        const auto& g = d.result.frequencyHz;
        std::size_t best = 0;
        for (std::size_t i = 1; i < g.size(); ++i)
            if (std::abs(std::log(g[i] / hz)) < std::abs(std::log(g[best] / hz)))
                best = i;
        return d.result.db[best];
    }

    MicLibrary lib;
    TransferPanel transfer{nullptr};
    QString refId, micId;
    QList<TransferPanel::ChannelResponse> results;
    const QList<QPair<int, QString>> twoInputs{{1, QStringLiteral("Mic 1")}, {2, QStringLiteral("Mic 2")}};
};

} // namespace

TEST_F(MicCompareTest, OneMeasurementEachGivesTheShapeAndItsLines)
{
    auto d = open(twoInputs);
    measure(*d, 0, {take(1, 4097, 0)});
    EXPECT_FALSE(d->resultReady);
    EXPECT_EQ(d->status->text(), QStringLiteral("Measured: reference 1 time(s), mic to calibrate 0 time(s)."));
    // Input 1 again: in the first arrangement the two microphones take turns at the same input.
    // The result appears once each side has a measurement.
    measure(*d, 1, {take(1, 4097, 3)});
    ASSERT_TRUE(d->resultReady);
    EXPECT_EQ(MicCompareDialog::frequencyGrid().size(), 240u);

    // The 5 ms window leaves the step's shape; checked away from its edge.
    EXPECT_NEAR(dbAt(*d, 1000), 0.0, 1e-9);
    for (double hz : {200.0, 500.0, 2000.0, 3500.0})
        EXPECT_NEAR(dbAt(*d, hz), 0.0, 0.2) << hz;
    for (double hz : {7000.0, 10000.0, 15000.0})
        EXPECT_NEAR(dbAt(*d, hz), 3.0, 0.2) << hz;
    // With one measurement each there is no spread to show, so the graph holds the result alone.
    EXPECT_EQ(d->graph->traces().size(), 1);
    EXPECT_EQ(d->graph->traces().front().name, QStringLiteral("Cheap"));
    EXPECT_EQ(d->resultLabel->text(),
              QStringLiteral("Measure each microphone at least 3 times for a dependable result.\nBelow about 300 Hz the time "
                             "window cannot separate the room: the result there includes the room and is less exact."));
    EXPECT_TRUE(d->saveButton->isEnabled());

    // A new time window evaluates the same measurements again.
    d->windowCombo->setCurrentIndex(d->windowCombo->findData(0));
    EXPECT_TRUE(d->resultReady);
    EXPECT_EQ(d->refMeasurements.size(), 1u);
    EXPECT_EQ(d->resultLabel->text(), QStringLiteral("Measure each microphone at least 3 times for a dependable result."));
    d->windowCombo->setCurrentIndex(d->windowCombo->findData(3));
    EXPECT_TRUE(d->resultLabel->text().contains(QStringLiteral("Below about 500 Hz")));

    // A change of arrangement forgets them.
    d->arrangementCombo->setCurrentIndex(1);
    EXPECT_TRUE(d->refMeasurements.empty());
    EXPECT_FALSE(d->resultReady);
    EXPECT_TRUE(d->graph->traces().isEmpty());
}

TEST_F(MicCompareTest, ThreeScatteredMeasurementsSideBySideShowTheirSpread)
{
    auto d = open(twoInputs);
    d->arrangementCombo->setCurrentIndex(1);
    ASSERT_TRUE(d->measureBothButton->isEnabled());
    // Each round shifts the ripple, with phases 0, 2 and 4 for the reference and 1, 3 and 5 for
    // the microphone, so the takes really differ and a spread arises.
    for (int i = 0; i < 3; ++i)
        measure(*d, 2, {take(1, 4097, 0, 0.8, i * 2.0), take(2, 4097, 3, 0.8, i * 2.0 + 1.0)});
    ASSERT_TRUE(d->resultReady);
    EXPECT_EQ(d->micMeasurements.size(), 3u);
    ASSERT_EQ(d->graph->traces().size(), 3);
    EXPECT_TRUE(d->graph->traces()[0].secondary);
    EXPECT_TRUE(d->graph->traces()[1].secondary);
    EXPECT_GT(d->result.maxSpreadDb, 0.3);
    // The upper and lower curves lie one spread above and below the result.
    const auto& up = d->graph->traces()[0];
    const auto& main = d->graph->traces()[2];
    ASSERT_EQ(up.db.size(), main.db.size());
    double largest = 0;
    for (std::size_t i = 0; i < main.db.size(); ++i)
        largest = std::max(largest, static_cast<double>(up.db[i] - main.db[i]));
    EXPECT_GT(largest, 0.3);
    EXPECT_FALSE(d->resultLabel->text().contains(QStringLiteral("at least 3 times")));
    // The ripple does not vanish at 1000 Hz in the takes, so an exact zero here shows that the
    // result is set to 0 dB at that frequency.
    EXPECT_NEAR(dbAt(*d, 1000), 0.0, 1e-9);
}

TEST_F(MicCompareTest, AnInputWithoutResultStopsAtTheFourthTick)
{
    auto d = open(twoInputs);
    results = {take(2, 4097, 0)}; // the chosen input 1 is not analysed
    d->startMeasuring(0);
    for (int i = 0; i < MicCompareDialog::settleTicks; ++i)
        d->onTick();
    // The settling ticks do not look for a signal yet. Meanwhile the controls are locked, so the
    // choice cannot change under a running measurement.
    EXPECT_TRUE(d->measuring);
    EXPECT_FALSE(d->measureRefButton->isEnabled());
    EXPECT_FALSE(d->methodCombo->isEnabled());
    d->onTick();
    EXPECT_FALSE(d->measuring);
    EXPECT_EQ(d->status->text(), QStringLiteral("No signal from the input. Check that the generator plays pink noise and "
                                                "the input is set to \"Measurement mic\"."));
    EXPECT_TRUE(d->refMeasurements.empty());
    // A result with no frames counts as none.
    results = {take(1, 4097, 0)};
    results[0].frames = 0;
    d->startMeasuring(0);
    for (int i = 0; i < 4; ++i)
        d->onTick();
    EXPECT_FALSE(d->measuring);
    EXPECT_TRUE(d->refMeasurements.empty());
}

TEST_F(MicCompareTest, AChangeOfFftSizeRestartsTheSumsAndTheirCount)
{
    auto d = open(twoInputs);
    results = {take(1, 4097, 0)};
    d->startMeasuring(0);
    for (int i = 0; i < MicCompareDialog::settleTicks + 3; ++i)
        d->onTick();
    EXPECT_EQ(d->snapshots, 3);
    results = {take(1, 8193, 0)};
    for (int i = 0; i < 7; ++i)
        d->onTick();
    EXPECT_TRUE(d->measuring) << "eight snapshots of the new size are needed";
    d->onTick();
    EXPECT_FALSE(d->measuring);
    ASSERT_EQ(d->refMeasurements.size(), 1u);
    EXPECT_EQ(d->refMeasurements[0].h.size(), 8193u);
    // Checks the divisor of the average. Eight snapshots of 1 divided by a count that still held
    // the three old ones would give 8/11, about 0.73.
    EXPECT_NEAR(std::abs(d->refMeasurements[0].h[100]), 1.0, 1e-12);
    EXPECT_NEAR(d->refMeasurements[0].coherence[100], 1.0, 1e-12);
}

TEST_F(MicCompareTest, StatusSaysWhatIsMissing)
{
    // The setUp function changes a freshly opened dialog into the state under test. The text in
    // what is more than a label: the case called "ready" is the one where the buttons must be
    // enabled.
    struct Case {
        const char* what;
        std::function<void(MicCompareDialog&)> setUp;
        bool noInputs;
        const char* status;
    };
    const Case cases[] = {
        {"no inputs", [](MicCompareDialog&) {}, true,
         "Set at least one input to \"Measurement mic\" and one to \"Reference signal\" (I/O setup), and press ▶ Measure."},
        {"same mic", [this](MicCompareDialog& d) { d.micCombo->setCurrentIndex(d.micCombo->findData(refId)); }, false,
         "Choose two different microphones."},
        {"same input", [](MicCompareDialog& d) {
             d.arrangementCombo->setCurrentIndex(1);
             d.micInputCombo->setCurrentIndex(0);
         }, false, "Choose two different inputs."},
        {"ready", [](MicCompareDialog&) {}, false, "Measured: reference 0 time(s), mic to calibrate 0 time(s)."},
    };
    for (const Case& c : cases) {
        auto d = open(c.noInputs ? QList<QPair<int, QString>>{} : twoInputs);
        c.setUp(*d);
        EXPECT_EQ(d->status->text(), QString::fromUtf8(c.status)) << c.what;
        const bool ready = std::string(c.what) == "ready";
        EXPECT_EQ(d->measureRefButton->isEnabled(), ready) << c.what;
        EXPECT_EQ(d->measureBothButton->isEnabled(), ready) << c.what;
    }

    // No calibrated reference: the comparison has none; relative lists every microphone.
    QString error;
    MicProfile ref = *lib.find(refId);
    // A typical response is only a guide, so this microphone no longer qualifies as a reference
    // for the comparison method. Saved under the same id, it replaces the calibrated one.
    ref.method = MicCalibrationMethod::Typical;
    lib.save(ref, &error);
    auto d = open(twoInputs);
    EXPECT_EQ(d->refCombo->count(), 0);
    EXPECT_TRUE(d->status->text().startsWith(QStringLiteral("No reference mic: ")));
    d->methodCombo->setCurrentIndex(1);
    EXPECT_EQ(d->refCombo->count(), 2);
}

TEST_F(MicCompareTest, SavedResultIsTheShapeWithoutPhaseDatedToday)
{
    auto d = open(twoInputs);
    measure(*d, 0, {take(1, 4097, 0)});
    measure(*d, 1, {take(1, 4097, 3)});
    ASSERT_TRUE(d->resultReady);
    // Has to be set up before save(), which does not return until its message box is closed. The
    // other way round, the test would hang.
    auto info = zv::test::answerBox(QMessageBox::Ok);
    d->save();
    ASSERT_TRUE(info->shown);
    EXPECT_EQ(info->text, QStringLiteral("The response of \"Cheap\" was saved. It is used for every input this microphone is "
                                         "assigned to."));
    const QJsonObject o = zv::test::pythonJson(lib.filePath(micId));
    const QJsonObject r = o.value("response").toObject();
    const QJsonArray hz = r.value("frequencyHz").toArray();
    // At most the 240 points of the dialog's grid can reach the file.
    EXPECT_GT(hz.size(), 200);
    EXPECT_LE(hz.size(), 240);
    EXPECT_FALSE(r.contains("phaseDeg"));
    const QJsonObject cal = o.value("calibration").toObject();
    EXPECT_EQ(cal.value("method").toString(), QStringLiteral("comparison"));
    EXPECT_EQ(cal.value("date").toString(), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(cal.value("source").toString(), QStringLiteral("Compared with Ref"));

    // Relative, over a maker's response: asked first; No leaves the file.
    MicProfile maker = *lib.find(micId);
    maker.method = MicCalibrationMethod::Maker;
    QString error;
    lib.save(maker, &error);
    auto rel = open(twoInputs);
    // The method comes before the microphones, because it decides which ones the reference list
    // offers.
    rel->methodCombo->setCurrentIndex(1);
    rel->micCombo->setCurrentIndex(rel->micCombo->findData(micId));
    rel->refCombo->setCurrentIndex(rel->refCombo->findData(refId));
    measure(*rel, 0, {take(1, 4097, 0)});
    measure(*rel, 1, {take(1, 4097, 3)});
    auto no = zv::test::answerBox(QMessageBox::No);
    rel->save();
    EXPECT_EQ(no->text, QStringLiteral("\"Cheap\" has a response from the maker's calibration file. Replace it with this result?"));
    EXPECT_EQ(zv::test::pythonJson(lib.filePath(micId)).value("calibration").toObject().value("method").toString(),
              QStringLiteral("maker"));
    // Two boxes follow each other this time, the question and then the confirmation. The result
    // survived the earlier No, so save() can be called again without measuring.
    auto yes = zv::test::answerBoxes({QMessageBox::Yes, QMessageBox::Ok});
    rel->save();
    ASSERT_EQ(yes->size(), 2u);
    const QJsonObject relative = zv::test::pythonJson(lib.filePath(micId)).value("calibration").toObject();
    EXPECT_EQ(relative.value("method").toString(), QStringLiteral("relative"));
    EXPECT_EQ(relative.value("source").toString(), QStringLiteral("Matched to Ref"));
}

TEST_F(MicCompareTest, WithoutARunningTransferFunctionItOnlyInforms)
{
    TransferPanel idle(nullptr);
    MicCompareDialog d(&lib, &idle, twoInputs);
    // Both microphones are chosen properly, so the idle panel is the only thing that can stop the
    // measurement.
    d.refCombo->setCurrentIndex(d.refCombo->findData(refId));
    d.micCombo->setCurrentIndex(d.micCombo->findData(micId));
    auto box = zv::test::answerBox(QMessageBox::Ok);
    d.startMeasuring(0);
    EXPECT_TRUE(box->text.startsWith(QStringLiteral("The transfer function is not running.")));
    EXPECT_FALSE(d.measuring);
}
