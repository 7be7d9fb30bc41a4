#include "app/shell/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <map>
#include <memory>
#include <QSettings>

namespace zv::app {

namespace {
const char* const languageKey = "ui/language";

// The language installed last, for the dates of every screen.
QString& current()
{
    static QString code = QStringLiteral("en");
    return code;
}
} // namespace

Language::Language(QObject* parent) : QObject(parent)
{
    QSettings settings;
    code_ = settings.value(QLatin1String(languageKey), QStringLiteral("en")).toString();
    bool known = false;
    for (const auto& [c, name] : available())
        known = known || c == code_;
    if (!known)
        code_ = QStringLiteral("en");
}

void Language::setLanguage(const QString& code)
{
    QCoreApplication::removeTranslator(&appTranslator_);
    QCoreApplication::removeTranslator(&qtTranslator_);
    code_ = code;
    // English carries only its plural forms; a catalogue that does not load
    // leaves its texts in English.
    if (appTranslator_.load(QStringLiteral(":/i18n/orvane_%1.qm").arg(code_)))
        QCoreApplication::installTranslator(&appTranslator_);
    current() = code_;
    if (code_ != QLatin1String("en")) {
        if (qtTranslator_.load(QStringLiteral("qtbase_%1").arg(code_),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&qtTranslator_);
    }
    QSettings settings;
    settings.setValue(QLatin1String(languageKey), code_);
}

QLocale Language::locale()
{
    if (current() == QLatin1String("ja"))
        return QLocale(QLocale::Japanese, QLocale::Japan);
    // English in the form of the user's country: 27/12/2026 in Britain, 12/27/26 in the US.
    return QLocale(QLocale::English, QLocale::system().territory());
}

const QTranslator* Language::catalogue(const QString& code)
{
    // Loaded once per language and kept: the web viewer asks on every poll.
    static std::map<QString, std::unique_ptr<QTranslator>> loaded;
    auto it = loaded.find(code);
    if (it == loaded.end()) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(QStringLiteral(":/i18n/orvane_%1.qm").arg(code)))
            translator.reset();
        it = loaded.emplace(code, std::move(translator)).first;
    }
    return it->second.get();
}

QList<QPair<QString, QString>> Language::available()
{
    return {
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("ja"), QString::fromUtf8("日本語")},
    };
}

} // namespace zv::app
