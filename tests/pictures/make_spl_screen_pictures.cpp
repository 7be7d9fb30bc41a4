// Draws the whole sound level screen: level graphs and band graph, tiles open
// and folded, narrow and wide, after a few minutes of a show. Usage:
//   make_spl_screen_pictures <output folder> [en|ja]
#include "app/soundlevel/spl_panel.h"
#include "picture_support.h"

#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

using namespace zv::app;

namespace {

// Makes each picture from a new SplPanel whose layout is given through the settings. screen()
// writes the settings first, then builds and shows the panel, names three inputs and has
// feedShow() play four minutes of invented sound into it. emptyScreen() removes the settings and
// sets no inputs at all. main keeps the data folder temporary and joins the results, so a single
// failure makes the run fail without stopping it.
ChannelInfo mic(int input, const QString& name, double offset)
{
    ChannelInfo c;
    c.input = input;
    c.name = name;
    c.role = RoleMeasurementMic;
    c.splOffset = offset;
    return c;
}

// Minutes of a band playing: pink-ish noise whose level follows the song,
// a little different on each input.
void feedShow(SplPanel& panel, int channels, int seconds)
{
    // The same seed for each screen gives them all the same sound, so the pictures differ only in
    // layout and names.
    std::mt19937 rng(5);
    std::normal_distribution<float> noise(0.0f, 1.0f);
    // One filter memory for each input, kept from block to block; more than three channels would
    // run past its end.
    float low[3] = {};
    std::vector<float> buffer(4800 * std::size_t(channels));
    // A block of 4800 frames is a tenth of a second at 48 kHz, so 240 seconds take 2400 blocks.
    for (int b = 0; b < seconds * 10; ++b) {
        const double t = b / 10.0;
        // Swings between 0.02 and 0.07 about every 57 seconds; between 60 and 70 seconds the
        // moving part shrinks to a tenth, so the level stays below 0.025.
        const double level = 0.02 + 0.05 * (0.5 + 0.5 * std::sin(t / 9.0)) * (t > 60 && t < 70 ? 0.1 : 1.0);
        for (std::size_t f = 0; f < 4800; ++f) {
            const float n = noise(rng);
            for (int c = 0; c < channels; ++c) {
                low[c] = 0.97f * low[c] + 0.03f * n; // some low end, as a band has
                // The inputs are scaled by 0.6, 0.45 and 0.3, which puts the third 6 dB below the
                // first.
                buffer[f * std::size_t(channels) + std::size_t(c)] = float(level * (0.6 - 0.15 * c)) * (n * 0.3f + low[c] * 4.0f);
            }
        }
        panel.feed(buffer.data(), 4800);
    }
}

bool screen(const QString& dir, const QString& name, bool bands, bool open, int width, bool ja)
{
    QSettings s;
    // Removes the whole group, so nothing set for the picture before carries over.
    s.remove(QStringLiteral("spl"));
    s.setValue(QStringLiteral("spl/meters"),
               QStringList{QStringLiteral("0,0,1,0,1"), QStringLiteral("0,3,1,60,0"), QStringLiteral("1,0,1,0,0"),
                           QStringLiteral("2,0,2,0,0"), QStringLiteral("0,4,1,0,0")});
    s.setValue(QStringLiteral("spl/graph"), bands ? 1 : 0);
    s.setValue(QStringLiteral("spl/tilesOpen"), open);
    s.setValue(QStringLiteral("spl/graphSpan"), 300);
    // Built only after the settings are written, so that it can start from them.
    SplPanel panel;
    panel.resize(width, 900);
    panel.show();
    panel.setChannels({mic(0, ja ? QStringLiteral("FOH 中央") : QStringLiteral("FOH centre"), 120.0),
                       mic(1, ja ? QStringLiteral("ステージ") : QStringLiteral("Stage <left>"), 118.0),
                       mic(2, QStringLiteral("Delay"), 116.0)},
                      48000, 3);
    feedShow(panel, 3, 240);
    zv::pictures::settle();
    return zv::pictures::save(panel.grab(), QStringLiteral("%1/spl-screen-%2.png").arg(dir, name));
}

// Clears the settings again, since the last screen() call leaves its meters there.
bool emptyScreen(const QString& dir)
{
    QSettings().remove(QStringLiteral("spl"));
    SplPanel panel;
    panel.resize(1100, 700);
    panel.show();
    zv::pictures::settle();
    return zv::pictures::save(panel.grab(), dir + QStringLiteral("/spl-screen-empty.png"));
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit()); // never the user's own logs
    return zv::pictures::run(argc, argv, [&](const QString& dir) {
        // Any other language, or none, gives the English input names.
        const bool ja = argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("ja");
        bool ok = screen(dir, QStringLiteral("levels-folded-wide"), false, false, 1500, ja);
        ok = screen(dir, QStringLiteral("levels-open-narrow"), false, true, 760, ja) && ok;
        ok = screen(dir, QStringLiteral("bands-folded-narrow"), true, false, 760, ja) && ok;
        ok = screen(dir, QStringLiteral("bands-open-wide"), true, true, 1500, ja) && ok;
        ok = emptyScreen(dir) && ok;
        return ok;
    });
}
