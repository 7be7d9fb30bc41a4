// The wizard's pages and what finishing writes, on a scripted audio system.
#include "wizard_fixture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

using namespace zv::app;
using zv::test::WizardTest;
using zv::test::box;
using zv::test::device;

namespace {

// One interface with its stored uses, and what the connections page should make of it. Channels
// count from 0, so 2 is IN 3, and -1 means none.
struct ConnectCase {
    const char* what;
    unsigned inputs, outputs;
    QList<InputRole> stored; // empty: nothing stored
    int mic, reference, system, referenceOut;
    bool refOutEnabled;
    bool next;
    // A piece of the instructions' rich text, tags included, that must occur somewhere in it.
    QString instructionPart;
};

} // namespace

TEST_F(WizardTest, ConnectionPageDefaultsAndGating)
{
    // The rows show how defaults are chosen. Of two stored microphones the first wins (IN 1 before
    // IN 3), of two references the last (IN 4 after IN 2). Without a stored reference IN 2 is
    // taken, unless it is the microphone already; then there is none. A missing reference or
    // second output is no reason to block Next, so next is true in each row.
    const QList<ConnectCase> cases = {
        {"one input", 1, 2, {}, 0, -1, 0, -1, false, true, "No reference"},
        {"two inputs, default uses", 2, 2, {}, 0, 1, 0, 1, true, true, "Connect <b>OUT 2</b> to <b>IN 2</b>"},
        {"mics on IN 1 and IN 3", 4, 2, {RoleMeasurementMic, RoleNotUsed, RoleMeasurementMic, RoleNotUsed}, 0, 1, 0,
         1, true, true, "<b>IN 1</b>"},
        {"only mic on IN 3", 4, 2, {RoleNotUsed, RoleNotUsed, RoleMeasurementMic, RoleNotUsed}, 2, 1, 0, 1, true,
         true, "<b>IN 3</b>"},
        {"references on IN 2 and IN 4", 4, 2, {RoleMeasurementMic, RoleReference, RoleNotUsed, RoleReference}, 0, 3,
         0, 1, true, true, "<b>IN 4</b>"},
        {"default reference equal to the mic", 2, 2, {RoleNotUsed, RoleMeasurementMic}, 1, -1, 0, -1, false, true,
         "No reference"},
        {"one output", 2, 1, {}, 0, 1, 0, -1, false, true, "back into <b>IN 2</b>"},
        {"no output device", 2, 0, {}, 0, 1, -1, -1, false, true, "No output device is chosen"},
        {"sixteen inputs, mic on IN 12", 16, 2,
         {RoleNotUsed, RoleNotUsed, RoleNotUsed, RoleNotUsed, RoleNotUsed, RoleNotUsed, RoleNotUsed, RoleNotUsed,
          RoleNotUsed, RoleNotUsed, RoleNotUsed, RoleMeasurementMic},
         11, 1, 0, 1, true, true, "<b>IN 12</b>"},
    };
    for (const ConnectCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Uses stored for Box by the row before would otherwise decide this row's defaults.
        QSettings().clear();
        if (!c.stored.isEmpty())
            storeUses(QStringLiteral("Box"), c.stored);
        make(c.inputs, c.outputs);
        goTo(3);
        EXPECT_EQ(connect()->micInput(), c.mic);
        EXPECT_EQ(connect()->referenceInput(), c.reference);
        EXPECT_EQ(connect()->systemOutput(), c.system);
        EXPECT_EQ(connect()->referenceOutput(), c.referenceOut);
        // The reference output can be chosen only with both a reference input and a second output:
        // one input or one output is enough to disable it.
        EXPECT_EQ(connectBox("referenceOutBox")->isEnabled(), c.refOutEnabled);
        EXPECT_EQ(connectBox("systemBox")->isEnabled(), c.outputs > 0);
        EXPECT_EQ(wizard->button(QWizard::NextButton)->isEnabled(), c.next);
        EXPECT_TRUE(text(connect(), "instructions").contains(c.instructionPart)) << text(connect(), "instructions").toStdString();
        // The drawing shows at most eight sockets a side; a mic beyond them gets no box.
        const ConnectionDrawing* d = connect()->drawing();
        // Sixteen inputs are drawn as 8, and the lower limit keeps one input socket. Outputs may
        // go down to 0, for an interface without any.
        EXPECT_EQ(d->inputs, std::clamp(int(c.inputs), 1, 8));
        EXPECT_EQ(d->outputs, std::clamp(int(c.outputs), 0, 8));
        // The drawing still gets the true index, 11 for IN 12, although it has just 8 sockets.
        EXPECT_EQ(d->micInput, c.mic);
        // Assigning a new wizard in make would build it while the old one still exists; this way
        // two never share the engine.
        wizard.reset();
    }
}

TEST_F(WizardTest, SameInputOrOutputTwiceShowsARedLineAndBlocksNext)
{
    make(4, 4);
    goTo(3);
    QAbstractButton* next = wizard->button(QWizard::NextButton);
    // The microphone is on IN 1 by default, so index 0 makes both uses fall on the same input.
    choose(connectBox("referenceBox"), 0);
    EXPECT_FALSE(next->isEnabled());
    // The colour is part of the expected text, since the message has to stand out from the normal
    // instructions.
    EXPECT_TRUE(text(connect(), "instructions").contains("#ff5c6c\">The microphone and the reference must be on different inputs."));
    choose(connectBox("referenceBox"), 2);
    EXPECT_TRUE(next->isEnabled());
    // The system output defaults to OUT 1, so this is the same clash on the output side.
    choose(connectBox("referenceOutBox"), 0);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(text(connect(), "instructions").contains("Use two different outputs"));
    // Reference "None": no cable, no reference output, Next allowed again.
    choose(connectBox("referenceBox"), -1);
    // The output clash set up above no longer counts: without a reference, referenceOutput answers
    // -1 whatever was chosen before.
    EXPECT_TRUE(next->isEnabled());
    EXPECT_FALSE(connectBox("referenceOutBox")->isEnabled());
    EXPECT_EQ(connect()->referenceOutput(), -1);
    EXPECT_EQ(connect()->drawing()->referenceInput, -1);
}

TEST_F(WizardTest, OutputsBeyondSixtyFourAreNeverOffered)
{
    // OUT 65 would share bit 0 with OUT 1 in the generator's mask.
    make(2, 96);
    goTo(3);
    // The picker itself cuts the 96 outputs to 64, one for each bit of the 64-bit mask, and the
    // boxes follow it.
    EXPECT_EQ(wizard->devicePage()->picker()->outputChannelCount(), 64);
    EXPECT_EQ(connectBox("systemBox")->count(), 64);
    // One entry more than the system box, for "none". It comes first, which puts OUT 64 at
    // position 64.
    EXPECT_EQ(connectBox("referenceOutBox")->count(), 65);
    EXPECT_EQ(connectBox("referenceOutBox")->itemText(64), QStringLiteral("OUT 64"));
    choose(connectBox("systemBox"), 63);
    wizard->applyConnections();
    // Bit 63 is the chosen OUT 64, and the 2 is bit 1 from OUT 2, the default reference output.
    // The shift needs a 64-bit one; a plain int would overflow.
    EXPECT_EQ(AudioSettings::loadGeneratorOutputs("Box", 64), (quint64(1) << 63) | 2u);
}

// Uses stored before the run, the choices made on the page, and the uses and output mask that must
// be stored afterwards.
struct ApplyCase {
    const char* what;
    QList<InputRole> stored;
    int mic, reference, system, referenceOut;
    QList<InputRole> expected;
    quint64 mask;
};

TEST_F(WizardTest, FinishingWritesTheChosenConnections)
{
    // The mask has one bit per chosen output: OUT 1 and OUT 2 give 1 + 2 = 3, OUT 2 and OUT 4 give
    // 2 + 8 = 0b1010. In the second row OUT 2 is picked too, but with no reference it adds nothing
    // and the mask stays 1. A newly chosen reference replaces the stored ones, whereas a chosen
    // microphone leaves other microphones as they are.
    const QList<ApplyCase> cases = {
        {"reference IN 4 chosen: IN 2 is no reference any more", {RoleMeasurementMic, RoleReference, RoleNotUsed,
          RoleReference}, 0, 3, 0, 1, {RoleMeasurementMic, RoleNotUsed, RoleNotUsed, RoleReference}, 3},
        {"reference None keeps the stored references", {RoleNotUsed, RoleReference, RoleMeasurementMic, RoleNotUsed},
         0, -1, 0, 1, {RoleMeasurementMic, RoleReference, RoleMeasurementMic, RoleNotUsed}, 1},
        {"a second mic keeps its use", {RoleMeasurementMic, RoleNotUsed, RoleMeasurementMic, RoleNotUsed}, 2, 1, 1,
         3, {RoleMeasurementMic, RoleReference, RoleMeasurementMic, RoleNotUsed}, 0b1010},
    };
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.what);
        QSettings().clear();
        storeUses("Box", c.stored);
        make(4, 4);
        goTo(3);
        choose(connectBox("micBox"), c.mic);
        choose(connectBox("referenceBox"), c.reference);
        choose(connectBox("systemBox"), c.system);
        // Set from code, the box takes a value even while it is disabled, so the second row can
        // check that the value is ignored.
        choose(connectBox("referenceOutBox"), c.referenceOut);
        // Called directly, this tests the writing alone, without going through the check page and
        // the end of the dialog.
        wizard->applyConnections();
        const AudioSettings saved = AudioSettings::load();
        EXPECT_EQ(saved.api, QStringLiteral("jack"));
        EXPECT_EQ(saved.inputDevice, QStringLiteral("Box"));
        EXPECT_EQ(saved.outputDevice, QStringLiteral("Box"));
        const QList<InputChannelSettings> inputs = AudioSettings::loadInputs("Box", 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(inputs[i].role, c.expected[i]) << "IN " << i + 1;
        EXPECT_EQ(AudioSettings::loadGeneratorOutputs("Box", 4), c.mask);
        wizard.reset();
    }
}

TEST_F(WizardTest, NoOutputDeviceLeavesEveryMaskAlone)
{
    // Inputs and outputs sit on different devices, and Box, the one chosen for input, has no
    // outputs.
    fake.devices["jack"] = {device("Box", 2, 0, {48000}, 48000, true, false), device("Out", 0, 4)};
    // Two different masks, 4 and 1, so that a write to the wrong device or a cleared mask would be
    // noticed.
    AudioSettings::saveGeneratorOutputs("Out", 4);
    AudioSettings::saveGeneratorOutputs("Box", 1);
    make();
    goTo(3);
    // With an output device selected, the rest would test something else, so the test stops here.
    ASSERT_TRUE(wizard->devicePage()->picker()->selection().outputDevice.isEmpty());
    wizard->applyConnections();
    EXPECT_EQ(AudioSettings::loadGeneratorOutputs("Out", 4), 4u);
    QSettings s;
    // The input side is still written; a missing output device holds back just the mask.
    EXPECT_EQ(AudioSettings::load().inputDevice, QStringLiteral("Box"));
}

TEST_F(WizardTest, MicrophoneIsSetOrKeptAndAnUntickedBoxWritesNothing)
{
    MicProfile a;
    // Markup in the name shows whether the list treats it as plain text.
    a.name = QStringLiteral("Alpha <b>mic</b>");
    QString error;
    // save answers with the new profile's id, or an empty string and a reason in error.
    const QString alpha = library.save(a, &error);
    ASSERT_FALSE(alpha.isEmpty()) << error.toStdString();
    MicProfile b;
    b.name = QStringLiteral("Beta");
    const QString beta = library.save(b, &error);
    InputCalibration cal;
    cal.mic = beta;
    // An SPL calibration of the same input, there to be preserved when the microphone changes
    // below.
    cal.splOffset = 120.5;
    cal.splMethod = SplCalibrator;
    AudioSettings::saveInputCalibration("Box", 0, cal);

    make(2, 2);
    goTo(5);
    auto* mics = box(wizard->calibrationPage(), "micChoice");
    // Preselected from the input's stored microphone; names are plain items.
    EXPECT_EQ(wizard->calibrationPage()->chosenMicId(), beta);
    EXPECT_EQ(zv::test::texts(mics),
              (QStringList{"Not chosen (response not corrected)", "Alpha <b>mic</b>", "Beta"}));
    EXPECT_EQ(wizard->currentPage()->subTitle(), QStringLiteral("Step 6 of 7 · Calibration"));

    // The profile ids are the items' data, so the choice does not depend on the order of the
    // names.
    mics->setCurrentIndex(mics->findData(alpha));
    goTo(6);
    auto* use = wizard->readyPage()->findChild<QCheckBox*>("useConnections");
    use->setChecked(false);
    EXPECT_EQ(text(wizard->readyPage(), "note"),
              QStringLiteral("Nothing is changed: set the inputs and outputs yourself in <b>I/O setup</b>."));
    wizard->applyConnections();
    // Nothing before this point stored audio/api, so its absence shows that the whole step was
    // skipped.
    EXPECT_FALSE(QSettings().contains("audio/api")) << "an unticked box writes nothing";
    EXPECT_EQ(AudioSettings::loadInputCalibration("Box", 0).mic, beta);

    use->setChecked(true);
    wizard->applyConnections();
    const InputCalibration after = AudioSettings::loadInputCalibration("Box", 0);
    EXPECT_EQ(after.mic, alpha);
    // The new microphone goes into the existing record; replacing the record would lose the
    // offset.
    EXPECT_DOUBLE_EQ(after.splOffset, 120.5) << "the SPL calibration stays";

    // "Not chosen" keeps the assignment.
    wizard->back();
    // Index 0 has no profile id. The box on the last page is still ticked, so the connections are
    // written and the microphone alone is left out.
    mics->setCurrentIndex(0);
    wizard->applyConnections();
    EXPECT_EQ(AudioSettings::loadInputCalibration("Box", 0).mic, alpha);
}

TEST_F(WizardTest, UnknownStoredMicrophoneSelectsNotChosen)
{
    InputCalibration cal;
    // An id that no profile in the library has, as after a deleted microphone.
    cal.mic = QStringLiteral("gone");
    AudioSettings::saveInputCalibration("Box", 0, cal);
    make(2, 2);
    goTo(5);
    // Falling back to the first entry keeps the list from showing an empty selection.
    EXPECT_EQ(box(wizard->calibrationPage(), "micChoice")->currentIndex(), 0);
    EXPECT_TRUE(wizard->calibrationPage()->chosenMicId().isEmpty());
}

TEST_F(WizardTest, CancelWritesNothing)
{
    make(2, 2);
    // The way to the last page leads through the check page, so the checks below also cover that
    // page's clean-up.
    goTo(6);
    wizard->reject();
    EXPECT_FALSE(QSettings().contains("audio/api"));
    EXPECT_FALSE(engine.isRunning());
    EXPECT_FALSE(engine.processor.generator.running.load());
}

TEST_F(WizardTest, ReadySummaryNamesTheReferenceOutputOnlyWhenChosen)
{
    make(4, 4);
    goTo(3);
    choose(connectBox("referenceBox"), 3);
    choose(connectBox("referenceOutBox"), 2);
    goTo(6);
    EXPECT_TRUE(text(wizard->readyPage(), "summary")
                    .startsWith("<b>Measurement mic: IN 1 · Reference: IN 4 (from OUT 3) · To the system: OUT 1</b>"));
    // Three steps back, from page 6 to page 3, where the connections are chosen.
    wizard->back();
    wizard->back();
    wizard->back();
    // With no output chosen for it the reference stays on IN 4, and the summary just drops "(from
    // OUT 3)".
    choose(connectBox("referenceOutBox"), -1);
    goTo(6);
    EXPECT_TRUE(text(wizard->readyPage(), "summary")
                    .startsWith("<b>Measurement mic: IN 1 · Reference: IN 4 · To the system: OUT 1</b>"));
    EXPECT_TRUE(text(wizard->readyPage(), "note").contains("only reference"));
}

TEST_F(WizardTest, JapaneseRetranslatesInPlaceAndSurvivesCancel)
{
    make(2, 2);
    EXPECT_EQ(wizard->buttonText(QWizard::NextButton), QStringLiteral("&Next >"));
    // Taken before the switch, to prove later that pages not yet visited are translated as well.
    const QString englishTitle = wizard->page(3)->title();
    QRadioButton* ja = nullptr;
    for (auto* r : wizard->currentPage()->findChildren<QRadioButton*>())
        if (r->property("code").toString() == QStringLiteral("ja"))
            ja = r;
    ASSERT_NE(ja, nullptr);
    EXPECT_EQ(ja->text(), QStringLiteral("日本語"));
    ja->click();
    // Lets posted language-change events reach the wizard's widgets before the texts are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(language.code(), QStringLiteral("ja"));
    EXPECT_NE(wizard->buttonText(QWizard::NextButton), QStringLiteral("&Next >"));
    // The line above would pass with any other text; this one asks for the translation belonging
    // to the wizard's own context.
    EXPECT_EQ(wizard->buttonText(QWizard::NextButton),
              QCoreApplication::translate("zv::app::FirstRunWizard", "&Next >"));
    // Page ids run from 0 to 6 and the subtitles count from 1, so page 3 must contain a 4. "Step"
    // left in a subtitle would mean it was not translated.
    for (int id = 0; id < 7; ++id) {
        EXPECT_FALSE(wizard->page(id)->subTitle().contains("Step")) << id << wizard->page(id)->subTitle().toStdString();
        EXPECT_TRUE(wizard->page(id)->subTitle().contains(QString::number(id + 1))) << id;
    }
    EXPECT_NE(wizard->page(3)->title(), englishTitle);
    wizard->reject();
    // The language is stored when it is picked, so cancelling does not undo it, unlike the
    // connections, which are written on finishing.
    EXPECT_EQ(QSettings().value("ui/language").toString(), QStringLiteral("ja"));
}
