#pragma once

#include "analysis/stimulus.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <vector>

class QPainter;

namespace zv::app {

// The waterfall of an impulse response: the spectra of short stretches, each
// a little later after the direct sound, over one another on a logarithmic
// frequency axis; the first slice white and on top, later ones fading through
// the result's colour. It only draws what it is given: no zoom, no signals.
class WaterfallView : public QWidget {
    Q_OBJECT
public:
    explicit WaterfallView(QWidget* parent = nullptr);

    // Data that cannot be drawn (no slices, an empty last slice, levels, times
    // or frequencies that are not finite, no span of frequencies) leaves only
    // the background and the title.
    void setData(const zv::analysis::Waterfall& spectrum, const QColor& accent);
    void setTitle(const QString& title, QWidget* corner = nullptr);
    QColor sliceColor(double t) const;

    // What a paint uses, open for tests.
    bool drawable() const { return drawable_; }
    const zv::analysis::Waterfall& data() const { return data_; }
    QString title() const { return title_; }
    // The lowest level of the axis (dB) for the data held; 0 when not drawable.
    double levelFloor() const;
    // The step of the time labels for slices over t0..t1 ms.
    static double timeStepMs(double t0Ms, double t1Ms);
    // The frequencies (Hz) of the vertical grid lines for an axis from fmin to fmax.
    static std::vector<double> gridFrequencies(double fmin, double fmax);
    QRectF plotRect() const;
    QRect barRect() const;
    // Whether the caption beside the colour bar has room left of it.
    bool captionShown() const;
    // How often the picture was drawn anew (tests read it).
    int picturePaints() const { return picturePaints_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void paintPicture(QPainter& p);
    void placeCorner();
    QColor accentColor() const;

    QString title_;
    QPointer<QWidget> corner_;
    zv::analysis::Waterfall data_;
    QColor accent_;
    float floorDb_ = -60.0f; // lowest level the axis may take; matters only below -80 dB
    bool drawable_ = false;
    double floor_ = -30.0;   // the level axis' bottom for data_, worked out once in setData
    // The whole drawing, for the size, pixel ratio and corner width it was made at.
    QPixmap picture_;
    qreal pictureDpr_ = 0;
    int pictureCorner_ = -1;
    int picturePaints_ = 0;
};

} // namespace zv::app
