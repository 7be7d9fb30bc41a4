#pragma once
// The scripted audio system the window benchmarks measure with: one device
// "Box" stored as the one to measure (input 2 the reference, every other
// input a measurement mic, 256-frame blocks) and a block of noise to play.
// It clears the settings first, so a benchmark sets its own after it.

#include "tests/audio/test_engine_fakes.h"

#include "app/setup/audio_settings.h"

#include <QList>
#include <QSettings>
#include <QString>

#include <cstddef>
#include <random>
#include <vector>

namespace zv::bench {

struct ScriptedBox {
    zv::test::FakeRtProvider rt;
    zv::test::FakeAsioHost asio;
    zv::test::FakeThreadWaiter waiter{&rt.calls};
    std::vector<float> noise;
    unsigned channels = 0;

    ScriptedBox(unsigned inputs, unsigned rate, unsigned seed)
        : channels(inputs)
    {
        using namespace zv::app;
        QSettings().clear();
        rt.apis = {{"jack", "Jack", false}};
        rt.devices["jack"] = {zv::test::rtDevice("Box", inputs, 2, {rate}, rate)};
        zv::audio::setRtProvider(&rt);
        zv::audio::setAsioHost(&asio);
        zv::audio::setThreadWaiter(&waiter);
        AudioSettings a;
        a.api = "jack";
        a.inputDevice = a.outputDevice = "Box";
        a.sampleRate = rate;
        a.bufferFrames = 256;
        a.save();
        QList<InputChannelSettings> list;
        for (unsigned c = 0; c < inputs; ++c)
            list.append({QString(), c == 1 ? RoleReference : RoleMeasurementMic, {}});
        AudioSettings::saveInputs("Box", list);
        std::mt19937 rng(seed);
        std::normal_distribution<float> d(0.0f, 0.1f);
        noise.resize(256 * std::size_t(inputs));
        for (float& v : noise)
            v = d(rng);
    }
    ~ScriptedBox()
    {
        zv::audio::setRtProvider(nullptr);
        zv::audio::setAsioHost(nullptr);
        zv::audio::setThreadWaiter(nullptr);
    }
    ScriptedBox(const ScriptedBox&) = delete;
    ScriptedBox& operator=(const ScriptedBox&) = delete;

    // What the audio thread delivers in `frames` frames, in 256-frame blocks.
    void deliver(std::size_t frames)
    {
        std::vector<float> out(256 * 2);
        for (std::size_t done = 0; done < frames; done += 256)
            rt.live->runBlock(noise.data(), out.data(), 256);
    }
};

} // namespace zv::bench
