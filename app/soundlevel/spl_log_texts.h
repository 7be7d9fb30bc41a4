#pragma once

// The texts of a stored log, shared by the logs dialog, its interval table and
// the PDF report so that screen and paper read alike.

#include "app/soundlevel/spl_log_file.h"

#include <QString>

#include <cstddef>

namespace zv::app {

QString formatDuration(double seconds);      // H:MM:SS
QString intervalText(int seconds);           // "%n hour(s)", "%n min", "%n s"
QString formatLevel(double level, double offsetDb); // levelText of level + offset
double channelOffset(const StoredSplLog& log, std::size_t channel); // 0 when not calibrated
QString levelUnit(const StoredSplLog& log, std::size_t channel);    // "dB SPL" or "dBFS"
QString levelLabel(const char* quantity, int weighting);            // LAeq, LCFmax, ...
QString formatLogTime(qint64 ms, bool withDate);                    // local time

} // namespace zv::app
