#pragma once
// Small logs with known numbers, and a way to run a program and take its output.

#include "app/soundlevel/spl_log_file.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <cmath>
#include <limits>

namespace zv::test {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// channels inputs, rows rows of intervalSeconds from 2024-05-01 12:00:00 UTC,
// levels that differ per row, channel and weighting; channel 0 calibrated.
inline app::StoredSplLog makeLog(int channels, int rows, int intervalSeconds = 1, int historyBlocks = 30)
{
    app::StoredSplLog s;
    s.id = QStringLiteral("20240501-120000");
    s.name = QStringLiteral("Hall, \"left\"");
    s.device = QStringLiteral("Test interface");
    std::vector<analysis::SplLogChannel> ch;
    std::vector<std::vector<float>> hist;
    for (int c = 0; c < channels; ++c) {
        analysis::SplLogChannel x;
        x.name = "Mic " + std::to_string(c + 1);
        x.mic = c % 2 ? "" : "M30";
        x.calibration = c % 2 ? "" : "94 dB calibrator";
        x.offsetDb = c == 0 ? 120.1234 : kNaN;
        ch.push_back(x);
        std::vector<float> h;
        for (int b = 0; b < historyBlocks; ++b)
            h.push_back(-40.0f + float((b * 7 + c) % 23) * 0.37f);
        hist.push_back(h);
    }
    std::vector<analysis::SplLogRow> rs;
    const qint64 start = 1714564800000LL;
    for (int r = 0; r < rows; ++r) {
        analysis::SplLogRow row;
        row.start = start + qint64(r) * intervalSeconds * 1000;
        row.seconds = intervalSeconds;
        for (int c = 0; c < channels; ++c) {
            analysis::SplLogValues v;
            for (int w = 0; w < 3; ++w) {
                const double base = -50.0 + 0.013 * ((r * 31 + c * 7 + w * 3) % 997);
                v.leq[w] = base;
                v.max[w] = base + 6.25;
                v.min[w] = base - 9.5;
                v.peak[w] = base + 15.0;
            }
            v.overload = (r + c) % 17 == 3;
            row.values.push_back(v);
        }
        rs.push_back(row);
    }
    s.log.load(ch, intervalSeconds, start, std::move(rs), std::move(hist));
    return s;
}

// Runs a program; its standard output, or a null string when it failed.
inline QByteArray runTool(const QString& program, const QStringList& args, const QByteArray& input = {})
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return {};
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    QByteArray out = p.readAllStandardOutput();
    if (out.isNull())
        out = QByteArray("");
    return out;
}

} // namespace zv::test
