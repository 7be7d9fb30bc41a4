#include "app/snapshots/snapshot_store.h"

#include "app/shell/read_file.h"
#include "app/shell/save_file.h"
#include "app/snapshots/report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

namespace zv::app {

namespace {

const QString snapExtension = QStringLiteral("zvsnap");
const QString reportExtension = QStringLiteral("zvreport");

const QRegularExpression& idPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return pattern;
}

// The top-level object of a document; anything else reads as an empty object,
// which the record readers refuse.
QJsonObject objectOf(const QByteArray& data)
{
    const QJsonDocument doc = QJsonDocument::fromJson(data);
    return doc.isObject() ? doc.object() : QJsonObject();
}

} // namespace

SnapshotStore::SnapshotStore(QObject* parent)
    : QObject(parent)
    , folder_(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/snapshots"))
{
    reload();
}

QString SnapshotStore::pathFor(const QString& id, const QString& extension) const
{
    if (id.isEmpty() || id.contains(QLatin1Char('/')) || id.contains(QLatin1Char('\\')) || id.contains(QChar(0)))
        return {};
    return folder_ + QLatin1Char('/') + id + QLatin1Char('.') + extension;
}

void SnapshotStore::reload()
{
    list_.clear();
    const QDir dir(folder_);
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.") + snapExtension},
                                                  QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    // Each file is read and parsed on its own: a folder of hundreds of
    // snapshots of FFT-resolution curves is mostly JSON and Base64 to decode,
    // and the window waits for it at every rebuild. The slots keep the
    // folder's order.
    std::vector<std::optional<Snapshot>> read(size_t(files.size()));
    const auto readOne = [&](size_t i) {
        Snapshot s;
        s.id = files[qsizetype(i)].completeBaseName();
        const QString path = pathFor(s.id, snapExtension);
        if (path.isEmpty())
            return;
        // Capped and regular files only: the folder is outside input too.
        QByteArray data;
        if (!readFileCapped(path, maxFileBytes, &data))
            return;
        if (!Snapshot::fromJson(objectOf(data), &s, nullptr))
            return;
        // A report that never got written (or was deleted) is no report kept:
        // no dialog then offers one that is not there.
        if (!s.reportKinds.isEmpty() && !QFileInfo(pathFor(s.id, reportExtension)).isFile())
            s.reportKinds.clear();
        read[i] = std::move(s);
    };
    const size_t workers = std::min<size_t>({read.size(), std::max(1u, std::thread::hardware_concurrency()), 8});
    if (workers <= 1) {
        for (size_t i = 0; i < read.size(); ++i)
            readOne(i);
    } else {
        std::atomic<size_t> next{0};
        std::vector<std::thread> pool;
        for (size_t w = 0; w < workers; ++w)
            pool.emplace_back([&] {
                for (size_t i; (i = next.fetch_add(1)) < read.size();)
                    readOne(i);
            });
        for (auto& t : pool)
            t.join();
    }
    for (auto& s : read)
        if (s)
            list_.append(std::move(*s));
    // A snapshot without a readable time counts as the oldest.
    std::stable_sort(list_.begin(), list_.end(), [](const Snapshot& a, const Snapshot& b) {
        if (!a.taken.isValid() || !b.taken.isValid())
            return !a.taken.isValid() && b.taken.isValid();
        return a.taken < b.taken;
    });
    emit changed();
}

const Snapshot* SnapshotStore::find(const QString& id) const
{
    for (const auto& s : list_)
        if (s.id == id)
            return &s;
    return nullptr;
}

QString SnapshotStore::nextName() const
{
    for (int n = 1;; ++n) {
        const QString name = tr("Snapshot %1").arg(n);
        if (std::none_of(list_.begin(), list_.end(), [&](const Snapshot& s) { return s.name == name; }))
            return name;
    }
}

QString SnapshotStore::save(Snapshot snapshot, QString* error)
{
    // A snapshot read from a file of another name keeps it: a new id would
    // leave the old file (and entry) behind and part it from its report.
    if (!find(snapshot.id) && !idPattern().match(snapshot.id).hasMatch())
        snapshot.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString path = pathFor(snapshot.id, snapExtension);
    if (path.isEmpty()) {
        if (error)
            *error = tr("The snapshot has no usable name for its file.");
        return {};
    }
    if (!QDir().mkpath(folder_)) {
        if (error)
            *error = tr("The folder could not be created: %1").arg(QDir::toNativeSeparators(folder_));
        return {};
    }
    if (!saveFile(path, QJsonDocument(snapshot.toJson()).toJson(QJsonDocument::Compact), error))
        return {};
    bool replaced = false;
    for (auto& s : list_)
        if (s.id == snapshot.id) {
            s = snapshot;
            replaced = true;
        }
    const QString id = snapshot.id;
    if (!replaced)
        list_.append(std::move(snapshot));
    emit changed();
    return id;
}

QString SnapshotStore::saveWithReport(Snapshot snapshot, const Report& report, QString* error, QString* reportError)
{
    if (reportError)
        reportError->clear();
    if (snapshot.reportKinds.isEmpty())
        return save(std::move(snapshot), error);
    const bool known = find(snapshot.id) != nullptr;
    if (!known && !idPattern().match(snapshot.id).hasMatch())
        snapshot.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!QDir().mkpath(folder_)) {
        if (error)
            *error = tr("The folder could not be created: %1").arg(QDir::toNativeSeparators(folder_));
        return {};
    }
    QString why;
    const bool reported = saveReport(snapshot.id, report, &why);
    if (!reported) {
        snapshot.reportKinds.clear();
        if (reportError)
            *reportError = why;
    }
    const QString reportPath = pathFor(snapshot.id, reportExtension);
    const QString id = save(std::move(snapshot), error);
    // A new snapshot that could not be kept leaves no report behind.
    if (id.isEmpty() && reported && !known)
        QFile::remove(reportPath);
    return id;
}

void SnapshotStore::rename(const QString& id, const QString& name)
{
    const Snapshot* s = find(id);
    const QString trimmed = name.trimmed();
    if (!s || trimmed.isEmpty())
        return;
    Snapshot copy = *s;
    copy.name = trimmed;
    save(std::move(copy));
}

bool SnapshotStore::remove(const QString& id, QString* error)
{
    bool gone = true;
    if (const QString path = pathFor(id, snapExtension); !path.isEmpty()) {
        QFile file(path);
        if (QFileInfo(path).isSymLink() || file.exists()) {
            file.remove();
            // Only a file that is really gone takes its entry along; otherwise
            // the snapshot would come back at the next start.
            gone = !QFileInfo(path).exists() && !QFileInfo(path).isSymLink();
            if (!gone && error)
                *error = file.errorString();
        }
        if (gone) {
            const QString report = pathFor(id, reportExtension);
            if (QFileInfo(report).exists() || QFileInfo(report).isSymLink())
                QFile::remove(report); // a report left behind is harmless
        }
    }
    if (gone)
        list_.removeIf([&](const Snapshot& s) { return s.id == id; });
    emit changed();
    return gone;
}

bool SnapshotStore::saveReport(const QString& id, const Report& report, QString* error) const
{
    const QString path = pathFor(id, reportExtension);
    if (path.isEmpty()) {
        if (error)
            *error = tr("The snapshot has no usable name for its file.");
        return false;
    }
    return saveFile(path, QJsonDocument(report.toJson()).toJson(QJsonDocument::Compact), error);
}

bool SnapshotStore::loadReport(const QString& id, Report* report, QString* error) const
{
    const QString path = pathFor(id, reportExtension);
    if (path.isEmpty()) {
        if (error)
            *error = tr("The snapshot has no usable name for its file.");
        return false;
    }
    QByteArray data;
    if (!readFileCapped(path, maxFileBytes, &data, error))
        return false;
    return Report::fromJson(objectOf(data), report, error);
}

} // namespace zv::app
