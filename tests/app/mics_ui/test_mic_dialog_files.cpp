// The microphone dialog's files: a maker's calibration file through the
// column dialog, import, export and the response from the data sheet, with
// the real (non-native) file dialogs.
#include "app/mics/mic_dialog.h"
#include "app/mics/mic_library.h"
#include "mics_ui_fixtures.h"
#include "modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>

using namespace zv::app;
using zv::test::MicsUiTest;

namespace {

// Both file dialogs and the dialogs after them run inside the call under test, so their answers
// are set up first and picked up from the event loop while that call is blocked. The files live in
// a temporary folder that is removed with the fixture.
class MicDialogFilesTest : public MicsUiTest {
protected:
    QTemporaryDir dir;

    // Writes a file into the temporary folder and returns its path, with a chosen modification
    // time if one is given. The flush comes before the time is set, because data still buffered
    // would be written at close and move the time to now. The time has to be set while the file is
    // open.
    QString write(const QString& name, const QByteArray& bytes, const QDateTime& modified = {})
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.flush();
        if (modified.isValid())
            f.setFileTime(modified, QFileDevice::FileModificationTime);
        f.close();
        return path;
    }
};

// What the column dialog showed, and how the test answered it.
struct Columns {
    bool shown = false;
    // -2 means that the dialog was never read. -1 cannot serve for that, as it is the dialog's own
    // value for "no such column".
    int frequency = -2, db = -2, phase = -2;
    QString summary;
    bool useEnabled = false;
};

// Answers the next file dialog with `path`, then the column dialog: optionally
// ticks the sign box and picks columns, then accepts (or cancels).
std::shared_ptr<Columns> pickCalibrationFile(const QString& path, bool reverse, bool accept, int dbColumn = -2)
{
    // Shared, because the lambdas below run after this function has returned. They fill the same
    // object the test holds.
    auto seen = std::make_shared<Columns>();
    zv::test::answerFileDialog(path);
    // Runs only once an event loop turns, which is inside openCalibrationFile, so the wait for the
    // column dialog does not begin before the file dialog's answer is in place.
    QTimer::singleShot(0, [=] {
        zv::test::whenModal([=](QWidget* w) {
            // Some other window, such as a warning, is closed so that the test does not hang.
            // `shown` stays false and the test's own check then fails.
            if (w->objectName() != QLatin1String("calibrationColumns")) {
                w->close();
                return;
            }
            auto* f = w->findChild<QComboBox*>(QStringLiteral("frequencyColumn"));
            auto* d = w->findChild<QComboBox*>(QStringLiteral("dbColumn"));
            auto* p = w->findChild<QComboBox*>(QStringLiteral("phaseColumn"));
            seen->shown = true;
            // Read before anything is changed, so these are the columns the dialog guessed. The
            // summary and the state of the button are read after the changes and reflect them.
            seen->frequency = f->currentData().toInt();
            seen->db = d->currentData().toInt();
            seen->phase = p->currentData().toInt();
            if (dbColumn != -2)
                d->setCurrentIndex(d->findData(dbColumn));
            if (reverse)
                w->findChild<QCheckBox*>(QStringLiteral("reverseSign"))->setChecked(true);
            seen->summary = w->findChild<QLabel*>(QStringLiteral("summary"))->text();
            auto* use = w->findChild<QPushButton*>(QStringLiteral("useFile"));
            seen->useEnabled = use->isEnabled();
            // A click on a disabled button does nothing and would leave the dialog open for ever,
            // so in that case it is cancelled even if the test wanted to accept.
            if (accept && use->isEnabled())
                use->click();
            else
                static_cast<QDialog*>(w)->reject();
        });
    });
    return seen;
}

// The caller owns the dialog. It works on the library it is given, so the library must outlive it;
// the tests declare it first, which makes it go last.
MicDialog* openWith(MicLibrary& lib, MicProfile p)
{
    QString error;
    lib.save(std::move(p), &error);
    auto* d = new MicDialog(&lib);
    d->show();
    return d;
}

} // namespace

TEST_F(MicDialogFilesTest, CalibrationFileFillsResponseSourceDateAndAnEmptySensitivity)
{
    const QDateTime modified(QDate(2025, 11, 2), QTime(10, 0));
    const QString path = write(QStringLiteral("maker-tab.txt"),
                               "\"Sens Factor =-1.23dB, SERNO: 8012345\"\nSensitivity: 12.5 mV/Pa\n"
                               "20.00\t-2.31\n31.5\t-1.10\n1000\t0\n20000\t1.5\n",
                               modified);
    MicLibrary lib;
    lib.reload();
    std::unique_ptr<MicDialog> d(openWith(lib, zv::test::micNamed(QStringLiteral("Cal"))));
    auto seen = pickCalibrationFile(path, false, true);
    d->openCalibrationFile();
    ASSERT_TRUE(seen->shown);
    // Columns count from 0. The file has two, frequency and level, so the phase is -1. The two
    // text lines at the top are not counted as points, which leaves four.
    EXPECT_EQ(seen->frequency, 0);
    EXPECT_EQ(seen->db, 1);
    EXPECT_EQ(seen->phase, -1);
    EXPECT_EQ(seen->summary,
              QStringLiteral("maker-tab.txt: 4 points from 20 Hz to 20000 Hz. Sensitivity in the file: 12.5 mV/Pa. Check that "
                             "the curve looks like the microphone's response (usually flat in the middle, falling at the ends)."));
    ASSERT_EQ(d->response.size(), 4u);
    EXPECT_DOUBLE_EQ(d->response[0].gainDb, -2.31);
    // The unit follows the file, which gives mV/Pa, so 12.5 is entered as it stands instead of
    // being converted to dBV. The "Sens Factor" in the first line is not taken for the
    // sensitivity.
    EXPECT_EQ(d->unitCombo->currentIndex(), 1);
    EXPECT_EQ(d->sensitivityEdit->text(), QStringLiteral("12.5"));
    EXPECT_EQ(d->sourceEdit->text(), QStringLiteral("maker-tab.txt"));
    // With no date in the file's text, the date comes from its modification time, set by write()
    // above.
    EXPECT_EQ(d->dateEdit->date(), modified.date());
    EXPECT_EQ(d->methodCombo->currentData().toString(), QStringLiteral("maker"));
    EXPECT_TRUE(d->dirty);
    EXPECT_EQ(QSettings().value(QStringLiteral("mics/lastFolder")).toString(), QFileInfo(path).absolutePath());

    // A number already in the field stays; reversing the sign turns dB and phase, not a missing phase.
    const QString phased = write(QStringLiteral("frd-phase.frd"),
                                 "* Sens: -38 dBV/Pa\r\n10 -3.5 12.25\r\n100 2.0 10\r\n1000 0 0\r\n10000 1.25 -45\r\n");
    // The unit goes first because switching it converts what the field holds; done afterwards, it
    // would change the -38.
    d->unitCombo->setCurrentIndex(0);
    d->sensitivityEdit->setText(QStringLiteral("-38"));
    auto reversed = pickCalibrationFile(phased, true, true);
    d->openCalibrationFile();
    ASSERT_TRUE(reversed->shown);
    EXPECT_EQ(reversed->phase, 2);
    EXPECT_EQ(d->sensitivityEdit->text(), QStringLiteral("-38"));
    ASSERT_EQ(d->response.size(), 4u);
    // The row "100 2.0 10" becomes -2 dB and -10 degrees. A file without phase keeps NaN there,
    // since a missing value has no sign to turn.
    EXPECT_DOUBLE_EQ(d->response[1].gainDb, -2.0);
    EXPECT_DOUBLE_EQ(d->response[1].phaseDeg, -10.0);
    auto reversedNoPhase = pickCalibrationFile(path, true, true);
    d->openCalibrationFile();
    EXPECT_DOUBLE_EQ(d->response[0].gainDb, 2.31);
    EXPECT_TRUE(std::isnan(d->response[0].phaseDeg));

    // Cancel changes nothing; a column choice without two points cannot be used.
    const auto before = d->response;
    auto cancelled = pickCalibrationFile(phased, false, false);
    d->openCalibrationFile();
    EXPECT_TRUE(cancelled->shown);
    EXPECT_EQ(d->response.size(), before.size());
    // The first column only numbers the rows. The guess must pass over it and take 20 to 320 as
    // the frequency and the last column as the level.
    const QString index = write(QStringLiteral("index-column.txt"), "0 20 1\n1 40 2\n2 80 3\n3 160 4\n4 320 5\n");
    auto guessed = pickCalibrationFile(index, false, false);
    d->openCalibrationFile();
    EXPECT_EQ(guessed->frequency, 1);
    EXPECT_EQ(guessed->db, 2);
    EXPECT_TRUE(guessed->useEnabled);
    // The row at 0 Hz is dropped and only 5 Hz remains, one short of the two points needed. The
    // helper was told to accept, but finds the button disabled and cancels, so the response stays.
    const QString onePoint = write(QStringLiteral("one-point.txt"), "0 1\n5 2\n");
    auto single = pickCalibrationFile(onePoint, false, true);
    d->openCalibrationFile();
    EXPECT_TRUE(single->shown);
    EXPECT_FALSE(single->useEnabled) << "0 Hz is no point: one remains";
    EXPECT_EQ(d->response.size(), before.size());
}

TEST_F(MicDialogFilesTest, AnUnreadableCalibrationFileWarnsAndChangesNothing)
{
    // The length is given because the data contains zero bytes; without it, QByteArray would stop
    // at the first one.
    const QString path = write(QStringLiteral("picture.txt"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    MicLibrary lib;
    lib.reload();
    std::unique_ptr<MicDialog> d(openWith(lib, zv::test::micNamed(QStringLiteral("Cal"))));
    zv::test::answerFileDialog(path);
    std::shared_ptr<zv::test::BoxSeen> box;
    // Started from the event loop so that the wait for the warning begins after the file dialog's
    // answer is set up. `box` stays null if the timer never runs, hence the check of the pointer
    // before `shown`.
    QTimer::singleShot(0, [&] { box = zv::test::answerBox(QMessageBox::Ok); });
    d->openCalibrationFile();
    ASSERT_TRUE(box && box->shown);
    EXPECT_EQ(box->icon, QMessageBox::Warning);
    EXPECT_FALSE(box->text.isEmpty());
    EXPECT_TRUE(d->response.empty());
    EXPECT_FALSE(d->dirty);
}

TEST_F(MicDialogFilesTest, ExportSuggestsASafeNameAndImportAddsANewMicrophoneEachTime)
{
    QSettings().setValue(QStringLiteral("mics/lastFolder"), dir.path());
    MicLibrary lib;
    lib.reload();
    MicProfile p = zv::test::micNamed(QStringLiteral("a/b:c"));
    p.maker = QStringLiteral("Acme");
    p.method = MicCalibrationMethod::Maker;
    // Each point is frequency, level and phase, with NaN for no phase.
    p.response = {{100, -1, NAN}, {1000, 0, NAN}};
    std::unique_ptr<MicDialog> d(openWith(lib, p));
    // Unsaved form contents are not exported: the library's state is.
    d->serialEdit->setText(QStringLiteral("typed"));
    QString suggested;
    const QString out = dir.filePath(QStringLiteral("out.zvmic"));
    zv::test::answerFileDialog(out, &suggested);
    d->exportMic();
    // "/" and ":" cannot be used in file names everywhere, so each becomes "_". Only the
    // suggestion changes: the name inside the file is still "a/b:c".
    EXPECT_EQ(QFileInfo(suggested).fileName(), QStringLiteral("a_b_c.zvmic"));
    EXPECT_EQ(QFileInfo(suggested).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    const QJsonObject o = zv::test::pythonJson(out);
    EXPECT_EQ(o.value("name").toString(), QStringLiteral("a/b:c"));
    EXPECT_EQ(o.value("serial").toString(), QString());
    EXPECT_EQ(o.value("calibration").toObject().value("method").toString(), QStringLiteral("maker"));

    // The same file twice must give two separate microphones, not overwrite the first import. With
    // the original that makes three, and the count after removeDuplicates shows that their ids
    // differ.
    for (int i = 0; i < 2; ++i) {
        zv::test::answerFileDialog(out);
        d->importMic();
    }
    ASSERT_EQ(lib.profiles().size(), 3);
    QStringList ids;
    for (const auto& m : lib.profiles())
        ids << m.id;
    ids.removeDuplicates();
    EXPECT_EQ(ids.size(), 3);
    EXPECT_FALSE(d->dirty);
    EXPECT_EQ(d->list->currentItem()->data(Qt::UserRole).toString(), d->currentId);
    EXPECT_EQ(lib.find(d->currentId)->response.size(), 2u);

    // A file that is no microphone: the reader's reason, the library unchanged.
    const QString junk = write(QStringLiteral("junk.zvmic"), "[1,2]");
    zv::test::answerFileDialog(junk);
    std::shared_ptr<zv::test::BoxSeen> box;
    QTimer::singleShot(0, [&] { box = zv::test::answerBox(QMessageBox::Ok); });
    d->importMic();
    ASSERT_TRUE(box && box->shown);
    EXPECT_TRUE(box->text.startsWith(QStringLiteral("The file could not be read: ")));
    EXPECT_EQ(lib.profiles().size(), 3);
}

TEST_F(MicDialogFilesTest, ResponseFromTheSpecificationsNeedsOneEndOfTheRange)
{
    MicLibrary lib;
    lib.reload();
    std::unique_ptr<MicDialog> d(openWith(lib, zv::test::micNamed(QStringLiteral("Sheet"))));
    auto box = zv::test::answerBox(QMessageBox::Ok);
    d->makeFromSpecification();
    EXPECT_EQ(box->text, QStringLiteral("Enter the frequency range from the data sheet first (for example 50 – 15000 Hz)."));
    EXPECT_TRUE(d->response.empty());
    // The cursor is put where the missing number belongs.
    EXPECT_EQ(d->focusWidget(), d->lowEdit);

    // The upper end alone is enough. No answer is queued for the next call, because with an empty
    // response there is nothing to replace and no question.
    d->highEdit->setText(QStringLiteral("15000"));
    d->makeFromSpecification();
    EXPECT_FALSE(d->response.empty());
    EXPECT_EQ(d->methodCombo->currentData().toString(), QStringLiteral("specification"));
    EXPECT_EQ(d->dateEdit->date(), QDate::currentDate());
    EXPECT_EQ(d->sourceEdit->text(), QStringLiteral("Specifications"));
    EXPECT_TRUE(d->dirty);

    // With a response already there it asks; No keeps it.
    const auto before = d->response;
    // The range is changed first, so the form now differs from the one the present response was
    // made from.
    d->lowEdit->setText(QStringLiteral("50"));
    auto no = zv::test::answerBox(QMessageBox::No);
    d->makeFromSpecification();
    EXPECT_EQ(no->text, QStringLiteral("Replace the present response with one made from the specifications?"));
    EXPECT_EQ(d->response.size(), before.size());
}
