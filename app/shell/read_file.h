#pragma once

#include <QByteArray>
#include <QString>

namespace zv::app {

// Reads a whole file that came from outside, at most `cap` bytes. Only regular
// files (a link to a device or a folder is refused); the size is checked before
// reading and again while reading, since a file can grow or lie about its size;
// memory grows with what is really read, never reserved up to the cap.
// False with the reason; `tooLarge` tells a file over the cap from other faults.
bool readFileCapped(const QString& path, qint64 cap, QByteArray* data, QString* error = nullptr,
                    bool* tooLarge = nullptr);

} // namespace zv::app
