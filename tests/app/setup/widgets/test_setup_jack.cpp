// The picker and the dialog against the real audio layer and the test
// runner's JACK server (dummy driver, 8 inputs and 8 outputs at 48 kHz).
#include "app/setup/audio_settings_dialog.h"
#include "app/setup/device_picker.h"
#include "audio/test_engine_jack.h"
#include "fake_audio.h"

#include <QComboBox>
#include <QTableWidget>

using zv::app::AudioSettings;
using zv::app::AudioSettingsDialog;
using zv::app::DevicePicker;
using zv::test::box;

namespace {

// Sets no device names and no sample rate, so both stay at their defaults. The 1024 frames are the
// value the tests expect to get back unchanged.
AudioSettings jackChoice()
{
    AudioSettings s;
    s.api = QStringLiteral("jack");
    s.bufferFrames = 1024;
    return s;
}

// Empties the persistent settings around each test, because apply() writes to them and leftover
// values would change what a later test loads.
class JackSetupTest : public ::testing::Test {
protected:
    void SetUp() override { QSettings().clear(); }
    void TearDown() override { QSettings().clear(); }
};

} // namespace

TEST_F(JackSetupTest, PickerListsTheServersPorts)
{
    ZV_REQUIRE_JACK();
    DevicePicker picker(true);
    picker.setSelection(jackChoice()); // no names: the system's defaults
    EXPECT_EQ(box(&picker, "apiBox")->currentText(), QStringLiteral("JACK"));
    const AudioSettings s = picker.selection();
    EXPECT_EQ(s.api, QStringLiteral("jack"));
    EXPECT_EQ(s.inputDevice, QStringLiteral("system"));
    EXPECT_EQ(s.outputDevice, QStringLiteral("system"));
    EXPECT_EQ(picker.inputChannelCount(), 8);
    EXPECT_EQ(picker.outputChannelCount(), 8);
    EXPECT_TRUE(picker.devicesCompatible());
    // JACK runs at its own rate and buffer.
    EXPECT_EQ(s.sampleRate, 48000u);
    // The buffer size cannot be edited under JACK, yet selection() must still hand back the stored
    // 1024 frames.
    EXPECT_FALSE(box(&picker, "bufferBox")->isEnabled());
    EXPECT_EQ(s.bufferFrames, 1024u);
}

TEST_F(JackSetupTest, StoredDeviceThatIsGoneIsMarked)
{
    ZV_REQUIRE_JACK();
    DevicePicker picker(true);
    AudioSettings s = jackChoice();
    // A stored name that the server does not offer stays in the box with a suffix and has 0
    // channels. The output side is resolved on its own and keeps its 8.
    s.inputDevice = QStringLiteral("orvane-no-such-client");
    s.outputDevice = QStringLiteral("system");
    picker.setSelection(s);
    EXPECT_EQ(box(&picker, "inputBox")->currentText(), QStringLiteral("orvane-no-such-client  (not found)"));
    EXPECT_EQ(picker.inputChannelCount(), 0);
    EXPECT_EQ(picker.selection().outputDevice, QStringLiteral("system"));
    EXPECT_EQ(picker.outputChannelCount(), 8);
}

TEST_F(JackSetupTest, DialogAppliesTheServersDevice)
{
    ZV_REQUIRE_JACK();
    AudioSettings stored = jackChoice();
    stored.inputDevice = QStringLiteral("system");
    stored.outputDevice = QStringLiteral("system");
    AudioSettingsDialog dialog(stored, nullptr);
    // These stop the test on a shorter table, since item(7, 0) below would then be null.
    ASSERT_EQ(dialog.inputTable()->rowCount(), 8);
    ASSERT_EQ(dialog.outputTable()->rowCount(), 8);
    dialog.inputTable()->item(7, 0)->setText(QStringLiteral("Ref loop"));
    // Column 0 holds the channel name as an item, column 1 a combo box as a cell widget.
    auto* use = qobject_cast<QComboBox*>(dialog.inputTable()->cellWidget(7, 1));
    // Finds the entry by its data value, not its position; value 2 on row 7 is read back below as
    // RoleReference in inputs[7].
    use->setCurrentIndex(use->findData(2));
    dialog.outputTable()->item(0, 0)->setText(QStringLiteral("Mains"));
    dialog.apply();

    // Loads from the settings instead of asking the dialog, which shows that apply() really stored
    // the values.
    const AudioSettings s = AudioSettings::load();
    EXPECT_EQ(s.api, QStringLiteral("jack"));
    EXPECT_EQ(s.inputDevice, QStringLiteral("system"));
    EXPECT_EQ(s.outputDevice, QStringLiteral("system"));
    EXPECT_EQ(s.sampleRate, 48000u);
    EXPECT_EQ(s.bufferFrames, 1024u);
    const auto inputs = AudioSettings::loadInputs(QStringLiteral("system"), 8);
    EXPECT_EQ(inputs[7].name, QStringLiteral("Ref loop"));
    EXPECT_EQ(inputs[7].role, zv::app::RoleReference);
    EXPECT_EQ(AudioSettings::loadOutputNames(QStringLiteral("system"), 8).at(0), QStringLiteral("Mains"));
}
