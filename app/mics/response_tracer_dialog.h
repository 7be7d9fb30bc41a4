#pragma once

#include "analysis/mic_correction.h"

#include <QDialog>
#include <QImage>
#include <QPointF>
#include <QString>

#include <vector>

class QButtonGroup;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSlider;
class QStackedWidget;

namespace zv::app {

class ResponseEditor;

// The modal "Microphone response": a data-sheet graph lined up and traced, or a
// response drawn by hand. The caller reads the results after exec().
class ResponseTracerDialog : public QDialog {
    Q_OBJECT

public:
    explicit ResponseTracerDialog(const std::vector<dsp::MicCorrection::Point>& initial, QWidget* parent = nullptr);

    // The picture and how it was lined up, kept by the caller for the next
    // opening for the same microphone. A null picture: nothing was opened.
    struct Lining {
        QImage picture;
        QString path, fileName;
        QPointF markerA, markerB;
        double fA = 20, dbA = -20, fB = 20000, dbB = 20;
        int rangeIndex = 1;
        int opacity = 70;
        int faint = 40;
    };
    Lining lining() const;
    // Shows the kept picture lined up as it was, at the trace step; the curve is not touched.
    void restoreLining(const Lining& lining);

    std::vector<dsp::MicCorrection::Point> points() const;

    void goToStep(int step);
    void openPicture();
    // False, with a warning, when the file is no picture Qt can read; nothing changes then.
    bool loadPicture(const QString& path);
    void applyFilter();
    void applyMarkerValues();
    void traceAutomatically();

    // Paper transparent, grey ink as white marks, coloured ink lightened; the
    // strength 0..100 drops faint marks first.
    static QImage removeFaintMarks(const QImage& image, int strength);

    bool pictureLoaded = false;
    bool edited = false;
    QString pictureFileName;
    QString picturePath;
    QImage picture; // flattened onto white, RGB32

    // Widgets, open for the tests and the picture maker.
    ResponseEditor* editor = nullptr;
    QPushButton* openButton = nullptr;
    QPushButton* step1Button = nullptr;
    QPushButton* step2Button = nullptr;
    QButtonGroup* stepGroup = nullptr;
    QLabel* instruction = nullptr;
    QStackedWidget* pages = nullptr;
    QDoubleSpinBox* fAEdit = nullptr;
    QDoubleSpinBox* dbAEdit = nullptr;
    QDoubleSpinBox* fBEdit = nullptr;
    QDoubleSpinBox* dbBEdit = nullptr;
    QPushButton* traceButton = nullptr;
    QComboBox* pointsCombo = nullptr;
    QComboBox* rangeCombo = nullptr;
    QSlider* opacitySlider = nullptr;
    QSlider* faintSlider = nullptr;
    QPushButton* zeroButton = nullptr;
    QPushButton* flatButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* useButton = nullptr;

private:
    void applyEnabling();
};

} // namespace zv::app
