// Names from outside at their extremes (10 000 characters, Arabic, Hebrew) on
// the first-start window size: every button stays inside its card and screen,
// long names are cut with the whole name in the tip, and right-to-left names
// are drawn where they can be seen.
#include "window_fixture.h"

#include "app/soundlevel/meter_tile.h"
#include "app/soundlevel/spl_panel.h"
#include "app/spectrum/transfer_panel.h"

#include <QImage>
#include <QScrollArea>
#include <QTest>

using zv::test::FakeWindow;

namespace {

const QString kLong(10000, QLatin1Char('W'));
const QString kArabic = QString::fromUtf8("ميكروفون المسرح");
const QString kHebrew = QString::fromUtf8("מיקרופון במה");

QRect inWindow(const QWidget* w, const QWidget* window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// Pixels of `area` in the window's picture that differ from its first pixel:
// text drawn there, or nothing.
int inkIn(const QImage& picture, const QRect& area)
{
    const QRect r = area.intersected(picture.rect());
    if (r.isEmpty())
        return 0;
    const QRgb ground = picture.pixel(r.topLeft());
    int ink = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = picture.pixel(x, y);
            ink += std::abs(qGray(c) - qGray(ground)) > 60;
        }
    return ink;
}

} // namespace

TEST_F(FakeWindow, ExtremeInputNamesKeepEveryButtonInsideAndRightToLeftNamesShow)
{
    const struct {
        const char* what;
        QString first, third, fourth;
    } rounds[] = {
        {"a long first name", kLong, kArabic, kHebrew},
        {"a right-to-left first name", kArabic, kHebrew, kLong},
    };
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.what);
        zv::app::AudioSettings::saveInputs("Box", {{round.first, zv::app::RoleMeasurementMic, {}},
                                                   {QString(), zv::app::RoleReference, {}},
                                                   {round.third, zv::app::RoleMeasurementMic, {}},
                                                   {round.fourth, zv::app::RoleMeasurementMic, {}}});
        auto& w = make();
        w.resize(1200, 780);  // the window's size at the first start
        w.show();
        w.startMeasurement();
        ASSERT_TRUE(w.engine.isRunning());
        for (int i = 0; i < 20; ++i) {
            block(0.1f);
            w.pumpAudio();
            t += 33;
        }
        w.showScreen(2);
        auto* spl = w.splPanel;
        for (bool open : {false, true}) {
            SCOPED_TRACE(open ? "meters open" : "meters folded");
            if (spl->detailsButton->isChecked() != open)
                spl->detailsButton->click();
            QTest::qWait(100);
            EXPECT_EQ(w.size(), QSize(1200, 780));
            const QRect screen = inWindow(spl, &w);
            EXPECT_TRUE(w.rect().contains(screen)) << screen.x() << "," << screen.y() << " " << screen.width();
            for (QPushButton* b : {spl->logButton, spl->logsButton, spl->addMeterButton}) {
                EXPECT_TRUE(b->isVisible()) << b->text().toStdString();
                EXPECT_TRUE(screen.contains(inWindow(b, &w))) << b->text().toStdString() << " at "
                                                                << inWindow(b, &w).x();
            }
            const QRect tilesView = inWindow(spl->tilesArea->viewport(), &w);
            ASSERT_FALSE(spl->tiles.isEmpty());
            for (const auto* tile : spl->tiles)
                EXPECT_LE(inWindow(tile, &w).right(), tilesView.right()) << inWindow(tile, &w).width();
            if (!open) {
                // The folded line reads left to right from its start, an
                // Arabic name in it too: its start is drawn, not left empty.
                const QImage line = w.grab().toImage();
                QRect start = inWindow(spl->tiles[0]->compactLabel, &w);
                start.setWidth(std::min(start.width(), 150));
                EXPECT_GT(inkIn(line, start.intersected(screen)), 30);
            }
            // The whole name in the tile's tips.
            EXPECT_TRUE(spl->tiles[0]->compactLabel->toolTip().contains(round.first));
        }

        // Every other screen stays inside the window too.
        for (int screen : {1, 3, 4, 0}) {
            w.showScreen(screen);
            QTest::qWait(100);
            EXPECT_EQ(w.size(), QSize(1200, 780)) << screen;
            const QRect shown = inWindow(w.screenStack->currentWidget(), &w);
            EXPECT_TRUE(w.rect().contains(shown)) << screen << ": " << shown.x() << "," << shown.width();
            if (screen == 1) {
                // The delay line names every mic: cut, the whole names in its tip.
                EXPECT_LE(w.transferPanel->delayChip->width(), shown.width() * 2 / 3) << w.transferPanel->delayChip->text().toStdString();
                EXPECT_TRUE(w.transferPanel->delayChip->toolTip().contains(kLong));
            }
        }

        // The cards: the Show button inside each card, each card inside the panel.
        const QImage picture = w.grab().toImage();
        const QRect panel = inWindow(w.channelPanel, &w);
        const QList<QLabel*> names = w.channelPanel->findChildren<QLabel*>(QStringLiteral("channelName"));
        ASSERT_GE(names.size(), 4);
        for (QPushButton* show : w.channelPanel->findChildren<QPushButton*>(QStringLiteral("showToggle"))) {
            const QRect card = inWindow(show->parentWidget(), &w);
            EXPECT_TRUE(card.contains(inWindow(show, &w))) << inWindow(show, &w).x();
            EXPECT_LE(card.right(), panel.right());
        }
        for (QLabel* name : names) {
            const QString full = name->toolTip().isEmpty() ? name->text() : name->toolTip();
            if (!name->toolTip().isEmpty()) {
                EXPECT_TRUE(name->text().endsWith(QChar(0x2026))) << "cut with an ellipsis";
            }
            const bool rtl = full.contains(kArabic) || full.contains(kHebrew);
            if (rtl) {
                // Drawn inside the part of the panel one sees.
                const QRect seen = inWindow(name, &w).intersected(panel);
                EXPECT_GT(inkIn(picture, seen), 30) << full.toStdString();
            }
        }
        const QList<QLabel*> longOnes = [&] {
            QList<QLabel*> out;
            for (QLabel* n : names)
                if (n->toolTip().contains(kLong))
                    out << n;
            return out;
        }();
        EXPECT_EQ(longOnes.size(), 1) << "the long name is cut and whole in its tip";
        window.reset();
    }
}
