// The window at the first-start size and the usual screen sizes, in English
// and Japanese, measuring two microphones with the option boxes open: every
// screen fits its width, the main graphs keep a useful height, the sound
// level tiles and the trace cards are whole. And the first window fits the
// screen it opens on.

#include "measuring_fixture.h"

#include "app/graphs/help_button.h"
#include "app/graphs/spectrum_view.h"
#include "app/soundlevel/level_history_view.h"
#include "app/soundlevel/meter_tile.h"
#include "app/soundlevel/spl_panel.h"
#include "app/spectrum/rta_panel.h"
#include "app/spectrum/stored_trace.h"
#include "app/spectrum/trace_library.h"
#include "app/spectrum/transfer_panel.h"

#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QRegularExpression>

#include <complex>

using namespace zv::app;

namespace {

const QSize kSizes[] = {{1200, 780}, {1366, 768}, {1920, 1080}};
const char* const kLanguages[] = {"en", "ja"};

// The rectangle of a widget in the coordinates of another (an ancestor).
QRect rectIn(const QWidget* widget, const QWidget* ancestor)
{
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

std::string where(const char* language, QSize size, int screen)
{
    if (!size.isValid())
        return QStringLiteral("%1 at the smallest size, screen %2").arg(QLatin1String(language)).arg(screen).toStdString();
    return QStringLiteral("%1 at %2 x %3, screen %4")
        .arg(QLatin1String(language))
        .arg(size.width())
        .arg(size.height())
        .arg(screen)
        .toStdString();
}

} // namespace

class WindowFit : public zv::test::MeasuringWindow {
protected:
    // The window measuring two microphones, both option boxes open, with two stored traces.
    MainWindow& opened(const char* languageCode)
    {
        // Each language's window starts on an empty data folder.
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        QSettings().setValue("rta/detailsOpen", true);
        QSettings().setValue("transfer/detailsOpen", true);
        language.setLanguage(QString::fromLatin1(languageCode));
        MainWindow& w = measuring();
        const std::pair<const char*, QColor> traces[] = {{"Stalls row 12, seat 8", QColor("#ff8a65")},
                                                         {"Balcony", QColor("#9be15d")}};
        for (const auto& [name, color] : traces) {
            StoredTrace trace;
            trace.name = QString::fromUtf8(name);
            trace.color = color;
            trace.measured = QDateTime::currentDateTimeUtc();
            trace.binSpacingHz = 2.9296875;
            trace.h.assign(8192, std::complex<double>(1.0, 0.0));
            trace.coherence.assign(8192, 1.0);
            EXPECT_TRUE(w.traceLibrary->add(trace));
        }
        feedNoise(1.0);
        w.show();
        return w;
    }

    void showAt(MainWindow& w, QSize size, int screen)
    {
        w.resize(size);
        w.showScreen(screen);
        // The header row, the tile grid and the splitters settle in zero-delay passes.
        for (int i = 0; i < 8; ++i)
            QCoreApplication::processEvents();
    }

    static QScrollArea* page(MainWindow& w) { return qobject_cast<QScrollArea*>(w.screenStack->currentWidget()); }

    void TearDown() override
    {
        language.setLanguage("en");
        MeasuringWindow::TearDown();
    }
};

TEST_F(WindowFit, NoScreenScrollsSidewaysAndTheMainGraphsKeepTheirHeight)
{
    for (const char* lang : kLanguages) {
        MainWindow& w = opened(lang);
        QWidget* const mainGraphs[4] = {w.rtaPanel->levelView, w.transferPanel->magnitudeGraph, w.splPanel->historyView,
                                        nullptr};
        // The three sizes, then the window's own minimum on each screen.
        for (QSize size : {kSizes[0], kSizes[1], kSizes[2], QSize()}) {
            for (int screen = 0; screen < 4; ++screen) {
                if (!size.isValid()) {
                    w.showScreen(screen);
                    QCoreApplication::processEvents();
                    showAt(w, w.minimumSizeHint(), screen);
                } else {
                    showAt(w, size, screen);
                }
                QScrollArea* area = page(w);
                ASSERT_NE(area, nullptr);
                EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << where(lang, size, screen);
                EXPECT_LE(area->widget()->width(), area->viewport()->width()) << where(lang, size, screen);
                if (QWidget* graph = mainGraphs[screen]) {
                    EXPECT_GE(graph->height(), 160) << where(lang, size, screen);
                    // Whole in width: its frequency axis is not cut at the right.
                    EXPECT_LE(rectIn(graph, area->viewport()).right(), area->viewport()->width() - 1)
                        << where(lang, size, screen);
                }
            }
        }
        window.reset();
    }
}

TEST_F(WindowFit, EveryFoldedMeterTileIsWhollyInView)
{
    for (const char* lang : kLanguages) {
        MainWindow& w = opened(lang);
        for (QSize size : kSizes) {
            showAt(w, size, 2);
            SplPanel* spl = w.splPanel;
            ASSERT_GE(spl->tiles.size(), 5);
            const QRect view = spl->tilesArea->viewport()->rect();
            for (int k = 0; k < spl->tiles.size(); ++k) {
                MeterTile* tile = spl->tiles[k];
                EXPECT_TRUE(tile->isVisible()) << where(lang, size, 2) << ", tile " << k;
                EXPECT_TRUE(view.contains(rectIn(tile, spl->tilesArea->viewport())))
                    << where(lang, size, 2) << ", tile " << k;
            }
        }
        window.reset();
    }
}

TEST_F(WindowFit, EveryTraceCardWithItsHelpButtonIsInsideThePanel)
{
    for (const char* lang : kLanguages) {
        MainWindow& w = opened(lang);
        for (QSize size : kSizes) {
            showAt(w, size, 1);
            QList<QWidget*> rows = w.tracesCard->findChildren<QWidget*>("traceRow");
            ASSERT_EQ(rows.size(), 2);
            for (QWidget* row : rows) {
                auto* scroll = qobject_cast<QScrollArea*>(row->parentWidget()->parentWidget()->parentWidget());
                ASSERT_NE(scroll, nullptr);
                // The list scrolls up and down, never sideways: across, each card is whole.
                const int width = scroll->viewport()->width();
                const QRect card = rectIn(row, scroll->viewport());
                EXPECT_GE(card.left(), 0) << where(lang, size, 1);
                EXPECT_LE(card.right(), width - 1) << where(lang, size, 1);
                const QList<HelpButton*> helps = row->findChildren<HelpButton*>();
                ASSERT_EQ(helps.size(), 1);
                EXPECT_FALSE(helps[0]->isHidden());
                const QRect help = rectIn(helps[0], scroll->viewport());
                EXPECT_GE(help.left(), card.left()) << where(lang, size, 1);
                EXPECT_LE(help.right(), card.right()) << where(lang, size, 1);
            }
        }
        window.reset();
    }
}

// Run in its own process on a screen of a chosen size (below): on any screen
// the first window lies inside the available area; where that area is
// larger than 1200 x 780 the window takes the room instead of staying small.
TEST_F(WindowFit, TheFirstWindowFitsItsScreen)
{
    MainWindow w(&language);
    QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect available = screen->availableGeometry();
    EXPECT_LE(w.width(), available.width());
    EXPECT_LE(w.height(), available.height());
    EXPECT_TRUE(available.contains(w.geometry())) << "available " << available.width() << " x "
                                                  << available.height();
    if (available.width() >= 1300 && available.height() >= 880) {
        EXPECT_GT(w.width(), 1200);
        EXPECT_GT(w.height(), 780);
        EXPECT_GE(w.width(), available.width() - 48);
        EXPECT_GE(w.height(), available.height() - 96);
    }
    if (qEnvironmentVariableIsSet("ZV_FIRST_WINDOW_SIZE"))
        std::printf("first window %d x %d\n", w.width(), w.height());
}

TEST(WindowFirstSize, OnScreensOfEverySize)
{
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{1920, 1080}, Case{2560, 1440}, Case{1366, 768}, Case{1024, 600}}) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QFile config(dir.filePath("screen.json"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral("{\"screens\": [{\"name\": \"Screen\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                    "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                         .arg(c.width)
                         .arg(c.height)
                         .toUtf8());
        config.close();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName());
        env.insert("ZV_FIRST_WINDOW_SIZE", "1");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=WindowFit.TheFirstWindowFitsItsScreen"});
        ASSERT_TRUE(child.waitForFinished(120000));
        const QString out = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << c.width << " x " << c.height << ":\n" << out.toStdString();
        EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
        // The child saw the screen asked for: its window is sized by it.
        const QRegularExpressionMatch m = QRegularExpression("first window (\\d+) x (\\d+)").match(out);
        ASSERT_TRUE(m.hasMatch()) << out.toStdString();
        EXPECT_LE(m.captured(1).toInt(), c.width);
        EXPECT_LE(m.captured(2).toInt(), c.height);
        EXPECT_GE(m.captured(1).toInt(), std::min(c.width - 48, 1200)) << c.width;
        if (c.width > 1300)
            EXPECT_GE(m.captured(1).toInt(), c.width - 48) << c.width;
    }
}
