// The analyser screen's widgets offscreen with isolated settings: defaults
// and fallbacks, the language, frequency labels and zoom buttons, and the
// display with a hand-made snapshot.
#include "app/graphs/graph_zoom.h"
#include "app/graphs/spectrogram_view.h"
#include "app/shell/theme.h"
#include "app/snapshots/snapshot.h"
#include "app/spectrum/rta_panel.h"
#include "rta_test_support.h"
#include "spectrum_test_support.h"
#include "support/signals.h"

#include <QDialog>
#include <QFrame>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

using zv::app::CompareMode;
using zv::app::RtaPanel;
using zv::app::Snapshot;
using zv::app::SpectrumView;
using namespace zv::test;

namespace {

// Drives the analyser panel as its window would: choices are set through its combos and buttons,
// channels and noise are fed in, and the resulting traces, ranges and labels are read back from
// the panel and its graph views. The panel takes its choices from QSettings, so the fixture
// empties them before and after each test and no test inherits another's. Tests of stored values
// write their keys before they build the panel, since the choices are read back straight after
// construction. The visibility flags and the spectrogram input are checked only after setChannels.
class RtaPanelTest : public ::testing::Test {
protected:
    void SetUp() override { QSettings().clear(); }
    void TearDown() override { QSettings().clear(); }
};

// Keeps the order of the list, so comparing the result checks the order of the curves as well as
// which ones are there.
QStringList namesOf(const QList<SpectrumView::Trace>& traces)
{
    QStringList names;
    for (const auto& t : traces)
        names << t.name;
    return names;
}

// Two mics and a reference with noise at different levels, FFT 4096 for speed.
void feedThree(RtaPanel& panel, double refOffset = std::nan(""))
{
    selectData(panel.fftSizeCombo, 4096);
    // A NaN offset leaves the mics in dBFS. A number such as 100.0 puts the level graph in SPL
    // mode; the reference takes no offset either way.
    panel.setChannels({mic(0, "A", refOffset), mic(1, "B", refOffset), reference(2, "R")}, 48000, 3);
    feedAll(panel, interleave({noise(9000, 1, 0.1f), noise(9000, 2, 0.05f), noise(9000, 3, 0.2f)}), 3);
}

} // namespace

// The settings are empty here, so each value comes from the panel itself and not from an earlier
// session.
TEST_F(RtaPanelTest, FirstStartDefaults)
{
    RtaPanel panel;
    EXPECT_EQ(panel.resolutionCombo->currentText(), QStringLiteral("1/3 octave"));
    EXPECT_EQ(panel.averagingCombo->currentText(), QStringLiteral("Medium (1 s)"));
    EXPECT_EQ(panel.fftSizeCombo->currentData().toInt(), 16384);
    EXPECT_EQ(panel.windowCombo->currentText(), QStringLiteral("Hann (general)"));
    EXPECT_EQ(panel.weightingCombo->currentText(), QStringLiteral("Z (none)"));
    EXPECT_EQ(panel.rangeCombo->currentText(), QStringLiteral("0 to -100 dB"));
    EXPECT_TRUE(panel.spectrogramButton->isChecked());
    EXPECT_FALSE(panel.referenceButton->isChecked());
    EXPECT_FALSE(panel.detailsButton->isChecked());
    // isHidden reads the box's own flag. isVisible would be false in any case, because the panel
    // has not been shown yet.
    EXPECT_TRUE(panel.detailsBox->isHidden());
    EXPECT_TRUE(panel.isAverageVisible());
    EXPECT_EQ(panel.averagingCombo->itemText(4), QStringLiteral("Last 8 frame(s)"));
    EXPECT_EQ(panel.resolutionCombo->itemText(6), QStringLiteral("FFT (finest)"));
    const auto graphs = panel.graphs();
    ASSERT_EQ(graphs.size(), 3);
    EXPECT_EQ(graphs[0].id, QStringLiteral("rta.level"));
    EXPECT_EQ(graphs[0].window, panel.levelWindow);
    EXPECT_EQ(graphs[1].id, QStringLiteral("rta.reference"));
    EXPECT_EQ(graphs[2].id, QStringLiteral("rta.spectrogram"));
    // The restart row only for the averages that need one.
    panel.setChannels({mic(0, "A")}, 48000, 1);
    // A child widget counts as visible only once its window is shown, so without this the restart
    // button would read false for every index.
    panel.show();
    // Item 4 is the first average over a number of frames and item 6 is "Until reset"; indexes 0
    // to 3 must hide the button.
    for (int i = 0; i < 7; ++i) {
        panel.averagingCombo->setCurrentIndex(i);
        EXPECT_EQ(panel.restartButton->isVisible(), i >= 4) << i;
    }
}

TEST_F(RtaPanelTest, StoredValuesAndFallbacks)
{
    struct Case {
        const char* key;
        QVariant stored;
        // Each row brings its own reader, because some keys are checked by the item's data, others
        // by its text, its index or a button's state.
        std::function<QVariant(RtaPanel&)> read;
        QVariant expected;
    };
    // Turns a pointer to one of the panel's combos into a reader of its current data. The pointer
    // is captured by value, as the reader outlives this call.
    const auto data = [](QComboBox* RtaPanel::*combo) {
        return [combo](RtaPanel& p) { return (p.*combo)->currentData(); };
    };
    // Values that are not on offer fall back in two ways. An average is an index and is clamped,
    // so 9 becomes the last item and -3 the first. The others go to a fixed entry, which need not
    // be the first-start default: size 12345 gives 4096, not 16384, and a bottom of -90 gives -60,
    // not -100.
    const Case cases[] = {
        {"fftSize", 12345, data(&RtaPanel::fftSizeCombo), 4096},
        {"fftSize", 65536, data(&RtaPanel::fftSizeCombo), 65536},
        {"average", 9, [](RtaPanel& p) { return QVariant(p.averagingCombo->currentText()); }, "Until reset"},
        {"average", -3, [](RtaPanel& p) { return QVariant(p.averagingCombo->currentIndex()); }, 0},
        {"resolution", 5, data(&RtaPanel::resolutionCombo), 1},
        {"resolution", 48, data(&RtaPanel::resolutionCombo), 48},
        {"window", 7, data(&RtaPanel::windowCombo), 0},
        {"weighting", 2, data(&RtaPanel::weightingCombo), 2},
        {"rangeBottom", -90, data(&RtaPanel::rangeCombo), -60},
        {"rangeBottom", -140, data(&RtaPanel::rangeCombo), -140},
        {"compareReference", true, [](RtaPanel& p) { return QVariant(p.referenceButton->isChecked()); }, true},
        {"showAverage", false, [](RtaPanel& p) { return QVariant(p.isAverageVisible()); }, false},
    };
    for (const Case& c : cases) {
        QSettings().clear();
        QSettings().setValue(QStringLiteral("rta/") + QString::fromLatin1(c.key), c.stored);
        RtaPanel panel;
        EXPECT_EQ(c.read(panel), c.expected) << c.key << " " << c.stored.toString().toStdString();
    }

    // A change saves the whole set; the show flags and the spectrogram input come with the channels.
    QSettings().clear();
    // The show keys count inputs from 1, so show/3 belongs to input 2. The spectrogram key below
    // counts from 0, so its 2 is that same input.
    QSettings().setValue(QStringLiteral("rta/show/3"), true);
    QSettings().setValue(QStringLiteral("rta/spectrogramInput"), 2);
    RtaPanel panel;
    panel.setChannels({mic(0, "A"), reference(2, "R")}, 48000, 3);
    EXPECT_TRUE(panel.isInputVisible(2));
    EXPECT_TRUE(panel.isInputVisible(0));
    // Input 5 is not among the channels, and an unknown input reads as not visible.
    EXPECT_FALSE(panel.isInputVisible(5));
    // The position is an index into the channel list, not an input number: input 2 is the second
    // entry, so 1.
    EXPECT_EQ(panel.spectrogramPosition, 1);
    // One changed combo is enough to write the other keys as well, so the untouched FFT size and
    // average are expected in the settings below.
    selectData(panel.windowCombo, 2);
    QSettings s;
    EXPECT_EQ(s.value("rta/window").toInt(), 2);
    EXPECT_EQ(s.value("rta/fftSize").toInt(), 16384);
    EXPECT_EQ(s.value("rta/average").toInt(), 2);
    EXPECT_EQ(s.value("rta/spectrogramInput").toInt(), 2);
    EXPECT_EQ(s.value("rta/show/1").toBool(), true);
    EXPECT_EQ(s.value("rta/show/3").toBool(), true);
    // Without a stored input the first mic is the spectrogram's.
    QSettings().remove(QStringLiteral("rta/spectrogramInput"));
    // The reference comes first in this list, so a panel that simply took the first channel would
    // give 0 instead of 1.
    panel.setChannels({reference(2, "R"), mic(4, "M")}, 48000, 5);
    EXPECT_EQ(panel.spectrogramPosition, 1);
}

TEST_F(RtaPanelTest, LanguageChangeKeepsChoicesAndAverages)
{
    RtaPanel panel;
    // The choices are moved away from their defaults, so a combo that lost its selection while its
    // texts were replaced would show up below.
    selectData(panel.resolutionCombo, 12);
    panel.averagingCombo->setCurrentIndex(6);
    selectData(panel.weightingCombo, 1);
    selectData(panel.rangeCombo, -120);
    selectData(panel.fftSizeCombo, 4096);
    panel.setChannels({mic(0, "A")}, 48000, 1);
    // 30000 samples hold only 7 separate blocks of 4096, so the count of more than 10 asserted
    // below needs overlapping frames.
    feedAll(panel, noise(30000, 4, 0.1f), 1);
    // The lock is a temporary that ends with this statement, so it is not held while the events
    // below are processed.
    const std::size_t frames = panel.model.lock()->spectrum.analyzers[0].averager.frames;
    ASSERT_GT(frames, 10u);
    const QString english = panel.windowCombo->currentText();
    {
        // The block ends the life of the Language object before the last checks, so the English
        // texts must also outlast it.
        zv::app::Language language;
        language.setLanguage(QStringLiteral("ja"));
        // Qt posts the language change to the windows, so the new texts can be expected only after
        // the events have run.
        QCoreApplication::processEvents();
        EXPECT_NE(panel.windowCombo->currentText(), english);
        EXPECT_NE(panel.averagingCombo->currentText(), QStringLiteral("Until reset"));
        language.setLanguage(QStringLiteral("en"));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(panel.resolutionCombo->currentData().toInt(), 12);
    EXPECT_EQ(panel.averagingCombo->currentIndex(), 6);
    EXPECT_EQ(panel.weightingCombo->currentData().toInt(), 1);
    EXPECT_EQ(panel.rangeCombo->currentData().toInt(), -120);
    EXPECT_EQ(panel.fftSizeCombo->currentData().toInt(), 4096);
    // Refilling a combo can emit index changes. Had one been taken for a new choice, the averages
    // would have started again and this count would differ.
    EXPECT_EQ(panel.model.lock()->spectrum.analyzers[0].averager.frames, frames) << "no average restarted";
    EXPECT_EQ(panel.windowCombo->currentText(), english);
}

// Of the level and reference graphs, the lower one shown carries the frequency labels, and a
// detached level graph needs its own. The zoom buttons follow another rule: they sit on the
// reference graph whenever it is shown, whatever the order.
TEST_F(RtaPanelTest, FrequencyLabelsAndZoomButtons)
{
    struct Case {
        const char* what;
        QStringList order;
        bool reference;
        bool detachLevel;
        bool referenceLabels, levelLabels;
        bool referenceZoom; // the zoom buttons on the reference graph (else on the level graph)
    };
    const QStringList levelFirst = {"rta.level", "rta.reference", "rta.spectrogram"};
    const Case cases[] = {
        {"default, reference off", {}, false, false, false, true, false},
        {"default, reference on", {}, true, false, false, true, true},
        {"level above, reference on", levelFirst, true, false, true, false, true},
        {"level above, reference off", levelFirst, false, false, false, true, false},
        {"level detached", {}, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        QSettings().clear();
        // An empty order leaves the key unset, which gives the default with the reference graph
        // above the level graph.
        if (!c.order.isEmpty())
            QSettings().setValue(QStringLiteral("rta/graphs/order"), c.order);
        RtaPanel panel;
        panel.resize(900, 800);
        panel.show();
        panel.referenceButton->setChecked(c.reference);
        if (c.detachLevel)
            panel.levelWindow->detach();
        QCoreApplication::processEvents();
        EXPECT_EQ(panel.referenceView->frequencyLabelsVisible(), c.referenceLabels) << c.what;
        EXPECT_EQ(panel.levelView->frequencyLabelsVisible(), c.levelLabels) << c.what;
        // isHidden tells whether the bar itself was hidden, regardless of whether the graph around
        // it is on screen.
        EXPECT_EQ(!panel.referenceView->zoom()->buttonBar()->isHidden(), c.referenceZoom) << c.what;
        EXPECT_EQ(!panel.levelView->zoom()->buttonBar()->isHidden(), !c.referenceZoom) << c.what;
        EXPECT_EQ(panel.referenceView->isVisible(), c.reference) << c.what;
        if (c.detachLevel)
            panel.levelWindow->putBack();
    }
}

// With the comparison on, the reference has a graph of its own, even when its input is not ticked
// as visible. With it off, the reference joins the level graph only if it is visible and the
// levels are in dBFS; in SPL mode it is left out.
TEST_F(RtaPanelTest, ReferenceGraphRules)
{
    struct Case {
        const char* what;
        bool compare;
        bool referenceShown;
        double offset;
        QStringList level, reference;
    };
    const Case cases[] = {
        {"compare on", true, false, std::nan(""), {"A", "B", "Mic average"}, {"R"}},
        {"off, reference hidden", false, false, std::nan(""), {"A", "B", "Mic average"}, {}},
        {"off, reference shown", false, true, std::nan(""), {"A", "B", "R", "Mic average"}, {}},
        {"SPL mode, reference shown", false, true, 100.0, {"A", "B", "Mic average"}, {}},
        {"SPL mode, compare on", true, false, 100.0, {"A", "B", "Mic average"}, {"R"}},
    };
    for (const Case& c : cases) {
        QSettings().clear();
        RtaPanel panel;
        panel.referenceButton->setChecked(c.compare);
        feedThree(panel, c.offset);
        // Comes after the audio on purpose: the traces must follow the changed visibility without
        // another feed.
        panel.setInputVisible(2, c.referenceShown);
        EXPECT_EQ(namesOf(panel.shownTraces), c.level) << c.what;
        EXPECT_EQ(namesOf(panel.shownReference), c.reference) << c.what;
        EXPECT_EQ(namesOf(panel.levelView->traces()), c.level) << c.what;
        EXPECT_EQ(namesOf(panel.referenceView->traces()), c.reference) << c.what;
        // The reference graph is always in dBFS.
        EXPECT_FLOAT_EQ(panel.referenceView->topDb(), 0.0f) << c.what;
        EXPECT_FLOAT_EQ(panel.levelView->topDb(), std::isnan(c.offset) ? 0.0f : 130.0f) << c.what;
    }
    // One mic and a reference with the comparison on: no average.
    RtaPanel panel;
    panel.referenceButton->setChecked(true);
    selectData(panel.fftSizeCombo, 4096);
    panel.setChannels({mic(0, "A"), reference(1, "R")}, 48000, 2);
    feedAll(panel, interleave({noise(9000, 1, 0.1f), noise(9000, 2, 0.1f)}), 2);
    EXPECT_EQ(namesOf(panel.levelView->traces()), QStringList{"A"});
    EXPECT_EQ(namesOf(panel.referenceView->traces()), QStringList{"R"});
}

// Runs the comparison modes one after another on a single panel and checks that only the level
// graph changes, while the live curves stay as they were.
TEST_F(RtaPanelTest, SnapshotComparisonModes)
{
    RtaPanel panel;
    QSignalSpy spy(&panel, &RtaPanel::spectrumUpdated);
    feedThree(panel);
    // A copy, taken before any comparison, to serve as the yardstick for every step.
    const QList<SpectrumView::Trace> live = panel.shownTraces;
    ASSERT_EQ(namesOf(live), (QStringList{"A", "B", "Mic average"}));

    // A hand-made snapshot: A 3 dB lower at every band, a curve of another name, no B.
    Snapshot snap;
    snap.name = QStringLiteral("Before EQ");
    SpectrumView::Trace a = live[0];
    for (float& v : a.db)
        v -= 3.0f;
    SpectrumView::Trace other = live[2];
    other.name = QStringLiteral("Old average");
    snap.spectrumTraces = {a, other};

    struct Step {
        CompareMode mode;
        bool showB;
        QStringList names;
        bool zoomReset; // entering or leaving Difference resets the zoom
        float bottom, top;
    };
    // The order of the steps matters, as each starts from the mode the one before left. The fourth
    // enters Difference and the fifth leaves it, so these two reset the zoom; the second and third
    // only swap sides within AB and must keep it. Difference also drops the average and moves the
    // range to -30 to 30.
    const Step steps[] = {
        {CompareMode::Overlay, false, {"A (snapshot)", "Old average (snapshot)", "A", "B", "Mic average"}, false, -100, 0},
        {CompareMode::AB, true, {"A", "Old average"}, false, -100, 0},
        {CompareMode::AB, false, {"A", "B", "Mic average"}, false, -100, 0},
        {CompareMode::Difference, false, {"A", "B"}, true, -30, 30},
        {CompareMode::Overlay, false, {"A (snapshot)", "Old average (snapshot)", "A", "B", "Mic average"}, true, -100, 0},
    };
    for (const Step& s : steps) {
        // Zooms in again before each step; otherwise a step after a reset could not show whether
        // it kept the zoom.
        panel.levelView->zoom()->setXView(100, 1000);
        ASSERT_TRUE(panel.levelView->zoom()->isZoomed());
        // Drops the signals of earlier feeds and steps, so the count of 1 below belongs to this
        // call alone.
        spy.clear();
        panel.setSnapshotCompare(&snap, s.mode, s.showB);
        const auto shown = panel.levelView->traces();
        EXPECT_EQ(namesOf(shown), s.names) << int(s.mode);
        EXPECT_EQ(!panel.levelView->zoom()->isZoomed(), s.zoomReset) << int(s.mode);
        EXPECT_FLOAT_EQ(panel.levelView->bottomDb(), s.bottom) << int(s.mode);
        EXPECT_FLOAT_EQ(panel.levelView->topDb(), s.top) << int(s.mode);
        // The transfer screen always gets the live curves.
        ASSERT_EQ(spy.count(), 1);
        const auto sent = spy.at(0).at(0).value<QList<SpectrumView::Trace>>();
        EXPECT_EQ(namesOf(sent), namesOf(live)) << int(s.mode);
        // The bottom sent along stays at -100 even in Difference, where the level graph itself
        // ends at -30.
        EXPECT_FLOAT_EQ(spy.at(0).at(1).toFloat(), -100.0f);
        EXPECT_EQ(namesOf(panel.shownTraces), namesOf(live)) << "snapshots take the live curves";
        if (s.mode == CompareMode::Difference) {
            // A by name: live minus snapshot is 3 dB; B at position 1 against the other curve.
            for (float d : shown[0].db)
                EXPECT_NEAR(d, 3.0f, 1e-3);
            EXPECT_FALSE(shown[0].bands);
            EXPECT_FALSE(shown[0].fill);
        }
    }
    // The comparison ends: ranges and titles back.
    panel.setSnapshotCompare(&snap, CompareMode::Difference, false);
    panel.setSnapshotCompare(nullptr, CompareMode::Overlay, false);
    EXPECT_EQ(namesOf(panel.levelView->traces()), namesOf(live));
    EXPECT_FLOAT_EQ(panel.levelView->bottomDb(), -100.0f);
    EXPECT_FLOAT_EQ(panel.referenceView->bottomDb(), -100.0f);
}

TEST_F(RtaPanelTest, ColoursShowWithTheNextRedraw)
{
    RtaPanel panel;
    feedThree(panel);
    const QColor before = panel.levelView->traces()[0].color;
    // With no chosen colour, a trace takes the series colour of its position.
    EXPECT_EQ(before, zv::app::theme::seriesColor(0));
    auto changed = QList<zv::app::ChannelInfo>{mic(0, "A"), mic(1, "B")};
    changed[0].chosenColor = QColor(QStringLiteral("#123456"));
    changed[1].chosenColor = QColor(QStringLiteral("#654321"));
    changed.append(mic(0, "A again"));
    changed.last().chosenColor = QColor(QStringLiteral("#abcdef")); // the last entry of an input wins
    panel.updateChannelColors(changed);
    EXPECT_EQ(panel.levelView->traces()[0].color, before) << "no redraw of its own";
    feedAll(panel, interleave({noise(3000, 1, 0.1f), noise(3000, 2, 0.1f), noise(3000, 3, 0.1f)}), 3);
    // The entry that wins stands third in the list but names input 0, so colours are matched by
    // input number and not by place in the list.
    EXPECT_EQ(panel.levelView->traces()[0].color, QColor(QStringLiteral("#abcdef")));
    EXPECT_EQ(panel.levelView->traces()[1].color, QColor(QStringLiteral("#654321")));
}

TEST_F(RtaPanelTest, OrderDialogFromTheMainWindow)
{
    RtaPanel panel;
    panel.show();
    QString title;
    // Must be set up before editGraphOrder, which does not return until its dialog is closed.
    // Rejecting the dialog ends that call, and the title is kept for the check afterwards.
    onNextModal([&](QWidget* w) {
        title = w->windowTitle();
        static_cast<QDialog*>(w)->reject();
    });
    panel.editGraphOrder(&panel);
    EXPECT_EQ(title, QStringLiteral("Order of the graphs"));
}
