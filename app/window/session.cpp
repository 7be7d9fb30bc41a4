/*
 * Turns the library's traces and the measurement settings into one JSON object and back, and moves
 * that object to and from disk. Saving runs build, then writeFile; loading runs readFile, then
 * prepare and finish, which apply calls in a row. prepare writes trace files and gathers what it
 * wrote in a Plan; finish hands that same Plan to the library, so it has to come second. The
 * optional LongWork carries progress or a cancel request: build, writeFile and readFile stop on a
 * cancel, while prepare only reports progress.
 */
#include "app/window/session.h"

#include "app/shell/long_work.h"
#include "app/shell/measurement_settings.h"
#include "app/shell/read_file.h"
#include "app/shell/save_file.h"
#include "app/spectrum/trace_library.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSet>

namespace zv::app::session {

namespace {

// Returns false in every case, so a caller can set the reason and leave in one statement; a null
// error drops the text.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Accepts 1 to 64 ASCII letters, digits, "_" or "-". An empty id, or one with a slash or a dot,
// fails, and prepare then gives the trace a new id.
bool usableId(const QString& id)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return pattern.match(id).hasMatch();
}

} // namespace

SessionFile build(const TraceLibrary& library)
{
    return build(library.traces(), captureMeasurementSettings());
}

SessionFile build(const QList<StoredTrace>& list, const QJsonObject& settings, LongWork* work)
{
    QJsonArray traces;
    int done = 0;
    for (const StoredTrace& t : list) {
        // A cancel leaves a well-formed object with a shorter trace list, so the result alone does
        // not show it. writeFile given the same work refuses such an object at its first check.
        if (work && work->cancelled())
            break;
        traces.append(QJsonObject{{"id", t.id}, {"trace", t.toJson()}});
        if (work)
            work->setProgress(++done);
    }
    // readFile insists on this "format" and on a positive whole "version"; "saved" is not looked
    // at when loading.
    return SessionFile{
        {"format", "orvane-session"},
        {"version", 1},
        {"saved", QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
        {"settings", settings},
        {"traces", traces},
    };
}

bool writeFile(const QString& path, const SessionFile& session, QString* error, LongWork* work)
{
    if (!work)
        return saveFile(path, QJsonDocument(session).toJson(QJsonDocument::Compact), error);
    // A cancel returns false without touching *error, so the caller has to ask work to tell it
    // from a failure.
    if (work->cancelled())
        return false;
    const QByteArray data = QJsonDocument(session).toJson(QJsonDocument::Compact);
    SaveFile file(path);
    if (!file.open(error))
        return false;
    // In pieces, so that a cancel in the middle drops the temporary file and
    // the old one stays as it was.
    constexpr qsizetype piece = 8 * 1024 * 1024;
    // The last piece is cut to what is left: 20 MiB goes out as 8, 8 and 4 MiB. Empty data would
    // skip the loop.
    for (qsizetype at = 0; at < data.size(); at += piece) {
        if (work->cancelled()) {
            file.cancel();
            return false;
        }
        if (!file.write(QByteArrayView(data).sliced(at, std::min(piece, data.size() - at))))
            break;
    }
    // Catches a cancel that came during the last piece. Once commit has begun, a cancel has no
    // effect here.
    if (work->cancelled()) {
        file.cancel();
        return false;
    }
    return file.commit(error);
}

bool readFile(const QString& path, SessionFile* session, QString* error, LongWork* work)
{
    QByteArray data;
    bool tooLarge = false;
    QString reason;
    if (!readFileCapped(path, maxFileBytes, &data, &reason, &tooLarge))
        return fail(error, tooLarge ? QStringLiteral("the file is larger than a session can be") : reason);
    if (work && work->cancelled())
        return false;
    QJsonParseError parse;
    QJsonDocument doc = QJsonDocument::fromJson(data, &parse);
    // Frees the raw text once it is parsed, so it does not sit in memory beside the document
    // during the checks.
    data.clear();
    if (work && work->cancelled())
        return false;
    if (parse.error != QJsonParseError::NoError)
        return fail(error, parse.errorString());
    if (!doc.isObject())
        return fail(error, QStringLiteral("not a JSON object"));
    const QJsonObject o = doc.object();
    if (o.value("format").toString() != QLatin1String("orvane-session"))
        return fail(error, QStringLiteral("not an Orvane session"));
    const QJsonValue version = o.value("version");
    // toInteger gives the default 0 for a number that is not whole, so 1.5 is refused like 0 or
    // -1. Any positive whole version passes, 2 as well as 1.
    if (!version.isDouble() || version.toInteger(0) <= 0)
        return fail(error, QStringLiteral("unknown version"));
    // Checked here so that apply never meets a shape it would half apply.
    if (o.contains("settings") && !o.value("settings").isObject())
        return fail(error, QStringLiteral("\"settings\" is not an object"));
    if (o.contains("traces") && !o.value("traces").isArray())
        return fail(error, QStringLiteral("\"traces\" is not a list"));
    if (work && work->cancelled())
        return false;
    // One malformed entry refuses the whole file, but a missing id is allowed. Whether a trace can
    // really be decoded is left to prepare, which counts failures one by one.
    for (const QJsonValue& e : o.value("traces").toArray()) {
        const QJsonObject entry = e.toObject();
        if (!e.isObject() || !entry.value("trace").isObject()
            || (entry.contains("id") && !entry.value("id").isString()))
            return fail(error, QStringLiteral("a trace entry is malformed"));
    }
    *session = o;
    return true;
}

int apply(const SessionFile& s, TraceLibrary* library)
{
    Plan plan = prepare(s, library->traces(), *library);
    return finish(plan, library);
}

Plan prepare(const SessionFile& s, const QList<StoredTrace>& existingTraces, const TraceLibrary& library,
             LongWork* work)
{
    Plan plan;
    plan.settings = s.value("settings").toObject();
    // Ids taken so far: the library's own at first, then also each one added below.
    QSet<QString> existing;
    for (const StoredTrace& t : existingTraces)
        existing.insert(t.id);
    QSet<QString> show;
    QList<StoredTrace> added;
    const QJsonArray entries = s.value("traces").toArray();
    // One step more than there are entries, for the visibility pass. With 3 entries the maximum is
    // 4: the loop reports 0, 1 and 2, and the end reports 4.
    if (work)
        work->setMaximum(int(entries.size()) + 1);
    int done = 0;
    for (const QJsonValue& e : entries) {
        if (work)
            work->setProgress(done++);
        const QJsonObject entry = e.toObject();
        StoredTrace trace;
        if (!StoredTrace::fromJson(entry.value("trace").toObject(), &trace)) {
            ++plan.lost;
            continue;
        }
        trace.id = entry.value("id").toString();
        if (!usableId(trace.id))
            trace.id.clear();
        // The trace already held wins: its data stays, and the session's copy only decides whether
        // it is shown.
        if (!trace.id.isEmpty() && existing.contains(trace.id)) {
            if (trace.visible)
                show.insert(trace.id);
            continue;
        }
        const bool newId = trace.id.isEmpty();
        if (newId)
            trace.id = TraceLibrary::makeId(trace.measured);
        // On a refusal the id is not yet in existing, so a later entry with the same id still gets
        // its try.
        if (!library.writeTraceFile(trace)) {
            ++plan.lost;
            continue;
        }
        existing.insert(trace.id); // a repeated id in the file is not added twice
        if (trace.visible || newId)
            show.insert(trace.id);
        added.append(std::move(trace));
    }
    // Exactly the session's visible traces are shown; a file that refuses the
    // change keeps the trace as its file has it.
    for (const StoredTrace& t : existingTraces) {
        const bool v = show.contains(t.id);
        if (t.visible == v)
            continue;
        StoredTrace changed = t;
        changed.visible = v;
        if (library.writeTraceFile(changed))
            plan.written.append(std::move(changed));
    }
    // A new trace was written with its own flag, which may differ from show: a hidden first copy
    // followed by a visible repeat of its id, or a hidden trace that got a new id. If the second
    // write is refused, the trace still joins the plan as first written.
    for (StoredTrace& t : added) {
        const bool v = show.contains(t.id);
        if (t.visible != v) {
            StoredTrace changed = t;
            changed.visible = v;
            if (library.writeTraceFile(changed))
                t = std::move(changed);
        }
        plan.written.append(std::move(t));
    }
    if (work)
        work->setProgress(done + 1);
    return plan;
}

int finish(Plan& plan, TraceLibrary* library)
{
    applyMeasurementSettings(plan.settings);
    library->adopt(std::move(plan.written));
    // A moved-from list has no promised content; clearing it makes a second finish adopt nothing.
    plan.written.clear();
    return plan.lost;
}

} // namespace zv::app::session
