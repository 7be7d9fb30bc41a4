#pragma once

class QPainter;
class QPainterPath;

namespace zv::app {

// Strokes a path of straight lines with the painter's pen in short pieces.
// Qt's raster stroker takes time that grows much faster than the length of
// a polyline (a noisy 1600-point line at 2 px: about 50 ms whole, 4 ms in
// pieces of 16 points), and graphs redraw many such lines 30 times a second.
void strokeInPieces(QPainter& painter, const QPainterPath& path);

} // namespace zv::app
