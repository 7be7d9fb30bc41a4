/*
 * Paints a table with a row for each microphone: name, two level meters, delay and, while a
 * frequency is set, the values at it. The setters only store data and ask for a repaint;
 * paintEvent() works out the whole picture again from the rows, the frequency, the font and the
 * width. A frequency that is not finite means that no graph is pointed at. sizeHint() and
 * paintEvent() compute the row heights separately from the same font factors, so they must be
 * changed together.
 */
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

// A font set in pixels reports a point size of -1, so its pixel size is scaled instead and kept at
// 1 or more.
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
    // std::round takes -2.5 to -3 and 2.5 to 3, so both signs are treated alike.
    return static_cast<long long>(std::round(v));
}

QString dash()
{
    return QString(QChar(0x2014));
}

void drawLevelMeter(QPainter& p, const QFont& plain, double level, double x, int y, int rowHeight, double width,
                    double numberWidth)
{
    const QRectF bar(x, y + rowHeight / 2.0 - 4, width, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(kTrack);
    p.drawRoundedRect(bar, 4, 4);
    // The bar covers -60 to 0 dB evenly: -15 dB fills three quarters, 49.5 of 66 px. A level that
    // is not finite leaves only the track.
    const double f = std::isfinite(level) ? std::clamp((level + 60.0) / 60.0, 0.0, 1.0) : 0.0;
    if (f > 0) {
        // The limits belong to the lower colour: exactly -3 dB is still amber and exactly -12 dB
        // still green.
        p.setBrush(level > -3 ? kRed : level > -12 ? kAmber : kGreen);
        p.drawRoundedRect(QRectF(bar.x(), bar.y(), width * f, 8), 4, 4);
    }
    p.setFont(plain);
    // Both comparisons are negated so that a missing level (NaN) gives a dash in the warning
    // colour. -100 dB is still written as a number, but in that colour; -130 dB is a dash.
    const bool none = !(level >= -120);
    p.setPen(!(level >= -90) ? kWarning : kText);
    p.drawText(QRectF(x + width + 2, y, numberWidth, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
               none ? dash() : QLocale().toString(level, 'f', 0));
}

// Where the columns stand at a width: the full table from 942 px on; below,
// the columns close up evenly towards a compact table of 640 px, so the
// read-out shrinks with the window instead of pushing the screen sideways.
struct Columns {
    // columnsFor() fills these fields by position, so their order must match its three lists.
    double name, nameWidth, mic, ref, bar, number, delay, delayWidth, values, valueStep, valueWidth;
};

Columns columnsFor(int width)
{
    constexpr Columns full{30, 114, 158, 282, 66, 42, 406, 150, 570, 124, 110};
    constexpr Columns compact{30, 70, 104, 196, 50, 38, 288, 80, 372, 90, 84};
    // 0 at 942 px and wider, 1 at 640 px and narrower. At 791 px it is 0.5, which puts the values
    // column at 471, midway between 570 and 372. The last column ends at 928 in the full table and
    // at 636 in the compact one, inside both widths.
    const double t = std::clamp((942.0 - width) / (942.0 - 640.0), 0.0, 1.0);
    auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return {mix(full.name, compact.name),         mix(full.nameWidth, compact.nameWidth),
            mix(full.mic, compact.mic),           mix(full.ref, compact.ref),
            mix(full.bar, compact.bar),           mix(full.number, compact.number),
            mix(full.delay, compact.delay),       mix(full.delayWidth, compact.delayWidth),
            mix(full.values, compact.values),     mix(full.valueStep, compact.valueStep),
            mix(full.valueWidth, compact.valueWidth)};
}

} // namespace

TransferReadout::TransferReadout(QWidget* parent)
    : QWidget(parent)
{
    // The height is fixed to sizeHint(), so whatever changes that hint has to call
    // updateGeometry().
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

TransferReadout::~TransferReadout() = default;

void TransferReadout::setRows(const QList<Row>& newRows)
{
    // Only the number of rows affects the height; new values in the same rows need a repaint but
    // no new layout.
    const bool resized = newRows.size() != rows.size();
    rows = newRows;
    if (resized)
        updateGeometry();
    update();
}

void TransferReadout::setFrequency(double hz)
{
    // NaN never equals itself, so without the second test each repeated call with no frequency
    // would repaint.
    if (hz == frequencyHz || (std::isnan(hz) && std::isnan(frequencyHz)))
        return;
    frequencyHz = hz;
    update();
}

QString TransferReadout::frequencyText(double hz)
{
    const QLocale locale;
    // Fewer decimals as the number grows: 63.5 Hz, 440 Hz, 1.23 kHz, 12.3 kHz.
    if (hz >= 1000)
        return locale.toString(hz / 1000.0, 'f', hz >= 10000 ? 1 : 2) + QStringLiteral(" kHz");
    return locale.toString(hz, 'f', hz >= 100 ? 0 : 1) + QStringLiteral(" Hz");
}

QSize TransferReadout::sizeHint() const
{
    const int h15 = QFontMetrics(scaledFont(font(), 1.5, true)).height();
    const int h135 = QFontMetrics(scaledFont(font(), 1.35, true)).height();
    // Room for one row is kept even when there are none. The 24 px are the 16 px paintEvent() puts
    // around the header and 8 px below the last row.
    return {942, h15 + std::max<int>(static_cast<int>(rows.size()), 1) * (h135 + 8) + 24};
}

QSize TransferReadout::minimumSizeHint() const
{
    return {640, sizeHint().height()};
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

    const Columns c = columnsFor(width());
    const double meterWidth = c.ref - c.mic - 4;
    const QFontMetrics headerMetrics(header);
    // Measures with the header font but draws with the painter's current font and pen, so the
    // header font must be set before it is called.
    auto caption = [&](const QString& text, double x, double w) {
        p.drawText(QRectF(x, 6, w, hh), Qt::AlignLeft | Qt::AlignBottom,
                   headerMetrics.elidedText(text, Qt::ElideRight, static_cast<int>(w)));
    };
    p.setFont(header);
    p.setPen(kText);
    caption(tr("Mic level"), c.mic, meterWidth);
    caption(tr("Reference level"), c.ref, meterWidth);
    caption(tr("Delay"), c.delay, c.delayWidth);

    const bool pointed = std::isfinite(frequencyHz);
    if (!pointed) {
        caption(tr("Point at a graph to read its values here."), c.values, width() - c.values - 8);
    } else {
        // The frequency takes the place of the hint, in a larger type and across all three value
        // columns.
        p.setFont(big);
        p.setPen(kGreen);
        p.drawText(QRectF(c.values, 6, 2 * c.valueStep + c.valueWidth, hh), Qt::AlignLeft | Qt::AlignVCenter,
                   frequencyText(frequencyHz));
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
        const QString name = QFontMetrics(nameFont).elidedText(row.name, Qt::ElideRight, static_cast<int>(c.nameWidth));
        p.drawText(QRectF(c.name, y, c.nameWidth, hr), Qt::AlignLeft | Qt::AlignVCenter, name);

        drawLevelMeter(p, plain, row.micLevelDb, c.mic, y, hr, c.bar, c.number);
        drawLevelMeter(p, plain, row.referenceLevelDb, c.ref, y, hr, c.bar, c.number);

        // A delay with a note may be wider than its column: a smaller type first, then elided.
        QFont delayFont = plain;
        // Not positive for a font set in pixels; the loop is then skipped and a long text is only
        // elided.
        const double size = delayFont.pointSizeF();
        // Each pass measures the present font and shrinks it only if the text is still too wide,
        // down to about 70 percent. Whatever does not fit then is elided when drawn.
        for (double scale = 0.95; size > 0 && scale >= 0.7 &&
                                  QFontMetrics(delayFont).horizontalAdvance(row.delayText) > c.delayWidth;
             scale -= 0.05)
            delayFont.setPointSizeF(size * scale);
        p.setFont(delayFont);
        p.setPen(kText);
        p.drawText(QRectF(c.delay, y, c.delayWidth, hr), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(delayFont).elidedText(row.delayText, Qt::ElideRight, static_cast<int>(c.delayWidth)));

        if (!pointed)
            continue;
        // Below 0.5 the magnitude and phase lose the row's colour and the coherence turns to the
        // warning colour. An unknown coherence does not count as weak; it shows a dash.
        const bool weak = std::isfinite(row.coherence) && row.coherence < 0.5;
        const QColor valueColor = weak ? kText : row.color;
        p.setFont(valueFont);
        p.setPen(valueColor);
        p.drawText(QRectF(c.values, y, c.valueWidth, hr), Qt::AlignLeft | Qt::AlignVCenter,
                   std::isfinite(row.magnitudeDb) ? locale.toString(row.magnitudeDb, 'f', 1) + QStringLiteral(" dB") : dash());
        p.drawText(QRectF(c.values + c.valueStep, y, c.valueWidth, hr), Qt::AlignLeft | Qt::AlignVCenter,
                   std::isfinite(row.phaseDeg) ? locale.toString(roundHalfAway(row.phaseDeg)) + QChar(0x00B0) : dash());
        p.setPen(weak ? kWarning : kText);
        p.drawText(QRectF(c.values + 2 * c.valueStep, y, c.valueWidth, hr), Qt::AlignLeft | Qt::AlignVCenter,
                   std::isfinite(row.coherence) ? locale.toString(roundHalfAway(row.coherence * 100.0)) + QStringLiteral(" %")
                                                : dash());
    }
}

} // namespace zv::app
