#include "app/window/main_window.h"

#include "app/graphs/channel_panel.h"
#include "app/graphs/graph_window.h"
#include "app/impulse/impulse_panel.h"
#include "app/mics/mic_library.h"
#include "app/mics/spl_calibration_dialog.h"
#include "app/setup/device_picker.h"
#include "app/window/auto_timer.h"
#include "app/window/ring_drain.h"
#include "app/soundlevel/spl_panel.h"
#include "app/spectrum/generator_panel.h"
#include "app/spectrum/rta_panel.h"
#include "app/spectrum/transfer_panel.h"
#include "app/wizard/first_run_wizard.h"

#include "analysis/worker_pool.h"

#include <QTimer>

#include <chrono>
#include <cmath>

namespace zv::app {

namespace {

// A correction that reads 0 dB at 1 kHz, so a microphone's sensitivity stays with its SPL calibration.
std::shared_ptr<const zv::dsp::MicCorrection> normalisedCorrection(const MicProfile& profile)
{
    const zv::dsp::MicCorrection sorted(profile.response);
    const double at1k = zv::dsp::MicCorrection(profile.response).gainDb(1000.0);
    std::vector<zv::dsp::MicCorrection::Point> points = sorted.points;
    for (auto& p : points)
        p.gainDb -= at1k;
    return std::make_shared<const zv::dsp::MicCorrection>(std::move(points));
}

// InputNotFound or OutputNotFound when the audio system lists no such device, else 0.
int missingDevice(const AudioSettings& a)
{
    std::vector<zv::audio::DeviceInfo> devices;
    for (const zv::audio::ApiInfo& api : zv::audio::AudioSystem::apis())
        if (api.id == a.api.toStdString())
            devices = zv::audio::AudioSystem::devices(api, nullptr);
    auto listed = [&](const QString& name, bool input) {
        for (const auto& d : devices)
            if (d.name == name.toStdString() && (input ? d.inputChannels : d.outputChannels) > 0)
                return true;
        return false;
    };
    if (!a.inputDevice.isEmpty() && !listed(a.inputDevice, true))
        return zv::audio::InputNotFound;
    if (!a.outputDevice.isEmpty() && !listed(a.outputDevice, false))
        return zv::audio::OutputNotFound;
    return 0;
}

// The threads the screens spread their per-input work over inside the tick.
// One for the process, made at the first start: it outlives every window and
// screen that holds it, and each batch returns before the tick goes on.
zv::analysis::WorkerPool& analysisWorkers()
{
    static zv::analysis::WorkerPool pool;
    return pool;
}

// What the backlog keeps beyond the ring's 2 s: a GUI thread busy for 5 s
// loses nothing. The cap holds 64 inputs at 96 kHz to 128 MB (5.5 s).
constexpr double kBacklogSeconds = 6.0;
constexpr std::size_t kBacklogMaxSamples = std::size_t(32) << 20;

// The most a tick analyses before it paints and returns to the window's
// events: audio beyond it waits in the backlog, so clicks are answered while
// the analysis catches up, and only a backlog that overflows loses audio.
constexpr std::chrono::milliseconds kTickAnalysisBudget{150};

// The most a turn of a start spread over turns spends making tiles ahead.
constexpr int kStartTurnTiles = 24;
constexpr std::chrono::milliseconds kStartTurnBudget{20};

// Whether one of the graphs (or the one of that id) is seen anywhere.
bool graphShown(const QList<GraphEntry>& graphs, const char* id = nullptr)
{
    for (const GraphEntry& g : graphs)
        if ((!id || g.id == QLatin1String(id)) && g.window && g.window->graph() && g.window->graph()->isVisible())
            return true;
    return false;
}

QList<bool> storedSplCalibrations(const QString& device, int inputs)
{
    QList<bool> list(inputs, false);
    for (int c = 0; c < inputs; ++c)
        list[c] = std::isfinite(AudioSettings::loadInputCalibration(device, c).splOffset);
    return list;
}

} // namespace

QList<ChannelInfo> MainWindow::channelInfos() const
{
    QList<ChannelInfo> list;
    for (int c : usedInputs) {
        if (c < 0 || c >= inputs.size())
            continue;
        const InputChannelSettings& s = inputs[c];
        ChannelInfo info;
        info.input = c;
        info.name = s.displayName(c);
        info.role = s.role;
        info.chosenColor = s.displayColor(c);
        if (s.role == RoleMeasurementMic) {
            const InputCalibration cal = AudioSettings::loadInputCalibration(audio.inputDevice, c);
            const MicProfile* profile = micLibrary ? micLibrary->find(cal.mic) : nullptr;
            const bool corrected =
                profile && !profile->response.empty() && profile->method != MicCalibrationMethod::None;
            if (corrected)
                info.correction = normalisedCorrection(*profile);
            info.splOffset = cal.splOffset;
            info.micName = profile ? profile->name : QString();
            const QString response =
                corrected ? MicProfile::methodLabel(profile->method) : tr("Response not corrected");
            const QString spl = std::isfinite(cal.splOffset) ? AudioSettings::splMethodName(cal.splMethod)
                                                             : tr("SPL not calibrated");
            info.calibrationText = response + QStringLiteral(" · ") + spl;
        }
        list.append(info);
    }
    return list;
}

void MainWindow::giveChannels(const QList<ChannelInfo>& list, double rate, int count, bool toImpulse)
{
    rtaPanel->setChannels(list, rate, count);
    transferPanel->setChannels(list, rate, count, audio.inputDevice);
    giveLevelChannels(list, rate, count, toImpulse);
}

void MainWindow::giveLevelChannels(const QList<ChannelInfo>& list, double rate, int count, bool toImpulse)
{
    // A new list ends the sound level screen's running log and its Leq:
    // hand it one only when what it meters changed.
    QList<QPair<int, double>> metered;
    for (const ChannelInfo& c : list)
        if (c.role == RoleMeasurementMic)
            metered.append({c.input, c.splOffset});
    auto same = [](const QList<QPair<int, double>>& a, const QList<QPair<int, double>>& b) {
        if (a.size() != b.size())
            return false;
        for (int i = 0; i < a.size(); ++i) {
            const bool bothNan = std::isnan(a[i].second) && std::isnan(b[i].second);
            if (a[i].first != b[i].first || (!bothNan && a[i].second != b[i].second))
                return false;
        }
        return true;
    };
    if (toImpulse || !same(metered, splMetered)) {
        splPanel->deviceName = audio.inputDevice;
        splPanel->setChannels(list, rate, count);
        splMetered = metered;
    } else {
        splPanel->updateChannelColors(list);
    }
    if (toImpulse)
        impulsePanel->setChannels(list, rate, count);
}

void MainWindow::startMeasurement()
{
    beginStart();
    updateChannelCards();
    endStart();
}

void MainWindow::startMeasurementInTurns(std::function<void()> started)
{
    beginStart();
    nextStartTurn(startsBegun_, 0, std::move(started));
}

void MainWindow::nextStartTurn(std::uint64_t start, int part, std::function<void()> started)
{
    QTimer::singleShot(1, this, [this, start, part, started = std::move(started)]() mutable {
        // A stop or another start came first: this one is over.
        if (start != startsBegun_ || !startPending_) {
            // Stopped before the cards' turn: they show the inputs as a
            // start in one call leaves them.
            if (part == 0 && start == startsBegun_)
                updateChannelCards();
            if (started)
                started();
            return;
        }
        if (part == 0) {
            updateChannelCards();
            nextStartTurn(start, 1, std::move(started));
            return;
        }
        // The tiles are the sound level screen's slowest part at many inputs.
        if (!splPanel->prepareTiles(startChannels_, kStartTurnTiles, kStartTurnBudget)) {
            nextStartTurn(start, 1, std::move(started));
            return;
        }
        endStart();
        if (started)
            started();
    });
}

void MainWindow::beginStart()
{
    ++startsBegun_;
    startPending_ = true;
    // Whatever this start does to the audio and the screens, it does with no chunk in hand.
    analysis.stop();
    audio = AudioSettings::load();
    auto noDevice = [this] { return audio.api.isEmpty() || (audio.inputDevice.isEmpty() && audio.outputDevice.isEmpty()); };
    if (noDevice()) {
        audio = DevicePicker::defaultSelection();
        if (!noDevice())
            audio.save();
    }
    std::string error;
    int result = 0;
    bool incompatible = false;
    if (noDevice()) {
        engine.stop();
        result = zv::audio::InputNotFound;
    } else if (!audio.devicesCompatible()) {
        engine.stop();
        // A device that is gone is said as such, not as a pair that cannot run together.
        result = missingDevice(audio);
        incompatible = result == 0;
    } else {
        backlog.stop(); // the start replaces the ring it follows
        result = engine.start(audio.toStreamRequest(), &error);
    }
    statusDetail = QString::fromStdString(error);
    if (incompatible)
        status = 4;
    else if (result == zv::audio::Ok)
        status = 0;
    else if (result == zv::audio::InputNotFound || result == zv::audio::OutputNotFound)
        status = 2;
    else if (result == zv::audio::NotAnswering)
        status = 5;
    else
        status = 1;

    const bool running = status == 0 && engine.isRunning();
    const int count = running ? int(engine.actualInputChannels) : 0;
    inputs = AudioSettings::loadInputs(audio.inputDevice, count);
    usedInputs.clear();
    for (int c = 0; c < inputs.size(); ++c)
        if (inputs[c].role != RoleNotUsed)
            usedInputs.append(c);
    lastSignalAt = QList<qint64>(inputs.size(), -1);
    lastClipAt = QList<qint64>(inputs.size(), -1);
    health = QList<zv::analysis::InputHealth>(inputs.size());
    splCalibrated = storedSplCalibrations(audio.inputDevice, int(inputs.size()));
    lastStatusCount = 0;
    lastDropoutAt = -1;
    dropoutBlocks = 0;
    lostBlocks = 0;
    lostMs = 0;
    lastLossAt = -1;
    startedAt = now();
    // A new run counts from nothing.
    lossMarks.clear();
    notedLoss = {};
    analysedFrames = 0;
    tellAudioLoss({});

    const QList<ChannelInfo> list = running ? channelInfos() : QList<ChannelInfo>();
    const double rate = running ? double(engine.actualSampleRate) : 0.0;
    if (running && engine.processor.ring)
        backlog.start(engine.processor.ring.get(), unsigned(count), rate, kBacklogSeconds, kBacklogMaxSamples);
    else
        backlog.stop();
    analysedChannels = unsigned(count);
    zv::analysis::WorkerPool& pool = analysisWorkers();
    rtaPanel->setWorkerPool(&pool);
    transferPanel->setWorkerPool(&pool);
    splPanel->setWorkerPool(&pool);
    rtaPanel->setChannels(list, rate, count);
    transferPanel->setChannels(list, rate, count, audio.inputDevice);
    startChannels_ = list;
    startRate_ = rate;
    startCount_ = count;
    for (int c : usedInputs)
        transferPanel->setInputVisible(c, rtaPanel->isInputVisible(c));

    const int outputs = running ? int(engine.actualOutputChannels) : 0;
    QStringList names;
    if (outputs > 0) {
        const QStringList stored = AudioSettings::loadOutputNames(audio.outputDevice, outputs);
        for (int k = 0; k < outputs; ++k)
            names.append(AudioSettings::outputName(stored, k));
    }
    const quint64 mask = AudioSettings::loadGeneratorOutputs(audio.outputDevice, names.size());
    zv::audio::SignalGenerator* generator = outputs > 0 ? &engine.processor.generator : nullptr;
    generatorPanel->setOutputs(generator, names, mask);
    impulsePanel->setGenerator(generator);
    impulsePanel->setDropoutSource(running ? &engine.processor : nullptr);
}

void MainWindow::endStart()
{
    startPending_ = false;
    const QList<ChannelInfo> list = std::exchange(startChannels_, {});
    giveLevelChannels(list, startRate_, startCount_, true);
    // Once the screens know their channels: the first chunk finds them ready.
    if (analysisOnItsThread && backlog.queue())
        analysis.start(backlog.queue(), unsigned(startCount_),
                       [this](const float* samples, std::size_t frames) { analyseChunk(samples, frames); });

    refreshTimer->start();
    updateStatusChips();
    updateMessageBar();
    // Asked once this start is done, not inside it: the stream already runs.
    if (splPanel->canContinueLog())
        QTimer::singleShot(0, this, &MainWindow::offerToContinueLog);
}

void MainWindow::offerToContinueLog()
{
    if (!splPanel->canContinueLog() || splPanel->isLogging() || !engine.isRunning())
        return;
    // A first log still unsaved blocks every new one: the screen says so itself.
    if (splPanel->hasUnsavedLog() && !splPanel->retryUnsavedLog()) {
        splPanel->forgetInterruptedLog();
        return;
    }
    const QString first = splPanel->interruptedLog();
    if (askYes(tr("Sound level log"),
               tr("The audio stopped while the sound level log %1 was recording; that log was saved. Continue "
                  "logging in a new log that names it?")
                   .arg(first)))
        splPanel->continueLog();
    else
        splPanel->forgetInterruptedLog();
}

void MainWindow::stopMeasurement()
{
    startPending_ = false;
    startChannels_.clear();
    if (autoTimer && autoTimer->state() != 0)
        autoTimer->stop(Wording::translatable("zv::app::MainWindow",
                                              QT_TRANSLATE_NOOP("zv::app::MainWindow", "Stopped: the measurement was stopped.")));
    generatorPanel->stop();
    impulsePanel->setGenerator(nullptr);
    impulsePanel->setDropoutSource(nullptr);
    impulsePanel->setChannels({}, 0, 0);
    refreshTimer->stop();
    analysis.stop();
    backlog.stop();
    engine.stop();
    generatorPanel->setOutputs(nullptr, {}, 0);
    channelPanel->resetLevels();
    rtaPanel->setChannels({}, 0, 0);
    transferPanel->setChannels({}, 0, 0, QString());
    splPanel->setChannels({}, 0, 0);
    splMetered.clear();
    updateStatusChips();
    updateMessageBar();
}

void MainWindow::pumpAudio()
{
    ++ticksRun;
    // The liveness check inside isRunning may raise the error flag, and a
    // dead stream may no longer count as running: take the flag first, so a
    // stream that died is reported and not just left silent.
    const bool running = engine.isRunning();
    if (engine.errorFlag.exchange(false)) {
        // Before the stop hands the screens empty inputs: the log ends
        // because the audio stopped, not because the inputs changed.
        splPanel->audioStopped();
        stopMeasurement();
        const qint64 t = now();
        if (audio.api == QLatin1String("asio") && t - lastAutoRestartAt > 5000) {
            lastAutoRestartAt = t;
            startMeasurement();
            if (engine.isRunning() && status == 0)
                return;
        }
        status = 3;
        updateMessageBar();
        return;
    }
    if (!running) {
        updateMessageBar();
        return;
    }

    const qint64 t = now();
    zv::audio::StreamProcessor& proc = engine.processor;
    const bool generatorPlaying = proc.generator.running.load() && !proc.generator.oneShotBusy.load();
    for (int i = 0; i < usedInputs.size(); ++i) {
        const int c = usedInputs[i];
        zv::audio::LevelSnapshot level;
        if (c >= 0 && c < int(zv::audio::kMaxMeteredChannels))
            level = proc.levels[std::size_t(c)].take();
        channelPanel->setLevel(i, level.peak, level.rms, level.clipped);
        if (c < 0 || c >= inputs.size())
            continue;
        if (level.peak > 0.001f)
            lastSignalAt[c] = t;
        if (level.clipped)
            lastClipAt[c] = t;
        if (inputs[c].role == RoleMeasurementMic)
            health[c].update(level.peak, level.rms, generatorPlaying, c < splCalibrated.size() && splCalibrated[c], t);
    }

    const unsigned ch = engine.actualInputChannels;
    // Counted before the audio after a gap is analysed, so the log interval
    // and the averages that take that audio carry the loss.
    if (ch != 0 && proc.ring)
        countRingLoss(*proc.ring, ch, t);
    const quint64 s = proc.statusCount.load();
    if (s != lastStatusCount) {
        if (t - startedAt > 1000) {
            lastDropoutAt = t;
            dropoutBlocks += s - lastStatusCount;
        }
        lastStatusCount = s;
    }
    noteAudioLoss(ch);

    backlog.pull();
    if (ch != 0 && proc.ring && backlog.queue()) {
        const bool timerRuns = autoTimer && autoTimer->state() != 0;
        feedRta = !paused || (timerRuns && autoTimer->plan().target == TimerSpectrum);
        feedTransfer = !paused || (timerRuns && autoTimer->plan().target == TimerTransfer);
        if (!analysis.isRunning()) {
            drainRing(*backlog.queue(), ch, scratch,
                      [this](const float* samples, std::size_t frames) { analyseChunk(samples, frames); },
                      std::chrono::steady_clock::now() + kTickAnalysisBudget);
            tellAudioLossUpTo(analysedFrames);
        }
        takeAnalysed();
        paintShownScreens();
        prepareRemoteState();
    }
    updateMessageBar();
}

void MainWindow::analyseChunk(const float* samples, std::size_t frames)
{
    tellAudioLossUpTo(analysedFrames);
    analysedFrames += frames;
    if (feedRta.load(std::memory_order_relaxed))
        rtaPanel->analyseAudio(samples, frames);
    if (feedTransfer.load(std::memory_order_relaxed))
        transferPanel->analyseAudio(samples, frames);
    splPanel->analyseAudio(samples, frames);
    impulsePanel->analyseAudio(samples, frames);
    if (splCalibrationDialog)
        splCalibrationDialog->analyseAudio(samples, frames, int(analysedChannels));
}

void MainWindow::takeAnalysed()
{
    rtaPanel->takeAnalysed();
    transferPanel->takeAnalysed();
    splPanel->takeAnalysed();
    impulsePanel->takeAnalysed();
    if (splCalibrationDialog)
        splCalibrationDialog->takeAnalysed();
}

void MainWindow::countRingLoss(const zv::audio::SpscRingBuffer& ring, unsigned channels, qint64 t)
{
    const quint64 blocks = ring.droppedBlocks();
    if (blocks == lostBlocks)
        return;
    lostBlocks = blocks;
    const double rate = engine.actualSampleRate > 0 ? double(engine.actualSampleRate) : 48000.0;
    lostMs = double(ring.droppedSamples()) / double(std::max(1u, channels)) / rate * 1000.0;
    lastLossAt = t;
}

zv::analysis::AudioLoss MainWindow::audioLossSoFar() const
{
    zv::analysis::AudioLoss loss;
    loss.ms = lostMs;
    loss.blocks = lostBlocks;
    loss.driverBlocks = dropoutBlocks;
    return loss;
}

void MainWindow::noteAudioLoss(unsigned channels)
{
    const zv::analysis::AudioLoss loss = audioLossSoFar();
    if (loss == notedLoss)
        return;
    // What waits in the backlog and the ring came before the gap. Counted
    // between two chunks, so no chunk is in hand and uncounted; when the
    // chunk in hand takes longer than a few milliseconds, a later tick counts
    // (the window is not held up by the analysis). The ring is read from here while the backlog's
    // thread takes from it: a reading caught between its two indices is
    // dropped rather than trusted.
    analysis.tryBetween([&] {
        notedLoss = loss;
        std::uint64_t waiting = 0;
        if (const zv::audio::SpscRingBuffer* queue = backlog.queue())
            waiting += queue->readAvailable();
        if (const zv::audio::SpscRingBuffer* ring = engine.processor.ring.get()) {
            const std::size_t inRing = ring->readAvailable();
            if (inRing <= ring->capacity())
                waiting += inRing;
        }
        lossMarks.push_back({analysedFrames + waiting / std::max(1u, channels), loss});
    }, std::chrono::milliseconds(5));
}

bool MainWindow::lossMarksWaiting()
{
    bool waiting = false;
    analysis.between([&] { waiting = !lossMarks.empty(); });
    return waiting;
}

void MainWindow::tellAudioLossUpTo(std::uint64_t frames)
{
    std::size_t told = 0;
    while (told < lossMarks.size() && lossMarks[told].atFrame <= frames)
        ++told;
    if (told == 0)
        return;
    tellAudioLoss(lossMarks[told - 1].total);
    lossMarks.erase(lossMarks.begin(), lossMarks.begin() + std::ptrdiff_t(told));
}

void MainWindow::tellAudioLoss(const zv::analysis::AudioLoss& total)
{
    transferPanel->setAudioLoss(total);
    splPanel->setAudioLoss(total);
}

void MainWindow::paintShownScreens()
{
    // A screen paints what the tick analysed once, and only where it is seen:
    // on its page, in a window of its own or lent to the custom screen.
    const QList<GraphEntry> transferGraphs = transferPanel->graphs();
    if (transferPanel->isPaintDue() && (transferPanel->isVisible() || graphShown(transferGraphs)))
        transferPanel->paintIfDue();
    // The transfer screen's analyser graph shows the analyser's curves.
    if (rtaPanel->isPaintDue() && (rtaPanel->isVisible() || graphShown(rtaPanel->graphs()) ||
                                   graphShown(transferGraphs, graphid::transferRta)))
        rtaPanel->paintIfDue();
    splPanel->paintIfDue();
}

void MainWindow::paintScreensDue()
{
    takeAnalysed();
    rtaPanel->paintIfDue();
    transferPanel->paintIfDue();
}

void MainWindow::refreshChannels()
{
    if (!engine.isRunning())
        return;
    splCalibrated = storedSplCalibrations(audio.inputDevice, int(inputs.size()));
    giveChannels(channelInfos(), double(engine.actualSampleRate), int(engine.actualInputChannels), false);
    for (int c : usedInputs)
        transferPanel->setInputVisible(c, rtaPanel->isInputVisible(c));
    updateChannelCards();
}

void MainWindow::prepareStart()
{
    if (!AudioSettings::firstRunDone())
        return;
    transferPanel->setWorkerPool(&analysisWorkers());
    transferPanel->prepareStoredCurves(double(AudioSettings::load().sampleRate));
}

void MainWindow::afterShow()
{
    if (AudioSettings::firstRunDone())
        startMeasurement();
    else
        runFirstRunWizard();
}

void MainWindow::runFirstRunWizard()
{
    stopMeasurement();
    bool accepted = false;
    bool calibrate = false;
    {
        FirstRunWizard wizard(language, &engine, micLibrary, this);
        accepted = wizard.exec() == QDialog::Accepted;
        engine.stop();
        engine.processor.generator.running.store(false);
        if (accepted) {
            wizard.applyConnections();
            calibrate = wizard.splCalibrationRequested();
        }
    }
    AudioSettings::setFirstRunDone(true);
    startMeasurement();
    if (accepted && calibrate)
        QTimer::singleShot(300, this, &MainWindow::openSplCalibration);
}

} // namespace zv::app
