// The sound level screen with its analysis on a thread of its own: audio fed
// through analyseAudio (and losses through setAudioLoss) from a std::thread
// while the GUI thread paints, changes settings, resets, logs and reports,
// as users do; and the threaded path ending bit for bit where the serial
// analyse path ends, log and saved file included (read back with Python).
#include "analysis/worker_pool.h"
#include "app/soundlevel/spl_log_file.h"
#include "spl_screen_support.h"
#include "support/held_lock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <thread>
#include <vector>

using namespace zv::app;
using namespace zv::test;

namespace {

constexpr double kRate = 48000.0;
constexpr int kChannels = 3; // two microphones and a reference between them

// A concert-like signal, the same in every run: per channel a 1 kHz sine
// whose level wanders, pink-ish noise and, now and then, clipped bursts.
std::vector<float> makeAudio(double seconds)
{
    const std::size_t frames = std::size_t(seconds * kRate);
    std::vector<float> out(frames * kChannels);
    std::uint32_t seed = 12345;
    double lowpass[kChannels] = {};
    for (std::size_t f = 0; f < frames; ++f) {
        const double t = double(f) / kRate;
        for (int c = 0; c < kChannels; ++c) {
            seed = seed * 1664525u + 1013904223u;
            const double white = double(seed >> 8) / double(1u << 24) * 2.0 - 1.0;
            lowpass[c] = 0.97 * lowpass[c] + 0.03 * white;
            const double level = 0.05 + 0.2 * (0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * 0.3 * t + c));
            double v = level * std::sin(2.0 * std::numbers::pi * (1000.0 + 200.0 * c) * t) + 0.5 * lowpass[c] + 0.02 * white;
            if (std::fmod(t, 2.5) > 2.4) // a burst into the limit
                v = std::clamp(v * 20.0, -1.0, 1.0);
            out[f * kChannels + std::size_t(c)] = float(v);
        }
    }
    return out;
}

QList<ChannelInfo> inputs(double offset)
{
    return {micInput(0, QStringLiteral("FOH"), offset), referenceInput(1), micInput(2, QStringLiteral("Stage"))};
}

// Time from the audio itself, twenty times faster, so a log's minute
// (and its autosave) comes every three seconds of audio.
struct AudioClock {
    std::atomic<std::int64_t> ms{0};
    std::int64_t base = 0;
    void at(std::size_t frame) { ms.store(base + std::int64_t(double(frame) * 20000.0 / kRate), std::memory_order_relaxed); }
    SplPanel::Clock clock()
    {
        return [this] { return ms.load(std::memory_order_relaxed); };
    }
};

// Chunks of the sizes the window drains, some cut inside a 100 ms block.
std::size_t chunkAt(std::size_t k)
{
    static constexpr std::size_t kSizes[] = {4096, 4096, 1024, 3000, 4096, 17};
    return kSizes[k % std::size(kSizes)];
}

// Feeds `audio` in chunks: the clock set before each, a loss told every 23rd
// chunk; with `speed`, at most that many times as fast as it plays.
template <typename Analyse, typename Loss>
void play(const std::vector<float>& audio, AudioClock& clock, Analyse analyse, Loss loss, double speed = 0)
{
    const std::size_t frames = audio.size() / kChannels;
    const auto start = std::chrono::steady_clock::now();
    zv::analysis::AudioLoss total;
    std::size_t at = 0;
    for (std::size_t k = 0; at < frames; ++k) {
        if (speed > 0)
            std::this_thread::sleep_until(start + std::chrono::microseconds(std::int64_t(double(at) / kRate / speed * 1e6)));
        const std::size_t n = std::min(chunkAt(k), frames - at);
        clock.at(at);
        if (k % 23 == 22) {
            total.ms += 12.5;
            total.blocks += 1;
            total.driverBlocks += k % 2;
            loss(total);
        }
        analyse(audio.data() + at * kChannels, n);
        at += n;
    }
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameValues(const zv::analysis::SplLogValues& a, const zv::analysis::SplLogValues& b)
{
    for (int w = 0; w < 3; ++w)
        if (!sameBits(a.leq[w], b.leq[w]) || !sameBits(a.max[w], b.max[w]) || !sameBits(a.min[w], b.min[w])
            || !sameBits(a.peak[w], b.peak[w]))
            return false;
    return a.overload == b.overload;
}

QString logFile(const QString& id)
{
    return splLogFolder() + QLatin1Char('/') + id + QStringLiteral(".zvspl");
}

// Python's json: both files hold the same log apart from its name.
bool pythonSameLog(const QString& a, const QString& b, QString* why)
{
    QProcess python;
    python.start(QStringLiteral(ZV_PYTHON),
                 {QStringLiteral("-c"),
                  QStringLiteral("import json,sys\n"
                                 "a=json.load(open(sys.argv[1])); b=json.load(open(sys.argv[2]))\n"
                                 "a.pop('name'); b.pop('name')\n"
                                 "print(len(a['rows']), a == b)"),
                  a, b});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        *why = QString::fromUtf8(python.readAllStandardError());
        return false;
    }
    *why = QString::fromUtf8(python.readAllStandardOutput()).trimmed();
    return why->endsWith(QStringLiteral("True")) && !why->startsWith(QStringLiteral("0 "));
}

class SplPanelThread : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearSplSettings();
        QDir(splLogFolder()).removeRecursively();
        QDir().mkpath(splLogFolder());
    }
    void TearDown() override { QDir(splLogFolder()).removeRecursively(); }
};

} // namespace

TEST_F(SplPanelThread, AnalysisOnItsOwnThreadWhileTheScreenIsUsed)
{
    const std::vector<float> audio = makeAudio(12.0);
    AudioClock clock;
    clock.base = QDateTime(QDate(2026, 5, 2), QTime(20, 0, 0)).toMSecsSinceEpoch();
    clock.at(0);
    zv::analysis::WorkerPool pool(2);

    SplPanel p;
    p.setClock(clock.clock());
    p.resize(1200, 800);
    p.show();
    p.setWorkerPool(&pool);
    p.setChannels(inputs(120.0), kRate, kChannels);
    ASSERT_TRUE(p.startLog());
    const QString firstLog = p.logId;

    // The audio keeps pace with the screen's use: every half second of it
    // waits (for a generous while at most) until the GUI took two more turns.
    std::atomic<bool> done{false};
    std::atomic<int> turns{0};
    std::thread analysis([&] {
        std::size_t fed = 0;
        play(audio, clock,
             [&](const float* s, std::size_t n) {
                 const int wanted = 2 * int(fed / std::size_t(kRate / 2));
                 const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                 while (turns.load() < wanted && std::chrono::steady_clock::now() < until)
                     std::this_thread::sleep_for(std::chrono::milliseconds(1));
                 p.analyseAudio(s, n);
                 fed += n;
             },
             [&](const zv::analysis::AudioLoss& total) { p.setAudioLoss(total); }, 4.0);
        done = true;
    });

    // What users do on the screen, in turns, while the audio goes on.
    int step = 0, stepsWhileFed = 0;
    bool restarted = false;
    QString lastLog = firstLog;
    while (!done || step < 12) {
        p.takeAnalysed();
        p.paintIfDue();
        QCoreApplication::processEvents();
        switch (step++ % 12) {
        case 0: choose(p.graphWeightingCombo, step % 3); break;
        case 1: p.bandGraphButton->click(); choose(p.bandsCombo, step % 2 ? 1 : 3); break;
        case 2: p.levelGraphButton->click(); choose(p.graphSpanCombo, step % 2 ? 60 : 300); break;
        case 3: EXPECT_EQ(p.reportSection().kind, ReportKind::SoundLevel); break;
        case 4: EXPECT_EQ(p.snapshotReadings().size(), p.meters.size()); break;
        case 5: EXPECT_TRUE(p.remoteState().contains(QStringLiteral("meters"))); break;
        case 6: p.setPaused(step % 2 == 0); break;
        case 7: p.detailsButton->click(); break;
        case 8: p.resetButton->click(); break;
        case 9:
            // Once: a new calibration ends the log and reconfigures; a new log follows.
            if (!restarted && step > 30) {
                restarted = true;
                p.setChannels(inputs(118.5), kRate, kChannels);
                EXPECT_FALSE(p.isLogging());
                ASSERT_TRUE(p.startLog());
                lastLog = p.logId;
            }
            break;
        case 10: p.updateChannelColors(inputs(118.5)); break;
        case 11: choose(p.trendSpanCombo, step % 2 ? 3600 : 14400); break;
        }
        (void)p.hasResult();
        (void)p.isLogging();
        (void)p.logRowCount();
        if (!done)
            ++stepsWhileFed;
        ++turns;
    }
    analysis.join();
    EXPECT_GE(stepsWhileFed, 40) << "the screen was hardly used while the audio came";
    p.setPaused(false);
    p.takeAnalysed();
    p.paintIfDue();

    // The running log was saved by the minute while the audio went on.
    ASSERT_TRUE(p.isLogging());
    SplPanelTest::waitForWriter(p);
    EXPECT_TRUE(QFileInfo::exists(logFile(lastLog))) << "no autosave reached the writer";
    EXPECT_TRUE(p.logSaveError().isEmpty()) << p.logSaveError().toStdString();
    const std::size_t rows = p.logRowCount();
    EXPECT_GT(rows, 0u);
    ASSERT_TRUE(p.stopLog());
    StoredSplLog back;
    QString error;
    ASSERT_TRUE(readSplLog(logFile(lastLog), &back, &error)) << error.toStdString();
    EXPECT_GE(back.log.rows.size(), rows);

    // A last second on the serial path: the screen after the resets.
    clock.base += 3600000;
    play(makeAudio(1.0), clock, [&](const float* s, std::size_t n) { p.analyse(s, n); },
         [](const zv::analysis::AudioLoss&) {});
    p.paintIfDue();
    EXPECT_TRUE(p.hasResult());
    EXPECT_NE(p.tiles.at(0)->valueLabel->text(), QStringLiteral("—"));
}

// While a chunk is analysed (the model's lock held elsewhere), the tick's take
// goes on: the new blocks make a paint due and the log's running time moves,
// from what the analysis left after its last chunk. (Before the test that
// runs Python: under ThreadSanitizer no thread may start after a child process.)
TEST_F(SplPanelThread, TakeDoesNotWaitForTheChunkInHand)
{
    const std::vector<float> audio = makeAudio(2.5);
    AudioClock clock;
    clock.base = QDateTime(QDate(2026, 5, 2), QTime(20, 0, 0)).toMSecsSinceEpoch();
    clock.at(0);
    SplPanel p;
    p.setClock(clock.clock());
    p.setChannels(inputs(120.0), kRate, kChannels);
    ASSERT_TRUE(p.startLog());
    p.takeAnalysed();
    p.paintDue = false;
    const QString before = p.logStatusLabel->text();
    play(audio, clock, [&](const float* s, std::size_t n) { p.analyseAudio(s, n); },
         [&](const zv::analysis::AudioLoss& total) { p.setAudioLoss(total); });
    const double seconds = p.model.lock()->log.duration();
    ASSERT_GE(seconds, 2.0);

    ASSERT_FALSE(p.tiles.isEmpty());
    const QString noReading = p.tiles[0]->valueLabel->text();
    const QString measuringBefore = p.measuringLabel->text();

    zv::test::HeldLock held(p.model);
    p.takeAnalysed();
    EXPECT_TRUE(p.paintDue);
    // The tiles move to what the last chunk left, the graphs wait for the lock.
    p.show();
    p.paintIfDue();
    QStringList shown;
    for (const MeterTile* t : p.tiles)
        shown.append(t->valueLabel->text() + QLatin1Char(' ') + t->maxLabel->text() + QLatin1Char(' ') + t->alertLabel->text());
    const QString measuring = p.measuringLabel->text();
    EXPECT_TRUE(held.release()) << "the take or the tiles waited for the model's lock";
    EXPECT_NE(p.tiles[0]->valueLabel->text(), noReading);
    EXPECT_NE(measuring, measuringBefore);
    EXPECT_TRUE(p.graphsDue);
    p.paintIfDue();
    EXPECT_FALSE(p.graphsDue) << "the graphs are drawn once the lock is free";
    // The meter's own values, read under its lock, are those shown.
    p.setPaused(false);
    for (qsizetype k = 0; k < p.tiles.size(); ++k) {
        const MeterTile* t = p.tiles[k];
        EXPECT_EQ(shown[k], t->valueLabel->text() + QLatin1Char(' ') + t->maxLabel->text() + QLatin1Char(' ') + t->alertLabel->text())
            << "tile " << k;
    }
    EXPECT_EQ(measuring, p.measuringLabel->text());
    EXPECT_NE(p.logStatusLabel->text(), before);
    EXPECT_TRUE(p.logStatusLabel->text().endsWith(
        QStringLiteral(":%1").arg(static_cast<int>(std::floor(seconds)), 2, 10, QLatin1Char('0'))))
        << p.logStatusLabel->text().toStdString();
    EXPECT_TRUE(p.stopLog());
}

TEST_F(SplPanelThread, ThreadedAnalysisEndsWhereTheSerialOneDoes)
{
    const std::vector<float> audio = makeAudio(10.0);
    const std::int64_t base = QDateTime(QDate(2026, 5, 2), QTime(21, 0, 0)).toMSecsSinceEpoch();

    // The serial path, as the window's tick used to run it.
    AudioClock serialClock;
    serialClock.base = base;
    serialClock.at(0);
    SplPanel serial;
    serial.setClock(serialClock.clock());
    serial.resize(1200, 800);
    serial.setChannels(inputs(120.0), kRate, kChannels);
    ASSERT_TRUE(serial.startLog());
    play(audio, serialClock, [&](const float* s, std::size_t n) { serial.analyse(s, n); },
         [&](const zv::analysis::AudioLoss& total) { serial.setAudioLoss(total); });

    // The same audio on a thread while the shown screen takes and paints.
    AudioClock threadClock;
    threadClock.base = base;
    threadClock.at(0);
    SplPanel threaded;
    threaded.setClock(threadClock.clock());
    threaded.resize(1200, 800);
    threaded.show();
    threaded.setChannels(inputs(120.0), kRate, kChannels);
    ASSERT_TRUE(threaded.startLog());
    std::atomic<bool> done{false};
    std::thread analysis([&] {
        play(audio, threadClock, [&](const float* s, std::size_t n) { threaded.analyseAudio(s, n); },
             [&](const zv::analysis::AudioLoss& total) { threaded.setAudioLoss(total); });
        done = true;
    });
    while (!done) {
        threaded.takeAnalysed();
        threaded.paintIfDue();
        QCoreApplication::processEvents();
    }
    analysis.join();
    threaded.takeAnalysed();
    serial.paintIfDue();
    threaded.paintIfDue();

    {
        const auto a = serial.model.lock();
        const auto b = threaded.model.lock();
        const zv::analysis::LevelMeter& ma = a->levelMeter;
        const zv::analysis::LevelMeter& mb = b->levelMeter;
        ASSERT_EQ(ma.blockCount, mb.blockCount);
        ASSERT_GT(ma.blockCount, 90u);
        ASSERT_EQ(ma.secondCount, mb.secondCount);
        EXPECT_EQ(ma.blocksSinceReset(), mb.blocksSinceReset());
        for (int slot = 0; slot < 2; ++slot) {
            for (int w = 0; w < 3; ++w) {
                for (int q = 0; q < 6; ++q)
                    for (int window : {0, 1, 5})
                        EXPECT_TRUE(sameBits(ma.value(slot, {q, w, window}), mb.value(slot, {q, w, window})))
                            << "slot " << slot << " weighting " << w << " quantity " << q << " window " << window;
                for (std::size_t age = 0; age < ma.blockCount; ++age)
                    ASSERT_TRUE(sameBits(ma.fastHistory(slot, w, age), mb.fastHistory(slot, w, age))) << age;
                for (std::size_t age = 0; age < ma.secondCount; ++age)
                    ASSERT_TRUE(sameBits(ma.leqSecondHistory(slot, w, age), mb.leqSecondHistory(slot, w, age))) << age;
            }
            EXPECT_EQ(ma.overloadedWithin(slot, 100), mb.overloadedWithin(slot, 100));
        }
        ASSERT_TRUE(ma.overloadedWithin(0, 100)) << "the bursts reach the limit";

        const std::vector<double> flat(a->bandSpectrum.settings.fftSize / 2 + 1, 1.0);
        for (int slot = 0; slot < 2; ++slot) {
            std::vector<double> pa, pb;
            a->bandSpectrum.spectrum(slot, flat, pa);
            b->bandSpectrum.spectrum(slot, flat, pb);
            ASSERT_EQ(pa.size(), pb.size());
            ASSERT_FALSE(pa.empty());
            for (std::size_t j = 0; j < pa.size(); ++j)
                ASSERT_TRUE(sameBits(pa[j], pb[j])) << "bin " << j;
        }

        const zv::analysis::SplLog& la = a->log;
        const zv::analysis::SplLog& lb = b->log;
        EXPECT_EQ(la.startMs, lb.startMs);
        EXPECT_EQ(la.blocksInInterval, lb.blocksInInterval);
        EXPECT_EQ(la.fastAHistory.size(), lb.fastAHistory.size());
        for (std::size_t c = 0; c < la.fastAHistory.size() && c < lb.fastAHistory.size(); ++c)
            EXPECT_TRUE(la.fastAHistory[c] == lb.fastAHistory[c]) << "history of channel " << c;
        ASSERT_EQ(la.rows.size(), lb.rows.size());
        ASSERT_GE(la.rows.size(), 9u);
        EXPECT_TRUE(la.totalLoss() == lb.totalLoss());
        EXPECT_GT(la.totalLoss().ms, 0.0);
        for (std::size_t r = 0; r < la.rows.size(); ++r) {
            const zv::analysis::SplLogRow& x = la.rows[r];
            const zv::analysis::SplLogRow& y = lb.rows[r];
            EXPECT_EQ(x.start, y.start) << "row " << r;
            EXPECT_TRUE(sameBits(x.seconds, y.seconds)) << "row " << r;
            EXPECT_TRUE(x.lost == y.lost) << "row " << r;
            ASSERT_EQ(x.values.size(), y.values.size());
            for (std::size_t c = 0; c < x.values.size(); ++c)
                EXPECT_TRUE(sameValues(x.values[c], y.values[c])) << "row " << r << " channel " << c;
        }
    }

    // The files the stops write hold the same log.
    ASSERT_TRUE(serial.stopLog());
    ASSERT_TRUE(threaded.stopLog());
    QString why;
    EXPECT_TRUE(pythonSameLog(logFile(serial.logId), logFile(threaded.logId), &why)) << why.toStdString();
}

