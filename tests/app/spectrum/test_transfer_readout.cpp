// The transfer read-out's size, texts and painted colours, read back from grabs.
#include "app/spectrum/transfer_readout.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using zv::app::TransferReadout;

namespace {

// The expected colours. kAmber and kWarning are the closest pair, 9 apart in green and 17 in blue,
// so the tolerances of 6 and 12 still tell them apart, but the 30 used for text would not.
const QColor kTrack(0x25, 0x29, 0x35);
const QColor kGreen(0x2e, 0xd3, 0xbf);
const QColor kAmber(0xff, 0xc1, 0x5e);
const QColor kRed(0xff, 0x5c, 0x6c);
const QColor kWarning(0xff, 0xb8, 0x4d);
const QColor kRowColor(0x5a, 0xb8, 0xff);

struct Geometry {
    int headerHeight;
    int rowHeight;
};

// Works the heights out again from the widget's own font, so the checks hold whatever font the
// machine has. The factors 1.5 and 1.35 and the paddings 6 and 8 must match the widget's layout,
// because the row positions in the tests are built on them.
Geometry geometryOf(const TransferReadout& r)
{
    QFont big = r.font(), value = r.font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setWeight(QFont::Bold);
    value.setPointSizeF(value.pointSizeF() * 1.35);
    value.setWeight(QFont::Bold);
    return {QFontMetrics(big).height() + 6, QFontMetrics(value).height() + 8};
}

bool near(QColor a, QColor b, int tolerance = 12)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Pixels of the colour inside the rectangle.
int count(const QImage& image, const QRect& box, QColor color)
{
    int n = 0;
    // QRect's bottom() and right() are the last pixels inside the box, hence the <= in both loops.
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (near(image.pixelColor(x, y), color, 6))
                ++n;
    return n;
}

// The brightest pixel of the box: the colour of thin text over the dark background.
QColor brightest(const QImage& image, const QRect& box)
{
    // Antialiasing mixes thin strokes with the background, so few pixels carry the full text
    // colour. The one with the largest channel sum comes nearest to it, which works only while the
    // text is lighter than what lies behind it.
    QColor best(0, 0, 0);
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() + c.green() + c.blue() > best.red() + best.green() + best.blue())
                best = c;
        }
    return best;
}

// Counts the paint events that reach the watched widget. Returning false passes each event on, so
// the widget still paints as usual.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

TEST(TransferReadout, SizeFollowsTheNumberOfRows)
{
    TransferReadout r;
    const Geometry g = geometryOf(r);
    // Taking off the padding of 6 leaves the bare height of the large font. The rows start at h15
    // + 16 and 8 pixels stay free below the last one, which makes the 24. Without any rows the
    // hint still keeps room for one.
    const int h15 = g.headerHeight - 6;
    EXPECT_EQ(r.sizeHint(), QSize(942, h15 + g.rowHeight + 24));
    // It closes up on narrow windows: as high as its hint, far less wide.
    EXPECT_EQ(r.minimumSizeHint().height(), r.sizeHint().height());
    EXPECT_LE(r.minimumSizeHint().width(), 640);
    EXPECT_EQ(r.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    r.setRows({{}, {}, {}});
    EXPECT_EQ(r.sizeHint().height(), h15 + 3 * g.rowHeight + 24);
}

// One decimal below 100 Hz, none up to 1 kHz, two up to 10 kHz and one above. The unrounded value
// picks the format, so 99.96 gives "100.0 Hz" and 9999 gives "10.00 kHz".
TEST(TransferReadout, FrequencyTexts)
{
    const struct {
        double hz;
        const char* text;
    } cases[] = {{63.24, "63.2 Hz"}, {99.96, "100.0 Hz"}, {250, "250 Hz"}, {999.4, "999 Hz"},
                 {1000, "1.00 kHz"}, {9999, "10.00 kHz"}, {12500, "12.5 kHz"}, {20000, "20.0 kHz"}};
    for (const auto& c : cases)
        EXPECT_EQ(TransferReadout::frequencyText(c.hz), QString::fromUtf8(c.text)) << c.hz;
    // The default locale belongs to the whole process, so it is set back for the tests that
    // follow. EXPECT rather than ASSERT makes sure that line is reached.
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(TransferReadout::frequencyText(1000), QStringLiteral("1,00 kHz"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

TEST(TransferReadout, LevelBarsAreFilledAndColouredByLevel)
{
    TransferReadout r;
    r.resize(942, 300);
    // The bar runs from -60 to 0 dB: -6 fills 54/60 = 0.9 and -30 fills 0.5, while -65 lies below
    // the scale and leaves it empty. An empty bar alone does not turn the number to the warning
    // colour: -65 stays white, -95 does not.
    const struct {
        double level;
        double filled; // fraction of the 66 px bar
        QColor fill;
        QColor number;
    } cases[] = {
        {-6, 0.9, kAmber, Qt::white}, {-2, 0.9667, kRed, Qt::white}, {-30, 0.5, kGreen, Qt::white},
        {-65, 0, kGreen, Qt::white},  {-95, 0, kGreen, kWarning},    {-200, 0, kGreen, kWarning},
    };
    QList<TransferReadout::Row> rows;
    for (const auto& c : cases) {
        TransferReadout::Row row;
        row.name = QStringLiteral("Mic");
        row.color = kRowColor;
        row.micLevelDb = c.level;
        rows.append(row); // the reference column keeps its -200 default
    }
    r.setRows(rows);
    // The hint depends on the number of rows, so the size is taken after setRows.
    r.resize(r.sizeHint());
    const QImage image = r.grab().toImage();
    if (qEnvironmentVariableIsSet("ZV_SAVE"))
        image.save(QStringLiteral("/tmp/readout.png"));
    const Geometry g = geometryOf(r);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const auto& c = cases[i];
        const int y = g.headerHeight + 10 + i * g.rowHeight;
        const int mid = y + g.rowHeight / 2;
        // At -6 dB the fill ends at 158 + 59 = 217, so pixel 213 must be filled and 219 must be
        // track. At -2 dB the second probe would land on 223, the last pixel of the bar, so it is
        // left out.
        if (c.filled > 0) {
            EXPECT_TRUE(near(image.pixelColor(158 + static_cast<int>(66 * c.filled) - 4, mid), c.fill)) << c.level;
            if (c.filled < 0.95)
                EXPECT_TRUE(near(image.pixelColor(158 + static_cast<int>(66 * c.filled) + 2, mid), kTrack)) << c.level;
        } else {
            EXPECT_TRUE(near(image.pixelColor(158 + 8, mid), kTrack)) << c.level;
        }
        // The number right of the bar, in white or in the warning colour.
        const QRect number(158 + 68, y, 42, g.rowHeight);
        // The wide tolerance allows for antialiased text. White and the warning colour differ by
        // 71 in green, so they cannot be confused.
        EXPECT_TRUE(near(brightest(image, number), c.number, 30)) << c.level;
        // The reference column's default shows the dash in the warning colour.
        EXPECT_TRUE(near(brightest(image, QRect(282 + 68, y, 42, g.rowHeight)), kWarning, 30)) << c.level;
        EXPECT_GT(count(image, QRect(14, y, 10, g.rowHeight), kRowColor), 20) << "dot " << c.level;
    }
}

TEST(TransferReadout, ValuesAtThePointedFrequencyTurnWhiteWhenUnreliable)
{
    TransferReadout r;
    // The limit is 0.5 and belongs to the reliable side: 0.42 turns magnitude and phase white and
    // the coherence to the warning colour, while exactly 0.5 keeps the row's colour.
    const struct {
        double coherence;
        QColor values;    // magnitude and phase
        QColor coherenceText;
    } cases[] = {{0.42, Qt::white, kWarning}, {0.5, kRowColor, Qt::white}, {0.99, kRowColor, Qt::white}};
    QList<TransferReadout::Row> rows;
    for (const auto& c : cases) {
        TransferReadout::Row row;
        row.name = QStringLiteral("Mic");
        row.color = kRowColor;
        row.micLevelDb = -20;
        row.referenceLevelDb = -20;
        row.magnitudeDb = -3.25;
        row.phaseDeg = -179.5;
        row.coherence = c.coherence;
        rows.append(row);
    }
    r.setRows(rows);
    r.resize(r.sizeHint());
    const Geometry g = geometryOf(r);
    // Grabbed before any frequency is set, with the row values already there, to show that the
    // values wait for a frequency.
    const QImage hint = r.grab().toImage();
    // Without a frequency the value columns stay empty.
    EXPECT_EQ(count(hint, QRect(570, g.headerHeight + 10, 358, 3 * g.rowHeight), kRowColor), 0);

    r.setFrequency(1000);
    const QImage image = r.grab().toImage();
    EXPECT_GT(count(image, QRect(570, 6, 358, g.headerHeight), kGreen), 20); // the frequency
    for (int i = 0; i < 3; ++i) {
        const auto& c = cases[i];
        const int y = g.headerHeight + 10 + i * g.rowHeight;
        // The three value columns are 110 pixels wide and start 124 apart; the last ends at 928,
        // 14 short of the full width of 942.
        const QRect magnitude(570, y, 110, g.rowHeight), phase(694, y, 110, g.rowHeight), coh(818, y, 110, g.rowHeight);
        EXPECT_GT(count(image, magnitude, c.values), 20) << c.coherence;
        EXPECT_GT(count(image, phase, c.values), 20) << c.coherence;
        EXPECT_GT(count(image, coh, c.coherenceText), 20) << c.coherence;
        if (c.values == Qt::white)
            EXPECT_EQ(count(image, magnitude, kRowColor), 0);
    }
}

// At 640 pixels the fixed column positions of the full width no longer apply, so the checks look
// at halves of the widget and at distances from its right edge.
TEST(TransferReadout, AtItsNarrowestEveryColumnIsStillInside)
{
    TransferReadout r;
    TransferReadout::Row row;
    row.name = QStringLiteral("Mic");
    row.color = kRowColor;
    row.micLevelDb = -6;
    row.referenceLevelDb = -6;
    row.delayText = QStringLiteral("12.34 ms");
    row.magnitudeDb = -3.25;
    row.phaseDeg = -179.5;
    row.coherence = 0.42; // the coherence in the warning colour, the last column
    r.setRows({row});
    r.setFrequency(1000);
    r.resize(640, r.sizeHint().height()); // as narrow as it lets the screen make it
    const QImage image = r.grab().toImage();
    const Geometry g = geometryOf(r);
    const int y = g.headerHeight + 10;
    const int w = r.width();
    // Both bars (amber at -6 dBFS) lie in the left half, the values in the right one.
    EXPECT_GT(count(image, QRect(0, y, w / 2, g.rowHeight), kAmber), 40);
    // Magnitude and phase, white beside the unreliable coherence.
    EXPECT_GT(count(image, QRect(w / 2, y, w / 2, g.rowHeight), Qt::white), 20);
    // The coherence is drawn whole, not cut at the right edge.
    EXPECT_GT(count(image, QRect(w - 120, y, 112, g.rowHeight), kWarning), 20);
    // Text cut at the edge would leave coloured pixels in the last three columns.
    EXPECT_EQ(count(image, QRect(w - 3, y, 3, g.rowHeight), kWarning), 0);
    EXPECT_GT(count(image, QRect(w / 2, 6, w / 2, g.headerHeight), kGreen), 20); // the frequency
}

// NaN means no frequency. It never equals itself, so a plain comparison would repaint on each
// repeated NaN; the first and last steps guard against that. The first also shows that a new
// widget starts without a frequency.
TEST(TransferReadout, SetFrequencyRepaintsOnlyOnAChange)
{
    TransferReadout r;
    r.resize(r.sizeHint());
    r.show();
    PaintCounter counter;
    r.installEventFilter(&counter);
    // Delivers the paints that show() causes before the counting starts.
    QApplication::processEvents();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double hz;
        bool repaint;
    } steps[] = {{nan, false}, {500, true}, {500, false}, {nan, true}, {nan, false}};
    for (const auto& s : steps) {
        counter.paints = 0;
        r.setFrequency(s.hz);
        // A repaint request is only queued by the widget, so the paint arrives while the events
        // are processed.
        QApplication::processEvents();
        EXPECT_EQ(counter.paints > 0, s.repaint) << s.hz;
    }
    counter.paints = 0;
    r.setRows({});
    QApplication::processEvents();
    EXPECT_GT(counter.paints, 0); // rows always repaint
}
