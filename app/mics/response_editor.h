#pragma once

#include "analysis/mic_correction.h"

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <QWidget>

#include <vector>

class QPainter;

namespace zv::app {

// A microphone response on a fixed log grid (about 20 Hz to 20 kHz), drawn by
// hand or traced from a picture of a data-sheet graph. Step 1 lines the picture
// up with two markers; any other step shows and edits the curve.
class ResponseEditor : public QWidget {
    Q_OBJECT

public:
    explicit ResponseEditor(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {900, 520}; }
    QSize minimumSizeHint() const override { return {480, 300}; }

    void setStep(int step);
    void setPointsPerOctave(int n);
    void setRangeDb(double range);
    void setPictureOpacity(double opacity);
    void setMarkerValues(double fA, double dbA, double fB, double dbB);
    void setPictures(const QImage& shown, const QImage& traced);
    // Marker positions in picture pixels, as a drag leaves them (tests, pictures).
    void setMarkerPositions(QPointF a, QPointF b);
    void setCurve(const std::vector<dsp::MicCorrection::Point>& points);
    // One point per grid frequency, dB to 0.01, no phase.
    std::vector<dsp::MicCorrection::Point> points() const;
    // Frequencies at which the printed line was found; 0 leaves the curve alone.
    int autoTrace();
    void zeroAt1kHz();
    void makeFlat();
    bool markersValid() const;

    // 255 less the luma, or the chroma when larger: black and strong colour are both dark.
    static int darkness(QRgb pixel)
    {
        const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
        const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
        return std::max(255 - (299 * r + 587 * g + 114 * b) / 1000, hi - lo);
    }
    static constexpr int inkedAbove = 110;
    static std::vector<double> gridFor(int pointsPerOctave);
    static QString frequencyText(double hz);

    // Picture pixels to widget pixels of the picture step.
    QTransform pictureTransform() const;
    QRectF plotRect() const;
    double xForFrequency(double hz) const;

    int step() const { return step_; }
    int pointsPerOctave() const { return pointsPerOctave_; }
    double rangeDb() const { return rangeDb_; }
    double pictureOpacity() const { return pictureOpacity_; }
    double zoom() const { return zoom_; }
    QPointF pan() const { return pan_; }
    const std::vector<double>& grid() const { return grid_; }
    const std::vector<double>& values() const { return values_; }
    QPointF markerA() const { return markerA_; }
    QPointF markerB() const { return markerB_; }
    int grabbedMarker() const { return grabbed_; }
    const QImage& shownPicture() const { return shown_; }

signals:
    void changed();
    void markersChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void drawStroke(QPointF a, QPointF b);
    void paintPicture(QPainter& p);
    void drawMarker(QPainter& p, QPointF at, const QColor& color, const QString& text);
    void paintCurve(QPainter& p);
    void paintCurveBackground(QPainter& p);
    std::vector<double> levelLines() const;
    double yForDb(double v) const;
    // Picture pixel to the response plane (log10 f, dB) and on to the plot.
    QTransform pictureToPlot() const;

    int step_ = 0;
    int pointsPerOctave_ = 6;
    double rangeDb_ = 20;
    std::vector<double> grid_;
    std::vector<double> values_; // dB at each grid frequency
    QImage shown_;
    QImage traced_;
    double zoom_ = 1;
    QPointF pan_;
    bool panning_ = false;
    QPointF panAnchor_;
    double pictureOpacity_ = 0.6;
    QPointF markerA_, markerB_; // picture pixels
    double fA_ = 20, dbA_ = -20, fB_ = 20000, dbB_ = 20;
    int grabbed_ = 0;
    bool drawing_ = false;
    QPointF last_;
    // What the cached plot background was drawn for.
    struct BackgroundKey {
        QSize size;
        double rangeDb = 0;
        int pointsPerOctave = 0;
        qint64 picture = 0;
        QTransform mapping;
        double opacity = 0;
        QFont font;
        bool operator==(const BackgroundKey&) const = default;
    };
    QImage background_;
    BackgroundKey backgroundKey_;
    QImage mappedPicture_; // the picture through the markers onto the plot, plot-sized
    QTransform mappedMapping_;
    qint64 mappedKey_ = 0;
};

} // namespace zv::app
