#pragma once

#include "audio/audio_system.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace zv::app {

// The use of an input; stored as an integer.
enum InputRole : int {
    RoleNotUsed = 0,
    RoleMeasurementMic = 1,
    RoleReference = 2,
};

// How an input's SPL offset was found; stored as an integer.
enum SplMethod : int {
    SplNotCalibrated = 0,
    SplCalibrator = 1,
    SplFromSensitivity = 2,
    SplMatchedToMeter = 3,
};

// The stored name, use and colour of one input of the input device.
struct InputChannelSettings {
    QString name;                  // empty = automatic name
    InputRole role = RoleNotUsed;
    QColor color;                  // invalid = automatic colour by input number

    QString displayName(int index) const;
    QColor displayColor(int index) const;
};

// An input's microphone and SPL calibration. Whenever splOffset is not finite
// splMethod is SplNotCalibrated (enforced when reading).
struct InputCalibration {
    QString mic; // microphone id; empty = none
    double splOffset = qQNaN();
    SplMethod splMethod = SplNotCalibrated;
    QDateTime splDate;
};

// The stored audio set-up. A plain record of the device choices plus
// functions that read and write the settings store directly: each opens its
// own default QSettings, nothing is cached. Per-device settings live under
// the device name percent-encoded as one group segment, with 1-based channel
// numbers in the keys; the functions take 0-based indices. GUI thread.
struct AudioSettings {
    QString api;
    QString inputDevice;
    QString outputDevice;
    quint32 sampleRate = 48000;
    quint32 bufferFrames = 512;

    static AudioSettings load();
    void save() const;
    zv::audio::StreamRequest toStreamRequest() const;
    // Whether the input and output device can run in one stream.
    bool devicesCompatible() const;

    static QString deviceKey(const QString& device);

    static QList<InputChannelSettings> loadInputs(const QString& device, int count);
    static void saveInputs(const QString& device, const QList<InputChannelSettings>& inputs);
    static QString roleName(InputRole role);

    static InputCalibration loadInputCalibration(const QString& device, int channel);
    static void saveInputCalibration(const QString& device, int channel, const InputCalibration& calibration);
    // Takes a deleted microphone off every input of every device, with the
    // calibration made with it; returns the number of inputs cleared.
    static int removeMic(const QString& micId);
    static int countMicUsers(const QString& micId);
    static QString splMethodName(SplMethod method);

    static QStringList loadOutputNames(const QString& device, int count);
    static void saveOutputNames(const QString& device, const QStringList& names);
    static QString outputName(const QStringList& names, int index);
    // Bit k = output k + 1 carries the test signal; only the low outputCount bits.
    static quint64 loadGeneratorOutputs(const QString& device, int outputCount);
    static void saveGeneratorOutputs(const QString& device, quint64 mask);

    static int calibrationRemindMonths();
    static void setCalibrationRemindMonths(int months);
    static bool firstRunDone();
    static void setFirstRunDone(bool done);
};

} // namespace zv::app
