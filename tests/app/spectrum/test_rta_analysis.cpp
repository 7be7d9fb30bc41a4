// The analyser screen's analysis on samples fed directly, checked against
// numpy and the weighting formula worked out independently in Python.
#include "analysis/mic_correction.h"
#include "app/graphs/spectrogram_view.h"
#include "app/spectrum/rta_panel.h"
#include "support/pyref.h"
#include "rta_test_support.h"
#include "support/signals.h"

#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

using zv::app::RtaPanel;
using namespace zv::test;

namespace {

// The panel keeps choices in QSettings, such as which inputs are shown. Clearing before and after
// each test keeps one test's choices out of the next.
class RtaAnalysis : public ::testing::Test {
protected:
    void SetUp() override { QSettings().clear(); }
    void TearDown() override { QSettings().clear(); }
};

constexpr double kRate = 48000.0;

} // namespace

// Checks the band levels in three ways: against numpy band by band, against a fixed value at 1
// kHz, and by the slope over the bands.
TEST_F(RtaAnalysis, WhiteNoiseThirdOctavesAgainstNumpy)
{
    RtaPanel panel;
    selectData(panel.averagingCombo, 0);
    panel.averagingCombo->setCurrentIndex(6); // until reset
    panel.setChannels({mic(0, QStringLiteral("M1"))}, kRate, 1);
    // Ten seconds at 48 kHz. With averaging until reset, the whole run goes into the one result.
    const std::vector<float> x = noise(480000, 7, 0.1f);
    feedAll(panel, x, 1);
    ASSERT_EQ(panel.shownTraces.size(), 1);
    const auto& t = panel.shownTraces[0];
    ASSERT_TRUE(t.bands);
    ASSERT_EQ(t.hz.size(), 31u);

    // numpy: the expected band level from the samples' own mean square, spread
    // evenly up to fs/2, for every band's exact edges.
    std::vector<double> input(x.begin(), x.end());
    // The edges as lo, hi, lo, hi and so on, 31 pairs making 62 values.
    const std::vector<double> edges = [&] {
        std::vector<double> e;
        for (std::size_t i = 0; i < t.hz.size(); ++i) {
            e.push_back(t.lo[i]);
            e.push_back(t.hi[i]);
        }
        return e;
    }();
    // `pythonRef` gets one array, so the 62 edges go in front of the samples and the script splits
    // them off again with `x[:62]` and `x[62:]`. A change to the number of bands has to be made
    // there too.
    input.insert(input.begin(), edges.begin(), edges.end());
    // White noise spreads its mean square evenly over 24000 Hz, so a band gets the share its width
    // has of that. The factor 2 is the sine reference: a full-scale sine has a mean square of 0.5
    // and shall read 0 dB.
    const std::vector<double> ref = pythonRef(
        "e = x[:62].reshape(-1, 2); s = x[62:]\n"
        "ms = np.mean(s * s)\n"
        "np.array(10 * np.log10(2 * ms * (e[:, 1] - e[:, 0]) / 24000.0)).tofile(sys.argv[2])\n",
        input);
    ASSERT_EQ(ref.size(), 31u);
    for (std::size_t i = 0; i < 31; ++i) {
        if (t.hz[i] < 150 || t.hz[i] > 19000)
            continue;
        // Narrow bands hold few independent values: the noise's own scatter.
        EXPECT_NEAR(t.db[i], ref[i], t.hz[i] < 800 ? 0.35 : 0.1) << t.hz[i];
    }
    // For a mean square of 0.01 and a band 230.8 Hz wide around 1 kHz, 10 log10(2 x 0.01 x 230.8 /
    // 24000) gives -37.16 dB.
    EXPECT_NEAR(bandLevel(t, 1000), -37.16, 0.1);
    // One dB per third: the slope of a line through 200 Hz .. 16 kHz.
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    int n = 0;
    for (std::size_t i = 0; i < 31; ++i)
        if (t.hz[i] >= 200 && t.hz[i] <= 16500) {
            sx += double(i);
            sy += t.db[i];
            sxx += double(i) * i;
            sxy += double(i) * t.db[i];
            ++n;
        }
    // Least-squares slope over the band index, so in dB per band. A third-octave band is 10^0.1
    // times as wide as the one below it, which for white noise is 1 dB more.
    EXPECT_NEAR((n * sxy - sx * sy) / (n * sxx - sx * sx), 1.0, 0.02);
}

TEST_F(RtaAnalysis, FullScaleSineOnABinReadsZeroInFftForm)
{
    RtaPanel panel;
    selectData(panel.resolutionCombo, 0);
    panel.averagingCombo->setCurrentIndex(0);
    // A tone exactly on a bin centre loses nothing between bins, so the four windows must agree on
    // 0 dB once their own gain is taken out.
    for (int window : {0, 1, 2, 3}) {
        selectData(panel.windowCombo, window);
        panel.setChannels({mic(0, QStringLiteral("M1"))}, kRate, 1);
        // 48000 / 16384 is 2.93 Hz, which puts bin 341 at 999.02 Hz. The test relies on the
        // panel's initial FFT size being 16384, and the size check below would catch a change.
        const double binWidth = kRate / 16384;
        const std::size_t bin = 341; // about 1 kHz
        feedAll(panel, sine(40000, bin * binWidth, kRate, 1.0), 1);
        ASSERT_EQ(panel.shownTraces.size(), 1);
        const auto& t = panel.shownTraces[0];
        ASSERT_FALSE(t.bands);
        // 16384 / 2 + 1 points, with both 0 Hz and half the sample rate included.
        ASSERT_EQ(t.hz.size(), 8193u);
        EXPECT_EQ(t.hz.front(), 0.0f) << "the first point of an FFT curve is at 0 Hz";
        EXPECT_NEAR(t.db[bin], 0.0, 0.005) << "window " << window;
        EXPECT_FLOAT_EQ(t.hz[bin], float(bin * binWidth));
    }
}

TEST_F(RtaAnalysis, WeightingCurvesAgainstTheFormulaAndAHundredHertzTone)
{
    RtaPanel panel;
    selectData(panel.weightingCombo, 1);
    panel.averagingCombo->setCurrentIndex(6);
    panel.setChannels({mic(0, QStringLiteral("M1"))}, kRate, 1);
    // IEC 61672 A and C written out independently.
    std::vector<double> f(panel.binHz.begin() + 1, panel.binHz.end());
    // Returns both curves in one array, A in the first half and C in the second. That is why the
    // size is twice that of `f` and the C values are read from `f.size() + i`.
    const std::vector<double> ref = pythonRef(
        "f2 = x * x\n"
        "ra = 12194.0**2 * f2**2 / ((f2 + 20.6**2) * np.sqrt((f2 + 107.7**2) * (f2 + 737.9**2)) * (f2 + 12194.0**2))\n"
        "rc = 12194.0**2 * f2 / ((f2 + 20.6**2) * (f2 + 12194.0**2))\n"
        "a = 20 * np.log10(ra) + 2.00\n"
        "c = 20 * np.log10(rc / 0.9928986200255552)\n"
        "np.concatenate([a, c]).tofile(sys.argv[2])\n",
        f);
    ASSERT_EQ(ref.size(), 2 * f.size());
    // `f` leaves out the bin at 0 Hz, where the formula would take the logarithm of zero, so entry
    // i of the reference belongs to bin i + 1. Every seventh bin is enough to follow the curve.
    for (std::size_t i = 0; i < f.size(); i += 7)
        ASSERT_NEAR(panel.binWeightingDb[i + 1], ref[i], 0.02) << f[i];
    // At 0 Hz the curve has no finite value, and the panel puts a floor of -200 dB there.
    EXPECT_EQ(panel.binWeightingDb[0], -200.0f);
    // The new curve is there straight after the choice, without another `setChannels`.
    selectData(panel.weightingCombo, 2);
    for (std::size_t i = 0; i < f.size(); i += 7)
        ASSERT_NEAR(panel.binWeightingDb[i + 1], ref[f.size() + i], 0.02) << f[i];

    // A full-scale 100 Hz tone reads -19.1 dB in its A-weighted third octave.
    selectData(panel.weightingCombo, 1);
    panel.setChannels({mic(0, QStringLiteral("M1"))}, kRate, 1);
    feedAll(panel, sine(96000, 100.0, kRate, 1.0), 1);
    ASSERT_EQ(panel.shownTraces.size(), 1);
    EXPECT_NEAR(bandLevel(panel.shownTraces[0], 100), -19.1, 0.1);
}

TEST_F(RtaAnalysis, CorrectionIsWeightingPlusOffsetMinusMicGain)
{
    // The microphone reads 3 dB too much at 100 Hz and 6 dB too little at 10 kHz. Correcting means
    // subtracting this gain, so the signs in the checks below matter.
    auto correction = std::make_shared<const zv::dsp::MicCorrection>(
        std::vector<zv::dsp::MicCorrection::Point>{{100, 3.0}, {1000, 0.0}, {10000, -6.0}});
    RtaPanel panel;
    selectData(panel.weightingCombo, 2);
    // Every mic calibrated: offsets apply; the reference keeps none.
    panel.setChannels({mic(0, QStringLiteral("M1"), 120.0, correction), mic(1, QStringLiteral("M2"), 110.0),
                       reference(2, QStringLiteral("Ref"))},
                      kRate, 3);
    ASSERT_TRUE(panel.splMode);
    struct Case {
        int slot;
        double offset;
        bool corrected;
    };
    // Slot 0 has offset and correction, slot 1 only the offset, and slot 2 is the reference with
    // neither.
    for (const Case c : {Case{0, 120.0, true}, Case{1, 110.0, false}, Case{2, 0.0, false}})
        for (std::size_t i : {1, 34, 341, 3413, 8192}) {
            const double f = panel.binHz[i];
            // For slot 0 near 100 Hz this is about 120 - 3 = 117 dB, before the C weighting is
            // added.
            const double expected =
                zv::analysis::weightingDb(2, f) + c.offset - (c.corrected ? correction->gainDb(f) : 0.0);
            EXPECT_NEAR(panel.correctionDb[c.slot][i], expected, 1e-3) << c.slot << " " << f;
            // `correctionGain` is the same correction as a linear power factor: 120 dB is a factor
            // of 1e12.
            EXPECT_NEAR(10 * std::log10(panel.correctionGain[c.slot][i]), expected, 1e-6);
        }
    EXPECT_NEAR(panel.correctionDb[0][341] - panel.binWeightingDb[341], 120.0 - correction->gainDb(panel.binHz[341]),
                1e-3);
}

TEST_F(RtaAnalysis, SplModeCases)
{
    struct Case {
        const char* what;
        QList<zv::app::ChannelInfo> channels;
        bool spl;
        int listed; // entries of currentSpectra after feeding
    };
    // SPL needs at least one mic and an offset on each of them, and references do not count.
    // `listed` follows from that: two mics add an average, and in SPL mode the reference, which
    // has no offset, is left out. So the first row lists A, B, R and the average, the third only
    // A, B and the average.
    const Case cases[] = {
        {"nothing calibrated", {mic(0, "A"), mic(1, "B"), reference(2, "R")}, false, 4},
        {"one of two mics calibrated", {mic(0, "A", 100.0), mic(1, "B"), reference(2, "R")}, false, 4},
        {"every mic calibrated", {mic(0, "A", 100.0), mic(1, "B", 101.0), reference(2, "R")}, true, 3},
        {"only a reference", {reference(0, "R")}, false, 1},
        {"one mic calibrated", {mic(0, "A", 94.0)}, true, 1},
    };
    for (const Case& c : cases) {
        RtaPanel panel;
        QSignalSpy spy(&panel, &RtaPanel::spectrumUpdated);
        // The frames are three channels wide in every case, even where fewer are listed. A
        // channel's `input` picks its place in the frame.
        panel.setChannels(c.channels, kRate, 3);
        EXPECT_EQ(panel.splMode, c.spl) << c.what;
        // 20000 samples are more than one FFT of 16384, so at least one spectrum comes out.
        const std::vector<float> x = noise(20000, 3, 0.1f);
        feedAll(panel, interleave({x, x, x}), 3);
        EXPECT_EQ(panel.currentSpectra().power.size(), std::size_t(c.listed)) << c.what;
        ASSERT_FALSE(spy.isEmpty());
        // Only the last update counts. Its arguments 1 to 3 are the bottom and top of the scale
        // and the unit.
        const auto args = spy.takeLast();
        EXPECT_FLOAT_EQ(args.at(1).toFloat(), c.spl ? 30.0f : -100.0f) << c.what;
        EXPECT_FLOAT_EQ(args.at(2).toFloat(), c.spl ? 130.0f : 0.0f) << c.what;
        EXPECT_EQ(args.at(3).toString(), c.spl ? QStringLiteral("dB SPL") : QStringLiteral("dBFS")) << c.what;
    }
}

TEST_F(RtaAnalysis, HopAndBandCounts)
{
    struct Case {
        double rate;
        int fft;
        std::size_t hop;
    };
    RtaPanel panel;
    // The expected hops are the larger of a fiftieth of a second and an eighth of the FFT. At 48
    // kHz the first is 960, which beats 4096 / 8 = 512 but loses to 16384 / 8 = 2048.
    for (const Case c : {Case{48000, 4096, 960}, Case{48000, 16384, 2048}, Case{96000, 8192, 1920},
                         Case{44100, 4096, 882}, Case{48000, 65536, 8192}}) {
        selectData(panel.fftSizeCombo, c.fft);
        panel.setChannels({mic(0, "A")}, c.rate, 1);
        EXPECT_EQ(panel.analysisSettings().hop, c.hop) << c.rate << " " << c.fft;
        const auto m = panel.model.lock();
        ASSERT_EQ(m->spectrum.analyzers.size(), 1u);
        // The hop has to arrive in the analyser itself, not only in the settings the panel
        // reports.
        EXPECT_EQ(m->spectrum.analyzers[0].settings.hop, c.hop);
    }
    struct Bands {
        int r;
        std::size_t count;
        double first, last;
    };
    selectData(panel.fftSizeCombo, 16384);
    // Zeros in `first` and `last` mean that only the number of bands is checked. The nominal end
    // frequencies are compared for whole and third octaves only.
    for (const Bands b : {Bands{1, 11, 16, 16000}, Bands{3, 31, 20, 20000}, Bands{6, 60, 0, 0},
                          Bands{12, 120, 0, 0}, Bands{24, 240, 0, 0}, Bands{48, 480, 0, 0}}) {
        selectData(panel.resolutionCombo, b.r);
        panel.setChannels({mic(0, "A")}, 48000, 1);
        ASSERT_EQ(panel.bandSet.bands.size(), b.count) << b.r;
        if (b.first > 0) {
            EXPECT_NEAR(zv::analysis::nominalFrequency(panel.bandSet.bands.front().centre), b.first, 1e-9);
            EXPECT_NEAR(zv::analysis::nominalFrequency(panel.bandSet.bands.back().centre), b.last, 1e-9);
        }
    }
    // 1/48 octave at FFT 4096: the low bands are narrower than the Hann
    // window's 1.5 bins x 1.25 and are drawn faint.
    selectData(panel.fftSizeCombo, 4096);
    // The resolution is still 1/48 octave from the last round of the loop above.
    panel.setChannels({mic(0, "A")}, 48000, 1);
    feedAll(panel, noise(9000, 1, 0.1f), 1);
    ASSERT_EQ(panel.shownTraces.size(), 1);
    const auto& t = panel.shownTraces[0];
    const double binWidth = 48000.0 / 4096;
    // The limit is 1.875 bins of 11.72 Hz, or about 22 Hz. A 1/48 octave band gets that wide at
    // roughly 1.5 kHz, so bands below that have weight 0 and those above it 1. The two checks
    // after the loop make sure that both cases occur.
    for (std::size_t i = 0; i < t.hz.size(); ++i)
        EXPECT_EQ(t.weight[i], (t.hi[i] - t.lo[i]) / binWidth < 1.5 * 1.25 ? 0.0f : 1.0f) << t.hz[i];
    EXPECT_EQ(t.weight.front(), 0.0f);
    EXPECT_EQ(t.weight.back(), 1.0f);
}

TEST_F(RtaAnalysis, MicAverageIsAPowerMeanAlsoWithAMicHidden)
{
    RtaPanel panel;
    selectData(panel.resolutionCombo, 0);
    panel.averagingCombo->setCurrentIndex(0);
    panel.setChannels({mic(0, "A"), mic(1, "B"), reference(2, "R")}, kRate, 3);
    // The tone sits on the centre of bin 341, so that one bin gives the level of a channel
    // directly.
    const double f = 341 * kRate / 16384;
    const std::vector<float> a = sine(40000, f, kRate, 1.0), b = sine(40000, f, kRate, 0.5),
                             r = sine(40000, f, kRate, 0.1);
    feedAll(panel, interleave({a, b, r}), 3);
    ASSERT_EQ(panel.shownTraces.size(), 3); // A, B and the average; the reference is hidden by default
    EXPECT_EQ(panel.shownTraces[2].name, QStringLiteral("Mic average"));
    EXPECT_TRUE(panel.shownTraces[2].emphasised);
    EXPECT_EQ(panel.shownTraces[2].color, QColor(QStringLiteral("#ffffff")));
    // Powers 1.0 and 0.25 average to 0.625, or -2.04 dB. Averaging the decibels, 0 and -6.02,
    // would give -3.01, so the check tells the two apart.
    const double mean = 10 * std::log10((1.0 + 0.25) / 2);
    EXPECT_NEAR(panel.shownTraces[2].db[341], mean, 0.01);

    panel.setInputVisible(1, false);
    ASSERT_EQ(panel.shownTraces.size(), 2);
    EXPECT_EQ(panel.shownTraces[0].name, QStringLiteral("A"));
    // Hiding B takes away its curve but not its share of the average, which stays at -2.04 dB.
    EXPECT_NEAR(panel.shownTraces[1].db[341], mean, 0.01);
    EXPECT_FALSE(panel.isInputVisible(1));
    // The settings key counts inputs from 1, so input 1 is stored under 2.
    EXPECT_EQ(QSettings().value(QStringLiteral("rta/show/2")).toBool(), false);

    const RtaPanel::SpectraSet set = panel.currentSpectra();
    ASSERT_EQ(set.names, (QStringList{"A", "B", "R", "Mic average"}));
    // A full-scale tone on A makes `power[0]` the 0 dB reference, and the ratio cancels any common
    // scaling of the powers.
    EXPECT_NEAR(10 * std::log10(set.power[3][341] / set.power[0][341]), mean, 0.01);

    panel.setAverageVisible(false);
    EXPECT_EQ(panel.shownTraces.size(), 1);
    EXPECT_EQ(panel.currentSpectra().names.size(), 4) << "the report's average ignores the Show toggles";

    // One mic: no average at all.
    panel.setChannels({mic(0, "A"), reference(2, "R")}, kRate, 3);
    // The average is switched on again first, so its absence below comes from there being just one
    // mic and not from the toggle.
    panel.setAverageVisible(true);
    feedAll(panel, interleave({a, b, r}), 3);
    EXPECT_EQ(panel.currentSpectra().names, (QStringList{"A", "R"}));
}

TEST_F(RtaAnalysis, SpectrogramRowsFollowTheSpectrogramInput)
{
    RtaPanel panel;
    // The panel is given a size and shown before anything is read from the spectrogram view, whose
    // history must be a real image for the comparisons below.
    panel.resize(900, 900);
    panel.show();
    QCoreApplication::processEvents();
    // Mics calibrated, the spectrogram on the uncalibrated reference: its rows stay dBFS.
    panel.setChannels({mic(0, "A", 100.0), reference(1, "R")}, kRate, 2);
    selectData(panel.spectrogramInputCombo, 1);
    EXPECT_EQ(panel.spectrogramPosition, 1);
    EXPECT_TRUE(panel.splMode);
    // The scale follows the chosen input and not `splMode`: the panel is in SPL mode, but the
    // reference has no offset, so the top is 0 dBFS.
    EXPECT_FLOAT_EQ(panel.spectrogramView->levelHigh(), 0.0f);
    // A copy of the empty history. Later rows do not alter it, so it serves as the picture of a
    // cleared spectrogram.
    const QImage blank = panel.spectrogramView->history();
    ASSERT_FALSE(blank.isNull());

    const double f = 341 * kRate / 16384;
    const std::vector<float> s = sine(30000, f, kRate, 1.0);
    feedAll(panel, interleave({s, s}), 2);
    const QImage& img = panel.spectrogramView->history();
    const QRgb top = panel.spectrogramView->colorTable().last();
    const QRgb* bottom = reinterpret_cast<const QRgb*>(img.constScanLine(img.height() - 1));
    int hot = 0;
    // Counts the pixels in the bottom line that have the last colour of the table, which stands
    // for the top of the scale. A row with a calibration offset wrongly added or a scale set too
    // high would change the count.
    for (int i = 0; i < img.width(); ++i)
        hot += bottom[i] == top;
    EXPECT_GE(hot, 1) << "a full-scale tone reads 0 dBFS at the top of the dBFS scale";

    // Switched to the calibrated mic: cleared, SPL scale.
    selectData(panel.spectrogramInputCombo, 0);
    EXPECT_EQ(panel.spectrogramView->history(), blank);
    EXPECT_FLOAT_EQ(panel.spectrogramView->levelHigh(), 130.0f);
    EXPECT_FLOAT_EQ(panel.spectrogramView->levelLow(), 30.0f);

    // Spectrogram off: no rows.
    panel.spectrogramButton->setChecked(false);
    feedAll(panel, interleave({s, s}), 2);
    EXPECT_EQ(panel.spectrogramView->history(), blank);
}

TEST_F(RtaAnalysis, EmptyChannelListIsIdle)
{
    RtaPanel panel;
    QSignalSpy spy(&panel, &RtaPanel::spectrumUpdated);
    panel.setChannels({mic(0, "A")}, kRate, 1);
    feedAll(panel, noise(40000, 1, 0.1f), 1);
    EXPECT_TRUE(panel.hasResult());
    // A copy, to compare with once the channels are gone.
    const auto kept = panel.shownTraces;
    panel.setChannels({}, 0, 0);
    // The rate of 0 passed with the empty list is not taken over.
    EXPECT_EQ(panel.sampleRate, 48000.0);
    EXPECT_EQ(panel.spectrogramPosition, -1);
    EXPECT_FALSE(panel.hasResult());
    EXPECT_TRUE(panel.currentSpectra().power.empty());
    // The view on screen is emptied, and listeners get an update with no traces, while
    // `shownTraces` keeps the last curves. Code that wants to know whether there is live data has
    // to ask `hasResult()`, not look at `shownTraces`.
    EXPECT_TRUE(panel.levelView->traces().isEmpty());
    ASSERT_FALSE(spy.isEmpty());
    EXPECT_TRUE(spy.last().at(0).value<QList<zv::app::SpectrumView::Trace>>().isEmpty());
    EXPECT_EQ(panel.shownTraces.size(), kept.size()) << "the last live curves stay for a snapshot";
    const std::vector<float> x = noise(1000, 1, 0.1f);
    // Feeding without channels must be accepted and produce nothing.
    panel.feed(x.data(), x.size());
    EXPECT_FALSE(panel.hasResult());
}

TEST_F(RtaAnalysis, BandLevelPairsLeaveOutNarrowBandsOnlyWhenAsked)
{
    // Flat power of 1e-6 per bin at FFT 4096: 1/12 octave, the low bands too narrow.
    const std::size_t bins = 2049;
    const double binHz = 48000.0 / 4096;
    zv::analysis::BandSet set;
    // The bins run from 0 Hz to 24 kHz, 4096 / 2 + 1 of them. Window 0's noise bandwidth decides
    // which bands count as too narrow.
    set.configure(zv::analysis::octaveBands(12, 20, 20000), bins, binHz, zv::analysis::windowEnbw(0));
    const std::vector<double> power(bins, 1e-6);
    std::vector<float> levels;
    std::vector<std::pair<double, double>> all, usable;
    // The last argument decides whether bands marked unusable are left out.
    RtaPanel::bandLevelPairs(power, levels, all, set, false);
    RtaPanel::bandLevelPairs(power, levels, usable, set, true);
    ASSERT_EQ(all.size(), set.bands.size());
    std::size_t narrow = 0;
    for (float u : set.usable)
        narrow += u <= 0.5f;
    // Without narrow bands the two lists would be equal and the test would prove nothing.
    ASSERT_GT(narrow, 0u);
    EXPECT_EQ(usable.size(), all.size() - narrow);
    // The top band is wide enough to be usable, so both lists end with the same pair.
    EXPECT_EQ(usable.back(), all.back());
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].first, zv::analysis::nominalFrequency(set.bands[i].centre));
        // The total power of the band: width in bins x 1e-6, twice for the sine reference.
        const double width = (set.bands[i].upper - set.bands[i].lower) / binHz;
        // Bands that start within the first bin are not compared. For the others, a band 10 bins
        // wide gives 10 log10(2 x 1e-6 x 10) = -46.99 dB.
        if (set.bands[i].lower > binHz)
            EXPECT_NEAR(all[i].second, 10 * std::log10(2 * 1e-6 * width), 0.01) << set.bands[i].centre;
    }
    // Pairs are appended: the caller's list grows.
    RtaPanel::bandLevelPairs(power, levels, usable, set, true);
    EXPECT_EQ(usable.size(), 2 * (all.size() - narrow));
}

TEST_F(RtaAnalysis, WeightingChangeKeepsTheAveragesAndTheRange)
{
    RtaPanel panel;
    selectData(panel.fftSizeCombo, 4096);
    panel.averagingCombo->setCurrentIndex(6);
    panel.setChannels({mic(0, "A")}, kRate, 1);
    feedAll(panel, noise(30000, 2, 0.1f), 1);
    // The number of spectra averaged so far. If it is unchanged after a setting change, the
    // average was kept and not begun again.
    const std::size_t frames = panel.model.lock()->spectrum.analyzers[0].averager.frames;
    const float level = bandLevel(panel.shownTraces[0], 100);
    // Created after feeding, so it counts only the update that the weighting change causes.
    QSignalSpy spy(&panel, &RtaPanel::spectrumUpdated);
    selectData(panel.weightingCombo, 1);
    // The weighting is applied to the averaged result and not to the samples, which is why it can
    // change without losing the average.
    EXPECT_EQ(panel.model.lock()->spectrum.analyzers[0].averager.frames, frames);
    ASSERT_EQ(spy.count(), 1) << "the weighting redraws at once";
    EXPECT_FLOAT_EQ(spy.at(0).at(1).toFloat(), -100.0f);
    EXPECT_FLOAT_EQ(spy.at(0).at(2).toFloat(), 0.0f);
    // A weighting lowers 100 Hz by 19.1 dB. The tolerance is wider than for a pure tone because
    // the curve is not flat across the band and noise fills all of it.
    EXPECT_NEAR(bandLevel(panel.shownTraces[0], 100), level - 19.1, 0.3) << "A weighting at 100 Hz";
    // A range change only moves the axes.
    selectData(panel.rangeCombo, -60);
    EXPECT_FLOAT_EQ(panel.levelView->bottomDb(), -60.0f);
    EXPECT_EQ(panel.model.lock()->spectrum.analyzers[0].averager.frames, frames);
    // Restart average empties the averages.
    panel.restartButton->click();
    // Nothing was fed after the restart, so there is no result until new samples arrive.
    EXPECT_FALSE(panel.hasResult());
}
