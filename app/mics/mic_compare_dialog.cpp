/*
 * Measures a reference microphone and a second one through the transfer function panel and derives
 * the second one's response, to be saved in its library profile. startMeasuring starts a timer;
 * onTick lets the average settle, sums snapshots and files their mean in refMeasurements or
 * micMeasurements; computeResult then works out the curve, the graph and the advice from the filed
 * means. Changing the method, a microphone, the arrangement or an input discards the measurements,
 * while a new time window only evaluates them again. updateState sets the controls from this
 * shared state and must run after it changes.
 */
#include "app/mics/mic_compare_dialog.h"

#include "analysis/mic_correction.h"
#include "app/graphs/help_button.h"
#include "app/graphs/spectrum_view.h"
#include "app/mics/mic_library.h"
#include "app/shell/theme.h"
#include "app/spectrum/transfer_panel.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace zv::app {

namespace {

// A QPushButton inside a dialog is auto-default unless told otherwise, and Enter could press one;
// here that might start a measurement or discard the ones taken, so it is switched off.
QPushButton* secondary(QWidget* parent, bool accent)
{
    auto* b = new QPushButton(parent);
    if (accent)
        b->setProperty("accent", true);
    theme::setSecondaryRole(b);
    b->setAutoDefault(false);
    return b;
}

// Adding the widgets to the layout makes them children of the new container, whatever parent they
// were created with. updateState relies on this: hiding oneAfterGroup hides its two buttons and
// the help button together.
QWidget* group(QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    for (QWidget* x : widgets)
        h->addWidget(x);
    return w;
}

// Adds a snapshot into a running sum; false when its bins do not match the sum's.
bool addInto(MicCompareDialog::Measurement& sum, const TransferPanel::ChannelResponse& r, bool first)
{
    // The first snapshot sets the size and the bin spacing that later ones must match. Coherence
    // is brought to the length of h, with zeros for bins that have none, so the loop below can
    // index both alike.
    if (first) {
        sum.h = r.h;
        sum.coherence = r.coherence;
        sum.coherence.resize(r.h.size(), 0.0);
        sum.binHz = r.binSpacingHz;
        return true;
    }
    // Checked before anything is added, so a refused snapshot leaves this sum as it was. The
    // length alone would not do: two results may have as many bins but a different spacing.
    if (r.h.size() != sum.h.size() || r.binSpacingHz != sum.binHz)
        return false;
    for (std::size_t i = 0; i < sum.h.size(); ++i) {
        sum.h[i] += r.h[i];
        sum.coherence[i] += i < r.coherence.size() ? r.coherence[i] : 0.0;
    }
    return true;
}

MicCompareDialog::Measurement averaged(MicCompareDialog::Measurement sum, int count)
{
    const double n = count > 0 ? count : 1;
    for (auto& v : sum.h)
        v /= n;
    for (auto& c : sum.coherence)
        c /= n;
    return sum;
}

} // namespace

const std::vector<double>& MicCompareDialog::frequencyGrid()
{
    // 24 steps per octave from 20 Hz: after 24 steps f is 40, and the last value is 20 *
    // 2^(239/24), about 19897 Hz, since the next, 20480, is past the limit. That makes 240 points.
    // The list is built on the first call and shared by later ones.
    static const std::vector<double> grid = [] {
        std::vector<double> g;
        const double step = std::pow(2.0, 1.0 / 24);
        for (double f = 20; f <= 20002; f *= step)
            g.push_back(f);
        return g;
    }();
    return grid;
}

MicCompareDialog::MicCompareDialog(MicLibrary* lib, TransferPanel* screen, const QList<QPair<int, QString>>& inputList,
                                   QWidget* parent)
    : QDialog(parent)
    , library(lib)
    , transfer(screen)
    , inputs(inputList)
{
    // onTick reads the panel through this function and not directly; without a panel it gives an
    // empty list, which onTick treats as no signal.
    rawResults = [this] { return transfer ? transfer->rawResults() : QList<TransferPanel::ChannelResponse>{}; };
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(18, 16, 18, 16);
    outer->setSpacing(12);

    intro = new QLabel(this);
    intro->setWordWrap(true);
    outer->addWidget(intro);

    auto* card = new QFrame(this);
    theme::setCard(card);
    auto* grid = new QGridLayout(card);
    grid->setContentsMargins(16, 12, 16, 12);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    const auto cell = [&](QLabel** label, int helpKey, QComboBox** combo, int row, int column) {
        *label = new QLabel(card);
        *combo = new QComboBox(card);
        grid->addWidget(helpRow(card, *label, new HelpButton(helpKey, card)), row, column);
        grid->addWidget(*combo, row, column + 1);
    };
    cell(&methodLabel, 137, &methodCombo, 0, 0);
    cell(&windowLabel, 142, &windowCombo, 0, 2);
    cell(&refLabel, 138, &refCombo, 1, 0);
    cell(&micLabel, 139, &micCombo, 1, 2);
    cell(&arrangementLabel, 140, &arrangementCombo, 2, 0);
    cell(&refInputLabel, 141, &refInputCombo, 3, 0);
    // Built without the cell helper because the row widget must be kept: updateState hides it
    // together with its combo when both microphones share one input.
    micInputLabel = new QLabel(card);
    micInputCombo = new QComboBox(card);
    micInputRow = helpRow(card, micInputLabel, new HelpButton(141, card));
    grid->addWidget(micInputRow, 3, 2);
    grid->addWidget(micInputCombo, 3, 3);
    outer->addWidget(card);

    // The texts stay empty until retranslate() fills them in by position; the code tests the item
    // data. Method 0 is the comparison with a calibrated reference and 1 the relative match;
    // arrangement 0 is one after the other and 1 side by side.
    methodCombo->addItems({QString(), QString()});
    methodCombo->setItemData(0, 0);
    methodCombo->setItemData(1, 1);
    arrangementCombo->addItems({QString(), QString()});
    arrangementCombo->setItemData(0, 0);
    arrangementCombo->setItemData(1, 1);
    // Milliseconds, with 0 for no window. Index 2 selects 5 ms. computeResult divides the value by
    // 1000.
    for (int ms : {0, 3, 5, 10})
        windowCombo->addItem(QString(), ms);
    windowCombo->setCurrentIndex(2);
    for (const auto& input : inputs) {
        refInputCombo->addItem(input.second, input.first);
        micInputCombo->addItem(input.second, input.first);
    }
    if (inputs.size() >= 2)
        micInputCombo->setCurrentIndex(1);

    auto* buttons = new QHBoxLayout;
    measureRefButton = secondary(this, true);
    measureMicButton = secondary(this, true);
    measureBothButton = secondary(this, true);
    startAgainButton = secondary(this, false);
    oneAfterGroup = group(this, {measureRefButton, measureMicButton, new HelpButton(143, this)});
    sideBySideGroup = group(this, {measureBothButton, new HelpButton(143, this)});
    buttons->addWidget(oneAfterGroup);
    buttons->addWidget(sideBySideGroup);
    buttons->addSpacing(12);
    buttons->addWidget(group(this, {startAgainButton, new HelpButton(144, this)}));
    buttons->addSpacing(12);
    status = new QLabel(this);
    status->setWordWrap(true);
    status->setTextFormat(Qt::PlainText);
    buttons->addWidget(status, 1);
    outer->addLayout(buttons);

    graph = new SpectrumView(this);
    graph->setUnit(QStringLiteral("dB"));
    graph->setLevelRange(-15, 15);
    graph->setLevelStep(5);
    graph->setFrequencyRange(20, 20000);
    graph->setMinimumHeight(260);
    // One named curve; the unnamed spread curves would only add empty legend entries.
    graph->setLegendVisible(false);
    graph->setTitle(QString(), new HelpButton(145, graph));
    outer->addWidget(graph, 1);

    resultLabel = new QLabel(this);
    resultLabel->setWordWrap(true);
    theme::setAlert(resultLabel);
    outer->addWidget(resultLabel);

    auto* bottom = new QHBoxLayout;
    saveButton = secondary(this, true);
    bottom->addWidget(group(this, {saveButton, new HelpButton(146, this)}));
    bottom->addStretch(1);
    closeButton = secondary(this, false);
    bottom->addWidget(closeButton);
    outer->addLayout(bottom);

    timer = new QTimer(this);
    timer->setInterval(500);
    connect(timer, &QTimer::timeout, this, &MicCompareDialog::onTick);
    connect(measureRefButton, &QPushButton::clicked, this, [this] { startMeasuring(0); });
    connect(measureMicButton, &QPushButton::clicked, this, [this] { startMeasuring(1); });
    connect(measureBothButton, &QPushButton::clicked, this, [this] { startMeasuring(2); });
    connect(startAgainButton, &QPushButton::clicked, this, &MicCompareDialog::startAgain);
    connect(saveButton, &QPushButton::clicked, this, &MicCompareDialog::save);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Connected after the combos above were filled, so the filling ran none of this.
    // refreshChoices comes first because it can change both microphones; it blocks their signals
    // meanwhile, so startAgain runs once, with the final choice.
    for (QComboBox* c : {methodCombo, refCombo, micCombo, arrangementCombo, refInputCombo, micInputCombo}) {
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            refreshChoices();
            startAgain();
        });
    }
    // The window is applied to the finished averages, so they stay valid and only the evaluation
    // runs again.
    connect(windowCombo, &QComboBox::currentIndexChanged, this, &MicCompareDialog::computeResult);

    retranslate();
    refreshChoices();
    updateState();
    theme::resizeToScreen(this, 980, 760);
}

MicCompareDialog::~MicCompareDialog() = default;

void MicCompareDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void MicCompareDialog::retranslate()
{
    setWindowTitle(tr("Comparison and relative calibration"));
    intro->setText(tr("Put the loudspeaker about 1–2 m from the microphones, away from walls, and play pink noise (signal "
                      "generator) with the reference signal connected (transfer function). Point both microphones the "
                      "same way at the same place. Measure each several times, moving the microphones out and back in "
                      "between; the result is their average."));
    methodLabel->setText(tr("Method"));
    refLabel->setText(tr("Reference mic"));
    micLabel->setText(tr("Mic to calibrate"));
    arrangementLabel->setText(tr("Arrangement"));
    windowLabel->setText(tr("Time window"));
    for (QComboBox* c : {methodCombo, arrangementCombo, windowCombo})
        c->blockSignals(true);
    methodCombo->setItemText(0, tr("Comparison (calibrated reference mic)"));
    methodCombo->setItemText(1, tr("Relative (match to one of my mics)"));
    arrangementCombo->setItemText(0, tr("One after the other, same input"));
    arrangementCombo->setItemText(1, tr("Side by side, two inputs"));
    for (int i = 0; i < windowCombo->count(); ++i) {
        const int ms = windowCombo->itemData(i).toInt();
        windowCombo->setItemText(i, ms == 0 ? tr("None") : tr("%1 ms").arg(ms));
    }
    for (QComboBox* c : {methodCombo, arrangementCombo, windowCombo})
        c->blockSignals(false);
    measureRefButton->setText(tr("Measure the reference mic"));
    measureMicButton->setText(tr("Measure the mic to calibrate"));
    measureBothButton->setText(tr("Measure both"));
    startAgainButton->setText(tr("Start again"));
    saveButton->setText(tr("Save to the mic to calibrate"));
    closeButton->setText(tr("Close"));
    graph->setTitle(tr("Response of the mic to calibrate (dB, 0 dB at 1 kHz)"));
    refInputLabel->setText(isSideBySide() ? tr("Input of the reference") : tr("Input"));
    micInputLabel->setText(tr("Input of the mic to calibrate"));
    for (QComboBox* c : {methodCombo, arrangementCombo, windowCombo}) {
        theme::fitComboWidth(c);
        // The style sheet's padding and drop-down take a little more than the helper allows for.
        c->setMinimumWidth(c->minimumWidth() + 12);
    }
    updateState();
}

bool MicCompareDialog::isSideBySide() const
{
    return arrangementCombo->currentData().toInt() == 1;
}

bool MicCompareDialog::isComparison() const
{
    return methodCombo->currentData().toInt() == 0;
}

// Refills both microphone lists for the current method and keeps each choice whose profile is
// still listed, found by id and not by name. A comparison offers as reference only profiles with a
// response from the maker's file or from an earlier comparison; the relative method offers them
// all. The microphone to calibrate may be any profile in the library.
void MicCompareDialog::refreshChoices()
{
    const QString keepRef = refCombo->currentData().toString();
    const QString keepMic = micCombo->currentData().toString();
    // Clearing and refilling changes the current index several times; unblocked, each change would
    // call this method again through the lambda connected in the constructor.
    refCombo->blockSignals(true);
    micCombo->blockSignals(true);
    refCombo->clear();
    micCombo->clear();
    const bool relative = !isComparison();
    for (const MicProfile& p : library->profiles()) {
        const bool calibrated = !p.response.empty() &&
                                (p.method == MicCalibrationMethod::Maker || p.method == MicCalibrationMethod::Comparison);
        if (relative || calibrated)
            refCombo->addItem(p.name, p.id);
        micCombo->addItem(p.name, p.id);
    }
    const int refAt = refCombo->findData(keepRef);
    refCombo->setCurrentIndex(refAt >= 0 ? refAt : (refCombo->count() > 0 ? 0 : -1));
    const int micAt = micCombo->findData(keepMic);
    // Without an earlier choice, the second entry is taken when the first is already the
    // reference, so that the two differ. A kept choice is left alone even if it equals the
    // reference; updateState then asks for two different microphones.
    if (micAt >= 0 && !keepMic.isEmpty())
        micCombo->setCurrentIndex(micAt);
    else if (micCombo->count() >= 2 && micCombo->itemData(0) == refCombo->currentData())
        micCombo->setCurrentIndex(1);
    else
        micCombo->setCurrentIndex(micCombo->count() > 0 ? 0 : -1);
    refInputLabel->setText(isSideBySide() ? tr("Input of the reference") : tr("Input"));
    micInputLabel->setText(tr("Input of the mic to calibrate"));
    updateState();
    refCombo->blockSignals(false);
    micCombo->blockSignals(false);
}

void MicCompareDialog::updateState()
{
    const bool side = isSideBySide();
    sideBySideGroup->setVisible(side);
    oneAfterGroup->setVisible(!side);
    micInputCombo->setVisible(side);
    micInputRow->setVisible(side);

    const bool differentMics = refCombo->count() > 0 && micCombo->count() > 0 &&
                               refCombo->currentData().toString() != micCombo->currentData().toString();
    // With one input used for both microphones, any input will do; side by side, the two must
    // differ, as otherwise both would read the same channel.
    const bool inputsUsable = !inputs.isEmpty() &&
                              (!side || refInputCombo->currentData().toInt() != micInputCombo->currentData().toInt());
    const bool canMeasure = differentMics && inputsUsable && !measuring;
    measureRefButton->setEnabled(canMeasure);
    measureMicButton->setEnabled(canMeasure);
    measureBothButton->setEnabled(canMeasure);
    startAgainButton->setEnabled(!measuring && (!refMeasurements.empty() || !micMeasurements.empty()));
    for (QComboBox* c : {methodCombo, windowCombo, refCombo, micCombo, arrangementCombo, refInputCombo, micInputCombo})
        c->setEnabled(!measuring);
    // resultReady survives the start of a new measurement, so after one that failed the previous
    // result can still be saved.
    saveButton->setEnabled(resultReady && !measuring && differentMics);

    // While measuring, startMeasuring and onTick write the status line themselves, and the texts
    // below must not replace theirs.
    if (measuring)
        return;
    if (inputs.isEmpty())
        status->setText(tr("Set at least one input to \"Measurement mic\" and one to \"Reference signal\" (I/O setup), and "
                           "press ▶ Measure."));
    else if (isComparison() && refCombo->count() == 0)
        status->setText(tr("No reference mic: a comparison needs a microphone with a maker's calibration file (Measurement "
                           "mic settings). For two of your own microphones, choose \"Relative\"."));
    else if (!differentMics)
        status->setText(tr("Choose two different microphones."));
    else if (side && !inputsUsable)
        status->setText(tr("Choose two different inputs."));
    else
        status->setText(tr("Measured: reference %1 time(s), mic to calibrate %2 time(s).")
                            .arg(refMeasurements.size())
                            .arg(micMeasurements.size()));
}

void MicCompareDialog::startAgain()
{
    if (measuring)
        return;
    refMeasurements.clear();
    micMeasurements.clear();
    resultReady = false;
    graph->setTraces({});
    resultLabel->clear();
    updateState();
}

void MicCompareDialog::message(int icon, const QString& text)
{
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), windowTitle(), text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// The argument is 0 for the reference, 1 for the microphone to calibrate and 2 for both at once;
// onTick reads it from target. Measurements already finished are kept, so repeated runs add to the
// average.
void MicCompareDialog::startMeasuring(int which)
{
    if (!transfer || !transfer->canMeasure()) {
        message(QMessageBox::Information, tr("The transfer function is not running. Set one input to \"Reference signal\" "
                                             "(I/O setup), press ▶ Measure and play pink noise."));
        return;
    }
    target = which;
    measuring = true;
    ticks = 0;
    snapshots = 0;
    refSum = {};
    micSum = {};
    transfer->restartAverage();
    status->setText(tr("Measuring… keep quiet and do not move the microphones."));
    // measuring must be set before this call: updateState then disables the controls and returns
    // before it would replace the status text.
    updateState();
    timer->start();
}

void MicCompareDialog::stopMeasuring()
{
    timer->stop();
    measuring = false;
}

void MicCompareDialog::onTick()
{
    if (!measuring)
        return;
    ++ticks;
    // The timer runs every 500 ms, and the first settleTicks ticks take nothing, which gives the
    // average restarted in startMeasuring time to fill.
    if (ticks <= settleTicks)
        return;
    const QList<TransferPanel::ChannelResponse> raw = rawResults ? rawResults() : QList<TransferPanel::ChannelResponse>{};
    const int refInput = refInputCombo->currentData().toInt();
    // One after the other, both microphones use the reference's input, and target alone decides
    // whose list the result goes to.
    const int micInput = isSideBySide() ? micInputCombo->currentData().toInt() : refInput;
    const auto resultOf = [&raw](int input) -> const TransferPanel::ChannelResponse* {
        for (const auto& r : raw) {
            if (r.input == input && r.frames != 0)
                return &r;
        }
        return nullptr;
    };
    const TransferPanel::ChannelResponse* ref = resultOf(refInput);
    const TransferPanel::ChannelResponse* mic = resultOf(micInput);
    const bool needRef = target == 0 || target == 2;
    const bool needMic = target == 1 || target == 2;
    // One tick without a signal gives up the whole measurement; the snapshots summed so far are
    // not filed.
    if ((needRef && !ref) || (needMic && !mic)) {
        stopMeasuring();
        updateState();
        // Set after updateState, which would replace it with its own text.
        status->setText(tr("No signal from the input. Check that the generator plays pink noise and the input is set to "
                           "\"Measurement mic\"."));
        return;
    }
    // A change of FFT size during the measurement starts its sums again: bins of two lengths never mix.
    const auto addAll = [&](bool first) {
        bool ok = true;
        if (needRef)
            ok = addInto(refSum, *ref, first) && ok;
        if (needMic)
            ok = addInto(micSum, *mic, first) && ok;
        return ok;
    };
    // One sum may have taken the snapshot and the other refused it, so both are cleared before
    // this snapshot becomes the first of the new run. The repeated call only copies and cannot
    // fail.
    if (!addAll(snapshots == 0)) {
        snapshots = 0;
        refSum = {};
        micSum = {};
        addAll(true);
    }
    ++snapshots;
    // Counts down from 4 s in steps of the timer's 500 ms: after the third snapshot it shows 2.5.
    // It goes back up when the sums start again.
    status->setText(tr("Measuring… %1 s").arg(QLocale().toString((4000.0 - 500.0 * snapshots) / 1000.0, 'f', 1)));
    if (snapshots < snapshotsPerMeasurement)
        return;
    stopMeasuring();
    if (needRef)
        refMeasurements.push_back(averaged(refSum, snapshots));
    if (needMic)
        micMeasurements.push_back(averaged(micSum, snapshots));
    computeResult();
    updateState();
}

void MicCompareDialog::computeResult()
{
    // Cleared first, so that returning early below cannot leave Save enabled for an old result.
    resultReady = false;
    resultLabel->clear();
    if (refMeasurements.empty() || micMeasurements.empty()) {
        graph->setTraces({});
        updateState();
        return;
    }
    std::function<double(double)> correction;
    if (const MicProfile* ref = library->find(refCombo->currentData().toString());
        ref && !ref->response.empty() && ref->method != MicCalibrationMethod::None) {
        // The curve is built from the profile's response and held by a shared pointer, so copies
        // of the function share it and none needs the library's profile afterwards. The relative
        // method uses it too if its reference has a response. Without one, or with method None,
        // the function stays empty.
        auto shared = std::make_shared<const dsp::MicCorrection>(ref->response);
        correction = [shared](double hz) { return shared->gainDb(hz); };
    }
    const double window = windowCombo->currentData().toInt() / 1000.0;
    result = zv::analysis::compareMicResponses(refMeasurements, micMeasurements, window, frequencyGrid(), 6, correction);
    resultReady = true;

    const QColor color(46, 211, 191);
    SpectrumView::Trace main, upper, lower;
    for (SpectrumView::Trace* t : {&main, &upper, &lower}) {
        t->color = color;
        t->points = true;
        t->fill = false;
    }
    upper.secondary = lower.secondary = true;
    main.name = micCombo->currentText();
    // A frequency without a finite level is left out of all three curves, which keeps their points
    // in step. With 1.5 dB and a spread of 0.4 the faint curves are at 1.9 and 1.1.
    for (std::size_t i = 0; i < result.frequencyHz.size() && i < result.db.size(); ++i) {
        if (!std::isfinite(result.db[i]))
            continue;
        const float hz = static_cast<float>(result.frequencyHz[i]);
        const double spread = i < result.spreadDb.size() ? result.spreadDb[i] : 0.0;
        main.hz.push_back(hz);
        main.db.push_back(static_cast<float>(result.db[i]));
        upper.hz.push_back(hz);
        upper.db.push_back(static_cast<float>(result.db[i] + spread));
        lower.hz.push_back(hz);
        lower.db.push_back(static_cast<float>(result.db[i] - spread));
    }
    QList<SpectrumView::Trace> traces;
    if (refMeasurements.size() > 1 || micMeasurements.size() > 1)
        traces << upper << lower;
    traces << main;
    graph->setTraces(traces);

    QStringList lines;
    if (result.maxSpreadDb > 1)
        lines << tr("The measurements differ by up to %1 dB (faint lines). Put the microphones at exactly the same place "
                    "and angle, and measure again.")
                     .arg(QLocale().toString(result.maxSpreadDb, 'f', 1));
    bool lowCoherence = false;
    for (std::size_t i = 0; i < result.frequencyHz.size() && i < result.coherenceOk.size(); ++i) {
        const double f = result.frequencyHz[i];
        // Only 100 Hz to 10 kHz counts for this warning; poor coherence nearer the ends of the
        // range raises none.
        if (f >= 100 && f <= 10000 && !result.coherenceOk[i])
            lowCoherence = true;
    }
    if (lowCoherence)
        lines << tr("The coherence was low at some frequencies: play the pink noise louder or make the room quieter.");
    if (refMeasurements.size() < 3 || micMeasurements.size() < 3)
        lines << tr("Measure each microphone at least 3 times for a dependable result.");
    // The limit is the frequency with 1.5 periods in the window: 5 ms gives 1.5 / 0.005 = 300 Hz,
    // 3 ms gives 500 and 10 ms gives 150.
    if (window > 0)
        lines << tr("Below about %1 Hz the time window cannot separate the room: the result there includes the room and is "
                    "less exact.")
                     .arg(QLocale().toString(1.5 / window, 'f', 0));
    resultLabel->setText(lines.join(QLatin1Char('\n')));
    updateState();
}

void MicCompareDialog::save()
{
    const MicProfile* mic = library->find(micCombo->currentData().toString());
    const MicProfile* ref = library->find(refCombo->currentData().toString());
    if (!mic || !ref || !resultReady)
        return;
    if (!mic->response.empty() && mic->method == MicCalibrationMethod::Maker) {
        QMessageBox box(QMessageBox::Question, windowTitle(),
                        tr("\"%1\" has a response from the maker's calibration file. Replace it with this result?")
                            .arg(mic->name),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setTextFormat(Qt::PlainText);
        if (box.exec() != QMessageBox::Yes)
            return;
        // The box ran an event loop: look the profiles up again.
        mic = library->find(micCombo->currentData().toString());
        ref = library->find(refCombo->currentData().toString());
        if (!mic || !ref)
            return;
    }
    // Starts from the stored profile so that its other fields survive; only response, method, date
    // and source are replaced. The copy also lets the last message name the microphone without
    // using the library's pointer after the save.
    MicProfile copy = *mic;
    copy.response.clear();
    for (std::size_t i = 0; i < result.frequencyHz.size() && i < result.db.size(); ++i) {
        // Levels that are not finite are left out, so the saved response may have fewer points
        // than the grid. The third value, the phase, is not known here and is stored as NaN.
        if (std::isfinite(result.db[i]))
            copy.response.push_back({result.frequencyHz[i], result.db[i], std::numeric_limits<double>::quiet_NaN()});
    }
    const bool comparison = isComparison();
    copy.method = comparison ? MicCalibrationMethod::Comparison : MicCalibrationMethod::Relative;
    copy.date = QDate::currentDate();
    copy.source = comparison ? tr("Compared with %1").arg(ref->name) : tr("Matched to %1").arg(ref->name);
    QString error;
    // An empty return value means failure, with the reason in error.
    if (library->save(copy, &error).isEmpty()) {
        message(QMessageBox::Warning, tr("The microphone could not be saved: %1").arg(error));
        return;
    }
    message(QMessageBox::Information,
            tr("The response of \"%1\" was saved. It is used for every input this microphone is assigned to.").arg(copy.name));
}

} // namespace zv::app
