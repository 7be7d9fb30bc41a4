// The analysis of a list of results in a thread of its own, its hand-back,
// stopping it, the band choice and the result chooser.
#include "app/impulse/impulse_panel.h"
#include "app/impulse/impulse_panel_job.h"

#include "analysis/stimulus.h"
#include "app/shell/theme.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QSettings>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <new>

namespace zv::app {

namespace {

// Deconvolves one recording and keeps it from 10 ms before the direct sound.
std::vector<float> responseOf(const std::vector<float>& denominator, const std::vector<float>& recording,
                              double sampleRate, double lowHz, double highHz, std::size_t length,
                              std::size_t preSamples)
{
    std::vector<float> samples =
        zv::analysis::deconvolve(denominator, recording, sampleRate, lowHz, highHz, length);
    const std::size_t onset = zv::analysis::impulseOnset(samples);
    // With `preSamples` 480 and an onset at 2000, the first 1520 samples go and the direct sound
    // lands at index 480. An onset at or before `preSamples` leaves the response whole; the test
    // also keeps the unsigned subtraction from wrapping.
    if (preSamples < onset)
        samples.erase(samples.begin(), samples.begin() + std::ptrdiff_t(onset - preSamples));
    return samples;
}

} // namespace

// Runs on the GUI thread and returns at once; the outcome comes back through takeResults or
// analysisFailed. It does not stop an analysis already running, so reanalyse and openWavFile call
// it only when Idle. With a `capture` the samples are computed first; without one the list must
// already hold them.
void ImpulsePanel::analyse(std::vector<Result> list, std::shared_ptr<Capture> capture)
{
    if (list.empty())
        return;
    state_ = Calculating;
    // A warning meant for this run has to be set after this call, as openWavFile does with its
    // shortened-file text.
    calcMessage_.clear();
    auto job = std::make_shared<Job>();
    job->total = int(list.size());
    job_ = job;
    // The worker carries this number in each hand-back, which is compared with `generation_` on
    // arrival.
    const unsigned generation = ++generation_;
    setStatus(tr("Calculating…"));
    updateStatus();
    progressTimer_->start();

    // Band settings are copied here so the worker reads no widget and no member that the user may
    // change meanwhile.
    const int fraction = bandFraction();
    auto bands = customBands_;
    // Shared by the worker and the queued hand-back, so the list reaches the GUI thread without
    // copying its samples.
    auto work = std::make_shared<std::vector<Result>>(std::move(list));
    ImpulsePanel* panel = this; // the destructor waits for this thread, so the panel outlives it
    QThread* thread = QThread::create([panel, job, generation, fraction, bands, work, capture] {
        const auto goOn = [&job](int, int) { return !job->stop.load(); };
        QString failure;
        try {
            if (capture) {
                // Only the mics are tested for overload; the overload wins over a silent reference.
                bool overloaded = false;
                for (const auto& recording : capture->recordings)
                    for (float v : recording)
                        overloaded |= std::abs(v) >= 0.999f;
                float referencePeak = 0.0f;
                for (float v : capture->denominator)
                    referencePeak = std::max(referencePeak, std::abs(v));
                // A quiet denominator counts only when a reference input was really recorded: a
                // peak of 0.0005 then gives the message.
                const QString message = overloaded ? capture->overloadText
                                        : capture->referenceRecorded && referencePeak < 0.001f ? capture->noReferenceText
                                                                                                 : QString();
                // Queued ahead of the results to the same object, so the warning is stored before
                // takeResults shows it.
                if (!message.isEmpty())
                    QMetaObject::invokeMethod(
                        panel, [panel, generation, message] { panel->setCalcMessage(generation, message); },
                        Qt::QueuedConnection);
            }
            for (std::size_t i = 0; i < work->size(); ++i) {
                Result& r = (*work)[i];
                if (capture && i < capture->recordings.size()) {
                    r.samples = responseOf(capture->denominator, capture->recordings[i], r.sampleRate,
                                           capture->lowHz, capture->highHz, capture->length, capture->preSamples);
                    // Swapping with an empty vector frees the recording at once, where clear()
                    // would keep its capacity. Memory then does not hold every recording beside
                    // every response.
                    std::vector<float>().swap(capture->recordings[i]);
                }
                // The deconvolution gets no `goOn`, so a stop requested during it is noticed here,
                // before the analysis begins.
                if (job->stop.load())
                    return;
                // A fraction of 0 stands for the user's own bands.
                r.analysis = fraction != 0 ? zv::analysis::analyseImpulseStandard(r.samples, r.sampleRate, fraction, goOn)
                                           : zv::analysis::analyseImpulse(r.samples, r.sampleRate, bands, goOn);
                if (job->stop.load())
                    return;
                job->done.fetch_add(1);
            }
        } catch (const std::bad_alloc&) {
            failure = QCoreApplication::translate("zv::app::ImpulsePanel",
                                                  "There is not enough memory to analyse the responses.");
        } catch (const std::exception& e) {
            failure = QCoreApplication::translate("zv::app::ImpulsePanel", "The analysis failed: %1")
                          .arg(QString::fromLocal8Bit(e.what()));
        }
        if (job->stop.load())
            return;
        if (!failure.isEmpty()) {
            // All or nothing: results finished before the failure are not delivered either.
            work->clear();
            QMetaObject::invokeMethod(
                panel, [panel, generation, failure] { panel->analysisFailed(generation, failure); },
                Qt::QueuedConnection);
            return;
        }
        // Dropped with the list when the panel is gone before it is delivered.
        QMetaObject::invokeMethod(
            panel, [panel, generation, work] { panel->takeResults(generation, std::move(*work)); },
            Qt::QueuedConnection);
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // A finished thread deletes itself through deleteLater, which turns its QPointer null; those
    // entries are cleared out here.
    std::erase_if(workers_, [](const QPointer<QThread>& t) { return t.isNull(); });
    workers_.push_back(thread);
    thread->start(QThread::InheritPriority);
}

bool ImpulsePanel::workerRunning() const
{
    // A thread may have finished but not yet been deleted, hence both tests.
    for (const QPointer<QThread>& t : workers_)
        if (t && !t->isFinished())
            return true;
    return false;
}

void ImpulsePanel::takeResults(unsigned generation, std::vector<Result> list)
{
    // If analysis 4 is stopped, `generation_` becomes 5, and a hand-back numbered 4 that was
    // already queued ends here.
    if (generation != generation_ || state_ != Calculating)
        return;
    job_.reset();
    progressTimer_->stop();
    results_ = std::move(list);
    // The filtered bands belong to the old results by index and would be drawn for the wrong
    // response.
    filtered_.clear();
    state_ = Idle;
    setStatus(calcMessage_);
    calcMessage_.clear();
    updateResultChooser();
    if (awaitingResults_) {
        // Cleared before the signal, so a slot that calls back into the panel finds it Idle with
        // the new results in place.
        awaitingResults_ = false;
        emit measurementEnded(true);
    }
}

// Leaves `results_` untouched, so the earlier responses stay on screen beside the reason.
void ImpulsePanel::analysisFailed(unsigned generation, const QString& reason)
{
    if (generation != generation_ || state_ != Calculating)
        return;
    job_.reset();
    progressTimer_->stop();
    state_ = Idle;
    calcMessage_.clear();
    setStatus(reason);
    updateStatus();
    if (awaitingResults_) {
        awaitingResults_ = false;
        emit measurementEnded(false);
    }
}

// The measure button while calculating: earlier results stay; a measurement's
// new responses are dropped as a stopped recording's would be.
void ImpulsePanel::stopCalculation()
{
    if (state_ != Calculating)
        return;
    dropAnalysis();
    calcMessage_.clear();
    // Remembered before the flag is cleared, because it picks both the text and whether the signal
    // is sent.
    const bool measurement = awaitingResults_;
    awaitingResults_ = false;
    setStatus(measurement ? tr("The measurement was stopped.") : tr("The calculation was stopped."));
    updateStatus();
    if (measurement)
        emit measurementEnded(false);
}

// Does not wait for the thread, which keeps its own reference to the job and winds down by itself.
// The stop flag ends its work early; the raised generation rejects whatever it had already queued.
void ImpulsePanel::dropAnalysis()
{
    if (job_)
        job_->stop.store(true);
    job_.reset();
    ++generation_;
    progressTimer_->stop();
    state_ = Idle;
}

void ImpulsePanel::onBandChoiceChanged(int index)
{
    const int data = bandsCombo_->itemData(index).toInt();
    if (data == 0 && customBands_.empty())
        return; // the own-bands dialog follows through `activated`
    // Reached only for a usable choice, so this index never points at own bands while none are
    // defined.
    bandChoiceIndex_ = index;
    QSettings().setValue(settingsKey("fraction"), data);
    reanalyse();
}

void ImpulsePanel::reanalyse()
{
    // Passes a copy: the present results stay visible until the new ones replace them, or for good
    // if the run fails or is stopped.
    if (!results_.empty() && state_ == Idle)
        analyse(results_);
}

void ImpulsePanel::updateResultChooser()
{
    {
        // Refilling would otherwise fire the chooser's change signals at each step; the views are
        // refreshed once, after this block.
        const QSignalBlocker block(resultCombo_);
        const QString previous = resultCombo_->currentText();
        resultCombo_->clear();
        for (const Result& r : results_)
            resultCombo_->addItem(r.name);
        if (results_.size() >= 2)
            resultCombo_->addItem(tr("All mics (overlaid)"));
        int chosen = -1;
        for (int i = 0; i < resultCombo_->count(); ++i) {
            if (resultCombo_->itemText(i) == previous) {
                chosen = i;
                break;
            }
        }
        // With three results at 0 to 2 the overlay entry is at 3, which is `results_.size()`. A
        // single result gives 0, and an empty chooser -1 below.
        if (chosen < 0)
            chosen = results_.size() >= 2 ? int(results_.size()) : 0;
        resultCombo_->setCurrentIndex(resultCombo_->count() ? chosen : -1);
        theme::fitComboWidth(resultCombo_);
    }
    updateValues();
    updateGraphs();
    updateStatus();
}

void ImpulsePanel::updateChannelColors(const QList<ChannelInfo>& channels)
{
    for (ChannelInfo& mine : channels_)
        for (const ChannelInfo& given : channels)
            if (mine.input == given.input)
                mine.chosenColor = given.chosenColor;
    bool changed = false;
    for (Result& r : results_) {
        // Responses read from a file have no input and keep their series colour.
        if (r.input < 0)
            continue;
        for (const ChannelInfo& given : channels) {
            if (given.input == r.input && given.color() != r.color) {
                r.color = given.color();
                changed = true;
            }
        }
    }
    if (changed)
        updateResultChooser();
}

} // namespace zv::app
