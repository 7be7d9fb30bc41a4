#pragma once

#include "analysis/level_meter.h"
#include "app/soundlevel/spl_panel.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QList>
#include <QString>
#include <QTextDocument>

#include <vector>

class QLabel;
class QPushButton;

namespace zv::app {

class HelpButton;
class LevelBar;

// A rich-text line drawn by the widget itself as a label draws it (left,
// vertically centred, cut at its contents): a folded tile's one line, or, word
// wrapped, the statistics under the graphs. A new text costs a repaint: it
// asks for a new size only when its size hints or the heights it gave for
// widths change, where a label would ask the whole screen to be laid out
// again. A text that differs only in digits is laid out when painted (digits
// are as wide as each other in the fonts of the line; should they not be, the
// paint finds the new size and asks for it). A text whose readings alone
// changed is not parsed anew: they are put in place in the document that
// holds the last one.
class CompactLine : public QWidget {
public:
    explicit CompactLine(QWidget* parent = nullptr);

    void setText(const QString& richText);
    const QString& text() const { return html; }
    void setWordWrap(bool on);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void populate() const;                // takes a new text in
    bool replaceReadings() const;         // the same, in place, where only readings of the text changed
    void mapReadings() const;             // where the text's readings are in the document
    QSize sizeForWidth(int width) const;  // as a label measures; width < 0: its preferred shape
    void measureHints() const;
    void remeasure();                     // asks for a new size if the hints or heights given changed

    QString html;
    mutable QTextDocument document;
    bool wrap = false;
    mutable bool dirty = true;
    mutable QString measuredHtml; // the text laid out last
    mutable QFont documentFont;   // the font it was laid out in
    // For each character of measuredHtml, where it is in the document when
    // it is a character of a reading in the shown text (a digit, a point, a
    // sign, a dash; not of a tag or an entity), else -1; empty when they
    // cannot be told apart so.
    mutable std::vector<int> readingPlaces;
    mutable QSize hint;
    mutable QSize minimumHint;
    // Heights given for widths since the size was last asked for, as the
    // layout holds them; lost: more widths were asked than are kept.
    mutable QList<std::pair<int, int>> heights;
    mutable bool heightsLost = false;
};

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
    CompactLine* compactLabel = nullptr;
    int openWidth = 220;      // px, minimum width of the open form
    int compactLength = 0;    // characters of the compact line when last laid out
    bool compactGrew = false; // the compact line got longer: the tile columns may no longer fit
    QString inputName;
    QString filledFor;        // what a tile made ahead was filled in for; empty once shown
    QString compactName;      // inputName cut for the compact line
    QString compactNameOf;    // the name compactName was cut from
    QFont compactNameFont;    // and the font it was cut for
    QString compactHead;      // the compact line up to the reading
    struct {
        QColor color;
        QString name;
        int quantity = -1, weighting = -1, leqSeconds = -1;
        double points = 0;
    } compactHeadOf;          // what compactHead was made of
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
