// Draws the impulse-response screen to PNG files, to look at it by eye: with
// no stream, ready to measure, and with two responses read from a WAV file.
// Usage: make_impulse_pictures <output folder> [en|ja]
#include "app/impulse/impulse_panel.h"
#include "app/impulse/wav.h"
#include "audio/signal_generator.h"
#include "picture_support.h"

#include <QDir>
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

// Decaying noise of reverberation time t, one channel of a stereo file.
std::vector<float> decay(double t, unsigned seed)
{
    std::mt19937 rng(seed);
    std::normal_distribution<float> n(0.0f, 1.0f);
    std::vector<float> x(48000 * 3);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = 0.5f * n(rng) * float(std::pow(10.0, -3.0 * double(i) / 48000.0 / t));
    return x;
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
        return ok;
    });
}
