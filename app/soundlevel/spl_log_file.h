#pragma once

// Sound level logs on disk: one compact JSON object per .zvspl file in the
// data folder's "logs". The writer produces the text itself, piece by piece
// (head, channels, rows, tail), so a long log never becomes a JSON tree; the
// reader parses the file straight into the log's records for the same reason.

#include "analysis/spl_log.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <array>
#include <cstddef>
#include <functional>

namespace zv::app {

struct StoredSplLog {
    QString id;     // file name without its last suffix; never inside the file
    QString name;   // "name"
    QString device; // audio interface the log was made with
    zv::analysis::SplLog log;
};

struct SplLogListEntry {
    QString id;
    QString name;
    QString path;     // absolute
    QDateTime start;  // invalid when missing or unreadable
    double seconds = 0.0;
};

// The audio layer opens at most this many inputs; a file with more is refused
// before anything is allocated for them.
inline constexpr std::size_t kMaxSplLogChannels = 64;
// Larger files are refused before they are parsed.
inline constexpr qint64 kMaxSplLogFileBytes = qint64(2000) * 1024 * 1024;

// Creates the folder on every call; the path also when that fails.
QString splLogFolder();

QJsonObject splLogToJson(const StoredSplLog& stored);
bool splLogFromJson(const QJsonObject& object, StoredSplLog* stored, QString* error);
QJsonArray splLevelsToJson(const double* levels);
std::array<double, 3> splLevelsFromJson(const QJsonValue& value);

// Called now and then with the share done (0..1); returning false stops the work.
using SplLogProgress = std::function<bool(double done)>;

bool writeSplLog(const QString& path, const StoredSplLog& stored, QString* error);
bool writeSplLog(const QString& path, const StoredSplLog& stored, QString* error, const SplLogProgress& progress);
bool readSplLog(const QString& path, StoredSplLog* stored, QString* error);
bool readSplLog(const QString& path, StoredSplLog* stored, QString* error, const SplLogProgress& progress);
QList<SplLogListEntry> listSplLogs();

// The pieces of the file text in the order they are written, so a log can be
// saved while it grows: head, then per channel channelHead, historyText of
// its history (in chunks whose block counts are multiples of 3, so the Base64
// texts join), channelTail; rowsHead; row per row; tail.
namespace spllogtext {
QByteArray head(const StoredSplLog& stored);
QByteArray channelHead(const zv::analysis::SplLogChannel& channel, bool first);
QByteArray historyText(const float* levels, std::size_t count);
QByteArray channelTail();
QByteArray rowsHead();
QByteArray row(const zv::analysis::SplLogRow& row, bool first);
QByteArray tail();
// A number as QJsonDocument writes it; null when not finite.
QByteArray number(double value);
// round(value × 10^decimals) / 10^decimals (halves away from zero) as number() writes it.
QByteArray rounded(double value, int decimals);
// A JSON string with the escapes QJsonDocument uses.
QByteArray string(const QString& text);
QByteArray string(const std::string& utf8);
} // namespace spllogtext

// One 100 ms history level as stored: hundredths of a dB, -32768 for none.
qint16 packSplLevel(float level);
float unpackSplLevel(qint16 value);

} // namespace zv::app
