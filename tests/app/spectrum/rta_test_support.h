#pragma once
// Channels and interleaved blocks for the analyser screen tests.

#include "app/shell/channel_info.h"
#include "app/spectrum/rta_panel.h"

#include <QComboBox>
#include <QSettings>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace zv::test {

inline app::ChannelInfo mic(int input, const QString& name, double splOffset = std::nan(""),
                            std::shared_ptr<const dsp::MicCorrection> correction = nullptr)
{
    app::ChannelInfo c;
    c.input = input;
    c.name = name;
    c.role = app::RoleMeasurementMic;
    c.splOffset = splOffset;
    c.correction = std::move(correction);
    return c;
}

inline app::ChannelInfo reference(int input, const QString& name)
{
    app::ChannelInfo c;
    c.input = input;
    c.name = name;
    c.role = app::RoleReference;
    return c;
}

// Interleaves equally long channels.
inline std::vector<float> interleave(const std::vector<std::vector<float>>& channels)
{
    const std::size_t n = channels.front().size(), c = channels.size();
    std::vector<float> out(n * c);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = 0; k < c; ++k)
            out[i * c + k] = channels[k][i];
    return out;
}

// Feeds in chunks of at most 4096 frames, as the main window's tick does.
inline void feedAll(app::RtaPanel& panel, const std::vector<float>& frames, int channelCount)
{
    const std::size_t total = frames.size() / static_cast<std::size_t>(channelCount);
    for (std::size_t at = 0; at < total; at += 4096) {
        const std::size_t n = std::min<std::size_t>(4096, total - at);
        panel.feed(frames.data() + at * static_cast<std::size_t>(channelCount), n);
    }
}

inline void selectData(QComboBox* combo, int value)
{
    combo->setCurrentIndex(combo->findData(value));
}

// The level of a band trace in the band whose centre is nearest to hz.
inline float bandLevel(const app::SpectrumView::Trace& t, double hz)
{
    std::size_t best = 0;
    for (std::size_t i = 0; i < t.hz.size(); ++i)
        if (std::abs(std::log(t.hz[i] / hz)) < std::abs(std::log(t.hz[best] / hz)))
            best = i;
    return t.db.empty() ? std::numeric_limits<float>::quiet_NaN() : t.db[best];
}

} // namespace zv::test
