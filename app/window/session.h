#pragma once

#include <QJsonObject>
#include <QString>

namespace zv::app {

class TraceLibrary;

// A session file (".zvsession"): the measurement settings and every stored
// trace, one compact JSON object, so a job reopens elsewhere as it was.
using SessionFile = QJsonObject;

namespace session {

// Far above a real session (500 traces at FFT 65536 are about 500 MB);
// larger files are refused before they are read.
constexpr qint64 maxFileBytes = 768LL * 1024 * 1024;

SessionFile build(const TraceLibrary& library);
bool writeFile(const QString& path, const SessionFile& session, QString* error = nullptr);
// Refuses what is no session or has a malformed "settings" or "traces" with
// a plain reason; *session is changed only on success.
bool readFile(const QString& path, SessionFile* session, QString* error = nullptr);
// Writes the session's measurement settings and adds its traces; afterwards
// exactly the session's visible traces are shown. Returns how many traces
// could not be stored (unreadable or refused by the disk).
int apply(const SessionFile& session, TraceLibrary* library);

} // namespace session
} // namespace zv::app
