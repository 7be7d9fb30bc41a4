/*
 * Tests how the graphs in a splitter get a new order and new heights, and how both are kept in
 * QSettings. The fixture builds a shown screen with three graphs, each carried by a GraphWindow,
 * and make() sets a GraphArranger on top of them. A test either stores a value and calls
 * restore(), or works through the arranger or its dialog and then reads back the splitter and the
 * settings. Settings outlive the fixture, so SetUp empties them first.
 */
#include "app/graphs/custom_panel.h"
#include "app/graphs/graph_arranger.h"
#include "app/graphs/graph_window.h"
#include "wait_for.h"

#include <QApplication>
#include <QDataStream>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using zv::app::GraphArranger;
using zv::app::GraphEntry;
using zv::app::GraphWindow;

namespace {

// A screen whose splitter holds a foreign widget first, then three graphs.
class GraphArrangerTest : public ::testing::Test {
protected:
    // Owns the splitter and what lies in it, so the raw pointers below need no delete. An arranger
    // made in a test body is gone before the screen is.
    QWidget screen;
    QSplitter* splitter = nullptr;
    QWidget* foreign = nullptr;
    QList<GraphEntry> graphs;
    const QString prefix = QStringLiteral("rta/graphs");

    void SetUp() override
    {
        QSettings().clear();
        auto* layout = new QVBoxLayout(&screen);
        splitter = new QSplitter(Qt::Vertical, &screen);
        layout->addWidget(splitter);
        foreign = new QLabel(QStringLiteral("toolbar"));
        splitter->addWidget(foreign);
        for (const char* id : {"rta.reference", "rta.level", "rta.spectrogram"}) {
            auto* graph = new QLabel(QString::fromLatin1(id));
            graph->setObjectName(QString::fromLatin1(id));
            splitter->addWidget(graph);
            graphs.append({QString::fromLatin1(id), new GraphWindow(graph, splitter)});
        }
        screen.resize(500, 900);
        screen.show();
        // QSplitter scales these numbers to the height it really has. Tests therefore compare
        // shares, or heights they have read back, and not these values.
        splitter->setSizes({50, 100, 200, 300});
    }
    // Called by each test and not by SetUp, so that a test can store settings or detach nothing
    // yet before the arranger exists. The values are stored under the prefix plus "/order" and
    // "/sizes".
    std::unique_ptr<GraphArranger> make(bool keepSizes = true)
    {
        return std::make_unique<GraphArranger>(splitter, prefix, graphs, &zv::app::CustomPanel::graphTitle,
                                               keepSizes);
    }
    // Reads the object names from top to bottom. The foreign label was given no name, so it
    // appears as an empty string and its place can be checked too.
    QStringList splitterOrder() const
    {
        QStringList ids;
        for (int i = 0; i < splitter->count(); ++i)
            ids << splitter->widget(i)->objectName();
        return ids;
    }
    // The graph must be in the splitter at the time of the call: for one that is away indexOf
    // gives -1, which at() does not accept.
    int heightOf(const char* id) const
    {
        return splitter->sizes().at(splitter->indexOf(splitter->findChild<QWidget*>(QString::fromLatin1(id))));
    }
};

TEST_F(GraphArrangerTest, RestoreWithoutAStoredOrderChangesNothing)
{
    auto arranger = make();
    QSignalSpy changed(arranger.get(), &GraphArranger::orderChanged);
    arranger->restore();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(arranger->currentOrder(), (QStringList{"rta.reference", "rta.level", "rta.spectrogram"}));
}

TEST_F(GraphArrangerTest, StoredOrderPlacesNamedGraphsFirstAndSkipsUnknownIds)
{
    // One id is unknown and two known graphs are not named. The unknown one drops out, and the
    // unnamed ones follow the spectrogram in the order they had.
    QSettings().setValue(prefix + "/order", QStringList{"gone.graph", "rta.spectrogram"});
    auto arranger = make();
    QSignalSpy changed(arranger.get(), &GraphArranger::orderChanged);
    arranger->restore();
    EXPECT_EQ(changed.count(), 1);
    // The foreign widget keeps its place; the graphs share theirs.
    EXPECT_EQ(splitterOrder(), (QStringList{"", "rta.spectrogram", "rta.reference", "rta.level"}));
    EXPECT_EQ(arranger->currentOrder(), (QStringList{"rta.spectrogram", "rta.reference", "rta.level"}));
}

TEST_F(GraphArrangerTest, OrderIsLeftAloneWhileAGraphIsAway)
{
    auto arranger = make();
    graphs[1].window->detach();
    // The request is dropped as a whole and not saved up: once the graph is back, the old order
    // still stands.
    arranger->applyOrder({"rta.spectrogram", "rta.level", "rta.reference"});
    graphs[1].window->putBack();
    EXPECT_EQ(arranger->currentOrder(), (QStringList{"rta.reference", "rta.level", "rta.spectrogram"}));
}

TEST_F(GraphArrangerTest, GraphsOutsideTheSplitterComeFirstInTheCurrentOrder)
{
    auto arranger = make();
    QWidget host;
    // borrow refuses a host that has no layout.
    new QVBoxLayout(&host);
    ASSERT_TRUE(graphs[2].window->borrow(&host));
    EXPECT_EQ(arranger->currentOrder().first(), QStringLiteral("rta.spectrogram"));
    // While borrowed, the graph is a child of host, which would delete it on leaving this scope.
    graphs[2].window->giveBack();
}

TEST_F(GraphArrangerTest, SizesAreKeptOnlyWhenAsked)
{
    {
        // The inner scope ends this arranger before the second is made, so only one at a time
        // listens to the splitter.
        auto arranger = make(false);
        // Emitted by hand in place of a drag, because setSizes does not send this signal.
        emit splitter->splitterMoved(120, 1);
        EXPECT_FALSE(QSettings().contains(prefix + "/sizes"));
    }
    auto arranger = make(true);
    emit splitter->splitterMoved(120, 1);
    EXPECT_TRUE(QSettings().contains(prefix + "/sizes"));
}

TEST_F(GraphArrangerTest, RestoreBringsBackTheSizes)
{
    auto arranger = make(true);
    splitter->setSizes({40, 300, 150, 200});
    arranger->saveSizes();
    // Equal sizes in between, so that the ratios 300 / 150 and 200 / 150 below can come only from
    // restore().
    splitter->setSizes({100, 100, 100, 100});
    arranger->restore();
    // The splitter scales the stored sizes to its height; the shares stay.
    EXPECT_NEAR(double(heightOf("rta.reference")) / heightOf("rta.level"), 2.0, 0.05);
    EXPECT_NEAR(double(heightOf("rta.spectrogram")) / heightOf("rta.level"), 200.0 / 150, 0.05);
}

namespace {

// The fields of QSplitter's saved state, so a test can damage one of them.
struct SplitterState {
    // The fields stand in the order in which they are stored; parse() and bytes() must both keep
    // to it.
    qint32 magic = 0, version = 0;
    quint32 count = 0;
    QList<qint32> sizes;
    bool collapsible = false;
    qint32 handleWidth = 0;
    bool opaque = false;
    qint32 orientation = 0;
    // What follows the orientation, carried along unread so that bytes() can reproduce the input
    // exactly.
    QByteArray rest;

    // Expects an intact state, since the stored count sets how many sizes are read.
    static SplitterState parse(const QByteArray& bytes)
    {
        SplitterState s;
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_5_0);
        in >> s.magic >> s.version >> s.count;
        for (quint32 i = 0; i < s.count; ++i) {
            qint32 v = 0;
            in >> v;
            s.sizes << v;
        }
        in >> s.collapsible >> s.handleWidth >> s.opaque >> s.orientation;
        s.rest = bytes.mid(in.device()->pos());
        return s;
    }
    QByteArray bytes() const
    {
        QByteArray out;
        QDataStream o(&out, QIODevice::WriteOnly);
        o.setVersion(QDataStream::Qt_5_0);
        // count is written as it stands and not taken from sizes, so a test can store a count that
        // does not match its entries.
        o << magic << version << count;
        for (qint32 v : sizes)
            o << v;
        o << collapsible << handleWidth << opaque << orientation;
        out += rest;
        return out;
    }
};

} // namespace

// A damaged stored state used to reach QSplitter unchecked: sizes or a handle
// width of INT_MAX froze the screen at the next move of a graph, a count of
// 0xFFFFFFFF reserved 16 GB. Such a state now leaves the default sizes.
TEST_F(GraphArrangerTest, DamagedStoredSizesLeaveTheDefaults)
{
    auto arranger = make(true);
    splitter->setSizes({40, 300, 150, 200});
    const QByteArray good = splitter->saveState();
    const SplitterState base = SplitterState::parse(good);
    // An exact round trip is needed before any damage is done. Otherwise a case could be refused
    // because this struct writes the format wrongly, and would prove nothing. The count of 4 is
    // the foreign widget plus three graphs.
    ASSERT_EQ(base.bytes(), good) << "the test's reading of the state format is off";
    ASSERT_EQ(base.count, 4u);

    // Works on a fresh copy of the intact state each time, so a case carries its own damage and no
    // other.
    auto with = [&](auto change) {
        SplitterState s = base;
        change(s);
        return s.bytes();
    };
    // The case cut to 20 bytes still has the marker, the version and the count, 4 bytes each, and
    // then two of the four sizes.
    const struct {
        const char* name;
        QByteArray state;
    } cases[] = {
        {"size INT_MAX", with([](SplitterState& s) { s.sizes[2] = std::numeric_limits<qint32>::max(); })},
        {"negative size", with([](SplitterState& s) { s.sizes[1] = -5; })},
        {"handle INT_MAX", with([](SplitterState& s) { s.handleWidth = std::numeric_limits<qint32>::max(); })},
        {"count 0xFFFFFFFF", with([](SplitterState& s) {
             // Announces a huge list with no entries behind it, so the data ends long before the
             // count is reached.
             s.count = 0xFFFFFFFFu;
             s.sizes.clear();
             s.rest.clear();
         })},
        {"more sizes than graphs", with([](SplitterState& s) {
             // Count and entries agree here, so the list itself reads well; it is wrong only
             // because the splitter holds four widgets.
             s.count = 5;
             s.sizes << 10;
         })},
        {"no sizes", with([](SplitterState& s) {
             s.count = 0;
             s.sizes.clear();
         })},
        {"other orientation", with([](SplitterState& s) { s.orientation = Qt::Horizontal; })},
        {"other marker", with([](SplitterState& s) { s.magic = 0xfe; })},
        {"cut short", good.left(20)},
        {"not a state", QByteArray("hello")},
    };
    for (const auto& c : cases) {
        QSettings().setValue(prefix + "/sizes", c.state);
        splitter->setSizes({50, 100, 200, 300});
        // Read back after scaling, as a comparison with the raw numbers could fail even when
        // restore() changes nothing.
        const QList<int> before = splitter->sizes();
        const int handle = splitter->handleWidth();
        arranger->restore();
        EXPECT_EQ(splitter->sizes(), before) << c.name;
        EXPECT_EQ(splitter->handleWidth(), handle) << c.name;
        EXPECT_EQ(splitter->orientation(), Qt::Vertical) << c.name;
    }
    // The undamaged state still restores.
    QSettings().setValue(prefix + "/sizes", good);
    splitter->setSizes({100, 100, 100, 100});
    arranger->restore();
    // Without this check, a restore() that ignored every stored state would pass all the cases
    // above.
    EXPECT_NEAR(double(heightOf("rta.reference")) / heightOf("rta.level"), 2.0, 0.05);
}

TEST_F(GraphArrangerTest, DialogMovesItemsAndOkKeepsEveryGraphsHeight)
{
    auto arranger = make(true);
    const int reference = heightOf("rta.reference");
    const int spectrogram = heightOf("rta.spectrogram");
    QSignalSpy changed(arranger.get(), &GraphArranger::orderChanged);
    std::unique_ptr<QDialog> dialog(arranger->buildDialog(&screen));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Order of the graphs"));
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("orderList"));
    auto* up = dialog->findChild<QPushButton*>(QStringLiteral("upButton"));
    auto* down = dialog->findChild<QPushButton*>(QStringLiteral("downButton"));
    ASSERT_TRUE(list && up && down);
    ASSERT_EQ(list->count(), 3);
    // The text comes from the title function passed in make(); the id travels with the item under
    // Qt::UserRole.
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Spectrum: reference"));
    up->click(); // first row: nothing
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).toString(), QStringLiteral("rta.reference"));
    // Two clicks take the graph from row 0 to row 2. The current row moves along with it, so each
    // click acts on the same graph.
    down->click();
    down->click();
    down->click(); // last row: nothing
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(list->item(2)->data(Qt::UserRole).toString(), QStringLiteral("rta.reference"));
    dialog->accept();
    EXPECT_EQ(arranger->currentOrder(), (QStringList{"rta.level", "rta.spectrogram", "rta.reference"}));
    // A height belongs to the graph and not to its position. The total stays the same, so the
    // splitter has nothing to scale and the values match exactly.
    EXPECT_EQ(heightOf("rta.reference"), reference);
    EXPECT_EQ(heightOf("rta.spectrogram"), spectrogram);
    EXPECT_EQ(QSettings().value(prefix + "/order").toStringList(),
              (QStringList{"rta.level", "rta.spectrogram", "rta.reference"}));
    EXPECT_TRUE(QSettings().contains(prefix + "/sizes"));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(GraphArrangerTest, DefaultOrderAndCancel)
{
    auto arranger = make();
    // Changes the splitter but stores nothing, which the last check of this test relies on.
    arranger->applyOrder({"rta.spectrogram"});
    std::unique_ptr<QDialog> dialog(arranger->buildDialog(&screen));
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("orderList"));
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).toString(), QStringLiteral("rta.spectrogram"));
    // Resets only the list in the dialog. The splitter waits for OK, so reject() leaves the order
    // from applyOrder in place.
    dialog->findChild<QPushButton*>(QStringLiteral("defaultButton"))->click();
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).toString(), QStringLiteral("rta.reference"));
    dialog->reject();
    EXPECT_EQ(arranger->currentOrder().first(), QStringLiteral("rta.spectrogram"));
    EXPECT_FALSE(QSettings().contains(prefix + "/order"));
}

TEST_F(GraphArrangerTest, EditOrderPutsDetachedGraphsBackFirst)
{
    auto arranger = make();
    graphs[0].window->detach();
    // editOrder returns only after its modal dialog has closed, so the steps that work the dialog
    // are queued beforehand and run inside its event loop.
    QTimer::singleShot(0, [] {
        waitFor([] { return QApplication::activeModalWidget() != nullptr; });
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("orderList"));
            list->setCurrentRow(0);
            dialog->findChild<QPushButton*>(QStringLiteral("downButton"))->click();
            dialog->accept();
        }
    });
    arranger->editOrder(&screen);
    // The graph has to be back before the new order is applied, because applyOrder does nothing
    // while one is away. Moving row 0 down then gives level, reference, spectrogram.
    EXPECT_FALSE(graphs[0].window->isDetached());
    EXPECT_EQ(arranger->currentOrder(), (QStringList{"rta.level", "rta.reference", "rta.spectrogram"}));
}

} // namespace
