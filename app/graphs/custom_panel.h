/*
 * Declares a panel widget and the three records it works on. A TileSpec is plain data, a graph's
 * id and its cell, and a Layout is a named list of them, so both can be copied and stored without
 * widgets. A Tile carries the same two values plus the live widgets on screen. Reading and writing
 * the JSON form is static and needs no panel.
 */
#pragma once

#include "app/graphs/graph_window.h"

#include <QFrame>
#include <QLabel>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class QComboBox;
class QMenu;
class QPushButton;
class QScrollArea;

namespace zv::app {

// The custom screen: tiles on a 12-column grid, each showing a graph lent
// by another screen. Arrangements are named layouts in the settings.
class CustomPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 12;
    static constexpr int kRowHeight = 44;
    static constexpr int kGap = 8;

    struct TileSpec {
        QString graphId;
        // QRect's right() is left + width - 1: a cell at column 6 that is 6 wide ends in column
        // 11, the last of the 12, while x + width gives 12.
        QRect cell;
        // Compares the cell too, so the same graph at another place or size counts as different.
        bool operator==(const TileSpec& o) const { return graphId == o.graphId && cell == o.cell; }
    };
    struct Layout {
        QString name;
        QList<TileSpec> tiles;
    };
    struct Tile {
        QString graphId;
        QRect cell;
        // These pointers turn null by themselves when Qt deletes the widget, so test them before
        // use.
        QPointer<QFrame> frame;
        QPointer<QWidget> host;
        QPointer<QWidget> titleBar;
        QPointer<QLabel> grip;
        QPointer<QLabel> titleLabel;
        QPointer<QLabel> placeholder;
        bool borrowed = false;
        int minRows = 3;
    };

    explicit CustomPanel(QWidget* parent = nullptr);

    void setGraphs(const QList<GraphEntry>& graphs);
    void activate();
    void deactivate();
    static QString graphTitle(const QString& graphId);

    // The stored form of the layouts, and its reading (clamped, never failing).
    static QList<Layout> parseLayouts(const QByteArray& json);
    static QByteArray layoutsJson(const QList<Layout>& layouts);
    static bool cellValid(const QRect& cell);
    static Layout defaultLayout();

    // A reference to the live list: copy it before calling something that may change the layouts.
    const QList<Layout>& layouts() const { return layouts_; }
    const QList<Tile>& tiles() const { return tiles_; }
    QString currentName() const { return currentName_; }
    bool isActive() const { return active_; }
    QComboBox* layoutCombo() const { return combo_; }
    QPushButton* addButton() const { return addButton_; }
    QPushButton* saveAsButton() const { return saveAsButton_; }
    QPushButton* deleteButton() const { return deleteButton_; }
    QWidget* canvas() const { return canvas_; }
    QLabel* hintLabel() const { return hint_; }

    // The Add menu as it would open now (the caller owns it).
    QMenu* buildAddMenu(QWidget* parent);
    void addTile(const QString& graphId);
    void removeTile(const QString& graphId);
    void switchLayout(int index);
    void saveLayoutAs();
    void deleteLayout();
    void layoutTiles();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void loadLayouts();
    void saveLayouts() const;
    void rebuildTiles();
    void borrowGraphs();
    void giveBackGraphs();
    void growTiles();
    void storeTiles();
    void showAddMenu();
    void refillCombo();
    GraphWindow* windowOf(const QString& graphId) const;
    bool intersectsOther(const QRect& cell, int except) const;
    QList<TileSpec> liveSpecs() const;
    double columnWidth() const;
    void scheduleLayout();

    QList<GraphEntry> graphs_;
    QList<Layout> layouts_;
    QList<Tile> tiles_;
    QString currentName_;
    bool active_ = false;
    // Plain pointers, and no destructor is declared: deleting these widgets is left to their Qt
    // parents.
    QLabel* label_ = nullptr;
    QComboBox* combo_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* saveAsButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* canvas_ = nullptr;
    QLabel* hint_ = nullptr;
    // -1 is no index into tiles_, so it can stand for no tile being dragged.
    int dragIndex_ = -1;
    bool dragResize_ = false;
    QPoint pressPos_;
    QRect dragStartCell_;
};

} // namespace zv::app
