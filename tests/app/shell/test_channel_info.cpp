/*
 * Checks that a channel shows its chosen colour if that is valid, else one derived from its input
 * number, and that splOffset starts as NaN.
 */
#include "app/shell/channel_info.h"

#include <gtest/gtest.h>

using zv::app::ChannelInfo;

TEST(ChannelInfo, ColourIsTheChosenOneElseTheSeriesColourOfItsInput)
{
    struct Case {
        int input;
        QColor chosen;
        QString expected;
    };
    // In the last case the unparsable name gives an invalid QColor, so input 3 falls back.
    const Case cases[] = {
        {0, QColor(), QStringLiteral("#2ed3bf")},
        {9, QColor(), QStringLiteral("#ff7eb6")},
        {7, QColor(), QStringLiteral("#7ee8fa")},
        {9, QColor(QStringLiteral("#123456")), QStringLiteral("#123456")},
        {3, QColor(QStringLiteral("not a colour")), QStringLiteral("#ffc15e")},
    };
    for (const Case& c : cases) {
        ChannelInfo info;
        info.input = c.input;
        info.chosenColor = c.chosen;
        EXPECT_EQ(info.color().name(), c.expected) << c.input;
    }
    EXPECT_TRUE(std::isnan(ChannelInfo{}.splOffset));
}
