#pragma once

#include "analysis/level_meter.h"
#include "app/soundlevel/spl_panel.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;

namespace zv::app {

class HelpButton;
class LevelBar;

// One meter of the sound level screen: a large reading, its symbol, a level
// bar and state lines; or, folded, one rich-text line. Shows what the screen
// hands it; no signals of its own.
class MeterTile : public QFrame {
public:
    explicit MeterTile(QWidget* parent = nullptr);
    ~MeterTile() override;

    void setMeter(const SplPanel::Meter& meter, const QString& inputName, const QColor& color);
    void retranslate();
    void updateCompactLine();

    QWidget* openPart = nullptr;
    QLabel* compactLabel = nullptr;
    int openWidth = 220;      // px, minimum width of the open form
    int compactLength = 0;    // characters of the compact line when last laid out
    bool compactGrew = false; // the compact line got longer: the tile columns may no longer fit
    QString inputName;
    zv::analysis::MeterQuery query;
    QLabel* titleLabel = nullptr;
    QLabel* symbolLabel = nullptr;
    QLabel* descriptionLabel = nullptr;
    QLabel* valueLabel = nullptr;
    QLabel* unitLabel = nullptr;
    QLabel* captionLabel = nullptr;
    QLabel* alertLabel = nullptr;
    QLabel* maxLabel = nullptr;
    QLabel* compareLabel = nullptr;
    QPushButton* editButton = nullptr;
    HelpButton* readingHelp = nullptr;
    LevelBar* levelBar = nullptr;
    QList<QPushButton*> weightingButtons; // A, C, Z: weightings 1, 2, 0
    QList<QPushButton*> quantityButtons;  // Fast, Slow, Leq: quantities 0, 1, 3
    QColor color;             // input colour; invalid until setMeter
};

// Help key of a tile's reading.
int readingHelpKey(const zv::analysis::MeterQuery& query);

} // namespace zv::app
