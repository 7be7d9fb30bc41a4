#pragma once

#include "app/spectrum/stored_trace.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

namespace zv::app {

// The stored traces: one .zvtrace file per trace in the data folder's
// "/traces", mirrored in memory. Every change goes to disk at once; when the
// disk refuses it, memory stays as the disk is and the caller gets the reason.
class TraceLibrary : public QObject {
    Q_OBJECT
public:
    explicit TraceLibrary(QObject* parent = nullptr);

    // Valid until the next change; do not keep element pointers across `changed`.
    const QList<StoredTrace>& traces() const { return list; }
    QString folder() const { return dir; }
    QString pathFor(const QString& id) const;
    // Moves when the trace's measured data may have changed (added, replaced,
    // read again), not with its name, colour or showing; 0 for an unknown id.
    // Lets a screen keep what it computed from a trace's data.
    quint64 dataStamp(const QString& id) const { return stamps.value(id, 0); }

    // Reads the folder again, earliest measured first; unreadable files are skipped.
    void reload();
    // Takes the traces another library of this folder holds instead of
    // reading the files again (the window built anew after a session was
    // opened), in the order reload() gives. The list shares its data.
    void takeOver(const QList<StoredTrace>& traces);
    // Gives a trace without id a new one from its measured time, writes its file
    // and appends it. A given id must match ^[A-Za-z0-9_-]{1,64}$: it becomes a file name.
    bool add(StoredTrace trace, QString* error = nullptr);
    // Each returns false with the file's reason when the disk refused the change;
    // nothing to change is no failure.
    bool remove(const QString& id, QString* error = nullptr);
    bool rename(const QString& id, const QString& name, QString* error = nullptr);
    bool setColor(const QString& id, const QColor& color, QString* error = nullptr);
    bool setVisible(const QString& id, bool visible, QString* error = nullptr);

    // For long work on another thread: writes the file of a trace with a valid
    // id and changes nothing else. Safe while no other change writes that id.
    bool writeTraceFile(const StoredTrace& trace, QString* error = nullptr) const;
    // Takes traces whose files writeTraceFile has written: a known id is
    // replaced, a new one appended; one `changed` for all.
    void adopt(QList<StoredTrace> written);

    // The first palette colour no trace has; all in use: palette[count mod 8].
    QColor nextColor() const;

    static bool isValidId(const QString& id);
    // A new id: the measured time in UTC as yyyyMMdd-HHmmss, "-", six hex digits.
    static QString makeId(const QDateTime& measured);
    // Larger files are not read: far above any real trace (about 1 MB at FFT 65536).
    static constexpr qint64 maxFileBytes = 64 * 1024 * 1024;

signals:
    void changed();

private:
    int indexOf(const QString& id) const;
    bool rewrite(const StoredTrace& trace, QString* error) const;

    void stamp(const QString& id);

    QString dir;
    QList<StoredTrace> list;
    QHash<QString, quint64> stamps;
};

} // namespace zv::app
