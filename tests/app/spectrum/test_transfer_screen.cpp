// The transfer screen's widgets offscreen, with private settings and data
// folder: stored options, the controls, graph labels, status texts, the
// comparison with a snapshot, the read-out, capture and a language change.
#include "app/shell/language.h"
#include "app/snapshots/snapshot.h"
#include "app/spectrum/trace_library.h"
#include "app/spectrum/transfer_panel.h"
#include "app/spectrum/transfer_readout.h"
#include "app/graphs/graph_arranger.h"
#include "app/graphs/graph_zoom.h"
#include "support/file_faults.h"
#include "transfer_fixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

using zv::app::CompareMode;
using zv::app::Snapshot;
using zv::app::SpectrumView;
using zv::app::StoredTrace;
using zv::app::TraceLibrary;
using zv::app::TransferPanel;
using namespace zv::test;

namespace {

// Gives each test empty settings and no data folder, before and after it runs. A panel writes its
// options as soon as it is built and a library keeps its curves on disk, so without this one
// test's leftovers would become the next one's starting state.
class TransferScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings().clear();
        QDir(TraceLibrary().folder()).removeRecursively();
    }
    void TearDown() override
    {
        // The capture test locks this folder, and an ASSERT that returns early would skip its own
        // unlock. googletest still runs TearDown then, so the lock is lifted here first, because a
        // locked folder could not be emptied.
        zv::test::setFolderLocked(TraceLibrary().folder(), false);
        QDir(TraceLibrary().folder()).removeRecursively();
    }
};

// One second of noise heard unchanged by every microphone: each analyser holds frames.
void feedNoise(TransferPanel& panel, int mics, double seconds = 1.0)
{
    // At 48000 samples per second the default is 48000 samples, enough to fill the 16384-point
    // transform that most tests leave selected.
    const auto ref = gaussian(static_cast<std::size_t>(48000 * seconds), 7, 0.1);
    // One column for the reference and one per microphone, all pointing at the same vector.
    // Identical inputs make the expected result simple: gain near 0 dB and the impulse peak at
    // time 0. The columns only borrow ref, so it has to live until feedAll returns.
    std::vector<const std::vector<double>*> columns(static_cast<std::size_t>(mics) + 1, &ref);
    feedAll(panel, columns, 0, ref.size());
}

// Trace names in drawing order, with a star after those marked secondary. A single string
// comparison thus checks which curves are drawn, their order and their role, as in "Stored* Mic
// 1".
QStringList names(const QList<SpectrumView::Trace>& traces)
{
    QStringList out;
    for (const auto& t : traces)
        out << t.name + (t.secondary ? QStringLiteral("*") : QString());
    return out;
}

// A trace with the same value at each frequency. The db field holds whatever the target graph
// plots, so the tests also use this for phase in degrees and coherence in percent.
SpectrumView::Trace flatTrace(const QString& name, float level, const std::vector<float>& hz)
{
    SpectrumView::Trace t;
    t.name = name;
    t.color = Qt::yellow;
    t.points = true;
    t.fill = false;
    t.hz = hz;
    t.db.assign(hz.size(), level);
    return t;
}

} // namespace

TEST_F(TransferScreen, EmptySettingsGiveTheDefaultsAndAreWrittenAtOnce)
{
    TransferPanel panel(nullptr);
    EXPECT_EQ(panel.smoothingChoice->currentText(), QStringLiteral("1/12 octave"));
    EXPECT_EQ(panel.averagingChoice->currentText(), QStringLiteral("Medium (1 s)"));
    EXPECT_EQ(panel.fftSizeChoice->currentText(), QStringLiteral("16384"));
    EXPECT_EQ(panel.rangeChoice->currentText(), QStringLiteral("\u00b130 dB"));
    EXPECT_TRUE(panel.autoDelayToggle->isChecked());
    // The panel is not shown in this test, so isVisible() would be false for every child.
    // isHidden() reports whether the widget itself was hidden, which is what the toggles control.
    EXPECT_TRUE(panel.findDelayRow->isHidden());
    EXPECT_TRUE(panel.detailsBox->isHidden());
    EXPECT_FALSE(panel.phaseGraph->isHidden());
    EXPECT_FALSE(panel.coherenceGraph->isHidden());
    EXPECT_TRUE(panel.impulseGraph->isHidden());
    EXPECT_TRUE(panel.rtaGraph->isHidden());
    EXPECT_TRUE(panel.coherenceOnMagnitudeToggle->isChecked());
    EXPECT_EQ(panel.impulseSpanChoice->currentText(), QStringLiteral("50 ms"));
    EXPECT_TRUE(panel.impulseSpanChoice->isHidden());
    EXPECT_EQ(panel.magnitudeGraph->bottomDb(), -30.0f);
    EXPECT_EQ(panel.magnitudeGraph->topDb(), 30.0f);
    // No translation is loaded here, so the source text with its plural marker appears. The
    // language test gets "Last 32 frames" for the next entry once English is set.
    EXPECT_EQ(panel.averagingChoice->itemText(4), QStringLiteral("Last 8 frame(s)"));
    EXPECT_TRUE(panel.restartRow->isHidden());

    QSettings s;
    // The keys the constructor must have written without any control being touched. Choices such
    // as smoothing, average and range are stored as an index, while fftSize and impulseSpanMs are
    // stored as the value itself.
    const struct {
        const char* key;
        QVariant value;
    } written[] = {{"smoothing", 2}, {"average", 2}, {"fftSize", 16384}, {"range", 1}, {"autoDelay", true},
                   {"detailsOpen", false}, {"showPhase", true}, {"showCoherence", true}, {"showImpulse", false},
                   {"coherenceOnMagnitude", true}, {"showRta", false}, {"impulseSpanMs", 50}};
    // Compared as strings because a settings backend may hand back a number or a bool as text, and
    // a comparison of variants could then fail on type alone.
    for (const auto& w : written)
        EXPECT_EQ(s.value(QStringLiteral("transfer/") + w.key).toString(), w.value.toString()) << w.key;
}

TEST_F(TransferScreen, StoredValuesOutsideTheChoicesFallBack)
{
    // The fallback depends on how the option is stored. Indexes are clamped to the ends of the
    // list: average 9 becomes the last entry and -3 the first. A transform size that is not
    // offered returns to the default, so 4096 gives 16384 and not the smallest choice, 8192. A
    // span of 30 ms lands on 20 ms, not on the default of 50 ms. The rows with 65536 and 500 prove
    // that valid values survive.
    const struct {
        const char* key;
        QVariant stored;
        const char* shown;
        // A pointer to member, because the panel to look at does not exist until the loop builds
        // one for the case.
        QComboBox* TransferPanel::*choice;
    } cases[] = {
        {"fftSize", 4096, "16384", &TransferPanel::fftSizeChoice},
        {"fftSize", 65536, "65536", &TransferPanel::fftSizeChoice},
        {"impulseSpanMs", 30, "20 ms", &TransferPanel::impulseSpanChoice},
        {"impulseSpanMs", 500, "500 ms", &TransferPanel::impulseSpanChoice},
        {"average", 9, "Until reset", &TransferPanel::averagingChoice},
        {"average", -3, "None", &TransferPanel::averagingChoice},
        {"smoothing", 7, "1/48 octave", &TransferPanel::smoothingChoice},
        {"smoothing", -1, "1/3 octave", &TransferPanel::smoothingChoice},
        {"range", 5, "\u00b160 dB", &TransferPanel::rangeChoice},
    };
    for (const auto& c : cases) {
        // The panel of the previous round has written its whole set of options. Clearing them
        // leaves this case with one stored key and defaults for the rest.
        QSettings().clear();
        QSettings().setValue(QStringLiteral("transfer/") + c.key, c.stored);
        TransferPanel panel(nullptr);
        EXPECT_EQ((panel.*c.choice)->currentText(), QString::fromUtf8(c.shown)) << c.key << " " << c.stored.toString().toStdString();
    }
    // "Until reset" offers the restart button.
    QSettings().setValue(QStringLiteral("transfer/average"), 6);
    // Index 6 is the last averaging choice, the one the out-of-range 9 was clamped to above. The
    // button's row must show as soon as the panel is built, without a change of the combo box.
    TransferPanel panel(nullptr);
    EXPECT_FALSE(panel.restartRow->isHidden());
}

TEST_F(TransferScreen, ControlsShowWhatTheyGovernAndStoreIt)
{
    TransferPanel panel(nullptr);
    panel.autoDelayToggle->setChecked(false);
    EXPECT_FALSE(panel.findDelayRow->isHidden());
    EXPECT_FALSE(QSettings().value(QStringLiteral("transfer/autoDelay")).toBool());
    panel.autoDelayToggle->setChecked(true);
    EXPECT_TRUE(panel.findDelayRow->isHidden());

    panel.detailsToggle->setChecked(true);
    EXPECT_FALSE(panel.detailsBox->isHidden());
    panel.impulseToggle->setChecked(true);
    EXPECT_FALSE(panel.impulseSpanChoice->isHidden());
    EXPECT_FALSE(panel.impulseGraph->isHidden());
    EXPECT_TRUE(QSettings().value(QStringLiteral("transfer/showImpulse")).toBool());

    // Range: grid every 20 dB at ±60, 5 dB at ±15.
    const struct {
        int index;
        float top, step;
    } ranges[] = {{0, 15, 5}, {1, 30, 10}, {2, 60, 20}};
    for (const auto& r : ranges) {
        // The panel starts at index 1, so going 0, 1, 2 makes every step a real change. Qt sends
        // no currentIndexChanged for an index that is already current, and the graph and the
        // stored value would then go untested.
        panel.rangeChoice->setCurrentIndex(r.index);
        EXPECT_EQ(panel.magnitudeGraph->topDb(), r.top);
        EXPECT_EQ(panel.magnitudeGraph->bottomDb(), -r.top);
        panel.magnitudeGraph->resize(800, 2000); // tall enough for the fixed step
        EXPECT_EQ(panel.magnitudeGraph->gridStep(), r.step);
        EXPECT_EQ(QSettings().value(QStringLiteral("transfer/range")).toInt(), r.index);
    }

    // One frequency axis moves the other three.
    panel.rtaToggle->setChecked(true);
    // Emits the zoom's own signal in place of a mouse gesture. The panel has to pass the range on
    // to the other frequency graphs, and the spectrum graph was switched on first so that it takes
    // part.
    emit panel.coherenceGraph->zoom()->xChanged(100, 1000);
    for (SpectrumView* g : {panel.magnitudeGraph, panel.phaseGraph, panel.rtaGraph}) {
        EXPECT_NEAR(g->zoom()->x.lo, 100, 1e-6);
        EXPECT_NEAR(g->zoom()->x.hi, 1000, 1e-6);
    }
    // The list has five entries although the panel was just told which graphs to show. The impulse
    // graph sits fourth and the spectrum graph fifth in the default order, and an entry also names
    // the window that holds its graph.
    const QList<zv::app::GraphEntry> g = panel.graphs();
    ASSERT_EQ(g.size(), 5);
    EXPECT_EQ(g[3].id, QStringLiteral("transfer.impulse"));
    EXPECT_EQ(g[4].window, panel.rtaWindow);
}

TEST_F(TransferScreen, FrequencyLabelsGoUnderTheLowestGraph)
{
    TransferPanel panel(nullptr);
    // Lists the graphs that currently draw frequency labels. The names come out in the fixed order
    // of this table, not in screen order, so "magnitude phase" says nothing about which is higher.
    // The impulse graph is left out because its axis is time.
    auto labelled = [&panel] {
        QStringList out;
        const std::pair<const char*, SpectrumView*> graphs[] = {
            {"magnitude", panel.magnitudeGraph}, {"phase", panel.phaseGraph}, {"coherence", panel.coherenceGraph}, {"rta", panel.rtaGraph}};
        for (const auto& [name, graph] : graphs)
            if (graph->frequencyLabelsVisible())
                out << QString::fromLatin1(name);
        return out.join(QLatin1Char(' '));
    };
    // The spectrum graph is hidden by default, which leaves coherence as the lowest one shown.
    // Hiding graphs one by one must then hand the labels upwards, and showing the spectrum must
    // take them down again.
    EXPECT_EQ(labelled(), QStringLiteral("coherence"));
    panel.coherenceToggle->setChecked(false);
    EXPECT_EQ(labelled(), QStringLiteral("phase"));
    panel.phaseToggle->setChecked(false);
    EXPECT_EQ(labelled(), QStringLiteral("magnitude"));
    panel.rtaToggle->setChecked(true);
    EXPECT_EQ(labelled(), QStringLiteral("rta"));
    panel.rtaToggle->setChecked(false);
    panel.phaseToggle->setChecked(true);
    panel.coherenceToggle->setChecked(true);
    // The graph order as the order dialog stores it.
    QSettings().setValue(QStringLiteral("transfer/graphs/order"),
                         QStringList{QStringLiteral("transfer.magnitude"), QStringLiteral("transfer.coherence"),
                                     QStringLiteral("transfer.phase"), QStringLiteral("transfer.rta"),
                                     QStringLiteral("transfer.impulse")});
    // Writing the setting does not tell the panel anything, so restore() has to read the order in.
    // Coherence now stands above phase, and the spectrum graph below them is hidden, which makes
    // phase the lowest.
    panel.arranger->restore();
    EXPECT_EQ(labelled(), QStringLiteral("phase"));
    // A graph in a window of its own keeps its labels.
    panel.magnitudeWindow->detach();
    EXPECT_EQ(labelled(), QStringLiteral("magnitude phase"));
    panel.magnitudeWindow->putBack();
    EXPECT_EQ(labelled(), QStringLiteral("phase"));
}

TEST_F(TransferScreen, StatusTextsTellWhatIsMissing)
{
    TransferPanel panel(nullptr);
    EXPECT_EQ(panel.statusText, QString());
    // A reference with no microphone is an incomplete setup, which calls for instructions and
    // hides the read-out. The panel before any channels, and after they are taken away below, has
    // no status text at all.
    panel.setChannels({channel(0, zv::app::RoleReference)}, 48000, 2, {});
    EXPECT_EQ(panel.statusText, QStringLiteral("To measure a transfer function, set one input to \"Reference signal\" and "
                                               "at least one to \"Measurement mic\" in I/O setup."));
    EXPECT_TRUE(panel.readout->isHidden());
    panel.setChannels(referenceAndMics(1), 48000, 2, {});
    EXPECT_EQ(panel.statusText, QStringLiteral("Waiting for sound. Press \u25b6 Generate in the signal generator."));
    EXPECT_FALSE(panel.readout->isHidden());
    // The first results remove the waiting text and add the microphone's curve.
    feedNoise(panel, 1);
    EXPECT_EQ(panel.statusText, QString());
    EXPECT_EQ(panel.magnitudeGraph->traces().size(), 1);
    // An empty channel list with a rate of 0 must clear what the last measurement left: the curve
    // goes and the delay chip returns to its dash.
    panel.setChannels({}, 0, 0, {});
    EXPECT_EQ(panel.statusText, QString());
    EXPECT_TRUE(panel.magnitudeGraph->traces().isEmpty());
    EXPECT_EQ(panel.delayChip->text(), QStringLiteral("\u2014"));
}

TEST_F(TransferScreen, ComparisonWithASnapshotInEachMode)
{
    TraceLibrary library;
    TransferPanel panel(&library);
    panel.setChannels(referenceAndMics(2), 48000, 3, {});
    feedNoise(panel, 2);
    // Inputs are addressed by channel number. Channel 0 is the reference and channel 1 is Mic 1,
    // so 2 hides Mic 2 and leaves one live curve for the comparison to work on.
    panel.setInputVisible(2, false);
    ASSERT_EQ(panel.liveMagnitude.size(), 1);

    StoredTrace stored;
    stored.name = QStringLiteral("Stored");
    stored.color = Qt::green;
    // The bins of a 16384-point transform at 48 kHz lie 48000 / 16384, about 2.93 Hz, apart. The
    // response and the coherence need 16384 / 2 + 1 = 8193 values, from 0 Hz up to and including
    // 24 kHz.
    stored.binSpacingHz = 48000.0 / 16384;
    stored.h.assign(8193, {2.0, 0.0});
    stored.coherence.assign(8193, 1.0);
    // Adding to the library must redraw the panel by itself, since nothing else is called before
    // the traces are counted. The stored curve is drawn first, and its constant gain of 2 reads as
    // 20 * log10(2) = 6.02 dB.
    ASSERT_TRUE(library.add(stored));
    ASSERT_EQ(panel.magnitudeGraph->traces().size(), 2);
    EXPECT_NEAR(panel.magnitudeGraph->traces()[0].db[200], 6.02, 0.01);

    // The snapshot is built on the live curve's own frequencies, so index 100 means the same
    // frequency in both and the difference can be checked point by point.
    const auto& hz = panel.liveMagnitude.front().hz;
    Snapshot snap;
    snap.name = QStringLiteral("Before");
    snap.transferMagnitude = {flatTrace(QStringLiteral("Mic 1"), 3.0f, hz)};
    snap.transferPhase = {flatTrace(QStringLiteral("Mic 1"), 170.0f, hz)};
    snap.transferCoherence = {flatTrace(QStringLiteral("Mic 1"), 80.0f, hz)};

    // Overlay adds the snapshot as a secondary curve with a suffix, behind the live one.
    // Difference leaves a single curve on the magnitude graph, but coherence is still overlaid. In
    // A/B the snapshot takes the live curve's place and its plain name, so both A/B rows expect
    // the same names, and the check for 3 dB further down is what tells them apart.
    const struct {
        CompareMode mode;
        bool showB;
        const char* magnitude;
        const char* coherence;
        const char* title;
    } cases[] = {
        {CompareMode::Overlay, false, "Stored* Mic 1 (snapshot)* Mic 1", "Stored* Mic 1 (snapshot)* Mic 1", "Magnitude  (dB)"},
        {CompareMode::Difference, false, "Mic 1", "Stored* Mic 1 (snapshot)* Mic 1", "Magnitude: live \u2212 snapshot  (dB)"},
        {CompareMode::AB, true, "Stored* Mic 1", "Stored* Mic 1", "Magnitude  (dB)"},
        {CompareMode::AB, false, "Stored* Mic 1", "Stored* Mic 1", "Magnitude  (dB)"},
    };
    for (const auto& c : cases) {
        panel.setSnapshotCompare(&snap, c.mode, c.showB);
        EXPECT_EQ(names(panel.magnitudeGraph->traces()).join(QLatin1Char(' ')), QString::fromUtf8(c.magnitude));
        EXPECT_EQ(names(panel.coherenceGraph->traces()).join(QLatin1Char(' ')), QString::fromUtf8(c.coherence));
        EXPECT_EQ(panel.liveMagnitude.size(), 1); // the live lists never hold comparison curves
    }
    // Difference: live minus snapshot, the phase wrapped.
    panel.setSnapshotCompare(&snap, CompareMode::Difference, false);
    const auto& diff = panel.magnitudeGraph->traces().front();
    const auto& live = panel.liveMagnitude.front();
    EXPECT_NEAR(diff.db[100], live.db[100] - 3.0f, 1e-4);
    const auto& phase = panel.phaseGraph->traces().front();
    // Takes the difference to the nearest equivalent angle within 180 degrees of zero. A live
    // phase of 0 gives -170 and stays as it is, while -20 gives -190, which wraps to 170.
    const float wrapped = std::remainder(panel.livePhase.front().db[100] - 170.0f, 360.0f);
    EXPECT_NEAR(phase.db[100], wrapped, 1e-3);
    // A/B with B: the snapshot's curves, its coherence dashed on the magnitude graph.
    panel.setSnapshotCompare(&snap, CompareMode::AB, true);
    // The last trace is the one after the stored curve. The live curve lies near 0 dB because all
    // inputs carry the same noise, so exactly 3 dB can only come from the snapshot.
    EXPECT_EQ(panel.magnitudeGraph->traces().back().db[0], 3.0f);
    // Ending the comparison restores the live curves.
    panel.setSnapshotCompare(nullptr, CompareMode::Overlay, false);
    EXPECT_EQ(names(panel.magnitudeGraph->traces()).join(QLatin1Char(' ')), QStringLiteral("Stored* Mic 1"));
    EXPECT_TRUE(panel.hasResult());
}

TEST_F(TransferScreen, ReadOutPicksTheNearestGridPointOnALogScale)
{
    TransferPanel panel(nullptr);
    // Index 4 is 1/48 octave, the finest smoothing. Its grid is 20 * 2^(i / 48) Hz, and 20 Hz to
    // 20 kHz spans 48 * log2(1000) = 478.4 steps, hence indexes 0 to 478 and 479 points.
    panel.smoothingChoice->setCurrentIndex(4);
    panel.setChannels(referenceAndMics(1), 48000, 2, {});
    feedNoise(panel, 1);
    const auto& curve = panel.curves.front();
    ASSERT_EQ(curve.frequency.size(), 479u);
    // 10 Hz and 30 kHz lie outside the grid and must give its first and last point. The last two
    // frequencies sit 100.4 and 100.6 steps above 20 Hz, so one rounds down to 100 and the other
    // up to 101.
    const struct {
        double hz;
        std::size_t index;
    } cases[] = {{1000, 0}, {10, 0}, {30000, 478}, {20.0 * std::pow(2.0, 100.4 / 48), 100}, {20.0 * std::pow(2.0, 100.6 / 48), 101}};
    std::size_t nearest1k = 0;
    // Finds the grid point nearest 1000 Hz by ratio, independently of the panel. 48 * log2(1000 /
    // 20) is about 270.9, so the search ends at index 271, roughly 1001 Hz.
    for (std::size_t i = 0; i < curve.frequency.size(); ++i)
        if (std::abs(std::log(curve.frequency[i] / 1000.0)) < std::abs(std::log(curve.frequency[nearest1k] / 1000.0)))
            nearest1k = i;
    // The case is copied, not referenced, because the index found by the search is written into it
    // for 1000 Hz.
    for (auto c : cases) {
        if (c.hz == 1000)
            c.index = nearest1k;
        panel.setHoverFrequency(c.hz);
        ASSERT_EQ(panel.readout->shownRows().size(), 1);
        const auto& row = panel.readout->shownRows().front();
        // An exact comparison is right here: the read-out takes the value of one grid point and
        // does not interpolate between two.
        EXPECT_EQ(row.magnitudeDb, curve.magnitudeDb[c.index]) << c.hz;
        EXPECT_EQ(row.coherence, curve.coherence[c.index]) << c.hz;
        // The marker stays at the pointer's own frequency and does not jump to the grid point
        // whose values are shown.
        EXPECT_EQ(panel.magnitudeGraph->markerHz(), c.hz);
    }
    // Leaving the graph empties the values, keeps levels and delay.
    panel.setHoverFrequency(std::nan(""));
    const auto& row = panel.readout->shownRows().front();
    EXPECT_TRUE(std::isnan(row.magnitudeDb));
    EXPECT_GT(row.micLevelDb, -30);
    EXPECT_EQ(row.delayText, QStringLiteral("\u2014"));
}

// While a comparison draws the difference or the snapshot, the read-out gives
// the values of the drawn curves, each microphone its own.
TEST_F(TransferScreen, ReadOutReadsTheCurveThatIsDrawn)
{
    TraceLibrary library;
    TransferPanel panel(&library);
    panel.setChannels(referenceAndMics(2), 48000, 3, {});
    feedNoise(panel, 2);
    StoredTrace stored; // a stored curve drawn first must not be read for a microphone
    stored.name = QStringLiteral("Stored");
    stored.color = Qt::green;
    stored.binSpacingHz = 48000.0 / 16384;
    stored.h.assign(8193, {2.0, 0.0});
    stored.coherence.assign(8193, 1.0);
    ASSERT_TRUE(library.add(stored));
    ASSERT_EQ(panel.liveMagnitude.size(), 2);
    const auto& hz = panel.liveMagnitude.front().hz;
    Snapshot snap;
    snap.transferMagnitude = {flatTrace(QStringLiteral("Mic 1"), 3.0f, hz), flatTrace(QStringLiteral("Mic 2"), -9.0f, hz)};
    snap.transferPhase = {flatTrace(QStringLiteral("Mic 1"), 170.0f, hz), flatTrace(QStringLiteral("Mic 2"), -20.0f, hz)};
    snap.transferCoherence = {flatTrace(QStringLiteral("Mic 1"), 80.0f, hz), flatTrace(QStringLiteral("Mic 2"), 40.0f, hz)};

    panel.setHoverFrequency(1000);
    // Index of the curve point nearest 1000 Hz on a log scale. It is used for the panel's results
    // and for the drawn traces alike, which works because they share one frequency grid.
    const std::size_t k = [&] {
        std::size_t best = 0;
        for (std::size_t i = 0; i < hz.size(); ++i)
            if (std::abs(std::log(hz[i] / 1000.0)) < std::abs(std::log(hz[best] / 1000.0)))
                best = i;
        return best;
    }();
    // The values the read-out should give for the snapshot, one per microphone. They differ so
    // that a mix-up of the two shows. Traces carry coherence in percent and the read-out a
    // fraction, so 80 and 40 become 0.8 and 0.4.
    const double snapMagnitude[] = {3.0, -9.0};
    const double snapPhase[] = {170.0, -20.0};
    const double snapCoherence[] = {0.8, 0.4};
    const struct {
        CompareMode mode;
        bool showB;
        const char* what; // "live", "difference", "snapshot"
    } cases[] = {
        {CompareMode::Overlay, false, "live"},
        {CompareMode::Difference, false, "difference"},
        {CompareMode::AB, false, "live"},
        {CompareMode::AB, true, "snapshot"},
    };
    for (const auto& c : cases) {
        // The pointer frequency was set once, before the loop. Changing the comparison must
        // refresh the rows by itself, without another mouse move.
        panel.setSnapshotCompare(&snap, c.mode, c.showB);
        const auto& rows = panel.readout->shownRows();
        ASSERT_EQ(rows.size(), 2) << c.what;
        for (int m = 0; m < 2; ++m) {
            const double liveDb = panel.curves[m].magnitudeDb[k];
            const double livePhase = panel.curves[m].phaseDeg[k];
            const double liveCoherence = panel.curves[m].coherence[k];
            const std::string what = std::string(c.what) + " mic " + std::to_string(m + 1);
            if (std::string(c.what) == "live") {
                EXPECT_EQ(rows[m].magnitudeDb, liveDb) << what;
                EXPECT_EQ(rows[m].coherence, liveCoherence) << what;
            } else if (std::string(c.what) == "difference") {
                // With live curves near 0 dB and 0 degrees, Mic 1 reads about -3 dB and -170
                // degrees, and Mic 2 about +9 dB and +20 degrees. The tolerance allows for the
                // float values held in the traces.
                EXPECT_NEAR(rows[m].magnitudeDb, liveDb - snapMagnitude[m], 1e-3) << what;
                EXPECT_NEAR(rows[m].phaseDeg, zv::app::wrapDegrees(float(livePhase - snapPhase[m])), 1e-2) << what;
                EXPECT_NEAR(rows[m].coherence, liveCoherence, 1e-6) << what; // coherence is overlaid, not subtracted
            } else {
                EXPECT_NEAR(rows[m].magnitudeDb, snapMagnitude[m], 1e-6) << what;
                EXPECT_NEAR(rows[m].phaseDeg, snapPhase[m], 1e-6) << what;
                EXPECT_NEAR(rows[m].coherence, snapCoherence[m], 1e-6) << what;
            }
            // What the graph draws under the pointer is what the read-out says.
            const SpectrumView::Trace* drawn = nullptr;
            // Skipping secondary traces leaves out the stored curve and an overlaid snapshot. What
            // remains under the microphone's name is the live curve, the difference or the
            // snapshot, depending on the mode.
            for (const auto& t : panel.magnitudeGraph->traces())
                if (!t.secondary && t.name == QStringLiteral("Mic %1").arg(m + 1))
                    drawn = &t;
            ASSERT_NE(drawn, nullptr) << what;
            EXPECT_NEAR(rows[m].magnitudeDb, drawn->db[k], 1e-4) << what;
        }
    }
    // Ending the comparison must bring back the live value at the same pointer position.
    panel.setSnapshotCompare(nullptr, CompareMode::Overlay, false);
    EXPECT_EQ(panel.readout->shownRows()[0].magnitudeDb, panel.curves[0].magnitudeDb[k]);
}

// The coherence scale on the magnitude's right must not move its grid off the
// frequency axis drawn under the lowest graph: one frequency, one x.
TEST_F(TransferScreen, StackedGraphsShareOneFrequencyMapping)
{
    TransferPanel panel(nullptr);
    panel.setChannels(referenceAndMics(1), 48000, 2, {});
    // The check needs real geometry, so this panel is given a size and shown. Its layout has to
    // settle through processEvents() before positions mean anything.
    panel.resize(1200, 900);
    panel.show();
    for (QPushButton* toggle : {panel.phaseToggle, panel.coherenceToggle, panel.rtaToggle})
        toggle->setChecked(true);
    feedNoise(panel, 1);
    QApplication::processEvents();
    // A picture of the stacked axes for looking at by eye. No check depends on it being written.
    panel.grab().save(QStringLiteral("/tmp/zv-transfer-axes.png"));
    // Runs with the coherence scale on the magnitude graph and without it, since the scale takes
    // room on the right and could shrink the plot area of that graph alone.
    for (const bool onMagnitude : {true, false}) {
        panel.coherenceOnMagnitudeToggle->setChecked(onMagnitude);
        panel.redraw();
        QApplication::processEvents();
        // Equal widths come first: the positions below can only agree if the widgets themselves
        // are equally wide.
        ASSERT_EQ(panel.magnitudeGraph->width(), panel.phaseGraph->width());
        for (const double hz : {31.5, 1000.0, 16000.0}) {
            // xOf() counts from the graph's own left edge, so the edge's position in the panel is
            // added before comparing. A graph starting at 10 that puts 1000 Hz at 400 has it at
            // 410 in the panel.
            const double magnitude = panel.magnitudeGraph->mapTo(&panel, QPoint(0, 0)).x() + panel.magnitudeGraph->xOf(hz);
            for (SpectrumView* g : {panel.phaseGraph, panel.coherenceGraph, panel.rtaGraph}) {
                ASSERT_TRUE(g->isVisible());
                const double x = g->mapTo(&panel, QPoint(0, 0)).x() + g->xOf(hz);
                EXPECT_NEAR(x, magnitude, 0.5) << hz << " Hz, coherence on magnitude " << onMagnitude;
            }
        }
    }
}

TEST_F(TransferScreen, SpectrumArrivesOnlyWhileItsGraphCanBeSeen)
{
    TransferPanel panel(nullptr);
    SpectrumView::Trace t = flatTrace(QStringLiteral("In 2"), -40, {100, 1000});
    panel.showRtaSpectrum({t}, -90, 10, QStringLiteral("dB SPL"));
    // A spectrum sent while the toggle is off must not reach the graph. What counts is the toggle
    // and not whether the window is on screen: the panel is not shown here, and the second call is
    // accepted once the toggle is on.
    EXPECT_TRUE(panel.rtaGraph->traces().isEmpty());
    panel.rtaToggle->setChecked(true);
    panel.showRtaSpectrum({t}, -90, 10, QStringLiteral("dB SPL"));
    EXPECT_EQ(panel.rtaGraph->traces().size(), 1);
    EXPECT_EQ(panel.rtaUnit, QStringLiteral("dB SPL"));
    EXPECT_EQ(panel.rtaGraph->bottomDb(), -90.0f);
}

TEST_F(TransferScreen, CaptureStoresShownMicrophonesAndReportsTheLibrarysReason)
{
    TraceLibrary library;
    TransferPanel panel(&library);
    // Attached before setChannels(), which is the call that announces whether capturing is
    // possible.
    QSignalSpy available(&panel, &TransferPanel::captureAvailable);
    panel.setChannels(referenceAndMics(2), 48000, 3, QStringLiteral("Card"));
    ASSERT_FALSE(available.isEmpty());
    EXPECT_TRUE(available.last().at(0).toBool());

    // Nothing measured yet: the information box.
    QString shown;
    // capture() opens a modal box and does not return until it is closed. The timer is armed first
    // so that it fires inside the box's own event loop, reads the text and accepts the box.
    // Without it the test would wait for ever.
    QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->windowTitle() + QStringLiteral(" | ") + box->text();
            box->accept();
        }
    });
    panel.capture();
    EXPECT_EQ(shown, QStringLiteral("Capture | There is no result to capture yet. Start the measurement and the signal "
                                    "generator first."));

    feedNoise(panel, 2);
    panel.setInputVisible(2, false);
    // Stores the curves in the library and returns them as well. Both microphones have been
    // measured, but Mic 2 is hidden, so one trace is expected.
    const auto traces = panel.captureTraces(QStringLiteral("Run 3"));
    ASSERT_EQ(traces.size(), 1);
    EXPECT_TRUE(traces[0].name.startsWith(QStringLiteral("Run 3 Mic 1 ")));
    EXPECT_FALSE(traces[0].id.isEmpty());
    EXPECT_EQ(traces[0].device, QStringLiteral("Card"));
    EXPECT_EQ(traces[0].reference, QStringLiteral("Loop"));
    EXPECT_EQ(traces[0].fftSize, 16384);
    EXPECT_EQ(traces[0].h.size(), 8193u);

    // Read back from the data folder by a fresh library.
    TraceLibrary reread;
    reread.reload();
    ASSERT_EQ(reread.traces().size(), 1);
    EXPECT_EQ(reread.traces()[0].name, traces[0].name);
    EXPECT_NEAR(std::abs(reread.traces()[0].h[1000]), std::abs(traces[0].h[1000]), 1e-3);

    // A folder that cannot be written: the library's reason, not "no result".
    ASSERT_TRUE(zv::test::setFolderLocked(library.folder(), true));
    QString error;
    EXPECT_TRUE(panel.captureTraces({}, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    // Emptied so that the first box's text cannot pass for the second one's.
    shown.clear();
    QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    panel.capture();
    // capture() runs into the locked folder again and must pass on the same reason that
    // captureTraces() returned through its error argument.
    EXPECT_EQ(shown, QStringLiteral("The result could not be stored in the data folder: %1").arg(error));
    zv::test::setFolderLocked(library.folder(), false);
}

TEST_F(TransferScreen, WithoutALibraryNothingIsCaptured)
{
    TransferPanel panel(nullptr);
    QSignalSpy available(&panel, &TransferPanel::captureAvailable);
    panel.setChannels(referenceAndMics(1), 48000, 2, {});
    ASSERT_FALSE(available.isEmpty());
    EXPECT_FALSE(available.last().at(0).toBool());
    feedNoise(panel, 1);
    EXPECT_TRUE(panel.captureTraces({}).isEmpty());
    // No timer is waiting to close a box here, so a box would block the test. The result that
    // still exists afterwards shows that the absent library is what prevents the capture.
    panel.capture(); // no box, nothing stored
    EXPECT_TRUE(panel.hasResult());
    // Restarting discards the averaged result at once, and there is none again until more sound
    // arrives.
    panel.restartAverage();
    EXPECT_FALSE(panel.hasResult());
}

TEST_F(TransferScreen, JapaneseKeepsTheChoicesAndTouchesNoAnalyser)
{
    TransferPanel panel(nullptr);
    // All three choices are moved off their defaults, so a translation that refills the lists and
    // loses the selection cannot go unnoticed.
    panel.smoothingChoice->setCurrentIndex(4);
    panel.averagingChoice->setCurrentIndex(5);
    panel.rangeChoice->setCurrentIndex(0);
    panel.setChannels(referenceAndMics(1), 48000, 2, {});
    // Kept for its address alone. If the language change rebuilt the microphones, their engine
    // would be a new object and the average gathered so far would be lost.
    const auto* engine = panel.mics.front().engine.get();
    QSettings().setValue(QStringLiteral("transfer/smoothing"), 1); // a write would put 4 back

    zv::app::Language language;
    language.setLanguage(QStringLiteral("ja"));
    // Qt posts the language change to the widgets, so the texts are not replaced until the events
    // have been processed.
    QApplication::processEvents();
    EXPECT_NE(panel.averagingChoice->currentText(), QStringLiteral("Last 32 frame(s)"));
    EXPECT_EQ(panel.smoothingChoice->currentIndex(), 4);
    EXPECT_EQ(panel.averagingChoice->currentIndex(), 5);
    EXPECT_EQ(panel.rangeChoice->currentIndex(), 0);
    EXPECT_EQ(panel.mics.front().engine.get(), engine);
    EXPECT_EQ(QSettings().value(QStringLiteral("transfer/smoothing")).toInt(), 1);
    language.setLanguage(QStringLiteral("en"));
    QApplication::processEvents();
    EXPECT_EQ(panel.averagingChoice->currentText(), QStringLiteral("Last 32 frames"));
}

TEST_F(TransferScreen, HiddenMicrophonesKeepTheirRowAndColoursFollowTheCards)
{
    TraceLibrary library;
    TransferPanel panel(&library);
    panel.setChannels(referenceAndMics(2), 48000, 3, {});
    feedNoise(panel, 2);
    panel.setHoverFrequency(1000);
    // The argument is the channel number, not the position in the microphone list: channel 1 is
    // row 0 and mics[0], channel 2 is row 1 and mics[1].
    panel.setInputVisible(1, false);
    EXPECT_EQ(names(panel.magnitudeGraph->traces()), QStringList{QStringLiteral("Mic 2")});
    ASSERT_EQ(panel.readout->shownRows().size(), 2);
    EXPECT_TRUE(std::isnan(panel.readout->shownRows()[0].magnitudeDb)); // hidden: no values, row and levels stay
    EXPECT_GT(panel.readout->shownRows()[0].micLevelDb, -30);
    EXPECT_FALSE(std::isnan(panel.readout->shownRows()[1].magnitudeDb));
    EXPECT_TRUE(panel.captureTraces({}).size() == 1);
    EXPECT_EQ(panel.rawResults().size(), 2); // the comparison still gets both
    panel.setInputVisible(7, false);          // no such microphone: only a redraw

    auto changed = referenceAndMics(2);
    changed[2].chosenColor = QColor(0x12, 0x34, 0x56);
    // Passes the changed channel alone. The new colour has to reach the microphone, its drawn
    // curve and its row in the read-out, while the other microphone keeps its own.
    panel.updateChannelColors({changed[2]});
    EXPECT_EQ(panel.mics[1].color, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(panel.magnitudeGraph->traces().back().color, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(panel.readout->shownRows()[1].color, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(panel.mics[0].color, changed[1].color()); // untouched
    // A captured curve keeps the colour of its input.
    const auto captured = panel.captureTraces({});
    ASSERT_EQ(captured.size(), 1);
    EXPECT_EQ(captured[0].color, QColor(0x12, 0x34, 0x56));
}

TEST_F(TransferScreen, ImpulseShowsTheSpanAfterTheDelayWithATimeBeforeIt)
{
    // The sample counts follow from the times at 48 kHz. For 20 ms, 0.002 s before zero is 96
    // samples, and 0.02 s after it is 960 plus the sample at time 0, so 961. For 500 ms the range
    // asks for 24001 samples, but an 8192-point transform has only 8192 - 240 = 7952 left after
    // the 5 ms before zero.
    const struct {
        int fftIndex;
        int spanIndex;
        std::size_t before, after; // samples before and from time 0
        double pre, span;           // seconds of the graph's range
    } cases[] = {
        {0, 4, 240, 7952, 0.005, 0.5}, // 8192 points: the data ends before the 500 ms of the range
        {1, 0, 96, 961, 0.002, 0.02},
        {1, 1, 240, 2401, 0.005, 0.05},
    };
    for (const auto& c : cases) {
        TransferPanel panel(nullptr);
        // Both choices are set in every round because the panel of the round before has stored its
        // own.
        panel.fftSizeChoice->setCurrentIndex(c.fftIndex);
        panel.impulseSpanChoice->setCurrentIndex(c.spanIndex);
        panel.impulseToggle->setChecked(true);
        panel.setChannels(referenceAndMics(1), 48000, 2, {});
        feedNoise(panel, 1);
        ASSERT_EQ(panel.impulseCurves.size(), 1);
        const auto& curve = panel.impulseCurves.front();
        EXPECT_EQ(curve.samples.size(), c.before + c.after);
        // Time 0 is the sample at index c.before, so the first sample lies that many sample
        // periods earlier: 240 / 48000 gives -0.005 s.
        EXPECT_DOUBLE_EQ(curve.t0, -static_cast<double>(c.before) / 48000);
        EXPECT_DOUBLE_EQ(curve.dt, 1.0 / 48000);
        EXPECT_DOUBLE_EQ(panel.impulseGraph->tLow(), -c.pre);
        EXPECT_DOUBLE_EQ(panel.impulseGraph->tHigh(), c.span);
        // The same signal at both inputs: the peak, normalised to 1, at time 0.
        EXPECT_FLOAT_EQ(curve.samples[c.before], 1.0f);
    }
    // With the toggle off and the graph in place the impulse is not computed.
    QSettings().clear();
    TransferPanel off(nullptr);
    off.setChannels(referenceAndMics(1), 48000, 2, {});
    feedNoise(off, 1);
    EXPECT_TRUE(off.impulseCurves.isEmpty());
}

TEST_F(TransferScreen, ACaptureCarriesTheAudioLostSinceItsAverageBegan)
{
    TraceLibrary library;
    TransferPanel panel(&library);
    // Builds a running total. setAudioLoss() takes the loss counted since the run began, and the
    // panel works out a capture's share by subtracting the total that stood when its average
    // started.
    auto loss = [](double ms, std::uint64_t blocks, std::uint64_t driver) {
        zv::analysis::AudioLoss l;
        l.ms = ms;
        l.blocks = blocks;
        l.driverBlocks = driver;
        return l;
    };
    // Lost before the average began: not this result's.
    panel.setAudioLoss(loss(50, 5, 1));
    panel.setChannels(referenceAndMics(1), 48000, 2, QStringLiteral("Card"));
    feedNoise(panel, 1);
    panel.setAudioLoss(loss(150, 15, 3));
    auto traces = panel.captureTraces(QStringLiteral("Spanned"));
    ASSERT_EQ(traces.size(), 1);
    // The average began at a total of 50 ms, 5 and 1, and the capture sees 150 ms, 15 and 3. The
    // difference of 100 ms, 10 and 2 belongs to this result.
    EXPECT_EQ(traces[0].audioLost, loss(100, 10, 2));

    // A restarted average starts a new span: clean until audio is lost again.
    panel.restartAverage();
    feedNoise(panel, 1);
    traces = panel.captureTraces(QStringLiteral("Clean"));
    ASSERT_EQ(traces.size(), 1);
    EXPECT_FALSE(traces[0].audioLost.any());
    panel.setAudioLoss(loss(190.5, 19, 3));
    // The restart moved the starting point to 150 ms, 15 and 3, so 190.5 ms, 19 and 3 leave 40.5
    // ms, 4 and 0. If nothing was captured, value(0) yields a default trace and the comparison
    // fails instead of reading past the end.
    EXPECT_EQ(panel.captureTraces(QStringLiteral("Later")).value(0).audioLost, loss(40.5, 4, 0));

    // A new run counts from nothing again; its first loss is all new.
    panel.setAudioLoss({});
    panel.setChannels(referenceAndMics(1), 48000, 2, QStringLiteral("Card"));
    feedNoise(panel, 1);
    panel.setAudioLoss(loss(20, 2, 0));
    EXPECT_EQ(panel.captureTraces(QStringLiteral("Run 2")).value(0).audioLost, loss(20, 2, 0));

    // What the files say, read by a fresh library.
    TraceLibrary reread;
    reread.reload();
    QMap<QString, zv::analysis::AudioLoss> byPrefix;
    // Keyed by the first word of the name, since the library adds no order the test relies on.
    // "Run 2" is therefore found under "Run", and the prefixes above must differ in their first
    // word.
    for (const StoredTrace& t : reread.traces())
        byPrefix.insert(t.name.section(QLatin1Char(' '), 0, 0), t.audioLost);
    EXPECT_EQ(byPrefix.value(QStringLiteral("Spanned")), loss(100, 10, 2));
    EXPECT_FALSE(byPrefix.value(QStringLiteral("Clean")).any());
    EXPECT_EQ(byPrefix.value(QStringLiteral("Later")), loss(40.5, 4, 0));
    EXPECT_EQ(byPrefix.value(QStringLiteral("Run")), loss(20, 2, 0));
}
