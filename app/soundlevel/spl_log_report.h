#pragma once

#include "app/soundlevel/spl_log_file.h"

#include <QString>

namespace zv::app {

// The printable "Sound level report" of a stored log: page 1 with the facts,
// the whole-log table, the graph and a short explanation, then the levels row
// by row at a row length that keeps the list short. With many inputs the
// facts and the table continue on further pages and the row pages show the
// inputs in groups that fit the width. False with the path (and the reason)
// when the file could not be saved; an existing file then stays as it was.
bool writeSplLogReport(const QString& path, const StoredSplLog& log, int weighting, QString* error);

// The row length of the row pages for a log (1 s .. 6 h, at most 400 rows).
int splReportRowSeconds(const zv::analysis::SplLog& log);

} // namespace zv::app
