/*
 * Reads WAV files into one float vector per channel and writes a single channel as 32-bit float.
 * read walks the chunks of the file in order, takes the format from "fmt " and returns at the
 * first "data" chunk, so the format has to come before it. The caller's channels and rate are set
 * only once everything has been decoded. write builds the whole file in memory and then hands it
 * to saveFile.
 */
#include "app/impulse/wav.h"

#include "app/shell/read_file.h"
#include "app/shell/save_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace zv::app::wav {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("zv::app::wav", text);
}

// Returns false so that callers can report and leave in one statement; error may be null.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Put together byte by byte, so neither the machine's byte order nor the alignment of p matters.
quint32 u32(const uchar* p)
{
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 u16(const uchar* p)
{
    return quint16(p[0] | p[1] << 8);
}

void put32(QByteArray& out, quint32 v)
{
    const char b[4] = {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
    out.append(b, 4);
}

void put16(QByteArray& out, quint16 v)
{
    const char b[2] = {char(v & 0xFF), char(v >> 8 & 0xFF)};
    out.append(b, 2);
}

bool rateUsable(double hz)
{
    return hz >= kMinSampleRate && hz <= kMaxSampleRate;
}

QString badRate(double hz)
{
    return tr("The sample rate %1 Hz cannot be used (%2 to %3 Hz).")
        .arg(QString::number(hz, 'f', 0), QString::number(kMinSampleRate, 'f', 0),
             QString::number(kMaxSampleRate, 'f', 0));
}

// Sample j of a frame, converted to float; the format was checked before.
float sampleAt(const uchar* p, int tag, int bits)
{
    // Tag 1 is integer PCM and tag 3 IEEE float. Integers are divided by the size of their
    // negative full scale, so the lowest 16-bit value, -32768, becomes exactly -1.
    if (tag == 1) {
        if (bits == 16)
            return float(qint16(u16(p))) / 32768.0f;
        if (bits == 24) {
            qint32 v = qint32(quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16);
            // Bit 23 is the sign: 0xFFFFFF is 16777215, and taking away 16777216 gives -1.
            if (v & 0x800000)
                v -= 0x1000000;
            return float(v) / 8388608.0f;
        }
        return float(double(qint32(u32(p))) / 2147483648.0);
    }
    if (bits == 32) {
        float f;
        const quint32 v = u32(p);
        // Copying the bytes reinterprets the bits without breaking the aliasing rules.
        std::memcpy(&f, &v, 4);
        return f;
    }
    const quint64 v = quint64(u32(p)) | quint64(u32(p + 4)) << 32;
    double d;
    std::memcpy(&d, &v, 8);
    return float(d);
}

bool formatKnown(int tag, int bits)
{
    // sampleAt tests only part of these combinations and takes the rest for granted, so a format
    // added here needs a branch there.
    return (tag == 1 && (bits == 16 || bits == 24 || bits == 32)) || (tag == 3 && (bits == 32 || bits == 64));
}

} // namespace

bool read(const QString& path, std::vector<std::vector<float>>* channels, double* sampleRate, QString* error,
          const ReadLimits& limits, QString* warning)
{
    QFile file;
    QString reason;
    bool large = false;
    if (!openFileCapped(path, kMaxFileBytes, &file, &reason, &large))
        return fail(error, large ? tr("The file is larger than 2 GiB and is not read.") : reason);
    const qint64 fileSize = file.size();

    // Mapped where the system allows it: a long file is not copied once more.
    QByteArray copy;
    // The mapping ends with the QFile, so file, like copy below, must outlive every use of data.
    const uchar* data = fileSize > 0 ? file.map(0, fileSize) : nullptr;
    if (!data && fileSize > 0) {
        copy = file.readAll();
        // A short read would leave fewer bytes than the size the chunk walk goes by.
        if (copy.size() != fileSize)
            return fail(error, file.errorString());
        data = reinterpret_cast<const uchar*>(copy.constData());
    }
    const quint64 size = quint64(fileSize);
    // The size is tested first, which keeps the comparisons inside the file and away from a null
    // pointer when it is empty.
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return fail(error, tr("This is not a WAV file."));

    int tag = 0, count = 0, bits = 0;
    quint32 rate = 0;
    // 64-bit offsets: a chunk size near 2^32 must not wrap the walk back.
    quint64 h = 12;
    while (h + 8 <= size) {
        const uchar* head = data + h;
        const quint64 s = u32(head + 4);
        const quint64 start = h + 8;
        if (std::memcmp(head, "fmt ", 4) == 0 && s >= 16 && start + 16 <= size) {
            tag = u16(data + start);
            count = u16(data + start + 2);
            rate = u32(data + start + 4);
            bits = u16(data + start + 14);
            // 0xFFFE marks the extensible format, whose actual tag is in the first two bytes of
            // the sub-format field, 24 bytes into the chunk.
            if (tag == 0xFFFE && s >= 40 && start + 26 <= size)
                tag = u16(data + start + 24);
        } else if (std::memcmp(head, "data", 4) == 0) {
            // Also reached when no "fmt " chunk came before. From here on count is not zero, which
            // the division by frameBytes needs.
            if (count == 0 || rate == 0)
                return fail(error, tr("The WAV file has no audio data."));
            if (!formatKnown(tag, bits))
                return fail(error, tr("This kind of WAV file cannot be read (%1-bit, format %2).").arg(bits).arg(tag));
            if (!rateUsable(rate))
                return fail(error, badRate(rate));
            // The declared size may go beyond the end of the file; only the bytes present are
            // decoded.
            const quint64 usable = std::min(s, size - start);
            const quint64 width = quint64(bits / 8);
            const quint64 frameBytes = width * quint64(count);
            // An incomplete last frame is dropped: 10 bytes in frames of 4 give 2 frames.
            const quint64 frames = usable / frameBytes;
            // Tested before the sample buffers are allocated. A limit of zero or less means none.
            if (limits.maxSeconds > 0.0 && double(frames) > limits.maxSeconds * double(rate))
                return fail(error, tr("The response is longer than %1 s.").arg(limits.maxSeconds));
            // Channels beyond the limit are left out, but frameBytes still counts them, so the
            // step from frame to frame stays right.
            const int kept = std::max(0, std::min(count, limits.maxChannels));
            std::vector<std::vector<float>> out(static_cast<std::size_t>(kept), std::vector<float>(static_cast<std::size_t>(frames)));
            const uchar* first = data + start;
            for (int j = 0; j < kept; ++j) {
                float* dst = out[std::size_t(j)].data();
                const uchar* p = first + quint64(j) * width;
                for (quint64 i = 0; i < frames; ++i, p += frameBytes)
                    dst[i] = sampleAt(p, tag, bits);
            }
            *channels = std::move(out);
            *sampleRate = double(rate);
            if (warning) {
                warning->clear();
                // Cut short (a copy or a recording that broke off): the frames
                // present are used, and the caller is told how much is not there.
                if (usable < s) {
                    // Example: 1000000 bytes declared and 400000 present, at 4 bytes a frame and
                    // 48000 Hz, leave 150000 frames or 3.125 s missing.
                    const double missing = double(s / frameBytes - frames) / double(rate);
                    *warning = tr("The WAV file is cut short: %1 s of its audio are missing (%2 of %3 bytes are "
                                  "there).")
                                   .arg(QString::number(missing, 'f', 3))
                                   .arg(usable)
                                   .arg(s);
                }
            }
            return true;
        }
        // Chunks start at even offsets: one of 5 bytes is followed by a padding byte that its size
        // does not count.
        h = start + s + (s & 1);
    }
    return fail(error, tr("The WAV file has no audio data."));
}

bool write(const QString& path, const std::vector<float>& samples, double sampleRate, QString* error)
{
    if (samples.size() > kMaxWriteSamples)
        return fail(error, tr("The response is too long for a WAV file."));
    // The header holds whole hertz: 44099.6 is written as 44100.
    const double rounded = std::floor(sampleRate + 0.5);
    // Written as a negated range so that NaN is refused as well.
    if (!(rounded >= kMinSampleRate && rounded <= kMaxSampleRate))
        return fail(error, badRate(sampleRate));
    const quint32 n = quint32(samples.size());
    const quint32 rate = quint32(rounded);
    QByteArray out;
    out.reserve(qsizetype(56 + 4 * std::size_t(n)));
    out.append("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: of the 56 header bytes 48 count, plus 4 for
    // each sample.
    put32(out, 48 + 4 * n);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    put32(out, 16);
    put16(out, 3);
    put16(out, 1);
    put32(out, rate);
    // Bytes per second: one channel of 4 bytes a frame.
    put32(out, rate * 4);
    put16(out, 4);
    put16(out, 32);
    // Gives the number of samples, which goes with formats other than integer PCM.
    out.append("fact", 4);
    put32(out, 4);
    put32(out, n);
    out.append("data", 4);
    put32(out, 4 * n);
    out.resize(qsizetype(56 + 4 * std::size_t(n)));
    // Fills exactly the part that resize has just added behind the header; 56 must match the bytes
    // appended above.
    qToLittleEndian<quint32>(samples.data(), qsizetype(n), out.data() + 56);
    return saveFile(path, out, error);
}

} // namespace zv::app::wav
