#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

#include <vector>

namespace zv::app {

class GraphZoom;

// Sampled curves over a linear time axis in seconds (impulse responses,
// energy-time and decay curves). Long curves become one vertical stroke
// per pixel column, so hundreds of thousands of samples draw fast.
class TimeGraph : public QWidget {
    Q_OBJECT
public:
    struct Curve {
        std::vector<float> samples;
        double t0 = 0;
        double dt = 1;
        QColor color;
        double width = 1.5;
        bool faint = false;
        QString name;
    };
    struct GuideLine {
        double value = 0;
        QString label;
    };

    explicit TimeGraph(QWidget* parent = nullptr);

    void setTitle(const QString& title, QWidget* corner = nullptr);
    void setCaption(const QString& caption);
    void setEmptyText(const QString& text);
    void setRanges(double t0, double t1, double yMin, double yMax);
    void setYStep(double step);
    void setCurves(const QList<Curve>& curves);
    void setGuideLines(const QList<GuideLine>& lines);

    GraphZoom* zoom() const { return zoom_; }
    double tLow() const { return tLow_; }
    double tHigh() const { return tHigh_; }
    double yLow() const { return yLow_; }
    double yHigh() const { return yHigh_; }
    double yStep() const { return yStep_; }

    static double niceStep(double span, double divisions);
    QRectF plotRect() const;
    double xOf(double t) const;
    double yOf(double v) const;
    // The steps of the time and value grids for the current view and size.
    double timeStep() const;
    double valueStep() const;
    static QString timeLabel(double t, double step);
    // The path of one curve (open for tests and benchmarks). With more than
    // two samples per pixel it holds a highest and a lowest point per pixel
    // column, in that order, and `perColumn` is set.
    QPainterPath curvePath(const Curve& curve, int* pointCount = nullptr, bool* perColumn = nullptr) const;
    // The pixel rows per pixel column that a per-column path's band covers
    // (open for tests: the graph fills them as Qt would).
    static void bandRows(const QPainterPath& path, double penWidth, std::vector<QRect>& rows);

    // How often the background, grids and labels were drawn anew (tests
    // read it: a tick that only brings curves draws none of them).
    int staticPaintCount() const { return staticPaints_; }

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
    // What the static picture depends on; a paint with another key draws it anew.
    struct StaticKey {
        QSize size;
        qreal dpr = 0;
        QRectF plot;
        double tLow = 0, tHigh = 0, yLow = 0, yHigh = 0, yStep = 0;
        int generation = 0;
        QString title, caption;
        bool operator==(const StaticKey&) const = default;
    };
    StaticKey staticKey(const QRectF& plot, qreal dpr) const;
    void paintStatic(class QPainter& p, const QRectF& plot);
    // A pixel column of a long curve: its highest and lowest point.
    struct Column {
        double x, top, bottom;
    };
    // The columns of a long curve (as curvePath's per-column path holds
    // them, merged per x as bandRows merges them); false for a curve drawn
    // as a line, which leaves `columns` empty.
    bool curveColumns(const Curve& curve, std::vector<Column>& columns) const;
    static void columnRows(const std::vector<Column>& columns, double penWidth, std::vector<QRect>& rows);
    struct Run {
        int x, y0, y1;
    };
    // The rows of one band (one run per pixel column, left to right) cut to `clip`.
    static void bandRuns(const std::vector<QRect>& rows, const QRect& clip, std::vector<Run>& runs);
    // Blends the queued bands into bandLayer_ in their order: the pixels
    // that the same bands cover take the same colour, worked out once.
    // Strips of columns are blended side by side.
    void composeBands();
    struct ComposeStrip;
    void composeColumns(int from, int to, ComposeStrip& strip);
    // Asks for a paint unless the graph cannot be seen (hidden or covered):
    // it is painted anyway when it comes into sight.
    void repaintIfSeen();
    int headerHeight() const;
    void placeCorner();
    void copyViews();

    QString title_;
    QPointer<QWidget> corner_;
    QList<Curve> curves_;
    QList<GuideLine> guides_;
    double tLow_ = 0;
    double tHigh_ = 1;
    double yLow_ = -80;
    double yHigh_ = 0;
    double yStep_ = 0;
    QString emptyText_;
    QString caption_;
    GraphZoom* zoom_ = nullptr;
    // The plot rectangle while one paint (or path) is being made: every
    // point needs it, and working it out costs font look-ups.
    mutable std::optional<QRectF> fixedPlot_;
    // The background, grids, labels, caption and title at the last paint's key.
    QPixmap staticLayer_;
    StaticKey staticKey_;
    int staticPaints_ = 0;
    // Bumped by font, style, palette and language changes.
    int styleGeneration_ = 0;
    // The bands of the long curves, blended here and laid over the plot in
    // one draw: Qt fills each one-pixel-wide row run on its own, and hands
    // tall ones to its thread pool, which costs far more than the pixels.
    QImage bandLayer_;
    QRect bandDirty_;
    // Per curve of a paint: whether it is a band, and its runs (x, first
    // row, last row), kept between paints for their capacity.
    std::vector<char> isBand_;
    std::vector<std::vector<Run>> bandRuns_;
    // The bands queued for composeBands: which curve and its premultiplied colour.
    std::vector<size_t> queued_;
    std::vector<quint32> queuedColors_;
    QRect bandBounds_; // of the queued runs
    // What each thread that works out bands keeps for its capacity.
    struct BandScratch {
        std::vector<Column> columns;
        std::vector<QRect> rows;
    };
    std::vector<BandScratch> scratch_;
};

} // namespace zv::app
