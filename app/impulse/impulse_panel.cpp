// The impulse-response screen's structure: layout, stored choices, texts,
// the user's own bands and the small formatting functions.
#include "app/impulse/impulse_panel.h"
#include "app/impulse/waterfall_view.h"

#include "analysis/bands.h"
#include "app/graphs/flow_layout.h"
#include "app/graphs/graph_window.h"
#include "app/graphs/graph_zoom.h"
#include "app/graphs/help_button.h"
#include "app/graphs/time_graph.h"
#include "app/shell/theme.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace zv::app {

namespace {

// Goes through parseBands like any stored text, so it must keep to that grammar: here 100 to 400,
// 400 to 1600 and 1600 to 6400 Hz. It is read as Latin-1, so the hyphens have to stay plain ASCII
// ones.
const char* kDefaultOwnBands = "100-400, 400-1.6k, 1.6k-6.4k";

// One group of a settings row: its widgets side by side, centred vertically.
QWidget* group(QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    // The box belongs to `parent`, and adding the widgets to its layout makes them children of the
    // box. Widgets created with another parent, or with none, therefore end up owned by the box
    // and are deleted with it.
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    for (QWidget* w : widgets)
        row->addWidget(w, 0, Qt::AlignVCenter);
    return box;
}

// The index whose data equals the stored value; 0 when none does.
int indexOfData(const QComboBox* combo, int value)
{
    // findData returns -1 when a stored number is no longer offered. Falling back to 0 keeps the
    // box on a real item, so the getters that read currentData never meet an empty selection.
    const int i = combo->findData(value);
    return i < 0 ? 0 : i;
}

} // namespace

// The order matters. The stored choices need the items that buildUi adds, and they are restored
// before any signal is connected, so restoring neither writes settings back nor starts updates.
// The texts come last because retranslateUi also refreshes values, graphs and status, which need
// the widgets and the restored choices.
ImpulsePanel::ImpulsePanel(QWidget* parent)
    : QWidget(parent)
{
    buildUi();
    readSettings();
    connectSignals();
    retranslateUi();
}

QString ImpulsePanel::settingsKey(const char* name)
{
    return QStringLiteral("impulse/") + QLatin1String(name);
}

void ImpulsePanel::buildUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    // Each call appends its label to fieldLabels_, and retranslateUi matches those labels to its
    // text array purely by position. The calls below run signal, length, decay, bands, result,
    // view, band; a new or moved field must change that array in the same way.
    auto labelled = [this](QWidget* parent, int helpKey, QWidget* field) {
        auto* label = new QLabel(parent);
        fieldLabels_.append(label);
        return group(parent, {helpRow(parent, label, new HelpButton(helpKey, parent)), field});
    };

    // The boxes follow their texts when the language changes, not only at the first show.
    auto adjusting = [](QComboBox* box) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        return box;
    };

    // Settings row.
    auto* settingsRow = new QWidget(this);
    auto* settingsFlow = new FlowLayout(settingsRow, 14, 8);
    settingsFlow->setContentsMargins(0, 0, 0, 0);
    signalCombo_ = adjusting(new QComboBox(settingsRow));
    signalCombo_->setObjectName(QStringLiteral("impSignal"));
    // Items are created with empty texts here and in the boxes below. Only the data counts at this
    // point; retranslateUi writes the texts by index, so the item order has to match the order
    // used there.
    signalCombo_->addItem(QString(), 0);
    signalCombo_->addItem(QString(), 1);
    lengthCombo_ = adjusting(new QComboBox(settingsRow));
    lengthCombo_->setObjectName(QStringLiteral("impLength"));
    // The data is the length in seconds, and it is the number that is stored and looked up again.
    // The list can gain or lose entries without shifting the meaning of an older stored choice.
    for (int s : {1, 2, 5, 10, 20})
        lengthCombo_->addItem(QString(), s);
    decayCombo_ = adjusting(new QComboBox(settingsRow));
    decayCombo_->setObjectName(QStringLiteral("impDecay"));
    for (int s : {1, 2, 4, 8})
        decayCombo_->addItem(QString(), s);
    bandsCombo_ = adjusting(new QComboBox(settingsRow));
    bandsCombo_->setObjectName(QStringLiteral("impBands"));
    // The data is the band fraction: 1 for octaves, 3 for thirds of an octave, and 0 as the marker
    // for the user's own bands. The last item is the one that opens the dialog in
    // onBandChoiceActivated.
    for (int f : {1, 3, 0})
        bandsCombo_->addItem(QString(), f);
    measureButton_ = new QPushButton(settingsRow);
    measureButton_->setObjectName(QStringLiteral("impMeasure"));
    openWavButton_ = new QPushButton(settingsRow);
    openWavButton_->setObjectName(QStringLiteral("impOpenWav"));
    saveWavButton_ = new QPushButton(settingsRow);
    saveWavButton_->setObjectName(QStringLiteral("impSaveWav"));
    statusLabel_ = new QLabel(settingsRow);
    statusLabel_->setObjectName(QStringLiteral("impStatus"));
    statusLabel_->setWordWrap(true);
    statusLabel_->setMinimumWidth(240);
    // Plain text keeps characters such as < or & in a message from being taken as markup, unlike
    // the summary and assessment labels, which are rich text on purpose.
    statusLabel_->setTextFormat(Qt::PlainText);
    settingsFlow->addWidget(labelled(settingsRow, 148, signalCombo_));
    settingsFlow->addWidget(labelled(settingsRow, 149, lengthCombo_));
    settingsFlow->addWidget(labelled(settingsRow, 150, decayCombo_));
    settingsFlow->addWidget(labelled(settingsRow, 151, bandsCombo_));
    settingsFlow->addWidget(group(settingsRow, {measureButton_, new HelpButton(152, settingsRow)}));
    settingsFlow->addWidget(group(settingsRow, {openWavButton_, new HelpButton(153, settingsRow)}));
    settingsFlow->addWidget(group(settingsRow, {saveWavButton_, new HelpButton(154, settingsRow)}));
    settingsFlow->addWidget(group(settingsRow, {statusLabel_}));
    layout->addWidget(settingsRow);

    // Result row.
    auto* resultRow = new QWidget(this);
    auto* resultFlow = new FlowLayout(resultRow, 14, 8);
    resultFlow->setContentsMargins(0, 0, 0, 0);
    resultCombo_ = adjusting(new QComboBox(resultRow));
    resultCombo_->setObjectName(QStringLiteral("impResult"));
    viewCombo_ = adjusting(new QComboBox(resultRow));
    viewCombo_->setObjectName(QStringLiteral("impView"));
    for (int v : {0, 1, 2})
        viewCombo_->addItem(QString(), v);
    bandCombo_ = new QComboBox(resultRow);
    bandCombo_->setObjectName(QStringLiteral("impBand"));
    summaryLabel_ = new QLabel(resultRow);
    summaryLabel_->setObjectName(QStringLiteral("impSummary"));
    summaryLabel_->setTextFormat(Qt::RichText);
    resultFlow->addWidget(labelled(resultRow, 155, resultCombo_));
    resultFlow->addWidget(labelled(resultRow, 156, viewCombo_));
    resultFlow->addWidget(labelled(resultRow, 157, bandCombo_));
    resultFlow->addWidget(group(resultRow, {summaryLabel_, new HelpButton(161, resultRow)}));
    layout->addWidget(resultRow);

    // Graphs above, the values and the assessment below.
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(10);
    graphStack_ = new QStackedWidget(splitter);
    timeGraph_ = new TimeGraph(graphStack_);
    timeGraph_->setObjectName(QStringLiteral("impTimeGraph"));
    timeGraph_->setMinimumHeight(200);
    timeGraph_->setTitle(QString(), makeToolRow(timeGraph_, {new HelpButton(158), timeGraph_->zoom()->takeButtons()}));
    waterfall_ = new WaterfallView(graphStack_);
    waterfall_->setObjectName(QStringLiteral("impWaterfall"));
    waterfall_->setTitle(QString(), new HelpButton(162));
    // The page order is fixed: page 0 is the time graph, page 1 the waterfall. Decay and waveform
    // share page 0, so the view index is not the page index; readSettings maps view 2 to page 1
    // and the others to page 0.
    graphStack_->addWidget(timeGraph_);
    graphStack_->addWidget(waterfall_);

    auto* lower = new QWidget(splitter);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->setSpacing(4);
    auto* tableHeader = new QHBoxLayout;
    tableTitle_ = new QLabel(lower);
    tableTitle_->setObjectName(QStringLiteral("impTableTitle"));
    theme::setSectionTitle(tableTitle_);
    tableHeader->addWidget(tableTitle_);
    tableHeader->addWidget(new HelpButton(159, lower));
    tableHeader->addStretch(1);
    lowerLayout->addLayout(tableHeader);
    auto* tables = new QHBoxLayout;
    tables->setSpacing(10);
    valuesTable_ = new QTableWidget(lower);
    valuesTable_->setObjectName(QStringLiteral("impValues"));
    valuesTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    valuesTable_->setSelectionMode(QAbstractItemView::NoSelection);
    valuesTable_->setMinimumHeight(150);
    valuesTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    valuesTable_->horizontalHeader()->setMinimumSectionSize(64);
    // Ignoring the vertical size hint stops a table with many rows from claiming height from the
    // graphs. The minimum height set above still holds, and further rows are reached by scrolling.
    valuesTable_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    tables->addWidget(valuesTable_, 3);
    auto* card = new QFrame(lower);
    theme::setCard(card);
    card->setMinimumWidth(320);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(10, 6, 10, 6);
    cardLayout->setSpacing(4);
    auto* cardHeader = new QHBoxLayout;
    assessmentTitle_ = new QLabel(card);
    theme::setSectionTitle(assessmentTitle_);
    cardHeader->addWidget(assessmentTitle_);
    cardHeader->addWidget(new HelpButton(160, card));
    cardHeader->addStretch(1);
    cardLayout->addLayout(cardHeader);
    auto* scroll = new QScrollArea(card);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The scroll area resizes the label to its viewport and the label wraps its words, so long
    // text only grows downwards and a horizontal bar would have nothing to do.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent because setWidget hands its ownership to the scroll area.
    assessmentLabel_ = new QLabel;
    assessmentLabel_->setObjectName(QStringLiteral("impAssessment"));
    assessmentLabel_->setTextFormat(Qt::RichText);
    assessmentLabel_->setWordWrap(true);
    assessmentLabel_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    assessmentLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    scroll->setWidget(assessmentLabel_);
    cardLayout->addWidget(scroll, 1);
    tables->addWidget(card, 2);
    lowerLayout->addLayout(tables, 1);

    splitter->addWidget(graphStack_);
    splitter->addWidget(lower);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    // These are weights rather than pixels: the splitter scales them to the height it has, so the
    // graphs start with about 70 % (3000 of 4300). The stretch factors above govern how later
    // changes of height are shared, 3 to 2.
    splitter->setSizes({3000, 1300});
    layout->addWidget(splitter, 1);

    for (QPushButton* b : {measureButton_, openWavButton_, saveWavButton_})
        theme::setSecondaryRole(b);
    measureButton_->setProperty("accent", true);

    // Only prepared here, not started. Once running, it calls updateStatus five times a second
    // through the connection made in connectSignals.
    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(200);
}

void ImpulsePanel::readSettings()
{
    QSettings settings;
    // Any stored value other than 1 falls back to the sweep. The signal handler stores the index,
    // which equals the item data here because the two items carry 0 and 1 in that order.
    signalCombo_->setCurrentIndex(settings.value(settingsKey("signal"), 0).toInt() == 1 ? 1 : 0);
    lengthCombo_->setCurrentIndex(indexOfData(lengthCombo_, settings.value(settingsKey("sweepSeconds"), 5).toInt()));
    decayCombo_->setCurrentIndex(indexOfData(decayCombo_, settings.value(settingsKey("tailSeconds"), 2).toInt()));
    // Must be read before the fraction, since the check below depends on whether any bands came
    // out. The default text applies only when the key is absent; a stored text that cannot be
    // parsed gives an empty list.
    customBands_ = parseBands(settings.value(settingsKey("customBands"), QString::fromLatin1(kDefaultOwnBands)).toString());
    int fraction = settings.value(settingsKey("fraction"), 1).toInt();
    // Own bands without a single band leave nothing to analyse, so the choice falls back to
    // octaves.
    if (fraction == 0 && customBands_.empty())
        fraction = 1;
    bandsCombo_->setCurrentIndex(indexOfData(bandsCombo_, fraction));
    // Remembers the choice to return to when the own-bands dialog is cancelled. The change signal
    // is not connected yet, so it has to be set by hand.
    bandChoiceIndex_ = bandsCombo_->currentIndex();
    // The clamp keeps a damaged or outdated setting within the three views; a stored 7, for
    // example, becomes 2, the waterfall.
    viewCombo_->setCurrentIndex(std::clamp(settings.value(settingsKey("view"), 0).toInt(), 0, 2));
    // Nothing listens to the view box yet, so the matching page is chosen directly.
    graphStack_->setCurrentIndex(viewCombo_->currentIndex() == 2 ? 1 : 0);
}

void ImpulsePanel::connectSignals()
{
    connect(progressTimer_, &QTimer::timeout, this, &ImpulsePanel::updateStatus);
    // One button both starts and stops: what a click does is decided from the state at that
    // moment, not from the text on the button.
    connect(measureButton_, &QPushButton::clicked, this, [this] {
        if (state_ == Measuring)
            stopMeasurement();
        else if (state_ == Calculating)
            stopCalculation();
        else
            startMeasurement();
    });
    connect(openWavButton_, &QPushButton::clicked, this, &ImpulsePanel::openWav);
    connect(saveWavButton_, &QPushButton::clicked, this, &ImpulsePanel::saveWav);
    // The sweep length and the decay time are only stored by these handlers. Neither redraws
    // anything nor starts an analysis.
    connect(lengthCombo_, &QComboBox::currentIndexChanged, this,
            [this] { QSettings().setValue(settingsKey("sweepSeconds"), lengthCombo_->currentData().toInt()); });
    connect(decayCombo_, &QComboBox::currentIndexChanged, this,
            [this] { QSettings().setValue(settingsKey("tailSeconds"), decayCombo_->currentData().toInt()); });
    connect(signalCombo_, &QComboBox::currentIndexChanged, this, [this](int index) {
        QSettings().setValue(settingsKey("signal"), index);
        updateStatus();
    });
    // Both signals are needed. `activated` also comes when the user picks the item that is already
    // current, which is how own bands can be edited again; currentIndexChanged comes only for a
    // real change, but also for one made by code. On a real change by the user,
    // currentIndexChanged arrives first.
    connect(bandsCombo_, &QComboBox::activated, this, &ImpulsePanel::onBandChoiceActivated);
    connect(bandsCombo_, &QComboBox::currentIndexChanged, this, &ImpulsePanel::onBandChoiceChanged);
    connect(resultCombo_, &QComboBox::currentIndexChanged, this, [this] {
        updateGraphs();
        updateValues();
        updateStatus();
    });
    connect(viewCombo_, &QComboBox::currentIndexChanged, this, [this](int index) {
        QSettings().setValue(settingsKey("view"), index);
        updateGraphs();
    });
    // With all mics selected the table depends on the chosen band, so it is refreshed along with
    // the graphs. For a single result the table has one column per band and stays as it is.
    connect(bandCombo_, &QComboBox::currentIndexChanged, this, [this] {
        if (isAllMicsSelected())
            updateMicTable();
        updateGraphs();
    });
    // Column n of the table stands for entry n of the band box, so a click picks that band and the
    // box's own handler redraws. With all mics selected the columns are not bands and clicks do
    // nothing; the count check covers columns without a matching entry.
    connect(valuesTable_, &QTableWidget::cellClicked, this, [this](int, int column) {
        if (!isAllMicsSelected() && column < bandCombo_->count())
            bandCombo_->setCurrentIndex(column);
    });
    connect(valuesTable_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (!isAllMicsSelected() && section < bandCombo_->count())
            bandCombo_->setCurrentIndex(section);
    });
}

void ImpulsePanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void ImpulsePanel::retranslateUi()
{
    // Same order as the labelled() calls in buildUi. QT_TR_NOOP only marks the texts for
    // translation; tr() looks them up in the loop, so each language change gets fresh ones.
    const char* labels[] = {QT_TR_NOOP("Signal"), QT_TR_NOOP("Length"), QT_TR_NOOP("Decay time"),
                            QT_TR_NOOP("Bands"),  QT_TR_NOOP("Result"), QT_TR_NOOP("Show"),
                            QT_TR_NOOP("Band")};
    for (int i = 0; i < fieldLabels_.size(); ++i)
        fieldLabels_[i]->setText(tr(labels[i]));
    signalCombo_->setItemText(0, tr("Sweep"));
    signalCombo_->setItemText(1, tr("Pink noise"));
    for (QComboBox* combo : {lengthCombo_, decayCombo_})
        for (int i = 0; i < combo->count(); ++i)
            combo->setItemText(i, tr("%1 s").arg(combo->itemData(i).toInt()));
    bandsCombo_->setItemText(0, tr("Octave"));
    bandsCombo_->setItemText(1, tr("1/3 octave"));
    bandsCombo_->setItemText(2, tr("Your own…"));
    viewCombo_->setItemText(0, tr("Decay"));
    viewCombo_->setItemText(1, tr("Waveform"));
    viewCombo_->setItemText(2, tr("Waterfall"));
    openWavButton_->setText(tr("Open WAV…"));
    saveWavButton_->setText(tr("Save as WAV…"));
    if (auto* title = findChild<QLabel*>(QStringLiteral("impTableTitle")))
        title->setText(isAllMicsSelected() ? tr("Values per mic") : tr("Values per band"));
    // Done after the item texts are set, since the width has to suit the texts of the current
    // language.
    for (QComboBox* combo : {signalCombo_, lengthCombo_, decayCombo_, bandsCombo_, viewCombo_})
        theme::fitComboWidth(combo);
    // Wide enough for each of its texts, so the rows do not reflow when a run starts or ends.
    int widest = 0;
    for (const QString& text : {tr("■  Stop the measurement"), tr("■  Stop the calculation"),
                                tr("●  Measure with noise"), tr("●  Measure with a sweep")}) {
        // The minimum is cleared before each text so that the width read back belongs to this text
        // alone and not to a longer one before it, or to the previous language.
        measureButton_->setMinimumWidth(0);
        measureButton_->setText(text);
        theme::fitButtonWidth(measureButton_, 40);
        widest = std::max(widest, measureButton_->minimumWidth());
    }
    measureButton_->setMinimumWidth(widest);
    setStatus(QString());
    updateValues();
    updateGraphs();
    updateStatus();
}

int ImpulsePanel::bandFraction() const
{
    // 0 means the user's own bands in customBands_; 1 and 3 are octave and third-octave bands.
    return bandsCombo_->currentData().toInt();
}

double ImpulsePanel::decaySeconds() const
{
    return decayCombo_->currentData().toDouble();
}

double ImpulsePanel::stimulusSeconds() const
{
    return lengthCombo_->currentData().toDouble();
}

bool ImpulsePanel::noiseChosen() const
{
    return signalCombo_->currentData().toInt() == 1;
}

bool ImpulsePanel::isAllMicsSelected() const
{
    // The entry for all mics follows the single results, so its index equals their number: with
    // three results, 0 to 2 are the mics and 3 is all of them. With fewer than two results there
    // is no such entry and the answer is false.
    const int n = int(results_.size());
    return n >= 2 && resultCombo_->currentIndex() == n;
}

// ---- own bands ----

void ImpulsePanel::onBandChoiceActivated(int index)
{
    // Standard bands need no dialog; onBandChoiceChanged handles them when the index really
    // changes.
    if (bandsCombo_->itemData(index).toInt() != 0)
        return;
    if (!editOwnBands()) {
        // Puts the box back on the last accepted choice without emitting currentIndexChanged,
        // which would run onBandChoiceChanged for a change the user did not make.
        const QSignalBlocker block(bandsCombo_);
        bandsCombo_->setCurrentIndex(bandChoiceIndex_);
        return;
    }
    // Choosing the item already started an analysis with the bands stored
    // before the dialog; the values must show the bands just written.
    if (state_ == Calculating && !awaitingResults_)
        dropAnalysis();
    reanalyse();
}

bool ImpulsePanel::editOwnBands()
{
    // Kept outside the loop so that a rejected entry comes back in the dialog for correction
    // instead of being lost. The first round shows the current bands.
    QString text = formatBands(customBands_);
    for (;;) {
        bool ok = false;
        text = QInputDialog::getText(this, tr("Your own bands"),
                                     tr("Bands as lowest–highest frequency in Hz, separated by commas.\n"
                                        "Example: 100-400, 400-1.6k, 1.6k-6.4k"),
                                     QLineEdit::Normal, text, &ok);
        // Cancelling leaves the bands, the settings and the remembered choice untouched, and the
        // false result tells the caller to restore the box.
        if (!ok)
            return false;
        const auto bands = parseBands(text);
        if (bands.empty()) {
            QMessageBox::warning(this, tr("Your own bands"),
                                 tr("Write each band as two frequencies with a hyphen (for example 100-400), the "
                                    "higher one at least 10 % above the lower one, between 10 Hz and 24 kHz."),
                                 QMessageBox::Ok);
            continue;
        }
        // Reached only with at least one valid band. The bands, the stored fraction 0 and the
        // remembered index are updated together, so a restart or a later cancel comes back to own
        // bands.
        customBands_ = bands;
        QSettings settings;
        settings.setValue(settingsKey("customBands"), formatBands(bands));
        settings.setValue(settingsKey("fraction"), 0);
        bandChoiceIndex_ = bandsCombo_->findData(0);
        return true;
    }
}

std::vector<std::pair<double, double>> ImpulsePanel::parseBands(const QString& input)
{
    // All or nothing: one malformed part makes the whole result empty, so callers treat an empty
    // list as invalid input. Bands keep the order they were typed in, and may overlap or repeat.
    QString text = input;
    // Accepts the en dash, the wave dash and the fullwidth tilde as range signs, so text typed
    // with an East Asian keyboard or copied from a band label still splits at the hyphen.
    for (QChar dash : {QChar(0x2013), QChar(0x301C), QChar(0xFF5E)})
        text.replace(dash, QLatin1Char('-'));
    static const QRegularExpression separators(QStringLiteral("[,;\u3001\\n]+"));
    const QStringList parts = text.split(separators, Qt::SkipEmptyParts);
    std::vector<std::pair<double, double>> bands;
    for (const QString& part : parts) {
        // Exactly two pieces are required, which also rules out negative numbers: "-100-400"
        // splits into three.
        const QStringList pieces = part.split(QLatin1Char('-'));
        if (pieces.size() != 2)
            return {};
        double values[2];
        for (int i = 0; i < 2; ++i) {
            QString piece = pieces[i].trimmed().toLower();
            // The unit goes first so that a "k" before it becomes the last character. "1.6 kHz"
            // turns into "1.6 k", then "1.6 " with scale 1000, and the trim below leaves 1.6,
            // giving 1600.
            piece.remove(QStringLiteral("hz"));
            double scale = 1.0;
            if (piece.endsWith(QLatin1Char('k'))) {
                piece.chop(1);
                scale = 1000.0;
            }
            bool ok = false;
            // The C locale fixes the point as decimal sign whatever the user's language, which
            // fits the comma being a separator. The finite check matters because a NaN would pass
            // all the range comparisons below, each of them being false for it.
            const double v = QLocale::c().toDouble(piece.trimmed(), &ok);
            if (!ok || !std::isfinite(v))
                return {};
            values[i] = v * scale;
        }
        const double low = values[0], high = values[1];
        // The ratio test also catches reversed and empty bands: 100-105 fails because 105 is below
        // 110, and 400-100 because 100 is below 440.
        if (low < 10.0 || high > 24000.0 || high < 1.1 * low)
            return {};
        bands.emplace_back(low, high);
    }
    return bands;
}

// ---- formatting ----

QString ImpulsePanel::formatFrequency(double hz)
{
    // Three significant digits with a k from 1000 Hz up, four below: 1600 gives "1.6k", 12345
    // gives "12.3k" and 62.5 stays "62.5". parseBands reads this form back.
    if (hz >= 1000.0)
        return QString::number(hz / 1000.0, 'g', 3) + QLatin1Char('k');
    return QString::number(hz, 'g', 4);
}

QString ImpulsePanel::formatBands(const std::vector<std::pair<double, double>>& bands)
{
    // Writes the same form that parseBands accepts, since the result is both stored in the
    // settings and offered for editing in the dialog.
    QStringList parts;
    for (const auto& [low, high] : bands)
        parts << formatFrequency(low) + QLatin1Char('-') + formatFrequency(high);
    return parts.join(QStringLiteral(", "));
}

QString ImpulsePanel::bandLabel(const zv::analysis::BandDecay& band, bool ownBands)
{
    // Own bands are named by their edges, such as "100–400 Hz", because their centre would mean
    // little to the user who typed the limits. Standard bands are named by their centre frequency.
    if (ownBands)
        return formatFrequency(band.lower) + QChar(0x2013) + formatFrequency(band.upper) + QStringLiteral(" Hz");
    return QString::fromStdString(zv::analysis::frequencyLabel(band.centre)) + QStringLiteral(" Hz");
}

} // namespace zv::app
