#pragma once

// The .zvspl reader's parser: JSON text straight into the log's records,
// without a document tree, so a 300 MB log needs about the memory of the log
// itself. It accepts exactly what QJsonDocument accepts and reads every key
// as the QJsonValue-based splLogFromJson does.

#include "analysis/spl_log.h"
#include "app/soundlevel/spl_log_file.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace zv::app::spllogparse {

struct Parsed {
    QString name;
    QString device;
    std::vector<zv::analysis::SplLogChannel> channels;
    std::vector<std::vector<float>> histories;
    std::vector<zv::analysis::SplLogRow> rows;
    int intervalSeconds = 1;
    qint64 startMs = 0;
};

// False with the parser's or the Part's reason; `out` is then incomplete.
bool parseLog(const char* data, std::size_t size, Parsed* out, QString* error, const SplLogProgress& progress);

struct Head {
    bool isLog = false; // "format" is "orvane-spllog"
    QString name;
    QString start;
    double seconds = 0.0;
};

// The keys the list shows. False when `data` ended before they were found and
// `complete` is false (read the whole file then); true once decided.
bool parseHead(const char* data, std::size_t size, bool complete, Head* head);

// Helpers shared with the QJsonValue-based reader.
QByteArray isoUtc(qint64 ms);
std::optional<qint64> parseTime(const QString& text);
std::optional<qint64> parseTime(const char* text, std::size_t size);
std::vector<float> unpackHistory(const QByteArray& base64);
double wholeOrZero(double v);
double clampSeconds(double s);
int clampInterval(double v);
qint64 rowEnd(const zv::analysis::SplLogRow& row);

} // namespace zv::app::spllogparse
