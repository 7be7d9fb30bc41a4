// Not a test: the whole window measuring two microphones on a scripted audio
// system, with both option boxes open and two stored traces, every screen at
// 1200 x 780, 1366 x 768 and 1920 x 1080, as PNG files.

#include "app/spectrum/stored_trace.h"
#include "app/spectrum/trace_library.h"
#include "app/window/main_window.h"
#include "audio/test_engine_fakes.h"
#include "picture_support.h"

#include <QStackedWidget>
#include <QTemporaryDir>

#include <complex>
#include <random>
#include <vector>

using namespace zv::app;

namespace {

// Two seconds of noise through the stream's callback and the window's tick:
// input 2 the reference, inputs 1 and 3 the microphones.
void feedNoise(MainWindow& w, zv::test::FakeRtProvider& rt)
{
    // The channel count comes from the engine, so measuring must have started. 60 blocks of 1600
    // frames are 96000 frames, two seconds at 48000 Hz.
    const unsigned ch = w.engine.actualInputChannels, frames = 1600;
    std::vector<float> in(std::size_t(frames) * ch), out(std::size_t(frames) * 4, 0.0f);
    // The fixed seed gives the same noise on each run, so pictures from two runs can be compared.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-0.3f, 0.3f);
    // Without a live stream the loop ends at once and nothing is fed.
    for (int b = 0; b < 60 && rt.live; ++b) {
        for (unsigned f = 0; f < frames; ++f) {
            const float n = u(rng);
            // Samples are interleaved: with 4 channels, frame 2 of channel 1 lands at index 9.
            // Channels 0 and 1 carry the same noise, channel 2 half of it (about 6 dB lower), and
            // the rest stay silent.
            for (unsigned c = 0; c < ch; ++c)
                in[std::size_t(f) * ch + c] = c == 0 ? n : c == 1 ? n : c == 2 ? 0.5f * n : 0.0f;
        }
        rt.live->runBlock(in.data(), out.data(), frames);
        w.pumpAudio();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir data;
    // Set before run() creates the QApplication, so data paths resolved later point into the
    // temporary folder, which lasts until main returns.
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    return zv::pictures::run(argc, argv, [](const QString& dir) {
        // Lives outside the window's block because the audio code keeps using it through a pointer
        // until the provider is reset below.
        zv::test::FakeRtProvider rt;
        rt.apis = {{"jack", "Jack", false}};
        rt.devices["jack"] = {zv::test::rtDevice("Box", 4, 4)};
        zv::audio::setRtProvider(&rt);
        // The settings are stored before the window is built, since its constructor is handed none
        // of them. The api and device names must match the fake's "jack" and "Box".
        AudioSettings a;
        a.api = "jack";
        a.inputDevice = a.outputDevice = "Box";
        a.sampleRate = 48000;
        a.bufferFrames = 256;
        a.save();
        // Roles go by position, and feedNoise() relies on this order: index 1 is the reference,
        // indexes 0 and 2 are microphones, index 3 is unused.
        AudioSettings::saveInputs("Box", {{QString(), RoleMeasurementMic, {}},
                                          {QString(), RoleReference, {}},
                                          {QString(), RoleMeasurementMic, {}},
                                          {QString(), RoleNotUsed, {}}});
        // A default QSettings uses the names and the temporary path that run() has set, so these
        // values stay out of the user's settings.
        QSettings s;
        s.setValue("ui/firstRunDone", true);
        s.setValue("rta/detailsOpen", true);
        s.setValue("transfer/detailsOpen", true);

        bool ok = true;
        {
            MainWindow w(nullptr);
            const std::pair<const char*, QColor> traces[] = {{"Stalls row 12, seat 8", QColor("#ff8a65")},
                                                             {"Balcony", QColor("#9be15d")}};
            for (const auto& [name, color] : traces) {
                StoredTrace trace;
                trace.name = QString::fromUtf8(name);
                trace.color = color;
                trace.measured = QDateTime::currentDateTimeUtc();
                // 2.9296875 Hz is 48000 / 16384, so the 8192 bins below span 24000 Hz, half the
                // sample rate.
                trace.binSpacingHz = 2.9296875;
                // A response of 1 + 0i in each bin is a flat trace at 0 dB with zero phase, here
                // with full coherence.
                trace.h.assign(8192, std::complex<double>(1.0, 0.0));
                trace.coherence.assign(8192, 1.0);
                w.traceLibrary->add(trace);
            }
            // Must come before feedNoise(), which needs the open stream and its channel count.
            w.startMeasurement();
            feedNoise(w, rt);
            w.show();
            for (QSize size : {QSize(1200, 780), QSize(1366, 768), QSize(1920, 1080)}) {
                for (int screen = 0; screen < 4; ++screen) {
                    w.resize(size);
                    w.showScreen(screen);
                    // Each settle() makes five passes over the event queue, so a resize and screen
                    // change get twenty in which to finish follow-up layout and paint events.
                    for (int i = 0; i < 4; ++i)
                        zv::pictures::settle();
                    // save() stands left of && so that it still runs after an earlier failure.
                    // Three sizes by four screens give twelve files, the first being
                    // window-1200x780-screen0.png.
                    ok = zv::pictures::save(w.grab(), QStringLiteral("%1/window-%2x%3-screen%4.png")
                                                          .arg(dir)
                                                          .arg(size.width())
                                                          .arg(size.height())
                                                          .arg(screen)) &&
                         ok;
                }
            }
            w.stopMeasurement();
        }
        zv::audio::setRtProvider(nullptr);
        return ok;
    });
}
