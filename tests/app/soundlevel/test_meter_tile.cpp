// Meter tiles as refresh fills them, offscreen: live readings in dB SPL and
// dBFS, the filling Leq window, a meter of an input not measured now,
// overloads and every form of snapshot comparison; the folded line; the bar.
#include "spl_panel_support.h"
#include "support/paint_counter.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace zv::app;
using zv::test::micInput;
using zv::test::SineFeeder;

namespace {

struct Expect {
    // A dash here also means that the bar must hold NaN.
    const char* value;
    const char* unit;
    const char* caption; // "" and hidden
    const char* alert;
    const char* max;
    const char* compare; // a piece of the comparison line; "" and hidden
};

struct Case {
    const char* what;
    const char* meter;     // stored form
    double amplitude;
    // A block is 0.1 s of sound, so 1205 blocks are 120.5 s, which the caption shows as 0:02:00.
    int blocks;
    const char* snapshotValue; // "" none; "live+x" relative to the live value
    const char* snapshotUnit;
    CompareMode mode;
    bool showB;
    Expect expect;
};

} // namespace

TEST(MeterTileRefresh, Cases)
{
    // FOH: calibrated (120 dB); Stage: not calibrated.
    const QList<ChannelInfo> inputs{micInput(0, QStringLiteral("FOH"), 120.0), micInput(1, QStringLiteral("Stage"))};
    // The levels follow from the amplitude, with a full-scale sine at 0 dBFS: 20 log10(0.0501) =
    // -26.0, and the 120 dB of FOH make it 94.0. Peak reads the crest, 3.01 dB above the sine's
    // RMS level, so 0.5 gives -6.02 + 3.01 = -3.0. A difference that rounds to zero keeps its
    // sign, and a snapshot in another unit isn't subtracted but shown as it is.
    const Case cases[] = {
        {"calibrated", "0,0,1,0,0", 0.0501, 30, "", "", CompareMode::Overlay, false,
         {"94.0", "dB SPL", "", "", "Max 94.0", ""}},
        {"uncalibrated and filling", "1,3,1,900,0", 0.5, 1205, "", "", CompareMode::Overlay, false,
         {"-6.0", "dBFS", "SPL not calibrated · Filling: 0:02:00 of 15 min", "", "Max -6.0", ""}},
        {"window full", "0,3,1,60,0", 0.0501, 600, "", "", CompareMode::Overlay, false,
         {"94.0", "dB SPL", "", "", "Max 94.0", ""}},
        {"not measured now", "5,0,1,0,0", 0.5, 10, "", "", CompareMode::Overlay, false,
         {"—", "", "Not a measurement mic now", "", "", ""}},
        {"peak has no maximum", "1,2,0,0,0", 0.5, 10, "", "", CompareMode::Overlay, false,
         {"-3.0", "dBFS", "SPL not calibrated", "", "", ""}},
        {"overload", "1,0,0,0,0", 1.0, 10, "", "", CompareMode::Overlay, false,
         {"-0.0", "dBFS", "SPL not calibrated", "Overload", "Max 0.0", ""}},
        {"difference of +0.04", "0,0,1,0,0", 0.0501, 30, "live-0.04", "dB SPL", CompareMode::Difference, false,
         {"94.0", "dB SPL", "", "", "Max 94.0", "Difference from the snapshot</span> <b>+0.0 dB</b>"}},
        {"difference of -0.04", "0,0,1,0,0", 0.0501, 30, "live+0.04", "dB SPL", CompareMode::Difference, false,
         {"94.0", "dB SPL", "", "", "Max 94.0", "<b>-0.0 dB</b>"}},
        {"difference in another unit", "0,0,1,0,0", 0.0501, 30, "-26.0", "dBFS", CompareMode::Difference, false,
         {"94.0", "dB SPL", "", "", "Max 94.0", "Snapshot</span> <b>-26.0</b> <span style=\"color:#ffffff\">dBFS</span>"}},
        {"overlay", "0,0,1,0,0", 0.0501, 30, "90.25", "dB SPL", CompareMode::Overlay, false,
         {"94.0", "dB SPL", "", "", "Max 94.0", "<b>90.3</b>"}},
        {"not in the snapshot", "0,0,1,0,0", 0.0501, 30, "nan", "dB SPL", CompareMode::Overlay, false,
         {"94.0", "dB SPL", "", "", "Max 94.0", "Not in the snapshot"}},
        {"A/B showing A", "0,0,1,0,0", 0.0501, 30, "80.0", "dB SPL", CompareMode::AB, false,
         {"94.0", "dB SPL", "", "", "Max 94.0", ""}},
        {"A/B showing B", "0,0,1,0,0", 0.0501, 30, "80.0", "dB SPL", CompareMode::AB, true,
         {"80.0", "dB SPL", "Snapshot: Before", "", "", ""}},
        {"A/B showing B, no reading", "1,0,1,0,0", 0.0501, 30, "", "", CompareMode::AB, true,
         {"—", "dBFS", "Snapshot: Before", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored before the panel is built, so that it starts with this one meter.
        QSettings().setValue(QStringLiteral("spl/meters"), QStringList{QString::fromLatin1(c.meter)});
        SplPanel p;
        // Unfolded and shown, because isVisible below is true only if all the parents are visible
        // too.
        p.detailsButton->setChecked(true);
        p.show();
        p.setChannels(inputs, 48000, 2);
        SineFeeder f(2, c.amplitude);
        for (int b = 0; b < c.blocks; ++b)
            f.feedBlocks(p, 1);
        MeterTile* t = p.tiles.value(0);
        ASSERT_NE(t, nullptr);

        Snapshot snap;
        snap.name = QStringLiteral("Before");
        const QString value = QString::fromLatin1(c.snapshotValue);
        if (!value.isEmpty()) {
            // The meter's own value is in dBFS; the input's offset is added so that `live` is the
            // tile's number before rounding.
            const SplPanel::MeterInput& in = p.meterInputs[0];
            const double live = p.model.lock()->levelMeter.value(in.slot, p.meters[0].query) + in.info.splOffset;
            // "live-0.04" leaves "-0.04" after its first four characters, so the snapshot lies
            // 0.04 below and the difference is +0.04. "nan" parses to NaN: the reading is there
            // but has no level.
            const double v = value.startsWith(QStringLiteral("live")) ? live + value.mid(4).toDouble() : value.toDouble();
            // An older reading of the same key comes first: the last one counts.
            snap.spl.append({QStringLiteral("FOH|AF"), QString(), 10.0, QStringLiteral("dB SPL")});
            snap.spl.append({QStringLiteral("FOH|AF"), QString(), v, QString::fromLatin1(c.snapshotUnit)});
        }
        // Without a value, Overlay means no snapshot at all; the A/B row without a value passes a
        // snapshot that has no readings, and the tile then shows a dash.
        if (value.isEmpty() && c.mode == CompareMode::Overlay)
            p.setSnapshotCompare(nullptr, c.mode, false);
        else
            p.setSnapshotCompare(&snap, c.mode, c.showB);

        EXPECT_EQ(t->valueLabel->text(), QString::fromUtf8(c.expect.value));
        EXPECT_EQ(t->unitLabel->text(), QString::fromUtf8(c.expect.unit));
        EXPECT_EQ(t->captionLabel->text(), QString::fromUtf8(c.expect.caption));
        EXPECT_EQ(t->captionLabel->isVisible(), *c.expect.caption || *c.expect.alert);
        EXPECT_EQ(t->alertLabel->text(), QString::fromUtf8(c.expect.alert));
        EXPECT_EQ(t->maxLabel->text(), QString::fromUtf8(c.expect.max));
        // An empty piece is contained in any text, so for those rows the check that the label is
        // hidden is the one that counts.
        EXPECT_TRUE(t->compareLabel->text().contains(QString::fromUtf8(c.expect.compare))) << t->compareLabel->text().toStdString();
        EXPECT_EQ(t->compareLabel->isVisible(), *c.expect.compare != 0);
        // The bar gets the unrounded level and the label one decimal, so they may differ by 0.05,
        // hence the tolerance of 0.06.
        if (QString::fromUtf8(c.expect.value) == QStringLiteral("—"))
            EXPECT_TRUE(std::isnan(t->levelBar->value));
        else
            EXPECT_NEAR(t->levelBar->value, QString::fromUtf8(c.expect.value).toDouble(), 0.06);
        const bool calibrated = QString::fromUtf8(c.expect.unit) == QStringLiteral("dB SPL");
        // The scale goes with the unit. An input not measured now has no unit, so no scale is
        // expected of it.
        if (*c.expect.unit) {
            EXPECT_EQ(t->levelBar->low, calibrated ? 30.0 : -100.0);
            EXPECT_EQ(t->levelBar->high, calibrated ? 130.0 : 0.0);
        }
        // Both inputs are named although the meter belongs to Stage: the feeder drives both
        // channels at full scale.
        if (QString::fromLatin1(c.what) == QStringLiteral("overload"))
            EXPECT_EQ(p.overloadLabel->text(), QStringLiteral("Overload during this measurement: FOH, Stage"));
        // `snap` is declared after the panel and so destroyed before it; the comparison is let go
        // first.
        p.setSnapshotCompare(nullptr, CompareMode::Overlay, false);
    }
}

TEST(MeterTileRefresh, FoldedLineAndInputChanges)
{
    zv::test::clearSplSettings(); // the tiles' fold is stored by the screen
    // One large meter of input 0, and one of input 3, for which no channel is set below.
    QSettings().setValue(QStringLiteral("spl/meters"), QStringList{QStringLiteral("0,0,1,0,1"), QStringLiteral("3,3,1,0,0")});
    SplPanel p;
    p.show();
    // The angle brackets test the escaping: the tile's line must hold them escaped, while the
    // snapshot's key below keeps the plain name.
    p.setChannels({micInput(0, QStringLiteral("FOH <main>"), 120.0)}, 48000, 1);
    SineFeeder f(1, 0.0501);
    for (int b = 0; b < 30; ++b)
        f.feedBlocks(p, 1);
    Snapshot snap;
    snap.spl.append({QStringLiteral("FOH <main>|AF"), QString(), 90.0, QStringLiteral("dB SPL")});
    p.setSnapshotCompare(&snap, CompareMode::Overlay, false);
    ASSERT_EQ(p.tiles.size(), 2);
    MeterTile* t = p.tiles[0];
    EXPECT_FALSE(p.detailsButton->isChecked()) << "folded by default";
    EXPECT_TRUE(t->openPart->isHidden());
    const QString line = t->compactLabel->text();
    for (const char* piece : {"FOH &lt;main&gt;", "AF</span>", ">94.0</span>", "dB SPL", "Max 94.0", "<b>90.0</b>"})
        EXPECT_TRUE(line.contains(QString::fromUtf8(piece))) << piece << " in " << line.toStdString();
    EXPECT_FALSE(line.contains(QStringLiteral("not calibrated")));
    // Inputs count from 0 in storage and from 1 on screen. This one isn't among the channels, so
    // the title falls back to its number, in white.
    EXPECT_TRUE(p.tiles[1]->titleLabel->text().contains(QStringLiteral("Input 4")));
    EXPECT_TRUE(p.tiles[1]->titleLabel->text().contains(QStringLiteral("#ffffff")));

    // Opened: the tile's own widgets show, with a large meter's width.
    p.detailsButton->setChecked(true);
    EXPECT_FALSE(t->openPart->isHidden());
    EXPECT_TRUE(t->compactLabel->isHidden());
    EXPECT_EQ(t->openWidth, 440);
    EXPECT_EQ(p.tiles[1]->openWidth, 220);

    // A chosen colour reaches the tile.
    ChannelInfo recoloured = p.meterInputs[0].info;
    recoloured.chosenColor = QColor(0x11, 0x22, 0x33);
    p.updateChannelColors({recoloured});
    // No block is fed after the change, so the new title comes from updateChannelColors itself.
    EXPECT_TRUE(t->titleLabel->text().contains(QStringLiteral("#112233")));
}

TEST(LevelBarPaint, FillFollowsTheLevel)
{
    // A level fills (level - 30) / 100 of the 200 px: 80 gives 100 px, the last of them at 99. By
    // that rule 30.5 would be 1 px, but its row expects about 9, so a level just above the bottom
    // can still be seen.
    struct Case {
        double value;
        int filledUpTo; // px from the left that show the fill colour; 0 none
    } cases[] = {{130.0, 199}, {80.0, 99}, {30.0, 0}, {10.0, 0}, {std::nan(""), 0}, {30.5, 9}};
    for (const Case& c : cases) {
        LevelBar bar;
        bar.resize(200, 10);
        bar.setLevel(c.value, 30.0, 130.0, QColor(255, 0, 0));
        const QImage img = bar.grab().toImage();
        // Read in the middle row and with thresholds, not an exact colour, which leaves room for
        // smoothed edges.
        auto red = [&](int x) { return qRed(img.pixel(x, 5)) > 200 && qGreen(img.pixel(x, 5)) < 60; };
        if (c.filledUpTo > 0) {
            EXPECT_TRUE(red(c.filledUpTo / 2)) << c.value;
            EXPECT_TRUE(red(std::max(1, c.filledUpTo - 3))) << c.value;
        }
        // Six pixels past the end must be free of the fill. A full bar is left out, as 199 + 6
        // lies outside the image.
        if (c.filledUpTo < 190)
            EXPECT_FALSE(red(c.filledUpTo + 6)) << c.value;
    }
}

// The tiles set their bars at every tick: the same bar again asks for no
// paint (no level is the same whatever the missing value), a change does.
TEST(LevelBarPaint, TheSameBarAgainIsNotPainted)
{
    // Levels set in turn: `first`, the same bar in `again`, then a change. In the last row minus
    // infinity and NaN count as the same missing level, and the change is the colour alone.
    struct Case {
        const char* what;
        double first, again, changed;
        QColor changedColor;
    } cases[] = {
        {"a level", 80.0, 80.0, 80.5, QColor(255, 0, 0)},
        {"no level", std::nan(""), std::nan(""), 70.0, QColor(255, 0, 0)},
        {"no level, infinitely low", -INFINITY, std::nan(""), std::nan(""), QColor(0, 0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelBar bar;
        bar.resize(200, 10);
        bar.setLevel(c.first, 30.0, 130.0, QColor(255, 0, 0));
        bar.show();
        // A window that isn't exposed isn't painted, and a count of zero would then prove nothing.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
        zv::test::PaintCounter counter(&bar);
        // The paints owed to show and to the first level are let through here and then dropped
        // from the count.
        QTest::qWait(50);
        QApplication::processEvents();
        counter.paints = 0;
        for (int tick = 0; tick < 3; ++tick) {
            bar.setLevel(c.again, 30.0, 130.0, QColor(255, 0, 0));
            // A repaint is requested and comes later, so each tick waits long enough for an
            // unwanted one to arrive and be counted.
            QTest::qWait(20);
            QApplication::processEvents();
        }
        EXPECT_EQ(counter.paints, 0);
        bar.setLevel(c.changed, 30.0, 130.0, c.changedColor);
        QDeadlineTimer deadline(5000);
        while (counter.paints == 0 && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_GT(counter.paints, 0);
    }
}
