#pragma once

#include "analysis/audio_loss.h"
#include "analysis/input_health.h"
#include "app/setup/audio_settings.h"
#include "app/shell/channel_info.h"
#include "audio/audio_engine.h"
#include "app/window/analysis_thread.h"
#include "audio/input_backlog.h"

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QButtonGroup;
class QCloseEvent;
class QDialog;
class QFrame;
class QHBoxLayout;
class QJsonObject;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QSplitter;
class QStackedWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace zv::app {

class AutoTimer;
class ChannelPanel;
class CustomPanel;
class GeneratorPanel;
class HelpButton;
class ImpulsePanel;
class Language;
class MicCompareDialog;
class MicLibrary;
class RemoteServer;
class StateBuilder;
class RtaPanel;
class SnapshotBar;
struct ReportDocument;
struct StoredTrace;
struct ReportSection;
struct ReportTable;
struct Snapshot;
class SnapshotStore;
class SplCalibrationDialog;
class SplPanel;
class TraceLibrary;
class TransferPanel;
struct TimerPlan;
enum TimerTarget : int;

// The program's one main window: it owns the engine, the stores, the input
// cards and the five screens, moves audio from the engine to the screens
// every 33 ms and says in its message bar what is wrong. The members are
// public so the window tests can read and drive its state, as the screens do.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(Language* language, QWidget* parent = nullptr);
    // Built anew in place of a window whose stored traces are `traces`: the
    // library takes them instead of reading every trace file again (moved in,
    // they are not copied).
    MainWindow(Language* language, QList<StoredTrace> traces, QWidget* parent = nullptr);
    // The same built in parts, so that the event loop turns between them:
    // the frame, the menus and the stores (the traces) now, a screen or so at
    // each buildNextPart(). Not to be shown or used before it is whole.
    struct InParts {};
    MainWindow(Language* language, QList<StoredTrace> traces, InParts, QWidget* parent = nullptr);
    // Builds the next part; true once the window is whole (then nothing more to do).
    bool buildNextPart();
    bool isWhole() const { return partsBuilt_ == kParts; }
    ~MainWindow() override;

    // The first step after show(): the first-run wizard or measuring.
    void afterShow();
    // Work of the start that can go ahead of it, in a turn of its own: the
    // transfer screen's stored curves for the rate the start will ask for.
    void prepareStart();

    void startMeasurement();
    // The same start over two turns of the event loop, for a window just
    // built: the stream, the inputs and the analyser's and transfer screens'
    // channels now; the sound level and impulse screens' channels, the
    // analysis and the tick a turn later, the backlog keeping the audio
    // meanwhile. `started` runs after that turn, also when a stop or another
    // start came between (which leave the rest of this one out).
    void startMeasurementInTurns(std::function<void()> started);
    void stopMeasurement();
    void pumpAudio();
    // One chunk to every screen's analysis: on the analysis thread, or in the
    // tick where no such thread runs.
    void analyseChunk(const float* samples, std::size_t frames);
    // GUI thread: what the analysis made since the last tick to the screens' widgets.
    void takeAnalysed();
    // The tick's paint: each shown screen redraws once what was analysed.
    void paintShownScreens();
    // Hidden screens' curves brought up to date for a snapshot or a report.
    void paintScreensDue();
    void countRingLoss(const zv::audio::SpscRingBuffer& ring, unsigned channels, qint64 t);
    void refreshChannels();
    void runFirstRunWizard();
    QList<ChannelInfo> channelInfos() const;

    void updateMessageBar();
    void updateChannelCards();
    void updateStatusChips();
    void updatePauseButton();
    void updateTimerChip();
    void updateWebViewerChip();
    void syncFullScreenAction();
    void fitInputsHeight();

    void showScreen(int id);
    void toggleFullScreen();
    void fitHeaderRow();
    void showMessage(int kind, const QString& text, const QString& buttonText, int action);
    void messageAction();

    void openAudioSettings();
    void openMicLibrary();
    void openSplCalibration();
    void openMicComparison();
    QString calibrationReminder(int input) const;
    // The measurement-mic inputs as (channel, display name), in used-input order.
    QList<QPair<int, QString>> micInputs() const;
    // "Choose by purpose…": prepares the screen, signal and averaging for the chosen purpose.
    void chooseByPurpose();
    // The purpose dialog run modally: the chosen id, or -1. Tests answer it here.
    std::function<int(QWidget* parent)> askPurpose;
    // The "One more step" box: true for "Open I/O setup…". Tests answer it here.
    std::function<bool(QWidget* parent, const QString& text)> askOneMoreStep;
    void connectPurposeChooser();

    // The window's time base in ms; tests put their own clock here.
    qint64 now() const { return nowSource ? nowSource() : clock.elapsed(); }

    Language* language = nullptr;

    // Measuring state (start, stop and the tick).
    zv::audio::AudioEngine engine;
    // Takes the input as it arrives, so a busy GUI thread loses none of it.
    zv::audio::InputBacklog backlog;
    // Analyses the backlog's audio as it arrives; the tick only paints. Off
    // (the tick analyses, within its budget) where a test wants each tick's
    // audio analysed by the tick itself.
    AnalysisThread analysis;
    bool analysisOnItsThread = true;
    // Whether the analyser and the transfer screen take audio: set by the
    // tick (pause, timer), read by the analysis.
    std::atomic<bool> feedRta{true};
    std::atomic<bool> feedTransfer{true};
    unsigned analysedChannels = 0;
    AudioSettings audio;
    QList<InputChannelSettings> inputs;
    QList<int> usedInputs;
    int status = 0;            // 0 fine, 1 not opened, 2 not found, 3 stopped working, 4 two devices, 5 no answer
    QString statusDetail;      // the engine's error text of the last start (outside text)
    QElapsedTimer clock;
    std::function<qint64()> nowSource;
    qint64 startedAt = 0;
    QList<qint64> lastSignalAt;
    QList<qint64> lastClipAt;
    QList<zv::analysis::InputHealth> health;
    // Per input: an SPL calibration is stored; read when the channels are
    // (re)given, as every calibration change does, not in every tick.
    QList<bool> splCalibrated;
    quint64 lastStatusCount = 0;
    qint64 lastDropoutAt = -1;
    quint64 dropoutBlocks = 0; // blocks the driver flagged since the start (after its first second)
    // Input the ring had no room for since the start: the analysis fell behind.
    quint64 lostBlocks = 0;
    double lostMs = 0;
    // The counts above as one, and handed to the screens whose results span them.
    zv::analysis::AudioLoss audioLossSoFar() const;
    // A new count reaches the screens where the analysis reaches the gap: after
    // the audio that was already waiting when it was noticed, so the log
    // interval the gap falls in is the one marked.
    void noteAudioLoss(unsigned channels);
    void tellAudioLossUpTo(std::uint64_t frames);
    void tellAudioLoss(const zv::analysis::AudioLoss& total);
    struct LossMark {
        std::uint64_t atFrame = 0; // frames analysed when the gap is reached
        zv::analysis::AudioLoss total;
    };
    // Both written between two chunks only (AnalysisThread::between), or in the tick.
    std::vector<LossMark> lossMarks; // oldest first
    std::uint64_t analysedFrames = 0; // frames fed to the screens in this run
    bool lossMarksWaiting();
    zv::analysis::AudioLoss notedLoss;
    qint64 lastLossAt = -1;
    QTimer* refreshTimer = nullptr;
    std::uint64_t ticksRun = 0; // pumpAudio calls: a tick that never came shows as none
    qint64 lastAutoRestartAt = -100000;
    bool paused = false;
    SplCalibrationDialog* splCalibrationDialog = nullptr; // changed between two chunks only
    std::vector<float> scratch;
    // What the sound level screen meters (input and SPL offset per mic), so
    // a new list that changes neither does not end its running log.
    QList<QPair<int, double>> splMetered;

    // Stores and screens.
    TraceLibrary* traceLibrary = nullptr;
    MicLibrary* micLibrary = nullptr;
    SnapshotStore* snapshotStore = nullptr;
    SnapshotBar* snapshotBar = nullptr;
    ChannelPanel* channelPanel = nullptr;
    QScrollArea* inputsScroll = nullptr;
    RtaPanel* rtaPanel = nullptr;
    TransferPanel* transferPanel = nullptr;
    SplPanel* splPanel = nullptr;
    ImpulsePanel* impulsePanel = nullptr;
    CustomPanel* customPanel = nullptr;
    QStackedWidget* screenStack = nullptr;
    QButtonGroup* screenButtons = nullptr;
    int currentScreen = 0;
    GeneratorPanel* generatorPanel = nullptr;
    AutoTimer* autoTimer = nullptr;
    RemoteServer* remoteServer = nullptr;

    // Header and message bar.
    QPushButton* measureButton = nullptr;
    QToolButton* pauseButton = nullptr;
    QToolButton* fullScreenButton = nullptr;
    QPushButton* timerChip = nullptr;
    QPushButton* webViewerChip = nullptr;
    HelpButton* timerHelp = nullptr;
    HelpButton* webViewerHelp = nullptr;
    QAction* fullScreenAction = nullptr;
    QActionGroup* languageGroup = nullptr;
    QFrame* messageBar = nullptr;
    QLabel* deviceLabel = nullptr;
    QLabel* messageLabel = nullptr;
    QPushButton* messageButton = nullptr;
    QFrame* measurementCard = nullptr;
    QFrame* tracesCard = nullptr;
    QWidget* headerGroup = nullptr;
    QHBoxLayout* screenRow = nullptr;
    QHBoxLayout* secondRow = nullptr;
    HelpButton* screenHelp = nullptr;
    QPushButton* captureButton = nullptr;
    QPushButton* purposeButton = nullptr;
    QLabel* inputsTitle = nullptr;
    QLabel* tracesTitle = nullptr;
    QString snapshotNote;
    qint64 snapshotNoteUntil = -1;
    QPointer<MicCompareDialog> micCompareDialog;
    QPointer<QWidget> timerDialog;
    QPointer<QWidget> webViewerDialog;
    QByteArray normalGeometry;
    int messageButtonAction = 0;

    // Menus, kept for retranslateUi.
    struct Menus {
        QMenu* file = nullptr;
        QMenu* settings = nullptr;
        QMenu* language = nullptr;
        QMenu* view = nullptr;
        QMenu* tools = nullptr;
        QMenu* help = nullptr;
        QAction* openSession = nullptr;
        QAction* saveSession = nullptr;
        QAction* savePng = nullptr;
        QAction* saveReport = nullptr;
        QAction* quit = nullptr;
        QAction* ioSetup = nullptr;
        QAction* micSettings = nullptr;
        QAction* splCalibration = nullptr;
        QAction* micComparison = nullptr;
        QAction* wizard = nullptr;
        QAction* splWindow = nullptr;
        QAction* graphOrder = nullptr;
        QAction* timer = nullptr;
        QAction* webViewer = nullptr;
        QAction* manual = nullptr;
        QAction* about = nullptr;
    } menus;

    // The web viewer: one dialog at a time, from the Tools menu and the chip.
    void openWebViewer();
    void connectWebViewer();

    // --- Sessions and pictures (main_window_sessions.cpp) ---
    void openSession();
    void saveSession();
    void saveGraphsPng();
    static QString lastFolder();
    static void rememberFolder(const QString& path);
    static QString fileStamp();
    static QString withSuffix(const QString& path, const char* suffix);
    // The save dialog for "Orvane-<stamp>.<suffix>" in the last folder: the
    // chosen path with its suffix, remembered; empty when cancelled.
    QString askSavePath(const QString& title, const char* suffix, const QString& filter);
    // The file and message boxes of these commands; tests answer them here.
    // askFile: save = a save dialog; returns the chosen path or empty.
    std::function<QString(bool save, const QString& title, const QString& path, const QString& filter)> askFile;
    std::function<bool(const QString& title, const QString& text)> askYes;
    std::function<void(const QString& title, const QString& text)> warn;
    void connectSessionCommands();

    // --- Timer window (main_window_timer.cpp) ---
    // Modeless; a second press raises the open one.
    void openTimerDialog();
    void connectTimerCommands();

    // --- Timer hooks (main_window_timer.cpp) ---
    // The plan the timer dialog stored; a stored target outside 0-3 reads as 1.
    static TimerPlan timerPlanFromSettings();
    // Its target alone, without naming a run folder (read on every browser poll).
    static TimerTarget storedTimerTarget();
    // The one check-and-start path of the timer (dialog and web viewer).
    bool startTimer(const TimerPlan& plan, QString* error);
    // One capture step of targets 0 and 1 into the run folder.
    bool captureForTimer(TimerTarget target, int run, const QString& folder, QString* error);
    static QString csvField(QString text);
    // The spectrum file of one step: BOM, title, time, then the band tables.
    static QByteArray spectrumCsv(int run, const QDateTime& when, const QList<ReportTable>& tables);
    // The transfer files' names of one step, for the inputs' names and channel
    // numbers (1-based) in capture order: none repeats, none is unsafe.
    static QStringList transferFileNames(int run, const QList<QPair<QString, int>>& inputs);
    // The question before an impulse timer; tests answer it here.
    std::function<bool(QWidget* parent, const QString& title, const QString& text)> askTimerStart;
    // Stops a running log. With `ask` (closing), a log whose save failed is
    // offered to be saved elsewhere; false when the window should stay open.
    // Without, a failed final save is only warned of.
    bool endLogWithWarning(bool ask);
    // After measuring restarted on the inputs of a log the audio's stop
    // ended: asks whether a new log goes on from it.
    void offerToContinueLog();

    // --- Web viewer's state and actions (main_window_remote.cpp) ---
    QJsonObject remoteState();
    // The same state in two steps: the window's and the screens' parts shown
    // are read now; the job reads the analysis and runs on any thread.
    std::function<QJsonObject()> remoteStateJob();
    // What a poll hands out: while the analysis runs on its thread, a body
    // made there at a recent tick, else one made now.
    QByteArray remoteStateBody();
    // At a tick: a body made off the GUI thread for the polls to come, while
    // a browser polls.
    void prepareRemoteState();
    std::unique_ptr<StateBuilder> remoteBuilder;
    std::uint64_t remoteGeneration = 1;  // bumped when an action may have changed the state
    QElapsedTimer remotePolled;          // since the last poll
    // The last body made on the GUI thread, shared by the polls meanwhile.
    QByteArray remoteOwnBody;
    std::uint64_t remoteOwnTag = 0;
    std::chrono::steady_clock::time_point remoteOwnAt{};
    QJsonObject handleRemoteAction(const QString& action);
    static QJsonObject remoteReply(bool ok, const QString& message);

    // --- Help menu (main_window_help.cpp) ---
    void openUserManual();
    void openAbout();
    // The manual's two places for a language code, in the order they are tried.
    static QStringList manualPaths(const QString& programFolder, const QString& languageCode);
    void connectHelpCommands();

    // --- Report material (main_window_report.cpp) ---
    // How the present measurement is made, line by line, for reports and snapshots.
    QStringList measurementConditions() const;
    // Sections of the given report kinds that the screens can give now.
    QList<ReportSection> reportSections(const QList<int>& kinds);

    // --- Snapshots (main_window_snapshots.cpp) ---
    void takeSnapshot();
    void restoreSnapshot(const Snapshot& snapshot);
    void connectSnapshotCommands();

    // --- PDF report (main_window_pdf.cpp) ---
    void saveReport();
    static QString screenName(int kind);
    // The document of the chosen places (snapshot ids, in order) and kinds.
    // False with the text to show when a place's report cannot be read.
    bool reportDocument(const QStringList& places, const QList<int>& kinds, ReportDocument* document,
                        QString* error);
    // The same in two halves: what needs the window (names, the impulse
    // response's graphs) is taken here; the returned work reads the places'
    // reports and may run on another thread.
    std::function<bool(ReportDocument* document, QString* error)> reportComposer(const QStringList& places,
                                                                                 const QList<int>& kinds);
    // The report dialog, run modally; tests answer it here. True for "Save…".
    std::function<bool(QDialog& dialog)> runReportDialog;
    std::function<void(const QString& title, const QString& text)> inform;
    void connectReportCommands();

signals:
    void rebuildRequested();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The traces handed over while the window is being built; null: read the folder.
    QList<StoredTrace>* handedTraces_ = nullptr;
    // The parts built after the frame: the four screens' pages and the rest.
    static constexpr int kParts = 4;
    int partsBuilt_ = 0;
    // What the later parts go into.
    struct Frame {
        QWidget* central = nullptr;
        QHBoxLayout* generatorRow = nullptr;
        QVBoxLayout* areaLayout = nullptr;
        QSplitter* mainSplitter = nullptr;
    } frame_;
    // Menus, header, message bar, stores, the cards and the screens' stack.
    void buildFrame();
    // Once the screens are there: the custom screen, the connections, the
    // generator, the timer and the web viewer's server.
    void finishBuild();
    void retranslateUi();
    // The size and place of a new window: the screen's available area.
    void fitToScreen();
    void addScreenPage(QWidget* screen);
    void onColorChosen(int input, const QColor& color);
    // Hands every screen its inputs; the sound level screen only when its mics changed.
    void giveChannels(const QList<ChannelInfo>& list, double rate, int count, bool toImpulse);
    // The sound level and (with toImpulse) the impulse screens' part of it.
    void giveLevelChannels(const QList<ChannelInfo>& list, double rate, int count, bool toImpulse);
    // The start's parts: up to the analyser's and transfer screens' channels,
    // the channel cards, and the rest; a start in turns also makes the sound
    // level screen's tiles ahead, a few in each turn.
    void beginStart();
    void endStart();
    void nextStartTurn(std::uint64_t start, int part, std::function<void()> started);
    std::uint64_t startsBegun_ = 0;
    bool startPending_ = false; // begun, not yet ended
    QList<ChannelInfo> startChannels_;
    double startRate_ = 0;
    int startCount_ = 0;
};

} // namespace zv::app
