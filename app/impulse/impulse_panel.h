#pragma once

#include "analysis/guarded.h"
#include "analysis/impulse_analysis.h"
#include "app/impulse/impulse_recording.h"
#include "app/shell/channel_info.h"
#include "app/snapshots/report.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QThread;
class QTimer;

namespace zv::audio {
class SignalGenerator;
class StreamProcessor;
}

namespace zv::app {

class TimeGraph;
class WaterfallView;

// The impulse-response screen: plays a sweep or a noise burst once, records
// every measurement mic (and the reference input), and turns the recordings
// into impulse responses with their room-acoustic values in a worker thread,
// so the other screens and a sound level log keep their input. Responses are
// also read from and written to WAV files. GUI thread only, except the worker
// and analyseAudio, which records from any thread into the guarded recording.
class ImpulsePanel : public QWidget {
    Q_OBJECT

public:
    enum State { Idle = 0, Measuring = 1, Calculating = 2 };

    // One measured or loaded response with its analysis.
    struct Result {
        int input = -1;              // recorded input; -1 for a response read from a file
        QString name;                // the input's name, or the file's base name
        QColor color;                // drawing colour; invalid = none found
        double sampleRate = 48000.0; // Hz, of `samples`
        std::vector<float> samples;  // a measurement starts 10 ms before the direct sound
        zv::analysis::ImpulseAnalysis analysis; // empty until analysed
        QString label;               // "Sweep 5 s", "Noise 2 s" or the WAV file's name
        // Dropouts the engine counted while it was recorded (0 for a file, which cannot know):
        // audio was lost, so none of its values is to be trusted.
        std::uint64_t dropouts = 0;
        bool audioLost() const { return dropouts > 0; }
    };

    // openWav keeps at most this many channels of a file and refuses longer responses.
    static constexpr int kMaxFileChannels = 8;
    static constexpr double kMaxFileSeconds = 60.0;

    explicit ImpulsePanel(QWidget* parent = nullptr);
    ~ImpulsePanel() override;

    // Called by the main window when measuring starts and (empty, 0, 0) when it stops.
    void setChannels(const QList<ChannelInfo>& channels, double sampleRate, int channelCount);
    // Not owned; detached (null) before the generator or the engine goes away.
    void setGenerator(zv::audio::SignalGenerator* generator);
    // The engine's processor, whose dropouts are counted over each recording; not owned,
    // detached (null) with the generator.
    void setDropoutSource(const zv::audio::StreamProcessor* processor);
    // Every drained chunk of interleaved input frames (channelCount samples each):
    // analyseAudio, then takeAnalysed.
    void feed(const float* interleaved, std::size_t frames);
    // Any thread, while the GUI thread does anything: records the chunk into the
    // running measurement; touches no widget. A finished recording waits for takeAnalysed.
    void analyseAudio(const float* interleaved, std::size_t frames);
    // GUI thread: a recording that is complete is handed to the analysis (from the
    // event loop, as soon as it runs).
    void takeAnalysed();
    // The measurement timer's start; false with the reason.
    bool startForTimer(QString* error);
    // The timer's save: one WAV file per result into `folder`, one CSV line each.
    bool appendResults(const QString& folder, int run, const QString& csvPath, QString* error);
    bool hasResults() const { return !results_.empty(); }
    // A colour chosen for an input recolours its results.
    void updateChannelColors(const QList<ChannelInfo>& channels);

    // Opens a response file as `openWav` does after its dialog; false when refused.
    bool openWavFile(const QString& path);
    // Saves result `index` as `saveWav` does after its dialog.
    bool saveWavFile(int index, const QString& path);

    State state() const { return state_; }
    const std::vector<Result>& results() const { return results_; }
    QString statusText() const;
    // True while any analysis thread (also a stopped one winding down) runs.
    bool workerRunning() const;
    bool isAllMicsSelected() const;

    static std::vector<std::pair<double, double>> parseBands(const QString& text);
    static QString formatFrequency(double hz);
    static QString formatBands(const std::vector<std::pair<double, double>>& bands);
    static QString bandLabel(const zv::analysis::BandDecay& band, bool ownBands);
    // A response's name as part of a file name (also used for the timer's files).
    static QString safeFileName(const QString& name);
    static QString csvQuote(const QString& text);

    // The values table's rows: EDT, T20, T30, C50, C80, D50, dynamic range.
    static constexpr int kValueRows = 7;
    static QString rowLabel(int row);
    // One row's value of a band by the one rule every view (table, summary, report,
    // the timer's file) follows: not measured or not known, or not to be trusted.
    struct Value {
        double value = 0.0;
        bool measured = true; // false: "—" (an empty field in a file)
        bool trusted = true;  // false: in parentheses (an empty field in a file)
        bool plain() const { return measured && trusted; }
    };
    static Value rowValue(const zv::analysis::BandDecay& band, int row, bool audioLost = false);
    // A cell as the table writes it: "—" when not measured, "(…)" when not to be trusted.
    static QString cellText(const zv::analysis::BandDecay& band, int row, bool audioLost = false);
    // A number with the table's mark: in parentheses when not to be trusted.
    static QString markedNumber(double value, int decimals, bool trusted);
    // The mean of the cells of a row written plainly; "—" when none is. `audioLost`, when
    // given, says for each band whether its result lost audio.
    static QString averageText(const std::vector<const zv::analysis::BandDecay*>& bands, int row,
                               const std::vector<bool>& audioLost = {});
    // The band of `analysis` with the edges of `reference` (within 3 %), else its broadband record:
    // the analysis leaves out bands it cannot measure, so positions differ between results.
    static const zv::analysis::BandDecay& matchingBand(const zv::analysis::ImpulseAnalysis& analysis,
                                                       const zv::analysis::BandDecay& reference);
    // The background noise of a band on the scale of its energy curve (dB re the strongest
    // 1 ms block); the analysis gives it re the strongest 10 ms block.
    static double noiseOnEnergyScale(const zv::analysis::BandDecay& band);
    // The bottom of the decay graph (dB) for a background noise (dB).
    static double decayFloorDb(double noiseDb);
    // The length of each waterfall slice (s) for a whole response's values, and their span.
    static double sliceSeconds(const zv::analysis::BandDecay& broadband, double* spanSeconds = nullptr);

    // The screen's part of the measurement report; the choosers are driven and put back.
    ReportSection reportSection();

public slots:
    void openWav();
    void saveWav();

signals:
    void generatorStopRequested();
    void measurementEnded(bool ok);

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Job;
    struct Capture;

    void buildUi();
    void readSettings();
    void connectSignals();
    void retranslateUi();
    static QString settingsKey(const char* name);
    int bandFraction() const;
    double decaySeconds() const;
    double stimulusSeconds() const;
    bool noiseChosen() const;
    bool hasMic() const;

    void startMeasurement();
    void stopMeasurement();
    void stopCalculation();
    void dropAnalysis(); // the running analysis is stopped and its hand-back ignored
    void finishCapture();
    void analyse(std::vector<Result> list, std::shared_ptr<Capture> capture = {});
    void takeResults(unsigned generation, std::vector<Result> list);
    void analysisFailed(unsigned generation, const QString& reason);
    void setCalcMessage(unsigned generation, const QString& message);
    void onBandChoiceChanged(int index);
    void onBandChoiceActivated(int index);
    bool editOwnBands();
    void reanalyse();

    void updateResultChooser();
    void updateStatus();
    void updateSummary();
    void updateValues();
    void updateBandTable();
    void updateMicTable();
    void updateAssessment();
    void updateGraphs();
    void updateAllMicsGraph();
    void setStatus(const QString& text);
    // The assessment of a result, its lost audio first.
    static QList<Finding> findingsOf(const Result& r);
    // The chosen band of a result (its broadband record when there is none).
    const zv::analysis::BandDecay& chosenBand(const Result& r) const;
    // A result's samples (through the band filter of `band` unless it is the broadband
    // record) scaled to a peak of 1, kept until the results change.
    const std::vector<float>& waveformSamples(std::size_t index, const zv::analysis::BandDecay& band);

    // Run (see startMeasurement).
    State state_ = Idle;
    QList<ChannelInfo> channels_;
    double sampleRate_ = 48000.0;
    int channelCount_ = 0;
    zv::audio::SignalGenerator* generator_ = nullptr;
    std::vector<float> stimulus_;          // read by the generator by pointer while it plays
    std::vector<int> captureInputs_;
    int referencePos_ = -1;
    // What the input analysis records, with the dropout source; only through its lock.
    zv::analysis::Guarded<ImpulseRecording> recording_;
    bool finishDue_ = false; // finishCapture is queued
    QTimer* progressTimer_ = nullptr;
    bool awaitingResults_ = false;

    // Analysis.
    std::vector<Result> results_;
    std::shared_ptr<Job> job_;                 // the running analysis; null when none
    std::vector<QPointer<QThread>> workers_;   // every thread not yet finished
    unsigned generation_ = 0;                  // hand-backs of other analyses are dropped
    QString calcMessage_;                      // a warning that stays after the analysis

    // The band filter is too slow for the GUI thread at every redraw of a long
    // response: one filtered band per result, dropped when the results change.
    struct Filtered {
        bool broadband = false;
        double lower = 0.0;
        double upper = 0.0;
        std::vector<float> samples; // empty: not made yet
    };
    std::vector<Filtered> filtered_;

    // Settings and widgets.
    std::vector<std::pair<double, double>> customBands_;
    int bandChoiceIndex_ = 0;
    QComboBox* signalCombo_ = nullptr;
    QComboBox* lengthCombo_ = nullptr;
    QComboBox* decayCombo_ = nullptr;
    QComboBox* bandsCombo_ = nullptr;
    QPushButton* measureButton_ = nullptr;
    QPushButton* openWavButton_ = nullptr;
    QPushButton* saveWavButton_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QComboBox* resultCombo_ = nullptr;
    QComboBox* viewCombo_ = nullptr;
    QComboBox* bandCombo_ = nullptr;
    QLabel* summaryLabel_ = nullptr;
    QStackedWidget* graphStack_ = nullptr;
    TimeGraph* timeGraph_ = nullptr;
    WaterfallView* waterfall_ = nullptr;
    QTableWidget* valuesTable_ = nullptr;
    QLabel* tableTitle_ = nullptr;
    QLabel* assessmentTitle_ = nullptr;
    QLabel* assessmentLabel_ = nullptr;
    QList<QLabel*> fieldLabels_; // Signal, Length, Decay time, Bands, Result, Show, Band
};

} // namespace zv::app
