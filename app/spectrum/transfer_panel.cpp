// The transfer screen's widgets, stored options, handlers and texts.
#include "app/spectrum/transfer_panel.h"

#include "app/graphs/custom_panel.h"
#include "app/graphs/field_rows.h"
#include "app/graphs/flow_layout.h"
#include "app/graphs/graph_arranger.h"
#include "app/graphs/graph_zoom.h"
#include "app/graphs/help_button.h"
#include "app/shell/theme.h"
#include "app/spectrum/trace_library.h"
#include "app/spectrum/transfer_readout.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace zv::app {

namespace {

// The options store the chosen size and span themselves, so these two lists can be extended or
// reordered without changing what a saved option means.
constexpr int kFftSizes[] = {8192, 16384, 32768, 65536};
constexpr int kSpans[] = {20, 50, 100, 200, 500};
// Ranges and smoothing are stored by position instead. Reordering them would change saved choices,
// and a longer list needs the limits in loadSettings(), and for ranges in applyRange(), raised as
// well.
constexpr int kRanges[] = {15, 30, 60};
constexpr int kSmoothing[] = {3, 6, 12, 24, 48};

// Puts the options into one group: "range" is stored as transfer/range.
QString key(const char* name)
{
    return QStringLiteral("transfer/") + QLatin1String(name);
}

QPushButton* pill(QWidget* parent)
{
    auto* b = new QPushButton(parent);
    theme::setPillRole(b);
    return b;
}

QComboBox* choice(QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    c->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    c->setMinimumWidth(130);
    return c;
}

QWidget* row(QWidget* parent, int spacing, std::initializer_list<QWidget*> widgets)
{
    auto* l = new QHBoxLayout;
    l->setSpacing(spacing);
    // Null entries are skipped, so a caller can pass a widget that is not always there.
    for (QWidget* w : widgets) {
        if (w)
            l->addWidget(w, 0, Qt::AlignVCenter);
    }
    return layoutWidget(l, parent);
}

// Looks for the value an entry carries, not its text, so the language does not matter. -1 when no
// entry has it; the callers choose their own fallback.
int indexOfValue(const QComboBox* c, int value)
{
    for (int i = 0; i < c->count(); ++i) {
        if (c->itemData(i).toInt() == value)
            return i;
    }
    return -1;
}

} // namespace

// mics is initialised from model, so model has to be declared before it in the class.
TransferPanel::TransferPanel(TraceLibrary* lib, QWidget* parent)
    : QWidget(parent)
    , library(lib)
    , mics(model.lock()->mics)
{
    buildUi();
    // Has to come before the options are loaded: the smoothing, averaging and range lists get
    // their entries here, and an index set on an empty list would be lost.
    retranslateUi();
    loadSettings();
    // Connected only after loading, so restoring the options does not set off a rebuild or a
    // redraw for each control.
    connectControls();
    // The toggle's handler was not connected while the options were loaded, so the model gets its
    // first value by hand; the magnitude range below is passed on for the same reason.
    model.lock()->autoDelay = autoDelayToggle->isChecked();
    if (library) {
        connect(library, &TraceLibrary::changed, this, [this] {
            // Marked before the redraw, so that the redraw already sees the stored traces as
            // changed.
            storedDirty_ = true;
            redraw();
        });
    }
    applyRange(rangeChoice->currentIndex());
    // Writes back what the controls really hold, so a stored value that was out of range is
    // replaced by the one in use.
    saveSettings();
    redraw();

    // Made last: it needs the finished windows. updateFrequencyLabels() already runs while the
    // options are loaded, when there is no arranger yet.
    arranger = new GraphArranger(splitter, QStringLiteral("transfer/graphs"),
                                 {{QString::fromLatin1(graphid::transferMagnitude), magnitudeWindow},
                                  {QString::fromLatin1(graphid::transferPhase), phaseWindow},
                                  {QString::fromLatin1(graphid::transferCoherence), coherenceWindow},
                                  {QString::fromLatin1(graphid::transferRta), rtaWindow},
                                  {QString::fromLatin1(graphid::transferImpulse), impulseWindow}},
                                 &CustomPanel::graphTitle, true, this);
    // Connected before restore(), so a change of order made while restoring is not missed.
    connect(arranger, &GraphArranger::orderChanged, this, &TransferPanel::updateFrequencyLabels);
    arranger->restore();
}

TransferPanel::~TransferPanel() = default;

// Builds the widgets without their texts, which retranslateUi() sets, so that a change of language
// needs no rebuilding. Handlers come later, in connectControls().
void TransferPanel::buildUi()
{
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(10);

    // Controls row.
    auto* controls = new QWidget(this);
    auto* flow = new FlowLayout(controls, 14, 8);
    smoothingChoice = choice(controls);
    averagingChoice = choice(controls);
    restartButton = new QPushButton(controls);
    theme::setSecondaryRole(restartButton);
    delayChip = new QLabel(controls);
    delayChip->setObjectName(QStringLiteral("valueChip"));
    delayChip->setMinimumSize(96, 32);
    delayChip->setAlignment(Qt::AlignCenter);
    delayChip->setTextFormat(Qt::PlainText); // input names are the user's
    autoDelayToggle = pill(controls);
    findDelayButton = new QPushButton(controls);
    theme::setSecondaryRole(findDelayButton);
    detailsToggle = pill(controls);

    HelpButton* help = nullptr;
    flow->addWidget(makeFieldRow(controls, &smoothingLabel, smoothingChoice, &help, 13));
    {
        QWidget* field = makeFieldRow(controls, &averagingLabel, averagingChoice, &help, 14);
        // The button and its help share a widget that is kept, so both can be hidden together when
        // restarting has no use.
        restartRow = helpRow(controls, restartButton, new HelpButton(56, controls));
        flow->addWidget(row(controls, 8, {field, restartRow}));
    }
    {
        QWidget* field = makeFieldRow(controls, &delayLabel, delayChip, &help, 15);
        findDelayHelp = new HelpButton(58, controls);
        // Kept as a row for the same reason: it is shown only while "Auto" is off.
        findDelayRow = helpRow(controls, findDelayButton, findDelayHelp);
        flow->addWidget(row(controls, 8, {field, autoDelayToggle, new HelpButton(57, controls), findDelayRow}));
    }
    flow->addWidget(row(controls, 6, {detailsToggle, new HelpButton(54, controls)}));
    main->addWidget(controls);

    // Details box.
    detailsBox = new QFrame(this);
    detailsBox->setObjectName(QStringLiteral("detailsBox"));
    // The fields and toggles wrap on narrow windows instead of pushing the graphs sideways.
    auto* details = new FlowLayout(detailsBox, 24, 8);
    details->setContentsMargins(14, 10, 14, 10);
    fftSizeChoice = choice(detailsBox);
    rangeChoice = choice(detailsBox);
    phaseToggle = pill(detailsBox);
    coherenceToggle = pill(detailsBox);
    coherenceOnMagnitudeToggle = pill(detailsBox);
    rtaToggle = pill(detailsBox);
    impulseToggle = pill(detailsBox);
    // Made without choice(), so it lacks that helper's minimum width and stays small beside its
    // toggle.
    impulseSpanChoice = new QComboBox(detailsBox);
    details->addWidget(makeFieldRow(detailsBox, &fftSizeLabel, fftSizeChoice, &help, 17));
    details->addWidget(makeFieldRow(detailsBox, &rangeLabel, rangeChoice, &help, 59));
    {
        // "Graphs" and its toggles as pieces of the wrapping row: it breaks
        // between toggles, never between a toggle and its help.
        graphsLabel = new QLabel(detailsBox);
        auto* first = new QHBoxLayout;
        first->setSpacing(8);
        first->addWidget(graphsLabel);
        first->addSpacing(4);
        first->addWidget(phaseToggle);
        first->addWidget(new HelpButton(60, detailsBox), 0, Qt::AlignVCenter);
        details->addWidget(layoutWidget(first, detailsBox));
        // Each toggle goes with the number of its help text. The loop's help is that number and
        // hides the pointer of the same name above.
        const std::pair<QPushButton*, int> toggles[] = {
            {coherenceToggle, 61}, {coherenceOnMagnitudeToggle, 187}, {rtaToggle, 188}, {impulseToggle, 163}};
        for (const auto& [button, help] : toggles)
            details->addWidget(row(detailsBox, 8, {button, new HelpButton(help, detailsBox)}));
        details->addWidget(impulseSpanChoice);
    }
    main->addWidget(detailsBox);

    // Read-out row.
    auto* readoutRow = new QHBoxLayout;
    readoutRow->setSpacing(6);
    readout = new TransferReadout(this);
    readoutHelp = new HelpButton(186, this);
    readoutRow->addWidget(readout, 1);
    readoutRow->addWidget(readoutHelp, 0, Qt::AlignTop);
    readout->hide();
    readoutHelp->hide();
    main->addLayout(readoutRow);

    // Graphs.
    splitter = new QSplitter(Qt::Vertical, this);
    splitter->setHandleWidth(6);
    splitter->setChildrenCollapsible(false);
    // The graphs are made in the order in which they stand in the splitter, on which the stretch
    // factors below depend.
    magnitudeGraph = new SpectrumView(splitter);
    magnitudeGraph->setUnit(QStringLiteral("dB"));
    // The screen's main graph: on a short window the page scrolls before it gets flat.
    magnitudeGraph->setMinimumHeight(160);
    phaseGraph = new SpectrumView(splitter);
    phaseGraph->setUnit(QStringLiteral("\u00b0"));
    // The whole circle, with lines at -180, -90, 0, 90 and 180 degrees.
    phaseGraph->setLevelRange(-180, 180);
    phaseGraph->setLevelStep(90);
    coherenceGraph = new SpectrumView(splitter);
    coherenceGraph->setUnit(QStringLiteral("%"));
    // The coherence traces arrive already multiplied by 100, so the axis runs to 100 and not to 1.
    coherenceGraph->setLevelRange(0, 100);
    coherenceGraph->setLevelStep(50);
    rtaGraph = new SpectrumView(splitter);
    rtaGraph->setLevelRange(-100, 0);
    rtaGraph->setMinimumHeight(110);
    for (SpectrumView* g : {magnitudeGraph, phaseGraph, coherenceGraph, rtaGraph}) {
        g->setUnitVisible(false);
        splitter->addWidget(g);
        // All four report the frequency under the pointer to one handler, so hovering over one
        // graph can serve the others.
        connect(g, &SpectrumView::hoverHz, this, &TransferPanel::setHoverFrequency);
    }
    // These three share the read-out row above the graphs; the RTA is left out and keeps its own.
    for (SpectrumView* g : {magnitudeGraph, phaseGraph, coherenceGraph})
        g->setReadoutVisible(false);
    phaseGraph->setLegendVisible(false);
    coherenceGraph->setLegendVisible(false);
    // The first number is the position in the splitter: magnitude, phase, coherence, RTA. Adding a
    // graph in front would shift the factors to the wrong ones.
    splitter->setStretchFactor(0, 5);
    splitter->setStretchFactor(1, 3);
    splitter->setStretchFactor(2, 3);
    splitter->setStretchFactor(3, 4);
    // QSplitter shares out the height it has in these proportions, so they are weights rather than
    // pixels: magnitude gets 5000 of 14200, about 35 %.
    splitter->setSizes({5000, 3000, 2600, 3600});

    impulseGraph = new TimeGraph(splitter);
    magnitudeWindow = new GraphWindow(magnitudeGraph, splitter);
    phaseWindow = new GraphWindow(phaseGraph, splitter);
    coherenceWindow = new GraphWindow(coherenceGraph, splitter);
    impulseWindow = new GraphWindow(impulseGraph, splitter);
    rtaWindow = new GraphWindow(rtaGraph, splitter);
    rtaGraph->zoom()->setFitAction([this] { rtaGraph->fitLevelRange(); });
    // The zoom buttons are taken out of the graph and put beside the help in the window's corner.
    // The corner is kept, because setting a title later needs it again.
    rtaCorner = rtaWindow->makeCornerWidget(new HelpButton(189, rtaGraph), rtaGraph->zoom()->takeButtons());
    magnitudeGraph->zoom()->setFitAction([this] { magnitudeGraph->fitLevelRange(); });
    magnitudeCorner = magnitudeWindow->makeCornerWidget(new HelpButton(18, magnitudeGraph), magnitudeGraph->zoom()->takeButtons());
    // Phase and coherence have a fixed level range and get no fit action. Their buttons are taken
    // out and hidden, which leaves only the help in the corner.
    phaseGraph->zoom()->takeButtons()->hide();
    phaseCorner = phaseWindow->makeCornerWidget(new HelpButton(19, phaseGraph), nullptr);
    coherenceGraph->zoom()->takeButtons()->hide();
    coherenceCorner = coherenceWindow->makeCornerWidget(new HelpButton(20, coherenceGraph), nullptr);
    impulseGraph->setTitle(QString(), impulseWindow->makeCornerWidget(new HelpButton(164, impulseGraph),
                                                                        impulseGraph->zoom()->takeButtons()));
    for (GraphWindow* w : {magnitudeWindow, phaseWindow, coherenceWindow, impulseWindow, rtaWindow})
        connect(w, &GraphWindow::placeChanged, this, &TransferPanel::updateFrequencyLabels);

    impulseGraph->setMinimumHeight(120);
    splitter->addWidget(impulseGraph);
    splitter->setStretchFactor(4, 3);
    // Set again now that the impulse graph has joined, since the earlier list had no share for it.
    splitter->setSizes({5000, 3000, 2600, 3600, 3000});
    main->addWidget(splitter, 1);

    {
        const QSignalBlocker block(fftSizeChoice);
        for (int n : kFftSizes)
            fftSizeChoice->addItem(QString::number(n), n);
    }
    for (int ms : kSpans)
        impulseSpanChoice->addItem(QString(), ms);
}

void TransferPanel::connectControls()
{
    // Smoothing comes after the averaging, so a new choice needs only the smoother and a redraw;
    // the averages gathered so far go on.
    connect(smoothingChoice, &QComboBox::currentIndexChanged, this, [this] {
        configureSmoothing();
        saveSettings();
        redraw();
    });
    // Averaging and FFT size are settings of the engines themselves, so either change goes through
    // rebuildEngines() and the average begins anew.
    connect(averagingChoice, &QComboBox::currentIndexChanged, this, [this] {
        rebuildEngines();
        saveSettings();
    });
    connect(fftSizeChoice, &QComboBox::currentIndexChanged, this, [this] {
        rebuildEngines();
        saveSettings();
    });
    connect(rangeChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
        applyRange(index);
        saveSettings();
    });
    connect(restartButton, &QPushButton::clicked, this, &TransferPanel::restartAverage);
    connect(autoDelayToggle, &QPushButton::toggled, this, [this](bool on) {
        model.lock()->autoDelay = on; // the analysis never reads the button
        // Searching by hand is offered only while the delay is not followed automatically.
        findDelayRow->setVisible(!on);
        saveSettings();
    });
    connect(findDelayButton, &QPushButton::clicked, this, &TransferPanel::findDelayNow);
    connect(detailsToggle, &QPushButton::toggled, this, [this](bool on) {
        detailsBox->setVisible(on);
        saveSettings();
    });
    // Only graphs whose toggle does nothing else. The impulse response is handled apart, as its
    // span choice appears with it and its curves are made only while it is shown.
    const std::pair<QPushButton*, GraphWindow*> graphToggles[] = {
        {phaseToggle, phaseWindow}, {coherenceToggle, coherenceWindow}, {rtaToggle, rtaWindow}};
    for (const auto& [toggle, window] : graphToggles) {
        // The window pointer is copied into the handler, which outlives this loop; a reference to
        // the loop's variable would dangle.
        connect(toggle, &QPushButton::toggled, this, [this, window = window](bool on) {
            window->setGraphVisible(on);
            // Hiding a graph can change which one is the lowest in view, so the frequency labels
            // are worked out again.
            updateFrequencyLabels();
            saveSettings();
        });
    }
    connect(impulseToggle, &QPushButton::toggled, this, [this](bool on) {
        impulseWindow->setGraphVisible(on);
        impulseSpanChoice->setVisible(on);
        saveSettings();
        redraw();
    });
    connect(impulseSpanChoice, &QComboBox::currentIndexChanged, this, [this] {
        saveSettings();
        // The span decides how much of each response is cut out and scaled, so the curves have to
        // be made anew.
        redraw();
    });
    connect(coherenceOnMagnitudeToggle, &QPushButton::toggled, this, [this] {
        saveSettings();
        redraw();
    });
    // Zooming or panning one frequency axis moves all four.
    const SpectrumView* linked[] = {magnitudeGraph, phaseGraph, coherenceGraph, rtaGraph};
    // Each graph gets a handler that knows its own source, captured by value for the same reason
    // as the windows above.
    for (const SpectrumView* source : linked) {
        connect(source->zoom(), &GraphZoom::xChanged, this, [this, source](double lo, double hi) {
            for (SpectrumView* g : {magnitudeGraph, phaseGraph, coherenceGraph, rtaGraph}) {
                // The source already shows the new range; setting it there again would interfere
                // with the zoom in progress.
                if (g != source)
                    g->setFrequencyView(lo, hi);
            }
        });
    }
}

void TransferPanel::applyRange(int index)
{
    // The clamp also covers -1, which a combo box reports when nothing is chosen, and makes it the
    // first range.
    const int r = kRanges[std::clamp(index, 0, 2)];
    magnitudeGraph->setLevelRange(static_cast<float>(-r), static_cast<float>(r));
    // Three steps on either side of 0 dB whatever the range: 5 dB for 15, 10 dB for 30 and 20 dB
    // for 60.
    magnitudeGraph->setLevelStep(r >= 60 ? 20.0f : r < 30 ? 5.0f : 10.0f);
}

void TransferPanel::loadSettings()
{
    // Holds saveSettings() back until every control is set. Saving halfway would overwrite options
    // not yet read with the controls' starting values.
    loadingSettings = true;
    QSettings s;
    // An index beyond the list is pulled to its nearest end: a stored 9 becomes 4, the finest
    // smoothing. Without a stored value it is 2, 1/12 octave.
    smoothingChoice->setCurrentIndex(std::clamp(s.value(key("smoothing"), 2).toInt(), 0, 4));
    // The limit 6 is the last of the seven averaging entries in retranslateUi(), and the default 2
    // is "Medium (1 s)".
    averagingChoice->setCurrentIndex(std::clamp(s.value(key("average"), 2).toInt(), 0, 6));
    const int fft = indexOfValue(fftSizeChoice, s.value(key("fftSize"), 16384).toInt());
    // A size not in the list, say 12000, falls back to entry 1, which is 16384, the same as the
    // default.
    fftSizeChoice->setCurrentIndex(fft >= 0 ? fft : 1);
    rangeChoice->setCurrentIndex(std::clamp(s.value(key("range"), 1).toInt(), 0, 2));
    autoDelayToggle->setChecked(s.value(key("autoDelay"), true).toBool());
    detailsToggle->setChecked(s.value(key("detailsOpen"), false).toBool());
    phaseToggle->setChecked(s.value(key("showPhase"), true).toBool());
    coherenceToggle->setChecked(s.value(key("showCoherence"), true).toBool());
    impulseToggle->setChecked(s.value(key("showImpulse"), false).toBool());
    coherenceOnMagnitudeToggle->setChecked(s.value(key("coherenceOnMagnitude"), true).toBool());
    rtaToggle->setChecked(s.value(key("showRta"), false).toBool());
    const int span = indexOfValue(impulseSpanChoice, s.value(key("impulseSpanMs"), 50).toInt());
    // The fallbacks differ here: with nothing stored the span is 50 ms, while a stored value not
    // in the list gives the first entry, 20 ms.
    impulseSpanChoice->setCurrentIndex(span >= 0 ? span : 0);

    // The toggles' handlers are not connected yet, and a toggle that already had the stored state
    // would send no signal anyway, so what they show or hide is set here.
    detailsBox->setVisible(detailsToggle->isChecked());
    phaseWindow->setGraphVisible(phaseToggle->isChecked());
    coherenceWindow->setGraphVisible(coherenceToggle->isChecked());
    rtaWindow->setGraphVisible(rtaToggle->isChecked());
    impulseWindow->setGraphVisible(impulseToggle->isChecked());
    impulseSpanChoice->setVisible(impulseToggle->isChecked());
    findDelayRow->setVisible(!autoDelayToggle->isChecked());
    // As a rebuild would: the restart button only for averages that run until restarted.
    const int averaging = transferSettings().averaging;
    restartRow->setVisible(averaging == 2 || averaging == 3);
    updateFrequencyLabels();
    // Cleared at the very end; an early return added above would leave saving switched off for
    // good.
    loadingSettings = false;
}

// Writes all the options whichever one changed, so handlers need not say which. A new option needs
// a line here and one in loadSettings(), with the same key.
void TransferPanel::saveSettings()
{
    if (loadingSettings)
        return;
    QSettings s;
    s.setValue(key("smoothing"), smoothingChoice->currentIndex());
    s.setValue(key("average"), averagingChoice->currentIndex());
    // The size itself and not its position, as loadSettings() looks it up by value; the impulse
    // span below is stored the same way.
    s.setValue(key("fftSize"), fftSizeChoice->currentData().toInt());
    s.setValue(key("range"), rangeChoice->currentIndex());
    s.setValue(key("autoDelay"), autoDelayToggle->isChecked());
    s.setValue(key("detailsOpen"), detailsToggle->isChecked());
    s.setValue(key("showPhase"), phaseToggle->isChecked());
    s.setValue(key("showCoherence"), coherenceToggle->isChecked());
    s.setValue(key("showImpulse"), impulseToggle->isChecked());
    s.setValue(key("coherenceOnMagnitude"), coherenceOnMagnitudeToggle->isChecked());
    s.setValue(key("showRta"), rtaToggle->isChecked());
    s.setValue(key("impulseSpanMs"), impulseSpanChoice->currentData().toInt());
}

// Runs once while the panel is built and again at each change of language, so it must work both on
// empty lists and on lists with a choice made.
void TransferPanel::retranslateUi()
{
    smoothingLabel->setText(tr("Smoothing"));
    averagingLabel->setText(tr("Averaging"));
    delayLabel->setText(tr("Delay"));
    fftSizeLabel->setText(tr("FFT size"));
    rangeLabel->setText(tr("Magnitude range"));
    graphsLabel->setText(tr("Graphs"));
    restartButton->setText(tr("Restart average"));
    autoDelayToggle->setText(tr("Auto"));
    autoDelayToggle->setToolTip(tr("Follow changes of the delay automatically (e.g. when the mic is moved)."));
    findDelayButton->setText(tr("Find delay"));
    findDelayButton->setToolTip(tr("Measure the delay between the reference signal and the mic now."));
    detailsToggle->setText(tr("Details"));
    phaseToggle->setText(tr("Phase"));
    coherenceToggle->setText(tr("Coherence"));
    coherenceToggle->setToolTip(tr("How reliable the result is at each frequency (100 % = fully reliable). Low values "
                                   "mean noise, reverberation or a missing signal."));
    coherenceOnMagnitudeToggle->setText(tr("Coherence on magnitude"));
    coherenceOnMagnitudeToggle->setToolTip(
        tr("Draws the coherence on the magnitude graph too (dashed, right-hand axis 0–100 %)."));
    rtaToggle->setText(tr("RTA"));
    rtaToggle->setToolTip(tr("Shows the spectrum (RTA) of the inputs under the transfer graphs."));
    impulseToggle->setText(tr("Impulse response"));

    updateRtaTitle();
    // Changes the texts in place, so the entries, their numbers and the current choice stay, and
    // no refill is needed.
    for (int i = 0; i < impulseSpanChoice->count(); ++i)
        impulseSpanChoice->setItemText(i, tr("%1 ms").arg(impulseSpanChoice->itemData(i).toInt()));
    impulseGraph->setTitle(tr("Impulse response (after the delay)"));
    // The corner is passed again with the title. The unit is put on outside the translated text,
    // so translators see only the word.
    coherenceGraph->setTitle(tr("Coherence") + QStringLiteral("  (%)"), coherenceCorner);
    updateGraphTitles();
    magnitudeWindow->setTitle(tr("Transfer function: magnitude"));
    phaseWindow->setTitle(tr("Transfer function: phase"));
    coherenceWindow->setTitle(tr("Transfer function: coherence"));
    impulseWindow->setTitle(tr("Transfer function: impulse response"));
    rtaWindow->setTitle(tr("Transfer function: spectrum (RTA)"));

    // Replaces the entries but keeps the chosen position. The same position must mean the same
    // thing in each language, so the lists are always filled in one order.
    auto refill = [](QComboBox* c, const QStringList& items) {
        // Clearing sets the index to -1 and filling sets it again. Unblocked, these changes would
        // rebuild the engines and store an index nobody chose.
        const QSignalBlocker block(c);
        const int index = c->currentIndex();
        c->clear();
        c->addItems(items);
        // On the first call the list was empty and the index -1, which becomes 0 until
        // loadSettings() sets the stored one.
        c->setCurrentIndex(std::clamp(index, 0, static_cast<int>(items.size()) - 1));
    };
    QStringList smoothing;
    for (int b : kSmoothing)
        smoothing << tr("1/%1 octave").arg(b);
    refill(smoothingChoice, smoothing);
    // The position is what gets stored and what the engine settings are derived from, so the order
    // has to stay. The two frame counts use %n, which lets a translation choose its plural form.
    refill(averagingChoice, {tr("None"), tr("Short (0.25 s)"), tr("Medium (1 s)"), tr("Long (4 s)"),
                             tr("Last %n frame(s)", nullptr, 8), tr("Last %n frame(s)", nullptr, 32), tr("Until reset")});
    QStringList ranges;
    for (int r : kRanges)
        ranges << tr("\u00b1%1 dB").arg(r);
    refill(rangeChoice, ranges);
    // Only after the new texts are in, as their length differs between languages.
    for (QComboBox* c : {smoothingChoice, averagingChoice, fftSizeChoice, rangeChoice})
        theme::fitComboWidth(c);
    // The delay chip and the traces hold translated text made elsewhere, so they are made again
    // too.
    updateDelayDisplay();
    redraw();
}

void TransferPanel::changeEvent(QEvent* event)
{
    // Qt sends this event to the widgets when a translator is installed or removed. The base class
    // still gets it afterwards, like the other change events.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

// Pairs each window with the same id the arranger was given. The ids must stay equal in both
// lists, or one graph would be known by two names; the order here is separate from the arranger's.
QList<GraphEntry> TransferPanel::graphs() const
{
    return {{QString::fromLatin1(graphid::transferMagnitude), magnitudeWindow},
            {QString::fromLatin1(graphid::transferPhase), phaseWindow},
            {QString::fromLatin1(graphid::transferCoherence), coherenceWindow},
            {QString::fromLatin1(graphid::transferImpulse), impulseWindow},
            {QString::fromLatin1(graphid::transferRta), rtaWindow}};
}

void TransferPanel::editGraphOrder(QWidget* parent)
{
    // Usable once the constructor is through, since the arranger is the last thing it makes.
    arranger->editOrder(parent);
}

} // namespace zv::app
