#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

// Paints a widget (shown or not) into an image of its size.
inline QImage paintToImage(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    widget.render(&image);
    return image;
}

// The topmost pixel that matches, scanning rows from the top; (-1, -1) if none.
inline QPoint topmost(const QImage& image, const std::function<bool(QColor)>& match, QRect area = QRect())
{
    if (area.isNull())
        area = image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (match(image.pixelColor(x, y)))
                return {x, y};
    return {-1, -1};
}

inline bool isRed(QColor c) { return c.red() > 180 && c.green() < 90 && c.blue() < 90; }
