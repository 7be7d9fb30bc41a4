/*
 * Gives the application its dark look and helps widgets fit it. apply() sets the style, palette,
 * font and style sheet once for the whole program; the role helpers then mark single widgets with
 * dynamic properties that the sheet's selectors match. Such a property takes effect when the
 * widget is polished again, so these helpers go through repolish(). The remaining functions work
 * out sizes from measured text or from the screen, and derive a heading font.
 */
#include "app/shell/theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QMetaProperty>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleHints>
#include <QStyleOptionComboBox>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace zv::app::theme {

namespace {

// The names between percent signs are filled in by styleSheet(); a new one needs an entry there,
// or it stays in the text and spoils its rule. Shades written as plain hex or rgba, such as those
// for hovering, do not follow the shared colours and have to be changed here by hand. Selectors in
// square brackets match the properties set by the helpers below, so a property name or role value
// must be changed in both places.
const char* const styleTemplate = R"(
QWidget { color: %TEXT%; }
/* The colour above would paint disabled texts like enabled ones */
QWidget:disabled { color: %DISABLED%; }
QMainWindow, QDialog, QWizard, QWizardPage { background: %WINDOW%; }
QToolTip { background: %FIELD%; color: %TEXT%; border: 1px solid %BORDER%; border-radius: 6px; padding: 4px 8px; }

/* Cards */
QFrame[card="true"] { background: %CARD%; border: 1px solid %BORDER%; border-radius: 14px; }
QLabel[sectionTitle="true"] { color: %TEXT%; font-weight: 600; }
QLabel[caption="true"] { color: %MUTED%; }
QLabel[alert="true"] { color: %STOP%; font-weight: 600; }
QFrame#header { background: %CARD%; border: none; border-bottom: 1px solid %BORDER%; }
QLabel#appName { font-weight: 700; }
QLabel#valueChip { background: %FIELD%; border: 1px solid %BORDER%; border-radius: 10px; padding: 0px 12px; font-weight: 600; }
QLabel#deviceChip { background: %FIELD%; border: 1px solid %BORDER%; border-radius: 14px; padding: 4px 12px; color: %MUTED%; }

/* Buttons */
QPushButton, QToolButton { background: %FIELD%; border: 1px solid %BORDER%; border-radius: 16px; padding: 0px 16px; min-height: %CH%px; max-height: %CH%px; }
QPushButton:hover, QToolButton:hover { background: #2e3341; }
QPushButton:pressed, QToolButton:pressed { background: #363c4c; }
QPushButton:disabled, QToolButton:disabled { color: #5b6275; background: #1f232c; border-color: #2a2e3a; }
QPushButton[role="primary"] { background: %ACCENT%; color: %ACCENTTEXT%; border: none; border-radius: 22px; font-weight: 700; min-height: %PH%px; max-height: %PH%px; padding: 0px 24px; }
QPushButton[role="primary"]:hover { background: #4fe0cd; }
QPushButton[role="primary"]:checked { background: #e5446a; color: #ffffff; }
QPushButton[role="primary"]:checked:hover { background: #f0587c; }
QPushButton[role="primary"]:disabled { background: #2a2f3b; color: #5b6275; }
QPushButton[role="secondary"][tall="true"] { min-height: %PH%px; max-height: %PH%px; border-radius: 22px; }
QPushButton[accent="true"] { background: rgba(46, 211, 191, 0.16); border-color: %ACCENT%; color: #ffffff; font-weight: 600; }
QPushButton[accent="true"]:hover { background: rgba(46, 211, 191, 0.26); }
QPushButton[accent="true"]:disabled { background: #1f232c; border-color: #2a2e3a; color: #5b6275; }
QPushButton[role="pill"][tab="true"] { padding: 0px 18px; font-weight: 600; }
QPushButton[role="secondary"][compact="true"] { padding: 0px 10px; min-height: 24px; max-height: 24px; border-radius: 12px; }
QPushButton[role="pill"][compact="true"] { padding: 0px 9px; min-height: 24px; max-height: 24px; border-radius: 12px; }
QToolButton[role="icon"] { background: %FIELD%; border: 1px solid %BORDER%; border-radius: 8px; padding: 0px; min-height: 26px; max-height: 26px; min-width: 30px; max-width: 30px; }
QToolButton[role="icon"]:hover { border-color: %ACCENT%; }
/* Qt's own file dialog: icon-only buttons, whose icons the text padding would squeeze out */
QFileDialog QToolButton { border-radius: 8px; padding: 0px; min-width: 30px; }
QLineEdit[flat="true"] { background: transparent; border: 1px solid transparent; padding: 0px 4px; }
QLineEdit[flat="true"]:hover { border-color: %BORDER%; }
QLineEdit[flat="true"]:focus { background: %FIELD%; border-color: %ACCENT%; }
QPushButton[role="pill"], QToolButton[role="pill"] { border-radius: 16px; padding: 0px 14px; }
QPushButton[role="pill"]:checked, QToolButton[role="pill"]:checked { background: rgba(46, 211, 191, 0.16); border-color: %ACCENT%; color: #ffffff; }
QFrame#detailsBox { background: %FIELD%; border: 1px solid %BORDER%; border-radius: 12px; }
QFrame#detailsBox QComboBox { background: %CARD%; }

/* The round "?" help buttons */
QToolButton#help { min-height: 18px; max-height: 18px; min-width: 18px; max-width: 18px; padding: 0px; border-radius: 9px; border: 1px solid #4a5165; background: %FIELD%; color: %TEXT%; font-weight: 700; }
QToolButton#help:hover { border-color: %ACCENT%; background: rgba(46, 211, 191, 0.20); }

/* Fields */
QComboBox, QSpinBox, QDoubleSpinBox, QLineEdit { background: %FIELD%; border: 1px solid %BORDER%; border-radius: 10px; padding: 0px 10px; min-height: %CH%px; max-height: %CH%px; }
QComboBox:hover, QSpinBox:hover, QLineEdit:hover { border-color: #46506a; }
QComboBox:focus, QSpinBox:focus, QLineEdit:focus { border-color: %ACCENT%; }
QComboBox { padding-right: 30px; }
QComboBox::drop-down { border: none; width: 26px; subcontrol-origin: padding; subcontrol-position: center right; }
QComboBox::down-arrow { image: url(:/resources/ui/chevron-down.png); width: 12px; height: 12px; }
QComboBox::down-arrow:disabled { image: url(:/resources/ui/chevron-down-disabled.png); }
QComboBox:disabled, QSpinBox:disabled, QDoubleSpinBox:disabled, QLineEdit:disabled { color: %DISABLED%; background: #1f232c; border-color: #2a2e3a; }
QComboBox QAbstractItemView { background: %FIELD%; border: 1px solid %BORDER%; padding: 4px; outline: none; selection-background-color: %ACCENT%; selection-color: %ACCENTTEXT%; }
QSpinBox::up-button, QSpinBox::down-button { border: none; width: 22px; background: transparent; }
QSpinBox::up-arrow { image: url(:/resources/ui/chevron-up.png); width: 10px; height: 10px; }
QSpinBox::down-arrow { image: url(:/resources/ui/chevron-down.png); width: 10px; height: 10px; }
QSpinBox::up-arrow:disabled { image: url(:/resources/ui/chevron-up-disabled.png); }
QSpinBox::down-arrow:disabled { image: url(:/resources/ui/chevron-down-disabled.png); }
QCheckBox, QRadioButton { spacing: 8px; }
QCheckBox::indicator, QRadioButton::indicator { width: 18px; height: 18px; border: 1px solid #4a5165; background: %FIELD%; }
QCheckBox::indicator { border-radius: 5px; }
QRadioButton::indicator { border-radius: 9px; }
QCheckBox::indicator:checked { background: %ACCENT%; border-color: %ACCENT%; image: url(:/resources/ui/check.png); }
QRadioButton::indicator:checked { background: %FIELD%; border: 5px solid %ACCENT%; width: 10px; height: 10px; }
QCheckBox:disabled, QRadioButton:disabled { color: #5b6275; }
QCheckBox::indicator:disabled, QRadioButton::indicator:disabled { border-color: #2a2e3a; background: #1f232c; }
QCheckBox::indicator:checked:disabled { background: #2a2f3b; border-color: #2a2f3b; }
QSlider::groove:horizontal { height: 6px; background: %FIELD%; border-radius: 3px; }
QSlider::sub-page:horizontal { background: %ACCENT%; border-radius: 3px; }
QSlider::sub-page:horizontal:disabled { background: #3a4050; }
QSlider::handle:horizontal { background: #ffffff; width: 18px; height: 18px; margin: -6px 0; border-radius: 9px; }

/* Menus, tables, scroll bars, splitters */
QMenuBar { background: %WINDOW%; }
QMenuBar::item { padding: 4px 10px; background: transparent; border-radius: 6px; }
QMenuBar::item:selected { background: %FIELD%; }
QMenu { background: %CARD%; border: 1px solid %BORDER%; padding: 6px; }
QMenu::item { padding: 6px 24px 6px 20px; border-radius: 6px; }
QMenu::item:selected { background: %ACCENT%; color: %ACCENTTEXT%; }
QMenu::item:disabled { color: %DISABLED%; background: transparent; }
QMenu::separator { height: 1px; background: %BORDER%; margin: 4px 8px; }
QTableWidget, QTableView, QPlainTextEdit, QTreeWidget { background: %FIELD%; border: 1px solid %BORDER%; border-radius: 10px; gridline-color: %BORDER%; }
QHeaderView::section { background: %CARD%; color: %MUTED%; border: none; border-bottom: 1px solid %BORDER%; padding: 6px; }
QHeaderView::section:disabled { color: %DISABLED%; }
QTableWidget:disabled, QTableView:disabled { background: #1f232c; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }
QScrollBar::handle { background: #3a4050; border-radius: 4px; min-height: 24px; min-width: 24px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QSplitter::handle { background: transparent; }
QStatusBar { color: %MUTED%; }
QScrollArea { background: transparent; border: none; }
QScrollArea > QWidget > QWidget { background: transparent; }
)";

// Qt evaluates property selectors when a widget is polished, not when the property changes.
// Without this round a widget already polished would keep its former look.
void repolish(QWidget* w)
{
    QStyle* style = w->style();
    style->unpolish(w);
    style->polish(w);
    w->update();
}

// Under an application style sheet Qt remembers the font a widget had when
// it was first polished (in "_q_styleSheetWidgetFont") and puts it back on
// every re-polish; the scaled font must replace that copy too, or the role
// would undo the scaling and a second call would not scale again.
void scaleFontAndSet(QWidget* w, double factor, const char* property)
{
    QFont f = w->font();
    // A font sized in pixels reports -1 points. It is left unscaled, but the widget still receives
    // its property and the look that goes with it.
    if (f.pointSizeF() > 0) {
        f.setPointSizeF(f.pointSizeF() * factor);
        w->setFont(f);
        const char* const remembered = "_q_styleSheetWidgetFont";
        // Present once a style sheet has set the widget's font aside; before that there is no copy
        // to correct.
        if (w->property(remembered).isValid())
            w->setProperty(remembered, QVariant::fromValue(f));
    }
    // The font and its remembered copy must be in place by now, since the re-polish below may put
    // the copy back.
    w->setProperty(property, true);
    repolish(w);
}

// Qt 6.4 offers no way to choose the colour scheme; newer versions have a
// writable QStyleHints::colorScheme. Set it by name where the running Qt
// has it, so the platform's own decorations follow the dark look.
void requestDarkScheme(QApplication* app)
{
    QStyleHints* hints = app->styleHints();
    const QMetaObject* meta = hints->metaObject();
    const int index = meta->indexOfProperty("colorScheme");
    // This Qt has no such property: the request is dropped, and the palette and sheet still give
    // the dark look.
    if (index < 0)
        return;
    QMetaProperty property = meta->property(index);
    if (!property.isWritable())
        return;
    if (property.isEnumType()) {
        // The value is found by its name, so the code builds against a Qt without this enum.
        // keyToValue gives -1 for an unknown name, and then nothing is written.
        const int dark = property.enumerator().keyToValue("Dark");
        if (dark >= 0)
            property.write(hints, dark);
    }
}

} // namespace

// Meant to run once the QApplication exists. The palette serves whatever the sheet leaves to the
// style, and the sheet is set last, over the finished style, palette and font.
void apply(QApplication* app)
{
    requestDarkScheme(app);

    // The application takes ownership of the style. Should Fusion be unavailable, the present
    // style stays and the rest is applied all the same.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app->setStyle(fusion);

    QPalette p;
    auto set = [&p](QPalette::ColorGroup group, QPalette::ColorRole role, const char* c) {
        p.setBrush(group, role, QBrush(QColor(QString::fromLatin1(c)), Qt::SolidPattern));
    };
    // `All` writes the disabled group as well, so the three disabled text colours have to come
    // after these lines; placed earlier, they would be overwritten.
    const auto all = QPalette::All;
    set(all, QPalette::Window, color::window);
    set(all, QPalette::WindowText, color::text);
    set(all, QPalette::Base, color::field);
    set(all, QPalette::AlternateBase, color::card);
    set(all, QPalette::Text, color::text);
    set(all, QPalette::Button, color::field);
    set(all, QPalette::ButtonText, color::text);
    set(all, QPalette::Highlight, color::accent);
    set(all, QPalette::HighlightedText, color::accentText);
    set(all, QPalette::ToolTipBase, color::field);
    set(all, QPalette::ToolTipText, color::text);
    set(all, QPalette::PlaceholderText, color::text);
    set(all, QPalette::Mid, color::border);
    set(all, QPalette::Dark, color::window);
    set(all, QPalette::Light, color::field);
    set(all, QPalette::Link, color::accent);
    set(QPalette::Disabled, QPalette::WindowText, color::disabledText);
    set(QPalette::Disabled, QPalette::Text, color::disabledText);
    set(QPalette::Disabled, QPalette::ButtonText, color::disabledText);
    QApplication::setPalette(p);

    // A font sized in pixels has no point size and is left as it is.
    QFont font = QApplication::font();
    // Small fonts are lifted to 10 points, larger ones stay: 9 becomes 10, 11 remains 11. The
    // scaling of captions and titles starts from this size for widgets without a font of their
    // own.
    if (font.pointSizeF() > 0 && font.pointSizeF() < 10)
        font.setPointSize(10);
    QApplication::setFont(font);

    app->setStyleSheet(styleSheet());
}

// Builds the sheet anew from the template on each call and changes nothing in the application, so
// the result can be used elsewhere too.
QString styleSheet()
{
    QString s = QString::fromUtf8(styleTemplate);
    const std::pair<const char*, const char*> colours[] = {
        {"%TEXT%", color::text},
        {"%DISABLED%", color::disabledText},
        {"%WINDOW%", color::window},
        {"%CARD%", color::card},
        {"%FIELD%", color::field},
        {"%BORDER%", color::border},
        {"%MUTED%", color::muted},
        // The longer placeholder goes first so "%ACCENT%" never cuts it.
        {"%ACCENTTEXT%", color::accentText},
        {"%ACCENT%", color::accent},
        {"%STOP%", color::stop},
    };
    // Colours are written as #rrggbb, so an alpha part in a shared colour would be lost here;
    // see-through shades stand in the template as rgba().
    for (const auto& [placeholder, value] : colours)
        s.replace(QLatin1String(placeholder), QColor(QString::fromLatin1(value)).name(QColor::HexRgb));
    // The template uses each height as both minimum and maximum, which fixes how tall these
    // controls are. Padding and border are added outside it.
    s.replace(QLatin1String("%CH%"), QString::number(controlHeight));
    s.replace(QLatin1String("%PH%"), QString::number(primaryHeight));
    return s;
}

// The sheet's rule is for QFrame, so another kind of widget would take the property without
// looking like a card.
void setCard(QWidget* frame)
{
    frame->setProperty("card", true);
    repolish(frame);
}

// Shrinks the font as well as muting the colour: 10 points become 8.8. Each call scales the
// current font again, a second one giving about 7.7, so call it once for a label.
void setCaption(QWidget* label)
{
    scaleFontAndSet(label, 0.88, "caption");
}

// Enlarges the font, 10 points to 10.8, and like setCaption() does so again at every call. The
// semibold weight comes from the sheet.
void setSectionTitle(QWidget* label)
{
    scaleFontAndSet(label, 1.08, "sectionTitle");
}

// Changes colour and weight but not the size, so repeated calls do no harm. The property stays
// set; nothing here takes the alert look back.
void setAlert(QWidget* label)
{
    label->setProperty("alert", true);
    repolish(label);
}

// A widget has one role at a time, since the helpers write the same property. Another role set
// later replaces the look, but the minimum width of 180 pixels stays until something sets a new
// one.
void setPrimaryRole(QWidget* button)
{
    button->setProperty("role", QStringLiteral("primary"));
    repolish(button);
    button->setMinimumWidth(180);
}

void setSecondaryRole(QWidget* button)
{
    button->setProperty("role", QStringLiteral("secondary"));
    repolish(button);
}

// Checkable because the sheet shows the chosen pill through its :checked state. Exclusive choice
// within a row is left to the caller.
void setPillRole(QAbstractButton* button)
{
    button->setCheckable(true);
    button->setProperty("role", QStringLiteral("pill"));
    repolish(button);
}

// For tool buttons: the sheet has no icon rule for other kinds. Its content box is 30 by 26
// pixels, so an icon of 22 by 18 keeps 4 pixels free on each side. Without a focus policy a click
// leaves the keyboard focus where it was.
void setIconRole(QAbstractButton* button)
{
    button->setIconSize(QSize(22, 18));
    button->setFocusPolicy(Qt::NoFocus);
    button->setProperty("role", QStringLiteral("icon"));
    repolish(button);
}

// Sets the minimum width from the items present at the time of the call; call it again after
// adding longer ones. An empty box ends at the lower limit.
void fitComboWidth(QComboBox* combo)
{
    // A box not yet shown may still lack the sheet's font, and the texts would be measured with
    // the wrong one.
    combo->ensurePolished();
    const QFontMetrics fm(combo->font());
    int largest = 0;
    for (int i = 0; i < combo->count(); ++i)
        largest = std::max(largest, fm.horizontalAdvance(combo->itemText(i)));
    // The frame, arrow and padding around the text, as the style (and its sheet) draws them:
    // a fixed guess cut texts by a few pixels whenever a layout gave the box no more than this.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.subControls = QStyle::SC_All;
    // The 1000 pixels are a trial width: what counts is how much of it the edit field does not
    // get. A field of 930 gives 1000 - 930 + 2 = 72 for the surroundings, so a longest text of 200
    // needs 272, while one of 40 needs 112 and is raised to 130.
    option.rect = QRect(0, 0, 1000, std::max(combo->height(), combo->sizeHint().height()));
    const int field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
    const int chrome = std::max(64, option.rect.width() - field + 2);
    combo->setMinimumWidth(std::max(130, largest + chrome));
}

// Measured in bold whatever the button's present weight, since the sheet sets some roles and
// states in heavier type and the text would then be cut. `extra` is the caller's room for padding
// and border: a text of 80 with 40 extra asks for 120 pixels. This replaces an earlier minimum
// width, including that of setPrimaryRole().
void fitButtonWidth(QAbstractButton* button, int extra)
{
    QFont bold = button->font();
    bold.setWeight(QFont::Bold);
    const int w = QFontMetrics(bold).horizontalAdvance(button->text());
    button->setMinimumWidth(std::max(button->minimumSizeHint().width(), w + extra));
}

// Works on a copy, so the caller's font is unchanged. The factor matches setSectionTitle(), 10
// points becoming 10.8, and the letters are set 3 percent wider than normal. A font sized in
// pixels keeps its size but receives the rest.
QFont headingFont(QFont font)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 1.08);
    font.setWeight(QFont::DemiBold);
    font.setLetterSpacing(QFont::PercentageSpacing, 103);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void resizeToScreen(QWidget* window, int width, int height)
{
    // The parent decides the screen, because a window not yet shown may not be on the one where it
    // will appear.
    QWidget* anchor = window->parentWidget() ? window->parentWidget() : window;
    QScreen* screen = anchor->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen to measure against, the wanted size is used as it is.
    if (!screen) {
        window->resize(width, height);
        return;
    }
    const QRect area = screen->availableGeometry();
    // The wanted size is an upper bound: 1200 by 900 on an available area of 1366 by 728 becomes
    // 1200 by 680. The position is left alone, and a larger minimum size of the window still wins.
    window->resize(std::min(width, area.width() - 24), std::min(height, area.height() - 48));
}

} // namespace zv::app::theme
