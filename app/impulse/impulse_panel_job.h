#pragma once

// What the panel shares with one analysis thread (private to the panel's files).

#include "app/impulse/impulse_panel.h"

#include <QString>

#include <atomic>
#include <cstddef>
#include <vector>

namespace zv::app {

// Set by the GUI, read by the worker between bands; the worker counts the responses done.
struct ImpulsePanel::Job {
    std::atomic<bool> stop{false};
    std::atomic<int> done{0};
    int total = 0;
};

// The recordings of a measurement, deconvolved and trimmed in the worker so
// the GUI's audio pump never waits for them.
struct ImpulsePanel::Capture {
    std::vector<float> denominator;              // the reference recording, or the stimulus
    std::vector<std::vector<float>> recordings;  // one per result, in order
    double lowHz = 20.0;
    double highHz = 20000.0;
    std::size_t length = 0;      // samples of each response before trimming
    std::size_t preSamples = 0;  // kept before the direct sound (10 ms)
    bool referenceRecorded = false; // the denominator is the reference input's recording
    // The warnings, translated in the GUI thread; the worker picks one.
    QString overloadText;
    QString noReferenceText;
};

} // namespace zv::app
