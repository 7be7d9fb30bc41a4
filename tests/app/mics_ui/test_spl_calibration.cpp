// The SPL calibration dialog fed synthetic blocks as the main window's tick
// feeds it: the three methods, the thresholds, steadiness, block lengths and
// the weighted levels against scipy; results read back from the settings.
#include "app/mics/mic_library.h"
#include "app/mics/spl_calibration_dialog.h"
#include "app/setup/audio_settings.h"
#include "mics_ui_fixtures.h"
#include "modal.h"
#include "support/pyref.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <cmath>
#include <numbers>
#include <random>

using namespace zv::app;
using zv::test::MicsUiTest;

namespace {

// Every load and save below uses this name as its key. The angle brackets would be read as markup
// by a widget that guesses rich text.
const QString kDevice = QStringLiteral("Interface <1>");

class SplCalibrationTest : public MicsUiTest {};

// A sine of `dbfs` (a full-scale sine reads 0) at 1 kHz on `channel` of an
// interleaved stream, fed in uneven chunks; the other channels carry loud noise.
void feedSine(SplCalibrationDialog& d, double dbfs, double seconds, int channel = 1, int channels = 2, double rate = 48000)
{
    // Truncation drops a partial frame. 2.5 s at 48000 gives 120000 frames, which is exactly 25
    // blocks of 4800.
    const std::size_t frames = static_cast<std::size_t>(seconds * rate);
    // A full-scale sine has a mean square of 0.5 and counts as 0 dBFS, so -20 needs a peak of 0.1
    // and -30 one of about 0.0316.
    const double amplitude = std::pow(10.0, dbfs / 20);
    std::vector<float> x(frames * static_cast<std::size_t>(channels));
    std::mt19937 rng(7);
    // Uniform noise up to 0.9 has a mean square of 0.27, about -2.7 dBFS. Reading the wrong
    // channel would therefore land far above the tones of -19 to -30 dBFS used below.
    std::uniform_real_distribution<float> loud(-0.9f, 0.9f);
    for (std::size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c)
            x[i * channels + c] = loud(rng);
        // Overwrites the noise on one channel, so `channel` counts from 0 and must be less than
        // `channels`. The phase starts at zero on each call. A block of 0.1 s holds exactly 100
        // cycles, so calls made of whole blocks join without a click that could upset the
        // steadiness check.
        x[i * channels + channel] =
            static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * 1000 * static_cast<double>(i) / rate));
    }
    // The sizes add up to 7634 frames and don't divide a block evenly. The third chunk runs from
    // frame 1037 to 5133 and so crosses the block boundary at 4800, which makes `feed` split a
    // chunk and carry the rest over.
    const std::size_t chunks[] = {1000, 37, 4096, 2500, 1};
    std::size_t at = 0;
    for (int k = 0; at < frames; ++k) {
        const std::size_t n = std::min(chunks[k % 5], frames - at);
        // `n` counts frames, not samples, so the pointer has to advance by `channels` values per
        // frame.
        d.feed(x.data() + at * channels, n, channels);
        at += n;
    }
}

// One block whose mean square reads exactly `dbfs`.
zv::analysis::MeterBlock exactBlock(double dbfs)
{
    // The inverse of the dBFS scale: -30 dBFS gives 0.001 / 2 = 0.0005.
    double m = std::pow(10.0, dbfs / 10) / 2;
    // The power and the logarithm can each be off in the last digit, which would put a value meant
    // to sit on a threshold on the wrong side of it. The loop moves `m` one representable number
    // at a time until it converts back exactly, and gives up after 64 steps.
    for (int i = 0; i < 64 && zv::analysis::meanSquareToDbfs(m) != dbfs; ++i)
        m = std::nextafter(m, zv::analysis::meanSquareToDbfs(m) < dbfs ? 1.0 : 0.0);
    EXPECT_NEAR(zv::analysis::meanSquareToDbfs(m), dbfs, 1e-12);
    zv::analysis::MeterBlock b;
    // With a single sample the sum of squares is also the mean square. Each weighting gets the
    // same sum, so the level is the same whichever one is read.
    b.samples = 1;
    for (double& s : b.sumSquares)
        s = m;
    return b;
}

// Pairs of stream channel and label. The channels differ from the list positions on purpose:
// position 0 is channel 1 and position 1 is channel 3, so mixing up the two shows in the results.
QList<QPair<int, QString>> inputs()
{
    return {{1, QStringLiteral("<i>Stage</i>")}, {3, QStringLiteral("Desk")}};
}

} // namespace

// The offset is the level played minus the level read: 94 - (-30) = 124, so 0 dBFS stands for 124
// dB SPL.
TEST_F(SplCalibrationTest, CalibratorOnAMinusThirtyDbfsSineStores124)
{
    SplCalibrationDialog d(inputs(), kDevice, 48000, nullptr);
    QSignalSpy changed(&d, &SplCalibrationDialog::calibrationChanged);
    d.updateReadings();
    EXPECT_EQ(d.calibratorReading->text(), QStringLiteral("Press ▶ Measure first"));
    EXPECT_FALSE(d.calibrateButton->isEnabled());
    EXPECT_EQ(d.stateChip->text(), QStringLiteral("Not calibrated yet"));
    EXPECT_FALSE(d.removeButton->isEnabled());

    // 25 blocks are enough to calibrate but fewer than the 30 that steadiness needs. That is why
    // the status still says it is waiting while the button is already enabled.
    feedSine(d, -30, 2.5);
    EXPECT_EQ(d.history.size(), 25u);
    EXPECT_NEAR(d.recentLevel(0, 20), -30.0, 0.005);
    d.updateReadings();
    EXPECT_EQ(d.calibratorReading->text(), QStringLiteral("-30.0 dBFS"));
    EXPECT_EQ(d.calibratorStatus->text(), QStringLiteral("Waiting for a steady level…"));
    ASSERT_TRUE(d.calibrateButton->isEnabled());
    // A decimal comma must be read like a point.
    d.calibratorLevel->setCurrentText(QStringLiteral("94,0"));
    d.calibrateButton->click();
    const InputCalibration cal = AudioSettings::loadInputCalibration(kDevice, 1);
    EXPECT_DOUBLE_EQ(cal.splOffset, 124.0);
    EXPECT_EQ(cal.splMethod, SplCalibrator);
    EXPECT_LE(std::abs(cal.splDate.secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(d.stateChip->text().startsWith(QStringLiteral("0 dBFS = 124.0 dB SPL  ·  Sound calibrator  ·  ")));
    EXPECT_TRUE(d.removeButton->isEnabled());
    d.updateReadings();
    // Once an offset is stored, the reading adds it to the level: -30 + 124 = 94.
    EXPECT_EQ(d.calibratorReading->text(), QStringLiteral("-30.0 dBFS   (94.0 dB SPL)"));
    // The other input is untouched.
    EXPECT_TRUE(std::isnan(AudioSettings::loadInputCalibration(kDevice, 3).splOffset));
}

// One feed serves the whole test, so the level stays at -30 dBFS and only the typed text decides
// whether something is stored. Both ends of each range are accepted: 40 to 160 for the calibrator,
// 20 to 160 for the meter.
TEST_F(SplCalibrationTest, CalibratorAndMeterEntriesAreCheckedBeforeStoring)
{
    SplCalibrationDialog d(inputs(), kDevice, 48000, nullptr);
    feedSine(d, -30, 3.0);
    // The refusal quotes the number that was understood, not the text typed: "1e3" comes back as
    // 1000. "inf" and "nan" count as unreadable, not as out of range.
    const auto impossible = [](const char* level) {
        return QStringLiteral("A calibrator level of %1 dB SPL is not possible: sound calibrators play from 40 to 160 "
                              "dB SPL (most 94 or 114). Enter the level printed on the calibrator.")
            .arg(QString::fromUtf8(level));
    };
    const QString unreadable = QStringLiteral("Enter the calibrator's level (for example 94).");
    struct Entry {
        const char* level;
        QString refusal;  // empty: stored
    };
    for (const Entry& c : {Entry{"40", {}}, Entry{"160", {}}, Entry{"0", impossible("0")},
                           Entry{"-94", impossible("-94")}, Entry{"39.9", impossible("39.9")},
                           Entry{"160.1", impossible("160.1")}, Entry{"1e3", impossible("1000")},
                           Entry{"x", unreadable}, Entry{"", unreadable}, Entry{"inf", unreadable},
                           Entry{"nan", unreadable}}) {
        // Clears what the previous entry stored; otherwise a refused entry would still find an old
        // offset and look stored.
        QSettings().remove(QStringLiteral("inputs"));
        d.calibratorLevel->setCurrentText(QString::fromUtf8(c.level));
        // Armed only where a box must come: a stored level shows none.
        auto box = c.refusal.isEmpty() ? nullptr : zv::test::answerBox(QMessageBox::Ok);
        d.calibrateToLevel();
        if (box) {
            EXPECT_TRUE(box->shown) << c.level;
            EXPECT_EQ(box->text, c.refusal) << c.level;
        }
        EXPECT_EQ(!std::isnan(AudioSettings::loadInputCalibration(kDevice, 1).splOffset), c.refusal.isEmpty())
            << c.level;
    }
    // Typed and confirmed with Enter, as a user does: not made one of the
    // choices, and the button says why it stores nothing.
    d.show();
    // Selecting everything first makes the typed 0 replace the text left by the loop instead of
    // being added to it.
    d.calibratorLevel->lineEdit()->selectAll();
    QTest::keyClicks(d.calibratorLevel->lineEdit(), QStringLiteral("0"));
    QTest::keyClick(d.calibratorLevel->lineEdit(), Qt::Key_Return);
    // An editable QComboBox by default adds text confirmed with Enter to its list, so the
    // unchanged count and the failed search show that this is turned off.
    EXPECT_EQ(d.calibratorLevel->count(), 4);
    EXPECT_EQ(d.calibratorLevel->findText(QStringLiteral("0")), -1);
    d.updateReadings();
    // The button depends on the incoming level, not on the typed number, so the impossible 0 is
    // refused only on the click.
    ASSERT_TRUE(d.calibrateButton->isEnabled());
    QSettings().remove(QStringLiteral("inputs"));
    auto zero = zv::test::answerBox(QMessageBox::Ok);
    d.calibrateButton->click();
    EXPECT_TRUE(zero->shown);
    EXPECT_EQ(zero->text, impossible("0"));
    EXPECT_TRUE(std::isnan(AudioSettings::loadInputCalibration(kDevice, 1).splOffset));
    d.hide();

    struct Case { const char* level; bool stored; };
    // Chosen by item data, not by position. The data is the same weighting index that
    // `recentLevel` takes, with 0 for unweighted.
    d.weightingBox->setCurrentIndex(d.weightingBox->findData(0));
    for (const Case& c : {Case{"20", true}, Case{"160", true}, Case{"+85", true}, Case{"19.9", false}, Case{"160.5", false}}) {
        QSettings().remove(QStringLiteral("inputs"));
        d.meterValueField->setText(QString::fromUtf8(c.level));
        auto box = c.stored ? nullptr : zv::test::answerBox(QMessageBox::Ok);
        d.matchMeter();
        if (box)
            EXPECT_EQ(box->text, QStringLiteral("Enter the value the sound level meter shows.")) << c.level;
        const double offset = AudioSettings::loadInputCalibration(kDevice, 1).splOffset;
        EXPECT_EQ(!std::isnan(offset), c.stored) << c.level;
        if (std::string(c.level) == "+85") {
            // 85 - (-30) = 115. The tolerance leaves room for the rounding of stored offsets to
            // 0.01 dB and for the small error of the measured level.
            EXPECT_NEAR(offset, 115.0, 0.011);
            EXPECT_EQ(AudioSettings::loadInputCalibration(kDevice, 1).splMethod, SplMatchedToMeter);
        }
    }
}

TEST_F(SplCalibrationTest, ThresholdsOfTheCalibratorAndTheMeter)
{
    struct Case {
        double dbfs;
        bool enabled;
        const char* status;
        bool calibrates;
    };
    // Each pair straddles or touches a limit. -1.0 still calibrates and -0.99 is too loud. At
    // exactly -80.0 the button is enabled but storing is refused, while at -80.01 the button is
    // disabled too.
    const Case cases[] = {
        {-1.0, true, "Waiting for a steady level…", true},
        {-0.99, false, "Too loud: lower the input gain (the sound is close to clipping).", false},
        {-70.0, true, "Waiting for a steady level…", true},
        {-80.0, true, "Very quiet: is the calibrator on, and phantom power switched on if the microphone needs it?", false},
        {-80.01, false, "Very quiet: is the calibrator on, and phantom power switched on if the microphone needs it?", false},
    };
    SplCalibrationDialog d(inputs(), kDevice, 48000, nullptr);
    // The blocks are put straight into `history` without a call to `feed`, so the flag that sound
    // is arriving has to be set by hand.
    d.receiving = true;
    for (const Case& c : cases) {
        QSettings().remove(QStringLiteral("inputs"));
        // A single block can never be steady, so the rows that calibrate show the waiting text.
        d.history = {exactBlock(c.dbfs)};
        d.updateReadings();
        EXPECT_EQ(d.calibrateButton->isEnabled(), c.enabled) << c.dbfs;
        EXPECT_EQ(d.calibratorStatus->text(), QString::fromUtf8(c.status)) << c.dbfs;
        // Rows with a disabled button end here, since a user could not start the calibration. Of
        // the rest, only -80.0 expects a box.
        if (!c.enabled && !c.calibrates)
            continue;
        auto box = c.calibrates ? nullptr : zv::test::answerBox(QMessageBox::Ok);
        d.calibrateToLevel();
        EXPECT_EQ(!std::isnan(AudioSettings::loadInputCalibration(kDevice, 1).splOffset), c.calibrates) << c.dbfs;
        if (box)
            EXPECT_EQ(box->text, QStringLiteral("No sound is coming in on this input.")) << c.dbfs;
    }

    // The meter refuses at -90 dBFS and below, and matches just above.
    d.meterValueField->setText(QStringLiteral("60"));
    d.weightingBox->setCurrentIndex(d.weightingBox->findData(0));
    for (double dbfs : {-90.0, -89.99}) {
        QSettings().remove(QStringLiteral("inputs"));
        d.history = {exactBlock(dbfs)};
        d.updateReadings();
        // Unlike the calibrator button at its lower limit, this one stays enabled on both sides of
        // -90, so the refusal comes from `matchMeter` itself.
        EXPECT_TRUE(d.matchButton->isEnabled());
        auto box = dbfs <= -90 ? zv::test::answerBox(QMessageBox::Ok) : nullptr;
        d.matchMeter();
        const double offset = AudioSettings::loadInputCalibration(kDevice, 1).splOffset;
        if (box) {
            EXPECT_EQ(box->text, QStringLiteral("No sound is coming in on this input."));
            EXPECT_TRUE(std::isnan(offset));
        } else {
            // 60 - (-89.99) = 149.99.
            EXPECT_DOUBLE_EQ(offset, 149.99);
        }
    }

    // Digital silence on an uncalibrated input: the dash, followed by the unit.
    QSettings().remove(QStringLiteral("inputs"));
    // A block full of zeros differs from having no block: its mean square of 0 has no finite level
    // in decibels, so only the number becomes a dash.
    zv::analysis::MeterBlock silent;
    silent.samples = 4800;
    d.history = {silent};
    d.updateReadings();
    EXPECT_EQ(d.calibratorReading->text(), QStringLiteral("— dBFS"));
}

TEST_F(SplCalibrationTest, SteadinessNeedsThirtyBlocks)
{
    SplCalibrationDialog d(inputs(), kDevice, 48000, nullptr);
    // 29 blocks, one short of the requirement. The 0.1 s fed further down adds exactly the missing
    // one.
    feedSine(d, -20, 2.9);
    ASSERT_EQ(d.history.size(), 29u);
    EXPECT_FALSE(d.isSteady(0));
    d.updateReadings();
    EXPECT_EQ(d.calibratorStatus->text(), QStringLiteral("Waiting for a steady level…"));
    feedSine(d, -20, 0.1);
    ASSERT_EQ(d.history.size(), 30u);
    EXPECT_TRUE(d.isSteady(0));
    d.updateReadings();
    EXPECT_EQ(d.calibratorStatus->text(), QStringLiteral("Steady: ready to calibrate."));
    EXPECT_EQ(d.meterStatus->text(), QStringLiteral("Steady: ready to match."));
    // A jump of 1 dB in the last half second is not steady; the history stops at 100 blocks.
    feedSine(d, -19, 0.5);
    // The last 30 blocks now hold 25 at -20 and 5 at -19 dBFS.
    EXPECT_FALSE(d.isSteady(0));
    // 30 + 5 + 100 = 135 blocks have been fed by now, so the oldest must have been dropped.
    feedSine(d, -20, 10);
    EXPECT_EQ(d.history.size(), SplCalibrationDialog::maxBlocks);
}

TEST_F(SplCalibrationTest, BlockLengthFollowsTheRateAndABadRateIs48000)
{
    struct Case { double rate; std::uint64_t block; };
    // A block is a tenth of a second, so 44100 gives 4410 samples. Infinity is in the list because
    // it would pass a plain check for a rate above zero.
    for (const Case& c : {Case{44100, 4410}, Case{96000, 9600}, Case{48000, 4800}, Case{0, 4800}, Case{-1, 4800},
                          Case{NAN, 4800}, Case{INFINITY, 4800}}) {
        SplCalibrationDialog d(inputs(), kDevice, c.rate, nullptr);
        EXPECT_EQ(d.blockLength, c.block) << c.rate;
        EXPECT_EQ(d.meter.sampleRate, static_cast<double>(c.block) * 10) << c.rate;
    }
    SplCalibrationDialog d(inputs(), kDevice, 44100, nullptr);
    feedSine(d, -20, 1.0, 1, 2, 44100);
    EXPECT_EQ(d.history.size(), 10u);
    EXPECT_EQ(d.history.front().samples, 4410u);
    // 44100 frames fill ten blocks of 4410 exactly, so nothing may be left waiting in a partial
    // block.
    EXPECT_EQ(d.blockFill, 0u);
    EXPECT_NEAR(d.recentLevel(0, 10), -20.0, 0.01);
}

TEST_F(SplCalibrationTest, SwitchingInputsStartsAgainAndAChannelOutsideTheStreamIsIgnored)
{
    SplCalibrationDialog d(inputs(), kDevice, 48000, nullptr);
    feedSine(d, -20, 0.5);
    EXPECT_TRUE(d.receiving);
    d.inputBox->setCurrentIndex(1); // channel 3
    // Blocks of the old channel must not be averaged with those of the new one.
    EXPECT_TRUE(d.history.empty());
    d.updateReadings();
    // An empty history after sound has been fed reads as a bare dash, unlike the prompt shown
    // before the first feed.
    EXPECT_EQ(d.calibratorReading->text(), QStringLiteral("—"));
    feedSine(d, -20, 0.5, 1, 2); // a 2-channel stream has no channel 3
    EXPECT_TRUE(d.history.empty());
    feedSine(d, -25, 0.5, 3, 4);
    EXPECT_EQ(d.history.size(), 5u);
    // Asking for 20 blocks when only 5 exist averages those 5.
    EXPECT_NEAR(d.recentLevel(0, 20), -25.0, 0.01);
}

TEST_F(SplCalibrationTest, WeightedLevelsOfPinkNoiseAgreeWithScipy)
{
    // Pink noise (Kellet's filter on white noise) on the third of four channels.
    const std::size_t frames = 3 * 48000;
    std::vector<double> pink(frames);
    std::mt19937 rng(11);
    std::normal_distribution<double> g(0, 0.05);
    double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
    for (double& y : pink) {
        const double w = g(rng);
        // Each line is a one-pole filter with its own corner, and their sum falls by roughly 3 dB
        // per octave. Pink noise spreads its energy over the whole band, so it tests the weighting
        // curves far from 1 kHz, where a sine would not.
        b0 = 0.99886 * b0 + w * 0.0555179;
        b1 = 0.99332 * b1 + w * 0.0750759;
        b2 = 0.96900 * b2 + w * 0.1538520;
        b3 = 0.86650 * b3 + w * 0.3104856;
        b4 = 0.55000 * b4 + w * 0.5329522;
        b5 = -0.7616 * b5 - w * 0.0168980;
        y = b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362;
        // Set after `y` because it carries this white sample into the next output: a delay of one
        // sample.
        b6 = w * 0.115926;
    }
    std::vector<float> x(frames * 4);
    std::mt19937 other(3);
    std::uniform_real_distribution<float> loud(-0.9f, 0.9f);
    for (std::size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < 4; ++c)
            x[i * 4 + c] = loud(other);
        x[i * 4 + 2] = static_cast<float>(pink[i]);
    }
    std::vector<double> asFloat(frames);
    // The reference gets the samples after rounding to float, so both sides measure identical
    // values.
    for (std::size_t i = 0; i < frames; ++i)
        asFloat[i] = x[i * 4 + 2];

    // Channels count from 0, so channel 2 is the third of the four.
    SplCalibrationDialog d({{2, QStringLiteral("In 3")}}, kDevice, 48000, nullptr);
    const std::size_t chunks[] = {333, 4096, 1, 1777, 2048};
    for (std::size_t at = 0, k = 0; at < frames; ++k) {
        const std::size_t n = std::min(chunks[k % 5], frames - at);
        d.feed(x.data() + at * 4, n, 4);
        at += n;
    }
    ASSERT_EQ(d.history.size(), 30u);
    // The script builds the A and C curves from their zeros at 0 Hz and their poles in Hz, scales
    // each to a gain of 1 at 1 kHz, and takes the level over the whole signal. The factor 2 in the
    // logarithm is the same scale as above, on which a full-scale sine reads 0.
    const auto ref = zv::test::pythonRef(
        // At 48 kHz the bilinear transform bends A near its top; at four
        // times the rate the digital filter follows the analogue poles.
        "from scipy import signal\n"
        "fs = 4*48000.0\n"
        "x = signal.resample_poly(x, 4, 1)\n"
        "f1, f2, f3, f4 = 20.598997, 107.65265, 737.86223, 12194.217\n"
        "def level(z, p):\n"
        "    z = np.array(z); p = -2*np.pi*np.array(p)\n"
        "    w = 2*np.pi*1000.0\n"
        "    k = 1.0/abs(np.prod(1j*w - z)/np.prod(1j*w - p))\n"
        "    zd, pd, kd = signal.bilinear_zpk(z, p, k, fs)\n"
        "    y = signal.sosfilt(signal.zpk2sos(zd, pd, kd), x)\n"
        "    return 10*np.log10(2*np.mean(y*y))\n"
        "a = level([0,0,0,0], [f1,f1,f2,f3,f4,f4])\n"
        "c = level([0,0], [f1,f1,f4,f4])\n"
        "np.array([a, c, 10*np.log10(2*np.mean(x*x))]).tofile(sys.argv[2])\n",
        asFloat);
    ASSERT_EQ(ref.size(), 3u);
    // The script returns A, C, unweighted, while the dialog's indices are 0 unweighted, 1 A and 2
    // C, hence the crossed order. The unweighted level passes through no weighting filter and gets
    // the tighter tolerance.
    EXPECT_NEAR(d.recentLevel(1, 30), ref[0], 0.1);
    EXPECT_NEAR(d.recentLevel(2, 30), ref[1], 0.1);
    EXPECT_NEAR(d.recentLevel(0, 30), ref[2], 0.05);
    // And the meter tab reads the chosen weighting.
    d.weightingBox->setCurrentIndex(d.weightingBox->findData(2));
    d.updateReadings();
    EXPECT_EQ(d.meterReading->text(), SplCalibrationDialog::formatLevel(d.recentLevel(2, 30), 1) + QStringLiteral(" dBFS"));
}

// The guide value is 94 - sensitivity + maximum input level - gain, all in dB relative to 1 V.
// Here 10 mV/Pa is -40 dB and +4 dBu is +1.78 dBV, so 94 + 40 + 1.78 - 30 = 105.78.
TEST_F(SplCalibrationTest, SensitivityGivesTheGuideAndStoresItsSettings)
{
    SplCalibrationDialog d(inputs(), kDevice, 48000, nullptr);
    d.selectMethod(1);
    EXPECT_EQ(d.pages->currentIndex(), 1);
    EXPECT_EQ(d.inputLevelField->text(), QStringLiteral("+4"));
    d.sensitivityUnit->setCurrentIndex(1);
    d.sensitivityField->setText(QStringLiteral("10"));
    d.gainField->setText(QStringLiteral("30"));
    EXPECT_EQ(d.sensitivityReading->text(), QStringLiteral("0 dBFS = 105.8 dB SPL"));
    ASSERT_TRUE(d.useValueButton->isEnabled());
    d.useValueButton->click();
    const InputCalibration cal = AudioSettings::loadInputCalibration(kDevice, 1);
    EXPECT_DOUBLE_EQ(cal.splOffset, 105.78);
    EXPECT_EQ(cal.splMethod, SplFromSensitivity);
    QSettings s;
    // These entries are kept as typed, plus sign included, under keys separate from the input's
    // own calibration.
    EXPECT_EQ(s.value(QStringLiteral("spl/maxInputLevel")).toString(), QStringLiteral("+4"));
    EXPECT_EQ(s.value(QStringLiteral("spl/maxInputUnit")).toInt(), 0);
    EXPECT_EQ(s.value(QStringLiteral("spl/gain")).toString(), QStringLiteral("30"));

    struct Case { const char* sens; int unit; const char* text; };
    // The sign of a sensitivity in dB is ignored: 38 and -38 both give 94 + 38 + 1.78 - 30 =
    // 103.78. In mV/Pa, zero and negative values have no logarithm, so they give a dash and
    // disable the button.
    for (const Case& c : {Case{"38", 0, "0 dBFS = 103.8 dB SPL"}, Case{"-38", 0, "0 dBFS = 103.8 dB SPL"},
                          Case{"0", 1, "—"}, Case{"-10", 1, "—"}, Case{"", 0, "—"}}) {
        d.sensitivityUnit->setCurrentIndex(c.unit);
        d.sensitivityField->setText(QString::fromUtf8(c.sens));
        EXPECT_EQ(d.sensitivityReading->text(), QString::fromUtf8(c.text)) << c.sens;
        EXPECT_EQ(d.useValueButton->isEnabled(), std::string(c.text) != "—") << c.sens;
    }
    // The second unit is dBV. +1,7815 dBV is the same voltage as +4 dBu, so the result must match
    // the first one.
    d.inputLevelUnit->setCurrentIndex(1);
    d.sensitivityField->setText(QStringLiteral("-40"));
    d.inputLevelField->setText(QStringLiteral("+1,7815"));
    EXPECT_EQ(d.sensitivityReading->text(), QStringLiteral("0 dBFS = 105.8 dB SPL"));

    // Rounding to 0.01 dB.
    d.storeCalibration(105.834, SplFromSensitivity);
    EXPECT_DOUBLE_EQ(AudioSettings::loadInputCalibration(kDevice, 1).splOffset, 105.83);
}

TEST_F(SplCalibrationTest, TheMicrophonesSensitivityFillsTheFieldAndRemovalKeepsTheMicrophone)
{
    MicLibrary lib;
    lib.reload();
    MicProfile p = zv::test::micNamed(QStringLiteral("M"));
    p.sensitivityMvPerPa = 10;
    QString error;
    const QString id = lib.save(p, &error);
    InputCalibration cal;
    cal.mic = id;
    cal.splOffset = 120;
    cal.splMethod = SplCalibrator;
    cal.splDate = QDateTime::currentDateTime();
    // Saved before the dialog opens, so the dialog finds both the microphone and its calibration
    // when it switches to channel 3.
    AudioSettings::saveInputCalibration(kDevice, 3, cal);

    SplCalibrationDialog d(inputs(), kDevice, 48000, &lib);
    EXPECT_TRUE(d.sensitivityField->text().isEmpty()) << "input 1 has no microphone";
    d.inputBox->setCurrentIndex(1);
    // 10 mV/Pa is 0.01 V, and 20 * log10(0.01) = -40, filled in with the dB unit.
    EXPECT_EQ(d.sensitivityField->text(), QStringLiteral("-40.0"));
    EXPECT_EQ(d.sensitivityUnit->currentIndex(), 0);

    QSignalSpy changed(&d, &SplCalibrationDialog::calibrationChanged);
    auto no = zv::test::answerBox(QMessageBox::No);
    d.removeButton->click();
    EXPECT_EQ(no->text, QStringLiteral("Remove the SPL calibration of \"Desk\"?"));
    // Answering No must leave the stored offset alone and send no signal.
    EXPECT_DOUBLE_EQ(AudioSettings::loadInputCalibration(kDevice, 3).splOffset, 120);
    EXPECT_EQ(changed.count(), 0);
    auto yes = zv::test::answerBox(QMessageBox::Yes);
    d.removeButton->click();
    EXPECT_TRUE(yes->shown);
    const InputCalibration after = AudioSettings::loadInputCalibration(kDevice, 3);
    EXPECT_TRUE(std::isnan(after.splOffset));
    // Removal clears only the SPL part; the microphone chosen for the input is stored in the same
    // record and has to survive.
    EXPECT_EQ(after.mic, id);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(d.stateChip->text(), QStringLiteral("Not calibrated yet"));

    // An input's label is plain text in the question.
    d.inputBox->setCurrentIndex(0);
    d.storeCalibration(100, SplCalibrator);
    auto plain = zv::test::answerBox(QMessageBox::No);
    d.removeCalibration();
    EXPECT_EQ(plain->text, QStringLiteral("Remove the SPL calibration of \"<i>Stage</i>\"?"));
    // By default a message box guesses the format and would show this label in italics without its
    // tags.
    EXPECT_EQ(plain->format, Qt::PlainText);
}
