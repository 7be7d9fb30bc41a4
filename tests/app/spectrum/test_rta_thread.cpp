// The analyser screen with its analysis on a thread of its own: the GUI thread
// paints, changes settings, restarts, reports and serves the web state while
// audio arrives (run under ThreadSanitizer too), and the threaded path ends
// with what the serial one gives for the same audio.
#include "analysis/worker_pool.h"
#include "app/graphs/spectrogram_view.h"
#include "app/spectrum/rta_panel.h"
#include "rta_test_support.h"
#include "support/held_lock.h"
#include "support/signals.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

using zv::app::RtaPanel;
using namespace zv::test;

namespace {

class RtaPanelThread : public ::testing::Test {
protected:
    void SetUp() override { QSettings().clear(); }
    void TearDown() override { QSettings().clear(); }
};

constexpr double kRate = 48000.0;
constexpr int kChannels = 3;
constexpr std::size_t kChunk = 4096;

// Two mics in a noisy room with a tone, and the noise as the reference.
std::vector<float> roomAudio(std::size_t frames)
{
    const std::vector<float> ref = noise(frames, 7, 0.2f);
    std::vector<float> a = noise(frames, 8, 0.02f), b = noise(frames, 9, 0.03f);
    const std::vector<float> tone = sine(frames, 1000.0, kRate, 0.1);
    for (std::size_t i = 0; i < frames; ++i) {
        a[i] += 0.5f * ref[i] + tone[i];
        b[i] += 0.3f * ref[i] + 0.5f * tone[i];
    }
    return interleave({a, b, ref});
}

QList<zv::app::ChannelInfo> threeInputs()
{
    return {mic(0, "A"), mic(1, "B"), reference(2, "R")};
}

void showPanel(RtaPanel& panel)
{
    panel.resize(900, 900);
    panel.show();
    QCoreApplication::processEvents();
}

} // namespace

TEST_F(RtaPanelThread, UsersWorkTheScreenWhileAudioArrives)
{
    zv::analysis::WorkerPool pool(2);
    RtaPanel panel;
    showPanel(panel);
    selectData(panel.fftSizeCombo, 4096);
    panel.setChannels(threeInputs(), kRate, kChannels);
    panel.setWorkerPool(&pool);
    ASSERT_FALSE(panel.spectrogramView->history().isNull());

    const std::vector<float> audio = roomAudio(static_cast<std::size_t>(kRate * 4));
    const std::size_t total = audio.size() / kChannels;
    std::atomic<int> rounds{0};
    std::atomic<bool> done{false};
    std::atomic<std::size_t> fed{0};
    std::thread feeder([&] {
        // At least four seconds, and until the GUI has gone through its
        // actions twice; never longer than three minutes.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        std::size_t at = 0;
        for (std::size_t n = 0; std::chrono::steady_clock::now() < deadline; n += kChunk) {
            if (n >= total && rounds.load() >= 2)
                break;
            const std::size_t frames = std::min(kChunk, total - at);
            panel.analyseAudio(audio.data() + at * kChannels, frames);
            fed += frames;
            at = at + frames >= total ? 0 : at + frames;
            // A little faster than a sound card gives it.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        done = true;
    });

    const int averaging = panel.averagingCombo->currentIndex();
    int reports = 0, states = 0;
    for (int step = 0; !done.load() && step < 1000000; ++step) {
        panel.takeAnalysed();
        panel.paintIfDue();
        QCoreApplication::processEvents();
        switch (step % 14) {
        case 0: selectData(panel.fftSizeCombo, step % 28 == 0 ? 8192 : 4096); break;
        case 1: panel.averagingCombo->setCurrentIndex(step % 28 == 1 ? 6 : averaging); break;
        case 2: selectData(panel.weightingCombo, step % 28 == 2 ? 1 : 0); break;
        case 3:
            // The finest resolution for one picture (its curves are slow to
            // draw under the thread checker), then thirds again.
            selectData(panel.resolutionCombo, 0);
            panel.takeAnalysed();
            panel.paintIfDue();
            selectData(panel.resolutionCombo, 3);
            break;
        case 4: selectData(panel.spectrogramInputCombo, step % 28 == 4 ? 2 : 0); break;
        case 5: panel.spectrogramButton->toggle(); break;
        case 6: panel.restartButton->click(); break;
        case 7:
            panel.setInputVisible(1, step % 28 != 7);
            panel.setAverageVisible(step % 28 == 7);
            break;
        case 8: {
            const QJsonObject state = panel.remoteState();
            states += state.contains(QStringLiteral("inputs"));
            break;
        }
        case 9: {
            // The report and the timer's band tables.
            if (step % 56 == 9) {
                const zv::app::ReportSection s = panel.reportSection();
                EXPECT_FALSE(s.lines.isEmpty());
                ++reports;
            }
            (void)panel.bandTables();
            break;
        }
        case 10: {
            // What a snapshot takes. Only this thread restarts the averages:
            // spectra listed once stay a result.
            const auto spectra = panel.currentSpectra();
            const auto traces = panel.shownTraces;
            if (!spectra.power.empty())
                EXPECT_TRUE(panel.hasResult());
            break;
        }
        case 11:
            // A new channel set with the same layout: one mic less, then back.
            panel.setChannels(step % 28 == 11 ? QList<zv::app::ChannelInfo>{mic(0, "A"), reference(2, "R")}
                                              : threeInputs(),
                              kRate, kChannels);
            break;
        case 12: panel.updateChannelColors(threeInputs()); break;
        case 13: ++rounds; break;
        }
    }
    feeder.join();
    ASSERT_TRUE(done.load());
    EXPECT_GE(rounds.load(), 2);
    EXPECT_GE(reports, 1);
    EXPECT_GE(fed.load(), total);

    // Settled: the last choices stand and the screen shows the audio.
    panel.setChannels(threeInputs(), kRate, kChannels);
    panel.spectrogramButton->setChecked(true);
    panel.setInputVisible(1, true);
    panel.setAverageVisible(true);
    const QImage blank = panel.spectrogramView->history();
    for (std::size_t at = 0; at < total; at += kChunk)
        panel.analyseAudio(audio.data() + at * kChannels, std::min(kChunk, total - at));
    panel.takeAnalysed();
    EXPECT_TRUE(panel.isPaintDue());
    panel.paintIfDue();
    EXPECT_FALSE(panel.isPaintDue());
    EXPECT_TRUE(panel.hasResult());
    EXPECT_EQ(panel.currentSpectra().names, (QStringList{"A", "B", "R", "Mic average"}));
    EXPECT_EQ(panel.shownTraces.size(), 3) << "two mics and their average";
    EXPECT_NE(panel.spectrogramView->history(), blank) << "the rows reached the spectrogram";
    EXPECT_TRUE(panel.remoteState().contains(QStringLiteral("inputs")));
    panel.setWorkerPool(nullptr);
}

// The same audio through analyse() on one panel and through analyseAudio() on
// a thread on another, the screen taking the results now and then or only at
// the end (a GUI that stalled): the same averages, curves, web state and
// spectrogram picture, bit for bit.
TEST_F(RtaPanelThread, ThreadedEndsLikeSerial)
{
    struct Case {
        const char* name;
        int takeEvery; // takeAnalysed + paintIfDue every so many GUI steps; 0: only at the end
        bool pool;
    };
    const std::vector<float> audio = roomAudio(static_cast<std::size_t>(kRate * 3));
    const std::size_t total = audio.size() / kChannels;
    for (const Case c : {Case{"taking as it goes", 1, false}, Case{"over the pool", 3, true},
                         Case{"taking only at the end", 0, false}}) {
        SCOPED_TRACE(c.name);
        zv::analysis::WorkerPool pool(2);
        RtaPanel serial, threaded;
        for (RtaPanel* p : {&serial, &threaded}) {
            showPanel(*p);
            selectData(p->fftSizeCombo, 4096);
            p->setChannels(threeInputs(), kRate, kChannels);
            if (c.pool)
                p->setWorkerPool(&pool);
        }
        ASSERT_EQ(serial.spectrogramView->history().size(), threaded.spectrogramView->history().size());

        for (std::size_t at = 0; at < total; at += kChunk)
            serial.analyse(audio.data() + at * kChannels, std::min(kChunk, total - at));
        serial.paintIfDue();

        std::atomic<bool> done{false};
        std::thread feeder([&] {
            for (std::size_t at = 0; at < total; at += kChunk)
                threaded.analyseAudio(audio.data() + at * kChannels, std::min(kChunk, total - at));
            done = true;
        });
        for (int step = 0; !done.load() && step < 10000000; ++step)
            if (c.takeEvery > 0 && step % c.takeEvery == 0) {
                threaded.takeAnalysed();
                threaded.paintIfDue();
            }
        feeder.join();
        // The curves are made by the analysis once the screen asked for them;
        // the newest averages are shown at a tick in which no audio came.
        for (int tick = 0; tick < 2; ++tick) {
            threaded.takeAnalysed();
            threaded.paintIfDue();
        }
        if (c.takeEvery == 0) {
            const auto m = threaded.model.lock();
            EXPECT_TRUE(m->pendingRows.empty());
        }

        const RtaPanel::SpectraSet a = serial.currentSpectra(), b = threaded.currentSpectra();
        ASSERT_EQ(a.power.size(), 4u);
        EXPECT_EQ(a.names, b.names);
        EXPECT_TRUE(a.power == b.power);
        ASSERT_EQ(serial.shownTraces.size(), threaded.shownTraces.size());
        for (int k = 0; k < serial.shownTraces.size(); ++k) {
            EXPECT_EQ(serial.shownTraces[k].name, threaded.shownTraces[k].name);
            EXPECT_TRUE(serial.shownTraces[k].db == threaded.shownTraces[k].db) << k;
        }
        EXPECT_EQ(serial.remoteState(), threaded.remoteState());
        EXPECT_EQ(serial.spectrogramView->history(), threaded.spectrogramView->history());
        for (RtaPanel* p : {&serial, &threaded})
            p->setWorkerPool(nullptr);
    }
}

// Rows the screen does not take for a long time wait up to the spectrogram's
// height (or a small minimum), not without end; the picture is the same.
TEST_F(RtaPanelThread, WaitingRowsStayBounded)
{
    RtaPanel panel;
    showPanel(panel);
    selectData(panel.fftSizeCombo, 4096);
    panel.setChannels(threeInputs(), kRate, kChannels);
    const std::size_t height = static_cast<std::size_t>(panel.spectrogramView->history().height());
    ASSERT_GT(height, 0u);
    const std::vector<float> audio = roomAudio(static_cast<std::size_t>(kRate * 2));
    const std::size_t total = audio.size() / kChannels;
    // 2 s at a hop of 960 frames is 100 rows a pass; twenty passes.
    for (int pass = 0; pass < 20; ++pass)
        for (std::size_t at = 0; at < total; at += kChunk)
            panel.analyseAudio(audio.data() + at * kChannels, std::min(kChunk, total - at));
    {
        const auto m = panel.model.lock();
        EXPECT_EQ(m->pendingRows.size(), std::max(height, zv::app::RtaModel::kMinRowCap));
        EXPECT_LE(m->spareRows.size(), m->pendingRows.size());
    }
    panel.takeAnalysed();
    EXPECT_TRUE(panel.model.lock()->pendingRows.empty());
}

namespace {

using Trace = zv::app::SpectrumView::Trace;

struct Curves {
    QList<Trace> level, reference;
};

// The curves as the screen made them itself at each paint, from the averages
// and its own state, before the analysis made them: the reference they must
// equal bit for bit.
Curves screenCurves(const RtaPanel& p, const zv::app::RtaModel& m)
{
    Curves out;
    const auto gainOf = [&](int k) -> const std::vector<double>& {
        return k < static_cast<int>(p.correctionGain.size()) ? p.correctionGain[static_cast<std::size_t>(k)]
                                                             : p.binWeightingGain;
    };
    const auto append = [&](QList<Trace>& list, const QString& name, const QColor& color,
                            const std::vector<double>& power, bool emphasised) {
        Trace t;
        t.name = name;
        t.color = color;
        t.emphasised = emphasised;
        t.fill = true;
        if (p.resolution() == 0) {
            const zv::analysis::SpectrumAnalyzer& a = m.spectrum.analyzers.front();
            t.hz = p.binHz;
            t.db.resize(power.size());
            const double offset = 20.0 * std::log10(2.0 / a.windowSum);
            const double inner = power.size() > 1 ? 1.0 / a.powerScale(1) : 0.0;
            const std::size_t nyquist = a.settings.fftSize % 2 == 0 ? std::size_t(a.settings.fftSize) / 2 : 0;
            for (std::size_t i = 0; i < power.size(); ++i) {
                const double q = power[i] * (i == 0 || i == nyquist ? 1.0 / a.powerScale(i) : inner);
                const double db = 10.0 * std::log10(q) + offset;
                t.db[i] = static_cast<float>(db > -300.0 ? db : -300.0);
            }
        } else {
            t.bands = true;
            p.bandSet.levels(power, t.db);
            t.weight = p.bandSet.usable;
            for (const zv::analysis::Band& b : p.bandSet.bands) {
                t.hz.push_back(static_cast<float>(b.centre));
                t.lo.push_back(static_cast<float>(b.lower));
                t.hi.push_back(static_cast<float>(b.upper));
            }
        }
        list.append(std::move(t));
    };
    const bool referenceGraph = p.referenceButton->isChecked() || p.referenceWindow->isBorrowed();
    std::vector<double> power, micSum;
    int mics = 0;
    const int slotCount = std::min<int>(static_cast<int>(m.spectrum.analyzers.size()), p.channels.size());
    for (int k = 0; k < slotCount; ++k) {
        if (m.spectrum.analyzers[static_cast<std::size_t>(k)].averager.frames == 0)
            continue;
        const zv::app::ChannelInfo& c = p.channels[k];
        const bool isReference = referenceGraph && c.role == zv::app::RoleReference;
        if (p.splMode && !std::isfinite(c.splOffset) && !isReference)
            continue;
        m.spectrum.spectrum(k, gainOf(k), power);
        if (c.role == zv::app::RoleMeasurementMic) {
            if (micSum.empty())
                micSum.assign(power.size(), 0.0);
            for (std::size_t i = 0; i < std::min(power.size(), micSum.size()); ++i)
                micSum[i] += power[i];
            ++mics;
        }
        if (isReference)
            append(out.reference, c.name, c.color(), power, false);
        else if (k < p.shown.size() && p.shown[k])
            append(out.level, c.name, c.color(), power, false);
    }
    if (mics >= 2 && p.isAverageVisible()) {
        for (double& v : micSum)
            v /= mics;
        append(out.level, RtaPanel::tr("Mic average"), QColor(QStringLiteral("#ffffff")), micSum, true);
    }
    return out;
}

void expectSameTraces(const QList<Trace>& made, const QList<Trace>& expected)
{
    ASSERT_EQ(made.size(), expected.size());
    for (int k = 0; k < made.size(); ++k) {
        SCOPED_TRACE(expected[k].name.toStdString());
        const Trace &a = made[k], &b = expected[k];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.color, b.color);
        EXPECT_EQ(a.bands, b.bands);
        EXPECT_EQ(a.emphasised, b.emphasised);
        EXPECT_EQ(a.fill, b.fill);
        EXPECT_TRUE(a.hz == b.hz);
        EXPECT_TRUE(a.lo == b.lo);
        EXPECT_TRUE(a.hi == b.hi);
        EXPECT_TRUE(a.weight == b.weight);
        ASSERT_EQ(a.db.size(), b.db.size());
        EXPECT_TRUE(a.db == b.db);
    }
}

} // namespace

// The analysis makes the level and reference curves, on its own thread, for
// the settings the screen shows: they are those the screen made itself from
// the same averages, bit for bit, and the screen shows them as they are.
TEST_F(RtaPanelThread, AnalysisMakesTheScreensCurves)
{
    const auto correction = std::make_shared<const zv::dsp::MicCorrection>(
        std::vector<zv::dsp::MicCorrection::Point>{{100, 3.0}, {1000, 0.0}, {10000, -6.0}});
    struct Case {
        const char* name;
        int resolution;
        int fftSize;
        int weighting;
        bool referenceGraph;
        QList<zv::app::ChannelInfo> channels;
        int hiddenInput; // -1: every input shown
        bool average;
        std::size_t traces;     // level curves
        std::size_t references; // reference curves
    };
    const Case cases[] = {
        {"thirds: two mics, their average and the reference", 3, 4096, 0, false, threeInputs(), -1, true, 4, 0},
        {"FFT bins, A-weighted, the reference in its own graph", 0, 8192, 1, true, threeInputs(), -1, true, 3, 1},
        {"1/48 octave, C-weighted, one mic hidden, the reference among the curves", 48, 4096, 2, false,
         threeInputs(), 0, true, 3, 0},
        {"dB SPL with a mic correction, no average: the uncalibrated reference left out", 12, 4096, 1, false,
         {mic(0, "A", 94.0, correction), mic(1, "B", 91.5), reference(2, "R")}, -1, false, 2, 0},
    };
    const std::vector<float> audio = roomAudio(static_cast<std::size_t>(kRate * 2));
    const std::size_t total = audio.size() / kChannels;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSettings().clear();
        RtaPanel panel;
        showPanel(panel);
        selectData(panel.fftSizeCombo, c.fftSize);
        selectData(panel.resolutionCombo, c.resolution);
        selectData(panel.weightingCombo, c.weighting);
        panel.referenceButton->setChecked(c.referenceGraph);
        panel.setChannels(c.channels, kRate, kChannels);
        // The reference is shown among the curves only when asked.
        panel.setInputVisible(2, true);
        if (c.hiddenInput >= 0)
            panel.setInputVisible(c.hiddenInput, false);
        panel.setAverageVisible(c.average);

        std::atomic<bool> done{false};
        std::thread feeder([&] {
            for (std::size_t at = 0; at < total; at += kChunk)
                panel.analyseAudio(audio.data() + at * kChannels, std::min(kChunk, total - at));
            done = true;
        });
        for (int step = 0; !done.load() && step < 10000000; ++step) {
            panel.takeAnalysed();
            panel.paintIfDue();
        }
        feeder.join();
        // Asked for, the curves of one more chunk (a frame's hop) are made by
        // the analysis, on its thread, from the averages as they now stand.
        panel.model.lock()->curvesWanted = true;
        std::thread([&] { panel.analyseAudio(audio.data(), 1024); }).join();
        {
            const auto m = panel.model.lock();
            ASSERT_TRUE(m->curvesFresh);
            EXPECT_EQ(m->curves.generation, m->generation);
            const Curves expected = screenCurves(panel, *m);
            EXPECT_EQ(static_cast<std::size_t>(expected.level.size()), c.traces);
            EXPECT_EQ(static_cast<std::size_t>(expected.reference.size()), c.references);
            expectSameTraces(m->curves.level, expected.level);
            expectSameTraces(m->curves.reference, expected.reference);
        }
        // Handed over as made: what the views and a snapshot take.
        panel.takeAnalysed();
        panel.paintIfDue();
        const auto m = panel.model.lock();
        const Curves expected = screenCurves(panel, *m);
        expectSameTraces(panel.shownTraces, expected.level);
        expectSameTraces(panel.shownReference, expected.reference);
    }
}

// While a chunk is analysed (the model's lock held elsewhere), the tick's take
// and paint go on with what the analysis handed over after its chunks before;
// once the chunk is done, the next take brings the rest: the spectrogram and
// the curves end as the serial path leaves them.
TEST_F(RtaPanelThread, TakeAndPaintDoNotWaitForTheChunkInHand)
{
    const std::vector<float> audio = roomAudio(static_cast<std::size_t>(kRate * 2));
    const std::size_t total = audio.size() / kChannels;
    RtaPanel serial, held;
    for (RtaPanel* p : {&serial, &held}) {
        showPanel(*p);
        p->spectrogramButton->setChecked(true);
        selectData(p->fftSizeCombo, 4096);
        p->setChannels(threeInputs(), kRate, kChannels);
    }
    for (std::size_t at = 0; at < total; at += kChunk) {
        serial.analyse(audio.data() + at * kChannels, std::min(kChunk, total - at));
        held.analyseAudio(audio.data() + at * kChannels, std::min(kChunk, total - at));
    }
    serial.paintIfDue();
    const QImage before = held.spectrogramView->history();
    {
        zv::test::HeldLock lock(held.model);
        held.takeAnalysed();
        held.paintIfDue();
        EXPECT_TRUE(lock.release()) << "the take or the paint waited for the model's lock";
    }
    EXPECT_FALSE(held.shownTraces.isEmpty());
    EXPECT_NE(held.spectrogramView->history(), before) << "no row was drawn";
    for (int tick = 0; tick < 2; ++tick) {
        held.takeAnalysed();
        held.paintIfDue();
    }
    EXPECT_EQ(serial.spectrogramView->history(), held.spectrogramView->history());
    ASSERT_EQ(serial.shownTraces.size(), held.shownTraces.size());
    for (int k = 0; k < serial.shownTraces.size(); ++k)
        EXPECT_TRUE(serial.shownTraces[k].db == held.shownTraces[k].db) << k;
}
