/*
 * Maps the audio set-up to and from keys in the default QSettings store. Global choices sit under
 * fixed keys, while names, roles, colours and calibrations sit under groups built from the encoded
 * device name and a channel number, so each device keeps its own values. The loaders replace
 * missing or unusable values with defaults, so callers get usable records even from an edited
 * store. Removing or counting a microphone's users instead walks the stored input groups, which
 * also reaches devices that are not connected.
 */
#include "app/setup/audio_settings.h"
#include "app/shell/theme.h"

#include <QCoreApplication>
#include <QSettings>
#include <QUrl>

#include <cmath>

namespace zv::app {

namespace {

// Device "USB 1/2" with channel 0 gives "inputs/USB%201%2F2/1/"; the caller appends the key name.
QString inputGroup(const QString& device, int channel)
{
    // Concatenated, not arg(): the key itself holds "%2"-like sequences.
    return QStringLiteral("inputs/") + AudioSettings::deviceKey(device) + QLatin1Char('/') +
           QString::number(channel + 1) + QLatin1Char('/');
}

QString outputGroup(const QString& device, int channel)
{
    return QStringLiteral("outputs/") + AudioSettings::deviceKey(device) + QLatin1Char('/') +
           QString::number(channel + 1) + QLatin1Char('/');
}

// Settings of the device as a whole share this group with the numbered channel groups, so their
// key names must not be plain numbers.
QString outputDeviceGroup(const QString& device)
{
    return QStringLiteral("outputs/") + AudioSettings::deviceKey(device) + QLatin1Char('/');
}

// Applies only while an input has no stored role; a stored "Not used" is kept as it is.
int defaultRole(int channel)
{
    if (channel == 0)
        return RoleMeasurementMic;
    if (channel == 1)
        return RoleReference;
    return RoleNotUsed;
}

// These keys are removed together, so that no method or date outlives the offset it describes.
const QStringList kSplKeys = {QStringLiteral("splOffset"), QStringLiteral("splMethod"), QStringLiteral("splDate")};

// Visits every channel group of every device under "inputs"; f returns true
// when it changed the group.
template <typename F>
int forEachInputChannel(QSettings& s, F&& f)
{
    int n = 0;
    s.beginGroup(QStringLiteral("inputs"));
    // The group names are copied before the walk, so f may remove keys, even the last one of a
    // group, without upsetting the loop.
    const QStringList devices = s.childGroups();
    for (const QString& device : devices) {
        s.beginGroup(device);
        const QStringList channels = s.childGroups();
        for (const QString& channel : channels) {
            // f sees the store positioned inside the channel group and uses bare key names. Each
            // beginGroup() needs its endGroup(), or the following groups would be looked up below
            // the wrong one.
            s.beginGroup(channel);
            if (f(s))
                ++n;
            s.endGroup();
        }
        s.endGroup();
    }
    s.endGroup();
    return n;
}

} // namespace

// The index is 0-based, so an unnamed input at index 0 shows as "In 1".
QString InputChannelSettings::displayName(int index) const
{
    if (!name.isEmpty())
        return name;
    return QCoreApplication::translate("zv::app::AudioSettings", "In %1").arg(index + 1);
}

QColor InputChannelSettings::displayColor(int index) const
{
    return color.isValid() ? color : theme::seriesColor(index);
}

AudioSettings AudioSettings::load()
{
    QSettings s;
    AudioSettings a;
    a.api = s.value(QStringLiteral("audio/api")).toString();
    a.inputDevice = s.value(QStringLiteral("audio/inputDevice")).toString();
    a.outputDevice = s.value(QStringLiteral("audio/outputDevice")).toString();
    // The fallbacks here repeat the member defaults in the header; change both together.
    a.sampleRate = s.value(QStringLiteral("audio/sampleRate"), 48000u).toUInt();
    a.bufferFrames = s.value(QStringLiteral("audio/bufferFrames"), 512u).toUInt();
    return a;
}

void AudioSettings::save() const
{
    QSettings s;
    s.setValue(QStringLiteral("audio/api"), api);
    s.setValue(QStringLiteral("audio/inputDevice"), inputDevice);
    s.setValue(QStringLiteral("audio/outputDevice"), outputDevice);
    s.setValue(QStringLiteral("audio/sampleRate"), sampleRate);
    s.setValue(QStringLiteral("audio/bufferFrames"), bufferFrames);
}

zv::audio::StreamRequest AudioSettings::toStreamRequest() const
{
    zv::audio::StreamRequest r;
    r.api = api.toStdString();
    r.inputDevice = inputDevice.toStdString();
    r.outputDevice = outputDevice.toStdString();
    r.sampleRate = sampleRate;
    r.bufferFrames = bufferFrames;
    return r;
}

// With one side missing, or the same name on both, there is no pair of different devices to check.
// Other pairs are left to sameHardware().
bool AudioSettings::devicesCompatible() const
{
    if (inputDevice.isEmpty() || outputDevice.isEmpty() || inputDevice == outputDevice)
        return true;
    // Stays in use when the stored api id matches none of the listed systems, so the check still
    // has a record to work with.
    zv::audio::ApiInfo system{zv::audio::Other, {}, {}, false, false};
    const std::string id = api.toStdString();
    for (const zv::audio::ApiInfo& a : zv::audio::AudioSystem::apis()) {
        if (a.id == id) {
            system = a;
            break;
        }
    }
    return zv::audio::AudioSystem::sameHardware(system, inputDevice.toStdString(), outputDevice.toStdString());
}

// Percent-encoding turns a slash in the device name into "%2F", which keeps the name a single
// group segment. The result is pure ASCII, so the Latin-1 conversion loses nothing. Changing the
// encoding would orphan the settings stored so far.
QString AudioSettings::deviceKey(const QString& device)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(device));
}

QList<InputChannelSettings> AudioSettings::loadInputs(const QString& device, int count)
{
    QSettings s;
    QList<InputChannelSettings> list;
    for (int i = 0; i < count; ++i) {
        const QString g = inputGroup(device, i);
        InputChannelSettings in;
        in.name = s.value(g + QStringLiteral("name")).toString();
        // A value outside the list would leave the use box empty and be saved as "Not used" anyway.
        const int role = s.value(g + QStringLiteral("role"), defaultRole(i)).toInt();
        in.role = role == RoleMeasurementMic || role == RoleReference ? static_cast<InputRole>(role) : RoleNotUsed;
        // An absent or empty colour leaves the QColor invalid, which displayColor() takes as
        // automatic.
        const QString color = s.value(g + QStringLiteral("color")).toString();
        if (!color.isEmpty())
            in.color = QColor::fromString(color);
        list.append(in);
    }
    return list;
}

// Writes every field of each entry, so a caller that edits only some of them must carry over the
// rest. Inputs beyond the end of the list keep what they have stored.
void AudioSettings::saveInputs(const QString& device, const QList<InputChannelSettings>& inputs)
{
    QSettings s;
    for (int i = 0; i < inputs.size(); ++i) {
        const QString g = inputGroup(device, i);
        const InputChannelSettings& in = inputs[i];
        s.setValue(g + QStringLiteral("name"), in.name);
        s.setValue(g + QStringLiteral("role"), static_cast<int>(in.role));
        // HexRgb has no alpha part, so transparency does not survive a save.
        s.setValue(g + QStringLiteral("color"), in.color.isValid() ? in.color.name(QColor::HexRgb) : QString());
    }
}

QString AudioSettings::roleName(InputRole role)
{
    switch (role) {
    case RoleMeasurementMic:
        return QCoreApplication::translate("zv::app::AudioSettings", "Measurement mic");
    case RoleReference:
        return QCoreApplication::translate("zv::app::AudioSettings", "Reference signal");
    default:
        return QCoreApplication::translate("zv::app::AudioSettings", "Not used");
    }
}

InputCalibration AudioSettings::loadInputCalibration(const QString& device, int channel)
{
    QSettings s;
    const QString g = inputGroup(device, channel);
    InputCalibration c;
    c.mic = s.value(g + QStringLiteral("mic")).toString();
    if (s.contains(g + QStringLiteral("splOffset"))) {
        // Text that is not a number clears ok and leaves the NaN default in place.
        bool ok = false;
        const double v = s.value(g + QStringLiteral("splOffset")).toDouble(&ok);
        if (ok)
            c.splOffset = v;
    }
    const int method = s.value(g + QStringLiteral("splMethod"), 0).toInt();
    // Checked before the cast, so a number outside the enum, such as 7, becomes "Not calibrated".
    c.splMethod = method >= SplCalibrator && method <= SplMatchedToMeter ? static_cast<SplMethod>(method)
                                                                         : SplNotCalibrated;
    c.splDate = QDateTime::fromString(s.value(g + QStringLiteral("splDate")).toString(), Qt::ISODate);
    // A hand-edited "inf" reads as not calibrated too, never as an infinite level;
    // and an offset without a known method is not applied while "Not calibrated" shows.
    if (!std::isfinite(c.splOffset) || c.splMethod == SplNotCalibrated) {
        c.splOffset = qQNaN();
        c.splMethod = SplNotCalibrated;
    }
    return c;
}

void AudioSettings::saveInputCalibration(const QString& device, int channel, const InputCalibration& calibration)
{
    QSettings s;
    const QString g = inputGroup(device, channel);
    s.setValue(g + QStringLiteral("mic"), calibration.mic.isNull() ? QString(QLatin1String("")) : calibration.mic);
    // Without a finite offset the calibration keys are removed rather than written. The microphone
    // was stored above and stays, as it may be assigned before any calibration.
    if (!std::isfinite(calibration.splOffset)) {
        for (const QString& k : kSplKeys)
            s.remove(g + k);
        return;
    }
    s.setValue(g + QStringLiteral("splOffset"), calibration.splOffset);
    s.setValue(g + QStringLiteral("splMethod"), static_cast<int>(calibration.splMethod));
    // Stored in UTC, so the text names the same instant after a change of time zone. Qt::ISODate
    // drops the milliseconds.
    s.setValue(g + QStringLiteral("splDate"), calibration.splDate.toUTC().toString(Qt::ISODate));
}

int AudioSettings::removeMic(const QString& micId)
{
    // An empty id would match every input without a microphone and wipe its calibration.
    if (micId.isEmpty())
        return 0;
    QSettings s;
    return forEachInputChannel(s, [&](QSettings& g) {
        // g is s itself, already inside the channel group. Returning false leaves the input out of
        // the count.
        if (g.value(QStringLiteral("mic")).toString() != micId)
            return false;
        g.remove(QStringLiteral("mic"));
        for (const QString& k : kSplKeys)
            g.remove(k);
        return true;
    });
}

int AudioSettings::countMicUsers(const QString& micId)
{
    if (micId.isEmpty())
        return 0;
    QSettings s;
    // Uses the same walk as removeMic() but changes nothing: here the returned value only means
    // that the input matches.
    return forEachInputChannel(s, [&](QSettings& g) { return g.value(QStringLiteral("mic")).toString() == micId; });
}

QString AudioSettings::splMethodName(SplMethod method)
{
    switch (method) {
    case SplCalibrator:
        return QCoreApplication::translate("zv::app::AudioSettings", "Sound calibrator");
    case SplFromSensitivity:
        return QCoreApplication::translate("zv::app::AudioSettings", "Calculated from the sensitivity (guide)");
    case SplMatchedToMeter:
        return QCoreApplication::translate("zv::app::AudioSettings", "Matched to a sound level meter (guide)");
    default:
        return QCoreApplication::translate("zv::app::AudioSettings", "Not calibrated");
    }
}

// Returns one entry per output, empty where no name is stored; outputName() turns those into
// automatic names.
QStringList AudioSettings::loadOutputNames(const QString& device, int count)
{
    QSettings s;
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(s.value(outputGroup(device, i) + QStringLiteral("name")).toString());
    return names;
}

void AudioSettings::saveOutputNames(const QString& device, const QStringList& names)
{
    QSettings s;
    for (int i = 0; i < names.size(); ++i)
        s.setValue(outputGroup(device, i) + QStringLiteral("name"), names[i]);
}

// An index outside the list is allowed, so an empty list yields the automatic name for any output.
QString AudioSettings::outputName(const QStringList& names, int index)
{
    if (index >= 0 && index < names.size() && !names[index].isEmpty())
        return names[index];
    return QCoreApplication::translate("zv::app::AudioSettings", "Out %1").arg(index + 1);
}

quint64 AudioSettings::loadGeneratorOutputs(const QString& device, int outputCount)
{
    QSettings s;
    // The default 3 is binary 11, the first two outputs.
    const quint64 mask =
        s.value(outputDeviceGroup(device) + QStringLiteral("generator"), QVariant::fromValue<quint64>(3)).toULongLong();
    // Handled apart because shifting a 64-bit value by 64 or more is undefined.
    if (outputCount >= 64)
        return mask;
    if (outputCount <= 0)
        return 0;
    // With one output the limit is (1 << 1) - 1 = 1, so the default 3 becomes 1; with four it is
    // 15 and 3 stays.
    return mask & ((quint64(1) << outputCount) - 1);
}

// Stores the mask untrimmed; bits above the device's output count are dropped on loading.
void AudioSettings::saveGeneratorOutputs(const QString& device, quint64 mask)
{
    QSettings s;
    s.setValue(outputDeviceGroup(device) + QStringLiteral("generator"), QVariant::fromValue<quint64>(mask));
}

int AudioSettings::calibrationRemindMonths()
{
    return QSettings().value(QStringLiteral("calibration/remindMonths"), 12).toInt();
}

void AudioSettings::setCalibrationRemindMonths(int months)
{
    QSettings().setValue(QStringLiteral("calibration/remindMonths"), months);
}

bool AudioSettings::firstRunDone()
{
    return QSettings().value(QStringLiteral("ui/firstRunDone"), false).toBool();
}

void AudioSettings::setFirstRunDone(bool done)
{
    QSettings().setValue(QStringLiteral("ui/firstRunDone"), done);
}

} // namespace zv::app
