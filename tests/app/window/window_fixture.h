#pragma once

// A main window on a scripted audio system: the engine opens the fake host,
// blocks go through the real stream processor and ring, and the window's
// clock is the test's.

#include "app/graphs/channel_panel.h"
#include "app/shell/language.h"
#include "app/window/main_window.h"
#include "audio/test_engine_fakes.h"
#include "support/qt_print.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QButtonGroup>
#include <QDir>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zv::test {

class FakeWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings().clear();
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        rt.apis = {{"jack", "Jack", false}, {"asio", "ASIO", false}};
        rt.devices["jack"] = {rtDevice("Box", 4, 4), rtDevice("Other", 2, 2)};
        rt.devices["asio"] = {rtDevice("Interface A", 4, 4)};
        audio::setRtProvider(&rt);
        audio::setAsioHost(&asio);
        audio::setThreadWaiter(&waiter);
        storeDevice("jack", "Box", "Box");
        // Inputs 1 and 3 measurement mics, input 2 the reference, input 4 not used.
        app::AudioSettings::saveInputs("Box", {{QString(), app::RoleMeasurementMic, {}},
                                               {QString(), app::RoleReference, {}},
                                               {QString(), app::RoleMeasurementMic, {}},
                                               {QString(), app::RoleNotUsed, {}}});
        QSettings().setValue("ui/firstRunDone", true);
    }

    void TearDown() override
    {
        window.reset();
        audio::setRtProvider(nullptr);
        audio::setAsioHost(nullptr);
        audio::setThreadWaiter(nullptr);
        QSettings().clear();
    }

    static void storeDevice(const QString& api, const QString& in, const QString& out, quint32 buffer = 256)
    {
        app::AudioSettings a;
        a.api = api;
        a.inputDevice = in;
        a.outputDevice = out;
        a.sampleRate = 48000;
        a.bufferFrames = buffer;
        a.save();
    }

    app::MainWindow& make()
    {
        window = std::make_unique<app::MainWindow>(&language);
        // Each tick analyses the blocks sent before it, so a test reads its
        // results right after the tick; tests of the analysis thread turn it on.
        window->analysisOnItsThread = threadedAnalysis;
        window->nowSource = [this] { return t; };
        window->resize(1920, 1080);
        return *window;
    }

    // One block of `frames` frames through the stream's callback, every input carrying `value`.
    void block(float value, unsigned frames = 1600)
    {
        ASSERT_NE(rt.live, nullptr);
        const unsigned ch = window->engine.actualInputChannels;
        std::vector<float> in(std::size_t(frames) * ch, value), out(std::size_t(frames) * 4, 0.0f);
        rt.live->runBlock(in.data(), out.data(), frames);
    }

    QString message() const { return window->messageLabel->isHidden() ? QString() : window->messageLabel->text(); }

    FakeRtProvider rt;
    FakeAsioHost asio;
    FakeThreadWaiter waiter{&rt.calls};
    app::Language language;
    std::unique_ptr<app::MainWindow> window;
    bool threadedAnalysis = false;
    qint64 t = 10000;
};

} // namespace zv::test
