#pragma once

// The analyser screen's analysis state, without widgets: the spectra of every
// analysed input, the spectrogram rows made since the screen last took them,
// and the ready-to-draw curves of the level and reference graphs. It lives in
// a zv::analysis::Guarded so the analysis may run on a thread of its own while
// the screen paints.

#include "analysis/bands.h"
#include "analysis/spectrum.h"
#include "app/graphs/spectrum_view.h"

#include <QColor>
#include <QList>
#include <QString>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace zv::app {

struct RtaModel {
    // One spectrogram row: dB per FFT bin, corrections applied, and the bin
    // width in Hz it was made with.
    struct Row {
        std::vector<float> db;
        double binHz = 0.0;
    };

    // What the curves need of one of the screen's inputs.
    struct CurveInput {
        QString name;
        QColor color;
        bool mic = false;
        bool reference = false;
        bool calibrated = false; // a finite SPL offset
        bool shown = false;      // its Show flag
    };

    // The curves of the level and reference graphs as the averages stood at
    // one moment.
    struct Curves {
        QList<SpectrumView::Trace> level;
        QList<SpectrumView::Trace> reference;
        bool empty = true; // no input or no analyser: the graphs show nothing
        std::uint64_t generation = 0; // the model's generation they show
    };

    analysis::MultiSpectrum spectrum;

    // Mirrors of the screen's state, set by the screen when it changes.
    bool active = false;          // channels are set
    bool rowsWanted = false;      // the spectrogram is shown, on the screen or lent out
    int spectrogramSlot = -1;     // the slot the spectrogram follows
    std::vector<float> rowOffset; // dB added per bin to its rows (weighting, SPL, mic correction)
    // Rows beyond the spectrogram's height would scroll out unseen: the oldest
    // waiting ones are dropped past this, at least kMinRowCap.
    std::size_t rowCap = kMinRowCap;
    static constexpr std::size_t kMinRowCap = 64;

    // Mirrors of what the curves show, set by the screen when it changes.
    std::vector<CurveInput> curveInputs; // per slot, in the screen's input order
    bool splMode = false;                // levels in dB SPL: inputs without calibration left out
    bool referenceGraph = false;         // the reference has a graph of its own
    bool showAverage = true;
    QString averageName;                 // the mic average's name, translated
    int resolution = 0;                  // bands per octave; 0: per FFT bin
    std::vector<float> binHz;
    analysis::BandSet bandSet;
    std::vector<std::vector<double>> correctionGain; // per slot: power factor per bin
    std::vector<double> weightingGain;               // for slots without their own

    // Counts every change of what the curves would show (new frames, a
    // restart, new settings); the screen bumps it when it changes a mirror.
    std::uint64_t generation = 1;
    // The curves the analysis made for the screen, while curvesFresh; the
    // screen asks for the next set at each paint (curvesWanted), so they are
    // made at most once per paint, and only for a screen that paints.
    Curves curves;
    bool curvesFresh = false;
    bool curvesWanted = true;
    // Fresh curves the screen has not taken for this long (its thread was
    // held up) are made again, so it never shows old ones when it goes on.
    static constexpr std::chrono::milliseconds kRemakeUntaken{100};
    std::chrono::steady_clock::time_point madeAt;
    std::uint64_t madeGeneration = 0; // of the newest curves made, here or by the screen
    std::size_t chunksSinceTake = 0;  // analyse calls since the screen last took

    std::uint64_t curvesMade = 0; // sets made by analyse

    // What the analysis left for the screen: rows not yet handed to the
    // mailbox (it held older ones), newest last.
    std::deque<Row> pendingRows;
    bool rowsDropped = false; // dropRows ran: the mailbox's rows go too
    bool analysed = false; // frames were analysed since the screen last took them
    // Buffers of rows the screen has drawn, used again for new rows.
    std::vector<std::vector<float>> spareRows;

    // One chunk of interleaved audio: the averages, when wanted rows of the
    // spectrogram's slot, and the curves when the screen asked for them and
    // something changed since the last ones.
    void analyse(const float* interleaved, std::size_t frames);
    // Forgets the rows not yet drawn (the spectrogram was cleared).
    void dropRows();
    // The curves of the present averages into `out`; notes them as made.
    void makeCurves(Curves& out);
    // The power factors of a slot's corrections.
    const std::vector<double>& gainOf(int slot) const;

private:
    void appendTrace(QList<SpectrumView::Trace>& list, const QString& name, const QColor& color,
                     const std::vector<double>& power, bool emphasised) const;

    // Scratch of one set of curves, sized once per configuration.
    std::vector<double> power_;
    std::vector<double> micSum_;
};

// Between the analysis and the screen, under a lock of its own that is only
// held to hand things over: the tick's take never waits for a chunk being
// analysed. Locked after the model, never before it.
struct RtaMailbox {
    // From the screen.
    bool curvesWanted = false;  // it painted: the next curves may be made
    bool curvesTaken = false;   // it took the last curves handed over
    std::size_t rowCap = RtaModel::kMinRowCap;
    std::vector<std::vector<float>> spareRows; // buffers of drawn rows

    // From the analysis, after each chunk.
    std::deque<RtaModel::Row> rows; // older than any still in the model
    RtaModel::Curves curves;        // while curvesReady: the newest made
    bool curvesReady = false;
    bool analysed = false;          // frames were analysed since the last take
    std::size_t chunks = 0;         // analysed since the last take
    std::uint64_t generation = 1;   // the model's, after the last chunk or change
};

} // namespace zv::app
