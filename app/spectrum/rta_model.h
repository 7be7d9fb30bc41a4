#pragma once

// The analyser screen's analysis state, without widgets: the spectra of every
// analysed input and the spectrogram rows made since the screen last took
// them. It lives in a zv::analysis::Guarded so the analysis may run on a
// thread of its own while the screen paints.

#include "analysis/spectrum.h"

#include <cstddef>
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

    // What the analysis left for the screen.
    std::deque<Row> pendingRows;
    bool analysed = false; // frames were analysed since the screen last took them
    // Buffers of rows the screen has drawn, used again for new rows.
    std::vector<std::vector<float>> spareRows;

    // One chunk of interleaved audio: the averages and, when wanted, rows of
    // the spectrogram's slot.
    void analyse(const float* interleaved, std::size_t frames);
    // Forgets the rows not yet drawn (the spectrogram was cleared).
    void dropRows();
};

} // namespace zv::app
