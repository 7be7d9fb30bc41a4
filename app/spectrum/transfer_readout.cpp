#include "app/spectrum/transfer_readout.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zv::app {

namespace {

const QColor kBackground(0x16, 0x19, 0x21);
const QColor kTrack(0x25, 0x29, 0x35);
const QColor kGreen(0x2e, 0xd3, 0xbf);
const QColor kAmber(0xff, 0xc1, 0x5e);
const QColor kRed(0xff, 0x5c, 0x6c);
const QColor kWarning(0xff, 0xb8, 0x4d);
const QColor kText(0xff, 0xff, 0xff);

QFont scaledFont(const QFont& base, double factor, bool bold)
{
    QFont f = base;
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * factor);
    else
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(f.pixelSize() * factor))));
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    return f;
}

// Halves away from zero, as the read-out rounds phase and coherence.
long long roundHalfAway(double v)
{
    return static_cast<long long>(std::round(v));
}

QString dash()
{
    return QString(QChar(0x2014));
}

void drawLevelMeter(QPainter& p, const QFont& plain, double level, int x, int y, int rowHeight)
{
    const QRectF bar(x, y + rowHeight / 2.0 - 4, 66, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(kTrack);
    p.drawRoundedRect(bar, 4, 4);
    const double f = std::isfinite(level) ? std::clamp((level + 60.0) / 60.0, 0.0, 1.0) : 0.0;
    if (f > 0) {
        p.setBrush(level > -3 ? kRed : level > -12 ? kAmber : kGreen);
        p.drawRoundedRect(QRectF(bar.x(), bar.y(), 66 * f, 8), 4, 4);
    }
    p.setFont(plain);
    const bool none = !(level >= -120);
    p.setPen(!(level >= -90) ? kWarning : kText);
    p.drawText(QRectF(x + 68, y, 42, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
               none ? dash() : QLocale().toString(level, 'f', 0));
}

} // namespace

TransferReadout::TransferReadout(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

TransferReadout::~TransferReadout() = default;

void TransferReadout::setRows(const QList<Row>& newRows)
{
    const bool resized = newRows.size() != rows.size();
    rows = newRows;
    if (resized)
        updateGeometry();
    update();
}

void TransferReadout::setFrequency(double hz)
{
    if (hz == frequencyHz || (std::isnan(hz) && std::isnan(frequencyHz)))
        return;
    frequencyHz = hz;
    update();
}

QString TransferReadout::frequencyText(double hz)
{
    const QLocale locale;
    if (hz >= 1000)
        return locale.toString(hz / 1000.0, 'f', hz >= 10000 ? 1 : 2) + QStringLiteral(" kHz");
    return locale.toString(hz, 'f', hz >= 100 ? 0 : 1) + QStringLiteral(" Hz");
}

QSize TransferReadout::sizeHint() const
{
    const int h15 = QFontMetrics(scaledFont(font(), 1.5, true)).height();
    const int h135 = QFontMetrics(scaledFont(font(), 1.35, true)).height();
    return {942, h15 + std::max<int>(static_cast<int>(rows.size()), 1) * (h135 + 8) + 24};
}

QSize TransferReadout::minimumSizeHint() const
{
    return sizeHint();
}

void TransferReadout::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

void TransferReadout::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kBackground);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);

    const QFont header = scaledFont(font(), 0.9, false);
    const QFont big = scaledFont(font(), 1.5, true);
    const QFont nameFont = scaledFont(font(), 1.0, true);
    const QFont valueFont = scaledFont(font(), 1.35, true);
    const QFont plain = font();
    const int h15 = QFontMetrics(big).height();
    const int h135 = QFontMetrics(valueFont).height();
    const int hh = h15 + 6;
    const int hr = h135 + 8;

    p.setFont(header);
    p.setPen(kText);
    p.drawText(QRectF(158, 6, 110, hh), Qt::AlignLeft | Qt::AlignBottom, tr("Mic level"));
    p.drawText(QRectF(282, 6, 110, hh), Qt::AlignLeft | Qt::AlignBottom, tr("Reference level"));
    p.drawText(QRectF(406, 6, 150, hh), Qt::AlignLeft | Qt::AlignBottom, tr("Delay"));

    const bool pointed = std::isfinite(frequencyHz);
    if (!pointed) {
        p.drawText(QRectF(570, 6, width() - 578, hh), Qt::AlignLeft | Qt::AlignBottom,
                   tr("Point at a graph to read its values here."));
    } else {
        p.setFont(big);
        p.setPen(kGreen);
        p.drawText(QRectF(570, 6, 358, hh), Qt::AlignLeft | Qt::AlignVCenter, frequencyText(frequencyHz));
    }

    const QLocale locale;
    for (int i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const int y = hh + 10 + i * hr;
        p.setPen(Qt::NoPen);
        p.setBrush(row.color);
        p.drawEllipse(QRectF(14, y + hr / 2.0 - 5, 10, 10));

        p.setFont(nameFont);
        p.setPen(kText);
        const QString name = QFontMetrics(nameFont).elidedText(row.name, Qt::ElideRight, 114);
        p.drawText(QRectF(30, y, 114, hr), Qt::AlignLeft | Qt::AlignVCenter, name);

        drawLevelMeter(p, plain, row.micLevelDb, 158, y, hr);
        drawLevelMeter(p, plain, row.referenceLevelDb, 282, y, hr);

        // A delay with a note may be wider than its column: a smaller type first, then elided.
        QFont delayFont = plain;
        const double size = delayFont.pointSizeF();
        for (double scale = 0.95; size > 0 && scale >= 0.7 &&
                                  QFontMetrics(delayFont).horizontalAdvance(row.delayText) > 150;
             scale -= 0.05)
            delayFont.setPointSizeF(size * scale);
        p.setFont(delayFont);
        p.setPen(kText);
        p.drawText(QRectF(406, y, 150, hr), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(delayFont).elidedText(row.delayText, Qt::ElideRight, 150));

        if (!pointed)
            continue;
        const bool weak = std::isfinite(row.coherence) && row.coherence < 0.5;
        const QColor valueColor = weak ? kText : row.color;
        p.setFont(valueFont);
        p.setPen(valueColor);
        p.drawText(QRectF(570, y, 110, hr), Qt::AlignLeft | Qt::AlignVCenter,
                   std::isfinite(row.magnitudeDb) ? locale.toString(row.magnitudeDb, 'f', 1) + QStringLiteral(" dB") : dash());
        p.drawText(QRectF(694, y, 110, hr), Qt::AlignLeft | Qt::AlignVCenter,
                   std::isfinite(row.phaseDeg) ? locale.toString(roundHalfAway(row.phaseDeg)) + QChar(0x00B0) : dash());
        p.setPen(weak ? kWarning : kText);
        p.drawText(QRectF(818, y, 110, hr), Qt::AlignLeft | Qt::AlignVCenter,
                   std::isfinite(row.coherence) ? locale.toString(roundHalfAway(row.coherence * 100.0)) + QStringLiteral(" %")
                                                : dash());
    }
}

} // namespace zv::app
