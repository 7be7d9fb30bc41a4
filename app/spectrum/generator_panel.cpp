/*
 * Puts the test signal's controls in one strip and carries their state into the attached
 * generator. The signal kind, the frequency and the ticked outputs are read from the widgets,
 * while the level and the running flag are kept in levelDb and running; applyToGenerator copies
 * all five and does nothing while no generator is attached. setOutputs swaps the generator,
 * rebuilds the output menu and leaves everything stopped. A level above kLoudLevelDb is held at
 * that limit until the user has agreed once. Code that changes a control under a QSignalBlocker
 * has to update the matching member itself, because the handler does not run.
 */
#include "app/spectrum/generator_panel.h"

#include "app/graphs/help_button.h"
#include "app/setup/audio_settings.h"
#include "app/shell/theme.h"
#include "audio/signal_generator.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QDoubleSpinBox>
#include <QTimer>

#include <algorithm>

namespace zv::app {

namespace {

// Frequencies as typed, "31.5" as 31.5 Hz, and shown without trailing zeros ("1000 Hz").
class FrequencyBox : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;

protected:
    // With one decimal, 1000 arrives as "1000.0" and leaves as "1000", while "31.5" ends in no
    // zero and stays as it is.
    QString textFromValue(double value) const override
    {
        QString text = QDoubleSpinBox::textFromValue(value);
        const QChar point = locale().decimalPoint().front();
        // Zeros are cut only behind a decimal point: without this test a box set to no decimals
        // would turn "1000" into "1".
        if (text.contains(point)) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            // Once the zeros are gone the point may stand last, as in "1000.", and goes too.
            if (text.endsWith(point))
                text.chop(1);
        }
        return text;
    }
};

// Levels are RMS: these maxima keep the noise peaks below full scale.
int levelMaximum(int kind)
{
    switch (kind) {
    case zv::audio::PinkNoise:
        return -10;
    case zv::audio::WhiteNoise:
        return -2;
    default:
        return 0;
    }
}

} // namespace

GeneratorPanel::GeneratorPanel(QWidget* parent)
    : QFrame(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    runButton = new QPushButton(this);
    runButton->setObjectName(QStringLiteral("generatorRun"));
    runButton->setCheckable(true);
    theme::setPrimaryRole(runButton);
    runButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    runButton->setMinimumWidth(120);
    runButton->setMaximumWidth(150);
    layout->addWidget(controlRow(runButton, nullptr, new HelpButton(50, this)));

    signalCombo = new QComboBox(this);
    signalCombo->setObjectName(QStringLiteral("generatorSignal"));
    // As wide as its longest name in the language shown: the row squeezes
    // other controls first.
    signalCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    signalHelp = new HelpButton(22, this);
    layout->addWidget(controlRow(signalCombo, nullptr, signalHelp));

    frequencySpin = new FrequencyBox(this);
    frequencySpin->setDecimals(1);
    frequencySpin->setRange(10, 20000);
    frequencySpin->setValue(1000);
    frequencySpin->setSuffix(QStringLiteral(" Hz"));
    frequencySpin->setAccelerated(true);
    frequencySpin->setMinimumWidth(96);
    frequencyRow = controlRow(frequencySpin, nullptr, new HelpButton(51, this));
    layout->addWidget(frequencyRow);

    levelSlider = new QSlider(Qt::Horizontal, this);
    levelSlider->setRange(-60, 0);
    levelSlider->setValue(levelDb);
    levelSlider->setPageStep(6);
    levelSlider->setSingleStep(1);
    levelSlider->setMinimumWidth(90);
    levelSlider->setMinimumHeight(32);
    levelLabel = new QLabel(this);
    levelLabel->setMinimumWidth(66);
    levelLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = levelLabel->font();
    bold.setWeight(QFont::Bold);
    levelLabel->setFont(bold);
    levelHelp = new HelpButton(23, this);
    // The only row with a stretch factor, so the level slider takes the strip's spare width.
    layout->addWidget(controlRow(levelSlider, levelLabel, levelHelp), 1);

    outputsButton = new QPushButton(this);
    theme::setSecondaryRole(outputsButton);
    outputsMenu = new QMenu(outputsButton);
    outputsButton->setMenu(outputsMenu);
    layout->addWidget(controlRow(outputsButton, nullptr, new HelpButton(52, this)));

    // The handlers are connected after the start values above are set, so setting those does not
    // run them.
    connect(runButton, &QPushButton::toggled, this, [this](bool checked) {
        running = checked;
        applyToGenerator();
        updateRunText();
    });
    connect(signalCombo, &QComboBox::currentIndexChanged, this, [this] {
        frequencyRow->setVisible(currentKind() == zv::audio::SineWave);
        // The limit comes before the apply, because it may lower levelDb: going from a sine at -3
        // dBFS to pink noise must send -10, not -3.
        applyLevelLimit();
        applyToGenerator();
    });
    connect(frequencySpin, &QDoubleSpinBox::valueChanged, this, [this] { applyToGenerator(); });
    connect(levelSlider, &QSlider::valueChanged, this, &GeneratorPanel::onLevelChanged);

    // This fills the signal list, which is empty until now. applyLevelLimit reads the current kind
    // from that list, so it has to come after.
    retranslateUi();
    applyLevelLimit();
    // With no generator and no names this disables the controls and gives the outputs button its
    // first text.
    setOutputs(nullptr, {}, 0);
}

GeneratorPanel::~GeneratorPanel()
{
    // The menu owns the entries.
    outputActions.clear();
}

// Moves the control, and the optional extra and help, into a widget of their own, so hiding the
// returned row hides the whole group, as is done with frequencyRow. Both extra and help may be
// null.
QWidget* GeneratorPanel::controlRow(QWidget* control, QWidget* extra, HelpButton* help)
{
    auto* row = new QWidget(this);
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(4);
    control->setParent(row);
    box->addWidget(control, 1);
    if (extra) {
        extra->setParent(row);
        box->addWidget(extra);
    }
    if (help) {
        help->setParent(row);
        box->addWidget(help, 0, Qt::AlignVCenter);
    }
    return row;
}

void GeneratorPanel::setOutputs(zv::audio::SignalGenerator* gen, const QStringList& names, quint64 mask)
{
    generator = gen;
    {
        // Blocked because the toggled handler would call applyToGenerator at once, sending the new
        // generator the ticks of the old menu. The new state goes out in one piece at the end of
        // this method.
        const QSignalBlocker block(runButton);
        runButton->setChecked(false);
    }
    // The blocked handler did not do this.
    running = false;

    // Clearing the menu deletes its actions, so the pointers in outputActions are invalid until
    // the list is cleared as well; nothing may read the outputs between these two lines.
    outputsMenu->clear();
    outputActions.clear();
    // Bit i of the mask is output i + 1: outputs beyond the mask cannot be
    // chosen, and shifting by 64 or more would be undefined.
    const int count = std::min<int>(names.size(), kMaxOutputs);
    for (int i = 0; i < count; ++i) {
        QString text = QStringLiteral("OUT%1").arg(i + 1);
        // An output the user has not named carries the default name.
        if (names[i] != AudioSettings::outputName({}, i))
            text += QStringLiteral("  ") + names[i];
        QAction* action = outputsMenu->addAction(text);
        action->setCheckable(true);
        // Ticked before the connection is made, so restoring a mask does not emit
        // outputMaskChanged for each output. A mask of 5, binary 101, ticks OUT1 and OUT3.
        action->setChecked((mask >> i) & 1u);
        connect(action, &QAction::toggled, this, [this] {
            applyToGenerator();
            updateOutputsButton();
            emit outputMaskChanged(outputMask());
        });
        outputActions.append(action);
    }

    const bool enabled = generator && !names.isEmpty();
    // The casts give the list a single element type, which could not be deduced from pointers to
    // different widget classes.
    for (QWidget* w : {static_cast<QWidget*>(outputsButton), static_cast<QWidget*>(runButton),
                       static_cast<QWidget*>(signalCombo), static_cast<QWidget*>(levelSlider),
                       static_cast<QWidget*>(frequencySpin)})
        w->setEnabled(enabled);

    updateOutputsButton();
    // Hands the new generator the panel's present settings together with running = false.
    applyToGenerator();
    updateRunText();
}

void GeneratorPanel::stop()
{
    // Goes through the button, so that its toggled handler clears running, tells the generator and
    // changes the text. If the button is already up, no signal is sent and nothing happens.
    runButton->setChecked(false);
}

void GeneratorPanel::setSignal(int kind)
{
    // A kind that is not in the list is ignored. A changed index runs the same handler as a choice
    // by the user, including the level limit.
    const int index = signalCombo->findData(kind);
    if (index >= 0)
        signalCombo->setCurrentIndex(index);
}

int GeneratorPanel::currentKind() const
{
    return signalCombo->currentData().toInt();
}

QString GeneratorPanel::signalText() const
{
    QString text = signalCombo->currentText();
    // isHidden reports only whether the row itself was hidden. isVisible would also be false while
    // the panel's window is not shown, and the frequency would then be missing from the text.
    if (!frequencyRow->isHidden())
        text += tr(" %1 Hz").arg(frequencySpin->cleanText());
    return text;
}

QString GeneratorPanel::outputsText() const
{
    QStringList ticked;
    for (const QAction* a : outputActions)
        if (a->isChecked())
            ticked << a->text();
    return ticked.isEmpty() ? tr("none") : ticked.join(QStringLiteral(", "));
}

QString GeneratorPanel::statusText() const
{
    if (!running)
        return tr("Signal generator: stopped");
    return settingsText();
}

QString GeneratorPanel::settingsText() const
{
    // The outputs are filled in last because they can contain names given by the user: a "%1"
    // inside such a name would be replaced by an arg() call that came after it.
    return tr("Signal generator: %1 · %2 dBFS · outputs %3").arg(signalText()).arg(levelDb).arg(outputsText());
}

quint64 GeneratorPanel::outputMask() const
{
    quint64 mask = 0;
    // The inverse of the ticking in setOutputs: OUT1 and OUT3 give 1 | 4 = 5. The 1 is widened
    // first, since shifting a plain int cannot reach the outputs above 32.
    for (int i = 0; i < outputActions.size(); ++i)
        if (outputActions[i]->isChecked())
            mask |= quint64(1) << i;
    return mask;
}

void GeneratorPanel::applyToGenerator()
{
    if (!generator)
        return;
    generator->signal.store(currentKind());
    generator->setFrequency(static_cast<float>(frequencySpin->value()));
    generator->setLevel(static_cast<float>(levelDb));
    generator->outputMask.store(outputMask());
    // Written last, so that the settings are stored before a start.
    generator->running.store(running);
}

void GeneratorPanel::applyLevelLimit()
{
    // Lowering the maximum makes the slider clamp its value and emit valueChanged, which would
    // enter onLevelChanged from here. With the signal blocked, levelDb and the label are brought
    // into line below, and the caller has to follow with applyToGenerator. A level that was
    // lowered is not raised again when a signal with a higher maximum is chosen.
    const QSignalBlocker block(levelSlider);
    const int maximum = levelMaximum(currentKind());
    levelSlider->setMaximum(maximum);
    if (levelDb > maximum) {
        levelDb = maximum;
        levelSlider->setValue(maximum);
        updateLevelLabel();
    }
}

void GeneratorPanel::onLevelChanged(int value)
{
    // At or below the limit, or once the user has agreed, the value is taken as it is. Otherwise a
    // drag to -3 leaves slider, label and generator at -12, and -3 is only passed on to the
    // question.
    if (value <= kLoudLevelDb || loudConfirmed) {
        levelDb = value;
        updateLevelLabel();
        applyToGenerator();
        return;
    }
    {
        // Keeps the correction from entering this method a second time.
        const QSignalBlocker block(levelSlider);
        levelSlider->setValue(kLoudLevelDb);
    }
    levelDb = kLoudLevelDb;
    updateLevelLabel();
    applyToGenerator();
    // After the slider's own event has finished.
    QTimer::singleShot(0, this, [this, value] { askLoud(value); });
}

// Each slider move above the limit queues its own call, so several can be waiting. After one Yes
// the rest skip the question and just set their values.
void GeneratorPanel::askLoud(int value)
{
    // An earlier question of the same run of attempts may have been answered Yes.
    if (!loudConfirmed) {
        const auto answer = QMessageBox::warning(
            this, tr("Loud output"),
            tr("You are about to raise the generator above %1 dBFS.\n\nThis can be very loud through an amplifier "
               "and can damage hearing and loudspeakers. Turn the amplifier down first.\n\nRaise the level?")
                .arg(kLoudLevelDb),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        // Nothing has to be undone on No, as onLevelChanged has already put the level back to the
        // limit.
        if (answer != QMessageBox::Yes)
            return;
        // Has to be set before the slider moves: setValue runs onLevelChanged again, which would
        // otherwise pull the level back and ask once more.
        loudConfirmed = true;
    }
    levelSlider->setValue(value);
}

void GeneratorPanel::updateOutputsButton()
{
    if (generator && !outputActions.isEmpty()) {
        QStringList numbers, texts;
        for (int i = 0; i < outputActions.size(); ++i)
            if (outputActions[i]->isChecked()) {
                numbers << QString::number(i + 1);
                texts << outputActions[i]->text();
            }
        if (numbers.isEmpty()) {
            outputsButton->setText(tr("No output chosen"));
            outputsButton->setToolTip(tr("No output chosen"));
        } else {
            // The button shows only the numbers, "1/3" for OUT1 and OUT3; the tooltip has the full
            // texts with the names.
            outputsButton->setText(numbers.join(QLatin1Char('/')));
            outputsButton->setToolTip(tr("Output to: %1").arg(texts.join(QStringLiteral(", "))));
        }
    } else {
        outputsButton->setText(tr("No output"));
        outputsButton->setToolTip(tr("No output is available. Choose an output device in I/O setup."));
    }
    theme::fitButtonWidth(outputsButton, 56);
}

void GeneratorPanel::updateLevelLabel()
{
    levelLabel->setText(tr("%1 dBFS").arg(levelDb));
}

void GeneratorPanel::updateRunText()
{
    // As wide as the longer of its two texts: a full header row squeezes the
    // button down to its minimum and would cut "Generate".
    const QString texts[2] = {tr("▶  Generate"), tr("■  Stop")};
    int need = 120;
    for (const QString& text : texts) {
        // The button is measured with each text actually set, so the text that fits the present
        // state has to be set again after the loop.
        runButton->setText(text);
        need = std::max(need, runButton->sizeHint().width());
    }
    runButton->setText(running ? texts[1] : texts[0]);
    runButton->setMinimumWidth(need);
}

void GeneratorPanel::retranslateUi()
{
    signalCombo->setToolTip(tr("Signal"));
    frequencySpin->setToolTip(tr("Frequency"));
    levelSlider->setToolTip(tr("Output level. 0 dBFS is the loudest the interface can play."));
    updateOutputsButton();
    {
        // Clearing and refilling moves the current index. Unblocked, a language change during a
        // playing sine would briefly send the generator another signal.
        const QSignalBlocker block(signalCombo);
        const int index = signalCombo->currentIndex();
        signalCombo->clear();
        signalCombo->addItem(QIcon(), tr("Pink noise"), int(zv::audio::PinkNoise));
        signalCombo->addItem(QIcon(), tr("White noise"), int(zv::audio::WhiteNoise));
        signalCombo->addItem(QIcon(), tr("Sine wave"), int(zv::audio::SineWave));
        // On the first call there was no selection and index is -1, so the list starts at pink
        // noise. Keeping the index works because the items are added in the same order each time;
        // the tooltips below rely on that order too.
        signalCombo->setCurrentIndex(index >= 0 ? index : 0);
        signalCombo->setItemData(0,
                                 tr("Equal energy in every octave. The usual signal for measuring loudspeakers and "
                                    "rooms."),
                                 Qt::ToolTipRole);
        signalCombo->setItemData(1, tr("Equal energy at every frequency. Sounds brighter than pink noise."),
                                 Qt::ToolTipRole);
        signalCombo->setItemData(2, tr("A single tone."), Qt::ToolTipRole);
    }
    // Done here as well because the blocked index change did not run the handler that does it.
    frequencyRow->setVisible(currentKind() == zv::audio::SineWave);
    updateLevelLabel();
    updateRunText();
}

void GeneratorPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QFrame::changeEvent(event);
}

} // namespace zv::app
