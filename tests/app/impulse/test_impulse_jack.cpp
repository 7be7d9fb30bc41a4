// Measurement runs on a JACK server with the dummy driver: the generator's
// output is wired back to a mic input and to the reference input, and the
// test pumps the engine's ring into the screen as the main window does; and
// runs with a stall in the audio path.
#include "support/channels.h"
#include "app/impulse/impulse_panel.h"
#include "app/impulse/waterfall_view.h"
#include "audio/audio_engine.h"
#include "audio/signal_generator.h"
#include "audio/test_engine_jack.h"
#include "impulse_support.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <thread>

using namespace zv::app;
using namespace std::chrono_literals;

namespace {

using zv::test::channel;

void choose(ImpulsePanel& panel, const char* name, int data)
{
    auto* box = panel.findChild<QComboBox*>(QString::fromLatin1(name));
    box->setCurrentIndex(box->findData(data));
}

// The main window's pump: the ring in chunks of at most 4096 frames, every 20 ms.
void pump(zv::audio::AudioEngine& engine, ImpulsePanel* panel, std::chrono::milliseconds atMost,
          bool untilNotMeasuring)
{
    const unsigned channels = engine.processor.inputChannels;
    std::vector<float> chunk(4096 * channels);
    const auto until = std::chrono::steady_clock::now() + atMost;
    while (std::chrono::steady_clock::now() < until) {
        std::size_t n;
        while ((n = engine.processor.ring->read(chunk.data(), chunk.size())) > 0)
            if (panel)
                panel->feed(chunk.data(), n / channels);
        QCoreApplication::processEvents();
        if (untilNotMeasuring && panel && panel->state() != ImpulsePanel::Measuring)
            return;
        std::this_thread::sleep_for(20ms);
    }
}

std::size_t peakIndex(const std::vector<float>& x)
{
    std::size_t p = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (std::abs(x[i]) > std::abs(x[p]))
            p = i;
    return p;
}

// Highest minus lowest level of the waterfall's first slice from lowHz to highHz.
double firstSliceSpread(ImpulsePanel& panel, double lowHz, double highHz)
{
    panel.findChild<QComboBox*>(QStringLiteral("impView"))->setCurrentIndex(2);
    const auto& data = panel.findChild<WaterfallView*>(QStringLiteral("impWaterfall"))->data();
    double low = 1e9, high = -1e9;
    for (std::size_t g = 0; !data.levels.empty() && g < data.levels[0].size() && g < data.frequencies.size(); ++g) {
        if (data.frequencies[g] < lowHz || data.frequencies[g] > highHz)
            continue;
        low = std::min(low, double(data.levels[0][g]));
        high = std::max(high, double(data.levels[0][g]));
    }
    return high - low;
}

} // namespace

TEST(ImpulseJack, LoopbackResponsesFollowTheReferenceAndTheGeneratorLevel)
{
    ZV_PRIVATE_JACK(server, 2, 2);
    struct Case {
        const char* name;
        bool reference;
        float levelDb;
        std::size_t peakLow, peakHigh;
        QString message;
    };
    const Case cases[] = {
        {"with the reference: latency cancels", true, -12.0f, 0, 0, ""},
        {"against the stimulus: the level shows", false, -12.0f, 480, 486, ""},
        {"at 0 dBFS the input overloads", false, 0.0f, 480, 486,
         "The input was overloaded during the sweep: turn the generator or the input gain down and measure again."},
    };
    zv::audio::AudioEngine engine;
    zv::audio::SignalGenerator& generator = engine.processor.generator;
    generator.outputMask.exchange(1);
    std::string error;
    ASSERT_EQ(engine.start({"jack", "system", "system", 48000, 512}, &error), zv::audio::Ok) << error;
    ASSERT_TRUE(server.connect("Orvane:outport 0", "Orvane:inport 0"));
    ASSERT_TRUE(server.connect("Orvane:outport 0", "Orvane:inport 1"));
    pump(engine, nullptr, 300ms, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        generator.setLevel(c.levelDb);
        ImpulsePanel panel;
        choose(panel, "impSignal", 0);
        choose(panel, "impLength", 1);
        choose(panel, "impDecay", 1);
        QList<ChannelInfo> channels = {channel(0, "Mic", RoleMeasurementMic)};
        if (c.reference)
            channels << channel(1, "Loop", RoleReference);
        panel.setChannels(channels, 48000, 2);
        panel.setGenerator(&generator);
        QSignalSpy ended(&panel, &ImpulsePanel::measurementEnded);
        panel.findChild<QPushButton*>("impMeasure")->click();
        ASSERT_EQ(panel.state(), ImpulsePanel::Measuring);
        pump(engine, &panel, 20s, true);
        ASSERT_TRUE(zv::test::waitIdle(panel));
        ASSERT_EQ(ended.count(), 1);
        EXPECT_TRUE(ended[0][0].toBool());
        ASSERT_EQ(panel.results().size(), 1u);
        const auto& ir = panel.results()[0].samples;
        const std::size_t p = peakIndex(ir);
        EXPECT_GE(p, c.peakLow);
        EXPECT_LE(p, c.peakHigh);
        // A band-limited unit impulse, times the level when the stimulus is the reference.
        const float expected = c.reference ? 1.0f : std::pow(10.0f, c.levelDb / 20.0f);
        EXPECT_GT(std::abs(ir[p]), 0.75f * expected);
        EXPECT_LT(std::abs(ir[p]), 1.05f * expected);
        EXPECT_EQ(panel.statusText(), c.message);
        // A flat loopback has a flat first waterfall slice: the direct sound lies whole inside it.
        // The band edges of the response itself dip by up to 2.5 dB at 20 Hz and 20 kHz.
        EXPECT_LT(firstSliceSpread(panel, 50.0, 16000.0), 1.0);
        EXPECT_LT(firstSliceSpread(panel, 20.0, 20000.0), 3.0);
        panel.setGenerator(nullptr);
        panel.setChannels({}, 0, 0);
        // Let the one-shot end before the next case.
        for (int i = 0; i < 200 && generator.oneShotBusy.load(); ++i)
            pump(engine, nullptr, 20ms, false);
    }
    engine.stop();
}

TEST(ImpulseJack, StartStopAndStartAgain)
{
    ZV_PRIVATE_JACK(server, 2, 2);
    zv::audio::AudioEngine engine;
    zv::audio::SignalGenerator& generator = engine.processor.generator;
    generator.outputMask.exchange(1);
    generator.setLevel(-20.0f);
    std::string error;
    ASSERT_EQ(engine.start({"jack", "system", "system", 48000, 512}, &error), zv::audio::Ok) << error;
    ASSERT_TRUE(server.connect("Orvane:outport 0", "Orvane:inport 0"));
    ImpulsePanel panel;
    choose(panel, "impSignal", 0);
    choose(panel, "impLength", 2);
    choose(panel, "impDecay", 1);
    panel.setChannels({channel(0, "Mic", RoleMeasurementMic)}, 48000, 2);
    panel.setGenerator(&generator);
    QSignalSpy ended(&panel, &ImpulsePanel::measurementEnded);
    auto* button = panel.findChild<QPushButton*>("impMeasure");
    button->click();
    pump(engine, &panel, 500ms, true);
    ASSERT_EQ(panel.state(), ImpulsePanel::Measuring);
    button->click();
    EXPECT_EQ(panel.statusText(), "The measurement was stopped.");
    // The audio thread fades the sweep out within a period or two.
    for (int i = 0; i < 100 && generator.oneShotBusy.load(); ++i)
        pump(engine, &panel, 20ms, false);
    ASSERT_FALSE(generator.oneShotBusy.load());
    button->click();
    ASSERT_EQ(panel.state(), ImpulsePanel::Measuring);
    pump(engine, &panel, 20s, true);
    ASSERT_TRUE(zv::test::waitIdle(panel));
    ASSERT_EQ(ended.count(), 2);
    EXPECT_FALSE(ended[0][0].toBool());
    EXPECT_TRUE(ended[1][0].toBool());
    ASSERT_EQ(panel.results().size(), 1u);
    const std::size_t p = peakIndex(panel.results()[0].samples);
    EXPECT_GE(p, 480u);
    EXPECT_LE(p, 486u);
    // The main window's order on closing: detach the generator, then stop the engine.
    panel.setGenerator(nullptr);
    engine.stop();
}

namespace {

QString plainText(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText();
}

// Every place that shows the chosen result's values carries the mark of lost
// audio when `lost`, and none of it otherwise. `csvRow` is the result's line
// of the timer's file as Python reads it.
void expectMarks(ImpulsePanel& panel, bool lost, const QJsonArray& csvRow)
{
    const QString dash(QChar(0x2014));
    const ImpulsePanel::Result& r = panel.results()[0];
    ASSERT_EQ(r.audioLost(), lost);
    const QString lostText = "audio was lost during the measurement";

    // The assessment: its first finding, on screen and in the report.
    const QString card = plainText(panel.findChild<QLabel*>("impAssessment")->text());
    EXPECT_EQ(card.section('\n', 0, 0).contains(lostText), lost) << card.toStdString();
    const ReportSection section = panel.reportSection();
    ASSERT_GE(section.findings.size(), 3);
    EXPECT_EQ(section.findings[1].text.contains(lostText), lost) << section.findings[1].text.toStdString();
    if (lost)
        EXPECT_EQ(section.findings[1].kind, FindingKind::Problem);
    EXPECT_EQ(card.count(lostText), lost ? 1 : 0);

    // The summary line: the mark, and the values in parentheses.
    const QString summary = plainText(panel.findChild<QLabel*>("impSummary")->text());
    EXPECT_EQ(summary.contains("Audio was lost during the measurement"), lost) << summary.toStdString();
    EXPECT_EQ(summary.contains("D/R ("), lost) << summary.toStdString();

    // The table: its title, and no value written plainly.
    EXPECT_EQ(panel.findChild<QLabel*>("impTableTitle")->text(),
              lost ? "Values per band: audio was lost, not reliable" : "Values per band");
    auto* table = panel.findChild<QTableWidget*>("impValues");
    ASSERT_GT(table->columnCount(), 1);
    int plain = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int c = 0; c < table->columnCount(); ++c) {
            const QString t = table->item(row, c)->text();
            if (t != dash && !t.startsWith('('))
                ++plain;
        }
    }
    if (lost)
        EXPECT_EQ(plain, 0);
    else
        EXPECT_GE(plain, table->columnCount()); // at least every dynamic range

    // The report: a row of the overall values, the values in parentheses, a note.
    ASSERT_GE(section.tables.size(), 2);
    const ReportTable& overall = section.tables[0];
    bool audioRow = false;
    for (const QStringList& row : overall.rows) {
        if (row.value(0) == "Audio") {
            audioRow = true;
            EXPECT_TRUE(row.value(1).startsWith("lost during the measurement")) << row.value(1).toStdString();
        }
        if (row.value(0) == "Direct-to-reverberant ratio (dB)")
            EXPECT_EQ(row.value(1).startsWith('('), lost) << row.value(1).toStdString();
    }
    EXPECT_EQ(audioRow, lost);
    EXPECT_EQ(section.tables[1].rows.value(3).value(3).startsWith('('),
              table->item(2, 2)->text().startsWith('(')); // copied as shown
    EXPECT_EQ(section.notes.size(), lost ? 2 : 1);

    // The timer's file: the count, and every value left empty.
    ASSERT_EQ(csvRow.size(), 16);
    EXPECT_EQ(csvRow[15].toString(), QString::number(r.dropouts));
    int filled = 0;
    for (int column = 5; column <= 14; ++column)
        filled += csvRow[column].toString().isEmpty() ? 0 : 1;
    if (lost)
        EXPECT_EQ(filled, 0);
    else
        EXPECT_GT(filled, 0);
}

} // namespace

// A dropout while a response is recorded: the screen's reader held back until
// the engine's ring overflows (0.8 s of the recording is lost), and the server
// frozen for 100 ms (JACK reports an xrun). Such a result is marked wherever
// it is shown; a run the engine counted no dropout in is marked nowhere.
TEST(ImpulseJack, ARecordingAcrossADropoutIsMarkedEverywhere)
{
    ZV_PRIVATE_JACK(server, 2, 2);
    enum Stall { None, HoldReader, FreezeServer };
    const struct {
        const char* name;
        Stall stall;
    } cases[] = {{"no stall", None}, {"the reader held back: the ring overflows", HoldReader},
                 {"the server frozen for 100 ms", FreezeServer}};
    zv::audio::AudioEngine engine;
    zv::audio::SignalGenerator& generator = engine.processor.generator;
    generator.outputMask.exchange(1);
    generator.setLevel(-12.0f);
    std::string error;
    ASSERT_EQ(engine.start({"jack", "system", "system", 48000, 512}, &error), zv::audio::Ok) << error;
    ASSERT_TRUE(server.connect("Orvane:outport 0", "Orvane:inport 0"));
    ASSERT_TRUE(server.connect("Orvane:outport 0", "Orvane:inport 1"));
    pump(engine, nullptr, 500ms, false);
    QTemporaryDir dir;
    const QString csv = dir.filePath("impulse-values.csv");
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++run;
        ImpulsePanel panel;
        choose(panel, "impSignal", 0);
        choose(panel, "impLength", 2);
        choose(panel, "impDecay", 2); // 4.5 s recorded: more than the ring's 2.7 s
        panel.setChannels({channel(0, "Mic", RoleMeasurementMic), channel(1, "Loop", RoleReference)}, 48000, 2);
        panel.setGenerator(&generator);
        panel.setDropoutSource(&engine.processor);
        const std::uint64_t before = engine.processor.dropouts();
        const std::uint64_t droppedBefore = engine.processor.ring->droppedBlocks();
        panel.findChild<QPushButton*>("impMeasure")->click();
        ASSERT_EQ(panel.state(), ImpulsePanel::Measuring);
        pump(engine, &panel, 300ms, true);
        ASSERT_EQ(panel.state(), ImpulsePanel::Measuring);
        if (c.stall == HoldReader) {
            std::this_thread::sleep_for(3500ms);
        } else if (c.stall == FreezeServer) {
            server.signal(SIGSTOP);
            std::this_thread::sleep_for(100ms);
            server.signal(SIGCONT);
        }
        pump(engine, &panel, 30s, true);
        const std::uint64_t after = engine.processor.dropouts();
        ASSERT_TRUE(zv::test::waitIdle(panel));
        ASSERT_EQ(panel.results().size(), 1u);
        const ImpulsePanel::Result& r = panel.results()[0];
        EXPECT_LE(r.dropouts, after - before);
        if (c.stall == HoldReader)
            EXPECT_GT(engine.processor.ring->droppedBlocks(), droppedBefore);
        if (c.stall != None)
            EXPECT_GT(r.dropouts, 0u);
        else if (after == before)
            EXPECT_EQ(r.dropouts, 0u);
        else // a loaded machine's own xrun: then the run is rightly marked
            std::printf("note: the engine counted %llu dropout(s) without a stall\n",
                        static_cast<unsigned long long>(after - before));
        QString why;
        ASSERT_TRUE(panel.appendResults(dir.path(), run, csv, &why)) << why.toStdString();
        const QJsonArray rows = zv::test::csvRows(csv);
        ASSERT_EQ(rows.size(), run + 1);
        expectMarks(panel, r.audioLost(), rows[run].toArray());
        panel.setGenerator(nullptr);
        panel.setDropoutSource(nullptr);
        panel.setChannels({}, 0, 0);
        for (int i = 0; i < 200 && generator.oneShotBusy.load(); ++i)
            pump(engine, nullptr, 20ms, false);
    }
    engine.stop();
}
