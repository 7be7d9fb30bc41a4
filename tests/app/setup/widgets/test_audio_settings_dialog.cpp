/*
 * Drives the audio settings dialog from outside, against scripted devices, and checks what it
 * shows, what it stores and when it can be confirmed. The fixture provides one ALSA system and a
 * starting choice. A test puts names, roles or calibrations into QSettings first where it needs
 * them, then makes the dialog, works its combo boxes and tables as a user would, and reads the
 * result back through the static loaders of AudioSettings. Other tests cover the state while a
 * measurement runs, the driver window callback and the drawn picture.
 */
#include "app/mics/mic_library.h"
#include "app/setup/audio_settings_dialog.h"
#include "app/setup/device_picker.h"
#include "app/shell/language.h"
#include "audio/asio_host.h"
#include "fake_audio.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>

#include <cmath>

using zv::app::AudioSettings;
using zv::app::AudioSettingsDialog;
using zv::app::DevicePicker;
using zv::app::InputCalibration;
using zv::app::InputChannelSettings;
using zv::app::MicLibrary;
using zv::app::MicProfile;
using zv::test::box;
using zv::test::device;
using zv::test::texts;

namespace {

// Serves as device name in the fake list, as the stored choice and as the key for stored inputs,
// outputs and calibrations, so the three have to agree.
const QString kBox = QStringLiteral("Box");
const QString kOther = QStringLiteral("Other (USB Thing)");

// One ALSA system with three devices: Box is the default for both directions and runs at 48 kHz
// only, Other is separate hardware with two inputs and two outputs, and Third has outputs only.
// The starting choice pairs Box with itself, a pair the dialog accepts.
class AudioSettingsDialogTest : public zv::test::FakeAudioTest {
protected:
    void SetUp() override
    {
        FakeAudioTest::SetUp();
        // The base class clears QSettings only. Files under the application data directory need
        // removing as well, or a microphone saved by an earlier run could appear in the lists
        // compared here.
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        fake.apis = {{"alsa", "ALSA", false}};
        fake.devices["alsa"] = {
            device("Box", 4, 2, {48000}, 48000, true, true),
            device("Other (USB Thing)", 2, 2),
            device("Third (Realtek HD)", 0, 6),
        };
        // Rate and buffer size are left at what a new AudioSettings holds; tests that depend on
        // them set them first.
        stored.api = QStringLiteral("alsa");
        stored.inputDevice = kBox;
        stored.outputDevice = kBox;
    }
    void TearDown() override
    {
        // Own files go first, then the base class removes the provider and clears QSettings, the
        // reverse of SetUp().
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        FakeAudioTest::TearDown();
    }

    // Saves a profile that has nothing but a name and returns the id the library gave it. An empty
    // id means the save failed, and the library's message is then printed with the failure.
    QString addMic(MicLibrary& lib, const char* name)
    {
        MicProfile p;
        p.name = QString::fromUtf8(name);
        QString error;
        const QString id = lib.save(p, &error);
        EXPECT_FALSE(id.isEmpty()) << error.toStdString();
        return id;
    }

    // Column 1 of the input table holds the box for the input's use. Rows count from 0, so row 0
    // is "In 1". The cast gives null when the cell holds no combo box.
    static QComboBox* useBox(AudioSettingsDialog& d, int row)
    {
        return qobject_cast<QComboBox*>(d.inputTable()->cellWidget(row, 1));
    }
    // Column 2 holds the microphone box; its items carry the library id as data and the profile
    // name as text.
    static QComboBox* micBox(AudioSettingsDialog& d, int row)
    {
        return qobject_cast<QComboBox*>(d.inputTable()->cellWidget(row, 2));
    }
    // Looks the button up on each call instead of keeping a pointer, because the set of standard
    // buttons changes with the measurement state. While only Close is offered, button() returns
    // null here.
    static QPushButton* okButton(AudioSettingsDialog& d)
    {
        return d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    }

    // The choice handed to the dialog. It is not written to QSettings, so AudioSettings::load()
    // stays empty until apply() runs.
    AudioSettings stored;
};

} // namespace

TEST_F(AudioSettingsDialogTest, OpensWithTheDefaultSelectionWhenNothingUsableIsStored)
{
    AudioSettings empty;
    AudioSettings noDevices;
    noDevices.api = QStringLiteral("alsa");
    // The first case has no audio system at all, the second names the system but no devices. Both
    // must end on Box, which is flagged as default input and default output.
    for (const AudioSettings& s : {empty, noDevices}) {
        AudioSettingsDialog dialog(s, nullptr);
        EXPECT_EQ(dialog.devicePicker()->selection().inputDevice, kBox);
        EXPECT_EQ(dialog.devicePicker()->selection().outputDevice, kBox);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("I/O setup"));
    }
}

TEST_F(AudioSettingsDialogTest, TablesShowTheStoredInputsAndOutputs)
{
    // Three entries for a device with four inputs, so the table has to take its row count from the
    // device and not from the stored list. The third name contains markup to show that it appears
    // letter for letter.
    AudioSettings::saveInputs(kBox, {{QStringLiteral("Kick"), zv::app::RoleMeasurementMic, QColor()},
                                     {QString(), zv::app::RoleReference, QColor()},
                                     {QStringLiteral("<i>html</i>"), zv::app::RoleNotUsed, QColor()}});
    AudioSettings::saveOutputNames(kBox, {QStringLiteral("Main"), QString()});
    MicLibrary lib;
    // Saved as Bravo, then Alpha, so the sorted list expected below cannot come from the order of
    // saving.
    const QString b = addMic(lib, "Bravo");
    const QString a = addMic(lib, "Alpha");
    InputCalibration cal;
    cal.mic = b;
    AudioSettings::saveInputCalibration(kBox, 0, cal);

    AudioSettingsDialog dialog(stored, &lib);
    QTableWidget* inputs = dialog.inputTable();
    ASSERT_EQ(inputs->rowCount(), 4);
    EXPECT_EQ(inputs->verticalHeaderItem(0)->text(), QStringLiteral("In 1"));
    EXPECT_EQ(inputs->verticalHeaderItem(3)->text(), QStringLiteral("In 4"));
    EXPECT_EQ(inputs->horizontalHeaderItem(2)->text(), QStringLiteral("Microphone"));
    EXPECT_EQ(inputs->item(0, 0)->text(), QStringLiteral("Kick"));
    EXPECT_TRUE(inputs->item(1, 0)->text().isEmpty());
    // An empty name stays empty in the cell, and the tooltip names the fallback. It counts from 1,
    // so row 1 gives "In 2".
    EXPECT_EQ(inputs->item(1, 0)->toolTip(), QStringLiteral("Leave empty to use \"In 2\"."));
    EXPECT_EQ(inputs->item(2, 0)->text(), QStringLiteral("<i>html</i>"));
    EXPECT_TRUE(inputs->item(0, 0)->flags() & Qt::ItemIsEditable);

    EXPECT_EQ(texts(useBox(dialog, 0)), (QStringList{"Measurement mic", "Reference signal", "Not used"}));
    // The role is the item's data, not its position: the measurement mic is the first entry but
    // has the value 1, and "Not used" is the last with the value 0.
    EXPECT_EQ(useBox(dialog, 0)->currentData().toInt(), 1);
    EXPECT_EQ(useBox(dialog, 1)->currentData().toInt(), 2);
    EXPECT_EQ(useBox(dialog, 2)->currentData().toInt(), 0);
    // Microphones in library order after "None"; the stored one chosen.
    EXPECT_EQ(texts(micBox(dialog, 0)), (QStringList{"None", "Alpha", "Bravo"}));
    EXPECT_EQ(micBox(dialog, 0)->currentData().toString(), b);
    EXPECT_EQ(micBox(dialog, 1)->currentText(), QStringLiteral("None"));
    // Item 0 is "None", so Alpha, though saved second, is item 1.
    EXPECT_EQ(micBox(dialog, 1)->itemData(1).toString(), a);

    QTableWidget* outputs = dialog.outputTable();
    ASSERT_EQ(outputs->rowCount(), 2);
    EXPECT_EQ(outputs->verticalHeaderItem(0)->text(), QStringLiteral("Out 1"));
    EXPECT_EQ(outputs->item(0, 0)->text(), QStringLiteral("Main"));
    EXPECT_TRUE(outputs->item(1, 0)->text().isEmpty());
}

TEST_F(AudioSettingsDialogTest, MicrophoneChoiceOnlyForMeasurementInputs)
{
    AudioSettings::saveInputs(kBox, {{QString(), zv::app::RoleReference, QColor()},
                                     {QString(), zv::app::RoleMeasurementMic, QColor()}});
    AudioSettingsDialog dialog(stored, nullptr);
    EXPECT_EQ(texts(micBox(dialog, 0)), QStringList{"None"}); // no library
    EXPECT_FALSE(micBox(dialog, 0)->isEnabled());
    EXPECT_TRUE(micBox(dialog, 1)->isEnabled());
    // Role 1 is the measurement mic and role 0 is not used. Row 0 goes from reference to
    // measurement and gains its microphone choice; row 1 goes the other way and loses it. Both
    // must follow at once, without apply().
    useBox(dialog, 0)->setCurrentIndex(useBox(dialog, 0)->findData(1));
    EXPECT_TRUE(micBox(dialog, 0)->isEnabled());
    useBox(dialog, 1)->setCurrentIndex(useBox(dialog, 1)->findData(0));
    EXPECT_FALSE(micBox(dialog, 1)->isEnabled());
}

TEST_F(AudioSettingsDialogTest, ApplyWritesTheChoiceNamesUsesAndMicrophones)
{
    // A colour set on one input only. The dialog has no column for it, so apply() must carry it
    // over from the stored entry when it rewrites the inputs.
    const QColor kept(10, 200, 30);
    AudioSettings::saveInputs(kBox, {{QStringLiteral("Old"), zv::app::RoleMeasurementMic, kept},
                                     {QString(), zv::app::RoleMeasurementMic, QColor()},
                                     {QString(), zv::app::RoleReference, QColor()}});
    MicLibrary lib;
    const QString mic = addMic(lib, "Alpha");
    // Input 1 was calibrated with a microphone that has since gone.
    InputCalibration cal;
    // No profile in the library has this id, so the dialog can only show "None" for it.
    cal.mic = QStringLiteral("0000000000000000000000000000dead");
    cal.splOffset = 94.25;
    cal.splMethod = zv::app::SplCalibrator;
    cal.splDate = QDateTime(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
    // Both inputs start with the same calibration, but only input 2 is given a new microphone
    // below. That tells clearing the microphone apart from replacing it, and both must leave the
    // SPL values alone.
    AudioSettings::saveInputCalibration(kBox, 0, cal);
    AudioSettings::saveInputCalibration(kBox, 1, cal);

    AudioSettingsDialog dialog(stored, &lib);
    EXPECT_EQ(micBox(dialog, 0)->currentText(), QStringLiteral("None"));
    // Spaces and tabs at the ends are trimmed on apply, giving "Front left". The name made of
    // spaces only becomes empty, which makes displayName(1) fall back to "In 2".
    dialog.inputTable()->item(0, 0)->setText(QStringLiteral("  Front left \t"));
    dialog.inputTable()->item(1, 0)->setText(QStringLiteral("   "));
    micBox(dialog, 1)->setCurrentIndex(micBox(dialog, 1)->findData(mic));
    // Uses are chosen by role value: input 3 changes from reference to measurement mic (1), and
    // input 4, for which nothing was stored, becomes the reference (2).
    useBox(dialog, 2)->setCurrentIndex(useBox(dialog, 2)->findData(1));
    useBox(dialog, 3)->setCurrentIndex(useBox(dialog, 3)->findData(2));
    dialog.outputTable()->item(1, 0)->setText(QStringLiteral(" Fill "));
    QComboBox* rate = box(dialog.devicePicker(), "rateBox");
    ASSERT_EQ(rate->count(), 1); // the box offers 48 kHz only
    QComboBox* buffer = box(dialog.devicePicker(), "bufferBox");
    buffer->setCurrentIndex(buffer->findData(128u));
    EXPECT_TRUE(AudioSettings::load().api.isEmpty()); // nothing stored before apply
    dialog.apply();

    // From here on the values are read from QSettings, not from the dialog, so they show what a
    // later start would find.
    const AudioSettings s = AudioSettings::load();
    EXPECT_EQ(s.api, QStringLiteral("alsa"));
    EXPECT_EQ(s.inputDevice, kBox);
    EXPECT_EQ(s.outputDevice, kBox);
    EXPECT_EQ(s.sampleRate, 48000u);
    EXPECT_EQ(s.bufferFrames, 128u);
    const QList<InputChannelSettings> in = AudioSettings::loadInputs(kBox, 4);
    ASSERT_EQ(in.size(), 4);
    EXPECT_EQ(in[0].name, QStringLiteral("Front left"));
    EXPECT_TRUE(in[1].name.isEmpty());
    EXPECT_EQ(in[1].displayName(1), QStringLiteral("In 2"));
    EXPECT_EQ(in[0].role, zv::app::RoleMeasurementMic);
    EXPECT_EQ(in[2].role, zv::app::RoleMeasurementMic);
    EXPECT_EQ(in[3].role, zv::app::RoleReference);
    EXPECT_EQ(in[0].color, kept); // colours are not shown, so kept
    EXPECT_FALSE(in[1].color.isValid());
    // The gone microphone is cleared; the SPL calibration stays either way.
    const InputCalibration c0 = AudioSettings::loadInputCalibration(kBox, 0);
    EXPECT_TRUE(c0.mic.isEmpty());
    EXPECT_DOUBLE_EQ(c0.splOffset, 94.25);
    const InputCalibration c1 = AudioSettings::loadInputCalibration(kBox, 1);
    EXPECT_EQ(c1.mic, mic);
    EXPECT_DOUBLE_EQ(c1.splOffset, 94.25);
    EXPECT_EQ(c1.splMethod, zv::app::SplCalibrator);
    EXPECT_EQ(c1.splDate, cal.splDate);
    // The first output was left unnamed and keeps an empty entry, so "Fill" stays with the second
    // output and does not move up.
    EXPECT_EQ(AudioSettings::loadOutputNames(kBox, 2), (QStringList{QString(), QStringLiteral("Fill")}));
}

TEST_F(AudioSettingsDialogTest, ApplyWithoutOutputWritesNoOutputNames)
{
    AudioSettingsDialog dialog(stored, nullptr);
    QComboBox* out = box(dialog.devicePicker(), "outputBox");
    // Item 0 is "(No output)", whose data is an empty device name, so the output table is left
    // without rows.
    out->setCurrentIndex(0);
    EXPECT_EQ(dialog.outputTable()->rowCount(), 0);
    dialog.apply();
    EXPECT_TRUE(AudioSettings::load().outputDevice.isEmpty());
    // Goes through the raw keys because there is no device name to ask a loader for; names filed
    // under an empty device would be caught too.
    for (const QString& key : QSettings().allKeys())
        EXPECT_FALSE(key.startsWith(QStringLiteral("outputs/"))) << key.toStdString();
    EXPECT_EQ(AudioSettings::loadInputs(kBox, 4).size(), 4);
}

TEST_F(AudioSettingsDialogTest, ApplyWritesNothingForAnInputDeviceThatIsNotThere)
{
    // Replaces the whole device list, so the stored Box is gone and the only device left has no
    // inputs.
    fake.devices["alsa"] = {device("Third (Realtek HD)", 0, 6)};
    AudioSettingsDialog dialog(stored, nullptr);
    EXPECT_EQ(dialog.inputTable()->rowCount(), 0);
    dialog.apply();
    QStringList groups;
    // Takes the part of the key before the first slash, so a key such as inputs/x/y counts as
    // inputs. With duplicates removed, a failure prints a short list of groups.
    for (const QString& key : QSettings().allKeys())
        groups << key.section(QLatin1Char('/'), 0, 0);
    groups.removeDuplicates();
    EXPECT_FALSE(groups.contains(QStringLiteral("inputs"))) << groups.join(',').toStdString();
    // The device name is still written, so the choice is there again once the device is plugged
    // back in.
    EXPECT_EQ(AudioSettings::load().inputDevice, kBox); // the stored choice, still missing
}

TEST_F(AudioSettingsDialogTest, EditsSurviveOtherChangesButNotADeviceChange)
{
    AudioSettings::saveInputs(kBox, {{QStringLiteral("Stored"), zv::app::RoleMeasurementMic, QColor()}});
    AudioSettingsDialog dialog(stored, nullptr);
    // Typed into the cells but not applied, so these texts exist in the tables only.
    dialog.inputTable()->item(0, 0)->setText(QStringLiteral("Typed"));
    dialog.outputTable()->item(0, 0)->setText(QStringLiteral("Typed out"));
    QComboBox* buffer = box(dialog.devicePicker(), "bufferBox");
    buffer->setCurrentIndex(buffer->findData(2048u));
    QComboBox* out = box(dialog.devicePicker(), "outputBox");
    // Third has six outputs, so the output table must be rebuilt while the input table, still on
    // Box, keeps its typed name.
    out->setCurrentIndex(out->findData(QStringLiteral("Third (Realtek HD)")));
    EXPECT_EQ(dialog.inputTable()->item(0, 0)->text(), QStringLiteral("Typed")); // the input did not change
    EXPECT_EQ(dialog.outputTable()->rowCount(), 6);

    QComboBox* in = box(dialog.devicePicker(), "inputBox");
    in->setCurrentIndex(in->findData(kOther));
    EXPECT_EQ(dialog.inputTable()->rowCount(), 2);
    // Going away and back reads the inputs from storage again, so "Typed" is lost and "Stored"
    // returns. For the outputs nothing was stored, so that name comes back empty.
    in->setCurrentIndex(in->findData(kBox));
    EXPECT_EQ(dialog.inputTable()->item(0, 0)->text(), QStringLiteral("Stored"));
    out->setCurrentIndex(out->findData(kBox));
    EXPECT_TRUE(dialog.outputTable()->item(0, 0)->text().isEmpty());
}

TEST_F(AudioSettingsDialogTest, OkOnlyWhileInputAndOutputShareHardware)
{
    AudioSettingsDialog dialog(stored, nullptr);
    EXPECT_TRUE(okButton(dialog)->isEnabled());
    QComboBox* out = box(dialog.devicePicker(), "outputBox");
    // Box and Third are different hardware, which turns OK off. Without an output there is nothing
    // to mismatch, so item 0 turns it on again.
    out->setCurrentIndex(out->findData(QStringLiteral("Third (Realtek HD)")));
    EXPECT_FALSE(okButton(dialog)->isEnabled());
    out->setCurrentIndex(0);
    EXPECT_TRUE(okButton(dialog)->isEnabled());
    out->setCurrentIndex(out->findData(kOther));
    EXPECT_FALSE(okButton(dialog)->isEnabled());
    out->setCurrentIndex(out->findData(kBox));
    EXPECT_TRUE(okButton(dialog)->isEnabled());

    // Opened on a stored pair that does not match: OK starts disabled.
    AudioSettings mismatched = stored;
    mismatched.outputDevice = kOther;
    AudioSettingsDialog second(mismatched, nullptr);
    EXPECT_FALSE(okButton(second)->isEnabled());
}

TEST_F(AudioSettingsDialogTest, WhileMeasuringOnlyCloseIsOffered)
{
    AudioSettingsDialog dialog(stored, nullptr);
    // isVisible() is true only when the parents are shown too, so the dialog must be on screen
    // before the notice can be tested.
    dialog.show();
    auto* bb = dialog.findChild<QDialogButtonBox*>();
    EXPECT_EQ(bb->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* notice = dialog.findChild<QLabel*>(QStringLiteral("runningNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isVisible());

    // Changes the dialog in place: same button box, other buttons, and the three editing areas
    // disabled.
    dialog.setMeasurementRunning(true);
    EXPECT_EQ(bb->standardButtons(), QDialogButtonBox::Close);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(),
              QStringLiteral("The measurement is running. To change these settings, stop the measurement (■ Stop) first."));
    EXPECT_FALSE(dialog.devicePicker()->isEnabled());
    EXPECT_FALSE(dialog.inputTable()->isEnabled());
    EXPECT_FALSE(dialog.outputTable()->isEnabled());
    // The controls that cannot act look so: no text left in the theme's white.
    auto whitePixels = [](QWidget* widget) {
        // Paints the widget as it would appear and counts the near-white pixels, those with red,
        // green and blue all above 200. A pixel of 255, 255, 255 counts; one of 200, 200, 200 does
        // not.
        const QImage image = widget->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += c.red() > 200 && c.green() > 200 && c.blue() > 200;
            }
        return n;
    };
    QList<QWidget*> controls{dialog.devicePicker()->findChild<QComboBox*>(QStringLiteral("inputBox")),
                             dialog.devicePicker()->findChild<QComboBox*>(QStringLiteral("rateBox")),
                             dialog.inputTable()->cellWidget(0, 1), dialog.inputTable()->cellWidget(0, 2)};
    // A child of a disabled parent reports itself disabled, whatever it looks like. The pixels are
    // checked as well because a style sheet can go on painting a disabled control in its normal
    // colours.
    for (QWidget* control : controls) {
        ASSERT_NE(control, nullptr);
        EXPECT_FALSE(control->isEnabled());
        EXPECT_EQ(whitePixels(control), 0) << qPrintable(control->objectName());
    }
    bb->button(QDialogButtonBox::Close)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    dialog.setMeasurementRunning(false);
    EXPECT_EQ(bb->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_TRUE(dialog.devicePicker()->isEnabled());
    EXPECT_FALSE(notice->isVisible());
    okButton(dialog)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// While measuring the buffer box shows the size the stream runs at, the stored
// one beside it when they differ; stopping shows and keeps the stored one.
TEST_F(AudioSettingsDialogTest, BufferShowsWhatTheStreamRunsAt)
{
    // Has to be set before the dialog is made, as the dialog gets its choice from the constructor.
    stored.bufferFrames = 512;
    AudioSettingsDialog dialog(stored, nullptr);
    dialog.show();
    auto* box = dialog.findChild<QComboBox*>(QStringLiteral("bufferBox"));
    auto* beside = dialog.findChild<QLabel*>(QStringLiteral("storedBuffer"));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(beside, nullptr);
    const struct {
        unsigned running;
        const char* box;
        const char* beside; // empty: hidden
    } cases[] = {
        {1024, "1024 samples", "in use (set: 512 samples)"},
        {512, "512 samples", ""},
        {300, "300 samples", "in use (set: 512 samples)"}, // a size the list does not offer
    };
    // Each round starts and stops the stream, so every case begins from the stored size and also
    // checks the way back to it.
    for (const auto& c : cases) {
        dialog.setMeasurementRunning(true, c.running);
        EXPECT_EQ(box->currentText(), QString::fromUtf8(c.box)) << c.running;
        // The first character of an empty string is the terminating zero, so the label is expected
        // only where a text is given.
        EXPECT_EQ(beside->isVisible(), *c.beside != 0) << c.running;
        if (*c.beside)
            EXPECT_EQ(beside->text(), QString::fromUtf8(c.beside)) << c.running;
        // The running size is for display only. With a stream at 1024 the box shows 1024, yet
        // selection() must still return 512, or the stored choice would be overwritten by what the
        // driver happened to use.
        EXPECT_EQ(dialog.devicePicker()->selection().bufferFrames, 512u) << c.running;
        dialog.setMeasurementRunning(false);
        EXPECT_EQ(box->currentText(), QStringLiteral("512 samples")) << c.running;
        EXPECT_FALSE(beside->isVisible());
    }
    EXPECT_EQ(box->findText(QStringLiteral("300 samples")), -1); // the odd size left with the stream
}

TEST_F(AudioSettingsDialogTest, DriverWindowFailureIsShownAsPlainText)
{
    fake.apis = {{"asio", "ASIO", false}};
    // Markup in the device name shows whether the message box treats it as text or as HTML.
    fake.devices["asio"] = {device("Interface <b>A</b>", 8, 8)};
    AudioSettings s;
    s.api = QStringLiteral("asio");
    s.inputDevice = QStringLiteral("Interface <b>A</b>");
    AudioSettingsDialog dialog(s, nullptr);
    auto* button = dialog.findChild<QPushButton*>(QStringLiteral("driverButton"));
    ASSERT_NE(button, nullptr);

    button->click(); // no driverPanel set: nothing happens

    // Through the ASIO layer, which has no drivers on this platform.
    QString calledApi, calledDevice;
    // Stands in for the application's handler: it notes what the dialog asked for, passes the call
    // to the ASIO layer and hands the layer's message back through error.
    dialog.driverPanel = [&](const QString& api, const QString& dev, QString* error) {
        calledApi = api;
        calledDevice = dev;
        std::string message;
        const bool ok = zv::audio::openAsioControlPanel(dev.toStdString(), 0, &message);
        *error = QString::fromStdString(message);
        return ok;
    };
    QString title, text;
    // Starts with a value other than the expected one, so PlainText can only come from the message
    // box itself.
    Qt::TextFormat format = Qt::AutoText;
    // The message box is modal and blocks inside click() until it is closed. This check is
    // therefore queued first; it runs in the box's own event loop, reads the box and accepts it so
    // that click() can return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        format = box->textFormat();
        box->accept();
    });
    button->click();
    EXPECT_EQ(calledApi, QStringLiteral("asio"));
    EXPECT_EQ(calledDevice, QStringLiteral("Interface <b>A</b>"));
    EXPECT_EQ(title, QStringLiteral("Driver settings"));
    // Only the beginning is compared, as the rest is the reason given by the ASIO layer.
    EXPECT_TRUE(text.startsWith(QStringLiteral("The settings window of \"Interface <b>A</b>\" could not be opened: ")))
        << text.toStdString();
    EXPECT_EQ(format, Qt::PlainText);

    // A driver that opens its window: no message.
    zv::test::FakeAsioHost asio;
    asio.drivers = {"Interface <b>A</b>"};
    zv::audio::setAsioHost(&asio);
    bool boxShown = false;
    // No box is expected now. Should one open, this closes it, so the test fails with a message
    // and does not hang in click().
    QTimer::singleShot(0, [&] {
        if (auto* w = QApplication::activeModalWidget()) {
            boxShown = true;
            w->close();
        }
    });
    button->click();
    // With no modal loop to run it, the queued check is still waiting after click(); this gives it
    // its turn.
    QCoreApplication::processEvents();
    // The fake host is a local object, so it is unregistered before it goes out of scope.
    zv::audio::setAsioHost(nullptr);
    EXPECT_FALSE(boxShown);
    EXPECT_NE(std::find(asio.calls.begin(), asio.calls.end(), "controlPanel"), asio.calls.end());
}

TEST_F(AudioSettingsDialogTest, DrawsToAPicture)
{
    AudioSettings::saveInputs(kBox, {{QStringLiteral("Front"), zv::app::RoleMeasurementMic, QColor()},
                                     {QStringLiteral("Loop"), zv::app::RoleReference, QColor()}});
    MicLibrary lib;
    const QString mic = addMic(lib, "Alpha M-30");
    InputCalibration cal;
    cal.mic = mic;
    AudioSettings::saveInputCalibration(kBox, 0, cal);
    AudioSettings mismatched = stored;
    mismatched.outputDevice = kOther; // shows the pairing warning
    AudioSettingsDialog dialog(mismatched, &lib);
    dialog.show();
    // Lets pending layout and paint events finish before the picture is taken.
    QCoreApplication::processEvents();
    const QImage picture = dialog.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_GE(picture.width(), 400);
    // Kept beside the test binary for a look by eye.
    EXPECT_TRUE(picture.save(QStringLiteral(ZV_TEST_BINARY_DIR "/io-setup-dialog.png")));

    // The same in Japanese; the dialog takes its texts when it is made.
    zv::app::Language language;
    language.setLanguage(QStringLiteral("ja"));
    AudioSettingsDialog japanese(mismatched, &lib);
    japanese.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(japanese.windowTitle(), QStringLiteral("I/O設定"));
    EXPECT_TRUE(japanese.grab().save(QStringLiteral(ZV_TEST_BINARY_DIR "/io-setup-dialog-ja.png")));
    // The other tests compare English texts, so the language is put back.
    language.setLanguage(QStringLiteral("en"));
}
