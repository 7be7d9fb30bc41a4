// Measurement runs without a device: the real signal generator is rendered
// by the test and its output comes back to the inputs with chosen delays
// and gains, as a cable or a room would bring it.
#include "support/channels.h"
#include "analysis/stimulus.h"
#include "app/impulse/impulse_panel.h"
#include "app/shell/theme.h"
#include "audio/signal_generator.h"
#include "audio/stream_processor.h"
#include "impulse_support.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>

using namespace zv::app;

namespace {

constexpr double kRate = 48000.0;

using zv::test::channel;

void choose(ImpulsePanel& panel, const char* combo, int data)
{
    auto* box = panel.findChild<QComboBox*>(QString::fromLatin1(combo));
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(box->findData(data));
}

QPushButton* measureButton(ImpulsePanel& panel)
{
    return panel.findChild<QPushButton*>(QStringLiteral("impMeasure"));
}

// Renders the generator and brings its output back to the inputs: input 0
// (the mic) `micDelay` samples late times `micGain`, input 1 (a reference
// cable) `refDelay` late times `refGain`. `touch` may change the mic's samples.
struct Loop {
    zv::audio::SignalGenerator generator;
    std::size_t micDelay = 0;
    float micGain = 1.0f;
    std::size_t refDelay = 0;
    float refGain = 1.0f;
    std::function<void(std::size_t frame, float& mic)> touch;
    std::vector<float> played; // everything rendered, frame by frame
    std::size_t fed = 0;

    Loop()
    {
        generator.setSampleRate(kRate);
        generator.setLevel(0.0f);
        generator.outputMask.exchange(1);
    }

    float at(std::size_t i, std::size_t delay) const { return i >= delay ? played[i - delay] : 0.0f; }

    // Feeds `frames` more frames in chunks of 1024, as the audio pump does.
    void run(ImpulsePanel& panel, std::size_t frames)
    {
        std::vector<float> out(1024), in(2 * 1024);
        for (std::size_t done = 0; done < frames; done += 1024) {
            generator.render(out.data(), 1024, 1);
            played.insert(played.end(), out.begin(), out.end());
            for (std::size_t j = 0; j < 1024; ++j) {
                const std::size_t i = fed + j;
                float mic = micGain * at(i, micDelay);
                if (touch)
                    touch(i, mic);
                in[2 * j] = mic;
                in[2 * j + 1] = refGain * at(i, refDelay);
            }
            panel.feed(in.data(), 1024);
            fed += 1024;
        }
    }

    // Until the recording is complete (and a little more, as the pump would).
    void untilRecorded(ImpulsePanel& panel)
    {
        for (int i = 0; i < 2000 && panel.state() == ImpulsePanel::Measuring; ++i) {
            run(panel, 1024);
            QCoreApplication::processEvents();
        }
    }
};

std::size_t peakIndex(const std::vector<float>& x)
{
    std::size_t p = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (std::abs(x[i]) > std::abs(x[p]))
            p = i;
    return p;
}

} // namespace

TEST(ImpulseRun, ResponsesComeBackTrimmedWithTheirWarnings)
{
    const QString overload =
        "The input was overloaded during the sweep: turn the generator or the input gain down and measure again.";
    const QString noReference = "No signal on the reference input: check its connection. The result may be wrong.";
    struct Case {
        const char* name;
        bool reference;
        std::size_t micDelay;
        float micGain;
        std::size_t refDelay;
        float refGain; // the reference's peak, the sweep's being 1
        float loudest; // a mic sample forced to this value (0: none)
        std::size_t peakLow, peakHigh;
        float valueLow, valueHigh;
        QString message;
    };
    const Case cases[] = {
        {"no reference: against the stimulus, latency trimmed", false, 1000, 0.5f, 0, 0, 0, 480, 486, 0.40f, 0.43f, ""},
        {"reference 300, mic 780 samples late", true, 780, 0.5f, 300, 1.0f, 0, 480, 480, 0.40f, 0.51f, ""},
        {"a mic sample of 0.9991", false, 1000, 0.5f, 0, 0, 0.9991f, 480, 486, 0.38f, 0.45f, overload},
        {"a reference peak of 0.0009", true, 780, 0.5f, 300, 0.0009f, 0, 0, 1000000, 0.0f, 1e9f, noReference},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImpulsePanel panel;
        choose(panel, "impSignal", 0);
        choose(panel, "impLength", 5);
        choose(panel, "impDecay", 2);
        Loop loop;
        loop.micDelay = c.micDelay;
        loop.micGain = c.micGain;
        loop.refDelay = c.refDelay;
        loop.refGain = c.refGain;
        if (c.loudest > 0)
            loop.touch = [&](std::size_t i, float& mic) {
                if (i == 100000)
                    mic = c.loudest;
            };
        QList<ChannelInfo> channels = {channel(0, "Mic", RoleMeasurementMic)};
        if (c.reference)
            channels << channel(1, "Loop", RoleReference);
        panel.setChannels(channels, kRate, 2);
        panel.setGenerator(&loop.generator);
        QSignalSpy stopRequests(&panel, &ImpulsePanel::generatorStopRequested);
        QSignalSpy ended(&panel, &ImpulsePanel::measurementEnded);
        measureButton(panel)->click();
        ASSERT_EQ(panel.state(), ImpulsePanel::Measuring);
        EXPECT_EQ(stopRequests.count(), 1);
        EXPECT_EQ(panel.statusText(), "Measuring… keep quiet: 8 s"); // 7.5 s to record
        loop.untilRecorded(panel);
        ASSERT_TRUE(zv::test::waitIdle(panel));
        ASSERT_EQ(ended.count(), 1);
        EXPECT_TRUE(ended[0][0].toBool());
        ASSERT_EQ(panel.results().size(), 1u);
        const auto& r = panel.results()[0];
        EXPECT_EQ(r.name, "Mic");
        EXPECT_EQ(r.input, 0);
        EXPECT_EQ(r.label, "Sweep 5 s");
        EXPECT_EQ(r.color, theme::seriesColor(0));
        const std::size_t p = peakIndex(r.samples);
        EXPECT_GE(p, c.peakLow);
        EXPECT_LE(p, c.peakHigh);
        EXPECT_GE(std::abs(r.samples[p]), c.valueLow);
        EXPECT_LE(std::abs(r.samples[p]), c.valueHigh);
        // 2.5 s of response, less what the trim took off.
        EXPECT_LE(r.samples.size(), 120000u);
        EXPECT_GT(r.samples.size(), 119000u);
        EXPECT_GT(r.analysis.bands.size(), 0u);
        EXPECT_EQ(panel.statusText(), c.message);
    }
}

TEST(ImpulseRun, AStopDuringTheRecordingAndARestartInTheFade)
{
    ImpulsePanel panel;
    choose(panel, "impSignal", 0);
    choose(panel, "impLength", 5);
    Loop loop;
    panel.setChannels({channel(0, "Mic", RoleMeasurementMic)}, kRate, 2);
    panel.setGenerator(&loop.generator);
    QSignalSpy ended(&panel, &ImpulsePanel::measurementEnded);
    measureButton(panel)->click();
    loop.run(panel, 48 * 1024);
    const std::size_t position = loop.played.size();
    ASSERT_EQ(measureButton(panel)->text(), "■  Stop the measurement");
    measureButton(panel)->click();
    EXPECT_EQ(panel.state(), ImpulsePanel::Idle);
    EXPECT_EQ(panel.statusText(), "The measurement was stopped.");
    ASSERT_EQ(ended.count(), 1);
    EXPECT_FALSE(ended[0][0].toBool());

    // The audio thread has not faded the sweep out yet: the output is busy,
    // and the refused start (with a shorter sweep) leaves the old one playing.
    choose(panel, "impLength", 1);
    measureButton(panel)->click();
    EXPECT_EQ(panel.state(), ImpulsePanel::Idle);
    EXPECT_EQ(panel.statusText(), "The output is busy. Try again in a moment.");
    QString error;
    EXPECT_FALSE(panel.startForTimer(&error));
    EXPECT_EQ(error, "The output is busy. Try again in a moment.");

    std::vector<float> fade(512);
    loop.generator.render(fade.data(), 512, 1);
    zv::analysis::StimulusSettings s;
    s.sampleRate = kRate;
    s.endHz = 20000;
    s.seconds = 5;
    const std::vector<float> sweep = zv::analysis::makeSweep(s);
    const std::size_t fadeLength = std::size_t(kRate * 0.005) + 1;
    for (std::size_t i = 0; i + 1 < fadeLength; ++i) {
        const float gain = float(fadeLength - i) / float(fadeLength);
        ASSERT_NEAR(fade[i], sweep[position + i] * gain, 1e-6f) << i;
    }
    for (std::size_t i = fadeLength; i < fade.size(); ++i)
        ASSERT_EQ(fade[i], 0.0f);

    // Faded out: the next start plays.
    QSignalSpy ended2(&panel, &ImpulsePanel::measurementEnded);
    EXPECT_TRUE(panel.startForTimer(&error));
    EXPECT_EQ(panel.state(), ImpulsePanel::Measuring);
    EXPECT_FALSE(panel.startForTimer(&error));
    EXPECT_EQ(error, "A measurement is still running.");
    panel.setChannels({}, 0, 0);
    EXPECT_EQ(panel.state(), ImpulsePanel::Idle);
    EXPECT_EQ(ended2.count(), 1);
    EXPECT_EQ(panel.statusText(), "The measurement was stopped.");
}

// The engine's dropouts count for a recording only between its start and its
// last frame: a loss before or after it leaves the response whole. The
// processor is the engine's own, its counters moved as its audio thread would.
TEST(ImpulseRun, DropoutsCountOnlyWhileTheResponseIsRecorded)
{
    enum When { Never, BeforeTheStart, DuringTheRecording, RingOverflow, AfterTheLastFrame };
    const struct {
        const char* name;
        When when;
        std::uint64_t dropouts;
    } cases[] = {
        {"none", Never, 0},
        {"a flagged block before the start", BeforeTheStart, 0},
        {"a flagged block during the recording", DuringTheRecording, 1},
        {"the ring refusing a block during the recording", RingOverflow, 1},
        {"a flagged block after the last frame", AfterTheLastFrame, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zv::audio::StreamProcessor processor;
        processor.reset(kRate, 2, 0); // a ring of 262144 samples
        ImpulsePanel panel;
        choose(panel, "impSignal", 0);
        choose(panel, "impLength", 1);
        choose(panel, "impDecay", 1); // 2.5 s recorded
        Loop loop;
        panel.setChannels({channel(0, "Mic", RoleMeasurementMic)}, kRate, 2);
        panel.setGenerator(&loop.generator);
        panel.setDropoutSource(&processor);
        if (c.when == BeforeTheStart)
            processor.statusCount.fetch_add(1);
        measureButton(panel)->click();
        ASSERT_EQ(panel.state(), ImpulsePanel::Measuring);
        // Chunks without the event loop: the recording is complete after 118 of
        // them, and the finish waits for the events.
        for (int chunk = 0; chunk < 130; ++chunk) {
            if (chunk == 60 && c.when == DuringTheRecording)
                processor.statusCount.fetch_add(1);
            if (chunk == 60 && c.when == RingOverflow) {
                const std::vector<float> block(2 * 4096, 0.0f);
                for (int i = 0; i < 33; ++i) // the reader never comes: the last one is refused
                    processor.process(block.data(), nullptr, 4096);
            }
            loop.run(panel, 1024);
        }
        ASSERT_EQ(panel.state(), ImpulsePanel::Measuring);
        if (c.when == AfterTheLastFrame)
            processor.statusCount.fetch_add(1);
        ASSERT_TRUE(zv::test::waitIdle(panel));
        ASSERT_EQ(panel.results().size(), 1u);
        EXPECT_EQ(panel.results()[0].dropouts, c.dropouts);
    }
}

TEST(ImpulseRun, StatusHintsAndTheMeasureButton)
{
    ImpulsePanel panel;
    choose(panel, "impSignal", 0);
    auto* button = measureButton(panel);
    EXPECT_EQ(panel.statusText(), "Press ▶ Measure to start.");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->text(), "●  Measure with a sweep");
    choose(panel, "impSignal", 1);
    EXPECT_EQ(button->text(), "●  Measure with noise");

    zv::audio::SignalGenerator generator;
    panel.setChannels({channel(0, "Mic", RoleMeasurementMic)}, kRate, 2);
    // Each hint makes way for the one that applies now.
    EXPECT_EQ(panel.statusText(), "No output: choose an output device in I/O setup.");
    panel.setGenerator(&generator);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(panel.statusText(), "");

    ImpulsePanel second;
    second.setChannels({channel(0, "Mic", RoleMeasurementMic)}, kRate, 2);
    EXPECT_EQ(second.statusText(), "No output: choose an output device in I/O setup.");
    EXPECT_FALSE(measureButton(second)->isEnabled());
    QString error;
    EXPECT_FALSE(second.startForTimer(&error));
    EXPECT_EQ(error, "No output: choose an output device in I/O setup.");

    ImpulsePanel third;
    third.setChannels({channel(1, "Loop", RoleReference)}, kRate, 2);
    EXPECT_EQ(third.statusText(), "Set an input to \"Measurement mic\" (I/O setup).");
    third.setChannels({}, 0, 0);
    EXPECT_EQ(third.statusText(), "Press ▶ Measure to start.");

    // Taking the output away brings its hint back.
    panel.setGenerator(nullptr);
    EXPECT_EQ(panel.statusText(), "No output: choose an output device in I/O setup.");
}

TEST(ImpulseRun, OnlyTheFirstReferenceAndTheMicsAreRecorded)
{
    ImpulsePanel panel;
    choose(panel, "impSignal", 1);
    choose(panel, "impLength", 1);
    choose(panel, "impDecay", 1);
    Loop loop;
    loop.micDelay = 200;
    loop.refDelay = 100;
    // Input 1 is the first reference and carries the loop; input 3 (a second
    // reference) is silent: were it used, the response would be all zeros.
    panel.setChannels({channel(0, "A", RoleMeasurementMic), channel(1, "Loop", RoleReference),
                       channel(3, "Other loop", RoleReference), channel(2, "Beyond", RoleMeasurementMic)},
                      kRate, 2);
    panel.setGenerator(&loop.generator);
    QSignalSpy ended(&panel, &ImpulsePanel::measurementEnded);
    measureButton(panel)->click();
    loop.untilRecorded(panel);
    ASSERT_TRUE(zv::test::waitIdle(panel));
    ASSERT_EQ(panel.results().size(), 2u);
    EXPECT_EQ(panel.results()[0].label, "Noise 1 s");
    const auto& a = panel.results()[0].samples;
    EXPECT_EQ(peakIndex(a), 100u); // 200 - 100, untrimmed (onset before 10 ms)
    EXPECT_GT(std::abs(a[100]), 0.8f);
    // Input 2 lies beyond the two channels fed: recorded as nothing.
    for (float v : panel.results()[1].samples)
        ASSERT_EQ(v, 0.0f);
    EXPECT_EQ(ended.count(), 1);
}

TEST(ImpulseRun, AMeasurementStoppedWhileCalculatingIsDroppedLikeAStoppedRecording)
{
    ImpulsePanel panel;
    choose(panel, "impSignal", 0);
    choose(panel, "impLength", 1);
    choose(panel, "impDecay", 8);
    Loop loop;
    loop.micDelay = 500;
    panel.setChannels({channel(0, "Mic", RoleMeasurementMic)}, kRate, 2);
    panel.setGenerator(&loop.generator);
    QSignalSpy ended(&panel, &ImpulsePanel::measurementEnded);
    measureButton(panel)->click();
    loop.untilRecorded(panel);
    ASSERT_TRUE(zv::test::waitIdle(panel));
    ASSERT_EQ(panel.results().size(), 1u);
    const std::vector<float> first = panel.results()[0].samples;

    // The generator has ended its one-shot: the next start plays.
    measureButton(panel)->click();
    ASSERT_EQ(panel.state(), ImpulsePanel::Measuring);
    loop.micDelay = 900;
    loop.untilRecorded(panel);
    ASSERT_EQ(panel.state(), ImpulsePanel::Calculating);
    measureButton(panel)->click();
    EXPECT_EQ(panel.state(), ImpulsePanel::Idle);
    EXPECT_EQ(panel.statusText(), "The measurement was stopped.");
    ASSERT_TRUE(zv::test::waitIdle(panel));
    ASSERT_EQ(ended.count(), 2);
    EXPECT_TRUE(ended[0][0].toBool());
    EXPECT_FALSE(ended[1][0].toBool());
    ASSERT_EQ(panel.results().size(), 1u);
    EXPECT_EQ(panel.results()[0].samples, first);
}

TEST(ImpulseRun, TheTimersFilesKeepEveryResponseUnderItsName)
{
    ImpulsePanel panel;
    choose(panel, "impSignal", 1);
    choose(panel, "impLength", 1);
    choose(panel, "impDecay", 1);
    Loop loop;
    loop.micDelay = 300;
    const QString odd = "Mic \"A\"/2";
    panel.setChannels({channel(0, odd, RoleMeasurementMic), channel(1, "Mic", RoleMeasurementMic),
                       channel(0, "mic", RoleMeasurementMic)},
                      kRate, 2);
    panel.setGenerator(&loop.generator);
    measureButton(panel)->click();
    loop.untilRecorded(panel);
    ASSERT_TRUE(zv::test::waitIdle(panel));
    ASSERT_EQ(panel.results().size(), 3u);
    EXPECT_EQ(panel.results()[0].name, "mic"); // the last entry with that input names it

    QTemporaryDir dir;
    const QString csv = dir.filePath("impulse-values.csv");
    QString error;
    ASSERT_TRUE(panel.appendResults(dir.path(), 7, csv, &error)) << error.toStdString();
    // Equal names (also in another case) do not overwrite each other.
    for (const char* name : {"ir-007-mic.wav", "ir-007-Mic (2).wav", "ir-007-mic (3).wav"})
        EXPECT_TRUE(QFile::exists(dir.filePath(name))) << name;

    panel.setChannels({channel(0, odd, RoleMeasurementMic)}, kRate, 2);
    measureButton(panel)->click();
    loop.untilRecorded(panel);
    ASSERT_TRUE(zv::test::waitIdle(panel));
    ASSERT_TRUE(panel.appendResults(dir.path(), 8, csv, &error)) << error.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath("ir-008-Mic _A__2.wav")));

    int status = 0;
    const std::string out = zv::test::shell(
        std::string(ZV_PYTHON)
            + " -c \"import csv, sys; rows = list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8-sig'))); "
              "print(len(rows)); print(rows[-1][2]); print(rows[-1][4]); print(rows[-1][3])\" '"
            + csv.toStdString() + "'",
        &status, false);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(out, "5\nMic \"A\"/2\nir-008-Mic _A__2.wav\nNoise 1 s\n");
}

TEST(ImpulseRun, AColourChosenForAnInputRecoloursItsResult)
{
    ImpulsePanel panel;
    choose(panel, "impSignal", 1);
    choose(panel, "impLength", 1);
    choose(panel, "impDecay", 1);
    Loop loop;
    panel.setChannels({channel(0, "A", RoleMeasurementMic), channel(1, "B", RoleMeasurementMic)}, kRate, 2);
    panel.setGenerator(&loop.generator);
    measureButton(panel)->click();
    loop.untilRecorded(panel);
    ASSERT_TRUE(zv::test::waitIdle(panel));
    ASSERT_EQ(panel.results().size(), 2u);
    EXPECT_EQ(panel.results()[1].color, theme::seriesColor(1));
    ChannelInfo b = channel(1, "B", RoleMeasurementMic);
    b.chosenColor = QColor("#ff0000");
    panel.updateChannelColors({b});
    EXPECT_EQ(panel.results()[0].color, theme::seriesColor(0));
    EXPECT_EQ(panel.results()[1].color, QColor("#ff0000"));
    // At once everywhere it is shown: the mic form's texts and the summary.
    ASSERT_TRUE(panel.isAllMicsSelected());
    auto* table = panel.findChild<QTableWidget*>(QStringLiteral("impValues"));
    EXPECT_EQ(table->item(0, 1)->foreground().color(), QColor("#ff0000"));
    EXPECT_EQ(table->item(0, 0)->foreground().color(), theme::seriesColor(0));
    EXPECT_TRUE(panel.findChild<QLabel*>(QStringLiteral("impSummary"))->text().contains("color:#ff0000"));
    // The next measurement takes the chosen colour from the stored list.
    measureButton(panel)->click();
    loop.untilRecorded(panel);
    ASSERT_TRUE(zv::test::waitIdle(panel));
    EXPECT_EQ(panel.results()[1].color, QColor("#ff0000"));
}

// A recording completed but not yet handed over, then a stop and a new start
// before the event loop ran: the finish belongs to the old run and must not
// cut the new one short. The new run records in full and gives its response.
TEST(ImpulseRun, ARunCompletedButStoppedBeforeItsFinishLeavesTheNextRunWhole)
{
    ImpulsePanel panel;
    choose(panel, "impSignal", 0);
    choose(panel, "impLength", 1);
    choose(panel, "impDecay", 1); // 2.5 s recorded: complete after 118 chunks
    Loop loop;
    loop.micDelay = 700;
    panel.setChannels({channel(0, "Mic", RoleMeasurementMic)}, kRate, 2);
    panel.setGenerator(&loop.generator);
    QSignalSpy ended(&panel, &ImpulsePanel::measurementEnded);
    measureButton(panel)->click();
    ASSERT_EQ(panel.state(), ImpulsePanel::Measuring);
    loop.run(panel, 120 * 1024); // no events: the finish waits
    measureButton(panel)->click();
    ASSERT_EQ(panel.state(), ImpulsePanel::Idle);
    loop.run(panel, 1024); // the generator has ended its sweep long ago
    QString error;
    ASSERT_TRUE(panel.startForTimer(&error)) << error.toStdString();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.state(), ImpulsePanel::Measuring);
    loop.untilRecorded(panel);
    ASSERT_TRUE(zv::test::waitIdle(panel));
    ASSERT_EQ(ended.count(), 2);
    EXPECT_FALSE(ended[0][0].toBool());
    EXPECT_TRUE(ended[1][0].toBool());
    ASSERT_EQ(panel.results().size(), 1u);
    const auto& r = panel.results()[0].samples;
    ASSERT_GT(r.size(), 71000u); // 1.5 s of response, less the trim
    const std::size_t p = peakIndex(r);
    EXPECT_GE(p, 480u);
    EXPECT_LE(p, 486u);
    EXPECT_GT(std::abs(r[p]), 0.8f);
}
