#include "app/soundlevel/level_bar.h"

#include "app/shell/theme.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zv::app {

LevelBar::LevelBar(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(10);
}

void LevelBar::setLevel(double v, double lo, double hi, const QColor& c)
{
    // The tiles set their bars at every tick: the same bar (no level shown
    // being the same whatever the value) asks for no paint.
    const bool sameValue = v == value || (!std::isfinite(v) && !std::isfinite(value));
    if (sameValue && lo == low && hi == high && c == color)
        return;
    value = v;
    low = lo;
    high = hi;
    color = c;
    update();
}

void LevelBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF track = QRectF(rect()).adjusted(0, 1, 0, -1);
    const double r = track.height() / 2.0;
    p.setBrush(QColor(QString::fromLatin1(theme::color::field)));
    p.drawRoundedRect(track, r, r);
    if (!std::isfinite(value))
        return;
    const double f = high > low ? std::clamp((value - low) / (high - low), 0.0, 1.0) : 0.0;
    if (f <= 0.0)
        return;
    p.setBrush(color);
    // Never narrower than a circle, so a low level still shows.
    p.drawRoundedRect(QRectF(track.left(), track.top(), std::max(track.width() * f, track.height()), track.height()), r, r);
}

} // namespace zv::app
