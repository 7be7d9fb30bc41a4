// The transfer screen's analysis chain: channel set-up, the delay rule, the
// results against scipy, the signal warning and the microphone correction.
#include "app/spectrum/transfer_panel.h"
#include "app/spectrum/trace_library.h"
#include "support/pyref.h"
#include "transfer_fixtures.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QSettings>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>

using zv::app::ChannelInfo;
using zv::app::TransferPanel;
using zv::analysis::DelayEstimate;
using namespace zv::test;

namespace {

double db(std::complex<double> h)
{
    return 20.0 * std::log10(std::abs(h));
}

double wrapDeg(double d)
{
    while (d > 180)
        d -= 360;
    while (d <= -180)
        d += 360;
    return d;
}

// The curve value at the grid point nearest to hz.
float curveAt(const std::vector<float>& hz, const std::vector<float>& v, double f)
{
    std::size_t best = 0;
    for (std::size_t i = 1; i < hz.size(); ++i)
        if (std::abs(std::log(hz[i] / f)) < std::abs(std::log(hz[best] / f)))
            best = i;
    return v[best];
}

// Every test starts from empty settings: the option handlers store what they change.
class TransferChain : public ::testing::Test {
protected:
    void SetUp() override { QSettings().clear(); }
};

} // namespace

TEST_F(TransferChain, ChannelSetUpMakesMicrophonesOnlyBesideAReference)
{
    using zv::app::RoleMeasurementMic;
    using zv::app::RoleReference;
    const struct {
        QList<ChannelInfo> list;
        double rate;
        int reference;
        std::size_t mics;
        std::size_t capacity, maxLag;
        double sampleRate;
    } cases[] = {
        {referenceAndMics(2), 48000, 0, 2, 131072, 65536, 48000},
        {referenceAndMics(1), 44100, 0, 1, 65536, 32768, 44100},
        {referenceAndMics(1), 96000, 0, 1, 262144, 131072, 96000},
        {{channel(3, RoleMeasurementMic), channel(1, RoleReference), channel(2, RoleReference)}, 48000, 1, 1, 131072, 65536, 48000},
        {{channel(0, RoleMeasurementMic), channel(1, RoleMeasurementMic)}, 48000, -1, 0, 0, 0, 48000},
        {{channel(0, RoleReference)}, 48000, 0, 0, 0, 0, 48000},
        {{}, 0, -1, 0, 0, 0, 48000},
    };
    TransferPanel panel(nullptr);
    for (const auto& c : cases) {
        panel.setChannels(c.list, c.rate, 4, QStringLiteral("Dev"));
        EXPECT_EQ(panel.referenceInput, c.reference);
        ASSERT_EQ(panel.mics.size(), c.mics);
        EXPECT_EQ(panel.sampleRate, c.sampleRate);
        EXPECT_EQ(panel.canMeasure(), c.mics > 0);
        for (const auto& m : panel.mics) {
            EXPECT_EQ(m.delayFinder.capacity, c.capacity);
            EXPECT_EQ(m.delayFinder.maxLag, c.maxLag);
            ASSERT_TRUE(m.engine);
            EXPECT_EQ(m.engine->referenceDelay, 0u);
        }
    }
    // Without microphones feeding does nothing.
    panel.setChannels({channel(0, RoleReference)}, 48000, 1, {});
    const std::vector<float> block(4096, 0.5f);
    panel.feed(block.data(), block.size());
    EXPECT_EQ(panel.samplesSeen, 0u);
}

TEST_F(TransferChain, DelayRuleTakesTheFirstEstimateAndAChangeOnlyWhenTwoAgree)
{
    // Estimates (lag, or -1 for not found) and the delay in force after each.
    const struct {
        std::vector<double> estimates;
        std::vector<int> expected;
    } cases[] = {
        {{480.2}, {480}},                              // the first one is applied at once
        {{-1, 100.5}, {0, 101}},                       // not found changes nothing; halves round away from zero
        {{480, 600, 480, 600}, {480, 480, 480, 480}},  // an outlier, then one in force, cancels it
        {{480, 600, 601}, {480, 480, 601}},            // two agreeing within a sample: the newest applies
        {{480, 600, 602}, {480, 480, 480}},            // two apart: a new candidate
        {{480, 600, 602, 602}, {480, 480, 480, 602}},
        {{480, 481, 479, 481, 481}, {480, 480, 480, 480, 480}}, // within one sample never changes it
        {{480, 600, -1, 600}, {480, 480, 480, 600}},   // a not-found check leaves the candidate pending
    };
    TransferPanel panel(nullptr);
    for (const auto& c : cases) {
        panel.setChannels(referenceAndMics(1), 48000, 2, {});
        auto& m = panel.mics.front();
        for (std::size_t i = 0; i < c.estimates.size(); ++i) {
            DelayEstimate e;
            e.found = c.estimates[i] >= 0;
            e.lag = std::max(c.estimates[i], 0.0);
            e.peakToRms = e.found ? 20 : 2;
            panel.applyEstimate(m, e, false);
            EXPECT_EQ(static_cast<int>(m.engine->referenceDelay), c.expected[i]) << "step " << i;
        }
    }
    // A forced search applies at once, or marks the microphone when it finds nothing.
    panel.setChannels(referenceAndMics(1), 48000, 2, {});
    auto& m = panel.mics.front();
    panel.applyEstimate(m, {true, 480, 20}, false);
    panel.applyEstimate(m, {true, 900, 20}, true);
    EXPECT_EQ(m.engine->referenceDelay, 900u);
    panel.applyEstimate(m, {false, 10, 2}, true);
    EXPECT_TRUE(m.delayNotFound);
    EXPECT_EQ(m.engine->referenceDelay, 900u);
    EXPECT_EQ(panel.delayText(m), QStringLiteral("not found"));
    panel.applyEstimate(m, {true, 900, 20}, false);
    EXPECT_FALSE(m.delayNotFound);
    EXPECT_EQ(panel.delayText(m), QStringLiteral("18.75 ms"));
}

TEST_F(TransferChain, ReflectionNoteGoesWithTheDelayInForce)
{
    // Estimates in turn on one microphone at 48 kHz: lag (-1: not found), how
    // much stronger a later arrival is (dB), forced; the delay's text after each.
    const struct {
        double lag, reflectionDb;
        bool forced;
        const char* text;
    } steps[] = {
        {480, 6.2, false, "10.00 ms \u00b7 reflection +6 dB"}, // the first estimate applies, with its note
        {481, 0, false, "10.00 ms"},                             // one confirming the delay in force clears it
        {480, 9.6, false, "10.00 ms \u00b7 reflection +10 dB"},
        {600, 0, false, "10.00 ms \u00b7 reflection +10 dB"},   // a differing one waits: the note stays
        {600, 0, false, "12.50 ms"},                             // the second applies its own
        {-1, 0, true, "not found"},
        {600, 0.4, false, "12.50 ms \u00b7 reflection +1 dB"},  // told from 1 dB on, never as +0
    };
    TransferPanel panel(nullptr);
    panel.setChannels(referenceAndMics(1), 48000, 2, {});
    auto& m = panel.mics.front();
    for (const auto& s : steps) {
        DelayEstimate e;
        e.found = s.lag >= 0;
        e.lag = std::max(s.lag, 0.0);
        e.peakToRms = e.found ? 20 : 2;
        e.reflectionDb = s.reflectionDb;
        e.reflectionLag = s.reflectionDb > 0 ? s.lag + 29 : 0;
        panel.applyEstimate(m, e, s.forced);
        EXPECT_EQ(panel.delayText(m), QString::fromUtf8(s.text)) << s.lag << " " << s.reflectionDb;
    }
    // The chip explains the note while one is shown, and only then.
    panel.findDelayNow(); // refreshes the display
    EXPECT_TRUE(panel.delayChip->toolTip().contains(QStringLiteral("aligning on the reflection would be wrong")));
    panel.applyEstimate(m, {true, 600, 20}, false);
    panel.findDelayNow();
    EXPECT_EQ(panel.delayChip->text(), QStringLiteral("12.50 ms"));
    EXPECT_FALSE(panel.delayChip->toolTip().contains(QStringLiteral("reflection")));
}

// White noise through a +6 dB peaking filter at 1 kHz, 480 samples later at the mic.
TEST_F(TransferChain, PeakingFilterBehindTenMillisecondsMatchesScipy)
{
    const double fs = 48000;
    const std::size_t total = static_cast<std::size_t>(fs * 10);
    const auto ref = gaussian(total, 5, 0.1);
    const auto coeffs = peakingBiquad(fs, 1000, 6, 1.0);
    const auto mic = delayedBy(filter(coeffs, ref), 480);

    TransferPanel panel(nullptr);
    panel.averagingChoice->setCurrentIndex(6); // until reset
    panel.setChannels(referenceAndMics(1), fs, 2, {});
    std::size_t appliedAt = 0;
    feedAll(panel, {&ref, &mic}, 0, total, [&](std::size_t pos) {
        if (!appliedAt && panel.mics[0].engine->referenceDelay != 0)
            appliedAt = pos;
    });
    ASSERT_GT(appliedAt, 0u);
    EXPECT_EQ(panel.mics[0].engine->referenceDelay, 480u);
    EXPECT_EQ(panel.delayChip->text(), QStringLiteral("10.00 ms"));

    const auto results = panel.rawResults();
    ASSERT_EQ(results.size(), 1);
    const auto& r = results.front();
    const std::size_t n = 16384;
    ASSERT_EQ(r.h.size(), n / 2 + 1);
    EXPECT_DOUBLE_EQ(r.binSpacingHz, fs / n);

    std::vector<double> in(coeffs.begin(), coeffs.end());
    in.push_back(static_cast<double>(n));
    in.push_back(fs);
    const auto ref_h = pythonRef(
        "from scipy import signal\n"
        "b = x[0:3]; a = x[3:6]; n = int(x[6]); fs = x[7]\n"
        "w, h = signal.freqz(b, a, worN=np.arange(n // 2 + 1) * fs / n, fs=fs)\n"
        "np.column_stack([h.real, h.imag]).ravel().astype(np.float64).tofile(sys.argv[2])",
        in);
    ASSERT_EQ(ref_h.size(), 2 * (n / 2 + 1));
    int compared = 0;
    for (std::size_t k = 0; k < r.h.size(); ++k) {
        const double f = static_cast<double>(k) * r.binSpacingHz;
        if (f < 20 || f > 20000 || r.coherence[k] <= 0.99)
            continue;
        const std::complex<double> want(ref_h[2 * k], ref_h[2 * k + 1]);
        ASSERT_NEAR(db(r.h[k]), db(want), 0.1) << f << " Hz";
        ASSERT_NEAR(wrapDeg(std::arg(r.h[k] / want) * 180 / std::numbers::pi), 0.0, 1.0) << f << " Hz";
        ++compared;
    }
    EXPECT_GT(compared, 6000);

    // The smoothed curve: +6.0 dB at 1 kHz, flat far away.
    const auto& curve = panel.curves.front();
    ASSERT_FALSE(curve.frequency.empty());
    EXPECT_NEAR(curveAt(curve.frequency, curve.magnitudeDb, 1000), 6.0, 0.05);
    EXPECT_NEAR(curveAt(curve.frequency, curve.magnitudeDb, 50), 0.0, 0.1);
    EXPECT_NEAR(curveAt(curve.frequency, curve.magnitudeDb, 15000), 0.0, 0.1);

    // With "Until reset" the coherence is Welch's over the frames the engine
    // saw: the reference behind 480 zeros, both from the block that applied the delay.
    const std::size_t frames = r.frames;
    const std::size_t hop = n / 4;
    const std::size_t length = (frames - 1) * hop + n;
    ASSERT_LE(appliedAt + length, total + 480);
    std::vector<double> xy;
    xy.reserve(2 * length + 1);
    for (std::size_t i = 0; i < length; ++i)
        xy.push_back(i < 480 ? 0.0 : static_cast<float>(ref[appliedAt + i - 480]));
    for (std::size_t i = 0; i < length; ++i)
        xy.push_back(static_cast<float>(mic[appliedAt + i]));
    xy.push_back(static_cast<double>(n));
    const auto coh = pythonRef(
        "from scipy import signal\n"
        "n = int(x[-1]); L = (len(x) - 1) // 2\n"
        "f, c = signal.coherence(x[:L], x[L:2 * L], fs=48000, window='hann', nperseg=n, noverlap=3 * n // 4, detrend=False)\n"
        "c.astype(np.float64).tofile(sys.argv[2])",
        xy);
    ASSERT_EQ(coh.size(), n / 2 + 1);
    double worst = 0;
    for (std::size_t k = 1; k < n / 2; ++k)
        worst = std::max(worst, std::abs(r.coherence[k] - coh[k]));
    EXPECT_LT(worst, 2e-3);
}

TEST_F(TransferChain, EqualPowerIndependentNoiseHalvesTheCoherence)
{
    const double fs = 48000;
    const std::size_t total = static_cast<std::size_t>(fs * 9);
    const auto ref = gaussian(total, 11, 0.1);
    auto mic = delayedBy(ref, 480);
    const auto noise = gaussian(total, 12, 0.1);
    for (std::size_t i = 0; i < total; ++i)
        mic[i] += noise[i];

    TransferPanel panel(nullptr);
    panel.averagingChoice->setCurrentIndex(6);
    panel.setChannels(referenceAndMics(1), fs, 2, {});
    feedAll(panel, {&ref, &mic}, 0, total);
    EXPECT_EQ(panel.mics[0].engine->referenceDelay, 480u);
    const auto r = panel.rawResults().front();
    double sum = 0;
    int count = 0;
    for (std::size_t k = 0; k < r.coherence.size(); ++k) {
        const double f = static_cast<double>(k) * r.binSpacingHz;
        if (f >= 100 && f <= 10000) {
            sum += r.coherence[k];
            ++count;
        }
    }
    EXPECT_NEAR(sum / count, 0.5, 0.03);
    EXPECT_NEAR(panel.medianCoherence, 0.5, 0.05);
}

TEST_F(TransferChain, SignalWarningWaitsThreeSecondsThenNamesTheProblem)
{
    const double fs = 48000;
    TransferPanel panel(nullptr);
    auto list = referenceAndMics(1);
    list[0].name = QStringLiteral("Loop <b>");
    panel.setChannels(list, fs, 2, {});

    // A digitally silent reference.
    const std::vector<double> silence(static_cast<std::size_t>(fs * 4), 0.0);
    const auto noise = gaussian(silence.size(), 3, 0.1);
    feedAll(panel, {&silence, &noise}, 0, static_cast<std::size_t>(3 * fs) - 4096);
    EXPECT_TRUE(panel.signalWarning().isEmpty());
    feedAll(panel, {&silence, &noise}, static_cast<std::size_t>(3 * fs) - 4096, silence.size());
    EXPECT_EQ(panel.signalWarning(),
              QStringLiteral("Transfer function: the reference input (Loop <b>) receives almost no signal (-197 dBFS), so "
                             "the graphs mean nothing. Connect the signal that goes to the speaker also to this input (a "
                             "loopback cable from the output, or the mixer's send), and start the signal generator."));

    // A reference the microphone does not hear.
    panel.setChannels(list, fs, 2, {});
    const auto ref = gaussian(silence.size(), 4, 0.1);
    feedAll(panel, {&ref, &noise}, 0, silence.size());
    ASSERT_TRUE(panel.hasFrames);
    ASSERT_LT(panel.medianCoherence, 0.3);
    EXPECT_EQ(panel.signalWarning(),
              QStringLiteral("Transfer function: the coherence is very low (%1 %), so the graphs are not reliable. The "
                             "mic does not hear the reference signal: check that the speaker plays it, that the mic and "
                             "the reference are the right inputs, and that the delay is found.")
                  .arg(std::llround(panel.medianCoherence * 100)));
    // A rebuild starts the three seconds again.
    panel.restartAverage();
    EXPECT_FALSE(panel.signalWarning().isEmpty());
    panel.fftSizeChoice->setCurrentIndex(0);
    EXPECT_TRUE(panel.signalWarning().isEmpty());
}

TEST_F(TransferChain, MicrophoneCorrectionDividesTheResponseAndKeepsTheCoherence)
{
    const double fs = 48000;
    const std::size_t total = static_cast<std::size_t>(fs * 6);
    const auto ref = gaussian(total, 21, 0.1);
    auto mic = ref;
    const auto noise = gaussian(total, 22, 0.05);
    for (std::size_t i = 0; i < total; ++i)
        mic[i] += noise[i];

    auto plain = referenceAndMics(2);
    // Mic 2 carries a registered response: +6 dB and +30 degrees everywhere.
    plain[2].correction = std::make_shared<const zv::dsp::MicCorrection>(
        std::vector<zv::dsp::MicCorrection::Point>{{10, 6, 30}, {30000, 6, 30}});
    TransferPanel panel(nullptr);
    panel.setChannels(plain, fs, 3, {});
    feedAll(panel, {&ref, &mic, &mic}, 0, total);
    ASSERT_EQ(panel.curves.size(), 2u);
    const auto& a = panel.curves[0];
    const auto& b = panel.curves[1];
    ASSERT_EQ(a.frequency.size(), 479u);
    ASSERT_EQ(b.frequency.size(), 479u);
    for (std::size_t i = 0; i < a.frequency.size(); i += 20) {
        EXPECT_NEAR(b.magnitudeDb[i] - a.magnitudeDb[i], -6.0, 1e-3) << a.frequency[i];
        EXPECT_NEAR(wrapDeg(b.phaseDeg[i] - a.phaseDeg[i]), -30.0, 1e-2) << a.frequency[i];
        EXPECT_NEAR(b.coherence[i], a.coherence[i], 1e-5) << a.frequency[i];
    }
    // The raw results stay uncorrected.
    const auto raw = panel.rawResults();
    ASSERT_EQ(raw.size(), 2);
    EXPECT_NEAR(db(raw[1].h[500]), db(raw[0].h[500]), 1e-9);
}

TEST_F(TransferChain, FourMicrophonesAreCheckedInTurnOneEstimatePerBlock)
{
    const double fs = 48000;
    const std::size_t total = static_cast<std::size_t>(fs * 6);
    const auto ref = gaussian(total, 31, 0.1);
    const std::size_t delays[] = {0, 48, 480, 1200};
    std::vector<std::vector<double>> mics;
    for (std::size_t d : delays)
        mics.push_back(delayedBy(ref, d));
    TransferPanel panel(nullptr);
    panel.setChannels(referenceAndMics(4), fs, 5, {});
    std::size_t last = 0, most = 0;
    feedAll(panel, {&ref, &mics[0], &mics[1], &mics[2], &mics[3]}, 0, total, [&](std::size_t) {
        most = std::max(most, panel.delayEstimates - last);
        last = panel.delayEstimates;
    });
    EXPECT_EQ(most, 1u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(panel.mics[i].delayKnown) << i;
        EXPECT_EQ(panel.mics[i].engine->referenceDelay, delays[i]) << i;
    }
    EXPECT_EQ(panel.delayChip->text(),
              QStringLiteral("Mic 1: 0.00 ms  \u00b7  Mic 2: 1.00 ms  \u00b7  Mic 3: 10.00 ms  \u00b7  Mic 4: 25.00 ms"));

    // "Find delay" queues every full finder at the head; they run one per block.
    const std::size_t before = panel.delayEstimates;
    panel.findDelayNow();
    EXPECT_EQ(panel.delayEstimates, before);
    std::vector<float> block;
    for (int i = 0; i < 4; ++i) {
        interleave({&ref, &mics[0], &mics[1], &mics[2], &mics[3]}, 0, 1024, block);
        panel.feed(block.data(), 1024);
        EXPECT_EQ(panel.delayEstimates, before + static_cast<std::size_t>(i) + 1);
    }

    // A new FFT size keeps the delays in force while the averages start empty.
    panel.fftSizeChoice->setCurrentIndex(3);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(panel.mics[i].engine->referenceDelay, delays[i]);
        EXPECT_EQ(panel.mics[i].engine->averager.frames, 0u);
        EXPECT_EQ(panel.mics[i].engine->settings.fftSize, 65536u);
    }
    EXPECT_FALSE(panel.hasResult());
}

TEST_F(TransferChain, WithAutoOffAndEveryDelayKnownNoEstimateRuns)
{
    const double fs = 48000;
    const std::size_t total = static_cast<std::size_t>(fs * 6);
    const auto ref = gaussian(total, 41, 0.1);
    const auto mic = delayedBy(ref, 100);
    TransferPanel panel(nullptr);
    panel.setAutoDelay(false);
    EXPECT_FALSE(panel.findDelayRow->isHidden());
    panel.setChannels(referenceAndMics(1), fs, 2, {});
    std::size_t knownAt = 0;
    feedAll(panel, {&ref, &mic}, 0, total, [&](std::size_t) {
        if (!knownAt && panel.mics[0].delayKnown)
            knownAt = panel.delayEstimates;
    });
    // The first is found (unknown delays are searched even without "Auto"), then none.
    EXPECT_EQ(knownAt, 1u);
    EXPECT_EQ(panel.delayEstimates, 1u);
    EXPECT_EQ(panel.mics[0].engine->referenceDelay, 100u);
    panel.setAutoDelay(true);
}

// Blocks lost from the input, as a ring that overflows loses them: the same
// frames of every channel. A delay window spliced across such a gap peaks at
// the delay less the gap; the finders start again after each loss, so the
// delay in force is only ever the true one, found again once the losses end.
TEST_F(TransferChain, LostBlocksNeverGiveADelayAcrossTheGap)
{
    const double fs = 48000;
    const std::size_t block = 256;
    const std::size_t lossy = static_cast<std::size_t>(fs * 12);
    const std::size_t total = lossy + static_cast<std::size_t>(fs * 12);
    const auto ref = gaussian(total, 7, 0.1);
    const auto mic = delayedBy(ref, 480);
    TransferPanel panel(nullptr);
    panel.setChannels(referenceAndMics(1), fs, 2, {});
    zv::analysis::AudioLoss lost;
    std::vector<float> buffer;
    std::vector<std::size_t> seen;
    for (std::size_t pos = 0, n = 0; pos + block <= total; pos += block, ++n) {
        if (pos < lossy && n % 5 == 4) {
            // This block never arrives; the window hears of it before the next.
            ++lost.blocks;
            lost.ms += 1000.0 * double(block) / fs;
            panel.setAudioLoss(lost);
            continue;
        }
        interleave({&ref, &mic}, pos, block, buffer);
        panel.feed(buffer.data(), block);
        const std::size_t d = panel.mics[0].engine->referenceDelay;
        if (panel.mics[0].delayKnown && (seen.empty() || seen.back() != d))
            seen.push_back(d);
    }
    EXPECT_EQ(seen, std::vector<std::size_t>{480});
    EXPECT_TRUE(panel.mics[0].delayKnown);
}
