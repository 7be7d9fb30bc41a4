// The SPL calibration dialog metered from a thread of its own, as the window's
// analysis thread meters it, while the GUI thread reads, paints, switches the
// method, the weighting and the input, and calibrates.
#include "app/mics/spl_calibration_dialog.h"
#include "app/setup/audio_settings.h"
#include "mics_ui_fixtures.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <thread>

using namespace zv::app;
using zv::test::MicsUiTest;

namespace {

const QString kDevice = QStringLiteral("Interface <1>");
constexpr double kRate = 48000;
constexpr int kChannels = 4;
const std::size_t kChunks[] = {1000, 37, 4096, 2500, 1, 777};

class SplCalibrationThread : public MicsUiTest {};

QList<QPair<int, QString>> inputs()
{
    return {{1, QStringLiteral("Stage")}, {3, QStringLiteral("Desk")}};
}

// Interleaved 4-channel frames from `first` on: 1 kHz sines of -30 dBFS on
// channel 1 and -45 dBFS on channel 3, loud noise on 0 and 2.
std::vector<float> sines(std::size_t first, std::size_t frames, std::mt19937& rng)
{
    std::uniform_real_distribution<float> loud(-0.9f, 0.9f);
    std::vector<float> x(frames * kChannels);
    for (std::size_t i = 0; i < frames; ++i) {
        const double phase = 2 * std::numbers::pi * 1000 * static_cast<double>(first + i) / kRate;
        x[i * kChannels + 0] = loud(rng);
        x[i * kChannels + 1] = static_cast<float>(std::pow(10.0, -30.0 / 20) * std::sin(phase));
        x[i * kChannels + 2] = loud(rng);
        x[i * kChannels + 3] = static_cast<float>(std::pow(10.0, -45.0 / 20) * std::sin(phase));
    }
    return x;
}

// The GUI thread's part of a tick: what the window and the dialog's timer do.
void tick(SplCalibrationDialog& d)
{
    d.takeAnalysed();
    d.updateReadings();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

} // namespace

// The user calibrates the first input while it is metered, then switches
// inputs back and forth and stays on the second: from then on every block
// is the second input's alone, none mixed with the first.
TEST_F(SplCalibrationThread, ReadingsAndSwitchesWhileAnotherThreadMeters)
{
    SplCalibrationDialog d(inputs(), kDevice, kRate, nullptr);
    d.show();
    std::atomic<bool> settled{false};
    std::atomic<bool> done{false};
    std::thread feeder([&] {
        std::mt19937 rng(3);
        std::size_t at = 0;
        std::size_t after = 0; // frames fed since the input settled
        // At most 300 s of audio, about twenty times as fast as it would arrive.
        for (int k = 0; at < 300 * 48000 && after < 3 * 48000; ++k) {
            const std::size_t n = kChunks[k % 6];
            const bool counting = settled.load();
            const std::vector<float> x = sines(at, n, rng);
            d.analyseAudio(x.data(), n, kChannels);
            at += n;
            if (counting)
                after += n;
            std::this_thread::sleep_for(std::chrono::microseconds(50 * n / 48));
        }
        done.store(true);
    });

    QElapsedTimer clock;
    clock.start();
    int ticks = 0;
    // Steady on the first input, calibrated with every method page seen and the weighting changed.
    while (!done.load() && clock.elapsed() < 240000 && (!d.calibrateButton->isEnabled() || !d.isSteady(0))) {
        tick(d);
        d.selectMethod(++ticks % 3);
        d.weightingBox->setCurrentIndex(ticks % 3);
        if (ticks % 10 == 0)
            d.grab();
    }
    ASSERT_TRUE(d.isSteady(0));
    d.selectMethod(0);
    d.calibrateButton->click();
    EXPECT_NEAR(AudioSettings::loadInputCalibration(kDevice, 1).splOffset, 124.0, 0.05);
    EXPECT_EQ(d.stateChip->text().left(21), QStringLiteral("0 dBFS = 124.0 dB SPL"));

    for (int index : {1, 0, 1, 0, 1}) {
        d.inputBox->setCurrentIndex(index);
        for (int i = 0; i < 5; ++i)
            tick(d);
    }
    settled.store(true);
    while (!done.load() && clock.elapsed() < 240000) {
        tick(d);
        d.weightingBox->setCurrentIndex(++ticks % 3);
        if (ticks % 10 == 0)
            d.grab();
    }
    feeder.join();
    d.takeAnalysed();
    d.weightingBox->setCurrentIndex(d.weightingBox->findData(0));
    d.updateReadings();
    ASSERT_GE(d.history.size(), 25u);
    for (std::size_t i = 0; i < d.history.size(); ++i) {
        const double level = zv::analysis::meanSquareToDbfs(d.history[i].sumSquares[0] / double(d.history[i].samples));
        ASSERT_NEAR(level, -45.0, 0.05) << i;
    }
    EXPECT_TRUE(d.meterReading->text().startsWith(QStringLiteral("-45.0 dBFS"))) << d.meterReading->text().toStdString();
}

// The same input metered from a thread while the GUI thread ticks, and by the
// serial feed: the same blocks, bit for bit, and the same readings.
TEST_F(SplCalibrationThread, TheThreadedBlocksAreTheSerialOnesBitForBit)
{
    std::mt19937 rng(11);
    std::normal_distribution<float> noise(0.0f, 0.05f);
    std::vector<float> x(static_cast<std::size_t>(5.33 * kRate) * kChannels);
    for (float& v : x)
        v = noise(rng);
    const std::size_t frames = x.size() / kChannels;
    const auto feedAll = [&](const std::function<void(const float*, std::size_t)>& take) {
        std::size_t at = 0;
        for (int k = 0; at < frames; ++k) {
            const std::size_t n = std::min(kChunks[k % 6], frames - at);
            take(x.data() + at * kChannels, n);
            at += n;
        }
    };

    SplCalibrationDialog serial(inputs(), kDevice, kRate, nullptr);
    feedAll([&](const float* p, std::size_t n) { serial.feed(p, n, kChannels); });
    serial.updateReadings();

    SplCalibrationDialog d(inputs(), kDevice, kRate, nullptr);
    d.show();
    std::atomic<bool> fed{false};
    std::thread feeder([&] {
        int k = 0;
        feedAll([&](const float* p, std::size_t n) {
            d.analyseAudio(p, n, kChannels);
            if (++k % 8 == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        fed.store(true);
    });
    QElapsedTimer clock;
    clock.start();
    for (int ticks = 0; !fed.load() && clock.elapsed() < 240000; ++ticks) {
        tick(d);
        d.selectMethod(ticks % 3);
    }
    feeder.join();
    d.takeAnalysed();
    d.updateReadings();

    ASSERT_EQ(serial.history.size(), 53u);
    ASSERT_EQ(d.history.size(), serial.history.size());
    for (std::size_t i = 0; i < d.history.size(); ++i) {
        const auto& a = serial.history[i];
        const auto& b = d.history[i];
        ASSERT_EQ(a.samples, b.samples) << i;
        for (int w = 0; w < 3; ++w) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(a.sumSquares[w]), std::bit_cast<std::uint64_t>(b.sumSquares[w])) << i;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(a.peak[w]), std::bit_cast<std::uint64_t>(b.peak[w])) << i;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(a.fastMax[w]), std::bit_cast<std::uint64_t>(b.fastMax[w])) << i;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(a.slowMin[w]), std::bit_cast<std::uint64_t>(b.slowMin[w])) << i;
        }
    }
    EXPECT_EQ(d.blockFill, serial.blockFill);
    EXPECT_GT(d.blockFill, 0u);
    EXPECT_EQ(d.calibratorReading->text(), serial.calibratorReading->text());
    EXPECT_EQ(d.meterReading->text(), serial.meterReading->text());
}
