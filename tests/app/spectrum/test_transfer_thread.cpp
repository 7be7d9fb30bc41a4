// The transfer screen's analysis on a thread of its own while the screen is
// used: painted, its settings changed, averages restarted, delays searched,
// results reported, captured and sent to the web viewer. Run under
// ThreadSanitizer too (see tests/run-all.sh).
#include "analysis/worker_pool.h"
#include "app/spectrum/trace_library.h"
#include "app/spectrum/transfer_panel.h"
#include "support/held_lock.h"
#include "transfer_fixtures.h"

#include <QComboBox>
#include <QDir>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

using zv::app::TraceLibrary;
using zv::app::TransferPanel;
using namespace zv::test;

namespace {

constexpr double kRate = 48000;
constexpr std::size_t kDelays[] = {240, 720};

// A loudspeaker's pink-ish noise on the reference; the first microphone hears
// it through a peaking filter, the second plainly, both late and over a little
// room noise of their own.
struct Scene {
    std::vector<double> reference, near, far;

    explicit Scene(double seconds)
    {
        const auto n = static_cast<std::size_t>(seconds * kRate);
        const std::vector<double> white = gaussian(n, 5, 0.1);
        reference = filter({0.5, 0.3, 0.0, 1.0, -0.6, 0.0}, white);
        near = delayedBy(filter(peakingBiquad(kRate, 1000, 6, 2), reference), kDelays[0]);
        far = delayedBy(reference, kDelays[1]);
        const std::vector<double> noiseA = gaussian(n, 6, 0.005), noiseB = gaussian(n, 7, 0.005);
        for (std::size_t i = 0; i < n; ++i) {
            near[i] += noiseA[i];
            far[i] += noiseB[i];
        }
    }
    std::vector<const std::vector<double>*> columns() const { return {&reference, &near, &far}; }
    std::size_t frames() const { return reference.size(); }
};

// The chunks the window's tick hands on: at most 4096 frames, of varying size,
// with a few blocks lost from the input before some of them.
struct Chunk {
    std::size_t from = 0;
    std::size_t frames = 0;
    bool lossBefore = false;
};

std::vector<Chunk> chunksOf(std::size_t total)
{
    const std::size_t sizes[] = {4096, 1024, 4096, 333, 4096, 2500};
    std::vector<Chunk> out;
    for (std::size_t pos = 0, k = 0; pos < total; ++k) {
        const std::size_t n = std::min(sizes[k % std::size(sizes)], total - pos);
        out.push_back({pos, n, k == 30 || k == 31});
        pos += n;
    }
    return out;
}

template <typename T>
bool sameBits(const std::vector<T>& a, const std::vector<T>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Feeds every chunk on a thread of its own, a loss told between two chunks as
// the window's analysis thread tells it; `gate(k)` holds chunk k back until
// the GUI side has done its share.
template <typename Gate>
std::thread feeder(TransferPanel& panel, const Scene& scene, const std::vector<Chunk>& chunks, std::atomic<bool>& done,
                   Gate gate)
{
    return std::thread([&panel, &scene, &chunks, &done, gate] {
        zv::analysis::AudioLoss lost;
        std::vector<float> block;
        for (std::size_t k = 0; k < chunks.size(); ++k) {
            gate(k);
            if (chunks[k].lossBefore) {
                ++lost.blocks;
                lost.ms += 5.3;
                panel.setAudioLoss(lost);
            }
            interleave(scene.columns(), chunks[k].from, chunks[k].frames, block);
            panel.analyseAudio(block.data(), chunks[k].frames);
        }
        done = true;
    });
}

class TransferThread : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings().clear();
        QDir(TraceLibrary().folder()).removeRecursively();
    }
    void TearDown() override { QDir(TraceLibrary().folder()).removeRecursively(); }
};

} // namespace

// What a user does on the screen while the audio is analysed elsewhere; the
// run ends with the delays found and captures that hold the result.
TEST_F(TransferThread, ScreenInUseWhileTheAnalysisRunsOnItsOwnThread)
{
    const Scene scene(7.0);
    const std::vector<Chunk> chunks = chunksOf(scene.frames());
    zv::analysis::WorkerPool pool(2);
    TraceLibrary library;
    TransferPanel panel(&library);
    panel.setWorkerPool(&pool);
    panel.impulseToggle->setChecked(true);
    panel.rtaToggle->setChecked(true);
    panel.resize(1000, 900);
    panel.show();
    panel.setChannels(referenceAndMics(2), kRate, 3, QStringLiteral("Test"));

    std::atomic<bool> done{false};
    std::atomic<int> rounds{0};
    std::atomic<std::size_t> fed{0};
    std::thread audio = feeder(panel, scene, chunks, done, [&rounds, &fed](std::size_t k) {
        // About two chunks per round of the GUI side, without waiting forever.
        for (int spin = 0; rounds.load() < static_cast<int>(k) / 2 && spin < 2000; ++spin)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        fed = k;
    });

    int captured = 0;
    int reports = 0;
    for (int round = 0; !done.load() && round < 100000; ++round) {
        panel.takeAnalysed();
        panel.paintIfDue();
        // What restarts an average or a delay search stops in time for both
        // to be whole again at the end.
        constexpr int kLate[] = {0, 1, 4, 6, 7, 8};
        const bool early = fed.load() < chunks.size() * 6 / 10;
        switch (early ? round % 12 : kLate[round % 6]) {
        case 0: panel.smoothingChoice->setCurrentIndex((round / 12) % 5); break;
        case 1: panel.setHoverFrequency(250.0 * (1 + round % 7)); break;
        case 2: panel.restartAverage(); break;
        case 3: panel.findDelayNow(); break;
        case 4: {
            const auto r = panel.reportSection();
            EXPECT_FALSE(r.lines.isEmpty());
            ++reports;
            break;
        }
        case 5: panel.setInputVisible(2, round % 24 != 5); break;
        case 6: {
            QString why;
            captured += static_cast<int>(panel.captureTraces(QStringLiteral("Run"), &why).size());
            EXPECT_TRUE(why.isEmpty()) << why.toStdString();
            break;
        }
        case 7: (void)QJsonDocument(panel.remoteState()).toJson(); break;
        case 8:
            (void)panel.hasResult();
            (void)panel.signalWarning();
            (void)panel.rawResults();
            (void)panel.canMeasure();
            break;
        case 9: panel.setAutoDelay(round % 24 != 9); break;
        case 10:
            // The averaging and the FFT size rebuild the analysers between two chunks.
            if (round == 10)
                panel.averagingChoice->setCurrentIndex(4);
            else if (round == 22)
                panel.fftSizeChoice->setCurrentIndex(2);
            else if (round == 34)
                panel.averagingChoice->setCurrentIndex(2);
            break;
        case 11:
            // A new channel list (the I/O setup applied again) while the audio runs.
            if (round == 11)
                panel.setChannels(referenceAndMics(2), kRate, 3, QStringLiteral("Test"));
            break;
        }
        rounds = round + 1;
        QCoreApplication::processEvents();
    }
    audio.join();
    EXPECT_GT(rounds.load(), 20);
    EXPECT_GT(reports, 0);

    panel.setInputVisible(2, true);
    panel.setAutoDelay(true);
    panel.takeAnalysed();
    panel.redraw();
    {
        auto m = panel.model.lock();
        ASSERT_EQ(m->mics.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_TRUE(m->mics[i].delayKnown) << i;
            EXPECT_EQ(m->mics[i].engine->referenceDelay, kDelays[i]) << i;
            EXPECT_GT(m->mics[i].engine->averager.frames, 0u) << i;
        }
    }
    EXPECT_EQ(panel.delayChip->text(), QStringLiteral("Mic 1: 5.00 ms  \u00b7  Mic 2: 15.00 ms"));
    EXPECT_EQ(panel.liveMagnitude.size(), 2);

    // A capture now: one trace per microphone, each with its input, its delay
    // and the loss the feeder told.
    QList<int> inputs;
    QString why;
    const QList<zv::app::StoredTrace> last = panel.captureTraces(QStringLiteral("End"), &why, &inputs);
    EXPECT_TRUE(why.isEmpty()) << why.toStdString();
    ASSERT_EQ(last.size(), 2);
    EXPECT_EQ(inputs, (QList<int>{1, 2}));
    EXPECT_NEAR(last[0].delayMs, 5.0, 1e-9);
    EXPECT_NEAR(last[1].delayMs, 15.0, 1e-9);
    EXPECT_GE(captured, 0);
}

// The same audio through analyseAudio on a thread, taken and painted by the
// GUI side as it goes, ends exactly where analyse on the GUI thread ends.
TEST_F(TransferThread, ThreadedAnalysisEndsBitForBitAsTheSerialOne)
{
    const Scene scene(6.0);
    const std::vector<Chunk> chunks = chunksOf(scene.frames());
    zv::analysis::WorkerPool pool(2);

    TransferPanel serial(nullptr);
    serial.setChannels(referenceAndMics(2), kRate, 3, {});
    {
        zv::analysis::AudioLoss lost;
        std::vector<float> block;
        for (const Chunk& c : chunks) {
            if (c.lossBefore) {
                ++lost.blocks;
                lost.ms += 5.3;
                serial.setAudioLoss(lost);
            }
            interleave(scene.columns(), c.from, c.frames, block);
            serial.analyse(block.data(), c.frames);
        }
    }

    TransferPanel threaded(nullptr);
    threaded.setWorkerPool(&pool);
    threaded.impulseToggle->setChecked(true);
    threaded.show();
    threaded.setChannels(referenceAndMics(2), kRate, 3, {});
    std::atomic<bool> done{false};
    std::atomic<int> rounds{0};
    std::thread audio = feeder(threaded, scene, chunks, done, [&rounds](std::size_t k) {
        for (int spin = 0; rounds.load() < static_cast<int>(k) && spin < 2000; ++spin)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    for (int round = 0; !done.load() && round < 100000; ++round) {
        // Reads only: what the window does each tick, and the web viewer.
        threaded.takeAnalysed();
        threaded.paintIfDue();
        if (round % 5 == 0)
            (void)threaded.remoteState();
        rounds = round + 1;
    }
    audio.join();
    threaded.takeAnalysed();
    threaded.redraw();
    serial.redraw();

    {
    auto a = serial.model.lock();
    auto b = threaded.model.lock();
    ASSERT_EQ(a->mics.size(), 2u);
    ASSERT_EQ(b->mics.size(), 2u);
    EXPECT_GT(a->delayEstimates, 2u);
    EXPECT_EQ(a->delayEstimates, b->delayEstimates);
    EXPECT_EQ(a->samplesSeen, b->samplesSeen);
    EXPECT_EQ(a->framesFed, b->framesFed);
    EXPECT_TRUE(sameBits(a->referenceMeanSquare, b->referenceMeanSquare));
    for (std::size_t i = 0; i < 2; ++i) {
        const TransferPanel::MicChannel& x = a->mics[i];
        const TransferPanel::MicChannel& y = b->mics[i];
        EXPECT_TRUE(x.delayKnown) << i;
        EXPECT_EQ(x.engine->referenceDelay, kDelays[i]) << i;
        EXPECT_EQ(x.engine->referenceDelay, y.engine->referenceDelay) << i;
        EXPECT_EQ(x.delayKnown, y.delayKnown) << i;
        EXPECT_EQ(x.delayAgreements, y.delayAgreements) << i;
        EXPECT_TRUE(sameBits(x.reflectionDb, y.reflectionDb)) << i;
        EXPECT_TRUE(sameBits(x.meanSquare, y.meanSquare)) << i;
        EXPECT_EQ(x.lossBase.blocks, y.lossBase.blocks) << i;
        EXPECT_EQ(x.delayFinder.filled, y.delayFinder.filled) << i;
        EXPECT_TRUE(sameBits(x.delayFinder.referenceRing, y.delayFinder.referenceRing)) << i;
        EXPECT_TRUE(sameBits(x.delayFinder.measurementRing, y.delayFinder.measurementRing)) << i;
        zv::analysis::CrossSpectra sx, sy;
        x.engine->crossSpectra(sx);
        y.engine->crossSpectra(sy);
        EXPECT_GT(sx.frames, 0u) << i;
        EXPECT_EQ(sx.frames, sy.frames) << i;
        EXPECT_TRUE(sameBits(sx.gxx, sy.gxx)) << i;
        EXPECT_TRUE(sameBits(sx.gyy, sy.gyy)) << i;
        EXPECT_TRUE(sameBits(sx.gxy, sy.gxy)) << i;
    }
    }
    // And so does everything drawn and handed on from it.
    ASSERT_EQ(serial.curves.size(), threaded.curves.size());
    for (std::size_t i = 0; i < serial.curves.size(); ++i) {
        EXPECT_TRUE(sameBits(serial.curves[i].magnitudeDb, threaded.curves[i].magnitudeDb)) << i;
        EXPECT_TRUE(sameBits(serial.curves[i].phaseDeg, threaded.curves[i].phaseDeg)) << i;
        EXPECT_TRUE(sameBits(serial.curves[i].coherence, threaded.curves[i].coherence)) << i;
    }
    EXPECT_EQ(serial.delayChip->text(), threaded.delayChip->text());
    EXPECT_EQ(QJsonDocument(serial.remoteState()).toJson(), QJsonDocument(threaded.remoteState()).toJson());
    EXPECT_EQ(serial.medianCoherence, threaded.medianCoherence);
}

namespace {

bool sameTraces(const QList<zv::app::SpectrumView::Trace>& a, const QList<zv::app::SpectrumView::Trace>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const auto& x = a[i];
        const auto& y = b[i];
        if (x.name != y.name || x.color != y.color || x.secondary != y.secondary || x.wrap != y.wrap ||
            !sameBits(x.hz, y.hz) || !sameBits(x.db, y.db) || !sameBits(x.weight, y.weight))
            return false;
    }
    return true;
}

bool sameImpulse(const QList<zv::app::TimeGraph::Curve>& a, const QList<zv::app::TimeGraph::Curve>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!sameBits(a[i].samples, b[i].samples) || !sameBits(a[i].t0, b[i].t0) || !sameBits(a[i].dt, b[i].dt) ||
            a[i].color != b[i].color)
            return false;
    }
    return true;
}

struct DisplayCase {
    const char* what;
    int smoothing;    // index of the smoothing choice
    int impulseSpan;  // index of the impulse span choice
    bool secondShown; // the second microphone drawn
};

} // namespace

// The curves the analysis makes for the screen are those the screen made
// itself from the same state, whatever the smoothing, span or what is shown.
TEST_F(TransferThread, CurvesMadeByTheAnalysisEqualTheScreensOwn)
{
    const DisplayCase cases[] = {
        {"1/12 octave, both", 2, 0, true},
        {"1/3 octave, longest span", 0, -1, true},
        {"1/48 octave, one hidden", 4, 1, false},
    };
    const Scene scene(3.0);
    const std::vector<Chunk> chunks = chunksOf(scene.frames());
    zv::analysis::WorkerPool pool(2);
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.what);
        TransferPanel panel(nullptr);
        panel.setWorkerPool(&pool);
        panel.impulseToggle->setChecked(true);
        panel.show();
        panel.setChannels(referenceAndMics(2), kRate, 3, {});
        panel.smoothingChoice->setCurrentIndex(c.smoothing);
        panel.impulseSpanChoice->setCurrentIndex(c.impulseSpan < 0 ? panel.impulseSpanChoice->count() - 1
                                                                   : c.impulseSpan);
        panel.setInputVisible(2, c.secondShown);
        int compared = 0;
        std::vector<float> block;
        for (std::size_t k = 0; k < chunks.size(); ++k) {
            interleave(scene.columns(), chunks[k].from, chunks[k].frames, block);
            const std::uint64_t madeBefore = panel.model.lock()->displaysMade;
            std::thread analysis([&] { panel.analyseAudio(block.data(), chunks[k].frames); });
            analysis.join();
            const bool made = panel.model.lock()->displaysMade > madeBefore;
            panel.takeAnalysed();
            panel.paintIfDue();
            if (!made)
                continue;
            const auto curves = panel.curves;
            const auto magnitude = panel.magnitudeGraph->traces();
            const auto phase = panel.phaseGraph->traces();
            const auto coherence = panel.coherenceGraph->traces();
            const auto impulse = panel.impulseCurves;
            const double median = panel.medianCoherence;
            const QString delay = panel.delayChip->text();
            panel.redraw(); // the screen's own curves of the same state
            ASSERT_EQ(curves.size(), panel.curves.size()) << k;
            for (std::size_t i = 0; i < curves.size(); ++i) {
                EXPECT_TRUE(sameBits(curves[i].frequency, panel.curves[i].frequency)) << k << ' ' << i;
                EXPECT_TRUE(sameBits(curves[i].magnitudeDb, panel.curves[i].magnitudeDb)) << k << ' ' << i;
                EXPECT_TRUE(sameBits(curves[i].phaseDeg, panel.curves[i].phaseDeg)) << k << ' ' << i;
                EXPECT_TRUE(sameBits(curves[i].coherence, panel.curves[i].coherence)) << k << ' ' << i;
            }
            EXPECT_TRUE(sameTraces(magnitude, panel.magnitudeGraph->traces())) << k;
            EXPECT_TRUE(sameTraces(phase, panel.phaseGraph->traces())) << k;
            EXPECT_TRUE(sameTraces(coherence, panel.coherenceGraph->traces())) << k;
            EXPECT_TRUE(sameImpulse(impulse, panel.impulseCurves)) << k;
            EXPECT_TRUE(sameBits(median, panel.medianCoherence)) << k;
            EXPECT_EQ(delay, panel.delayChip->text()) << k;
            if (!magnitude.isEmpty()) {
                ++compared;
                EXPECT_EQ(magnitude.size(), c.secondShown ? 2 : 1) << k;
                EXPECT_EQ(impulse.size(), magnitude.size()) << k;
            }
        }
        // Most chunks made curves on the analysis side, drawn from there.
        EXPECT_GT(compared, static_cast<int>(chunks.size()) / 2);
    }
}

// While a chunk is analysed (the model's lock held elsewhere), the tick's take
// and the message bar's warning of a hidden screen go on: a delay found meanwhile
// reaches the delay display from what the analysis left after its last chunk.
TEST_F(TransferThread, HiddenScreenTakesADelayWithoutWaitingForTheChunkInHand)
{
    const Scene scene(6.0);
    TransferPanel panel(nullptr);
    panel.setChannels(referenceAndMics(2), kRate, 3, {});
    std::vector<float> block;
    bool found = false;
    for (const Chunk& c : chunksOf(scene.frames())) {
        interleave(scene.columns(), c.from, c.frames, block);
        panel.analyseAudio(block.data(), c.frames);
        auto m = panel.model.lock();
        found = m->mics.size() == 2 && m->mics[0].delayKnown && m->mics[1].delayKnown;
        if (found)
            break;
    }
    ASSERT_TRUE(found);
    const QString delays = QStringLiteral("Mic 1: 5.00 ms  \u00b7  Mic 2: 15.00 ms");
    ASSERT_NE(panel.delayChip->text(), delays);

    zv::test::HeldLock held(panel.model);
    panel.takeAnalysed();
    EXPECT_TRUE(panel.signalWarning().isEmpty());
    EXPECT_TRUE(held.release()) << "the take waited for the model's lock";
    EXPECT_EQ(panel.delayChip->text(), delays);
}
