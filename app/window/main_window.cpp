/*
 * Builds the measurement window in steps, wires its screens, stores, timer and web server
 * together, and takes them apart in a set order. buildFrame makes the menus, the header, the
 * stores and an empty screen stack; buildNextPart then adds the pages step by step, and its last
 * step calls finishBuild, whose connections need the screens to exist. partsBuilt_ holds the
 * progress, and frame_ carries the layouts from the first stage to the last. Once the window is
 * whole, signals drive it: buttons and menus call window methods, the refresh timer calls
 * pumpAudio, and a language change runs retranslateUi again.
 */
#include "app/window/main_window.h"

#include "app/graphs/channel_panel.h"
#include "app/graphs/custom_panel.h"
#include "app/graphs/graph_window.h"
#include "app/graphs/help_button.h"
#include "app/impulse/impulse_panel.h"
#include "app/mics/mic_compare_dialog.h"
#include "app/mics/mic_library.h"
#include "app/window/auto_timer.h"
#include "app/shell/language.h"
#include "app/shell/theme.h"
#include "app/snapshots/snapshot_bar.h"
#include "app/snapshots/snapshot_store.h"
#include "app/soundlevel/spl_panel.h"
#include "app/spectrum/generator_panel.h"
#include "app/spectrum/rta_panel.h"
#include "app/spectrum/trace_library.h"
#include "app/spectrum/traces_panel.h"
#include "app/spectrum/transfer_panel.h"
#include "app/webviewer/state_builder.h"
#include "app/webviewer/firewall.h"
#include "app/webviewer/remote_server.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zv::app {

// Builds the whole window in one go: the delegated constructor makes the frame, then the loop runs
// the remaining steps until buildNextPart answers true. The object counts as constructed once the
// delegated constructor returns, so an exception from the loop would still run the destructor.
MainWindow::MainWindow(Language* lang, QList<StoredTrace> traces, QWidget* parent)
    : MainWindow(lang, std::move(traces), InParts{}, parent)
{
    while (!buildNextPart()) {
    }
}

// Leaves the window with its frame only. The owner has to call buildNextPart until it answers
// true; before that the screens, the timer and the web server do not exist, and the methods that
// use them must not be called.
MainWindow::MainWindow(Language* lang, QList<StoredTrace> traces, InParts, QWidget* parent)
    : QMainWindow(parent), language(lang)
{
    // The pointer refers to a parameter of this constructor, so it is valid only while buildFrame
    // runs. buildFrame moves the traces out of it, and the reset afterwards keeps later code from
    // reaching a list that is gone.
    handedTraces_ = &traces;
    clock.start();
    buildFrame();
    handedTraces_ = nullptr;
}

// This way in sets no handedTraces_, so buildFrame has the trace library load its traces itself
// through reload().
MainWindow::MainWindow(Language* lang, QWidget* parent) : QMainWindow(parent), language(lang)
{
    clock.start();
    buildFrame();
    while (!buildNextPart()) {
    }
}

// Does one step per call and tells whether the window is whole. partsBuilt_ runs from 0 to 4: four
// calls build something, and a fifth lands in the default branch, changes nothing and answers
// true. The destructor relies on that, as it calls this without knowing how far the build got. The
// steps follow the ids of the tab buttons: 0 spectrum, 1 transfer function, 2 sound level, 3
// impulse response, 4 custom, with the last two made in the same step.
bool MainWindow::buildNextPart()
{
    switch (partsBuilt_) {
    case 0:
        rtaPanel = new RtaPanel(screenStack);
        addScreenPage(rtaPanel);
        break;
    case 1:
        // Needs the trace library and the capture button from buildFrame and the spectrum panel
        // from the step before, so this step cannot move ahead of case 0.
        transferPanel = new TransferPanel(traceLibrary, screenStack);
        connect(rtaPanel, &RtaPanel::spectrumUpdated, transferPanel, &TransferPanel::showRtaSpectrum);
        connect(captureButton, &QPushButton::clicked, transferPanel, &TransferPanel::capture);
        // The capture button was created disabled; from here on the transfer panel decides when it
        // can be pressed.
        connect(transferPanel, &TransferPanel::captureAvailable, captureButton, &QPushButton::setEnabled);
        addScreenPage(transferPanel);
        break;
    case 2:
        splPanel = new SplPanel(screenStack);
        addScreenPage(splPanel);
        break;
    case 3:
        impulsePanel = new ImpulsePanel(screenStack);
        addScreenPage(impulsePanel);
        customPanel = new CustomPanel(screenStack);
        screenStack->addWidget(customPanel);
        // The custom page works with the graphs of the first three screens, so those must exist by
        // now. The impulse panel contributes none.
        customPanel->setGraphs(rtaPanel->graphs() + transferPanel->graphs() + splPanel->graphs());
        // The order matters: finishBuild creates the timer and the web server, and retranslateUi
        // then words their chips along with all the other texts.
        finishBuild();
        retranslateUi();
        fitToScreen();
        refreshTimer = new QTimer(this);
        // 33 ms gives about 30 calls of pumpAudio a second. The timer is only prepared here; this
        // step does not start it.
        refreshTimer->setInterval(33);
        connect(refreshTimer, &QTimer::timeout, this, &MainWindow::pumpAudio);
        break;
    default:
        return true;
    }
    // Counted after the work, so code that runs inside a step still sees the number of that step
    // and not the next one.
    ++partsBuilt_;
    return isWhole();
}

// Stops the sources of work before the things they work on. Child widgets are deleted by the base
// class destructor, after this body has run and the window's own members are gone, so whatever
// links the two has to be cut here.
MainWindow::~MainWindow()
{
    // A window deleted while it was being built in parts: what follows takes it whole.
    while (!buildNextPart()) {
    }
    // No chunk reaches a screen while the window comes apart, and no web
    // state is made from them.
    analysis.stop();
    if (remoteBuilder)
        remoteBuilder->stop();
    // The modeless dialogs first: they read the screens and call back into the
    // window while they go, which must still be whole then.
    if (micCompareDialog) {
        // Cuts the dialog's signals to the window first, so that none sent during its deletion
        // runs a slot here.
        disconnect(micCompareDialog, nullptr, this, nullptr);
        delete micCompareDialog.data();
    }
    // These two may never have been opened or may be gone already; deleting a null pointer does
    // nothing, so no check is needed.
    delete timerDialog.data();
    delete webViewerDialog.data();

    customPanel->deactivate();
    // Has to be read before stop(), because the condition below asks whether the server was
    // running until now. ruleState() is asked only if it was, or if a temporary rule was added.
    const bool serverWasRunning = remoteServer->isRunning();
    remoteServer->stop();
    if ((serverWasRunning || firewall::temporaryRuleAdded()) && firewall::ruleState() == 1)
        firewall::removeRules(0, nullptr);
    // The log first, so a failed final save is said (the timer's stop would only note it).
    endLogWithWarning(false);
    // The timer's work functions capture this window and call its panels, so the run is ended
    // while those still exist. The empty message selects the timer's standard text.
    autoTimer->stop(QString());
    // The impulse panel is a child widget and outlives the window's members, so it must let go of
    // the generator and the dropout source now.
    impulsePanel->setGenerator(nullptr);
    impulsePanel->setDropoutSource(nullptr);
    // No further pumpAudio call comes from the timer after this, so the backlog and the engine can
    // be stopped without audio being fetched in between.
    refreshTimer->stop();
    backlog.stop();
    engine.stop();
}

void MainWindow::fitToScreen()
{
    // The first window takes the room of the screen it opens on, less a margin
    // for the frame and the desktop's bars; without a screen 1200 x 780.
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Only a size is set here; without a screen there is no area to centre in, and the position is
    // left to the system.
    if (!screen) {
        resize(1200, 780);
        return;
    }
    const QRect room = screen->availableGeometry();
    // Example: a free area of 1920 x 1040 gives a window of 1896 x 992. The lower bound of 1 keeps
    // the size positive when the area is smaller than the margin.
    resize(std::max(1, room.width() - 24), std::max(1, room.height() - 48));
    // Centres with the size the window really took, since its minimum size can override the one
    // asked for. In the example above that is 12 from the left and 24 from the top; on a second
    // screen whose area starts at x = 1920, the left edge comes to 1932.
    move(room.x() + (room.width() - width()) / 2, room.y() + (room.height() - height()) / 2);
}

// Makes everything that needs no screen. Several lambdas below use panels that do not exist yet;
// they capture only the window and read the pointer when triggered, which is why they can be
// connected this early. The menus and buttons are therefore meant for use only once the window is
// whole.
void MainWindow::buildFrame()
{
    // 1. Menus; their texts come from retranslateUi.
    QMenuBar* bar = menuBar();
    menus.file = bar->addMenu(QString());
    // Qt menus do not show the tooltips of their actions unless told to; retranslateUi sets some
    // for this menu.
    menus.file->setToolTipsVisible(true);
    menus.openSession = menus.file->addAction(QString());
    menus.openSession->setShortcut(QKeySequence::Open);
    menus.saveSession = menus.file->addAction(QString());
    menus.saveSession->setShortcut(QKeySequence::Save);
    menus.file->addSeparator();
    menus.savePng = menus.file->addAction(QString());
    menus.saveReport = menus.file->addAction(QString());
    menus.file->addSeparator();
    menus.quit = menus.file->addAction(QString());
    menus.quit->setShortcut(QKeySequence::Quit);
    // Offscreen and some desktops have no standard Quit key; Ctrl+Q is what users press.
    if (menus.quit->shortcut().isEmpty())
        menus.quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // A running log is saved while a failed save can still be said.
    connect(menus.quit, &QAction::triggered, this, [this] {
        // A false answer calls off quitting and the program goes on. The destructor passes false
        // instead, because at that point the window goes in any case.
        if (!endLogWithWarning(true))
            return;
        // The stored traces' last changes, while a refusal can still be told.
        traceLibrary->finishWrites();
        // Ends the event loop started in main, which then closes the window through its host.
        QCoreApplication::quit();
    });
    connectSessionCommands();
    connectReportCommands();

    menus.settings = bar->addMenu(QString());
    menus.ioSetup = menus.settings->addAction(QString());
    connect(menus.ioSetup, &QAction::triggered, this, &MainWindow::openAudioSettings);
    menus.micSettings = menus.settings->addAction(QString());
    connect(menus.micSettings, &QAction::triggered, this, &MainWindow::openMicLibrary);
    menus.splCalibration = menus.settings->addAction(QString());
    connect(menus.splCalibration, &QAction::triggered, this, &MainWindow::openSplCalibration);
    menus.micComparison = menus.settings->addAction(QString());
    connect(menus.micComparison, &QAction::triggered, this, &MainWindow::openMicComparison);
    menus.settings->addSeparator();
    menus.language = menus.settings->addMenu(QString());
    languageGroup = new QActionGroup(this);
    languageGroup->setExclusive(true);
    // Each language is listed under its own native name and not through tr(), so the entries are
    // made once and retranslateUi changes only their check marks.
    for (const auto& [code, nativeName] : Language::available()) {
        QAction* a = menus.language->addAction(nativeName);
        a->setCheckable(true);
        a->setData(code);
        // Without a language object no entry is marked, and choosing one has no effect.
        a->setChecked(language && code == language->code());
        languageGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] {
            if (language)
                language->setLanguage(a->data().toString());
        });
    }
    menus.settings->addSeparator();
    menus.wizard = menus.settings->addAction(QString());
    connect(menus.wizard, &QAction::triggered, this, &MainWindow::runFirstRunWizard);

    menus.view = bar->addMenu(QString());
    fullScreenAction = menus.view->addAction(QString());
    fullScreenAction->setCheckable(true);
    QKeySequence fullKey(QKeySequence::FullScreen);
    // Where the platform names no full screen key, F11 takes its place.
    fullScreenAction->setShortcut(fullKey.isEmpty() ? QKeySequence(Qt::Key_F11) : fullKey);
    // Lets the key work while another window of the program is active, such as the separate one
    // for the SPL meters.
    fullScreenAction->setShortcutContext(Qt::ApplicationShortcut);
    // triggered, not toggled: the check mark follows the window's real state.
    connect(fullScreenAction, &QAction::triggered, this, [this] { toggleFullScreen(); });
    menus.splWindow = menus.view->addAction(QString());
    connect(menus.splWindow, &QAction::triggered, this, [this] { splPanel->showMetersWindow(); });
    menus.graphOrder = menus.view->addAction(QString());
    // Only screens 0, 1 and 2 have an order to edit; on the impulse response and custom screens
    // the command does nothing.
    connect(menus.graphOrder, &QAction::triggered, this, [this] {
        if (currentScreen == 0)
            rtaPanel->editGraphOrder(this);
        else if (currentScreen == 1)
            transferPanel->editGraphOrder(this);
        else if (currentScreen == 2)
            splPanel->editGraphOrder(this);
    });

    menus.tools = bar->addMenu(QString());
    menus.tools->setToolTipsVisible(true);
    menus.timer = menus.tools->addAction(QString());
    menus.webViewer = menus.tools->addAction(QString());
    menus.help = bar->addMenu(QString());
    menus.manual = menus.help->addAction(QString());
    menus.manual->setShortcut(QKeySequence::HelpContents);
    menus.help->addSeparator();
    menus.about = menus.help->addAction(QString());

    // 2. Central widget: header over the measurement area.
    auto* central = new QWidget(this);
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(0);

    // 3. Header.
    auto* header = new QFrame(central);
    header->setObjectName("header");
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(16, 10, 16, 10);
    headerLayout->setSpacing(12);
    auto* logo = new QLabel(header);
    logo->setPixmap(QPixmap(":/assets/icon/orvane_64.png")
                        .scaled(28, 28, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logo->setToolTip("Orvane");
    headerLayout->addWidget(logo);
    headerLayout->addSpacing(4);
    // Left empty as a reserved place that takes the header's spare width; finishBuild puts the
    // generator panel in, which can only be wired once the impulse panel exists.
    auto* generatorRow = new QHBoxLayout;
    generatorRow->setContentsMargins(0, 0, 0, 0);
    headerLayout->addLayout(generatorRow, 1);
    headerLayout->addSpacing(8);
    timerChip = new QPushButton(header);
    theme::setSecondaryRole(timerChip);
    timerChip->setProperty("tall", true);
    timerChip->setProperty("accent", true);
    timerHelp = new HelpButton(175, header);
    headerLayout->addWidget(timerChip);
    headerLayout->addWidget(timerHelp);
    webViewerChip = new QPushButton(header);
    theme::setSecondaryRole(webViewerChip);
    webViewerChip->setProperty("tall", true);
    webViewerChip->setProperty("accent", true);
    webViewerHelp = new HelpButton(182, header);
    headerLayout->addWidget(webViewerChip);
    headerLayout->addWidget(webViewerHelp);
    headerLayout->addSpacing(6);
    fullScreenButton = new QToolButton(header);
    fullScreenButton->setIcon(toolIcon(7));
    theme::setIconRole(fullScreenButton);
    connect(fullScreenButton, &QToolButton::clicked, this, [this] { toggleFullScreen(); });
    headerLayout->addWidget(fullScreenButton);
    headerLayout->addWidget(new HelpButton(47, header));
    headerLayout->addSpacing(6);
    pauseButton = new QToolButton(header);
    theme::setIconRole(pauseButton);
    pauseButton->setCheckable(true);
    pauseButton->setEnabled(false);
    // Connected to clicked and not to toggled, so setting the check mark from code does not run
    // this. A press updates the window's flag and the sound level screen together, then the button
    // and the message bar, which are refreshed after the new state is in place.
    connect(pauseButton, &QToolButton::clicked, this, [this](bool checked) {
        paused = checked;
        splPanel->setPaused(checked);
        updatePauseButton();
        updateMessageBar();
    });
    headerLayout->addWidget(pauseButton);
    headerLayout->addWidget(new HelpButton(185, header));
    headerLayout->addSpacing(6);
    measureButton = new QPushButton(header);
    theme::setPrimaryRole(measureButton);
    measureButton->setCheckable(true);
    // Asks the engine and not the button's check mark: Qt has already flipped the mark when
    // clicked arrives, whereas the engine still tells what is really going on.
    connect(measureButton, &QPushButton::clicked, this, [this] {
        if (engine.isRunning())
            stopMeasurement();
        else
            startMeasurement();
    });
    headerLayout->addWidget(measureButton);
    headerLayout->addWidget(new HelpButton(46, header));
    centralLayout->addWidget(header);

    // 4. Measurement area.
    auto* area = new QWidget(central);
    auto* areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(14, 14, 14, 14);
    areaLayout->setSpacing(14);
    centralLayout->addWidget(area, 1);

    // 5. Message bar. Device names and engine texts are outside text: plain.
    messageBar = new QFrame(area);
    messageBar->setObjectName("messageBar");
    auto* barLayout = new QHBoxLayout(messageBar);
    barLayout->setContentsMargins(12, 0, 6, 0);
    barLayout->setSpacing(10);
    deviceLabel = new QLabel(messageBar);
    deviceLabel->setTextFormat(Qt::PlainText);
    theme::setCaption(deviceLabel);
    // An ignored horizontal size hint keeps a long device name from widening the window. The
    // message label is treated the same way, and equal stretch gives both the same share of the
    // bar.
    deviceLabel->setSizePolicy(QSizePolicy::Ignored, deviceLabel->sizePolicy().verticalPolicy());
    barLayout->addWidget(deviceLabel, 1);
    messageLabel = new QLabel(messageBar);
    messageLabel->setTextFormat(Qt::PlainText);
    messageLabel->setSizePolicy(QSizePolicy::Ignored, messageLabel->sizePolicy().verticalPolicy());
    messageLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    barLayout->addWidget(messageLabel, 1);
    messageButton = new QPushButton(messageBar);
    theme::setSecondaryRole(messageButton);
    messageButton->setProperty("compact", true);
    connect(messageButton, &QPushButton::clicked, this, &MainWindow::messageAction);
    barLayout->addWidget(messageButton);
    // One text line plus 16 pixels, for example 33 at a line spacing of 17. The fixed height keeps
    // the graphs above from moving when a message or its button comes and goes.
    messageBar->setFixedHeight(messageLabel->fontMetrics().lineSpacing() + 16);

    // 6. Stores.
    traceLibrary = new TraceLibrary(this);
    // Traces handed to the constructor are moved into the library, which leaves the constructor's
    // list without them; otherwise the library loads its own.
    if (handedTraces_)
        traceLibrary->takeOver(std::move(*handedTraces_));
    else
        traceLibrary->reload();
    micLibrary = new MicLibrary(this);
    snapshotStore = new SnapshotStore(this);
    micLibrary->reload();

    // 7. Main splitter: inputs and traces at the left, the measurement card at the right.
    auto* mainSplitter = new QSplitter(Qt::Horizontal, area);
    mainSplitter->setHandleWidth(14);
    mainSplitter->setChildrenCollapsible(false);
    auto* leftColumn = new QSplitter(Qt::Vertical, mainSplitter);
    leftColumn->setHandleWidth(14);
    leftColumn->setChildrenCollapsible(false);
    // The left column stays between 270 and 440 pixels wide however the splitter is dragged; the
    // starting width of 290 set in finishBuild lies inside that range.
    leftColumn->setMinimumWidth(270);
    leftColumn->setMaximumWidth(440);

    auto* inputsCard = new QFrame(leftColumn);
    theme::setCard(inputsCard);
    auto* inputsLayout = new QVBoxLayout(inputsCard);
    inputsLayout->setContentsMargins(12, 12, 12, 12);
    inputsLayout->setSpacing(10);
    inputsTitle = new QLabel(inputsCard);
    theme::setSectionTitle(inputsTitle);
    inputsLayout->addWidget(helpRow(inputsCard, inputsTitle, new HelpButton(2, inputsCard)));
    inputsScroll = new QScrollArea(inputsCard);
    inputsScroll->setFrameShape(QFrame::NoFrame);
    // The content is resized to the width of the view, so it scrolls only up and down.
    inputsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    inputsScroll->setWidgetResizable(true);
    channelPanel = new ChannelPanel(inputsScroll);
    inputsScroll->setWidget(channelPanel);
    inputsLayout->addWidget(inputsScroll, 1);

    tracesCard = new QFrame(leftColumn);
    theme::setCard(tracesCard);
    auto* tracesLayout = new QVBoxLayout(tracesCard);
    tracesLayout->setContentsMargins(12, 12, 12, 12);
    tracesLayout->setSpacing(10);
    auto* tracesRow = new QHBoxLayout;
    tracesRow->setSpacing(6);
    tracesTitle = new QLabel(tracesCard);
    theme::setSectionTitle(tracesTitle);
    tracesRow->addWidget(helpRow(tracesCard, tracesTitle, new HelpButton(3, tracesCard)), 1);
    captureButton = new QPushButton(tracesCard);
    theme::setSecondaryRole(captureButton);
    captureButton->setProperty("accent", true);
    captureButton->setEnabled(false);
    tracesRow->addWidget(captureButton);
    tracesRow->addWidget(new HelpButton(16, tracesCard), 0, Qt::AlignVCenter);
    tracesLayout->addLayout(tracesRow);
    auto* tracesScroll = new QScrollArea(tracesCard);
    tracesScroll->setFrameShape(QFrame::NoFrame);
    tracesScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tracesScroll->setWidgetResizable(true);
    tracesScroll->setWidget(new TracesPanel(traceLibrary, tracesScroll));
    tracesLayout->addWidget(tracesScroll, 1);
    leftColumn->addWidget(inputsCard);
    leftColumn->addWidget(tracesCard);
    // Index 0 is the inputs card and 1 the traces card, in the order added above; spare height
    // goes to the traces.
    leftColumn->setStretchFactor(0, 0);
    leftColumn->setStretchFactor(1, 1);

    measurementCard = new QFrame(mainSplitter);
    theme::setCard(measurementCard);
    auto* cardLayout = new QVBoxLayout(measurementCard);
    cardLayout->setContentsMargins(16, 12, 16, 14);
    cardLayout->setSpacing(10);
    screenRow = new QHBoxLayout;
    screenRow->setSpacing(8);
    screenButtons = new QButtonGroup(this);
    screenButtons->setExclusive(true);
    // The ids 0 to 4 are also the positions in the name list of retranslateUi and the order in
    // which buildNextPart makes the pages. A new screen has to be added in all three places.
    for (int id = 0; id < 5; ++id) {
        auto* b = new QPushButton(measurementCard);
        theme::setPillRole(b);
        b->setProperty("tab", true);
        screenButtons->addButton(b, id);
        screenRow->addWidget(b);
    }
    screenHelp = new HelpButton(0, measurementCard);
    screenRow->addWidget(screenHelp);
    screenRow->addStretch(1);
    headerGroup = new QWidget(measurementCard);
    // An explicit minimum replaces the one the layout would demand, so the buttons in this group
    // cannot keep the card from becoming narrower.
    headerGroup->setMinimumSize(1, 1);
    auto* groupLayout = new QHBoxLayout(headerGroup);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    groupLayout->setSpacing(8);
    // One object shown in two places: its buttons go into the header group here, while the bar
    // itself is added further down, between the button rows and the screens.
    snapshotBar = new SnapshotBar(snapshotStore, measurementCard);
    groupLayout->addWidget(snapshotBar->buttonArea());
    groupLayout->addSpacing(6);
    purposeButton = new QPushButton(headerGroup);
    theme::setSecondaryRole(purposeButton);
    groupLayout->addWidget(purposeButton);
    groupLayout->addWidget(new HelpButton(165, headerGroup));
    screenRow->addWidget(headerGroup);
    cardLayout->addLayout(screenRow);
    secondRow = new QHBoxLayout;
    secondRow->addStretch(1);
    cardLayout->addLayout(secondRow);
    cardLayout->addWidget(snapshotBar);
    screenStack = new QStackedWidget(measurementCard);
    cardLayout->addWidget(screenStack, 1);
    // Sends the card's events through eventFilter, which looks for a change of size.
    measurementCard->installEventFilter(this);
    mainSplitter->addWidget(leftColumn);
    mainSplitter->addWidget(measurementCard);
    // Index 0 is the left column and 1 the measurement card, so the card takes the width when the
    // window grows.
    mainSplitter->setStretchFactor(0, 0);
    mainSplitter->setStretchFactor(1, 1);

    // 8. The screens, in id order, are the parts built after the frame (buildNextPart).
    frame_ = {central, generatorRow, areaLayout, mainSplitter};
}

// Runs once, inside the last build step, when the five screens exist. It connects the cards and
// screens, then makes the generator panel, the measurement timer and the web server, and finally
// gives the finished central widget to the window.
void MainWindow::finishBuild()
{
    // The widget and layouts that buildFrame made as local variables; frame_ kept them across the
    // build steps.
    QWidget* central = frame_.central;
    QHBoxLayout* generatorRow = frame_.generatorRow;
    QVBoxLayout* areaLayout = frame_.areaLayout;
    QSplitter* mainSplitter = frame_.mainSplitter;

    // 9. Connections of the cards and the screen buttons.
    connect(screenButtons, &QButtonGroup::idClicked, this, &MainWindow::showScreen);
    // An input hidden in the list disappears from the spectrum and transfer screens only; the
    // other screens are not told.
    connect(channelPanel, &ChannelPanel::visibilityChanged, this, [this](int input, bool visible) {
        rtaPanel->setInputVisible(input, visible);
        transferPanel->setInputVisible(input, visible);
    });
    connect(channelPanel, &ChannelPanel::colorChosen, this, &MainWindow::onColorChosen);
    connect(channelPanel, &ChannelPanel::averageVisibilityChanged, this,
            [this](bool visible) { rtaPanel->setAverageVisible(visible); });
    connectSnapshotCommands();
    connectTimerCommands();
    connectPurposeChooser();
    connectHelpCommands();
    connect(snapshotBar, &SnapshotBar::compareChanged, this,
            [this](const Snapshot* snapshot, CompareMode mode, bool showB) {
                rtaPanel->setSnapshotCompare(snapshot, mode, showB);
                transferPanel->setSnapshotCompare(snapshot, mode, showB);
                splPanel->setSnapshotCompare(snapshot, mode, showB);
            });
    // Has to come after the connection above, so that a comparison announced while restoring
    // reaches the three panels.
    snapshotBar->restoreComparison();
    mainSplitter->setSizes({290, 1000});
    areaLayout->addWidget(mainSplitter, 1);
    // Opens the screen stored under ui/mode, or the spectrum screen (0) if nothing is stored or
    // the value is not a number. QSettings finds its place through the organisation and
    // application names set in main, so those must be set before the window is built.
    showScreen(QSettings().value("ui/mode", 0).toInt());

    // 10. Generator panel in the header.
    generatorPanel = new GeneratorPanel(central);
    generatorRow->addWidget(generatorPanel);
    connect(impulsePanel, &ImpulsePanel::generatorStopRequested, generatorPanel, &GeneratorPanel::stop);
    // The chosen outputs are stored per output device, so nothing is stored as long as no device
    // is named.
    connect(generatorPanel, &GeneratorPanel::outputMaskChanged, this, [this](qulonglong mask) {
        if (!audio.outputDevice.isEmpty())
            AudioSettings::saveGeneratorOutputs(audio.outputDevice, mask);
    });

    // 11. Message bar, cleared.
    areaLayout->addWidget(messageBar);
    showMessage(0, QString(), QString(), 0);

    // 12. The measurement timer with the window's work functions.
    AutoTimer::Callbacks timerWork;
    timerWork.capture = [this](TimerTarget target, int run, const QString& folder, QString* error) {
        return captureForTimer(target, run, folder, error);
    };
    timerWork.startImpulse = [this](QString* error) { return impulsePanel->startForTimer(error); };
    // Each saved step of a run goes to the same table in the run folder, and the index tells the
    // steps apart.
    timerWork.saveImpulse = [this](int index, const QString& folder, QString* error) {
        return impulsePanel->appendResults(folder, index, QDir(folder).filePath("impulse-values.csv"), error);
    };
    timerWork.startLog = [this](QString* error) {
        // The panel's own reason has priority; if it gives none, the text about the missing
        // measurement microphone is used. The reason is collected in a local string because error
        // may be null.
        QString why;
        if (splPanel->startLog(&why))
            return true;
        if (error)
            *error = why.isEmpty() ? tr("No input is set to \"Measurement mic\".") : why;
        return false;
    };
    timerWork.stopLog = [this](QString* error) { return splPanel->stopLog(error); };
    autoTimer = new AutoTimer(std::move(timerWork), this);
    connect(autoTimer, &AutoTimer::changed, this, &MainWindow::updateTimerChip);
    // startImpulse only sets the measurement going. Its end arrives later through this signal, and
    // the timer waits for it in its state 2 before it goes on.
    connect(impulsePanel, &ImpulsePanel::measurementEnded, autoTimer, &AutoTimer::impulseFinished);
    // A log the screen ended by itself cuts a timer's log short: not "finished".
    connect(splPanel, &SplPanel::logEndedByItself, autoTimer, &AutoTimer::logEnded);
    // No change has been signalled yet, so the chip gets its first content by hand.
    updateTimerChip();

    // 13. The web viewer's server; only its dialog starts it.
    RemoteServer::Callbacks remote;
    // The server asks the window for its data and passes commands on as text through these three
    // functions; it holds no screen itself.
    remote.state = [this] { return remoteState(); };
    remote.stateBody = [this] { return remoteStateBody(); };
    remote.action = [this](const QString& action) { return handleRemoteAction(action); };
    remoteServer = new RemoteServer(std::move(remote), this);
    connect(remoteServer, &RemoteServer::changed, this, &MainWindow::updateWebViewerChip);
    connectWebViewer();
    updateWebViewerChip();

    // 14.
    setCentralWidget(central);
    setWindowIcon(QIcon(":/assets/icon/orvane_256.png"));
}

// Sets the first texts at the end of the build and runs again after each change of language, so it
// may only do things that can be repeated. It uses the screens' buttons, the timer and the web
// server, and must not run before the window is whole.
void MainWindow::retranslateUi()
{
    updatePauseButton();
    setWindowTitle("Orvane");

    menus.file->setTitle(tr("&File"));
    menus.openSession->setText(tr("&Open session…"));
    menus.openSession->setToolTip(tr("Opens saved measurement settings, screen arrangement and traces."));
    menus.saveSession->setText(tr("&Save session…"));
    menus.saveSession->setToolTip(tr("Saves the measurement settings, the screen arrangement and the traces in one "
                                     "file, to continue later or on another computer."));
    menus.savePng->setText(tr("Save the graphs as &PNG…"));
    menus.savePng->setToolTip(tr("Saves the measurement area (tabs, settings and graphs) as a picture."));
    menus.saveReport->setText(tr("Save a &report as PDF…"));
    menus.saveReport->setToolTip(tr("Saves a PDF with everything measured: the date, the audio interface, the "
                                    "microphones and their calibration, and for each measurement its settings, "
                                    "graphs and all values."));
    menus.quit->setText(tr("&Quit"));
    menus.settings->setTitle(tr("&Settings"));
    menus.ioSetup->setText(tr("&I/O setup…"));
    menus.micSettings->setText(tr("&Measurement mic settings…"));
    menus.splCalibration->setText(tr("&SPL calibration…"));
    menus.micComparison->setText(tr("&Comparison and relative calibration…"));
    menus.language->setTitle(tr("&Language"));
    menus.wizard->setText(tr("Set&up wizard…"));
    menus.tools->setTitle(tr("&Tools"));
    menus.timer->setText(tr("&Timer…"));
    menus.timer->setToolTip(tr("Captures a measurement at a set interval, or records a sound level log at set times."));
    menus.webViewer->setText(tr("&Web viewer…"));
    menus.webViewer->setToolTip(
        tr("Shows the measurement in a browser on a phone, tablet or computer on the same network."));
    menus.help->setTitle(tr("&Help"));
    menus.manual->setText(tr("&User manual"));
    menus.about->setText(tr("&About Orvane"));

    // The chips show running state as well as text, so they are worded anew from the current state
    // and not given a fixed string.
    updateWebViewerChip();
    updateTimerChip();

    inputsTitle->setText(tr("Inputs"));
    // The position in this list is the id of the screen button, so the order must match the pages.
    const QString screenNames[5] = {tr("Spectrum"), tr("Transfer function"), tr("Sound level"),
                                    tr("Impulse response"), tr("Custom")};
    for (int id = 0; id < 5; ++id)
        screenButtons->button(id)->setText(screenNames[id]);
    purposeButton->setText(tr("Choose by purpose…"));
    // Comes after the new text is set, because the width a button needs changes with the language.
    theme::fitButtonWidth(purposeButton, 40);
    tracesTitle->setText(tr("Traces"));
    captureButton->setText(tr("＋  Capture"));
    captureButton->setToolTip(tr("Keep the current result as a trace, to compare with later measurements."));

    menus.view->setTitle(tr("&View"));
    fullScreenAction->setText(tr("&Full screen"));
    menus.splWindow->setText(tr("SPL meters in a separate window"));
    menus.graphOrder->setText(tr("Order of the graphs on this screen…"));
    syncFullScreenAction();

    // statusBar() creates the bar if there is none, so it is hidden at once; messages go to the
    // message bar instead.
    statusBar()->hide();
    if (language)
        for (QAction* a : languageGroup->actions())
            a->setChecked(a->data().toString() == language->code());

    // Without inputs there are no channel cards to word.
    if (!inputs.isEmpty())
        updateChannelCards();
    updateStatusChips();
    updateMessageBar();
}

void MainWindow::changeEvent(QEvent* event)
{
    // A language change during the build is passed over because the panels may still be missing.
    // Nothing is lost, as the last build step sets the texts itself. The window state needs less:
    // the full screen button is enough, and following the event keeps the menu's check mark right
    // when the desktop and not the program changes the state.
    if (event->type() == QEvent::LanguageChange && isWhole())
        retranslateUi();
    else if (event->type() == QEvent::WindowStateChange && fullScreenButton)
        syncFullScreenAction();
    QMainWindow::changeEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The header row is fitted only after control returns to the event loop, when the card has
    // handled its new size. With the window as context, a call still waiting is dropped if the
    // window goes first.
    if (watched == measurementCard && event->type() == QEvent::Resize && headerGroup)
        QTimer::singleShot(0, this, &MainWindow::fitHeaderRow);
    // The event is only watched, never consumed, so the card still gets it.
    return false;
}

// Takes a colour picked in the input list, stores it for the current input device and passes it to
// the four measuring screens. The custom page gets no call of its own.
void MainWindow::onColorChosen(int input, const QColor& color)
{
    // Valid numbers run from 0 to one less than the number of inputs: with two inputs, 2 is
    // refused. An empty list refuses any number.
    if (input < 0 || input >= inputs.size())
        return;
    inputs[input].color = color;
    AudioSettings::saveInputs(audio.inputDevice, inputs);
    // Fetched after the colour is written, so the list handed to the screens already holds it.
    const QList<ChannelInfo> list = channelInfos();
    rtaPanel->updateChannelColors(list);
    transferPanel->updateChannelColors(list);
    splPanel->updateChannelColors(list);
    impulsePanel->updateChannelColors(list);
    updateChannelCards();
}

} // namespace zv::app
