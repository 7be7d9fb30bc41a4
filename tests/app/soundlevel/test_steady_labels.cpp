// Texts of the sound level screen that change at every refresh, offscreen:
// the folded line drawn as the rich-text label it stands for after its text
// changed in all its kinds of places (digits of the text, of its markup, of
// an entity, next to breaks, in Japanese); the open tiles' readings and the
// running time repainted without laying the screen out, and laid out where
// they need more or less room.
#include "app/soundlevel/level_bar.h"
#include "app/soundlevel/meter_tile.h"
#include "spl_screen_support.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QSettings>
#include <QTranslator>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

using namespace zv::app;
using namespace zv::test;

namespace {

struct DigitCase {
    const char* what;
    const char* before;
    const char* after;
    bool wrap;
    const char* then = nullptr; // a further text after `after`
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
    {"a first reading", "<b>In 1</b> <span style=\"font-size:19.0pt;\">—</span> dB", "<b>In 1</b> <span style=\"font-size:19.0pt;\">72.3</span> dB", false},
    {"a reading lost", "<b>In 1</b> <span style=\"font-size:19.0pt;\">72.3</span> dB", "<b>In 1</b> <span style=\"font-size:19.0pt;\">—</span> dB", false},
    {"one digit more", "<b>-9.8</b> dBFS&nbsp;&nbsp;Max -1.2", "<b>-10.2</b> dBFS&nbsp;&nbsp;Max -1.2", false},
    {"one digit less at the end", "Max 100.0", "Max 99.9", false},
    {"a sign and digits more", "Difference <b>+0.0 dB</b>", "Difference <b>-12.5 dB</b>", false},
    {"two readings of new lengths", "<b>9.8</b> dB&nbsp;&nbsp;Max 9.9", "<b>10.2</b> dB&nbsp;&nbsp;Max 10.3", false},
    {"two readings of new lengths in turn", "<b>9.8</b> dB&nbsp;&nbsp;Max 9.9", "<b>10.2</b> dB&nbsp;&nbsp;Max 9.9", false,
     "<b>10.2</b> dB&nbsp;&nbsp;Max 10.3"},
    {"a longer number of the markup", "<span style=\"font-size:9.0pt;\">72.3</span> dB", "<span style=\"font-size:19.0pt;\">72.3</span> dB", false},
    {"a reading beside the markup", "<span style=\"font-size:19.0pt;\">7</span>2 dB", "<span style=\"font-size:19.0pt;\">71</span>2 dB", false},
    {"an entity that stands for a dash", "72.3&mdash;80.1", "72.3&mdash;81.15", false},
    {"Japanese, one digit more", "ステージ 中央 <b>-9.5</b> 最大 -3.0", "ステージ 中央 <b>-10.5</b> 最大 -3.0", false},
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
        // There and back: the second change starts from the first one's document.
        for (const char* text : {c.after, c.then, c.before}) {
            if (!text)
                continue;
            SCOPED_TRACE(text);
            line.setText(QString::fromUtf8(text));
            QLabel label(&area);
            label.setTextFormat(Qt::RichText);
            label.setContentsMargins(12, 6, 12, 6);
            label.setWordWrap(c.wrap);
            label.setText(QString::fromUtf8(text));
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
}

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

auto sine(double amplitude)
{
    return [amplitude, n = 0]() mutable { return float(amplitude * std::sin(2 * std::numbers::pi * 1000.0 * n++ / 48000.0)); };
}

// Layout requests that reach widgets with a layout: each one lays out that
// widget's children and, when their sizes changed, the widgets above.
struct Layouts : QObject {
    int count = 0;
    QStringList where;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::LayoutRequest) {
            ++count;
            where.append(QString::fromLatin1(o->metaObject()->className()));
        }
        return false;
    }
    void watch(QWidget* top)
    {
        for (QWidget* w : top->findChildren<QWidget*>())
            if (w->layout())
                w->installEventFilter(this);
        top->installEventFilter(this);
    }
};

// Open tiles of every kind on a few inputs, calibrated and not, with Leq
// windows still filling.
void openScreen(SplPanel& p)
{
    QList<ChannelInfo> inputs;
    for (int k = 0; k < 4; ++k)
        inputs.append(micInput(k, k == 1 ? QStringLiteral("ステージ 中央") : QStringLiteral("Mic %1").arg(k + 1),
                               k % 2 ? 110.0 : std::nan("")));
    p.setChannels(inputs, 48000, 4);
    p.resize(1600, 900);
    p.show();
}

QStringList openMeters()
{
    QStringList meters;
    for (int k = 0; k < 8; ++k)
        meters.append(QStringLiteral("%1,%2,1,%3,%4").arg(k % 4).arg(k % 3 == 2 ? 3 : k % 3).arg(k % 3 == 2 ? 900 : 0).arg(k == 0 ? 1 : 0));
    return meters;
}

// The Japanese catalogue in use while it lives, when asked for.
class InJapanese {
public:
    explicit InJapanese(bool wanted)
        : installed_(wanted && translator_.load(QStringLiteral(":/i18n/orvane_ja.qm"))
                     && QCoreApplication::installTranslator(&translator_))
    {
    }
    ~InJapanese()
    {
        if (installed_)
            QCoreApplication::removeTranslator(&translator_);
    }
    bool installed() const { return installed_; }

private:
    QTranslator translator_;
    bool installed_;
};

// The screen with its tiles open and their meters, on show, in English and
// then in Japanese.
void withOpenTilesInEachLanguage(const std::function<void(SplPanel&)>& body)
{
    for (const bool japanese : {false, true}) {
        SCOPED_TRACE(japanese ? "Japanese" : "English");
        const InJapanese ja(japanese);
        ASSERT_EQ(ja.installed(), japanese);
        clearSplSettings();
        QSettings().setValue("spl/tilesOpen", true);
        QSettings().setValue("spl/meters", openMeters());
        SplPanel p;
        openScreen(p);
        body(p);
    }
}

} // namespace

TEST(SteadyLabels, NewReadingsOfOpenTilesAndTheRunningTimeAskForNoLayout)
{
    // Readings, maxima, filling captions and the running time of the same
    // length: the tiles and the screen repaint and are not laid out again.
    withOpenTilesInEachLanguage([](SplPanel& p) {
        feedSeconds(p, 4, 48000, 2.0, sine(0.2));
        SplScreenTest::refresh(p);
        settle();
        ASSERT_TRUE(p.detailsButton->isChecked());
        MeterTile* filling = p.tiles[2];
        ASSERT_TRUE(filling->captionLabel->isVisible());
        const QString value = p.tiles[0]->valueLabel->text(), caption = filling->captionLabel->text(),
                      measuring = p.measuringLabel->text();

        Layouts layouts;
        layouts.watch(&p);
        feedSeconds(p, 4, 48000, 1.0, sine(0.12));
        SplScreenTest::refresh(p);
        settle();
        ASSERT_NE(p.tiles[0]->valueLabel->text(), value);
        ASSERT_EQ(p.tiles[0]->valueLabel->text().size(), value.size());
        ASSERT_NE(filling->captionLabel->text(), caption);
        ASSERT_EQ(filling->captionLabel->text().size(), caption.size());
        ASSERT_NE(p.measuringLabel->text(), measuring);
        ASSERT_EQ(p.measuringLabel->text().size(), measuring.size());
        EXPECT_EQ(layouts.count, 0) << layouts.where.join(QStringLiteral(", ")).toStdString();
    });
}

TEST(SteadyLabels, ReadingsThatNeedOtherRoomAreLaidOutAsLabelsInTheLayout)
{
    // A reading that grows or shrinks, a caption that comes and goes, texts
    // given while the tiles were folded: every label as large as its text
    // wants, and the tile drawn as a full new layout draws it.
    withOpenTilesInEachLanguage([](SplPanel& p) {
        settle();
        auto laidOutAsLabels = [&](const char* what) {
            SCOPED_TRACE(what);
            settle();
            for (int k = 0; k < int(p.tiles.size()); ++k) {
                MeterTile* t = p.tiles[k];
                SCOPED_TRACE("tile " + std::to_string(k) + ": " + t->valueLabel->text().toStdString() + " / "
                             + t->maxLabel->text().toStdString() + " / " + t->captionLabel->text().toStdString());
                for (QLabel* l : {t->valueLabel, t->maxLabel, t->captionLabel, t->compareLabel}) {
                    EXPECT_EQ(l->isVisible(), !l->isHidden());
                    if (!l->isVisible())
                        continue;
                    EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
                    EXPECT_GE(l->height(), l->sizeHint().height()) << l->text().toStdString();
                }
                const QImage drawn = t->grab().toImage();
                for (QLayout* l : t->findChildren<QLayout*>())
                    l->invalidate();
                t->layout()->activate();
                for (QWidget* w : t->findChildren<QWidget*>())
                    if (w->layout())
                        w->layout()->activate();
                EXPECT_TRUE(drawn == t->grab().toImage());
            }
        };
        SplScreenTest::refresh(p);
        laidOutAsLabels("no readings");
        feedSeconds(p, 4, 48000, 2.0, sine(0.001));
        SplScreenTest::refresh(p);
        laidOutAsLabels("first readings");
        feedSeconds(p, 4, 48000, 2.0, sine(0.9));
        SplScreenTest::refresh(p);
        laidOutAsLabels("louder");
        // A caption line that comes and goes takes its room and gives it back.
        MeterTile* quiet = p.tiles[1]; // calibrated and Slow: no caption of its own
        ASSERT_TRUE(quiet->captionLabel->isHidden());
        const int height = quiet->openPart->sizeHint().height();
        feedSeconds(p, 4, 48000, 0.5, [n = 0]() mutable { return n++ % 2 ? 1.0f : -1.0f; });
        SplScreenTest::refresh(p);
        ASSERT_FALSE(quiet->alertLabel->isHidden());
        laidOutAsLabels("overload");
        // The vertical box has no spacing: the line adds its own height, no more and no less.
        EXPECT_EQ(quiet->openPart->sizeHint().height(),
                  height + std::max(quiet->captionLabel->sizeHint().height(), quiet->alertLabel->sizeHint().height()));
        feedSeconds(p, 4, 48000, 4.0, sine(0.2));
        SplScreenTest::refresh(p);
        ASSERT_TRUE(quiet->captionLabel->isHidden());
        laidOutAsLabels("overload over");
        EXPECT_EQ(quiet->openPart->sizeHint().height(), height);
        // Folded, readings change; opened again.
        p.detailsButton->setChecked(false);
        settle();
        p.resetButton->click();
        feedSeconds(p, 4, 48000, 1.0, sine(0.00001));
        SplScreenTest::refresh(p);
        p.detailsButton->setChecked(true);
        laidOutAsLabels("given while folded");
    });
}
