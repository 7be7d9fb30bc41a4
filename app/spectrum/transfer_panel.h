#pragma once

// The transfer-function screen: every measurement microphone against the
// reference, with delay finding, smoothed curves, impulse response, read-out,
// stored traces, snapshot comparison and capture.

#include "analysis/guarded.h"
#include "analysis/transfer.h"
#include "app/graphs/graph_window.h"
#include "app/graphs/spectrum_view.h"
#include "app/graphs/time_graph.h"
#include "app/shell/channel_info.h"
#include "app/snapshots/report.h"
#include "app/snapshots/snapshot.h"
#include "app/snapshots/snapshot_store.h"
#include "app/spectrum/stored_trace.h"
#include "app/spectrum/trace_tools.h"
#include "app/spectrum/transfer_model.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>

#include <complex>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSplitter;

namespace zv::app {

class GraphArranger;
class HelpButton;
class TraceLibrary;
class TransferReadout;

class TransferPanel : public QWidget {
    Q_OBJECT

public:
    using MicChannel = TransferMic;

    // One microphone's raw result, neither smoothed nor corrected.
    struct ChannelResponse {
        int input = 0;
        QString name;
        std::size_t frames = 0;
        std::vector<std::complex<double>> h; // per bin: Gxy / (Gxx + 1e-30)
        std::vector<double> coherence;       // per bin, 0..1
        double binSpacingHz = 0;
    };

    explicit TransferPanel(TraceLibrary* library, QWidget* parent = nullptr);
    ~TransferPanel() override;

    // Analysis chain.
    void setChannels(const QList<ChannelInfo>& list, double rate, int count, const QString& device);
    // Smooths the shown stored traces ahead for the grid a start at `rate`
    // gives, so the start that follows finds them made (hundreds after a
    // session was opened). Changes nothing that is shown.
    void prepareStoredCurves(double rate);
    // analyse, then paintIfDue.
    void feed(const float* interleaved, std::size_t frames);
    // analyseAudio, then takeAnalysed: a chunk on the GUI thread.
    void analyse(const float* interleaved, std::size_t frames);
    // Engines, levels and the delay tracking of a chunk, and, while the screen
    // is shown and took the last ones, the curves ready to draw; from any
    // thread, under the model's lock for that chunk only. Touches no widget:
    // what the widgets must show waits in the mailbox for takeAnalysed.
    void analyseAudio(const float* interleaved, std::size_t frames);
    // GUI thread: takes what the analysis left in the mailbox (curves, levels,
    // delays, the paint-due flag) without waiting for a chunk being analysed.
    void takeAnalysed();
    // Draws the curves taken (liveMagnitude too), or makes them when analysed
    // frames came without curves.
    void paintIfDue();
    bool isPaintDue() const { return paintDue; }
    // The microphones of every feed spread over the pool (not owned; nullptr: one after the other).
    void setWorkerPool(zv::analysis::WorkerPool* pool);
    void restartAverage();
    // The input audio lost so far in this run, as the window counts it; each
    // microphone's average notes it where it begins.
    // A new loss also empties the delay finders: a window spliced across the
    // gap correlates at the wrong lag. From any thread, between two chunks.
    void setAudioLoss(const zv::analysis::AudioLoss& total);
    // Lost since that microphone's average began.
    zv::analysis::AudioLoss lossSinceAverage(const MicChannel& mic) const { return model.lock()->lossSince(mic); }
    void setAutoDelay(bool on);
    void findDelayNow();
    bool hasResult() const;
    bool canMeasure() const { return referenceInput >= 0 && !model.lock()->mics.empty(); }
    QString signalWarning() const;
    QList<ChannelResponse> rawResults() const;
    zv::analysis::TransferSettings transferSettings() const;
    // The delay rule for one estimate: the first one is applied, a change needs
    // two agreeing estimates in a row; a forced one ("Find delay") is applied at once.
    void applyEstimate(MicChannel& mic, const zv::analysis::DelayEstimate& estimate, bool forced);

    // Results and capture. `error` is emptied, then gets the library's reason when a
    // trace could not be stored (or that there is no library); empty when all went in.
    // computeTrace takes the model's lock itself; the others given a microphone
    // (fillResponse, responseFrom, delayText, reflectionNote) read it as it
    // stands: their caller holds the lock, or no analysis runs.
    StoredTrace computeTrace(const MicChannel& mic) const;
    // H and coherence of one microphone into trace, on the caller's spectra.
    void fillResponse(const MicChannel& mic, zv::analysis::CrossSpectra& spectra, StoredTrace& trace) const;
    // The same from spectra already averaged and corrected.
    void responseFrom(const MicChannel& mic, const zv::analysis::CrossSpectra& spectra, StoredTrace& trace) const;
    // Its delay, bin spacing, H and coherence alone, at `rate`, from the
    // engine's FFT size and reference delay.
    static void responseValues(double rate, std::size_t fftSize, std::size_t referenceDelay,
                               const zv::analysis::CrossSpectra& spectra, StoredTrace& trace);
    // `inputs`, when given, gets each stored trace's input, in the same order:
    // both from one state of the analysis.
    QList<StoredTrace> captureTraces(const QString& prefix, QString* error = nullptr, QList<int>* inputs = nullptr);
    void capture();
    QString delayText(const MicChannel& mic) const;
    QString delayText(const MicDelayState& mic) const;
    // The note on a reflection stronger than the direct sound, or empty.
    QString reflectionNote(const MicChannel& mic) const;
    QString reflectionNote(const MicDelayState& mic) const;

    // Graphs and comparison.
    void redraw();
    void setSnapshotCompare(const Snapshot* snapshot, CompareMode mode, bool showB);
    void showRtaSpectrum(const QList<SpectrumView::Trace>& traces, float bottomDb, float topDb, const QString& unit);
    void setInputVisible(int input, bool visible);
    void updateChannelColors(const QList<ChannelInfo>& list);
    void setHoverFrequency(double hz);

    QList<GraphEntry> graphs() const;
    void editGraphOrder(QWidget* parent);

    // Report and web viewer (transfer_panel_report.cpp): pure reads of the
    // present results; the analysers keep running.
    ReportSection reportSection() const;
    // The shown microphones' present curves at 1/12 octave, for the "transfer" key.
    QJsonObject remoteState() const;
    // The same state as a job for any thread: it reads the analysis under its
    // lock. The screen must outlive the job.
    std::function<QJsonObject()> remoteStateJob() const;

    // What the analysis reads and writes, reachable only through its lock.
    zv::analysis::Guarded<TransferModel> model;
    // What the analysis hands the screen; locked after the model, never before it.
    zv::analysis::Guarded<TransferMailbox> mailbox;

    // State read by the main window, the microphone comparison and the tests.
    TraceLibrary* library = nullptr;
    QList<ChannelInfo> channels;
    int referenceInput = -1;
    // The model's microphones without its lock: for a reader on the GUI thread
    // while no analysis runs elsewhere (the tests that feed on the GUI thread);
    // every other reader goes through `model.lock()`.
    std::vector<MicChannel>& mics;
    double sampleRate = 48000;
    int channelCount = 0;
    QString deviceName;
    // The model's counts as the last takeAnalysed (or rebuild) found them.
    std::size_t samplesSeen = 0;
    bool hasFrames = false;
    double medianCoherence = 1.0;
    bool loadingSettings = false;
    // Delay estimates run since construction: at most one per fed block.
    std::size_t delayEstimates = 0;

    std::vector<double> frequencyGrid;
    std::size_t binCount = 0;
    zv::analysis::BandSmoother smoother;
    std::vector<zv::analysis::TransferCurve> curves; // per microphone; empty when hidden or without frames

    QList<SpectrumView::Trace> liveMagnitude, livePhase, liveCoherence;
    const Snapshot* compareSnapshot = nullptr;
    CompareMode compareMode = CompareMode::Overlay;
    bool compareShowB = false;
    QString rtaUnit;
    QString statusText; // what the empty magnitude graph says
    QList<TimeGraph::Curve> impulseCurves; // as last handed to the impulse graph

    // Widgets, open for the main window's tests and the picture maker.
    QComboBox* smoothingChoice = nullptr;
    QComboBox* averagingChoice = nullptr;
    QPushButton* restartButton = nullptr;
    QWidget* restartRow = nullptr;
    QLabel* delayChip = nullptr;
    QPushButton* autoDelayToggle = nullptr;
    QPushButton* findDelayButton = nullptr;
    QWidget* findDelayRow = nullptr;
    QPushButton* detailsToggle = nullptr;
    QFrame* detailsBox = nullptr;
    QComboBox* fftSizeChoice = nullptr;
    QComboBox* rangeChoice = nullptr;
    QPushButton* phaseToggle = nullptr;
    QPushButton* coherenceToggle = nullptr;
    QPushButton* coherenceOnMagnitudeToggle = nullptr;
    QPushButton* rtaToggle = nullptr;
    QPushButton* impulseToggle = nullptr;
    QComboBox* impulseSpanChoice = nullptr;
    TransferReadout* readout = nullptr;
    HelpButton* readoutHelp = nullptr;
    SpectrumView* magnitudeGraph = nullptr;
    SpectrumView* phaseGraph = nullptr;
    SpectrumView* coherenceGraph = nullptr;
    SpectrumView* rtaGraph = nullptr;
    TimeGraph* impulseGraph = nullptr;
    GraphWindow* magnitudeWindow = nullptr;
    GraphWindow* phaseWindow = nullptr;
    GraphWindow* coherenceWindow = nullptr;
    GraphWindow* impulseWindow = nullptr;
    GraphWindow* rtaWindow = nullptr;
    QSplitter* splitter = nullptr;
    GraphArranger* arranger = nullptr;

signals:
    void captureAvailable(bool available);

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildUi();
    void connectControls();
    void loadSettings();
    void saveSettings();
    void retranslateUi();
    void applyRange(int index);

    void rebuildEngines();
    // The widgets' side of a rebuild, after the model's.
    void afterRebuild(const zv::analysis::TransferSettings& settings);
    // computeTrace on a locked model.
    StoredTrace traceOf(const TransferModel& model, const MicChannel& mic) const;

    void configureSmoothing();
    int bandsPerOctave() const;
    void appendCurveTraces(QList<SpectrumView::Trace>& magnitude, QList<SpectrumView::Trace>& phase,
                           QList<SpectrumView::Trace>& coherence, const QString& name, const QColor& color,
                           const zv::analysis::TransferCurve& curve, bool secondary) const;
    void storedTraceCurves(QList<SpectrumView::Trace>& magnitude, QList<SpectrumView::Trace>& phase,
                           QList<SpectrumView::Trace>& coherence);
    // The curve step of the redraw: the shown live microphones' curves
    // appended to the lists (which hold the stored ones when those go over
    // whole); fills `curves` and `medianCoherence`.
    // `published`: the curves the analysis made (published_) instead.
    void curveStep(QList<SpectrumView::Trace>& magnitude, QList<SpectrumView::Trace>& phase,
                   QList<SpectrumView::Trace>& coherence, bool published);
    // The redraw, on the curves the analysis made when `published`.
    void redrawFrom(bool published);
    // The impulse graph, on curves already made when given.
    void updateImpulse(const QList<TimeGraph::Curve>* made = nullptr);
    double impulseSpanMs() const;
    // Whether some graph of the screen is on screen (here, borrowed or detached).
    bool anyGraphShown() const;
    // The display settings the analysis makes the curves with.
    void mirrorDisplaySettings();
    // Curves the analysis made before a change are not taken.
    void dropMadeCurves();
    // From the model, or as the analysis left it with its curves.
    void updateDelayDisplay(const TransferDisplay* from = nullptr);
    void showDelays(const std::vector<MicDelayState>& delays);
    void updateReadout(const TransferDisplay* from = nullptr);
    void updateGraphTitles();
    void updateFrequencyLabels();
    void updateRtaTitle();
    void updateStatusText();
    bool inView(GraphWindow* window, QPushButton* toggle) const;

    zv::analysis::WorkerPool* workerPool = nullptr; // for the curves, the web state and the report
    // Scratch spectra of the curve step, reused between redraws.
    mutable zv::analysis::CrossSpectra scratch_;
    std::vector<zv::analysis::CrossSpectra> curveSpectra; // per microphone, for the curves made over the pool
    std::vector<char> curveMade;
    // What a curve's spectra were taken from: the web state reads them again
    // while the stamp still holds instead of averaging them out once more.
    struct SpectraStamp {
        const zv::analysis::TransferEngine* engine = nullptr;
        std::size_t frames = 0;
        std::size_t delay = 0;
        const zv::dsp::MicCorrection* correction = nullptr;
        std::uint64_t feeds = 0;
        bool operator==(const SpectraStamp&) const = default;
    };
    static SpectraStamp spectraStamp(const TransferModel& model, const MicChannel& m);
    std::vector<SpectraStamp> curveStamps;
    bool paintDue = false;       // frames analysed since the last redraw
    // The curves the analysis made, as the last takeAnalysed took them.
    TransferDisplay published_;
    bool havePublished_ = false;
    bool hasMics_ = false; // the model has microphones, as the last rebuild found
    double referenceMeanSquare_ = 0; // the reference's level, as the last take (or rebuild) found it
    std::vector<MicDelayState> takenDelays_; // the delays of the last change taken while hidden
    // The web state's per-microphone spectra and responses, made over the
    // pool and kept between polls; a job holds them while it runs.
    struct RemoteScratch;
    mutable std::shared_ptr<RemoteScratch> remoteScratch_;
    zv::analysis::TransferCurve scratchCurve_;
    // The stored traces' curves at the present smoothing; made again when the
    // library or the smoothing changes.
    QList<SpectrumView::Trace> storedMagnitude_, storedPhase_, storedCoherence_;
    bool storedDirty_ = true;
    // The stored curves the graphs lead with (shared with the lists above
    // while those stay), so a redraw can hand over the live curves alone.
    QList<SpectrumView::Trace> handedMagnitude_, handedPhase_, handedCoherence_;
    bool storedHandedApart_ = false;
    // Each stored trace's smoothed curves by id, kept while its data (the
    // library's stamp) and the smoothing stay: one changed trace is one
    // trace smoothed again, not all of them.
    struct StoredCurves {
        quint64 stamp = 0;
        SpectrumView::Trace magnitude, phase, coherence;
    };
    QHash<QString, StoredCurves> storedCurves_;
    int storedBands_ = 0; // the bands per octave storedCurves_ were smoothed at
    // Curves smoothed ahead for a start (prepareStoredCurves), with their grid and bands.
    QHash<QString, StoredCurves> preparedCurves_;
    std::vector<double> preparedGrid_;
    int preparedBands_ = 0;
    // The stored traces whose curves `known` lacks for `grid` and `bands`, smoothed into it.
    void smoothStoredInto(QHash<QString, StoredCurves>& known, const std::vector<double>& grid, int bands) const;
    std::vector<zv::analysis::CrossSpectra> impulseSpectra_; // the shown microphones' spectra, per redraw
    std::vector<std::complex<float>> impulseBins_;
    std::vector<float> impulseSamples_;

    QLabel* smoothingLabel = nullptr;
    QLabel* averagingLabel = nullptr;
    QLabel* delayLabel = nullptr;
    QLabel* fftSizeLabel = nullptr;
    QLabel* rangeLabel = nullptr;
    QLabel* graphsLabel = nullptr;
    HelpButton* findDelayHelp = nullptr;
    QWidget* magnitudeCorner = nullptr;
    QWidget* phaseCorner = nullptr;
    QWidget* coherenceCorner = nullptr;
    QWidget* rtaCorner = nullptr;
};

} // namespace zv::app
