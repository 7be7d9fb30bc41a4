/*
 * Turns a stored sound level log into a UTF-8 CSV file. The text is gathered in a byte array and
 * handed to SaveFile in chunks: comment lines first, then the header, then one line per log row,
 * with the commit at the end deciding the result. Channel names, units and offsets are worked out
 * once before the rows, and each level gets its channel's offset added as its cell is written.
 */
#include "app/soundlevel/spl_log_csv.h"

#include "app/shell/save_file.h"
#include "app/soundlevel/spl_log_texts.h"

#include <QDateTime>

#include <cmath>

namespace zv::app {

namespace {

#ifdef Q_OS_WIN
constexpr const char* kLineEnd = "\r\n";
#else
constexpr const char* kLineEnd = "\n";
#endif

QString utf8(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

void appendLevel(QByteArray& out, double level, double offset)
{
    // The comma goes out even when the level is not finite: the cell stays empty and the cells
    // after it keep their columns.
    out += ',';
    if (std::isfinite(level))
        out += QByteArray::number(level + offset, 'f', 1); // never the locale's separator
}

} // namespace

QByteArray csvField(const QString& text)
{
    QByteArray u = text.toUtf8();
    if (!u.contains(',') && !u.contains('"') && !u.contains('\n') && !u.contains('\r'))
        return u;
    u.replace("\"", "\"\"");
    return '"' + u + '"';
}

bool writeSplLogCsv(const QString& path, const StoredSplLog& stored, QString* error)
{
    return writeSplLogCsv(path, stored, error, {});
}

bool writeSplLogCsv(const QString& path, const StoredSplLog& stored, QString* error, const SplLogProgress& progress)
{
    const auto& log = stored.log;
    SaveFile file(path);
    if (!file.open(error))
        return false;

    QByteArray out("\xEF\xBB\xBF# Orvane sound level log");
    out += kLineEnd;
    out += "# start,";
    out += QDateTime::fromMSecsSinceEpoch(log.startMs, Qt::LocalTime).toString(Qt::ISODate).toUtf8();
    out += kLineEnd;
    out += "# interval (s),";
    out += QByteArray::number(log.intervalSeconds);
    out += kLineEnd;

    const std::size_t n = log.channels.size();
    std::vector<double> offsets(n);
    std::vector<QString> names(n), units(n);
    for (std::size_t c = 0; c < n; ++c) {
        const auto& ch = log.channels[c];
        offsets[c] = channelOffset(stored, c);
        names[c] = utf8(ch.name);
        units[c] = levelUnit(stored, c);
        // The marker and the name are one field, so a quoted name still reads as a comment.
        out += csvField(QStringLiteral("# ") + names[c]) + ',' + csvField(utf8(ch.mic)) + ','
            + csvField(utf8(ch.calibration)) + ',' + csvField(units[c]);
        out += kLineEnd;
    }
    out += "time,seconds";
    // These orders must match the row loop below: leq, max, min, peak, each with index 0 for Z, 1
    // for A and 2 for C. A channel takes 4 x 3 levels plus the overload flag, so 13 columns.
    static const char* quantities[] = {"eq", "Fmax", "Fmin", "peak"};
    static const char* letters[] = {"Z", "A", "C"};
    for (std::size_t c = 0; c < n; ++c) {
        for (const char* q : quantities)
            for (const char* w : letters)
                out += ',' + csvField(QStringLiteral("%1 L%2%3 (%4)").arg(names[c], QLatin1String(w), QLatin1String(q), units[c]));
        out += ',' + csvField(names[c] + QStringLiteral(" overload"));
    }
    out += kLineEnd;

    bool stopped = false;
    for (std::size_t i = 0; i < log.rows.size(); ++i) {
        const auto& r = log.rows[i];
        out += QDateTime::fromMSecsSinceEpoch(r.start, Qt::LocalTime).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
        out += ',';
        out += QByteArray::number(r.seconds, 'f', 1);
        // A row may hold fewer values than the log has channels; its line then ends early.
        const std::size_t m = std::min(n, r.values.size());
        for (std::size_t c = 0; c < m; ++c) {
            const auto& v = r.values[c];
            for (const auto* levels : {&v.leq, &v.max, &v.min, &v.peak})
                for (double level : *levels)
                    appendLevel(out, level, offsets[c]);
            out += v.overload ? ",1" : ",0";
        }
        out += kLineEnd;
        // Written out whenever more than 1 MiB has gathered, which bounds the memory used.
        // Progress is reported only here, so a log that stays under that size never calls it.
        if (out.size() > (1 << 20)) {
            if (!file.write(out))
                break;
            out.clear();
            if (progress && !progress(double(i) / double(log.rows.size()))) {
                stopped = true;
                break;
            }
        }
    }
    if (stopped) {
        file.cancel();
        if (error)
            *error = QStringLiteral("cancelled");
        return false;
    }
    file.write(out);
    return file.commit(error);
}

} // namespace zv::app
