// The analysis worker: its stop-and-progress hook, stopping from the screen,
// closing while it runs, and a response too large for the memory.
#include "analysis/impulse_analysis.h"
#include "app/impulse/impulse_panel.h"
#include "app/impulse/wav.h"
#include "audio/signal_generator.h"
#include "impulse_support.h"
#include "support/file_faults.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sys/resource.h>

using namespace zv::app;

namespace {

// Noise decaying by 60 dB in `t` seconds.
std::vector<float> decayingNoise(double seconds, double t, unsigned seed, double rate = 48000.0)
{
    // A fixed seed gives the same noise on every run, so results from two analyses can be compared
    // exactly.
    std::mt19937 rng(seed);
    std::normal_distribution<float> n(0.0f, 1.0f);
    std::vector<float> x(std::size_t(seconds * rate));
    // The factor is 10^(-3 · time / t), an amplitude of 0.001 or -60 dB at time t. With t = 0.8 at
    // 48 kHz that is reached at sample 38400.
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = 0.5f * n(rng) * float(std::pow(10.0, -3.0 * double(i) / rate / t));
    return x;
}

// A multi-channel 32-bit float file, written byte by byte.
bool writeFloatFile(const QString& path, const std::vector<std::vector<float>>& channels, std::uint32_t rate)
{
    using namespace zv::test;
    // The first channel sets the number of frames and the others are read to the same index
    // unchecked, so there must be at least one channel and none may be shorter than the first.
    QByteArray data;
    const std::size_t frames = channels[0].size();
    // Eight channels of 20 s at 48 kHz come to 30.72 MB; reserving them avoids repeated growth
    // while 4 bytes are appended at a time.
    data.reserve(qsizetype(frames * channels.size() * 4));
    for (std::size_t i = 0; i < frames; ++i)
        for (const auto& c : channels)
            data.append(reinterpret_cast<const char*>(&c[i]), 4);
    return writeBytes(path, riff(chunk("fmt ", fmtData(3, std::uint16_t(channels.size()), rate, 32)) + chunk("data", data)));
}

QPushButton* measureButton(ImpulsePanel& panel)
{
    return panel.findChild<QPushButton*>(QStringLiteral("impMeasure"));
}

} // namespace

TEST(ImpulseWorker, TheHookStopsTheAnalysisBetweenBandsAndChangesNothingElse)
{
    const auto ir = decayingNoise(2.0, 0.8, 3);
    // The run without a hook is the reference. The comparisons below are exact, since being asked
    // between steps must not alter the arithmetic.
    const auto plain = zv::analysis::analyseImpulseStandard(ir, 48000, 1);
    std::vector<std::pair<int, int>> calls;
    const auto hooked = zv::analysis::analyseImpulseStandard(ir, 48000, 1, [&](int done, int total) {
        calls.emplace_back(done, total);
        return true;
    });
    ASSERT_EQ(calls.size(), 10u); // 8 octaves, the broadband values, the speech index
    // The hook is asked before each step with the number already finished, so it sees 0 to 9 of 10
    // and never 10 of 10.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(calls[std::size_t(i)], std::make_pair(i, 10));
    ASSERT_EQ(hooked.bands.size(), plain.bands.size());
    for (std::size_t b = 0; b < plain.bands.size(); ++b) {
        EXPECT_EQ(hooked.bands[b].t30.seconds, plain.bands[b].t30.seconds);
        EXPECT_EQ(hooked.bands[b].c50, plain.bands[b].c50);
    }
    EXPECT_EQ(hooked.broadband.t20.seconds, plain.broadband.t20.seconds);
    EXPECT_EQ(hooked.sti, plain.sti);
    EXPECT_EQ(hooked.stipa, plain.stipa);

    // Stopped at each step: nothing after it is worked out.
    for (int stopAt : {0, 3, 7, 8, 9}) {
        SCOPED_TRACE(stopAt);
        int asked = 0;
        const auto part = zv::analysis::analyseImpulseStandard(ir, 48000, 1, [&](int done, int) {
            ++asked;
            // Refusing at stopAt = 3 means the hook is asked with 0, 1, 2 and 3: four calls, three
            // finished bands.
            return done < stopAt;
        });
        EXPECT_EQ(asked, stopAt + 1);
        // At 8 all octaves are there but no broadband values; at 9 the broadband values are there
        // too. The speech index is the last step, so it keeps its -1, the mark for not worked out,
        // in all five cases.
        EXPECT_EQ(int(part.bands.size()), std::min(stopAt, 8));
        EXPECT_EQ(part.broadband.t20.seconds != 0.0, stopAt >= 9);
        EXPECT_EQ(part.sti, -1.0);
    }
}

TEST(ImpulseWorker, TheMeasureButtonStopsACalculationAndEarlierResultsStay)
{
    QTemporaryDir dir;
    const QString small = dir.filePath("Small.wav");
    ASSERT_TRUE(wav::write(small, decayingNoise(1.0, 0.3, 1), 48000, nullptr));
    // Eight responses of 20 s keep the worker busy long enough for the checks and the click below
    // to happen while it still runs.
    std::vector<std::vector<float>> eight;
    for (unsigned k = 0; k < 8; ++k)
        eight.push_back(decayingNoise(20.0, 2.0, 10 + k));
    const QString big = dir.filePath("Eight.wav");
    ASSERT_TRUE(writeFloatFile(big, eight, 48000));

    ImpulsePanel panel;
    QSignalSpy ended(&panel, &ImpulsePanel::measurementEnded);
    ASSERT_TRUE(panel.openWavFile(small));
    // Opening returns as soon as the file is read and the worker started; results appear only
    // after the wait.
    EXPECT_EQ(panel.state(), ImpulsePanel::Calculating);
    EXPECT_EQ(panel.statusText(), "Calculating…");
    ASSERT_TRUE(zv::test::waitIdle(panel));
    ASSERT_EQ(panel.results().size(), 1u);
    EXPECT_EQ(panel.statusText(), "Press ▶ Measure to start."); // "Calculating…" has gone

    ASSERT_TRUE(panel.openWavFile(big));
    // The count is shown for several responses only; the single one above had the plain text.
    EXPECT_EQ(panel.statusText(), "Calculating… 1 of 8");
    auto* button = measureButton(panel);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->text(), "■  Stop the calculation");
    EXPECT_FALSE(panel.findChild<QPushButton*>("impOpenWav")->isEnabled());
    EXPECT_FALSE(panel.findChild<QComboBox*>("impBands")->isEnabled());
    EXPECT_FALSE(panel.openWavFile(small)); // one analysis at a time
    button->click();
    // The screen goes idle at the click, while the worker may still be finishing its current band.
    // The wait that follows makes sure that nothing it brings late replaces the earlier result.
    EXPECT_EQ(panel.state(), ImpulsePanel::Idle);
    EXPECT_EQ(panel.statusText(), "The calculation was stopped.");
    ASSERT_TRUE(zv::test::waitIdle(panel));
    ASSERT_EQ(panel.results().size(), 1u);
    EXPECT_EQ(panel.results()[0].name, "Small");
    EXPECT_EQ(ended.count(), 0); // not a measurement

    // A band change re-analyses what is on screen; the chooser keeps the name.
    auto* bands = panel.findChild<QComboBox*>("impBands");
    // Selected by the value behind the entry, fraction 3, not by its position: the eight octaves
    // become 24 bands.
    bands->setCurrentIndex(bands->findData(3));
    EXPECT_EQ(panel.state(), ImpulsePanel::Calculating);
    EXPECT_EQ(panel.results()[0].analysis.bands.size(), 8u); // the old values until the new ones arrive
    ASSERT_TRUE(zv::test::waitIdle(panel));
    EXPECT_EQ(panel.results()[0].analysis.bands.size(), 24u);
    EXPECT_EQ(panel.findChild<QComboBox*>("impResult")->currentText(), "Small");
    EXPECT_EQ(ended.count(), 0);
    // The band choice is stored in the settings, so octaves are put back for panels built later.
    bands->setCurrentIndex(bands->findData(1));
    ASSERT_TRUE(zv::test::waitIdle(panel));
}

TEST(ImpulseWorker, ClosingDuringACalculationHandsNothingBack)
{
    QTemporaryDir dir;
    std::vector<std::vector<float>> eight;
    for (unsigned k = 0; k < 8; ++k)
        eight.push_back(decayingNoise(20.0, 2.0, 20 + k));
    const QString big = dir.filePath("Eight.wav");
    ASSERT_TRUE(writeFloatFile(big, eight, 48000));
    // Declared outside the block, so the receiver outlives the panel and is still there while
    // events are processed after the delete.
    QObject watcher;
    int handedBack = 0;
    {
        auto* panel = new ImpulsePanel;
        QObject::connect(panel, &ImpulsePanel::measurementEnded, &watcher, [&] { ++handedBack; });
        ASSERT_TRUE(panel->openWavFile(big));
        QCoreApplication::processEvents();
        delete panel; // waits for the worker, which stops at its next band
    }
    // Calls the worker queued before it ended would run here, after the panel is gone.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(handedBack, 0);
}

TEST(ImpulseWorker, AResponseTooLargeForTheMemoryIsReportedNotFatal)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer ends the process on a failed allocation";
#endif
    QTemporaryDir dir;
    const QString path = dir.filePath("Long.wav");
    // The file is written before the limit is set, so making 5.76 million samples does not count
    // against it.
    ASSERT_TRUE(wav::write(path, decayingNoise(60.0, 1.0, 5, 96000.0), 96000, nullptr));
    // In a child whose address space ends a little above what it uses now.
    const bool ok = zv::test::underFileSizeLimit(RLIM_INFINITY, [&] {
        // Reading the limits first keeps the hard limit as it is; only the soft one is lowered. It
        // holds for the whole process, hence the child.
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        QFile status("/proc/self/statm");
        if (!status.open(QIODevice::ReadOnly))
            return false;
        // The first field of statm is the size of the address space in pages; times the page size
        // it gives bytes.
        const qint64 pages = status.readAll().split(' ').value(0).toLongLong();
        const rlim_t now = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE));
        // Building the panel and loading the file have to fit into these 160 MiB, so that it is
        // the analysis that runs out. If the opening failed, the child would return false and the
        // test would fail.
        limit.rlim_cur = now + 160u * 1024 * 1024;
        setrlimit(RLIMIT_AS, &limit);
        ImpulsePanel panel;
        if (!panel.openWavFile(path))
            return false;
        if (!zv::test::waitIdle(panel, 120000))
            return false;
        // The failed allocation has to end as a message on an idle screen, with no partly finished
        // result kept.
        return panel.results().empty() && panel.state() == ImpulsePanel::Idle
               && panel.statusText() == "There is not enough memory to analyse the responses.";
    });
    EXPECT_TRUE(ok);
}

TEST(ImpulseWorker, AMeasurementTooLargeForTheMemoryIsRefusedBeforeItPlays)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer ends the process on a failed allocation";
#endif
    const bool ok = zv::test::underFileSizeLimit(RLIM_INFINITY, [&] {
        ImpulsePanel panel;
        auto* length = panel.findChild<QComboBox*>("impLength");
        // Looked up by seconds, the longest sweep and decay used here, to make the recording
        // large.
        length->setCurrentIndex(length->findData(20));
        auto* decay = panel.findChild<QComboBox*>("impDecay");
        decay->setCurrentIndex(decay->findData(8));
        zv::audio::SignalGenerator generator;
        QList<ChannelInfo> channels;
        for (int i = 0; i < 64; ++i) {
            ChannelInfo c;
            c.input = i;
            c.role = RoleMeasurementMic;
            channels << c;
        }
        // The 28.5 s are 20 s of sweep, 8 s of decay and half a second more: 21,888,000 frames,
        // times 64 channels and 4 bytes a sample, make 5,603,328,000 bytes.
        panel.setChannels(channels, 768000, 64);
        panel.setGenerator(&generator);
        // 64 recordings of 28.5 s at 768 kHz would take 5.6 GB.
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        QFile status("/proc/self/statm");
        if (!status.open(QIODevice::ReadOnly))
            return false;
        // The panel and the generator exist before the limit is set, so the 400 MiB are left for
        // the start itself, far less than the recordings need.
        limit.rlim_cur = rlim_t(status.readAll().split(' ').value(0).toLongLong()) * rlim_t(sysconf(_SC_PAGESIZE))
                         + 400u * 1024 * 1024;
        setrlimit(RLIMIT_AS, &limit);
        QString error;
        // The refusal must come before anything plays: the generator not being busy shows that no
        // sweep was left with it. Only the start of the message is compared, so more text may
        // follow.
        return !panel.startForTimer(&error) && panel.state() == ImpulsePanel::Idle && !generator.oneShotBusy.load()
               && error.startsWith("There is not enough memory for this measurement.");
    });
    EXPECT_TRUE(ok);
}
