// Draws the sound level logs dialog with 1 and 16 inputs and writes sample
// reports, to look at by eye. Usage:
//   make_soundlevel_pictures <output folder> [en|ja]
#include "app/soundlevel/spl_log_dialog.h"
#include "app/soundlevel/spl_log_file.h"
#include "app/soundlevel/spl_log_graph.h"
#include "app/soundlevel/spl_log_report.h"
#include "picture_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <cmath>
#include <random>

using namespace zv::app;

namespace {

// A concert evening: a quiet room, a loud set, a short gap, applause.
StoredSplLog eveningLog(int inputs, int rows, int interval, const QString& language)
{
    // The fixed seed repeats the same log on each run with the same standard library; adding or
    // moving a noise() call shifts the values drawn after it.
    std::mt19937 rng(7);
    std::normal_distribution<double> noise(0, 1.2);
    StoredSplLog s;
    s.name = QStringLiteral("Evening");
    s.device = QStringLiteral("USB Audio Interface");
    std::vector<zv::analysis::SplLogChannel> ch;
    std::vector<std::vector<float>> hist;
    for (int c = 0; c < inputs; ++c) {
        zv::analysis::SplLogChannel x;
        x.name = language == QLatin1String("ja") ? "客席 " + std::to_string(c + 1) : "Mic " + std::to_string(c + 1);
        x.mic = c % 2 ? "" : "M30";
        x.calibration = c % 2 ? "" : "94.0 dB calibrator";
        // Inputs alternate: even indexes have a microphone, a calibration text and an offset, odd
        // ones have empty texts and NaN, so 16 inputs show both kinds and a single input only the
        // first.
        x.offsetDb = c % 2 ? NAN : 120.0;
        ch.push_back(x);
        std::vector<float> h;
        // Takes every seventh step of a tenth of a second: 7200 rows of 1 s give 72000 steps and
        // 10286 values.
        for (int b = 0; b < rows * interval * 10; b += 7)
            h.push_back(float(-40 + 8 * std::sin(b / 3000.0) + noise(rng)));
        hist.push_back(h);
    }
    std::vector<zv::analysis::SplLogRow> rs;
    const qint64 start = QDateTime(QDate(2024, 5, 1), QTime(19, 0)).toMSecsSinceEpoch();
    for (int r = 0; r < rows; ++r) {
        zv::analysis::SplLogRow row;
        // The cast comes first so that the whole product in milliseconds is worked out in 64 bits.
        row.start = start + qint64(r) * interval * 1000;
        row.seconds = interval;
        const double phase = double(r) / rows;
        // With 7200 rows the level changes at rows 1440, 5040 and 5400.
        const double base = phase < 0.2 ? -55 : phase < 0.7 ? -28 : phase < 0.75 ? -60 : -35;
        for (int c = 0; c < inputs; ++c) {
            zv::analysis::SplLogValues v;
            for (int w = 0; w < 3; ++w) {
                const double leq = base - 2.0 * c / std::max(inputs, 1) + (w == 1 ? -3 : w == 2 ? 1.5 : 0) + noise(rng);
                // Only the average goes missing, in rows 5113 to 5255 of 7200; the maximum,
                // minimum and peak still come from the number.
                v.leq[w] = phase > 0.71 && phase < 0.73 ? NAN : leq;
                v.max[w] = leq + 5 + std::abs(noise(rng));
                v.min[w] = leq - 6;
                v.peak[w] = leq + 14;
            }
            v.overload = phase > 0.5 && phase < 0.51 && c == 0;
            row.values.push_back(v);
        }
        // A narrow window: rows 2881 to 2894 of 7200, but just row 241 of 600.
        if (phase > 0.4 && phase < 0.402)
            row.lost = {100.0, 10, 0}; // input audio lost for a while
        rs.push_back(row);
    }
    s.log.load(ch, interval, start, std::move(rs), std::move(hist));
    return s;
}

// Writes two logs, grabs the dialog opened on the newer one, then makes the report from the log
// still in memory, which is why the folder can be emptied in between.
bool dialogPicture(const QString& dir, int inputs, const QString& language)
{
    QDir(splLogFolder()).removeRecursively();
    StoredSplLog log = eveningLog(inputs, 7200, 1, language);
    if (!writeSplLog(splLogFolder() + QStringLiteral("/20240501-190000.zvspl"), log, nullptr))
        return false;
    StoredSplLog older = eveningLog(inputs, 600, 60, language);
    // A day has 86400000 ms, so three of them lead from 1 May back to 28 April, as in the file
    // name.
    older.log.startMs -= 86400000LL * 3;
    writeSplLog(splLogFolder() + QStringLiteral("/20240428-190000.zvspl"), older, nullptr);
    // The log is chosen by its file name without the suffix, so this text must match the file
    // written above.
    SplLogDialog dialog(QStringLiteral("20240501-190000"));
    dialog.resize(1180, 800);
    dialog.show();
    zv::pictures::settle();
    bool ok = zv::pictures::save(dialog.grab(), QStringLiteral("%1/spl-log-dialog-%2.png").arg(dir).arg(inputs));
    dialog.hide();
    QDir(splLogFolder()).removeRecursively();
    // The report of the same log, made into PNG pages by make-pictures.sh.
    QString error;
    ok = writeSplLogReport(QStringLiteral("%1/spl-report-%2.pdf").arg(dir).arg(inputs), log, 1, &error) && ok;
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // Lives until main returns, so the folder exists for the whole run and is removed afterwards.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit()); // never the user's own logs
    return zv::pictures::run(argc, argv, [&](const QString& dir) {
        const QString language = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("en");
        bool ok = dialogPicture(dir, 1, language);
        ok = dialogPicture(dir, 16, language) && ok;
        // The empty state.
        QDir(splLogFolder()).removeRecursively();
        // The braces matter: with QString() in their place this line would declare a function, not
        // a dialog.
        SplLogDialog empty(QString{});
        empty.resize(900, 500);
        empty.show();
        zv::pictures::settle();
        ok = zv::pictures::save(empty.grab(), dir + QStringLiteral("/spl-log-dialog-empty.png")) && ok;
        return ok;
    });
}
