#include "app/graphs/graph_paint.h"

#include <QLineF>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zv::app {

namespace {
constexpr int kPieceSegments = 16;

bool singleRisingLine(const QPainterPath& path)
{
    const int n = path.elementCount();
    for (int i = 1; i < n; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (!e.isLineTo() || e.x < path.elementAt(i - 1).x)
            return false;
    }
    return n >= 2;
}
}

void strokeInPieces(QPainter& painter, const QPainterPath& path)
{
    QPolygonF piece;
    piece.reserve(kPieceSegments + 1);
    auto flush = [&] {
        if (piece.size() >= 2)
            painter.drawPolyline(piece);
        piece.clear();
    };
    const int n = path.elementCount();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            flush();
            piece << QPointF(e);
            continue;
        }
        piece << QPointF(e);
        if (piece.size() > kPieceSegments) {
            const QPointF last = piece.last();
            flush();
            piece << last;
        }
    }
    flush();
}

void strokeDashes(QPainter& painter, const QPainterPath& path)
{
    const QPen pen = painter.pen();
    if (pen.style() == Qt::SolidLine || pen.style() == Qt::NoPen || pen.style() == Qt::CustomDashLine) {
        if (pen.style() != Qt::NoPen)
            strokeInPieces(painter, path);
        return;
    }
    const double w = std::max(pen.widthF(), 1.0);
    const QList<qreal> pattern = pen.dashPattern();
    if (pattern.size() < 2)
        return;
    // Caps reach past the ends of a dash: the dash grows by half a width and
    // the gap shrinks by as much, which comes closest to Qt's round ends.
    const bool capped = pen.capStyle() != Qt::FlatCap;
    std::vector<double> lengths;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const double l = pattern[i] * w + (capped ? (i % 2 == 0 ? 0.5 * w : -0.5 * w) : 0);
        lengths.push_back(std::max(l, i % 2 == 0 ? 0.5 : 0.0));
    }
    std::vector<QLineF> lines;
    size_t dash = 0;
    double left = lengths[0]; // of the current dash or gap
    const int n = path.elementCount();
    for (int i = 1; i < n; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo())
            continue;
        QPointF a = path.elementAt(i - 1);
        const QPointF b = e;
        double rest = std::hypot(b.x() - a.x(), b.y() - a.y());
        if (!std::isfinite(rest))
            continue;
        while (rest > 0) {
            const double take = std::min(left, rest);
            const QPointF to = a + (b - a) * (take / rest);
            if (dash % 2 == 0)
                lines.emplace_back(a, to);
            a = to;
            rest -= take;
            left -= take;
            if (left <= 1e-9) {
                dash = (dash + 1) % lengths.size();
                left = lengths[dash];
            }
        }
    }
    if (lines.empty())
        return;
    QPen flat = pen;
    flat.setStyle(Qt::SolidLine);
    flat.setCapStyle(Qt::FlatCap);
    flat.setJoinStyle(Qt::MiterJoin);
    painter.setPen(flat);
    painter.drawLines(lines.data(), int(lines.size()));
    painter.setPen(pen);
}

void fillUnder(QPainter& painter, const QPainterPath& line, double baseY)
{
    const int n = line.elementCount();
    if (n == 0)
        return;
    // Only the columns the clip lets through: a curve can reach far past
    // the plot when the view is zoomed in.
    double fx0 = std::ceil(line.elementAt(0).x - 0.5);
    double fx1 = std::ceil(line.elementAt(n - 1).x - 0.5);
    if (painter.hasClipping()) {
        const QRectF clip = painter.clipBoundingRect();
        fx0 = std::max(fx0, std::floor(clip.left()) - 1);
        fx1 = std::min(fx1, std::ceil(clip.right()) + 1);
    }
    const bool columns = singleRisingLine(line) && std::abs(baseY) < 1e6 && std::abs(fx0) < 1e6
        && std::abs(fx1) < 1e6;
    if (!columns) {
        QPainterPath area = line;
        const QPointF last = line.currentPosition();
        const QPointF first = line.elementAt(0);
        area.lineTo(last.x(), baseY);
        area.lineTo(first.x(), baseY);
        area.lineTo(first);
        painter.drawPath(area);
        return;
    }
    // Pixels whose centre lies inside the polygon, as an aliased fill takes
    // them: in each column, from the line's height at the column's centre
    // down to the base.
    const int x0 = int(fx0);
    const int x1 = int(fx1);
    if (x1 <= x0)
        return;
    const int baseRow = int(std::ceil(baseY - 0.5));
    // Heights above the base; the skyline they make is cut into rectangles
    // (at most one per column), which Qt fills without an edge list.
    std::vector<QRect> rects;
    struct Step {
        int x;
        int height;
    };
    std::vector<Step> steps;
    int seg = 1;
    for (int px = x0; px <= x1; ++px) {
        int height = 0;
        if (px < x1) {
            const double cx = px + 0.5;
            while (seg < n - 1 && line.elementAt(seg).x < cx)
                ++seg;
            const QPainterPath::Element a = line.elementAt(seg - 1);
            const QPainterPath::Element b = line.elementAt(seg);
            const double y = b.x > a.x ? a.y + (b.y - a.y) * (cx - a.x) / (b.x - a.x) : std::min(a.y, b.y);
            const double rows = baseRow - std::ceil(y - 0.5);
            height = std::isfinite(rows) ? int(std::clamp(rows, 0.0, 1e6)) : 0;
        }
        int start = px;
        while (!steps.empty() && steps.back().height > height) {
            const Step s = steps.back();
            steps.pop_back();
            const int below = std::max(height, steps.empty() ? 0 : steps.back().height);
            rects.emplace_back(s.x, baseRow - s.height, px - s.x, s.height - below);
            start = s.x;
        }
        if (height > (steps.empty() ? 0 : steps.back().height))
            steps.push_back({start, height});
    }
    painter.drawRects(rects.data(), int(rects.size()));
}

void strokeJoinedLines(QPainter& painter, const QPainterPath& path)
{
    const QPen pen = painter.pen();
    if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern || pen.color().alpha() != 255) {
        strokeInPieces(painter, path);
        return;
    }
    std::vector<QLineF> lines;
    const int n = path.elementCount();
    lines.reserve(size_t(std::max(n - 1, 0)));
    for (int i = 1; i < n; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (!e.isMoveTo())
            lines.emplace_back(QPointF(path.elementAt(i - 1)), QPointF(e));
    }
    if (lines.empty())
        return;
    // A square cap covers the round join's half circle (or a bevel) at each end.
    QPen square = pen;
    square.setCapStyle(Qt::SquareCap);
    square.setJoinStyle(Qt::MiterJoin);
    painter.setPen(square);
    painter.drawLines(lines.data(), int(lines.size()));
    painter.setPen(pen);
}

} // namespace zv::app
