// The names and numbers of meters: symbols, descriptions, windows, durations,
// levels and the running time.
#include "app/soundlevel/spl_panel.h"

#include <gtest/gtest.h>

#include <limits>

using namespace zv::app;
using zv::analysis::MeterQuery;

TEST(MeterTexts, Symbols)
{
    // A query is quantity, weighting and window in seconds. The symbol joins the weighting letter,
    // the quantity and, for Leq, the window: {3, 2, 300} gives C, eq and 5 min. An unknown
    // weighting (7) reads as Z; an unknown quantity (9) leaves the symbol empty and the
    // description with the weighting alone.
    struct Case {
        MeterQuery q;
        const char* symbol;
        const char* description;
    } cases[] = {
        {{0, 1, 0}, "AF", "A-weighted · Fast"},
        {{1, 2, 0}, "CS", "C-weighted · Slow"},
        {{2, 2, 0}, "Cpeak", "C-weighted · Peak (highest)"},
        {{3, 1, 0}, "Aeq", "A-weighted · Leq · Since the start"},
        {{3, 1, 3600}, "Aeq,1 h", "A-weighted · Leq · Last 1 h"},
        {{3, 1, 90}, "Aeq,90 s", "A-weighted · Leq · Last 90 s"},
        {{3, 2, 300}, "Ceq,5 min", "C-weighted · Leq · Last 5 min"},
        {{4, 1, 0}, "AFmax", "A-weighted · Maximum (Fast)"},
        {{5, 0, 0}, "ZFmin", "Z-weighted · Minimum (Fast)"},
        {{0, 7, 0}, "ZF", "Z-weighted · Fast"},
        {{0, 1, 60}, "AF", "A-weighted · Fast"}, // a window counts only for Leq
        {{9, 1, 0}, "", "A-weighted"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(meterSymbol(c.q), QString::fromUtf8(c.symbol));
        EXPECT_EQ(meterDescription(c.q), QString::fromUtf8(c.description)) << c.symbol;
    }
    EXPECT_EQ(meterSymbolHtml({3, 1, 60}, 10.0, QColor(0x12, 0x34, 0x56)),
              QStringLiteral("<span style=\"font-size:10.0pt; font-weight:700;\">L</span><span style=\"font-size:7.8pt;\">&#8202;</span>"
                             "<span style=\"font-size:7.8pt; font-weight:600; color:#123456;\">Aeq,1 min</span>"));
    // An invalid colour doesn't reach the text; a default one takes its place.
    EXPECT_TRUE(meterSymbolHtml({0, 1, 0}, 10.0, QColor()).contains(QStringLiteral("color:#2ed3bf;")));
}

TEST(MeterTexts, DurationsLevelsAndTimes)
{
    // The largest unit that divides the time evenly is used: 5400 s isn't a whole number of hours,
    // so it reads 90 min, while 3601 s stays in seconds. Zero would divide by all of them and
    // reads 0 s.
    struct Duration {
        int seconds;
        const char* text;
    } durations[] = {{0, "0 s"}, {59, "59 s"}, {60, "1 min"}, {90, "90 s"}, {3600, "1 h"},
                     {5400, "90 min"}, {3601, "3601 s"}, {86400, "24 h"}};
    for (const Duration& d : durations)
        EXPECT_EQ(durationText(d.seconds), QString::fromLatin1(d.text)) << d.seconds;
    EXPECT_EQ(leqWindowText(0), QStringLiteral("Since the start"));
    EXPECT_EQ(leqWindowText(-3), QStringLiteral("Since the start"));
    EXPECT_EQ(leqWindowText(1800), QStringLiteral("Last 30 min"));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // From -150 dB down there is no level to show, as with NaN and both infinities; -149.9 is
    // still written. The screen's form groups thousands with a comma.
    struct Level {
        double db;
        const char* text;
    } levels[] = {{94.04, "94.0"}, {-149.9, "-149.9"}, {-150.0, "—"}, {nan, "—"}, {inf, "—"}, {-inf, "—"}, {1234.56, "1,234.6"}};
    for (const Level& l : levels)
        EXPECT_EQ(levelText(l.db), QString::fromUtf8(l.text)) << l.db;
    // The report's numbers: the same rule, in fixed notation with a point.
    const Level reported[] = {{94.04, "94.0"}, {-149.94, "-149.9"}, {-150.0, "—"}, {-300.0, "—"}, {nan, "—"},
                              {-0.04, "0.0"}, {1234.56, "1234.6"}};
    // -0.04 rounds to zero and loses its minus here, unlike a tile's level label, which can read
    // -0.0.
    for (const Level& l : reported)
        EXPECT_EQ(reportLevelText(l.db), QString::fromUtf8(l.text)) << l.db;

    // Parts of a second are cut, not rounded (5.99 gives 5), and hours run on past a day: 360000 /
    // 3600 = 100. Negative times and NaN count as zero.
    struct Hms {
        double seconds;
        const char* text;
    } times[] = {{0, "0:00:00"}, {5.99, "0:00:05"}, {61, "0:01:01"}, {3600, "1:00:00"}, {360000, "100:00:00"}, {-4, "0:00:00"}, {nan, "0:00:00"}};
    for (const Hms& t : times)
        EXPECT_EQ(hmsText(t.seconds), QString::fromLatin1(t.text)) << t.seconds;
}
