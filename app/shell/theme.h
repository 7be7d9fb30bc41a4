#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QAbstractButton;
class QApplication;
class QComboBox;
class QWidget;

// The one dark look of the program. Widgets get their colours from the
// application style sheet through the properties these helpers set, never
// through colours of their own.
namespace zv::app::theme {

namespace color {
inline constexpr const char* text = "#ffffff";
inline constexpr const char* window = "#14171f";
inline constexpr const char* card = "#1c202a";
inline constexpr const char* field = "#252935";
inline constexpr const char* border = "#303545";
inline constexpr const char* muted = "#ffffff";
inline constexpr const char* accentText = "#0d1b1c";
inline constexpr const char* accent = "#2ed3bf";
inline constexpr const char* stop = "#ff6b8b";
inline constexpr const char* disabledText = "#5b6275";
} // namespace color

// Height of ordinary buttons and fields, and of primary and tall buttons.
inline constexpr int controlHeight = 30;
inline constexpr int primaryHeight = 44;

void apply(QApplication* app);
QString styleSheet();

void setCard(QWidget* frame);
void setCaption(QWidget* label);
void setSectionTitle(QWidget* label);
void setAlert(QWidget* label);
void setPrimaryRole(QWidget* button);
void setSecondaryRole(QWidget* button);
void setPillRole(QAbstractButton* button);
void setIconRole(QAbstractButton* button);

// The 8-colour series palette that colours inputs by number, index modulo 8.
// Inline, so the settings store can use it without the widget library.
inline QColor seriesColor(int index)
{
    static constexpr QRgb series[8] = {0x2ed3bf, 0xff7eb6, 0xa78bfa, 0xffc15e, 0x5ab8ff, 0x9be15d, 0xff8a65, 0x7ee8fa};
    return QColor::fromRgb(series[((index % 8) + 8) % 8]);
}

void fitComboWidth(QComboBox* combo);
void fitButtonWidth(QAbstractButton* button, int extra);
QFont headingFont(QFont font);
void resizeToScreen(QWidget* window, int width, int height);

} // namespace zv::app::theme
