// Files only their owner may read: the permissions are given when the file is
// created (open with a mode), never set afterwards, so no moment exists in
// which another user could open it.
#include "app/webviewer/web_certificate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace zv::app {

namespace {

QString writeFailure()
{
    return QCoreApplication::translate("zv::app::WebCertificate", "The file could not be written completely.");
}

} // namespace

bool makeOwnerOnlyFolder(const QString& path, QString* error)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(clean).isDir())
        return true;
    // Every missing level is made 0700 by mkdir itself.
    QStringList missing;
    QString at = clean;
    while (!at.isEmpty() && !QFileInfo::exists(at)) {
        missing.prepend(at);
        const QString parent = QFileInfo(at).path();
        if (parent == at)
            break;
        at = parent;
    }
    for (const QString& level : std::as_const(missing)) {
        if (!QDir().mkdir(level, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)
            && !QFileInfo(level).isDir()) {
            if (error)
                *error = QCoreApplication::translate("zv::app::WebCertificate", "The folder %1 could not be made.")
                             .arg(QDir::toNativeSeparators(level));
            return false;
        }
    }
    return true;
}

bool writeOwnerOnlyFile(const QString& path, const QByteArray& data, QString* error)
{
    const QFileInfo target(path);
    QFile file;
    // A fresh name beside the target: created exclusively with mode 0600.
    for (int attempt = 0; attempt < 16 && !file.isOpen(); ++attempt) {
        file.setFileName(QStringLiteral("%1/.%2.%3.tmp").arg(target.absolutePath(), target.fileName())
                             .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0')));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            break;
        if (file.error() != QFileDevice::OpenError || QFile::exists(file.fileName()) == false) {
            if (error)
                *error = file.errorString();
            return false;
        }
    }
    if (!file.isOpen()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const bool written = file.write(data) == data.size() && file.flush() && ::fsync(file.handle()) == 0;
    const QString reason = file.error() != QFileDevice::NoError ? file.errorString() : writeFailure();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        QFile::remove(file.fileName());
        if (error)
            *error = reason;
        return false;
    }
    // rename(2) replaces the old file in one step: readers see old or new.
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(file.fileName());
        if (error)
            *error = why;
        return false;
    }
    return true;
}

} // namespace zv::app
