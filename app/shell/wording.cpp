/*
 * Keeps a text as source plus arguments and turns it into words in a chosen language, or into JSON
 * and back. Both text() versions look up a pattern, one through the installed translators and one
 * through a given translator, and hand it to fill(), which calls text() on the arguments so that
 * nested wordings come out in the same language. arg() works on a copy and leaves its own object
 * as it was. In JSON a string stands for plain text and an object for a translatable wording.
 */
#include "app/shell/wording.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTranslator>

namespace zv::app {

namespace {

// Far deeper than any text the program makes; a damaged file cannot recurse for long.
constexpr int kMaxDepth = 8;
constexpr int kMaxArgs = 20;

// The result is built in a local and copied to `out` after the last argument has been read, so a
// failure deep in the arguments leaves the caller's wording unchanged.
bool readWording(const QJsonValue& json, Wording* out, int depth)
{
    if (json.isString()) {
        *out = Wording(json.toString());
        return true;
    }
    // Depth starts at 0 and grows by one per level of arguments: an object at depth 8 is still
    // read, one at depth 9 fails the whole read. Strings pass at any depth, since they end the
    // recursion.
    if (!json.isObject() || depth > kMaxDepth)
        return false;
    const QJsonObject o = json.toObject();
    const QString context = o.value(QStringLiteral("context")).toString();
    const QString source = o.value(QStringLiteral("source")).toString();
    if (context.isEmpty() || source.isEmpty())
        return false;
    Wording w;
    w.context = context;
    w.source = source;
    w.disambiguation = o.value(QStringLiteral("disambiguation")).toString();
    const QJsonValue n = o.value(QStringLiteral("n"));
    // The range is tested on the double, because converting a value too large for int is
    // undefined; 2e9 still fits. A missing, non-numeric or out-of-range count becomes -1, which
    // means no count.
    w.n = n.isDouble() && n.toDouble() >= -1 && n.toDouble() <= 2e9 ? int(n.toDouble()) : -1;
    const QJsonArray args = o.value(QStringLiteral("args")).toArray();
    if (args.size() > kMaxArgs)
        return false;
    for (const auto& a : args) {
        Wording arg;
        if (!readWording(a, &arg, depth + 1))
            return false;
        w.args.append(arg);
    }
    *out = w;
    return true;
}

} // namespace

Wording Wording::translatable(const char* context, const char* source, const char* disambiguation, int n)
{
    Wording w;
    w.context = QString::fromUtf8(context);
    w.source = QString::fromUtf8(source);
    w.disambiguation = QString::fromUtf8(disambiguation);
    w.n = n;
    return w;
}

QString Wording::text() const
{
    if (isPlain())
        return plain;
    const QByteArray c = context.toUtf8(), s = source.toUtf8(), d = disambiguation.toUtf8();
    return fill(QCoreApplication::translate(c.constData(), s.constData(), d.isEmpty() ? nullptr : d.constData(), n),
                nullptr, false);
}

QString Wording::text(const QTranslator* translator) const
{
    if (isPlain())
        return plain;
    const QByteArray c = context.toUtf8(), s = source.toUtf8(), d = disambiguation.toUtf8();
    QString pattern;
    if (translator)
        pattern = translator->translate(c.constData(), s.constData(), d.isEmpty() ? nullptr : d.constData(), n);
    if (pattern.isEmpty())
        pattern = source;
    // QTranslator::translate() uses n to choose the plural form but leaves %n in the pattern,
    // unlike QCoreApplication::translate(), so the number is put in here.
    if (n >= 0)
        pattern.replace(QLatin1String("%n"), QString::number(n));
    return fill(pattern, translator, true);
}

// `ownTranslator` tells the two callers apart: a null translator is a valid request for the
// English source, so null cannot also mean the installed translators.
QString Wording::fill(QString pattern, const QTranslator* translator, bool ownTranslator) const
{
    // No plural catalogue loaded: the English source's "(s)" still stands.
    if (n >= 0 && pattern.contains(QLatin1String("(s)")))
        pattern.replace(QLatin1String("(s)"), n == 1 ? QString() : QStringLiteral("s"));
    if (args.isEmpty())
        return pattern;
    // %1 .. %99: one pass, as QString::arg with several arguments does.
    QString out;
    out.reserve(pattern.size() + 32 * args.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar ch = pattern.at(i);
        if (ch == QLatin1Char('%') && i + 1 < pattern.size() && pattern.at(i + 1).isDigit()
            && pattern.at(i + 1) != QLatin1Char('0')) {
            int index = pattern.at(i + 1).digitValue();
            qsizetype end = i + 2;
            // Two digits make one marker: "%12" means argument 12, and with fewer arguments it
            // stays literal instead of becoming argument 1 followed by "2".
            if (end < pattern.size() && pattern.at(end).isDigit()) {
                index = index * 10 + pattern.at(end).digitValue();
                ++end;
            }
            if (index <= args.size()) {
                const Wording& a = args.at(index - 1);
                out += ownTranslator ? a.text(translator) : a.text();
                i = end - 1;
                continue;
            }
        }
        out += ch;
    }
    return out;
}

Wording Wording::arg(const Wording& a1) const
{
    Wording w = *this;
    if (w.isPlain()) {
        // Plain text has no source to look up again later, so the argument is put in at once, in
        // the language installed now.
        w.plain = w.plain.arg(a1.text());
        return w;
    }
    w.args << a1;
    return w;
}

Wording Wording::arg(const Wording& a1, const Wording& a2) const
{
    return arg(a1).arg(a2);
}

Wording Wording::arg(const Wording& a1, const Wording& a2, const Wording& a3) const
{
    return arg(a1).arg(a2).arg(a3);
}

Wording Wording::arg(const Wording& a1, const Wording& a2, const Wording& a3, const Wording& a4) const
{
    return arg(a1).arg(a2).arg(a3).arg(a4);
}

Wording Wording::arg(const Wording& a1, const Wording& a2, const Wording& a3, const Wording& a4,
                     const Wording& a5) const
{
    return arg(a1).arg(a2).arg(a3).arg(a4).arg(a5);
}

QJsonValue Wording::toJson() const
{
    if (isPlain())
        return plain;
    QJsonObject o{{QStringLiteral("context"), context}, {QStringLiteral("source"), source}};
    if (!disambiguation.isEmpty())
        o.insert(QStringLiteral("disambiguation"), disambiguation);
    // -1 can be left out because readWording() gives -1 for a missing n; 0 is a real count and is
    // written.
    if (n != -1)
        o.insert(QStringLiteral("n"), n);
    if (!args.isEmpty()) {
        QJsonArray a;
        for (const auto& w : args)
            a.append(w.toJson());
        o.insert(QStringLiteral("args"), a);
    }
    return o;
}

bool Wording::fromJson(const QJsonValue& json, Wording* out)
{
    return readWording(json, out, 0);
}

} // namespace zv::app
