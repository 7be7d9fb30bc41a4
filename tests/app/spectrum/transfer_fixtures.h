/*
 * Makes channel lists and test signals, and plays the signals into a transfer panel. Noise from
 * gaussian can be shaped with filter and delayedBy; pointers to the resulting columns then go to
 * feedAll, which interleaves them block by block and feeds them in order. The columns are borrowed
 * and must stay alive during the call. Each must hold at least `to` samples, because no bounds are
 * checked. Samples stay double until interleave narrows them to float.
 */
#pragma once

// Channel lists, signals and feeding for the transfer-screen tests.

#include "app/shell/channel_info.h"
#include "app/spectrum/transfer_panel.h"

#include <QList>
#include <QString>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace zv::test {

inline app::ChannelInfo channel(int input, app::InputRole role, const QString& name = {})
{
    app::ChannelInfo c;
    c.input = input;
    c.role = role;
    // Inputs count from zero but the default label from one: input 0 becomes "In 1".
    c.name = name.isEmpty() ? QStringLiteral("In %1").arg(input + 1) : name;
    return c;
}

// Input 0 the reference, inputs 1..mics microphones.
inline QList<app::ChannelInfo> referenceAndMics(int mics)
{
    QList<app::ChannelInfo> list{channel(0, app::RoleReference, QStringLiteral("Loop"))};
    for (int i = 1; i <= mics; ++i)
        list.append(channel(i, app::RoleMeasurementMic, QStringLiteral("Mic %1").arg(i)));
    return list;
}

inline std::vector<double> gaussian(std::size_t n, unsigned seed, double sigma)
{
    std::mt19937 rng(seed);
    std::normal_distribution<double> g(0.0, sigma);
    std::vector<double> v(n);
    for (auto& x : v)
        x = g(rng);
    return v;
}

// RBJ peaking equaliser: b0 b1 b2 a0 a1 a2 (a0 = 1).
inline std::vector<double> peakingBiquad(double fs, double f0, double gainDb, double q)
{
    // Divided by 40, not 20, because the gain at f0 is a squared: 6 dB gives a = 1.413 and a gain
    // of 1.995.
    const double a = std::pow(10.0, gainDb / 40.0);
    const double w = 2 * std::numbers::pi * f0 / fs;
    const double alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha / a;
    return {(1 + alpha * a) / a0, -2 * std::cos(w) / a0, (1 - alpha * a) / a0, 1.0, -2 * std::cos(w) / a0,
            (1 - alpha / a) / a0};
}

// Runs the biquad from silence on each call. c[3] is not read, so the coefficients must already be
// divided by a0, as peakingBiquad returns them.
inline std::vector<double> filter(const std::vector<double>& c, const std::vector<double>& x)
{
    std::vector<double> y(x.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double v = c[0] * x[i] + c[1] * x1 + c[2] * x2 - c[4] * y1 - c[5] * y2;
        x2 = x1;
        x1 = x[i];
        y2 = y1;
        y1 = v;
        y[i] = v;
    }
    return y;
}

// Keeps the length: the first d samples are zero and the last d of x are dropped. A delay of
// x.size() or more gives all zeros.
inline std::vector<double> delayedBy(const std::vector<double>& x, std::size_t d)
{
    std::vector<double> y(x.size(), 0.0);
    for (std::size_t i = d; i < x.size(); ++i)
        y[i] = x[i - d];
    return y;
}

// Interleaves the columns (each one channel) from `from` on into `out`.
inline void interleave(const std::vector<const std::vector<double>*>& columns, std::size_t from, std::size_t frames,
                       std::vector<float>& out)
{
    const std::size_t c = columns.size();
    // Sample k of frame i lands at i * c + k; with two channels, frame 3 of channel 1 is at index
    // 7.
    out.resize(frames * c);
    for (std::size_t i = 0; i < frames; ++i)
        for (std::size_t k = 0; k < c; ++k)
            out[i * c + k] = static_cast<float>((*columns[k])[from + i]);
}

// Feeds the columns in chunks of at most 4096 frames, as the main window's
// tick does; `after` runs after each chunk with the end position.
template <typename After>
void feedAll(app::TransferPanel& panel, const std::vector<const std::vector<double>*>& columns, std::size_t from,
             std::size_t to, After after)
{
    std::vector<float> block;
    // From 0 to 10000 the blocks are 4096, 4096 and 1808 frames. If `from` is not below `to`,
    // nothing is fed and `after` is not called.
    for (std::size_t pos = from; pos < to;) {
        const std::size_t n = std::min<std::size_t>(4096, to - pos);
        interleave(columns, pos, n, block);
        panel.feed(block.data(), n);
        pos += n;
        after(pos);
    }
}

inline void feedAll(app::TransferPanel& panel, const std::vector<const std::vector<double>*>& columns, std::size_t from,
                    std::size_t to)
{
    feedAll(panel, columns, from, to, [](std::size_t) {});
}

} // namespace zv::test
