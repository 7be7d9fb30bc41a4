#include "app/graphs/custom_panel.h"
#include "app/graphs/graph_arranger.h"
#include "app/graphs/graph_window.h"
#include "wait_for.h"

#include <QApplication>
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

#include <memory>

using zv::app::GraphArranger;
using zv::app::GraphEntry;
using zv::app::GraphWindow;

namespace {

// A screen whose splitter holds a foreign widget first, then three graphs.
class GraphArrangerTest : public ::testing::Test {
protected:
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
        splitter->setSizes({50, 100, 200, 300});
    }
    std::unique_ptr<GraphArranger> make(bool keepSizes = true)
    {
        return std::make_unique<GraphArranger>(splitter, prefix, graphs, &zv::app::CustomPanel::graphTitle,
                                               keepSizes);
    }
    QStringList splitterOrder() const
    {
        QStringList ids;
        for (int i = 0; i < splitter->count(); ++i)
            ids << splitter->widget(i)->objectName();
        return ids;
    }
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
    arranger->applyOrder({"rta.spectrogram", "rta.level", "rta.reference"});
    graphs[1].window->putBack();
    EXPECT_EQ(arranger->currentOrder(), (QStringList{"rta.reference", "rta.level", "rta.spectrogram"}));
}

TEST_F(GraphArrangerTest, GraphsOutsideTheSplitterComeFirstInTheCurrentOrder)
{
    auto arranger = make();
    QWidget host;
    new QVBoxLayout(&host);
    ASSERT_TRUE(graphs[2].window->borrow(&host));
    EXPECT_EQ(arranger->currentOrder().first(), QStringLiteral("rta.spectrogram"));
    graphs[2].window->giveBack();
}

TEST_F(GraphArrangerTest, SizesAreKeptOnlyWhenAsked)
{
    {
        auto arranger = make(false);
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
    splitter->setSizes({100, 100, 100, 100});
    arranger->restore();
    // The splitter scales the stored sizes to its height; the shares stay.
    EXPECT_NEAR(double(heightOf("rta.reference")) / heightOf("rta.level"), 2.0, 0.05);
    EXPECT_NEAR(double(heightOf("rta.spectrogram")) / heightOf("rta.level"), 200.0 / 150, 0.05);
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
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Spectrum: reference"));
    up->click(); // first row: nothing
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).toString(), QStringLiteral("rta.reference"));
    down->click();
    down->click();
    down->click(); // last row: nothing
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(list->item(2)->data(Qt::UserRole).toString(), QStringLiteral("rta.reference"));
    dialog->accept();
    EXPECT_EQ(arranger->currentOrder(), (QStringList{"rta.level", "rta.spectrogram", "rta.reference"}));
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
    arranger->applyOrder({"rta.spectrogram"});
    std::unique_ptr<QDialog> dialog(arranger->buildDialog(&screen));
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("orderList"));
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).toString(), QStringLiteral("rta.spectrogram"));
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
    EXPECT_FALSE(graphs[0].window->isDetached());
    EXPECT_EQ(arranger->currentOrder(), (QStringList{"rta.level", "rta.reference", "rta.spectrogram"}));
}

} // namespace
