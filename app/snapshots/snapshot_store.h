#pragma once

#include "app/graphs/spectrum_view.h"
#include "app/snapshots/snapshot.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

namespace zv::app {

struct Report;

// The ways a graph compares its live curves with a snapshot's; the numbers are
// kept in the settings.
enum class CompareMode {
    Overlay = 0,    // the snapshot's curves faint under the live ones
    Difference = 1, // live minus snapshot, point by point
    AB = 2,         // either the live curves or the snapshot's
};

// The kept snapshots of the data folder: one .zvsnap file per snapshot and,
// when it was taken with results, a .zvreport file beside it.
class SnapshotStore : public QObject {
    Q_OBJECT
public:
    // Larger files are passed over (snapshots) or refused (reports) unread.
    static constexpr qint64 maxFileBytes = qint64(64) << 20;

    // Reads the "/snapshots" folder of the application data location.
    explicit SnapshotStore(QObject* parent = nullptr);

    QString folder() const { return folder_; }

    // Reads the folder again, oldest first; unreadable files are passed over
    // silently and stay on disk as they are. A snapshot whose report file is
    // missing is listed without report kinds (no report kept).
    void reload();
    const QList<Snapshot>& snapshots() const { return list_; }
    // Valid until the list changes; null when no snapshot has this id.
    const Snapshot* find(const QString& id) const;
    // "Snapshot N" with the smallest N no snapshot is named.
    QString nextName() const;

    // Writes the snapshot and puts it into the list. A snapshot already in the
    // store keeps its id (and so its file and report); any other id that does
    // not fit the pattern is replaced by a new UUID. Empty on failure, with
    // the reason; the old file and the list stay as they were.
    QString save(Snapshot snapshot, QString* error = nullptr);
    // Nothing happens for an unknown id, a blank name or a failed save.
    void rename(const QString& id, const QString& name);
    // Deletes the snapshot's files and takes it out of the list. While its
    // .zvsnap file cannot be deleted the entry (and its report) stays, and the
    // result is false with the reason. Emits `changed` in every case.
    bool remove(const QString& id, QString* error = nullptr);

    // Keeps a snapshot with its report: the report is written first and the
    // snapshot last, so a snapshot file never names a report that is not
    // there (a kill between the two leaves a report no snapshot lists). A
    // snapshot without report kinds is only saved. When the report cannot be
    // written the snapshot is kept without its kinds and `reportError` says
    // why. Empty when the snapshot itself is not kept, with the reason, as `save`.
    QString saveWithReport(Snapshot snapshot, const Report& report, QString* error = nullptr,
                           QString* reportError = nullptr);

    // The report file of a snapshot id.
    bool saveReport(const QString& id, const Report& report, QString* error = nullptr) const;
    bool loadReport(const QString& id, Report* report, QString* error = nullptr) const;

    // The curves a graph draws while it compares: its live curves and the
    // snapshot's curves of the same graph (both consistent), unchanged.
    // showB counts only in AB, wrapPhase (phase graphs) only in Difference.
    static QList<SpectrumView::Trace> compareTraces(const QList<SpectrumView::Trace>& live,
                                                    const QList<SpectrumView::Trace>& snapshot,
                                                    CompareMode mode, bool showB, bool wrapPhase);

signals:
    void changed();

private:
    // The one place a file name is made: empty for an empty id or one that
    // holds a path separator, so no id reaches outside the folder.
    QString pathFor(const QString& id, const QString& extension) const;

    QString folder_;
    QList<Snapshot> list_;
};

} // namespace zv::app

Q_DECLARE_METATYPE(zv::app::CompareMode)
