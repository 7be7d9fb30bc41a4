/*
 * Checks how the audio settings sit in QSettings: the key paths, the form of the stored values,
 * the defaults for absent or unusable ones, and what a partial save or a removal leaves behind.
 * Tests save through AudioSettings and then look twice, once through its loaders and once straight
 * into the store with raw(), because a saver and a loader that share a wrong key would still agree
 * with each other. setRaw() goes the other way and plants values for the loaders to cope with.
 * Channel arguments count from 0 and the keys from 1, so channel 1 is stored under "/2/". The
 * store tests need the fixture's redirection before their first QSettings; the InputRecord tests
 * use no store.
 */
#include "app/setup/audio_settings.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>

using namespace zv::app;

namespace {

// Every test gets a settings store of its own in a temporary folder.
class Settings : public ::testing::Test {
protected:
    // The names and paths set here are process-wide, and a QSettings picks them up when it is
    // constructed, so all of this has to come before the first one. A failed ASSERT in SetUp keeps
    // the test body from running.
    void SetUp() override
    {
        // Without a folder dir.path() is empty, and the paths below would become "/user" and
        // "/system".
        ASSERT_TRUE(dir.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Orvane"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path() + QStringLiteral("/user"));
        // A user-scope QSettings falls back to the system scope for keys it lacks, so that scope
        // is moved too; otherwise values of the machine could show up as stored ones.
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, dir.path() + QStringLiteral("/system"));
        // allKeys() includes the fallback scopes, so this catches a value leaking in from either
        // of them.
        ASSERT_TRUE(QSettings().allKeys().isEmpty());
    }

    // Each call makes a QSettings of its own. Objects on the same store within one process share
    // their data, so a value just saved is seen without a sync().
    static QVariant raw(const QString& key) { return QSettings().value(key); }
    static void setRaw(const QString& key, const QVariant& v) { QSettings().setValue(key, v); }

    // GoogleTest builds a new fixture object for each test, and the folder is deleted with it, so
    // no test sees the keys of another.
    QTemporaryDir dir;
};

// The slash is the point of this name: QSettings takes "/" as a group separator, so the raw name
// would spread over two levels. Space and brackets are there to be escaped as well.
const QString kDevice = QStringLiteral("Line 1/2 (USB)");
const QString kKey = QStringLiteral("Line%201%2F2%20%28USB%29");

} // namespace

TEST_F(Settings, IsolatedStoreLivesInTheTemporaryFolder)
{
    QSettings s;
    EXPECT_EQ(s.organizationName(), QStringLiteral("Orvane"));
    EXPECT_EQ(s.applicationName(), QStringLiteral("Orvane"));
    // Guards the other tests: if the redirection failed, they would write to the real settings of
    // whoever runs them.
    EXPECT_TRUE(s.fileName().startsWith(dir.path())) << s.fileName().toStdString();
}

// ---- device choices ----

TEST_F(Settings, EmptyStoreGivesDefaults)
{
    const AudioSettings a = AudioSettings::load();
    EXPECT_TRUE(a.api.isEmpty());
    EXPECT_TRUE(a.inputDevice.isEmpty());
    EXPECT_TRUE(a.outputDevice.isEmpty());
    EXPECT_EQ(a.sampleRate, 48000u);
    EXPECT_EQ(a.bufferFrames, 512u);
}

TEST_F(Settings, DeviceChoicesRoundTripUnderTheAudioKeys)
{
    AudioSettings a;
    a.api = QStringLiteral("jack");
    a.inputDevice = QStringLiteral("Mikrofon (Gerät 2)");
    a.outputDevice = QStringLiteral("system");
    a.sampleRate = 96000;
    a.bufferFrames = 128;
    a.save();
    // Read past the loader, so that a renamed key fails here even when save() and load() were
    // changed together.
    EXPECT_EQ(raw(QStringLiteral("audio/api")).toString(), QStringLiteral("jack"));
    EXPECT_EQ(raw(QStringLiteral("audio/sampleRate")).toUInt(), 96000u);

    const AudioSettings b = AudioSettings::load();
    EXPECT_EQ(b.api, a.api);
    EXPECT_EQ(b.inputDevice, a.inputDevice);
    EXPECT_EQ(b.outputDevice, a.outputDevice);
    EXPECT_EQ(b.sampleRate, 96000u);
    EXPECT_EQ(b.bufferFrames, 128u);

    const zv::audio::StreamRequest r = b.toStreamRequest();
    EXPECT_EQ(r.api, "jack");
    // The ä becomes the bytes C3 A4. The second escape ends at the t because that is no hex digit;
    // before a letter from a to f the literal would have to be split.
    EXPECT_EQ(r.inputDevice, "Mikrofon (Ger\xc3\xa4t 2)"); // UTF-8
    EXPECT_EQ(r.outputDevice, "system");
    EXPECT_EQ(r.sampleRate, 96000u);
    EXPECT_EQ(r.bufferFrames, 128u);
}

TEST_F(Settings, NumbersThatAreNotNumbersReadAsZero)
{
    setRaw(QStringLiteral("audio/sampleRate"), QStringLiteral("fast"));
    setRaw(QStringLiteral("audio/bufferFrames"), QStringLiteral("big"));
    // The defaults stand in for absent keys, not for unreadable ones: "fast" gives 0 here, while
    // an empty store gives 48000.
    const AudioSettings a = AudioSettings::load();
    EXPECT_EQ(a.sampleRate, 0u);
    EXPECT_EQ(a.bufferFrames, 0u);
    // Passed on unchanged; the engine never opens a stream at 0 Hz.
    EXPECT_EQ(a.toStreamRequest().sampleRate, 0u);
}

TEST_F(Settings, DevicesCompatible)
{
    AudioSettings a;
    a.api = QStringLiteral("no-such-system");
    a.inputDevice = QStringLiteral("Speakers (2- USB Audio CODEC)");
    EXPECT_TRUE(a.devicesCompatible()); // no output
    a.outputDevice = a.inputDevice;
    EXPECT_TRUE(a.devicesCompatible());
    // An unknown system compares as one of kind "other": by base name.
    a.outputDevice = QStringLiteral("Microphone (USB Audio CODEC)");
    // The two names share neither the word before the bracket nor the "2- " inside it; what
    // matches is "USB Audio CODEC".
    EXPECT_TRUE(a.devicesCompatible());
    // The reverse case: the leading "Speakers" is the same, but the part in brackets is another
    // device, so the pair is refused.
    a.outputDevice = QStringLiteral("Speakers (Realtek(R) Audio)");
    EXPECT_FALSE(a.devicesCompatible());
    // The output is still the one just refused, so the change of system alone does not make the
    // pair compatible.
    a.api = QStringLiteral("alsa");
    EXPECT_FALSE(a.devicesCompatible());
    a.outputDevice = QStringLiteral("speakers (2- usb audio codec)"); // case matters
    EXPECT_FALSE(a.devicesCompatible());
}

// ---- device keys ----

TEST_F(Settings, DeviceKeyIsOnePercentEncodedSegment)
{
    EXPECT_EQ(AudioSettings::deviceKey(kDevice), kKey);
    // Letters, digits and the four marks - . _ ~ stay as they are, so plain names remain readable
    // in the store.
    EXPECT_EQ(AudioSettings::deviceKey(QStringLiteral("a-b.c_d~e")), QStringLiteral("a-b.c_d~e"));
    EXPECT_EQ(AudioSettings::deviceKey(QStringLiteral("Gerät")), QStringLiteral("Ger%C3%A4t"));
    // The percent sign is escaped too. That keeps keys distinct: a device really called "a%20b"
    // becomes "a%2520b" and cannot meet the key of "a b".
    EXPECT_EQ(AudioSettings::deviceKey(QStringLiteral("100% [x]:y")), QStringLiteral("100%25%20%5Bx%5D%3Ay"));
    // Each of the three characters takes three bytes in UTF-8, which gives nine escapes.
    EXPECT_EQ(AudioSettings::deviceKey(QString::fromUtf8("マイク")), QStringLiteral("%E3%83%9E%E3%82%A4%E3%82%AF"));
}

TEST_F(Settings, InputNameLivesUnderTheDeviceKey)
{
    InputChannelSettings in;
    in.name = QStringLiteral("Front");
    AudioSettings::saveInputs(kDevice, {in});
    EXPECT_EQ(raw(QStringLiteral("inputs/") + kKey + QStringLiteral("/1/name")).toString(), QStringLiteral("Front"));
    QSettings s;
    s.beginGroup(QStringLiteral("inputs"));
    EXPECT_EQ(s.childGroups(), QStringList{kKey});
}

// ---- inputs ----

TEST_F(Settings, InputsOnAnEmptyStore)
{
    const auto inputs = AudioSettings::loadInputs(QStringLiteral("Box"), 4);
    ASSERT_EQ(inputs.size(), 4);
    // The default use depends on the channel: the first is the measurement microphone, the second
    // the reference, and the two after them are unused.
    const InputRole roles[] = {RoleMeasurementMic, RoleReference, RoleNotUsed, RoleNotUsed};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(inputs[i].name.isEmpty());
        EXPECT_EQ(inputs[i].role, roles[i]);
        EXPECT_FALSE(inputs[i].color.isValid());
        EXPECT_EQ(inputs[i].displayName(i), QStringLiteral("In %1").arg(i + 1));
    }
    // A count of zero or below gives an empty list, so callers may pass on a channel count without
    // checking its sign.
    EXPECT_TRUE(AudioSettings::loadInputs(QStringLiteral("Box"), 0).isEmpty());
    EXPECT_TRUE(AudioSettings::loadInputs(QStringLiteral("Box"), -2).isEmpty());
}

TEST_F(Settings, InputsRoundTripPerDevice)
{
    InputChannelSettings a{QStringLiteral("Ref loop"), RoleReference, QColor(0x12, 0xAB, 0xEF)};
    InputChannelSettings b{QString(), RoleNotUsed, QColor()};
    AudioSettings::saveInputs(QStringLiteral("Box A"), {a, b});
    AudioSettings::saveInputs(QStringLiteral("Box B"), {b});

    EXPECT_EQ(raw(QStringLiteral("inputs/Box%20A/1/color")).toString(), QStringLiteral("#12abef"));
    // An invalid colour reads back as empty text. toString() gives the same for a missing key, so
    // this does not tell the two apart.
    EXPECT_EQ(raw(QStringLiteral("inputs/Box%20A/2/color")).toString(), QString());
    // The use is stored as the number of the enum value. Renumbering InputRole would therefore
    // change the meaning of settings already on disk.
    EXPECT_EQ(raw(QStringLiteral("inputs/Box%20A/1/role")).toInt(), 2);

    // Asks for one channel more than was saved; the third entry comes from the defaults.
    const auto loaded = AudioSettings::loadInputs(QStringLiteral("Box A"), 3);
    EXPECT_EQ(loaded[0].name, QStringLiteral("Ref loop"));
    EXPECT_EQ(loaded[0].role, RoleReference);
    EXPECT_EQ(loaded[0].color, QColor(0x12, 0xAB, 0xEF));
    EXPECT_EQ(loaded[1].role, RoleNotUsed); // stored, not the default 2
    EXPECT_FALSE(loaded[1].color.isValid());
    EXPECT_EQ(loaded[2].role, RoleNotUsed);
    // The other device keeps its own.
    const auto other = AudioSettings::loadInputs(QStringLiteral("Box B"), 2);
    EXPECT_EQ(other[0].role, RoleNotUsed);
    EXPECT_EQ(other[1].role, RoleReference); // default of channel 2
}

// A stored use outside the list would leave the I/O dialog's box empty.
TEST_F(Settings, StoredUseOutsideTheListReadsAsNotUsed)
{
    // Text that holds a number has to count as that number, because the ini-style files QSettings
    // writes on Unix give numbers back as text. So "2" is the reference, while "x" and numbers
    // outside the list fall back.
    const struct {
        QVariant stored;
        InputRole expected;
    } cases[] = {{5, RoleNotUsed},  {-1, RoleNotUsed}, {3, RoleNotUsed},       {QStringLiteral("x"), RoleNotUsed},
                 {1, RoleMeasurementMic}, {2, RoleReference}, {QStringLiteral("2"), RoleReference}};
    for (const auto& c : cases) {
        setRaw(QStringLiteral("inputs/Box/1/role"), c.stored);
        const auto loaded = AudioSettings::loadInputs(QStringLiteral("Box"), 1);
        EXPECT_EQ(loaded[0].role, c.expected) << c.stored.toString().toStdString();
        EXPECT_EQ(AudioSettings::roleName(loaded[0].role),
                  AudioSettings::roleName(c.expected));
    }
}

TEST_F(Settings, SavingFewerInputsKeepsTheRest)
{
    AudioSettings::saveInputs(QStringLiteral("Box"), {{QStringLiteral("a"), RoleMeasurementMic, {}},
                                                      {QStringLiteral("b"), RoleMeasurementMic, {}}});
    // The save writes the channels in its list and leaves higher ones alone: channel 1 turns from
    // "a" into "c", channel 2 keeps "b". A caller that wants a channel cleared has to include it
    // in the list.
    AudioSettings::saveInputs(QStringLiteral("Box"), {{QStringLiteral("c"), RoleNotUsed, {}}});
    const auto loaded = AudioSettings::loadInputs(QStringLiteral("Box"), 2);
    EXPECT_EQ(loaded[0].name, QStringLiteral("c"));
    EXPECT_EQ(loaded[1].name, QStringLiteral("b"));
}

TEST_F(Settings, ColoursAsQColorReadsThem)
{
    setRaw(QStringLiteral("inputs/Box/1/color"), QStringLiteral("red"));
    // The short form doubles each digit, so #0f0 is #00ff00.
    setRaw(QStringLiteral("inputs/Box/2/color"), QStringLiteral("#0f0"));
    setRaw(QStringLiteral("inputs/Box/3/color"), QStringLiteral("not a colour"));
    const auto loaded = AudioSettings::loadInputs(QStringLiteral("Box"), 3);
    EXPECT_EQ(loaded[0].color, QColor(Qt::red));
    EXPECT_EQ(loaded[1].color, QColor(0, 255, 0));
    // Unreadable text gives an invalid colour, the same state as none chosen, for which
    // displayColor() uses the channel's default colour.
    EXPECT_FALSE(loaded[2].color.isValid());
}

TEST(InputRecord, DisplayNameAndColour)
{
    InputChannelSettings in;
    EXPECT_EQ(in.displayName(6), QStringLiteral("In 7"));
    EXPECT_EQ(in.displayColor(0), QColor(0x2e, 0xd3, 0xbf));
    EXPECT_EQ(in.displayColor(6), QColor(0xff, 0x8a, 0x65));
    EXPECT_EQ(in.displayColor(13), QColor(0x9b, 0xe1, 0x5d));
    // The default colours repeat: channel 8 gets the colour of channel 0, and by the same step
    // channel 13 above gets that of channel 5.
    EXPECT_EQ(in.displayColor(8), in.displayColor(0));
    in.name = QStringLiteral("Stage");
    in.color = QColor(1, 2, 3);
    // A name or colour of the input's own wins over the one derived from the channel number.
    EXPECT_EQ(in.displayName(6), QStringLiteral("Stage"));
    EXPECT_EQ(in.displayColor(6), QColor(1, 2, 3));
}

TEST(InputRecord, RoleAndMethodNames)
{
    EXPECT_EQ(AudioSettings::roleName(RoleNotUsed), QStringLiteral("Not used"));
    EXPECT_EQ(AudioSettings::roleName(RoleMeasurementMic), QStringLiteral("Measurement mic"));
    EXPECT_EQ(AudioSettings::roleName(RoleReference), QStringLiteral("Reference signal"));
    EXPECT_EQ(AudioSettings::roleName(static_cast<InputRole>(7)), QStringLiteral("Not used"));
    EXPECT_EQ(AudioSettings::splMethodName(SplNotCalibrated), QStringLiteral("Not calibrated"));
    EXPECT_EQ(AudioSettings::splMethodName(SplCalibrator), QStringLiteral("Sound calibrator"));
    EXPECT_EQ(AudioSettings::splMethodName(SplFromSensitivity),
              QStringLiteral("Calculated from the sensitivity (guide)"));
    EXPECT_EQ(AudioSettings::splMethodName(SplMatchedToMeter),
              QStringLiteral("Matched to a sound level meter (guide)"));
    EXPECT_EQ(AudioSettings::splMethodName(static_cast<SplMethod>(9)), QStringLiteral("Not calibrated"));
}

// ---- microphones and SPL calibration ----

TEST_F(Settings, CalibrationRoundTripsWithAUtcDate)
{
    InputCalibration c;
    c.mic = QStringLiteral("mic-1");
    c.splOffset = -3.5;
    c.splMethod = SplCalibrator;
    // Nine hours ahead of UTC and early in the morning, so the conversion crosses midnight:
    // 07:08:09 on 6 May is 22:08:09 on 5 May. Storing local time, or dropping the offset, would
    // fail on the date as well as the hour.
    c.splDate = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), QTimeZone(3600 * 9));
    AudioSettings::saveInputCalibration(kDevice, 1, c);

    EXPECT_EQ(raw(QStringLiteral("inputs/") + kKey + QStringLiteral("/2/splDate")).toString(),
              QStringLiteral("2024-05-05T22:08:09Z"));
    const InputCalibration r = AudioSettings::loadInputCalibration(kDevice, 1);
    EXPECT_EQ(r.mic, QStringLiteral("mic-1"));
    EXPECT_DOUBLE_EQ(r.splOffset, -3.5);
    EXPECT_EQ(r.splMethod, SplCalibrator);
    EXPECT_EQ(r.splDate, c.splDate);
    // QDateTime compares instants, so the equality above would also hold for a date in another
    // zone; the time spec is checked on its own.
    EXPECT_EQ(r.splDate.timeSpec(), Qt::UTC);
    // Another channel is not calibrated.
    const InputCalibration none = AudioSettings::loadInputCalibration(kDevice, 0);
    EXPECT_TRUE(none.mic.isEmpty());
    // NaN marks an input without calibration. It does not equal itself, so this needs isnan() and
    // not EXPECT_EQ.
    EXPECT_TRUE(std::isnan(none.splOffset));
    EXPECT_EQ(none.splMethod, SplNotCalibrated);
    EXPECT_FALSE(none.splDate.isValid());
}

// One stored pair of offset and method, with the verdict expected from the loader. A calibration
// counts when the offset is finite and the method is 1, 2 or 3; if either fails, both read as not
// calibrated.
struct StoredCalibration {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    QVariant offset; // invalid = key absent
    // A plain int, so that a row can hold numbers outside SplMethod.
    int method;
    bool calibrated;
};

// Deriving from Settings gives every row an empty store, so a row without an offset cannot find
// the one of the row before.
class CalibrationReading : public Settings, public ::testing::WithParamInterface<StoredCalibration> {};

TEST_P(CalibrationReading, OffsetThatIsNotAFiniteNumberMeansNotCalibrated)
{
    const StoredCalibration& c = GetParam();
    if (c.offset.isValid())
        setRaw(QStringLiteral("inputs/Box/1/splOffset"), c.offset);
    // Written even when the offset is absent: a method left alone in the store must not pass for a
    // calibration.
    setRaw(QStringLiteral("inputs/Box/1/splMethod"), c.method);
    const InputCalibration r = AudioSettings::loadInputCalibration(QStringLiteral("Box"), 0);
    if (c.calibrated) {
        EXPECT_TRUE(std::isfinite(r.splOffset));
        EXPECT_EQ(r.splMethod, c.method);
    } else {
        EXPECT_TRUE(std::isnan(r.splOffset));
        EXPECT_EQ(r.splMethod, SplNotCalibrated);
    }
}

// The "nan" and "inf" rows matter because Qt converts both texts to a double successfully. A
// loader that checked only whether the conversion worked would accept them.
INSTANTIATE_TEST_SUITE_P(Cases, CalibrationReading,
                         ::testing::Values(StoredCalibration{"NoOffset", QVariant(), 1, false},
                                           StoredCalibration{"Number", QVariant(-3.5), 1, true},
                                           StoredCalibration{"NumberAsText", QVariant(QStringLiteral("12.25")), 3, true},
                                           StoredCalibration{"Text", QVariant(QStringLiteral("loud")), 2, false},
                                           StoredCalibration{"NanText", QVariant(QStringLiteral("nan")), 1, false},
                                           StoredCalibration{"InfText", QVariant(QStringLiteral("inf")), 1, false},
                                           // A method outside the list (or none) takes the offset with it.
                                           StoredCalibration{"MethodSeven", QVariant(4.5), 7, false},
                                           StoredCalibration{"MethodFour", QVariant(4.5), 4, false},
                                           StoredCalibration{"MethodNegative", QVariant(4.5), -1, false},
                                           StoredCalibration{"MethodNone", QVariant(4.5), 0, false},
                                           StoredCalibration{"MethodTwo", QVariant(4.5), 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Settings, SavingAnUncalibratedInputRemovesTheSplKeysButKeepsTheMic)
{
    InputCalibration c{QStringLiteral("old"), 1.0, SplCalibrator, QDateTime::currentDateTimeUtc()};
    AudioSettings::saveInputCalibration(QStringLiteral("Box"), 0, c);
    c.mic = QStringLiteral("new");
    // Only the offset changes; the method and the date in c still look valid. The save has to
    // judge by the offset alone and drop all three keys.
    c.splOffset = qQNaN();
    AudioSettings::saveInputCalibration(QStringLiteral("Box"), 0, c);
    QSettings s;
    EXPECT_EQ(s.value(QStringLiteral("inputs/Box/1/mic")).toString(), QStringLiteral("new"));
    // contains() is used because a value left behind as empty or zero would look much like a
    // missing one when read.
    for (const char* k : {"splOffset", "splMethod", "splDate"})
        EXPECT_FALSE(s.contains(QStringLiteral("inputs/Box/1/") + QLatin1String(k))) << k;

    // An empty microphone id is written as an empty string.
    AudioSettings::saveInputCalibration(QStringLiteral("Box"), 0, InputCalibration{});
    EXPECT_TRUE(QSettings().contains(QStringLiteral("inputs/Box/1/mic")));
    EXPECT_TRUE(AudioSettings::loadInputCalibration(QStringLiteral("Box"), 0).mic.isEmpty());
}

TEST_F(Settings, RemovingAMicClearsItsCalibrationsEverywhere)
{
    const InputCalibration withMic{QStringLiteral("m1"), 2.0, SplMatchedToMeter, QDateTime::currentDateTimeUtc()};
    const InputCalibration otherMic{QStringLiteral("m2"), 4.0, SplCalibrator, QDateTime::currentDateTimeUtc()};
    AudioSettings::saveInputs(QStringLiteral("Box A"), {{QStringLiteral("L"), RoleMeasurementMic, QColor(Qt::blue)},
                                                        {QStringLiteral("R"), RoleMeasurementMic, {}}});
    AudioSettings::saveInputCalibration(QStringLiteral("Box A"), 0, withMic);
    AudioSettings::saveInputCalibration(QStringLiteral("Box A"), 1, withMic);
    // Channel 2 was not among the two inputs saved above; a calibration can be stored for a
    // channel without a name or use.
    AudioSettings::saveInputCalibration(QStringLiteral("Box A"), 2, otherMic);
    AudioSettings::saveInputCalibration(kDevice, 4, withMic);

    // Counts inputs, not devices: two on Box A and one on the other device.
    EXPECT_EQ(AudioSettings::countMicUsers(QStringLiteral("m1")), 3);
    EXPECT_EQ(AudioSettings::countMicUsers(QStringLiteral("M1")), 0);
    // Inputs without a microphone may store an empty id. If an empty id matched them, removing it
    // would wipe the calibration of each such input.
    EXPECT_EQ(AudioSettings::countMicUsers(QString()), 0);
    EXPECT_EQ(AudioSettings::removeMic(QString()), 0);
    // Counted again to show that the removal with an empty id changed nothing.
    EXPECT_EQ(AudioSettings::countMicUsers(QStringLiteral("m1")), 3);

    EXPECT_EQ(AudioSettings::removeMic(QStringLiteral("m1")), 3);
    EXPECT_EQ(AudioSettings::countMicUsers(QStringLiteral("m1")), 0);
    for (int ch : {0, 1}) {
        const InputCalibration r = AudioSettings::loadInputCalibration(QStringLiteral("Box A"), ch);
        // The offset was found with this microphone on the input, so it goes together with the id
        // and is not left to apply to the next one.
        EXPECT_TRUE(r.mic.isEmpty());
        EXPECT_TRUE(std::isnan(r.splOffset));
        EXPECT_FALSE(r.splDate.isValid());
    }
    // This device's name contains a slash, so the removal also has to find inputs under an escaped
    // key.
    EXPECT_TRUE(AudioSettings::loadInputCalibration(kDevice, 4).mic.isEmpty());
    // Another microphone's calibration and the inputs' names, uses and colours stay.
    const InputCalibration kept = AudioSettings::loadInputCalibration(QStringLiteral("Box A"), 2);
    EXPECT_EQ(kept.mic, QStringLiteral("m2"));
    EXPECT_DOUBLE_EQ(kept.splOffset, 4.0);
    const auto inputs = AudioSettings::loadInputs(QStringLiteral("Box A"), 2);
    EXPECT_EQ(inputs[0].name, QStringLiteral("L"));
    EXPECT_EQ(inputs[0].color, QColor(Qt::blue));
    EXPECT_EQ(inputs[1].role, RoleMeasurementMic);
    EXPECT_EQ(AudioSettings::removeMic(QStringLiteral("m1")), 0);
}

// ---- outputs ----

TEST_F(Settings, OutputNames)
{
    AudioSettings::saveOutputNames(kDevice, {QStringLiteral("Main L"), QString(), QStringLiteral("Sub")});
    EXPECT_EQ(raw(QStringLiteral("outputs/") + kKey + QStringLiteral("/3/name")).toString(), QStringLiteral("Sub"));
    // The empty name in the middle gets a key as well, so saving an empty name replaces an earlier
    // one.
    EXPECT_TRUE(QSettings().contains(QStringLiteral("outputs/") + kKey + QStringLiteral("/2/name")));
    // Four names are asked for and three were saved; the list is filled up with an empty one so
    // that its positions match the channels.
    const QStringList names = AudioSettings::loadOutputNames(kDevice, 4);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Main L"), QString(), QStringLiteral("Sub"), QString()}));
    EXPECT_EQ(AudioSettings::outputName(names, 0), QStringLiteral("Main L"));
    EXPECT_EQ(AudioSettings::outputName(names, 1), QStringLiteral("Out 2"));
    // An index past the end of the list is allowed and gives the numbered name, so callers need no
    // check against the list's length.
    EXPECT_EQ(AudioSettings::outputName({}, 0), QStringLiteral("Out 1"));
    EXPECT_EQ(AudioSettings::outputName(names, 9), QStringLiteral("Out 10"));
}

TEST_F(Settings, GeneratorOutputs)
{
    // The result is a bit mask with bit 0 for the first output. The default is the first two
    // outputs, binary 11, cut to the channels present: none gives 0, one gives 1, eight give 3.
    EXPECT_EQ(AudioSettings::loadGeneratorOutputs(kDevice, 0), 0u);
    EXPECT_EQ(AudioSettings::loadGeneratorOutputs(kDevice, 1), 1u);
    EXPECT_EQ(AudioSettings::loadGeneratorOutputs(kDevice, 8), 3u);

    // Bits 0 and 2 and the top four, 60 to 63, to test both ends of the 64-bit mask.
    const quint64 all = 0xF000'0000'0000'0005ull;
    AudioSettings::saveGeneratorOutputs(kDevice, all);
    EXPECT_TRUE(QSettings().contains(QStringLiteral("outputs/") + kKey + QStringLiteral("/generator")));
    // From 64 channels on nothing may be cut. Shifting a 64-bit value by 64 or more is undefined
    // in C++, so a mask made by shifting needs this case handled apart.
    EXPECT_EQ(AudioSettings::loadGeneratorOutputs(kDevice, 64), all);
    EXPECT_EQ(AudioSettings::loadGeneratorOutputs(kDevice, 100), all);
    // With 63 channels bit 63 falls away, which turns the leading F into 7.
    EXPECT_EQ(AudioSettings::loadGeneratorOutputs(kDevice, 63), 0x7000'0000'0000'0005ull);
    // Two channels leave bits 0 and 1; of the stored 5, binary 101, that is 1. The cut happens on
    // loading, so the stored mask still holds the higher outputs.
    EXPECT_EQ(AudioSettings::loadGeneratorOutputs(kDevice, 2), 1u);
    EXPECT_EQ(AudioSettings::loadGeneratorOutputs(QStringLiteral("Other"), 8), 3u);
}

// ---- other ----

TEST_F(Settings, ReminderAndFirstRun)
{
    EXPECT_EQ(AudioSettings::calibrationRemindMonths(), 12);
    AudioSettings::setCalibrationRemindMonths(-4);
    // Negative months are stored and returned as given, not clamped, so code that uses the value
    // has to deal with them.
    EXPECT_EQ(AudioSettings::calibrationRemindMonths(), -4);
    EXPECT_EQ(raw(QStringLiteral("calibration/remindMonths")).toInt(), -4);

    EXPECT_FALSE(AudioSettings::firstRunDone());
    AudioSettings::setFirstRunDone(true);
    EXPECT_TRUE(AudioSettings::firstRunDone());
    EXPECT_TRUE(raw(QStringLiteral("ui/firstRunDone")).toBool());
}
