// The analyser's curves in FFT form read each bin as the analyser's own
// binDb reads it: loud, quiet, silent and unmirrored (DC, Nyquist) bins.
#include "app/spectrum/rta_panel.h"
#include "rta_test_support.h"
#include "support/signals.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <cmath>

using zv::app::RtaPanel;
using namespace zv::test;

// Feeds five 9000-sample signals to a one-channel panel with the FFT at 4096, then sets each shown
// level against binDb of the model's own power divided by powerScale for that bin. The curve and
// the model are read after the same feed, so both describe the same average. A new panel per
// signal keeps one signal out of the next one's average.
TEST(RtaLevels, FftCurvesReadEveryBinAsBinDb)
{
    QSettings().clear();
    struct Case {
        const char* what;
        std::vector<float> samples;
    };
    std::vector<float> sine(9000), dc(9000, 0.25f), nyquist(9000);
    for (size_t i = 0; i < sine.size(); ++i) {
        // 1000 Hz falls at bin 1000 * 4096 / 48000 = 85.33, between two bins, so its energy
        // spreads over the neighbours.
        sine[i] = 0.5f * float(std::sin(2 * M_PI * 1000.0 * double(i) / 48000));
        nyquist[i] = i % 2 ? -0.3f : 0.3f;
    }
    const Case cases[] = {
        {"noise", noise(9000, 4, 0.1f)},
        {"a sine", sine},
        {"silence", std::vector<float>(9000, 0.f)},
        {"a constant (all in DC)", dc},
        {"a tone at Nyquist", nyquist},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RtaPanel panel;
        selectData(panel.fftSizeCombo, 4096);
        selectData(panel.resolutionCombo, 0);
        panel.setChannels({mic(0, "A")}, 48000, 1);
        feedAll(panel, c.samples, 1);
        ASSERT_EQ(panel.shownTraces.size(), 1);
        const std::vector<float>& db = panel.shownTraces.front().db;
        const auto m = panel.model.lock();
        const zv::analysis::SpectrumAnalyzer& a = m->spectrum.analyzers.front();
        std::vector<double> power;
        m->spectrum.spectrum(0, {}, power);
        ASSERT_EQ(db.size(), power.size());
        // 4096 / 2 + 1 bins, with both DC and Nyquist counted.
        ASSERT_EQ(db.size(), size_t(2049));
        int off = 0;
        for (size_t i = 0; i < db.size(); ++i) {
            const float expected = float(a.binDb(power[i] / a.powerScale(i)));
            // Written as a negated <= so that a NaN counts as a mismatch too. The tolerance grows
            // with the level: 0.01 dB at -100 dB.
            if (!(std::abs(db[i] - expected) <= 1e-4f * std::max(1.f, std::abs(expected))) && ++off <= 5)
                ADD_FAILURE() << "bin " << i << ": " << db[i] << " dB, binDb " << expected;
        }
        EXPECT_EQ(off, 0);
    }
    QSettings().clear();
}
