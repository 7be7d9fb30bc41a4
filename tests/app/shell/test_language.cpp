/*
 * Tests how the interface language is chosen, stored and switched while the program runs. A
 * Language object reads its starting code from the "ui/language" key, and setLanguage() then
 * writes that key and swaps the application-wide translators. The tests observe the result from
 * outside, through the stored key, QCoreApplication::translate() and the change events of a live
 * widget. Settings and translators are shared by the whole process, so the fixture puts both back
 * after each test.
 */
#include "app/shell/language.h"
#include "support/qt_print.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QTranslator>
#include <QEvent>
#include <QRegularExpression>
#include <QSettings>
#include <QWidget>

#include <gtest/gtest.h>

using namespace zv::app;

namespace {

// An invalid QVariant removes the key, which stands for a first start with nothing stored.
void storeLanguage(const QVariant& value)
{
    QSettings settings;
    if (value.isValid())
        settings.setValue(QStringLiteral("ui/language"), value);
    else
        settings.remove(QStringLiteral("ui/language"));
}

QString storedLanguage()
{
    return QSettings().value(QStringLiteral("ui/language")).toString();
}

// Counts the language-change events a live widget receives.
class Watcher : public QWidget {
public:
    int changes = 0;

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++changes;
        QWidget::changeEvent(event);
    }
};

// Looks up a text in one of Qt's own contexts. Without a matching translator translate() returns
// the source text, so "Cancel" means that no toolkit catalogue is active.
QString cancelText()
{
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

class LanguageTest : public ::testing::Test {
protected:
    // The order matters: setLanguage() takes the Japanese catalogues out but also stores "en", so
    // the key is removed only afterwards.
    void TearDown() override
    {
        Language reset;
        reset.setLanguage(QStringLiteral("en"));
        storeLanguage({});
    }
};

} // namespace

TEST_F(LanguageTest, OffersEnglishThenJapanese)
{
    const auto list = Language::available();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].first, QStringLiteral("en"));
    EXPECT_EQ(list[0].second, QStringLiteral("English"));
    EXPECT_EQ(list[1].first, QStringLiteral("ja"));
    EXPECT_EQ(list[1].second, QString::fromUtf8("日本語"));
}

TEST_F(LanguageTest, StoredCodeIsReadAndUnknownOnesFallBackToEnglish)
{
    struct Case {
        QVariant stored;
        const char* code;
    };
    // The codes are compared with case: "ja" is accepted, while "JA" falls back to "en" just like
    // the unknown "fr".
    for (const Case& c : {Case{QVariant(), "en"}, Case{QStringLiteral("ja"), "ja"}, Case{QStringLiteral("fr"), "en"},
                          Case{QStringLiteral("JA"), "en"}}) {
        storeLanguage(c.stored);
        Language language;
        EXPECT_EQ(language.code(), QLatin1String(c.code)) << c.stored.toString().toStdString();
    }
}

TEST_F(LanguageTest, StartingWithAnUnknownCodeRewritesTheKey)
{
    storeLanguage(QStringLiteral("fr"));
    Language language;
    // code() has already fallen back to "en", so handing it to setLanguage() replaces the stored
    // "fr".
    language.setLanguage(language.code());
    EXPECT_EQ(storedLanguage(), QStringLiteral("en"));
}

TEST_F(LanguageTest, ConstructionInstallsNothing)
{
    // The stored "ja" is only read by the constructor; texts stay English until setLanguage() is
    // called.
    storeLanguage(QStringLiteral("ja"));
    Language language;
    EXPECT_EQ(cancelText(), QStringLiteral("Cancel"));
}

TEST_F(LanguageTest, JapaneseInstallsBothCataloguesAndEnglishRemovesThem)
{
    Language language;
    language.setLanguage(QStringLiteral("ja"));
    EXPECT_EQ(storedLanguage(), QStringLiteral("ja"));
    EXPECT_NE(cancelText(), QStringLiteral("Cancel")) << "the toolkit's own Japanese texts";
    EXPECT_NE(QCoreApplication::translate("zv::app::ChannelPanel", "Show"), QStringLiteral("Show"))
        << "the program's own catalogue";

    language.setLanguage(QStringLiteral("en"));
    EXPECT_EQ(storedLanguage(), QStringLiteral("en"));
    EXPECT_EQ(cancelText(), QStringLiteral("Cancel"));
    EXPECT_EQ(QCoreApplication::translate("zv::app::ChannelPanel", "Show"), QStringLiteral("Show"));
}

TEST_F(LanguageTest, LiveWidgetsAreToldOfTheChange)
{
    Watcher widget;
    widget.show();
    Language language;
    language.setLanguage(QStringLiteral("ja"));
    // The toolkit posts the change to the windows.
    QCoreApplication::sendPostedEvents();
    EXPECT_GT(widget.changes, 0);
    // Only growth is checked, not an exact count, since one switch may deliver more than one
    // event.
    const int before = widget.changes;
    language.setLanguage(QStringLiteral("en"));
    QCoreApplication::sendPostedEvents();
    EXPECT_GT(widget.changes, before);
}

TEST_F(LanguageTest, ChoosingTheSameLanguageAgainKeepsItsTexts)
{
    Language language;
    language.setLanguage(QStringLiteral("ja"));
    // Taken after the first switch, so the second call must neither drop the catalogue nor change
    // its text.
    const QString first = QCoreApplication::translate("zv::app::ChannelPanel", "Show");
    language.setLanguage(QStringLiteral("ja"));
    EXPECT_EQ(QCoreApplication::translate("zv::app::ChannelPanel", "Show"), first);
}

TEST_F(LanguageTest, CodeWithoutCatalogueLeavesEnglishAndIsStored)
{
    Language language;
    // Unlike an unknown code read from the settings, one passed to setLanguage() is kept and
    // stored as it is; just the texts stay English.
    language.setLanguage(QStringLiteral("xx"));
    EXPECT_EQ(language.code(), QStringLiteral("xx"));
    EXPECT_EQ(storedLanguage(), QStringLiteral("xx"));
    EXPECT_EQ(cancelText(), QStringLiteral("Cancel"));
    EXPECT_EQ(QCoreApplication::translate("zv::app::ChannelPanel", "Show"), QStringLiteral("Show"));
}

TEST_F(LanguageTest, CatalogueCoversTheSharedWidgets)
{
    struct Text {
        const char* context;
        const char* source;
    };
    const Text texts[] = {
        {"zv::app::ChannelPanel", "Mic average"},
        {"zv::app::ChannelPanel", "Average of all measurement mics"},
        {"zv::app::ChannelPanel", "Show"},
        {"zv::app::ChannelPanel", "Show this input in the graphs."},
        {"zv::app::ColorButton", "Click to change the colour."},
        {"zv::app::ColorButton", "Automatic (by input number)"},
        {"zv::app::ColorButton", "Other colour…"},
        {"zv::app::ColorButton", "Choose a colour"},
        {"zv::app::GraphWindow",
         "Shows the graph in a window of its own, to see it large or on another screen. Close that window to put the "
         "graph back."},
        {"zv::app::GraphWindow", "Put it back here"},
        {"zv::app::GraphWindow", "This graph is shown in a window of its own."},
    };
    Language language;
    language.setLanguage(QStringLiteral("ja"));
    // Matches one character from hiragana and katakana (3040 to 30ff) or the common kanji (4e00 to
    // 9fff). A missing entry comes back as its English source, which has none of these, and so
    // fails.
    const QRegularExpression japanese(QStringLiteral("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}]"));
    for (const Text& t : texts) {
        const QString translated = QCoreApplication::translate(t.context, t.source);
        EXPECT_TRUE(translated.contains(japanese)) << t.context << ": " << t.source;
    }
}

TEST_F(LanguageTest, EnglishPluralsAndDatesInTheFormOfTheLanguage)
{
    Language language;
    language.setLanguage(QStringLiteral("en"));
    struct Case {
        int n;
        const char* text;
    };
    // The number picks the plural form and also replaces %n: 1 gives "1 capture", while 2 and 0
    // give "captures". The source text itself holds "capture(s)", so English needs a catalogue as
    // well.
    for (const Case& c : {Case{1, "Finished: 1 capture."}, Case{2, "Finished: 2 captures."}, Case{0, "Finished: 0 captures."}})
        EXPECT_EQ(QCoreApplication::translate("zv::app::AutoTimer", "Finished: %n capture(s).", nullptr, c.n),
                  QLatin1String(c.text));
    // There is no %n here, so the number only selects between " time" and " times".
    EXPECT_EQ(QCoreApplication::translate("zv::app::TimerDialog", " time(s)", nullptr, 1), QStringLiteral(" time"));
    EXPECT_EQ(QCoreApplication::translate("zv::app::TimerDialog", " time(s)", nullptr, 3), QStringLiteral(" times"));

    const QDateTime when(QDate(2026, 12, 27), QTime(9, 5));
    EXPECT_EQ(Language::locale().language(), QLocale::English);
    // Only fragments are checked for English, which leaves the order of day and month open. The
    // whole string is kept to compare after the round trip through Japanese.
    const QString english = Language::locale().toString(when, QLocale::ShortFormat);
    EXPECT_TRUE(english.contains(QLatin1String("12")) && english.contains(QLatin1String("9:05"))) << english.toStdString();
    // The static locale() follows the latest setLanguage() call, without being given the object.
    language.setLanguage(QStringLiteral("ja"));
    EXPECT_EQ(Language::locale().toString(when, QLocale::ShortFormat), QStringLiteral("2026/12/27 9:05"));
    EXPECT_EQ(Language::locale().toString(when.date(), QLocale::LongFormat), QString::fromUtf8("2026年12月27日日曜日"));
    language.setLanguage(QStringLiteral("en"));
    EXPECT_EQ(Language::locale().toString(when, QLocale::ShortFormat), english);

    // The other language's catalogue, not installed.
    const QTranslator* ja = Language::catalogue(QStringLiteral("ja"));
    ASSERT_NE(ja, nullptr);
    // Asking the translator directly finds the Japanese text, while the application-wide lookup
    // below still gives English. A code without a catalogue yields null.
    EXPECT_FALSE(ja->translate("zv::app::ChannelPanel", "Show").isEmpty());
    EXPECT_EQ(QCoreApplication::translate("zv::app::ChannelPanel", "Show"), QStringLiteral("Show"));
    EXPECT_EQ(Language::catalogue(QStringLiteral("fr")), nullptr);
}
