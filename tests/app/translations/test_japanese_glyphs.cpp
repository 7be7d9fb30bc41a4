// Every Japanese text of the catalogue drawn with the program's font: a
// character no installed font has comes out as the empty box (glyph 0), which
// is what a user sees when the Japanese font is missing.

#include <QApplication>
#include <QFile>
#include <QGlyphRun>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// The translations (and plural forms) of a .ts catalogue.
QStringList catalogueTexts(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QStringList texts;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("translation") || xml.name() == QLatin1String("numerusform")) {
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (!text.trimmed().isEmpty())
                texts.append(text);
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return texts;
}

// The characters of `text` that come out as glyph 0 in `font`, each drawn on
// its own (the font's fallback picks a font per character).
QSet<char32_t> boxedCharacters(const QString& text, const QFont& font)
{
    QSet<char32_t> boxed;
    for (char32_t c : text.toUcs4()) {
        const QChar::Category kind = QChar::category(c);
        // Spaces, line breaks and other control characters are not drawn.
        if (QChar::isSpace(c) || kind == QChar::Other_Control || kind == QChar::Other_Format)
            continue;
        const QString one = QString::fromUcs4(&c, 1);
        QTextLayout layout(one, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        bool drawn = false;
        for (const QGlyphRun& run : layout.glyphRuns())
            for (quint32 glyph : run.glyphIndexes())
                drawn = drawn || glyph != 0;
        if (!drawn)
            boxed.insert(c);
    }
    return boxed;
}

} // namespace

TEST(JapaneseGlyphs, EveryCatalogueTextHasItsCharacters)
{
    QString error;
    const QStringList texts = catalogueTexts(QStringLiteral(ZV_CATALOGUE), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_FALSE(texts.isEmpty());
    QFont font = QApplication::font();
    QMap<char32_t, QString> missing; // character, first text that has it
    QSet<char32_t> seen;
    for (const QString& text : texts) {
        QString fresh; // characters not checked yet: each is drawn once
        for (char32_t c : text.toUcs4())
            if (!seen.contains(c)) {
                seen.insert(c);
                fresh += QString::fromUcs4(&c, 1);
            }
        for (char32_t c : boxedCharacters(fresh, font))
            missing.insert(c, text);
    }
    QString report;
    for (auto it = missing.cbegin(); it != missing.cend(); ++it)
        report += QStringLiteral("U+%1 in \"%2\"\n").arg(uint(it.key()), 4, 16, QLatin1Char('0')).arg(it.value().left(60));
    EXPECT_TRUE(missing.isEmpty()) << "drawn as empty boxes (is fonts-ipafont-gothic installed?):\n"
                                   << report.toStdString();
}

// The check itself: a character from a private use area has no glyph in any
// installed font and must be reported, kana and ASCII must not.
TEST(JapaneseGlyphs, TheCheckFindsABox)
{
    const QFont font = QApplication::font();
    struct Case {
        QString text;
        bool boxed;
    };
    const Case cases[] = {
        {QStringLiteral("測定を開始"), false},
        {QStringLiteral("ログ 1 s"), false},
        {QString(QChar(0xE000)), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!boxedCharacters(c.text, font).isEmpty(), c.boxed) << c.text.toStdString();
}
