// Not a test: draws the analyser screen with sample spectra, the generator
// panel and the traces panel to PNG files (tests/pictures/make-pictures.sh runs it).
#include "tests/support/channels.h"
#include "app/snapshots/snapshot.h"
#include "app/spectrum/generator_panel.h"
#include "app/spectrum/rta_panel.h"
#include "app/spectrum/stored_trace.h"
#include "app/spectrum/trace_library.h"
#include "app/spectrum/traces_panel.h"
#include "audio/signal_generator.h"
#include "picture_support.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>

#include <cmath>
#include <numbers>
#include <random>

using namespace zv::app;

namespace {

// Pink-ish noise (a leaky integrator of white noise) with a hum tone.
std::vector<float> sample(std::size_t n, unsigned seed, float gain, double tone)
{
    // Each input passes its own seed, so the noises are unrelated to one another yet the same on
    // each run.
    std::mt19937 rng(seed);
    std::normal_distribution<float> d(0.0f, 1.0f);
    std::vector<float> x(n);
    float b0 = 0, b1 = 0, b2 = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float w = d(rng);
        // Three integrators with different decay times, summed with a little of the white noise
        // itself, come close to a fall of 3 dB per octave; one alone would fall by 6 dB above its
        // corner.
        b0 = 0.99765f * b0 + w * 0.0990460f;
        b1 = 0.96300f * b1 + w * 0.2965164f;
        b2 = 0.57000f * b2 + w * 1.0526913f;
        // Only the noise is scaled by the gain; the tone keeps its amplitude of 0.02 on each
        // input.
        x[i] = gain * (b0 + b1 + b2 + w * 0.1848f) * 0.11f +
               0.02f * float(std::sin(2 * std::numbers::pi * tone * double(i) / 48000.0));
    }
    return x;
}

using zv::test::channel;

// mode < 0: no comparison; else a snapshot of the same curves 4 dB lower above 1 kHz.
bool drawRta(const QString& dir, bool reference, int mode = -1)
{
    RtaPanel panel;
    panel.resize(1400, 1000);
    panel.referenceButton->setChecked(reference);
    panel.detailsButton->setChecked(reference);
    panel.show();
    // The order of the list matches the interleaving of the frames below: two microphones, then
    // the reference.
    panel.setChannels({channel(0, QStringLiteral("Front <L>"), RoleMeasurementMic),
                       channel(1, QStringLiteral("Front R"), RoleMeasurementMic),
                       channel(2, QStringLiteral("Loop"), RoleReference)},
                      48000, 3);
    const std::size_t n = 48000 * 4;
    const auto a = sample(n, 1, 1.0f, 100), b = sample(n, 2, 0.7f, 3150), r = sample(n, 3, 1.3f, 1000);
    std::vector<float> frames(n * 3);
    for (std::size_t i = 0; i < n; ++i) {
        frames[3 * i] = a[i];
        frames[3 * i + 1] = b[i];
        frames[3 * i + 2] = r[i];
    }
    // Feeds blocks as a device would. Of the 192000 frames, 121 full blocks take 191664, and
    // std::min cuts the last block to 336 so that the read stays inside the buffer.
    for (std::size_t at = 0; at < n; at += 1584)
        panel.feed(frames.data() + 3 * at, std::min<std::size_t>(1584, n - at));
    // Declared outside the if because the panel is given its address and is still drawn after that
    // block.
    Snapshot snapshot;
    if (mode >= 0) {
        snapshot.name = QStringLiteral("Before EQ");
        // Copies the curves on show, so it has to come after the feeding; lowering only the copy
        // leaves a difference of 4 dB above 1 kHz and none below.
        snapshot.spectrumTraces = panel.shownTraces;
        for (auto& t : snapshot.spectrumTraces)
            for (std::size_t i = 0; i < t.db.size(); ++i)
                if (t.hz[i] > 1000)
                    t.db[i] -= 4.0f;
        panel.setSnapshotCompare(&snapshot, CompareMode(mode), false);
    }
    zv::pictures::settle();
    // The mode is looked at before the reference flag, so a comparison drawn with the reference on
    // would still get the comparison's file name.
    const QString name = mode == 0 ? "/rta-overlay.png"
                         : mode == 1 ? "/rta-difference.png"
                                     : (reference ? "/rta-reference.png" : "/rta.png");
    return zv::pictures::save(panel.grab(), dir + name);
}

// Draws the panel first without outputs, then with a generator running. The generator is declared
// before the second panel and is therefore destroyed after it.
bool drawGenerator(const QString& dir)
{
    bool ok = true;
    {
        GeneratorPanel panel;
        panel.resize(900, 44);
        panel.show();
        zv::pictures::settle();
        ok &= zv::pictures::save(panel.grab(), dir + "/generator-detached.png");
    }
    zv::audio::SignalGenerator gen;
    GeneratorPanel panel;
    panel.resize(900, 44);
    panel.setOutputs(&gen, {QStringLiteral("Out 1"), QStringLiteral("Out 2"), QStringLiteral("Desk")}, 3);
    panel.setSignal(zv::audio::SineWave);
    // Takes the first slider found, without a name to go by; a further slider in the panel could
    // be picked instead.
    panel.findChild<QSlider*>()->setValue(-20);
    // Clicked after the outputs, signal and level are set, so the run starts with these values.
    panel.findChild<QPushButton*>(QStringLiteral("generatorRun"))->click();
    panel.show();
    zv::pictures::settle();
    ok &= zv::pictures::save(panel.grab(), dir + "/generator-running.png");
    return ok;
}

// Shows the panel with three traces that differ in visibility and audio loss, then with none.
bool drawTraces(const QString& dir)
{
    TraceLibrary library;
    QDir(library.folder()).removeRecursively();
    // The library was made before its folder was emptied, so it has to read the folder again to
    // drop old traces.
    library.reload();
    const char* names[] = {"Seat 12 <before EQ>", "Seat 12 after EQ", "Balcony centre"};
    for (int i = 0; i < 3; ++i) {
        StoredTrace t;
        t.name = QString::fromUtf8(names[i]);
        t.mic = QStringLiteral("IN 1");
        t.delayMs = 12.5 + i;
        t.measured = QDateTime(QDate(2024, 5, 1), QTime(14, 30 + i), Qt::LocalTime);
        // Only the middle trace is hidden; it is also the one marked with lost audio below.
        t.visible = i != 1;
        t.binSpacingHz = 1.0;
        t.h.assign(4, {1.0, 0.0});
        t.coherence.assign(4, 1.0);
        if (i == 1)
            t.audioLost = {2350.0, 220, 1}; // its average spanned a loss
        t.color = library.nextColor();
        library.add(t);
    }
    bool ok = true;
    {
        TracesPanel panel(&library);
        panel.resize(360, 420);
        panel.show();
        zv::pictures::settle();
        ok &= zv::pictures::save(panel.grab(), dir + "/traces.png");
    }
    // The first panel is already gone here. Emptying the folder and reloading gives the second one
    // an empty library and leaves no sample traces on disk.
    QDir(library.folder()).removeRecursively();
    library.reload();
    TracesPanel empty(&library);
    empty.resize(360, 160);
    empty.show();
    zv::pictures::settle();
    ok &= zv::pictures::save(empty.grab(), dir + "/traces-empty.png");
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before drawTraces() asks for the library's folder, because that folder is
    // deleted with all its contents.
    QStandardPaths::setTestModeEnabled(true);
    return zv::pictures::run(argc, argv, [](const QString& dir) {
        bool ok = drawRta(dir, false);
        // Unlike &&, the &= form still calls the function after a failure, so the remaining
        // pictures are drawn.
        ok &= drawRta(dir, true);
        ok &= drawRta(dir, false, 0);
        ok &= drawRta(dir, false, 1);
        ok &= drawGenerator(dir);
        ok &= drawTraces(dir);
        return ok;
    });
}
