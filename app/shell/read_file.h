#pragma once

#include <QByteArray>
#include <QString>

class QFile;

namespace zv::app {

// Opens a file that came from outside for reading. Only regular files: what
// was opened is checked (without waiting), so a FIFO or a device, also one
// put in the file's place or reached through a link, is refused at once
// instead of blocking the program. Files over `cap` bytes are refused too.
// For readers that map the file; the others read it with `readFileCapped`.
// False with the reason, the file closed; `tooLarge` tells a file over the
// cap from other faults.
bool openFileCapped(const QString& path, qint64 cap, QFile* file, QString* error = nullptr, bool* tooLarge = nullptr);

// Reads a whole file that came from outside, at most `cap` bytes, opened as
// above. The size is checked before reading and again while reading, since a
// file can grow or lie about its size; memory grows with what is really
// read, never reserved up to the cap.
// False with the reason; `tooLarge` tells a file over the cap from other faults.
bool readFileCapped(const QString& path, qint64 cap, QByteArray* data, QString* error = nullptr,
                    bool* tooLarge = nullptr);

} // namespace zv::app
