// One measurement run: start, recording in the feed, stop, the hand-over of
// the recordings to the worker, and the status line with the controls.
#include "app/impulse/impulse_panel.h"
#include "app/impulse/impulse_panel_job.h"

#include "analysis/stimulus.h"
#include "app/graphs/time_graph.h"
#include "audio/signal_generator.h"
#include "audio/stream_processor.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <new>

namespace zv::app {

ImpulsePanel::~ImpulsePanel()
{
    if (generator_ && state_ == Measuring)
        generator_->oneShotAbort.exchange(true);
    // The worker stops at its next band; its hand-back dies with the panel.
    if (job_)
        job_->stop.store(true);
    for (const QPointer<QThread>& thread : workers_)
        if (thread)
            thread->wait();
}

void ImpulsePanel::setChannels(const QList<ChannelInfo>& channels, double sampleRate, int channelCount)
{
    stopMeasurement();
    channels_ = channels;
    sampleRate_ = sampleRate;
    channelCount_ = channelCount;
    updateStatus();
}

void ImpulsePanel::setGenerator(zv::audio::SignalGenerator* generator)
{
    if (!generator)
        stopMeasurement(); // the abort still reaches the old generator
    generator_ = generator;
    updateStatus();
}

void ImpulsePanel::setDropoutSource(const zv::audio::StreamProcessor* processor)
{
    // Under the lock: once this returns, no chunk reads the old processor.
    recording_.lock()->dropoutSource = processor;
}

bool ImpulsePanel::hasMic() const
{
    return std::any_of(channels_.begin(), channels_.end(),
                       [](const ChannelInfo& c) { return c.role == RoleMeasurementMic; });
}

void ImpulsePanel::startMeasurement()
{
    if (state_ != Idle)
        return;
    captureInputs_.clear();
    referencePos_ = -1;
    for (const ChannelInfo& c : channels_)
        if (c.role == RoleMeasurementMic)
            captureInputs_.push_back(c.input);
    if (generator_ && !captureInputs_.empty() && sampleRate_ > 0.0) {
        for (const ChannelInfo& c : channels_) {
            if (c.role == RoleReference) {
                referencePos_ = int(captureInputs_.size());
                captureInputs_.push_back(c.input);
                break;
            }
        }
        emit generatorStopRequested();
        zv::analysis::StimulusSettings s;
        s.sampleRate = sampleRate_;
        s.startHz = 20.0;
        s.endHz = std::min(0.45 * sampleRate_, 20000.0);
        s.seconds = stimulusSeconds();
        s.fadeIn = 0.05;
        s.fadeOut = 0.01;
        std::vector<float> next;
        std::vector<std::vector<float>> recordings;
        std::size_t length = 0;
        try {
            next = noiseChosen() ? zv::analysis::makeNoiseStimulus(s, 1) : zv::analysis::makeSweep(s);
            length = next.size() + std::size_t((decaySeconds() + 0.5) * sampleRate_);
            // Reserved now, so the feed never reallocates during the 33 ms pump.
            recordings.assign(captureInputs_.size(), {});
            for (auto& r : recordings)
                r.reserve(length);
        } catch (const std::bad_alloc&) {
            // Many inputs at a very high rate: refused before anything plays.
            setStatus(tr("There is not enough memory for this measurement. Use fewer inputs or a shorter signal."));
            captureInputs_.clear();
            referencePos_ = -1;
            updateStatus();
            return;
        }
        // The recording begins before the sweep plays, so no chunk that carries it is missed
        // by the input analysis. The engine's count only grows while its stream runs, and a
        // new stream stops a running measurement first (setChannels).
        recording_.lock()->begin(captureInputs_, channelCount_, length, std::move(recordings));
        // The previous stimulus may still be read by the generator until it
        // accepts this one; only then is it replaced.
        if (!generator_->playOnce(next.data(), next.size())) {
            std::vector<std::vector<float>> dropped = recording_.lock()->end();
            dropped.clear();
            setStatus(tr("The output is busy. Try again in a moment."));
            captureInputs_.clear();
            referencePos_ = -1;
            updateStatus();
            return;
        }
        stimulus_ = std::move(next); // keeps the buffer the generator reads
        state_ = Measuring;
        setStatus(QString());
        progressTimer_->start();
    }
    updateStatus();
}

void ImpulsePanel::feed(const float* interleaved, std::size_t frames)
{
    analyseAudio(interleaved, frames);
    takeAnalysed();
}

void ImpulsePanel::analyseAudio(const float* interleaved, std::size_t frames)
{
    // The whole chunk under one lock: a stop and a new start fall before or after it.
    recording_.lock()->record(interleaved, frames);
}

void ImpulsePanel::takeAnalysed()
{
    if (state_ != Measuring || finishDue_ || !recording_.lock()->complete)
        return;
    // From the event loop, as before: the worker starts outside the audio pump.
    finishDue_ = true;
    QTimer::singleShot(0, this, &ImpulsePanel::finishCapture);
}

void ImpulsePanel::stopMeasurement()
{
    if (state_ != Measuring)
        return;
    if (generator_)
        generator_->oneShotAbort.exchange(true);
    state_ = Idle;
    progressTimer_->stop();
    // Freed here, not under the lock.
    std::vector<std::vector<float>> dropped = recording_.lock()->end();
    dropped.clear();
    setStatus(tr("The measurement was stopped."));
    updateStatus();
    emit measurementEnded(false);
}

void ImpulsePanel::finishCapture()
{
    finishDue_ = false;
    if (state_ != Measuring)
        return;
    // The recording of this run, complete; a finish queued for a stopped run finds
    // the new one still recording and leaves it alone.
    std::vector<std::vector<float>> captures;
    std::uint64_t dropoutsAtStart = 0;
    std::uint64_t dropoutsAtEnd = 0;
    {
        auto m = recording_.lock();
        if (!m->active || !m->complete)
            return;
        dropoutsAtStart = m->dropoutsAtStart;
        dropoutsAtEnd = m->dropoutsAtEnd;
        captures = m->end();
    }
    progressTimer_->stop();
    // Everything that touches every sample (the level tests, the
    // deconvolution, the trim) runs in the worker: eight long recordings
    // would hold the GUI and the audio pump for seconds.
    auto capture = std::make_shared<Capture>();
    capture->length = std::size_t((decaySeconds() + 0.5) * sampleRate_);
    capture->lowHz = 20.0;
    capture->highHz = std::min(0.45 * sampleRate_, 20000.0);
    capture->preSamples = std::size_t(0.01 * sampleRate_);
    capture->overloadText =
        tr("The input was overloaded during the sweep: turn the generator or the input gain down and measure again.");
    capture->noReferenceText = tr("No signal on the reference input: check its connection. The result may be wrong.");

    // Any change of the count is a loss (it only grows within one stream).
    const std::uint64_t dropouts = dropoutsAtEnd == dropoutsAtStart ? 0
                                   : dropoutsAtEnd > dropoutsAtStart ? dropoutsAtEnd - dropoutsAtStart
                                                                     : 1;
    std::vector<Result> list;
    const QString label = noiseChosen() ? tr("Noise %1 s").arg(stimulusSeconds()) : tr("Sweep %1 s").arg(stimulusSeconds());
    for (std::size_t i = 0; i < captureInputs_.size(); ++i) {
        if (int(i) == referencePos_)
            continue;
        Result r;
        r.input = captureInputs_[i];
        for (const ChannelInfo& c : channels_) {
            if (c.input == r.input) {
                r.name = c.name;
                r.color = c.color();
            }
        }
        r.sampleRate = sampleRate_;
        r.label = label;
        r.dropouts = dropouts;
        capture->recordings.push_back(std::move(captures[i]));
        list.push_back(std::move(r));
    }
    if (referencePos_ >= 0) {
        capture->referenceRecorded = true;
        capture->denominator = std::move(captures[std::size_t(referencePos_)]);
    } else {
        capture->denominator = stimulus_; // a copy: the generator may still read the stimulus
    }
    captures.clear();

    state_ = Idle;
    if (list.empty()) {
        updateStatus();
        emit measurementEnded(false);
        return;
    }
    awaitingResults_ = true;
    analyse(std::move(list), std::move(capture));
}

void ImpulsePanel::setCalcMessage(unsigned generation, const QString& message)
{
    if (generation != generation_ || state_ != Calculating)
        return;
    calcMessage_ = message;
    updateStatus();
}

bool ImpulsePanel::startForTimer(QString* error)
{
    if (state_ != Idle) {
        if (error)
            *error = tr("A measurement is still running.");
        return false;
    }
    setStatus(QString());
    startMeasurement();
    if (state_ == Measuring)
        return true;
    if (error) {
        const QString text = statusLabel_->text();
        *error = text.isEmpty() ? tr("The measurement could not start.") : text;
    }
    return false;
}

QString ImpulsePanel::statusText() const
{
    return statusLabel_->text();
}

void ImpulsePanel::setStatus(const QString& text)
{
    statusLabel_->setText(text);
}

void ImpulsePanel::updateStatus()
{
    const bool noise = noiseChosen();
    if (state_ == Measuring)
        measureButton_->setText(tr("■  Stop the measurement"));
    else if (state_ == Calculating)
        measureButton_->setText(tr("■  Stop the calculation"));
    else
        measureButton_->setText(noise ? tr("●  Measure with noise") : tr("●  Measure with a sweep"));
    timeGraph_->setEmptyText(noise ? tr("Press ● Measure with noise, or open a WAV file of an impulse response.")
                                   : tr("Press ● Measure with a sweep, or open a WAV file of an impulse response."));

    const bool idle = state_ == Idle;
    const bool mic = hasMic();
    measureButton_->setEnabled(!idle || (!channels_.isEmpty() && mic && generator_));
    for (QWidget* w : std::initializer_list<QWidget*>{signalCombo_, lengthCombo_, decayCombo_, bandsCombo_, openWavButton_})
        w->setEnabled(idle);
    saveWavButton_->setEnabled(idle && !results_.empty() && resultCombo_->currentIndex() >= 0 && !isAllMicsSelected()
                               && resultCombo_->currentIndex() < int(results_.size()));

    if (state_ == Measuring) {
        std::size_t left = 0;
        {
            auto m = recording_.lock();
            left = m->length - std::min(m->captured, m->length);
        }
        const double seconds = sampleRate_ > 0.0 ? std::ceil(double(left) / sampleRate_) : 0.0;
        setStatus(tr("Measuring… keep quiet: %1 s").arg(seconds));
    } else if (state_ == Calculating) {
        const int total = job_ ? job_->total : 0;
        const int at = job_ ? std::min(job_->done.load() + 1, total) : 0;
        QString text = total > 1 ? tr("Calculating… %1 of %2").arg(at).arg(total) : tr("Calculating…");
        if (!calcMessage_.isEmpty())
            text += QLatin1Char('\n') + calcMessage_;
        setStatus(text);
    } else {
        // The hints always say what is missing now: one that no longer
        // applies makes way for the one that does (or for none).
        const QString hints[] = {tr("Press ▶ Measure to start."), tr("Set an input to \"Measurement mic\" (I/O setup)."),
                                 tr("No output: choose an output device in I/O setup.")};
        if (std::find(std::begin(hints), std::end(hints), statusLabel_->text()) != std::end(hints))
            setStatus(QString());
        if (statusLabel_->text().isEmpty()) {
            if (channels_.isEmpty())
                setStatus(hints[0]);
            else if (!mic)
                setStatus(hints[1]);
            else if (!generator_)
                setStatus(hints[2]);
        }
    }
    updateSummary();
}

} // namespace zv::app
