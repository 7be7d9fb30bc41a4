#pragma once
// The sound level screen's layout and graphs reached from the tests, and
// signals fed straight into it.

#include "app/soundlevel/spl_panel.h"
#include "audio/signal_generator.h"
#include "spl_panel_support.h"

#include <QApplication>
#include <QComboBox>

#include <random>
#include <vector>

namespace zv::app {

class SplScreenTest {
public:
    static int columnCount(SplPanel& p) { return p.columnCount(); }
    static void layoutTiles(SplPanel& p) { p.layoutTiles(); }
    static void redrawGraphs(SplPanel& p) { p.redrawGraphs(); }
    static void refresh(SplPanel& p) { p.refresh(); }
};

} // namespace zv::app

namespace zv::test {

// Chooses the entry with this data, as the user would (the change is saved).
inline void choose(QComboBox* combo, int data)
{
    combo->setCurrentIndex(combo->findData(data));
}

// Blocks of mono samples from a source function, fed to every channel in 100 ms pieces.
template <typename Source>
void feedSeconds(app::SplPanel& p, int channels, double rate, double seconds, Source next)
{
    const std::size_t piece = std::size_t(rate / 10.0);
    std::vector<float> buffer(piece * std::size_t(channels));
    const std::size_t pieces = std::size_t(seconds * 10.0 + 0.5);
    for (std::size_t k = 0; k < pieces; ++k) {
        for (std::size_t f = 0; f < piece; ++f) {
            const float v = next();
            for (int c = 0; c < channels; ++c)
                buffer[f * std::size_t(channels) + std::size_t(c)] = v;
        }
        p.feed(buffer.data(), piece);
    }
}

} // namespace zv::test
