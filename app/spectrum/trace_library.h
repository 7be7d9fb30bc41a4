#pragma once

#include "app/spectrum/stored_trace.h"
#include "app/spectrum/trace_writer.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace zv::app {

// The stored traces: one .zvtrace file per trace in the data folder's
// "/traces", mirrored in memory. Adding and removing go to disk at once; when
// the disk refuses, memory stays as the disk is and the caller gets the
// reason. A trace's name, colour and showing change in memory at once and
// its file is written meanwhile on a thread of its own; when the disk refuses
// that, the trace takes back what its file holds and saveFailed tells why.
class TraceLibrary : public QObject {
    Q_OBJECT
public:
    explicit TraceLibrary(QObject* parent = nullptr);
    // Writes the changes still waiting (without telling their failures).
    ~TraceLibrary() override;

    // Valid until the next change; do not keep element pointers across `changed`.
    const QList<StoredTrace>& traces() const { return list; }
    QString folder() const { return dir; }
    QString pathFor(const QString& id) const;
    // Moves when the trace's measured data may have changed (added, replaced,
    // read again), not with its name, colour or showing; 0 for an unknown id.
    // Lets a screen keep what it computed from a trace's data.
    quint64 dataStamp(const QString& id) const { return stamps.value(id, 0); }

    // Reads the folder again, earliest measured first; unreadable files are
    // skipped. The changes still being written are finished first.
    void reload();
    // Takes the traces another library of this folder holds instead of
    // reading the files again (the window built anew after a session was
    // opened), in the order reload() gives. The list shares its data: no
    // trace is copied when it is in that order already, nor when the caller
    // hands over the only reference to it.
    void takeOver(QList<StoredTrace> traces);
    // Gives a trace without id a new one from its measured time, writes its file
    // and appends it. A given id must match ^[A-Za-z0-9_-]{1,64}$: it becomes a file name.
    bool add(StoredTrace trace, QString* error = nullptr);
    // False with the file's reason when the disk refused; an unknown id is no
    // failure. A change of the trace still being written is finished first.
    bool remove(const QString& id, QString* error = nullptr);
    // Change memory at once and hand the file to the writer; nothing to
    // change changes nothing. A refused write comes back through saveFailed.
    void rename(const QString& id, const QString& name);
    void setColor(const QString& id, const QColor& color);
    void setVisible(const QString& id, bool visible);
    // Waits until every change handed to the writer is on disk or refused,
    // and tells the refusals (saveFailed) before it returns. Before a session
    // is saved or opened, the window is built anew, or the program ends.
    void finishWrites();

    // For long work on another thread: writes the file of a trace with a valid
    // id and changes nothing else, after a change of that id still being written.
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
    // The file of trace `id` refused its newest change; the trace in memory
    // is back as its file has it (`changed` came before).
    void saveFailed(const QString& id, const QString& reason);

private:
    // What a trace's file holds of the changes made in memory.
    struct OnDisk {
        QString name;
        QColor color;
        bool visible = true;
    };

    int indexOf(const QString& id) const;
    bool rewrite(const StoredTrace& trace, QString* error) const;
    // Hands list[i] to the writer; `before` is the trace as it was before the change.
    void writeLater(int i, const OnDisk& before);
    // The writer's results: files written, or refused and memory put back.
    void collectWrites();

    void stamp(const QString& id);

    const QString dir;
    QList<StoredTrace> list;
    QHash<QString, quint64> stamps;
    // For traces with writes not yet reported: the newest ticket handed in
    // and what the file held before it.
    QHash<QString, std::pair<quint64, OnDisk>> unsaved;
    // Last: it writes through rewrite() and goes first.
    std::unique_ptr<TraceWriter> writer;
};

} // namespace zv::app
