#pragma once

#include "app/mics/calibration_file.h"
#include "app/mics/mic_profile.h"
#include "app/mics/response_tracer_dialog.h"
#include "app/graphs/spectrum_view.h"

#include <QDialog>
#include <QString>

#include <map>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace zv::app {

class MicLibrary;

// The modal "Measurement mic settings": the library's microphones on the left,
// the form of the chosen one on the right. Saves go to the library at once.
class MicDialog : public QDialog {
    Q_OBJECT

public:
    explicit MicDialog(MicLibrary* library, QWidget* parent = nullptr);

    // Empty for a value that is not finite; trailing zeros of the fraction dropped.
    static QString formatValue(double value, int decimals);
    // Trimmed, "," as ".", "+" dropped, C locale; NaN when no number.
    static double parseValue(const QLineEdit* edit);

    bool confirmLeave();
    bool save();
    void showProfile(const MicProfile& profile);
    MicProfile profileFromForm() const;
    void refreshList();
    void updatePreview();
    void markDirty();
    void newMic();
    void selectMic(const QString& id);

    // The operations behind the buttons that bring data in or take it out.
    void openCalibrationFile();
    void importMic();
    void exportMic();
    void deleteMic();
    void makeFromSpecification();
    void openTracer();

    static QString lastMicFolder();
    static void storeMicFolder(const QString& filePath);
    // The "no date" value of the date field.
    static QDate noDate();

    // Escape passes the same question as closing.
    void reject() override;

    MicLibrary* library = nullptr;
    QString currentId;
    bool editing = false;
    bool dirty = false;
    bool loading = false;
    std::vector<dsp::MicCorrection::Point> response;
    MicProfile stored;
    // Per microphone id ("" for the new one not saved yet), while this dialog lives.
    std::map<QString, ResponseTracerDialog::Lining> tracerLinings;

    // Widgets, open for the tests and the picture maker.
    QListWidget* list = nullptr;
    QPushButton* newButton = nullptr;
    QPushButton* importButton = nullptr;
    QPushButton* exportButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QScrollArea* scroll = nullptr;
    QLabel* emptyText = nullptr;
    QLineEdit* makerEdit = nullptr;
    QLineEdit* modelEdit = nullptr;
    QLineEdit* nameEdit = nullptr;
    QLineEdit* serialEdit = nullptr;
    QComboBox* typeCombo = nullptr;
    QComboBox* patternCombo = nullptr;
    QLineEdit* lowEdit = nullptr;
    QLineEdit* highEdit = nullptr;
    QLineEdit* toleranceEdit = nullptr;
    QLineEdit* sensitivityEdit = nullptr;
    QComboBox* unitCombo = nullptr;
    QLineEdit* presenceDbEdit = nullptr;
    QLineEdit* presenceHzEdit = nullptr;
    QPushButton* specButton = nullptr;
    QPushButton* calibrationButton = nullptr;
    QPushButton* tracerButton = nullptr;
    SpectrumView* preview = nullptr;
    QComboBox* methodCombo = nullptr;
    QDateEdit* dateEdit = nullptr;
    QLineEdit* sourceEdit = nullptr;
    QComboBox* remindCombo = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* saveButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildUi();
    void connectControls();
    void fillChoices();
    void onRowChanged(int row);
    void onMakerOrModelEdited();
    void onUnitChanged(int index);
    void setMethodKey(const QString& key);
    void setDate(const QDate& date);
    void showEmpty();
    void warn(const QString& text);
    void inform(const QString& text);

    int shownUnit = 0; // the unit the sensitivity field was last written in
};

// The column dialog "Calibration file": the user picks frequency, dB and phase
// columns and the sign. On acceptance fills both outputs and returns true.
bool chooseCalibrationColumns(QWidget* parent, const QString& path, const CalibrationTable& table,
                              std::vector<dsp::MicCorrection::Point>* points, double* sensitivityMvPerPa);
// The one curve of a response: frequencies and dB through its points, no fill.
SpectrumView::Trace pointsTrace(const std::vector<dsp::MicCorrection::Point>& points);
QComboBox* columnCombo(QWidget* parent, const CalibrationTable& table, bool withNone);

} // namespace zv::app
