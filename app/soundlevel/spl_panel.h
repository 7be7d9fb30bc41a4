#pragma once

// The sound level screen: meters of every measurement microphone in tiles the
// user sets up, and the log of all of them. Level mathematics lies in
// LevelMeter and SplLog; the panel only drives them. A running log is saved
// by a worker thread, so the 33 ms tick never waits for the disk. What the
// analysis touches lives in the screen's model (spl_model.h) behind a lock:
// the analysis may run on a thread of its own while the GUI draws.

#include "analysis/bands.h"
#include "analysis/guarded.h"
#include "analysis/level_meter.h"
#include "analysis/spectrum.h"
#include "analysis/spl_log.h"
#include "app/graphs/graph_window.h"
#include "app/shell/channel_info.h"
#include "app/snapshots/report.h"
#include "app/soundlevel/level_history_view.h"
#include "app/soundlevel/level_text.h"
#include "app/soundlevel/spl_model.h"
#include "app/soundlevel/spl_trend.h"
#include "app/snapshots/snapshot.h"
#include "app/snapshots/snapshot_store.h"

#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QButtonGroup;
class QComboBox;
class QHBoxLayout;
class QSplitter;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace zv::app {

class GraphArranger;
class SpectrumView;
class CompactLine;
class MeterTile;
class SplLogWriter;

// Meter texts, the same on tiles, graphs, reports, snapshots and the web viewer.
QString durationText(int seconds);         // "90 s", "1 min", "24 h"
QString leqWindowText(int seconds);        // "Last 1 min"; 0: "Since the start"
QString meterSymbol(const zv::analysis::MeterQuery& query);  // "AF", "Aeq,1 min"
QString meterSymbolHtml(const zv::analysis::MeterQuery& query, double pointSize, const QColor& color);
QString meterDescription(const zv::analysis::MeterQuery& query); // "A-weighted · Fast"
// Running time "h:mm:ss" of whole seconds; not translated.
QString hmsText(double seconds);

class SplPanel : public QWidget {
    Q_OBJECT

public:
    // One tile's definition, in tile order in `meters`.
    struct Meter {
        int input = 0;                    // ChannelInfo::input it reads
        zv::analysis::MeterQuery query;   // Fast, A, since the start
        bool large = false;               // two grid columns, larger fonts
    };

    // One metered input.
    struct MeterInput {
        ChannelInfo info;  // copy of the channel
        int position = 0;  // index in the list given to setChannels
        int slot = 0;      // channel of the level meter
    };

    // An input the meter dialog offers.
    struct MeterInputChoice {
        int input = 0;
        QString name;
    };

    // Milliseconds since the epoch (UTC); tests put hours of log into seconds.
    using Clock = SplModel::Clock;

    explicit SplPanel(QWidget* parent = nullptr);
    ~SplPanel() override;

    // --- Meters and measurement ---
    void setChannels(const QList<ChannelInfo>& list, double rate, int count);
    // analyse, then paintIfDue.
    void feed(const float* interleaved, std::size_t frames);
    // The window's tick: meters, bands and the log of a chunk, without the
    // tiles and graphs; many chunks of one tick then paint once.
    // analyseAudio, then takeAnalysed.
    void analyse(const float* interleaved, std::size_t frames);
    // One chunk from any thread, under the model's lock only: touches no
    // widget and writes no file; what the widgets need waits for takeAnalysed.
    void analyseAudio(const float* interleaved, std::size_t frames);
    // GUI thread: hands what the analysis left (new blocks, an autosave due,
    // the log's running time) to the widgets and the writer.
    void takeAnalysed();
    // The window's pool for the meters and the bands (taken under the lock).
    void setWorkerPool(zv::analysis::WorkerPool* pool);
    // 100 ms blocks metered since the last reset.
    std::size_t blocksSinceReset() const;
    // Closed rows of the running (or last) log.
    std::size_t logRowCount() const;
    // Redraws tiles and graphs when new blocks wait and they are shown.
    void paintIfDue();
    void setPaused(bool paused);
    void setSnapshotCompare(const Snapshot* snapshot, CompareMode mode, bool showB);
    bool hasResult() const;
    void updateChannelColors(const QList<ChannelInfo>& list);
    bool hasMeterInputs() const { return !meterInputs.isEmpty(); }
    // Makes and fills in up to `most` of the meter tiles that setChannels(list)
    // will show, fewer once `budget` is spent, so that it only lays them out;
    // true when all are ready. For a start spread over turns of the event loop.
    bool prepareTiles(const QList<ChannelInfo>& list, int most, std::chrono::milliseconds budget);
    bool allCalibrated() const;

    // --- Logging ---
    // False when no input is metered, or (with the reason in `why`) while the
    // last log is still unsaved: a new log never replaces it unasked.
    bool startLog(QString* why = nullptr);
    // Stops and saves; false with the reason when the final save failed (no
    // file is written for a log without rows, which is no failure). A log
    // whose final save failed is kept and saved again every minute.
    bool stopLog(QString* error = nullptr);
    bool isLogging() const { return logging; }
    // The input audio lost so far in this run, as the window counts it: what
    // is new since the last call goes into the running log's open interval.
    // From any thread, between two chunks.
    void setAudioLoss(const zv::analysis::AudioLoss& total);
    // A stopped log whose final save has not worked yet.
    bool hasUnsavedLog() const { return unsavedLog; }
    // The kept log's final save once more; true when it is saved now (or was).
    bool retryUnsavedLog();
    // Asks for another place and saves the kept log there; true when saved.
    bool saveLogElsewhere();
    void discardUnsavedLog();
    // The audio stopped under a running log (the server died or froze): the
    // log ends and is saved, and a measurement on the same inputs may go on
    // with a new log that names it.
    void audioStopped();
    bool canContinueLog() const { return !interruptedLogId.isEmpty() && interruptedReady; }
    QString interruptedLog() const { return interruptedLogId; }
    // Starts the log that continues the interrupted one.
    bool continueLog();
    void forgetInterruptedLog();
    // The last autosave's failure while logging; empty when fine.
    QString logSaveError() const { return saveError; }
    void setClock(Clock clock);

    // Texts of every widget (also after a language change).
    void retranslate();

    // Stored form of a meter, "input,quantity,weighting,window,large".
    static QString meterToString(const Meter& meter);
    // The stored list read back; entries that do not fit are passed over.
    static QList<Meter> metersFromStrings(const QStringList& list);

signals:
    // The autosave failed, or worked again after a failure.
    void logSaveErrorChanged(const QString& error);
    // A running log was ended by the screen itself (its inputs changed, the
    // measurement stopped, its own button), not by a call of stopLog.
    void logEndedByItself(const QDateTime& when);

public:
    // --- Report section, snapshot readings and web state (spl_panel_report.cpp) ---
    // One reading per meter whose input is metered, in tile order.
    QList<SplReading> snapshotReadings() const;
    // The screen's report section; draws graphs of its own off screen.
    ReportSection reportSection();
    // The web viewer's "spl" object.
    QJsonObject remoteState() const;
    // The same state as a job for any thread: the meters shown are read now
    // (GUI thread), the levels when it runs, under the model's lock. The
    // screen must outlive the job.
    std::function<QJsonObject()> remoteStateJob() const;
    // A reading's key in snapshots: the input name, "|" and the meter symbol
    // with its Leq window in English, so a snapshot matches in every language.
    static QString readingKey(const QString& inputName, const zv::analysis::MeterQuery& query);

private:
    // A meter's reading in dB, the SPL offset added when calibrated; NaN when none.
    // Called with the model's lock held: `meter` is the model's.
    static double meterReading(const zv::analysis::LevelMeter& meter, const MeterInput& input,
                               const zv::analysis::MeterQuery& query);
    // Every meter's reading (NaN where its input is not metered), read under the lock.
    std::vector<double> meterReadings() const;

public:
    // --- Screen layout and graphs ---
    // One input's statistics of the last long-trend drawing.
    struct TrendStat {
        QString input;
        double leq = 0, max = 0, l10 = 0, l50 = 0, l90 = 0; // dB in the trend unit
    };
    QList<GraphEntry> graphs() const;
    void showMetersWindow();
    void editGraphOrder(QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The long trend into the screen's view (target null) or into another view.
    // Without `wait` they read the meters only if no chunk is in hand, and
    // return false (having left the graphs as they were) when one was.
    bool updateGraphs(bool force, LevelHistoryView* target = nullptr, bool wait = true);
    bool updateLevelAndBandGraphs(LevelHistoryView* history, SpectrumView* bands, QWidget* historyCorner,
                                  QWidget* bandCorner, bool wait = true);
    ReportTable trendStatisticsTable() const;
    void saveGraphSettings();
    void saveSplitter();
    void saveTilesOpen(bool checked);
    static void refillCombo(QComboBox* combo, const QList<QPair<QString, int>>& items);

    QSplitter* splitter = nullptr;
    QWidget* topBar = nullptr;
    QWidget* metersDetachRow = nullptr;  // last row of the top bar: the meters window's detach button
    QWidget* graphsArea = nullptr;
    QHBoxLayout* graphToggleRow = nullptr;
    QPushButton* levelGraphButton = nullptr;
    QPushButton* bandGraphButton = nullptr;
    QButtonGroup* graphButtons = nullptr;
    QLabel* graphWeightingLabel = nullptr;
    QComboBox* graphWeightingCombo = nullptr;   // data 1 A, 2 C, 0 Z
    QWidget* graphWeightingRow = nullptr;
    QLabel* graphSpanLabel = nullptr;
    QComboBox* graphSpanCombo = nullptr;        // seconds
    QWidget* graphSpanRow = nullptr;
    QLabel* trendSpanLabel = nullptr;
    QComboBox* trendSpanCombo = nullptr;        // seconds
    QWidget* trendSpanRow = nullptr;
    QLabel* bandsLabel = nullptr;
    QComboBox* bandsCombo = nullptr;            // bands per octave
    QWidget* bandsRow = nullptr;
    LevelHistoryView* trendView = nullptr;
    LevelHistoryView* historyView = nullptr;
    SpectrumView* bandView = nullptr;
    QWidget* trendToolRow = nullptr;
    QWidget* historyToolRow = nullptr;
    QWidget* bandToolRow = nullptr;
    QWidget* trendStatsRow = nullptr;
    CompactLine* trendStatsLabel = nullptr;
    GraphWindow* metersWindow = nullptr;
    GraphWindow* graphsWindow = nullptr;

    QList<TrendStat> trendStats;
    double trendSeconds = 0;          // seconds the statistics cover
    QString trendWeighting;           // "A", "C" or "Z"
    QString trendUnit;                // "dB SPL" or "dBFS"
    qint64 trendDrawnSeconds = -1;    // LevelMeter::secondCount at the last trend drawing
    std::vector<std::vector<double>> bandCorrections; // per meter input one power factor per bin
    zv::analysis::BandSet bandSet;

protected:
    void changeEvent(QEvent* event) override;

public:
    // --- Meters and measurement: state (read by the tests and the report) ---
    bool paused = false;
    bool paintDue = false; // blocks metered since the last shown redraw
    bool graphsDue = false; // the last tick's redraw of the graphs found a chunk in hand
    int graphsPutOff = 0;   // ticks in a row that did so
    SplReadings tileReadings;          // what the tiles show
    std::uint64_t tilesGeneration = 0; // the model's when the tiles last read it
    GraphArranger* graphArranger = nullptr;
    const Snapshot* compareSnapshot = nullptr;
    CompareMode compareMode = CompareMode::Overlay;
    bool compareShowB = false;
    QList<MeterInput> meterInputs;
    double sampleRate = 48000.0;   // Hz
    int channelCount = 0;          // interleaved channels per frame
    // The meters, bands and log, reached through model.lock() only.
    zv::analysis::Guarded<SplModel> model;
    zv::analysis::Guarded<SplMailbox> mailbox;
    bool logging = false;          // the model keeps a mirror for the analysis
    QString logId;
    QString deviceName;            // assigned by the main window before setChannels
    QString logMessage;
    QList<Meter> meters;
    QList<MeterTile*> tiles;
    QList<MeterTile*> spareTiles; // made ahead, hidden, taken by rebuildTiles first
    int tileColumns = 0;           // 0: not laid out
    int fitDue_ = 0;               // a splitter fit waiting for the layout: 1 folded, 2 open

    // --- Logging: the writer and what it was given ---
    std::unique_ptr<SplLogWriter> writer;
    QString logName;               // the stored name: the id, or that of a continued log
    bool unsavedLog = false;       // the last final save failed; the rows are kept
    QTimer* retryTimer = nullptr;  // the kept log's next save
    QString interruptedLogId;      // a log the audio's stop ended; empty when none
    QString interruptedDevice;
    QList<QPair<int, double>> interruptedInputs; // its inputs and SPL offsets
    bool interruptedReady = false; // measuring again on those inputs
    // The place for "Save elsewhere…" and the question before a new log
    // over a kept one (0 cancel, 1 save elsewhere, 2 throw it away); tests answer them here.
    std::function<QString(const QString& proposed)> askLogPath;
    std::function<int(const QString& text)> askUnsavedLog;
    QString saveError;             // last autosave failure; empty when fine

    // --- Screen layout (the least that holds the tiles and the log controls) ---
    QPushButton* addMeterButton = nullptr;
    QPushButton* resetButton = nullptr;
    QLabel* measuringLabel = nullptr;
    QLabel* overloadLabel = nullptr;
    QLabel* logIntervalLabel = nullptr;
    QComboBox* logIntervalCombo = nullptr;
    QPushButton* logButton = nullptr;
    QLabel* logStatusLabel = nullptr;
    QLabel* logAlertLabel = nullptr; // autosave failure beside the running time
    QPushButton* saveElsewhereButton = nullptr; // shown while a stopped log is unsaved
    QPushButton* logsButton = nullptr;
    QPushButton* detailsButton = nullptr;
    QVBoxLayout* mainLayout = nullptr;
    QScrollArea* tilesArea = nullptr;
    QWidget* tilesWidget = nullptr;
    QGridLayout* tilesGrid = nullptr;
    QLabel* emptyMetersLabel = nullptr;

private:
    // Meters and measurement.
    void loadMeters();
    void saveMeters();
    void defaultMeters();
    static QList<Meter> defaultMetersFor(const QList<int>& inputs);
    void reset();
    bool redrawGraphs(bool wait = true);
    // Takes the model's lock: never while holding it (use the model's nowMs there).
    std::int64_t nowMs() const;

    // Logging.
    // Hands the log to the writer (under the lock) and, with `wait`, waits for it (without).
    bool saveLog(bool wait);
    // The log's new rows to the writer, unless it is empty; false then.
    bool handLogToWriter();
    // The log's effects waiting in the mailbox go (a log started or stopped);
    // called with the model's lock held, as the lock order asks.
    void forgetLogPending();
    bool beginLog(const QString& continues, QString* why);
    // The inputs as a log's continuation compares them.
    QList<QPair<int, double>> meteredKey() const;
    void keptLogSaved(const QString& message);
    void takeSaveResult();
    // logSeconds: the log's length as the analysis left it; null: read from the model.
    void updateLogButton(const double* logSeconds = nullptr);
    void toggleLog(bool checked);
    void openLogs();
    void saveLogInterval();
    void fillLogIntervals();
    QString uniqueLogId(std::int64_t startMs) const;

    // Screen layout.
    void layoutTiles();
    void fitTilesArea(int rows);
    void applyDetails(bool adjust);
    void buildScreen();
    void fitSplitter(bool open);
    int columnCount() const;
    QWidget* makeToolbarRow(std::initializer_list<QWidget*> widgets);

    // Graphs and bands.
    void fillGraphCombos();
    void reconfigureBands();
    // Reused by every drawing, so the tick allocates nothing once they are grown.
    QList<LevelHistoryView::Curve> historyCurves;
    std::vector<TrendSeries> trendSeries; // per meter input drawn
    std::vector<float> trendLeq, trendMax; // one input's seconds, copied out of the model
    std::vector<double> bandPower;
    std::vector<float> bandLevels;

    // Meter definitions and the meter dialog.
    QList<MeterInputChoice> meterChoices() const;
    void addMeter();
    static bool editMeter(SplPanel* parent, const QList<MeterInputChoice>& choices, Meter* meter, bool isNew);
    void showTileMenu(int index);
    void removeMeter(int index);
    void moveMeter(int index, int delta);
    void setTileQuantity(MeterTile* tile, int quantity);
    void setTileWeighting(MeterTile* tile, int weighting);
    void metersChanged();

    // Meter tiles.
    const MeterInput* meterInputFor(int input) const;
    void rebuildTiles();
    MeterTile* makeTile();
    // Shows a meter on a tile, as rebuildTiles does; the key is all it was filled in from.
    void fillTile(MeterTile* t, const Meter& meter, const QString& name, const QColor& color);
    QString tileKey(const MeterTile* t, const Meter& meter, const QString& name, const QColor& color) const;
    // The tiles' readings: on a tick those the analysis left in the mailbox
    // (no wait for a chunk), else the level meter's own.
    void refresh(bool fromMailbox = false);
    void mirrorTiles(SplModel& m) const;

    friend class SplPanelTest;
    friend class SplScreenTest;
};

} // namespace zv::app
