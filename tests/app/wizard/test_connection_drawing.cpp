// The wizard's drawing: the labels of its boxes break between words only and fit.
#include "app/wizard/guide_pages.h"

#include <QApplication>
#include <QFontMetricsF>

#include <gtest/gtest.h>

using namespace zv::app;

TEST(ConnectionDrawingLabels, BreakBetweenWordsOnlyAndFitTheBox)
{
    const QStringList labels{QStringLiteral("Mixer or amplifier → loudspeaker"),
                             QString::fromUtf8("ミキサーまたはアンプ → スピーカー"),
                             QStringLiteral("Measurement mic (+48V)"), QString::fromUtf8("測定用マイク（+48V）")};
    for (const QString& label : labels) {
        for (const QSizeF size : {QSizeF(90, 40), QSizeF(140, 40), QSizeF(180, 40), QSizeF(400, 40)}) {
            QFont font = QApplication::font();
            const QStringList lines = ConnectionDrawing::labelLines(label, &font, size);
            const std::string where = label.toStdString() + " at " + std::to_string(int(size.width()));
            // Joined again with the spaces that were broken at, the label is whole:
            // no word, スピーカー among them, is cut in two.
            EXPECT_EQ(lines.join(QLatin1Char(' ')), label) << where;
            const QFontMetricsF fm(font);
            for (const QString& line : lines)
                EXPECT_LE(fm.horizontalAdvance(line), size.width()) << where << ": " << line.toStdString();
            EXPECT_LE(fm.height() * lines.size(), size.height()) << where;
            EXPECT_GE(font.pointSizeF(), 6.0) << where;
        }
    }
}
