/*
 * Turns a microphone profile into JSON and back, and computes an approximate response from data
 * sheet figures. Both directions use the same value ranges: reading refuses a number outside them,
 * writing leaves it out. The object that was read stays in the profile and is the base of the next
 * write, so unknown keys at the top level, in "calibration" and in "specification" survive, while
 * "response" is built anew. Reading gathers the first error and hands over the profile only when
 * there was none.
 */
#include "app/mics/mic_profile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonValue>

#include <algorithm>
#include <array>
#include <iterator>

namespace zv::app {

namespace {


// One calibration method in its two forms: the key is stored in files, the label is shown to the
// user. Changing a key makes files that hold the old one read as no correction.
struct MethodEntry {
    const char* key;
    const char* label;
};

// Indexed by the enumerator's value.
const std::array<MethodEntry, 7> kMethods = {{
    {"none", QT_TRANSLATE_NOOP("zv::app::MicProfile", "No correction")},
    {"maker", QT_TRANSLATE_NOOP("zv::app::MicProfile", "Maker calibration")},
    {"comparison", QT_TRANSLATE_NOOP("zv::app::MicProfile", "Comparison calibration")},
    {"relative", QT_TRANSLATE_NOOP("zv::app::MicProfile", "Relative calibration")},
    {"typical", QT_TRANSLATE_NOOP("zv::app::MicProfile", "Typical response (guide)")},
    {"datasheet", QT_TRANSLATE_NOOP("zv::app::MicProfile", "Traced from the data sheet (guide)")},
    {"specification", QT_TRANSLATE_NOOP("zv::app::MicProfile", "From the specifications (rough)")},
}};

// Keeps a value outside the enumeration from indexing past the table; it counts as entry 0,
// "none".
int methodIndex(MicCalibrationMethod method)
{
    const int i = static_cast<int>(method);
    return i >= 1 && i <= 6 ? i : 0;
}

// Nearest multiple of step, halves away from zero. Dividing by the whole
// number 1/step gives the closest double to the decimal, so files show
// 12.5 rather than 12.500000000000002.
double roundTo(double value, double inverseStep)
{
    // The second argument is the inverse of the step: 1000 keeps three decimals, so 0.12345
    // becomes 123.45, then 123, then 0.123.
    return std::round(value * inverseStep) / inverseStep;
}

// The member pointer picks the column, so one loop serves frequency, level and phase. The values
// must be finite, as JSON has no NaN; toJson() filters the points before calling.
QJsonArray roundedArray(const std::vector<dsp::MicCorrection::Point>& points,
                        double dsp::MicCorrection::Point::*field, double inverseStep)
{
    QJsonArray out;
    for (const auto& p : points)
        out.append(roundTo(p.*field, inverseStep));
    return out;
}

// Removing matters as much as inserting: the object may come from an earlier file, and a value the
// user has cleared would otherwise come back from there.
void setOrRemove(QJsonObject& object, const QString& key, double value)
{
    if (std::isfinite(value))
        object.insert(key, value);
    else
        object.remove(key);
}

using Correction = dsp::MicCorrection;

// The values a measurement microphone can have. The reader refuses what lies
// outside and the writer leaves it out, so every file written reads back; the
// bounds also keep the rounding and the interpolation away from overflow.
struct Range {
    double low;
    double high;
    // Zero and below stand for "not given" (a point at 0 Hz is dropped, an
    // edge at 0 Hz is no edge), not for an impossible value.
    bool nonPositiveAllowed = false;

    // The order counts: NaN and infinity go first, then the "not given" values, then the inclusive
    // bounds. For a frequency, 0 and -5 pass, but a positive number below the lower bound does
    // not.
    bool accepts(double v) const
    {
        if (!std::isfinite(v))
            return false;
        if (nonPositiveAllowed && v <= 0.0)
            return true;
        return v >= low && v <= high;
    }
};

// Only frequencies have the "not given" rule. The level range also serves the tolerance and the
// presence lift, so negative decibels are accepted there.
constexpr Range kFrequency{Correction::kMinFrequencyHz, Correction::kMaxFrequencyHz, true};
constexpr Range kLevel{-Correction::kMaxGainDb, Correction::kMaxGainDb};
constexpr Range kPhase{-Correction::kMaxPhaseDeg, Correction::kMaxPhaseDeg};
constexpr Range kSensitivity{MicProfile::minSensitivityMvPerPa, MicProfile::maxSensitivityMvPerPa};

// NaN for a value the file could not hold; the writer then leaves the key out.
double inRange(double v, const Range& range)
{
    return range.accepts(v) ? v : std::numeric_limits<double>::quiet_NaN();
}

// The bounds as shown in a refusal, with six significant digits.
QString rangeText(const Range& range)
{
    return QCoreApplication::translate("zv::app::MicProfile", "%1 to %2")
        .arg(range.low, 0, 'g', 6)
        .arg(range.high, 0, 'g', 6);
}

// The readers below take what a file holds and refuse a value of the wrong
// kind instead of quietly putting a default in its place: a microphone with
// a silently lost response would correct every measurement wrongly.
class Reader {
public:
    // Empty as long as nothing was refused, which is what ok() tests.
    QString error;

    bool ok() const { return error.isEmpty(); }

    // The key is looked up, the path is only for the message, so "type" is reported as
    // "specification/type". A missing key or null is an empty text and no error; any other kind is
    // refused.
    QString text(const QJsonObject& o, const QString& key, const QString& path)
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined() || v.isNull())
            return {};
        if (!v.isString()) {
            fail(QCoreApplication::translate("zv::app::MicProfile", "\"%1\" is not a text.").arg(path));
            return {};
        }
        return v.toString();
    }

    // NaN comes back both for a missing value and for a refused one. Only the error text tells
    // them apart, so the result may be used only after ok() was checked.
    double number(const QJsonObject& o, const QString& key, const QString& path, const Range& range)
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined() || v.isNull())
            return std::numeric_limits<double>::quiet_NaN();
        if (!v.isDouble() || !std::isfinite(v.toDouble())) {
            fail(QCoreApplication::translate("zv::app::MicProfile", "\"%1\" is not a finite number.").arg(path));
            return std::numeric_limits<double>::quiet_NaN();
        }
        if (!range.accepts(v.toDouble())) {
            fail(QCoreApplication::translate("zv::app::MicProfile", "\"%1\" is %2, outside %3.")
                     .arg(path)
                     .arg(v.toDouble(), 0, 'g', 6)
                     .arg(rangeText(range)));
            return std::numeric_limits<double>::quiet_NaN();
        }
        return v.toDouble();
    }

    // A missing object comes back empty, so the lookups inside it find nothing and give their own
    // "not given" values. A file without "calibration" is therefore accepted.
    QJsonObject object(const QJsonObject& o, const QString& key)
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined() || v.isNull())
            return {};
        if (!v.isObject()) {
            fail(QCoreApplication::translate("zv::app::MicProfile", "\"%1\" is not an object.").arg(key));
            return {};
        }
        return v.toObject();
    }

    // Takes the list whole or not at all; a missing one is empty and no error.
    std::vector<double> numbers(const QJsonObject& o, const QString& key, const QString& path, const Range& range)
    {
        std::vector<double> out;
        const QJsonValue v = o.value(key);
        if (v.isUndefined() || v.isNull())
            return out;
        if (!v.isArray()) {
            fail(QCoreApplication::translate("zv::app::MicProfile", "\"%1\" is not a list of numbers.").arg(path));
            return out;
        }
        const QJsonArray a = v.toArray();
        // The count is checked before memory is reserved for it.
        if (a.size() > MicProfile::maxResponsePoints) {
            fail(QCoreApplication::translate("zv::app::MicProfile", "\"%1\" holds %2 values; at most %3 are allowed.")
                     .arg(path)
                     .arg(a.size())
                     .arg(MicProfile::maxResponsePoints));
            return out;
        }
        out.reserve(static_cast<size_t>(a.size()));
        for (qsizetype i = 0; i < a.size(); ++i) {
            const QJsonValue e = a.at(i);
            if (!e.isDouble() || !std::isfinite(e.toDouble())) {
                fail(QCoreApplication::translate("zv::app::MicProfile", "Value %1 of \"%2\" is not a finite number.")
                         .arg(i + 1)
                         .arg(path));
                // One bad value discards the list instead of being skipped: the lists are paired
                // by index, and a gap would shift each later level to the wrong frequency.
                return {};
            }
            if (!range.accepts(e.toDouble())) {
                fail(QCoreApplication::translate("zv::app::MicProfile", "Value %1 of \"%2\" is %3, outside %4.")
                         .arg(i + 1)
                         .arg(path)
                         .arg(e.toDouble(), 0, 'g', 6)
                         .arg(rangeText(range)));
                return {};
            }
            out.push_back(e.toDouble());
        }
        return out;
    }

private:
    void fail(const QString& text)
    {
        // Later failures do not replace the first one, so the message names the value that went
        // wrong first in reading order.
        if (error.isEmpty())
            error = text;
    }
};

} // namespace

QString MicProfile::methodKey(MicCalibrationMethod method)
{
    return QString::fromLatin1(kMethods[static_cast<size_t>(methodIndex(method))].key);
}

// Translated at each call, so the label follows the language in use at that moment.
QString MicProfile::methodLabel(MicCalibrationMethod method)
{
    return QCoreApplication::translate("zv::app::MicProfile", kMethods[static_cast<size_t>(methodIndex(method))].label);
}

// The reverse of methodKey(). The search starts at 1 because "none", an empty text and an unknown
// key all end in the same result.
MicCalibrationMethod MicProfile::methodFromKey(const QString& key)
{
    for (int i = 1; i <= 6; ++i) {
        if (key == QLatin1String(kMethods[static_cast<size_t>(i)].key))
            return static_cast<MicCalibrationMethod>(i);
    }
    return MicCalibrationMethod::None;
}

// Builds the object for a file. The time of saving goes in, so writing an unchanged profile twice
// can give different content.
QJsonObject MicProfile::toJson() const
{
    // Starting from the object that was read carries along keys this code does not know.
    QJsonObject o = json;
    // A program that has not set its application version gets the one built in.
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        version = QStringLiteral(ZV_PROGRAM_VERSION);
    o.insert(QStringLiteral("format"), QStringLiteral("orvane-mic"));
    o.insert(QStringLiteral("version"), 1);
    o.insert(QStringLiteral("app"), QStringLiteral("Orvane ") + version);
    o.insert(QStringLiteral("saved"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    o.insert(QStringLiteral("name"), name);
    o.insert(QStringLiteral("maker"), maker);
    o.insert(QStringLiteral("model"), model);
    o.insert(QStringLiteral("serial"), serial);
    // The range is checked before rounding to four decimals; outside it the value turns to NaN and
    // the key is removed.
    const double sensitivity = inRange(sensitivityMvPerPa, kSensitivity);
    setOrRemove(o, QStringLiteral("sensitivityMvPerPa"),
                std::isfinite(sensitivity) ? roundTo(sensitivity, 10000.0) : sensitivity);

    // The nested object is taken from the base and updated in place for the same reason; when it
    // is missing, toObject() gives an empty one.
    QJsonObject calibration = o.value(QStringLiteral("calibration")).toObject();
    calibration.insert(QStringLiteral("method"), methodKey(method));
    // An invalid date means none is set, and the key has to go or the old date would stay in the
    // file.
    if (date.isValid())
        calibration.insert(QStringLiteral("date"), date.toString(Qt::ISODate));
    else
        calibration.remove(QStringLiteral("date"));
    calibration.insert(QStringLiteral("source"), source);
    o.insert(QStringLiteral("calibration"), calibration);
    o.insert(QStringLiteral("notes"), notes);

    QJsonObject sheet = o.value(QStringLiteral("specification")).toObject();
    sheet.insert(QStringLiteral("type"), specification.type);
    sheet.insert(QStringLiteral("pattern"), specification.pattern);
    setOrRemove(sheet, QStringLiteral("lowHz"), inRange(specification.lowHz, kFrequency));
    setOrRemove(sheet, QStringLiteral("highHz"), inRange(specification.highHz, kFrequency));
    setOrRemove(sheet, QStringLiteral("toleranceDb"), inRange(specification.toleranceDb, kLevel));
    setOrRemove(sheet, QStringLiteral("presenceHz"), inRange(specification.presenceHz, kFrequency));
    setOrRemove(sheet, QStringLiteral("presenceDb"), inRange(specification.presenceDb, kLevel));
    o.insert(QStringLiteral("specification"), sheet);

    using Point = dsp::MicCorrection::Point;
    // Only points a reader takes back (the library's own are normalised already).
    std::vector<Point> points;
    points.reserve(response.size());
    // The frequency range lets 0 and below through as "not given", so a point needs the extra test
    // for a positive frequency. Dropping whole points keeps the arrays equally long.
    std::copy_if(response.begin(), response.end(), std::back_inserter(points), [](const Point& p) {
        return p.frequency > 0.0 && kFrequency.accepts(p.frequency) && kLevel.accepts(p.gainDb);
    });
    QJsonObject r;
    // Frequencies and levels keep three decimals, phases two.
    r.insert(QStringLiteral("frequencyHz"), roundedArray(points, &Point::frequency, 1000.0));
    r.insert(QStringLiteral("db"), roundedArray(points, &Point::gainDb, 1000.0));
    // Phase is written for all points or for none, since the array has no way to mark a gap: one
    // point without a phase leaves out the key. all_of() is true for an empty list, hence the
    // first test.
    const bool allPhases = !points.empty()
        && std::all_of(points.begin(), points.end(), [](const Point& p) { return kPhase.accepts(p.phaseDeg); });
    if (allPhases)
        r.insert(QStringLiteral("phaseDeg"), roundedArray(points, &Point::phaseDeg, 100.0));
    // Replaces the old response instead of merging with it, so a phase list from an earlier file
    // cannot remain beside new points.
    o.insert(QStringLiteral("response"), r);
    return o;
}

// Checks the format and version first, then reads the fields, then pairs the response lists. The
// caller's profile is assigned at the very end, so a refused file does not change it.
bool MicProfile::fromJson(const QJsonObject& object, MicProfile* out, QString* error)
{
    auto refuse = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (object.value(QStringLiteral("format")) != QJsonValue(QStringLiteral("orvane-mic")))
        return refuse(QStringLiteral("not an Orvane microphone file"));
    const QJsonValue versionValue = object.value(QStringLiteral("version"));
    // Stays 0 when the version is missing, is a text or has a fraction, so 1.5 is refused as
    // unknown and not as newer.
    double version = 0.0;
    if (versionValue.isDouble() && std::isfinite(versionValue.toDouble())
        && std::floor(versionValue.toDouble()) == versionValue.toDouble())
        version = versionValue.toDouble();
    if (!(version > 0.0))
        return refuse(QStringLiteral("unknown version"));
    if (version > 1.0) {
        // A later layout may mean something else by the same keys.
        return refuse(QCoreApplication::translate("zv::app::MicProfile",
                                                  "The file was written by a newer version of Orvane "
                                                  "(file version %1) and cannot be read here.")
                          .arg(version, 0, 'g', 17));
    }

    // From here on the reading runs through even after a failure: each reader returns an empty or
    // NaN value, and the error is looked at once, after the last list.
    Reader read;
    MicProfile p;
    p.json = object;
    p.name = read.text(object, QStringLiteral("name"), QStringLiteral("name"));
    p.maker = read.text(object, QStringLiteral("maker"), QStringLiteral("maker"));
    p.model = read.text(object, QStringLiteral("model"), QStringLiteral("model"));
    p.serial = read.text(object, QStringLiteral("serial"), QStringLiteral("serial"));
    p.sensitivityMvPerPa = read.number(object, QStringLiteral("sensitivityMvPerPa"),
                                       QStringLiteral("sensitivityMvPerPa"), kSensitivity);
    p.notes = read.text(object, QStringLiteral("notes"), QStringLiteral("notes"));

    const QJsonObject calibration = read.object(object, QStringLiteral("calibration"));
    p.method = methodFromKey(read.text(calibration, QStringLiteral("method"), QStringLiteral("calibration/method")));
    const QString dateText = read.text(calibration, QStringLiteral("date"), QStringLiteral("calibration/date"));
    // A missing or unreadable date gives an invalid QDate and does not refuse the file; toJson()
    // then writes no date.
    p.date = QDate::fromString(dateText, Qt::ISODate);
    p.source = read.text(calibration, QStringLiteral("source"), QStringLiteral("calibration/source"));

    const QJsonObject sheet = read.object(object, QStringLiteral("specification"));
    // One key serves both the lookup and the path in the message, so the two cannot drift apart.
    auto specNumber = [&](const char* key, const Range& range) {
        const QString k = QString::fromLatin1(key);
        return read.number(sheet, k, QStringLiteral("specification/") + k, range);
    };
    p.specification.type = read.text(sheet, QStringLiteral("type"), QStringLiteral("specification/type"));
    p.specification.pattern = read.text(sheet, QStringLiteral("pattern"), QStringLiteral("specification/pattern"));
    p.specification.lowHz = specNumber("lowHz", kFrequency);
    p.specification.highHz = specNumber("highHz", kFrequency);
    p.specification.toleranceDb = specNumber("toleranceDb", kLevel);
    p.specification.presenceHz = specNumber("presenceHz", kFrequency);
    p.specification.presenceDb = specNumber("presenceDb", kLevel);

    const QJsonObject r = read.object(object, QStringLiteral("response"));
    const std::vector<double> f
        = read.numbers(r, QStringLiteral("frequencyHz"), QStringLiteral("response/frequencyHz"), kFrequency);
    const std::vector<double> db = read.numbers(r, QStringLiteral("db"), QStringLiteral("response/db"), kLevel);
    const std::vector<double> phase
        = read.numbers(r, QStringLiteral("phaseDeg"), QStringLiteral("response/phaseDeg"), kPhase);
    // Has to come before the lists are paired: a refused list is empty and would look like a
    // microphone without a response.
    if (!read.ok())
        return refuse(read.error);

    // Frequencies and levels belong together by index, and the shorter list sets the count: 100
    // frequencies with 98 levels make 98 points. A point beyond the end of the phase list gets
    // NaN, meaning no phase.
    const size_t n = std::min(f.size(), db.size());
    std::vector<dsp::MicCorrection::Point> points;
    points.reserve(n);
    for (size_t i = 0; i < n; ++i)
        points.push_back({f[i], db[i], i < phase.size() ? phase[i] : std::numeric_limits<double>::quiet_NaN()});
    // The points pass through the MicCorrection constructor, which normalises them, so the profile
    // does not hold the raw lists.
    p.response = dsp::MicCorrection(std::move(points)).points;

    // A profile without a name takes maker and model; trimming removes the space left over when
    // one of them is empty.
    if (p.name.isEmpty())
        p.name = (p.maker + QLatin1Char(' ') + p.model).trimmed();
    *out = std::move(p);
    return true;
}

// Estimates a curve from a few figures: a second-order roll-off at each given edge and a
// bell-shaped lift around the presence frequency, added in dB. An edge or lift that is not given
// leaves its part flat.
std::vector<dsp::MicCorrection::Point> MicProfile::responseFromSpecification(const MicSpecification& sheet)
{
    // A number no microphone can have counts as not given: the curve stays finite.
    const double tolerance = inRange(sheet.toleranceDb, kLevel);
    const double lowHz = inRange(sheet.lowHz, kFrequency);
    const double highHz = inRange(sheet.highHz, kFrequency);
    const double presenceHz = inRange(sheet.presenceHz, kFrequency);
    const double presenceDb = inRange(sheet.presenceDb, kLevel);
    // A missing tolerance, or one of 0.05 dB or less, counts as 3 dB. At zero the factor k below
    // would be 0 and the upper corner would be divided by it.
    const double t = std::isfinite(tolerance) && tolerance > 0.05 ? tolerance : 3.0;
    // Chosen so that the curve is down by exactly t at the stated edge: there the loss is
    // 10*log10(k^4 + 1), and setting it equal to t gives this k. For t = 3 it is about 0.999, for
    // t = 2 about 0.875.
    const double k = std::pow(std::pow(10.0, t / 10.0) - 1.0, 0.25);
    const bool hasLow = std::isfinite(lowHz) && lowHz > 0.0;
    const bool hasHigh = std::isfinite(highHz) && highHz > 0.0;
    // The corner frequencies are moved off the edges by k: with 2 dB, 50 Hz gives a corner near
    // 43.7 Hz and 15000 Hz one near 17150 Hz. The zeros are placeholders and are not used, because
    // the loop tests the same flags.
    const double fLow = hasLow ? lowHz * k : 0.0;
    const double fHigh = hasHigh ? highHz / k : 0.0;
    // The lift needs both its frequency and its level; one alone is ignored.
    const bool hasPresence = std::isfinite(presenceHz) && std::isfinite(presenceDb) && presenceHz > 0.0;

    std::vector<dsp::MicCorrection::Point> out;
    // Twelve points per octave from 10 Hz: n = 12 is 20 Hz, and n = 134, near 22990 Hz, is the
    // last one not above 24 kHz, which makes 135 points.
    for (int n = 0;; ++n) {
        const double f = 10.0 * std::pow(2.0, n / 12.0);
        if (f > 24000.0)
            break;
        double db = 0.0;
        // Far below the corner this falls by 12 dB per octave. With 3 dB at 50 Hz, the loss at 25
        // Hz is about 12.3 dB.
        if (hasLow)
            db -= 10.0 * std::log10(std::pow(fLow / f, 4.0) + 1.0);
        // The mirror image for the upper edge, with the ratio turned over so that the loss grows
        // with frequency.
        if (hasHigh)
            db -= 10.0 * std::log10(std::pow(f / fHigh, 4.0) + 1.0);
        if (hasPresence) {
            // The distance is measured in octaves, which makes the lift symmetrical on a
            // logarithmic axis. At 0.65 octaves from the centre about 61 percent is left, so a 5
            // dB lift adds about 3 dB there.
            const double octaves = std::log2(f / presenceHz) / 0.65;
            db += presenceDb * std::exp(-0.5 * octaves * octaves);
        }
        // Levels are rounded to 0.01 dB. The figures say nothing about phase, so it is NaN, and
        // toJson() then writes no phase list.
        out.push_back({f, roundTo(db, 100.0), std::numeric_limits<double>::quiet_NaN()});
    }
    return out;
}

} // namespace zv::app
