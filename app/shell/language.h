#pragma once

#include <QList>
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

    // Code and native name of every language offered, English first.
    static QList<QPair<QString, QString>> available();

private:
    QString code_;
    QTranslator appTranslator_;
    QTranslator qtTranslator_;
};

} // namespace zv::app
