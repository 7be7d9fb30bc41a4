#pragma once

#include "app/graphs/band_bars.h"
#include "app/graphs/graph_paint.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

#include <limits>
#include <optional>
#include <vector>

namespace zv::app {

class GraphZoom;

// An angle in degrees brought into [-180, 180): phase differences and the
// short way round between two phases.
float wrapDegrees(float degrees);

// Levels over a logarithmic frequency axis: spectra, bands, transfer
// functions, stored curves. Paints without a parent too (report pictures).
class SpectrumView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool frequencyLabelsVisible READ frequencyLabelsVisible WRITE setFrequencyLabelsVisible)
public:
    // One drawn curve; the field names double as the keys of stored curves.
    struct Trace {
        QString name;
        QColor color;
        bool bands = false;
        std::vector<float> hz;
        std::vector<float> lo;
        std::vector<float> hi;
        std::vector<float> db;
        bool emphasised = false;
        bool points = false;
        bool wrap = false;
        bool fill = true;
        bool secondary = false;
        std::vector<float> weight;

        // The curve's value at `hz`, interpolated in log frequency (the short
        // way round for wrapped phases); NaN where the curve has none. The
        // comparison with snapshots pairs points by it.
        float valueAt(float hz) const;
        // The same, for frequencies asked in ascending order: `hint` carries
        // the search on from the previous call (start it at 0).
        float valueAt(float hz, size_t& hint) const;
    };

    explicit SpectrumView(QWidget* parent = nullptr);

    void setTraces(const QList<Trace>& traces);
    // The same as setTraces with the stored curves the view leads with now
    // followed by `live`, without handing over, copying or comparing those
    // stored curves again (hundreds, at every tick).
    void setLiveTraces(const QList<Trace>& live);
    // How many stored (secondary) curves lead the list the view has.
    int leadingStoredCount() const { return storedCount_; }
    void setPercentTraces(const QList<Trace>& traces, const QString& unit);
    // Keeps the right axis's room without percent curves of its own, so the
    // graphs stacked over one frequency axis share one frequency mapping.
    void setRightAxisRoom(bool room);
    bool rightAxisRoom() const { return rightAxisRoom_; }
    void setTitle(const QString& title, QWidget* corner = nullptr);
    void setFrequencyRange(double loHz, double hiHz);
    void setLevelRange(float bottomDb, float topDb);
    void setFrequencyView(double lo, double hi);
    void setMarkerHz(double hz);
    void setFrequencyLabelsVisible(bool visible);
    bool frequencyLabelsVisible() const { return frequencyLabels_; }
    void fitLevelRange();

    void setUnit(const QString& unit);
    void setUnitVisible(bool visible);
    void setLegendVisible(bool visible);
    void setLevelStep(float step);
    void setBandBars(bool bars);
    void setReadoutVisible(bool visible);
    void setEmptyText(const QString& text);

    GraphZoom* zoom() const { return zoom_; }
    const QList<Trace>& traces() const { return traces_; }
    double minHz() const { return minHz_; }
    double maxHz() const { return maxHz_; }
    float bottomDb() const { return bottom_; }
    float topDb() const { return top_; }
    double markerHz() const { return marker_; }

    // Geometry and texts the painting uses, open for the screens and tests.
    QRectF plotRect() const;
    double xOf(double hz) const;
    double yOf(double level) const;
    float gridStep() const;
    static QString frequencyLabel(double hz);
    static std::optional<float> valueAt(const Trace& trace, double hz);
    QString readoutText(double hz) const;

    QSize minimumSizeHint() const override;

    // How often the background, grids and labels were drawn anew (tests
    // read it: a tick that only brings curves draws none of them).
    int staticPaintCount() const { return staticPaints_; }
    // How many pieces of the stored curves were drawn anew (tests read it:
    // one changed stored curve draws one piece).
    int storedPiecePaintCount() const { return storedPiecePaints_; }
    // How often the live band bars were composed anew (tests read it: bars
    // that stay the same are not composed again).
    int bandBarPaintCount() const { return bandLayer_.composeCount(); }
    // How many threads draw missing pieces of the stored curves side by side
    // (the GUI thread among them), for every view; 1 draws them on the GUI
    // thread alone. Hundreds of stored curves drawn anew at once (a session
    // opened, a new scale) would hold the GUI thread for a third of a second.
    static void setStoredPieceThreads(int threads);
    // How long the pieces of stored curves may be drawn within one turn of the
    // event loop, for all views on screen together; what is left is drawn in
    // the next turns, and the stored curves are shown once all are drawn (the
    // live ones meanwhile). Pictures rendered elsewhere are always complete.
    static void setStoredPieceBudget(int milliseconds);
    // The default: with the rest of a window's repaint, a turn stays near
    // 40 ms on a quiet machine.
    static constexpr int kStoredPieceBudget = 12;
    // The GUI thread has just done long work in this turn of the event loop
    // (a window built, measuring started): the stored pieces missing on
    // screen wait for the next turn rather than add even their first one to
    // this one. Pictures rendered elsewhere are still complete.
    static void holdStoredPiecesThisTurn();
    // Whether stored curves on screen are still waiting to be drawn.
    bool storedCurvesPending() const { return storedPending_; }
    // Whether the live band bars are composed as one picture (the default)
    // or drawn by Qt one by one; tests compare the two.
    static void setBandBarsComposed(bool composed);
    // Whether curves of points (transfer magnitude, phase, coherence) and
    // the dashed percentages are composed with the live spectrum lines (the
    // default) or stroked by Qt one by one; tests compare the two.
    static void setPointsComposed(bool composed);

signals:
    void hoverHz(double hz);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What the static picture depends on; a paint with another key draws it anew.
    struct StaticKey {
        QSize size;
        qreal dpr = 0;
        QRectF plot;
        double minHz = 0, maxHz = 0;
        float bottom = 0, top = 0, levelStep = 0;
        bool frequencyLabels = false, unitVisible = false, percent = false, bandBars = false;
        int generation = 0;
        QString title, unit, percentUnit, emptyText;
        bool operator==(const StaticKey&) const = default;
    };
    StaticKey staticKey(const QRectF& plot, qreal dpr) const;
    void paintStatic(class QPainter& p, const QRectF& plot);
    // Makes the k-th percent curve's path and, with `lines`, its dashes for
    // that layer where it can draw them; on any thread.
    void makePercentTrace(size_t k, const QRectF& plot, LineLayer* lines);
    // The made percent curves: their dashes into `lines` where made for it,
    // else stroked.
    void paintPercentTraces(class QPainter& p, const QRectF& plot, LineLayer* lines = nullptr);
    // Asks for a paint unless the view cannot be seen (hidden or covered):
    // it is painted anyway when it comes into sight.
    void repaintIfSeen();
    int headerHeight() const;
    bool headerShown() const;
    void copyViews();
    void placeCorner();
    // With `lines`, the curve's line goes into that layer and its fill is
    // drawn with `p` onto the layer's picture.
    void paintTrace(class QPainter& p, const Trace& t, const QRectF& plot, LineLayer* lines = nullptr);
    // Whether a curve is a spectrum line (with or without its fill) or a
    // curve of points on a painter the layer suits, which the live curves'
    // layer draws.
    bool drawnInLayer(const Trace& t) const;
    // A curve of points as its lines: the main part and the faint part;
    // `xs`, where given, holds each point's x (xPositions of its frequencies).
    void pointLines(const Trace& t, Polyline& main, Polyline& faint, const double* xs = nullptr) const;
    // A spectrum as a line of its pixel columns.
    void columnLine(const Trace& t, QPainterPath& line) const;
    bool filledInLayer(const Trace& t) const;
    // A curve for the live layer, made on any thread during a paint (the
    // curves of many inputs side by side), then added in the curves' order
    // on the painting thread; the fill Qt draws where the layer cannot.
    struct LayeredTrace {
        LineLayer::Made made;
        bool fillByQt = false;
        QPainterPath mainPath;
    };
    void makeLayered(const Trace& t, const QRectF& plot, LayeredTrace& out, const double* xs = nullptr) const;
    // Kept: `made` stays as it is until the layer's next flush (no copy of its points).
    void addLayered(class QPainter& p, const Trace& t, const LayeredTrace& made, const QRectF& plot, bool kept);
    std::vector<LayeredTrace> layered_;
    // Each frequency's x in the plot, worked out once per frequency list and
    // scale and kept from paint to paint: a logarithm per point cost more
    // than the rest of making a curve of points. Keyed by what they are made
    // of; the lists no curve of a paint asked for are dropped after it.
    struct XPositions {
        std::vector<float> hz;
        double minHz = 0, maxHz = 0;
        QRectF plot;
        std::vector<double> x;
        bool used = false;
    };
    // Where the x of the first `count` frequencies of `hz` are kept (found
    // or worked out); GUI thread only, while the plot rectangle is fixed.
    size_t xPositionsOf(const std::vector<float>& hz, size_t count);
    void dropUnusedXPositions();
    std::vector<XPositions> xPositions_;
    size_t lastXPositions_ = 0;
    // Per curve of this paint (by index), its kept x positions or none.
    std::vector<const double*> traceXs_, percentXs_;
    struct PercentMade {
        QPainterPath line;
        LineLayer::Made made;
        bool layered = false;
    };
    std::vector<PercentMade> percentMade_;
    static QPen percentPen(const Trace& t);
    // Each point's pixel column, worked out once per frequency list and scale.
    const std::vector<int>& columnsOf(const std::vector<float>& hz, size_t count) const;
    // The fill's gradient of one colour, made once per colour and scale.
    static const QBrush& fillBrush(const QColor& top, const QColor& bottom, const QRectF& plot);
    void paintLegend(class QPainter& p, const QRectF& plot);
    // The legend's names as measured for the last paint, and what they were measured for.
    struct LegendNames {
        QStringList names, shown;
        QList<int> widths;
        int total = 0, more = 0, most = -1, generation = -1;
        QFont font;
        QPoint dpi;
    };
    LegendNames legendNames_;
    // A band bar in the view: from x1 to x2, its top at `top`, rounded with
    // radius r down to the pixel row `split` (the rest a plain rect) and
    // reaching to `base` below the plot. An uncertain one is a dashed outline.
    struct BandBarShape {
        double x1 = 0, x2 = 0, top = 0, r = 0, split = 0, base = 0;
        bool uncertain = false;
    };
    // The bars of a band curve that reach into left..right, in band order;
    // `xs`, where given, holds the x of its bands' edges (lower, upper).
    struct BandXs {
        const double* lo;
        const double* hi;
    };
    void bandBarShapes(const Trace& t, const QRectF& plot, double left, double right,
                       std::vector<BandBarShape>& shapes, BandXs xs = {nullptr, nullptr}) const;
    static void paintBandOutline(class QPainter& p, const QColor& color, const BandBarShape& bar);
    // Paints the live band bars of traces [first, end) as one picture.
    void paintBandBars(class QPainter& p, int first, int end, const QRectF& plot);
    // A curve's filled bars as the band-bar layer takes them; its uncertain
    // ones go to `outlines`.
    void bandCurveOf(const Trace& t, const QRectF& plot, BandBarLayer::Curve& curve,
                     std::vector<BandBarShape>& outlines, BandXs xs = {nullptr, nullptr}) const;
    void paintReadout(class QPainter& p, const QRectF& plot);

    QList<Trace> traces_;
    QList<Trace> percentTraces_;
    QString percentUnit_;
    bool rightAxisRoom_ = false;
    bool bandBars_ = true;
    float bottom_ = -120;
    float top_ = 0;
    float levelStep_ = 0;
    bool legendVisible_ = true;
    bool unitVisible_ = true;
    bool frequencyLabels_ = true;
    QString title_;
    QPointer<QWidget> corner_;
    double minHz_ = 20;
    double maxHz_ = 20000;
    QString unit_ = QStringLiteral("dBFS");
    QString emptyText_;
    bool hovering_ = false;
    bool readoutVisible_ = true;
    double marker_ = std::numeric_limits<double>::quiet_NaN();
    QPointF pointer_;
    GraphZoom* zoom_ = nullptr;
    // The plot rectangle while one paint (or path) is being made: every
    // point needs it, and working it out costs font look-ups.
    mutable std::optional<QRectF> fixedPlot_;
    // The background, grids, labels and header at the last paint's key.
    QPixmap staticLayer_;
    StaticKey staticKey_;
    int staticPaints_ = 0;
    // Bumped by font, style, palette and language changes.
    int styleGeneration_ = 0;
    // The leading stored (secondary) curves, drawn in pieces of a few curves
    // each into pictures of their own, laid over each other into one picture
    // that each paint lays translucent over the grid. Where a piece ends
    // follows from its curves alone, so a change to one curve draws its piece
    // anew and leaves the others, and a view given the same curves afresh
    // draws the same pieces.
    struct StoredPiece {
        int first = 0;
        int count = 0;
        size_t firstHash = 0;
        bool drawn = false; // at the present scale
        int done = 0; // its curves drawn so far, while not drawn whole
        // Kept when the scale changes, to be drawn over without allocating
        // anew; null for a piece with nothing to draw.
        QImage image;
    };
    void splitStored(const QList<Trace>& traces, int stored, bool reuse);
    void paintStored(class QPainter& p, const QRectF& plot, const StaticKey& key);
    int storedCount_ = 0;
    std::vector<StoredPiece> storedPieces_;
    QImage storedLayer_;
    bool storedLayerMade_ = false;
    bool inStoredLayer_ = false;
    // Whether the pieces hold opaque lines (laid translucent) or curves
    // drawn as they are shown (bars, fills), laid as they are.
    bool storedOpaque_ = false;
    StaticKey storedKey_;
    int storedPiecePaints_ = 0;
    bool storedPending_ = false;
    // The live curves composed in one picture laid over the view at once:
    // fills and lines in the curves' order, the lines drawn without Qt's
    // stroker. Kept between paints, so a tick allocates nothing.
    LineLayer liveLines_;
    // Whether this paint's painter takes curves of points in the layer.
    bool pointsInLayer_ = false;
    // The live band bars, composed anew only when they change.
    BandBarLayer bandLayer_;
    struct Columns {
        std::vector<float> hz;
        double minHz = 0, maxHz = 0;
        QRectF plot;
        std::vector<int> column; // INT_MIN where the point is left out
    };
    struct FillBrush {
        QRgb top = 0, bottom = 0;
        QRectF plot;
        QBrush brush;
    };
};

} // namespace zv::app
