// Not a test: the transfer-function screen with two microphones measured from
// synthetic signals, a stored trace, the read-out at 1 kHz and a comparison
// with a snapshot, as PNG files.

#include "app/snapshots/snapshot.h"
#include "app/spectrum/trace_library.h"
#include "app/spectrum/transfer_panel.h"
#include "app/spectrum/transfer_readout.h"
#include "picture_support.h"

#include <QPushButton>
#include <QStandardPaths>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

using zv::app::ChannelInfo;
using zv::app::TransferPanel;

namespace {

// RBJ peaking filter, applied in place.
void peaking(std::vector<double>& x, double fs, double f0, double gainDb, double q)
{
    // The gain is divided by 40, not 20, because the peak reaches a squared: 6 dB gives a = 1.413
    // and a peak of about 2. With 0 dB both halves of the filter are equal and the signal passes
    // unchanged.
    const double a = std::pow(10.0, gainDb / 40.0), w = 2 * std::numbers::pi * f0 / fs, alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha / a;
    const double b0 = (1 + alpha * a) / a0, b1 = -2 * std::cos(w) / a0, b2 = (1 - alpha * a) / a0;
    // The middle coefficient is the same above and below, so b1 is used again, already divided by
    // a0.
    const double a1 = b1, a2 = (1 - alpha / a) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (double& v : x) {
        const double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        // The input has to be kept here, before v is overwritten with the output.
        x1 = v;
        y2 = y1;
        y1 = y;
        v = y;
    }
}

// Builds five seconds of noise as the reference, derives two microphones from it by delay, filter
// and added noise, and feeds all three interleaved. The seed is fixed, so both calls in main feed
// the same signal.
void measure(TransferPanel& panel)
{
    const double fs = 48000;
    const std::size_t total = static_cast<std::size_t>(fs * 5);
    std::mt19937 rng(4);
    std::normal_distribution<double> g(0.0, 0.1);
    std::vector<double> ref(total);
    for (auto& v : ref)
        v = g(rng);
    std::vector<double> a(total, 0.0), b(total, 0.0);
    for (std::size_t i = 0; i < total; ++i) {
        // The front microphone hears the reference 140 samples late, about 2.9 ms, and the rear
        // one 312 late, 6.5 ms. The checks keep the unsigned index from wrapping below zero.
        a[i] = i >= 140 ? ref[i - 140] : 0.0;
        b[i] = i >= 312 ? 0.35 * ref[i - 312] : 0.0;
        if (i >= 400)
            b[i] += 0.7 * ref[i - 400]; // a reflection stronger than the direct sound
    }
    // Filtered before the noise is added, so the noise keeps its own flat spectrum. The 6 dB peak
    // sits at 1 kHz, where main places the read-out.
    peaking(a, fs, 1000, 6, 1.0);
    peaking(a, fs, 80, -4, 0.7);
    peaking(b, fs, 4000, -5, 2.0);
    for (std::size_t i = 0; i < total; ++i) {
        // Noise that the reference does not contain lowers the coherence a little, more so on the
        // rear microphone.
        a[i] += 0.02 * g(rng);
        b[i] += 0.04 * g(rng);
    }
    std::vector<float> block;
    // 240000 frames make exactly 150 blocks; std::min matters only if the length or block size
    // changes.
    for (std::size_t pos = 0; pos < total; pos += 1600) {
        const std::size_t n = std::min<std::size_t>(1600, total - pos);
        block.resize(n * 3);
        for (std::size_t i = 0; i < n; ++i) {
            block[i * 3] = static_cast<float>(ref[pos + i]);
            block[i * 3 + 1] = static_cast<float>(a[pos + i]);
            block[i * 3 + 2] = static_cast<float>(b[pos + i]);
        }
        panel.feed(block.data(), n);
    }
}

// The input numbers follow the interleaving in measure(): reference, front, rear. main also takes
// the second entry alone to get a microphone without a reference.
QList<ChannelInfo> channels()
{
    ChannelInfo ref, front, rear;
    ref.input = 0;
    ref.name = QStringLiteral("Loopback");
    ref.role = zv::app::RoleReference;
    front.input = 1;
    front.name = QStringLiteral("FOH mic");
    front.role = zv::app::RoleMeasurementMic;
    rear.input = 2;
    rear.name = QStringLiteral("Balcony");
    rear.role = zv::app::RoleMeasurementMic;
    return {ref, front, rear};
}

} // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    return zv::pictures::run(argc, argv, [](const QString& dir) {
        zv::app::TraceLibrary library;
        QDir(library.folder()).removeRecursively();
        TransferPanel panel(&library);
        panel.resize(1400, 1100);
        panel.detailsToggle->setChecked(true);
        panel.impulseToggle->setChecked(true);
        panel.setChannels(channels(), 48000, 3, QStringLiteral("Picture device"));
        panel.show();
        measure(panel);
        // Needs the measurement before it, since it stores what the panel has measured so far; the
        // second measure() then gives live curves beside the stored ones.
        panel.captureTraces(QStringLiteral("Before EQ"));
        measure(panel);
        panel.setHoverFrequency(1000);
        zv::pictures::settle();
        bool ok = zv::pictures::save(panel.grab(), dir + QStringLiteral("/transfer-screen.png"));
        ok = zv::pictures::save(panel.readout->grab(), dir + QStringLiteral("/transfer-readout.png")) && ok;

        zv::app::Snapshot snap;
        snap.name = QStringLiteral("Sound check");
        // Each trace is copied by value, so lowering it by 2 dB leaves the live curve alone and
        // the difference is the same 2 dB at each frequency.
        for (auto t : panel.liveMagnitude) {
            for (float& v : t.db)
                v -= 2.0f;
            snap.transferMagnitude.append(t);
        }
        // Phase and coherence are taken over unchanged, so only the magnitude differs from the
        // live curves.
        snap.transferPhase = panel.livePhase;
        snap.transferCoherence = panel.liveCoherence;
        panel.setSnapshotCompare(&snap, zv::app::CompareMode::Difference, false);
        // NaN stands for no frequency, so the 1 kHz chosen for the earlier pictures is not kept.
        panel.setHoverFrequency(std::nan(""));
        zv::pictures::settle();
        ok = zv::pictures::save(panel.grab(), dir + QStringLiteral("/transfer-difference.png")) && ok;
        // The snapshot is declared after the panel and so destroyed before it; passing null takes
        // its address back in time.
        panel.setSnapshotCompare(nullptr, zv::app::CompareMode::Overlay, false);

        // No reference set: the screen says what is missing.
        TransferPanel empty(nullptr);
        empty.resize(1400, 700);
        // One microphone without a reference, still counted as part of a device with three inputs.
        empty.setChannels({channels()[1]}, 48000, 3, {});
        empty.show();
        zv::pictures::settle();
        ok = zv::pictures::save(empty.grab(), dir + QStringLiteral("/transfer-no-reference.png")) && ok;
        // Removes the captured traces, so the next run does not find them.
        QDir(library.folder()).removeRecursively();
        return ok;
    });
}
