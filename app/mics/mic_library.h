#pragma once

#include "app/mics/mic_profile.h"

#include <QList>
#include <QObject>
#include <QString>

namespace zv::app {

// The user's registered microphones: one .zvmic file per profile in the data
// folder's "/mics", and in memory the profiles sorted by name.
class MicLibrary : public QObject {
    Q_OBJECT
public:
    explicit MicLibrary(QObject* parent = nullptr);

    const QList<MicProfile>& profiles() const { return list; }
    QString folder() const { return dir; }

    void reload();
    // Valid until the next change of the list; null for an empty or unknown id.
    const MicProfile* find(const QString& id) const;
    QString filePath(const QString& id) const;
    // Gives a new profile (empty id) a fresh id; returns the id, or an empty
    // string with *error set when the file could not be written.
    QString save(MicProfile profile, QString* error);
    // Deletes the file first and drops the profile only when it is gone;
    // false with *error set when the file stays. An unknown id is no failure.
    bool remove(const QString& id, QString* error = nullptr);

    static bool exportFile(const QString& path, const MicProfile& profile, QString* error);
    static bool importFile(const QString& path, MicProfile* profile, QString* error);

signals:
    void changed();

private:
    void sortList();

    QString dir;
    QList<MicProfile> list;
};

} // namespace zv::app
