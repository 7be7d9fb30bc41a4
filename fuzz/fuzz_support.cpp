/*
 * Gives a fuzz target a throwaway home on disk, so that the code it drives reads and writes there
 * and not in the user's folders. The start makes one temporary folder, points the XDG data, config
 * and runtime paths into it and then creates the application object. It has to run before the
 * other calls, which use that folder's pointer unchecked or the paths set from it. Inputs go
 * either to the folder's top or to the application's data location; a failed write aborts the
 * process.
 */
#include "fuzz/fuzz_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>

namespace zv::fuzz {

namespace {

QTemporaryDir* scratch = nullptr;

bool writeFile(const QString& path, const std::uint8_t* data, std::size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as a failure; an input of 0 bytes passes and leaves an empty file.
    return file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size);
}

} // namespace

void start(int* argc, char*** argv)
{
    // A second call changes nothing, as a process may hold only one QApplication.
    if (scratch)
        return;
    // The script names a folder it removes also after a crash.
    QString base = qEnvironmentVariable("ORVANE_FUZZ_SCRATCH");
    if (base.isEmpty())
        base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    scratch = new QTemporaryDir(base + QStringLiteral("/orvane-fuzz-XXXXXX"));
    if (!scratch->isValid())
        std::abort();
    // libFuzzer leaves through exit(): the folder goes with the process.
    std::atexit([] { delete scratch; });
    QDir(scratch->path()).mkpath(QStringLiteral("data"));
    QDir(scratch->path()).mkpath(QStringLiteral("config"));
    QDir(scratch->path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(scratch->path() + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Set before the application object exists, since Qt picks its platform plugin while
    // constructing it.
    qputenv("XDG_DATA_HOME", QFile::encodeName(scratch->path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch->path() + QStringLiteral("/config")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(scratch->path() + QStringLiteral("/runtime")));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setOrganizationName(QStringLiteral("OrvaneFuzz"));
    QCoreApplication::setApplicationName(QStringLiteral("OrvaneFuzz"));
    // Lives as long as the process; libFuzzer never returns from its loop.
    new QApplication(*argc, *argv);
}

QString scratchFolder()
{
    return scratch->path();
}

QString writeScratch(const QString& name, const std::uint8_t* data, std::size_t size)
{
    const QString path = scratch->path() + QLatin1Char('/') + name;
    if (!writeFile(path, data, size))
        std::abort();
    return path;
}

QString writeData(const QString& folder, const QString& name, const std::uint8_t* data, std::size_t size)
{
    // The location ends in the organization and application names, so it depends on those set at
    // the start.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/') + folder;
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name;
    if (!writeFile(path, data, size))
        std::abort();
    return path;
}

void clearData(const QString& folder)
{
    QDir dir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/') + folder);
    // Takes files directly in the folder, hidden ones too; subfolders stay, and a missing folder
    // lists nothing.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(name);
}

} // namespace zv::fuzz
