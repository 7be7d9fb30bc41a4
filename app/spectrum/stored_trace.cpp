/*
 * Turns a stored transfer measurement into a JSON object and back. Writing splits each complex
 * value into a level in dB and a phase in degrees, both rounded; reading checks the object and
 * builds the complex values again. The object that was read stays with the trace in extra, and
 * writing starts from it, so keys unknown here survive a load and save. An object of a newer
 * version is read through the same keys but written back nearly unchanged.
 */
#include "app/spectrum/stored_trace.h"

#include "app/shell/audio_loss_json.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonValue>

#include <algorithm>
#include <cmath>

namespace zv::app {

namespace {

constexpr double degreesPerRadian = 57.29577951308232;
// What the writer puts for a value that is not finite.
constexpr double notFiniteMarker = -300.0;

// round(x / step) * step, half away from zero; a value that is not finite
// becomes the marker the readers know.
double rounded(double x, double step)
{
    if (!std::isfinite(x))
        return notFiniteMarker;
    // With a step of 0.001, 1.23456 becomes 1235 steps, thus 1.235. The result is tested again
    // because the division can overflow for a huge x.
    const double r = std::round(x / step) * step;
    return std::isfinite(r) ? r : notFiniteMarker;
}

QString utcText(const QDateTime& t)
{
    // An invalid time is written as an empty text, which reads back as an invalid time.
    if (!t.isValid())
        return QString();
    return t.toUTC().toString(Qt::ISODate);
}

QString programVersion()
{
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        version = QStringLiteral(ZV_PROGRAM_VERSION);
    return version;
}

void readNumbers(const QJsonArray& array, std::vector<double>* out)
{
    out->clear();
    out->reserve(static_cast<size_t>(array.size()));
    // An entry that is not a number becomes 0 instead of being skipped, since the position in the
    // array is the bin number.
    for (const QJsonValue v : array)
        out->push_back(v.toDouble(0.0));
}

int versionOf(const QJsonObject& object)
{
    // A missing version reads as 0, which fromJson refuses.
    return object.value(QLatin1String("version")).toInt(0);
}

} // namespace

QJsonObject StoredTrace::toJson() const
{
    // A file of a newer version is rewritten as it was read, with only what
    // the user can change here: its data keys mean things this version does not know.
    if (versionOf(extra) > 1) {
        QJsonObject o = extra;
        o.insert(QStringLiteral("name"), name);
        o.insert(QStringLiteral("color"), color.name(QColor::HexRgb));
        o.insert(QStringLiteral("visible"), visible);
        return o;
    }

    // Starting from the object as read keeps its unknown keys; the inserts below replace the known
    // ones.
    QJsonObject o = extra;
    o.insert(QStringLiteral("format"), QStringLiteral("orvane-trace"));
    o.insert(QStringLiteral("version"), 1);
    o.insert(QStringLiteral("app"), QStringLiteral("Orvane ") + programVersion());
    o.insert(QStringLiteral("saved"), utcText(QDateTime::currentDateTimeUtc()));
    o.insert(QStringLiteral("name"), name);
    o.insert(QStringLiteral("color"), color.name(QColor::HexRgb));
    o.insert(QStringLiteral("visible"), visible);
    o.insert(QStringLiteral("measured"), utcText(measured));

    // Begun from the old measurement for the same reason. It may therefore still hold an audioLost
    // entry, which has to be removed when the trace has no loss.
    QJsonObject m = extra.value(QLatin1String("measurement")).toObject();
    m.insert(QStringLiteral("type"), QStringLiteral("transfer"));
    m.insert(QStringLiteral("device"), device);
    m.insert(QStringLiteral("reference"), reference);
    m.insert(QStringLiteral("mic"), mic);
    m.insert(QStringLiteral("micProfile"), micProfile);
    m.insert(QStringLiteral("micCalibration"), micCalibration);
    m.insert(QStringLiteral("sampleRateHz"), sampleRateHz);
    m.insert(QStringLiteral("fftSize"), static_cast<int>(fftSize));
    m.insert(QStringLiteral("averageFrames"), static_cast<int>(averageFrames));
    m.insert(QStringLiteral("delayMs"), rounded(delayMs, 0.0001));
    // Only a loss is written, so a trace without one reads as before everywhere.
    if (audioLost.any())
        m.insert(QStringLiteral("audioLost"), audioLossToJson(audioLost));
    else
        m.remove(QLatin1String("audioLost"));
    o.insert(QStringLiteral("measurement"), m);

    QJsonArray magnitude;
    QJsonArray phase;
    QJsonArray coh;
    for (const std::complex<double>& v : h) {
        // The small addend keeps the logarithm finite: a value of zero gives 20·log10(1e-15) =
        // -300 dB, and a magnitude of 0.5 gives -6.021 dB.
        magnitude.append(rounded(20.0 * std::log10(std::hypot(v.real(), v.imag()) + 1e-15), 0.001));
        phase.append(rounded(std::atan2(v.imag(), v.real()) * degreesPerRadian, 0.01));
    }
    for (const double c : coherence)
        coh.append(rounded(c, 0.0001));

    QJsonObject d;
    // Written without rounding, because an error in the spacing would grow with the bin number.
    d.insert(QStringLiteral("binSpacingHz"), binSpacingHz);
    d.insert(QStringLiteral("magnitudeReference"), QStringLiteral("dB relative to the reference signal"));
    d.insert(QStringLiteral("magnitudeDb"), magnitude);
    d.insert(QStringLiteral("phaseDeg"), phase);
    d.insert(QStringLiteral("coherence"), coh);
    o.insert(QStringLiteral("data"), d);
    return o;
}

// Returns false with a reason for an object it cannot use; message may be null, out may not.
// Everything is read into a local trace first, so a failure leaves out as it was.
bool StoredTrace::fromJson(const QJsonObject& object, StoredTrace* out, QString* message)
{
    auto fail = [message](const char* why) {
        if (message)
            *message = QString::fromLatin1(why);
        return false;
    };
    if (object.value(QLatin1String("format")).toString() != QLatin1String("orvane-trace"))
        return fail("not an Orvane trace");
    const int version = versionOf(object);
    // There is no upper limit: a newer version is accepted as long as its data can be read by the
    // keys used below.
    if (version < 1)
        return fail("unknown version");

    StoredTrace t;
    // For a newer version the data stays in this copy, because toJson writes the whole object back
    // from it.
    t.extra = object;
    // A version-1 rewrite builds "data" afresh, so the read copy would only take memory.
    if (version == 1)
        t.extra.remove(QLatin1String("data"));

    t.name = object.value(QLatin1String("name")).toString();
    t.color = QColor(object.value(QLatin1String("color")).toString());
    if (!t.color.isValid())
        t.color = QColor(0x2e, 0xd3, 0xbf);
    t.visible = object.value(QLatin1String("visible")).toBool(true);
    t.measured = QDateTime::fromString(object.value(QLatin1String("measured")).toString(), Qt::ISODate);

    const QJsonObject m = object.value(QLatin1String("measurement")).toObject();
    t.device = m.value(QLatin1String("device")).toString();
    t.reference = m.value(QLatin1String("reference")).toString();
    t.mic = m.value(QLatin1String("mic")).toString();
    t.micProfile = m.value(QLatin1String("micProfile")).toString();
    t.micCalibration = m.value(QLatin1String("micCalibration")).toString();
    t.sampleRateHz = m.value(QLatin1String("sampleRateHz")).toDouble(0.0);
    t.fftSize = m.value(QLatin1String("fftSize")).toInt(0);
    t.averageFrames = m.value(QLatin1String("averageFrames")).toInt(0);
    t.delayMs = m.value(QLatin1String("delayMs")).toDouble(0.0);
    t.audioLost = audioLossFromJson(m.value(QLatin1String("audioLost")));

    const QJsonObject d = object.value(QLatin1String("data")).toObject();
    t.binSpacingHz = d.value(QLatin1String("binSpacingHz")).toDouble(0.0);
    const QJsonArray magnitude = d.value(QLatin1String("magnitudeDb")).toArray();
    // The negated comparison also catches NaN. Fewer than two magnitudes do not make a curve.
    if (!(t.binSpacingHz > 0.0) || !std::isfinite(t.binSpacingHz) || magnitude.size() < 2)
        return fail("no data");
    std::vector<double> db;
    std::vector<double> phase;
    readNumbers(magnitude, &db);
    readNumbers(d.value(QLatin1String("phaseDeg")).toArray(), &phase);
    readNumbers(d.value(QLatin1String("coherence")).toArray(), &t.coherence);

    const size_t n = db.size();
    t.h.resize(n);
    for (size_t i = 0; i < n; ++i) {
        // The writer's marker for a value that was not finite, and numbers a
        // damaged file may hold, must not come back as plausible values.
        const double level = std::clamp(db[i], -maxMagnitudeDb, maxMagnitudeDb);
        // A phase list shorter than the magnitudes is filled up with 0 degrees.
        double degrees = i < phase.size() ? phase[i] : 0.0;
        // The exact comparison works because -300 is stored without error, and it cannot be a real
        // phase since the writer's angles lie within ±180 degrees.
        if (degrees == notFiniteMarker || !std::isfinite(degrees))
            degrees = 0.0;
        // The reverse of the writer: -6.021 dB at 90 degrees comes back as about 0 + 0.5i.
        const double r = std::pow(10.0, level / 20.0);
        const double theta = degrees / degreesPerRadian;
        t.h[i] = {r * std::cos(theta), r * std::sin(theta)};
    }
    // Gives the coherence the same length as h: missing bins count as fully coherent, surplus ones
    // are cut off.
    t.coherence.resize(n, 1.0);
    for (double& c : t.coherence)
        c = std::clamp(c, 0.0, 1.0);
    // A trace without a name takes that of its microphone, which may be empty too.
    if (t.name.isEmpty())
        t.name = t.mic;
    *out = std::move(t);
    return true;
}

} // namespace zv::app
