// Lines of the sound level screen whose readings change at every refresh,
// offscreen: drawn as the rich-text labels they stand for after the text
// changed in all its kinds of places (digits of the text, of its markup, of
// an entity, next to breaks, in Japanese).
#include "app/soundlevel/meter_tile.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

using namespace zv::app;

namespace {

struct DigitCase {
    const char* what;
    const char* before;
    const char* after;
    bool wrap;
};

const DigitCase kDigitCases[] = {
    {"a new reading", "&lrm;<span style=\"color:#4cc2ff\">●</span>&nbsp;FOH&nbsp;&nbsp; L<sub>AF</sub>&nbsp;&nbsp;"
                      "<span style=\"font-size:19.0pt; font-weight:700;\">72.3</span>&nbsp;<span style=\"color:#ffffff;\">dB SPL</span>"
                      "&nbsp;&nbsp;&nbsp;<span style=\"color:#ffffff;\">Max 80.1</span>",
     "&lrm;<span style=\"color:#4cc2ff\">●</span>&nbsp;FOH&nbsp;&nbsp; L<sub>AF</sub>&nbsp;&nbsp;"
     "<span style=\"font-size:19.0pt; font-weight:700;\">81.7</span>&nbsp;<span style=\"color:#ffffff;\">dB SPL</span>"
     "&nbsp;&nbsp;&nbsp;<span style=\"color:#ffffff;\">Max 89.9</span>",
     false},
    {"digits of the markup: a larger font", "<span style=\"font-size:19.0pt;\">72.3</span> dB",
     "<span style=\"font-size:29.0pt;\">72.3</span> dB", false},
    {"digits of the markup: another colour", "<span style=\"color:#123456;\">72.3</span> dB",
     "<span style=\"color:#923456;\">72.3</span> dB", false},
    {"digits of the markup and of the text", "<span style=\"font-size:11.0pt;\">72.3</span> dB",
     "<span style=\"font-size:17.0pt;\">12.9</span> dB", false},
    {"a numeric entity", "&#49;2.5 dB", "&#50;2.5 dB", false},
    {"digits after a numeric entity", "&#49;2.5 dB", "&#49;3.6 dB", false},
    {"digits after a hexadecimal entity", "&#x31;2.5 dB", "&#x31;3.6 dB", false},
    {"digits beside a hair space", "L&#8202;<b>72.3</b>&#8202;dB", "L&#8202;<b>81.7</b>&#8202;dB", false},
    {"digits beside a named entity", "&lt;7&gt; 72.3&amp;", "&lt;8&gt; 81.7&amp;", false},
    {"Japanese", "ステージ 中央 L<sub>Aeq</sub> <b>72.3</b> 最大 80.1", "ステージ 中央 L<sub>Aeq</sub> <b>65.0</b> 最大 99.4", false},
    {"full-width digits", "入力 ７２.３ dB", "入力 ８１.０ dB", false},
    {"narrow and wide digits", "<b>1111.1</b> dB", "<b>8888.8</b> dB", false},
    {"lines after breaks", "Over the last 0:00:12 (dB SPL):<br><b>In 1</b>&nbsp; Leq <b>71.2</b><br><b>In 2</b>&nbsp; Leq <b>64.0</b>",
     "Over the last 0:00:13 (dB SPL):<br><b>In 1</b>&nbsp; Leq <b>71.9</b><br><b>In 2</b>&nbsp; Leq <b>58.3</b>", true},
};

QImage grabbed(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(SteadyLabels, LineWithNewDigitsDrawsWhatARichTextLabelDraws)
{
    QWidget area;
    area.resize(900, 300);
    area.show();
    for (const DigitCase& c : kDigitCases) {
        SCOPED_TRACE(c.what);
        CompactLine line(&area);
        line.setContentsMargins(12, 6, 12, 6);
        line.setWordWrap(c.wrap);
        line.show();
        line.setText(QString::fromUtf8(c.before));
        line.resize(line.sizeHint() + QSize(40, 10));
        (void)grabbed(&line); // the first text laid out and drawn
        line.setText(QString::fromUtf8(c.after));

        QLabel label(&area);
        label.setTextFormat(Qt::RichText);
        label.setContentsMargins(12, 6, 12, 6);
        label.setWordWrap(c.wrap);
        label.setText(QString::fromUtf8(c.after));
        label.show();
        for (const QSize size : {label.sizeHint() + QSize(40, 10), QSize(label.sizeHint().width() / 2, label.sizeHint().height())}) {
            line.resize(size);
            label.resize(size);
            EXPECT_TRUE(grabbed(&line) == grabbed(&label)) << "at " << size.width() << " x " << size.height();
        }
        EXPECT_EQ(line.sizeHint(), label.sizeHint());
        EXPECT_EQ(line.minimumSizeHint(), label.minimumSizeHint());
        if (c.wrap) {
            EXPECT_EQ(line.heightForWidth(200), label.heightForWidth(200));
        }
    }
}
