/*
 * Writes a file through a temporary one that replaces the target at commit. The order is open(),
 * write() as often as needed, then commit() or cancel(). The first failed write sets `broken` and
 * keeps its reason; later writes are refused, and commit() then drops the temporary file and
 * reports that reason.
 */
#include "app/shell/save_file.h"

#include <QCoreApplication>

namespace zv::app {

namespace {

QString reasonOf(const QFileDevice& file)
{
    const QString text = file.errorString();
    if (!text.isEmpty() && file.error() != QFileDevice::NoError)
        return text;
    return QCoreApplication::translate("zv::app::SaveFile", "The file could not be written completely.");
}

} // namespace

SaveFile::SaveFile(const QString& path)
    : file(path)
{
}

// An object that goes away without commit() leaves the old file untouched.
SaveFile::~SaveFile()
{
    if (opened)
        cancel();
}

bool SaveFile::open(QString* error)
{
    broken = false;
    reason.clear();
    if (!file.open(QIODevice::WriteOnly)) {
        broken = true;
        reason = reasonOf(file);
        if (error)
            *error = reason;
        return false;
    }
    opened = true;
    return true;
}

bool SaveFile::write(QByteArrayView data)
{
    if (!opened || broken)
        return false;
    qint64 done = 0;
    // The device may take part of the data: if 4 of 10 bytes went out, the next round starts at
    // offset 4. A count of zero ends the loop too, or it would spin forever.
    while (done < data.size()) {
        const qint64 n = file.write(data.data() + done, data.size() - done);
        if (n <= 0) {
            broken = true;
            reason = reasonOf(file);
            return false;
        }
        done += n;
    }
    return true;
}

bool SaveFile::commit(QString* error)
{
    auto fail = [&](const QString& text) {
        if (opened)
            file.cancelWriting();
        if (opened) {
            // commit() after cancelWriting() only closes the device.
            file.commit();
            opened = false;
        }
        broken = true;
        if (error)
            *error = text;
        return false;
    };
    if (!opened)
        return fail(reason.isEmpty() ? reasonOf(file) : reason);
    if (broken)
        return fail(reason);
    // Flushed while cancelling is still possible, so that a fault in buffered data shows before
    // the old file is replaced.
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return fail(reasonOf(file));
    // Cleared first because commit() closes the device whether it succeeds or not; the destructor
    // must not cancel afterwards.
    opened = false;
    if (!file.commit()) {
        broken = true;
        if (error)
            *error = reasonOf(file);
        return false;
    }
    return true;
}

void SaveFile::cancel()
{
    if (!opened)
        return;
    file.cancelWriting();
    file.commit();
    opened = false;
}

bool saveFile(const QString& path, QByteArrayView data, QString* error)
{
    SaveFile file(path);
    if (!file.open(error))
        return false;
    // The result can be ignored: commit() fails after a failed write and gives its reason.
    file.write(data);
    return file.commit(error);
}

} // namespace zv::app
