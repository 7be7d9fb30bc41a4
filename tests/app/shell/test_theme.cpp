/*
 * Checks the application's theme at three levels: the text of its style sheet, the palette and
 * font that theme::apply sets, and the size and painted look of real widgets. Some tests read the
 * application's palette and style sheet without applying the theme themselves, so it must be in
 * force before they run. The role helpers set dynamic properties, which the selectors of the style
 * sheet match. Painted results are judged by grabbing a widget into an image and counting pixels.
 * The application object is shared, so a test that changes its font or style sheet puts it back.
 */
#include "app/shell/theme.h"
#include "support/qt_print.h"
#include "support/text_fits.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTableWidget>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace zv::app;

namespace {

// Restores the application font after a test changes it.
struct FontGuard {
    // Read when the guard is built, so the guard has to be declared before the first change of the
    // font.
    QFont saved = QApplication::font();
    ~FontGuard() { QApplication::setFont(saved); }
};

// Pixels of text drawn in the theme's white: none where a text is disabled.
int whitePixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts when all three channels are above 200; the bool adds 0 or 1. The
            // disabled text colour #5b6275 is (91, 98, 117) and stays far below, while the edge
            // pixels of white text count only when they are bright enough.
            n += c.red() > 200 && c.green() > 200 && c.blue() > 200;
        }
    return n;
}

} // namespace

TEST(ThemeStyleSheet, HasNoPlaceholdersLeft)
{
    const QString s = theme::styleSheet();
    // Finds capital letters between two percent signs, the form of a placeholder that was not
    // replaced.
    EXPECT_FALSE(s.contains(QRegularExpression(QStringLiteral("%[A-Z]+%")))) << s.toStdString();
    EXPECT_TRUE(s.startsWith(QLatin1Char('\n')));
}

TEST(ThemeStyleSheet, SizesAndColoursOfTheMainRules)
{
    const QString s = theme::styleSheet();
    // The rules are compared letter by letter, spaces included. 30 px of content plus a 1 px
    // border on both sides makes 32 px, and the radius of 16 px is half of that, so the ends are
    // fully round.
    EXPECT_TRUE(s.contains(QStringLiteral(
        "QPushButton, QToolButton { background: #252935; border: 1px solid #303545; border-radius: 16px; "
        "padding: 0px 16px; min-height: 30px; max-height: 30px; }")));
    EXPECT_TRUE(s.contains(QStringLiteral("font-weight: 700; min-height: 44px; max-height: 44px; padding: 0px 24px;")));
    EXPECT_TRUE(s.contains(QStringLiteral("QLabel[alert=\"true\"] { color: #ff6b8b; font-weight: 600; }")));
    // The longer placeholder is replaced first: text on the accent stays dark.
    EXPECT_TRUE(s.contains(QStringLiteral(
        "QPushButton[role=\"primary\"] { background: #2ed3bf; color: #0d1b1c;")));
    EXPECT_TRUE(s.contains(QStringLiteral("QComboBox::down-arrow { image: url(:/resources/ui/chevron-down.png);")));
}

TEST(ThemeStyleSheet, PrimaryRuleComesBeforeCheckedPrimary)
{
    // Equal weight: the later rule wins, so a checked Measure button turns pink.
    const QString s = theme::styleSheet();
    // The search text includes the space and the brace after the bracket. Without them it would
    // also match the ":checked" rule and the order could not be told.
    const auto plain = s.indexOf(QStringLiteral("QPushButton[role=\"primary\"] {"));
    const auto checked = s.indexOf(QStringLiteral("QPushButton[role=\"primary\"]:checked {"));
    ASSERT_GE(plain, 0);
    ASSERT_GE(checked, 0);
    EXPECT_LT(plain, checked);
}

TEST(ThemeImages, StyleSheetImagesAreEmbeddedAtBothDensities)
{
    for (const char* name : {"check", "chevron-down", "chevron-up"}) {
        // Qt picks the "@2x" file by its name on screens of double density, so both files must
        // exist and the second must be exactly twice as large: 12 px and 24 px.
        const QString base = QStringLiteral(":/resources/ui/%1").arg(QLatin1String(name));
        const QImage one(base + QStringLiteral(".png"));
        const QImage two(base + QStringLiteral("@2x.png"));
        ASSERT_FALSE(one.isNull()) << name;
        ASSERT_FALSE(two.isNull()) << name;
        EXPECT_EQ(one.size(), QSize(12, 12)) << name;
        EXPECT_EQ(two.size(), QSize(24, 24)) << name;
        EXPECT_TRUE(one.hasAlphaChannel()) << name;
        EXPECT_EQ(qAlpha(one.pixel(0, 0)), 0) << name << ": corners stay transparent";
    }
}

TEST(ThemeApply, PaletteRoles)
{
    // Reads the palette in force and does not apply the theme, so a run without the theme fails
    // here.
    const QPalette p = QApplication::palette();
    struct Case {
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
        const char* color;
    };
    // Window is the same colour in all three groups, and Text stays white in an inactive window,
    // so the look does not change when the focus leaves. Only the disabled texts turn to the dim
    // #5b6275.
    const Case cases[] = {
        {QPalette::Active, QPalette::Window, "#14171f"},
        {QPalette::Inactive, QPalette::Window, "#14171f"},
        {QPalette::Disabled, QPalette::Window, "#14171f"},
        {QPalette::Active, QPalette::WindowText, "#ffffff"},
        {QPalette::Active, QPalette::Base, "#252935"},
        {QPalette::Active, QPalette::AlternateBase, "#1c202a"},
        {QPalette::Active, QPalette::Text, "#ffffff"},
        {QPalette::Active, QPalette::Button, "#252935"},
        {QPalette::Active, QPalette::ButtonText, "#ffffff"},
        {QPalette::Active, QPalette::Highlight, "#2ed3bf"},
        {QPalette::Active, QPalette::HighlightedText, "#0d1b1c"},
        {QPalette::Active, QPalette::ToolTipBase, "#252935"},
        {QPalette::Active, QPalette::ToolTipText, "#ffffff"},
        {QPalette::Active, QPalette::PlaceholderText, "#ffffff"},
        {QPalette::Active, QPalette::Mid, "#303545"},
        {QPalette::Active, QPalette::Dark, "#14171f"},
        {QPalette::Active, QPalette::Light, "#252935"},
        {QPalette::Active, QPalette::Link, "#2ed3bf"},
        {QPalette::Disabled, QPalette::WindowText, "#5b6275"},
        {QPalette::Disabled, QPalette::Text, "#5b6275"},
        {QPalette::Disabled, QPalette::ButtonText, "#5b6275"},
        {QPalette::Inactive, QPalette::Text, "#ffffff"},
    };
    for (const Case& c : cases) {
        const QBrush b = p.brush(c.group, c.role);
        EXPECT_EQ(b.color().name(), QLatin1String(c.color)) << int(c.group) << "/" << int(c.role);
        // A brush has a style beside its colour; with no pattern the right colour would still
        // paint nothing.
        EXPECT_EQ(b.style(), Qt::SolidPattern);
    }
}

TEST(ThemeApply, FusionStyleAndStyleSheet)
{
    EXPECT_EQ(qApp->styleSheet(), theme::styleSheet());
    // With a style sheet the application style is wrapped; look beneath it.
    qApp->setStyleSheet(QString());
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    // Put back for the tests that follow, which share the application object.
    qApp->setStyleSheet(theme::styleSheet());
}

TEST(ThemeApply, FontsNeverBelowTenPoints)
{
    // Both setFont and theme::apply change the font of the whole application.
    FontGuard guard;
    struct Case {
        double before;
        double after;
    };
    // Ten points is a floor and not a scale: 9 and 6.5 are raised to 10, while 10 and 12 stay as
    // they are.
    for (const Case c : {Case{9, 10}, Case{6.5, 10}, Case{10, 10}, Case{12, 12}}) {
        QFont f = QApplication::font();
        f.setPointSizeF(c.before);
        QApplication::setFont(f);
        theme::apply(qApp);
        EXPECT_DOUBLE_EQ(QApplication::font().pointSizeF(), c.after) << c.before;
    }
    // A font sized in pixels has no point size and is left alone.
    QFont px = QApplication::font();
    // For such a font pointSizeF() returns -1, which a plain "less than 10" would take for a font
    // that is too small.
    px.setPixelSize(9);
    QApplication::setFont(px);
    theme::apply(qApp);
    EXPECT_EQ(QApplication::font().pixelSize(), 9);
}

TEST(ThemeRoles, PropertiesAreSet)
{
    QFrame frame;
    theme::setCard(&frame);
    // The property is what ties the widget to the style sheet: a selector such as
    // QLabel[alert="true"] matches on it.
    EXPECT_TRUE(frame.property("card").toBool());

    QLabel alert;
    theme::setAlert(&alert);
    EXPECT_TRUE(alert.property("alert").toBool());

    QPushButton primary;
    theme::setPrimaryRole(&primary);
    EXPECT_EQ(primary.property("role").toString(), QStringLiteral("primary"));
    EXPECT_EQ(primary.minimumWidth(), 180);

    QPushButton secondary;
    theme::setSecondaryRole(&secondary);
    EXPECT_EQ(secondary.property("role").toString(), QStringLiteral("secondary"));

    QPushButton pill;
    // A plain QPushButton is not checkable, so the change seen below must come from setPillRole.
    EXPECT_FALSE(pill.isCheckable());
    theme::setPillRole(&pill);
    EXPECT_TRUE(pill.isCheckable());
    EXPECT_EQ(pill.property("role").toString(), QStringLiteral("pill"));

    QToolButton icon;
    theme::setIconRole(&icon);
    EXPECT_EQ(icon.property("role").toString(), QStringLiteral("icon"));
    EXPECT_EQ(icon.iconSize(), QSize(22, 18));
    EXPECT_EQ(icon.focusPolicy(), Qt::NoFocus);
}

TEST(ThemeRoles, CaptionAndSectionTitleScaleTheFontEachTime)
{
    QLabel caption;
    const double base = caption.font().pointSizeF();
    // A font sized in pixels would give -1 here, and the factors below would mean nothing.
    ASSERT_GT(base, 0);
    theme::setCaption(&caption);
    EXPECT_TRUE(caption.property("caption").toBool());
    EXPECT_NEAR(caption.font().pointSizeF(), base * 0.88, 0.01);
    // The factor works on the current font, so a second call shrinks it again: 10 pt becomes 8.8
    // pt and then 7.744 pt. Callers should set the caption once for each label.
    theme::setCaption(&caption);
    EXPECT_NEAR(caption.font().pointSizeF(), base * 0.88 * 0.88, 0.01);

    QLabel title;
    theme::setSectionTitle(&title);
    EXPECT_TRUE(title.property("sectionTitle").toBool());
    EXPECT_NEAR(title.font().pointSizeF(), base * 1.08, 0.01);
}

TEST(ThemeRoles, RoleOnAVisibleButtonRestylesAtOnce)
{
    QPushButton button(QStringLiteral("Measure"));
    button.show();
    // The button has to be shown and polished first; the point is a role that arrives after the
    // style was applied.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    // 30 px of content inside a 1 px border.
    EXPECT_EQ(button.minimumSizeHint().height(), 32);
    // Qt does not look at property selectors again when a property changes, so the helper itself
    // has to re-polish the button. Without that the height would stay at 32.
    theme::setPrimaryRole(&button);
    EXPECT_EQ(button.minimumSizeHint().height(), 44) << "primary buttons have no border";
    EXPECT_EQ(button.maximumHeight(), 44);
}

TEST(ThemeRoles, AlertLabelIsPaintedInTheStopColour)
{
    QLabel label;
    label.setText(QStringLiteral("Clipping"));
    theme::setAlert(&label);
    // The label is never shown, and the colour of the style sheet reaches its palette only when it
    // is polished.
    label.ensurePolished();
    EXPECT_EQ(label.palette().color(QPalette::WindowText).name(), QStringLiteral("#ff6b8b"));
}

TEST(ThemeSeries, ColoursWrapEvery8)
{
    // The index is taken modulo 8: 8 gives colour 0 again, 13 gives colour 5 and 14 gives colour
    // 6. Index 7 is the last one before the wrap.
    EXPECT_EQ(theme::seriesColor(0).name(), QStringLiteral("#2ed3bf"));
    EXPECT_EQ(theme::seriesColor(8), theme::seriesColor(0));
    EXPECT_EQ(theme::seriesColor(13).name(), QStringLiteral("#9be15d"));
    EXPECT_EQ(theme::seriesColor(14).name(), QStringLiteral("#ff8a65"));
    EXPECT_EQ(theme::seriesColor(7).name(), QStringLiteral("#7ee8fa"));
}

TEST(ThemeSizes, ComboWidthFromWidestItem)
{
    QComboBox empty;
    theme::fitComboWidth(&empty);
    // With no items there is no text to measure, and the lower bound of 130 px remains.
    EXPECT_EQ(empty.minimumWidth(), 130);

    // At least 64 px beside the text; more where the style draws more around it, so that a
    // box laid out at its minimum still shows its widest item whole.
    const QString wide(60, QLatin1Char('W'));
    // The second sheet adds 54 px of side padding, so a fixed allowance of 64 px may no longer be
    // enough for the text, the arrow and the frame together.
    for (const char* sheet : {"", "QComboBox { padding: 2px 30px 2px 24px; }"}) {
        QComboBox combo;
        combo.setStyleSheet(QLatin1String(sheet));
        combo.addItems({QStringLiteral("a"), wide});
        theme::fitComboWidth(&combo);
        const int text = QFontMetrics(combo.font()).horizontalAdvance(wide);
        EXPECT_GE(combo.minimumWidth(), text + 64) << sheet;
        // The box is set to its minimum width, the worst case a layout can give it; an empty
        // string from cutComboItems means that no item was cut.
        combo.resize(combo.minimumWidth(), combo.sizeHint().height());
        EXPECT_EQ(zv::test::cutComboItems(&combo), std::string()) << sheet;
    }
}

TEST(ThemeSizes, ButtonWidthFromBoldText)
{
    QPushButton button(QStringLiteral("Choose by purpose…"));
    theme::fitButtonWidth(&button, 40);
    // The width is measured in bold even though the button's own font may be lighter, so the text
    // still fits when a rule draws it bold.
    QFont bold = button.font();
    bold.setWeight(QFont::Bold);
    const int w = QFontMetrics(bold).horizontalAdvance(button.text());
    // The larger value wins: text of 150 px gives 190, unless the style itself asks for more.
    EXPECT_EQ(button.minimumWidth(), std::max(button.minimumSizeHint().width(), w + 40));
}

TEST(ThemeSizes, HeadingFont)
{
    QFont f;
    f.setPointSizeF(10);
    const QFont h = theme::headingFont(f);
    // 10 pt times 1.08 is 10.8 pt. The percentage spacing of 103 makes each letter's advance 3 %
    // wider.
    EXPECT_NEAR(h.pointSizeF(), 10.8, 1e-9);
    EXPECT_EQ(h.weight(), QFont::DemiBold);
    EXPECT_EQ(h.letterSpacingType(), QFont::PercentageSpacing);
    EXPECT_DOUBLE_EQ(h.letterSpacing(), 103);
    EXPECT_EQ(h.hintingPreference(), QFont::PreferFullHinting);
}

TEST(ThemeSizes, ResizeToScreenKeepsInsideTheAvailableArea)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    QWidget small;
    theme::resizeToScreen(&small, 300, 200);
    // The margins are 24 px in width and 48 px in height. On an available area of 1920 x 1040 the
    // small window keeps 300 x 200 and the large one is cut to 1896 x 992.
    EXPECT_EQ(small.size(), QSize(std::min(300, area.width() - 24), std::min(200, area.height() - 48)));
    QWidget large;
    theme::resizeToScreen(&large, area.width() + 500, area.height() + 500);
    EXPECT_EQ(large.size(), QSize(area.width() - 24, area.height() - 48));
}

TEST(ThemeRoles, CaptionOfAShownLabelSurvivesALaterRole)
{
    // A note on a card is a caption and then an alert: the second re-polish
    // must keep the caption's smaller font.
    QLabel label(QStringLiteral("Calibrate again"));
    label.show();
    // Read after show(), when the style has already been applied, so that the 0.88 is measured
    // from the font in use.
    const double base = label.font().pointSizeF();
    theme::setCaption(&label);
    theme::setAlert(&label);
    EXPECT_NEAR(label.font().pointSizeF(), base * 0.88, 0.01);
}


// The base rule paints every text white; a disabled field, table or menu
// entry must not look like one that can be used.
TEST(ThemeDisabled, DisabledTextsAreNotPaintedWhite)
{
    const QString text = QStringLiteral("Measurement mic 48000");
    QComboBox combo;
    combo.addItem(text);
    QLineEdit edit(text);
    QSpinBox spin;
    spin.setRange(0, 99999);
    spin.setValue(48000);
    QTableWidget table(1, 1);
    table.setItem(0, 0, new QTableWidgetItem(text));
    // The header text is painted as well and has to turn dim together with the cell.
    table.setHorizontalHeaderLabels({QStringLiteral("Name")});
    const struct {
        const char* what;
        QWidget* widget;
    } cases[] = {{"combo box", &combo}, {"line edit", &edit}, {"spin box", &spin}, {"table", &table}};
    for (const auto& c : cases) {
        // At least 260 px wide, so that there is room for the text to be drawn.
        c.widget->resize(std::max(260, c.widget->sizeHint().width()), c.widget->sizeHint().height());
        c.widget->setEnabled(true);
        // The enabled state is checked first: it proves that the text is drawn and counted, so
        // that a zero in the disabled state is not just an empty picture.
        EXPECT_GT(whitePixels(c.widget->grab().toImage()), 20) << c.what << " enabled";
        c.widget->setEnabled(false);
        EXPECT_EQ(whitePixels(c.widget->grab().toImage()), 0) << c.what << " disabled";
    }
}

TEST(ThemeDisabled, DisabledMenuEntriesLookDisabled)
{
    for (const bool enabled : {true, false}) {
        QMenu menu;
        menu.addAction(QStringLiteral("End comparison"))->setEnabled(enabled);
        menu.ensurePolished();
        // The menu is not popped up, so it has to be polished and given its size by hand before it
        // can be grabbed.
        menu.adjustSize();
        const QImage image = menu.grab().toImage();
        if (!enabled)
            image.save(QStringLiteral("/tmp/zv-theme-disabled-menu.png"));
        if (enabled)
            EXPECT_GT(whitePixels(image), 20);
        else
            EXPECT_EQ(whitePixels(image), 0);
    }
}

// Without an icon theme Qt's file dialog shows the style's own icons; the
// buttons' text padding must leave them room.
TEST(ThemeFileDialog, ToolButtonsShowTheirIcons)
{
    QFileDialog dialog(nullptr, QStringLiteral("Open"), QDir::tempPath());
    // A native dialog has no Qt child widgets, and findChildren would return no buttons.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.resize(700, 450);
    dialog.show();
    // Lets the layout and the first paint happen before the buttons are looked at.
    QApplication::processEvents();
    dialog.grab().save(QStringLiteral("/tmp/zv-theme-file-dialog.png"));
    const QList<QToolButton*> buttons = dialog.findChildren<QToolButton*>();
    // Keeps the loop from passing on an empty list.
    ASSERT_GE(buttons.size(), 5);
    for (QToolButton* b : buttons) {
        if (!b->isVisible())
            continue;
        ASSERT_FALSE(b->icon().isNull()) << qPrintable(b->objectName());
        // The middle of the button: the icon, not the plain fill.
        const QImage image = b->grab().toImage();
        // Sampled 4 px from the left edge at half height, where the button shows its background
        // and not its icon.
        const QColor fill = image.pixelColor(4, image.height() / 2);
        int drawn = 0;
        for (int y = image.height() / 2 - 6; y < image.height() / 2 + 6; ++y)
            for (int x = image.width() / 2 - 6; x < image.width() / 2 + 6; ++x) {
                const QColor c = image.pixelColor(x, y);
                // The three channel differences are added, and a sum over 60 counts as drawn. On a
                // fill of #252935 a white pixel gives 218 + 214 + 202 = 634. The square has 144
                // pixels, and more than 10 of them must differ.
                drawn += std::abs(c.red() - fill.red()) + std::abs(c.green() - fill.green()) + std::abs(c.blue() - fill.blue()) > 60;
            }
        EXPECT_GT(drawn, 10) << qPrintable(b->objectName());
    }
}
