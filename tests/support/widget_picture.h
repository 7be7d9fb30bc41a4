#pragma once

// A widget rendered on black at `ratio` pixels per unit, as a dense screen
// would show it: what the picture comparisons compare.
#include <QImage>
#include <QWidget>

namespace zv::test {

inline QImage renderOnBlack(QWidget& widget, qreal ratio)
{
    QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    widget.render(&image);
    return image;
}

} // namespace zv::test
