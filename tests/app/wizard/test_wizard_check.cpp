// The level check page on a scripted audio system: levels and times driven by the test.
#include "wizard_fixture.h"

#include <QPushButton>

using namespace zv::app;
using zv::test::WizardTest;
using zv::test::box;
using zv::test::device;

namespace {

// Tests the wizard's level check page without real sound or waiting. enter() builds the wizard and
// goes to page 4, where the engine is started; level() puts a reading into the engine's processor;
// pollLevelsAt() then evaluates the readings for a time in milliseconds chosen by the test, and
// the status texts are compared. A level has to be added before the poll that should see it.
class CheckTest : public WizardTest {
protected:
    CheckPage* enter(unsigned inputs = 2, unsigned outputs = 2)
    {
        make(inputs, outputs);
        goTo(4);
        return wizard->checkPage();
    }
    // Adds a block of 256 frames to a zero-based input, with the energy of a signal that stays at
    // the peak: 0.5 gives 0.5 × 0.5 × 256 = 64.
    void level(int input, float peak, bool clip = false)
    {
        // A clipped block has a peak at full scale; the flag comes from the same block.
        engine.processor.levels[size_t(input)].add(clip ? 1.0f : peak, double(peak) * peak * 256, 256);
    }
    QString mic() { return text(wizard->checkPage(), "micStatus"); }
};

const QString kSound = QStringLiteral("✔ Sound arrives from the microphone.");
const QString kClip = QStringLiteral("⚠ The microphone input is clipping (too loud). Turn its input gain down.");

} // namespace

TEST_F(CheckTest, SoundThresholdIsAboveThreePerMille)
{
    CheckPage* page = enter();
    ASSERT_TRUE(page->engineStarted());
    // Exactly 0.003 does not count as sound yet; the next larger float, from nextafter, does.
    level(0, 0.003f);
    page->pollLevelsAt(100);
    EXPECT_TRUE(mic().isEmpty()) << mic().toStdString();
    level(0, std::nextafter(0.003f, 1.0f));
    page->pollLevelsAt(200);
    EXPECT_EQ(mic(), kSound);
}

TEST_F(CheckTest, ClippingHoldsTwoSecondsAfterTheLastClip)
{
    CheckPage* page = enter();
    level(0, 0.5f, true);
    page->pollLevelsAt(5000);
    EXPECT_EQ(mic(), kClip);
    // 1999 ms after the clip the warning still stands; at 2000 ms it ends. No new level is added
    // in between, so the sound text at the end shows that the first block's sound is remembered.
    page->pollLevelsAt(6999);
    EXPECT_EQ(mic(), kClip);
    page->pollLevelsAt(7000);
    EXPECT_EQ(mic(), kSound);
}

TEST_F(CheckTest, HintsAfterTheirTimesNameTheInputsAndOutputs)
{
    make(4, 4);
    goTo(3);
    // Indexes start at 0 while the texts count from 1: input 2 is IN 3, input 3 is IN 4, and
    // output 2 is OUT 3.
    choose(connectBox("micBox"), 2);
    choose(connectBox("referenceBox"), 3);
    choose(connectBox("referenceOutBox"), 2);
    goTo(4);
    CheckPage* page = wizard->checkPage();
    page->pollLevelsAt(3000);
    EXPECT_TRUE(mic().isEmpty());
    // The wait must be exceeded: nothing at 3000, the hint at 3001.
    page->pollLevelsAt(3001);
    EXPECT_EQ(mic(), QStringLiteral("No sound from the microphone yet. Check the cable, that it is on IN 3, the "
                                    "input gain, and +48V (phantom power)."));
    auto* button = page->findChild<QPushButton*>("testButton");
    EXPECT_EQ(button->text(), QStringLiteral("▶ Test the reference cable (OUT 3 only, quiet)"));
    button->click();
    ASSERT_TRUE(button->isChecked());
    EXPECT_EQ(button->text(), QStringLiteral("■ Stop the test signal"));
    // Pink noise at -30 dBFS on the reference cable's output only.
    const auto& g = engine.processor.generator;
    EXPECT_TRUE(g.running.load());
    EXPECT_EQ(g.signal.load(), zv::audio::PinkNoise);
    EXPECT_FLOAT_EQ(g.levelDb.load(), -30.0f);
    // One bit per output: OUT 3 is index 2, so 1 << 2 = 4 and no other output plays.
    EXPECT_EQ(g.outputMask.load(), 4u);
    // A time far past the wait, so that the hint for the missing reference is due.
    page->pollLevelsAt(1000000);
    EXPECT_EQ(text(page, "referenceStatus"),
              QStringLiteral("No signal on IN 4. Check the short cable from OUT 3 to IN 4, and the input gain of IN 4."));
    level(3, 0.1f);
    page->pollLevelsAt(1000033);
    EXPECT_EQ(text(page, "referenceStatus"),
              QStringLiteral("✔ The reference arrives on IN 4. Press the button again to stop the test signal."));
    button->click();
    EXPECT_FALSE(g.running.load());
}

TEST_F(CheckTest, ReferenceNoneMetersOnlyTheMicrophone)
{
    make(2, 2);
    goTo(3);
    choose(connectBox("referenceBox"), -1);
    goTo(4);
    EXPECT_FALSE(wizard->checkPage()->findChild<QPushButton*>("testButton")->isVisible());
    // Well past the 3000 ms after which a microphone hint is due, and still nothing is said about
    // a reference.
    wizard->checkPage()->pollLevelsAt(10000);
    EXPECT_TRUE(text(wizard->checkPage(), "referenceStatus").isEmpty());
}

TEST_F(CheckTest, NoOutputsLeaveTheButtonUncheckedAndTheGeneratorOff)
{
    fake.devices["jack"] = {device("Box", 2, 0, {48000}, 48000, true, false)};
    make();
    goTo(4);
    auto* button = wizard->checkPage()->findChild<QPushButton*>("testButton");
    wizard->checkPage()->setTestSignal(true);
    EXPECT_FALSE(button->isChecked());
    EXPECT_FALSE(engine.processor.generator.running.load());
}

TEST_F(CheckTest, AStartFailureShowsTheEscapedErrorAndNextStaysEnabled)
{
    // Set before enter(), since arriving on the page opens the device.
    fake.openError = "device <b>Box</b> & friends are gone";
    CheckPage* page = enter();
    EXPECT_FALSE(page->engineStarted());
    EXPECT_TRUE(mic().startsWith("The audio interface could not be opened.")) << mic().toStdString();
    EXPECT_TRUE(mic().contains("<br>")) << mic().toStdString();
    // The status has a line break tag of its own, so the error text must be escaped or its b tags
    // would act as markup.
    EXPECT_TRUE(mic().contains("device &lt;b&gt;Box&lt;/b&gt; &amp; friends")) << mic().toStdString();
    EXPECT_FALSE(mic().contains("<b>Box")) << mic().toStdString();
    auto* button = page->findChild<QPushButton*>("testButton");
    button->click();
    EXPECT_FALSE(button->isChecked()) << "a press that cannot start the signal springs back";
    EXPECT_FALSE(engine.processor.generator.running.load());
    EXPECT_TRUE(wizard->button(QWizard::NextButton)->isEnabled());
    wizard->next();
    EXPECT_EQ(wizard->currentId(), 5);
}

TEST_F(CheckTest, LeavingStopsTheEngineAndBackThenNextStartsAgain)
{
    CheckPage* page = enter();
    ASSERT_TRUE(engine.isRunning());
    page->findChild<QPushButton*>("testButton")->click();
    ASSERT_TRUE(engine.processor.generator.running.load());
    wizard->back();
    EXPECT_FALSE(engine.isRunning());
    EXPECT_FALSE(engine.processor.generator.running.load());
    level(0, 0.5f); // left over from before: the new visit starts clean
    wizard->next();
    EXPECT_TRUE(engine.isRunning());
    EXPECT_FALSE(page->findChild<QPushButton*>("testButton")->isChecked());
    EXPECT_TRUE(mic().isEmpty());
    // Going forward must stop the engine just as going back does; the visit after it ends through
    // accept(), the third way out.
    wizard->next();
    EXPECT_FALSE(engine.isRunning());
    wizard->back();
    page->findChild<QPushButton*>("testButton")->click();
    wizard->accept();
    EXPECT_FALSE(engine.isRunning());
    EXPECT_FALSE(engine.processor.generator.running.load());
}
