#pragma once

#include "analysis/bands.h"
#include "analysis/guarded.h"
#include "analysis/spectrum.h"
#include "app/graphs/graph_window.h"
#include "app/graphs/spectrum_view.h"
#include "app/shell/channel_info.h"
#include "app/snapshots/report.h"
#include "app/snapshots/snapshot_store.h"
#include "app/spectrum/rta_model.h"

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSplitter;

namespace zv::app {

class GraphArranger;
class HelpButton;
class SpectrogramView;
struct Snapshot;

// The real-time analyser screen: the live spectrum of every input in use,
// the reference in a graph of its own, and a spectrogram of one input.
//
// Definitions by responsibility: rta_panel.cpp (layout, options, settings,
// titles), rta_panel_analysis.cpp (channels, analysis, corrections, feed),
// rta_panel_display.cpp (curves, comparison, Show flags and colours),
// rta_panel_report.cpp (band tables, report section, web state). The
// analysis state is an RtaModel (rta_model.h) behind a lock: the analysis may
// run on another thread, the screen takes its results in takeAnalysed.
class RtaPanel : public QWidget {
    Q_OBJECT

public:
    // Corrected power per FFT bin of every analysed input and the mic average.
    struct SpectraSet {
        std::vector<std::vector<double>> power;
        QStringList names;
        QList<QColor> colors;
    };

    explicit RtaPanel(QWidget* parent = nullptr);

    void setChannels(const QList<ChannelInfo>& channels, double sampleRate, int channelCount);
    // analyse, then paintIfDue.
    void feed(const float* interleaved, std::size_t frames);
    // The window's tick: the spectra and spectrogram rows of a chunk, without
    // the curves; many chunks of one tick then paint once. analyseAudio, then
    // takeAnalysed.
    void analyse(const float* interleaved, std::size_t frames);
    // The analysis of one chunk, from any thread: under the model's lock, it
    // touches no widget; the new rows and curves wait in the mailbox (rows
    // also in the model while the mailbox holds older ones) for takeAnalysed.
    void analyseAudio(const float* interleaved, std::size_t frames);
    // GUI thread: hands the waiting spectrogram rows to the spectrogram and
    // takes the newest curves the analysis made; marks the curves due when
    // they or the averages are newer than those shown. Never waits for a
    // chunk being analysed.
    void takeAnalysed();
    // The pool the analysis spreads its inputs over (not owned; nullptr: none).
    void setWorkerPool(analysis::WorkerPool* pool);
    // Shows the newest curves (shownTraces too) when they are newer than those
    // shown, and asks the analysis for the next ones. The curves are made here
    // only when the analysis makes none: it stopped, or the screen was not
    // painted for a while.
    void paintIfDue();
    bool isPaintDue() const { return paintDue; }
    bool hasResult() const;
    SpectraSet currentSpectra() const;
    int resolution() const;

    QList<GraphEntry> graphs() const;
    void editGraphOrder(QWidget* parent);

    void setSnapshotCompare(const Snapshot* snapshot, CompareMode mode, bool showB);
    bool isAverageVisible() const { return showAverage; }
    void setAverageVisible(bool visible);
    bool isInputVisible(int input) const;
    void setInputVisible(int input, bool visible);
    // Takes the chosen colours; they show with the next redraw.
    void updateChannelColors(const QList<ChannelInfo>& list);

    // Band levels of a power spectrum as (nominal centre Hz, dB) pairs; with
    // usableOnly the bands too narrow for the window are left out.
    static void bandLevelPairs(const std::vector<double>& power, std::vector<float>& levels,
                               std::vector<std::pair<double, double>>& out, const analysis::BandSet& bands,
                               bool usableOnly);

    // Report and web viewer (rta_panel_report.cpp): reads of the present
    // averages, nothing changes.
    // The 1/3 octave table, then the octave table; empty without a spectrum.
    QList<ReportTable> bandTables() const;
    ReportSection reportSection() const;
    // The third-octave levels of every analysed input, for the "spectrum" key.
    QJsonObject remoteState() const;
    // The same state in two steps: what the screen shows is read now (GUI
    // thread); the returned job reads the analysis under its lock and makes
    // the object on any thread. The screen must outlive the job.
    std::function<QJsonObject()> remoteStateJob() const;

    // Read by the main window for snapshots and reports.
    QList<SpectrumView::Trace> shownTraces;
    QList<SpectrumView::Trace> shownReference;
    bool splMode = false;
    int generatorCondition = 0;

    // Widgets, open for the report section, the tests and the picture maker.
    QComboBox* resolutionCombo = nullptr;
    QComboBox* averagingCombo = nullptr;
    QPushButton* restartButton = nullptr;
    QPushButton* spectrogramButton = nullptr;
    QPushButton* referenceButton = nullptr;
    QPushButton* detailsButton = nullptr;
    QFrame* detailsBox = nullptr;
    QComboBox* fftSizeCombo = nullptr;
    QComboBox* windowCombo = nullptr;
    QComboBox* weightingCombo = nullptr;
    QComboBox* rangeCombo = nullptr;
    QComboBox* spectrogramInputCombo = nullptr;
    QSplitter* splitter = nullptr;
    SpectrumView* referenceView = nullptr;
    SpectrumView* levelView = nullptr;
    SpectrogramView* spectrogramView = nullptr;
    GraphWindow* referenceWindow = nullptr;
    GraphWindow* levelWindow = nullptr;
    GraphWindow* spectrogramWindow = nullptr;

    // The analysis state; every access takes its lock.
    analysis::Guarded<RtaModel> model;
    // What the analysis hands the screen; locked after the model, never before it.
    analysis::Guarded<RtaMailbox> mailbox;

    // The screen's side, GUI thread only; open for the report section and the tests.
    QList<ChannelInfo> channels;
    double sampleRate = 48000.0;
    int channelCount = 0;
    std::vector<float> binHz;
    analysis::BandSet bandSet;
    std::vector<float> binWeightingDb;
    std::vector<double> binWeightingGain;
    std::vector<std::vector<float>> correctionDb;
    std::vector<std::vector<double>> correctionGain;
    int spectrogramPosition = -1;
    QList<bool> shown;
    bool showAverage = true;

    // The averaging table: combo index to mode and value.
    struct Averaging {
        int mode;
        double value;
    };
    static Averaging averagingRow(int index);
    analysis::SpectrumSettings analysisSettings() const;

signals:
    void spectrumUpdated(QList<zv::app::SpectrumView::Trace> traces, float bottomDb, float topDb, QString unit);

protected:
    void changeEvent(QEvent* event) override;

private:
    // The slots whose spectra the screen lists, in input order: with frames,
    // and with a calibration while SPL is shown.
    std::vector<int> listedSlots(const RtaModel& m) const;
    static std::vector<int> listedSlots(const RtaModel& m, const QList<ChannelInfo>& channels, bool splMode);
    // Copies what the analysis needs of the screen's state into the model,
    // after alsoUnderLock (if any) under the same lock.
    void syncModel(const std::function<void(RtaModel&)>& alsoUnderLock = {});
    void fillOptionLists();
    void loadSettings();
    void saveSettings();
    void updateTitles();
    void retranslate();
    void applyReferenceMode();
    void updateFrequencyLabels();
    void connectControls();

    // New analysis settings; dropRows: the spectrogram was cleared, its waiting rows go too.
    void reconfigure(bool dropRows = false);
    void rebuildCorrections();
    void computeCorrections();
    void applyLevelRange();
    void emitSpectrum(const QList<SpectrumView::Trace>& traces);
    // Copies what the curves show of the screen's state into the model.
    void syncCurveMirrors(RtaModel& m) const;
    // now: something the curves show changed here; they are made at once.
    // Else the newest the analysis made are shown, if not yet.
    void redraw(bool now = true);
    const std::vector<double>& gainOf(int slot) const;
    bool differenceActive() const;
    int rangeBottom() const;

    bool updating = false;
    bool paintDue = false; // frames analysed since the last redraw
    const Snapshot* compareSnapshot = nullptr;
    CompareMode compareMode = CompareMode::Overlay;
    bool compareShowB = false;

    QLabel* resolutionLabel = nullptr;
    QLabel* averagingLabel = nullptr;
    QLabel* fftSizeLabel = nullptr;
    QLabel* windowLabel = nullptr;
    QLabel* weightingLabel = nullptr;
    QLabel* rangeLabel = nullptr;
    QLabel* spectrogramInputLabel = nullptr;
    QWidget* restartRow = nullptr;
    QWidget* referenceCorner = nullptr;
    QWidget* levelCorner = nullptr;
    QWidget* referenceZoomButtons = nullptr;
    QWidget* levelZoomButtons = nullptr;
    GraphArranger* graphArranger = nullptr;

    // The newest curves taken from the model; takenAge counts the takes since
    // they were made (0: since the take before), takenShown whether the views
    // have them; analysisIdle: no chunk was analysed between the last two takes.
    RtaModel::Curves takenCurves;
    int takenAge = 0;
    bool takenShown = false;
    bool analysisIdle = false;
    std::deque<RtaModel::Row> takenRows;
    // The web state's buffers and bands, reused between polls; a job holds
    // them while it runs.
    struct RemoteScratch;
    mutable std::shared_ptr<RemoteScratch> remoteScratch_;
};

} // namespace zv::app
