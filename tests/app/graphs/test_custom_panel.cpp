/*
 * Checks a panel that places graphs as tiles on a twelve-column grid, with named layouts kept as
 * JSON text in the settings. The plain tests cover reading and writing that text: what is clamped,
 * dropped or ignored. The fixture puts five labels as graphs into a splitter, each held by a
 * GraphWindow; an active panel borrows the graphs of its tiles and gives them back when it is
 * deactivated. Layouts have to be stored before makePanel, which loads them, and answers to
 * dialogs have to be queued before the call that opens the dialog.
 */
#include "app/graphs/custom_panel.h"
#include "app/graphs/graph_window.h"
#include "app/shell/language.h"
#include "wait_for.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using zv::app::CustomPanel;
using zv::app::GraphEntry;
using zv::app::GraphWindow;

namespace {

// Returns a null rectangle when no tile shows the graph, which the tests use to check that a tile
// is gone.
QRect cellOf(const CustomPanel& panel, const QString& id)
{
    for (const CustomPanel::Tile& t : panel.tiles())
        if (t.graphId == id)
            return t.cell;
    return {};
}

// Answers the next modal dialog: a text for an input dialog, or a button.
void answerNextDialog(std::function<void(QWidget*)> answer)
{
    // A modal dialog blocks its caller, so the answer is queued here and runs from the dialog's
    // own event loop. It is captured by value, because this function has returned by then. If no
    // dialog is up after the wait, the answer is not called.
    QTimer::singleShot(0, [answer] {
        waitFor([] { return QApplication::activeModalWidget() != nullptr; });
        if (QWidget* modal = QApplication::activeModalWidget())
            answer(modal);
    });
}

// ASSERT_NE leaves the calling function, so the helper returns void and a dialog of another kind
// is reported instead of being cast blindly.
void pressButton(QWidget* box, QMessageBox::StandardButton which)
{
    auto* message = qobject_cast<QMessageBox*>(box);
    ASSERT_NE(message, nullptr);
    message->button(which)->click();
}

// Screens with graphs in splitters, each carried by a GraphWindow.
class CustomPanelTest : public ::testing::Test {
protected:
    QWidget screen;
    QSplitter* splitter = nullptr;
    // In the order of the ids in SetUp, which is also the order in the splitter: 0 is rta.level, 1
    // rta.spectrogram, 3 spl.meters and 4 spl.graphs.
    QList<GraphEntry> graphs;
    // Held by pointer so that a test can store layouts before the panel exists, and can destroy
    // and rebuild it to see what the settings kept.
    std::unique_ptr<CustomPanel> panel;

    void SetUp() override
    {
        // Layouts left by an earlier test would otherwise be loaded by makePanel. This empties the
        // whole settings store of the test program, not just the keys of this panel.
        QSettings().clear();
        auto* layout = new QVBoxLayout(&screen);
        splitter = new QSplitter(Qt::Vertical, &screen);
        layout->addWidget(splitter);
        const char* ids[] = {"rta.level", "rta.spectrogram", "transfer.magnitude", "spl.meters", "spl.graphs"};
        for (const char* id : ids) {
            auto* graph = new QLabel(QString::fromLatin1(id));
            // 60 pixels fit easily into the smallest tile of three 44-pixel rows, so tiles keep
            // their stored height unless a test raises this minimum.
            graph->setMinimumHeight(60);
            splitter->addWidget(graph);
            // The window gets the graph together with its splitter, the place it must return to
            // after being borrowed or detached.
            graphs.append({QString::fromLatin1(id), new GraphWindow(graph, splitter)});
        }
        screen.resize(600, 800);
        screen.show();
    }
    void TearDown() override
    {
        // Gives the graphs back while the splitter and the windows still exist; the panel goes
        // afterwards, so it no longer holds any of them.
        if (panel)
            panel->deactivate();
        panel.reset();
    }
    void makePanel()
    {
        panel = std::make_unique<CustomPanel>();
        panel->resize(1000, 700);
        panel->setGraphs(graphs);
        panel->show();
        // Places the tiles at once, so a test can drag or measure them without waiting for the
        // event loop.
        panel->layoutTiles();
    }
    static void storeLayouts(const QString& json, const QString& current = QString())
    {
        QSettings s;
        s.setValue(QStringLiteral("custom/layouts"), json);
        // A null string leaves the key unset, as on a first start, while an empty but non-null one
        // would be stored.
        if (!current.isNull())
            s.setValue(QStringLiteral("custom/current"), current);
    }
    // Local and global positions agree, as Qt maps one from the other.
    void drag(QWidget* handle, QPoint by)
    {
        const QPointF from(2, 2);
        const QPointF to = from + QPointF(by);
        // Both global points are worked out before any event is sent, so a handle that moves along
        // with its tile cannot shift them.
        const QPointF fromGlobal = handle->mapToGlobal(from);
        const QPointF toGlobal = handle->mapToGlobal(to);
        // Each event is made just before it is sent: Qt 6 events of one
        // device share their point, so a later one would move an earlier one.
        {
            QMouseEvent press(QEvent::MouseButtonPress, from, fromGlobal, Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(handle, &press);
        }
        {
            QMouseEvent move(QEvent::MouseMove, to, toGlobal, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(handle, &move);
        }
        // On release the left button is the cause of the event but no longer held, hence NoButton
        // as the state; the move above is the reverse case.
        QMouseEvent release(QEvent::MouseButtonRelease, to, toGlobal, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &release);
    }
    // Width of one grid column in pixels: the canvas less 8 pixels, divided by 12. The drag test
    // cuts it to an integer, so its distances can fall a little short of whole columns and the
    // panel has to round to the nearest one.
    double colW() const { return (panel->canvas()->width() - 8) / 12.0; }
};

TEST(CustomPanelLayouts, StoredTilesAreClampedOnReading)
{
    const auto layouts = CustomPanel::parseLayouts(R"([{"name":"A","tiles":[["rta.level",11,-2,20,1],)"
                                                   R"(["spl.meters",10,4,5,3],["x",1,2,3],["y",1,2,3,4,5],)"
                                                   R"(["z","a",7,2.5,4]]},{"name":"","tiles":[]},)"
                                                   R"({"tiles":[["rta.level",0,0,6,6]]}])");
    // The layout with the empty name and the one without a name are dropped. In the first layout
    // the entries "x" and "y" go too, because a tile needs exactly five values and they have four
    // and six.
    ASSERT_EQ(layouts.size(), 1);
    const auto& tiles = layouts[0].tiles;
    ASSERT_EQ(tiles.size(), 3);
    // Read as x 11, y -2, width 20, height 1. The width is cut to 12, the height raised to the
    // minimum of 3 and y to 0; x then has to be 0, because a full-width tile fits nowhere else.
    EXPECT_EQ(tiles[0].cell, QRect(0, 0, 12, 3));
    // Starting at column 10 with a width of 5 it would end at 15, so x moves left to 12 - 5 = 7
    // and the width is kept.
    EXPECT_EQ(tiles[1].cell, QRect(7, 4, 5, 3));
    EXPECT_EQ(tiles[2].graphId, QStringLiteral("z"));
    EXPECT_EQ(tiles[2].cell, QRect(0, 7, 2, 4)); // non-numbers read as 0, then clamped
}

// A graph can live in one tile only, and tiles must not cover each other:
// the first tile of a graph is kept, later copies and overlapping tiles go.
TEST(CustomPanelLayouts, DuplicateAndOverlappingTilesAreDroppedOnReading)
{
    // Edges may touch, as in the third case. In the fourth, b lies on a and is dropped, and so is
    // the second a; a dropped tile takes no room, so c may use the place that the second a asked
    // for. In the last, the tiles are clamped to columns 8 to 11 and 10 to 11, and thus overlap.
    const struct {
        const char* tiles;
        QStringList kept;
    } cases[] = {
        {R"(["rta.level",0,0,6,6],["rta.level",6,0,6,6])", {"rta.level"}},
        {R"(["rta.level",0,0,6,6],["spl.meters",5,5,4,4])", {"rta.level"}},
        {R"(["rta.level",0,0,6,6],["spl.meters",6,0,6,6],["spl.graphs",0,6,12,3])",
         {"rta.level", "spl.meters", "spl.graphs"}},
        {R"(["a",0,0,6,3],["b",0,0,6,3],["a",6,0,6,3],["c",6,0,6,3])", {"a", "c"}},
        // The clamping comes first: both end up at the right edge.
        {R"(["x",11,0,4,3],["y",20,0,2,3])", {"x"}},
    };
    for (const auto& c : cases) {
        const QByteArray text = QByteArray(R"([{"name":"A","tiles":[)") + c.tiles + "]}]";
        const auto layouts = CustomPanel::parseLayouts(text);
        ASSERT_EQ(layouts.size(), 1) << c.tiles;
        QStringList ids;
        for (const auto& t : layouts[0].tiles)
            ids << t.graphId;
        // Compares the order as well: the kept tiles stay in the order in which they were stored.
        EXPECT_EQ(ids, c.kept) << c.tiles;
    }
    // Each layout is read on its own: the same graph may appear in two layouts.
    const auto two = CustomPanel::parseLayouts(
        R"([{"name":"A","tiles":[["rta.level",0,0,6,6]]},{"name":"B","tiles":[["rta.level",0,0,6,6]]}])");
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[1].tiles.size(), 1);
}

TEST(CustomPanelLayouts, DamagedTextIsIgnoredNeverACrash)
{
    const char* damaged[] = {
        "",
        "not json",
        "{\"name\":\"A\"}",
        "[1,2,3]",
        "[{\"name\":\"A\",\"tiles\":{\"x\":1}}]",
        "[{\"name\":7,\"tiles\":[]}]",
        "[{\"name\":\"A\",\"tiles\":[[1,2,3,4,5],[\"a\",1e300,-1e300,1e300,1e300]]}]",
        "[{\"name\":\"A\",\"tiles\":[[\"a\",2147483647,2147483647,2147483647,2147483647]]}]",
        "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
    };
    // The texts range from no JSON at all to wrong types and huge numbers. With 2147483647 as
    // position and size, a plain x + width would overflow an int, so the values must be limited
    // before they are added.
    for (const char* text : damaged) {
        const auto layouts = CustomPanel::parseLayouts(QByteArray(text));
        // An empty result is fine here. The rule is that whatever does come out is a valid cell
        // and ends no lower than row 2000.
        for (const auto& l : layouts)
            for (const auto& t : l.tiles) {
                EXPECT_TRUE(CustomPanel::cellValid(t.cell)) << text;
                EXPECT_LE(t.cell.y() + t.cell.height(), 2000) << text;
            }
    }
}

TEST(CustomPanelLayouts, WrittenAsCompactJsonInKeyOrder)
{
    CustomPanel::Layout l{QStringLiteral("Mine"), {{QStringLiteral("rta.level"), QRect(1, 2, 3, 4)}}};
    // Compares the exact bytes, so added spaces or another key order would fail.
    EXPECT_EQ(CustomPanel::layoutsJson({l}), QByteArray(R"([{"name":"Mine","tiles":[["rta.level",1,2,3,4]]}])"));
    const auto back = CustomPanel::parseLayouts(CustomPanel::layoutsJson({l, CustomPanel::defaultLayout()}));
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0].tiles, l.tiles);
    // The default layout must pass the reader's own clamping and overlap rules unchanged, or it
    // would look different after being stored and loaded once.
    EXPECT_EQ(back[1].tiles, CustomPanel::defaultLayout().tiles);
}

TEST(CustomPanelLayouts, GraphTitles)
{
    EXPECT_EQ(CustomPanel::graphTitle(QStringLiteral("transfer.impulse")),
              QStringLiteral("Transfer function: impulse response"));
    EXPECT_EQ(CustomPanel::graphTitle(QStringLiteral("spl.graphs")), QStringLiteral("SPL: level over time and bands"));
    // An id without a title is shown as it is, so a tile always has some text.
    EXPECT_EQ(CustomPanel::graphTitle(QStringLiteral("other.thing")), QStringLiteral("other.thing"));
}

TEST_F(CustomPanelTest, WithoutStoredLayoutsTheDefaultIsShown)
{
    makePanel();
    ASSERT_EQ(panel->layouts().size(), 1);
    EXPECT_EQ(panel->currentName(), QStringLiteral("Standard"));
    EXPECT_EQ(panel->tiles().size(), 4);
    // The last layout cannot be deleted, so the button is off while there is just one.
    EXPECT_FALSE(panel->deleteButton()->isEnabled());
    EXPECT_FALSE(panel->hintLabel()->isVisible());
    // Nothing is written until something changes.
    EXPECT_FALSE(QSettings().contains(QStringLiteral("custom/layouts")));
}

TEST_F(CustomPanelTest, UnknownCurrentNameSelectsTheFirstLayout)
{
    storeLayouts(R"([{"name":"One","tiles":[]},{"name":"Two","tiles":[["rta.level",0,0,6,6]]}])",
                 QStringLiteral("Gone"));
    makePanel();
    EXPECT_EQ(panel->currentName(), QStringLiteral("One"));
    EXPECT_EQ(panel->layoutCombo()->currentText(), QStringLiteral("One"));
    // A layout without tiles is valid; the hint takes the place of the missing tiles.
    EXPECT_TRUE(panel->tiles().isEmpty());
    EXPECT_TRUE(panel->hintLabel()->isVisible());
    EXPECT_TRUE(panel->deleteButton()->isEnabled());
}

TEST_F(CustomPanelTest, LayoutsRoundTripThroughTheSettings)
{
    makePanel();
    panel->addTile(QStringLiteral("rta.spectrogram"));
    panel->removeTile(QStringLiteral("spl.meters"));
    const auto before = panel->layouts();
    // The panel was never activated and holds no borrowed graph, so it can be destroyed here
    // without deactivate(). The next one knows only what was written to the settings.
    panel.reset();
    makePanel();
    ASSERT_EQ(panel->layouts().size(), before.size());
    EXPECT_EQ(panel->layouts()[0].name, before[0].name);
    EXPECT_EQ(panel->layouts()[0].tiles, before[0].tiles);
    EXPECT_EQ(cellOf(*panel, QStringLiteral("rta.spectrogram")), QRect(0, 16, 6, 6));
    EXPECT_TRUE(cellOf(*panel, QStringLiteral("spl.meters")).isNull());
}

TEST_F(CustomPanelTest, AddMenuDisablesShownGraphsAndNewTilesTakeTheFirstFreePlace)
{
    makePanel();
    // Built without a parent, so the test owns the menu and deletes it through the pointer.
    std::unique_ptr<QMenu> menu(panel->buildAddMenu(nullptr));
    const auto actions = menu->actions();
    ASSERT_EQ(actions.size(), graphs.size());
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Spectrum: level"));
    // The menu lists the graphs in the order given to setGraphs. rta.level is in the default
    // layout and therefore disabled; rta.spectrogram is not, so it can be added.
    EXPECT_FALSE(actions[0]->isEnabled());
    EXPECT_TRUE(actions[1]->isEnabled());
    actions[1]->trigger();
    // New tiles are 6 by 6. The place found is the first row below the default layout, row 16.
    EXPECT_EQ(cellOf(*panel, QStringLiteral("rta.spectrogram")), QRect(0, 16, 6, 6));
    panel->addTile(QStringLiteral("rta.spectrogram")); // already there: nothing
    EXPECT_EQ(panel->tiles().size(), 5);
}

TEST_F(CustomPanelTest, FirstFreePlaceScansRowsThenColumns)
{
    storeLayouts(R"([{"name":"A","tiles":[["rta.level",0,0,7,4]]}])");
    makePanel();
    panel->addTile(QStringLiteral("spl.meters"));
    // Row 0 is taken at columns 0..6 by the 7-wide tile; x stops at 6.
    EXPECT_EQ(cellOf(*panel, QStringLiteral("spl.meters")), QRect(0, 4, 6, 6));
    panel->addTile(QStringLiteral("spl.graphs"));
    // Row 4 is now taken in columns 0 to 5, so the scan goes on along the same row and finds
    // columns 6 to 11 free before trying row 5.
    EXPECT_EQ(cellOf(*panel, QStringLiteral("spl.graphs")), QRect(6, 4, 6, 6));
}

TEST_F(CustomPanelTest, ActivateBorrowsAndDeactivateGivesBack)
{
    makePanel();
    panel->activate();
    ASSERT_TRUE(panel->isActive());
    for (const CustomPanel::Tile& t : panel->tiles()) {
        EXPECT_TRUE(t.borrowed) << t.graphId.toStdString();
        EXPECT_FALSE(t.placeholder->isVisible());
    }
    QWidget* level = graphs[0].window->graph();
    // -1 means that the graph has left the splitter: borrowing moves the widget itself and does
    // not show a copy.
    EXPECT_EQ(splitter->indexOf(level), -1);
    panel->deactivate();
    // The graph must return to its old index, not to the end of the splitter, or the order on its
    // home screen would change.
    EXPECT_EQ(splitter->indexOf(level), 0);
    EXPECT_FALSE(graphs[0].window->isBorrowed());
}

// 5,000 stored copies of one graph used to build 5,000 tiles; the second
// showed "Not available." and its close button took the first tile away.
TEST_F(CustomPanelTest, StoredCopiesOfAGraphGiveOneTileWhoseCloseButtonWorks)
{
    QString json = QStringLiteral(R"([{"name":"Many","tiles":[)");
    // The copies are three rows high and start three rows apart, so neighbours near the top touch
    // without overlapping, and it takes the duplicate rule to drop them.
    for (int i = 0; i < 5000; ++i)
        json += QStringLiteral(R"(%1["rta.level",0,%2,6,3])").arg(i ? "," : "").arg(i * 3);
    json += QStringLiteral("]}]");
    storeLayouts(json, QStringLiteral("Many"));
    makePanel();
    panel->activate();
    ASSERT_EQ(panel->tiles().size(), 1);
    ASSERT_TRUE(panel->tiles()[0].borrowed);
    QWidget* level = graphs[0].window->graph();
    EXPECT_EQ(splitter->indexOf(level), -1);

    // Its close button takes the one tile off and the graph goes home.
    QList<QAbstractButton*> buttons = panel->tiles()[0].frame->findChildren<QAbstractButton*>();
    QAbstractButton* close = nullptr;
    // The close button is recognised by its text, so another sign on it would break this search.
    for (QAbstractButton* b : buttons)
        if (b->text() == QStringLiteral("×"))
            close = b;
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_TRUE(panel->tiles().isEmpty());
    EXPECT_EQ(splitter->indexOf(level), 0);
    EXPECT_FALSE(graphs[0].window->isBorrowed());
}

TEST_F(CustomPanelTest, DetachedGraphLeavesAPlaceholderAboutItsWindow)
{
    // A graph in a window of its own cannot be borrowed, so the tile stays and explains where the
    // graph is instead of taking it away from there.
    graphs[0].window->detach();
    makePanel();
    panel->activate();
    const CustomPanel::Tile& t = panel->tiles()[0];
    ASSERT_EQ(t.graphId, QStringLiteral("rta.level"));
    EXPECT_FALSE(t.borrowed);
    EXPECT_TRUE(t.placeholder->isVisible());
    EXPECT_TRUE(t.placeholder->text().contains(QStringLiteral("window of its own")));
    // The panel lets go first; then putBack returns the graph to its screen before the fixture is
    // taken down.
    panel->deactivate();
    graphs[0].window->putBack();
}

TEST_F(CustomPanelTest, TilesGrowToTheirContent)
{
    storeLayouts(R"([{"name":"A","tiles":[["rta.level",0,0,6,3]]}])");
    // 300 pixels need at least seven rows of 44, while the stored tile has three. The growth shows
    // after activate(), when the graph is in the tile.
    static_cast<QLabel*>(graphs[0].window->graph())->setMinimumHeight(300);
    makePanel();
    panel->activate();
    const int rows = cellOf(*panel, QStringLiteral("rta.level")).height();
    EXPECT_GT(rows, 3);
    EXPECT_GE(rows * 44, 300);
    // Grown tiles are stored at once.
    const auto stored = CustomPanel::parseLayouts(QSettings().value(QStringLiteral("custom/layouts")).toString().toUtf8());
    EXPECT_EQ(stored[0].tiles[0].cell.height(), rows);
}

TEST_F(CustomPanelTest, DraggingStaysOnTheGridAndAvoidsOtherTiles)
{
    storeLayouts(R"([{"name":"A","tiles":[["rta.level",0,0,4,4],["spl.meters",6,0,4,4]]}])");
    makePanel();
    // A reference into the panel's tile list, read again after each drag. It stays valid because
    // dragging changes the tile in place and does not rebuild the list.
    const CustomPanel::Tile& first = panel->tiles()[0];
    const int cw = int(colW());
    drag(first.titleBar, QPoint(-5 * cw, -3 * 44)); // up and left beyond the edges
    EXPECT_EQ(first.cell, QRect(0, 0, 4, 4));
    // Four columns to the right the tile would cover columns 4 to 7, and the other one has 6 to 9.
    // A refused move keeps the old cell and does not stop at the nearest free one.
    drag(first.titleBar, QPoint(4 * cw, 0)); // onto the other tile: unchanged
    EXPECT_EQ(first.cell, QRect(0, 0, 4, 4));
    drag(first.titleBar, QPoint(cw, 2 * 44));
    EXPECT_EQ(first.cell, QRect(1, 2, 4, 4));
    // The width would be cut to 11 at the right edge, but the tile in rows 2 to 5 would still meet
    // the other one in rows 0 to 3.
    drag(first.grip, QPoint(30 * cw, 0)); // would reach over the other tile: unchanged
    EXPECT_EQ(first.cell, QRect(1, 2, 4, 4));
    // Moves the tile down to row 4, just below the other one, so that the next resize has free
    // room on both sides.
    drag(first.titleBar, QPoint(0, 2 * 44));
    drag(first.grip, QPoint(30 * cw, -10 * 44)); // wider than the grid, lower than 3 rows
    // From column 1 there is room for 12 - 1 = 11 columns, and the height stops at the minimum of
    // 3 rows.
    EXPECT_EQ(first.cell, QRect(1, 4, 11, 3));
    const auto stored = CustomPanel::parseLayouts(QSettings().value(QStringLiteral("custom/layouts")).toString().toUtf8());
    EXPECT_EQ(stored[0].tiles[0].cell, first.cell);
    // The smallest width is 2 columns, however far the grip is pulled to the left.
    drag(first.grip, QPoint(-30 * cw, 0));
    EXPECT_EQ(first.cell.width(), 2);
}

TEST_F(CustomPanelTest, DeleteIsRefusedWithOneLayout)
{
    makePanel();
    panel->deleteLayout(); // would open a question if it ran
    EXPECT_EQ(panel->layouts().size(), 1);
}

TEST_F(CustomPanelTest, SaveAsAnExistingNameAsksAndNoChangesNothing)
{
    storeLayouts(R"([{"name":"A","tiles":[["rta.level",0,0,6,6]]},{"name":"B","tiles":[]}])", QStringLiteral("A"));
    makePanel();
    answerNextDialog([](QWidget* w) {
        auto* input = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(input, nullptr);
        // The spaces around the name must be trimmed, or this would be a new layout and no
        // question would come up.
        input->setTextValue(QStringLiteral("  B  "));
        // Queued before accept(), because the question opens, and blocks, as soon as the input
        // dialog has ended.
        answerNextDialog([](QWidget* box) { pressButton(box, QMessageBox::No); });
        input->accept();
    });
    panel->saveLayoutAs();
    EXPECT_TRUE(panel->layouts()[1].tiles.isEmpty());
    EXPECT_EQ(panel->currentName(), QStringLiteral("A"));

    answerNextDialog([](QWidget* w) {
        auto* input = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(input, nullptr);
        input->setTextValue(QStringLiteral("B"));
        answerNextDialog([](QWidget* box) { pressButton(box, QMessageBox::Yes); });
        input->accept();
    });
    panel->saveLayoutAs();
    // After Yes, layout B holds the one tile that A had and becomes the current layout, also in
    // the settings.
    EXPECT_EQ(panel->layouts()[1].tiles.size(), 1);
    EXPECT_EQ(panel->currentName(), QStringLiteral("B"));
    EXPECT_EQ(QSettings().value(QStringLiteral("custom/current")).toString(), QStringLiteral("B"));
}

TEST_F(CustomPanelTest, DeletingALayoutSwitchesToTheFirstLeft)
{
    storeLayouts(R"([{"name":"A","tiles":[]},{"name":"B","tiles":[["spl.graphs",0,0,6,6]]}])", QStringLiteral("A"));
    makePanel();
    // Queued first, because deleteLayout() does not return until its question is answered.
    answerNextDialog([](QWidget* box) { pressButton(box, QMessageBox::Yes); });
    panel->deleteLayout();
    ASSERT_EQ(panel->layouts().size(), 1);
    EXPECT_EQ(panel->currentName(), QStringLiteral("B"));
    EXPECT_EQ(panel->tiles().size(), 1);
    // One layout is left, so deleting is switched off again at once.
    EXPECT_FALSE(panel->deleteButton()->isEnabled());
}

TEST_F(CustomPanelTest, DeletingWhenEveryLayoutHasTheSameNameKeepsADefault)
{
    // Two layouts of the same name are both read, and deleting one takes both away. The panel must
    // not end up without a layout, so the standard one fills the gap.
    storeLayouts(R"([{"name":"A","tiles":[]},{"name":"A","tiles":[]}])");
    makePanel();
    answerNextDialog([](QWidget* box) { pressButton(box, QMessageBox::Yes); });
    panel->deleteLayout();
    ASSERT_EQ(panel->layouts().size(), 1);
    EXPECT_EQ(panel->currentName(), QStringLiteral("Standard"));
}

TEST_F(CustomPanelTest, TextsFollowTheLanguage)
{
    makePanel();
    zv::app::Language language;
    language.setLanguage(QStringLiteral("ja"));
    // Delivers waiting language-change events, as no event loop runs in this test.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(panel->addButton()->text(), QStringLiteral("＋ 追加"));
    EXPECT_EQ(panel->tiles()[0].titleLabel->text(), QStringLiteral("スペクトル：レベル"));
    language.setLanguage(QStringLiteral("en"));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(panel->tiles()[0].titleLabel->text(), QStringLiteral("Spectrum: level"));
    // SetUp clears the settings for this fixture, but tests outside it would still find the stored
    // language.
    QSettings().remove(QStringLiteral("ui/language"));
}

TEST_F(CustomPanelTest, SwitchingRebuildsTheTilesAndKeepsTheState)
{
    storeLayouts(R"([{"name":"A","tiles":[["rta.level",0,0,6,6]]},{"name":"B","tiles":[["spl.graphs",0,0,6,6]]}])");
    makePanel();
    panel->activate();
    // Switching while active has to give back the graphs of the old tiles and borrow those of the
    // new ones in the same call, without another activate().
    panel->switchLayout(1);
    EXPECT_EQ(panel->currentName(), QStringLiteral("B"));
    ASSERT_EQ(panel->tiles().size(), 1);
    EXPECT_TRUE(panel->tiles()[0].borrowed);
    EXPECT_EQ(splitter->indexOf(graphs[0].window->graph()), 0); // given back
    EXPECT_EQ(QSettings().value(QStringLiteral("custom/current")).toString(), QStringLiteral("B"));
}

} // namespace
