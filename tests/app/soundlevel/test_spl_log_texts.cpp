// The texts the dialog, its table and the report share.
#include "app/soundlevel/spl_log_texts.h"
#include "log_fixtures.h"
#include "support/qt_print.h"

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

using namespace zv::app;

TEST(SplLogTexts, DurationsIntervalsLevelsAndLabels)
{
    // 725.6 rounds to 726 s, which is 12 min 6 s, and 59.5 carries into the minute. NaN reads as
    // zero, and 1e300 is capped at 10^15 s, which is 277777777777 h 46 min 40 s.
    const struct {
        double seconds;
        const char* text;
    } durations[] = {{725.6, "0:12:06"}, {42, "0:00:42"}, {27 * 3600.0, "27:00:00"}, {59.5, "0:01:00"}, {0, "0:00:00"},
                     {NAN, "0:00:00"},   {1e300, "277777777777:46:40"}};
    for (const auto& d : durations)
        EXPECT_EQ(formatDuration(d.seconds), QString::fromLatin1(d.text)) << d.seconds;

    // The text uses the largest unit that divides the interval evenly, so 300 becomes minutes
    // while 90 stays in seconds.
    const struct {
        int seconds;
        const char* text;
    } intervals[] = {{7200, "2 hour(s)"}, {3600, "1 hour(s)"}, {90, "90 s"}, {300, "5 min"}, {60, "1 min"}, {7, "7 s"}};
    for (const auto& i : intervals)
        EXPECT_EQ(intervalText(i.seconds), QString::fromLatin1(i.text)) << i.seconds;

    EXPECT_EQ(formatLevel(NAN, 120), QStringLiteral("\u2014"));
    EXPECT_EQ(formatLevel(INFINITY, 0), QStringLiteral("\u2014"));
    // The offset is added before rounding: -30.04 + 120 = 89.96, shown as 90.0.
    EXPECT_EQ(formatLevel(-30.04, 120), QStringLiteral("90.0"));
    EXPECT_EQ(formatLevel(-30.04, 0), QStringLiteral("-30.0"));
    // Silence (-300 dB in a log) reads "—" as on the meters, calibrated or not.
    const struct {
        // The dash is decided on the sum, not on the raw level: -271 + 120.1234 = -150.9 is
        // silence, -260 + 120.1234 = -139.9 is a number.
        double level, offset;
        const char* text;
    } quiet[] = {{-300, 0, "\u2014"}, {-300, 120.1234, "\u2014"}, {-150, 0, "\u2014"}, {-149.94, 0, "-149.9"},
                 {-271, 120.1234, "\u2014"}, {-260, 120.1234, "-139.9"}};
    for (const auto& q : quiet)
        EXPECT_EQ(formatLevel(q.level, q.offset), QString::fromUtf8(q.text)) << q.level << " + " << q.offset;

    const StoredSplLog log = zv::test::makeLog(2, 1);
    EXPECT_DOUBLE_EQ(channelOffset(log, 0), 120.1234);
    EXPECT_DOUBLE_EQ(channelOffset(log, 1), 0.0);
    EXPECT_DOUBLE_EQ(channelOffset(log, 5), 0.0);
    EXPECT_EQ(levelUnit(log, 0), QStringLiteral("dB SPL"));
    EXPECT_EQ(levelUnit(log, 1), QStringLiteral("dBFS"));
    EXPECT_EQ(levelUnit(log, 5), QStringLiteral("dBFS"));

    EXPECT_EQ(levelLabel("peak", 2), QStringLiteral("LCpeak"));
    EXPECT_EQ(levelLabel("eq", 1), QStringLiteral("LAeq"));
    EXPECT_EQ(levelLabel("Fmin", 0), QStringLiteral("LZFmin"));
    // A weighting outside 0 to 2 falls back to Z.
    EXPECT_EQ(levelLabel("Fmax", 7), QStringLiteral("LZFmax"));

    // Built from local time, so the expected texts hold in any time zone.
    const qint64 ms = QDateTime(QDate(2024, 5, 1), QTime(14, 3, 12)).toMSecsSinceEpoch();
    EXPECT_EQ(formatLogTime(ms, true), QStringLiteral("2024-05-01 14:03:12"));
    EXPECT_EQ(formatLogTime(ms, false), QStringLiteral("14:03:12"));
}
