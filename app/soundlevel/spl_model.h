#pragma once

// What the sound level screen's analysis reads and writes, without widgets:
// the level meter, the bands' spectra and the running log, with mirrors of
// the screen's state the analysis needs. The screen holds it in a Guarded, so
// the analysis may run on a thread of its own; effects on the widgets (new
// blocks to show, an autosave due) wait here until the GUI takes them.

#include "analysis/level_meter.h"
#include "analysis/spectrum.h"
#include "analysis/spl_log.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace zv::app {

// What the tiles show, read from the level meter in one go: the running
// time, the inputs' overloads and each tile's reading.
struct SplReadings {
    struct Tile {
        double value = 0, max = 0; // NaN when the tile's input is not metered
        bool overload = false;     // within the last 30 s
    };
    std::size_t blocksSinceReset = 0, blockCount = 0;
    std::vector<char> overloadSinceReset; // per metered input, in the screen's order
    std::vector<Tile> tiles;              // per tile, in tile order
};

struct SplModel {
    // Milliseconds since the epoch (UTC).
    using Clock = std::function<std::int64_t()>;

    zv::analysis::LevelMeter levelMeter;
    zv::analysis::MultiSpectrum bandSpectrum;
    zv::analysis::SplLog log;

    // Mirrors of the screen, set by the GUI side.
    int meteredInputs = 0;         // the screen's metered inputs; 0: nothing is analysed
    bool logging = false;
    Clock clock;                   // empty: the system clock
    struct TileQuery {
        int slot = -1;             // -1: the tile's input is not metered
        zv::analysis::MeterQuery query;
    };
    std::vector<TileQuery> tileQueries; // what each tile reads, in tile order
    std::vector<int> inputSlots;        // the metered inputs' slots, in the screen's order
    std::uint64_t tilesGeneration = 0;  // counts changes of the two above and resets of the meters

    zv::analysis::AudioLoss lossSeen; // the window's count at the last setAudioLoss
    std::int64_t lastSaveMs = 0;   // ms since the epoch: the last autosave handed over (or due)
    std::vector<const zv::analysis::LevelBlock*> logBlocks; // one per slot, reused by analyse

    // Pending for the GUI side, cleared when it takes them.
    bool newBlocks = false;        // blocks metered: tiles and graphs are due
    bool logGrew = false;          // blocks went into the log: its running time moved
    bool autosaveDue = false;      // a minute since the last save: the writer gets the log

    std::int64_t nowMs() const;
    // Meters, bands and the log of one chunk.
    void analyse(const float* interleaved, std::size_t frames);
    // The loss counted so far; what is new goes into the running log.
    void addAudioLoss(const zv::analysis::AudioLoss& total);
    // Forgets what waits for the GUI (a log started or stopped).
    void clearLogPending();
    // The readings of the tiles as the level meter holds them now.
    void readTiles(SplReadings& out) const;
};

// What the analysis leaves for the screen after each chunk, under a lock of
// its own that is held only to hand it over: the tick's take never waits for
// a chunk being analysed. Locked after the model, never before it.
struct SplMailbox {
    bool newBlocks = false;
    bool logGrew = false;
    double logSeconds = 0; // the running log's length when it last grew
    bool autosaveDue = false;
    // The tiles' readings after the last chunk, read with the mirrors of
    // `tilesGeneration`: older ones are not shown.
    SplReadings readings;
    std::uint64_t readingsGeneration = 0;
    bool hasReadings = false;
};

} // namespace zv::app
