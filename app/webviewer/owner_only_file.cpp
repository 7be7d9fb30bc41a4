// Files only their owner may read: the permissions are given when the file is
// created (open with a mode), never set afterwards, so no moment exists in
// which another user could open it. Only an existing folder that others may
// read is narrowed to its owner.
#include "app/webviewer/web_certificate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zv::app {

namespace {

QString writeFailure()
{
    return QCoreApplication::translate("zv::app::WebCertificate", "The file could not be written completely.");
}

// The folder as it is now, opened without following a link: this user's own,
// not changeable by others; read rights of others are taken away.
bool checkOwnFolder(const QString& path, QString* error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    const bool own = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
    if (!own) {
        if (fd >= 0)
            ::close(fd);
        if (error)
            *error = QCoreApplication::translate("zv::app::WebCertificate",
                                                 "%1 is not this user's own folder (it is a link, a file or "
                                                 "another user's folder).")
                         .arg(QDir::toNativeSeparators(path));
        return false;
    }
    // Files others could have put there are not to be trusted with the key.
    if (st.st_mode & (S_IWGRP | S_IWOTH)) {
        ::close(fd);
        if (error)
            *error = QCoreApplication::translate("zv::app::WebCertificate",
                                                 "Other users can change the folder %1. Remove it, and the web "
                                                 "viewer makes a new one.")
                         .arg(QDir::toNativeSeparators(path));
        return false;
    }
    if ((st.st_mode & 077) && ::fchmod(fd, S_IRWXU) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

} // namespace

bool makeOwnerOnlyFolder(const QString& path, QString* error)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo::exists(clean) || QFileInfo(clean).isSymLink())
        return checkOwnFolder(clean, error);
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
    return checkOwnFolder(clean, error);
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

bool moveOwnFileTo(const QString& from, const QString& to, QString* error)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    struct stat st {};
    if (from.isEmpty() || ::lstat(source.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid())
        return true;
    struct stat there {};
    if (::lstat(target.constData(), &there) == 0)
        return true;  // the newer one stays; the old one is left as it was
    // rename(2) keeps the file itself: the same certificate, nothing copied.
    if (std::rename(source.constData(), target.constData()) != 0) {
        if (error)
            *error = QCoreApplication::translate("zv::app::WebCertificate", "%1 could not be moved to %2: %3")
                         .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to),
                              QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

} // namespace zv::app
