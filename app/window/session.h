#pragma once

#include "app/spectrum/stored_trace.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace zv::app {

class LongWork;
class TraceLibrary;

// A session file (".zvsession"): the measurement settings and every stored
// trace, one compact JSON object, so a job reopens elsewhere as it was.
using SessionFile = QJsonObject;

namespace session {

// Far above a real session (500 traces at FFT 65536 are about 500 MB);
// larger files are refused before they are read.
constexpr qint64 maxFileBytes = 768LL * 1024 * 1024;

SessionFile build(const TraceLibrary& library);
// The same from a copy of the traces and of the settings, for another thread;
// stops early (with an unfinished file) once `work` is cancelled.
SessionFile build(const QList<StoredTrace>& traces, const QJsonObject& settings, LongWork* work = nullptr);
// With `work` cancelled before the end nothing is written and the old file stays.
bool writeFile(const QString& path, const SessionFile& session, QString* error = nullptr, LongWork* work = nullptr);
// Refuses what is no session or has a malformed "settings" or "traces" with
// a plain reason; *session is changed only on success (never when `work` was
// cancelled).
bool readFile(const QString& path, SessionFile* session, QString* error = nullptr, LongWork* work = nullptr);
// Writes the session's measurement settings and adds its traces; afterwards
// exactly the session's visible traces are shown. Returns how many traces
// could not be stored (unreadable or refused by the disk).
int apply(const SessionFile& session, TraceLibrary* library);

// apply in two halves, so that the slow one runs on another thread.
struct Plan {
    QJsonObject settings;
    QList<StoredTrace> written; // files written: new traces and known ones shown or hidden anew
    int lost = 0;
};
// Decodes the traces and writes their files; the library is only read (its
// folder), `existing` is a copy of its traces. Not to be cancelled: what it
// wrote belongs to the library.
Plan prepare(const SessionFile& session, const QList<StoredTrace>& existing, const TraceLibrary& library,
             LongWork* work = nullptr);
// On the library's thread: the settings and the written traces (moved out of
// the plan); returns plan.lost.
int finish(Plan& plan, TraceLibrary* library);

} // namespace session
} // namespace zv::app
