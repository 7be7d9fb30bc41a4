// The generator panel on a real SignalGenerator: entries, masks, level
// maxima, the loud-output question, the status texts and the 64-output limit.
#include "app/shell/language.h"
#include "app/spectrum/generator_panel.h"
#include "audio/signal_generator.h"
#include "spectrum_test_support.h"
#include "support/text_fits.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QSettings>
#include <QSlider>
#include <QDoubleSpinBox>

#include <gtest/gtest.h>

using zv::app::GeneratorPanel;
using zv::audio::SignalGenerator;
using namespace zv::test;

namespace {

// Raw pointers to the panel's child widgets, valid only while that panel lives. `entries()` reads
// the menu afresh on each call, so it also gives the right actions after a later `setOutputs`.
struct Parts {
    QPushButton* run = nullptr;
    QPushButton* outputs = nullptr;
    QComboBox* signal = nullptr;
    QDoubleSpinBox* frequency = nullptr;
    QSlider* level = nullptr;
    QList<QAction*> entries() const { return outputs->menu()->actions(); }
};

// Finds the run button by object name and takes the other push button for the output menu. With a
// third push button in the panel the last one found would win, so a new button there means naming
// it here too. The remaining widgets are found by type alone.
Parts partsOf(GeneratorPanel& panel)
{
    Parts p;
    p.run = panel.findChild<QPushButton*>(QStringLiteral("generatorRun"));
    for (QPushButton* b : panel.findChildren<QPushButton*>())
        if (b != p.run)
            p.outputs = b;
    p.signal = panel.findChild<QComboBox*>();
    p.frequency = panel.findChild<QDoubleSpinBox*>();
    p.level = panel.findChild<QSlider*>();
    return p;
}

// The first two names show as plain OUT1 and OUT2 in the texts below, while the third is appended,
// as "OUT3  Desk".
const QStringList kNames = {QStringLiteral("Out 1"), QStringLiteral("Out 2"), QStringLiteral("Desk")};

} // namespace

TEST(GeneratorPanel, NewPanelIsDetachedAndQuiet)
{
    GeneratorPanel panel;
    const Parts p = partsOf(panel);
    // Stops the test here if a lookup failed, since the checks below dereference these pointers.
    ASSERT_TRUE(p.run && p.outputs && p.signal && p.frequency && p.level);
    EXPECT_EQ(p.outputs->text(), QStringLiteral("No output"));
    EXPECT_EQ(p.outputs->toolTip(), QStringLiteral("No output is available. Choose an output device in I/O setup."));
    for (QWidget* w : {static_cast<QWidget*>(p.run), static_cast<QWidget*>(p.outputs),
                       static_cast<QWidget*>(p.signal), static_cast<QWidget*>(p.level),
                       static_cast<QWidget*>(p.frequency)})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(p.signal->currentText(), QStringLiteral("Pink noise"));
    // `isHidden()` tells an explicit hide. The panel is not shown in this test, so `isVisible()`
    // would be false for the frequency row in any case.
    EXPECT_TRUE(p.frequency->parentWidget()->isHidden());
    // Pink noise is the signal chosen at the start, and its maximum is -10.
    EXPECT_EQ(p.level->maximum(), -10);
    EXPECT_EQ(panel.level(), -40);
    EXPECT_EQ(p.run->text(), QStringLiteral("▶  Generate"));
    EXPECT_EQ(panel.statusText(), QStringLiteral("Signal generator: stopped"));
    EXPECT_EQ(panel.outputMask(), 0u);
}

TEST(GeneratorPanel, AttachingBuildsTheEntriesAndPushesEveryValue)
{
    // The generator starts with values the panel would not choose, so each value read back below
    // must have been written by `setOutputs`.
    SignalGenerator gen;
    gen.running.store(true);
    gen.outputMask.store(0xff);
    gen.signal.store(zv::audio::SineWave);
    GeneratorPanel panel;
    QSignalSpy spy(&panel, &GeneratorPanel::outputMaskChanged);
    // Mask 3 is binary 011: bits 0 and 1 tick OUT1 and OUT2, and OUT3 stays off.
    panel.setOutputs(&gen, kNames, 3);
    const Parts p = partsOf(panel);

    ASSERT_EQ(p.entries().size(), 3);
    const QStringList texts = {QStringLiteral("OUT1"), QStringLiteral("OUT2"), QStringLiteral("OUT3  Desk")};
    const bool ticked[] = {true, true, false};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.entries()[i]->text(), texts[i]);
        EXPECT_TRUE(p.entries()[i]->isCheckable());
        EXPECT_EQ(p.entries()[i]->isChecked(), ticked[i]);
    }
    EXPECT_EQ(p.outputs->text(), QStringLiteral("1/2"));
    EXPECT_EQ(p.outputs->toolTip(), QStringLiteral("Output to: OUT1, OUT2"));
    EXPECT_TRUE(p.run->isEnabled());
    // The panel's mask replaces the 0xff set above, and attaching also stops a generator that was
    // running.
    EXPECT_EQ(gen.outputMask.load(), 3u);
    EXPECT_FALSE(gen.running.load());
    EXPECT_EQ(gen.signal.load(), zv::audio::PinkNoise);
    EXPECT_FLOAT_EQ(gen.levelDb.load(), -40.0f);
    EXPECT_EQ(spy.count(), 0) << "building the menu is no choice of the user";

    // Unticking both: the text, the mask and the signal.
    p.entries()[0]->trigger();
    // The first trigger clears bit 0 and takes the mask from 3 to 2, the second clears bit 1 and
    // leaves 0. The spy must hold these two masks in that order.
    p.entries()[1]->trigger();
    EXPECT_EQ(p.outputs->text(), QStringLiteral("No output chosen"));
    EXPECT_EQ(p.outputs->toolTip(), QStringLiteral("No output chosen"));
    EXPECT_EQ(panel.outputMask(), 0u);
    EXPECT_EQ(gen.outputMask.load(), 0u);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toULongLong(), 2u);
    EXPECT_EQ(spy.at(1).at(0).toULongLong(), 0u);

    // Attached without any output name: still disabled.
    panel.setOutputs(&gen, {}, 3);
    // Mask 3 alone does not enable anything: without names there is no entry to send the signal
    // to.
    EXPECT_FALSE(p.run->isEnabled());
    EXPECT_EQ(p.outputs->text(), QStringLiteral("No output"));
}

TEST(GeneratorPanel, RunAndStopReachTheGenerator)
{
    SignalGenerator gen;
    GeneratorPanel panel;
    panel.setOutputs(&gen, kNames, 1);
    const Parts p = partsOf(panel);
    p.run->click();
    EXPECT_TRUE(gen.running.load());
    EXPECT_EQ(p.run->text(), QStringLiteral("■  Stop"));
    panel.stop();
    EXPECT_FALSE(gen.running.load());
    EXPECT_EQ(p.run->text(), QStringLiteral("▶  Generate"));
    panel.stop(); // stopped already: nothing changes
    EXPECT_FALSE(panel.isRunning());

    // Re-attaching stops silently and leaves the old generator alone.
    p.run->click();
    SignalGenerator other;
    // The panel forgets its running state and writes only to the new generator. The old one keeps
    // running, so a caller that swaps generators has to stop the old one itself.
    panel.setOutputs(&other, kNames, 2);
    EXPECT_FALSE(panel.isRunning());
    EXPECT_TRUE(gen.running.load());
    EXPECT_FALSE(other.running.load());
    EXPECT_EQ(other.outputMask.load(), 2u);
}

// A full header row gives the panel less than it wants: the run button keeps
// the width of its longer text in either state (large fonts included).
TEST(GeneratorPanel, RunButtonKeepsRoomForBothTextsInANarrowRow)
{
    // The font is application-wide, so it is kept here and put back at the end for the tests that
    // follow.
    const QFont before = QApplication::font();
    QFont big = before;
    big.setPointSizeF(before.pointSizeF() * 2.0);
    QApplication::setFont(big);
    SignalGenerator gen;
    GeneratorPanel panel;
    panel.setOutputs(&gen, kNames, 1);
    const Parts p = partsOf(panel);
    panel.resize(150, 60);
    panel.show();
    QApplication::processEvents();
    // The first round measures the button with the Generate text, and its click switches to Stop
    // for the second round. Events are processed after the click so that the layout can react to
    // the new text before the width is read.
    for (int k = 0; k < 2; ++k) {
        EXPECT_GE(p.run->width(), p.run->sizeHint().width()) << p.run->text().toStdString();
        p.run->click();
        QApplication::processEvents();
    }
    panel.stop();
    QApplication::setFont(before);
}

// The level rule, the maxima per signal and the one question, as a table of steps.
TEST(GeneratorPanel, LevelMaximaAndTheLoudQuestion)
{
    SignalGenerator gen;
    GeneratorPanel panel;
    panel.setOutputs(&gen, kNames, 3);
    const Parts p = partsOf(panel);

    // Every step up to -12 applies without a question.
    for (int v = -40; v <= -12; ++v) {
        p.level->setValue(v);
        ASSERT_EQ(panel.level(), v);
        ASSERT_FLOAT_EQ(gen.levelDb.load(), float(v));
    }
    panel.setSignal(zv::audio::SineWave);
    EXPECT_FALSE(p.frequency->parentWidget()->isHidden());
    // The sine may go up to 0 dBFS, which leaves room above -12 for the page steps below.
    EXPECT_EQ(p.level->maximum(), 0);

    // Page up at -12 asks once; No keeps -12.
    QString text;
    int asked = 0;
    // The poll timer has to be started before the step that raises the question, so that it can
    // answer from the event loop once the box is up.
    answerNextMessageBox(QMessageBox::No, &text, &asked);
    p.level->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(panel.level(), -12) << "held at -12 until answered";
    // `asked` is counted just before the button is clicked, so the box can still be open at this
    // point. The next wait lets it close before the level is checked.
    ASSERT_TRUE(waitFor([&] { return asked == 1; }));
    waitFor([] { return QApplication::activeModalWidget() == nullptr; });
    EXPECT_EQ(panel.level(), -12);
    EXPECT_EQ(p.level->value(), -12);
    EXPECT_FLOAT_EQ(gen.levelDb.load(), -12.0f);
    EXPECT_FALSE(panel.isLoudConfirmed());
    EXPECT_TRUE(text.startsWith(QStringLiteral("You are about to raise the generator above -12 dBFS.")));

    // Yes sets -6, and later values apply without asking.
    answerNextMessageBox(QMessageBox::Yes, &text, &asked);
    p.level->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // Waits for the level as well as the count, because the count rises before the click that
    // applies the new value. One page step is 6 dB here: -12 becomes -6.
    ASSERT_TRUE(waitFor([&] { return asked == 2 && panel.level() == -6; }));
    EXPECT_TRUE(panel.isLoudConfirmed());
    EXPECT_FLOAT_EQ(gen.levelDb.load(), -6.0f);
    p.level->setValue(-5);
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(panel.level(), -5);

    // One signal change and the state expected after it. `level` is what remains of the level the
    // previous step left, so the order of the rows matters.
    struct Step {
        int kind;
        int maximum;
        int level;
        bool frequencyShown;
    };
    // Starts from a sine at -5. White noise allows up to -2 and keeps -5, pink noise allows -10
    // and pulls the level down to it. Going back to the sine raises the maximum to 0, but the
    // level stays at -10 and does not return to -5.
    const Step steps[] = {
        {zv::audio::WhiteNoise, -2, -5, false}, // below its maximum: kept
        {zv::audio::PinkNoise, -10, -10, false}, // lowered at once, no question
        {zv::audio::SineWave, 0, -10, true},
    };
    for (const Step& s : steps) {
        panel.setSignal(s.kind);
        EXPECT_EQ(p.level->maximum(), s.maximum) << s.kind;
        EXPECT_EQ(panel.level(), s.level) << s.kind;
        EXPECT_EQ(p.level->value(), s.level) << s.kind;
        EXPECT_FLOAT_EQ(gen.levelDb.load(), float(s.level)) << s.kind;
        EXPECT_EQ(gen.signal.load(), s.kind);
        EXPECT_EQ(!p.frequency->parentWidget()->isHidden(), s.frequencyShown) << s.kind;
    }
    EXPECT_EQ(asked, 2);
    // 0 is well above -12, yet it applies at once: the earlier Yes still holds after the signal
    // changes.
    p.level->setValue(0);
    EXPECT_EQ(panel.level(), 0);
    panel.setSignal(99); // no such entry: nothing changes
    EXPECT_EQ(gen.signal.load(), zv::audio::SineWave);
}

TEST(GeneratorPanel, StatusAndSettingsTexts)
{
    SignalGenerator gen;
    GeneratorPanel panel;
    panel.setOutputs(&gen, kNames, 1);
    const Parts p = partsOf(panel);
    panel.setSignal(zv::audio::SineWave);
    p.level->setValue(-20);

    // `status` says only "stopped" while the generator is idle, whereas `settings` describes the
    // signal in either state. That is why the first row differs in its two texts and the others do
    // not.
    struct Case {
        bool run;
        quint64 mask;
        QString status;
        QString settings;
    };
    // The frequency was not touched, so 1000 Hz is the value a new panel starts with.
    const QString sine = QStringLiteral("Signal generator: Sine wave 1000 Hz · -20 dBFS · outputs ");
    const Case cases[] = {
        {false, 1, QStringLiteral("Signal generator: stopped"), sine + QStringLiteral("OUT1")},
        {true, 1, sine + QStringLiteral("OUT1"), sine + QStringLiteral("OUT1")},
        {true, 0, sine + QStringLiteral("none"), sine + QStringLiteral("none")},
        {true, 5, sine + QStringLiteral("OUT1, OUT3  Desk"), sine + QStringLiteral("OUT1, OUT3  Desk")},
    };
    // `setOutputs` stops the panel at the start of each round, so one click always starts it and
    // never stops a run left over from the row before. The signal and level survive the call. Mask
    // 5 is binary 101 and names OUT1 and OUT3.
    for (const Case& c : cases) {
        panel.setOutputs(&gen, kNames, c.mask);
        if (c.run)
            p.run->click();
        EXPECT_EQ(panel.statusText(), c.status);
        EXPECT_EQ(panel.settingsText(), c.settings);
    }
    // Pink noise has no frequency, so that part drops out of the text. The level of -20 lies below
    // the pink maximum of -10 and is kept.
    panel.setSignal(zv::audio::PinkNoise);
    EXPECT_EQ(panel.settingsText(), QStringLiteral("Signal generator: Pink noise · -20 dBFS · outputs OUT1, OUT3  Desk"));
}

TEST(GeneratorPanel, OffersOnlyTheFirstSixtyFourOutputs)
{
    // Six names more than a 64-bit mask has bits for, as an output takes one bit. The surplus
    // names get no entry.
    QStringList names;
    for (int i = 0; i < 70; ++i)
        names << QStringLiteral("Out %1").arg(i + 1);
    SignalGenerator gen;
    GeneratorPanel panel;
    panel.setOutputs(&gen, names, ~quint64(0));
    const Parts p = partsOf(panel);
    ASSERT_EQ(p.entries().size(), 64);
    EXPECT_EQ(p.entries().last()->text(), QStringLiteral("OUT64"));
    EXPECT_EQ(panel.outputMask(), ~quint64(0));
    EXPECT_EQ(gen.outputMask.load(), ~quint64(0));
    // Entry 63 belongs to the topmost bit and entry 0 to the lowest. Clearing both shows that
    // neither end of the mask is shifted or cut, which a mask computed in 32 bits would fail.
    p.entries()[63]->trigger();
    EXPECT_EQ(panel.outputMask(), ~quint64(0) >> 1);
    p.entries()[0]->trigger();
    EXPECT_EQ(panel.outputMask(), (~quint64(0) >> 1) & ~quint64(1));
}

TEST(GeneratorPanel, LanguageChangeKeepsTheChoices)
{
    SignalGenerator gen;
    GeneratorPanel panel;
    panel.setOutputs(&gen, kNames, 3);
    const Parts p = partsOf(panel);
    panel.setSignal(zv::audio::SineWave);
    // Below -12, so no question box gets in the way of this test.
    p.level->setValue(-14);
    {
        zv::app::Language language;
        language.setLanguage(QStringLiteral("ja"));
        // The language change reaches the widgets through the event queue, so their texts are not
        // renewed until events are processed.
        QCoreApplication::processEvents();
        // The item's data identifies the signal in any language. The text must differ from the
        // English one, or the switch would not have been tested at all.
        EXPECT_EQ(p.signal->currentData().toInt(), int(zv::audio::SineWave));
        EXPECT_NE(p.signal->currentText(), QStringLiteral("Sine wave"));
        EXPECT_FALSE(p.frequency->parentWidget()->isHidden());
        EXPECT_EQ(panel.level(), -14);
        language.setLanguage(QStringLiteral("en"));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(p.signal->currentText(), QStringLiteral("Sine wave"));
    EXPECT_EQ(gen.signal.load(), zv::audio::SineWave);
}

TEST(GeneratorPanel, DecimalFrequenciesAreReadAsTypedInBothLanguages)
{
    SignalGenerator gen;
    GeneratorPanel panel;
    panel.setOutputs(&gen, kNames, 3);
    panel.setSignal(zv::audio::SineWave);
    const Parts p = partsOf(panel);
    // The rows run in this order on one panel, and the last one leaves 63 Hz behind for the check
    // after the loop.
    const struct {
        const char* language;
        const char* typed;
        float hz;
        const char* shown;
    } cases[] = {
        {"en", "31.5", 31.5f, "31.5 Hz"}, {"en", "1000", 1000.0f, "1000 Hz"}, {"en", "12500", 12500.0f, "12500 Hz"},
        {"ja", "31.5", 31.5f, "31.5 Hz"}, {"ja", "63", 63.0f, "63 Hz"},
    };
    zv::app::Language language;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.typed);
        language.setLanguage(QString::fromLatin1(c.language));
        QCoreApplication::processEvents();
        // Selects the old number so that the typed one replaces it, and Return commits it. A
        // decimal point lost on the way would turn 31.5 into 315.
        p.frequency->selectAll();
        QTest::keyClicks(p.frequency, QString::fromLatin1(c.typed));
        QTest::keyClick(p.frequency, Qt::Key_Return);
        EXPECT_FLOAT_EQ(gen.frequency.load(), c.hz);
        // The display drops needless decimals and uses no thousands separator: 1000 reads "1000
        // Hz".
        EXPECT_EQ(p.frequency->text(), QString::fromLatin1(c.shown));
    }
    language.setLanguage(QStringLiteral("en"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel.settingsText().contains(QStringLiteral("Sine wave 63 Hz"))) << panel.settingsText().toStdString();
}

TEST(GeneratorPanelFit, SignalNamesFitTheirBoxAtThePanelsSmallestWidth)
{
    // The language is set before the panel is built, so the texts and size hints measured here
    // belong to that language.
    for (const char* code : {"en", "ja"}) {
        zv::app::Language language;
        language.setLanguage(QLatin1String(code));
        GeneratorPanel panel;
        panel.show();
        QApplication::processEvents();
        // The narrowest width the panel itself asks for. The events processed next let the layout
        // hand the new widths to the children before the combo box is measured.
        panel.resize(panel.minimumSizeHint().width(), panel.sizeHint().height());
        QApplication::processEvents();
        auto* signal = panel.findChild<QComboBox*>(QStringLiteral("generatorSignal"));
        ASSERT_NE(signal, nullptr);
        EXPECT_EQ(zv::test::cutComboItems(signal), std::string()) << code;
        language.setLanguage(QStringLiteral("en"));
    }
    // Removes the language setting so that later tests do not start from one stored here.
    QSettings().remove(QStringLiteral("ui/language"));
}
