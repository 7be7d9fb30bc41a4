/*
 * Parses a sound level log in one forward pass over its JSON bytes and stores channels, rows and
 * histories as they are met, without building a tree. The parsing helpers share one Cursor: a
 * helper consumes the value in front of it, or records an error and returns false, which its
 * callers pass straight up. Keys may come in any order, so parseLog checks format and version
 * after the whole object is read and then walks the rows once more to settle their times.
 * parseHead uses the same helpers to pull a list entry's fields from the beginning of a file,
 * which may be cut off anywhere. The time and clamping helpers keep dates and lengths from a file
 * within bounds.
 */
#include "app/soundlevel/spl_log_parser.h"

#include "app/shell/audio_loss_json.h"

#include <QDateTime>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace zv::app::spllogparse {

using zv::analysis::SplLogChannel;
using zv::analysis::SplLogRow;
using zv::analysis::SplLogValues;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// 0001-01-01 and 9999-12-31 23:59:59.999 UTC: the times an ISO text can hold.
constexpr qint64 kFirstMs = -62135596800000LL;
constexpr qint64 kLastMs = 253402300799999LL;
// Bounds the recursion of skipValue through object and array, so a file of nothing but opening
// brackets ends in an error and not in a stack overflow.
constexpr int kMaxDepth = 256;

// Days since 1970-01-01 of a civil date and back (proleptic Gregorian).
qint64 daysFromCivil(qint64 y, unsigned m, unsigned d)
{
    // Years are counted from March, which puts the leap day at the end of a year; January and
    // February belong to the year before.
    y -= m <= 2;
    // Blocks of 400 years, rounded down: subtracting 399 first makes year -1 fall into block -1,
    // where plain division would give 0.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Days since 1 March. The 153/5 term adds up the month lengths: March gives 0, April 155/5 =
    // 31, May 308/5 = 61.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year block has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
    // 1970-01-01 itself: y = 1969, era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 + 135080 -
    // 719468 = 0.
    return era * 146097 + qint64(doe) - 719468;
}

// The inverse of daysFromCivil, through the same 400-year blocks and March-based years.
void civilFromDays(qint64 z, qint64& y, unsigned& m, unsigned& d)
{
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last term matters on the final day of a
    // block: 146096 - 100 + 4 - 1 = 145999 gives year 399, while without it 146000 / 365 would
    // give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = qint64(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // Month 0 is March here, so 0 to 9 become 3 to 12, and 10 and 11 become January and February,
    // whose year is then put back up by one.
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

bool isLeap(qint64 y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table; parseTime tests that before it calls
// this.
unsigned daysIn(qint64 y, unsigned m)
{
    static constexpr unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// The reading position shared by the helpers. It does not own the bytes, which must outlive it;
// begin stays put so that progress can be measured, and end is one past the last byte.
struct Cursor {
    const char* begin;
    const char* p;
    const char* end;
    QString error;
    int depth = 0;

    // Keeps the first message, the one closest to the cause, and returns false so that a caller
    // can report and leave in one statement. After a failure the position and depth are not
    // restored, so parsing cannot go on.
    bool fail(const char* text)
    {
        if (error.isEmpty())
            error = QString::fromLatin1(text);
        return false;
    }
    void ws()
    {
        while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t'))
            ++p;
    }
    // Returns a zero byte both at the end and for a real zero byte in the text; callers that need
    // to tell them apart compare p with end.
    char peek()
    {
        ws();
        return p < end ? *p : '\0';
    }
    // White space is skipped even when c is not found, so afterwards p == end tells a cut-off text
    // from a wrong character.
    bool eat(char c)
    {
        ws();
        if (p < end && *p == c) {
            ++p;
            return true;
        }
        return false;
    }
};

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Expects a character isHex has accepted. Setting bit 0x20 makes letters lower case, so 'F' and
// 'f' both give 15.
int hexValue(char c)
{
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

// A JSON string at the cursor ('"'), checked for escapes and UTF-8 as Qt's
// parser checks them. [b, e) is its raw text; plain: ASCII without escapes.
bool stringSpan(Cursor& c, const char*& b, const char*& e, bool& plain)
{
    ++c.p;
    b = c.p;
    plain = true;
    while (c.p < c.end) {
        const auto ch = static_cast<unsigned char>(*c.p);
        if (ch == '"') {
            e = c.p;
            ++c.p;
            return true;
        }
        if (ch == '\\') {
            plain = false;
            // A backslash as the very last byte has nothing to escape; leaving the loop reports
            // the string as unterminated.
            if (c.end - c.p < 2)
                break;
            const char x = c.p[1];
            if (x == 'u') {
                if (c.end - c.p < 6 || !isHex(c.p[2]) || !isHex(c.p[3]) || !isHex(c.p[4]) || !isHex(c.p[5]))
                    return c.fail("illegal escape sequence");
                c.p += 6;
            } else if (static_cast<unsigned char>(x) < 0x80) {
                c.p += 2; // like Qt, an unknown escape stands for the character itself
            } else {
                return c.fail("illegal escape sequence");
            }
            continue;
        }
        if (ch < 0x20)
            return c.fail("illegal value");
        if (ch < 0x80) {
            ++c.p;
            continue;
        }
        plain = false;
        // One UTF-8 sequence: no overlong forms, no surrogates, at most U+10FFFF.
        int n = 0;
        unsigned cp = 0;
        // Lead bytes 0xc0 and 0xc1 could only start overlong forms, and those above 0xf4 only
        // values past U+10FFFF, so they fall through to the error.
        if (ch >= 0xc2 && ch <= 0xdf) {
            n = 1;
            cp = ch & 0x1f;
        } else if (ch >= 0xe0 && ch <= 0xef) {
            n = 2;
            cp = ch & 0x0f;
        } else if (ch >= 0xf0 && ch <= 0xf4) {
            n = 3;
            cp = ch & 0x07;
        } else {
            return c.fail("invalid UTF8 string");
        }
        // The sequence needs its lead byte and n more, so exactly n bytes left is still one too
        // few.
        if (c.end - c.p <= n)
            return c.fail("invalid UTF8 string");
        for (int i = 1; i <= n; ++i) {
            const auto cc = static_cast<unsigned char>(c.p[i]);
            if ((cc & 0xc0) != 0x80)
                return c.fail("invalid UTF8 string");
            cp = (cp << 6) | (cc & 0x3f);
        }
        // The lead byte alone does not settle longer forms: e0 80 80 decodes to 0 and is overlong,
        // ed a0 80 decodes to the surrogate 0xd800. Two-byte forms need no test, as 0xc2 already
        // starts at 0x80.
        if ((n == 2 && (cp < 0x800 || (cp >= 0xd800 && cp <= 0xdfff))) || (n == 3 && (cp < 0x10000 || cp > 0x10ffff)))
            return c.fail("invalid UTF8 string");
        c.p += n + 1;
    }
    return c.fail("unterminated string");
}

// Expects a code point up to U+10FFFF that is no surrogate, which unescape sees to. U+00E9 becomes
// c3 a9.
void appendUtf8(std::string& out, unsigned cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xc0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += char(0xe0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3f));
        out += char(0x80 | (cp & 0x3f));
    } else {
        out += char(0xf0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3f));
        out += char(0x80 | ((cp >> 6) & 0x3f));
        out += char(0x80 | (cp & 0x3f));
    }
}

// The UTF-8 text of a checked span with its escapes resolved.
std::string unescape(const char* b, const char* e)
{
    std::string out;
    // The raw length is enough: an escape is longer than the UTF-8 it stands for, six bytes
    // against at most three, or twelve against four for a pair.
    out.reserve(std::size_t(e - b));
    for (const char* p = b; p < e;) {
        if (*p != '\\') {
            out += *p++;
            continue;
        }
        const char x = p[1];
        p += 2;
        switch (x) {
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
            unsigned cp = unsigned(hexValue(p[0]) << 12 | hexValue(p[1]) << 8 | hexValue(p[2]) << 4 | hexValue(p[3]));
            p += 4;
            if (cp >= 0xd800 && cp <= 0xdbff && e - p >= 6 && p[0] == '\\' && p[1] == 'u') {
                const unsigned lo =
                    unsigned(hexValue(p[2]) << 12 | hexValue(p[3]) << 8 | hexValue(p[4]) << 4 | hexValue(p[5]));
                if (lo >= 0xdc00 && lo <= 0xdfff) {
                    cp = 0x10000 + ((cp - 0xd800) << 10) + (lo - 0xdc00);
                    p += 6;
                }
            }
            // Half a pair has no UTF-8 form, so it becomes the replacement character and does not
            // fail the file.
            if (cp >= 0xd800 && cp <= 0xdfff)
                cp = 0xfffd;
            appendUtf8(out, cp);
            break;
        }
        default: out += x; // " \ / and the unknown ones
        }
    }
    return out;
}

QString textOf(const char* b, const char* e, bool plain)
{
    // A plain span is pure ASCII, where Latin-1 and UTF-8 agree, so the detour through a
    // std::string is saved.
    if (plain)
        return QString::fromLatin1(b, qsizetype(e - b));
    const std::string s = unescape(b, e);
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Walks the JSON grammar first and converts afterwards, since from_chars also accepts forms JSON
// forbids, such as "nan" or ".5". The cursor moves only on success.
bool readNumber(Cursor& c, double& v)
{
    const char* s = c.p;
    const char* p = c.p;
    auto digits = [&] {
        const char* d = p;
        while (p < c.end && *p >= '0' && *p <= '9')
            ++p;
        return p > d;
    };
    if (p < c.end && *p == '-')
        ++p;
    // After a leading zero no further digit is taken. In "012" this walk stops behind the 0 but
    // from_chars reads on, and the differing end positions below refuse the number.
    if (p < c.end && *p == '0')
        ++p;
    else if (!digits())
        return c.fail("illegal value");
    bool negativeExponent = false;
    if (p < c.end && *p == '.') {
        ++p;
        if (!digits())
            return c.fail("illegal number");
    }
    if (p < c.end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < c.end && (*p == '+' || *p == '-'))
            negativeExponent = *p++ == '-';
        if (!digits())
            return c.fail("illegal number");
    }
    const auto r = std::from_chars(s, p, v);
    // Too large and too small come back as the same error with v left unset, so the exponent's
    // sign decides: 1e999 is refused, 1e-999 becomes zero.
    if (r.ec == std::errc::result_out_of_range) {
        if (!negativeExponent)
            return c.fail("illegal number");
        v = *s == '-' ? -0.0 : 0.0; // below the smallest double
    } else if (r.ec != std::errc() || r.ptr != p) {
        return c.fail("illegal number");
    }
    c.p = p;
    return true;
}

// Looks at the word's own letters only; in "truex" the x is caught by the caller, which expects a
// separator or the end.
bool literal(Cursor& c, const char* word)
{
    const std::size_t n = std::strlen(word);
    if (std::size_t(c.end - c.p) < n || std::memcmp(c.p, word, n) != 0)
        return c.fail("illegal value");
    c.p += n;
    return true;
}

bool skipValue(Cursor& c);

// Calls onElement with the cursor on the first byte of an element. The callback must consume
// exactly one value, or return false with an error recorded. A trailing comma fails because the
// callback then meets the closing bracket.
template <typename OnElement>
bool array(Cursor& c, OnElement&& onElement)
{
    if (++c.depth > kMaxDepth)
        return c.fail("too deeply nested");
    ++c.p; // '['
    if (c.eat(']')) {
        --c.depth;
        return true;
    }
    for (std::size_t i = 0;; ++i) {
        c.ws();
        if (c.p >= c.end)
            return c.fail("unterminated array");
        if (!onElement(i))
            return false;
        if (c.eat(','))
            continue;
        if (c.eat(']'))
            break;
        return c.fail(c.p >= c.end ? "unterminated array" : "missing value separator");
    }
    --c.depth;
    return true;
}

// Calls onKey with the cursor on the value, under the same contract as array. The key view points
// into the text or into a buffer reused for the next key, so it must not be kept. Repeated keys
// are handed over again, and the handlers let the later one win.
template <typename OnKey>
bool object(Cursor& c, OnKey&& onKey)
{
    if (++c.depth > kMaxDepth)
        return c.fail("too deeply nested");
    ++c.p; // '{'
    if (c.eat('}')) {
        --c.depth;
        return true;
    }
    std::string decoded;
    for (;;) {
        if (c.peek() != '"')
            return c.fail(c.p >= c.end ? "unterminated object" : "missing name separator");
        const char *b, *e;
        bool plain;
        if (!stringSpan(c, b, e, plain))
            return false;
        std::string_view key(b, std::size_t(e - b));
        if (!plain) {
            decoded = unescape(b, e);
            key = decoded;
        }
        if (!c.eat(':'))
            return c.fail(c.p >= c.end ? "unterminated object" : "missing name separator");
        c.ws();
        if (c.p >= c.end)
            return c.fail("unterminated object");
        if (!onKey(key))
            return false;
        if (c.eat(','))
            continue;
        if (c.eat('}'))
            break;
        return c.fail(c.p >= c.end ? "unterminated object" : "missing value separator");
    }
    --c.depth;
    return true;
}

// Skipping still checks the syntax, so a broken value under an unknown key fails the whole file.
bool skipValue(Cursor& c)
{
    switch (c.peek()) {
    case '{':
        return object(c, [&](std::string_view) { return skipValue(c); });
    case '[':
        return array(c, [&](std::size_t) { return skipValue(c); });
    case '"': {
        const char *b, *e;
        bool plain;
        return stringSpan(c, b, e, plain);
    }
    case 't': return literal(c, "true");
    case 'f': return literal(c, "false");
    case 'n': return literal(c, "null");
    case '\0':
        if (c.p >= c.end)
            return c.fail("unterminated value");
        return c.fail("illegal value");
    // Whatever starts no other kind of value goes to readNumber, which reports it if it is no
    // number either.
    default: {
        double v;
        return readNumber(c, v);
    }
    }
}

// A string value into `text`; any other value is skipped and leaves `isString` false.
bool stringValue(Cursor& c, QString* text, bool* isString = nullptr)
{
    if (c.peek() != '"') {
        if (isString)
            *isString = false;
        // Another type empties the text, so a repeated key with a null value does not leave the
        // earlier string behind.
        if (text)
            text->clear();
        return skipValue(c);
    }
    const char *b, *e;
    bool plain;
    if (!stringSpan(c, b, e, plain))
        return false;
    if (text)
        *text = textOf(b, e, plain);
    if (isString)
        *isString = true;
    return true;
}

// A number value, else NaN (null, strings, any other type).
bool numberValue(Cursor& c, double& v)
{
    const char ch = c.peek();
    if (ch == '-' || (ch >= '0' && ch <= '9'))
        return readNumber(c, v);
    v = kNaN;
    return skipValue(c);
}

// Starts from three NaNs, so short arrays leave gaps and not zeros: [60.5, null] gives 60.5, NaN,
// NaN. Elements after the third are checked and dropped.
bool triple(Cursor& c, zv::analysis::WeightedLevels& out)
{
    out = {kNaN, kNaN, kNaN};
    if (c.peek() != '[')
        return skipValue(c);
    return array(c, [&](std::size_t i) {
        double v;
        if (!numberValue(c, v))
            return false;
        if (i < 3)
            out[i] = v;
        return true;
    });
}

bool values(Cursor& c, SplLogValues& v)
{
    v = SplLogValues{};
    if (c.peek() != '{')
        return skipValue(c);
    return object(c, [&](std::string_view key) {
        if (key == "leq")
            return triple(c, v.leq);
        if (key == "max")
            return triple(c, v.max);
        if (key == "min")
            return triple(c, v.min);
        if (key == "peak")
            return triple(c, v.peak);
        if (key == "overload") {
            // Peeking does not consume the value; skipValue then checks that a 't' really begins
            // "true".
            v.overload = c.peek() == 't';
            return skipValue(c);
        }
        return skipValue(c);
    });
}

// A row together with whether its "t" could be read. An untimed row gets its start in parseLog,
// which knows where the row before it ended.
struct RowParse {
    SplLogRow row;
    bool timed = false;
};

bool lossValue(Cursor& c, zv::analysis::AudioLoss& loss)
{
    loss = {};
    if (c.peek() != '{')
        return skipValue(c);
    // A key that is absent stays 0 and one of another type turns into NaN; audioLossFrom receives
    // the numbers as they are.
    double ms = 0.0, blocks = 0.0, driverBlocks = 0.0;
    const bool ok = object(c, [&](std::string_view key) {
        if (key == "ms")
            return numberValue(c, ms);
        if (key == "blocks")
            return numberValue(c, blocks);
        if (key == "driverBlocks")
            return numberValue(c, driverBlocks);
        return skipValue(c);
    });
    loss = audioLossFrom(ms, blocks, driverBlocks);
    return ok;
}

// Stores at most keepValues entries of "v", which keeps a damaged file from filling memory with
// values no channel owns.
bool rowValue(Cursor& c, RowParse& r, std::size_t keepValues)
{
    r = RowParse{};
    if (c.peek() != '{')
        return skipValue(c);
    return object(c, [&](std::string_view key) {
        if (key == "t") {
            r.timed = false;
            if (c.peek() != '"')
                return skipValue(c);
            const char *b, *e;
            bool plain;
            if (!stringSpan(c, b, e, plain))
                return false;
            // The usual unescaped time is parsed in place, without a QString for each row. An
            // unreadable time is no error; it leaves the row untimed.
            std::optional<qint64> t = plain ? parseTime(b, std::size_t(e - b)) : parseTime(textOf(b, e, plain));
            if (t) {
                r.row.start = *t;
                r.timed = true;
            }
            return true;
        }
        if (key == "s") {
            double s = 0.0;
            const char ch = c.peek();
            if (ch == '-' || (ch >= '0' && ch <= '9')) {
                if (!readNumber(c, s))
                    return false;
            } else if (!skipValue(c)) {
                return false;
            }
            r.row.seconds = clampSeconds(s);
            return true;
        }
        if (key == "v") {
            r.row.values.clear();
            if (c.peek() != '[')
                return skipValue(c);
            return array(c, [&](std::size_t) {
                // Surplus values are still read for their syntax, as the cursor has to reach the
                // end of the array.
                if (r.row.values.size() >= keepValues)
                    return skipValue(c);
                r.row.values.emplace_back();
                return values(c, r.row.values.back());
            });
        }
        if (key == "audioLost")
            return lossValue(c, r.row.lost);
        return skipValue(c);
    });
}

bool channelValue(Cursor& c, SplLogChannel& ch, std::vector<float>& history)
{
    ch = SplLogChannel{};
    history.clear();
    if (c.peek() != '{')
        return skipValue(c);
    QString text;
    return object(c, [&](std::string_view key) {
        if (key == "name" || key == "mic" || key == "calibration") {
            if (!stringValue(c, &text))
                return false;
            (key == "name" ? ch.name : key == "mic" ? ch.mic : ch.calibration) = text.toStdString();
            return true;
        }
        // Anything but a number leaves NaN here; the graph takes an offset that is not finite as
        // 0.
        if (key == "offsetDb")
            return numberValue(c, ch.offsetDb);
        if (key == "fastA") {
            history.clear();
            if (c.peek() != '"')
                return skipValue(c);
            const char *b, *e;
            bool plain;
            if (!stringSpan(c, b, e, plain))
                return false;
            // fromRawData wraps the Base64 text without copying it. The wrapper is valid only as
            // long as the file's bytes, which is enough because unpackHistory returns its own
            // vector.
            history = plain ? unpackHistory(QByteArray::fromRawData(b, qsizetype(e - b)))
                            : unpackHistory(textOf(b, e, plain).toLatin1());
            return true;
        }
        return skipValue(c);
    });
}

bool skipBom(Cursor& c)
{
    if (c.end - c.p >= 3 && std::memcmp(c.p, "\xEF\xBB\xBF", 3) == 0)
        c.p += 3;
    return true;
}

} // namespace

QByteArray isoUtc(qint64 ms)
{
    // The arithmetic below needs a time that is not negative, as division and remainder round
    // toward zero, and a year of four digits. Other times take the slower way through Qt.
    if (ms < 0 || ms > kLastMs)
        return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs).toLatin1();
    const qint64 days = ms / 86400000;
    const qint64 inDay = ms % 86400000;
    qint64 y;
    unsigned m, d;
    civilFromDays(days, y, m, d);
    char buf[64];
    // Splits the rest of the day: 86399999 ms gives 23, 59, 59 and 999.
    const int h = int(inDay / 3600000), mi = int(inDay / 60000 % 60), s = int(inDay / 1000 % 60), z = int(inDay % 1000);
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", int(y), m, d, h, mi, s, z);
    return QByteArray(buf);
}

std::optional<qint64> parseTime(const char* t, std::size_t n)
{
    // The form the writer uses, YYYY-MM-DDTHH:MM:SS[.mmm]Z, without a detour through QDateTime.
    auto num = [&](std::size_t at, std::size_t len, unsigned& v) {
        v = 0;
        for (std::size_t i = at; i < at + len; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return false;
            v = v * 10 + unsigned(t[i] - '0');
        }
        return true;
    };
    unsigned y, mo, d, h, mi, s, z = 0;
    // The order of the tests matters: the length comes first, so that the fixed positions exist,
    // and the month's range comes before daysIn uses it. The lengths are 20 without milliseconds
    // and 24 with them.
    if ((n == 20 || n == 24) && t[4] == '-' && t[7] == '-' && t[10] == 'T' && t[13] == ':' && t[16] == ':'
        && t[n - 1] == 'Z' && num(0, 4, y) && num(5, 2, mo) && num(8, 2, d) && num(11, 2, h) && num(14, 2, mi)
        && num(17, 2, s) && (n == 20 || (t[19] == '.' && num(20, 3, z))) && mo >= 1 && mo <= 12 && d >= 1
        && d <= daysIn(y, mo) && h < 24 && mi < 60 && s < 60)
        return daysFromCivil(y, mo, d) * 86400000 + qint64(h) * 3600000 + qint64(mi) * 60000 + qint64(s) * 1000 + z;
    // Other spellings, such as a time with a UTC offset, are left to Qt.
    return parseTime(QString::fromLatin1(t, qsizetype(n)));
}

std::optional<qint64> parseTime(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    // Qt takes a text without a zone as local time, so its result depends on the computer's time
    // zone.
    const QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid())
        return std::nullopt;
    return dt.toMSecsSinceEpoch();
}

std::vector<float> unpackHistory(const QByteArray& base64)
{
    const QByteArray bytes = QByteArray::fromBase64(base64);
    // Two bytes make one level; an odd byte at the end is dropped.
    std::vector<float> out(std::size_t(bytes.size() / 2));
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    // Low byte first, independent of the machine's own byte order: 0x70 0x17 is 0x1770 = 6000, or
    // 60 dB in hundredths.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = unpackSplLevel(static_cast<qint16>(quint16(b[2 * i] | (b[2 * i + 1] << 8))));
    return out;
}

// Fractions, NaN and infinities become 0, the same as a missing version.
double wholeOrZero(double v)
{
    return std::isfinite(v) && std::trunc(v) == v ? v : 0.0;
}

// The test is written as "not above zero" so that NaN gives 0 as well.
double clampSeconds(double s)
{
    // A row is never negative and never longer than about 30 years, so sums and
    // tick loops over the log stay bounded whatever a file says.
    if (!(s > 0.0))
        return 0.0;
    return std::min(s, 1e9);
}

// Whole seconds from 1 up, with fractions cut off: 2.9 becomes 2. The upper bound is tested before
// the cast, because converting a double outside int's range is undefined.
int clampInterval(double v)
{
    if (!std::isfinite(v) || v < 1.0)
        return 1;
    return v >= double(INT_MAX) ? INT_MAX : int(v);
}

// The start is clamped before the length is added, so the sum cannot overflow, and the end stays
// within the times an ISO text can hold.
qint64 rowEnd(const SplLogRow& row)
{
    const qint64 start = std::clamp<qint64>(row.start, kFirstMs, kLastMs);
    return std::min(kLastMs, start + qint64(std::llround(clampSeconds(row.seconds) * 1000.0)));
}

// Fills out while reading, so after a failure it holds whatever came before the error. Both error
// and progress may be left empty.
bool parseLog(const char* data, std::size_t size, Parsed* out, QString* error, const SplLogProgress& progress)
{
    static const char* empty = "";
    // Null data is replaced by an empty text, which keeps the pointer arithmetic defined; it must
    // come with a size of 0.
    Cursor c{data ? data : empty, data ? data : empty, (data ? data : empty) + size, {}};
    skipBom(c);
    auto done = [&](bool ok) {
        if (!ok && error)
            *error = c.error.isEmpty() ? QStringLiteral("illegal value") : c.error;
        return ok;
    };
    if (c.peek() != '{')
        return done(c.fail(c.p >= c.end ? "unterminated object" : "illegal value"));

    int formatState = 0; // 0 missing, 1 right, -1 wrong
    double version = 0.0;
    bool channelsSeen = false;
    // Runs parallel to out->rows and is cleared with it, so the same index fits both.
    std::vector<char> timed;
    QString text;
    bool isString = false;
    qint64 startMs = 0;
    double interval = 1.0;

    const bool ok = object(c, [&](std::string_view key) {
        if (key == "format") {
            if (!stringValue(c, &text, &isString))
                return false;
            formatState = isString && text == QLatin1String("orvane-spllog") ? 1 : -1;
            return true;
        }
        if (key == "version") {
            const char ch = c.peek();
            version = 0.0;
            if (ch == '-' || (ch >= '0' && ch <= '9')) {
                if (!readNumber(c, version))
                    return false;
                version = wholeOrZero(version);
                return true;
            }
            return skipValue(c);
        }
        if (key == "name")
            return stringValue(c, &out->name);
        if (key == "device")
            return stringValue(c, &out->device);
        if (key == "start") {
            if (!stringValue(c, &text))
                return false;
            startMs = parseTime(text).value_or(0);
            return true;
        }
        if (key == "intervalSeconds") {
            const char ch = c.peek();
            interval = 1.0;
            if (ch == '-' || (ch >= '0' && ch <= '9'))
                return readNumber(c, interval);
            return skipValue(c);
        }
        if (key == "channels") {
            // A repeated "channels" replaces the earlier list; histories are cleared and extended
            // in step with it, so an index names the same input in both.
            out->channels.clear();
            out->histories.clear();
            channelsSeen = false;
            if (c.peek() != '[')
                return skipValue(c);
            const bool read = array(c, [&](std::size_t i) {
                // Element 64 is refused before anything is added for it. If "format" has already
                // turned out wrong, that is the more useful message.
                if (i >= kMaxSplLogChannels)
                    return c.fail(formatState < 0 ? "not a sound level log" : "too many channels");
                out->channels.emplace_back();
                out->histories.emplace_back();
                return channelValue(c, out->channels.back(), out->histories.back());
            });
            channelsSeen = true;
            return read;
        }
        if (key == "rows") {
            out->rows.clear();
            timed.clear();
            if (c.peek() != '[')
                return skipValue(c);
            // Keep no more values than there are channels; before the channels are
            // known, no more than there can be.
            const std::size_t keep = channelsSeen ? out->channels.size() : kMaxSplLogChannels;
            // One RowParse serves the whole array: rowValue resets it first, so moving the row out
            // below leaves nothing behind for the next.
            RowParse r;
            return array(c, [&](std::size_t i) {
                if (!rowValue(c, r, keep))
                    return false;
                out->rows.push_back(std::move(r.row));
                timed.push_back(r.timed);
                // Asked once per 4096 rows, first at index 4095, with the share measured in bytes
                // consumed. A false answer travels up as an ordinary error.
                if (progress && i % 4096 == 4095 && !progress(double(c.p - c.begin) / double(size)))
                    return c.fail("cancelled");
                return true;
            });
        }
        return skipValue(c);
    });
    if (!ok)
        return done(false);
    // The second test catches a real zero byte behind the object, which peek alone would take for
    // the end.
    if (c.peek() != '\0' || c.p < c.end)
        return done(c.fail("garbage at the end of the document"));
    if (formatState != 1)
        return done(c.fail("not a sound level log"));
    if (version >= 2.0)
        return done(c.fail("made by a newer version"));

    out->startMs = startMs;
    out->intervalSeconds = clampInterval(interval);
    // Follows the end of the latest row, beginning at the log's own start. If a row starts at 1000
    // ms and lasts 1 s, an untimed row after it starts at 2000.
    qint64 next = startMs;
    for (std::size_t i = 0; i < out->rows.size(); ++i) {
        SplLogRow& r = out->rows[i];
        if (!timed[i])
            r.start = next; // an unreadable time continues where the row before ended
        // Rows read before the channels were known may carry up to 64 values. Rows with fewer
        // values than channels stay short, so readers must check the size.
        if (r.values.size() > out->channels.size())
            r.values.resize(out->channels.size());
        next = rowEnd(r);
    }
    // The answer is ignored here, as there is nothing left to cancel.
    if (progress)
        progress(1.0);
    return done(true);
}

// Returns true once the answer is settled and false when the given part of the file is too short
// to tell, so that the caller can come back with more. With complete set it returns true in every
// case.
bool parseHead(const char* data, std::size_t size, bool complete, Head* head)
{
    static const char* empty = "";
    Cursor c{data ? data : empty, data ? data : empty, (data ? data : empty) + size, {}};
    skipBom(c);
    *head = Head{};
    // A part holding nothing but white space may still turn into an object; another first
    // character settles it.
    if (c.peek() != '{')
        return complete || c.p < c.end;
    bool haveName = false, haveStart = false, haveSeconds = false, haveFormat = false, enough = false;
    QString text;
    bool isString = false;
    const bool ok = object(c, [&](std::string_view key) {
        if (key == "format") {
            if (!stringValue(c, &text, &isString))
                return false;
            head->isLog = isString && text == QLatin1String("orvane-spllog");
            haveFormat = true;
            return true;
        }
        if (key == "name") {
            haveName = true;
            return stringValue(c, &head->name);
        }
        if (key == "start") {
            haveStart = true;
            return stringValue(c, &head->start);
        }
        if (key == "seconds") {
            haveSeconds = true;
            if (!numberValue(c, head->seconds))
                return false;
            // Bounded as every row's length is, so the list never shows a
            // negative or absurd length.
            head->seconds = clampSeconds(head->seconds);
            return true;
        }
        // If one of the four fields has not come yet, the channels or rows are skipped in full and
        // the search goes on behind them.
        if ((key == "channels" || key == "rows") && haveFormat && haveName && haveStart && haveSeconds) {
            enough = true; // what follows are the channels and rows
            // Failing is the way to leave the object walk early; the flag tells this stop from a
            // real error.
            return c.fail("enough");
        }
        return skipValue(c);
    });
    if (enough)
        return true;
    if (!ok) {
        // In a partial text an error may just be the cut, so more is asked for.
        if (!complete)
            return false;
        head->isLog = false; // not a JSON object: not listed
        return true;
    }
    if (c.peek() != '\0' || c.p < c.end)
        head->isLog = false;
    return true;
}

} // namespace zv::app::spllogparse
