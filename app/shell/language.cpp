#include "app/shell/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>

namespace zv::app {

namespace {
const char* const languageKey = "ui/language";
}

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
    if (code_ != QLatin1String("en")) {
        // A catalogue that does not load leaves its texts in English.
        if (appTranslator_.load(QStringLiteral(":/i18n/orvane_%1.qm").arg(code_)))
            QCoreApplication::installTranslator(&appTranslator_);
        if (qtTranslator_.load(QStringLiteral("qtbase_%1").arg(code_),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&qtTranslator_);
    }
    QSettings settings;
    settings.setValue(QLatin1String(languageKey), code_);
}

QList<QPair<QString, QString>> Language::available()
{
    return {
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("ja"), QString::fromUtf8("日本語")},
    };
}

} // namespace zv::app
