/*
 * Fills five linked combo boxes from the audio layer and turns their current entries into an
 * AudioSettings. The choices depend on each other in order: the audio system decides the devices,
 * the input device decides the sample rates, and the audio system decides whether a buffer size
 * can be chosen. The boxes start empty, so the owner calls setSelection() before the picker offers
 * anything. Refills block the box signals, so setSelection(), setRunningBuffer() and a language
 * change do not emit changed(). The buffer box shows the requested size, or the running size while
 * a stream runs.
 */
#include "app/setup/device_picker.h"

#include "app/graphs/help_button.h"
#include "app/shell/theme.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace zv::app {

namespace {

// Upper limit of the channel counts given to the owner: a device with 128 inputs counts as 64.
constexpr int kMaxChannels = 64;
// Offered when the selected input device is not found or reports no rates of its own.
constexpr unsigned kFixedRates[] = {44100, 48000, 88200, 96000, 192000};
constexpr unsigned kBufferSizes[] = {64, 128, 256, 512, 1024, 2048, 4096};

QString fromUtf8(const std::string& s)
{
    return QString::fromStdString(s);
}

QComboBox* makeBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    // The entries are replaced long after the first show, so the width has to follow them each
    // time.
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

QLabel* makePlainLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Driver messages and device names come from outside: never rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

DevicePicker::DevicePicker(bool allRows_, QWidget* parent)
    : QWidget(parent)
    , allRows(allRows_)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    form = new QFormLayout();
    outer->addLayout(form);

    apiLabel = new QLabel(this);
    inputLabel = new QLabel(this);
    outputLabel = new QLabel(this);
    rateLabel = new QLabel(this);
    bufferLabel = new QLabel(this);
    apiBox = makeBox(this, "apiBox");
    inputBox = makeBox(this, "inputBox");
    outputBox = makeBox(this, "outputBox");
    rateBox = makeBox(this, "rateBox");
    bufferBox = makeBox(this, "bufferBox");

    form->addRow(helpRow(this, apiLabel, new HelpButton(70, this)), apiBox);
    form->addRow(helpRow(this, inputLabel, new HelpButton(72, this)), inputBox);
    form->addRow(helpRow(this, outputLabel, new HelpButton(73, this)), outputBox);
    form->addRow(helpRow(this, rateLabel, new HelpButton(74, this)), rateBox);

    auto* bufferRow = new QWidget(this);
    auto* bufferLayout = new QHBoxLayout(bufferRow);
    bufferLayout->setContentsMargins(0, 0, 0, 0);
    bufferLayout->setSpacing(8);
    bufferLayout->addWidget(bufferBox);
    storedBufferLabel = new QLabel(bufferRow);
    storedBufferLabel->setObjectName(QStringLiteral("storedBuffer"));
    theme::setCaption(storedBufferLabel);
    storedBufferLabel->setVisible(false);
    bufferLayout->addWidget(storedBufferLabel);
    // Without all rows both driver pointers stay null, which is why later code tests driverButton
    // before it touches either.
    if (allRows) {
        driverButton = new QPushButton(bufferRow);
        driverButton->setObjectName(QStringLiteral("driverButton"));
        theme::setSecondaryRole(driverButton);
        bufferLayout->addWidget(driverButton);
        driverHelp = new HelpButton(71, bufferRow);
        driverHelp->setObjectName(QStringLiteral("driverHelp"));
        bufferLayout->addWidget(driverHelp);
    }
    bufferLayout->addStretch(1);
    form->addRow(helpRow(this, bufferLabel, new HelpButton(75, this)), bufferRow);

    // The numbers are rows in the order they were added above: 0 audio system, 3 sample rate, 4
    // buffer size. A row inserted before them shifts these numbers.
    if (!allRows) {
        // Still made, so selection() reads them, but not shown.
        form->setRowVisible(0, false);
        form->setRowVisible(3, false);
        form->setRowVisible(4, false);
    }

    infoLabel = makePlainLabel(this);
    infoLabel->setObjectName(QStringLiteral("infoLabel"));
    infoLabel->setVisible(false);
    outer->addWidget(infoLabel);
    warningLabel = makePlainLabel(this);
    warningLabel->setObjectName(QStringLiteral("pairingWarning"));
    theme::setAlert(warningLabel);
    warningLabel->setVisible(false);
    outer->addWidget(warningLabel);

    connect(apiBox, &QComboBox::currentIndexChanged, this, &DevicePicker::onApiChanged);
    connect(inputBox, &QComboBox::currentIndexChanged, this, &DevicePicker::onInputChanged);
    connect(outputBox, &QComboBox::currentIndexChanged, this, &DevicePicker::onOutputChanged);
    connect(rateBox, &QComboBox::currentIndexChanged, this, &DevicePicker::onValueChanged);
    connect(bufferBox, &QComboBox::currentIndexChanged, this, &DevicePicker::onValueChanged);
    if (driverButton)
        connect(driverButton, &QPushButton::clicked, this, &DevicePicker::requestDriverPanel);

    // Comes after all widgets exist. The list of audio systems is still empty here, so this sets
    // the texts without querying the audio layer.
    retranslate();
}

// Works on empty boxes too: the names are then empty and the missing numbers become 48000 and 512.
// If the audio system fixes the buffer size or a stream runs, the size comes from requestedBuffer:
// with 512 requested and 480 running, the result is 512.
AudioSettings DevicePicker::selection() const
{
    AudioSettings s;
    s.api = apiBox->currentData().toString();
    s.inputDevice = inputBox->currentData().toString();
    s.outputDevice = outputBox->currentData().toString();
    const unsigned rate = rateBox->currentData().toUInt();
    s.sampleRate = rate ? rate : 48000;
    // The box's own state: a disabled owner must not hide the choice. While a
    // stream runs the box shows the stream's size, not the choice.
    const unsigned buffer = bufferBox->isEnabledTo(this) && runningBuffer == 0 ? bufferBox->currentData().toUInt()
                                                                               : requestedBuffer;
    s.bufferFrames = buffer ? buffer : 512;
    return s;
}

void DevicePicker::setSelection(const AudioSettings& s)
{
    // Blocked until the end, or the refills below would run the change slots on a half-filled
    // picker and emit changed().
    const QSignalBlocker b1(apiBox), b2(inputBox), b3(outputBox), b4(rateBox), b5(bufferBox);
    fillApis();
    int apiIndex = apiBox->findData(s.api);
    // An unknown audio system falls back to the first one. The wanted device names are still
    // looked up there, and are listed as not found if it lacks them.
    if (apiIndex < 0 && apiBox->count() > 0)
        apiIndex = 0;
    apiBox->setCurrentIndex(apiIndex);
    // Defaults apply only when both names are empty. A named input with an empty output is a real
    // choice, "(No output)", and must be kept.
    fillDevices(s.inputDevice, s.outputDevice, s.inputDevice.isEmpty() && s.outputDevice.isEmpty());
    fillSampleRates(s.sampleRate);
    // Has to be set before fillBufferSizes(), which selects the entry from it.
    requestedBuffer = s.bufferFrames;
    fillBufferSizes();
}

// Takes the first audio system that lists a device and stays with it. If none does, the names stay
// empty and only the rate and the buffer size are set. It needs no picker and fills no box.
AudioSettings DevicePicker::defaultSelection()
{
    AudioSettings s;
    s.sampleRate = 48000;
    s.bufferFrames = 512;
    for (const audio::ApiInfo& api : audio::AudioSystem::apis()) {
        const std::vector<audio::DeviceInfo> list = audio::AudioSystem::devices(api, nullptr);
        if (list.empty())
            continue;
        s.api = fromUtf8(api.id);
        const audio::DeviceInfo* in = nullptr;
        const audio::DeviceInfo* out = nullptr;
        // The devices marked as default go first; the second loop fills only what is still open
        // with the first device that has channels in that direction.
        for (const auto& d : list) {
            if (!in && d.isDefaultInput && d.inputChannels > 0)
                in = &d;
            if (!out && d.isDefaultOutput && d.outputChannels > 0)
                out = &d;
        }
        for (const auto& d : list) {
            if (!in && d.inputChannels > 0)
                in = &d;
            if (!out && d.outputChannels > 0)
                out = &d;
        }
        // Input and output should share one piece of hardware. The input is kept and the output
        // gives way: the first output on the same hardware replaces it, or there is no output at
        // all.
        if (in && !audio::AudioSystem::sameHardware(api, in->name, out ? out->name : std::string())) {
            out = nullptr;
            for (const auto& d : list) {
                if (d.outputChannels > 0 && audio::AudioSystem::sameHardware(api, in->name, d.name)) {
                    out = &d;
                    break;
                }
            }
        }
        // in and out point into list, so the names are copied before list goes out of scope.
        s.inputDevice = in ? fromUtf8(in->name) : QString();
        s.outputDevice = out ? fromUtf8(out->name) : QString();
        break;
    }
    return s;
}

// A missing input or output counts as compatible, since there is no pair to compare, and so do
// equal names. Different names are left to the audio layer, which can recognise two names as the
// same hardware.
bool DevicePicker::devicesCompatible() const
{
    const QString in = inputBox->currentData().toString();
    const QString out = outputBox->currentData().toString();
    if (in.isEmpty() || out.isEmpty() || in == out)
        return true;
    const auto api = currentApi();
    if (!api)
        return false;
    return audio::AudioSystem::sameHardware(*api, in.toStdString(), out.toStdString());
}

// Gives 0 when no input is selected or the selected one is listed as "(not found)", because
// findDevice() searches only the reported devices.
int DevicePicker::inputChannelCount() const
{
    const audio::DeviceInfo* d = findDevice(inputBox->currentData().toString(), true);
    return d ? static_cast<int>(std::min<unsigned>(d->inputChannels, kMaxChannels)) : 0;
}

int DevicePicker::outputChannelCount() const
{
    const audio::DeviceInfo* d = findDevice(outputBox->currentData().toString(), false);
    return d ? static_cast<int>(std::min<unsigned>(d->outputChannels, kMaxChannels)) : 0;
}

void DevicePicker::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

std::optional<audio::ApiInfo> DevicePicker::currentApi() const
{
    const QString id = apiBox->currentData().toString();
    for (const auto& api : apis) {
        // The index test keeps a box without a current entry, whose id reads as empty, from
        // matching.
        if (fromUtf8(api.id) == id && apiBox->currentIndex() >= 0)
            return api;
    }
    return std::nullopt;
}

// The direction is part of the search, so a device of the same name without channels in that
// direction is passed over. The pointer leads into devices and is invalid after the next
// fillDevices().
const audio::DeviceInfo* DevicePicker::findDevice(const QString& name, bool input) const
{
    if (name.isEmpty())
        return nullptr;
    for (const auto& d : devices) {
        if (fromUtf8(d.name) == name && (input ? d.inputChannels : d.outputChannels) > 0)
            return &d;
    }
    return nullptr;
}

// Does not block signals itself: filling an empty box changes its index, so the caller must hold a
// blocker on apiBox. The id is stored as item data, which keeps it independent of the translated
// text.
void DevicePicker::fillApis()
{
    apis = audio::AudioSystem::apis();
    apiBox->clear();
    for (const auto& api : apis) {
        QString text;
        switch (api.kind) {
        case audio::Asio:
            text = tr("Manufacturer's driver (lowest latency)");
            break;
        case audio::WasapiShared:
            text = tr("Windows audio, shared (through the Windows mixer)");
            break;
        case audio::WasapiExclusive:
            text = tr("Windows audio, exclusive (device directly)");
            break;
        case audio::DirectSound:
            text = tr("DirectSound (older Windows audio)");
            break;
        default:
            text = fromUtf8(api.displayName);
            break;
        }
        apiBox->addItem(text, fromUtf8(api.id));
    }
}

// Refills both device boxes for the current audio system. With useDefaults the wanted names are
// ignored and the devices marked as default are selected; otherwise the wanted names are matched
// exactly.
void DevicePicker::fillDevices(const QString& wantedInput, const QString& wantedOutput, bool useDefaults)
{
    const QSignalBlocker b1(inputBox), b2(outputBox);
    devices.clear();
    inputBox->clear();
    outputBox->clear();
    std::string error;
    const auto api = currentApi();
    if (api)
        devices = audio::AudioSystem::devices(*api, &error);

    // This entry is always at index 0, so 0 means no output below, while an input not yet matched
    // is -1.
    outputBox->addItem(tr("(No output)"), QString());
    int outIndex = 0;
    int inIndex = -1;
    for (const auto& d : devices) {
        const QString name = fromUtf8(d.name);
        if (d.inputChannels > 0) {
            inputBox->addItem(tr("%1  (%n input(s))", nullptr, static_cast<int>(d.inputChannels)).arg(name), name);
            if (useDefaults ? d.isDefaultInput : name == wantedInput)
                inIndex = inputBox->count() - 1;
        }
        if (d.outputChannels > 0) {
            outputBox->addItem(tr("%1  (%n output(s))", nullptr, static_cast<int>(d.outputChannels)).arg(name), name);
            if (useDefaults ? d.isDefaultOutput : name == wantedOutput)
                outIndex = outputBox->count() - 1;
        }
    }
    // A stored device that is unplugged gets an entry of its own. Without it selection() would
    // return another device and the stored choice would be lost.
    if (!useDefaults) {
        if (!wantedInput.isEmpty() && inIndex < 0) {
            inputBox->addItem(tr("%1  (not found)").arg(wantedInput), wantedInput);
            inIndex = inputBox->count() - 1;
        }
        if (!wantedOutput.isEmpty() && outIndex == 0 && outputBox->findData(wantedOutput) < 0) {
            outputBox->addItem(tr("%1  (not found)").arg(wantedOutput), wantedOutput);
            outIndex = outputBox->count() - 1;
        }
    }
    // Some input is selected whenever there is one. The output has no such step and stays at "(No
    // output)".
    if (inIndex < 0 && inputBox->count() > 0)
        inIndex = 0;
    inputBox->setCurrentIndex(inIndex);
    outputBox->setCurrentIndex(outIndex);

    // Default input and output can be different hardware. Here the first output that shares the
    // input's hardware is taken; the search starts at 1 to skip "(No output)", which remains the
    // result if nothing matches.
    if (useDefaults && !devicesCompatible()) {
        const std::string in = inputBox->currentData().toString().toStdString();
        int same = 0;
        for (int i = 1; i < outputBox->count(); ++i) {
            if (api && audio::AudioSystem::sameHardware(*api, in, outputBox->itemData(i).toString().toStdString())) {
                same = i;
                break;
            }
        }
        outputBox->setCurrentIndex(same);
    }
    // The blocked signals do not reach onInputChanged() or onOutputChanged(), so the warning is
    // updated by hand.
    updatePairingWarning();

    QString info;
    if (devices.empty()) {
        info = error.empty() ? tr("No audio devices were found. Connect your audio interface and check that its "
                                  "driver is installed.")
                             : tr("This audio system is not available: %1").arg(fromUtf8(error));
    }
    infoLabel->setText(info);
    infoLabel->setVisible(!info.isEmpty());
}

// The rates come from the input device alone, so this must run after the input box has its
// selection.
void DevicePicker::fillSampleRates(unsigned wantedRate)
{
    const QSignalBlocker blocker(rateBox);
    rateBox->clear();
    std::vector<unsigned> rates;
    unsigned preferred = 0;
    if (const audio::DeviceInfo* d = findDevice(inputBox->currentData().toString(), true);
        d && !d->sampleRates.empty()) {
        rates = d->sampleRates;
        preferred = d->preferredSampleRate;
    } else {
        rates.assign(std::begin(kFixedRates), std::end(kFixedRates));
    }
    const QLocale locale;
    for (unsigned rate : rates) {
        // Lower rates are not offered. If a device has nothing higher, the box stays empty and
        // selection() returns 48000.
        if (rate < 44100)
            continue;
        rateBox->addItem(tr("%1 kHz").arg(locale.toString(rate / 1000.0, 'g', 4)), rate);
    }
    int index = -1;
    // The first rate found in the box wins. With 44100 and 96000 offered, 192000 wanted and 96000
    // preferred, the first two lookups fail and 96000 is selected. A 0 means unknown and is
    // skipped.
    for (unsigned want : {wantedRate, 48000u, preferred}) {
        if (want && index < 0)
            index = rateBox->findData(want);
    }
    if (index < 0 && rateBox->count() > 0)
        index = 0;
    rateBox->setCurrentIndex(index);
}

// Rebuilds the list from the fixed sizes, which also removes an extra entry that
// showRunningBuffer() added earlier. A requested size outside the list, such as 300, shows as 512.
void DevicePicker::fillBufferSizes()
{
    const QSignalBlocker blocker(bufferBox);
    bufferBox->clear();
    for (unsigned size : kBufferSizes)
        bufferBox->addItem(tr("%1 samples").arg(size), size);
    int index = bufferBox->findData(requestedBuffer);
    if (index < 0)
        index = bufferBox->findData(512u);
    bufferBox->setCurrentIndex(index);

    const auto api = currentApi();
    const bool fixed = api && api->fixedBufferSize;
    // selection() reads this state: a disabled box makes it return requestedBuffer.
    bufferBox->setEnabled(!fixed);
    bufferBox->setToolTip(fixed ? tr("This audio system sets the buffer size itself.") : QString());
    showRunningBuffer();
    if (driverButton) {
        // The button's help goes with it: it explains nothing without it.
        driverButton->setVisible(api && api->hasDriverPanel);
        driverHelp->setVisible(api && api->hasDriverPanel);
    }
}

// Refilling covers both directions: a new size is laid over the requested one, and 0 brings the
// requested one back.
void DevicePicker::setRunningBuffer(unsigned frames)
{
    if (frames == runningBuffer)
        return;
    runningBuffer = frames;
    fillBufferSizes();
}

void DevicePicker::showRunningBuffer()
{
    if (runningBuffer > 0) {
        // What the stream runs at, even a size the list does not offer.
        const QSignalBlocker blocker(bufferBox);
        int index = bufferBox->findData(runningBuffer);
        if (index < 0) {
            bufferBox->addItem(tr("%1 samples").arg(runningBuffer), runningBuffer);
            index = bufferBox->count() - 1;
        }
        bufferBox->setCurrentIndex(index);
    }
    // With 512 requested and 480 running, the box shows 480 and the label beside it names the 512
    // that is set. With equal sizes the label is hidden.
    const bool differs = runningBuffer > 0 && runningBuffer != requestedBuffer;
    storedBufferLabel->setText(differs ? tr("in use (set: %1 samples)").arg(requestedBuffer) : QString());
    storedBufferLabel->setVisible(differs);
}

void DevicePicker::updatePairingWarning()
{
    if (devicesCompatible()) {
        warningLabel->clear();
        warningLabel->setVisible(false);
    } else {
        warningLabel->setText(tr("The input and the output are different devices. Choose the same device for both: "
                                 "two devices run on different word clocks, and the measurement would drift. To "
                                 "measure without the signal generator, choose \"(No output)\"."));
        warningLabel->setVisible(true);
    }
}

void DevicePicker::retranslate()
{
    apiLabel->setText(tr("Audio system:"));
    inputLabel->setText(tr("Input device:"));
    outputLabel->setText(tr("Output device:"));
    rateLabel->setText(tr("Sample rate:"));
    bufferLabel->setText(tr("Buffer size:"));
    if (driverButton) {
        driverButton->setText(tr("Driver settings…"));
        driverButton->setToolTip(
            tr("Opens the settings window of the manufacturer's driver (buffer size, clock, sample rate)."));
    }
    bufferBox->setWhatsThis(tr("Larger buffers are safer against dropouts. Smaller buffers react faster."));
    // Entries hold translated text, so they are rebuilt by reading the selection and setting it
    // again. This queries the audio layer anew; before the first setSelection() it is skipped.
    if (!apis.empty())
        setSelection(selection());
}

// The input device names the driver; the output stands in when no input is selected.
void DevicePicker::requestDriverPanel()
{
    QString device = inputBox->currentData().toString();
    if (device.isEmpty())
        device = outputBox->currentData().toString();
    emit driverPanelRequested(apiBox->currentData().toString(), device);
}

// Device names belong to one audio system, so the old choice is dropped for the new system's
// defaults. Devices come before rates, because the rates depend on the selected input.
void DevicePicker::onApiChanged()
{
    fillDevices(QString(), QString(), true);
    fillSampleRates(48000);
    fillBufferSizes();
    emit changed();
}

void DevicePicker::onInputChanged()
{
    // Passes the current rate as the wanted one, so it survives if the new device offers it too.
    fillSampleRates(rateBox->currentData().toUInt());
    updatePairingWarning();
    emit changed();
}

// The sample rates depend on the input alone and need no refill here.
void DevicePicker::onOutputChanged()
{
    updatePairingWarning();
    emit changed();
}

void DevicePicker::onValueChanged()
{
    emit changed();
}

} // namespace zv::app
