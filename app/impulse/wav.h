#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

// Impulse responses exchanged with other programs as RIFF/WAVE files.
namespace zv::app::wav {

// The rates a response may have; anything else is refused by both functions.
inline constexpr double kMinSampleRate = 1000.0;
inline constexpr double kMaxSampleRate = 768000.0;
// Files larger than this are refused unread.
inline constexpr qint64 kMaxFileBytes = qint64(2) * 1024 * 1024 * 1024;
// The most samples one mono float file can hold with 32-bit size fields.
inline constexpr std::size_t kMaxWriteSamples = (std::size_t(0xFFFFFFFFu) - 56) / 4;

// What a caller keeps of a file, so a hostile one cannot make it convert
// (and hold) more than it will use.
struct ReadLimits {
    int maxChannels = 65535;  // channels converted; the rest are skipped
    double maxSeconds = 0.0;  // longer files are refused; 0 = no limit
};

// True with one vector per channel kept (all of the same length) and the
// rate in Hz; false with the reason, leaving the outputs untouched. Only
// regular files are read. A file whose audio data ends before its size says
// gives the frames present and, in `warning`, how much is missing (emptied
// for a whole file).
bool read(const QString& path, std::vector<std::vector<float>>* channels, double* sampleRate, QString* error,
          const ReadLimits& limits = {}, QString* warning = nullptr);

// One mono 32-bit float file, complete or not at all (an existing file stays).
bool write(const QString& path, const std::vector<float>& samples, double sampleRate, QString* error);

} // namespace zv::app::wav
