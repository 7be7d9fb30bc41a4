// The recording fed from a thread of its own, as the window's analysis thread
// feeds it, while the GUI thread starts, stops, paints and reads the screen.
// The real generator is rendered by that thread too, as the audio thread would,
// and its output comes back to the mic input a fixed number of samples late.
#include "support/channels.h"
#include "app/impulse/impulse_panel.h"
#include "audio/signal_generator.h"
#include "impulse_support.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <thread>

using namespace zv::app;
using zv::test::channel;

namespace {

constexpr double kRate = 48000.0;
constexpr std::size_t kChunk = 1024;

void choose(ImpulsePanel& panel, const char* combo, int data)
{
    auto* box = panel.findChild<QComboBox*>(QString::fromLatin1(combo));
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(box->findData(data));
}

QPushButton* measureButton(ImpulsePanel& panel)
{
    return panel.findChild<QPushButton*>(QStringLiteral("impMeasure"));
}

// The generator rendered and looped back to input 0 (the mic), `delay` samples
// late; input 1 carries a quiet hum no one records.
struct Loopback {
    zv::audio::SignalGenerator generator;
    std::size_t delay = 700;
    std::vector<float> played;
    std::size_t fed = 0;

    Loopback()
    {
        generator.setSampleRate(kRate);
        generator.setLevel(0.0f);
        generator.outputMask.exchange(1);
    }

    // One chunk rendered and handed to `take`.
    template <class Take>
    void chunk(Take&& take)
    {
        std::vector<float> out(kChunk), in(2 * kChunk);
        generator.render(out.data(), unsigned(kChunk), 1);
        played.insert(played.end(), out.begin(), out.end());
        for (std::size_t j = 0; j < kChunk; ++j) {
            const std::size_t i = fed + j;
            in[2 * j] = i >= delay ? played[i - delay] : 0.0f;
            in[2 * j + 1] = 0.01f * float(std::sin(double(i) * 0.05));
        }
        take(in.data(), kChunk);
        fed += kChunk;
    }
};

ImpulsePanel* sweepPanel(ImpulsePanel& panel, zv::audio::SignalGenerator& generator)
{
    choose(panel, "impSignal", 0);
    choose(panel, "impLength", 1);
    choose(panel, "impDecay", 1); // 2.5 s recorded
    panel.setChannels({channel(0, "Mic", RoleMeasurementMic)}, kRate, 2);
    panel.setGenerator(&generator);
    return &panel;
}

std::size_t peakIndex(const std::vector<float>& x)
{
    std::size_t p = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (std::abs(x[i]) > std::abs(x[p]))
            p = i;
    return p;
}

// The GUI thread's part of a tick until `done` holds (or the deadline passes).
template <class Done>
bool tickUntil(ImpulsePanel& panel, Done&& done, int timeoutMs = 240000)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        panel.takeAnalysed();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

} // namespace

// Starts, a stop in the middle of the recording, a start refused while the
// sweep fades, a full run: the screen painted and read throughout while the
// thread records. The full run gives the response the cable brings.
TEST(ImpulseThread, RecordsFromAnotherThreadWhileTheScreenIsUsed)
{
    ImpulsePanel panel;
    Loopback loop;
    sweepPanel(panel, loop.generator);
    panel.resize(1000, 700);
    panel.show();

    std::atomic<bool> stop{false};
    std::atomic<int> budget{0}; // chunks the thread may still feed; negative: no limit
    std::thread feeder([&] {
        // At most 600 s of audio, about four times as fast as it would arrive.
        for (int i = 0; i < 600 * 47 && !stop.load();) {
            if (budget.load() == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            loop.chunk([&](const float* in, std::size_t frames) { panel.analyseAudio(in, frames); });
            if (budget.load() > 0)
                budget.fetch_sub(1);
            ++i;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });

    measureButton(panel)->click();
    ASSERT_EQ(panel.state(), ImpulsePanel::Measuring);
    const QString full = panel.statusText();
    // A third of the recording in, then a stop.
    budget.store(40);
    ASSERT_TRUE(tickUntil(panel, [&] {
        panel.grab();
        return budget.load() == 0 && panel.statusText() != full; // the progress timer counts down
    }));
    EXPECT_EQ(panel.statusText(), "Measuring… keep quiet: 2 s");
    budget.store(-1);
    measureButton(panel)->click();
    EXPECT_EQ(panel.state(), ImpulsePanel::Idle);
    EXPECT_EQ(panel.statusText(), "The measurement was stopped.");

    // The sweep fades in the thread; until then the output is busy.
    QString error;
    ASSERT_TRUE(tickUntil(panel, [&] { return panel.startForTimer(&error); }));
    ASSERT_EQ(panel.state(), ImpulsePanel::Measuring);
    int paints = 0;
    ASSERT_TRUE(tickUntil(panel, [&] {
        if (++paints % 8 == 0)
            panel.grab();
        (void)panel.statusText();
        return panel.state() == ImpulsePanel::Idle && !panel.workerRunning();
    }));
    ASSERT_EQ(panel.results().size(), 1u);
    const auto& r = panel.results()[0];
    const std::size_t p = peakIndex(r.samples);
    EXPECT_GE(p, 480u);
    EXPECT_LE(p, 486u);
    EXPECT_GT(std::abs(r.samples[p]), 0.8f);
    // 1.5 s of response less the trim, less what the feeder recorded before the
    // sweep was handed over: a GUI thread held up there (a loaded machine) costs chunks.
    EXPECT_GT(r.samples.size(), 72000u - 6 * kChunk);
    EXPECT_EQ(r.dropouts, 0u);
    const ReportSection section = panel.reportSection();
    EXPECT_FALSE(section.title.isEmpty());
    panel.grab();

    stop.store(true);
    feeder.join();
}

// The same audio recorded from a thread while the GUI thread ticks, and by
// the serial feed: the same response and values, bit for bit.
TEST(ImpulseThread, TheThreadedRecordingGivesTheSerialResultBitForBit)
{
    constexpr int kChunks = 130; // the recording is complete after 118
    std::vector<ImpulsePanel::Result> serial;
    {
        ImpulsePanel panel;
        Loopback loop;
        sweepPanel(panel, loop.generator);
        measureButton(panel)->click();
        ASSERT_EQ(panel.state(), ImpulsePanel::Measuring);
        for (int i = 0; i < kChunks; ++i)
            loop.chunk([&](const float* in, std::size_t frames) { panel.feed(in, frames); });
        ASSERT_TRUE(zv::test::waitIdle(panel));
        serial = panel.results();
    }
    ImpulsePanel panel;
    Loopback loop;
    sweepPanel(panel, loop.generator);
    measureButton(panel)->click();
    ASSERT_EQ(panel.state(), ImpulsePanel::Measuring);
    std::atomic<bool> fed{false};
    std::thread feeder([&] {
        for (int i = 0; i < kChunks; ++i) {
            loop.chunk([&](const float* in, std::size_t frames) { panel.analyseAudio(in, frames); });
            if (i % 4 == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        fed.store(true);
    });
    const bool idle = tickUntil(panel, [&] {
        (void)panel.statusText();
        return fed.load() && panel.state() == ImpulsePanel::Idle && !panel.workerRunning();
    });
    feeder.join();
    ASSERT_TRUE(idle);

    ASSERT_EQ(serial.size(), 1u);
    ASSERT_EQ(panel.results().size(), 1u);
    const auto& a = serial[0];
    const auto& b = panel.results()[0];
    ASSERT_GT(a.samples.size(), 71000u);
    ASSERT_EQ(a.samples.size(), b.samples.size());
    for (std::size_t i = 0; i < a.samples.size(); ++i)
        ASSERT_EQ(std::bit_cast<std::uint32_t>(a.samples[i]), std::bit_cast<std::uint32_t>(b.samples[i])) << i;
    EXPECT_EQ(a.dropouts, b.dropouts);
    ASSERT_EQ(a.analysis.bands.size(), b.analysis.bands.size());
    ASSERT_GT(a.analysis.bands.size(), 0u);
    for (std::size_t k = 0; k <= a.analysis.bands.size(); ++k) {
        const auto& x = k < a.analysis.bands.size() ? a.analysis.bands[k] : a.analysis.broadband;
        const auto& y = k < b.analysis.bands.size() ? b.analysis.bands[k] : b.analysis.broadband;
        for (int row = 0; row < ImpulsePanel::kValueRows; ++row) {
            const auto vx = ImpulsePanel::rowValue(x, row);
            const auto vy = ImpulsePanel::rowValue(y, row);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(vx.value), std::bit_cast<std::uint64_t>(vy.value)) << k << " " << row;
            EXPECT_EQ(vx.measured, vy.measured);
            EXPECT_EQ(vx.trusted, vy.trusted);
        }
    }
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a.analysis.directToReverberant),
              std::bit_cast<std::uint64_t>(b.analysis.directToReverberant));
}
