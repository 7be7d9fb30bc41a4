#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>

class QTranslator;

namespace zv::app {

// A text kept as its untranslated source and arguments, so that it can be
// worded in whichever language is installed when it is shown: a report made
// later in another language reads in that language. An argument is plain text
// (names, numbers) or a wording of its own.
struct Wording {
    QString context;         // translation context; empty: `plain` as it stands
    QString source;          // the text as written in the code
    QString disambiguation;
    int n = -1;              // for %n texts
    QString plain;
    QList<Wording> args;     // %1, %2, ... in order

    Wording() = default;
    Wording(const QString& text) : plain(text) {}                   // NOLINT: plain text is a wording
    Wording(const char* text) : plain(QString::fromUtf8(text)) {} // NOLINT
    static Wording translatable(const char* context, const char* source, const char* disambiguation = nullptr,
                                int n = -1);

    bool isPlain() const { return context.isEmpty(); }
    // In the language installed now; the markers %1.. are filled in one pass,
    // so a "%2" inside an argument stays as it is.
    QString text() const;
    // In the language of `translator` without touching the installed ones;
    // null or a text it lacks gives the English source.
    QString text(const QTranslator* translator) const;
    operator QString() const { return text(); } // NOLINT: a wording reads as its text

    Wording arg(const Wording& a1) const;
    Wording arg(const Wording& a1, const Wording& a2) const;
    Wording arg(const Wording& a1, const Wording& a2, const Wording& a3) const;
    Wording arg(const Wording& a1, const Wording& a2, const Wording& a3, const Wording& a4) const;
    Wording arg(const Wording& a1, const Wording& a2, const Wording& a3, const Wording& a4, const Wording& a5) const;

    // A string for plain text, an object otherwise.
    QJsonValue toJson() const;
    // False for what is not a wording (or nested too deep); `out` untouched then.
    static bool fromJson(const QJsonValue& json, Wording* out);

private:
    QString fill(QString pattern, const QTranslator* translator, bool ownTranslator) const;
};

} // namespace zv::app
