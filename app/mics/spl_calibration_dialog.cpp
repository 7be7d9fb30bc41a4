/*
 * Works out the offset that turns an input's dBFS into dB SPL by one of three routes and saves it
 * per device and channel. Audio chunks go into a meter behind a lock; a 200 ms timer copies its
 * results into the dialog, and the readings, the steadiness text and the two measured calibrations
 * are made from that copy. The remaining route needs no sound: it is calculated from typed values,
 * and its result waits in properties of the button that stores it. All three end in one store
 * step, which saves first and then redraws from the saved settings. Changing the input restarts
 * the meter, so levels of two inputs are not mixed.
 */
#include "app/mics/spl_calibration_dialog.h"

#include "app/graphs/help_button.h"
#include "app/mics/mic_library.h"
#include "app/shell/language.h"
#include "app/shell/theme.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zv::app {

namespace {

// Index into a block's sumSquares; the calibrator page always measures with this one, while the
// meter page takes its index from the weighting box.
constexpr int kWeightZ = 0;
constexpr int kCalibratorBlocks = 20; // the last 2 s
constexpr int kMeterBlocks = 30;      // the last 3 s

// A double-size bold label for a live level. The dash stands until the first update, and the
// minimum width keeps short texts from shrinking it.
QLabel* readingLabel(QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("—"), parent);
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * 2);
    f.setWeight(QFont::Bold);
    label->setFont(f);
    label->setMinimumWidth(240);
    return label;
}

QLineEdit* numberField(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setFixedWidth(100);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

QPushButton* storeButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setProperty("accent", true);
    theme::setSecondaryRole(button);
    return button;
}

QGridLayout* cardGrid(QWidget* page)
{
    theme::setCard(page);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(18, 14, 18, 14);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(1, 1);
    return grid;
}

// Packs widgets side by side at the left of one grid cell. Adding them to the layout makes the new
// container their parent, whatever parent they were created with.
QWidget* row(QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    for (QWidget* x : widgets)
        h->addWidget(x);
    h->addStretch(1);
    return w;
}

} // namespace

SplCalibrationDialog::SplCalibrationDialog(const QList<QPair<int, QString>>& inputList, const QString& deviceName,
                                           double rate, MicLibrary* library, QWidget* parent)
    : QDialog(parent)
    , inputs(inputList)
    , device(deviceName)
    // NaN and infinities too: the block length is made from the rate.
    , sampleRate(std::isfinite(rate) && rate > 0 ? rate : 48000.0)
    , mics(library)
{
    // The meter gets the checked rate before the timer starts and before a chunk can arrive.
    meter_.lock()->configure(sampleRate);
    buildUi();

    QSettings s;
    inputLevelField->setText(s.value(QStringLiteral("spl/maxInputLevel"), QStringLiteral("+4")).toString());
    // A stored index may be out of range, for example 5 from an edited settings file; the clamp
    // keeps it on one of the two units.
    inputLevelUnit->setCurrentIndex(std::clamp(s.value(QStringLiteral("spl/maxInputUnit"), 0).toInt(), 0, 1));
    gainField->setText(s.value(QStringLiteral("spl/gain")).toString());

    timer = new QTimer(this);
    timer->setInterval(200);
    // Chunks metered through analyseAudio on another thread reach the widgets only here, so the
    // copy has to come before the redraw.
    connect(timer, &QTimer::timeout, this, [this] {
        takeAnalysed();
        updateReadings();
    });
    timer->start();

    // Both calls are needed at the start: idClicked reports clicks only, and the input box was
    // filled before its signal was connected. With an empty input list, selectInput leaves no
    // valid choice and the meter is restarted on channel -1.
    selectMethod(0);
    selectInput(0);
    updateReadings();
    theme::resizeToScreen(this, 760, 600);
}

void SplCalibrationDialog::buildUi()
{
    setWindowTitle(tr("SPL calibration"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 18, 20, 18);
    outer->setSpacing(14);

    // Header: input, help, the state chip.
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(new QLabel(tr("Input"), this));
    inputBox = new QComboBox(this);
    // Rows follow the order of the input list, so a row number is also the index into inputs; the
    // channel number is the pair's first value and can differ from it.
    for (const auto& input : inputs)
        inputBox->addItem(input.second, input.first);
    theme::fitComboWidth(inputBox);
    header->addWidget(inputBox);
    header->addWidget(new HelpButton(113, this));
    header->addSpacing(12);
    stateChip = new QLabel(this);
    stateChip->setObjectName(QStringLiteral("valueChip"));
    stateChip->setMinimumHeight(32);
    stateChip->setTextFormat(Qt::PlainText);
    header->addWidget(stateChip, 1);
    outer->addLayout(header);

    // Method pills.
    auto* methods = new QHBoxLayout;
    methods->setSpacing(8);
    methodGroup = new QButtonGroup(this);
    methodGroup->setExclusive(true);
    const QString names[3] = {tr("Sound calibrator"), tr("From the sensitivity"), tr("Sound level meter")};
    for (int i = 0; i < 3; ++i) {
        auto* pill = new QPushButton(names[i], this);
        pill->setProperty("tab", true);
        theme::setPillRole(pill);
        // The button id is also the page index in the stack, which selectMethod relies on; pills
        // and pages must keep the same order.
        methodGroup->addButton(pill, i);
        methods->addWidget(pill);
    }
    methods->addWidget(new HelpButton(30, this));
    methods->addStretch(1);
    outer->addLayout(methods);

    instruction = new QLabel(this);
    instruction->setWordWrap(true);
    outer->addWidget(instruction);

    pages = new QStackedWidget(this);
    outer->addWidget(pages, 1);

    // Page 0: sound calibrator.
    auto* calPage = new QFrame(pages);
    QGridLayout* g0 = cardGrid(calPage);
    calibratorLevel = new QComboBox(calPage);
    calibratorLevel->setEditable(true);
    calibratorLevel->addItems({QStringLiteral("94.0"), QStringLiteral("114.0"), QStringLiteral("104.0"),
                               QStringLiteral("124.0")});
    calibratorLevel->setCurrentIndex(0);
    // A typed level is checked when it is used, not added to the choices.
    calibratorLevel->setInsertPolicy(QComboBox::NoInsert);
    calibratorLevel->setMinimumWidth(110);
    g0->addWidget(helpRow(calPage, new QLabel(tr("Calibrator level"), calPage), new HelpButton(114, calPage)), 0, 0);
    g0->addWidget(row(calPage, {calibratorLevel, new QLabel(tr("dB SPL"), calPage)}), 0, 1);
    calibratorReading = readingLabel(calPage);
    g0->addWidget(helpRow(calPage, calibratorReading, new HelpButton(116, calPage)), 1, 0, 1, 2);
    calibratorStatus = new QLabel(calPage);
    calibratorStatus->setWordWrap(true);
    g0->addWidget(calibratorStatus, 2, 0, 1, 2);
    calibrateButton = storeButton(calPage);
    calibrateButton->setText(tr("Calibrate to this level"));
    g0->addWidget(helpRow(calPage, calibrateButton, new HelpButton(115, calPage)), 3, 0, 1, 2);
    // The empty last row takes the spare height, so the fields stay together at the top of the
    // card.
    g0->setRowStretch(4, 1);
    pages->addWidget(calPage);

    // Page 1: from the sensitivity.
    auto* sensPage = new QFrame(pages);
    QGridLayout* g1 = cardGrid(sensPage);
    sensitivityField = numberField(sensPage);
    sensitivityUnit = new QComboBox(sensPage);
    sensitivityUnit->addItems({tr("dBV/Pa"), tr("mV/Pa")});
    g1->addWidget(helpRow(sensPage, new QLabel(tr("Microphone sensitivity"), sensPage), new HelpButton(117, sensPage)), 0, 0);
    g1->addWidget(row(sensPage, {sensitivityField, sensitivityUnit}), 0, 1);
    inputLevelField = numberField(sensPage);
    inputLevelUnit = new QComboBox(sensPage);
    inputLevelUnit->addItems({tr("dBu"), tr("dBV")});
    g1->addWidget(helpRow(sensPage, new QLabel(tr("Interface input level at 0 dBFS"), sensPage), new HelpButton(118, sensPage)), 1, 0);
    g1->addWidget(row(sensPage, {inputLevelField, inputLevelUnit}), 1, 1);
    gainField = numberField(sensPage);
    g1->addWidget(helpRow(sensPage, new QLabel(tr("Input gain"), sensPage), new HelpButton(119, sensPage)), 2, 0);
    g1->addWidget(row(sensPage, {gainField, new QLabel(tr("dB"), sensPage)}), 2, 1);
    sensitivityReading = readingLabel(sensPage);
    g1->addWidget(sensitivityReading, 3, 0, 1, 2);
    useValueButton = storeButton(sensPage);
    useValueButton->setText(tr("Use this value"));
    g1->addWidget(helpRow(sensPage, useValueButton, new HelpButton(120, sensPage)), 4, 0, 1, 2);
    g1->setRowStretch(5, 1);
    pages->addWidget(sensPage);

    // Page 2: sound level meter.
    auto* meterPage = new QFrame(pages);
    QGridLayout* g2 = cardGrid(meterPage);
    weightingBox = new QComboBox(meterPage);
    // The item data is the sumSquares index (A 1, C 2, Z 0), not the row. Read currentData, never
    // currentIndex, to choose the weighting.
    weightingBox->addItem(QStringLiteral("A"), 1);
    weightingBox->addItem(QStringLiteral("C"), 2);
    weightingBox->addItem(QStringLiteral("Z"), 0);
    weightingBox->setCurrentIndex(0);
    g2->addWidget(helpRow(meterPage, new QLabel(tr("Weighting on the meter"), meterPage), new HelpButton(121, meterPage)), 0, 0);
    g2->addWidget(row(meterPage, {weightingBox}), 0, 1);
    meterValueField = numberField(meterPage);
    g2->addWidget(helpRow(meterPage, new QLabel(tr("Value on the meter"), meterPage), new HelpButton(122, meterPage)), 1, 0);
    g2->addWidget(row(meterPage, {meterValueField, new QLabel(tr("dB"), meterPage)}), 1, 1);
    meterReading = readingLabel(meterPage);
    g2->addWidget(meterReading, 2, 0, 1, 2);
    meterStatus = new QLabel(meterPage);
    meterStatus->setWordWrap(true);
    g2->addWidget(meterStatus, 3, 0, 1, 2);
    matchButton = storeButton(meterPage);
    matchButton->setText(tr("Match the meter"));
    g2->addWidget(helpRow(meterPage, matchButton, new HelpButton(123, meterPage)), 4, 0, 1, 2);
    g2->setRowStretch(5, 1);
    pages->addWidget(meterPage);

    auto* note = new QLabel(tr("After calibrating, do not change the input gain of this input: the levels would be wrong. "
                               "Microphones that need phantom power (48 V) must have it switched on before calibrating."),
                            this);
    note->setWordWrap(true);
    outer->addWidget(note);

    auto* bottom = new QHBoxLayout;
    removeButton = new QPushButton(tr("Remove calibration"), this);
    theme::setSecondaryRole(removeButton);
    bottom->addWidget(removeButton);
    bottom->addWidget(new HelpButton(124, this));
    bottom->addStretch(1);
    closeButton = new QPushButton(tr("Close"), this);
    theme::setSecondaryRole(closeButton);
    // Push buttons in a QDialog are auto-default unless told otherwise; without this, Enter in a
    // number field could press Close.
    closeButton->setAutoDefault(false);
    bottom->addWidget(closeButton);
    outer->addLayout(bottom);

    // Connected last, so that filling the boxes above cannot call a slot whose widgets do not
    // exist yet. The weighting box has no connection: a new weighting shows at the next timer
    // tick, at most about 200 ms later.
    connect(inputBox, &QComboBox::currentIndexChanged, this, &SplCalibrationDialog::selectInput);
    connect(methodGroup, &QButtonGroup::idClicked, this, &SplCalibrationDialog::selectMethod);
    connect(calibrateButton, &QPushButton::clicked, this, &SplCalibrationDialog::calibrateToLevel);
    // textChanged also fires for setText, so values filled in by the constructor or by selectInput
    // are recalculated like typed ones.
    for (QLineEdit* e : {sensitivityField, inputLevelField, gainField})
        connect(e, &QLineEdit::textChanged, this, &SplCalibrationDialog::updateSensitivityResult);
    for (QComboBox* c : {sensitivityUnit, inputLevelUnit})
        connect(c, &QComboBox::currentIndexChanged, this, &SplCalibrationDialog::updateSensitivityResult);
    connect(useValueButton, &QPushButton::clicked, this, &SplCalibrationDialog::useSensitivityValue);
    connect(matchButton, &QPushButton::clicked, this, &SplCalibrationDialog::matchMeter);
    connect(removeButton, &QPushButton::clicked, this, &SplCalibrationDialog::removeCalibration);
    // Close has nothing to save, because each calibration is written at the moment its button is
    // pressed.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

void SplCalibrationDialog::feed(const float* interleaved, std::size_t frames, int channels)
{
    analyseAudio(interleaved, frames, channels);
    takeAnalysed();
}

void SplCalibrationDialog::analyseAudio(const float* interleaved, std::size_t frames, int channels)
{
    // The whole chunk under one lock: a switch of input falls before or after it.
    meter_.lock()->process(interleaved, frames, channels);
}

// The lock is held until the function returns, so the copied fields belong to the same moment and
// a chunk metered meanwhile cannot have its flags cleared unseen. The history is copied only when
// blocks were added, since it is by far the largest part and most calls may bring only a partly
// filled block.
void SplCalibrationDialog::takeAnalysed()
{
    auto m = meter_.lock();
    if (!m->changed)
        return;
    meter = m->meter;
    blockFill = m->blockFill;
    blockLength = m->blockLength;
    receiving = m->receiving;
    if (m->newBlocks)
        history = m->history;
    m->changed = false;
    m->newBlocks = false;
}

// Averages power, not decibels: squares and sample counts are summed over the range and divided
// once, so two blocks of 4800 samples with sums 48 and 0 give 48 / 9600 = 0.005. The caller must
// keep first + count within the deque. Without samples the result is NaN, or with countZeroAsOne
// the level of the bare sum.
double SplCalibrationDialog::blocksLevel(const std::deque<zv::analysis::MeterBlock>& blocks, std::size_t first,
                                         std::size_t count, int weighting, bool countZeroAsOne)
{
    double sum = 0;
    std::uint64_t samples = 0;
    for (std::size_t i = first; i < first + count; ++i) {
        sum += blocks[i].sumSquares[weighting];
        samples += blocks[i].samples;
    }
    if (samples == 0) {
        if (!countZeroAsOne)
            return std::numeric_limits<double>::quiet_NaN();
        samples = 1;
    }
    return zv::analysis::meanSquareToDbfs(sum / static_cast<double>(samples));
}

double SplCalibrationDialog::recentLevel(int weighting, int blocks) const
{
    if (history.empty() || blocks <= 0 || weighting < 0 || weighting > 2)
        return std::numeric_limits<double>::quiet_NaN();
    // With fewer blocks than asked for, the ones there are count: 7 kept blocks and a request for
    // 20 give the level of those 7. A reading thus appears soon after a restart.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(blocks), history.size());
    return blocksLevel(history, history.size() - n, n, weighting, false);
}

// Compares the loudest and the quietest of six windows of five blocks. With 100 blocks kept, start
// is 70 and the windows are 70-74, 75-79 up to 95-99; levels from -30.1 to -29.9 differ by 0.2 and
// count as steady. Fewer than 30 blocks are never steady, even if a level can already be shown.
bool SplCalibrationDialog::isSteady(int weighting) const
{
    if (history.size() < 30 || weighting < 0 || weighting > 2)
        return false;
    const std::size_t start = history.size() - 30;
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    for (int w = 0; w < 6; ++w) {
        // Zero samples count as one here because std::min and std::max, called in this order,
        // would pass over a NaN, and a window without samples would drop out of the comparison
        // unnoticed.
        const double level = blocksLevel(history, start + static_cast<std::size_t>(w) * 5, 5, weighting, true);
        lo = std::min(lo, level);
        hi = std::max(hi, level);
    }
    return hi - lo < 0.3;
}

// Also used for offsets. Values of -200 and below are shown as a dash, like NaN and infinities;
// others use the default locale's decimal sign.
QString SplCalibrationDialog::formatLevel(double x, int decimals)
{
    if (!std::isfinite(x) || x <= -200)
        return QStringLiteral("—");
    return QLocale().toString(x, 'f', decimals);
}

// A NaN offset means not calibrated and leaves out the SPL part. With a level of -30 and an offset
// of 124 the text reads "-30.0 dBFS   (94.0 dB SPL)" where the locale uses a point.
QString SplCalibrationDialog::levelText(int weighting, int blocks, double offset) const
{
    const double x = recentLevel(weighting, blocks);
    if (std::isnan(x))
        return receiving ? QStringLiteral("—") : tr("Press ▶ Measure first");
    QString text = formatLevel(x, 1) + QStringLiteral(" dBFS");
    if (!std::isnan(offset))
        text += QStringLiteral("   (") + formatLevel(x + offset, 1) + QStringLiteral(" dB SPL)");
    return text;
}

// A comma is always a decimal sign, never a group separator: "94,5" gives 94.5 and "1,000" gives
// 1. "1.234,5" ends up with two points and is unreadable, and so is an empty field. Callers have
// to test for NaN.
double SplCalibrationDialog::readNumber(const QString& text, bool stripPlus)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (stripPlus)
        t.remove(QLatin1Char('+'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    return ok ? v : std::numeric_limits<double>::quiet_NaN();
}

// Runs at every timer tick and after each store or removal. It loads the calibration anew each
// time, so the SPL figures follow what is saved.
void SplCalibrationDialog::updateReadings()
{
    InputCalibration cal;
    if (validChoice())
        cal = AudioSettings::loadInputCalibration(device, inputs[current].first);

    calibratorReading->setText(levelText(kWeightZ, kCalibratorBlocks, cal.splOffset));
    const double a = recentLevel(kWeightZ, kCalibratorBlocks);
    if (std::isnan(a))
        calibratorStatus->clear();
    else if (a > -1)
        calibratorStatus->setText(tr("Too loud: lower the input gain (the sound is close to clipping)."));
    else if (a < -70)
        calibratorStatus->setText(tr("Very quiet: is the calibrator on, and phantom power switched on if the microphone needs it?"));
    else
        calibratorStatus->setText(isSteady(kWeightZ) ? tr("Steady: ready to calibrate.") : tr("Waiting for a steady level…"));
    // The limits differ from those of the hints on purpose of the code above: at -75 the quiet
    // warning shows while the button stays enabled. Steadiness only changes the text; it does not
    // lock the button.
    calibrateButton->setEnabled(!std::isnan(a) && a >= -80 && a <= -1);

    const int w = weightingBox->currentData().toInt();
    meterReading->setText(levelText(w, kMeterBlocks, cal.splOffset));
    const double e = recentLevel(w, kMeterBlocks);
    if (std::isnan(e))
        meterStatus->clear();
    else
        meterStatus->setText(isSteady(w) ? tr("Steady: ready to match.") : tr("Waiting for a steady level…"));
    matchButton->setEnabled(!std::isnan(e));
}

// Gives the SPL at full scale. With -40 dBV/Pa, +4 dBu and 30 dB of gain, the input level is 4 -
// 2.2185 = 1.7815 dBV and the offset 1.7815 - 30 + 94 + 40 = 105.7815, shown as 105.8. All three
// fields must hold a number; a gain of zero has to be typed as 0.
void SplCalibrationDialog::updateSensitivityResult()
{
    const double a = readNumber(sensitivityField->text(), true);
    const double l = readNumber(inputLevelField->text(), true);
    const double g = readNumber(gainField->text(), true);
    bool valid = !std::isnan(a) && !std::isnan(l) && !std::isnan(g);
    double s = 0;
    if (valid) {
        if (sensitivityUnit->currentIndex() == 1) {
            valid = a > 0;
            // Millivolts become dB relative to 1 V: 10 mV/Pa gives 20 * log10(0.01) = -40. Zero
            // and negative values have no logarithm and make the entry invalid.
            if (valid)
                s = 20 * std::log10(a / 1000);
        } else {
            // The sign is forced negative, so 40 and -40 mean the same sensitivity.
            s = -std::abs(a);
        }
    }
    double offset = std::numeric_limits<double>::quiet_NaN();
    if (valid) {
        // 0 dBu is about 0.775 V, which lies 2.2185 dB below 1 V.
        const double levelDbv = inputLevelUnit->currentIndex() == 1 ? l : l - 2.2185;
        // 94 dB SPL is the level of 1 Pa, the pressure the sensitivity refers to. Gain is
        // subtracted because it makes a quieter sound reach full scale.
        offset = (levelDbv - g) + 94 - s;
        valid = std::isfinite(offset);
    }
    sensitivityReading->setText(valid ? tr("0 dBFS = %1 dB SPL").arg(formatLevel(offset, 1)) : QStringLiteral("—"));
    // The full-precision offset is handed to useSensitivityValue through these properties, so the
    // stored value is not the one rounded for display.
    useValueButton->setProperty("offset", offset);
    useValueButton->setProperty("valid", valid);
    useValueButton->setEnabled(valid);
}

// Plain text keeps Qt from reading a message as rich text. exec waits for the user, but its event
// loop lets the readings' timer go on.
void SplCalibrationDialog::inform(const QString& text)
{
    QMessageBox box(QMessageBox::Information, windowTitle(), text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// The offset is the stated level minus the measured one: 94 with a reading of -30 gives 124, after
// which the same tone reads 94 dB SPL.
void SplCalibrationDialog::calibrateToLevel()
{
    const double p = readNumber(calibratorLevel->currentText(), false);
    if (!std::isfinite(p)) {
        inform(tr("Enter the calibrator's level (for example 94)."));
        return;
    }
    if (p < 40 || p > 160) {
        // A level no calibrator plays (0 is a typing slip) would give an
        // offset that puts every reading off by as much.
        QLocale locale;
        // Without group separators a slip such as 9400 is shown as "9400", not "9,400", which some
        // readers would take for a decimal number.
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        inform(tr("A calibrator level of %1 dB SPL is not possible: sound calibrators play from 40 to 160 dB SPL "
                  "(most 94 or 114). Enter the level printed on the calibrator.")
                   .arg(locale.toString(p, 'g', 6)));
        return;
    }
    const double r = recentLevel(kWeightZ, kCalibratorBlocks);
    // Also false for NaN, so an input without any blocks ends in the message instead of storing a
    // NaN.
    if (r > -80)
        storeCalibration(p - r, SplCalibrator);
    else
        inform(tr("No sound is coming in on this input."));
}

void SplCalibrationDialog::useSensitivityValue()
{
    if (!useValueButton->property("valid").toBool())
        return;
    // The interface level and gain are kept for the next opening. The sensitivity is not, since
    // selectInput fills it from the microphone's profile.
    QSettings s;
    s.setValue(QStringLiteral("spl/maxInputLevel"), inputLevelField->text());
    s.setValue(QStringLiteral("spl/maxInputUnit"), inputLevelUnit->currentIndex());
    s.setValue(QStringLiteral("spl/gain"), gainField->text());
    storeCalibration(useValueButton->property("offset").toDouble(), SplFromSensitivity);
}

// The reading uses the same weighting as the meter; otherwise the difference between the two
// weightings would end up in the offset. A meter value of 70 and a reading of -45 give 115.
void SplCalibrationDialog::matchMeter()
{
    const double b = readNumber(meterValueField->text(), true);
    const int w = weightingBox->currentData().toInt();
    const double q = recentLevel(w, kMeterBlocks);
    if (!std::isfinite(b) || b < 20 || b > 160) {
        inform(tr("Enter the value the sound level meter shows."));
        return;
    }
    if (q > -90)
        storeCalibration(b - q, SplMatchedToMeter);
    else
        inform(tr("No sound is coming in on this input."));
}

// The only place that writes a new offset. A non-finite one is refused because NaN is the mark for
// "not calibrated".
void SplCalibrationDialog::storeCalibration(double offset, SplMethod method)
{
    if (!validChoice() || !std::isfinite(offset))
        return;
    const int channel = inputs[current].first;
    // Loaded first and then changed in part, so other settings of the input, such as its
    // microphone, are kept.
    InputCalibration cal = AudioSettings::loadInputCalibration(device, channel);
    // Kept to two decimals: 105.7815 is stored as 105.78.
    cal.splOffset = std::round(offset * 100) / 100;
    cal.splMethod = method;
    cal.splDate = QDateTime::currentDateTime();
    AudioSettings::saveInputCalibration(device, channel, cal);
    // The chip and the readings load from the settings, so they must follow the save; listeners
    // are told last.
    updateStateChip();
    updateReadings();
    emit calibrationChanged();
}

void SplCalibrationDialog::removeCalibration()
{
    if (!validChoice())
        return;
    QMessageBox box(QMessageBox::Question, windowTitle(),
                    tr("Remove the SPL calibration of \"%1\"?").arg(inputs[current].second),
                    QMessageBox::Yes | QMessageBox::No, this);
    // The input's name is part of the question, and plain text shows it literally even if it looks
    // like markup.
    box.setTextFormat(Qt::PlainText);
    if (box.exec() != QMessageBox::Yes)
        return;
    const int channel = inputs[current].first;
    InputCalibration cal = AudioSettings::loadInputCalibration(device, channel);
    // NaN is what marks the input as uncalibrated. The old date stays in the record, but the chip
    // does not show it without an offset.
    cal.splOffset = std::numeric_limits<double>::quiet_NaN();
    cal.splMethod = SplNotCalibrated;
    AudioSettings::saveInputCalibration(device, channel, cal);
    updateStateChip();
    updateReadings();
    emit calibrationChanged();
}

void SplCalibrationDialog::updateStateChip()
{
    if (!validChoice()) {
        stateChip->clear();
        removeButton->setEnabled(false);
        return;
    }
    const InputCalibration cal = AudioSettings::loadInputCalibration(device, inputs[current].first);
    const bool calibrated = !std::isnan(cal.splOffset);
    if (calibrated) {
        // The three-argument form replaces all places in one pass, so a percent sign in one
        // inserted text cannot be taken for another place.
        stateChip->setText(tr("0 dBFS = %1 dB SPL  ·  %2  ·  %3")
                               .arg(formatLevel(cal.splOffset, 1), AudioSettings::splMethodName(cal.splMethod),
                                    Language::locale().toString(cal.splDate.toLocalTime().date(), QLocale::ShortFormat)));
    } else {
        stateChip->setText(tr("Not calibrated yet"));
    }
    removeButton->setEnabled(calibrated);
}

void SplCalibrationDialog::selectInput(int position)
{
    current = position;
    // Between two chunks: the next one is metered on the new input from a fresh start.
    meter_.lock()->restart(validChoice() ? inputs[current].first : -1);
    // The lock taken for the restart ended with its statement, so it can be taken again here.
    // Changes flagged by the restart are copied at once instead of at the next tick.
    takeAnalysed();
    if (validChoice()) {
        const InputCalibration cal = AudioSettings::loadInputCalibration(device, inputs[current].first);
        const MicProfile* mic = mics ? mics->find(cal.mic) : nullptr;
        if (mic && std::isfinite(mic->sensitivityMvPerPa) && mic->sensitivityMvPerPa > 0) {
            // The profile holds mV/Pa and the field is filled in dBV/Pa, so the unit is switched
            // as well: 12.5 mV/Pa becomes -38.1. QString::number writes a point, which readNumber
            // accepts in every language.
            sensitivityUnit->setCurrentIndex(0);
            sensitivityField->setText(QString::number(20 * std::log10(mic->sensitivityMvPerPa / 1000), 'f', 1));
        } else {
            sensitivityField->clear();
        }
    }
    updateStateChip();
    updateSensitivityResult();
}

void SplCalibrationDialog::selectMethod(int id)
{
    if (id < 0 || id > 2)
        return;
    // Needed when the call comes from code, as in the constructor. setChecked does not emit
    // idClicked, so this does not call back into selectMethod.
    if (QAbstractButton* b = methodGroup->button(id))
        b->setChecked(true);
    pages->setCurrentIndex(id);
    switch (id) {
    case 0:
        instruction->setText(tr("Put the sound calibrator on the microphone, switch it on and wait until the level below is "
                                "steady. Choose the level printed on the calibrator and press \"Calibrate to this level\". "
                                "This is the most exact way."));
        break;
    case 1:
        instruction->setText(tr("Without a calibrator: the level is calculated from the microphone's sensitivity and the "
                                "interface's input level (from its manual) and gain. Gain knobs are not exact, so the result "
                                "is a guide (often within a few dB)."));
        break;
    default:
        instruction->setText(tr("Without a calibrator: play steady noise (pink noise) from a loudspeaker, put the microphone "
                                "and the sound level meter at the same place, and enter the value the meter shows (with the "
                                "same weighting). The result is as good as the meter (a guide)."));
        break;
    }
}

} // namespace zv::app
