/*
 * Builds a dialog that edits a timer plan, passes it to a start function given by its creator and
 * mirrors the state of an AutoTimer. The constructor makes the widgets, fills in texts and
 * choices, loads the stored settings and only then connects the change signals and sets ready.
 * After that a new target runs through onTargetChanged, and each change the timer reports runs
 * through updateStatus, which locks or frees the inputs. The choices are kept in QSettings under
 * "timer/", except the start and end times, which are worked out anew for each dialog.
 */
#include "app/window/timer_dialog.h"

#include "app/graphs/help_button.h"
#include "app/shell/theme.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace zv::app {

namespace {

// Seconds, stored as the data of each item. Index 2 (60 s) is the fallback in fillCombos and
// loadSettings, so an entry put before it changes that default. Values from 60 up to 3600 should
// be whole minutes, since the label divides without a remainder.
constexpr int intervals[] = {10, 30, 60, 120, 300, 600, 900, 1800, 3600};
// Order in the box only: the settings store the enum value, so reordering keeps a saved choice
// valid. The first entry is the fallback for an unknown value, and a new target also needs a case
// in fillCombos.
constexpr int targetOrder[] = {TimerTransfer, TimerSpectrum, TimerImpulse, TimerSoundLevel};

// Rows use column 0 for the label, 1 for the help button and 2 for the field. The empty column 3
// takes the spare width, which keeps the others together at the left.
QGridLayout* cardGrid(QFrame* card)
{
    theme::setCard(card);
    auto* grid = new QGridLayout(card);
    grid->setContentsMargins(18, 14, 18, 14);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(3, 1);
    return grid;
}

} // namespace

// The timer is neither owned nor checked for null: it must be valid and outlive the dialog's use
// of it.
TimerDialog::TimerDialog(AutoTimer* timer_, std::function<bool(const TimerPlan&, QString*)> start, QWidget* parent)
    : QDialog(parent), timer(timer_), startFunction(std::move(start))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 18);
    layout->setSpacing(14);

    measurementLabel = new QLabel(this);
    targetBox = new QComboBox(this);
    layout->addWidget(helpFieldRow(this, measurementLabel, new HelpButton(170, this), targetBox));
    description = new QLabel(this);
    description->setWordWrap(true);
    theme::setCaption(description);
    layout->addWidget(description);

    pages = new QStackedWidget(this);
    auto* repeat = new QFrame(pages);
    QGridLayout* g0 = cardGrid(repeat);
    intervalLabel = new QLabel(repeat);
    intervalBox = new QComboBox(repeat);
    countLabel = new QLabel(repeat);
    countBox = new QSpinBox(repeat);
    countBox->setRange(1, 9999);
    countBox->setMinimumSize(110, 32);
    g0->addWidget(intervalLabel, 0, 0);
    g0->addWidget(new HelpButton(171, repeat), 0, 1);
    g0->addWidget(intervalBox, 0, 2);
    g0->addWidget(countLabel, 1, 0);
    g0->addWidget(new HelpButton(172, repeat), 1, 1);
    g0->addWidget(countBox, 1, 2);
    auto* log = new QFrame(pages);
    QGridLayout* g1 = cardGrid(log);
    startLabel = new QLabel(log);
    endLabel = new QLabel(log);
    startEdit = new QDateTimeEdit(log);
    endEdit = new QDateTimeEdit(log);
    for (QDateTimeEdit* e : {startEdit, endEdit}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat("yyyy-MM-dd  HH:mm");
        e->setMinimumSize(190, 32);
    }
    g1->addWidget(startLabel, 0, 0);
    g1->addWidget(new HelpButton(173, log), 0, 1);
    g1->addWidget(startEdit, 0, 2);
    g1->addWidget(endLabel, 1, 0);
    g1->addWidget(new HelpButton(173, log), 1, 1);
    g1->addWidget(endEdit, 1, 2);
    // The order matters: onTargetChanged picks page 0 for the repeated measurements and page 1 for
    // the sound level log.
    pages->addWidget(repeat);
    pages->addWidget(log);
    layout->addWidget(pages);

    // A widget of its own, not just a layout, so that onTargetChanged can hide label, help, path
    // and button in one call.
    folderRow = new QWidget(this);
    auto* fr = new QHBoxLayout(folderRow);
    fr->setContentsMargins(0, 0, 0, 0);
    fr->setSpacing(8);
    folderLabel = new QLabel(folderRow);
    folderEdit = new QLineEdit(folderRow);
    // Typing is barred, so a new path comes in through chooseFolder, which also stores it.
    folderEdit->setReadOnly(true);
    folderEdit->setMinimumSize(320, 32);
    changeButton = new QPushButton(folderRow);
    theme::setSecondaryRole(changeButton);
    fr->addWidget(folderLabel);
    fr->addWidget(new HelpButton(174, folderRow));
    fr->addWidget(folderEdit, 1);
    fr->addWidget(changeButton);
    layout->addWidget(folderRow);

    auto* status = new QFrame(this);
    theme::setCard(status);
    auto* sl = new QVBoxLayout(status);
    sl->setContentsMargins(18, 12, 18, 12);
    sl->setSpacing(8);
    auto* nowRow = new QHBoxLayout;
    nowRow->setSpacing(10);
    nowLabel = new QLabel(status);
    statusChip = new QLabel(status);
    statusChip->setObjectName("valueChip");
    statusChip->setMinimumHeight(32);
    nowRow->addWidget(nowLabel);
    nowRow->addWidget(new HelpButton(175, status));
    nowRow->addWidget(statusChip, 1);
    sl->addLayout(nowRow);
    messageLabel = new QLabel(status);
    messageLabel->setWordWrap(true);
    messageLabel->setTextFormat(Qt::PlainText);  // error texts may come from outside
    messageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sl->addWidget(messageLabel);
    layout->addWidget(status);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    openButton = new QPushButton(this);
    theme::setSecondaryRole(openButton);
    openButton->setProperty("tall", true);
    startButton = new QPushButton(this);
    theme::setPrimaryRole(startButton);
    // Being checkable, the button flips its own look on a click, before onStartStop runs.
    // updateStatus then sets it to the timer's real state, so a refused start does not leave it
    // pressed.
    startButton->setCheckable(true);
    closeButton = new QPushButton(this);
    theme::setSecondaryRole(closeButton);
    closeButton->setProperty("tall", true);
    buttons->addWidget(openButton);
    buttons->addWidget(new HelpButton(177, this));
    buttons->addStretch(1);
    buttons->addWidget(startButton);
    buttons->addWidget(new HelpButton(176, this), 0, Qt::AlignVCenter);
    buttons->addSpacing(8);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);

    // The inputs updateStatus locks during a run. The start/stop, open and close buttons are left
    // out so that they are not locked with them.
    controls = {targetBox, intervalBox, countBox, startEdit, endEdit, changeButton};
    connect(changeButton, &QPushButton::clicked, this, &TimerDialog::chooseFolder);
    connect(openButton, &QPushButton::clicked, this, &TimerDialog::openFolder);
    connect(startButton, &QPushButton::clicked, this, &TimerDialog::onStartStop);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

    // Has to run before loadSettings, which searches the combo items filled here. It also reaches
    // saveSettings by way of onTargetChanged; with ready still false nothing is stored, otherwise
    // the defaults would overwrite the saved choices before they are read.
    retranslate();
    loadSettings();
    connect(targetBox, &QComboBox::currentIndexChanged, this, &TimerDialog::onTargetChanged);
    connect(intervalBox, &QComboBox::currentIndexChanged, this, &TimerDialog::saveSettings);
    connect(countBox, &QSpinBox::valueChanged, this, &TimerDialog::saveSettings);
    connect(countBox, &QSpinBox::valueChanged, this, &TimerDialog::updateCountSuffix);
    ready = true;
    // Brings page, description and folder row in line with the loaded target. As ready is now true
    // it also saves, so a stored value that was unknown or out of range is replaced by the one in
    // use.
    onTargetChanged();
    connect(timer, &AutoTimer::changed, this, &TimerDialog::updateStatus);
    updateStatus();
}

TimerTarget TimerDialog::currentTarget() const
{
    return TimerTarget(targetBox->currentData().toInt());
}

void TimerDialog::changeEvent(QEvent* event)
{
    // Before ready is set the constructor does the first translation itself; the base class gets
    // the event either way.
    if (event->type() == QEvent::LanguageChange && ready)
        retranslate();
    QDialog::changeEvent(event);
}

void TimerDialog::retranslate()
{
    setWindowTitle(tr("Timer"));
    measurementLabel->setText(tr("Measurement"));
    intervalLabel->setText(tr("Interval"));
    countLabel->setText(tr("Number of times"));
    startLabel->setText(tr("Start"));
    endLabel->setText(tr("End"));
    folderLabel->setText(tr("Folder"));
    nowLabel->setText(tr("Now"));
    updateCountSuffix();
    changeButton->setText(tr("Change…"));
    openButton->setText(tr("Open the folder"));
    closeButton->setText(tr("Close"));
    // The boxes are refilled before onTargetChanged, which reads the selected target from them.
    fillCombos();
    if (pages->count() == 2)
        onTargetChanged();
    updateStatus();
}

void TimerDialog::fillCombos()
{
    // Clearing and refilling would otherwise emit index changes, and the connected slots would
    // save choices the user never made.
    const QSignalBlocker b1(targetBox), b2(intervalBox);
    // Taken before the boxes are cleared. The item texts change with the language but their data
    // does not, so the selection is found again by data.
    const QVariant target = targetBox->currentData(), interval = intervalBox->currentData();
    targetBox->clear();
    for (int t : targetOrder) {
        switch (t) {
        case TimerTransfer:
            targetBox->addItem(tr("Transfer function: capture traces"), t);
            break;
        case TimerSpectrum:
            targetBox->addItem(tr("Spectrum: save the band levels"), t);
            break;
        case TimerImpulse:
            targetBox->addItem(tr("Impulse response: measure again and again"), t);
            break;
        case TimerSoundLevel:
            targetBox->addItem(tr("Sound level: record a log at set times"), t);
            break;
        }
    }
    intervalBox->clear();
    // The count passed to tr picks the plural form: 30 is shown as 30 seconds, 900 as 900 / 60 =
    // 15 minutes and 3600 as 1 hour.
    for (int s : intervals) {
        if (s < 60)
            intervalBox->addItem(tr("Every %n second(s)", nullptr, s), s);
        else if (s < 3600)
            intervalBox->addItem(tr("Every %n minute(s)", nullptr, s / 60), s);
        else
            intervalBox->addItem(tr("Every %n hour(s)", nullptr, s / 3600), s);
    }
    // On the first fill the boxes were empty and the remembered data is invalid, which selects the
    // first target and, below, index 2, the 60 s interval.
    const int ti = target.isValid() ? targetBox->findData(target) : 0;
    targetBox->setCurrentIndex(std::max(0, ti));
    const int ii = interval.isValid() ? intervalBox->findData(interval) : -1;
    intervalBox->setCurrentIndex(ii >= 0 ? ii : 2);
    theme::fitComboWidth(targetBox);
    theme::fitComboWidth(intervalBox);
}

void TimerDialog::loadSettings()
{
    // Keeps the restored values from being treated as changes by the user while only some of them
    // are loaded.
    const QSignalBlocker b1(targetBox), b2(intervalBox), b3(countBox);
    QSettings s;
    // A stored number that matches no item gives -1, which max turns into the first target. The
    // interval likewise falls back to 60 s, and the spin box clamps the count to 1..9999.
    const int ti = targetBox->findData(s.value("timer/target", int(TimerTransfer)).toInt());
    targetBox->setCurrentIndex(std::max(0, ti));
    const int ii = intervalBox->findData(s.value("timer/interval", 60).toInt());
    intervalBox->setCurrentIndex(ii >= 0 ? ii : 2);
    countBox->setValue(s.value("timer/count", 10).toInt());
    folderEdit->setText(QDir::toNativeSeparators(s.value("timer/folder", AutoTimer::defaultFolder()).toString()));
    const QDateTime now = QDateTime::currentDateTime();
    // Despite its name this is the start of the current hour; the lines below add to it. At 14:25
    // it is 14:00, so the log is proposed from 15:00 to 16:00. Late in the evening addSecs carries
    // over to the next day.
    const QDateTime nextHour(now.date(), QTime(now.time().hour(), 0));
    startEdit->setDateTime(nextHour.addSecs(3600));
    endEdit->setDateTime(nextHour.addSecs(7200));
}

void TimerDialog::saveSettings()
{
    // Stops the calls made while the constructor is still setting up. The folder is not saved
    // here: chooseFolder does that when it changes.
    if (!ready)
        return;
    QSettings s;
    s.setValue("timer/target", targetBox->currentData().toInt());
    s.setValue("timer/interval", intervalBox->currentData().toInt());
    s.setValue("timer/count", countBox->value());
}

void TimerDialog::onTargetChanged()
{
    const TimerTarget t = currentTarget();
    pages->setCurrentIndex(t == TimerSoundLevel ? 1 : 0);
    // The message of a finished run is shown only for its own target, so a new selection needs a
    // new status.
    updateStatus();
    // A sound level plan gets no folder in onStartStop, so there is nothing to choose here.
    folderRow->setVisible(t != TimerSoundLevel);
    switch (t) {
    case TimerSpectrum:
        description->setText(tr("Every time, the 1/3 octave and octave band levels of every input are saved as one "
                                "CSV file. The first one is one interval after the start."));
        break;
    case TimerTransfer:
        description->setText(tr("Every time, the present result of every shown measurement mic is added to the "
                                "traces and saved as CSV. The first capture is one interval after the start."));
        break;
    case TimerSoundLevel:
        description->setText(tr("A sound level log, with the interval chosen on the Sound level tab, is started and "
                                "stopped at these times. Open it afterwards with Logs… on that tab."));
        break;
    case TimerImpulse:
        description->setText(tr("The impulse response is measured with the settings of its tab: the sweep (or "
                                "noise) comes out of the loudspeakers every time. Each result is saved as WAV, and "
                                "its values are added to one table (CSV). The first measurement starts at once."));
        break;
    }
    saveSettings();
    // Comes last, because the length of the description and the hidden or shown folder row both
    // change the size the dialog needs.
    adjustSize();
}

void TimerDialog::chooseFolder()
{
    const QString dir = QFileDialog::getExistingDirectory(this, tr("Folder for the timer"), folderEdit->text(),
                                                          QFileDialog::ShowDirsOnly);
    // An empty result means the folder dialog was cancelled; the old folder stays.
    if (dir.isEmpty())
        return;
    // The field shows the platform's separators, while the setting keeps Qt's forward slashes;
    // onStartStop converts the shown text back.
    folderEdit->setText(QDir::toNativeSeparators(dir));
    QSettings().setValue("timer/folder", dir);
}

void TimerDialog::openFolder()
{
    // Opens the folder of the timer's plan, not the one in the field, which is only the base for
    // the next run. The folder is checked again because it may have gone since updateStatus
    // enabled the button.
    const QString folder = timer->plan().folder;
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void TimerDialog::onStartStop()
{
    // One button does both jobs. The timer's state decides, not the button's checked flag, which
    // the click has already flipped.
    if (timer->state() != 0) {
        timer->stop(QString());
        updateStatus();
        return;
    }
    TimerPlan plan;
    plan.target = currentTarget();
    plan.intervalSeconds = intervalBox->currentData().toInt();
    plan.count = countBox->value();
    plan.start = startEdit->dateTime();
    plan.end = endEdit->dateTime();
    // Each run gets its folder from runFolder, based on the chosen folder and the target. For a
    // sound level log plan.folder is left as it was constructed.
    if (plan.target != TimerSoundLevel)
        plan.folder = AutoTimer::runFolder(QDir::fromNativeSeparators(folderEdit->text()), plan.target);
    QString error;
    // An empty function counts as a refusal without a text; calling it would throw.
    const bool ok = startFunction && startFunction(plan, &error);
    updateStatus();
    // Must follow updateStatus, which rewrites this label and would wipe the error. For the same
    // reason the text lasts only until the next status update.
    if (!ok && !error.isEmpty()) {
        messageLabel->setText(error);
        messageLabel->setVisible(true);
    }
}

void TimerDialog::updateCountSuffix()
{
    // The spin box shows the number itself: only the word after it follows it.
    countBox->setSuffix(tr(" time(s)", nullptr, countBox->value()));
}

void TimerDialog::updateStatus()
{
    if (!statusChip)
        return;
    const bool running = timer->state() != 0;
    // Locked during a run, so the choices on screen cannot be edited away from the plan under way.
    for (QWidget* w : controls)
        w->setEnabled(!running);
    startButton->setChecked(running);
    startButton->setText(running ? tr("■  Stop") : tr("▶  Start"));
    statusChip->setText(running ? AutoTimer::targetName(timer->plan().target) + QStringLiteral("  ·  ")
                                      + timer->statusText()
                                : tr("Not running"));
    // A running sound level log shows the timer's last message, as its plan is given no folder
    // here; other runs show where they save. When stopped, the last message appears only if the
    // selected target is that of the plan, so the outcome of a spectrum run does not stand under
    // the impulse response.
    QString message;
    if (running)
        message = timer->plan().target == TimerSoundLevel
            ? timer->lastMessage()
            : tr("Saving in: %1").arg(QDir::toNativeSeparators(timer->plan().folder));
    else if (currentTarget() == timer->plan().target)
        message = timer->lastMessage();
    messageLabel->setText(message);
    messageLabel->setVisible(!message.isEmpty());
    // Depends on the plan and not on running, so the button can stay usable after a run ends, as
    // long as the folder exists on disk.
    const QString folder = timer->plan().folder;
    openButton->setEnabled(!folder.isEmpty() && QFileInfo(folder).isDir());
}

} // namespace zv::app
