/*
 * Checks the table of help texts over its whole key range, first in English and then in Japanese.
 * The English texts are kept in a list whose index equals the key, and the Japanese pass compares
 * its titles with them. The stored language is cleared before and after, so the order of tests
 * does not matter.
 */
#include "app/graphs/help_texts.h"
#include "app/shell/language.h"
#include "support/qt_print.h"

#include <QRegularExpression>
#include <QSettings>

#include <gtest/gtest.h>

using namespace zv::app;

namespace {

// True as soon as one character is hiragana, katakana or a common kanji, so a text mixed with
// Latin words still counts as Japanese.
bool hasJapanese(const QString& s)
{
    static const QRegularExpression kana(QStringLiteral("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}]"));
    return s.contains(kana);
}

} // namespace

TEST(HelpTexts, KeysOutsideTheTableAreEmpty)
{
    for (int key : {-1, 217, 100000, -100000}) {
        const HelpText t = HelpTexts::text(key);
        EXPECT_TRUE(t.title.isEmpty()) << key;
        EXPECT_TRUE(t.body.isEmpty()) << key;
    }
}

TEST(HelpTexts, EveryKeyHasATitleAndABodyInBothLanguages)
{
    QSettings().remove(QStringLiteral("ui/language"));
    QList<HelpText> english;
    for (int key = 0; key <= 216; ++key) {
        const HelpText t = HelpTexts::text(key);
        EXPECT_FALSE(t.title.isEmpty()) << key;
        EXPECT_FALSE(t.body.isEmpty()) << key;
        EXPECT_TRUE(t.body.startsWith(QStringLiteral("<b>"))) << key << ": bodies begin with a heading";
        EXPECT_FALSE(hasJapanese(t.title)) << key;
        english.append(t);
    }
    EXPECT_EQ(english[216].title, QStringLiteral("Order of the graphs"));
    // Some keys share a title; 128 and 129 still need different bodies.
    EXPECT_EQ(english[128].title, english[129].title);
    EXPECT_NE(english[128].body, english[129].body);
    EXPECT_EQ(english[22].title, english[148].title);
    EXPECT_EQ(english[43].title, english[151].title);
    EXPECT_EQ(english[145].title, english[155].title);

    Language language;
    language.setLanguage(QStringLiteral("ja"));
    for (int key = 0; key <= 216; ++key) {
        const HelpText t = HelpTexts::text(key);
        // An abbreviation such as "RTA" stays as it is in Japanese.
        const bool abbreviation = t.title == english[key].title && t.title.toUpper() == t.title;
        EXPECT_TRUE(hasJapanese(t.title) || abbreviation) << key << ": " << t.title.toStdString();
        EXPECT_TRUE(hasJapanese(t.body)) << key << ": body not translated";
        EXPECT_TRUE(t.body.startsWith(QStringLiteral("<b>"))) << key << ": the mark-up is kept";
    }
    language.setLanguage(QStringLiteral("en"));
    EXPECT_EQ(HelpTexts::text(0).title, english[0].title);
    QSettings().remove(QStringLiteral("ui/language"));
}
