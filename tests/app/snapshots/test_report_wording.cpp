// Findings stored in a report file are worded in the language the report is
// shown in, not the one they were made in.
#include "app/shell/language.h"
#include "app/snapshots/assessment_text.h"
#include "app/snapshots/report.h"
#include "support/qt_print.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

#include <gtest/gtest.h>

using namespace zv::app;

namespace {

// QSettings outlives a test, so each test starts in English and clears the stored choice when it
// ends.
class ReportWording : public ::testing::Test {
protected:
    void SetUp() override { language.setLanguage(QStringLiteral("en")); }
    void TearDown() override
    {
        // The key is removed after the switch, so that anything the switch may have stored there
        // goes too.
        language.setLanguage(QStringLiteral("en"));
        QSettings().remove(QStringLiteral("ui/language"));
    }
    Language language;
};

// A report whose findings have nested texts, %n plurals and plain names.
QList<Finding> sampleFindings()
{
    // The findings are worded in the language set at the time of the call, so calling this again
    // after a switch gives the expected texts in the other language. The "%1" in the name shows up
    // any code that fills placeholders in a name.
    AssessmentText::SoundLevelInput input;
    input.name = QStringLiteral("Mic %1 FOH");
    input.calibrated = true;
    input.laeq = 101.0;
    input.lceq = 115.0;
    QList<Finding> f = AssessmentText::soundLevel(input);
    f << AssessmentText::soundLevelTime(900.0);
    zv::analysis::ImpulseAssessment a;
    // One value and three bands ask for the singular and the plural form; the English test looks
    // for "1 value" and "In 3 low bands,".
    a.unreliableCount = 1;
    a.filterLimitedBands = 3;
    f << AssessmentText::impulse(a);
    return f;
}

// Goes through real JSON bytes, so only what the file format keeps can reach the result.
QList<Finding> throughFile(const QList<Finding>& findings)
{
    Report r;
    r.title = QStringLiteral("Snapshot");
    ReportSection s;
    s.kind = ReportKind::SoundLevel;
    s.findings = findings;
    r.sections << s;
    const QByteArray bytes = QJsonDocument(r.toJson()).toJson(QJsonDocument::Compact);
    Report back;
    QString error;
    EXPECT_TRUE(Report::fromJson(QJsonDocument::fromJson(bytes).object(), &back, &error)) << error.toStdString();
    // value(0) gives an empty section if reading failed, so the caller's size check fails instead
    // of the access going out of range.
    return back.sections.value(0).findings;
}

} // namespace

TEST_F(ReportWording, FindingsMadeInEnglishReadInJapaneseAndBack)
{
    const QList<Finding> made = sampleFindings();
    const QStringList english = AssessmentText::toPlainLines(made);
    const QList<Finding> stored = throughFile(made);
    ASSERT_EQ(stored.size(), made.size());
    EXPECT_EQ(AssessmentText::toPlainLines(stored), english);

    language.setLanguage(QStringLiteral("ja"));
    // Made afresh in Japanese, this is what the findings stored in English must now read like.
    const QStringList japanese = AssessmentText::toPlainLines(sampleFindings());
    EXPECT_EQ(AssessmentText::toPlainLines(stored), japanese);
    for (int i = 0; i < stored.size(); ++i) {
        // A heading is a plain name and reads the same in both languages.
        if (stored[i].kind == FindingKind::Heading)
            continue;
        EXPECT_NE(stored[i].shown(), made[i].text) << made[i].text.toStdString();
        // Nothing of the English source is left, not in nested texts either.
        EXPECT_FALSE(stored[i].shown().contains(QLatin1String(" the "))) << stored[i].shown().toStdString();
    }
    // A name is shown as it is, its "%1" not filled in.
    EXPECT_EQ(stored[0].shown(), QStringLiteral("Mic %1 FOH"));
    // Cuts the plain line after its first space to drop the leading mark, then looks for the
    // escaped rest in the HTML.
    EXPECT_TRUE(AssessmentText::toHtml(stored).contains(japanese.value(1).mid(japanese.value(1).indexOf(' ') + 1)
                                                           .toHtmlEscaped()));

    language.setLanguage(QStringLiteral("en"));
    // Switching back gives the first texts again, so showing a finding in one language does not
    // fix it there.
    EXPECT_EQ(AssessmentText::toPlainLines(stored), english);
    EXPECT_TRUE(english.join('\n').contains(QLatin1String("1 value in parentheses in the table is not reliable")));
    EXPECT_TRUE(english.join('\n').contains(QLatin1String("In 3 low bands,")));
}

// Findings 1 to 4 get one kind of damage each, while the heading at 0 and those after 4 stay
// whole. Damage to a wording must not make the report unreadable; it only makes the finding fall
// back to its stored text.
TEST_F(ReportWording, OldFilesAndDamagedWordingsKeepTheirStoredText)
{
    QList<Finding> made = sampleFindings();
    Report r;
    ReportSection s;
    s.findings = made;
    r.sections << s;
    QJsonObject json = r.toJson();
    QJsonArray sections = json.value("sections").toArray();
    QJsonObject section = sections[0].toObject();
    QJsonArray findings = section.value("findings").toArray();
    ASSERT_GE(findings.size(), 5);
    // Nested deeper than any text, an argument of a wrong type, no context,
    // and no wording at all (a file of an older version).
    QJsonObject deep{{"context", "AssessmentText"}, {"source", "x %1"}};
    // Twelve rounds, each wrapping the last result as an argument, give 13 levels with the
    // innermost one.
    for (int i = 0; i < 12; ++i)
        deep = QJsonObject{{"context", "AssessmentText"}, {"source", "x %1"}, {"args", QJsonArray{deep}}};
    const QList<QJsonValue> damaged{deep, QJsonObject{{"context", "AssessmentText"}, {"source", "%1"}, {"args", QJsonArray{3}}},
                                    QJsonObject{{"source", "Stopped."}}, QJsonValue()};
    for (int i = 0; i < damaged.size(); ++i) {
        QJsonObject f = findings[i + 1].toObject();
        // The null entry stands for a file without wordings, so the key is removed rather than set
        // to null.
        if (damaged[i].isUndefined() || damaged[i].isNull())
            f.remove("words");
        else
            f["words"] = damaged[i];
        findings[i + 1] = f;
    }
    // QJson values are copies, so each changed level has to be put back into the one around it,
    // from the inside out.
    section["findings"] = findings;
    sections[0] = section;
    json["sections"] = sections;

    Report back;
    QString error;
    ASSERT_TRUE(Report::fromJson(json, &back, &error)) << error.toStdString();
    // Switched only after reading: a finding that still shows English must be using its stored
    // text.
    language.setLanguage(QStringLiteral("ja"));
    const QList<Finding>& read = back.sections[0].findings;
    for (int i = 1; i <= damaged.size(); ++i)
        EXPECT_EQ(read[i].shown(), made[i].text) << i;
    // The ones left whole are worded again.
    EXPECT_NE(read[damaged.size() + 1].shown(), made[damaged.size() + 1].text);
}
