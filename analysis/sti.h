#pragma once

#include <cstddef>
#include <vector>

namespace zv::analysis {

// Speech transmission index by the indirect method: the modulation transfer of
// each octave band (125 Hz .. 8 kHz, seven signals) is the normalised Fourier
// transform of its squared response within [start, end). With `stipa` the two
// STIPA modulation frequencies per band are used, else all fourteen.
// Returns 0..1, or -1 when it cannot be computed (then `mti` is left as it was);
// otherwise `mti`, when given, receives the seven band indices.
double speechTransmissionIndex(const std::vector<std::vector<float>>& bands, double sampleRate,
                               const std::vector<std::size_t>& starts, const std::vector<std::size_t>& ends,
                               bool stipa, std::vector<double>* mti);

} // namespace zv::analysis
