// The sound level screen's structure: the tool rows, the splitter with the
// tiles above and the graphs below, the tile grid that follows the width, the
// texts in both languages and every "spl/" option of the screen.

#include "app/soundlevel/spl_panel.h"

#include "app/graphs/custom_panel.h"
#include "app/graphs/flow_layout.h"
#include "app/graphs/graph_arranger.h"
#include "app/graphs/graph_window.h"
#include "app/graphs/graph_zoom.h"
#include "app/graphs/help_button.h"
#include "app/graphs/spectrum_view.h"
#include "app/shell/theme.h"
#include "app/soundlevel/label_slot.h"
#include "app/soundlevel/meter_tile.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zv::app {

namespace {

// The combo's entry with this data, or unchanged when none has it.
void chooseData(QComboBox* combo, const QVariant& data)
{
    const int index = combo->findData(data);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

// Creates the label and the combo, hands them back through the two pointers and returns the row
// that holds them. Callers keep the row so that they can hide the whole field at once.
QWidget* fieldRow(QWidget* parent, QLabel** label, int help, QComboBox** combo)
{
    *label = new QLabel(parent);
    *combo = new QComboBox(parent);
    return helpFieldRow(parent, *label, new HelpButton(help, parent), *combo);
}

} // namespace

// Puts the widgets side by side in a row that the top bar wraps as one unit. The top bar must
// already have its layout. An empty list is allowed and gives a row to be filled later.
QWidget* SplPanel::makeToolbarRow(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QWidget(topBar);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    for (QWidget* w : widgets) {
        // The row becomes the parent, and so the owner, of widgets that were made without one,
        // such as the help buttons. A widget hidden explicitly before stays hidden.
        w->setParent(row);
        h->addWidget(w, 0, Qt::AlignVCenter);
    }
    topBar->layout()->addWidget(row);
    return row;
}

// Builds the whole screen once. The order matters: widgets and layouts first, then the combo
// entries, then the stored choices, then the connections, and last the meters, the texts and the
// first drawing, which need all of the former.
void SplPanel::buildScreen()
{
    QSettings settings;
    mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(10);

    // Top bar: rows that wrap as the window narrows.
    topBar = new QWidget(this);
    // Given its parent, the layout installs itself on the top bar, where makeToolbarRow() looks
    // for it.
    new FlowLayout(topBar, 14, 8);
    detailsButton = new QPushButton(this);
    theme::setPillRole(detailsButton);
    detailsButton->setCheckable(true);
    addMeterButton = new QPushButton(this);
    theme::setSecondaryRole(addMeterButton);
    addMeterButton->setProperty("accent", true);
    resetButton = new QPushButton(this);
    theme::setSecondaryRole(resetButton);
    measuringLabel = new QLabel(this);
    overloadLabel = new QLabel(this);
    overloadLabel->setTextFormat(Qt::PlainText); // it names the inputs
    theme::setAlert(overloadLabel);
    logIntervalLabel = new QLabel(this);
    logIntervalCombo = new QComboBox(this);
    logButton = new QPushButton(this);
    theme::setPillRole(logButton);
    logButton->setCheckable(true);
    logStatusLabel = new QLabel(this);
    theme::setCaption(logStatusLabel);
    logAlertLabel = new QLabel(this);
    theme::setAlert(logAlertLabel);
    logAlertLabel->setTextFormat(Qt::PlainText);
    logAlertLabel->hide();
    logStatusLabel->setTextFormat(Qt::PlainText); // may name a chosen file
    saveElsewhereButton = new QPushButton(this);
    theme::setSecondaryRole(saveElsewhereButton);
    saveElsewhereButton->hide();
    retryTimer = new QTimer(this);
    // One minute between attempts to save a log again. The timer is only prepared here and not
    // started.
    retryTimer->setInterval(60000);
    logsButton = new QPushButton(this);
    theme::setSecondaryRole(logsButton);
    makeToolbarRow({detailsButton, new HelpButton(194)});
    makeToolbarRow({addMeterButton, new HelpButton(32)});
    makeToolbarRow({resetButton, new HelpButton(33)});
    makeToolbarRow({new LabelSlot(measuringLabel, this)}); // the running time: a new second lays out nothing
    makeToolbarRow({overloadLabel});
    makeToolbarRow({helpRow(this, logIntervalLabel, new HelpButton(127, this)), logIntervalCombo});
    makeToolbarRow({logButton, new HelpButton(126), logStatusLabel, logAlertLabel, saveElsewhereButton});
    makeToolbarRow({logsButton, new HelpButton(128)});
    // Left empty for now: the detach button that goes in here belongs to metersWindow, which is
    // made further down.
    metersDetachRow = makeToolbarRow({});
    fillLogIntervals();
    // Set before the toggled signal is connected, so restoring the state neither saves it again
    // nor lays out the tiles.
    detailsButton->setChecked(settings.value(QStringLiteral("spl/tilesOpen"), false).toBool());
    mainLayout->addWidget(topBar, 0);

    // Splitter: tiles first, graphs second.
    splitter = new QSplitter(Qt::Vertical, this);
    // Neither the tiles nor the graphs can be dragged down to nothing.
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(10);
    tilesArea = new QScrollArea(splitter);
    tilesArea->setWidgetResizable(true);
    tilesArea->setFrameShape(QFrame::NoFrame);
    tilesArea->setMinimumHeight(48);
    // eventFilter() watches the viewport for resizing and showing, because its width, without the
    // scroll bar, decides the number of tile columns.
    tilesArea->viewport()->installEventFilter(this);
    tilesWidget = new QWidget(tilesArea);
    auto* tv = new QVBoxLayout(tilesWidget);
    tv->setContentsMargins(0, 0, 4, 0);
    tilesGrid = new QGridLayout;
    tilesGrid->setSpacing(10);
    emptyMetersLabel = new QLabel(tilesWidget);
    emptyMetersLabel->setWordWrap(true);
    emptyMetersLabel->setAlignment(Qt::AlignCenter);
    tv->addLayout(tilesGrid);
    tv->addWidget(emptyMetersLabel);
    // The stretch takes the spare height, so the tiles stay together at the top.
    tv->addStretch(1);
    tilesArea->setWidget(tilesWidget);
    splitter->addWidget(tilesArea);

    graphsArea = new QWidget(splitter);
    auto* gv = new QVBoxLayout(graphsArea);
    gv->setContentsMargins(0, 4, 0, 0);
    gv->setSpacing(8);
    auto* graphBar = new QWidget(graphsArea);
    auto* graphFlow = new FlowLayout(graphBar, 14, 8);
    auto* toggle = new QWidget(graphBar);
    graphToggleRow = new QHBoxLayout(toggle);
    graphToggleRow->setContentsMargins(0, 0, 0, 0);
    graphToggleRow->setSpacing(8);
    levelGraphButton = new QPushButton(toggle);
    bandGraphButton = new QPushButton(toggle);
    graphButtons = new QButtonGroup(this);
    // One of the two buttons is down at a time, so saveGraphSettings() needs to ask only the band
    // button which graph is chosen.
    graphButtons->setExclusive(true);
    for (QPushButton* b : {levelGraphButton, bandGraphButton}) {
        theme::setPillRole(b);
        b->setCheckable(true);
        graphButtons->addButton(b);
        graphToggleRow->addWidget(b);
    }
    graphToggleRow->addWidget(new HelpButton(34, toggle), 0, Qt::AlignVCenter);
    graphFlow->addWidget(toggle);
    graphWeightingRow = fieldRow(graphBar, &graphWeightingLabel, 41, &graphWeightingCombo);
    graphSpanRow = fieldRow(graphBar, &graphSpanLabel, 42, &graphSpanCombo);
    trendSpanRow = fieldRow(graphBar, &trendSpanLabel, 191, &trendSpanCombo);
    bandsRow = fieldRow(graphBar, &bandsLabel, 43, &bandsCombo);
    for (QWidget* w : {graphWeightingRow, graphSpanRow, trendSpanRow, bandsRow})
        graphFlow->addWidget(w);
    // Filled once here and not in fillGraphCombos(), so retranslate() renews these texts in place.
    for (int seconds : {3600, 14400, 43200, 86400})
        trendSpanCombo->addItem(durationText(seconds), seconds);
    gv->addWidget(graphBar);

    trendView = new LevelHistoryView(graphsArea);
    trendToolRow = makeToolRow(trendView, {new HelpButton(190), trendView->zoom->takeButtons()});
    historyView = new LevelHistoryView(graphsArea);
    // The screen's main graph: on a short window the page scrolls before it gets flat.
    historyView->setMinimumHeight(160);
    historyToolRow = makeToolRow(historyView, {new HelpButton(44), historyView->zoom->takeButtons()});
    bandView = new SpectrumView(graphsArea);
    bandToolRow = makeToolRow(bandView, {new HelpButton(45), bandView->zoom()->takeButtons()});
    bandView->zoom()->setFitAction([this] { bandView->fitLevelRange(); });
    bandView->setBandBars(true);
    bandView->setFrequencyRange(20, 20000);
    bandView->setLevelStep(10);
    bandView->setMinimumHeight(130);
    trendView->setTitle(QString(), trendToolRow);
    historyView->setTitle(QString(), historyToolRow);
    bandView->setTitle(QString(), bandToolRow);

    trendStatsRow = new QWidget(graphsArea);
    auto* sr = new QHBoxLayout(trendStatsRow);
    sr->setContentsMargins(4, 0, 0, 0);
    sr->setSpacing(8);
    trendStatsLabel = new CompactLine(trendStatsRow);
    trendStatsLabel->setWordWrap(true);
    QFont statsFont = font();
    statsFont.setPointSizeF(statsFont.pointSizeF() * 1.12);
    trendStatsLabel->setFont(statsFont);
    sr->addWidget(trendStatsLabel, 1);
    sr->addWidget(new HelpButton(192, trendStatsRow), 0, Qt::AlignTop);

    // The stretch factors count only among visible views. With the bands hidden, the trend and the
    // history share the height 2 to 3: of 500 spare pixels they get 200 and 300, as long as the
    // minimum heights allow it.
    gv->addWidget(trendView, 2);
    gv->addWidget(historyView, 3);
    gv->addWidget(bandView, 1);
    gv->addWidget(trendStatsRow, 0);
    splitter->addWidget(graphsArea);

    // Each area gets a window object that can take it out of the splitter. Both are made after the
    // areas are in place, and their detach buttons join the rows prepared above.
    metersWindow = new GraphWindow(tilesArea, splitter);
    graphsWindow = new GraphWindow(graphsArea, splitter);
    metersDetachRow->layout()->addWidget(metersWindow->detachButton());
    graphToggleRow->addWidget(graphsWindow->detachButton());
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    mainLayout->addWidget(splitter, 1);

    // The entries have to exist before the stored choices are applied, since chooseData() changes
    // nothing for a value it cannot find.
    fillGraphCombos();
    (settings.value(QStringLiteral("spl/graph"), 0).toInt() == 1 ? bandGraphButton : levelGraphButton)->setChecked(true);
    // On a first start the defaults are A-weighting, 300 s of level, one hour of trend and
    // third-octave bands.
    chooseData(graphWeightingCombo, settings.value(QStringLiteral("spl/graphWeighting"), 1));
    chooseData(graphSpanCombo, settings.value(QStringLiteral("spl/graphSpan"), 300));
    chooseData(trendSpanCombo, settings.value(QStringLiteral("spl/trendSpan"), 3600));
    chooseData(bandsCombo, settings.value(QStringLiteral("spl/bands"), 3));
    // Restoring fails when nothing usable is stored. The areas then start at 190 to 520.
    const bool restored = splitter->restoreState(settings.value(QStringLiteral("spl/splitter2")).toByteArray());
    if (!restored)
        splitter->setSizes({190, 520});

    // Connected only after the stored choices are in place, so that restoring them one by one does
    // not save and redraw each time.
    connect(graphButtons, &QButtonGroup::buttonClicked, this, [this] { saveGraphSettings(); });
    for (QComboBox* c : {graphWeightingCombo, graphSpanCombo, bandsCombo, trendSpanCombo})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { saveGraphSettings(); });
    connect(splitter, &QSplitter::splitterMoved, this, [this] { saveSplitter(); });
    // A restored splitter position is kept only if the meters are open. Folded meters, or a first
    // start, get their height worked out. That runs from the event loop, by which time the tiles
    // made by loadMeters() below exist.
    applyDetails(!(restored && detailsButton->isChecked()));
    connect(detailsButton, &QPushButton::toggled, this, [this](bool on) { saveTilesOpen(on); });
    connect(addMeterButton, &QPushButton::clicked, this, [this] { addMeter(); });
    connect(resetButton, &QPushButton::clicked, this, [this] { reset(); });
    connect(logButton, &QPushButton::clicked, this, [this](bool on) { toggleLog(on); });
    connect(logsButton, &QPushButton::clicked, this, [this] { openLogs(); });
    connect(saveElsewhereButton, &QPushButton::clicked, this, [this] { saveLogElsewhere(); });
    connect(retryTimer, &QTimer::timeout, this, [this] { retryUnsavedLog(); });
    connect(logIntervalCombo, &QComboBox::currentIndexChanged, this, [this] { saveLogInterval(); });

    // The meters come before retranslate(), which sets the texts of the tiles too.
    loadMeters();
    retranslate();
    // Called for its effect on the screen: the choices were set while nothing was connected, so
    // this first shows the right views, passes on the spans and sets up the bands.
    saveGraphSettings();
    // Made last, when both windows have their titles and the splitter has its contents, and only
    // then is the stored arrangement restored.
    graphArranger = new GraphArranger(splitter, QStringLiteral("spl/graphs"), graphs(), &CustomPanel::graphTitle, false, this);
    graphArranger->restore();
}

QList<GraphEntry> SplPanel::graphs() const
{
    return {{QString::fromLatin1(graphid::splMeters), metersWindow}, {QString::fromLatin1(graphid::splGraphs), graphsWindow}};
}

void SplPanel::editGraphOrder(QWidget* parent)
{
    graphArranger->editOrder(parent);
}

// The first call detaches the meters into their own window. If they are already detached, that
// window is brought to the front.
void SplPanel::showMetersWindow()
{
    if (!metersWindow->isDetached()) {
        metersWindow->detach();
        return;
    }
    QWidget* window = tilesArea->window();
    window->raise();
    window->activateWindow();
}

// Sets every text for the present language and rebuilds what depends on it. Run by buildScreen()
// after the widgets and meters exist. The choices in the combos stay as they are.
void SplPanel::retranslate()
{
    metersWindow->setTitle(tr("Sound level meters"));
    graphsWindow->setTitle(tr("Sound level graph"));

    addMeterButton->setText(tr("＋  Add a meter"));
    resetButton->setText(tr("Reset"));
    logIntervalLabel->setText(tr("Log every"));
    {
        const QSignalBlocker block(logIntervalCombo);
        // Must follow the order of the combo's entries, as the texts are matched by position.
        // QT_TR_NOOP only marks them for translation; tr() looks them up below. The bound of 5 in
        // the loop is the length of this array.
        static const char* const kTexts[] = {QT_TR_NOOP("1 s"), QT_TR_NOOP("10 s"), QT_TR_NOOP("1 min"),
                                             QT_TR_NOOP("5 min"), QT_TR_NOOP("15 min")};
        for (int i = 0; i < logIntervalCombo->count() && i < 5; ++i)
            logIntervalCombo->setItemText(i, tr(kTexts[i]));
    }
    // The width depends on the texts, so it is fitted after them, here and for the buttons and
    // combos below.
    theme::fitComboWidth(logIntervalCombo);
    logsButton->setText(tr("Logs…"));
    saveElsewhereButton->setText(tr("Save elsewhere…"));
    saveElsewhereButton->setToolTip(tr("Save the log that could not be saved in another place."));

    detailsButton->setText(detailsButton->isChecked() ? tr("▴ Details") : tr("▾ Details"));
    detailsButton->setToolTip(tr("Open the meters with all their buttons, or fold them to one line each."));
    theme::fitButtonWidth(detailsButton, 32);
    theme::fitButtonWidth(logsButton, 40);
    theme::fitButtonWidth(saveElsewhereButton, 40);
    updateLogButton();

    levelGraphButton->setText(tr("Level over time"));
    bandGraphButton->setText(tr("Octave bands"));
    graphWeightingLabel->setText(tr("Weighting"));
    graphSpanLabel->setText(tr("Time shown"));
    trendSpanLabel->setText(tr("Long trend"));
    {
        // Only the labels change. The seconds kept as item data give the new text, and the chosen
        // entry stays selected.
        const QSignalBlocker block(trendSpanCombo);
        for (int i = 0; i < trendSpanCombo->count(); ++i)
            trendSpanCombo->setItemText(i, durationText(trendSpanCombo->itemData(i).toInt()));
    }
    for (MeterTile* t : tiles)
        t->retranslate();
    // Forced, because no new second may have passed while the title and statistics are still in
    // the old language. A hidden trend is skipped here and redrawn by saveGraphSettings() when it
    // is shown.
    updateGraphs(true);
    bandsLabel->setText(tr("Bands"));

    // No measuring input and no meters are different situations, and each gets its own advice.
    emptyMetersLabel->setText(meterInputs.isEmpty()
                                  ? tr("Press ▶ Measure with at least one input set to \"Measurement mic\" (I/O setup) to see the sound level.")
                                  : tr("No meters. Press \"＋ Add a meter\"."));
    historyView->setEmptyText(tr("Press ▶ Measure to see the level."));
    bandView->setEmptyText(tr("Press ▶ Measure to see the octave band levels."));
    historyView->update();
    bandView->update();

    fillGraphCombos();
    for (QComboBox* c : {graphWeightingCombo, graphSpanCombo, trendSpanCombo, bandsCombo})
        theme::fitComboWidth(c);
    for (MeterTile* t : tiles)
        t->editButton->setText(tr("Edit"));

    rebuildTiles();
    refresh();
    redrawGraphs();
}

// Stores the graph choices and applies them to the screen. It is connected to the graph buttons
// and to the four graph combos, so a single change runs through all the steps.
void SplPanel::saveGraphSettings()
{
    const bool bands = bandGraphButton->isChecked();
    {
        QSettings s;
        s.setValue(QStringLiteral("spl/graph"), bands ? 1 : 0);
        s.setValue(QStringLiteral("spl/graphWeighting"), graphWeightingCombo->currentData().toInt());
        s.setValue(QStringLiteral("spl/graphSpan"), graphSpanCombo->currentData().toInt());
        s.setValue(QStringLiteral("spl/trendSpan"), trendSpanCombo->currentData().toInt());
        s.setValue(QStringLiteral("spl/bands"), bandsCombo->currentData().toInt());
    }
    // Visibility has to be set before the redraw below, because redrawGraphs() leaves out hidden
    // views.
    bandView->setVisible(bands);
    bandsRow->setVisible(bands);
    // The casts give the list's entries one common type. Without them the differing view pointers
    // would not form a list.
    for (QWidget* w : {static_cast<QWidget*>(historyView), static_cast<QWidget*>(trendView), trendStatsRow, trendSpanRow, graphSpanRow})
        w->setVisible(!bands);
    graphWeightingRow->setVisible(true);
    historyView->setSpan(graphSpanCombo->currentData().toInt());
    trendView->setSpan(trendSpanCombo->currentData().toInt());
    // The weighting and band width are worked into the stored factors and band edges, so these
    // must be renewed before the bands are drawn.
    reconfigureBands();
    redrawGraphs();
    // redrawGraphs() does not force the trend, which would be skipped if its second was already
    // drawn. A new weighting or span has to show at once.
    updateGraphs(true);
}

// A click on the button always refits the splitter, unlike the start, which may keep a restored
// position.
void SplPanel::saveTilesOpen(bool checked)
{
    QSettings().setValue(QStringLiteral("spl/tilesOpen"), checked);
    applyDetails(true);
}

void SplPanel::saveSplitter()
{
    QSettings().setValue(QStringLiteral("spl/splitter2"), splitter->saveState());
}

// Shows each tile in its open or one-line form, as the details button says, and lays them out
// again. With adjust set, the splitter is then moved to suit the new height.
void SplPanel::applyDetails(bool adjust)
{
    const bool open = detailsButton->isChecked();
    detailsButton->setText(open ? tr("▴ Details") : tr("▾ Details"));
    theme::fitButtonWidth(detailsButton, 32);
    for (MeterTile* t : tiles) {
        t->openPart->setVisible(open);
        t->compactLabel->setVisible(!open);
        t->setMinimumWidth(open ? t->openWidth : 0);
        t->updateCompactLine();
    }
    // Zero marks the layout as outdated. If the meters area is hidden, layoutTiles() leaves it at
    // zero and eventFilter() does the work on showing.
    tileColumns = 0;
    layoutTiles();
    if (adjust) // after the layouts have their final sizes
        QTimer::singleShot(0, this, [this, open] { fitSplitter(open); });
}

// Divides the splitter's present height between meters and graphs. Open meters get two fifths: of
// 710 pixels, 284. Folded ones get what their lines need, up to half.
void SplPanel::fitSplitter(bool open)
{
    if (tileColumns == 0) {
        // The tiles have no final positions yet, so the request is remembered: 2 for open, 1 for
        // folded, 0 for none. A later request replaces an earlier one.
        fitDue_ = open ? 2 : 1; // once the tiles are laid out on showing
        return;
    }
    if (tilesWidget->layout())
        tilesWidget->layout()->activate();
    QList<int> sizes = splitter->sizes();
    if (sizes.size() < 2)
        return;
    const int total = sizes[0] + sizes[1];
    int metersHeight = 0;
    if (open) {
        metersHeight = total * 2 / 5;
    } else {
        int bottom = 0;
        for (MeterTile* t : tiles)
            bottom = std::max(bottom, t->geometry().bottom());
        // The lower edge of the lowest tile or the size hint, whichever is larger, plus a margin
        // of 8. A hint of 100 and a lowest edge of 92 give 108 of 710 pixels, well under the limit
        // of 355.
        metersHeight = std::min(std::max(bottom, tilesWidget->sizeHint().height()) + 8, total / 2);
    }
    // Applied last, so the minimum set by fitTilesArea() wins even over the limit of half the
    // height.
    metersHeight = std::max(metersHeight, tilesArea->minimumHeight());
    splitter->setSizes({metersHeight, total - metersHeight});
}

// How many columns fit the viewport. A cell is at least 240 wide and grows with the widest normal
// tile; large tiles are left out, since they can span two cells.
int SplPanel::columnCount() const
{
    int cell = 240;
    const int n = int(std::min(meters.size(), tiles.size()));
    for (int k = 0; k < n; ++k)
        if (!meters[k].large)
            cell = std::max(cell, tiles[k]->minimumSizeHint().width() + 10);
    // With cells of 240, a viewport 954 wide gives 960 / 240 = 4 columns, and one pixel less gives
    // 3. A very narrow viewport still gets one.
    return std::max(1, (tilesArea->viewport()->width() + 6) / cell);
}

// Places the tiles in order, row by row, and records the column count that eventFilter() compares
// against. Callers set tileColumns to 0 or change the tiles first, then call this.
void SplPanel::layoutTiles()
{
    // A hidden meters area is laid out when it shows (every tile is asked its
    // size): a start with the screen in the background does not wait for it.
    if (!tilesArea->isVisible()) {
        tileColumns = 0;
        return;
    }
    const int columns = columnCount();
    tileColumns = columns;
    // This takes the tiles out of the grid without deleting them, so each can be added again at
    // its new place.
    for (MeterTile* t : tiles)
        tilesGrid->removeWidget(t);
    int row = 0, column = 0;
    for (int k = 0; k < tiles.size(); ++k) {
        // A large meter takes two columns if there are two. The span never exceeds the number of
        // columns, so a tile always fits in a fresh row.
        const int span = k < meters.size() && meters[k].large && columns >= 2 ? 2 : 1;
        // With three columns and tiles of width 1, 1 and 2, the third would need columns 2 and 3,
        // so it starts the next row and leaves a gap.
        if (column + span > columns) {
            ++row;
            column = 0;
        }
        tilesGrid->addWidget(tiles[k], row, column, 1, span);
        tiles[k]->setMinimumWidth(span == 2 ? 440 : 210);
        column += span;
    }
    // The grid remembers stretch factors, so columns no longer used are set back to 0. Otherwise
    // they would go on taking width after the window narrows.
    for (int c = 0; c < 8; ++c)
        tilesGrid->setColumnStretch(c, c < columns ? 1 : 0);
    fitTilesArea(row + 1);
}

void SplPanel::fitTilesArea(int rows)
{
    // Folded tiles are one line each: the meters area keeps room for all their
    // rows (up to four; more scroll), so the graphs below never hide them.
    int height = 48;
    if (!detailsButton->isChecked() && !tiles.isEmpty()) {
        int line = 0;
        for (MeterTile* t : tiles)
            line = std::max(line, t->sizeHint().height());
        // Four rows of 40 pixels with the grid's spacing of 10 need 4 * 40 + 3 * 10 = 190 pixels,
        // and six rows get the same height and scroll. Open tiles keep the plain minimum of 48.
        const int shown = std::min(rows, 4);
        const QMargins m = tilesWidget->layout()->contentsMargins();
        height = std::max(height, shown * line + (shown - 1) * tilesGrid->verticalSpacing() + m.top() + m.bottom());
    }
    tilesArea->setMinimumHeight(height);
}

bool SplPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Acts only when the layout is outdated or the number of columns really changes, so dragging
    // the window's edge does not lay out the tiles at every pixel.
    if (tilesArea && watched == tilesArea->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        && tilesArea->isVisible() && (tileColumns == 0 || columnCount() != tileColumns)) {
        layoutTiles();
        // Takes the remembered request and clears it in one step, so it is carried out once. The
        // fit waits for the event loop so that the new layout has its sizes.
        if (const int due = std::exchange(fitDue_, 0))
            QTimer::singleShot(0, this, [this, due] { fitSplitter(due == 2); });
    }
    // The event is only observed. The viewport still handles it itself.
    return QWidget::eventFilter(watched, event);
}

// Replaces the entries but keeps the choice, recognised by its data and not by its text, which may
// be in another language now.
void SplPanel::refillCombo(QComboBox* combo, const QList<QPair<QString, int>>& items)
{
    const QVariant chosen = combo->currentData();
    // Clearing and filling move the current index, which would otherwise run saveGraphSettings()
    // with half-filled combos.
    const QSignalBlocker block(combo);
    combo->clear();
    for (const auto& item : items)
        combo->addItem(item.first, item.second);
    // An empty combo has no valid data, and a former value may be gone from the list. Both cases
    // select the first entry.
    const int index = chosen.isValid() ? combo->findData(chosen) : -1;
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

} // namespace zv::app
