/*
 * Saves, loads and lists sound level logs as JSON. There are two routes between a log and JSON:
 * splLogToJson and splLogFromJson work on a QJsonObject in memory, while writeSplLog and
 * readSplLog work on files, the writer joining text fragments from spllogtext and the reader
 * handing the file's bytes to spllogparse. Both routes must agree on keys, rounding and the use of
 * null for a missing level, so a format change has to be made in each. Fast level histories travel
 * as Base64 of 16-bit hundredths of a dB. listSplLogs looks only for the head keys, which is why
 * the writer's key order matters.
 */
#include "app/soundlevel/spl_log_file.h"

#include "app/shell/audio_loss_json.h"
#include "app/shell/read_file.h"
#include "app/shell/save_file.h"
#include "app/soundlevel/spl_log_parser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zv::app {

using zv::analysis::SplLogChannel;
using zv::analysis::SplLogRow;
using zv::analysis::SplLogValues;

namespace {

// Stands for "no level" in memory; on disk the same state is null in a level triple and -32768 in
// a packed history.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The scale is the power of ten to keep: with 100, 93.456 becomes round(9345.6) / 100 = 93.46. NaN
// passes through unchanged, so callers can round first and test for finite values afterwards.
double roundTo(double x, double scale)
{
    return std::round(x * scale) / scale;
}

// JSON has no NaN or infinity. Null is not a double to QJsonValue, so splLevelsFromJson leaves
// such an entry at NaN when reading it back.
QJsonValue jsonNumber(double v)
{
    return std::isfinite(v) ? QJsonValue(v) : QJsonValue(QJsonValue::Null);
}

QString isoUtc(qint64 ms)
{
    return QString::fromLatin1(spllogparse::isoUtc(ms));
}

// Passes the length explicitly, so a zero byte inside the string does not cut it short.
QString utf8(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Two bytes per level, low byte first whatever the machine's byte order. For example -45.67 dB
// packs to -4567, which is 0xEE29 as unsigned, and is stored as 29 EE. The cast to quint16 keeps
// the shift free of sign extension.
QByteArray packHistory(const float* levels, std::size_t count)
{
    QByteArray bytes(qsizetype(count * 2), Qt::Uninitialized);
    char* out = bytes.data();
    for (std::size_t i = 0; i < count; ++i) {
        const auto v = static_cast<quint16>(packSplLevel(levels[i]));
        out[2 * i] = char(v & 0xff);
        out[2 * i + 1] = char(v >> 8);
    }
    return bytes;
}

} // namespace

// Stores hundredths of a dB, with -32768 reserved for "no level". The finite test must come first
// because NaN would pass through the clamp. The clamp stops at -32767, so a very low level can't
// turn into the reserved value; 400 dB is stored as 32767 and reads back as 327.67.
qint16 packSplLevel(float level)
{
    if (!std::isfinite(level))
        return -32768;
    // Clamp before the conversion: beyond ±327.67 dB the cast would be undefined.
    const float hundredths = std::clamp(std::round(level * 100.0f), -32767.0f, 32767.0f);
    return static_cast<qint16>(hundredths);
}

// Inverse of packSplLevel to within rounding: -4567 gives -45.67, and the reserved -32768 gives
// NaN.
float unpackSplLevel(qint16 value)
{
    return value == -32768 ? std::numeric_limits<float>::quiet_NaN() : float(value) / 100.0f;
}

// Creates the folder on demand, so a first save or listing needs no setup. The result of mkpath is
// not checked here; a folder that can't be made shows up later, when a file in it is opened.
QString splLogFolder()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/logs");
    QDir().mkpath(path);
    return path;
}

// The pointer must lead to at least three doubles, in the order Z, A, C that the log's
// "weightings" key announces. Values keep two decimals.
QJsonArray splLevelsToJson(const double* levels)
{
    QJsonArray a;
    for (int i = 0; i < 3; ++i)
        a.append(jsonNumber(roundTo(levels[i], 100.0)));
    return a;
}

// Tolerant by design of its defaults: a value that is no array, a short array or an entry that is
// not a number leaves NaN in that place, and entries past the third are ignored.
std::array<double, 3> splLevelsFromJson(const QJsonValue& value)
{
    std::array<double, 3> out{kNaN, kNaN, kNaN};
    if (!value.isArray())
        return out;
    const QJsonArray a = value.toArray();
    for (int i = 0; i < 3 && i < a.size(); ++i)
        if (a.at(i).isDouble())
            out[std::size_t(i)] = a.at(i).toDouble();
    return out;
}

// Builds the whole document in memory, Base64 histories included, which writeSplLog avoids. Keys
// and rounding have to match the fragments in spllogtext. QJsonObject keeps its keys sorted by
// name, so the insertion order here has no effect on the text.
QJsonObject splLogToJson(const StoredSplLog& stored)
{
    const auto& log = stored.log;
    QJsonObject o;
    o.insert(QStringLiteral("format"), QStringLiteral("orvane-spllog"));
    o.insert(QStringLiteral("version"), 1);
    o.insert(QStringLiteral("app"), QStringLiteral("Orvane"));
    o.insert(QStringLiteral("name"), stored.name);
    o.insert(QStringLiteral("device"), stored.device);
    o.insert(QStringLiteral("start"), isoUtc(log.startMs));
    o.insert(QStringLiteral("intervalSeconds"), log.intervalSeconds);
    o.insert(QStringLiteral("blockSeconds"), 0.1);
    o.insert(QStringLiteral("seconds"), jsonNumber(roundTo(log.duration(), 10.0)));
    o.insert(QStringLiteral("levelScale"), QStringLiteral("dBFS; add offsetDb for dB SPL"));
    o.insert(QStringLiteral("weightings"), QJsonArray{QStringLiteral("Z"), QStringLiteral("A"), QStringLiteral("C")});

    QJsonArray channels;
    for (std::size_t i = 0; i < log.channels.size(); ++i) {
        const SplLogChannel& c = log.channels[i];
        QJsonObject co;
        co.insert(QStringLiteral("name"), utf8(c.name));
        co.insert(QStringLiteral("mic"), utf8(c.mic));
        co.insert(QStringLiteral("calibration"), utf8(c.calibration));
        co.insert(QStringLiteral("offsetDb"), jsonNumber(roundTo(c.offsetDb, 1000.0)));
        // There may be fewer histories than channels; a channel without one gets an empty "fastA"
        // string instead of an out-of-range read.
        const std::vector<float>* h = i < log.fastAHistory.size() ? &log.fastAHistory[i] : nullptr;
        co.insert(QStringLiteral("fastA"),
                  QString::fromLatin1(h ? packHistory(h->data(), h->size()).toBase64() : QByteArray()));
        channels.append(co);
    }
    o.insert(QStringLiteral("channels"), channels);

    QJsonArray rows;
    for (const SplLogRow& r : log.rows) {
        QJsonObject ro;
        ro.insert(QStringLiteral("t"), isoUtc(r.start));
        ro.insert(QStringLiteral("s"), jsonNumber(roundTo(r.seconds, 10.0)));
        QJsonArray values;
        for (const SplLogValues& v : r.values) {
            QJsonObject vo;
            vo.insert(QStringLiteral("leq"), splLevelsToJson(v.leq.data()));
            vo.insert(QStringLiteral("max"), splLevelsToJson(v.max.data()));
            vo.insert(QStringLiteral("min"), splLevelsToJson(v.min.data()));
            vo.insert(QStringLiteral("peak"), splLevelsToJson(v.peak.data()));
            if (v.overload)
                vo.insert(QStringLiteral("overload"), true);
            values.append(vo);
        }
        ro.insert(QStringLiteral("v"), values);
        if (r.lost.any())
            ro.insert(QStringLiteral("audioLost"), audioLossToJson(r.lost));
        rows.append(ro);
    }
    o.insert(QStringLiteral("rows"), rows);
    return o;
}

// Checks format, version and channel count, builds everything in locals and fills stored last, so
// a refused object leaves stored untouched. The id is not part of the JSON and is left as it was.
bool splLogFromJson(const QJsonObject& object, StoredSplLog* stored, QString* error)
{
    auto fail = [&](const char* text) {
        if (error)
            *error = QString::fromLatin1(text);
        return false;
    };
    if (object.value(QStringLiteral("format")) != QJsonValue(QStringLiteral("orvane-spllog")))
        return fail("not a sound level log");
    // Refuses from version 2 on; a missing or non-numeric version goes in as 0 rather than as an
    // error.
    if (spllogparse::wholeOrZero(object.value(QStringLiteral("version")).toDouble(0.0)) >= 2.0)
        return fail("made by a newer version");
    const QJsonArray channelArray = object.value(QStringLiteral("channels")).toArray();
    // Tested before the loop, so no history is decoded for an object that will be refused.
    if (std::size_t(channelArray.size()) > kMaxSplLogChannels)
        return fail("too many channels");

    std::vector<SplLogChannel> channels;
    std::vector<std::vector<float>> histories;
    for (const QJsonValue& cv : channelArray) {
        const QJsonObject co = cv.toObject();
        SplLogChannel c;
        c.name = co.value(QStringLiteral("name")).toString().toStdString();
        c.mic = co.value(QStringLiteral("mic")).toString().toStdString();
        c.calibration = co.value(QStringLiteral("calibration")).toString().toStdString();
        const QJsonValue off = co.value(QStringLiteral("offsetDb"));
        // A missing offset becomes NaN, not 0, since 0 would pass for a real calibration.
        c.offsetDb = off.isDouble() ? off.toDouble() : kNaN;
        channels.push_back(std::move(c));
        histories.push_back(spllogparse::unpackHistory(co.value(QStringLiteral("fastA")).toString().toLatin1()));
    }

    const qint64 startMs = spllogparse::parseTime(object.value(QStringLiteral("start")).toString()).value_or(0);
    std::vector<SplLogRow> rows;
    const QJsonArray rowArray = object.value(QStringLiteral("rows")).toArray();
    rows.reserve(std::size_t(rowArray.size()));
    // Fallback start for a row whose "t" can't be read: the log's start for the first row, then
    // the end of the row before it. It must be updated after r.start and r.seconds are set.
    qint64 nextStart = startMs;
    for (const QJsonValue& rv : rowArray) {
        const QJsonObject ro = rv.toObject();
        SplLogRow r;
        const QJsonValue t = ro.value(QStringLiteral("t"));
        r.start = spllogparse::parseTime(t.toString()).value_or(nextStart);
        r.seconds = spllogparse::clampSeconds(ro.value(QStringLiteral("s")).toDouble(0.0));
        const QJsonArray va = ro.value(QStringLiteral("v")).toArray();
        for (const QJsonValue& vv : va) {
            if (r.values.size() >= channels.size())
                break; // short rows stay short, long rows are cut
            const QJsonObject vo = vv.toObject();
            SplLogValues v;
            v.leq = splLevelsFromJson(vo.value(QStringLiteral("leq")));
            v.max = splLevelsFromJson(vo.value(QStringLiteral("max")));
            v.min = splLevelsFromJson(vo.value(QStringLiteral("min")));
            v.peak = splLevelsFromJson(vo.value(QStringLiteral("peak")));
            // Only a literal JSON true counts; 1 or "true" reads as no overload.
            v.overload = vo.value(QStringLiteral("overload")) == QJsonValue(true);
            r.values.push_back(v);
        }
        r.lost = audioLossFromJson(ro.value(QStringLiteral("audioLost")));
        nextStart = spllogparse::rowEnd(r);
        rows.push_back(std::move(r));
    }
    const int interval = spllogparse::clampInterval(object.value(QStringLiteral("intervalSeconds")).toDouble(1.0));

    stored->name = object.value(QStringLiteral("name")).toString();
    stored->device = object.value(QStringLiteral("device")).toString();
    stored->log.load(channels, interval, startMs, std::move(rows), std::move(histories));
    return true;
}

namespace spllogtext {

// Non-finite values must leave first, as JSON can't hold them. Whole numbers print without a
// fraction or exponent, so 94.0 gives 94; the others use the shortest digits that read back to the
// same double.
QByteArray number(double value)
{
    if (!std::isfinite(value))
        return QByteArrayLiteral("null");
    // QJsonValue keeps whole numbers up to 2^53 as integers.
    constexpr double kExact = 9007199254740992.0;
    if (std::abs(value) <= kExact && std::trunc(value) == value)
        return QByteArray::number(static_cast<qint64>(value));
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

// Prints the value with at most the given decimals, which are held to 0..3 to stay inside the
// scale table. Digits are taken from the scaled integer, last one first, and written backwards
// from the buffer's end. With two decimals, 12.5 becomes 1250: the 0 is dropped, then 5, the point
// and 12 are written, giving 12.5. NaN ends up in number() and prints as null.
QByteArray rounded(double value, int decimals)
{
    static constexpr double scales[] = {1.0, 10.0, 100.0, 1000.0};
    const int d = std::clamp(decimals, 0, 3);
    const double k = std::round(value * scales[d]);
    // Small values print as their digits: the same text as the shortest form
    // QJsonDocument writes, without its cost (a row of 32 inputs holds 384 levels).
    if (!std::isfinite(k) || std::abs(k) >= 1e9)
        return number(k / scales[d]);
    // Large enough because k is below 1e9 here: nine digits, a point and a sign at most.
    char buf[24];
    char* e = buf + sizeof buf;
    char* p = e;
    auto n = static_cast<long long>(std::abs(k));
    int digits = 0;
    bool any = false;
    // Zeros are skipped until a non-zero digit has been written, which drops trailing zeros but
    // keeps inner ones: 7 with two decimals gives 07 after the point.
    for (int i = 0; i < d; ++i, n /= 10) {
        const int digit = int(n % 10);
        if (digit || any) {
            *--p = char('0' + digit);
            any = true;
            ++digits;
        }
    }
    // Without a fraction digit there is no point either, so 3.00 prints as 3.
    if (any)
        *--p = '.';
    // Runs at least once, so a value below 1 still gets its leading zero, as in 0.07.
    do {
        *--p = char('0' + n % 10);
        n /= 10;
    } while (n);
    // The sign comes from the rounded k, so -0.004 with two decimals prints as 0, not -0.
    if (k < 0)
        *--p = '-';
    (void)digits;
    return QByteArray(p, e - p);
}

namespace {

// Escapes the quote, the backslash and control characters; bytes from 0x80 up are copied as they
// are, so the input must already be valid UTF-8.
void appendEscaped(QByteArray& out, const char* s, qsizetype n)
{
    out.reserve(out.size() + n + 2);
    out += '"';
    for (qsizetype i = 0; i < n; ++i) {
        // With a signed char, UTF-8 bytes from 0x80 up would be negative, fall under the 0x20 test
        // and be escaped as control characters.
        const unsigned char c = static_cast<unsigned char>(s[i]);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += char(c);
            }
        }
    }
    out += '"';
}

// The key is written without escaping, so pass plain literals only. Output looks like
// "leq":[-20.5,null,-18.25].
void appendTriple(QByteArray& out, const char* key, const zv::analysis::WeightedLevels& levels)
{
    out += '"';
    out += key;
    out += "\":[";
    for (std::size_t i = 0; i < 3; ++i) {
        if (i)
            out += ',';
        out += rounded(levels[i], 2);
    }
    out += ']';
}

} // namespace

QByteArray string(const QString& text)
{
    const QByteArray u = text.toUtf8();
    QByteArray out;
    appendEscaped(out, u.constData(), u.size());
    return out;
}

QByteArray string(const std::string& text)
{
    // Stored names are UTF-8; a broken sequence is written as U+FFFD, as QString would.
    return string(utf8(text));
}

// Leaves the channels array open. The fragments form valid JSON only in this order: head, then
// channelHead, historyText pieces and channelTail for each channel, then rowsHead, the rows and
// tail. Keep the short keys ahead of the channels, because listSplLogs first tries the opening 64
// KB alone.
QByteArray head(const StoredSplLog& stored)
{
    const auto& log = stored.log;
    QByteArray out;
    out += "{\"format\":\"orvane-spllog\",\"version\":1,\"app\":\"Orvane\",\"name\":";
    out += string(stored.name);
    out += ",\"device\":";
    out += string(stored.device);
    out += ",\"start\":\"";
    out += spllogparse::isoUtc(log.startMs);
    out += "\",\"intervalSeconds\":";
    out += QByteArray::number(log.intervalSeconds);
    out += ",\"blockSeconds\":0.1,\"seconds\":";
    out += number(roundTo(log.duration(), 10.0));
    out += ",\"levelScale\":\"dBFS; add offsetDb for dB SPL\",\"weightings\":[\"Z\",\"A\",\"C\"],\"channels\":[";
    return out;
}

// Ends inside the open "fastA" string, so Base64 text can follow in pieces until channelTail
// closes it. Pass first as true for the first channel only, or the separating comma goes wrong.
QByteArray channelHead(const SplLogChannel& c, bool first)
{
    QByteArray out;
    if (!first)
        out += ',';
    out += "{\"name\":";
    out += string(c.name);
    out += ",\"mic\":";
    out += string(c.mic);
    out += ",\"calibration\":";
    out += string(c.calibration);
    out += ",\"offsetDb\":";
    out += rounded(c.offsetDb, 3);
    out += ",\"fastA\":\"";
    return out;
}

// When a history is split over several calls, each piece but the last needs a level count
// divisible by 3; otherwise Base64 padding would land in the middle of the string.
QByteArray historyText(const float* levels, std::size_t count)
{
    return packHistory(levels, count).toBase64();
}

QByteArray channelTail()
{
    return QByteArrayLiteral("\"}");
}

QByteArray rowsHead()
{
    return QByteArrayLiteral("],\"rows\":[");
}

// Text twin of the row object in splLogToJson. The "overload" and "audioLost" keys appear only
// when they apply, so readers must take their absence as the normal case.
QByteArray row(const SplLogRow& r, bool first)
{
    QByteArray out;
    out.reserve(40 + qsizetype(r.values.size()) * 110);
    if (!first)
        out += ',';
    out += "{\"t\":\"";
    out += spllogparse::isoUtc(r.start);
    out += "\",\"s\":";
    out += rounded(r.seconds, 1);
    out += ",\"v\":[";
    for (std::size_t i = 0; i < r.values.size(); ++i) {
        const SplLogValues& v = r.values[i];
        out += i ? ",{" : "{";
        appendTriple(out, "leq", v.leq);
        out += ',';
        appendTriple(out, "max", v.max);
        out += ',';
        appendTriple(out, "min", v.min);
        out += ',';
        appendTriple(out, "peak", v.peak);
        if (v.overload)
            out += ",\"overload\":true";
        out += '}';
    }
    out += ']';
    // Only a row that lost audio says so; readers that do not know the key pass over it.
    if (r.lost.any()) {
        out += ",\"audioLost\":{\"ms\":";
        out += rounded(r.lost.ms, 1);
        out += ",\"blocks\":";
        out += number(double(r.lost.blocks));
        out += ",\"driverBlocks\":";
        out += number(double(r.lost.driverBlocks));
        out += '}';
    }
    out += '}';
    return out;
}

QByteArray tail()
{
    return QByteArrayLiteral("]}");
}

} // namespace spllogtext

bool writeSplLog(const QString& path, const StoredSplLog& stored, QString* error)
{
    return writeSplLog(path, stored, error, {});
}

// The progress callback gets a fraction below 1 and cancels by returning false. It may be called
// again after that, because the last flush still runs; stopped is never reset, so a later true
// does not resume the save.
bool writeSplLog(const QString& path, const StoredSplLog& stored, QString* error, const SplLogProgress& progress)
{
    const auto& log = stored.log;
    SaveFile file(path);
    if (!file.open(error))
        return false;
    // Written in pieces of about 1 MB: the text of a long log never exists whole.
    constexpr qsizetype kChunk = 1 << 20;
    QByteArray buffer;
    buffer.reserve(kChunk + 4096);
    // One row counts as one unit and 64 history levels as another. 3600 rows with one history of
    // 36000 levels make 3600 + 1 + 562 = 4163. The extra 1 avoids dividing by zero for an empty
    // log.
    std::size_t totalWork = log.rows.size() + 1;
    for (const auto& h : log.fastAHistory)
        totalWork += h.size() / 64;
    std::size_t done = 0;
    bool stopped = false;
    // Writes once the buffer has reached the chunk size, or at once when forced. Progress is
    // reported only on a real write, and false tells the loops to stop, either for a failed write
    // or a cancel.
    auto flush = [&](bool force) {
        if (buffer.size() >= kChunk || force) {
            file.write(buffer);
            buffer.clear();
            if (progress && !progress(double(done) / double(totalWork)))
                stopped = true;
        }
        return !file.failed() && !stopped;
    };

    buffer += spllogtext::head(stored);
    for (std::size_t i = 0; i < log.channels.size(); ++i) {
        buffer += spllogtext::channelHead(log.channels[i], i == 0);
        if (i < log.fastAHistory.size()) {
            const std::vector<float>& h = log.fastAHistory[i];
            constexpr std::size_t kBlocks = 3 * 65536; // a multiple of 3: the Base64 pieces join
            for (std::size_t at = 0; at < h.size(); at += kBlocks) {
                const std::size_t n = std::min(kBlocks, h.size() - at);
                // A full piece is 196608 levels, or 393216 bytes, which encode to 524288
                // characters without padding. About two pieces therefore fill the buffer before a
                // write.
                buffer += spllogtext::historyText(h.data() + at, n);
                done += n / 64;
                if (!flush(false))
                    break;
            }
        }
        buffer += spllogtext::channelTail();
    }
    buffer += spllogtext::rowsHead();
    for (std::size_t i = 0; i < log.rows.size() && flush(false); ++i) {
        buffer += spllogtext::row(log.rows[i], i == 0);
        ++done;
    }
    buffer += spllogtext::tail();
    flush(true);
    // Must come before commit, so a cancelled save is dropped rather than finished. A failed write
    // does not set stopped; it goes on to commit, whose result is returned.
    if (stopped) {
        file.cancel();
        if (error)
            *error = QStringLiteral("cancelled");
        return false;
    }
    return file.commit(error);
}

bool readSplLog(const QString& path, StoredSplLog* stored, QString* error)
{
    return readSplLog(path, stored, error, {});
}

// Parses into a local result and moves it into stored only on success. The id is the exception: it
// is set as soon as the file is open, so it changes even when parsing then fails.
bool readSplLog(const QString& path, StoredSplLog* stored, QString* error, const SplLogProgress& progress)
{
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    QFile file;
    const QFileInfo info(path);
    if (info.isDir())
        return fail(QStringLiteral("is a folder, not a file"));
    // Regular files only: a FIFO in the folder would never end.
    QString reason;
    bool large = false;
    if (!openFileCapped(path, kMaxSplLogFileBytes, &file, &reason, &large))
        return fail(large ? QStringLiteral("file too large") : reason);
    stored->id = info.completeBaseName();

    // Mapped, not copied: a long log is read straight from the page cache.
    QByteArray copy;
    const char* data = nullptr;
    const qint64 size = file.size();
    if (size > 0) {
        // The mapping belongs to the QFile, so file must stay open until parseLog has returned.
        if (uchar* mapped = file.map(0, size)) {
            data = reinterpret_cast<const char*>(mapped);
        } else {
            copy = file.readAll();
            // A short read would hand the parser a length longer than the copy, so it counts as a
            // failure.
            if (copy.size() != size)
                return fail(file.errorString());
            data = copy.constData();
        }
    }
    spllogparse::Parsed parsed;
    if (!spllogparse::parseLog(data, std::size_t(size), &parsed, &reason, progress))
        return fail(reason);
    stored->name = std::move(parsed.name);
    stored->device = std::move(parsed.device);
    stored->log.load(parsed.channels, parsed.intervalSeconds, parsed.startMs, std::move(parsed.rows),
                     std::move(parsed.histories));
    return true;
}

// Sorted by file name, descending. Files that can't be opened or are not recognised as logs are
// left out without an error.
QList<SplLogListEntry> listSplLogs()
{
    QList<SplLogListEntry> list;
    const QDir dir(splLogFolder());
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.zvspl")}, QDir::Files, QDir::Name | QDir::Reversed);
    for (const QFileInfo& info : files) {
        QFile file;
        // No size limit at this point: a file above kMaxSplLogFileBytes is still listed if its
        // first bytes are enough, and only the whole-file pass below is limited.
        if (!openFileCapped(info.absoluteFilePath(), std::numeric_limits<qint64>::max(), &file))
            continue;
        spllogparse::Head head;
        // The writer puts the few keys the list needs first: most files are
        // listed from their first bytes; others are read whole.
        const QByteArray first = file.read(64 * 1024);
        bool known = spllogparse::parseHead(first.constData(), std::size_t(first.size()),
                                            file.size() == first.size(), &head);
        // Needed when the head keys lie further back, for instance in text made from a
        // QJsonObject, where sorted keys put "channels" and its long histories before "name" and
        // "start". A file that fitted into the first read is not tried again.
        if (!known && file.size() > first.size() && file.size() <= kMaxSplLogFileBytes) {
            if (uchar* mapped = file.map(0, file.size()))
                known = spllogparse::parseHead(reinterpret_cast<const char*>(mapped), std::size_t(file.size()), true,
                                               &head);
        }
        if (!known || !head.isLog)
            continue;
        SplLogListEntry e;
        // Same derivation as in readSplLog, so an entry's id equals the id of the log once loaded.
        e.id = info.completeBaseName();
        e.name = head.name;
        e.path = info.absoluteFilePath();
        // An unreadable start gives an invalid QDateTime; the entry is listed all the same.
        e.start = QDateTime::fromString(head.start, Qt::ISODateWithMs);
        e.seconds = head.seconds;
        list.append(e);
    }
    return list;
}

} // namespace zv::app
