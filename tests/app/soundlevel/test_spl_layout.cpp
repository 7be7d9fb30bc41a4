// The sound level screen's layout offscreen: first-start defaults, stored
// options and their fallbacks, the tile grid as the width changes, the
// splitter fitted to the tiles, the graph choice and a language switch.
#include "app/graphs/graph_window.h"
#include "app/graphs/spectrum_view.h"
#include "app/snapshots/snapshot.h"
#include "spl_screen_support.h"

#include <QAccessible>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTest>
#include <QTranslator>

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include <random>

using namespace zv::app;
using namespace zv::test;

namespace {

// The last field of an entry is the tile size: 0 gives a tile one column wide, and the 1 that some
// tests put into `list[2]` gives a large one. The entries are all equal, and each still gets a
// tile of its own, so `meterList(9)` means nine tiles.
QStringList meterList(int small)
{
    QStringList list;
    for (int k = 0; k < small; ++k)
        list.append(QStringLiteral("0,0,1,0,%1").arg(0));
    return list;
}

// Grid cell (row, column, column span) of tile k.
std::tuple<int, int, int> cell(SplPanel& p, int k)
{
    // The row span is read only because `getItemPosition()` fills all four; the tests compare the
    // other three.
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    p.tilesGrid->getItemPosition(p.tilesGrid->indexOf(p.tiles[k]), &row, &column, &rowSpan, &columnSpan);
    return {row, column, columnSpan};
}

// Handling one event can post the next, as a resize leads to a layout request and that to new tile
// sizes. Several rounds let such a chain run out before a test reads geometry.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

} // namespace

TEST(SplLayout, FirstStartDefaults)
{
    // Has to come before the panel is built: the panel has its stored options as soon as it is
    // constructed, so values left by another test would pass for defaults.
    clearSplSettings();
    SplPanel p;
    EXPECT_TRUE(p.levelGraphButton->isChecked());
    EXPECT_EQ(p.graphWeightingCombo->currentData().toInt(), 1);
    EXPECT_EQ(p.graphSpanCombo->currentData().toInt(), 300);
    EXPECT_EQ(p.trendSpanCombo->currentData().toInt(), 3600);
    EXPECT_EQ(p.bandsCombo->currentData().toInt(), 3);
    EXPECT_EQ(p.logIntervalCombo->currentData().toInt(), 1);
    EXPECT_FALSE(p.detailsButton->isChecked());
    EXPECT_EQ(p.historyView->span, 300);
    EXPECT_EQ(p.trendView->span, 3600);
    // `isHidden()` rather than `isVisible()`: this panel is never shown, so `isVisible()` would be
    // false for every child, chosen graph or not.
    EXPECT_TRUE(p.bandView->isHidden());
    EXPECT_TRUE(p.bandsRow->isHidden());
    EXPECT_FALSE(p.graphSpanRow->isHidden());
    // The closing save writes the options that were shown.
    QSettings s;
    EXPECT_EQ(s.value("spl/graph").toInt(), 0);
    EXPECT_EQ(s.value("spl/bands").toInt(), 3);
    EXPECT_EQ(p.graphs().size(), 2);
    EXPECT_EQ(p.graphs()[0].id, QStringLiteral("spl.meters"));
    EXPECT_EQ(p.graphs()[1].window, p.graphsWindow);
}

TEST(SplLayout, StoredOptionsComeBackAndUnknownOnesFallBack)
{
    // The want fields are what the combos must show. In the last case span 42 and bands 2 are not
    // on offer and become 60 and 1, the first items, not the first-start defaults 300 and 3. Graph
    // 7 counts as the level graph.
    struct Case {
        const char* what;
        int graph, weighting, span, trend, bands;
        bool bandGraph;
        int wantWeighting, wantSpan, wantTrend, wantBands;
    } cases[] = {
        {"stored", 1, 0, 3600, 86400, 1, true, 0, 3600, 86400, 1},
        {"stored C", 0, 2, 60, 14400, 3, false, 2, 60, 14400, 3},
        {"unknown values take the first item", 7, 5, 42, 5, 2, false, 1, 60, 3600, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearSplSettings();
        {
            QSettings s;
            s.setValue("spl/graph", c.graph);
            s.setValue("spl/graphWeighting", c.weighting);
            s.setValue("spl/graphSpan", c.span);
            s.setValue("spl/trendSpan", c.trend);
            s.setValue("spl/bands", c.bands);
            // Bytes that `QSplitter` did not save. They must not keep the other options from being
            // read.
            s.setValue("spl/splitter2", QByteArray("not a splitter state"));
        }
        SplPanel p;
        EXPECT_EQ(p.bandGraphButton->isChecked(), c.bandGraph);
        EXPECT_EQ(p.graphWeightingCombo->currentData().toInt(), c.wantWeighting);
        EXPECT_EQ(p.graphSpanCombo->currentData().toInt(), c.wantSpan);
        EXPECT_EQ(p.trendSpanCombo->currentData().toInt(), c.wantTrend);
        EXPECT_EQ(p.bandsCombo->currentData().toInt(), c.wantBands);
        // Read while the panel is still alive, so the correction of an unknown value is already
        // stored by now: bands 2 has become 1 without the user touching the combo.
        QSettings s;
        EXPECT_EQ(s.value("spl/bands").toInt(), c.wantBands) << "written back as shown";
        EXPECT_EQ(s.value("spl/graphSpan").toInt(), c.wantSpan);
    }
}

TEST(SplLayout, BandGraphChoiceShowsItsRowsAndIsStored)
{
    clearSplSettings();
    {
        SplPanel p;
        // `click()` acts as a user would and emits `clicked()`, which `setChecked()` does not.
        p.bandGraphButton->click();
        EXPECT_TRUE(p.graphSpanRow->isHidden());
        EXPECT_TRUE(p.trendSpanRow->isHidden());
        EXPECT_TRUE(p.historyView->isHidden());
        EXPECT_TRUE(p.trendView->isHidden());
        EXPECT_TRUE(p.trendStatsRow->isHidden());
        EXPECT_FALSE(p.bandsRow->isHidden());
        EXPECT_FALSE(p.bandView->isHidden());
        EXPECT_FALSE(p.graphWeightingRow->isHidden());
        EXPECT_EQ(QSettings().value("spl/graph").toInt(), 1);
        // The span is changed while its row is hidden behind the band graph. It must still be
        // stored, and the next panel must hand it to the history view although that view is not
        // the chosen one.
        choose(p.graphSpanCombo, 900);
    }
    // Built after the first panel is gone, so the settings are the only way the choice can reach
    // it.
    SplPanel again;
    EXPECT_TRUE(again.bandGraphButton->isChecked());
    EXPECT_EQ(again.graphSpanCombo->currentData().toInt(), 900);
    EXPECT_EQ(again.historyView->span, 900);
}

TEST(SplLayout, ColumnsFollowTheWidth)
{
    clearSplSettings();
    // Tiles: small, small, large, then six small.
    QStringList list = meterList(9);
    list[2] = QStringLiteral("0,0,1,0,1");
    QSettings().setValue("spl/meters", list);
    SplPanel p;
    p.setChannels({micInput(0, QStringLiteral("FOH"))}, 48000, 1);
    p.resize(2600, 700);
    p.show();
    settle();
    ASSERT_EQ(p.tiles.size(), 9);
    const int wide = p.tileColumns;
    // The large tile takes two cells, so nine tiles fill ten. With nine columns or more, the first
    // eight tiles surely share row 0.
    ASSERT_GE(wide, 9);
    EXPECT_EQ(wide, SplScreenTest::columnCount(p));
    EXPECT_EQ(p.tilesGrid->columnStretch(7), 1);
    EXPECT_EQ(p.tilesGrid->columnStretch(8), 0) << "only the first eight columns stretch";
    // Two small tiles fill columns 0 and 1, so the large one starts at column 2 and spans two.
    EXPECT_EQ(cell(p, 2), std::make_tuple(0, 2, 2));
    EXPECT_EQ(p.tiles[2]->minimumWidth(), 440);
    EXPECT_EQ(p.tiles[0]->minimumWidth(), 210);

    // Three columns: the large tile does not fit beside the second, so it starts a row.
    const int cellWidth = p.tilesArea->viewport()->width() / std::max(1, wide);
    // The panel's width less the viewport's is what the frame around the tiles takes; the wanted
    // viewport width is added to it. With a viewport of 2500 and 10 columns a cell is 250 and the
    // target 875: room for three columns, and half a cell short of a fourth.
    p.resize(p.width() - p.tilesArea->viewport()->width() + 3 * cellWidth + cellWidth / 2, 700);
    settle();
    // The cells below hold for exactly three columns, so any other count ends the test here.
    ASSERT_EQ(p.tileColumns, 3);
    EXPECT_EQ(cell(p, 1), std::make_tuple(0, 1, 1));
    // Tiles 0 and 1 leave one free cell in row 0 and the large tile needs two. It moves to row 1,
    // and tile 3 takes the cell left beside it.
    EXPECT_EQ(cell(p, 2), std::make_tuple(1, 0, 2));
    EXPECT_EQ(cell(p, 3), std::make_tuple(1, 2, 1));

    // One column: the large tile takes a single column.
    p.resize(300, 700);
    settle();
    ASSERT_EQ(p.tileColumns, 1);
    EXPECT_EQ(cell(p, 2), std::make_tuple(2, 0, 1));
    // The minimum width shrinks with the span. If it stayed at 440, the tile would force the
    // single column wider than the other tiles need.
    EXPECT_EQ(p.tiles[2]->minimumWidth(), 210);
}

TEST(SplLayout, TilesMakeRoomWhenTheirReadingsGrow)
{
    // The grid is laid out while the tiles read "—"; a real reading and its
    // maximum make each compact line longer, and no tile may cut it.
    clearSplSettings();
    QSettings().setValue("spl/meters", meterList(4));
    SplPanel p;
    p.setChannels({micInput(0, QStringLiteral("FOH"))}, 48000, 1);
    p.resize(2600, 700);
    p.show();
    settle();
    ASSERT_EQ(p.tiles.size(), 4);
    // Measured while the tiles have no reading, so this is the narrow cell. The width set next
    // holds four of them with two pixels to spare, and any growth of the lines costs a column.
    const int emptyCell = std::max(240, p.tiles[0]->minimumSizeHint().width() + 10);
    p.resize(p.width() - p.tilesArea->viewport()->width() + 4 * emptyCell + 2, 700);
    settle();
    // Without four columns at the start, the later check for fewer than four would prove nothing.
    ASSERT_EQ(p.tileColumns, 4);

    // A fixed seed gives the same noise on each run, so the length of the readings does not vary
    // between runs.
    std::mt19937 rng(5);
    std::normal_distribution<float> noise(0.0f, 0.1f);
    feedSeconds(p, 1, 48000, 1.0, [&] { return noise(rng); });
    SplScreenTest::refresh(p);
    settle();
    // Fewer columns are only half of the proof. The loop below checks the purpose: each line got
    // at least the width its new text asks for.
    EXPECT_LT(p.tileColumns, 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_GE(p.tiles[k]->compactLabel->width(), p.tiles[k]->compactLabel->sizeHint().width())
            << "tile " << k << ": " << p.tiles[k]->compactLabel->text().toStdString();
}

// Counts the layout requests that reach one widget.
struct LayoutRequests : QObject {
    // One filter may sit on several widgets, and their requests then add up here. The tests want
    // zero in total, so they need not know which widget asked.
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::LayoutRequest)
            ++count;
        // False passes the event on, so the watched widget still does its layout and the counting
        // changes nothing in what is measured.
        return false;
    }
};

TEST(SplLayout, FoldedLineDrawsWhatARichTextLabelDraws)
{
    // Every form the folded line takes: a live reading, dBFS with an overload,
    // an elided long name, a Japanese name, each kind of snapshot comparison,
    // a meter of an input not measured now; in a cell that holds it and in one
    // that cuts it. A rich-text label in the same tile, given the same text, is
    // what it must look like, pixel for pixel, and how big it must be.
    clearSplSettings();
    // The first field is the input's number, counted from 0. Input 5 is not among the three given
    // below, which makes the fourth tile the one without a measured input. Only the first tile is
    // large.
    QSettings().setValue("spl/meters", QStringList{QStringLiteral("0,0,1,0,1"), QStringLiteral("1,3,1,0,0"),
                                                   QStringLiteral("2,4,2,0,0"), QStringLiteral("5,1,0,0,0")});
    SplPanel p;
    // The angle brackets in the first name are markup characters inside a rich-text line, so they
    // test that a name is drawn as text and not taken for a tag.
    p.setChannels({micInput(0, QStringLiteral("FOH <main>"), 120.0), micInput(1, QStringLiteral("ステージ 中央")),
                   micInput(2, QStringLiteral("A very long input name that goes on and on and on and on and on"), 118.0)},
                  48000, 3);
    p.resize(1600, 700);
    p.show();
    settle();
    ASSERT_EQ(p.tiles.size(), 4);
    ASSERT_FALSE(p.detailsButton->isChecked());

    // An `ASSERT` in here leaves only the lambda, not the test; the calls that follow still run.
    auto sameAsLabel = [&](const char* what) {
        for (int k = 0; k < int(p.tiles.size()); ++k) {
            MeterTile* t = p.tiles[k];
            SCOPED_TRACE(std::string(what) + ", tile " + std::to_string(k) + ": " + t->compactLabel->text().toStdString());
            ASSERT_FALSE(t->compactLabel->isHidden());
            // A child of the tile, so it inherits the same font and palette as the line it is
            // compared with. It lives for one pass of the loop and leaves the tile when it is
            // destroyed.
            QLabel label(t);
            label.setTextFormat(Qt::RichText);
            // These margins must equal those the folded line keeps around its text. Otherwise both
            // the size hints and the pixels differ.
            label.setContentsMargins(12, 6, 12, 6);
            label.setText(t->compactLabel->text());
            EXPECT_EQ(t->compactLabel->sizeHint(), label.sizeHint());
            EXPECT_EQ(t->compactLabel->minimumSizeHint(), label.minimumSizeHint());
            // What a screen reader reads.
            QAccessibleInterface* line = QAccessible::queryAccessibleInterface(t->compactLabel);
            QAccessibleInterface* wantedLine = QAccessible::queryAccessibleInterface(&label);
            ASSERT_TRUE(line && wantedLine);
            EXPECT_EQ(line->role(), wantedLine->role());
            EXPECT_EQ(line->text(QAccessible::Name), wantedLine->text(QAccessible::Name));
            // The first width leaves 30 pixels free after the text, which also shows where the
            // line is aligned. The second, 140, is the one that cuts it.
            for (int width : {t->compactLabel->sizeHint().width() + 30, 140}) {
                const QSize size(width, t->compactLabel->sizeHint().height());
                // Sized by hand and not through the grid. There is no `settle()` before the grab,
                // which could let the layout put its own size back.
                t->compactLabel->resize(size);
                label.resize(size);
                // `QImage` compares the format as well as the pixels, so both pictures are brought
                // to the same one first.
                const QImage drawn = t->compactLabel->grab().toImage().convertToFormat(QImage::Format_ARGB32);
                const QImage wanted = label.grab().toImage().convertToFormat(QImage::Format_ARGB32);
                EXPECT_TRUE(drawn == wanted) << "at width " << width;
            }
        }
    };

    // 48 calls make one period: at n = 12 the angle is a quarter turn and the value the full 0.1.
    // The lambda is `mutable` because it counts in its own `n`, which starts at 0 for each feed.
    feedSeconds(p, 3, 48000, 1.0, [n = 0]() mutable { return float(0.1 * std::sin(2 * std::numbers::pi * 1000.0 * n++ / 48000.0)); });
    SplScreenTest::refresh(p);
    ASSERT_TRUE(p.tiles[0]->compactLabel->text().contains(QStringLiteral("dB SPL")));
    sameAsLabel("live");
    // Other digits in the same places: the line is laid out again when drawn.
    const QString live = p.tiles[0]->compactLabel->text();
    // From 0.1 to 0.12 the level rises by 20·log10(1.2), about 1.6 dB: enough for other digits,
    // too little for a longer number.
    feedSeconds(p, 3, 48000, 1.0, [n = 0]() mutable { return float(0.12 * std::sin(2 * std::numbers::pi * 1000.0 * n++ / 48000.0)); });
    SplScreenTest::refresh(p);
    ASSERT_NE(p.tiles[0]->compactLabel->text(), live);
    // Equal length is the case wanted here: a line that laid itself out anew only when its length
    // changed would still draw the old digits.
    ASSERT_EQ(p.tiles[0]->compactLabel->text().size(), live.size()) << live.toStdString() << "\n" << p.tiles[0]->compactLabel->text().toStdString();
    sameAsLabel("live, new digits");
    // Samples that jump between +1 and -1 sit at full scale, which brings up the overload mark.
    feedSeconds(p, 3, 48000, 0.5, [n = 0]() mutable { return n++ % 2 ? 1.0f : -1.0f; });
    SplScreenTest::refresh(p);
    ASSERT_TRUE(p.tiles[1]->compactLabel->text().contains(QStringLiteral("Overload")));
    sameAsLabel("overload");

    // Only two of the inputs have a value in the snapshot. The other two tiles have nothing to
    // compare with and are checked in that state too.
    Snapshot snap;
    snap.name = QStringLiteral("Before");
    // The part before the bar is the input's name as given, brackets included and not escaped for
    // rich text.
    snap.spl.append({QStringLiteral("FOH <main>|AF"), QString(), 90.0, QStringLiteral("dB SPL")});
    snap.spl.append({QStringLiteral("ステージ 中央|Aeq"), QString(), -12.5, QStringLiteral("dBFS")});
    for (auto [mode, showB, what] : {std::tuple{CompareMode::Overlay, false, "overlay"}, std::tuple{CompareMode::Difference, false, "difference"},
                                     std::tuple{CompareMode::AB, true, "snapshot shown"}}) {
        p.setSnapshotCompare(&snap, mode, showB);
        sameAsLabel(what);
    }
    // Ends the comparison before the inputs change. `snap` is declared after the panel and so is
    // destroyed first; the panel must not be left with it.
    p.setSnapshotCompare(nullptr, CompareMode::Overlay, false);
    // Only input 1 remains, so the tiles of inputs 0 and 2 join that of input 5. The last argument
    // is 2 although the list has one entry: it must reach past the highest input number.
    p.setChannels({micInput(1, QStringLiteral("ステージ 中央"))}, 48000, 2);
    settle();
    sameAsLabel("inputs gone");
}

TEST(SplLayout, NewReadingsOfFoldedTilesAskForNoLayout)
{
    // New values of the same length change no tile's size: the tiles repaint
    // and the grid of all tiles is not laid out again at each refresh.
    clearSplSettings();
    // Three tiles for each of the eight inputs: k = 1, 9 and 17 all belong to input 1. As 8 is
    // even, the second field is 3 for each odd input and 0 for each even one.
    QStringList meters;
    for (int k = 0; k < 24; ++k)
        meters.append(QStringLiteral("%1,%2,1,0,0").arg(k % 8).arg(k % 2 ? 3 : 0));
    QSettings().setValue("spl/meters", meters);
    SplPanel p;
    QList<ChannelInfo> inputs;
    for (int k = 0; k < 8; ++k)
        inputs.append(micInput(k, QStringLiteral("Mic %1").arg(k + 1), k % 2 ? 110.0 : std::nan("")));
    p.setChannels(inputs, 48000, 8);
    p.resize(1600, 800);
    p.show();
    // Each call returns a new closure with its own `n`, so every feed starts at phase zero and two
    // feeds differ in amplitude only.
    auto sine = [](double amplitude) {
        return [amplitude, n = 0]() mutable { return float(amplitude * std::sin(2 * std::numbers::pi * 1000.0 * n++ / 48000.0)); };
    };
    feedSeconds(p, 8, 48000, 2.0, sine(0.2));
    SplScreenTest::refresh(p);
    settle();
    ASSERT_FALSE(p.detailsButton->isChecked());
    const QString before = p.tiles[0]->compactLabel->text();

    // Installed after the first readings have been laid out, since going from "—" to a number does
    // ask for a layout.
    LayoutRequests requests;
    // A child whose size hint changes makes Qt post the request to the widget that holds the
    // layout. So the grid's widget is watched for the tiles, and each tile for its own line.
    p.tilesWidget->installEventFilter(&requests);
    for (MeterTile* t : p.tiles)
        t->installEventFilter(&requests);
    feedSeconds(p, 8, 48000, 2.0, sine(0.12));
    SplScreenTest::refresh(p);
    settle();
    // Both conditions give the zero below its meaning: with the same text nothing would have been
    // tested, and with a longer one a request would be right.
    ASSERT_NE(p.tiles[0]->compactLabel->text(), before) << "the readings changed";
    ASSERT_EQ(p.tiles[0]->compactLabel->text().size(), before.size());
    EXPECT_EQ(requests.count, 0);
}

// The statistics line of the long trend for a few texts, each drawn at widths
// that keep its lines whole, wrap its longest line, and wrap most of them.
TEST(SplLayout, StatisticsLineDrawsWhatAWrappingRichTextLabelDraws)
{
    clearSplSettings();
    SplPanel p;
    p.resize(1600, 800);
    p.show();
    p.setChannels({micInput(0, QStringLiteral("FOH <main>"), 110.0), micInput(1, QStringLiteral("ステージ 中央"), 111.0),
                   micInput(2, QStringLiteral("A very long input name that goes on and on and on and on"), 112.0)},
                  48000, 3);
    settle();

    // Compares the line with a wrapping label, which unlike the folded tile line has a height that
    // depends on its width.
    auto sameAsLabel = [&](const char* what) {
        SCOPED_TRACE(std::string(what) + ": " + p.trendStatsLabel->text().toStdString());
        QLabel label(p.trendStatsRow);
        label.setTextFormat(Qt::RichText);
        label.setWordWrap(true);
        QFont font = p.trendStatsRow->font();
        // The line is drawn 1.12 times as large as its row's font, so 10 pt becomes 11.2 pt. The
        // label needs the same size, or no height and no pixel would match.
        font.setPointSizeF(font.pointSizeF() * 1.12);
        label.setFont(font);
        label.setText(p.trendStatsLabel->text());
        // Seen as a plain `QWidget`, the way a layout sees it: these are the virtual functions
        // from which the layout takes the line's size.
        QWidget* line = p.trendStatsLabel;
        EXPECT_EQ(line->sizeHint(), label.sizeHint());
        EXPECT_EQ(line->minimumSizeHint(), label.minimumSizeHint());
        EXPECT_TRUE(line->hasHeightForWidth());
        EXPECT_EQ(line->sizePolicy(), label.sizePolicy());
        for (int width : {2400, 560, 230}) {
            EXPECT_EQ(line->heightForWidth(width), label.heightForWidth(width)) << "at width " << width;
            // Once at exactly the needed height and once 24 pixels taller. The spare height shows
            // whether the text is placed vertically as a label places it.
            for (int extra : {0, 24}) {
                const QSize size(width, label.heightForWidth(width) + extra);
                line->resize(size);
                label.resize(size);
                const QImage drawn = line->grab().toImage().convertToFormat(QImage::Format_ARGB32);
                const QImage wanted = label.grab().toImage().convertToFormat(QImage::Format_ARGB32);
                EXPECT_TRUE(drawn == wanted) << "at " << width << " x " << size.height();
            }
        }
        // The longest line wraps at the middle width, and only there and below.
        EXPECT_LT(label.heightForWidth(2400), label.heightForWidth(560));
    };

    auto sine = [](double amplitude) {
        return [amplitude, n = 0]() mutable { return float(amplitude * std::sin(2 * std::numbers::pi * 1000.0 * n++ / 48000.0)); };
    };
    // Before any reading the line holds a notice in place of statistics; the feed below must
    // replace it.
    ASSERT_TRUE(p.trendStatsLabel->text().contains(QStringLiteral("appear after")));
    feedSeconds(p, 3, 48000, 6.0, sine(0.1));
    p.updateGraphs(true);
    // One entry for each input, so the compared text holds all three names, the one with brackets
    // and the Japanese one included.
    ASSERT_EQ(p.trendStats.size(), 3);
    sameAsLabel("statistics");
    // Other digits in the same places: laid out again when drawn.
    const QString before = p.trendStatsLabel->text();
    feedSeconds(p, 3, 48000, 6.0, sine(0.12));
    p.updateGraphs(true);
    ASSERT_NE(p.trendStatsLabel->text(), before);
    ASSERT_EQ(p.trendStatsLabel->text().size(), before.size());
    sameAsLabel("new digits");
    // Fewer inputs make a shorter text, so the line has to drop the layout of the longer one.
    p.setChannels({micInput(1, QStringLiteral("ステージ 中央"), 111.0)}, 48000, 2);
    feedSeconds(p, 2, 48000, 2.0, sine(0.3));
    p.updateGraphs(true);
    sameAsLabel("one input");
}

TEST(SplLayout, NewStatisticsOfTheSameLengthAskForNoLayout)
{
    // Values of the same length change not the line's height: it repaints and
    // the screen is not laid out again once a second.
    clearSplSettings();
    SplPanel p;
    // The numbers run from 10 to 25, two digits each, so all names are equally long. Sixteen of
    // them make a text that fills several lines.
    QList<ChannelInfo> inputs;
    for (int k = 0; k < 16; ++k)
        inputs.append(micInput(k, QStringLiteral("Microphone %1 on the stage").arg(k + 10), 110.0));
    p.setChannels(inputs, 48000, 16);
    p.resize(1400, 900);
    p.show();
    auto sine = [](double amplitude) {
        return [amplitude, n = 0]() mutable { return float(amplitude * std::sin(2 * std::numbers::pi * 1000.0 * n++ / 48000.0)); };
    };
    feedSeconds(p, 16, 48000, 12.0, sine(0.2));
    p.updateGraphs(true);
    settle();
    const QString before = p.trendStatsLabel->text();
    // The line tells the measured time. The two feeds below bring it to 24 and 36 seconds, which
    // take as many characters as 12, so the length can stay equal.
    ASSERT_TRUE(before.contains(QStringLiteral("0:00:12"))) << before.toStdString();
    ASSERT_EQ(p.trendStats.size(), 16);

    LayoutRequests requests;
    // The line's way up to the splitter (the running time above the splitter
    // is a line of its own).
    for (QWidget* w : {p.trendStatsRow, p.graphsArea, static_cast<QWidget*>(p.splitter)})
        w->installEventFilter(&requests);
    // Two rounds, each compared with the first text, so a request that came only with a later
    // update would be counted as well.
    for (double amplitude : {0.12, 0.15}) {
        feedSeconds(p, 16, 48000, 12.0, sine(amplitude));
        p.updateGraphs(true);
        settle();
        ASSERT_NE(p.trendStatsLabel->text(), before) << "the statistics changed";
        ASSERT_EQ(p.trendStatsLabel->text().size(), before.size()) << p.trendStatsLabel->text().toStdString();
    }
    EXPECT_EQ(requests.count, 0);
    // A longer line that wraps anew still asks for its new height.
    p.setChannels({micInput(0, QStringLiteral("A very long input name that goes on and on and on and on and on and on and on "
                                              "and on and on and on and on and on and on and on and on and on and on"))},
                  48000, 1);
    // The filters are still in place and the count stood at 0, so whatever it shows now came from
    // the new input and its long line.
    feedSeconds(p, 1, 48000, 2.0, sine(0.2));
    p.updateGraphs(true);
    settle();
    EXPECT_GT(requests.count, 0);
    // The request must also have had its effect: the line really got the height its text needs at
    // this width.
    EXPECT_EQ(p.trendStatsLabel->height(), p.trendStatsLabel->heightForWidth(p.trendStatsLabel->width()));
}

TEST(SplLayout, SplitterFitsTheFoldedTilesAndKeepsAStoredStateWhenOpen)
{
    clearSplSettings();
    QSettings().setValue("spl/meters", meterList(3));
    // Kept outside the block so that it outlives the panel that saved it.
    QByteArray stored;
    {
        SplPanel p;
        p.setChannels({micInput(0, QStringLiteral("FOH"))}, 48000, 1);
        p.resize(1200, 800);
        p.show();
        settle();
        const QList<int> sizes = p.splitter->sizes();
        const int total = sizes[0] + sizes[1];
        // The lower edge of the lowest tile; the upper pane must reach at least that far down for
        // the folded tiles to be seen without scrolling.
        int bottom = 0;
        for (MeterTile* t : p.tiles)
            bottom = std::max(bottom, t->geometry().bottom());
        EXPECT_GE(sizes[0], bottom) << "the folded tiles are all in view";
        EXPECT_LE(sizes[0], total / 2);
        EXPECT_LT(sizes[0], 190);
        // Opened: two fifths.
        p.detailsButton->click();
        settle();
        // With a total of 700 the upper pane should get 280. Two pixels are allowed for rounding.
        EXPECT_NEAR(p.splitter->sizes()[0], total * 2 / 5, 2);
        EXPECT_TRUE(QSettings().value("spl/tilesOpen").toBool());
        // `setSizes()` does not emit `splitterMoved()` as a drag does, so the save is called by
        // hand.
        p.splitter->setSizes({420, total - 420});
        p.saveSplitter();
        stored = QSettings().value("spl/splitter2").toByteArray();
    }
    ASSERT_FALSE(stored.isEmpty());
    {
        // Open with a stored state: the stored sizes stay.
        SplPanel p;
        p.setChannels({micInput(0, QStringLiteral("FOH"))}, 48000, 1);
        p.resize(1200, 800);
        p.show();
        settle();
        // Restored (Qt spreads a change of the total over both sides), not fitted to two fifths.
        const QList<int> sizes = p.splitter->sizes();
        // The stored 420 must stay well clear of the two fifths an open panel is otherwise given.
        // With a total of 740 those are 296 and the limit is 326, so a fitted splitter fails and a
        // restored one passes.
        EXPECT_GT(sizes[0], (sizes[0] + sizes[1]) * 2 / 5 + 30);
    }
    // Written while no panel exists, so no panel can save its own open state over it. The stored
    // splitter state stays in the settings for the panel below.
    QSettings().setValue("spl/tilesOpen", false);
    {
        // Folded: fitted to the tiles even with a stored state.
        SplPanel p;
        p.setChannels({micInput(0, QStringLiteral("FOH"))}, 48000, 1);
        p.resize(1200, 800);
        p.show();
        settle();
        EXPECT_LT(p.splitter->sizes()[0], 190);
    }
}

TEST(SplLayout, LanguageSwitchRewritesTextsAndKeepsChoices)
{
    clearSplSettings();
    SplPanel p;
    // Neither choice is a first-start default, so a combo that fell back to its default during the
    // switch would be noticed.
    choose(p.trendSpanCombo, 43200);
    choose(p.graphWeightingCombo, 2);
    const QString english = p.trendSpanCombo->currentText();
    const QString emptyEnglish = p.historyView->emptyText;
    QTranslator ja;
    ASSERT_TRUE(ja.load(QStringLiteral(":/i18n/orvane_ja.qm")));
    // Installing a translator sends language change events. The panel rewrites its texts while
    // `settle()` runs them, so nothing may be read before that.
    QCoreApplication::installTranslator(&ja);
    settle();
    // The Japanese texts are copied now and compared after the translator is gone, when the
    // widgets read English again.
    const QString japanese = p.levelGraphButton->text();
    const QString emptyJapanese = p.historyView->emptyText;
    const QString bands = p.bandsCombo->itemText(1);
    QCoreApplication::removeTranslator(&ja);
    settle();
    EXPECT_NE(japanese, QStringLiteral("Level over time"));
    EXPECT_NE(emptyJapanese, emptyEnglish);
    EXPECT_NE(bands, QStringLiteral("1/3 octave"));
    EXPECT_EQ(p.levelGraphButton->text(), QStringLiteral("Level over time"));
    // The combos' texts were rewritten twice. Comparing the data shows that the selected item is
    // still the same one, whatever its text.
    EXPECT_EQ(p.trendSpanCombo->currentData().toInt(), 43200);
    EXPECT_EQ(p.graphWeightingCombo->currentData().toInt(), 2);
    EXPECT_EQ(p.trendSpanCombo->currentText(), english);
}

TEST(SplLayout, MetersWindowComesToTheFrontWhenAlreadyDetached)
{
    clearSplSettings();
    SplPanel p;
    p.show();
    p.showMetersWindow();
    ASSERT_TRUE(p.metersWindow->isDetached());
    // Remembered to tell a raised window from a new one: `isDetached()` alone would be true for
    // both.
    QWidget* window = p.metersWindow->detachWindow();
    p.showMetersWindow(); // a second time: the same window, raised
    EXPECT_TRUE(p.metersWindow->isDetached());
    EXPECT_EQ(p.metersWindow->detachWindow(), window);
    // `window()` returns the top-level widget an area belongs to, so this shows where the tiles
    // really are: in the detached window now, and in the panel again after `putBack()`.
    EXPECT_EQ(p.tilesArea->window(), window);
    p.metersWindow->putBack();
    EXPECT_EQ(p.tilesArea->window(), &p);
}

TEST(SplLayout, GraphsInTheirOwnWindowKeepDrawingWhileTheScreenIsHidden)
{
    clearSplSettings();
    SplPanel p;
    p.show();
    p.setChannels({micInput(0, QStringLiteral("FOH"))}, 48000, 1);
    // Detached before the screen is hidden, so the graphs stay in view in their own window and
    // have a reason to draw.
    p.graphsWindow->detach();
    ASSERT_TRUE(p.graphsWindow->isDetached());
    p.hide();
    settle();
    SineFeeder f(1, 0.0501);
    f.feedBlocks(p, 3);
    ASSERT_EQ(p.historyView->curves.size(), 1);
    // One level for each block fed: three blocks, three points.
    EXPECT_EQ(p.historyView->curves[0].levels.size(), 3u);
    p.graphsWindow->putBack();
    settle();
    f.feedBlocks(p, 3); // hidden with the screen: nothing redrawn
    // Back in the hidden screen the graph is out of view. Had it been redrawn, the curve would
    // hold six points.
    EXPECT_EQ(p.historyView->curves[0].levels.size(), 3u);
}

// Given its meters while hidden (a start with another screen in front), the
// screen shows them as one that was in view all along: the same grid cells,
// tile sizes and splitter, folded and open.
TEST(SplLayout, TilesGivenWhileHiddenShowAsTilesGivenInView)
{
    // Plain copies of what the screen shows, taken while the panel lives and compared after it is
    // gone.
    struct Look {
        int columns = 0;
        QList<std::tuple<int, int, int>> cells;
        QList<QRect> tiles;
        QList<int> splitter;
    };
    auto look = [](SplPanel& p) {
        Look l;
        l.columns = p.tileColumns;
        for (int k = 0; k < p.tiles.size(); ++k) {
            l.cells.append(cell(p, k));
            l.tiles.append(p.tiles[k]->geometry());
        }
        l.splitter = p.splitter->sizes();
        return l;
    };
    const QList<ChannelInfo> mics = {micInput(0, QStringLiteral("FOH")), micInput(1, QStringLiteral("Delay"))};
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "open" : "folded");
        // Cleared on each pass, because the panels of the pass before have stored their own
        // options.
        clearSplSettings();
        QStringList list = meterList(7);
        list[2] = QStringLiteral("0,0,1,0,1");
        QSettings().setValue("spl/meters", list);
        QSettings().setValue("spl/tilesOpen", open);
        Look inView, fromHidden;
        {
            // Each panel lives in its own block, so the first is closed before the second reads
            // the settings, and both start from the same meters.
            SplPanel p;
            p.resize(1300, 800);
            p.show();
            settle();
            p.setChannels(mics, 48000, 2);
            settle();
            inView = look(p);
        }
        {
            SplPanel p;
            p.resize(1300, 800);
            p.show();
            settle();
            p.hide();
            // The meters arrive while the panel is hidden, after it had already been laid out once
            // without them. The second `show()` has to make up for the layout missed.
            p.setChannels(mics, 48000, 2);
            settle();
            p.show();
            settle();
            fromHidden = look(p);
        }
        // Without this, two empty lists would compare equal and the test would pass with no tiles
        // at all.
        ASSERT_EQ(inView.cells.size(), 7);
        // Three columns at least, so the large tile has room to span two and the grid is not the
        // plain single column.
        EXPECT_GE(inView.columns, 3);
        EXPECT_EQ(fromHidden.columns, inView.columns);
        EXPECT_EQ(fromHidden.cells, inView.cells);
        EXPECT_EQ(fromHidden.tiles, inView.tiles);
        EXPECT_EQ(fromHidden.splitter, inView.splitter);
    }
}
