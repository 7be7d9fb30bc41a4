#pragma once

// What the transfer screen's analysis reads and writes: the microphones with
// their analysers and delay finders, the reference's level, the delay search
// and its queue, and what waits for the widgets. It owns no widget, so the
// analysis can run on a thread of its own while the screen paints.

#include "analysis/audio_loss.h"
#include "analysis/delay_finder.h"
#include "analysis/delay_search.h"
#include "analysis/bands.h"
#include "analysis/transfer.h"
#include "app/graphs/spectrum_view.h"
#include "app/graphs/time_graph.h"
#include "app/shell/channel_info.h"

#include <QColor>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace zv::analysis {
class WorkerPool;
}

namespace zv::app {

// One measurement microphone against the reference.
struct TransferMic {
    int input = 0;
    QString name;
    QColor color;
    bool visible = true;
    std::unique_ptr<zv::analysis::TransferEngine> engine; // none until the first rebuild
    zv::analysis::DelayFinder delayFinder;                 // capacity 0 until the first rebuild
    bool delayKnown = false;        // a delay was applied to the engine at least once
    std::int64_t delayCandidate = 0; // samples, a differing estimate waiting for confirmation
    int delayAgreements = 0;        // consecutive estimates agreeing with the candidate; 0 = none pending
    bool delayNotFound = false;     // the last forced search found no clear arrival
    // How much stronger than the direct sound a later arrival is, in dB, by the
    // estimate that set or confirmed the delay in force; 0 = none stronger.
    double reflectionDb = 0;
    double meanSquare = 0;          // smoothed over about 1 s
    std::shared_ptr<const zv::dsp::MicCorrection> correction; // null or empty = none
    QString micName;
    QString calibration;
    // The window's loss count when this average began: a capture carries what came after.
    zv::analysis::AudioLoss lossBase;

    // Divides the transfer function by the microphone's response; coherence unchanged.
    void applyCorrection(zv::analysis::CrossSpectra& spectra) const;
    bool averaged() const { return engine && engine->averager.frames > 0; }
    // What the curves, a capture and the web state take: shown, with a frame.
    bool resultShown() const { return visible && averaged(); }
};

// The same correction without a microphone at hand.
void applyMicCorrection(const zv::dsp::MicCorrection* correction, zv::analysis::CrossSpectra& spectra);

// What the delay display and the read-out show of one microphone.
struct MicDelayState {
    QString name;
    QColor color;
    double meanSquare = 0;
    bool hasEngine = false;
    bool known = false;
    bool notFound = false;
    std::size_t samples = 0; // the delay in force
    double reflectionDb = 0;
};

// The live microphones' curves ready to draw, made where the audio is analysed.
struct TransferDisplay {
    std::uint64_t generation = 0; // of the display settings they were made with
    std::vector<zv::analysis::TransferCurve> curves; // per microphone; empty when hidden or without frames
    QList<SpectrumView::Trace> magnitude, phase, coherence; // the drawn microphones, in order
    bool hasMedian = false;      // medianCoherence holds: some coherence from 100 Hz to 10 kHz
    double medianCoherence = 1.0;
    bool impulseMade = false;    // made with the impulse graph in view, at impulseSpanMs
    QList<TimeGraph::Curve> impulse; // scaled to the strongest peak of all of them
    // Levels and delays as they were when the curves were made.
    std::vector<MicDelayState> mics;
    double referenceMeanSquare = 0;
    bool delayChanged = false; // a search was collected since the last curves
};

// Between the analysis and the screen, under a lock of its own that is only
// held to swap: the tick never waits for a chunk being analysed.
struct TransferMailbox {
    // From the screen.
    bool wanted = false; // shown, and the last curves were taken
    bool impulseShown = false;
    double impulseSpanMs = 50;
    std::uint64_t generation = 0; // of the display settings; curves of an older one are dropped
    // From the analysis, after each chunk.
    bool ready = false; // `display` waits to be taken
    TransferDisplay display;
    bool delayChanged = false;  // not yet carried by curves
    // The delays as the last chunk left them, while delayChanged waits for a
    // screen that makes no curves: its delay display is made without the
    // model. Not valid: the change came back from curves not taken.
    std::vector<MicDelayState> delayMics;
    bool delayMicsValid = false;
    bool framesArrived = false;
    bool hasFrames = false;
    std::size_t samplesSeen = 0;
    std::size_t delayEstimates = 0;
    double referenceMeanSquare = 0;
};

MicDelayState delayStateOf(const TransferMic& mic);

// A microphone's name, colour and correction, as its curve takes them.
struct CurveSource {
    QString name;
    QColor color;
    std::shared_ptr<const zv::dsp::MicCorrection> correction;
};

// A live curve's three traces: magnitude and phase weighted by the coherence,
// the coherence in percent.
void appendTransferTraces(QList<SpectrumView::Trace>& magnitude, QList<SpectrumView::Trace>& phase,
                          QList<SpectrumView::Trace>& coherence, const QString& name, const QColor& color,
                          const zv::analysis::TransferCurve& curve, bool secondary);
// The curves of the spectra taken (made[i]): corrected in place, smoothed into
// `curves` (over the pool), then their traces in microphone order, and the
// median coherence of them from 100 Hz to 10 kHz.
void finishTransferCurves(const std::vector<CurveSource>& sources, std::vector<zv::analysis::CrossSpectra>& spectra,
                          const std::vector<char>& made, const zv::analysis::BandSmoother& smoother,
                          zv::analysis::WorkerPool* pool, std::vector<zv::analysis::TransferCurve>& curves,
                          QList<SpectrumView::Trace>& magnitude, QList<SpectrumView::Trace>& phase,
                          QList<SpectrumView::Trace>& coherence, bool& hasMedian, double& medianCoherence);
// The impulse responses of the first `count` spectra (uncorrected) over spanMs,
// scaled together to the strongest peak.
QList<TimeGraph::Curve> makeImpulseCurves(std::vector<zv::analysis::CrossSpectra>& spectra, std::size_t count,
                                          const std::vector<CurveSource>& sources, double spanMs,
                                          std::vector<std::complex<float>>& bins, std::vector<float>& samples);
// Where an impulse graph of spanMs begins, in seconds before the arrival.
double impulsePreSeconds(double spanMs);

struct TransferModel {
    struct DelayJob {
        int mic = 0;
        bool forced = false; // "Find delay": applied without confirmation
    };

    // Set by the screen from the channel list and its settings.
    int referenceInput = -1;
    int channelCount = 0;
    double sampleRate = 48000;
    bool autoDelay = true; // the "Auto" toggle, as the screen last set it
    zv::analysis::WorkerPool* workerPool = nullptr; // not owned; null: one microphone after the other

    std::vector<TransferMic> mics;
    double referenceMeanSquare = 0;
    std::size_t samplesSeen = 0;
    std::size_t samplesSinceDelayCheck = 0;
    bool hasFrames = false;
    // Delay estimates run since construction: at most one per fed block.
    std::size_t delayEstimates = 0;
    std::uint64_t framesFed = 0; // feeds in which an engine computed frames
    zv::analysis::AudioLoss audioLoss; // the window's running count
    bool searchSpansLoss = false;      // the search in flight began before a loss

    // What waits for the widgets until the screen takes it.
    bool delayChanged = false; // a search was collected: the delay display is due
    bool framesArrived = false; // an engine computed frames: the curves are due

    // The display settings the curves need, as the screen last set them.
    zv::analysis::BandSmoother smoother;
    std::size_t binCount = 0;
    bool impulseShown = false;
    double impulseSpanMs = 50;
    TransferDisplay display; // the analysis's buffers, swapped with the mailbox's
    std::vector<MicDelayState> delayMics; // the same for the delays of a hidden screen
    std::uint64_t displaysMade = 0;
    // Frames arrived since the last curves were made.
    bool displayOwed() const { return displayOwed_; }
    // The curves of the present state into `display`.
    void makeDisplay();

    // The microphones of a new channel list, without analysers until rebuild().
    void setMics(std::vector<TransferMic> list);
    // New analysers of these settings; delays found stay in force.
    void rebuild(const zv::analysis::TransferSettings& settings);
    // Engines, levels and the delay tracking of one chunk.
    void analyse(const float* interleaved, std::size_t frames);
    void setAudioLoss(const zv::analysis::AudioLoss& total);
    void findDelayNow();
    void restartAverage();
    void collectDelaySearch(); // applies the running search's estimate
    void dropDelaySearch();
    // The delay rule for one estimate: the first one is applied, a change needs
    // two agreeing estimates in a row; a forced one ("Find delay") is applied at once.
    void applyEstimate(TransferMic& mic, const zv::analysis::DelayEstimate& estimate, bool forced);
    zv::analysis::AudioLoss lossSince(const TransferMic& mic) const { return audioLoss.since(mic.lossBase); }

private:
    void queueDueDelayChecks();
    void startOneDelayCheck();

    std::vector<float> referenceBuffer;
    std::vector<zv::analysis::TrackedFeed> trackedFeeds; // one per mic, kept for their buffers
    DelayJob searchJob;                     // the microphone the running search is for
    zv::analysis::DelaySearch delaySearch; // one estimate between two feeds
    std::vector<DelayJob> delayQueue;
    bool displayOwed_ = false; // frames arrived since the last curves were made
    std::vector<CurveSource> displaySources_;
    std::vector<zv::analysis::CrossSpectra> displaySpectra_;
    std::vector<char> displayMade_;
    std::vector<zv::analysis::CrossSpectra> impulseSpectra_;
    std::vector<CurveSource> impulseSources_;
    std::vector<std::complex<float>> impulseBins_;
    std::vector<float> impulseSamples_;
};

} // namespace zv::app
