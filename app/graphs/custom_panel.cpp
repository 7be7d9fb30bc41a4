/*
 * Shows graphs borrowed from GraphWindow objects as tiles on a grid of columns and rows, and keeps
 * named arrangements in QSettings. setGraphs loads the layouts and builds the tiles of the current
 * one; activate then borrows the graphs into them and deactivate gives them back. layouts_ holds
 * the stored arrangements and tiles_ the live one, which storeTiles copies back and saves. Mouse
 * drags arrive through eventFilter and change cells in grid units, and layoutTiles turns those
 * into pixels.
 */
#include "app/graphs/custom_panel.h"

#include "app/graphs/help_button.h"
#include "app/shell/theme.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zv::app {

namespace {

const char* kLayoutsKey = "custom/layouts";
const char* kCurrentKey = "custom/current";

// Far beyond any real arrangement; keeps a damaged value from asking for
// a canvas millions of pixels high.
constexpr int kMaxRow = 1000;
constexpr int kMaxHeight = 200;

} // namespace

// Builds the header row and the scrolling canvas, without tiles: those come with setGraphs. The
// texts are filled in by retranslate at the end, which needs the label, the buttons and the hint
// to exist.
CustomPanel::CustomPanel(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    label_ = new QLabel(this);
    combo_ = new QComboBox(this);
    combo_->setMinimumWidth(200);
    header->addWidget(helpFieldRow(this, label_, new HelpButton(211), combo_));
    header->addSpacing(8);
    addButton_ = new QPushButton(this);
    saveAsButton_ = new QPushButton(this);
    deleteButton_ = new QPushButton(this);
    for (QPushButton* b : {addButton_, saveAsButton_, deleteButton_})
        theme::setSecondaryRole(b);
    header->addWidget(addButton_);
    header->addWidget(new HelpButton(212, this));
    header->addStretch(1);
    header->addWidget(saveAsButton_);
    header->addWidget(new HelpButton(213, this));
    header->addWidget(deleteButton_);
    header->addWidget(new HelpButton(214, this));
    layout->addLayout(header);

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    // layoutTiles sizes the canvas itself, as wide as the viewport, so the scroll area must not
    // resize it and needs no horizontal bar.
    scroll_->setWidgetResizable(false);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    canvas_ = new QWidget;
    scroll_->setWidget(canvas_);
    // The viewport can change width while the panel keeps its size, for instance when the vertical
    // scroll bar appears, so its resizes are watched separately.
    scroll_->viewport()->installEventFilter(this);
    layout->addWidget(scroll_, 1);

    hint_ = new QLabel(canvas_);
    hint_->setWordWrap(true);
    hint_->setAlignment(Qt::AlignCenter);
    theme::setCaption(hint_);

    // activated fires for a choice by the user only, so refillCombo can set the index without
    // switching the layout.
    connect(combo_, &QComboBox::activated, this, &CustomPanel::switchLayout);
    connect(addButton_, &QPushButton::clicked, this, &CustomPanel::showAddMenu);
    connect(saveAsButton_, &QPushButton::clicked, this, &CustomPanel::saveLayoutAs);
    connect(deleteButton_, &QPushButton::clicked, this, &CustomPanel::deleteLayout);
    retranslate();
}

// The table only marks its titles for translation; the lookup happens on each call, so a call
// after a language change gives the new text. An unknown id comes back unchanged.
QString CustomPanel::graphTitle(const QString& id)
{
    static const struct {
        const char* id;
        const char* title;
    } titles[] = {
        {"rta.level", QT_TRANSLATE_NOOP("zv::app::CustomPanel", "Spectrum: level")},
        {"rta.reference", QT_TRANSLATE_NOOP("zv::app::CustomPanel", "Spectrum: reference")},
        {"rta.spectrogram", QT_TRANSLATE_NOOP("zv::app::CustomPanel", "Spectrogram")},
        {"transfer.magnitude", QT_TRANSLATE_NOOP("zv::app::CustomPanel", "Transfer function: magnitude")},
        {"transfer.phase", QT_TRANSLATE_NOOP("zv::app::CustomPanel", "Transfer function: phase")},
        {"transfer.coherence", QT_TRANSLATE_NOOP("zv::app::CustomPanel", "Transfer function: coherence")},
        {"transfer.impulse", QT_TRANSLATE_NOOP("zv::app::CustomPanel", "Transfer function: impulse response")},
        {"transfer.rta", QT_TRANSLATE_NOOP("zv::app::CustomPanel", "Transfer function: spectrum")},
        {"spl.meters", QT_TRANSLATE_NOOP("zv::app::CustomPanel", "SPL: meters")},
        {"spl.graphs", QT_TRANSLATE_NOOP("zv::app::CustomPanel", "SPL: level over time and bands")},
    };
    for (const auto& t : titles)
        if (id == QLatin1String(t.id))
            return QCoreApplication::translate("zv::app::CustomPanel", t.title);
    return id;
}

// The smallest tile is 2 columns by 3 rows. Columns are bounded on both sides, rows only at the
// top, because the canvas grows downwards.
bool CustomPanel::cellValid(const QRect& c)
{
    return c.x() >= 0 && c.y() >= 0 && c.x() + c.width() <= kColumns && c.width() >= 2 && c.height() >= 3;
}

// Two tiles of 6 by 7 cells stand side by side, and below them, from row 7 to row 15, one of 4 and
// one of 8 columns. The name is translated when the layout is made and is plain data from then on,
// so a later language change leaves it alone.
CustomPanel::Layout CustomPanel::defaultLayout()
{
    Layout l;
    l.name = tr("Standard");
    l.tiles = {{QString::fromLatin1(graphid::rtaLevel), QRect(0, 0, 6, 7)},
               {QString::fromLatin1(graphid::transferMagnitude), QRect(6, 0, 6, 7)},
               {QString::fromLatin1(graphid::splMeters), QRect(0, 7, 4, 9)},
               {QString::fromLatin1(graphid::splGraphs), QRect(4, 7, 8, 9)}};
    return l;
}

// Reads what layoutsJson writes and tolerates damage: anything but an array gives an empty list, a
// layout without a name is dropped, and so is a tile entry that isn't an array of five. A layout
// with no usable tiles stays, empty.
QList<CustomPanel::Layout> CustomPanel::parseLayouts(const QByteArray& json)
{
    QList<Layout> result;
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    if (!doc.isArray())
        return result;
    for (const QJsonValue& value : doc.array()) {
        const QJsonObject object = value.toObject();
        Layout layout;
        layout.name = object.value(QStringLiteral("name")).toString();
        if (layout.name.isEmpty())
            continue;
        for (const QJsonValue& entry : object.value(QStringLiteral("tiles")).toArray()) {
            const QJsonArray a = entry.toArray();
            if (!entry.isArray() || a.size() != 5)
                continue;
            // The size is clamped before the position, because the limit for x depends on the
            // width: a stored x of kColumns with width 4 becomes kColumns - 4. A value that is no
            // integer counts as 0 and is then raised to the minimum.
            const int w = std::clamp(a.at(3).toInt(0), 2, kColumns);
            const int h = std::clamp(a.at(4).toInt(0), 3, kMaxHeight);
            const int x = std::clamp(a.at(1).toInt(0), 0, kColumns - w);
            const int y = std::clamp(a.at(2).toInt(0), 0, kMaxRow);
            const TileSpec tile{a.at(0).toString(), QRect(x, y, w, h)};
            // A graph lives in one tile: a second copy would show "Not available." and its
            // close button would take the first one away. Overlapping tiles hide each other.
            const bool clash = std::any_of(layout.tiles.begin(), layout.tiles.end(), [&tile](const TileSpec& t) {
                return t.graphId == tile.graphId || t.cell.intersects(tile.cell);
            });
            // Only tiles already accepted are compared, and after clamping, so of two clashing
            // entries the earlier one stays.
            if (!clash)
                layout.tiles.append(tile);
        }
        result.append(layout);
    }
    return result;
}

// Each tile becomes id, x, y, width, height, in the order parseLayouts reads by index; change both
// together.
QByteArray CustomPanel::layoutsJson(const QList<Layout>& layouts)
{
    QJsonArray array;
    for (const Layout& layout : layouts) {
        QJsonArray tiles;
        for (const TileSpec& t : layout.tiles)
            tiles.append(QJsonArray{t.graphId, t.cell.x(), t.cell.y(), t.cell.width(), t.cell.height()});
        // QJsonObject writes its keys sorted, which is the stored order.
        QJsonObject object{{QStringLiteral("name"), layout.name}, {QStringLiteral("tiles"), tiles}};
        array.append(object);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// graphs_ has to be set first, since rebuildTiles makes tiles only for ids that windowOf can find.
void CustomPanel::setGraphs(const QList<GraphEntry>& graphs)
{
    graphs_ = graphs;
    loadLayouts();
    rebuildTiles();
}

// The order matters: borrowGraphs measures the rows each tile needs, growTiles enlarges the cells
// to fit, and layoutTiles places the frames. A second call while active does nothing.
void CustomPanel::activate()
{
    if (active_)
        return;
    active_ = true;
    borrowGraphs();
    growTiles();
    layoutTiles();
}

// The tiles stay built, so the next activate only has to borrow again.
void CustomPanel::deactivate()
{
    if (!active_)
        return;
    giveBackGraphs();
    active_ = false;
}

// Returns null for an id that setGraphs didn't supply; callers have to check.
GraphWindow* CustomPanel::windowOf(const QString& id) const
{
    for (const GraphEntry& g : graphs_)
        if (g.id == id)
            return g.window;
    return nullptr;
}

void CustomPanel::retranslate()
{
    label_->setText(tr("Layout"));
    addButton_->setText(tr("＋ Add"));
    saveAsButton_->setText(tr("Save as…"));
    deleteButton_->setText(tr("Delete layout"));
    // The width follows the text, so it is fitted again after each change of wording.
    for (QPushButton* b : {addButton_, saveAsButton_, deleteButton_})
        theme::fitButtonWidth(b, 24);
    hint_->setText(tr("Put graphs and meters of different measurements side by side: press ＋ Add.\n"
                      "Drag a tile's title to move it, its corner to resize it."));
    for (Tile& t : tiles_)
        if (t.titleLabel)
            t.titleLabel->setText(graphTitle(t.graphId));
    // Borrowing again skips tiles that already have their graph, but it also renews the
    // placeholder texts, which is what is wanted here.
    if (active_)
        borrowGraphs();
}

// The entries must stand in the order of layouts_, because switchLayout uses the combo index
// directly as an index into that list. Deleting is offered only while another layout would remain.
void CustomPanel::refillCombo()
{
    combo_->clear();
    for (const Layout& l : layouts_)
        combo_->addItem(l.name);
    combo_->setCurrentIndex(combo_->findText(currentName_, Qt::MatchExactly | Qt::MatchCaseSensitive));
    deleteButton_->setEnabled(layouts_.size() > 1);
}

// A missing or unreadable value leads to the default layout, and a current name that matches no
// layout to the first one. Nothing is written back here.
void CustomPanel::loadLayouts()
{
    QSettings settings;
    layouts_ = parseLayouts(settings.value(QLatin1String(kLayoutsKey)).toString().toUtf8());
    if (layouts_.isEmpty())
        layouts_ = {defaultLayout()};
    currentName_ = settings.value(QLatin1String(kCurrentKey)).toString();
    const bool known = std::any_of(layouts_.begin(), layouts_.end(),
                                   [this](const Layout& l) { return l.name == currentName_; });
    if (!known)
        currentName_ = layouts_.first().name;
    refillCombo();
}

void CustomPanel::saveLayouts() const
{
    QSettings settings;
    // Stored as text rather than bytes, to match the toString in loadLayouts.
    settings.setValue(QLatin1String(kLayoutsKey), QString::fromUtf8(layoutsJson(layouts_)));
    settings.setValue(QLatin1String(kCurrentKey), currentName_);
}

// Replaces the tiles with those of the current layout in layouts_, so changes to tiles_ that
// should survive must be stored there beforehand. Graphs are given back before their frames are
// scheduled for deletion, and borrowed again at the end if the panel was active.
void CustomPanel::rebuildTiles()
{
    const bool wasActive = active_;
    giveBackGraphs();
    active_ = false;
    for (Tile& t : tiles_)
        if (t.frame)
            t.frame->deleteLater();
    tiles_.clear();
    // A running drag refers to an index in the old list, so it ends here.
    dragIndex_ = -1;

    QList<TileSpec> specs;
    // The first layout with the current name counts, the same one that storeTiles and addTile
    // write to.
    for (const Layout& l : layouts_)
        if (l.name == currentName_) {
            specs = l.tiles;
            break;
        }
    for (const TileSpec& spec : specs) {
        if (!windowOf(spec.graphId))
            continue;
        Tile tile;
        tile.graphId = spec.graphId;
        tile.cell = spec.cell;
        auto* frame = new QFrame(canvas_);
        theme::setCard(frame);
        auto* v = new QVBoxLayout(frame);
        v->setContentsMargins(6, 4, 6, 6);
        v->setSpacing(2);
        auto* titleBar = new QWidget(frame);
        titleBar->setCursor(Qt::OpenHandCursor);
        auto* h = new QHBoxLayout(titleBar);
        h->setContentsMargins(4, 0, 0, 0);
        h->setSpacing(4);
        auto* titleLabel = new QLabel(graphTitle(spec.graphId), titleBar);
        theme::setCaption(titleLabel);
        h->addWidget(titleLabel, 1);
        h->addWidget(new HelpButton(215, titleBar));
        auto* close = new QToolButton(titleBar);
        theme::setIconRole(close);
        close->setText(QStringLiteral("×"));
        close->setToolTip(tr("Take this tile off the layout"));
        h->addWidget(close);
        v->addWidget(titleBar);
        auto* host = new QWidget(frame);
        auto* hostLayout = new QVBoxLayout(host);
        hostLayout->setContentsMargins(0, 0, 0, 0);
        auto* placeholder = new QLabel(host);
        placeholder->setWordWrap(true);
        placeholder->setAlignment(Qt::AlignCenter);
        theme::setCaption(placeholder);
        hostLayout->addWidget(placeholder);
        v->addWidget(host, 1);
        auto* grip = new QLabel(QStringLiteral("◢"), frame);
        grip->setCursor(Qt::SizeFDiagCursor);
        grip->setToolTip(tr("Drag to resize the tile"));
        theme::setCaption(grip);
        grip->adjustSize();
        // The title bar and the grip send their mouse events through eventFilter, which recognises
        // the tile by comparing these pointers.
        titleBar->installEventFilter(this);
        grip->installEventFilter(this);
        // The close button remembers the id and not the index, because indices shift when another
        // tile is removed.
        const QString id = spec.graphId;
        connect(close, &QToolButton::clicked, this, [this, id] { removeTile(id); });
        tile.frame = frame;
        tile.host = host;
        tile.titleBar = titleBar;
        tile.grip = grip;
        tile.titleLabel = titleLabel;
        tile.placeholder = placeholder;
        // A child added to a parent that is already visible stays hidden until it is shown.
        frame->show();
        tiles_.append(tile);
    }
    // Places the frames at their stored cells at once; an active panel repeats this below, after
    // borrowing may have made tiles taller.
    layoutTiles();
    if (wasActive) {
        active_ = true;
        borrowGraphs();
        growTiles();
        layoutTiles();
    }
}

// Can be called repeatedly: a tile that has its graph keeps it, and only its minimum height and
// placeholder are refreshed. A failed borrow leaves borrowed false, so the next call tries again.
void CustomPanel::borrowGraphs()
{
    for (Tile& t : tiles_) {
        GraphWindow* window = windowOf(t.graphId);
        if (!t.borrowed && window && t.host)
            t.borrowed = window->borrow(t.host);
        // Rounds the needed pixels up to whole rows, at least 3. If a row were 40 pixels, a hint
        // of 200 would give 208 / 40 = 5.2 and so 6 rows. It is measured after the borrow, when
        // the graph has been handed to the host.
        if (t.frame)
            t.minRows = std::max(3, int(std::ceil((t.frame->minimumSizeHint().height() + 8) / double(kRowHeight))));
        if (t.placeholder) {
            t.placeholder->setVisible(!t.borrowed);
            if (window && window->isDetached())
                t.placeholder->setText(tr("This graph is shown in a window of its own. "
                                          "Close that window, then open this screen again."));
            else
                t.placeholder->setText(tr("Not available."));
        }
    }
}

// Goes by each tile's borrowed flag and not by active_, so rebuildTiles can call it in either
// state.
void CustomPanel::giveBackGraphs()
{
    for (Tile& t : tiles_) {
        if (!t.borrowed)
            continue;
        if (GraphWindow* window = windowOf(t.graphId))
            window->giveBack();
        t.borrowed = false;
    }
}

// Pass the index of the tile being changed as except, or -1 for a new cell. Tiles that only touch
// don't intersect: x 0 with width 6 covers columns 0 to 5, and a neighbour may start at 6.
bool CustomPanel::intersectsOther(const QRect& cell, int except) const
{
    for (int i = 0; i < tiles_.size(); ++i)
        if (i != except && tiles_[i].cell.intersects(cell))
            return true;
    return false;
}

// Adds rows one at a time until the tile has its minimum height or meets another tile. A tile of 7
// rows at row 0 that needs 9, with a neighbour at row 8, stops at 8 rows. Growth becomes part of
// the saved layout.
void CustomPanel::growTiles()
{
    bool changed = false;
    for (int i = 0; i < tiles_.size(); ++i) {
        Tile& t = tiles_[i];
        while (t.cell.height() < t.minRows) {
            const QRect taller(t.cell.x(), t.cell.y(), t.cell.width(), t.cell.height() + 1);
            if (!cellValid(taller) || intersectsOther(taller, i))
                break;
            t.cell = taller;
            changed = true;
        }
    }
    if (changed)
        storeTiles();
}

// One gap is taken off first, since each frame starts a gap to the right of its column edge; this
// leaves the same margin at the right end. The result is fractional and is rounded only in
// layoutTiles.
double CustomPanel::columnWidth() const { return (canvas_->width() - kGap) / double(kColumns); }

// Computes all positions afresh from the cells, so it can run after any change and as often as
// needed.
void CustomPanel::layoutTiles()
{
    int rows = 0;
    for (const Tile& t : tiles_)
        rows = std::max(rows, t.cell.y() + t.cell.height());
    const QWidget* viewport = scroll_->viewport();
    // The canvas fills at least the viewport and otherwise leaves 96 pixels free below the lowest
    // tile.
    canvas_->resize(viewport->width(), std::max(viewport->height(), rows * kRowHeight + 96));
    const double colW = columnWidth();
    for (const Tile& t : tiles_) {
        if (!t.frame)
            continue;
        // Both edges are rounded instead of the width, so neighbours share the same pixel edge.
        // With columns of 100.4 pixels, a tile ending at column 6 and one starting there both use
        // 602, and the space between them is exactly kGap.
        const long left = std::lround(t.cell.x() * colW);
        const long right = std::lround((t.cell.x() + t.cell.width()) * colW);
        t.frame->setGeometry(int(left) + kGap, t.cell.y() * kRowHeight + kGap, int(right - left) - kGap,
                             t.cell.height() * kRowHeight - kGap);
        // The grip belongs to no layout, so it is put in the corner by hand and raised above the
        // tile's content.
        if (t.grip) {
            t.grip->move(t.frame->width() - t.grip->width() - 3, t.frame->height() - t.grip->height() - 1);
            t.grip->raise();
        }
    }
    hint_->setGeometry(0, 0, viewport->width(), std::min(canvas_->height(), 200));
    hint_->setVisible(tiles_.isEmpty());
}

// Waits for the event loop, so that the resize in progress is finished and the viewport has its
// final size. With this as the context, the call is dropped if the panel is destroyed first.
void CustomPanel::scheduleLayout()
{
    QTimer::singleShot(0, this, &CustomPanel::layoutTiles);
}

// Graphs that already have a tile are listed but disabled, as a graph can be in one tile only.
QMenu* CustomPanel::buildAddMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    for (const GraphEntry& g : graphs_) {
        QAction* action = menu->addAction(graphTitle(g.id));
        const bool shown = std::any_of(tiles_.begin(), tiles_.end(),
                                       [&](const Tile& t) { return t.graphId == g.id; });
        action->setEnabled(!shown);
        const QString id = g.id;
        connect(action, &QAction::triggered, this, [this, id] { addTile(id); });
    }
    return menu;
}

void CustomPanel::showAddMenu()
{
    QMenu* menu = buildAddMenu(this);
    // The triggered action calls addTile by itself, so the result of exec isn't needed.
    menu->exec(addButton_->mapToGlobal(addButton_->rect().bottomLeft()));
    menu->deleteLater();
}

// Takes the cells from tiles_, which during a drag are ahead of those in layouts_.
QList<CustomPanel::TileSpec> CustomPanel::liveSpecs() const
{
    QList<TileSpec> specs;
    for (const Tile& t : tiles_)
        specs.append({t.graphId, t.cell});
    return specs;
}

// Puts the graph into the first free space of 6 by 6 cells, searching row by row from the top and
// from left to right. In the default layout rows 0 to 15 are full, so a new tile goes to column 0,
// row 16. A graph that already has a tile is left where it is.
void CustomPanel::addTile(const QString& id)
{
    for (const Tile& t : tiles_)
        if (t.graphId == id)
            return;
    QList<TileSpec> specs = liveSpecs();
    QRect cell;
    // A null cell means nothing was found yet. The search ends at the latest below the lowest
    // tile, where the whole row is free.
    for (int y = 0; cell.isNull(); ++y)
        for (int x = 0; x <= 6; ++x) {
            const QRect c(x, y, 6, 6);
            if (!intersectsOther(c, -1)) {
                cell = c;
                break;
            }
        }
    specs.append({id, cell});
    // The list goes into layouts_ before rebuildTiles, which reads the tiles from there.
    for (Layout& l : layouts_)
        if (l.name == currentName_) {
            l.tiles = specs;
            break;
        }
    saveLayouts();
    rebuildTiles();
}

void CustomPanel::removeTile(const QString& id)
{
    for (int i = 0; i < tiles_.size(); ++i) {
        if (tiles_[i].graphId != id)
            continue;
        Tile t = tiles_.takeAt(i);
        // Taking a tile out shifts the indices after it, so a drag index may no longer fit and is
        // dropped.
        if (dragIndex_ >= 0)
            dragIndex_ = -1;
        if (t.borrowed)
            if (GraphWindow* window = windowOf(id))
                window->giveBack();
        // The call comes from the close button inside this very frame, whose click is still being
        // handled, so the frame must outlive this function.
        if (t.frame)
            t.frame->deleteLater();
        storeTiles();
        layoutTiles();
        return;
    }
}

void CustomPanel::storeTiles()
{
    for (Layout& l : layouts_)
        if (l.name == currentName_) {
            l.tiles = liveSpecs();
            break;
        }
    saveLayouts();
}

// Takes a combo index. Changes to the old layout were stored as they happened, so only the new
// name has to be saved before the tiles are rebuilt.
void CustomPanel::switchLayout(int index)
{
    if (index < 0 || index >= layouts_.size())
        return;
    const QString name = layouts_[index].name;
    if (name == currentName_)
        return;
    currentName_ = name;
    saveLayouts();
    rebuildTiles();
}

// Gives the arrangement on screen a new name and makes it current. An empty or blank name cancels,
// as trimming leaves nothing. The tiles stay as they are, so only the combo is refilled.
void CustomPanel::saveLayoutAs()
{
    bool ok = false;
    const QString name = QInputDialog::getText(this, tr("Save the layout as"), tr("Name:"), QLineEdit::Normal,
                                               currentName_, &ok)
                             .trimmed();
    if (!ok || name.isEmpty())
        return;
    const QList<TileSpec> specs = liveSpecs();
    // Every layout of that name is asked about; any No leaves all unchanged.
    bool found = false;
    for (const Layout& l : layouts_) {
        if (l.name != name)
            continue;
        const auto answer = QMessageBox::question(this, tr("Save the layout as"),
                                                  tr("A layout named \"%1\" exists. Replace it?").arg(name),
                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
        if (answer != QMessageBox::Yes)
            return;
        found = true;
    }
    for (Layout& l : layouts_)
        if (l.name == name)
            l.tiles = specs;
    if (!found)
        layouts_.append({name, specs});
    currentName_ = name;
    saveLayouts();
    refillCombo();
}

// Removes all layouts with the current name, since names are the only key, and moves on to the
// first one left. The button is disabled for a single layout, and the check here guards other
// callers.
void CustomPanel::deleteLayout()
{
    if (layouts_.size() < 2)
        return;
    const auto answer = QMessageBox::question(this, tr("Delete layout"),
                                              tr("Delete the layout \"%1\"?").arg(currentName_),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer != QMessageBox::Yes)
        return;
    const QString name = currentName_;
    layouts_.erase(std::remove_if(layouts_.begin(), layouts_.end(), [&](const Layout& l) { return l.name == name; }),
                   layouts_.end());
    // Every layout may have carried that name: fall back to the default.
    if (layouts_.isEmpty())
        layouts_ = {defaultLayout()};
    currentName_ = layouts_.first().name;
    saveLayouts();
    refillCombo();
    rebuildTiles();
}

// Handles resizes of the viewport and the drags: a press records the start, moves change the cell,
// and the release stores it. Returning true keeps a handled mouse event from the widget itself;
// other events go on to the base class.
bool CustomPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scroll_->viewport()) {
        if (event->type() == QEvent::Resize)
            scheduleLayout();
        return QWidget::eventFilter(watched, event);
    }
    int index = -1;
    bool isGrip = false;
    for (int i = 0; i < tiles_.size(); ++i) {
        if (watched == tiles_[i].titleBar) {
            index = i;
            break;
        }
        if (watched == tiles_[i].grip) {
            index = i;
            isGrip = true;
            break;
        }
    }
    if (index < 0)
        return QWidget::eventFilter(watched, event);
    Tile& tile = tiles_[index];
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton)
            break;
        dragIndex_ = index;
        dragResize_ = isGrip;
        // Global coordinates are needed because the title bar and the grip move along with the
        // tile during the drag.
        pressPos_ = me->globalPosition().toPoint();
        dragStartCell_ = tile.cell;
        if (!isGrip)
            widget->setCursor(Qt::ClosedHandCursor);
        if (tile.frame)
            tile.frame->raise();
        return true;
    }
    case QEvent::MouseMove: {
        if (dragIndex_ != index)
            break;
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint g = me->globalPosition().toPoint();
        const double colW = columnWidth();
        // Distances snap to the nearest whole cell: with columns of 100 pixels, 160 pixels make 2
        // columns and 40 make none. The check avoids dividing by zero on a canvas without usable
        // width.
        const int dCol = colW > 0 ? int(std::lround((g.x() - pressPos_.x()) / colW)) : 0;
        const int dRow = int(std::lround((g.y() - pressPos_.y()) / double(kRowHeight)));
        // Each step starts from the cell at the press, not from the last one, so rounding doesn't
        // add up and moving the pointer back restores the old place.
        QRect c = dragStartCell_;
        if (dragResize_) {
            // The left edge stays put, so the width is limited by the columns right of it: at x =
            // kColumns - 4 it can be 2 to 4.
            c.setWidth(std::clamp(dragStartCell_.width() + dCol, 2, std::max(2, kColumns - c.x())));
            c.setHeight(std::max(tile.minRows, dragStartCell_.height() + dRow));
        } else {
            c.moveLeft(std::clamp(dragStartCell_.x() + dCol, 0, kColumns - c.width()));
            c.moveTop(std::max(0, dragStartCell_.y() + dRow));
        }
        // A cell that would overlap another tile is ignored and the tile waits at its last valid
        // place; it jumps on once the pointer reaches free space.
        if (c != tile.cell && cellValid(c) && !intersectsOther(c, index)) {
            tile.cell = c;
            layoutTiles();
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (dragIndex_ != index)
            break;
        dragIndex_ = -1;
        if (!isGrip)
            widget->setCursor(Qt::OpenHandCursor);
        // Settings are written once, at the end of the drag, and only if the tile ended in a
        // different cell.
        if (tile.cell != dragStartCell_)
            storeTiles();
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void CustomPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // May be scheduled along with the viewport's own resize; a repeated layoutTiles just sets the
    // same geometry again.
    scheduleLayout();
}

void CustomPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace zv::app
