// Draws the sound level screen's tiles (open, folded, large, not calibrated,
// overloaded, compared with a snapshot) and the meter dialog, to look at by
// eye. Usage: make_meter_pictures <output folder> [en|ja]
#include "app/soundlevel/meter_tile.h"
#include "app/soundlevel/spl_panel.h"
#include "picture_support.h"

#include <QDialog>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <cmath>
#include <numbers>
#include <vector>

using namespace zv::app;

namespace {

// The offset is stored in splOffset as given, NaN included: draw() passes NaN for input 1 to get a
// tile that is not calibrated.
ChannelInfo mic(int input, const QString& name, double offset)
{
    ChannelInfo c;
    c.input = input;
    c.name = name;
    c.role = RoleMeasurementMic;
    c.splOffset = offset;
    return c;
}

// Seconds of 1 kHz sines, one amplitude per input.
void feed(SplPanel& panel, const std::vector<double>& amplitudes, int blocks)
{
    // The samples are interleaved, one frame holding a value per input. A block is 4800 frames,
    // 0.1 s at 48 kHz, so the 1200 blocks that draw() asks for make 120 s of signal.
    const std::size_t channels = amplitudes.size();
    std::vector<float> buffer(4800 * channels);
    // The frame count outlives the call, so a second call would carry the sine on without a jump
    // in phase. It steps once per frame, not per channel.
    static std::uint64_t at = 0;
    for (int b = 0; b < blocks; ++b) {
        for (std::size_t f = 0; f < 4800; ++f, ++at)
            for (std::size_t c = 0; c < channels; ++c)
                buffer[f * channels + c] = float(amplitudes[c] * std::sin(2 * std::numbers::pi * 1000.0 * double(at) / 48000.0));
        panel.feed(buffer.data(), 4800);
    }
}

bool draw(const QString& dir, bool ja)
{
    // Stored before the panel is built, so that the list is already there when the panel starts.
    QSettings().setValue(QStringLiteral("spl/meters"),
                         QStringList{QStringLiteral("0,0,1,0,1"), QStringLiteral("0,3,1,900,0"), QStringLiteral("0,2,2,0,0"),
                                     QStringLiteral("1,0,1,0,0"), QStringLiteral("2,1,0,0,0"), QStringLiteral("5,3,1,0,0")});
    SplPanel panel;
    panel.resize(980, 760);
    panel.show();
    panel.setChannels({mic(0, ja ? QStringLiteral("FOH 中央") : QStringLiteral("FOH centre"), 120.0),
                       mic(1, ja ? QStringLiteral("ステージ") : QStringLiteral("Stage <left>"), std::nan("")),
                       mic(2, QStringLiteral("Sub"), 110.0)},
                      48000, 3);
    feed(panel, {0.0501, 0.2, 1.0}, 1200);
    // The results are joined with &=, which still runs each save after an earlier one has failed.
    bool ok = true;

    panel.detailsButton->setChecked(true);
    zv::pictures::settle();
    ok &= zv::pictures::save(panel.grab(), dir + QStringLiteral("/spl_tiles_open.png"));

    Snapshot snap;
    snap.name = QStringLiteral("Soundcheck");
    // The key starts with the name the panel itself holds, so it matches in both languages. The
    // sine of amplitude 0.0501 has an RMS level near -29 dB; with the offset of 120 that makes
    // 91.0, close to this 91.2.
    snap.spl.append({panel.meterInputs[0].info.name + QStringLiteral("|AF"), QString(), 91.2, QStringLiteral("dB SPL")});
    panel.setSnapshotCompare(&snap, CompareMode::Difference, false);
    zv::pictures::settle();
    ok &= zv::pictures::save(panel.tiles[0]->grab(), dir + QStringLiteral("/spl_tile_difference.png"));
    // snap is declared after panel and so is destroyed before it; the comparison is taken off here
    // while snap still exists.
    panel.setSnapshotCompare(nullptr, CompareMode::Overlay, false);

    panel.detailsButton->setChecked(false);
    zv::pictures::settle();
    ok &= zv::pictures::save(panel.grab(), dir + QStringLiteral("/spl_tiles_folded.png"));

    // The meter dialog as "＋  Add a meter" opens it.
    QTimer::singleShot(50, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            zv::pictures::settle();
            ok &= zv::pictures::save(d->grab(), dir + QStringLiteral("/meter_dialog.png"));
            d->reject();
        } else {
            ok = false;
        }
    });
    // The timer is armed before this click because a modal dialog holds the click until it closes.
    // The lambda runs inside that wait and rejects the dialog, which lets the click return with ok
    // already updated.
    panel.addMeterButton->click();
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    const bool ja = argc > 2 && QByteArray(argv[2]) == "ja";
    return zv::pictures::run(argc, argv, [ja](const QString& dir) { return draw(dir, ja); });
}
