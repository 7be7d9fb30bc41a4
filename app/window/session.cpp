#include "app/window/session.h"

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

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

bool usableId(const QString& id)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return pattern.match(id).hasMatch();
}

} // namespace

SessionFile build(const TraceLibrary& library)
{
    QJsonArray traces;
    for (const StoredTrace& t : library.traces())
        traces.append(QJsonObject{{"id", t.id}, {"trace", t.toJson()}});
    return SessionFile{
        {"format", "orvane-session"},
        {"version", 1},
        {"saved", QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
        {"settings", captureMeasurementSettings()},
        {"traces", traces},
    };
}

bool writeFile(const QString& path, const SessionFile& session, QString* error)
{
    return saveFile(path, QJsonDocument(session).toJson(QJsonDocument::Compact), error);
}

bool readFile(const QString& path, SessionFile* session, QString* error)
{
    QByteArray data;
    bool tooLarge = false;
    QString reason;
    if (!readFileCapped(path, maxFileBytes, &data, &reason, &tooLarge))
        return fail(error, tooLarge ? QStringLiteral("the file is larger than a session can be") : reason);
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &parse);
    if (parse.error != QJsonParseError::NoError)
        return fail(error, parse.errorString());
    if (!doc.isObject())
        return fail(error, QStringLiteral("not a JSON object"));
    const QJsonObject o = doc.object();
    if (o.value("format").toString() != QLatin1String("orvane-session"))
        return fail(error, QStringLiteral("not an Orvane session"));
    const QJsonValue version = o.value("version");
    if (!version.isDouble() || version.toInteger(0) <= 0)
        return fail(error, QStringLiteral("unknown version"));
    // Checked here so that apply never meets a shape it would half apply.
    if (o.contains("settings") && !o.value("settings").isObject())
        return fail(error, QStringLiteral("\"settings\" is not an object"));
    if (o.contains("traces") && !o.value("traces").isArray())
        return fail(error, QStringLiteral("\"traces\" is not a list"));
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
    applyMeasurementSettings(s.value("settings").toObject());
    QSet<QString> existing;
    for (const StoredTrace& t : library->traces())
        existing.insert(t.id);
    QSet<QString> show;
    int lost = 0;
    for (const QJsonValue& e : s.value("traces").toArray()) {
        const QJsonObject entry = e.toObject();
        StoredTrace trace;
        if (!StoredTrace::fromJson(entry.value("trace").toObject(), &trace)) {
            ++lost;
            continue;
        }
        trace.id = entry.value("id").toString();
        if (!usableId(trace.id))
            trace.id.clear();
        if (!trace.id.isEmpty() && existing.contains(trace.id)) {
            if (trace.visible)
                show.insert(trace.id);
            continue;
        }
        const bool newId = trace.id.isEmpty();
        const bool visible = trace.visible;
        if (!library->add(trace)) {
            ++lost;
            continue;
        }
        // Only a successful add has given the library's last trace.
        const QString id = library->traces().constLast().id;
        existing.insert(id);  // a repeated id in the file is not added twice
        if (visible || newId)
            show.insert(id);
    }
    for (const StoredTrace& t : QList<StoredTrace>(library->traces())) {
        const bool v = show.contains(t.id);
        if (t.visible != v)
            library->setVisible(t.id, v);
    }
    return lost;
}

} // namespace zv::app::session
