/*
 * Keeps, for two axes, the full limits beside the part in view, and compares the two to tell
 * whether the view is narrowed. The plot rectangle comes in with each event call and is not
 * stored, so the caller must pass the current one each time. The static axis functions work only
 * on the Axis they are given, while the signals report changes of the object's own views.
 */
#pragma once

#include <QObject>
#include <QRectF>
#include <QPointF>

#include <functional>

class QMouseEvent;
class QToolButton;
class QWheelEvent;
class QWidget;

namespace zv::app {

// Zoom and pan on the two axes of a graph widget (the host). It paints
// nothing: the host passes its mouse events and plot rectangle in, reads
// the views back and paints the rubber band.
class GraphZoom : public QObject {
    Q_OBJECT
public:
    struct Axis {
        double min = 0;
        double max = 1;
        double lo = 0;
        double hi = 1;
        bool log = false;
        double minSpan = 0;
    };

    explicit GraphZoom(QWidget* host);

    void setXRange(double min, double max);
    void setYRange(double min, double max);
    void setXView(double lo, double hi);
    void setYView(double lo, double hi);
    void showAll();

    QWidget* takeButtons();
    void setFitAction(std::function<void()> fit);
    void placeButtons(const QRectF& plot);

    bool handleMousePress(QMouseEvent* event, const QRectF& plot);
    bool handleMouseMove(QMouseEvent* event, const QRectF& plot);
    bool handleMouseRelease(QMouseEvent* event, const QRectF& plot);
    bool handleDoubleClick(QMouseEvent* event, const QRectF& plot);
    bool handleWheel(QWheelEvent* event, const QRectF& plot);

    void retranslate();

    // The pure axis steps, usable on their own.
    static void clampAxis(Axis& axis);
    static void zoomAxis(Axis& axis, double factor, double anchor);
    static void panAxis(Axis& axis, double fraction);
    static double toAxis(const Axis& axis, double value);
    static double fromAxis(const Axis& axis, double value);

    // The comparison is exact, with no tolerance, so a view counts as full only when its edges
    // equal the limits to the last bit. A fresh Axis has 0 and 1 in both pairs and reads as not
    // zoomed; lo at 0.2 with min at 0 reads as zoomed.
    bool isZoomed() const { return x.lo != x.min || x.hi != x.max || y.lo != y.min || y.hi != y.max; }
    int mode() const { return mode_; }
    QRectF band() const { return band_; }
    QWidget* buttonBar() const { return bar_; }
    bool buttonsTaken() const { return taken_; }
    QToolButton* fitButton() const { return fitButton_; }

    Axis x;
    Axis y;

signals:
    void changed();
    void xChanged(double lo, double hi);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void zoomButton(bool onX, double factor);
    QRectF bandRect(const QPointF& to, const QRectF& plot) const;

    QWidget* host_;
    int mode_ = 0;
    QPointF pressPos_;
    QPointF lastPos_;
    QRectF band_;
    QWidget* bar_ = nullptr;
    QToolButton* xOut_ = nullptr;
    QToolButton* xIn_ = nullptr;
    QToolButton* yOut_ = nullptr;
    QToolButton* yIn_ = nullptr;
    QToolButton* all_ = nullptr;
    QToolButton* fitButton_ = nullptr;
    // Empty until set, and calling an empty std::function throws, so it needs a test before a
    // call.
    std::function<void()> fit_;
    bool taken_ = false;
};

} // namespace zv::app
