/*
 * Checks a level meter and the panel that shows one card per input channel. Most meter tests feed
 * linear peaks while a hand-moved clock stands still or jumps, so fall, hold and clip times are
 * checked to the millisecond without waiting; one test runs on the real clock instead. The
 * painting test reads single pixels from a grabbed image. The panel tests fill a fresh panel
 * through setChannels and then look at cards(), at the signals and at child widgets found by type
 * or object name. The language test removes the stored language before and after itself, because
 * settings outlive a test.
 */
#include "app/graphs/channel_panel.h"
#include "app/graphs/color_button.h"
#include "app/graphs/help_button.h"
#include "app/shell/language.h"
#include "support/qt_print.h"
#include "app/shell/theme.h"
#include "wait_for.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>

#include <cmath>

#include <gtest/gtest.h>

using namespace zv::app;

namespace {

// A meter on a clock the test moves by hand.
struct DrivenMeter {
    HMeter meter;
    // Starts above 0, because a time of 0 stands for "no update yet", as the real-clock test below
    // says.
    qint64 now = 1000;
    DrivenMeter()
    {
        // The meter asks for the time through this lambda, so a test moves time just by changing
        // `now`; no timer or event loop is involved.
        meter.setTimeSource([this] { return now; });
    }
    // setLevel takes a linear peak, so the decibel value is converted with 10^(db/20): feed(-6)
    // passes about 0.501 and feed(0) passes exactly 1.
    void feed(float db, bool clipped = false) { meter.setLevel(float(std::pow(10.0, db / 20.0)), clipped); }
};

// Fills in what a card needs and leaves the other fields, such as showToggle, note and
// colorChoosable, at their defaults. Tests that need them set them on the returned value before
// calling setChannels.
ChannelPanel::Channel channel(int input, const QString& name)
{
    ChannelPanel::Channel c;
    c.input = input;
    c.name = name;
    c.detail = QStringLiteral("Measurement mic");
    c.color = theme::seriesColor(input);
    return c;
}

} // namespace

TEST(HMeterBallistics, SilenceShowsAnEmptyMeter)
{
    // Zero has no logarithm, and 1e-9 and 1e-12 would be -180 and -240 dB. The three inputs must
    // end at the bottom of the scale, -60, instead of at minus infinity or far below the bar.
    for (float peak : {0.0f, 1e-9f, 1e-12f}) {
        DrivenMeter m;
        m.meter.setLevel(peak, false);
        EXPECT_FLOAT_EQ(m.meter.level(), -60) << peak;
        EXPECT_FLOAT_EQ(m.meter.peak(), -60) << peak;
    }
}

TEST(HMeterBallistics, OverFullScaleKeepsItsRealValue)
{
    DrivenMeter m;
    // 20·log10(1.5) is 3.52 dB. The scale has a floor at -60 but no ceiling at 0, so an input
    // above full scale stays readable as such.
    m.meter.setLevel(1.5f, false);
    EXPECT_NEAR(m.meter.peak(), 3.52, 0.01);
    EXPECT_NEAR(m.meter.level(), 3.52, 0.01);
}

TEST(HMeterBallistics, RisesAtOnceAndFallsAt26DbPerSecond)
{
    DrivenMeter m;
    m.feed(-10);
    EXPECT_NEAR(m.meter.level(), -10, 1e-4);
    // Half a second at 26 dB per second is 13 dB, which takes the level from -10 to -23 and, after
    // the next half second, to -36.
    m.now += 500;
    m.feed(-50);
    EXPECT_NEAR(m.meter.level(), -23, 1e-3);
    m.now += 500;
    m.feed(-50);
    EXPECT_NEAR(m.meter.level(), -36, 1e-3);
    // Two seconds would allow a fall of 52 dB, from -36 to -88, but the bar stops at the input of
    // -50.
    m.now += 2000;
    m.feed(-50);
    EXPECT_NEAR(m.meter.level(), -50, 1e-3) << "never below the input";
    // A rise has no speed limit: 45 dB are made up within 33 ms.
    m.now += 33;
    m.feed(-5);
    EXPECT_NEAR(m.meter.level(), -5, 1e-4);
}

TEST(HMeterBallistics, FirstUpdateDoesNotFall)
{
    DrivenMeter m;
    // The 499 seconds before the first update must not count as time to fall, since there is no
    // earlier value to fall from.
    m.now = 500000; // long after construction
    m.feed(-30);
    EXPECT_NEAR(m.meter.level(), -30, 1e-4);
}

TEST(HMeterBallistics, PeakHoldsFor1500MsThenJumpsToTheCurrentValue)
{
    DrivenMeter m;
    m.feed(-6);
    // The lower values fed here must neither replace the held peak nor restart its hold. The last
    // round, at t = 1500, shows that the limit itself still belongs to the hold.
    for (int t = 100; t <= 1500; t += 100) {
        m.now += 100;
        m.feed(-55);
        EXPECT_NEAR(m.meter.peak(), -6, 1e-4) << t;
    }
    // One millisecond past the hold the peak drops straight to the input of -55. The bar has its
    // own timing: after 1.501 s it has fallen 39.03 dB, to about -45.03, so for a while the peak
    // value lies below the bar.
    m.now += 1;
    m.feed(-55);
    EXPECT_NEAR(m.meter.peak(), -55, 1e-4);
    EXPECT_NEAR(m.meter.level(), -6 - 26 * 1.501, 1e-3) << "while the bar is still falling";
}

TEST(HMeterBallistics, SteadyInputKeepsThePeakAtTheLevel)
{
    DrivenMeter m;
    // 100 updates 33 ms apart last about 3.3 s, longer than the 1500 ms hold, so the hold runs out
    // on the way and the peak must settle on the same value again.
    for (int i = 0; i < 100; ++i) {
        m.feed(-18);
        m.now += 33;
    }
    EXPECT_NEAR(m.meter.peak(), -18, 1e-4);
    EXPECT_NEAR(m.meter.level(), -18, 1e-4);
}

TEST(HMeterBallistics, ClipLightStays2000MsAfterTheLastClip)
{
    DrivenMeter m;
    m.feed(0, true);
    EXPECT_TRUE(m.meter.clipLit());
    // The second clip comes while the light is still on and starts the 2000 ms anew. At the first
    // check below, 2999 ms have passed since the first clip but 1999 since the second.
    m.now += 1000;
    m.feed(-50, true);
    m.now += 1999;
    m.feed(-50);
    EXPECT_TRUE(m.meter.clipLit());
    // No level is fed after this step, so clipLit() has to compare with the clock itself; at
    // exactly 2000 ms the light is already off.
    m.now += 1;
    EXPECT_FALSE(m.meter.clipLit());
}

TEST(HMeterBallistics, ResetShowsTheNextValueAtOnce)
{
    DrivenMeter m;
    m.feed(-3, true);
    // Resetting clears the bar, the held peak and the clip light together, though the clock has
    // not moved since the clip.
    m.meter.reset();
    EXPECT_FLOAT_EQ(m.meter.level(), -60);
    EXPECT_FLOAT_EQ(m.meter.peak(), -60);
    EXPECT_FALSE(m.meter.clipLit());
    // After an hour without updates the next value must appear as on a new meter, with no remains
    // of the old peak of -3.
    m.now += 3600 * 1000;
    m.feed(-45);
    EXPECT_NEAR(m.meter.level(), -45, 1e-4);
    EXPECT_NEAR(m.meter.peak(), -45, 1e-4);
}

TEST(HMeterBallistics, DrivenByItsOwnClock)
{
    // The real clock: the bar falls once time has passed.
    HMeter meter;
    waitFor([] { return false; }, 5); // a time of 0 would mean "no update yet"
    meter.setLevel(1.0f, false);
    // The condition is never true, so waitFor serves as a plain delay. About 120 ms at 26 dB per
    // second is a fall of roughly 3 dB; the bounds below are wide because real time varies with
    // the load of the machine.
    waitFor([] { return false; }, 120);
    meter.setLevel(0.0f, false);
    EXPECT_LT(meter.level(), 0.0f);
    EXPECT_GT(meter.level(), -60.0f);
}

TEST(HMeterPainting, BarColoursAndClipDot)
{
    DrivenMeter m;
    m.meter.resize(290, 22);
    m.feed(-1, true);
    const QImage img = m.meter.grab().toImage();
    // The scale takes the width less 82 pixels, here 208; the clip dot lies to the right of it.
    // The samples assume a device pixel ratio of 1, since pixelColor counts image pixels, not
    // widget units.
    const int trackW = 290 - 82;
    // Maps -60..0 dB linearly onto the track: -30 gives x = 104, -7.5 gives 182 and -2 gives 201.
    // With the input at -1 the bar ends near 204, so the three samples fall on lit parts.
    auto xOf = [trackW](double db) { return int(trackW * (db + 60) / 60); };
    EXPECT_EQ(img.pixelColor(xOf(-30), 11).name(), QStringLiteral("#2ed3bf"));
    EXPECT_EQ(img.pixelColor(xOf(-7.5), 11).name(), QStringLiteral("#ffc15e"));
    EXPECT_EQ(img.pixelColor(xOf(-2), 11).name(), QStringLiteral("#ff5c6c"));
    EXPECT_EQ(img.pixelColor(trackW + 10, 11).name(), QStringLiteral("#ff5c6c")) << "clip dot";

    DrivenMeter quiet;
    quiet.meter.resize(290, 22);
    // At -40 the bar ends near x = 69, so the samples at -13 (162) and -3 (197) show the unlit
    // track.
    quiet.feed(-40);
    const QImage q = quiet.meter.grab().toImage();
    EXPECT_EQ(q.pixelColor(xOf(-13), 11).name(), QStringLiteral("#303545")) << "recommended range, unlit";
    EXPECT_EQ(q.pixelColor(xOf(-3), 11).name(), QStringLiteral("#252935"));
    EXPECT_EQ(q.pixelColor(trackW + 10, 11).name(), QStringLiteral("#252935")) << "clip dot off";
}

class ChannelPanelTest : public ::testing::Test {
protected:
    ChannelPanel panel;
};

TEST_F(ChannelPanelTest, CardsFollowTheChannelsInOrder)
{
    auto a = channel(0, QStringLiteral("Mic L"));
    auto b = channel(3, QStringLiteral("Reference"));
    // Without the toggle the card's showButton is null, so code that walks the cards has to check
    // the pointer first.
    b.showToggle = false;
    b.note = QStringLiteral("Calibrate again");
    panel.setChannels({a, b});
    // An ASSERT, because the index accesses below would run past the end with fewer cards.
    ASSERT_EQ(panel.cards().size(), 2);
    EXPECT_NE(panel.cards()[0].showButton, nullptr);
    EXPECT_EQ(panel.cards()[1].showButton, nullptr);
    EXPECT_NE(panel.cards()[0].meter, nullptr);
    EXPECT_EQ(panel.cards()[0].showButton->text(), QStringLiteral("Show"));
    EXPECT_EQ(panel.cards()[0].showButton->toolTip(), QStringLiteral("Show this input in the graphs."));
    EXPECT_TRUE(panel.cards()[0].showButton->isChecked());
    EXPECT_EQ(panel.cards()[0].showButton->property("role").toString(), QStringLiteral("pill"));

    auto* help = panel.cards()[0].frame->findChild<HelpButton*>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->key(), 49);

    auto* note = panel.cards()[1].frame->findChild<QLabel*>(QStringLiteral("channelNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->property("caption").toBool());
    EXPECT_TRUE(note->property("alert").toBool());
}

TEST_F(ChannelPanelTest, NamesAreShownAsPlainText)
{
    // Device and input names come from outside: mark-up in them is text.
    auto c = channel(0, QStringLiteral("<b>In 1</b><img src=x>"));
    c.detail = QStringLiteral("<i>USB</i>");
    c.note = QStringLiteral("<a href='x'>x</a>");
    panel.setChannels({c});
    const auto labels = panel.cards()[0].frame->findChildren<QLabel*>();
    // findChildren searches the whole depth of the card, so the meter's caption counts too. A
    // label added to the card changes this number.
    ASSERT_EQ(labels.size(), 4); // name, detail, note and the meter's caption
    // A QLabel starts with Qt::AutoText, which would render the mark-up, so each label in the card
    // needs the plain format set explicitly.
    for (QLabel* label : labels)
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    auto* name = panel.cards()[0].frame->findChild<QLabel*>(QStringLiteral("channelName"));
    EXPECT_EQ(name->text(), QStringLiteral("<b>In 1</b><img src=x>"));
}

// The warnings and the transfer screen give RMS levels in dBFS; the card says
// its number is the peak, in the same unit.
TEST_F(ChannelPanelTest, MetersSayTheyShowThePeakInDbfs)
{
    panel.setChannels({channel(0, QStringLiteral("A")), channel(1, QStringLiteral("B"))});
    panel.setAverageCard(true, true, theme::seriesColor(1));
    // A peak of 0.5 is -6.02 dB and reads as "-6.0 dBFS"; 0.1 would be -20 dB, so the text shows
    // which of the two numbers reaches the meter. Card 1 gets no level and must read minus
    // infinity, not -60.
    panel.setLevel(0, 0.5f, 0.1f, false);
    const struct {
        int card;
        const char* value;
    } cases[] = {{0, "-6.0 dBFS"}, {1, "−∞ dBFS"}};
    for (const auto& c : cases) {
        const auto& card = panel.cards()[c.card];
        ASSERT_NE(card.meterCaption, nullptr);
        EXPECT_EQ(card.meterCaption->text(), QStringLiteral("Peak"));
        EXPECT_TRUE(card.meterCaption->toolTip().isEmpty());
        EXPECT_TRUE(card.meter->toolTip().contains(QStringLiteral("RMS")));
        EXPECT_EQ(card.meter->valueText(), QString::fromUtf8(c.value));
    }
    EXPECT_EQ(panel.averageCard().meterCaption, nullptr); // no meter, no caption
    panel.resize(300, 400);
    panel.show();
    QCoreApplication::processEvents();
    panel.grab().save(QStringLiteral("/tmp/zv-channel-cards.png"));
}

TEST_F(ChannelPanelTest, ToggleReportsTheInputNumber)
{
    // Input 5 sits at position 1, so a signal that carried the position instead of the input
    // number would be noticed.
    panel.setChannels({channel(0, QStringLiteral("A")), channel(5, QStringLiteral("B"))});
    QSignalSpy spy(&panel, &ChannelPanel::visibilityChanged);
    panel.cards()[1].showButton->click();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toInt(), 5);
    EXPECT_FALSE(spy[0][1].toBool());
}

TEST_F(ChannelPanelTest, LevelsGoToTheCardAtThePosition)
{
    // setLevel goes by position in the list, unlike visibilityChanged, which reports the input
    // number. Inputs 4 and 7 differ from positions 0 and 1, so a mix-up would show.
    panel.setChannels({channel(4, QStringLiteral("A")), channel(7, QStringLiteral("B"))});
    panel.setLevel(1, 0.5f, 0.1f, false);
    EXPECT_FLOAT_EQ(panel.cards()[0].meter->level(), -60);
    EXPECT_NEAR(panel.cards()[1].meter->level(), -6.02, 0.01);
    // Positions -1 and 2 lie just outside the two cards and are ignored; the full-scale value
    // would raise either meter if it got through.
    panel.setLevel(-1, 1.0f, 1.0f, true);
    panel.setLevel(2, 1.0f, 1.0f, true);
    EXPECT_FLOAT_EQ(panel.cards()[0].meter->level(), -60);
    EXPECT_NEAR(panel.cards()[1].meter->level(), -6.02, 0.01);
    panel.resetLevels();
    EXPECT_FLOAT_EQ(panel.cards()[1].meter->level(), -60);
}

TEST_F(ChannelPanelTest, EmptyTextOnlyWithoutCards)
{
    auto* label = panel.findChild<QLabel*>(QStringLiteral("emptyText"));
    ASSERT_NE(label, nullptr);
    panel.setEmptyText(QStringLiteral("No input has a use yet."));
    panel.setChannels({});
    // isVisibleTo tells whether the label would show if the panel did. isVisible would be false
    // here in either case, as the panel itself is not shown.
    EXPECT_TRUE(label->isVisibleTo(&panel));
    panel.setChannels({channel(0, QStringLiteral("A"))});
    EXPECT_FALSE(label->isVisibleTo(&panel));
    panel.setChannels({});
    panel.setEmptyText(QString());
    EXPECT_FALSE(label->isVisibleTo(&panel));
}

TEST_F(ChannelPanelTest, AverageCardStaysBelowTheChannelCards)
{
    panel.setChannels({channel(0, QStringLiteral("A"))});
    panel.setAverageCard(true, false, theme::seriesColor(6));
    // Copied so that the old pointers are still at hand to compare after setChannels has run
    // again.
    const ChannelPanel::Card avg = panel.averageCard();
    ASSERT_NE(avg.frame, nullptr);
    EXPECT_EQ(avg.meter, nullptr);
    EXPECT_FALSE(avg.showButton->isChecked());
    QSignalSpy spy(&panel, &ChannelPanel::averageVisibilityChanged);
    avg.showButton->click();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(spy[0][0].toBool());

    panel.setChannels({channel(0, QStringLiteral("A")), channel(1, QStringLiteral("B"))});
    EXPECT_EQ(panel.averageCard().frame, avg.frame) << "setChannels leaves the average card alone";
    EXPECT_GT(avg.frame->y(), -1);
    auto* column = panel.cards()[0].frame->parentWidget();
    ASSERT_EQ(column, &panel);
    // Gives the unshown panel a size so that its layout places the cards; the y values can be
    // compared because both frames have the panel as parent.
    panel.adjustSize();
    EXPECT_LT(panel.cards()[1].frame->y(), avg.frame->y());

    // QPointer turns null when its object is destroyed. No events are processed before the check,
    // so a deferred deletion would fail it.
    QPointer<QWidget> old = avg.frame;
    panel.setAverageCard(false, false, QColor());
    EXPECT_TRUE(old.isNull()) << "deleted at once";
    EXPECT_EQ(panel.averageCard().frame, nullptr);
}

TEST_F(ChannelPanelTest, ColourChoiceArrivesAfterTheButtonsSignalReturned)
{
    auto c = channel(2, QStringLiteral("A"));
    c.colorChoosable = true;
    panel.setChannels({c});
    auto* button = panel.cards()[0].frame->findChild<ColorButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isAutomatic());

    // The receiver rebuilds every card, which deletes the button that sent.
    QList<QColor> received;
    QObject::connect(&panel, &ChannelPanel::colorChosen, &panel, [&](int input, QColor color) {
        EXPECT_EQ(input, 2);
        received.append(color);
        auto again = channel(2, QStringLiteral("A"));
        again.colorChoosable = true;
        panel.setChannels({again});
    });
    // Emits the button's signal directly instead of going through its menu. The panel has to pass
    // it on later from the event loop, because the receiver above deletes this button while
    // rebuilding the cards.
    emit button->colorChosen(QColor(0x4f, 0x7d, 0xff));
    EXPECT_TRUE(received.isEmpty()) << "not inside the button's own signal";
    ASSERT_TRUE(waitFor([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received[0].name(), QStringLiteral("#4f7dff"));
}

TEST_F(ChannelPanelTest, LanguageSwitchRetranslatesTheLiveCards)
{
    QSettings().remove(QStringLiteral("ui/language"));
    panel.setChannels({channel(0, QStringLiteral("A"))});
    panel.setAverageCard(true, true, theme::seriesColor(1));
    // Kept to show that the switch sets new texts on the same widgets, so pointers held by others
    // stay valid.
    QPushButton* toggle = panel.cards()[0].showButton;
    QWidget* frame = panel.cards()[0].frame;
    panel.show();

    Language language;
    language.setLanguage(QStringLiteral("ja"));
    // Delivers waiting language-change events now, as no event loop runs in this test.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(panel.cards()[0].showButton, toggle) << "nothing rebuilt";
    EXPECT_EQ(panel.cards()[0].frame, frame);
    EXPECT_EQ(toggle->text(), QString::fromUtf8("表示"));
    EXPECT_EQ(panel.averageCard().showButton->text(), QString::fromUtf8("表示"));
    auto* avgName = panel.averageCard().frame->findChild<QLabel*>(QStringLiteral("channelName"));
    EXPECT_EQ(avgName->text(), QString::fromUtf8("マイク平均"));
    EXPECT_EQ(panel.cards()[0].meterCaption->text(), QString::fromUtf8("ピーク"));

    language.setLanguage(QStringLiteral("en"));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(toggle->text(), QStringLiteral("Show"));
    EXPECT_EQ(avgName->text(), QStringLiteral("Mic average"));
    QSettings().remove(QStringLiteral("ui/language"));
}
