// The buttons of the microphone dialog that bring data in or take it out.
#include "app/mics/mic_dialog.h"

#include "app/mics/mic_library.h"
#include "app/setup/audio_settings.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>

#include <cmath>

namespace zv::app {

namespace {

// Plain text, because the question can contain a microphone name, which could otherwise be taken
// for rich text. Callers go on only for Yes, so closing the box counts as a refusal.
int askYesNo(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}

} // namespace

// One setting serves reading a calibration file, importing and exporting. Until a folder has been
// stored, the documents folder is used.
QString MicDialog::lastMicFolder()
{
    const QString fallback = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QSettings().value(QStringLiteral("mics/lastFolder"), fallback).toString();
}

void MicDialog::storeMicFolder(const QString& filePath)
{
    QSettings().setValue(QStringLiteral("mics/lastFolder"), QFileInfo(filePath).absolutePath());
}

// The form stays untouched until the column dialog is accepted. After that the new points replace
// the whole response and the form is marked as changed; the library is not written here.
void MicDialog::openCalibrationFile()
{
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Read calibration file"), lastMicFolder(),
        tr("Calibration files (*.txt *.cal *.frd *.csv *.mic);;All files (*)"));
    if (path.isEmpty())
        return;
    storeMicFolder(path);
    CalibrationTable table;
    QString error;
    if (!readCalibrationFile(path, &table, &error)) {
        warn(error);
        return;
    }
    std::vector<dsp::MicCorrection::Point> points;
    // NaN stands for "no sensitivity in the file" and is tested below.
    double sensitivity = std::numeric_limits<double>::quiet_NaN();
    if (!chooseCalibrationColumns(this, path, table, &points, &sensitivity))
        return;
    response = std::move(points);
    // The flag is up while code, not the user, fills the fields, and comes down before the one
    // deliberate markDirty().
    loading = true;
    setMethodKey(MicProfile::methodKey(MicCalibrationMethod::Maker));
    const QFileInfo info(path);
    sourceEdit->setText(info.fileName());
    // The file's modification day in local time is only a starting value for the calibration date.
    setDate(info.lastModified().toLocalTime().date());
    // A sensitivity already typed in wins: with 12.5 in the field the file's value is ignored. It
    // is used only when the field holds no number.
    if (std::isfinite(sensitivity) && std::isnan(parseValue(sensitivityEdit))) {
        // The value from the file is in mV/Pa, so the unit is switched first and the number
        // written after it.
        unitCombo->setCurrentIndex(1);
        sensitivityEdit->setText(formatValue(sensitivity, 3));
    }
    loading = false;
    markDirty();
    updatePreview();
}

// Exports the profile as the library holds it, not the form, hence the question about unsaved
// edits first. A new microphone that was never saved has no id and ends here.
void MicDialog::exportMic()
{
    if (!confirmLeave() || currentId.isEmpty())
        return;
    const MicProfile* found = library->find(currentId);
    if (!found)
        return;
    // A copy, because the pointer from find() is valid only until the list changes, and the file
    // dialog below keeps events running.
    const MicProfile profile = *found;
    QString base = profile.name;
    // Characters that file names cannot hold on some platforms; "A/B: 1" is suggested as "A_B_ 1".
    // The profile's own name does not change.
    static const QString unsafe = QStringLiteral("\\/:*?\"<>|");
    for (QChar& c : base) {
        if (unsafe.contains(c))
            c = QLatin1Char('_');
    }
    const QString suggested = lastMicFolder() + QLatin1Char('/') + base + QStringLiteral(".zvmic");
    const QString path = QFileDialog::getSaveFileName(this, tr("Export microphone"), suggested,
                                                      tr("Orvane microphone (*.zvmic)"));
    if (path.isEmpty())
        return;
    storeMicFolder(path);
    QString error;
    if (!MicLibrary::exportFile(path, profile, &error))
        warn(tr("The file could not be written: %1").arg(error));
}

void MicDialog::importMic()
{
    if (!confirmLeave())
        return;
    const QString path = QFileDialog::getOpenFileName(this, tr("Import microphone"), lastMicFolder(),
                                                      tr("Orvane microphone (*.zvmic)"));
    if (path.isEmpty())
        return;
    storeMicFolder(path);
    MicProfile profile;
    QString error;
    if (!MicLibrary::importFile(path, &profile, &error)) {
        warn(tr("The file could not be read: %1").arg(error));
        return;
    }
    // With an empty id save() creates a new entry, so an import does not overwrite a microphone,
    // and importing one file twice gives two.
    profile.id.clear();
    const QString id = library->save(profile, &error);
    if (id.isEmpty()) {
        warn(tr("The microphone could not be saved: %1").arg(error));
        return;
    }
    selectMic(id);
}

// Also discards a new microphone not saved yet: its id is empty, so the file and the inputs are
// skipped and only the form is cleared.
void MicDialog::deleteMic()
{
    if (!editing)
        return;
    QString text = tr("Delete the microphone \"%1\"?").arg(nameEdit->text());
    const int users = currentId.isEmpty() ? 0 : AudioSettings::countMicUsers(currentId);
    if (users > 0) {
        text += QStringLiteral("\n\n") +
                tr("It is used on %n input(s). It is taken off those inputs, and their sound pressure calibration made "
                   "with it is removed too.",
                   nullptr, users);
    }
    if (askYesNo(this, windowTitle(), text) != QMessageBox::Yes)
        return;
    if (!currentId.isEmpty()) {
        // The file goes first: the inputs lose the microphone and their
        // calibration only once it is really gone.
        QString error;
        if (!library->remove(currentId, &error)) {
            warn(tr("The microphone could not be deleted: %1").arg(error));
            return;
        }
        AudioSettings::removeMic(currentId);
    }
    tracerLinings.erase(currentId);
    currentId.clear();
    editing = false;
    // Cleared before another microphone is selected, since the pending edits belonged to the
    // deleted one.
    dirty = false;
    saveButton->setEnabled(false);
    refreshList();
    if (list->count() == 0)
        showEmpty();
    else
        selectMic(list->item(0)->data(Qt::UserRole).toString());
}

// Works from what the form shows now, saved or not, and replaces the response with the computed
// curve.
void MicDialog::makeFromSpecification()
{
    const MicSpecification sheet = profileFromForm().specification;
    // One edge is enough: with only a low edge of 50 Hz the curve falls at the bottom and has no
    // roll-off at the top.
    if (!std::isfinite(sheet.lowHz) && !std::isfinite(sheet.highHz)) {
        inform(tr("Enter the frequency range from the data sheet first (for example 50 – 15000 Hz)."));
        lowEdit->setFocus();
        return;
    }
    if (!response.empty() &&
        askYesNo(this, windowTitle(), tr("Replace the present response with one made from the specifications?")) !=
            QMessageBox::Yes)
        return;
    response = MicProfile::responseFromSpecification(sheet);
    loading = true;
    setMethodKey(MicProfile::methodKey(MicCalibrationMethod::Specification));
    setDate(QDate::currentDate());
    // A source the user has entered is kept; only an empty field gets the default text.
    if (sourceEdit->text().isEmpty())
        sourceEdit->setText(tr("Specifications"));
    loading = false;
    markDirty();
    updatePreview();
}

} // namespace zv::app
