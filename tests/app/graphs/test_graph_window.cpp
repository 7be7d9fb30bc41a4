/*
 * Tests how a graph leaves its place in a splitter and returns to it, and the tool buttons and
 * icons that go with it. A GraphWindow leaves a placeholder in the splitter and moves the graph
 * either into a window of its own (detach, putBack) or into another host (borrow, giveBack); the
 * two ways exclude each other. The fixture puts the graph between two neighbours, so a return to
 * the wrong index is noticed. The tests of the tool row and the icons at the end need no fixture.
 */
#include "app/graphs/graph_window.h"
#include "app/shell/language.h"
#include "support/qt_print.h"
#include "wait_for.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace zv::app;

namespace {

// A screen with three graphs in a vertical splitter; the middle one is
// carried by the GraphWindow under test.
class GraphWindowTest : public ::testing::Test {
protected:
    QWidget screen;
    QSplitter* splitter = nullptr;
    QWidget* above = nullptr;
    QWidget* graph = nullptr;
    QWidget* below = nullptr;
    GraphWindow* window = nullptr;

    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&screen);
        splitter = new QSplitter(Qt::Vertical, &screen);
        layout->addWidget(splitter);
        above = new QWidget;
        graph = new QWidget;
        graph->setObjectName(QStringLiteral("graph"));
        below = new QWidget;
        splitter->addWidget(above);
        splitter->addWidget(graph);
        splitter->addWidget(below);
        screen.resize(600, 640);
        screen.show();
        window = new GraphWindow(graph, splitter);
        window->setTitle(QStringLiteral("Magnitude"));
        // Uneven on purpose: a return that mixed up the places or shared the height out anew would
        // show when the sizes are compared.
        splitter->setSizes({100, 200, 300});
    }

    // Gives the placeholder only while the graph is away; otherwise index 1 holds the graph
    // itself.
    QWidget* placeholderAt(int index) const { return splitter->widget(index); }
};

} // namespace

TEST_F(GraphWindowTest, DetachLeavesAPlaceholderAndOpensAWindow)
{
    QSignalSpy detached(window, &GraphWindow::detachedChanged);
    QSignalSpy moved(window, &GraphWindow::placeChanged);
    window->detach();
    ASSERT_TRUE(window->isDetached());
    EXPECT_EQ(splitter->indexOf(graph), -1);
    QWidget* placeholder = placeholderAt(1);
    EXPECT_EQ(placeholder->objectName(), QStringLiteral("detachPlaceholder"));
    auto* label = placeholder->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("This graph is shown in a window of its own."));
    auto* back = placeholder->findChild<QPushButton*>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text(), QStringLiteral("Put it back here"));
    EXPECT_EQ(back->property("role").toString(), QStringLiteral("secondary"));

    QWidget* own = window->detachWindow();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isWindow());
    EXPECT_TRUE(own->isVisible());
    EXPECT_EQ(graph->window(), own);
    EXPECT_EQ(own->windowTitle(), QString::fromUtf8("Orvane – Magnitude"));
    window->setTitle(QStringLiteral("Phase"));
    EXPECT_EQ(own->windowTitle(), QString::fromUtf8("Orvane – Phase"));
    // isVisibleTo asks whether the button would show if the graph did, so the result does not
    // depend on the screen being visible.
    EXPECT_FALSE(window->detachButton()->isVisibleTo(graph));

    ASSERT_EQ(detached.count(), 1);
    // The argument is the new state: true after detach, false after the return.
    EXPECT_TRUE(detached[0][0].toBool());
    EXPECT_EQ(moved.count(), 1);

    window->detach(); // already detached: nothing
    EXPECT_EQ(detached.count(), 1);
}

TEST_F(GraphWindowTest, WindowSizeFollowsTheGraph)
{
    struct Case {
        QSize graph;
        QSize window;
    };
    for (const Case c : {Case{{600, 200}, {900, 520}}, Case{{1200, 300}, {1200, 600}}}) {
        // Must come before detach, which takes the size of the window from the graph. A small
        // graph gets a larger window, 900 x 520 for 600 x 200, while a width of 1200 is kept.
        graph->resize(c.graph);
        window->detach();
        ASSERT_TRUE(window->isDetached());
        EXPECT_EQ(window->detachWindow()->size(), c.window);
        window->putBack();
    }
}

TEST_F(GraphWindowTest, ClosingTheWindowPutsTheGraphBackInPlace)
{
    const QList<int> sizes = splitter->sizes();
    window->detach();
    // A QPointer turns null when its object is deleted, so the last check can watch for the
    // deletion without touching freed memory.
    QPointer<QWidget> own = window->detachWindow();
    QPointer<QWidget> placeholder = placeholderAt(1);
    QSignalSpy detached(window, &GraphWindow::detachedChanged);
    own->close();
    // The graph is back as soon as close() returns. Only the deletions wait for the event loop,
    // since the window must outlive its own close event.
    EXPECT_FALSE(window->isDetached());
    EXPECT_EQ(splitter->indexOf(graph), 1);
    EXPECT_TRUE(graph->isVisibleTo(splitter));
    EXPECT_EQ(splitter->count(), 3);
    EXPECT_EQ(splitter->sizes(), sizes);
    EXPECT_TRUE(window->detachButton()->isVisibleTo(graph));
    ASSERT_EQ(detached.count(), 1);
    EXPECT_FALSE(detached[0][0].toBool());
    EXPECT_TRUE(waitFor([&] { return own.isNull() && placeholder.isNull(); })) << "both deleted later";
}

TEST_F(GraphWindowTest, PlaceholderButtonAndDetachButtonPutBack)
{
    window->detach();
    // This button sits in the very placeholder that its click removes, one more reason for
    // deleting that later.
    placeholderAt(1)->findChild<QPushButton*>()->click();
    EXPECT_FALSE(window->isDetached());
    EXPECT_EQ(splitter->indexOf(graph), 1);

    window->detachButton()->click();
    EXPECT_TRUE(window->isDetached());
    // The button is hidden while the graph is detached, but click() works on hidden buttons too.
    // The second click undoes the first.
    window->detachButton()->click();
    EXPECT_FALSE(window->isDetached());
    EXPECT_EQ(splitter->indexOf(graph), 1);
}

TEST_F(GraphWindowTest, HidingWhileDetachedHidesOnlyThePlaceholder)
{
    window->detach();
    // While the graph is away, the placeholder holds the wanted visibility and putBack passes it
    // on. That is why the graph comes back hidden, although it was visible in its window.
    window->setGraphVisible(false);
    EXPECT_FALSE(placeholderAt(1)->isVisibleTo(splitter));
    EXPECT_TRUE(graph->isVisible()) << "still shown in its own window";
    window->putBack();
    EXPECT_EQ(splitter->indexOf(graph), 1);
    EXPECT_FALSE(graph->isVisibleTo(splitter));
    window->setGraphVisible(true);
    EXPECT_TRUE(graph->isVisibleTo(splitter));
}

TEST_F(GraphWindowTest, AHiddenGraphDetachesWithAHiddenPlaceholder)
{
    // Here the state travels the other way first: from the hidden graph to the placeholder, then
    // back to the graph.
    graph->hide();
    window->detach();
    EXPECT_FALSE(placeholderAt(1)->isVisibleTo(splitter));
    window->putBack();
    EXPECT_FALSE(graph->isVisibleTo(splitter));
}

TEST_F(GraphWindowTest, DeletedPlaceholderSendsTheGraphToTheEnd)
{
    window->detach();
    // The placeholder marks the way back. Without it no index is known, so the graph is added
    // after the two neighbours left, at index 2.
    delete placeholderAt(1);
    window->putBack();
    EXPECT_EQ(splitter->indexOf(graph), splitter->count() - 1);
    EXPECT_TRUE(graph->isVisibleTo(splitter));
}

TEST_F(GraphWindowTest, BorrowAndGiveBack)
{
    QWidget host;
    new QVBoxLayout(&host);
    host.show();
    QSignalSpy moved(window, &GraphWindow::placeChanged);
    const QList<int> sizes = splitter->sizes();
    ASSERT_TRUE(window->borrow(&host));
    EXPECT_TRUE(window->isBorrowed());
    EXPECT_EQ(graph->parentWidget(), &host);
    EXPECT_EQ(placeholderAt(1)->objectName(), QStringLiteral("borrowPlaceholder"));
    EXPECT_FALSE(window->detachButton()->isVisibleTo(graph));

    EXPECT_FALSE(window->borrow(&host)) << "borrowed already";
    window->detach();
    EXPECT_FALSE(window->isDetached()) << "detach of a borrowed graph does nothing";

    // For a borrowed graph, too, visibility is set on the placeholder and the host is left alone.
    window->setGraphVisible(false);
    EXPECT_FALSE(placeholderAt(1)->isVisibleTo(splitter));
    window->setGraphVisible(true);

    window->giveBack();
    EXPECT_FALSE(window->isBorrowed());
    EXPECT_EQ(splitter->indexOf(graph), 1);
    EXPECT_EQ(splitter->count(), 3);
    EXPECT_EQ(splitter->sizes(), sizes);
    EXPECT_TRUE(window->detachButton()->isVisibleTo(graph));
    // One signal for the borrow and one for the return; the refused borrow and detach in between
    // sent none.
    EXPECT_EQ(moved.count(), 2);
    window->giveBack(); // not borrowed: nothing
    EXPECT_EQ(moved.count(), 2);
}

TEST_F(GraphWindowTest, BorrowIsRefusedWhereItCannotApply)
{
    QWidget noLayout;
    EXPECT_FALSE(window->borrow(nullptr));
    EXPECT_FALSE(window->borrow(&noLayout));
    QWidget host;
    new QVBoxLayout(&host);
    window->detach();
    EXPECT_FALSE(window->borrow(&host)) << "detached";
    window->putBack();

    QWidget elsewhere;
    // Takes the graph out behind the back of the GraphWindow. With no index in the splitter there
    // is no place for a placeholder, so borrow and detach both do nothing. The graph now belongs
    // to elsewhere and is deleted with it at the end of the test.
    graph->setParent(&elsewhere);
    EXPECT_FALSE(window->borrow(&host)) << "not in its splitter";
    window->detach();
    EXPECT_FALSE(window->isDetached());
}

TEST_F(GraphWindowTest, CornerWidgetHoldsTheGivenButtonsThenDetach)
{
    auto* help = new QToolButton;
    // Null stands for a button the caller does not have and is skipped. The row becomes the parent
    // of the buttons it is given.
    QWidget* row = window->makeCornerWidget(help, nullptr);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->parentWidget(), graph);
    EXPECT_EQ(help->parentWidget(), row);
    EXPECT_EQ(window->detachButton()->parentWidget(), row);
    EXPECT_EQ(window->detachButton()->property("role").toString(), QStringLiteral("icon"));
    EXPECT_FALSE(window->detachButton()->icon().isNull());
}

TEST_F(GraphWindowTest, LanguageChangeWhileDetachedRetranslatesThePlaceholder)
{
    // Removed here and again at the end, so the test neither meets a stored language nor leaves
    // one behind for the next test.
    QSettings().remove(QStringLiteral("ui/language"));
    window->detach();
    QWidget* placeholder = placeholderAt(1);
    Language language;
    language.setLanguage(QStringLiteral("ja"));
    // The change reaches the widgets as a posted event, so the queue must be run before their
    // texts are read.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(placeholder->findChild<QLabel*>()->text(), QString::fromUtf8("このグラフは専用のウィンドウに表示されています。"));
    EXPECT_EQ(placeholder->findChild<QPushButton*>()->text(), QString::fromUtf8("ここに戻す"));
    language.setLanguage(QStringLiteral("en"));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(placeholder->findChild<QPushButton*>()->text(), QStringLiteral("Put it back here"));
    QSettings().remove(QStringLiteral("ui/language"));
}

TEST(ToolRow, SpacesTheNonNullWidgets)
{
    QWidget parent;
    auto* a = new QToolButton;
    auto* b = new QToolButton;
    QWidget* row = makeToolRow(&parent, {a, nullptr, b});
    auto* layout = qobject_cast<QHBoxLayout*>(row->layout());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->spacing(), 4);
    EXPECT_EQ(layout->contentsMargins(), QMargins());
    // A null treated as a widget would bring a second spacing and make more than three items.
    ASSERT_EQ(layout->count(), 3); // a, a spacing of 4, b
    EXPECT_EQ(layout->itemAt(0)->widget(), a);
    ASSERT_NE(layout->itemAt(1)->spacerItem(), nullptr);
    EXPECT_EQ(layout->itemAt(1)->spacerItem()->sizeHint().width(), 4);
    EXPECT_EQ(layout->itemAt(2)->widget(), b);
    EXPECT_EQ(a->parentWidget(), row);
}

namespace {

// Counts each pixel with an alpha above 0, faint edges included, so a result of 0 means that
// nothing at all was drawn.
int opaquePixels(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qAlpha(img.pixel(x, y)) > 0;
    return n;
}

} // namespace

TEST(ToolIcons, EveryKindAtEveryPixelRatio)
{
    // The icon must hold a pixmap of its own for each ratio. Sizes are cut off and not rounded: at
    // 1.25, 22 * 1.25 = 27.5 gives 27 and 18 * 1.25 = 22.5 gives 22.
    const QList<double> ratios = {1.0, 1.25, 1.5, 2.0, 3.0};
    // Kinds 0 to 9 draw something; the last test takes the numbers on either side, -1 and 10.
    for (int kind = 0; kind <= 9; ++kind) {
        const QIcon icon = toolIcon(kind);
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            const QList<QSize> sizes = icon.availableSizes(mode);
            for (double dpr : ratios)
                EXPECT_TRUE(sizes.contains(QSize(int(22 * dpr), int(18 * dpr)))) << kind << " @" << dpr;
        }
        for (double dpr : ratios) {
            const QPixmap p = paintToolIcon(kind, Qt::white, dpr);
            EXPECT_EQ(p.size(), QSize(int(22 * dpr), int(18 * dpr)));
            EXPECT_DOUBLE_EQ(p.devicePixelRatio(), dpr);
            EXPECT_GT(opaquePixels(p.toImage()), 0) << kind << " @" << dpr;
        }
    }
}

TEST(ToolIcons, WhiteForNormalAndGreyForDisabled)
{
    const QIcon icon = toolIcon(8); // pause: two filled bars
    const QImage normal = icon.pixmap(QSize(22, 18), 1.0, QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(QSize(22, 18), 1.0, QIcon::Disabled).toImage();
    // At ratio 1.0 a pixel equals a logical unit. Row 9 is half the height of 18, x = 7 lies in
    // the left bar, and x = 11 is the middle of the width of 22.
    EXPECT_EQ(normal.pixelColor(7, 9), QColor(Qt::white));
    EXPECT_EQ(disabled.pixelColor(7, 9), QColor(91, 98, 117));
    EXPECT_EQ(qAlpha(normal.pixel(11, 9)), 0) << "gap between the bars";
}

TEST(ToolIcons, PlayIsAFilledTriangle)
{
    const QImage img = paintToolIcon(9, Qt::white, 2.0).toImage();
    EXPECT_EQ(img.size(), QSize(44, 36));
    // At ratio 2.0 this pixel is the logical point (10, 9.5), near the centre of the 22 x 18 area;
    // (40, 4) is (20, 2), close to the top right corner.
    EXPECT_EQ(img.pixelColor(20, 19), QColor(Qt::white)) << "inside";
    EXPECT_EQ(qAlpha(img.pixel(40, 4)), 0) << "outside";
}

TEST(ToolIcons, UnknownKindsAreTransparent)
{
    for (int kind : {10, -1}) {
        const QIcon icon = toolIcon(kind);
        for (double dpr : {1.0, 1.25, 1.5, 2.0, 3.0}) {
            const QPixmap p = icon.pixmap(QSize(22, 18), dpr);
            // An unknown kind still gives a real pixmap that is merely empty. A null one would
            // also count 0 opaque pixels, so it has to be ruled out first.
            ASSERT_FALSE(p.isNull());
            EXPECT_EQ(opaquePixels(p.toImage()), 0) << kind << " @" << dpr;
        }
    }
}
