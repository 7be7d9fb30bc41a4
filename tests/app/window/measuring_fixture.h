#pragma once

// A window measuring on the scripted audio system with noise on its inputs:
// the reference carries white noise, each microphone the same noise at its
// own gain, so every screen has a result. A watch fails the test when any
// modal dialog or message box shows up, and closes it so the test goes on.

#include "window_fixture.h"

#include "app/window/auto_timer.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <random>

namespace zv::test {

class ModalWatch {
public:
    ModalWatch()
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this] { look(); });
        timer.start();
    }

    // Records and closes whatever is up now; also runs from inside a modal loop.
    void look()
    {
        if (QWidget* m = QApplication::activeModalWidget()) {
            seen << QString::fromLatin1(m->metaObject()->className()) + QStringLiteral(": ") + m->windowTitle();
            if (auto* d = qobject_cast<QDialog*>(m))
                d->reject();
            else
                m->close();
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && (qobject_cast<QMessageBox*>(w) || (qobject_cast<QDialog*>(w) && w->isModal()))) {
                seen << QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(": ") + w->windowTitle();
                w->close();
            }
    }

    QStringList seen;

private:
    QTimer timer;
};

class MeasuringWindow : public FakeWindow {
protected:
    // Names of inputs 1-4 (1 and 3 microphones, 2 the reference, 4 unused).
    void nameInputs(const QString& mic1, const QString& mic3)
    {
        app::AudioSettings::saveInputs("Box", {{mic1, app::RoleMeasurementMic, {}},
                                               {QString(), app::RoleReference, {}},
                                               {mic3, app::RoleMeasurementMic, {}},
                                               {QString(), app::RoleNotUsed, {}}});
    }

    // `seconds` of noise through the stream and the tick; gains per input.
    void feedNoise(double seconds, float gain1 = 1.0f, float gain3 = 1.0f)
    {
        const unsigned ch = window->engine.actualInputChannels;
        const unsigned frames = 1600;
        std::vector<float> in(std::size_t(frames) * ch), out(std::size_t(frames) * 4, 0.0f);
        std::uniform_real_distribution<float> u(-0.3f, 0.3f);
        const int blocks = int(seconds * 48000 / frames + 0.5);
        for (int b = 0; b < blocks; ++b) {
            for (unsigned f = 0; f < frames; ++f) {
                const float n = u(noise);
                float* frame = in.data() + std::size_t(f) * ch;
                std::fill(frame, frame + ch, 0.0f);
                frame[0] = gain1 * n;
                if (ch > 1)
                    frame[1] = n;
                if (ch > 2)
                    frame[2] = gain3 * n;
            }
            rt.live->runBlock(in.data(), out.data(), frames);
            t += 33;
            window->pumpAudio();
        }
    }

    // The window measuring, with its timer on a clock the test moves.
    app::MainWindow& measuring()
    {
        app::MainWindow& w = make();
        w.warn = [this](const QString&, const QString& text) { warned << text; };
        w.autoTimer->setClock([this] { return timerClock; });
        w.startMeasurement();
        EXPECT_TRUE(w.engine.isRunning()) << w.statusDetail.toStdString();
        return w;
    }

    // Moves the timer's clock in 250 ms ticks.
    void runTimer(int seconds)
    {
        for (int i = 0; i < seconds * 4; ++i) {
            timerClock = timerClock.addMSecs(250);
            window->autoTimer->tick();
        }
    }

    std::mt19937 noise{20261226};
    QDateTime timerClock = QDateTime(QDate(2026, 3, 1), QTime(14, 0, 0));
    QStringList warned;
};

} // namespace zv::test
