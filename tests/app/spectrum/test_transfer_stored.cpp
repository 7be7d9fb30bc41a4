// The transfer screen's curves of stored traces, smoothed side by side on a
// worker pool when many arrive at once (a session opened): each the same as
// the trace smoothed alone, in the library's order, with its own name and colour.
#include "analysis/bands.h"
#include "analysis/transfer.h"
#include "analysis/worker_pool.h"
#include "app/spectrum/trace_library.h"
#include "app/spectrum/transfer_panel.h"
#include "trace_fixtures.h"
#include "transfer_fixtures.h"

#include <QComboBox>
#include <QColor>
#include <QDir>
#include <QSettings>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using zv::app::SpectrumView;
using zv::app::StoredTrace;
using zv::app::TraceLibrary;
using zv::app::TransferPanel;
using namespace zv::test;

namespace {

// Compares stored curves that reach the graphs by a shorter way (smoothed on a pool, kept from an
// earlier redraw, or prepared before the start) with curves worked out plainly, either by calling
// the smoother directly or by a second panel. The shared path is that mixedTraces fills a
// TraceLibrary through takeOver, a TransferPanel on that library draws after setChannels, and
// storedOf picks the stored curves out of a graph's list. Two panels under comparison share one
// library, so a change made there counts for both. The fixture empties the settings and the trace
// folder, so that what an earlier run left cannot alter the result.
class TransferStoredCurves : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings().clear();
        // The temporary library serves just to ask for the folder; the folder goes before a test
        // builds the library it works with.
        QDir(TraceLibrary().folder()).removeRecursively();
    }
    void TearDown() override { QDir(TraceLibrary().folder()).removeRecursively(); }
};

// Live and stored curves share one list per graph, told apart by the secondary flag; the filter
// keeps their order, which the tests then compare by index.
QList<SpectrumView::Trace> storedOf(const QList<SpectrumView::Trace>& traces)
{
    QList<SpectrumView::Trace> out;
    for (const SpectrumView::Trace& t : traces)
        if (t.secondary)
            out << t;
    return out;
}

// Traces of several FFT sizes and bin spacings, some not drawn (hidden, or a
// coherence shorter than H), measured one after another.
QList<StoredTrace> mixedTraces()
{
    // Eight cases, of which s3 is hidden and s5 has a short coherence, so six are drawn: s0, s1,
    // s2, s4, s6 and s7. The counts and positions expected further down rest on this table.
    const struct {
        size_t bins;
        double binHz;
        bool visible;
        bool shortCoherence;
    } cases[] = {
        {8193, 48000.0 / 16384, true, false}, {32769, 48000.0 / 65536, true, false},
        {513, 48000.0 / 1024, true, false},   {8193, 44100.0 / 16384, false, false},
        {4097, 96000.0 / 8192, true, false},  {8193, 48000.0 / 16384, true, true},
        {16385, 48000.0 / 32768, true, false}, {2049, 48000.0 / 4096, true, false},
    };
    QList<StoredTrace> out;
    int i = 0;
    for (const auto& c : cases) {
        // Another seed for each trace, 11 to 18, so that a curve put in a neighbour's place shows
        // up even where size and spacing agree, as with s0 and s5.
        StoredTrace t = makeTrace(c.bins, c.binHz, unsigned(11 + i));
        t.id = QStringLiteral("s%1").arg(i);
        t.name = QStringLiteral("Stored %1").arg(i);
        // Hues run from 0 to 280 in steps of 40, so no two traces share a colour and a swapped one
        // is caught.
        t.color = QColor::fromHsv(i * 40, 200, 230);
        t.measured = t.measured.addSecs(i);
        t.visible = c.visible;
        // Half of 8193 bins leaves 4096 coherence values, fewer than H has, which keeps s5 off the
        // graphs although it is marked visible.
        if (c.shortCoherence)
            t.coherence.resize(c.bins / 2);
        out << t;
        ++i;
    }
    return out;
}

} // namespace

TEST_F(TransferStoredCurves, CurvesSmoothedOnThePoolEqualEachTraceSmoothedAlone)
{
    TraceLibrary library;
    library.takeOver(mixedTraces());
    // Library and pool are declared before the panel that holds their addresses, so they are
    // destroyed after it.
    zv::analysis::WorkerPool pool(3);
    TransferPanel panel(&library);
    panel.setWorkerPool(&pool);
    panel.setChannels(referenceAndMics(1), 48000, 3, {});
    // Indexed by the position in the smoothing choice, so it must keep the order of that list:
    // choices 2, 4 and 0 below mean 12, 48 and 3 bands.
    constexpr int kBands[] = {3, 6, 12, 24, 48};
    for (int choice : {2, 4, 0}) {
        SCOPED_TRACE(choice);
        panel.smoothingChoice->setCurrentIndex(choice);
        panel.redraw();
        const auto magnitude = storedOf(panel.magnitudeGraph->traces());
        const auto phase = storedOf(panel.phaseGraph->traces());
        const auto coherence = storedOf(panel.coherenceGraph->traces());
        // k counts drawn curves while the loop walks the whole library. It moves on only for a
        // trace that passes the same two conditions as drawing, so s4 is compared with curve 3.
        int k = 0;
        for (const StoredTrace& t : library.traces()) {
            if (!t.visible || t.coherence.size() < t.h.size())
                continue;
            SCOPED_TRACE(t.id.toStdString());
            ASSERT_LT(k, magnitude.size());
            zv::analysis::BandSmoother s;
            // Uses the panel's own frequency grid, so both curves have the same points and can be
            // compared exactly, without a tolerance.
            s.configure(t.h.size(), t.binSpacingHz, panel.frequencyGrid, kBands[choice]);
            zv::analysis::TransferCurve curve;
            zv::analysis::smoothTransferCurve(t.h, t.coherence, s, curve);
            // The coherence graph is in percent while the curve and the magnitude's weight keep
            // the plain fraction: 0.5 is drawn as 50 but weighs 0.5.
            std::vector<float> percent(curve.coherence.size());
            for (size_t i = 0; i < percent.size(); ++i)
                percent[i] = curve.coherence[i] * 100.0f;
            EXPECT_EQ(magnitude[k].name, t.name);
            EXPECT_EQ(magnitude[k].color, t.color);
            EXPECT_EQ(coherence[k].color, t.color);
            EXPECT_EQ(magnitude[k].hz, curve.frequency);
            EXPECT_EQ(magnitude[k].db, curve.magnitudeDb);
            EXPECT_EQ(magnitude[k].weight, curve.coherence);
            EXPECT_EQ(phase[k].db, curve.phaseDeg);
            EXPECT_EQ(coherence[k].db, percent);
            ++k;
        }
        // Fixes the count as a number too: were the loop to skip every trace, the comparisons
        // above would pass without testing anything.
        EXPECT_EQ(k, 6);
        EXPECT_EQ(magnitude.size(), k);
        EXPECT_EQ(phase.size(), k);
        EXPECT_EQ(coherence.size(), k);
    }
}

// One trace's data changed: its curve is made again, the others kept, and the
// curves still go in the library's order beside the kept ones.
TEST_F(TransferStoredCurves, AChangedTraceAmongKeptOnesGetsItsNewCurveInItsPlace)
{
    TraceLibrary library;
    library.takeOver(mixedTraces());
    zv::analysis::WorkerPool pool(3);
    TransferPanel withPool(&library);
    withPool.setWorkerPool(&pool);
    withPool.setChannels(referenceAndMics(1), 48000, 3, {});
    const auto before = storedOf(withPool.magnitudeGraph->traces());
    ASSERT_EQ(before.size(), 6);

    // A copy that keeps the id s4, so adopting it replaces that trace instead of adding one.
    // Doubling H lifts the magnitude by about 6 dB and leaves the phase alone, which is why the
    // magnitude graph is the one compared.
    StoredTrace changed = library.traces()[4];
    for (auto& v : changed.h)
        v *= 2.0;
    library.adopt({changed});
    // Showing s3 as well moves the later curves one place on, so a kept curve reused by its old
    // position would land under the wrong name.
    library.setVisible(QStringLiteral("s3"), true);
    withPool.redraw();
    const auto after = storedOf(withPool.magnitudeGraph->traces());
    // Alone without a pool, from nothing: the reference.
    TransferPanel alone(&library);
    alone.setChannels(referenceAndMics(1), 48000, 3, {});
    const auto reference = storedOf(alone.magnitudeGraph->traces());
    ASSERT_EQ(after.size(), reference.size());
    for (int k = 0; k < after.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(after[k].name, reference[k].name);
        EXPECT_EQ(after[k].db, reference[k].db);
    }
    // s4 is the fourth drawn trace before s3 is shown, the fifth after.
    ASSERT_EQ(after.size(), 7);
    ASSERT_EQ(after[4].name, QStringLiteral("Stored 4"));
    ASSERT_EQ(before[3].name, QStringLiteral("Stored 4"));
    // The changed trace must differ from its old curve, or the match with the reference could come
    // from a change that had no effect. The two lines below check kept curves: s0 stays at 0, and
    // s6 moves from 4 to 5.
    EXPECT_NE(after[4].db, before[3].db);
    EXPECT_EQ(after[0].db, before[0].db);
    EXPECT_EQ(after[5].db, before[4].db);
}

// The stored curves made ahead of a start (a rebuilt window makes them in a
// turn of their own) are those the start would have made itself, whatever
// happened in between; and making them ahead changes nothing shown.
TEST_F(TransferStoredCurves, CurvesMadeAheadOfTheStartEqualThoseTheStartMakes)
{
    struct Case {
        const char* what;
        double aheadRate;
        double startRate;
        // Runs after the curves are made ahead and before the start; it gets the library and the
        // panel, as either can make the prepared curves out of date.
        std::function<void(TraceLibrary&, TransferPanel&)> between;
    };
    const Case cases[] = {
        {"the start's rate", 48000, 48000, [](TraceLibrary&, TransferPanel&) {}},
        {"another rate than the start's", 96000, 48000, [](TraceLibrary&, TransferPanel&) {}},
        {"a higher rate at the start", 48000, 96000, [](TraceLibrary&, TransferPanel&) {}},
        {"a trace changed, one renamed and one shown between", 48000, 48000,
         [](TraceLibrary& library, TransferPanel&) {
             StoredTrace changed = library.traces()[4];
             for (auto& v : changed.h)
                 v *= 2.0;
             library.adopt({changed});
             library.rename(QStringLiteral("s1"), QStringLiteral("Renamed"));
             library.setColor(QStringLiteral("s2"), QColor("#123456"));
             library.setVisible(QStringLiteral("s3"), true);
         }},
        {"the smoothing changed between", 48000, 48000,
         [](TraceLibrary&, TransferPanel& panel) { panel.smoothingChoice->setCurrentIndex(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework calls this once per test, not per case, so it is called again here to keep
        // one case's settings and traces out of the next.
        SetUp();
        TraceLibrary library;
        library.takeOver(mixedTraces());
        zv::analysis::WorkerPool pool(3);
        TransferPanel ahead(&library);
        ahead.setWorkerPool(&pool);
        // Taken before setChannels, so it holds what the panel shows before the start; preparing
        // curves must leave that as it is.
        const auto shownBefore = ahead.magnitudeGraph->traces();
        ahead.prepareStoredCurves(c.aheadRate);
        const auto shownAfter = ahead.magnitudeGraph->traces();
        ASSERT_EQ(shownAfter.size(), shownBefore.size()) << "nothing shown changes";
        for (int i = 0; i < shownAfter.size(); ++i)
            EXPECT_EQ(shownAfter[i].db, shownBefore[i].db);
        c.between(library, ahead);
        ahead.setChannels(referenceAndMics(1), c.startRate, 3, {});

        // Built after the change in between and given neither a pool nor prepared curves, so it
        // makes everything at the start itself.
        TransferPanel plain(&library);
        // One case changes the smoothing on the first panel alone; without copying the choice the
        // two would be smoothed differently.
        plain.smoothingChoice->setCurrentIndex(ahead.smoothingChoice->currentIndex());
        plain.setChannels(referenceAndMics(1), c.startRate, 3, {});
        // The grid must be the one for the start's rate: with 96000 ahead and 48000 at the start,
        // it has to match a panel that was only given 48000.
        EXPECT_EQ(ahead.frequencyGrid, plain.frequencyGrid);
        for (auto graphs : {std::pair{ahead.magnitudeGraph, plain.magnitudeGraph},
                            std::pair{ahead.phaseGraph, plain.phaseGraph},
                            std::pair{ahead.coherenceGraph, plain.coherenceGraph}}) {
            const auto got = storedOf(graphs.first->traces());
            const auto want = storedOf(graphs.second->traces());
            ASSERT_EQ(got.size(), want.size());
            // Six curves are drawn, or seven in the case that shows s3, hence a lower bound; it
            // also keeps two empty lists from passing as equal.
            ASSERT_GE(got.size(), 6);
            for (int k = 0; k < got.size(); ++k) {
                SCOPED_TRACE(k);
                EXPECT_EQ(got[k].name, want[k].name);
                EXPECT_EQ(got[k].color, want[k].color);
                EXPECT_EQ(got[k].hz, want[k].hz);
                EXPECT_EQ(got[k].db, want[k].db);
                EXPECT_EQ(got[k].weight, want[k].weight);
            }
        }
    }
}

// With live curves on the graphs, a redraw hands over the live curves behind
// the stored ones the graphs have: the stored curves are not copied again
// (hundreds, at every tick), the lists stay stored curves first, then the
// live ones, and a change of the library goes over whole.
TEST_F(TransferStoredCurves, RedrawsWithLiveCurvesKeepTheStoredCurvesTheGraphsHave)
{
    TraceLibrary library;
    library.takeOver(mixedTraces());
    TransferPanel panel(&library);
    panel.setChannels(referenceAndMics(1), 48000, 3, {});
    TransferPanel alone(&library);
    alone.setChannels(referenceAndMics(1), 48000, 3, {});
    // One second of noise at 48000, read round and round by the modulo in feed.
    const std::vector<double> noise = gaussian(48000, 7, 0.2);
    std::vector<float> block(3 * 4096);
    std::size_t at = 0;
    // Fills interleaved frames of three channels: the reference, then the same noise at a half and
    // at a quarter. The caller moves the start on by 4096 each time, so the noise runs on from
    // block to block.
    auto feed = [&](TransferPanel& p, std::size_t start) {
        for (std::size_t i = 0; i < 4096; ++i) {
            const float v = float(noise[(start + i) % noise.size()]);
            block[3 * i] = v;
            block[3 * i + 1] = 0.5f * v;
            block[3 * i + 2] = 0.25f * v;
        }
        p.feed(block.data(), 4096);
    };
    auto live = [](const QList<SpectrumView::Trace>& all) {
        int n = 0;
        for (const SpectrumView::Trace& t : all)
            n += t.secondary ? 0 : 1;
        return n;
    };
    // Live curves need some audio before they appear. The loop stops at the first one and gives up
    // after 40 blocks, 163840 frames or about 3.4 seconds.
    for (int k = 0; k < 40 && live(panel.magnitudeGraph->traces()) == 0; ++k, at += 4096) {
        feed(panel, at);
        panel.redraw();
    }
    ASSERT_GT(live(panel.magnitudeGraph->traces()), 0) << "live curves arrived";
    const auto want = storedOf(alone.magnitudeGraph->traces());
    ASSERT_EQ(want.size(), 6);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (int k = 0; k < 3; ++k, at += 4096)
            feed(panel, at);
        panel.redraw();
        // Notes where the first stored curve's values lie in memory on each graph. A copied vector
        // would have a buffer of its own, so an unchanged address shows that the curve stayed in
        // place, which comparing values could not.
        const std::vector<const float*> before = [&] {
            std::vector<const float*> p;
            for (SpectrumView* g : {panel.magnitudeGraph, panel.phaseGraph, panel.coherenceGraph})
                p.push_back(g->traces().first().db.data());
            return p;
        }();
        // New live curves from the same averages, as a redraw at a tick makes them.
        for (int k = 0; k < 3; ++k)
            panel.redraw();
        int g = 0;
        // Must visit the graphs in the same order as the list of addresses above, since g pairs
        // them by position.
        for (SpectrumView* graph : {panel.magnitudeGraph, panel.phaseGraph, panel.coherenceGraph}) {
            const auto& all = graph->traces();
            EXPECT_EQ(all.first().db.data(), before[size_t(g++)]) << "the stored curves are not copied";
            ASSERT_EQ(graph->leadingStoredCount(), 6);
            // The six stored curves fill places 0 to 5, so what follows from 6 on has to be live.
            for (int i = 6; i < all.size(); ++i)
                EXPECT_FALSE(all[i].secondary);
            EXPECT_GT(live(all), 0);
        }
        const auto stored = storedOf(panel.magnitudeGraph->traces());
        ASSERT_EQ(stored.size(), want.size());
        for (int k = 0; k < stored.size(); ++k) {
            EXPECT_EQ(stored[k].name, want[k].name);
            EXPECT_EQ(stored[k].db, want[k].db);
        }
    }
    // A trace shown: the stored curves go over whole again, in the library's order.
    library.setVisible(QStringLiteral("s3"), true);
    feed(panel, at);
    panel.redraw();
    // The second panel has graphs of its own and needs its own redraw to pick up the trace now
    // shown.
    alone.redraw();
    const auto after = storedOf(panel.magnitudeGraph->traces());
    const auto reference = storedOf(alone.magnitudeGraph->traces());
    ASSERT_EQ(after.size(), 7);
    ASSERT_EQ(reference.size(), 7);
    for (int k = 0; k < after.size(); ++k) {
        EXPECT_EQ(after[k].name, reference[k].name);
        EXPECT_EQ(after[k].db, reference[k].db);
    }
    // The count of leading stored curves must grow with the list; a stale 6 would take the seventh
    // stored curve for a live one.
    EXPECT_EQ(panel.magnitudeGraph->leadingStoredCount(), 7);
    EXPECT_GT(live(panel.magnitudeGraph->traces()), 0);
}
