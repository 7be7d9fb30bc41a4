// The bar wired to the real transfer-function screen as the main window wires
// it, on a private JACK server with the dummy driver: a loopback measurement
// kept as a snapshot (written and read back from the data folder), then
// compared with the live one.
#include "app/snapshots/snapshot_bar.h"
#include "app/spectrum/transfer_panel.h"
#include "audio/audio_engine.h"
#include "audio/signal_generator.h"
#include "audio/test_engine_jack.h"
#include "spectrum/transfer_fixtures.h"

#include <QButtonGroup>
#include <QDir>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

using namespace zv::app;
using namespace zv::audio;
using namespace std::chrono_literals;

namespace {

// Drains the ring every 33 ms in chunks of at most 4096 frames into the
// screen, as the window's tick does.
void pump(AudioEngine& engine, TransferPanel& panel, std::chrono::milliseconds duration)
{
    const unsigned channels = engine.processor.inputChannels;
    std::vector<float> chunk(4096 * channels);
    const auto until = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < until) {
        std::size_t n;
        while ((n = engine.processor.ring->read(chunk.data(), chunk.size())) > 0)
            panel.feed(chunk.data(), n / channels);
        std::this_thread::sleep_for(33ms);
    }
}

QAbstractButton* barButton(SnapshotBar* bar, const QString& text)
{
    for (auto* b : bar->findChildren<QAbstractButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

TEST(SnapshotBarScreens, ALoopbackComparedWithItselfIsZeroInDifferenceAndUnderneathInOverlay)
{
    QSettings().clear();
    const QString folder = SnapshotStore(nullptr).folder();
    QDir(folder).removeRecursively();

    ZV_PRIVATE_JACK(server, 2, 2);
    AudioEngine engine;
    SignalGenerator& gen = engine.processor.generator;
    gen.signal.exchange(PinkNoise);
    gen.setLevel(-20.0f);
    gen.outputMask.exchange(1);
    gen.running.exchange(true);
    std::string error;
    ASSERT_EQ(engine.start({"jack", "system", "system", 48000, 512}, &error), Ok) << error;
    ASSERT_TRUE(server.connect("Orvane:outport 0", "Orvane:inport 0"));
    ASSERT_TRUE(server.connect("Orvane:outport 0", "Orvane:inport 1"));

    QWidget window;
    auto* panel = new TransferPanel(nullptr, &window);
    panel->phaseToggle->setChecked(true);
    panel->setChannels(zv::test::referenceAndMics(1), 48000, int(engine.processor.inputChannels),
                       QStringLiteral("system"));
    pump(engine, *panel, 5000ms);
    panel->redraw();
    ASSERT_FALSE(panel->liveMagnitude.isEmpty());

    // Kept as the window keeps it, and read back from its file.
    {
        SnapshotStore keep;
        Snapshot s;
        s.name = keep.nextName();
        s.taken = QDateTime::currentDateTimeUtc();
        s.transferMagnitude = panel->liveMagnitude;
        s.transferPhase = panel->livePhase;
        s.transferCoherence = panel->liveCoherence;
        QString saveError;
        ASSERT_FALSE(keep.save(s, &saveError).isEmpty()) << saveError.toStdString();
    }
    SnapshotStore store;
    ASSERT_EQ(store.snapshots().size(), 1);

    auto* bar = new SnapshotBar(&store, &window);
    QObject::connect(bar, &SnapshotBar::compareChanged, panel, &TransferPanel::setSnapshotCompare);
    bar->restoreComparison();
    bar->compareWith(store.snapshots()[0].id);
    barButton(bar, "Difference")->click();
    ASSERT_EQ(panel->compareSnapshot, &bar->current());
    ASSERT_EQ(panel->compareMode, CompareMode::Difference);

    pump(engine, *panel, 1500ms);
    panel->redraw();
    const auto expectZero = [](const QList<SpectrumView::Trace>& drawn, double tolerance, const char* what) {
        ASSERT_EQ(drawn.size(), 1) << what;
        int checked = 0;
        for (size_t k = 0; k < drawn[0].hz.size(); ++k) {
            const float f = drawn[0].hz[k];
            if (f < 50 || f > 20000)
                continue;
            ASSERT_TRUE(std::isfinite(drawn[0].db[k])) << what << " at " << f << " Hz";
            ASSERT_NEAR(drawn[0].db[k], 0.0, tolerance) << what << " at " << f << " Hz";
            ++checked;
        }
        EXPECT_GT(checked, 100) << what;
    };
    expectZero(panel->magnitudeGraph->traces(), 0.1, "magnitude");
    expectZero(panel->phaseGraph->traces(), 1.0, "phase");

    // Overlay: the snapshot's copies first, renamed and faint, then the live curves.
    barButton(bar, "Overlay")->click();
    for (const SpectrumView* g : {panel->magnitudeGraph, panel->phaseGraph}) {
        const auto drawn = g->traces();
        ASSERT_EQ(drawn.size(), 2);
        EXPECT_EQ(drawn[0].name, "Mic 1 (snapshot)");
        EXPECT_TRUE(drawn[0].secondary);
        EXPECT_FALSE(drawn[0].fill);
        EXPECT_EQ(drawn[1].name, "Mic 1");
        EXPECT_FALSE(drawn[1].secondary);
    }

    // Ending lets the screen go.
    barButton(bar, "End comparison")->click();
    EXPECT_EQ(panel->compareSnapshot, nullptr);
    engine.stop();
}
