#include "app/graphs/graph_paint.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace zv::app {

namespace {
constexpr int kPieceSegments = 16;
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

} // namespace zv::app
