/*
 * Converts a snapshot of curves, level readings and report kinds to a JSON object and back. Curve
 * samples travel as Base64 text of little-endian floats, the rest as plain JSON values. Loading
 * first checks format and version, then reads leniently: missing parts become defaults, while
 * inconsistent curves, readings without a key and report kinds out of range are dropped. It fills
 * a local snapshot that replaces the caller's only at the end, so a refused file changes nothing.
 * The keys and defaults of the writing and the reading half must be changed together.
 */
#include "app/snapshots/snapshot.h"

#include <QByteArray>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace zv::app {

namespace {

// Compared exactly when loading, so changing it would make every file saved so far unreadable.
const QString kFormat = QStringLiteral("orvane-snapshot");

QJsonObject splToJson(const SplReading& r)
{
    QJsonObject o;
    o.insert(QStringLiteral("key"), r.key);
    o.insert(QStringLiteral("label"), r.label);
    o.insert(QStringLiteral("unit"), r.unit);
    // JSON has no NaN or infinity, so a reading without a usable value is written as null.
    o.insert(QStringLiteral("value"), std::isfinite(r.value) ? QJsonValue(r.value) : QJsonValue(QJsonValue::Null));
    return o;
}

} // namespace

// Guards what comes from a file: code that walks the arrays by one shared index needs them equally
// long. Band edges count only for a band trace, and an empty weight means there are none. The
// levels are not tested and may be NaN.
bool traceIsConsistent(const SpectrumView::Trace& t)
{
    const size_t n = t.hz.size();
    if (n == 0 || t.db.size() != n)
        return false;
    if (t.bands && (t.lo.size() != n || t.hi.size() != n))
        return false;
    if (!t.weight.empty() && t.weight.size() != n)
        return false;
    // The comparison searches the frequencies in halves: they must ascend.
    for (size_t i = 0; i < n; ++i) {
        // NaN needs this test of its own, because it would pass both comparisons with `<`.
        if (!std::isfinite(t.hz[i]) || t.hz[i] < 0)
            return false;
        // Equal neighbours are allowed: 100, 100, 125 passes, 100, 125, 100 does not.
        if (i > 0 && t.hz[i] < t.hz[i - 1])
            return false;
    }
    return true;
}

QString floatsToBase64(const std::vector<float>& values)
{
    // Left uninitialised because the loop writes every byte, four per value.
    QByteArray bytes(qsizetype(values.size() * 4), Qt::Uninitialized);
    char* out = bytes.data();
    for (const float v : values) {
        quint32 bits;
        // Copying the bits keeps each value exact, NaN included, which decimal numbers in JSON
        // could not do.
        std::memcpy(&bits, &v, 4);
        // The fixed byte order lets a file be read on any machine: 1.0 becomes the bytes 00 00 80
        // 3F, in Base64 AACAPw==.
        qToLittleEndian(bits, out);
        out += 4;
    }
    return QString::fromLatin1(bytes.toBase64());
}

std::vector<float> floatsFromBase64(const QJsonValue& json)
{
    // The default decoding skips characters outside the alphabet.
    const QByteArray bytes = QByteArray::fromBase64(json.toString().toLatin1());
    // Left-over bytes are ignored: 10 bytes give two values. A missing or non-text entry gives an
    // empty list, which traceIsConsistent() then judges.
    std::vector<float> values(size_t(bytes.size() / 4));
    const char* in = bytes.constData();
    for (float& v : values) {
        const quint32 bits = qFromLittleEndian<quint32>(in);
        std::memcpy(&v, &bits, 4);
        in += 4;
    }
    return values;
}

QJsonObject traceToJson(const SpectrumView::Trace& t)
{
    QJsonObject o;
    o.insert(QStringLiteral("name"), t.name);
    // Only red, green and blue are kept; any transparency is lost.
    o.insert(QStringLiteral("color"), t.color.name(QColor::HexRgb));
    o.insert(QStringLiteral("hz"), floatsToBase64(t.hz));
    o.insert(QStringLiteral("db"), floatsToBase64(t.db));
    if (t.bands) {
        o.insert(QStringLiteral("bands"), true);
        o.insert(QStringLiteral("lo"), floatsToBase64(t.lo));
        o.insert(QStringLiteral("hi"), floatsToBase64(t.hi));
    }
    // The flags are written only when they differ from what traceFromJson() assumes for a missing
    // key: false here, but true for `fill`.
    if (t.emphasised)
        o.insert(QStringLiteral("emphasised"), true);
    if (t.points)
        o.insert(QStringLiteral("points"), true);
    if (t.wrap)
        o.insert(QStringLiteral("wrap"), true);
    if (!t.fill)
        o.insert(QStringLiteral("fill"), false);
    if (!t.weight.empty())
        o.insert(QStringLiteral("weight"), floatsToBase64(t.weight));
    return o;
}

SpectrumView::Trace traceFromJson(const QJsonObject& o)
{
    SpectrumView::Trace t;
    t.name = o.value(QStringLiteral("name")).toString();
    t.color = QColor::fromString(o.value(QStringLiteral("color")).toString());
    t.hz = floatsFromBase64(o.value(QStringLiteral("hz")));
    t.db = floatsFromBase64(o.value(QStringLiteral("db")));
    t.bands = o.value(QStringLiteral("bands")).toBool(false);
    if (t.bands) {
        t.lo = floatsFromBase64(o.value(QStringLiteral("lo")));
        t.hi = floatsFromBase64(o.value(QStringLiteral("hi")));
    }
    t.emphasised = o.value(QStringLiteral("emphasised")).toBool(false);
    t.points = o.value(QStringLiteral("points")).toBool(false);
    t.wrap = o.value(QStringLiteral("wrap")).toBool(false);
    t.fill = o.value(QStringLiteral("fill")).toBool(true);
    // Traces without weights have no such key and read back as empty, which counts as consistent.
    t.weight = floatsFromBase64(o.value(QStringLiteral("weight")));
    // Not stored in the file; a loaded trace starts as a primary one.
    t.secondary = false;
    return t;
}

QJsonArray tracesToJson(const QList<SpectrumView::Trace>& traces)
{
    QJsonArray a;
    for (const auto& t : traces)
        a.append(traceToJson(t));
    return a;
}

QList<SpectrumView::Trace> tracesFromJson(const QJsonValue& json)
{
    QList<SpectrumView::Trace> traces;
    if (!json.isArray())
        return traces;
    const QJsonArray a = json.toArray();
    for (const auto& v : a) {
        // An entry that is no object reads as a trace without frequencies and is dropped by the
        // check below, while the good ones beside it are kept.
        SpectrumView::Trace t = traceFromJson(v.toObject());
        if (traceIsConsistent(t))
            traces.append(std::move(t));
    }
    return traces;
}

bool Snapshot::isEmpty() const
{
    // Phase, coherence, name and settings do not count: a snapshot holding only those is empty.
    return spectrumTraces.isEmpty() && spectrumReference.isEmpty() && transferMagnitude.isEmpty()
        && spl.isEmpty() && reportKinds.isEmpty();
}

QJsonObject Snapshot::toJson() const
{
    // The id is not written; fromJson() keeps the one the target already has.
    QJsonObject o;
    o.insert(QStringLiteral("format"), kFormat);
    o.insert(QStringLiteral("version"), formatVersion);
    o.insert(QStringLiteral("name"), name);
    // Stored in UTC to whole seconds, so 14:30 at two hours ahead of UTC is saved as 12:30. An
    // invalid time becomes an empty text, which loading leaves unset.
    o.insert(QStringLiteral("taken"),
             taken.isValid() ? taken.toUTC().toString(Qt::ISODate) : QString());
    o.insert(QStringLiteral("settings"), settings);
    QJsonObject spectrum;
    spectrum.insert(QStringLiteral("unit"), spectrumUnit);
    spectrum.insert(QStringLiteral("traces"), tracesToJson(spectrumTraces));
    spectrum.insert(QStringLiteral("reference"), tracesToJson(spectrumReference));
    o.insert(QStringLiteral("spectrum"), spectrum);
    QJsonObject transfer;
    transfer.insert(QStringLiteral("magnitude"), tracesToJson(transferMagnitude));
    transfer.insert(QStringLiteral("phase"), tracesToJson(transferPhase));
    transfer.insert(QStringLiteral("coherence"), tracesToJson(transferCoherence));
    o.insert(QStringLiteral("transfer"), transfer);
    QJsonArray readings;
    for (const auto& r : spl)
        readings.append(splToJson(r));
    o.insert(QStringLiteral("spl"), readings);
    QJsonArray kinds;
    for (const int k : reportKinds)
        kinds.append(k);
    o.insert(QStringLiteral("reportKinds"), kinds);
    return o;
}

// `out` must point to a snapshot even before success, as its id is read; `error` may be null.
bool Snapshot::fromJson(const QJsonObject& json, Snapshot* out, QString* error)
{
    const auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    const QJsonValue format = json.value(QStringLiteral("format"));
    if (!format.isString() || format.toString() != kFormat)
        return fail(tr("This is not an Orvane snapshot."));
    // A missing version, or one that is not a number, reads as 0 and is accepted.
    const QJsonValue version = json.value(QStringLiteral("version"));
    const double v = version.toDouble(0);
    // A fractional version is no integer and reads as 0, i.e. version 1.
    if (version.isDouble() && v == std::floor(v) && v > formatVersion)
        return fail(tr("The snapshot was saved by a newer version of Orvane."));

    Snapshot s;
    s.id = out->id;
    s.name = json.value(QStringLiteral("name")).toString();
    const QString taken = json.value(QStringLiteral("taken")).toString();
    if (!taken.isEmpty())
        s.taken = QDateTime::fromString(taken, Qt::ISODate).toUTC();
    s.settings = json.value(QStringLiteral("settings")).toObject();

    const QJsonObject spectrum = json.value(QStringLiteral("spectrum")).toObject();
    s.spectrumUnit = spectrum.value(QStringLiteral("unit")).toString();
    s.spectrumTraces = tracesFromJson(spectrum.value(QStringLiteral("traces")));
    s.spectrumReference = tracesFromJson(spectrum.value(QStringLiteral("reference")));
    const QJsonObject transfer = json.value(QStringLiteral("transfer")).toObject();
    s.transferMagnitude = tracesFromJson(transfer.value(QStringLiteral("magnitude")));
    s.transferPhase = tracesFromJson(transfer.value(QStringLiteral("phase")));
    s.transferCoherence = tracesFromJson(transfer.value(QStringLiteral("coherence")));

    for (const auto& e : json.value(QStringLiteral("spl")).toArray()) {
        const QJsonObject o = e.toObject();
        SplReading r;
        r.key = o.value(QStringLiteral("key")).toString();
        // The key identifies a reading, so one without it is left out.
        if (r.key.isEmpty())
            continue;
        r.label = o.value(QStringLiteral("label")).toString();
        r.unit = o.value(QStringLiteral("unit")).toString();
        const QJsonValue value = o.value(QStringLiteral("value"));
        // For null, `value` keeps the default of SplReading, so a missing level does not turn into
        // 0.
        if (value.isDouble())
            r.value = value.toDouble();
        s.spl.append(r);
    }
    for (const auto& e : json.value(QStringLiteral("reportKinds")).toArray()) {
        if (!e.isDouble())
            continue;
        const double k = e.toDouble();
        // Tested as a double before the conversion: 2 is kept, 2.5 and 7 are dropped. The upper
        // bound is the last ReportKind and has to grow with that enum.
        if (k == std::floor(k) && k >= 0 && k <= 3)
            s.reportKinds.append(int(k));
    }
    *out = std::move(s);
    return true;
}

} // namespace zv::app
