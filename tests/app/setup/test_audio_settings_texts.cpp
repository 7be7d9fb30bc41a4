/*
 * Runs Qt's lupdate on the real audio_settings.cpp, writes a fresh catalogue into a temporary
 * directory and parses it back into a map from context name to source texts. The expected texts
 * must sit under the class's qualified name, and no second context may turn up.
 */
#include <QFile>
#include <QLibraryInfo>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

// The translator looks these texts up under the class's context; the
// catalogue tool must file them there too, or they never get translated.
TEST(AudioSettingsTexts, CatalogueFilesEveryTextUnderTheClassContext)
{
    const QString lupdate = QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/lupdate");
    ASSERT_TRUE(QFile::exists(lupdate)) << lupdate.toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = QStringLiteral(ZV_TEST_SOURCE_DIR "/../../../app/setup/audio_settings.cpp");
    ASSERT_TRUE(QFile::exists(source)) << source.toStdString();
    const QString ts = dir.filePath(QStringLiteral("texts.ts"));

    QProcess p;
    // start() does not report a failed launch; that shows up as false from waitForFinished()
    // below.
    p.start(lupdate, {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"), source,
                      QStringLiteral("-ts"), ts});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    QFile f(ts);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QMap<QString, QSet<QString>> byContext;
    QString context;
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        // In a .ts file a context's name comes before its messages, so the last name read is the
        // context of the sources that follow.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            byContext[context].insert(xml.readElementText());
    }
    // atEnd() also turns true on a parse error, so without this check a half-read catalogue would
    // pass for a whole one.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();

    const QSet<QString> texts = byContext.value(QStringLiteral("zv::app::AudioSettings"));
    for (const char* text : {"In %1", "Out %1", "Not used", "Measurement mic", "Reference signal", "Not calibrated",
                             "Sound calibrator", "Calculated from the sensitivity (guide)",
                             "Matched to a sound level meter (guide)"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    EXPECT_EQ(byContext.size(), 1) << "texts filed under other contexts";
}
