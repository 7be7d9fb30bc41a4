// The microphone dialog on a real library: the form, saving, the question on
// leaving (also on Escape), and the files read back with Python's json.
#include "app/mics/mic_dialog.h"
#include "app/mics/mic_library.h"
#include "app/setup/audio_settings.h"
#include "mics_ui_fixtures.h"
#include "modal.h"
#include "support/file_faults.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace zv::app;
using zv::test::answerBox;
using zv::test::MicsUiTest;

namespace {

// Each test builds its own MicLibrary, reloads it, and opens a MicDialog on it, then drives the
// dialog's widgets and methods directly. A message box blocks the call that opens it, so its
// answer has to be queued with answerBox or answerBoxes before that call. Results are checked in
// three places that can disagree: the form, the library's profiles and the file on disk.
class MicDialogTest : public MicsUiTest {};

// Returns the id under which the library stored the profile. A failed save is reported with the
// library's own reason but does not stop the test, so the caller then gets an empty id.
QString savedId(MicLibrary& lib, MicProfile p)
{
    QString error;
    const QString id = lib.save(std::move(p), &error);
    EXPECT_FALSE(id.isEmpty()) << error.toStdString();
    return id;
}

// Sends real key events because QLineEdit emits textEdited for typing but not for setText, and the
// dialog has to tell the two apart. Selecting everything first makes the first key replace the old
// text. Empty text needs the Backspace, since keyClicks with an empty string would press nothing
// and leave the field as it was.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

} // namespace

TEST_F(MicDialogTest, EmptyLibraryShowsTheTextAndNoForm)
{
    MicLibrary lib;
    lib.reload();
    MicDialog d(&lib);
    d.show();
    // isVisible is true only when the parents are visible too, so these checks mean something only
    // after d.show().
    EXPECT_FALSE(d.scroll->isVisible());
    EXPECT_TRUE(d.emptyText->isVisible());
    EXPECT_FALSE(d.exportButton->isEnabled());
    EXPECT_FALSE(d.deleteButton->isEnabled());
    EXPECT_FALSE(d.editing);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Measurement mic settings"));
}

TEST_F(MicDialogTest, NumbersAreFormattedAndReadAsTheFormSays)
{
    struct F { double v; int decimals; const char* text; };
    // The number of decimals is an upper limit: 12.5 with 2 stays "12.5" and -56.0 with 1 becomes
    // "-56". Only zeros after the decimal point may go, so 100 and 5000 keep theirs. NaN and
    // infinity give an empty field.
    for (const F& f : {F{12.5, 2, "12.5"}, F{-56.0, 1, "-56"}, F{0.0, 1, "0"}, F{5000, 0, "5000"}, F{12.589, 3, "12.589"},
                       F{100.0, 1, "100"}, F{NAN, 1, ""}, F{INFINITY, 0, ""}})
        EXPECT_EQ(MicDialog::formatValue(f.v, f.decimals), QString::fromUtf8(f.text)) << f.v;

    struct P { const char* text; double v; };
    QLineEdit edit;
    // A comma counts as the decimal point, and a plus sign and outer spaces are accepted. Text
    // that is not wholly a number gives NaN: "1.5.2" is not cut down to 1.5. NaN never equals
    // itself, hence the separate isnan branch below.
    for (const P& p : {P{"1,5", 1.5}, P{"+4", 4}, P{"  -38.1 ", -38.1}, P{"abc", NAN}, P{"", NAN}, P{"1.5.2", NAN}}) {
        edit.setText(QString::fromUtf8(p.text));
        const double got = MicDialog::parseValue(&edit);
        if (std::isnan(p.v))
            EXPECT_TRUE(std::isnan(got)) << p.text;
        else
            EXPECT_DOUBLE_EQ(got, p.v) << p.text;
    }
}

TEST_F(MicDialogTest, TheNameFollowsMakerAndModelUntilTypedByHand)
{
    MicLibrary lib;
    lib.reload();
    MicDialog d(&lib);
    d.show();
    d.newMic();
    // The new microphone has a row in the list although the library is still empty; it gets there
    // only with save().
    EXPECT_EQ(d.list->count(), 1);
    EXPECT_EQ(d.list->item(0)->text(), QStringLiteral("(new)"));
    typeInto(d.makerEdit, QStringLiteral("Acme"));
    typeInto(d.modelEdit, QStringLiteral("M1"));
    EXPECT_EQ(d.nameEdit->text(), QStringLiteral("Acme M1"));
    // A name typed by hand stops the automatic name, so the change to M2 leaves "Stage left"
    // alone. Emptying the field by hand starts it again, and the next change of the model fills in
    // "Acme M3".
    typeInto(d.nameEdit, QStringLiteral("Stage left"));
    typeInto(d.modelEdit, QStringLiteral("M2"));
    EXPECT_EQ(d.nameEdit->text(), QStringLiteral("Stage left"));
    typeInto(d.nameEdit, QString());
    typeInto(d.modelEdit, QStringLiteral("M3"));
    EXPECT_EQ(d.nameEdit->text(), QStringLiteral("Acme M3"));

    // Left empty, the name is saved as maker and model; all three empty is refused.
    d.nameEdit->clear();
    ASSERT_TRUE(d.save());
    EXPECT_EQ(lib.find(d.currentId)->name, QStringLiteral("Acme M3"));
    // The second new microphone has no maker, model or name. Its save must fail with the message
    // and add nothing, so the library still holds just the one saved above.
    d.newMic();
    auto seen = answerBox(QMessageBox::Ok);
    EXPECT_FALSE(d.save());
    EXPECT_EQ(seen->text, QStringLiteral("Enter the maker and model, or a name."));
    EXPECT_EQ(lib.profiles().size(), 1);
}

TEST_F(MicDialogTest, SensitivityIsShownInDbvAndSavedFromTheForm)
{
    MicLibrary lib;
    lib.reload();
    MicProfile p = zv::test::micNamed(QStringLiteral("Sens"));
    // 12.5 mV/Pa is 0.0125 V/Pa, and 20 * log10(0.0125) = -38.06, shown with one decimal as -38.1.
    p.sensitivityMvPerPa = 12.5;
    savedId(lib, p);
    MicDialog d(&lib);
    d.show();
    EXPECT_EQ(d.sensitivityEdit->text(), QStringLiteral("-38.1"));
    // The form reads its own rounded text, not the stored number: -38.1 dB gives about 12.445
    // mV/Pa rather than 12.5.
    EXPECT_NEAR(d.profileFromForm().sensitivityMvPerPa, 1000 * std::pow(10.0, -38.1 / 20), 1e-9);

    struct Case { const char* typed; int unit; double mv; };
    // Unit 0 is dBV and unit 1 is mV/Pa. In dBV a missing minus sign makes no difference: "56" and
    // "-56" both give 1000 * 10^(-56/20) = 1.5849 mV/Pa. Text that is no number gives NaN, not
    // zero.
    for (const Case& c : {Case{"56", 0, 1.5849}, Case{"-56", 0, 1.5849}, Case{"12,5", 1, 12.5}, Case{"x", 0, NAN}}) {
        d.unitCombo->setCurrentIndex(c.unit);
        d.sensitivityEdit->setText(QString::fromUtf8(c.typed));
        const double got = d.profileFromForm().sensitivityMvPerPa;
        if (std::isnan(c.mv))
            EXPECT_TRUE(std::isnan(got)) << c.typed;
        else
            EXPECT_NEAR(got, c.mv, 1e-4) << c.typed;
    }

    // The unit switch converts what the field holds and counts as an edit.
    d.unitCombo->setCurrentIndex(0);
    d.sensitivityEdit->setText(QStringLiteral("-38"));
    // Cleared so that the check after the switch shows that changing the unit alone sets it again.
    d.dirty = false;
    // -38 dBV is 1000 * 10^(-1.9) = 12.589 mV/Pa, shown with three decimals. Going back, 12.5 is
    // rounded to -38.1 again.
    d.unitCombo->setCurrentIndex(1);
    EXPECT_EQ(d.sensitivityEdit->text(), QStringLiteral("12.589"));
    EXPECT_TRUE(d.dirty);
    d.sensitivityEdit->setText(QStringLiteral("12.5"));
    d.unitCombo->setCurrentIndex(0);
    EXPECT_EQ(d.sensitivityEdit->text(), QStringLiteral("-38.1"));
}

TEST_F(MicDialogTest, SavedFileKeepsTheFormOtherKeysAndAMissingDate)
{
    MicLibrary lib;
    lib.reload();
    // A file of a later version: an unknown key, a type this version lacks, no date.
    QFile f(lib.folder() + QStringLiteral("/later.zvmic"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"format":"orvane-mic","version":1,"name":"Later","maker":"Acme","model":"L","future":{"k":[1,2]},
               "calibration":{"method":"maker","source":"cal.txt"},
               "specification":{"type":"ribbon","pattern":"omni"},
               "response":{"frequencyHz":[100,1000],"db":[-1,0]}})");
    f.close();
    // The file was written past the library, so the folder has to be read again. The id is the
    // file's name without its ending: later.zvmic becomes "later".
    lib.reload();
    MicDialog d(&lib);
    d.show();
    ASSERT_EQ(d.currentId, QStringLiteral("later"));
    // The unknown type "ribbon" falls back to the first entry of the list, and saving then writes
    // an empty type. A top-level key the library does not know, such as "future", is kept instead.
    EXPECT_EQ(d.typeCombo->currentIndex(), 0);
    // A QDateEdit always holds some date, so a missing one is represented by the special date
    // noDate(), which the field shows as words.
    EXPECT_EQ(d.dateEdit->date(), MicDialog::noDate());
    EXPECT_EQ(d.dateEdit->text(), QStringLiteral("No date"));

    typeInto(d.serialEdit, QStringLiteral("SN 7"));
    typeInto(d.lowEdit, QStringLiteral("50"));
    // The tolerance is stored without its sign: "-2,5" is read as -2.5 and saved as 2.5.
    typeInto(d.toleranceEdit, QStringLiteral("-2,5"));
    typeInto(d.presenceDbEdit, QStringLiteral("+4"));
    typeInto(d.presenceHzEdit, QStringLiteral("5000"));
    // The outer spaces are dropped on saving, so the file holds "sheet".
    typeInto(d.sourceEdit, QStringLiteral("  sheet  "));
    EXPECT_TRUE(d.saveButton->isEnabled());
    ASSERT_TRUE(d.save());
    EXPECT_FALSE(d.saveButton->isEnabled());

    // Python's parser reads the file independently of the code that wrote it, so a mistake shared
    // by the app's writer and reader cannot hide here.
    const QJsonObject o = zv::test::pythonJson(lib.filePath(QStringLiteral("later")));
    ASSERT_FALSE(o.isEmpty());
    EXPECT_EQ(o.value("serial").toString(), QStringLiteral("SN 7"));
    EXPECT_EQ(o.value("future").toObject().value("k").toArray().size(), 2);
    const QJsonObject cal = o.value("calibration").toObject();
    EXPECT_FALSE(cal.contains("date")) << "an undated response must stay undated";
    EXPECT_EQ(cal.value("method").toString(), QStringLiteral("maker"));
    EXPECT_EQ(cal.value("source").toString(), QStringLiteral("sheet"));
    const QJsonObject sheet = o.value("specification").toObject();
    EXPECT_EQ(sheet.value("type").toString(), QString());
    EXPECT_EQ(sheet.value("pattern").toString(), QStringLiteral("omni"));
    EXPECT_DOUBLE_EQ(sheet.value("lowHz").toDouble(), 50);
    // A field left empty is missing from the file altogether, not written as zero, so "not stated"
    // stays distinct from a real 0 Hz.
    EXPECT_FALSE(sheet.contains("highHz"));
    EXPECT_DOUBLE_EQ(sheet.value("toleranceDb").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(sheet.value("presenceDb").toDouble(), 4);
    EXPECT_DOUBLE_EQ(sheet.value("presenceHz").toDouble(), 5000);
    EXPECT_EQ(o.value("response").toObject().value("db").toArray().size(), 2);

    // A chosen date is saved; an empty response is saved with the method "none".
    d.dateEdit->setDate(QDate(2026, 3, 4));
    // The combo box is not touched here. The method "none" below follows from the response being
    // empty, although the file said "maker" until now.
    d.response.clear();
    ASSERT_TRUE(d.save());
    const QJsonObject again = zv::test::pythonJson(lib.filePath(QStringLiteral("later")));
    EXPECT_EQ(again.value("calibration").toObject().value("date").toString(), QStringLiteral("2026-03-04"));
    EXPECT_EQ(again.value("calibration").toObject().value("method").toString(), QStringLiteral("none"));
}

TEST_F(MicDialogTest, EscapeAndCloseAskAboutUnsavedEdits)
{
    MicLibrary lib;
    lib.reload();
    // The markup in the name is deliberate. QMessageBox guesses the text format by default and
    // could render the tags, so the question must be set to plain text to show the name literally.
    savedId(lib, zv::test::micNamed(QStringLiteral("<b>Bold</b> & co")));
    MicDialog d(&lib);
    d.show();
    typeInto(d.serialEdit, QStringLiteral("1"));
    ASSERT_TRUE(d.dirty);

    // Escape: Cancel keeps the window and the edit; the name shows as typed.
    auto seen = answerBox(QMessageBox::Cancel);
    QTest::keyClick(&d, Qt::Key_Escape);
    ASSERT_TRUE(seen->shown);
    EXPECT_EQ(seen->text, QStringLiteral("Save the changes to \"<b>Bold</b> & co\"?"));
    EXPECT_EQ(seen->format, Qt::PlainText);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.dirty);

    // Close with Save while the file cannot be written: warned, still open.
    const QString path = lib.filePath(d.currentId);
    // A folder in place of the file makes writing fail, because a folder cannot be opened or
    // replaced as a file.
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
    // The answers are used in order: Save for the question, then Ok for the warning that follows
    // the failed write. The failure must also stop the closing, or the edit would be lost.
    auto boxes = zv::test::answerBoxes({QMessageBox::Save, QMessageBox::Ok});
    d.close();
    ASSERT_EQ(boxes->size(), 2u);
    EXPECT_TRUE((*boxes)[1].text.startsWith(QStringLiteral("The microphone could not be saved: "))) << (*boxes)[1].text.toStdString();
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.dirty);
    // The edit is still unsaved at this point, so the next Escape has to ask again.
    QDir(path).removeRecursively();

    // Escape with Discard closes without writing.
    auto discard = answerBox(QMessageBox::Discard);
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(discard->shown);
    EXPECT_FALSE(d.isVisible());
    // The typed serial "1" never reached the library, whose profile still has an empty one.
    EXPECT_EQ(lib.find(lib.profiles().front().id)->serial, QString());
}

TEST_F(MicDialogTest, ChangingMicrophoneWithEditsAsksFirst)
{
    MicLibrary lib;
    lib.reload();
    const QString a = savedId(lib, zv::test::micNamed(QStringLiteral("A")));
    const QString b = savedId(lib, zv::test::micNamed(QStringLiteral("B")));
    MicDialog d(&lib);
    d.show();
    ASSERT_EQ(d.currentId, a);
    typeInto(d.serialEdit, QStringLiteral("9"));
    auto cancel = answerBox(QMessageBox::Cancel);
    // The list moves to row 1 before the question can be answered, so Cancel has to bring the
    // selection back to row 0. Otherwise the list would point at B while the form still shows A.
    d.list->setCurrentRow(1);
    EXPECT_TRUE(cancel->shown);
    EXPECT_EQ(d.currentId, a);
    EXPECT_EQ(d.list->currentRow(), 0);
    EXPECT_EQ(d.serialEdit->text(), QStringLiteral("9"));

    // A new microphone discarded: the other one is shown and "(new)" is gone.
    d.dirty = false;
    d.newMic();
    // Two saved microphones and the "(new)" row. That row stands last, so B is at row 1 both
    // before and after it is removed.
    EXPECT_EQ(d.list->count(), 3);
    auto discard = answerBox(QMessageBox::Discard);
    d.list->setCurrentRow(1);
    EXPECT_TRUE(discard->shown);
    EXPECT_EQ(d.currentId, b);
    EXPECT_EQ(d.list->count(), 2);
    EXPECT_EQ(d.list->currentRow(), 1);

    // The reminder is stored at once and is no edit of the form.
    d.remindCombo->setCurrentIndex(d.remindCombo->findData(24));
    // Read from the settings without any save(), which is why the form must not count as edited.
    EXPECT_EQ(AudioSettings::calibrationRemindMonths(), 24);
    EXPECT_FALSE(d.dirty);
}

TEST_F(MicDialogTest, DeleteTakesTheMicrophoneOffItsInputsOnlyWhenTheFileIsGone)
{
    MicLibrary lib;
    lib.reload();
    const QString id = savedId(lib, zv::test::micNamed(QStringLiteral("Used")));
    savedId(lib, zv::test::micNamed(QStringLiteral("Zed")));
    // Two inputs with different offsets, 120 and 123, so that the count in the question and the
    // values kept for each input can be checked separately.
    for (int channel : {0, 3}) {
        InputCalibration cal;
        cal.mic = id;
        cal.splOffset = 120 + channel;
        cal.splMethod = SplCalibrator;
        cal.splDate = QDateTime::currentDateTime();
        AudioSettings::saveInputCalibration(QStringLiteral("dev"), channel, cal);
    }
    MicDialog d(&lib);
    d.show();
    ASSERT_EQ(d.currentId, id);

    // The file cannot go: both inputs keep microphone and calibration, the error shows.
    ASSERT_TRUE(zv::test::setFolderLocked(lib.folder(), true));
    auto boxes = zv::test::answerBoxes({QMessageBox::Yes, QMessageBox::Ok});
    d.deleteMic();
    // Unlocked before the first assertion, since a failing ASSERT leaves the test at once and the
    // folder would stay locked.
    zv::test::setFolderLocked(lib.folder(), false);
    ASSERT_EQ(boxes->size(), 2u);
    const auto& error = (*boxes)[1];
    EXPECT_EQ((*boxes)[0].text, QStringLiteral("Delete the microphone \"Used\"?\n\nIt is used on 2 input(s). It is taken off those "
                                        "inputs, and their sound pressure calibration made with it is removed too."));
    EXPECT_TRUE(error.text.startsWith(QStringLiteral("The microphone could not be deleted: ")));
    EXPECT_EQ(error.format, Qt::PlainText);
    // Had the inputs been cleared before the file was deleted, they would now have lost their
    // calibration to a microphone that still exists.
    for (int channel : {0, 3}) {
        const InputCalibration cal = AudioSettings::loadInputCalibration(QStringLiteral("dev"), channel);
        EXPECT_EQ(cal.mic, id);
        EXPECT_DOUBLE_EQ(cal.splOffset, 120 + channel);
    }
    EXPECT_NE(lib.find(id), nullptr);
    EXPECT_EQ(d.currentId, id);

    // Now it goes, and the inputs lose both.
    auto again = answerBox(QMessageBox::Yes);
    d.deleteMic();
    EXPECT_TRUE(again->shown);
    EXPECT_EQ(lib.find(id), nullptr);
    EXPECT_FALSE(QFile::exists(lib.filePath(id)));
    for (int channel : {0, 3}) {
        const InputCalibration cal = AudioSettings::loadInputCalibration(QStringLiteral("dev"), channel);
        EXPECT_TRUE(cal.mic.isEmpty());
        // NaN stands for an input without sound pressure calibration.
        EXPECT_TRUE(std::isnan(cal.splOffset));
    }
    EXPECT_EQ(d.list->count(), 1);
    EXPECT_EQ(d.nameEdit->text(), QStringLiteral("Zed"));

    // The last one: the empty-library text. A new one never saved: only its row goes.
    d.newMic();
    auto newOne = answerBox(QMessageBox::Yes);
    d.deleteMic();
    // The new microphone has no name yet and no input can use it, so the quotes are empty and the
    // part about inputs is left out.
    EXPECT_EQ(newOne->text, QStringLiteral("Delete the microphone \"\"?"));
    EXPECT_EQ(d.list->count(), 1);
    auto last = answerBox(QMessageBox::Yes);
    d.deleteMic();
    EXPECT_TRUE(last->shown);
    EXPECT_TRUE(lib.profiles().isEmpty());
    EXPECT_TRUE(d.emptyText->isVisible());
    EXPECT_FALSE(d.scroll->isVisible());
}
