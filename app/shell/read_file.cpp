#include "app/shell/read_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace zv::app {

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
    const auto over = [&] {
        return refuse(QCoreApplication::translate("zv::app::ReadFile", "The file is too large (over %1 MB).")
                          .arg(cap / (1024 * 1024)),
                      true);
    };
    if (tooLarge)
        *tooLarge = false;
    const QFileInfo info(path);
    if (!info.exists())
        return refuse(QCoreApplication::translate("zv::app::ReadFile", "The file does not exist."), false);
    if (!info.isFile())
        return refuse(QCoreApplication::translate("zv::app::ReadFile", "This is not a regular file."), false);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(file.errorString(), false);
    if (file.size() > cap)
        return over();
    data->clear();
    constexpr qint64 step = 1 << 20;
    for (;;) {
        const qint64 room = cap + 1 - data->size();
        if (room <= 0)
            return over();
        const QByteArray piece = file.read(std::min(step, room));
        if (piece.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                return refuse(file.errorString(), false);
            break;
        }
        data->append(piece);
    }
    if (data->size() > cap)
        return over();
    return true;
}

} // namespace zv::app
