// Reads a sound level log with the program's own reader and prints what a
// script needs to check it: a head line, then one line per row.
//   spl-log-dump <file.zvspl>
// Output: "ok <intervalSeconds> <startMs> <channels> <rows> <historyBlocks>"
// then "<rowStartMs> <seconds> <LAeq of the first channel, dBFS>" per row; on failure "error <reason>" and exit 1.

#include "app/soundlevel/spl_log_file.h"

#include <QCoreApplication>
#include <QString>

#include <cmath>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: spl-log-dump <file.zvspl>\n");
        return 2;
    }
    zv::app::StoredSplLog stored;
    QString error;
    if (!zv::app::readSplLog(QString::fromLocal8Bit(argv[1]), &stored, &error)) {
        std::printf("error %s\n", error.toUtf8().constData());
        return 1;
    }
    const auto& log = stored.log;
    const std::size_t blocks = log.fastAHistory.empty() ? 0 : log.fastAHistory.front().size();
    std::printf("ok %d %lld %zu %zu %zu\n", log.intervalSeconds, static_cast<long long>(log.startMs),
                log.channels.size(), log.rows.size(), blocks);
    for (const auto& row : log.rows)
        std::printf("%lld %.3f %.2f\n", static_cast<long long>(row.start), row.seconds,
                    row.values.empty() ? std::nan("") : row.values.front().leq[1]);
    return 0;
}
