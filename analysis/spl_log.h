#pragma once

// The sound level log in memory: 100 ms level blocks summed into fixed
// intervals, rows merged into coarser intervals, and a channel's summary over
// the whole log with the exceedance levels of its A-weighted Fast level.
// Levels are dBFS of a full-scale sine, indexed by Weighting (Z, A, C); the SPL
// calibration offset is never applied here.

#include "analysis/audio_loss.h"
#include "analysis/level_meter.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace zv::analysis {

struct SplLogChannel {
    std::string name;
    std::string mic;
    std::string calibration;
    double offsetDb = std::numeric_limits<double>::quiet_NaN(); // NaN: not calibrated
};

using WeightedLevels = std::array<double, 3>;

struct SplLogValues {
    static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    WeightedLevels leq{kNone, kNone, kNone};
    WeightedLevels max{kNone, kNone, kNone}; // highest Fast level
    WeightedLevels min{kNone, kNone, kNone}; // lowest Fast level
    WeightedLevels peak{kNone, kNone, kNone};
    bool overload = false;
};

struct SplLogRow {
    std::int64_t start = 0; // ms since the epoch
    double seconds = 0.0;   // length actually logged
    std::vector<SplLogValues> values; // one per channel
    AudioLoss lost;         // input audio lost while this interval was logged
};

struct SplLogSummary {
    static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    WeightedLevels leq{kNone, kNone, kNone};
    WeightedLevels max{kNone, kNone, kNone};
    WeightedLevels min{kNone, kNone, kNone};
    WeightedLevels peak{kNone, kNone, kNone};
    double l10 = kNone; // A-weighted Fast level exceeded 10 % of the time
    double l50 = kNone;
    double l90 = kNone;
    double seconds = 0.0;
    bool overload = false;
};

// Level exceeded during `percent` of the time, linear between neighbours;
// non-finite values are ignored, NaN when none are left.
double exceedanceLevel(std::vector<float> levels, double percent);

class SplLog {
public:
    struct IntervalAccumulator {
        std::array<double, 3> energy{}; // sum of block mean square x block samples
        std::array<double, 3> peak{};
        std::array<double, 3> fastMax{};
        std::array<double, 3> fastMin{};
        double samples = 0.0;
        bool overload = false;
    };

    void start(const std::vector<SplLogChannel>& channels, int intervalSeconds, std::int64_t startMs);
    // One block per channel, all ending at blockEndMs; ignored while the meter warms up.
    void addBlock(const std::vector<const LevelBlock*>& blocks, std::int64_t blockEndMs);
    // Input audio lost now: it goes with the open interval (with the last row
    // when a log that has rows ends before another block came).
    void addLoss(const AudioLoss& loss);
    // Closes the open interval early (nothing when it is empty).
    void flush();
    // Rows merged into groups of seconds / intervalSeconds rows; a copy when that is 1 or less.
    std::vector<SplLogRow> aggregated(int seconds) const;
    void load(const std::vector<SplLogChannel>& channels, int intervalSeconds, std::int64_t startMs,
              std::vector<SplLogRow>&& rows, std::vector<std::vector<float>>&& fastAHistory);
    double duration() const;
    SplLogSummary summary(int channel) const;
    // All the audio lost while the log ran, the open interval included.
    AudioLoss totalLoss() const;

    std::vector<SplLogChannel> channels;
    int intervalSeconds = 1;
    std::int64_t startMs = 0;
    std::int64_t intervalStartMs = 0;
    int blocksInInterval = 0;
    std::vector<IntervalAccumulator> accumulators;
    AudioLoss intervalLoss; // lost during the open interval
    std::vector<SplLogRow> rows;                   // closed intervals, oldest first
    std::vector<std::vector<float>> fastAHistory; // per channel, A Fast dBFS at each block's end

private:
    void closeInterval();
};

} // namespace zv::analysis
