/*
 * Paints the cabling picture: the interface in the middle with inputs on its left edge and outputs
 * on its right, the microphone and loudspeaker boxes beside it, and the reference cable looping
 * underneath. paintEvent works everything out from the widget's size and the public index fields,
 * so a changed field shows at the next repaint. labelLines wraps and shrinks the box labels until
 * they fit.
 */
#include "app/shell/theme.h"
#include "app/wizard/guide_pages.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace zv::app {

namespace {

// Neutral marks the interface and unused sockets, kSystem the feed to the loudspeakers. The
// microphone and reference colours come from the theme instead.
const QColor kNeutral(0x30, 0x35, 0x45);
const QColor kSocket(0x16, 0x19, 0x21);
const QColor kBoxFill(0x25, 0x29, 0x35);
const QColor kSystem(0xff, 0xb8, 0x4d);

// Leaves its pen and brush set on the painter, or just the brush and frame pen when the label is
// empty; the font is restored. Callers set their own pen before drawing on.
void drawBox(QPainter& p, const QRectF& rect, const QColor& color, const QString& label)
{
    p.setPen(QPen(color, 2));
    p.setBrush(kBoxFill);
    p.drawRoundedRect(rect, 10, 10);
    if (label.isEmpty())
        return;
    const QRectF inside = rect.adjusted(6, 4, -6, -4);
    QFont font = p.font();
    const QStringList lines = ConnectionDrawing::labelLines(label, &font, inside.size());
    p.save();
    p.setFont(font);
    p.setPen(Qt::white);
    const QFontMetricsF fm(font);
    double y = inside.center().y() - fm.height() * lines.size() / 2.0;
    for (const QString& line : lines) {
        p.drawText(QRectF(inside.left(), y, inside.width(), fm.height()), Qt::AlignCenter, line);
        y += fm.height();
    }
    p.restore();
}

// Radius 7 plus half of the 2-wide pen reaches 8 from the centre, which is why the cables begin 8
// outside the interface's edge.
void drawSocket(QPainter& p, QPointF centre, const QColor& color)
{
    p.setPen(QPen(color, 2));
    p.setBrush(kSocket);
    p.drawEllipse(centre, 7, 7);
}

} // namespace

// Fills lines greedily at one font size and starts over half a point smaller when the result does
// not fit. The font passed in is overwritten with the size used, and the caller must draw with it
// or the breaks no longer match. An empty label returns no lines.
QStringList ConnectionDrawing::labelLines(const QString& label, QFont* font, QSizeF size)
{
    // Lines break only between words: Japanese words such as スピーカー have no
    // spaces inside, and a break inside one reads as two words. A word too
    // wide for the box makes the font smaller instead.
    const QStringList words = label.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList lines;
    // A font sized in pixels reports -1 here, so the size really in use is asked from QFontInfo.
    const double start = font->pointSizeF() > 0 ? font->pointSizeF() : QFontInfo(*font).pointSizeF();
    for (double points = start;; points -= 0.5) {
        QFont f = *font;
        f.setPointSizeF(points);
        const QFontMetricsF fm(f);
        lines.clear();
        bool fits = true;
        for (const QString& word : words) {
            // Each word is measured alone, since one wider than the box still gets its own line
            // and would otherwise go unnoticed.
            fits = fits && fm.horizontalAdvance(word) <= size.width();
            const QString joined = lines.isEmpty() ? word : lines.last() + QLatin1Char(' ') + word;
            if (!lines.isEmpty() && fm.horizontalAdvance(joined) <= size.width())
                lines.last() = joined;
            else
                lines << word;
        }
        fits = fits && fm.height() * lines.size() <= size.height();
        // Ends at 6 pt or just below even if the text is still too big: from 9 the last try is 6,
        // from 9.2 it is 5.7.
        if (fits || points <= 6.0) {
            *font = f;
            return lines;
        }
    }
}

ConnectionDrawing::ConnectionDrawing(QWidget* parent) : QWidget(parent)
{
    setMinimumHeight(230);
}

void ConnectionDrawing::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    const QColor micColor = theme::seriesColor(0);
    const QColor refColor = theme::seriesColor(1);

    // Leaves 48 below the box for the loop of the reference cable and its caption.
    const QRectF device(0.36 * w, 10, 0.28 * w, h - 58);
    // No label, because drawBox would centre it among the sockets; the title is drawn at the top
    // instead.
    drawBox(p, device, kNeutral, QString());
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    p.setFont(bold);
    p.setPen(Qt::white);
    p.drawText(QRectF(device.left(), device.top() + 4, device.width(), 22), Qt::AlignCenter, QCoreApplication::translate("zv::app::FirstRunWizard", "Audio interface"));
    p.setFont(font());

    // Spreads n sockets evenly below the title. At height 230 the box is 172 high, so two sockets
    // sit at 77.5 and 140.5.
    auto socketY = [&](int k, int n) { return device.top() + 36 + (device.height() - 46) * (k + 0.5) / std::max(n, 1); };

    for (int k = 0; k < inputs; ++k) {
        const double y = socketY(k, inputs);
        // If one input were both, the microphone's colour would win; on the outputs the system's
        // colour wins.
        drawSocket(p, QPointF(device.left(), y), k == micInput ? micColor : k == referenceInput ? refColor : kNeutral);
        p.setPen(Qt::white);
        p.drawText(QRectF(device.left() + 10, y - 9, 56, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   QCoreApplication::translate("zv::app::FirstRunWizard", "IN %1").arg(k + 1));
    }
    for (int k = 0; k < outputs; ++k) {
        const double y = socketY(k, outputs);
        drawSocket(p, QPointF(device.right(), y),
                   k == systemOutput ? kSystem : k == referenceOutput ? refColor : kNeutral);
        p.setPen(Qt::white);
        p.drawText(QRectF(device.right() - 66, y - 9, 56, 18), Qt::AlignRight | Qt::AlignVCenter,
                   QCoreApplication::translate("zv::app::FirstRunWizard", "OUT %1").arg(k + 1));
    }
    // Besides -1, an index beyond the channel count is skipped, so no cable ends where there is no
    // socket.
    if (micInput >= 0 && micInput < inputs) {
        const double y = socketY(micInput, inputs);
        const QRectF box(8, y - 22, 0.22 * w, 44);
        drawBox(p, box, micColor, QCoreApplication::translate("zv::app::FirstRunWizard", "Measurement mic (+48V)"));
        p.setPen(QPen(micColor, 3));
        p.drawLine(QPointF(box.right(), y), QPointF(device.left() - 8, y));
    }
    if (systemOutput >= 0 && systemOutput < outputs) {
        const double y = socketY(systemOutput, outputs);
        const QRectF box(w - 8 - 0.24 * w, y - 24, 0.24 * w, 48);
        drawBox(p, box, kSystem, QCoreApplication::translate("zv::app::FirstRunWizard", "Mixer or amplifier → loudspeaker"));
        p.setPen(QPen(kSystem, 3));
        p.drawLine(QPointF(device.right() + 8, y), QPointF(box.left(), y));
    }
    // The cable is drawn only when both its ends exist.
    if (referenceInput >= 0 && referenceInput < inputs && referenceOutput >= 0 && referenceOutput < outputs) {
        const double yOut = socketY(referenceOutput, outputs);
        const double yIn = socketY(referenceInput, inputs);
        const double r = device.right();
        const double l = device.left();
        // Two curves meet at the bottom centre. Their control points there share the height h - 6,
        // so the join has no kink.
        QPainterPath path(QPointF(r + 8, yOut));
        path.cubicTo(QPointF(r + 60, yOut), QPointF(r + 60, h - 6), QPointF(device.center().x(), h - 6));
        path.cubicTo(QPointF(l - 60, h - 6), QPointF(l - 60, yIn), QPointF(l - 8, yIn));
        p.setPen(QPen(refColor, 3, Qt::SolidLine, Qt::RoundCap));
        // The socket and box helpers leave a brush set, which would fill the inside of the loop.
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.drawText(QRectF(l, h - 28, device.width(), 18), Qt::AlignCenter, QCoreApplication::translate("zv::app::FirstRunWizard", "reference cable"));
    }
}

} // namespace zv::app
