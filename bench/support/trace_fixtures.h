#pragma once
// What the benchmarks of stored traces share: a trace of random values and
// the kernel's figures of this process's memory.

#include "app/spectrum/stored_trace.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <cmath>
#include <complex>
#include <cstddef>
#include <fstream>
#include <random>
#include <string>

namespace zv::bench {

// Qt allocates with malloc, so the kernel's peak resident size is the honest
// figure: reset before the measured part, read after it.
inline long statusKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string wanted = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(wanted, 0) == 0)
            return std::stol(line.substr(wanted.size()));
    return 0;
}

inline void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

inline zv::app::StoredTrace makeTrace(std::size_t bins, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> level(-60.0, 20.0);
    std::uniform_real_distribution<double> angle(-3.1, 3.1);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    zv::app::StoredTrace t;
    t.name = QStringLiteral("IN %1").arg(seed);
    t.color = QColor(0xa7, 0x8b, 0xfa);
    t.measured = QDateTime::currentDateTimeUtc().addSecs(seed);
    t.sampleRateHz = 48000.0;
    t.fftSize = static_cast<int>((bins - 1) * 2);
    t.binSpacingHz = 48000.0 / t.fftSize;
    for (std::size_t i = 0; i < bins; ++i) {
        t.h.push_back(std::polar(std::pow(10.0, level(rng) / 20.0), angle(rng)));
        t.coherence.push_back(unit(rng));
    }
    return t;
}

} // namespace zv::bench
