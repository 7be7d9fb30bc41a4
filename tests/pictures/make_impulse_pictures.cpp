// Draws the impulse-response screen to PNG files, to look at it by eye: with
// no stream, ready to measure, and with one and three responses read from WAV
// files, each in every view (the three also overlaid).
// Usage: make_impulse_pictures <output folder> [en|ja]
#include "app/impulse/impulse_panel.h"
#include "app/impulse/wav.h"
#include "audio/signal_generator.h"
#include "picture_support.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>
#include <random>

using namespace zv::app;
using zv::pictures::save;
using zv::pictures::settle;

namespace {

// Decaying noise of reverberation time t over a background 50 dB lower, so the noise line shows.
std::vector<float> decay(double t, unsigned seed)
{
    std::mt19937 rng(seed);
    std::normal_distribution<float> n(0.0f, 1.0f);
    std::vector<float> x(48000 * 3);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = 0.5f * n(rng) * float(std::pow(10.0, -3.0 * double(i) / 48000.0 / t)) + 0.0015f * n(rng);
    return x;
}

// A 32-bit float WAV file of several channels, written byte by byte (our
// writer makes one channel per file).
bool writeChannels(const QString& path, const std::vector<std::vector<float>>& channels)
{
    auto le = [](QByteArray& b, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.append(char(v >> (8 * i) & 0xFF));
    };
    const std::uint32_t n = std::uint32_t(channels.front().size()), k = std::uint32_t(channels.size());
    QByteArray b("RIFF");
    le(b, 4 + 8 + 16 + 8 + n * k * 4, 4);
    b.append("WAVEfmt ");
    le(b, 16, 4);
    le(b, 3, 2);
    le(b, k, 2);
    le(b, 48000, 4);
    le(b, 48000 * k * 4, 4);
    le(b, k * 4, 2);
    le(b, 32, 2);
    b.append("data");
    le(b, n * k * 4, 4);
    for (std::uint32_t i = 0; i < n; ++i)
        for (const auto& c : channels)
            b.append(reinterpret_cast<const char*>(&c[i]), 4);
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(b) == b.size();
}

bool waitIdle(ImpulsePanel& panel)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 120000) {
        QCoreApplication::processEvents();
        if (panel.state() == ImpulsePanel::Idle && !panel.workerRunning())
            return true;
        QThread::msleep(10);
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    return zv::pictures::run(argc, argv, [](const QString& dir) {
        bool ok = true;
        ImpulsePanel panel;
        panel.resize(1280, 760);
        panel.show();
        settle();
        ok &= save(panel.grab(), QDir(dir).filePath("impulse-no-stream.png"));

        zv::audio::SignalGenerator generator;
        ChannelInfo mic;
        mic.input = 0;
        mic.name = QStringLiteral("Stage left");
        mic.role = RoleMeasurementMic;
        ChannelInfo ref;
        ref.input = 1;
        ref.name = QStringLiteral("Loop");
        ref.role = RoleReference;
        panel.setChannels({mic, ref}, 48000, 2);
        panel.setGenerator(&generator);
        settle();
        ok &= save(panel.grab(), QDir(dir).filePath("impulse-ready.png"));

        // Recording: the countdown on the status line and the stop button.
        if (auto* measure = panel.findChild<QPushButton*>(QStringLiteral("impMeasure")))
            measure->click();
        settle();
        ok &= save(panel.grab(), QDir(dir).filePath("impulse-measuring.png"));
        panel.setChannels({mic, ref}, 48000, 2); // stops it

        QTemporaryDir files;
        const QString path = files.filePath("Hall.wav");
        // One file per channel is what our writer makes; two channels come from two opens.
        ok &= wav::write(path, decay(1.2, 1), 48000, nullptr);
        ok &= panel.openWavFile(path);
        ok &= waitIdle(panel);
        settle();
        ok &= save(panel.grab(), QDir(dir).filePath("impulse-result.png"));
        auto* view = panel.findChild<QComboBox*>(QStringLiteral("impView"));
        auto* result = panel.findChild<QComboBox*>(QStringLiteral("impResult"));
        auto* band = panel.findChild<QComboBox*>(QStringLiteral("impBand"));
        const char* views[] = {"decay", "waveform", "waterfall"};
        for (int v = 0; v < 3; ++v) {
            view->setCurrentIndex(v);
            settle();
            ok &= save(panel.grab(), QDir(dir).filePath(QStringLiteral("impulse-one-%1.png").arg(views[v])));
        }

        const QString three = files.filePath("Three places.wav");
        ok &= writeChannels(three, {decay(0.8, 2), decay(1.4, 3), decay(2.2, 4)});
        ok &= panel.openWavFile(three);
        ok &= waitIdle(panel);
        for (int v = 0; v < 3; ++v) {
            view->setCurrentIndex(v);
            result->setCurrentIndex(result->count() - 1);
            band->setCurrentIndex(v == 1 ? 4 : band->count() - 1); // the waveform in the 1 kHz octave
            settle();
            ok &= save(panel.grab(), QDir(dir).filePath(QStringLiteral("impulse-three-all-%1.png").arg(views[v])));
            result->setCurrentIndex(1);
            settle();
            ok &= save(panel.grab(), QDir(dir).filePath(QStringLiteral("impulse-three-second-%1.png").arg(views[v])));
        }
        return ok;
    });
}
