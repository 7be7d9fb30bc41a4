#pragma once

// Levels over time that end at "now": the level over the last minutes and the
// long trend of the sound level screen, and the pictures of its report. It
// draws only what it is given; the screen fills it.

#include "app/graphs/graph_paint.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <vector>

namespace zv::app {

class GraphZoom;

class LevelHistoryView : public QWidget {
public:
    struct Curve {
        QColor color;
        std::vector<float> levels; // dB, oldest first, NaN = no value; the last one is now
        double step = 1.0;         // seconds between two values
    };

    explicit LevelHistoryView(QWidget* parent = nullptr);
    ~LevelHistoryView() override;

    void setCurves(const QList<Curve>& list);
    // After `curves` were filled in place: a paint only when they differ
    // from what they held at the last call (or setCurves).
    void curvesEdited();
    // The setters ask for a paint only when they change something.
    void setLevelRange(float bottom, float top);
    // A new span resets a zoom; the same span keeps it.
    void setSpan(int seconds);
    // A null corner keeps the one given before.
    void setTitle(const QString& text, QWidget* cornerWidget);
    void setEmptyText(const QString& text);
    int titleHeight() const;
    QRectF plotRect() const;

    // The level grid step for a plot height and a shown range, with the font height fh.
    static float levelGridStep(double plotHeight, float range, double fh);
    // The time grid step in seconds for a shown width of seconds.
    static int timeGridStep(double width);
    // Tick times (seconds since the epoch, newest first) on whole multiples of
    // step in local time, for a view x0..x1 seconds around now.
    static std::vector<qint64> timeTicks(qint64 now, int utcOffset, double x0, double x1, int step);

    QList<Curve> curves;
    int span = 300;          // seconds shown: -span..0
    float levelMin = 30.0f;  // dB
    float levelMax = 130.0f; // dB
    QString title;
    QString emptyText;
    QWidget* corner = nullptr;
    GraphZoom* zoom = nullptr;

    // Points the last paint put into paths (tests read it: 0 = the empty state).
    int lastPointCount = 0;
    // How often the background, grids and labels were drawn anew (tests
    // read it: a tick that only brings curves draws none of them).
    int staticPaintCount() const { return staticPaints_; }
    // Plain: every curve's points made on the GUI thread and each one drawn,
    // repeats too, and the grid drawn as Qt draws lines, for every view;
    // otherwise (the default) the points of many curves are made side by
    // side on the paint threads, repeats left out, and the grid filled as
    // rows. Tests compare the two.
    static void setPlainDrawing(bool on);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What the static picture depends on; a paint with another key draws it
    // anew. The clock labels move with the second of the wall clock.
    struct StaticKey {
        QSize size;
        qreal dpr = 0;
        QRectF plot;
        double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        qint64 now = 0;
        int utcOffset = 0;
        int generation = 0;
        QString title;
        bool plain = false;
        bool operator==(const StaticKey&) const = default;
    };
    void paintStatic(class QPainter& p, const QRectF& plot, qint64 now, int utcOffset);

    QPixmap staticLayer_;
    StaticKey staticKey_;
    int staticPaints_ = 0;
    // Bumped by font, style, palette and language changes.
    int styleGeneration_ = 0;
    // The opaque curves' lines, blended aside and drawn in one go.
    LineLayer lines_;
    // Each opaque curve as the layer's curves, kept for their capacity, and
    // how many columns its points start.
    std::vector<LineLayer::Made> madeOf_;
    std::vector<int> pointsOf_;
    // The curves as curvesEdited last saw them.
    QList<Curve> edited_;
};

} // namespace zv::app
