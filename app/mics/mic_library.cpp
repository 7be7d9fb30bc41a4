/*
 * Keeps the microphones in memory in step with one JSON file per microphone on disk. The id links
 * the two: it is the file's base name, so reload() takes it from the name and filePath() turns it
 * back into a path. The list is not read from disk until reload() is called. Saving and removing
 * touch the disk first and change the list only after success, so a failure leaves memory as it
 * was. The list is then brought into name order where needed, and changed() is emitted.
 */
#include "app/mics/mic_library.h"

#include "app/shell/read_file.h"
#include "app/shell/save_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>

namespace zv::app {

namespace {


// Reads a whole .zvmic file; false with the reason when it cannot be used.
bool readProfileFile(const QString& path, MicProfile* out, QString* error)
{
    // The reason is optional; reload() passes null because it only skips such files.
    auto refuse = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    // Capped and regular files only: an imported file, or one put into the
    // library's folder, may be a FIFO or a device that would never end.
    QByteArray data;
    QString reason;
    bool large = false;
    // The flag tells the size limit apart from other failures, which bring their own reason.
    if (!readFileCapped(path, MicProfile::maxFileBytes, &data, &reason, &large))
        return refuse(large ? QCoreApplication::translate("zv::app::MicLibrary",
                                                          "The file is too large to be a microphone file.")
                            : reason);
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return refuse(parseError.errorString());
    // Valid JSON need not be an object: "[1, 2]" parses without an error and is refused here.
    if (!doc.isObject())
        return refuse(QCoreApplication::translate("zv::app::MicLibrary", "The file holds no microphone: its content is not a JSON object."));
    return MicProfile::fromJson(doc.object(), out, error);
}

bool writeProfileFile(const QString& path, const MicProfile& profile, QString* error)
{
    return saveFile(path, QJsonDocument(profile.toJson()).toJson(QJsonDocument::Indented), error);
}

} // namespace

// Only works out the path. The folder is created by the first save.
MicLibrary::MicLibrary(QObject* parent)
    : QObject(parent)
    , dir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/mics"))
{
}

// Drops what is in memory and reads the folder again. A file that cannot be used is left out of
// the list without a message and stays on disk.
void MicLibrary::reload()
{
    list.clear();
    const QDir folder(dir);
    const QFileInfoList files = folder.entryInfoList(
        {QStringLiteral("*.zvmic")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    QStringList names;
    for (const QFileInfo& info : files)
        names.append(info.fileName());
    // Plain character-code order, whatever the platform's collation.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });
    for (const QString& fileName : names) {
        MicProfile profile;
        if (!readProfileFile(folder.filePath(fileName), &profile, nullptr))
            continue;
        // The file name decides the id. The complete base name cuts only the last suffix, so
        // "a.b.zvmic" gives "a.b" and filePath() leads back to the same file; cutting at the first
        // dot would not.
        profile.id = QFileInfo(fileName).completeBaseName();
        list.append(std::move(profile));
    }
    // The sort is stable, so microphones with equal names keep the file order set above and a
    // reload shows them the same way.
    sortList();
    emit changed();
}

const MicProfile* MicLibrary::find(const QString& id) const
{
    if (id.isEmpty())
        return nullptr;
    for (const MicProfile& p : list) {
        if (p.id == id)
            return &p;
    }
    return nullptr;
}

QString MicLibrary::filePath(const QString& id) const
{
    return dir + QLatin1Char('/') + id + QStringLiteral(".zvmic");
}

// Works on its own copy, which receives the id. Callers must use the returned id, as their profile
// does not get it.
QString MicLibrary::save(MicProfile profile, QString* error)
{
    // Id128 writes 32 hex digits without braces or dashes, which serves as a file name as it is.
    if (profile.id.isEmpty())
        profile.id = QUuid::createUuid().toString(QUuid::Id128);
    QDir().mkpath(dir);
    if (!writeProfileFile(filePath(profile.id), profile, error))
        return {};
    // Copied out before the profile is moved into the list.
    const QString id = profile.id;
    const auto it = std::find_if(list.begin(), list.end(), [&id](const MicProfile& p) { return p.id == id; });
    if (it != list.end())
        *it = std::move(profile);
    else
        list.append(std::move(profile));
    // An edit may have changed the name, so a replaced entry can need a new place too.
    sortList();
    emit changed();
    return id;
}

bool MicLibrary::remove(const QString& id, QString* error)
{
    const auto it = std::find_if(list.begin(), list.end(), [&id](const MicProfile& p) { return p.id == id; });
    if (it == list.end())
        return true;
    QFile file(filePath(id));
    // exists() follows links and is false for a link whose target is gone, so links are asked for
    // separately and removed as well. When nothing is left on disk, only the entry in memory is
    // dropped.
    if (QFileInfo::exists(file.fileName()) || QFileInfo(file.fileName()).isSymLink()) {
        if (!file.remove()) {
            if (error)
                *error = file.errorString();
            return false;
        }
    }
    list.erase(it);
    emit changed();
    return true;
}

bool MicLibrary::exportFile(const QString& path, const MicProfile& profile, QString* error)
{
    return writeProfileFile(path, profile, error);
}

bool MicLibrary::importFile(const QString& path, MicProfile* profile, QString* error)
{
    // Read into a local first, so the caller's profile is unchanged when the file is refused.
    MicProfile read;
    if (!readProfileFile(path, &read, error))
        return false;
    read.id.clear();
    *profile = std::move(read);
    return true;
}

void MicLibrary::sortList()
{
    std::stable_sort(list.begin(), list.end(), [](const MicProfile& a, const MicProfile& b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
}

} // namespace zv::app
