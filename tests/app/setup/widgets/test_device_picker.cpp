/*
 * Checks the device picker on its own, against scripted audio systems: which systems, devices,
 * rates and buffer sizes it lists, and what it chooses when the wanted one is not offered. A test
 * fills the fake provider, makes a picker and gives it a choice with setSelection(), then changes
 * combo boxes found by object name and reads the outcome from selection(), the channel counts and
 * the signals. The boxes stay empty until setSelection() is called. Further tests cover pairing of
 * input and output by hardware, the static default selection, the driver button and a change of
 * language.
 */
#include "app/setup/device_picker.h"
#include "app/shell/language.h"
#include "fake_audio.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

using zv::app::AudioSettings;
using zv::app::DevicePicker;
using zv::test::box;
using zv::test::device;
using zv::test::texts;

namespace {

// Builds a complete choice in one line; 48 kHz and 512 frames apply unless a test gives others. An
// empty device name asks the picker for a default, and an empty input and output together are how
// the tests request the system's own pair.
AudioSettings choice(const char* api, const char* in, const char* out, quint32 rate = 48000, quint32 buffer = 512)
{
    AudioSettings s;
    s.api = QString::fromUtf8(api);
    s.inputDevice = QString::fromUtf8(in);
    s.outputDevice = QString::fromUtf8(out);
    s.sampleRate = rate;
    s.bufferFrames = buffer;
    return s;
}

// ALSA has a USB interface that appears as two devices, one per direction, a Realtek output
// flagged as default, and Big Box with more channels and odder rates than the picker offers. JACK
// has a single duplex device at 96 kHz only. The dummy system has devices for nobody and must stay
// out of the list.
class DevicePickerTest : public zv::test::FakeAudioTest {
protected:
    void SetUp() override
    {
        FakeAudioTest::SetUp();
        fake.apis = {{"alsa", "ALSA", false}, {"jack", "Jack", false}, {"dummy", "Dummy", true}};
        fake.devices["alsa"] = {
            device("Microphone (USB Audio CODEC)", 2, 0, {44100, 48000}, 48000, true, false),
            device("Speakers (Realtek HD)", 0, 2, {48000}, 48000, false, true),
            device("Speakers (2- USB Audio CODEC)", 0, 2),
            device("Big Box", 80, 96, {22050, 44100, 48000, 176400, 352800}, 44100),
        };
        fake.devices["jack"] = {
            device("system", 8, 8, {96000}, 96000, true, true),
        };
    }
};

} // namespace

TEST_F(DevicePickerTest, FillsTheListsFromWhatTheSystemReports)
{
    DevicePicker picker(true);
    // The constructor argument decides whether the rows for system, rate and buffer are shown; it
    // does not fill the boxes.
    EXPECT_EQ(box(&picker, "apiBox")->count(), 0); // empty until setSelection
    picker.setSelection(choice("alsa", "Big Box", "Big Box", 48000, 1024));

    // The dummy system is never offered; others show the layer's display name.
    EXPECT_EQ(texts(box(&picker, "apiBox")), (QStringList{"JACK", "ALSA"}));
    // The text is for display, the data is the system's id. JACK comes first although the provider
    // reported ALSA first.
    EXPECT_EQ(box(&picker, "apiBox")->currentData().toString(), QStringLiteral("alsa"));
    // A device is listed only in the directions it has channels for, so the speakers are absent
    // here and the microphone is absent from the outputs.
    EXPECT_EQ(texts(box(&picker, "inputBox")),
              (QStringList{"Microphone (USB Audio CODEC)  (2 input(s))", "Big Box  (80 input(s))"}));
    EXPECT_EQ(texts(box(&picker, "outputBox")),
              (QStringList{"(No output)", "Speakers (Realtek HD)  (2 output(s))", "Speakers (2- USB Audio CODEC)  (2 output(s))",
                           "Big Box  (96 output(s))"}));
    // "(No output)" carries an empty string, which is what selection() then returns as the output
    // device.
    EXPECT_EQ(box(&picker, "outputBox")->itemData(0).toString(), QString());
    // Only rates of at least 44.1 kHz, shortest form.
    EXPECT_EQ(texts(box(&picker, "rateBox")), (QStringList{"44.1 kHz", "48 kHz", "176.4 kHz", "352.8 kHz"}));
    // The buffer sizes are a fixed list of doublings from 64 to 4096, not something the device
    // reports.
    EXPECT_EQ(texts(box(&picker, "bufferBox")),
              (QStringList{"64 samples", "128 samples", "256 samples", "512 samples", "1024 samples", "2048 samples",
                           "4096 samples"}));
    const AudioSettings s = picker.selection();
    EXPECT_EQ(s.api, QStringLiteral("alsa"));
    EXPECT_EQ(s.inputDevice, QStringLiteral("Big Box"));
    EXPECT_EQ(s.outputDevice, QStringLiteral("Big Box"));
    EXPECT_EQ(s.sampleRate, 48000u);
    EXPECT_EQ(s.bufferFrames, 1024u);
    // Channel counts are capped at 64.
    EXPECT_EQ(picker.inputChannelCount(), 64);
    EXPECT_EQ(picker.outputChannelCount(), 64);
    EXPECT_TRUE(box(&picker, "bufferBox")->isEnabled());
    EXPECT_TRUE(box(&picker, "bufferBox")->toolTip().isEmpty());
    // The picker was never shown, so isVisible() would be false in any case; isHidden() tells
    // whether the label itself was hidden.
    EXPECT_TRUE(picker.findChild<QLabel*>("infoLabel")->isHidden());
}

TEST_F(DevicePickerTest, UnknownSystemFallsBackToTheFirst)
{
    DevicePicker picker(true);
    picker.setSelection(choice("asio", "Interface", ""));
    // "First" means first in the picker's own order, which puts JACK ahead of ALSA here.
    EXPECT_EQ(picker.selection().api, QStringLiteral("jack"));
}

TEST_F(DevicePickerTest, EmptyNamesChooseTheSystemDefaults)
{
    DevicePicker picker(true);
    picker.setSelection(choice("alsa", "", ""));
    // The default input is the USB microphone; the default output (Realtek) is
    // other hardware, so the first output of the USB interface replaces it.
    EXPECT_EQ(picker.selection().inputDevice, QStringLiteral("Microphone (USB Audio CODEC)"));
    EXPECT_EQ(picker.selection().outputDevice, QStringLiteral("Speakers (2- USB Audio CODEC)"));
    EXPECT_TRUE(picker.devicesCompatible());
}

TEST_F(DevicePickerTest, StoredDeviceThatIsMissingStaysChosenAsNotFound)
{
    DevicePicker picker(true);
    picker.setSelection(choice("alsa", "Gone Interface", "Gone Output", 96000));
    EXPECT_EQ(box(&picker, "inputBox")->currentText(), QStringLiteral("Gone Interface  (not found)"));
    EXPECT_EQ(box(&picker, "outputBox")->currentText(), QStringLiteral("Gone Output  (not found)"));
    EXPECT_EQ(picker.selection().inputDevice, QStringLiteral("Gone Interface"));
    EXPECT_EQ(picker.selection().outputDevice, QStringLiteral("Gone Output"));
    // The name of an absent device is kept, but its channels are unknown and count as 0.
    EXPECT_EQ(picker.inputChannelCount(), 0);
    EXPECT_EQ(picker.outputChannelCount(), 0);
    // Without the device, the fixed rates are offered, the stored one chosen.
    EXPECT_EQ(texts(box(&picker, "rateBox")), (QStringList{"44.1 kHz", "48 kHz", "88.2 kHz", "96 kHz", "192 kHz"}));
    EXPECT_EQ(picker.selection().sampleRate, 96000u);

    // A stored output that exists as an input only is still not found as an output.
    picker.setSelection(choice("alsa", "Microphone (USB Audio CODEC)", "Microphone (USB Audio CODEC)"));
    EXPECT_EQ(box(&picker, "outputBox")->currentText(), QStringLiteral("Microphone (USB Audio CODEC)  (not found)"));
    EXPECT_EQ(picker.outputChannelCount(), 0);
}

TEST_F(DevicePickerTest, SampleRateChoiceWhenTheSystemChanges)
{
    // 48 kHz when offered, else the preferred rate, else the first.
    const struct {
        std::vector<unsigned> rates;
        // A preferred rate of 0 means that the device names none. Rates of 88200 and 96000 with no
        // preference therefore give 88200, the first.
        unsigned preferred;
        unsigned expected;
    } cases[] = {
        {{44100, 48000, 96000}, 96000, 48000},
        {{44100, 88200, 96000}, 96000, 96000},
        {{88200, 96000}, 0, 88200},
        {{}, 0, 48000}, // nothing reported: the fixed list
    };
    for (const auto& c : cases) {
        fake.devices["jack"] = {device("system", 2, 2, c.rates, c.preferred, true, true)};
        DevicePicker picker(true);
        // Starts at 44.1 kHz, which the first two cases offer on JACK as well. They still expect
        // 48000 and 96000, so the old rate is not carried over to another system.
        picker.setSelection(choice("alsa", "Big Box", "Big Box", 44100));
        QSignalSpy spy(&picker, &DevicePicker::changed);
        box(&picker, "apiBox")->setCurrentIndex(box(&picker, "apiBox")->findData(QStringLiteral("jack")));
        // Changing the system refills the device and rate boxes too, yet the user made one choice
        // and one signal must come out.
        EXPECT_EQ(spy.count(), 1);
        EXPECT_EQ(picker.selection().sampleRate, c.expected) << c.preferred;
        EXPECT_EQ(picker.selection().inputDevice, QStringLiteral("system"));
    }
}

TEST_F(DevicePickerTest, ChangingTheInputKeepsTheRateItOffers)
{
    DevicePicker picker(true);
    picker.setSelection(choice("alsa", "Big Box", "", 44100));
    // Unlike a change of system, a change of input leaves the rate alone if the new device has it:
    // 44.1 kHz stays, although 48 kHz is offered and preferred.
    box(&picker, "inputBox")->setCurrentIndex(0); // the USB microphone offers 44.1 kHz too
    EXPECT_EQ(picker.selection().sampleRate, 44100u);
    EXPECT_EQ(texts(box(&picker, "rateBox")), (QStringList{"44.1 kHz", "48 kHz"}));
}

TEST_F(DevicePickerTest, SystemThatSetsTheBufferItselfDisablesTheBox)
{
    const struct {
        quint32 requested;
        // What selection() returns on a system with a fixed buffer: a request of 0 becomes 512,
        // while 100 is kept although it is not in the list, since the choice is not the user's to
        // make there.
        quint32 expected;
    } cases[] = {{256, 256}, {0, 512}, {100, 100}};
    for (const auto& c : cases) {
        DevicePicker picker(true);
        picker.setSelection(choice("jack", "system", "system", 48000, c.requested));
        QComboBox* buffer = box(&picker, "bufferBox");
        EXPECT_FALSE(buffer->isEnabled());
        EXPECT_EQ(buffer->toolTip(), QStringLiteral("This audio system sets the buffer size itself."));
        EXPECT_EQ(picker.selection().bufferFrames, c.expected) << c.requested;
    }
    // A size picked by hand is not kept over a change of the system.
    DevicePicker picker(true);
    picker.setSelection(choice("alsa", "Big Box", "Big Box", 48000, 256));
    box(&picker, "bufferBox")->setCurrentIndex(box(&picker, "bufferBox")->findData(2048u));
    EXPECT_EQ(picker.selection().bufferFrames, 2048u);
    box(&picker, "apiBox")->setCurrentIndex(box(&picker, "apiBox")->findData(QStringLiteral("jack")));
    box(&picker, "apiBox")->setCurrentIndex(box(&picker, "apiBox")->findData(QStringLiteral("alsa")));
    // Back on ALSA the size is the 256 given to setSelection(), not the 2048 picked in between.
    EXPECT_EQ(picker.selection().bufferFrames, 256u);
}

TEST_F(DevicePickerTest, DisabledOwnerDoesNotHideTheBufferChoice)
{
    // Only the system's own fixed buffer overrides the box; an owner that
    // disables the whole picker (a running measurement) does not.
    QWidget owner;
    // Made on the heap because the owner is its parent and deletes it.
    auto* picker = new DevicePicker(true, &owner);
    picker->setSelection(choice("alsa", "Big Box", "Big Box", 48000, 256));
    box(picker, "bufferBox")->setCurrentIndex(box(picker, "bufferBox")->findData(2048u));
    // Disabling the owner makes isEnabled() false for the buffer box too. The picker therefore
    // cannot take a disabled box as the sign of a fixed buffer; if it did, the 2048 picked above
    // would be lost.
    owner.setEnabled(false);
    EXPECT_EQ(picker->selection().bufferFrames, 2048u);
    picker->setSelection(choice("alsa", "Big Box", "Big Box", 48000, 100));
    EXPECT_EQ(picker->selection().bufferFrames, 512u); // 100 is not offered
    // The same request of 100 that ALSA turned into 512 is kept here, because JACK sets its own
    // buffer, and the disabled owner makes no difference.
    picker->setSelection(choice("jack", "system", "system", 48000, 100));
    EXPECT_EQ(picker->selection().bufferFrames, 100u);
}

TEST_F(DevicePickerTest, DefaultOutputOnOtherHardwareIsReplaced)
{
    const struct {
        std::vector<zv::test::RtDeviceInfo> list;
        const char* input;
        const char* output;
        // Differs from output in the last case only. There defaultSelection() takes the first
        // output, Speakers, finds it on other hardware and moves to Main (Interface X); the picker
        // sees no flagged output and stays at none.
        const char* pickerOutput; // the picker takes only a flagged default output
    } cases[] = {
        // The default output is other hardware; a later output is the input's.
        {{device("Microphone (USB Audio CODEC)", 2, 0, {48000}, 48000, true, false),
          device("Speakers (Realtek HD)", 0, 2, {48000}, 48000, false, true),
          device("Speakers (2- USB Audio CODEC)", 0, 2)},
         "Microphone (USB Audio CODEC)", "Speakers (2- USB Audio CODEC)", "Speakers (2- USB Audio CODEC)"},
        // No output on the input's hardware: no output.
        {{device("Microphone (USB Audio CODEC)", 2, 0, {48000}, 48000, true, false),
          device("Speakers (Realtek HD)", 0, 2, {48000}, 48000, false, true)},
         "Microphone (USB Audio CODEC)", "", ""},
        // No defaults flagged: the first of each, then the same correction.
        {{device("Speakers (Realtek HD)", 0, 2), device("Line (Interface X)", 4, 0), device("Main (Interface X)", 0, 4)},
         "Line (Interface X)", "Main (Interface X)", ""},
    };
    for (const auto& c : cases) {
        fake.devices["alsa"] = c.list;
        fake.apis = {{"alsa", "ALSA", false}};
        // Static, so it asks the provider directly and needs no picker.
        const AudioSettings d = DevicePicker::defaultSelection();
        EXPECT_EQ(d.api, QStringLiteral("alsa"));
        EXPECT_EQ(d.inputDevice, QString::fromUtf8(c.input));
        EXPECT_EQ(d.outputDevice, QString::fromUtf8(c.output));
        EXPECT_EQ(d.sampleRate, 48000u);
        EXPECT_EQ(d.bufferFrames, 512u);

        // The picker's own default fill corrects the same way.
        DevicePicker picker(true);
        picker.setSelection(choice("alsa", "", ""));
        EXPECT_EQ(picker.selection().inputDevice, QString::fromUtf8(c.input));
        EXPECT_EQ(picker.selection().outputDevice, QString::fromUtf8(c.pickerOutput));
        // Holds for the second case too, as an input without an output counts as compatible.
        EXPECT_TRUE(picker.devicesCompatible());
    }
}

TEST_F(DevicePickerTest, DefaultSelectionTakesTheFirstSystemWithDevices)
{
    fake.apis = {{"pulse", "PulseAudio", false}, {"jack", "Jack", false}, {"alsa", "ALSA", false}};
    // Listed first but without devices, so the search must go on to JACK.
    fake.devices["pulse"] = {};
    const AudioSettings d = DevicePicker::defaultSelection();
    EXPECT_EQ(d.api, QStringLiteral("jack"));
    EXPECT_EQ(d.inputDevice, QStringLiteral("system"));
    EXPECT_EQ(d.outputDevice, QStringLiteral("system"));

    // With no devices on any system even the system's id is left empty, and not set to the first
    // one listed.
    fake.devices.clear();
    const AudioSettings none = DevicePicker::defaultSelection();
    EXPECT_TRUE(none.api.isEmpty());
    EXPECT_TRUE(none.inputDevice.isEmpty());
    EXPECT_TRUE(none.outputDevice.isEmpty());
}

TEST_F(DevicePickerTest, PairingWarningFollowsTheHardware)
{
    DevicePicker picker(true);
    picker.show();
    auto* warning = picker.findChild<QLabel*>("pairingWarning");
    // The names differ, but the part in brackets is the same hardware: "2- USB Audio CODEC"
    // matches "USB Audio CODEC" once the leading number is set aside.
    picker.setSelection(choice("alsa", "Microphone (USB Audio CODEC)", "Speakers (2- USB Audio CODEC)"));
    EXPECT_TRUE(picker.devicesCompatible());
    EXPECT_FALSE(warning->isVisible());

    QComboBox* out = box(&picker, "outputBox");
    // "Realtek HD" and "USB Audio CODEC" do not match, so the pair is refused and the warning
    // appears without another setSelection().
    out->setCurrentIndex(out->findData(QStringLiteral("Speakers (Realtek HD)")));
    EXPECT_FALSE(picker.devicesCompatible());
    EXPECT_TRUE(warning->isVisible());
    EXPECT_TRUE(warning->text().startsWith(QStringLiteral("The input and the output are different devices.")));
    EXPECT_EQ(warning->textFormat(), Qt::PlainText);

    out->setCurrentIndex(0); // "(No output)"
    EXPECT_TRUE(picker.devicesCompatible());
    EXPECT_FALSE(warning->isVisible());
    EXPECT_TRUE(picker.selection().outputDevice.isEmpty());
    EXPECT_EQ(picker.outputChannelCount(), 0);
}

TEST_F(DevicePickerTest, FailingSystemShowsItsMessageAsPlainText)
{
    // The markup must come out unchanged in the label, which is why the text format is checked
    // along with the text.
    fake.enumerateError = "<b>server</b> not running";
    DevicePicker picker(true);
    picker.show();
    picker.setSelection(choice("alsa", "", ""));
    auto* info = picker.findChild<QLabel*>("infoLabel");
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->text(), QStringLiteral("This audio system is not available: <b>server</b> not running"));
    EXPECT_EQ(info->textFormat(), Qt::PlainText);
    // The input box has no entry for "none", so it ends up empty, while the output box keeps "(No
    // output)".
    EXPECT_EQ(box(&picker, "inputBox")->count(), 0);
    EXPECT_EQ(texts(box(&picker, "outputBox")), QStringList{"(No output)"});
    EXPECT_TRUE(picker.selection().inputDevice.isEmpty());

    // The system now answers but has nothing to offer, which calls for a different message than a
    // system that fails.
    fake.enumerateError.clear();
    fake.devices["alsa"].clear();
    picker.setSelection(choice("alsa", "", ""));
    EXPECT_TRUE(info->text().startsWith(QStringLiteral("No audio devices were found.")));
}

TEST_F(DevicePickerTest, DriverButtonAsksForTheInputElseTheOutput)
{
    fake.apis = {{"asio", "ASIO", false}, {"alsa", "ALSA", false}};
    fake.devices["asio"] = {device("Out Only", 0, 8), device("Duplex", 8, 8)};
    DevicePicker picker(true);
    picker.show();
    picker.setSelection(choice("asio", "Duplex", "Duplex"));
    EXPECT_EQ(box(&picker, "apiBox")->currentText(), QStringLiteral("Manufacturer's driver (lowest latency)"));
    auto* button = picker.findChild<QPushButton*>("driverButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(picker.findChild<QWidget*>("driverHelp")->isVisible());
    EXPECT_EQ(button->text(), QStringLiteral("Driver settings…"));
    QSignalSpy spy(&picker, &DevicePicker::driverPanelRequested);
    button->click();
    ASSERT_EQ(spy.count(), 1);
    // The signal carries the system's id first and the device name second, in the form the lists
    // were filled from and not as displayed.
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("asio"));
    EXPECT_EQ(spy.at(0).at(1).toString(), QStringLiteral("Duplex"));

    // The new list takes effect with the next setSelection(). No device has inputs any more, so
    // the input stays empty and the button has to ask for the output.
    fake.devices["asio"] = {device("Out Only", 0, 8)};
    picker.setSelection(choice("asio", "", "Out Only"));
    EXPECT_TRUE(picker.selection().inputDevice.isEmpty());
    button->click();
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(1).toString(), QStringLiteral("Out Only"));

    // Systems without a driver window hide the button.
    box(&picker, "apiBox")->setCurrentIndex(1);
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(picker.findChild<QWidget*>("driverHelp")->isVisible());
}

TEST_F(DevicePickerTest, ChangedOnlyForTheUsersChoices)
{
    DevicePicker picker(true);
    QSignalSpy spy(&picker, &DevicePicker::changed);
    picker.setSelection(choice("alsa", "Big Box", "Big Box"));
    // A language change refills the boxes, which moves their current index. That must not reach
    // the outside as a choice by the user.
    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&picker, &languageChange);
    EXPECT_EQ(spy.count(), 0);
    for (const char* name : {"inputBox", "outputBox", "rateBox", "bufferBox"}) {
        QComboBox* b = box(&picker, name);
        // Moves to an index other than the current one, because a combo box reports nothing when
        // set to the item it already shows.
        b->setCurrentIndex(b->currentIndex() == 0 ? 1 : 0);
    }
    // One signal per box, even for the input box, whose change also rebuilds the list of rates.
    EXPECT_EQ(spy.count(), 4);
}

TEST_F(DevicePickerTest, LanguageChangeKeepsTheChoice)
{
    DevicePicker picker(true);
    // 176.4 kHz and 2048 samples are not what the picker falls back to, so a choice lost during
    // the refill would show up as another value.
    picker.setSelection(choice("alsa", "Big Box", "Speakers (Realtek HD)", 176400, 2048));
    const AudioSettings before = picker.selection();
    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&picker, &languageChange);
    const AudioSettings after = picker.selection();
    EXPECT_EQ(after.api, before.api);
    EXPECT_EQ(after.inputDevice, before.inputDevice);
    EXPECT_EQ(after.outputDevice, before.outputDevice);
    EXPECT_EQ(after.sampleRate, 176400u);
    EXPECT_EQ(after.bufferFrames, 2048u);

    // The same through the Japanese catalogue: texts change, the choice does not.
    zv::app::Language language;
    language.setLanguage(QStringLiteral("ja"));
    // Qt posts the language change to the widgets, so the event loop has to run before the new
    // texts can be compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(box(&picker, "inputBox")->currentText(), QStringLiteral("Big Box  （入力 80）"));
    EXPECT_EQ(box(&picker, "outputBox")->itemText(0), QStringLiteral("（出力なし）"));
    EXPECT_EQ(box(&picker, "bufferBox")->currentText(), QStringLiteral("2048 サンプル"));
    const AudioSettings ja = picker.selection();
    EXPECT_EQ(ja.inputDevice, before.inputDevice);
    EXPECT_EQ(ja.outputDevice, before.outputDevice);
    EXPECT_EQ(ja.sampleRate, 176400u);
    EXPECT_EQ(ja.bufferFrames, 2048u);
    // Checks the way back as well and leaves English in place for tests that compare texts.
    language.setLanguage(QStringLiteral("en"));
    QCoreApplication::processEvents();
    EXPECT_EQ(box(&picker, "outputBox")->itemText(0), QStringLiteral("(No output)"));
}

TEST_F(DevicePickerTest, WithoutAllRowsOnlyTheDevicesShow)
{
    DevicePicker picker(false);
    picker.show();
    picker.setSelection(DevicePicker::defaultSelection());
    EXPECT_FALSE(box(&picker, "apiBox")->isVisible());
    EXPECT_FALSE(box(&picker, "rateBox")->isVisible());
    EXPECT_FALSE(box(&picker, "bufferBox")->isVisible());
    EXPECT_TRUE(box(&picker, "inputBox")->isVisible());
    EXPECT_TRUE(box(&picker, "outputBox")->isVisible());
    // The driver button is not made at all in this mode, while the boxes for system, rate and
    // buffer exist but are hidden.
    EXPECT_EQ(picker.findChild<QPushButton*>("driverButton"), nullptr);
    // The hidden boxes still take part: selection() returns the system and rate they hold.
    EXPECT_EQ(picker.selection().api, QStringLiteral("jack"));
    EXPECT_EQ(picker.selection().sampleRate, 96000u); // jack's only rate
    EXPECT_EQ(picker.inputChannelCount(), 8);
}
