/*
 * Turns a calibration file of unknown dialect into rows of numbers, with a guess of which columns
 * hold frequency, dB and phase. readCalibrationFile limits the size, decodes the bytes and hands
 * the text to parseCalibrationText, which takes line after line: first searched for a sensitivity,
 * then split into numbers or counted as skipped. The columns are guessed after the last line,
 * because the guesses look at whole columns. They are only suggestions: CalibrationTable::points
 * takes the columns from its caller and passes the values through dsp::MicCorrection. A missing
 * sensitivity or phase travels as NaN.
 */
#include "app/mics/calibration_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

#include <charconv>
#include <cmath>
#include <map>
#include <string>

namespace zv::app {

namespace {

// Built once, on first use; static initialisation is thread-safe.
const QRegularExpression& mvPerPaPattern()
{
    // Group 1 is the number alone, with a point or a comma as decimal mark: "Sensitivity: 12,6
    // mV/Pa" captures "12,6".
    static const QRegularExpression re(QStringLiteral("(-?\\d+(?:[.,]\\d+)?)\\s*mV\\s*/\\s*Pa"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The part after dBV is optional, so a bare "-38 dBV" matches as well as "-38 dBV re 1V/Pa". That
// makes the pattern loose, and statedSensitivity therefore asks for "sens" in the line before
// using it.
const QRegularExpression& dbvPattern()
{
    static const QRegularExpression re(QStringLiteral("(-?\\d+(?:[.,]\\d+)?)\\s*dBV\\s*(?:/\\s*Pa|re\\s*1\\s*V\\s*/\\s*Pa)?"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Reads a number captured by the patterns, with either decimal mark: "12,6" gives 12.6. NaN stands
// for failure and passes through fabs and pow, so the final check in statedSensitivity catches it.
double numberOf(QString text)
{
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    return ok ? v : std::numeric_limits<double>::quiet_NaN();
}

// The sensitivity a line states, in mV/Pa; NaN when it states none that can be used.
double statedSensitivity(const QString& line)
{
    // Long lines are no header; and the patterns backtrack badly on long digit runs.
    if (line.size() > maxSensitivityLineLength)
        return std::numeric_limits<double>::quiet_NaN();
    double mv = std::numeric_limits<double>::quiet_NaN();
    if (line.contains(QLatin1String("mv"), Qt::CaseInsensitive)) {
        const QRegularExpressionMatch m = mvPerPaPattern().match(line);
        if (m.hasMatch())
            mv = std::fabs(numberOf(m.captured(1)));
    }
    // dBV is tried only when no mV/Pa figure was read. The value is a level relative to 1 V/Pa, so
    // -38 gives 10^(-38/20) = 0.01259 V, times 1000 = 12.59 mV/Pa.
    if (std::isnan(mv) && line.contains(QLatin1String("sens"), Qt::CaseInsensitive)
        && line.contains(QLatin1String("dbv"), Qt::CaseInsensitive)) {
        const QRegularExpressionMatch m = dbvPattern().match(line);
        if (m.hasMatch())
            mv = std::pow(10.0, numberOf(m.captured(1)) / 20.0) * 1000.0;
    }
    // A sensitivity of zero or below states nothing.
    if (!(std::isfinite(mv) && mv > 0.0))
        return std::numeric_limits<double>::quiet_NaN();
    return mv;
}

// One token to a number whatever the locale; false for anything else or a
// value that is not finite.
bool tokenNumber(QStringView token, bool commaIsPoint, double* out)
{
    // from_chars takes no leading plus; a sign after it is no number.
    const bool plus = token.startsWith(QLatin1Char('+'));
    if (plus)
        token = token.mid(1);
    if (token.isEmpty() || (plus && (token.front() == QLatin1Char('+') || token.front() == QLatin1Char('-'))))
        return false;
    char small[64];
    std::string large;
    char* buffer = small;
    if (token.size() > qsizetype(sizeof small)) {
        large.resize(static_cast<size_t>(token.size()));
        buffer = large.data();
    }
    const qsizetype n = token.size();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = token[i].unicode();
        if (c == u',' && commaIsPoint)
            c = u'.';
        // This also keeps out words that from_chars would accept, such as "inf" and "nan", and
        // guarantees that the narrowing to char below loses nothing.
        if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'e' || c == u'E' || c == u'+'))
            return false;
        buffer[i] = static_cast<char>(c);
    }
    double v = 0.0;
    const auto result = std::from_chars(buffer, buffer + n, v, std::chars_format::general);
    // The whole token must be used up: "1.2.3" stops at the second point and is refused, not read
    // as 1.2.
    if (result.ec != std::errc() || result.ptr != buffer + n || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

bool isCommentLine(QStringView line)
{
    const QChar c = line.front();
    return c == QLatin1Char('*') || c == QLatin1Char('#') || c == QLatin1Char(';') || c == QLatin1Char('"')
        || line.startsWith(QLatin1String("//"));
}

// Splits a data line the way the dialects need: with a semicolon or tab those
// separate and a comma is a decimal comma; otherwise white space and commas separate.
bool lineNumbers(QStringView line, std::vector<double>* numbers)
{
    numbers->clear();
    // Decided once per line: "1000;-0,5" and "1000,-0.5" both give 1000 and -0.5.
    const bool commaIsPoint = line.contains(QLatin1Char(';')) || line.contains(QLatin1Char('\t'));
    auto isSeparator = [commaIsPoint](QChar c) {
        return c.isSpace() || (commaIsPoint ? c == QLatin1Char(';') : c == QLatin1Char(','));
    };
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        while (i < n && isSeparator(line[i]))
            ++i;
        if (i >= n)
            break;
        qsizetype j = i;
        while (j < n && !isSeparator(line[j]))
            ++j;
        double v = 0.0;
        // One bad token refuses the whole line, and numbers then holds only the values before it,
        // which the caller must not use.
        if (!tokenNumber(line.mid(i, j - i), commaIsPoint, &v))
            return false;
        numbers->push_back(v);
        i = j;
    }
    return true;
}

QString decodeFile(const QByteArray& bytes)
{
    // Spreadsheets' "Unicode text" is UTF-16 with a byte-order mark.
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff")) {
        QStringDecoder decoder(bytes.startsWith("\xff\xfe") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                               QStringConverter::Flag::Default);
        return decoder.decode(bytes);
    }
    QString text = QString::fromUtf8(bytes);
    // A byte sequence that is not valid UTF-8 shows up as the replacement character, for instance
    // a lone 0xB0, the degree sign in Latin-1. Latin-1 has a character for every byte, so the
    // second decoding cannot fail.
    if (text.contains(QChar::ReplacementCharacter))
        text = QString::fromLatin1(bytes);
    return text;
}

} // namespace

CalibrationTable parseCalibrationText(const QString& text)
{
    CalibrationTable table;
    std::map<size_t, int> lengthCounts;
    std::vector<double> numbers;
    const qsizetype size = text.size();
    qsizetype pos = 0;
    while (pos < size) {
        // Lines end at CRLF, CR or LF.
        qsizetype end = pos;
        while (end < size && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r'))
            ++end;
        QStringView line = QStringView(text).mid(pos, end - pos).trimmed();
        pos = end;
        if (pos < size && text[pos] == QLatin1Char('\r')) {
            ++pos;
            if (pos < size && text[pos] == QLatin1Char('\n'))
                ++pos;
        } else if (pos < size) {
            ++pos;
        }

        // trimmed() leaves a byte-order mark in place, and it would keep the first token of the
        // line from being read as a number.
        if (line.startsWith(QChar(0xFEFF)))
            line = line.mid(1);
        if (line.isEmpty())
            continue;
        // Comes before the comment test so that a sensitivity stated in a comment line is found
        // too. The first usable value stays; later lines are no longer searched.
        if (!std::isfinite(table.sensitivityMvPerPa))
            table.sensitivityMvPerPa = statedSensitivity(line.toString());
        if (isCommentLine(line) || !lineNumbers(line, &numbers) || numbers.size() < 2) {
            ++table.skippedLines;
            continue;
        }
        ++lengthCounts[numbers.size()];
        table.rows.push_back(numbers);
    }

    int best = 0;
    for (const auto& [length, count] : lengthCounts) {
        // The map runs by rising length, so on a tie the smaller stays.
        if (count > best) {
            best = count;
            table.columnCount = static_cast<int>(length);
        }
    }

    // A frequency column starts above zero, never falls, ends at 200000 or less and at more than
    // four times its start: 20 to 20000 passes, as 20000 > 80. Equal neighbours are allowed. The
    // leftmost such column wins; when none fits, the guess stays at column 0.
    for (int i = 0; i < table.columnCount; ++i) {
        double first = 0.0;
        double last = 0.0;
        int count = 0;
        bool rising = true;
        for (const std::vector<double>& row : table.rows) {
            if (static_cast<int>(row.size()) <= i)
                continue;
            const double v = row[static_cast<size_t>(i)];
            if (count == 0)
                first = v;
            else if (v < last)
                rising = false;
            last = v;
            ++count;
        }
        if (count >= 2 && first > 0.0 && last <= 200000.0 && last > 4.0 * first && rising) {
            table.frequencyColumn = i;
            break;
        }
    }
    // The dB values are taken to stand right of the frequency. With the frequency in the last
    // column, column 0 is taken instead. Without rows the result is 0 and 1, the same as in the
    // initial table.
    if (table.frequencyColumn + 1 < table.columnCount)
        table.dbColumn = table.frequencyColumn + 1;
    else
        table.dbColumn = table.frequencyColumn == 0 ? 1 : 0;

    // Phase would follow the dB column. With two columns and the frequency second, dB is 0 and
    // this gives 1, the frequency itself, hence the second test. One value beyond 360 degrees
    // either way rules the column out.
    const int phase = table.dbColumn + 1;
    if (phase < table.columnCount && phase != table.frequencyColumn) {
        bool inRange = true;
        for (const std::vector<double>& row : table.rows) {
            if (static_cast<int>(row.size()) > phase && std::fabs(row[static_cast<size_t>(phase)]) > 360.0) {
                inRange = false;
                break;
            }
        }
        if (inRange)
            table.phaseColumn = phase;
    }
    return table;
}

std::vector<dsp::MicCorrection::Point> CalibrationTable::points(int frequency, int db, int phase) const
{
    if (frequency < 0 || db < 0)
        return {};
    std::vector<dsp::MicCorrection::Point> out;
    out.reserve(rows.size());
    const size_t f = static_cast<size_t>(frequency);
    const size_t d = static_cast<size_t>(db);
    for (const std::vector<double>& row : rows) {
        if (row.size() <= f || row.size() <= d)
            continue;
        double p = std::numeric_limits<double>::quiet_NaN();
        if (phase >= 0 && row.size() > static_cast<size_t>(phase))
            p = row[static_cast<size_t>(phase)];
        out.push_back({row[f], row[d], p});
    }
    return dsp::MicCorrection(std::move(out)).points;
}

bool readCalibrationFile(const QString& path, CalibrationTable* out, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        *out = CalibrationTable();
        return false;
    }
    // The cap comes before reading; one byte more is read in case the size lied
    // (a pipe, a growing file).
    QByteArray bytes;
    if (file.size() <= maxCalibrationFileBytes)
        bytes = file.read(maxCalibrationFileBytes + 1);
    if (file.size() > maxCalibrationFileBytes || bytes.size() > maxCalibrationFileBytes) {
        if (error)
            *error = QCoreApplication::translate("zv::app::MicProfile",
                                                 "The file is too large for a calibration file (more than %1 MB).")
                         .arg(maxCalibrationFileBytes / (1024 * 1024));
        *out = CalibrationTable();
        return false;
    }
    *out = parseCalibrationText(decodeFile(bytes));
    if (out->rows.size() < 2) {
        if (error)
            *error = QCoreApplication::translate("zv::app::MicProfile",
                                                 "No lines with numbers (frequency and dB) were found in the file.");
        return false;
    }
    return true;
}

} // namespace zv::app
