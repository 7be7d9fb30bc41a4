// The screen's files: the timer's WAV files and "impulse-values.csv", and
// opening and saving a response as WAV.
#include "app/impulse/impulse_panel.h"

#include "app/impulse/wav.h"
#include "app/shell/theme.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cmath>

namespace zv::app {

namespace {

const char* kCsvHeader = "Run,Time,Input,Signal,File,EDT (s),T20 (s),T30 (s),C50 (dB),C80 (dB),D50 (%),D/R (dB),"
                         "STI,STIPA,Dynamic range (dB),Dropouts";

// The longest name part of a file name; the rest of a very long input name is dropped.
constexpr int kMaxNameLength = 100;

// Empty for a value that was not measured: spreadsheets read an empty cell, not "nan".
QString fixed(double v, int decimals)
{
    return std::isfinite(v) ? QString::number(v, 'f', decimals) : QString();
}

// A value of the values table, by its rule: empty unless the table writes it plainly.
QString tableValue(const zv::analysis::BandDecay& band, int row, bool audioLost, int decimals)
{
    const ImpulsePanel::Value v = ImpulsePanel::rowValue(band, row, audioLost);
    return v.plain() ? fixed(v.value, decimals) : QString();
}

QString notNegative(double v, int decimals, bool trusted)
{
    return trusted && std::isfinite(v) && v >= 0.0 ? QString::number(v, 'f', decimals) : QString();
}

QString folderSetting()
{
    return QSettings()
        .value(QStringLiteral("impulse/folder"), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .toString();
}

QString writeFailure(const QFile& file)
{
    if (file.error() != QFileDevice::NoError && !file.errorString().isEmpty())
        return file.errorString();
    return QCoreApplication::translate("zv::app::ImpulsePanel", "The file could not be written completely.");
}

// The whole of `bytes` or false.
bool writeAll(QFile& file, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

QString ImpulsePanel::safeFileName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control)
            continue;
        out += QStringLiteral("\\/:*?\"<>|").contains(c) ? QChar(u'_') : c;
    }
    out.truncate(kMaxNameLength);
    // Windows drops trailing dots and blanks, so two names could meet there.
    while (!out.isEmpty() && (out.endsWith(QLatin1Char('.')) || out.endsWith(QLatin1Char(' '))))
        out.chop(1);
    return out.isEmpty() ? QStringLiteral("_") : out;
}

QString ImpulsePanel::csvQuote(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool ImpulsePanel::appendResults(const QString& folder, int run, const QString& csvPath, QString* error)
{
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (results_.empty())
        return fail(tr("There is no result."));

    QFile csv(csvPath);
    // An empty file (left by a run that could not write its header) counts as new.
    const bool isNew = !csv.exists() || csv.size() == 0;
    // Unbuffered: a short write shows at once and leaves nothing behind to be flushed later.
    if (!csv.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text | QIODevice::Unbuffered))
        return fail(csv.errorString());
    // A line that was not written whole is taken off again: earlier lines stay readable.
    auto append = [&csv](const QByteArray& bytes) {
        const qint64 before = csv.size();
        if (writeAll(csv, bytes) && csv.flush())
            return true;
        csv.resize(before);
        return false;
    };
    if (isNew && !append(QByteArray("\xEF\xBB\xBF") + kCsvHeader + '\n'))
        return fail(writeFailure(csv));

    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    QStringList used; // file names of this save, so equal names do not overwrite each other
    for (const Result& r : results_) {
        const QString base = QStringLiteral("ir-%1-%2").arg(run, 3, 10, QLatin1Char('0')).arg(safeFileName(r.name));
        QString fileName = base + QStringLiteral(".wav");
        for (int k = 2; used.contains(fileName, Qt::CaseInsensitive); ++k)
            fileName = QStringLiteral("%1 (%2).wav").arg(base).arg(k);
        used << fileName;
        QString reason;
        if (!wav::write(QDir(folder).filePath(fileName), r.samples, r.sampleRate, &reason))
            return fail(reason);
        // Only what the table writes plainly: a value not to be trusted is left
        // empty like one not measured, so a spreadsheet never takes it for good.
        const auto& b = r.analysis.broadband;
        const bool lost = r.audioLost();
        const QStringList fields = {QString::number(run),
                                    time,
                                    csvQuote(r.name),
                                    csvQuote(r.label),
                                    csvQuote(fileName),
                                    tableValue(b, 0, lost, 3),
                                    tableValue(b, 1, lost, 3),
                                    tableValue(b, 2, lost, 3),
                                    tableValue(b, 3, lost, 2),
                                    tableValue(b, 4, lost, 2),
                                    tableValue(b, 5, lost, 1),
                                    lost ? QString() : fixed(r.analysis.directToReverberant, 2),
                                    notNegative(r.analysis.sti, 3, !lost),
                                    notNegative(r.analysis.stipa, 3, !lost),
                                    tableValue(b, 6, lost, 1),
                                    QString::number(r.dropouts)};
        if (!append(fields.join(QLatin1Char(',')).toUtf8() + '\n'))
            return fail(writeFailure(csv));
    }
    csv.close();
    if (csv.error() != QFileDevice::NoError)
        return fail(writeFailure(csv));
    return true;
}

void ImpulsePanel::openWav()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open an impulse response"), folderSetting(),
                                                      tr("WAV files (*.wav)"));
    if (path.isEmpty())
        return;
    QSettings().setValue(QStringLiteral("impulse/folder"), QFileInfo(path).absolutePath());
    openWavFile(path);
}

bool ImpulsePanel::openWavFile(const QString& path)
{
    if (state_ != Idle)
        return false;
    std::vector<std::vector<float>> channels;
    double rate = 0.0;
    QString reason;
    wav::ReadLimits limits;
    limits.maxChannels = kMaxFileChannels;
    limits.maxSeconds = kMaxFileSeconds;
    QString shortened;
    bool ok = wav::read(path, &channels, &rate, &reason, limits, &shortened);
    if (ok && (channels.empty() || channels.front().empty())) {
        ok = false;
        reason = tr("The file holds no samples.");
    }
    for (std::size_t k = 0; ok && k < channels.size(); ++k) {
        for (float v : channels[k]) {
            if (!std::isfinite(v)) {
                ok = false;
                reason = tr("The file holds samples that are not numbers.");
                break;
            }
        }
    }
    if (!ok) {
        setStatus(tr("The file could not be read: %1").arg(reason));
        updateStatus();
        return false;
    }
    const QFileInfo info(path);
    std::vector<Result> list;
    for (std::size_t k = 0; k < channels.size(); ++k) {
        Result r;
        r.input = -1;
        r.name = channels.size() == 1 ? info.completeBaseName()
                                      : tr("%1 (channel %2)").arg(info.completeBaseName()).arg(k + 1);
        r.color = theme::seriesColor(int(k));
        r.sampleRate = rate;
        r.label = info.fileName();
        r.samples = std::move(channels[k]);
        list.push_back(std::move(r));
    }
    setStatus(QString());
    analyse(std::move(list));
    if (!shortened.isEmpty()) {
        // Shown while the responses are analysed and with their results.
        calcMessage_ = shortened;
        updateStatus();
    }
    return true;
}

void ImpulsePanel::saveWav()
{
    const int index = resultCombo_->currentIndex();
    if (index < 0 || index >= int(results_.size()))
        return;
    const QString suggested = QDir(folderSetting())
                                  .filePath(QStringLiteral("%1 %2.wav")
                                                .arg(safeFileName(results_[std::size_t(index)].name),
                                                     QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Save the impulse response"), suggested, tr("WAV files (*.wav)"));
    if (path.isEmpty())
        return;
    QSettings().setValue(QStringLiteral("impulse/folder"), QFileInfo(path).absolutePath());
    saveWavFile(index, path);
}

bool ImpulsePanel::saveWavFile(int index, const QString& path)
{
    if (index < 0 || index >= int(results_.size()))
        return false;
    const Result& r = results_[std::size_t(index)];
    QString reason;
    const bool ok = wav::write(path, r.samples, r.sampleRate, &reason);
    setStatus(ok ? tr("Saved: %1").arg(QFileInfo(path).fileName()) : tr("The file could not be saved: %1").arg(reason));
    updateStatus();
    return ok;
}

} // namespace zv::app
