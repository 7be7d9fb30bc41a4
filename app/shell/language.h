#pragma once

#include <QList>
#include <QLocale>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTranslator>

namespace zv::app {

// The language of the user interface and its two translators: the
// program's own catalogue and the toolkit's texts. Changing it makes the
// toolkit send QEvent::LanguageChange to every widget; nothing is rebuilt.
class Language : public QObject {
    Q_OBJECT

public:
    explicit Language(QObject* parent = nullptr);

    QString code() const { return code_; }
    void setLanguage(const QString& code);

    // The form of dates and times in the language installed last: what every
    // date or time shown to the user is written with.
    static QLocale locale();

    // The program's catalogue of `code`, not installed: texts worded in a
    // language other than the interface's. Null when it has none. GUI thread.
    static const QTranslator* catalogue(const QString& code);

    // Code and native name of every language offered, English first.
    static QList<QPair<QString, QString>> available();

private:
    QString code_;
    QTranslator appTranslator_;
    QTranslator qtTranslator_;
};

} // namespace zv::app
