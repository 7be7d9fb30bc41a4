/*
 * Lets a test drive the sound level screen without audio hardware or real time. The access class
 * forwards to the panel's private steps, the input helpers describe its channels, and the feeder
 * pushes sines of a chosen amplitude through the panel's feed(). Time comes from a clock that
 * moves only when the test changes it, so feeding samples does not advance it. Saved settings are
 * shared between tests until they are cleared.
 */
#pragma once
// A sound level screen fed with known sines on a clock the test turns.

#include "app/soundlevel/spl_log_writer.h"
#include "app/soundlevel/meter_tile.h"
#include "app/soundlevel/level_bar.h"
#include "app/soundlevel/spl_panel.h"

#include <QLabel>
#include <QPushButton>
#include <QSettings>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

namespace zv::app {

// Reaches the screen's private steps.
class SplPanelTest {
public:
    static void refresh(SplPanel& p) { p.refresh(); }
    static void rebuildTiles(SplPanel& p) { p.rebuildTiles(); }
    static bool editMeter(SplPanel& p, SplPanel::Meter* m, bool isNew) { return SplPanel::editMeter(&p, p.meterChoices(), m, isNew); }
    static void addMeter(SplPanel& p) { p.addMeter(); }
    static void showTileMenu(SplPanel& p, int k) { p.showTileMenu(k); }
    static void removeMeter(SplPanel& p, int k) { p.removeMeter(k); }
    static void moveMeter(SplPanel& p, int k, int d) { p.moveMeter(k, d); }
    // The index is not checked, so k must be a tile that exists.
    static void setTileQuantity(SplPanel& p, int k, int q) { p.setTileQuantity(p.tiles[k], q); }
    static void setTileWeighting(SplPanel& p, int k, int w) { p.setTileWeighting(p.tiles[k], w); }
    static void toggleLog(SplPanel& p, bool on) { p.toggleLog(on); }
    static void waitForWriter(SplPanel& p) { p.writer->wait(); }
    static void loadMeters(SplPanel& p) { p.loadMeters(); }
};

} // namespace zv::app

namespace zv::test {

// Without an offset the input gets NaN, which stands for no value, whereas 0 would be a real
// offset.
inline app::ChannelInfo micInput(int input, const QString& name, double offset = std::nan(""))
{
    app::ChannelInfo c;
    c.input = input;
    c.name = name;
    c.role = app::RoleMeasurementMic;
    c.splOffset = offset;
    return c;
}

inline app::ChannelInfo referenceInput(int input)
{
    app::ChannelInfo c;
    c.input = input;
    c.name = QStringLiteral("Ref");
    c.role = app::RoleReference;
    return c;
}

// A clock the test turns; starts at `startMs`.
struct TestClock {
    // Shared, so copies of this struct and the clocks handed out all see one time.
    std::shared_ptr<std::int64_t> now = std::make_shared<std::int64_t>(0);
    app::SplPanel::Clock clock() const
    {
        // Captures the pointer and not this struct, so the clock still works after the struct is
        // gone.
        auto n = now;
        return [n] { return *n; };
    }
};

// Interleaved 1 kHz sines of `amplitude` at 48 kHz on every channel, continuous across calls.
class SineFeeder {
public:
    SineFeeder(int channels, double amplitude)
        : channels(channels), amplitude(amplitude) {}
    // `blocks` whole 100 ms blocks into the panel in one feed call.
    void feedBlocks(app::SplPanel& panel, int blocks)
    {
        // 100 ms at 48 kHz are 4800 frames: 3 blocks on 2 channels give 14400 frames and 28800
        // samples.
        const std::size_t frames = std::size_t(blocks) * 4800;
        buffer.resize(frames * std::size_t(channels));
        for (std::size_t f = 0; f < frames; ++f, ++at) {
            const float v = float(amplitude * std::sin(2.0 * std::numbers::pi * 1000.0 * double(at) / 48000.0));
            for (int c = 0; c < channels; ++c)
                buffer[f * std::size_t(channels) + std::size_t(c)] = v;
        }
        panel.feed(buffer.data(), frames);
    }
    int channels;
    double amplitude;
    // Frames fed so far, never reset, which keeps the phase running from one call to the next.
    std::uint64_t at = 0;
    std::vector<float> buffer;
};

inline void clearSplSettings()
{
    QSettings s;
    s.remove(QStringLiteral("spl"));
}

} // namespace zv::test
