/*
 * Opens and reads files under a size limit, refusing what is not a regular file. openFileCapped
 * checks the path, then on Unix the opened descriptor, then the size; readFileCapped builds on it
 * and counts the bytes again as they arrive. Both report a refusal through a local `refuse`, which
 * fills the optional outputs and returns false.
 */
#include "app/shell/read_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zv::app {

namespace {

// Whole megabytes, rounded down: a cap of 52428800 bytes reads as 50 MB.
QString tooLargeText(qint64 cap)
{
    return QCoreApplication::translate("zv::app::ReadFile", "The file is too large (over %1 MB).")
        .arg(cap / (1024 * 1024));
}

QString notRegularText()
{
    return QCoreApplication::translate("zv::app::ReadFile", "This is not a regular file.");
}

} // namespace

bool openFileCapped(const QString& path, qint64 cap, QFile* file, QString* error, bool* tooLarge)
{
    auto refuse = [&](const QString& text, bool large) {
        if (file->isOpen())
            file->close();
        if (error)
            *error = text;
        if (tooLarge)
            *tooLarge = large;
        return false;
    };
    if (tooLarge)
        *tooLarge = false;
    if (file->isOpen())
        file->close();
    const QFileInfo info(path);
    if (!info.exists())
        return refuse(QCoreApplication::translate("zv::app::ReadFile", "The file does not exist."), false);
    if (!info.isFile())
        return refuse(notRegularText(), false);
#ifdef Q_OS_UNIX
    // Opened without waiting and checked on the descriptor: a FIFO swapped in
    // after the check above would otherwise block the open until a writer came.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // The plain open gives no text, so the path is opened once more through QFile to word the
    // fault.
    if (fd < 0) {
        QFile named(path);
        named.open(QIODevice::ReadOnly);
        return refuse(named.errorString(), false);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(notRegularText(), false);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file->setFileName(path);
    // With AutoCloseHandle the descriptor belongs to `file` once this succeeds; until then it has
    // to be closed by hand.
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(file->errorString(), false);
    }
#else
    file->setFileName(path);
    if (!file->open(QIODevice::ReadOnly))
        return refuse(file->errorString(), false);
#endif
    // A file of exactly `cap` bytes is accepted.
    if (file->size() > cap)
        return refuse(tooLargeText(cap), true);
    return true;
}

bool readFileCapped(const QString& path, qint64 cap, QByteArray* data, QString* error, bool* tooLarge)
{
    auto refuse = [&](const QString& text, bool large) {
        if (error)
            *error = text;
        if (tooLarge)
            *tooLarge = large;
        data->clear();
        return false;
    };
    QFile file;
    // The error and `tooLarge` are already filled in by the call; only the data is left to clear.
    if (!openFileCapped(path, cap, &file, error, tooLarge)) {
        data->clear();
        return false;
    }
    data->clear();
    constexpr qint64 step = 1 << 20;
    for (;;) {
        // One byte more than the cap may be read, which is what reveals a file that is too long.
        // With a cap of 10, ten bytes leave room for 1: an empty read then means the file fits, an
        // eleventh byte leaves no room and is refused.
        const qint64 room = cap + 1 - data->size();
        if (room <= 0)
            return refuse(tooLargeText(cap), true);
        const QByteArray piece = file.read(std::min(step, room));
        // An empty piece stands for the end of the file or a fault; the error state tells which.
        if (piece.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                return refuse(file.errorString(), false);
            break;
        }
        data->append(piece);
    }
    if (data->size() > cap)
        return refuse(tooLargeText(cap), true);
    return true;
}

} // namespace zv::app
