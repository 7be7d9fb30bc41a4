// The analyser screen's layout, option lists, stored settings and texts.
#include "app/spectrum/rta_panel.h"

#include "app/graphs/custom_panel.h"
#include "app/graphs/field_rows.h"
#include "app/graphs/flow_layout.h"
#include "app/graphs/graph_arranger.h"
#include "app/graphs/graph_zoom.h"
#include "app/graphs/help_button.h"
#include "app/graphs/spectrogram_view.h"
#include "app/shell/theme.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace zv::app {

namespace {

// Prefix of the keys that loadSettings and saveSettings use. setChannels and the graph arranger
// spell out "rta/" in their own keys, so a change here must be made there too, or the Show flags
// and the spectrogram input would be saved under one key and read under another.
const QString kGroup = QStringLiteral("rta/");

QWidget* buttonRow(QWidget* parent, QWidget* button, HelpButton* help, int spacing)
{
    auto* box = new QHBoxLayout;
    box->setSpacing(spacing);
    box->addWidget(button);
    box->addWidget(help, 0, Qt::AlignVCenter);
    return layoutWidget(box, parent);
}

// Selects the item whose data equals the stored value; else keeps the current one.
void selectData(QComboBox* combo, const QVariant& value)
{
    // The item data are ints, while a settings file may hand a number back as text, so the value
    // is made an int before the search. findData gives -1 for a value that is not in the list, and
    // the combo is then left alone.
    const int index = combo->findData(value.toInt());
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

RtaPanel::RtaPanel(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    // Controls row.
    auto* controls = new QWidget(this);
    auto* flow = new FlowLayout(controls, 18, 8);
    resolutionCombo = new QComboBox(controls);
    averagingCombo = new QComboBox(controls);
    HelpButton* help = nullptr;
    flow->addWidget(makeFieldRow(controls, &resolutionLabel, resolutionCombo, &help, 5));
    {
        // The averaging field and the restart button go into the flow as one widget, so a narrow
        // window wraps them together.
        auto* box = new QHBoxLayout;
        box->setSpacing(8);
        box->addWidget(makeFieldRow(controls, &averagingLabel, averagingCombo, &help, 6));
        restartButton = new QPushButton(controls);
        theme::setSecondaryRole(restartButton);
        auto* restart = new QHBoxLayout;
        restart->setSpacing(6);
        restart->addWidget(restartButton);
        restart->addWidget(new HelpButton(53, controls), 0, Qt::AlignVCenter);
        // Kept as a member so that reconfigure can hide the button together with its help button.
        restartRow = layoutWidget(restart, controls);
        box->addWidget(restartRow);
        flow->addWidget(layoutWidget(box, controls));
    }
    spectrogramButton = new QPushButton(controls);
    referenceButton = new QPushButton(controls);
    detailsButton = new QPushButton(controls);
    // The three are used as toggles: setChecked in loadSettings and the toggled handlers in
    // connectControls work only on checkable buttons.
    for (QPushButton* b : {spectrogramButton, referenceButton, detailsButton})
        theme::setPillRole(b);
    flow->addWidget(buttonRow(controls, spectrogramButton, new HelpButton(7, controls), 6));
    flow->addWidget(buttonRow(controls, referenceButton, new HelpButton(193, controls), 6));
    flow->addWidget(buttonRow(controls, detailsButton, new HelpButton(54, controls), 6));
    layout->addWidget(controls);

    // Details box.
    detailsBox = new QFrame(this);
    detailsBox->setObjectName(QStringLiteral("detailsBox"));
    // The fields wrap on narrow windows instead of pushing the graphs sideways.
    auto* detailsFlow = new FlowLayout(detailsBox, 24, 8);
    detailsFlow->setContentsMargins(14, 10, 14, 10);
    fftSizeCombo = new QComboBox(detailsBox);
    windowCombo = new QComboBox(detailsBox);
    weightingCombo = new QComboBox(detailsBox);
    rangeCombo = new QComboBox(detailsBox);
    spectrogramInputCombo = new QComboBox(detailsBox);
    struct Field {
        QLabel** label;
        QComboBox* combo;
        int help;
    };
    // The row maker gets the address of the label member, not a text. retranslate later writes
    // through these members without a null check, so a field needs its label filled in here before
    // the first retranslate.
    const Field fields[] = {{&fftSizeLabel, fftSizeCombo, 11},
                            {&windowLabel, windowCombo, 9},
                            {&weightingLabel, weightingCombo, 10},
                            {&rangeLabel, rangeCombo, 12},
                            {&spectrogramInputLabel, spectrogramInputCombo, 55}};
    // The count must follow the table above.
    for (int i = 0; i < 5; ++i) {
        HelpButton* h = nullptr;
        detailsFlow->addWidget(makeFieldRow(detailsBox, fields[i].label, fields[i].combo, &h, fields[i].help));
    }
    layout->addWidget(detailsBox);

    for (QComboBox* c : {resolutionCombo, averagingCombo, fftSizeCombo, windowCombo, weightingCombo, rangeCombo,
                         spectrogramInputCombo}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        c->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        c->setMinimumWidth(130);
    }

    // The three graphs.
    splitter = new QSplitter(Qt::Vertical, this);
    splitter->setHandleWidth(8);
    // Without this a graph could be dragged down to no height and seem to be gone.
    splitter->setChildrenCollapsible(false);
    referenceView = new SpectrumView(splitter);
    levelView = new SpectrumView(splitter);
    spectrogramView = new SpectrogramView(splitter);
    // This order gives the indices 0, 1 and 2 that the stretch factors and sizes below refer to:
    // reference, level, spectrogram.
    splitter->addWidget(referenceView);
    splitter->addWidget(levelView);
    splitter->addWidget(spectrogramView);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 3);
    splitter->setStretchFactor(2, 2);
    // QSplitter shares out the height it has in the ratio of these numbers, here 3:3:2, so they
    // need not match real pixels. With 800 pixels to share, the graphs get 300, 300 and 200, as
    // far as their minimum heights allow.
    splitter->setSizes({3000, 3000, 2000});
    layout->addWidget(splitter, 1);

    referenceView->setUnitVisible(false);
    referenceView->setFrequencyLabelsVisible(false);
    referenceView->setUnit(QStringLiteral("dBFS"));
    referenceWindow = new GraphWindow(referenceView, splitter);
    referenceView->zoom()->setFitAction([this] { referenceView->fitLevelRange(); });
    // The zoom buttons are taken out of the view and put into the title corner. The pointer is
    // kept because applyReferenceMode shows either this set or the level graph's.
    referenceZoomButtons = referenceView->zoom()->takeButtons();
    referenceCorner = referenceWindow->makeCornerWidget(new HelpButton(193, referenceView), referenceZoomButtons);

    levelView->setUnitVisible(false);
    // The screen's main graph: on a short window the page scrolls before it gets flat.
    levelView->setMinimumHeight(160);
    levelWindow = new GraphWindow(levelView, splitter);
    levelView->zoom()->setFitAction([this] { levelView->fitLevelRange(); });
    levelZoomButtons = levelView->zoom()->takeButtons();
    levelCorner = levelWindow->makeCornerWidget(new HelpButton(4, levelView), levelZoomButtons);

    spectrogramWindow = new GraphWindow(spectrogramView, splitter);
    // The spectrogram shows no zoom buttons: its bar is hidden and its corner gets just the help
    // button. Its frequency view still follows the other two graphs through the connections below.
    if (QWidget* bar = spectrogramView->zoom()->takeButtons())
        bar->hide();
    spectrogramView->setCornerWidget(spectrogramWindow->makeCornerWidget(new HelpButton(8, spectrogramView), nullptr));

    // The frequency views follow each other.
    connect(referenceView->zoom(), &GraphZoom::xChanged, this, [this](double lo, double hi) {
        // The three connections form a ring, so setFrequencyView must not answer each call with
        // xChanged, or the graphs would call each other without end.
        levelView->setFrequencyView(lo, hi);
        spectrogramView->setFrequencyView(lo, hi);
    });
    connect(levelView->zoom(), &GraphZoom::xChanged, this, [this](double lo, double hi) {
        referenceView->setFrequencyView(lo, hi);
        spectrogramView->setFrequencyView(lo, hi);
    });
    connect(spectrogramView->zoom(), &GraphZoom::xChanged, this, [this](double lo, double hi) {
        referenceView->setFrequencyView(lo, hi);
        levelView->setFrequencyView(lo, hi);
    });

    // The order matters. loadSettings looks up the stored values among the items, so the lists are
    // filled first. The controls are connected after loading, so restoring a choice neither saves
    // nor reconfigures. retranslate then sets the texts and fills the lists once more, keeping the
    // loaded choices.
    fillOptionLists();
    loadSettings();
    connectControls();
    retranslate();

    graphArranger = new GraphArranger(splitter, QStringLiteral("rta/graphs"),
                                      {{QString::fromLatin1(graphid::rtaReference), referenceWindow},
                                       {QString::fromLatin1(graphid::rtaLevel), levelWindow},
                                       {QString::fromLatin1(graphid::rtaSpectrogram), spectrogramWindow}},
                                      &CustomPanel::graphTitle, true, this);
    connect(graphArranger, &GraphArranger::orderChanged, this, &RtaPanel::updateFrequencyLabels);
    connect(referenceWindow, &GraphWindow::placeChanged, this, &RtaPanel::updateFrequencyLabels);
    connect(levelWindow, &GraphWindow::placeChanged, this, &RtaPanel::updateFrequencyLabels);
    // A second slot on this signal. Qt runs slots in the order they were connected, so the handler
    // from connectControls has already shown or hidden the reference graph when this one runs.
    connect(referenceButton, &QPushButton::toggled, this, &RtaPanel::updateFrequencyLabels);
    // Lent to the custom screen, the spectrogram wants rows though its button is off.
    connect(spectrogramWindow, &GraphWindow::placeChanged, this, [this] { syncModel(); });
    // Restored after the connections above, so a changed order reaches updateFrequencyLabels. The
    // direct call that follows covers the case where nothing changed and no signal came.
    graphArranger->restore();
    updateFrequencyLabels();
    // The stored choices were loaded while no handler was connected, so the model learns of them
    // here.
    syncModel();
}

// The handlers save first and then apply. While updating is set they do not save, and the combo
// handlers return at once. This matters when setChannels refills the spectrogram input list, which
// would otherwise overwrite the stored input with whichever item is current for a moment.
void RtaPanel::connectControls()
{
    for (QComboBox* c : {resolutionCombo, averagingCombo, fftSizeCombo, windowCombo})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (updating)
                return;
            saveSettings();
            reconfigure();
        });
    // Weighting is a gain per bin, applied when a spectrum is read out of the averages. The
    // analysis is therefore not configured again; new gains and a redraw are enough.
    connect(weightingCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (updating)
            return;
        saveSettings();
        rebuildCorrections();
        redraw();
    });
    // The range moves the axes and nothing else, so neither the analysis nor the corrections are
    // touched.
    connect(rangeCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (updating)
            return;
        saveSettings();
        applyLevelRange();
    });
    connect(spectrogramInputCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (updating)
            return;
        saveSettings();
        // The combo holds input numbers, while spectrogramPosition is an index into channels. With
        // inputs 2 and 5 in use, choosing input 5 gives position 1. It stays -1 if no channel has
        // that input.
        spectrogramPosition = -1;
        const int input = spectrogramInputCombo->currentData().toInt();
        for (int k = 0; k < channels.size(); ++k)
            if (channels[k].input == input) {
                spectrogramPosition = k;
                break;
            }
        spectrogramView->clear();
        // The rows still waiting belong to the former input. They are dropped under the same lock
        // that sets the new slot, so no old row can arrive in the cleared picture.
        syncModel([](RtaModel& m) { m.dropRows(); });
        // The new input may be calibrated where the old one was not, which changes the scale and
        // unit of the spectrogram. retranslate is called for the title, which names the input.
        applyLevelRange();
        retranslate();
    });
    connect(restartButton, &QPushButton::clicked, this, [this] {
        // The lock lives as long as this statement and is free again before redraw runs.
        model.lock()->spectrum.reset();
        redraw();
    });
    connect(spectrogramButton, &QPushButton::toggled, this, [this](bool on) {
        spectrogramWindow->setGraphVisible(on);
        // The model is told whether rows are wanted, so it need not make any for a hidden
        // spectrogram.
        syncModel();
        if (!updating)
            saveSettings();
    });
    connect(referenceButton, &QPushButton::toggled, this, [this](bool on) {
        referenceWindow->setGraphVisible(on);
        applyReferenceMode();
        updateTitles();
        if (!updating)
            saveSettings();
        redraw();
    });
    connect(detailsButton, &QPushButton::toggled, this, [this](bool on) {
        detailsBox->setVisible(on);
        if (!updating)
            saveSettings();
    });
}

// The same three ids and windows as given to the arranger, but with the level graph first.
QList<GraphEntry> RtaPanel::graphs() const
{
    return {{QString::fromLatin1(graphid::rtaLevel), levelWindow},
            {QString::fromLatin1(graphid::rtaReference), referenceWindow},
            {QString::fromLatin1(graphid::rtaSpectrogram), spectrogramWindow}};
}

void RtaPanel::editGraphOrder(QWidget* parent)
{
    graphArranger->editOrder(parent);
}

// Fills the six fixed lists, at the start and again after a language change. The choices are kept
// by index, which works because the order of the items is the same in every language. The
// spectrogram input list is left out: its items are channel names and belong to setChannels.
void RtaPanel::fillOptionLists()
{
    QComboBox* combos[] = {resolutionCombo, averagingCombo, fftSizeCombo, windowCombo, weightingCombo, rangeCombo};
    int indices[6];
    // On the first call the lists are empty and the index is -1. Nothing is reselected then, and
    // Qt makes the first item added the current one.
    const bool refill = resolutionCombo->currentIndex() >= 0;
    std::vector<QSignalBlocker> blockers;
    blockers.reserve(6);
    for (int i = 0; i < 6; ++i) {
        // Blocked before clear, which changes the index to -1 and would otherwise run the
        // handlers. The blockers live to the end of the method, so adding and reselecting the
        // items stays silent too.
        blockers.emplace_back(combos[i]);
        indices[i] = combos[i]->currentIndex();
        combos[i]->clear();
    }
    // The data is the number of bands per octave. 0 stands for the plain FFT bins, and reconfigure
    // sets up no bands for it.
    for (int r : {1, 3, 6, 12, 24, 48, 0})
        resolutionCombo->addItem(r ? tr("1/%1 octave").arg(r) : tr("FFT (finest)"), r);
    // These items carry no data: their position is the meaning. The order must match the table in
    // averagingRow, where index 2, "Medium (1 s)", finds the exponential row with 1.0. The index
    // is also what gets stored, so an item put in between would shift the saved choices.
    averagingCombo->addItems({tr("None"), tr("Short (0.25 s)"), tr("Medium (1 s)"), tr("Long (4 s)"),
                              tr("Last %n frame(s)", nullptr, 8), tr("Last %n frame(s)", nullptr, 32),
                              tr("Until reset")});
    // At 48000 Hz, 4096 samples give bins 11.7 Hz apart from 0.085 s of sound, and 65536 give bins
    // 0.73 Hz apart from 1.37 s.
    for (int n : {4096, 8192, 16384, 32768, 65536})
        fftSizeCombo->addItem(QString::number(n), n);
    // The data goes as it is into the analysis settings and into windowEnbw, so these numbers must
    // stay those the analysis uses.
    windowCombo->addItem(tr("Hann (general)"), 0);
    windowCombo->addItem(tr("Blackman-Harris (low leakage)"), 1);
    windowCombo->addItem(tr("Flat top (accurate tone level)"), 2);
    windowCombo->addItem(tr("Rectangular (none)"), 3);
    weightingCombo->addItem(tr("Z (none)"), 0);
    weightingCombo->addItem(tr("A"), 1);
    weightingCombo->addItem(tr("C"), 2);
    // The data is the negative distance from the top of the scale to its bottom, in dB.
    for (int v : {-60, -80, -100, -120, -140})
        rangeCombo->addItem(tr("0 to %1 dB").arg(v), v);
    if (refill)
        for (int i = 0; i < 6; ++i)
            combos[i]->setCurrentIndex(indices[i]);
}

// Shows the stored choices, or the defaults given here. A stored value that is no longer offered
// leaves the current item, which at the start is the first one: an fftSize of 5000 ends up as
// 4096.
void RtaPanel::loadSettings()
{
    updating = true;
    QSettings s;
    selectData(resolutionCombo, s.value(kGroup + QStringLiteral("resolution"), 3));
    // The average is stored as an index, so it is held within the list: 9 becomes 6 and -1 becomes
    // 0. The list must not be empty here, since clamp needs an upper bound not below the lower
    // one.
    averagingCombo->setCurrentIndex(
        std::clamp(s.value(kGroup + QStringLiteral("average"), 2).toInt(), 0, averagingCombo->count() - 1));
    selectData(fftSizeCombo, s.value(kGroup + QStringLiteral("fftSize"), 16384));
    selectData(windowCombo, s.value(kGroup + QStringLiteral("window"), 0));
    selectData(weightingCombo, s.value(kGroup + QStringLiteral("weighting"), 0));
    selectData(rangeCombo, s.value(kGroup + QStringLiteral("rangeBottom"), -100));
    const bool spectrogram = s.value(kGroup + QStringLiteral("spectrogram"), true).toBool();
    spectrogramButton->setChecked(spectrogram);
    // Set directly, because the toggled handler that otherwise does this is not connected yet. The
    // same goes for the reference graph and the details box below.
    spectrogramWindow->setGraphVisible(spectrogram);
    const bool reference = s.value(kGroup + QStringLiteral("compareReference"), false).toBool();
    referenceButton->setChecked(reference);
    referenceWindow->setGraphVisible(reference);
    applyReferenceMode();
    const bool details = s.value(kGroup + QStringLiteral("detailsOpen"), false).toBool();
    detailsButton->setChecked(details);
    detailsBox->setVisible(details);
    showAverage = s.value(kGroup + QStringLiteral("showAverage"), true).toBool();
    applyLevelRange();
    updating = false;
}

// Writes the whole set after any change. Most combos are stored by their data, which survives a
// reordered list; averaging is stored by its index.
void RtaPanel::saveSettings()
{
    QSettings s;
    s.setValue(kGroup + QStringLiteral("resolution"), resolutionCombo->currentData());
    s.setValue(kGroup + QStringLiteral("average"), averagingCombo->currentIndex());
    s.setValue(kGroup + QStringLiteral("fftSize"), fftSizeCombo->currentData());
    s.setValue(kGroup + QStringLiteral("window"), windowCombo->currentData());
    s.setValue(kGroup + QStringLiteral("weighting"), weightingCombo->currentData());
    s.setValue(kGroup + QStringLiteral("rangeBottom"), rangeCombo->currentData());
    s.setValue(kGroup + QStringLiteral("spectrogram"), spectrogramButton->isChecked());
    s.setValue(kGroup + QStringLiteral("compareReference"), referenceButton->isChecked());
    s.setValue(kGroup + QStringLiteral("detailsOpen"), detailsButton->isChecked());
    s.setValue(kGroup + QStringLiteral("showAverage"), showAverage);
    // Before the first setChannels, or without channels, the combo has no current item. The stored
    // input is then kept, not replaced by an invalid value.
    if (spectrogramInputCombo->currentIndex() >= 0)
        s.setValue(kGroup + QStringLiteral("spectrogramInput"), spectrogramInputCombo->currentData());
    // The flags are stored per input number, not per position, so they follow an input when other
    // channels come or go. Input 0 is stored as "show/1". setChannels reads the same keys.
    const int n = std::min<int>(shown.size(), channels.size());
    for (int k = 0; k < n; ++k)
        s.setValue(kGroup + QStringLiteral("show/%1").arg(channels[k].input + 1), shown[k]);
}

// Sets titles and units from splMode, the reference button and the comparison, so it must run
// again when one of them changes. The steps go from the general case to the special one and later
// ones overwrite earlier ones: the plain level title, then the one for the mics, and last the
// difference, which also changes the unit to dB.
void RtaPanel::updateTitles()
{
    const QString unit = splMode ? QStringLiteral("  (dB SPL)") : QStringLiteral("  (dBFS)");
    levelView->setTitle(tr("Level") + unit, levelCorner);
    levelWindow->setTitle(tr("Spectrum"));
    spectrogramWindow->setTitle(tr("Spectrogram"));
    levelView->setUnit(splMode ? QStringLiteral("dB SPL") : QStringLiteral("dBFS"));
    referenceView->setTitle(tr("Reference  (dBFS)"), referenceCorner);
    referenceWindow->setTitle(tr("Reference"));
    referenceView->setEmptyText(tr("No input is set to \"Reference\" in I/O setup, or it has no signal yet."));
    if (referenceButton->isChecked())
        levelView->setTitle(tr("Measurement mics") + unit, levelCorner);
    if (differenceActive()) {
        levelView->setTitle(tr("Difference: live − snapshot  (dB)"), levelCorner);
        referenceView->setTitle(tr("Reference: live − snapshot  (dB)"), referenceCorner);
        levelView->setUnit(QStringLiteral("dB"));
    }
}

// Runs for a language change, but also from setChannels and the spectrogram input handler, because
// the empty text and the spectrogram title depend on the channels.
void RtaPanel::retranslate()
{
    updateTitles();
    resolutionLabel->setText(tr("Resolution"));
    averagingLabel->setText(tr("Averaging"));
    fftSizeLabel->setText(tr("FFT size"));
    windowLabel->setText(tr("Window"));
    weightingLabel->setText(tr("Weighting"));
    rangeLabel->setText(tr("Level range"));
    spectrogramInputLabel->setText(tr("Spectrogram input"));
    restartButton->setText(tr("Restart average"));
    spectrogramButton->setText(tr("Spectrogram"));
    referenceButton->setText(tr("Compare with reference"));
    referenceButton->setToolTip(tr("Shows the reference signal in a graph of its own above the measurement mics."));
    detailsButton->setText(tr("Details"));
    spectrogramView->setTimeLabel(tr("now"));
    resolutionCombo->setToolTip(tr("1/3 octave is the usual view. Finer resolutions show more detail."));
    averagingCombo->setToolTip(tr("Averaging steadies the display. Slow averaging is calmer but reacts later."));
    fftSizeCombo->setToolTip(tr("Larger sizes give finer frequency detail but react more slowly."));
    levelView->setEmptyText(channels.isEmpty() ? tr("Press Measure to see the spectrum.") : tr("Waiting for audio…"));
    // The position is -1 without channels, so it is checked before it is used as an index.
    if (spectrogramPosition >= 0 && spectrogramPosition < channels.size())
        spectrogramView->setTitle(tr("Spectrogram: %1").arg(channels[spectrogramPosition].name));
    else
        spectrogramView->setTitle(tr("Spectrogram"));
    fillOptionLists();
    // Done after the lists are refilled, since the widths depend on the texts. The input combo is
    // included because setChannels changes its items and then calls this method.
    for (QComboBox* c : {resolutionCombo, averagingCombo, fftSizeCombo, windowCombo, weightingCombo, rangeCombo,
                         spectrogramInputCombo})
        theme::fitComboWidth(c);
}

// Shows one set of zoom buttons: on the reference graph while it is compared, else on the level
// graph. The corners are resized after the change, because their size depends on which buttons are
// visible, and before updateTitles hands them to the views.
void RtaPanel::applyReferenceMode()
{
    const bool on = referenceButton->isChecked();
    referenceZoomButtons->setVisible(on);
    levelZoomButtons->setVisible(!on);
    referenceCorner->adjustSize();
    levelCorner->adjustSize();
    updateTitles();
}

// Draws the frequency labels once when the two graphs stand together, under the lower one. With
// the reference at index 0 and the level graph at 1, the level graph has them; with the level
// graph on top and the comparison on, the reference has them. With the comparison off, the level
// graph keeps them.
void RtaPanel::updateFrequencyLabels()
{
    const bool a = referenceButton->isChecked();
    const int ir = splitter->indexOf(referenceView);
    const int il = splitter->indexOf(levelView);
    const bool levelAbove = a && il < ir;
    // indexOf gives -1 for a view that is not in the splitter. The two graphs are then not
    // stacked, and both show labels.
    if (ir < 0 || il < 0 || levelAbove) {
        referenceView->setFrequencyLabelsVisible(true);
        // levelAbove alone is not enough here: with the level graph absent, il is -1 and counts as
        // above. Testing both indices again gives it its labels in that case.
        levelView->setFrequencyLabelsVisible(!(ir >= 0 && il >= 0 && levelAbove));
    } else {
        referenceView->setFrequencyLabelsVisible(false);
        levelView->setFrequencyLabelsVisible(true);
    }
}

void RtaPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace zv::app
