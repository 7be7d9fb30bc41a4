#pragma once

#include "app/soundlevel/spl_log_file.h"

#include <QByteArray>
#include <QString>

namespace zv::app {

// The log as CSV for spreadsheets: comment lines, a header and one line per
// row with every channel's levels in Z, A and C. Fields holding a comma, a
// quote or a line break are quoted as RFC 4180 says; numbers always with a point.
bool writeSplLogCsv(const QString& path, const StoredSplLog& stored, QString* error);
bool writeSplLogCsv(const QString& path, const StoredSplLog& stored, QString* error, const SplLogProgress& progress);

// One field as written: quoted, with inner quotes doubled, when it needs it.
QByteArray csvField(const QString& text);

} // namespace zv::app
